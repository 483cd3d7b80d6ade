// The feature switches: what each setter stores and what the feature queries answer, with the
// edition found unless a case says otherwise.
#include <gtest/gtest.h>

#include <functional>

#include "remaster/remaster.h"
#include "remaster/remaster_internal.h"

namespace {

// Adding the values counts the switches only because each one reads 0 or 1; a setter that kept a
// raw 42 would throw the total off.
int switches_on() {
    int n = 0;
    for (int which = 0; which < SOV_REMASTER_SWITCH_COUNT; ++which) n += sov_native_remaster_switch(which);
    return n;
}

// Every feature query added up: 0 when none answers.
int features_in_use() {
    // The zero rows rely on no query returning a negative number, which could cancel out a
    // positive one and hide a feature still in use.
    int n = sov_native_remaster_hd_backgrounds() + sov_native_remaster_effects() + sov_native_remaster_hd_movies() +
            sov_native_remaster_music() + sov_native_remaster_text() + sov_native_remaster_text_in_use();
    for (int which = 0; which < SOV_REMASTER_SWITCH_COUNT; ++which) n += sov_native_remaster_uses(which);
    return n;
}

// One row of the table: steps changes the state, then query reads it back as one number. Rows with
// empty steps look at the state straight after the reset with the edition found.
struct SwitchCase {
    const char* name;
    std::function<void()> steps;
    std::function<int()> query;
    int expected;
};

using R = SovRemasterMusic;

// The expected counts build on each other: 17 switches are on after a reset, and turning off the
// eleven interface ones leaves 17 - 11 = 6.
const SwitchCase kCases[] = {
    {"initial values", [] {}, switches_on, 17},
    {"initial text language", [] {}, sov_native_remaster_text, SOV_REMASTER_TEXT_ENGLISH},
    {"uses(0) is never a feature", [] {}, [] { return sov_native_remaster_uses(0); }, 0},
    {"uses(10) needs switch 9",
     [] {
         // Switch 10 is off after a reset, so it is turned on first; the 0 is then due to switch 9
         // alone. The next row is the counterpart, with switch 9 left as the reset set it.
         sov_native_remaster_set_switch(10, 1);
         sov_native_remaster_set_switch(9, 0);
     },
     [] { return sov_native_remaster_uses(10); }, 0},
    {"uses(10) with switch 9", [] { sov_native_remaster_set_switch(10, 1); },
     [] { return sov_native_remaster_uses(10); }, 1},
    {"music 2", [] { sov_native_remaster_set_music(2); }, sov_native_remaster_music, R::SOV_REMASTER_MUSIC_ARRANGED},
    {"music 2 then 1",
     [] {
         sov_native_remaster_set_music(2);
         sov_native_remaster_set_music(1);
     },
     sov_native_remaster_music, R::SOV_REMASTER_MUSIC_ORIGINAL},
    {"music 1 then 0",
     [] {
         // Source 1 comes first so that the 0 has an answer of ORIGINAL to replace.
         sov_native_remaster_set_music(1);
         sov_native_remaster_set_music(0);
     },
     sov_native_remaster_music, R::SOV_REMASTER_MUSIC_PS1},
    {"switch 9 gives back the last source",
     [] {
         // Music 0 turns the music off without forgetting the source. The last non-zero one was 1,
         // so switch 9 alone brings back ORIGINAL, not the earlier ARRANGED.
         sov_native_remaster_set_music(2);
         sov_native_remaster_set_music(1);
         sov_native_remaster_set_music(0);
         sov_native_remaster_set_switch(9, 1);
     },
     sov_native_remaster_music, R::SOV_REMASTER_MUSIC_ORIGINAL},
    {"music 0 keeps arranged",
     [] {
         // The 7 names no source and must not overwrite the stored 2, so ARRANGED is the answer
         // once switch 9 is on.
         sov_native_remaster_set_music(2);
         sov_native_remaster_set_music(7);
         sov_native_remaster_set_switch(9, 1);
     },
     sov_native_remaster_music, R::SOV_REMASTER_MUSIC_ARRANGED},
    {"switches 18 and -1 ignored",
     [] {
         sov_native_remaster_set_switch(18, 1);
         sov_native_remaster_set_switch(-1, 0);
         sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_COUNT + 100, 0);
     },
     switches_on, 17},
    {"switch 18 reads 0", [] {}, [] { return sov_native_remaster_switch(18) + sov_native_remaster_switch(-1); }, 0},
    {"set_text(9) turns the text off", [] { sov_native_remaster_set_text(3); sov_native_remaster_set_text(9); },
     sov_native_remaster_text, SOV_REMASTER_TEXT_PS1},
    {"set_text(9) keeps the language", [] { sov_native_remaster_set_text(3); sov_native_remaster_set_text(9); },
     sov_native_remaster_text_language, SOV_REMASTER_TEXT_FRENCH},
    {"set_text_language ignores 0 and 9",
     [] {
         // The 8 goes in first so that a 0 or 9 that got through would show. This differs from
         // set_text, where 9 turns the text off and keeps the language.
         sov_native_remaster_set_text_language(8);
         sov_native_remaster_set_text_language(0);
         sov_native_remaster_set_text_language(9);
     },
     sov_native_remaster_text, SOV_REMASTER_TEXT_CHINESE_TRADITIONAL},
    {"text unsupported", [] { sov_native_remaster_set_text_supported(0); }, sov_native_remaster_text_in_use, 0},
    {"text unsupported still reports the language", [] { sov_native_remaster_set_text_supported(0); },
     sov_native_remaster_text, SOV_REMASTER_TEXT_ENGLISH},
    {"hd_ui sets the eleven interface switches", [] { sov_native_remaster_set_hd_ui(0); }, switches_on, 6},
    {"hd_ui off leaves faces unused", [] { sov_native_remaster_set_hd_ui(0); },
     [] { return sov_native_remaster_uses(SOV_REMASTER_SWITCH_FACES); }, 0},
    {"setters store any non-zero as 1",
     [] {
         // The backgrounds setter writes switch 1, which is why the query reads that index. Stored
         // as 1 each, the two add up to 2; the raw values would give -5 + 42 = 37.
         sov_native_remaster_set_hd_backgrounds(-5);
         sov_native_remaster_set_switch(10, 42);
     },
     [] { return sov_native_remaster_switch(1) + sov_native_remaster_switch(10); }, 2},
    {"master switch off zeroes every feature query",
     [] {
         // With switch 10 on, uses(10) has an answer to lose when the master switch goes off; left
         // at its initial value it would be 0 anyway.
         sov_native_remaster_set_switch(10, 1);
         sov_native_remaster_set_switch(0, 0);
     },
     features_in_use, 0},
    {"master switch off: switch() still reports",
     [] {
         // One switch goes on and one off, 17 + 1 - 1 = 17: switch() reports the stored values,
         // not masked by switch 0.
         sov_native_remaster_set_switch(10, 1);
         sov_native_remaster_set_switch(0, 0);
     },
     switches_on, 17},
    {"not found zeroes every feature query", [] { sov_remaster_set_found(nullptr); }, features_in_use, 0},
    {"not found: switch() still reports", [] { sov_remaster_set_found(nullptr); }, switches_on, 17},
};

}  // namespace

TEST(RemasterSwitches, Cases) {
    for (const SwitchCase& c : kCases) {
        // The switches are process-wide, so each row starts from a reset. The folder is set after
        // it, since a reset state counts as not found.
        sov_remaster_reset();
        sov_remaster_set_found("/edition");
        c.steps();
        // A failed row is reported by name and the loop goes on, so one run shows all the rows
        // that are wrong.
        EXPECT_EQ(c.query(), c.expected) << c.name;
    }
    sov_remaster_reset();
}

TEST(RemasterSwitches, FoundFolderText) {
    sov_remaster_reset();
    EXPECT_EQ(sov_native_remaster_found(), 0);
    EXPECT_STREQ(sov_native_remaster_root(), "");
    // Longer than the root can hold: the first 4,095 characters are kept, the other 905 are
    // dropped, and the edition still counts as found.
    const std::string long_root(5000, 'r');
    sov_remaster_set_found(long_root.c_str());
    EXPECT_EQ(sov_native_remaster_found(), 1);
    EXPECT_EQ(std::string(sov_native_remaster_root()), long_root.substr(0, 4095));
    // Null takes back both the flag and the text; the root then reads as an empty string, not as
    // null.
    sov_remaster_set_found(nullptr);
    EXPECT_EQ(sov_native_remaster_found(), 0);
    EXPECT_STREQ(sov_native_remaster_root(), "");
}
