#pragma once
// The duel panels: the introduction before a duel between the two heroes and the result after it.

/// Starts the duel result panel.
void field_begin_duel_result(void);
