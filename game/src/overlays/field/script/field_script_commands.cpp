// The field commands of opcode 0x03: the table dispatch and the commands that read or write the
// parameter block for actors, the area test, the nibble table, positions and the camera.
#include <algorithm>
#include <cstring>

#include "core/game_diagnostic.h"
#include "field/quick_rooms.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/render/field_actor_draw.h"
#include "overlays/field/render/field_fade.h"
#include "overlays/field/scene/field_scene_control.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/world/field_camera.h"

namespace {

// Runs the numbered commands a script issues on a shared parameter block. The dispatcher looks the
// handler up in a table, and the handler lays its own typed view over the block, so inputs and
// answers occupy the same storage and an answer may overwrite an input. Several handlers read
// actor 255 as the owner of the running context, so they need a current context. Camera commands
// also share a saved scroll position in the runtime context, which one mode stores and another
// restores.
constexpr std::int32_t k_command_count = 17;
constexpr std::int32_t k_bad_command = 3;
constexpr std::int32_t k_nibble_table_resource = 19;

template <typename View>
View* as(FieldCommandParams* params) {
    // A view of another size would reach past the block or miss part of it, so a mismatch stops
    // the build.
    static_assert(sizeof(View) == sizeof(FieldCommandParams), "a view of the whole block");
    return reinterpret_cast<View*>(params);
}

std::int32_t actor_or_owner(std::uint16_t actor) { return actor == 255 ? field_script_owner() : actor; }

bool inside(std::uint32_t value, std::uint32_t low, std::uint32_t high) { return low <= value && value <= high; }

}  // namespace

// A number outside the table is recorded as diagnostic kind 3 together with the number. An empty
// table slot or a null block is skipped silently, even for commands that ignore their parameters.
void field_script_command(std::int32_t command, std::int32_t* params) {
    if (command < 0 || command >= k_command_count) {
        record_game_diagnostic(FIELD_SCRIPT_DIAGNOSTIC, k_bad_command, command, 0);
        return;
    }
    const auto handler = reinterpret_cast<FieldScriptCommandHandler>(g_field_script_commands[command]);
    if (handler == nullptr || params == nullptr) return;
    handler(command, reinterpret_cast<FieldCommandParams*>(params));
}

void field_command_clear_params(std::int32_t, FieldCommandParams* params) {
    std::memset(params->words, 0, sizeof params->words);
}

// Operations 0 to 3, 6 and 7 write the block's values into the object state; 4 and 5 read the
// state back into the block. When the actor has no state the block stays unchanged, so old values
// remain in it.
void field_command_actor_status(std::int32_t, FieldCommandParams* block) {
    FieldActorStatusParams* p = as<FieldActorStatusParams>(block);
    FieldObjectState* state = field_find_object_state(actor_or_owner(p->actor));
    if (state == nullptr) return;
    switch (p->operation) {
    case 0:
        state->target_x = p->values[0];
        state->target_y = p->values[1];
        state->target_z = p->values[2];
        return;
    case 1:
        state->current_hp = static_cast<std::uint32_t>(p->values[0]);
        state->maximum_hp = static_cast<std::uint32_t>(p->values[1]);
        return;
    case 2:
        // This case only sets bits. The next one only clears them, its values being masks of what
        // to keep: 0xfffffffe clears bit 0 and 0 clears everything.
        state->flags |= static_cast<std::uint32_t>(p->values[0]);
        state->enabled_events |= static_cast<std::uint16_t>(p->values[1]);
        return;
    case 3:
        state->flags &= static_cast<std::uint32_t>(p->values[0]);
        state->enabled_events &= static_cast<std::uint16_t>(p->values[1]);
        return;
    case 4:
        p->values[0] = state->technique_gauge;
        p->values[1] = state->action_charge;
        p->values[2] = static_cast<std::int32_t>(state->hud & 1);
        return;
    case 5: {
        const std::uint32_t hp = state->current_hp;
        p->values[0] = static_cast<std::int32_t>(hp);
        p->values[1] = static_cast<std::int32_t>(state->maximum_hp);
        // Remaining health in eighths, rounded down: 150 of 200 gives 1200 / 200 = 6. A maximum of
        // 0 answers 0 instead of dividing by it.
        p->values[2] = state->maximum_hp == 0 ? 0 : static_cast<std::int32_t>(hp * 8u / state->maximum_hp);
        return;
    }
    case 6:
        for (int k = 0; k < 4; ++k) state->signal[k] = static_cast<std::uint8_t>(p->drop_counts[k]);
        return;
    case 7: state->technique_gauge = static_cast<std::uint16_t>(p->values[0]); return;
    default: return;
    }
}

void field_command_script_party(std::int32_t, FieldCommandParams*) { field_begin_party_script_control(1); }
void field_command_script_pad_party(std::int32_t, FieldCommandParams*) { field_begin_party_script_control(2); }

void field_command_end_interaction(std::int32_t, FieldCommandParams*) {
    field_end_party_script_control();
    field_runtime_notify_records(130);
    field_runtime_set_party_mode(0);
    // Cleared last, so whatever the three calls above run still sees the flag as it was.
    g_field_interaction_active = 0;
}

void field_command_set_fade(std::int32_t, FieldCommandParams* block) {
    const FieldFadeParams* p = as<FieldFadeParams>(block);
    // The duration is passed through the quick-rooms helper together with the colour, and what it
    // returns is used in its place.
    field_set_fade_target(p->red, p->green, p->blue, sov_quick_rooms_entry_fade(p->red, p->green, p->blue, p->duration));
}

// Answers 1 when a point lies in a rectangle, edges included. Positions carry 8 fraction bits that
// are dropped, while the area is in whole units. With area {10, 20, 5, 5}, mode 0 accepts x from
// 10 to 15 and mode 1, which takes a centre and half sizes, from 5 to 15.
void field_command_test_area(std::int32_t, FieldCommandParams* block) {
    FieldAreaTestParams* p = as<FieldAreaTestParams>(block);
    const auto* a = reinterpret_cast<const std::uint32_t*>(p->area);
    // The shift is done on unsigned values, so -256 becomes 16777215 rather than -1 and compares
    // as a very large coordinate.
    std::uint32_t px = static_cast<std::uint32_t>(p->x) >> 8, pz = static_cast<std::uint32_t>(p->z) >> 8;
    std::uint32_t left = a[0], top = a[1], right = a[0] + a[2], bottom = a[1] + a[3];
    switch (p->mode) {
    case 0: break;
    case 1:
        left = a[0] - a[2];
        right = a[0] + a[2];
        top = a[1] - a[3];
        bottom = a[1] + a[3];
        break;
    // Here the x field holds an actor number instead of a coordinate, and the last two area words
    // are the right and bottom edges themselves, not sizes.
    case 2: {
        Vec3i position{};
        field_get_actor_position(actor_or_owner(static_cast<std::uint16_t>(p->x)), &position);
        px = static_cast<std::uint32_t>(position.x >> 8);
        pz = static_cast<std::uint32_t>(position.z >> 8);
        right = a[2];
        bottom = a[3];
        break;
    }
    // An unknown mode counts as inside.
    default: p->result = 1; return;
    }
    p->result = inside(px, left, right) && inside(pz, top, bottom) ? 1 : 0;
}

void field_command_read_nibble_table(std::int32_t, FieldCommandParams* block) {
    FieldNibbleTableParams* p = as<FieldNibbleTableParams>(block);
    const auto* table = static_cast<const std::uint8_t*>(field_find_resource(k_nibble_table_resource));
    const std::uint8_t* end = field_script_resource_end(table);
    if (table == nullptr || end == nullptr) return;
    // Rows below 2 would read before the table: only bytes inside the kept resource are read.
    const std::int64_t at = 4 + 48 * (static_cast<std::int64_t>(p->row) - 2) + p->column;
    if (at < 0 || at >= end - table)
        return sov_native_note_undefined_path("field_command_read_nibble_table: a cell outside the table");
    const std::uint8_t byte = table[at];
    // One byte holds two cells: 0x5a gives low 10 and high 5. A failed lookup returns earlier and
    // leaves both fields as they were.
    p->low = byte & 15;
    p->high = byte >> 4;
}

void field_command_get_part_position(std::int32_t, FieldCommandParams* block) {
    FieldPartPositionParams* p = as<FieldPartPositionParams>(block);
    FieldPos position{};
    // Part 255 in the block stands for -1 in the call.
    field_get_object_position(p->object, p->part == 255 ? -1 : p->part, &position);
    p->x = position.x;
    p->y = position.y;
    p->z = position.z;
}

void field_command_scroll_camera(std::int32_t, FieldCommandParams* block) {
    FieldScrollParams* p = as<FieldScrollParams>(block);
    FieldRuntimeContext* runtime = g_field_runtime;
    switch (p->mode) {
    case 0: {
        const SceneState* scene = field_scene_state();
        // The camera offset is negated before its fraction is dropped. Z loses one bit more, which
        // halves it, as mode 2 also does: offsets of -5120 give x = 20 but z = 10.
        const std::int32_t x = -scene->camera_x >> 8, z = -scene->camera_z >> 9;
        if (runtime != nullptr) {
            runtime->saved_scroll_x = x;
            runtime->saved_scroll_z = z;
        }
        g_field_scripted_scroll_target_x = x;
        // A target of 0, 0 is stored as 0, 1 here and in mode 2, whereas modes 1 and 3 store their
        // values as given. The saved copy above keeps the unadjusted pair.
        g_field_scripted_scroll_target_z = x == 0 && z == 0 ? 1 : z;
        g_field_scripted_scroll_frames = 0;
        return;
    }
    case 1:
        g_field_scripted_scroll_target_x = p->x;
        g_field_scripted_scroll_target_z = p->z;
        g_field_scripted_scroll_frames = p->frames;
        return;
    case 2: {
        Vec3i position{};
        field_get_actor_position(actor_or_owner(p->actor), &position);
        const FieldMapBounds* bounds = field_map_bounds();
        const std::int32_t ax = position.x / 256, az = (position.z - position.y) / 256;
        // Centres the actor by subtracting 160, held at 0 on the left and at width - 320 on the
        // right. In a map 512 wide, ax = 300 gives 140 and ax = 500 gives 192.
        const std::int32_t x = ax < 161 ? 0 : std::min(ax - 160, bounds->width - 320);
        // The same with 224 and 448, then halved: az = 424 in a map 1024 deep gives 200 / 2 = 100.
        const std::int32_t z = az < 225 ? 0 : std::min(az - 224, bounds->depth - 448) / 2;
        g_field_scripted_scroll_target_x = x;
        g_field_scripted_scroll_target_z = x == 0 && z == 0 ? 1 : z;
        g_field_scripted_scroll_frames = p->frames;
        return;
    }
    case 3:
        // The frame count is taken even without a runtime context; the target then stays at its
        // last value.
        g_field_scripted_scroll_frames = p->frames;
        if (runtime != nullptr) {
            g_field_scripted_scroll_target_x = runtime->saved_scroll_x;
            g_field_scripted_scroll_target_z = runtime->saved_scroll_z;
        }
        return;
    default: return;
    }
}

void field_command_award_land_artifacts(std::int32_t, FieldCommandParams* block) {
    FieldAwardLandArtifactsParams* p = as<FieldAwardLandArtifactsParams>(block);
    p->awarded_count = static_cast<std::uint16_t>(field_award_land_artifacts(p->first_land, p->second_land, p->awarded));
}

void field_command_set_actor_position(std::int32_t, FieldCommandParams* block) {
    const FieldPositionParams* p = as<FieldPositionParams>(block);
    // Scripts use the opposite sign for y. The getter below negates it too, so a position read
    // there can be written back unchanged. The actor number is passed on as it stands, without the
    // 255 substitution the getter makes.
    field_set_actor_position(p->actor, p->x, -p->y, p->z);
}

void field_command_set_render_state(std::int32_t, FieldCommandParams* block) {
    const FieldRenderStateParams* p = as<FieldRenderStateParams>(block);
    // One byte carries a flag in bit 7 and a number in the low 7 bits: 0x85 passes 1 and 5.
    field_set_actor_render_state(p->red, p->green, p->blue, (p->mode >> 7) & 1, p->mode & 0x7f, p->actor);
}

void field_command_get_actor_position(std::int32_t, FieldCommandParams* block) {
    FieldPositionParams* p = as<FieldPositionParams>(block);
    Vec3i position{};
    field_get_actor_position(actor_or_owner(p->actor), &position);
    p->x = position.x;
    p->y = -position.y;
    p->z = position.z;
}
