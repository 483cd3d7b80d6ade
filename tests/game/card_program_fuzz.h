#pragma once
// What the card screens' program-image fuzz targets share: an input is a screen mode byte, a pad
// script and byte edits to the screen's image (tests/support/fuzz_images.h). The edited image is
// streamed into the secondary overlay area through the disc layer, so that its unit is decoded as
// the game decodes it, and the screen is opened through its entry (identity check included) and
// driven for tens of frames with the script's pads, inside the field's guarded run: a refused image
// or a failed check stops the field there, as in the game.
#include <cstddef>
#include <cstdint>
#include <vector>

struct FieldRenderHalf;

namespace card_fuzz {

/// Bytes before the edits: the mode byte (its top bit cuts the file short) and the pad script.
constexpr std::size_t k_header_bytes = 1 + 8;

/// One card screen's image and entry points.
struct Screen {
    std::int32_t resource;  ///< the image's disc resource
    const char* path;       ///< its disc path
    /// The image as its seed holds it (id word first, uncompressed).
    std::vector<std::uint8_t> (*seed)(void);
    /// Opens the screen in `mode` (the mode byte) through its entry.
    void (*begin)(std::uint8_t mode);
    /// One frame with the pad word sampled: non-zero once the screen has ended.
    int (*frame)(FieldRenderHalf& render);
    /// What the screen's fixture does after a run (null for nothing).
    void (*end)(void);
};

/// Runs one input on `screen`.
int run(const Screen& screen, const std::uint8_t* data, std::size_t size);

/// The header of a seed: mode `mode`, then the pad script (indices into the script's pads: none,
/// confirm, cancel, up, down, left, right, select; each held for five frames).
inline std::vector<std::uint8_t> seed_header(std::uint8_t mode, const std::uint8_t (&script)[8]) {
    std::vector<std::uint8_t> header{mode};
    header.insert(header.end(), script, script + 8);
    return header;
}

}  // namespace card_fuzz
