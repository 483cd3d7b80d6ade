/*
 * Runs every row of a table of sound-call wrappers against the logging driver fakes and checks
 * what each one sends out. A row holds a closure that calls the wrapper with fixed arguments, and
 * the exact log lines expected from it: the boundary event first, then any remaster hook, then the
 * driver call. The single test restarts the fakes for each row, so rows do not depend on each
 * other or on their order. The fakes answer -1 to everything, which shows that a refusal neither
 * suppresses the event nor gets changed on its way back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/audio/sound_driver_fakes.h"
#include "main/audio/sound_calls.h"

namespace {

using sound_fakes::call;

// Stands for songs, banks and effect data alike. The fakes log its address without reading the
// bytes, so the contents do not matter.
const std::uint8_t kData[16] = {};
// The address as the number the log prints, so that expected lines can name the same pointer.
const std::intptr_t kAt = reinterpret_cast<std::intptr_t>(kData);

// One wrapper under test. The name is used only to label a failure.
struct Case {
    const char* wrapper;
    // Results of different types are widened to one signed type here, so a single comparison
    // serves all rows.
    std::function<std::intptr_t()> run;  // the wrapper's result, or kNoResult
    std::vector<std::string> expected;   // the event, then what reached the driver, in order
};
// Marks a row without a result to compare. It must differ from kRefused, or the check on real
// results would be skipped.
constexpr std::intptr_t kNoResult = 0x5A5A;

// The driver "refuses" every request (-1): the event still goes out first and the driver's answer
// comes back unchanged.
constexpr std::intptr_t kRefused = -1;

// Used after a comma: the wrapper runs first, its value, if it has one, is dropped, and the
// closure returns the marker. This also works when the wrapper returns void.
std::intptr_t none(void) { return kNoResult; }

// The table is built on the first call, from inside the test, when kAt already has its value. A
// new wrapper needs a row here and a higher count in the test.
const std::vector<Case>& cases() {
    // An event has room for two values after its number, so longer calls report a selection:
    // fading song 3 over 60 to volume 20 logs "event 8 3 20", while the driver line has all three.
    // Pointers appear only in the driver and hook lines. Arguments within a row mostly differ,
    // which exposes swapped ones. Unsigned results are cast to std::int32_t before widening,
    // because 0xFFFFFFFF would otherwise become 4294967295 on a 64-bit target and not match -1.
    static const std::vector<Case> table = {
        {"play_song", [] { return std::intptr_t(sov_sound_play_song(kData)); },
         {call("event", {2, 0, 0}), call("zemo_play_song", {kAt})}},
        {"switch_song", [] { return std::intptr_t(sov_sound_switch_song(kData, 90)); },
         {call("event", {3, 90, 0}), call("zemo_switch_song", {kAt, 90})}},
        {"start_song_channels", [] { return std::intptr_t(sov_sound_start_song_channels(kData, 6, 77)); },
         {call("event", {4, 6, 0}), call("sov_native_zemo_start_song_channels", {kAt, 6, 77})}},
        {"stop_song", [] { return sov_sound_stop_song(12), none(); },
         {call("event", {5, 12, 0}), call("zemo_stop_song", {12})}},
        {"stop_all_songs", [] { return sov_sound_stop_all_songs(), none(); },
         {call("event", {6, 0, 0}), call("zemo_stop_all_songs", {})}},
        {"set_song_volume", [] { return sov_sound_set_song_volume(3, 100), none(); },
         {call("event", {7, 3, 100}), call("zemo_set_song_volume", {3, 100})}},
        {"fade_song_volume", [] { return sov_sound_fade_song_volume(3, 60, 20), none(); },
         {call("event", {8, 3, 20}), call("zemo_fade_song_volume", {3, 60, 20})}},
        {"fade_song_volume_from", [] { return sov_sound_fade_song_volume_from(3, 60, 10, 90), none(); },
         {call("event", {9, 3, 90}), call("zemo_fade_song_volume_from", {3, 60, 10, 90})}},
        {"play_effect", [] { return sov_sound_play_effect(125, 4, 128, 127), none(); },
         {call("event", {10, 125, 4}), call("zemo_play_sfx", {125, 4, 128, 127})}},
        {"play_effect_data", [] { return sov_sound_play_effect_data(kData, 4, 64, 100), none(); },
         {call("event", {11, 4, 100}), call("sov_remaster_effects_data", {kAt}),
          call("zemo_play_sfx_from_buffer", {kAt, 4, 64, 100})}},
        {"play_sound", [] { return sov_sound_play_sound(126), none(); },
         {call("event", {12, 126, 0}), call("zemo_play_sound", {126})}},
        {"stop_effect", [] { return sov_sound_stop_effect(125, 0xF0), none(); },
         {call("event", {13, 125, 0xF0}), call("sov_remaster_effects_stopped", {}),
          call("zemo_stop_sfx", {125, 0xF0})}},
        {"effect_playing", [] { return std::intptr_t(sov_sound_effect_playing(9)); },
         {call("event", {14, 9, 0}), call("zemo_is_sfx_playing", {9})}},
        {"fade_effect_volume", [] { return sov_sound_fade_effect_volume(7, 3, 30, 50), none(); },
         {call("event", {15, 7, 50}), call("zemo_fade_sfx_volume", {7, 3, 30, 50})}},
        {"fade_effect_pan", [] { return sov_sound_fade_effect_pan(7, 3, 30, 200), none(); },
         {call("event", {16, 7, 200}), call("zemo_fade_sfx_pan", {7, 3, 30, 200})}},
        {"set_all_effects_volume", [] { return sov_sound_set_all_effects_volume(80), none(); },
         {call("event", {17, 80, 0}), call("zemo_set_all_sfx_volume", {80})}},
        {"fade_all_effects_volume", [] { return sov_sound_fade_all_effects_volume(45, 10), none(); },
         {call("event", {18, 45, 10}), call("zemo_fade_all_sfx_volume", {45, 10})}},
        {"release_all_effects", [] { return sov_sound_release_all_effects(), none(); },
         {call("event", {19, 0, 0}), call("sov_remaster_effects_stopped", {}), call("zemo_release_all_sfx", {})}},
        {"register_bank", [] { return std::intptr_t(sov_sound_register_bank(kData)); },
         {call("event", {20, 0, 0}), call("zemo_register_bank", {kAt})}},
        {"upload_bank", [] { return std::intptr_t(sov_sound_upload_bank(kData, 1)); },
         {call("event", {21, 1, 0}), call("zemo_upload_bank_blocking", {kAt, 1})}},
        {"load_bank_slot", [] { return std::intptr_t(sov_sound_load_bank_slot(kData, 4, 0)); },
         {call("event", {22, 4, 0}), call("zemo_load_bank_slot", {kAt, 4, 0})}},
        {"load_upper_bank_slot", [] { return std::intptr_t(sov_sound_load_upper_bank_slot(kData, 2, 1)); },
         {call("event", {23, 2, 1}), call("zemo_load_upper_bank_slot", {kAt, 2, 1})}},
        {"stream_bank_chunk", [] { return std::intptr_t(std::int32_t(sov_sound_stream_bank_chunk(kData, 2048, 1))); },
         {call("event", {24, 2048, 1}), call("zemo_streaming_upload_tick", {kAt, 2048, 1})}},
        {"bank_transfer_state", [] { return std::intptr_t(sov_sound_bank_transfer_state()); },
         {call("event", {25, 0, 0}), call("zemo_get_xfer_state", {})}},
        {"reset_bank_transfer", [] { return std::intptr_t(sov_sound_reset_bank_transfer()); },
         {call("event", {26, 0, 0}), call("zemo_reset_xfer_state", {})}},
        {"start_xa_stream", [] { return std::intptr_t(sov_sound_start_xa_stream(kData, 40960)); },
         {call("event", {27, 40960, 0}), call("zemo_start_xa_stream", {kAt, 40960})}},
        {"stop_xa", [] { return sov_sound_stop_xa(), none(); }, {call("event", {28, 0, 0}), call("zemo_stop_xa", {})}},
        {"xa_advance_frame", [] { return std::intptr_t(std::int32_t(sov_sound_xa_advance_frame())); },
         {call("event", {29, 0, 0}), call("zemo_xa_advance_frame", {})}},
        {"xa_position", [] { return std::intptr_t(std::int32_t(sov_sound_xa_position())); },
         {call("event", {30, 0, 0}), call("zemo_xa_get_position", {})}},
        {"set_xa_volume", [] { return sov_sound_set_xa_volume(0x40), none(); },
         {call("event", {31, 0x40, 0}), call("zemo_set_xa_volume", {0x40})}},
        {"set_cd_volume", [] { return sov_sound_set_cd_volume(0x3FFF), none(); },
         {call("event", {32, 0x3FFF, 0}), call("zemo_set_cd_volume", {0x3FFF})}},
        {"set_cd_mix", [] { return sov_sound_set_cd_mix(127), none(); },
         {call("event", {33, 127, 0}), call("zemo_set_cd_mix", {127})}},
        {"set_master_volume", [] { return sov_sound_set_master_volume(255), none(); },
         {call("event", {34, 255, 0}), call("zemo_set_master_volume", {255})}},
        {"set_tempo", [] { return sov_sound_set_tempo(127), none(); },
         {call("event", {35, 127, 0}), call("zemo_set_master_tempo_modifier", {127})}},
        {"set_mono", [] { return sov_sound_set_mono(1), none(); },
         {call("event", {36, 1, 0}), call("zemo_set_mono_output", {1})}},
        {"pause", [] { return sov_sound_pause(2), none(); },
         {call("event", {37, 2, 0}), call("zemo_pause_audio", {2})}},
        {"resume", [] { return sov_sound_resume(0), none(); },
         {call("event", {38, 0, 0}), call("zemo_resume_audio", {0})}},
    };
    return table;
}

// Covers three things per row: the order of the log lines, the arguments passed on, and the
// returned value where there is one.
TEST(SoundCallsTest, EachCallReportsItsEventThenReachesTheDriverEvenWhenRefused) {
    // 38 - 2 + 1 = 37, one row for each event number. A row dropped from the table would otherwise
    // go unnoticed, since the loop only sees what is there.
    ASSERT_EQ(cases().size(), 37u);  // events 2 to 38
    for (const Case& c : cases()) {
        // Adds the wrapper's name to failures in this pass; without it, they would all point at
        // the same lines.
        SCOPED_TRACE(c.wrapper);
        // Clears the previous row's lines and sets the answer before the wrapper runs.
        sound_fakes::start(kRefused);
        const std::intptr_t result = c.run();
        // Ends event recording before the checks. The log itself is kept, so it can still be
        // compared below.
        sound_fakes::stop();
        // Compares the whole list, so an extra call, a missing one or a changed order fails as
        // surely as a wrong argument.
        EXPECT_EQ(sound_fakes::log, c.expected);
        // Rows that end in none() are judged by their log alone.
        if (result != kNoResult) {
            EXPECT_EQ(result, kRefused);
        }
    }
}

}  // namespace
