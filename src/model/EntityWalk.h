#pragma once

#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <cstddef>

// Calls visit(entity) for every entity of the container, back to front.
//
// Every entity lives in an allocation of its own, so a walk over 100,000 of
// them waits on memory far longer than it works. The entity a few steps
// ahead is asked for early, while this one is handled.
template <class Visit>
void ForEachEntityPrefetched(const CDiagramEntityList& container, const Visit& visit) {
    constexpr std::ptrdiff_t kAhead = 8;
    constexpr size_t kCacheLine = 64;
    const auto entities = container.Entities();
    for (auto it = entities.begin(); it != entities.end(); ++it) {
        if (entities.end() - it > kAhead) {
            const auto* ahead = reinterpret_cast<const char*>(*(it + kAhead));
            for (size_t offset = 0; offset < sizeof(CDiagramEntity); offset += kCacheLine) {
                __builtin_prefetch(ahead + offset);
            }
        }
        visit(*it);
    }
}
