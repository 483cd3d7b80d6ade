// Menu languages, the translation table and the fonts that must show it.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/menu_fonts.h"
#include "ui/menu_text.h"
#include "ui/menu_texts.h"

namespace {

using sov::ui::menu_language;
using sov::ui::set_menu_language;

// Checks how the menu picks its language, that the translation table covers the menu's texts, and
// that the fonts can show them. The language is process-wide state, chosen from an explicit code,
// then SOV_LANGUAGE, then the system's locales, so the tests that change it use a fixture that
// puts English back. This text has no row in the table, which shows the fall-back to English; it
// also turns up in menu_texts(), so the translation test leaves it out by its address.
const sov::ui::MenuText test_only_text{"test_only_text", "Only in English"};

// The printf conversions of a text, in order ("%%" is none).
std::vector<std::string> conversions(const std::string& text) {
    std::vector<std::string> found;
    // The bound leaves out a "%" that is the last character, since nothing follows it to convert.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (text[i + 1] == '%') {
            ++i;
            continue;
        }
        // Flags, width, precision and "l" are skipped; the first other character ends the
        // conversion. For "%-5.2f" end stops at index 5, the "f", and six characters are taken, so
        // a changed width or precision counts as a difference too.
        std::size_t end = i + 1;
        while (end < text.size() && std::string("0123456789.-+ #l").find(text[end]) != std::string::npos) ++end;
        found.push_back(text.substr(i, end - i + 1));
        i = end;
    }
    return found;
}

// The texts are well-formed UTF-8 within the Basic Multilingual Plane.
std::vector<ImWchar> codepoints(const char* text) {
    std::vector<ImWchar> out;
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p;) {
        unsigned c = *p++;
        // The lead byte tells how many bytes follow, two at most. E6 9A 82 gives 6, then 6 << 6 |
        // 0x1A = 0x19A, then 0x19A << 6 | 2 = 0x6682.
        int more = c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        c &= more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
        // Testing *p as well keeps a sequence cut short by the terminator from reading past the
        // end of the text.
        for (; more > 0 && *p; --more) c = c << 6 | (*p++ & 0x3F);
        out.push_back(static_cast<ImWchar>(c));
    }
    return out;
}

class MenuLanguage : public testing::Test {
protected:
    void TearDown() override {
        // The variable goes first, and the explicit "en" then holds whatever the machine's locales
        // are.
        unsetenv("SOV_LANGUAGE");
        set_menu_language("en");
    }
};

TEST_F(MenuLanguage, LocaleNamesPickTheFirstMenuLanguageTheyName) {
    // Case and the "-" or "_" separator make no difference, and a region or script matters only
    // for Chinese here. Names without a menu language are passed over: "pt-BR", "ja" gives ja,
    // while "pt-BR", "it" finds none and ends at en.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"zh-Hant-TW"}, "zh_TW"}, {{"zh-HK", "en"}, "zh_TW"}, {{"zh_mo"}, "zh_TW"},  {{"zh-Hans-SG"}, "zh_CN"},
        {{"ZH"}, "zh_CN"},         {{"pt-BR", "it"}, "en"},    {{"pt-BR", "ja"}, "ja"}, {{"de-AT"}, "de"},
        {{"KO_kr"}, "ko"},         {{}, "en"},                 {{""}, "en"},            {{"es_419", "fr"}, "es"},
    };
    for (const auto& [names, code] : cases) {
        std::string joined;
        for (const std::string& n : names) joined += n + " ";
        EXPECT_EQ(sov::ui::menu_language_for(names), code) << joined;
    }
}

TEST_F(MenuLanguage, SovLanguageMustBeACodeExactly) {
    // Unlike a locale name, the variable is not taken apart: "fr-FR" and "FR" give English, not
    // French.
    const std::pair<const char*, const char*> cases[] = {{"fr", "fr"}, {"fr-FR", "en"}, {"FR", "en"}, {"zh_TW", "zh_TW"}};
    for (const auto& [value, code] : cases) {
        setenv("SOV_LANGUAGE", value, 1);
        set_menu_language(nullptr);
        EXPECT_EQ(menu_language(), code) << value;
    }
    // Relies on the loop's last case, zh_TW, still being in force.
    EXPECT_STREQ(static_cast<const char*>(sov::ui::title_text), "暫停");
    setenv("SOV_LANGUAGE", "fr", 1);
    // A code passed in wins over the variable, which still says "fr".
    set_menu_language("de");
    EXPECT_EQ(menu_language(), "de");
    EXPECT_STREQ(static_cast<const char*>(sov::ui::title_text), "Pause");
    EXPECT_STREQ(static_cast<const char*>(test_only_text), "Only in English") << "no row: English";

    // An empty variable falls through to the system's locales.
    setenv("SOV_LANGUAGE", "", 1);
    // The hint stands in for the machine's own locale list. pt_BR has no menu language, so zh_HK
    // decides, ahead of en.
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "pt_BR,zh_HK,en");
    set_menu_language(nullptr);
    EXPECT_EQ(menu_language(), "zh_TW");
    SDL_ResetHint(SDL_HINT_PREFERRED_LOCALES);
}

TEST(MenuTranslations, EveryLanguageTranslatesEveryTextKeepingItsConversions) {
    std::map<std::string, std::string> english;
    for (const sov::ui::MenuText* text : sov::ui::menu_texts())
        if (text != &test_only_text) english[text->key()] = text->english();
    // The map counts distinct keys, so two texts sharing a key would come out one short. 1253 is 7
    // x 179, one row per text in each language but English: a new text raises the first number by
    // 1 and the second by 7.
    ASSERT_EQ(english.size(), 179u);
    ASSERT_EQ(sov_menu_translation_count, 1253);

    for (const std::string& code : sov::ui::menu_languages()) {
        SCOPED_TRACE(code);
        const auto rows = sov::ui::menu_translation(code);
        if (code == "en") {
            EXPECT_TRUE(rows.empty());
            continue;
        }
        std::set<std::string> keys;
        for (const auto& [key, text] : rows) {
            const std::string k(key);
            EXPECT_TRUE(keys.insert(k).second) << k << " twice";
            // This must stop the test before english[k] below, which would add an empty entry for
            // an unknown key and so change the size compared at the end.
            ASSERT_TRUE(english.count(k)) << k << " is no menu text";
            EXPECT_FALSE(text.empty()) << k;
            // The order counts as well as the kinds, because printf takes its arguments by
            // position.
            EXPECT_EQ(conversions(std::string(text)), conversions(english[k])) << k << ": " << text;
        }
        // With duplicates and unknown keys ruled out above, equal sizes mean that no text lacks a
        // row.
        EXPECT_EQ(keys.size(), english.size());
    }
    EXPECT_TRUE(sov::ui::menu_translation("xx").empty());
}

TEST(MenuFonts, EachLanguagesTextsHaveEveryGlyphInItsFonts) {
    for (const std::string& code : sov::ui::menu_languages()) {
        SCOPED_TRACE(code);
        // A new context for each language brings its own font atlas, so glyphs loaded for one
        // language cannot hide a gap in another.
        ImGuiContext* context = ImGui::CreateContext();
        const sov::settings::MenuFonts fonts = sov::settings::add_menu_fonts(ImGui::GetIO().Fonts, code.c_str());
        ASSERT_TRUE(fonts.body && fonts.bold && fonts.title && fonts.heading);
        std::vector<const char*> texts;
        // codepoints reads up to a zero byte, so the table's texts have to be zero-terminated.
        for (const auto& [key, text] : sov::ui::menu_translation(code)) texts.push_back(text.data());
        // The English texts are checked in each language too, as a text without a row is shown in
        // English.
        for (const sov::ui::MenuText* text : sov::ui::menu_texts()) texts.push_back(text->english());
        std::set<ImWchar> missing;
        for (const char* text : texts)
            for (ImWchar c : codepoints(text))
                for (ImFont* font : {fonts.body, fonts.bold, fonts.title, fonts.heading})
                    if (!font->IsGlyphInFont(c)) missing.insert(c);
        std::string list;
        for (ImWchar c : missing) list += " U+" + std::to_string(c);
        EXPECT_TRUE(missing.empty()) << list;
        // The check can fail: a Latin-only menu has no CJK glyphs.
        if (code == "en") EXPECT_FALSE(fonts.body->IsGlyphInFont(0x6682));
        ImGui::DestroyContext(context);
    }
}

}  // namespace
