#pragma once
// Encyclopedia pages in the edition's revised text: the disc page's text rows worked out around its
// picture, the revised page text broken into them in the game font's widths.
#include <cstddef>
#include <cstdint>

/// A disc page number and the edition page that replaces it.
struct EncyclopediaPage {
    int page;
    int remaster;
};

/// One text row's usable space: indent in 12-pixel units (or leading spaces), width in pixels (0: none).
struct PageRow {
    int indent;
    int width;
};

constexpr int kPageRows = 12;
constexpr int kPageWidth = 320;

/// Orders EncyclopediaPage rows by `page`.
int compare_page(const void* key, const void* entry);
/// The number of disc pages that have an edition page.
int sov_remaster_page_count(void);
/// The edition page of disc page `disc_page`; 0 for none.
int sov_remaster_page_number(int disc_page);

/// Width in pixels of game text `s` in the field font, edition glyphs included.
int text_width(const char* s);
/// Fills the 12 rows of the loose (tight 0) or tight (1) layout; the widest disc line's width.
int page_rows(int resource, const char* const* ps1, int tight, PageRow* rows);
/// Counts per text row and column the scanlines a disc page file's sprites cover (rows 26 + 13r,
/// `height` high); 1, or 0 when the file's sprite list or picture can't be used.
int sov_remaster_page_cover(const std::uint8_t* file, std::size_t size, int height, std::uint8_t* cover);

/// Forgets the last page laid out.
void sov_remaster_page_text_reset(void);
