// HD encyclopedia pictures: the disc picture's sprites become one picture command over its screen
// rectangle, and the text layout learns which scanlines of each row the picture covers.
#include <cstdio>
#include <cstring>
#include <vector>

#include "remaster/remaster.h"
#include "remaster/remaster_draw.h"
#include "remaster/remaster_ui.h"
#include "remaster/remaster_ui_internal.h"

namespace {

// Rows must stay in ascending order of the first six characters of ps1, because find_row halves
// the range on that key; a row out of order could be missed.
const std::vector<SovRemasterEncyclopediaPicture> kPictures = {
#include "../../data/remaster/encyclopedia.inc"
};

// The pointer and the count describe one table and are replaced together by
// sov_remaster_use_encyclopedia.
const SovRemasterEncyclopediaPicture* s_rows = kPictures.data();
std::size_t s_row_count = kPictures.size();

constexpr int kNameChars = 6;
// A texel covers text only when its alpha, from 0 to 255, is above this, so faint edges push no
// text aside.
constexpr int kCoverAlpha = 16;

// The row of the resource path's file name (its first six characters), or null.
const SovRemasterEncyclopediaPicture* find_row(const char* path) {
    if (path == nullptr || !sov_native_remaster_found() || !sov_native_remaster_uses(SOV_REMASTER_SWITCH_ENCYCLOPEDIA))
        return nullptr;
    const char* slash = std::strrchr(path, '/');
    const char* name = slash != nullptr ? slash + 1 : path;
    // A shorter name cannot fill the six-character key.
    if (std::strlen(name) <= 5) return nullptr;
    std::size_t lo = 0, hi = s_row_count;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        // Only six characters are compared, so an extension plays no part: "abcdef.xyz" finds the
        // row "abcdef".
        const int order = std::strncmp(s_rows[mid].ps1, name, kNameChars);
        if (order == 0) return &s_rows[mid];
        if (order < 0) lo = mid + 1;
        else hi = mid;
    }
    return nullptr;
}

void picture_file(const SovRemasterEncyclopediaPicture& row, char* file, std::size_t size) {
    std::snprintf(file, size, "system/image/zukan/%s.psb.m", row.name);
}

}  // namespace

// Without a row or an atlas picture the sprites at code stay as they were. The stride between two
// sprites is in bytes, not in words.
void sov_remaster_encyclopedia_picture(std::uint32_t* code, int stride, int count, const char* path) {
    if (code == nullptr || count < 1) return;
    const SovRemasterEncyclopediaPicture* row = find_row(path);
    if (row == nullptr) return;
    char file[128];
    picture_file(*row, file, sizeof file);
    SovAtlasPicture pic;
    if (!sov_remaster_atlas_picture(file, "", &pic)) return;
    int uv[8];
    // The row's corners count from the picture's own top left. With the picture at 100,200 in the
    // atlas, corner 10,20 becomes 110,220.
    for (int k = 0; k < 8; k += 2) uv[k] = row->uv[k] + pic.x, uv[k + 1] = row->uv[k + 1] + pic.y;
    const int slot = sov_remaster_placement_new(pic.layer, uv, nullptr, -1);
    auto* bytes = reinterpret_cast<std::uint8_t*>(code);
    for (int i = 0; i < count; ++i) {
        auto* sprite = reinterpret_cast<std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(i) * stride);
        // Only the first sprite gets the placement; the others get -1, so the picture is not
        // placed once per sprite.
        sov_remaster_picture_command(sprite, 4, i == 0 ? slot : -1);
        sov_remaster_picture_rect(sprite, row->dst[0], row->dst[1], row->dst[2], row->dst[3]);
    }
}

// Fills cover with one byte per row and column: how many of that row's scanlines meet a visible
// texel there. cover must hold rows * width bytes. Each return of 0 comes before the memset and
// leaves it untouched.
int sov_remaster_encyclopedia_cover(const char* path, int top, int spacing, int height, int rows, int width,
                                    std::uint8_t* cover) {
    if (width < 1 || rows < 1 || cover == nullptr) return 0;
    const SovRemasterEncyclopediaPicture* row = find_row(path);
    if (row == nullptr) return 0;
    char file[128];
    picture_file(*row, file, sizeof file);
    SovPictureBuffer pic;
    if (!sov_remaster_load_picture(file, "", &pic)) return 0;
    std::memset(cover, 0, static_cast<std::size_t>(rows) * static_cast<std::size_t>(width));
    const int left = row->dst[0], top_edge = row->dst[1], right = row->dst[2], bottom = row->dst[3];
    const int* c = row->uv;
    const int stride = pic.w + 2 * kSovPictureBorder;
    // Columns are clipped to the layout's width, which keeps the index into cover in range. An
    // empty rectangle runs no pass of the loop, so right - left is never a zero divisor.
    const int x_from = left > 0 ? left : 0, x_to = right < width ? right : width;
    for (int r = 0; r < rows; ++r) {
        for (int line = 0; line < height; ++line) {
            const long long y = top + static_cast<long long>(r) * spacing + line;
            if (y < top_edge || y >= bottom) continue;
            const float fy = (static_cast<float>(y) + 0.5f - static_cast<float>(top_edge)) /
                             static_cast<float>(bottom - top_edge);
            for (int x = x_from; x < x_to; ++x) {
                const float fx = (static_cast<float>(x) + 0.5f - static_cast<float>(left)) /
                                 static_cast<float>(right - left);
                // Weights of the top left, top right, bottom left and bottom right corners; they
                // add up to 1, so the texel is found by bilinear interpolation between the row's
                // four uv corners.
                const float a = (1 - fx) * (1 - fy), b = fx * (1 - fy), d = (1 - fx) * fy, e = fx * fy;
                const auto px = static_cast<int>(a * c[0] + b * c[2] + d * c[4] + e * c[6]);
                const auto py = static_cast<int>(a * c[1] + b * c[3] + d * c[5] + e * c[7]);
                if (px < 0 || py < 0 || px >= pic.w || py >= pic.h) continue;
                const std::size_t at = (static_cast<std::size_t>(py + kSovPictureBorder) * stride + px + kSovPictureBorder) * 4;
                std::uint8_t& count = cover[static_cast<std::size_t>(r) * width + x];
                // The count stops at 255 rather than wrapping to 0, which would read as uncovered.
                if (pic.pixels[at + 3] > kCoverAlpha && count < 255) ++count;
            }
        }
    }
    sov_picture_buffer_free(&pic);
    return 1;
}

// The rows are not copied: they must outlive their use and keep the order find_row needs. Null
// brings back the built-in table and ignores count.
void sov_remaster_use_encyclopedia(const SovRemasterEncyclopediaPicture* rows, std::size_t count) {
    s_rows = rows != nullptr ? rows : kPictures.data();
    s_row_count = rows != nullptr ? count : kPictures.size();
}
