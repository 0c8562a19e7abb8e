#pragma once

#include "controls/ControlKind.h"
#include "shell/PalettePage.h"

#include <QTabWidget>
#include <array>
#include <functional>

class QAction;
class QLineEdit;

// The palette: one tab per palette page, each a CPalettePage with the
// buttons of its kinds' insert commands, in catalogue order, showing each
// kind's picture and name (under the picture, or beside it in the list
// layout). A page's pictures are drawn when it is first shown, so that
// start-up draws only the first page's. A filter field beside the tabs
// narrows the buttons of every page to the kinds its words find.
//
// The tab control handles no command itself: every button is the frame's own
// action for the command id, so a click travels the frame's command routing
// to the active view, and the button's enabled and checked state is the
// state the frame computed for that action.
class CMyTabCtrl : public QTabWidget {
    Q_OBJECT

public:
    // actionFor gives the frame's action of an insert command.
    CMyTabCtrl(const std::function<QAction*(int commandId)>& actionFor, QWidget* parent = nullptr);

    CPalettePage* Page(PaletteTab tab) const { return m_pages[static_cast<size_t>(tab)]; }
    static QString TabLabel(PaletteTab tab);

    // Whether the page's buttons have their pictures yet.
    bool HasPictures(PaletteTab tab) const { return Page(tab)->HasPictures(); }

    void SetLayout(PaletteLayout layout);
    PaletteLayout Layout() const { return m_layout; }

    // Shows only the kinds the text finds, on every page; a tab without one
    // is grayed and the tab of the best match comes to the front. Empty
    // shows every kind again.
    void SetFilter(const QString& text);
    QLineEdit* FilterField() const { return m_filter; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CPalettePage* AddPage(PaletteTab tab);
    void CreateFilterField();
    void DrawPictures(int tabIndex);
    // Tall enough for the tallest page: no button is ever cut.
    void FitHeight();
    void ArmBestMatch();

    std::array<CPalettePage*, 6> m_pages{};
    QLineEdit* m_filter = nullptr;
    PaletteLayout m_layout = PaletteLayout::Grid;
};
