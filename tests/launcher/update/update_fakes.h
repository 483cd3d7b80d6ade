#pragma once
// Fakes of the installer's providers: downloads served from memory (at once through the event loop,
// or held for the test to drive) and tools run as real processes, the stand-in scripts of
// tests/launcher/update/tools among them.
#include <QProcess>
#include <QTimer>
#include <map>

#include "services/download_provider.h"
#include "services/tools_provider.h"

class FakeDownloads final : public sov::launcher::DownloadProvider {
public:
    std::map<QString, QByteArray> files;  ///< by address; a missing address fails with "boom"
    bool hold = false;                    ///< keep each download open for the test to drive
    int chunk_bytes = 1000;
    QStringList requested;
    bool running = false;
    Received received;
    ProgressCallback progress;
    DoneCallback done;

    void get(const QUrl& url, Received on_received, ProgressCallback on_progress, DoneCallback on_done) override {
        requested << url.toString();
        received = std::move(on_received);
        progress = std::move(on_progress);
        done = std::move(on_done);
        running = true;
        cancelling_ = false;
        if (!hold) {
            QTimer::singleShot(0, [this, url] { serve(url); });
        }
    }

    void cancel() override {
        if (running) {
            cancelling_ = true;
            QTimer::singleShot(0, [this] {
                if (running) finish({false, true, {}});
            });
        }
    }

    /// Ends the open download the way the network layer would.
    void finish(const Done& result) {
        running = false;
        const DoneCallback callback = done;
        callback(result);
    }

private:
    void serve(const QUrl& url) {
        const auto file = files.find(url.toString());
        if (file == files.end()) {
            finish({false, false, QStringLiteral("boom")});
            return;
        }
        const QByteArray& bytes = file->second;
        for (qsizetype at = 0; at < bytes.size() && !cancelling_; at += chunk_bytes) {
            received(bytes.mid(at, chunk_bytes));
            progress(std::min<qsizetype>(at + chunk_bytes, bytes.size()), bytes.size());
        }
        if (!cancelling_) finish({true, false, {}});
    }

    bool cancelling_ = false;
};

class ProcessTools final : public sov::launcher::ToolsProvider {
public:
    QStringList detached;
    bool detach_ok = true;

    Run run(const QString& program, const QStringList& arguments, int timeout_ms) override {
        Run result;
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForStarted()) {
            result.error = process.errorString();
            return result;
        }
        result.started = true;
        if (!process.waitForFinished(timeout_ms)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.finished = true;
        result.crashed = process.exitStatus() == QProcess::CrashExit;
        result.exit_code = process.exitCode();
        result.output = QString::fromLocal8Bit(process.readAll());
        return result;
    }

    bool start_detached(const QString& program, const QStringList& arguments) override {
        detached << program << arguments;
        return detach_ok;
    }
};
