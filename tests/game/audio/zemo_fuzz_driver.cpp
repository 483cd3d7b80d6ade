/*
 * Brings the sound driver up once per process for fuzzing and gives it an in-memory disc that
 * knows the sound files by resource number. start initializes from a temporary resident file and
 * returns the same disc on every call. settle quiets the driver so that one input's sounds do not
 * run on into the next.
 */
#include "game/audio/zemo_fuzz_driver.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cd/cd_disc.h"
#include "game/audio/zemo_fixture_disc.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/sound_calls.h"
#include "main/audio/zemo_host.h"
#include "ruze/audio_output.h"
#include "ruze/spu.h"

namespace zemo_fuzz {

namespace {

// Resource first + n has the name formatted with n: in the song row, 149 is SOUND/SONG002.DAT.
struct Row {
    std::int32_t first, count;
    const char* name;
};
constexpr Row k_rows[] = {{23, 64, "SOUND/FIELD%03d.DAT"}, {81, 44, "SOUND/EFFECT%02d.DAT"},
                          {131, 11, "SND_HERO/WEAPON%02d.EFF"}, {147, 64, "SOUND/SONG%03d.DAT"}};

std::vector<std::string> s_paths;
std::vector<SovNativeCdResourcePath> s_table;

// Two passes, because the table keeps pointers into the strings: a growing s_paths may move them,
// so all names must be in place before the first c_str().
void build_table(void) {
    for (const Row& row : k_rows)
        for (std::int32_t n = 0; n < row.count; ++n) {
            char name[64];
            std::snprintf(name, sizeof name, row.name, n);
            s_paths.emplace_back(name);
        }
    std::size_t at = 0;
    for (const Row& row : k_rows)
        for (std::int32_t n = 0; n < row.count; ++n) s_table.push_back({row.first + n, s_paths[at++].c_str(), 0});
}

}  // namespace

fuzz::MemoryDisc& start(void) {
    // The static initializer runs the setup on the first call only, and the disc is never deleted.
    static fuzz::MemoryDisc* disc = [] {
        // No sound device: the output runs on its virtual clock.
        setenv("SDL_AUDIO_DRIVER", "dummy", 0);
        const auto root = std::filesystem::temp_directory_path() / ("sov-zemo-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        if (!zemo_fixture::put_resident(root)) std::abort();
        Ruze_SpuClearAll();
        Ruze_AudioSetVirtualClock(1);
        if (sov_native_zemo_initialize(root.c_str()) != 0) std::abort();
        std::filesystem::remove_all(root);
        build_table();
        return new fuzz::MemoryDisc(s_table.data(), s_table.size());
    }();
    return *disc;
}

void settle(void) {
    // Both stops are requested first, then four ticks let the driver act on them.
    sov_sound_stop_all_songs();
    sov_sound_release_all_effects();
    zemo_test::tick(4);
}

}  // namespace zemo_fuzz
