// The registry of native entry points and the dispatch of identified images to them.
#include <cstdio>
#include <cstring>

#include "cd/cd_disc.h"
#include "core/game_lifecycle.h"
#include "core/ps1_memory.h"
#include "core/unit.h"
#include "overlays/overlay_entries.h"
#include "overlays/overlay_loading.h"

namespace {

// Ties a streamed overlay image to the native function that runs in its place. An image is
// identified by its resource number and first word against a fixed table, and the resulting kind
// selects an entry from a registry that the setters fill. The title and world-select runners do
// both steps and stop the game if either fails. Name entry has its own dispatch because its entry
// takes more arguments.
struct OverlayRecord {
    std::int32_t resource;
    std::uint32_t id_word;
    SovNativeOverlayKind kind;
    const char* name;
};

constexpr OverlayRecord k_records[] = {
    {CD_RES_TITLE_BIN, g_title_overlay_id, SOV_NATIVE_OVERLAY_TITLE, "TITLE.BIN"},
    {CD_RES_GNAME_BIN, g_gname_overlay_id, SOV_NATIVE_OVERLAY_GNAME, "GNAME.BIN"},
    {CD_RES_WSEL_BIN, g_wsel_overlay_id, SOV_NATIVE_OVERLAY_WSEL, "WSEL.BIN"},
};

struct Registry {
    SovNativeTitleEntry title = nullptr;
    SovNativeWselEntry wsel = nullptr;
    SovNativeGnameEntry gname = nullptr;
};

// All entries start null, and a kind whose entry is null is answered as unsupported, so the
// setters must run before the first dispatch.
Registry s_registry;

const OverlayRecord* find_record(std::int32_t resource) {
    for (const OverlayRecord& r : k_records)
        if (r.resource == resource) return &r;
    return nullptr;
}

std::uint32_t first_word(const void* image) {
    std::uint32_t word = 0;
    // Copying the bytes avoids reading through a pointer that may not be aligned for a 32-bit
    // word.
    std::memcpy(&word, image, sizeof word);
    return word;  // little-endian host, as the console
}

// The overlay runners behind the title and world select: identify, then dispatch.
int run_loaded(std::int32_t resource, SovNativeOverlayKind kind, const void* image, void* argument) {
    SovNativeOverlayInfo info{};
    // Only the id word is examined, hence the size of 4. The kind is compared as well, so that a
    // resource can't reach another overlay's entry.
    if (!image || sov_native_overlay_identify(resource, image, 4, &info) != 0 || info.kind != kind) {
        // Some other image must not stay loaded as if it were this overlay.
        if (image) sov_unit_unload_at(sov_native_fixed_ps1_address(image));
        std::fprintf(stderr, "[sov-native] Overlay resource %d isn't the overlay the game expected.\n", resource);
        sov_native_game_stop(SOV_NATIVE_GAME_ERROR);
    }
    int result = 0;
    if (sov_native_overlay_run(&info, argument, &result) != SOV_NATIVE_OVERLAY_DISPATCH_OK) {
        std::fprintf(stderr, "[sov-native] %s native dispatch failed.\n", info.name);
        // The stop doesn't return, so the result below is handed on only after a successful
        // dispatch.
        sov_native_game_stop(SOV_NATIVE_GAME_ERROR);
    }
    return result;
}

}  // namespace

void sov_native_overlay_set_title_entry(SovNativeTitleEntry entry) { s_registry.title = entry; }
void sov_native_overlay_set_wsel_entry(SovNativeWselEntry entry) { s_registry.wsel = entry; }
void sov_native_overlay_set_gname_entry(SovNativeGnameEntry entry) { s_registry.gname = entry; }

int sov_native_overlay_identify(std::int32_t resource, const void* image, std::size_t image_size,
                                SovNativeOverlayInfo* info) {
    if (!image || !info || image_size < 4) return -1;
    const OverlayRecord* record = find_record(resource);
    const std::uint32_t word = first_word(image);
    // Both keys must agree: word 16 passes with the title's resource but is refused with world
    // select's, whose word is 13.
    if (!record || record->id_word != word) return -1;
    *info = {record->kind, resource, static_cast<std::int32_t>(word), record->name};
    return 0;
}

SovNativeOverlayDispatchStatus sov_native_overlay_run(const SovNativeOverlayInfo* info, void* argument, int* result) {
    if (!info || !result) return SOV_NATIVE_OVERLAY_DISPATCH_INVALID_IMAGE;
    // A name-entry image falls through to unsupported here even when its entry is registered. The
    // result is written only together with the OK status.
    if (info->kind == SOV_NATIVE_OVERLAY_WSEL && s_registry.wsel) {
        *result = s_registry.wsel(static_cast<RenderContext*>(argument));
        return SOV_NATIVE_OVERLAY_DISPATCH_OK;
    }
    if (info->kind == SOV_NATIVE_OVERLAY_TITLE && s_registry.title) {
        *result = s_registry.title(argument);
        return SOV_NATIVE_OVERLAY_DISPATCH_OK;
    }
    return SOV_NATIVE_OVERLAY_DISPATCH_UNSUPPORTED;
}

SovNativeOverlayDispatchStatus sov_native_overlay_run_gname(const SovNativeOverlayInfo* info, RenderContext* render,
                                                            const char* initial, char* active, int source_mode,
                                                            int history_index, const char* custom_name,
                                                            int allow_empty_cancel, int* result) {
    if (!info || !result) return SOV_NATIVE_OVERLAY_DISPATCH_INVALID_IMAGE;
    // The null test above has to come first, since the kind is read from the info here.
    if (info->kind != SOV_NATIVE_OVERLAY_GNAME || !s_registry.gname) return SOV_NATIVE_OVERLAY_DISPATCH_UNSUPPORTED;
    *result = s_registry.gname(render, initial, active, source_mode, history_index, custom_name, allow_empty_cancel);
    return SOV_NATIVE_OVERLAY_DISPATCH_OK;
}

int sov_overlay_run_title(const void* image, void* menu_buffers) {
    return run_loaded(CD_RES_TITLE_BIN, SOV_NATIVE_OVERLAY_TITLE, image, menu_buffers);
}

int sov_overlay_run_wsel(const void* image, RenderContext* render) {
    return run_loaded(CD_RES_WSEL_BIN, SOV_NATIVE_OVERLAY_WSEL, image, render);
}
