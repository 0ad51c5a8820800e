#include "world/ball_list.h"

namespace vemo {

void BallList::append(std::unique_ptr<Ball> ball) {
    balls_.push_back(std::move(ball));
    scratch_.resize(balls_.size());
}

void BallList::removeLast() {
    balls_.pop_back();
    scratch_.pop_back();
}

}  // namespace vemo
