// The game process over QProcess.
#include "services/process_runner.h"

#include <QProcessEnvironment>

namespace sov::launcher {

QtProcessRunnerProvider::QtProcessRunnerProvider(QObject* parent) : ProcessRunnerProvider(parent) {
    connect(&process_, &QProcess::started, this, &ProcessRunnerProvider::started);
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A crash is reported through `finished`; only a failed start is an error of its own.
        if (error == QProcess::FailedToStart) {
            emit failed(process_.errorString());
        }
    });
    connect(&process_, &QProcess::finished, this, [this](int exit_code, QProcess::ExitStatus status) {
        emit finished(exit_code, status == QProcess::CrashExit);
    });
}

QtProcessRunnerProvider::~QtProcessRunnerProvider() {
    if (process_.state() != QProcess::NotRunning) {
        process_.disconnect(this);
        process_.waitForFinished(-1);
    }
}

void QtProcessRunnerProvider::start(const Request& request) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : request.unset) {
        environment.remove(name);
    }
    for (const auto& [name, value] : request.environment) {
        environment.insert(name, value);
    }
    process_.setProcessEnvironment(environment);
    process_.setProgram(request.program);
    process_.setArguments(request.arguments);
    process_.setWorkingDirectory(request.working_directory);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // The child writes into the file itself: no pipe of the launcher's stands between the game and
    // its log, so a busy or closed launcher can never make the game wait or break its output. The
    // game keeps the log of a run within its bound on its own side.
    process_.setStandardOutputFile(request.log_file, QIODevice::Append);
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.start(QIODevice::ReadWrite);
}

bool QtProcessRunnerProvider::running() const {
    return process_.state() != QProcess::NotRunning;
}

}  // namespace sov::launcher
