// physics/curve_zero.h: where a net-rate curve sampled at equal steps of
// rotation crosses zero (an equilibrium orientation).
#pragma once

#include <optional>
#include <span>

namespace physics {

// The rotation where net[k] (at first + k step) crosses zero: linear between
// the first neighbours (in increasing rotation) of opposite signs, or a value
// exactly 0 between values that are not; nothing when there is none.
std::optional<double> zero_crossing(std::span<const double> net, double first, double step);

}  // namespace physics
