#pragma once
// The encyclopedia on a loaded ZUKAN image whose tables the tests fill natively, with entry
// pages built in memory and served by the harness's disc queue.
#include <cstdint>
#include <vector>

#include "menu/menu_harness.h"

namespace zukan_test {

/// An entry page: head, `sprites` sprite records, 12 lines ("line0".."line11", `indent` leading
/// spaces on line 0), the linked pages and a 4-bit TIM of 4 x 2 halfwords with a palette.
std::vector<std::uint8_t> entry_page(int sprites = 2, std::uint16_t previous = 0, std::uint16_t next = 0,
                                     int indent = 0, std::uint32_t tim_flags = 8);

class ZukanTest : public menu_test::MenuScreenTest {
protected:
    void SetUp() override;
    /// Fixture tables: categories of 10 entries from index 10 c (category 0 from 1); the display
    /// order lists 1-299 and ends; entry value k is k + 1.
    static void fill_tables(void);
    /// Puts page `value` (resource 3068 + value) on the disc.
    static void put_page(int value, std::vector<std::uint8_t> page);
};

}  // namespace zukan_test
