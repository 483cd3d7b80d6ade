// Card events and card checks. Operations complete before they return, so each one reports through
// the events at once and the game's waits find the answer already delivered.
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

#include "card/card_internal.h"
#include "core/boundary.h"

namespace {
// Specs are compared whole, not as bit masks, so a combined value such as 0x8004 is refused.
bool spec_known(std::uint32_t spec) {
    return spec == SOV_CARD_SPEC_IO_END || spec == SOV_CARD_SPEC_TIMEOUT || spec == SOV_CARD_SPEC_NEW_CARD ||
           spec == SOV_CARD_SPEC_ERROR;
}

// Event numbers are the array index plus one: 1 is events[0] and 8 is events[7]. So 0 and the -1
// of a failed open never reach a record, and neither does a number that has been closed.
CardEvent* open_record(int event) {
    if (event < 1 || event > CARD_EVENTS) return nullptr;
    CardEvent& e = g_card.events[event - 1];
    return e.open ? &e : nullptr;
}

// Shared by info, load and clear, which differ in the group they signal and the boundary code they
// report. The outcome leaves only through the events, which is why those callers return 1 even
// when the check fails.
void card_request(int channel, int group) {
    if ((channel != 0x00 && channel != 0x10) || !card_setup()) {
        card_signal_event(group, SOV_CARD_SPEC_ERROR);
        return;
    }
    // The 16 extra bytes hold "/slot0" or "/slot1" and the terminator, so even a root that fills
    // its buffer is not cut short.
    char path[CARD_ROOT_CAPACITY + 16];
    std::snprintf(path, sizeof path, "%s/slot%d", g_card.card_root, channel / 16);
    // Only a missing slot folder means no card; anything else in its place is a broken card. The
    // error number is read only when stat itself failed.
    struct stat st;
    // Error is the starting answer, so a stat failure other than ENOENT, such as a denied folder,
    // is reported as a broken card and not as an empty slot.
    std::uint32_t spec = SOV_CARD_SPEC_ERROR;
    if (::stat(path, &st) == 0) {
        if (S_ISDIR(st.st_mode)) spec = SOV_CARD_SPEC_IO_END;
        else errno = ENOTDIR;
    } else if (errno == ENOENT) {
        spec = SOV_CARD_SPEC_TIMEOUT;
    }
    card_signal_event(group, spec);
}
}  // namespace

void card_signal_event(int group, std::uint32_t spec) {
    // This assigns the flag and does not just set it: a record of the group with another spec
    // loses an answer nobody has collected. After a timeout and then an IO_END, only the IO_END
    // record is still delivered. Whether a record is enabled plays no part here.
    for (CardEvent& e : g_card.events)
        if (e.open && e.group == group) e.delivered = (e.spec == spec);
}

int sov_native_card_open_event(std::uint32_t desc, std::uint32_t spec, std::int32_t mode, void (*callback)(void)) {
    if ((desc != SOV_CARD_EVENT_SOFTWARE && desc != SOV_CARD_EVENT_HARDWARE) || !spec_known(spec) ||
        mode != 0x2000 || callback)
        return -1;
    for (int i = 0; i < CARD_EVENTS; ++i) {
        CardEvent& e = g_card.events[i];
        if (e.open) continue;
        // A new record starts disabled and undelivered, so it tests as 0 until it is enabled and
        // its spec has been signalled.
        e = {true, false, false, desc == SOV_CARD_EVENT_HARDWARE ? CARD_GROUP_HARDWARE : CARD_GROUP_SOFTWARE, spec};
        return i + 1;
    }
    return -1;
}

int sov_native_card_open_event_libapi(std::uint32_t desc, std::uint32_t spec, std::int32_t mode,
                                      void (*callback)(void)) {
    // Both entry points draw on the same eight records, so an event opened through one can be
    // tested or closed through the other.
    return sov_native_card_open_event(desc, spec, mode, callback);
}

int sov_native_card_close_event(int event) {
    CardEvent* e = open_record(event);
    if (!e) return 0;
    *e = {};
    return 1;
}

int sov_native_card_enable_event(int event) {
    CardEvent* e = open_record(event);
    if (!e) return 0;
    e->enabled = true;
    return 1;
}

int sov_native_card_test_event(int event) {
    CardEvent* e = open_record(event);
    // A disabled record returns before the flag is touched, so an answer signalled earlier is
    // still there once it is enabled.
    if (!e || !e->enabled) return 0;
    int delivered = e->delivered ? 1 : 0;
    e->delivered = false;
    return delivered;
}

int sov_native_card_info(int channel) {
    card_request(channel, CARD_GROUP_SOFTWARE);
    sov_native_boundary_event(SOV_BOUNDARY_SAVES, SOV_BOUNDARY_SAVE_CARD_INFO, channel, 1);
    return 1;
}

int sov_native_card_load(int channel) {
    card_request(channel, CARD_GROUP_SOFTWARE);
    sov_native_boundary_event(SOV_BOUNDARY_SAVES, SOV_BOUNDARY_SAVE_CARD_LOAD, channel, 1);
    return 1;
}

int sov_native_card_clear(int channel) {
    card_request(channel, CARD_GROUP_HARDWARE);
    sov_native_boundary_event(SOV_BOUNDARY_SAVES, SOV_BOUNDARY_SAVE_CARD_CLEAR, channel, 1);
    return 1;
}

// Takes a slot number, not a channel: 0x10 gives 0 here.
int sov_native_card_wait(int slot) { return slot == 0 || slot == 1 ? 1 : 0; }

int sov_native_card_format(int channel) {
    // No card file is touched; the error event is what ends a wait on the software group.
    card_signal_event(CARD_GROUP_SOFTWARE, SOV_CARD_SPEC_ERROR);
    sov_native_boundary_event(SOV_BOUNDARY_SAVES, SOV_BOUNDARY_SAVE_FORMAT, channel, 0);
    return 0;
}
