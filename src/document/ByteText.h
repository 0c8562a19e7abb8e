#pragma once

#include <QByteArray>
#include <QStringView>

// A growable zero-terminated byte string: the text is everything before the
// first zero byte. The UTF-8 side of a mockup file passes through it.
class CByteText {
public:
    CByteText() = default;
    // Copies the bytes up to the first zero; a null pointer gives an empty text.
    explicit CByteText(const char* text);

    qsizetype GetLength() const { return m_bytes.size(); }
    const char* GetData() const { return m_bytes.constData(); }
    QByteArray ToByteArray() const { return m_bytes; }

    // Discards the contents and holds length spaces.
    void Resize(qsizetype length);
    CByteText& operator=(const char* text);
    // Concatenation of zero-terminated strings: only the bytes of other
    // before its first zero are appended.
    CByteText operator+(const char* other) const;
    CByteText& operator+=(const char* other);

    // Space, tab, line feed and carriage return count as white space.
    void TrimRight();
    void TrimLeft();

    // UTF-8 of the text up to its first U+0000, without a byte-order mark and
    // without trailing white space. An unpaired surrogate becomes U+FFFD.
    void FromUtf16(QStringView text);

private:
    // Never holds a zero byte; QByteArray keeps the terminator behind the data.
    QByteArray m_bytes;
};
