// Runs arbitrary bytes through the scene change as the file of scene 5: once straight through the
// check and the steps that read the file, on a copy of exactly that size so that any read past it
// is caught, and once through the whole change inside the field's guarded run, read from the disc
// through an in-memory files provider. The field's other parts are the tests' recording stand-ins.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "field/field_host.h"
#include "field_world_fakes.h"
#include "main/render_buffers.h"
#include "main/game_state.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/scene/field_scene_change.h"
#include "overlays/field/scene/field_scene_file.h"

namespace {

constexpr int k_scene = 5;
const SovNativeCdResourcePath k_table[] = {{field_scene_resource_base + k_scene, "S005.IMG", 0}};

const std::uint8_t* s_data = nullptr;
std::size_t s_size = 0;

void* provider_read(void*, const char*, std::size_t* size) {
    void* copy = std::malloc(s_size ? s_size : 1);
    if (copy && s_size) std::memcpy(copy, s_data, s_size);
    *size = s_size;
    return copy;
}
int provider_exists(void*, const char*) { return 1; }
long long provider_size(void*, const char*) { return static_cast<long long>(s_size); }
const SovDiscFilesProvider k_files{provider_read, provider_exists, provider_size, nullptr};

const std::vector<std::uint8_t>* s_copy = nullptr;

int change_entry(void) {
    field_update_scene();
    return 0;
}

int straight_entry(void) {
    FieldSceneView view{};
    FieldSceneFault fault{};
    if (!field_check_scene_file(s_copy->data(), s_copy->size(), &view, &fault)) return 0;
    field_preserve_scene_sections(view);
    g_field_resource_cursor = g_field_resource_buffer;
    field_load_scene_descriptions(view);
    field_load_scene_actors(const_cast<FieldSceneLayout*>(view.layout));
    return 0;
}

// Runs an entry inside the field's guarded run, where a stop ends the run; the stop's message
// stays out of the fuzzer's own output.
void run_quietly(int (*entry)(void)) {
    const int saved = dup(2);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    int next = 0;
    sov_native_field_run_entry(entry, &next);
    dup2(saved, 2);
    close(null);
    close(saved);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sov_native_cd_use_resource_table(k_table, 1);
    sov_disc_use_files_provider(&k_files);
    g_field_render_context = get_field_render_buffers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    field_fakes::reset();
    g_field_pending_scene_id = k_scene;
    const std::vector<std::uint8_t> file(data, data + size);
    s_copy = &file;
    run_quietly(straight_entry);

    s_data = data;
    s_size = size;
    cdrom_reset();
    field_set_scene_parameters(k_scene, 0, 0, -1, 0, -1);
    run_quietly(change_entry);
    return 0;
}
