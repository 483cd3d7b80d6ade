// Runs arbitrary bytes as a memory-card save through the card screens' readers, as the continue
// screen binds them to its image's tables: the header of the selected row drawn as another game's
// Shift-JIS title (in the kanji glyphs) or as this game's summary (party icons, play time, name and
// land), the HD list's rows read from the header, and the checks the load makes (checksum and magic)
// before it would take the saved game. Each read sees exactly the bytes given, zeros behind them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "common/card_listing.h"
#include "common/card_menu.h"
#include "common/card_save_file.h"
#include "common/card_screen.h"
#include "common/glyph_cache.h"
#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "main/render_buffers.h"
#include "support/fuzz_support.h"
#include "support/fuzz_uploads.h"

namespace {

std::unique_ptr<CardScreen> s_screen = std::make_unique<CardScreen>();
std::unique_ptr<FieldRenderHalf> s_render = std::make_unique<FieldRenderHalf>();
GlyphCache s_glyphs;

}  // namespace

int sov_graphics_upload(RECT* r, const void* pixels) { return fuzz::read_upload(r, pixels); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t mode = in.byte();
    CardScreen& s = *s_screen;
    s = CardScreen{};
    card_screen_bind_image(s, CARD_SCREEN_CONTINUE, "cload");
    reset_glyph_cache(s_glyphs);
    s.glyphs = &s_glyphs;
    const std::size_t bytes = in.left() < sizeof(SaveFile) ? in.left() : sizeof(SaveFile);
    std::memcpy(&card_screen_save(s), in.rest(), bytes);
    std::memcpy(card_screen_header(s), in.rest(), bytes < CARD_HEADER_READ_BYTES ? bytes : CARD_HEADER_READ_BYTES);
    CardKit& kit = s.kit;
    kit.entry_state = 1;
    kit.selection_status = CARD_SELECTION_HEADER_READ;
    kit.selected_entry_extended = mode & 1;
    std::strncpy(kit.entries[kit.slot][0].name, "BASLUS-04729SAVE00", sizeof kit.entries[0][0].name);
    kit.entries[kit.slot][0].size = static_cast<std::int32_t>(sizeof(SaveFile));
    fuzz::quietly([&] {
        const CardDetailsStyle style{0, static_cast<CardTagRule>(mode >> 1 & 3), nullptr};
        ClearOTagR(s_render->ordering_table, 16);
        for (int frame = 0; frame < 3; ++frame) {
            begin_glyph_cache_frame(s_glyphs);
            card_menu_draw_selected_details(s, reinterpret_cast<u_long*>(s_render->ordering_table), s_render->primitive_arena,
                                            0, 0, style);
            s_render->primitive_cursor = s_render->primitive_arena;
            card_menu_draw_hd_list(s, *s_render);
        }
        if (validate_save_file(reinterpret_cast<const std::uint8_t*>(&card_screen_save(s))) != 0)
            parse_entry_fields(kit);
    });
    return 0;
}
