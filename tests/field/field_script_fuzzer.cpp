// Runs arbitrary bytes as a scene's kept event-script section for a bounded number of frames: the
// interaction script, an actor record's events and the event records run from it, with variable
// widths from the input. The section is an exact-size copy, so any read past it is caught.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "field/field_script_fakes.h"
#include "main/main_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/scene/field_scene_file.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"

namespace {

constexpr int k_frames = 8;
constexpr std::size_t k_head = 9;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < k_head) return 0;
    script_fakes::reset(data);
    script_fakes::set_up_script_stage();
    // An exact-size copy: bytes past the section are not the program's to read.
    std::vector<std::uint8_t> section(data + k_head, data + size);
    g_field_event_scripts = reinterpret_cast<std::uint16_t*>(section.data());
    g_field_actor_scripts = reinterpret_cast<std::uint16_t*>(section.data() + section.size());
    field_start_interaction(3, 0x8000 | data[8]);
    for (int frame = 0; frame < k_frames; ++frame) {
        field_runtime_update();
        field_update_actor_record(0);
        field_update_actor_record(3);
    }
    g_field_event_scripts = nullptr;
    g_field_actor_scripts = nullptr;
    return 0;
}
