/*
 * Each class binds itself to one ControlKindId by handing its own type and that id to the
 * CControlKind template. Each overrides only DrawContent, which gets the device context and the
 * rectangle to paint into. None adds fields or other members, so their only state is what the base
 * holds.
 */
#pragma once

#include "controls/DiagramControl.h"

// Image, webcam, street map, playback, video player and browser window placeholders.

class CDiagramImage : public CControlKind<CDiagramImage, ControlKindId::Image> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramWebcam : public CControlKind<CDiagramWebcam, ControlKindId::Webcam> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramStreetMap : public CControlKind<CDiagramStreetMap, ControlKindId::StreetMap> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramPlayback : public CControlKind<CDiagramPlayback, ControlKindId::Playback> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramVideoPlayer : public CControlKind<CDiagramVideoPlayer, ControlKindId::VideoPlayer> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};

class CDiagramBrowserWindow : public CControlKind<CDiagramBrowserWindow, ControlKindId::BrowserWindow> {
public:
    void DrawContent(CDC* dc, CRect rect) override;
};
