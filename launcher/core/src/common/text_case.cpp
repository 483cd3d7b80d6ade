// ASCII upper-casing.
#include "common/text_case.h"

namespace sov::launcher {

// Works on bytes: 'q' becomes 'Q', while digits and UTF-8 bytes fall outside a-z and stay.
std::string ascii_upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

}  // namespace sov::launcher
