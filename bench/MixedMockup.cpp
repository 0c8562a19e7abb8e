#include "MixedMockup.h"

#include "controls/ControlCatalogue.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <algorithm>
#include <random>

void FillMixedMockup(CDiagramEntityList& container, int count, CSize pageSize) {
    const std::vector<ControlKind>& kinds = ControlCatalogue();
    // A fixed engine and seed: std::uniform_int_distribution is not specified
    // across libraries, so the positions are drawn from the raw engine.
    std::mt19937 random(42);
    for (int i = 0; i < count; ++i) {
        const ControlKind& kind = kinds[static_cast<size_t>(i) % kinds.size()];
        CDiagramEntity* control = kind.create();
        const CSize size = control->GetDefaultSize();
        const int spanX = std::max(1, pageSize.cx - size.cx);
        const int spanY = std::max(1, pageSize.cy - size.cy);
        const int left = static_cast<int>(random() % static_cast<unsigned>(spanX));
        const int top = static_cast<int>(random() % static_cast<unsigned>(spanY));
        control->SetRect(left, top, left + size.cx, top + size.cy, false);
        container.Add(control);
    }
}
