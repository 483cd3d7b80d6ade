// Cue sheets: FILE, TRACK and INDEX 01 lines give each track its file and its sector on the disc.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "cd/cd_state.h"
#include "ruze/log.h"
#include "ruze/audio_output.h"

namespace {
constexpr std::size_t kLineMax = 1024;
// One less than the 512 bytes that cue_base_path needs with its terminator.
constexpr std::size_t kPathMax = 511;

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool starts_with_word(const std::string& line, const char* word) {
    std::size_t n = std::strlen(word);
    // The word must be followed by white space, so "TRACKS" does not match, nor does a bare
    // "FILE". Case matters. Callers can then safely skip the word's length.
    return line.compare(0, n, word) == 0 && line.size() > n && std::isspace(static_cast<unsigned char>(line[n]));
}

// Reads one line of at most kLineMax characters; the rest of a longer line is dropped.
bool read_line(std::FILE* f, std::string& line) {
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(f)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (line.size() < kLineMax) line.push_back(static_cast<char>(c));
    }
    // False only when the file ended before any character. A blank line gives true with an empty
    // string, and a last line without a newline is still delivered.
    return any;
}

bool file_line(const std::string& line, std::string& path) {
    // Counts on the caller having matched "FILE", so at least four characters exist.
    std::string rest = trim(line.substr(4));
    std::string name;
    if (!rest.empty() && rest[0] == '"') {
        std::size_t close = rest.find('"', 1);
        // An opening quote without a closing one rejects the line. Without quotes the name ends at
        // the first space; in both forms the file type after it is ignored.
        if (close == std::string::npos) return false;
        name = rest.substr(1, close - 1);
    } else {
        std::size_t end = 0;
        while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end]))) ++end;
        name = rest.substr(0, end);
    }
    if (name.empty()) return false;
    if (name.size() > kPathMax) name.resize(kPathMax);
    bool absolute = name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':');
    // The base path keeps its trailing separator, so joining is plain concatenation. A name with a
    // leading slash, a backslash or a drive letter is used as it stands.
    path = absolute ? name : std::string(g_ruze_cd.cue_base_path) + name;
    if (path.size() > kPathMax) path.resize(kPathMax);
    return true;
}

TrackType track_type(const char* word) {
    if (std::strcmp(word, "AUDIO") == 0) return TRACK_AUDIO;
    if (std::strcmp(word, "MODE1/2352") == 0) return TRACK_MODE1_2352;
    if (std::strcmp(word, "MODE2/2352") == 0) return TRACK_MODE2_2352;
    return TRACK_UNKNOWN;
}

// Runs before the new path is looked at, so the old disc is gone even if loading the new one
// fails.
void forget_disc(void) {
    Ruze_AudioLock();
    // The audio thread reads from this file, so it is closed under the audio lock before the
    // tracks are cleared.
    cd_close_track();
    Ruze_AudioUnlock();
    for (TrackEntry& t : g_ruze_cd.tracks) t = {};
    g_ruze_cd.track_count = 0;
    g_ruze_cd.is_disk_loaded = false;
    g_ruze_cd.data_read_active = false;
    g_ruze_cd.data_sector_valid = false;
}
}  // namespace

int cd_file_sectors(const char* path) {
    struct stat st;
    // A missing or empty file counts as zero sectors, so the files after it are placed as if it
    // were not there.
    if (!path || !path[0] || ::stat(path, &st) != 0 || st.st_size <= 0) return 0;
    // Larger than any disc: kept bounded so that sector arithmetic cannot overflow.
    constexpr off_t kMaxSectors = 1 << 24;
    // Rounds up: one byte more than a full sector counts as two sectors.
    off_t sectors = (st.st_size + RUZE_CD_SECTOR_SIZE - 1) / RUZE_CD_SECTOR_SIZE;
    return static_cast<int>(sectors < kMaxSectors ? sectors : kMaxSectors);
}

int Ruze_CdSetDiskPath(const char* path) {
    forget_disc();
    g_ruze_cd.cue_base_path[0] = '\0';
    // A null or empty path means no disc and counts as success.
    if (!path || !path[0]) return 0;
    std::FILE* f = std::fopen(path, "rb");
    if (!f) {
        RUZE_LOG(RUZE_LOG_ERROR, "error opening CUE file %s", path);
        return -1;
    }
    const char* slash = std::strrchr(path, '/');
    const char* backslash = std::strrchr(path, '\\');
    // Takes whichever separator comes last, so both path styles work. With neither, the base path
    // stays empty and names are relative to the working directory.
    const char* last = slash > backslash ? slash : backslash;
    if (last) {
        std::size_t n = static_cast<std::size_t>(last - path) + 1;
        if (n > kPathMax) n = kPathMax;
        std::memcpy(g_ruze_cd.cue_base_path, path, n);
        g_ruze_cd.cue_base_path[n] = '\0';
    }

    std::string raw, current_file;
    int sector_offset = 0;
    bool have_file = false;
    TrackEntry* track = nullptr;
    while (read_line(f, raw)) {
        std::string line = trim(raw);
        if (line.empty()) continue;
        if (starts_with_word(line, "FILE")) {
            std::string next;
            if (!file_line(line, next)) {
                RUZE_LOG(RUZE_LOG_WARN, "CUE line not recognized: %s", line.c_str());
                continue;
            }
            // A file's length is added only when the next FILE line arrives. If the first file has
            // 10000 sectors, INDEX 01 00:02:00 in the second gives start_sector 150 and abs_sector
            // 10150.
            if (have_file) sector_offset += cd_file_sectors(current_file.c_str());
            current_file = next;
            have_file = true;
        } else if (starts_with_word(line, "TRACK")) {
            int number = 0;
            char type[32] = {};
            // The type is optional. A missing or unknown one gives TRACK_UNKNOWN, and the track is
            // still valid.
            if (std::sscanf(line.c_str() + 5, "%d %31s", &number, type) < 1) {
                RUZE_LOG(RUZE_LOG_WARN, "CUE line not recognized: %s", line.c_str());
                continue;
            }
            if (number < 1 || number > RUZE_CD_MAX_TRACKS) {
                RUZE_LOG(RUZE_LOG_ERROR, "Invalid track number: %d", number);
                // Without this, the INDEX lines of the rejected track would overwrite the one
                // before it.
                track = nullptr;
                continue;
            }
            // The number picks the slot, so a repeated TRACK number replaces the earlier entry.
            track = &g_ruze_cd.tracks[number - 1];
            *track = {};
            std::snprintf(track->file_path, sizeof track->file_path, "%s", current_file.c_str());
            track->track_num = number;
            track->type = track_type(type);
            track->is_valid = true;
            // Holds the highest number, not how many tracks were listed. Gaps stay in the table
            // with is_valid false.
            if (g_ruze_cd.track_count < number) g_ruze_cd.track_count = number;
        } else if (starts_with_word(line, "INDEX")) {
            if (!track) {
                RUZE_LOG(RUZE_LOG_ERROR, "INDEX found before TRACK");
                continue;
            }
            int index = 0, mm = 0, ss = 0, ff = 0;
            // Seconds and frames must be in range, and the limit on minutes keeps the sector sum
            // far from overflow.
            if (std::sscanf(line.c_str() + 5, "%d %d:%d:%d", &index, &mm, &ss, &ff) != 4 || mm < 0 || mm > 999 ||
                ss < 0 || ss > 59 || ff < 0 || ff > 74) {
                RUZE_LOG(RUZE_LOG_WARN, "CUE line not recognized: %s", line.c_str());
                continue;
            }
            // INDEX 00 marks the gap before a track, and higher numbers mark points inside it.
            // Neither moves the start.
            if (index != 1) continue;
            // start_sector counts within the file and abs_sector on the disc. Their difference is
            // the disc sector where the file begins, which the seeking code relies on.
            track->start_sector = mm * 4500 + ss * 75 + ff;
            track->abs_sector = track->start_sector + sector_offset;
        } else {
            RUZE_LOG(RUZE_LOG_WARN, "CUE line not recognized: %s", line.c_str());
        }
    }
    std::fclose(f);
    if (g_ruze_cd.track_count == 0) {
        RUZE_LOG(RUZE_LOG_ERROR, "No valid tracks found in CUE file");
        return -1;
    }
    g_ruze_cd.is_disk_loaded = true;
    return 0;
}

const TrackEntry* Ruze_CdTrack(int number) {
    if (number < 1 || number > RUZE_CD_MAX_TRACKS) return nullptr;
    // May point to an unused slot, so callers check is_valid as well as null.
    return &g_ruze_cd.tracks[number - 1];
}

int Ruze_CdTrackCount(void) { return g_ruze_cd.track_count; }
