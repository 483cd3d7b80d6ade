// Opcode handlers of articulations, key maps, drum mode and the envelope words.
#include "main/audio/zemo_b_internal.h"
#include "main/audio/zemo_opcodes.h"
#include "main/audio/zemo_sequencer.h"

using zemo_b::Operands;

namespace {

// These handlers choose what a channel plays and reshape the two envelope words it holds for its
// voice. Selecting an articulation, a key map or drum mode passes through
// clear_articulation_flags, so the modes replace one another instead of piling up. The ADSR
// handlers splice operand bytes into one bit field of spu_adsr_low or spu_adsr_high, leave the
// neighbouring fields alone and mark the change in update_flags. The attack, sustain and release
// rate handlers also raise a keep flag, and refreshing the envelope from the articulation takes
// those flags away again.
constexpr std::int32_t KEEP_BITS = ZEMO_CHANNEL_KEEP_ATTACK | ZEMO_CHANNEL_KEEP_SUSTAIN | ZEMO_CHANNEL_KEEP_RELEASE;

/// A new articulation leaves drum and key-map mode and forgets the kept envelope fields.
void clear_articulation_flags(ZemoChannelState* channel) {
    // The mask lists the bits that survive, so a channel flag missing from it is lost at every
    // change of articulation.
    channel->flags = static_cast<std::int32_t>(static_cast<std::uint32_t>(channel->flags) & ZEMO_CHANNEL_ARTICULATION_KEEP);
}

// Callers pass the whole new word, already merged with the fields they mean to keep. In this word
// the masks below place the sustain level in bits 0-3, decay in 4-7, attack rate in 8-14 and
// attack mode in bit 15. The update bits are ORed in so that changes still pending from earlier
// opcodes are not lost.
void set_adsr_low(ZemoChannelState* channel, std::uint32_t value, std::int32_t update) {
    channel->spu_adsr_low = static_cast<std::uint16_t>(value);
    channel->update_flags |= update;
}

// In this word the masks below place the release shift in bits 0-4, release mode in bit 5, sustain
// rate in bits 6-12 and sustain mode in bits 14-15.
void set_adsr_high(ZemoChannelState* channel, std::uint32_t value, std::int32_t update) {
    channel->spu_adsr_high = static_cast<std::uint16_t>(value);
    channel->update_flags |= update;
}

}  // namespace

// The slot byte is taken as it stands on song and effect channels alike; only the mapped variant
// looks at the effect bank.
void zemo_seq_op_set_articulation(ZemoChannelState* channel, std::uint32_t) {
    const std::uint8_t slot = zemo_b::read_u8_operand(channel);
    // The voice starts at the silent primer, so the sample is heard from its loop point.
    zemo_channel_load_articulation_fields(channel, slot, ZEMO_SPU_PRIMER_ADDR);
    channel->articulation = slot;
    // A scale left over from the previous articulation or mode must not carry over to the new one.
    channel->spu_volume_scale = 0;
    clear_articulation_flags(channel);
}

void zemo_seq_op_set_mapped_articulation(ZemoChannelState* channel, std::uint32_t) {
    std::uint32_t slot = zemo_b::read_u8_operand(channel);
    const std::int32_t bank = channel->sfx_bank;
    // With bank 2, slot 130 becomes 130 + 32 = 162, and slot 178 becomes 178 + 32 - 48 = 162 as
    // well, so both ranges of 48 numbers fold onto the same slots. Song channels, bank 0 and
    // numbers outside 128-223 keep the slot they were given.
    if (channel->is_sfx_channel != 0 && bank > 0) {
        // Effect banks number their articulations 128-223; bank slot s holds them at 128 + 16s.
        if (slot >= 128 && slot <= 175)
            slot += static_cast<std::uint32_t>(16 * bank);
        else if (slot >= 176 && slot <= 223)
            slot += static_cast<std::uint32_t>(16 * bank - 48);
    }
    // Keeps the slot within a byte: a sum such as 175 + 96 = 271 wraps to 15.
    slot &= 0xFF;
    zemo_channel_set_articulation(channel, static_cast<int>(slot));
    channel->articulation = static_cast<std::uint16_t>(slot);
    channel->spu_volume_scale = 0;
    clear_articulation_flags(channel);
}

void zemo_seq_op_select_articulation_map(ZemoChannelState* channel, std::uint32_t) {
    const std::uint8_t map_number = zemo_b::read_u8_operand(channel);
    const std::uint8_t* area = g_zemo_seq_channel0->key_map_base;
    // The operand has already been consumed, so a song without a key-map area still leaves the
    // cursor on the next opcode, and the channel keeps its present mode.
    if (area == nullptr) return;
    // A map whose entry or first key range lies past the song's data counts as no map.
    const std::uint32_t extent = zemo_song_extent(g_zemo_seq_channel0);
    // Map entries are two bytes wide, so map 5 is looked up at bytes 10 and 11 of the area. Those
    // bytes are checked before the lookup reads them.
    const ZemoKeyMapEntry* map =
        zemo_extent_holds(extent, area + 2 * map_number, 2) ? zemo_key_map_at(area, map_number) : nullptr;
    // The first check covers only the two-byte entry; the place it leads to can still lie outside
    // the data and needs its own check.
    if (map != nullptr && !zemo_extent_holds(extent, map, sizeof *map)) map = nullptr;
    // Without a usable map only key-map mode is switched off; drum mode and the keep flags stay as
    // they were.
    if (map == nullptr) {
        channel->spu_volume_scale = 0;
        channel->flags &= ~ZEMO_CHANNEL_KEY_MAP;
        return;
    }
    channel->key_map = map;
    channel->note_key = 255;
    clear_articulation_flags(channel);
    // Must follow the clearing above, which would otherwise take the new mode away again.
    channel->flags |= ZEMO_CHANNEL_KEY_MAP;
}

void zemo_seq_op_enable_drum_mode(ZemoChannelState* channel, std::uint32_t) {
    // A song without a note table leaves the channel's flags and present mode untouched.
    if (g_zemo_seq_channel0->note_table == nullptr) return;
    clear_articulation_flags(channel);
    channel->flags |= ZEMO_CHANNEL_DRUM_MODE;
}

void zemo_seq_op_disable_drum_mode(ZemoChannelState* channel, std::uint32_t) {
    channel->spu_volume_scale = 0;
    channel->flags &= ~ZEMO_CHANNEL_DRUM_MODE;
}

void zemo_seq_op_refresh_envelope(ZemoChannelState* channel, std::uint32_t) {
    const ZemoArticulation& a = g_zemo_articulation_slots[channel->articulation & 0xFF];
    channel->spu_adsr_low = a.adsr_low;
    channel->spu_adsr_high = a.adsr_high;
    // Both words were replaced whole, so update bits 8 to 15 are raised together instead of the
    // bits of a single field.
    channel->update_flags |= 0xFF00;
    // The words now match the articulation again, so no rate set by byte code is left to be kept.
    channel->flags &= ~KEEP_BITS;
}

void zemo_seq_op_set_adsr_attack(ZemoChannelState* channel, std::uint32_t) {
    const std::uint32_t rate = zemo_b::read_u8_operand(channel);
    // The rate goes in above bit 7 while mode bit 15 is carried over: rate 0x12 on a word of
    // 0x80FF gives 0x92FF.
    set_adsr_low(channel, (rate << 8) + (channel->spu_adsr_low & 0x80FFu), ZEMO_UPDATE_ATTACK_MODE | ZEMO_UPDATE_ATTACK_RATE);
    channel->flags |= ZEMO_CHANNEL_KEEP_ATTACK;
}

void zemo_seq_op_set_adsr_attack_mode(ZemoChannelState* channel, std::uint32_t) {
    // Mode code 5 is the exponential attack.
    const bool exponential = zemo_b::read_u8_operand(channel) == 5;
    // Any code other than 5 clears bit 15. The rate below it is kept, so mode and rate can be set
    // in either order.
    set_adsr_low(channel, (channel->spu_adsr_low & 0x7FFFu) | (exponential ? 0x8000u : 0), ZEMO_UPDATE_ATTACK_MODE);
}

void zemo_seq_op_set_adsr_decay(ZemoChannelState* channel, std::uint32_t) {
    // Only the low four bits count, so 0x1A acts as 0xA; a wider value would spill into the attack
    // field.
    const std::uint32_t shift = zemo_b::read_u8_operand(channel) & 0xFu;
    set_adsr_low(channel, (channel->spu_adsr_low & 0xFF0Fu) | shift << 4, ZEMO_UPDATE_DECAY);
}

void zemo_seq_op_set_adsr_sustain_level(ZemoChannelState* channel, std::uint32_t) {
    const std::uint32_t level = zemo_b::read_u8_operand(channel) & 0xFu;
    set_adsr_low(channel, (channel->spu_adsr_low & 0xFFF0u) | level, ZEMO_UPDATE_SUSTAIN_LEVEL);
}

void zemo_seq_op_set_adsr_decay_sustain_level(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    const std::uint32_t shift = op.u8() & 0xFu;
    const std::uint32_t level = op.u8() & 0xFu;
    op.finish();
    // Does the work of the two single handlers in one write: operands 0xA and 0x5 make the low
    // byte 0xA5, and the attack byte is kept.
    set_adsr_low(channel, (channel->spu_adsr_low & 0xFF00u) | shift << 4 | level, ZEMO_UPDATE_DECAY | ZEMO_UPDATE_SUSTAIN_LEVEL);
}

void zemo_seq_op_set_adsr_sustain_rate(ZemoChannelState* channel, std::uint32_t) {
    const std::uint32_t rate = zemo_b::read_u8_operand(channel);
    // Multiplying by 64 moves the rate up to bit 6, so rate 5 adds 0x140. The mask clears bits
    // 6-12 first, since the addition would otherwise mix with the old rate.
    set_adsr_high(channel, (channel->spu_adsr_high & 0xE03Fu) + rate * 64, ZEMO_UPDATE_SUSTAIN_MODE | ZEMO_UPDATE_SUSTAIN_RATE);
    channel->flags |= ZEMO_CHANNEL_KEEP_SUSTAIN;
}

void zemo_seq_op_set_adsr_sustain_mode(ZemoChannelState* channel, std::uint32_t) {
    const std::uint8_t code = zemo_b::read_u8_operand(channel);
    // Bits 0-13 are kept, so a change of mode disturbs neither the sustain rate nor the release
    // fields.
    set_adsr_high(channel, (channel->spu_adsr_high & 0x3FFFu) | zemo_sustain_mode_bits(code), ZEMO_UPDATE_SUSTAIN_MODE);
}

void zemo_seq_op_set_adsr_release_rate(ZemoChannelState* channel, std::uint32_t) {
    // Five bits at most, so that the shift cannot reach the release mode in bit 5.
    const std::uint32_t shift = zemo_b::read_u8_operand(channel) & 0x1Fu;
    set_adsr_high(channel, (channel->spu_adsr_high & 0xFFE0u) | shift, ZEMO_UPDATE_RELEASE_MODE | ZEMO_UPDATE_RELEASE_RATE);
    channel->flags |= ZEMO_CHANNEL_KEEP_RELEASE;
}

void zemo_seq_op_set_adsr_release_mode(ZemoChannelState* channel, std::uint32_t) {
    // Mode code 7 is the exponential release.
    const bool exponential = zemo_b::read_u8_operand(channel) == 7;
    set_adsr_high(channel, (channel->spu_adsr_high & 0xFFDFu) | (exponential ? 0x20u : 0), ZEMO_UPDATE_RELEASE_MODE);
}
