// The MDEC's registers and commands: reset, the command and control registers, the status word and
// the three commands (decode, quantisation tables, scale table).
#include <cstring>

#include "mdec_internal.h"

// Holds the decoder's single state and feeds it. A decode command copies its words into the input
// buffer and opens them for reading, while the two table commands change only the tables used by
// later decodes. Register writes merely record a pending command or the control bits; the status
// word is worked out afresh from these and from the read positions. No pixels are decoded here:
// that waits until output is read.
RuzeMdecState g_ruze_mdec = {};

namespace {

constexpr std::uint32_t kStatusOutputEmpty = 1u << 31;
constexpr std::uint32_t kStatusBusy = 1u << 29;
constexpr std::uint32_t kStatusDataIn = 1u << 28;
constexpr std::uint32_t kStatusDataOut = 1u << 27;
constexpr std::uint32_t kStatusBlock = 4u << 16;
constexpr std::uint32_t kControlReset = 1u << 31;
constexpr std::uint32_t kControlDataOut = 1u << 29;
constexpr std::uint32_t kControlDataIn = 1u << 30;

// Empties input and output by closing their windows. The padding scan refers to input positions,
// so it must be dropped with them. Command, tables and error flag are left to the caller.
void clear_transfer(RuzeMdecState& m) {
    m.input_pos = m.input_size = 0;
    m.pixel_pos = m.pixel_size = 0;
    m.data_scan_from = m.data_scan_at = 0;
}

// A rejected command also abandons the transfer in progress, and the latched error makes reads
// return zeros until it is cleared.
int fail_command(RuzeMdecState& m) {
    clear_transfer(m);
    m.decode_error = true;
    return -1;
}

// Bytes of the words as the console's little-endian memory holds them.
void word_bytes(const std::uint32_t* data, std::size_t words, std::uint8_t* out) {
    // Shifts give the same byte order on any host: 0x11223344 is stored as 44 33 22 11.
    for (std::size_t i = 0; i < words; ++i) {
        const std::uint32_t w = data[i];
        out[4 * i] = static_cast<std::uint8_t>(w);
        out[4 * i + 1] = static_cast<std::uint8_t>(w >> 8);
        out[4 * i + 2] = static_cast<std::uint8_t>(w >> 16);
        out[4 * i + 3] = static_cast<std::uint8_t>(w >> 24);
    }
}

// Decoding is lazy, so output counts as ready when pixels are waiting or when unread input could
// still produce some. A latched error or a pending register command rules out the second case.
bool output_ready(const RuzeMdecState& m, bool busy_with_input) {
    return m.pixel_pos < m.pixel_size || (busy_with_input && !m.decode_error && !m.io_pending);
}

}  // namespace

bool mdec::input_has_data(void) {
    RuzeMdecState& m = g_ruze_mdec;
    // Status polls repeat this scan; a run of padding is walked once per input position.
    std::size_t pos = m.input_pos;
    // Everything from data_scan_from up to data_scan_at is known padding, so a position inside
    // that stretch can jump to its end. The decoder's own input_pos isn't moved.
    if (m.data_scan_from <= pos && pos <= m.data_scan_at) pos = m.data_scan_at;
    while (pos + 2 <= m.input_size && (m.input[pos] | m.input[pos + 1] << 8) == kPadding) pos += 2;
    m.data_scan_from = m.input_pos;
    m.data_scan_at = pos;
    // Input is read in halfwords, so a single byte left over doesn't count as data.
    return pos + 2 <= m.input_size;
}

// Keeps both table sets across the full reset, which would zero them, by copying them out and
// back.
void Ruze_MdecReset(void) {
    const MdecTables tables = g_ruze_mdec.tables;
    const MdecTables transfer = g_ruze_mdec.transfer_tables;
    Ruze_MdecResetState();
    g_ruze_mdec.tables = tables;
    g_ruze_mdec.transfer_tables = transfer;
}

// The input and macroblock buffers keep their old bytes, but the closed windows put these out of
// reach.
void Ruze_MdecResetState(void) {
    RuzeMdecState& m = g_ruze_mdec;
    std::memset(&m.tables, 0, sizeof m.tables);
    std::memset(&m.transfer_tables, 0, sizeof m.transfer_tables);
    clear_transfer(m);
    m.command = 0;
    m.decode_error = false;
    m.io_command = 0;
    m.io_pending = false;
    m.io_control = 0;
}

void Ruze_MdecWrite(std::uint32_t offset, std::uint32_t value) {
    RuzeMdecState& m = g_ruze_mdec;
    if (offset == 0) {
        m.io_command = value;
        m.io_pending = true;
    } else if (offset == 4) {
        // The reset comes before the enable bits are stored, so one write can reset the decoder
        // and set new enables. The tables survive this reset.
        if (value & kControlReset) {
            clear_transfer(m);
            m.command = 0;
            m.decode_error = false;
            m.io_command = 0;
            m.io_pending = false;
        }
        m.io_control = value & (kControlDataIn | kControlDataOut);
    }
}

std::uint32_t Ruze_MdecReadStatus(void) {
    const RuzeMdecState& m = g_ruze_mdec;
    const bool has_data = mdec::input_has_data();
    const bool busy = m.io_pending || has_data;
    const bool ready = output_ready(m, has_data);
    // Bits 25 to 28 of the current command appear in the status as bits 23 to 26.
    std::uint32_t status = kStatusBlock | ((m.command >> 25) & 0xF) << 23;
    if (!ready) status |= kStatusOutputEmpty;
    if (busy) status |= kStatusBusy;
    if (m.io_pending && (m.io_control & kControlDataIn)) status |= kStatusDataIn;
    if (ready && (m.io_control & kControlDataOut)) status |= kStatusDataOut;
    if (busy) {
        // The field holds the unread words minus one: 32 words left give 31. With a pending
        // command and no input this is -1, hence the signed type, and the mask turns it into
        // 0xFFFF, the same as when idle.
        const std::int64_t remaining = static_cast<std::int64_t>(m.input_size - m.input_pos) / 4 - 1;
        status |= static_cast<std::uint32_t>(remaining) & 0xFFFF;
    } else {
        status |= 0xFFFF;
    }
    return status;
}

int Ruze_MdecCommand(std::uint32_t value, const std::uint32_t* data, std::size_t words) {
    RuzeMdecState& m = g_ruze_mdec;
    const int expected = Ruze_MdecCommandWords(value);
    // The word count must match the command exactly, and data may be null only when no words are
    // expected.
    if (expected < 0 || words != static_cast<std::size_t>(expected) || (words != 0 && !data)) return fail_command(m);
    const std::uint32_t kind = mdec::command_kind(value);
    if (kind == mdec::kCommandQuant) {
        // Sized for the longer form of 32 words. With bit 0 clear just 16 words arrive, so the
        // second half stays unset and the chroma table is left alone.
        std::uint8_t bytes[128];
        word_bytes(data, words, bytes);
        std::memcpy(m.tables.luma, bytes, 64);
        if (value & 1) std::memcpy(m.tables.chroma, bytes + 64, 64);
    } else if (kind == mdec::kCommandScale) {
        std::uint8_t bytes[128];
        word_bytes(data, words, bytes);
        for (int i = 0; i < 64; ++i) {
            // Entries are signed halfwords, low byte first. The two passes keep different
            // precision: 23170 is stored as 2896 for vertical and 1448 for horizontal.
            const auto s = static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
            m.tables.vertical[i] = static_cast<std::int16_t>(s >> 3);
            m.tables.horizontal[i] = static_cast<std::int16_t>(s >> 4);
        }
    } else {
        word_bytes(data, words, m.input);
        m.input_pos = 0;
        m.input_size = words * 4;
        m.data_scan_from = m.data_scan_at = 0;
        // The decode works on a snapshot, so tables uploaded while it is still being read don't
        // change its remaining macroblocks.
        m.transfer_tables = m.tables;
        m.command = value;
        m.pixel_pos = m.pixel_size = 0;
        // A valid decode command ends an earlier error; table commands leave it latched.
        m.decode_error = false;
    }
    return 0;
}

// The decode length comes from the low 16 bits, so it is at most 65,535 words. An unknown kind
// gives -1, which Ruze_MdecCommand rejects.
int Ruze_MdecCommandWords(std::uint32_t value) {
    switch (mdec::command_kind(value)) {
        case mdec::kCommandDecode: return static_cast<int>(value & 0xFFFF);
        case mdec::kCommandQuant: return (value & 1) ? 32 : 16;
        case mdec::kCommandScale: return 32;
        default: return -1;
    }
}

std::size_t Ruze_MdecMacroblockBytes(std::uint32_t value) {
    // Indexed by depth: 8 by 8 pixels at four and eight bits, then 16 by 16 at three and two bytes
    // per pixel.
    static constexpr std::size_t kBytes[4] = {32, 64, 768, 512};
    return kBytes[mdec::command_depth(value)];
}

// Bit 0 of the mode is inverted into bit 27 and bit 1 is copied to bit 25. Mode 0 sets just bit
// 27, mode 3 just bit 25; the other bits of the word pass through.
std::uint32_t Ruze_MdecInCommand(std::uint32_t word, int mode) {
    const std::uint32_t kept = word & ~((1u << 27) | (1u << 25));
    return kept | (1u - (static_cast<std::uint32_t>(mode) & 1u)) << 27 | ((static_cast<std::uint32_t>(mode) >> 1) & 1u) << 25;
}
