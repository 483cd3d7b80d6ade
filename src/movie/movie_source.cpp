// Splitting a disc movie: MDEC video sectors go out as raw CD-XA sectors for the decoder process,
// the game's own sound sectors (SPU ADPCM behind a sound-driver header) are decoded to PCM.
#include <unistd.h>

#include <cstring>

#include "movie/movie_source.h"
#include "movie/movie_source_format.h"

namespace {

using namespace sov_movie_format;

// The two halves of a stereo sound frame come in separate sectors; the first waits for its partner.
struct MovieAudioSplit {
    SovSpuAdpcmState state[2];  // left, right; carried across the whole movie
    int16_t left[SOV_MOVIE_AUDIO_HALF_SAMPLES];
    int16_t right[SOV_MOVIE_AUDIO_HALF_SAMPLES];
    std::size_t left_count;
    std::size_t right_count;
    uint32_t pending_frame;
    int have_left;
    int have_right;
};

struct Preparation {
    SovPreparedMovie* out;
    SovMovieSourceLayout layout;
    std::FILE* source;
    MovieAudioSplit split;
    uint8_t raw[kRawSectorBytes];                       // the video sector being written
    uint8_t pcm[SOV_MOVIE_AUDIO_HALF_SAMPLES * 4];      // one stereo frame, little-endian
    bool ignored;
};

void close_file(std::FILE** file) {
    if (*file) std::fclose(*file);
    *file = nullptr;
}

// Every failure leaves nothing behind: both temporary files go and the record is cleared.
int fail(Preparation& p) {
    close_file(&p.source);
    sov_movie_cleanup_source(p.out);
    std::memset(p.out, 0, sizeof(*p.out));
    return -1;
}

// Raw mode-2 form-1 sector as the decoder's STR reader expects it: sync, address left zero,
// and the subheader (video, real-time) twice; the EDC/ECC tail stays zero.
void start_raw_sector(uint8_t* raw) {
    std::memset(raw, 0, kRawSectorBytes);
    std::memcpy(raw, kSync, sizeof(kSync));
    raw[15] = 2;
    raw[18] = raw[22] = 0x42;
}

bool write_video_sector(Preparation& p, const uint8_t* payload) {
    std::memcpy(p.raw + kRawPayloadOffset, payload, kPayloadBytes);
    if (std::fwrite(p.raw, 1, kRawSectorBytes, p.out->video) != kRawSectorBytes) return false;
    if (p.out->video_sector_count == 0) {
        p.out->width = read_le16(payload + 16);
        p.out->height = read_le16(payload + 18);
    }
    ++p.out->video_sector_count;
    return true;
}

bool write_stereo_frame(Preparation& p) {
    MovieAudioSplit& s = p.split;
    if (s.left_count != s.right_count) return false;
    for (std::size_t i = 0; i < s.left_count; ++i) {
        uint8_t* at = p.pcm + i * 4;
        at[0] = uint8_t(s.left[i]);
        at[1] = uint8_t(uint16_t(s.left[i]) >> 8);
        at[2] = uint8_t(s.right[i]);
        at[3] = uint8_t(uint16_t(s.right[i]) >> 8);
    }
    const std::size_t bytes = s.left_count * 4;
    if (std::fwrite(p.pcm, 1, bytes, p.out->audio_pcm) != bytes) return false;
    ++p.out->audio_frame_count;
    s.have_left = s.have_right = 0;
    return true;
}

bool take_sound_sector(Preparation& p, const uint8_t* payload) {
    MovieAudioSplit& s = p.split;
    const uint32_t frame = read_le32(payload + 8);
    if ((s.have_left != 0) != (s.have_right != 0) && frame != s.pending_frame) {
        std::fprintf(stderr, "[sov-native] Incomplete SoV movie audio frame %u before frame %u.\n", s.pending_frame,
                     frame);
        return false;
    }
    s.pending_frame = frame;
    const bool right = read_le16(payload + 4) == 1;
    const uint8_t* adpcm = payload + kZemoAdpcmOffset;
    const std::size_t bytes = read_le32(payload + kZemoByteCountOffset);
    if (right) {
        s.right_count = decode_spu_adpcm(adpcm, bytes, &s.state[1], s.right);
        s.have_right = 1;
    } else {
        s.left_count = decode_spu_adpcm(adpcm, bytes, &s.state[0], s.left);
        s.have_left = 1;
    }
    return !(s.have_left && s.have_right) || write_stereo_frame(p);
}

// One source sector; false when the preparation fails (a message was printed where one is due).
bool take_sector(Preparation& p, const uint8_t* payload) {
    switch (classify_sector(payload)) {
    case SectorKind::Video:
        if (!video_header_valid(payload)) {
            std::fprintf(stderr, "[sov-native] Invalid SoV STR video sector header.\n");
            return false;
        }
        return write_video_sector(p, payload);
    case SectorKind::Sound: {
        const uint32_t pitch = read_le32(payload + kZemoPitchOffset);
        if (pitch != kZemoPitch44100) {
            std::fprintf(stderr,
                         "[sov-native] Unsupported SoV movie ZEMO pitch 0x%X in frame %u (expected 0x1000 / 44100 Hz).\n",
                         pitch, read_le32(payload + 8));
            return false;
        }
        return take_sound_sector(p, payload);
    }
    case SectorKind::Other:
        p.ignored = true;
        return true;
    }
    return true;
}

// Both files are anonymous: their names go at once, so they disappear with their streams, and a
// game killed while it prepares (tens of megabytes for the longer movies) leaves nothing behind.
bool open_outputs(Preparation& p) {
    char path[4096];
    if (sov_movie_temp_file(path, sizeof(path), &p.out->video) != 0) {
        std::fprintf(stderr, "[sov-native] Could not create temporary STR video stream.\n");
        return false;
    }
    unlink(path);
    if (sov_movie_temp_file(path, sizeof(path), &p.out->audio_pcm) != 0) {
        std::fprintf(stderr, "[sov-native] Could not create temporary movie audio stream.\n");
        return false;
    }
    unlink(path);
    return true;
}

int read_sectors(Preparation& p) {
    const std::size_t sector_bytes = p.layout.sector_bytes;
    uint8_t sector[kRawSectorBytes];
    for (;;) {
        const std::size_t got = std::fread(sector, 1, sector_bytes, p.source);
        if (got == sector_bytes) {
            if (!take_sector(p, sector + p.layout.payload_offset)) return -1;
            continue;
        }
        if (got > 0) {
            std::fprintf(stderr, "[sov-native] Movie ends with a partial source sector (%zu/%zu bytes).\n", got,
                         sector_bytes);
            return -1;
        }
        // A read error is not the end of the movie.
        return std::ferror(p.source) ? -1 : 0;
    }
}

int finish(Preparation& p) {
    close_file(&p.source);
    // The decoder reads the video from its start through the descriptor, so it must all be written out.
    if (std::fflush(p.out->video) != 0 || std::fseek(p.out->video, 0, SEEK_SET) != 0) return fail(p);
    if (p.split.have_left || p.split.have_right) {
        std::fprintf(stderr, "[sov-native] Movie ends with an incomplete ZEMO stereo frame.\n");
        return fail(p);
    }
    if (p.out->video_sector_count == 0) {
        std::fprintf(stderr, "[sov-native] Movie contains no MDEC video sectors.\n");
        return fail(p);
    }
    if (p.out->audio_frame_count > 0) {
        if (std::fseek(p.out->audio_pcm, 0, SEEK_SET) != 0) return fail(p);
    } else {
        close_file(&p.out->audio_pcm);
    }
    std::fprintf(stderr,
                 "[sov-native] Prepared SoV STR: %zu-byte source sectors, %u video sectors, %u ZEMO stereo frames%s.\n",
                 p.layout.sector_bytes, p.out->video_sector_count, p.out->audio_frame_count,
                 p.ignored ? " (ignored non-movie sectors)" : "");
    return 0;
}

}  // namespace

int sov_movie_prepare_file(const char* movie_path, SovPreparedMovie* prepared) {
    if (!prepared) return -1;
    std::memset(prepared, 0, sizeof(*prepared));
    if (!movie_path) return -1;
    Preparation p{};
    p.out = prepared;
    p.source = std::fopen(movie_path, "rbe");
    if (!p.source) {
        std::fprintf(stderr, "[sov-native] Could not open movie %s.\n", movie_path);
        return -1;
    }
    uint8_t probe[kProbeBytes];
    const std::size_t probed = std::fread(probe, 1, sizeof(probe), p.source);
    if (sov_movie_source_layout(probe, probed, &p.layout) != 0) {
        std::fprintf(stderr,
                     "[sov-native] %s is not a recognized SoV STR sector dump (expected 2048/2336/2340/2352-byte "
                     "sectors).\n",
                     movie_path);
        return fail(p);
    }
    if (!open_outputs(p)) return fail(p);
    start_raw_sector(p.raw);
    if (std::fseek(p.source, p.layout.stream_offset, SEEK_SET) != 0) return fail(p);
    if (read_sectors(p) != 0) return fail(p);
    return finish(p);
}
