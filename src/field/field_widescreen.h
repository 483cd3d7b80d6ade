#pragma once
// The field shown 426 pixels wide (x = -53 to 373 in the game's 320-wide coordinates) in rooms
// whose art covers the wider view, with the background and actor drawing adjusted to it.
#include <cstddef>
#include <cstdint>

struct FieldObj;
struct FieldPart;
struct FieldRenderHalf;
struct SPRT;

enum SovFieldWidescreenStatus : std::int32_t {
    SOV_FIELD_WIDESCREEN_WIDE = 0,
    SOV_FIELD_WIDESCREEN_DISABLED = 1,
    SOV_FIELD_WIDESCREEN_NO_SCENE = 2,
    SOV_FIELD_WIDESCREEN_NARROW = 3,
    SOV_FIELD_WIDESCREEN_MOVIE = 4,
    SOV_FIELD_WIDESCREEN_DUEL = 5,
    SOV_FIELD_WIDESCREEN_UNSUPPORTED_LAYER = 6,
    SOV_FIELD_WIDESCREEN_HIDDEN_EDGE = 7,
    SOV_FIELD_WIDESCREEN_STATUS_COUNT = 8,
};
static_assert(sizeof(SovFieldWidescreenStatus) == 4);

/// One 16 × 16 background sprite in the native packet layout.
struct SkyPrim {
    std::uint64_t tag;
    std::uint64_t len;  ///< 3
    std::uint32_t code;
    std::uint32_t xy;   ///< x in the low 16 bits, y in the high 16 bits
    std::uint32_t tex;
};

/// "wide", "off", … for a status; "?" otherwise.
const char* sov_field_widescreen_status_name(int status);
/// The status for the current scene; stores the rejected layer's index (or -1).
SovFieldWidescreenStatus sov_native_field_widescreen_status(int* rejected_object);
/// Starts the field frame: explains a new decision, flips the pools, asks for the canvas; the margin.
int sov_native_field_widescreen_begin_frame(void);
/// Returns the video layer to the normal canvas.
void sov_native_field_widescreen_end(void);
/// The camera x to draw background layers with.
std::int32_t sov_native_field_widescreen_camera_x(std::int32_t camera_x);
/// The screen x to draw a background part at.
int sov_native_field_widescreen_layer_x(const FieldObj* object, const FieldPart* part, int x, int scaled);
/// Called after the field emitted a sprite of a part; the sprite to link the rest of the chain from.
SkyPrim* sov_native_field_widescreen_extend_background(const FieldPart* part, SkyPrim* last_primitive, void* next,
                                                       int origin_y);
/// Space for one extra copy of a wrapping layer of `cells` cells: the write position, which the
/// field advances as it draws the copy; none without room.
std::uint8_t** sov_native_field_widescreen_wrap_cursor(std::uint32_t cells);
/// Takes the bytes the wrapping copy wrote.
void sov_native_field_widescreen_wrap_done(void);
/// Prepares and draws the field's actors, then moves their packets to the wide camera.
void sov_native_field_widescreen_draw_actors(FieldRenderHalf* render, int alternate);

/// The video layer's calls the view makes (tests put their own in place).
struct SovDrawLabel;
struct SovFieldWideVideo {
    int (*enabled)(void);
    int (*margin)(void);
    int (*begin_frame)(int wide);
    void (*reset)(void);
    int (*room_extent)(int room_width, int room_depth, int* left, int* right);
    int (*layer_shift)(int scale, int camera_x, int room_width, int room_depth);
    const SovDrawLabel* (*label_find)(const void* packet);
};
/// Uses other video-layer calls (tests); none restores the real ones.
void sov_field_widescreen_use_video(const SovFieldWideVideo* video);
/// Forgets the last explanation and the once-per-run messages (tests).
void sov_field_widescreen_reset_reports(void);
