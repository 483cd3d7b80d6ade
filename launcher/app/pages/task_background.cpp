// The continuation is taken out before it runs, so that it may start the next job itself.
#include "pages/task_background.h"

#include <utility>

namespace sov::launcher {

TaskBackground::TaskBackground(BackgroundTask& task) : task_(task) {
    finished_ = QObject::connect(&task_, &BackgroundTask::finished, [this] {
        std::function<void()> done = std::exchange(done_, nullptr);
        if (done) done();
    });
}

TaskBackground::~TaskBackground() { QObject::disconnect(finished_); }

bool TaskBackground::run(std::function<void(const Progress&)> work, std::function<void()> done) {
    if (task_.running()) return false;
    done_ = std::move(done);
    if (task_.start(std::move(work))) return true;
    done_ = nullptr;
    return false;
}

}  // namespace sov::launcher
