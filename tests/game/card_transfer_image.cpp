/*
 * Builds a unit's overlay image in memory by stamping the id word over its first four bytes and
 * then writing the card step programs and the text table at the positions the unit's symbol names
 * give, and returns the bytes by value.
 */
#include "card_transfer_image.h"

#include <cstring>
#include <initializer_list>

#include "card_screen_fixtures.h"
#include "core/unit.h"
#include "support/unit_image.h"

std::vector<std::uint8_t> card_transfer_image(const char* unit, std::uint32_t id) {
    TestUnitImage im(*sov_unit_find(unit));
    std::memcpy(im.bytes.data(), &id, 4);
    struct Steps {
        const char* name;
        std::initializer_list<std::uint8_t> steps;
    };
    const Steps lists[] = {
        {"g_card_steps_initial_scan", {1, 2, 6, 0}}, {"g_card_steps_rescan", {1, 2, 6, 0}},
        {"g_card_steps_idle", {7}},                  {"g_card_steps_card_info", {1, 2, 0}},
        {"g_card_steps_read_selected_header", {17, 18, 0}}, {"g_card_steps_read_save", {30, 19, 20, 0}},
        {"g_card_steps_read_saved_copy", {30, 27, 28, 0}},  {"g_card_steps_write_save", {30, 25, 26, 0}},
    };
    for (const Steps& list : lists) {
        // Restarts for each list, so its steps fill consecutive bytes from the start of the named
        // symbol.
        std::uint32_t at = 0;
        for (std::uint8_t step : list.steps) im.put8(list.name, at++, step);
    }
    const std::vector<std::uint8_t> texts = make_text_table('C');
    std::memcpy(im.at("g_card_menu_text_table"), texts.data(), texts.size());
    return im.bytes;
}
