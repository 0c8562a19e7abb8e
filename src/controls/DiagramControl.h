#pragma once

#include "controls/ControlKind.h"
#include "editor/DiagramPropertyDlg.h"
#include "model/DiagramEntity.h"

// What all 46 control kinds share: the constructor values of their catalogue
// row and the embedded property dialog. Each kind adds only its picture.
class CDiagramControl : public CDiagramEntity {
public:
    explicit CDiagramControl(ControlKindId id);
    ~CDiagramControl() override;

    ControlKindId GetKindId() const { return m_kindId; }
    const ControlKind& GetKindInfo() const;
    CDiagramPropertyDlg& GetPropertyDlg() { return m_propertyDlg; }

private:
    ControlKindId m_kindId;
    CDiagramPropertyDlg m_propertyDlg;
};

// Gives a kind its catalogue row and a CreateCopy that makes its own class.
template <class Kind, ControlKindId Id>
class CControlKind : public CDiagramControl {
public:
    static constexpr ControlKindId kId = Id;

    CControlKind() : CDiagramControl(Id) {}

    CDiagramEntity* CreateCopy() const override {
        auto* copy = new Kind;
        copy->CopyFrom(*this);
        return copy;
    }
};
