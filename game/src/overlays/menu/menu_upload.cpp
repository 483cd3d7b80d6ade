// The menu picture and the party portraits go to VRAM when the menu opens. The picture is image
// data that a mod can replace, so its pixel block is uploaded only when it lies inside the picture.
#include <cstdio>
#include <cstring>

#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_globals.h"

namespace {

constexpr std::uint16_t k_semi_transparent = 0x8000;
constexpr std::size_t k_portrait_palette_bytes = 32;

std::uint32_t u32_at(std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, g_menu_tim + at, 4);
    return v;
}
std::uint16_t u16_at(std::size_t at) {
    std::uint16_t v;
    std::memcpy(&v, g_menu_tim + at, 2);
    return v;
}

void upload(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, const void* pixels) {
    RECT area{x, y, w, h};
    sov_graphics_upload(&area, pixels);
}

// Every colour but 0 gets the semi-transparency bit; colour 0 stays the transparent 0.
void upload_palette(std::size_t at, std::int16_t x, std::int16_t y) {
    for (int i = 0; i < menu_tim::colours; ++i) {
        std::uint16_t c;
        std::memcpy(&c, g_menu_tim + at + 2 * i, 2);
        if (c != 0) c |= k_semi_transparent;
        std::memcpy(g_menu_tim + at + 2 * i, &c, 2);
    }
    upload(x, y, menu_tim::colours, 1, g_menu_tim + at);
}

// The pixel block starts the palette block's length after the palette block's head.
void upload_pixels(std::int16_t x, std::int16_t y) {
    const std::uint64_t head = menu_tim::palette_head + std::uint64_t{u32_at(menu_tim::palette_head)};
    if (head + menu_tim::block_head_bytes > menu_tim::asset_bytes) {
        std::fprintf(stderr, "[sov-native] MENU picture: pixel block at byte %llu lies outside the picture, "
                             "not uploaded\n", static_cast<unsigned long long>(head));
        return;
    }
    const std::uint16_t w = u16_at(head + 8);
    const std::uint16_t h = u16_at(head + 10);
    const std::uint64_t end = head + menu_tim::block_head_bytes + 2ull * w * h;
    if (end > menu_tim::asset_bytes) {
        std::fprintf(stderr, "[sov-native] MENU picture: %u x %u pixel block runs past the picture, not uploaded\n",
                     static_cast<unsigned>(w), static_cast<unsigned>(h));
        return;
    }
    upload(x, y, static_cast<std::int16_t>(w), static_cast<std::int16_t>(h),
           g_menu_tim + head + menu_tim::block_head_bytes);
}

}  // namespace

void menu_upload_tim(const TimUploadDestination* layout) {
    g_menu_initial_clut_pair = u32_at(menu_tim::palette_colours);
    upload_palette(menu_tim::palette_colours, layout->clut_x, layout->clut_y);
    upload_pixels(layout->pixel_x, layout->pixel_y);
    upload_palette(menu_tim::asset_bytes - menu_tim::second_palette_bytes, layout->clut_x,
                   static_cast<std::int16_t>(layout->clut_y + 1));
}

void menu_upload_graphics(void) {
    const TimUploadDestination layout{320, 0, 0, 498};
    menu_upload_tim(&layout);
}

void menu_upload_party_portraits(void) {
    struct Place {
        std::int16_t clut_y, x, y;
    };
    static constexpr Place k_places[3] = {{472, 1012, 288}, {473, 1012, 336}, {474, 1000, 336}};
    for (int i = 0; i < 3; ++i) {
        const std::uint8_t* portrait = g_field_party_portraits + i * field_portrait_bytes;
        upload(272, k_places[i].clut_y, 16, 1, portrait);
        upload(k_places[i].x, k_places[i].y, 12, 48, portrait + k_portrait_palette_bytes);
    }
}
