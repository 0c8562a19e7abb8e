#include "controls/ShapeControls.h"

void CDiagramHLine::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramVLine::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramRectangle::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramRedX::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramStickyNote::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}
