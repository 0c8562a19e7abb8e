/*
 * Shared fixture for view tests: a CSkelvarDoc wired to a FakeHost that answers every prompt
 * without a user, plus an 800 x 600 CSkelvarView on that document. Helpers add entities straight
 * into the document's list, drive the canvas with QTest mouse and key events, and read command
 * state through the view's update handler.
 */
#pragma once

#include "view/SkelvarView.h"
#include "controls/ControlCatalogue.h"
#include "document/SkelvarDoc.h"
#include "framework/CmdUI.h"
#include "framework/DocumentHost.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Answers the view's questions instead of a user and records them.
class FakeHost : public IDocumentHost {
public:
    QString savePath;                          // the answer of every file chooser
    std::function<int(QDialog&)> answerDialog; // default: reject
    QStringList savePathQuestions;             // "suggested|filter"
    QStringList errors;
    QStringList dialogTitles;

    // Answers Cancel to every save-changes question; save paths, errors and dialog titles are
    // recorded instead, for tests to inspect.
    SaveChangesAnswer AskSaveChanges(const QString&) override { return SaveChangesAnswer::Cancel; }
    QString AskSavePath(const QString& suggestedPath, const QString& filter) override {
        savePathQuestions << suggestedPath + u'|' + filter;
        return savePath;
    }
    void ShowError(const QString& message) override { errors << message; }
    // Records the dialog's title, then returns answerDialog's result, or Rejected when none is
    // set, so a test can fill in or accept a dialog through the callback.
    int ExecDialog(QDialog& dialog) override {
        dialogTitles << dialog.windowTitle();
        return answerDialog ? answerDialog(dialog) : QDialog::Rejected;
    }
};

// An 800 x 600 mockup view on the offscreen platform, bound to a new
// document whose questions the fake host answers.
class ViewTest : public ::testing::Test {
protected:
    ViewTest() {
        // The host is set before OnNewDocument, so any question asked while the document is
        // created reaches FakeHost.
        document.SetHost(&host);
        document.OnNewDocument();
        document.SetTitle(QStringLiteral("Skelvar1"));
        view = MakeView(document);
    }

    // Showing the widget and processing events before OnInitialUpdate gives the view a laid-out
    // 800 x 600 client rect to build its canvas on.
    static std::unique_ptr<CSkelvarView> MakeView(CSkelvarDoc& doc) {
        auto made = std::make_unique<CSkelvarView>(&doc);
        made->resize(800, 600);
        made->show();
        QApplication::processEvents();
        made->OnInitialUpdate();
        return made;
    }

    CDiagramEntityList& Entities() { return *document.GetData(); }

    CDiagramEntity* Add(ControlKindId kind, CRect rect, int group = 0) {
        EntityRecord record;
        // The catalogue entry is found by casting the enum to an index, which relies on
        // ControlKindId following catalogue order.
        record.kindName = ControlCatalogue()[static_cast<size_t>(kind)].kindName;
        record.text = QStringLiteral("Text");
        record.left = rect.left;
        record.top = rect.top;
        record.right = rect.right;
        record.bottom = rect.bottom;
        record.group = group;
        // The entity goes straight into the list, not through a view command, and is not selected;
        // tests call Select themselves.
        CDiagramEntity* entity = CreateEntityForKind(record);
        Entities().Add(entity);
        return entity;
    }

    static int CommandOf(ControlKindId kind) { return ControlCatalogue()[static_cast<size_t>(kind)].commandId; }

    // When the view does not handle the id, this fails the current test without aborting it and
    // still returns the state it was given.
    CCmdUI State(int id) {
        CCmdUI state(id);
        EXPECT_TRUE(view->OnUpdateCommand(id, state)) << "the view does not know command " << id;
        return state;
    }
    bool Enabled(int id) { return State(id).IsEnabled(); }
    bool Checked(int id) { return State(id).IsChecked(); }

    QWidget* Canvas() const { return view->viewport(); }
    // Points are viewport pixel coordinates, and the click is sent to the viewport rather than to
    // the scroll area itself.
    void Click(CPoint p, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(Canvas(), button, Qt::NoModifier, QPoint(p.x, p.y));
    }
    void Key(Qt::Key key) { QTest::keyClick(Canvas(), key); }

    FakeHost host;
    CSkelvarDoc document;
    std::unique_ptr<CSkelvarView> view;
};
