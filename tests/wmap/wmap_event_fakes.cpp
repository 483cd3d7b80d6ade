// Recording stand-ins of the scripts the pending-event starter hands on to and of the pictures the
// mini-game draws.
#include <string>

#include "overlays/wmap/events/wmap_map_events.h"
#include "overlays/wmap/render/wmap_land_display.h"
#include "overlays/wmap/wmap_land_images.h"
#include "wmap_test_support.h"

using wmap_test::note;

namespace {

// Replaces the event scripts and drawing calls with stubs that write to the test's call log. A
// script stub notes its start when reset is nonzero and hands reset back, so a following call with
// 0 notes nothing and returns 0.
std::int32_t one_frame(const char* name, std::int32_t reset) {
    if (reset != 0) note(std::string("start ") + name);
    return reset;
}

}  // namespace

std::int32_t wmap_effect35_run(std::int32_t reset) { return one_frame("effect 35", reset); }
std::int32_t wmap_land_event_00_a_run(std::int32_t reset) { return one_frame("00 a", reset); }
std::int32_t wmap_land_event_00_b_run_sequence_1(std::int32_t reset) { return one_frame("00 b", reset); }
std::int32_t wmap_land_event_17_run(std::int32_t reset) { return one_frame("17", reset); }
// The image pointer is ignored, so all uploads leave the same note.
void wmap_upload_tim(const void*) { note("upload tim"); }
// For example, 3, -2 and record 5 are noted as "land 3,-2 5".
void wmap_draw_land(std::int32_t x, std::int32_t y, std::int32_t record) {
    note("land " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(record));
}
