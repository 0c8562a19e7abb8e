/*
 * Builds SelectionProperties by folding each field over the selection with a small accumulator
 * that keeps a value only while every input agrees: positions from the block boxes, everything
 * else from the entities. The offered flags start true and are ANDed with each entity's property
 * dialog, and a field's value is copied out only when it is offered.
 */
#include "editor/SelectionProperties.h"

#include "editor/DiagramPropertyDlg.h"
#include "model/DiagramEntity.h"
#include "platform/Numbers.h"

namespace {

// Folds values into the one they share, or none once two differ.
template <class T> class Shared {
public:
    void Add(const T& value) {
        // E.g. adding 5, 5, 7, 5 keeps 5, drops it at 7, and stays empty afterwards, since m_value
        // is then empty.
        if (m_first) {
            m_value = value;
            m_first = false;
        } else if (m_value && *m_value != value) {
            m_value.reset();
        }
    }
    // Empty also when nothing was added.
    const std::optional<T>& Value() const { return m_value; }

private:
    bool m_first = true;
    std::optional<T> m_value;
};

} // namespace

SelectionProperties SelectionProperties::Of(const std::vector<CDiagramEntity*>& entities,
                                            const std::vector<CanvasBox>& blocks) {
    SelectionProperties properties;
    properties.count = static_cast<int>(entities.size());
    if (entities.empty()) {
        return properties;
    }
    // Positions come from the blocks, so an empty blocks list leaves x and y empty for any
    // selection.
    Shared<int> x, y, width, height, group;
    Shared<QString> kind, text;
    Shared<bool> horizontal, vertical;
    properties.hasText = properties.multiLineText = true;
    properties.hasHorizontalScrollBar = properties.hasVerticalScrollBar = true;
    for (const CanvasBox& box : blocks) {
        x.Add(TruncToInt(box.left));
        y.Add(TruncToInt(box.top));
    }
    for (const CDiagramEntity* entity : entities) {
        CRect rect = entity->GetRect();
        rect.NormalizeRect();
        width.Add(rect.Width());
        height.Add(rect.Height());
        group.Add(entity->GetGroup());
        // A control's own name when set, otherwise its kind name; two that differ leave kind
        // empty.
        kind.Add(entity->GetName().isEmpty() ? entity->GetKindName() : entity->GetName());
        const CDiagramPropertyDlg* dialog = CDiagramPropertyDlg::Of(*entity);
        // An entity with no property dialog turns the field off for the whole selection.
        properties.hasText = properties.hasText && dialog != nullptr && dialog->HasText();
        properties.multiLineText = properties.multiLineText && dialog != nullptr && dialog->m_showMultiLineText;
        properties.hasHorizontalScrollBar =
            properties.hasHorizontalScrollBar && dialog != nullptr && dialog->m_showHorizontalScrollBar;
        properties.hasVerticalScrollBar =
            properties.hasVerticalScrollBar && dialog != nullptr && dialog->m_showVerticalScrollBar;
        text.Add(entity->GetText());
        horizontal.Add(entity->m_record.horizontalScrollBar != 0);
        vertical.Add(entity->m_record.verticalScrollBar != 0);
    }
    properties.x = x.Value();
    properties.y = y.Value();
    properties.width = width.Value();
    properties.height = height.Value();
    properties.group = group.Value();
    properties.kind = kind.Value().value_or(QString());
    // Several lines are offered only along with the text itself.
    properties.multiLineText = properties.multiLineText && properties.hasText;
    if (properties.hasText) {
        properties.text = text.Value();
    }
    if (properties.hasHorizontalScrollBar) {
        properties.horizontalScrollBar = horizontal.Value();
    }
    if (properties.hasVerticalScrollBar) {
        properties.verticalScrollBar = vertical.Value();
    }
    return properties;
}
