// The build's release feed settings.
#include "services/release_settings.h"

namespace sov::launcher {

// Turns the two compile-time macros into strings, stripping every trailing slash from the API root
// so that paths can be appended.
QString release_repository() {
    return QString::fromUtf8(SOV_RELEASE_REPOSITORY);
}

QString release_api_root() {
    QString root = QString::fromUtf8(SOV_RELEASE_API_ROOT);
    while (root.endsWith(QLatin1Char('/'))) {
        root.chop(1);
    }
    return root;
}

}  // namespace sov::launcher
