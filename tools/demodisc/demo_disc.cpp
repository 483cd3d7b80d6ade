#include "demo_disc.h"

#include "demo_field.h"
#include "demo_wmap.h"
#include "title/title_disc.h"

namespace demo_disc {

bool write(const std::filesystem::path& root) {
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error) return false;
    // The resident image, the field font, the opening movie, the title and the sounds it plays,
    // then the field with its two rooms and the world map with the home land.
    return title_test::write_title_disc(root) && demo_field::write_demo_field(root, false) &&
           demo_wmap::write_demo_wmap(root, false);
}

}  // namespace demo_disc
