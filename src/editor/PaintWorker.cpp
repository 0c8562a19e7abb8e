/*
 * Runs jobs on one long-lived thread, handed over through one mutex and condition variable: Start
 * stores the job and sets m_busy, Run takes it, runs it with the mutex released, stores any
 * exception and clears m_busy, and Wait blocks until then and rethrows.
 */
#include "editor/PaintWorker.h"

#include <utility>

std::shared_ptr<CPaintWorker> CPaintWorker::Shared() {
    // Holds no ownership, so the worker ends with its last holder and a later call makes a fresh
    // one.
    static std::weak_ptr<CPaintWorker> shared;
    std::shared_ptr<CPaintWorker> worker = shared.lock();
    if (!worker) {
        worker = std::make_shared<CPaintWorker>();
        shared = worker;
    }
    return worker;
}

// m_thread is the last member, so Run starts only after the mutex and flags are built.
CPaintWorker::CPaintWorker() : m_thread([this] { Run(); }) {}

CPaintWorker::~CPaintWorker() {
    {
        std::unique_lock lock(m_mutex);
        // A job already started finishes before quit is set.
        m_changed.wait(lock, [this] { return !m_busy; });
        m_quit = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void CPaintWorker::Start(std::function<void()> job) {
    {
        const std::lock_guard lock(m_mutex);
        m_job = std::move(job);
        m_busy = true;
    }
    m_changed.notify_all();
}

void CPaintWorker::Wait() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_busy; });
    if (m_failure) {
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    }
}

void CPaintWorker::Run() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_busy || m_quit; });
        if (m_quit) {
            return;
        }
        std::function<void()> job = std::move(m_job);
        lock.unlock();
        std::exception_ptr failure;
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        job = nullptr; // what it holds goes before the caller hears it is done
        lock.lock();
        m_failure = failure;
        m_busy = false;
        m_changed.notify_all();
    }
}
