// libFuzzer target: the ISO 9660 reader over a hostile volume. The input's first byte picks the
// layout (bits 0-1) and what the rest is (bit 7): the whole volume from the descriptor's sector
// on, or only the root directory's bytes behind a fixed descriptor, so that mutations reach the
// records quickly.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "disc/disc_image.h"
#include "disc/iso9660_reader.h"

namespace {

// File data carried by one sector; the divisor wherever a byte count is turned into sectors.
constexpr std::size_t user_bytes = 2048;
constexpr std::size_t raw_bytes = 2352;
constexpr std::size_t first_sector = 16;
constexpr std::uint8_t sync[12] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

constexpr std::size_t root_sector = 18;
// Stores v little-endian in p[0..3] and big-endian in p[4..7] in one pass, as ISO 9660 writes its
// 32-bit numbers: byte i goes to offsets i and 7 - i. For 18, p[0] and p[7] become 18 and the six
// bytes between stay 0.
void put_both_endian(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = p[7 - i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::vector<std::uint8_t> cooked_image(const std::uint8_t* data, std::size_t size, bool whole_volume) {
    if (whole_volume) {
        // The extra sector makes room for a partial last one and for an empty input: 0 bytes give
        // 17 sectors, 2048 bytes give 18, so the copy below always fits.
        const std::size_t sectors = first_sector + 1 + size / user_bytes;
        std::vector<std::uint8_t> image(sectors * user_bytes, 0);
        std::memcpy(image.data() + first_sector * user_bytes, data, size);
        // Written after the copy, so the input cannot destroy the identifier. The type byte before
        // it remains the input's.
        std::memcpy(image.data() + first_sector * user_bytes + 1, "CD001", 5);
        return image;
    }
    const std::size_t sectors = root_sector + 1 + size / user_bytes + 1;
    std::vector<std::uint8_t> image(sectors * user_bytes, 0);
    std::uint8_t* pvd = image.data() + first_sector * user_bytes;
    pvd[0] = 1;
    std::memcpy(pvd + 1, "CD001", 5);
    // Logical block size, little-endian: 0x0800 is 2048.
    pvd[128] = 0x00;
    pvd[129] = 0x08;
    // The root's directory record lies inside the descriptor: 34 bytes long, extent at +2, size at
    // +10, directory flag at +25, and a one-byte name whose value is 0.
    std::uint8_t* root = pvd + 156;
    root[0] = 34;
    put_both_endian(root + 2, root_sector);
    // The declared size follows the input, so mutated lengths move the directory's end too. An
    // empty input declares one byte, which keeps the root from having size zero.
    put_both_endian(root + 10, static_cast<std::uint32_t>(size ? size : 1));
    root[25] = 0x02;
    root[32] = 1;
    std::memcpy(image.data() + root_sector * user_bytes, data, size);
    return image;
}

// Every sector wrapped as Mode 2; the submode's Form 2 bit comes from the data itself.
std::vector<std::uint8_t> wrapped_image(const std::uint8_t* data, std::size_t size, bool whole_volume) {
    const std::vector<std::uint8_t> cooked = cooked_image(data, size, whole_volume);
    const std::size_t sectors = cooked.size() / user_bytes;
    std::vector<std::uint8_t> image(sectors * raw_bytes, 0);
    for (std::size_t lba = 0; lba < sectors; ++lba) {
        std::uint8_t* s = image.data() + lba * raw_bytes;
        std::memcpy(s, sync, sizeof sync);
        s[15] = 2;
        // The descriptor's sector is kept Form 1 whatever its content, while the others take bit
        // 0x20 from their own eighth data byte.
        s[18] = static_cast<std::uint8_t>(lba == first_sector ? 0 : cooked[lba * user_bytes + 7] & 0x20);
        // User data starts after 12 sync, 4 header and 8 subheader bytes. The 280 bytes behind it
        // stay zero.
        std::memcpy(s + 24, cooked.data() + lba * user_bytes, user_bytes);
    }
    return image;
}

// Raw bytes as given, with only sector 16's sync, mode and identifier forced.
std::vector<std::uint8_t> raw_image(const std::uint8_t* data, std::size_t size) {
    const std::size_t sectors = first_sector + 1 + size / raw_bytes;
    std::vector<std::uint8_t> image(sectors * raw_bytes, 0);
    std::memcpy(image.data() + first_sector * raw_bytes, data, size);
    std::uint8_t* s = image.data() + first_sector * raw_bytes;
    std::memcpy(s, sync, sizeof sync);
    // Mode 1 has no subheader, so user data begins at byte 16 and the identifier at 17. These
    // writes follow the copy for the same reason as in cooked_image.
    s[15] = 1;
    std::memcpy(s + 17, "CD001", 5);
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The selector byte must exist before it is read, and the cap bounds the image written for
    // each input.
    if (size < 1 || size > 4 * 1024 * 1024) return 0;
    const bool whole_volume = (data[0] & 0x80) != 0;
    std::vector<std::uint8_t> image;
    // The low seven bits are reduced modulo 3, so 0x81 means a wrapped whole volume. The raw
    // layout ignores whole_volume.
    switch ((data[0] & 0x7F) % 3) {
    case 0: image = cooked_image(data + 1, size - 1, whole_volume); break;
    case 1: image = wrapped_image(data + 1, size - 1, whole_volume); break;
    default: image = raw_image(data + 1, size - 1); break;
    }
    // Built on the first call and reused by later ones; the process id keeps parallel workers off
    // each other's file, and the destructor removes it at exit.
    static const struct Scratch {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("sov-iso-fuzz-" + std::to_string(getpid()) + ".img");
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    } scratch;
    const std::filesystem::path& path = scratch.path;
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // open runs. Truncation drops the tail of a longer previous image.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));

    sov::launcher::DiscImage disc;
    if (disc.open(path) != sov::launcher::DiscImage::Status::Ok) return 0;
    sov::launcher::Iso9660Reader reader;
    const bool listed = reader.read(disc);
    // Checked even when read failed, so a partly filled list has to obey the same rules.
    for (const auto& file : reader.files()) {
        // The addition is done in 64 bits, so a large lba cannot wrap past the check. Sizes round
        // up: 2049 bytes at lba 47 need sectors 47 and 48, which a 48-sector image lacks. An empty
        // file may start right at the end.
        if (std::uint64_t{file.lba} + (file.bytes + user_bytes - 1) / user_bytes > disc.sector_count())
            __builtin_trap();
        // Every component must be a plain name: the list decides what is written below a folder.
        std::size_t start = 0;
        while (true) {
            // In the last component end is npos, and substr clamps the huge length to the rest of
            // the path. A doubled or trailing slash yields an empty name and traps.
            const std::size_t end = file.path.find('/', start);
            const std::string name = file.path.substr(start, end - start);
            if (name.empty() || name == "." || name == ".." || name.find_first_of(":\\") != std::string::npos)
                __builtin_trap();
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    if (listed) {
        // Results are discarded here; these calls just run the content paths over whatever was
        // listed.
        reader.boot_executable(disc);
        std::string content;
        for (const auto& file : reader.files()) sov::launcher::Iso9660Reader::read_file(disc, file, content);
    }
    return 0;
}
