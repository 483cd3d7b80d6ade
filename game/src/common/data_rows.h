#pragma once
// Rows of a table that the user's disc holds but no program image carries: built in from a data
// file (empty until filled) and replaceable by other rows, as tests and the demo fill them.
#include <cstddef>
#include <span>

template <class Row>
class DataRows {
public:
    /// The data file's rows; the array's last row is the empty one that ends it.
    template <std::size_t N>
    constexpr explicit DataRows(const Row (&file_rows)[N]) : built_in_(file_rows, N - 1), in_use_(built_in_) {}

    /// Uses `count` rows from `rows` in place of the file's; null restores the file's.
    void use(const Row* rows, std::size_t count) {
        in_use_ = rows != nullptr ? std::span<const Row>(rows, count) : built_in_;
    }
    std::span<const Row> rows(void) const { return in_use_; }

private:
    std::span<const Row> built_in_;
    std::span<const Row> in_use_;
};
