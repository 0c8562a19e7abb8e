/*
 * Ranks control kinds against what a user types. The constructor reads ControlCatalogue once and
 * stores each kind's name, the words of that name, its kind name and its kSynonyms words, all put
 * through Normalised. Rank normalises the query the same way, asks Score for a tier per entry,
 * drops the entries without one and stable-sorts the rest, so the catalogue's order breaks ties.
 */
#include "controls/KindSearch.h"

#include "controls/ControlCatalogue.h"

#include <algorithm>
#include <array>

namespace {

// One row of kSynonyms; SynonymsOf splits its words at commas, keeping the space after each comma
// until Normalised drops it.
struct KindWords {
    ControlKindId id;
    const char* words; // comma-separated
};

// What users of other design tools and toolkits call the same control.
// clang-format off
constexpr std::array kSynonyms = {
    KindWords{ControlKindId::Button, "push button, btn, submit, command button"},
    KindWords{ControlKindId::StaticText, "label, text, caption, paragraph"},
    KindWords{ControlKindId::Edit, "input, text field, text box, textbox, textarea, entry, field, password"},
    KindWords{ControlKindId::CheckBox, "checkbox, check, tick box, toggle"},
    KindWords{ControlKindId::RadioButton, "radio, option button, option"},
    KindWords{ControlKindId::ComboBox, "dropdown, drop down, select, choice, picker"},
    KindWords{ControlKindId::ListBox, "list, list view, listview"},
    KindWords{ControlKindId::Tree, "tree view, treeview, outline, hierarchy, folders"},
    KindWords{ControlKindId::DataGrid, "grid, spreadsheet, table view"},
    KindWords{ControlKindId::Spin, "spinner, stepper, number, numeric, up down"},
    KindWords{ControlKindId::DatePicker, "date, date field"},
    KindWords{ControlKindId::Calendar, "month, agenda"},
    KindWords{ControlKindId::Tooltip, "hint, balloon, popover"},
    KindWords{ControlKindId::GroupBox, "frame, fieldset, group, panel"},
    KindWords{ControlKindId::Tab, "tabs, tab bar, notebook"},
    KindWords{ControlKindId::Accordion, "collapsible, expander"},
    KindWords{ControlKindId::PopupMenu, "context menu, dropdown menu"},
    KindWords{ControlKindId::MenuBar, "main menu"},
    KindWords{ControlKindId::ToolBar, "toolbar, ribbon"},
    KindWords{ControlKindId::HScrollBar, "scrollbar, scroll"},
    KindWords{ControlKindId::VScrollBar, "scrollbar, scroll"},
    KindWords{ControlKindId::Window, "dialog, form"},
    KindWords{ControlKindId::Link, "hyperlink, url, anchor"},
    KindWords{ControlKindId::LinkBar, "navigation, nav, links"},
    KindWords{ControlKindId::VLinkBar, "sidebar, navigation, nav"},
    KindWords{ControlKindId::Breadcrumb, "breadcrumbs, path, trail"},
    KindWords{ControlKindId::Title, "heading, header, headline"},
    KindWords{ControlKindId::Table, "rows, columns"},
    KindWords{ControlKindId::BrowserWindow, "browser, web page, webpage, site, address bar"},
    KindWords{ControlKindId::HLine, "separator, divider, rule, horizontal line"},
    KindWords{ControlKindId::VLine, "separator, divider"},
    KindWords{ControlKindId::Rectangle, "box, shape, container, square"},
    KindWords{ControlKindId::Image, "picture, photo, img, icon"},
    KindWords{ControlKindId::LineChart, "graph, plot"},
    KindWords{ControlKindId::BarChart, "graph"},
    KindWords{ControlKindId::ColumnChart, "graph, histogram"},
    KindWords{ControlKindId::PieChart, "donut"},
    KindWords{ControlKindId::Slider, "slider, range, track bar, seek bar"},
    KindWords{ControlKindId::VSlider, "slider, volume"},
    KindWords{ControlKindId::ProgressBar, "progress, loading, meter"},
    KindWords{ControlKindId::Playback, "play, media controls, transport"},
    KindWords{ControlKindId::VideoPlayer, "video, movie, player"},
    KindWords{ControlKindId::StreetMap, "map, location"},
    KindWords{ControlKindId::Webcam, "camera"},
    KindWords{ControlKindId::StickyNote, "note, comment, annotation"},
    KindWords{ControlKindId::RedX, "cross, placeholder, x"},
};
// clang-format on

// Lower case, letters and digits only.
QString Normalised(const QString& text) {
    // Example: "Check-Box 2" becomes "checkbox2". Text with no letters or digits becomes empty,
    // which Rank treats as matching every kind.
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.isLetterOrNumber()) {
            result.append(c.toLower());
        }
    }
    return result;
}

QStringList NormalisedAll(const QStringList& texts) {
    QStringList result;
    for (const QString& text : texts) {
        result << Normalised(text);
    }
    return result;
}

// Whether the query's characters appear in the text in order ("chkbx").
bool IsSubsequence(const QString& query, const QString& text) {
    // Each character is searched for from just past the previous hit. Example "chkbx" in
    // "checkbox": c at 0, h at 1, k at 4, b at 5, x at 7, so true; "boxc" fails, as no c follows
    // the x.
    qsizetype at = 0;
    for (const QChar c : query) {
        at = text.indexOf(c, at);
        if (at < 0) {
            return false;
        }
        ++at;
    }
    return true;
}

// Both helpers return false on an empty list, so a kind with no synonyms can only score on tiers
// 0, 2, 3, 5 and 7.
bool AnyStartsWith(const QStringList& texts, const QString& query) {
    return std::ranges::any_of(texts, [&](const QString& text) { return text.startsWith(query); });
}

bool AnyContains(const QStringList& texts, const QString& query) {
    return std::ranges::any_of(texts, [&](const QString& text) { return text.contains(query); });
}

} // namespace

// Entries follow ControlCatalogue's order, which Rank keeps for ties. The name is split at spaces
// before normalising, so a query can match the start of any word of it on tier 3, not only the
// first.
CKindSearch::CKindSearch() {
    for (const ControlKind& kind : ControlCatalogue()) {
        m_entries.push_back({.id = kind.id,
                             .name = Normalised(kind.name),
                             .nameWords = NormalisedAll(kind.name.split(u' ', Qt::SkipEmptyParts)),
                             .kindName = Normalised(kind.kindName),
                             .synonyms = NormalisedAll(SynonymsOf(kind.id))});
    }
}

// Scans kSynonyms in order and uses the first row for the kind; a kind without a row gets an empty
// list.
QStringList CKindSearch::SynonymsOf(ControlKindId kind) {
    for (const KindWords& row : kSynonyms) {
        if (row.id == kind) {
            return QString::fromUtf8(row.words).split(u',', Qt::SkipEmptyParts);
        }
    }
    return {};
}

// Whole names beat the words people use for a kind, which beat the start
// of a name; a match anywhere inside comes after every match at a start,
// and letters merely in order come last.
int CKindSearch::Score(const Entry& entry, const QString& query) {
    // The brace list runs all eight tests before find looks at them, and the result is the index
    // of the first that holds, 0 to 7. Only the name is tried on the last tier. Example: for
    // "dropdown" ComboBox scores 1 at worst, its synonyms holding that word, while PopupMenu's
    // "dropdownmenu" only starts with it, giving 4 unless its names do better.
    const bool nameIs = entry.name == query || entry.kindName == query;
    const std::array tiers = {
        nameIs,
        entry.synonyms.contains(query),
        entry.name.startsWith(query) || entry.kindName.startsWith(query),
        AnyStartsWith(entry.nameWords, query),
        AnyStartsWith(entry.synonyms, query),
        entry.name.contains(query) || entry.kindName.contains(query),
        AnyContains(entry.synonyms, query),
        IsSubsequence(query, entry.name),
    };
    const auto first = std::ranges::find(tiers, true);
    return first == tiers.end() ? -1 : static_cast<int>(first - tiers.begin());
}

std::vector<ControlKindId> CKindSearch::Rank(const QString& query) const {
    // A query that normalises to empty, such as "--", gives every entry score 0, so the whole
    // catalogue comes back in its order.
    const QString wanted = Normalised(query);
    std::vector<std::pair<int, ControlKindId>> scored;
    for (const Entry& entry : m_entries) {
        const int score = wanted.isEmpty() ? 0 : Score(entry, wanted);
        if (score >= 0) {
            scored.emplace_back(score, entry.id);
        }
    }
    // Stable: equal scores keep the palette's order.
    std::ranges::stable_sort(scored, {}, &std::pair<int, ControlKindId>::first);
    // Only the ids leave; the scores served just the sort.
    std::vector<ControlKindId> ranked;
    ranked.reserve(scored.size());
    for (const auto& [score, id] : scored) {
        ranked.push_back(id);
    }
    return ranked;
}
