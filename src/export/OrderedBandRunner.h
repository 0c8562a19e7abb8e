#pragma once

#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Runs `produce(index)` for the indices 0 to count - 1 on one worker thread
// per core and hands each result to `consume(index, result)` on the calling
// thread, in index order, as soon as it and every one before it are ready.
// Only a few results run ahead of the one consumed, so the memory held stays
// that of a few bands. When `consume` returns false no further index starts;
// Run waits for those already running (they may use the caller's locals) and
// returns false.
//
// The workers are plain threads of their own, made for the run: every
// hand-over goes through the one mutex here, where a race detector sees it,
// and no other user of a shared pool can delay the bands.
template <class Result>
class COrderedBandRunner {
public:
    using Produce = std::function<Result(int index)>;
    using Consume = std::function<bool(int index, Result&& result)>;

    static bool Run(int count, const Produce& produce, const Consume& consume) {
        if (count <= 0) {
            return true;
        }
        COrderedBandRunner runner(count, produce);
        const int workers = std::min(count, WorkerCount());
        std::vector<std::thread> threads;
        threads.reserve(static_cast<size_t>(workers));
        for (int i = 0; i < workers; ++i) {
            threads.emplace_back([&runner] { runner.Work(); });
        }
        bool ok = true;
        for (int index = 0; index < count && ok; ++index) {
            ok = consume(index, runner.Take(index));
        }
        runner.Stop();
        for (std::thread& thread : threads) {
            thread.join();
        }
        return ok;
    }

    // The number of threads that produce at once.
    static int WorkerCount() { return std::max(1, QThread::idealThreadCount()); }

private:
    COrderedBandRunner(int count, const Produce& produce)
        : m_produce(produce), m_results(static_cast<size_t>(count)), m_ahead(2 * WorkerCount()) {}

    // Takes the next index while it is not too far ahead of the consumer.
    void Work() {
        std::unique_lock lock(m_mutex);
        const int count = static_cast<int>(m_results.size());
        while (true) {
            m_changed.wait(lock, [&] { return m_stopped || m_next >= count || m_next < m_consumed + m_ahead; });
            if (m_stopped || m_next >= count) {
                return;
            }
            const int index = m_next++;
            lock.unlock();
            Result result = m_produce(index);
            lock.lock();
            m_results[static_cast<size_t>(index)] = std::move(result);
            m_changed.notify_all();
        }
    }

    Result Take(int index) {
        std::unique_lock lock(m_mutex);
        std::optional<Result>& slot = m_results[static_cast<size_t>(index)];
        m_changed.wait(lock, [&slot] { return slot.has_value(); });
        Result result = std::move(*slot);
        slot.reset();
        m_consumed = index + 1;
        m_changed.notify_all();
        return result;
    }

    void Stop() {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }

    const Produce& m_produce;
    std::vector<std::optional<Result>> m_results;
    const int m_ahead;
    int m_next = 0;
    int m_consumed = 0;
    bool m_stopped = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
};
