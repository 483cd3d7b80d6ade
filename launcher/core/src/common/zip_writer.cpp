// ZIP archives in memory, laid out as PKWARE's APPNOTE describes (version 2.0 features only).
#include "common/zip_writer.h"

#include <array>
#include <ctime>
#include <mutex>
#include <tuple>

namespace sov::launcher {
namespace {

// Low byte first whatever the host's byte order: 0x0800 goes out as 00 08.
void put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

// Little-endian as well, so local_header_signature 0x04034B50 goes out as 50 4B 03 04, which
// begins with the letters PK.
void put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

const std::array<std::uint32_t, 256>& crc_table() {
    static std::array<std::uint32_t, 256> table;
    static std::once_flag built;
    // Concurrent first callers wait here until the table is complete, so none of them reads a
    // half-filled one.
    std::call_once(built, [] {
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t value = n;
            // One step for each bit of the index byte. The polynomial is bit-reflected, so bits
            // leave at the low end: 128 shifts down to 1 in seven steps, and the eighth yields the
            // polynomial itself, which becomes table[128].
            for (int bit = 0; bit < 8; ++bit) {
                value = (value & 1) != 0 ? (value >> 1) ^ ZipWriter::crc_polynomial : value >> 1;
            }
            table[n] = value;
        }
    });
    return table;
}

// The fields both headers share, from the version needed to the name length.
void put_common(std::string& out, const ZipWriter::Entry& entry) {
    // These fields take 26 bytes. With the signature that makes the 30 of local_header_bytes; the
    // central header adds 20 to reach 46. A field added here would break both constants and the
    // size arithmetic built on them.
    put16(out, ZipWriter::zip_version);
    put16(out, ZipWriter::utf8_flag);
    put16(out, entry.method);
    put16(out, entry.dos_time);
    put16(out, entry.dos_date);
    put32(out, entry.crc);
    put32(out, entry.compressed_size);
    put32(out, entry.size);
    put16(out, static_cast<std::uint16_t>(entry.name.size()));
    put16(out, 0);  // extra field length
}

}  // namespace

// The name counts twice because the local and the central header each carry it. A 5-byte name with
// 100 stored bytes costs 30 + 46 + 10 + 100 = 186.
std::uint64_t ZipWriter::Prepared::archive_bytes() const {
    return local_header_bytes + central_header_bytes + 2 * static_cast<std::uint64_t>(entry.name.size()) +
           stored.size();
}

ZipWriter::ZipWriter(Compressor compressor) : ZipWriter(std::move(compressor), Limits{}) {}

ZipWriter::ZipWriter(Compressor compressor, Limits limits)
    : compressor_(std::move(compressor)), limits_(limits) {}

std::uint32_t ZipWriter::crc32(std::string_view data) {
    const std::array<std::uint32_t, 256>& table = crc_table();
    // Starting from all ones makes leading zero bytes change the result; with the final inversion,
    // empty input gives 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

std::pair<std::uint16_t, std::uint16_t> ZipWriter::dos_time_date(std::int64_t modified) {
    constexpr std::uint16_t epoch_date = 0x0021;  // 1980-01-01
    const std::time_t time = static_cast<std::time_t>(modified);
    std::tm local{};
#if defined(_WIN32)
    const bool converted = localtime_s(&local, &time) == 0;
#else
    const bool converted = localtime_r(&time, &local) != nullptr;
#endif
    const int year = local.tm_year + 1900;
    // When the conversion fails, local is still zeroed and holds no real date, so it gets the same
    // earliest stamp as a date before 1980.
    if (!converted || year < dos_epoch_year) {
        return {0, epoch_date};
    }
    // Seven bits of years: 2107 is the last one the field holds.
    if (year > dos_epoch_year + 127) {
        return {static_cast<std::uint16_t>(23 * 2048 + 59 * 32 + 29),
                static_cast<std::uint16_t>(127 * 512 + 12 * 32 + 31)};
    }
    const int seconds = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second
    // Seconds are kept in steps of two, so an odd second is rounded down: 13:45:31 becomes 13 *
    // 2048 + 45 * 32 + 15 = 28079.
    const auto dos_time = static_cast<std::uint16_t>(local.tm_hour * 2048 + local.tm_min * 32 + seconds / 2);
    // tm_mon counts from 0 but the DOS month from 1: 5 March 2024 becomes 44 * 512 + 3 * 32 + 5 =
    // 22629.
    const auto dos_date =
        static_cast<std::uint16_t>((year - dos_epoch_year) * 512 + (local.tm_mon + 1) * 32 + local.tm_mday);
    return {dos_time, dos_date};
}

ZipWriter::Prepared ZipWriter::prepare(std::string_view name, std::string_view data, std::int64_t modified) const {
    Prepared prepared;
    Entry& entry = prepared.entry;
    entry.name.assign(name);
    // Checked before the sizes are narrowed to 32 and 16 bits, where a larger value would wrap. A
    // refused entry returns with its other fields unset, and fits turns it down.
    prepared.fits_format = name.size() <= max_name_bytes && data.size() <= max_archive_bytes;
    if (!prepared.fits_format) {
        return prepared;
    }
    entry.crc = crc32(data);
    entry.size = static_cast<std::uint32_t>(data.size());
    std::tie(entry.dos_time, entry.dos_date) = dos_time_date(modified);
    std::optional<std::string> deflated;
    if (compressor_ && !data.empty()) {
        deflated = compressor_(data);
    }
    // No result, or one that is not smaller, falls back to the plain bytes: 100 bytes that deflate
    // to 100 are stored.
    if (deflated && deflated->size() < data.size()) {
        entry.method = method_deflate;
        prepared.stored = std::move(*deflated);
    } else {
        entry.method = method_stored;
        prepared.stored.assign(data);
    }
    entry.compressed_size = static_cast<std::uint32_t>(prepared.stored.size());
    return prepared;
}

std::uint64_t ZipWriter::archive_size() const {
    return body_.size() + central_bytes_ + end_record_bytes;
}

bool ZipWriter::fits(const Prepared& prepared) const {
    // The caller's limits can tighten the format's bounds but never widen them.
    const std::uint64_t cap = limits_.archive_bytes < max_archive_bytes ? limits_.archive_bytes : max_archive_bytes;
    const std::size_t count_cap = limits_.entries < max_entries ? limits_.entries : max_entries;
    // The entry is compared with cap first, so the unsigned subtraction cannot wrap. With a cap of
    // 1000 and 900 bytes in use, an entry of 186 is refused because 900 exceeds 814.
    return prepared.fits_format && entries_.size() < count_cap && prepared.archive_bytes() <= cap &&
           archive_size() <= cap - prepared.archive_bytes();
}

bool ZipWriter::add(Prepared prepared) {
    if (!fits(prepared)) {
        return false;
    }
    Entry entry = std::move(prepared.entry);
    // Taken before the header is appended, since the directory must point at the header's first
    // byte.
    entry.offset = static_cast<std::uint32_t>(body_.size());
    put32(body_, local_header_signature);
    put_common(body_, entry);
    body_ += entry.name;
    body_ += prepared.stored;
    // Must come before the move below, which takes the name out of entry.
    central_bytes_ += central_header_bytes + entry.name.size();
    entries_.push_back(std::move(entry));
    return true;
}

bool ZipWriter::add(std::string_view name, std::string_view data, std::int64_t modified) {
    return add(prepare(name, data, modified));
}

std::string ZipWriter::finish() const {
    std::string archive;
    archive.reserve(static_cast<std::size_t>(archive_size()));
    archive.append(body_);
    // The directory starts where the body ends, so the offsets recorded by add hold unchanged in
    // the finished archive.
    const auto directory_offset = static_cast<std::uint32_t>(archive.size());
    for (const Entry& entry : entries_) {
        put32(archive, central_header_signature);
        put16(archive, zip_version);  // made by: MS-DOS attribute compatibility
        put_common(archive, entry);
        put16(archive, 0);  // comment length
        put16(archive, 0);  // disk number start
        put16(archive, 0);  // internal attributes
        put32(archive, 0);  // external attributes
        put32(archive, entry.offset);
        archive += entry.name;
    }
    const auto directory_size = static_cast<std::uint32_t>(archive.size() - directory_offset);
    put32(archive, end_signature);
    // The two zeros are this disk's number and the disk where the directory starts. The entry
    // count then appears twice, for this disk and for the whole archive.
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, static_cast<std::uint16_t>(entries_.size()));
    put16(archive, static_cast<std::uint16_t>(entries_.size()));
    put32(archive, directory_size);
    put32(archive, directory_offset);
    put16(archive, 0);
    return archive;
}

}  // namespace sov::launcher
