// The effect source inside the SPU mixer: recognises the effects the driver's channels start, and
// mixes their recordings in place of the voices that play them. Runs on the audio thread: no
// lock, no allocation, no file.
#include <cstdio>

#include "main/audio/zemo_state.h"
#include "remaster/remaster_bytes.h"
#include "remaster/remaster_effects_internal.h"

namespace sov_effects {

namespace {

constexpr std::int64_t kOne = 65536;  // 1.0 in 16.16 positions
constexpr int kGainPerVolume = 29;
// At volume 127 and pan weight 128 a sample is scaled by 127 x 29 x 128 / 162560 = 2.9.
constexpr std::int64_t kMixDivisor = 162560;  // 127 x 128 x 10
constexpr int kVoices = 24;

// Length in sample frames: 4,000 bytes of 16-bit stereo PCM are 1,000 frames.
std::int64_t length_of(const Effect& e) {
    const int channels = e.adpcm.channels;
    if (e.format == 1) return std::int64_t(e.size / (std::size_t(channels) * 2));
    const std::size_t align = std::size_t(e.adpcm.align);
    // A partial last block counts as a whole one: 2,500 bytes with an align of 1,024 make 3
    // blocks.
    return std::int64_t((e.size + align - 1) / align) * e.adpcm.block_frames;
}

void clear_slots(State& s) {
    for (Playing& p : s.playing) {
        p.effect = nullptr;
        p.channels = 0;
    }
}

const Effect* bank_effect(const State& s, std::uint32_t id, int channel) {
    const int set = s.set.load(std::memory_order_relaxed);
    // The caller passes only ids from 1 to 1,023, which keeps the index inside the bank.
    const Effect* e = &s.effects[set][id];
    if (!e->data) e = nullptr;
    if (s.log)
        std::fprintf(stderr, "[sov-native] effect %d of set %d on channel %d%s\n", int(id), set, channel,
                     e ? ", the Remaster's" : "");
    return e;
}

const Effect* data_effect(State& s, std::uint32_t id, std::uint32_t started) {
    for (int i = 0; i < kPending; ++i) {
        if (s.pending_id[i].load() != id) continue;
        // The exchange takes the recording out, so one hand-over starts one effect and an old id
        // that stays in the list gives nothing more.
        if (const Effect* e = s.pending_effect[i].exchange(nullptr)) return e;
    }
    // The second channel of a stereo pair started in this frame shares the first one's recording.
    for (const Playing& p : s.playing) {
        if (!p.effect || p.position != 0 || !(p.channels & started)) continue;
        // The test above leaves at least one channel bit set, which __builtin_ctz needs, as its
        // result for 0 is undefined.
        const int lowest = __builtin_ctz(p.channels);
        if (g_sfx_channels[lowest].sfx_id == id) return p.effect;
    }
    return nullptr;
}

// Channels that start the same recording in the same frame share one slot, so a stereo pair isn't
// mixed twice.
void start_slot(State& s, const Effect* effect, int channel, std::uint32_t started) {
    for (Playing& p : s.playing) {
        if (p.effect == effect && p.position == 0 && (p.channels & started)) {
            p.channels |= 1u << channel;
            return;
        }
    }
    // With all 16 slots taken the recording isn't started. The channel then belongs to no slot,
    // its voice isn't left out, and the game's own sound plays.
    for (Playing& p : s.playing) {
        if (p.effect) continue;
        p.effect = effect;
        p.channels = 1u << channel;
        p.stops = s.stops.load(std::memory_order_relaxed);
        p.fading = 0;
        p.fade = kFadeFrames;
        p.position = 0;
        // Source frames per output frame at 44,100 Hz: a rate of 22,050 gives 32,768, half a
        // frame.
        p.step = std::int64_t(effect->rate) * kOne / 44100;
        // Block -1 matches no real block, so buffers left from the slot's last recording are not
        // taken for this one's.
        p.block = -1;
        p.next_block = -1;
        return;
    }
}

void watch_channels(State& s) {
    // Paused channels count as busy; otherwise an effect would look newly started when it resumes.
    const std::uint32_t busy = g_zemo_sfx_control.active_mask | g_zemo_sfx_control.paused_mask;
    std::uint32_t started = 0;
    for (int i = 0; i < kChannels; ++i) {
        ChannelSeen& seen = s.seen[i];
        if (!(busy & (1u << (kFirstBit + i)))) {
            seen.live = 0;
            continue;
        }
        const ZemoChannelState& channel = g_sfx_channels[i];
        const std::uint32_t id = channel.sfx_id;
        const int age = channel.sfx_age;
        // A start shows as a channel that was idle, a changed id, or an age that went down, which
        // is how the same effect started again on a busy channel is noticed.
        if (!seen.live || seen.id != id || age < seen.age) {
            const Effect* effect = nullptr;
            if (id != 0) effect = id < kNumbers ? bank_effect(s, id, i) : data_effect(s, id, started);
            // The channel leaves its former slot before the new start. A slot left without
            // channels is no longer active, and mix_slot() then decides whether it fades or plays
            // out.
            for (Playing& p : s.playing) p.channels &= ~(1u << i);
            if (effect) start_slot(s, effect, i, started);
            started |= 1u << i;
        }
        seen.live = 1;
        seen.id = id;
        seen.age = age;
    }
}

// Frame k of the recording into value[2]; ADPCM blocks are decoded into the slot's buffers.
void frame_at(Playing& p, std::int64_t k, std::int64_t value[2]) {
    const Effect& e = *p.effect;
    const int channels = e.adpcm.channels;
    if (e.format == 1) {
        const std::uint8_t* at = e.data + std::size_t(k) * std::size_t(channels) * 2;
        value[0] = sov_remaster_le16s(at);
        // For mono the offset is 0, so both sides get the same sample.
        value[1] = sov_remaster_le16s(at + 2 * (channels - 1));
        return;
    }
    const int block = int(k / e.adpcm.block_frames);
    if (p.block != block) {
        if (p.next_block == block) {
            // next_frame_at() has already decoded this block, so the buffers trade roles instead
            // of decoding it again, and the old block stays available as the other one.
            p.current ^= 1;
            p.next_block = p.block;
        } else {
            sov_remaster_adpcm_block(e.adpcm, e.data, e.size, block, p.frames(), kSlotSamples);
        }
        p.block = block;
    }
    const std::int16_t* frame = p.frames() + (k % e.adpcm.block_frames) * channels;
    value[0] = frame[0];
    value[1] = frame[channels - 1];
}

void next_frame_at(Playing& p, std::int64_t k, std::int64_t value[2]) {
    const Effect& e = *p.effect;
    if (e.format == 1 || k / e.adpcm.block_frames == p.block) {
        frame_at(p, k, value);
        return;
    }
    // The following frame lies in another block. It goes into the second buffer so that the
    // current block stays intact: with 1,000 frames a block, frame 999 is read from block 0 and
    // frame 1,000 from block 1.
    const int block = int(k / e.adpcm.block_frames);
    if (p.next_block != block) {
        sov_remaster_adpcm_block(e.adpcm, e.data, e.size, block, p.next(), kSlotSamples);
        p.next_block = block;
    }
    const std::int16_t* frame = p.next() + (k % e.adpcm.block_frames) * e.adpcm.channels;
    value[0] = frame[0];
    value[1] = frame[e.adpcm.channels - 1];
}

// Mixes one slot; true when it was mixed, held or freed.
bool mix_slot(State& s, Playing& p, std::int32_t frame[2], std::uint32_t* left_out, unsigned stops) {
    bool active = false, all_paused = true, any = false;
    for (int i = 0; i < kChannels; ++i) {
        if (!(p.channels & (1u << i))) continue;
        const std::uint32_t bit = 1u << (kFirstBit + i);
        const bool on = g_zemo_sfx_control.active_mask & bit;
        const bool paused = g_zemo_sfx_control.paused_mask & bit;
        if (!on && !paused) continue;
        const ZemoChannelState& channel = g_sfx_channels[i];
        // Only voices 0 to 23 have a bit in the mask; the test also keeps the shift in range.
        if (channel.voice < kVoices) *left_out |= 1u << channel.voice;
        // Volume and pan are refreshed only from busy channels, so a recording that outlasts its
        // channel keeps the last values. If two channels share the slot, the higher one's values
        // are used.
        p.volume = (channel.volume_scale >> 8) & 0x7F;
        p.pan = channel.pan_bias >> 8;
        any = true;
        if (on) active = true;
        if (!paused) all_paused = false;
    }
    // Remembers the stop count while a channel is active, so only stops made after that can end
    // the recording.
    if (active) p.stops = stops;
    // A paused slot keeps its position, and its voices stay left out.
    if (any && all_paused) return true;
    // Once its channels are done, a one-shot recording plays to its end unless a stop was called.
    // A looping one has to fade at once, as nothing else would end it.
    if (!active && !p.fading && (p.effect->loops || stops != p.stops)) p.fading = 1;

    const std::int64_t length = length_of(*p.effect);
    if ((p.position >> 16) >= length || (p.fading && p.fade <= 0)) {
        // A loop goes back to the first frame, but not while fading: a fade that reaches the end
        // of the recording frees the slot.
        if (p.effect->loops && !p.fading) {
            p.position = 0;
        } else {
            p.effect = nullptr;
            p.channels = 0;
            return true;
        }
    }
    const std::int64_t k = p.position >> 16;
    std::int64_t a[2], b[2];
    frame_at(p, k, a);
    // The last frame has no successor, so it is blended with itself.
    if (k + 1 < length)
        next_frame_at(p, k + 1, b);
    else
        b[0] = a[0], b[1] = a[1];
    // The low 16 bits are the way to the next frame: position 0x18000 is frame 1 and a half, so
    // 100 followed by 200 gives 150.
    const std::int64_t fraction = p.position & (kOne - 1);
    std::int64_t value[2];
    for (int c = 0; c < 2; ++c) value[c] = a[c] + (((b[c] - a[c]) * fraction) >> 16);

    std::int64_t gain = std::int64_t(p.volume) * kGainPerVolume;
    // The fade counts down from 441, and the slot is freed on the call after it reaches 0.
    if (p.fading) gain = gain * p.fade-- / kFadeFrames;
    // Pan 0 gives weights 128 and 0, 128 gives 128 on both sides, and 255 gives 0 and 128.
    const std::int64_t left_weight = p.pan < 129 ? 128 : 255 - p.pan;
    const std::int64_t right_weight = p.pan < 128 ? p.pan : 128;
    frame[0] += static_cast<std::int32_t>(left_weight * gain * value[0] / kMixDivisor);
    frame[1] += static_cast<std::int32_t>(right_weight * gain * value[1] / kMixDivisor);
    p.position += p.step;
    return true;
}

}  // namespace

int effect_frame(std::int32_t frame[2], std::uint32_t* left_out) {
    State& s = state();
    const int on = enabled();
    // A switch in either direction drops the slots and the channel history. When turned on,
    // channels that are already busy therefore count as new starts.
    if (on != s.was_enabled) {
        clear_slots(s);
        for (ChannelSeen& seen : s.seen) seen = ChannelSeen{};
        s.was_enabled = on;
    }
    if (!on || !s.loaded.load()) return 0;
    watch_channels(s);
    // Cleared only past the test above, so `frame` is left as it was when the result there is 0.
    frame[0] = 0;
    frame[1] = 0;
    // Read once, so all slots in this frame judge by the same count.
    const unsigned stops = s.stops.load();
    bool any = false;
    for (Playing& p : s.playing)
        if (p.effect && mix_slot(s, p, frame, left_out, stops)) any = true;
    return any ? 1 : 0;
}

}  // namespace sov_effects
