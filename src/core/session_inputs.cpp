// The input and timing record of a session ("inputs.bin") and its replay. Everything that makes
// one run differ from another with the same disc is written in the order the game consumes it:
// pad reads, switch and toggle changes, vertical blanks with the audio frames pulled meanwhile,
// and the live answers of the timing queries.
#include "core/session_inputs.h"

#include <unistd.h>

#include <SDL3/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/output_bound.h"
#include "core/report_write.h"
#include "mods/mod_toggles.h"
#include "mods/switches.h"
#include "ruze/audio_output.h"
#include "ruze/video_clock.h"
#include "ruze/vsync.h"

namespace {

constexpr std::size_t kOutputBytes = 65536;
constexpr int kMaxToggles = 64;
// Eight bytes of signature, then the version as a 32-bit little-endian word.
constexpr std::size_t kHeaderBytes = 12;
// The tag and both ports' buffers: 1 + 2 * 34 = 69 bytes.
constexpr std::size_t kPadRecordBytes = 1 + 2 * sov_session_pad_bytes;

enum ReplayState { REPLAY_RUNNING = 0, REPLAY_FINISHED = 1, REPLAY_DIVERGED = 2 };

// One state serves recording and replay, which exclude each other through `mode`. The descriptor,
// output length, last values and pulled frames belong to recording; the file, its position,
// version and replay state belong to replay. `quit_seen` is used by both, so that a quit is
// written or sent once.
struct InputState {
    SovSessionMode mode = SOV_SESSION_IDLE;
    int fd = -1;
    std::size_t out_len = 0;
    int blanks_since_flush = 0;
    bool quit_seen = false;
    std::uint64_t last_pulled = 0;
    std::uint8_t switches[sov_switch_count] = {};
    std::uint8_t toggles[kMaxToggles] = {};
    std::uint64_t blank_count = 0;
    std::uint8_t* file = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
    std::uint32_t version = 0;
    int replay_state = REPLAY_RUNNING;
    SovSessionPadScript script = nullptr;
    bool exit_check = false;
};

InputState s_in;
std::uint8_t s_out[kOutputBytes];

std::uint32_t le32(const std::uint8_t* p) {
    // The top byte is widened to unsigned first, because shifting 128 or more by 24 would overflow
    // a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// ---- recording ----

void write_out() {
    if (s_in.fd >= 0 && s_in.out_len > 0) sov_session_note_write(sov_report_write(s_in.fd, s_out, s_in.out_len));
    // The buffer is emptied even when the write failed or there is no descriptor, so append can
    // always go on.
    s_in.out_len = 0;
}

// A record that does not fit is completed after the buffer has been written out.
void append(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (n > 0) {
        if (s_in.out_len == kOutputBytes) write_out();
        // Example: with 3 bytes of room, a 5-byte record puts 3 bytes here, and the next pass
        // writes the buffer out and stores the other 2.
        const std::size_t room = kOutputBytes - s_in.out_len;
        const std::size_t take = n < room ? n : room;
        std::memcpy(s_out + s_in.out_len, p, take);
        s_in.out_len += take;
        p += take;
        n -= take;
    }
}

void append_word(char tag, std::uint32_t value) {
    // The value is stored little-endian, as le32 reads it: 'V' with 735 becomes the tag and DF 02
    // 00 00.
    const std::uint8_t r[5] = {static_cast<std::uint8_t>(tag), static_cast<std::uint8_t>(value),
                               static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value >> 16),
                               static_cast<std::uint8_t>(value >> 24)};
    append(r, sizeof r);
}

void append_pair(char tag, int index, int value) {
    const std::uint8_t r[3] = {static_cast<std::uint8_t>(tag), static_cast<std::uint8_t>(index),
                               static_cast<std::uint8_t>(value)};
    append(r, sizeof r);
}

void record_vblank() {
    // The quit is written once and before the record of the blank that noticed it. Replay relies
    // on this order.
    if (!s_in.quit_seen && Ruze_QuitRequested()) {
        s_in.quit_seen = true;
        append("Q", 1);
    }
    const std::uint64_t pulled = Ruze_AudioPulledFrames();
    // Stores the frames pulled since the previous blank, not the running total, and the tag says
    // whether the blank was presented.
    append_word(Ruze_VideoVBlankWasPresented() ? 'V' : 'E', static_cast<std::uint32_t>(pulled - s_in.last_pulled));
    s_in.last_pulled = pulled;
    // Writing every 60 blanks limits how much of the record is lost if the process dies.
    if (++s_in.blanks_since_flush == 60) {
        write_out();
        s_in.blanks_since_flush = 0;
    }
}

int toggle_limit() {
    const int n = sov_native_mod_toggles_count();
    return n < kMaxToggles ? n : kMaxToggles;
}

void record_pads(std::uint8_t* const ports[2]) {
    // Only changes are recorded, and they come before the 'P' record because replay applies them
    // until it meets the pads.
    for (int i = 0; i < toggle_limit(); ++i) {
        const int wanted = sov_native_mod_toggles_wanted(i) ? 1 : 0;
        if (wanted != s_in.toggles[i]) {
            append_pair('M', i, wanted);
            s_in.toggles[i] = static_cast<std::uint8_t>(wanted);
        }
        // Holds the value that was just compared, so the game runs with what the record says until
        // the next pad read.
        sov_native_mod_toggles_hold(i, wanted);
    }
    for (int id = 0; id < sov_switch_count; ++id) {
        const int wanted = sov_native_switch_wanted(id) ? 1 : 0;
        if (wanted != s_in.switches[id]) {
            // Switches are stored by record number, not by id; replay translates the number back
            // to an id.
            append_pair('S', sov_native_switch_record_number(id), wanted);
            s_in.switches[id] = static_cast<std::uint8_t>(wanted);
        }
        sov_native_switch_hold(id, wanted);
    }
    static const std::uint8_t zeros[sov_session_pad_bytes] = {};
    append("P", 1);
    // A missing port is written as zeros, so the pad record keeps its fixed length.
    for (int port = 0; port < 2; ++port) append(ports[port] ? ports[port] : zeros, sov_session_pad_bytes);
}

// ---- replay ----

void push_quit() {
    SDL_Event e{};
    e.type = SDL_EVENT_QUIT;
    SDL_PushEvent(&e);
}

// Runs at most once per replay. With a pad script the game goes on live, in idle mode and without
// the legacy timing profile; otherwise a quit event ends it.
void finish_replay() {
    if (s_in.replay_state != REPLAY_RUNNING) return;
    s_in.replay_state = REPLAY_FINISHED;
    if (s_in.script) {
        std::fprintf(stderr, "[sov-native] replay: recording consumed at vblank %llu; continuing with the pad script\n",
                     static_cast<unsigned long long>(s_in.blank_count));
        s_in.mode = SOV_SESSION_IDLE;
        Ruze_SetLegacyVSyncReplayProfile(0);
    } else {
        push_quit();
    }
}

void consumed(std::size_t bytes) {
    s_in.pos += bytes;
    // The replay finishes with its last byte, without waiting for the game to ask for more.
    if (s_in.pos >= s_in.size) finish_replay();
}

// True when the next record has this tag and is complete, so callers may read `bytes` bytes from
// the position. The position is checked first, which keeps the unsigned subtraction from wrapping.
bool at(char tag, std::size_t bytes) {
    return s_in.pos < s_in.size && s_in.file[s_in.pos] == static_cast<std::uint8_t>(tag) &&
           s_in.size - s_in.pos >= bytes;
}

char byte_at_pos() { return s_in.pos < s_in.size ? static_cast<char>(s_in.file[s_in.pos]) : '-'; }

// Over the timing records only: reaching the end means the game merely outlived the recording.
bool only_timing_left() {
    std::size_t p = s_in.pos;
    while (p < s_in.size) {
        const char t = static_cast<char>(s_in.file[p]);
        if ((t == 'C' || t == 'E' || t == 'R' || t == 'V') && s_in.size - p >= 5)
            p += 5;
        else if (t == 'Q')
            p += 1;
        else
            return false;
    }
    return true;
}

void finish_early(const char* event) {
    std::fprintf(stderr, "[sov-native] replay: all recorded input consumed; %s at byte %zu after it\n", event,
                 s_in.pos);
    // Moved only after the message, which reports where the recorded input ended.
    s_in.pos = s_in.size;
    finish_replay();
}

void diverge() {
    // Once the state is no longer running, finish_replay does nothing, so a divergence can't turn
    // into a normal finish.
    s_in.replay_state = REPLAY_DIVERGED;
    push_quit();
}

// A mismatch either ends the replay early or is a divergence, reported with `message`.
bool mismatch(const char* event, const char* message, bool with_byte) {
    if (only_timing_left()) {
        finish_early(event);
        return false;
    }
    if (with_byte)
        std::fprintf(stderr, message, s_in.pos, byte_at_pos());
    else
        std::fprintf(stderr, message, s_in.pos);
    diverge();
    return true;
}

void replay_vblank() {
    // Only steps over the tag; the look-ahead at the end of this function is what sends the quit.
    if (at('Q', 1)) s_in.pos += 1;
    const char expected = Ruze_VideoVBlankWasPresented() ? 'V' : 'E';
    if (at(expected, 5)) {
        // Passes on the frame count recorded for this blank, so audio advances as it did in the
        // recording.
        Ruze_AudioSetVirtualBlankFrames(static_cast<std::int32_t>(le32(s_in.file + s_in.pos + 1)));
        consumed(5);
    } else {
        mismatch("frame timing differs",
                 "[sov-native] replay diverged at byte %zu: game serviced a vblank with a different presentation "
                 "kind, recording has '%c'\n",
                 true);
        return;
    }
    // Stops when the quit was already sent or when the record just consumed was the last one.
    if (s_in.quit_seen || s_in.replay_state != REPLAY_RUNNING) return;
    // The recorded game quit at the blank where a 'Q' follows before the next blank.
    std::size_t p = s_in.pos;
    // The recorder notices a quit only at the following blank, so its 'Q' stands at the end of the
    // interval that starts now. With 'P', 'C', 'Q' ahead, the scan skips 69 and 5 bytes, finds the
    // tag and sends the quit at this blank.
    while (p < s_in.size) {
        const char t = static_cast<char>(s_in.file[p]);
        std::size_t len = 0;
        if (t == 'A') len = 2;
        else if (t == 'C' || t == 'R') len = 5;
        else if (t == 'M' || t == 'S') len = 3;
        else if (t == 'P') len = kPadRecordBytes;
        if (t == 'Q') {
            s_in.quit_seen = true;
            push_quit();
            return;
        }
        // 'V' and 'E' have length 0 here, so the next blank ends the search, as does an unknown or
        // incomplete record.
        if (len == 0 || s_in.size - p < len) return;
        p += len;
    }
}

void replay_pads(std::uint8_t* const ports[2]) {
    for (;;) {
        // An 'A' record has no number of its own and sets switch 0.
        if (at('A', 2)) {
            sov_native_switch_hold(0, s_in.file[s_in.pos + 1]);
            // Moves the position directly instead of through consumed, so the replay doesn't
            // finish before the pads are looked for below.
            s_in.pos += 2;
        } else if (at('M', 3)) {
            sov_native_mod_toggles_hold(s_in.file[s_in.pos + 1], s_in.file[s_in.pos + 2]);
            s_in.pos += 3;
        } else if (at('S', 3)) {
            const unsigned number = s_in.file[s_in.pos + 1];
            const int id = sov_native_switch_from_record_number(static_cast<int>(number));
            // Ignoring an unknown switch would let the run drift from the recording, so it is a
            // divergence and the pad buffers stay as they were.
            if (id < 0) {
                std::fprintf(stderr, "[sov-native] replay: switch %u at byte %zu isn't one this build has\n", number,
                             s_in.pos);
                diverge();
                return;
            }
            sov_native_switch_hold(id, s_in.file[s_in.pos + 2]);
            s_in.pos += 3;
        } else {
            break;
        }
    }
    if (at('P', kPadRecordBytes)) {
        for (int port = 0; port < 2; ++port)
            if (ports[port])
                std::memcpy(ports[port], s_in.file + s_in.pos + 1 + port * sov_session_pad_bytes, sov_session_pad_bytes);
        consumed(kPadRecordBytes);
        return;
    }
    if (s_in.pos >= s_in.size) {
        finish_early("the game sampled the pads");
        return;
    }
    mismatch("the game sampled the pads", "[sov-native] replay diverged at byte %zu: game sampled the pads, recording has '%c'\n",
             true);
}

// ---- hooks ----

void vblank_hook() {
    // Counts in every mode, since the pad script and the replay message use the number.
    ++s_in.blank_count;
    if (s_in.mode == SOV_SESSION_RECORDING) record_vblank();
    else if (s_in.mode == SOV_SESSION_REPLAYING && s_in.replay_state == REPLAY_RUNNING) replay_vblank();
}

std::uint32_t hcount_hook(std::uint32_t live) {
    // The live answer is returned unchanged and recorded; a replay then gives the game the
    // recorded answer in place of the live one.
    if (s_in.mode == SOV_SESSION_RECORDING) {
        append_word('R', live);
        return live;
    }
    if (s_in.mode != SOV_SESSION_REPLAYING) return live;
    // Versions 1 and 2 are not searched for 'R' records: the answer is 0 under the legacy profile
    // and live without it.
    if (s_in.version < 3) return Ruze_LegacyVSyncReplayProfileActive() ? 0 : live;
    if (s_in.replay_state != REPLAY_RUNNING) return live;
    if (at('R', 5)) {
        const std::uint32_t value = le32(s_in.file + s_in.pos + 1);
        consumed(5);
        return value;
    }
    mismatch("horizontal timing differs", "[sov-native] replay: horizontal query diverged at byte %zu\n", false);
    return live;
}

int count_hook(std::uint32_t live) {
    if (s_in.mode == SOV_SESSION_RECORDING) {
        append_word('C', live);
        return 0;
    }
    if (s_in.mode != SOV_SESSION_REPLAYING || s_in.version < 3 || s_in.replay_state != REPLAY_RUNNING) return 0;
    if (at('C', 5)) {
        // The count is compared, not replaced: a value other than the recorded one is a divergence
        // and returns -1.
        if (le32(s_in.file + s_in.pos + 1) == live) {
            consumed(5);
            return 0;
        }
        std::fprintf(stderr, "[sov-native] replay: vertical query diverged at byte %zu\n", s_in.pos);
        diverge();
        return -1;
    }
    return mismatch("vertical query timing differs", "[sov-native] replay: vertical query diverged at byte %zu\n", false)
               ? -1
               : 0;
}

// Peeks at the next record without consuming it. A 'Q' is skipped because it stands before its
// blank's record, so both 'E' and 'Q' 'E' give 1.
int elapsed_hook() {
    if (s_in.mode != SOV_SESSION_REPLAYING || s_in.version < 3 || s_in.replay_state != REPLAY_RUNNING) return 0;
    std::size_t p = s_in.pos;
    if (p < s_in.size && s_in.file[p] == 'Q') ++p;
    return p < s_in.size && s_in.file[p] == 'E' ? 1 : 0;
}

void install_hooks(bool replay) {
    Ruze_VideoSetVBlankHook(vblank_hook);
    Ruze_VideoSetHCountHook(hcount_hook);
    Ruze_VideoSetCountHook(count_hook);
    Ruze_VideoSetElapsedReplayHook(replay ? elapsed_hook : nullptr);
}

// Runs at process exit. A replay that is still running gives exit code 1 and a diverged one gives
// 2, whatever the program returned; a finished one keeps the program's own code.
void replay_exit_check() {
    if (s_in.mode != SOV_SESSION_REPLAYING) return;
    if (s_in.replay_state == REPLAY_RUNNING || s_in.replay_state == REPLAY_DIVERGED) {
        // _exit skips the remaining exit work, so the streams and the bounded output are flushed
        // by hand first.
        std::fflush(nullptr);
        sov_native_output_bound_flush();
        _exit(s_in.replay_state == REPLAY_RUNNING ? 1 : 2);
    }
}

}  // namespace

SovSessionMode sov_session_mode(void) { return s_in.mode; }

void sov_session_inputs_begin(int fd) {
    s_in.fd = fd;
    s_in.mode = SOV_SESSION_RECORDING;
    s_in.out_len = 0;
    s_in.blanks_since_flush = 0;
    s_in.quit_seen = false;
    std::memset(s_in.switches, 0, sizeof s_in.switches);
    // Switches start as off and toggles as on, the same values a replay holds at its start. The
    // first pad read therefore records just what differs from them.
    std::memset(s_in.toggles, 1, sizeof s_in.toggles);
    std::uint8_t header[kHeaderBytes] = {'S', 'O', 'V', 'S', 'E', 'S', 'S', '1'};
    // The other three version bytes stay zero, so le32 reads the same number.
    header[8] = static_cast<std::uint8_t>(sov_session_input_version);
    sov_session_note_write(sov_report_write(fd, header, sizeof header));
    // Frames pulled before the recording began don't count towards its first blank.
    s_in.last_pulled = Ruze_AudioPulledFrames();
    install_hooks(false);
}

void sov_session_inputs_end(void) {
    Ruze_VideoSetVBlankHook(nullptr);
    Ruze_VideoSetHCountHook(nullptr);
    Ruze_VideoSetCountHook(nullptr);
    Ruze_VideoSetElapsedReplayHook(nullptr);
    // Comes after the hooks are removed, so they can't add records behind this last write. The
    // descriptor stays open.
    write_out();
}

void sov_session_inputs_flush(void) { write_out(); }

// Installs the blank hook alone and leaves the mode as it is; in idle mode the hook does nothing
// but count.
void sov_session_inputs_count_blanks(void) { Ruze_VideoSetVBlankHook(vblank_hook); }

void sov_session_inputs_reset(void) {
    // Must come before the state is replaced, because that overwrites the pointer.
    std::free(s_in.file);
    const SovSessionPadScript script = s_in.script;
    const bool exit_check = s_in.exit_check;
    s_in = InputState{};
    s_in.script = script;
    // An atexit registration can't be undone, so the flag survives and a later replay doesn't
    // register the check twice.
    s_in.exit_check = exit_check;
    sov_native_switch_release();
    sov_native_mod_toggles_release();
}

void sov_native_session_pad_sample(std::uint8_t* const port_buffers[2]) {
    // The script runs before the recording, so the pads it rewrites are the ones recorded. During
    // a replay it is held back, so that the recorded pads stand.
    if (s_in.mode != SOV_SESSION_REPLAYING && s_in.script) s_in.script(s_in.blank_count, port_buffers);
    switch (s_in.mode) {
    case SOV_SESSION_RECORDING:
        record_pads(port_buffers);
        break;
    case SOV_SESSION_REPLAYING:
        if (s_in.replay_state == REPLAY_RUNNING) replay_pads(port_buffers);
        break;
    case SOV_SESSION_IDLE:
        // With nothing recorded or replayed, values held earlier are let go at each pad read.
        sov_native_switch_release();
        sov_native_mod_toggles_release();
        break;
    }
}

int sov_native_session_replay_start(const char* inputs_path) {
    FILE* f = inputs_path ? std::fopen(inputs_path, "rb") : nullptr;
    if (!f) return -1;
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    // Anything shorter than the 12-byte header is refused, so the signature and version can be
    // read below.
    if (size <= 11 || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return -1;
    }
    auto* data = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(size)));
    const bool read_ok = data && std::fread(data, 1, static_cast<std::size_t>(size), f) == static_cast<std::size_t>(size);
    std::fclose(f);
    if (!read_ok) {
        std::free(data);
        return -1;
    }
    const std::uint32_t version = le32(data + 8);
    if (version < 1 || version > sov_session_input_version || std::memcmp(data, "SOVSESS1", 8) != 0) {
        std::fprintf(stderr, "[sov-native] %s is not a supported session version 1-%u\n", inputs_path,
                     sov_session_input_version);
        std::free(data);
        return -1;
    }
    if (version <= 2) {
        if (!Ruze_AudioIsVirtualClock()) {
            std::fprintf(stderr, "[sov-native] legacy session version %u requires virtual replay\n", version);
            std::free(data);
            return -1;
        }
        std::fprintf(stderr,
                     "[sov-native] legacy session version %u: historical SDK/presentation callback profile, virtual H "
                     "queries zero; elapsed/query history unavailable\n",
                     version);
    }
    // The last step that can fail. The replay state is not touched before it, so a refused file
    // leaves an earlier recording loaded.
    if (Ruze_SetLegacyVSyncReplayProfile(version <= 2 ? 1 : 0) != 0) {
        std::free(data);
        return -1;
    }
    std::free(s_in.file);
    s_in.file = data;
    s_in.size = static_cast<std::size_t>(size);
    s_in.pos = kHeaderBytes;
    s_in.version = version;
    s_in.mode = SOV_SESSION_REPLAYING;
    s_in.replay_state = REPLAY_RUNNING;
    s_in.quit_seen = false;
    // Holds the recorder's starting values, because the record contains only changes from them.
    for (int id = 0; id < sov_switch_count; ++id) sov_native_switch_hold(id, 0);
    for (int i = 0; i < toggle_limit(); ++i) sov_native_mod_toggles_hold(i, 1);
    install_hooks(true);
    if (!s_in.exit_check) {
        s_in.exit_check = true;
        std::atexit(replay_exit_check);
    }
    return 0;
}

SovSessionHooks sov_session_inputs_hooks(void) { return {vblank_hook, hcount_hook, count_hook, elapsed_hook}; }

int sov_native_session_replay_state(void) { return s_in.replay_state; }

bool sov_native_session_replaying(void) { return s_in.mode == SOV_SESSION_REPLAYING; }

void sov_native_session_set_pad_script(SovSessionPadScript script) { s_in.script = script; }
