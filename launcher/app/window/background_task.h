#pragma once
// One long job at a time on a worker thread. The job reports through a Progress that only stores
// numbers into atomics; the GUI thread samples them every 50 ms and turns changes into signals.
#include <QObject>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <functional>

#include "common/progress.h"

class QThread;

namespace sov::launcher {

class BackgroundTask : public QObject {
    Q_OBJECT

public:
    using Work = std::function<void(const Progress&)>;
    static constexpr int sample_interval_ms = 50;
    /// The stage of `progressed` before the job has reported one: the page keeps the heading its
    /// flow gave it rather than show the first stage's, which may name other work.
    static constexpr int no_stage = -1;

    explicit BackgroundTask(QObject* parent = nullptr);
    /// Cancels the job and waits for it without a time limit.
    ~BackgroundTask() override;

    /// False, changing nothing, while a job's thread exists; else starts `work` and gives true.
    bool start(Work work);
    /// Asks the job to stop; the job decides when it returns.
    void cancel();
    /// From `start` until the GUI thread has handled the end of the job.
    bool running() const { return thread_ != nullptr; }
    /// Blocks until the worker thread has ended; returns at once when idle.
    void wait();

signals:
    /// `stage` is a `Progress::Stage`, or `no_stage` while the job has reported nothing.
    void progressed(int stage, std::uint64_t done, std::uint64_t total);
    void finished();

private:
    void sample();
    void handle_end();

    QThread* thread_ = nullptr;
    QTimer timer_;
    std::atomic<bool> cancel_{false};
    std::atomic<int> stage_{no_stage};
    std::atomic<std::uint64_t> done_{0};
    std::atomic<std::uint64_t> total_{0};
    std::uint64_t last_done_ = ~std::uint64_t{0};
    int last_stage_ = no_stage;
};

}  // namespace sov::launcher
