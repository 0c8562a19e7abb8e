#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

// A popup menu built item by item and tracked at a screen point. Tracking
// returns the chosen item's id, or 0 when the menu was dismissed.
class CPopupMenu {
public:
    struct Item {
        int id = 0; // 0 for a separator
        QString text;
        bool grayed = false;
        bool IsSeparator() const { return id == 0; }
    };

    void AppendItem(int id, const QString& text, bool grayed = false);
    void AppendSeparator();
    // Grays or enables every item with this id; returns false if there is none.
    bool EnableItem(int id, bool enabled);
    bool IsEmpty() const { return m_items.empty(); }
    const std::vector<Item>& Items() const { return m_items; }
    const Item* FindItem(int id) const;

    int Track(QPoint screenPoint, QWidget* owner) const;

    // Tests answer menus through this hook instead of a real modal menu.
    using TrackHook = std::function<int(const CPopupMenu&)>;
    static void SetTrackHook(TrackHook hook);

private:
    std::vector<Item> m_items;
};
