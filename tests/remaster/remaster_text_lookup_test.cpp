// The six text lookups answer with the game's own table unless a revised copy exists.
#include <gtest/gtest.h>

#include <cstdint>

#include "remaster/remaster.h"
#include "remaster/remaster_internal.h"
#include "remaster/remaster_text.h"

namespace {

using Lookup = const void* (*)(const void*);

// The six share one signature, so the test can run through them by index; that index, counted from
// 0 in this order, is what a failing trace shows.
constexpr Lookup kLookups[] = {sov_native_text_menu,     sov_native_text_shop, sov_native_text_gosub,
                               sov_native_text_field_ui, sov_native_text_card, sov_native_text_zukan};

// A one-string table: offset 2, then "A" and its end.
const std::uint8_t kTable[] = {0x02, 0x00, 0x41, 0x00};

}  // namespace

TEST(RemasterTextLookup, GameTablesUnlessRevised) {
    struct Language {
        const char* name;
        void (*set)();
    };
    const Language languages[] = {
        {"edition not found", [] {}},
        {"text off", [] {
             sov_remaster_set_found("/edition");
             sov_native_remaster_set_text(0);
         }},
        {"German in use, no revised copy yet", [] {
             // The edition counts as found and a language is chosen, but the test supplies no
             // container, so the game's table must still come back.
             sov_remaster_set_found("/edition");
             sov_native_remaster_set_text(SOV_REMASTER_TEXT_GERMAN);
         }},
    };
    for (const Language& language : languages) {
        // The found folder and the chosen language outlive a call, so each case starts from a
        // reset; the first case sets nothing itself and depends on it.
        sov_remaster_reset();
        language.set();
        for (std::size_t i = 0; i < std::size(kLookups); ++i) {
            SCOPED_TRACE(std::string(language.name) + ", lookup " + std::to_string(i));
            EXPECT_EQ(kLookups[i](nullptr), nullptr);
            EXPECT_EQ(kLookups[i](kTable), kTable);
            EXPECT_EQ(kLookups[i](kTable), kLookups[i](kTable));
        }
    }
    sov_remaster_reset();
}
