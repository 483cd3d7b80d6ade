// Runs arbitrary bytes as an effect file through the field's effect loaders and the whole sound
// driver, as the first byte picks: an effect set (81 + n, its tables copied into the field's table
// buffer and their banks uploaded) or a weapon effect table (131 + n, into weapon slot 0 or 1). Then
// every effect the tables name is played in the voice groups and the driver runs for a while. The
// table buffers behind the copied tables and the CD buffer behind the file are guarded, so a read
// outside the loaded effects is caught.
#include <cstddef>
#include <cstdint>

#include "field/field_fuzz_cd_buffer.h"
#include "game/audio/zemo_fuzz_driver.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_extents.h"
#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_slot_calls.h"
#include "overlays/field/audio/field_audio.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/screens/screen_field_calls.h"

namespace {

constexpr std::int32_t k_effect_sets = 81;
constexpr std::int32_t k_weapon_tables = 131;
constexpr int k_effects = 40;
constexpr int k_ticks = 40;

// What a table buffer holds: the tables the loader copied there last (a refused file leaves them).
std::size_t loaded(const void* buffer, std::size_t room) { return sov_native_zemo_loaded_bytes(buffer, room); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zemo_fuzz::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::MemoryDisc& disc = zemo_fuzz::start();
    fuzz::Input in(data, size);
    const std::uint8_t mode = in.byte();
    const std::uint8_t pan = in.byte();
    const bool weapon = (mode & 1) != 0;
    const std::int32_t slot = (mode >> 1) & 1;
    const std::int32_t resource = weapon ? k_weapon_tables : k_effect_sets;
    disc.serve(resource, in);

    fuzz::Guards guards;
    field_fuzz_place_cd_buffer(guards, in.left());
    fuzz::quietly([&] {
        if (weapon) {
            field_load_weapon_sfx_table(slot, 0);
            guards.guard_rest(g_field_sound_tables[slot], field_weapon_table_bytes,
                              loaded(g_field_sound_tables[slot], field_weapon_table_bytes));
        } else {
            field_load_sfx_tables(0);
            const auto at = static_cast<std::size_t>(g_field_sfx_tables.active_table_offset);
            auto* base = reinterpret_cast<std::uint8_t*>(&g_field_sfx_tables);
            if (at >= 12 && at < sizeof g_field_sfx_tables)
                guards.guard_rest(base, sizeof g_field_sfx_tables, loaded(base, sizeof g_field_sfx_tables));
        }
        for (int effect = 0; effect < k_effects; ++effect) {
            if (weapon)
                field_play_weapon_sfx(effect, pan, slot);
            else
                field_play_set_sfx(effect, pan, 0, effect % 8);
            if (effect % 8 == 7) zemo_test::tick(k_ticks);
        }
        zemo_test::tick(k_ticks);
        zemo_fuzz::settle();
    });
    guards.release();
    return 0;
}
