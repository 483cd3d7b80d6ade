#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sov::launcher {

/// The text descriptor that names the track file of a raw disc image.
class CueSheet {
public:
    struct Track {
        int number = 0;  ///< 0 when the TRACK number is not a decimal number
        std::string mode;
        std::size_t file_index = 0;
        std::int64_t index01_frames = -1;
    };
    enum class Status { Ok = 0, Unreadable = 1, Malformed = 2 };

    static constexpr std::uint64_t max_cue_bytes = 65536;
    static constexpr std::int64_t seconds_per_minute = 60;
    static constexpr std::int64_t frames_per_second = 75;

    /// Reads and parses the sheet at `path`; FILE names resolve against its folder.
    Status load(const std::filesystem::path& path);
    /// Parses sheet text; FILE names resolve against `base_directory`.
    Status parse(std::string_view text, const std::filesystem::path& base_directory);

    const std::vector<std::filesystem::path>& files() const { return files_; }
    const std::vector<Track>& tracks() const { return tracks_; }
    const std::string& error() const { return error_; }

private:
    Status fail(Status status, std::string reason);

    std::vector<std::filesystem::path> files_;
    std::vector<Track> tracks_;
    std::string error_;
};

}  // namespace sov::launcher
