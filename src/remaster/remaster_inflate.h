#pragma once
// The program's own decoder of zlib streams (RFC 1950) holding DEFLATE data (RFC 1951).
#include <cstddef>

/// Decodes the stream into `out`, producing at most `out_size` bytes: 0 with *written set once the
/// final block has ended, -1 otherwise (written untouched, `out` holding what came before the
/// failure). The Adler-32 trailer and anything after the final block are ignored.
int sov_remaster_inflate(const void* in, std::size_t in_size, void* out, std::size_t out_size, std::size_t* written);
