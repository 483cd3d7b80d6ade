#pragma once
// A fresh actor heap, a recorder of VRAM uploads and a small disc of packed actor resources read
// through the real CD queue.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <vector>

namespace resource_fixture {

struct Upload {
    int x, y, w, h;
    bool operator==(const Upload& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};
inline std::ostream& operator<<(std::ostream& out, const Upload& u) {
    return out << "(" << u.x << ", " << u.y << ", " << u.w << " x " << u.h << ")";
}

/// The uploads since the last SetUp.
const std::vector<Upload>& uploads(void);
/// Whether the actor heap is still one free block.
bool heap_untouched(void);
/// The used blocks of `tag` in the actor heap.
int blocks_of_tag(std::int32_t tag);

/// Resets the heap (every byte one free pool), the uploads, the bindings, the slots and the queue,
/// and gives the first weapon sound table a first sound at byte 0x123.
class HeapTest : public ::testing::Test {
protected:
    void SetUp() override;
};

/// A HeapTest with a disc folder whose streamed animations the real CD queue reads into the CD buffer.
class DiscTest : public HeapTest {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Writes streamed animation `n` (resource 732 + n).
    void write_animation(int n, const std::vector<std::uint8_t>& bytes);
    std::filesystem::path root;
};

}  // namespace resource_fixture
