/*
 * Each of the four chart kinds draws its content by passing the device and rectangle straight to
 * CDiagramEntity::DrawContent.
 */
#include "controls/ChartControls.h"

void CDiagramLineChart::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramBarChart::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramColumnChart::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramPieChart::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}
