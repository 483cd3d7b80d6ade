#pragma once
// Decides whether a folder holds exactly the file set of one supported edition: every manifest
// file with its size and SHA-256, under the exact names the game opens, and nothing else.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/release_catalog.h"
#include "disc/file_snapshot.h"

namespace sov::launcher {

struct FileManifest;
class Progress;

class FolderVerifier {
public:
    /// The most regular files a game folder may hold.
    static constexpr std::size_t max_files = 20000;

    struct Result {
        enum class Status {
            Verified = 0,
            NotFound = 1,
            NotAGameFolder = 2,
            UnknownContents = 3,
            RegionUnavailable = 4,
            LayoutUnsupported = 5,
            UnsafeLink = 6,
            Unreadable = 7,
            ChangedDuringCheck = 8,
            Cancelled = 9,
        };

        Status status = Status::Verified;
        const ReleaseCatalog::Release* release = nullptr;  ///< set by verify once an edition is recognised
        std::vector<std::string> missing;
        std::vector<std::string> unexpected;  ///< for UnsafeLink: the outward links
        std::vector<std::string> mismatched;
        std::vector<std::string> unreadable;
        std::vector<std::string> renamed;
        std::string error;
        FileSnapshot snapshot;  ///< filled only when Verified
        std::uint64_t hashed_bytes = 0;
    };

    explicit FolderVerifier(const ReleaseCatalog& catalog) : catalog_(catalog) {}

    /// Classifies a folder the user picked: finds the edition by its boot executable and hashes
    /// every file against that edition's manifest.
    Result verify(const std::filesystem::path& root, const Progress& progress) const;
    /// Compares a folder with a known manifest; files that `trusted` (when it applies) records
    /// with their current size and time are not hashed.
    static Result check(const std::filesystem::path& root, const FileManifest& manifest, const FileSnapshot* trusted,
                        const Progress& progress);

    /// Upper case (ASCII) without an ISO 9660 version suffix (";" and digits at the very end).
    static std::string canonical_name(std::string_view relative);

private:
    const ReleaseCatalog& catalog_;
};

}  // namespace sov::launcher
