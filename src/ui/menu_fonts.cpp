/*
 * Loads the menu's embedded typefaces into an ImGui atlas. The language code picks at most one CJK
 * record, and each Latin face is then added and followed at once by that record's regular or bold
 * face, merged into it. That order matters, because ImGui merges into the font added before.
 */
#include "ui/menu_fonts.h"

#include <imgui.h>

#include <array>
#include <cstring>

namespace sov::settings {
namespace {

constexpr float kFontPixels = 18.0f;

struct Cjk {
    const char* language;
    const unsigned char* regular;
    // A reference, because the size is an extern whose value is not known here at compile time.
    const std::size_t& regular_size;
    const unsigned char* bold;
    const std::size_t& bold_size;
};

const std::array<Cjk, 4> cjk_fonts = {{
    {"ja", sov_font_notosanscjkjp_regular, sov_font_notosanscjkjp_regular_size, sov_font_notosanscjkjp_bold,
     sov_font_notosanscjkjp_bold_size},
    {"ko", sov_font_notosanscjkkr_regular, sov_font_notosanscjkkr_regular_size, sov_font_notosanscjkkr_bold,
     sov_font_notosanscjkkr_bold_size},
    {"zh_CN", sov_font_notosanscjksc_regular, sov_font_notosanscjksc_regular_size, sov_font_notosanscjksc_bold,
     sov_font_notosanscjksc_bold_size},
    {"zh_TW", sov_font_notosanscjktc_regular, sov_font_notosanscjktc_regular_size, sov_font_notosanscjktc_bold,
     sov_font_notosanscjktc_bold_size},
}};

ImFont* add(ImFontAtlas* atlas, const unsigned char* data, std::size_t size, bool merge) {
    ImFontConfig config;
    // The bytes are constant arrays in the program, so the atlas must not free them.
    config.FontDataOwnedByAtlas = false;
    config.MergeMode = merge;
    // ImGui takes a mutable pointer but never writes to data it does not own.
    return atlas->AddFontFromMemoryTTF(const_cast<unsigned char*>(data), static_cast<int>(size), kFontPixels, &config);
}

ImFont* add_with_cjk(ImFontAtlas* atlas, const unsigned char* data, std::size_t size, const Cjk* cjk, bool bold) {
    ImFont* font = add(atlas, data, size, false);
    // Without a base font the merge is skipped, since it would have no font of its own to join.
    if (font && cjk) add(atlas, bold ? cjk->bold : cjk->regular, bold ? cjk->bold_size : cjk->regular_size, true);
    return font;
}

}  // namespace

MenuFonts add_menu_fonts(ImFontAtlas* atlas, const char* language) {
    const Cjk* cjk = nullptr;
    // The code must match exactly: "zh_CN" finds a record, "zh" does not. A null or unmatched
    // language leaves only the Latin faces.
    for (const Cjk& record : cjk_fonts)
        if (language && std::strcmp(record.language, language) == 0) cjk = &record;
    MenuFonts fonts;
    fonts.body = add_with_cjk(atlas, sov_font_atkinsonhyperlegible_regular, sov_font_atkinsonhyperlegible_regular_size,
                              cjk, false);
    fonts.bold =
        add_with_cjk(atlas, sov_font_atkinsonhyperlegible_bold, sov_font_atkinsonhyperlegible_bold_size, cjk, true);
    fonts.title = add_with_cjk(atlas, sov_font_alegreya_bold, sov_font_alegreya_bold_size, cjk, true);
    fonts.heading =
        add_with_cjk(atlas, sov_font_alegreya_mediumitalic, sov_font_alegreya_mediumitalic_size, cjk, false);
    return fonts;
}

}  // namespace sov::settings
