/*
 * Declares the calendar and date picker kinds; each passes its own class and ControlKindId to
 * CControlKind and overrides only DrawContent.
 */
#pragma once

#include "controls/DiagramControl.h"

// Calendar and date picker.

class CDiagramCalendar : public CControlKind<CDiagramCalendar, ControlKindId::Calendar> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramDatePicker : public CControlKind<CDiagramDatePicker, ControlKindId::DatePicker> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};
