#pragma once
// The emulated drive's state, shared by the files of the CD unit.
#include <cstdint>
#include <cstdio>

#include "libcd.h"
#include "ruze/cd.h"

constexpr int CD_DA_BUFFER_SECTORS = 8;
constexpr int CD_DA_BUFFER_BYTES = CD_DA_BUFFER_SECTORS * RUZE_CD_SECTOR_SIZE;  // 18,816
constexpr int CD_XA_MAX_FRAMES = 4032;
constexpr std::uint32_t CD_EVENT_DESC = 0xF0000003;
constexpr std::uint32_t CD_EVENT_SPEC = 0x1000;

struct CdContext {
    int cd_src_l_dst_l, cd_src_l_dst_r, cd_src_r_dst_l, cd_src_r_dst_r;
    int adpcm_mute, is_stereo, sample_rate, bits_per_sample, emphasis;
};

struct CdXaState {
    std::int16_t frames[CD_XA_MAX_FRAMES][2];  ///< decoded 37.8 kHz frames of the current sector
    int frame_count, frame_read;
    bool active;
    std::uint8_t filter_file, filter_channel;
    std::int32_t history[2][2];  ///< per side: the last and the one before
    std::int32_t window[4][2];   ///< the last four decoded frames for interpolation
    std::uint32_t phase;         ///< 16.16 position between window[1] and window[2]
    int current_sector;
    int silent_sectors;
    bool stream_ended;
};

struct RuzeCdState {
    TrackEntry tracks[RUZE_CD_MAX_TRACKS];
    int track_count;
    char cue_base_path[512];
    CdContext ctx;
    bool enable_passthrough;
    std::uint8_t status, mode, com;
    CdlLOC pos;
    bool shell_is_open, is_disk_loaded;
    CdlCB cbsync, cbready;
    int debug;
    std::uint8_t last_result[8];
    int last_result_len;
    std::uint8_t last_intr;
    bool is_playing, is_muted;
    std::FILE* track_file;
    int track_file_track;
    std::uint8_t cd_buf[CD_DA_BUFFER_BYTES];
    int cd_buf_len, cd_buf_pos;
    CdXaState xa;
    std::uint8_t data_sector[RUZE_CD_SECTOR_SIZE];
    bool data_sector_valid;
    int data_getsector_count;
    int data_sector_number;
    bool data_read_active;
    int (*disk_read_cb)(int sector, std::uint8_t* raw);
};
extern RuzeCdState g_ruze_cd;

/// The valid track holding disc sector `sector`, or nullptr.
const TrackEntry* cd_track_for_sector(int sector);
/// Opens the file of the track holding `sector`, positioned at it; nullptr on failure (logged).
std::FILE* cd_open_at_sector(int sector, int* track_number, const char* purpose);
/// Sector count of a file (rounded up), 0 when it cannot be sized.
int cd_file_sectors(const char* path);
/// Closes the audio track file and stops playback (caller holds the audio lock).
void cd_close_track(void);
/// Starts CD-DA playback or XA streaming at the current position; false when no track opens.
bool cd_start_audio(bool xa);
/// Decodes one XA ADPCM sector (2,352 raw bytes) into `out`; frames produced (stereo or mono).
int cd_xa_decode_sector(const std::uint8_t* raw, std::int32_t history[2][2], std::int16_t out[][2]);
