#pragma once
// Paths to and from Qt text, the launcher's way: native separators, no other change.
#include <QString>
#include <filesystem>

namespace sov::launcher {

/// A Qt text as a path; "/" and "\" become the platform's separator first.
std::filesystem::path path_from_text(const QString& text);
/// A path as Qt text, from its native form.
QString text_from_path(const std::filesystem::path& path);

}  // namespace sov::launcher
