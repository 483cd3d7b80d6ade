// Release feed requests with a size cap and a transfer timeout.
#include "services/update_feed.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>
#include <utility>

namespace sov::launcher {

// Fetches release data over HTTP and hands each reply to its callback once. Both public requests
// build their address from the API root and repository and go through `get`, each with its own
// slot. A slot holds the reply in flight and bars a second identical request, so the two kinds can
// run side by side. The connections use this object as context, so destroying it drops pending
// callbacks.
GitHubUpdateFeedProvider::GitHubUpdateFeedProvider(QString repository, QObject* parent, QString api_root)
    : QObject(parent), repository_(std::move(repository)), api_root_(std::move(api_root)) {
    while (api_root_.endsWith(QLatin1Char('/'))) {
        api_root_.chop(1);
    }
}

void GitHubUpdateFeedProvider::fetch_latest_release(Callback callback) {
    get(QUrl(QString::fromLatin1(latest_release_url).arg(api_root_, repository_)), latest_reply_, std::move(callback));
}

void GitHubUpdateFeedProvider::fetch_releases(Callback callback) {
    get(QUrl(QString::fromLatin1(releases_url).arg(api_root_, repository_)), releases_reply_, std::move(callback));
}

void GitHubUpdateFeedProvider::get(const QUrl& url, QNetworkReply*& slot, Callback callback) {
    if (slot != nullptr) {
        return;
    }
    // Made on first use and owned by this object; later requests share it.
    if (network_ == nullptr) {
        network_ = new QNetworkAccessManager(this);
    }
    QNetworkRequest request(url);
    request.setRawHeader("Accept", accept_header);
    request.setRawHeader("User-Agent", user_agent);
    request.setTransferTimeout(timeout_ms);
    QNetworkReply* reply = network_->get(request);
    slot = reply;
    // The feed is a few kilobytes; anything over the cap is not the feed. Progress reports come
    // only every so often, so what has arrived is checked as well: a fast oversized reply must
    // not finish as a success.
    auto overrun = std::make_shared<bool>(false);
    const auto check = [reply, overrun](qint64 received) {
        if (received > max_response_bytes && !*overrun) {
            *overrun = true;
            // The flag goes first because `abort` also emits `finished`, whose handler reads it;
            // it also stops a second abort.
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::downloadProgress, this, [check](qint64 received, qint64) { check(received); });
    // Nothing is read before `finished`, so the bytes waiting are the whole body so far.
    connect(reply, &QNetworkReply::readyRead, this, [reply, check] { check(reply->bytesAvailable()); });
    connect(reply, &QNetworkReply::finished, this, [reply, overrun, &slot, callback = std::move(callback)] {
        // Frees the slot before the callback runs, so the callback may start the same request
        // again.
        slot = nullptr;
        reply->deleteLater();
        // A body of exactly 1048576 bytes still passes; one byte more fails.
        if (reply->error() == QNetworkReply::NoError && reply->bytesAvailable() > max_response_bytes) {
            *overrun = true;
        }
        Response response;
        response.ok = reply->error() == QNetworkReply::NoError && !*overrun;
        if (response.ok) {
            response.body = reply->read(max_response_bytes);
        } else {
            response.not_found = reply->error() == QNetworkReply::ContentNotFoundError;
            response.error = reply->error() != QNetworkReply::NoError
                                 ? reply->errorString()
                                 : QStringLiteral("the reply is larger than %1 bytes").arg(max_response_bytes);
        }
        callback(response);
    });
}

}  // namespace sov::launcher
