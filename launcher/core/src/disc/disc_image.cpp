/*
 * Opens a CD image and serves the user data of its sectors, whether the file holds raw 2352-byte
 * sectors or cooked 2048-byte ones. DiscImage::open follows a CUE sheet to its one track file or
 * takes the selected file itself, and open_data probes the volume descriptor sector to choose the
 * representation that later reads depend on. Sector reads share one stream and its remembered
 * position, so they must not run concurrently on one object. hash_identity reads through a stream
 * of its own and leaves that position alone. When open, hash_identity or read_user_data fails,
 * error_ holds the reason.
 */
#include "disc/disc_image.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "common/files_provider.h"
#include "common/progress.h"
#include "common/sha1.h"
#include "common/text_case.h"
#include "disc/cue_sheet.h"

namespace sov::launcher {
namespace {

// Each raw data sector begins with these bytes; cooked sectors carry no such prefix.
constexpr std::array<std::uint8_t, 12> sync_pattern = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                       0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
constexpr std::string_view standard_identifier = "CD001";

bool has_sync(const std::uint8_t* sector) {
    return std::memcmp(sector, sync_pattern.data(), sync_pattern.size()) == 0;
}

// Expects the start of a sector's user data, not of the raw sector, so callers add the mode's data
// offset first.
bool has_identifier(const std::uint8_t* user_data) {
    return std::memcmp(user_data + DiscImage::volume_identifier_offset, standard_identifier.data(),
                       standard_identifier.size()) == 0;
}

std::string file_name(const std::filesystem::path& path) { return path_to_utf8(path.filename()); }

bool file_exists(const std::filesystem::path& path) {
    std::error_code code;
    return files_provider().exists(path, code);
}

// Size of a regular file only: a FIFO or device named by a sheet would block or never end.
std::optional<std::uint64_t> regular_file_size(const std::filesystem::path& path) {
    FilesProvider& files = files_provider();
    std::error_code code;
    if (!files.is_regular_file(path, code)) return std::nullopt;
    const std::uint64_t bytes = files.file_size(path, code);
    if (code) return std::nullopt;
    return bytes;
}

std::optional<std::filesystem::file_time_type> modified_time(const std::filesystem::path& path) {
    std::error_code code;
    const std::filesystem::file_time_type time = files_provider().last_write_time(path, code);
    if (code) return std::nullopt;
    return time;
}

}  // namespace

DiscImage::DiscImage() = default;
DiscImage::~DiscImage() = default;

DiscImage::Status DiscImage::fail(Status status, std::string reason) {
    error_ = std::move(reason);
    return status;
}

// The division leaves no remainder for an opened image, since open_data accepts only whole
// sectors: 235200 raw bytes are 100 sectors.
std::uint64_t DiscImage::sector_count() const {
    return data_bytes_ / (representation_ == Representation::RawSectors ? raw_sector_bytes : user_sector_bytes);
}

std::string DiscImage::layout() const {
    return std::string(representation_ == Representation::RawSectors ? raw_single_track_layout : cooked_layout);
}

DiscImage::Status DiscImage::open(const std::filesystem::path& selected) {
    // Reset first, so that after a failed open read_user_data refuses to work instead of serving
    // the previous image.
    representation_ = Representation::Unknown;
    error_.clear();
    stream_.reset();
    data_bytes_ = 0;
    if (!file_exists(selected)) return fail(Status::NotFound, "the selected file does not exist");
    if (ascii_upper(path_to_utf8(selected.extension())) != ".CUE") return open_data(selected, false);

    CueSheet sheet;
    switch (sheet.load(selected)) {
    case CueSheet::Status::Ok: break;
    case CueSheet::Status::Unreadable: return fail(Status::Unreadable, sheet.error());
    case CueSheet::Status::Malformed: return fail(Status::Malformed, sheet.error());
    }
    // Both counts are needed, as one file may hold several tracks.
    if (sheet.files().size() != 1 || sheet.tracks().size() != 1)
        return fail(Status::UnsupportedLayout, "the CUE lists " + std::to_string(sheet.tracks().size()) +
                                                   " tracks in " + std::to_string(sheet.files().size()) +
                                                   " files; only a single data track is supported");
    const CueSheet::Track& track = sheet.tracks().front();
    // The parser has already put the mode in upper case. A track without INDEX 01 has -1 here and
    // is refused like one that starts later, such as 150 for 00:02:00.
    if ((track.mode != "MODE1/2352" && track.mode != "MODE2/2352") || track.number != 1 ||
        track.index01_frames != 0)
        return fail(Status::UnsupportedLayout, "track " + std::to_string(track.number) + " " + track.mode +
                                                   " is not a supported single raw data track");
    const std::filesystem::path& track_file = sheet.files().front();
    // Checked apart from open_data so that a missing track file gets its own status instead of
    // Unreadable.
    if (!file_exists(track_file))
        return fail(Status::MissingTrackFile, "the CUE refers to " + file_name(track_file) + ", which is missing");
    return open_data(track_file, true);
}

DiscImage::Status DiscImage::open_data(const std::filesystem::path& path, bool require_raw) {
    data_file_ = path;
    const auto bytes = regular_file_size(path);
    if (!bytes) return fail(Status::Unreadable, "cannot read " + file_name(path));
    // Size and time are taken before the stream is opened, so a file replaced after that point
    // shows a difference in unchanged_since_open.
    const auto modified = modified_time(path);
    std::unique_ptr<std::istream> stream = files_provider().open_read(path, std::ios::binary);
    if (!modified || !stream || !*stream) return fail(Status::Unreadable, "cannot open " + file_name(path));
    data_bytes_ = *bytes;
    modified_ = *modified;
    stream_ = std::move(stream);
    next_offset_ = 0;

    std::array<std::uint8_t, raw_sector_bytes> sector{};
    // The size tests come first and spare a read that cannot succeed. Size alone does not decide:
    // 301056 bytes are 128 raw sectors or 147 cooked ones, so the sync bytes and the identifier
    // must agree too.
    if (data_bytes_ >= (volume_descriptor_lba + 1) * raw_sector_bytes && data_bytes_ % raw_sector_bytes == 0 &&
        read_at(volume_descriptor_lba * raw_sector_bytes, sector.data(), raw_sector_bytes) &&
        has_sync(sector.data())) {
        // The mode byte tells where user data starts, and the identifier must stand at that place.
        // Any other mode falls through to the checks below.
        const std::uint8_t mode = sector[mode_offset];
        if ((mode == 1 && has_identifier(sector.data() + mode1_data_offset)) ||
            (mode == 2 && has_identifier(sector.data() + mode2_data_offset))) {
            representation_ = Representation::RawSectors;
            return Status::Ok;
        }
    }
    // A CUE sheet has declared raw sectors, so a cooked file behind it is refused rather than
    // tried.
    if (require_raw) {
        stream_.reset();
        return fail(Status::Malformed, "the track file does not contain raw 2352-byte data sectors");
    }
    // The same buffer serves again, as a cooked sector is smaller than a raw one. No sync bytes
    // exist here, so the identifier is the only evidence in the content.
    if (data_bytes_ >= (volume_descriptor_lba + 1) * user_sector_bytes && data_bytes_ % user_sector_bytes == 0 &&
        read_at(volume_descriptor_lba * user_sector_bytes, sector.data(), user_sector_bytes) &&
        has_identifier(sector.data())) {
        representation_ = Representation::CookedSectors;
        return Status::Ok;
    }
    stream_.reset();
    return fail(Status::UnsupportedFormat,
                "not a recognized CD image (no ISO9660 volume in raw or 2048-byte sectors)");
}

bool DiscImage::read_at(std::uint64_t offset, std::uint8_t* out, std::size_t bytes) {
    if (!stream_) return false;
    // Extraction reads sector after sector: a seek would throw away the stream's buffer and read
    // every sector's neighbourhood again, so only jumps seek.
    if (offset != next_offset_ || !stream_->good()) {
        // A short read leaves the end-of-file and fail flags set, and seekg does nothing on a
        // failed stream, so the flags are cleared first.
        stream_->clear();
        stream_->seekg(static_cast<std::streamoff>(offset));
    }
    stream_->read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(bytes));
    const bool complete = stream_->gcount() == static_cast<std::streamsize>(bytes);
    // After a short read the position cannot be relied on; unknown_offset makes the next call
    // seek.
    next_offset_ = complete ? offset + bytes : unknown_offset;
    return complete;
}

bool DiscImage::hash_identity(const Progress& progress, std::string& sha1) {
    std::unique_ptr<std::istream> in = files_provider().open_read(data_file_, std::ios::binary);
    if (!in || !*in) {
        error_ = "cannot open " + file_name(data_file_);
        return false;
    }
    std::vector<char> buffer(hash_chunk_bytes);
    Sha1 hash;
    std::uint64_t hashed = 0;
    while (hashed < data_bytes_) {
        if (progress.cancelled()) {
            error_ = "cancelled";
            return false;
        }
        // Never asks for more than the size noted at open, so bytes appended later stay out of the
        // hash; the check after the loop then sees the new size.
        const std::uint64_t want = std::min<std::uint64_t>(hash_chunk_bytes, data_bytes_ - hashed);
        in->read(buffer.data(), static_cast<std::streamsize>(want));
        const std::streamsize got = in->gcount();
        // An early end leaves hashed below data_bytes_, which the check below turns into a
        // failure.
        if (got <= 0) break;
        hash.update(buffer.data(), static_cast<std::size_t>(got));
        hashed += static_cast<std::uint64_t>(got);
        progress.report(Progress::Stage::CheckingImage, hashed, data_bytes_);
    }
    // The identity must be of the very bytes that were opened: a copy still being written, or
    // replaced meanwhile, would be recognised by bytes that are no longer there.
    if (hashed != data_bytes_ || !unchanged_since_open()) {
        error_ = "the image could not be read completely or changed while it was checked";
        return false;
    }
    // Written only on success, so the caller's string keeps its old value after a failure or a
    // cancel.
    sha1 = hash.hex_digest();
    return true;
}

// A file that has vanished or can no longer be queried gives an empty optional and counts as
// changed.
bool DiscImage::unchanged_since_open() const {
    const auto bytes = regular_file_size(data_file_);
    const auto modified = modified_time(data_file_);
    return bytes && modified && *bytes == data_bytes_ && *modified == modified_;
}

// Fills only the first user_sector_bytes of out, even when the span is longer. kind may be null,
// and it is not written on failure.
bool DiscImage::read_user_data(std::uint64_t lba, std::span<std::uint8_t> out, SectorKind* kind) {
    if (representation_ == Representation::Unknown || out.size() < user_sector_bytes) {
        error_ = "the image is not open";
        return false;
    }
    // This bound also keeps the multiplications below from overflowing, because the offset stays
    // under data_bytes_.
    if (lba >= sector_count()) {
        error_ = "sector " + std::to_string(lba) + " is outside the image";
        return false;
    }
    if (representation_ == Representation::CookedSectors) {
        if (!read_at(lba * user_sector_bytes, out.data(), user_sector_bytes)) {
            error_ = "cannot read sector " + std::to_string(lba);
            return false;
        }
        if (kind) *kind = SectorKind::Cooked;
        return true;
    }
    std::array<std::uint8_t, raw_sector_bytes> sector{};
    // open_data looked at one sector only, so each raw sector must show its own sync bytes here.
    if (!read_at(lba * raw_sector_bytes, sector.data(), raw_sector_bytes) || !has_sync(sector.data())) {
        error_ = "sector " + std::to_string(lba) + " is not a readable data sector";
        return false;
    }
    const std::uint8_t mode = sector[mode_offset];
    SectorKind found = SectorKind::Mode1;
    std::size_t offset = mode1_data_offset;
    // Mode 2 sectors come in two forms, told apart by a submode bit in the subheader. Both start
    // their data at the same offset.
    if (mode == 2) {
        offset = mode2_data_offset;
        found = (sector[mode2_subheader_submode_offset] & submode_form2_bit) ? SectorKind::Mode2Form2
                                                                             : SectorKind::Mode2Form1;
    } else if (mode != 1) {
        error_ = "sector " + std::to_string(lba) + " has unsupported mode " + std::to_string(mode);
        return false;
    }
    // The same number of bytes is copied for every kind. A Form 2 sector holds more user data than
    // that, and kind lets the caller notice it.
    std::memcpy(out.data(), sector.data() + offset, user_sector_bytes);
    if (kind) *kind = found;
    return true;
}

}  // namespace sov::launcher
