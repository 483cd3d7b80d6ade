// Runs arbitrary bytes as a song file through the game's song loaders and the whole sound driver,
// as the first byte picks: the resident program's music (147 + n), a field song (23 + n) played
// whole, as one of its sections or as the second song. The file is read from the disc, its bank
// uploaded and its sequence played for a few hundred ticks under the song condition the second
// byte gives. The song buffer behind the song the loader copied there and the load area behind the
// file are guarded, so a read outside the loaded song is caught.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/ps1_memory.h"
#include "game/audio/zemo_fuzz_driver.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/sound_calls.h"
#include "main/audio/sound_host.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_state.h"
#include "overlays/field/audio/field_audio.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/script/field_script_calls.h"

namespace {

constexpr std::int32_t k_music = 147;
constexpr std::int32_t k_field_song = 23;
// Both loaders read the file here (byte 0x600000 of the console RAM image).
constexpr std::size_t k_load_area = 0x600000;
constexpr std::size_t k_load_guard = 0x10000;
constexpr int k_ticks = 300;

// What the song buffer holds: the song the loader copied there last (a refused file leaves it).
template <std::size_t N>
std::size_t loaded(const std::uint8_t (&buffer)[N]) {
    return sov_native_zemo_loaded_bytes(buffer, N);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zemo_fuzz::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::MemoryDisc& disc = zemo_fuzz::start();
    fuzz::Input in(data, size);
    const std::uint8_t mode = in.byte() % 4;
    const std::uint8_t condition = in.byte();
    const std::uint8_t section = in.byte();
    const std::uint8_t mask = in.byte();
    const std::size_t bytes = in.left();
    disc.serve(mode == 0 ? k_music : k_field_song, in);

    fuzz::Guards guards;
    guards.guard(sov_native_ram + k_load_area + bytes, k_load_guard);
    fuzz::quietly([&] {
        switch (mode) {
        case 0:
            load_and_play_song(0);
            guards.guard_rest(g_music_sequence, sizeof g_music_sequence, loaded(g_music_sequence));
            break;
        case 1:
        case 2:
            field_load_song(0, 0);
            guards.guard_rest(g_resident_song_buffer, sizeof g_resident_song_buffer, loaded(g_resident_song_buffer));
            if (mode == 1) field_play_song();
            else field_play_song_section(section % 8, mask);
            break;
        default:
            field_load_song(0, 1);
            guards.guard_rest(g_field_second_song, sizeof g_field_second_song, loaded(g_field_second_song));
            field_play_second_song();
            break;
        }
        zemo_set_song_condition(condition);
        zemo_test::tick(k_ticks);
        zemo_fuzz::settle();
    });
    guards.release();
    return 0;
}
