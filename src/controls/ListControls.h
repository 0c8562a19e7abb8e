/*
 * Declares seven list and range control kinds, each tying its own class to one ControlKindId
 * through CControlKind and overriding only DrawContent, which forwards to the base entity's
 * drawing.
 */
#pragma once

#include "controls/DiagramControl.h"

// List box, scroll bars, spin box, sliders and progress bar.

class CDiagramListbox : public CControlKind<CDiagramListbox, ControlKindId::ListBox> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

// The horizontal and vertical scroll bars are two kinds with two ids, though both draw the same
// base picture.
class CDiagramHScrollBar : public CControlKind<CDiagramHScrollBar, ControlKindId::HScrollBar> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramVScrollBar : public CControlKind<CDiagramVScrollBar, ControlKindId::VScrollBar> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramSpin : public CControlKind<CDiagramSpin, ControlKindId::Spin> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramSlider : public CControlKind<CDiagramSlider, ControlKindId::Slider> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramVSlider : public CControlKind<CDiagramVSlider, ControlKindId::VSlider> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramProgressBar : public CControlKind<CDiagramProgressBar, ControlKindId::ProgressBar> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};
