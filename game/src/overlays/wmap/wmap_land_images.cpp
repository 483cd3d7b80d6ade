// The land image cache: 16 VRAM slots filled from the land image pack on demand, the earliest
// loaded idle slot giving way, and slot 16 holding land 31's picture for the whole visit.
#include "overlays/wmap/wmap_land_images.h"

#include <algorithm>
#include <cstring>

#include "core/game_diagnostic.h"
#include "gpu/graphics_calls.h"
#include "overlays/wmap/wmap_globals.h"

namespace {

constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_bad_pack_picture = 5;
constexpr std::int16_t k_resident_land = 31;
/// Behind each picture in the pack lie 8,196 bytes before its animation data.
constexpr std::size_t k_animation_offset = 8196;

bool has_picture(std::int32_t land) {
    return land >= 0 && land < wmap_land_image_ids && g_wmap_land_image_indices[land] != -1;
}

// A display restarts its animation when it has no animation position.
void restart_if_unplaced(WmapLandDisplay* display) {
    if (display->animation_cursor == nullptr) display->previous_animation_index = -1;
}

// The slot's land is in a size transition while its display record's transition is non-zero.
bool slot_idle(const WmapCacheEntry& entry) {
    const std::int32_t land = entry.resource_id;
    return land >= 0 && land < wmap_land_records && g_wmap_land_display[land].transition == 0;
}

}  // namespace

void wmap_init_land_image_cache(void) {
    for (int i = 0; i < wmap_land_image_slots; ++i) g_wmap_land_image_cache[i] = {i, -1, 0, 0, nullptr};
}

// The pack's offsets come from the disc: a picture or its animation data reaching past the pack
// is refused like a land without a picture.
std::int32_t wmap_upload_land_image(WmapLandDisplay* display, std::int32_t slot) {
    const std::int32_t land = display->resource_id;
    WmapTextureInfo& upload = g_wmap_land_image_uploads[slot];
    std::int32_t offset = -1;
    if (land >= 0 && land < wmap_land_image_ids) std::memcpy(&offset, g_wmap_land_image_pack + 4 * land, 4);
    const std::size_t picture = std::size_t(std::uint16_t(upload.w)) * std::uint16_t(upload.h) * 2;
    if (offset < 0 || std::size_t(offset) + std::max(picture, k_animation_offset + 1) > wmap_land_image_pack_bytes) {
        record_game_diagnostic(k_bad_data, k_bad_pack_picture, land, offset);
        return -1;
    }
    WmapCacheEntry& entry = g_wmap_land_image_cache[slot];
    entry.resource_id = land;
    RECT area{upload.x, upload.y, upload.w, upload.h};
    sov_graphics_upload(&area, g_wmap_land_image_pack + offset);
    entry.animation_data = g_wmap_land_image_pack + offset + k_animation_offset;
    entry.loaded_frame = g_wmap_frame_count;
    return slot;
}

std::int32_t wmap_resolve_land_image(WmapLandDisplay* display) {
    const std::int32_t land = display->resource_id;
    if (land == k_resident_land) return wmap_resident_image_slot;
    if (!has_picture(land)) return -1;
    for (std::int32_t slot = 0; slot < wmap_land_image_slots; ++slot) {
        if (g_wmap_land_image_cache[slot].resource_id != land) continue;
        restart_if_unplaced(display);
        return slot;
    }
    g_wmap_land_image_cache_missed = 1;
    for (std::int32_t slot = 0; slot < wmap_land_image_slots; ++slot) {
        if (g_wmap_land_image_cache[slot].resource_id != -1) continue;
        if (wmap_upload_land_image(display, slot) < 0) return -1;
        restart_if_unplaced(display);
        return slot;
    }
    // Hits don't refresh `loaded_frame`, so the earliest loaded idle slot gives way.
    std::int32_t chosen = -1;
    for (std::int32_t slot = 0; slot < wmap_land_image_slots; ++slot) {
        const WmapCacheEntry& entry = g_wmap_land_image_cache[slot];
        if (slot_idle(entry) && (chosen < 0 || entry.loaded_frame < g_wmap_land_image_cache[chosen].loaded_frame))
            chosen = slot;
    }
    if (chosen < 0 || g_wmap_land_image_cache[chosen].busy != 0) return -1;
    g_wmap_land_image_cache[chosen].resource_id = -1;
    if (wmap_upload_land_image(display, chosen) < 0) return -1;
    display->animation_cursor = nullptr;
    display->previous_animation_index = -1;
    return chosen;
}
