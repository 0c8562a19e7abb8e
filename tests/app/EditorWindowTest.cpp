/*
 * Drives a real CEditorWindow with its error dialog replaced by a collector. The tests open the
 * bundled login-dialog example, refuse a broken file, arm the canvas from the palette, and follow
 * keyboard edits in the caption and the Undo action. The example holds nine controls, which
 * several tests count.
 */
#include "app/EditorWindow.h"
#include "app/SkelvarView.h"
#include "document/SkelvarDoc.h"
#include "editor/DiagramEditor.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Answers the window's questions instead of a user.
class QuietEditorWindow : public CEditorWindow {
public:
    // Error messages land here instead of in a dialog, so tests can count them and check their
    // text.
    QStringList errors;
    void ShowError(const QString& message) override { errors << message; }
};

} // namespace

TEST(EditorWindowTest, OpensAMockupOntoTheCanvas) {
    QuietEditorWindow window;
    ASSERT_TRUE(window.OpenFile(QStringLiteral(SKELVAR_SOURCE_DIR "/examples/login-dialog.skelvar")));
    EXPECT_EQ(window.Document()->GetData()->GetCount(), 9);
    EXPECT_TRUE(window.windowTitle().startsWith("login-dialog.skelvar")) << window.windowTitle().toStdString();
    window.show();
    const QImage shot = window.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // Setting SKELVAR_SCREENSHOT to a path saves the grabbed window there.
    if (qEnvironmentVariableIsSet("SKELVAR_SCREENSHOT")) {
        shot.save(qEnvironmentVariable("SKELVAR_SCREENSHOT"));
    }
}

TEST(EditorWindowTest, RefusedFileKeepsTheCurrentMockup) {
    QTemporaryDir dir;
    const QString path = dir.filePath("broken.skelvar");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The root element is never closed, so this file cannot be read as a mockup.
    file.write("<skelvar><controls>");
    file.close();

    QuietEditorWindow window;
    ASSERT_TRUE(window.OpenFile(QStringLiteral(SKELVAR_SOURCE_DIR "/examples/login-dialog.skelvar")));
    EXPECT_FALSE(window.OpenFile(path));
    ASSERT_EQ(window.errors.size(), 1);
    EXPECT_TRUE(window.errors[0].contains(path));
    EXPECT_EQ(window.Document()->GetData()->GetCount(), 9);
    // After the failed open, the canvas still points at the document's own entity list.
    EXPECT_EQ(window.Canvas()->GetDiagramEntityContainer(), window.Document()->GetData());
}

TEST(EditorWindowTest, PaletteArmsTheCanvasWithTheChosenKind) {
    QuietEditorWindow window;
    QAction* checkBox = nullptr;
    // Finds the palette action by its visible text; if several match, the last one found is kept.
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == "Check Box") {
            checkBox = action;
        }
    }
    ASSERT_NE(checkBox, nullptr);
    checkBox->trigger();
    ASSERT_NE(window.Canvas()->GetDrawPrototype(), nullptr);
    EXPECT_EQ(window.Canvas()->GetDrawPrototype()->GetKindName(), "CheckBox");
}

TEST(EditorWindowTest, CaptionAndEditCommandsFollowKeyboardEdits) {
    QuietEditorWindow window;
    ASSERT_TRUE(window.OpenFile(QStringLiteral(SKELVAR_SOURCE_DIR "/examples/login-dialog.skelvar")));
    window.show();
    QAction* undo = nullptr;
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == "&Undo") {
            undo = action;
        }
    }
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(window.windowTitle().contains('*'));
    EXPECT_FALSE(undo->isEnabled());

    QWidget* canvas = window.Canvas()->viewport();
    // Ctrl+A then Delete removes all nine controls. Afterwards the caption must gain an asterisk
    // after the file name, and Undo must become enabled.
    QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_Delete);
    EXPECT_EQ(window.Document()->GetData()->GetCount(), 0);
    EXPECT_TRUE(window.windowTitle().startsWith("login-dialog.skelvar*")) << window.windowTitle().toStdString();
    EXPECT_TRUE(undo->isEnabled());
}
