// The streamed-sample voice pair: choice, set-up, the address interrupt that drives refills, stop,
// volume, pan, pause and the fade tick.
#include <cstring>

#include "main/audio/zemo_a_internal.h"
#include "main/audio/zemo_c_internal.h"
#include "main/audio/zemo_voices.h"
#include "main/audio/zemo_xa.h"

namespace {

// Bit 6 of the control word enables the sound processor's address interrupt.
constexpr std::uint16_t kIrqEnable = 0x40;

// Null while disarmed. zemo_xa_arm_irq fills it before enabling the interrupt and
// zemo_xa_disarm_irq clears it after disabling, so run_irq_work tests it before the call.
void (*s_irq_work)(void) = nullptr;

// The emulation raises the interrupt inside sample generation, where the audio lock is already
// held: like the tick, the refill runs as one batch under the driver spin lock.
void run_irq_work(void) {
    if (s_irq_work) s_irq_work();
}
void irq_entry(void) { zemo_run_audio_thread_batch(run_irq_work); }
// Switches the interrupt through the library call and again in the control register, where the
// read-modify-write leaves the other control bits as they were.
void irq_enable(bool on) {
    SpuSetIRQ(on ? SPU_ON : SPU_OFF);
    ZemoSpuWord& control = zemo_spu_register(ZEMO_SPU_CONTROL);
    control = static_cast<std::uint16_t>(on ? control | kIrqEnable : control & ~kIrqEnable);
}

int voice_a(void) { return g_zemo_xa_tracker.first_voice; }
int voice_b(void) { return g_zemo_xa_tracker.first_voice + 1; }
bool pair_playing(void) { return g_zemo_xa_tracker.voice_mask != 0; }
bool stereo_program(void) { return (g_zemo_xa_tracker.flags & ZEMO_XA_STEREO) != 0; }

void both_voices(std::int32_t left, std::int32_t right) {
    spu_set_voice_volume(voice_a(), left, right, 0);
    spu_set_voice_volume(voice_b(), left, right, 0);
}

// Each voice feeds one side only, at half the volume: 0x4000 gives 0x2000 on the left from the
// first voice and 0x2000 on the right from the second.
void split_voices(std::int32_t volume) {
    spu_set_voice_volume(voice_a(), volume >> 1, 0, 0);
    spu_set_voice_volume(voice_b(), 0, volume >> 1, 0);
}

void pair_pitch(std::uint32_t pitch) {
    spu_set_voice_pitch(voice_a(), pitch);
    spu_set_voice_pitch(voice_b(), pitch);
}

// Scales by a 16-bit fraction from the gain table. The mask keeps the index within 0 to 255;
// callers pass p for left and p ^ 0xFF, the mirrored entry 255 - p, for right.
std::int32_t panned(std::int32_t volume, int index) { return (volume * g_zemo_pan_gain_table[index & 0xFF]) >> 16; }

}  // namespace

// The address, the work and the callback are all in place before the enable, so an interrupt
// cannot arrive and find an old address or no work.
void zemo_xa_arm_irq(std::uint32_t spu_addr, void (*work)(void)) {
    SpuSetIRQAddr(spu_addr);
    s_irq_work = work;
    SpuSetIRQCallback(irq_entry);
    irq_enable(true);
}

void zemo_xa_disarm_irq(void) {
    irq_enable(false);
    SpuSetIRQCallback(nullptr);
    s_irq_work = nullptr;
}

void zemo_xa_key_on(void) { spu_set_key_on(static_cast<std::uint32_t>(g_zemo_xa_tracker.voice_mask)); }

void zemo_xa_set_repeat(std::uint32_t left, std::uint32_t right) {
    spu_set_voice_repeat_addr(voice_a(), left);
    spu_set_voice_repeat_addr(voice_b(), right);
}

// The byte-wise copy puts no alignment demand on the program pointer. Volume, pan and the claimed
// voices in the tracker stay as they are.
void zemo_xa_take_header(const ZemoXaProgramHeader* program) {
    ZemoXaProgramHeader header;
    std::memcpy(&header, program, sizeof header);
    ZemoXaTracker& t = g_zemo_xa_tracker;
    t.flags = header.flags;
    t.pitch = header.pitch;
    t.bytes_remaining = header.sample_size;
    t.last_program_spu_addr = static_cast<std::int32_t>(header.spu_addr);
}

// Claims two adjacent voices and returns the lower one, or -1 with the tracker and masks unchanged
// when no pair can be freed.
std::int32_t zemo_xa_claim_voice_pair(std::int32_t use_reverb) {
    int first = -1;
    for (;;) {
        // Read again in each round, because zemo_sfx_make_room is called between searches and the
        // loop goes on only while it reports success.
        const std::uint32_t busy = g_zemo_sfx_control.active_mask | g_zemo_sfx_control.paused_mask;
        // The search runs downwards from 22, so the upper voice is at most 23. For v = 22 the test
        // mask is 3 << 22 = 0xC00000, and both bits must be clear.
        for (int v = 22; v >= ZEMO_SFX_FIRST_BIT && first < 0; --v)
            if (!(busy & (3u << v))) first = v;
        if (first >= 0 || !zemo_sfx_make_room()) break;
    }
    if (first < 0) return -1;
    const std::uint32_t pair = 3u << first;
    ZemoXaTracker& t = g_zemo_xa_tracker;
    // Also keys off the pair held until now, since its mask is overwritten below and could not be
    // reached afterwards.
    spu_set_key_off(pair | static_cast<std::uint32_t>(t.voice_mask));
    SfxControl& c = g_zemo_sfx_control;
    // The voices may carry settings from earlier effects, so reverb is set or cleared explicitly,
    // and noise and pitch modulation are removed from both.
    c.reverb_mask = use_reverb ? c.reverb_mask | pair : c.reverb_mask & ~pair;
    c.noise_mask &= ~pair;
    c.pitch_mod_mask &= ~pair;
    g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_EFFECT_VOICES;
    t.voice_mask = static_cast<std::int32_t>(pair);
    t.first_voice = first;
    return first;
}

void zemo_xa_setup_voice(int voice, std::int32_t mode, std::uint32_t start, std::uint32_t repeat) {
    const std::int32_t v = g_zemo_xa_tracker.volume;
    std::int32_t left = 0, right = 0;
    if (zemo_output_is_mono()) {
        left = right = zemo_xa_centre(v);
    } else if (mode == ZEMO_XA_BOTH_QUIET) {
        // Adds a quarter and an eighth, so each side gets three eighths of the volume: 0x4000
        // gives 0x1000 + 0x800 = 0x1800.
        left = right = ((v * 0x8000) >> 17) + ((v * 0x8000) >> 18);
    } else if (mode == ZEMO_XA_LEFT_ONLY) {
        left = v >> 1;
    } else if (mode == ZEMO_XA_RIGHT_ONLY) {
        right = v >> 1;
    } else {
        // Only the pan's high byte counts: pan 0x4000 gives entry 0x40 for the left and 0xBF for
        // the right.
        const int p = (g_zemo_xa_tracker.pan >> 8) & 0xFF;
        left = panned(v, p);
        right = panned(v, p ^ 0xFF);
    }
    spu_set_voice_volume(voice, left, right, 0);
    spu_set_voice_pitch(voice, static_cast<std::uint32_t>(g_zemo_xa_tracker.pitch));
    spu_set_voice_start_addr(voice, start);
    spu_set_voice_repeat_addr(voice, repeat);
    // A streaming envelope: instant linear attack, full sustain, slow linear release.
    spu_set_voice_attack(voice, 0, 1);
    spu_set_voice_decay_shift(voice, 15);
    spu_set_voice_sustain_level(voice, 15);
    spu_set_voice_sustain_mode(voice, 127, 3);
    spu_set_voice_release_mode(voice, 6, 3);
}

void zemo_xa_stop(void) {
    ZemoXaTracker& t = g_zemo_xa_tracker;
    // With no pair claimed there is nothing to release, so repeated stops do nothing.
    if (!t.voice_mask) return;
    // Disarmed before the key-off and before the mask is cleared, so no refill starts for a pair
    // that is being released.
    zemo_xa_disarm_irq();
    const auto pair = static_cast<std::uint32_t>(t.voice_mask);
    spu_set_key_off(pair);
    g_zemo_sfx_control.reverb_mask &= ~pair;
    t.voice_mask = 0;
    g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_EFFECT_VOICES;
}

void zemo_xa_tick_volume_fade(void) {
    ZemoXaTracker& t = g_zemo_xa_tracker;
    if (!t.volume_fade_ticks) return;
    --t.volume_fade_ticks;
    const std::int32_t next = t.volume + t.volume_step;
    // Voice registers are written only when the volume's high byte changes. From 0x2010 a step of
    // -0x20 gives 0x1FF0, so 0x20 becomes 0x1F and is written; the next step, to 0x1FD0, is not.
    if (pair_playing() && (next >> 8) != (t.volume >> 8)) {
        if (zemo_output_is_mono())
            both_voices(zemo_xa_centre(t.volume), zemo_xa_centre(t.volume));
        else
            split_voices(next);
    }
    // Advances even with no pair playing, so a stream set up during a fade starts at the faded
    // volume.
    t.volume = next;
}

void zemo_xa_cmd_stop(ZemoCommandParam*) { zemo_xa_stop(); }

void zemo_xa_cmd_set_volume(ZemoCommandParam* params) {
    ZemoXaTracker& t = g_zemo_xa_tracker;
    t.volume = params[0].value;
    // A direct volume cancels a running fade, which would otherwise move away from it on the next
    // tick.
    t.volume_fade_ticks = 0;
    if (pair_playing()) split_voices(t.volume);
}

void zemo_xa_cmd_fade_volume(ZemoCommandParam* params) {
    ZemoXaTracker& t = g_zemo_xa_tracker;
    // Zero ticks count as one, which avoids a division by zero and applies the change on the next
    // tick. From 0x4000 to 0 in 64 ticks the step is -256.
    const std::int32_t ticks = params[0].value ? params[0].value : 1;
    t.volume_step = static_cast<std::int16_t>((params[1].value - t.volume) / ticks);
    t.volume_fade_ticks = ticks;
}

void zemo_xa_cmd_set_pan(ZemoCommandParam* params) {
    ZemoXaTracker& t = g_zemo_xa_tracker;
    t.pan = params[0].value;
    if (!pair_playing()) return;
    if (zemo_output_is_mono()) {
        both_voices(zemo_xa_centre(t.volume), zemo_xa_centre(t.volume));
    } else if (stereo_program()) {
        split_voices(t.volume);
    } else {
        const int p = (t.pan >> 8) & 0xFF;
        both_voices(panned(t.volume, p), panned(t.volume, p ^ 0xFF));
    }
}

// Only the voices' pitch becomes zero. The tracker keeps its own, which
// zemo_xa_restore_voice_pitch writes back, and neither call keys a voice on or off.
void zemo_xa_silence_voice_pitch(ZemoCommandParam*) {
    if (pair_playing()) pair_pitch(0);
}

void zemo_xa_restore_voice_pitch(ZemoCommandParam*) {
    if (pair_playing()) pair_pitch(static_cast<std::uint32_t>(g_zemo_xa_tracker.pitch));
}
