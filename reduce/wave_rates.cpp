/*
 * Computes, for each good record of a series, a CERC rate at the shore normal, how much that rate
 * changes when the normal is turned ±5 degrees, and the mean rate over normals turned -45 to 45
 * degrees. rate_model must run first: it fixes the depth (infinite for deep water), the breaker
 * index, the CERC factor and the rotations' sines and cosines, laid out in lanes for turned_cerc.
 * record_rates then walks the records, using speeds and rate_with for single angles and add_curve
 * for every rotation.
 */
#include "reduce/wave_rates.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "physics/transport.h"
#include "physics/wave_physics.h"

namespace reduce {
namespace {

// Offshore phase and group speed for one period; both stay 0 when wave_speeds finds none, and
// callers test c0 > 0 to skip such waves.
struct Speeds {
  double c0 = 0.0, cg0 = 0.0;
};

// Deep water: c0 = g T / (2 pi), cg0 = c0 / 2.
Speeds speeds(const RateModel& m, double tp) {
  // Infinite h0 selects the deep-water formula; for g near 9.81, tp = 10 s gives c0 ≈ 15.6 m/s and
  // cg0 ≈ 7.8 m/s.
  if (std::isinf(m.h0)) {
    const double c0 = physics::gravity * tp / (2.0 * std::numbers::pi);
    return {c0, c0 / 2.0};
  }
  const auto s = physics::wave_speeds(tp, m.h0);
  return s ? Speeds{s->phase, s->group} : Speeds{};
}

double rate_with(const RateModel& m, double hs, const Speeds& v, double theta) {
  // Waves at 90 degrees or more either side travel offshore and give 0; the negated test also
  // sends a NaN angle there.
  if (!(std::abs(theta) < 90.0))
    return 0.0;
  const double sin0 = std::sin(theta * physics::degree), cos0 = std::cos(theta * physics::degree);
  const physics::Breaking b = physics::break_wave(hs, sin0, cos0, v.c0, v.cg0, m.h0, m.gamma);
  // The rate is factor * H^2.5 * sin(2 theta) at breaking, scaled to a year; its sign follows
  // sin_theta.
  return m.cerc_factor * b.height * b.height * std::sqrt(b.height) * 2.0 * b.sin_theta *
         b.cos_theta * physics::seconds_per_year;
}

}  // namespace

RateModel rate_model(const ReduceOptions& o) {
  RateModel m;
  m.normal = o.normal;
  // Without a depth option the model is deep water, which speeds detects by isinf.
  m.h0 = o.depth ? *o.depth : std::numeric_limits<double>::infinity();
  m.gamma = o.gamma;
  physics::SedimentParameters p;
  p.breaker_index = o.gamma;
  p.porosity = 0.4;
  m.cerc_factor = physics::cerc_factor(p);
  // Rotation k is first_curve_rotation + k degrees, so k = 0 is -45 and k = 90 is +45; k runs over
  // every lane of every call.
  for (int k = 0; k < curve_calls * physics::turned_lanes; ++k) {
    const int call = k / physics::turned_lanes, lane = k % physics::turned_lanes;
    // turned_cerc works at theta - phi; the curve turns the normal by +phi,
    // which makes the angle theta + phi.
    const double phi = (first_curve_rotation + k) * physics::degree;
    // Padding lanes past the 91st rotation get sine 0 and cosine -2, a value no real angle has.
    m.sin_phi[call][lane] = k < curve_points ? -std::sin(phi) : 0.0;
    m.cos_phi[call][lane] = k < curve_points ? std::cos(phi) : -2.0;
  }
  return m;
}

double shore_angle(double normal, double dir) {
  // For example, normal 10 and dir 350 give -340, which is raised by 360 to 20.
  double theta = normal - dir;  // within -720 .. 720
  while (theta > 180.0) theta -= 360.0;
  while (theta <= -180.0) theta += 360.0;
  return theta;
}

double cerc_rate(const RateModel& m, double hs, double tp, double theta) {
  // Negated tests make zero, negative or NaN height or period give 0.
  if (!(hs > 0.0) || !(tp > 0.0))
    return 0.0;
  return rate_with(m, hs, speeds(m, tp), theta);
}

void add_curve(const RateModel& m, double hs, double tp, double theta, double weight, Curve& sum) {
  if (!(hs > 0.0) || !(tp > 0.0) || weight == 0.0)
    return;
  const Speeds v = speeds(m, tp);
  if (!(v.c0 > 0.0))
    return;
  const double sin0 = std::sin(theta * physics::degree), cos0 = std::cos(theta * physics::degree);
  double q[physics::turned_lanes];
  // Each lane's q is scaled here by the weight and seconds_per_year, as rate_with scales its own
  // rate.
  const double w = weight * physics::seconds_per_year;
  for (int call = 0; call < curve_calls; ++call) {
    physics::turned_cerc(hs, sin0, cos0, v.c0, v.cg0, m.h0, m.gamma, m.cerc_factor, m.sin_phi[call],
                         m.cos_phi[call], q);
    const int base = call * physics::turned_lanes;
    // The last call's lanes beyond curve_points are dropped; with 4 lanes, say, the 23rd call
    // covers 88..91 and adds only 88..90.
    for (int l = 0; l < physics::turned_lanes && base + l < curve_points; ++l)
      sum[base + l] += w * q[l];
  }
}

RecordRates record_rates(const RateModel& m, const Series& s) {
  RecordRates r;
  const std::size_t n = s.size();
  r.theta.resize(n);
  r.q.assign(n, 0.0);
  r.dq.assign(n, 0.0);
  for (std::size_t k = 0; k < n; ++k) {
    const double theta = shore_angle(m.normal, s.dir[k]);
    r.theta[k] = theta;
    const double hs = s.hs[k], tp = s.tp[k];
    if (!(hs > 0.0) || !(tp > 0.0))
      continue;
    const Speeds v = speeds(m, tp);
    if (!(v.c0 > 0.0))
      continue;
    r.q[k] = rate_with(m, hs, v, theta);
    // A central difference: the rate with theta 5 degrees larger minus the rate with theta 5
    // degrees smaller.
    r.dq[k] =
        rate_with(m, hs, v, theta + change_rotation) - rate_with(m, hs, v, theta - change_rotation);
    r.net += r.q[k];
    r.gross += std::abs(r.q[k]);
    add_curve(m, hs, tp, theta, 1.0, r.curve);
  }
  // The divisor counts calm and skipped records too, so they pull the means toward 0; an empty
  // series leaves everything 0.
  if (n > 0) {
    const double records = static_cast<double>(n);
    r.net /= records;
    r.gross /= records;
    for (double& c : r.curve) c /= records;
  }
  return r;
}

}  // namespace reduce
