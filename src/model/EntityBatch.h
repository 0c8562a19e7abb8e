#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class CDiagramEntity;
class CDiagramEntityList;
class CEntityRuns;
struct CEntityRun;

// Entities made to join the end of a container's list together, as a
// mockup's are when it is read. Each is given its container and its run as
// it comes, while it is still in the cache, instead of in a walk over all of
// them once every one was made; the list takes them all in one change with
// CDiagramEntityList::AddBatch. Entities of a batch the list never takes go
// with the batch.
class CEntityBatch {
public:
    explicit CEntityBatch(CDiagramEntityList& list);
    ~CEntityBatch();
    CEntityBatch(const CEntityBatch&) = delete;
    CEntityBatch& operator=(const CEntityBatch&) = delete;

    void Reserve(size_t count) { m_entities.reserve(count); }
    void Add(std::unique_ptr<CDiagramEntity> entity);
    size_t GetCount() const { return m_entities.size(); }

private:
    friend class CEntityRuns;

    CDiagramEntityList& m_list;
    CEntityRuns& m_owner;
    std::vector<std::unique_ptr<CDiagramEntity>> m_entities;
    std::vector<std::unique_ptr<CEntityRun>> m_runs;
    size_t m_selected = 0;
};
