// Lock-file ownership and the "show" hand-over through a local socket.
#include "window/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <string>
#include <system_error>

#include "common/files_provider.h"
#include "common/sha256.h"
#include "window/app_paths.h"

namespace sov::launcher {

SingleInstance::SingleInstance(const std::filesystem::path& data_directory, FileLockProvider& locks, QObject* parent)
    : QObject(parent),
      locks_(locks),
      lock_path_(data_directory / std::string(lock_name)),
      server_name_(server_name_for(data_directory)) {
    std::error_code ignored;
    files_provider().create_directories(data_directory, ignored);
}

SingleInstance::~SingleInstance() {
    // The server goes first (removing its socket name), then the lock and its file.
    if (server_ != nullptr) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
    lock_.reset();
}

QString SingleInstance::server_name_for(const std::filesystem::path& data_directory) {
    const QByteArray text = AppPaths::to_text(data_directory).toUtf8();
    Sha256 hash;
    hash.update(text.constData(), static_cast<std::size_t>(text.size()));
    const std::string digest = hash.hex_digest();
    return QString::fromLatin1(server_prefix.data(), static_cast<qsizetype>(server_prefix.size())) +
           QString::fromStdString(digest.substr(0, server_name_hash_chars));
}

bool SingleInstance::acquire() {
    // A second attempt of its own would fail against itself and then drop the lock it holds.
    if (lock_ != nullptr) {
        return true;
    }
    // The earlier lock object, if any, is released only after the new attempt.
    std::unique_ptr<FileLockProvider::Lock> previous = std::move(lock_);
    lock_ = locks_.try_lock(lock_path_);
    previous.reset();
    if (lock_ != nullptr) {
        // A launcher that died leaves its socket behind, which would make listening fail.
        QLocalServer::removeServer(server_name_);
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::take_connections);
        // Without the server the launcher still runs; it just can't be brought to the front.
        server_->listen(server_name_);
        return true;
    }
    QLocalSocket socket;
    socket.connectToServer(server_name_, QIODevice::ReadWrite);
    if (socket.waitForConnected(connect_timeout_ms)) {
        socket.write(request_text.data(), static_cast<qint64>(request_text.size()));
        socket.waitForBytesWritten(connect_timeout_ms);
    }
    socket.close();
    return false;
}

void SingleInstance::take_connections() {
    while (QLocalSocket* connection = server_->nextPendingConnection()) {
        // Any connection is a request to show the window: the message itself is never read.
        connection->deleteLater();
        emit activation_requested();
    }
}

}  // namespace sov::launcher
