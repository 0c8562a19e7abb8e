#include "platform/VisibleText.h"

#include "platform/CharacterBoundaries.h"

#include <algorithm>
#include <cmath>

namespace {

// As many characters as a width has pixels: more than can show at the sizes
// text is read at, where every character that moves the pen on moves it a
// pixel or more. Cuts are measured before they are taken, so this only
// spares measuring the texts that are short anyway.
qsizetype CharactersFor(double width) {
    return static_cast<qsizetype>(std::ceil(std::max(width, 0.0))) + 1;
}

// A centred line is cut only when it holds this many times the characters
// that could fill its box: it then overflows far on both sides, and only
// then do its middle characters stand in for its middle by width.
constexpr qsizetype kCentredLineFactor = 4;

bool IsLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

QString WithoutLineBreaks(QStringView part) {
    QString kept;
    kept.reserve(part.size());
    for (const QChar c : part) {
        if (!IsLineBreak(c)) {
            kept.append(c);
        }
    }
    return kept;
}

} // namespace

CVisibleText::CVisibleText(const QFont& font, const QPaintDevice* device, QSize box)
    : m_metrics(font, device), m_box(box) {}

double CVisibleText::Margin() const {
    // Glyphs may reach beyond their advance (slanted letters, overhangs), and
    // the last characters before a cut may take other shapes than in the
    // whole text (ligatures, joining scripts): the cut keeps room for both
    // beyond the box.
    return 2 * m_metrics.height();
}

QString CVisibleText::SingleLine(const QString& text, Qt::Alignment alignment) const {
    const QString shown = Line(text, alignment);
    // Only characters are ever left out: the same size is the same text.
    return shown.size() == text.size() ? text : shown;
}

QString CVisibleText::Lines(const QString& text, Qt::Alignment alignment, bool wraps) const {
    // Multi-line text starts at the top, and every line starts at least a
    // line pitch below the one before, wrapped or not: lines past the box
    // are clipped away.
    const double pitch = std::max(1.0, std::min(m_metrics.height(), m_metrics.lineSpacing()));
    qsizetype linesLeft = static_cast<qsizetype>(m_box.height() / pitch) + 2;
    QString shown;
    for (qsizetype start = 0; linesLeft > 0; --linesLeft) {
        const qsizetype lineBreak = text.indexOf(u'\n', start);
        const qsizetype end = lineBreak < 0 ? text.size() : lineBreak;
        const QStringView paragraph = QStringView(text).sliced(start, end - start);
        if (wraps) {
            // Every wrapped line holds at most the box's width, so a
            // paragraph as wide as the lines left fills the box.
            const qsizetype kept = FrontThatFills(paragraph, linesLeft * (m_box.width() + Margin()));
            shown += WithoutLineBreaks(paragraph.first(kept));
            if (kept < paragraph.size()) {
                break;
            }
        } else {
            shown += Line(paragraph, alignment);
        }
        if (lineBreak < 0) {
            break;
        }
        shown += u'\n';
        start = lineBreak + 1;
    }
    return shown.size() == text.size() ? text : shown;
}

QString CVisibleText::Line(QStringView line, Qt::Alignment alignment) const {
    const double width = m_box.width() + Margin();
    if (alignment & Qt::AlignHCenter) {
        return Middle(line, width);
    }
    if (alignment & Qt::AlignRight) {
        return WithoutLineBreaks(line.last(BackThatFills(line, width)));
    }
    return WithoutLineBreaks(line.first(FrontThatFills(line, width)));
}

QString CVisibleText::Middle(QStringView line, double width) const {
    if (line.size() <= kCentredLineFactor * CharactersFor(width)) {
        return WithoutLineBreaks(line);
    }
    // Half the box and the margin on either side of the middle character.
    const qsizetype middle = CharacterStartFrom(line, line.size() / 2);
    const QStringView before = line.first(middle);
    const QStringView after = line.sliced(middle);
    const double half = (m_box.width() / 2.0) + Margin();
    return WithoutLineBreaks(before.last(BackThatFills(before, half))) +
           WithoutLineBreaks(after.first(FrontThatFills(after, half)));
}

qsizetype CVisibleText::FrontThatFills(QStringView line, double width) const {
    for (qsizetype length = CharactersFor(width); length < line.size(); length *= 2) {
        length = CharacterStartFrom(line, length);
        if (m_metrics.horizontalAdvance(WithoutLineBreaks(line.first(length))) >= width) {
            return length;
        }
    }
    return line.size();
}

qsizetype CVisibleText::BackThatFills(QStringView line, double width) const {
    for (qsizetype length = CharactersFor(width); length < line.size(); length *= 2) {
        length = line.size() - CharacterStartBefore(line, line.size() - length);
        if (m_metrics.horizontalAdvance(WithoutLineBreaks(line.last(length))) >= width) {
            return length;
        }
    }
    return line.size();
}
