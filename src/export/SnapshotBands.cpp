#include "export/SnapshotBands.h"

#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "platform/PainterDC.h"

#include <QImage>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

// A band of about this many pixels keeps every core busy on large pictures
// while few controls cross from one band into the next (those are drawn
// once per band they reach).
constexpr qint64 kBandPixels = 16 * 1024 * 1024;
// Smaller pictures are still cut into a few bands per core, so that a core
// that finishes early finds more to do.
constexpr int kBandsPerCore = 4;

// How far beyond its rectangle a control may draw, in pixels at zoom 1: the
// wide outline pen's half width, shadows, and the rounding of the edges.
constexpr double kReach = 16.0;

} // namespace

CSnapshotBands::CSnapshotBands(const CDiagramEntityList& container, COLORREF background, QSize size, int scale,
                               int bandRows)
    : m_background(background),
      m_size(size),
      m_scale(scale),
      m_bandRows(bandRows > 0 ? bandRows : ChooseBandRows(size)) {
    m_bands.resize(static_cast<size_t>((std::max(1, size.height()) + m_bandRows - 1) / m_bandRows));
    for (CDiagramEntity* entity : container.Entities()) {
        Assign(entity);
    }
}

CSnapshotBands::~CSnapshotBands() = default;

int CSnapshotBands::ChooseBandRows(QSize size) {
    const qint64 pixels = qint64(std::max(1, size.width())) * std::max(1, size.height());
    const qint64 forSize = (pixels + kBandPixels - 1) / kBandPixels;
    const qint64 forCores = qint64(kBandsPerCore) * std::max(1, QThread::idealThreadCount());
    const qint64 count = std::max(forSize, forCores);
    return static_cast<int>(std::max<qint64>(1, (std::max(1, size.height()) + count - 1) / count));
}

int CSnapshotBands::Rows(int index) const {
    return std::min(m_bandRows, m_size.height() - Top(index));
}

void CSnapshotBands::Assign(CDiagramEntity* entity) {
    const double reach = kReach * m_scale;
    const double top = std::min(entity->GetTop(), entity->GetBottom()) * m_scale - reach;
    const double bottom = std::max(entity->GetTop(), entity->GetBottom()) * m_scale + reach;
    const int lastBand = Count() - 1;
    int first = 0;
    int last = lastBand;
    // NaN edges reach every band: the control itself decides what it draws.
    if (!std::isnan(top) && !std::isnan(bottom)) {
        if (bottom < 0.0 || top >= m_size.height()) {
            return;
        }
        first = static_cast<int>(std::clamp(std::floor(top / m_bandRows), 0.0, double(lastBand)));
        last = static_cast<int>(std::clamp(std::floor(bottom / m_bandRows), 0.0, double(lastBand)));
    }
    m_bands[static_cast<size_t>(first)].push_back(entity);
    for (int band = first + 1; band <= last; ++band) {
        std::unique_ptr<CDiagramEntity> copy = entity->CreateDrawingCopy();
        m_bands[static_cast<size_t>(band)].push_back(copy.get());
        m_copies.push_back(std::move(copy));
    }
}

void CSnapshotBands::Draw(int index, QImage& rows) const {
    CPainterDC dc(&rows);
    const int top = Top(index);
    dc.SetWindowOrg(0, top);
    dc.FillSolidRect(CRect(0, top, m_size.width(), top + Rows(index)), m_background);
    // A larger picture is the snapshot magnified, text and lines included,
    // as the canvas shows it zoomed: a high-resolution screen shows it at
    // the size of the first.
    dc.SetWindowScale(m_scale);
    // Every control starts from the same state, as on the canvas.
    const CDC::DrawingState start = dc.GetDrawingState();
    for (CDiagramEntity* entity : m_bands[static_cast<size_t>(index)]) {
        dc.SetDrawingState(start);
        entity->Draw(&dc, 1.0);
    }
}
