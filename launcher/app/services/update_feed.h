#pragma once
// The hosted release feed: the latest release and the recent releases of one repository, read
// through the release service's REST API.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>

#include "services/release_settings.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace sov::launcher {

class UpdateFeedProvider {
public:
    struct Response {
        bool ok = false;         ///< finished without a network or HTTP error
        bool not_found = false;  ///< not ok, and the server answered "not found"
        QByteArray body;         ///< ok only; at most max_response_bytes
        QString error;           ///< not ok only: the network layer's text
    };
    using Callback = std::function<void(const Response&)>;

    virtual ~UpdateFeedProvider() = default;
    /// Calls `callback` once; dropped without a call while the same request is in flight.
    virtual void fetch_latest_release(Callback callback) = 0;
    /// The first page (up to 20) of releases; same calling rules.
    virtual void fetch_releases(Callback callback) = 0;
};

class GitHubUpdateFeedProvider final : public QObject, public UpdateFeedProvider {
    Q_OBJECT

public:
    static constexpr const char* latest_release_url = "%1/repos/%2/releases/latest";
    static constexpr const char* releases_url = "%1/repos/%2/releases?per_page=20";
    static constexpr const char* accept_header = "application/vnd.github+json";
    static constexpr const char* user_agent = "sov-native-launcher";
    static constexpr int timeout_ms = 10000;
    static constexpr std::int64_t max_response_bytes = 1048576;

    /// `api_root` is the service's base address; a trailing slash is dropped.
    explicit GitHubUpdateFeedProvider(QString repository, QObject* parent = nullptr,
                                      QString api_root = release_api_root());

    void fetch_latest_release(Callback callback) override;
    void fetch_releases(Callback callback) override;

private:
    void get(const QUrl& url, QNetworkReply*& slot, Callback callback);

    QString repository_;
    QString api_root_;
    QNetworkAccessManager* network_ = nullptr;
    QNetworkReply* latest_reply_ = nullptr;
    QNetworkReply* releases_reply_ = nullptr;
};

}  // namespace sov::launcher
