#include "document/MockupFormat.h"

#include "controls/ControlCatalogue.h"
#include "document/MockupXmlWriter.h"
#include "document/SkelvarXML.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

namespace {

// A decimal integer as the C library's atoi reads it (leading white space,
// an optional sign, the digits up to the first other character; 0 without
// digits), but saturated at the 32-bit limits instead of overflowing.
int ParseMockupInt(const char* c) {
    if (c == nullptr) {
        return 0;
    }
    while (*c == ' ' || (*c >= '\t' && *c <= '\r')) {
        ++c;
    }
    bool negative = false;
    if (*c == '-' || *c == '+') {
        negative = *c == '-';
        ++c;
    }
    // Once past the 32-bit range the value stays out of it, whatever follows.
    constexpr long long kBeyondRange = 1LL << 31;
    long long magnitude = 0;
    for (; *c >= '0' && *c <= '9'; ++c) {
        if (magnitude <= kBeyondRange) {
            magnitude = magnitude * 10 + (*c - '0');
        }
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(signedValue, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// The percent escapes of entity texts: read one way to escape a character,
// the other way to unescape a sequence.
struct PercentEscape {
    char16_t character;
    std::u16string_view sequence;
};
constexpr std::array<PercentEscape, 4> kPercentEscapes = {{
    {u'%', u"%25"},
    {u'\r', u"%0D"},
    {u'\n', u"%0A"},
    {u'\t', u"%09"},
}};

// The character the escape sequence "%" first second stands for, or a null
// character.
QChar UnescapedCharacter(char16_t first, char16_t second) {
    for (const PercentEscape& escape : kPercentEscapes) {
        if (escape.sequence[1] == first && escape.sequence[2] == second) {
            return escape.character;
        }
    }
    return QChar();
}

// Copies [in, end) to out with the escape sequences unescaped and returns
// the end of what was written. The result is never longer, so out may be in
// itself. One pass gives the same result as replacing "%0D", "%0A", "%09"
// and then "%25" in turn: the sequences cannot overlap, and what an earlier
// replacement produces never completes a later sequence.
QChar* UnescapeInto(const QChar* in, const QChar* end, QChar* out) {
    while (in != end) {
        const char16_t c = in->unicode();
        const QChar replacement = c == u'%' && end - in > 2 ? UnescapedCharacter(in[1].unicode(), in[2].unicode())
                                                           : QChar();
        if (replacement.isNull()) {
            *out++ = QChar(c);
            ++in;
        } else {
            *out++ = replacement;
            in += 3;
        }
    }
    return out;
}

// Whether the zero-terminated name is expected, which holds no zero byte.
bool IsName(const char* name, std::string_view expected) {
    for (char c : expected) {
        if (*name++ != c) {
            return false;
        }
    }
    return *name == '\0';
}

// The reading below walks the parsed tree directly; it reads what moving the
// XML cursor would: only elements and processing instructions have names,
// only elements have children, and a text node or processing instruction
// ends a run of siblings.
bool HasName(pugi::xml_node_type type) {
    return type == pugi::node_element || type == pugi::node_pi;
}

bool IsNamed(pugi::xml_node node, std::string_view name) {
    return HasName(node.type()) && IsName(node.name(), name);
}

bool EndsSiblingRun(pugi::xml_node_type type) {
    return type == pugi::node_pcdata || type == pugi::node_pi || type == pugi::node_declaration;
}

pugi::xml_node NextInRun(pugi::xml_node node) {
    return EndsSiblingRun(node.type()) ? pugi::xml_node() : node.next_sibling();
}

pugi::xml_node ChildNamed(pugi::xml_node parent, std::string_view name) {
    for (pugi::xml_node child = parent.first_child(); !child.empty(); child = child.next_sibling()) {
        if (IsNamed(child, name)) {
            return child;
        }
    }
    return {};
}

// The first node named name below start in document order, start excluded.
// Iterative, so deep nesting cannot overflow the stack.
pugi::xml_node DescendantNamed(pugi::xml_node start, std::string_view name) {
    pugi::xml_node node = start.first_child();
    while (!node.empty()) {
        if (IsNamed(node, name)) {
            return node;
        }
        if (!node.first_child().empty()) {
            node = node.first_child();
            continue;
        }
        while (node != start && node.next_sibling().empty()) {
            node = node.parent();
        }
        node = node == start ? pugi::xml_node() : node.next_sibling();
    }
    return {};
}

// The value of the element's first text child as the document's UTF-8 (a
// CDATA section does not count), null without one.
const char* TextOf(pugi::xml_node element) {
    for (pugi::xml_node child = element.first_child(); !child.empty(); child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata) {
            return child.value();
        }
    }
    return nullptr;
}

bool IsTrue(const char* utf8) {
    return utf8 != nullptr && std::strcmp(utf8, "true") == 0;
}

// Whether the text holds ASCII only; written so that it vectorises.
bool IsAscii(const char* text, size_t length) {
    unsigned char bits = 0;
    for (size_t i = 0; i < length; ++i) {
        bits |= static_cast<unsigned char>(text[i]);
    }
    return bits < 0x80;
}

// The text property, unescaped: the same as UnescapeMockupText of the string
// the XML layer makes of it. Texts are nearly always plain ASCII, for which
// the widening copy is that string.
QString ReadTextProperty(const XML_PARSER& xml, const char* utf8) {
    const size_t length = utf8 != nullptr ? std::strlen(utf8) : 0;
    if (length > 0 && IsAscii(utf8, length)) {
        return UnescapeMockupText(QString::fromLatin1(utf8, static_cast<qsizetype>(length)));
    }
    return UnescapeMockupText(utf8 != nullptr ? xml.String_From_Utf8(utf8) : QString());
}

// One child of "properties" that has a name.
void ReadProperty(const XML_PARSER& xml, pugi::xml_node child, const char* name, EntityRecord& record) {
    if (IsName(name, "text")) {
        record.text = ReadTextProperty(xml, TextOf(child));
    } else if (IsName(name, "hscrollbar")) {
        if (IsTrue(TextOf(child))) {
            record.horizontalScrollBar = 1;
        }
    } else if (IsName(name, "vscrollbar")) {
        if (IsTrue(TextOf(child))) {
            record.verticalScrollBar = 1;
        }
    }
}

// The children of the control's first "properties" child, up to the first
// text node or processing instruction among them.
void ReadProperties(const XML_PARSER& xml, pugi::xml_node control, EntityRecord& record) {
    const pugi::xml_node properties = ChildNamed(control, "properties");
    for (pugi::xml_node child = properties.first_child(); !child.empty(); child = child.next_sibling()) {
        const pugi::xml_node_type type = child.type();
        if (HasName(type)) {
            ReadProperty(xml, child, child.name(), record);
        }
        if (EndsSiblingRun(type)) {
            break;
        }
    }
}

// The kinds named in one document, by the document's own UTF-8. A mockup
// repeats a few dozen names over and over: converting and looking up each
// once, and letting every entity of a kind share its string, spares a
// conversion, a lookup and an allocation per control. The table is keyed by
// the document's own UTF-8 (which lives as long as the document) and probed
// linearly; once it is half full, further names are simply read each time,
// so a file of many made-up names costs no more than without it.
class KindNames {
public:
    struct Kind {
        std::string_view utf8;
        QString name;
        const ControlKind* kind = nullptr; // null for a name no kind has
    };

    const Kind& Of(const XML_PARSER& xml, const char* utf8) {
        const std::string_view name = utf8;
        size_t slot = SlotOf(name);
        while (m_slots[slot].utf8.data() != nullptr) {
            if (m_slots[slot].utf8 == name) {
                return m_slots[slot];
            }
            slot = (slot + 1) % kSlots;
        }
        Kind& kind = m_used < kSlots / 2 ? m_slots[slot] : m_uncached;
        if (&kind != &m_uncached) {
            ++m_used;
            kind.utf8 = name;
        }
        kind.name = xml.String_From_Utf8(utf8);
        kind.kind = FindControlKind(kind.name);
        if (kind.kind != nullptr && kind.kind->kindName == kind.name) {
            // The catalogue's own string is shared without counting references.
            kind.name = kind.kind->kindName;
        }
        return kind;
    }

private:
    static size_t SlotOf(std::string_view utf8) {
        uint32_t hash = 2166136261u; // FNV-1a
        for (char c : utf8) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        }
        return hash % kSlots;
    }

    static constexpr size_t kSlots = 256;
    std::array<Kind, kSlots> m_slots;
    size_t m_used = 0;
    Kind m_uncached;
};

// The first value of each named attribute, values[i] for names[i], null
// where there is none. Attributes usually come in the order asked for, so
// the name after the last one found is tried first.
template <size_t count>
void ReadAttributes(pugi::xml_node node, const std::array<std::string_view, count>& names,
                    std::array<const char*, count>& values) {
    values.fill(nullptr);
    size_t next = 0;
    for (pugi::xml_attribute attribute = node.first_attribute(); !attribute.empty();
         attribute = attribute.next_attribute()) {
        const char* name = attribute.name();
        for (size_t tried = 0, i = next; tried < count; ++tried, i = i + 1 < count ? i + 1 : 0) {
            if (values[i] == nullptr && IsName(name, names[i])) {
                values[i] = attribute.value();
                next = i + 1 < count ? i + 1 : 0;
                break;
            }
        }
    }
}

struct ControlRead {
    EntityRecord record;
    const ControlKind* kind = nullptr;
};

// The record of one control. The attributes are taken in a fixed order, so
// width and height always add to the left and top just read. Numbers are
// parsed from the document's own UTF-8: only ASCII counts in them, so this
// reads the same as parsing the decoded string.
ControlRead ReadControl(const XML_PARSER& xml, pugi::xml_node node, KindNames& kindNames) {
    enum Attribute { Type, Left, Top, Width, Height, Group, AttributeCount };
    static constexpr std::array<std::string_view, AttributeCount> kNames = {"type",  "left",   "top",
                                                                            "width", "height", "group"};
    std::array<const char*, AttributeCount> values;
    ReadAttributes(node, kNames, values);

    ControlRead control;
    EntityRecord& record = control.record;
    if (values[Type] != nullptr) {
        const KindNames::Kind& kind = kindNames.Of(xml, values[Type]);
        record.kindName = kind.name;
        control.kind = kind.kind;
    }
    const int left = ParseMockupInt(values[Left]);
    const int top = ParseMockupInt(values[Top]);
    record.left = left;
    record.top = top;
    if (values[Width] != nullptr) {
        record.right = SaturatedAdd(left, ParseMockupInt(values[Width]));
    }
    if (values[Height] != nullptr) {
        record.bottom = SaturatedAdd(top, ParseMockupInt(values[Height]));
    }
    record.group = ParseMockupInt(values[Group]);
    ReadProperties(xml, node, record);
    return control;
}

bool IsBlank(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0xFEFF);
    });
}

bool IsBlankUtf8(QByteArrayView utf8) {
    static constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8.sliced(i).startsWith(kByteOrderMark)) {
            i += kByteOrderMark.size() - 1;
        } else if (const char c = utf8[i]; c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            return false;
        }
    }
    return true;
}

// Reads the controls of the document just loaded into xml, then empties it.
MockupTextKind ReadLoadedDocument(CDiagramEntityList& container, XML_PARSER& xml, bool isFileLoad) {
    const CDiagramEntityList::ChangeBatch batch(container);
    const bool wellFormed = xml.HasDocumentElement();
    const bool isMockup = wellFormed && xml.Is_Node_Name("skelvar");
    // Only the first "control" found and the nodes that follow it at the same
    // level are controls; a sibling that is a text node ends the list.
    KindNames kindNames;
    for (pugi::xml_node node = DescendantNamed(xml.Get_Document_Element(), "control"); !node.empty();
         node = NextInRun(node)) {
        const ControlRead control = ReadControl(xml, node, kindNames);
        CDiagramEntity* entity = control.kind != nullptr ? CreateEntityOfKind(*control.kind, control.record) : nullptr;
        if (entity != nullptr) {
            container.Add(entity); // the container owns it
        }
    }
    xml.Reset_Document();
    container.SetModified(!isFileLoad);
    if (!wellFormed) {
        return MockupTextKind::NotXml;
    }
    return isMockup ? MockupTextKind::Mockup : MockupTextKind::OtherXml;
}

bool IsEscapedCharacter(QChar c) {
    return !MockupEscapeOf(c.unicode()).empty();
}

} // namespace

QString WriteEntitiesXml(CDiagramEntityList& container, bool markSaved) {
    const QString text = CMockupXmlWriter().Write(container);
    if (markSaved) {
        container.SetModified(false);
    }
    return text;
}

bool ReadEntitiesXml(CDiagramEntityList& container, const QString& text, bool isFileLoad) {
    XML_PARSER& xml = CSkelvarXML::Of(container);
    xml.Load_Text(text);
    return ReadLoadedDocument(container, xml, isFileLoad) != MockupTextKind::NotXml || IsBlank(text);
}

MockupTextKind ReadEntitiesXmlUtf8(CDiagramEntityList& container, QByteArray utf8, bool isFileLoad) {
    const bool blank = IsBlankUtf8(utf8);
    XML_PARSER& xml = CSkelvarXML::Of(container);
    xml.Load_Utf8(std::move(utf8));
    const MockupTextKind kind = ReadLoadedDocument(container, xml, isFileLoad);
    return kind == MockupTextKind::NotXml && blank ? MockupTextKind::Blank : kind;
}

std::u16string_view MockupEscapeOf(char16_t c) {
    for (const PercentEscape& escape : kPercentEscapes) {
        if (escape.character == c) {
            return escape.sequence;
        }
    }
    return {};
}

QString EscapeMockupText(const QString& text) {
    const qsizetype escapes = std::count_if(text.begin(), text.end(), IsEscapedCharacter);
    if (escapes == 0) {
        return text;
    }
    QString escaped(text.size() + 2 * escapes, Qt::Uninitialized);
    QChar* out = escaped.data();
    for (QChar c : text) {
        const std::u16string_view escape = MockupEscapeOf(c.unicode());
        if (escape.empty()) {
            *out++ = c;
        } else {
            out = std::copy(escape.begin(), escape.end(), out);
        }
    }
    return escaped;
}

QString UnescapeMockupText(QString text) {
    const qsizetype firstPercent = text.indexOf(u'%');
    if (firstPercent < 0) {
        return text;
    }
    QChar* const begin = text.data();
    const QChar* end = UnescapeInto(begin + firstPercent, begin + text.size(), begin + firstPercent);
    text.truncate(end - begin);
    return text;
}
