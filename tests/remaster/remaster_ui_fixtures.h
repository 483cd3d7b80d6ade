/*
 * Puts the interface code on top of test doubles, so a test can add files, call the code and read
 * back what reached the renderer. UiTest installs two provider tables in SetUp: one writes into
 * `renderer_`, the other serves `files_` and logs each read. The builders further down turn plain
 * structs into container bytes through psb_test, ready for add_file. Both tables point into the
 * fixture itself, so TearDown must withdraw them before the fixture is destroyed. PictureTest adds
 * the queue's picture commands to the same set-up.
 */
#pragma once
// Fixtures for the edition's interface art: a recording HD renderer provider, an in-memory files
// provider under a fake data folder, and writers of picture files and A8 fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "gpu/hd_renderer.h"
#include "remaster/psb_writer.h"
#include "remaster/remaster.h"
#include "remaster/remaster_files.h"
#include "remaster/remaster_internal.h"
#include "remaster/remaster_ui_internal.h"
#include "ruze/gpu.h"

namespace ui_test {

using Bytes = std::vector<std::uint8_t>;
// Nothing on disk is touched: the path is only a prefix of the keys in `files_`, so a file added
// as "a.bin" is found as "/edition/a.bin".
constexpr const char* kRoot = "/edition";

// The pixels are a copy, four bytes each with no padding between rows, so they stay valid after
// the caller frees its buffer.
struct Upload {
    int which, layer, x, y, w, h;
    Bytes pixels;
};

// Corners are stored as x, y pairs; the tests expect them in the order top left, top right, bottom
// left, bottom right, with `uv` in the same order.
struct Quad {
    std::int16_t xy[8];
    std::uint16_t uv[8];
    std::uint32_t rgba;
    int tpage;
    std::uint16_t flags, clut;
};

/// Every call of the HD renderer, written down; creation and uploads can be made to fail.
struct Renderer {
    // Holds creates, uploads, mipmap requests and releases in the order they came. Quads go to
    // `quads` alone and leave no entry here.
    std::vector<std::string> calls;
    std::vector<Upload> uploads;
    std::vector<Quad> quads;
    // Handed back unchanged by record_create. The call is logged first, so a creation made to fail
    // still shows in `calls`.
    int create_result = 0;
    int upload_result = 0;
    SovHdRendererProvider provider{};
};

inline int record_create(void* c, int which, int layers, int size, int levels) {
    auto* r = static_cast<Renderer*>(c);
    r->calls.push_back("create " + std::to_string(which) + " " + std::to_string(layers) + " " + std::to_string(size) +
                       " " + std::to_string(levels));
    return r->create_result;
}
inline int record_upload(void* c, int which, int layer, int x, int y, int w, int h, const void* pixels) {
    auto* r = static_cast<Renderer*>(c);
    r->calls.push_back("upload " + std::to_string(which) + " " + std::to_string(layer));
    const auto* p = static_cast<const std::uint8_t*>(pixels);
    // Reads w * h * 4 bytes from `pixels`, so a 20 x 20 upload copies 1600 bytes; the sender must
    // supply rows without gaps.
    r->uploads.push_back({which, layer, x, y, w, h, Bytes(p, p + std::size_t(w) * std::size_t(h) * 4)});
    return r->upload_result;
}
inline void record_mipmaps(void* c, int which) {
    static_cast<Renderer*>(c)->calls.push_back("mipmaps " + std::to_string(which));
}
inline void record_release(void* c, int which) {
    static_cast<Renderer*>(c)->calls.push_back("release " + std::to_string(which));
}
inline int record_quad(void* c, const std::int16_t* xy, const std::uint16_t* uv, std::uint32_t rgba, int tpage,
                       std::uint16_t flags, std::uint16_t clut) {
    // Both arrays are copied at full size, so `xy` and `uv` must each point to eight values.
    // Drawing has no failure switch and reports 0 each time.
    Quad q{};
    std::memcpy(q.xy, xy, sizeof q.xy);
    std::memcpy(q.uv, uv, sizeof q.uv);
    q.rgba = rgba, q.tpage = tpage, q.flags = flags, q.clut = clut;
    static_cast<Renderer*>(c)->quads.push_back(q);
    return 0;
}

// Returns a malloc block that the caller has to free. For an unknown path it returns null and
// leaves `*size` as it was.
inline void* memory_read(void* context, const char* path, std::size_t* size) {
    auto& files = *static_cast<std::map<std::string, Bytes>*>(context);
    const auto it = files.find(path);
    if (it == files.end()) return nullptr;
    // The extra byte keeps the request above zero, so an empty file still gets a real block and
    // can be told from a missing one, which gives null.
    void* copy = std::malloc(it->second.size() + 1);
    if (!it->second.empty()) std::memcpy(copy, it->second.data(), it->second.size());
    *size = it->second.size();
    return copy;
}
inline int memory_exists(void* context, const char* path) {
    return static_cast<std::map<std::string, Bytes>*>(context)->count(path) ? 1 : 0;
}
inline int memory_is_folder(void*, const char*) { return 0; }

/// The edition found at kRoot, its files in memory, the HD renderer recorded.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        sov_remaster_reset_state();
        sov_remaster_ui_reset();
        sov_remaster_set_found(kRoot);
        renderer_.provider = {record_create, record_upload, record_mipmaps, record_release, record_quad, &renderer_};
        sov_hd_use_renderer_provider(&renderer_.provider);
        sov_remaster_use_files_provider(&files_provider_);
    }
    void TearDown() override {
        // The interface is reset while both doubles are still installed, so whatever it asks of
        // the renderer lands in `renderer_`. Only then are the provider pointers withdrawn.
        sov_remaster_ui_reset();
        sov_remaster_use_files_provider(nullptr);
        sov_hd_use_renderer_provider(nullptr);
        sov_remaster_reset_state();
    }
    // Adding the same name twice replaces the earlier bytes.
    void add_file(const std::string& name, Bytes bytes) { files_[std::string(kRoot) + "/" + name] = std::move(bytes); }
    // Counts attempts, not successes: counting_read logs the path before looking it up, so reads
    // of absent files count too. Existence checks do not.
    int reads_of(const std::string& name) const {
        int n = 0;
        for (const std::string& p : reads_) n += p == std::string(kRoot) + "/" + name;
        return n;
    }

    Renderer renderer_;
    std::map<std::string, Bytes> files_;
    std::vector<std::string> reads_;

private:
    static void* counting_read(void* context, const char* path, std::size_t* size) {
        auto* self = static_cast<UiTest*>(context);
        self->reads_.emplace_back(path);
        return memory_read(&self->files_, path, size);
    }
    static int counting_exists(void* context, const char* path) {
        return memory_exists(&static_cast<UiTest*>(context)->files_, path);
    }
    // The context is `this`, which lets the static callbacks reach both `files_` and `reads_`.
    SovRemasterFilesProvider files_provider_ = {counting_read, counting_exists, memory_is_folder, this};
};

/// As UiTest, with the picture commands 28 to 31 registered with the GPU queue.
class PictureTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        sov_remaster_ui_initialize();
    }
    void TearDown() override {
        // Handlers belong to the GPU queue and not to the fixture, so they would outlive the test
        // unless cleared here.
        for (int code = 28; code <= 31; ++code) {
            Ruze_GpuRegisterCommandHandler(code, nullptr, nullptr);
            sov_ruze_gpu_command_is_packet(code, 0);
        }
        UiTest::TearDown();
    }
};

/// One tile of a picture item: its place in the item and its stored block.
struct Tile {
    // `w` and `h` are the size within the item, while `image_w` and `image_h` describe the stored
    // block; the two pairs are written separately and may differ.
    int left, top, w, h;
    int image_w, image_h;
    Bytes pixels;  // image_w x image_h x 4; empty: generated by pattern()
    std::string type = "RGBA8";
};

struct Item {
    std::string label;
    int w, h;
    std::vector<Tile> tiles;
};

/// A recognisable opaque-or-not pixel for (x, y) of item `seed`.
inline std::uint32_t pattern(int seed, int x, int y) {
    // Each channel wraps at 256, and alpha is 255 throughout. For seed 1 at (2, 3) red is 40 + 14
    // = 54, green 33 + 1 = 34 and blue 5. A test that needs transparency edits the bytes
    // afterwards.
    return (std::uint32_t(seed * 40 + x * 7) & 0xFF) | (std::uint32_t(y * 11 + seed) & 0xFF) << 8 |
           (std::uint32_t(x + y) & 0xFF) << 16 | 255u << 24;
}

/// A tile covering the whole w x h item, filled with pattern(seed).
inline Tile whole_tile(int w, int h, int seed) {
    Tile t{0, 0, w, h, w, h, {}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = pattern(seed, x, y);
            // Bytes go out lowest first, giving red, green, blue, alpha whatever the host's byte
            // order.
            for (int c = 0; c < 4; ++c) t.pixels.push_back(std::uint8_t(p >> (8 * c)));
        }
    }
    return t;
}

inline Bytes picture_file(const std::vector<Item>& items) {
    using namespace psb_test;
    // This local hides psb_test's function of the same name, which is why the calls below spell
    // out `psb_test::list`.
    std::vector<Value> list;
    for (const Item& item : items) {
        std::vector<Value> tiles;
        for (const Tile& t : item.tiles) {
            tiles.push_back(object({{"left", integer(t.left)},
                                    {"top", integer(t.top)},
                                    {"width", integer(t.w)},
                                    {"height", integer(t.h)},
                                    {"image", object({{"type", string(t.type)},
                                                      {"width", integer(t.image_w)},
                                                      {"height", integer(t.image_h)},
                                                      {"pixel", chunk(t.pixels)}})}}));
        }
        list.push_back(object({{"label", string(item.label)},
                               {"width", integer(item.w)},
                               {"height", integer(item.h)},
                               {"texture", psb_test::list(tiles)}}));
    }
    return write(object({{"imageList", psb_test::list(list)}})).bytes;
}

/// One letter of a font; its numbers are the container's 64-bit integers.
struct Letter {
    std::string key;
    std::int64_t id, x, y, w, h, width, b;
};

/// A font of A8 sheets (row length, bytes) and letters.
inline psb_test::Value font_tree(const std::vector<Letter>& letters, const std::vector<std::pair<int, Bytes>>& sheets) {
    using namespace psb_test;
    std::vector<Member> code;
    for (const Letter& l : letters) {
        code.push_back({l.key, object({{"id", integer(l.id)},
                                       {"x", integer(l.x)},
                                       {"y", integer(l.y)},
                                       {"w", integer(l.w)},
                                       {"h", integer(l.h)},
                                       {"width", integer(l.width)},
                                       {"b", integer(l.b)}})});
    }
    std::vector<Value> source;
    // A sheet carries its row length and its bytes but no height, so a reader can only get the
    // height by dividing one by the other.
    for (const auto& [width, bytes] : sheets) {
        source.push_back(object({{"type", string("A8")}, {"width", integer(width)}, {"pixel", chunk(bytes)}}));
    }
    return object({{"code", object(code)}, {"source", psb_test::list(source)}});
}

inline Bytes font_file(const std::vector<Letter>& letters, const std::vector<std::pair<int, Bytes>>& sheets) {
    return psb_test::write(font_tree(letters, sheets)).bytes;
}

/// 64-bit FNV-1a over 16-bit words in little-endian byte order, as the face matcher hashes VRAM.
inline std::uint64_t fnv(const std::vector<std::uint16_t>& words) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (std::uint16_t w : words) {
        // The low byte goes in first: 0x1234 feeds 0x34, then 0x12. Swapping the two steps would
        // change each hash and the portrait tests would no longer match.
        h = (h ^ (w & 0xFF)) * 0x100000001B3ull;
        h = (h ^ (w >> 8)) * 0x100000001B3ull;
    }
    return h;
}

/// The 4-byte pixel (x, y) of a recorded upload.
inline const std::uint8_t* pixel(const Upload& u, int x, int y) {
    // Coordinates count from the upload's own corner, not the atlas's, and are not range-checked.
    // The pointer is good only while that upload is kept.
    return u.pixels.data() + (std::size_t(y) * std::size_t(u.w) + std::size_t(x)) * 4;
}

}  // namespace ui_test
