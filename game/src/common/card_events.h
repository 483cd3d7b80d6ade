#pragma once
// The card screens' eight card events: opened when a screen starts, tested once a frame without
// blocking, drained before each new card operation and closed when the screen leaves.
#include <cstdint>

#include "common/card_kit.h"

/// The card services the events go through; the card folders' own by default.
struct CardEventServices {
    int (*open)(std::uint32_t desc, std::uint32_t spec, std::int32_t mode, void (*handler)(void));
    int (*enable)(int handle);
    int (*close)(int handle);
    int (*test)(int handle);
    void (*lock)(void);
    void (*unlock)(void);
    int (*info)(int channel);
    int (*wait)(int slot);
};

/// Index of a delivered event within its class, as the polls answer it.
enum CardEventIndex : std::int32_t {
    CARD_EVENT_NONE = -1,
    CARD_EVENT_IO_END = 0,
    CARD_EVENT_ERROR = 1,
    CARD_EVENT_TIMEOUT = 2,
    CARD_EVENT_NEW_CARD = 3,
};

/// The services in use.
const CardEventServices& card_event_services(void);
/// Replaces the services (nullptr restores the card folders' own).
void card_set_event_services(const CardEventServices* services);

/// Opens and enables the eight events inside the card lock and clears the progress and scan flags.
void card_menu_init_card_events(CardKit& kit);
/// Closes the eight events inside the card lock.
void shutdown_card_events(CardKit& kit);
/// Tests the four events of a class and forgets what they held.
void clear_software_card_events(CardKit& kit);
void clear_hardware_card_events(CardKit& kit);
/// The first delivered event of a class (I/O end, error, time-out, new card) or none; later ones stay pending.
std::int32_t poll_software_card_events(CardKit& kit);
std::int32_t poll_hardware_card_events(CardKit& kit);
/// As the software poll; when an event was delivered, asks again for the current slot's card info.
std::int32_t poll_and_retry_card_info(CardKit& kit);
/// Waits for the slot, drains the software events, asks for its card info and idles the step program.
void restart_card_sequence(CardKit& kit);
