// A new control must show its whole default text: measured with the real
// system font, every text a kind draws at its default size fits the
// rectangle the kind gives it.
#include "controls/ControlCatalogue.h"
#include "model/DiagramEntity.h"
#include "platform/Font.h"
#include "platform/GdiObject.h"
#include "platform/PainterDC.h"

#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Measures every text it draws against the rectangle it is drawn in.
class FitCheckingDC : public CPainterDC {
public:
    using CPainterDC::CPainterDC;

    int DrawText(const QString& text, const CRect& rc, unsigned flags) override {
        const int usedHeight = CPainterDC::DrawText(text, rc, flags);
        const bool wraps = (flags & DT_WORDBREAK) != 0 && (flags & DT_SINGLELINE) == 0;
        // A wrapping text breaks at its blanks, so only its words must fit
        // across, and its lines down.
        const QStringList pieces = wraps ? text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
                                         : text.split(QStringLiteral("\r\n"));
        for (const QString& piece : pieces) {
            const int width = GetTextExtent(piece).cx;
            if (width > rc.Width()) {
                m_misfits << QStringLiteral("\"%1\" is %2 wide in %3").arg(piece).arg(width).arg(rc.Width());
            }
        }
        // Lines that do not fit the height are cut; one line always shows.
        const int lineHeight = GetTextExtent(text).cy;
        const int lines = (usedHeight + lineHeight / 2) / lineHeight;
        if (wraps && lines > std::max(1, rc.Height() / lineHeight)) {
            m_misfits << QStringLiteral("\"%1\" wraps to %2 high in %3").arg(text).arg(usedHeight).arg(rc.Height());
        }
        return usedHeight;
    }

    const QStringList& Misfits() const { return m_misfits; }

private:
    QStringList m_misfits;
};

TEST(DefaultTextFitTest, EveryKindShowsItsWholeDefaultTextAtItsDefaultSize) {
    QImage image(400, 300, QImage::Format_RGB32);
    for (const ControlKind& kind : ControlCatalogue()) {
        SCOPED_TRACE(kind.kindName.toStdString());
        const std::unique_ptr<CDiagramEntity> control(kind.create());
        control->SetRect(10, 10, 10 + kind.defaultSize.cx, 10 + kind.defaultSize.cy);
        FitCheckingDC dc(&image);
        control->Draw(&dc, 1.0);
        EXPECT_TRUE(dc.Misfits().isEmpty()) << dc.Misfits().join(u'\n').toStdString();
    }
}

TEST(DefaultTextFitTest, SystemFontKeepsItsSixteenPixelLine) {
    QImage image(10, 10, QImage::Format_RGB32);
    CPainterDC dc(&image);
    dc.SelectObject(static_cast<CFont*>(CGdiObject::GetStockObject(SYSTEM_FONT)));
    EXPECT_EQ(dc.GetTextExtent(QStringLiteral("Ag")).cy, 16);
}

} // namespace
