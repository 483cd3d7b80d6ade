// The picture atlas: HD pictures found by file and label, packed on shelves into four 2048 x 2048
// layers; when no layer has room, the layer used least recently is emptied and refilled.
#include <cstdio>
#include <cstring>

#include "remaster/remaster.h"
#include "remaster/remaster_pages.h"
#include "remaster/remaster_ui_internal.h"

namespace {

constexpr int kImageCount = 1024;
constexpr int kKeyBytes = 400;
constexpr int kLayerCount = 4;

struct Image {
    char key[kKeyBytes];
    int layer;
    int x, y;
    int w, h;
    unsigned stamp;
    int missing;
};

struct Layer {
    int shelf_y;
    int shelf_h;
    int cursor_x;
};

struct Atlas {
    Image images[kImageCount];
    int image_count;
    Layer layers[kLayerCount];
    int texture;  // 0 not created yet, 1 created, -1 creation failed
    unsigned stamp;
};

Atlas s_atlas;

void stamp(Image& image) { image.stamp = ++s_atlas.stamp; }

// Keeps, in order, the records that still say something: resident pictures and known failures.
void compact() {
    int kept = 0;
    for (int i = 0; i < s_atlas.image_count; ++i) {
        const Image& image = s_atlas.images[i];
        if (image.layer >= 0 || image.missing) {
            if (kept != i) s_atlas.images[kept] = image;
            ++kept;
        }
    }
    s_atlas.image_count = kept;
}

// The layer whose newest picture is oldest; ties go to the lowest layer.
int least_recent_layer() {
    unsigned newest[kLayerCount] = {};
    for (int i = 0; i < s_atlas.image_count; ++i) {
        const Image& image = s_atlas.images[i];
        if (image.layer >= 0 && image.stamp > newest[image.layer]) newest[image.layer] = image.stamp;
    }
    int best = 0;
    for (int layer = 1; layer < kLayerCount; ++layer) {
        if (newest[layer] < newest[best]) best = layer;
    }
    return best;
}

// A slot_w x slot_h slot by the shelf rule: true with its layer and corner.
bool reserve(int slot_w, int slot_h, int* layer_out, int* x_out, int* y_out) {
    for (int layer = 0; layer < kLayerCount; ++layer) {
        Layer& l = s_atlas.layers[layer];
        int x = l.cursor_x, y = l.shelf_y;
        if (x + slot_w > kSovAtlasSize) {
            y = l.shelf_y + l.shelf_h;
            l.shelf_y = y;
            l.shelf_h = 0;
            l.cursor_x = 0;
            x = 0;
        }
        if (y + slot_h <= kSovAtlasSize) {
            l.cursor_x = x + slot_w;
            if (slot_h > l.shelf_h) l.shelf_h = slot_h;
            *layer_out = layer, *x_out = x, *y_out = y;
            return true;
        }
    }
    const int victim = least_recent_layer();
    s_atlas.layers[victim] = Layer{};
    for (int i = 0; i < s_atlas.image_count; ++i) {
        if (s_atlas.images[i].layer == victim) s_atlas.images[i].layer = -1;
    }
    if (slot_h > kSovAtlasSize || slot_w > kSovAtlasSize) return false;
    s_atlas.layers[victim].cursor_x = slot_w;
    s_atlas.layers[victim].shelf_h = slot_h;
    *layer_out = victim, *x_out = 0, *y_out = 0;
    return true;
}

// Loads the record's picture into the atlas; false leaves it non-resident (or missing).
bool make_resident(Image& image, const char* file, const char* label) {
    if (s_atlas.texture == 0) {
        s_atlas.texture = sov_remaster_pictures_set(kLayerCount, kSovAtlasSize) == 0 ? 1 : -1;
        if (s_atlas.texture < 0) return false;
    }
    SovPictureBuffer buffer;
    if (!sov_remaster_load_picture(file, label, &buffer)) {
        image.missing = 1;
        return false;
    }
    // The picture and its border, brought up to a multiple of 16.
    const int slot_w = (buffer.w + 31) & ~15, slot_h = (buffer.h + 31) & ~15;
    int layer = 0, x = 0, y = 0;
    bool placed = reserve(slot_w, slot_h, &layer, &x, &y);
    if (placed) {
        placed = sov_remaster_pictures_upload(layer, x, y, buffer.w + 2 * kSovPictureBorder,
                                              buffer.h + 2 * kSovPictureBorder, buffer.pixels) == 0;
    }
    if (placed) {
        image.layer = layer;
        image.x = x + kSovPictureBorder;
        image.y = y + kSovPictureBorder;
        image.w = buffer.w;
        image.h = buffer.h;
        stamp(image);
    }
    sov_picture_buffer_free(&buffer);
    return placed;
}

Image* picture(const char* file, const char* label) {
    if (s_atlas.texture < 0 || !sov_native_remaster_hd_ui_supported()) return nullptr;
    char key[kKeyBytes];
    std::snprintf(key, sizeof key, "%s#%s", file ? file : "", label ? label : "");
    Image* image = nullptr;
    for (int i = 0; i < s_atlas.image_count && image == nullptr; ++i) {
        if (std::strcmp(s_atlas.images[i].key, key) == 0) image = &s_atlas.images[i];
    }
    if (image != nullptr) {
        if (image->missing) return nullptr;
        if (image->layer >= 0) {
            stamp(*image);
            return image;
        }
    } else {
        if (s_atlas.image_count == kImageCount) compact();
        if (s_atlas.image_count == kImageCount) return nullptr;
        image = &s_atlas.images[s_atlas.image_count++];
        *image = Image{};
        std::memcpy(image->key, key, sizeof key);
        image->layer = -1;
    }
    return make_resident(*image, file ? file : "", label ? label : "") ? image : nullptr;
}

}  // namespace

bool sov_remaster_atlas_picture(const char* file, const char* label, SovAtlasPicture* out) {
    const Image* image = picture(file, label);
    if (image == nullptr) return false;
    *out = SovAtlasPicture{image->layer, image->x, image->y, image->w, image->h};
    return true;
}

int sov_remaster_picture_ready(const char* file, const char* label, int* w, int* h) {
    SovAtlasPicture found;
    if (!sov_remaster_atlas_picture(file, label, &found)) return 0;
    if (w != nullptr && h != nullptr) *w = found.w, *h = found.h;
    return 1;
}

void sov_remaster_atlas_reset(void) { std::memset(&s_atlas, 0, sizeof s_atlas); }
