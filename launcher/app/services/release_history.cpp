// Release list reading and version ordering of texts.
#include "services/release_history.h"

#include <QDateTime>
#include <algorithm>

#include "common/json.h"
#include "common/semantic_version.h"
#include "services/feed_json.h"

namespace sov::launcher {

// Turns a release feed into a list sorted newest first. Reading fails only when the body as a
// whole is no JSON array; an unusable entry is skipped, so the list can come back empty without an
// error. The sort goes through compare, which parses both version texts anew on each call.
std::optional<QList<ReleaseHistory::Release>> ReleaseHistory::interpret(const QByteArray& body, QString* error) {
    const std::optional<Json> document = feed_json::parse(body);
    if (!document || document->type() != Json::Type::Array) {
        if (error != nullptr) {
            *error = QStringLiteral("the release list was malformed");
        }
        return std::nullopt;
    }
    QList<Release> releases;
    for (const Json& element : document->as_array()) {
        if (element.type() != Json::Type::Object) {
            continue;
        }
        const std::optional<SemanticVersion> version = feed_json::stable_tag(element);
        if (!version) {
            continue;
        }
        Release release;
        release.version = QString::fromStdString(version->to_string());
        release.notes = feed_json::text(element, "body");
        const QDateTime published = QDateTime::fromString(feed_json::text(element, "published_at"), Qt::ISODate);
        if (published.isValid()) {
            // Converted to UTC before the time of day is dropped: 01:00 at +02:00 counts as the
            // day before. An unreadable time leaves the field at its default.
            release.published = published.toUTC().date();
        }
        release.page = feed_json::https_url(element, "html_url");
        releases.append(release);
    }
    // Being stable, the sort keeps entries with equal versions in feed order.
    std::stable_sort(releases.begin(), releases.end(),
                     [](const Release& a, const Release& b) { return compare(a.version, b.version) > 0; });
    return releases;
}

int ReleaseHistory::compare(const QString& a, const QString& b) {
    const std::optional<SemanticVersion> first = SemanticVersion::parse(a.toStdString());
    const std::optional<SemanticVersion> second = SemanticVersion::parse(b.toStdString());
    // Text that is no version ranks below every version, and two such texts count as equal, which
    // keeps the ordering consistent for sorting.
    if (!first && !second) {
        return 0;
    }
    if (!first) {
        return -1;
    }
    if (!second) {
        return 1;
    }
    return first->compare(*second);
}

bool ReleaseHistory::is_release(const QString& version) {
    const std::optional<SemanticVersion> parsed = SemanticVersion::parse(version.toStdString());
    // Build metadata, as in 1.2.0+5, is not a prerelease part, so the text itself is searched for
    // the plus sign.
    return parsed && !parsed->is_prerelease() && !version.contains(QLatin1Char('+'));
}

}  // namespace sov::launcher
