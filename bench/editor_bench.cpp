// Canvas costs: a full repaint of a 1920 x 1080 canvas whose entities are
// scattered over a page ten times the window's width and height, against a
// baseline that paints only the visible entities' rectangles with bare
// QPainter calls; and the cost of one mouse move while dragging 100 selected
// entities or a rubber band in a 100,000-entity container.
#include "editor/DiagramEditor.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kWindowWidth = 1920;
constexpr int kWindowHeight = 1080;
constexpr int kPageScale = 10;
constexpr int kPageWidth = kWindowWidth * kPageScale;
constexpr int kPageHeight = kWindowHeight * kPageScale;
// The window shows the middle of the page.
constexpr int kScrollX = (kPageWidth - kWindowWidth) / 2;
constexpr int kScrollY = (kPageHeight - kWindowHeight) / 2;

// Plain entities of 40..200 x 20..80 units, scattered evenly over the page.
void Scatter(CDiagramEntityList& container, int count) {
    std::mt19937 random(42);
    std::uniform_int_distribution<int> width(40, 200);
    std::uniform_int_distribution<int> height(20, 80);
    std::uniform_int_distribution<int> x(0, kPageWidth - 200);
    std::uniform_int_distribution<int> y(0, kPageHeight - 80);
    for (int i = 0; i < count; ++i) {
        auto* entity = new CDiagramEntity;
        const int left = x(random);
        const int top = y(random);
        entity->SetRect(left, top, left + width(random), top + height(random));
        container.Add(entity);
    }
}

// A canvas window of the benchmark size showing a scattered container.
struct Canvas {
    explicit Canvas(int count) {
        Scatter(container, count);
        editor.resize(kWindowWidth, kWindowHeight);
        editor.show();
        QApplication::processEvents();
        editor.Initialize(editor.GetClientRect(), &container);
        editor.SetupScrollbars();
        editor.SetHScroll(kScrollX);
        editor.SetVScroll(kScrollY);
        QApplication::processEvents();
    }

    void SendMouse(QEvent::Type type, QPoint at) {
        QMouseEvent event(type, at, editor.viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.viewport(), &event);
    }

    CDiagramEntityList container;
    CDiagramEditor editor;
};

// The least a repaint can do: fill the window and frame the visible
// rectangles, with the pen and brush set once.
class BaselineCanvas : public QWidget {
public:
    explicit BaselineCanvas(const CDiagramEntityList& container) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        const QRect window(kScrollX, kScrollY, kWindowWidth, kWindowHeight);
        for (int i = 0; i < container.GetCount(); ++i) {
            const CRect r = container.GetAt(i)->GetRect();
            const QRect rect(r.left, r.top, r.Width(), r.Height());
            if (rect.intersects(window)) {
                m_visible.push_back(rect.translated(-kScrollX, -kScrollY).adjusted(0, 0, -1, -1));
            }
        }
        resize(kWindowWidth, kWindowHeight);
        show();
        QApplication::processEvents();
    }
    int VisibleCount() const { return static_cast<int>(m_visible.size()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        for (const QRect& rect : m_visible) {
            painter.drawRect(rect);
        }
    }

private:
    std::vector<QRect> m_visible;
};

// range(1) = 1 paints the grid, as the mockup view does; 0 leaves it out to
// show what the entities themselves cost.
void BM_CanvasRepaint(benchmark::State& state) {
    Canvas canvas(static_cast<int>(state.range(0)));
    canvas.editor.m_gridVisible = state.range(1) != 0;
    for (auto _ : state) {
        canvas.editor.viewport()->repaint();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BaselineRepaint(benchmark::State& state) {
    CDiagramEntityList container;
    Scatter(container, static_cast<int>(state.range(0)));
    BaselineCanvas baseline(container);
    for (auto _ : state) {
        baseline.repaint();
    }
    state.counters["visible"] = baseline.VisibleCount();
}

// One mouse move while 100 selected entities follow the grabbed one.
void BM_DragMove(benchmark::State& state) {
    Canvas canvas(static_cast<int>(state.range(0)));
    const int count = canvas.container.GetCount();
    for (int i = 0; i < 100; ++i) {
        canvas.container.GetAt(i * (count / 100))->Select(true);
    }
    // The grabbed entity sits in the middle of the window.
    CDiagramEntity* anchor = canvas.container.GetAt(0);
    anchor->SetRect(kScrollX + 900, kScrollY + 500, kScrollX + 1000, kScrollY + 550);
    canvas.SendMouse(QEvent::MouseButtonPress, QPoint(950, 520));
    if (canvas.editor.GetInteractMode() != MODE_MOVING) {
        state.SkipWithError("the drag did not start");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        canvas.SendMouse(QEvent::MouseMove, QPoint(950 + (step++ % 2 == 0 ? 7 : 0), 520));
    }
    canvas.SendMouse(QEvent::MouseButtonRelease, QPoint(950, 520));
}

// A window point with no entity (or marker) under it.
QPoint EmptySpot(const CDiagramEditor& editor, const CDiagramEntityList& container) {
    for (int y = 4; y < kWindowHeight; y += 8) {
        for (int x = 4; x < kWindowWidth; x += 8) {
            bool free = true;
            for (int i = 0; i < container.GetCount() && free; ++i) {
                CRect r = editor.CanvasToWindow(container.GetAt(i)->GetRect());
                r.InflateRect(4, 4);
                free = !r.PtInRect(CPoint(x, y));
            }
            if (free) {
                return {x, y};
            }
        }
    }
    return {};
}

// One mouse move while a rubber band is pulled open.
void BM_RubberBandMove(benchmark::State& state) {
    Canvas canvas(static_cast<int>(state.range(0)));
    const QPoint start = EmptySpot(canvas.editor, canvas.container);
    canvas.SendMouse(QEvent::MouseButtonPress, start);
    if (canvas.editor.GetInteractMode() != MODE_RUBBERBANDING) {
        state.SkipWithError("the press landed on an entity");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        canvas.SendMouse(QEvent::MouseMove, QPoint(600 + (step++ % 2) * 40, 400));
    }
    canvas.SendMouse(QEvent::MouseButtonRelease, QPoint(600, 400));
}

} // namespace

BENCHMARK(BM_CanvasRepaint)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 0}})
    ->ArgNames({"entities", "grid"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineRepaint)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->ArgName("entities")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragMove)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RubberBandMove)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
