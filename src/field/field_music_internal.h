#pragma once
// Shared between the field music stream and its song-buffer guard.
#include <cstdint>

constexpr std::int32_t k_music_song_capacity = 16384;

/// The incoming song's buffer and the copy redirection into it.
struct MusicSongAssembly {
    std::uint8_t song[k_music_song_capacity];
    std::int32_t declared_size;
    bool redirect;
};
extern MusicSongAssembly g_music_song;

/// Why the resident buffer may not take the incoming song now, or none.
const char* sov_field_music_song_blocked(const std::uint8_t* song, std::int32_t declared_size);
