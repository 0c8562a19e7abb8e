#pragma once

#include <QString>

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
    void WriteIntAttribute(std::u16string_view nameAndQuote, int value);
    void WriteEscaped(QStringView text, Escaping escaping);
    void Append(std::u16string_view text);
    void Reserve(qsizetype count);

    QString m_text;
    char16_t* m_cursor = nullptr;
    char16_t* m_end = nullptr;
};
