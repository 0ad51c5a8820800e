#include "world/pairs.h"

#include <cmath>
#include <cstring>

#if VEMO_SIMD && defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "support/precision.h"
#include "world/constants.h"
#include "world/hands.h"

namespace vemo {
namespace {

// The contact test on the widened differences of a pair (second ball minus
// first). inContact and every path of the pair phase come down to this one
// formula, or to the same operations two lanes at a time.
bool touching(double dx, double dy, double wx, double wy, double reach) {
    const double s = wx * dx + wy * dy;
    if (s >= 0.0) {
        return false;  // not approaching; coincident centres land here too
    }
    if (dx * dx + dy * dy < reach * reach) {
        return true;
    }
    // Closest approach within the horizon counts, however far apart the
    // centres pass then. s < 0 guarantees w is not zero.
    const double closest = -s / (wx * wx + wy * wy);
    return closest <= CONTACT_HORIZON;
}

// What the response of the visit (a, b) reads, from the phase's copy.
PairVelocities pairResponse(const PairFields& f, std::uint32_t a, std::uint32_t b) {
    return pairResponse(PairBall{f.px[a], f.py[a], f.nvx[a], f.nvy[a], f.mass[a]},
                        PairBall{f.px[b], f.py[b], f.nvx[b], f.nvy[b], f.mass[b]});
}

// The memory of a visit (e, j): both entries of the pair become `flag`.
void remember(PairFields& f, std::uint32_t e, std::uint32_t j, bool flag) {
    f.answered[j][e].value = flag;
    f.answered[e][j].value = flag;
}

// The memory's part of the visit (e, j) once its test is known; true when
// the visit's response is due. A pair found apart gets both entries false:
// they are already, unless its first visit answered it. A pair found in
// contact that is answered already stays so, and changes no velocity.
bool responseDue(PairFields& f, std::uint32_t e, std::uint32_t j, bool touches) {
    const bool answered = f.answered[e][j].value;
    if (!touches && answered) {
        remember(f, e, j, false);
    }
    return touches && !answered;
}

// The response of the visit (e, j), which found its pair in contact and not
// yet answered: each ball whose entry says so takes its new velocity, at
// once, so that every later test sees it; then both entries become true.
// (The two entries of a pair always agree, so both balls take theirs.)
void answer(PairFields& f, BallList& balls, std::uint32_t e, std::uint32_t j) {
    const PairVelocities v = pairResponse(f, e, j);
    // The ball and the phase's copy of its velocity change together.
    auto take = [&](std::uint32_t index, Vec2f velocity) {
        Ball& ball = *balls.at(index);
        if (isHeld(ball)) {
            return;  // held: it pushes, but its hand decides its velocity
        }
        ball.nvx = velocity.x;
        ball.nvy = velocity.y;
        f.nvx[index] = f64(ball.nvx);
        f.nvy[index] = f64(ball.nvy);
    };
    if (!f.answered[e][j].value) {
        take(e, v.first);
    }
    if (!f.answered[j][e].value) {
        take(j, v.second);
    }
    remember(f, e, j, true);
}

// The row of visits (e, 0) to (e, n - 1), without (e, e), in order. With
// VEMO_SIMD off (configured with -DVEMO_SIMD=OFF) x86-64 builds the plain
// row as well, to see that it computes the same world.
#if VEMO_SIMD && defined(__SSE2__)
// The first ball of a row of visits, each field in both lanes.
struct FirstBall {
    __m128d px, py, nvx, nvy, radius;
};

FirstBall firstBall(const PairFields& f, std::uint32_t e) {
    return {_mm_set1_pd(f.px[e]), _mm_set1_pd(f.py[e]), _mm_set1_pd(f.nvx[e]),
            _mm_set1_pd(f.nvy[e]), _mm_set1_pd(f.radius[e])};
}

// touching() for the visits (e, j) and (e, j + 1) at once, as a mask per
// lane. The same operations in the same order as the scalar test, lane by
// lane, and SSE2 rounds each lane exactly as scalar SSE2 rounds its one
// value. "s >= 0 is false" is taken as the not-greater-or-equal compare, so
// that a NaN s goes on to the overlap test as it does in the scalar code;
// the division runs in both lanes whatever the earlier tests found, which
// changes no answer. Inlined by force: a call would spill the first ball's
// registers to memory on every round of the scan.
[[gnu::always_inline]] inline __m128d touchingPair(const PairFields& f, const FirstBall& a,
                                                   std::uint32_t j) {
    const __m128d dx = _mm_sub_pd(_mm_loadu_pd(&f.px[j]), a.px);
    const __m128d dy = _mm_sub_pd(_mm_loadu_pd(&f.py[j]), a.py);
    const __m128d wx = _mm_sub_pd(_mm_loadu_pd(&f.nvx[j]), a.nvx);
    const __m128d wy = _mm_sub_pd(_mm_loadu_pd(&f.nvy[j]), a.nvy);
    const __m128d reach = _mm_add_pd(a.radius, _mm_loadu_pd(&f.radius[j]));
    const __m128d s = _mm_add_pd(_mm_mul_pd(wx, dx), _mm_mul_pd(wy, dy));
    const __m128d approaching = _mm_cmpnge_pd(s, _mm_setzero_pd());
    const __m128d overlap =
        _mm_cmplt_pd(_mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy)), _mm_mul_pd(reach, reach));
    const __m128d minusS = _mm_xor_pd(s, _mm_set1_pd(-0.0));
    const __m128d closest = _mm_div_pd(minusS, _mm_add_pd(_mm_mul_pd(wx, wx), _mm_mul_pd(wy, wy)));
    const __m128d soon = _mm_cmple_pd(closest, _mm_set1_pd(CONTACT_HORIZON));
    return _mm_and_pd(approaching, _mm_or_pd(overlap, soon));
}

// The visits (e, j) to (e, j + 3) that find their pair in contact, as bits
// 0 to 3: the low halves of the four lane masks gathered into one register.
[[gnu::always_inline]] inline unsigned touchingFour(const PairFields& f, const FirstBall& a,
                                                    std::uint32_t j) {
    const __m128 lanes =
        _mm_shuffle_ps(_mm_castpd_ps(touchingPair(f, a, j)),
                       _mm_castpd_ps(touchingPair(f, a, j + 2)), _MM_SHUFFLE(2, 0, 2, 0));
    return static_cast<unsigned>(_mm_movemask_ps(lanes));
}
// The visits (e, from) to (e, to - 1), in order. Only a response changes a
// velocity, so the tests run four at a time up to the first visit whose
// response is due: each sees what it would see if the visits ran one at a
// time. After that response the scan goes on from the next visit, with the
// first ball's new velocity in `a`.
[[gnu::always_inline]] inline void resolveRun(PairFields& f, BallList& balls, FirstBall& a,
                                              std::uint32_t e, std::uint32_t from,
                                              std::uint32_t to) {
    static_assert(PairFields::SCAN_WIDTH == 4 && sizeof(ContactMemory::Flag) == 1);
    const ContactMemory::Flag* const answered = f.answered[e];
    std::uint32_t j = from;
    while (j < to) {
        unsigned touches = touchingFour(f, a, j);
        std::uint32_t lanes = 4;
        if (j + 4 <= to) {
            // Nothing to do for four visits that find their pairs apart and
            // not answered; answered pairs are rare, so one load looks at
            // their four flags.
            std::uint32_t flags = 0;
            std::memcpy(&flags, answered + j, 4);
            if (touches == 0 && flags == 0) {
                j += 4;
                continue;
            }
        } else {
            // The last, short round loaded past `to` (the arrays are padded
            // for it); its lanes beyond are dropped.
            lanes = to - j;
            touches &= (1u << lanes) - 1;
        }
        std::uint32_t next = j + lanes;
        for (std::uint32_t k = j; k < j + lanes; ++k) {
            if (responseDue(f, e, k, ((touches >> (k - j)) & 1) != 0)) {
                answer(f, balls, e, k);
                a = firstBall(f, e);
                next = k + 1;
                break;
            }
        }
        j = next;
    }
}
void resolveRow(PairFields& f, BallList& balls, std::uint32_t e, std::uint32_t n) {
    FirstBall a = firstBall(f, e);
    resolveRun(f, balls, a, e, 0, e);
    resolveRun(f, balls, a, e, e + 1, n);
}
#else
bool visitTouches(const PairFields& f, std::uint32_t e, std::uint32_t j) {
    return touching(f.px[j] - f.px[e], f.py[j] - f.py[e], f.nvx[j] - f.nvx[e], f.nvy[j] - f.nvy[e],
                    f.radius[e] + f.radius[j]);
}
void resolveRow(PairFields& f, BallList& balls, std::uint32_t e, std::uint32_t n) {
    for (std::uint32_t j = 0; j < n; ++j) {
        if (j != e && responseDue(f, e, j, visitTouches(f, e, j))) {
            answer(f, balls, e, j);
        }
    }
}
#endif

}  // namespace

Vec2f normalize(Vec2f v) {
    const double q = f64(v.x) * f64(v.x) + f64(v.y) * f64(v.y);
    constexpr float SMALLEST_NORMAL = 0x1p-126f;
    if (!(f32(q) > SMALLEST_NORMAL)) {
        return {0.0f, 0.0f};
    }
    const double length = std::sqrt(q);
    return {f32(f64(v.x) / length), f32(f64(v.y) / length)};
}

PairBall pairBall(const Ball& ball) {
    return {f64(ball.px), f64(ball.py), f64(ball.nvx), f64(ball.nvy), f64(ball.mass)};
}

// The first ball's normal speed is weighted by FIRST_WEIGHT and the second's
// by SECOND_WEIGHT in both results, so the exchange is deliberately not
// symmetric: which ball comes first decides the outcome.
PairVelocities pairResponse(const PairBall& a, const PairBall& b) {
    const Vec2f n = normalize({f32(b.px - a.px), f32(b.py - a.py)});
    const double nx = f64(n.x);
    const double ny = f64(n.y);

    const double alongA = nx * a.nvx + ny * a.nvy;
    const double naX = alongA * nx;
    const double naY = alongA * ny;
    const double taX = a.nvx - naX;
    const double taY = a.nvy - naY;

    const double alongB = (-nx) * b.nvx + (-ny) * b.nvy;
    const double nbX = alongB * (-nx);
    const double nbY = alongB * (-ny);
    const double tbX = b.nvx - nbX;
    const double tbY = b.nvy - nbY;

    const double m = a.mass + b.mass;
    const double kAA = ((a.mass - b.mass) * f64(FIRST_WEIGHT)) / m;
    const double kAB = ((b.mass + b.mass) * f64(SECOND_WEIGHT)) / m;
    const double kBA = ((a.mass + a.mass) * f64(FIRST_WEIGHT)) / m;
    const double kBB = ((b.mass - a.mass) * f64(SECOND_WEIGHT)) / m;

    return {
        {f32((kAA * naX + kAB * nbX) + taX), f32((kAA * naY + kAB * nbY) + taY)},
        {f32((kBA * naX + kBB * nbX) + tbX), f32((kBA * naY + kBB * nbY) + tbY)},
    };
}

bool inContact(const Ball& a, const Ball& b) {
    return touching(f64(b.px) - f64(a.px), f64(b.py) - f64(a.py), f64(b.nvx) - f64(a.nvx),
                    f64(b.nvy) - f64(a.nvy), f64(a.radius) + f64(b.radius));
}

void resolvePairs(BallList& balls) {
    const std::uint32_t n = balls.count();
    if (n < 2) {
        return;
    }
    PairFields& f = balls.pairFields();
    for (std::uint32_t i = 0; i < n; ++i) {
        Ball& b = *balls.at(i);
        f.px[i] = f64(b.px);
        f.py[i] = f64(b.py);
        f.nvx[i] = f64(b.nvx);
        f.nvy[i] = f64(b.nvy);
        f.radius[i] = f64(b.radius);
        f.mass[i] = f64(b.mass);
        f.answered[i] = b.contacts.fillFalse(n, i);
    }
    for (std::uint32_t e = 0; e < n; ++e) {
        resolveRow(f, balls, e, n);
    }
}

}  // namespace vemo
