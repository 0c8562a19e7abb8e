#include "document/XmlParser.h"

#include "document/WellFormednessCheck.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// White-space-only text between elements is dropped, but a text that is all
// spaces and the only content of its element survives a round trip.
// References are left as they stand and text outside the document element
// is kept, so that the well-formedness check can see both; it resolves the
// references itself.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_wconv_attribute | pugi::parse_eol |
                                   pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration |
                                   pugi::parse_doctype | pugi::parse_ws_pcdata_single | pugi::parse_fragment;

// UTF-8 decoded with each bad sequence a U+FFFD and a leading byte-order
// mark kept as a character, as the text layer decodes it.
QString DecodedKeepingByteOrderMark(QByteArrayView utf8) {
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

// What one scan of a source finds: a zero byte, which no XML text holds,
// and bytes beyond ASCII, which only then need checking as UTF-8.
struct SourceBytes {
    bool zero = false;
    bool beyondAscii = false;
};

SourceBytes ScanSource(QByteArrayView source) {
    const char* at = source.data();
    const char* const end = at + source.size();
    SourceBytes found;
#if defined(__SSE2__)
    // Sixty-four bytes a round, without stopping early: a file is nearly
    // always clean, and then every byte must be seen anyway.
    const __m128i zero = _mm_setzero_si128();
    __m128i zeros = zero;
    __m128i signs = zero;
    for (; end - at >= 64; at += 64) {
        const auto* block = reinterpret_cast<const __m128i*>(at);
        const __m128i a = _mm_loadu_si128(block);
        const __m128i b = _mm_loadu_si128(block + 1);
        const __m128i c = _mm_loadu_si128(block + 2);
        const __m128i d = _mm_loadu_si128(block + 3);
        zeros = _mm_or_si128(zeros, _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, zero), _mm_cmpeq_epi8(b, zero)),
                                                 _mm_or_si128(_mm_cmpeq_epi8(c, zero), _mm_cmpeq_epi8(d, zero))));
        signs = _mm_or_si128(signs, _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
    }
    found.zero = _mm_movemask_epi8(zeros) != 0;
    found.beyondAscii = _mm_movemask_epi8(signs) != 0;
#endif
    for (; at != end; ++at) {
        found.zero = found.zero || *at == '\0';
        found.beyondAscii = found.beyondAscii || static_cast<unsigned char>(*at) >= 0x80;
    }
    return found;
}

// No declaration, no indentation, no line breaks: the text is exactly the tree.
constexpr unsigned kFormatOptions = pugi::format_raw | pugi::format_no_declaration;

// Receives the serialised document already converted to UTF-16, in chunks
// of whole code units.
class Utf16Writer final : public pugi::xml_writer {
public:
    explicit Utf16Writer(QString& out) : m_out(out) {}
    void write(const void* data, size_t size) override {
        m_out.append(static_cast<const QChar*>(data), static_cast<qsizetype>(size / sizeof(QChar)));
    }

private:
    QString& m_out;
};

// Characters that may not appear in a name: markup, quotes and white space.
constexpr std::array<bool, 256> kNameBreakers = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c <= ' '; ++c) {
        table[static_cast<size_t>(c)] = true;
    }
    for (unsigned char c : std::string_view("<>&\"'/=!?;,()[]{}")) {
        table[c] = true;
    }
    return table;
}();

// Enough of the XML name rules to keep the serialiser from writing markup
// that cannot be read back (an empty name, a name with a space or a quote).
bool IsValidName(const char* name) {
    const auto first = static_cast<unsigned char>(*name);
    if (first == 0 || first == '-' || first == '.' || (first >= '0' && first <= '9')) {
        return false;
    }
    for (const char* c = name; *c != '\0'; ++c) {
        if (kNameBreakers[static_cast<unsigned char>(*c)]) {
            return false;
        }
    }
    return true;
}

// Whether the zero-terminated name equals the name in the view, which ends
// at its first zero byte if it has one, as a zero-terminated copy would.
inline bool SameName(const char* zeroTerminated, QByteArrayView name) {
    for (char c : name) {
        if (*zeroTerminated != c) {
            return false;
        }
        if (c == '\0') {
            return true;
        }
        ++zeroTerminated;
    }
    return *zeroTerminated == '\0';
}

const QString kSuccess = QStringLiteral("Success");
const QString kInvalidName = QStringLiteral("XML_PARSER : Not a valid XML name");
const QString kNoElement = QStringLiteral("XML_PARSER : No element to change");

} // namespace

XML_PARSER::XML_PARSER()
    : m_lastError(kSuccess), m_encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless) {}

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
    ClearAttributeIndex();
    return created;
}

bool XML_PARSER::Add_Last_Child(QAnyStringView name) {
    return AddChild(name, false);
}

bool XML_PARSER::Add_First_Child(QAnyStringView name) {
    return AddChild(name, true);
}

bool XML_PARSER::AddChild(QAnyStringView name, bool first) {
    const char* utf8Name = NameToUtf8(name);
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

bool XML_PARSER::Set_Attribute_Value(QAnyStringView name, const QString& value) {
    return SetAttribute(name, ValueToUtf8(value));
}

bool XML_PARSER::Set_Attribute_Int(QAnyStringView name, int value) {
    char digits[16];
    *std::to_chars(digits, digits + sizeof digits - 1, value).ptr = '\0';
    return SetAttribute(name, digits);
}

bool XML_PARSER::SetAttribute(QAnyStringView name, const char* utf8Value) {
    pugi::xml_node node = m_currentNode.empty() ? m_documentElement : m_currentNode;
    const char* utf8Name = NameToUtf8(name);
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
    const char* value = ValueToUtf8(text);
    const NodeKind kind = KindOf(m_currentNode);
    // A text node sets its own value just as a CDATA section does.
    if (kind == NodeKind::Cdata || kind == NodeKind::Text) {
        m_currentNode.set_value(value);
        return true;
    }
    for (pugi::xml_node child = m_currentNode.first_child(); !child.empty(); child = child.next_sibling()) {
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
    QString text;
    Utf16Writer writer(text);
    m_document.save(writer, "", kFormatOptions, pugi::encoding_utf16);
    return text;
}

// ---------------------------------------------------------------------------
// Reading

bool XML_PARSER::Load_Text(const QString& text) {
    TakeText(text);
    return LoadSource(nullptr);
}

bool XML_PARSER::Load_Utf8(QByteArray utf8) {
    TakeUtf8(std::move(utf8));
    return LoadSource(nullptr);
}

bool XML_PARSER::Load_Text(const QString& text, const DocumentReader& read) {
    TakeText(text);
    return LoadSource(&read);
}

bool XML_PARSER::Load_Utf8(QByteArray utf8, const DocumentReader& read) {
    TakeUtf8(std::move(utf8));
    return LoadSource(&read);
}

void XML_PARSER::TakeText(const QString& text) {
    Reset_Document();
    m_source.resize(m_encoder.requiredSpace(text.size()));
    char* end = m_encoder.appendToBuffer(m_source.data(), text);
    m_source.truncate(end - m_source.data());
}

void XML_PARSER::TakeUtf8(QByteArray utf8) {
    Reset_Document();
    m_source = std::move(utf8);
}

// read: null to visit each node with On_Node_Loaded instead.
bool XML_PARSER::LoadSource(const DocumentReader* read) {
    const bool parsed = ParseSource();
    const bool accepted = read != nullptr ? parsed && CheckWhileReading(*read) : WalkLoadedDocument();
    if (!parsed || !accepted) {
        ForgetDocument();
        m_documentElement = pugi::xml_node();
    }
    ClearAttributeIndex();
    m_currentNode = m_documentElement;
    Load_Node_Info(m_documentElement);
    return HasDocumentElement();
}

// Parses the source in place; one that does not parse leaves an empty
// document.
bool XML_PARSER::ParseSource() {
    const SourceBytes found = ScanSource(m_source);
    m_sourceIsAscii = !found.beyondAscii;
    m_sourceHeldZero = found.zero;
    // Bytes that are not UTF-8 read as the text decoded from them does, each
    // bad sequence a U+FFFD: otherwise two names that differ only there (an
    // end tag and its start tag, two attributes) would compare otherwise.
    // A source with a zero byte is refused as it stands.
    if (!found.zero && found.beyondAscii && !m_source.isValidUtf8()) {
        m_source = DecodedKeepingByteOrderMark(m_source).toUtf8();
    }
    const size_t length = static_cast<size_t>(m_source.size());
    // XML allows no zero character; the parser would take one for the end.
    bool parsed = !found.zero;
    if (parsed) {
        // Parsing a fragment, pugixml drops the buffer's last character:
        // the terminator is made part of the buffer so that it is the one.
        m_source.append('\0');
        const pugi::xml_parse_status status =
            m_document.load_buffer_inplace(m_source.data(), length + 1, kParseOptions, pugi::encoding_utf8).status;
        // Running out of memory says nothing about the text: it fails as
        // every other allocation does, not as malformed XML.
        if (status == pugi::status_out_of_memory) {
            ForgetDocument();
            throw std::bad_alloc();
        }
        parsed = status == pugi::status_ok;
    }
    if (!parsed) {
        ForgetDocument();
    }
    m_documentElement = m_document.document_element();
    return parsed;
}

// Checked for a reader, the document is left as it is, references and
// all, and the reader checks what it claims while it reads it. What is
// left is nearly always a handful of nodes around the claimed part, checked
// first; only then is the document read.
bool XML_PARSER::CheckWhileReading(const DocumentReader& reader) {
    pugi::xml_node claimed = reader.claim(m_documentElement);
    // A claim at the top level, which only the whole walk can check, is
    // checked twice rather than not at all.
    if (!claimed.empty() && claimed.parent() == m_document) {
        claimed = pugi::xml_node();
    }
    if (!CheckUnclaimed(claimed)) {
        return false;
    }
    CWellFormednessCheck readerCheck(SourceView(), false, m_sourceIsAscii);
    return reader.read(m_documentElement, readerCheck);
}

// Every node in document order, but for the claimed node, the siblings
// after it and everything below them. Iterative, so any depth is safe.
bool XML_PARSER::CheckUnclaimed(pugi::xml_node claimed) const {
    CWellFormednessCheck check(SourceView(), false, m_sourceIsAscii);
    int depth = 0; // 0 for the children of the document node
    pugi::xml_node node = m_document.first_child();
    while (!node.empty()) {
        if (node != claimed) {
            if (!check.Accept(node, depth == 0)) {
                return false;
            }
            if (const pugi::xml_node child = node.first_child(); !child.empty()) {
                node = child;
                ++depth;
                continue;
            }
            if (const pugi::xml_node next = node.next_sibling(); !next.empty()) {
                node = next;
                continue;
            }
        }
        // On after the nearest ancestor that has a sibling after it.
        do {
            node = node.parent();
            --depth;
        } while (depth >= 0 && node.next_sibling().empty());
        node = depth >= 0 ? node.next_sibling() : pugi::xml_node();
    }
    return check.HasDocumentElement();
}

std::string_view XML_PARSER::SourceView() const {
    return std::string_view(m_source.constData(), static_cast<size_t>(m_source.size()));
}

const char* XML_PARSER::ResolvedFrom(const char* value, const char* firstReference, std::string& buffer) {
    return CWellFormednessCheck::Resolved(value, firstReference, buffer);
}

// A text that does not parse, or breaks a rule of XML, leaves an empty
// document, not the part that was read before the error.
void XML_PARSER::ForgetDocument() {
    m_document.reset();
    m_source.clear();
    m_infoNode = pugi::xml_node();
}

// Visits every node in document order, checks each and resolves the
// references in the document; the document node and each node that passes
// are handed to the hook. Stops at the first node that breaks a rule of XML
// and returns whether there was none. The walker keeps its own position, so
// a hook that moves the cursor cannot derail it, and pugixml walks without
// recursion, so any depth is safe.
bool XML_PARSER::WalkLoadedDocument() {
    class Walker final : public pugi::xml_tree_walker {
    public:
        Walker(XML_PARSER& parser, std::string_view source, bool asciiSource)
            : m_parser(parser), m_check(source, true, asciiSource) {}
        bool for_each(pugi::xml_node& node) override {
            m_accepted = m_check.Accept(node, depth() == 0);
            if (m_accepted) {
                m_parser.VisitLoadedNode(node);
            }
            return m_accepted;
        }
        bool Accepted() const { return m_accepted && m_check.HasDocumentElement(); }

    private:
        XML_PARSER& m_parser;
        CWellFormednessCheck m_check;
        bool m_accepted = true;
    };
    VisitLoadedNode(m_document);
    Walker walker(*this, SourceView(), m_sourceIsAscii);
    m_document.traverse(walker);
    return walker.Accepted();
}

void XML_PARSER::VisitLoadedNode(pugi::xml_node node) {
    m_currentNode = node;
    SetInfoNode(node);
    On_Node_Loaded();
}

QString XML_PARSER::Get_Node_Name() const {
    return FromUtf8(NameOf(m_infoNode));
}

bool XML_PARSER::Is_Node_Name(QAnyStringView name) const {
    return SameName(NameOf(m_infoNode), NameToUtf8View(name));
}

QString XML_PARSER::Get_TextValue() {
    const NodeKind kind = KindOf(m_currentNode);
    if (kind == NodeKind::Text || kind == NodeKind::Cdata) {
        return FromUtf8(m_currentNode.value());
    }
    if (m_currentNode.empty()) {
        if (m_documentElement.empty()) {
            m_lastError = QStringLiteral("XML_PARSER::Get_TextValue() Can't set text on NULL node");
            return QString();
        }
        m_currentNode = m_documentElement;
    }
    // Only a text child counts; a CDATA child does not.
    for (pugi::xml_node child = m_currentNode.first_child(); !child.empty(); child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata) {
            return FromUtf8(child.value());
        }
    }
    return QString();
}

bool XML_PARSER::Has_Attribute(QAnyStringView name) {
    const QByteArrayView utf8Name = NameToUtf8View(name);
    int index = 0;
    for (pugi::xml_attribute attribute = m_infoNode.first_attribute(); !attribute.empty();
         attribute = attribute.next_attribute(), ++index) {
        if (SameName(attribute.name(), utf8Name)) {
            m_attributeIndex = index;
            return true;
        }
    }
    m_attributeIndex = -1;
    return false;
}

// The value at the attribute index in the attribute list of the node info.
const char* XML_PARSER::Get_Attribute_Utf8() const {
    if (m_attributeIndex < 0) {
        return nullptr;
    }
    pugi::xml_attribute attribute = m_infoNode.first_attribute();
    for (int i = 0; i < m_attributeIndex && !attribute.empty(); ++i) {
        attribute = attribute.next_attribute();
    }
    return attribute.empty() ? nullptr : attribute.value();
}

QString XML_PARSER::Get_Attribute_Value() {
    m_lastError = kSuccess;
    if (const char* value = Get_Attribute_Utf8()) {
        return FromUtf8(value);
    }
    m_lastError = QStringLiteral("XML_PARSER::Get_Attribute_Value()  : Can't Retrieve an Attribute");
    return m_lastError;
}

// ---------------------------------------------------------------------------
// Moving

void XML_PARSER::Load_Node_Info(pugi::xml_node node) {
    if (!node.empty()) {
        SetInfoNode(node);
    }
}

void XML_PARSER::SetInfoNode(pugi::xml_node node) {
    m_infoNode = node;
}

// Every caller has made sure that the node exists.
void XML_PARSER::MoveTo(pugi::xml_node node) {
    m_currentNode = node;
    SetInfoNode(node);
    ClearAttributeIndex();
}

void XML_PARSER::ClearAttributeIndex() {
    m_attributeIndex = -1;
}

bool XML_PARSER::NameEquals(pugi::xml_node node, QByteArrayView utf8Name) const {
    return SameName(NameOf(node), utf8Name);
}

bool XML_PARSER::Go_To_First_Child() {
    if (KindOf(m_currentNode) != NodeKind::Element) {
        return false;
    }
    const pugi::xml_node child = m_currentNode.first_child();
    if (child.empty()) {
        return false;
    }
    MoveTo(child);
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
    if (m_currentNode.empty() || m_currentNode == m_documentElement) {
        return false;
    }
    const pugi::xml_node parent = m_currentNode.parent();
    if (parent.empty()) {
        return false;
    }
    MoveTo(parent);
    return true;
}

bool XML_PARSER::Go_To_Child(QAnyStringView name) {
    if (KindOf(m_currentNode) != NodeKind::Element) {
        return false;
    }
    const QByteArrayView utf8Name = NameToUtf8View(name);
    for (pugi::xml_node child = m_currentNode.first_child(); !child.empty(); child = child.next_sibling()) {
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
bool XML_PARSER::Find_Descendant(QAnyStringView name) {
    const pugi::xml_node start = m_currentNode;
    if (KindOf(start) != NodeKind::Element) {
        return false;
    }
    const QByteArrayView utf8Name = NameToUtf8View(name);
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

bool XML_PARSER::Go_To_Ancestor(QAnyStringView name) {
    const pugi::xml_node start = m_currentNode;
    if (start.empty() || start == m_documentElement) {
        return false;
    }
    const QByteArrayView utf8Name = NameToUtf8View(name);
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

// A U+FEFF at the start of a value is a character of the value: the plain
// QString::fromUtf8 would drop it as a byte-order mark. Readers on several
// threads share this, so it keeps no decoder of its own.
QString XML_PARSER::FromUtf8(const char* utf8) {
    if (std::strncmp(utf8, "\xEF\xBB\xBF", 3) != 0) {
        return QString::fromUtf8(utf8);
    }
    return DecodedKeepingByteOrderMark(utf8);
}

const char* XML_PARSER::NameToUtf8(QAnyStringView name) const {
    return name.visit([this](auto view) {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
            m_nameBuffer.assign(view.data(), static_cast<size_t>(view.size()));
            return m_nameBuffer.c_str();
        } else if constexpr (std::is_same_v<decltype(view), QStringView>) {
            return ToUtf8(view, m_nameBuffer);
        } else {
            return ToUtf8(view.toString(), m_nameBuffer);
        }
    });
}

// A name to compare with, without a copy when it is UTF-8 already (the
// usual literal).
QByteArrayView XML_PARSER::NameToUtf8View(QAnyStringView name) const {
    return name.visit([this, name](auto view) {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
            return QByteArrayView(view.data(), view.size());
        } else {
            const char* converted = NameToUtf8(name); // into m_nameBuffer
            return QByteArrayView(converted, static_cast<qsizetype>(m_nameBuffer.size()));
        }
    });
}

// XML holds no control character but tab, line feed and carriage return,
// not even as a reference: a value keeps only those, so that whatever is
// serialised reads back. A zero character stays, and ends the value.
const char* XML_PARSER::ValueToUtf8(QStringView text) {
    ToUtf8(text, m_valueBuffer);
    std::erase_if(m_valueBuffer, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte != 0 && byte < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
    return m_valueBuffer.c_str();
}

const char* XML_PARSER::ToUtf8(QStringView text, std::string& buffer) const {
    // Names and numbers are short and plain ASCII: narrow them directly.
    const qsizetype size = text.size();
    if (size < 64) {
        buffer.resize(static_cast<size_t>(size));
        const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
        bool ascii = true;
        for (qsizetype i = 0; i < size; ++i) {
            ascii = ascii && units[i] < 0x80;
            buffer[static_cast<size_t>(i)] = static_cast<char>(units[i]);
        }
        if (ascii) {
            return buffer.c_str();
        }
    }
    buffer.resize(static_cast<size_t>(m_encoder.requiredSpace(text.size())));
    char* end = m_encoder.appendToBuffer(buffer.data(), text);
    buffer.resize(static_cast<size_t>(end - buffer.data()));
    return buffer.c_str();
}
