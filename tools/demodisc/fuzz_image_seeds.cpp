// The registry of program-image seed writers and the files they write.
#include "fuzz_image_seeds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/edition.h"
#include "support/fuzz_images.h"
#include "support/unit_image.h"

namespace fuzz_seeds {
namespace {

namespace fs = std::filesystem;

struct Entry {
    const char* image;
    bool (*write_seeds)(void);
};

// The list is a function-local static, so it is built on first use and a `Register` object
// constructed during static initialisation in another source file can't reach it too early.
std::vector<Entry>& entries(void) {
    static std::vector<Entry> list;
    return list;
}

// Set by `write_image_seeds` before it calls each writer and read by `write`, so seed writers
// depend on being run from that loop.
fs::path s_folder;

#if SOV_JP
constexpr char k_suffix[] = "_jp";
#else
constexpr char k_suffix[] = "";
#endif

}  // namespace

// Only the pointer to the name is kept, so the string must outlive the list, as a literal does.
Register::Register(const char* image, bool (*write_seeds)(void)) { entries().push_back({image, write_seeds}); }

bool write(const std::string& name, const Bytes& edits) {
    fs::create_directories(s_folder);
    std::ofstream out(s_folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(edits.data()), static_cast<std::streamsize>(edits.size()));
    return static_cast<bool>(out);
}

bool write_words(const std::string& name, const SovUnit& unit, std::uint8_t mode, std::initializer_list<Word> words) {
    Bytes edits{mode};
    // Edits are addressed from the image's start: a global 0x40 bytes above `unit.vram` with
    // `offset` 8 is edited at 0x48.
    for (const Word& w : words)
        fuzz::add_edit32(edits, test_unit_row(unit, w.global).address - unit.vram + w.offset, w.value);
    return write(name, edits);
}

bool write_image_seeds(const std::string& folder) {
    bool ok = true;
    for (const Entry& entry : entries()) {
        s_folder = fs::path(folder) / (std::string(entry.image) + k_suffix + "_fuzzer");
        // A failed writer is reported and remembered, but the remaining images still get their
        // seeds.
        if (!entry.write_seeds()) {
            std::fprintf(stderr, "sov_fuzz_seeds: the seeds of %s could not be written\n", entry.image);
            ok = false;
        }
    }
    return ok;
}

}  // namespace fuzz_seeds
