/*
 * Scans the samples in order of rotation and returns the first crossing it meets, so with several
 * crossings the one at the smallest rotation wins.
 */
#include "physics/curve_zero.h"

namespace physics {

std::optional<double> zero_crossing(std::span<const double> net, double first, double step) {
  const std::size_t n = net.size();
  for (std::size_t k = 0; k < n; ++k) {
    const double phi = first + step * static_cast<double>(k);
    if (net[k] == 0.0) {
      // A sample of exactly 0 counts only when both neighbours are nonzero; one at either end
      // never does.
      if (k > 0 && k + 1 < n && net[k - 1] != 0.0 && net[k + 1] != 0.0)
        return phi;
      continue;
    }
    // Linear interpolation: net 2 at phi and -6 at phi + 5 give phi + 5 * 2 / 8 = phi + 1.25.
    if (k + 1 < n && net[k + 1] != 0.0 && (net[k] < 0.0) != (net[k + 1] < 0.0))
      return phi + step * net[k] / (net[k] - net[k + 1]);
  }
  return std::nullopt;
}

}  // namespace physics
