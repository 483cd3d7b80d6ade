// The map's animation engine: the keyframe clock of every record, the count-table spans, the
// tweens of parts and objects, the tile-animation kinds, the effect blits, the swaying parts, the
// sound keys and the sequences that chain records one after another.
#include <cstring>

#include "libgte.h"
#include "main/audio/sound_calls.h"
#include "overlays/field/scene/field_map_animation.h"
#include "overlays/field/scene/field_scene_control.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/script/field_script_calls.h"

namespace {

constexpr std::uint8_t k_kind_ping_pong_start = 0x08;
constexpr std::uint8_t k_kind_loop = 0x10;
constexpr std::uint8_t k_kind_frame_mapping = 0x40;
constexpr std::uint8_t k_link_none = 255;
constexpr std::uint8_t k_phase_idle = 0;
constexpr std::uint8_t k_phase_running = 1;
constexpr std::uint8_t k_phase_ending = 2;

std::uint8_t last_frame(const FieldAnimDef* def) { return static_cast<std::uint8_t>(def->flags >> 8); }

void stop(FieldAnim* anim) { anim->flags.control &= static_cast<std::uint8_t>(~FIELD_ANIM_ACTIVE); }

void clear(FieldAnim* anim, std::uint8_t bits) { anim->flags.control &= static_cast<std::uint8_t>(~bits); }

// Forward: wrap after the last keyframe, counting repeats there only for interpolating records;
// other records count them on reaching the last keyframe (with a single keyframe, at every advance).
void advance_forward(const FieldAnimDef* def, FieldAnim* anim, bool loop, bool interpolating) {
    std::uint8_t& k = anim->flags.keyframe;
    const std::uint8_t last = last_frame(def);
    if (k >= last) {
        if (!loop && interpolating) {
            if (anim->repeat_count > 0) --anim->repeat_count;
            else clear(anim, FIELD_ANIM_PING_PONG | FIELD_ANIM_FIRST_TRIGGER | FIELD_ANIM_ACTIVE);
        }
        k = 0;
    } else {
        ++k;
    }
    if (k == last && !loop && !interpolating) {
        if (anim->repeat_count > 0) --anim->repeat_count;
        else stop(anim);
    }
}

void advance_ping_pong(const FieldAnimDef* def, FieldAnim* anim, bool loop, bool interpolating) {
    std::uint8_t& k = anim->flags.keyframe;
    if (!(anim->flags.control & FIELD_ANIM_BACKWARD)) {
        if (k < last_frame(def)) {
            ++k;
        } else if (k != 0 || loop) {
            // A looping single keyframe turns back through keyframe 1 rather than below 0.
            k = k != 0 ? static_cast<std::uint8_t>(k - 1) : 1;
            anim->flags.control |= FIELD_ANIM_BACKWARD;
        } else {
            clear(anim, FIELD_ANIM_BACKWARD | FIELD_ANIM_FIRST_TRIGGER | FIELD_ANIM_ACTIVE);
        }
        return;
    }
    if (k > 0) {
        --k;
        if (k == 0 && !loop && !interpolating) {
            if (anim->repeat_count > 0) --anim->repeat_count;
            else stop(anim);
        }
        return;
    }
    if (loop || (interpolating && anim->repeat_count > 0)) {
        if (!loop) --anim->repeat_count;
        k = 1;
        clear(anim, FIELD_ANIM_BACKWARD);
    } else if (interpolating) {
        clear(anim, FIELD_ANIM_BACKWARD | FIELD_ANIM_FIRST_TRIGGER | FIELD_ANIM_ACTIVE);
    } else {
        clear(anim, FIELD_ANIM_BACKWARD);
    }
}

FieldSeq* sequence_at(FieldScene* scene, std::int32_t index) {
    FieldSeq* seq = scene->seqs;
    for (std::int32_t i = 0; seq && i < index; ++i) seq = seq->next;
    return seq;
}

// One walk-mesh height of a swaying part: the sine's lift of the point's distance from the origin,
// never below the ground.
void sway_height(std::int32_t s, std::int32_t origin, std::int32_t x, std::int16_t height, std::int32_t& offset,
                 std::int32_t& motion) {
    std::int32_t h = s * (origin - x) / 16;
    if (height * 256 + h < 0) h = -height * 256;
    motion = h - offset;
    offset = h;
}

void sway_part(FieldScene* scene, FieldPart* part, std::int32_t mode) {
    --part->sweep_phase;
    const std::int32_t a =
        rsin(static_cast<std::int32_t>(static_cast<std::uint32_t>(part->sweep_phase) * 4096u / part->sweep_period));
    const std::int32_t d = mode == 1 ? 289 : mode == 2 ? 161 : 257;
    const std::int32_t angle = a >= 0 ? a / d : 4096 - (-a / d);
    part->rotation_angle = static_cast<std::uint16_t>(angle);
    const std::int32_t s = rsin(angle);
    if (part->node_count != 0) {
        const std::int32_t width = scene->header ? scene->header->width : 0;
        const std::int32_t origin = mode <= 2 ? width / 2 : mode == 3 ? 0 : width;
        const auto* points = static_cast<const DVECTOR*>(sov_native_field_map_header.points);
        // Only slopes have their vertices checked when the map is decoded; a flat node of a
        // swaying part may name any point, and one outside the table keeps still.
        const std::uint32_t count = sov_native_field_map_header.point_count;
        std::int32_t moved = 0;
        for (FieldNode* node = scene->nodes; node && points && moved < part->node_count; node = node->next) {
            if (node->part != part) continue;
            ++moved;
            if (node->def->vertex_c >= count || node->def->vertex_b >= count) continue;
            sway_height(s, origin, points[node->def->vertex_c].vx, node->def->height0, node->height0_offset,
                        node->motion_height0);
            sway_height(s, origin, points[node->def->vertex_b].vx, node->def->height1, node->height1_offset,
                        node->motion_height1);
        }
    }
    if (part->sweep_phase == 0) part->sweep_phase = part->sweep_period;
}

void update_sways(FieldScene* scene) {
    for (FieldObj* obj = scene->objects; obj; obj = obj->next)
        for (FieldPart* part = obj->parts; part; part = part->next) {
            const std::int32_t mode = part->def ? part->def->u[1] >> 4 : 0;
            // A part without a period keeps still rather than divide by zero.
            if (mode >= 1 && mode <= 4 && part->sweep_period != 0) sway_part(scene, part, mode);
        }
}

FieldPart* cel_at(FieldAnim* anim, std::int32_t position) {
    auto* cel = static_cast<FieldPart*>(anim->cels);
    for (std::int32_t i = 0; cel && i < position; ++i) cel = cel->next;
    return cel;
}

void queue_frame_upload(FieldAnimDef* def, FieldAnim* anim) {
    const std::uint8_t* p = def->u.target.param;
    FieldImageReq* req = field_anim_upload_request(anim);
    req->rect = field_anim_tile_rect(def);
    req->data = static_cast<const std::uint8_t*>(def->data) + anim->flags.state * 128 * p[2] * p[3];
    field_queue_vram_upload(req);
}

void step_tile_record(FieldScene* scene, FieldAnim* anim) {
    FieldAnimDef* def = anim->def;
    const std::int32_t kind = field_anim_kind(def);
    if (anim->flags.control & FIELD_ANIM_REFRESH) {
        if (kind == FIELD_TILE_ANIM_UPLOAD) queue_frame_upload(def, anim);
        clear(anim, FIELD_ANIM_REFRESH);
    }
    if (!(anim->flags.control & FIELD_ANIM_ACTIVE)) return;
    --anim->timer;
    const bool tween = kind == FIELD_TILE_ANIM_TWEEN_PART || kind == FIELD_TILE_ANIM_TWEEN_OBJECT;
    if (tween) field_apply_animation_tween(def, anim, 1);
    if (kind == FIELD_TILE_ANIM_MOVIE) {
        field_step_scene_movie(scene, anim);
        return;
    }
    if (anim->timer != 0) return;
    const std::uint8_t first_trigger = anim->flags.control & FIELD_ANIM_FIRST_TRIGGER;
    const std::uint8_t old_state = anim->flags.state;
    field_advance_animation_keyframe(def, anim);
    switch (kind) {
    case FIELD_TILE_ANIM_BLIT:
        if (anim->flags.state != old_state) field_blit_animation_frame(def, anim, anim->flags.state);
        break;
    case FIELD_TILE_ANIM_CEL_CYCLE:
        if (FieldPart* cel = cel_at(anim, old_state)) cel->visible = 0;
        if (FieldPart* cel = cel_at(anim, anim->flags.state)) cel->visible = 1;
        break;
    case FIELD_TILE_ANIM_UPLOAD: queue_frame_upload(def, anim); break;
    case FIELD_TILE_ANIM_TWEEN_PART:
    case FIELD_TILE_ANIM_TWEEN_OBJECT:
        while (anim->timer == 0 && (anim->flags.control & FIELD_ANIM_ACTIVE)) {
            field_apply_animation_tween(def, anim, 1);
            field_advance_animation_keyframe(def, anim);
        }
        break;
    case FIELD_TILE_ANIM_SOUND: field_play_sound_key(anim, first_trigger != 0); break;
    default: break;
    }
}

void update_effect_blits(FieldScene* scene) {
    for (FieldAnim* anim = scene->effects; anim; anim = anim->next) {
        if (!(anim->flags.control & FIELD_ANIM_ACTIVE)) continue;
        if (--anim->timer != 0) continue;
        field_advance_animation_keyframe(anim->def, anim);
        field_blit_animation_frame(anim->def, anim, anim->flags.state);
    }
}

void set_phase(FieldSeq* seq, std::uint8_t phase) {
    seq->state = static_cast<std::uint8_t>((seq->state & ~FIELD_SEQ_PHASE) | phase);
}

void update_sequences(FieldScene* scene) {
    for (FieldSeq* seq = scene->seqs; seq; seq = seq->next) {
        std::uint8_t phase = seq->state & FIELD_SEQ_PHASE;
        if (phase == k_phase_idle) continue;
        const FieldSeqDef* def = seq->def;
        const std::uint8_t index = seq->index;
        if (phase == k_phase_running) {
            if (def->start_link != k_link_none && def->start_delay == seq->phase_frames)
                field_start_sequence(sequence_at(scene, def->start_link), index);
            if (field_get_animation_state(def->list_kind, def->anim_index) == 2) {
                if (def->end_link == k_link_none) {
                    set_phase(seq, k_phase_idle);
                } else {
                    seq->phase_frames = 0;
                    set_phase(seq, k_phase_ending);
                }
            }
            phase = seq->state & FIELD_SEQ_PHASE;
        }
        if (phase == k_phase_ending && def->end_delay == seq->phase_frames) {
            FieldSeq* next = sequence_at(scene, def->end_link);
            field_start_sequence(next, index);
            if (next != seq) set_phase(seq, k_phase_idle);
        }
        ++seq->phase_frames;
    }
}

}  // namespace

FieldImageReq* field_anim_upload_request(FieldAnim* anim) { return reinterpret_cast<FieldImageReq*>(anim + 1); }

RECT field_anim_tile_rect(const FieldAnimDef* def) {
    const std::uint8_t* p = def->u.target.param;
    return RECT{static_cast<short>(p[0] * 4 + 320), static_cast<short>(p[1] * 16 + 256), static_cast<short>(p[2] * 4),
                static_cast<short>(p[3] * 16)};
}

bool field_anim_interpolates(const FieldAnimDef* def) {
    const std::int32_t kind = field_anim_kind(def);
    const std::int32_t group = field_anim_group(def);
    return (group == 0 && (kind == FIELD_TILE_ANIM_TWEEN_PART || kind == FIELD_TILE_ANIM_TWEEN_OBJECT)) ||
           (group == 1 && kind == FIELD_PALETTE_ANIM_BLEND);
}

FieldTweenSpan* field_find_count_table_span(FieldAnimDef* def, std::int32_t keyframe, std::uint8_t* range_start_out) {
    // The decoder keeps spans up to the last keyframe only: a later keyframe reads the last one's.
    if (keyframe > last_frame(def)) keyframe = last_frame(def);
    auto* head = reinterpret_cast<FieldTweenSpan*>(&def->head);
    std::int32_t total = head->count & 0x7F;
    if (keyframe < total) {
        if (range_start_out) *range_start_out = 0;
        return head;
    }
    auto* span = reinterpret_cast<FieldTweenSpan*>(def + 1);
    for (;; ++span) {
        const std::int32_t first = total;
        total += span->count & 0x7F;
        if (keyframe < total) {
            if (range_start_out) *range_start_out = static_cast<std::uint8_t>(first);
            return span;
        }
    }
}

void field_advance_animation_keyframe(FieldAnimDef* def, FieldAnim* anim) {
    if (anim->flags.control & FIELD_ANIM_FIRST_TRIGGER) {
        clear(anim, FIELD_ANIM_FIRST_TRIGGER);
    } else {
        const bool loop = (field_anim_kind_flags(def) & k_kind_loop) != 0;
        const bool interpolating = field_anim_interpolates(def);
        if (anim->flags.control & FIELD_ANIM_PING_PONG) advance_ping_pong(def, anim, loop, interpolating);
        else advance_forward(def, anim, loop, interpolating);
        if ((anim->flags.control & FIELD_ANIM_ACTIVE) && (anim->flags.control & FIELD_ANIM_STOP_AT_KEYFRAME) &&
            anim->flags.keyframe == anim->flags.stop_keyframe && anim->repeat_count == 0)
            stop(anim);
    }
    std::uint8_t first = 0;
    const FieldTweenSpan* span = field_find_count_table_span(def, anim->flags.keyframe, &first);
    anim->timer = span->duration;
    anim->flags.state = anim->flags.keyframe;
    if (field_anim_kind_flags(def) & k_kind_frame_mapping)
        anim->flags.state = static_cast<std::uint8_t>(anim->flags.keyframe - first + span->range_start);
}

void field_apply_animation_tween(FieldAnimDef* def, FieldAnim* anim, std::int32_t apply_to_target) {
    if (def->data == nullptr || anim->cels == nullptr) return;
    FieldTweenKey key;
    std::memcpy(&key, static_cast<const FieldTweenKey*>(def->data) + anim->flags.state, sizeof key);
    const FieldTweenSpan* span = field_find_count_table_span(def, anim->flags.keyframe, nullptr);
    const std::int32_t d = span->duration > 0 ? span->duration : 1;
    const bool part_target = field_anim_kind(def) == FIELD_TILE_ANIM_TWEEN_PART;
    auto* part = static_cast<FieldPart*>(anim->cels);
    auto* obj = static_cast<FieldObj*>(anim->cels);
    const bool shown = (key.visibility & 0x8000) != 0;
    if (part_target) part->visible = shown ? 1 : 0;
    else obj->flags.low_flags = static_cast<std::uint8_t>((obj->flags.low_flags & ~1) | (shown ? 1 : 0));
    const std::int32_t e = (d - anim->timer) * 256;
    const std::int16_t axes[3] = {key.x, key.y, key.z};
    std::int32_t* tweens[3] = {&anim->tween_x, &anim->tween_y, &anim->tween_z};
    std::int32_t* targets[3] = {part_target ? &part->x : &obj->x, part_target ? &part->y : &obj->y,
                                part_target ? &part->z : &obj->z};
    for (std::int32_t axis = 0; axis < 3; ++axis) {
        const std::int32_t value = field_console_divide(field_console_multiply(axes[axis], e), d);
        if (!apply_to_target) {
            *tweens[axis] = value;
            continue;
        }
        const std::int32_t delta = value - *tweens[axis];
        *targets[axis] += delta;
        if (part_target) field_move_part_nodes(part, delta, axis);
        else field_move_object_nodes(obj, delta, axis);
        *tweens[axis] = anim->timer != 0 ? value : 0;
    }
}

void field_queue_vram_upload(FieldImageReq* request) {
    FieldScene* scene = field_current_scene();
    if (scene == nullptr) return;
    request->next = scene->uploads;
    scene->uploads = request;
}

void field_update_scene_animations(void) {
    FieldScene* scene = field_current_scene();
    if (scene == nullptr) return;
    update_sways(scene);
    for (FieldAnim* anim = scene->anims; anim; anim = anim->next) step_tile_record(scene, anim);
    field_update_palette_strips(scene);
    field_update_tint_sprites(scene);
    update_effect_blits(scene);
    update_sequences(scene);
}
