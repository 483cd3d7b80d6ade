// The remastered music source inside the SPU mixer: follows the songs the driver plays and mixes
// their recordings in place of the PS1's music voices. Runs on the audio thread: it takes no lock
// and allocates nothing; recordings come and go through the hand-over words.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "main/audio/zemo_state.h"
#include "remaster/remaster.h"
#include "remaster/remaster_internal.h"
#include "remaster/remaster_music_internal.h"
#include "ruze/spu.h"

namespace sov_music {

namespace {

// Shared by the audio thread and the loader: the atomic fields pass requests and recordings
// between them, and the playback fields belong to the audio thread.
State s_state{};

// Retired recordings go back to the loader, which frees them.
void retire(Recording* r) {
    if (!r) return;
    State& s = s_state;
    // When all four slots are taken, this wakes the loader and tries again after a millisecond, so
    // it returns only once the recording is handed over.
    for (;;) {
        for (std::atomic<Recording*>& slot : s.retired) {
            // A failed exchange writes the slot's content into this variable, so it must start as
            // null for each slot.
            Recording* empty = nullptr;
            if (slot.compare_exchange_strong(empty, r)) {
                SDL_SignalSemaphore(s.wake);
                return;
            }
        }
        SDL_SignalSemaphore(s.wake);
        SDL_Delay(1);
    }
}

struct Song {
    int id;
    std::uint32_t active;
    int volume;
};

Song read_song(const ZemoSongState& song) {
    // The volume is in the upper 16 bits: 0x00640000 reads as 100.
    return Song{song.song_id, song.masks.active_mask, std::clamp(song.volume >> 16, 0, 127)};
}

// Mixes one frame of `r` at `position` into `frame`; the position moves only when it sounds.
void mix(const Recording& r, std::uint32_t& position, const Song& song, std::int32_t frame[2]) {
    // While the song is inactive or the frame isn't converted yet, the position waits, so no part
    // of the recording is skipped.
    if (position >= r.count || song.active == 0 || position >= r.ready.load(std::memory_order_acquire)) return;
    const std::int16_t* at = r.frames + 2 * std::size_t(position);
    // Adds to the frame, so two recordings can sound together. A sample of 1,000 at volume 64
    // gives 503, doubled to 1,006.
    for (int c = 0; c < 2; ++c) frame[c] += 2 * (song.volume * at[c] / 127);
    // The frame at loop_end itself isn't played. Without a loop, the position stops at count.
    if (++position == r.loop_end && r.loop_end != 0) position = r.loop_start;
}

// The outgoing recording goes to second if its song is suspended but still sounding, to set_aside
// if it is suspended and silent, and otherwise back to the loader. A placeholder has no frames and
// is always retired.
void change_song(State& s, int id, bool second_plays, int suspended) {
    if (s.song_log) {
        const char* name = id >= 1 && id < kSongs ? s.numbers[id] : "";
        std::fprintf(stderr, "[sov-native] song %d (music%s) from mix frame %llu%s\n", id, name,
                     static_cast<unsigned long long>(s.mixed), second_plays ? ", the one before still playing" : "");
    }
    Recording* old = s.playing;
    if (old) {
        if (old->id != s.song_id) {
            retire(old);
        } else if (second_plays && old->frames && old->id == suspended) {
            retire(s.second);
            s.second = old;
            s.second_position = s.position;
        } else if (!old->frames || old->id != suspended) {
            retire(old);
        } else {
            retire(s.set_aside);
            s.set_aside = old;
            s.set_aside_position = s.position;
        }
    }
    s.playing = nullptr;
    s.position = 0;
    s.song_id = id;
    // The source is read only at a song change, so a new setting takes effect with the next song.
    s.song_source = sov_native_remaster_music();
    if (s.set_aside && s.set_aside->id == id && s.set_aside->source == s.song_source) {
        s.playing = s.set_aside;
        s.position = s.set_aside_position;
        s.set_aside = nullptr;
    }
}

}  // namespace

State& state() { return s_state; }

// Returns 0 to leave the music to the PS1's voices and 1 when the frame replaces them, even if it
// is silent.
int music_frame(std::int32_t frame[2]) {
    State& s = s_state;
    const Song main = read_song(g_zemo_seq_master_state);
    const Song suspended = read_song(g_zemo_suspended_song);
    const bool second_plays =
        g_zemo_seq_channel1 == &g_zemo_suspended_song && suspended.id != 0 && suspended.active != 0;
    ++s.mixed;
    if (main.id != s.song_id) change_song(s, main.id, second_plays, suspended.id);
    if (s.second && !(second_plays && s.second->id == suspended.id)) {
        retire(s.second);
        s.second = nullptr;
    }
    const int id = s.song_id;
    if (id == 0 || id >= kSongs || s.song_source == 0 || !s.table_ready.load(std::memory_order_acquire) ||
        !s.numbers[id][0])
        return 0;
    frame[0] = 0;
    frame[1] = 0;
    if (!s.playing) {
        Recording* taken = s.ready.exchange(nullptr);
        if (taken && taken->id == id && taken->source == s.song_source) {
            s.playing = taken;
            s.position = taken->start;
            s.wanted.store(0);
            // The placeholder stays in s.playing, so later frames also return 0 without asking the
            // loader again.
            if (!taken->frames) return 0;
        } else {
            // A recording that arrives for an earlier song or source is handed back.
            retire(taken);
            // The source sits above the low 16 bits and the song id in them: source 2 with song 13
            // is 131085.
            const int want = s.song_source << 16 | id;
            // The loader is signalled only when the request changes, not on every frame of the
            // wait. Until the recording arrives, the song is silent.
            if (s.wanted.exchange(want) != want) SDL_SignalSemaphore(s.wake);
            return 1;
        }
    }
    if (!s.playing->frames) return 0;
    mix(*s.playing, s.position, main, frame);
    if (second_plays && s.second && s.second->frames) mix(*s.second, s.second_position, suspended, frame);
    return 1;
}

void reset() {
    State& s = s_state;
    // Detached first, so the mixer has no music source while the recordings are freed.
    sov_native_spu_set_music_source(nullptr);
    free_retired();
    for (Recording* r : {s.ready.exchange(nullptr), s.playing, s.set_aside, s.second}) {
        if (!r) continue;
        std::free(r->frames);
        delete r;
    }
    if (s.wake) SDL_DestroySemaphore(s.wake);
    std::memset(s.numbers, 0, sizeof s.numbers);
    s.wanted.store(0);
    s.wake = nullptr;
    s.thread = nullptr;
    s.table_ready.store(0);
    s.song_log = 0;
    s.song_id = 0;
    s.song_source = 0;
    s.playing = s.set_aside = s.second = nullptr;
    s.position = s.set_aside_position = s.second_position = 0;
    s.mixed = 0;
}

}  // namespace sov_music

using namespace sov_music;

void sov_remaster_music_start(void) {
    State& s = state();
    if (s.thread) return;
    // A semaphore left from a failed thread start is used again. It must exist before the thread
    // does.
    if (!s.wake) s.wake = SDL_CreateSemaphore(0);
    if (s.wake) s.thread = SDL_CreateThread(loader, "remaster music", nullptr);
    if (!s.wake || !s.thread) {
        std::fprintf(stderr, "[sov-native] The Remaster's music couldn't start: %s\n", SDL_GetError());
        return;
    }
    const char* log = std::getenv("SOV_REMASTER_SONG_LOG");
    s.song_log = log && *log && std::strcmp(log, "0") != 0;
    // Attached last, once the semaphore, thread and log setting are in place. If the start fails,
    // the mixer gets no music source from here.
    sov_native_spu_set_music_source(music_frame);
}
