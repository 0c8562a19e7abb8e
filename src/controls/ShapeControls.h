/*
 * The lines draw a one-unit bar three units into their rectangle, the red cross two wide red
 * strokes, and the sticky note a yellow box with word-wrapped text; all but the rectangle first
 * clamp their rectangle to the picture's coordinate limit.
 */
#pragma once

#include "controls/DiagramControl.h"

// Lines, rectangle, red cross and sticky note.

class CDiagramHLine : public CControlKind<CDiagramHLine, ControlKindId::HLine> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramVLine : public CControlKind<CDiagramVLine, ControlKindId::VLine> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramRectangle : public CControlKind<CDiagramRectangle, ControlKindId::Rectangle> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramRedX : public CControlKind<CDiagramRedX, ControlKindId::RedX> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramStickyNote : public CControlKind<CDiagramStickyNote, ControlKindId::StickyNote> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};
