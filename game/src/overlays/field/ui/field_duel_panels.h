#pragma once
// The two panels that frame a duel between the two player characters: the intro with both fighters
// and their duel records, and the result with the winner. Both are modal screens of the field that
// slide in from the right, hold and slide out.
#include <cstdint>

struct FieldRenderHalf;

enum FieldDuelPanelPhase : std::uint32_t {
    FIELD_DUEL_SLIDE_IN = 0,
    FIELD_DUEL_HOLD = 1,
    FIELD_DUEL_SLIDE_OUT = 2,
    FIELD_DUEL_FINISHED = 3,
};

/// Offset a panel slides in from.
constexpr std::int32_t FIELD_DUEL_PANEL_START = 500;
/// Frames a panel holds still.
constexpr std::int32_t FIELD_DUEL_PANEL_HOLD = 90;

// Globals of the field image.
extern std::uint32_t g_field_duel_panel_phase;
/// Pixels added to the panel's left parts and taken from its right parts.
extern std::int32_t g_field_duel_panel_offset;
extern std::int32_t g_field_duel_panel_hold_frames;
/// The winning character, 0 or 1.
extern std::int32_t g_field_duel_winner;

// `field_begin_duel_intro` is in field_battle_flow.h.
/// Opens the result panel and counts the duel in both characters' records.
void field_begin_duel_result(void);
/// One frame of the open intro or result panel (from `field_update_modal`).
void field_update_duel_panel(FieldRenderHalf* render);

