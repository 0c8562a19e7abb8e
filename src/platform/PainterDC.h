#pragma once

#include "platform/DC.h"

#include <QFont>
#include <QPainter>
#include <memory>
#include <optional>

class QPaintDevice;
class QTextOption;

// How a text is drawn in its box: in the text colour, over its bounds
// filled in the background colour when the background is opaque.
struct TextLook {
    COLORREF textColor;
    bool opaque;
    COLORREF bkColor; // 0 when transparent
};

// The real drawing surface: QPainter on an image, a widget or a printer, with
// the device-context conventions the pictures were designed for: no
// antialiasing, right and bottom edges exclusive, one-pixel lines that leave
// out their end point, focus rectangles drawn by inversion.
class CPainterDC : public CDC {
public:
    // Paints on the device until the surface is destroyed.
    explicit CPainterDC(QPaintDevice* device);
    // Paints through a painter that someone else began (a print job).
    explicit CPainterDC(QPainter& painter);
    ~CPainterDC() override;

    using CDC::Ellipse;
    using CDC::FillSolidRect;
    using CDC::Rectangle;

    void Rectangle(int l, int t, int r, int b) override;
    void Ellipse(int l, int t, int r, int b) override;
    void RoundRect(int l, int t, int r, int b, int ellipseWidth, int ellipseHeight) override;
    void Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) override;
    void Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) override;
    void FillSolidRect(const CRect& rc, COLORREF color) override;
    void DrawFocusRect(const CRect& rc) override;
    int DrawText(const QString& text, const CRect& rc, unsigned flags) override;
    CSize GetTextExtent(const QString& text) const override;
    void DrawIcon(int x, int y, const CIcon& icon, int cx = 16, int cy = 16) override;
    int GetDeviceCaps(int index) const override;

    // A plain copy of part of an image (the block copy of a double buffer).
    void BitBlt(int x, int y, int width, int height, const QImage& source, int sx, int sy);

    QPainter& Painter() { return *m_painter; }

protected:
    void DrawLine(CPoint from, CPoint to) override;
    void OnFontChanged() override;
    void OnWindowOrgChanged() override;
    void OnWindowScaleChanged() override;

private:
    void Init();
    void ApplyWindowTransform();
    bool MissesDevice(const QRect& area) const;
    bool PenMissesDevice(const CRect& shape) const;
    void ApplyPenAndBrush();
    void SetPainterPen(const QPen& pen);
    void SetPainterBrush(const QBrush& brush);
    bool FillFramedRect(const CRect& rc);
    bool IsTwoPixelSolid(const LOGPEN& pen) const;
    void FillWideFramedRect(const CRect& rc, COLORREF penColor, const LOGBRUSH& brush);
    QPen CurrentQPen() const;
    QBrush CurrentQBrush() const;
    void DrawArcShape(bool pie, int l, int t, int r, int b, int x1, int y1, int x2, int y2);
    void FillSolid(const QRect& rect, COLORREF color);
    QRect DevicePixelsOf(const QRect& rect) const;
    bool IsPlainScale() const;
    bool CanFillPixels() const;

    std::unique_ptr<QPainter> m_ownPainter;
    QPainter* m_painter = nullptr;
    QRectF TextBounds(const QString& text, const QRect& box, const QTextOption& option);
    bool IsTextTooSmall();
    bool CanStampText() const;
    void StampText(const QString& text, const QRect& box, const QTextOption& option, const QRectF& used);
    TextLook CurrentTextLook() const;
    int TextRoom();

    bool m_rasterDevice = false; // pixels (an image, a window) rather than a vector output
    QRect m_deviceRect; // the device's pixels, which nothing drawn outside of can reach
    uchar* m_pixels = nullptr; // of an RGB32 image device, which solid fills write directly
    qsizetype m_bytesPerLine = 0;
    QFont m_qfont;
    // A line's height in m_qfont, how far glyphs may reach beyond a text's
    // laid-out bounds; measured when first needed after a change of font.
    std::optional<int> m_textRoom;
    std::optional<LOGFONT> m_qfontDescription; // what m_qfont was made from
    std::optional<double> m_lineHeight; // of m_qfont on the device, measured when first asked
};
