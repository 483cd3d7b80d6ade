#pragma once
// The update check: the feed's latest release turned into a verdict for the window and installer.
#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>

#include "services/update_feed.h"

namespace sov::launcher {

class UpdateChecker : public QObject {
    Q_OBJECT

public:
    enum class Status { NotConfigured = 0, UpToDate = 1, UpdateAvailable = 2, CouldNotCheck = 3 };

    struct Result {
        Status status = Status::CouldNotCheck;
        QString latest_version;  ///< normal form
        QString release_notes;   ///< as published (Markdown)
        QUrl release_page;       ///< https only, else empty
        QMap<QString, QUrl> assets;  ///< asset name to https download address
        QString error;           ///< why the check failed
    };

    /// `feed` is not owned and may be null (no update services in this build).
    UpdateChecker(UpdateFeedProvider* feed, QString current_version, QString repository, QObject* parent = nullptr);

    /// Emits `checked` once the feed answers; a check while one runs reports with the first.
    void check();
    /// The verdict on a latest-release reply for a launcher of `current_version`.
    static Result interpret(const QByteArray& body, const QString& current_version);
    /// The reason shown for a failed feed request.
    static QString feed_error(const UpdateFeedProvider::Response& response, const QString& repository);

signals:
    void checked(const sov::launcher::UpdateChecker::Result& result);

private:
    UpdateFeedProvider* feed_;
    QString current_version_;
    QString repository_;
    bool checking_ = false;
};

}  // namespace sov::launcher
