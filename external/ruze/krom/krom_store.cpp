// One store serves both of the BIOS's glyph look-ups: bank 1 holds glyphs 0-523, bank 2 starts at
// glyph 524, which is where the level-1 kanji arithmetic of Krom2RawAdd lands for 0x889F.
#include <cstdio>
#include <cstring>
#include <vector>

#include "ruze/krom.h"
#include "ruze/log.h"

namespace {
// The built-in banks, read-only: bank 1 in bytes 0-15,717, bank 2 in bytes 15,720-104,667; the two
// bytes after each bank are blank.
const std::uint8_t g_krom_builtin[RUZE_KROM_SIZE] = {
#include "krom_builtin.inc"
};
std::uint8_t g_krom_loaded[RUZE_KROM_SIZE] = {};
const std::uint8_t* g_krom_font = g_krom_builtin;
}  // namespace

const std::uint8_t* Ruze_KromFont(void) { return g_krom_font; }

int Ruze_KromLoad(const void* data, std::size_t size) {
    if (!data) return -1;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (size == RUZE_KROM_SIZE) {
        std::memcpy(g_krom_loaded, bytes, RUZE_KROM_SIZE);
    } else if (size == RUZE_KROM_BANKS_SIZE) {
        std::memset(g_krom_loaded, 0, RUZE_KROM_SIZE);
        std::memcpy(g_krom_loaded, bytes, RUZE_KROM_BANK1_SIZE);
        std::memcpy(g_krom_loaded + RUZE_KROM_BANK2_OFFSET, bytes + RUZE_KROM_BANK1_SIZE, RUZE_KROM_BANK2_SIZE);
    } else {
        RUZE_LOG(RUZE_LOG_WARN, "kanji ROM of %zu bytes ignored", size);
        return -1;
    }
    g_krom_font = g_krom_loaded;
    return 0;
}

int Ruze_KromLoadFile(const char* path) {
    if (!path) return -1;
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        RUZE_LOG(RUZE_LOG_WARN, "cannot open kanji ROM %s", path);
        return -1;
    }
    // One byte more than the largest accepted image tells an oversized file apart.
    std::vector<std::uint8_t> image(RUZE_KROM_SIZE + 1);
    std::size_t got = std::fread(image.data(), 1, image.size(), f);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return -1;
    return Ruze_KromLoad(image.data(), got);
}

void Ruze_KromReset(void) { g_krom_font = g_krom_builtin; }
