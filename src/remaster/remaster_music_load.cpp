// The remastered music's loader thread: the song name table, and reading and converting the
// recording the audio thread asks for.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "remaster/remaster.h"
#include "remaster/remaster_bytes.h"
#include "remaster/remaster_files.h"
#include "remaster/remaster_load.h"
#include "remaster/remaster_music_internal.h"
#include "remaster/remaster_psb.h"

namespace sov_music {

namespace {

constexpr std::size_t kPathBytes = 4096;
// Two digits at most, so a name such as "s99" and its terminator fit the four bytes of a name
// table entry.
constexpr int kSetFiles = 100;
constexpr std::uint32_t kFirstPart = 110250;  // 2.5 seconds published before the rest is converted
constexpr std::uint32_t kStartSearch = 88200;  // a recording's start is looked for in its first 2 seconds
// Frames converted between two updates of a recording's `ready`, one second of output.
constexpr std::uint32_t kChunk = 44100;
constexpr int kQuiet = 16;  // samples within -16 to 16 count as silence before the start

const char* archive_path = "voice/music_voice/channelList/0/archData";

// Reads item `index` of a list as an integer: -1 when it is not one.
std::int64_t list_int(const SovPsb* psb, std::size_t list, std::size_t index) {
    // Both kinds of failure give -1, which loop_of rejects along with any other negative value.
    std::size_t item = 0;
    if (sov_psb_item(psb, list, index, &item) != 0 || sov_psb_kind(psb, item) != SOV_PSB_INT) return -1;
    return sov_psb_int(psb, item);
}

// Needs parsed->source and parsed->count already set, because the loop is scaled by the one and
// clamped to the other. Any unusable loop leaves the loop points as they were.
void loop_of(const SovPsb* psb, std::size_t arch, Parsed* parsed) {
    std::size_t loop = 0;
    if (sov_psb_member(psb, arch, "loop", &loop) != 0 || sov_psb_kind(psb, loop) != SOV_PSB_LIST ||
        sov_psb_count(psb, loop) != 2)
        return;
    const std::int64_t first = list_int(psb, loop, 0);
    const std::int64_t length = list_int(psb, loop, 1);
    if (first < 0 || length <= 0) return;
    const std::uint64_t rate = parsed->source.rate;
    // Loop points beyond any recording are clamped before they are scaled so nothing overflows.
    const std::uint64_t frames = parsed->source.frames;
    // Clamping to frames + 1 rather than frames keeps a start beyond the recording beyond it after
    // scaling, so the test of start against stop below still rejects it.
    const std::uint64_t begin = std::min<std::uint64_t>(std::uint64_t(first), frames + 1);
    const std::uint64_t end = begin + std::min<std::uint64_t>(std::uint64_t(length), frames + 1);
    // The list gives a start and a length in source frames. At 48,000 Hz a start of 96,000 and a
    // length of 480,000 become output frames 88,200 and 529,200.
    const std::uint64_t start = begin * kOutputRate / rate;
    const std::uint64_t stop = std::min<std::uint64_t>(end * kOutputRate / rate, parsed->count);
    if (start < stop) {
        parsed->loop_start = std::uint32_t(start);
        parsed->loop_end = std::uint32_t(stop);
    }
}

// Samples are interleaved left and right. For 24 bits, frame 10 of channel 1 is sample 21 at byte
// 63, and bytes 64 and 65 are read.
std::int16_t sample_at(const Source& s, std::size_t frame, int channel) {
    const std::uint8_t* p = s.pcm + (frame * 2 + std::size_t(channel)) * std::size_t(s.bytes_per_sample);
    // 24-bit samples keep their upper two bytes.
    if (s.bytes_per_sample == 3) ++p;
    return sov_remaster_le16s(p);
}

void log_unreadable(const char* name) {
    std::fprintf(stderr, "[sov-native] The Remaster's recording of song %s couldn't be read; the PS1's plays.\n", name);
}

// Publishes a recording; the one it replaces was never taken and is freed.
void publish(Recording* recording) {
    // One atomic exchange means a pointer comes back here only if nobody else took it out first,
    // so it has a single owner when freed.
    Recording* old = state().ready.exchange(recording);
    if (old) {
        std::free(old->frames);
        delete old;
    }
}

// Without frames it stands for a failed load. Publishing it lets serve_once see the request as
// answered, so waking again doesn't read the same file again while it is held.
Recording* placeholder(int id, int source) {
    auto* r = new Recording{};
    r->id = id;
    r->source = source;
    return r;
}

// `path` must hold kPathBytes. It keeps the last name tried, which serve_once logs after a
// successful load.
void* load_file(const char* pattern, const char* name, std::size_t* size, char* path) {
    std::snprintf(path, kPathBytes, pattern, sov_native_remaster_root(), name);
    return sov_remaster_load(path, size);
}

}  // namespace

// On success the source still points at sample bytes owned by the opened data, so the caller must
// keep `data` until its last convert call. Returns -1 when a part is missing or the format isn't
// accepted.
int parse_recording(const std::uint8_t* data, std::size_t size, Parsed* parsed) {
    SovPsb psb{};
    if (sov_psb_open(&psb, data, size) != 0) return -1;
    std::size_t arch = 0, fmt_value = 0, data_value = 0;
    const std::uint8_t *fmt = nullptr, *pcm = nullptr;
    std::size_t fmt_size = 0, pcm_size = 0;
    int result = -1;
    // The 16 bytes cover the last field read below, the two bytes at offset 14.
    if (sov_psb_path(&psb, psb.root, archive_path, &arch) == 0 && sov_psb_member(&psb, arch, "fmt", &fmt_value) == 0 &&
        sov_psb_chunk(&psb, fmt_value, &fmt, &fmt_size) == 0 && fmt_size >= 16 &&
        sov_psb_member(&psb, arch, "data", &data_value) == 0 &&
        sov_psb_chunk(&psb, data_value, &pcm, &pcm_size) == 0) {
        const std::uint32_t rate = sov_remaster_le32(fmt + 4);
        const unsigned bits = sov_remaster_le16(fmt + 14);
        // Only uncompressed stereo passes, which is what lets sample_at assume two channels of two
        // or three bytes.
        if (sov_remaster_le16(fmt) == 1 && sov_remaster_le16(fmt + 2) == 2 && rate >= 8000 && rate <= 192000 && (bits == 16 || bits == 24)) {
            *parsed = Parsed{};
            // bits / 4 is the size of a stereo frame: 4 bytes for 16 bits, 6 for 24. The division
            // drops an incomplete last frame.
            parsed->source = Source{pcm, pcm_size / (bits / 4), rate, int(bits / 8)};
            // 64 bits: frames x 44,100 passes 32 bits after a few seconds.
            const std::uint64_t count = std::uint64_t(parsed->source.frames) * kOutputRate / rate;
            if (count > 0 && count <= 0xFFFFFFFFu) {
                parsed->count = std::uint32_t(count);
                loop_of(&psb, arch, parsed);
                result = 0;
            }
        }
    }
    sov_psb_close(&psb);
    return result;
}

// Linear interpolation from absolute frame numbers, so separately converted chunks join exactly.
// At 48,000 Hz, output frame 100 gives 4,800,000: source frame 108 and remainder 37,200, about 84%
// of the way to frame 109.
void convert(const Source& source, std::uint32_t from, std::uint32_t to, std::int16_t* frames) {
    for (std::uint32_t i = from; i < to; ++i) {
        const std::uint64_t a = std::uint64_t(i) * source.rate;
        const std::size_t o = std::size_t(a / kOutputRate);
        const std::int64_t f = std::int64_t(a % kOutputRate);
        // The last source frame is its own neighbour, which keeps the read inside the samples.
        const std::size_t n = o + 1 < source.frames ? o + 1 : o;
        for (int c = 0; c < 2; ++c) {
            const std::int64_t so = sample_at(source, o, c);
            const std::int64_t sn = sample_at(source, n, c);
            // The product can pass 32 bits, hence the 64-bit values. The result lies between the
            // two samples, so it fits 16 bits again.
            frames[2 * std::size_t(i) + std::size_t(c)] = static_cast<std::int16_t>(so + (sn - so) * f / std::int64_t(kOutputRate));
        }
    }
}

std::uint32_t start_frame(const std::int16_t* frames, std::uint32_t converted, std::uint32_t count,
                          std::uint32_t loop_start, std::uint32_t loop_end) {
    // Frames at or above `converted` are still unwritten memory, so the search must stop there.
    const std::uint32_t search = std::min({count, kStartSearch, converted});
    std::uint32_t start = 0;
    for (std::uint32_t i = 0; i < search; ++i) {
        const int l = frames[2 * std::size_t(i)], r = frames[2 * std::size_t(i) + 1];
        if (l < -kQuiet || l > kQuiet || r < -kQuiet || r > kQuiet) {
            start = i;
            break;
        }
    }
    // Playback must not begin past the loop's start: sound first heard at frame 300 with a loop
    // from 200 starts at 200. Recordings that are quiet throughout the search start at 0.
    if (loop_end != 0) start = std::min(start, loop_start);
    return start;
}

void build_name_table() {
    State& s = state();
    const SovDiscFilesProvider* disc = sov_disc_files_provider();
    char path[kPathBytes];
    for (int set = 0; set < kSetFiles; ++set) {
        std::snprintf(path, sizeof path, "%s/SND_SOTO/MUSICS%02d.SET", sov_native_cd_get_disc_root(), set);
        std::size_t size = 0;
        auto* data = static_cast<std::uint8_t*>(disc->read ? disc->read(disc->context, path, &size) : nullptr);
        if (!data) continue;
        // 18 bytes are needed because the song number occupies bytes 16 and 17. When two sets
        // carry the same song, the higher set number wins.
        if (size >= 18 && std::memcmp(data + 12, "ZEMO", 4) == 0) {
            const unsigned song = sov_remaster_le16(data + 16);
            if (song < kSongs) std::snprintf(s.numbers[song], sizeof s.numbers[song], "s%02d", set);
        }
        std::free(data);
    }
    // Songs no set claimed get their number less one, so song 5 becomes "004". Song 0 gets no such
    // name.
    for (int song = 1; song < kSongs; ++song)
        if (!s.numbers[song][0]) std::snprintf(s.numbers[song], sizeof s.numbers[song], "%03d", song - 1);
    const SovRemasterFilesProvider* files = sov_remaster_files_provider();
    for (char(&name)[4] : s.numbers) {
        if (!name[0]) continue;
        std::snprintf(path, sizeof path, "%s/sound/music%s.psb", sov_native_remaster_root(), name);
        // An empty name marks a song without a recording, so this check has to follow both ways of
        // naming.
        if (!files->exists || !files->exists(files->context, path)) name[0] = 0;
    }
    // Stored last, so a thread that sees 1 also sees the finished names.
    s.table_ready.store(1);
}

// Exchanging each slot with null frees a recording once and leaves the slot empty for the next.
void free_retired() {
    for (std::atomic<Recording*>& slot : state().retired) {
        if (Recording* r = slot.exchange(nullptr)) {
            std::free(r->frames);
            delete r;
        }
    }
}

bool serve_once() {
    State& s = state();
    const int wanted = s.wanted.load();
    if (wanted == 0) return false;
    // The request packs the song in the low 16 bits and the source above: 0x20005 is song 5 from
    // source 2.
    const int song = wanted & 0xFFFF, source = wanted >> 16;
    // Only this thread frees what `ready` holds, so it may look inside.
    if (const Recording* held = s.ready.load(); held && held->id == song && held->source == source) return false;
    if (song <= 0 || song >= kSongs) return false;
    const char* name = s.numbers[song];
    char path[kPathBytes];
    std::size_t size = 0;
    void* file = nullptr;
    // Source 2 prefers the "musicA" recording and falls back to the plain one when that can't be
    // loaded. Names taken from a set skip the first attempt.
    if (source == 2 && name[0] != 's') file = load_file("%s/sound/musicA%s.psb", name, &size, path);
    if (!file) file = load_file("%s/sound/music%s.psb", name, &size, path);
    if (!file) {
        publish(placeholder(song, source));
        return true;
    }
    Parsed parsed{};
    auto* frames = parse_recording(static_cast<const std::uint8_t*>(file), size, &parsed) == 0
                       ? static_cast<std::int16_t*>(std::malloc(std::size_t(parsed.count) * 4))
                       : nullptr;
    // Covers a recording that can't be parsed and a failed allocation alike.
    if (!frames) {
        std::free(file);
        log_unreadable(name);
        publish(placeholder(song, source));
        return true;
    }
    const char* slash = std::strrchr(path, '/');
    std::fprintf(stderr, "[sov-native] The Remaster's %s, for song %d.\n", slash ? slash + 1 : path, song);
    auto* r = placeholder(song, source);
    r->frames = frames;
    r->count = parsed.count;
    r->loop_start = parsed.loop_start;
    r->loop_end = parsed.loop_end;
    const std::uint32_t first = std::min(parsed.count, kFirstPart);
    convert(parsed.source, 0, first, frames);
    // The start is searched in the part just converted, and must be set before publishing because
    // playback may begin at once.
    r->start = start_frame(frames, first, parsed.count, parsed.loop_start, parsed.loop_end);
    r->ready.store(first);
    publish(r);
    // The audio thread may be playing it from here on: it reads only below `ready`.
    for (std::uint32_t done = first; done < parsed.count;) {
        // Taking the minimum with what remains keeps the sum from overflowing. With 200,000 frames
        // the steps end at 110,250, 154,350, 198,450 and 200,000.
        const std::uint32_t to = std::min(parsed.count, done + std::min(kChunk, parsed.count - done));
        convert(parsed.source, done, to, frames);
        // Raised only after the chunk is written, since it is the reader's limit.
        r->ready.store(to);
        done = to;
    }
    // Not earlier: parsed.source reads from this buffer until the last chunk.
    std::free(file);
    return true;
}

// The name table is built before the first wait, since serve_once reads it. Each wake frees
// retired recordings before loading, and handles one request.
int loader(void*) {
    build_name_table();
    State& s = state();
    for (;;) {
        SDL_WaitSemaphore(s.wake);
        free_retired();
        serve_once();
    }
}

}  // namespace sov_music
