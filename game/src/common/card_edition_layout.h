#pragma once
// Where the card screens put their slot labels, list columns and detail lines. The NTSC-J disc
// narrows the labels and moves the columns for its own glyphs.
#include <cstdint>

/// Width of a card-slot label; its text is centred in it.
constexpr std::int32_t CARD_SLOT_LABEL_WIDTH = SOV_JP ? 112 : 128;
constexpr std::int32_t CARD_SLOT_LABEL_TEXT_X = CARD_SLOT_LABEL_WIDTH / 2;
/// How far right the first slot's label sits on the save, diary and partner-hero screens.
constexpr std::int32_t CARD_SLOT0_LABEL_SHIFT = SOV_JP ? 16 : 0;
/// How far right both labels sit on the continue screen.
constexpr std::int32_t CARD_CLOAD_LABEL_SHIFT = SOV_JP ? 8 : 0;

/// Entry-list columns: the save number (right edge) and the newest or oldest mark.
constexpr std::int32_t CARD_ROW_NUMBER_X = SOV_JP ? 148 : 134;
constexpr std::int32_t CARD_ROW_RANK_X = SOV_JP ? 204 : 192;
constexpr std::int32_t CARD_CLOAD_ROW_RANK_X = SOV_JP ? 204 : 194;

/// The selected save's details: the play time's parts and the name and location lines.
struct CardDetailColumns {
    std::int32_t hours;         ///< right edge of the hours
    std::int32_t separator;     ///< the text between hours and minutes
    std::int32_t leading_zero;  ///< right edge of the 0 before minutes 0 to 9
    std::int32_t minutes;       ///< right edge of the minutes
    std::int32_t lines;         ///< the name and location lines
};
constexpr CardDetailColumns CARD_DETAIL_COLUMNS = SOV_JP ? CardDetailColumns{100, 100, 120, 130, 80}
                                                         : CardDetailColumns{112, 111, 125, 133, 84};
