// Runs byte edits to the resident executable as a modified disc file: the demo disc's resident
// executable (the sound driver's fixture tables and the geometry tables) with the input's edits,
// header included, cut short when the first byte says so, loaded by the program's own loader with
// its header checks. A decoded image then runs the field maths that read the image's geometry
// tables, and the sound driver, reset as the program's start does after the load, for a while. The
// driver is started once; each input loads afresh.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/edition.h"
#include "core/unit.h"
#include "field/field_routines.h"
#include "game/audio/zemo_fixture_disc.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/sound_calls.h"
#include "main/audio/zemo_a_internal.h"
#include "main/audio/zemo_host.h"
#include "ruze/audio_output.h"
#include "ruze/spu.h"
#include "support/fuzz_images.h"
#include "support/fuzz_support.h"
#include "support/unit_image.h"
#include "tools/demodisc/demo_field.h"

namespace {

constexpr int k_ticks = 24;
constexpr std::size_t k_exe_header = 2048;

// The resident executable as the demo disc writer makes it.
const std::vector<std::uint8_t>& seed(void) {
    static const std::vector<std::uint8_t> exe = [] {
        std::vector<std::uint8_t> file = zemo_fixture::resident_executable();
        demo_field::put_resident_geometry_tables(file, SOV_JP != 0);
        return file;
    }();
    return exe;
}

// The disc folder the loader reads the file from: beside this program in the build tree, emptied
// again after each input and removed when the program ends.
struct DiscFolder {
    std::filesystem::path path;
    DiscFolder() {
        std::error_code error;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
        path = (error ? std::filesystem::temp_directory_path() : program.parent_path()) /
               ("resident-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~DiscFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

const std::filesystem::path& folder(void) {
    static const DiscFolder root;
    return root.path;
}

// First byte 0xC0 and above: the file ends (byte - 0xC0) 64ths of the way into the image.
std::size_t cut_length(std::uint8_t selector, std::size_t size) {
    if (selector < 0xC0 || size <= k_exe_header) return size;
    return k_exe_header + (size - k_exe_header) * static_cast<std::size_t>(selector - 0xC0) / 64;
}

// The sound driver, started once from the seed on the virtual audio clock (nothing ticks unless a
// test asks), as the sound files' targets start it.
void start_driver(void) {
    static const bool started = [] {
        setenv("SDL_AUDIO_DRIVER", "dummy", 0);
        if (!test_write_file((folder() / sov_edition_boot_executable).string(), seed())) std::abort();
        Ruze_SpuClearAll();
        Ruze_AudioSetVirtualClock(1);
        if (sov_native_zemo_initialize(folder().c_str()) != 0) std::abort();
        return true;
    }();
    (void)started;
}

void run_resident(fuzz::Input& in) {
    SVECTOR angles{static_cast<std::int16_t>(in.byte() << 4), static_cast<std::int16_t>(in.byte() << 4),
                   static_cast<std::int16_t>(in.byte() << 4), 0};
    MATRIX m{};
    RotMatrix_gte(&angles, &m);
    VECTOR v{m.m[0][0] * 3, m.m[1][0] - 7, m.m[2][1] + 1, 0};
    SVECTOR n{};
    sov_native_vector_normal(&v, &n);
    // As the program's start does after the load: the driver's registers and initial state.
    zemo_reset_driver_registers();
    sov_sound_stop_all_songs();
    sov_sound_release_all_effects();
    zemo_test::tick(k_ticks);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    start_driver();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    start_driver();
    fuzz::Input in(data, size);
    const std::uint8_t selector = in.byte();
    const std::uint8_t* head = in.rest();
    std::size_t head_bytes = 0;
    for (; head_bytes < 3 && in.left() > 0; ++head_bytes) in.byte();
    std::vector<std::uint8_t> file = fuzz::edited_image(seed(), in.rest(), in.left());
    file.resize(cut_length(selector, file.size()));
    const std::string path = (folder() / sov_edition_boot_executable).string();
    if (!test_write_file(path, file)) return 0;
    fuzz::Input script(head, head_bytes);
    fuzz::quietly([&] {
        sov_unit_reset();
        if (sov_native_load_resident(folder().c_str()) == 0) run_resident(script);
    });
    std::filesystem::remove(path);
    return 0;
}
