#pragma once
// The return-to-title prompt that follows a lost fight (continue or go back to the title) and the
// two saved-game snapshots a continue restores: the scene's entry and the field's entrance.
#include <cstdint>

#include "libgpu.h"
#include "overlays/field/records/saved_game_layout.h"

struct FieldMenuElement;

/// `g_field_return_to_title_prompt_state` while the prompt is shown; it counts down after the close.
constexpr std::int32_t FIELD_RETURN_PROMPT_SHOWN = 3;
/// Frames before the prompt takes input.
constexpr std::int32_t FIELD_RETURN_PROMPT_DELAY = 60;

// Globals of the field image.
/// 0 continue, 1 return to the title.
extern std::int32_t g_field_return_to_title_choice;
/// The saved game as it was when the current scene was entered.
extern std::uint8_t g_field_retry_snapshot[SAVED_GAME_SNAPSHOT_BYTES];

/// Opens the prompt's two windows with the party's icons.
void field_setup_return_to_title_prompt(void);
/// One frame of the shown prompt: the choice, the confirm and, after the close, the continue.
void field_handle_return_to_title_prompt(void);
/// The choice window's content: the two labels.
std::uint8_t* sov_native_return_choices(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x, std::int32_t y,
                                        std::int32_t height, FieldMenuElement* element);
/// Draws one label and keeps the cursor after it for the window's content.
std::uint8_t* sov_native_return_choices_text(std::uint8_t* cursor, OT_TYPE* ot, const std::uint8_t* text,
                                             std::int32_t color, std::int32_t x, std::int32_t y, std::int32_t flags);
/// The field is starting: the next scene load also takes the entrance snapshot.
void field_mark_entrance(void);
/// At the end of every scene load: the retry snapshot and the party's entry HP.
void field_save_retry_snapshot(void);
