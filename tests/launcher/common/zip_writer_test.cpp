// ZIP archives judged byte for byte and by the real unzip and zipinfo: stored and deflated
// entries, UTF-8 names, DOS time stamps and the format's size and entry-count limits.
#include "common/zip_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <ctime>
#include <fstream>

#include "launcher/common/temp_folder.h"
#include "launcher/common/zip_check.h"

namespace fs = std::filesystem;
using namespace sov::launcher;

namespace {

// Raw deflate (negative window bits: no zlib framing), as the writer expects of its compressor.
std::optional<std::string> raw_deflate(std::string_view data) {
    // Zeroing the struct leaves the allocator hooks null, which makes zlib use its own allocation,
    // and it must be done before deflateInit2 reads them.
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return std::nullopt;
    }
    // deflateBound gives the worst-case output size for these settings, so one deflate call with
    // Z_FINISH has room to reach the end of the stream. It needs the initialised stream, so it
    // can't move above deflateInit2.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    // The buffer was sized for the worst case; total_out cuts it to the bytes really produced. The
    // count is taken before deflateEnd gives up the stream's state.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        return std::nullopt;
    }
    return out;
}

// Reads a little-endian 16-bit field: the bytes 21 00 give 0x0021. The casts to unsigned char
// matter where char is signed, as a byte of 0x80 or more would otherwise be sign-extended and fill
// the upper bits. The caller must keep at + 1 inside the archive.
std::uint16_t u16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Built from two u16 reads, low half first, so the end record's bytes 50 4B 05 06 read as
// 0x06054B50. The upper half is widened before the shift to keep it unsigned.
std::uint32_t u32(const std::string& bytes, std::size_t at) {
    return u16(bytes, at) | static_cast<std::uint32_t>(u16(bytes, at + 2)) << 16;
}

fs::path save(const TempFolder& folder, const std::string& archive, const std::string& name = "test.zip") {
    const fs::path path = folder / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // unzip or zipinfo is started on the path.
    std::ofstream(path, std::ios::binary) << archive;
    return path;
}

// The tests run with TZ=UTC, so local calendar time is UTC.
std::int64_t utc(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return static_cast<std::int64_t>(timegm(&tm));
}

const std::int64_t some_time = utc(2024, 3, 9, 17, 45, 30);

}  // namespace

TEST(ZipCrc, KnownValues) {
    EXPECT_EQ(ZipWriter::crc32(""), 0u);
    // This is the usual check input and result for the CRC-32 that ZIP uses.
    EXPECT_EQ(ZipWriter::crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(ZipWriter::crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(ZipWriter, AnEmptyArchiveIsTheBareEndRecord) {
    const std::string archive = ZipWriter().finish();
    // The length has to be given: the literal holds NUL bytes, and without it the string would
    // stop after the four signature bytes. Those are followed by 18 zero bytes, for no entries, no
    // directory and no comment.
    const std::string expected("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);
    EXPECT_EQ(archive, expected);
}

TEST(ZipWriter, HeaderFieldsOfAStoredEntry) {
    ZipWriter writer;
    ASSERT_TRUE(writer.add("a.txt", "hello", utc(1980, 1, 1, 0, 0, 0)));
    const std::string archive = writer.finish();
    // Local header, name and data, then central header and name, then the end record: 113 bytes in
    // all. An extra field or comment anywhere would change the sum.
    ASSERT_EQ(archive.size(), 30u + 5 + 5 + 46 + 5 + 22);
    EXPECT_EQ(u32(archive, 0), ZipWriter::local_header_signature);
    EXPECT_EQ(u16(archive, 4), 20);
    // The UTF-8 flag is set even though this name is plain ASCII.
    EXPECT_EQ(u16(archive, 6), 0x0800);
    EXPECT_EQ(u16(archive, 8), 0);
    EXPECT_EQ(u16(archive, 10), 0);       // 00:00:00
    EXPECT_EQ(u16(archive, 12), 0x0021);  // 1980-01-01
    EXPECT_EQ(u32(archive, 14), ZipWriter::crc32("hello"));
    EXPECT_EQ(u32(archive, 18), 5u);
    EXPECT_EQ(u32(archive, 22), 5u);
    EXPECT_EQ(u16(archive, 26), 5);
    EXPECT_EQ(u16(archive, 28), 0);
    EXPECT_EQ(archive.substr(30, 10), "a.txthello");
    // The local header's 30 bytes plus 5 of name and 5 of data put the central directory at 40.
    const std::size_t central = 40;
    EXPECT_EQ(u32(archive, central), ZipWriter::central_header_signature);
    EXPECT_EQ(u16(archive, central + 4), 20);
    EXPECT_EQ(u16(archive, central + 8), 0x0800);
    EXPECT_EQ(u32(archive, central + 42), 0u);
    EXPECT_EQ(archive.substr(central + 46, 5), "a.txt");
    // The one central record takes 46 + 5 = 51 bytes, so the end record starts at 91. The same 51
    // and 40 must appear in it as the directory's size and offset.
    const std::size_t end = central + 51;
    EXPECT_EQ(u32(archive, end), ZipWriter::end_signature);
    EXPECT_EQ(u16(archive, end + 8), 1);
    EXPECT_EQ(u16(archive, end + 10), 1);
    EXPECT_EQ(u32(archive, end + 12), 51u);
    EXPECT_EQ(u32(archive, end + 16), 40u);
}

TEST(ZipWriter, StoredDeflatedAndUtf8EntriesPassUnzip) {
    TempFolder folder;
    int calls = 0;
    ZipWriter writer([&](std::string_view data) {
        ++calls;
        return raw_deflate(data);
    });
    const std::string text(20000, 'x');
    // A generator with a fixed start value gives the same 4096 bytes on every run. The state wraps
    // modulo 2^32, and its top byte is used because the low bits of such a generator repeat after
    // short periods.
    const std::string noise = [] {
        std::string bytes;
        std::uint32_t state = 12345;
        for (int i = 0; i < 4096; ++i) {
            state = state * 1103515245u + 12345u;
            bytes.push_back(static_cast<char>(state >> 24));
        }
        return bytes;
    }();
    // The name mixes one-, two- and three-byte sequences, written as escapes so that the bytes
    // don't depend on the encoding of this source.
    const std::string utf8_name = "cards/slot0/\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC.txt";
    ASSERT_TRUE(writer.add("report.txt", text, some_time));
    ASSERT_TRUE(writer.add("game/noise.dmp", noise, some_time));
    ASSERT_TRUE(writer.add("empty.log", "", some_time));
    ASSERT_TRUE(writer.add(utf8_name, "saved", some_time));
    EXPECT_EQ(calls, 3);  // never for the empty entry

    const std::string archive = writer.finish();
    const fs::path zip = save(folder, archive);
    const zip_check::Verdict verdict = zip_check::test_archive(zip);
    EXPECT_TRUE(verdict.ok) << verdict.output;
    // Debian's unzip ignores the UTF-8 flag of archives made on MS-DOS terms and shows such names
    // through its code-page conversion, so the name itself is checked in both headers below.
    const std::vector<std::string> names = zip_check::names(zip);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"report.txt", "game/noise.dmp", "empty.log"}));
    EXPECT_EQ(zip_check::entry(zip, "report.txt"), text);
    EXPECT_EQ(zip_check::entry(zip, "game/noise.dmp"), noise);

    // Methods: the text shrinks, random bytes do not, the empty entry is never compressed.
    const std::string listing = zip_check::listing(zip);
    EXPECT_NE(listing.find("defN"), std::string::npos) << listing;
    EXPECT_EQ(u16(archive, 8), ZipWriter::method_deflate);
    // The first entry's compressed size depends on zlib, so it is read from the header at offset
    // 18; 30 is the local header and 10 the length of "report.txt".
    const std::size_t second = 30 + 10 + u32(archive, 18);
    EXPECT_EQ(u16(archive, second + 8), ZipWriter::method_stored);
    EXPECT_EQ(u32(archive, second + 18), noise.size());
    // Stored data has its original length, so the next header follows 30 + 14 bytes of header and
    // name and the noise itself.
    const std::size_t third = second + 30 + 14 + noise.size();
    EXPECT_EQ(u16(archive, third + 8), ZipWriter::method_stored);
    EXPECT_EQ(u32(archive, third + 14), 0u);
    EXPECT_EQ(u32(archive, third + 18), 0u);
    EXPECT_EQ(u32(archive, third + 22), 0u);
    const std::size_t fourth = third + 30 + 9;
    EXPECT_EQ(u16(archive, fourth + 6), ZipWriter::utf8_flag);
    EXPECT_EQ(archive.substr(fourth + 30, utf8_name.size()), utf8_name);
    // Counted back from the end, since the directory's start depends on the compressed size: 22
    // bytes of end record, then the last central header with its name.
    const std::size_t last_central = archive.size() - 22 - (46 + utf8_name.size());
    EXPECT_EQ(u32(archive, last_central), ZipWriter::central_header_signature);
    EXPECT_EQ(u16(archive, last_central + 8), ZipWriter::utf8_flag);
    EXPECT_EQ(archive.substr(last_central + 46, utf8_name.size()), utf8_name);
}

TEST(ZipWriter, ACompressorThatDoesNotShrinkLeavesTheEntryStored) {
    // The compressor fails, returns exactly the 5 bytes of the input's size, or returns 6. Equal
    // size counts as no gain, so all three must end up stored.
    for (const auto& result : {std::optional<std::string>{}, std::optional<std::string>{"12345"},
                               std::optional<std::string>{"123456"}}) {
        ZipWriter writer([&](std::string_view) { return result; });
        ASSERT_TRUE(writer.add("f", "abcde", some_time));
        const std::string archive = writer.finish();
        EXPECT_EQ(u16(archive, 8), ZipWriter::method_stored);
        EXPECT_EQ(archive.substr(31, 5), "abcde");
        EXPECT_EQ(u32(archive, 14), ZipWriter::crc32("abcde"));
    }
}

TEST(ZipWriter, DosTimeStamps) {
    // A time packs hour << 11, minute << 5 and seconds / 2; a date packs (year - 1980) << 9, month
    // << 5 and day. So 12:34:57 is 0x6000 + 0x440 + 28 = 0x645C. The seven year bits end at 1980 +
    // 127 = 2107.
    struct Case {
        std::int64_t modified;
        std::uint16_t time;
        std::uint16_t date;
    };
    const Case cases[] = {
        {0, 0, 0x0021},                                             // 1970: the DOS epoch
        {utc(1979, 12, 31, 23, 59, 59), 0, 0x0021},                 // just before it
        {utc(1980, 1, 1, 0, 0, 0), 0, 0x0021},                      // the epoch itself
        {utc(2020, 5, 17, 12, 34, 57), 0x645C, (40 << 9) | (5 << 5) | 17},  // odd seconds halve down
        {utc(2107, 12, 31, 23, 59, 58), 0xBF7D, 0xFF9F},            // the field's last second
        {utc(2150, 6, 1, 8, 0, 0), 0xBF7D, 0xFF9F},                 // beyond it: clamped, not wrapped
    };
    for (const Case& c : cases) {
        const auto [time, date] = ZipWriter::dos_time_date(c.modified);
        EXPECT_EQ(time, c.time) << c.modified;
        EXPECT_EQ(date, c.date) << c.modified;
    }
}

TEST(ZipWriter, FinishCanBeRepeatedAndTheWriterGoesOn) {
    ZipWriter writer(raw_deflate);
    ASSERT_TRUE(writer.add("one.txt", std::string(500, 'a'), some_time));
    const std::string first = writer.finish();
    EXPECT_EQ(writer.finish(), first);
    // archive_size counts the central directory and end record as well, although they are only put
    // together by finish.
    EXPECT_EQ(writer.archive_size(), first.size());
    ASSERT_TRUE(writer.add("two.txt", "b", some_time));
    TempFolder folder;
    const fs::path zip = save(folder, writer.finish());
    EXPECT_TRUE(zip_check::test_archive(zip).ok);
    EXPECT_EQ(zip_check::names(zip), (std::vector<std::string>{"one.txt", "two.txt"}));
}

TEST(ZipWriter, EntriesPastTheSizeLimitAreRefusedAndLeaveTheArchiveWhole) {
    // A small limit stands for 4 GiB: the arithmetic is the same.
    const std::uint64_t limit = 22 + (30 + 46 + 2 * 1 + 100) + (30 + 46 + 2 * 1 + 50);
    // The limit comes to 22 + 178 + 128 = 328 bytes; a name counts twice, once in each header.
    // With "a" in, the archive is 200 bytes: "b" would make it 329 and is refused, "c" makes it
    // 328 and fits.
    ZipWriter writer({}, ZipWriter::Limits{limit, ZipWriter::max_entries});
    ASSERT_TRUE(writer.add("a", std::string(100, 'a'), some_time));
    EXPECT_FALSE(writer.add("b", std::string(51, 'b'), some_time));  // one byte too many
    const std::string before = writer.finish();
    ASSERT_TRUE(writer.add("c", std::string(50, 'c'), some_time));  // exactly at the limit
    EXPECT_EQ(writer.archive_size(), limit);
    // Even without data, this entry would need 30 + 46 + 2 = 78 more bytes.
    EXPECT_FALSE(writer.add("d", "", some_time));
    EXPECT_EQ(writer.entry_count(), 2u);
    EXPECT_EQ(before.size(), 22u + 30 + 46 + 2 + 100);

    TempFolder folder;
    const fs::path zip = save(folder, writer.finish());
    EXPECT_TRUE(zip_check::test_archive(zip).ok);
    EXPECT_EQ(zip_check::names(zip), (std::vector<std::string>{"a", "c"}));

    // The format's own limits hold whatever the caller asks for.
    ZipWriter big({}, ZipWriter::Limits{std::uint64_t{1} << 40, 1u << 20});
    EXPECT_FALSE(big.add(std::string(ZipWriter::max_name_bytes + 1, 'n'), "", some_time));
    // The caller's limits are reported back unchanged, so the name was refused by a check apart
    // from them.
    EXPECT_EQ(big.limits().archive_bytes, std::uint64_t{1} << 40);
    // A prepared entry can be judged by fits without 4 GiB of data. Its 16 bytes fit by size, and
    // clearing fits_format alone must turn the answer round.
    ZipWriter::Prepared huge;
    huge.entry.name = "huge";
    huge.stored.resize(16);
    EXPECT_TRUE(big.fits(huge));
    huge.fits_format = false;
    EXPECT_FALSE(big.fits(huge));
}

TEST(ZipWriter, TheEntryCountStopsAt65535) {
    ZipWriter writer;
    for (std::size_t i = 0; i < ZipWriter::max_entries; ++i) {
        ASSERT_TRUE(writer.add("f" + std::to_string(i), "", some_time)) << i;
    }
    EXPECT_FALSE(writer.add("one-too-many", "", some_time));
    const std::string archive = writer.finish();
    // The total entry count is at offset 10 of the 22-byte end record, thus 12 bytes before the
    // end.
    EXPECT_EQ(u16(archive, archive.size() - 12), 0xFFFF);
    TempFolder folder;
    const fs::path zip = save(folder, archive);
    const zip_check::Verdict verdict = zip_check::test_archive(zip);
    // unzip -t prints a line for each entry, so only the last 400 characters are shown on failure.
    EXPECT_TRUE(verdict.ok) << verdict.output.substr(verdict.output.size() > 400 ? verdict.output.size() - 400 : 0);
    EXPECT_EQ(zip_check::names(zip).size(), ZipWriter::max_entries);
}
