/*
 * Validates a scene file held in memory and fills a view through which its sections are then read.
 * The checks run in a fixed order and stop at the first fault; the header check must come first,
 * because it sets the section starts and ends that the later ones measure by. Images and geometry
 * are tested only as far as the kept actor descriptions use them. The image, geometry and action
 * accessors at the end do no bounds tests of their own, so they need a view that passed. The view
 * points into the file's memory, which must outlive it.
 */
#include "overlays/field/scene/field_scene_file.h"

#include <algorithm>
#include <cstring>

#include "overlays/field/field_session.h"
#include "overlays/field/field_bytes.h"

namespace {

constexpr std::uint32_t k_layout_record_bytes = sizeof(FieldLayoutRecord);
constexpr std::uint32_t k_actors_head_bytes = 8;
constexpr std::uint32_t k_tim_head_bytes = 8;
constexpr int k_action_limit = field_action_row_slots;

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
std::uint32_t round4(std::uint32_t n) { return (n + 3u) & ~3u; }

// Returns false so that a check can record its fault and fail in one statement. A null `fault` is
// accepted and only drops the details.
bool fault_at(FieldSceneFault* fault, int section, const char* problem) {
    if (fault) *fault = {section, problem};
    return false;
}

std::uint32_t size_of(const FieldSceneView& v, int section) { return field_scene_section_size(v, section); }

bool check_header(FieldSceneView& v, FieldSceneFault* fault) {
    if (v.size < field_scene_header_bytes) return fault_at(fault, SOV_SCENE_LAYOUT, "the header is cut short");
    // Starting from the header size keeps a section from overlapping the header itself.
    std::uint32_t previous = field_scene_header_bytes;
    for (int k = 0; k < SOV_SCENE_SECTION_COUNT; ++k) {
        const std::uint32_t at = field_u32_at(v.file + 4 * k);
        if (k == SOV_SCENE_LAYOUT && at != field_scene_header_bytes)
            return fault_at(fault, k, "does not follow the header");
        if (at % 4 != 0) return fault_at(fault, k, "starts at an unaligned offset");
        if (at > v.size) return fault_at(fault, k, "starts past the end of the file");
        // Equal offsets pass and give an empty section. The rising order is what keeps end minus
        // start from wrapping below zero in the size calculation.
        if (at < previous) return fault_at(fault, k, "starts before the section ahead of it");
        v.start[k] = previous = at;
    }
    // The file stores no lengths: a section ends where the next one starts, and the last one ends
    // with the file.
    for (int k = 0; k + 1 < SOV_SCENE_SECTION_COUNT; ++k) v.end[k] = v.start[k + 1];
    v.end[SOV_SCENE_GROUP_BOUNDS] = static_cast<std::uint32_t>(v.size);
    return true;
}

bool check_layout(FieldSceneView& v, FieldSceneFault* fault) {
    const std::uint32_t bytes = size_of(v, SOV_SCENE_LAYOUT);
    if (bytes < 4) return fault_at(fault, SOV_SCENE_LAYOUT, "has no record count");
    const std::uint32_t count = field_u32_at(field_scene_section(v, SOV_SCENE_LAYOUT));
    // Dividing the room avoids the overflow that multiplying a huge count could cause. A 100-byte
    // section has room for (100 - 4) / 48 = 2 records.
    if (count > (bytes - 4) / k_layout_record_bytes)
        return fault_at(fault, SOV_SCENE_LAYOUT, "holds fewer records than its count");
    v.layout = reinterpret_cast<const FieldSceneLayout*>(field_scene_section(v, SOV_SCENE_LAYOUT));
    v.layout_count = count;
    return true;
}

// A TIM block at `at` of the images section: its head and w x h pixels inside its own size,
// which lies inside the section.
bool block_fits(const FieldSceneView& v, std::uint32_t at, std::uint32_t* size) {
    const std::uint32_t bytes = size_of(v, SOV_SCENE_IMAGES);
    // The first test must come before the subtraction, which would wrap for an offset past the
    // section's end.
    if (at > bytes || bytes - at < sizeof(FieldTimBlock)) return false;
    FieldTimBlock block;
    // The head is copied out because `at` is not checked for alignment.
    std::memcpy(&block, field_scene_section(v, SOV_SCENE_IMAGES) + at, sizeof block);
    // Negative sizes are refused here, as the unsigned casts below would turn them into enormous
    // ones.
    if (block.size < sizeof block || block.size > bytes - at || block.w < 0 || block.h < 0) return false;
    // The width counts 16-bit units, hence the factor 2: a 16 x 16 block has 512 bytes of pixels
    // and with its 12-byte head needs a size of at least 524.
    const std::uint64_t pixels = 2ull * static_cast<std::uint64_t>(block.w) * static_cast<std::uint64_t>(block.h);
    if (pixels > block.size - sizeof block) return false;
    *size = block.size;
    return true;
}

bool check_image(const FieldSceneView& v, int number, FieldSceneFault* fault) {
    const std::uint32_t bytes = size_of(v, SOV_SCENE_IMAGES);
    // The section opens with a table of 4-byte offsets, so image 3 needs at least 16 bytes of
    // table.
    if (4u * (static_cast<std::uint32_t>(number) + 1) > bytes)
        return fault_at(fault, SOV_SCENE_IMAGES, "has no offset for an image in use");
    const std::uint32_t at = field_u32_at(field_scene_section(v, SOV_SCENE_IMAGES) + 4 * number);
    std::uint32_t palette = 0;
    std::uint32_t pixels = 0;
    // The order of the calls matters: the first one supplies the palette block's size, which
    // locates the pixel block. A 44-byte palette block puts the pixels at `at` + 52.
    if (at > bytes || bytes - at < k_tim_head_bytes || !block_fits(v, at + k_tim_head_bytes, &palette) ||
        !block_fits(v, at + k_tim_head_bytes + palette, &pixels))
        return fault_at(fault, SOV_SCENE_IMAGES, "has an image that runs past the section");
    return true;
}

bool check_geometry(const FieldSceneView& v, int index, FieldSceneFault* fault) {
    const std::uint32_t bytes = size_of(v, SOV_SCENE_GEOMETRY);
    // A description is bounded by its own table entry and the one after it, so index 0 already
    // needs 8 bytes.
    if (4u * (static_cast<std::uint32_t>(index) + 2) > bytes)
        return fault_at(fault, SOV_SCENE_GEOMETRY, "has no bounds for a description");
    const std::uint8_t* table = field_scene_section(v, SOV_SCENE_GEOMETRY);
    // Equal bounds pass as empty geometry. With bounds 100 and 105 the 5 bytes round up to 8, and
    // those 8 must still lie inside the file, though not necessarily inside the section.
    const std::uint32_t first = field_u32_at(table + 4 * index);
    const std::uint32_t last = field_u32_at(table + 4 * index + 4);
    // The copy takes whole words, so up to three bytes past the end are read too.
    if (first > last || last > bytes || v.start[SOV_SCENE_GEOMETRY] + first + round4(last - first) > v.size)
        return fault_at(fault, SOV_SCENE_GEOMETRY, "bounds a description outside the section");
    return true;
}

bool check_actors(FieldSceneView& v, FieldSceneFault* fault) {
    const std::uint32_t bytes = size_of(v, SOV_SCENE_ACTORS);
    const std::uint8_t* section = field_scene_section(v, SOV_SCENE_ACTORS);
    if (bytes < k_actors_head_bytes) return fault_at(fault, SOV_SCENE_ACTORS, "is shorter than its header");
    v.song_volume = field_u16_at(section);
    v.party_palette_index = field_u16_at(section + 2);
    v.map_word = field_u16_at(section + 4);
    const std::uint32_t count = field_u16_at(section + 6);
    // The offset table must hold the full count, even though only the first ten descriptions are
    // kept and looked at below.
    if (k_actors_head_bytes + 4 * count > bytes)
        return fault_at(fault, SOV_SCENE_ACTORS, "has more descriptions than offsets");
    v.description_count = static_cast<int>(std::min<std::uint32_t>(count, field_scene_description_limit));
    for (int i = 0; i < v.description_count; ++i) {
        const std::uint32_t at = field_u32_at(section + k_actors_head_bytes + 4 * i);
        if (at > bytes || bytes - at < sizeof(FieldSceneActorDescription))
            return fault_at(fault, SOV_SCENE_ACTORS, "has a description outside the section");
        FieldSceneActorDescription& d = v.descriptions[i];
        std::memcpy(&d, section + at, sizeof d);
        // A negative count becomes 0 and a large one is cut to the limit. The copied head keeps
        // the raw number, so loops over actions must use action_counts instead.
        const int actions = std::clamp(d.action_count, 0, k_action_limit);
        if (sizeof d + 8u * static_cast<std::uint32_t>(actions) > bytes - at)
            return fault_at(fault, SOV_SCENE_ACTORS, "has actions outside the section");
        v.actions[i] = section + at + sizeof d;
        v.action_counts[i] = actions;
        // Only the image numbers ahead of the first 255 are in use, so only those are looked up.
        for (int k = 0; k < field_scene_picture_count(d); ++k)
            if (!check_image(v, d.images[k], fault)) return false;
        // Geometry has no number in the description; it shares the description's index.
        if (!check_geometry(v, i, fault)) return false;
    }
    return true;
}

// The kept sections go back to back into the 30,760-byte buffer, each at a 4-byte boundary.
bool check_kept_sections(FieldSceneView& v, FieldSceneFault* fault) {
    // field_preserve_scene_sections copies in this same order with the same rounding. A change to
    // one must be made in the other, or this check no longer vouches for that copy.
    constexpr int k_order[] = {SOV_SCENE_STRINGS, SOV_SCENE_EVENT_SCRIPTS, SOV_SCENE_ACTOR_SCRIPTS, SOV_SCENE_RECORDS};
    constexpr std::uint32_t room = sizeof g_field_scene_data_buffer;
    std::uint32_t used = 0;
    // With the room a multiple of 4, rounding `used` up can't carry it past the end, so `room -
    // used` never wraps. For example, 30,757 used bytes round to exactly 30,760.
    static_assert(room % 4 == 0);
    for (int section : k_order) {
        if (size_of(v, section) > room - used)
            return fault_at(fault, section, "does not fit the buffer of kept sections");
        used = round4(used + size_of(v, section));
    }
    const std::uint32_t bytes = size_of(v, SOV_SCENE_PORTRAITS);
    if (bytes < 4) return fault_at(fault, SOV_SCENE_PORTRAITS, "has no portrait count");
    v.portrait_count = field_u32_at(field_scene_section(v, SOV_SCENE_PORTRAITS));
    if (v.portrait_count > (bytes - 4) / field_portrait_bytes)
        return fault_at(fault, SOV_SCENE_PORTRAITS, "holds fewer portraits than its count");
    // Portraits take what the four sections leave over. Even if those were all empty, 25 portraits
    // of 1,184 bytes would be the most that fit.
    if (v.portrait_count > (room - used) / field_portrait_bytes)
        return fault_at(fault, SOV_SCENE_PORTRAITS, "does not fit the buffer of kept sections");
    return true;
}

bool check_group_bounds(FieldSceneView& v, FieldSceneFault* fault) {
    const std::uint32_t bytes = size_of(v, SOV_SCENE_GROUP_BOUNDS);
    if (bytes < 4) return fault_at(fault, SOV_SCENE_GROUP_BOUNDS, "has no group count");
    v.group_bounds_count = field_u32_at(field_scene_section(v, SOV_SCENE_GROUP_BOUNDS));
    // The capacity test comes first, so the multiplication in the next test works on a small count
    // and can't overflow.
    if (v.group_bounds_count > field_group_bounds_capacity)
        return fault_at(fault, SOV_SCENE_GROUP_BOUNDS, "has more than 16 groups");
    if (4 + 4 * v.group_bounds_count > bytes)
        return fault_at(fault, SOV_SCENE_GROUP_BOUNDS, "holds fewer groups than its count");
    return true;
}

}  // namespace

bool field_check_scene_file(const std::uint8_t* file, std::size_t size, FieldSceneView* view, FieldSceneFault* fault) {
    // The checks fill a local view, so the caller's view is left untouched when the file is
    // refused.
    FieldSceneView v{};
    v.file = file;
    // A null file counts as empty and fails the header's size test before anything is read.
    v.size = file ? size : 0;
    if (!check_header(v, fault) || !check_layout(v, fault) || !check_actors(v, fault) ||
        !check_kept_sections(v, fault) || !check_group_bounds(v, fault))
        return false;
    if (view) *view = v;
    return true;
}

// Counts up to the first 255: numbers 4, 7, 255 give 2, whatever follows. Six numbers without a
// 255 give 6.
int field_scene_picture_count(const FieldSceneActorDescription& description) {
    if (description.images[0] == 255) return 0;
    int count = 1;
    while (count < 6 && description.images[count] != 255) ++count;
    return count;
}

const FieldTimData* field_scene_image(const FieldSceneView& view, int number) {
    const std::uint8_t* images = field_scene_section(view, SOV_SCENE_IMAGES);
    return reinterpret_cast<const FieldTimData*>(images + field_u32_at(images + 4 * number));
}

void field_scene_geometry(const FieldSceneView& view, int index, const std::uint8_t** start, const std::uint8_t** end) {
    const std::uint8_t* section = field_scene_section(view, SOV_SCENE_GEOMETRY);
    *start = section + field_u32_at(section + 4 * index);
    *end = section + field_u32_at(section + 4 * index + 4);
}

FieldActionSlot field_scene_action(const FieldSceneView& view, int description, int action) {
    FieldActionSlot slot;
    // The action is copied out because its place in the file need not be aligned. `action` must be
    // below the view's action_counts for that description.
    std::memcpy(&slot, view.actions[description] + 8 * action, sizeof slot);
    return slot;
}
