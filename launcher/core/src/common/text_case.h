#pragma once
// ASCII-only case folding for disc file names (no locale, UTF-8 left alone).
#include <string>
#include <string_view>

namespace sov::launcher {

/// A copy with a-z turned into A-Z; every other byte unchanged.
std::string ascii_upper(std::string_view text);

}  // namespace sov::launcher
