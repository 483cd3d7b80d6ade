#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/release_catalog.h"

namespace sov::launcher {

class ClockProvider;
class Progress;
class RandomProvider;

/// Recognises a user's disc image as a supported edition. One per task; holds references only.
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
        std::optional<ReleaseCatalog::Release> release;
        std::optional<ReleaseCatalog::Release> recognized;  ///< by the boot executable, whatever the outcome
        std::vector<std::string> problems;                  ///< paths that keep the file lists apart
        std::string error;
    };

    static constexpr std::string_view staging_directory = ".staging";
    static constexpr std::string_view data_directory = "data";
    static constexpr std::string_view receipt_file = "receipt.json";
    static constexpr int extractor_version = 1;

    DiscImporter(const ReleaseCatalog& catalog, const ClockProvider& clock, RandomProvider& random);

    /// Opens, reads and hashes the image once and tells which release it is, if any.
    Identification identify(const std::filesystem::path& selected, const Progress& progress) const;

private:
    const ReleaseCatalog& catalog_;
    // Installation stamps receipts and names staging folders with these; identification does not.
    [[maybe_unused]] const ClockProvider& clock_;
    [[maybe_unused]] RandomProvider& random_;
};

}  // namespace sov::launcher
