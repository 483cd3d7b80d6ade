/*
 * Takes one reading of the card's clock and turns it into a running time by adding the frames
 * counted since. The capture stores the snapshot, the frame count and the valid flag together, and
 * the getter works from these three globals without touching the card again. Card access goes
 * through the s_card table, so a replacement has to be set before the capture runs. The known-save
 * flags are separate and go into a saved script word.
 */
#include "overlays/field/records/field_card_clock.h"

#include <cstring>

#include "core/frame_wait.h"
#include "field/field_routines.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/script/field_script.h"

namespace {

constexpr int k_clock_card = 1;
constexpr int k_known_saves = 11;
constexpr int k_code_length = 12;
constexpr std::uint32_t k_frames_per_second = 60;
constexpr std::uint32_t k_frames_per_minute = 60 * k_frames_per_second;
constexpr std::uint32_t k_frames_per_hour = 60 * k_frames_per_minute;

constexpr FieldClockCard k_host_card = {sov_native_field_clock_card_type, sov_native_card_mcx_sync,
                                        sov_native_card_mcx_get_time};
const FieldClockCard* s_card = &k_host_card;

// Each nibble is one decimal digit: 0x59 gives 10 * 5 + 9 = 59.
std::uint8_t bcd(std::uint8_t v) { return static_cast<std::uint8_t>(10 * (v >> 4) + (v & 15)); }

}  // namespace

void field_set_clock_card(const FieldClockCard* card) { s_card = card != nullptr ? card : &k_host_card; }

void field_capture_card_clock(void) {
    if (g_field_card_clock_valid != 0 || s_card->card_type(0) != k_clock_card) return;
    int command = 0;
    int result = 0;
    s_card->sync(0, command, &result);
    // Result 3 passes here but not below, so a later sync has to bring it to 0 before the time is
    // kept.
    if (result != 0 && result != 3) return;
    FieldCardClockBcd time{};
    if (s_card->get_time(0, &time) == 1) s_card->sync(0, command, &result);
    if (result != 0) return;
    g_field_card_clock_snapshot = time;
    g_field_card_clock_vsync = sov_time_frames();
    // Set last, so a failed attempt leaves the flag at 0 and the next call tries again.
    g_field_card_clock_valid = 1;
}

std::int32_t field_get_card_clock(FieldCardClock* clock) {
    if (g_field_card_clock_valid == 0) return 0;
    const FieldCardClockBcd& s = g_field_card_clock_snapshot;
    clock->year = static_cast<std::int16_t>(100 * bcd(s.year[0]) + bcd(s.year[1]));
    clock->month = bcd(s.month);
    clock->day = bcd(s.day);
    clock->weekday = s.weekday & 15;
    // The unsigned difference survives a wrap of the frame counter. A capture at 23:59:50 read
    // 1200 frames later gives 24:00:10 with the date unchanged.
    std::uint32_t t = bcd(s.hour) * k_frames_per_hour + bcd(s.minute) * k_frames_per_minute +
                      bcd(s.second) * k_frames_per_second +
                      (static_cast<std::uint32_t>(sov_time_frames()) - static_cast<std::uint32_t>(g_field_card_clock_vsync));
    clock->hour = static_cast<std::uint8_t>(t / k_frames_per_hour);
    t -= clock->hour * k_frames_per_hour;
    clock->minute = static_cast<std::uint8_t>(t / k_frames_per_minute);
    t -= clock->minute * k_frames_per_minute;
    clock->second = static_cast<std::uint8_t>(t / k_frames_per_second);
    return 1;
}

void field_flag_known_save(const char* file_name) {
    if (g_field_game_state == nullptr || file_name == nullptr) return;
    auto& word = reinterpret_cast<std::uint32_t&>(g_field_game_state->words[FIELD_KNOWN_SAVE_WORD]);
    // The loop runs on after a match, so equal codes each set their bit; nothing here clears one.
    for (int i = 0; i < k_known_saves; ++i)
        if (std::strncmp(file_name, reinterpret_cast<const char*>(g_field_known_save_codes[i]), k_code_length) == 0) word |= 1u << i;
}
