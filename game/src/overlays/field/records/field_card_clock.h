#pragma once
// The clock of a memory card with a real-time clock, captured when the field starts or changes
// music and read back as a running time of day, and the known-save flags that the card screens set.
#include <cstdint>

/// The time as the card delivers it: BCD bytes, the year as century then year of the century.
struct FieldCardClockBcd {
    std::uint8_t year[2];
    std::uint8_t month;
    std::uint8_t day;
    std::uint8_t weekday;
    std::uint8_t hour;
    std::uint8_t minute;
    std::uint8_t second;
};
static_assert(sizeof(FieldCardClockBcd) == 8, "the card's clock record");

struct FieldCardClock {
    std::int16_t year;
    std::uint8_t month;
    std::uint8_t day;
    std::uint8_t weekday;
    std::uint8_t hour;  ///< not wrapped: the date does not advance
    std::uint8_t minute;
    std::uint8_t second;
};
static_assert(sizeof(FieldCardClock) == 8, "FieldCardClock");

/// The card services the capture calls: the card type of a port (1: a clock card), the
/// synchronisation and the time read. The host's answer no clock card.
struct FieldClockCard {
    int (*card_type)(int port);
    int (*sync)(int mode, int command, int* result);
    int (*get_time)(int port, void* time);
};
/// Replaces the card services; null restores the host's.
void field_set_clock_card(const FieldClockCard* card);

extern std::int32_t g_field_card_clock_valid;
extern FieldCardClockBcd g_field_card_clock_snapshot;
extern std::int32_t g_field_card_clock_vsync;
/// Save-file names (12 bytes each) whose presence on a card sets known-save flag i.
extern std::uint8_t g_field_known_save_codes[11][12];
/// Saved script word that holds the known-save flags (bits 0-10).
constexpr int FIELD_KNOWN_SAVE_WORD = 72;

/// Captures the clock once per field entry when port 0 holds a clock card.
void field_capture_card_clock(void);
/// 0 when no clock was captured; else fills `clock` with the snapshot advanced by the frames since.
std::int32_t field_get_card_clock(FieldCardClock* clock);
/// Sets the known-save flag of every code the first 12 characters of `file_name` match.
void field_flag_known_save(const char* file_name);
