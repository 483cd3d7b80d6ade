/*
 * Rewrites number bytes inside a freshly loaded scene file and answers two table lookups, for
 * monster levels and technique powers. A scene number leads by binary search to a scene row, the
 * row to a run of patches, and each patch to its bytes in a shared pool. The scene's records are
 * hashed before anything is written, so unexpected data stays as it was. The three patch tables
 * are reached through one replaceable set, while the two lookup tables are fixed. Only the scene
 * patching checks the switch itself; the lookups answer whether it is on or off.
 */
#include "field/japanese_balance.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "mods/switches.h"

namespace {

// The disc-derived tables live in data files; each array ends with one empty row so that an empty
// file still makes a valid array.
const SovJapaneseBalanceScene k_scene_rows[] = {
#include "../../data/balance/japanese_balance_scenes.inc"
    {}};
const SovJapaneseBalancePatch k_patch_rows[] = {
#include "../../data/balance/japanese_balance_patches.inc"
    {}};
const std::uint8_t k_pool_bytes[] = {
#include "../../data/balance/japanese_balance_pool.inc"
    0};

constexpr std::uint8_t k_level_by_rank[64] = {
    1,  1,  1,  2,  3,  4,  6,  8,  10, 11, 12, 14, 16, 18, 19, 21, 22, 24, 25, 27, 29, 31,
    32, 34, 35, 37, 38, 40, 41, 43, 44, 46, 47, 49, 50, 52, 53, 55, 56, 58, 59, 61, 62, 64,
    65, 67, 68, 70, 71, 73, 74, 76, 77, 79, 80, 82, 83, 85, 86, 88, 89, 91, 95, 99};

// The size is explicit, so leaving out a value would still compile and read as power 0 at the end
// of the table. It must agree with the index limit in sov_japanese_balance_technique_power.
constexpr std::uint8_t k_technique_powers[264] = {
    112, 112, 80,  80,  80,  80,  144, 144, 144, 112, 112, 144, 176, 144, 176, 144, 208, 176, 208, 240, 112, 112,
    112, 112, 112, 144, 80,  112, 112, 112, 176, 112, 112, 144, 144, 144, 144, 112, 208, 176, 176, 208, 240, 208,
    112, 112, 112, 112, 112, 112, 80,  112, 144, 112, 112, 112, 176, 176, 144, 176, 112, 144, 208, 208, 176, 240,
    112, 112, 112, 112, 112, 112, 112, 144, 80,  112, 80,  144, 80,  112, 144, 144, 176, 112, 176, 208, 176, 208,
    240, 240, 112, 112, 112, 112, 112, 112, 144, 144, 112, 112, 144, 144, 80,  80,  176, 176, 144, 144, 144, 208,
    176, 176, 240, 112, 112, 112, 112, 112, 112, 112, 144, 144, 112, 112, 112, 144, 112, 144, 176, 144, 144, 144,
    144, 208, 176, 208, 240, 112, 112, 112, 112, 112, 112, 112, 112, 80,  112, 112, 80,  144, 144, 112, 144, 176,
    144, 208, 176, 176, 176, 240, 208, 112, 112, 112, 112, 112, 112, 112, 112, 112, 80,  80,  112, 112, 80,  144,
    144, 144, 144, 176, 112, 112, 112, 112, 112, 112, 112, 112, 112, 112, 112, 112, 112, 112, 80,  144, 144, 112,
    112, 144, 176, 176, 112, 176, 208, 176, 176, 208, 208, 240, 112, 112, 112, 112, 112, 112, 112, 112, 80,  144,
    112, 144, 112, 176, 144, 144, 144, 112, 176, 208, 176, 176, 208, 240, 112, 112, 112, 112, 112, 112, 80,  80,
    80,  80,  112, 176, 144, 112, 112, 144, 112, 176, 144, 176, 208, 240, 112, 112, 112, 112, 112, 112, 112, 112};

// Borrowed pointers with their counts; nothing here owns or frees the arrays.
struct Tables {
    const SovJapaneseBalanceScene* scenes;
    std::size_t scene_count;
    const SovJapaneseBalancePatch* patches;
    std::size_t patch_count;
    const std::uint8_t* pool;
    std::size_t pool_size;
};

// Subtracting one leaves out the closing empty row, so an empty data file counts as zero entries
// and scene 0 can't match that filler.
constexpr Tables k_built_in{k_scene_rows, std::size(k_scene_rows) - 1, k_patch_rows, std::size(k_patch_rows) - 1,
                            k_pool_bytes, std::size(k_pool_bytes) - 1};
Tables s_tables = k_built_in;

// Builds the value from single bytes, lowest first, so neither the pointer's alignment nor the
// host's byte order matters: 10 02 00 00 in hex gives 0x210.
std::uint32_t read_u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The multiplication is meant to wrap at 32 bits. An empty range returns the starting value
// unchanged.
std::uint32_t fnv1a(const std::uint8_t* bytes, std::size_t count) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

}  // namespace

int sov_japanese_balance(void) { return sov_native_switch(SOV_SWITCH_JAPANESE_BALANCE) != 0 ? 1 : 0; }

void sov_japanese_balance_scene(int scene, void* scene_file, std::size_t size) {
    // The two offsets read below occupy bytes 16 to 23, so a shorter buffer is left alone.
    if (!sov_japanese_balance() || !scene_file || size < 24) return;
    const SovJapaneseBalanceScene* end = s_tables.scenes + s_tables.scene_count;
    // The search needs rows in ascending scene order. It returns the first row not below the
    // number, so the scene still has to be compared, and only after ruling out the end.
    const SovJapaneseBalanceScene* found = std::lower_bound(
        s_tables.scenes, end, scene, [](const SovJapaneseBalanceScene& row, int n) { return row.scene < n; });
    if (found == end || found->scene != scene) return;

    auto* file = static_cast<std::uint8_t*>(scene_file);
    const std::uint32_t start = read_u32(file + 16);
    const std::uint32_t stop = read_u32(file + 20);
    // The order matters: the bounds are proved before the hash reads the section, and the hash
    // must match before any byte changes. Once patches have altered the records, a second call
    // normally fails the hash and writes nothing.
    if (stop < start || stop > size || fnv1a(file + start, stop - start) != found->records_hash) {
        std::fprintf(stderr,
                     "[sov-native] Japanese balance: scene %d isn't the one on the North American disc, so it keeps "
                     "its own numbers\n",
                     scene);
        return;
    }
    std::uint8_t* section = file + start;
    const std::size_t section_size = stop - start;
    for (std::size_t i = 0; i < found->patch_count; ++i) {
        const std::size_t index = static_cast<std::size_t>(found->first_patch) + i;
        // Indexes only rise, so the first one past the table ends the run.
        if (index >= s_tables.patch_count) break;
        const SovJapaneseBalancePatch& patch = s_tables.patches[index];
        // Offsets count from the start of the records section, not the file. Offset 100 with
        // length 4 fits a section of 104 bytes but is skipped at 103; later patches are still
        // tried.
        if (static_cast<std::size_t>(patch.offset) + patch.length > section_size) continue;
        // A row pointing beyond the pool is a broken table: leave those bytes alone.
        if (static_cast<std::size_t>(patch.pool_index) + patch.length > s_tables.pool_size) continue;
        std::memcpy(section + patch.offset, s_tables.pool + patch.pool_index, patch.length);
    }
}

// Rank 10 gives level 12; the clamp keeps the index inside the 64 entries.
int sov_japanese_balance_level(int rank) { return k_level_by_rank[std::clamp(rank, 0, 63)]; }

int sov_japanese_balance_technique_power(int index, int power) {
    // A negative index also returns the caller's power. Within the table that power is ignored:
    // index 2 gives 80 whatever was passed.
    if (index < 0 || index > 263) return power;
    return k_technique_powers[index];
}

void sov_japanese_balance_use_tables(const SovJapaneseBalanceScene* scenes, std::size_t scene_count,
                                     const SovJapaneseBalancePatch* patches, std::size_t patch_count,
                                     const std::uint8_t* pool, std::size_t pool_size) {
    // Only three nulls restore the built-in set. A single null makes that table empty, so without
    // scenes nothing is patched. The arrays are not copied and must outlive their use.
    if (!scenes && !patches && !pool) {
        s_tables = k_built_in;
        return;
    }
    s_tables = Tables{scenes, scenes ? scene_count : 0, patches, patches ? patch_count : 0, pool, pool ? pool_size : 0};
}
