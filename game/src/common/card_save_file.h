#pragma once
// This game's memory-card save: 16,384 bytes of the console's card file header, the saved game, a
// checksum and a magic. Existing saves fix every byte, so the layout is a file format.
#include <cstddef>
#include <cstdint>

#include "card/card_host.h"
#include "common/glyph_cache.h"
#include "overlays/field/records/saved_game_layout.h"

struct SaveFileHeader {
    std::uint8_t magic[2];  ///< "SC"
    std::uint8_t icon_type;
    std::uint8_t block_count;
    std::uint8_t title[64];  ///< two 32-byte Shift-JIS lines, one NUL-terminated string
    std::uint8_t reserved[28];
    std::uint8_t clut[32];  ///< the icon's 16 colours
    std::uint8_t icon_frames[2][128];
};
static_assert(sizeof(SaveFileHeader) == 384);

struct SaveFile {
    SaveFileHeader header;
    SavedGameLayout saved_game;
    std::int32_t checksum;
    std::int32_t magic;
    std::uint8_t unused[3096];
};
static_assert(sizeof(SaveFile) == SOV_CARD_SAVE_SIZE);
static_assert(offsetof(SaveFile, checksum) == 13280 && offsetof(SaveFile, magic) == 13284);

constexpr std::size_t SAVE_FILE_BYTES = sizeof(SaveFile);
constexpr std::size_t SAVE_CHECKED_BYTES = offsetof(SaveFile, checksum);
constexpr auto SAVE_FILE_MAGIC = static_cast<std::int32_t>(SOV_CARD_SAVE_MAGIC);
/// "SC", a two-frame icon, two blocks: the first header word.
constexpr std::uint32_t SAVE_HEADER_WORD = 0x02124353;
/// Title bytes that the title templates give.
constexpr int SAVE_TITLE_PREFIX_BYTES = 18;

/// The CARDA image's title templates and icon sets, the glyph charts for the hero's name.
struct SaveFileSources {
    const std::uint8_t* title_template;      ///< 24 bytes: a finished save
    const std::uint8_t* bad_title_template;  ///< 28 bytes: a save still being written
    const std::uint8_t* icon_table;          ///< ten offsets, each to a palette + 4 and two frames
    std::size_t icon_table_size;
    GlyphCharts charts;
};

/// 2 x the sum of the first 13,280 bytes + 0x414E410, in 32 bits.
std::int32_t compute_save_checksum(const std::uint8_t* save_data);
/// 1 when the checksum and magic words match the file's bytes, else 0.
std::int32_t validate_save_file(const std::uint8_t* file);
/// Icon set of a game with `artifact_count` artifacts placed: 0-9.
std::int32_t save_icon_set(std::int32_t artifact_count);

/// Builds the save of the running game into `file` (16,384 bytes; bytes past the magic are kept),
/// numbered `save_number`: counts the play time up to now and refreshes the game's summary. The
/// title marks the save unfinished until `restore_save_title` finishes it, which the save write
/// does before the save goes to the card.
void card_build_save_file(std::uint8_t* file, SavedGame& game, std::int32_t save_number,
                          const SaveFileSources& sources);
/// Gives a save's header its finished title prefix, with the cleared-game mark when `cleared`.
void restore_save_title(std::uint8_t* header, const std::uint8_t* title_template, bool cleared);
