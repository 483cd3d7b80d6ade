// Fakes of the services around the ring menu and the workshop screens. The tests link the whole
// game; these definitions come first on the link line and win.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cd/cd_queue.h"
#include "common/script_shared_globals.h"
#include "core/frame_wait.h"
#include "gpu/draw_hooks.h"
#include "gpu/draw_labels.h"
#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "main/controller/controller.h"
#include "menu/menu_harness.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/scene/field_background.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/screens/screen_field_calls.h"
#include "overlays/title_frames.h"

using menu_test::note;
using menu_test::world;

namespace {

// Packs a rectangle and one word into the record that the fill and upload fakes keep. For a fill
// the word is its colour, for an upload its first pixels.
menu_test::VramCall vram_call(const RECT* area, std::uint32_t word) {
    return {area->x, area->y, area->w, area->h, word};
}

// Every fake wait comes through here, so a screen loop that never ends is stopped instead of
// hanging the test run. With a frame limit of 100, wait 401 fails the test. The abort is needed
// because ADD_FAILURE only records the failure and returns to the loop.
void count_vblank(void) {
    menu_test::World& w = world();
    if (++w.vblank_waits > 4 * w.frame_limit) {
        ADD_FAILURE() << "a screen never ended";
        std::abort();
    }
}

}  // namespace

// The field's pad repeat layer, sounds and text engine.
void field_update_input_repeat(void) {
    menu_test::World& w = world();
    // The pad function gets the number of calls made before this one, so the first call asks for
    // frame 0. A pad with no function reads as no buttons.
    g_pad_input = w.pad ? w.pad(w.input_frames) : 0;
    g_pad_input_inject = w.pad2 ? w.pad2(w.input_frames) : 0;
    // Counted after both pads are read, so it ends one above the last frame asked for: a script
    // whose seventh word closes the menu leaves 7.
    ++w.input_frames;
}
void field_reset_input_repeat(void) {
    g_pad_input = 0;
    g_pad_input_inject = 0;
    note("reset input");
}
// Only a pan other than 128 is marked, so a test that expects plain "sound 3" also checks that the
// sound is centred.
void field_play_sound(int sound, int pan) { note("sound " + std::to_string(sound) + (pan == 128 ? "" : " off-centre")); }
void field_text_reset_scratch(void) {}
void field_text_upload_immediate_cache(void) {}
void field_text_reset_windows(void) { note("reset text windows"); }
// Texts and numbers are noted with where they go (when the world records); every byte is one
// 8-pixel glyph but 'i', which is 7 pixels wide.
std::uint8_t* field_draw_text(std::uint8_t* prim, OT_TYPE*, const std::uint8_t* text, int colour, int x, int y,
                              int flags) {
    // The cursor comes back unmoved, here and below, so texts add no packets to the frame and show
    // up only as events.
    if (!world().record) return prim;
    note("text " + std::to_string(x) + "," + std::to_string(y) + " a" + std::to_string(flags) + " c" +
         std::to_string(colour) + " " + reinterpret_cast<const char*>(text));
    return prim;
}
// Writes one sprite per byte up to the terminating 0 and returns their number; the buffer needs
// room for sizeof(SPRT) per byte. Only the width is filled in: "in" gives widths 7 and 8, 15
// pixels together.
int field_text_build_sprites(std::uint8_t* prim, const std::uint8_t* text, int) {
    int n = 0;
    for (; text[n] != 0; ++n) {
        SPRT* s = reinterpret_cast<SPRT*>(prim + n * sizeof(SPRT));
        *s = SPRT{};
        s->w = text[n] == 'i' ? 7 : 8;
    }
    return n;
}
std::uint8_t* field_draw_number(OT_TYPE*, std::uint8_t* prim, std::int32_t value, int colour, const FieldVec2s* at,
                                int flags) {
    if (!world().record) return prim;
    note("number " + std::to_string(value) + " " + std::to_string(at->x) + "," + std::to_string(at->y) + " a" +
         std::to_string(flags) + " c" + std::to_string(colour));
    return prim;
}
void* field_draw_sprite_number(OT_TYPE*, void* cursor, int value, int digits, FieldVec2s* at, int) {
    if (world().record)
        note("digits " + std::to_string(value) + "/" + std::to_string(digits) + " " + std::to_string(at->x) + "," +
             std::to_string(at->y));
    // The position is an in-out argument, so it moves on even when nothing is recorded: three
    // digits at x 100 leave it at 124.
    at->x = static_cast<std::int16_t>(at->x + 8 * digits);
    return cursor;
}
SPRT* field_draw_sprite_glyph(SPRT* sprite, OT_TYPE*, int glyph, const FieldVec2s* at, int) {
    if (!world().record) return sprite;
    note("glyph " + std::to_string(glyph) + " " + std::to_string(at->x) + "," + std::to_string(at->y));
    return sprite;
}

// The saved game's inventory, as the field keeps it.
FieldItemRecord* field_find_free_inventory_record(void) {
    // A record is free when its name starts with 0. A full inventory gives null, which the caller
    // has to handle.
    for (FieldItemRecord& item : g_saved_game_ctx->items)
        if (item.name[0] == 0) return &item;
    return nullptr;
}
void field_copy_inventory_record(FieldItemRecord* destination, const FieldItemRecord* source) {
    std::memcpy(destination, source, sizeof *destination);
}
// Closes the gaps and keeps the order: A, empty, B becomes A, B. The write index never passes the
// record being read, so no unread record is overwritten. An item already in place is moved onto
// itself, which memmove allows.
void field_compact_inventory(void) {
    int to = 0;
    for (FieldItemRecord& item : g_saved_game_ctx->items)
        if (item.name[0] != 0) std::memmove(&g_saved_game_ctx->items[to++], &item, sizeof item);
    // Empties the tail by its name byte alone. Without this a moved item would also remain in its
    // old slot as a duplicate.
    for (; to < SAVED_GAME_ITEMS; ++to) g_saved_game_ctx->items[to].name[0] = 0;
}
void field_update_audio_timer(void) {}
void sov_sound_set_mono(std::int32_t mono) { note("mono " + std::to_string(mono)); }
int sov_time_frames(void) { return world().time_frames; }

// Pads.
void update_controllers(void) {}
void set_controller_vsync_interval(int) {}

// Frames: nothing waits; every drawn table is kept as its packet words.
int sov_time_wait(int) {
    count_vblank();
    return 0;
}
int sov_time_wait_menu(int mode) {
    count_vblank();
    note("vblank " + std::to_string(mode));
    return 0;
}
int sov_graphics_wait(int) { return 0; }
int sov_graphics_fill(RECT* area, int r, int g, int b) {
    if (!world().record) return 0;
    // Red goes in the low byte, so r F8, g 0, b F8 is kept as 00F800F8.
    world().fills.push_back(vram_call(area, static_cast<std::uint32_t>(r | g << 8 | b << 16)));
    note("fill " + world().fills.back().text());
    return 0;
}
int sov_graphics_upload(RECT* area, const void* pixels) {
    std::uint32_t first = 0;
    // A pixel has 16 bits, so a 1x1 upload owns only two bytes and reading four would run past it.
    // An empty rectangle reads nothing and keeps 0. Pixels FC1F and 8001 give the word 8001FC1F.
    if (area->w > 0 && area->h > 0) std::memcpy(&first, pixels, area->w * area->h >= 2 ? 4 : 2);
    if (!world().record) return 0;
    world().uploads.push_back(vram_call(area, first));
    note("upload " + world().uploads.back().text());
    return 0;
}
void sov_graphics_show(int on) { note("show " + std::to_string(on)); }
DISPENV* sov_graphics_set_display(DISPENV* display) {
    note("display " + std::to_string(display->disp.y));
    return display;
}
DRAWENV* sov_graphics_set_drawing(DRAWENV* drawing) {
    note("drawing " + std::to_string(drawing->clip.y) + " " + std::to_string(drawing->ofs[1]));
    return drawing;
}
void sov_native_gname_ClearOTagR(OT_TYPE* ot, int count) { ClearOTagR(ot, count); }
void sov_native_gname_DrawOTag(OT_TYPE* ot) {
    if (!world().record) return;
    // The words are taken at the time of drawing, because the menu reuses its two buffers for
    // later frames.
    world().frames.push_back(menu_test::frame_words(ot));
    note("draw");
}
// Keeps the length in bytes between the two pointers rather than the addresses, which would differ
// from run to run.
void sov_native_draw_label_part(const char* name, int, const void* start, const void* end) {
    if (!world().record) return;
    world().labels.push_back(std::string(name) + " " +
                             std::to_string(static_cast<const std::uint8_t*>(end) - static_cast<const std::uint8_t*>(start)));
}

// The remastered edition's hooks: off, or on and refusing whatever they are offered.
int sov_draw_menu_begin(void) {
    note("hd menu begin");
    return 0;
}
void sov_draw_menu_end(void) { note("hd menu end"); }
void sov_draw_menu_frame(void) { note("hd menu frame"); }
int sov_draw_menu_hd(void) { return world().hooks.menu_hd ? 1 : 0; }
int sov_draw_menu_columns(void) { return world().hooks.columns ? 1 : 0; }
// Unlike the drawing hooks that refuse, this one answers with a position made from its arguments:
// column 2, row 3 gives 102,60. Tests can therefore tell from an x or y which tab was asked for.
int sov_draw_menu_tab_xy(int column, int row, int* x, int* y) {
    note("hd tab " + std::to_string(column) + " " + std::to_string(row));
    *x = 100 + column;
    *y = 20 * row;
    return 1;
}
void sov_draw_menu_background(std::uint32_t*, int, int count) { note("hd background " + std::to_string(count)); }
void sov_draw_menu_icon(std::uint32_t*, int, int, int icon, int) { note("hd icon " + std::to_string(icon)); }
void sov_draw_menu_key(std::uint32_t*, int stride, int x, int y, int w, int h, const char* name) {
    note(std::string("hd key ") + (name ? name : "") + " " + std::to_string(x) + "," + std::to_string(y) + " " +
         std::to_string(w) + "x" + std::to_string(h) + " /" + std::to_string(stride));
}
const char* sov_draw_menu_prompt(int which) {
    // An index outside 0 to 3 or an empty prompt gives null. Otherwise the pointer leads into the
    // world's own string and is good only while that string is unchanged.
    if (which < 0 || which > 3 || world().hooks.prompts[which].empty()) return nullptr;
    return world().hooks.prompts[which].c_str();
}
int sov_draw_menu_text(std::uint32_t*, const char*, int, int, int, int, int*, int*) { return 0; }
int sov_draw_text_hd(void) { return world().hooks.menu_hd ? 1 : 0; }
int sov_draw_text(std::uint32_t*, const char* text, int colour, int x, int baseline, int align, int* left,
                  int* width) {
    // Only texts the test has given a width are accepted. For others the result is 0 and neither
    // output is written.
    const auto known = world().hooks.text_widths.find(text);
    if (known == world().hooks.text_widths.end()) return 0;
    // Align 1 puts the right edge at x, 2 the centre, anything else the left edge: a width of 30
    // at x 160 starts at 130, 145 or 160.
    const int w = known->second;
    *left = align == 1 ? x - w : align == 2 ? x - w / 2 : x;
    if (width != nullptr) *width = w;
    note("hd text " + std::to_string(*left) + "," + std::to_string(baseline) + " w" + std::to_string(w) + " c" +
         std::to_string(colour) + " " + text);
    return 1;
}
int sov_draw_fade(std::uint32_t*, int, int, int, int, int) { return 0; }
void sov_draw_encyclopedia_picture(std::uint32_t*, int stride, int count, int resource) {
    note("hd picture " + std::to_string(count) + " /" + std::to_string(stride) + " of " + std::to_string(resource));
}

// The disc queue: reads arrive 2,048 bytes per processing step.
int32_t cdrom_queue_read(int32_t resource, void* destination) {
    menu_test::World& w = world();
    const auto file = w.files.find(resource);
    // An unknown resource gives -1 and queues nothing. A known one returns its full size at once,
    // before any byte has arrived, so the destination must stay valid until the queue has worked
    // through it.
    if (file == w.files.end()) return -1;
    w.queue.push_back({file->second, static_cast<std::uint8_t*>(destination), 0});
    note("read " + std::to_string(resource));
    return static_cast<int32_t>(file->second.size());
}
// Serves only the front read and never starts the next one in the same step. A file of 5,000 bytes
// takes three steps: 2,048, 2,048 and 904.
uint32_t cdrom_process_state(void) {
    menu_test::World& w = world();
    if (w.queue.empty()) return 0;
    menu_test::World::Read& read = w.queue.front();
    const std::size_t n = std::min<std::size_t>(2048, read.bytes.size() - read.done);
    std::memcpy(read.destination + read.done, read.bytes.data() + read.done, n);
    read.done += n;
    // Popping ends the life of the entry that the reference names, so this has to stay the last
    // use of it. An empty file is popped on its first step.
    if (read.done == read.bytes.size()) w.queue.pop_front();
    return 0;
}
// Ends because each step either copies bytes or removes the front read.
void cdrom_wait_queue_empty(void) {
    while (!world().queue.empty()) cdrom_process_state();
}
