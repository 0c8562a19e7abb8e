#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

class CDiagramEntityList;

// The mockup XML: the one persistent form of a mockup, kept in files (as
// UTF-8) and exchanged through the clipboard (as text).
//
//   <skelvar version="1.0" encoding="UTF-8"><controls>
//     <control type="ListBox" left="40" top="70" width="120" height="80" group="2">
//       <properties><text>Item 1%0D%0AItem 2</text><vscrollbar>true</vscrollbar></properties>
//     </control>
//   </controls></skelvar>
//
// written without any line breaks or indentation.

// The text of all entities of the container, back to front. markSaved clears
// the container's modified flag afterwards; the entities are not changed.
QString WriteEntitiesXml(CDiagramEntityList& container, bool markSaved);

// Appends one entity for each readable control in text to the container and
// then sets its modified flag to !isFileLoad. Controls of unknown kinds are
// skipped. Returns false, and adds nothing, when text is neither blank nor a
// well-formed XML document.
bool ReadEntitiesXml(CDiagramEntityList& container, const QString& text, bool isFileLoad);

// What a text read as a mockup turned out to be.
enum class MockupTextKind {
    NotXml,   // neither blank nor well-formed XML: nothing was read
    Blank,    // nothing but white space
    Mockup,   // XML whose document element is "skelvar"
    OtherXml, // well-formed XML of another kind
};

// ReadEntitiesXml for the UTF-8 bytes of a text, as a mockup file holds
// them, read without a detour through UTF-16: the result is the same as
// reading the bytes decoded (invalid UTF-8 reads as U+FFFD).
MockupTextKind ReadEntitiesXmlUtf8(CDiagramEntityList& container, QByteArray utf8, bool isFileLoad);

// Percent escaping of entity texts: "%" -> "%25", CR -> "%0D", LF -> "%0A",
// tab -> "%09". Unescaping takes the upper-case sequences only; every other
// character, other "%" sequences included, is left as it is.
QString EscapeMockupText(const QString& text);
// The escape sequence of one character, or an empty view when it has none.
std::u16string_view MockupEscapeOf(char16_t c);
QString UnescapeMockupText(QString text);
