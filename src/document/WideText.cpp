/*
 * Keeps the text in a QString that never holds a zero unit: every constructor and assignment
 * copies only the units before the first zero. FromUtf8 decodes with each bad sequence as U+FFFD
 * and a leading byte-order mark kept, then trims trailing white space.
 */
#include "document/WideText.h"

#include "document/ByteText.h"
#include "document/TextWhiteSpace.h"

#include <QStringDecoder>

namespace {

// With no zero the whole view is kept; "ab\0c" gives "ab".
QString UpToFirstZero(QStringView text) {
    const qsizetype terminator = text.indexOf(QChar(u'\0'));
    return (terminator >= 0 ? text.first(terminator) : text).toString();
}

} // namespace

CWideText::CWideText(const char16_t* text) {
    *this = text;
}

CWideText::CWideText(QStringView text) : m_text(UpToFirstZero(text)) {}

void CWideText::Resize(qsizetype length) {
    // A negative length gives an empty text, not an error.
    m_text = QString(qMax<qsizetype>(length, 0), u' ');
}

CWideText& CWideText::operator=(const char16_t* text) {
    m_text = text != nullptr ? QString::fromUtf16(text) : QString();
    return *this;
}

CWideText& CWideText::operator=(QStringView text) {
    m_text = UpToFirstZero(text);
    return *this;
}

void CWideText::TrimRight() {
    m_text.chop(CountTrailingWhiteSpace(m_text.constData(), m_text.size()));
}

void CWideText::TrimLeft() {
    m_text.remove(0, CountLeadingWhiteSpace(m_text.constData(), m_text.size()));
}

void CWideText::FromUtf8(const char* bytes) {
    FromUtf8(bytes, bytes != nullptr ? static_cast<qsizetype>(qstrlen(bytes)) : 0);
}

void CWideText::FromUtf8(const CByteText& bytes) {
    FromUtf8(bytes.GetData(), bytes.GetLength());
}

void CWideText::FromUtf8(const char* bytes, qsizetype length) {
    // A byte-order mark is a character like any other here; whoever reads the
    // text decides what to do with it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                     QStringConverter::Flag::ConvertInitialBom);
    m_text = decoder.decode(QByteArrayView(bytes, length));
    // Decoding "ab \r\n" leaves "ab".
    TrimRight();
}
