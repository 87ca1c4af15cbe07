// report/station_beach.h: each station's beach slope and closure depth, as
// the Kamphuis and van Rijn rates, the depth check and the shoreline change
// take them, and where each came from: given for the whole run (a keyword or
// a record of the *.dun file), else the station's own, the slope from the
// depth grid and the closure depth from its waves.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace report {

enum class BeachSource : std::uint8_t {
  given,       // SLO; CLO or the *.dun file's CLOSURE: record
  depth_grid,  // the station's depth over its distance to the nearest dry cell
  waves,       // Hallermeier (1978) from the station's waves
  fallback,    // the default slope: no dry cell, or no depth
  none,        // no closure depth: no valid step
};

inline constexpr double default_beach_slope = 0.03;

struct StationBeach {
  double slope = default_beach_slope;
  BeachSource slope_source = BeachSource::fallback;
  std::optional<double> closure_depth;  // m
  BeachSource closure_source = BeachSource::none;
};

// The waves of Hallermeier's rule at a station: He, the Hs exceeded 12 hours
// a year, and Te, the mean Tp of the steps with Hs >= He.
inline constexpr double twelve_hours_a_year = 12.0 / 8766.0;  // of the steps
struct ClosureWaves {
  double he = 0.0, te = 0.0;  // m, s
};
// Te over the steps with Hs >= he (values that are not a number left out);
// none without such a step or with Te 0.
std::optional<ClosureWaves> closure_waves(double he, std::span<const float> height,
                                          std::span<const float> period);
// dc = 2.28 He - 68.5 He^2 / (g Te^2), m; none where it is not above 0.
std::optional<double> hallermeier_closure_depth(const ClosureWaves& w);

// A station's values: the given slope, else its profile's mean slope from
// the nearest dry cell (depth and dry distance, m), else the default; the
// given closure depth, else Hallermeier's from its waves, else none.
StationBeach station_beach(std::optional<double> given_slope, std::optional<double> given_closure,
                           double depth, std::optional<double> dry_distance,
                           const std::optional<ClosureWaves>& waves);

}  // namespace report
