// Release feed member reading shared by the update check and the release history.
#include "services/feed_json.h"

#include <string>

namespace sov::launcher::feed_json {

std::optional<Json> parse(const QByteArray& body) {
    return Json::parse(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
}

const Json& member(const Json& object, std::string_view key) {
    static const Json null_value;
    const Json* found = object.find(key);
    return found != nullptr ? *found : null_value;
}

QString text(const Json& object, std::string_view key) {
    return QString::fromStdString(member(object, key).as_string());
}

QUrl https_url(const Json& object, std::string_view key) {
    const QUrl url(text(object, key));
    // Plain http could be rewritten on the way; only addresses that can't be are followed.
    return url.isValid() && url.scheme() == QLatin1String("https") ? url : QUrl();
}

std::optional<SemanticVersion> stable_tag(const Json& release) {
    if (member(release, "draft").as_bool(false) || member(release, "prerelease").as_bool(false)) {
        return std::nullopt;
    }
    const Json& tag = member(release, "tag_name");
    if (tag.type() != Json::Type::String) {
        return std::nullopt;
    }
    std::optional<SemanticVersion> version = SemanticVersion::parse(tag.as_string());
    if (!version || version->is_prerelease()) {
        return std::nullopt;
    }
    return version;
}

}  // namespace sov::launcher::feed_json
