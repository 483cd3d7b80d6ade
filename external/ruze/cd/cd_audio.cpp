// CD audio into the SPU's CD input: CD-DA from the track file, XA ADPCM resampled from 37.8 kHz, and
// the mix matrix. Runs on the audio thread under the audio lock; the game thread changes this state
// only under the same lock.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "cd/cd_state.h"
#include "ruze/kernel.h"

namespace {
// The exact value is 56173.71, truncated. Seven output frames use up about six stream frames.
constexpr std::uint32_t kPhaseStep = 56173;  // 37,800 / 44,100 in 16.16
constexpr std::uint32_t kPhaseOne = 65536;
constexpr int kSilentSectorLimit = 64;
constexpr std::uint8_t kSubmodeAudioRealtime = 0x44;

std::int16_t clamp16(long v) { return static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L)); }

// The end of a stream reaches the game on the kernel's interrupt thread, never on the audio thread.
void stream_ended(void) {
    // The status is read when the kernel runs this function, not when the stream ended. The other
    // seven bytes are zero.
    std::uint8_t result[8] = {g_ruze_cd.status};
    if (g_ruze_cd.cbready) g_ruze_cd.cbready(CdlDataEnd, result);
    Ruze_KernelRaise(CD_EVENT_DESC, CD_EVENT_SPEC);
}

// Leaves track_file open, because closing it belongs to cd_close_track. Frames produced before the
// end still go back to the caller.
void end_playback(void) {
    g_ruze_cd.is_playing = false;
    g_ruze_cd.xa.active = false;
    Ruze_KernelPost(stream_ended);
}

int pull_cdda(std::int16_t* frames, int n) {
    int produced = 0;
    while (produced < n) {
        // A stereo frame takes four bytes. One to three bytes left at the end of the buffer are
        // discarded by the refill.
        if (g_ruze_cd.cd_buf_pos + 4 > g_ruze_cd.cd_buf_len) {
            g_ruze_cd.cd_buf_len =
                static_cast<int>(std::fread(g_ruze_cd.cd_buf, 1, sizeof g_ruze_cd.cd_buf, g_ruze_cd.track_file));
            g_ruze_cd.cd_buf_pos = 0;
            if (g_ruze_cd.cd_buf_len < 4) {
                end_playback();
                break;
            }
        }
        const std::uint8_t* p = g_ruze_cd.cd_buf + g_ruze_cd.cd_buf_pos;
        // Samples are little-endian, left before right, and are built from bytes so that the
        // host's byte order does not matter.
        frames[2 * produced] = static_cast<std::int16_t>(p[0] | (p[1] << 8));
        frames[2 * produced + 1] = static_cast<std::int16_t>(p[2] | (p[3] << 8));
        g_ruze_cd.cd_buf_pos += 4;
        ++produced;
    }
    return produced;
}

// Reads sectors until one belongs to the stream; false at the end of the file or of the stream.
bool next_xa_sector(void) {
    CdXaState& xa = g_ruze_cd.xa;
    std::uint8_t raw[RUZE_CD_SECTOR_SIZE];
    // The count lives in the stream state and carries over between calls. Any accepted sector sets
    // it back to zero, so only 64 rejected sectors in a row end the stream.
    while (xa.silent_sectors < kSilentSectorLimit) {
        if (std::fread(raw, 1, sizeof raw, g_ruze_cd.track_file) != sizeof raw) {
            end_playback();
            return false;
        }
        ++xa.current_sector;
        // Both bits of the mask must be set; a plain non-zero test would accept a sector with just
        // one of them.
        bool audio = (raw[18] & kSubmodeAudioRealtime) == kSubmodeAudioRealtime;
        // Without CdlModeSF every audio sector is taken. With it, file and channel must both
        // match.
        bool wanted = !(g_ruze_cd.mode & CdlModeSF) || (raw[16] == xa.filter_file && raw[17] == xa.filter_channel);
        if (audio && wanted) {
            xa.silent_sectors = 0;
            xa.frame_count = cd_xa_decode_sector(raw, xa.history, xa.frames);
            xa.frame_read = 0;
            return true;
        }
        ++xa.silent_sectors;
    }
    // Unlike a short read, this leaves is_playing set, so pull_xa goes on delivering silence and
    // no end callback is posted.
    xa.stream_ended = true;
    return false;
}

bool push_xa_frame(void) {
    CdXaState& xa = g_ruze_cd.xa;
    // A failure here leaves the window as it was, so no frame is lost or repeated.
    if (xa.frame_read >= xa.frame_count && !next_xa_sector()) return false;
    // Drops the oldest frame and makes room at index 3. The ranges overlap, which is why this is
    // memmove.
    std::memmove(xa.window[0], xa.window[1], sizeof xa.window[0] * 3);
    xa.window[3][0] = xa.frames[xa.frame_read][0];
    xa.window[3][1] = xa.frames[xa.frame_read][1];
    ++xa.frame_read;
    return true;
}

// Catmull-Rom between window[1] and window[2], halves rounded away from zero.
std::int16_t interpolate(const std::int32_t w[4][2], int side, double t) {
    double p0 = w[0][side], p1 = w[1][side], p2 = w[2][side], p3 = w[3][side];
    // At t = 0 this gives p1 exactly. For 0, 100, 200, 300 and t = 0.5 the higher terms cancel and
    // the result is 150. The curve can overshoot its inputs, hence the clamp.
    double v = 0.5 * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                      (3 * p1 - p0 - 3 * p2 + p3) * t * t * t);
    return clamp16(std::lround(v));
}

int pull_xa(std::int16_t* frames, int n) {
    CdXaState& xa = g_ruze_cd.xa;
    int produced = 0;
    while (produced < n && !xa.stream_ended && g_ruze_cd.is_playing) {
        // Each whole unit of phase asks for one more stream frame. A fresh stream starts at 65536,
        // so one frame is pushed and phase becomes 0. Later steps give 56173, then 112346, which
        // pushes a frame and leaves 46810.
        while (xa.phase >= kPhaseOne) {
            if (!push_xa_frame()) break;
            xa.phase -= kPhaseOne;
        }
        // The push failed, so no frame can be made. The phase keeps its whole unit and the frame
        // stays owed.
        if (xa.phase >= kPhaseOne) break;
        double t = static_cast<double>(xa.phase) / kPhaseOne;
        frames[2 * produced] = interpolate(xa.window, 0, t);
        frames[2 * produced + 1] = interpolate(xa.window, 1, t);
        xa.phase += kPhaseStep;
        ++produced;
    }
    // A stream that ran out of audio sectors stays silent rather than stopping the track.
    if (xa.stream_ended && g_ruze_cd.is_playing) {
        std::memset(frames + 2 * produced, 0, sizeof(std::int16_t) * 2 * static_cast<std::size_t>(n - produced));
        produced = n;
    }
    return produced;
}

void mix(std::int16_t* frames, int n) {
    const CdContext& m = g_ruze_cd.ctx;
    for (int i = 0; i < n; ++i) {
        long l = frames[2 * i], r = frames[2 * i + 1];
        // Gains are in 1/128 steps, so 128 leaves a sample unchanged. Both inputs were copied
        // beforehand because this write replaces the left one.
        frames[2 * i] = clamp16((m.cd_src_l_dst_l * l + m.cd_src_r_dst_l * r) >> 7);
        frames[2 * i + 1] = clamp16((m.cd_src_l_dst_r * l + m.cd_src_r_dst_r * r) >> 7);
    }
}
}  // namespace

void cd_close_track(void) {
    g_ruze_cd.is_playing = false;
    g_ruze_cd.xa.active = false;
    if (g_ruze_cd.track_file) std::fclose(g_ruze_cd.track_file);
    g_ruze_cd.track_file = nullptr;
    g_ruze_cd.track_file_track = 0;
    g_ruze_cd.cd_buf_len = g_ruze_cd.cd_buf_pos = 0;
}

bool cd_start_audio(bool xa) {
    // The old track is closed before the new one is looked up, so a failed start leaves nothing
    // open and nothing playing.
    cd_close_track();
    int sector = CdPosToInt(&g_ruze_cd.pos);
    int track = 0;
    std::FILE* f = cd_open_at_sector(sector, &track, "audio");
    if (!f) return false;
    g_ruze_cd.track_file = f;
    g_ruze_cd.track_file_track = track;
    if (xa) {
        CdXaState& s = g_ruze_cd.xa;
        // The filter is set by an earlier CdlSetfilter and must survive the clearing of the stream
        // state.
        std::uint8_t file = s.filter_file, channel = s.filter_channel;
        s = {};
        s.filter_file = file;
        s.filter_channel = channel;
        s.active = true;
        // next_xa_sector increments after each read, so the first sector read gets the number
        // asked for.
        s.current_sector = sector - 1;
        s.phase = kPhaseOne;  // the first output frame waits for the first decoded frame
    }
    g_ruze_cd.is_playing = true;
    return true;
}

int Ruze_CdPullSamples(std::int16_t* frames, int n) {
    if (!frames || n <= 0 || !g_ruze_cd.is_playing || !g_ruze_cd.track_file) return 0;
    int produced = 0;
    // CdlModeRT wins when both mode bits are set. Frames past the returned count are left
    // untouched in the caller's buffer.
    if (g_ruze_cd.mode & CdlModeRT) produced = g_ruze_cd.xa.active ? pull_xa(frames, n) : 0;
    else if (g_ruze_cd.mode & CdlModeDA) produced = pull_cdda(frames, n);
    // Muting happens after the pull, so the stream keeps advancing and resumes further on when
    // unmuted.
    if (g_ruze_cd.is_muted) std::memset(frames, 0, sizeof(std::int16_t) * 2 * static_cast<std::size_t>(produced));
    else if (!g_ruze_cd.enable_passthrough) mix(frames, produced);
    return produced;
}

int CdMix(const CdlATV* atv) {
    if (!atv) return 1;
    CdContext& m = g_ruze_cd.ctx;
    m.cd_src_l_dst_l = atv->val0;
    m.cd_src_l_dst_r = atv->val1;
    // val2 and val3 swap places here: val2 is right to right, val3 is right to left.
    m.cd_src_r_dst_l = atv->val3;
    m.cd_src_r_dst_r = atv->val2;
    // 127 counts as unity too. Through mix it would turn 1000 into 992, while passthrough keeps
    // 1000.
    auto unity = [](int v) { return v == 127 || v == 128; };
    g_ruze_cd.enable_passthrough = unity(atv->val0) && unity(atv->val2) && atv->val1 == 0 && atv->val3 == 0;
    return 1;
}

bool Ruze_CdPassthrough(void) { return g_ruze_cd.enable_passthrough; }
