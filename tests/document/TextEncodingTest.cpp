/*
 * Checks the byte and wide text buffers. Trimming removes only space, tab, line feed and carriage
 * return. Resize discards the text and fills with spaces. Copying and concatenation stop at a zero
 * terminator, and a null pointer is treated as empty. UTF-8/UTF-16 conversion drops trailing white
 * space and turns malformed input or unpaired surrogates into U+FFFD. Each test builds its own
 * buffers, so no state is shared between them.
 */
#include "document/ByteText.h"
#include "document/WideText.h"

#include <gtest/gtest.h>

namespace {

struct TrimCase {
    const char* name;
    const char* input;
    const char* right;
    const char* left;
};

// right is the expected text after TrimRight and left the text after TrimLeft. \v and \f are
// control characters outside the trimmed set, so they stay.
const TrimCase kTrimCases[] = {
    {"all four kinds of white space", " \t\r\nab c\r\n\t ", " \t\r\nab c", "ab c\r\n\t "},
    {"nothing to trim", "abc", "abc", "abc"},
    {"only white space", " \t\r\n", "", ""},
    {"empty", "", "", ""},
    {"other control characters stay", "\vab\f", "\vab\f", "\vab\f"},
};

} // namespace

TEST(TextEncodingTest, TrimmingRemovesExactlySpaceTabLineFeedAndReturn) {
    for (const TrimCase& row : kTrimCases) {
        SCOPED_TRACE(row.name);
        CByteText bytes(row.input);
        bytes.TrimRight();
        EXPECT_STREQ(bytes.GetData(), row.right);
        // Reassigning the input restores the untrimmed text before TrimLeft.
        bytes = row.input;
        bytes.TrimLeft();
        EXPECT_STREQ(bytes.GetData(), row.left);

        // fromLatin1 maps each byte to the code point with the same value, so the wide buffer sees
        // the very same characters.
        const QString input = QString::fromLatin1(row.input);
        CWideText wide(input);
        wide.TrimRight();
        EXPECT_EQ(wide.ToString(), QString::fromLatin1(row.right));
        wide = input;
        wide.TrimLeft();
        EXPECT_EQ(wide.ToString(), QString::fromLatin1(row.left));
    }
}

TEST(TextEncodingTest, ResizeDiscardsTheTextAndFillsWithSpaces) {
    CByteText bytes("abc");
    bytes.Resize(5);
    EXPECT_STREQ(bytes.GetData(), "     ");
    // A negative size leaves an empty buffer.
    bytes.Resize(-1);
    EXPECT_EQ(bytes.GetLength(), 0);

    CWideText wide(u"abc");
    wide.Resize(2);
    EXPECT_EQ(wide.ToString(), QStringLiteral("  "));
    // After Resize(2) the data is still zero-terminated, at index 2.
    EXPECT_EQ(wide.GetData()[2], u'\0');
}

TEST(TextEncodingTest, BuffersCopyAndConcatenateAsZeroTerminatedStrings) {
    const CByteText ab("ab");
    CByteText copy = ab;
    // The literal is appended as a zero-terminated string, so only "cd" is added.
    copy += "cd\0ignored";
    EXPECT_STREQ(copy.GetData(), "abcd");
    EXPECT_STREQ(ab.GetData(), "ab");
    EXPECT_STREQ((ab + "xy").GetData(), "abxy");
    EXPECT_STREQ((ab + nullptr).GetData(), "ab");
    EXPECT_EQ(CByteText(nullptr).GetLength(), 0);

    EXPECT_EQ(CWideText(static_cast<const char16_t*>(nullptr)).GetLength(), 0);
    // Even a view with an explicit length of 5 is cut at the embedded zero.
    EXPECT_EQ(CWideText(QStringView(u"ab\0cd", 5)).ToString(), QStringLiteral("ab"));
}

TEST(TextEncodingTest, FromUtf16DropsTrailingWhiteSpaceAndKeepsInnerWhiteSpace) {
    CByteText bytes;
    // The trailing " \r\n  " is removed, while the line break and tab inside the text stay.
    bytes.FromUtf16(u"Item 1\r\n Item\t2 \r\n  ");
    EXPECT_STREQ(bytes.GetData(), "Item 1\r\n Item\t2");

    CWideText wide;
    wide.FromUtf8("Item 1\r\n Item\t2 \r\n  ");
    EXPECT_EQ(wide.ToString(), QStringLiteral("Item 1\r\n Item\t2"));
}

TEST(TextEncodingTest, ThousandsOfNonLatinCharactersConvertCompletely) {
    QString text;
    for (int i = 0; i < 5000; ++i) {
        // 500 distinct code points, repeated ten times, followed by one pair: 5000 * 3 + 4 = 15004
        // bytes.
        text += QChar(0x4E00 + i % 500); // three UTF-8 bytes each
    }
    text += QString::fromUtf8("\xF0\x9F\x98\x80"); // a surrogate pair: four bytes
    CByteText bytes;
    bytes.FromUtf16(text);
    EXPECT_EQ(bytes.GetLength(), 5000 * 3 + 4);

    CWideText wide;
    wide.FromUtf8(bytes);
    EXPECT_EQ(wide.ToString(), text);
}

TEST(TextEncodingTest, ByteOrderMarkAndMalformedInput) {
    struct Row {
        const char* name;
        const char* utf8;
        QString expected;
    };
    // "\xE2\x82" is a three-byte sequence cut off after two bytes, and each leftover byte becomes
    // its own U+FFFD.
    const Row rows[] = {
        {"a leading byte-order mark stays", "\xEF\xBB\xBF<a/>", QStringLiteral("\uFEFF<a/>")},
        {"a malformed byte becomes U+FFFD", "a\xC3(b", QStringLiteral("a\uFFFD(b")},
        {"a cut-off sequence becomes U+FFFD", "ab\xE2\x82", QStringLiteral("ab\uFFFD\uFFFD")},
        {"an overlong zero is no terminator", "a\xC0\x80" "b", QStringLiteral("a\uFFFD\uFFFD" "b")},
        {"null", nullptr, QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The buffer starts out as "old", so each row shows that conversion replaces the content.
        // A null input leaves it empty.
        CWideText wide(u"old");
        wide.FromUtf8(row.utf8);
        EXPECT_EQ(wide.ToString(), row.expected);
    }

    CByteText bytes;
    bytes.FromUtf16(QString(QChar(0xD800)) + QStringLiteral("a"));
    EXPECT_STREQ(bytes.GetData(), "\xEF\xBF\xBD" "a") << "an unpaired surrogate becomes U+FFFD";
    bytes.FromUtf16(QStringView(u"ab\0cd", 5));
    EXPECT_STREQ(bytes.GetData(), "ab") << "conversion stops at the terminator";
}
