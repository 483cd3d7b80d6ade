/*
 * Runs a menu operation by looking its number up in a table of functions, after checking the
 * number against the table's length; a number outside it is recorded and nothing runs.
 */
#include "core/game_diagnostic.h"
#include "overlays/field/menu_ops/field_menu_op_kit.h"
#include "overlays/field/menu_ops/field_menu_ops.h"
#include "overlays/field/menu_ops/field_menu_tables.h"

void field_run_menu_op(std::int32_t op) {
    constexpr std::int32_t k_ops = sizeof g_field_menu_ops / sizeof g_field_menu_ops[0];
    if (op < 0 || op >= k_ops) {
        record_game_diagnostic(field_menu::BAD_OP, op, 0, 0);
        return;
    }
    // A slot the image leaves empty runs nothing.
    if (g_field_menu_ops[op] != nullptr) g_field_menu_ops[op]();
}
