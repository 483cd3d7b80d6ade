#pragma once
// What the HD screen-art hooks share: the visible part of an art rectangle inside a primitive's
// clip rectangle (widened into the picture's side art at the screen edges), chained placements,
// and the language the art is chosen for.

/// One placement of HD art: picture, its area (all zero: whole) and the four screen corners.
struct SovRemasterPart {
    char file[96];
    char label[32];
    int area[4];  // x, y, w, h inside the HD picture
    int xy[8];    // top-left, top-right, bottom-left, bottom-right
};

/// The part of art ps1 {x, y, w, h} (at origin x, y; hd in the picture) visible in rect; 1, or 0.
int art_part(const char* file, const char* label, const int* ps1, const int* hd, int wide, int x, int y,
             const int* rect, int margin, SovRemasterPart* part);
/// Places the parts chained in order; the first slot, or -1 when none or any placement fails.
int place_parts(const SovRemasterPart* parts, int count);
/// The text language in use, 1 to 8; the disc text counts as the build's default language.
int sov_remaster_names_language(void);
