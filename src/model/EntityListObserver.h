#pragma once

// The owner of a container (its document) hears of every edit through this
// interface, so that windows can follow the document without the model
// knowing any of them.
class IEntityListObserver {
public:
    // After every edit of the entities: the list changed, or an entity was
    // changed in place and the editor marked the container modified.
    virtual void OnEntitiesChanged() = 0;
    // When the modified flag flips.
    virtual void OnModifiedChanged(bool modified) = 0;

protected:
    ~IEntityListObserver() = default;
};
