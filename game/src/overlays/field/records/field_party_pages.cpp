// The golems' palettes as the field shows them and the party members' script pages.
#include <algorithm>
#include <cstring>

#include "cd/cd_queue.h"
#include "common/script_shared_globals.h"
#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_queries.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/saved_game.h"

extern std::uint8_t g_field_golem_palettes[1024];
extern std::uint8_t g_field_golem_portrait_palettes[1024];

namespace {

constexpr int k_palette_bytes = 32;
constexpr int k_palettes = 32;
/// The action records of a third member's page go this far into the action table.
constexpr std::size_t k_page_actions_offset = 800;
/// The page's three offset words.
constexpr std::int32_t k_page_head_bytes = 12;

const std::uint8_t* palette(std::int32_t p) {
    return g_field_golem_palettes + static_cast<std::size_t>(p & (k_palettes - 1)) * k_palette_bytes;
}

std::uint32_t word(const std::uint8_t* file, int n) {
    std::uint32_t w;
    std::memcpy(&w, file + 4 * n, sizeof w);
    return w;
}

}  // namespace

void field_upload_golem_palettes(void) {
    if (g_saved_game_ctx == nullptr) return;
    for (int g = 0; g < SAVED_GAME_GOLEMS; ++g) {
        const GolemRecord& golem = g_saved_game_ctx->golem_records[g];
        if (golem.name[0] == 0) continue;
        RECT place{256, static_cast<short>(496 + g), 16, 1};
        sov_graphics_upload(&place, palette(golem.palette));
    }
}

void field_copy_golem_portrait_palette(std::uint8_t* destination, std::int32_t p) {
    std::memcpy(destination,
                g_field_golem_portrait_palettes + static_cast<std::size_t>(p & (k_palettes - 1)) * k_palette_bytes,
                k_palette_bytes);
}

void field_load_party_script_page(std::int32_t party_slot, std::int32_t resource_id) {
    if (party_slot < 0 || party_slot >= FIELD_PARTY_SCRIPT_PAGES || g_field_cd_buffer == nullptr) return;
    const std::int32_t read = cdrom_queue_read(resource_id, g_field_cd_buffer);
    cdrom_wait_queue_empty();
    // Only the bytes read are used: a page that could not be read leaves everything as it was, and
    // offsets or counts that run past the file stop at its end.
    if (read < k_page_head_bytes) return;
    const auto size = static_cast<std::uint32_t>(read);
    const std::uint8_t* file = g_field_cd_buffer;
    auto* actions = reinterpret_cast<std::uint8_t*>(g_field_resource_actions);
    const std::uint32_t records_at = word(file, 0);
    if (party_slot == 2 && records_at <= size - 4) {
        const std::uint8_t* records = file + records_at;
        std::uint32_t count;
        std::memcpy(&count, records, sizeof count);
        const std::size_t room = (sizeof g_field_resource_actions - k_page_actions_offset) / 8;
        count = static_cast<std::uint32_t>(std::min<std::size_t>({count, room, (size - records_at - 4) / 8}));
        std::memcpy(actions + k_page_actions_offset, records + 4, static_cast<std::size_t>(count) * 8);
    }
    const std::uint32_t start = word(file, 1), end = std::min(word(file, 2), size);
    const std::size_t bytes = end > start ? std::min<std::size_t>(end - start, FIELD_PARTY_SCRIPT_PAGE_BYTES) : 0;
    std::memcpy(g_field_party_script_pages + static_cast<std::size_t>(party_slot) * FIELD_PARTY_SCRIPT_PAGE_BYTES,
                file + start, bytes);
}
