#include "document/XmlParser.h"

#include <charconv>
#include <cstring>

namespace {

// White-space-only text between elements is dropped, but a text that is all
// spaces and the only content of its element survives a round trip.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi |
                                   pugi::parse_declaration | pugi::parse_ws_pcdata_single;

// No declaration, no indentation, no line breaks: the text is exactly the tree.
constexpr unsigned kFormatOptions = pugi::format_raw | pugi::format_no_declaration;

class StringWriter final : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : m_out(out) {}
    void write(const void* data, size_t size) override {
        m_out.append(static_cast<const char*>(data), size);
    }

private:
    std::string& m_out;
};

// Enough of the XML name rules to keep the serialiser from writing markup
// that cannot be read back (an empty name, a name with a space or a quote).
bool IsValidName(const char* name) {
    if (*name == '\0' || std::strchr("-.0123456789", *name) != nullptr) {
        return false;
    }
    for (const char* c = name; *c != '\0'; ++c) {
        if (std::strchr(" \t\r\n<>&\"'/=!?;,()[]{}", *c) != nullptr) {
            return false;
        }
    }
    return true;
}

const QString kSuccess = QStringLiteral("Success");
const QString kInvalidName = QStringLiteral("XML_PARSER : Not a valid XML name");
const QString kNoElement = QStringLiteral("XML_PARSER : No element to change");

} // namespace

XML_PARSER::XML_PARSER()
    : m_lastError(kSuccess),
      m_encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless) {}

XML_PARSER::~XML_PARSER() = default;

XML_PARSER::NodeKind XML_PARSER::KindOf(pugi::xml_node node) {
    switch (node.type()) {
    case pugi::node_null:
        return NodeKind::None;
    case pugi::node_pcdata:
        return NodeKind::Text;
    case pugi::node_cdata:
        return NodeKind::Cdata;
    case pugi::node_pi:
    case pugi::node_declaration:
        return NodeKind::ProcessingInstruction;
    default:
        return NodeKind::Element;
    }
}

const char* XML_PARSER::NameOf(pugi::xml_node node) {
    switch (node.type()) {
    case pugi::node_pcdata:
        return "#TEXT#";
    case pugi::node_cdata:
        return "#CDATA#";
    case pugi::node_document:
        return "#document";
    case pugi::node_comment:
        return "#comment";
    case pugi::node_doctype:
        return "#doctype";
    default:
        return node.name();
    }
}

// ---------------------------------------------------------------------------
// Building and serialising

bool XML_PARSER::Create_DOM() {
    m_lastError = kSuccess;
    m_document.reset();
    m_source.clear();
    return true;
}

bool XML_PARSER::Reset_Document() {
    const bool created = Create_DOM();
    m_documentElement = pugi::xml_node();
    m_currentNode = pugi::xml_node();
    m_infoNode = pugi::xml_node();
    m_attributeIndex = -1;
    return created;
}

bool XML_PARSER::Add_Last_Child(const QString& name) {
    return AddChild(name, false);
}

bool XML_PARSER::Add_First_Child(const QString& name) {
    return AddChild(name, true);
}

bool XML_PARSER::AddChild(const QString& name, bool first) {
    const char* utf8Name = ToUtf8(name, m_nameBuffer);
    if (!IsValidName(utf8Name)) {
        m_lastError = kInvalidName;
        return false;
    }
    pugi::xml_node created;
    if (m_currentNode.empty() && m_documentElement.empty()) {
        created = m_document.append_child(utf8Name);
        m_documentElement = created;
    } else {
        pugi::xml_node parent = m_currentNode.empty() ? m_documentElement : m_currentNode;
        if (KindOf(parent) != NodeKind::Element) {
            return false;
        }
        // Only an existing current node with children gets the new element
        // in front; without a current node it goes to the end, as Add_Last_Child.
        const pugi::xml_node firstChild = m_currentNode.first_child();
        if (first && !firstChild.empty()) {
            created = m_currentNode.insert_child_before(utf8Name, firstChild);
        } else {
            created = parent.append_child(utf8Name);
        }
    }
    if (created.empty()) {
        m_lastError = kNoElement;
        return false;
    }
    MoveTo(created);
    return true;
}

bool XML_PARSER::Set_Attribute_Value(const QString& name, const QString& value) {
    return SetAttribute(name, ToUtf8(value, m_valueBuffer));
}

bool XML_PARSER::Set_Attribute_Int(const QString& name, int value) {
    char digits[16];
    *std::to_chars(digits, digits + sizeof digits - 1, value).ptr = '\0';
    return SetAttribute(name, digits);
}

bool XML_PARSER::SetAttribute(const QString& name, const char* utf8Value) {
    pugi::xml_node node = m_currentNode.empty() ? m_documentElement : m_currentNode;
    const char* utf8Name = ToUtf8(name, m_nameBuffer);
    if (node.type() != pugi::node_element) {
        m_lastError = kNoElement;
        return false;
    }
    if (!IsValidName(utf8Name)) {
        m_lastError = kInvalidName;
        return false;
    }
    pugi::xml_attribute attribute = node.attribute(utf8Name);
    if (attribute.empty()) {
        attribute = node.append_attribute(utf8Name);
    }
    attribute.set_value(utf8Value);
    Load_Node_Info(node);
    return true;
}

bool XML_PARSER::Set_TextValue(const QString& text) {
    if (m_currentNode.empty()) {
        if (m_documentElement.empty()) {
            m_lastError = QStringLiteral(
                "XML_PARSER::Set_TextValue(LPCTSTR)   : Can't set a Text on a NULL Node");
            return false;
        }
        m_currentNode = m_documentElement;
    }
    const char* value = ToUtf8(text, m_valueBuffer);
    const NodeKind kind = KindOf(m_currentNode);
    // A text node sets its own value just as a CDATA section does.
    if (kind == NodeKind::Cdata || kind == NodeKind::Text) {
        m_currentNode.set_value(value);
        return true;
    }
    for (pugi::xml_node child : m_currentNode.children()) {
        if (child.type() == pugi::node_pcdata) {
            child.set_value(value);
            return true;
        }
    }
    if (kind == NodeKind::Element) {
        m_currentNode.append_child(pugi::node_pcdata).set_value(value);
    }
    return true;
}

QString XML_PARSER::Get_XML_Text() const {
    std::string text;
    StringWriter writer(text);
    m_document.save(writer, "", kFormatOptions, pugi::encoding_utf8);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// ---------------------------------------------------------------------------
// Reading

bool XML_PARSER::Load_Text(const QString& text) {
    Reset_Document();
    m_source.resize(m_encoder.requiredSpace(text.size()));
    char* end = m_encoder.appendToBuffer(m_source.data(), text);
    m_source.truncate(end - m_source.data());

    const pugi::xml_parse_result result = m_document.load_buffer_inplace(
        m_source.data(), static_cast<size_t>(m_source.size()), kParseOptions, pugi::encoding_utf8);
    if (!IsWellFormed(result)) {
        // A text that does not parse leaves an empty document, not the part
        // that was read before the error.
        m_document.reset();
        m_source.clear();
    }
    m_documentElement = m_document.document_element();
    WalkLoadedDocument();
    m_attributeIndex = -1;
    m_currentNode = m_documentElement;
    Load_Node_Info(m_documentElement);
    return HasDocumentElement();
}

bool XML_PARSER::IsWellFormed(const pugi::xml_parse_result& result) const {
    if (result.status != pugi::status_ok) {
        return false;
    }
    int elements = 0;
    for (pugi::xml_node node : m_document.children()) {
        elements += node.type() == pugi::node_element ? 1 : 0;
    }
    return elements == 1;
}

// Visits every node in document order, starting at the document node. The
// walk keeps its own position, so a hook that moves the cursor cannot derail
// it, and it uses no recursion, so any depth of nesting is safe.
void XML_PARSER::WalkLoadedDocument() {
    const pugi::xml_node root = m_document;
    pugi::xml_node node = root;
    while (!node.empty()) {
        m_currentNode = node;
        Load_Node_Info(node);
        On_Node_Loaded();
        if (KindOf(node) == NodeKind::Element && !node.first_child().empty()) {
            node = node.first_child();
            continue;
        }
        while (node != root && node.next_sibling().empty()) {
            node = node.parent();
        }
        node = node == root ? pugi::xml_node() : node.next_sibling();
    }
}

QString XML_PARSER::Get_Node_Name() const {
    return QString::fromUtf8(NameOf(m_infoNode));
}

QString XML_PARSER::Get_TextValue() {
    const NodeKind kind = KindOf(m_currentNode);
    if (kind == NodeKind::Text || kind == NodeKind::Cdata) {
        return QString::fromUtf8(m_currentNode.value());
    }
    if (m_currentNode.empty()) {
        if (m_documentElement.empty()) {
            m_lastError = QStringLiteral("XML_PARSER::Get_TextValue() Can't set text on NULL node");
            return QString();
        }
        m_currentNode = m_documentElement;
    }
    // Only a text child counts; a CDATA child does not.
    for (pugi::xml_node child : m_currentNode.children()) {
        if (child.type() == pugi::node_pcdata) {
            return QString::fromUtf8(child.value());
        }
    }
    return QString();
}

bool XML_PARSER::Has_Attribute(const QString& name) {
    const char* utf8Name = ToUtf8(name, m_nameBuffer);
    int index = 0;
    for (pugi::xml_attribute attribute : m_infoNode.attributes()) {
        if (std::strcmp(attribute.name(), utf8Name) == 0) {
            m_attributeIndex = index;
            return true;
        }
        ++index;
    }
    m_attributeIndex = -1;
    return false;
}

QString XML_PARSER::Get_Attribute_Value() {
    m_lastError = kSuccess;
    if (m_attributeIndex >= 0) {
        int index = 0;
        for (pugi::xml_attribute attribute : m_infoNode.attributes()) {
            if (index++ == m_attributeIndex) {
                return QString::fromUtf8(attribute.value());
            }
        }
    }
    m_lastError = QStringLiteral("XML_PARSER::Get_Attribute_Value()  : Can't Retrieve an Attribute");
    return m_lastError;
}

// ---------------------------------------------------------------------------
// Moving

void XML_PARSER::Load_Node_Info(pugi::xml_node node) {
    if (!node.empty()) {
        m_infoNode = node;
    }
}

void XML_PARSER::MoveTo(pugi::xml_node node) {
    m_currentNode = node;
    Load_Node_Info(node);
    m_attributeIndex = -1;
}

bool XML_PARSER::NameEquals(pugi::xml_node node, const char* utf8Name) const {
    return std::strcmp(NameOf(node), utf8Name) == 0;
}

bool XML_PARSER::Go_To_First_Child() {
    if (KindOf(m_currentNode) != NodeKind::Element || m_currentNode.first_child().empty()) {
        return false;
    }
    MoveTo(m_currentNode.first_child());
    return true;
}

bool XML_PARSER::Go_To_Next_Sibling() {
    const NodeKind kind = KindOf(m_currentNode);
    if (kind != NodeKind::Element && kind != NodeKind::Cdata) {
        return false;
    }
    const pugi::xml_node sibling = m_currentNode.next_sibling();
    if (sibling.empty()) {
        return false;
    }
    MoveTo(sibling);
    return true;
}

bool XML_PARSER::Go_To_Parent() {
    if (m_currentNode.empty() || m_currentNode == m_documentElement ||
        m_currentNode.parent().empty()) {
        return false;
    }
    MoveTo(m_currentNode.parent());
    return true;
}

bool XML_PARSER::Go_To_Child(const QString& name) {
    if (KindOf(m_currentNode) != NodeKind::Element) {
        return false;
    }
    const char* utf8Name = ToUtf8(name, m_nameBuffer);
    for (pugi::xml_node child : m_currentNode.children()) {
        if (NameEquals(child, utf8Name)) {
            MoveTo(child);
            return true;
        }
    }
    Load_Node_Info(m_currentNode);
    return false;
}

// A pre-order search over all descendants in document order; the starting
// node itself is never a match. Iterative, so deep nesting cannot overflow
// the stack.
bool XML_PARSER::Find_Descendant(const QString& name) {
    const pugi::xml_node start = m_currentNode;
    if (KindOf(start) != NodeKind::Element) {
        return false;
    }
    const char* utf8Name = ToUtf8(name, m_nameBuffer);
    pugi::xml_node node = start.first_child();
    while (!node.empty()) {
        if (NameEquals(node, utf8Name)) {
            MoveTo(node);
            return true;
        }
        if (KindOf(node) == NodeKind::Element && !node.first_child().empty()) {
            node = node.first_child();
            continue;
        }
        while (node != start && node.next_sibling().empty()) {
            node = node.parent();
        }
        node = node == start ? pugi::xml_node() : node.next_sibling();
    }
    Load_Node_Info(start);
    return false;
}

bool XML_PARSER::Go_To_Ancestor(const QString& name) {
    const pugi::xml_node start = m_currentNode;
    if (start.empty() || start == m_documentElement) {
        return false;
    }
    const char* utf8Name = ToUtf8(name, m_nameBuffer);
    for (pugi::xml_node node = start.parent(); !node.empty(); node = node.parent()) {
        if (NameEquals(node, utf8Name)) {
            MoveTo(node);
            return true;
        }
        if (node == m_documentElement) {
            break;
        }
    }
    Load_Node_Info(start);
    return false;
}

const char* XML_PARSER::ToUtf8(const QString& text, std::string& buffer) const {
    buffer.resize(static_cast<size_t>(m_encoder.requiredSpace(text.size())));
    char* end = m_encoder.appendToBuffer(buffer.data(), text);
    buffer.resize(static_cast<size_t>(end - buffer.data()));
    return buffer.c_str();
}
