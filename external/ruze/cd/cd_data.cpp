// Data sectors: the track holding a sector, CdReady/CdGetSector and the synchronous CdRead.
#include <cstring>

#include "cd/cd_state.h"
#include "ruze/log.h"

namespace {
// A raw sector opens with 12 sync bytes. Header and subheader then run up to byte 24.
constexpr int kHeaderOffset = 12;
constexpr int kSubheaderEnd = 24;

int track_file_start(const TrackEntry& t) { return t.abs_sector - t.start_sector; }

// Reads the raw sector that is to be handed out next; false on a read error.
bool fetch_data_sector(void) {
    int sector = g_ruze_cd.data_sector_number;
    // A registered callback replaces the track files for this path and reports failure with a
    // negative number.
    if (g_ruze_cd.disk_read_cb) return g_ruze_cd.disk_read_cb(sector, g_ruze_cd.data_sector) >= 0;
    std::FILE* f = cd_open_at_sector(sector, nullptr, "data");
    if (!f) return false;
    bool ok = std::fread(g_ruze_cd.data_sector, 1, RUZE_CD_SECTOR_SIZE, f) == static_cast<std::size_t>(RUZE_CD_SECTOR_SIZE);
    std::fclose(f);
    return ok;
}
}  // namespace

const TrackEntry* cd_track_for_sector(int sector) {
    const TrackEntry* found = nullptr;
    // Tracks must be in ascending disc order. With starts at 0, 10000 and 15000, sector 12000
    // picks the second track and stops at the third. A sector before the first track finds none,
    // and one past the end finds the last.
    for (const TrackEntry& t : g_ruze_cd.tracks) {
        if (!t.is_valid) continue;
        if (t.abs_sector <= sector) found = &t;
        else if (found) break;
    }
    return found;
}

// The caller owns the returned file and must close it.
std::FILE* cd_open_at_sector(int sector, int* track_number, const char* purpose) {
    const TrackEntry* t = cd_track_for_sector(sector);
    if (!t) {
        RUZE_LOG(RUZE_LOG_WARN, "no track found for sector %d", sector);
        return nullptr;
    }
    std::FILE* f = std::fopen(t->file_path, "rb");
    if (!f) {
        RUZE_LOG(RUZE_LOG_ERROR, "failed to open %s file: %s", purpose, t->file_path);
        return nullptr;
    }
    // For a file that begins at disc sector 10000, sector 10150 lies 150 sectors in. Seeking past
    // the end succeeds, so that case shows up later as a short read.
    long offset = static_cast<long>(sector - track_file_start(*t)) * RUZE_CD_SECTOR_SIZE;
    if (std::fseek(f, offset, SEEK_SET) != 0) {
        RUZE_LOG(RUZE_LOG_ERROR, "failed to seek to sector %d in %s", sector, t->file_path);
        std::fclose(f);
        return nullptr;
    }
    if (track_number) *track_number = t->track_num;
    return f;
}

int CdReady(int, std::uint8_t* result) {
    if (!g_ruze_cd.data_read_active) return 0;
    // Repeated calls report the same sector without reading again, until CdGetSector has used it
    // up.
    if (!g_ruze_cd.data_sector_valid) {
        if (!fetch_data_sector()) return CdlDiskError;
        g_ruze_cd.data_sector_valid = true;
        g_ruze_cd.data_getsector_count = 0;
    }
    if (result) result[0] = g_ruze_cd.status;
    return CdlDataReady;
}

int CdGetSector(void* buffer, int words) {
    if (!g_ruze_cd.data_sector_valid || !buffer || words < 0) return 0;
    // The first take starts at the header and the second at the data, whatever length the first
    // one had.
    int from = g_ruze_cd.data_getsector_count == 0 ? kHeaderOffset : kSubheaderEnd;
    long bytes = 4L * words;
    if (from + bytes > RUZE_CD_SECTOR_SIZE) return 0;
    std::memcpy(buffer, g_ruze_cd.data_sector + from, static_cast<std::size_t>(bytes));
    // Two takes use up a sector and move on to the next, so callers must take in pairs to stay in
    // step.
    if (++g_ruze_cd.data_getsector_count >= 2) {
        g_ruze_cd.data_sector_valid = false;
        g_ruze_cd.data_getsector_count = 0;
        ++g_ruze_cd.data_sector_number;
    }
    return 1;
}

// Reads from the drive position without moving it, so a second call without CdlSetloc returns the
// same sectors. The buffer must hold count times the sector size chosen by mode.
int CdRead(int count, u_long* buffer, int mode) {
    if (count <= 0 || !buffer) return 0;
    std::FILE* f = cd_open_at_sector(CdPosToInt(&g_ruze_cd.pos), nullptr, "data");
    if (!f) return 0;
    auto* out = reinterpret_cast<std::uint8_t*>(buffer);
    std::uint8_t raw[RUZE_CD_SECTOR_SIZE];
    int size_bits = (mode >> 4) & 3;
    for (int i = 0; i < count; ++i) {
        if (std::fread(raw, 1, sizeof raw, f) != sizeof raw) break;
        int from, bytes;
        if (size_bits == 2) {
            from = kHeaderOffset;
            // Everything after the sync bytes: 2352 - 12.
            bytes = 2340;
        } else if (size_bits == 1 || size_bits == 3) {
            from = kSubheaderEnd;
            bytes = 2328;
        } else {
            // Byte 15 is the sector's mode. Mode 2 has a subheader, so its data starts at 24; mode
            // 1 data starts at 16.
            from = raw[15] == 2 ? kSubheaderEnd : 16;
            bytes = 2048;
        }
        std::memcpy(out, raw + from, static_cast<std::size_t>(bytes));
        out += bytes;
    }
    std::fclose(f);
    return 1;
}

int CdReadSync(int, std::uint8_t* result) {
    // Copies the full last_result, unlike CdSync, so the caller needs room for all of it.
    if (result) std::memcpy(result, g_ruze_cd.last_result, sizeof g_ruze_cd.last_result);
    return 0;
}

// Affects CdReady only; CdRead still opens the track files. Passing null returns to the files.
void Ruze_CdSetReadCB(int (*cb)(int sector, std::uint8_t* raw)) { g_ruze_cd.disk_read_cb = cb; }
