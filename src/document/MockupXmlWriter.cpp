#include "document/MockupXmlWriter.h"

#include "document/MockupFormat.h"

#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// The length of a control without its kind name and text, numbers at their
// longest, plus room for a few escapes; only a first guess for the buffer.
constexpr qsizetype kControlLengthGuess = 240;

constexpr char16_t kReplacementCharacter = 0xFFFD;

// The characters below U+0040 that a value cannot keep as they are: every
// control character and some of the markup characters. Texts are
// percent-escaped first and then escaped as character data, where a quote
// may stay; attribute values may keep ">" but not a quote.
using SpecialCharacters = std::array<bool, 0x40>;

constexpr SpecialCharacters SpecialCharactersOf(std::string_view markup) {
    SpecialCharacters table{};
    for (size_t c = 0; c < 0x20; ++c) {
        table[c] = true;
    }
    for (char c : markup) {
        table[static_cast<size_t>(c)] = true;
    }
    return table;
}

constexpr SpecialCharacters kSpecialInText = SpecialCharactersOf("%&<>");
constexpr SpecialCharacters kSpecialInAttribute = SpecialCharactersOf("&<\"");

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool IsSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// What a special character is written as. In a text, carriage return, line
// feed and tab have their percent escapes. XML holds no other control
// character, not even as a reference, so they are left out, as the XML
// layer leaves them out of the values it stores.
std::u16string_view ReplacementOf(char16_t c, bool mockupText) {
    if (mockupText) {
        const std::u16string_view escape = MockupEscapeOf(c);
        if (!escape.empty()) {
            return escape;
        }
    }
    switch (c) {
    case u'&':
        return u"&amp;";
    case u'<':
        return u"&lt;";
    case u'>':
        return u"&gt;";
    case u'"':
        return u"&quot;";
    case u'\r':
        return u"&#13;";
    case u'\n':
        return u"&#10;";
    case u'\t':
        return u"&#09;";
    default:
        return {};
    }
}

} // namespace

QString CMockupXmlWriter::Write(const CDiagramEntityList& container) {
    qsizetype guess = 64;
    for (int i = 0; i < container.GetCount(); ++i) {
        const CDiagramEntity& entity = *container.GetAt(i);
        guess += kControlLengthGuess + entity.GetKindName().size() + entity.GetText().size() * 9 / 8;
    }
    m_text = QString(guess, Qt::Uninitialized);
    m_cursor = reinterpret_cast<char16_t*>(m_text.data());
    m_end = m_cursor + m_text.size();

    Append(u"<skelvar version=\"1.0\" encoding=\"UTF-8\"><controls");
    if (container.GetCount() == 0) {
        Append(u"/></skelvar>");
    } else {
        Append(u">");
        for (int i = 0; i < container.GetCount(); ++i) {
            WriteControl(*container.GetAt(i));
        }
        Append(u"</controls></skelvar>");
    }

    m_text.truncate(m_cursor - reinterpret_cast<const char16_t*>(m_text.constData()));
    m_cursor = m_end = nullptr;
    return std::exchange(m_text, QString());
}

void CMockupXmlWriter::WriteControl(const CDiagramEntity& entity) {
    const EntityRecord& record = entity.m_record;
    Append(u"<control type=\"");
    WriteEscaped(entity.GetKindName(), Escaping::AttributeValue);
    WriteIntAttribute(u"\" left=\"", TruncToInt(record.left));
    WriteIntAttribute(u"\" top=\"", TruncToInt(record.top));
    WriteIntAttribute(u"\" width=\"", TruncToInt(record.right - record.left));
    WriteIntAttribute(u"\" height=\"", TruncToInt(record.bottom - record.top));
    WriteIntAttribute(u"\" group=\"", record.group);
    // Kinds without properties never store their text or scroll bars.
    if (record.hasProperties == 0) {
        Append(u"\"/>");
        return;
    }
    const QString text = entity.GetText();
    if (text.isEmpty() && record.horizontalScrollBar == 0 && record.verticalScrollBar == 0) {
        Append(u"\"><properties/></control>");
        return;
    }
    Append(u"\"><properties>");
    if (!text.isEmpty()) {
        Append(u"<text>");
        WriteEscaped(text, Escaping::MockupText);
        Append(u"</text>");
    }
    if (record.horizontalScrollBar != 0) {
        Append(u"<hscrollbar>true</hscrollbar>");
    }
    if (record.verticalScrollBar != 0) {
        Append(u"<vscrollbar>true</vscrollbar>");
    }
    Append(u"</properties></control>");
}

void CMockupXmlWriter::WriteInt(int value) {
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    Reserve(end - digits);
    for (const char* digit = digits; digit != end; ++digit) {
        *m_cursor++ = static_cast<char16_t>(*digit);
    }
}

// Escapes as the XML layer stores and serialises a value: it keeps values as
// zero-terminated UTF-8, so a value ends at its first U+0000 and a surrogate
// without its partner comes back as U+FFFD.
void CMockupXmlWriter::WriteEscaped(QStringView text, Escaping escaping) {
    const bool mockupText = escaping == Escaping::MockupText;
    const SpecialCharacters& special = mockupText ? kSpecialInText : kSpecialInAttribute;
    const char16_t* const end = text.utf16() + text.size();
    const char16_t* run = text.utf16();
    const char16_t* c = run;
    while (c != end) {
        if (*c >= 0x40 ? !IsSurrogate(*c) : !special[*c]) {
            ++c;
            continue;
        }
        if (IsHighSurrogate(*c) && end - c > 1 && IsLowSurrogate(c[1])) {
            c += 2;
            continue;
        }
        Append({run, static_cast<size_t>(c - run)});
        if (*c == 0) {
            return;
        }
        Append(IsSurrogate(*c) ? std::u16string_view(&kReplacementCharacter, 1)
                               : ReplacementOf(*c, mockupText));
        run = ++c;
    }
    Append({run, static_cast<size_t>(c - run)});
}

void CMockupXmlWriter::Append(std::u16string_view text) {
    if (text.empty()) {
        return; // the view of a null string has no data at all
    }
    Reserve(static_cast<qsizetype>(text.size()));
    std::memcpy(m_cursor, text.data(), text.size() * sizeof(char16_t));
    m_cursor += text.size();
}

void CMockupXmlWriter::Reserve(qsizetype count) {
    if (m_end - m_cursor >= count) {
        return;
    }
    char16_t* const begin = reinterpret_cast<char16_t*>(m_text.data());
    const qsizetype length = m_cursor - begin;
    m_text.resize(std::max(length + count, m_text.size() + m_text.size() / 2));
    m_cursor = reinterpret_cast<char16_t*>(m_text.data()) + length;
    m_end = reinterpret_cast<char16_t*>(m_text.data()) + m_text.size();
}
