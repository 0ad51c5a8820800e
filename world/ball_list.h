#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "world/ball.h"

namespace vemo {

// The one owner of the balls, in a meaningful order: creation order at
// first, ascending height after every step. An index is a position at the
// time of use, never an identity. Sorting moves pointers, not records.
class BallList {
public:
    std::uint32_t count() const { return static_cast<std::uint32_t>(balls_.size()); }
    Ball* at(std::uint32_t index) const { return balls_[index].get(); }

    void append(std::unique_ptr<Ball> ball);
    // Destroys the last ball and drops its position.
    void removeLast();

    // Stable sort: `before(a, b)` says a goes ahead of b; balls that are
    // equal under it keep their relative order, so the result is the same
    // on every standard library. It merges through a buffer sized by
    // append() because std::stable_sort may allocate on every call.
    template <class Before>
    void stableSort(Before before);

private:
    std::vector<std::unique_ptr<Ball>> balls_;
    std::vector<std::unique_ptr<Ball>> scratch_;
};

template <class Before>
void BallList::stableSort(Before before) {
    const std::size_t n = balls_.size();
    // After a step the list is sorted by y and the prediction rarely swaps
    // neighbours, so the ascending sort usually finds nothing to do.
    bool sorted = true;
    for (std::size_t i = 1; i < n && sorted; ++i) {
        sorted = !before(*balls_[i], *balls_[i - 1]);
    }
    if (sorted) {
        return;
    }
    // Bottom-up merge sort, ping-ponging between the list and the scratch.
    auto* from = &balls_;
    auto* into = &scratch_;
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n);
            const std::size_t hi = std::min(lo + 2 * width, n);
            std::size_t i = lo;
            std::size_t j = mid;
            std::size_t k = lo;
            while (i < mid && j < hi) {
                // Take from the right run only when strictly ahead: stability.
                (*into)[k++] = before(*(*from)[j], *(*from)[i]) ? std::move((*from)[j++])
                                                                : std::move((*from)[i++]);
            }
            while (i < mid) {
                (*into)[k++] = std::move((*from)[i++]);
            }
            while (j < hi) {
                (*into)[k++] = std::move((*from)[j++]);
            }
        }
        std::swap(from, into);
    }
    if (from != &balls_) {
        balls_.swap(scratch_);
    }
}

}  // namespace vemo
