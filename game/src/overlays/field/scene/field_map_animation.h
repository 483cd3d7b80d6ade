#pragma once
// The map's animation engine and the palette, tint and tile-record work it does on a new frame.
#include <cstdint>

#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/scene/field_map_build.h"

/// One keyframe of a tween: the move in whole units and the target's visibility (bit 15).
struct FieldTweenKey {
    std::int16_t x, y, z;
    std::uint16_t visibility;
};
static_assert(sizeof(FieldTweenKey) == 8, "the map file's tween key");

/// One keyframe of a sound record.
struct FieldSfxKey {
    std::uint16_t control;  ///< bits 0-2 key type (1 sound), 8-12 channel, 14 fixed, 15 play
    std::uint16_t sound;    ///< bits 0-7 pan, 8-14 volume, 15 continuous
    std::uint16_t sfx_id;
    std::uint16_t unused_6;
};
static_assert(sizeof(FieldSfxKey) == 8, "the map file's sound key");

/// A tint source: a palette's tint data and its colour and scales.
struct FieldTintSrc {
    const std::uint8_t* palette;  ///< a u16 count, then the tint data from byte 4
    std::uint16_t red, green, blue;
    std::uint16_t red_scale, green_scale, blue_scale;
};

/// The upload request that follows an upload, movie or palette record.
FieldImageReq* field_anim_upload_request(FieldAnim* anim);
/// The VRAM rectangle of a tile definition's frame (upload and movie kinds).
RECT field_anim_tile_rect(const FieldAnimDef* def);
/// Tweens and palette blends count their repeats at the wrap after the last keyframe.
bool field_anim_interpolates(const FieldAnimDef* def);

void field_advance_animation_keyframe(FieldAnimDef* def, FieldAnim* anim);

/// Plays the sound key of the record's new state; `first_trigger` is bit 3 as it stood before the advance.
void field_play_sound_key(FieldAnim* anim, bool first_trigger);
/// One frame of an in-scene movie record.
void field_step_scene_movie(FieldScene* scene, FieldAnim* anim);

// Palette strips, tint sprites and the tile-record operations.
void field_update_palette_strips(FieldScene* scene);
void field_update_tint_sprites(FieldScene* scene);
void field_retarget_cel_cluts(FieldAnimDef* anim_def, FieldPart* cel, std::int32_t frame);
void field_tint_animation_cel(FieldAnimDef* def, FieldPart* cel, FieldTintSrc* src, std::int32_t shade);
