// The mods' seed and option choices travel inside a save's spare tail (bytes 13,288 on), which the
// save's own checksum (bytes 0 to 13,279) does not cover, so saves stay valid for the game.
#include <cstring>

#include "card/card_internal.h"
#include "mods/mods_host.h"

namespace {
constexpr std::size_t kGameIdAt = 596;
constexpr std::size_t kSeedBlockAt = 13288;
// The seed block takes 20 bytes (magic 8, game id 2, zero 2, seed 4, checksum 4) and so ends at
// 13,308, short of this one.
constexpr std::size_t kOptionsBlockAt = 13320;
constexpr std::size_t kOptionsTextAt = 13332;
constexpr int kOptionsTextMax = 3048;
constexpr char kSeedMagic[8] = {'S', 'O', 'V', 'S', 'E', 'E', 'D', '1'};
constexpr char kOptionsMagic[8] = {'S', 'O', 'V', 'O', 'P', 'T', 'S', '1'};
static_assert(kOptionsTextAt + kOptionsTextMax + 4 == SOV_CARD_SAVE_SIZE, "the options block fills the tail");

std::uint32_t fnv1a(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 16777619u;
    }
    return h;
}

// Integers are stored low byte first by hand, so the blocks read the same on a host of either byte
// order.
void put16(std::uint8_t* at, std::uint16_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint16_t get16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }
std::uint32_t get32(const std::uint8_t* at) {
    // Each byte is widened before its shift, since a top byte of 0x80 or more moved up by 24 would
    // not fit a signed int.
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}
}  // namespace

// False means the mods gave neither a seed nor text; copy has been overwritten by then and is no
// result to use. The save must hold SOV_CARD_SAVE_SIZE bytes and lie outside copy.
bool card_with_mod_data(const std::uint8_t* save, std::vector<std::uint8_t>& copy) {
    std::uint16_t game_id = get16(save + kGameIdAt);
    std::uint32_t seed = 0;
    bool has_seed = sov_native_mods_save_seed(game_id, &seed) == 1;
    // The copy comes first because the mods' text is written straight into it.
    copy.assign(save, save + SOV_CARD_SAVE_SIZE);
    int text = sov_native_mods_save_choices(game_id, reinterpret_cast<char*>(copy.data() + kOptionsTextAt),
                                            kOptionsTextMax);
    if (text < 0 || text > kOptionsTextMax) text = 0;
    if (!has_seed && text == 0) return false;
    std::uint8_t* out = copy.data();
    if (has_seed) {
        std::memcpy(out + kSeedBlockAt, kSeedMagic, 8);
        put16(out + kSeedBlockAt + 8, game_id);
        put16(out + kSeedBlockAt + 10, 0);
        put32(out + kSeedBlockAt + 12, seed);
        put32(out + kSeedBlockAt + 16, fnv1a(out + kSeedBlockAt, 16));
    }
    if (text > 0) {
        std::memcpy(out + kOptionsBlockAt, kOptionsMagic, 8);
        put16(out + kOptionsBlockAt + 8, game_id);
        put16(out + kOptionsBlockAt + 10, static_cast<std::uint16_t>(text));
        // For 100 bytes of text this is 13,332 + 100 - 13,320 = 112, the 12-byte header and the
        // text. The checksum then goes right behind the text, at 13,432.
        std::size_t covered = kOptionsTextAt + static_cast<std::size_t>(text) - kOptionsBlockAt;
        put32(out + kOptionsTextAt + text, fnv1a(out + kOptionsBlockAt, covered));
    } else {
        // The mods had nothing to say: keep the caller's own tail bytes where the text was offered.
        std::memcpy(out + kOptionsTextAt, save + kOptionsTextAt, kOptionsTextMax);
    }
    return true;
}

void card_note_mod_data(const std::uint8_t* save) {
    std::uint16_t game_id = get16(save + kGameIdAt);
    const std::uint8_t* seed = save + kSeedBlockAt;
    // The block's id must equal the save's own, so a block that belongs to another game id is
    // ignored. A rejected seed does not stop the options below from being read.
    if (std::memcmp(seed, kSeedMagic, 8) == 0 && get16(seed + 8) == game_id && get32(seed + 16) == fnv1a(seed, 16))
        sov_native_mods_save_loaded(game_id, get32(seed + 12));
    const std::uint8_t* options = save + kOptionsBlockAt;
    if (std::memcmp(options, kOptionsMagic, 8) != 0 || get16(options + 8) != game_id) return;
    std::uint16_t length = get16(options + 10);
    // The length comes from the save, so it is bounded before it is used to find the checksum; at
    // 3,048 the checksum ends exactly at the save's end.
    if (length > kOptionsTextMax) return;
    std::size_t covered = kOptionsTextAt + length - kOptionsBlockAt;
    if (get32(save + kOptionsTextAt + length) != fnv1a(options, covered)) return;
    sov_native_mods_choices_loaded(game_id, reinterpret_cast<const char*>(save + kOptionsTextAt), length);
}
