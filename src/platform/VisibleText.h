#pragma once

#include <QFontMetricsF>
#include <QSize>
#include <QString>
#include <QStringView>

class QPaintDevice;

// The part of a text that a box can show, taken before the text is laid out:
// laying out costs time and memory in proportion to the whole text, and a
// control may hold megabytes of it while its box shows a few lines of a few
// hundred pixels. The part is measured, so it shows what the whole text
// would, whatever the widths of its characters; only a centred line far
// longer than its box keeps its middle characters rather than its middle by
// width, which would take measuring all of it. Carriage returns are left out
// as they are when drawing.
class CVisibleText {
public:
    CVisibleText(const QFont& font, const QPaintDevice* device, QSize box);

    // One line: line breaks are left out too.
    QString SingleLine(const QString& text, Qt::Alignment alignment) const;
    // Lines from the top of the box, wrapped at its width or not.
    QString Lines(const QString& text, Qt::Alignment alignment, bool wraps) const;

private:
    QString Line(QStringView line, Qt::Alignment alignment) const;
    QString Middle(QStringView line, double width) const;
    // How many characters at the front (the back) of a line reach the width.
    qsizetype FrontThatFills(QStringView line, double width) const;
    qsizetype BackThatFills(QStringView line, double width) const;
    double Margin() const;

    QFontMetricsF m_metrics;
    QSize m_box;
};
