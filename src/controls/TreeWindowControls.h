#pragma once

#include "controls/DiagramControl.h"

// Tree and window.

class CDiagramTree : public CControlKind<CDiagramTree, ControlKindId::Tree> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramWindow : public CControlKind<CDiagramWindow, ControlKindId::Window> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};
