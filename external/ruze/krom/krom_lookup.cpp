// Shift-JIS code to glyph: the BIOS's index table and its older range arithmetic.
#include "ruze/krom.h"

#include "krom_table.h"

namespace {
using namespace ruze::krom;

// 0x889F lands on glyph 524: (0x88 * 188 + 0x9F - 1) * 30 - 756,060 = 524 * 30.
constexpr long kKanjiBias = 756060;

// The font pointer is read on each call, so a ROM loaded later is used at once, while addresses
// handed out earlier still point into the previous font.
u_long address_of(std::size_t offset) { return reinterpret_cast<u_long>(Ruze_KromFont() + offset); }

std::size_t bank_offset(unsigned code) { return code >= kBank2First ? RUZE_KROM_BANK2_OFFSET : 0; }
}  // namespace

int Krom2Offset(unsigned int c) { return index_of(c); }

u_long sov_native_card_krom(unsigned int code) {
    code &= 0xFFFF;
    std::size_t bank_size;
    if (code >= kBank1First && code <= 0x84BF) bank_size = RUZE_KROM_BANK1_SIZE;
    else if (code >= kBank2First && code <= kBank2Last) bank_size = RUZE_KROM_BANK2_SIZE;
    else return RUZE_KROM_NONE;
    std::size_t offset = static_cast<std::size_t>(Krom2Offset(code)) * RUZE_KROM_GLYPH_SIZE;
    // Unassigned codes can carry an index past the bank's glyphs, such as 599 for 0x8397 in a bank
    // of 524, so the whole glyph has to fit.
    if (offset + RUZE_KROM_GLYPH_SIZE > bank_size) return RUZE_KROM_NONE;
    return address_of(bank_offset(code) + offset);
}

u_long sov_native_openbios_krom(unsigned int c) {
    c &= 0xFFFF;
    bool bank1 = c >= kBank1First && c <= kBank1Last;
    bool bank2 = c >= kBank2First && c <= kBank2Last;
    if (!bank1 && !bank2) return RUZE_KROM_NONE;
    return address_of(bank_offset(c) + static_cast<std::size_t>(Krom2Offset(c)) * RUZE_KROM_GLYPH_SIZE);
}

u_long Krom2RawAdd(unsigned int code) {
    code &= 0xFFFF;
    if (code >= kBank2First && code <= kBank2Last) {
        unsigned high = code >> 8, low = code & 0xFF;
        // Each lead byte covers 188 trail codes, and 0x7F is unused, so later trail bytes move
        // down one. 0x8980 gives 25,883, hence byte 20,430, which is glyph 681.
        long index = static_cast<long>(high * 188 + low) - (low >= 0x7F ? 1 : 0);
        return address_of(static_cast<std::size_t>(30 * index - kKanjiBias));
    }
    if (code < kBank1First || code > kBank1Last) return RUZE_KROM_NONE;
    std::size_t before = 0;
    // `before` sums the glyphs of the ranges already passed: 0x8180 follows 63 of them and yields
    // glyph 63. The ranges ascend, so a code below the next start lies in a gap.
    for (const KromRange& r : kNonKanji) {
        if (code < r.first) break;
        if (code <= r.last) return address_of(RUZE_KROM_GLYPH_SIZE * (before + code - r.first));
        before += r.last - r.first + 1u;
    }
    // Codes between the ranges: the BIOS answers with its first glyph.
    return address_of(0);
}
