/*
 * Checks the mockup format: the exact text WriteEntitiesXml gives, the percent escaping of control
 * text, and how ReadEntitiesXml reads the file. The reader turns attributes into saturated
 * integers, takes text and scroll bars from the first properties element, finds the list of
 * controls and sets the modified flag. Most reading cases run twice through InBothSizes, once as
 * given and once behind a 100 KiB comment, and must read the same both times. The last tests
 * write, read and write again and expect the same entities and text.
 */
#include "document/MockupFormat.h"

#include "MockupFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

// Each text as it is and behind a large comment, which the check walks
// before the reader checks and reads the controls: both must read the same.
QStringList InBothSizes(const QString& text) {
    // Built once. The comment holds 100 × 1024 x characters and goes before the document element,
    // where XML allows comments.
    static const QString kLargeComment = QStringLiteral("<!--%1-->").arg(QString(100 * 1024, u'x'));
    return {text, kLargeComment + text};
}

// Puts control markup into the same frame the writer produces.
QString Wrapped(const QString& controls) {
    return QStringLiteral("<skelvar version=\"1.0\" encoding=\"UTF-8\"><controls>%1</controls></skelvar>")
        .arg(controls);
}

// Reads a mockup of the one control in both sizes and hands check what was
// read of it each time.
template <class Check> void ForEachReadingOf(const QString& control, const Check& check) {
    for (const QString& text : InBothSizes(Wrapped(control))) {
        SCOPED_TRACE(text.size());
        CDiagramEntityList container;
        ReadEntitiesXml(container, text, true);
        // ASSERT_EQ leaves the helper at once, so check only ever sees a mockup that gave exactly
        // one control.
        ASSERT_EQ(container.GetCount(), 1);
        check(container.GetAt(0)->m_record);
    }
}

TEST(MockupFormatTest, AnEmptyContainerWritesTheFrameOnly) {
    CDiagramEntityList container;
    EXPECT_EQ(WriteEntitiesXml(container, false),
              QStringLiteral("<skelvar version=\"1.0\" encoding=\"UTF-8\"><controls/></skelvar>"));
}

TEST(MockupFormatTest, TheExampleIsWrittenByteForByte) {
    CDiagramEntityList container;
    FillExampleMockup(container);
    EXPECT_EQ(WriteEntitiesXml(container, false), QString::fromUtf8(ExampleMockupText()));
}

TEST(MockupFormatTest, WriterTruncatesCoordinatesAndStoresPropertiesOnlyForKindsWithThem) {
    CDiagramEntityList container;
    AddControl(container, {"Button", 10.7, -3.5, 20.2, 1e12, "", 0});
    // The pointer check makes sure the catalogue created the HLine whose element is expected in
    // the output.
    CDiagramEntity* line = AddControl(container, {"HLine", 0, 0, -5, 0, "hidden", 7, 1, 1});
    ASSERT_NE(line, nullptr);
    // Width and height are truncated differences: 20.2 − 10.7 = 9.5 gives 9, top −3.5 gives −3,
    // and 1e12 + 3.5 saturates at the int maximum. The button writes an empty properties element
    // although its text is empty. The line writes none, so its text and bars are dropped, and it
    // keeps its negative width and group 7.
    EXPECT_EQ(WriteEntitiesXml(container, false),
              Wrapped(QStringLiteral(
                  "<control type=\"Button\" left=\"10\" top=\"-3\" width=\"9\" height=\"2147483647\" "
                  "group=\"0\"><properties/></control>"
                  "<control type=\"HLine\" left=\"0\" top=\"0\" width=\"-5\" height=\"0\" group=\"7\"/>")));
}

TEST(MockupFormatTest, WriterClearsTheModifiedFlagOnlyWhenMarkingSaved) {
    CDiagramEntityList container;
    AddControl(container, {"Button", 0, 0, 10, 10, "x"});
    ASSERT_TRUE(container.IsModified());
    // false leaves the flag as it was; true clears it.
    WriteEntitiesXml(container, false);
    EXPECT_TRUE(container.IsModified());
    WriteEntitiesXml(container, true);
    EXPECT_FALSE(container.IsModified());
}

TEST(MockupFormatTest, EscapingRoundTripsAndLeavesOtherSequencesAlone) {
    struct Row {
        const char* plain;
        const char* escaped;
    };
    // Percent, CR, LF and tab become %25, %0D, %0A and %09, and each row must come back unchanged
    // both ways. XML special characters are not touched.
    const Row rows[] = {
        {"100%", "100%25"},
        {"a\r\nb\tc", "a%0D%0Ab%09c"},
        {"%0D", "%250D"},
        {"%%", "%25%25"},
        {"<&>\"", "<&>\""},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.plain);
        EXPECT_EQ(EscapeMockupText(QString::fromUtf8(row.plain)), QString::fromUtf8(row.escaped));
        EXPECT_EQ(UnescapeMockupText(QString::fromUtf8(row.escaped)), QString::fromUtf8(row.plain));
    }
    // Only upper-case sequences are escapes; anything else reads as it stands.
    EXPECT_EQ(UnescapeMockupText(QStringLiteral("%0d%0a%2f%41%")), QStringLiteral("%0d%0a%2f%41%"));
    // Sequences decode only when complete and known: %0 and the lone % at the end stay as they
    // are, %0D gives a CR and %25 gives a percent sign.
    EXPECT_EQ(UnescapeMockupText(QStringLiteral("%0%0D%25%")), QStringLiteral("%0\r%%"));
}

// One control read from attributes; expected record fields after reading.
struct AttributeRow {
    // Expected values are record edges, so right is left plus width and bottom is top plus height.
    const char* name;
    const char* attributes;
    double left, top, right, bottom;
    int group;
};

TEST(MockupFormatTest, ReaderTakesTheAttributesInAFixedOrder) {
    // In "leading integer part" the leading blank is skipped, -7.9 reads -7 and abc reads 0, so
    // right is 12 + 5 = 17 and bottom stays at -7. Values past 32 bits stop at the int limits, as
    // do sums of left and width or of top and height. References are resolved before the number is
    // read, so the width in the last row reads 10 and right is 42 + 10 = 52.
    const AttributeRow rows[] = {
        {"all present", R"(left="1" top="2" width="3" height="4" group="5")", 1, 2, 4, 6, 5},
        {"order in the text does not matter", R"(height="4" width="3" group="5" top="2" left="1")", 1, 2, 4, 6, 5},
        {"width without left", R"(width="30" height="4")", 0, 0, 30, 4, 0},
        {"left without width", R"(left="30" top="4")", 30, 4, 0, 0, 0},
        {"leading integer part", R"(left=" 12px" top="-7.9" width="+5" height="abc")", 12, -7, 17, -7, 0},
        {"names are case-sensitive", R"(Left="5" LEFT="6" left="7")", 7, 0, 0, 0, 0},
        {"beyond 32 bits saturates", R"(left="99999999999" top="-99999999999" group="4294967296")",
         kMaxInt, kMinInt, 0, 0, kMaxInt},
        {"leading zeros and endless digits", R"(left="0000000000000042" top="-2147483648" width="9999999999999999999999")",
         42, kMinInt, kMaxInt, 0, 0},
        {"sums saturate", R"(left="2147483000" width="1000" top="-2147483000" height="-1000")",
         2147483000, -2147483000, kMaxInt, kMinInt, 0},
        {"references are resolved first", R"(left="&#52;2" top="&#x2D;3" width="1&#48;" group="&#55;")",
         42, -3, 52, 0, 7},
    };
    for (const AttributeRow& row : rows) {
        SCOPED_TRACE(row.name);
        ForEachReadingOf(QStringLiteral("<control type=\"Button\" %1/>").arg(row.attributes),
                         [&row](const EntityRecord& record) {
                             EXPECT_EQ(record.left, row.left);
                             EXPECT_EQ(record.top, row.top);
                             EXPECT_EQ(record.right, row.right);
                             EXPECT_EQ(record.bottom, row.bottom);
                             EXPECT_EQ(record.group, row.group);
                         });
    }
}

// A value written in every number attribute of a control, and the number
// read from it.
struct NumberRow {
    const char* value;
    int number;
};

TEST(MockupFormatTest, ReaderTakesTheLeadingIntegerOfEveryNumberValue) {
    // Only decimal digits after an optional sign and leading blanks count: 1e3 reads 1, 1.5 reads
    // 1, and nan, inf or a lone minus read 0.
    const NumberRow rows[] = {
        {"0", 0}, {"-0", 0}, {"007", 7}, {"1e3", 1}, {" 5", 5}, {"5 ", 5}, {"+5", 5}, {"-5", -5}, {"1.5", 1},
        {"", 0}, {"abc", 0}, {"nan", 0}, {"inf", 0}, {"-", 0}, {"5px", 5},
        {"999999999", 999999999}, {"1000000000", 1000000000}, {"2147483647", kMaxInt}, {"2147483648", kMaxInt},
        {"99999999999999999999", kMaxInt}, {"-99999999999999999999", kMinInt}, {"00000000000042", 42},
        {"&#49;2", 12}, {"1&#50;", 12}, {"&#32;7", 7},
    };
    for (const NumberRow& row : rows) {
        const QString control =
            QStringLiteral(R"(<control type="Button" left="%1" top="%1" width="%1" height="%1" group="%1"/>)")
                .arg(QString::fromUtf8(row.value));
        SCOPED_TRACE(row.value);
        ForEachReadingOf(control, [&row](const EntityRecord& record) {
            // right and bottom are the value added to itself and saturated like any sum:
            // 2147483647 twice stays at the int maximum, and 999999999 twice is 1999999998.
            const double twice = std::clamp(2.0 * row.number, double{kMinInt}, double{kMaxInt});
            EXPECT_EQ(record.left, row.number);
            EXPECT_EQ(record.top, row.number);
            EXPECT_EQ(record.right, twice);
            EXPECT_EQ(record.bottom, twice);
            EXPECT_EQ(record.group, row.number);
        });
    }
}

struct PropertiesRow {
    const char* name;
    const char* properties;
    QString text;
    int horizontal;
    int vertical;
};

TEST(MockupFormatTest, ReaderTakesTextAndScrollBarsFromProperties) {
    // Only the exact value true switches a bar on. The first properties element is the only one
    // read, and a processing instruction named properties counts as that first one. Scanning its
    // children stops at the first text node, and a processing instruction named text clears the
    // text and also stops it. The last text element wins, even an empty one. References are
    // resolved first, so one that yields a percent sign can begin an escape.
    const PropertiesRow rows[] = {
        {"text and both bars", "<properties><text>a%0D%0Ab</text><hscrollbar>true</hscrollbar>"
                               "<vscrollbar>true</vscrollbar></properties>", "a\r\nb", 1, 1},
        {"only exactly true", "<properties><hscrollbar>True</hscrollbar><vscrollbar> true</vscrollbar>"
                              "</properties>", "", 0, 0},
        {"the second text wins", "<properties><text>one</text><text>two</text></properties>", "two", 0, 0},
        {"a CDATA text reads empty", "<properties><text><![CDATA[cd]]></text></properties>", "", 0, 0},
        {"lower-case escapes stay", "<properties><text>%0d%0a%25</text></properties>", "%0d%0a%", 0, 0},
        {"spaces survive", "<properties><text>  </text></properties>", "  ", 0, 0},
        {"byte-order marks are characters", "<properties><text>\xEF\xBB\xBF\xEF\xBB\xBFx</text></properties>",
         QStringLiteral("\uFEFF\uFEFFx"), 0, 0},
        {"other names are ignored", "<properties><font>x</font><!--c--><text>t</text></properties>", "t", 0, 0},
        {"a text node ends the scan", "<properties>stray<text>t</text></properties>", "", 0, 0},
        {"markup in the text", "<properties><text>&lt;b&gt; &amp; \"q\"</text></properties>", "<b> & \"q\"", 0, 0},
        {"references resolve before escapes",
         "<properties><text>&#37;0A%&#50;5%&#37;0D%250D &#x1F600;</text></properties>",
         QStringLiteral("\n%%\r%0D \U0001F600"), 0, 0},
        {"beyond ASCII with references and escapes", "<properties><text>\xC3\xA9&lt;%0A&#233;</text></properties>",
         QStringLiteral("\u00E9<\n\u00E9"), 0, 0},
        {"long runs of plain text around references, escapes and beyond ASCII",
         "<properties><text>0123456789abcdef0123&lt;456789abcdef%0D%0A0123456789abcdef\xC3\xA9 tail</text></properties>",
         QStringLiteral("0123456789abcdef0123<456789abcdef\r\n0123456789abcdef\u00E9 tail"), 0, 0},
        {"only the first properties", "<properties/><properties><text>t</text></properties>", "", 0, 0},
        {"a last text without a text node clears it", "<properties><text>one</text><text/></properties>", "", 0,
         0},
        {"a processing instruction named text clears it and ends the scan",
         "<properties><text>one</text><?text x?><vscrollbar>true</vscrollbar></properties>", "", 0, 0},
        {"a processing instruction named properties is the first properties",
         "<?properties x?><properties><text>t</text></properties>", "", 0, 0},
        {"a bar after a text node is not read", "<properties><vscrollbar>true</vscrollbar>x"
                                                "<hscrollbar>true</hscrollbar></properties>", "", 0, 1},
    };
    for (const PropertiesRow& row : rows) {
        // The control after the one under test shows that the cursor came back.
        const QString controls =
            QStringLiteral("<control type=\"Edit\">%1</control><control type=\"Button\"/>").arg(row.properties);
        for (const QString& text : InBothSizes(Wrapped(controls))) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(text.size());
            CDiagramEntityList container;
            ReadEntitiesXml(container, text, true);
            // The second control proves the reader went on after the first control's properties.
            ASSERT_EQ(container.GetCount(), 2);
            const EntityRecord& record = container.GetAt(0)->m_record;
            EXPECT_EQ(record.text, row.text);
            EXPECT_EQ(record.horizontalScrollBar, row.horizontal);
            EXPECT_EQ(record.verticalScrollBar, row.vertical);
        }
    }
}

struct ScanRow {
    const char* name;
    const char* text;
    const char* kinds; // the kinds read, in order
};

// Joins the kind names with single blanks; an empty container gives an empty string.
QString Kinds(const CDiagramEntityList& container) {
    QStringList kinds;
    for (int i = 0; i < container.GetCount(); ++i) {
        kinds << container.GetAt(i)->GetKindName();
    }
    return kinds.join(u' ');
}

TEST(MockupFormatTest, ReaderScansTheSiblingsOfTheFirstControl) {
    // The list starts at the first element named control below the document element, however deep.
    // Its siblings are then read whatever their element names, and controls beside an outer
    // ancestor are not. Comments are skipped, a text node or processing instruction ends the list,
    // and an unknown, wrongly cased or missing type skips only that control.
    const ScanRow rows[] = {
        {"in order", "<a><control type=\"Button\"/><control type=\"Edit\"/></a>", "Button Edit"},
        {"unknown and missing kinds are skipped",
         "<a><control type=\"Gizmo\"/><control/><control type=\"button\"/><control type=\"Edit\"/></a>", "Edit"},
        {"another element name counts as a control", "<a><control type=\"Button\"/><widget type=\"Edit\"/></a>",
         "Button Edit"},
        {"a comment is stepped over", "<a><control type=\"Button\"/><!--x--><control type=\"Edit\"/></a>",
         "Button Edit"},
        {"a text node ends the list", "<a><control type=\"Button\"/>text<control type=\"Edit\"/></a>", "Button"},
        {"a processing instruction ends the list without a copy",
         "<a><control type=\"Button\"/><?pi x?><control type=\"Edit\"/></a>", "Button"},
        {"the document element is never a control", "<control type=\"Button\"><x/></control>", ""},
        {"a nested control starts the list",
         "<a><b><c><control type=\"Edit\"/><control type=\"Button\"/></c></b><control type=\"Tab\"/></a>",
         "Edit Button"},
        {"version and controls elements do not matter", "<other><control type=\"Tab\"/></other>", "Tab"},
        {"no controls", "<skelvar><controls/></skelvar>", ""},
        {"a kind written with references", "<a><control type=\"Butto&#110;\"/><control type=\"Butto&#110;\"/></a>",
         "Button Button"},
    };
    for (const ScanRow& row : rows) {
        for (const QString& text : InBothSizes(QString::fromUtf8(row.text))) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(text.size());
            CDiagramEntityList container;
            // All these texts are well-formed, so reading succeeds even when nothing is added.
            EXPECT_TRUE(ReadEntitiesXml(container, text, true));
            EXPECT_EQ(Kinds(container), QString::fromUtf8(row.kinds));
        }
    }
}

TEST(MockupFormatTest, ManyDifferentKindNamesAreEachRead) {
    QString controls;
    for (int i = 0; i < 300; ++i) {
        // Even steps add Tabs and odd steps Button, so entity i comes from step i and entity 298
        // is a Tabs.
        controls += QStringLiteral("<control type=\"Gizmo%1\"/><control type=\"%2\"/>")
                        .arg(i)
                        .arg(i % 2 == 0 ? QStringLiteral("Tabs") : QStringLiteral("Button"));
    }
    CDiagramEntityList container;
    ASSERT_TRUE(ReadEntitiesXml(container, Wrapped(controls), true));
    ASSERT_EQ(container.GetCount(), 300);
    EXPECT_EQ(container.GetAt(298)->GetKindName(), QStringLiteral("Tabs")) << "the name as the file gives it";
    EXPECT_EQ(container.GetAt(299)->GetKindName(), QStringLiteral("Button"));
}

// The third argument true marks a file load, which leaves the list unmodified; false is an import,
// which marks it modified.
TEST(MockupFormatTest, ReaderAppendsAndSetsTheModifiedFlagByUse) {
    CDiagramEntityList container;
    AddControl(container, {"Tab", 1, 1, 2, 2, "old"});
    container.SetModified(false);

    // Imported controls are appended behind the ones already there.
    EXPECT_TRUE(ReadEntitiesXml(container, QString::fromUtf8(ExampleMockupText()), false));
    EXPECT_EQ(Kinds(container), QStringLiteral("Tab Button ListBox HLine"));
    EXPECT_TRUE(container.IsModified()) << "an import marks the document modified";
    EXPECT_EQ(container.GetAt(0)->GetText(), QStringLiteral("old"));

    EXPECT_TRUE(ReadEntitiesXml(container, QString(), false));
    EXPECT_TRUE(container.IsModified()) << "also when nothing was added";

    // Blank text reads successfully and adds nothing.
    EXPECT_TRUE(ReadEntitiesXml(container, QStringLiteral(" \r\n"), true));
    EXPECT_FALSE(container.IsModified()) << "a file load leaves it unmodified";
    EXPECT_EQ(container.GetCount(), 4);
}

TEST(MockupFormatTest, TextThatIsNotXmlAddsNothingAndIsReported) {
    // Each text is broken somewhere: a missing end, a second document element, an attribute
    // without a value, an undefined entity or ]]> in content.
    const char* const texts[] = {
        "garbage",
        "<skelvar><controls><control type=\"Button\"/>",  // truncated
        "<skelvar><controls><control type=\"Button\"/></controls></skelvar><skelvar/>",
        "<skelvar><controls><control type=\"Button\" left=/></controls></skelvar>",
        // well-formedness broken only after the controls
        "<skelvar><controls><control type=\"Button\"/></controls><x a=\"&bogus;\"/></skelvar>",
        "<skelvar><controls><control type=\"Button\"/></controls><x>]]></x></skelvar>",
    };
    for (const char* raw : texts) {
        for (const QString& text : InBothSizes(QString::fromUtf8(raw))) {
            SCOPED_TRACE(raw);
            SCOPED_TRACE(text.size());
            CDiagramEntityList container;
            // Nothing is added, even where complete controls come before the fault.
            EXPECT_FALSE(ReadEntitiesXml(container, text, true));
            EXPECT_EQ(container.GetCount(), 0);
        }
    }
}

// Inputs the fuzzer found: reading, writing and reading again must give the
// same entities, and writing those the same text.
TEST(MockupFormatTest, FuzzFindingsReadBackUnchanged) {
    const char* const findings[] = {
        "<skelvar version=\"1.0\" encoding=\"UTF-8\"><controls><control type=\"Window\" left=\"5\" top=\"0\" "
        "wip=\"0\"><properties><text>\xEF\xBB\xBF\xEF\xBB\xBF" "elShop</text></properties></control>"
        "<control type=\"Window\" left=\"0\" t=\"0\">group/properties></control></controls></skelvar>",
    };
    for (const char* finding : findings) {
        SCOPED_TRACE(finding);
        CDiagramEntityList first;
        // Texts are compared entity by entity, and the second write must reproduce the first
        // exactly.
        ASSERT_TRUE(ReadEntitiesXml(first, QString::fromUtf8(finding), true));
        const QString written = WriteEntitiesXml(first, false);
        CDiagramEntityList second;
        ASSERT_TRUE(ReadEntitiesXml(second, written, true));
        ASSERT_EQ(second.GetCount(), first.GetCount());
        for (int i = 0; i < first.GetCount(); ++i) {
            EXPECT_EQ(second.GetAt(i)->GetText(), first.GetAt(i)->GetText());
        }
        EXPECT_EQ(WriteEntitiesXml(second, false), written);
    }
}

TEST(MockupFormatTest, WritingThenLoadingGivesTheSameEntities) {
    CDiagramEntityList original;
    FillExampleMockup(original);
    // Fractional edges, non-ASCII text, a tab, a percent sign, CRLF, and blanks at both ends all
    // go through truncation and escaping.
    AddControl(original, {"Edit", 5.9, 6.1, 100.99, 40.5, QStringLiteral("Grüße, 世界\t100%\r\n  spaced  "), 3, 1, 0});
    AddControl(original, {"Tab", -20.5, -10.2, 0, 0, "One, Two", 3});
    AddControl(original, {"Rectangle", 1, 2, 3, 4, "", 0, 1, 1});
    const QString text = WriteEntitiesXml(original, false);

    CDiagramEntityList loaded;
    ASSERT_TRUE(ReadEntitiesXml(loaded, text, true));
    ASSERT_EQ(loaded.GetCount(), original.GetCount());
    for (int i = 0; i < original.GetCount(); ++i) {
        SCOPED_TRACE(i);
        const CDiagramEntity* before = original.GetAt(i);
        const CDiagramEntity* after = loaded.GetAt(i);
        const EntityRecord& was = before->m_record;
        const EntityRecord& is = after->m_record;
        EXPECT_EQ(after->GetKindName(), before->GetKindName());
        EXPECT_EQ(after->GetRect(), before->GetRect());
        EXPECT_EQ(is.group, was.group);
        EXPECT_EQ(is.hasProperties, was.hasProperties);
        // Text and bars are compared only for kinds that write a properties element; the others
        // lose them on save.
        if (was.hasProperties != 0) {
            EXPECT_EQ(after->GetText(), before->GetText());
            EXPECT_EQ(is.horizontalScrollBar, was.horizontalScrollBar);
            EXPECT_EQ(is.verticalScrollBar, was.verticalScrollBar);
        }
        // A loaded entity has an empty name and belongs to the list it was read into.
        EXPECT_TRUE(after->GetName().isEmpty());
        EXPECT_EQ(after->m_container, &loaded);
    }
    // After one round the text is stable: writing the loaded list gives it again.
    EXPECT_EQ(WriteEntitiesXml(loaded, false), text);
}

} // namespace
