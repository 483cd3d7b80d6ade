#pragma once
// What the interface art's files share: picture buffers and their loader, the atlas lookup,
// placements, the text pictures of the HD fonts, the tables the disc's pictures are matched
// against, and the resets tests use.
#include <cstddef>
#include <cstdint>

struct SovPsb;

/// Every picture buffer carries this transparent border on each side.
constexpr int kSovPictureBorder = 8;
/// Width and height of an atlas layer.
constexpr int kSovAtlasSize = 2048;

/// A malloc'd (w + 16) x (h + 16) buffer of 4-byte pixels, the picture at (8, 8).
struct SovPictureBuffer {
    std::uint8_t* pixels = nullptr;
    int w = 0;
    int h = 0;
};

/// The integer member `name` of an object, 0 when absent.
long long sov_remaster_member_int(const SovPsb* psb, std::size_t object, const char* name);
/// Reads "<data folder>/<file>" and opens it as a PSB container; the data (the caller frees it
/// after closing) or null.
void* sov_remaster_open_psb(const char* file, SovPsb* psb);
/// The signed halves of a packed vertex word (x low, y high).
inline int sov_word_x(std::uint32_t word) { return static_cast<std::int16_t>(word & 0xFFFF); }
inline int sov_word_y(std::uint32_t word) { return static_cast<std::int16_t>(word >> 16); }

/// A zeroed buffer for a w x h picture, or false.
bool sov_picture_buffer_new(SovPictureBuffer* buffer, int w, int h);
void sov_picture_buffer_free(SovPictureBuffer* buffer);
/// Premultiplies the colour bytes of `count` pixels by their alpha.
void sov_picture_premultiply(std::uint8_t* pixels, std::size_t count);
/// Decodes the picture named by file and label; true with a buffer the caller frees.
bool sov_remaster_load_picture(const char* file, const char* label, SovPictureBuffer* out);
/// A line of text in the HD font `file`, for a label starting with "%"; true with a buffer.
bool sov_remaster_line_picture(const char* file, const char* label, SovPictureBuffer* out);
/// A short text drawn with the letters of an opened picture file, for a "text|W|H|size" label;
/// false when the label is not of that form (it is then an ordinary label).
bool sov_remaster_box_picture(const SovPsb* psb, const char* label, SovPictureBuffer* out);

/// An atlas picture: its layer and top-left atlas pixel, and its HD size.
struct SovAtlasPicture {
    int layer;
    int x, y;
    int w, h;
};

/// Looks a picture up, loading it into the atlas when needed; false when it cannot be had.
bool sov_remaster_atlas_picture(const char* file, const char* label, SovAtlasPicture* out);
/// A new placement of atlas `layer` at the corners uv (xy: null to take the command's rectangle);
/// its slot. Tint and semi-transparency come from the command.
int sov_remaster_placement_new(int layer, const int* uv, const int* xy, int tpage);
/// Sets word 1 (top-left) and word 3 (bottom-right) of a picture command.
void sov_remaster_picture_rect(std::uint32_t* code, int left, int top, int right, int bottom);

/// One row of the face table: the FNV-1a hash of a 48 x 48 disc portrait and its HD picture.
struct SovRemasterFace {
    std::uint64_t hash;
    const char* file;
    const char* name;
    int mirrored;
};

/// One row of the encyclopedia table: a disc picture's HD picture, screen rectangle and used area.
struct SovRemasterEncyclopediaPicture {
    const char* ps1;
    const char* name;
    int dst[4];
    int uv[8];
};

/// Uses `rows` (sorted by hash) as the face table; nullptr restores the built-in one.
void sov_remaster_use_faces(const SovRemasterFace* rows, std::size_t count);
/// Uses `rows` (sorted by ps1) as the encyclopedia table; nullptr restores the built-in one.
void sov_remaster_use_encyclopedia(const SovRemasterEncyclopediaPicture* rows, std::size_t count);

/// Forgets the atlas, placements, open picture file, fonts, shadow VRAM, face log and screen words.
void sov_remaster_ui_reset(void);
void sov_remaster_atlas_reset(void);
void sov_remaster_picture_file_reset(void);
void sov_remaster_fonts_reset(void);
void sov_remaster_vram_reset(void);
void sov_remaster_face_log_reset(void);
