#pragma once
// A ZIP archive (no encryption, no ZIP64) built in memory from named byte strings. Compression is
// injected: an entry is stored deflated only when the compressor makes it strictly smaller.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sov::launcher {

class ZipWriter {
public:
    /// Gives the raw deflate stream (RFC 1951, no zlib or gzip framing) of its input, or nothing.
    using Compressor = std::function<std::optional<std::string>(std::string_view)>;

    static constexpr std::uint16_t zip_version = 20;
    static constexpr std::uint16_t utf8_flag = 0x0800;
    static constexpr std::uint16_t method_stored = 0;
    static constexpr std::uint16_t method_deflate = 8;
    static constexpr std::uint32_t local_header_signature = 0x04034B50;
    static constexpr std::uint32_t central_header_signature = 0x02014B50;
    static constexpr std::uint32_t end_signature = 0x06054B50;
    static constexpr std::uint32_t crc_polynomial = 0xEDB88320;
    static constexpr int dos_epoch_year = 1980;
    static constexpr std::uint64_t local_header_bytes = 30;
    static constexpr std::uint64_t central_header_bytes = 46;
    static constexpr std::uint64_t end_record_bytes = 22;
    /// Without ZIP64 every size and offset is 32-bit and the entry counts are 16-bit.
    static constexpr std::uint64_t max_archive_bytes = 0xFFFFFFFFu;
    static constexpr std::size_t max_entries = 0xFFFF;
    static constexpr std::size_t max_name_bytes = 0xFFFF;

    /// What the central directory needs of one entry.
    struct Entry {
        std::string name;
        std::uint32_t crc = 0;
        std::uint32_t compressed_size = 0;
        std::uint32_t size = 0;
        std::uint16_t method = method_stored;
        std::uint16_t dos_time = 0;
        std::uint16_t dos_date = 0;
        std::uint32_t offset = 0;
    };

    /// An entry made ready for the archive: its directory record and the bytes to store.
    struct Prepared {
        Entry entry;
        std::string stored;
        bool fits_format = true;  ///< false when the name or the data exceeds what a ZIP can hold
        /// Bytes it adds to the finished archive: local header, name, data and central header.
        std::uint64_t archive_bytes() const;
    };

    /// Upper bounds of one archive; the defaults are the format's own.
    struct Limits {
        std::uint64_t archive_bytes = max_archive_bytes;
        std::size_t entries = max_entries;
    };

    /// An empty compressor stores every entry.
    explicit ZipWriter(Compressor compressor = {});
    ZipWriter(Compressor compressor, Limits limits);

    /// CRC, time stamp and compression of one entry; `modified` is a Unix time in seconds.
    Prepared prepare(std::string_view name, std::string_view data, std::int64_t modified) const;
    /// True when `prepared` can still be added without breaking the archive's limits.
    bool fits(const Prepared& prepared) const;
    /// Appends a prepared entry; false, with nothing added, when it does not fit.
    bool add(Prepared prepared);
    /// Prepares and appends one entry; false, with nothing added, when it does not fit.
    bool add(std::string_view name, std::string_view data, std::int64_t modified);
    /// The finished archive; the writer can go on taking entries afterwards.
    std::string finish() const;
    /// Bytes that `finish` would return now.
    std::uint64_t archive_size() const;
    std::size_t entry_count() const { return entries_.size(); }
    const Limits& limits() const { return limits_; }

    /// The CRC-32 of ZIP and gzip.
    static std::uint32_t crc32(std::string_view data);
    // Dates before 1980 give 1980-01-01 00:00:00; dates after 2107 give the field's last second.
    /// DOS time (first) and date (second) of a Unix time in local calendar time.
    static std::pair<std::uint16_t, std::uint16_t> dos_time_date(std::int64_t modified);

private:
    Compressor compressor_;
    std::string body_;
    std::vector<Entry> entries_;
    Limits limits_;
    std::uint64_t central_bytes_ = 0;
};

}  // namespace sov::launcher
