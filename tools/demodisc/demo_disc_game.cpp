// The NTSC-U demo disc's game beyond the title: the field, the world map with one land, the
// continue and save screens.
#include "demo_disc.h"
#include "demo_field.h"
#include "demo_wmap.h"
#include "demodisc/demo_battle.h"
#include "demodisc/demo_save.h"

namespace demo_disc {

bool write_game(const std::filesystem::path& root) {
    return demo_field::write_demo_field(root, false) && demo_wmap::write_demo_wmap(root, false) &&
           write_demo_battle(root, false) && write_demo_save(root, false);
}

bool write_cards(const std::filesystem::path& card_root) { return write_demo_card_folder(card_root); }

}  // namespace demo_disc
