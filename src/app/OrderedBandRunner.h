#pragma once

#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

// Runs `produce(index)` for the indices 0 to count - 1 on the global thread
// pool and hands each result to `consume(index, result)` on the calling
// thread, in index order, as soon as it and every one before it are ready.
// Only a few results run ahead of the one consumed, so the memory held stays
// that of a few bands. When `consume` returns false no further index starts;
// Run waits for those already running (they may use the caller's locals) and
// returns false.
template <class Result>
class COrderedBandRunner {
public:
    using Produce = std::function<Result(int index)>;
    using Consume = std::function<bool(int index, Result&& result)>;

    static bool Run(int count, const Produce& produce, const Consume& consume) {
        COrderedBandRunner runner(count, produce);
        bool ok = true;
        for (int index = 0; index < count && ok; ++index) {
            runner.StartUpTo(index + runner.m_ahead);
            ok = consume(index, runner.Take(index));
        }
        runner.WaitForRunning();
        return ok;
    }

private:
    COrderedBandRunner(int count, const Produce& produce)
        : m_produce(produce),
          m_results(static_cast<size_t>(std::max(0, count))),
          m_ahead(2 * std::max(1, QThreadPool::globalInstance()->maxThreadCount())) {}

    void StartUpTo(int end) {
        const int limit = std::min(end, static_cast<int>(m_results.size()));
        for (; m_started < limit; ++m_started) {
            {
                std::lock_guard lock(m_mutex);
                ++m_running;
            }
            QThreadPool::globalInstance()->start([this, index = m_started] {
                Result result = m_produce(index);
                std::lock_guard lock(m_mutex);
                m_results[static_cast<size_t>(index)] = std::move(result);
                --m_running;
                m_changed.notify_all();
            });
        }
    }

    Result Take(int index) {
        std::unique_lock lock(m_mutex);
        std::optional<Result>& slot = m_results[static_cast<size_t>(index)];
        m_changed.wait(lock, [&slot] { return slot.has_value(); });
        Result result = std::move(*slot);
        slot.reset();
        return result;
    }

    void WaitForRunning() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_running == 0; });
    }

    const Produce& m_produce;
    std::vector<std::optional<Result>> m_results;
    const int m_ahead;
    int m_started = 0;
    int m_running = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
};
