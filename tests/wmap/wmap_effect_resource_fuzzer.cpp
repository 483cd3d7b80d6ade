// Runs arbitrary bytes as the disc resources of one land effect, picked by the first byte: its
// loader reads its textures, animation banks and models into the world map's effect buffers (each
// read takes the next piece of the input: a 16-bit length, then that many bytes), the launch uploads
// the textures and starts the land's top script, and the world map's callbacks and sequences run
// until the effect ends (or for 400 frames), drawing into the frame's packet buffer. The scripts'
// step tables are filled from their entry order, as the decoded world-map image holds them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "cd/cd_queue.h"
#include "libgpu.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_sequences.h"
#include "support/fuzz_support.h"
#include "wmap/wmap_effect_tables.h"
#include "wmap/wmap_effect_tables_07_10.h"
#include "wmap/wmap_effect_tables_11_15.h"
#include "wmap/wmap_effect_tables_16_19.h"
#include "wmap/wmap_effect_tables_21_23.h"
#include "wmap/wmap_effect_tables_24_31.h"
#include "wmap/wmap_effect_tables_32_34.h"
#include "wmap/wmap_render_fixtures.h"
#include "wmap/wmap_test_support.h"

namespace {

constexpr std::int32_t k_first_resource = 4360;
constexpr std::int32_t k_last_resource = 4692;
constexpr int k_frames = 400;

struct Effect {
    std::int32_t id;
    void (*loader)(void);
    void (*fill)(int member);
};

void fill_32(int) { wmap_test::fill_land_effect_32_tables(); }
void fill_33(int) { wmap_test::fill_land_effect_33_tables(); }

using namespace wmap_test;
const Effect k_effects[] = {
    {0, wmap_queue_shared_land_effect_resources, fill_land_effect_tables},
    {1, wmap_queue_effect_01_resources, fill_land_effect_tables},
    {2, wmap_queue_effect_02_resources, fill_land_effect_tables},
    {3, wmap_queue_effect_03_resources, fill_land_effect_tables},
    {4, wmap_queue_effect_04_resources, fill_land_effect_tables},
    {5, wmap_queue_effect_05_resources, fill_land_effect_tables},
    {7, wmap_queue_effect_07_resources, fill_land_effect_07_10_tables},
    {8, wmap_queue_effect_08_resources, fill_land_effect_07_10_tables},
    {9, wmap_queue_effect_09_resources, fill_land_effect_07_10_tables},
    {10, wmap_queue_effect_10_resources, fill_land_effect_07_10_tables},
    {11, wmap_queue_effect_11_resources, fill_land_effect_11_15_tables},
    {12, wmap_queue_effect_12_resources, fill_land_effect_11_15_tables},
    {13, wmap_queue_effect_13_resources, fill_land_effect_11_15_tables},
    {15, wmap_queue_effect_15_resources, fill_land_effect_11_15_tables},
    {16, wmap_queue_effect_16_resources, fill_land_effect_16_19_tables},
    {17, wmap_queue_effect_17_resources, fill_land_effect_16_19_tables},
    {18, wmap_queue_effect_18_resources, fill_land_effect_16_19_tables},
    {19, wmap_queue_effect_19_resources, fill_land_effect_16_19_tables},
    {21, wmap_queue_effect_21_resources, fill_land_effect_21_23_tables},
    {22, wmap_queue_effect_22_resources, fill_land_effect_21_23_tables},
    {23, wmap_queue_effect_23_resources, fill_land_effect_21_23_tables},
    {24, wmap_queue_effect_24_resources, fill_land_effect_24_31_tables},
    {25, wmap_queue_effect_25_resources, fill_land_effect_24_31_tables},
    {26, wmap_queue_effect_26_resources, fill_land_effect_24_31_tables},
    {27, wmap_queue_effect_27_resources, fill_land_effect_24_31_tables},
    {30, wmap_queue_effect_30_resources, fill_land_effect_24_31_tables},
    {31, wmap_queue_effect_31_resources, fill_land_effect_24_31_tables},
    {32, wmap_queue_effect_32_resources, fill_32},
    {33, wmap_queue_effect_33_resources, fill_33},
};

// Every effect resource's path; the memory disc serves each read the input's next piece.
std::vector<std::string> s_paths;
std::vector<SovNativeCdResourcePath> s_table;
fuzz::Input* s_input = nullptr;

void* read_piece(void*, const char*, std::size_t* size) {
    const std::size_t length = s_input->byte() | static_cast<std::size_t>(s_input->byte()) << 8;
    const std::size_t take = length < s_input->left() ? length : s_input->left();
    void* copy = std::malloc(take ? take : 1);
    if (copy != nullptr && take != 0) std::memcpy(copy, s_input->rest(), take);
    for (std::size_t i = 0; i < take; ++i) s_input->byte();
    *size = take;
    return copy;
}
int piece_exists(void*, const char*) { return 1; }
long long piece_size(void*, const char*) { return 1; }
const SovDiscFilesProvider k_pieces{read_piece, piece_exists, piece_size, nullptr};

std::int32_t s_params[64];

// The map as a land effect starts on it, with no effect's resources loaded and the frame count at 0.
void reset_map(void) {
    start_effect_map(s_params);
    g_wmap_last_effect_resource_set = -1;
    g_wmap_exit_frame = 0;
    g_wmap_frame_count = 0;
}

}  // namespace

// The event tables' images are put through the tests' world; nothing here reads it back.
wmap_test::World& wmap_test::world() {
    static World w;
    return w;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (std::int32_t r = k_first_resource; r <= k_last_resource; ++r) s_paths.push_back("WMAP/R" + std::to_string(r) + ".BIN");
    for (std::int32_t r = k_first_resource; r <= k_last_resource; ++r)
        s_table.push_back({r, s_paths[static_cast<std::size_t>(r - k_first_resource)].c_str(), 0});
    sov_native_cd_set_disc_root("/fuzz-disc");
    sov_native_cd_use_resource_table(s_table.data(), s_table.size());
    sov_disc_use_files_provider(&k_pieces);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    fuzz::Input in(data, size);
    const Effect& effect = k_effects[in.byte() % std::size(k_effects)];
    s_input = &in;
    cdrom_reset();
    reset_map();
    effect.fill(effect.id);
    fuzz::quietly([&] {
        effect.loader();
        cdrom_wait_queue_empty();
        wmap_start_land_effect(static_cast<std::uint32_t>(effect.id));
        for (int frame = 0; frame < k_frames && g_wmap_sequence_count > 0; ++frame) run_effect_frame();
    });
    wmap_init_sequences();
    g_wmap_current_frame = nullptr;
    g_wmap_effect_params = nullptr;
    s_input = nullptr;
    return 0;
}
