#pragma once
// Where the release feed lives: settings of the build (CMake cache variables), never literals in
// the code that uses them.
#include <QString>

namespace sov::launcher {

/// Owner and repository of the published releases ("owner/name"); empty: no update services.
QString release_repository();
/// Base address of the release service's REST API, without a trailing slash.
QString release_api_root();

}  // namespace sov::launcher
