#pragma once
// Reading the members of release feed replies: texts as UTF-8, flags as JSON booleans, addresses
// kept only when they are https.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>
#include <string_view>

#include "common/json.h"
#include "common/semantic_version.h"

namespace sov::launcher::feed_json {

/// The reply as a JSON document, or nothing.
std::optional<Json> parse(const QByteArray& body);
/// The member, or a shared null value.
const Json& member(const Json& object, std::string_view key);
/// A text member; empty when missing or not a text.
QString text(const Json& object, std::string_view key);
/// A text member read as an address; empty unless its scheme is https.
QUrl https_url(const Json& object, std::string_view key);
/// The release's tag when the release is published, stable and its tag a version without a
/// prerelease part.
std::optional<SemanticVersion> stable_tag(const Json& release);

}  // namespace sov::launcher::feed_json
