#pragma once
// The two HD texture arrays of the edition's art, kept through the HD renderer provider: the page
// array (one 1024 x 1024 layer per background page of the room) and the picture atlas.

/// Creates the page array with `layers` layers of size x size; 0 on success, -1 otherwise.
int sov_remaster_pages_set(int layers, int size);
/// Uploads one whole page layer of 4-byte pixels; the provider's result, or -1.
int sov_remaster_pages_upload(int layer, const void* rgba);
/// Releases the page array.
void sov_remaster_pages_release(void);
/// Draws the 64 x 64 cell `cell` of page `layer` on the corners xy (x0, y0 .. x3, y3).
void sov_remaster_pages_draw(const int* xy, int layer, int cell, int rgb, int semi, int tpage);

/// Creates the picture array (mipmapped); 0 on success, -1 otherwise.
int sov_remaster_pictures_set(int layers, int size);
/// Uploads a w x h rectangle at (x, y) of `layer` and rebuilds the mipmaps; 0 or -1.
int sov_remaster_pictures_upload(int layer, int x, int y, int w, int h, const void* rgba);
/// Releases the picture array.
void sov_remaster_pictures_release(void);
/// Draws a quad of picture `layer` with corners xy and texel coordinates uv (8 ints each).
void sov_remaster_pictures_draw(const int* xy, const int* uv, int layer, int rgb, int semi, int tpage);
