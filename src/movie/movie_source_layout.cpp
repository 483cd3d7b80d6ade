// Recognising a disc movie's sector layout and the kinds of its sectors.
#include <cstring>

#include "movie/movie_source.h"
#include "movie/movie_source_format.h"

namespace sov_movie_format {

// Recognises how a movie file stores its sectors and what the user bytes of one sector hold, by
// comparing fixed markers. The layout probe tries the layouts that start with a sync pattern
// first, then the shorter ones by the movie header at their payload offset. The classifier and the
// header check take a pointer to the user bytes, so the payload offset has to be known before they
// are called. Nothing is kept between calls.
SectorKind classify_sector(const uint8_t* payload) {
    if (read_le16(payload) != kStrMagic) return SectorKind::Other;
    const uint16_t type = read_le16(payload + 2);
    if (type == kVideoType) return SectorKind::Video;
    if (type > 1) return SectorKind::Other;
    const uint16_t channel = read_le16(payload + 4);
    const uint16_t halves = read_le16(payload + 6);
    const uint32_t bytes = read_le32(payload + kZemoByteCountOffset);
    if (channel > 1 || halves != 2) return SectorKind::Other;
    if (std::memcmp(payload + kZemoMagicOffset, "ZEMO", 4) != 0) return SectorKind::Other;
    // ADPCM blocks are 16 bytes, so 1,680 bytes are 105 whole blocks, while 1,000 is refused
    // because 8 bytes are left over.
    if (bytes == 0 || bytes > kZemoMaxAdpcmBytes || bytes % 16 != 0) return SectorKind::Other;
    return SectorKind::Sound;
}

bool video_header_valid(const uint8_t* payload) {
    const uint32_t index = read_le16(payload + 4);
    const uint32_t count = read_le16(payload + 6);
    const uint32_t frame_bytes = read_le32(payload + 12);
    // The index counts from 0: with a count of 5, indexes 0 to 4 pass and the frame may have up to
    // 10,080 bytes. A 16-bit count keeps the product well inside 32 bits.
    return count != 0 && index < count && frame_bytes <= kVideoChunkBytes * count;
}

}  // namespace sov_movie_format

namespace {

using namespace sov_movie_format;

// The first movie sector's magic and a type of sound (0, 1) or video, at `at` in the probe.
bool movie_sector_at(const uint8_t* probe, std::size_t probe_bytes, std::size_t need, std::size_t at) {
    // The length test must precede the reads, or a short probe would be read past its end.
    if (probe_bytes < need) return false;
    const uint16_t type = read_le16(probe + at + 2);
    return read_le16(probe + at) == kStrMagic && (type <= 1 || type == kVideoType);
}

}  // namespace

int sov_movie_source_layout(const uint8_t* probe, std::size_t probe_bytes, SovMovieSourceLayout* layout) {
    if (probe_bytes >= kProbeBytes && std::memcmp(probe, "RIFF", 4) == 0 && std::memcmp(probe + 8, "CDXA", 4) == 0 &&
        std::memcmp(probe + kRiffHeaderBytes, kSync, sizeof(kSync)) == 0) {
        *layout = {kRawSectorBytes, kRawPayloadOffset, long(kRiffHeaderBytes)};
        return 0;
    }
    if (probe_bytes >= kRawSectorBytes && std::memcmp(probe, kSync, sizeof(kSync)) == 0 &&
        movie_sector_at(probe, probe_bytes, kRawSectorBytes, kRawPayloadOffset)) {
        *layout = {kRawSectorBytes, kRawPayloadOffset, 0};
        return 0;
    }
    // Sectors without the sync: header and subheader (2340), subheader only (2336), user data only.
    static constexpr SovMovieSourceLayout kShorter[] = {{2340, 12, 0}, {2336, 8, 0}, {kPayloadBytes, 0, 0}};
    for (const SovMovieSourceLayout& candidate : kShorter) {
        if (movie_sector_at(probe, probe_bytes, candidate.sector_bytes, candidate.payload_offset)) {
            *layout = candidate;
            return 0;
        }
    }
    return -1;
}
