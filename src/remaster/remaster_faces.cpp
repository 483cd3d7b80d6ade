// HD portraits: a 48 x 48 four-bit sprite or polygon whose texels and palette hash to a known disc
// portrait is drawn from the edition's face picture instead.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "remaster/remaster.h"
#include "remaster/remaster_gpu.h"
#include "remaster/remaster_pages.h"
#include "remaster/remaster_ui_internal.h"
#include "remaster/remaster_vram_shadow.h"

namespace {

// The portraits of the user's disc; the rows are data, and the list may be empty.
const std::vector<SovRemasterFace> kFaces = {
#include "../../data/remaster/faces.inc"
};

constexpr int kSide = 48;
constexpr std::uint32_t kSpriteSize = 0x00300030;  // 48 x 48
// Once this many different hashes have been reported, further misses are silent until the log is
// reset.
constexpr int kLoggedMax = 64;
// Basis and prime of the 64-bit FNV-1a hash. The face rows store its results, so changing either
// constant, or the order in which face_hash feeds its bytes, makes every stored hash useless.
constexpr std::uint64_t kFnvBasis = 0xCBF29CE484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001B3ull;
constexpr int kVramXMax = 1012;  // 12 words of a row must fit
constexpr int kVramYMax = 464;   // 48 rows must fit

// Only the first count entries of logged hold hashes.
struct FaceLog {
    int enabled = -1;  // -1 until the environment was read
    std::uint64_t logged[kLoggedMax];
    int count = 0;
};

// Rows must ascend by hash for find_face. Pointer and count change together in
// sov_remaster_use_faces.
const SovRemasterFace* s_faces = kFaces.data();
std::size_t s_face_count = kFaces.size();
FaceLog s_log;

// The primitive as the matcher sees it: corners, texture coordinates, palette and page.
struct Shape {
    // Corner k owns xy[2k], xy[2k + 1], u[k] and v[k]; a sprite's corners are stored top left, top
    // right, bottom left, bottom right.
    int xy[8];
    int u[4], v[4];
    unsigned clut;
    unsigned page;
    int consumed;
};

// Takes a free-size textured sprite (0x64 to 0x67) or, for any other command, a four-corner
// textured polygon of nine words. The caller has already checked that four words are available,
// which is all a sprite needs.
bool read_shape(const std::uint32_t* words, int available, std::uint32_t texpage, Shape* s) {
    if (((words[0] >> 24) & 0xFC) == 0x64) {
        if (words[3] != kSpriteSize) return false;
        const int x = sov_word_x(words[1]), y = sov_word_y(words[1]);
        const int u = static_cast<int>(words[2] & 0xFF), v = static_cast<int>((words[2] >> 8) & 0xFF);
        const int xy[8] = {x, y, x + kSide, y, x, y + kSide, x + kSide, y + kSide};
        std::memcpy(s->xy, xy, sizeof xy);
        const int us[4] = {u, u + kSide, u, u + kSide}, vs[4] = {v, v, v + kSide, v + kSide};
        std::memcpy(s->u, us, sizeof us);
        std::memcpy(s->v, vs, sizeof vs);
        s->clut = words[2] >> 16;
        // A sprite command has no page of its own, so the current one applies; a polygon carries
        // its page in the upper half of its second texture word.
        s->page = texpage;
        s->consumed = 4;
        return true;
    }
    if (available < 9) return false;
    for (int k = 0; k < 4; ++k) {
        s->xy[k * 2] = sov_word_x(words[1 + k * 2]);
        s->xy[k * 2 + 1] = sov_word_y(words[1 + k * 2]);
        s->u[k] = static_cast<int>(words[2 + k * 2] & 0xFF);
        s->v[k] = static_cast<int>((words[2 + k * 2] >> 8) & 0xFF);
    }
    s->clut = words[2] >> 16;
    s->page = (words[4] >> 16) & 0x1FF;
    s->consumed = 9;
    return true;
}

// Hashes 48 rows of 12 words, four texels to a word, and then the 16 palette colours, so the same
// drawing with another palette is another face. It checks no bounds; the caller keeps x and y
// within kVramXMax and kVramYMax.
std::uint64_t face_hash(const std::uint16_t* vram, int x, int y, unsigned clut) {
    std::uint64_t hash = kFnvBasis;
    auto add = [&hash](std::uint16_t word) {
        hash = (hash ^ (word & 0xFF)) * kFnvPrime;
        hash = (hash ^ (word >> 8)) * kFnvPrime;
    };
    for (int row = 0; row < kSide; ++row) {
        for (int w = 0; w < kSide / 4; ++w) add(vram[(y + row) * kSovVramWidth + x + w]);
    }
    // The palette word holds x / 16 in its low six bits and y above them, so times 16 it is an
    // index into VRAM 1024 words wide: 0x42 gives 1056, which is row 1, column 32.
    const std::size_t palette = static_cast<std::size_t>(clut & 0x7FFF) * 16;
    for (int i = 0; i < 16; ++i) add(vram[palette + static_cast<std::size_t>(i)]);
    return hash;
}

// Finds the first row whose hash is not below the wanted one, then tests it for equality; an empty
// table gives null.
const SovRemasterFace* find_face(std::uint64_t hash) {
    std::size_t lo = 0, hi = s_face_count;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (s_faces[mid].hash < hash) lo = mid + 1;
        else hi = mid;
    }
    return lo < s_face_count && s_faces[lo].hash == hash ? &s_faces[lo] : nullptr;
}

// The environment is read once and the answer kept. Unset, empty and "0" all mean off.
bool log_enabled(void) {
    if (s_log.enabled < 0) {
        const char* value = std::getenv("SOV_REMASTER_UI_LOG");
        s_log.enabled = value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
    }
    return s_log.enabled != 0;
}

// Each hash is reported once, since the same picture comes back frame after frame.
void log_missing_face(std::uint64_t hash, int x, int y) {
    if (!log_enabled() || s_log.count == kLoggedMax) return;
    for (int i = 0; i < s_log.count; ++i) {
        if (s_log.logged[i] == hash) return;
    }
    s_log.logged[s_log.count++] = hash;
    std::fprintf(stderr, "[sov-native] No HD face for the 48x48 picture %016llx at %d,%d.\n",
                 static_cast<unsigned long long>(hash), x, y);
}

}  // namespace

// Returns the number of words the primitive took when the HD face was drawn, or 0 when nothing was
// drawn here.
int sov_gpu_prim_filter(const std::uint32_t* words, int available, std::uint32_t texpage) {
    const std::uint16_t* vram = sov_remaster_vram();
    if (vram == nullptr || words == nullptr || available < 4 || !sov_native_remaster_uses(SOV_REMASTER_SWITCH_FACES))
        return 0;
    Shape s;
    // Bits 7 and 8 of the page give the texture's colour depth; anything but zero is not a
    // four-bit texture.
    if (!read_shape(words, available, texpage, &s) || (s.page & 0x180) != 0) return 0;
    int u_min = s.u[0], u_max = s.u[0], v_min = s.v[0], v_max = s.v[0];
    for (int k = 1; k < 4; ++k) {
        u_min = s.u[k] < u_min ? s.u[k] : u_min, u_max = s.u[k] > u_max ? s.u[k] : u_max;
        v_min = s.v[k] < v_min ? s.v[k] : v_min, v_max = s.v[k] > v_max ? s.v[k] : v_max;
    }
    const int span_u = u_max - u_min, span_v = v_max - v_min;
    // The left edge must fall on a whole word, as face_hash reads words of four texels. A span of
    // 47 or 48 is accepted because a polygon may name either its last texel or the one after it.
    if (u_min % 4 != 0 || (span_u != kSide - 1 && span_u != kSide) || (span_v != kSide - 1 && span_v != kSide))
        return 0;
    // Page 0x15 with u_min 8 and v_min 16 gives x = 5 * 64 + 2 = 322 and y = 16 + 256 = 272.
    const int x = static_cast<int>(s.page & 0xF) * 64 + u_min / 4;
    const int y = v_min + ((s.page & 0x10) ? 256 : 0);
    if (x > kVramXMax || y > kVramYMax) return 0;
    // Every 48 x 48 picture of every frame comes here: without faces to find or misses to log, the
    // hash would be thrown away.
    if (s_face_count == 0 && !log_enabled()) return 0;
    const std::uint64_t hash = face_hash(vram, x, y, s.clut);
    const SovRemasterFace* face = find_face(hash);
    SovAtlasPicture pic;
    if (face == nullptr || !sov_remaster_atlas_picture(face->file, face->name, &pic)) {
        log_missing_face(hash, x, y);
        return 0;
    }
    int uv[8];
    for (int k = 0; k < 4; ++k) {
        const int d = s.u[k] - u_min;
        // Dividing by the measured span puts the far corner exactly on the picture's edge for 47
        // as well as 48. With a width of 192 and a span of 48, d = 48 maps to 192, or to 0 when
        // mirrored.
        uv[k * 2] = pic.x + (face->mirrored ? span_u - d : d) * pic.w / span_u;
        uv[k * 2 + 1] = pic.y + (s.v[k] - v_min) * pic.h / span_v;
    }
    // Bit 24 asks for the texture without colour modulation; 0x808080 is the neutral colour that
    // leaves texels unchanged.
    const int rgb = (words[0] & (1u << 24)) ? 0x808080 : static_cast<int>(words[0] & 0xFFFFFF);
    const int semi = static_cast<int>((words[0] >> 25) & 1);
    sov_remaster_pictures_draw(s.xy, uv, pic.layer, rgb, semi, static_cast<int>(s.page));
    return s.consumed;
}

// The rows are kept by pointer, so they must outlive their use. Null restores the built-in list
// whatever count says.
void sov_remaster_use_faces(const SovRemasterFace* rows, std::size_t count) {
    s_faces = rows != nullptr ? rows : kFaces.data();
    s_face_count = rows != nullptr ? count : kFaces.size();
}

// Also forgets the cached environment answer, so the variable is read again at the next miss.
void sov_remaster_face_log_reset(void) { s_log = FaceLog{}; }
