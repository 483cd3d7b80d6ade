#pragma once
// Sprite actors: frame lists played from an animation bank and drawn as textured quads.
#include <cstdint>

#include "overlays/wmap/wmap_records.h"

/// Moves the actor along its frame list; the new frame number when it took another record, else -1.
std::int32_t wmap_step_actor_animation(WmapSpriteActor* actor, WmapAnimationSlot* animation);
/// Steps the actor's shade and draws its current frame at the packed screen position.
void wmap_draw_actor_sprite(WmapSpriteActor* actor, std::uint32_t screen_position, std::int32_t texture_index,
                            std::int32_t ot_index, std::int32_t variant);
