// The resets around the animation slots: the actor heap and bindings, the object states at field
// start and their tints at every scene change, the builtin table's binding and the common texture.
#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "main/audio/zemo_extents.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/actors/field_actor_resource.h"
#include "overlays/field/actors/field_actor_slots.h"
#include "overlays/field/actors/field_block_pool.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/field_bytes.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"

/// The builtin animation table as the field image carries it.
extern std::uint8_t g_field_resource_blob[16384];

namespace {

// Room for 768 entries each: normals of 8 bytes, pairs of 16-bit screen coordinates and 32-bit
// depth offsets.
constexpr std::int32_t k_transformed_normals_bytes = 6144;
constexpr std::int32_t k_screen_vertices_bytes = 3072;
constexpr std::int32_t k_depth_offsets_bytes = 3072;
/// The panels' frame picture "ANA/ETC_ETC/WAKU1.TIM".
constexpr int k_frame_picture = 1498;
constexpr std::uint32_t k_show_technique_gauge = 1;
// The movement word holds the scale in its low ten bits and a height in its upper sixteen; bits 10
// to 15 are flags that field_reset_object_states keeps.
constexpr std::uint32_t k_movement_scale_mask = 0x3FF;
constexpr std::uint32_t k_movement_height_mask = 0xFFFF0000u;
constexpr std::uint32_t k_default_scale = 50;
constexpr std::uint8_t k_no_hit_state = 255;
constexpr std::int32_t k_common_palette_rows = 4;

void* take_work_buffer(std::int32_t bytes) {
    return field_block_alloc(g_field_actor_heap, bytes, field_mesh_work_tag);
}

}  // namespace

// Bindings and the read queue are emptied before the heap is laid out again, so none of them still
// refers to a block of the old layout. The mesh buffers live in that heap too, so they have to be
// taken again after the pool's init.
void field_reset_actor_resources(void) {
    field_clear_pending_binding_restarts();
    for (FieldActorBinding& b : g_field_actor_bindings) {
        b.state = 0;
        b.load_id = 0;
    }
    field_clear_resource_queue();
    field_block_pool_init(g_field_actor_heap, field_actor_heap_bytes);
    // Streamed animations carry their sound blocks in the heap: the driver reads them inside it.
    sov_native_zemo_declare_data(g_field_actor_heap, field_actor_heap_bytes, field_actor_heap_bytes);
    g_field_mesh_transformed_normals = static_cast<SVECTOR*>(take_work_buffer(k_transformed_normals_bytes));
    g_field_mesh_screen_vertices = static_cast<std::int16_t*>(take_work_buffer(k_screen_vertices_bytes));
    g_field_mesh_depth_offsets = static_cast<std::int32_t*>(take_work_buffer(k_depth_offsets_bytes));
}

void field_reset_object_states(void) {
    for (std::int32_t i = 0; i < field_actor_count; ++i) {
        FieldObjectState& s = g_field_object_states[i];
        s.technique_gauge = 0;
        s.action_charge = 0;
        s.key = i;
        s.enabled_events = 0;
        s.flags = 0;
        s.interaction_kind = 0;
        // Only the low 24 bits are hit points: 0x80000064 is displayed as 100.
        s.hp_display = s.current_hp & 0xFFFFFF;
        // Puts the object's index in bits 8 to 15 and keeps the other bits: for object 2 those
        // bits become 0x0200, with bit 0 switched on.
        s.hud = (s.hud & ~0xFF00u) | k_show_technique_gauge | (static_cast<std::uint32_t>(i) << 8);
        s.movement = (s.movement & ~(k_movement_scale_mask | k_movement_height_mask)) | k_default_scale;
        s.contact &= ~(field_contact_animation_hidden | field_contact_no_hit_test | field_contact_action_pending);
    }
    RECT frame{960, 16, 256, 480};
    field_load_vram_resource(k_frame_picture, &frame, 0);
    sov_graphics_wait(0);
}

// Takes the parts' present colours as the base that dim_tint later scales from. It must run while
// the parts show their full colours, or a dimmed colour would become the new base.
void field_reset_object_tints(void) {
    for (std::int32_t i = 0; i < field_actor_count; ++i) {
        FieldObjectState& s = g_field_object_states[i];
        const FieldObjectPart& part = g_field_object_parts[i];
        s.tint_red = part.tint_red;
        s.tint_green = part.tint_green;
        s.tint_blue = part.tint_blue;
        s.tint_timer = 0;
        s.flags = 0;
        s.previous_flags = 0;
        s.action_parameter = 0;
        s.label.name = nullptr;
        s.action = 0;
        s.interaction_kind = 0;
        s.movement &= ~field_movement_invulnerable;
        // Also drops the targeted bit, which field_reset_object_states leaves alone.
        s.contact &= ~(field_contact_animation_hidden | field_contact_no_hit_test | field_contact_action_pending |
                       field_contact_targeted);
    }
    for (FieldPlayerRecord& p : g_field_player_records) p.hit_state = k_no_hit_state;
    g_field_boss_hud_shake_frame = k_no_hit_state;
}

// Entries are 16 bytes and start at id 1, so the first 16 bytes serve as a header: the word at 4
// is the offset of the track data, the word at 8 that of the definitions. Before this runs with a
// null table pointer, field_start_builtin_animation starts nothing.
void field_bind_builtin_animations(void) {
    std::uint8_t* table = g_field_resource_blob;
    g_field_builtin_animations = table;
    g_field_builtin_track_data = table + field_u32_at(table + 4);
}

void field_upload_common_texture(void) {
    std::uint8_t* tim = g_field_resource_buffer;
    RECT palette{0, 490, 256, k_common_palette_rows};
    // In a TIM the palette block follows the 8-byte header, and its colours follow 12 bytes of
    // block header, hence 20.
    sov_graphics_upload(&palette, tim + 20);
    // The word at 8 is the palette block's length: four rows of 256 colours take 12 + 2048 = 2060
    // bytes, so the picture block starts at 2068. The 64-bit sum keeps a huge length from wrapping
    // past the tests below.
    const std::uint64_t picture = 8ull + field_u32_at(tim + 8);
    if (picture + 12 > sizeof g_field_resource_buffer) return;
    // Width is in 16-bit units of video memory whatever the colour depth, so the pixels take 2 *
    // width * height bytes.
    const std::uint16_t width = field_u16_at(tim + picture + 8), height = field_u16_at(tim + picture + 10);
    // A picture that would run past the resource area is not uploaded.
    if (picture + 12 + 2ull * width * height > sizeof g_field_resource_buffer) return;
    RECT area{384, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
    sov_graphics_upload(&area, tim + picture + 12);
}
