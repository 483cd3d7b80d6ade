/*
 * Turns each menu text into the chosen language at the moment it is read, with English as the
 * fallback. set_menu_language settles on a code and fills one shared map from the translation
 * table; MenuText's conversion to const char* looks its key up there. A text therefore follows a
 * language change at its next conversion, while a pointer taken earlier keeps the old wording.
 */
#include "ui/menu_text.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <unordered_map>

namespace sov::ui {
namespace {

struct LanguageState {
    std::string code = "en";
    // Keys and values point into the translation table and are not copied. Lookup compares the
    // characters of a key, not its address.
    std::unordered_map<std::string_view, const char*> texts;
};

LanguageState& state() {
    static LanguageState s;
    return s;
}

bool known_language(std::string_view code) {
    const auto& codes = menu_languages();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::vector<std::string> locale_parts(const std::string& name) {
    // Starting with one empty part means parts[0] exists even for an empty name. "zh-Hant_TW"
    // becomes "zh", "hant", "tw".
    std::vector<std::string> parts(1);
    for (char c : name) {
        if (c == '_' || c == '-') {
            parts.emplace_back();
        } else {
            parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return parts;
}

std::vector<std::string> system_locales() {
    std::vector<std::string> names;
    int count = 0;
    SDL_Locale** locales = SDL_GetPreferredLocales(&count);
    if (!locales) return names;
    for (int i = 0; i < count; ++i) {
        if (!locales[i] || !locales[i]->language) continue;
        std::string name = locales[i]->language;
        if (locales[i]->country) name += std::string("-") + locales[i]->country;
        names.push_back(std::move(name));
    }
    // SDL returns the list as a single allocation, so one free releases it all; the names were
    // copied into strings before this.
    SDL_free(locales);
    return names;
}

}  // namespace

MenuText::MenuText(const char* key, const char* english) : key_(key), english_(english) {
    menu_text_registry().push_back(this);
}

MenuText::operator const char*() const {
    const auto& texts = state().texts;
    const auto found = texts.find(key_);
    return found == texts.end() ? english_ : found->second;
}

const std::vector<std::string>& menu_languages() {
    static const std::vector<std::string> codes = {"en", "de", "fr", "es", "ja", "ko", "zh_CN", "zh_TW"};
    return codes;
}

const std::string& menu_language() { return state().code; }

std::string menu_language_for(const std::vector<std::string>& preferred) {
    for (const std::string& name : preferred) {
        const std::vector<std::string> parts = locale_parts(name);
        // Chinese is tested before the list because plain "zh" is not a menu language. For
        // "it-IT", "zh-Hant-HK" the first name fits nothing, and the second gives zh_TW through
        // "hant".
        if (parts[0] == "zh") {
            const bool traditional = std::any_of(parts.begin() + 1, parts.end(), [](const std::string& p) {
                return p == "tw" || p == "hk" || p == "mo" || p == "hant";
            });
            return traditional ? "zh_TW" : "zh_CN";
        }
        if (known_language(parts[0])) return parts[0];
    }
    return "en";
}

void set_menu_language(const char* code) {
    std::string wanted;
    if (code && *code) {
        wanted = code;
    } else if (const char* env = std::getenv("SOV_LANGUAGE"); env && *env) {
        wanted = env;
    } else {
        wanted = menu_language_for(system_locales());
    }
    // A code from the caller or SOV_LANGUAGE is not split like a locale name: "de" is found,
    // "de-DE" becomes "en".
    if (!known_language(wanted)) wanted = "en";
    LanguageState& s = state();
    s.code = wanted;
    s.texts.clear();
    for (int i = 0; i < sov_menu_translation_count; ++i) {
        const SovMenuTranslation& row = sov_menu_translations[i];
        // Rows with an empty text are left out, so those keys show English instead of a blank.
        if (s.code == row.language && *row.text) s.texts[row.key] = row.text;
    }
}

std::vector<std::pair<std::string_view, std::string_view>> menu_translation(std::string_view code) {
    std::vector<std::pair<std::string_view, std::string_view>> rows;
    for (int i = 0; i < sov_menu_translation_count; ++i)
        if (code == sov_menu_translations[i].language)
            rows.emplace_back(sov_menu_translations[i].key, sov_menu_translations[i].text);
    return rows;
}

}  // namespace sov::ui
