// One job at a time on a worker thread, sampled progress, cooperative cancel.
#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <tuple>
#include <vector>

#include "launcher/qt_wait.h"
#include "window/background_task.h"

using sov::launcher::BackgroundTask;
using sov::launcher::Progress;
using Sample = std::tuple<int, std::uint64_t, std::uint64_t>;

namespace {

// Runs small jobs on a BackgroundTask and checks the signals that come back. Watcher stores the
// progressed samples in order and notes how many had arrived when finished came. The test body
// waits in run_until or run_for, where the signals get delivered, while the job lambda runs on the
// worker. Several tests share an atomic between the two sides to hold the job at a known point, so
// what gets sampled does not depend on timing.
struct Watcher {
    explicit Watcher(BackgroundTask& task) {
        QObject::connect(&task, &BackgroundTask::progressed, [this](int stage, std::uint64_t done, std::uint64_t total) {
            samples.emplace_back(stage, done, total);
        });
        QObject::connect(&task, &BackgroundTask::finished, [this] {
            // Taken at the moment of the signal: a sample delivered after finished would make this
            // differ from the final size.
            samples_at_finish = samples.size();
            ++finished;
        });
    }
    std::vector<Sample> samples;
    std::size_t samples_at_finish = 0;
    int finished = 0;
};

}  // namespace

TEST(BackgroundTask, QuickSilentJobGivesOneSampleWithoutAStageThenFinished) {
    BackgroundTask task;
    Watcher watcher(task);
    // The job reports nothing, yet one sample is still due before finished, with no_stage and
    // zeros in place of numbers.
    ASSERT_TRUE(task.start([](const Progress&) {}));
    ASSERT_TRUE(run_until([&] { return watcher.finished == 1; }));
    EXPECT_EQ(watcher.samples, std::vector<Sample>{Sample(BackgroundTask::no_stage, 0, 0)});
    EXPECT_EQ(watcher.samples_at_finish, 1u);
    EXPECT_FALSE(task.running());
}

TEST(BackgroundTask, SamplesChangesAndEmitsTheFinalNumbers) {
    BackgroundTask task;
    Watcher watcher(task);
    // Gates the job: 0 holds it after its first report, 1 lets it report the new total, 2 releases
    // the long loop.
    std::atomic<int> step{0};
    ASSERT_TRUE(task.start([&](const Progress& progress) {
        progress.report(Progress::Stage::Extracting, 10, 100);
        // Without this hold, 10 of 100 could be overwritten before a tick had sampled it.
        while (step.load() < 1) {
            QThread::msleep(1);
        }
        // A new total alone is not a change worth a signal.
        progress.report(Progress::Stage::Extracting, 10, 200);
        while (step.load() < 2) {
            QThread::msleep(1);
        }
        // Makes 99,990 reports, from 11 up to 100000, far faster than they could usefully be
        // signalled.
        for (std::uint64_t done = 11; done <= 100000; ++done) {
            progress.report(Progress::Stage::VerifyingFiles, done, 100000);
        }
    }));
    EXPECT_TRUE(task.running());
    // The first tick may come before the job's first report.
    ASSERT_TRUE(run_until([&] { return !watcher.samples.empty() && watcher.samples.back() == Sample(1, 10, 100); }));
    // Two at most: perhaps a tick without a stage, then 10 of 100. Repeated ticks over unchanged
    // numbers add nothing.
    EXPECT_LE(watcher.samples.size(), 2u);
    EXPECT_TRUE(watcher.samples.front() == Sample(1, 10, 100) ||
                watcher.samples.front() == Sample(BackgroundTask::no_stage, 0, 0));
    const std::size_t before = watcher.samples.size();
    step = 1;
    // Long enough for ticks to pass after the job has reported 10 of 200; the sample count must
    // not grow.
    run_for(200);
    EXPECT_EQ(watcher.samples.size(), before);
    step = 2;
    ASSERT_TRUE(run_until([&] { return watcher.finished == 1; }));
    // The last report has to come through even when the job ends between two ticks.
    EXPECT_EQ(watcher.samples.back(), Sample(2, 100000, 100000));
    EXPECT_EQ(watcher.samples_at_finish, watcher.samples.size());
    // Far fewer signals than reports.
    EXPECT_LT(watcher.samples.size(), 100u);
}

// A job whose first report comes after the first tick: that tick names no stage, so it cannot be
// taken for the disc image check (stage 0); the next one carries the job's own stage.
TEST(BackgroundTask, AJobThatReportsLateIsSampledWithoutAStageFirst) {
    BackgroundTask task;
    Watcher watcher(task);
    // Set by the test only after it has seen a sample, so the first sample must predate the
    // report.
    std::atomic<bool> sampled{false};
    ASSERT_TRUE(task.start([&](const Progress& progress) {
        while (!sampled.load()) {
            QThread::msleep(1);
        }
        progress.report(Progress::Stage::CheckingFolder, 1024, 2048);
    }));
    ASSERT_TRUE(run_until([&] { return !watcher.samples.empty(); }));
    EXPECT_EQ(watcher.samples, std::vector<Sample>{Sample(BackgroundTask::no_stage, 0, 0)});
    sampled = true;
    ASSERT_TRUE(run_until([&] { return watcher.finished == 1; }));
    // The job ends right after its single report, so that report arrives as the second sample,
    // before or with the end of the job.
    EXPECT_EQ(watcher.samples,
              (std::vector<Sample>{Sample(BackgroundTask::no_stage, 0, 0), Sample(3, 1024, 2048)}));
}

TEST(BackgroundTask, OneJobAtATime) {
    BackgroundTask task;
    Watcher watcher(task);
    // Keeps the first job alive, so the second start surely meets a busy task.
    std::atomic<bool> release{false};
    ASSERT_TRUE(task.start([&](const Progress& progress) {
        progress.report(Progress::Stage::CheckingFolder, 5, 9);
        while (!release.load()) {
            QThread::msleep(1);
        }
    }));
    bool second_ran = false;
    // A refused job is dropped, not queued: second_ran is still false after the first job has
    // finished.
    EXPECT_FALSE(task.start([&](const Progress& progress) {
        second_ran = true;
        progress.report(Progress::Stage::ImportingSaves, 1, 1);
    }));
    ASSERT_TRUE(run_until([&] { return !watcher.samples.empty(); }));
    release = true;
    ASSERT_TRUE(run_until([&] { return watcher.finished == 1; }));
    EXPECT_FALSE(second_ran);
    // Stage 3 with 5 of 9 belongs to the first job; the refused one would have left 1 of 1.
    EXPECT_EQ(watcher.samples.back(), Sample(3, 5, 9));
}

TEST(BackgroundTask, CancelIsSeenByTheJobAndClearedForTheNext) {
    BackgroundTask task;
    Watcher watcher(task);
    std::atomic<bool> saw_cancel{false};
    ASSERT_TRUE(task.start([&](const Progress& progress) {
        while (!progress.cancelled()) {
            QThread::msleep(1);
        }
        saw_cancel = true;
    }));
    // May come before the worker has entered its loop. The request has to stay set until the job
    // asks for it, or the loop would not end.
    task.cancel();
    ASSERT_TRUE(run_until([&] { return watcher.finished == 1; }));
    EXPECT_TRUE(saw_cancel.load());

    // Starts as true, so the check below fails unless the second job really ran and saw the
    // earlier request cleared.
    bool cancelled_at_start = true;
    ASSERT_TRUE(task.start([&](const Progress& progress) { cancelled_at_start = progress.cancelled(); }));
    ASSERT_TRUE(run_until([&] { return watcher.finished == 2; }));
    EXPECT_FALSE(cancelled_at_start);
    task.cancel();  // harmless when idle
}

TEST(BackgroundTask, RunningUntilTheEndIsHandledOnTheGuiThread) {
    BackgroundTask task;
    Watcher watcher(task);
    task.wait();  // idle: returns at once
    ASSERT_TRUE(task.start([](const Progress&) { QThread::msleep(20); }));
    // Blocks until the job has ended but does not deliver finished. The task therefore still
    // counts as running until the event loop gets its turn.
    task.wait();
    EXPECT_TRUE(task.running());
    EXPECT_EQ(watcher.finished, 0);
    ASSERT_TRUE(run_until([&] { return !task.running(); }));
    EXPECT_EQ(watcher.finished, 1);
}

TEST(BackgroundTask, DestructionCancelsAndWaits) {
    // Declared outside the inner scope, so it outlives the worker that writes to it.
    std::atomic<bool> ended{false};
    {
        // The destructor has to cancel before it waits: this job returns only once it sees the
        // cancel, so waiting first would hang.
        BackgroundTask task;
        ASSERT_TRUE(task.start([&](const Progress& progress) {
            while (!progress.cancelled()) {
                QThread::msleep(1);
            }
            ended = true;
        }));
    }
    EXPECT_TRUE(ended.load());
}
