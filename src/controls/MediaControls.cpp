#include "controls/MediaControls.h"

void CDiagramImage::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramWebcam::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramStreetMap::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramPlayback::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramVideoPlayer::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}

void CDiagramBrowserWindow::DrawContent(CDC* dc, CRect rect) {
    CDiagramEntity::DrawContent(dc, rect);
}
