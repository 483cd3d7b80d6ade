// The revised text's per-language container: opened on the first request of a language, kept
// while the same language is asked for, replaced on a change and never closed at exit.
#include <cstdio>
#include <cstdlib>

#include "remaster/remaster.h"
#include "remaster/remaster_internal.h"
#include "remaster/remaster_load.h"
#include "remaster/remaster_page_text.h"
#include "remaster/remaster_text_glyphs.h"
#include "remaster/remaster_text_markup.h"
#include "remaster/remaster_text_strings.h"

const char* const remaster_text_languages[9] = {"",      "EN_US", "DE_DE", "FR_FR", "ES_ES",
                                                "JA_JP", "KO_KR", "ZH_CN", "ZH_TW"};
const char* const remaster_text_fonts[9] = {nullptr, nullptr, nullptr, nullptr, nullptr, "jp", "kr", "cn", "tw"};

int remaster_text_language = -1;
SovPsb remaster_text_psb = {};

namespace {

std::uint8_t* s_data = nullptr;

void close_container() {
    if (!s_data) return;
    sov_psb_close(&remaster_text_psb);
    std::free(s_data);
    s_data = nullptr;
}

}  // namespace

int remaster_text_open(int language) {
    if (language == remaster_text_language) return s_data ? 1 : 0;
    close_container();
    remaster_text_language = language;
    if (language < 1 || language > 8) {
        remaster_text_close_font();
        return 0;
    }
    // The Latin languages draw nothing from an edition font.
    if (!remaster_text_fonts[language]) remaster_text_close_font();
    char path[4096];
    const int length = std::snprintf(path, sizeof path, "%s/text/%s.psb.m", sov_native_remaster_root(),
                                     remaster_text_languages[language]);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof path) return 0;
    std::size_t size = 0;
    auto* data = static_cast<std::uint8_t*>(sov_remaster_load(path, &size));
    if (!data) return 0;
    if (sov_psb_open(&remaster_text_psb, data, size) != 0) {
        std::free(data);
        return 0;
    }
    s_data = data;
    return 1;
}

int remaster_text_active(void) { return s_data ? 1 : 0; }

void sov_remaster_text_reset(void) {
    close_container();
    remaster_text_language = -1;
    sov_remaster_text_glyphs_reset();
    sov_remaster_text_strings_reset();
    sov_remaster_page_text_reset();
}
