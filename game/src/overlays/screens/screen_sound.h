#pragma once
// The sound driver's calls of the title and new-game screens, and the screens' own sound steps.
#include <cstddef>
#include <cstdint>

/// Plays a song sequence; its handle.
int sov_sound_play_song(const void* sequence);
/// Stops the song with this key (0: the song of handle 0).
void sov_sound_stop_song(int key);
/// Plays a sound effect of the registered definitions.
void sov_sound_play_effect(int sound_id, int tag, int pan, int volume);
/// Registers sound-effect definitions.
void sov_sound_register_bank(const void* bank);
/// Uploads a sample bank to SPU RAM, waiting for the transfer when asked.
void sov_sound_upload_bank(const void* bank, int wait_for_completion);
/// Mono (1) or stereo (0) output.
void sov_sound_set_mono(int mono);
/// Sets the volume of every sound effect (0 to 127).
void sov_sound_set_all_effects_volume(int volume);
/// Fades the song of `song_handle` to `volume` over `ticks` sequencer ticks.
void sov_sound_fade_song_volume(int song_handle, int ticks, int volume);
/// The driver's music volume (0 to 127).
extern std::int32_t g_zemo_music_volume;

/// Sound effect `sound_id` at full volume, tag 0.
void play_sfx(int sound_id, int pan);
/// Stops song 0.
void stop_song(void);

/// The two sections of a sound container read into the scratch area: section 1 (a sequence or
/// effect definitions) runs up to section 2 (a sample bank), which runs to the end of the file.
struct ScreenSoundSections {
    const std::uint8_t* first;
    std::size_t first_size;
    const std::uint8_t* second;
};
/// Reads a sound container resource into the scratch area and checks its section offsets against
/// the file; false (with one line on standard error) when it is missing or malformed.
bool screen_sound_read(std::int32_t resource, ScreenSoundSections* sections);
/// Copies section 1 into `destination` when it fits `room` bytes; false (with one line) otherwise.
bool screen_sound_copy_first(std::int32_t resource, const ScreenSoundSections& sections, void* destination,
                             std::size_t room);
/// Reads song `song_index` (resource `song_index` + 23), copies its sequence into `buffer` when it
/// fits `room` bytes and uploads its samples, waiting; false when it was skipped.
bool screen_load_song(int song_index, std::uint8_t* buffer, std::size_t room);
/// Plays the sequence in `buffer` and sets song handle 0 to volume 127.
void screen_play_song(const std::uint8_t* buffer);
