#pragma once
// The window's single background task as the flows' worker: the continuation of the running job
// is kept here and run once on the GUI thread when the task reports its end.
#include <QMetaObject>
#include <functional>

#include "pages/install_host.h"
#include "window/background_task.h"

namespace sov::launcher {

class TaskBackground final : public InstallBackground {
public:
    explicit TaskBackground(BackgroundTask& task);
    ~TaskBackground() override;
    TaskBackground(const TaskBackground&) = delete;
    TaskBackground& operator=(const TaskBackground&) = delete;

    bool running() const override { return task_.running(); }
    bool run(std::function<void(const Progress&)> work, std::function<void()> done) override;

private:
    BackgroundTask& task_;
    std::function<void()> done_;
    QMetaObject::Connection finished_;
};

}  // namespace sov::launcher
