// The worker thread, the 50 ms sampling and the end of a job.
#include "window/background_task.h"

#include <QThread>
#include <utility>

namespace sov::launcher {

BackgroundTask::BackgroundTask(QObject* parent) : QObject(parent) {
    timer_.setInterval(sample_interval_ms);
    connect(&timer_, &QTimer::timeout, this, &BackgroundTask::sample);
}

// The order matters: the cancel request lets the job return early, disconnecting keeps handle_end
// from being called for a dying object, and the thread must have ended before it is deleted.
BackgroundTask::~BackgroundTask() {
    cancel_.store(true);
    if (thread_ != nullptr) {
        thread_->disconnect(this);
        thread_->wait();
        delete thread_;
        thread_ = nullptr;
    }
}

bool BackgroundTask::start(Work work) {
    if (thread_ != nullptr) {
        return false;
    }
    // No worker exists yet, so these resets cannot race with a report from the previous job.
    cancel_.store(false);
    stage_.store(no_stage);
    done_.store(0);
    total_.store(0);
    // No real count is expected to equal this all-ones value, so the first sample emits even when
    // the job is still at 0.
    last_done_ = ~std::uint64_t{0};
    last_stage_ = no_stage;
    thread_ = QThread::create([this, work = std::move(work)] {
        // Three relaxed stores per report: the job may report as often as it likes.
        const Progress progress(
            [this](Progress::Stage stage, std::uint64_t done, std::uint64_t total) {
                stage_.store(static_cast<int>(stage), std::memory_order_relaxed);
                total_.store(total, std::memory_order_relaxed);
                done_.store(done, std::memory_order_relaxed);
            },
            &cancel_);
        work(progress);
    });
    // The signal comes from the worker, while this object lives in the GUI thread, so Qt queues
    // handle_end there.
    connect(thread_, &QThread::finished, this, &BackgroundTask::handle_end);
    timer_.start();
    thread_->start(QThread::InheritPriority);
    return true;
}

void BackgroundTask::cancel() {
    cancel_.store(true);
}

// Does not run handle_end itself: running() stays true until the event loop delivers the queued
// end.
void BackgroundTask::wait() {
    if (thread_ != nullptr) {
        thread_->wait();
    }
}

void BackgroundTask::sample() {
    const int stage = stage_.load(std::memory_order_relaxed);
    const std::uint64_t done = done_.load(std::memory_order_relaxed);
    if (stage != last_stage_ || done != last_done_) {
        last_stage_ = stage;
        last_done_ = done;
        emit progressed(stage, done, total_.load(std::memory_order_relaxed));
    }
}

void BackgroundTask::handle_end() {
    timer_.stop();
    // Delivers numbers stored since the last tick, so the final progress always precedes
    // finished().
    sample();
    thread_->deleteLater();
    // Cleared before the signal, so a slot on finished() can start the next job at once.
    thread_ = nullptr;
    emit finished();
}

}  // namespace sov::launcher
