#pragma once
// The sound driver's calls of the title and new-game screens, and the screens' own sound steps.
#include <cstddef>
#include <cstdint>

#include "main/audio/sound_calls.h"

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
