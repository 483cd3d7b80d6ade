#pragma once
// At most one launcher per data folder: the owner holds "launcher.lock" there and listens on a
// local socket named after the folder; a later launcher asks the owner to show itself and exits.
#include <QObject>
#include <QString>
#include <filesystem>
#include <memory>
#include <string_view>

#include "services/file_lock.h"

class QLocalServer;

namespace sov::launcher {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    static constexpr std::string_view server_prefix = "sov-native-launcher-";
    static constexpr std::size_t server_name_hash_chars = 16;
    static constexpr int connect_timeout_ms = 1000;
    static constexpr std::string_view lock_name = "launcher.lock";
    static constexpr std::string_view request_text = "show";

    /// Creates the data folder; locks nothing yet.
    SingleInstance(const std::filesystem::path& data_directory, FileLockProvider& locks, QObject* parent = nullptr);
    ~SingleInstance() override;

    /// True when this launcher now owns the folder and listens; false after asking the owner to show.
    bool acquire();
    /// The local server's name for a data folder.
    static QString server_name_for(const std::filesystem::path& data_directory);
    const QString& server_name() const { return server_name_; }

signals:
    /// Another launcher was started on the same data folder.
    void activation_requested();

private:
    void take_connections();

    FileLockProvider& locks_;
    std::filesystem::path lock_path_;
    std::unique_ptr<FileLockProvider::Lock> lock_;
    QLocalServer* server_ = nullptr;
    QString server_name_;
};

}  // namespace sov::launcher
