/*
 * Declares the seven form control kinds, each binding itself to one ControlKindId by naming its
 * own class as the first argument of CControlKind, and each overriding only DrawContent, whose
 * definitions hand both arguments to CDiagramEntity::DrawContent.
 */
#pragma once

#include "controls/DiagramControl.h"

// Button, static text, edit box, check box, radio button, combo box and group box.

class CDiagramButton : public CControlKind<CDiagramButton, ControlKindId::Button> {
public:
    // Called with the device context and the rectangle to draw in; the definition forwards both,
    // unchanged, to the base entity.
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramStatic : public CControlKind<CDiagramStatic, ControlKindId::StaticText> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramEdit : public CControlKind<CDiagramEdit, ControlKindId::Edit> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramCheckbox : public CControlKind<CDiagramCheckbox, ControlKindId::CheckBox> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramRadiobutton : public CControlKind<CDiagramRadiobutton, ControlKindId::RadioButton> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramCombobox : public CControlKind<CDiagramCombobox, ControlKindId::ComboBox> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramGroupbox : public CControlKind<CDiagramGroupbox, ControlKindId::GroupBox> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};
