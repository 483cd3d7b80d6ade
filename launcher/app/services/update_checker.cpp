// Reading the latest release and comparing it with this launcher's version.
#include "services/update_checker.h"

#include <QPointer>
#include <optional>
#include <string>
#include <utility>

#include "common/json.h"
#include "common/semantic_version.h"
#include "services/feed_json.h"

namespace sov::launcher {

// Asks the feed for the latest release and turns the reply into one `checked` signal with a
// verdict. `check` lets one request run at a time; its callback hands a good reply to `interpret`
// and a failed one to `feed_error`. `interpret` uses nothing but its arguments, and a result
// returned early keeps the default status `CouldNotCheck` with a reason in `error`.
UpdateChecker::UpdateChecker(UpdateFeedProvider* feed, QString current_version, QString repository, QObject* parent)
    : QObject(parent), feed_(feed), current_version_(std::move(current_version)), repository_(std::move(repository)) {}

void UpdateChecker::check() {
    // Without a feed the answer comes at once, inside this call, so listeners must be connected
    // beforehand.
    if (feed_ == nullptr) {
        Result result;
        result.status = Status::NotConfigured;
        emit checked(result);
        return;
    }
    if (checking_) {
        return;
    }
    checking_ = true;
    // The feed belongs to the provider bundle and may answer after this checker is gone.
    QPointer<UpdateChecker> alive(this);
    feed_->fetch_latest_release([alive](const UpdateFeedProvider::Response& response) {
        if (alive.isNull()) {
            return;
        }
        // Cleared before the signal so that a listener may call `check` again from its slot.
        alive->checking_ = false;
        Result result;
        if (response.ok) {
            result = interpret(response.body, alive->current_version_);
        } else {
            result.error = feed_error(response, alive->repository_);
        }
        emit alive->checked(result);
    });
}

QString UpdateChecker::feed_error(const UpdateFeedProvider::Response& response, const QString& repository) {
    if (response.not_found) {
        return QStringLiteral("GitHub couldn't find the releases of %1").arg(repository);
    }
    return response.error;
}

UpdateChecker::Result UpdateChecker::interpret(const QByteArray& body, const QString& current_version) {
    Result result;
    const std::optional<Json> document = feed_json::parse(body);
    if (!document) {
        result.error = QStringLiteral("the release information was malformed");
        return result;
    }
    const std::optional<SemanticVersion> current = SemanticVersion::parse(current_version.toStdString());
    if (!current) {
        result.error = QStringLiteral("this build has no release version");
        return result;
    }
    const std::optional<SemanticVersion> latest = feed_json::stable_tag(*document);
    if (!latest) {
        result.error = QStringLiteral("the latest release is not a usable stable version");
        return result;
    }
    result.latest_version = QString::fromStdString(latest->to_string());
    result.release_notes = feed_json::text(*document, "body");
    result.release_page = feed_json::https_url(*document, "html_url");
    // An asset without a name or an https address is left out, so it can't be found in the map
    // later. If a name appears twice, the later entry replaces the earlier.
    for (const Json& asset : feed_json::member(*document, "assets").as_array()) {
        const QString name = feed_json::text(asset, "name");
        const QUrl address = feed_json::https_url(asset, "browser_download_url");
        if (!name.isEmpty() && !address.isEmpty()) {
            result.assets.insert(name, address);
        }
    }
    // Only a strictly newer release counts: with 1.3.0 running, 1.4.0 gives `UpdateAvailable`,
    // while 1.3.0 or 1.2.9 gives `UpToDate`.
    result.status = latest->compare(*current) > 0 ? Status::UpdateAvailable : Status::UpToDate;
    return result;
}

}  // namespace sov::launcher
