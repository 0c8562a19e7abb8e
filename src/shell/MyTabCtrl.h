#pragma once

#include "controls/ControlKind.h"

#include <QTabWidget>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class QAction;
class QToolBar;

// The palette: one tab per palette page, each a toolbar of 32 x 32 buttons
// for the insert commands of its kinds, in catalogue order, with the kinds'
// tooltips and pictures. A page's pictures are drawn when it is first shown,
// so that start-up draws only the first page's.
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

    // Whether the page's buttons have their pictures yet.
    bool HasPictures(PaletteTab tab) const { return m_pictured[static_cast<size_t>(tab)]; }

private:
    QToolBar* AddPage(PaletteTab tab);
    void DrawPictures(int tabIndex);

    std::array<QToolBar*, 6> m_pages{};
    std::array<bool, 6> m_pictured{};
    // Each page's buttons with the kinds they insert.
    std::array<std::vector<std::pair<QAction*, const ControlKind*>>, 6> m_buttons;
};
