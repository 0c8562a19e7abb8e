#include "controls/NavigationControls.h"

void CDiagramMenuBar::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramPopupMenu::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramToolBar::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramTabs::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramAccordion::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramBreadcrumb::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}
