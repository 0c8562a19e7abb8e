#pragma once

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Holds a document that pugixml has just parsed in place to the rules of XML
// that pugixml leaves unchecked, one node at a time in document order, and
// resolves the references in text and attribute values on the way (or leaves
// them to be resolved as each value is read, see Resolved). The
// document must have been parsed without resolving references (so that "&"
// written as "&amp;" can be told from a bare "&") and as a fragment (so that
// text outside the document element is kept and can be refused).
//
// Besides XML it accepts exactly one form that XML forbids, because our own
// writer produces it: U+FFFE and U+FFFF as they stand, only in text and
// attribute values. A reference to a character that XML forbids is refused
// wherever it stands, as no writer of ours makes one. It refuses a document
// type declaration with declarations of its own: they are not read, so an
// entity declared there could not be resolved.
//
// Invalid UTF-8 counts as U+FFFD, which is how the text is decoded later.
class CWellFormednessCheck {
public:
    // source: the buffer the document was parsed from in place. Without
    // resolve, the check changes nothing in the document: its references
    // stay as written, for Resolved to resolve when a value is read.
    // asciiSource: the source holds no byte beyond ASCII. The parser lets
    // only ASCII names through that XML allows, so element and attribute
    // names then need no second look.
    explicit CWellFormednessCheck(std::string_view source, bool resolve = true, bool asciiSource = false);

    // A reference at the start of a zero-terminated text ("&...;"): the
    // character it stands for and its length, 0 when it is none that XML
    // allows.
    struct Reference {
        char32_t character;
        size_t length;
    };
    static Reference ReferenceAt(const char* text);

    // The value of a node that passed a check without resolve, with its
    // references resolved into buffer; firstReference: where its first
    // reference starts.
    static const char* Resolved(const char* value, const char* firstReference, std::string& buffer);

    // False as soon as the node breaks a rule; the document is then not
    // well-formed and must not be read. Otherwise the references in the
    // node's values have been resolved, when the check resolves. topLevel:
    // the node is a child of the document node.
    bool Accept(pugi::xml_node node, bool topLevel);
    // Accept for a node away from the top level, of the type that the
    // caller has already asked it for.
    bool Accept(pugi::xml_node node, pugi::xml_node_type type);
    // After the last node: whether the document had its one element.
    bool HasDocumentElement() const { return m_elements == 1; }

    // Accept for every node below node (not the node itself), in document
    // order; none of them may be at the top level. Iterative, so any depth
    // is safe.
    bool AcceptBelow(pugi::xml_node node);
    // Accept for the node and everything below it, away from the top level.
    bool AcceptWithin(pugi::xml_node node);
    bool AcceptWithin(pugi::xml_node node, pugi::xml_node_type type);

    // The parts of Accept for an element, for a reader that walks the
    // element's attributes itself: the element's name, then each attribute
    // as it comes, with its name and value as the document holds them,
    // then AcceptAttributeNames once after the last one. Together they
    // accept what Accept would.
    struct AttributeNames {
        uint64_t bits = 0; // NameBit of every name so far
        bool mayRepeat = false;
    };
    bool AcceptElementName(pugi::xml_node element) const;
    bool AcceptAttribute(pugi::xml_attribute attribute, const char* name, const char* value,
                         AttributeNames& seen);
    // AcceptAttribute for an attribute whose value the reader has found to
    // be ASCII digits only, in which there is nothing to resolve or refuse:
    // only the name is left to check.
    bool AcceptDigitsAttribute(const char* name, AttributeNames& seen);
    bool AcceptAttributeNames(pugi::xml_node element, const AttributeNames& seen);

private:
    bool AcceptTopLevel(pugi::xml_node node);
    bool AcceptDeclaration(pugi::xml_node declaration) const;
    bool AcceptDocumentType(pugi::xml_node documentType) const;
    bool AcceptElement(pugi::xml_node element);
    bool HasDuplicateAttributeNames(pugi::xml_node element);
    // The first byte of the value that the table marks: the terminator, a
    // forbidden control character, "&" or other.
    const char* FindSpecialInValue(const char* value, const std::array<bool, 256>& special, char other) const;
    bool ResolveText(pugi::xml_node node);
    bool ResolveAttributeValue(pugi::xml_attribute attribute, const char* value);
    // Resolves the references of a value that holds something to resolve or
    // refuse, from the first such byte on; store sets a resolved value that
    // is not in the source buffer. False when the value holds a character or
    // reference that is not allowed.
    template <typename Store>
    bool ResolveValue(const char* raw, const char* firstSpecial, bool inAttribute, Store store);

    const char* m_source;
    const char* m_sourceEnd;
    bool m_resolve;
    bool m_namesParsed;
    int m_topLevelNodes = 0;
    int m_elements = 0;
    bool m_documentTypeSeen = false;
    std::string m_resolved;
    std::vector<std::string_view> m_attributeNames;
};
