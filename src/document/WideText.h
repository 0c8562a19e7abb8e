#pragma once

#include <QString>

class CByteText;

// A growable zero-terminated UTF-16 string: the text is everything before the
// first zero unit. The program side of a mockup file passes through it.
class CWideText {
public:
    CWideText() = default;
    // Copies the units up to the first zero; a null pointer gives an empty text.
    explicit CWideText(const char16_t* text);
    explicit CWideText(QStringView text);

    qsizetype GetLength() const { return m_text.size(); }
    const char16_t* GetData() const { return reinterpret_cast<const char16_t*>(m_text.utf16()); }
    QString ToString() const { return m_text; }

    // Discards the contents and holds length spaces.
    void Resize(qsizetype length);
    CWideText& operator=(const char16_t* text);
    CWideText& operator=(QStringView text);

    // Space, tab, line feed and carriage return count as white space.
    void TrimRight();
    void TrimLeft();

    // The UTF-16 of the bytes up to the first zero byte, without trailing
    // white space. Malformed UTF-8 becomes U+FFFD; a leading byte-order mark
    // is kept as U+FEFF.
    void FromUtf8(const char* bytes);
    void FromUtf8(const CByteText& bytes);

private:
    void FromUtf8(const char* bytes, qsizetype length);

    // Never holds a zero unit; QString keeps the terminator behind the data.
    QString m_text;
};
