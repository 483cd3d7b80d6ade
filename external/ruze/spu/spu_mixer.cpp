// The SPU mixer: 24 voices, noise, reverb, CD input, output categories and the capture areas, one
// 44,100 Hz stereo frame at a time. Every frame also clocks the root counters.
#include <atomic>
#include <cstring>

#include "ruze/cd.h"
#include "ruze/rcnt.h"
#include "ruze/spu.h"
#include "ruze/spu_dsp.h"
#include "ruze/spu_library.h"
#include "spu_ram.h"

namespace {
// Renders the SPU's output frame by frame. Ruze_SpuPullSamples calls mix_frame, which decodes,
// interpolates and shapes each active voice, then adds reverb, CD sound and main volume and ends
// by writing the capture areas. Voices are summed into one whole mix and, when music and effects
// need separate handling, also into two categories, 0 for music and 1 for effects, each with its
// own reverb state and RAM. Between frames the library's interrupt callback and the root counters
// run, so they can act on the next frame.
struct Sums {
    std::int32_t dry[2];
    std::int32_t rev[2];
};

std::int32_t s16(std::uint16_t v) { return static_cast<std::int16_t>(v); }

std::uint32_t reg_bits(const std::uint16_t pair[2]) { return pair[0] | (static_cast<std::uint32_t>(pair[1]) << 16); }

// Voice volume: 0 and sweep settings (bit 15) count as silence; bit 14 inverts the phase.
std::int32_t voice_volume(std::uint16_t reg) {
    if (reg == 0 || (reg & 0x8000)) return 0;
    // Doubling moves bit 14 into the sign: 0x3FFF gives 0x7FFE, 0x4000 gives -0x8000.
    return static_cast<std::int16_t>(reg * 2);
}

std::int32_t main_volume(std::uint16_t reg) {
    if (reg & 0x8000) return 0x7FFE;
    return static_cast<std::int16_t>(reg * 2);
}

void fill_cd_ring(SpuState& spu) {
    if (spu.cd_ring_count >= 1024) return;
    const std::uint32_t write = (spu.cd_ring_read + spu.cd_ring_count) % RUZE_SPU_CD_RING;
    std::uint32_t room = RUZE_SPU_CD_RING - write;
    if (RUZE_SPU_CD_RING - spu.cd_ring_count < room) room = RUZE_SPU_CD_RING - spu.cd_ring_count;
    const int got = Ruze_CdPullSamples(spu.cd_ring[write], static_cast<int>(room));
    if (got > 0) spu.cd_ring_count += static_cast<std::uint32_t>(got) < room ? static_cast<std::uint32_t>(got) : room;
}

void step_noise(SpuState& spu, std::uint16_t spucnt) {
    // Each frame takes off 4 to 7, and the shift sets the reload: clock 37 takes off 5 and reloads
    // 0x20000 >> 9 = 256, a new noise value about every 51 frames.
    spu.noise_timer -= 4 + ((spucnt >> 8) & 3);
    if (spu.noise_timer >= 0) return;
    const std::uint16_t old = spu.noise_level;
    // The constant 1 keeps a level of 0 from sticking: its next value is 1.
    const unsigned feedback = 1u ^ ((old >> 15) & 1) ^ ((old >> 12) & 1) ^ ((old >> 11) & 1) ^ ((old >> 10) & 1);
    spu.noise_level = static_cast<std::uint16_t>((old << 1) + feedback);
    const std::int32_t add = 0x20000 >> ((spucnt >> 10) & 15);
    spu.noise_timer += add;
    if (spu.noise_timer < 0) spu.noise_timer += add;
}

void capture(SpuEmulation& s, std::int16_t cd_l, std::int16_t cd_r, std::int32_t voice1, std::int32_t voice3) {
    const std::uint16_t pos = s.spu.capture_pos;
    spu_ram_write16_all(s, 0x000u + pos, static_cast<std::uint16_t>(cd_l));
    spu_ram_write16_all(s, 0x400u + pos, static_cast<std::uint16_t>(cd_r));
    spu_ram_write16_all(s, 0x800u + pos, static_cast<std::uint16_t>(spu_clamp16(voice1)));
    spu_ram_write16_all(s, 0xC00u + pos, static_cast<std::uint16_t>(spu_clamp16(voice3)));
    // Each of the four areas is 0x400 bytes long, so the position wraps after 512 frames. Bit 9
    // changes in the steps from 0x1FE to 0x200 and from 0x3FE to 0.
    const std::uint16_t next = static_cast<std::uint16_t>((pos + 2) & 0x3FF);
    s.spu.capture_pos = next;
    s.spu.ticks += 1;
    // Bit 11 of the status tells which half of the capture areas is being written.
    if ((pos ^ next) & 0x200) s.regs.spustat ^= 0x800;
}

std::int32_t mix_category(std::int64_t music, std::int64_t effects, std::int64_t m, std::int64_t e) {
    return static_cast<std::int32_t>((m * music + e * effects) / 100);
}

void mix_frame(SpuEmulation& s, std::int16_t* out, std::uint32_t controls) {
    SpuState& spu = s.spu;
    const SPU_RXX& regs = s.regs;
    const std::int32_t m_vol = static_cast<std::int32_t>(controls & 0xFF);
    const std::int32_t e_vol = static_cast<std::int32_t>((controls >> 8) & 0xFF);
    const std::uint16_t spucnt = regs.spucnt;

    // Replacement sources of the remastered edition.
    std::int32_t music_pair[2] = {0, 0};
    std::int32_t effect_pair[2] = {0, 0};
    std::uint32_t left_out = 0;
    // Loaded once into a local, so the null test and the call see the same pointer even if another
    // thread changes it.
    const SovSpuMusicSource music_source = std::atomic_ref<SovSpuMusicSource>(s.music_source).load(std::memory_order_acquire);
    const SovSpuEffectSource effect_source =
        std::atomic_ref<SovSpuEffectSource>(s.effect_source).load(std::memory_order_acquire);
    const bool music_replaced = music_source && music_source(music_pair) != 0;
    bool effects_active = false;
    if (effect_source) {
        effects_active = effect_source(effect_pair, &left_out) != 0;
        if (!effects_active) left_out = 0;
    }
    // Without a split the category sums and their two reverbs are skipped and only the whole mix
    // is used.
    const bool split = (controls & RUZE_SPU_CATEGORIES_IN_USE) || music_replaced || effects_active;

    fill_cd_ring(spu);
    std::int16_t cd_l = 0, cd_r = 0;
    if (spu.cd_ring_count > 0) {
        cd_l = spu.cd_ring[spu.cd_ring_read][0];
        cd_r = spu.cd_ring[spu.cd_ring_read][1];
        spu.cd_ring_read = (spu.cd_ring_read + 1) % RUZE_SPU_CD_RING;
        spu.cd_ring_count -= 1;
    }

    step_noise(spu, spucnt);

    Sums whole{};
    Sums cat[2]{};
    const std::uint32_t fm = reg_bits(regs.chan_fm);
    const std::uint32_t noise = reg_bits(regs.noise_mode);
    const std::uint32_t rev = reg_bits(regs.rev_mode);
    std::int32_t prev_out = 0;
    std::int32_t capture_out[2] = {0, 0};
    for (int vi = 0; vi < RUZE_SPU_VOICES; ++vi) {
        VoiceState& v = spu.voice[vi];
        const std::uint32_t bit = 1u << vi;
        if (!v.active) {
            // A silent voice counts as output 0, which leaves the pitch of a modulated voice after
            // it unchanged.
            prev_out = 0;
            continue;
        }
        if (v.key_off_wait && --v.key_off_wait == 0) v.key_off = 1;

        std::uint32_t step = regs.voice[vi].pitch;
        // The previous voice's output scales the pitch: 0 gives a factor of 1, 0x4000 gives 1.5.
        if (vi > 0 && (fm & bit))
            step = static_cast<std::uint32_t>((static_cast<std::int16_t>(step) * (prev_out + 0x8000)) >> 15) & 0xFFFF;
        // A pitch of 0x1000 adds 0x10000 to spos, one sample per frame; the cap holds it just
        // under four.
        if (step > 0x3FFF) step = 0x3FFF;

        std::int32_t sample = 0;
        if (v.hold_ticks) {
            --v.hold_ticks;
        } else if ((v.block_flags & 3) == 1 && v.sample_idx > 19) {
            // The end of a sample that does not repeat.
            v.active = 0;
            v.env_vol = 0;
            v.env_state = ADSR_OFF;
            s.regs.chan_on[0] |= static_cast<std::uint16_t>(bit);
            s.regs.chan_on[1] |= static_cast<std::uint16_t>(bit >> 16);
            v.key_off = 1;
        } else {
            while (v.spos > 0xFFFF) {
                spu_voice_decode_one_sample(s, vi);
                v.spos -= 0x10000;
            }
            sample = spu_gauss_interpolate(v);
            v.spos += step * 16;
        }
        // Noise replaces the sample only after decoding, so the voice still moves through its
        // blocks and can reach its end.
        if (noise & bit) sample = static_cast<std::int16_t>(spu.noise_level);

        spu_envelope_tick(s, vi);
        s.regs.voice[vi].volumex = static_cast<std::uint16_t>(v.env_vol);
        const std::int32_t output = (sample * v.env_vol) >> 15;
        prev_out = output;
        if (vi == 1) capture_out[0] = output;
        if (vi == 3) capture_out[1] = output;

        // A left-out voice has already set prev_out and its capture value, so it still modulates
        // its neighbour and is still captured.
        if (left_out & bit) continue;
        // The volume is doubled but the shift is 14, so the result can be about twice the output;
        // the halving before the reverb and before the main volume takes that back.
        const std::int32_t l = (voice_volume(regs.voice[vi].volume[0]) * output) >> 14;
        const std::int32_t r = (voice_volume(regs.voice[vi].volume[1]) * output) >> 14;
        const int c = (s.sounding_sfx_mask & bit) ? 1 : 0;
        whole.dry[0] += l;
        whole.dry[1] += r;
        if (split) {
            cat[c].dry[0] += l;
            cat[c].dry[1] += r;
        }
        if (rev & bit) {
            whole.rev[0] += l;
            whole.rev[1] += r;
            if (split) {
                cat[c].rev[0] += l;
                cat[c].rev[1] += r;
            }
        }
    }

    // Muting comes after the voice loop, so envelopes and positions run on, and the reverb below
    // still plays out its tail.
    if (!(spucnt & 0x4000)) {
        whole = Sums{};
        cat[0] = Sums{};
        cat[1] = Sums{};
    }

    const std::int32_t rev_vol[2] = {s16(regs.rev_vol[0]), s16(regs.rev_vol[1])};
    std::int32_t wet[2];
    // Runs even when the split result replaces this mix, so the reverb state is current once the
    // split ends.
    reverb_tick(spu.reverb, spu.ram, regs, spu.ticks, static_cast<std::int16_t>(spu_clamp16(whole.rev[0] >> 1)),
                static_cast<std::int16_t>(spu_clamp16(whole.rev[1] >> 1)), wet);
    std::int32_t lr[2] = {whole.dry[0] + ((rev_vol[0] * wet[0]) >> 14), whole.dry[1] + ((rev_vol[1] * wet[1]) >> 14)};

    if (split) {
        std::int32_t mix[2][2];
        for (int c = 0; c < 2; ++c) {
            std::int32_t cw[2];
            reverb_tick(s.category[c].reverb, s.category[c].ram, regs, spu.ticks,
                        static_cast<std::int16_t>(spu_clamp16(cat[c].rev[0] >> 1)),
                        static_cast<std::int16_t>(spu_clamp16(cat[c].rev[1] >> 1)), cw);
            for (int side = 0; side < 2; ++side) mix[c][side] = cat[c].dry[side] + ((rev_vol[side] * cw[side]) >> 14);
        }
        for (int side = 0; side < 2; ++side) {
            const std::int32_t effects = mix[1][side] + effect_pair[side];
            // Equal volumes with nothing replaced keep the whole mix and only scale it. Otherwise
            // the categories are weighted: music 50 and effects 100 add half of category 0 to all
            // of category 1.
            if (music_replaced)
                lr[side] = mix_category(music_pair[side], effects, m_vol, e_vol);
            else if (m_vol != e_vol || effects_active)
                lr[side] = mix_category(mix[0][side], effects, m_vol, e_vol);
            else if (m_vol != 100)
                lr[side] = static_cast<std::int32_t>(static_cast<std::int64_t>(lr[side]) * m_vol / 100);
        }
    }

    // CD sound joins after the category mix and follows the music volume alone. The ring has moved
    // on even when bit 0 is clear.
    if (spucnt & 1) {
        const std::int32_t cd_vol[2] = {s16(regs.cd_vol[0]), s16(regs.cd_vol[1])};
        lr[0] += static_cast<std::int32_t>(static_cast<std::int64_t>((cd_vol[0] * cd_l) >> 14) * m_vol / 100);
        lr[1] += static_cast<std::int32_t>(static_cast<std::int64_t>((cd_vol[1] * cd_r) >> 14) * m_vol / 100);
    }

    for (int side = 0; side < 2; ++side) {
        const std::int32_t v = spu_clamp16(lr[side] >> 1);
        std::int32_t o = (main_volume(regs.main_vol[side]) * v) >> 15;
        // Main volume -0x8000 times sample -0x8000 gives 0x8000 after the shift, one more than
        // fits.
        if (o > 0x7FFF) o = 0x7FFF;
        out[side] = static_cast<std::int16_t>(o);
    }

    capture(s, cd_l, cd_r, capture_out[0], capture_out[1]);
}
}  // namespace

// The count is in stereo frames, so out needs room for twice as many values. Before the SPU is
// initialized it writes silence and clocks no root counter.
void Ruze_SpuPullSamples(std::int16_t* out, int count) {
    if (count <= 0) return;
    SpuEmulation& s = ruze_spu();
    if (!s.spu.initialized) {
        std::memset(out, 0, sizeof(std::int16_t) * 2 * static_cast<std::size_t>(count));
        return;
    }
    const std::uint32_t controls = std::atomic_ref<std::uint32_t>(s.category_controls).load(std::memory_order_relaxed);
    for (int i = 0; i < count; ++i) {
        mix_frame(s, out + 2 * i, controls);
        // The interrupt callback runs between frames, like the root counter's, with the audio lock held.
        if (s.spu.irq_raised) {
            s.spu.irq_raised = 0;
            if (const SpuIRQCallbackProc callback = ruze_spu_library()._spu_IRQCallback) callback();
        }
        Ruze_RcntAdd(1);
    }
}
