// Brings the field's runtime party in line with the saved game after the menu, a card load or the
// field's start: sound output, vibration, the player records and the per-player action table the
// pause screen and the field's combat read.
#include <cstring>

#include "cd/cd_stream.h"
#include "common/card_screen.h"
#include "common/script_shared_globals.h"
#include "main/audio/sound_calls.h"
#include "main/controller/controller.h"
#include "main/controller/controller_types.h"
#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/saved_game.h"

namespace {

// Copies the saved party into the runtime records in two passes. The first, skipped on a refresh,
// decides who is present and of what kind; the second goes through the present members and updates
// weapon, hit points and actions. The passes communicate through each record's `head`: bit 0 marks
// presence and the high byte holds the weapon type, which is compared with the equipped weapon to
// detect a change. A pet or golem in the third slot gets its actions from a script page instead of
// its saved skills.
constexpr std::uint8_t k_no_skill = 255;
// These top five flag bits of a skill entry survive a rebuild; the rest are written anew.
constexpr std::uint16_t k_kept_half1 = 0xF800;
constexpr std::int32_t k_script_page_base = 2715;
constexpr std::uint8_t k_no_params[2] = {0, 0};
// Stands in for an instrument index past the four a character carries, giving spirit 0 and spell
// 0.
const FieldItemRecord k_no_instrument{};

bool named(const FieldCharacterRecord& character) { return character.name[0] != 0; }

std::int32_t weapon_type(const FieldPlayerRecord& record) { return record.head >> 8; }

void set_weapon_type(FieldPlayerRecord& record, std::int32_t w) {
    record.head = static_cast<std::uint16_t>((record.head & 0xFF) | (w << 8));
}

std::uint16_t instrument_icon(int spirit) {
    const CardProgram icons = card_image_global("field", "g_field_instrument_icons");
    const auto at = static_cast<std::size_t>(spirit) * 2;
    // Icons are 16-bit entries; a spirit whose entry would run past the data gets icon 0.
    if (at + 2 > icons.size) return 0;
    std::uint16_t icon;
    std::memcpy(&icon, icons.bytes + at, sizeof icon);
    return icon;
}

void set_player_kind(FieldPlayerRecord& record, const FieldCharacterRecord& character) {
    if (!named(character)) {
        record.head &= static_cast<std::uint16_t>(~1u);
        record.character_id = 0;
        record.character_kind = 1;
        return;
    }
    record.head |= 1;
    // 255 differs from an ordinary weapon type, so `update_weapon` then sees a change and sets the
    // weapon parameters and hit points even if the same weapon is still equipped.
    set_weapon_type(record, 255);
    const int type = character.info.kind.type;
    const std::uint8_t variant = character.info.actions.variant;
    switch (type) {
    case 0:
    case 1:
        // Types 0 and 1 are stored in bit 1 of `head`, leaving the presence bit and the weapon
        // byte alone.
        record.head = static_cast<std::uint16_t>((record.head & ~2u) | (type << 1));
        record.character_kind = 0;
        break;
    case FIELD_CHARACTER_GUEST:
        record.character_id = variant;
        record.character_kind = 1;
        break;
    case FIELD_CHARACTER_PET:
        record.character_id = variant;
        record.character_kind = 2;
        break;
    case FIELD_CHARACTER_GOLEM:
        // Golem ids start at 65 in the numbering shared with pets: variant 3 becomes 68, which
        // selects script page 68 + 2715 = 2783.
        record.character_id = static_cast<std::uint8_t>(variant + 65);
        record.character_kind = 2;
        break;
    default: break;
    }
}

// Only weapon types 1 and 2 can hide the shield, and only when none of the three armor pieces is a
// shield.
bool hides_shield(const FieldCharacterRecord& character, std::int32_t w) {
    if (w != 1 && w != 2) return false;
    for (int e = 1; e < 4; ++e) {
        const FieldItemRecord& armour = character.equipment[e];
        const auto* info = reinterpret_cast<const std::uint8_t*>(&armour.info);
        if (armour.name[0] != 0 && info[1] == 1) return false;  // category 1, item type 0: a shield
    }
    return true;
}

void update_weapon(int p, const FieldCharacterRecord& character, std::int32_t refresh_only) {
    FieldPlayerRecord& record = g_field_player_records[p];
    const std::int32_t w = character.equipment[0].info.item_type;
    if (w != weapon_type(record)) {
        set_weapon_type(record, w);
        if (p < 2) field_apply_weapon_action_params(p);
        // A full rebuild starts the member at full hit points. A refresh leaves them alone, so
        // changing weapons does not heal, and at most reloads the weapon's sounds.
        if (refresh_only == 0) {
            FieldObjectState& state = g_field_object_states[p];
            state.maximum_hp = character.hp;
            state.current_hp = character.hp;
            // Only the low 24 bits take the hit points; the top byte is kept.
            state.hp_display = (state.hp_display & 0xFF000000u) | character.hp;
        } else if (p < 2 && g_field_scene_mode_bit != 0) {
            field_load_weapon_sfx_table(p, w);
        }
    }
    // Worked out on every call, since a shield can be put on or taken off without the weapon
    // changing.
    record.hide_shield_sprite = hides_shield(character, w) ? 1 : 0;
}

void fill_actions(int p, const FieldCharacterRecord& character, std::int32_t w) {
    // Entries 0 and 1 hold the commands and 4 to 7 the skills; 2 and 3 are not touched.
    FieldActionSlot* entries = g_field_resource_actions[p];
    for (int c = 0; c < 2; ++c) {
        const std::uint8_t k = character.info.actions.commands[c];
        entries[c].command = k;
        const std::uint8_t* params = k < 82 ? g_field_action_animation_parameters[k] : k_no_params;
        entries[c].animation = params[0];
        entries[c].parameter = params[1];
    }
    for (int s = 0; s < 4; ++s) {
        const std::uint8_t g = character.info.actions.skills[s];
        FieldActionSlot& entry = entries[4 + s];
        const std::uint16_t kept = entry.flags & k_kept_half1;
        // Has to be tested first: 255 also has bit 0x80 set and would otherwise be read as
        // instrument 127.
        if (g == k_no_skill) {
            entry = {0, static_cast<std::uint16_t>(kept | 0x00FF), 0, 0};
        } else if (g & 0x80) {
            // With bit 0x80 set, the low bits are an instrument index: 0x82 means the third
            // instrument.
            const int index = g & 0x7F;
            const FieldItemRecord& instrument = index < 4 ? character.instruments[index] : k_no_instrument;
            const int spirit = instrument.derived.instrument.spirit, spell = instrument.derived.instrument.spell;
            entry.command = 0;
            entry.flags = static_cast<std::uint16_t>(kept | 0x0400 | (spell >> 1));
            entry.animation = instrument_icon(spirit);
            // Each spirit spans 14 values, and even spells add 0x0800: spirit 2 with spell 5 gives
            // 0x8039, with spell 4 0x8838.
            entry.parameter = static_cast<std::uint16_t>(0x8018 + spirit * 14 + spell + (spell % 2 == 0 ? 0x0800 : 0));
        } else {
            // Each weapon type spans 24 skill values: weapon 2 with skill 5 gives 0x8088 + 48 + 5
            // = 0x80BD.
            entry = {static_cast<std::uint16_t>(0x8000 | g), static_cast<std::uint16_t>(kept | 0x00FF), 2,
                     static_cast<std::uint16_t>(0x8088 + w * 24 + g)};
        }
    }
}

}  // namespace

void field_rebuild_party_actions(std::int32_t refresh_only) {
    if (g_saved_game_ctx == nullptr) return;
    const SavedGameLayout& game = *g_saved_game_ctx;
    sov_sound_set_mono(game.options.stereo == 0 ? 1 : 0);
    cdrom_set_audio_volume(127, static_cast<std::int32_t>(game.options.stereo));
    ControllerPortState* ports = sov_input_ports();
    const FieldCharacterRecord& second = game.characters[1];
    ports[0].actuators_enabled = static_cast<std::uint8_t>(game.options.vibration);
    // The second pad vibrates only if slot 1 is occupied and controlled by a pad.
    ports[1].actuators_enabled =
        static_cast<std::uint8_t>(game.options.vibration && second.info.kind.pad_controlled && named(second));
    // Must precede the loop below, which skips members by the presence bit set here.
    if (refresh_only == 0) {
        for (int p = 0; p < 3; ++p) set_player_kind(g_field_player_records[p], game.characters[p]);
        field_upload_golem_palettes();
    }
    for (int p = 0; p < 3; ++p) {
        FieldPlayerRecord& record = g_field_player_records[p];
        if ((record.head & 1) == 0) continue;
        const FieldCharacterRecord& character = game.characters[p];
        field_reset_party_control_mode(p);
        update_weapon(p, character, refresh_only);
        // The page loader writes this member's records into the action table itself, so
        // `fill_actions` must not run for it.
        if (p == 2 && record.character_kind == 2) {
            field_load_party_script_page(2, record.character_id + k_script_page_base);
            break;
        }
        // Reads the weapon type after `update_weapon` has stored the current one, as the skill
        // parameters depend on it.
        fill_actions(p, character, weapon_type(record));
    }
    field_refresh_party_routes();
}
