#pragma once
// The audio output device: 44,100 Hz signed 16-bit stereo pulled from the SPU emulation through an
// SDL 3 audio stream, or on a virtual clock of emulated vertical blanks. It owns the audio lock that
// every thread takes before it touches the SPU emulation or the sound driver's data.
#include <cstdint>

struct SDL_AudioStream;
struct SDL_Mutex;

/// Opens the output (or the virtual clock); 0 on success and when already open, -1 on failure.
int Ruze_AudioInit(void);
/// Closes the output and its lock.
void Ruze_AudioDestroy(void);
/// Takes the audio lock (nothing while the output is closed).
void Ruze_AudioLock(void);
/// Releases the audio lock.
void Ruze_AudioUnlock(void);
/// Pauses the playback device or the virtual clock.
void Ruze_AudioPause(void);
/// Resumes the playback device or the virtual clock.
void Ruze_AudioUnpause(void);
/// 1 while paused (also when there is no stream), else 0.
int Ruze_AudioIsPaused(void);
/// Chooses the virtual clock; takes effect at the next `Ruze_AudioInit`.
void Ruze_AudioSetVirtualClock(int enabled);
/// True when the output runs on the virtual clock.
bool Ruze_AudioIsVirtualClock(void);
/// Frames the next virtual vertical blank pulls instead of the 735.735-frame rule.
void Ruze_AudioSetVirtualBlankFrames(std::int32_t frames);
/// Pulls one vertical blank's worth of frames on the virtual clock. A thread that holds the audio
/// lock pulls nothing: its blank's frames are pulled at the next blank it reaches without the lock
/// (the sound driver's tick, run inside the pull, would wait for a lock its own thread holds).
void Ruze_AudioAdvanceVirtualBlank(void);
/// How many times the calling thread holds the audio lock.
int Ruze_AudioLockDepth(void);
/// Told of the output stream when it opens and with nullptr when it goes (the settings apply the
/// master volume to it); returns the previous listener.
using RuzeAudioStreamListener = void (*)(SDL_AudioStream* stream);
RuzeAudioStreamListener Ruze_AudioSetStreamListener(RuzeAudioStreamListener listener);
/// Frames pulled from the SPU emulation since start-up.
std::uint64_t Ruze_AudioPulledFrames(void);

/// The output's state, one record.
struct RuzeAudioOutput {
    SDL_AudioStream* sdl_stream;
    SDL_Mutex* mutex;
    bool is_audio_init;
    int virtual_clock;
    int virtual_paused;
    std::uint32_t virtual_remainder;
    int virtual_next_frames;
    std::uint64_t pulled_frames;
    /// Frames of blanks reached under the audio lock, pulled at the next blank outside it.
    int virtual_deferred_frames;
    /// Where frames come from: the SPU mixer (tests substitute their own).
    void (*pull)(std::int16_t* frames, int count);
};

/// The output's state record.
RuzeAudioOutput& ruze_audio_output(void);
/// The stream's data callback: pulls `bytes_needed` / 4 frames in batches of at most 2,048.
void ruze_audio_callback(void* userdata, SDL_AudioStream* stream, int bytes_needed, int total_bytes);
