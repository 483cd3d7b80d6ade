#pragma once
// The field's own music stream code and its globals, driven by the host's music stream.
#include <cstdint>

extern std::uint32_t g_field_stream_sector_ready;
/// Non-zero (23 + the music index) while a stream runs.
extern std::uint32_t g_field_stream_resource;
extern std::uint32_t g_field_stream_song_bytes;
extern std::uint32_t g_field_stream_read_handle;
extern std::uint32_t g_field_stream_song_remaining;
extern std::uint32_t g_field_stream_bank_pending;
extern std::uint32_t g_field_stream_bank_bytes;
extern std::uint32_t g_field_stream_bytes_done;
extern std::uint8_t* g_field_stream_sector;
/// 0 idle, 1 a further sector, 2 the first sector, 3 a bank chunk uploading, 4 the final one.
extern std::uint32_t g_field_stream_state;
/// Bytes from the current sector to the end of the file.
extern std::uint32_t g_field_stream_bytes_left;

/// Queues the read of music `index` unless a stream runs.
void field_start_music_stream(int index);
/// The stream's read callback: the half of the sector buffer for the next sector, or none.
void* field_stream_sector_callback(std::uint32_t delivered, std::uint32_t remaining);
/// The field's own stream step for a ready sector.
void field_update_music_stream(void);
/// The field's 4,096-byte bank staging buffer.
std::uint8_t* field_stream_bank_buffer(void);
