// The face matcher sees every free-size textured sprite and textured four-point polygon: its cost
// per primitive when the shape tests refuse it, when it hashes an unknown picture, and when it
// draws a known face.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "remaster/remaster_gpu.h"
#include "remaster/remaster_ui_fixtures.h"
#include "remaster/remaster_vram_shadow.h"

namespace {

using namespace ui_test;

// These stubs return at once, so the times are those of the matcher. BM_PrimFilterFace expects its
// face to be accepted with them, so their 0 is no refusal.
int no_quad(void*, const std::int16_t*, const std::uint16_t*, std::uint32_t, int, std::uint16_t, std::uint16_t) {
    return 0;
}
int no_create(void*, int, int, int, int) { return 0; }
int no_upload(void*, int, int, int, int, int, int, const void*) { return 0; }
void no_mipmaps(void*, int) {}

constexpr std::uint32_t kPage = 2;

// Hands out pointers to its own members as providers and face table, so it must stay in place
// while in use; the destructor withdraws them before the members die.
struct Setup {
    std::map<std::string, Bytes> files;
    SovRemasterFilesProvider provider{memory_read, memory_exists, memory_is_folder, &files};
    SovHdRendererProvider renderer{no_create, no_upload, no_mipmaps, no_mipmaps, no_quad, nullptr};
    SovRemasterFace face{};

    explicit Setup(bool known) {
        sov_remaster_reset_state();
        sov_remaster_ui_reset();
        sov_remaster_set_found(kRoot);
        sov_hd_use_renderer_provider(&renderer);
        files[std::string(kRoot) + "/icon_pc.psb.m"] = picture_file({{"alex", 96, 96, {}}});
        sov_remaster_use_files_provider(&provider);
        std::vector<std::uint16_t> texels(12 * 48), palette(16, 0x1234);
        for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = std::uint16_t(i * 37);
        // At 4 bits a texel, 48 texels fill 12 words of a row. Both uploads must come before
        // hash(), which reads them back.
        sov_gpu_image_loaded(128, 0, 12, 48, texels.data());
        sov_gpu_image_loaded(0, 480, 16, 1, palette.data());
        // A known face's row carries the hash of what was uploaded; an unknown one matches nothing.
        face = {known ? hash() : 0, "icon_pc.psb.m", "alex", 0};
        sov_remaster_use_faces(&face, 1);
    }
    ~Setup() {
        sov_remaster_use_faces(nullptr, 0);
        sov_remaster_ui_reset();
        sov_remaster_use_files_provider(nullptr);
        sov_hd_use_renderer_provider(nullptr);
        sov_remaster_reset_state();
    }
    // Takes the 48 rows of 12 words first and the 16 palette words last. The matcher has to hash
    // in the same order, or the known face is not found.
    static std::uint64_t hash() {
        const std::uint16_t* vram = sov_remaster_vram();
        std::vector<std::uint16_t> words;
        for (int y = 0; y < 48; ++y) words.insert(words.end(), vram + y * 1024 + 128, vram + y * 1024 + 140);
        words.insert(words.end(), vram + 480 * 1024, vram + 480 * 1024 + 16);
        return fnv(words);
    }
};

// Command and colour, position, palette row 480 with texture offset 0, and size 48 x 48. Page 2
// starts at x = 2 * 64 = 128, where Setup puts the picture. The small sprite differs just in being
// 16 x 16.
std::uint32_t g_face_sprite[4] = {0x65808080u, (10u << 16) | 10u, (480u << 6 << 16), 0x00300030u};
std::uint32_t g_small_sprite[4] = {0x65808080u, (10u << 16) | 10u, (480u << 6 << 16), 0x00100010u};

void BM_PrimFilterRefused(benchmark::State& state) {
    Setup setup(false);
    for (auto _ : state) benchmark::DoNotOptimize(sov_gpu_prim_filter(g_small_sprite, 4, kPage));
}
BENCHMARK(BM_PrimFilterRefused);

void BM_PrimFilterUnknownFace(benchmark::State& state) {
    Setup setup(false);
    for (auto _ : state) benchmark::DoNotOptimize(sov_gpu_prim_filter(g_face_sprite, 4, kPage));
}
BENCHMARK(BM_PrimFilterUnknownFace);

void BM_PrimFilterFace(benchmark::State& state) {
    Setup setup(true);
    // Checks that the face is taken, 4 being the sprite's word count, and keeps any cost of the
    // first use out of the timed loop.
    if (sov_gpu_prim_filter(g_face_sprite, 4, kPage) != 4) state.SkipWithError("the face was not recognised");
    for (auto _ : state) benchmark::DoNotOptimize(sov_gpu_prim_filter(g_face_sprite, 4, kPage));
}
BENCHMARK(BM_PrimFilterFace);

}  // namespace
