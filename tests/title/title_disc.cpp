#include "title/title_disc.h"

#include <cstring>
#include <string>
#include <vector>

#include "cd/cd_test_compressor.h"
#include "game/audio/zemo_fixture_disc.h"
#include "movie/movie_test_str.h"
#include "overlays/overlay_entries.h"
#include "support/unit_image.h"
#include "title/title_image.h"

namespace title_test {

namespace {

using Bytes = std::vector<std::uint8_t>;

void put32(Bytes& out, std::size_t at, std::uint32_t v) {
    if (out.size() < at + 4) out.resize(at + 4);
    std::memcpy(out.data() + at, &v, 4);
}

// "ZEMO" as the driver compares it: one little-endian word.
constexpr std::uint32_t k_zemo = 0x4F4D455A;

// A sample bank with no articulations and one silent ADPCM block that ends and repeats.
Bytes silent_bank(std::uint32_t key) {
    Bytes bank(64 + 16, 0);
    put32(bank, 0, k_zemo);
    put32(bank, 4, key);
    put32(bank, 16, 0x1010);  // sound-RAM destination
    put32(bank, 20, 16);      // sample bytes
    bank[64 + 1] = 0x07;
    return bank;
}

// A song container: the sequence (or definitions) as section 1, the bank as section 2.
Bytes container(const Bytes& first, const Bytes& second) {
    Bytes file(12, 0);
    put32(file, 0, 2);
    put32(file, 4, 12);
    put32(file, 8, static_cast<std::uint32_t>(12 + first.size()));
    file.insert(file.end(), first.begin(), first.end());
    file.insert(file.end(), second.begin(), second.end());
    return file;
}

// Effect definitions: no programs (every table entry 0xFFFF), then an empty sequence region.
Bytes no_effects(void) {
    Bytes defs(16 + 2304 + 16, 0);
    put32(defs, 0, k_zemo);
    std::memset(defs.data() + 16, 0xFF, 1536);
    return defs;
}

// A song whose channel mask is empty: it plays nothing.
Bytes silent_song(void) {
    Bytes song(64, 0);
    put32(song, 0, k_zemo);
    return song;
}

bool write(const std::filesystem::path& root, const std::string& relative, const Bytes& bytes) {
    const std::filesystem::path path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    return test_write_file(path.string(), bytes);
}

Bytes tagged(std::uint32_t id, std::size_t size) {
    Bytes image(size);
    for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<std::uint8_t>(i * 7 + id);
    std::memcpy(image.data(), &id, sizeof id);
    return image;
}

}  // namespace

bool write_title_disc(const std::filesystem::path& root) {
    TestUnitImage title = title_image();
    // The image as the disc holds it begins with the word the loader identifies the title by.
    std::memcpy(title.bytes.data(), &g_title_overlay_id, sizeof g_title_overlay_id);
    if (!write(root, "SLUS_047.29", zemo_fixture::resident_executable()) ||
        !write(root, "MAP/FDATA/FONT.PRS", cd_test::compress(tagged(0x464F4E54, 256))) ||
        !write(root, "BIN/MOVIE.BIN", cd_test::compress(tagged(0x4D4F5649, 64))) ||
        !write(root, "BIN/TITLE.BIN", cd_test::compress(title.bytes)) ||
        !write(root, "SOUND/EFFECT.SET", cd_test::compress(container(no_effects(), silent_bank(0x00010001)))) ||
        !write(root, "SOUND/MSC_DATA.DAT", cd_test::compress(container(silent_song(), silent_bank(0x00020001)))))
        return false;
    movie_test::write_opening_movie(root);
    return std::filesystem::is_regular_file(root / "MOVIE" / "OPEN.STR");
}

}  // namespace title_test
