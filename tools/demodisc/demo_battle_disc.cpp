// The demo disc's battle files: the party's battle forms, read when a battle starts, and the names
// of what a won battle teaches, read by the results screen.
#include <string>

#include "cd/cd_disc.h"
#include "demodisc/demo_battle.h"
#include "demodisc/demo_field.h"
#include "support/unit_image.h"

namespace demo_disc {

namespace {

// Battle forms by weapon type: resources 2572 to 2582, and 2583 to 2593 for the alternate look.
constexpr int k_first_battle_form = 2572;
constexpr int k_battle_forms = 22;
// The unlock names the results screen reads.
constexpr int k_unlock_names_resource = 1503;

}  // namespace

bool write_demo_battle(const std::filesystem::path& disc_root, bool) {
    // The demo's sprites have one look for every form: the field's own.
    const std::vector<std::uint8_t> form = demo_field::party_package(demo_field::hero_look());
    std::error_code error;
    std::filesystem::create_directories(disc_root / "ANA/BTL_OBJ", error);
    if (error) return false;
    for (int r = k_first_battle_form; r < k_first_battle_form + k_battle_forms; ++r)
        if (!test_write_file((disc_root / ("ANA/BTL_OBJ/OB" + std::to_string(r) + ".DAT")).string(), form)) return false;
    const char* names = sov_native_cd_resource_name(k_unlock_names_resource);
    return names != nullptr && test_write_file((disc_root / names).string(), unlock_names());
}

}  // namespace demo_disc
