// Starting, stopping, restarting, finishing and seeking the map's animation records, the
// sequences that drive them, their states, and the effect blits played forward or backward.
#include <cstring>

#include "main/audio/sound_calls.h"
#include "overlays/field/scene/field_map_animation.h"
#include "overlays/field/scene/field_scene_control.h"
#include "overlays/field/script/field_script_calls.h"

namespace {

// Not a record list: this value addresses the scene's sequences.
constexpr std::int32_t k_list_sequences = 3;
constexpr std::int32_t k_op_start = 0;
constexpr std::int32_t k_op_stop = 1;
constexpr std::int32_t k_op_restart = 2;
// Operations not named here, such as 3, fall through to a seek in field_control_animation.
constexpr std::int32_t k_op_finish = 4;
constexpr std::uint8_t k_phase_idle = 0;
constexpr std::uint8_t k_phase_running = 1;
constexpr std::uint16_t k_sound_continuous = 0x8000;

std::uint8_t kind_flags(const FieldAnim* anim) { return field_anim_kind_flags(anim->def); }
std::uint8_t start_frame(const FieldAnim* anim) { return static_cast<std::uint8_t>(anim->def->head >> 8); }
std::uint8_t last_frame(const FieldAnim* anim) { return static_cast<std::uint8_t>(anim->def->flags >> 8); }
// The group is tested as well, because kind numbers are reused between groups.
bool is_movie(const FieldAnim* anim) {
    return field_anim_group(anim->def) == 0 && field_anim_kind(anim->def) == FIELD_TILE_ANIM_MOVIE;
}

// Null without a scene, for a negative index or past the end of the list, so callers need just one
// test.
FieldSeq* sequence_at(std::int32_t index) {
    FieldScene* scene = field_current_scene();
    FieldSeq* seq = scene && index >= 0 ? scene->seqs : nullptr;
    for (std::int32_t i = 0; seq && i < index; ++i) seq = seq->next;
    return seq;
}

FieldAnim* list_record(std::int32_t list_kind, std::int32_t index) {
    FieldScene* scene = field_current_scene();
    if (scene == nullptr || index < 0) return nullptr;
    FieldAnim* anim = list_kind == 0 ? scene->anims : list_kind == 1 ? scene->strips : scene->sprites;
    for (std::int32_t i = 0; anim && i < index; ++i) anim = anim->next;
    return anim;
}

// A continuous sound of a sound record keeps playing unless it is stopped with the record.
void stop_record_sound(FieldAnim* anim) {
    // Only an active record has a sound to stop. The first key is consulted, whatever state the
    // record is in.
    if (field_anim_kind(anim->def) != FIELD_TILE_ANIM_SOUND || !(anim->flags.control & FIELD_ANIM_ACTIVE)) return;
    const auto* key = static_cast<const FieldSfxKey*>(anim->def->data);
    if (key == nullptr || !(key->sound & k_sound_continuous)) return;
    const std::int32_t channel = (key->control >> 8) & 0x1F;
    if (channel != 0) sov_sound_stop_effect(0, 1 << (channel - 1));
    else sov_sound_stop_effect(key->sfx_id & 0x3FF, 0);
}

}  // namespace

void field_scene_start_tail(FieldAnim* anim, std::int32_t list_kind) {
    // A start discards an earlier stop keyframe and takes ping-pong afresh from the record's kind,
    // since a seek may have forced it on.
    anim->flags.control &= static_cast<std::uint8_t>(~FIELD_ANIM_STOP_AT_KEYFRAME & ~FIELD_ANIM_PING_PONG);
    anim->repeat_count = 0;
    if (kind_flags(anim) & 0x08) anim->flags.control |= FIELD_ANIM_PING_PONG;
    if (list_kind == 0 && field_anim_kind(anim->def) == FIELD_TILE_ANIM_MOVIE) {
        // A movie already running is left alone: setting its state to 0 would send it back to the
        // load step in the middle of the stream.
        if (anim->flags.control & FIELD_ANIM_ACTIVE) return;
        anim->flags.state = 0;
    }
    anim->flags.control |= FIELD_ANIM_ACTIVE;
}

namespace {

// The restart without its start tail: back to the first frame with a fresh timer.
void rewind(FieldAnim* anim) {
    FieldAnimDef* def = anim->def;
    const std::int32_t group = field_anim_group(def), kind = field_anim_kind(def);
    anim->flags.control &= static_cast<std::uint8_t>(~FIELD_ANIM_BACKWARD);
    anim->flags.state = start_frame(anim);
    // With frame mapping the keyframe is an index into the count table and starts at 0; otherwise
    // keyframe and frame are the same number.
    anim->flags.keyframe = (kind_flags(anim) & 0x40) ? 0 : start_frame(anim);
    anim->timer = 1;
    // Kinds with this flag hold each keyframe for the duration in the table, so the first one gets
    // its full time instead of a single frame.
    if (kind_flags(anim) & 0x20) {
        const FieldTweenSpan* span = field_find_count_table_span(def, anim->flags.keyframe, nullptr);
        anim->timer = span ? span->duration : 0;
    }
    // These kinds show a frame by uploading it, so the first frame must be requested explicitly.
    // The tweens below are applied at once instead.
    if ((group == 0 && kind == FIELD_TILE_ANIM_UPLOAD) || (group == 1 && kind >= 2))
        anim->flags.control |= FIELD_ANIM_REFRESH;
    if (group == 0 && (kind == FIELD_TILE_ANIM_TWEEN_PART || kind == FIELD_TILE_ANIM_TWEEN_OBJECT))
        field_apply_animation_tween(def, anim, 0);
}

void stop_now(FieldAnim* anim, std::int32_t list_kind) {
    // Must come before the active bit is cleared, because stop_record_sound ignores inactive
    // records.
    if (list_kind == 0) stop_record_sound(anim);
    anim->flags.control &= static_cast<std::uint8_t>(~FIELD_ANIM_ACTIVE);
    anim->repeat_count = 0;
}

// Runs the record from its current keyframe to the target, then stops it there. From keyframe 5 to
// target 2 it runs backward. If it is already at the target nothing changes, not even the active
// bit.
void seek(FieldAnim* anim, std::int32_t keyframe) {
    const auto target = static_cast<std::uint8_t>(keyframe);
    if (target == anim->flags.keyframe) return;
    anim->repeat_count = 0;
    anim->timer = 1;
    anim->flags.stop_keyframe = target;
    anim->flags.control |= FIELD_ANIM_PING_PONG | FIELD_ANIM_STOP_AT_KEYFRAME | FIELD_ANIM_ACTIVE;
    if (target > anim->flags.keyframe) anim->flags.control &= static_cast<std::uint8_t>(~FIELD_ANIM_BACKWARD);
    else anim->flags.control |= FIELD_ANIM_BACKWARD;
}

void stop_sequences(std::int32_t index) {
    FieldScene* scene = field_current_scene();
    for (FieldSeq* seq = scene ? scene->seqs : nullptr; seq; seq = seq->next) {
        if ((seq->state & FIELD_SEQ_PHASE) == k_phase_idle) continue;
        // The index compared is the one field_start_sequence stamped on each link, which is the
        // start of the chain and not the link's own place in the list.
        if (seq->index == index) seq->state &= static_cast<std::uint8_t>(~FIELD_SEQ_PHASE);
        // A sequence drives a tile, palette or tint record (any other list kind names the tints).
        const std::int32_t list = seq->def->list_kind <= 1 ? seq->def->list_kind : 2;
        // The list is never 3 here, so the call cannot come back into this function. Keyframe -1
        // asks for an immediate stop.
        field_control_animation(list, seq->def->anim_index, -1, k_op_stop);
    }
}

}  // namespace

void field_control_animation(std::int32_t list_kind, std::int32_t index, std::int32_t keyframe, std::int32_t op) {
    if (list_kind == k_list_sequences) {
        // For sequences, every operation other than stop is a start.
        if (op == k_op_stop) return stop_sequences(index);
        if (FieldSeq* seq = sequence_at(index)) field_start_sequence(seq, static_cast<std::uint8_t>(index));
        return;
    }
    FieldAnim* anim = list_record(list_kind, index);
    if (anim == nullptr) return;
    switch (op) {
    case k_op_start: return field_scene_start_tail(anim, list_kind);
    case k_op_stop:
        // With a real keyframe the record keeps running and is only told where to stop; a record
        // that is not active is not started by this.
        if (keyframe == -1) return stop_now(anim, list_kind);
        anim->flags.control |= FIELD_ANIM_STOP_AT_KEYFRAME;
        anim->flags.stop_keyframe = static_cast<std::uint8_t>(keyframe);
        anim->repeat_count = 0;
        return;
    case k_op_restart:
        // A movie must skip the rewind: the byte read as its start frame is the movie number,
        // which would end up in the state that holds its load step.
        if (!is_movie(anim)) rewind(anim);
        return field_scene_start_tail(anim, list_kind);
    case k_op_finish:
        // Only kinds with this flag can be finished. A ping-pong ends at keyframe 0, where its
        // round closes, others at the last frame.
        if (!(kind_flags(anim) & 0x10)) return;
        anim->flags.stop_keyframe = (kind_flags(anim) & 0x08) ? 0 : last_frame(anim);
        anim->repeat_count = 0;
        anim->flags.control |= FIELD_ANIM_STOP_AT_KEYFRAME;
        return;
    default: return seek(anim, keyframe);
    }
}

void field_control_sequence(std::int32_t index, std::int32_t op) {
    // Any operation but 0 stops here, so 2 stops a sequence, while field_control_animation with
    // the sequence list would start it.
    if (op != 0) return stop_sequences(index);
    if (FieldSeq* seq = sequence_at(index)) field_start_sequence(seq, static_cast<std::uint8_t>(index));
}

// Starts a sequence and the links that follow it without delay, stamping all of them with the same
// index so that the chain can be stopped and queried as one.
void field_start_sequence(FieldSeq* seq, std::uint8_t index) {
    // A chain of links that loops back is followed once round.
    for (std::int32_t guard = 0; seq && guard < 256; ++guard) {
        seq->phase_frames = 1;
        seq->state = static_cast<std::uint8_t>((seq->state & ~FIELD_SEQ_PHASE) | k_phase_running);
        seq->index = index;
        const FieldSeqDef* def = seq->def;
        if (FieldAnim* anim = list_record(def->list_kind, def->anim_index)) {
            if (!is_movie(anim)) rewind(anim);
            // Set after the rewind. field_scene_start_tail is not used here, as it would reset the
            // repeat count and the stop keyframe.
            anim->repeat_count = def->repeat_count;
            // 255 means no stop keyframe.
            if (def->stop_keyframe == 255) {
                anim->flags.control &= static_cast<std::uint8_t>(~FIELD_ANIM_STOP_AT_KEYFRAME);
            } else {
                anim->flags.stop_keyframe = def->stop_keyframe;
                anim->flags.control |= FIELD_ANIM_STOP_AT_KEYFRAME;
            }
            anim->flags.control &= static_cast<std::uint8_t>(~FIELD_ANIM_PING_PONG);
            if (kind_flags(anim) & 0x08) anim->flags.control |= FIELD_ANIM_PING_PONG;
            anim->flags.control |= FIELD_ANIM_ACTIVE;
        }
        // 255 ends the chain. A link with a delay is not started here, and the loop ends before
        // it.
        if (def->start_link == 255 || def->start_delay != 0) return;
        seq = sequence_at(def->start_link);
    }
}

// Returns 2 for a missing or inactive record, 1 while it heads for a stop keyframe, 3 for a movie
// that is not streaming yet and 0 when it is running. The stop test comes first, so a starting
// movie with a stop keyframe reports 1. A sequence chain gives only 0 or 2.
std::int32_t field_get_animation_state(std::int32_t list_kind, std::int32_t index) {
    if (list_kind == k_list_sequences) {
        FieldScene* scene = field_current_scene();
        for (FieldSeq* seq = scene ? scene->seqs : nullptr; seq; seq = seq->next)
            if ((seq->state & FIELD_SEQ_PHASE) != k_phase_idle && seq->index == index) return 0;
        return 2;
    }
    const FieldAnim* anim = list_record(list_kind, index);
    if (anim == nullptr || !(anim->flags.control & FIELD_ANIM_ACTIVE)) return 2;
    if (anim->flags.control & FIELD_ANIM_STOP_AT_KEYFRAME) return 1;
    if (list_kind == 0 && field_anim_kind(anim->def) == FIELD_TILE_ANIM_MOVIE && anim->flags.state < 2) return 3;
    return 0;
}

std::int32_t field_is_sequence_chain_idle(std::int32_t index) {
    return field_get_animation_state(k_list_sequences, index) == 2 ? 1 : 0;
}

void field_play_effect_animation(std::int32_t index, std::int32_t forward) {
    FieldScene* scene = field_current_scene();
    FieldAnim* anim = scene && index >= 0 ? scene->effects : nullptr;
    for (std::int32_t i = 0; anim && i < index; ++i) anim = anim->next;
    if (anim == nullptr) return;
    const bool synchronised = (kind_flags(anim) & 0x20) != 0;
    // Without the synchronised flag the direction is ignored: a call with forward = 0 also plays
    // towards the last frame.
    if (forward != 0 || !synchronised) {
        if (anim->flags.keyframe == last_frame(anim)) return;
        anim->timer = 1;
        anim->flags.control &= static_cast<std::uint8_t>(~(FIELD_ANIM_PING_PONG | FIELD_ANIM_BACKWARD));
        anim->flags.control |= FIELD_ANIM_ACTIVE;
        // Marks a first trigger only when the blit starts from keyframe 0, not when it is resumed
        // part way.
        if (!synchronised && anim->flags.keyframe == 0) anim->flags.control |= FIELD_ANIM_FIRST_TRIGGER;
        return;
    }
    // Already back at the first keyframe, so there is nothing to play backward and the record is
    // not activated.
    if (anim->flags.keyframe == 0) return;
    anim->timer = 1;
    anim->flags.control |= FIELD_ANIM_PING_PONG | FIELD_ANIM_BACKWARD | FIELD_ANIM_ACTIVE;
}
