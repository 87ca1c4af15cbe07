/*
 * Derives the report's per-station and run-wide facts from the wave grid, the shoreline axis and
 * each station's output series. station_results fills each StationResult and its StationSetting:
 * axis position and cell, mean wave direction as compass bearings, the shoreward bearing from the
 * depth gradient, the distance to the nearest dry cell, and the beach slope and closure depth. It
 * then passes copies of all climates and settings to station_flags together and writes the flags
 * back by index. coast_intervals pairs neighbouring transporting stations along the axis, and the
 * statement and check functions turn the finished model into page text.
 */
#include "report/report_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>

#include "page/markup.h"
#include "physics/wave_physics.h"

namespace report {

using namespace physics;
using page::number_text;
namespace {

// Below this a depth gradient (m/m) gives no usable direction.
constexpr double least_gradient = 0.001;
// The shoreline axis may turn this far from the depth grid's sea before the
// run is flagged.
constexpr double axis_tolerance_degrees = 30.0;

// Wraps any angle in degrees into [0, 360). Example: -90 gives 270 and 725 gives 5. A tiny
// negative remainder can round to exactly 360 when shifted, which the last line maps to 0.
double compass(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0.0)
    d += 360.0;
  return d >= 360.0 ? 0.0 : d;
}

// The direction of decreasing depth at cell (i, j) as a compass bearing, from
// central differences over its four neighbours, each divided by the distance
// between the neighbours' cell centres; none at the grid's edge, next to a
// dry cell or where the sea bed is nearly flat.
std::optional<double> shoreward_bearing(const WaveGridFrame& g, std::int32_t i, std::int32_t j) {
  // Only interior cells, 2..ni - 1 and 2..nj - 1, qualify, so that all four neighbours exist.
  if (i < 2 || j < 2 || i > g.ni - 1 || j > g.nj - 1 || g.depth.empty())
    return std::nullopt;
  const double west = g.depth_at(i - 1, j), east = g.depth_at(i + 1, j);
  const double south = g.depth_at(i, j - 1), north = g.depth_at(i, j + 1);
  // Written as a negated test so that a NaN depth also counts as dry.
  if (!(west > 0.0 && east > 0.0 && south > 0.0 && north > 0.0))
    return std::nullopt;
  // Example: east 12 m, west 8 m and neighbour centres 200 m apart give gi = 0.02 m/m.
  const double gi = (east - west) / (g.centre_i(i + 1) - g.centre_i(i - 1));
  const double gj = (north - south) / (g.centre_j(j + 1) - g.centre_j(j - 1));
  if (!(std::hypot(gi, gj) >= least_gradient))
    return std::nullopt;
  // Down the slope, turned onto the map with the grid.
  const double x = -(gi * g.i_axis.x + gj * g.j_axis.x);
  const double y = -(gi * g.i_axis.y + gj * g.j_axis.y);
  return bearing_of(x, y);
}

// Stations from 0 as the page numbers them, runs of three or more as a range:
// "1-14, 16".
std::string station_list(const std::vector<std::size_t>& stations) {
  // Expects indices in ascending order, as grouped_statement collects them. Example: {0, 1, 2, 3,
  // 5, 6} gives "1-4, 6, 7", since a run of two is written as two numbers.
  std::string text;
  for (std::size_t k = 0; k < stations.size();) {
    std::size_t last = k;
    while (last + 1 < stations.size() && stations[last + 1] == stations[last] + 1) ++last;
    if (!text.empty())
      text += ", ";
    text += std::to_string(stations[k] + 1);
    if (last >= k + 2) {
      text.append("-").append(std::to_string(stations[last] + 1));
      k = last + 1;
    } else {
      ++k;
    }
  }
  return text;
}

// Each station's value grouped by where it came from: for each source in the
// order given that a station has, the values' range, what the source is and
// the stations.
struct SourceGroup {
  BeachSource source;
  const char* what;
};
std::string grouped_statement(const ReportModel& model, std::span<const SourceGroup> groups,
                              bool slope) {
  // Slopes are written with 4 decimals and no unit, closure depths with 2 decimals in metres.
  const int decimals = slope ? 4 : 2;
  const std::string unit = slope ? "" : " m";
  std::string text;
  for (const SourceGroup& g : groups) {
    std::vector<std::size_t> stations;
    double low = 0.0, high = 0.0;
    for (std::size_t p = 0; p < model.stations.size(); ++p) {
      const StationBeach& b = model.stations[p].beach;
      // Stations whose source matches none of the groups are left out of the statement.
      if ((slope ? b.slope_source : b.closure_source) != g.source)
        continue;
      // A missing closure depth counts as 0 here; no range is written for BeachSource::none.
      const double v = slope ? b.slope : b.closure_depth.value_or(0.0);
      low = stations.empty() ? v : std::min(low, v);
      high = stations.empty() ? v : std::max(high, v);
      stations.push_back(p);
    }
    if (stations.empty())
      continue;
    if (!text.empty())
      text += "; ";
    if (g.source != BeachSource::none) {
      const std::string from = number_text(low, decimals), to = number_text(high, decimals);
      // If low and high read the same as number_text writes them, one value is given instead of a
      // range.
      text += (from == to ? from : from + " to " + to) + unit + " ";
    }
    text += g.what;
    if (stations.size() == model.stations.size())
      text += " at every station";
    else
      text.append(stations.size() == 1 ? " at station " : " at stations ")
          .append(station_list(stations));
  }
  return text;
}

}  // namespace

// The nearest dry cell to any wet point is one of these.
std::vector<Point> dry_edge_cells(const WaveGridFrame& g) {
  // Positions are cell centres in the grid's own metres, the frame that dry_distance measures in.
  std::vector<Point> edge;
  if (g.depth.empty())
    return edge;
  // Outside the grid counts as not wet, so border cells are checked only against their inside
  // neighbours.
  const auto wet = [&](std::int32_t i, std::int32_t j) {
    return i >= 1 && j >= 1 && i <= g.ni && j <= g.nj && g.depth_at(i, j) > 0.0f;
  };
  for (std::int32_t j = 1; j <= g.nj; ++j) {
    for (std::int32_t i = 1; i <= g.ni; ++i) {
      // A depth of 0 or less, or NaN, is dry; only dry cells with a wet 4-neighbour are kept.
      if (g.depth_at(i, j) > 0.0f)
        continue;
      if (wet(i - 1, j) || wet(i + 1, j) || wet(i, j - 1) || wet(i, j + 1))
        edge.push_back({g.centre_i(i), g.centre_j(j)});
    }
  }
  return edge;
}

std::optional<double> dry_distance(const WaveGridFrame& g, std::span<const Point> dry_edge,
                                   std::int32_t i, std::int32_t j) {
  if (i < 1 || j < 1 || i > g.ni || j > g.nj)
    return std::nullopt;
  const double x = g.centre_i(i), y = g.centre_j(j);
  double nearest = std::numeric_limits<double>::infinity();
  // A linear scan over the edge cells for each station. With no edge cells, nearest stays infinite
  // and no distance is returned.
  for (const Point& d : dry_edge) nearest = std::min(nearest, std::hypot(d.x - x, d.y - y));
  if (!std::isfinite(nearest))
    return std::nullopt;
  return nearest;
}

std::string slope_statement(const ReportModel& model) {
  // A run-wide slope overrides every station's value.
  if (model.run.beach_slope)
    return number_text(*model.run.beach_slope, 4) + " (SLO)";
  constexpr SourceGroup groups[] = {
      {BeachSource::depth_grid,
       "(from the depth grid: the station's depth over its distance to the nearest dry cell)"},
      {BeachSource::fallback, "(default: no dry cell in the depth grid, or no depth)"},
  };
  const std::string text = grouped_statement(model, groups, true);
  // The text is empty only when no station falls in either group, as when there are no stations.
  return text.empty() ? number_text(default_beach_slope, 4) + " (default)" : text;
}

std::string closure_statement(const ReportModel& model) {
  if (model.run.closure_depth)
    return number_text(*model.run.closure_depth, 3) + " m (" + model.run.closure_source + ")";
  constexpr SourceGroup groups[] = {
      {BeachSource::waves,
       "(Hallermeier 1978 from the station's waves: 2.28 He \u2212 68.5 He\u00b2 / (g "
       "Te\u00b2), He the Hs exceeded 12 hours a year, Te the mean Tp of the steps with Hs "
       "\u2265 He)"},
      {BeachSource::none, "none (no valid step)"},
  };
  const std::string text = grouped_statement(model, groups, false);
  return text.empty() ? std::string("none (no station)") : text;
}

// Example: offset 270 and theta 30 give 240, wrapped into [0, 360).
double ShoreAxis::compass_of(double theta) const {
  return compass(offset - theta);
}

double bearing_of(double east, double north) {
  // atan2(east, north) measures clockwise from north, so (1, 0) gives 90, (0, -1) gives 180 and
  // (-1, 0) gives -90, wrapped to 270.
  return compass(std::atan2(east, north) / degree);
}

std::vector<StationResult> station_results(const WaveGridFrame& grid, const ShoreAxis* shore,
                                           std::span<const StationPlace> places,
                                           std::vector<StationSeries> series, const RunFacts& run) {
  const std::vector<Point> dry_edge = dry_edge_cells(grid);
  std::vector<StationResult> results(places.size());
  std::vector<StationClimate> climate(places.size());
  std::vector<StationSetting> setting(places.size());
  for (std::size_t p = 0; p < places.size(); ++p) {
    StationResult& r = results[p];
    const StationPlace& place = places[p];
    r.i = place.i;
    r.j = place.j;
    r.easting = place.easting;
    r.northing = place.northing;
    r.depth = place.depth;
    // Places beyond the supplied series keep a default series.
    if (p < series.size())
      r.series = std::move(series[p]);
    // s is the result's own setting, filled in place; it is copied into setting[p] only after its
    // closure depth is set below.
    StationSetting& s = r.setting;
    s.depth = r.depth;
    if (shore != nullptr) {
      r.cell = place.cell;
      const ShorePlace on_axis =
          shore_place(r.easting - shore->origin.x, r.northing - shore->origin.y, shore->azimuth);
      r.alongshore = on_axis.alongshore;
      r.cross_shore = on_axis.cross_shore;
      s.cell = r.cell;
      s.alongshore = r.alongshore;
      s.cross_shore = r.cross_shore;
    }
    const StationClimate& c = r.series.climate;
    if (c.has_direction) {
      if (shore != nullptr) {
        // With a shoreline axis, the mean direction is first brought into (-180, 180], so 350
        // becomes -10 and -180 becomes 180; the axis's compass_of then turns it into a compass
        // bearing.
        double theta = std::remainder(c.mean_direction, 360.0);
        if (theta <= -180.0)
          theta += 360.0;
        r.mean_theta = theta;
        r.mean_from = shore->compass_of(theta);
      } else {
        r.mean_from = compass(c.mean_direction);
      }
      // Waves travel opposite to where they come from. Example: from 250 gives a travel bearing of
      // 70.
      s.travel_bearing = compass(*r.mean_from + 180.0);
    }
    if (r.i >= 1 && r.j >= 1 && r.i <= grid.ni && r.j <= grid.nj)
      s.shoreward_bearing = shoreward_bearing(grid, r.i, r.j);
    s.dry_distance = dry_distance(grid, dry_edge, r.i, r.j);
    r.beach = station_beach(run.beach_slope, run.closure_depth, r.depth, s.dry_distance,
                            r.series.closure_waves);
    s.closure_depth = r.beach.closure_depth;
    climate[p] = c;
    setting[p] = s;
  }
  // Flags are decided over all stations together from the copied climates and settings, then
  // written back by index.
  const std::vector<unsigned> flags = station_flags(climate, setting, shore != nullptr);
  for (std::size_t p = 0; p < results.size(); ++p) results[p].flags = flags[p];
  return results;
}

std::vector<CoastInterval> coast_intervals(const std::vector<StationResult>& stations,
                                           const SedimentParameters& p) {
  // Only stations with transport in at least one step, not behind the origin and with a nonzero
  // cell enter the intervals; n such stations give n - 1 intervals.
  std::vector<std::size_t> order;
  for (std::size_t k = 0; k < stations.size(); ++k) {
    const StationResult& r = stations[k];
    if (r.series.transport && r.series.transport->transporting_steps > 0 &&
        (r.flags & behind_origin) == 0 && r.cell != 0)
      order.push_back(k);
  }
  // stable_sort keeps stations at the same alongshore distance in their input order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return stations[a].alongshore < stations[b].alongshore;
  });
  std::vector<CoastInterval> coast;
  for (std::size_t k = 0; k + 1 < order.size(); ++k) {
    const StationResult& a = stations[order[k]];
    const StationResult& b = stations[order[k + 1]];
    CoastInterval c;
    c.from = order[k];
    c.to = order[k + 1];
    c.length = b.alongshore - a.alongshore;
    const double qa = a.series.transport->cerc.net(), qb = b.series.transport->cerc.net();
    // Closer than same_place, the gradient is left unset rather than divided by a near-zero
    // length. Example: net transports 1000 and 1500 over 500 m give a gradient of 1 per metre.
    if (c.length >= same_place)
      c.cerc_gradient = (qb - qa) / c.length;
    SedimentParameters between = p;
    // Each interval gets its own copy of the parameters. Its closure depth is the mean of both
    // ends' depths, or none if either end has none.
    between.closure_depth.reset();
    if (a.beach.closure_depth && b.beach.closure_depth)
      between.closure_depth = (*a.beach.closure_depth + *b.beach.closure_depth) / 2.0;
    c.shoreline_change = shoreline_change_rate(qa, a.alongshore, qb, b.alongshore, between);
    coast.push_back(c);
  }
  return coast;
}

std::vector<RunCheck> model_checks(const ReportModel& model) {
  std::vector<RunCheck> checks;
  if (model.run.shoreline) {
    // The land side of the axis (cross-shore distance above 0, where onshore
    // waves travel) against the mean of the stations' shoreward gradients.
    double east = 0.0, north = 0.0;
    std::size_t used = 0;
    // Bearings are averaged as unit vectors, so 350 and 10 average to north rather than to 180.
    for (const StationResult& r : model.stations) {
      if (!r.setting.shoreward_bearing)
        continue;
      east += std::sin(*r.setting.shoreward_bearing * degree);
      north += std::cos(*r.setting.shoreward_bearing * degree);
      ++used;
    }
    if (used > 0) {
      // The land side is 90 degrees clockwise from the axis's azimuth.
      const double land = compass(model.shore.azimuth + 90.0);
      const double shoreward = bearing_of(east, north);
      const double apart = bearing_difference(land, shoreward);
      if (apart > axis_tolerance_degrees) {
        checks.push_back(
            {"axis_faces_land",
             "the shoreline axis does not face the sea of the depth grid: check the sign of the "
             "shoreline azimuth and of the wave grid's azimuth (the axis's land side faces " +
                 std::to_string(static_cast<int>(std::lround(land))) +
                 " degrees, the depth grid's shore lies toward " +
                 std::to_string(static_cast<int>(std::lround(shoreward))) +
                 " degrees from the stations, " + std::to_string(used) + " stations used)"});
      }
    }
  }
  // The check is raised when krv_mode is nonzero, there is more than one stamp, and the first and
  // last stamps are equal.
  if (model.run.krv_mode != 0 && model.stamps.size() > 1 &&
      model.stamps.front() == model.stamps.back()) {
    checks.push_back({"zero_time_step",
                      "the time step is 0: every output step has the same date and time; "
                      "check TIM"});
  }
  return checks;
}

}  // namespace report
