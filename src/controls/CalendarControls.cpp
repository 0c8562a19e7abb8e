/*
 * Both calendar kinds draw their content exactly as the base entity does.
 */
#include "controls/CalendarControls.h"

void CDiagramCalendar::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramDatePicker::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}
