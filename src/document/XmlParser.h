#pragma once

#include <QAnyStringView>
#include <QString>
#include <QStringEncoder>
#include <pugixml.hpp>

#include <functional>
#include <string>
#include <string_view>

class CWellFormednessCheck;

// A cursor over one XML document: it holds the document and a current node,
// keeps that node's name, text and attributes at hand, builds a document
// element by element, parses a text and moves through it, and writes the
// document back as text.
//
// Node kinds: a text node is named "#TEXT#", a CDATA section "#CDATA#";
// everything that is neither those nor a processing instruction (elements,
// but also comments and the document node itself) is of element kind.
//
// Failures are reported by return values and by Get_Last_Error, which reads
// "Success" when there was none. Names may be given as QString or as plain
// UTF-8 literals ("control"), which cost no conversion.
class XML_PARSER {
public:
    XML_PARSER();
    virtual ~XML_PARSER();
    XML_PARSER(const XML_PARSER&) = delete;
    XML_PARSER& operator=(const XML_PARSER&) = delete;

    // Building and serialising
    bool Reset_Document();
    bool Add_Last_Child(QAnyStringView name);
    bool Add_First_Child(QAnyStringView name);
    bool Set_Attribute_Value(QAnyStringView name, const QString& value);
    bool Set_Attribute_Int(QAnyStringView name, int value);
    bool Set_TextValue(const QString& text);
    QString Get_XML_Text() const;

    // Reading and moving. Load_Text returns false when the text is not a
    // well-formed document; the document is then empty, never half-built.
    // Load_Utf8 reads the same document from its UTF-8 bytes, which it keeps
    // and parses in place. Running out of memory throws std::bad_alloc, as
    // any allocation does; it is not taken for malformed text.
    bool Load_Text(const QString& text);
    bool Load_Utf8(QByteArray utf8);
    // The same loads for a reader that takes the parsed document whole:
    // read is called once, without On_Node_Loaded for each node, on a
    // document whose checks of well-formedness are not all done, so the
    // reader must not change the document and must drop what it read when
    // the load returns false. The references in the document's values stay
    // as written: the reader resolves each value it takes with
    // Resolved_Utf8.
    //
    // The reader checks the part of the document it reads itself, while
    // the nodes are at hand, instead of a second walk over the whole
    // document; the rest is checked before read is called.
    // claim(documentElement) names the first node of that part (null for
    // none), which is that node, the siblings after it and everything below
    // them; none of them may be the document element or beside it. read
    // hands each of their nodes to check (Accept, or its parts for a
    // reader that walks an element's attributes itself) and returns false
    // at the first one refused.
    struct DocumentReader {
        std::function<pugi::xml_node(pugi::xml_node documentElement)> claim;
        std::function<bool(pugi::xml_node documentElement, CWellFormednessCheck& check)> read;
    };
    bool Load_Text(const QString& text, const DocumentReader& read);
    bool Load_Utf8(QByteArray utf8, const DocumentReader& read);
    QString Get_Node_Name() const;
    QString Get_TextValue();
    bool Has_Attribute(QAnyStringView name);
    QString Get_Attribute_Value();
    bool Go_To_First_Child();
    bool Go_To_Next_Sibling();
    bool Go_To_Parent();
    bool Go_To_Child(QAnyStringView name);
    bool Find_Descendant(QAnyStringView name);
    bool Go_To_Ancestor(QAnyStringView name);
    QString Get_Last_Error() const { return m_lastError; }

    bool HasDocumentElement() const { return !m_documentElement.empty(); }
    // Whether the last text loaded held a zero byte, which no XML text
    // holds: such a text is refused without being parsed.
    bool SourceHeldZero() const { return m_sourceHeldZero; }
    // For readers that walk a loaded document themselves: its element (null
    // without one), and the string that Get_TextValue and Get_Attribute_Value
    // make of a value in the document's own UTF-8.
    pugi::xml_node Get_Document_Element() const { return m_documentElement; }
    static QString String_From_Utf8(const char* utf8) { return FromUtf8(utf8); }
    // Get_Node_Name() == name, and Get_Attribute_Value() as the document's own
    // UTF-8 (null without an attribute found), for readers that run over
    // many nodes and need no string of their own.
    bool Is_Node_Name(QAnyStringView name) const;
    const char* Get_Attribute_Utf8() const;
    // A value of a document loaded for a reader, with its references
    // resolved: value itself when it has none, otherwise a copy in buffer.
    static const char* Resolved_Utf8(const char* value, std::string& buffer) {
        // Readers resolve every value they take, nearly always short and
        // without references: a plain scan costs less than a call.
        for (const char* at = value; *at != '\0'; ++at) {
            if (*at == '&') {
                return ResolvedFrom(value, at, buffer);
            }
        }
        return value;
    }

protected:
    // Called with the cursor on each node while Load_Text walks a new
    // document, in document order, once the node has passed the checks of
    // well-formedness. A node that fails them ends the walk, and the
    // document is then emptied.
    virtual void On_Node_Loaded() {}

private:
    enum class NodeKind { None, Text, Cdata, ProcessingInstruction, Element };

    static NodeKind KindOf(pugi::xml_node node);
    static const char* ResolvedFrom(const char* value, const char* firstReference, std::string& buffer);
    static const char* NameOf(pugi::xml_node node);

    bool Create_DOM();
    void Load_Node_Info(pugi::xml_node node);
    void SetInfoNode(pugi::xml_node node);
    void MoveTo(pugi::xml_node node);
    void ClearAttributeIndex();
    bool AddChild(QAnyStringView name, bool first);
    bool SetAttribute(QAnyStringView name, const char* utf8Value);
    bool NameEquals(pugi::xml_node node, QByteArrayView utf8Name) const;
    const char* ToUtf8(QStringView text, std::string& buffer) const;
    const char* ValueToUtf8(QStringView text);
    const char* NameToUtf8(QAnyStringView name) const;
    QByteArrayView NameToUtf8View(QAnyStringView name) const;
    static QString FromUtf8(const char* utf8);
    void TakeText(const QString& text);
    void TakeUtf8(QByteArray utf8);
    bool LoadSource(const DocumentReader* read);
    bool ParseSource();
    bool CheckWhileReading(const DocumentReader& reader);
    // The checks of every node but the claimed part (see DocumentReader).
    bool CheckUnclaimed(pugi::xml_node claimed) const;
    std::string_view SourceView() const;
    void ForgetDocument();
    bool WalkLoadedDocument();
    void VisitLoadedNode(pugi::xml_node node);

    // The node info (current name, text and attribute arrays) is read from
    // m_infoNode when asked for instead of being copied into strings on every
    // move: the walk of a large document and the reader's many moves then
    // cost no string conversions. Nothing changes a node's name or
    // attributes without refreshing the info, so the two are equivalent.
    pugi::xml_document m_document;
    pugi::xml_node m_documentElement;
    pugi::xml_node m_currentNode;
    pugi::xml_node m_infoNode;
    QString m_lastError;
    // Index into the attributes of m_infoNode, in document order.
    int m_attributeIndex = -1;

    // The UTF-8 text the document was parsed from, in place: it must live as
    // long as the document.
    QByteArray m_source;
    // Whether m_source holds only ASCII, as the last parse found.
    bool m_sourceIsAscii = false;
    bool m_sourceHeldZero = false;
    // Reused converter and buffers for names and values handed to the DOM.
    mutable QStringEncoder m_encoder;
    mutable std::string m_nameBuffer;
    mutable std::string m_valueBuffer;
};
