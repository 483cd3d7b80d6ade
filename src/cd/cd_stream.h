#pragma once
// Synchronous streams: a resource read whole, decompressed into place and offered to mods.
#include <cstdint>

/// Buffer for the next piece (bytes delivered so far); stores the piece's size, or -1 for the rest.
using CdStreamGetBufferCallback = void* (*)(uint32_t delivered, int32_t* request);
/// Told the number (from 0) of the piece just copied.
using CdStreamChunkDoneCallback = void (*)(uint32_t chunk);

/// Reads, decompresses and places a resource; its decompressed size, or -1 (see the last error).
int32_t sov_native_cd_stream(int32_t resource, void* destination);
/// As sov_native_cd_stream, between the STREAM hooks, with the replacement and the boundary event.
int32_t cdrom_stream(int32_t resource, void* destination);
/// Decompresses a resource and hands it out in pieces to the caller's buffers; outcome in the last error.
void cdrom_stream_chunked(uint16_t resource, CdStreamGetBufferCallback get_buffer, CdStreamChunkDoneCallback chunk_done);
/// Sets the CD audio mix from a volume: stereo (mix_mode 0) feeds the left input to both sides.
void cdrom_set_audio_volume(uint8_t volume, int32_t mix_mode);
