#pragma once
// The sound data a channel may read. The game declares each buffer it loads sound data into (a
// song buffer with the bytes copied in, an effect set, an effect table) and a channel keeps the
// declaration its byte code starts in: every read of its byte code, and of its song's key maps and
// drum notes, stays inside it. The console trusted the offsets of the disc's data; a mod's edit or
// a damaged file must not send the driver outside what was loaded. Data nobody declared (the
// driver's own silent sequence, a test's bytes) is read as the console read it.
#include <cstddef>
#include <cstdint>

#include "main/audio/zemo_state.h"

/// The buffer at `buffer`, `room` bytes long (at least `loaded`), now holds `loaded` bytes of sound
/// data from its start; a room of 0 forgets it. Data the game hands the driver from anywhere in the
/// buffer is read only inside what was loaded. Takes the data lock.
void sov_native_zemo_declare_data(const void* buffer, std::size_t room, std::size_t loaded);
/// The bytes loaded into the buffer declared at `buffer`; `room` when it is not declared.
std::size_t sov_native_zemo_loaded_bytes(const void* buffer, std::size_t room);
/// Forgets every declaration (the driver's start).
void zemo_forget_declared_data(void);
/// The declared buffer that `at` lies in, its end included (the innermost when buffers nest), 0
/// when none.
std::uint32_t zemo_extent_of(const void* at);
/// True when the `count` bytes from `at` lie inside the data loaded into declared buffer `extent`;
/// always for extent 0.
bool zemo_extent_holds(std::uint32_t extent, const void* at, std::size_t count);
/// The byte at `at` of a channel's byte code; past the channel's data it reads as the end opcode
/// 0xA0, so that the channel ends there (noted once).
std::uint8_t zemo_code_byte(const ZemoChannelState* channel, const std::uint8_t* at);

/// The declaration the current song plays from: its key maps and drum notes must lie inside it.
inline std::uint32_t zemo_song_extent(const ZemoSongState* song) {
    return song != nullptr ? zemo_extent_of(song->song_data) : 0;
}
