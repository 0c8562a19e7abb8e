#pragma once

#include "controls/ControlKind.h"

#include <QTabWidget>
#include <array>
#include <functional>

class QAction;
class QToolBar;

// The palette: one tab per palette page, each a toolbar of 32 x 32 buttons
// for the insert commands of its kinds, in catalogue order, with the kinds'
// tooltips and pictures.
//
// The tab control handles no command itself: every button is the frame's own
// action for the command id, so a click travels the frame's command routing
// to the active view, and the button's enabled and checked state is the
// state the frame computed for that action.
class CMyTabCtrl : public QTabWidget {
    Q_OBJECT

public:
    // The palette's fixed height in pixels.
    static constexpr int kHeight = 60;

    // actionFor gives the frame's action of an insert command.
    CMyTabCtrl(const std::function<QAction*(int commandId)>& actionFor, QWidget* parent = nullptr);

    QToolBar* Page(PaletteTab tab) const { return m_pages[static_cast<size_t>(tab)]; }
    static QString TabLabel(PaletteTab tab);

private:
    QToolBar* AddPage(PaletteTab tab);

    std::array<QToolBar*, 6> m_pages{};
};
