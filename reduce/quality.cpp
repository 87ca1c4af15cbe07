/*
 * Measures how closely a reduction reproduces its series. Each condition's weight is summed from
 * the period table, and the weighted condition rates give the reduced net rate, gross rate and
 * rotated-normal curve. These are compared with the full figures from RecordRates as percentages
 * of the full gross rate. It also compares the per-period net rates, the rotations where each
 * curve crosses zero, the mean energy-flux direction and the Hs quantiles.
 */
#include "reduce/quality.h"

#include <algorithm>
#include <cmath>

#include "physics/curve_zero.h"
#include "physics/wave_physics.h"

namespace reduce {
namespace {

double percent_of(double value, double gross) {
  // A zero gross rate gives 0 percent rather than a division by zero.
  return gross > 0.0 ? 100.0 * value / gross : 0.0;
}

// The bearing of the vector sum of Hs^2 Tp toward where the waves come from.
double flux_bearing(double sin_sum, double cos_sum) {
  double b = std::atan2(sin_sum, cos_sum) / physics::degree;
  // atan2 gives -180 .. 180 degrees, and negative results are moved up by 360 into 0 .. 360.
  return b < 0.0 ? b + 360.0 : b;
}

}  // namespace

Quality quality_of(const Reduction& red, const PeriodTable& t, const Series& s,
                   const RecordRates& r, int first_month) {
  Quality g;
  g.full_net = r.net;
  g.full_gross = r.gross;
  g.full_curve = r.curve;
  const int periods = t.periods;
  const auto conditions = static_cast<int>(red.conditions.size());
  std::vector<double> weight(red.conditions.size(), 0.0);
  g.period_reduced.assign(static_cast<std::size_t>(periods), 0.0);
  for (int e = 0; e < conditions; ++e) {
    const Condition& c = red.conditions[static_cast<std::size_t>(e)];
    for (int p = 0; p < periods; ++p) {
      const double w = t.weight(e, p);
      weight[static_cast<std::size_t>(e)] += w;
      // A period's weights add up to about 1 / periods, so multiplying by periods gives a weighted
      // mean rate for the period: a weight of 0.05 with 4 periods gives this condition a 0.2
      // share.
      g.period_reduced[static_cast<std::size_t>(p)] += w * periods * c.q;
    }
    const double w = weight[static_cast<std::size_t>(e)];
    g.reduced_net += w * c.q;
    g.reduced_gross += w * std::abs(c.q);
    for (int k = 0; k < curve_points; ++k)
      g.reduced_curve[static_cast<std::size_t>(k)] += w * c.curve[static_cast<std::size_t>(k)];
  }
  g.net_error = percent_of(g.reduced_net - g.full_net, g.full_gross);
  g.gross_error = percent_of(g.reduced_gross - g.full_gross, g.full_gross);
  for (int k = 0; k < curve_points; ++k) {
    // Only rotations within curve_error_span, 40 degrees either side, count toward the largest
    // error.
    if (std::abs(first_curve_rotation + k) <= curve_error_span)
      g.curve_error =
          std::max(g.curve_error, std::abs(percent_of(g.reduced_curve[static_cast<std::size_t>(k)] -
                                                          g.full_curve[static_cast<std::size_t>(k)],
                                                      g.full_gross)));
  }
  g.full_equilibrium = physics::zero_crossing(g.full_curve, first_curve_rotation, 1.0);
  g.reduced_equilibrium = physics::zero_crossing(g.reduced_curve, first_curve_rotation, 1.0);

  // Period by period, and what weighing each period alike makes of the
  // series' own rates.
  g.period_full.assign(static_cast<std::size_t>(periods), 0.0);
  for (std::size_t k = 0; k < s.size(); ++k)
    g.period_full[static_cast<std::size_t>(period_of(s.month[k], first_month, periods))] += r.q[k];
  double squares = 0.0, equal_weights = 0.0;
  int filled = 0;
  for (int p = 0; p < periods; ++p) {
    const auto n = static_cast<double>(t.period_records[static_cast<std::size_t>(p)]);
    // Empty periods are left out of both the RMSE and the equal-weight mean.
    if (n == 0.0)
      continue;
    double& full = g.period_full[static_cast<std::size_t>(p)];
    full /= n;
    const double d = g.period_reduced[static_cast<std::size_t>(p)] - full;
    squares += d * d;
    equal_weights += full;
    ++filled;
  }
  if (filled > 0) {
    g.period_rmse = percent_of(std::sqrt(squares / filled), g.full_gross);
    g.period_weighting = percent_of(equal_weights / filled - g.full_net, g.full_gross);
  }

  // The mean direction of the energy flux, and the heights' quantiles.
  double fs = 0.0, fc = 0.0, rs = 0.0, rc = 0.0;
  for (std::size_t k = 0; k < s.size(); ++k) {
    const double f = static_cast<double>(s.hs[k]) * s.hs[k] * s.tp[k];
    fs += f * std::sin(s.dir[k] * physics::degree);
    fc += f * std::cos(s.dir[k] * physics::degree);
  }
  for (int e = 0; e < conditions; ++e) {
    const Condition& c = red.conditions[static_cast<std::size_t>(e)];
    const double f = weight[static_cast<std::size_t>(e)] * c.hs * c.hs * c.tp;
    rs += f * std::sin(c.dir * physics::degree);
    rc += f * std::cos(c.dir * physics::degree);
  }
  g.flux_direction_full = flux_bearing(fs, fc);
  g.flux_direction_reduced = flux_bearing(rs, rc);
  g.flux_direction_error = shore_angle(g.flux_direction_reduced, g.flux_direction_full);
  std::vector<float> hs(s.hs);
  std::vector<std::size_t> order(red.conditions.size());
  for (std::size_t e = 0; e < order.size(); ++e) order[e] = e;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return red.conditions[a].hs < red.conditions[b].hs;
  });
  double total_weight = 0.0;
  for (const double w : weight) total_weight += w;
  for (std::size_t q = 0; q < 3; ++q) {
    if (!hs.empty()) {
      // Nearest rank: with 200 heights, the 0.9 quantile is index ceil(180) - 1 = 179. nth_element
      // only reorders the copy, so the later quantiles still find the right element.
      const auto at = static_cast<std::size_t>(
          std::clamp(std::ceil(hs_quantiles[q] * static_cast<double>(hs.size())) - 1.0, 0.0,
                     static_cast<double>(hs.size() - 1)));
      std::nth_element(hs.begin(), hs.begin() + static_cast<std::ptrdiff_t>(at), hs.end());
      g.hs_full[q] = hs[at];
    }
    double below = 0.0;
    for (const std::size_t e : order) {
      below += weight[e];
      g.hs_reduced[q] = red.conditions[e].hs;
      // Walks the conditions by rising Hs until their weight reaches the quantile's share of the
      // total. The small tolerance keeps rounding in the sums from skipping a condition, and if
      // the total is never reached the last condition's Hs stays.
      if (below >= hs_quantiles[q] * total_weight * (1.0 - 1e-12))
        break;
    }
  }
  return g;
}

}  // namespace reduce
