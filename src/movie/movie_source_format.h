#pragma once
// The game's STR sectors as the preparation reads them; offsets are from the 2,048 user bytes.
#include <cstddef>
#include <cstdint>

namespace sov_movie_format {

inline constexpr std::size_t kProbeBytes = 2396;
inline constexpr std::size_t kPayloadBytes = 2048;
inline constexpr std::size_t kRawSectorBytes = 2352;
inline constexpr std::size_t kRawPayloadOffset = 24;
inline constexpr std::size_t kRiffHeaderBytes = 44;
inline constexpr uint8_t kSync[12] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

inline constexpr uint16_t kStrMagic = 0x0160;
inline constexpr uint16_t kVideoType = 0x8001;
// MDEC bytes a video sector carries after its 32-byte header.
inline constexpr uint32_t kVideoChunkBytes = 2016;

// The sound sectors hold a sound-driver ("ZEMO") header with the ADPCM that follows it.
inline constexpr std::size_t kZemoMagicOffset = 128;
inline constexpr std::size_t kZemoPitchOffset = 156;
inline constexpr std::size_t kZemoByteCountOffset = 160;
inline constexpr std::size_t kZemoAdpcmOffset = 208;
inline constexpr uint32_t kZemoMaxAdpcmBytes = 1680;
inline constexpr uint32_t kZemoPitch44100 = 0x1000;

enum class SectorKind { Video, Sound, Other };

inline uint16_t read_le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t read_le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

/// Video, a well-formed sound sector, or anything else (skipped).
SectorKind classify_sector(const uint8_t* payload);
/// A video sector's index, count and frame size fit one another.
bool video_header_valid(const uint8_t* payload);

}  // namespace sov_movie_format
