/*
 * Edits one entity's text in a box placed over that entity on the canvas viewport. Place
 * recomputes the box on every text change, zoom change and scroll, and closes it without changes
 * once the entity has left its container. Commit, Cancel and a focus loss all end in Close, which
 * clears m_open first so that the focus change it causes is ignored. Single-line fields turn line
 * breaks into spaces, both when filled and when text is pasted.
 */
#include "view/InPlaceTextEdit.h"

#include "editor/DiagramEditor.h"
#include "editor/FieldText.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "platform/Font.h"
#include "platform/Numbers.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

namespace {

constexpr int kDocumentMargin = 2;

QString OnOneLine(QString text) {
    // CR LF is replaced first so it becomes one space, not two: "a\r\nb" gives "a b".
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

CInPlaceTextEdit::CInPlaceTextEdit(CDiagramEditor& canvas, CDiagramEntity& entity, const QString& text,
                                   Options options)
    : QPlainTextEdit(canvas.viewport()), m_canvas(canvas), m_entity(&entity), m_options(options) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(kDocumentMargin);
    setFont(CanvasFont());
    setPlainText(m_options.multiLine ? ToFieldText(text) : OnOneLine(text));
    // An untouched single-line field must not commit its flattened text, so what it showed is kept
    // for comparison; text passed in that differs from the entity's counts as an edit even if
    // untouched.
    m_shownText = toPlainText();
    m_startsChanged = text != entity.GetText();
    moveCursor(QTextCursor::End);

    connect(this, &QPlainTextEdit::textChanged, this, &CInPlaceTextEdit::Place);
    connect(&canvas, &CDiagramEditor::zoomChanged, this, [this] {
        setFont(CanvasFont());
        Place();
    });
    connect(canvas.horizontalScrollBar(), &QScrollBar::valueChanged, this, &CInPlaceTextEdit::Place);
    connect(canvas.verticalScrollBar(), &QScrollBar::valueChanged, this, &CInPlaceTextEdit::Place);
    Place();
    // Place may already have closed the field when the entity is gone; it then stays hidden.
    if (m_open) {
        show();
        setFocus(Qt::OtherFocusReason);
    }
}

QString CInPlaceTextEdit::EntityText() const {
    return FromFieldText(toPlainText());
}

QFont CInPlaceTextEdit::CanvasFont() const {
    LOGFONT desc = static_cast<CFont*>(CGdiObject::GetStockObject(SYSTEM_FONT))->GetLogFont();
    // With scaleFont the system font's height is multiplied by the drawing zoom, rounded and kept
    // at least 1: 16 at zoom 1.5 gives 24.
    if (m_options.scaleFont) {
        desc.lfHeight = std::max(1, RoundToInt(desc.lfHeight * m_canvas.GetDrawingZoom()));
    }
    QFont font = CFont::ToQFont(desc);
    font.setStyleStrategy(QFont::PreferDefault); // typed text reads better smoothed
    return font;
}

void CInPlaceTextEdit::Place() {
    if (!m_open) {
        return;
    }
    if (!EntityStillThere()) {
        Cancel();
        return;
    }
    const CRect area = m_canvas.CanvasToWindow(m_entity->GetRect());
    const QSize room = m_canvas.viewport()->size();
    const QFontMetrics metrics(font());
    // Only what can fit the canvas is measured: a character or a line is
    // at least a pixel, and a huge text must not make each key slow.
    int widest = 0;
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid() && lines < room.height(); block = block.next()) {
        widest = std::max(widest, metrics.horizontalAdvance(block.text().left(room.width())));
        ++lines;
    }
    // The frame and document margin on both sides: a frame width of 1 gives 2 * (1 + 2) = 6.
    const int chrome = 2 * (frameWidth() + kDocumentMargin);
    // Leaves room after the widest line for the caret and one more character.
    const int textWidth = widest + chrome + cursorWidth() + metrics.averageCharWidth();
    const int textHeight = document()->blockCount() * metrics.lineSpacing() + chrome;
    // Never narrower than the control, never wider than the viewport: a control 100 wide, text
    // needing 150 and a viewport 120 wide give 120.
    const int width = std::min(std::max(area.Width(), textWidth), room.width());
    const int height = std::min(std::max(area.Height(), textHeight), room.height());
    // Over the control where it shows; pushed back inside the canvas where
    // the control reaches beyond it.
    const int left = std::clamp(area.left, 0, std::max(0, room.width() - width));
    const int top = std::clamp(area.top, 0, std::max(0, room.height() - height));
    setGeometry(left, top, width, height);
    ensureCursorVisible();
}

bool CInPlaceTextEdit::EntityStillThere() const {
    const CDiagramEntityList* container = m_canvas.GetDiagramEntityContainer();
    // m_entity is only looked up, never dereferenced here, so a deleted entity shows up as absent.
    return container != nullptr && container->Find(m_entity) >= 0;
}

void CInPlaceTextEdit::Commit() {
    if (!m_open) {
        return;
    }
    // A single-line field shows line breaks as spaces; left as shown, the
    // text keeps its breaks.
    const bool edited = m_startsChanged || toPlainText() != m_shownText;
    const QString text = EntityText();
    if (edited && EntityStillThere() && text != m_entity->GetText()) {
        CDiagramEntityList* container = m_canvas.GetDiagramEntityContainer();
        // Joins only while a non-zero joinRevision is still the container's newest; otherwise a
        // snapshot is taken before SetText, so undo brings back the old text.
        const bool joins =
            m_options.joinRevision != 0 && container->GetUndoRevision() == m_options.joinRevision;
        if (!joins) {
            m_canvas.TakeSnapshot();
        }
        m_entity->SetText(text);
        container->SetModified(true);
        m_canvas.Redraw();
    }
    Close();
}

void CInPlaceTextEdit::Cancel() {
    Close();
}

void CInPlaceTextEdit::Close() {
    if (!m_open) {
        return;
    }
    // Closed first: hiding moves the focus, and a focus that leaves commits.
    m_open = false;
    // Read before hiding, which moves the focus; only a field that had the focus hands it back to
    // the canvas.
    const bool hadFocus = hasFocus();
    hide();
    if (hadFocus) {
        m_canvas.setFocus(Qt::OtherFocusReason);
    }
    emit finished();
}

void CInPlaceTextEdit::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Plain Enter in a multi-line field falls through to the base class as a line break; Tab and
    // Backtab commit instead of moving the focus.
    if (event->key() == Qt::Key_Escape) {
        Cancel();
    } else if ((enter && (ctrl || !m_options.multiLine)) || event->key() == Qt::Key_Tab ||
               event->key() == Qt::Key_Backtab) {
        Commit();
    } else {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CInPlaceTextEdit::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // Another window in front, or this field's own menu, is no click outside.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        Commit();
    }
}

void CInPlaceTextEdit::insertFromMimeData(const QMimeData* source) {
    // Single-line text is pasted flattened, so two copied lines arrive as one with a space
    // between.
    if (m_options.multiLine || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    insertPlainText(OnOneLine(source->text()));
}
