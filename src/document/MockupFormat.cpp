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
#include <limits>
#include <string_view>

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

// The children of "properties", if the control has one. The cursor ends on
// the control node again.
void ReadProperties(XML_PARSER& xml, EntityRecord& record) {
    if (!xml.Go_To_Child("properties")) {
        return;
    }
    if (xml.Go_To_First_Child()) {
        do {
            if (xml.Is_Node_Name("text")) {
                record.text = UnescapeMockupText(xml.Get_TextValue());
            } else if (xml.Is_Node_Name("hscrollbar")) {
                if (xml.Get_TextValue() == u"true") {
                    record.horizontalScrollBar = 1;
                }
            } else if (xml.Is_Node_Name("vscrollbar")) {
                if (xml.Get_TextValue() == u"true") {
                    record.verticalScrollBar = 1;
                }
            }
        } while (xml.Go_To_Next_Sibling());
        xml.Go_To_Parent();
    }
    xml.Go_To_Parent();
}

// The kind names of one document as strings. A mockup repeats a few dozen
// names over and over: converting each once, and letting every entity of a
// kind share its string, spares a conversion and an allocation per control.
// A small direct-mapped cache keyed by the document's own UTF-8 (which lives
// as long as the document) is enough; a name that loses its slot is simply
// converted again.
class KindNames {
public:
    QString Of(XML_PARSER& xml) {
        const std::string_view utf8 = xml.Get_Attribute_Utf8();
        Slot& slot = m_slots[SlotOf(utf8)];
        if (slot.utf8.data() == nullptr || slot.utf8 != utf8) {
            slot = {utf8, xml.Get_Attribute_Value()};
        }
        return slot.name;
    }

private:
    struct Slot {
        std::string_view utf8;
        QString name;
    };

    static size_t SlotOf(std::string_view utf8) {
        uint32_t hash = 2166136261u; // FNV-1a
        for (char c : utf8) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        }
        return hash % kSlots;
    }

    static constexpr size_t kSlots = 128;
    std::array<Slot, kSlots> m_slots;
};

// The record of the control under the cursor. The attributes are taken in a
// fixed order, so width and height always add to the left and top just read.
// Numbers are parsed from the document's own UTF-8: only ASCII counts in
// them, so this reads the same as parsing Get_Attribute_Value.
EntityRecord ReadControl(XML_PARSER& xml, KindNames& kindNames) {
    EntityRecord record;
    int left = 0;
    int top = 0;
    if (xml.Has_Attribute("type")) {
        record.kindName = kindNames.Of(xml);
    }
    if (xml.Has_Attribute("left")) {
        left = ParseMockupInt(xml.Get_Attribute_Utf8());
        record.left = left;
    }
    if (xml.Has_Attribute("top")) {
        top = ParseMockupInt(xml.Get_Attribute_Utf8());
        record.top = top;
    }
    if (xml.Has_Attribute("width")) {
        record.right = SaturatedAdd(left, ParseMockupInt(xml.Get_Attribute_Utf8()));
    }
    if (xml.Has_Attribute("height")) {
        record.bottom = SaturatedAdd(top, ParseMockupInt(xml.Get_Attribute_Utf8()));
    }
    if (xml.Has_Attribute("group")) {
        record.group = ParseMockupInt(xml.Get_Attribute_Utf8());
    }
    ReadProperties(xml, record);
    return record;
}

bool IsBlank(const QString& text) {
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n' && c != QChar(0xFEFF)) {
            return false;
        }
    }
    return true;
}

bool IsEscapedCharacter(QChar c) {
    return !MockupEscapeOf(c.unicode()).empty();
}

// The character an escape code stands for, or a null character.
QChar UnescapedCharacter(QChar first, QChar second) {
    if (first == u'0') {
        switch (second.unicode()) {
        case u'D':
            return u'\r';
        case u'A':
            return u'\n';
        case u'9':
            return u'\t';
        default:
            return QChar();
        }
    }
    return first == u'2' && second == u'5' ? QChar(u'%') : QChar();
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
    const CDiagramEntityList::ChangeBatch batch(container);
    XML_PARSER& xml = CSkelvarXML::Of(container);
    const bool wellFormed = xml.Load_Text(text);
    // Only the first "control" found and the nodes that follow it at the same
    // level are controls; a sibling that is a text node ends the list.
    if (xml.Find_Descendant("control")) {
        KindNames kindNames;
        do {
            CDiagramEntity* entity = CreateEntityForKind(ReadControl(xml, kindNames));
            if (entity != nullptr) {
                container.Add(entity); // the container owns it
            }
        } while (xml.Go_To_Next_Sibling());
    }
    xml.Reset_Document();
    container.SetModified(!isFileLoad);
    return wellFormed || IsBlank(text);
}

std::u16string_view MockupEscapeOf(char16_t c) {
    switch (c) {
    case u'%':
        return u"%25";
    case u'\r':
        return u"%0D";
    case u'\n':
        return u"%0A";
    case u'\t':
        return u"%09";
    default:
        return {};
    }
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

// One pass over the text gives the same result as replacing "%0D", "%0A",
// "%09" and then "%25" in turn: the sequences cannot overlap, and what an
// earlier replacement produces never completes a later sequence. The text
// only shrinks, so it is unescaped in place.
QString UnescapeMockupText(QString text) {
    const qsizetype firstPercent = text.indexOf(u'%');
    if (firstPercent < 0) {
        return text;
    }
    QChar* const begin = text.data();
    QChar* out = begin + firstPercent;
    const QChar* in = out;
    const QChar* const end = begin + text.size();
    while (in != end) {
        const QChar replacement =
            *in == u'%' && end - in > 2 ? UnescapedCharacter(in[1], in[2]) : QChar();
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
