#pragma once
// Synthetic recordings of the edition's music and sound effects as PSB containers, and the sound
// driver's state that the mixer sources read, set by hand.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "main/audio/zemo_state.h"
#include "remaster/psb_writer.h"

namespace remaster_audio {

inline void put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
inline void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

/// A 16-byte wave format header (PCM unless `tag` says otherwise).
inline std::vector<std::uint8_t> wave_format(int channels, std::uint32_t rate, int bits, int tag = 1, int align = 0) {
    std::vector<std::uint8_t> f;
    put16(f, unsigned(tag));
    put16(f, unsigned(channels));
    put32(f, rate);
    put32(f, rate * std::uint32_t(channels * bits / 8));
    put16(f, unsigned(align ? align : channels * bits / 8));
    put16(f, unsigned(bits));
    return f;
}

/// A Microsoft ADPCM format header with the seven standard coefficient pairs.
inline std::vector<std::uint8_t> adpcm_format(int channels, std::uint32_t rate, int align, int block_frames) {
    std::vector<std::uint8_t> f = wave_format(channels, rate, 4, 2, align);
    put16(f, 32);
    put16(f, unsigned(block_frames));
    put16(f, 7);
    const int coefs[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
    for (const auto& c : coefs) {
        put16(f, unsigned(c[0]) & 0xFFFF);
        put16(f, unsigned(c[1]) & 0xFFFF);
    }
    return f;
}

/// Interleaved 16-bit samples as little-endian bytes.
inline std::vector<std::uint8_t> pcm_bytes(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> out;
    for (std::int16_t s : samples) put16(out, std::uint16_t(s));
    return out;
}

/// Mono PCM at 44,100 Hz whose frame i is first + i x step.
inline std::vector<std::uint8_t> ramp(int frames, int first, int step) {
    std::vector<std::int16_t> s;
    for (int i = 0; i < frames; ++i) s.push_back(static_cast<std::int16_t>(first + i * step));
    return pcm_bytes(s);
}

/// A recording object: "channelList/0/archData" with the two chunks, and "loopstr" when it loops.
inline psb_test::Value effect_object(std::vector<std::uint8_t> format, std::vector<std::uint8_t> data, bool loops = false) {
    using namespace psb_test;
    std::vector<Member> members = {
        {"channelList", list({object({{"archData", object({{"data", chunk(std::move(data))}, {"fmt", chunk(std::move(format))}})}})})}};
    if (loops) members.push_back({"loopstr", string("all")});
    return object(std::move(members));
}

/// A sound file: root member "voice" holding the recordings by name.
inline std::vector<std::uint8_t> voice_file(std::vector<psb_test::Member> recordings) {
    using namespace psb_test;
    return write(object({{"voice", object(std::move(recordings))}})).bytes;
}

/// A music recording file with an optional "loop" value.
inline std::vector<std::uint8_t> music_file(std::vector<std::uint8_t> format, std::vector<std::uint8_t> data,
                                            const psb_test::Value* loop = nullptr) {
    using namespace psb_test;
    std::vector<Member> arch = {{"data", chunk(std::move(data))}, {"fmt", chunk(std::move(format))}};
    if (loop) arch.push_back({"loop", *loop});
    return write(object({{"voice", object({{"music_voice", object({{"channelList", list({object({{"archData", object(std::move(arch))}})})}})}})}})).bytes;
}

/// Clears the driver state the sources read.
inline void clear_driver() {
    std::memset(static_cast<void*>(g_sfx_channels), 0, sizeof g_sfx_channels);
    std::memset(static_cast<void*>(&g_zemo_sfx_control), 0, sizeof g_zemo_sfx_control);
    std::memset(static_cast<void*>(&g_zemo_seq_master_state), 0, sizeof g_zemo_seq_master_state);
    std::memset(static_cast<void*>(&g_zemo_suspended_song), 0, sizeof g_zemo_suspended_song);
    g_zemo_seq_channel1 = nullptr;
}

/// Starts effect channel `channel` on SPU voice `voice` as the driver does.
inline void start_channel(int channel, std::uint32_t id, int voice, int volume = 127, int pan = 128, int age = 0) {
    ZemoChannelState& c = g_sfx_channels[channel];
    c.sfx_id = id;
    c.sfx_age = age;
    c.voice = std::uint32_t(voice);
    c.volume_scale = static_cast<std::uint16_t>(volume << 8);
    c.pan_bias = static_cast<std::uint16_t>(pan << 8);
    g_zemo_sfx_control.active_mask |= 1u << (12 + channel);
    g_zemo_sfx_control.paused_mask &= ~(1u << (12 + channel));
}

inline void end_channel(int channel) { g_zemo_sfx_control.active_mask &= ~(1u << (12 + channel)); }

inline void pause_channel(int channel, bool paused) {
    const std::uint32_t bit = 1u << (12 + channel);
    if (paused) {
        g_zemo_sfx_control.active_mask &= ~bit;
        g_zemo_sfx_control.paused_mask |= bit;
    } else {
        g_zemo_sfx_control.active_mask |= bit;
        g_zemo_sfx_control.paused_mask &= ~bit;
    }
}

/// Sets a song state as the driver leaves it: number, active channels, volume 0 to 127.
inline void set_song(ZemoSongState& song, int id, std::uint32_t active, int volume = 127) {
    song.song_id = static_cast<std::uint16_t>(id);
    song.masks.active_mask = active;
    song.volume = volume << 16;
}

}  // namespace remaster_audio
