#pragma once
// The disc layer: resource numbers, the resource table, the layer's last error, the files
// provider, the read hooks and the room rule for destinations.
#include <cstddef>
#include <cstdint>

/// One row of the resource table: resource number, path below the disc root, size on the disc.
struct SovNativeCdResourcePath {
    int resource_index;
    const char* relative_path;
    int32_t data_size;
};

/// Resources the code refers to by number.
enum CdResourceId : int {
    CD_RES_SYSTEM_CNF = 0,
    CD_RES_SLUS_047_29 = 1,
    CD_RES_FIELD_BIN = 2,
    CD_RES_WMAP_BIN = 3,
    CD_RES_TITLE_BIN = 4,
    CD_RES_GNAME_BIN = 5,
    CD_RES_MENU_BIN = 6,
    CD_RES_SHOP_BIN = 7,
    CD_RES_ZUKAN_BIN = 8,
    CD_RES_GOLEM_BIN = 9,
    CD_RES_GOVER_BIN = 10,
    CD_RES_MOVIE_BIN = 11,
    CD_RES_CARDA_BIN = 12,
    CD_RES_GOSUB_BIN = 13,
    CD_RES_WSEL_BIN = 14,
    CD_RES_CLOAD_BIN = 16,
    CD_RES_NIKI_BIN = 17,
    CD_RES_ADDHERO_BIN = 18,
    CD_RES_SOUND_EFFECT_SET = 21,
    CD_RES_MSC_DATA = 23,
    CD_RES_MUSIC002_SET = 24,
    CD_RES_SND_SOTO_SET = 147,
    CD_RES_FIELD_WINDOW_TEXTURES = 177,
    CD_RES_FIELD_FONT = 178,
    CD_RES_FIELD_MAP_BASE = 180,
    CD_RES_POCKETSTATION_PET_TRANSFER = 1506,
    CD_RES_ZUKAN_MAP_TEXTURE = 1507,
    CD_RES_CLOAD_ICON_SET = 1508,
    CD_RES_FIELD_PORTRAITS = 1509,
    CD_RES_FIELD_SCENE_BASE = 1548,
};

enum SovNativeCdError : int32_t {
    SOV_NATIVE_CD_ERROR_NONE = 0,
    SOV_NATIVE_CD_ERROR_INVALID_RESOURCE = 1,
    SOV_NATIVE_CD_ERROR_NOT_FOUND = 2,
    SOV_NATIVE_CD_ERROR_IO = 3,
    SOV_NATIVE_CD_ERROR_UNSUPPORTED = 4,
    SOV_NATIVE_CD_ERROR_INVALID_DESTINATION = 5,
    SOV_NATIVE_CD_ERROR_DECOMPRESSION = 6,
    SOV_NATIVE_CD_ERROR_QUEUE_FULL = 7,
    SOV_NATIVE_CD_ERROR_CALLBACK_BLOCKED = 8,
};

enum SovNativeCdCall : int32_t {
    SOV_NATIVE_CD_CALL_READ = 0,
    SOV_NATIVE_CD_CALL_STREAM = 1,
    SOV_NATIVE_CD_CALL_WAIT = 2,
};

/// Watchers of the game's reads (field and world-map runs); either function may be empty.
struct SovNativeCdHooks {
    void (*before)(int32_t call, int32_t resource);
    void (*after)(int32_t call, int32_t resource, int32_t result);
};

/// Replaces a finished read in place: (resource, destination, size, room) gives the new size.
using SovNativeCdReplacement = int32_t (*)(uint16_t resource, void* destination, int32_t size, std::size_t room);

/// Whole-file access to the disc folder; `read` returns a malloc'd buffer the caller frees.
struct SovDiscFilesProvider {
    void* (*read)(void* context, const char* path, std::size_t* size);
    int (*exists)(void* context, const char* path);
    long long (*size)(void* context, const char* path);
    void* context;
};

/// The built-in table (generated from the disc's resource list at build time).
extern const SovNativeCdResourcePath g_resource_paths[];
extern const std::size_t g_resource_path_count;

/// Puts another ascending table in place of the built-in one (tests); none restores it.
void sov_native_cd_use_resource_table(const SovNativeCdResourcePath* rows, std::size_t count);
/// Full path of a resource under the disc root; 0, or -1 (last error INVALID_RESOURCE or IO).
int sov_native_cd_resolve_resource_path(int resource, char* path, std::size_t size);
/// The resource's path below the disc root, or none.
const char* sov_native_cd_resource_name(int resource);
/// The table's size of a resource (low 16 bits compared), 0 when unmapped.
int32_t cdrom_get_resource_size(int resource);

/// The layer's last error.
SovNativeCdError sov_native_cd_get_last_error(void);
/// 1 when the last error is not NONE.
int cdrom_get_error_status(void);
/// The table is built in: only clears the last error.
void cdrom_load_resource_table(uint32_t lba, uint32_t data_size_bytes);
/// Kept for the resident image's function table; nothing to do on the host.
void cdrom_verify_recovery(void);
/// Kept for the resident image's function table; nothing to do on the host.
void cdrom_defer_data_ready(void);

void sov_native_cd_set_hooks(const SovNativeCdHooks* hooks);
void sov_native_cd_set_replacement(SovNativeCdReplacement replacement);
const SovDiscFilesProvider* sov_disc_files_provider(void);
/// Installs a files provider (it must outlive its use); none restores the built-in one.
void sov_disc_use_files_provider(const SovDiscFilesProvider* files);
/// The built-in provider over the host file system, whatever is installed.
const SovDiscFilesProvider* sov_disc_host_files_provider(void);

/// Declares a host buffer as a read destination with this many bytes of room (at most 16 at once);
/// a second call for it updates the room. Inside emulated memory or a unit's global it narrows the
/// room to the buffer's own (never past the end of that memory).
int sov_native_cd_declare_buffer(void* buffer, std::size_t bytes);
/// Withdraws a declared buffer.
void sov_native_cd_forget_buffer(void* buffer);
