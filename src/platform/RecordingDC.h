#pragma once

#include "platform/DC.h"

#include <QStringList>

// The drawing test double. It keeps the same selection state as the real
// surface and appends one line per primitive to Log(). Its metrics are fixed:
// every character is |lfWidth| pixels wide (10 when the width is 0) and
// |lfHeight| pixels high (16 when 0) in the selected font, so the system font
// measures 10 x 16 per character.
//
// Log lines (integers in decimal, colours as six hex digits BBGGRR, a null pen
// or hollow brush as "none"):
//   Rectangle L T R B pen C W brush C      (Ellipse the same)
//   RoundRect L T R B EW EH pen C W brush C
//   Pie L T R B X1 Y1 X2 Y2 pen C W brush C
//   Arc L T R B X1 Y1 X2 Y2 pen C W
//   Line X1 Y1 X2 Y2 pen C W               (every LineTo, from the current position)
//   FillSolidRect L T R B C
//   FocusRect L T R B
//   Text L T R B FLAGS color C bk MODE "text"   (FLAGS as 0x25; CR, LF, " and \ escaped)
//   Icon ID X Y
//   SetWindowOrg X Y
//   SetWindowScale S                       (S as the shortest decimal, 2 or 0.5)
// Coordinates are logged as passed, before the window origin applies.
class CRecordingDC : public CDC {
public:
    explicit CRecordingDC(int width = 1920, int height = 1080);

    const QStringList& Log() const { return m_log; }
    void ClearLog() { m_log.clear(); }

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
    // The log holds every primitive a picture issues, visible or not.
    bool KeepsHiddenDrawing() const override { return true; }

    static QString ColorText(COLORREF color);

protected:
    void DrawLine(CPoint from, CPoint to) override;
    void OnWindowOrgChanged() override;
    void OnWindowScaleChanged() override;

private:
    QString PenText() const;
    QString BrushText() const;
    int CharWidth() const;
    int CharHeight() const;

    QStringList m_log;
    int m_width;
    int m_height;
};
