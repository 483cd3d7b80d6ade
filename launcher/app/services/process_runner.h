#pragma once
// Starting the game program as a child process, with its output appended to a log file.
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <map>

namespace sov::launcher {

class ProcessRunnerProvider : public QObject {
    Q_OBJECT

public:
    struct Request {
        QString program;
        QStringList arguments;
        /// Added to the launcher's own environment, replacing variables of the same name.
        std::map<QString, QString> environment;
        /// Taken out of the launcher's environment, so the child never inherits them.
        QStringList unset;
        QString working_directory;
        /// Receives standard output and standard error, appended.
        QString log_file;
    };

    using QObject::QObject;
    ~ProcessRunnerProvider() override = default;
    /// Returns at once; the outcome arrives as `started` or `failed`, later `finished`.
    virtual void start(const Request& request) = 0;
    virtual bool running() const = 0;

signals:
    void started();
    void failed(const QString& error_text);
    void finished(int exit_code, bool crashed);
};

class QtProcessRunnerProvider final : public ProcessRunnerProvider {
    Q_OBJECT

public:
    explicit QtProcessRunnerProvider(QObject* parent = nullptr);
    /// Waits without a time limit for a child that still runs, reporting nothing more.
    ~QtProcessRunnerProvider() override;
    void start(const Request& request) override;
    bool running() const override;

private:
    QProcess process_;
};

}  // namespace sov::launcher
