// Installation: staged extraction, verification of every file, a receipt, and publication of the
// finished folder by one rename.
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>

#include "common/atomic_file.h"
#include "common/clock_provider.h"
#include "common/file_digest.h"
#include "common/file_manifest.h"
#include "common/files_provider.h"
#include "common/json.h"
#include "common/progress.h"
#include "common/random_provider.h"
#include "disc/disc_file_list.h"
#include "disc/disc_image.h"
#include "disc/disc_importer.h"
#include "disc/iso9660_reader.h"

namespace sov::launcher {
namespace {

namespace fs = std::filesystem;
using InstallResult = DiscImporter::InstallResult;
using Status = InstallResult::Status;
using Identification = DiscImporter::Identification;

std::string full_disk(const fs::path& target) {
    return "cannot write " + path_to_utf8(target) + " (the disk may be full)";
}

std::string cannot_create(const fs::path& folder, const std::error_code& code) {
    return "cannot create " + path_to_utf8(folder) + ": " + code.message();
}

// The suffix keeps the low 24 bits, zero-padded: seconds 1700000000 with random 0xAB00001F give
// "1700000000-00001f". The padding matters because installation_id_form accepts exactly six
// digits, and an id of another shape would be skipped by remove_stale_staging.
std::string installation_id(std::int64_t seconds, std::uint32_t random) {
    char suffix[DiscImporter::installation_suffix_digits + 1];
    std::snprintf(suffix, sizeof suffix, "%06x",
                  static_cast<unsigned>(random & DiscImporter::installation_suffix_mask));
    return std::to_string(seconds) + "-" + suffix;
}

// Errors are dropped so that the caller reports its own failure rather than a failed clean-up. A
// staging folder that survives still carries its id as its name, which lets remove_stale_staging
// find it later.
void remove_folder(const fs::path& folder) {
    std::error_code ignored;
    files_provider().remove_all(folder, ignored);
}

// Closing can still report a delayed write failure (a full disk on some file systems).
bool close_cleanly(std::ostream& stream) {
    stream.flush();
    // The provider hands out a plain std::ostream, which has no close(). Only a file stream is
    // closed here, any other stream is just flushed, and the state is read afterwards because a
    // failing close() sets failbit.
    if (auto* file = dynamic_cast<std::ofstream*>(&stream)) file->close();
    return !stream.fail();
}

// Dereferences identification.release unchecked, so the caller must have made sure it is set;
// install does that in its first test.
Json receipt_of(const Identification& identification, const FileManifest& manifest, const std::string& id,
                std::int64_t created) {
    Json receipt{Json::Object{}};
    receipt["schema"] = 1;
    receipt["release"] = identification.release->id;
    receipt["source_sha1"] = identification.sha1;
    receipt["source_layout"] = identification.layout;
    receipt["manifest_sha256"] = manifest.aggregate_sha256();
    receipt["extractor_version"] = DiscImporter::extractor_version;
    receipt["verification"] =
        identification.basis == Identification::Basis::RawIdentity ? "raw-identity" : "file-contents";
    receipt["installation_id"] = id;
    receipt["created_unix_seconds"] = created;
    return receipt;
}

// One run's staging folder: extraction into it, and its removal on every later failure.
class StagingRun {
public:
    // Holds references to the result, image and progress, so these must outlive the run. The
    // staging path is copied.
    StagingRun(InstallResult& result, DiscImage& image, const fs::path& staging, const Progress& progress,
               std::uint64_t total)
        : result_(result), image_(image), staging_(staging), data_(staging / DiscImporter::data_directory),
          progress_(progress), total_(total) {}

    // Copies one file sector by sector into staging, creating its parent folders first. The
    // sectors are taken as consecutive from file.lba. A file of 0 bytes skips the loop and still
    // ends up as an empty file. Once this returns false the staging folder has been removed and
    // the result filled in, so the caller must stop.
    bool extract(const Iso9660Reader::File& file) {
        FilesProvider& files = files_provider();
        const fs::path target = data_ / path_from_utf8(file.path);
        std::error_code code;
        files.create_directories(target.parent_path(), code);
        std::unique_ptr<std::ostream> out;
        if (!code) out = files.open_write(target, std::ios::binary | std::ios::trunc);
        if (!out || !out->good()) {
            // The stream is destroyed before fail() on every path, because Windows can refuse to
            // delete a file that is still open and the folder would stay behind.
            out.reset();
            return fail(Status::DestinationUnavailable, "cannot write " + path_to_utf8(target));
        }
        std::uint32_t left = file.bytes;
        for (std::uint64_t lba = file.lba; left > 0; ++lba) {
            if (progress_.cancelled()) {
                out.reset();
                return fail(Status::Cancelled, {});
            }
            DiscImage::SectorKind kind = DiscImage::SectorKind::Cooked;
            const bool read = image_.read_user_data(lba, sector_, &kind);
            // A sector can be read successfully and still be refused: Form 2 sectors have a
            // different user data size, so they don't fit the 2048-byte steps of this loop. The
            // message tells the two cases apart.
            if (!read || kind == DiscImage::SectorKind::Mode2Form2) {
                out.reset();
                return fail(Status::ExtractionFailed,
                            file.path + ": " + (read ? std::string("unsupported Form 2 sector") : image_.error()));
            }
            // The last sector is usually only partly used: a file of 5000 bytes writes 2048, 2048
            // and then 904, leaving out the padding behind its end.
            const std::uint32_t take = std::min<std::uint32_t>(left, DiscImage::user_sector_bytes);
            out->write(reinterpret_cast<const char*>(sector_.data()), take);
            left -= take;
            // Counts across all files of the run, not per file, so that the reported progress
            // climbs towards the total of the whole manifest.
            written_ += take;
            progress_.report(Progress::Stage::Extracting, written_, total_);
        }
        const bool closed = close_cleanly(*out);
        out.reset();
        if (!closed)
            return fail(Status::DestinationUnavailable, full_disk(target));
        return true;
    }

    // Deletes the whole staging folder, including files already extracted, then records the
    // outcome. Only status and error are overwritten, so problems collected earlier stay in the
    // result. The constant false lets extract return the call directly.
    bool fail(Status status, std::string error) {
        remove_folder(staging_);
        result_.status = status;
        result_.error = std::move(error);
        return false;
    }

private:
    InstallResult& result_;
    DiscImage& image_;
    fs::path staging_;
    fs::path data_;
    const Progress& progress_;
    std::uint64_t total_;
    std::uint64_t written_ = 0;
    std::array<std::uint8_t, DiscImage::user_sector_bytes> sector_{};
};

}  // namespace

std::uint64_t DiscImporter::required_space(const FileManifest& manifest) {
    return manifest.total_bytes() + space_margin_bytes;
}

// Splits at the first dash. "1700000000-00001f" and "0-00001f" pass; "017-00001f" fails on the
// leading zero, "-5-00001f" on the empty seconds part, and "12-3-00001f" because its suffix is
// eight characters long. Rejecting a dash at position 0 also keeps seconds[0] below within range.
// Deletion of folders depends on this test, so loosening it widens what gets removed.
bool DiscImporter::installation_id_form(std::string_view name) {
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0) return false;
    const std::string_view seconds = name.substr(0, dash);
    const std::string_view suffix = name.substr(dash + 1);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto lower_hex = [&](char c) { return digit(c) || (c >= 'a' && c <= 'f'); };
    // As std::to_string writes the seconds: no sign, no leading zero.
    return (seconds.size() == 1 || seconds[0] != '0') && std::all_of(seconds.begin(), seconds.end(), digit) &&
           suffix.size() == installation_suffix_digits && std::all_of(suffix.begin(), suffix.end(), lower_hex);
}

// The games root is any folder the player picked, so its ".staging" may hold things of the
// player's own: only the folders that `install` makes there go.
void DiscImporter::remove_stale_staging(const fs::path& games_root) {
    FilesProvider& files = files_provider();
    const fs::path staging_root = games_root / staging_directory;
    std::error_code code;
    for (const FileEntry& entry : files.list(staging_root, false, code))
        if (entry.directory && !entry.symlink && installation_id_form(path_to_utf8(entry.path.filename())))
            remove_folder(entry.path);
    std::error_code ignored;
    files.remove(staging_root, ignored);  // only succeeds when nothing else is left
}

// Until the staging folder exists, failures leave through the local lambda, which has nothing to
// clean up. From the StagingRun on they must go through run.fail, which removes the folder as
// well.
DiscImporter::InstallResult DiscImporter::install(const Identification& identification,
                                                  const FileManifest& trusted_manifest, const fs::path& games_root,
                                                  const Progress& progress) const {
    InstallResult result;
    // Returns a copy of the result as filled so far, so required_bytes and problems set before the
    // failure reach the caller too.
    auto fail = [&result](Status status, std::string error) {
        result.status = status;
        result.error = std::move(error);
        return result;
    };
    const std::optional<ReleaseCatalog::Release>& release = identification.release;
    // Ties the manifest to the identified edition by both release id and raw SHA-1. Everything
    // below relies on release being set after this test.
    if (identification.status != Identification::Status::Supported || !release ||
        trusted_manifest.release_id != release->id || trusted_manifest.parent_raw_sha1 != release->raw_sha1)
        return fail(Status::NoManifest, "no trusted file manifest is available for this edition");
    // Lookups and the verification order need the entries in path order.
    FileManifest sorted_copy;
    // The caller's manifest is const, so sorting happens on a copy, made only when needed. The
    // copy is declared outside the if because the manifest reference below may point to it until
    // the function ends.
    const FileManifest* sorted = &trusted_manifest;
    if (!std::is_sorted(trusted_manifest.entries.begin(), trusted_manifest.entries.end(),
                        [](const FileManifest::Entry& a, const FileManifest::Entry& b) { return a.path < b.path; })) {
        sorted_copy = trusted_manifest;
        sorted_copy.sort_entries();
        sorted = &sorted_copy;
    }
    const FileManifest& manifest = *sorted;

    FilesProvider& files = files_provider();
    std::error_code code;
    files.create_directories(games_root, code);
    if (code) return fail(Status::DestinationUnavailable, cannot_create(games_root, code));

    const std::uint64_t total = manifest.total_bytes();
    result.required_bytes = required_space(manifest);
    const fs::space_info space = files.space(games_root, code);
    // If the free space cannot be determined, the installation goes on and a real shortage shows
    // up as a write failure. A manifest of 600,000,000 bytes asks for 667,108,864 with the margin.
    if (!code && space.available < result.required_bytes)
        return fail(Status::InsufficientSpace, "not enough free space");

    DiscImage image;
    // The image is opened afresh here, and only its size is compared with the identification. A
    // change that keeps the size is left to the file hashes further down.
    if (image.open(identification.selected) != DiscImage::Status::Ok || image.data_bytes() != identification.bytes)
        return fail(Status::SourceChanged, "the disc image changed after it was checked");
    Iso9660Reader reader;
    if (!reader.read(image)) return fail(Status::ExtractionFailed, reader.error());
    // Comparing the lists before anything is written makes a wrong disc fail early, without
    // staging a single file.
    result.problems = file_list_differences(reader.files(), manifest);
    if (!result.problems.empty())
        return fail(Status::ExtractionFailed, "the disc's file list does not match the trusted manifest");

    // One id names the staging folder, the published folder and the receipt entry.
    const std::string id = installation_id(clock_.now_unix_seconds(), random_.next());
    const fs::path staging_root = games_root / staging_directory;
    const fs::path staging = staging_root / id;
    const fs::path staging_data = staging / data_directory;
    files.create_directories(staging_data, code);
    // What was made stays for the clean-up at the next start.
    if (code) return fail(Status::DestinationUnavailable, cannot_create(staging_data, code));

    StagingRun run(result, image, staging, progress, total);
    for (const Iso9660Reader::File& file : reader.files())
        if (!run.extract(file)) return result;
    // Asked after the last sector was read, so that it covers the whole extraction. A change found
    // here is reported as a changed source instead of as a list of mismatching files.
    if (!image.unchanged_since_open()) {
        run.fail(Status::SourceChanged, "the disc image changed during extraction");
        return result;
    }

    std::uint64_t verified = 0;
    // Hashes the files as they lie in staging, which also catches errors made while writing.
    // Mismatches and unreadable files are collected so the user sees all of them at once; only a
    // cancel stops the loop early.
    for (const FileManifest::Entry& entry : manifest.entries) {
        std::string digest;
        const FileDigestStatus hashed = sha256_file(staging_data / path_from_utf8(entry.path), progress,
                                                    Progress::Stage::VerifyingFiles, verified, total, digest);
        if (hashed == FileDigestStatus::Cancelled) {
            run.fail(Status::Cancelled, {});
            return result;
        }
        if (hashed != FileDigestStatus::Ok || digest != entry.sha256) result.problems.push_back(entry.path);
    }
    if (!result.problems.empty()) {
        run.fail(Status::VerificationFailed, "extracted files do not match the trusted manifest");
        return result;
    }

    // The receipt marks the folder complete, so the files must be on the disk before it is: after
    // a power loss a published folder must not hold files that never left the cache.
    for (const FileManifest::Entry& entry : manifest.entries) {
        const fs::path target = staging_data / path_from_utf8(entry.path);
        if (!AtomicFile::sync(target)) {
            run.fail(Status::DestinationUnavailable, full_disk(target));
            return result;
        }
    }

    std::string receipt_error;
    // The clock is read again, so the creation time can be later than the seconds within the id.
    const Json receipt = receipt_of(identification, manifest, id, clock_.now_unix_seconds());
    // The receipt goes beside the data folder, not into it, so the data folder holds just the
    // extracted files.
    if (!AtomicFile::write(staging / receipt_file, receipt.dump(true), &receipt_error)) {
        run.fail(Status::DestinationUnavailable, receipt_error);
        return result;
    }

    const fs::path edition_folder = games_root / path_from_utf8(release->id) / path_from_utf8(release->raw_sha1);
    const fs::path published = edition_folder / id;
    // The parent must exist before the rename, which doesn't create it. Both steps share one error
    // code, and the rename is skipped if the first fails.
    files.create_directories(edition_folder, code);
    // Source and target both lie below games_root, and the rename carries data and receipt
    // together. No step after this one may call run.fail: the installation now counts as done.
    if (!code) files.rename(staging, published, code);
    if (code) {
        run.fail(Status::DestinationUnavailable, "cannot publish the installation: " + code.message());
        return result;
    }
    std::error_code ignored;
    files.remove(staging_root, ignored);  // only succeeds when no other staging is left

    result.status = Status::Installed;
    result.error.clear();
    result.installation = Installation{Installation::Kind::Managed, published / data_directory, release->id,
                                       manifest.aggregate_sha256(), identification.sha1, id};
    // Taken after the rename because a snapshot stores its root path, and one captured in staging
    // would not apply to the published folder. An empty snapshot doesn't undo the Installed
    // status.
    result.snapshot = FileSnapshot::capture(result.installation.data_path, manifest);
    return result;
}

}  // namespace sov::launcher
