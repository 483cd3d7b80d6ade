// Tool processes over QProcess.
#include "services/tools_provider.h"

#include <QProcess>

namespace sov::launcher {

// Runs programs through QProcess, either waiting for the result or letting them go on their own.
// `run` blocks through up to three bounded waits, for start, end and kill; an overrun leaves
// `started` true, `finished` false and `exit_code` at -1.
ToolsProvider::Run QtToolsProvider::run(const QString& program, const QStringList& arguments, int timeout_ms) {
    Run result;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(start_timeout_ms)) {
        result.error = process.errorString();
        return result;
    }
    result.started = true;
    if (process.waitForFinished(timeout_ms)) {
        result.finished = true;
        result.crashed = process.exitStatus() == QProcess::CrashExit;
        result.exit_code = process.exitCode();
        result.output = QString::fromLocal8Bit(process.readAll());
        return result;
    }
    // A hung tool must not outlive its caller's wait.
    process.kill();
    // Gives the kill time to take effect before `process` is destroyed.
    process.waitForFinished(kill_timeout_ms);
    return result;
}

bool QtToolsProvider::start_detached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

}  // namespace sov::launcher
