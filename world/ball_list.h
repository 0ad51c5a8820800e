#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "world/ball.h"
#include "world/pair_fields.h"

namespace vemo {

// The one owner of the balls, in a meaningful order: creation order at
// first, ascending height after every step. An index is a position at the
// time of use, never an identity. Sorting moves pointers, not records.
class BallList {
public:
    std::uint32_t count() const { return static_cast<std::uint32_t>(order_.size()); }
    Ball* at(std::uint32_t index) const { return order_[index]; }

    void append(std::unique_ptr<Ball> ball);
    // Destroys the last ball and drops its position.
    void removeLast();

    // Stable sort: `before(a, b)` says a goes ahead of b; balls that are
    // equal under it keep their relative order, so the result is the same
    // on every standard library. A list in order is left as it is; any other
    // is merged through a buffer sized by append(), because std::stable_sort
    // may allocate on every call.
    template <class Before>
    void stableSort(Before before);

    // The same order as stableSort(before) whenever `before` is a strict
    // weak order (no NaN among float keys, say), found in about one pass
    // when the list is nearly in the opposite order: it reverses the list,
    // then inserts each ball ahead of every ball that is not ahead of it,
    // which puts equal balls back in their order before the reversal. On
    // other lists it is still right, only slower.
    template <class Before>
    void stableSortFromOpposite(Before before);

    // The pair phase's working arrays, one entry per position.
    PairFields& pairFields() { return pairFields_; }

private:
    // The balls, owned in the order they were appended; the list's order is
    // order_, plain pointers into them, which the sorts rearrange.
    std::vector<std::unique_ptr<Ball>> owned_;
    std::vector<Ball*> order_;
    std::vector<Ball*> scratch_;
    PairFields pairFields_;
};

template <class Before>
void BallList::stableSort(Before before) {
    const std::size_t n = order_.size();
    if (std::is_sorted(order_.begin(), order_.end(),
                       [&](const Ball* a, const Ball* b) { return before(*a, *b); })) {
        return;
    }
    // Bottom-up merge sort, ping-ponging between the list and the scratch.
    std::vector<Ball*>* from = &order_;
    std::vector<Ball*>* into = &scratch_;
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n);
            const std::size_t hi = std::min(lo + 2 * width, n);
            std::size_t i = lo;
            std::size_t j = mid;
            std::size_t k = lo;
            while (i < mid && j < hi) {
                // Take from the right run only when strictly ahead: stability.
                (*into)[k++] = before(*(*from)[j], *(*from)[i]) ? (*from)[j++] : (*from)[i++];
            }
            while (i < mid) {
                (*into)[k++] = (*from)[i++];
            }
            while (j < hi) {
                (*into)[k++] = (*from)[j++];
            }
        }
        std::swap(from, into);
    }
    if (from != &order_) {
        order_.swap(scratch_);
    }
}

template <class Before>
void BallList::stableSortFromOpposite(Before before) {
    // A list in order already would be the slowest to reverse and insert.
    if (std::is_sorted(order_.begin(), order_.end(),
                       [&](const Ball* a, const Ball* b) { return before(*a, *b); })) {
        return;
    }
    std::reverse(order_.begin(), order_.end());
    for (std::size_t i = 1; i < order_.size(); ++i) {
        Ball* const ball = order_[i];
        std::size_t k = i;
        for (; k > 0 && !before(*order_[k - 1], *ball); --k) {
            order_[k] = order_[k - 1];
        }
        order_[k] = ball;
    }
}

}  // namespace vemo
