#pragma once

#include "platform/GdiObject.h"

#include <QFont>
#include <QString>

enum FontWeight { FW_NORMAL = 400, FW_BOLD = 700 };

// The fields of a font description that the program reads or changes. A
// positive height is the cell (line) height, a negative one the character
// height; a width of 0 means the font's natural average width.
struct LOGFONT {
    int lfHeight = 0;
    int lfWidth = 0;
    int lfWeight = FW_NORMAL;
    bool lfItalic = false;
    bool lfUnderline = false;
    QString lfFaceName;
    friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

class CFont : public CGdiObject {
public:
    CFont() : CGdiObject(Kind::Font) {}
    explicit CFont(const LOGFONT& desc) : CGdiObject(Kind::Font) { CreateFontIndirect(desc); }

    bool CreateFontIndirect(const LOGFONT& desc) {
        m_logFont = desc;
        return true;
    }
    // The font's description (the platform's GetObject on a font).
    const LOGFONT& GetLogFont() const { return m_logFont; }
    void GetLogFont(LOGFONT* out) const { *out = m_logFont; }

    // The real font that draws this description on screen: "System" is
    // Liberation Sans Narrow (bold by weight), the dialog font DejaVu Sans,
    // "Arial" Liberation Sans, and a positive height is a line height.
    static QFont ToQFont(const LOGFONT& desc);

private:
    LOGFONT m_logFont;
};
