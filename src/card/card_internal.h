#pragma once
// State and host layer shared by the card folder files.
#include <cstdint>
#include <vector>

#include "card/card_host.h"

constexpr int CARD_ROOT_CAPACITY = 260;
constexpr int CARD_NAME_MAX = 20;
constexpr int CARD_HANDLES = 8;
constexpr int CARD_EVENTS = 8;
constexpr int CARD_SECTOR_SIZE = 128;
constexpr int CARD_FIRST_FILE_SECTOR = 64;
constexpr int CARD_SECTOR_COUNT = 1024;

enum CardGroup : int { CARD_GROUP_SOFTWARE = 0, CARD_GROUP_HARDWARE = 1 };

struct CardHandle {
    bool open;
    bool writable;
    int slot;
    char name[CARD_NAME_MAX + 1];
    int fd;
    std::int64_t position;
};

struct CardEvent {
    bool open;
    bool enabled;
    bool delivered;
    int group;
    std::uint32_t spec;
};

/// Everything the card layer keeps between calls.
struct CardState {
    char card_root[CARD_ROOT_CAPACITY];
    bool configured;
    SovNativeCardEntry listing[SOV_CARD_MAX_BLOCKS];
    int listing_count;
    int listing_cursor;
    CardHandle handles[CARD_HANDLES];
    CardEvent events[CARD_EVENTS];
};
extern CardState g_card;

/// A parsed device path "bu00:NAME" / "bu10:NAME".
struct CardPath {
    int slot;
    char name[CARD_NAME_MAX + 1];
};

/// Runs the root set-up when needed; true when a root is known.
bool card_setup(void);
/// True when no handle is open.
bool card_no_open_files(void);
/// Valid card file name: 1-20 bytes, no leading '.', no control bytes or * / : ? \.
bool card_name_valid(const char* name);
/// Parses a device path with a valid file name.
bool card_parse_path(const char* path, CardPath* out);
/// Every open record of `group` gets delivered = (its spec equals `spec`).
void card_signal_event(int group, std::uint32_t spec);
/// Rebuilds the listing of `slot`; blocks used or -1.
int card_read_listing(int slot);

// Host layer; every call works inside the slot folder and never follows a link out of it.
/// Opens the slot folder for use with the *at calls: a descriptor or -1.
int card_slot_open(int slot);
/// Opens an existing regular card file read-only or read-write: descriptor or -1.
int card_slot_open_file(int slot, const char* name, bool writable);
/// Size of an open card file, or -1.
std::int64_t card_file_size(int fd);
/// Reads `size` bytes at `offset`, retrying interrupted calls; bytes read or -1.
std::int64_t card_file_read_at(int fd, void* data, std::int64_t size, std::int64_t offset);
/// Creates a new zero-filled card file of `size` bytes; fails with EEXIST when the name exists.
int card_slot_create(int slot, const char* name, std::int64_t size);
/// Replaces a card file's whole contents: temporary file, flush, rename, folder flush.
int card_slot_replace(int slot, const char* name, const std::uint8_t* data, std::int64_t size);
/// Removes a card file and flushes the folder.
int card_slot_unlink(int slot, const char* name);
/// Renames within a slot, failing with EEXIST instead of replacing; flushes the folder.
int card_slot_rename(int slot, const char* from, const char* to);

/// Fills the mods' blocks into a copy of a save when the mods have any; false leaves `copy` unused.
bool card_with_mod_data(const std::uint8_t* save, std::vector<std::uint8_t>& copy);
/// Hands the mods' blocks of a save that was read back to the mods.
void card_note_mod_data(const std::uint8_t* save);
/// True for a 16,384-byte transfer at position 0 of a buffer carrying the save magic.
bool card_is_save_transfer(const void* data, std::int64_t size, std::int64_t position);
