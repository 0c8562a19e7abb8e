#pragma once

#include <QString>
#include <QStringEncoder>
#include <pugixml.hpp>

#include <string>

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
// "Success" when there was none.
class XML_PARSER {
public:
    XML_PARSER();
    virtual ~XML_PARSER();
    XML_PARSER(const XML_PARSER&) = delete;
    XML_PARSER& operator=(const XML_PARSER&) = delete;

    // Building and serialising
    bool Reset_Document();
    bool Add_Last_Child(const QString& name);
    bool Add_First_Child(const QString& name);
    bool Set_Attribute_Value(const QString& name, const QString& value);
    bool Set_Attribute_Int(const QString& name, int value);
    bool Set_TextValue(const QString& text);
    QString Get_XML_Text() const;

    // Reading and moving. Load_Text returns false when the text is not a
    // well-formed document; the document is then empty, never half-built.
    bool Load_Text(const QString& text);
    QString Get_Node_Name() const;
    QString Get_TextValue();
    bool Has_Attribute(const QString& name);
    QString Get_Attribute_Value();
    bool Go_To_First_Child();
    bool Go_To_Next_Sibling();
    bool Go_To_Parent();
    bool Go_To_Child(const QString& name);
    bool Find_Descendant(const QString& name);
    bool Go_To_Ancestor(const QString& name);
    QString Get_Last_Error() const { return m_lastError; }

    bool HasDocumentElement() const { return !m_documentElement.empty(); }

protected:
    // Called with the cursor on each node while Load_Text walks a new document.
    virtual void On_Node_Loaded() {}

private:
    enum class NodeKind { None, Text, Cdata, ProcessingInstruction, Element };

    static NodeKind KindOf(pugi::xml_node node);
    static const char* NameOf(pugi::xml_node node);

    bool Create_DOM();
    void Load_Node_Info(pugi::xml_node node);
    void MoveTo(pugi::xml_node node);
    bool AddChild(const QString& name, bool first);
    bool SetAttribute(const QString& name, const char* utf8Value);
    bool NameEquals(pugi::xml_node node, const char* utf8Name) const;
    const char* ToUtf8(const QString& text, std::string& buffer) const;
    bool IsWellFormed(const pugi::xml_parse_result& result) const;
    void WalkLoadedDocument();

    // The node info (current name, text and attribute list) is read from
    // m_infoNode when asked for instead of being copied into strings on every
    // move: the walk of a large document and the reader's many moves then
    // cost no string conversions. Nothing changes a node's name or
    // attributes without refreshing the info, so the two are equivalent.
    pugi::xml_document m_document;
    pugi::xml_node m_documentElement;
    pugi::xml_node m_currentNode;
    pugi::xml_node m_infoNode;
    QString m_lastError;
    int m_attributeIndex = -1;

    // The UTF-8 text the document was parsed from, in place: it must live as
    // long as the document.
    QByteArray m_source;
    // Reused buffers for names and values handed to the DOM.
    mutable QStringEncoder m_encoder;
    mutable std::string m_nameBuffer;
    mutable std::string m_valueBuffer;
};
