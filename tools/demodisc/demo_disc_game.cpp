// The demo disc's game beyond the title: the field, the world map with one land, the pause menu,
// the continue and save screens, for the edition this writer is built for.
#include "demo_disc.h"
#include "demo_field.h"
#include "demo_menu.h"
#include "demo_wmap.h"
#include "demodisc/demo_battle.h"
#include "demodisc/demo_gover.h"
#include "demodisc/demo_screens.h"
#include "demodisc/demo_save.h"

namespace demo_disc {

bool write_game(const std::filesystem::path& root) {
    constexpr bool japanese = SOV_JP != 0;
    return demo_field::write_demo_field(root, japanese) && demo_wmap::write_demo_wmap(root, japanese) &&
           write_demo_screens(root) && write_demo_gover(root) &&
           write_demo_battle(root, japanese) && write_demo_save(root, japanese) &&
           demo_menu::write_demo_menu(root);
}

bool write_cards(const std::filesystem::path& card_root) { return write_demo_card_folder(card_root); }

}  // namespace demo_disc
