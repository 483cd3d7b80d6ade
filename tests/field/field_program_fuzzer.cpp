// Runs byte edits to the FIELD program image: the demo disc's image with the input's edits, served
// as BIN/FIELD.BIN and streamed by the game's own path (the stream decodes the image's unit before
// the identity check), inside the field's guard. A decoded image then runs an event script from the
// input for a few dozen frames on the script fixtures' stand-ins, so that the image's handler
// tables (opcodes, commands, calculations, record queries) and variable widths are used as the
// game uses them. The resident image the field points into is loaded once.
//
// Input: 8 variable widths, the interaction's low byte, a script length n, n script bytes, then
// the edits (support/fuzz_images.h).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_queue.h"
#include "cd/cd_test_compressor.h"
#include "core/edition.h"
#include "core/ps1_memory.h"
#include "core/unit.h"
#include "field/field_host.h"
#include "field/field_script_fakes.h"
#include "game/audio/zemo_fixture_disc.h"
#include "main/main_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/scene/field_scene_file.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/overlay_loading.h"
#include "support/fuzz_images.h"
#include "support/fuzz_support.h"
#include "support/unit_image.h"
#include "tools/demodisc/demo_field.h"

namespace {

constexpr int k_frames = 30;
constexpr std::size_t k_widths = 8;
constexpr std::uint32_t k_field_id = 4;
const SovNativeCdResourcePath k_table[] = {{CD_RES_FIELD_BIN, "BIN/FIELD.BIN", 0}};

const fuzz::StoredImage& seed(void) {
    static const fuzz::StoredImage image(demo_field::field_image(SOV_JP != 0));
    return image;
}

// The demo disc's resident image, which the field's pointers reach into: loaded once.
void load_resident(void) {
    static const bool loaded = [] {
        const auto root = std::filesystem::temp_directory_path() / ("sov-field-fuzz-" + std::to_string(::getpid()));
        std::vector<std::uint8_t> exe = zemo_fixture::resident_executable();
        if (!demo_field::put_resident_geometry_tables(exe, SOV_JP != 0)) std::abort();
        std::filesystem::create_directories(root);
        if (!test_write_file((root / sov_edition_boot_executable).string(), exe)) std::abort();
        const int result = sov_native_load_resident(root.c_str());
        std::filesystem::remove_all(root);
        if (result != 0) std::abort();
        return true;
    }();
    (void)loaded;
}

struct Run {
    std::vector<std::uint8_t> script;
    std::uint8_t interaction = 0;
};
Run s_run;

int field_entry(void) {
    const SovUnit* unit = sov_unit_find("field");
    if (unit == nullptr) return 0;
    sov_overlay_load(CD_RES_FIELD_BIN, unit->vram);
    sov_overlay_wait();
    sov_overlay_check(sov_native_fixed_address(unit->vram), k_field_id, "FIELD");
    script_fakes::set_up_script_stage();
    g_field_event_scripts = reinterpret_cast<std::uint16_t*>(s_run.script.data());
    g_field_actor_scripts = reinterpret_cast<std::uint16_t*>(s_run.script.data() + s_run.script.size());
    field_start_interaction(3, 0x8000 | s_run.interaction);
    for (int frame = 0; frame < k_frames; ++frame) {
        field_runtime_update();
        field_update_actor_record(0);
        field_update_actor_record(3);
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    load_resident();
    seed();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryDisc disc(k_table);
    load_resident();
    fuzz::Input in(data, size);
    std::uint8_t widths[k_widths];
    for (std::uint8_t& w : widths) w = in.byte();
    s_run.interaction = in.byte();
    const std::size_t length = in.byte();
    s_run.script.clear();
    for (std::size_t i = 0; i < length && in.left() > 0; ++i) s_run.script.push_back(in.byte());
    disc.put("BIN/FIELD.BIN", seed().edited(in.rest(), in.left()));
    cdrom_reset();
    script_fakes::reset(widths);
    fuzz::quietly([&] {
        int next = 0;
        sov_native_field_run_entry(field_entry, &next);
    });
    g_field_event_scripts = nullptr;
    g_field_actor_scripts = nullptr;
    cdrom_reset();
    return 0;
}
