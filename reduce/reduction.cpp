/*
 * Builds the conditions of one reduction. The chosen method sorts the wave records into groups,
 * and the per-group sums are gathered in a single pass. Each non-empty group becomes a condition
 * with an Hs, a Tp and a bearing, and its rate and rotated-normal curve are computed from the
 * rounded values. A calm condition is appended last for every record that is not a wave record,
 * and condition_of maps each record to its condition.
 */
#include "reduce/reduction.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "physics/wave_physics.h"

namespace reduce {
namespace {

double rounded(double v, double unit) {
  return std::round(v / unit) * unit;
}

// Normalises normal - theta into 0 .. 360: normal 10 and theta 30 give 340. With normal 0 and -dir
// as arguments, it simply wraps dir.
double bearing(double normal, double theta) {
  double d = normal - theta;
  while (d >= 360.0) d -= 360.0;
  while (d < 0.0) d += 360.0;
  return d;
}

// Weighted means of one group's records.
struct Sums {
  double w = 0.0, hs = 0.0, tp = 0.0, sin = 0.0, cos = 0.0, q = 0.0, dq = 0.0, aq = 0.0;
  double aq_tp = 0.0, aq_sin = 0.0, aq_cos = 0.0, aq_hs = 0.0;
  double flux = 0.0, flux_hs = 0.0, flux_tp = 0.0, flux_sin = 0.0, flux_cos = 0.0;
  std::int64_t n = 0;
};

}  // namespace

std::vector<std::uint32_t> wave_records(const Series& s, const RecordRates& r) {
  std::vector<std::uint32_t> waves;
  for (std::size_t k = 0; k < s.size(); ++k) {
    // A wave record needs positive Hs and Tp and a shore angle under 90 degrees; positions in this
    // list line up with the grouping's group entries.
    if (s.hs[k] > 0.0f && s.tp[k] > 0.0f && std::abs(r.theta[k]) < 90.0)
      waves.push_back(static_cast<std::uint32_t>(k));
  }
  return waves;
}

double height_for_rate(const RateModel& m, double tp, double theta, double q) {
  // No height is sought for a zero or NaN rate, or for one whose sign disagrees with theta.
  if (!(std::abs(q) > 0.0) || (q > 0.0) != (theta > 0.0))
    return 0.0;
  // The rate grows as about Hs^2.4 (Hs^2.5 breaking where it stands): a
  // few steps on that power converge from any start.
  double hs = 1.0;
  for (int k = 0; k < 60; ++k) {
    const double got = std::abs(cerc_rate(m, hs, tp, theta));
    if (!(got > 0.0))
      return 0.0;
    const double ratio = std::abs(q) / got;
    // Since the rate scales roughly as Hs^2.5, raising the ratio to 1/2.5 corrects Hs: a rate a
    // quarter of the target at Hs 1 gives about 1.74 next, and Hs is capped at 50.
    hs = std::min(hs * std::pow(ratio, 0.4), 50.0);
    if (std::abs(ratio - 1.0) < 1e-12)
      break;
  }
  return hs;
}

std::optional<Solved> solve_representative(const RateModel& m, double tp, double q_mean,
                                           double dq_mean) {
  if (!(std::abs(q_mean) > 0.0))
    return std::nullopt;
  // The change is even in theta and the rate odd: solve for |theta| with
  // |q|, then take q's side. dq / q falls as |theta| grows (from +inf near
  // the normal to below zero near 90), so bisection finds the one root.
  const double q = std::abs(q_mean), target = dq_mean / q;
  const auto excess = [&](double theta, double& hs) {
    hs = height_for_rate(m, tp, theta, q);
    if (!(hs > 0.0))
      return -1e300;
    return (cerc_rate(m, hs, tp, theta + change_rotation) -
            cerc_rate(m, hs, tp, theta - change_rotation)) /
               q -
           target;
  };
  double lo = 0.01, hi = 89.99, hs = 0.0;
  if (!(excess(lo, hs) > 0.0) || !(excess(hi, hs) < 0.0))
    return std::nullopt;
  // Sixty halvings of the 0.01 .. 89.99 bracket narrow it to far below a millionth of a degree.
  for (int k = 0; k < 60; ++k) {
    const double mid = 0.5 * (lo + hi);
    (excess(mid, hs) > 0.0 ? lo : hi) = mid;
  }
  const double theta = 0.5 * (lo + hi);
  excess(theta, hs);
  // The final call refreshes hs for the chosen theta, and heights above 25 m are rejected.
  if (!(hs > 0.0) || hs > 25.0)
    return std::nullopt;
  return Solved{hs, q_mean > 0.0 ? theta : -theta};
}

Reduction reduce_by(Method method, const ReduceOptions& o, const Series& s, const RecordRates& r,
                    const RateModel& m) {
  Reduction red;
  red.method = method;
  const std::vector<std::uint32_t> waves = wave_records(s, r);
  const int dbins = o.direction_bins, hbins = o.height_bins;
  Grouping g;
  switch (method) {
    case Method::transport:
      g = transport_bins(waves, s, r, dbins, hbins);
      break;
    case Method::flux:
      g = flux_bins(waves, s, r, dbins, hbins);
      break;
    case Method::fixed:
      g = fixed_bins(waves, s, r, dbins, hbins);
      break;
    case Method::kmeans:
      g = kmeans_clusters(waves, s, o.wave_conditions());
      break;
  }
  for (const double edge : g.direction_edges)
    red.direction_edges.push_back(bearing(o.normal, edge));
  std::vector<Sums> sums(static_cast<std::size_t>(g.groups));
  for (std::size_t k = 0; k < waves.size(); ++k) {
    const std::uint32_t i = waves[k];
    Sums& u = sums[static_cast<std::size_t>(g.group[k])];
    const double hs = s.hs[i], tp = s.tp[i], a = s.dir[i] * physics::degree;
    const double aq = std::abs(r.q[i]), flux = hs * hs * tp;
    ++u.n;
    u.hs += hs;
    u.tp += tp;
    u.sin += std::sin(a);
    u.cos += std::cos(a);
    u.q += r.q[i];
    u.dq += r.dq[i];
    u.aq += aq;
    u.aq_tp += aq * tp;
    u.aq_hs += aq * hs;
    u.aq_sin += aq * std::sin(a);
    u.aq_cos += aq * std::cos(a);
    u.flux += flux;
    u.flux_hs += flux * hs;
    u.flux_tp += flux * tp;
    u.flux_sin += flux * std::sin(a);
    u.flux_cos += flux * std::cos(a);
  }
  // Groups renumbered in order, empty ones left out.
  std::vector<std::int32_t> number(sums.size(), -1);
  for (std::size_t c = 0; c < sums.size(); ++c) {
    const Sums& u = sums[c];
    if (u.n == 0)
      continue;
    const double n = static_cast<double>(u.n);
    Condition cond;
    cond.records = u.n;
    double dir = 0.0;
    if (method == Method::transport || method == Method::kmeans) {
      // Tp is the |Q|-weighted mean, or the plain mean when no record moves sand. It is rounded
      // before solving, so Hs and theta fit the Tp the condition keeps.
      cond.tp = u.aq > 0.0 ? u.aq_tp / u.aq : u.tp / n;
      cond.tp = rounded(cond.tp, 0.01);
      const double q_mean = u.q / n, dq_mean = u.dq / n;
      if (const auto solved = solve_representative(m, cond.tp, q_mean, dq_mean)) {
        cond.hs = solved->hs;
        dir = bearing(o.normal, solved->theta);
        cond.solved = true;
      } else {
        // The |Q|-weighted circular mean direction, and the Hs that gives the
        // group's mean rate there.
        dir = std::atan2(u.aq_sin, u.aq_cos) / physics::degree;
        const double theta = shore_angle(o.normal, dir);
        cond.hs = height_for_rate(m, cond.tp, theta, q_mean);
        if (!(cond.hs > 0.0))
          cond.hs = u.aq > 0.0 ? u.aq_hs / u.aq : u.hs / n;
      }
    } else if (method == Method::flux) {
      // Wave records have positive Hs and Tp, so a non-empty group's flux sum is never zero.
      cond.hs = u.flux_hs / u.flux;
      cond.tp = u.flux_tp / u.flux;
      dir = std::atan2(u.flux_sin, u.flux_cos) / physics::degree;
    } else {
      cond.hs = u.hs / n;
      cond.tp = u.tp / n;
      dir = std::atan2(u.sin, u.cos) / physics::degree;
    }
    cond.hs = rounded(cond.hs, 0.0001);
    cond.tp = rounded(cond.tp, 0.01);
    // Rounding can reach 360: 359.9996 rounds to 360.000 and then wraps to 0.
    cond.dir = rounded(bearing(0.0, -dir), 0.001);
    if (cond.dir >= 360.0)
      cond.dir -= 360.0;
    cond.theta = shore_angle(o.normal, cond.dir);
    // The rate and curve come from the rounded Hs, Tp and angle, the same values the files carry.
    cond.q = cerc_rate(m, cond.hs, cond.tp, cond.theta);
    add_curve(m, cond.hs, cond.tp, cond.theta, 1.0, cond.curve);
    // Empty groups keep -1, and no wave record points to one.
    number[c] = static_cast<std::int32_t>(red.conditions.size());
    red.conditions.push_back(cond);
  }
  Condition calm;
  calm.calm = true;
  calm.dir = rounded(bearing(0.0, -o.normal), 0.001);
  // The calm condition takes the normal's own bearing and counts every non-wave record.
  calm.records = static_cast<std::int64_t>(s.size() - waves.size());
  const auto calm_number = static_cast<std::int32_t>(red.conditions.size());
  red.conditions.push_back(calm);
  // Every record starts as calm, and the wave records are then given their group's condition.
  red.condition_of.assign(s.size(), calm_number);
  for (std::size_t k = 0; k < waves.size(); ++k)
    red.condition_of[waves[k]] = number[static_cast<std::size_t>(g.group[k])];
  return red;
}

}  // namespace reduce
