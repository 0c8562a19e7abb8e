#pragma once

#include "controls/ControlKind.h"

#include <QScrollArea>
#include <functional>
#include <vector>

class QAction;
class QGridLayout;
class QToolButton;

// How a palette page shows its buttons.
enum class PaletteLayout {
    Grid, // the kind's picture with its name under it, in one row
    List, // a small picture with the name beside it, in columns of three
};

// One page of the palette: a button per kind, in catalogue order, each the
// frame's own action for the kind's insert command (so its enabled and
// checked state is the frame's). Every button is as large as its picture
// and its whole name need with the font it is drawn in; a page wider than
// the window scrolls sideways.
class CPalettePage : public QScrollArea {
    Q_OBJECT

public:
    explicit CPalettePage(QWidget* parent = nullptr);

    void AddButton(QAction* action, const ControlKind& kind);
    void SetLayout(PaletteLayout layout);
    PaletteLayout Layout() const { return m_layout; }
    // Shows only the buttons of the kinds `shown` accepts; how many that is.
    int ShowOnly(const std::function<bool(ControlKindId)>& shown);
    // Gives each button its kind's picture; the first call draws them.
    void DrawPictures();
    bool HasPictures() const { return m_pictured; }

    // The buttons in order, hidden ones included.
    std::vector<QToolButton*> Buttons() const;
    QToolButton* ButtonFor(const QAction* action) const;
    // The first button the filter left, or null.
    QToolButton* FirstShownButton() const;
    // The height the page needs to show every button whole.
    int NeededHeight() const;

    // The text a kind's button shows in a layout: in the grid a name wider
    // than a picture breaks into two lines where the longer is shortest.
    static QString Label(const QString& name, PaletteLayout layout, const QFontMetrics& metrics);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Button {
        QToolButton* button;
        const ControlKind* kind;
        bool shown = true; // the filter leaves it
    };

    void Arrange();
    void SizeButton(const Button& entry) const;

    QWidget* m_content = nullptr;
    QGridLayout* m_grid = nullptr;
    std::vector<Button> m_buttons;
    PaletteLayout m_layout = PaletteLayout::Grid;
    bool m_pictured = false;
};
