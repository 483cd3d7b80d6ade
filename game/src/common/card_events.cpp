/*
 * Tells a card screen how its card operations ended, by polling two classes of events through a
 * replaceable table of services. The handles live in the screen's CardKit, while the table is
 * shared by all kits. Events have to be opened before a poll or drain uses them, and a successful
 * test uses up the delivery. A new request therefore starts with a drain, so that its answer
 * cannot be confused with an older one.
 */
#include "common/card_events.h"

#include "card/card_host.h"
#include "main/controller/controller.h"

namespace {

// The screens open every event without a handler: a delivery only marks it for the next test.
constexpr std::int32_t k_event_mode = 0x2000;
// The order must match CardEventIndex, because poll returns the position in this array: the error
// spec at position 1 comes back as CARD_EVENT_ERROR.
constexpr std::uint32_t k_specs[CARD_EVENT_KINDS] = {SOV_CARD_SPEC_IO_END, SOV_CARD_SPEC_ERROR, SOV_CARD_SPEC_TIMEOUT,
                                                     SOV_CARD_SPEC_NEW_CARD};

constexpr CardEventServices k_card_folders = {
    sov_native_card_open_event_libapi,
    sov_native_card_enable_event,
    sov_native_card_close_event,
    sov_native_card_test_event,
    sov_native_card_lock,
    sov_native_card_unlock,
    sov_native_card_info,
    sov_native_card_wait,
};
// Handles belong to the table that opened them. Replacing it while a screen has events open would
// pass them to the new table.
const CardEventServices* s_services = &k_card_folders;

void drain(const std::int32_t (&handles)[CARD_EVENT_KINDS]) {
    for (std::int32_t handle : handles) s_services->test(handle);
}

// Stops at the first hit, so lower positions win: with I/O end and time-out both delivered, one
// poll answers 0 and the next answers 2.
std::int32_t poll(const std::int32_t (&handles)[CARD_EVENT_KINDS]) {
    for (int i = 0; i < CARD_EVENT_KINDS; ++i)
        if (s_services->test(handles[i]) == 1) return i;
    return CARD_EVENT_NONE;
}

// A card channel is the slot times 16.
int channel_of(std::int32_t slot) { return slot * 16; }

}  // namespace

const CardEventServices& card_event_services(void) { return *s_services; }

void card_set_event_services(const CardEventServices* services) { s_services = services ? services : &k_card_folders; }

void card_menu_init_card_events(CardKit& kit) {
    reset_controller_vsync_state();
    s_services->lock();
    for (int i = 0; i < CARD_EVENT_KINDS; ++i)
        kit.software_events[i] = s_services->open(SOV_CARD_EVENT_SOFTWARE, k_specs[i], k_event_mode, nullptr);
    for (int i = 0; i < CARD_EVENT_KINDS; ++i)
        kit.hardware_events[i] = s_services->open(SOV_CARD_EVENT_HARDWARE, k_specs[i], k_event_mode, nullptr);
    for (std::int32_t handle : kit.software_events) s_services->enable(handle);
    for (std::int32_t handle : kit.hardware_events) s_services->enable(handle);
    s_services->unlock();
    kit.progress_bar_active = 0;
    kit.entry_scan_active = 0;
}

void shutdown_card_events(CardKit& kit) {
    reset_controller_vsync_state();
    s_services->lock();
    for (std::int32_t handle : kit.software_events) s_services->close(handle);
    for (std::int32_t handle : kit.hardware_events) s_services->close(handle);
    s_services->unlock();
}

void clear_software_card_events(CardKit& kit) { drain(kit.software_events); }
void clear_hardware_card_events(CardKit& kit) { drain(kit.hardware_events); }
std::int32_t poll_software_card_events(CardKit& kit) { return poll(kit.software_events); }
std::int32_t poll_hardware_card_events(CardKit& kit) { return poll(kit.hardware_events); }

std::int32_t poll_and_retry_card_info(CardKit& kit) {
    const std::int32_t event = poll(kit.software_events);
    // With no answer yet the earlier request is left to finish, so requests do not pile up.
    if (event == CARD_EVENT_NONE) return event;
    // The answer is delivered at once, so it is ready for the next frame's poll.
    s_services->wait(kit.slot);
    s_services->info(channel_of(kit.slot));
    return event;
}

void restart_card_sequence(CardKit& kit) {
    s_services->wait(kit.slot);
    // The drain comes after the wait, to drop the answer of the operation just finished, and
    // before the new request, whose own answer it would otherwise discard.
    drain(kit.software_events);
    s_services->info(channel_of(kit.slot));
    kit.step = kit.steps_idle;
}
