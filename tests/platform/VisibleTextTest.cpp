#include "platform/VisibleText.h"
#include "platform/PainterDC.h"

#include <QImage>
#include <QPainter>
#include <QTextOption>
#include <gtest/gtest.h>

namespace {

const QRect kBox(10, 10, 200, 100);

// Pieces repeated to about two million code units.
QString Huge(const QString& piece) {
    return piece.repeated((qsizetype(1) << 21) / piece.size());
}

// Narrow letters under a stack of accents take less than a pixel per code
// unit, so a box shows more units of them than it has pixels.
const QString kNarrowLetter = QStringLiteral("i\u0301\u0300\u0302\u0323");
const QString kNarrowWord = kNarrowLetter.repeated(3) + QLatin1Char(' ');

QFont SystemQFont() {
    return CFont::ToQFont(static_cast<CFont*>(CGdiObject::GetStockObject(SYSTEM_FONT))->GetLogFont());
}

QImage WhiteImage() {
    QImage image(kBox.right() + 20, kBox.bottom() + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage DrawnBySurface(const QString& text, unsigned flags) {
    QImage image = WhiteImage();
    CPainterDC dc(&image);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, CRect(kBox.left(), kBox.top(), kBox.right() + 1, kBox.bottom() + 1), flags);
    return image;
}

QImage DrawnByPainter(const QString& text, Qt::Alignment alignment, QTextOption::WrapMode wrap) {
    QImage image = WhiteImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(SystemQFont());
    painter.setPen(Qt::black);
    painter.setClipRect(kBox);
    QTextOption option(alignment);
    option.setWrapMode(wrap);
    painter.drawText(QRectF(kBox), text, option);
    return image;
}

} // namespace

TEST(VisibleTextTest, HugeTextShowsWhatItsFrontBackOrMiddleShows) {
    // A text of megabytes is drawn from the part its box can show; the
    // painter, given a part that overflows the box on every side that shows
    // text, draws the same pixels. Digits all have one width, so the middle
    // characters of a centred line are its middle by width too.
    const QString words = Huge(QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit. "));
    const QString narrow = Huge(kNarrowWord);
    const QString digits = Huge(QStringLiteral("0\u0301\u0300\u0302\u0323"));
    const QString longLine = narrow.left(narrow.size() / 10);
    const QString lines = QStringList(10, longLine).join(QStringLiteral("\r\n"));
    const QString front = narrow.left(1600);
    struct Row {
        const char* name;
        QString huge;
        unsigned flags;
        QString shown;
        Qt::Alignment alignment;
        QTextOption::WrapMode wrap;
    };
    const Row rows[] = {
        {"single line", words, DT_SINGLELINE, words.left(1000), Qt::AlignLeft | Qt::AlignTop,
         QTextOption::NoWrap},
        {"narrow letters", narrow, DT_SINGLELINE, front, Qt::AlignLeft | Qt::AlignTop, QTextOption::NoWrap},
        {"right", narrow, DT_SINGLELINE | DT_RIGHT | DT_VCENTER, narrow.right(1600),
         Qt::AlignRight | Qt::AlignVCenter, QTextOption::NoWrap},
        {"centred", digits, DT_SINGLELINE | DT_CENTER | DT_VCENTER, digits.mid(digits.size() / 2 - 500, 1000),
         Qt::AlignHCenter | Qt::AlignVCenter, QTextOption::NoWrap},
        {"lines joined on one line", lines, DT_SINGLELINE, front, Qt::AlignLeft | Qt::AlignTop,
         QTextOption::NoWrap},
        {"lines", lines, DT_EDITCONTROL, QStringList(10, front).join(QLatin1Char('\n')),
         Qt::AlignLeft | Qt::AlignTop, QTextOption::NoWrap},
        {"wrapped at words", narrow, DT_WORDBREAK, narrow.left(16000), Qt::AlignLeft | Qt::AlignTop,
         QTextOption::WordWrap},
        {"wrapped anywhere, centred", narrow, DT_WORDBREAK | DT_EDITCONTROL | DT_CENTER, narrow.left(16000),
         Qt::AlignHCenter | Qt::AlignTop, QTextOption::WrapAtWordBoundaryOrAnywhere},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(DrawnBySurface(row.huge, row.flags) ==
                    DrawnByPainter(row.shown, row.alignment, row.wrap));
    }
}

TEST(VisibleTextTest, CutsFallBetweenCharacters) {
    // A letter beyond the first plane takes two code units, an accented
    // letter two more. Up to three units before the letters put them at
    // every offset, so that a cut of any length would split a pair or part
    // a letter from its accent in one of the texts.
    const QString piece = QString::fromUcs4(U"\U0001D400") + QStringLiteral("e\u0301");
    const QImage device = WhiteImage();
    const CVisibleText visible(SystemQFont(), &device, kBox.size());
    for (int before = 0; before < 4; ++before) {
        const QString text =
            QString(before, QLatin1Char('x')) + piece.repeated(50000) + QString(3 - before, QLatin1Char('x'));
        for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter}) {
            SCOPED_TRACE(testing::Message() << "alignment " << alignment << ", units before " << before);
            const QString shown = visible.SingleLine(text, alignment);
            ASSERT_LT(shown.size(), 10000);
            EXPECT_FALSE(shown.front().isLowSurrogate() || shown.front() == u'\u0301');
            EXPECT_FALSE(shown.back().isHighSurrogate() || shown.back() == u'e');
        }
    }
}
