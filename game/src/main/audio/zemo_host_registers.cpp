// Small register functions of the host glue and the song-channel start the game calls directly.
#include <algorithm>

#include "libspu.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_host.h"
#include "main/audio/zemo_state.h"

namespace {
// Covers bits 8-13, the six bits that hold a clock of 0-63; 63 << 8 is exactly 0x3F00.
constexpr std::uint16_t k_control_noise_clock = 0x3F00;
// Stereo movie audio passes each side straight at half of full scale.
constexpr std::int16_t k_movie_stereo_gain = 0x3F80;
}  // namespace

// The output mode and the pan table are read inside one lock, so a tick or a command cannot change
// the mode halfway through; the caller gets a copy that no longer depends on the lock.
SovMovieAudioGains sov_native_zemo_movie_audio_gains(void) {
    sov_native_zemo_data_lock();
    SovMovieAudioGains gains{};
    if (g_zemo_driver_flags.output_mode == ZEMO_OUTPUT_MONO) {
        // Keeps the upper half of the product, so the gain is a little under half of table entry
        // 128. Mono sends this one gain down all four paths, which gives both outputs the same mix
        // of left and right.
        const auto centre = static_cast<std::int16_t>((g_zemo_pan_gain_table[128] * 0x7F00) >> 16);
        gains = {centre, centre, centre, centre};
    } else {
        gains = {k_movie_stereo_gain, 0, 0, k_movie_stereo_gain};
    }
    sov_native_zemo_data_unlock();
    return gains;
}

// A voice number out of range returns 0 and leaves `out` unwritten, so a caller that passes a
// pointer must set its own starting value.
std::int32_t sov_native_zemo_get_voice_envelope(int voice, std::int16_t* out) {
    if (voice < 0 || voice >= ZEMO_VOICE_COUNT) return 0;
    const auto level = static_cast<std::int16_t>(zemo_spu_voice_registers(voice)->envelope_level);
    if (out) *out = level;
    return level;
}

void sov_native_zemo_set_reverb_depth(std::int16_t left, std::int16_t right) {
    zemo_spu_register(ZEMO_SPU_REVERB_DEPTH_LEFT) = static_cast<std::uint16_t>(left);
    zemo_spu_register(ZEMO_SPU_REVERB_DEPTH_RIGHT) = static_cast<std::uint16_t>(right);
}

// Changes the register image only; the other bits of the control word stay as they are. A clock of
// 70 is clamped to 63 and stored as 0x3F00, and a negative one becomes 0.
std::int32_t sov_native_zemo_set_noise_clock(std::int32_t clock) {
    const std::int32_t clamped = std::clamp(clock, 0, 63);
    ZemoSpuWord& control = zemo_spu_register(ZEMO_SPU_CONTROL);
    control = static_cast<std::uint16_t>((control & ~k_control_noise_clock) | (clamped << 8));
    return clamped;
}

std::uint32_t sov_native_zemo_spu_write_complete(const std::uint8_t* source, std::uint32_t size) {
    // SpuWrite only reads the bytes; its console signature is not const.
    return static_cast<std::uint32_t>(SpuWrite(const_cast<unsigned char*>(source), size));
}

std::uint32_t sov_native_zemo_spu_read_complete(std::uint8_t* destination, std::uint32_t size) {
    return static_cast<std::uint32_t>(SpuRead(destination, size));
}

// Fills the shared parameter slots before sending the command, which takes its arguments from
// there. Slot 2 is set to 0 explicitly, so a value left by an earlier command is not passed on.
std::int32_t sov_native_zemo_start_song_channels(const void* sequence, std::int32_t channel_mask, std::int32_t) {
    g_zemo_cmd_params[0].data = sequence;
    g_zemo_cmd_params[1].value = channel_mask;
    g_zemo_cmd_params[2].value = 0;
    return zemo_send_command(ZEMO_CMD_START_SONG_CHANNELS);
}
