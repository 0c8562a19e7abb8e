#include "controls/KindSearch.h"
#include "controls/ControlCatalogue.h"

#include <gtest/gtest.h>

namespace {

QString NameOf(ControlKindId id) {
    return ControlCatalogue()[static_cast<size_t>(id)].name;
}

} // namespace

// Try not to add a test: add a row here.
TEST(KindSearchTest, BestMatchComesFirst) {
    struct Row {
        const char* query;
        ControlKindId first;
    };
    using enum ControlKindId;
    // clang-format off
    const Row rows[] = {
        {"checkbox",       CheckBox},    // a name with its space left out
        {"Check-Box",      CheckBox},    // case and punctuation do not count
        {"input",          Edit},        // what other tools call it
        {"text field",     Edit},
        {"dropdown",       ComboBox},    // before the dropdown menu
        {"slider",         Slider},      // the horizontal one first, in palette order
        {"label",          StaticText},
        {"text",           StaticText},  // a synonym beats the start of another's synonym
        {"menu",           MenuBar},     // the start of a name beats a word inside one
        {"date",           DatePicker},
        {"grid",           DataGrid},
        {"scroll",         HScrollBar},
        {"radio",          RadioButton},
        {"vert",           VScrollBar},  // a word of a name, first in palette order
        {"chart",          LineChart},
        {"pie",            PieChart},
        {"heading",        Title},
        {"separator",      HLine},
        {"picture",        Image},
        {"note",           StickyNote},
        {"bread",          Breadcrumb},
        {"cmbo",           ComboBox},    // letters in order, last resort
        {"b",              Button},      // one letter: the palette's order decides
    };
    // clang-format on
    const CKindSearch search;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.query);
        const std::vector<ControlKindId> ranked = search.Rank(QString::fromUtf8(row.query));
        ASSERT_FALSE(ranked.empty());
        EXPECT_EQ(NameOf(ranked.front()), NameOf(row.first));
    }
}

TEST(KindSearchTest, EveryKindIsFoundFirstByItsOwnNameAndNothingByNonsense) {
    const CKindSearch search;
    for (const ControlKind& kind : ControlCatalogue()) {
        SCOPED_TRACE(kind.name.toStdString());
        const std::vector<ControlKindId> ranked = search.Rank(kind.name);
        ASSERT_FALSE(ranked.empty());
        EXPECT_EQ(ranked.front(), kind.id);
    }
    EXPECT_EQ(search.Rank(QString()).size(), ControlCatalogue().size()) << "empty finds all, in palette order";
    EXPECT_EQ(search.Rank(QString()).front(), ControlKindId::Button);
    EXPECT_TRUE(search.Rank(QStringLiteral("zzqq")).empty());
    EXPECT_EQ(search.Rank(QStringLiteral("!!")).size(), ControlCatalogue().size())
        << "punctuation alone is an empty query";
}
