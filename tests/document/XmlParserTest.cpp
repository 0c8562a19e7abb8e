/*
 * Tests XML_PARSER as a cursor over one document: building it element by element, setting
 * attributes and text, loading text, moving between node kinds, and the DocumentReader path that
 * hands the parsed document element to a callback along with a CWellFormednessCheck. Every call
 * reads or moves the same current node, so the order of calls within a test matters, as with
 * Has_Attribute before Get_Attribute_Value. Failed loads are expected to leave no document
 * element. Error texts are compared character for character.
 */
#include "document/XmlParser.h"

#include "document/WellFormednessCheck.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace {

// The text Get_Attribute_Value both returns and records as the last error when no attribute is
// selected. The double space is part of the expected string, so any change to the parser's message
// breaks these comparisons.
const QString kNoAttributeError =
    QStringLiteral("XML_PARSER::Get_Attribute_Value()  : Can't Retrieve an Attribute");

// A document built through the cursor, element by element.
TEST(XmlParserTest, BuildingMovesToWhatItCreates) {
    XML_PARSER xml;
    // Reset_Document leaves a document with no current node, so the first Add_First_Child creates
    // the document element. Each Add moves the cursor onto the new node, which is why Go_To_Parent
    // comes before each further child.
    ASSERT_TRUE(xml.Reset_Document());
    ASSERT_TRUE(xml.Add_First_Child(QStringLiteral("root"))); // no current node: the document element
    ASSERT_TRUE(xml.Add_First_Child(QStringLiteral("b")));    // childless: becomes the first child
    EXPECT_EQ(xml.Get_Node_Name(), QStringLiteral("b"));
    ASSERT_TRUE(xml.Go_To_Parent());
    ASSERT_TRUE(xml.Add_Last_Child(QStringLiteral("c")));
    ASSERT_TRUE(xml.Go_To_Parent());
    // root already holds b and c here, so the new first child goes in front of them, giving the
    // order a, b, c.
    ASSERT_TRUE(xml.Add_First_Child(QStringLiteral("a"))); // inserted before b
    EXPECT_EQ(xml.Get_Node_Name(), QStringLiteral("a"));
    EXPECT_EQ(xml.Get_XML_Text(), QStringLiteral("<root><a/><b/><c/></root>"));

    // After a reset, both the serialisation and the node name are empty strings, so no document
    // element survives.
    ASSERT_TRUE(xml.Reset_Document());
    EXPECT_EQ(xml.Get_XML_Text(), QString());
    EXPECT_EQ(xml.Get_Node_Name(), QString());
}

TEST(XmlParserTest, AttributesKeepTheirOrderAndAreReplacedInPlace) {
    XML_PARSER xml;
    xml.Reset_Document();
    xml.Add_First_Child(QStringLiteral("a"));
    // Setting x a second time keeps it in first place with the new value instead of appending it.
    // INT_MIN is written in full as -2147483648.
    EXPECT_TRUE(xml.Set_Attribute_Value(QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_TRUE(xml.Set_Attribute_Int(QStringLiteral("y"), -3));
    EXPECT_TRUE(xml.Set_Attribute_Int(QStringLiteral("z"), std::numeric_limits<int>::min()));
    EXPECT_TRUE(xml.Set_Attribute_Value(QStringLiteral("x"), QStringLiteral("2")));
    EXPECT_EQ(xml.Get_XML_Text(), QStringLiteral("<a x=\"2\" y=\"-3\" z=\"-2147483648\"/>"));

    // Has_Attribute selects the attribute that the argument-less Get_Attribute_Value then reads. A
    // successful read sets the last error to "Success".
    ASSERT_TRUE(xml.Has_Attribute(QStringLiteral("y")));
    EXPECT_EQ(xml.Get_Attribute_Value(), QStringLiteral("-3"));
    EXPECT_EQ(xml.Get_Last_Error(), QStringLiteral("Success"));
}

TEST(XmlParserTest, SetTextValueReplacesTheTextChildInsteadOfAddingOne) {
    XML_PARSER xml;
    xml.Reset_Document();
    // Right after a reset there is no current node, so setting text fails and records the
    // null-node message.
    EXPECT_FALSE(xml.Set_TextValue(QStringLiteral("x")));
    EXPECT_EQ(xml.Get_Last_Error(),
              QStringLiteral("XML_PARSER::Set_TextValue(LPCTSTR)   : Can't set a Text on a NULL Node"));

    xml.Add_First_Child(QStringLiteral("a"));
    EXPECT_TRUE(xml.Set_TextValue(QStringLiteral("one")));
    // The second call replaces the existing text child instead of adding another, so the output
    // holds a single "two".
    EXPECT_TRUE(xml.Set_TextValue(QStringLiteral("two")));
    EXPECT_EQ(xml.Get_Node_Name(), QStringLiteral("a")) << "the cursor does not move";
    EXPECT_EQ(xml.Get_XML_Text(), QStringLiteral("<a>two</a>"));
    EXPECT_EQ(xml.Get_TextValue(), QStringLiteral("two"));
}

TEST(XmlParserTest, RefusesToBuildWhatCannotBeWrittenOrRead) {
    XML_PARSER xml;
    xml.Load_Text(QStringLiteral("<a>text</a>"));
    // Load_Text leaves the cursor on a, so its first child is the text node. A text node accepts
    // neither children nor attributes.
    ASSERT_TRUE(xml.Go_To_First_Child()); // the text node
    EXPECT_FALSE(xml.Add_Last_Child(QStringLiteral("b")));
    EXPECT_FALSE(xml.Add_First_Child(QStringLiteral("b")));
    EXPECT_FALSE(xml.Set_Attribute_Value(QStringLiteral("x"), QStringLiteral("1")));

    xml.Reset_Document();
    xml.Add_First_Child(QStringLiteral("a"));
    // Each of these names is refused: empty, containing a space, containing a quote, starting with
    // a digit, and containing angle brackets. None of the failed calls may leave a trace in the
    // output.
    for (const char* name : {"", "two words", "quote\"", "1digit", "<x>"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(xml.Add_Last_Child(QString::fromLatin1(name)));
        EXPECT_FALSE(xml.Set_Attribute_Value(QString::fromLatin1(name), QStringLiteral("v")));
    }
    EXPECT_EQ(xml.Get_XML_Text(), QStringLiteral("<a/>"));
}

TEST(XmlParserTest, MarkupCharactersSurviveWritingAndReading) {
    // Every markup-significant character plus a tab goes into the attribute, and the text also
    // gets "]]>". A second parser must read back exactly what the first one wrote.
    const QString value = QStringLiteral("<\"Tom\" & 'Jerry'>\ttab");
    XML_PARSER xml;
    xml.Reset_Document();
    xml.Add_First_Child(QStringLiteral("a"));
    xml.Set_Attribute_Value(QStringLiteral("v"), value);
    xml.Set_TextValue(value + QStringLiteral("]]>"));
    const QString text = xml.Get_XML_Text();

    XML_PARSER reader;
    ASSERT_TRUE(reader.Load_Text(text)) << text.toStdString();
    ASSERT_TRUE(reader.Has_Attribute(QStringLiteral("v")));
    EXPECT_EQ(reader.Get_Attribute_Value(), value);
    EXPECT_EQ(reader.Get_TextValue(), value + QStringLiteral("]]>"));
}

TEST(XmlParserTest, AttributeLookupIsExactAndFailsWithTheErrorText) {
    XML_PARSER xml;
    // Attribute names match case-sensitively, so Type and type are separate attributes and TYPE
    // matches neither.
    ASSERT_TRUE(xml.Load_Text(QStringLiteral("<a Type=\"x\" type=\"y\"/>")));
    EXPECT_EQ(xml.Get_Attribute_Value(), kNoAttributeError) << "no Has_Attribute yet";
    EXPECT_EQ(xml.Get_Last_Error(), kNoAttributeError);
    ASSERT_TRUE(xml.Has_Attribute(QStringLiteral("type")));
    EXPECT_EQ(xml.Get_Attribute_Value(), QStringLiteral("y"));
    EXPECT_EQ(xml.Get_Last_Error(), QStringLiteral("Success"));
    // A failed Has_Attribute also drops the earlier selection of "type", so the next read fails
    // instead of returning "y".
    EXPECT_FALSE(xml.Has_Attribute(QStringLiteral("TYPE")));
    EXPECT_EQ(xml.Get_Attribute_Value(), kNoAttributeError);
}

// One parser walked through a fixed document step by step: each row is an
// operation, its expected result and the node name afterwards.
struct Step {
    // name labels the row in SCOPED_TRACE, operation runs against the shared parser, result is its
    // expected return value, and nodeAfter is the expected Get_Node_Name once it has run.
    const char* name;
    std::function<bool(XML_PARSER&)> operation;
    bool result;
    const char* nodeAfter;
};

bool FirstChild(XML_PARSER& x) { return x.Go_To_First_Child(); }
bool NextSibling(XML_PARSER& x) { return x.Go_To_Next_Sibling(); }
bool Parent(XML_PARSER& x) { return x.Go_To_Parent(); }
// These factories capture the C-string pointer by value. The rows pass string literals, so the
// pointer stays valid for the whole test.
auto Child(const char* name) {
    return [=](XML_PARSER& x) { return x.Go_To_Child(QString::fromLatin1(name)); };
}
auto Descendant(const char* name) {
    return [=](XML_PARSER& x) { return x.Find_Descendant(QString::fromLatin1(name)); };
}
auto Ancestor(const char* name) {
    return [=](XML_PARSER& x) { return x.Go_To_Ancestor(QString::fromLatin1(name)); };
}
// Wraps a Get_TextValue comparison as an operation so that text checks fit the same table. It does
// not move the cursor.
auto TextIs(const char* text) {
    return [=](XML_PARSER& x) { return x.Get_TextValue() == QString::fromUtf8(text); };
}

TEST(XmlParserTest, NavigationFollowsTheNodeKinds) {
    XML_PARSER xml;
    ASSERT_TRUE(xml.Load_Text(QStringLiteral(
        "<root>\n  <first><!--note-->t1<inner/></first>\n"
        "  <second><![CDATA[cd]]><x/></second>\n"
        "  <third><deep><control k=\"v\"/></deep><control/></third>\n</root>")));
    // Comments, text and CDATA nodes report the names "#comment", "#TEXT#" and "#CDATA#". From a
    // text node NextSibling fails even when an element follows, whereas from a comment or CDATA
    // node it works. Searches start below the current node and never match the starting node
    // itself. A failed move leaves the cursor where it was.
    const Step steps[] = {
        {"Load_Text ends on the document element", TextIs(""), true, "root"},
        {"no parent above the document element", Parent, false, "root"},
        {"no ancestor above the document element", Ancestor("root"), false, "root"},
        {"white space between elements is dropped", FirstChild, true, "first"},
        {"its own name is not an ancestor", Ancestor("first"), false, "first"},
        {"into the comment", FirstChild, true, "#comment"},
        {"a comment has siblings like an element", NextSibling, true, "#TEXT#"},
        {"a text node has its text", TextIs("t1"), true, "#TEXT#"},
        {"no sibling from a text node, though one follows", NextSibling, false, "#TEXT#"},
        {"a text node has no children", FirstChild, false, "#TEXT#"},
        {"back up", Parent, true, "first"},
        {"a direct child by name, past the others", Child("inner"), true, "inner"},
        {"up to the named ancestor", Ancestor("root"), true, "root"},
        {"a direct child by name", Child("second"), true, "second"},
        {"a CDATA child is no text", TextIs(""), true, "second"},
        {"into the CDATA section", FirstChild, true, "#CDATA#"},
        {"a CDATA section has its text", TextIs("cd"), true, "#CDATA#"},
        {"a CDATA section has siblings", NextSibling, true, "x"},
        {"no child of that name", Child("missing"), false, "x"},
        {"back to the top", Ancestor("root"), true, "root"},
        {"a search never matches where it starts", Descendant("root"), false, "root"},
        {"a failed search stays", Descendant("missing"), false, "root"},
        {"the search is depth first", Descendant("control"), true, "control"},
        {"the deep one was found first", Parent, true, "deep"},
        {"then its sibling", Ancestor("third"), true, "third"},
        {"the direct child is the second control", Child("control"), true, "control"},
        {"no sibling after the last node", NextSibling, false, "control"},
    };
    // The rows share one parser, so a row that fails shifts the cursor for every later row. The
    // node-name check after each row shows where the walk first diverged.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(step.operation(xml), step.result);
        EXPECT_EQ(xml.Get_Node_Name(), QString::fromLatin1(step.nodeAfter));
    }
}

TEST(XmlParserTest, TextThatDoesNotParseLeavesAnEmptyDocument) {
    // The inputs are: empty, white space only, plain text, an unclosed element, a mismatched end
    // tag, an unquoted attribute value, and two top-level elements.
    const char* const texts[] = {
        "", "   ", "not xml", "<a><b></b>", "<a></b>", "<a x=1/>", "<a/><b/>",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // A fresh parser for each text ensures that nothing left over from an earlier load can
        // mask a failure.
        XML_PARSER xml;
        EXPECT_FALSE(xml.Load_Text(QString::fromLatin1(text)));
        EXPECT_FALSE(xml.HasDocumentElement());
        EXPECT_EQ(xml.Get_XML_Text(), QString()) << "nothing half-built";
        EXPECT_FALSE(xml.Find_Descendant(QStringLiteral("b")));
        EXPECT_FALSE(xml.Go_To_First_Child());
        EXPECT_EQ(xml.Get_TextValue(), QString());
        // The null-node error text recorded by Get_TextValue is expected verbatim.
        EXPECT_EQ(xml.Get_Last_Error(), QStringLiteral("XML_PARSER::Get_TextValue() Can't set text on NULL node"));
    }
}

TEST(XmlParserTest, ReadsDeclarationsAndByteOrderMarks) {
    XML_PARSER xml;
    // A leading U+FEFF and an XML declaration are both accepted, and the cursor ends on the
    // document element.
    EXPECT_TRUE(xml.Load_Text(QStringLiteral("\uFEFF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>x</a>")));
    EXPECT_EQ(xml.Get_Node_Name(), QStringLiteral("a"));
    EXPECT_EQ(xml.Get_TextValue(), QStringLiteral("x"));
}

// Records the name of the current node at each On_Node_Loaded call, so a test can see the order in
// which Load_Text walks the nodes.
class RecordingParser : public XML_PARSER {
public:
    QStringList visited;

protected:
    void On_Node_Loaded() override {
        visited << Get_Node_Name();
        Go_To_Parent(); // moving the cursor must not disturb the walk
    }
};

TEST(XmlParserTest, LoadTextVisitsEveryNodeInDocumentOrder) {
    RecordingParser xml;
    ASSERT_TRUE(xml.Load_Text(QStringLiteral("<a><b>t<c/></b><![CDATA[d]]><e/></a>")));
    // The document node comes first, then every node in document order. The cursor still ends on a
    // even though the hook moved it to the parent each time.
    EXPECT_EQ(xml.visited, (QStringList{"#document", "a", "b", "#TEXT#", "c", "#CDATA#", "e"}));
    EXPECT_EQ(xml.Get_Node_Name(), QStringLiteral("a"));
}

// A reader takes the document whole, its references as written, small or
// large, and is overruled by the check of what it does not claim.
TEST(XmlParserTest, ReaderTakesTheDocumentAsWrittenAndIsOverruledByTheCheck) {
    // A comment of 100 × 1024 'p' characters. The loop runs once without it and once with it in
    // front of the root, so both a short and a large input are checked.
    const QString padding = QStringLiteral("<!--%1-->").arg(QString(100 * 1024, u'p'));
    for (const QString& before : {QString(), padding}) {
        SCOPED_TRACE(before.size());
        RecordingParser xml;
        std::string value;
        std::string buffer;
        // The first callable returns an empty node, so nothing is claimed. The second receives the
        // document element and records the raw attribute value, then '|', then the Resolved_Utf8
        // result, with buffer as its storage.
        const XML_PARSER::DocumentReader read{[](pugi::xml_node) { return pugi::xml_node(); },
                                              [&](pugi::xml_node element, CWellFormednessCheck&) {
                                                  value = element.attribute("v").value();
                                                  value += '|';
                                                  value += XML_PARSER::Resolved_Utf8(
                                                      element.attribute("v").value(), buffer);
                                                  return true;
                                              }};
        ASSERT_TRUE(xml.Load_Text(before + QStringLiteral("<a v=\"x&lt;&#65;&amp;lt;\"/>"), read));
        // Worked example: in "x&lt;&#65;&amp;lt;", &lt; becomes <, &#65; becomes A, and &amp;lt;
        // becomes &lt; (only one level is resolved), giving "x<A&lt;".
        EXPECT_EQ(value, "x&lt;&#65;&amp;lt;|x<A&lt;");
        // With a reader supplied, the On_Node_Loaded hook is not called.
        EXPECT_TRUE(xml.visited.isEmpty()) << "no hook for a reader";
        EXPECT_EQ(xml.Get_Node_Name(), QStringLiteral("a"));

        // Two top-level elements still fail the load even with a reader, and the failed load
        // empties the document loaded before it.
        EXPECT_FALSE(xml.Load_Utf8((before + QStringLiteral("<a v=\"1\"/><b/>")).toUtf8(), read));
        EXPECT_FALSE(xml.HasDocumentElement()) << "a failed load leaves an empty document";
    }
}

// The first element named "c" below the document element.
pugi::xml_node ClaimedStart(pugi::xml_node element) {
    // pugixml's find_node searches the subtree depth first and returns an empty node when nothing
    // matches.
    return element.find_node([](pugi::xml_node node) { return std::string_view(node.name()) == "c"; });
}

// The part a reader claims is left to the reader's own check, and the rest
// is walked as before, on either path.
TEST(XmlParserTest, AReaderChecksWhatItClaimsAndTheWalkTheRest) {
    // readerChecks says whether the reader runs check.AcceptWithin on the claimed node and each of
    // its later siblings. accepted is the expected Load_Utf8 result.
    struct Row {
        const char* why;
        const char* text;
        bool readerChecks;
        bool accepted;
    };
    // "&bad;" refers to an undefined entity. In row three the claimed siblings include y, whose
    // character reference is refused. Rows four to six show that the walk skips the claimed c and
    // its later siblings within the same parent, but still checks nodes before c and nodes after
    // c's parent.
    const Row rows[] = {
        {"well-formed", "<r><x/><c/><c v=\"1\">t</c><y/></r>", true, true},
        {"refused by the reader's check", "<r><x/><c/><c v=\"&bad;\"/><y/></r>", true, false},
        {"later siblings are claimed too", "<r><x/><c/>t<y>&#1;</y></r>", true, false},
        {"the walk leaves the claimed part alone", "<r><x/><c/><c v=\"&bad;\"/></r>", false, true},
        {"but not what comes before it", "<r><x>&bad;</x><c/></r>", false, false},
        {"nor what comes after its parent", "<r><p><c/></p><x>&bad;</x></r>", false, false},
    };
    const QString padding = QStringLiteral("<!--%1-->").arg(QString(100 * 1024, u'p'));
    for (const QString& before : {QString(), padding}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::to_string(before.size()) + " " + row.why);
            const XML_PARSER::DocumentReader reader{
                ClaimedStart, [&](pugi::xml_node element, CWellFormednessCheck& check) {
                    // Because row.readerChecks is part of the loop condition, the loop never runs
                    // when it is false, and the reader accepts without checking.
                    for (pugi::xml_node node = ClaimedStart(element); row.readerChecks && !node.empty();
                         node = node.next_sibling()) {
                        if (!check.AcceptWithin(node)) {
                            return false;
                        }
                    }
                    return true;
                }};
            XML_PARSER xml;
            EXPECT_EQ(xml.Load_Utf8((before + QString::fromUtf8(row.text)).toUtf8(), reader), row.accepted);
        }
    }
}

TEST(XmlParserTest, DeepNestingIsWalkedWithoutRecursion) {
    // 100000 nested n elements. Loading, searching, the ancestor walk and serialising must all
    // handle this depth.
    constexpr int kDepth = 100000;
    QString text;
    for (int i = 0; i < kDepth; ++i) {
        text += QStringLiteral("<n>");
    }
    text += QStringLiteral("<leaf/>");
    for (int i = 0; i < kDepth; ++i) {
        text += QStringLiteral("</n>");
    }
    XML_PARSER xml;
    ASSERT_TRUE(xml.Load_Text(text));
    EXPECT_TRUE(xml.Find_Descendant(QStringLiteral("leaf")));
    // The ancestor search fails and the cursor stays on leaf.
    EXPECT_FALSE(xml.Go_To_Ancestor(QStringLiteral("missing")));
    EXPECT_EQ(xml.Get_Node_Name(), QStringLiteral("leaf"));
    // The input has no white space and writes back in the same form, so equal lengths mean the
    // whole tree was serialised.
    EXPECT_EQ(xml.Get_XML_Text().size(), text.size());
}

} // namespace
