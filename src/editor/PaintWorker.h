#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// A second thread for the canvases' paints, running one job at a time while
// the GUI thread draws its own part. A thread started per paint would cost a
// good part of what it saves, and would lose the drawing caches that a
// thread keeps for itself (text stamps, fonts, glyphs) at every paint.
class CPaintWorker {
public:
    // The one worker of all canvases, made when first asked for and ended
    // with the last canvas that holds it, while the application still runs.
    // Paints run one after another on the GUI thread, so they can share it,
    // and its caches stay warm from one window to the next.
    static std::shared_ptr<CPaintWorker> Shared();

    CPaintWorker();
    // Waits for a running job, then ends the thread.
    ~CPaintWorker();
    CPaintWorker(const CPaintWorker&) = delete;
    CPaintWorker& operator=(const CPaintWorker&) = delete;

    // Runs `job` on the worker. Every Start is followed by a Wait before the
    // next Start; the job may use the caller's locals until Wait returns.
    void Start(std::function<void()> job);
    // Returns when the job has finished, and throws what it threw.
    void Wait();

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::function<void()> m_job;
    bool m_busy = false;
    bool m_quit = false;
    std::exception_ptr m_failure;
    std::thread m_thread;
};
