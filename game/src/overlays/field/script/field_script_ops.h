/*
 * Splits the script opcodes into three calling contracts that decide who owns the program counter.
 * Fixed handlers find the pc still on their opcode, decode what follows and move it themselves; a
 * wait that is not over leaves it there and yields, so the same opcode is tested again. Pair and
 * extended handlers receive decoded operands with the pc already past them, so a yield there
 * resumes at the next opcode. Typed fixed handlers share one sequence: get the operands, take them
 * in encoded order, check for a fault, then finish. Results reach later opcodes through the
 * frame's flag or through script variables.
 */
#pragma once
// The event-script opcode handlers, named after the opcode slot they fill (or by what they do),
// and the little the handlers share.
#include <cstdint>

#include "overlays/field/script/field_script.h"

// Fixed family: the handler reads its operands from the running frame.
void field_script_op_00(void);
void field_script_op_01(void);
void field_script_op_02(void);
void field_script_op_03(void);
void field_script_op_04(void);
void field_script_op_05(void);
void field_script_op_06(void);
void field_script_op_07(void);
// Leaves its answer in the flag, which field_script_op_04 and field_script_op_05 then branch on.
void field_script_test_range(void);
void field_script_switch(void);
void field_script_op_0a(void);
void field_script_op_0b(void);
void field_script_record_bits(void);
void field_script_op_0e(void);
void field_script_op_0f(void);
void field_script_op_10(void);
void field_script_op_11(void);
void field_script_op_12(void);
void field_script_op_13(void);
void field_script_op_14(void);
// Also delivers the player's choice: it goes to the FIELD_SCRIPT_RESULT variable when the wait is
// for a closed window, not when the operand asks for status 3.
void field_script_wait_text_window(void);
void field_script_wait_actor_idle(void);
void field_script_op_17(void);
void field_script_op_18(void);
void field_script_op_19(void);
void field_script_op_1a(void);
void field_script_op_1b(void);
// The operation comes from the top four bits of the type byte, so the operand types and the
// operator share one byte.
void field_script_calculate(void);
void field_script_op_1d(void);
void field_script_op_1e(void);
void field_script_op_1f(void);
void field_script_op_20(void);
void field_script_op_21(void);
void field_script_op_22(void);
void field_script_op_23(void);
void field_script_op_24(void);
void field_script_op_25(void);
void field_script_op_26(void);
void field_script_op_27(void);
void field_script_op_28(void);
void field_script_op_29(void);
void field_script_op_2a(void);
void field_script_op_2b(void);
void field_script_op_2c(void);
void field_script_op_2d(void);
void field_script_op_2e(void);
void field_script_op_2f(void);
void field_script_op_30(void);
void field_script_op_31(void);
void field_script_open_text_window(void);
void field_script_show_text(void);
void field_script_op_34(void);
void field_script_op_35(void);
void field_script_op_36(void);
void field_script_op_37(void);
void field_script_op_38(void);
void field_script_op_39(void);
void field_script_op_3a(void);
void field_script_op_3b(void);
void field_script_op_3c(void);
void field_script_op_3d(void);
void field_script_op_3e(void);
void field_script_op_3f(void);

// Pair family: operands a and b.
void field_script_set_variable(std::int32_t a, std::int32_t b);
void field_script_op_41(std::int32_t a, std::int32_t b);
void field_script_op_42(std::int32_t a, std::int32_t b);
void field_script_op_43(std::int32_t a, std::int32_t b);
void field_script_op_45(std::int32_t a, std::int32_t b);
void field_script_op_46(std::int32_t a, std::int32_t b);
void field_script_op_47(std::int32_t a, std::int32_t b);
void field_script_op_48(std::int32_t a, std::int32_t b);
void field_script_op_49(std::int32_t a, std::int32_t b);
// Ends with a yield, so the opcodes after it run only when this context is resumed.
void field_script_start_actor_script(std::int32_t a, std::int32_t b);
void field_script_op_4b(std::int32_t a, std::int32_t b);
void field_script_op_4c(std::int32_t a, std::int32_t b);
void field_script_op_4d(std::int32_t a, std::int32_t b);
void field_script_start_animation(std::int32_t a, std::int32_t b);
void field_script_op_4f(std::int32_t a, std::int32_t b);
void field_script_op_50(std::int32_t a, std::int32_t b);
void field_script_op_51(std::int32_t a, std::int32_t b);
void field_script_op_52(std::int32_t a, std::int32_t b);
void field_script_op_53(std::int32_t a, std::int32_t b);
void field_script_op_54(std::int32_t a, std::int32_t b);
void field_script_op_55(std::int32_t a, std::int32_t b);
void field_script_op_56(std::int32_t a, std::int32_t b);
void field_script_op_57(std::int32_t a, std::int32_t b);
void field_script_play_sound(std::int32_t a, std::int32_t b);
void field_script_op_59(std::int32_t a, std::int32_t b);
void field_script_op_5a(std::int32_t a, std::int32_t b);
void field_script_op_5b(std::int32_t a, std::int32_t b);
void field_script_op_5c(std::int32_t a, std::int32_t b);
void field_script_op_5d(std::int32_t a, std::int32_t b);
void field_script_op_5e(std::int32_t a, std::int32_t b);
void field_script_op_5f(std::int32_t a, std::int32_t b);

// Extended family: operands a to d.
void field_script_op_80(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
void field_script_op_81(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
void field_script_op_82(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
void field_script_op_83(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
void field_script_op_84(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
void field_script_op_85(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
void field_script_op_86(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
void field_script_op_87(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
void field_script_op_88(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
void field_script_op_89(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
void field_script_op_8a(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
void field_script_op_8b(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
void field_script_op_8c(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
void field_script_op_8d(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
void field_script_op_8e(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
void field_script_op_8f(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);

// Shared by the handlers.

/// The running frame's program counter.
inline const std::uint8_t* field_script_pc(void) { return field_script_frame()->pc; }

/// Reads the operands of a two-bit type byte one after another from `cursor`.
struct FieldScriptOperands {
    // Next unread byte. It may also serve as the start of a table: field_script_switch takes one
    // operand and walks its entries from here.
    const std::uint8_t* cursor;
    // Holds one two-bit field per typed operand, picked by shift. The handlers use shifts 0 and 2,
    // and field_script_calculate reads bits 4 to 7 as its operation. For example 0x34 gives field
    // 0 at shift 0, field 1 at shift 2 and operation 3.
    std::uint8_t type;
};
/// The type byte at +1 with operands from +2.
FieldScriptOperands field_script_typed(void);
// `type_shift` selects the operand's type bits, not its place in the stream; the place is set by
// call order alone. Swapping two takes therefore reads the wrong bytes even if both keep their
// shifts. Check field_script_faulted() before using the values.
std::int32_t field_script_take(FieldScriptOperands* operands, int type_shift);
// For operands that name an actor or variable owner, where 255 must mean the running context's
// owner. Use the plain take for numbers, where 255 is an ordinary value.
std::int32_t field_script_take_or_owner(FieldScriptOperands* operands, int type_shift);
// Needs no shift because the width is fixed; handlers use it for variable references, which are
// passed on undecoded to the variable calls.
std::uint16_t field_script_take_u16(FieldScriptOperands* operands);
/// Moves the running frame's pc past the operands read.
void field_script_finish(const FieldScriptOperands* operands);
/// 255 stands for the running context's owner.
std::int32_t field_script_or_owner(std::int32_t actor);
// Set by field_script_test_range, field_script_op_43 and field_script_op_46. Opcodes that report a
// number use the FIELD_SCRIPT_RESULT variable instead.
void field_script_set_flag(bool value);
bool field_script_flag(void);
/// Reports the undefined opcode and stops on it; it reports again at each later call.
void field_script_undefined(std::int32_t opcode);
/// Opens a shop from list `list_index` of resource 10 (first form: prices from the list, / 16).
void field_script_open_shop(std::int32_t list_index, std::int32_t price_scale, bool item_values);
