#include "physics/turned_transport.h"

#include <cmath>

namespace physics {
namespace {

// The rate of a lane: at the station, or inshore at its root v.
inline double lane_rate(double margin, double here_factor, double break_factor, double s, double c,
                        double v) {
  const double q_here = here_factor * s * c;
  // At the root Hb^2.5 cos(theta_b) = F = flux0 cos(theta): k Hb^2.5 sin
  // 2 theta_b = 2 k F sin(theta_b).
  const double q_break = break_factor * c * std::copysign(v, s);
  const double chosen = margin >= 0.0 ? q_here : q_break;
  return c > 0.0 ? chosen : 0.0;
}

}  // namespace

void turned_cerc(const WaveAtStation& w, double sin0, double cos0, double cerc_factor,
                 const double (&sin_phi)[turned_lanes], const double (&cos_phi)[turned_lanes],
                 double (&q)[turned_lanes]) {
  // Three passes, so that the first and the last run several lanes at once:
  // the direction's P, the first guess at the root from the cells (a look-up
  // per lane), and the rate. The guess is within 5e-6 of the root, the rate
  // within as much; a lane whose decision the guess could turn (Hb within
  // 1e-4 of the depth's limit, or P below the cells) is worked again with
  // the root itself, as break_wave works it.
  double c[turned_lanes], s[turned_lanes], a2[turned_lanes], p[turned_lanes], v[turned_lanes],
      unsure[turned_lanes];
  const double per_c0 = w.per_c0;
  for (int l = 0; l < turned_lanes; ++l) {
    c[l] = cos0 * cos_phi[l] + sin0 * sin_phi[l];
    s[l] = sin0 * cos_phi[l] - cos0 * sin_phi[l];
    const double a = std::abs(s[l]) * per_c0;
    a2[l] = a * a;
    p[l] = breaking_parameter(w, c[l], a);
  }
  const detail::SineCell* cells = detail::sine_cells();
  for (int l = 0; l < turned_lanes; ++l) v[l] = detail::sine_guess(cells, p[l]);
  const double here_factor = cerc_factor * w.hs0 * w.hs0 * std::sqrt(w.hs0) * 2.0;
  const double break_factor = 2.0 * cerc_factor * w.flux0;
  const double high = w.high, hs0 = w.hs0, limit = w.limit;
  double any_unsure = 0.0;
  for (int l = 0; l < turned_lanes; ++l) {
    const double depth = detail::depth_margin(limit, a2[l], v[l]);
    const double margin = detail::at_station_margin(high, hs0, a2[l], p[l], depth);
    const double other = detail::at_station_margin(high, hs0, a2[l], p[l], -1.0);
    const double close =
        detail::larger(1e-4 * limit * a2[l] - std::abs(depth), detail::lowest_p - p[l]);
    const double open = detail::larger(other, -c[l]);  // decided, or no rate
    unsure[l] = close >= 0.0 ? (open < 0.0 ? 1.0 : 0.0) : 0.0;
    any_unsure = detail::larger(any_unsure, unsure[l]);
    q[l] = lane_rate(margin, here_factor, break_factor, s[l], c[l], v[l]);
  }
  if (any_unsure == 0.0)
    return;
  for (int l = 0; l < turned_lanes; ++l) {
    if (unsure[l] == 0.0)
      continue;
    const double root = breaking_sine(p[l]);
    const double margin =
        detail::at_station_margin(high, hs0, a2[l], p[l], detail::depth_margin(limit, a2[l], root));
    q[l] = lane_rate(margin, here_factor, break_factor, s[l], c[l], root);
  }
}

void turned_cerc(double hs0, double sin0, double cos0, double c0, double cg0, double h0,
                 double breaker_index, double cerc_factor, const double (&sin_phi)[turned_lanes],
                 const double (&cos_phi)[turned_lanes], double (&q)[turned_lanes]) {
  turned_cerc(wave_at_station(hs0, c0, cg0, h0, breaker_index), sin0, cos0, cerc_factor, sin_phi,
              cos_phi, q);
}

}  // namespace physics
