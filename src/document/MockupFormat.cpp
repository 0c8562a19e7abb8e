#include "document/MockupFormat.h"

#include "controls/ControlCatalogue.h"
#include "document/SkelvarXML.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <limits>

namespace {

void WriteControl(XML_PARSER& xml, const CDiagramEntity& entity) {
    const EntityRecord& record = entity.m_record;
    xml.Go_To_Ancestor(QStringLiteral("controls"));
    xml.Add_Last_Child(QStringLiteral("control"));
    xml.Set_Attribute_Value(QStringLiteral("type"), entity.GetKindName());
    xml.Set_Attribute_Int(QStringLiteral("left"), TruncToInt(record.left));
    xml.Set_Attribute_Int(QStringLiteral("top"), TruncToInt(record.top));
    xml.Set_Attribute_Int(QStringLiteral("width"), TruncToInt(record.right - record.left));
    xml.Set_Attribute_Int(QStringLiteral("height"), TruncToInt(record.bottom - record.top));
    xml.Set_Attribute_Int(QStringLiteral("group"), record.group);
    // Kinds without properties never store their text or scroll bars.
    if (record.hasProperties == 0) {
        return;
    }
    xml.Add_Last_Child(QStringLiteral("properties"));
    const QString text = entity.GetText();
    if (!text.isEmpty()) {
        xml.Go_To_Ancestor(QStringLiteral("properties"));
        xml.Add_Last_Child(QStringLiteral("text"));
        xml.Set_TextValue(EscapeMockupText(text));
    }
    if (record.horizontalScrollBar != 0) {
        xml.Go_To_Ancestor(QStringLiteral("properties"));
        xml.Add_Last_Child(QStringLiteral("hscrollbar"));
        xml.Set_TextValue(QStringLiteral("true"));
    }
    if (record.verticalScrollBar != 0) {
        xml.Go_To_Ancestor(QStringLiteral("properties"));
        xml.Add_Last_Child(QStringLiteral("vscrollbar"));
        xml.Set_TextValue(QStringLiteral("true"));
    }
}

// A decimal integer as the C library's atoi reads it (leading white space,
// an optional sign, the digits up to the first other character; 0 without
// digits), but saturated at the 32-bit limits instead of overflowing.
int ParseMockupInt(const QString& value) {
    const QChar* c = value.constData();
    const QChar* end = c + value.size();
    while (c != end && (*c == u' ' || (c->unicode() >= u'\t' && c->unicode() <= u'\r'))) {
        ++c;
    }
    bool negative = false;
    if (c != end && (*c == u'-' || *c == u'+')) {
        negative = *c == u'-';
        ++c;
    }
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    long long magnitude = 0;
    for (; c != end && c->unicode() >= u'0' && c->unicode() <= u'9'; ++c) {
        magnitude = std::min(magnitude * 10 + (c->unicode() - u'0'), kLimit);
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(signedValue, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// The children of "properties", if the control has one. The cursor ends on
// the control node again.
void ReadProperties(XML_PARSER& xml, EntityRecord& record) {
    if (!xml.Go_To_Child(QStringLiteral("properties"))) {
        return;
    }
    if (xml.Go_To_First_Child()) {
        do {
            const QString name = xml.Get_Node_Name();
            if (name == u"text") {
                record.text = UnescapeMockupText(xml.Get_TextValue());
            } else if (name == u"hscrollbar") {
                if (xml.Get_TextValue() == u"true") {
                    record.horizontalScrollBar = 1;
                }
            } else if (name == u"vscrollbar") {
                if (xml.Get_TextValue() == u"true") {
                    record.verticalScrollBar = 1;
                }
            }
        } while (xml.Go_To_Next_Sibling());
        xml.Go_To_Parent();
    }
    xml.Go_To_Parent();
}

// The record of the control under the cursor. The attributes are taken in a
// fixed order, so width and height always add to the left and top just read.
EntityRecord ReadControl(XML_PARSER& xml) {
    EntityRecord record;
    int left = 0;
    int top = 0;
    if (xml.Has_Attribute(QStringLiteral("type"))) {
        record.kindName = xml.Get_Attribute_Value();
    }
    if (xml.Has_Attribute(QStringLiteral("left"))) {
        left = ParseMockupInt(xml.Get_Attribute_Value());
        record.left = left;
    }
    if (xml.Has_Attribute(QStringLiteral("top"))) {
        top = ParseMockupInt(xml.Get_Attribute_Value());
        record.top = top;
    }
    if (xml.Has_Attribute(QStringLiteral("width"))) {
        record.right = SaturatedAdd(left, ParseMockupInt(xml.Get_Attribute_Value()));
    }
    if (xml.Has_Attribute(QStringLiteral("height"))) {
        record.bottom = SaturatedAdd(top, ParseMockupInt(xml.Get_Attribute_Value()));
    }
    if (xml.Has_Attribute(QStringLiteral("group"))) {
        record.group = ParseMockupInt(xml.Get_Attribute_Value());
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
    return c == u'%' || c == u'\r' || c == u'\n' || c == u'\t';
}

} // namespace

QString WriteEntitiesXml(CDiagramEntityList& container, bool markSaved) {
    XML_PARSER& xml = CSkelvarXML::Of(container);
    xml.Reset_Document();
    xml.Add_First_Child(QStringLiteral("skelvar"));
    xml.Set_Attribute_Value(QStringLiteral("version"), QStringLiteral("1.0"));
    xml.Set_Attribute_Value(QStringLiteral("encoding"), QStringLiteral("UTF-8"));
    xml.Add_First_Child(QStringLiteral("controls"));
    for (int i = 0; i < container.GetCount(); ++i) {
        WriteControl(xml, *container.GetAt(i));
    }
    const QString text = xml.Get_XML_Text();
    xml.Reset_Document();
    if (markSaved) {
        container.SetModified(false);
    }
    return text;
}

bool ReadEntitiesXml(CDiagramEntityList& container, const QString& text, bool isFileLoad) {
    XML_PARSER& xml = CSkelvarXML::Of(container);
    const bool wellFormed = xml.Load_Text(text);
    // Only the first "control" found and the nodes that follow it at the same
    // level are controls; a sibling that is a text node ends the list.
    if (xml.Find_Descendant(QStringLiteral("control"))) {
        do {
            CDiagramEntity* entity = CreateEntityForKind(ReadControl(xml));
            if (entity != nullptr) {
                container.Add(entity); // the container owns it
            }
        } while (xml.Go_To_Next_Sibling());
    }
    xml.Reset_Document();
    container.SetModified(!isFileLoad);
    return wellFormed || IsBlank(text);
}

QString EscapeMockupText(const QString& text) {
    if (std::none_of(text.begin(), text.end(), IsEscapedCharacter)) {
        return text;
    }
    QString escaped;
    escaped.reserve(text.size() + text.size() / 4);
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'%':
            escaped += u"%25";
            break;
        case u'\r':
            escaped += u"%0D";
            break;
        case u'\n':
            escaped += u"%0A";
            break;
        case u'\t':
            escaped += u"%09";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// One pass over the text gives the same result as replacing "%0D", "%0A",
// "%09" and then "%25" in turn: the sequences cannot overlap, and what an
// earlier replacement produces never completes a later sequence.
QString UnescapeMockupText(const QString& text) {
    if (!text.contains(u'%')) {
        return text;
    }
    QString plain;
    plain.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c == u'%' && i + 2 < size) {
            const QStringView code = QStringView(text).mid(i + 1, 2);
            QChar replacement;
            if (code == u"0D") {
                replacement = u'\r';
            } else if (code == u"0A") {
                replacement = u'\n';
            } else if (code == u"09") {
                replacement = u'\t';
            } else if (code == u"25") {
                replacement = u'%';
            }
            if (!replacement.isNull()) {
                plain += replacement;
                i += 2;
                continue;
            }
        }
        plain += c;
    }
    return plain;
}
