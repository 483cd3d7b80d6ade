#include "demo_disc.h"

#include "title/title_disc.h"

namespace demo_disc {

bool write(const std::filesystem::path& root) {
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error) return false;
    // The resident image, the field font, the opening movie, the title and the sounds it plays.
    return title_test::write_title_disc(root);
}

}  // namespace demo_disc
