#include "demo_disc.h"

#include "demo_field.h"
#include "demodisc/demo_save.h"
#include "title/title_disc.h"

namespace demo_disc {

bool write(const std::filesystem::path& root) {
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error) return false;
    // The resident image, the field font, the opening movie, the title and the sounds it plays,
    // then the field with its two rooms, and the continue and save screens.
    return title_test::write_title_disc(root) && demo_field::write_demo_field(root, false) &&
           write_demo_save(root, false);
}

bool write_cards(const std::filesystem::path& card_root) { return write_demo_card_folder(card_root); }

}  // namespace demo_disc
