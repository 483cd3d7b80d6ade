// The transfer block of the PocketStation pet file: what the pet takes with it from the saved game.
// Only the NTSC-J disc's pet reads it; the NTSC-U disc sends the file as the disc gives it.
#include <cstring>

#include "main/main_globals.h"
#include "overlays/carda/carda_private.h"

namespace {

constexpr std::int32_t k_last_land = 31;
constexpr std::int32_t k_last_early_land = 6;
constexpr std::int32_t k_first_spirit_land = 7;
/// Land 6's record, and the record that stands for land 24 when its flag 4 is set.
constexpr std::int32_t k_land_6_record = 32;
constexpr std::int32_t k_land_24_record = 33;
constexpr std::uint8_t k_maxed_spirit_level = 6;

bool passed_over(std::int32_t land) { return land == 14 || land == 20 || land == 22 || land == 28 || land == 29; }

void fill_lands(CardPetTransfer& block) {
    const FieldLandRecord* lands = g_saved_game.layout.lands;
    std::uint8_t early = 0, count = 0;
    std::uint32_t bits = 0, bit = 1;
    std::uint8_t* spirit = block.maxed_spirits;
    for (std::int32_t land = 1; land <= k_last_land; ++land) {
        if (passed_over(land)) continue;
        const FieldLandRecord* record = &lands[land == 6 ? k_land_6_record : land];
        bool present = false;
        if (land == 24 && lands[k_land_24_record].flags.cleared) {
            record = &lands[k_land_24_record];
            present = true;
        } else {
            present = record->flags.placed != 0;
        }
        if (present) {
            bits |= bit;
            ++count;
            if (land <= k_last_early_land) ++early;
        }
        if (land >= k_first_spirit_land) {
            std::uint8_t maxed = 0;
            for (std::int32_t i = 0; present && i < FIELD_SPIRIT_COUNT; ++i)
                if (record->levels[i] == k_maxed_spirit_level) maxed |= static_cast<std::uint8_t>(1u << i);
            *spirit++ = maxed;
        }
        bit <<= 1;
    }
    block.early_land_count = early;
    block.land_count = count;
    block.land_bits = static_cast<std::int32_t>(bits);
}

}  // namespace

void card_prepare_pet_transfer(std::uint8_t* resource, const PetRecord* pet) {
    if (!SOV_JP || pet == nullptr) return;
    CardPetTransfer block;
    std::memcpy(&block, resource + CARD_PET_TRANSFER_AT, sizeof block);
    block.egg_species = pet->egg_species;
    block.level = static_cast<std::uint8_t>(pet->progress.level);
    block.growth_delta = 0;
    block.reward_count = 0;
    std::memset(block.rewards, 0, sizeof block.rewards);
    block.pet = *pet;
    fill_lands(block);
    std::memcpy(resource + CARD_PET_TRANSFER_AT, &block, sizeof block);
}
