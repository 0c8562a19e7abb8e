#include "document/WellFormednessCheck.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using ByteTable = std::array<bool, 256>;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

constexpr bool IsForbiddenControl(unsigned char c) {
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// The bytes a scan of a zero-terminated value must stop at: the terminator,
// the forbidden control characters and the given others. Everything else
// passes as it is.
constexpr ByteTable ControlsAnd(std::string_view others) {
    ByteTable table{};
    for (unsigned c = 0; c < 0x20; ++c) {
        table[c] = c == 0 || IsForbiddenControl(static_cast<unsigned char>(c));
    }
    for (char c : others) {
        table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}

constexpr ByteTable kSpecialInText = ControlsAnd("&]");
constexpr ByteTable kSpecialInAttribute = ControlsAnd("&<");

const char* FindSpecial(const char* text, const ByteTable& special) {
    while (!special[static_cast<unsigned char>(*text)]) {
        ++text;
    }
    return text;
}

// FindSpecial for a value whose bytes up to end may all be read, where
// "&" and other are the only special bytes beyond the control characters:
// sixteen bytes at a time, each block with none of them passed in one step.
// Bytes beyond ASCII and the allowed control characters stop a block too
// and are passed one at a time.
const char* FindSpecialBefore(const char* text, const char* end, const ByteTable& special, char other) {
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i ampersand = _mm_set1_epi8('&');
    const __m128i otherByte = _mm_set1_epi8(other);
    while (end - text >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
        // Signed, so bytes beyond ASCII count as below the space too.
        const __m128i stops = _mm_or_si128(_mm_cmplt_epi8(bytes, space),
                                           _mm_or_si128(_mm_cmpeq_epi8(bytes, ampersand), _mm_cmpeq_epi8(bytes, otherByte)));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
        if (mask == 0) {
            text += 16;
            continue;
        }
        // Most values are short and hold nothing special: the first stop is
        // their terminator, told without reading the byte again.
        const auto zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
        if ((mask & (0u - mask) & zeros) != 0) {
            return text + std::countr_zero(mask);
        }
        text += std::countr_zero(mask);
        if (special[static_cast<unsigned char>(*text)]) {
            return text;
        }
        ++text;
    }
#endif
    return FindSpecial(text, special);
}

struct CodePoint {
    char32_t value;
    size_t length;
};

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return c >= low && c <= high;
}

// The character at the start of a non-empty text. A byte that does not start
// a valid sequence counts as U+FFFD, one byte long.
CodePoint DecodeUtf8(std::string_view text) {
    const auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0; };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    if (lead >= 0xC2 && lead <= 0xDF && IsContinuation(byte(1))) {
        return {static_cast<char32_t>((lead & 0x1F) << 6 | (byte(1) & 0x3F)), 2};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
        if (IsContinuation(byte(1), low, high) && IsContinuation(byte(2))) {
            return {static_cast<char32_t>((lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F)), 3};
        }
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        if (IsContinuation(byte(1), low, high) && IsContinuation(byte(2)) && IsContinuation(byte(3))) {
            return {static_cast<char32_t>((lead & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
                                          (byte(3) & 0x3F)),
                    4};
        }
    }
    return {kReplacement, 1};
}

// Moves [from, to) to out, which may overlap it, and returns the end of what
// was written.
char* MoveText(const char* from, const char* to, char* out) {
    const auto length = static_cast<size_t>(to - from);
    std::memmove(out, from, length);
    return out + length;
}

// Writes the UTF-8 of c at out and returns the end of what was written.
char* WriteUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | c >> 6);
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | c >> 12);
        *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | c >> 18);
        *out++ = static_cast<char>(0x80 | (c >> 12 & 0x3F));
        *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

constexpr bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

constexpr bool IsNameStartChar(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

constexpr bool IsNameChar(char32_t c) {
    return IsNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Which ASCII characters may start a name and which may follow: names are
// nearly always ASCII, and a table spares decoding them.
constexpr std::array<unsigned char, 0x80> kAsciiNameClass = [] {
    std::array<unsigned char, 0x80> table{};
    for (char32_t c = 0; c < 0x80; ++c) {
        table[c] = static_cast<unsigned char>((IsNameStartChar(c) ? 1 : 0) | (IsNameChar(c) ? 2 : 0));
    }
    return table;
}();

// The length of the name at the start of text; 0 when it does not start with one.
size_t NameLength(std::string_view text) {
    size_t length = 0;
    while (length < text.size()) {
        const auto byte = static_cast<unsigned char>(text[length]);
        const bool first = length == 0;
        if (byte < 0x80) {
            if ((kAsciiNameClass[byte] & (first ? 1 : 2)) == 0) {
                break;
            }
            ++length;
            continue;
        }
        const CodePoint c = DecodeUtf8(text.substr(length));
        if (!(first ? IsNameStartChar(c.value) : IsNameChar(c.value))) {
            break;
        }
        length += c.length;
    }
    return length;
}

bool IsName(std::string_view text) {
    return !text.empty() && NameLength(text) == text.size();
}

size_t LengthIfNameBeyondAscii(const char* text) {
    const std::string_view name = text;
    return IsName(name) ? name.size() : 0;
}

// The length of the zero-terminated text when it is one name, 0 otherwise.
// Element and attribute names are checked by the thousand: a plain ASCII
// name is measured and checked in the same pass.
inline size_t LengthIfName(const char* text) {
    const auto* at = reinterpret_cast<const unsigned char*>(text);
    if (*at < 0x80 && (kAsciiNameClass[*at] & 1) != 0) {
        do {
            ++at;
        } while (*at < 0x80 && (kAsciiNameClass[*at] & 2) != 0);
        if (*at == '\0') {
            return static_cast<size_t>(at - reinterpret_cast<const unsigned char*>(text));
        }
    }
    return LengthIfNameBeyondAscii(text);
}

// A bit for a non-empty name by its first two bytes (the second may be
// the terminator): names with different bits cannot be equal.
inline uint64_t NameBit(const char* name) {
    const auto first = static_cast<unsigned char>(name[0]);
    const auto second = static_cast<unsigned char>(name[1]);
    return uint64_t{1} << ((first * 7 + second) % 64);
}

// Only tab, line feed and carriage return among the control characters, and
// neither U+FFFE nor U+FFFF. A scan of bytes is enough: no other character of
// XML is forbidden, and invalid UTF-8 counts as U+FFFD.
bool HasOnlyXmlChars(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsForbiddenControl(c)) {
            return false;
        }
        const std::string_view next = text.substr(i + 1, 2);
        if (c == 0xEF && (next == "\xBF\xBE" || next == "\xBF\xBF")) {
            return false;
        }
    }
    return true;
}

size_t SpaceLength(std::string_view text) {
    size_t length = 0;
    while (length < text.size() && IsSpace(text[length])) {
        ++length;
    }
    return length;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigitValue(char c) {
    if (IsDecimalDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// The named entity at the start of name (what follows "&"), by its first
// letter, so that most references cost one comparison: its character and
// length with the ";", 0 for none.
CodePoint NamedEntity(const char* name) {
    const auto is = [name](std::string_view entity) { return std::strncmp(name, entity.data(), entity.size()) == 0; };
    switch (name[0]) {
    case 'l':
        return is("lt;") ? CodePoint{'<', 3} : CodePoint{0, 0};
    case 'g':
        return is("gt;") ? CodePoint{'>', 3} : CodePoint{0, 0};
    case 'a':
        return is("amp;") ? CodePoint{'&', 4} : is("apos;") ? CodePoint{'\'', 5} : CodePoint{0, 0};
    case 'q':
        return is("quot;") ? CodePoint{'"', 5} : CodePoint{0, 0};
    default:
        return {0, 0};
    }
}

// The character a reference at the start of the zero-terminated text
// ("&...;") stands for and the reference's length; length 0 when it is no
// reference XML allows.
CodePoint ParseReference(const char* text) {
    constexpr CodePoint kNone{0, 0};
    if (text[1] != '#') {
        const CodePoint entity = NamedEntity(text + 1);
        return entity.length != 0 ? CodePoint{entity.value, entity.length + 1} : kNone;
    }
    const bool hex = text[2] == 'x';
    const char* const digits = text + (hex ? 3 : 2);
    const char* end = digits;
    constexpr char32_t kBeyondUnicode = 0x110000;
    char32_t value = 0;
    for (; hex ? HexDigitValue(*end) >= 0 : IsDecimalDigit(*end); ++end) {
        const int digit = HexDigitValue(*end);
        value = std::min<char32_t>(value * (hex ? 16 : 10) + static_cast<char32_t>(digit), kBeyondUnicode);
    }
    if (end == digits || *end != ';') {
        return kNone;
    }
    return IsXmlChar(value) ? CodePoint{value, static_cast<size_t>(end + 1 - text)} : kNone;
}

// A quoted literal at the start of text, as the document type declares its
// identifiers with; its length with the quotes, 0 when there is none.
size_t LiteralLength(std::string_view text, bool publicId) {
    if (text.empty() || (text[0] != '"' && text[0] != '\'')) {
        return 0;
    }
    const size_t close = text.find(text[0], 1);
    if (close == std::string_view::npos) {
        return 0;
    }
    if (publicId) {
        static constexpr std::string_view kPunctuation = " \r\n-'()+,./:=?;!*#@$_%";
        for (char c : text.substr(1, close - 1)) {
            const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            if (!alphanumeric && kPunctuation.find(c) == std::string_view::npos) {
                return 0;
            }
        }
    }
    return close + 1;
}

// The external identifier of a document type at the start of text, with the
// white space before it; its length, 0 when there is none.
size_t ExternalIdLength(std::string_view text) {
    const size_t space = SpaceLength(text);
    std::string_view rest = text.substr(space);
    const bool system = rest.starts_with("SYSTEM");
    if (space == 0 || (!system && !rest.starts_with("PUBLIC"))) {
        return 0;
    }
    rest.remove_prefix(6);
    if (!system) {
        const size_t separator = SpaceLength(rest);
        const size_t publicId = separator > 0 ? LiteralLength(rest.substr(separator), true) : 0;
        if (publicId == 0) {
            return 0;
        }
        rest.remove_prefix(separator + publicId);
    }
    const size_t separator = SpaceLength(rest);
    const size_t systemId = separator > 0 ? LiteralLength(rest.substr(separator), false) : 0;
    if (systemId == 0) {
        return 0;
    }
    rest.remove_prefix(separator + systemId);
    return static_cast<size_t>(rest.data() - text.data());
}

bool IsVersionNumber(std::string_view version) {
    return version.starts_with("1.") &&
           std::all_of(version.begin() + 2, version.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads a value from its first byte to resolve or refuse on. With out set
// to the value itself, resolves its references where they stand: each
// reference is at least as long as the UTF-8 of its character, so the
// resolved text never overtakes what is still to be read. With out null,
// only checks. False when the value holds a character or reference that is
// not allowed; changed tells whether there was anything to resolve.
bool ResolveReferences(char* out, const char* value, const char* firstSpecial, bool inAttribute, bool& changed) {
    const ByteTable& special = inAttribute ? kSpecialInAttribute : kSpecialInText;
    const char* copied = value;
    const char* at = firstSpecial;
    changed = false;
    while (*at != '\0') {
        if (*at == ']') {
            if (at[1] == ']' && at[2] == '>') {
                return false;
            }
            at = FindSpecial(at + 1, special);
            continue;
        }
        if (*at != '&') {
            return false; // a control character, or "<" in an attribute value
        }
        const CodePoint reference = ParseReference(at);
        if (reference.length == 0) {
            return false;
        }
        if (out != nullptr) {
            out = MoveText(copied, at, out);
            out = WriteUtf8(out, reference.value);
        }
        changed = true;
        at += reference.length;
        copied = at;
        at = FindSpecial(at, special);
    }
    if (changed && out != nullptr) {
        *MoveText(copied, at, out) = '\0';
    }
    return true;
}

} // namespace

CWellFormednessCheck::Reference CWellFormednessCheck::ReferenceAt(const char* text) {
    const CodePoint reference = ParseReference(text);
    return {reference.value, reference.length};
}

// Resolves straight into the buffer: the resolved text is never longer.
const char* CWellFormednessCheck::Resolved(const char* value, const char* reference, std::string& buffer) {
    buffer.resize(std::strlen(value) + 1);
    bool changed = false;
    if (!ResolveReferences(buffer.data(), value, reference, true, changed)) {
        buffer[0] = '\0'; // refused by the check too, so the load fails and drops what was read
    }
    return buffer.c_str();
}

// Values are nearly always where the parser left them, in the source, whose
// bytes up to its end may all be read.
const char* CWellFormednessCheck::FindSpecialInValue(const char* value, const ByteTable& special, char other) const {
    const std::less<const char*> before;
    const bool inSource = !before(value, m_source) && before(value, m_sourceEnd);
    return inSource ? FindSpecialBefore(value, m_sourceEnd, special, other) : FindSpecial(value, special);
}

// Most values hold nothing to resolve or refuse, which one scan tells.
inline bool CWellFormednessCheck::ResolveText(pugi::xml_node node) {
    const char* value = node.value();
    const char* special = FindSpecialInValue(value, kSpecialInText, ']');
    return *special == '\0' ||
           ResolveValue(value, special, false, [&](const char* resolved) { return node.set_value(resolved); });
}

inline bool CWellFormednessCheck::ResolveAttributeValue(pugi::xml_attribute attribute, const char* value) {
    const char* special = FindSpecialInValue(value, kSpecialInAttribute, '<');
    return *special == '\0' ||
           ResolveValue(value, special, true, [&](const char* resolved) { return attribute.set_value(resolved); });
}

CWellFormednessCheck::CWellFormednessCheck(std::string_view source, bool resolve, bool asciiSource)
    : m_source(source.data()), m_sourceEnd(source.data() + source.size()), m_resolve(resolve),
      m_namesParsed(asciiSource) {}

bool CWellFormednessCheck::Accept(pugi::xml_node node, bool topLevel) {
    return (!topLevel || AcceptTopLevel(node)) && Accept(node, node.type());
}

bool CWellFormednessCheck::Accept(pugi::xml_node node, pugi::xml_node_type type) {
    switch (type) {
    case pugi::node_element:
        return AcceptElement(node);
    case pugi::node_pcdata:
        return ResolveText(node);
    case pugi::node_cdata:
        return HasOnlyXmlChars(node.value());
    case pugi::node_comment: {
        const std::string_view comment = node.value();
        return comment.find("--") == std::string_view::npos && !comment.ends_with('-') &&
               HasOnlyXmlChars(comment);
    }
    case pugi::node_pi:
        // "xml" in any case is kept for the declaration.
        return IsName(node.name()) && !EqualsIgnoringAsciiCase(node.name(), "xml") &&
               HasOnlyXmlChars(node.value());
    default:
        // The declaration and the document type, checked at the top level,
        // the only place where pugixml keeps them.
        return true;
    }
}

bool CWellFormednessCheck::AcceptTopLevel(pugi::xml_node node) {
    const bool first = m_topLevelNodes++ == 0;
    switch (node.type()) {
    case pugi::node_declaration:
        return first && AcceptDeclaration(node);
    case pugi::node_doctype:
        if (m_documentTypeSeen || m_elements > 0) {
            return false;
        }
        m_documentTypeSeen = true;
        return AcceptDocumentType(node);
    case pugi::node_element:
        return ++m_elements == 1;
    case pugi::node_comment:
    case pugi::node_pi:
        return true;
    default:
        return false; // text outside the document element
    }
}

// Only at the very start, after a byte-order mark at most, with exactly the
// pseudo-attributes XML names, in their order. Mockups are UTF-8: another
// encoding named here would be read wrongly, so it is refused.
bool CWellFormednessCheck::AcceptDeclaration(pugi::xml_node declaration) const {
    const char* name = declaration.name();
    const size_t mark = std::strncmp(m_source, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    if (name != m_source + mark + 2 || std::strcmp(name, "xml") != 0) {
        return false;
    }
    pugi::xml_attribute attribute = declaration.first_attribute();
    if (std::strcmp(attribute.name(), "version") != 0 || !IsVersionNumber(attribute.value())) {
        return false;
    }
    attribute = attribute.next_attribute();
    if (std::strcmp(attribute.name(), "encoding") == 0) {
        const std::string_view encoding = attribute.value();
        if (!EqualsIgnoringAsciiCase(encoding, "UTF-8") && !EqualsIgnoringAsciiCase(encoding, "UTF8")) {
            return false;
        }
        attribute = attribute.next_attribute();
    }
    if (std::strcmp(attribute.name(), "standalone") == 0) {
        const std::string_view standalone = attribute.value();
        if (standalone != "yes" && standalone != "no") {
            return false;
        }
        attribute = attribute.next_attribute();
    }
    return attribute.empty();
}

// A name and an external identifier at most. An internal subset with
// declarations is refused (see the class comment); an empty one is harmless.
bool CWellFormednessCheck::AcceptDocumentType(pugi::xml_node documentType) const {
    const char* value = documentType.value();
    std::string_view rest = value;
    if (rest.empty() || !IsSpace(value[-1]) || !HasOnlyXmlChars(rest)) {
        return false;
    }
    const size_t name = NameLength(rest);
    if (name == 0) {
        return false;
    }
    rest.remove_prefix(name);
    rest.remove_prefix(ExternalIdLength(rest));
    rest.remove_prefix(SpaceLength(rest));
    if (rest.starts_with('[')) {
        rest.remove_prefix(1);
        rest.remove_prefix(SpaceLength(rest));
        if (!rest.starts_with(']')) {
            return false;
        }
        rest.remove_prefix(1);
        rest.remove_prefix(SpaceLength(rest));
    }
    return rest.empty();
}

bool CWellFormednessCheck::AcceptElement(pugi::xml_node element) {
    if (!AcceptElementName(element)) {
        return false;
    }
    // Past the last attribute the name is empty, which no parsed
    // attribute's is: that spares asking whether it is empty.
    AttributeNames seen;
    const char* name;
    for (pugi::xml_attribute attribute = element.first_attribute(); *(name = attribute.name()) != '\0';
         attribute = attribute.next_attribute()) {
        if (!AcceptAttribute(attribute, name, attribute.value(), seen)) {
            return false;
        }
    }
    return AcceptAttributeNames(element, seen);
}

bool CWellFormednessCheck::AcceptElementName(pugi::xml_node element) const {
    return m_namesParsed || LengthIfName(element.name()) != 0;
}

bool CWellFormednessCheck::AcceptAttribute(pugi::xml_attribute attribute, const char* name, const char* value,
                                           AttributeNames& seen) {
    return AcceptDigitsAttribute(name, seen) && ResolveAttributeValue(attribute, value);
}

bool CWellFormednessCheck::AcceptDigitsAttribute(const char* name, AttributeNames& seen) {
    if (!m_namesParsed && LengthIfName(name) == 0) {
        return false;
    }
    // Names whose bits all differ cannot repeat, which settles nearly every
    // element without gathering and comparing names.
    const uint64_t bit = NameBit(name);
    seen.mayRepeat = seen.mayRepeat || (seen.bits & bit) != 0;
    seen.bits |= bit;
    return true;
}

bool CWellFormednessCheck::AcceptAttributeNames(pugi::xml_node element, const AttributeNames& seen) {
    return !seen.mayRepeat || !HasDuplicateAttributeNames(element);
}

bool CWellFormednessCheck::AcceptBelow(pugi::xml_node root) {
    pugi::xml_node node = root.first_child();
    while (!node.empty()) {
        if (!Accept(node, false)) {
            return false;
        }
        if (const pugi::xml_node child = node.first_child(); !child.empty()) {
            node = child;
            continue;
        }
        while (node != root && node.next_sibling().empty()) {
            node = node.parent();
        }
        node = node == root ? pugi::xml_node() : node.next_sibling();
    }
    return true;
}

bool CWellFormednessCheck::AcceptWithin(pugi::xml_node node) {
    return AcceptWithin(node, node.type());
}

// Only elements have children: below any other node there is nothing to walk.
bool CWellFormednessCheck::AcceptWithin(pugi::xml_node node, pugi::xml_node_type type) {
    return Accept(node, type) && (type != pugi::node_element || AcceptBelow(node));
}

bool CWellFormednessCheck::HasDuplicateAttributeNames(pugi::xml_node element) {
    m_attributeNames.clear();
    for (pugi::xml_attribute attribute = element.first_attribute(); !attribute.empty();
         attribute = attribute.next_attribute()) {
        m_attributeNames.emplace_back(attribute.name());
    }
    // Elements have a handful of attributes: comparing each pair is cheapest,
    // but a long list must not cost quadratic time.
    constexpr size_t kPairwiseLimit = 16;
    if (m_attributeNames.size() > kPairwiseLimit) {
        std::sort(m_attributeNames.begin(), m_attributeNames.end());
        return std::adjacent_find(m_attributeNames.begin(), m_attributeNames.end()) != m_attributeNames.end();
    }
    for (size_t i = 1; i < m_attributeNames.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            // Names are never empty; the first byte settles most pairs.
            const std::string_view a = m_attributeNames[i];
            const std::string_view b = m_attributeNames[j];
            if (a.size() == b.size() && a[0] == b[0] && a == b) {
                return true;
            }
        }
    }
    return false;
}

// A value in the source buffer is the parser's own copy of the text and is
// resolved where it stands, as setting a shorter value would write it there.
template <typename Store>
bool CWellFormednessCheck::ResolveValue(const char* raw, const char* firstSpecial, bool inAttribute, Store store) {
    const std::less<const char*> before;
    bool changed = false;
    if (!m_resolve) {
        return ResolveReferences(nullptr, raw, firstSpecial, inAttribute, changed);
    }
    if (!before(raw, m_source) && before(raw, m_sourceEnd)) {
        char* value = const_cast<char*>(raw);
        return ResolveReferences(value, value, firstSpecial, inAttribute, changed);
    }
    m_resolved = raw;
    char* copy = m_resolved.data();
    return ResolveReferences(copy, copy, copy + (firstSpecial - raw), inAttribute, changed) &&
           (!changed || store(m_resolved.c_str()));
}
