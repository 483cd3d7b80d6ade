// The ribbons that link two party members' places on the screen while they stand close together in
// a fight: which pairs are linked this frame (other code reads the list) and their animation.
#include "libgpu.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/ui/field_player_icons.h"
#include "overlays/field/world/field_contacts.h"

namespace {

constexpr std::int32_t k_waiting = -2;
constexpr std::int32_t k_finished = -1;
constexpr std::int32_t k_frames = 384;
constexpr std::int32_t k_most_distance = 31;
/// Object flags that keep a member out of a pair.
constexpr std::uint32_t k_unpaired_flags = 0x23E4;
constexpr std::uint16_t k_page_value = 39;  ///< VRAM (448, 0), additive
constexpr std::uint16_t k_palette = 0x7B05;
constexpr std::uint8_t k_end = 0xFF;

/// The counter each ribbon slot animates with: the two-member slot shares the first pair's.
constexpr int k_slot_counter[FIELD_RIBBON_SLOTS] = {0, 0, 1, 2};

bool present(int actor) { return g_field_actors[actor].presence != field_actor_free; }

bool eligible(int a, int b) {
    if (!present(a) || !present(b)) return false;
    if ((g_field_object_states[a].flags | g_field_object_states[b].flags) & k_unpaired_flags) return false;
    const FieldActor& first = g_field_actors[a];
    const FieldActor& second = g_field_actors[b];
    const VECTOR pa{first.x, first.y, first.z, 0}, pb{second.x, second.y, second.z, 0};
    return field_get_position_distance(&pa, &pb) <= k_most_distance;
}

// Decides one slot's pair and draws its ribbon; `listed` is the next free byte of the list.
int update_slot(int slot, int a, int b, int listed, FieldRenderHalf* render) {
    std::int32_t& counter = g_field_pair_indicator_counters[k_slot_counter[slot]];
    if (!eligible(a, b)) {
        counter = k_waiting;
    } else if (counter != k_finished) {
        if (counter == k_waiting) counter = 0;
        g_field_pair_indicator_list[listed++] = static_cast<std::uint8_t>(a);
        g_field_pair_indicator_list[listed++] = static_cast<std::uint8_t>(b);
    }
    field_draw_pair_indicator(slot, render);
    return listed;
}

void set_point(POLY_FT4* quad, int corner, std::uint32_t packed) {
    short* xy[4] = {&quad->x0, &quad->x1, &quad->x2, &quad->x3};
    xy[corner][0] = static_cast<short>(packed & 0xFFFF);
    xy[corner][1] = static_cast<short>(packed >> 16);
}

void set_uv(POLY_FT4* quad, int corner, std::uint16_t packed) {
    u_char* uv[4] = {&quad->u0, &quad->u1, &quad->u2, &quad->u3};
    uv[corner][0] = static_cast<u_char>(packed & 0xFF);
    uv[corner][1] = static_cast<u_char>(packed >> 8);
}

}  // namespace

void field_update_pair_indicators(FieldRenderHalf* render_half) {
    g_field_pair_indicator_list[0] = k_end;
    if (g_field_pair_indicators_disabled != 0 || g_field_scene_mode_bit == 0 || g_field_active_group == 0) return;
    int members[3];
    int count = 0;
    for (int i = 0; i < 3; ++i)
        if (present(i)) members[count++] = i;
    if (count < 2) return;
    int listed = 0;
    if (count == 2) {
        listed = update_slot(0, members[0], members[1], listed, render_half);
    } else {
        const std::int32_t* order = g_field_party_hud_order;
        for (int s = 0; s < 3; ++s)
            listed = update_slot(s + 1, order[s] % 3, order[(s + 1) % 3] % 3, listed, render_half);
    }
    g_field_pair_indicator_list[listed] = k_end;
}

void field_draw_pair_indicator(std::int32_t slot, FieldRenderHalf* render_half) {
    if (slot < 0 || slot >= FIELD_RIBBON_SLOTS) return;
    std::int32_t& counter = g_field_pair_indicator_counters[k_slot_counter[slot]];
    const std::int32_t c = counter;
    if (c < 0) return;
    if (c >= k_frames) {
        counter = k_finished;
        return;
    }
    if (g_field_text_session_active == 0) ++counter;
    const std::uint8_t flags = g_field_ribbon_frame_flags[c % 12];
    const auto colour = static_cast<u_char>(c <= 256 ? 255 : ~(2 * c) & 0xFF);

    auto* quad = reinterpret_cast<POLY_FT4*>(render_half->primitive_cursor);
    SetPolyFT4(quad);
    SetSemiTrans(quad, 1);
    quad->r0 = quad->g0 = quad->b0 = colour;
    const std::uint16_t* uv = g_field_ribbon_uv_corners + 4 * (flags & 1);
    int u_of[4] = {0, 1, 2, 3}, v_of[4] = {0, 1, 2, 3};
    if (flags & 0x80) {  // mirrored across u: corners 0/1 and 2/3 trade their u
        u_of[0] = 1, u_of[1] = 0, u_of[2] = 3, u_of[3] = 2;
    }
    if (flags & 0x40) {  // mirrored across v: corners 0/2 and 1/3 trade their v
        v_of[0] = 2, v_of[1] = 3, v_of[2] = 0, v_of[3] = 1;
    }
    for (int corner = 0; corner < 4; ++corner) {
        set_point(quad, corner, g_field_pair_indicator_corners[4 * slot + corner]);
        set_uv(quad, corner, static_cast<std::uint16_t>((uv[u_of[corner]] & 0xFF) | (uv[v_of[corner]] & 0xFF00)));
    }
    quad->clut = k_palette;
    quad->tpage = k_page_value;
    AddPrim(&render_half->ordering_table[0], quad);
    render_half->primitive_cursor = reinterpret_cast<std::uint8_t*>(quad + 1);
}
