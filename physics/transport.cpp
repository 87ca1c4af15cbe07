#include "physics/transport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "physics/turned_transport.h"
#include "physics/wave_physics.h"

namespace physics {
namespace {

constexpr int most_iterations = 50;
constexpr double tolerance = 1e-7;

double porosity_factor(const SedimentParameters& p) {
  return 1.0 - p.porosity;
}

// The balance and Snell's law together: with sin(theta_b) = a sqrt(Hb) and
// Hb^2.5 cos(theta_b) = F, v = sin(theta_b) solves v^5 sqrt(1 - v^2) = F a^5
// = P, one equation in one unknown whatever the wave. Its left side grows up
// to v^2 = 5/6 and no further (largest_p): a P beyond that maximum has no breaking point
// before sin(theta_b) would reach 1. Newton's method from P^(1/5) (the root
// without refraction) lands on the same root as the fixed-point iteration
// Hb <- (F / cos(theta_b(Hb)))^0.4 from Hb = hs0, only sooner and closer.

double breaking_sine(double p) {
  // v = t (1 - v^2)^(-1/10) with t = P^(1/5): its series to t^5 starts
  // Newton's method within a part in 1e3 even at large angles.
  const double t = std::pow(p, 0.2), t2 = t * t;
  double v = std::min(t * (1.0 + t2 * (0.1 + 0.075 * t2)), std::sqrt(largest_v2));
  for (int n = 0; n < most_iterations; ++n) {
    const double v2 = v * v, w = std::sqrt(1.0 - v2), v4 = v2 * v2;
    const double step = (v4 * v * w - p) * w / (v4 * (5.0 - 6.0 * v2));
    v = std::min(v - step, std::sqrt(largest_v2));
    if (std::abs(step) < 1e-3 * tolerance * v)
      break;
  }
  return v;
}

}  // namespace

Breaking break_wave(double hs0, double sin0, double cos0, double c0, double cg0, double h0,
                    double gamma) {
  const Breaking here{hs0, sin0, cos0, true};
  if (hs0 >= gamma * h0)
    return here;
  const double root_g_gamma = std::sqrt(gravity / gamma);
  const double flux = hs0 * hs0 * cg0 * cos0 / root_g_gamma;  // Hb^2.5 cos(theta_b)
  const double a = std::abs(sin0) * root_g_gamma / c0;        // sin(theta_b) / sqrt(Hb)
  double hb = 0.0, v = 0.0;
  if (a == 0.0) {
    hb = std::pow(flux, 0.4);
  } else {
    // The iteration's first step already has sin(theta_b) = a sqrt(hs0).
    const double a2 = a * a, a5 = a2 * a2 * a;
    if (a2 * hs0 >= 1.0 || flux * a5 >= largest_p)
      return here;
    v = breaking_sine(flux * a5);
    hb = v * v / a2;
  }
  if (hb / gamma > h0)
    return here;
  return {hb, std::copysign(v, sin0), std::sqrt(1.0 - v * v), false};
}

double cerc_factor(const SedimentParameters& p) {
  return p.cerc_coefficient * water_density * std::sqrt(gravity) /
         (16.0 * std::sqrt(p.breaker_index) * (sand_density - water_density) * porosity_factor(p));
}

TransportCoefficients transport_coefficients(const SedimentParameters& p) {
  const double d50 = p.d50_mm / 1000.0;  // m
  const double bulk = sand_density * porosity_factor(p);
  return {cerc_factor(p), 2.27 * std::pow(p.slope, 0.75) * std::pow(d50, -0.25) / bulk,
          0.00018 * sand_density * std::sqrt(gravity) * std::pow(p.slope, 0.4) *
              std::pow(d50, -0.6) / bulk};
}

double cerc_rate(const Breaking& b, const TransportCoefficients& k) {
  return k.cerc * b.height * b.height * std::sqrt(b.height) * 2.0 * b.sin_theta * b.cos_theta;
}

double kamphuis_rate(const Breaking& b, double tp, const TransportCoefficients& k) {
  const double s = 2.0 * b.sin_theta * b.cos_theta;
  return k.kamphuis * b.height * b.height * tp * std::sqrt(tp) *
         std::copysign(std::pow(std::abs(s), 0.6), s);
}

double van_rijn_rate(const Breaking& b, const TransportCoefficients& k) {
  const double s = 2.0 * b.sin_theta * b.cos_theta;
  return k.van_rijn * std::pow(b.height, 3.1) * s;
}

double cerc_rate(const Breaking& b, const SedimentParameters& p) {
  return cerc_rate(b, transport_coefficients(p));
}

double kamphuis_rate(const Breaking& b, double tp, const SedimentParameters& p) {
  return kamphuis_rate(b, tp, transport_coefficients(p));
}

double van_rijn_rate(const Breaking& b, const SedimentParameters& p) {
  return van_rijn_rate(b, transport_coefficients(p));
}

std::optional<double> zero_rotation(const std::array<double, rotation_count>& net) {
  for (int k = 0; k < rotation_count; ++k) {
    const double phi = first_rotation + rotation_step * k;
    if (net[k] == 0.0) {
      if (k > 0 && k + 1 < rotation_count && net[k - 1] != 0.0 && net[k + 1] != 0.0)
        return phi;
      continue;
    }
    if (k + 1 < rotation_count && net[k + 1] != 0.0 && (net[k] < 0.0) != (net[k + 1] < 0.0))
      return phi + rotation_step * net[k] / (net[k] - net[k + 1]);
  }
  return std::nullopt;
}

std::optional<double> shoreline_change_rate(double q0, double x0, double q1, double x1,
                                            const SedimentParameters& p) {
  if (!(x1 != x0) || !p.berm_height || !p.closure_depth)
    return std::nullopt;
  const double active = *p.berm_height + *p.closure_depth;
  if (!(active > 0.0))
    return std::nullopt;
  return -((q1 - q0) / (x1 - x0)) / active;
}

}  // namespace physics
