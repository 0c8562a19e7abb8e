// Smart guides of the canvas: while a move or resize runs, the dragged
// edges and centre lines snap to those of the other controls and the page,
// and the matches show as thin lines drawn over the picture.
#include "editor/DiagramEditor.h"

#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "platform/DC.h"

#include <cmath>

namespace {

// How near, in window pixels, an edge must come to a line to snap to it,
// at any zoom.
constexpr double kGuideReach = 5.0;
constexpr COLORREF kGuideColor = 0xFF00FF; // magenta: no control is drawn in it
// Half the length of the ticks that end a gap mark, in window pixels.
constexpr int kGapTick = 3;

CanvasBox NormalBox(const CDiagramEntity& entity) {
    return {std::min(entity.GetLeft(), entity.GetRight()), std::min(entity.GetTop(), entity.GetBottom()),
            std::max(entity.GetLeft(), entity.GetRight()), std::max(entity.GetTop(), entity.GetBottom())};
}

} // namespace

bool CDiagramEditor::WantsGuides() const {
    return m_smartGuides && !(m_moveModifiers & Qt::AltModifier);
}

void CDiagramEditor::BuildGuides() {
    std::vector<CanvasBox> others;
    others.reserve(static_cast<size_t>(m_container->GetCount()));
    for (const CDiagramEntity* entity : m_container->Entities()) {
        if (!entity->IsSelected()) {
            others.push_back(NormalBox(*entity));
        }
    }
    const CSize page = GetVirtualSize();
    m_guides = std::make_unique<CSmartGuides>(std::move(others), CanvasBox{0.0, 0.0, double(page.cx), double(page.cy)});
    m_guidedBox = SelectionBox();
}

CPoint CDiagramEditor::GuidedTopLeft(int left, int top, const CDiagramEntity& grabbed) {
    const CPoint grid(SnapX(left), SnapY(top));
    if (!WantsGuides()) {
        ShowGuides({});
        return grid;
    }
    if (m_guides == nullptr) {
        BuildGuides();
        m_guidedStart = {grabbed.GetLeft(), grabbed.GetTop(), 0.0, 0.0};
    }
    // The selection moves as one: its bounds go as far as the grabbed entity.
    const double dx = left - m_guidedStart.left;
    const double dy = top - m_guidedStart.top;
    const CanvasBox moving{m_guidedBox.left + dx, m_guidedBox.top + dy, m_guidedBox.right + dx,
                           m_guidedBox.bottom + dy};
    GuideSnap snap = m_guides->Snap(moving, kGuideReach / GetDrawingZoom(), CSmartGuides::kAllEdges);
    const CPoint guided(snap.snappedX ? RoundToInt(left + snap.dx) : grid.x,
                        snap.snappedY ? RoundToInt(top + snap.dy) : grid.y);
    ShowGuides(std::move(snap));
    return guided;
}

void CDiagramEditor::GuideResizePoint(const CDiagramEntity& entity, MovedEdges edges, double& x, double& y) {
    const double gridX = SnapX(x);
    const double gridY = SnapY(y);
    if (!WantsGuides()) {
        ShowGuides({});
        x = gridX;
        y = gridY;
        return;
    }
    if (m_guides == nullptr) {
        BuildGuides();
    }
    CanvasBox moving = NormalBox(entity);
    moving.left = edges.left ? x : moving.left;
    moving.right = edges.right ? x : moving.right;
    moving.top = edges.top ? y : moving.top;
    moving.bottom = edges.bottom ? y : moving.bottom;
    GuideSnap snap = m_guides->Snap(moving, kGuideReach / GetDrawingZoom(), edges);
    x = snap.snappedX ? x + snap.dx : gridX;
    y = snap.snappedY ? y + snap.dy : gridY;
    ShowGuides(std::move(snap));
}

int CDiagramEditor::FinishSnapX(int value) const {
    return m_guideSnap.snappedX ? value : SnapX(value);
}

int CDiagramEditor::FinishSnapY(int value) const {
    return m_guideSnap.snappedY ? value : SnapY(value);
}

void CDiagramEditor::EndGuides() {
    m_guides.reset();
    ShowGuides({});
}

void CDiagramEditor::ShowGuides(GuideSnap snap) {
    if (snap.lines != m_guideSnap.lines && m_redrawEnabled) {
        // The picture under the lines is unchanged: only the window areas
        // of the old and the new lines are shown again.
        m_reuseBackBuffer = true;
        for (const std::vector<GuideLine>* lines : {&m_guideSnap.lines, &snap.lines}) {
            for (const GuideLine& line : *lines) {
                const CRect area = GuideWindowArea(line);
                viewport()->update(area.left, area.top, area.Width(), area.Height());
            }
        }
    }
    m_guideSnap = std::move(snap);
}

double CDiagramEditor::GuideWindowX(double x) const {
    // Between the window places of the whole units around it, so that a
    // centre on a half unit is drawn where it lies at any zoom.
    const double whole = std::floor(x);
    const CRect unit = CanvasToWindow(CRect(TruncToInt(whole), 0, SaturatedAdd(TruncToInt(whole), 1), 0));
    return unit.left + (x - whole) * (unit.right - unit.left);
}

double CDiagramEditor::GuideWindowY(double y) const {
    const double whole = std::floor(y);
    const CRect unit = CanvasToWindow(CRect(0, TruncToInt(whole), 0, SaturatedAdd(TruncToInt(whole), 1)));
    return unit.top + (y - whole) * (unit.bottom - unit.top);
}

CRect CDiagramEditor::GuideWindowArea(const GuideLine& line) const {
    const int at = RoundToInt(line.vertical ? GuideWindowX(line.at) : GuideWindowY(line.at));
    const int from = RoundToInt(line.vertical ? GuideWindowY(line.from) : GuideWindowX(line.from));
    const int to = RoundToInt(line.vertical ? GuideWindowY(line.to) : GuideWindowX(line.to));
    CRect area = line.vertical ? CRect(at, from, at + 1, to + 1) : CRect(from, at, to + 1, at + 1);
    area.NormalizeRect();
    area.InflateRect(kGapTick + 1, kGapTick + 1);
    return area;
}

void CDiagramEditor::DrawGuides(CDC& window) {
    if (m_guideSnap.lines.empty()) {
        return;
    }
    CPen pen(PS_SOLID, 1, kGuideColor);
    window.SelectObject(&pen);
    for (const GuideLine& line : m_guideSnap.lines) {
        // The line's own pixels: one wide, from its start to its end.
        CRect pixels = GuideWindowArea(line);
        pixels.DeflateRect(kGapTick + 1, kGapTick + 1);
        window.MoveTo(pixels.left, pixels.top);
        if (line.vertical) {
            window.LineTo(pixels.left, pixels.bottom);
        } else {
            window.LineTo(pixels.right, pixels.top);
        }
        if (!line.gap) {
            continue;
        }
        // A gap mark ends in a tick across it at each box.
        if (line.vertical) {
            for (const int y : {pixels.top, pixels.bottom - 1}) {
                window.MoveTo(pixels.left - kGapTick, y);
                window.LineTo(pixels.left + kGapTick + 1, y);
            }
        } else {
            for (const int x : {pixels.left, pixels.right - 1}) {
                window.MoveTo(x, pixels.top - kGapTick);
                window.LineTo(x, pixels.top + kGapTick + 1);
            }
        }
    }
    window.SelectStockObject(BLACK_PEN);
    window.SelectStockObject(WHITE_BRUSH);
}
