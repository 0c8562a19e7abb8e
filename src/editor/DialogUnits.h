#pragma once

#include "platform/Geometry.h"

#include <QRect>

class QFont;

// Converts the dialog units of a dialog template into pixels for the
// template's font. A horizontal unit is a quarter of the font's average
// character width, a vertical unit an eighth of its height; conversions
// round to the nearest pixel.
class CDialogUnits {
public:
    explicit CDialogUnits(const QFont& font);
    CDialogUnits(int baseWidth, int baseHeight) : m_base(baseWidth, baseHeight) {}

    // The font that dialogs drawn in "MS Shell Dlg" 8 point use here.
    static QFont DialogFont();

    CSize GetBaseUnits() const { return m_base; }
    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(int x, int y, int width, int height) const;

private:
    CSize m_base;
};
