/*
 * Builds the shared state of a control entity from its catalogue row: size limits, default size,
 * resize markers, the record's kind name, name and text, and, for kinds with dialog fields, the
 * embedded property dialog. The kind id is set in the initialiser list first, since every other
 * value is read through GetKindInfo.
 */
#include "controls/DiagramControl.h"

#include "controls/ControlCatalogue.h"

namespace {

void ApplyMarkers(CDiagramEntity& entity, MarkerSet markers) {
    if (markers == MarkerSet::All) {
        return;
    }
    // Any set other than All clears every marker, then enables just the two middle ones of its
    // axis.
    entity.m_markerEnabled.fill(0);
    if (markers == MarkerSet::LeftRight) {
        entity.m_markerEnabled[MARKER_LEFT_MIDDLE] = 1;
        entity.m_markerEnabled[MARKER_RIGHT_MIDDLE] = 1;
    } else {
        entity.m_markerEnabled[MARKER_TOP_MIDDLE] = 1;
        entity.m_markerEnabled[MARKER_BOTTOM_MIDDLE] = 1;
    }
}

} // namespace

CDiagramControl::CDiagramControl(ControlKindId id) : m_kindId(id) {
    const ControlKind& kind = GetKindInfo();
    SetMinimumSize(kind.minimumSize);
    SetMaximumSize(kind.maximumSize);
    m_defaultSize = kind.defaultSize;
    ApplyMarkers(*this, kind.markers);
    // A new entity belongs to no container yet: nothing to note as changed.
    m_record.kindName = kind.kindName;
    m_record.name = kind.name;
    m_record.text = kind.text;
    if (kind.HasProperties()) {
        m_record.hasProperties = 1;
        // The dialog pointer refers to the entity's own member, and only kinds with at least one
        // dialog field set it.
        m_propertyDialog = &m_propertyDlg;
        m_propertyDialogId = IDD_PROPERTIES;
        m_propertyDlg.m_entity = this;
        m_propertyDlg.m_showSingleLineText = (kind.dialogFields & FIELD_SINGLE_LINE_TEXT) != 0;
        m_propertyDlg.m_showMultiLineText = (kind.dialogFields & FIELD_MULTI_LINE_TEXT) != 0;
        m_propertyDlg.m_showVerticalScrollBar = (kind.dialogFields & FIELD_VERTICAL_SCROLL_BAR) != 0;
        m_propertyDlg.m_showHorizontalScrollBar = (kind.dialogFields & FIELD_HORIZONTAL_SCROLL_BAR) != 0;
    }
}

CDiagramControl::~CDiagramControl() {
    // The dialog goes first: it must not outlive the entity it points at.
    m_propertyDialog = nullptr;
}

const ControlKind& CDiagramControl::GetKindInfo() const {
    // Correct only while the catalogue lists its kinds in ControlKindId order.
    return ControlCatalogue()[static_cast<size_t>(m_kindId)];
}
