#include "MixedMockup.h"

#include "controls/ControlCatalogue.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <QStringList>
#include <algorithm>
#include <random>

namespace {

// Words of the lengths real labels use, so that a label of a given length
// takes one to four of them.
const char* const kWords[] = {
    "Save",    "Order",   "Billing",  "Account", "Report",   "Customer", "Search",  "Address", "Invoice",
    "Total",   "Open",    "Settings", "Payment", "History",  "Profile",  "Export",  "Summary", "Details",
    "Status",  "Message", "Shipping", "Review",  "Schedule", "Project",  "Team",    "Notes",   "Filter",
    "Monthly", "Archive", "Contact",  "Upload",  "Preview",  "Share",    "Balance", "Due",     "Region",
};

// A label of about `length` characters: capitalised words and `number`.
QString Label(int length, int number, std::minstd_rand& random) {
    const QString tail = QLatin1Char(' ') + QString::number(number);
    QString label;
    do {
        const QString word = QString::fromLatin1(kWords[random() % std::size(kWords)]);
        label += label.isEmpty() ? word : QLatin1Char(' ') + word.toLower();
    } while (label.size() + tail.size() < length);
    return label + tail;
}

// Items without letters (a date, a count, a separator line) keep their
// text: the pictures read them.
QString UniqueItem(const QString& item, int number, std::minstd_rand& random) {
    if (std::none_of(item.cbegin(), item.cend(), [](QChar c) { return c.isLetter(); })) {
        return item;
    }
    const qsizetype indent =
        std::find_if(item.cbegin(), item.cend(), [](QChar c) { return c != u' '; }) - item.cbegin();
    return item.left(indent) + Label(static_cast<int>(item.size() - indent), number, random);
}

} // namespace

QString UniqueText(const QString& defaultText, int control) {
    // An engine cheap to seed: one per control.
    std::minstd_rand random(static_cast<unsigned>(control) + 1);
    // Each item's number is unique across the mockup: the control's number
    // and the item's place within its text.
    int item = 0;
    QStringList lines = defaultText.split(QStringLiteral("\r\n"));
    for (QString& line : lines) {
        QStringList items = line.split(QStringLiteral(", "));
        for (QString& text : items) {
            text = UniqueItem(text, control * 100 + item++, random);
        }
        line = items.join(QStringLiteral(", "));
    }
    return lines.join(QStringLiteral("\r\n"));
}

void FillMixedMockup(CDiagramEntityList& container, int count, CSize pageSize, MockupTexts texts) {
    const std::vector<ControlKind>& kinds = ControlCatalogue();
    // A fixed engine and seed: std::uniform_int_distribution is not specified
    // across libraries, so the positions are drawn from the raw engine.
    std::mt19937 random(42);
    for (int i = 0; i < count; ++i) {
        const ControlKind& kind = kinds[static_cast<size_t>(i) % kinds.size()];
        CDiagramEntity* control = kind.create();
        const CSize size = control->GetDefaultSize();
        const int spanX = std::max(1, pageSize.cx - size.cx);
        const int spanY = std::max(1, pageSize.cy - size.cy);
        const int left = static_cast<int>(random() % static_cast<unsigned>(spanX));
        const int top = static_cast<int>(random() % static_cast<unsigned>(spanY));
        control->SetRect(left, top, left + size.cx, top + size.cy, false);
        if (texts == MockupTexts::Unique) {
            control->SetText(UniqueText(control->GetText(), i));
        }
        container.Add(control);
    }
}

MockupTexts MockupTextsOf(long long argument) {
    return argument == 0 ? MockupTexts::Repeated : MockupTexts::Unique;
}

const char* MockupTextsLabel(MockupTexts texts) {
    return texts == MockupTexts::Repeated ? "repeated texts" : "unique texts";
}
