/*
 * Turns bytes into the command stream of the resource format with a greedy scan. At each position
 * compress weighs a repeat of the byte before against the latest earlier place with the same
 * four-byte hash, and the longer one becomes a copy. Bytes that no copy covers wait between
 * literal_start and i until the next copy or the end flushes them as literals. store skips the
 * search.
 */
#include "cd/cd_test_compressor.h"

#include <algorithm>
#include <cstring>

namespace cd_test {
namespace {

// The command byte is the length less one: 500 bytes give runs of 240, 240 and 20 under 0xEF, 0xEF
// and 0x13. The cap keeps it below the copy and end commands from 0xFC up. An empty range writes
// nothing.
void flush_literals(std::vector<uint8_t>& out, const std::vector<uint8_t>& data, std::size_t from, std::size_t to) {
    while (from < to) {
        const std::size_t n = std::min<std::size_t>(to - from, store_run_bytes);
        out.push_back(uint8_t(n - 1));
        out.insert(out.end(), data.begin() + long(from), data.begin() + long(from + n));
        from += n;
    }
}

// The source may run into the bytes being matched, so a distance of 1 describes a whole run. from
// must be below at, which keeps both indexes in bounds.
std::size_t match_length(const std::vector<uint8_t>& data, std::size_t at, std::size_t from, std::size_t limit) {
    std::size_t n = 0;
    while (n < limit && at + n < data.size() && data[from + n] == data[at + n]) ++n;
    return n;
}

}  // namespace

std::vector<uint8_t> store(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out{0};
    flush_literals(out, data, 0, data.size());
    out.push_back(0xFF);
    return out;
}

std::vector<uint8_t> compress(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out{0};
    std::vector<int64_t> last(1 << 16, -1);
    std::size_t literal_start = 0;
    std::size_t i = 0;
    auto hash = [&](std::size_t p) {
        uint32_t v;
        std::memcpy(&v, &data[p], 4);
        return (v * 2654435761u) >> 16;
    };
    while (i < data.size()) {
        std::size_t best_len = 0, best_dist = 0;
        // A repeated byte: the 8-bit copy from distance 1 covers runs of 20 and more.
        if (i > 0) {
            const std::size_t run = match_length(data, i, i - 1, 275);
            if (run >= 20) best_len = run, best_dist = 1;
        }
        if (i + 4 <= data.size()) {
            const uint32_t h = hash(i);
            const int64_t candidate = last[h];
            last[h] = int64_t(i);
            // Different bytes can share a hash, so the candidate is only a hint and match_length
            // compares the real data.
            if (candidate >= 0 && i - std::size_t(candidate) <= 4096) {
                const std::size_t dist = i - std::size_t(candidate);
                const std::size_t limit = dist <= 256 ? 275 : 19;
                const std::size_t len = match_length(data, i, std::size_t(candidate), limit);
                if (len > best_len) best_len = len, best_dist = dist;
            }
        }
        if (best_len >= 20 && best_dist <= 256) {
            flush_literals(out, data, literal_start, i);
            out.insert(out.end(), {0xFD, uint8_t(best_dist - 1), uint8_t(best_len - 20)});
        } else if (best_len >= 4) {
            best_len = std::min<std::size_t>(best_len, 19);
            flush_literals(out, data, literal_start, i);
            const std::size_t d = best_dist - 1;
            // Distance 1000 and length 10 give d = 0x3E7 and the bytes 0xFC, 0xE7, 0x63: the
            // length less 4 sits above the top four distance bits.
            out.insert(out.end(), {0xFC, uint8_t(d & 0xFF), uint8_t(((best_len - 4) << 4) | (d >> 8))});
        } else {
            ++i;
            continue;
        }
        i += best_len;
        literal_start = i;
    }
    flush_literals(out, data, literal_start, data.size());
    out.push_back(0xFF);
    return out;
}

}  // namespace cd_test
