#include "report/station_transport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "physics/turned_transport.h"
#include "physics/wave_physics.h"

namespace report {

using namespace physics;

namespace {

void add(YearlyRates& r, double q) {
  if (q > 0.0)
    r.right += q;
  else
    r.left += q;
}

void to_yearly(YearlyRates& r, double steps) {
  r.right = r.right / steps * seconds_per_year;
  r.left = r.left / steps * seconds_per_year;
}

}  // namespace

StationTransport station_transport(std::span<const float> height, std::span<const float> period,
                                   std::span<const float> direction, double h0,
                                   const SedimentParameters& p, std::span<const double> kd) {
  StationTransport t;
  const std::size_t steps = std::min({height.size(), period.size(), direction.size()});
  std::vector<double> own;
  if (kd.size() < steps) {
    dispersion_roots(period.first(steps), h0, own);
    kd = own;
  }
  std::int64_t valid = 0, at_station = 0;
  double hb_sum = 0.0;
  const physics::TransportCoefficients coef = physics::transport_coefficients(p);
  std::array<double, rotation_count> turned{};
  // The sines and cosines of the rotations, once; the lanes past the last
  // rotation are never reached (cos -2).
  double sin_phi[turned_lanes] = {}, cos_phi[turned_lanes] = {}, q[turned_lanes] = {};
  for (int l = 0; l < turned_lanes; ++l) {
    const double phi = (first_rotation + rotation_step * l) * degree;
    sin_phi[l] = l < rotation_count ? std::sin(phi) : 0.0;
    cos_phi[l] = l < rotation_count ? std::cos(phi) : -2.0;
  }
  // Blocks of steps, each in passes: the waves at the station, their
  // breaking (physics::break_waves) and rates, then the turned normals.
  // Short passes let the processor overlap the steps' chains of roots and
  // divisions; the sums are taken in the steps' order all the same.
  constexpr std::size_t block = 256;
  WaveAtStation wave[block], onshore[block];
  double sin0[block], cos0[block], sin_on[block], cos_on[block], tp_on[block];
  Breaking broken[block];
  for (std::size_t first = 0; first < steps; first += block) {
    const std::size_t last = std::min(steps, first + block);
    std::size_t waves = 0, on = 0;
    for (std::size_t s = first; s < last; ++s) {
      const double hs = height[s], tp = period[s], theta = direction[s];
      if (bad_step(hs, tp, theta))
        continue;
      ++valid;
      // kd is not a number where the period or the depth is not usable.
      if (!(hs > 0.0) || std::isnan(kd[s]))
        continue;
      // What does not depend on the direction: the wave at the station.
      const WaveSpeeds speeds = wave_speeds_at_root(tp, h0, kd[s]);
      const double sine = std::sin(theta * degree), cosine = std::cos(theta * degree);
      wave[waves] = wave_at_station(hs, speeds.phase, speeds.group, h0, p.breaker_index);
      sin0[waves] = sine;
      cos0[waves] = cosine;
      if (std::abs(theta) < 90.0) {
        onshore[on] = wave[waves];
        sin_on[on] = sine;
        cos_on[on] = cosine;
        tp_on[on++] = tp;
      }
      ++waves;
    }
    break_waves(std::span(onshore, on), std::span(sin_on, on), std::span(cos_on, on),
                std::span(broken, on));
    for (std::size_t k = 0; k < on; ++k) {
      const Breaking& b = broken[k];
      ++t.transporting_steps;
      at_station += b.at_station ? 1 : 0;
      hb_sum += b.height;
      add(t.cerc, cerc_rate(b, coef));
      add(t.kamphuis, kamphuis_rate(b, tp_on[k], coef));
      add(t.van_rijn, van_rijn_rate(b, coef));
    }
    // The shore normal turned by phi: theta - phi, by its sine and cosine.
    for (std::size_t k = 0; k < waves; ++k) {
      turned_cerc(wave[k], sin0[k], cos0[k], coef.cerc, sin_phi, cos_phi, q);
      for (int l = 0; l < rotation_count; ++l) turned[l] += q[l];
    }
  }
  if (valid == 0)
    return t;
  const auto n = static_cast<double>(valid);
  to_yearly(t.cerc, n);
  to_yearly(t.kamphuis, n);
  to_yearly(t.van_rijn, n);
  for (int k = 0; k < rotation_count; ++k) t.cerc_net_turned[k] = turned[k] / n * seconds_per_year;
  // The normal turned by 0 is the normal: its point is the table's rate (the
  // lanes' agree to a few parts in 1e6).
  t.cerc_net_turned[static_cast<std::size_t>(-first_rotation / rotation_step)] = t.cerc.net();
  if (t.transporting_steps > 0) {
    const auto moving = static_cast<double>(t.transporting_steps);
    t.breaking_at_station_percent = 100.0 * static_cast<double>(at_station) / moving;
    t.mean_breaking_height = hb_sum / moving;
    t.equilibrium_rotation = zero_rotation(t.cerc_net_turned);
  }
  return t;
}

}  // namespace report
