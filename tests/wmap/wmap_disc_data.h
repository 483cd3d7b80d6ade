#pragma once
// World-map disc data as bytes: animation banks (sequences of frame records and frames of parts)
// and model packs, laid out as the disc holds them. The tests place them in the map's buffers; the
// demo disc writes them into its files.
#include <cstdint>
#include <vector>

#include "overlays/wmap/wmap_map_records.h"

namespace wmap_test {

struct FrameRecord {
    std::uint8_t frame, duration;
};

/// An animation bank: sequences of frame records (a 255 record is added where `loop` asks) and
/// frames of parts.
struct BankSpec {
    std::vector<std::vector<FrameRecord>> sequences;
    std::vector<std::vector<WmapSpritePart>> frames;
    /// Frames whose part count byte is this instead of their part count (0 or 33 for instance).
    std::vector<int> forced_counts;
};
/// The bank's bytes: 32 sequence offsets and one offset per frame (s16 from the bank's start),
/// then the frame records, then each frame's part count and parts.
std::vector<std::uint8_t> bank_bytes(const BankSpec& spec);

struct Face {
    std::uint8_t code;
    std::uint8_t semi;
    std::int16_t v[4];
    WmapFaceAttributes attributes;
};
struct ModelSpec {
    std::vector<WmapMeshVertex> vertices;
    std::vector<Face> faces;
};
/// The pack's bytes: the model count and offsets, then each model's counts, vertices, faces and
/// face attributes.
std::vector<std::uint8_t> pack_bytes(const std::vector<ModelSpec>& models);

}  // namespace wmap_test
