#pragma once
// Motion scripts: the byte programs that walk, turn, animate and attack with one actor. While the
// actor has no command the interpreter reads one instruction per frame; a command it sets runs under
// the scripted controller until it clears `command`.
#include <cstdint>

struct FieldActor;

/// Motion script opcodes; every other byte stalls the script.
enum FieldMotionScriptOp : std::uint8_t {
    FIELD_SCRIPT_OP_NOP = 0x00,
    FIELD_SCRIPT_OP_STEP = 0x81,
    FIELD_SCRIPT_OP_HIT = 0x82,
    FIELD_SCRIPT_OP_ACTION_0 = 0x83,
    FIELD_SCRIPT_OP_ACTION_1 = 0x84,
    FIELD_SCRIPT_OP_ACTION = 0x85,
    FIELD_SCRIPT_OP_WALK = 0x88,
    FIELD_SCRIPT_OP_RISE = 0x89,
    FIELD_SCRIPT_OP_SINK = 0x8A,
    FIELD_SCRIPT_OP_WALK_TO_TARGET = 0x8B,
    FIELD_SCRIPT_OP_WALK_FROM_TARGET = 0x8C,
    FIELD_SCRIPT_OP_SEQUENCE_STEP = 0x8D,
    FIELD_SCRIPT_OP_KNOCK_DOWN = 0x8E,
    FIELD_SCRIPT_OP_JUMP = 0x8F,
    FIELD_SCRIPT_OP_DEFEAT = 0x90,
    FIELD_SCRIPT_OP_MOVE_TEXTURE = 0x97,
    FIELD_SCRIPT_OP_TIMED_LIFT = 0x9C,
    FIELD_SCRIPT_OP_DESCEND_TO_GROUND = 0x9D,
    FIELD_SCRIPT_OP_LOAD_TECHNIQUE = 0x9E,
    FIELD_SCRIPT_OP_PLAY_BOUND_ACTION = 0x9F,
    FIELD_SCRIPT_OP_APPROACH_TARGET = 0xA0,
    FIELD_SCRIPT_OP_LOAD_BOUND_ANIMATION = 0xA1,
    FIELD_SCRIPT_OP_CLEAR_SCRIPT_BUSY = 0xA2,
    FIELD_SCRIPT_OP_SET_SCRIPT_BUSY = 0xA3,
    FIELD_SCRIPT_OP_ACTION_END = 0xA4,
    FIELD_SCRIPT_OP_SET_PART_FLAG = 0xA5,
    FIELD_SCRIPT_OP_CLEAR_PART_FLAG = 0xA6,
    FIELD_SCRIPT_OP_TIMED_WALK = 0xA7,
    FIELD_SCRIPT_OP_WAIT_ANIMATION = 0xA8,
    FIELD_SCRIPT_OP_LOAD_ACTION = 0xA9,
    FIELD_SCRIPT_OP_PLAY_SOUND = 0xAA,
    FIELD_SCRIPT_OP_PLAY_OBJECT_SOUND = 0xAB,
    FIELD_SCRIPT_OP_RUN_TO_TARGET = 0xAC,
    FIELD_SCRIPT_OP_RUN = 0xAD,
    FIELD_SCRIPT_OP_WALK_PATH = 0xB0,
    FIELD_SCRIPT_OP_RUN_PATH = 0xB1,
    FIELD_SCRIPT_OP_TURN = 0xB2,
    FIELD_SCRIPT_OP_TOGGLE_HIDDEN = 0xB4,
    FIELD_SCRIPT_OP_TIMED_SLIDE = 0xB6,
    FIELD_SCRIPT_OP_WAIT = 0xB7,
    FIELD_SCRIPT_OP_SPAWN_ATTACHED = 0xB9,
    FIELD_SCRIPT_OP_START_BOUND_ANIMATION = 0xBC,
    FIELD_SCRIPT_OP_END = 0xFF,
};

/// `script_index` values beside the scene's scripts 0 to 253.
constexpr std::uint8_t field_script_private = 254;
constexpr std::uint8_t field_script_none = 255;
/// Bytes of the party script page a private script lies in.
constexpr std::int32_t field_script_page_bytes = 4096;

/// Runs at most one instruction of the actor's motion script; nothing while a command runs.
void field_step_actor_script(FieldActor* actor);
/// The actor's next instruction byte; null when its script lies outside the kept scripts.
const std::uint8_t* field_get_object_script_command(FieldActor* actor);
