// Downloads over QNetworkAccessManager.
#include "services/download_provider.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <utility>

namespace sov::launcher {

QtDownloadProvider::QtDownloadProvider(QObject* parent) : QObject(parent) {}

QtDownloadProvider::~QtDownloadProvider() {
    if (reply_ != nullptr) {
        reply_->disconnect(this);
        reply_->abort();
        reply_ = nullptr;
    }
}

void QtDownloadProvider::get(const QUrl& url, Received received, ProgressCallback progress, DoneCallback done) {
    if (network_ == nullptr) {
        network_ = new QNetworkAccessManager(this);
    }
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", user_agent);
    request.setTransferTimeout(transfer_timeout_ms);
    cancelled_ = false;
    QNetworkReply* reply = network_->get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::readyRead, this, [reply, received] { received(reply->readAll()); });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [progress = std::move(progress)](qint64 bytes, qint64 total) { progress(bytes, total > 0 ? total : 0); });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, received = std::move(received), done = std::move(done)] {
                const bool ok = reply->error() == QNetworkReply::NoError;
                if (ok) {
                    const QByteArray rest = reply->readAll();
                    if (!rest.isEmpty()) {
                        received(rest);
                    }
                }
                reply_ = nullptr;
                reply->deleteLater();
                Done result;
                result.cancelled = cancelled_;
                if (!result.cancelled) {
                    result.ok = ok;
                    if (!ok) {
                        result.error = reply->errorString();
                    }
                }
                // The caller may start its next download from here.
                done(result);
            });
}

void QtDownloadProvider::cancel() {
    if (reply_ != nullptr) {
        cancelled_ = true;
        reply_->abort();
    }
}

}  // namespace sov::launcher
