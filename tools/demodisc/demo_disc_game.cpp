// The demo disc's game beyond the title: the field, the world map with one land, the pause menu,
// the continue and save screens, for the edition this writer is built for.
#include "demo_disc.h"
#include "demo_field.h"
#include "demo_menu.h"
#include "demo_wmap.h"
#include "demodisc/demo_battle.h"
#include "demodisc/demo_gover.h"
#include "demodisc/demo_screens.h"
#include "demodisc/demo_files.h"
#include "demodisc/demo_save.h"

namespace demo_disc {

// The chain stops at the first writer that fails, and files written before then stay on the disc
// folder.
bool write_game(const std::filesystem::path& root) {
    // The edition is fixed when the program is built; SOV_JP has to be a compile-time constant
    // here.
    constexpr bool japanese = SOV_JP != 0;
    return demo_field::write_demo_field(root, japanese) && demo_wmap::write_demo_wmap(root, japanese) &&
           write_demo_screens(root) && write_demo_gover(root) &&
           write_demo_battle(root, japanese) && write_demo_save(root, japanese) &&
           demo_menu::write_demo_menu(root);
}

bool write_cards(const std::filesystem::path& card_root) { return write_demo_card_folder(card_root); }

// The one id names the mod's folder, fills the manifest's id and is the line in mods.ini, so
// changing the constant keeps all three in step.
bool write_mods(const std::filesystem::path& mods_root) {
    const std::string id = k_demo_mod_id;
    // The id is joined into the JSON without escaping, so it must hold no quotes or backslashes.
    const std::string manifest = "{\n"
                                 "  \"id\": \"" + id + "\",\n"
                                 "  \"name\": \"Battle reward feed\",\n"
                                 "  \"version\": \"1.0.0\",\n"
                                 "  \"description\": \"Lists what a battle gives as the party picks it up.\",\n"
                                 "  \"game\": [\"SLUS-04729\", \"SLPS-03958\"],\n"
                                 "  \"api\": 1,\n"
                                 "  \"switches\": {\"battle_rewards_feed\": true}\n"
                                 "}\n";
    const std::string list = id + "\n";
    // The manifest goes first: if it can't be written, mods.ini isn't touched and doesn't come to
    // list a mod without one. Both files hold the bare text, with no terminating zero.
    return write_disc_file(mods_root, id + "/mod.json", std::vector<std::uint8_t>(manifest.begin(), manifest.end())) &&
           write_disc_file(mods_root, "mods.ini", std::vector<std::uint8_t>(list.begin(), list.end()));
}

}  // namespace demo_disc
