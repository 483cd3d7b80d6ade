// The scene fade: the whole map darkens to black, the map's first object (a picture shown while
// the map is dark) and its first animation take over, and everything comes back afterwards.
#include <algorithm>
#include <initializer_list>

#include "overlays/field/render/field_actor_draw.h"
#include "overlays/field/scene/field_scene_control.h"
#include "overlays/field/ui/field_workspace.h"

namespace {

// A full cycle runs NONE, OUT, DARK, IN and back to NONE. The two begin functions set OUT and IN,
// go_dark sets DARK, and the update sets NONE once the level is full again.
enum : std::int32_t { FADE_NONE = 0, FADE_OUT = 1, FADE_DARK = 2, FADE_IN = 3 };
constexpr std::int32_t k_full = 256;
// At 8 a step a ramp between 256 and 0 takes 32 updates.
constexpr std::int32_t k_step = 8;
constexpr std::uint8_t k_visible = 0x01;
// This bit sits directly above k_visible, so one shift by 1 saves the flag and one shift back
// restores it.
constexpr std::uint8_t k_saved_visible = 0x02;

void hide_first_parts(FieldObj* first) {
    FieldPart* part = first->parts;
    for (int i = 0; i < 2 && part; ++i, part = part->next) part->visible = 0;
}

template <typename Each>
void for_each_anim(FieldScene* scene, Each each) {
    for (FieldAnim* list : {scene->anims, scene->strips, scene->sprites, scene->effects})
        for (FieldAnim* anim = list; anim; anim = anim->next) each(anim);
}

// Everything but the first object and its first animation is put away while the map is dark.
void go_dark(FieldScene* scene) {
    // The first object is used without a null check; the update calls this only when the scene has
    // one.
    FieldObj* first = scene->objects;
    first->flags.low_flags |= k_visible;
    hide_first_parts(first);
    for (FieldObj* object = first->next; object; object = object->next) {
        const std::uint8_t flags = object->flags.low_flags;
        // Bit 0 moves into bit 1 and the other bits stay: 0x01 becomes 0x02, and 0x00 stays 0x00.
        // The old saved bit is cleared first, because a stale one would make a hidden object
        // appear after the fade.
        object->flags.low_flags = static_cast<std::uint8_t>((flags & ~(k_visible | k_saved_visible)) | (flags & k_visible) << 1);
    }
    for_each_anim(scene, [](FieldAnim* anim) {
        const std::uint8_t control = anim->flags.control;
        anim->flags.control = static_cast<std::uint8_t>((control & ~(FIELD_ANIM_ACTIVE | FIELD_ANIM_SAVED_ACTIVE)) |
                                                        (control & FIELD_ANIM_ACTIVE) << 1);
    });
    for (FieldSeq* seq = scene->seqs; seq; seq = seq->next)
        seq->state = static_cast<std::uint8_t>((seq->state & ~(FIELD_SEQ_PHASE | FIELD_SEQ_SAVED_PHASE)) |
                                               (seq->state & FIELD_SEQ_PHASE) << 2);
    // This follows the loop that clears the active bit, which covers scene->anims too; run
    // earlier, its effect on that bit would be undone.
    if (scene->anims) field_scene_start_tail(scene->anims, 0);
    field_workspace()->fade_mode = FADE_DARK;
    // The scale goes back to full here, but fade_level stays 0, so the later fade-in still climbs
    // from black.
    field_set_color_scale(0, k_full, k_full, k_full);
}

}  // namespace

void field_begin_scene_fade_out(void) {
    FieldWorkspace* work = field_workspace();
    // A request during a fade or while the map is dark is ignored, so it can't throw the level
    // back to 256 halfway.
    if (work->fade_mode != FADE_NONE) return;
    work->fade_mode = FADE_OUT;
    work->fade_level = k_full;
}

void field_begin_scene_fade_in(void) {
    FieldScene* scene = field_current_scene();
    // The mode is set before the null check, so the brightness still ramps up when there is no
    // scene or object to restore.
    field_workspace()->fade_mode = FADE_IN;
    if (scene == nullptr || scene->objects == nullptr) return;
    FieldObj* first = scene->objects;
    // Hiding the first object again also rearms the next fade-out, since the update calls go_dark
    // only while this bit is clear.
    first->flags.low_flags &= static_cast<std::uint8_t>(~k_visible);
    hide_first_parts(first);
    for (FieldObj* object = first->next; object; object = object->next) {
        const std::uint8_t flags = object->flags.low_flags;
        // The reverse of the shift in go_dark: 0x02 becomes 0x03. The saved bit is left set and is
        // rewritten by the next go_dark.
        object->flags.low_flags = static_cast<std::uint8_t>((flags & ~k_visible) | ((flags & k_saved_visible) >> 1));
    }
    for_each_anim(scene, [](FieldAnim* anim) {
        const std::uint8_t control = anim->flags.control;
        anim->flags.control = static_cast<std::uint8_t>((control & ~FIELD_ANIM_ACTIVE) | (control & FIELD_ANIM_SAVED_ACTIVE) >> 1);
    });
    for (FieldSeq* seq = scene->seqs; seq; seq = seq->next)
        seq->state = static_cast<std::uint8_t>((seq->state & ~FIELD_SEQ_PHASE) | (seq->state & FIELD_SEQ_SAVED_PHASE) >> 2);
}

void field_update_scene_fade(void) {
    FieldWorkspace* work = field_workspace();
    if (work->fade_mode == FADE_IN) {
        work->fade_level = std::min(work->fade_level + k_step, k_full);
        field_set_color_scale(-1, work->fade_level, work->fade_level, work->fade_level);
        if (work->fade_level == k_full) work->fade_mode = FADE_NONE;
        return;
    }
    // NONE and DARK both stop here, so the map stays dark until a fade-in is requested.
    if (work->fade_mode != FADE_OUT) return;
    // A fade-out whose first object is already shown stays at black rather than wrapping on.
    work->fade_level = std::max(work->fade_level - k_step, 0);
    field_set_color_scale(-1, work->fade_level, work->fade_level, work->fade_level);
    FieldScene* scene = field_current_scene();
    // Without a scene or a first object the mode stays FADE_OUT at level 0, and this test is
    // repeated on each update.
    if (work->fade_level == 0 && scene && scene->objects && !(scene->objects->flags.low_flags & k_visible)) go_dark(scene);
}

// The dark state counts as fading too, so this returns 1 from the start of the fade-out until the
// fade-in reaches full level.
std::int32_t field_is_scene_fading(void) { return field_workspace()->fade_mode != FADE_NONE ? 1 : 0; }
