// libFuzzer target: arbitrary cue sheet text, parsed and opened beside a real track file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "disc/cue_sheet.h"
#include "disc/disc_image.h"

namespace {

// The fuzzer's own folder, removed when the run ends.
struct Folder {
    std::filesystem::path path;
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& folder() {
    static const Folder made{[] {
        const auto p = std::filesystem::temp_directory_path() / ("sov-cue-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(p);
        // Track files for FILE lines to find: one exact, two that differ only in case.
        std::ofstream(p / "GAME.BIN", std::ios::binary) << std::string(2352 * 17, '\0');
        std::ofstream(p / "Twin.bin", std::ios::binary) << "a";
        std::ofstream(p / "TWIN.BIN", std::ios::binary) << "b";
        return p;
    }()};
    return made.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    sov::launcher::CueSheet sheet;
    if (sheet.parse(text, folder()) == sov::launcher::CueSheet::Status::Ok) {
        for (const auto& track : sheet.tracks())
            if (track.file_index >= sheet.files().size()) __builtin_trap();
    }
    const auto cue = folder() / "input.cue";
    std::ofstream(cue, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(size));
    sov::launcher::DiscImage image;
    image.open(cue);
    return 0;
}
