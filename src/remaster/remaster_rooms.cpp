// The disc layer's replacement hook: a room's map read to the field's map area is swapped for the
// edition's HD map, whose tile descriptors name HD page cells; every delivered file also reaches
// the edition's sound effects, and scene files its revised text. The map pack is edition input
// and the disc map game input: every offset and size is checked against its file.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cd/cd_disc.h"
#include "core/ps1_memory.h"
#include "remaster/remaster.h"
#include "remaster/remaster_draw.h"
#include "remaster/remaster_effects.h"
#include "remaster/remaster_internal.h"
#include "remaster/remaster_load.h"
#include "remaster/remaster_pages.h"
#include "remaster/remaster_rooms.h"
#include "remaster/remaster_text_strings.h"

namespace sov_rooms {
namespace {

constexpr std::size_t kNameBytes = 32;
constexpr std::size_t kPathBytes = 4096;
constexpr std::size_t kScratchBytes = kPageBytes;

// Shared with the page and tile code through room_state(). The map swap fills it, and
// sov_remaster_map_ready later uploads its pages.
RoomState s_room{};
std::uint8_t* s_scratch = nullptr;

// `tried` is set before the first load, so a name list that fails to open is not looked for again
// with each room.
struct NameList {
    bool tried;
    std::uint8_t* bytes;
    SovPsb psb;
};
NameList s_names{};

bool has_prefix(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

bool has_suffix(const char* s, std::size_t length, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    return length >= n && std::memcmp(s + length - n, suffix, n) == 0;
}

bool scene_text_file(const char* name) {
    const std::size_t length = std::strlen(name);
    // Seventeen characters leave at least one between "ANA/MAPINFO/" and ".IMG".
    return length >= 17 && (has_prefix(name, "ANA/MAPINFO/") || has_prefix(name, "ANA/INFO_")) &&
           has_suffix(name, length, ".IMG");
}

bool room_map_file(const char* name) {
    const std::size_t length = std::strlen(name);
    return length >= 9 && has_prefix(name, "MAP/MAP") &&
           (has_suffix(name, length, ".PRS") || has_suffix(name, length, ".MPD"));
}

// Drops folder and extension and lowers ASCII capitals: "MAP/MAP001.PRS" becomes "map001". The
// result is cut to fit kNameBytes with its NUL.
void room_map_name(const char* disc_name, char* out) {
    const char* slash = std::strrchr(disc_name, '/');
    const char* s = slash ? slash + 1 : disc_name;
    std::size_t n = 0;
    for (; s[n] != '\0' && s[n] != '.' && n < kNameBytes - 1; ++n) {
        const char c = s[n];
        out[n] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    out[n] = '\0';
}

// The name becomes a file name under the edition's folders: a separator or a parent step would
// lead elsewhere.
bool usable_file_name(const char* name) {
    return *name != '\0' && std::strchr(name, '/') == nullptr && std::strchr(name, '\\') == nullptr &&
           std::strstr(name, "..") == nullptr;
}

// Replaces the name in place when its LangMap entry has mask bit 1 set and a usable name;
// otherwise it stays as it was. The buffer must hold kNameBytes, which the length check before the
// copy relies on.
void language_version(char* name) {
    if (!s_names.tried) {
        s_names.tried = true;
        std::size_t size = 0;
        s_names.bytes = sov_remaster_open_psb(".", "mapNameList.psb.m", &s_names.psb, &size);
    }
    if (s_names.bytes == nullptr) return;
    const SovPsb* psb = &s_names.psb;
    std::size_t list = 0, entry = 0, mask = 0, value = 0;
    if (sov_psb_member(psb, psb->root, "LangMap", &list) != 0 || sov_psb_member(psb, list, name, &entry) != 0) return;
    if (sov_psb_member(psb, entry, "mask", &mask) != 0 || sov_psb_kind(psb, mask) != SOV_PSB_INT) return;
    if ((sov_psb_int(psb, mask) & 2) == 0 || sov_psb_member(psb, entry, "name", &value) != 0) return;
    const char* text = sov_psb_string(psb, value);
    if (text == nullptr || std::strlen(text) >= kNameBytes || !usable_file_name(text)) return;
    std::strcpy(name, text);
}

// The first number stored for the room, from either an integer array or a list. An array element
// narrower than 8 bytes reads unsigned, while list integers keep their sign. Whatever can't be
// found counts as 0.
std::int64_t pack_offset(const SovPsb* pack, int room) {
    char path[32];
    std::snprintf(path, sizeof path, "offset/%d", room);
    std::size_t value = 0, item = 0;
    if (sov_psb_path(pack, pack->root, path, &value) != 0) return 0;
    const SovPsbKind kind = sov_psb_kind(pack, value);
    if (kind == SOV_PSB_INT_ARRAY) {
        // The reader answers 0 past the end, which cannot tell "no element" from 0: both give 0.
        return sov_psb_array_item(pack, value, 0);
    }
    if (kind == SOV_PSB_LIST && sov_psb_item(pack, value, 0, &item) == 0) return sov_psb_int(pack, item);
    return 0;
}

// Copied rather than cast, because the offset need not be aligned. The caller checks the range.
std::uint32_t word_at(const std::uint8_t* map, std::size_t offset) {
    std::uint32_t word;
    std::memcpy(&word, map + offset, 4);
    return word;
}

// Runs after the HD map is in map memory. It pairs objects by index, so the counts must agree; if
// they don't, room_count stays 0 and find_room matches nothing.
void use_hd_map(const SovPsb* pack, std::size_t new_size, int disc_count, const std::uint32_t* disc_words) {
    std::size_t offsets[kMaxRooms];
    const int count = map_object_sizes(new_size, offsets);
    if (disc_count <= 0 || count != disc_count) return;
    std::uint8_t* map = map_memory();
    for (int i = 0; i < count; ++i) {
        RoomSize& room = s_room.rooms[i];
        // Width is the low half and depth the high half: 0x00F00140 is 320 by 240.
        room.width = std::int16_t(disc_words[i] & 0xFFFF);
        room.depth = std::int16_t(disc_words[i] >> 16);
        // Has to be read before the copy below puts the disc's size word over the HD one. The
        // field then goes on seeing the disc's dimensions, which are also the key find_room uses.
        room.hd_width = std::int16_t(word_at(map, offsets[i]) & 0xFFFF);
        room.left = room_left_of(pack_offset(pack, i));
        std::memcpy(map + offsets[i], &disc_words[i], 4);
    }
    s_room.room_count = count;
}

// Returns the size of what now lies at `data`: the disc file's when nothing was swapped, the HD
// map's otherwise. `room` is the space at the destination. The disc map is not written until the
// pack and its pages have passed, so a refusal leaves it whole.
std::int32_t replace_room_map(const char* disc_name, std::uint8_t* data, std::int32_t size, std::size_t room) {
    // forget_room comes first so that the former room's state goes even when HD backgrounds are
    // off. It fails only when the record table can't be allocated.
    if (!forget_room() || !sov_native_remaster_hd_backgrounds() || !sov_native_remaster_hd_supported()) {
        sov_remaster_pages_release();
        return size;
    }
    char name[kNameBytes];
    room_map_name(disc_name, name);
    language_version(name);
    char file[kNameBytes + 16];
    std::snprintf(file, sizeof file, "%s_pack.psb.m", name);
    SovPsb pack{};
    std::size_t pack_size = 0;
    std::uint8_t* bytes = sov_remaster_open_psb("hdmap", file, &pack, &pack_size);
    if (bytes == nullptr) {
        sov_remaster_pages_release();
        return size;
    }
    std::size_t chunk = 0;
    const std::uint8_t* mpd = nullptr;
    std::size_t mpd_size = 0;
    // load_pages stands last because it changes the room state and may evict cached sets; a bad
    // map chunk is refused before that.
    const bool usable = sov_psb_member(&pack, pack.root, "mpd", &chunk) == 0 &&
                        sov_psb_chunk(&pack, chunk, &mpd, &mpd_size) == 0 && mpd_size >= 8 &&
                        mpd_size <= kMaxMapBytes && mpd_size <= room && std::memcmp(mpd, "SKmapDat", 8) == 0 &&
                        load_pages(file, &pack) == 0;
    if (!usable) {
        std::fprintf(stderr, "[sov-native] The Remaster's %s couldn't be used; the room keeps the PS1's art.\n", name);
        sov_remaster_pages_release();
        sov_psb_close(&pack);
        std::free(bytes);
        return size;
    }
    std::size_t offsets[kMaxRooms];
    std::uint32_t disc_words[kMaxRooms];
    // The disc's size words must be saved now, since the copy below overwrites them. A count of -1
    // saves none and makes use_hd_map return at once.
    const int disc_count = map_object_sizes(std::size_t(size), offsets);
    for (int i = 0; i < disc_count; ++i) disc_words[i] = word_at(data, offsets[i]);
    std::memcpy(data, mpd, mpd_size);
    use_hd_map(&pack, mpd_size, disc_count, disc_words);
    // Bounds the descriptors that sov_remaster_tile_record accepts. `swapped` tells the next
    // sov_remaster_map_ready that this map is the HD one.
    s_room.map_bytes = mpd_size;
    s_room.hd = true;
    s_room.swapped = true;
    std::fprintf(stderr, "[sov-native] The Remaster's %s.\n", name);
    sov_psb_close(&pack);
    std::free(bytes);
    return std::int32_t(mpd_size);
}

}  // namespace

RoomState& room_state() { return s_room; }

std::uint8_t* map_memory() { return static_cast<std::uint8_t*>(sov_native_fixed_address(kMapAddress)); }

// Leaves the page set alone; drop_pages handles that. Zeroing the table makes every slot empty, as
// a null record marks a free one.
bool forget_room() {
    s_room.hd = false;
    s_room.swapped = false;
    s_room.room_count = 0;
    s_room.records = 0;
    if (s_room.table == nullptr) {
        s_room.table = static_cast<RecordCell*>(std::calloc(kTableSlots, sizeof(RecordCell)));
        return s_room.table != nullptr;
    }
    std::memset(s_room.table, 0, kTableSlots * sizeof(RecordCell));
    return true;
}

// Collects where each object's size word lies. The word at 0x20 holds the address of a
// zero-terminated list of object addresses, and the size word is 0x30 into an object: one at
// kMapAddress + 0x100 gives 0x130. A list that runs off the map ends there, but an object outside
// it makes the result -1. `offsets` needs kMaxRooms places.
int map_object_sizes(std::size_t size, std::size_t* offsets) {
    const std::uint8_t* map = map_memory();
    if (size < 36) return 0;
    std::uint32_t list = word_at(map, 0x20);
    if (list == 0) return 0;
    int count = 0;
    while (count < kMaxRooms) {
        if (list < kMapAddress || std::uint64_t(list - kMapAddress) + 4 > size) break;
        const std::uint32_t object = word_at(map, list - kMapAddress);
        if (object == 0) break;
        if (object < kMapAddress) return -1;
        // Widened to 64 bits so that adding 0x30 can't wrap past the size check.
        const std::uint64_t offset = std::uint64_t(object - kMapAddress) + 0x30;
        if (offset + 4 > size) return -1;
        offsets[count++] = std::size_t(offset);
        list += 4;
    }
    return count;
}

// Two ninths of v, rounded to nearest. Division truncates toward zero, so the sign picks the
// direction of the 4: 22 gives 48 / 9 = 5 and -22 gives -5.
int room_left_of(std::int64_t v) { return int(v >= 0 ? (2 * v + 4) / 9 : (2 * v - 4) / 9); }

void reset_for_tests() {
    // Before s_room is cleared, or the pointer to an owned set would be lost.
    drop_pages();
    reset_cache_for_tests();
    std::free(s_room.table);
    s_room = RoomState{};
    std::free(s_scratch);
    s_scratch = nullptr;
    if (s_names.bytes != nullptr) {
        sov_psb_close(&s_names.psb);
        std::free(s_names.bytes);
    }
    s_names = NameList{};
}

}  // namespace sov_rooms

using namespace sov_rooms;

// On success the caller owns both halves: sov_psb_close for the names, std::free for the bytes.
// The psb reads those bytes in place, so they must outlive it.
std::uint8_t* sov_remaster_open_psb(const char* folder, const char* name, SovPsb* psb, std::size_t* size) {
    char path[kPathBytes];
    const int n = std::snprintf(path, sizeof path, "%s/%s/%s", sov_native_remaster_root(), folder, name);
    // A path cut short would name another file, so it is refused.
    if (n < 0 || std::size_t(n) >= sizeof path) return nullptr;
    void* bytes = sov_remaster_load(path, size);
    if (bytes == nullptr) return nullptr;
    if (sov_psb_open(psb, bytes, *size) != 0) {
        std::fprintf(stderr, "[sov-native] The Remaster's %s/%s isn't a PSB file.\n", folder, name);
        std::free(bytes);
        return nullptr;
    }
    return static_cast<std::uint8_t*>(bytes);
}

std::int32_t sov_remaster_replace_map(std::uint16_t resource, void* destination, std::int32_t size, std::size_t room) {
    const char* name = sov_native_cd_resource_name(resource);
    if (name == nullptr || destination == nullptr) return size;
    // The sound effects get the file as delivered, before a text change or map swap can alter the
    // buffer.
    if (size > 0) sov_remaster_effects_file(name, destination, std::size_t(size));
    if (scene_text_file(name)) return sov_remaster_text_scene(name, destination, size, room);
    // A room map read to any other address is left as it is, because the parsing in
    // replace_room_map reads map memory directly.
    if (!room_map_file(name) || destination != map_memory() || size <= 0) return size;
    return replace_room_map(name, static_cast<std::uint8_t*>(destination), size, room);
}

void sov_remaster_map_ready(const void* lookup) {
    // No swap came before this call, so the HD state belongs to an earlier map and is dropped.
    if (!s_room.swapped) {
        forget_room();
        drop_pages();
        return;
    }
    s_room.swapped = false;
    if (s_room.hd && s_room.set != nullptr) {
        if (s_scratch == nullptr) s_scratch = static_cast<std::uint8_t*>(std::malloc(kScratchBytes));
        for (int page = 0; s_scratch != nullptr && page < s_room.page_count; ++page) {
            // Works on a copy because the set may be cached: changed in place, it would be
            // recoloured and premultiplied again on the next visit.
            std::memcpy(s_scratch, s_room.pages[page], kPageBytes);
            // Recolouring comes first, as it picks the ramp entry by brightness, which
            // premultiplying would lower in translucent pixels.
            if (lookup != nullptr) recolor(s_scratch, static_cast<const std::uint16_t*>(lookup));
            premultiply(s_scratch);
            sov_remaster_pages_upload(page, s_scratch);
        }
    }
    // The pages are uploaded by now; an owned set is freed, a cached one waits for the next room
    // that shares it.
    drop_pages();
}
