// Conversions between paths and Qt texts.
#include "services/path_text.h"

#include <QDir>

namespace sov::launcher {

// Both directions use the platform's native path form, wide text on Windows and UTF-8 bytes
// elsewhere, so names beyond ASCII keep their characters.
std::filesystem::path path_from_text(const QString& text) {
    const QString native = QDir::toNativeSeparators(text);
#if defined(_WIN32)
    return std::filesystem::path(native.toStdWString());
#else
    return std::filesystem::path(native.toStdString());
#endif
}

QString text_from_path(const std::filesystem::path& path) {
#if defined(_WIN32)
    return QString::fromStdWString(path.native());
#else
    return QString::fromStdString(path.native());
#endif
}

}  // namespace sov::launcher
