#pragma once

#include <QToolButton>

class QMdiArea;
class QTabBar;

// The button at the end of the document tabs that lists every open document
// window and activates the one chosen. It keeps itself at the right end of
// the tab row and keeps the tabs from running under it.
class CDocumentListButton : public QToolButton {
    Q_OBJECT

public:
    explicit CDocumentListButton(QMdiArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillMenu();
    void FollowTabBar();

    QMdiArea* m_area;
    QTabBar* m_tabBar = nullptr;
    bool m_placing = false;
};
