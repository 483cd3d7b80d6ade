// The calculations of opcode 0x1c: unsigned 32-bit arithmetic through the image's table of twelve.
#include "core/game_random.h"
#include "overlays/field/script/field_script_commands.h"

namespace {

// Finds an operation by number in a handler table and runs the small function stored there on two
// script values. Operands arrive signed, are worked on as unsigned and converted back, so sums,
// differences and products wrap modulo 2^32, and quotients and comparisons take -1 as 4294967295.
// The random operation alone draws on state outside its arguments.
std::uint32_t u(std::int32_t v) { return static_cast<std::uint32_t>(v); }
std::int32_t s(std::uint32_t v) { return static_cast<std::int32_t>(v); }

}  // namespace

std::int32_t field_script_calc(std::int32_t operation, std::int32_t left, std::int32_t right) {
    // Calculation 11 and the descriptor's nibbles 12 to 15 name no operation: they give 0.
    constexpr std::int32_t k_count = sizeof g_field_script_calc_ops / sizeof g_field_script_calc_ops[0];
    if (operation < 0 || operation >= k_count) return 0;
    const auto op = reinterpret_cast<FieldScriptCalcOp>(g_field_script_calc_ops[operation]);
    return op != nullptr ? op(left, right) : 0;
}

std::int32_t field_script_calc_add(std::int32_t left, std::int32_t right) { return s(u(left) + u(right)); }
std::int32_t field_script_calc_sub(std::int32_t left, std::int32_t right) { return s(u(left) - u(right)); }
std::int32_t field_script_calc_mul(std::int32_t left, std::int32_t right) { return s(u(left) * u(right)); }
std::int32_t field_script_calc_div(std::int32_t left, std::int32_t right) {
    // A zero divisor is answered before the division, which would be undefined. The quotient is
    // unsigned: -6 / 2 gives 2147483645, not -3.
    return right == 0 ? -1 : s(u(left) / u(right));
}
std::int32_t field_script_calc_mod(std::int32_t left, std::int32_t right) {
    return right == 0 ? 0 : s(u(left) % u(right));
}
std::int32_t field_script_calc_and(std::int32_t left, std::int32_t right) { return s(u(left) & u(right)); }
std::int32_t field_script_calc_or(std::int32_t left, std::int32_t right) { return s(u(left) | u(right)); }
std::int32_t field_script_calc_xor(std::int32_t left, std::int32_t right) { return s(u(left) ^ u(right)); }
std::int32_t field_script_calc_random(std::int32_t left, std::int32_t) {
    const std::uint32_t r = static_cast<std::uint32_t>(sov_native_rand());
    // `left` is the highest value wanted, so 9 gives r % 10, that is 0 to 9. For -1 the sum left +
    // 1 wraps to 0 and cannot be a divisor, so the whole draw is returned.
    return left == -1 ? s(r) : s(r % (u(left) + 1));
}
std::int32_t field_script_calc_max(std::int32_t left, std::int32_t right) { return u(left) > u(right) ? left : right; }
std::int32_t field_script_calc_min(std::int32_t left, std::int32_t right) { return u(left) < u(right) ? left : right; }
std::int32_t field_script_calc_nop(std::int32_t, std::int32_t) { return 0; }
