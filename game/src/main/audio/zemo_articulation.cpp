// Articulation binding: plain slots, key-map entries and drum notes, with their envelope words.
#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_sequencer.h"

namespace {

// Binds a sample and its envelope to a channel in one of three ways: straight from a slot, through
// the key-map entry that covers a key, or through a drum note. The last two load the slot's fields
// first and then replace the envelope rates. Only channel, song and driver state changes here;
// update flags and masks announce the work still to do. Key maps and drum tables are bounded by
// the song in g_zemo_seq_channel0, which must therefore be the channel's own song.
constexpr std::uint16_t k_adsr_low_kept = 0x80FF;   // attack mode, decay shift, sustain level
constexpr std::uint16_t k_adsr_high_kept = 0x201F;  // bit 13 and the release shift
constexpr std::uint16_t k_release_mode = 0x20;
constexpr std::uint16_t k_release_shift = 0x1F;
// The complement of k_adsr_low_kept, so a kept attack rate and the slot's other bits fill the word
// without overlap.
constexpr std::uint16_t k_attack_rate = 0x7F00;
/// With the sustain rate kept, word 2 keeps bits 0-13 but the release mode.
constexpr std::uint16_t k_kept_sustain_bits = 0x3FDF;
constexpr std::uint16_t k_no_previous_key = 255;

// The index wraps at 256: 0x105 reads slot 5.
const ZemoArticulation& slot(int index) { return g_zemo_articulation_slots[index & 0xFF]; }

}  // namespace

void zemo_channel_set_articulation(ZemoChannelState* channel, int slot_index) {
    zemo_channel_load_articulation_fields(channel, slot_index, slot(slot_index).sample_addr);
}

void zemo_channel_load_articulation_fields(ZemoChannelState* channel, int articulation, std::uint32_t sample_addr) {
    const ZemoArticulation& a = slot(articulation);
    // The number is stored as given, before the wrap to 256 slots.
    channel->articulation = static_cast<std::uint16_t>(articulation);
    channel->spu_sample_addr = static_cast<std::int32_t>(sample_addr);
    channel->spu_loop_addr = static_cast<std::int32_t>(a.loop_addr);
    channel->spu_adsr_low = a.adsr_low;
    channel->spu_adsr_high = a.adsr_high;
    channel->update_flags |= ZEMO_UPDATE_ARTICULATION;
}

void zemo_channel_apply_envelope(ZemoChannelState* channel, const ZemoArticulation* articulation, std::uint8_t attack_rate,
                                 std::uint8_t sustain_rate, std::uint8_t sustain_mode, std::uint8_t release_rate) {
    // An attack rate above 127 would spill into bit 15, the attack mode.
    channel->spu_adsr_low = static_cast<std::uint16_t>((attack_rate << 8) | (articulation->adsr_low & k_adsr_low_kept));
    // The sustain rate belongs in bits 6-12. With slot word 0x202A, sustain rate 0x10 and release
    // rate 5, this gives 0x240A; the release shift makes it 0x2405 and the slot's release mode
    // 0x2425, before any sustain mode bits.
    std::uint16_t high = static_cast<std::uint16_t>((articulation->adsr_high & k_adsr_high_kept) | (sustain_rate << 6));
    high |= zemo_sustain_mode_bits(sustain_mode);
    high = static_cast<std::uint16_t>((high & ~k_release_shift) | (release_rate & k_release_shift));
    channel->spu_adsr_high = static_cast<std::uint16_t>(high | (articulation->adsr_high & k_release_mode));
}

void zemo_bind_articulation_for_key(ZemoChannelState* channel, int key) {
    const int previous = channel->note_key;
    // note_key is only read here, so the caller has to store the new key after binding or the next
    // comparison uses a stale one.
    if (previous != k_no_previous_key && previous == key) return;
    const ZemoKeyMapEntry* entry = channel->key_map;
    if (!entry) return;
    // A list ends where the next entry's sustain mode is 0, or at the end of the song's data.
    const std::uint32_t extent = zemo_song_extent(g_zemo_seq_channel0);
    const auto next = [&] { return zemo_extent_holds(extent, entry + 1, sizeof *entry) && entry[1].sustain_mode != 0; };
    // The walk starts at the head of the map either way, but the direction decides between
    // overlapping entries. With ranges 0-50 and 40-127, key 45 takes the first entry when coming
    // from a lower key or none, and the second when coming from a higher one. A key above the last
    // range takes the last entry.
    if (previous == k_no_previous_key || previous < key) {
        while (next() && entry->key_high < key) ++entry;
    } else {
        while (next() && key >= entry[1].key_low) ++entry;
    }
    zemo_channel_set_articulation(channel, entry->articulation);
    // Must follow the slot binding, which overwrites both envelope words.
    zemo_channel_apply_envelope(channel, &slot(entry->articulation), entry->attack_rate, entry->sustain_rate,
                                entry->sustain_mode, entry->release_rate);
    channel->spu_volume_scale = entry->volume_scale;
}

void zemo_channel_start_note(ZemoChannelState* channel, std::uint32_t channel_bit, int key) {
    ZemoSongState* song = g_zemo_seq_channel0;
    song->masks.key_on_mask |= channel_bit;
    // A channel whose note is still on and which owns a voice is keyed off as well as on.
    if ((song->note_on_mask & channel_bit) != 0 && channel->voice != ZEMO_VOICE_NONE) song->key_off_mask |= channel_bit;
    if (!song->note_table) return;
    // A drum key past the song's data has no slot: the note keeps the channel's articulation.
    if (!zemo_extent_holds(zemo_song_extent(song), song->note_table + key, sizeof *song->note_table)) return;
    const ZemoNoteArticulationSlot& drum = song->note_table[key];
    const ZemoArticulation& a = slot(drum.articulation);
    // Saved before the load below replaces them; the keep flags need the old words.
    const std::uint16_t kept_low = channel->spu_adsr_low;
    const std::uint16_t kept_high = channel->spu_adsr_high;
    zemo_channel_load_articulation_fields(channel, drum.articulation, a.sample_addr);

    const std::uint16_t attack =
        (channel->flags & ZEMO_CHANNEL_KEEP_ATTACK) != 0 ? (kept_low & k_attack_rate) : static_cast<std::uint16_t>(drum.attack_rate << 8);
    channel->spu_adsr_low = static_cast<std::uint16_t>(attack | (a.adsr_low & k_adsr_low_kept));
    // A kept sustain covers the rate only: bits 14-15 are cleared and come from the drum's sustain
    // mode.
    std::uint16_t high = (channel->flags & ZEMO_CHANNEL_KEEP_SUSTAIN) != 0
                             ? static_cast<std::uint16_t>(kept_high & k_kept_sustain_bits)
                             : static_cast<std::uint16_t>((a.adsr_high & k_adsr_high_kept) | (drum.sustain_rate << 6));
    high |= zemo_sustain_mode_bits(drum.sustain_mode);
    const std::uint16_t release = (channel->flags & ZEMO_CHANNEL_KEEP_RELEASE) != 0 ? kept_high : drum.release_rate;
    high = static_cast<std::uint16_t>((high & ~k_release_shift) | (release & k_release_shift));
    channel->spu_adsr_high = static_cast<std::uint16_t>(high | (a.adsr_high & k_release_mode));

    // The key played is the one in the drum entry, not the key that selected it.
    channel->note_key = drum.key;
    channel->pitch = zemo_compute_pitch(&a, drum.key, channel->detune, &channel->detune_pitch_delta);
    channel->spu_volume_scale = drum.volume_scale;
    // Pan 0-127 becomes 0x4000-0xBF00, with 64 at 0x8000; bit 7 of the byte is the reverb switch.
    channel->pan = static_cast<std::uint16_t>((drum.pan_and_reverb & 0x7F) * 256 + 0x4000);
    if ((drum.pan_and_reverb & 0x80) != 0)
        song->reverb_mask |= channel_bit;
    else
        song->reverb_mask &= ~channel_bit;
    // The reverb mask may have changed either way, so the effect voices are flagged for both
    // outcomes.
    g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_EFFECT_VOICES;
}
