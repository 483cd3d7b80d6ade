#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/release_catalog.h"
#include "disc/file_snapshot.h"
#include "disc/installation.h"

namespace sov::launcher {

class ClockProvider;
struct FileManifest;
class Progress;
class RandomProvider;

/// Recognises a user's disc image as a supported edition and installs it into a verified folder.
/// One per task; holds references only.
class DiscImporter {
public:
    struct Identification {
        enum class Status {
            Supported = 0,
            UnknownIdentity = 1,
            NoTrustedFileList = 2,
            NotFound = 3,
            Unreadable = 4,
            Malformed = 5,
            MissingTrackFile = 6,
            UnsupportedLayout = 7,
            UnsupportedFormat = 8,
            Cancelled = 9,
        };
        enum class Basis { RawIdentity = 0, FileContents = 1 };

        Status status = Status::Unreadable;
        Basis basis = Basis::RawIdentity;
        std::filesystem::path selected;  ///< the chosen file (the ".cue" itself for a sheet)
        std::string layout;              ///< empty when the image did not open
        std::string sha1;                ///< empty when hashing did not finish
        std::uint64_t bytes = 0;
        std::uint64_t sectors = 0;         ///< whole sectors of the data file; 0 when it did not open
        std::uint32_t volume_sectors = 0;  ///< the volume's own size in sectors; 0 when unknown
        std::optional<ReleaseCatalog::Release> release;
        std::optional<ReleaseCatalog::Release> recognized;  ///< by the boot executable, whatever the outcome
        std::vector<std::string> problems;                  ///< paths that keep the file lists apart
        std::string error;
    };

    struct InstallResult {
        enum class Status {
            Installed = 0,
            NoManifest = 1,
            DestinationUnavailable = 2,
            InsufficientSpace = 3,
            SourceChanged = 4,
            ExtractionFailed = 5,
            VerificationFailed = 6,
            Cancelled = 7,
        };

        Status status = Status::DestinationUnavailable;
        Installation installation;      ///< filled on Installed
        std::uint64_t required_bytes = 0;  ///< set once the games root exists
        std::string error;
        std::vector<std::string> problems;  ///< disc paths behind ExtractionFailed or VerificationFailed
        std::optional<FileSnapshot> snapshot;  ///< of the published data folder
    };

    static constexpr std::string_view staging_directory = ".staging";
    static constexpr std::string_view data_directory = "data";
    static constexpr std::string_view receipt_file = "receipt.json";
    static constexpr int extractor_version = 1;
    /// Free space asked for beyond the files themselves.
    static constexpr std::uint64_t space_margin_bytes = 67'108'864;
    /// The random part of an installation id: six hexadecimal digits.
    static constexpr std::uint32_t installation_suffix_mask = 0xFFFFFF;
    static constexpr std::size_t installation_suffix_digits = 6;

    DiscImporter(const ReleaseCatalog& catalog, const ClockProvider& clock, RandomProvider& random);

    /// Opens, reads and hashes the image once and tells which release it is, if any.
    Identification identify(const std::filesystem::path& selected, const Progress& progress) const;
    /// Extracts a supported image below `games_root`, proves every file against `manifest` and
    /// publishes the folder by one rename; nothing half-made stays at a final location.
    InstallResult install(const Identification& identification, const FileManifest& manifest,
                          const std::filesystem::path& games_root, const Progress& progress) const;

    /// The manifest's bytes plus the margin.
    static std::uint64_t required_space(const FileManifest& manifest);
    /// True when `name` has the form of an installation id: the decimal seconds, "-" and six
    /// lowercase hexadecimal digits.
    static bool installation_id_form(std::string_view name);
    /// Removes the staging folders that interrupted installations left in `games_root`/.staging
    /// (the folders named as installation ids, with everything in them), then .staging itself
    /// when nothing else is in it; anything else there is kept. Errors are ignored.
    static void remove_stale_staging(const std::filesystem::path& games_root);

private:
    const ReleaseCatalog& catalog_;
    const ClockProvider& clock_;  // installation ids and receipt times
    RandomProvider& random_;      // the installation id's suffix
};

}  // namespace sov::launcher
