// The field's wide frame: the canvas request and the once-per-scene explanation, the margin
// sprites of a fixed sky, room for a second copy of wrapping layers, and actor packets moved to the
// wide camera.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "field/field_map.h"
#include "field/field_widescreen.h"
#include "field/field_widescreen_internal.h"
#include "gpu/draw_labels.h"
#include "gpu/widescreen.h"
#include "main/game_state.h"
#include "main/render_buffers.h"
#include "overlays/field/field_scene.h"

namespace {

constexpr int k_sky_pool_prims = 232;
// Room for 4,096 cells per set at the 128 bytes a cell that the wrap cursor reserves.
constexpr std::size_t k_wrap_pool_bytes = 524288;
constexpr std::uint64_t k_list_end = 0xFFFFFF;
// Ends the walk of one chain in draw_actors even if its links run in a circle.
constexpr std::uint32_t k_max_packets = 1048577;

struct WrapCursor {
    std::uint8_t* position;
    std::uint8_t* start;
    std::size_t bound;
};

// Sprites and wrapping copies are linked into the frame's lists by address, so they must stay in
// place after being built. Two sets take turns, and a frame's packets keep their contents until
// the frame after next begins to write.
struct WideView {
    SkyPrim sky[2][k_sky_pool_prims];
    int sky_used;
    alignas(16) std::uint8_t wrap[2][k_wrap_pool_bytes];
    std::size_t wrap_used;
    int set;
    WrapCursor cursor;
    bool reported;
    int report_scene;
    int report_status;
    int report_layer;
    bool wrap_room_told;
    bool unknown_command_told;
};

WideView s_view{};

const char* const k_status_names[] = {"wide",          "off", "no scene", "narrow map", "movie map", "duel",
                                      "unsupported layer", "hidden edge"};

bool layers_asked(void) {
    const char* value = std::getenv("SOV_WIDESCREEN_LAYERS");
    return value && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

// Needs a scene with a header, which explain checks. Layers without a definition print nothing but
// still use up a number, so the numbers agree with layer_at.
void explain_layers(const FieldScene* scene) {
    const int w = scene->header->width;
    int index = 0;
    for (const FieldObj* object = scene->objects; object; object = object->next, ++index) {
        if (!object->def) continue;
        std::fprintf(stderr, "[sov-native] FIELD widescreen layer %d: flags %X scale %u drift %d,%d\n", index,
                     sov_field_wide_def_flags(object->def), static_cast<unsigned>(object->def->motion[0]), object->flags.drift_speed,
                     object->drift_x);
        for (const FieldPart* part = object->parts; part; part = part->next) {
            if (part->kind != 0 || !part->def) {
                std::fprintf(stderr, "[sov-native] FIELD widescreen   part kind %d\n", part->kind);
                continue;
            }
            int x[4];
            // x receives the positions at the two ends of the normal camera range and then of the
            // wide one: for a 480 pixel map, cameras 0 and 160, then k_wide_margin and 107.
            sov_field_wide_part_span(scene, object, part, x);
            std::fprintf(stderr,
                         "[sov-native] FIELD widescreen   part %dx%d px, x at camera 0/%d: %d/%d, wide at %d/%d: %d/%d\n",
                         part->def->u[2] * 16, part->def->u[3] * 16, w - 320, x[0], x[1], k_wide_margin, w - 373, x[2],
                         x[3]);
        }
    }
}

void explain_rejections(const FieldScene* scene) {
    int index = 0;
    for (const FieldObj* object = scene->objects; object; object = object->next, ++index) {
        const char* reason = sov_field_wide_layer_reason(scene, object);
        if (!reason) continue;
        int widest = 0;
        for (const FieldPart* part = object->parts; part; part = part->next)
            if (part->def && part->def->u[2] * 16 > widest) widest = part->def->u[2] * 16;
        std::fprintf(stderr, "[sov-native] FIELD widescreen:   layer %d flags %X scroll %u, %d px wide: %s\n", index,
                     sov_field_wide_def_flags(object->def), static_cast<unsigned>(object->def->motion[0]), widest, reason);
    }
}

const FieldObj* layer_at(const FieldScene* scene, int index) {
    const FieldObj* object = scene ? scene->objects : nullptr;
    for (int i = 0; object && i < index; ++i) object = object->next;
    return object;
}

// Can be called every frame, but prints only when the scene number, status or rejected layer
// differs from the last report. Just one report is remembered, so a return to an earlier scene
// prints again.
void explain(SovFieldWidescreenStatus status, int rejected) {
    const FieldScene* scene = sov_field_wide_scene();
    const int number = g_field_entry_scene & 0x7FFF;
    if (s_view.reported && s_view.report_scene == number && s_view.report_status == status &&
        s_view.report_layer == rejected)
        return;
    s_view.reported = true;
    s_view.report_scene = number;
    s_view.report_status = status;
    s_view.report_layer = rejected;
    const int width = scene && scene->header ? scene->header->width : -1;
    std::fprintf(stderr, "[sov-native] FIELD widescreen: scene %d, map %d px: %s", number, width,
                 sov_field_widescreen_status_name(status));
    const FieldObj* layer = rejected >= 0 ? layer_at(scene, rejected) : nullptr;
    if (layer && layer->def)
        std::fprintf(stderr, " (layer %d flags %X scroll %u)", rejected, sov_field_wide_def_flags(layer->def),
                     static_cast<unsigned>(layer->def->motion[0]));
    std::fputc('\n', stderr);
    if (!scene || !scene->header) return;
    if (layers_asked() && width >= k_wide_span) explain_layers(scene);
    if (status == SOV_FIELD_WIDESCREEN_UNSUPPORTED_LAYER) explain_rejections(scene);
}

// The sum is cut to 16 bits so that a borrow can't reach y: 0x00100005 moved by -8 becomes
// 0x0010FFFD, x -3 with y still 16.
void shift_x(std::uint32_t& word, int shift) {
    const std::uint32_t x = (word + static_cast<std::uint32_t>(shift)) & 0xFFFFu;
    word = (word & 0xFFFF0000u) | x;
}

// Moves every vertex of the drawing commands in one packet's words; an unknown command leaves
// the rest of the packet where it was.
void shift_packet(std::uint32_t* words, std::size_t count, int shift) {
    std::size_t i = 0;
    while (i < count) {
        const std::uint32_t command = words[i];
        const std::uint32_t op = command >> 24;
        const std::uint32_t kind = command >> 29;
        if (kind == 1) {
            // Bits 27, 26 and 28 ask for a fourth vertex, texture words and a colour for each
            // vertex. The first colour is in the command word itself, so only later vertices skip
            // one: a shaded textured quad (0x3C) takes 12 words, with positions at 1, 4, 7 and 10.
            const int vertices = (command >> 27 & 1u) ? 4 : 3;
            const bool textured = (command >> 26 & 1u) != 0;
            const bool shaded = (command >> 28 & 1u) != 0;
            ++i;
            for (int v = 0; v < vertices && i < count; ++v) {
                if (v > 0 && shaded) ++i;
                if (i < count) shift_x(words[i++], shift);
                if (textured) ++i;
            }
        } else if (kind == 2) {
            const bool poly = (command >> 27 & 1u) != 0;
            const bool shaded = (command >> 28 & 1u) != 0;
            ++i;
            for (int v = 0; i < count; ++v) {
                if (!poly && v == 2) break;
                // A polyline has no vertex count and runs to a 0x5xxx5xxx word. That word stands
                // where a shaded line's next colour would be, so it is looked for before the
                // colour is skipped.
                if (poly && v >= 2 && (words[i] & 0xF000F000u) == 0x50005000u) {
                    ++i;
                    break;
                }
                if (v > 0 && shaded) ++i;
                if (i < count) shift_x(words[i++], shift);
            }
        } else if (op >= 0x60 && op <= 0x7F) {
            ++i;
            if (i < count) shift_x(words[i++], shift);
            // A texture word follows if bit 26 is set, and a size word if the size bits are 0:
            // 0x64 takes four words, the fixed-size 0x7C three.
            if (command >> 26 & 1u) ++i;
            if ((command >> 27 & 3u) == 0) ++i;
        } else if (op == 0x02) {
            // Fills, and the copies below, use frame buffer coordinates that the drawing offset
            // doesn't move, so they are stepped over unchanged.
            i += 3;
        } else if (op >= 0x80 && op <= 0x9F) {
            i += 4;
        } else if (op == 0x00 || op == 0x01 || (op >= 0xE1 && op <= 0xE6)) {
            i += 1;
        } else {
            if (!s_view.unknown_command_told) {
                s_view.unknown_command_told = true;
                std::fprintf(stderr,
                             "[sov-native] FIELD widescreen: an actor packet had a command %02X it doesn't know, left "
                             "where it was\n",
                             static_cast<unsigned>(words[0] >> 24));
            }
            return;
        }
    }
}

// A link back into the table marks the end of an entry's own packets. Following it would move the
// next entry's packets once more for each entry that leads to them.
bool inside_table(const FieldRenderHalf* render, std::uint64_t address) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(render->ordering_table);
    const auto* p = reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(address));
    return p >= begin && p < begin + sizeof render->ordering_table;
}

}  // namespace

const char* sov_field_widescreen_status_name(int status) {
    return status >= 0 && status < SOV_FIELD_WIDESCREEN_STATUS_COUNT ? k_status_names[status] : "?";
}

// The pools are flipped and emptied whatever the status, so this has to come before any sprite or
// wrapping copy of the frame. A disabled view isn't explained.
int sov_native_field_widescreen_begin_frame(void) {
    int rejected = -1;
    const SovFieldWidescreenStatus status = sov_native_field_widescreen_status(&rejected);
    if (status != SOV_FIELD_WIDESCREEN_DISABLED) explain(status, rejected);
    s_view.set ^= 1;
    s_view.sky_used = 0;
    s_view.wrap_used = 0;
    return sov_field_wide_video().begin_frame(status == SOV_FIELD_WIDESCREEN_WIDE ? 1 : 0);
}

void sov_native_field_widescreen_end(void) { sov_field_wide_video().reset(); }

// Widens the sky by repeating its edge tiles. Only the sprites at x 0 and 304, the first and last
// columns of the 320 pixel view, are extended, each by four 16 pixel copies, which reach 64 pixels
// and so cover the 53 pixel margin. In other cases the chain is left as it was.
SkyPrim* sov_native_field_widescreen_extend_background(const FieldPart* part, SkyPrim* last_primitive, void* next,
                                                       int origin_y) {
    if (!last_primitive || sov_field_wide_video().margin() != k_wide_margin) return last_primitive;
    const FieldScene* scene = sov_field_wide_scene();
    if (!scene || !part || sov_field_wide_fixed_sky(scene) != part) return last_primitive;
    const int x = static_cast<std::int16_t>(last_primitive->xy & 0xFFFF);
    const int y = static_cast<std::int16_t>(last_primitive->xy >> 16);
    if (x != 0 && x != 304) return last_primitive;
    int rows = 1;
    // For a bottom sprite at y 160 the division below gives 63 / 16 = 3, so four rows start at
    // 160, 176, 192 and 208 and end at 224.
    const int bottom = origin_y + part->def->u[3] * 16 - 16;
    // The bottom row also fills the margins down to y 224.
    if (y == bottom && y < 208) rows = 1 + std::min(14, (208 - y + 15) / 16);
    if (s_view.sky_used + 4 * rows > k_sky_pool_prims) return last_primitive;
    static constexpr int k_right[4] = {320, 336, 352, 368};
    static constexpr int k_left[4] = {-16, -32, -48, -64};
    const int* xs = x == 304 ? k_right : k_left;
    SkyPrim* previous = last_primitive;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 4; ++c) {
            SkyPrim* copy = &s_view.sky[s_view.set][s_view.sky_used++];
            copy->len = 3;
            copy->code = last_primitive->code;
            copy->tex = last_primitive->tex;
            copy->xy = static_cast<std::uint32_t>(static_cast<std::uint16_t>(y + 16 * r)) << 16 |
                       static_cast<std::uint16_t>(xs[c]);
            previous->tag = reinterpret_cast<std::uintptr_t>(copy);
            previous = copy;
        }
    }
    // The last copy takes over the link to next, and returning it lets the caller go on from
    // there.
    previous->tag = reinterpret_cast<std::uintptr_t>(next);
    return previous;
}

// Space is only lent here: wrap_used moves on in wrap_done, which must follow the copy, or the
// next cursor hands out the same bytes.
std::uint8_t** sov_native_field_widescreen_wrap_cursor(std::uint32_t cells) {
    if (sov_field_wide_video().margin() != k_wide_margin) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(cells) * 128;
    // The subtraction can't wrap: wrap_done never takes more than the bytes tested here, even
    // after rounding, because they are a multiple of 128.
    if (bytes > k_wrap_pool_bytes - s_view.wrap_used) {
        if (!s_view.wrap_room_told) {
            s_view.wrap_room_told = true;
            std::fprintf(stderr, "[sov-native] FIELD widescreen: no room for another copy of a wrapping layer (%u cells)\n",
                         cells);
        }
        return nullptr;
    }
    s_view.cursor.start = s_view.wrap[s_view.set] + s_view.wrap_used;
    s_view.cursor.position = s_view.cursor.start;
    s_view.cursor.bound = bytes;
    return &s_view.cursor.position;
}

void sov_native_field_widescreen_wrap_done(void) {
    if (!s_view.cursor.start) return;
    const std::size_t written = static_cast<std::size_t>(s_view.cursor.position - s_view.cursor.start);
    if (written > s_view.cursor.bound) {
        std::fprintf(stderr,
                     "[sov-native] FIELD widescreen: a wrapping layer copy took %zu bytes, more than the %zu it was "
                     "given\n",
                     written, s_view.cursor.bound);
        std::abort();
    }
    // Rounding up keeps the next copy aligned to 16 bytes, 40 written bytes taking 48. The cleared
    // cursor makes a second call take nothing.
    s_view.wrap_used += (written + 15) & ~static_cast<std::size_t>(15);
    s_view.cursor = WrapCursor{};
}

// The actors are first drawn with the unclamped camera, and their finished packets are then moved
// by the difference, so the camera value itself isn't changed here.
void sov_native_field_widescreen_draw_actors(FieldRenderHalf* render, int alternate) {
    std::int32_t* camera = field_camera_x();
    const std::int32_t clamped = sov_field_wide_clamp_camera(*camera);
    const std::int32_t delta = clamped - *camera;
    field_prepare_actor_render_commands(render, alternate);
    field_render_actor_objects(render);
    // Both positions are divided before subtracting, as delta / 256 alone would lose the carried
    // fraction: offset 100 and delta 200 give 300 / 256 - 100 / 256 = 1, where 200 / 256 is 0.
    const int shift = (g_field_view_offset_x + delta) / 256 - g_field_view_offset_x / 256;
    if (shift == 0 || !render) return;
    for (OT_TYPE& entry : render->ordering_table) {
        std::uint64_t link = entry.tag;
        for (std::uint32_t n = 0; n < k_max_packets; ++n) {
            if (link == 0 || link == k_list_end || inside_table(render, link)) break;
            auto* packet = reinterpret_cast<P_TAG*>(static_cast<std::uintptr_t>(link));
            const SovDrawLabel* label = sov_field_wide_video().label_find(packet);
            // Only packets labelled with kinds 1 to 3 move; unlabelled ones stay. The length
            // counts 32-bit words from r0.
            if (label && (label->kind == 1 || label->kind == 2 || label->kind == 3))
                shift_packet(reinterpret_cast<std::uint32_t*>(&packet->r0), static_cast<std::size_t>(packet->len),
                             shift);
            link = packet->addr;
        }
    }
}

void sov_field_widescreen_reset_reports(void) {
    s_view.reported = false;
    s_view.wrap_room_told = false;
    s_view.unknown_command_told = false;
}
