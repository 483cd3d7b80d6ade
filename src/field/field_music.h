#pragma once
// The field's streamed music: the host validates each music file, assembles the incoming song in a
// buffer of its own, uploads the bank in 2,048-byte chunks and replaces the resident song only when
// nothing plays from it any more.
#include <cstdint>

#include "cd/cd_queue.h"

/// Completes whatever the field's music stream can do now; called before every CD call of a field run.
void sov_native_field_music_drain(void);
/// Starts streaming music `index` (0 to 256) through the field's stream code.
void sov_sound_start_music_stream(int index);
/// Queues the callback read of a music resource for the field's stream start; the read handle.
std::int32_t sov_native_field_music_queue(std::int32_t resource, CdCommandCallback callback);
/// The per-frame stream update, in place of the field's own.
void sov_sound_update_music_stream(void);
/// Drops the stream.
void sov_sound_reset_music_stream(void);
/// The copy routine of the field's song loaders and stream code (overlapping copies allowed).
void* sov_sound_copy_song_data(const void* source, void* destination, std::int32_t count);
