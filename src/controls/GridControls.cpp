#include "controls/GridControls.h"

#include "controls/ControlPainting.h"
#include "controls/DrawingKit.h"
#include "platform/DC.h"
#include "platform/Numbers.h"

#include <QList>
#include <algorithm>

namespace {

// Where the rows of a table lie at a zoom: they depend on the system font's
// height, never on the cells' texts.
struct RowGeometry {
    explicit RowGeometry(double zoom)
        : rowHeight(TruncToInt((std::abs(SystemFontDescription().lfHeight) + 4) * zoom)), zoom(zoom) {}

    int rowHeight; // device pixels
    double zoom;

    int Zoomed(int length) const { return TruncToInt(length * zoom); }
    int CellHeight() const { return SaturatedAdd(Zoomed(5), rowHeight); }

    // Each row after the first starts one zoomed pixel early, so that
    // neighbouring rows share a border.
    int RowTop(int top, int row) const {
        int y = SaturatedAdd(top, TruncToInt(4.0 * row * zoom));
        y = SaturatedAdd(y, TruncToInt(static_cast<double>(row) * rowHeight));
        return row > 0 ? SaturatedSub(y, Zoomed(1)) : y;
    }

    // The bottom of the lowest of `rowCount` rows below `top`.
    int RowsBottom(int top, int rowCount) const {
        return rowCount > 0 ? SaturatedAdd(RowTop(top, rowCount - 1), CellHeight()) : top;
    }
};

// A comma-separated table laid out for one draw. Column widths are in pixels
// of the system font; the zoom turns them into device pixels.
struct TableLayout : RowGeometry {
    explicit TableLayout(double zoom) : RowGeometry(zoom) {}

    QList<QStringList> rows; // the first row is the header
    QList<int> widths;

    int ColumnCount() const { return static_cast<int>(widths.size()); }
    int RowCount() const { return static_cast<int>(rows.size()); }

    // Empty where a row has fewer cells than the widest row.
    QString Cell(int row, int column) const { return rows[row].value(column); }

    int ScaledWidth(int column) const { return TruncToInt(widths[column] * zoom); }

    // Neighbouring columns share a border the same way.
    int NextColumnLeft(int left, int column) const {
        return SaturatedSub(SaturatedAdd(left, ScaledWidth(column)), Zoomed(1));
    }
};

// Columns share out the room the control has beyond their text. The room is
// compared in font pixels, like the widths, so that the columns fill the same
// share of the control at every zoom.
void SpreadColumns(QList<int>& widths, int availableWidth, double zoom) {
    if (widths.isEmpty()) {
        return;
    }
    const int room = TruncToInt(availableWidth / zoom);
    int used = 0;
    for (const int width : widths) {
        used = SaturatedAdd(used, width);
    }
    if (room <= used) {
        return;
    }
    const int extra = SaturatedSub(room, used) / static_cast<int>(widths.size());
    for (int& width : widths) {
        width = SaturatedAdd(width, extra);
    }
}

// Selects the system font in black on a transparent background, then parses
// and measures the text: rows are CR LF lines, cells comma-separated items.
TableLayout LayOutTable(CDC* dc, const QString& text, int availableWidth, double zoom) {
    TableLayout layout(zoom);
    SelectTextStyle(dc);

    int columns = 0;
    for (const QString& line : SplitText(text, QStringLiteral("\r\n"))) {
        QStringList cells = SplitText(line, QStringLiteral(","));
        for (QString& cell : cells) {
            cell = TrimItem(cell);
        }
        // A trailing comma counts a column, though it adds no cell.
        columns = std::max(columns, CountText(line, QStringLiteral(",")) + 1);
        layout.rows << cells;
    }
    // A column as wide as the whole table, a bar and the borders reaches past
    // its right edge wherever it starts, and cuts off every column after it:
    // no cell is measured further than that.
    const int room = UnzoomedRoom(SaturatedAdd(availableWidth, 20), zoom);
    layout.widths = QList<int>(columns, 0);
    for (const QStringList& cells : layout.rows) {
        for (int c = 0; c < std::min(columns, static_cast<int>(cells.size())); ++c) {
            const int width = SaturatedAdd(CaptionWidth(dc, cells[c], room), 12);
            layout.widths[c] = std::max(layout.widths[c], width);
        }
    }
    SpreadColumns(layout.widths, availableWidth, zoom);
    return layout;
}

void DrawHeaderBand(CDC* dc, const CRect& rc, const TableLayout& layout) {
    ReplaceFillBrush(dc, 0xCCCCCC);
    dc->Rectangle(rc.left, rc.top, rc.right, SaturatedAdd(rc.top, layout.CellHeight()));
    ReplaceFillBrush(dc, 0xFFFFFF);
}

void DrawColumnSeparators(CDC* dc, const CRect& rc, const TableLayout& layout) {
    int x = rc.left;
    for (int c = 0; c < layout.ColumnCount(); ++c) {
        if (c > 0) {
            dc->MoveTo(x, rc.top);
            dc->LineTo(x, rc.bottom - 1);
        }
        x = layout.NextColumnLeft(x, c);
        if (x > rc.right) {
            x = rc.right - 1;
        }
    }
}

// The cells of the data grid, cut at its right and bottom edges. Rows and
// columns only move right and down, so the first one past an edge ends the
// loop: everything after it would be cut away entirely.
void DrawGridCells(CDC* dc, const CRect& rc, const TableLayout& layout) {
    const int inset = layout.Zoomed(4);
    for (int r = 0; r < layout.RowCount(); ++r) {
        const int top = layout.RowTop(rc.top, r);
        if (top >= rc.bottom) {
            break;
        }
        const int textTop = SaturatedAdd(top, inset);
        const int textBottom = std::min(SaturatedAdd(textTop, layout.rowHeight), rc.bottom);
        int x = rc.left;
        for (int c = 0; c < layout.ColumnCount() && x < rc.right; ++c) {
            const int right = std::min(SaturatedAdd(x, layout.ScaledWidth(c)), rc.right);
            DrawTextIfRoom(dc, layout.Cell(r, c),
                           CRect(SaturatedAdd(x, inset), textTop, SaturatedSub(right, inset), textBottom),
                           DT_SINGLELINE);
            x = layout.NextColumnLeft(x, c);
        }
    }
}

} // namespace

void CDiagramDataGrid::DrawContent(CDC* dc, CRect rect) {
    const CRect rc = WithinDrawingRange(rect);
    const bool vertical = m_record.verticalScrollBar != 0;
    const bool horizontal = m_record.horizontalScrollBar != 0;
    DrawFramedBox(dc, false, rc.left, rc.top, rc.right, rc.bottom);

    // The vertical bar takes 15 pixels of the room the columns share.
    const int availableWidth = SaturatedSub(vertical ? rc.right - 15 : rc.right, rc.left);
    const TableLayout layout = LayOutTable(dc, GetText(), availableWidth, GetZoom());
    DrawHeaderBand(dc, rc, layout);
    DrawColumnSeparators(dc, rc, layout);
    DrawGridCells(dc, rc, layout);
    DrawEmbeddedScrollBars(dc, rc, horizontal, vertical);
    SelectOutlineAndFill(dc);
}

void CDiagramTable::DrawContent(CDC* dc, CRect rect) {
    const CRect rc = WithinDrawingRange(rect);
    DrawFramedBox(dc, false, rc.left, rc.top, rc.right, rc.bottom);
    const TableLayout layout = LayOutTable(dc, GetText(), rc.Width(), GetZoom());

    // Rows run on below the stored bottom; the stored height follows them.
    const int inset = layout.Zoomed(4);
    const int lastColumn = layout.ColumnCount() - 1;
    for (int r = 0; r < layout.RowCount(); ++r) {
        const int top = layout.RowTop(rc.top, r);
        const int bottom = SaturatedAdd(top, layout.CellHeight());
        int x = rc.left;
        for (int c = 0; c <= lastColumn && x < rc.right; ++c) {
            // The last column reaches the right edge; none reaches past it.
            const int right =
                c == lastColumn ? rc.right : std::min(SaturatedAdd(x, layout.ScaledWidth(c)), rc.right);
            dc->Rectangle(x, top, right, bottom);
            const int textTop = SaturatedAdd(top, inset);
            DrawTextIfRoom(dc, layout.Cell(r, c),
                           CRect(SaturatedAdd(x, inset), textTop, SaturatedSub(right, inset),
                                 SaturatedAdd(textTop, layout.rowHeight)),
                           DT_SINGLELINE);
            x = layout.NextColumnLeft(x, c);
        }
    }
    SelectOutlineAndFill(dc);
    FitHeightToRows(rc.top, layout.RowCount(), GetZoom());
}

void CDiagramTable::FitToDrawing(double zoom) {
    FitHeightToRows(WithinDrawingRange(GetDeviceRect(zoom)).top, RowCount(), zoom);
}

int CDiagramTable::RowCount() {
    const QString& text = m_record.text;
    if (text != m_countedText) {
        m_rowCount = static_cast<int>(SplitText(text, QStringLiteral("\r\n")).size());
        m_countedText = text;
    }
    return m_rowCount;
}

void CDiagramTable::FitHeightToRows(int deviceTop, int rowCount, double zoom) {
    // Without rows there is no drawn extent to fit, so the rectangle stays.
    // Only the height follows the rows. Converting the drawn left, top and
    // right back from device pixels would move the table by a fraction of a
    // unit at zooms such as 0.5, just by looking at it.
    if (rowCount == 0 || !(zoom > 0.0)) {
        return;
    }
    const int drawnHeight = SaturatedSub(RowGeometry(zoom).RowsBottom(deviceTop, rowCount), deviceTop);
    const double height = TruncToInt(drawnHeight / zoom);
    const double left = std::min(GetLeft(), GetRight());
    const double right = std::max(GetLeft(), GetRight());
    SetRect(left, GetTop(), right, GetTop() + height, false);
}
