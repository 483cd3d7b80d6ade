/*
 * Builds the shop's image in memory: an id word at the start, then four text tables in one archive
 * and a table of 16-bit prices, both placed by global name.
 */
#include "demodisc/demo_shop.h"

#include <cstring>
#include <string>

#include "demodisc/demo_party.h"
#include "demodisc/demo_strings.h"
#include "demodisc/demo_town.h"
#include "support/unit_image.h"

extern const SovUnit sov_unit_shop;

namespace demo_disc {

namespace {

constexpr std::uint32_t k_shop_id = 7;
constexpr int k_kinds = 256;

}  // namespace

// Apart from the produce kind, prices for kinds from 0 up cycle through 5 to 11: kind 9 gives 5 +
// 2 = 7.
int demo_sell_price(int kind) { return kind == k_demo_produce_kind ? k_demo_produce_sell_price : 5 + kind % 7; }

std::vector<std::uint8_t> demo_shop_image(void) {
    TestUnitImage image(sov_unit_shop);
    std::memcpy(image.bytes.data(), &k_shop_id, sizeof k_shop_id);
    std::vector<std::string> descriptions, names;
    // Both lists are filled in kind order, so a kind's number is its index in either table.
    for (int k = 0; k < k_kinds; ++k) {
        descriptions.push_back(demo_item_kind_description(k));
        names.push_back(demo_item_kind_name(k));
    }
    // The archive: a section count (the shop reads its low half), then four section offsets from
    // byte 4, then the sections.
    const std::vector<std::uint8_t> archive =
        archive_bytes(4, {text_table_bytes(descriptions), text_table_bytes(names),
                          text_table_bytes(demo_equipment_type_names()), text_table_bytes(demo_spell_names())});
    std::memcpy(image.at("g_shop_text_archive"), archive.data(), archive.size());
    // Each price takes two bytes, so kind 3's lies at offset 6.
    for (std::uint32_t k = 0; k < k_kinds; ++k)
        image.put16("g_shop_item_sell_prices", 2 * k, static_cast<std::uint16_t>(demo_sell_price(static_cast<int>(k))));
    return image.bytes;
}

}  // namespace demo_disc
