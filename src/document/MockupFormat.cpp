#include "document/MockupFormat.h"

#include "controls/ControlCatalogue.h"
#include "document/MockupXmlWriter.h"
#include "document/SkelvarXML.h"
#include "document/WellFormednessCheck.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "model/EntityBatch.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A decimal integer as the C library's atoi reads it (leading white space,
// an optional sign, the digits up to the first other character; 0 without
// digits), but saturated at the 32-bit limits instead of overflowing. stop:
// the first character not read.
int ParseMockupInt(const char* c, const char*& stop) {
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
    stop = c;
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

enum ControlAttribute { Type, Left, Top, Width, Height, Group, AttributeCount };

// Where the values read from a document are resolved when they hold
// references (the document keeps them as written); kept from one control to
// the next, so that they seldom allocate.
struct ValueBuffers {
    std::array<std::string, AttributeCount> attributes;
    std::string text;
};

const char* Resolved(const char* value, std::string& buffer) {
    return value != nullptr ? XML_PARSER::Resolved_Utf8(value, buffer) : nullptr;
}

// A number attribute from its value as written, 0 without one. References
// matter only where the reading stops: the value is resolved, and read
// again, only when the reading stops at one.
int ReadNumber(const char* raw, std::string& buffer) {
    if (raw == nullptr) {
        return 0;
    }
    const char* stop = nullptr;
    const int number = ParseMockupInt(raw, stop);
    return *stop == '&' ? ParseMockupInt(Resolved(raw, buffer), stop) : number;
}

// The loops over children below ask a node for its type only: past the
// last child it is node_null, which spares asking whether it is empty.

// The element's first text child (a CDATA section does not count), empty
// without one; every node below the element is checked on the way, except
// that text child when the caller checks it itself (uncheckedText), and
// accepted tells whether all passed.
pugi::xml_node TextChildOf(pugi::xml_node element, CWellFormednessCheck& check, bool uncheckedText,
                           bool& accepted) {
    pugi::xml_node text;
    pugi::xml_node_type type;
    for (pugi::xml_node child = element.first_child(); (type = child.type()) != pugi::node_null;
         child = child.next_sibling()) {
        const bool first = text.empty() && type == pugi::node_pcdata;
        if (first) {
            text = child;
        }
        if (!(first && uncheckedText) && !check.AcceptWithin(child, type)) {
            accepted = false;
            return {};
        }
    }
    accepted = true;
    return text;
}

bool IsTrue(const char* utf8) {
    return utf8 != nullptr && std::strcmp(utf8, "true") == 0;
}

// The bytes of a text value that need no second look: printable ASCII
// other than the start of a reference, the start of an escape and "]".
// Besides references, only control characters and "]" (of "]]>") can make
// the well-formedness check refuse a text: one without any of them needs
// no check.
constexpr std::array<bool, 256> kPlainBytes = [] {
    std::array<bool, 256> plain{};
    for (unsigned c = ' '; c < 0x80; ++c) {
        plain[c] = c != '&' && c != '%' && c != ']';
    }
    return plain;
}();

// The character at the start of a text value as written: an ASCII byte or
// a reference, with its length in bytes; length 0 for what only the general
// way reads (bytes beyond ASCII, a reference that the check refuses).
CWellFormednessCheck::Reference CharacterAt(const char* in) {
    const auto byte = static_cast<unsigned char>(*in);
    if (byte == '&') {
        return CWellFormednessCheck::ReferenceAt(in);
    }
    return byte < 0x80 ? CWellFormednessCheck::Reference{byte, 1} : CWellFormednessCheck::Reference{0, 0};
}

// The character that the escape sequence starting after a "%" at in stands
// for, null when there is none; length: the bytes that its two characters
// take.
QChar EscapeAfterPercent(const char* in, size_t& length) {
    const CWellFormednessCheck::Reference first = CharacterAt(in);
    if (first.length == 0 || first.character == 0) {
        return QChar();
    }
    const CWellFormednessCheck::Reference second = CharacterAt(in + first.length);
    if (second.length == 0 || second.character == 0 || first.character > 0xFFFF || second.character > 0xFFFF) {
        return QChar();
    }
    length = first.length + second.length;
    return UnescapedCharacter(static_cast<char16_t>(first.character), static_cast<char16_t>(second.character));
}

// Widens the run of plain bytes at in, which ends before end at the
// latest, to out; returns where the run ends, with out moved past it.
// Sixteen bytes at a time where the processor allows: the bytes after the
// run are written too, but out never gets ahead of in, so they stay within
// the string and are written over next.
const char* WidenPlainRun(const char* in, const char* end, QChar*& out) {
#if defined(__SSE2__)
    const __m128i ampersand = _mm_set1_epi8('&');
    const __m128i percent = _mm_set1_epi8('%');
    const __m128i bracket = _mm_set1_epi8(']');
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i zero = _mm_setzero_si128();
    while (end - in >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
        // Signed, so bytes beyond ASCII count as below the space too.
        const __m128i stops =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, ampersand), _mm_cmpeq_epi8(bytes, percent)),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, bracket), _mm_cmplt_epi8(bytes, space)));
        const auto special = static_cast<unsigned>(_mm_movemask_epi8(stops));
        if (special != 0) {
            const int plain = std::countr_zero(special);
            out += plain;
            return in + plain;
        }
        in += 16;
        out += 16;
    }
#endif
    while (kPlainBytes[static_cast<unsigned char>(*in)]) {
        *out++ = QChar(static_cast<char16_t>(*in++));
    }
    return in;
}

QChar* WriteUtf16(QChar* out, char32_t c) {
    if (c >= 0x10000) {
        *out++ = QChar::highSurrogate(c);
        *out++ = QChar::lowSurrogate(c);
    } else {
        *out++ = QChar(static_cast<char16_t>(c));
    }
    return out;
}

// The text property from the document's value as written: references
// resolved, then escape sequences unescaped, as UnescapeMockupText does to
// the string the XML layer makes of it. Texts are nearly always ASCII with a
// few references and escapes, which one pass reads character by character,
// with each escape read from the characters its bytes stand for; anything
// else goes the general way, through buffer. plain tells whether every
// byte of the value was read as one that needs no second look (an escape
// of two plain bytes included): then the well-formedness check would find
// nothing in it either. Not inlined into the loop over the controls, where
// its own loop would be short of registers.
[[gnu::noinline]] QString ReadTextProperty(const char* raw, std::string& buffer, bool& plain) {
    plain = true;
    if (raw == nullptr) {
        return QString();
    }
    const auto generalWay = [&] {
        plain = false;
        return UnescapeMockupText(XML_PARSER::String_From_Utf8(Resolved(raw, buffer)));
    };
    const size_t length = std::strlen(raw);
    if (length == 0) {
        return generalWay();
    }
    // Neither a reference nor a UTF-8 sequence is shorter than the UTF-16 of
    // its character.
    QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
    QChar* const begin = text.data();
    QChar* out = begin;
    const char* in = raw;
    for (;;) {
        in = WidenPlainRun(in, raw + length, out);
        if (*in == '\0') {
            break;
        }
        const CWellFormednessCheck::Reference c = CharacterAt(in);
        if (c.length == 0) {
            return generalWay();
        }
        const bool percent = *in == '%';
        in += c.length;
        size_t escapeLength = 0;
        const QChar escaped = c.character == '%' ? EscapeAfterPercent(in, escapeLength) : QChar();
        if (escaped.isNull()) {
            out = WriteUtf16(out, c.character);
        } else {
            *out++ = escaped;
            in += escapeLength;
        }
        constexpr size_t kPlainEscapeLength = 2;
        plain = plain && percent && escapeLength <= kPlainEscapeLength;
    }
    text.truncate(out - begin);
    return text;
}

// One child of "properties" that has a name, with everything below it
// checked; false when something there is refused.
bool ReadProperty(pugi::xml_node child, const char* name, std::string& buffer, EntityRecord& record,
                  CWellFormednessCheck& check) {
    const bool isText = IsName(name, "text");
    bool accepted = false;
    const pugi::xml_node textChild = TextChildOf(child, check, isText, accepted);
    if (!accepted) {
        return false;
    }
    const char* raw = textChild.empty() ? nullptr : textChild.value();
    const auto isTrue = [&] { return raw != nullptr && IsTrue(Resolved(raw, buffer)); };
    if (isText) {
        // The text is read byte by byte anyway: only one with a byte that
        // needs a second look is checked.
        bool plain = false;
        record.text = ReadTextProperty(raw, buffer, plain);
        return plain || check.Accept(textChild, pugi::node_pcdata);
    }
    if (IsName(name, "hscrollbar")) {
        if (isTrue()) {
            record.horizontalScrollBar = 1;
        }
    } else if (IsName(name, "vscrollbar")) {
        if (isTrue()) {
            record.verticalScrollBar = 1;
        }
    }
    return true;
}

// The children of a control's "properties" element up to the first text
// node or processing instruction among them; all of them, and everything
// below, are checked. False when something is refused.
bool ReadProperties(pugi::xml_node properties, std::string& buffer, EntityRecord& record,
                    CWellFormednessCheck& check) {
    bool reading = true;
    pugi::xml_node_type type;
    for (pugi::xml_node child = properties.first_child(); (type = child.type()) != pugi::node_null;
         child = child.next_sibling()) {
        if (!check.Accept(child, type)) {
            return false;
        }
        const bool accepted = reading && HasName(type) ? ReadProperty(child, child.name(), buffer, record, check)
                                                       : check.AcceptBelow(child);
        if (!accepted) {
            return false;
        }
        reading = reading && !EndsSiblingRun(type);
    }
    return true;
}

// The children of a control: its first child named "properties" is read,
// and every node below the control is checked, in one walk. False when
// something is refused.
bool ReadControlChildren(pugi::xml_node control, std::string& buffer, EntityRecord& record,
                         CWellFormednessCheck& check) {
    bool propertiesSeen = false;
    pugi::xml_node_type type;
    for (pugi::xml_node child = control.first_child(); (type = child.type()) != pugi::node_null;
         child = child.next_sibling()) {
        if (!check.Accept(child, type)) {
            return false;
        }
        const bool properties = !propertiesSeen && HasName(type) && IsName(child.name(), "properties");
        propertiesSeen = propertiesSeen || properties;
        if (!(properties ? ReadProperties(child, buffer, record, check) : check.AcceptBelow(child))) {
            return false;
        }
    }
    return true;
}

// The kinds named in one document, by the document's own UTF-8. A mockup
// repeats a few dozen names over and over: converting and looking up each
// once, and letting every entity of a kind share its string, spares a
// conversion, a lookup and an allocation per control. The table is keyed by
// the document's own UTF-8 (which lives as long as the document) and probed
// linearly; once it is half full, further names are simply read each time,
// so a file of many made-up names costs no more than without it. A name
// that is not the document's own (one resolved from references) is read
// each time too.
class KindNames {
public:
    struct Kind {
        std::string_view utf8;
        QString name;
        const ControlKind* kind = nullptr; // null for a name no kind has
    };

    const Kind& Of(const char* utf8, bool documentOwn) {
        // The name is measured and hashed in the same pass (FNV-1a).
        uint32_t hash = 2166136261u;
        size_t length = 0;
        for (; utf8[length] != '\0'; ++length) {
            hash = (hash ^ static_cast<unsigned char>(utf8[length])) * 16777619u;
        }
        const std::string_view name(utf8, length);
        size_t slot = hash % kSlots;
        while (m_slots[slot].utf8.data() != nullptr) {
            if (m_slots[slot].utf8 == name) {
                return m_slots[slot];
            }
            slot = (slot + 1) % kSlots;
        }
        Kind& kind = documentOwn && m_used < kSlots / 2 ? m_slots[slot] : m_uncached;
        if (&kind != &m_uncached) {
            ++m_used;
            kind.utf8 = name;
        }
        kind.name = XML_PARSER::String_From_Utf8(utf8);
        kind.kind = FindControlKind(kind.name);
        if (kind.kind != nullptr && kind.kind->kindName == kind.name) {
            // The catalogue's own string is shared without counting references.
            kind.name = kind.kind->kindName;
        }
        return kind;
    }

private:
    static constexpr size_t kSlots = 256;
    std::array<Kind, kSlots> m_slots;
    size_t m_used = 0;
    Kind m_uncached;
};

// Which of the control's attributes the name is, AttributeCount for none:
// telling them apart by the first letter spares comparing every name with
// every other.
ControlAttribute AttributeNamed(const char* name) {
    switch (name[0]) {
    case 't':
        return IsName(name, "type") ? Type : IsName(name, "top") ? Top : AttributeCount;
    case 'l':
        return IsName(name, "left") ? Left : AttributeCount;
    case 'w':
        return IsName(name, "width") ? Width : AttributeCount;
    case 'h':
        return IsName(name, "height") ? Height : AttributeCount;
    case 'g':
        return IsName(name, "group") ? Group : AttributeCount;
    default:
        return AttributeCount;
    }
}

// The number a value of ASCII digits only stands for, when there are at most
// nine of them, which cannot leave the 32-bit range; -1 for any other value.
// Coordinates are nearly always such small numbers, and for them this reads
// what ParseMockupInt does.
int SmallDigitsNumber(const char* value) {
    constexpr int kMostDigits = 9;
    int number = 0;
    int digits = 0;
    for (; digits < kMostDigits && *value >= '0' && *value <= '9'; ++value, ++digits) {
        number = number * 10 + (*value - '0');
    }
    // A tenth digit is no terminator.
    return digits > 0 && *value == '\0' ? number : -1;
}

bool IsNumberAttribute(ControlAttribute which) {
    return which != Type && which != AttributeCount;
}

// The first value of each of the control's attributes as written, null
// where there is none, and the number of each that is a small number of
// digits only (-1 for the others, which are read later).
struct ControlAttributes {
    std::array<const char*, AttributeCount> values{};
    std::array<int, AttributeCount> smallNumbers{};
};

// The control's attributes, each checked on the way; accepted tells whether
// all passed. A value of digits only is read while it is checked, in one
// pass. Past the last attribute the name is empty, which no parsed
// attribute's is: that spares asking whether it is empty.
ControlAttributes ReadAttributes(pugi::xml_node node, CWellFormednessCheck& check, bool& accepted) {
    ControlAttributes attributes;
    attributes.smallNumbers.fill(-1);
    CWellFormednessCheck::AttributeNames seen;
    const char* name;
    for (pugi::xml_attribute attribute = node.first_attribute(); *(name = attribute.name()) != '\0';
         attribute = attribute.next_attribute()) {
        const char* value = attribute.value();
        const ControlAttribute which = AttributeNamed(name);
        const bool first = which != AttributeCount && attributes.values[which] == nullptr;
        const int smallNumber = first && IsNumberAttribute(which) ? SmallDigitsNumber(value) : -1;
        if (!(smallNumber >= 0 ? check.AcceptDigitsAttribute(name, seen)
                               : check.AcceptAttribute(attribute, name, value, seen))) {
            accepted = false;
            return attributes;
        }
        if (first) {
            attributes.values[which] = value;
            attributes.smallNumbers[which] = smallNumber;
        }
    }
    accepted = check.AcceptAttributeNames(node, seen);
    return attributes;
}

struct ControlRead {
    EntityRecord record;
    const ControlKind* kind = nullptr;
    bool accepted = false; // whether the element and everything below it are well-formed
};

// The record of one control, read from an element, which is checked on the
// way. The attributes are taken in a fixed order, so width and height
// always add to the left and top just read. Numbers are parsed from the
// document's own UTF-8: only ASCII counts in them, so this reads the same
// as parsing the decoded string.
ControlRead ReadControl(pugi::xml_node node, KindNames& kindNames, ValueBuffers& buffers,
                        CWellFormednessCheck& check) {
    ControlRead control;
    const ControlAttributes attributes = ReadAttributes(node, check, control.accepted);
    if (!control.accepted || !check.AcceptElementName(node)) {
        control.accepted = false;
        return control;
    }
    const std::array<const char*, AttributeCount>& values = attributes.values;
    EntityRecord& record = control.record;
    if (values[Type] != nullptr) {
        const char* type = Resolved(values[Type], buffers.attributes[Type]);
        // A name resolved from references lives in the buffer, not the document.
        const KindNames::Kind& kind = kindNames.Of(type, type == values[Type]);
        record.kindName = kind.name;
        control.kind = kind.kind;
    }
    const auto number = [&](ControlAttribute which) {
        const int smallNumber = attributes.smallNumbers[which];
        return smallNumber >= 0 ? smallNumber : ReadNumber(values[which], buffers.attributes[which]);
    };
    const int left = number(Left);
    const int top = number(Top);
    record.left = left;
    record.top = top;
    if (values[Width] != nullptr) {
        record.right = SaturatedAdd(left, number(Width));
    }
    if (values[Height] != nullptr) {
        record.bottom = SaturatedAdd(top, number(Height));
    }
    record.group = number(Group);
    control.accepted = ReadControlChildren(node, buffers.text, record, check);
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

// Where the controls of a parsed document start: the first "control" found
// below the document element.
pugi::xml_node FirstControl(pugi::xml_node documentElement) {
    return DescendantNamed(documentElement, "control");
}

// The controls of a parsed document: only the first control and the nodes
// that follow it at the same level are controls; a sibling that is a text
// node ends the list. Controls of unknown kinds are skipped. Every node from
// the first control on, at its level and below, is checked too; false at
// the first that is not well-formed.
bool ReadControls(pugi::xml_node documentElement, CWellFormednessCheck& check, CEntityBatch& entities) {
    KindNames kindNames;
    ValueBuffers buffers;
    pugi::xml_node node = FirstControl(documentElement);
    pugi::xml_node last;
    pugi::xml_node_type type;
    for (; (type = node.type()) != pugi::node_null;
         last = node, node = EndsSiblingRun(type) ? pugi::xml_node() : node.next_sibling()) {
        if (type != pugi::node_element) {
            // Nothing else has the attributes of a control.
            if (!check.AcceptWithin(node, type)) {
                return false;
            }
            continue;
        }
        ControlRead control = ReadControl(node, kindNames, buffers, check);
        if (!control.accepted) {
            return false;
        }
        if (control.kind != nullptr) {
            if (CDiagramEntity* entity = CreateEntityOfKind(*control.kind, std::move(control.record))) {
                entities.Add(std::unique_ptr<CDiagramEntity>(entity));
            }
        }
    }
    for (node = last.empty() ? last : last.next_sibling(); !node.empty(); node = node.next_sibling()) {
        if (!check.AcceptWithin(node)) {
            return false;
        }
    }
    return true;
}

// Fewer characters than any control the mockup writer writes takes (about
// 70 with the shortest kind name and one-digit numbers); real ones take two
// to three times that. A shorter hand-written control only makes the list
// grow as it would without the estimate.
constexpr qsizetype kShortestControl = 48;

// Loads a text of `length` characters into xml with load, which hands it a
// reader, adds the controls read from it to the container when it is
// well-formed, then empties the document.
template <typename Load>
MockupTextKind ReadMockup(CDiagramEntityList& container, XML_PARSER& xml, bool isFileLoad, qsizetype length,
                          Load load) {
    // The parsed text, as large as the file, is let go also when reading
    // it runs out of memory.
    struct ResetWhenDone {
        XML_PARSER& xml;
        ~ResetWhenDone() { xml.Reset_Document(); }
    } resetWhenDone{xml};
    CEntityBatch entities(container);
    // Room for every control the text can hold, so that the list is not
    // moved to fresh memory as it grows: what is never written costs no page.
    entities.Reserve(static_cast<size_t>(length / kShortestControl));
    const XML_PARSER::DocumentReader reader{
        FirstControl, [&](pugi::xml_node documentElement, CWellFormednessCheck& check) {
            return ReadControls(documentElement, check, entities);
        }};
    load(reader);
    const bool wellFormed = xml.HasDocumentElement();
    const bool isMockup = wellFormed && xml.Is_Node_Name("skelvar");
    const CDiagramEntityList::ChangeBatch batch(container);
    if (wellFormed) {
        container.AddBatch(entities);
    }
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
    const MockupTextKind kind =
        ReadMockup(container, xml, isFileLoad, text.size(), [&](const XML_PARSER::DocumentReader& read) {
        xml.Load_Text(text, read);
    });
    return kind != MockupTextKind::NotXml || IsBlank(text);
}

MockupTextKind ReadEntitiesXmlUtf8(CDiagramEntityList& container, QByteArray utf8, bool isFileLoad) {
    const bool blank = IsBlankUtf8(utf8);
    XML_PARSER& xml = CSkelvarXML::Of(container);
    const qsizetype length = utf8.size();
    const MockupTextKind kind =
        ReadMockup(container, xml, isFileLoad, length, [&](const XML_PARSER::DocumentReader& read) {
        xml.Load_Utf8(std::move(utf8), read);
    });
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
    // In place: the result is never longer. One pass gives the same result
    // as replacing "%0D", "%0A", "%09" and then "%25" in turn: the sequences
    // cannot overlap, and what an earlier replacement produces never
    // completes a later sequence.
    QChar* const begin = text.data();
    const QChar* in = begin + firstPercent;
    const QChar* const end = begin + text.size();
    QChar* out = begin + firstPercent;
    while (in != end) {
        const QChar replacement =
            *in == u'%' && end - in > 2 ? UnescapedCharacter(in[1].unicode(), in[2].unicode()) : QChar();
        if (replacement.isNull()) {
            *out++ = *in++;
        } else {
            *out++ = replacement;
            in += 3;
        }
    }
    text.truncate(out - begin);
    return text;
}
