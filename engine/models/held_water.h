#pragma once
// Water held in a 32-bit volume that takes many small changes: each change is added with
// the part of the earlier changes the volume could not hold (the carry), and the part of
// this one it cannot hold goes into the carry. A store of 2.5 million kL holds its volume
// to a quarter of a kL; without the carry, a day's rain and evaporation added in 24 equal
// parts would each be rounded to that quarter, and the store would gain or lose water that
// no total counts.

#include <cmath>

// The carry rests on each rounding happening as written: a compiler free to reorder float
// sums (-ffast-math) folds it to nothing, and the volumes lose water again.
#if defined(__FAST_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__) || defined(__ASSOCIATIVE_MATH__)
#error "held_water.h: the rounding carry needs exact float arithmetic; build without -ffast-math"
#endif

namespace hm::engine {

// volume += change, keeping what the sum's rounding left out in carry (compensated sum).
inline void AddToHeld(float& volume, float& carry, float change) {
    const float y = change + carry;
    const float sum = volume + y;
    const float taken = sum - volume;
    // Exact in binary floating point: what of y and of volume the rounded sum left out. A
    // volume that is no longer finite carries nothing, so the carry never turns it into nan.
    // (Only a sum that is no longer finite makes the carry nan; nan alone is not equal to
    // itself.)
    const float left = (volume - (sum - taken)) + (y - taken);
    carry = left == left ? left : 0.0f;
    volume = sum;
}

// The carry of a node's held volume. `plain` is set only by a test run (RunContext's
// PlainHeldSums) that shows what the volumes lose without the carry: its changes are then
// added as they are.
struct HeldCarry {
    float value = 0.0f;
    bool plain = false;

    HeldCarry& operator=(float v) {
        value = v;
        return *this;
    }
    operator float() const { return value; }
};

inline void AddToHeld(float& volume, HeldCarry& carry, float change) {
    if (carry.plain)
        volume += change;
    else
        AddToHeld(volume, carry.value, change);
}

}  // namespace hm::engine
