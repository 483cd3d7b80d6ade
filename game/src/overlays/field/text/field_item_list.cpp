// The dialog's short item list, the saved game's inventory records, the scene stored on entry and
// the two portrait palettes of the field image.
#include <cstring>

#include "common/script_shared_globals.h"
#include "core/game_diagnostic.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/text/field_text_internal.h"

// Collects the dialog's item entries in two parallel arrays with one count, and manages the saved
// game's inventory records, its scene settings and the portrait palettes. Dialog entries are
// appended first and merged in place afterwards. An inventory record counts as used when the first
// byte of its name is not 0; searching and compacting both rest on that test, so clearing this
// byte alone frees a record.
extern std::uint8_t g_field_portrait_palettes[68];

namespace {

constexpr int k_palette_bytes = 32;
constexpr int k_portrait_palettes = 2;

bool used(const FieldItemRecord& r) { return r.name[0] != 0; }

}  // namespace

void field_append_dialog_item(const std::uint8_t* text, int quantity) {
    if (g_field_dialog_item_count < 0 || g_field_dialog_item_count >= FIELD_DIALOG_ITEM_CAPACITY) return;
    // Only the pointer is kept, so the text must stay valid for as long as the list is used.
    g_field_dialog_item_texts[g_field_dialog_item_count] = const_cast<std::uint8_t*>(text);
    g_field_dialog_item_quantities[g_field_dialog_item_count] = static_cast<std::uint8_t>(quantity);
    ++g_field_dialog_item_count;
}

void field_merge_dialog_items(void) {
    int count = g_field_dialog_item_count;
    if (count > FIELD_DIALOG_ITEM_CAPACITY) count = FIELD_DIALOG_ITEM_CAPACITY;
    // Texts match by address, not by content, and entries with quantity 0 are left alone. For
    // texts A, B, A with quantities 1, 2, 3 the third entry goes into the first: A 4, B 2. After a
    // removal i stays put, because the next entry has moved into its place.
    for (int i = 1; i < count;) {
        int into = -1;
        if (g_field_dialog_item_quantities[i] != 0) {
            for (int k = 0; k < i && into < 0; ++k) {
                const bool same = g_field_dialog_item_texts[k] == g_field_dialog_item_texts[i];
                if (g_field_dialog_item_quantities[k] != 0 && same) into = k;
            }
        }
        if (into < 0) {
            ++i;
            continue;
        }
        g_field_dialog_item_quantities[into] =
            static_cast<std::uint8_t>(g_field_dialog_item_quantities[into] + g_field_dialog_item_quantities[i]);
        for (int k = i; k + 1 < count; ++k) {
            g_field_dialog_item_texts[k] = g_field_dialog_item_texts[k + 1];
            g_field_dialog_item_quantities[k] = g_field_dialog_item_quantities[k + 1];
        }
        --count;
    }
    g_field_dialog_item_count = count;
}

FieldItemRecord* field_find_free_inventory_record(void) {
    for (FieldItemRecord& r : g_saved_game_ctx->items)
        if (!used(r)) return &r;
    return nullptr;
}

void field_copy_inventory_record(FieldItemRecord* destination, const FieldItemRecord* source) {
    std::memmove(destination, source, sizeof *destination);
}

// The write position never passes the read position, so no used record is overwritten before it
// has moved. With records 0 and 2 used, record 2 goes to place 1 and the names from place 2 on are
// emptied.
void field_compact_inventory(void) {
    FieldItemRecord* items = g_saved_game_ctx->items;
    int kept = 0;
    for (int i = 0; i < SAVED_GAME_ITEMS; ++i) {
        if (!used(items[i])) continue;
        if (i != kept) field_copy_inventory_record(&items[kept], &items[i]);
        ++kept;
    }
    for (int i = kept; i < SAVED_GAME_ITEMS; ++i) items[i].name[0] = 0;
}

void field_store_entry_settings(std::int32_t scene, std::int32_t object, std::int32_t music, std::int32_t spawn,
                                std::int32_t sound_bank, std::int32_t secondary_music) {
    SavedGameLayout* game = g_saved_game_ctx;
    game->scene_id = static_cast<std::uint16_t>(scene);
    game->object_id = static_cast<std::uint8_t>(object);
    game->music_id = static_cast<std::uint8_t>(music);
    // Only the low 25 bits of the spawn are kept, and 18 of the land below, which comes from the
    // global and not from an argument.
    game->spawn.id = static_cast<std::uint32_t>(spawn) & 0x1FFFFFF;
    game->sound_bank_id = static_cast<std::int16_t>(sound_bank);
    game->secondary_music_id = static_cast<std::int8_t>(secondary_music);
    game->location.current_land = g_current_land & 0x3FFFF;
    game->compatibility_tag = static_cast<std::uint8_t>(g_save_compatibility_tag);
}

void field_copy_portrait_palette(std::uint8_t* dest, std::int32_t index) {
    // The image holds two palettes; another index would read past them.
    if (index < 0 || index >= k_portrait_palettes) {
        // A bad index leaves dest unwritten.
        record_game_diagnostic(field_text::k_bad_data, field_text::k_diag_palette, index, 0);
        return;
    }
    std::memcpy(dest, g_field_portrait_palettes + k_palette_bytes * index, k_palette_bytes);
}
