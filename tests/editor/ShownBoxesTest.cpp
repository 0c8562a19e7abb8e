#include "editor/ShownBoxes.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <limits>

namespace {

// Ten units high per line of its text once fitted to its drawing, as a
// table's height follows its rows.
class CFittingEntity : public CDiagramEntity {
public:
    CDiagramEntity* CreateCopy() const override {
        auto* copy = new CFittingEntity;
        copy->CopyFrom(*this);
        return copy;
    }
    void FitToDrawing(double) override {
        const double lines = GetText().count(QStringLiteral("\r\n")) + 1;
        SetRect(GetLeft(), GetTop(), GetRight(), GetTop() + 10.0 * lines, false);
    }
};

CDiagramEntity* AddEntity(CDiagramEntityList& list, const QString& name, CRect rect) {
    auto* entity = new CFittingEntity;
    entity->SetName(name);
    entity->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    list.Add(entity);
    return entity;
}

// The entities a paint of `area` draws, back to front, as the paint after
// a change finds them and as the paint after that does, from the boxes the
// first one kept. The markers (6 x 6) and the frames (2 pixels) reach 5
// pixels beyond each rectangle.
QStringList Reached(CShownBoxes& boxes, const CDiagramEntityList& list, CRect area, double zoom = 1.0) {
    QStringList found[2];
    for (QStringList& names : found) {
        boxes.ForEachReaching(list, {zoom, zoom, 2.0}, area, {},
                              [&names](CDiagramEntity* entity) { names << entity->GetName(); });
    }
    EXPECT_EQ(found[0], found[1]);
    return found[1];
}

} // namespace

// The boxes are kept from paint to paint, so every change of the mockup and
// of the zoom must show in the next paint's choice of entities.
TEST(ShownBoxesTest, APaintDrawsWhatTheMockupShowsNowAfterEveryChange) {
    CDiagramEntityList list;
    list.SetMaxUndo(10);
    CDiagramEntity* a = AddEntity(list, "a", CRect(0, 0, 10, 10));
    CDiagramEntity* b = AddEntity(list, "b", CRect(40, 0, 50, 10));
    list.Snapshot();
    CShownBoxes boxes;
    const CRect left(0, 0, 20, 10);
    const CRect below(0, 30, 20, 40);
    EXPECT_EQ(Reached(boxes, list, left), QStringList{"a"});

    b->SetRect(12.0, 0.0, 22.0, 10.0);
    EXPECT_EQ(Reached(boxes, list, left), (QStringList{"a", "b"}));
    list.MoveToBack(b);
    EXPECT_EQ(Reached(boxes, list, left), (QStringList{"b", "a"}));
    list.Remove(a);
    EXPECT_EQ(Reached(boxes, list, left), QStringList{"b"});
    list.Undo();
    EXPECT_EQ(Reached(boxes, list, left), QStringList{"a"});
    // At a quarter, b's 40 units lie 10 pixels in.
    EXPECT_EQ(Reached(boxes, list, left, 0.25), (QStringList{"a", "b"}));

    // Four lines fit the entity to 40 units: it reaches the area below.
    list.GetAt(0)->SetText(QStringLiteral("1\r\n2\r\n3\r\n4"));
    EXPECT_EQ(Reached(boxes, list, below), QStringList{"a"});
    EXPECT_DOUBLE_EQ(list.GetAt(0)->GetBottom(), 40.0);
}

TEST(ShownBoxesTest, AnEntityWithoutNumericEdgesIsLeftToDecideWhatItDraws) {
    CDiagramEntityList list;
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    auto* odd = new CDiagramEntity;
    odd->SetName("odd");
    odd->SetRect(nan, 0.0, 10.0, nan);
    list.Add(odd);
    AddEntity(list, "far", CRect(1000000, 0, 1000010, 10));
    CShownBoxes boxes;
    EXPECT_EQ(Reached(boxes, list, CRect(0, 0, 20, 10)), QStringList{"odd"});
    // A partial paint draws what reaches any of its rectangles.
    QStringList names;
    const auto note = [&names](CDiagramEntity* entity) { names << entity->GetName(); };
    const std::vector<CRect> areas{CRect(500, 0, 510, 10), CRect(999990, 0, 1000000, 10)};
    boxes.ForEachReaching(list, {1.0, 1.0, 2.0}, CRect(0, 0, 1000020, 10), areas, note);
    EXPECT_EQ(names, (QStringList{"odd", "far"}));
}
