/*
 * Works out each station's beach slope and closure depth and records where each came from.
 * station_beach prefers the given values. Otherwise it takes the slope as depth over dry distance,
 * and the closure depth from hallermeier_closure_depth applied to the ClosureWaves that
 * closure_waves finds in the station's series.
 */
#include "report/station_beach.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "physics/wave_physics.h"

namespace report {

std::optional<ClosureWaves> closure_waves(double he, std::span<const float> height,
                                          std::span<const float> period) {
  // Only the steps both series have are read. Steps with a non-finite period are skipped, and a
  // NaN height fails the >= test.
  const std::size_t steps = std::min(height.size(), period.size());
  double sum = 0.0;
  std::int64_t count = 0;
  for (std::size_t t = 0; t < steps; ++t) {
    if (height[t] >= he && std::isfinite(period[t])) {
      sum += period[t];
      ++count;
    }
  }
  if (count == 0 || !(sum > 0.0))
    return std::nullopt;
  return ClosureWaves{he, sum / static_cast<double>(count)};
}

std::optional<double> hallermeier_closure_depth(const ClosureWaves& w) {
  const double dc = 2.28 * w.he - 68.5 * w.he * w.he / (physics::gravity * w.te * w.te);
  // A zero te makes the second term infinite or NaN; both fail dc > 0 and give none.
  if (!(dc > 0.0))
    return std::nullopt;
  return dc;
}

StationBeach station_beach(std::optional<double> given_slope, std::optional<double> given_closure,
                           double depth, std::optional<double> dry_distance,
                           const std::optional<ClosureWaves>& waves) {
  StationBeach b;
  if (given_slope) {
    b.slope = *given_slope;
    b.slope_source = BeachSource::given;
  } else if (depth > 0.0 && dry_distance && *dry_distance > 0.0) {
    b.slope = depth / *dry_distance;
    b.slope_source = BeachSource::depth_grid;
  }
  if (given_closure) {
    b.closure_depth = given_closure;
    b.closure_source = BeachSource::given;
  } else if (waves) {
    b.closure_depth = hallermeier_closure_depth(*waves);
    if (b.closure_depth)
      b.closure_source = BeachSource::waves;
  }
  return b;
}

}  // namespace report
