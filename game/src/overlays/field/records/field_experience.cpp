/*
 * Turns awarded experience into levels and levels into growth, and keeps the party's money. An
 * award adds to a member's total and then raises levels one at a time until the threshold is no
 * longer met, each level growing the stats and HP before the member is refreshed. Pets exist
 * twice, as a party member and as a pet record, so a level gained in the party is copied to the
 * record. Grazing pets only collect experience from an award; their levels are applied by a
 * separate call. Everything is kept in the saved game's layout.
 */
#include "overlays/field/records/field_experience.h"

#include <algorithm>

#include "core/game_diagnostic.h"
#include "main/main_globals.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/records/field_equipment.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/script/field_script_calls.h"

namespace {

constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_bad_joined_pet = 121;
constexpr std::int32_t k_bad_pet_slot = 499;
/// `words` 104-115 hold the experience that guest partners 0-11 earned with this party.
constexpr int k_guest_words = 104;
// A variant of 12 or more has no word of its own and earns nothing, which keeps the write inside
// words 104-115.
constexpr int k_guests = 12;
/// Record `status_flags` bit 2: the party shares the experience.
constexpr std::uint16_t k_shared_experience = 1u << 2;
constexpr std::int32_t k_level_up_animation = 35;
constexpr std::uint32_t k_all_pending_effects = 0xFFFFFFu;
constexpr std::int32_t k_reset_hp = 50;
// A base of 20 is an effective value of 5.
constexpr std::uint16_t k_reset_stat = 20;
constexpr std::int32_t k_hp_stat = 4;

SavedGameLayout& game(void) { return g_saved_game.layout; }

std::int32_t capped_experience(std::int64_t value) {
    // Callers add in 64 bits, so a large total meets the cap instead of wrapping, and a negative
    // amount stops at 0.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, FIELD_MAX_EXPERIENCE));
}

void add_experience(FieldProgress& progress, std::int32_t amount) {
    progress.experience = static_cast<std::uint32_t>(capped_experience(std::int64_t{progress.experience} + amount));
}

void add_guest_experience(std::int32_t amount) {
    // The member in party slot 1 selects the word: variant 3 adds to words[107].
    const std::uint8_t guest = game().characters[1].info.actions.variant;
    if (guest >= k_guests) return;
    std::int32_t& word = game().words[k_guest_words + guest];
    word = capped_experience(std::int64_t{word} + amount);
}

void grow_stat(FieldStat& stat, std::uint32_t growth) {
    // The cap of 396 holds the effective value, a quarter of it, at 99.
    stat.base = static_cast<std::uint16_t>(std::min<std::uint32_t>(stat.base + growth, FIELD_STAT_BASE_MAX));
}

/// HP grows by the effective value of stat 4, beyond 5 by half.
std::uint16_t grown_hp(std::uint16_t hp, const FieldStat& stat) {
    // Flags 3 ask for both the halving and the HP cap. A base of 84 is 21, which counts as 5 + 16
    // / 2 = 13, so 200 HP become 213. The callers grow the stats first, so the new value counts.
    return static_cast<std::uint16_t>(field_add_stat_increase(hp, stat.base / 4, 3));
}

/// Bit 3 of an accumulator is one point of growth; the accumulator keeps bits 0-2 and gains its rate.
std::uint16_t take_growth_point(std::uint8_t& accumulator, std::uint8_t rate) {
    // The point is read before the rate is added, so it comes from the level before. With rate 5,
    // an accumulator of 6 gives 0 and becomes 11, then gives 1 and becomes 8, then gives 1 and
    // becomes 5.
    const std::uint16_t point = (accumulator >> 3) & 1;
    accumulator = static_cast<std::uint8_t>(((accumulator & 7) + rate) & 15);
    return point;
}

/// One level of a pet's growth applied to the stats, power and totals it feeds.
void grow_from_pet(PetRecord& pet, FieldStat* stats, std::uint16_t& power, std::uint16_t* totals) {
    for (int k = 0; k < FIELD_STAT_COUNT; ++k) {
        // A stat takes its whole accumulator, not one point. Setting it back to the rate
        // afterwards makes anything gathered above the rate count for this level only.
        grow_stat(stats[k], pet.stat_growth[k].accumulator);
        pet.stat_growth[k].accumulator = pet.stat_growth[k].rate;
    }
    // The helper changes a byte through a reference, so the value goes through this local and has
    // to be written back, or the growth would not carry over to the next level.
    std::uint8_t accumulator = static_cast<std::uint8_t>(pet.extra_growth.accumulator);
    power = static_cast<std::uint16_t>(power + take_growth_point(accumulator, static_cast<std::uint8_t>(pet.extra_growth.rate)));
    pet.extra_growth.accumulator = accumulator;
    for (int k = 0; k < 4; ++k) {
        FieldGrowth& growth = pet.total_growth[k];
        accumulator = growth.accumulator;
        totals[k] = static_cast<std::uint16_t>(totals[k] + take_growth_point(accumulator, growth.rate));
        growth.accumulator = accumulator;
    }
}

void renew_pet_effects(PetRecord& pet) {
    // Clears the applied effects and marks all 24 pending bits, so each level starts the effects
    // afresh.
    pet.status.flags.applied_effects = 0;
    pet.status.flags.pending_effects = k_all_pending_effects;
}

void grow_party_pet(FieldCharacterRecord& member) {
    const std::int32_t slot = saved_game_joined_pet(game(), k_bad_joined_pet);
    // With no joined pet nothing grows, although the caller has already raised the member's level.
    if (slot == SAVED_GAME_NONE) return;
    PetRecord& pet = game().pets[slot];
    // The growth counters live in the pet record, while the values they raise are the party
    // member's.
    grow_from_pet(pet, member.stats, member.power, member.equipment_totals);
    pet.power = member.power;
    // The refresh that follows the level-up reads power back from this record; without this line
    // it would restore the old power.
    member.equipment[0].derived.armor_values[0] = member.power;
    for (int k = 0; k < 4; ++k) {
        pet.equipment_totals[k] = member.equipment_totals[k];
        // Keeps the first armour record in step with the totals, for the case where the refresh
        // sums the armour of pets too.
        member.equipment[1].derived.armor_values[k] = member.equipment_totals[k];
    }
    member.hp = grown_hp(member.hp, member.stats[k_hp_stat]);
    // The caller raises the member's level before growing it, so this copies the new level.
    pet.progress.level = member.progress.level;
    pet.hp = member.hp;
    renew_pet_effects(pet);
}

void grow_character(FieldCharacterRecord& member) {
    // The weapon type selects a word with four bits of growth per stat: 0x21 adds 1 to stat 0 and
    // 2 to stat 1. These are base points, four of which make one effective point.
    const std::uint32_t growth = g_field_item_type_stat_growth[member.equipment[0].info.item_type];
    for (int k = 0; k < FIELD_STAT_COUNT; ++k) grow_stat(member.stats[k], (growth >> (4 * k)) & 15);
    member.hp = grown_hp(member.hp, member.stats[k_hp_stat]);
}

bool alive(std::int32_t slot) {
    // A slot counts as living only with a name, an actor and a non-zero HP in the low 24 bits.
    if (game().characters[slot].name[0] == 0) return false;
    const FieldObjectState* state = field_find_object_state(slot);
    return state != nullptr && (state->current_hp & 0x00FFFFFFu) != 0;
}

void give_slot_experience(std::int32_t slot, std::int32_t amount) {
    add_experience(game().characters[slot].progress, amount);
    field_apply_character_level_ups(slot, 1);
}

}  // namespace

void field_award_experience(std::int32_t record_index, std::int32_t amount) {
    if (record_index < 0 || record_index > 2) return;
    const FieldStatusRecord* record = field_find_status_record(record_index);
    if (record == nullptr) return;
    const std::int32_t id = field_status_id(*record);
    if (id == 1) add_guest_experience(amount);
    // Each grazing pet gets an eighth of the full amount, before any sharing; an amount below 8
    // gives it nothing.
    if (id == 0) {
        for (PetRecord& pet : game().pets)
            if (pet.name[0] != 0 && pet.status.flags.grazing) add_experience(pet.progress, amount / 8);
    }
    if ((record->status_flags & k_shared_experience) == 0) {
        give_slot_experience(record_index, amount);
        return;
    }
    // The living are counted before anything is paid, so all shares are equal.
    std::int32_t living = 0;
    for (int k = 0; k < SAVED_GAME_PARTY_SLOTS; ++k) living += alive(k) ? 1 : 0;
    // 100 among three gives 33 each, and the rest is dropped. The outer minimum pays at least 1,
    // and the inner one avoids a division by zero when nobody lives.
    const std::int32_t share = std::max(amount / std::max(living, 1), 1);
    for (int k = 0; k < SAVED_GAME_PARTY_SLOTS; ++k) {
        if (!alive(k)) continue;
        if (k == 1) add_guest_experience(share);
        give_slot_experience(k, share);
    }
}

std::int32_t field_try_character_level_up(std::int32_t index, std::int32_t notify) {
    if (index < 0 || index >= SAVED_GAME_PARTY_SLOTS) return 0;
    FieldCharacterRecord& member = game().characters[index];
    const std::int32_t level = static_cast<std::int32_t>(member.progress.level);
    if (static_cast<std::int32_t>(member.progress.experience) < field_level_threshold(level)) return 0;
    // At the highest level the experience may stay above the threshold; returning 0 here is what
    // ends the caller's loop.
    if (level + 1 > SAVED_GAME_MAX_LEVEL) {
        member.progress.level = SAVED_GAME_MAX_LEVEL;
        return 0;
    }
    member.progress.level = static_cast<std::uint32_t>(level + 1);
    if (member.info.kind.type == FIELD_CHARACTER_PET) grow_party_pet(member);
    else grow_character(member);
    // Has to follow the growth: it derives the effective stats from the new bases and gives the
    // actor its new full HP.
    field_refresh_party_member(index);
    if (notify != 0) field_spawn_shared_animation_actor(index, k_level_up_animation);
    return -1;
}

void field_apply_character_level_ups(std::int32_t index, std::int32_t notify) {
    // Each pass raises one level, so a large award plays out the growth of every level in between.
    while (field_try_character_level_up(index, notify) != 0) {}
}

void field_apply_pet_level_ups(std::int32_t slot) {
    if (slot < 0 || slot >= SAVED_GAME_PETS) {
        record_game_diagnostic(k_bad_data, k_bad_pet_slot, slot, 0);
        return;
    }
    PetRecord& pet = game().pets[slot];
    if (pet.name[0] == 0) return;
    // A pet without experience stays at its level whatever the threshold is.
    while (pet.progress.experience >= 1 &&
           static_cast<std::int32_t>(pet.progress.experience) >= field_level_threshold(static_cast<std::int32_t>(pet.progress.level))) {
        if (pet.progress.level >= SAVED_GAME_MAX_LEVEL) {
            pet.progress.level = SAVED_GAME_MAX_LEVEL;
            break;
        }
        ++pet.progress.level;
        grow_from_pet(pet, pet.stats, pet.power, pet.equipment_totals);
        // The character refresh does not handle pet records, so the effective values are renewed
        // here, once per level.
        for (FieldStat& stat : pet.stats) stat.effective = static_cast<std::uint16_t>(stat.base / 4);
        pet.hp = grown_hp(pet.hp, pet.stats[k_hp_stat]);
        pet.extra_growth.sale_price = static_cast<std::uint16_t>(pet.extra_growth.sale_price + pet.extra_growth.price_growth);
        renew_pet_effects(pet);
    }
}

std::int32_t field_get_next_level_experience(std::int32_t index) {
    if (index < 0 || index >= SAVED_GAME_PARTY_SLOTS) return 0;
    const FieldProgress& progress = game().characters[index].progress;
    const auto level = static_cast<std::int32_t>(progress.level);
    // At the highest level this is the experience already held, so the difference still to earn
    // comes out as 0.
    return level >= SAVED_GAME_MAX_LEVEL ? static_cast<std::int32_t>(progress.experience) : field_level_threshold(level);
}

void field_reset_party_to_level(std::int32_t level) {
    // Exactly the experience that reaching `level` takes.
    const std::int32_t experience = capped_experience((field_experience_slope * (std::int64_t{level} - 1) - 10) * (level - 1));
    for (int k = 0; k < SAVED_GAME_PARTY_SLOTS; ++k) {
        FieldCharacterRecord& member = game().characters[k];
        // Starts from level 1 and replays the growth up to the target, so a character's result
        // depends on the weapon type held now. With a slope of 20, level 5 takes (20 * 4 - 10) * 4
        // = 280 experience.
        member.progress.level = 1;
        member.progress.experience = static_cast<std::uint32_t>(experience);
        member.hp = k_reset_hp;
        for (FieldStat& stat : member.stats) stat.base = k_reset_stat;
        field_apply_character_level_ups(k, 1);
    }
}

std::int32_t field_add_stat_increase(std::int32_t value, std::int32_t increase, std::int32_t flags) {
    // Only the part above 5 is halved, rounded down: 6 counts as 5 and 11 as 8.
    if ((flags & 1) != 0 && increase > 5) increase = (increase - 5) / 2 + 5;
    const std::int32_t result = value + increase;
    return (flags & 2) != 0 && result > FIELD_MAX_HP - 1 ? FIELD_MAX_HP : result;
}

void field_add_money(std::int32_t recipient, std::uint32_t amount) {
    // The recipient does not choose a purse: the party has one, and a number above 2 only drops
    // the payment.
    if (recipient > 2) return;
    field_receive_money(amount);
}

std::int32_t field_receive_money(std::uint32_t amount) {
    std::uint32_t& money = game().money;
    // The 64-bit sum keeps a large amount from wrapping below the cap. What exceeds the cap is
    // lost, and the result is still 1.
    money = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{money} + amount, FIELD_MAX_MONEY));
    return 1;
}

std::int32_t field_spend_money(std::uint32_t amount) {
    std::uint32_t& money = game().money;
    // The amount has to be less than the money held: with 100, 99 is paid and 100 is refused with
    // nothing taken.
    if (money <= amount) return 0;
    money -= amount;
    return 1;
}
