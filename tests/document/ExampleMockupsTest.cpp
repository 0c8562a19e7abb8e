// The sample mockups in examples/ are made by the program itself: this test
// builds them through the control catalogue and saves them with the mockup
// document, then checks that the files in the source tree are exactly that.
// Run it with SKELVAR_UPDATE_EXAMPLES=1 to write the files anew.
#include "document/MockupFormat.h"
#include "document/SkelvarDoc.h"
#include "platform/RecordingDC.h"

#include "MockupFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Nine controls, matching the count in kExamples; the two buttons share group 1.
void FillLoginDialog(CDiagramEntityList& c) {
    AddControl(c, {"Window", 0, 0, 340, 220, "Sign in to Skelvar"});
    AddControl(c, {"StaticText", 20, 52, 110, 70, "User name:"});
    AddControl(c, {"Edit", 120, 50, 310, 70, "jane.doe"});
    AddControl(c, {"StaticText", 20, 82, 110, 100, "Password:"});
    AddControl(c, {"Edit", 120, 80, 310, 100, QStringLiteral("••••••••")});
    AddControl(c, {"CheckBox", 120, 110, 260, 124, "Remember me"});
    AddControl(c, {"Button", 120, 140, 210, 162, "Sign in", 1});
    AddControl(c, {"Button", 220, 140, 310, 162, "Cancel", 1});
    AddControl(c, {"Link", 20, 185, 200, 205, "Forgot your password?"});
}

// Eighteen controls; the three dialog buttons at the bottom form group 2.
void FillSettingsWindow(CDiagramEntityList& c) {
    AddControl(c, {"Window", 0, 0, 500, 380, "Settings"});
    // The tab captions are one comma-separated list.
    AddControl(c, {"Tab", 10, 30, 490, 330, "General, Appearance, Network, Advanced"});
    AddControl(c, {"GroupBox", 25, 60, 235, 160, "Start-up"});
    AddControl(c, {"RadioButton", 35, 82, 225, 96, "Open the last mockup"});
    AddControl(c, {"RadioButton", 35, 104, 225, 118, "Start with an empty mockup"});
    AddControl(c, {"CheckBox", 35, 130, 225, 144, "Check for updates"});
    AddControl(c, {"GroupBox", 250, 60, 475, 160, "Editor"});
    AddControl(c, {"StaticText", 262, 84, 342, 102, "Undo steps:"});
    AddControl(c, {"Spin", 350, 82, 410, 102, "25"});
    AddControl(c, {"StaticText", 262, 114, 342, 132, "Grid size:"});
    AddControl(c, {"ComboBox", 350, 112, 460, 132, "8 px"});
    AddControl(c, {"StaticText", 25, 176, 235, 194, "Zoom: 100%"});
    AddControl(c, {"Slider", 25, 198, 235, 214, ""});
    AddControl(c, {"StaticText", 250, 176, 475, 194, "Recent folders:"});
    // After the text come group 0, no horizontal bar and a vertical bar.
    AddControl(c, {"ListBox", 250, 198, 475, 310,
                   "/home/jane/mockups\r\n/srv/shared/designs\r\n~/Desktop\r\n~/Documents/Entwürfe", 0, 0, 1});
    AddControl(c, {"Button", 250, 342, 322, 364, "OK", 2});
    AddControl(c, {"Button", 330, 342, 402, 364, "Cancel", 2});
    AddControl(c, {"Button", 410, 342, 482, 364, "Apply", 2});
}

// Fourteen controls around an order table.
void FillWebPage(CDiagramEntityList& c) {
    AddControl(c, {"BrowserWindow", 0, 0, 820, 560, "https://shop.example.com/account/orders"});
    AddControl(c, {"Title", 20, 60, 220, 90, "Example Shop"});
    AddControl(c, {"Edit", 560, 64, 700, 84, "Search orders"});
    AddControl(c, {"Button", 708, 63, 790, 85, "Search"});
    AddControl(c, {"LinkBar", 20, 100, 800, 120, "Home, Products, Orders, Account, Help"});
    AddControl(c, {"HLine", 20, 124, 800, 130, ""});
    AddControl(c, {"Breadcrumb", 180, 140, 560, 160, "Home, Account, Orders"});
    AddControl(c, {"VLinkBar", 20, 140, 160, 260, "Dashboard\r\nOrders\r\nInvoices\r\nAddresses\r\nSettings"});
    AddControl(c, {"Title", 180, 170, 480, 200, "Your orders"});
    // The first row names the columns, and each row lists its cells separated by commas. The
    // height given here is fitted to the rows when the table is drawn before saving.
    AddControl(c, {"Table", 180, 210, 800, 370,
                   QStringLiteral("Order, Date, Items, Total, Status\r\n"
                                  "10231, 2024-03-01, 3, €120.00, Shipped\r\n"
                                  "10232, 2024-03-09, 1, €18.50, Delivered\r\n"
                                  "10240, 2024-04-02, 5, €342.10, Processing\r\n"
                                  "10244, 2024-04-11, 2, €59.99, Cancelled")});
    AddControl(c, {"Link", 180, 380, 300, 400, QStringLiteral("« Previous")});
    AddControl(c, {"Link", 700, 380, 800, 400, QStringLiteral("Next »")});
    AddControl(c, {"Image", 20, 280, 160, 380, ""});
    AddControl(c, {"StickyNote", 560, 420, 800, 470, "Sort by date?\r\nAsk the shop team."});
}

// Every control kind once, in palette order, flowed into rows.
void FillGallery(CDiagramEntityList& c) {
    // The scroll-bar fields default to 0, so only the items that set them get bars.
    struct Item {
        const char* kind;
        int width;
        int height;
        QString text;
        int horizontalScrollBar = 0;
        int verticalScrollBar = 0;
    };
    // Forty-six items, one per kind; their order decides where each lands in the flow below.
    const Item items[] = {
        {"Button", 90, 24, "Button"},
        {"StaticText", 110, 18, "Static text"},
        {"Edit", 130, 22, "Edit box"},
        {"CheckBox", 130, 16, "Check box"},
        {"RadioButton", 140, 16, "Radio button"},
        {"ComboBox", 140, 20, "Combo box"},
        {"ListBox", 130, 90, "Item 1\r\nItem 2\r\nItem 3\r\nItem 4", 0, 1},
        {"Tree", 150, 100, "Documents\r\n Mockups\r\n  Login\r\n  Settings\r\n Pictures"},
        {"DataGrid", 320, 110,
         "Name, Size, Type\r\nlogin.skelvar, 4 KB, Mockup\r\nshop.skelvar, 12 KB, Mockup\r\nlogo.png, 8 KB, Picture",
         1, 1},
        {"Spin", 80, 20, "42"},
        {"DatePicker", 130, 20, "2/5/2010"},
        {"Calendar", 190, 150, "Calendar"},
        {"Tooltip", 150, 34, "A short hint"},
        {"GroupBox", 170, 90, "Group box"},
        {"Tab", 280, 130, "One, Two, Three, Four"},
        {"Accordion", 130, 150, "Inbox\r\nSent\r\nDrafts\r\nArchive"},
        {"PopupMenu", 110, 110, "Cut\r\nCopy\r\nPaste\r\n-\r\nDelete"},
        {"MenuBar", 240, 20, "File, Edit, View, Help"},
        {"ToolBar", 180, 28, "Tool Bar"},
        {"HScrollBar", 160, 16, ""},
        {"VScrollBar", 16, 120, ""},
        {"Window", 220, 150, "Window", 1, 1},
        {"Link", 90, 20, "A link"},
        {"LinkBar", 300, 20, "Home, Products, About, Contact"},
        {"VLinkBar", 110, 100, "Home\r\nProducts\r\nAbout\r\nContact"},
        {"Breadcrumb", 300, 20, "Home, Products, Abc, Features"},
        {"Title", 200, 30, "Page title"},
        {"Table", 320, 24, "Name, Price, Stock\r\nChair, 49.00, 12\r\nTable, 129.00, 3"},
        {"BrowserWindow", 320, 160, "https://www.example.com"},
        {"HLine", 120, 6, ""},
        {"VLine", 6, 100, ""},
        {"Rectangle", 110, 80, ""},
        {"Image", 120, 90, ""},
        {"LineChart", 130, 100, ""},
        {"BarChart", 130, 100, ""},
        {"ColumnChart", 110, 100, ""},
        {"PieChart", 100, 100, ""},
        {"Slider", 160, 16, ""},
        {"VSlider", 16, 120, ""},
        {"ProgressBar", 160, 16, ""},
        {"Playback", 62, 20, ""},
        {"VideoPlayer", 200, 150, ""},
        {"StreetMap", 180, 150, ""},
        {"Webcam", 130, 100, ""},
        {"StickyNote", 180, 60, "Sticky note:\r\nremember the footer"},
        {"RedX", 90, 90, ""},
    };
    constexpr int kPageWidth = 1200;
    constexpr int kGap = 24;
    int x = kGap;
    int y = kGap;
    int rowHeight = 0;
    for (const Item& item : items) {
        // An item that would pass the page width starts a new row, below the tallest item of the
        // current row plus the gap. For example, the first seven items end at 1038, so the Tree at
        // 1062 would reach 1212. It moves to x 24 and y 24 + 90 + 24 = 138, where 90 is the list
        // box height.
        if (x + item.width > kPageWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        // Gallery controls are all in group 0.
        AddControl(c, {item.kind, double(x), double(y), double(x + item.width), double(y + item.height), item.text, 0,
                       item.horizontalScrollBar, item.verticalScrollBar});
        x += item.width + kGap;
        rowHeight = std::max(rowHeight, item.height);
    }
}

// One example file: its name under examples/, the function that fills a document, and the number
// of controls it must hold. AddControl drops kinds the catalogue cannot create, so a lower count
// means a kind went missing.
struct Example {
    const char* file;
    std::function<void(CDiagramEntityList&)> fill;
    int controls;
};

const Example kExamples[] = {
    {"login-dialog.skelvar", FillLoginDialog, 9},
    {"settings-window.skelvar", FillSettingsWindow, 18},
    {"web-page.skelvar", FillWebPage, 14},
    {"gallery.skelvar", FillGallery, 46},
};

// An unreadable or absent file reads as an empty array, which then fails the byte comparison
// instead of stopping the run.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ExampleMockupsTest, ExamplesAreWhatTheProgramWrites) {
    const QDir examples(QStringLiteral(SKELVAR_SOURCE_DIR "/examples"));
    // Only the value 1 selects update mode; an unset or non-numeric variable reads as 0.
    const bool update = qEnvironmentVariableIntValue("SKELVAR_UPDATE_EXAMPLES") == 1;
    // Normal runs save into this directory, which is removed when it goes out of scope.
    QTemporaryDir scratch;
    for (const Example& example : kExamples) {
        SCOPED_TRACE(example.file);
        CSkelvarDoc doc;
        example.fill(*doc.GetData());
        ASSERT_EQ(doc.GetData()->GetCount(), example.controls) << "every kind is in the catalogue";
        // Tables fit their height to their rows when drawn; written fitted,
        // an example saved again unchanged keeps its bytes.
        for (int i = 0; i < doc.GetData()->GetCount(); ++i) {
            CRecordingDC dc;
            doc.GetData()->GetAt(i)->Draw(&dc, 1.0);
        }
        // In update mode the document overwrites the example itself, so the comparison below reads
        // the same file twice and passes.
        const QString target = update ? examples.filePath(QString::fromLatin1(example.file))
                                      : scratch.filePath(QString::fromLatin1(example.file));
        ASSERT_TRUE(doc.DoSave(target));

        const QByteArray stored = ReadFile(examples.filePath(QString::fromLatin1(example.file)));
        // Bytes are compared, not parsed content, so a change in spacing or attribute order also
        // fails.
        EXPECT_EQ(stored, ReadFile(target)) << "run with SKELVAR_UPDATE_EXAMPLES=1 to refresh";

        CSkelvarDoc opened;
        // The stored example is opened and written again, and its XML must match that of the built
        // document, so the file reads back as the controls it came from. The false flag leaves
        // both modified flags alone.
        ASSERT_TRUE(opened.OnOpenDocument(examples.filePath(QString::fromLatin1(example.file))));
        EXPECT_EQ(WriteEntitiesXml(*opened.GetData(), false), WriteEntitiesXml(*doc.GetData(), false));
    }
}

} // namespace
