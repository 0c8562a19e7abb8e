/*
 * Each of the seven form control kinds draws by passing its device context and rectangle unchanged
 * to CDiagramEntity::DrawContent, adding nothing of its own, so all of them share that base
 * picture.
 */
#include "controls/FormControls.h"

void CDiagramButton::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramStatic::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramEdit::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramCheckbox::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramRadiobutton::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramCombobox::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramGroupbox::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}
