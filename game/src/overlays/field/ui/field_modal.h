#pragma once
// The secondary screens the field hosts as one step of its own frame (shop, workshop sequences,
// memory card, diary, add partner, the empty-shop notice) and how each is opened and ended.
#include <cstdint>

struct FieldRenderHalf;

enum FieldModalState : std::uint32_t {
    FIELD_MODAL_NONE = 0,
    FIELD_MODAL_SHOP = 1,
    FIELD_MODAL_GOSUB = 2,
    FIELD_MODAL_CARDA = 3,
    FIELD_MODAL_NIKI = 4,
    FIELD_MODAL_ADDHERO = 5,
    FIELD_MODAL_EMPTY_SHOP = 6,
    FIELD_MODAL_DUEL_INTRO = 7,
    FIELD_MODAL_DUEL_RESULT = 8,
};

// Globals of the field image.
extern std::int32_t g_field_shop_active;
/// Workshop sequence: 2 running, 1 finished (closing next frame), 0 idle.
extern std::int32_t g_field_gosub_phase;
extern std::int32_t g_field_shop_notice_hidden;

// Openers (each does nothing while a modal screen is open).
void field_open_carda_unchecked(std::int32_t mode);
void field_open_niki(std::int32_t mode);
void field_open_addhero(std::int32_t mode);
/// The golem workshop run to its end (not modal).
void field_run_golem(void);
/// The common close of the field's own panels: windows, state, pad repeat and fade back.
void field_close_modal_panel(void);

// What the hosted screens provide.
/// One frame of the shop: non-zero when it is done.
std::int32_t sov_native_shop_update(FieldRenderHalf* render);
/// Starts a workshop screen sequence (s32 screen ids ended by 254) on `work`.
void gosub_open_screen_sequence(void* work, const std::int32_t* screen_sequence);
/// One frame of the workshop sequence: non-zero when its last screen has finished.
std::int32_t gosub_update_frame(FieldRenderHalf* render);
