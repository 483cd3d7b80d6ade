#pragma once
// In-scene movies: a small movie that a field scene shows in two VRAM rectangles, flipping between
// them. The field's scene animation drives it through `movie_init` and `movie_update`.
#include <cstdint>

#include "libgpu.h"

/// A callback slot of the console's streaming player: a console address or a native handler.
union MovieCallback {
    std::uint32_t address;
    void (*handler)(void);
};

/// The field's movie state record. This code writes the rectangles 1 and 2, the frame counts, the
/// buffer to fill next (`chunk_idx`) and the flags; the field clears `frame_ready` once it shows a
/// frame and moves `end_state` on from 2. The streaming fields are the console player's and unused.
struct MovieState {
    void* video_table_base;
    void* video_data_base;
    void* audio_data_base;
    void* vlc_table;
    void* vlc_input_buf[2];
    void* mdec_output_buf[2];
    RECT rects[3];  ///< 0 and 1 the buffers, 2 the one filled next
    MovieCallback dec_dct_out_callback;
    MovieCallback draw_sync_callback;
    std::uint8_t pad_40[4];
    std::uint32_t resource_index;
    std::uint32_t current_frame;
    std::uint32_t total_frames;
    std::int32_t video_ring_capacity;
    std::int32_t audio_ring_capacity;
    std::int32_t video_write_idx;
    std::int32_t video_read_idx;
    std::int32_t video_wrap_idx;
    std::int32_t audio_write_idx;
    std::int32_t audio_read_idx;
    std::int32_t audio_wrap_idx;
    std::int32_t audio_buffered_count;
    std::uint32_t frame_number;
    std::uint32_t continuation_type;
    std::uint16_t chunk_sector_idx;
    std::uint16_t sectors_remaining;
    std::uint32_t last_video_frame;
    std::uint32_t last_consumed_video_frame;
    std::uint32_t last_audio_frame;
    std::uint32_t last_consumed_audio_frame;
    std::uint8_t gpu_mode;
    std::uint8_t use_cd_audio;
    std::uint8_t audio_stream_state;
    std::uint8_t input_buf_idx;
    std::uint8_t vlc_retry_count;
    std::uint8_t mdec_retry_pending;
    std::uint8_t video_service_busy;
    std::uint8_t draw_sync_target;
    std::uint8_t chunk_idx;
    std::uint8_t out_buf_idx;
    std::uint8_t pending_vram_upload;
    std::uint8_t pending_mdec_decode;
    std::int8_t mdec_busy;
    std::uint8_t frame_ready;
    std::uint8_t end_of_stream;
    std::uint8_t end_state;
};

/// The field's movie state.
extern MovieState g_movie_state;

/// Starts in-scene movie `resource` (mode 1) with `frames` frames, the first into rects[`visible`].
void movie_init(int resource, int mode, int frames, int visible);
/// Uploads the next frame when one is due and the field has shown the last one.
void movie_update(void);
/// Stops the movie and stops the field with `reason`.
[[noreturn]] void fail_movie(const char* reason);
/// The console's per-frame MDEC service; nothing to do here.
void movie_service_video_ops(void);
/// The console's VLC table builder; nothing to do here.
void DecDCTvlcBuild(std::uint16_t* table);
/// Resets the MDEC surface before a movie; the table is not needed.
void sov_movie_prepare_decoder(void* vlc_table);
