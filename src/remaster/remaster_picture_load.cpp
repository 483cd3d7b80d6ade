// Decoding HD pictures into bordered, premultiplied buffers: whole items of the edition's picture
// files, cuts of them (optionally shrunk), fade squares, and the text pictures of the HD fonts.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "remaster/remaster.h"
#include "remaster/remaster_load.h"
#include "remaster/remaster_psb.h"
#include "remaster/remaster_ui_internal.h"

namespace {

constexpr std::size_t kPathBytes = 4096;
constexpr int kCutNameMax = 63;
// Sheets the edition ships stay far below this; a larger item is refused rather than allocated.
constexpr int kItemMax = 8192;
constexpr int kFadeSteps = 32;

// The one picture file held open. The psb may be used only while data is non-null; the name stays
// set even when loading failed.
struct PictureFile {
    char name[kPathBytes];
    void* data;
    SovPsb psb;
};

PictureFile s_file;

void close_file() {
    if (s_file.data != nullptr) {
        // The psb is closed before the bytes it was opened on are freed.
        sov_psb_close(&s_file.psb);
        std::free(s_file.data);
    }
    s_file.data = nullptr;
}

// The opened picture file, kept until another is asked for; null when it can't be read.
const SovPsb* open_file(const char* file) {
    // A failed file is remembered by its name too, so asking for it again returns null without
    // another read until a different file is opened or sov_remaster_picture_file_reset clears the
    // name. The returned pointer refers to the shared s_file and lasts only that long.
    if (std::strcmp(s_file.name, file) == 0) return s_file.data != nullptr ? &s_file.psb : nullptr;
    close_file();
    std::snprintf(s_file.name, sizeof s_file.name, "%s", file);
    s_file.data = sov_remaster_open_psb(file, &s_file.psb);
    return s_file.data != nullptr ? &s_file.psb : nullptr;
}

// A missing member or one that isn't a string counts as no match.
bool member_is(const SovPsb* psb, std::size_t object, const char* name, const char* text) {
    std::size_t value = 0;
    if (sov_psb_member(psb, object, name, &value) != 0) return false;
    const char* s = sov_psb_string(psb, value);
    return s != nullptr && std::strcmp(s, text) == 0;
}

// The "@fade<n>" picture: a 4 x 4 black square at alpha n / 32 in a 20 x 20 buffer.
bool fade_picture(const char* label, SovPictureBuffer* out) {
    const int n = std::atoi(label + 5);
    if (!sov_picture_buffer_new(out, 4, 4)) return false;
    // Steps outside 0 to 32 are clamped. Multiplying before the shift keeps the ends exact: 32
    // gives 255, 16 gives 127 and 0 gives 0.
    const int steps = n < 0 ? 0 : (n > kFadeSteps ? kFadeSteps : n);
    const auto alpha = static_cast<std::uint8_t>(steps * 255 >> 5);
    const int stride = 4 + 2 * kSovPictureBorder;
    for (int y = kSovPictureBorder; y < kSovPictureBorder + 4; ++y) {
        // Only alpha is written. The buffer starts zeroed, so the colour is black, which is
        // already its premultiplied form, and the border stays transparent.
        for (int x = kSovPictureBorder; x < kSovPictureBorder + 4; ++x) out->pixels[(y * stride + x) * 4 + 3] = alpha;
    }
    return true;
}

bool find_item(const SovPsb* psb, const char* name, std::size_t* item) {
    std::size_t list = 0;
    if (sov_psb_member(psb, psb->root, "imageList", &list) != 0) return false;
    const std::size_t count = sov_psb_count(psb, list);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t candidate = 0;
        if (sov_psb_item(psb, list, i, &candidate) != 0) continue;
        // An empty name takes the first readable item, so a label such as "@0,0,64,64" cuts from
        // that one. With duplicate labels the first in the list wins.
        if (name[0] == '\0' || member_is(psb, candidate, "label", name)) {
            *item = candidate;
            return true;
        }
    }
    return false;
}

// Copies one RGBA8 tile into the item buffer; tiles that break a rule are skipped.
void copy_tile(const SovPsb* psb, std::size_t tile, const SovPictureBuffer& item) {
    std::size_t image = 0, pixel = 0;
    if (sov_psb_member(psb, tile, "image", &image) != 0 || !member_is(psb, image, "type", "RGBA8")) return;
    const long long iw = sov_remaster_member_int(psb, image, "width"), ih = sov_remaster_member_int(psb, image, "height");
    const long long left = sov_remaster_member_int(psb, tile, "left"), top = sov_remaster_member_int(psb, tile, "top");
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    if (iw <= 0 || ih <= 0 || iw > kItemMax || ih > kItemMax || left < 0 || top < 0) return;
    if (sov_psb_member(psb, image, "pixel", &pixel) != 0 || sov_psb_chunk(psb, pixel, &bytes, &size) != 0) return;
    // The chunk must hold the full iw x ih image even if less of it is copied, because the row
    // offsets below step by the image's full width.
    if (static_cast<unsigned long long>(size) < static_cast<unsigned long long>(iw * ih * 4)) return;
    long long rows = sov_remaster_member_int(psb, tile, "height"), cols = sov_remaster_member_int(psb, tile, "width");
    // The tile's own size is clipped first to its image and then to what is left of the item. A
    // tile starting at 900 in an item 1000 wide copies at most 100 columns; one starting past the
    // edge gets a negative count and copies nothing.
    if (rows > ih) rows = ih;
    if (cols > iw) cols = iw;
    if (rows > item.h - top) rows = item.h - top;
    if (cols > item.w - left) cols = item.w - left;
    const int stride = item.w + 2 * kSovPictureBorder;
    for (long long r = 0; r < rows && cols > 0; ++r) {
        // Tile positions don't count the border, so it is added on both axes to reach the buffer
        // position.
        std::uint8_t* to = item.pixels + ((top + kSovPictureBorder + r) * stride + left + kSovPictureBorder) * 4;
        std::memcpy(to, bytes + r * iw * 4, static_cast<std::size_t>(cols) * 4);
    }
}

// Each output pixel is the per-byte average of a shrink x shrink block of the item.
void cut_picture(const SovPictureBuffer& item, int x, int y, int shrink, SovPictureBuffer* out) {
    const int from_stride = item.w + 2 * kSovPictureBorder, to_stride = out->w + 2 * kSovPictureBorder;
    const int area = shrink * shrink;
    for (int j = 0; j < out->h; ++j) {
        for (int i = 0; i < out->w; ++i) {
            std::uint8_t* to = out->pixels + ((kSovPictureBorder + j) * to_stride + kSovPictureBorder + i) * 4;
            for (int c = 0; c < 4; ++c) {
                long long sum = 0;
                for (int by = 0; by < shrink; ++by) {
                    const int row = y + kSovPictureBorder + j * shrink + by;
                    const std::uint8_t* from = item.pixels + (row * from_stride + x + kSovPictureBorder + i * shrink) * 4;
                    for (int bx = 0; bx < shrink; ++bx) sum += from[bx * 4 + c];
                }
                to[c] = static_cast<std::uint8_t>(sum / area);
            }
        }
    }
}

struct Cut {
    char name[kCutNameMax + 1];
    int x, y, w, h, shrink;
};

// "name@x,y,w,h" with an optional "/shrink"; false when the rectangle is not usable.
bool parse_cut(const char* label, const char* at, Cut* cut) {
    const auto length = static_cast<std::size_t>(at - label);
    // The name must fit with its terminator; a longer one is refused, since a shortened name could
    // match a different item.
    if (length > kCutNameMax) return false;
    std::memcpy(cut->name, label, length);
    cut->name[length] = '\0';
    // Set before the scan, which leaves it alone when there is no "/shrink" part; four numbers
    // read are then enough.
    cut->shrink = 1;
    const int read = std::sscanf(at + 1, "%d,%d,%d,%d/%d", &cut->x, &cut->y, &cut->w, &cut->h, &cut->shrink);
    return read >= 4 && cut->x >= 0 && cut->y >= 0 && cut->w > 0 && cut->h > 0 && cut->shrink >= 1;
}

bool item_picture(const SovPsb* psb, const char* label, SovPictureBuffer* out) {
    Cut cut{};
    const char* at = std::strchr(label, '@');
    const bool is_cut = at != nullptr;
    if (is_cut && !parse_cut(label, at, &cut)) return false;
    std::size_t item = 0;
    if (!find_item(psb, is_cut ? cut.name : label, &item)) return false;
    const long long iw = sov_remaster_member_int(psb, item, "width"), ih = sov_remaster_member_int(psb, item, "height");
    if (iw < 1 || ih < 1 || iw > kItemMax || ih > kItemMax) return false;
    // The division drops a remainder: a cut 65 wide with shrink 2 comes out 32 wide and its last
    // column is unused. A shrink larger than the cut gives 0 and is refused on the next line.
    const long long ow = is_cut ? cut.w / cut.shrink : iw, oh = is_cut ? cut.h / cut.shrink : ih;
    if (ow < 1 || oh < 1 || ow + 2 * kSovPictureBorder > kSovAtlasSize || oh + 2 * kSovPictureBorder > kSovAtlasSize)
        return false;
    // Written as a subtraction so that a huge x and width from the label can't overflow when
    // added.
    if (is_cut && (cut.x > iw - cut.w || cut.y > ih - cut.h)) return false;
    SovPictureBuffer whole;
    if (!sov_picture_buffer_new(&whole, static_cast<int>(iw), static_cast<int>(ih))) return false;
    std::size_t tiles = 0;
    // An item without a texture list, or with tiles that are skipped, still succeeds; uncovered
    // areas stay transparent.
    if (sov_psb_member(psb, item, "texture", &tiles) == 0) {
        const std::size_t count = sov_psb_count(psb, tiles);
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t tile = 0;
            if (sov_psb_item(psb, tiles, i, &tile) == 0) copy_tile(psb, tile, whole);
        }
    }
    // Done before the cut, so that shrinking averages premultiplied colours and the hidden colour
    // of transparent pixels doesn't bleed into the edges. The count covers the border on both
    // sides.
    sov_picture_premultiply(whole.pixels, static_cast<std::size_t>(iw + 16) * static_cast<std::size_t>(ih + 16));
    // An uncut item hands its pixels over to out, so whole is freed only on the cut path.
    if (!is_cut) {
        *out = whole;
        return true;
    }
    const bool made = sov_picture_buffer_new(out, static_cast<int>(ow), static_cast<int>(oh));
    if (made) cut_picture(whole, cut.x, cut.y, cut.shrink, out);
    sov_picture_buffer_free(&whole);
    return made;
}

}  // namespace

// A missing member reads as 0, which the size checks in item_picture and copy_tile then refuse and
// which places a tile without "left" or "top" at the item's corner.
long long sov_remaster_member_int(const SovPsb* psb, std::size_t object, const char* name) {
    std::size_t value = 0;
    return sov_psb_member(psb, object, name, &value) == 0 ? sov_psb_int(psb, value) : 0;
}

// On success the caller owns the returned block and must keep it while psb is in use, then close
// psb and free the block as close_file does.
void* sov_remaster_open_psb(const char* file, SovPsb* psb) {
    char path[kPathBytes];
    const int n = std::snprintf(path, sizeof path, "%s/%s", sov_native_remaster_root(), file);
    // A path cut short by the buffer is refused, since it could name another file.
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof path) return nullptr;
    std::size_t size = 0;
    void* data = sov_remaster_load(path, &size);
    if (data != nullptr && sov_psb_open(psb, data, size) != 0) {
        std::free(data);
        return nullptr;
    }
    return data;
}

bool sov_picture_buffer_new(SovPictureBuffer* buffer, int w, int h) {
    // The size includes the border on all four sides, and calloc makes every pixel transparent
    // black, which the tile copy and the fade square rely on.
    const auto count = static_cast<std::size_t>(w + 2 * kSovPictureBorder) * (h + 2 * kSovPictureBorder);
    buffer->pixels = static_cast<std::uint8_t*>(std::calloc(count, 4));
    buffer->w = w;
    buffer->h = h;
    return buffer->pixels != nullptr;
}

void sov_picture_buffer_free(SovPictureBuffer* buffer) {
    std::free(buffer->pixels);
    buffer->pixels = nullptr;
}

// Scales colour by alpha, rounding down: 200 at alpha 128 becomes 100, and alpha 0 clears the
// colour. Must run once per buffer, as a second pass would darken it again.
void sov_picture_premultiply(std::uint8_t* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* p = pixels + i * 4;
        const unsigned a = p[3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(p[c] * a / 255);
    }
}

// The label's form picks the source, and the order matters: fades and "%" labels are settled
// before a picture file is opened here. On success out owns its pixels, to be released with
// sov_picture_buffer_free.
bool sov_remaster_load_picture(const char* file, const char* label, SovPictureBuffer* out) {
    if (file == nullptr || label == nullptr) return false;
    if (std::strncmp(label, "@fade", 5) == 0) return fade_picture(label, out);
    if (label[0] == '%') return sov_remaster_line_picture(file, label, out);
    const SovPsb* psb = open_file(file);
    if (psb == nullptr) return false;
    // A box that can't be made isn't final: the same label is then looked up as an ordinary item.
    if (std::strchr(label, '|') != nullptr && sov_remaster_box_picture(psb, label, out)) return true;
    return item_picture(psb, label, out);
}

void sov_remaster_picture_file_reset(void) {
    close_file();
    // Clearing the name as well makes the next request read the file again, even one that failed
    // before.
    s_file.name[0] = '\0';
}
