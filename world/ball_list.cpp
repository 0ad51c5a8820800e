#include "world/ball_list.h"

#include <algorithm>

namespace vemo {

void BallList::append(std::unique_ptr<Ball> ball) {
    order_.push_back(ball.get());
    owned_.push_back(std::move(ball));
    scratch_.resize(order_.size());
    pairFields_.resize(order_.size());
}

void BallList::removeLast() {
    Ball* const last = order_.back();
    order_.pop_back();
    scratch_.pop_back();
    pairFields_.resize(order_.size());
    // Its owner may be anywhere among the owners: move it to the end and
    // destroy it there.
    const auto owner =
        std::find_if(owned_.begin(), owned_.end(),
                     [last](const std::unique_ptr<Ball>& p) { return p.get() == last; });
    std::swap(*owner, owned_.back());
    owned_.pop_back();
}

}  // namespace vemo
