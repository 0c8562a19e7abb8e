#pragma once

#include <QString>

#include <cstring>
#include <string_view>

class CDiagramEntity;
class CDiagramEntityList;

// Writes the mockup XML of a container straight into UTF-16 text. The text
// is the same, character for character, as building the tree of elements
// with XML_PARSER and serialising it: the same element and attribute order,
// the same empty-element form and the same character escaping. Streaming it
// avoids building a node and converting a string for every attribute.
class CMockupXmlWriter {
public:
    QString Write(const CDiagramEntityList& container);

private:
    enum class Escaping { AttributeValue, MockupText };

    void WriteControl(const CDiagramEntity& entity);
    template <size_t N>
    void WriteIntAttribute(const char16_t (&nameAndQuote)[N], int value) {
        Append(nameAndQuote);
        WriteInt(value);
    }
    void WriteInt(int value);
    void WriteEscaped(QStringView text, Escaping escaping);
    void Append(std::u16string_view text);
    // A literal: its length is known when compiling, so copying it takes a
    // few moves instead of a call.
    template <size_t N>
    void Append(const char16_t (&literal)[N]) {
        Reserve(N - 1);
        std::memcpy(m_cursor, literal, (N - 1) * sizeof(char16_t));
        m_cursor += N - 1;
    }
    void Reserve(qsizetype count);

    QString m_text;
    char16_t* m_cursor = nullptr;
    char16_t* m_end = nullptr;
};
