// mdec_decode: decodes a raw MDEC stream (little-endian 32-bit words, each command followed by its
// data) with the emulated MDEC and writes the pixels, raw or laid out as a picture, so that the
// result compares byte for byte with a picture the console decoded into VRAM.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ruze/mdec.h"

namespace {

// Loads the whole stream, then walks it command by command: the header gives the data length, the
// data goes to the emulated MDEC, and decode commands are drained one macroblock at a time into a
// byte vector. Table commands change MDEC state that later decodes use, so stream order matters.
// If a size was given, the macroblocks are rearranged into a picture after the walk. The output
// file is opened last, so a bad stream leaves an existing one untouched.
struct Options {
    int mode = -1;  // DecDCTin's mode forced on every decode command; -1 keeps the stream's depth
    // Zero means no picture: the macroblocks are written one after another in stream order.
    long width = 0;
    long height = 0;
    bool rows = false;
    const char* input = nullptr;
    const char* output = nullptr;
};

int usage(void) {
    std::fprintf(stderr,
                 "usage: mdec_decode [--mode 0-3] [--width W --height H [--rows]] STREAM OUTPUT\n"
                 "  --mode   force the depth as DecDCTin does: bit 0 24-bit, bit 1 sets bit 15 of 15-bit pixels\n"
                 "  --width, --height  lay 16 x 16 macroblocks into a picture, in columns (movie frames)\n"
                 "  --rows   lay them row by row instead\n");
    return 2;
}

// The arguments go straight to fprintf, so each must match its conversion, such as %zu for a
// size_t and %ld for a long.
int fail(const char* format, auto... args) {
    std::fprintf(stderr, "mdec_decode: ");
    std::fprintf(stderr, format, args...);
    std::fputc('\n', stderr);
    return 1;
}

bool number(const char* text, long lo, long hi, long* out) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would reject
    // a good number.
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    // Text without digits leaves end at text, and a tail as in "12x" leaves end on the x; both are
    // refused, and *out keeps its value.
    if (errno != 0 || end == text || *end != '\0' || v < lo || v > hi) return false;
    *out = v;
    return true;
}

bool parse(int argc, char** argv, Options* o) {
    std::vector<const char*> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        long v = 0;
        if (a == "--rows") {
            o->rows = true;
        } else if (a == "--mode" && i + 1 < argc) {
            if (!number(argv[++i], 0, 3, &v)) return false;
            o->mode = static_cast<int>(v);
        } else if ((a == "--width" || a == "--height") && i + 1 < argc) {
            if (!number(argv[++i], 1, 4096, &v)) return false;
            (a == "--width" ? o->width : o->height) = v;
        } else if (a.rfind("--", 0) == 0) {
            // An option missing its value also ends up here: "--mode" as the last argument fails
            // the i + 1 test above.
            return false;
        } else {
            files.push_back(argv[i]);
        }
    }
    // Width and height must come together, and --rows needs them because it only affects the
    // picture layout.
    if (files.size() != 2 || (o->width == 0) != (o->height == 0) || (o->rows && o->width == 0)) return false;
    o->input = files[0];
    o->output = files[1];
    return true;
}

bool read_file(const char* path, std::vector<std::uint8_t>* bytes) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes->insert(bytes->end(), chunk, chunk + n);
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool write_file(const char* path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the test so that the file is closed even after a short write, and its
    // result counts because buffered bytes may fail only when flushed.
    return std::fclose(f) == 0 && ok;
}

// Copies macroblock `index` of a picture `columns` x `rows` macroblocks wide into `picture`,
// dropping what lies beyond the picture's right and bottom edges.
void place(const std::uint8_t* block, std::size_t pixel_bytes, long index, const Options& o, std::uint8_t* picture) {
    // Partial macroblocks count as whole ones: a width of 24 needs (24 + 15) / 16 = 2 columns.
    const long columns = (o.width + 15) / 16, rows = (o.height + 15) / 16;
    // For 320 x 240 there are 20 columns and 15 rows: index 16 lands in column 1, row 1 by
    // default, and in column 16, row 0 with --rows.
    const long column = o.rows ? index % columns : index / rows;
    const long row = o.rows ? index / columns : index % rows;
    for (long y = 0; y < 16 && row * 16 + y < o.height; ++y) {
        for (long x = 0; x < 16 && column * 16 + x < o.width; ++x) {
            const std::size_t to = static_cast<std::size_t>((row * 16 + y) * o.width + column * 16 + x) * pixel_bytes;
            std::memcpy(picture + to, block + static_cast<std::size_t>(y * 16 + x) * pixel_bytes, pixel_bytes);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, &o)) return usage();
    std::vector<std::uint8_t> bytes;
    if (!read_file(o.input, &bytes)) return fail("cannot read %s", o.input);
    if (bytes.size() % 4 != 0) return fail("%zu bytes are not a whole number of 32-bit words", bytes.size());
    std::vector<std::uint32_t> words(bytes.size() / 4);
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The top byte is widened to unsigned before the shift, since 0x80 << 24 does not fit a
        // signed int; the lower three bytes fit.
        words[i] = bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 | std::uint32_t{bytes[4 * i + 3]} << 24;
    }

    Ruze_MdecResetState();
    std::vector<std::uint8_t> pixels;
    std::size_t macroblock_bytes = 0;
    long macroblocks = 0;
    for (std::size_t at = 0; at < words.size();) {
        std::uint32_t command = words[at];
        const int count = Ruze_MdecCommandWords(command);
        if (count < 0) return fail("word %zu: %08X is not a decode, quantisation or scale command", at, command);
        // The subtraction cannot wrap, because the loop condition keeps at below words.size().
        if (words.size() - at - 1 < static_cast<std::size_t>(count)) {
            return fail("word %zu: command %08X takes %d words, %zu follow", at, command, count, words.size() - at - 1);
        }
        // The top three bits select the command: 0x30000040 >> 29 is 1, a decode.
        const bool decode = command >> 29 == 1;
        if (decode && o.mode >= 0) command = Ruze_MdecInCommand(command, o.mode);
        if (Ruze_MdecCommand(command, words.data() + at + 1, static_cast<std::size_t>(count)) != 0) {
            return fail("word %zu: command %08X was refused", at, command);
        }
        if (decode) {
            const std::size_t size = Ruze_MdecMacroblockBytes(command);
            // Raw output may mix depths; a picture may not, because one pixel size is used to
            // place every macroblock.
            if (macroblock_bytes != 0 && size != macroblock_bytes && o.width != 0) {
                return fail("word %zu: a picture needs one depth for every decode command", at);
            }
            macroblock_bytes = size;
            // Output stays ready while run-length data other than padding is left.
            while (!(Ruze_MdecReadStatus() & 0x80000000u)) {
                std::vector<std::uint32_t> block(size / 4);
                // Reading exactly one macroblock at a time lets the loop test the status between
                // macroblocks and name the one where the data ran out.
                if (Ruze_MdecRead(block.data(), block.size()) != 0) {
                    return fail("word %zu: the data ends inside macroblock %ld", at, macroblocks);
                }
                const auto* p = reinterpret_cast<const std::uint8_t*>(block.data());
                pixels.insert(pixels.end(), p, p + size);
                ++macroblocks;
            }
        }
        // Steps over the header word and its data, so at is on a command word at the top of each
        // pass.
        at += 1 + static_cast<std::size_t>(count);
    }

    if (o.width != 0) {
        // A stream without any decode command leaves the size at 0 and is refused here too.
        if (macroblock_bytes != 768 && macroblock_bytes != 512) return fail("a picture needs 15- or 24-bit output");
        // For 320 x 240 this is 20 * 15 = 300; an exact match keeps every index inside the
        // picture.
        const long needed = ((o.width + 15) / 16) * ((o.height + 15) / 16);
        if (macroblocks != needed) {
            return fail("the stream holds %ld macroblocks, a %ld x %ld picture needs %ld", macroblocks, o.width, o.height, needed);
        }
        // 768 / 256 gives 3 bytes a pixel, 512 / 256 gives 2.
        const std::size_t pixel_bytes = macroblock_bytes / 256;
        std::vector<std::uint8_t> picture(static_cast<std::size_t>(o.width * o.height) * pixel_bytes);
        for (long i = 0; i < macroblocks; ++i) {
            place(pixels.data() + static_cast<std::size_t>(i) * macroblock_bytes, pixel_bytes, i, o, picture.data());
        }
        pixels.swap(picture);
    }
    if (!write_file(o.output, pixels)) return fail("cannot write %s", o.output);
    return 0;
}
