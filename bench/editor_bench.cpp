// Canvas costs: a full repaint of a 1920 x 1080 canvas whose entities are
// scattered over a page ten times the window's width and height, against a
// baseline that paints only the visible entities' rectangles with bare
// QPainter calls; the cost of one mouse move while dragging 100 selected
// entities or a rubber band in a 100,000-entity container; and what users
// feel in a mockup of 100,000 real controls of every kind: one drag step, a
// click, Select All (also with the controls in groups of ten), an arrow-key
// step, Delete, Undo and Redo, each with the repaint that follows, as
// medians of wall and processor time against a bare repaint of the same window;
// and a drag step with smart guides against the same step without them.
#include "BenchClock.h"
#include "MixedMockup.h"
#include "editor/DiagramEditor.h"
#include "editor/EditorCommandIds.h"
#include "editor/SmartGuides.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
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

// A canvas window of the benchmark size showing a scattered container, of
// plain entities or of real controls of all kinds.
struct Canvas {
    enum Content { Plain, Mixed };
    explicit Canvas(int count, Content content = Plain) {
        if (content == Plain) {
            Scatter(container, count);
        } else {
            FillMixedMockup(container, count, CSize(kPageWidth, kPageHeight));
        }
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

    void SendKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(editor.viewport(), &event);
    }

    // The front-most control that lies wholly in the window, away from its
    // edges, and the window point of its middle.
    int VisibleIndex() const {
        for (int i = container.GetCount() - 1; i >= 0; --i) {
            const CRect r = WindowRect(i);
            if (r.left > 50 && r.top > 50 && r.right < kWindowWidth - 50 && r.bottom < kWindowHeight - 50 &&
                r.Width() > 20 && r.Height() > 12) {
                return i;
            }
        }
        return -1;
    }
    QPoint VisibleControl() const {
        const CRect r = WindowRect(VisibleIndex());
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    CRect WindowRect(int index) const {
        return index < 0 ? CRect() : editor.CanvasToWindow(container.GetAt(index)->GetRect());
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

// Selects 100 entities spread over the container and grabs the first of
// them, moved to the middle of the window. False if the drag did not start.
bool GrabHundred(Canvas& canvas) {
    const int count = canvas.container.GetCount();
    for (int i = 0; i < 100; ++i) {
        canvas.container.GetAt(i * (count / 100))->Select(true);
    }
    CDiagramEntity* anchor = canvas.container.GetAt(0);
    anchor->SetRect(kScrollX + 900, kScrollY + 500, kScrollX + 1000, kScrollY + 550);
    canvas.SendMouse(QEvent::MouseButtonPress, QPoint(950, 520));
    return canvas.editor.GetInteractMode() == MODE_MOVING;
}

// One mouse move while 100 selected entities follow the grabbed one.
void BM_DragMove(benchmark::State& state) {
    Canvas canvas(static_cast<int>(state.range(0)));
    if (!GrabHundred(canvas)) {
        state.SkipWithError("the drag did not start");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        canvas.SendMouse(QEvent::MouseMove, QPoint(950 + (step++ % 2 == 0 ? 7 : 0), 520));
        QApplication::processEvents(); // and the paint that follows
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
        QApplication::processEvents();
    }
    canvas.SendMouse(QEvent::MouseButtonRelease, QPoint(600, 400));
}

// --- A mockup of real controls --------------------------------------------------

constexpr int kMixedCount = 100000;

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Milliseconds of the bare repaint of the visible controls' rectangles of
// this mockup: the floor the interactions are compared with.
double FloorMilliseconds(const CDiagramEntityList& container) {
    BaselineCanvas baseline(container);
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer timer;
        timer.start();
        baseline.repaint();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return Median(times);
}

// Runs `prepare` untimed and `act` timed once per iteration, and reports the
// median of the timed parts with its ratio to the bare repaint. With the
// argument 0 the canvas does not repaint, which shows what the interaction
// costs besides drawing.
void RunInteraction(benchmark::State& state, Canvas& canvas, const std::function<void()>& prepare,
                    const std::function<void()>& act) {
    const bool repaint = state.range(0) != 0;
    canvas.editor.SetRedraw(repaint);
    const double floor = FloorMilliseconds(canvas.container);
    PaintCounter paints;
    canvas.editor.viewport()->installEventFilter(&paints);
    std::vector<double> times;
    std::vector<double> cpuTimes;
    for (auto _ : state) {
        prepare();
        // Whatever the preparation left to paint is not the interaction's.
        QApplication::processEvents();
        paints.count = 0;
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        act();
        if (repaint) {
            // The canvas paints when control returns to the event loop.
            QApplication::processEvents();
            if (paints.count == 0) {
                state.SkipWithError("the interaction did not repaint");
                break;
            }
        }
        const double elapsed = timer.nsecsElapsed() / 1e6;
        cpuTimes.push_back((Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) * 1e3);
        state.SetIterationTime(elapsed / 1e3);
        times.push_back(elapsed);
    }
    const double median = Median(times);
    state.counters["median_ms"] = median;
    state.counters["cpu_median_ms"] = Median(cpuTimes);
    state.counters["floor_ms"] = floor;
    state.counters["x_floor"] = floor > 0.0 ? median / floor : 0.0;
}

void BM_MixedDragStep(benchmark::State& state) {
    Canvas canvas(kMixedCount, Canvas::Mixed);
    if (!GrabHundred(canvas)) {
        state.SkipWithError("the drag did not start");
        return;
    }
    int step = 0;
    RunInteraction(
        state, canvas, [] {},
        [&] { canvas.SendMouse(QEvent::MouseMove, QPoint(950 + (step++ % 2 == 0 ? 7 : 0), 520)); });
    canvas.SendMouse(QEvent::MouseButtonRelease, QPoint(950, 520));
}

void BM_MixedClick(benchmark::State& state) {
    Canvas canvas(kMixedCount, Canvas::Mixed);
    const QPoint at = canvas.VisibleControl();
    RunInteraction(
        state, canvas, [] {},
        [&] {
            canvas.SendMouse(QEvent::MouseButtonPress, at);
            canvas.SendMouse(QEvent::MouseButtonRelease, at);
        });
    if (!canvas.editor.IsAnySelected() || canvas.container.GetUndoCount() != 0) {
        state.SkipWithError("the click did not select, or left an undo step");
    }
}

void BM_MixedSelectAll(benchmark::State& state) {
    Canvas canvas(kMixedCount, Canvas::Mixed);
    RunInteraction(
        state, canvas, [&] { canvas.editor.UnselectAll(); },
        [&] { canvas.SendKey(Qt::Key_A, Qt::ControlModifier); });
    if (canvas.editor.GetSelectCount() != canvas.container.GetCount()) {
        state.SkipWithError("Select All missed controls");
    }
}

// Select All with the controls in groups of ten, 10,000 groups at 100,000
// controls: no group needs its members found when everything is selected.
void BM_MixedGroupedSelectAll(benchmark::State& state) {
    Canvas canvas(kMixedCount, Canvas::Mixed);
    for (int i = 0; i < canvas.container.GetCount(); ++i) {
        canvas.container.GetAt(i)->SetGroup(i / 10 + 1);
    }
    RunInteraction(
        state, canvas, [&] { canvas.editor.UnselectAll(); },
        [&] { canvas.SendKey(Qt::Key_A, Qt::ControlModifier); });
    if (canvas.editor.GetSelectCount() != canvas.container.GetCount()) {
        state.SkipWithError("Select All missed controls");
    }
}

void BM_MixedArrowKeyStep(benchmark::State& state) {
    Canvas canvas(kMixedCount, Canvas::Mixed);
    const QPoint at = canvas.VisibleControl();
    canvas.SendMouse(QEvent::MouseButtonPress, at);
    canvas.SendMouse(QEvent::MouseButtonRelease, at);
    int step = 0;
    RunInteraction(
        state, canvas, [] {}, [&] { canvas.SendKey(step++ % 2 == 0 ? Qt::Key_Right : Qt::Key_Left); });
}

// Selects one control, as a click would, without timing it.
void SelectOne(Canvas& canvas, int index) {
    canvas.editor.UnselectAll();
    canvas.container.GetAt(index)->Select(true);
}

// Delete of the front-most control in the window.
void BM_MixedDelete(benchmark::State& state) {
    Canvas canvas(kMixedCount, Canvas::Mixed);
    RunInteraction(
        state, canvas, [&] { SelectOne(canvas, canvas.VisibleIndex()); }, [&] { canvas.SendKey(Qt::Key_Delete); });
    if (canvas.container.GetCount() != kMixedCount - static_cast<int>(state.iterations())) {
        state.SkipWithError("Delete did not delete one control each time");
    }
}

void DeleteOneVisible(Canvas& canvas) {
    SelectOne(canvas, canvas.VisibleIndex());
    canvas.SendKey(Qt::Key_Delete);
}

// Undo of the deletion of one control: the history's pending state is
// stored and the state before it restored.
void BM_MixedUndo(benchmark::State& state) {
    Canvas canvas(kMixedCount, Canvas::Mixed);
    RunInteraction(
        state, canvas,
        [&] { DeleteOneVisible(canvas); },
        [&] { canvas.SendKey(Qt::Key_Z, Qt::ControlModifier); });
    if (canvas.container.GetCount() != kMixedCount) {
        state.SkipWithError("undo did not bring the control back");
    }
}

// Redo of that deletion after its undo.
void BM_MixedRedo(benchmark::State& state) {
    Canvas canvas(kMixedCount, Canvas::Mixed);
    RunInteraction(
        state, canvas,
        [&] {
            DeleteOneVisible(canvas);
            canvas.SendKey(Qt::Key_Z, Qt::ControlModifier);
        },
        [&] { canvas.editor.OnCommand(ID_EDIT_REDO); });
    if (canvas.container.GetCount() != kMixedCount - static_cast<int>(state.iterations())) {
        state.SkipWithError("redo did not delete the control again");
    }
}

// Grabs the front-most control in the window alone, as a press on it does.
bool GrabOne(Canvas& canvas) {
    canvas.editor.UnselectAll();
    canvas.SendMouse(QEvent::MouseButtonPress, canvas.VisibleControl());
    return canvas.editor.GetInteractMode() == MODE_MOVING;
}

// The boxes of the controls that are not selected, as the canvas indexes them.
std::vector<CanvasBox> UnselectedBoxes(const CDiagramEntityList& container) {
    std::vector<CanvasBox> boxes;
    for (const CDiagramEntity* entity : container.Entities()) {
        if (!entity->IsSelected()) {
            CRect r = entity->GetRect();
            r.NormalizeRect();
            boxes.push_back({double(r.left), double(r.top), double(r.right), double(r.bottom)});
        }
    }
    return boxes;
}

// One drag step, with its repaint, with smart guides against the same step
// without them, alternating in one run so that both meet the same machine:
// medians of wall and processor time. Beside them, the guide search alone
// (CSmartGuides::Snap for the dragged box, the index built as a drag's first
// movement builds it) and the building of the index once.
// range(0): 0 drags one control, 1 drags 100 selected ones spread over the page.
void BM_MixedGuidedDragStep(benchmark::State& state) {
    Canvas canvas(kMixedCount, Canvas::Mixed);
    const bool hundred = state.range(0) != 0;
    if (!(hundred ? GrabHundred(canvas) : GrabOne(canvas))) {
        state.SkipWithError("the drag did not start");
        return;
    }
    const QPoint grabbed = hundred ? QPoint(950, 520) : canvas.VisibleControl();

    // The first movement builds the index; its cost is reported apart.
    canvas.editor.m_smartGuides = true;
    const double buildStart = Seconds(CLOCK_MONOTONIC);
    canvas.SendMouse(QEvent::MouseMove, grabbed + QPoint(3, 0));
    QApplication::processEvents();
    const double firstMove = Seconds(CLOCK_MONOTONIC) - buildStart;

    // The box the canvas snaps: the bounds of what is dragged.
    CanvasBox moving{1e9, 1e9, -1e9, -1e9};
    for (const CDiagramEntity* entity : canvas.container.SelectedEntities()) {
        CRect r = entity->GetRect();
        r.NormalizeRect();
        moving = {std::min(moving.left, double(r.left)), std::min(moving.top, double(r.top)),
                  std::max(moving.right, double(r.right)), std::max(moving.bottom, double(r.bottom))};
    }
    const double indexStart = Seconds(CLOCK_MONOTONIC);
    const CSmartGuides guides(UnselectedBoxes(canvas.container),
                              {0.0, 0.0, double(kPageWidth), double(kPageHeight)});
    const double indexBuild = Seconds(CLOCK_MONOTONIC) - indexStart;

    std::vector<double> wallOff, wallOn, cpuOff, cpuOn, search;
    int step = 0;
    const auto timedStep = [&](bool on, std::vector<double>& wall, std::vector<double>& cpu) {
        canvas.editor.m_smartGuides = on;
        const QPoint to = grabbed + QPoint(step++ % 2 == 0 ? 7 : 0, 0);
        const double wallStart = Seconds(CLOCK_MONOTONIC);
        const double cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        canvas.SendMouse(QEvent::MouseMove, to);
        QApplication::processEvents(); // and the paint that follows
        cpu.push_back((Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) * 1e3);
        wall.push_back((Seconds(CLOCK_MONOTONIC) - wallStart) * 1e3);
    };
    for (auto _ : state) {
        timedStep(false, wallOff, cpuOff);
        timedStep(true, wallOn, cpuOn);
        const double searchStart = Seconds(CLOCK_MONOTONIC);
        const GuideSnap snap = guides.Snap(moving, 5.0, CSmartGuides::kAllEdges);
        search.push_back((Seconds(CLOCK_MONOTONIC) - searchStart) * 1e3);
        benchmark::DoNotOptimize(snap);
        moving.left += step % 2 == 0 ? 7 : -7;
        moving.right += step % 2 == 0 ? 7 : -7;
        state.SetIterationTime(wallOn.back() / 1e3);
    }
    canvas.SendMouse(QEvent::MouseButtonRelease, grabbed);
    state.counters["off_wall_ms"] = Median(wallOff);
    state.counters["on_wall_ms"] = Median(wallOn);
    state.counters["x_wall"] = Median(wallOn) / std::max(Median(wallOff), 1e-9);
    state.counters["off_cpu_ms"] = Median(cpuOff);
    state.counters["on_cpu_ms"] = Median(cpuOn);
    state.counters["x_cpu"] = Median(cpuOn) / std::max(Median(cpuOff), 1e-9);
    state.counters["search_ms"] = Median(search);
    state.counters["index_ms"] = indexBuild * 1e3;
    state.counters["first_move_ms"] = firstMove * 1e3;
}

// With and without the repaint that follows, timed by hand.
void Interaction(benchmark::internal::Benchmark* b) {
    b->ArgName("repaint")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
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
BENCHMARK(BM_MixedDragStep)->Apply(Interaction)->Iterations(60);
BENCHMARK(BM_MixedClick)->Apply(Interaction)->Iterations(15);
BENCHMARK(BM_MixedSelectAll)->Apply(Interaction)->Iterations(9);
BENCHMARK(BM_MixedGroupedSelectAll)->Apply(Interaction)->Iterations(9);
BENCHMARK(BM_MixedArrowKeyStep)->Apply(Interaction)->Iterations(15);
BENCHMARK(BM_MixedDelete)->Apply(Interaction)->Iterations(9);
BENCHMARK(BM_MixedUndo)->Apply(Interaction)->Iterations(15);
BENCHMARK(BM_MixedRedo)->Apply(Interaction)->Iterations(15);
BENCHMARK(BM_MixedGuidedDragStep)
    ->ArgName("hundred")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
