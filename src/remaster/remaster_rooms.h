#pragma once
// HD room backgrounds: the room state the map hook fills and the field's tile hooks and the
// background commands read. Everything runs on the game's thread.
#include <cstddef>
#include <cstdint>

#include "remaster/remaster_psb.h"

namespace sov_rooms {

constexpr std::uint32_t kMapAddress = 0x80180000u;
constexpr std::uint32_t kNoCell = 0x10000;
constexpr int kMaxRooms = 16;
constexpr int kMaxPages = 32;
constexpr int kPageSize = 1024;
constexpr std::size_t kPageBytes = std::size_t(kPageSize) * kPageSize * 4;
constexpr std::size_t kTableSlots = 131072;
constexpr int kMaxRecords = 98304;
constexpr std::size_t kMaxMapBytes = 1474560;

/// One room of the map: its size on the disc and where its HD background lies.
struct RoomSize {
    int width, depth, hd_width, left;
};

struct RecordCell {
    const void* record;
    std::uint32_t cell;
};

struct RoomState {
    bool swapped, hd;
    std::size_t map_bytes;
    int room_count;
    RoomSize rooms[kMaxRooms];
    int records;
    RecordCell* table;
    int page_count;
    const std::uint8_t* pages[kMaxPages];
    std::uint8_t* set;
    bool set_owned;
};

RoomState& room_state();
/// The emulated memory the disc map and the HD map are read to.
std::uint8_t* map_memory();
/// Clears the room and zeroes the record table (allocated the first time); false without memory.
bool forget_room();
/// Frees the picture set when this room owns it and clears the page list.
void drop_pages();

/// The number of objects (0 to 16) of the map of `size` bytes at the map address, with the offset
/// of each one's size word; -1 when an object lies outside the map.
int map_object_sizes(std::size_t size, std::size_t* offsets);
/// The HD offset v (4.5 HD pixels to a room pixel) to the nearest room pixel.
int room_left_of(std::int64_t v);
/// Finds the pages of the open map pack; 0 or -1.
int load_pages(const char* name, const SovPsb* pack);

/// Recolours one 1024 x 1024 page in place with the room's 32-colour ramp.
void recolor(std::uint8_t* page, const std::uint16_t* ramp);
/// Premultiplies the colour of every pixel that is not opaque.
void premultiply(std::uint8_t* page);

/// The stored cell of a tile record, or kNoCell.
std::uint32_t cell_of(const void* record);
/// Stores or updates a record's cell while fewer than 98,304 are stored.
void remember(const void* record, std::uint32_t cell);

/// Empties the picture-set cache.
void reset_cache_for_tests();
/// Frees everything the rooms keep for the run (tests start over with it).
void reset_for_tests();

}  // namespace sov_rooms

/// Loads data/folder/name from the edition and opens it as a container: the bytes (the caller frees
/// them after closing) or nullptr, with a line when the file is there but not a container.
std::uint8_t* sov_remaster_open_psb(const char* folder, const char* name, SovPsb* psb, std::size_t* size);
