#pragma once
// Streaming downloads (update packages and their checksum list), passed on chunk by chunk.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace sov::launcher {

class DownloadProvider {
public:
    struct Done {
        bool ok = false;
        bool cancelled = false;
        QString error;  ///< the network layer's text; empty when ok or cancelled
    };
    using Received = std::function<void(const QByteArray& chunk)>;
    /// Bytes received and the total, 0 when the size is not known.
    using ProgressCallback = std::function<void(std::int64_t received, std::int64_t total)>;
    using DoneCallback = std::function<void(const Done&)>;

    virtual ~DownloadProvider() = default;
    /// One download at a time: the next `get` follows the previous `done`.
    virtual void get(const QUrl& url, Received received, ProgressCallback progress, DoneCallback done) = 0;
    /// Stops the running download, which then reports itself cancelled; nothing without one.
    virtual void cancel() = 0;
};

class QtDownloadProvider final : public QObject, public DownloadProvider {
    Q_OBJECT

public:
    static constexpr const char* user_agent = "sov-native-launcher";
    static constexpr int transfer_timeout_ms = 30000;

    explicit QtDownloadProvider(QObject* parent = nullptr);
    /// A running download is aborted without calling back.
    ~QtDownloadProvider() override;

    void get(const QUrl& url, Received received, ProgressCallback progress, DoneCallback done) override;
    void cancel() override;

private:
    QNetworkAccessManager* network_ = nullptr;
    QNetworkReply* reply_ = nullptr;
    bool cancelled_ = false;
};

}  // namespace sov::launcher
