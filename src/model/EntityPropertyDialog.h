#pragma once

class QWidget;

// What an entity needs of the dialog that edits it. The canvas's property
// dialog implements it; the model never sees a widget. Implementations must
// stay lightweight until Create makes the window, because every entity
// embeds one and every undo snapshot copies every entity.
class IEntityPropertyDialog {
public:
    virtual ~IEntityPropertyDialog() = default;

    virtual bool HasWindow() const = 0;
    // Makes the window from a dialog template, owned by the parent canvas.
    virtual bool Create(int templateId, QWidget* parent) = 0;
    virtual void Show() = 0;
    // Refreshes the fields from the entity.
    virtual void SetValues() = 0;
    virtual void SetFocus() = 0;
    // Stores the fields into the entity and hides the window, as OK does.
    virtual void CloseWithOk() = 0;
};
