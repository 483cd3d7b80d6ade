// Card files by device path: open, read, write, sectors, erase and rename.
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "card/card_internal.h"
#include "core/boundary.h"

namespace {
constexpr std::int32_t kOpenWrite = 0x2;
constexpr std::int32_t kOpenCreate = 0x200;

// Accepts 1 to 15 whole blocks: 8192 and 122880 pass, while 0, 8193 and the -1 of a failed size
// query do not.
bool size_in_blocks(std::int64_t size) {
    return size > 0 && size % SOV_CARD_BLOCK_SIZE == 0 && size / SOV_CARD_BLOCK_SIZE <= SOV_CARD_MAX_BLOCKS;
}

// Handles are the array index plus one, so 0 and the -1 of a failed open are refused here.
CardHandle* open_handle(int handle) {
    if (handle < 1 || handle > CARD_HANDLES) return nullptr;
    CardHandle& h = g_card.handles[handle - 1];
    return h.open ? &h : nullptr;
}

// The whole file as it is now, with `size` bytes at `offset` replaced, written as a new file.
bool rewrite(int slot, const char* name, int fd, const void* data, std::int64_t size, std::int64_t offset) {
    // Reads the old contents through `fd`, so it must be readable as well as writable. The bounds
    // check comes before anything is written, so a range past the end leaves the file as it was
    // and a card file never grows here. Even one 128-byte sector costs a rewrite of the whole
    // file.
    std::int64_t file_size = card_file_size(fd);
    if (file_size < 0 || offset + size > file_size) return false;
    std::vector<std::uint8_t> contents(static_cast<std::size_t>(file_size));
    if (card_file_read_at(fd, contents.data(), file_size, 0) != file_size) return false;
    std::memcpy(contents.data() + offset, data, static_cast<std::size_t>(size));
    return card_slot_replace(slot, name, contents.data(), file_size) == 0;
}

// Pairs the -1 with an error event, so a game that polls its events and ignores the return value
// also learns of the failure.
int fail_transfer(int group) {
    card_signal_event(group, SOV_CARD_SPEC_ERROR);
    return -1;
}

int transfer(int handle, void* data, std::int32_t size, bool writing) {
    CardHandle* h = open_handle(handle);
    if (!h || (writing && !h->writable) || size <= 0 || !data) return fail_transfer(CARD_GROUP_SOFTWARE);
    std::int64_t file_size = card_file_size(h->fd);
    // There are no partial transfers: in an 8192-byte file, 256 bytes at position 8064 would end
    // at 8320, so the call fails and the position stays put.
    if (file_size < 0 || h->position + size > file_size) return fail_transfer(CARD_GROUP_SOFTWARE);
    if (writing) {
        // Declared outside the condition below because `bytes` may point into it until the rewrite
        // is done.
        std::vector<std::uint8_t> with_mods;
        const void* bytes = data;
        // Only a whole save written at position 0 can gain the mods' blocks. They go into a copy,
        // so the caller's buffer keeps its contents.
        if (card_is_save_transfer(data, size, h->position) && card_with_mod_data(static_cast<const std::uint8_t*>(data), with_mods)) bytes = with_mods.data();
        if (!rewrite(h->slot, h->name, h->fd, bytes, size, h->position)) return fail_transfer(CARD_GROUP_SOFTWARE);
        // Later reads through this handle must see the file that is now in place.
        int fd = card_slot_open_file(h->slot, h->name, true);
        if (fd < 0) return fail_transfer(CARD_GROUP_SOFTWARE);
        ::close(h->fd);
        h->fd = fd;
    } else {
        if (card_file_read_at(h->fd, data, size, h->position) != size) return fail_transfer(CARD_GROUP_SOFTWARE);
        // The magic lies in the data itself, so this test has to follow the read; before it, the
        // buffer holds whatever the caller left there.
        if (card_is_save_transfer(data, size, h->position)) card_note_mod_data(static_cast<const std::uint8_t*>(data));
    }
    // Moves only after a complete transfer, so a failed call can be repeated at the same position.
    h->position += size;
    card_signal_event(CARD_GROUP_SOFTWARE, SOV_CARD_SPEC_IO_END);
    return size;
}

// Each file covers size / 128 sectors from its head: a one-block file at head 64 holds 64 to 127,
// and the next file begins at 128. Sectors after the last listed file belong to none. The pointer
// is good only until the listing is rebuilt.
const SovNativeCardEntry* entry_holding(int sector) {
    for (int i = 0; i < g_card.listing_count; ++i) {
        const SovNativeCardEntry& e = g_card.listing[i];
        if (sector >= e.head && sector < e.head + e.size / CARD_SECTOR_SIZE) return &e;
    }
    return nullptr;
}

// Addresses files by absolute sector, without a handle, and answers through the hardware group
// where the handle calls use the software group.
int sector_transfer(int channel, int sector, void* data, bool writing) {
    if (!data || (channel != 0x00 && channel != 0x10)) return 0;
    int slot = channel / 16;
    const SovNativeCardEntry* e = nullptr;
    // The listing is rebuilt for each sector because heads follow from the files now in the
    // folder. This also replaces a listing that `sov_native_card_next` was walking and rewinds its
    // cursor.
    if (sector >= CARD_FIRST_FILE_SECTOR && sector < CARD_SECTOR_COUNT && card_read_listing(slot) >= 0)
        e = entry_holding(sector);
    bool moved = false;
    if (e) {
        char name[CARD_NAME_MAX + 1] = {};
        // An entry name of 20 bytes has no terminator, so it is copied into a zeroed buffer one
        // byte longer before it is used as a string.
        std::memcpy(name, e->name, CARD_NAME_MAX);
        // With a head of 128, sector 130 lies (130 - 128) * 128 = 256 bytes into the file.
        std::int64_t offset = static_cast<std::int64_t>(sector - e->head) * CARD_SECTOR_SIZE;
        int fd = card_slot_open_file(slot, name, writing);
        if (fd >= 0) {
            moved = writing ? rewrite(slot, name, fd, data, CARD_SECTOR_SIZE, offset)
                            : card_file_read_at(fd, data, CARD_SECTOR_SIZE, offset) == CARD_SECTOR_SIZE;
            ::close(fd);
        }
    }
    card_signal_event(CARD_GROUP_HARDWARE, moved ? SOV_CARD_SPEC_IO_END : SOV_CARD_SPEC_ERROR);
    return moved ? 1 : 0;
}
}  // namespace

bool card_name_valid(const char* name) {
    if (!name) return false;
    std::size_t length = std::strlen(name);
    // A leading dot is refused because the listing skips such names: the file would exist but
    // never be shown or counted.
    if (length < 1 || length > CARD_NAME_MAX || name[0] == '.') return false;
    for (std::size_t i = 0; i < length; ++i) {
        // Unsigned, so that bytes from 0x80 up, as in Shift-JIS names, are not taken for control
        // bytes where char is signed. The control test comes first, so strchr never gets a zero
        // byte, which it would find at the end of its string.
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || std::strchr("*/:?\\", c)) return false;
    }
    return true;
}

bool card_parse_path(const char* path, CardPath* out) {
    // The tests run left to right and stop at the first mismatch, so a short string is not read
    // past its terminator. "bu10:ABC" gives slot 1 and name "ABC"; on failure `out` is left
    // untouched.
    if (!path || std::strncmp(path, "bu", 2) != 0 || (path[2] != '0' && path[2] != '1') || path[3] != '0' ||
        path[4] != ':' || !card_name_valid(path + 5))
        return false;
    out->slot = path[2] - '0';
    std::memset(out->name, 0, sizeof out->name);
    std::memcpy(out->name, path + 5, std::strlen(path + 5));
    return true;
}

bool card_is_save_transfer(const void* data, std::int64_t size, std::int64_t position) {
    // The size test must come before the magic is read: it guarantees that the buffer reaches
    // offset 13284.
    if (size != SOV_CARD_SAVE_SIZE || position != 0) return false;
    std::uint32_t magic;
    std::memcpy(&magic, static_cast<const std::uint8_t*>(data) + 13284, sizeof magic);
    return magic == SOV_CARD_SAVE_MAGIC;
}

int sov_native_card_open(const char* path, std::int32_t flags) {
    CardPath p{};
    if (!card_parse_path(path, &p) || !card_setup()) return -1;
    // A free handle is found before anything is created, so a full table does not leave a new file
    // behind.
    CardHandle* free_handle = nullptr;
    for (CardHandle& h : g_card.handles) {
        if (!h.open) {
            free_handle = &h;
            break;
        }
    }
    if (!free_handle) return -1;
    if (flags & kOpenCreate) {
        // The upper half carries the block count: flags 0x20200 ask for 2 blocks, a file of 16384
        // bytes. A value with the top bit set gives a negative count and is refused.
        std::int32_t blocks = flags >> 16;
        if (blocks < 1 || blocks > SOV_CARD_MAX_BLOCKS) return -1;
        // The count includes the other edition's hidden saves, so a create can fail for space
        // although the visible entries add up to less than 15 blocks.
        int used = card_read_listing(p.slot);
        if (used < 0 || used + blocks > SOV_CARD_MAX_BLOCKS) return -1;
        // An existing name makes this fail, so opening with create never empties a file already
        // there.
        if (card_slot_create(p.slot, p.name, static_cast<std::int64_t>(blocks) * SOV_CARD_BLOCK_SIZE) < 0) return -1;
    }
    // Create implies writing. Without either flag the handle is read-only, and `transfer` refuses
    // writes through it.
    bool writable = (flags & (kOpenCreate | kOpenWrite)) != 0;
    int fd = card_slot_open_file(p.slot, p.name, writable);
    if (fd < 0) return -1;
    if (!size_in_blocks(card_file_size(fd))) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    *free_handle = {};
    // The handle was cleared just above, so its position starts at 0 whatever the last user left.
    free_handle->open = true;
    free_handle->writable = writable;
    free_handle->slot = p.slot;
    std::memcpy(free_handle->name, p.name, sizeof p.name);
    free_handle->fd = fd;
    return static_cast<int>(free_handle - g_card.handles) + 1;
}

int sov_native_card_peek(const char* path, void* data, std::int32_t size) {
    CardPath p{};
    if (!data || size < 0 || !card_parse_path(path, &p) || !card_setup()) return -1;
    int fd = card_slot_open_file(p.slot, p.name, false);
    if (fd < 0) return -1;
    std::int64_t got = card_file_read_at(fd, data, size, 0);
    ::close(fd);
    // A file shorter than `size` counts as a failure, though the bytes it did have may already be
    // in `data`.
    return got == size ? size : -1;
}

int sov_native_card_close(int handle) {
    CardHandle* h = open_handle(handle);
    if (!h) return -1;
    ::close(h->fd);
    *h = {};
    return 0;
}

int sov_native_card_read(int handle, void* data, std::int32_t size) { return transfer(handle, data, size, false); }

int sov_native_card_write(int handle, const void* data, std::int32_t size) {
    // The const is cast away only to share `transfer`; with writing set, it just reads from the
    // buffer.
    return transfer(handle, const_cast<void*>(data), size, true);
}

int sov_native_card_read_sector(int channel, int sector, void* data) {
    int result = sector_transfer(channel, sector, data, false);
    sov_native_boundary_event(SOV_BOUNDARY_SAVES, SOV_BOUNDARY_SAVE_READ_SECTOR, channel, result);
    return result;
}

int sov_native_card_write_sector(int channel, int sector, const void* data) {
    int result = sector_transfer(channel, sector, const_cast<void*>(data), true);
    sov_native_boundary_event(SOV_BOUNDARY_SAVES, SOV_BOUNDARY_SAVE_WRITE_SECTOR, channel, result);
    return result;
}

int sov_native_card_erase(const char* path) {
    CardPath p{};
    if (!card_parse_path(path, &p) || !card_setup()) return 0;
    return card_slot_unlink(p.slot, p.name) == 0 ? 1 : 0;
}

int sov_native_card_rename(const char* from, const char* to) {
    CardPath a{}, b{};
    // Both names must be on the same card, as the host rename works inside one slot folder.
    if (!card_parse_path(from, &a) || !card_parse_path(to, &b) || a.slot != b.slot || !card_setup()) return 0;
    return card_slot_rename(a.slot, a.name, b.name) == 0 ? 1 : 0;
}
