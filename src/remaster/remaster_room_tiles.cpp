// The HD room's tiles: each field tile record is remembered with the HD cell its descriptor names,
// its GPU primitive is rewritten into background command 20 to 27 as it is written, and those
// commands draw the cell from the page array. The field's parallax and widescreen code ask how the
// HD background lies against the room.
#include <cstring>

#include "remaster/remaster_draw.h"
#include "remaster/remaster_internal.h"
#include "remaster/remaster_pages.h"
#include "remaster/remaster_rooms.h"

namespace sov_rooms {
namespace {

// Masking wraps a probe correctly only while kTableSlots is a power of two.
constexpr std::uint32_t kSlotMask = kTableSlots - 1;
constexpr int kSpriteCommand = 20;
constexpr int kQuadCommand = 24;
constexpr int kNeutralTint = 0x808080;

// Gives the slot where probing starts, not a unique one: colliding records move on to the
// following slots.
std::size_t slot_of(const void* record) {
    const auto key = std::uint32_t(reinterpret_cast<std::uintptr_t>(record) >> 2);
    return (key * 96689u) & kSlotMask;
}

// The table is allocated by forget_room and may be null, so the entry points ask this before
// cell_of or remember touches it.
bool tracking() {
    const RoomState& room = room_state();
    return room.table != nullptr && room.hd;
}

// Rooms are told apart by size alone; of two rooms with equal sizes the first is returned.
const RoomSize* find_room(int width, int depth) {
    const RoomState& room = room_state();
    for (int i = 0; i < room.room_count; ++i) {
        if (room.rooms[i].width == width && room.rooms[i].depth == depth) return &room.rooms[i];
    }
    return nullptr;
}

std::int16_t low(std::uint64_t word) { return std::int16_t(word & 0xFFFF); }
std::int16_t high(std::uint64_t word) { return std::int16_t((word >> 16) & 0xFFFF); }

// Bit 24 of the first word replaces the tint with the neutral one, and bit 25 asks for
// semi-transparency. The cell's low byte is the place within the page and the byte above it the
// page: 0x1325 is cell 0x25 of page 0x13.
void draw_cell(const int* xy, std::uint64_t first, std::uint64_t cell, int tpage) {
    const int rgb = (first >> 24) & 1 ? kNeutralTint : int(first & 0xFFFFFF);
    const int semi = int((first >> 25) & 1);
    sov_remaster_pages_draw(xy, int((cell >> 8) & 0xFF), int(cell & 0xFF), rgb, semi, tpage);
}

}  // namespace

// Probes until the record or an empty slot turns up. Entries are not removed singly, so an empty
// slot proves the record was not stored.
std::uint32_t cell_of(const void* record) {
    const RoomState& room = room_state();
    for (std::size_t slot = slot_of(record);; slot = (slot + 1) & kSlotMask) {
        const RecordCell& entry = room.table[slot];
        if (entry.record == record) return entry.cell;
        if (entry.record == nullptr) return kNoCell;
    }
}

void remember(const void* record, std::uint32_t cell) {
    RoomState& room = room_state();
    for (std::size_t slot = slot_of(record);; slot = (slot + 1) & kSlotMask) {
        RecordCell& entry = room.table[slot];
        if (entry.record == record) {
            entry.cell = cell;
            return;
        }
        if (entry.record == nullptr) {
            // The cap must stay below kTableSlots, or a full table would leave probes without an
            // empty slot to stop at. A record beyond it has no cell, and its tile keeps its own
            // primitive.
            if (room.records >= kMaxRecords) return;
            entry = {record, cell};
            ++room.records;
            return;
        }
    }
}

}  // namespace sov_rooms

using namespace sov_rooms;

void sov_remaster_tile_record(const void* desc, const void* record) {
    if (!tracking() || record == nullptr) return;
    const RoomState& room = room_state();
    const auto* d = static_cast<const std::uint8_t*>(desc);
    const auto at = reinterpret_cast<std::uintptr_t>(d);
    const auto map = reinterpret_cast<std::uintptr_t>(map_memory());
    std::uint32_t cell = kNoCell;
    // The descriptor's four bytes must lie inside the HD map. Bytes 1, 3 and 0x25 give 4096 + 768
    // + 37, which is 0x1325.
    if (d != nullptr && at >= map && at - map <= room.map_bytes && room.map_bytes - (at - map) >= 4)
        cell = std::uint32_t(d[0] & 1) * 4096 + std::uint32_t(d[1] & 15) * 256 + d[2];
    // Stored even as kNoCell, so that a record address used again loses its earlier cell.
    remember(record, cell);
}

void sov_remaster_tile_copied(const void* to, const void* from) {
    if (!tracking() || to == nullptr) return;
    remember(to, cell_of(from));
}

void sov_remaster_tile(std::uint32_t* code, const void* record) {
    if (!tracking() || code == nullptr || record == nullptr) return;
    const std::uint32_t cell = cell_of(record);
    if (cell == kNoCell) return;
    const std::uint32_t command = code[0] >> 24;
    const std::uint32_t base = command >= 0x20 && command <= 0x3F ? kQuadCommand : kSpriteCommand;
    // Bits 24 and 25 survive and select among four commands: 0x65 becomes 21 and 0x2E becomes 26.
    // Both bases are multiples of four, so the flags never collide with them.
    code[0] = (code[0] & 0x03FFFFFFu) | (base << 24);
    code[2] = cell;
}

// Returns the words consumed, or 0 when the three are not all there yet. The position is the top
// left of a 16 by 16 square; a sprite carries no texture page, so -1 is passed.
int sov_remaster_draw_sprite(const std::uint64_t* words, int available, void*) {
    if (available < 3) return 0;
    const int x = low(words[1]), y = high(words[1]);
    const int xy[8] = {x, y, x + 16, y, x, y + 16, x + 16, y + 16};
    draw_cell(xy, words[0], words[2], -1);
    return 3;
}

int sov_remaster_draw_quad(const std::uint64_t* words, int available, void*) {
    if (available < 9) return 0;
    const int xy[8] = {low(words[1]), high(words[1]), low(words[3]), high(words[3]),
                       low(words[5]), high(words[5]), low(words[7]), high(words[7])};
    // Positions sit in the odd words; the texture page is the upper half of the second corner's
    // texture word.
    draw_cell(xy, words[0], words[2], int((words[4] >> 16) & 0xFFFF));
    return 9;
}

int sov_remaster_layer_shift(int scale, int camera_x, int room_width, int room_depth) {
    if (scale == 16 || !room_state().hd) return 0;
    const RoomSize* room = find_room(room_width, room_depth);
    if (room == nullptr || room->hd_width > 427) return 0;
    // The scale is sign and magnitude, with 16 giving no shift. At camera 100, scale 8 shifts by 8
    // * 100 / 16 = 50, while 0x88 means -8 and shifts by 150.
    const int s = (scale & 0x80) ? -(scale & 127) : scale;
    return int((std::int64_t(16) - s) * camera_x / 16);
}

int sov_remaster_room_extent(int room_width, int room_depth, int* left, int* right) {
    if (!room_state().hd || room_state().room_count == 0) return 0;
    const RoomSize* room = find_room(room_width, room_depth);
    if (room == nullptr) return 0;
    const int l = room->left;
    const int r = l + room->hd_width;
    // Reports an extent only when the HD background reaches past the room: left -53 and HD width
    // 427 in a 320 wide room give -53 and 374.
    if (l >= 0 && r <= room_width) return 0;
    if (left != nullptr) *left = l;
    if (right != nullptr) *right = r;
    return 1;
}
