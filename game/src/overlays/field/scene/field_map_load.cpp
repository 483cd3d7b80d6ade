// Loading a field map into its buffer, its texture and palettes into VRAM, and selecting the map
// object whose scene is built over the texture's bytes. The buffer is the console's 512 KiB load
// window at 0x80180000; the work area above it must stay below the music-stream buffers.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cd/cd_disc.h"
#include "cd/cd_queue.h"
#include "cd/cd_decompress.h"
#include "cd/cd_stream.h"
#include "core/game_diagnostic.h"
#include "core/ps1_memory.h"
#include "field/field_host.h"
#include "field/field_map.h"
#include "gpu/draw_hooks.h"
#include "gpu/graphics_calls.h"
#include "main/render_buffers.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/scene/field_map_build.h"
#include "overlays/field/scene/field_scene_change.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/ui/field_workspace.h"

namespace {

constexpr std::uint32_t k_map_buffer = 0x80180000;
constexpr std::size_t k_window_bytes = 512 * 1024;
// The music stream's sector buffers start here in the memory image; the work area ends below.
constexpr std::size_t k_music_stream_offset = 0x770000;
// Maps above this id are streamed rather than read through the disc queue.
constexpr std::uint16_t k_last_queued_map = 14;
constexpr int k_texture_x = 320;
constexpr int k_texture_y = 256;
constexpr int k_strip_columns = 16;
constexpr int k_column_bytes = 512;  // one 256-row column of 16-bit pixels
constexpr int k_palette_y = 472;
constexpr int k_palette_row = 256;

struct LoadedMap {
    const std::uint8_t* start = nullptr;
    std::size_t bytes = 0;
};
LoadedMap s_map;

std::uint8_t* map_buffer(void) { return static_cast<std::uint8_t*>(sov_native_fixed_address(k_map_buffer)); }
const std::uint8_t* work_limit(void) { return sov_native_ram + k_music_stream_offset; }

// The bytes the file takes in the map buffer: as stored for a queued read, unpacked for a stream.
long long map_file_bytes(int resource, bool streamed) {
    if (!streamed) return field_disc_file_bytes(resource);
    char path[4096];
    if (sov_native_cd_resolve_resource_path(resource, path, sizeof path) != 0) return -1;
    const SovDiscFilesProvider* files = sov_disc_files_provider();
    std::size_t size = 0;
    void* data = files->read ? files->read(files->context, path, &size) : nullptr;
    if (!data) return -1;
    std::size_t length = 0;
    const bool ok = decompressed_length(static_cast<const std::uint8_t*>(data), size, &length) == 0;
    std::free(data);
    return ok ? static_cast<long long>(length) : -1;
}

std::size_t read_map_file(std::uint16_t map_id) {
    const int resource = CD_RES_FIELD_MAP_BASE + map_id;
    const bool streamed = map_id > k_last_queued_map;
    const long long size = map_file_bytes(resource, streamed);
    if (size < 0) field_map_stop("the disc has no readable map file for it");
    if (size > static_cast<long long>(k_window_bytes)) field_map_stop("its file is larger than its 512 KiB load window");
    std::int32_t read = 0;
    if (streamed) {
        read = cdrom_stream(resource, map_buffer());
    } else {
        read = cdrom_queue_read(resource, map_buffer());
        cdrom_wait_queue_empty();
    }
    if (read < 0) field_map_stop("its file can't be read");
    if (static_cast<std::size_t>(read) > k_window_bytes) field_map_stop("its file is larger than its 512 KiB load window");
    return static_cast<std::size_t>(read);
}

void upload_texture(void) {
    const FieldMapDecodedHeader& header = sov_native_field_map_header;
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, header.head + 12, sizeof bytes);
    const int columns = static_cast<int>(bytes / k_column_bytes);
    const auto* pixels = static_cast<const std::uint8_t*>(header.texture);
    field_map_require(pixels, static_cast<std::size_t>(columns) * k_column_bytes, 2, "texture");
    for (int x = 0; x < columns; x += k_strip_columns) {
        RECT strip{static_cast<short>(k_texture_x + x), k_texture_y,
                   static_cast<short>(std::min(k_strip_columns, columns - x)), 256};
        sov_graphics_upload(&strip, pixels + static_cast<std::size_t>(x) * k_column_bytes);
    }
    sov_graphics_wait(0);
}

// The console remembered ten converted images, so an eleventh shared image was converted twice;
// every distinct image is remembered here.
void apply_pixel_lookup(std::uint32_t selector) {
    if (selector == 0) {
        sov_draw_field_map_ready(nullptr);
        return;
    }
    if (selector > 1) {
        static bool noted = false;
        if (!noted) sov_native_note_undefined_path("field_load_map: pixel lookup selector above 1");
        noted = true;
        sov_draw_field_map_ready(nullptr);
        return;
    }
    const void* done[256];
    int done_count = 0;
    for (FieldMapObject** it = sov_native_field_map_header.map_objects; it && *it; ++it) {
        FieldMapObject* object = *it;
        if (!object->image || std::find(done, done + done_count, object->image) != done + done_count) continue;
        field_map_require(object->image, 2u * object->pixel_count, 2, "map object image");
        field_apply_pixel_lookup(static_cast<std::uint16_t*>(const_cast<void*>(object->image)), object->pixel_count,
                                 static_cast<std::int32_t>(selector - 1));
        if (done_count < 256) done[done_count++] = object->image;
    }
    sov_draw_field_map_ready(g_field_pixel_lookup_tables);
}

void upload_palettes(const FieldMapObject* object) {
    const auto* entries = static_cast<const std::uint16_t*>(object->image);
    if (!entries) return;
    field_map_require(entries, 2u * object->image_size, 2, "map object image");
    const int rows = object->image_size / k_palette_row;
    for (int row = 0; row < rows; ++row) {
        RECT rect{0, static_cast<short>(k_palette_y + row), k_palette_row, 1};
        sov_graphics_upload(&rect, entries + row * k_palette_row);
    }
    const int rest = object->image_size % k_palette_row;
    if (rest != 0) {
        RECT rect{0, static_cast<short>(k_palette_y + rows), static_cast<short>(rest), 1};
        sov_graphics_upload(&rect, entries + rows * k_palette_row);
    }
}

void set_background(FieldRenderHalf* buffers, const FieldMapObject* object) {
    const bool colour = (object->background[0] & 1) != 0;
    for (int half = 0; half < 2; ++half) {
        DRAWENV& env = buffers[half].draw_env;
        env.isbg = 1;
        env.r0 = colour ? object->background[1] : 0;
        env.g0 = colour ? object->background[2] : 0;
        env.b0 = colour ? object->background[3] : 0;
    }
}

}  // namespace

long long field_disc_file_bytes(int resource) {
    char path[4096];
    if (sov_native_cd_resolve_resource_path(resource, path, sizeof path) != 0) return -1;
    const SovDiscFilesProvider* files = sov_disc_files_provider();
    return files->size ? files->size(files->context, path) : -1;
}

void field_map_stop(const char* problem) {
    static char reason[160];
    std::snprintf(reason, sizeof reason, "map %d: %s", field_scene_state()->map_id, problem);
    sov_native_field_fail(reason);
}

void field_map_require(const void* data, std::size_t bytes, std::size_t align, const char* what) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    const bool inside = p >= s_map.start && p <= s_map.start + s_map.bytes &&
                        bytes <= static_cast<std::size_t>(s_map.start + s_map.bytes - p);
    if (inside && reinterpret_cast<std::uintptr_t>(p) % align == 0) return;
    char problem[96];
    std::snprintf(problem, sizeof problem, "its %s runs past the file", what);
    field_map_stop(problem);
}

std::uint8_t* field_work_take(std::uint8_t** arena, std::size_t bytes) {
    std::uint8_t* at = *arena;
    at += (8 - reinterpret_cast<std::uintptr_t>(at) % 8) % 8;
    if (at > work_limit() || bytes > static_cast<std::size_t>(work_limit() - at))
        field_map_stop("its scene would reach the music-stream buffers");
    *arena = at + bytes;
    return at;
}

void field_work_check(const std::uint8_t* top) {
    if (top > work_limit()) field_map_stop("its scene would reach the music-stream buffers");
}

void field_load_map(std::uint16_t map_id) {
    sov_graphics_wait(0);
    s_map = LoadedMap{};
    const std::size_t bytes = read_map_file(map_id);
    // A map that breaks the format stops the field naming it, as a faulty scene file does.
    FieldMapDecodeFailure failure{};
    if (!sov_field_map_try_decode(map_buffer(), bytes, &failure)) {
        static char problem[128];
        std::snprintf(problem, sizeof problem, "its file breaks the map format: %s at 0x%08X", failure.text,
                      failure.address);
        field_map_stop(problem);
    }
    s_map = LoadedMap{map_buffer(), bytes};
    upload_texture();
    for (FieldMapObject** it = sov_native_field_map_header.map_objects; it && *it; ++it) (*it)->built = 0;
    apply_pixel_lookup(field_scene_state()->pixel_lookup_selector);
}

void field_select_object(std::uint16_t object_index, FieldRenderHalf* buffers) {
    FieldMapObject** list = sov_native_field_map_header.map_objects;
    if (!list || !list[0]) field_map_stop("it has no map object");
    int index = 0;
    while (index < object_index && list[index + 1]) ++index;
    FieldMapObject* object = list[index];
    FieldMapBounds* bounds = field_map_bounds();
    bounds->width = object->width;
    bounds->depth = object->depth;
    bounds->background_flag = static_cast<std::uint8_t>((object->background[0] >> 1) & 1);
    if (buffers) set_background(buffers, object);
    upload_palettes(object);
    field_build_render_records(object, object_index);
    field_collision_rebuild_spans();
}
