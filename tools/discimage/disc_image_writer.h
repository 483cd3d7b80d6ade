#pragma once
// Masters a folder into a single-track CD image: an ISO 9660 volume in raw Mode 2 Form 1 sectors
// (a ".bin") and the cue sheet that describes it.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace disc_image {

struct Options {
    std::string system_id = "PLAYSTATION";
    std::string volume_id;
    /// Files placed in the volume's root from elsewhere (name on the disc, file to copy); one of the
    /// folder's own files of that name gives way.
    std::vector<std::pair<std::string, std::filesystem::path>> extra_files;
};

/// Writes the image of `folder` to `bin` and its cue sheet to `cue` (each through a temporary file
/// and a rename); false with the reason in `error` when a name, a size or a file can't be used.
bool write(const std::filesystem::path& folder, const Options& options, const std::filesystem::path& bin,
           const std::filesystem::path& cue, std::string& error);

}  // namespace disc_image
