/*
 * Sets up text windows on a small synthetic font, with a scratch packet area, ordering entries and
 * a store for message bytes. The order of calls is reset(), configure(), open_ready(), then
 * frames() or direct calls, after which pixel() and row() read the raster. This state is shared
 * between tests, so without reset() the earlier windows, font changes and recordings stay in
 * place.
 */
#include "field_text_fixture.h"

#include <cstring>
#include <deque>

#include "core/game_diagnostic.h"
#include "core/ps1_memory.h"
#include "main/audio/sound_calls.h"
#include "main/controller/controller.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_world.h"

namespace text_test {

namespace {

constexpr std::size_t k_font = 0x784800;
constexpr std::size_t k_packet_bytes = 256 * 1024;

Recorder s_recorder;
FieldTextConfig s_configs[4];
// A deque keeps its elements in place as more are added at the end, so pointers from message()
// hold until reset() clears it.
std::deque<std::vector<std::uint8_t>> s_messages;
std::vector<std::uint8_t> s_packets(k_packet_bytes);
FieldOrderingTags s_tags;

// A glyph is 24 bytes: 12 rows of a 16-bit mask, low byte first, with bit 15 as the leftmost
// column. 'A' (0x41) starts at 33 x 24 = 792.
void glyph(std::uint8_t* font, int code, std::uint16_t mask, int first_row = 0, int rows = 12) {
    for (int r = first_row; r < first_row + rows; ++r) {
        font[(code - 0x20) * 24 + 2 * r] = static_cast<std::uint8_t>(mask);
        font[(code - 0x20) * 24 + 2 * r + 1] = static_cast<std::uint8_t>(mask >> 8);
    }
}

void install_font(void) {
    std::uint8_t* font = sov_native_ram + k_font;
    std::memset(font, 0, 0x2000);
    for (int c = 0x21; c < 0x80; ++c) {
        glyph(font, c, 0xF800);
        font[0x1500 + c - 0x20] = k_width_other;
    }
    glyph(font, 'I', 0x8000);
    font[0x1500 + 'I' - 0x20] = k_width_I;
    glyph(font, 'M', 0xFF00);
    font[0x1500 + 'M' - 0x20] = k_width_M;
    glyph(font, 'W', 0xFFC0);
    font[0x1500 + 'W' - 0x20] = k_width_W;
    // Clears the box the loop gave the hyphen, as the next call writes row 0 alone.
    glyph(font, '-', 0);
    glyph(font, '-', 0x8000, 0, 1);
    font[0x1500] = k_width_space;
    // Expansion string 0x14: "II".
    font[0x1580] = 0x40;
    // The entry holds 0x40, the string's offset counted from 0x1580.
    font[0x1580 + 0x40] = 'I';
    font[0x1580 + 0x41] = 'I';
    font[0x1580 + 0x42] = 0;
}

}  // namespace

Recorder& recorder(void) { return s_recorder; }

void reset(void) {
    s_recorder = Recorder{};
    s_recorder.pad.device_type = 0;
    // Ends the life of every pointer message() gave out; the windows that may hold them are zeroed
    // just below.
    s_messages.clear();
    FieldWorkspace* w = field_workspace();
    std::memset(w->windows, 0, sizeof w->windows);
    w->text_configs = s_configs;
    std::memset(s_configs, 0, sizeof s_configs);
    w->draw_mode0 = w->draw_mode1 = 0xE100041F;
    w->text_clut = 0x7F13;
    w->text_alt_clut = 0x7FD3;
    w->window_clut = 0x7F53;
    w->prompt_clut = 0x7F93;
    w->portrait_clut[0] = 0x7E93;
    w->portrait_clut[1] = 0x7ED3;
    w->portrait_slots = 0;
    std::memset(field_text_raster(), 0, FIELD_TEXT_RASTER_ROWS * FIELD_TEXT_RASTER_ROW_BYTES);
    std::memset(g_field_text_macros, 0, sizeof(FieldTextMacro) * 16);
    install_font();
    g_game_diagnostic_status = 0;
    g_last_error_status = 0;
    ClearOTagR(&s_tags.tag0, 2);
}

void configure(int x, int y, int width, int height, std::uint32_t flags, const FieldPortrait* portrait,
               FieldTextAnchorWord anchor) {
    FieldTextConfig& c = *field_text_open_config();
    c = FieldTextConfig{};
    c.portrait = portrait;
    c.x = static_cast<std::int16_t>(x);
    c.y = static_cast<std::int16_t>(y);
    c.width = static_cast<std::int16_t>(width);
    c.height = static_cast<std::int16_t>(height);
    c.anchor = anchor;
    c.flags = flags;
}

FieldTextState* open_ready(int slot, const char* text, std::uint32_t options) {
    return open_ready(slot, std::string(text), options);
}

FieldTextState* open_ready(int slot, const std::string& text, std::uint32_t options) {
    field_text_open_fixed_window(slot);
    FieldTextState* s = field_text_window(slot);
    field_text_set_string(slot, message(text), options);
    frames(1);
    // Skip the opening transition: the tests type into an open window.
    if ((s->flags & 7) == FIELD_TEXT_OPENING) s->flags = (s->flags & ~7u) | FIELD_TEXT_OPEN;
    return s;
}

void frames(int count, std::int32_t draw_count) {
    for (int i = 0; i < count; ++i) {
        // Each update builds from the start of the area into emptied ordering entries, so only the
        // last frame's packets are left to draw.
        std::uint8_t* cursor = s_packets.data();
        ClearOTagR(&s_tags.tag0, 2);
        field_text_update(&cursor, &s_tags, draw_count);
    }
}

const std::uint8_t* message(const std::string& bytes) {
    std::vector<std::uint8_t> m(bytes.begin(), bytes.end());
    m.push_back(0);
    s_messages.push_back(std::move(m));
    return s_messages.back().data();
}

int pixel(int u, int v) {
    // A byte holds two pixels, the left one in the low nibble: 0x32 reads as 2, then 3.
    const std::uint8_t b = field_text_raster()[v * FIELD_TEXT_RASTER_ROW_BYTES + u / 2];
    return (u & 1) ? b >> 4 : b & 0xF;
}

std::string row(int v, int from, int to) {
    std::string out;
    for (int u = from; u < to; ++u) out += pixel(u, v) == 0 ? '.' : "0123456789ABCDEF"[pixel(u, v)];
    return out;
}

std::uint8_t* packets(void) { return s_packets.data(); }
FieldOrderingTags* tags(void) { return &s_tags; }

}  // namespace text_test
