// Small resource services of the world map: TIM reads and uploads, the frame's packet budget,
// texture-page packets, sound effects by number, word copies and the framebuffer clear.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "cd/cd_queue.h"
#include "cd/cd_stream.h"
#include "core/unit.h"
#include "gpu/graphics_calls.h"
#include "main/audio/sound_calls.h"
#include "overlays/screens/screen_tim.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

/// The console bytes of a frame's packets that the draw step accepts.
constexpr std::int32_t k_packet_budget = 32000;
constexpr int k_sound_count = 63;
constexpr std::int32_t k_full_volume = 127;
/// A block whose RECT x is this is not uploaded.
constexpr std::uint16_t k_no_upload = 0xFFFF;

void upload_block(const ScreenTimBlock& block) {
    if (block.x == k_no_upload) return;
    RECT area{static_cast<short>(block.x), static_cast<short>(block.y), static_cast<short>(block.w),
              static_cast<short>(block.h)};
    sov_graphics_upload(&area, block.pixels);
}

// A TIM of at most `available` bytes: palette first, then the image; a TIM cut short uploads nothing.
void upload_tim_bytes(const std::uint8_t* tim, std::size_t available) {
    ScreenTim read{};
    if (available == 0 || !screen_tim_read(tim, available, &read)) return;
    if (read.has_palette) upload_block(read.palette);
    upload_block(read.image);
}

void upload_load_buffer(std::int32_t bytes) {
    if (bytes > 0) upload_tim_bytes(g_wmap_load_buffer, std::min<std::size_t>(std::size_t(bytes), wmap_load_buffer_bytes));
    sov_graphics_wait(0);
    g_wmap_artifact_shadows_enabled = 1;
}

bool s_long_packet_noted = false;

std::uint8_t* packet_buffer(const WmapFrame* frame) {
    if (frame == &g_wmap_frames[0]) return g_wmap_packet_buffer_0;
    if (frame == &g_wmap_frames[1]) return g_wmap_packet_buffer_1;
    return nullptr;
}

}  // namespace

void wmap_load_tim_file(std::int32_t resource) {
    const std::int32_t bytes = cdrom_queue_read(resource, g_wmap_load_buffer);
    cdrom_wait_queue_empty();
    upload_load_buffer(bytes);
}

void wmap_stream_tim_file(std::int32_t resource) { upload_load_buffer(cdrom_stream(resource, g_wmap_load_buffer)); }

void wmap_upload_tim(const void* tim) {
    upload_tim_bytes(static_cast<const std::uint8_t*>(tim), sov_unit_host_bytes_left(tim));
    sov_graphics_wait(0);
}

void wmap_queue_load_buffer_read(std::int32_t resource) { cdrom_queue_read(resource, g_wmap_load_buffer); }

void wmap_fit_packet(void* packet, std::size_t bytes) {
    if (!sov_graphics_fit_packet(packet, bytes) || s_long_packet_noted) return;
    std::fprintf(stderr,
                 "[sov-native] A WMAP packet counts more words than it holds; only those it holds are drawn.\n");
    s_long_packet_noted = true;
}

void wmap_reset_packet_note(void) { s_long_packet_noted = false; }

void* wmap_add_packet(std::int32_t depth, const void* packet, std::size_t native_bytes, std::int32_t console_bytes) {
    WmapFrame* frame = wmap_current_frame();
    std::uint8_t* buffer = packet_buffer(frame);
    if (buffer == nullptr || depth < 0 || depth >= wmap_ordering_table_entries) return nullptr;
    // The console tested only that the counter was still below the budget, so the last primitive
    // could carry the frame past what the draw step accepts; a primitive goes in only when it fits.
    if (console_bytes < 0 || g_wmap_packet_bytes > k_packet_budget - console_bytes) return nullptr;
    std::uint8_t* cursor = frame->packet_cursor;
    if (cursor < buffer || std::size_t(buffer + wmap_packet_buffer_bytes - cursor) < native_bytes) return nullptr;
    std::memcpy(cursor, packet, native_bytes);
    // The templates copied here carry the image's word count; the frame's draw reads no further than the copy.
    wmap_fit_packet(cursor, native_bytes);
    AddPrim(&frame->ordering_table[depth], cursor);
    frame->packet_cursor = cursor + native_bytes;
    g_wmap_packet_bytes += console_bytes;
    return cursor;
}

// An off-screen textured triangle that only carries the page word into the drawing state.
void wmap_queue_texture_page(std::int32_t page, std::int32_t depth) {
    POLY_FT3 select{};
    select.len = 7;
    select.code = 0x24;
    select.x0 = select.x1 = select.x2 = 400;
    select.tpage = static_cast<u_short>(page);
    wmap_add_packet(depth, &select, sizeof select, 32);
}

void wmap_play_sound(std::int32_t sound, std::int32_t pan) {
    const int entry = sound >= 1 && sound <= k_sound_count ? sound - 1 : 0;
    sov_sound_play_effect_data(g_wmap_sfx_buffers[entry], 0, pan, k_full_volume);
}

// Word by word upward, as the console copies (an overlapping copy to a higher address repeats words).
void wmap_copy_words(const void* source, void* destination, std::int32_t byte_count) {
    const auto* from = static_cast<const std::uint8_t*>(source);
    auto* to = static_cast<std::uint8_t*>(destination);
    for (std::int32_t i = 0; i < byte_count / 4; ++i) std::memmove(to + 4 * i, from + 4 * i, 4);
}

void wmap_clear_framebuffers(void) { sov_graphics_fill(&g_wmap_framebuffer_rect, 0, 0, 0); }

void wmap_report_error(void) {}

std::size_t wmap_bytes_left(const void* data) {
    const auto* at = static_cast<const std::uint8_t*>(data);
    const std::pair<const std::uint8_t*, std::size_t> buffers[] = {
        {g_wmap_load_buffer, wmap_load_buffer_bytes},
        {g_wmap_resident_land_animation_data, wmap_resident_land_animation_bytes},
        {g_wmap_animation_bank_1, wmap_animation_bank_bytes},
        {g_wmap_animation_bank_2, wmap_animation_bank_bytes},
        {g_wmap_animation_bank_3, wmap_animation_bank_bytes},
        {g_wmap_animation_bank_4, wmap_animation_bank_bytes},
        {g_wmap_animation_bank_5, wmap_animation_bank_bytes},
    };
    for (const auto& [start, size] : buffers)
        if (at >= start && at < start + size) return std::size_t(start + size - at);
    return sov_unit_host_bytes_left(data);
}

void wmap_resource_stub(void) {}
