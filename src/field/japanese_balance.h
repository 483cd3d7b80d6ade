#pragma once
// Japanese balance: the North American game with the numbers of the Japanese release (scene file
// patches, monster level by rank, technique powers), while gameplay switch 5 is on.
#include <cstddef>
#include <cstdint>

/// One patched scene: its North American records section's FNV-1a hash and its patches.
struct SovJapaneseBalanceScene {
    std::uint16_t scene;
    std::uint32_t records_hash;
    std::uint16_t first_patch;
    std::uint16_t patch_count;
};

/// `length` bytes from the byte pool at `pool_index` replace the records section's bytes at `offset`.
struct SovJapaneseBalancePatch {
    std::uint16_t offset;
    std::uint16_t length;
    std::uint32_t pool_index;
};

/// Whether switch 5 ("japanese_balance") is on.
int sov_japanese_balance(void);
/// Patches a scene file just read into a buffer of `size` bytes of room.
void sov_japanese_balance_scene(int scene, void* scene_file, std::size_t size);
/// The monster level for a rank (ranks below 1 count as 0, above 63 as 63).
int sov_japanese_balance_level(int rank);
/// The power of technique `index` of the game's technique table; `power` above index 263.
int sov_japanese_balance_technique_power(int index, int power);

/// Uses other tables (scenes sorted by number) in place of the built-in ones; all none restores them.
void sov_japanese_balance_use_tables(const SovJapaneseBalanceScene* scenes, std::size_t scene_count,
                                     const SovJapaneseBalancePatch* patches, std::size_t patch_count,
                                     const std::uint8_t* pool, std::size_t pool_size);
