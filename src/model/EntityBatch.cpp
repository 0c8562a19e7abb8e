#include "model/EntityBatch.h"

#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "model/EntityRuns.h"

CEntityBatch::CEntityBatch(CDiagramEntityList& list) : m_list(list), m_owner(list.m_runs) {}

CEntityBatch::~CEntityBatch() = default;

void CEntityBatch::Add(std::unique_ptr<CDiagramEntity> entity) {
    if (m_runs.empty() || m_runs.back()->count >= CEntityRuns::kChunkSize) {
        m_runs.push_back(m_owner.NewRun());
    }
    CEntityRun& run = *m_runs.back();
    ++run.count;
    entity->m_container = &m_list;
    entity->m_run = &run;
    if (entity->m_selected != 0) {
        ++run.selected;
        ++m_selected;
    }
    m_entities.push_back(std::move(entity));
}
