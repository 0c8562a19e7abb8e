#pragma once

// The working XML object of a container, which reads and writes its entities
// as mockup XML. The document layer implements it and makes it on first use;
// the container only owns it, so the model does not depend on the format.
class IEntityListXml {
public:
    virtual ~IEntityListXml() = default;
};
