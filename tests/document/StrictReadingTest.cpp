// The reader refuses what XML calls not well-formed. Its verdict is held
// against libxml2's (xmllint, from libxml2-utils) over hand-written cases and
// over mutations of the sample mockups; where it differs on purpose, the
// difference is spelt out. Whatever our own writer produces reads back.
#include "document/MockupFormat.h"
#include "document/WideText.h"
#include "document/XmlParser.h"

#include "MockupFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// What XML allows and what it forbids, one rule or form per line.
const char* const kHandCases[] = {
    // allowed
    "<a/>",
    "<?xml version=\"1.0\"?><a/>",
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<a/>\n",
    "<?xml version='1.0' encoding='utf-8' ?><a/>",
    "\xEF\xBB\xBF<?xml version=\"1.0\"?><a/>",
    "<!DOCTYPE a><a/>",
    "<!DOCTYPE a SYSTEM \"a.dtd\"><a/>",
    "<!DOCTYPE a PUBLIC \"-//x//y\" 'z' ><a/>",
    "<!DOCTYPE a [ ]><a/>",
    "<?xml version=\"1.0\"?><!--c--><?pi data?><!DOCTYPE a><a/><!--d--><?q?>",
    "<a x=\"&lt;&#60;&#x3c;\" y='\"'>&amp;&apos;&quot;&#x10FFFF;&#9;&#0065;</a>",
    "<a>]]&gt; ]] ]&gt; ]></a>",
    "<a x=\"]]>\" y=\">\"/>",
    "<a><![CDATA[<&]]>]]&gt;</a>",
    "<a:b xmlns:a=\"u\"/>",
    "<a\xC2\xB7 \xE2\x80\x8C=\"1\"/>",
    "<\xF0\x90\x80\x80/>",
    "<a>\x7F\xC2\x80\xEF\xBF\xBD</a>",
    "<a  x = \"1\"\n\ty='2' ></a >",
    "<?xml-stylesheet href=\"x\"?><a><?xml-x?></a>",
    "<a>\t\r\n</a>",
    "<a><!----></a>",
    "<a b1=\"\" b2=\"\" b3=\"\" b4=\"\" b5=\"\" b6=\"\" b7=\"\" b8=\"\" b9=\"\" b10=\"\" b11=\"\" b12=\"\" "
    "b13=\"\" b14=\"\" b15=\"\" b16=\"\" b17=\"\" b18=\"\"/>",
    // text outside the document element
    "junk<a/>",
    "<a/>junk",
    "<a/>x",
    "<a/>&amp;",
    "<a/><![CDATA[x]]>",
    "\xEF\xBB\xBF\xEF\xBB\xBF<a/>",
    "<a/><b/>",
    "<!-- only a comment -->",
    // attributes
    "<a x=\"1\" x=\"2\"/>",
    "<a x=\"1\" y=\"2\" x=\"3\"/>",
    "<a axb=\"1\" ayb=\"2\"/>",
    "<a axb=\"1\" ayb=\"2\" axb=\"3\"/>",
    "<a b1=\"\" b2=\"\" b3=\"\" b4=\"\" b5=\"\" b6=\"\" b7=\"\" b8=\"\" b9=\"\" b10=\"\" b11=\"\" b12=\"\" "
    "b13=\"\" b14=\"\" b15=\"\" b16=\"\" b17=\"\" b3=\"\"/>",
    "<a x=\"<\"/>",
    "<a x=\"a&b\"/>",
    "<a x=\"\x01\"/>",
    "<a x=\"&undefined;\"/>",
    "<a x=\"&#0;\"/>",
    "<a x=1/>",
    "<a x=\"1\"y=\"2\"/>",
    "<a x/>",
    // text
    "<a>\x01</a>",
    "<a>\x0B\x0C</a>",
    "<a>\x1F</a>",
    "<a>&undefined;</a>",
    "<a>a & b</a>",
    "<a>&lt</a>",
    "<a>&#1;</a>",
    "<a>&#x1;</a>",
    "<a>&#001;</a>",
    "<a>&#00;</a>",
    "<a>&#xD800;</a>",
    "<a>&#xFFFE;</a>",
    "<a>&#65535;</a>",
    "<a>&#x110000;</a>",
    "<a>&#99999999999999999999;</a>",
    "<a>&#X41;</a>",
    "<a>&#x;</a>",
    "<a>&#;</a>",
    "<a>&#12a;</a>",
    "<a>]]></a>",
    "<a>x]]>y</a>",
    "<a><![CDATA[x]]>]]></a>",
    // comments, processing instructions, CDATA sections
    "<a><!-- a -- b --></a>",
    "<a><!-- a ---></a>",
    "<!--\x01--><a/>",
    "<!--\xEF\xBF\xBE--><a/>",
    "<?XML version=\"1.0\"?><a/>",
    "<?xMl x?><a/>",
    "<a><?xml x?></a>",
    "<?pi \x01?><a/>",
    "<a><?\xC3\x97 x?></a>",
    "<a><![CDATA[\x01]]></a>",
    "<a><![CDATA[\xEF\xBF\xBF]]></a>",
    // the declaration
    " <?xml version=\"1.0\"?><a/>",
    "<!--c--><?xml version=\"1.0\"?><a/>",
    "<a/><?xml version=\"1.0\"?>",
    "<?xml version=\"1.0\"?><?xml version=\"1.0\"?><a/>",
    "<?xml?><a/>",
    "<?xml encoding=\"UTF-8\"?><a/>",
    "<?xml version=\"2.0\"?><a/>",
    "<?xml version=\"1\"?><a/>",
    "<?xml version=\"1.0\" foo=\"x\"?><a/>",
    "<?xml version=\"1.0\" version=\"1.0\"?><a/>",
    "<?xml version=\"1.0\" standalone=\"maybe\"?><a/>",
    "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?><a/>",
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>",
    "<?xml version=\"1.0\" encoding=\"\"?><a/>",
    "<?xml version=\"1.0\"encoding=\"UTF-8\"?><a/>",
    // the document type
    "<!DOCTYPE><a/>",
    "<a/><!DOCTYPE a>",
    "<!DOCTYPE a><!DOCTYPE a><a/>",
    "<a><!DOCTYPE a></a>",
    "<!DOCTYPE a SYSTEM><a/>",
    "<!DOCTYPE a SYSTEM\"x\"><a/>",
    "<!DOCTYPE a PUBLIC \"x\"><a/>",
    "<!DOCTYPE a PUBLIC \"{x\" \"y\"><a/>",
    "<!DOCTYPE a [ garbage ]><a/>",
    "<!DOCTYPE a><a>&e;</a>",
    // names
    "<\xC3\x97/>",
    "<a\xC2\xA0x=\"1\"/>",
    "<\xF3\xB0\x80\x80/>",
    "<a \xC3\x97=\"1\"/>",
    "<-a/>",
    // structure
    "<a>",
    "<a></b>",
    "< a/>",
    "<a/ >",
    "not xml",
};

// Pieces to splice into the sample mockups: markup, references good and
// bad, forbidden characters and names.
const char* const kTokens[] = {
    "&", "&amp;", "&undefined;", "&#1;", "&#x41;", "&#xD800;", "&lt;", "&#60;", "<", ">", "]]>", "\x01",
    "\x0C", "\"", "'", "=", " x=\"1\"", " type=\"Button\"", " left=\"2\"", "<!--", "-->", "--",
    "<![CDATA[", "]]", "<?pi x?>", "<?xml version=\"1.0\"?>", "<!DOCTYPE skelvar>", "</control>",
    "<control type=\"Tab\">", "<text>", "</text>", "<properties/>", "junk", " ", "\n", "\xC3\x97",
    "\xC2\xB7", "\xE2\x82\xAC",
};

// Builds the path by joining the compile-time source directory with the examples folder. A sample
// that cannot be opened comes back as an empty array instead of an error.
QByteArray ReadExample(const QString& name) {
    QFile file(QStringLiteral(SKELVAR_SOURCE_DIR "/examples/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One to three random edits of a sample each: a token inserted or put in
// place of a byte, a span deleted or repeated elsewhere. The seed is fixed,
// so every run compares the same texts.
std::vector<QByteArray> MutatedExamples(int perExample) {
    // std::mt19937's output for a given seed is fixed by the C++ standard, so the mutants are
    // identical on every platform and compiler, not just from run to run.
    std::mt19937 random(20261215);
    // Maps a draw to 0..bound-1 by remainder: for example, below(4) selects one of the four edit
    // kinds, and below(3) adds zero to two extra edits. The bound must be positive.
    const auto below = [&](qsizetype bound) { return static_cast<qsizetype>(random() % static_cast<uint32_t>(bound)); };
    std::vector<QByteArray> mutants;
    // Lists only regular files ending in .skelvar, sorted by name. The samples therefore always
    // meet the random stream in the same order, and each one gets the same draws.
    const QStringList names = QDir(QStringLiteral(SKELVAR_SOURCE_DIR "/examples"))
                                  .entryList({QStringLiteral("*.skelvar")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QByteArray original = ReadExample(name);
        for (int i = 0; i < perExample; ++i) {
            // Each mutant starts again from the unmodified sample, so edits never build up from
            // one mutant to the next.
            QByteArray text = original;
            for (int edits = 1 + static_cast<int>(below(3)); edits > 0; --edits) {
                // The token, position and span are drawn for every edit, even when the chosen kind
                // uses only some of them. This keeps the sequence of draws the same whatever kinds
                // come up.
                const QByteArray token = kTokens[below(std::size(kTokens))];
                const qsizetype at = below(text.size());
                // The span is clipped so it never runs past the end. For example, at 95 in a
                // 100-byte text with a draw of 15, the span is min(16, 5) = 5.
                const qsizetype span = std::min<qsizetype>(1 + below(16), text.size() - at);
                switch (below(4)) {
                case 0:
                    text.insert(at, token);
                    break;
                case 1:
                    // Replaces the single byte at the position with the token, so the text can
                    // grow or shrink.
                    text.replace(at, 1, token);
                    break;
                case 2:
                    text.remove(at, span);
                    break;
                default:
                    // Copies the span that starts at the drawn position and inserts it at a
                    // second, freshly drawn position. That position is taken from the text's
                    // current size.
                    text.insert(below(text.size()), text.mid(at, span));
                    break;
                }
            }
            mutants.push_back(text);
        }
    }
    return mutants;
}

// Runs a UTF-8 decoder over the bytes only to learn whether it reported a malformed sequence. The
// decoded string itself is not used.
bool IsValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

// The form only our writer produces (see DeliberateDifferencesFromLibxml2).
bool HasWriterOnlyForm(const QByteArray& bytes) {
    // The two byte triples are the UTF-8 forms of U+FFFE and U+FFFF. The writer test below keeps
    // these non-characters, and the DeliberateDifferencesFromLibxml2 test shows that libxml2
    // refuses them.
    return bytes.contains("\xEF\xBF\xBE") || bytes.contains("\xEF\xBF\xBF");
}

// Texts whose verdict can be compared: invalid UTF-8 and blank texts are
// accepted on purpose, and libxml2 refuses both.
bool IsComparable(const QByteArray& bytes) {
    // trimmed() strips ASCII white space, so an empty or all-white-space text counts as blank and
    // is dropped. Texts holding a zero byte or malformed UTF-8 are dropped as well.
    return !bytes.trimmed().isEmpty() && !bytes.contains('\0') && IsValidUtf8(bytes);
}

// Shows printable ASCII as it stands and every other byte as \x and two lowercase hex digits, for
// example 0x01 as \x01 and 0xC3 as \xc3. Failure messages then reveal control and non-UTF-8 bytes.
QString Printable(const QByteArray& bytes) {
    QString printable;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        printable += byte >= 0x20 && byte < 0x7F ? QString(QChar(byte))
                                                 : QStringLiteral("\\x%1").arg(byte, 2, 16, QChar(u'0'));
    }
    return printable;
}

// xmllint's verdict on each text: true when it reads it as well-formed.
std::vector<bool> XmllintAccepts(const std::vector<QByteArray>& texts) {
    // Searches PATH. An empty result means xmllint is not installed, and every caller then gets an
    // empty vector that fails their size assertion.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) {
        ADD_FAILURE() << "xmllint is missing: run scripts/install-deps.sh (package libxml2-utils)";
        return {};
    }
    QTemporaryDir folder;
    // A single shell runs the whole batch. $0 is the xmllint path and the remaining arguments are
    // the files. For each file, xmllint --noout checks it with all output discarded, and the loop
    // echoes its exit status on a line of its own.
    QStringList arguments{QStringLiteral("-c"),
                          QStringLiteral("for f do \"$0\" --noout \"$f\" >/dev/null 2>&1; echo $?; done"), xmllint};
    for (size_t i = 0; i < texts.size(); ++i) {
        // Files are named by index and passed in index order, so the nth status line belongs to
        // texts[n].
        const QString path = folder.filePath(QStringLiteral("case-%1.xml").arg(i));
        QFile file(path);
        // A short write would give xmllint a different text from the one the reader is checked on,
        // so the whole comparison is abandoned.
        if (!file.open(QIODevice::WriteOnly) || file.write(texts[i]) != texts[i].size()) {
            ADD_FAILURE() << "cannot write " << path.toStdString();
            return {};
        }
        arguments << path;
    }
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), arguments);
    // Waits at most 300000 ms, that is five minutes, for the whole batch.
    if (!shell.waitForFinished(300000)) {
        ADD_FAILURE() << "xmllint did not finish";
        return {};
    }
    // trimmed() drops the final newline, so splitting leaves one exit code per file. Any code
    // other than "0" counts as a refusal.
    const QList<QByteArray> codes = shell.readAllStandardOutput().trimmed().split('\n');
    std::vector<bool> accepted;
    for (const QByteArray& code : codes) {
        accepted.push_back(code == "0");
    }
    // If the counts differ, the codes cannot be paired with the texts; the callers' ASSERT_EQ on
    // the size then stops the test.
    EXPECT_EQ(accepted.size(), texts.size());
    return accepted;
}

// The reader's verdict, from the bytes of a file and from the decoded text;
// the two must agree.
bool ReaderAccepts(const QByteArray& bytes) {
    CDiagramEntityList fromBytes;
    // Any kind other than NotXml counts as accepted, so a text read as Blank passes here just like
    // a mockup.
    const bool bytesRead = ReadEntitiesXmlUtf8(fromBytes, bytes, true) != MockupTextKind::NotXml;
    CWideText text;
    // The second path decodes first, turning malformed bytes into U+FFFD as TextEncodingTest
    // shows, and then reads the resulting QString.
    text.FromUtf8(bytes.constData());
    CDiagramEntityList fromText;
    const bool textRead = ReadEntitiesXml(fromText, text.ToString(), true);
    EXPECT_EQ(bytesRead, textRead) << Printable(bytes).toStdString();
    // Both paths must accept or refuse together and must also yield the same number of entities.
    EXPECT_EQ(fromBytes.GetCount(), fromText.GetCount()) << Printable(bytes).toStdString();
    return bytesRead;
}

// The corpus is the hand cases plus mutated samples. Each text is judged by both the reader and
// xmllint, and every verdict must match.
TEST(StrictReadingTest, ReaderAgreesWithLibxml2) {
    std::vector<QByteArray> corpus;
    for (const char* text : kHandCases) {
        corpus.emplace_back(text);
        // A hand case that is not comparable stops the test at once, because its verdict would
        // differ from xmllint's on purpose.
        ASSERT_TRUE(IsComparable(corpus.back())) << text;
    }
    // 120 mutants per sample. Mutants that are blank, invalid UTF-8, hold a zero byte or contain
    // the writer-only non-characters are left out, since the reader's verdict on them differs by
    // design.
    for (const QByteArray& mutant : MutatedExamples(120)) {
        if (IsComparable(mutant) && !HasWriterOnlyForm(mutant)) {
            corpus.push_back(mutant);
        }
    }
    // The hand cases alone number fewer than 400, so this also fails when the samples are missing
    // or produce too few usable mutants.
    ASSERT_GT(corpus.size(), 400u);
    const std::vector<bool> libxml2 = XmllintAccepts(corpus);
    ASSERT_EQ(libxml2.size(), corpus.size());
    int accepted = 0;
    for (size_t i = 0; i < corpus.size(); ++i) {
        EXPECT_EQ(ReaderAccepts(corpus[i]), libxml2[i])
            << (libxml2[i] ? "libxml2 accepts: " : "libxml2 refuses: ") << Printable(corpus[i]).toStdString();
        // Counts the texts libxml2 accepts; the difference from the corpus size is the number it
        // refuses.
        accepted += libxml2[i] ? 1 : 0;
    }
    // Both verdicts are well represented, or the comparison shows little.
    EXPECT_GE(accepted, 50);
    EXPECT_GE(static_cast<int>(corpus.size()) - accepted, 50);
}

// Each row's verdict is checked against the stated value and must also differ from xmllint's. When
// xmllint comes to agree, the second check fails with "no longer a difference", and the row
// belongs in the main comparison instead.
TEST(StrictReadingTest, DeliberateDifferencesFromLibxml2) {
    struct Row {
        const char* why;
        const char* text;
        bool accepted;
    };
    const Row rows[] = {
        {"our writer's non-characters as they stand", "<a x=\"\xEF\xBF\xBE\">\xEF\xBF\xBF</a>", true},
        {"entities declared in the document type are not read",
         "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", false},
        {"nor those an external document type may declare", "<!DOCTYPE a SYSTEM \"a.dtd\"><a>&e;</a>", false},
        {"XML wants white space after DOCTYPE", "<!DOCTYPEa><a/>", false},
        {"mockups are UTF-8", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", false},
        {"invalid UTF-8 reads as U+FFFD", "<a\xC0 x=\"\xFF\">\xE2\x82</a\xC0>", true},
    };
    std::vector<QByteArray> texts;
    for (const Row& row : rows) {
        texts.emplace_back(row.text);
    }
    const std::vector<bool> libxml2 = XmllintAccepts(texts);
    ASSERT_EQ(libxml2.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(rows[i].why);
        // The expectation is written out per row because xmllint's verdict is the opposite one by
        // construction.
        EXPECT_EQ(ReaderAccepts(texts[i]), rows[i].accepted);
        EXPECT_NE(libxml2[i], rows[i].accepted) << "no longer a difference";
    }
}

// Splices one well-formed reference and five forbidden ones into each of ten places in a mockup,
// giving 60 texts. Both libxml2 and the reader must match the stated expectation, rather than
// merely agreeing with each other.
TEST(StrictReadingTest, ReferencesToForbiddenCharactersAreRefusedWhereverTheyStand) {
    struct Position {
        const char* name;
        const char* mockup; // %1 marks the place
        bool isReference;   // a comment holds no references
    };
    const Position positions[] = {
        {"an attribute of the document element",
         "<skelvar version=\"1.0\" note=\"%1\"><controls><control type=\"Button\" left=\"1\" top=\"2\" "
         "width=\"30\" height=\"20\" group=\"0\"><properties><text>x</text></properties></control></controls>"
         "</skelvar>",
         true},
        {"the kind of a control",
         "<skelvar><controls><control type=\"Button%1\" left=\"1\" top=\"2\" width=\"30\" height=\"20\" "
         "group=\"0\"/></controls></skelvar>",
         true},
        {"a number of a control",
         "<skelvar><controls><control type=\"Button\" left=\"1%1\" top=\"2\" width=\"30\" height=\"20\" "
         "group=\"0\"/></controls></skelvar>",
         true},
        {"an attribute the reader does not take",
         "<skelvar><controls><control type=\"Button\" hint=\"%1\" left=\"1\" top=\"2\" width=\"30\" "
         "height=\"20\" group=\"0\"/></controls></skelvar>",
         true},
        {"text between controls",
         "<skelvar><controls>%1<control type=\"Button\" left=\"1\" top=\"2\" width=\"30\" height=\"20\" "
         "group=\"0\"/></controls></skelvar>",
         true},
        {"the text of an element the reader does not know",
         "<skelvar><note>%1</note><controls><control type=\"Button\" left=\"1\" top=\"2\" width=\"30\" "
         "height=\"20\" group=\"0\"/></controls></skelvar>",
         true},
        {"a scroll-bar property",
         "<skelvar><controls><control type=\"ListBox\" left=\"1\" top=\"2\" width=\"30\" height=\"20\" "
         "group=\"0\"><properties><hscrollbar>true%1</hscrollbar></properties></control></controls></skelvar>",
         true},
        {"the text of a control",
         "<skelvar><controls><control type=\"Button\" left=\"1\" top=\"2\" width=\"30\" height=\"20\" "
         "group=\"0\"><properties><text>x%1</text></properties></control></controls></skelvar>",
         true},
        {"an escape in the text of a control",
         "<skelvar><controls><control type=\"Button\" left=\"1\" top=\"2\" width=\"30\" height=\"20\" "
         "group=\"0\"><properties><text>%%1A</text></properties></control></controls></skelvar>",
         true},
        {"a comment",
         "<skelvar><!-- %1 --><controls><control type=\"Button\" left=\"1\" top=\"2\" width=\"30\" "
         "height=\"20\" group=\"0\"/></controls></skelvar>",
         false},
    };
    // &#65; refers to A, the only allowed reference here. The rest refer to a control character in
    // decimal and hex, to zero, to U+FFFE and to a lone surrogate.
    const QString allowed = QStringLiteral("&#65;");
    const QString references[] = {allowed,
                                  QStringLiteral("&#26;"),
                                  QStringLiteral("&#x1A;"),
                                  QStringLiteral("&#0;"),
                                  QStringLiteral("&#xFFFE;"),
                                  QStringLiteral("&#xD800;")};
    std::vector<QByteArray> texts;
    std::vector<std::string> names;
    std::vector<bool> wellFormed;
    for (const Position& position : positions) {
        for (const QString& reference : references) {
            // QString::arg replaces the %1 marker. In "%%1A" the first % is not a marker, so &#26;
            // turns it into "%&#26;A", an escape form inside the control text.
            texts.push_back(QString::fromUtf8(position.mockup).arg(reference).toUtf8());
            names.push_back(QStringLiteral("%1 in %2").arg(reference, QString::fromUtf8(position.name)).toStdString());
            // A comment holds no references, so "&#0;" there is plain text. For example, the
            // comment row expects every one of the six texts to be well-formed.
            wellFormed.push_back(!position.isReference || reference == allowed);
        }
    }
    const std::vector<bool> libxml2 = XmllintAccepts(texts);
    ASSERT_EQ(libxml2.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(libxml2[i], wellFormed[i]);
        EXPECT_EQ(ReaderAccepts(texts[i]), wellFormed[i]);
    }
}

// Every ASCII byte at the start of a name and inside one, of an element and
// of an attribute; and in long values, at each place of a block of sixteen,
// the bytes that a value must not hold or that start a reference or an
// escape, with the end of the text near or far, also in the text of a
// control, which the reader takes byte by byte.
std::vector<QByteArray> AsciiNamesAndLongValues() {
    // Gives 127 bytes times 4 name forms, 508 texts, plus 15 inner pieces times 20 places times 4
    // containers, 1200 texts. Byte 0 is skipped.
    std::vector<QByteArray> texts;
    for (int byte = 1; byte < 0x80; ++byte) {
        const QByteArray c(1, static_cast<char>(byte));
        for (const QByteArray& text : {"<" + c + "a/>", "<a" + c + "b/>", "<a " + c + "b='1'/>", "<a b" + c + "c='1'/>"}) {
            texts.push_back(text);
        }
    }
    const QByteArray padding(40, 'x');
    for (const char* inside : {"\x01", "\x1F", "\t\n\r", "<", "]]>", "]]", "&", "&amp;", "&#1;", "&#x41;", "\xC3\xA9",
                               "%0A", "%&#48;A", "%&#1;A", "%]]>"}) {
        for (int at = 0; at < 20; ++at) {
            // Puts the piece after at padding bytes, followed by 20 - at more. For example, at = 3
            // gives "xxx", the piece and 17 x's, so places 0 to 19 cover every offset in a block
            // of sixteen and more.
            const QByteArray value = padding.left(at) + inside + padding.left(20 - at);
            texts.push_back("<a>" + value + "</a>");
            texts.push_back("<a x='" + value + "'/>");
            // The 40-byte text after the element moves the end of input well away from the value,
            // while the line before ends the input close to it.
            texts.push_back("<a x='" + value + "'>" + padding + "</a>");
            // Puts the same value inside a control's text, which the reader takes byte by byte.
            texts.push_back("<skelvar><controls><control type='Button'><properties><text>" + value +
                            "</text></properties></control></controls></skelvar>");
        }
    }
    return texts;
}

TEST(StrictReadingTest, AsciiNamesAndLongValuesAgreeWithLibxml2) {
    const std::vector<QByteArray> texts = AsciiNamesAndLongValues();
    const std::vector<bool> libxml2 = XmllintAccepts(texts);
    ASSERT_EQ(libxml2.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(ReaderAccepts(texts[i]), libxml2[i])
            << (libxml2[i] ? "libxml2 accepts: " : "libxml2 refuses: ") << Printable(texts[i]).toStdString();
        XML_PARSER xml;
        // The parser on its own, fed the bytes directly, must reach xmllint's verdict as well.
        EXPECT_EQ(xml.Load_Utf8(texts[i]), libxml2[i]) << Printable(texts[i]).toStdString();
    }
}

TEST(StrictReadingTest, NamesWithInvalidUtf8CompareAsDecoded) {
    // Bad bytes that differ are the same U+FFFD, read from bytes or from text,
    // in a short text or a long one.
    const QByteArray longComment = "<!--" + QByteArray(100, 'x') + "-->";
    // The second pass appends a 100-byte comment so the bad bytes sit well before the end of the
    // text.
    for (const QByteArray& after : {QByteArray(), longComment}) {
        // x\xA1 and x\xCE both decode to x followed by U+FFFD, so the two names are the same
        // attribute twice and the element is refused.
        EXPECT_FALSE(ReaderAccepts("<a x\xA1=\"1\" x\xCE=\"2\"/>" + after));
        // The start and end tags both decode to a followed by U+FFFD, so they match and the
        // element is accepted.
        EXPECT_TRUE(ReaderAccepts("<a\xA1></a\xCE>" + after));
    }
}

TEST(StrictReadingTest, BlankTextsAreAcceptedAndZeroCharactersRefused) {
    // The four texts are empty, white space, a lone byte-order mark, and marks mixed with white
    // space. All of them must read as Blank, not as XML.
    for (const char* blank : {"", " \r\n\t", "\xEF\xBB\xBF", "\xEF\xBB\xBF \xEF\xBB\xBF\n"}) {
        SCOPED_TRACE(Printable(blank).toStdString());
        CDiagramEntityList container;
        EXPECT_EQ(ReadEntitiesXmlUtf8(container, blank, true), MockupTextKind::Blank);
        EXPECT_TRUE(ReaderAccepts(blank));
    }
    XML_PARSER xml;
    // A zero character is refused both inside an element and after the document element, whether
    // the input is a QString or UTF-8 bytes.
    EXPECT_FALSE(xml.Load_Text(QStringLiteral("<a>x") + QChar(0) + QStringLiteral("</a>")));
    EXPECT_FALSE(xml.Load_Text(QStringLiteral("<a/>") + QChar(0) + QStringLiteral("junk")));
    // The explicit length of 9 keeps the zero byte and the bytes after it, which a plain literal
    // would cut off.
    EXPECT_FALSE(xml.Load_Utf8(QByteArray("<a/>\0junk", 9)));
    EXPECT_FALSE(xml.Load_Utf8("<a>" + QByteArray(100, 'x') + "</a>" + QByteArray(1, '\0') + QByteArray(100, 'y')));
}

// Each raw row is placed in both an attribute value and element content, and both must resolve to
// the same string.
TEST(StrictReadingTest, ReferencesAreResolvedInTextAndAttributes) {
    struct Row {
        const char* raw;
        QString resolved;
    };
    // A reference is resolved once only: "&amp;lt;" gives the text "&lt;", not "<". The
    // &#13;&#10;&#9; row checks that tab and line breaks written as references survive in the
    // attribute.
    const Row rows[] = {
        {"&lt;&gt;&amp;&apos;&quot;", QStringLiteral("<>&'\"")},
        {"&#65;&#x42;&#x0043;&#0068;", QStringLiteral("ABCD")},
        {"&amp;lt; &#38;#38;", QStringLiteral("&lt; &#38;")},
        {"&#x20AC;&#x1F600;", QString::fromUtf8("\xE2\x82\xAC\xF0\x9F\x98\x80")},
        {"&#128;x&#2048;y&#65536;z", QString::fromUtf8("\xC2\x80x\xE0\xA0\x80y\xF0\x90\x80\x80z")},
        {"a&#13;&#10;b&#9;", QStringLiteral("a\r\nb\t")},
        {"plain ]] ]> text", QStringLiteral("plain ]] ]> text")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.raw);
        XML_PARSER xml;
        // Both %1 markers are replaced by the same raw text, so a single load exercises content
        // and attribute together.
        ASSERT_TRUE(xml.Load_Text(QStringLiteral("<a v=\"%1\">%1</a>").arg(QString::fromUtf8(row.raw))));
        EXPECT_EQ(xml.Get_TextValue(), row.resolved);
        ASSERT_TRUE(xml.Has_Attribute("v"));
        // Attribute values turn line breaks and tabs as they stand into
        // spaces, but not those written as references.
        EXPECT_EQ(xml.Get_Attribute_Value(), row.resolved);
    }
}

// What the writer makes of a text, and what reading that back gives.
TEST(StrictReadingTest, WhatTheWriterProducesReadsBack) {
    // Each row gives the text a control is written with and the text reading it back must give.
    struct Row {
        const char* what;
        QString text;
        QString readBack;
    };
    QString controls;
    // Builds U+0001 to U+001F. Of these, the read-back keeps only tab, line feed and carriage
    // return.
    for (char16_t c = 1; c < 0x20; ++c) {
        controls += QChar(c);
    }
    // Pairs a lone high surrogate and a lone low surrogate with letters. The read-back turns each
    // into U+FFFD and keeps the letters.
    const QString lone = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC00);
    const Row rows[] = {
        {"control characters: XML holds only tab, line feed and carriage return", controls,
         QStringLiteral("\t\n\r")},
        {"markup and escapes", QStringLiteral("<&>\"' ]]> %25 &amp;"), QStringLiteral("<&>\"' ]]> %25 &amp;")},
        {"non-characters", QStringLiteral("x") + QChar(0xFFFE) + QChar(0xFFFF), QStringLiteral("x") + QChar(0xFFFE) + QChar(0xFFFF)},
        {"unpaired surrogates", lone, QStringLiteral("a\uFFFDb\uFFFD")},
        {"a byte-order mark first", QChar(0xFEFF) + QStringLiteral("x"), QChar(0xFEFF) + QStringLiteral("x")},
        {"outside the basic plane", QString::fromUtf8("\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"),
         QString::fromUtf8("\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF")},
        {"a zero character ends the text", QStringLiteral("cut") + QChar(0) + QStringLiteral("here"), QStringLiteral("cut")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CDiagramEntityList written;
        AddControl(written, {"ListBox", 1, 2, 3, 4, row.text, 0, 1, 1});
        // An unknown kind name is not read back, but it must not stop the
        // text from being read.
        AddControl(written, {"Button", 0, 0, 5, 5, row.text})->SetKindName(row.text);
        AddControl(written, {"Button", 0, 0, 5, 5, row.text});
        const QString text = WriteEntitiesXml(written, false);

        CDiagramEntityList read;
        ASSERT_TRUE(ReadEntitiesXml(read, text, true)) << text.toStdString();
        // Three controls are written but only two come back; both of them must carry the expected
        // text.
        ASSERT_EQ(read.GetCount(), 2);
        EXPECT_EQ(read.GetAt(0)->GetText(), row.readBack);
        EXPECT_EQ(read.GetAt(1)->GetText(), row.readBack);
        CDiagramEntityList fromFile;
        // The same output, fed in as UTF-8 bytes, must be taken as a mockup and give exactly the
        // entities read from the string. This is checked by writing both lists again and comparing
        // the results.
        QByteArray bytes = text.toUtf8();
        EXPECT_EQ(ReadEntitiesXmlUtf8(fromFile, bytes, true), MockupTextKind::Mockup);
        EXPECT_EQ(WriteEntitiesXml(fromFile, false), WriteEntitiesXml(read, false));
    }
}

} // namespace
