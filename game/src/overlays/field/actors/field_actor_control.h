#pragma once
// Actor control: the player's pad, the command machine that runs each actor's current command,
// the walk, run and standing animations chosen from movement, and the start of an action.
#include <cstdint>

#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/scene/field_collision_mover.h"

/// Values of `FieldActor.command`; 0 is none.
enum FieldActorCommand : std::int16_t {
    FIELD_ACTOR_COMMAND_STEP = 129,
    FIELD_ACTOR_COMMAND_HIT = 130,
    FIELD_ACTOR_COMMAND_ACTION = 133,
    FIELD_ACTOR_COMMAND_RECOVER = 134,
    FIELD_ACTOR_COMMAND_INSTRUMENT = 135,
    FIELD_ACTOR_COMMAND_WALK = 136,
    FIELD_ACTOR_COMMAND_RISE = 137,
    FIELD_ACTOR_COMMAND_SINK = 138,
    FIELD_ACTOR_COMMAND_WALK_TO_TARGET = 139,
    FIELD_ACTOR_COMMAND_WALK_FROM_TARGET = 140,
    FIELD_ACTOR_COMMAND_SEQUENCE_STEP = 141,
    FIELD_ACTOR_COMMAND_KNOCKED_DOWN = 142,
    FIELD_ACTOR_COMMAND_JUMP = 143,
    FIELD_ACTOR_COMMAND_DEFEATED = 144,
    FIELD_ACTOR_COMMAND_TECHNIQUE = 145,
    FIELD_ACTOR_COMMAND_DEFEAT_BOUND = 146,
    FIELD_ACTOR_COMMAND_DEFEAT_WAIT = 147,
    FIELD_ACTOR_COMMAND_DEFEAT_END = 148,
    FIELD_ACTOR_COMMAND_SEQUENCE_WAIT = 149,
    FIELD_ACTOR_COMMAND_AIR_FOLLOW_UP = 150,
    FIELD_ACTOR_COMMAND_98 = 152,
    FIELD_ACTOR_COMMAND_IDLE_AFTER_ANIMATION = 153,
    FIELD_ACTOR_COMMAND_IDLE_AFTER_RELOAD = 154,
    FIELD_ACTOR_COMMAND_SECOND_JUMP = 155,
    FIELD_ACTOR_COMMAND_TIMED_LIFT = 156,
    FIELD_ACTOR_COMMAND_DESCEND_TO_GROUND = 157,
    FIELD_ACTOR_COMMAND_APPROACH_TARGET = 160,
    FIELD_ACTOR_COMMAND_ACTION_END = 164,
    FIELD_ACTOR_COMMAND_TIMED_WALK = 167,
    FIELD_ACTOR_COMMAND_WAIT_ANIMATION = 168,
    FIELD_ACTOR_COMMAND_RUN_TO_TARGET = 172,
    FIELD_ACTOR_COMMAND_RUN = 173,
    FIELD_ACTOR_COMMAND_DEFEAT_DELAY = 174,
    FIELD_ACTOR_COMMAND_FOLLOW_LEADER = 175,
    FIELD_ACTOR_COMMAND_WALK_PATH = 176,
    FIELD_ACTOR_COMMAND_RUN_PATH = 177,
    FIELD_ACTOR_COMMAND_TURN = 178,
    FIELD_ACTOR_COMMAND_STOP = 179,
    FIELD_ACTOR_COMMAND_LEAVE_PATH = 181,
    FIELD_ACTOR_COMMAND_TIMED_SLIDE = 182,
    FIELD_ACTOR_COMMAND_WAIT = 183,
    FIELD_ACTOR_COMMAND_ATTACHED = 184,
    FIELD_ACTOR_COMMAND_HOLD = 186,
    FIELD_ACTOR_COMMAND_RETIRE = 187,
    FIELD_ACTOR_COMMAND_WAIT_BOUND_ACTOR = 188,
    FIELD_ACTOR_COMMAND_INSTRUMENT_END = 189,
};

/// The player's held buttons in the console library's order (the pad sample's two bytes swapped).
enum FieldPadButton : std::uint32_t {
    PAD_BTN_L2 = 1u << 0,
    PAD_BTN_R2 = 1u << 1,
    PAD_BTN_L1 = 1u << 2,
    PAD_BTN_R1 = 1u << 3,
    PAD_BTN_TRIANGLE = 1u << 4,
    PAD_BTN_CIRCLE = 1u << 5,
    PAD_BTN_CROSS = 1u << 6,
    PAD_BTN_SQUARE = 1u << 7,
    PAD_BTN_SELECT = 1u << 8,
    PAD_BTN_START = 1u << 11,
    PAD_BTN_UP = 1u << 12,
    PAD_BTN_RIGHT = 1u << 13,
    PAD_BTN_DOWN = 1u << 14,
    PAD_BTN_LEFT = 1u << 15,
};

// Bits of the actor's control word and its object state's words that control reads and writes.
constexpr std::uint8_t field_animation_mirror = 0x80;

// Tables of the field image (their contents come from the disc).
/// Per heading sector: the walk animation of an action-set actor moving without z.
extern std::uint32_t g_field_actor_walk_animations[8];
/// Per heading sector: the walk animation of an action-set actor moving with a z component.
extern std::uint32_t g_field_actor_diagonal_walk_animations[12];
/// Turn sequences of animation numbers, each ended by 255.
extern std::uint8_t g_field_actor_turn_animations[48];
/// Per ability number: its effect animation and parameter byte.
extern std::uint8_t g_field_action_animation_parameters[82][2];
/// Per animation number: the sound a party actor plays when it starts it, 255 none.
extern std::uint8_t g_field_action_sound_ids[84];

// Globals of the field image that control reads or writes.
/// The player's held buttons after the face-button exchange.
extern std::uint32_t g_field_pad_buttons;
extern std::uint32_t g_field_collision_disabled;
extern std::int32_t g_field_scroll_ease_timer;

// field_update_actor_input and field_update_actor_command are declared with the actor update's calls.
/// Chooses the walk, run or standing animation for a movement of (delta_x, delta_z).
void field_update_actor_movement_animation(FieldActor* actor, std::int32_t delta_x, std::int32_t delta_z);
/// First frame of an action command the pad chose.
void field_prepare_actor_action(FieldActor* actor);
/// Starts a plain action's animation and sets the follow-up command.
std::int64_t field_apply_action_animation(FieldActor* actor, FieldObjectState* state, const FieldActionSlot* action);
/// Starts an action's animation from its request word; 1 unless a bound start fails.
std::int32_t field_start_action_animation(std::int32_t object_index, std::int32_t target_count, const std::int32_t* targets,
                                          std::int32_t request);
/// Keeps the entries that may still be hit, in order; the number kept.
std::int32_t field_filter_action_targets(std::int32_t count, std::int32_t* indices);
/// One frame of the action command: charging, release and the start of the action.
void field_start_actor_action(FieldActor* actor);
/// One frame of the recovery after an action: the combined-ability window.
void field_update_combined_ability(FieldActor* actor);

/// One animation step toward (dx, dz), `vertical` up or down; ends walking commands when refused.
void field_move_actor_step(FieldActor* actor, std::int32_t dx, std::int32_t vertical, std::int32_t dz);
/// The same step without the movement animation; only the stopped animation ends its command.
void field_apply_sequence_displacement(FieldActor* actor, std::int32_t dx, std::int32_t vertical, std::int32_t dz);

/// Starts animation `animation` (bit 7 the mirror) from its first frame.
void field_start_actor_animation_number(FieldActor* actor, std::uint8_t animation);
/// The same, also clearing the object's movement `sequence` bits.
void field_start_action_animation_number(FieldActor* actor, std::uint8_t animation);
/// Whether the actor stands in the window in which an actor leaving along a path counts as on screen.
bool field_actor_inside_camera_window(const FieldActor& actor);
/// Whether the actor's resource holds a character form with the full action set.
bool field_actor_has_action_set(const FieldActor& actor);
// The walk mesh under an actor.
/// Whether the position lies on the selected map object.
bool field_actor_inside_map(const FieldActor& actor);
/// Off the map: the cursor searches again on the next move and the ground height is 0.
void field_reset_actor_ground(FieldObjectState& state);
/// A mover for the actor's footprint (12 x 8 at full xz scale, else 9 x 6) and cursor.
FieldCollisionMover field_actor_mover(const FieldActor& actor, const FieldObjectState& state, std::int32_t dx, std::int32_t dz);
/// Takes the resolved height and cursor.
void field_keep_actor_ground(FieldActor& actor, FieldObjectState& state, const FieldCollisionMover& mover);

/// The actor's slot index.
inline std::int32_t field_actor_index(const FieldActor* actor) { return static_cast<std::int32_t>(actor - g_field_actors); }
