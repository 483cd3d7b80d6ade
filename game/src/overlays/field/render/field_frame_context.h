#pragma once
// The state one frame of the sprite renderer shares between its sprite items and special items.
#include <cstdint>

#include "libgte.h"

struct FieldActorSlot;
struct FieldMotionRecord;
struct FieldObjectPart;
struct FieldObjectState;

struct FieldFrameContext {
    FieldMotionRecord* record;
    FieldObjectPart* part;
    FieldActorSlot* slot;
    FieldObjectState* state;
    MATRIX matrix;
    DVECTOR origin;
    std::int32_t lift;
    DVECTOR corners[4];
    std::int32_t footprints;
    bool wide;
    bool limited;
    bool mirrored;
};

inline DVECTOR field_frame_point(int x, int y) {
    DVECTOR d;
    d.vx = static_cast<short>(x);
    d.vy = static_cast<short>(y);
    return d;
}

/// Reads a special item's four points (plain order, x negated when `negate_x`).
void field_frame_item_points(const std::uint8_t* item, bool wide, bool negate_x, DVECTOR* points);
/// M(P): the screen offset of a special-item point turned by the part matrix.
DVECTOR field_frame_point_offset(FieldFrameContext& frame, DVECTOR point);
/// Handles one special item of the frame.
void field_frame_special_item(FieldFrameContext& frame, const std::uint8_t* item);
