/*
 * Turns the text of a CUE sheet into a list of track file paths and a list of tracks.
 * CueSheet::load checks the size, reads the file and hands its text to parse, which splits each
 * line into tokens and acts on FILE, TRACK and INDEX, skipping other commands. Line order carries
 * meaning: a TRACK belongs to the last FILE before it, and an INDEX to the last TRACK. Both entry
 * points clear earlier results first, and a failure in parse keeps the entries gathered up to that
 * line.
 */
#include "disc/cue_sheet.h"

#include <charconv>
#include <limits>
#include <optional>

#include "common/atomic_file.h"
#include "common/files_provider.h"
#include "common/text_case.h"

namespace sov::launcher {
namespace {

// Splits at blanks and tabs, keeping quoted text whole without its quotes: FILE "My Disc.bin"
// BINARY gives three tokens. The tokens are views into line and must not outlive its text.
std::vector<std::string_view> split_tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (c == ' ' || c == '\t') {
            ++at;
            continue;
        }
        if (c == '"') {
            const std::size_t close = line.find('"', at + 1);
            // An unterminated quote ends the line: its text is never a usable name.
            if (close == std::string_view::npos) break;
            tokens.push_back(line.substr(at + 1, close - at - 1));
            at = close + 1;
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        tokens.push_back(line.substr(at, end - at));
        at = end;
    }
    return tokens;
}

// Digits only, no sign: sheets from ripping tools never carry one, and stoi-style parsing
// would accept "+1" or " 1" and throw on overflow.
template <typename T>
std::optional<T> decimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    T value{};
    // from_chars reports a value too large for T as an error, so 99999999999 read as an int gives
    // nothing. Leading zeros are accepted: 01 gives 1.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// mm:ss:ff, the CD position in frames of 1/75 second.
std::optional<std::int64_t> index_position(std::string_view text) {
    // 00:02:00 gives (0 * 60 + 2) * 75 + 0 = 150. A third colon ends up in the frames text, where
    // the digit check refuses it.
    const std::size_t first = text.find(':');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = text.find(':', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto minutes = decimal<std::int64_t>(text.substr(0, first));
    const auto seconds = decimal<std::int64_t>(text.substr(first + 1, second - first - 1));
    const auto frames = decimal<std::int64_t>(text.substr(second + 1));
    if (!minutes || !seconds || !frames) return std::nullopt;
    if (*seconds > 59 || *frames > 74) return std::nullopt;
    constexpr std::int64_t frames_per_minute = CueSheet::seconds_per_minute * CueSheet::frames_per_second;
    // Keeps a whole minute, 4500 frames, in reserve below the maximum, because seconds and frames
    // can still add up to 59 * 75 + 74 = 4499.
    if (*minutes > (std::numeric_limits<std::int64_t>::max() - frames_per_minute) / frames_per_minute)
        return std::nullopt;
    return (*minutes * CueSheet::seconds_per_minute + *seconds) * CueSheet::frames_per_second + *frames;
}

// Sheets written on case-insensitive systems often spell the track file differently from the
// file itself; take the one entry whose name matches ignoring case, never a guess among several.
std::filesystem::path resolve_track_file(const std::filesystem::path& base_directory, std::string_view name) {
    FilesProvider& files = files_provider();
    const std::filesystem::path joined = base_directory / path_from_utf8(std::string(name));
    std::error_code code;
    if (files.exists(joined, code)) return joined;
    const std::string wanted = ascii_upper(path_to_utf8(joined.filename()));
    const std::vector<FileEntry> entries = files.list(joined.parent_path(), false, code);
    const std::filesystem::path* match = nullptr;
    int matches = 0;
    for (const FileEntry& entry : entries) {
        if (ascii_upper(path_to_utf8(entry.path.filename())) != wanted) continue;
        ++matches;
        match = &entry.path;
    }
    // With no match or several, the path as the sheet spells it goes back, so the caller finds it
    // missing and can name it. match points into entries, and the return copies the path before
    // that list is destroyed.
    return matches == 1 ? *match : joined;
}

}  // namespace

CueSheet::Status CueSheet::fail(Status status, std::string reason) {
    error_ = std::move(reason);
    return status;
}

CueSheet::Status CueSheet::load(const std::filesystem::path& path) {
    // parse clears these too, but the failures below return before reaching it and would otherwise
    // leave the previous sheet's results.
    files_.clear();
    tracks_.clear();
    error_.clear();
    std::error_code code;
    const std::uint64_t bytes = files_provider().file_size(path, code);
    if (code) return fail(Status::Unreadable, "cannot read the CUE file");
    // Checked before the read so that a huge file is not loaded into memory.
    if (bytes > max_cue_bytes) return fail(Status::Malformed, "file is too large to be a CUE descriptor");
    std::string reason;
    const auto text = AtomicFile::read(path, &reason);
    if (!text) return fail(Status::Unreadable, reason);
    // The file may have grown since its size was taken.
    if (text->size() > max_cue_bytes) return fail(Status::Malformed, "file is too large to be a CUE descriptor");
    return parse(*text, path.parent_path());
}

CueSheet::Status CueSheet::parse(std::string_view text, const std::filesystem::path& base_directory) {
    files_.clear();
    tracks_.clear();
    error_.clear();
    // Several tools begin the sheet with a UTF-8 byte-order mark; it is not part of the first command.
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (text.substr(0, byte_order_mark.size()) == byte_order_mark) text.remove_prefix(byte_order_mark.size());
    std::size_t start = 0;
    // start may equal the size, which gives one last empty line after a final newline; the next
    // start lies beyond the end and stops the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Must precede the control character check, which would otherwise refuse every line ending
        // in CR LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        // The cast matters where char is signed: bytes of non-ASCII UTF-8 names would be negative
        // there and count as control characters.
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return fail(Status::Malformed, "binary data in CUE text");

        const std::vector<std::string_view> tokens = split_tokens(line);
        if (tokens.empty()) continue;
        const std::string command = ascii_upper(tokens[0]);
        if (command == "FILE") {
            if (tokens.size() < 2 || tokens[1].empty()) return fail(Status::Malformed, "FILE without a name");
            files_.push_back(resolve_track_file(base_directory, tokens[1]));
        } else if (command == "TRACK") {
            if (files_.empty() || tokens.size() < 3)
                return fail(Status::Malformed, "TRACK before FILE or without a mode");
            Track track;
            // A number that is not decimal does not fail the sheet; it becomes 0, which the caller
            // can refuse.
            track.number = decimal<int>(tokens[1]).value_or(0);
            track.mode = ascii_upper(tokens[2]);
            track.file_index = files_.size() - 1;
            tracks_.push_back(std::move(track));
        } else if (command == "INDEX") {
            if (tracks_.empty() || tokens.size() < 3) return fail(Status::Malformed, "INDEX outside a track");
            // The position must be valid for any INDEX, though only number 1 is kept. INDEX 00
            // alone leaves index01_frames at -1, and a repeated INDEX 01 overwrites the earlier
            // one.
            const auto position = index_position(tokens[2]);
            if (!position) return fail(Status::Malformed, "invalid INDEX position");
            if (decimal<int>(tokens[1]) == 1) tracks_.back().index01_frames = *position;
        }
    }
    if (files_.empty() || tracks_.empty()) return fail(Status::Malformed, "no FILE or TRACK entries");
    return Status::Ok;
}

}  // namespace sov::launcher
