#pragma once
// The menu's fonts, built into the program: four Latin faces and, per CJK menu language, a subset
// of Noto Sans CJK (regular and bold) that covers that language's menu texts.
#include <cstddef>

struct ImFont;
struct ImFontAtlas;

#define SOV_MENU_FONT(name)                  \
    extern "C" const unsigned char name[];   \
    extern "C" const std::size_t name##_size;
SOV_MENU_FONT(sov_font_atkinsonhyperlegible_regular)
SOV_MENU_FONT(sov_font_atkinsonhyperlegible_bold)
SOV_MENU_FONT(sov_font_alegreya_bold)
SOV_MENU_FONT(sov_font_alegreya_mediumitalic)
SOV_MENU_FONT(sov_font_notosanscjkjp_regular)
SOV_MENU_FONT(sov_font_notosanscjkjp_bold)
SOV_MENU_FONT(sov_font_notosanscjkkr_regular)
SOV_MENU_FONT(sov_font_notosanscjkkr_bold)
SOV_MENU_FONT(sov_font_notosanscjksc_regular)
SOV_MENU_FONT(sov_font_notosanscjksc_bold)
SOV_MENU_FONT(sov_font_notosanscjktc_regular)
SOV_MENU_FONT(sov_font_notosanscjktc_bold)
#undef SOV_MENU_FONT

namespace sov::settings {

struct MenuFonts {
    ImFont* body = nullptr;
    ImFont* bold = nullptr;
    ImFont* title = nullptr;
    ImFont* heading = nullptr;
};

/// Adds the four menu fonts at 18 pixels to the atlas, each with the CJK face of `language`
/// merged in when it has one; the atlas does not own the data.
MenuFonts add_menu_fonts(ImFontAtlas* atlas, const char* language);

}  // namespace sov::settings
