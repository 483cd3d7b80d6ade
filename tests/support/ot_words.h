#pragma once
// Drawn frames as text, for tests that compare what a screen linked into its ordering table.
#include <string>

struct OT_TYPE;

/// The packets of a list from `ot` on, one line of 32-bit words per packet (a draw-mode packet's
/// single word is the low half of its slot).
std::string test_ot_words(OT_TYPE* ot);
