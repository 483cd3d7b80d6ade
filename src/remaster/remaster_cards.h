#pragma once
// The numbers the card screens pass to the HD card art: pictures, text styles and alignments.

/// The card screens' HD pictures.
enum SovCardsPicture {
    SOV_CARDS_ROW_DARK = 0,
    SOV_CARDS_ROW_SELECTED = 1,
    SOV_CARDS_FACE_HERO = 2,
    SOV_CARDS_FACE_HEROINE = 3,
    SOV_CARDS_ARROW_UP = 4,
    SOV_CARDS_ARROW_DOWN = 5,
    SOV_CARDS_WINDOW = 6,
};
/// The card kit's text styles.
enum SovCardsTextStyle {
    SOV_CARDS_TEXT_ROW = 0,
    SOV_CARDS_TEXT_TITLE = 1,
    SOV_CARDS_TEXT_DIM = 2,
    SOV_CARDS_TEXT_FAINT = 3,
};
/// Text alignment of the card, encyclopedia and menu texts.
enum SovCardsAlign { SOV_CARDS_ALIGN_LEFT = 0, SOV_CARDS_ALIGN_RIGHT = 1, SOV_CARDS_ALIGN_CENTER = 2 };
