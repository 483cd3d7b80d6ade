/*
 * Builds a save image in the caller's buffer and checks one that is handed in. Building first
 * brings the running game's play time and summary up to date, copies the game behind the header,
 * changes a few fields in the copy alone, and then sums the bytes. An unfinished title, when
 * supplied, goes in after the sum, so the finished prefix has to be put back before the image
 * validates.
 */
#include "common/card_save_file.h"

#include <cstring>

#include "card/card_host.h"
#include "common/card_names.h"
#include "core/frame_wait.h"
#include "core/game_random.h"
#include "main/main_globals.h"

namespace {

constexpr std::uint32_t k_checksum_bias = 0x414E410;
constexpr std::size_t k_title_offset = offsetof(SaveFileHeader, title);
constexpr std::size_t k_cleared_cut = 511;  // the builder clears header bytes 4 to 511
constexpr std::uint8_t k_cleared_mark[2] = {0x81, 0xF4};
constexpr std::uint8_t k_full_width_dash[2] = {0x81, 0x7C};
constexpr std::uint8_t k_full_width_colon[2] = {0x81, 0x46};
constexpr std::uint8_t k_full_width_zero[2] = {0x82, 0x4F};
constexpr std::int32_t k_frames_per_hour = 216000;
constexpr std::int32_t k_frames_per_minute = 3600;
// A saved game resumes at spawn point 6 of its entry scene.
constexpr std::uint32_t k_saved_spawn_id = 6;
constexpr std::uint32_t k_spawn_id_mask = 0x1FFFFFF;
constexpr int k_icon_sets = 10;
constexpr std::size_t k_icon_set_bytes = 32 + 2 * 128;
constexpr std::uint8_t k_no_party_icon = 127;
constexpr std::uint8_t k_golem_icon_base = 79;
constexpr std::uint8_t k_guest_icon_base = 14;
constexpr std::uint8_t k_pet_icon_base = 2;

std::uint32_t read32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void write32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

void copy_icon(std::uint8_t* file, const SaveFileSources& sources, std::int32_t set) {
    if (sources.icon_table == nullptr || static_cast<std::size_t>(set + 1) * 4 > sources.icon_table_size) return;
    const auto offset = static_cast<std::int32_t>(read32(sources.icon_table + set * 4));
    // The offsets come from the disc: a set outside the table leaves the icon blank.
    if (offset < 4 || static_cast<std::size_t>(offset) - 4 + k_icon_set_bytes > sources.icon_table_size) return;
    // Offsets count from four bytes before the table. One copy of 288 bytes fills clut and both
    // icon_frames because they adjoin in the header.
    std::memcpy(file + offsetof(SaveFileHeader, clut), sources.icon_table + offset - 4, k_icon_set_bytes);
}

// Appends `bytes` to the title when they fit before its last byte (kept for the NUL).
bool append(std::uint8_t* title, std::size_t& at, const std::uint8_t* bytes, std::size_t n) {
    // With at at 62, two more bytes would make 64 and are refused, so byte 62 is left for the NUL.
    if (at + n >= CARD_TITLE_BYTES) return false;
    std::memcpy(title + at, bytes, n);
    at += n;
    return true;
}

void write_title_numbers(std::uint8_t* title, std::int32_t save_number, std::int32_t play_time,
                         const SavedGameLayout& game, const GlyphCharts& charts) {
    const std::int32_t hours = play_time / k_frames_per_hour;
    // 234,000 frames give 1 hour and 65 - 60 = 5 minutes, shown as 1:05 thanks to the extra zero
    // below.
    const std::int32_t minutes = play_time / k_frames_per_minute - hours * 60;
    std::uint8_t text[CARD_TITLE_BYTES * 2];
    std::uint8_t* p = format_decimal(text, save_number);
    std::memcpy(p, k_full_width_dash, 2);
    p = format_decimal(p + 2, hours);
    std::memcpy(p, k_full_width_colon, 2);
    p += 2;
    if (minutes < 10) {
        std::memcpy(p, k_full_width_zero, 2);
        p += 2;
    }
    p = format_decimal(p, minutes);
    std::size_t at = SAVE_TITLE_PREFIX_BYTES;
    append(title, at, text, static_cast<std::size_t>(p - text));
    // The hero's name, cut at a whole character where the title field ends.
    std::uint8_t name[sizeof game.characters[0].name + 1] = {};
    std::memcpy(name, game.characters[0].name, sizeof game.characters[0].name);
    std::uint8_t expanded[sizeof name * 2 + 1];
    expand_text_glyph_codes(charts, expanded, sizeof expanded, name);
    for (std::size_t i = 0; expanded[i] != 0 && append(title, at, expanded + i, 2); i += 2) {
    }
    title[at] = 0;
}

void refresh_summary(SavedGameLayout& game) {
    const FieldCharacterRecord* party = game.characters;
    game.spawn.party_icon_0 = party[0].info.kind.type;
    if (party[1].name[0] == 0) {
        game.location.party_icon_1 = k_no_party_icon;
    } else {
        const std::uint8_t type = party[1].info.kind.type;
        // Types 0 and 1 are their own icon number; the others use variant + 2, so variant 3 gives
        // 5.
        game.location.party_icon_1 = type <= 1 ? type : (party[1].info.actions.variant + k_pet_icon_base) & 0x7F;
    }
    if (party[2].name[0] == 0) {
        game.location.party_icon_2 = k_no_party_icon;
    } else if (party[2].info.kind.type == FIELD_CHARACTER_GOLEM) {
        // Variant 3 gives 82 here and 17 in the last branch. This function writes icon_palette in
        // this branch alone; otherwise it keeps its earlier value.
        game.location.party_icon_2 = (party[2].info.actions.variant + k_golem_icon_base) & 0x7F;
        // Only a golem record that exists gives its palette.
        const std::int32_t golem = game.joined_golem;
        if (golem >= 0 && golem < SAVED_GAME_GOLEMS)
            game.icon_palette = static_cast<std::uint8_t>(game.golem_records[golem].palette);
    } else {
        game.location.party_icon_2 = (party[2].info.actions.variant + k_guest_icon_base) & 0x7F;
    }
    std::memcpy(game.summary_name, party[0].name, sizeof game.summary_name);
    game.summary_level = static_cast<std::uint8_t>(party[0].progress.level);
    game.summary_weapon_power = reinterpret_cast<const std::uint8_t*>(&party[0].equipment[0])[36];
    std::uint8_t pending = 0;
    for (const FieldItemRecord& item : game.pending_items)
        if (item.name[0] != 0) ++pending;
    game.summary_slot_count = pending;
}

}  // namespace

std::int32_t compute_save_checksum(const std::uint8_t* save_data) {
    std::uint32_t sum = 0;
    // At most 13,280 x 255 x 2 is added to the bias, so the 32-bit result cannot wrap.
    for (std::size_t i = 0; i < SAVE_CHECKED_BYTES; ++i) sum += save_data[i];
    return static_cast<std::int32_t>(2 * sum + k_checksum_bias);
}

std::int32_t validate_save_file(const std::uint8_t* file) {
    const auto checksum = static_cast<std::int32_t>(read32(file + offsetof(SaveFile, checksum)));
    const auto magic = static_cast<std::int32_t>(read32(file + offsetof(SaveFile, magic)));
    return checksum == compute_save_checksum(file) && magic == SAVE_FILE_MAGIC ? 1 : 0;
}

std::int32_t save_icon_set(std::int32_t artifact_count) {
    // 3 artifacts give 27 / 26 = 1, 25 give 8 and 26 give 9; larger counts stay at 9.
    const std::int32_t set = artifact_count * 9 / 26;
    return set < k_icon_sets - 1 ? set : k_icon_sets - 1;
}

void card_build_save_file(std::uint8_t* file, SavedGame& game, std::int32_t save_number,
                          const SaveFileSources& sources) {
    SavedGameLayout& running = game.layout;
    write32(file, SAVE_HEADER_WORD);
    // Must come before the icon and title, which fill parts of this range. It runs 128 bytes past
    // the 384-byte header into the saved game, which is copied in later.
    std::memset(file + 4, 0, k_cleared_cut + 1 - 4);
    copy_icon(file, sources, save_icon_set(running.control.artifact_count));

    std::uint8_t* title = file + k_title_offset;
    for (int i = 0; i < 24 && sources.title_template != nullptr && (title[i] = sources.title_template[i]) != 0; ++i) {
    }
    // Overwrites bytes 8 and 9 of the template, inside the 18-byte prefix, so restore_save_title
    // has to put the mark in again.
    if (running.options.game_cleared) std::memcpy(title + 8, k_cleared_mark, 2);

    const auto now = static_cast<std::uint32_t>(sov_time_frames());
    // Unsigned arithmetic keeps the difference right when the frame counter wraps. With 1,000
    // frames played, origin 500 and now 800, the play time becomes 1,300.
    running.play_time =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(running.play_time) + now - g_playtime_vsync_origin);
    // Without this the next save would count the same frames again.
    g_playtime_vsync_origin = now;
    write_title_numbers(title, save_number, running.play_time, running, sources.charts);

    // Comes before the copy so that the save holds the fresh summary.
    refresh_summary(running);
    std::uint8_t* copy = file + offsetof(SaveFile, saved_game);
    sov_native_save_copy(game.bytes, copy, static_cast<std::int32_t>(SAVED_GAME_SNAPSHOT_BYTES));
    const std::size_t spawn_at = offsetof(SavedGameLayout, spawn);
    // Only the copy changes, so the running game keeps its own spawn point. The low 25 bits become
    // 6 and the top 7 stay.
    write32(copy + spawn_at, (read32(copy + spawn_at) & ~k_spawn_id_mask) | k_saved_spawn_id);
    const auto r1 = static_cast<std::uint32_t>(sov_native_rand());
    const auto r2 = static_cast<std::uint32_t>(sov_native_rand());
    // Of r2 only the lowest bit survives the cut to 16 bits, as bit 15.
    const auto save_id = static_cast<std::uint16_t>(r1 | r2 << 15);
    std::memcpy(copy + offsetof(SavedGameLayout, identity) + offsetof(SaveIdentity, save_id), &save_id, 2);

    // Taken once the finished title and the patched copy are in place. Both words lie past the
    // summed range, so writing them does not alter the sum.
    write32(file + offsetof(SaveFile, checksum), static_cast<std::uint32_t>(compute_save_checksum(file)));
    write32(file + offsetof(SaveFile, magic), SAVE_FILE_MAGIC);
    // Until the written file is given its finished title, its bytes do not match the checksum.
    if (sources.bad_title_template != nullptr) std::memcpy(title, sources.bad_title_template, SAVE_TITLE_PREFIX_BYTES);
}

// The checksum was taken over the finished title, so the template and `cleared` must be those of
// the build for the file to validate. The numbers and name from byte 18 on stay as built.
void restore_save_title(std::uint8_t* header, const std::uint8_t* title_template, bool cleared) {
    std::memcpy(header + k_title_offset, title_template, SAVE_TITLE_PREFIX_BYTES);
    if (cleared) std::memcpy(header + k_title_offset + 8, k_cleared_mark, 2);
}
