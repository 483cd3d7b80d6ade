#pragma once
// The sound driver's song and channel states as far as the field music stream reads them, and the
// driver globals it checks before it replaces the resident song buffer.
#include <cstdint>

/// One sequencer channel (native layout of the driver's 280-byte console record).
struct ZemoChannelState {
    const std::uint8_t* seq_cursor;
    const std::uint8_t* loop_cursor[4];
    const std::uint8_t* return_cursor;
    const std::uint8_t* key_map;
    std::uint8_t driver_state[264];
};
static_assert(sizeof(ZemoChannelState) == 320);

struct ZemoSongMasks {
    std::uint32_t active_mask;
};

/// One playing song (native layout of the driver's 112-byte console record).
struct ZemoSongState {
    ZemoSongMasks masks;
    std::uint32_t parked_mask;
    const std::uint8_t* song_data;
    const std::uint8_t* key_map_base;
    const std::uint8_t* note_table;
    std::uint16_t song_id;
    std::uint8_t driver_state[94];
};
static_assert(sizeof(ZemoSongState) == 128);

/// The 16,384-byte buffer the driver plays field songs from.
extern std::uint8_t g_resident_song_buffer[16384];
extern ZemoSongState* g_zemo_seq_channel0;
extern ZemoSongState* g_zemo_seq_channel1;
extern ZemoChannelState g_zemo_seq_channels[32];
extern ZemoChannelState* g_zemo_pending_channels;
extern ZemoChannelState g_sfx_channels[12];
/// Bits 12 to 23 of words 0 and 4 mark active sound-effect channels 0 to 11.
extern std::uint32_t g_zemo_sfx_control[8];
/// Bit 0: a bank streaming upload is in progress.
extern std::uint32_t g_zemo_driver_flags;

/// The bank streaming transfer: 0 idle, 1 busy, 2 or more failed.
int zemo_get_xfer_state(void);
/// Prepares a new bank streaming upload.
void zemo_reset_xfer_state(void);
/// Uploads the next `bytes` of a bank being streamed; with `wait` 1 waits for the transfer.
void zemo_streaming_upload_tick(const std::uint8_t* source, int bytes, int wait);
/// Waits until the sound-memory transfer in progress ends.
void zemo_spu_wait(void);
/// The driver's data lock (nests per thread).
void sov_native_zemo_data_lock(void);
void sov_native_zemo_data_unlock(void);
/// The number of driver ticks run so far.
std::uint32_t sov_native_zemo_tick_count(void);
