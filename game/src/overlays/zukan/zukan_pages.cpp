// The encyclopedia's pages: reading an entry's resource, committing it to the work buffer and
// VRAM, the eight-frame transitions between list and pages, and the pad input.
#include <cstdio>
#include <cstring>

#include "cd/cd_queue.h"
#include "common/encoded_text.h"
#include "common/script_shared_globals.h"
#include "overlays/field/scene/field_scene_change.h"
#include "overlays/screens/screen_field_calls.h"
#include "overlays/zukan/zukan_globals.h"

// A page passes through two stages. read_page queues the disc read into the resource buffer and
// notes its number and size; zukan_commit_loaded_entry later waits for the read, copies the page's
// data to the work buffer and uploads the picture. Between the two, zukan_update_transition counts
// frames, so the old page stays on screen while the new one loads. The input handlers start both
// the read and the transition, and ignore the pad until the transition has ended.
std::int32_t g_zukan_loading_resource;
std::int32_t g_zukan_shown_resource;
std::int32_t g_zukan_page_bytes;

namespace {

namespace pad {
// Some masks hold several buttons, and one pressed button is enough. back includes left and
// forward includes right, so the list also answers to those two.
constexpr std::uint32_t l1 = 0x4, r1 = 0x8, confirm = 0x220, cancel = 0x40, start = 0x800, right = 0x2000,
                        left = 0x8000, back = 0x9000, forward = 0x6000;
}  // namespace pad

constexpr int k_sound_refuse = 120;
constexpr int k_sound_move = 125;
constexpr int k_sound_page = 126;
constexpr int k_pan_centre = 128;
constexpr std::int32_t k_last_frame = 7;
// The most rows one shoulder-button press moves in the list.
constexpr std::int32_t k_page_moves = 8;
// The list drawing uses the same height of 16; both must change together, or the scroll position
// and the drawn rows drift apart.
constexpr std::int32_t k_row_height = 16;
constexpr std::int32_t k_scroll_steps = 4;
constexpr std::int16_t k_fade_steps = 6;

/// Bytes the resource being loaded brought (0 when it was refused).
std::int32_t s_loading_bytes;

// Both outcomes record the resource number and a byte count, so a refused page is later committed
// as an empty page and not as the bytes of an earlier read.
void read_page(std::int32_t resource) {
    // The page must fit the resource buffer; a larger or missing one is not read.
    const long long size = field_disc_file_bytes(resource);
    // A size smaller than the header is refused too, which also covers zero and negative sizes.
    if (size < static_cast<long long>(sizeof(ZukanEntryHeader)) || size > zukan_resource_bytes) {
        std::fprintf(stderr, "[sov-native] zukan: page resource %d refused (%lld bytes)\n", resource, size);
        g_zukan_loading_resource = resource;
        s_loading_bytes = 0;
        return;
    }
    // The buffer must not be read before zukan_commit_loaded_entry has waited for the queue to
    // empty.
    const std::int32_t read = cdrom_queue_read(resource, g_zukan_resource_buffer);
    g_zukan_loading_resource = resource;
    // The count is held between 0 and the buffer size, since the commit step checks its offsets
    // against it.
    s_loading_bytes = read < 0 ? 0 : read > zukan_resource_bytes ? zukan_resource_bytes : read;
}

// The index is not checked; callers pass a selection within the current list.
bool known(std::int32_t index) { return (g_zukan_list_entries[index].value & zukan_known) != 0; }

void fade_out(void) { zukan_set_screen_fade_target(0, 0, 0, k_fade_steps); }
void fade_in(void) { zukan_set_screen_fade_target(256, 256, 256, k_fade_steps); }

// Starting from frame 0 gives each transition its full eight updates.
void start_transition(std::int32_t state) {
    g_zukan_transition_state = state;
    g_zukan_transition_frame = 0;
}

// One step through the list, wrapping; true when it lands on the first or last entry.
bool step(std::int32_t direction) {
    // The list must not be empty: list_input returns early for an empty one, and the loop in
    // step_to_known does not run.
    const std::int32_t last = g_zukan_entry_count - 1;
    // With five entries, a step forward from 4 gives 0, and a step back from 0 gives 4.
    if (direction > 0) g_zukan_selected_entry = g_zukan_selected_entry >= last ? 0 : g_zukan_selected_entry + 1;
    else g_zukan_selected_entry = g_zukan_selected_entry <= 0 ? last : g_zukan_selected_entry - 1;
    return g_zukan_selected_entry == 0 || g_zukan_selected_entry == last;
}

// The next known entry that way, wrapping; the shown one when it is the only one.
void step_to_known(std::int32_t direction) {
    // The last of these steps returns to the starting entry, so the selection is unchanged when no
    // entry is known. With three entries, starting at 1, it tries 2, 0 and 1.
    for (std::int32_t i = 0; i < g_zukan_entry_count; ++i) {
        step(direction);
        if (known(g_zukan_selected_entry)) return;
    }
}

void list_input(std::uint32_t word) {
    // The list takes no input until the running fade has finished.
    if (g_zukan_screen_fade_target.steps_remaining != 0) return;
    // Tested before the entry count, so an empty list can still be left.
    if (word & pad::cancel) {
        g_zukan_exit_requested = 1;
        return;
    }
    // Everything below reads or moves the selection, which needs at least one entry.
    if (g_zukan_entry_count <= 0) return;
    if (word & pad::confirm) {
        if (!known(g_zukan_selected_entry)) {
            field_play_sound(k_sound_refuse, k_pan_centre);
            return;
        }
        field_play_sound(k_sound_page, k_pan_centre);
        fade_out();
        // The read starts together with the fade, and the page is committed on the transition's
        // last frame.
        zukan_load_entry(g_zukan_selected_entry);
        start_transition(ZUKAN_TRANSITION_OPEN);
        return;
    }
    std::int32_t direction = 0, moves = 1;
    bool paged = false;
    if (word & (pad::r1 | pad::l1)) {
        direction = (word & pad::r1) ? 1 : -1;
        moves = k_page_moves;
        paged = true;
    } else if (word & pad::forward) {
        direction = 1;
    } else if (word & pad::back) {
        direction = -1;
    }
    if (direction == 0) return;
    // A paged move stops at either end instead of running past it: with 20 entries, R1 from 15
    // stops at 19, and pressing it again wraps to 0 and stops there.
    for (std::int32_t i = 0; i < moves; ++i)
        if (step(direction) && paged) break;
    field_play_sound(k_sound_move, k_pan_centre);
    zukan_scroll_to_selection();
}

// Called while a page is shown. Confirm and cancel both go back to the list, with the selection
// kept.
void page_input(std::uint32_t word) {
    if (word & (pad::confirm | pad::cancel)) {
        field_play_sound(k_sound_page, k_pan_centre);
        fade_out();
        start_transition(ZUKAN_TRANSITION_TO_LIST);
        return;
    }
    // Next wins when buttons for both directions are held.
    const bool next = (word & (pad::right | pad::r1)) != 0;
    const bool previous = !next && (word & (pad::left | pad::l1)) != 0;
    if (!next && !previous) return;
    field_play_sound(k_sound_move, k_pan_centre);
    fade_out();
    start_transition(next ? ZUKAN_TRANSITION_NEXT : ZUKAN_TRANSITION_PREVIOUS);
    const std::int32_t linked = next ? g_zukan_next_resource_id : g_zukan_previous_resource_id;
    // Left and right follow the page's own link when it has one; L1 and R1 always step through the
    // list.
    const bool arrow = (word & (next ? pad::right : pad::left)) != 0;
    // Following a link leaves the selection alone, so the page counter and the list position do
    // not move. An id of 0 means no link, and the arrow then steps like a shoulder button.
    if (arrow && linked != 0) {
        zukan_load_related_entry(linked);
        return;
    }
    step_to_known(next ? 1 : -1);
    zukan_load_entry(g_zukan_selected_entry);
    // Keeps the selected row in view for the return to the list.
    zukan_scroll_to_selection();
}

void read_u16(const std::uint8_t* p, std::uint16_t* v) { std::memcpy(v, p, sizeof *v); }

}  // namespace

// An index outside the list array reads nothing, and the earlier loading state stays as it was.
void zukan_load_entry(std::int32_t index) {
    if (index < 0 || index >= zukan_list_capacity) return;
    // The low 15 bits pick the resource: a value of 0x8012 loads the base number plus 0x12.
    read_page(zukan_entry_resource_base + (g_zukan_list_entries[index].value & 0x7FFF));
}

void zukan_load_related_entry(std::int32_t resource_id) { read_page(zukan_entry_resource_base + resource_id); }

void zukan_commit_loaded_entry(void) {
    // The resource buffer may still be filling, so nothing may look at it before this returns.
    cdrom_wait_queue_empty();
    g_zukan_shown_resource = g_zukan_loading_resource;
    // Size and links are reset before the checks, so each early return below leaves an empty page
    // without links.
    g_zukan_page_bytes = 0;
    g_zukan_next_resource_id = g_zukan_previous_resource_id = 0;
    const std::int32_t bytes = s_loading_bytes;
    if (bytes < static_cast<std::int32_t>(sizeof(ZukanEntryHeader))) return;
    ZukanEntryHeader head;
    std::memcpy(&head, g_zukan_resource_buffer, sizeof head);
    // The page's own data is everything before the picture; a picture outside the bytes read
    // leaves the page empty.
    if (head.image_offset < static_cast<std::int32_t>(sizeof head) || head.image_offset > bytes) return;
    // The copy lets the page go on being drawn while the next read overwrites the resource buffer.
    // The picture is uploaded straight from the resource buffer and is not copied.
    std::memcpy(g_zukan_work_buffer, g_zukan_resource_buffer, static_cast<std::size_t>(head.image_offset));
    g_zukan_page_bytes = head.image_offset;
    const TimUploadDestination to{896, 256, 0, 494};
    g_zukan_image_mode = zukan_upload_tim(&to, g_zukan_resource_buffer + head.image_offset,
                                          static_cast<std::size_t>(bytes - head.image_offset));
    // The links are two 16-bit ids, previous first, and must end before the picture. With
    // image_offset 100, an offset of 96 is accepted and 97 is not; the 64-bit sum cannot overflow.
    if (head.related_ids_offset >= 0 &&
        static_cast<std::int64_t>(head.related_ids_offset) + 4 <= static_cast<std::int64_t>(head.image_offset)) {
        std::uint16_t previous, next;
        read_u16(g_zukan_work_buffer + head.related_ids_offset, &previous);
        read_u16(g_zukan_work_buffer + head.related_ids_offset + 2, &next);
        g_zukan_previous_resource_id = previous;
        g_zukan_next_resource_id = next;
    }
}

// Seven calls only count, and the eighth acts. The fade-out states then move on to a fade-in
// state, which takes eight more calls before the default case ends it and input is accepted again.
void zukan_update_transition(RenderContext*) {
    const std::int32_t state = g_zukan_transition_state;
    if (state == ZUKAN_TRANSITION_NONE) return;
    if (g_zukan_transition_frame != k_last_frame) {
        ++g_zukan_transition_frame;
        return;
    }
    g_zukan_transition_frame = 0;
    switch (state) {
    case ZUKAN_TRANSITION_NEXT:
    case ZUKAN_TRANSITION_PREVIOUS:
        zukan_commit_loaded_entry();
        g_zukan_displayed_entry = g_zukan_selected_entry;
        fade_in();
        g_zukan_transition_state = state == ZUKAN_TRANSITION_NEXT ? ZUKAN_TRANSITION_NEXT_IN : ZUKAN_TRANSITION_PREVIOUS_IN;
        break;
    case ZUKAN_TRANSITION_TO_LIST:
        g_zukan_view_mode = 1;
        // NEXT_IN serves as the general fade-in state: opening a page and returning to the list
        // use it as well.
        g_zukan_transition_state = ZUKAN_TRANSITION_NEXT_IN;
        fade_in();
        break;
    case ZUKAN_TRANSITION_OPEN:
        // Committed before the view changes, so the first page drawn is already the new one.
        zukan_commit_loaded_entry();
        g_zukan_view_mode = 0;
        g_zukan_transition_state = ZUKAN_TRANSITION_NEXT_IN;
        g_zukan_displayed_entry = g_zukan_selected_entry;
        fade_in();
        break;
    default: g_zukan_transition_state = ZUKAN_TRANSITION_NONE; break;
    }
}

// Start leaves the encyclopedia from either view, even for an empty list.
void zukan_handle_input(void) {
    if (g_zukan_transition_state != ZUKAN_TRANSITION_NONE) return;
    const std::uint32_t word = g_pad_input;
    if (word & pad::start) {
        g_zukan_exit_requested = 1;
        return;
    }
    if (g_zukan_view_mode != 0) list_input(word);
    else page_input(word);
}

// Eight rows are visible, at offsets 0 to 112. With the scroll at 0, selecting row 10 (y 160) sets
// the target to 48, which puts that row last; a row already in view leaves the target unchanged.
void zukan_scroll_to_selection(void) {
    const std::int32_t y = k_row_height * g_zukan_selected_entry;
    if (y - g_zukan_scroll_y < 0) g_zukan_scroll_target_y = y;
    else if (y - g_zukan_scroll_y >= 113) g_zukan_scroll_target_y = y - 112;
    g_zukan_scroll_steps = k_scroll_steps;
}

// Neither loads a page nor moves the selection: the transition commits whatever read_page recorded
// last.
void zukan_start_next_entry_transition(void) {
    fade_out();
    start_transition(ZUKAN_TRANSITION_NEXT);
}

void zukan_start_previous_entry_transition(void) {
    fade_out();
    start_transition(ZUKAN_TRANSITION_PREVIOUS);
}

// The view points into the work buffer, so the next commit changes what it shows.
ZukanPageView zukan_page(void) {
    if (g_zukan_work_buffer == nullptr) return {nullptr, 0};
    return {g_zukan_work_buffer, static_cast<std::size_t>(g_zukan_page_bytes)};
}

// On success, first points into the page and no records are copied; on failure, the outputs are
// left untouched.
bool zukan_page_sprites(const ZukanPageView& page, const ZukanSpriteRecord** first, std::int32_t* count) {
    if (page.bytes < sizeof(ZukanEntryHeader)) return false;
    ZukanEntryHeader head;
    std::memcpy(&head, page.data, sizeof head);
    if (head.sprites_offset < 0 || static_cast<std::size_t>(head.sprites_offset) + 4 > page.bytes) return false;
    std::uint16_t a, b;
    read_u16(page.data + head.sprites_offset, &a);
    read_u16(page.data + head.sprites_offset + 2, &b);
    // The count is split over two 16-bit values: 10 and 1 give 10 + 256 = 266.
    const std::size_t n = a + 256u * b;
    const std::size_t at = static_cast<std::size_t>(head.sprites_offset) + 4;
    // The records must fit in what remains of the page and start at a multiple of 4, because they
    // are used in place through a pointer.
    if (n * sizeof(ZukanSpriteRecord) > page.bytes - at || at % 4 != 0) return false;
    *first = reinterpret_cast<const ZukanSpriteRecord*>(page.data + at);
    *count = static_cast<std::int32_t>(n);
    return true;
}

const std::uint8_t* zukan_page_line(const ZukanPageView& page, std::int32_t line) {
    if (page.bytes < sizeof(ZukanEntryHeader) || line < 0 || line >= zukan_page_lines) return nullptr;
    ZukanEntryHeader head;
    std::memcpy(&head, page.data, sizeof head);
    if (head.text_offset < 0 || static_cast<std::size_t>(head.text_offset) + 2 * zukan_page_lines > page.bytes)
        return nullptr;
    std::uint16_t offset;
    read_u16(page.data + head.text_offset + 2 * line, &offset);
    const std::size_t at = static_cast<std::size_t>(head.text_offset) + offset;
    // The line as the drawer walks it must end inside the page.
    if (at >= page.bytes || field_text_bytes(page.data + at, page.data + page.bytes) == 0) return nullptr;
    return page.data + at;
}
