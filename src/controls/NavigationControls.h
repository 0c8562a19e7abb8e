/*
 * Each kind paints the control's text as items, split at commas (menu bar, tabs, breadcrumb) or at
 * line breaks (popup menu, accordion), and skips or stops at items that find no room; the tool bar
 * ignores the text.
 */
#pragma once

#include "controls/DiagramControl.h"

// Menu bar, popup menu, tool bar, tabs, accordion and breadcrumb.

class CDiagramMenuBar : public CControlKind<CDiagramMenuBar, ControlKindId::MenuBar> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramPopupMenu : public CControlKind<CDiagramPopupMenu, ControlKindId::PopupMenu> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

// At zoom 1 in a rectangle from 0 to 100, the buttons end at 25, 49 and 73; the fourth, ending at
// 97, is not drawn.
class CDiagramToolBar : public CControlKind<CDiagramToolBar, ControlKindId::ToolBar> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramTabs : public CControlKind<CDiagramTabs, ControlKindId::Tab> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramAccordion : public CControlKind<CDiagramAccordion, ControlKindId::Accordion> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramBreadcrumb : public CControlKind<CDiagramBreadcrumb, ControlKindId::Breadcrumb> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};
