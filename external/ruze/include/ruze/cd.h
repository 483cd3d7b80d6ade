#pragma once
// The emulated drive's host side: the disc image, the shell, and the audio the SPU pulls.
#include <cstdint>

enum TrackType : std::int32_t { TRACK_AUDIO = 0, TRACK_MODE1_2352 = 1, TRACK_MODE2_2352 = 2, TRACK_UNKNOWN = 3 };

/// One track of the cue sheet.
struct TrackEntry {
    char file_path[512];
    std::int32_t start_sector;  ///< sector of INDEX 01 inside its file
    std::int32_t abs_sector;    ///< sector on the disc
    std::int32_t track_num;
    TrackType type;
    bool is_valid;
};

constexpr int RUZE_CD_MAX_TRACKS = 99;
constexpr int RUZE_CD_SECTOR_SIZE = 2352;

/// Loads the disc described by a cue sheet; an empty path only forgets the disc. 0 or -1.
int Ruze_CdSetDiskPath(const char* path);
/// Opens or closes the shell; returns the previous status without bits 1 and 4.
int Ruze_CdShellOpen(int open);
/// Data sectors come from `cb(sector, raw 2,352 bytes)` instead of the image; negative = read error.
void Ruze_CdSetReadCB(int (*cb)(int sector, std::uint8_t* raw));
/// Fills up to `n` stereo frames of CD audio (audio thread, under the audio lock); frames produced.
int Ruze_CdPullSamples(std::int16_t* frames, int n);
/// Track entry 1-99 (tests and the disc layer), nullptr out of range.
const TrackEntry* Ruze_CdTrack(int number);
/// The highest track number of the loaded cue sheet.
int Ruze_CdTrackCount(void);
/// True when the CD input is passed through without mixing.
bool Ruze_CdPassthrough(void);
/// Forgets the disc and returns the drive to its start state (tests).
void Ruze_CdResetState(void);
