// Drawing costs on mixed mockups of all 46 kinds, each measured against its
// floor in the same iteration, so that both see the same machine. Each runs
// on two mockups: every control with its kind's default text (46 texts in
// all, so every text cache hits) and every control with a text of its own,
// as real mockups are (MockupTexts).
//
// The floor draws each control as little as a picture of it can cost: its
// frame in a 2-pixel pen as four fills, its inside filled white and the
// first line of its text laid in with QPainter, on one thread.
//
// - Repaint: a full repaint of a 1920 x 1080 canvas showing the middle of a
//   page ten times the window (drawn in two bands on two threads, onto the
//   window), against the floor drawing the visible controls onto an image
//   of the window's size.
// - Snapshot: the PNG export of a mockup file as the command line does it
//   (read, drawn and encoded in bands on every core, written to a file),
//   against pugixml parsing the same file, the floor drawing every control
//   onto one image of the picture's size and Qt's PNG writer at zlib's
//   fastest level writing it, on one thread.
// - LongList: one drawing of a list-like control whose text has 20,000 items.
// - ZoomedRepaint: a full repaint of the same window with the picture scaled
//   (as the mockup view draws it) at zoom 0.25 to 2, against bare
//   QPainter scaled the same way drawing the visible rectangles and the
//   first line of each text; wall-clock and processor time side by side.
// - WheelStep: one Ctrl+wheel notch (a zoom around the window's centre) and
//   the full repaint it causes, alternately out and in, from 25, 50, 75, 100
//   and 200 %, so that every rung from 10 % to 200 % is reached both ways.
//
// Every ratio is of medians within the run, as processor time (cpu_ratio,
// the goal) and wall time (ratio). The goals are checked: a run over one
// counts it in over_goal and names it on stderr. For mockups with unique
// texts, the repaint's and the snapshot's processor time (of every thread)
// is at most 1.2 times the floor's, and their wall time, on two cores, at
// most 0.7 times. Run with repetitions and read the median rows:
//
//   build/release/bench/drawing_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "BenchClock.h"
#include "BenchGoals.h"
#include "MixedMockup.h"

#include "document/SkelvarDoc.h"
#include "export/SnapshotExport.h"
#include "controls/ControlCatalogue.h"
#include "editor/DiagramEditor.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "platform/Font.h"
#include "platform/GdiObject.h"
#include "platform/PainterDC.h"
#include "view/ViewZoom.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kWindowWidth = 1920;
constexpr int kWindowHeight = 1080;
constexpr int kPageScale = 10;
const CSize kRepaintPage(kWindowWidth * kPageScale, kWindowHeight * kPageScale);
// The window shows the middle of the page.
const QPoint kScroll((kRepaintPage.cx - kWindowWidth) / 2, (kRepaintPage.cy - kWindowHeight) / 2);

double WallSeconds() {
    return Seconds(CLOCK_MONOTONIC);
}

double ProcessSeconds() {
    return Seconds(CLOCK_PROCESS_CPUTIME_ID);
}

double SecondsOf(const std::function<void()>& step, double (*clock)()) {
    const double start = clock();
    step();
    return clock() - start;
}

// Runs the work and its floor once per iteration and reports the work's
// wall-clock time, beside the whole process's processor time: the canvas
// and the snapshot spread their drawing over threads.
void MeasureWallAndCpuAgainstFloor(benchmark::State& state, const std::function<void()>& work,
                                   const std::function<void()>& floor) {
    std::vector<double> workWall, workCpu, floorWall, floorCpu;
    const auto measure = [](const std::function<void()>& step, std::vector<double>& wall, std::vector<double>& cpu) {
        const double cpuStart = ProcessSeconds();
        wall.push_back(SecondsOf(step, WallSeconds));
        cpu.push_back(ProcessSeconds() - cpuStart);
    };
    for (auto _ : state) {
        measure(work, workWall, workCpu);
        state.SetIterationTime(workWall.back());
        measure(floor, floorWall, floorCpu);
    }
    const double wallFloor = Median(floorWall);
    const double cpuFloor = Median(floorCpu);
    state.counters["cpu_ms"] = Median(workCpu) * 1e3;
    state.counters["floor_ms"] = wallFloor * 1e3;
    state.counters["floor_cpu_ms"] = cpuFloor * 1e3;
    state.counters["ratio"] = wallFloor > 0.0 ? Median(workWall) / wallFloor : 0.0;
    state.counters["cpu_ratio"] = cpuFloor > 0.0 ? Median(workCpu) / cpuFloor : 0.0;
}

QFont SystemQFont() {
    return CFont::ToQFont(static_cast<CFont*>(CGdiObject::GetStockObject(SYSTEM_FONT))->GetLogFont());
}

// What the floor draws of a control: its rectangle and the first line of
// its text (mockups keep items and rows on separate lines).
struct Shape {
    QRect rect;
    QString text;
};

// A text's first line, up to its first line break.
QString FirstLine(const QString& text) {
    const auto end =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    return text.left(end - text.cbegin());
}

std::vector<Shape> ShapesOf(const CDiagramEntityList& container, const QRect& window) {
    std::vector<Shape> shapes;
    for (int i = 0; i < container.GetCount(); ++i) {
        const CDiagramEntity* entity = container.GetAt(i);
        const CRect r = entity->GetRect();
        const QRect rect(r.left, r.top, r.Width(), r.Height());
        if (rect.intersects(window)) {
            shapes.push_back({rect.translated(-window.topLeft()), FirstLine(entity->GetText())});
        }
    }
    return shapes;
}

// The floor's picture of one control: its frame in a 2-pixel pen as four
// fills, its inside filled white, and its first line of text.
void PaintFloorShape(QPainter& painter, const QRect& r, const QString& text) {
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 2), Qt::black);
    painter.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), Qt::black);
    painter.fillRect(QRect(r.left(), r.top() + 2, 2, r.height() - 4), Qt::black);
    painter.fillRect(QRect(r.right() - 1, r.top() + 2, 2, r.height() - 4), Qt::black);
    painter.fillRect(r.adjusted(2, 2, -2, -2), Qt::white);
    painter.drawText(r, Qt::AlignLeft | Qt::AlignTop, text);
}

// The least drawing the controls can cost: a white image, then each control
// as the floor draws it, with pen and font set once.
void PaintShapes(QImage& image, const std::vector<Shape>& shapes, const QFont& font) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.setFont(font);
    for (const Shape& shape : shapes) {
        PaintFloorShape(painter, shape.rect, shape.text);
    }
}

// Binds the editor to the container in a window whose canvas is exactly
// kWindowWidth x kWindowHeight, at the zoom, scrolled to `scroll` (window
// pixels); false when the canvas did not get that size.
bool SetUpCanvas(CDiagramEditor& editor, CDiagramEntityList& container, double zoom, QPoint scroll) {
    editor.resize(kWindowWidth, kWindowHeight);
    editor.show();
    QApplication::processEvents();
    editor.Initialize(editor.GetClientRect(), &container);
    // The controls are measured here; the grid has its own benchmark.
    editor.m_gridVisible = false;
    editor.SetZoom(zoom);
    editor.SetupScrollbars();
    // The scroll bars take their room from the window; the canvas keeps the full size.
    editor.resize(QSize(kWindowWidth, kWindowHeight) + editor.size() - editor.viewport()->size());
    QApplication::processEvents();
    editor.SetupScrollbars();
    editor.SetHScroll(scroll.x());
    editor.SetVScroll(scroll.y());
    QApplication::processEvents();
    return editor.viewport()->size() == QSize(kWindowWidth, kWindowHeight);
}

// The goals for mockups whose texts are all different: texts that do not
// repeat may cost no more than drawing them.
constexpr double kUniqueTextsCpuGoal = 1.2;
constexpr double kUniqueTextsWallGoal = 0.7;

std::string RunName(const char* benchmark, const benchmark::State& state, MockupTexts texts) {
    return std::string(benchmark) + "/" + std::to_string(state.range(0)) + " " + MockupTextsLabel(texts);
}

// Arguments: the number of controls and the texts (MockupTextsOf).
void BM_Repaint(benchmark::State& state) {
    const MockupTexts texts = MockupTextsOf(state.range(1));
    CDiagramEntityList container;
    FillMixedMockup(container, static_cast<int>(state.range(0)), kRepaintPage, texts);
    CDiagramEditor editor;
    if (!SetUpCanvas(editor, container, 1.0, kScroll)) {
        state.SkipWithError("the canvas does not have the window's size");
        return;
    }

    const std::vector<Shape> shapes =
        ShapesOf(container, QRect(kScroll, QSize(kWindowWidth, kWindowHeight)));
    const QFont font = SystemQFont();
    QImage image(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    MeasureWallAndCpuAgainstFloor(
        state, [&] { editor.viewport()->repaint(); }, [&] { PaintShapes(image, shapes, font); });
    state.counters["visible"] = static_cast<double>(shapes.size());
    if (texts == MockupTexts::Unique) {
        const std::string name = RunName("Repaint", state, texts);
        CheckGoal(state, name + " cpu_ratio", state.counters["cpu_ratio"], kUniqueTextsCpuGoal);
        CheckGoal(state, name + " ratio", state.counters["ratio"], kUniqueTextsWallGoal);
    }
}

// The middle of the page as drawn at the zoom, in window pixels.
QPoint ZoomedScroll(double zoom) {
    const auto middle = [zoom](int page, int window) {
        return std::max(0, static_cast<int>(std::lround(page * zoom)) - window) / 2;
    };
    return {middle(kRepaintPage.cx, kWindowWidth), middle(kRepaintPage.cy, kWindowHeight)};
}

// The controls the window shows at the zoom, in canvas units relative to
// the window's top left corner, with only the first line of their text.
std::vector<Shape> ZoomedShapesOf(const CDiagramEntityList& container, double zoom, QPoint scroll) {
    const QRectF visible(scroll.x() / zoom, scroll.y() / zoom, kWindowWidth / zoom, kWindowHeight / zoom);
    std::vector<Shape> shapes = ShapesOf(container, visible.toAlignedRect());
    for (Shape& shape : shapes) {
        shape.text = FirstLine(shape.text);
    }
    return shapes;
}

// PaintShapes through a painter scaled by the zoom, with the part of the
// window's origin the whole-unit shift of ShapesOf leaves over.
void PaintZoomedShapes(QImage& image, const std::vector<Shape>& shapes, const QFont& font, double zoom,
                       QPointF remainder) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-remainder);
    painter.scale(zoom, zoom);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.setFont(font);
    for (const Shape& shape : shapes) {
        painter.drawRect(shape.rect.adjusted(0, 0, -1, -1));
        painter.drawText(shape.rect, Qt::AlignLeft | Qt::AlignTop, shape.text);
    }
}

// Arguments: the number of controls and the zoom in percent.
void BM_ZoomedRepaint(benchmark::State& state) {
    const double zoom = static_cast<double>(state.range(1)) / 100.0;
    CDiagramEntityList container;
    FillMixedMockup(container, static_cast<int>(state.range(0)), kRepaintPage);
    CDiagramEditor editor;
    editor.SetPictureScaled(true);
    const QPoint scroll = ZoomedScroll(zoom);
    if (!SetUpCanvas(editor, container, zoom, scroll) || editor.GetHScroll() != scroll.x() ||
        editor.GetVScroll() != scroll.y()) {
        state.SkipWithError("the canvas does not show the middle of the page at the window's size");
        return;
    }
    const std::vector<Shape> shapes = ZoomedShapesOf(container, zoom, scroll);
    const QPointF origin(scroll.x() / zoom, scroll.y() / zoom);
    const QPointF remainder((origin.x() - std::floor(origin.x())) * zoom, (origin.y() - std::floor(origin.y())) * zoom);
    const QFont font = SystemQFont();
    QImage image(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    MeasureWallAndCpuAgainstFloor(
        state, [&] { editor.viewport()->repaint(); },
        [&] { PaintZoomedShapes(image, shapes, font, zoom, remainder); });
    state.counters["visible"] = static_cast<double>(shapes.size());
}

// One Ctrl+wheel notch around the window's centre and the repaint it
// causes, out and in by turns from the zoom given in percent.
void BM_WheelStep(benchmark::State& state) {
    const double zoom = static_cast<double>(state.range(1)) / 100.0;
    CDiagramEntityList container;
    FillMixedMockup(container, static_cast<int>(state.range(0)), kRepaintPage);
    CDiagramEditor editor;
    editor.SetPictureScaled(true);
    if (!SetUpCanvas(editor, container, zoom, ZoomedScroll(zoom))) {
        state.SkipWithError("the canvas does not have the window's size");
        return;
    }
    const CPoint centre(kWindowWidth / 2, kWindowHeight / 2);
    // The steps out show more controls than the steps in, so each direction
    // has its own medians beside those of all steps.
    std::vector<double> wall, cpu, outWall, outCpu, inWall, inCpu;
    int notch = -120;
    for (auto _ : state) {
        const double cpuStart = ProcessSeconds();
        const double wallStart = WallSeconds();
        CViewZoom::ZoomByWheel(editor, notch, centre);
        editor.viewport()->repaint();
        wall.push_back(WallSeconds() - wallStart);
        cpu.push_back(ProcessSeconds() - cpuStart);
        (notch < 0 ? outWall : inWall).push_back(wall.back());
        (notch < 0 ? outCpu : inCpu).push_back(cpu.back());
        state.SetIterationTime(wall.back());
        notch = -notch;
    }
    state.counters["cpu_ms"] = Median(cpu) * 1e3;
    state.counters["out_ms"] = Median(outWall) * 1e3;
    state.counters["out_cpu_ms"] = Median(outCpu) * 1e3;
    state.counters["in_ms"] = Median(inWall) * 1e3;
    state.counters["in_cpu_ms"] = Median(inCpu) * 1e3;
    // Run alone in its process, the first step lands on a zoom at which no
    // text was drawn before: what the first visit to a zoom costs.
    if (!wall.empty()) {
        state.counters["first_ms"] = wall.front() * 1e3;
        state.counters["first_cpu_ms"] = cpu.front() * 1e3;
    }
}

// A page whose area grows with the count, about as crowded as a real
// mockup, so that the picture's size follows the number of controls.
CSize SnapshotPage(int count) {
    const double area = count * 1500.0;
    const int width = static_cast<int>(std::sqrt(area * 16.0 / 9.0));
    return {width, static_cast<int>(area / width)};
}

// The first line of a text as a mockup file holds it, where line breaks
// are escaped.
QString FirstStoredLine(const char* text) {
    const char* end = std::strstr(text, "%0D");
    const char* feed = std::strstr(text, "%0A");
    if (end == nullptr || (feed != nullptr && feed < end)) {
        end = feed;
    }
    return QString::fromUtf8(text, end == nullptr ? -1 : end - text);
}

// The floor of an export: the file parsed by pugixml, each control drawn as
// the floor draws it onto one image of the picture's `size`, and the image
// written by Qt's PNG writer at zlib's fastest level, on one thread.
void ExportFloor(const QString& mockupPath, const QString& pngPath, QSize size, const QFont& font) {
    pugi::xml_document dom;
    dom.load_file(mockupPath.toLocal8Bit().constData());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.setFont(font);
        for (const pugi::xml_node control : dom.child("skelvar").child("controls").children("control")) {
            const QRect rect(control.attribute("left").as_int(), control.attribute("top").as_int(),
                             control.attribute("width").as_int(), control.attribute("height").as_int());
            PaintFloorShape(painter, rect, FirstStoredLine(control.child("properties").child_value("text")));
        }
    }
    // Qt maps a quality of 85 to zlib's level 1, its fastest.
    image.save(pngPath, "PNG", 85);
}

// Arguments: the number of controls and the texts (MockupTextsOf).
void BM_Snapshot(benchmark::State& state) {
    const MockupTexts texts = MockupTextsOf(state.range(1));
    QTemporaryDir folder;
    const QString mockupPath = folder.filePath(QStringLiteral("mockup.skelvar"));
    QSize size;
    {
        CSkelvarDoc document;
        FillMixedMockup(*document.GetData(), static_cast<int>(state.range(0)),
                        SnapshotPage(static_cast<int>(state.range(0))), texts);
        const SnapshotSize snapshotSize = MeasureSnapshot(*document.GetData());
        size = QSize(static_cast<int>(snapshotSize.width), static_cast<int>(snapshotSize.height));
        if (!document.OnSaveDocument(mockupPath)) {
            state.SkipWithError("the mockup could not be written");
            return;
        }
    }
    const QFont font = SystemQFont();
    const QString path = folder.filePath(QStringLiteral("snapshot.png"));
    const QString floorPath = folder.filePath(QStringLiteral("floor.png"));
    MeasureWallAndCpuAgainstFloor(
        state,
        [&] {
            CSkelvarDoc document;
            if (!document.OnOpenDocument(mockupPath) ||
                !ExportSnapshot(*document.GetData(), path, SnapshotFormat::Png)) {
                state.SkipWithError("the snapshot could not be written");
            }
        },
        [&] { ExportFloor(mockupPath, floorPath, size, font); });
    state.counters["megapixels"] = size.width() * static_cast<double>(size.height()) * 1e-6;
    if (texts == MockupTexts::Unique) {
        const std::string name = RunName("Snapshot", state, texts);
        CheckGoal(state, name + " cpu_ratio", state.counters["cpu_ratio"], kUniqueTextsCpuGoal);
        CheckGoal(state, name + " ratio", state.counters["ratio"], kUniqueTextsWallGoal);
    }
}

struct LongListKind {
    ControlKindId id;
    const char* separator;
};

const LongListKind kLongLists[] = {
    {ControlKindId::ListBox, "\r\n"}, {ControlKindId::Tab, ", "},       {ControlKindId::MenuBar, ", "},
    {ControlKindId::Tree, "\r\n"},    {ControlKindId::Accordion, "\r\n"}, {ControlKindId::LinkBar, ", "},
};

// One drawing of a control at its default size whose text has 20,000 items.
void BM_LongList(benchmark::State& state) {
    const LongListKind& kind = kLongLists[state.range(0)];
    const ControlKind& row = ControlCatalogue()[static_cast<size_t>(kind.id)];
    std::unique_ptr<CDiagramEntity> control(row.create());
    QStringList items;
    for (int i = 0; i < 20000; ++i) {
        items << QStringLiteral("Item %1").arg(i);
    }
    control->SetText(items.join(QString::fromLatin1(kind.separator)));
    control->SetRect(10, 10, 10 + row.defaultSize.cx, 10 + row.defaultSize.cy);
    state.SetLabel(row.kindName.toStdString());

    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    CPainterDC dc(&image);
    for (auto _ : state) {
        control->Draw(&dc, 1.0);
    }
}

} // namespace

BENCHMARK(BM_Repaint)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->ArgNames({"controls", "unique_texts"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Snapshot)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->ArgNames({"controls", "unique_texts"})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomedRepaint)
    ->ArgsProduct({{10000, 100000}, {25, 50, 75, 100, 200}})
    ->ArgNames({"controls", "zoom_percent"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WheelStep)
    ->ArgsProduct({{100000}, {25, 50, 75, 100, 200}})
    ->ArgNames({"controls", "zoom_percent"})
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongList)->DenseRange(0, 5)->ArgName("kind")->Unit(benchmark::kMillisecond);
