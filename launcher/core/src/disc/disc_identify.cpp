/*
 * Decides which catalog release a disc image is, in stages that can each end the call with their
 * own status. The image is opened, its volume is read for the boot executable, and its bytes are
 * hashed; a raw image whose hash the catalog knows is accepted at once. Otherwise the release
 * found through the boot executable supplies a manifest that the disc's file list must match. So
 * recognized is only a claim, while release and basis are set together with Supported.
 */
#include "common/file_manifest.h"
#include "common/progress.h"
#include "disc/disc_file_list.h"
#include "disc/disc_image.h"
#include "disc/disc_importer.h"
#include "disc/iso9660_reader.h"

namespace sov::launcher {
namespace {

using Identification = DiscImporter::Identification;

// There is no default case, so compilers can warn when a new DiscImage status is left out.
// identify calls this only for failures, so Ok has no meaning of its own here.
Identification::Status from_image_status(DiscImage::Status status) {
    switch (status) {
    case DiscImage::Status::NotFound: return Identification::Status::NotFound;
    case DiscImage::Status::Malformed: return Identification::Status::Malformed;
    case DiscImage::Status::MissingTrackFile: return Identification::Status::MissingTrackFile;
    case DiscImage::Status::UnsupportedLayout: return Identification::Status::UnsupportedLayout;
    case DiscImage::Status::UnsupportedFormat: return Identification::Status::UnsupportedFormat;
    case DiscImage::Status::Ok:
    case DiscImage::Status::Unreadable: break;
    }
    return Identification::Status::Unreadable;
}

}  // namespace

DiscImporter::DiscImporter(const ReleaseCatalog& catalog, const ClockProvider& clock, RandomProvider& random)
    : catalog_(catalog), clock_(clock), random_(random) {}

DiscImporter::Identification DiscImporter::identify(const std::filesystem::path& selected,
                                                    const Progress& progress) const {
    Identification result;
    result.selected = selected;

    DiscImage image;
    const DiscImage::Status opened = image.open(selected);
    if (opened != DiscImage::Status::Ok) {
        result.status = from_image_status(opened);
        result.error = image.error();
        return result;
    }
    result.layout = image.layout();
    result.bytes = image.data_bytes();
    result.sectors = image.sector_count();

    // The volume is read before hashing, so the edition it claims to be is known even when the
    // user cancels the long hash.
    Iso9660Reader reader;
    // A failure does not end the call yet, because a raw image can still be accepted by its hash
    // alone.
    const bool volume_read = reader.read(image);
    result.volume_sectors = reader.volume_sectors();
    if (volume_read)
        if (const ReleaseCatalog::Release* release = catalog_.by_executable(reader.boot_executable(image)))
            result.recognized = *release;

    std::string sha1;
    if (!image.hash_identity(progress, sha1)) {
        // hash_identity returns false both for a cancelled hash and for a failed read; the
        // progress object tells them apart.
        result.status = progress.cancelled() ? Identification::Status::Cancelled : Identification::Status::Unreadable;
        result.error = image.error();
        return result;
    }
    result.sha1 = sha1;

    // Images with cooked sectors skip the hash lookup and depend on the file list.
    if (image.representation() == DiscImage::Representation::RawSectors) {
        if (const ReleaseCatalog::Release* release = catalog_.identify(result.layout, result.sha1, result.bytes)) {
            result.status = Identification::Status::Supported;
            result.basis = Identification::Basis::RawIdentity;
            result.release = *release;
            return result;
        }
        // Without a volume there is no file list to fall back on, so an unlisted hash settles the
        // matter.
        if (!volume_read) {
            result.status = Identification::Status::UnknownIdentity;
            return result;
        }
    } else if (!volume_read) {
        result.status = Identification::Status::Malformed;
        result.error = reader.error();
        return result;
    }

    if (!result.recognized) {
        result.status = Identification::Status::UnknownIdentity;
        return result;
    }
    const ReleaseCatalog::Release& recognized = *result.recognized;
    FileManifest manifest;
    std::string manifest_error;
    // The order matters: the manifest is loaded only when a path is set, and its fields are
    // compared only after it has loaded. The id and hash tie it to this release, so another
    // edition's list cannot vouch for the disc.
    if (recognized.manifest.empty() || !manifest.load(recognized.manifest, &manifest_error) ||
        manifest.release_id != recognized.id || manifest.parent_raw_sha1 != recognized.raw_sha1) {
        result.status = Identification::Status::NoTrustedFileList;
        result.error = manifest_error;
        return result;
    }
    // Raw images with an unlisted hash get here too, so one whose sectors differ from the
    // catalog's can still be accepted by its file list.
    result.problems = file_list_differences(reader.files(), manifest);
    if (!result.problems.empty()) {
        result.status = Identification::Status::UnknownIdentity;
        result.error = "the disc's files differ from the supported edition's file list";
        return result;
    }
    result.status = Identification::Status::Supported;
    result.basis = Identification::Basis::FileContents;
    result.release = recognized;
    return result;
}

}  // namespace sov::launcher
