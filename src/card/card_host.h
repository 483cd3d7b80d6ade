#pragma once
// Memory cards as folders: slot0 and slot1 under the card root, one host file per card file.
#include <cstddef>
#include <cstdint>

#include "card/card_root.h"
#include "core/user_folders.h"

/// One listed card file as the card screens read it (the kernel's DIRENTRY layout).
struct SovNativeCardEntry {
    char name[20];
    std::int32_t attr;
    std::int32_t size;
    std::uint32_t next;
    std::int32_t head;
    char system[4];
};
static_assert(sizeof(SovNativeCardEntry) == 40, "the card screens read 40-byte entries");

enum SovCardEventDesc : std::uint32_t {
    SOV_CARD_EVENT_SOFTWARE = 0xF4000001,
    SOV_CARD_EVENT_HARDWARE = 0xF0000011,
};
enum SovCardEventSpec : std::uint32_t {
    SOV_CARD_SPEC_IO_END = 0x0004,
    SOV_CARD_SPEC_TIMEOUT = 0x0100,
    SOV_CARD_SPEC_NEW_CARD = 0x2000,
    SOV_CARD_SPEC_ERROR = 0x8000,
};
/// Call codes of the saves boundary events.
enum SovBoundarySaveCall : std::int32_t {
    SOV_BOUNDARY_SAVE_OPEN = 1,
    SOV_BOUNDARY_SAVE_CLOSE = 2,
    SOV_BOUNDARY_SAVE_READ = 3,
    SOV_BOUNDARY_SAVE_WRITE = 4,
    SOV_BOUNDARY_SAVE_ERASE = 5,
    SOV_BOUNDARY_SAVE_RENAME = 6,
    SOV_BOUNDARY_SAVE_CARD_INFO = 7,
    SOV_BOUNDARY_SAVE_CARD_LOAD = 8,
    SOV_BOUNDARY_SAVE_CARD_CLEAR = 9,
    SOV_BOUNDARY_SAVE_FORMAT = 10,
    SOV_BOUNDARY_SAVE_READ_SECTOR = 11,
    SOV_BOUNDARY_SAVE_WRITE_SECTOR = 12,
};

constexpr int SOV_CARD_BLOCK_SIZE = 8192;
constexpr int SOV_CARD_MAX_BLOCKS = 15;
constexpr int SOV_CARD_SAVE_SIZE = 16384;
constexpr std::uint32_t SOV_CARD_SAVE_MAGIC = 0x00414E41;

// Root and folders.
/// Chooses the card root (nullptr forgets it); -1 while a card file is open or for a bad path.
int sov_native_card_set_root(const char* path);
/// Creates one folder; -1 with errno EEXIST when it already exists as a folder.
int sov_native_make_folder(const char* path);

// Card events.
/// Opens a card event record (1-8) or -1.
int sov_native_card_open_event(std::uint32_t desc, std::uint32_t spec, std::int32_t mode, void (*callback)(void));
/// The same for the game's file library.
int sov_native_card_open_event_libapi(std::uint32_t desc, std::uint32_t spec, std::int32_t mode,
                                      void (*callback)(void));
/// Frees an open record: 1 or 0.
int sov_native_card_close_event(int event);
/// Enables an open record: 1 or 0.
int sov_native_card_enable_event(int event);
/// For an open, enabled record: its delivered flag, which is then cleared.
int sov_native_card_test_event(int event);

// Card checks.
/// Checks the card in `channel` (0x00 or 0x10) and signals the software group; 1.
int sov_native_card_info(int channel);
/// As `sov_native_card_info`, reported as a load.
int sov_native_card_load(int channel);
/// The same check signalled to the hardware group; 1.
int sov_native_card_clear(int channel);
/// 1 for slots 0 and 1, else 0: operations are already complete.
int sov_native_card_wait(int slot);
/// Formatting is refused: signals a software error; 0.
int sov_native_card_format(int channel);

// Directory.
/// Lists "bu00:*"/"bu10:*" (first entry) or finds one named file; nullptr when none.
SovNativeCardEntry* sov_native_card_first(const char* pattern, SovNativeCardEntry* entry);
/// The next entry of the current listing, or nullptr.
SovNativeCardEntry* sov_native_card_next(SovNativeCardEntry* entry);

// Files.
/// Opens a card file: handle 1-8 or -1. Flags: 0x1 read, 0x2 write, 0x200 create (blocks << 16).
int sov_native_card_open(const char* path, std::int32_t flags);
/// Reads the first `size` bytes of a card file without a handle or events; size or -1.
int sov_native_card_peek(const char* path, void* data, std::int32_t size);
/// Closes a handle: 0 or -1.
int sov_native_card_close(int handle);
/// Reads `size` bytes at the handle's position: size or -1.
int sov_native_card_read(int handle, void* data, std::int32_t size);
/// Writes `size` bytes at the handle's position, durably: size or -1.
int sov_native_card_write(int handle, const void* data, std::int32_t size);
/// Reads one 128-byte sector (64-1023): 1 or 0.
int sov_native_card_read_sector(int channel, int sector, void* data);
/// Writes one 128-byte sector (64-1023): 1 or 0.
int sov_native_card_write_sector(int channel, int sector, const void* data);
/// Deletes a card file: 1 or 0.
int sov_native_card_erase(const char* path);
/// Renames a card file within its slot, never replacing another: 1 or 0.
int sov_native_card_rename(const char* from, const char* to);
/// Enters the kernel's critical section.
void sov_native_card_lock(void);
/// Leaves the kernel's critical section.
void sov_native_card_unlock(void);
/// Does nothing: new cards are never reported.
void sov_native_card_new_card(void);

// The game's file library, each reporting a saves boundary event.
int sov_native_card_open_libapi(const char* path, std::int32_t mode);
int sov_native_card_close_libapi(int handle);
int sov_native_card_read_libapi(int handle, void* data, std::int32_t size);
int sov_native_card_write_libapi(int handle, const void* data, std::int32_t size);
int sov_native_card_erase_libapi(const char* path);
int sov_native_card_rename_libapi(const char* from, const char* to);

/// PocketStation connection request: unavailable, stops the field.
void sov_native_card_mcx_hide_trans(int channel);
/// PocketStation block transfer request: unavailable, stops the field.
void sov_native_card_mcx_exec_flag(int channel, int block, int mode);
/// Copies `count` bytes from `src` to `dst`; returns dst.
void* sov_native_save_copy(const void* src, void* dst, std::int32_t count);

/// Closes every handle and forgets the root, listing and events (tests and shutdown).
void sov_native_card_reset_state(void);
