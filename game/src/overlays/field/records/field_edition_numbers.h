#pragma once
// Which of the field's numbers are in force: the Japanese disc holds its own numbers, so they always
// are there; on the NTSC-U disc they are used when the Japanese-balance switch asks for them.
#if !SOV_JP
#include "field/japanese_balance.h"
#endif

/// Whether the field computes with the Japanese numbers.
inline bool field_japanese_numbers(void) {
#if SOV_JP
    return true;
#else
    return sov_japanese_balance() != 0;
#endif
}
