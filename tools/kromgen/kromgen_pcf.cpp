// PCF tables: a table of contents of (type, format, size, offset), each table opening with its own
// format word (always little-endian) whose byte-order bit decides the rest of the table.
#include "kromgen_pcf.h"

#include <zlib.h>

#include <cstring>

namespace kromgen {
namespace {

// The first five values are table types, matched whole against an entry in the table of contents.
// The last three apply to a format word: kCompressedMetrics is compared after the low byte is
// masked off, while the two order bits sit inside that low byte, so 0x10C means compressed metrics
// with both orders MSB first.
constexpr std::uint32_t kAccelerators = 1u << 1;
constexpr std::uint32_t kMetrics = 1u << 2;
constexpr std::uint32_t kBitmaps = 1u << 3;
constexpr std::uint32_t kEncodings = 1u << 5;
constexpr std::uint32_t kBdfAccelerators = 1u << 8;
constexpr std::uint32_t kCompressedMetrics = 0x100;
constexpr std::uint32_t kByteMsb = 1u << 2;
constexpr std::uint32_t kBitMsb = 1u << 3;

// A bounds-checked cursor over one table; any read past its end marks it failed.
class Reader {
public:
    // Needs begin <= end <= data.size(), because the space left is the unsigned end_ - pos_. Only
    // a pointer to the data is kept, so the vector must outlive the reader and stay unchanged.
    Reader(const std::vector<std::uint8_t>& data, std::size_t begin, std::size_t end)
        : data_(&data), pos_(begin), end_(end) {}
    bool ok() const { return ok_; }
    std::size_t pos() const { return pos_; }
    void set_msb(bool msb) { msb_ = msb; }
    std::uint32_t u32_le() { return read(4, false); }
    std::int32_t i32() { return static_cast<std::int32_t>(read(4, msb_)); }
    std::int16_t i16() { return static_cast<std::int16_t>(read(2, msb_)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(read(2, msb_)); }
    std::uint8_t u8() { return static_cast<std::uint8_t>(read(1, false)); }
    void skip(std::size_t n) {
        if (n > end_ - pos_) ok_ = false;
        else pos_ += n;
    }

private:
    // Failure is sticky and yields 0, so callers can read a run of fields and test ok() once at
    // the end. Bytes are taken most significant first: 01 02 gives 0x0102 with msb set and 0x0201
    // without.
    std::uint32_t read(std::size_t n, bool msb) {
        if (!ok_ || n > end_ - pos_) {
            ok_ = false;
            return 0;
        }
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < n; ++i) {
            std::uint32_t byte = (*data_)[pos_ + (msb ? i : n - 1 - i)];
            v = (v << 8) | byte;
        }
        pos_ += n;
        return v;
    }
    const std::vector<std::uint8_t>* data_;
    std::size_t pos_, end_;
    bool msb_ = false, ok_ = true;
};

// The fields stand in file order, which the brace initialization in pcf_read depends on. The
// format actually used is the one open_table reads from the table itself.
struct Table {
    std::uint32_t type, format, size, offset;
};

// gzopen passes a file without a gzip header through unchanged, so one loop serves both kinds.
// gzread returns 0 at the end and a negative value on error.
bool read_file(const std::string& path, std::vector<std::uint8_t>& out) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return false;
    std::uint8_t buffer[1 << 16];
    int got;
    while ((got = gzread(f, buffer, sizeof buffer)) > 0) out.insert(out.end(), buffer, buffer + got);
    bool failed = got < 0;
    gzclose(f);
    return !failed;
}

// Opens a table: reads its format word and sets the byte order of the rest.
Reader open_table(const std::vector<std::uint8_t>& data, const Table& t, std::uint32_t& format) {
    // The sum is widened first so that a large offset plus size doesn't wrap at 32 bits.
    Reader r(data, t.offset, static_cast<std::size_t>(t.offset) + t.size);
    format = r.u32_le();
    r.set_msb((format & kByteMsb) != 0);
    return r;
}

bool read_metrics(Reader r, std::uint32_t format, PcfFont& font) {
    bool compressed = (format & 0xFFFFFF00u) == kCompressedMetrics;
    // The count is 16 bits wide in the compressed form and 32 bits otherwise.
    long count = compressed ? r.i16() : r.i32();
    if (!r.ok() || count < 0) return false;
    font.glyphs.resize(static_cast<std::size_t>(count));
    for (PcfGlyph& g : font.glyphs) {
        if (compressed) {
            // Compressed metrics are unsigned bytes biased by 0x80: 0x7E stands for -2.
            g.left = r.u8() - 0x80;
            g.right = r.u8() - 0x80;
            r.u8();  // advance width
            g.ascent = r.u8() - 0x80;
            g.descent = r.u8() - 0x80;
        } else {
            g.left = r.i16();
            g.right = r.i16();
            r.i16();
            g.ascent = r.i16();
            g.descent = r.i16();
            r.u16();  // attributes
        }
        // pcf_draw converts width and height to std::size_t, so neither may be negative.
        if (g.right < g.left || g.ascent + g.descent < 0) return false;
    }
    return r.ok();
}

bool read_bitmaps(Reader r, std::uint32_t format, PcfFont& font) {
    font.bitmap_format = format;
    std::int32_t count = r.i32();
    // Offsets are matched to glyphs by index, so both tables must have the same count;
    // read_metrics has to run first.
    if (!r.ok() || count < 0 || static_cast<std::size_t>(count) != font.glyphs.size()) return false;
    std::vector<std::uint32_t> offsets(static_cast<std::size_t>(count));
    for (std::uint32_t& o : offsets) o = static_cast<std::uint32_t>(r.i32());
    std::int32_t sizes[4];
    for (std::int32_t& s : sizes) s = r.i32();
    // The table lists a bitmap size for each of the four row paddings; the low two format bits
    // pick the one that applies to the stored data.
    std::int32_t size = sizes[format & 3];
    if (!r.ok() || size < 0) return false;
    std::size_t begin = r.pos();
    r.skip(static_cast<std::size_t>(size));
    if (!r.ok()) return false;
    // Reader positions count from the start of the file, so these become file offsets. They are
    // checked against the data only when pcf_draw knows the glyph's extent.
    for (std::size_t i = 0; i < offsets.size(); ++i) font.glyphs[i].bitmap = begin + offsets[i];
    return true;
}

bool read_encodings(Reader r, std::uint32_t, PcfFont& font) {
    // The casts turn negative values into large ones, which the 0xFF limits below then reject.
    font.min_byte2 = static_cast<std::uint16_t>(r.i16());
    font.max_byte2 = static_cast<std::uint16_t>(r.i16());
    font.min_byte1 = static_cast<std::uint16_t>(r.i16());
    font.max_byte1 = static_cast<std::uint16_t>(r.i16());
    r.i16();  // default glyph
    if (!r.ok() || font.max_byte2 < font.min_byte2 || font.max_byte1 < font.min_byte1 || font.max_byte2 > 0xFF ||
        font.max_byte1 > 0xFF)
        return false;
    // One entry per code in the rectangle, byte2 varying fastest: 0x21-0x7E in both bytes gives 94
    // x 94 = 8836 entries.
    std::size_t n = (font.max_byte2 - font.min_byte2 + 1u) * (font.max_byte1 - font.min_byte1 + 1u);
    font.encodings.resize(n);
    for (std::uint16_t& e : font.encodings) e = r.u16();
    return r.ok();
}

bool read_accelerators(Reader r, std::uint32_t, PcfFont& font) {
    r.skip(8);  // overlap, constant-metrics and ink flags, draw direction, padding
    font.ascent = r.i32();
    font.descent = r.i32();
    return r.ok() && font.ascent >= 0 && font.descent >= 0;
}

}  // namespace

// The font is filled step by step, so after a false return it may hold part of the tables and must
// not be drawn from.
bool pcf_read(const std::string& path, PcfFont& font, std::string& error) {
    std::vector<std::uint8_t> data;
    if (!read_file(path, data)) {
        error = "cannot read";
        return false;
    }
    // The bitmaps are addressed inside the whole file, so the font keeps it.
    Reader head(data, 0, data.size());
    // The size test comes first so that memcmp has its four bytes; eight cover the signature and
    // the table count.
    if (data.size() < 8 || std::memcmp(data.data(), "\1fcp", 4) != 0) {
        error = "not a PCF font";
        return false;
    }
    head.skip(4);
    std::uint32_t count = head.u32_le();
    std::vector<Table> tables;
    for (std::uint32_t i = 0; i < count && head.ok(); ++i) {
        // Brace initialization evaluates its items left to right, so the four reads keep file
        // order; function arguments would not promise that.
        Table t{head.u32_le(), head.u32_le(), head.u32_le(), head.u32_le()};
        if (t.offset > data.size()) {
            error = "a table starts past the end of the file";
            return false;
        }
        // Some fonts round the last table's size up past the end of the file; what is there is used.
        if (t.size > data.size() - t.offset) t.size = static_cast<std::uint32_t>(data.size() - t.offset);
        tables.push_back(t);
    }
    if (!head.ok()) {
        error = "truncated table of contents";
        return false;
    }
    auto find = [&](std::uint32_t type) -> const Table* {
        for (const Table& t : tables)
            if (t.type == type) return &t;
        return nullptr;
    };
    // Metrics come before bitmaps: the bitmaps table is checked against the glyph count.
    struct Step {
        std::uint32_t type, fallback;
        const char* name;
        bool (*read)(Reader, std::uint32_t, PcfFont&);
    };
    // The accelerators step prefers the BDF table and falls back to the plain one; the others name
    // the same type twice.
    constexpr Step kSteps[] = {
        {kMetrics, kMetrics, "metrics", read_metrics},
        {kBitmaps, kBitmaps, "bitmaps", read_bitmaps},
        {kEncodings, kEncodings, "encodings", read_encodings},
        {kBdfAccelerators, kAccelerators, "accelerators", read_accelerators},
    };
    for (const Step& step : kSteps) {
        const Table* t = find(step.type);
        if (!t) t = find(step.fallback);
        if (!t) {
            error = std::string("no ") + step.name + " table";
            return false;
        }
        std::uint32_t format = 0;
        Reader r = open_table(data, *t, format);
        if (!step.read(r, format, font)) {
            error = std::string("bad ") + step.name + " table";
            return false;
        }
    }
    // Moved only after the last step, since each Reader points into data.
    font.bitmaps = std::move(data);
    return true;
}

bool pcf_draw(const PcfFont& font, unsigned encoding, int width, int height, std::vector<std::uint8_t>& cell) {
    unsigned b1 = (encoding >> 8) & 0xFF, b2 = encoding & 0xFF;
    if (b1 < font.min_byte1 || b1 > font.max_byte1 || b2 < font.min_byte2 || b2 > font.max_byte2) return false;
    // With both bytes starting at 0x21 and byte2 ending at 0x7E, 0x3021 lands at 15 * 94 + 0 =
    // 1410.
    std::size_t slot = (b1 - font.min_byte1) * (font.max_byte2 - font.min_byte2 + 1u) + (b2 - font.min_byte2);
    std::uint16_t index = font.encodings[slot];
    if (index == 0xFFFF || index >= font.glyphs.size()) return false;
    const PcfGlyph& g = font.glyphs[index];

    std::uint32_t f = font.bitmap_format;
    std::size_t pad = std::size_t{1} << (f & 3);
    std::size_t unit = std::size_t{1} << ((f >> 4) & 3);
    bool byte_msb = (f & kByteMsb) != 0, bit_msb = (f & kBitMsb) != 0;
    int glyph_width = g.right - g.left, glyph_height = g.ascent + g.descent;
    // Row bytes, rounded up to the padding: 16 pixels padded to 4 bytes give (16 + 31) / 32 * 4 =
    // 4.
    std::size_t stride = (static_cast<std::size_t>(glyph_width) + 8 * pad - 1) / (8 * pad) * pad;
    if (g.bitmap + stride * static_cast<std::size_t>(glyph_height) > font.bitmaps.size()) return false;

    // Pixels outside the glyph's box stay 0. A false return above leaves the caller's cell
    // untouched.
    cell.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < glyph_height; ++y) {
        // Baselines are lined up: a glyph ascent of 12 in a font ascent of 14 starts at row 2.
        // Rows and columns outside the cell are clipped.
        int row = font.ascent - g.ascent + y;
        if (row < 0 || row >= height) continue;
        const std::uint8_t* line = &font.bitmaps[g.bitmap + stride * static_cast<std::size_t>(y)];
        for (int x = 0; x < glyph_width; ++x) {
            int column = g.left + x;
            if (column < 0 || column >= width) continue;
            // Within a scan unit the leftmost byte is the most significant when bits run MSB first.
            std::size_t k = static_cast<std::size_t>(x) / 8 % unit, base = static_cast<std::size_t>(x) / 8 - k;
            // When the two orders differ, bytes run backwards within the unit: for x = 10 and a
            // 4-byte unit, k is 1 and the byte is at offset 2.
            std::size_t offset = base + (byte_msb == bit_msb ? k : unit - 1 - k);
            // A unit wider than the row can point past the row's bytes; such pixels stay 0.
            if (offset >= stride) continue;
            int bit = bit_msb ? 7 - x % 8 : x % 8;
            cell[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)] =
                (line[offset] >> bit) & 1;
        }
    }
    return true;
}

}  // namespace kromgen
