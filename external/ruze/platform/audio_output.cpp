// The audio output device over an SDL 3 audio stream, and its virtual clock for replays.
#include "ruze/audio_output.h"

#include <SDL3/SDL.h>

#include "ruze/log.h"
#include "ruze/spu.h"

namespace {
// Pulls stereo samples from the sound source, either when SDL's callback asks for them or once per
// blank on the virtual clock. Both routes go through pull_batches under the same lock and count
// their frames in one total. On the virtual clock the samples are discarded, but the source still
// advances by a repeatable amount. The clock has to be chosen before Ruze_AudioInit, which opens a
// device only for real playback.
constexpr int kSampleRate = 44100;
constexpr int kMaxBatch = 2048;
// Two channels of 16-bit samples.
constexpr int kBytesPerFrame = 4;
// 44,100 frames per second at 60000/1001 blanks per second, in 1/60,000 of a frame.
constexpr std::uint32_t kFramesPerBlankScaled = 44144100;
// One blank lasts 735.735 frames; at this scale that is a whole number, so no rounding error
// builds up.
constexpr std::uint32_t kBlankScale = 60000;

RuzeAudioOutput g_output{nullptr, nullptr, false, 0, 0, 0, -1, 0, 0, Ruze_SpuPullSamples};
// Counts the locks held by the calling thread alone, which lets the virtual clock tell whether it
// was called from inside a locked section.
thread_local int t_lock_depth = 0;
RuzeAudioStreamListener g_stream_listener = nullptr;

// The caller holds the lock and supplies room for kMaxBatch stereo frames, which is reused for
// every batch. 5,000 frames are pulled as 2048, 2048 and 904. A null stream drops the samples.
void pull_batches(std::int16_t* buffer, int frames, SDL_AudioStream* stream) {
    RuzeAudioOutput& o = g_output;
    while (frames > 0) {
        const int batch = frames < kMaxBatch ? frames : kMaxBatch;
        o.pull(buffer, batch);
        o.pulled_frames += static_cast<std::uint64_t>(batch);
        if (stream) SDL_PutAudioStreamData(stream, buffer, batch * kBytesPerFrame);
        frames -= batch;
    }
}
}  // namespace

RuzeAudioOutput& ruze_audio_output(void) { return g_output; }

// Returns the previous listener so that the caller can put it back. A stream that is already open
// isn't announced to the new one.
RuzeAudioStreamListener Ruze_AudioSetStreamListener(RuzeAudioStreamListener listener) {
    const RuzeAudioStreamListener previous = g_stream_listener;
    g_stream_listener = listener;
    return previous;
}

void ruze_audio_callback(void*, SDL_AudioStream* stream, int bytes_needed, int) {
    if (bytes_needed <= 0) return;
    Ruze_AudioLock();
    // SDL asks in bytes, and just whole frames are supplied: 10 bytes give two frames.
    if (bytes_needed >= kBytesPerFrame) {
        std::int16_t buffer[kMaxBatch * 2] = {};
        pull_batches(buffer, bytes_needed / kBytesPerFrame, stream);
    }
    Ruze_AudioUnlock();
}

int Ruze_AudioInit(void) {
    RuzeAudioOutput& o = g_output;
    if (o.is_audio_init) return 0;
    // The source must be ready before a callback can pull from it.
    Ruze_SpuInit();
    if (o.virtual_clock) {
        o.mutex = SDL_CreateMutex();
        if (!o.mutex) {
            RUZE_LOG(RUZE_LOG_ERROR, "failed to create audio mutex: %s", SDL_GetError());
            return -1;
        }
        // Starting from zero makes the sequence of frame counts the same on every run.
        o.virtual_paused = 0;
        o.virtual_remainder = 0;
        o.virtual_deferred_frames = 0;
        o.is_audio_init = true;
        return 0;
    }
    if (!SDL_WasInit(SDL_INIT_AUDIO) && !SDL_InitSubSystem(SDL_INIT_AUDIO)) {
        RUZE_LOG(RUZE_LOG_ERROR, "failed to init SDL audio: %s", SDL_GetError());
        return -1;
    }
    // Created before the stream, because the callback runs on SDL's own thread and needs the lock.
    o.mutex = SDL_CreateMutex();
    if (!o.mutex) {
        RUZE_LOG(RUZE_LOG_ERROR, "failed to create audio mutex: %s", SDL_GetError());
        return -1;
    }
    const SDL_AudioSpec spec{SDL_AUDIO_S16LE, 2, kSampleRate};
    o.sdl_stream = SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &spec, ruze_audio_callback, nullptr);
    if (!o.sdl_stream) {
        RUZE_LOG(RUZE_LOG_ERROR, "failed to open audio device: %s", SDL_GetError());
        // Undone so that a later call can start over.
        SDL_DestroyMutex(o.mutex);
        o.mutex = nullptr;
        return -1;
    }
    // The stream opens paused, so the listener sees it before any sound is requested.
    if (g_stream_listener) g_stream_listener(o.sdl_stream);
    // A failed resume is only logged; the output still counts as initialised and can be resumed
    // later.
    if (!SDL_ResumeAudioStreamDevice(o.sdl_stream))
        RUZE_LOG(RUZE_LOG_WARN, "failed to resume audio device: %s", SDL_GetError());
    o.is_audio_init = true;
    return 0;
}

void Ruze_AudioDestroy(void) {
    RuzeAudioOutput& o = g_output;
    // The listener gets null while the stream still exists, so it can let go of it in time.
    if (g_stream_listener) g_stream_listener(nullptr);
    // The stream goes first so that no callback can still be waiting for the lock.
    if (o.sdl_stream) SDL_DestroyAudioStream(o.sdl_stream);
    o.sdl_stream = nullptr;
    if (o.mutex) SDL_DestroyMutex(o.mutex);
    o.mutex = nullptr;
    o.is_audio_init = false;
}

// Works before initialisation too, when it just counts. SDL mutexes are recursive, so a thread may
// nest these calls as long as it pairs them.
void Ruze_AudioLock(void) {
    if (g_output.mutex) SDL_LockMutex(g_output.mutex);
    ++t_lock_depth;
}

void Ruze_AudioUnlock(void) {
    --t_lock_depth;
    if (g_output.mutex) SDL_UnlockMutex(g_output.mutex);
}

int Ruze_AudioLockDepth(void) { return t_lock_depth; }

void Ruze_AudioPause(void) {
    RuzeAudioOutput& o = g_output;
    if (o.virtual_clock)
        o.virtual_paused = 1;
    else if (o.sdl_stream)
        SDL_PauseAudioStreamDevice(o.sdl_stream);
}

void Ruze_AudioUnpause(void) {
    RuzeAudioOutput& o = g_output;
    if (o.virtual_clock)
        o.virtual_paused = 0;
    else if (o.sdl_stream)
        SDL_ResumeAudioStreamDevice(o.sdl_stream);
}

int Ruze_AudioIsPaused(void) {
    const RuzeAudioOutput& o = g_output;
    if (o.virtual_clock) return o.virtual_paused ? 1 : 0;
    // Having no device counts as paused.
    if (!o.sdl_stream) return 1;
    return SDL_AudioStreamDevicePaused(o.sdl_stream) ? 1 : 0;
}

void Ruze_AudioSetVirtualClock(int enabled) { g_output.virtual_clock = enabled; }

bool Ruze_AudioIsVirtualClock(void) { return g_output.virtual_clock != 0; }

// Sets the frame count for the next blank only; a negative value returns to the computed one.
void Ruze_AudioSetVirtualBlankFrames(std::int32_t frames) { g_output.virtual_next_frames = frames; }

void Ruze_AudioAdvanceVirtualBlank(void) {
    RuzeAudioOutput& o = g_output;
    if (!o.virtual_clock || !o.is_audio_init || o.virtual_paused) {
        // A count meant for this blank is dropped, so it can't apply to a later one after
        // unpausing.
        o.virtual_next_frames = -1;
        return;
    }
    int frames;
    if (o.virtual_next_frames < 0) {
        // The remainder carries over: the first blank gives 735 frames and leaves 44,100, the
        // second gives 736 and leaves 28,200.
        const std::uint32_t total = o.virtual_remainder + kFramesPerBlankScaled;
        o.virtual_remainder = total % kBlankScale;
        frames = static_cast<int>(total / kBlankScale);
    } else {
        frames = o.virtual_next_frames;
        o.virtual_next_frames = -1;
    }
    // This thread is inside a locked section, and the mutex would let it in again, so pulling now
    // would change the source under the holder. The frames are added to the next blank that finds
    // the lock free.
    if (t_lock_depth > 0) {
        o.virtual_deferred_frames += frames;
        return;
    }
    frames += o.virtual_deferred_frames;
    o.virtual_deferred_frames = 0;
    if (frames == 0) return;
    Ruze_AudioLock();
    std::int16_t scratch[kMaxBatch * 2];
    pull_batches(scratch, frames, nullptr);
    Ruze_AudioUnlock();
}

std::uint64_t Ruze_AudioPulledFrames(void) {
    // The callback thread updates this counter, so it is read under the lock.
    Ruze_AudioLock();
    const std::uint64_t frames = g_output.pulled_frames;
    Ruze_AudioUnlock();
    return frames;
}
