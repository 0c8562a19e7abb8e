/*
 * Keeps the text in a QByteArray: assignment and appends copy C strings up to their zero, trimming
 * chops the white space the shared helpers count, and FromUtf16 encodes into a worst-case buffer,
 * then cuts it to what was written.
 */
#include "document/ByteText.h"

#include "document/TextWhiteSpace.h"

#include <QStringEncoder>

CByteText::CByteText(const char* text) : m_bytes(text) {}

void CByteText::Resize(qsizetype length) {
    // A negative length gives an empty text rather than failing.
    m_bytes = QByteArray(qMax<qsizetype>(length, 0), ' ');
}

CByteText& CByteText::operator=(const char* text) {
    m_bytes = QByteArray(text);
    return *this;
}

CByteText CByteText::operator+(const char* other) const {
    CByteText sum(*this);
    sum += other;
    return sum;
}

CByteText& CByteText::operator+=(const char* other) {
    // A null pointer leaves the text unchanged.
    if (other != nullptr) {
        m_bytes.append(other, static_cast<qsizetype>(qstrlen(other)));
    }
    return *this;
}

void CByteText::TrimRight() {
    m_bytes.chop(CountTrailingWhiteSpace(m_bytes.constData(), m_bytes.size()));
}

void CByteText::TrimLeft() {
    m_bytes.remove(0, CountLeadingWhiteSpace(m_bytes.constData(), m_bytes.size()));
}

void CByteText::FromUtf16(QStringView text) {
    const qsizetype terminator = text.indexOf(QChar(u'\0'));
    if (terminator >= 0) {
        text.truncate(terminator);
    }
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    // Sized for the longest output the encoder could write; the truncate below drops the unused
    // tail.
    m_bytes.resize(encoder.requiredSpace(text.size()));
    char* end = encoder.appendToBuffer(m_bytes.data(), text);
    m_bytes.truncate(end - m_bytes.constData());
    TrimRight();
}
