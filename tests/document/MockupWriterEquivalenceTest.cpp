// The mockup writer streams its text directly. These tests hold it to the
// text that building the same tree through XML_PARSER and serialising it
// gives, for the sample mockups and for texts that are hard to escape.
#include "document/MockupFormat.h"
#include "document/SkelvarXML.h"
#include "document/WideText.h"
#include "platform/Numbers.h"

#include "MockupFixtures.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Appends one control element under "controls", carrying the kind name, the left and top edges,
// the width and height, and the group. Width and height are taken in double as right - left and
// bottom - top before TruncToInt, so they are not the difference of truncated edges.
void BuildControl(XML_PARSER& xml, const CDiagramEntity& entity) {
    const EntityRecord& record = entity.m_record;
    // Going back to "controls" first makes each control a sibling of the last, wherever the
    // previous call left the cursor.
    xml.Go_To_Ancestor("controls");
    xml.Add_Last_Child("control");
    xml.Set_Attribute_Value("type", entity.GetKindName());
    xml.Set_Attribute_Int("left", TruncToInt(record.left));
    xml.Set_Attribute_Int("top", TruncToInt(record.top));
    xml.Set_Attribute_Int("width", TruncToInt(record.right - record.left));
    xml.Set_Attribute_Int("height", TruncToInt(record.bottom - record.top));
    xml.Set_Attribute_Int("group", record.group);
    // A zero flag means no properties element at all, even when the record has text or scroll-bar
    // flags.
    if (record.hasProperties == 0) {
        return;
    }
    xml.Add_Last_Child("properties");
    const QString text = entity.GetText();
    // An empty text gives no text element.
    if (!text.isEmpty()) {
        // Each child returns to "properties" before it is added, so text, hscrollbar and
        // vscrollbar are siblings instead of nesting inside the one before.
        xml.Go_To_Ancestor("properties");
        xml.Add_Last_Child("text");
        // The text is escaped with EscapeMockupText before it goes into the tree, so the tree
        // holds the same escaped form the streaming writer must produce.
        xml.Set_TextValue(EscapeMockupText(text));
    }
    if (record.horizontalScrollBar != 0) {
        xml.Go_To_Ancestor("properties");
        xml.Add_Last_Child("hscrollbar");
        xml.Set_TextValue(QStringLiteral("true"));
    }
    if (record.verticalScrollBar != 0) {
        xml.Go_To_Ancestor("properties");
        xml.Add_Last_Child("vscrollbar");
        xml.Set_TextValue(QStringLiteral("true"));
    }
}

// The mockup text as the tree of elements, serialised by the XML layer.
QString WriteThroughTree(const CDiagramEntityList& container) {
    CSkelvarXML xml;
    xml.Add_First_Child("skelvar");
    xml.Set_Attribute_Value("version", QStringLiteral("1.0"));
    xml.Set_Attribute_Value("encoding", QStringLiteral("UTF-8"));
    xml.Add_First_Child("controls");
    for (int i = 0; i < container.GetCount(); ++i) {
        BuildControl(xml, *container.GetAt(i));
    }
    return xml.Get_XML_Text();
}

TEST(MockupWriterEquivalenceTest, SampleMockupsAreWrittenAsTheTreeIs) {
    const QDir examples(QStringLiteral(SKELVAR_SOURCE_DIR "/examples"));
    const QStringList files = examples.entryList({QStringLiteral("*.skelvar")}, QDir::Files);
    // Requiring at least four samples keeps the test from passing when the folder is missing or
    // empty.
    ASSERT_GE(files.size(), 4);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(examples.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        CWideText text;
        // The file's bytes are decoded as UTF-8 through CWideText before parsing.
        text.FromUtf8(bytes.constData());
        CDiagramEntityList container;
        ASSERT_TRUE(ReadEntitiesXml(container, text.ToString(), true));
        // A non-empty list keeps the comparison from passing on two bare frames.
        ASSERT_GT(container.GetCount(), 0);
        EXPECT_EQ(WriteEntitiesXml(container, false), WriteThroughTree(container));
    }
}

TEST(MockupWriterEquivalenceTest, HardTextsAreWrittenAsTheTreeIs) {
    // Collects code points 1 to 0x7F; zero is left out here and appears in the texts that embed
    // it.
    QString everyAscii;
    for (char16_t c = 1; c < 0x80; ++c) {
        everyAscii += QChar(c);
    }
    // The texts cover markup characters, entity and percent sequences, mixed line breaks, white
    // space alone, characters beyond the basic plane, byte-order marks, unpaired surrogates,
    // non-characters, control characters, embedded zeros and a 10000-character run.
    const QString texts[] = {
        QStringLiteral("a < b && c > d \"quoted\" 'single' ]]>"),
        QStringLiteral("&amp; &lt; &#10; %25 %0D %0d % %%"),
        QStringLiteral("line 1\r\nline 2\nline 3\rend\ttab"),
        QStringLiteral("\r\n\t"),
        QStringLiteral("   "),
        QStringLiteral(" leading and trailing "),
        QString::fromUtf8("Grüße, naïve café — 東京 日本語 Ελληνικά Русский"),
        QString::fromUtf8("emoji 😀 and 𝄞 outside the basic plane"),
        QString(QChar(0xFEFF)) + QStringLiteral("starts with a byte-order mark"),
        QString(QChar(0xFEFF)),
        QStringLiteral("middle") + QChar(0xFEFF) + QStringLiteral("mark"),
        QStringLiteral("lone ") + QChar(0xD800) + QStringLiteral(" high"),
        QStringLiteral("lone ") + QChar(0xDC00) + QStringLiteral(" low"),
        QStringLiteral("reversed ") + QChar(0xDC00) + QChar(0xD800) + QStringLiteral(" pair"),
        QStringLiteral("high at end ") + QChar(0xDBFF),
        QStringLiteral("non-characters ") + QChar(0xFFFE) + QChar(0xFFFF),
        QStringLiteral("controls \x01\x02\x08\x0B\x0C\x1B\x1F\x7F"),
        QStringLiteral("cut") + QChar(0) + QStringLiteral("here"),
        QString(QChar(0)) + QStringLiteral("cut at the start"),
        everyAscii,
        QString(5000, QChar(u'<')) + QString(5000, QChar(u'%')),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        CDiagramEntityList container;
        // The same text goes into three controls whose other fixture values differ, so it passes
        // through records configured in different ways.
        AddControl(container, {"ListBox", 1, 2, 3, 4, text, 5, 1, 1});
        AddControl(container, {"Button", 0, 0, 0, 0, text});
        AddControl(container, {"HLine", 0, 0, 0, 0, text, 1, 1, 1});
        EXPECT_EQ(WriteEntitiesXml(container, false), WriteThroughTree(container));
    }
}

TEST(MockupWriterEquivalenceTest, KindNamesAndCoordinatesAreWrittenAsTheTreeIs) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    CDiagramEntityList container;
    // Not-a-number and infinite edges make width and height non-finite, and both writers must
    // still truncate them to the same ints.
    AddControl(container, {"Button", kNaN, -kNaN, kInfinity, -kInfinity, "x"});
    AddControl(container, {"Button", 1e300, -1e300, -1e300, 1e300, "", std::numeric_limits<int>::min()});
    // With left -0.9 and right 0.5 the width is 1.4 before truncation; with top 2147483647.9 and
    // bottom -2147483648.9 the height is -4294967296.8, far outside the int range.
    AddControl(container, {"Button", -0.9, 2147483647.9, 0.5, -2147483648.9, "", std::numeric_limits<int>::max()});
    AddControl(container, {"CheckBox", -3.5, 10.7, 20.2, -7.25, "", -42, 1, 0});
    // Kind names carry markup characters, line breaks, control characters, an unpaired surrogate,
    // an embedded zero and a null string, set after creation so the type attribute must escape
    // them.
    const QString kindNames[] = {
        QStringLiteral("A&B<C>D\"E'F"),
        QStringLiteral("tab\tline\nreturn\rend"),
        QStringLiteral("\x01\x1F"),
        QString::fromUtf8("Ünïcödé 😀") + QChar(0xD800),
        QStringLiteral("cut") + QChar(0) + QStringLiteral("here"),
        QString(),
    };
    for (const QString& kindName : kindNames) {
        AddControl(container, {"Button", 1, 1, 2, 2, "renamed"})->SetKindName(kindName);
    }
    // One comparison covers the whole container, so the order of controls counts too.
    EXPECT_EQ(WriteEntitiesXml(container, false), WriteThroughTree(container));
}

} // namespace
