/*
 * Gives each added entity its container and a run of at most kChunkSize entities, counting
 * selected ones, so AddBatch can append entities and runs as they are.
 */
#include "model/EntityBatch.h"

#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "model/EntityRuns.h"

CEntityBatch::CEntityBatch(CDiagramEntityList& list) : m_list(list), m_owner(list.m_runs) {}

CEntityBatch::~CEntityBatch() = default;

void CEntityBatch::Add(std::unique_ptr<CDiagramEntity> entity) {
    // The first entity, or one after a full run, opens a new run.
    if (m_runs.empty() || m_runs.back()->count >= CEntityRuns::kChunkSize) {
        m_runs.push_back(m_owner.NewRun());
    }
    entity->m_container = &m_list;
    m_selected += CEntityRuns::Enter(*m_runs.back(), *entity);
    m_entities.push_back(std::move(entity));
}
