#pragma once

#include "editor/DiagramEditor.h"
#include "editor/DiagramPropertyDlg.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "platform/PopupMenu.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A kind with a property dialog that shows only the multi-line text, a
// default size and optional size limits, like the controls that will come.
class CTestControl : public CDiagramEntity {
public:
    CTestControl() {
        SetKindName(QStringLiteral("TestControl"));
        SetName(QStringLiteral("Test Control"));
        SetText(QStringLiteral("Test Control"));
        m_defaultSize = CSize(100, 30);
        m_record.hasProperties = 1;
        m_propertyDialog = &m_dialog;
        m_propertyDialogId = IDD_PROPERTIES;
        m_dialog.m_entity = this;
        m_dialog.m_showMultiLineText = true;
    }
    CDiagramEntity* CreateCopy() const override {
        auto* copy = new CTestControl;
        copy->CopyFrom(*this);
        // A real kind's row gives every copy its switches; a test sets them by hand.
        copy->m_dialog.m_showHorizontalScrollBar = m_dialog.m_showHorizontalScrollBar;
        copy->m_dialog.m_showVerticalScrollBar = m_dialog.m_showVerticalScrollBar;
        return copy;
    }
    void DrawContent(CDC* dc, CRect rect) override {
        ++m_draws;
        CDiagramEntity::DrawContent(dc, rect);
    }

    CDiagramPropertyDlg m_dialog;
    int m_draws = 0;
};

// Counts its drawing and the canvas's requests to fit it.
class CCountingEntity : public CDiagramEntity {
public:
    void DrawContent(CDC* dc, CRect rect) override {
        ++m_draws;
        CDiagramEntity::DrawContent(dc, rect);
    }
    void FitToDrawing(double) override { ++m_fits; }

    int m_draws = 0;
    int m_fits = 0;
};

// Lets the tests run one tick of the panning timer.
class CTestEditor : public CDiagramEditor {
public:
    using CDiagramEditor::OnTimer;
};

// An 800 x 600 canvas on the offscreen platform with its own container, and
// mouse and key helpers that go through real Qt events.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override { MakeEditor(800, 600); }

    void TearDown() override { CPopupMenu::SetTrackHook(nullptr); }

    void MakeEditor(int width, int height) {
        editor.reset();
        editor = std::make_unique<CTestEditor>();
        editor->resize(width, height);
        editor->show();
        QApplication::processEvents();
        editor->Initialize(editor->GetClientRect(), &container);
    }

    template <typename Entity = CDiagramEntity> Entity* Add(CRect rect, int group = 0) {
        auto* entity = new Entity;
        entity->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        entity->SetGroup(group);
        container.Add(entity);
        editor->SetupScrollbars();
        return entity;
    }

    QWidget* Canvas() const { return editor->viewport(); }

    void Press(CPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(Canvas(), button, modifiers, QPoint(p.x, p.y));
    }
    void Move(CPoint p) { QTest::mouseMove(Canvas(), QPoint(p.x, p.y)); }
    void Release(CPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(Canvas(), button, modifiers, QPoint(p.x, p.y));
    }
    void Click(CPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Press(p, modifiers);
        Release(p, modifiers);
    }
    void Drag(CPoint from, CPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Press(from, modifiers);
        Move(to);
        Release(to, modifiers);
    }
    void RightClick(CPoint p) {
        Press(p, Qt::NoModifier, Qt::RightButton);
        Release(p, Qt::NoModifier, Qt::RightButton);
    }
    void MiddleClick(CPoint p) {
        Press(p, Qt::NoModifier, Qt::MiddleButton);
        Release(p, Qt::NoModifier, Qt::MiddleButton);
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Canvas(), static_cast<Qt::Key>(key), modifiers);
    }

    // Answers every popup menu with `choice` and keeps a copy of the last one.
    void AnswerMenus(int choice) {
        CPopupMenu::SetTrackHook([this, choice](const CPopupMenu& menu) {
            lastMenu = menu;
            ++menusShown;
            return choice;
        });
    }

    CDiagramEntityList container;
    std::unique_ptr<CTestEditor> editor;
    CPopupMenu lastMenu;
    int menusShown = 0;
};
