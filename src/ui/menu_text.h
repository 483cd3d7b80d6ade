#pragma once
// The texts of the in-game menu: each a named constant with a stable key and its English text,
// shown in the menu language chosen once when the menu starts.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sov::ui {

class MenuText {
public:
    /// Keeps both pointers (static strings) and registers the text.
    MenuText(const char* key, const char* english);
    MenuText(const MenuText&) = delete;
    MenuText& operator=(const MenuText&) = delete;

    /// The text in the menu language, else the English text; valid for the whole run.
    operator const char*() const;
    const char* key() const { return key_; }
    const char* english() const { return english_; }

private:
    const char* key_;
    const char* english_;
};

/// Every menu text, in order of construction.
const std::vector<const MenuText*>& menu_texts();
/// The registry that each text adds itself to.
std::vector<const MenuText*>& menu_text_registry();
/// The eight menu languages: en, de, fr, es, ja, ko, zh_CN, zh_TW.
const std::vector<std::string>& menu_languages();
/// The current menu language ("en" until one is set).
const std::string& menu_language();
/// The menu language for the user's locale names, in order of preference; "en" when none fits.
std::string menu_language_for(const std::vector<std::string>& preferred);
/// Chooses the menu language: `code`, else SOV_LANGUAGE, else the system's locales; then installs
/// its translations.
void set_menu_language(const char* code);
/// The table's rows for one language, in table order; empty for "en" and unknown codes.
std::vector<std::pair<std::string_view, std::string_view>> menu_translation(std::string_view code);

}  // namespace sov::ui

/// One row of the generated translation table.
struct SovMenuTranslation {
    const char* language;
    const char* key;
    const char* text;
};
extern const SovMenuTranslation sov_menu_translations[];
extern const int sov_menu_translation_count;
