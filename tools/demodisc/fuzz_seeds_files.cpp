// First inputs of the fuzz targets of the files a player brings: a cue sheet, an ISO 9660 volume
// in each of the sector layouts, a raw memory card holding a save of this game, and a mod's
// mod.json with every key, each well-formed, so that mutations start inside the formats.
#include "fuzz_seeds_files.h"

#include <cstring>
#include <string>

#include "core/edition.h"
#include "mods/mod_manifest.h"

namespace fuzz_seeds {
namespace {

constexpr std::size_t k_sector = 2048;
constexpr std::size_t k_raw_sector = 2352;

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

void put_both_endian32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = p[7 - i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void put_both_endian16(std::uint8_t* p, std::uint16_t v) {
    p[0] = p[3] = static_cast<std::uint8_t>(v);
    p[1] = p[2] = static_cast<std::uint8_t>(v >> 8);
}

// One directory record: its extent, its length, directory or file, and its name (0 and 1 are
// the folder itself and its parent).
void put_record(Bytes& folder, std::uint32_t lba, std::uint32_t bytes, bool directory, const std::string& name) {
    const std::size_t length = (33 + name.size() + 1) & ~std::size_t{1};
    Bytes r(length, 0);
    r[0] = static_cast<std::uint8_t>(length);
    put_both_endian32(&r[2], lba);
    put_both_endian32(&r[10], bytes);
    const std::uint8_t date[7] = {99, 12, 31, 23, 59, 0, 0};
    std::memcpy(&r[18], date, sizeof date);
    r[25] = directory ? 0x02 : 0x00;
    put_both_endian16(&r[28], 1);
    r[32] = static_cast<std::uint8_t>(name.size());
    std::memcpy(&r[33], name.data(), name.size());
    folder.insert(folder.end(), r.begin(), r.end());
}

// A volume of sectors 16 on: the primary descriptor, the terminator, the root folder (sector 18)
// with SYSTEM.CNF and a folder BIN holding one file, and the files' sectors.
Bytes iso_volume(void) {
    constexpr std::uint32_t root = 18, bin = 19, system_cnf = 20, field = 21, sectors = 23;
    const std::string boot = "BOOT = cdrom:\\" + std::string(sov_edition_boot_executable) + ";1\r\nTCB = 4\r\n";
    Bytes volume((sectors - 16) * k_sector, 0);
    std::uint8_t* pvd = volume.data();
    pvd[0] = 1;
    std::memcpy(pvd + 1, "CD001", 5);
    pvd[6] = 1;
    std::memcpy(pvd + 8, "PLAYSTATION", 11);
    std::memcpy(pvd + 40, "SOV_DEMO", 8);
    put_both_endian32(pvd + 80, sectors);
    put_both_endian16(pvd + 120, 1);
    put_both_endian16(pvd + 124, 1);
    put_both_endian16(pvd + 128, k_sector);
    Bytes root_record;
    put_record(root_record, root, k_sector, true, std::string(1, '\0'));
    std::memcpy(pvd + 156, root_record.data(), 34);
    pvd[881] = 1;
    std::uint8_t* end = volume.data() + k_sector;
    end[0] = 255;
    std::memcpy(end + 1, "CD001", 5);
    end[6] = 1;

    Bytes folder;
    put_record(folder, root, k_sector, true, std::string(1, '\0'));
    put_record(folder, root, k_sector, true, std::string(1, '\1'));
    put_record(folder, bin, k_sector, true, "BIN");
    put_record(folder, system_cnf, static_cast<std::uint32_t>(boot.size()), false, "SYSTEM.CNF;1");
    std::memcpy(volume.data() + (root - 16) * k_sector, folder.data(), folder.size());
    Bytes sub;
    put_record(sub, bin, k_sector, true, std::string(1, '\0'));
    put_record(sub, root, k_sector, true, std::string(1, '\1'));
    put_record(sub, field, 2 * k_sector, false, "FIELD.BIN;1");
    std::memcpy(volume.data() + (bin - 16) * k_sector, sub.data(), sub.size());
    std::memcpy(volume.data() + (system_cnf - 16) * k_sector, boot.data(), boot.size());
    for (std::size_t i = 0; i < 2 * k_sector; ++i)
        volume[(field - 16) * k_sector + i] = static_cast<std::uint8_t>(i * 13);
    return volume;
}

// The same sectors as raw Mode 2 Form 1 sectors: sync, header, subheader, data and an unchecked tail.
Bytes raw_volume(const Bytes& cooked) {
    static const std::uint8_t sync[12] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    Bytes raw;
    for (std::size_t at = 0; at < cooked.size(); at += k_sector) {
        Bytes s(k_raw_sector, 0);
        std::memcpy(s.data(), sync, sizeof sync);
        const std::size_t lba = 16 + at / k_sector + 150;
        s[12] = static_cast<std::uint8_t>(lba / 75 / 60 / 10 << 4 | lba / 75 / 60 % 10);
        s[13] = static_cast<std::uint8_t>(lba / 75 % 60 / 10 << 4 | lba / 75 % 60 % 10);
        s[14] = static_cast<std::uint8_t>(lba % 75 / 10 << 4 | lba % 75 % 10);
        s[15] = 2;
        s[18] = s[22] = 0x08;
        std::memcpy(s.data() + 24, cooked.data() + at, k_sector);
        raw.insert(raw.end(), s.begin(), s.end());
    }
    return raw;
}

// A 128-byte directory frame with its closing XOR.
void put_frame(std::uint8_t* frame, std::uint8_t state, std::uint32_t size, std::uint16_t next, const char* name) {
    std::memset(frame, 0, 128);
    frame[0] = state;
    std::memcpy(frame + 4, &size, 4);
    std::memcpy(frame + 8, &next, 2);
    if (name != nullptr) std::memcpy(frame + 10, name, std::strlen(name));
    std::uint8_t x = 0;
    for (int i = 0; i < 127; ++i) x ^= frame[i];
    frame[127] = x;
}

// A raw card: the header frame, a save of two blocks in blocks 0 and 1, the rest free.
Bytes memory_card(const Bytes& save) {
    Bytes card(131072, 0);
    card[0] = 'M';
    card[1] = 'C';
    card[127] = 'M' ^ 'C';
    // A save's card name: the region letters, the catalogue number and the game's own part.
    const std::string name = "BA" + std::string(sov_edition_catalogue_number) + "SOV00";
    put_frame(&card[128], 0x51, static_cast<std::uint32_t>(save.size()), 1, name.c_str());
    put_frame(&card[256], 0x53, 0, 0xFFFF, nullptr);
    for (int block = 2; block < 15; ++block) put_frame(&card[128 * (block + 1)], 0xA0, 0, 0xFFFF, nullptr);
    std::memcpy(&card[8192], save.data(), save.size());
    return card;
}

std::string manifest(void) {
    const std::string api = std::to_string(sov::mods::mod_api_level);
    return R"({"id": "fuzz.mod", "name": "A mod", "version": "1.2.3", "game": ")" +
           std::string(sov_edition_catalogue_number) + R"(", "api": )" + api + R"(,
  "author": "Someone", "description": "Does things",
  "switches": {"skip_movies": true, "always_run": false},
  "scripts": ["main.lua", "lib/more.lua"],
  "requires": {"b.mod": ">=1.0.0 <2.0.0", "a.mod": "*"}, "optional": {"c": "1.0.0"},
  "incompatible": {"d": "<3.0.0"}, "load_after": ["e", "f"],
  "in_game_toggle": true, "seed": true,
  "options": [{"id": "speed", "name": "Speed", "per_game": true, "default": "fast",
               "choices": [{"id": "slow", "name": "Slow"},
                           {"id": "fast", "name": "Fast", "description": "d", "switches": {"always_run": true}}]}]}
)";
}

}  // namespace

bool write_file_seeds(const SeedWriter& seed, const Bytes& save) {
    const Bytes one_track = text("FILE \"GAME.BIN\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n");
    const Bytes two_tracks = text(
        "REM GENRE Game\r\nFILE \"GAME.BIN\" BINARY\r\n  TRACK 01 MODE2/2352\r\n    INDEX 01 00:00:00\r\n"
        "  TRACK 02 AUDIO\r\n    PREGAP 00:02:00\r\n    INDEX 00 00:00:10\r\n    INDEX 01 00:00:12\r\n");
    const Bytes volume = iso_volume();
    const Bytes root(volume.begin() + 2 * k_sector, volume.begin() + 3 * k_sector);
    const Bytes card = memory_card(save);
    const Bytes directory(card.begin(), card.begin() + 8192);
    // The ISO target's first byte: layout 0 cooked, 1 wrapped in Mode 2 sectors, 2 raw; bit 7 the
    // whole volume rather than the root folder behind a fixed descriptor.
    return seed("cue_sheet_fuzzer", 0, {}, one_track) && seed("cue_sheet_fuzzer", 1, {}, two_tracks) &&
           seed("iso9660_fuzzer", 0, {0x00}, root) && seed("iso9660_fuzzer", 1, {0x01}, root) &&
           seed("iso9660_fuzzer", 2, {0x80}, volume) && seed("iso9660_fuzzer", 3, {0x81}, volume) &&
           seed("iso9660_fuzzer", 4, {0x02}, raw_volume(volume)) &&
           // Odd first byte: the card as it is; even: laid over an empty card.
           seed("memory_card_fuzzer", 0, {0x01}, card) && seed("memory_card_fuzzer", 1, {0x00}, directory) &&
           seed("mod_manifest_fuzzer", 0, {}, text(manifest()));
}

}  // namespace fuzz_seeds
