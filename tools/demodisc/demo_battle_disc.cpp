// The demo disc's battle files: the party's battle forms, read when a battle starts, and the names
// of what a won battle teaches, read by the results screen.
#include <string>

#include "demodisc/demo_battle.h"
#include "demodisc/demo_field.h"
#include "demodisc/demo_files.h"

namespace demo_disc {

namespace {

// Battle forms by weapon type: resources 2572 to 2582, and 2583 to 2593 for the alternate look.
constexpr int k_first_battle_form = 2572;
constexpr int k_battle_forms = 22;
// The unlock names the results screen reads.
constexpr int k_unlock_names_resource = 1503;

}  // namespace

bool write_demo_battle(const std::filesystem::path& disc_root, bool) {
    // The demo's sprites have one look for every form: the field's own, with the weapon's blow.
    const std::vector<std::uint8_t> form = demo_field::battle_form_package(demo_field::hero_look());
    for (int r = k_first_battle_form; r < k_first_battle_form + k_battle_forms; ++r)
        if (!write_disc_file(disc_root, "ANA/BTL_OBJ/OB" + std::to_string(r) + ".DAT", form)) return false;
    return write_disc_resource(disc_root, k_unlock_names_resource, unlock_names());
}

}  // namespace demo_disc
