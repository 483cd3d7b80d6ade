#pragma once
// Running external tools (archive and disk-image tools of the self-update) with a time limit.
#include <QString>
#include <QStringList>

namespace sov::launcher {

class ToolsProvider {
public:
    struct Run {
        bool started = false;
        bool finished = false;  ///< ended within the time limit
        bool crashed = false;
        int exit_code = -1;     ///< -1 when it did not finish
        QString output;         ///< standard output and error together
        QString error;          ///< why it did not start
    };

    virtual ~ToolsProvider() = default;
    /// Blocks until the tool ends or its time is up; a tool that overruns is killed.
    virtual Run run(const QString& program, const QStringList& arguments, int timeout_ms) = 0;
    /// Starts a program that outlives the launcher; true when it started.
    virtual bool start_detached(const QString& program, const QStringList& arguments) = 0;
};

class QtToolsProvider final : public ToolsProvider {
public:
    static constexpr int start_timeout_ms = 30000;
    static constexpr int kill_timeout_ms = 30000;

    Run run(const QString& program, const QStringList& arguments, int timeout_ms) override;
    bool start_detached(const QString& program, const QStringList& arguments) override;
};

}  // namespace sov::launcher
