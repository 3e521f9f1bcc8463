#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace draughts {

// A rectangular two-dimensional array indexed [x, y] (x the first index, the column; y the
// second, the row), like a rectangular array of the platform: Width() is the length of the first
// dimension and Height() that of the second. Every access is checked and fails with
// std::out_of_range outside the array. Grids of up to InlineCells cells (10 x 10 for the default)
// live inside the object, so copying one never touches the heap.
template <typename Cell, std::size_t InlineCells = 100>
class BoardGrid {
public:
    BoardGrid() = default;

    // A width x height grid with every cell `fill`. Negative dimensions fail with
    // std::length_error.
    BoardGrid(std::int32_t width, std::int32_t height, Cell fill = Cell{}) {
        if (width < 0 || height < 0) {
            throw std::length_error("BoardGrid: negative dimension");
        }
        const std::size_t count =
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        if (count > InlineCells) {
            heap_.assign(count, fill);
        } else {
            std::fill_n(inline_.begin(), count, fill);
        }
        width_ = width;
        height_ = height;
    }

    BoardGrid(const BoardGrid& other) { CopyFrom(other); }
    BoardGrid& operator=(const BoardGrid& other) {
        if (this != &other) {
            CopyFrom(other);
        }
        return *this;
    }
    BoardGrid(BoardGrid&& other) noexcept { MoveFrom(other); }
    BoardGrid& operator=(BoardGrid&& other) noexcept {
        if (this != &other) {
            MoveFrom(other);
        }
        return *this;
    }

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    std::size_t CellCount() const {
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    }

    bool Contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }

    Cell At(std::int32_t x, std::int32_t y) const { return Data()[Index(x, y)]; }
    void Set(std::int32_t x, std::int32_t y, Cell value) { Data()[Index(x, y)] = value; }

    // The cells in memory order: cell [x, y] is element x * Height() + y.
    const Cell* Data() const { return heap_.empty() ? inline_.data() : heap_.data(); }
    Cell* Data() { return heap_.empty() ? inline_.data() : heap_.data(); }

    friend bool operator==(const BoardGrid& a, const BoardGrid& b) {
        return a.width_ == b.width_ && a.height_ == b.height_ &&
               std::equal(a.Data(), a.Data() + a.CellCount(), b.Data());
    }

private:
    std::size_t Index(std::int32_t x, std::int32_t y) const {
        if (!Contains(x, y)) {
            throw std::out_of_range("cell [" + std::to_string(x) + ", " + std::to_string(y) +
                                    "] is outside the " + std::to_string(width_) + " x " +
                                    std::to_string(height_) + " grid");
        }
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) +
               static_cast<std::size_t>(y);
    }

    void CopyFrom(const BoardGrid& other) {
        const std::size_t count = other.CellCount();
        if (count > InlineCells) {
            heap_.assign(other.heap_.begin(), other.heap_.end());
        } else {
            heap_.clear();
            std::copy_n(other.inline_.begin(), count, inline_.begin());
        }
        width_ = other.width_;
        height_ = other.height_;
    }

    void MoveFrom(BoardGrid& other) noexcept {
        const std::size_t count = other.CellCount();
        if (count > InlineCells) {
            heap_ = std::move(other.heap_);
        } else {
            heap_.clear();
            std::copy_n(other.inline_.begin(), count, inline_.begin());
        }
        width_ = other.width_;
        height_ = other.height_;
        other.heap_.clear();
        other.width_ = 0;
        other.height_ = 0;
    }

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::array<Cell, InlineCells> inline_{};
    std::vector<Cell> heap_;
};

}  // namespace draughts
