// Placements of atlas pictures and the picture commands 28 to 31 that draw them: a screen rewrites
// its own primitive into a command naming a placement, and the GPU queue draws the placement chain
// when it reaches the command in the same frame.
#include <cstring>

#include "remaster/remaster_game_art.h"
#include "remaster/remaster_internal.h"
#include "remaster/remaster_pages.h"
#include "remaster/remaster_ui.h"
#include "remaster/remaster_ui_internal.h"
#include "remaster/remaster_words.h"
#include "ruze/gpu.h"

namespace {

constexpr int kSlotCount = 1024;
constexpr int kChainMax = 8;
constexpr int kFirstCode = 28;
constexpr std::uint32_t kPictureBits = 7u << 26;  // with bits 24-25 kept: code 28 to 31
constexpr std::uint32_t kRawTexture = 1u << 24;
constexpr std::uint32_t kSemiTransparent = 1u << 25;
constexpr int kNeutral = 0x808080;

// A negative next ends the chain, and a negative rgb or semi means the value comes from the
// drawing command. The xy corners count only when has_xy is set; otherwise the command's rectangle
// is used.
struct Placement {
    int layer;
    int uv[8];
    int xy[8];
    int has_xy;
    int tpage;
    int next;
    int rgb;
    int semi;
};

struct Placements {
    Placement slots[kSlotCount];
    unsigned next;
};

Placements s_placements;

bool valid_slot(int slot) { return slot >= 0 && slot < kSlotCount; }

// Reads the command word, the top left corner, the slot and the bottom right corner from four
// entries. With fewer it draws nothing and returns 0.
int draw_picture(const std::uint64_t* entries, int available, void*) {
    if (available < 4) return 0;
    const auto word0 = static_cast<std::uint32_t>(entries[0]);
    const auto top_left = static_cast<std::uint32_t>(entries[1]);
    const auto bottom_right = static_cast<std::uint32_t>(entries[3]);
    const int x0 = sov_word_x(top_left), y0 = sov_word_y(top_left);
    const int x1 = sov_word_x(bottom_right), y1 = sov_word_y(bottom_right);
    const int rect[8] = {x0, y0, x1, y0, x0, y1, x1, y1};
    const auto first = static_cast<std::uint32_t>(entries[2]);
    // Compared unsigned, so the 0xFFFFFFFF written for an invalid slot becomes -1: nothing is
    // drawn, but the four entries are still reported as used.
    int slot = first < kSlotCount ? static_cast<int>(first) : -1;
    // The limit also ends a chain whose links run in a circle, which reused slots could form.
    for (int drawn = 0; drawn < kChainMax && valid_slot(slot); ++drawn) {
        const Placement& p = s_placements.slots[slot];
        int rgb = p.rgb;
        // A raw texture primitive ignores its colour on the console, so the neutral grey replaces
        // whatever the word holds.
        if (rgb < 0) rgb = (word0 & kRawTexture) ? kNeutral : static_cast<int>(word0 & 0xFFFFFF);
        // The shift leaves 2 rather than 1 for a set bit; the draw only tests for nonzero.
        const int semi = p.semi >= 0 ? p.semi : static_cast<int>((word0 & kSemiTransparent) >> 24);
        sov_remaster_pictures_draw(p.has_xy ? p.xy : rect, p.uv, p.layer, rgb, semi, p.tpage);
        slot = p.next;
    }
    return 4;
}

}  // namespace

int sov_remaster_placement_new(int layer, const int* uv, const int* xy, int tpage) {
    // Slots are handed out in a ring, so call 1025 takes slot 0 again and overwrites its
    // placement. A slot number must be drawn before that many newer ones are made.
    const int slot = static_cast<int>(s_placements.next++ % kSlotCount);
    Placement& p = s_placements.slots[slot];
    p.layer = layer;
    std::memcpy(p.uv, uv, sizeof p.uv);
    if (xy != nullptr) std::memcpy(p.xy, xy, sizeof p.xy);
    p.has_xy = xy != nullptr ? 1 : 0;
    p.tpage = tpage;
    // A reused slot still holds its former link and style, so all three are put back to "none".
    p.next = -1;
    p.rgb = -1;
    p.semi = -1;
    return slot;
}

int sov_remaster_picture_place(const char* file, const char* label, const int* part, const int* xy, int tpage,
                               int after) {
    SovAtlasPicture pic;
    if (xy == nullptr || !sov_remaster_atlas_picture(file, label, &pic)) return -1;
    const int whole[4] = {0, 0, pic.w, pic.h};
    const int* r = part != nullptr ? part : whole;
    // The part must lie wholly inside the picture; otherwise its texels would come from a
    // neighbour in the atlas.
    if (r[2] <= 0 || r[3] <= 0 || r[0] < 0 || r[1] < 0 || r[2] > pic.w - r[0] || r[3] > pic.h - r[1]) return -1;
    // Moves the part into atlas texels, with right and bottom one past the last texel. A picture
    // at (100, 40) with part {8, 0, 16, 32} spans 108 to 124 and 40 to 72.
    const int left = pic.x + r[0], top = pic.y + r[1], right = left + r[2], bottom = top + r[3];
    const int uv[8] = {left, top, right, top, left, bottom, right, bottom};
    const int slot = sov_remaster_placement_new(pic.layer, uv, xy, tpage);
    // The new placement draws after the one named, replacing any link that one had. An invalid
    // number, such as -1, starts a chain of its own.
    if (valid_slot(after)) s_placements.slots[after].next = slot;
    return slot;
}

void sov_remaster_picture_style(int slot, int rgb, int semi) {
    if (!valid_slot(slot)) return;
    Placement& p = s_placements.slots[slot];
    // A negative value hands the choice back to the command; otherwise stray bits above the colour
    // are dropped.
    p.rgb = rgb < 0 ? -1 : (rgb & 0xFFFFFF);
    p.semi = semi < 0 ? -1 : (semi > 0 ? 1 : 0);
}

void sov_remaster_picture_command(std::uint32_t* code, int words, int slot) {
    if (code == nullptr) return;
    // Keeps the colour and bits 24-25, so 0x2E808080 becomes 0x1E808080, code 30.
    code[0] = (code[0] & 0x03FFFFFFu) | kPictureBits;
    code[2] = valid_slot(slot) ? static_cast<std::uint32_t>(slot) : 0xFFFFFFFFu;
    // Words 1 and 3 are left alone because draw_picture reads the corners there; words from 4 on
    // are leftovers of the old primitive and are zeroed.
    for (int i = 4; i < words; ++i) code[i] = 0;
}

void sov_remaster_picture_rect(std::uint32_t* code, int left, int top, int right, int bottom) {
    // Only x is masked, as a negative one would otherwise overwrite y: left -8 and top 16 give
    // 0x0010FFF8.
    code[1] = (static_cast<std::uint32_t>(top) << 16) | (static_cast<std::uint32_t>(left) & 0xFFFF);
    code[3] = (static_cast<std::uint32_t>(bottom) << 16) | (static_cast<std::uint32_t>(right) & 0xFFFF);
}

void sov_remaster_ui_initialize(void) {
    // Four codes share one handler because the two kept bits of the screen's primitive can take
    // four values.
    for (int code = kFirstCode; code < kFirstCode + 4; ++code) {
        Ruze_GpuRegisterCommandHandler(code, draw_picture, nullptr);
        sov_ruze_gpu_command_is_packet(code, 1);
    }
}

void sov_remaster_ui_reset(void) {
    // Numbering restarts at slot 0, so slot numbers kept from before the reset no longer name
    // their pictures.
    std::memset(&s_placements, 0, sizeof s_placements);
    sov_remaster_atlas_reset();
    sov_remaster_picture_file_reset();
    sov_remaster_fonts_reset();
    sov_remaster_vram_reset();
    sov_remaster_face_log_reset();
    remaster_words_reset();
    remaster_world_map_art_reset();
    remaster_dialog_art_reset();
    remaster_zukan_art_reset();
    remaster_card_art_reset();
    remaster_menu_art_reset();
}
