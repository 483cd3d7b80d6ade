#pragma once
// The seeds of the fuzz targets of the files a player brings (cue sheets, disc images, memory
// cards, mod manifests); sov_fuzz_seeds writes them with the disc files' seeds.
#include <cstdint>
#include <vector>

namespace fuzz_seeds {

using Bytes = std::vector<std::uint8_t>;
/// Writes seed `n` of `target`: the prefix (the bytes the target reads first), then the file.
using SeedWriter = bool (*)(const char* target, int n, const Bytes& prefix, const Bytes& file);

/// Writes every such seed; `save` is a save of this game, 16,384 bytes. False on failure.
bool write_file_seeds(const SeedWriter& seed, const Bytes& save);

}  // namespace fuzz_seeds
