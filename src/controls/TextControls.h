/*
 * The title draws its text in a fixed 24-unit Arial, the link in an underlined blue font scaled by
 * the zoom, the link bars as underlined captions split at commas or line breaks, and the tooltip
 * as wrapped text in a pointed balloon.
 */
#pragma once

#include "controls/DiagramControl.h"

// Title, link, link bars and tooltip.

class CDiagramTitle : public CControlKind<CDiagramTitle, ControlKindId::Title> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramLink : public CControlKind<CDiagramLink, ControlKindId::Link> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramLinkBar : public CControlKind<CDiagramLinkBar, ControlKindId::LinkBar> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramVLinkBar : public CControlKind<CDiagramVLinkBar, ControlKindId::VLinkBar> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramTooltip : public CControlKind<CDiagramTooltip, ControlKindId::Tooltip> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};
