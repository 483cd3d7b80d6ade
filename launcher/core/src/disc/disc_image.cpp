#include "disc/disc_image.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "disc/cue_sheet.h"
#include "disc/disc_files.h"

namespace sov::launcher {
namespace {

constexpr std::array<std::uint8_t, 12> sync_pattern = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                       0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
constexpr std::string_view standard_identifier = "CD001";

bool has_sync(const std::uint8_t* sector) {
    return std::memcmp(sector, sync_pattern.data(), sync_pattern.size()) == 0;
}

bool has_identifier(const std::uint8_t* user_data) {
    return std::memcmp(user_data + DiscImage::volume_identifier_offset, standard_identifier.data(),
                       standard_identifier.size()) == 0;
}

std::string file_name(const std::filesystem::path& path) { return disc_files::utf8(path.filename()); }

}  // namespace

DiscImage::DiscImage() = default;
DiscImage::~DiscImage() = default;

DiscImage::Status DiscImage::fail(Status status, std::string reason) {
    error_ = std::move(reason);
    return status;
}

std::uint64_t DiscImage::sector_count() const {
    return data_bytes_ / (representation_ == Representation::RawSectors ? raw_sector_bytes : user_sector_bytes);
}

std::string DiscImage::layout() const {
    return std::string(representation_ == Representation::RawSectors ? raw_single_track_layout : cooked_layout);
}

DiscImage::Status DiscImage::open(const std::filesystem::path& selected) {
    representation_ = Representation::Unknown;
    error_.clear();
    stream_.reset();
    data_bytes_ = 0;
    if (!disc_files::exists(selected)) return fail(Status::NotFound, "the selected file does not exist");
    if (disc_files::upper(disc_files::utf8(selected.extension())) != ".CUE") return open_data(selected, false);

    CueSheet sheet;
    switch (sheet.load(selected)) {
    case CueSheet::Status::Ok: break;
    case CueSheet::Status::Unreadable: return fail(Status::Unreadable, sheet.error());
    case CueSheet::Status::Malformed: return fail(Status::Malformed, sheet.error());
    }
    if (sheet.files().size() != 1 || sheet.tracks().size() != 1)
        return fail(Status::UnsupportedLayout, "the CUE lists " + std::to_string(sheet.tracks().size()) +
                                                   " tracks in " + std::to_string(sheet.files().size()) +
                                                   " files; only a single data track is supported");
    const CueSheet::Track& track = sheet.tracks().front();
    if ((track.mode != "MODE1/2352" && track.mode != "MODE2/2352") || track.number != 1 ||
        track.index01_frames != 0)
        return fail(Status::UnsupportedLayout, "track " + std::to_string(track.number) + " " + track.mode +
                                                   " is not a supported single raw data track");
    const std::filesystem::path& track_file = sheet.files().front();
    if (!disc_files::exists(track_file))
        return fail(Status::MissingTrackFile, "the CUE refers to " + file_name(track_file) + ", which is missing");
    return open_data(track_file, true);
}

DiscImage::Status DiscImage::open_data(const std::filesystem::path& path, bool require_raw) {
    data_file_ = path;
    // Only regular files: a FIFO or device named by a sheet would block or never end.
    const auto bytes = disc_files::is_regular(path) ? disc_files::size(path) : std::nullopt;
    if (!bytes) return fail(Status::Unreadable, "cannot read " + file_name(path));
    const auto modified = disc_files::modified(path);
    std::unique_ptr<std::istream> stream = disc_files::open(path);
    if (!modified || !stream || !*stream) return fail(Status::Unreadable, "cannot open " + file_name(path));
    data_bytes_ = *bytes;
    modified_ = *modified;
    stream_ = std::move(stream);

    std::array<std::uint8_t, raw_sector_bytes> sector{};
    if (data_bytes_ >= (volume_descriptor_lba + 1) * raw_sector_bytes && data_bytes_ % raw_sector_bytes == 0 &&
        read_at(volume_descriptor_lba * raw_sector_bytes, sector.data(), raw_sector_bytes) &&
        has_sync(sector.data())) {
        const std::uint8_t mode = sector[mode_offset];
        if ((mode == 1 && has_identifier(sector.data() + mode1_data_offset)) ||
            (mode == 2 && has_identifier(sector.data() + mode2_data_offset))) {
            representation_ = Representation::RawSectors;
            return Status::Ok;
        }
    }
    if (require_raw) {
        stream_.reset();
        return fail(Status::Malformed, "the track file does not contain raw 2352-byte data sectors");
    }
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
    stream_->clear();
    stream_->seekg(static_cast<std::streamoff>(offset));
    stream_->read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(bytes));
    return stream_->gcount() == static_cast<std::streamsize>(bytes);
}

bool DiscImage::unchanged_since_open() const {
    const auto bytes = disc_files::size(data_file_);
    const auto modified = disc_files::modified(data_file_);
    return bytes && modified && *bytes == data_bytes_ && *modified == modified_;
}

bool DiscImage::read_user_data(std::uint64_t lba, std::span<std::uint8_t> out, SectorKind* kind) {
    if (representation_ == Representation::Unknown || out.size() < user_sector_bytes) {
        error_ = "the image is not open";
        return false;
    }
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
    if (!read_at(lba * raw_sector_bytes, sector.data(), raw_sector_bytes) || !has_sync(sector.data())) {
        error_ = "sector " + std::to_string(lba) + " is not a readable data sector";
        return false;
    }
    const std::uint8_t mode = sector[mode_offset];
    SectorKind found = SectorKind::Mode1;
    std::size_t offset = mode1_data_offset;
    if (mode == 2) {
        offset = mode2_data_offset;
        found = (sector[mode2_subheader_submode_offset] & submode_form2_bit) ? SectorKind::Mode2Form2
                                                                             : SectorKind::Mode2Form1;
    } else if (mode != 1) {
        error_ = "sector " + std::to_string(lba) + " has unsupported mode " + std::to_string(mode);
        return false;
    }
    std::memcpy(out.data(), sector.data() + offset, user_sector_bytes);
    if (kind) *kind = found;
    return true;
}

}  // namespace sov::launcher
