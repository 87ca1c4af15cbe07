#include "physics/breaking.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "physics/wave_physics.h"

namespace physics {
namespace {

using detail::SineCell;

double balance(double v, double p) {
  return v * v * v * v * v * std::sqrt(1.0 - v * v) - p;
}

// The root to the last bits, for the cells. Below Pmax / 2: from the series
// of v = t (1 - v^2)^(-1/10) in t = P^(1/5) to t^5 (within a part in 1e3),
// four Halley steps. Above, where the root turns: bisection between P^(1/5)
// and sqrt(5/6), where the left side rises.
double exact_sine(double p) {
  const double t = std::pow(p, 0.2), t2 = t * t;
  if (p <= 0.5 * largest_p) {
    double v = t * (1.0 + t2 * (0.1 + 0.075 * t2));
    for (int n = 0; n < 4; ++n) v = detail::halley_sine(v, p);
    return v;
  }
  double low = t, high = std::sqrt(largest_v2);
  for (int n = 0; n < 80; ++n) {
    const double mid = 0.5 * (low + high);
    if (mid <= low || mid >= high)
      break;
    (balance(mid, p) < 0.0 ? low : high) = mid;
  }
  return 0.5 * (low + high);
}

using Cells = std::array<SineCell, detail::low_cells + detail::high_cells>;

Cells make_cells() {
  Cells cells{};
  constexpr int low = detail::low_cells;
  for (int k = 0; k < low; ++k) {
    const auto p_of = [](int key) {
      return std::bit_cast<double>(static_cast<std::uint64_t>(key + detail::first_key)
                                   << (52 - detail::octave_bits));
    };
    const double p0 = p_of(k), p1 = p_of(k + 1);  // p_of(low) is 2^-2 < Pmax
    const double v0 = exact_sine(p0), v1 = exact_sine(std::min(p1, largest_p));
    cells[k] = {p0, v0, (v1 - v0) / (p1 - p0)};
  }
  constexpr double h = detail::high_u / detail::high_cells;
  for (int k = 0; k < detail::high_cells; ++k) {
    const double u0 = h * k, u1 = h * (k + 1);
    const double v0 = exact_sine(largest_p * (1.0 - u0 * u0));
    const double v1 = exact_sine(largest_p * (1.0 - u1 * u1));
    cells[low + k] = {u0, v0, (v1 - v0) / h};
  }
  return cells;
}

}  // namespace

const SineCell* detail::sine_cells() {
  static const Cells cells = make_cells();
  return cells.data();
}

double breaking_sine(double p) {
  if (!(p > 0.0))
    return 0.0;
  // Below the cells v^2 < 1e-15: v = P^(1/5) (1 - v^2)^(-1/10) is P^(1/5).
  if (p < detail::lowest_p)
    return std::pow(p, 0.2);
  return detail::halley_sine(detail::sine_guess(detail::sine_cells(), p), p);
}

WaveAtStation wave_at_station(double hs0, double c0, double cg0, double h0, double gamma) {
  const double root_g_gamma = std::sqrt(gravity / gamma);
  // Deep water given as an infinite depth is held at 1e300 m: the margins
  // stay finite.
  const double limit = std::min(gamma * h0, 1e300);
  return {hs0, limit, hs0 * hs0 * cg0 / root_g_gamma, root_g_gamma / c0, hs0 >= limit ? 1.0 : -1.0};
}

namespace {

// break_wave in three parts: the parameter P of a wave that reaches the
// balance (a > 0; 0 for the others, whose root is not used), ...
double solve_parameter(const WaveAtStation& w, double sin0, double cos0) {
  const double a = std::abs(sin0) * w.per_c0;  // sin(theta_b) / sqrt(Hb)
  if (w.high > 0.0 || a == 0.0)
    return 0.0;
  // The iteration's first step already has sin(theta_b) = a sqrt(hs0).
  const double p = breaking_parameter(w, cos0, a);
  return p < largest_p ? p : 0.0;
}

// ... its root v = breaking_sine(P), and the breaking wave from it.
Breaking from_root(const WaveAtStation& w, double sin0, double cos0, double v) {
  const Breaking here{w.hs0, sin0, cos0, true};
  if (w.high > 0.0)
    return here;
  const double a = std::abs(sin0) * w.per_c0;
  const double a2 = a * a;
  double hb = 0.0;
  if (a == 0.0) {
    hb = std::pow(w.flux0 * cos0, 0.4);
    if (hb > w.limit)
      return here;
  } else {
    const double p = breaking_parameter(w, cos0, a);
    // Decided as the turned normals decide.
    if (detail::at_station_margin(w.high, w.hs0, a2, p, detail::depth_margin(w.limit, a2, v)) >=
        0.0)
      return here;
    hb = v * v / a2;
  }
  return {hb, std::copysign(v, sin0), std::sqrt(1.0 - v * v), false};
}

}  // namespace

Breaking break_wave(const WaveAtStation& w, double sin0, double cos0) {
  return from_root(w, sin0, cos0, breaking_sine(solve_parameter(w, sin0, cos0)));
}

void break_waves(std::span<const WaveAtStation> w, std::span<const double> sin0,
                 std::span<const double> cos0, std::span<Breaking> out) {
  constexpr std::size_t chunk = 64;
  double v[chunk];
  for (std::size_t first = 0; first < w.size(); first += chunk) {
    const std::size_t n = std::min(chunk, w.size() - first);
    for (std::size_t k = 0; k < n; ++k)
      v[k] = solve_parameter(w[first + k], sin0[first + k], cos0[first + k]);
    for (std::size_t k = 0; k < n; ++k) v[k] = breaking_sine(v[k]);
    for (std::size_t k = 0; k < n; ++k)
      out[first + k] = from_root(w[first + k], sin0[first + k], cos0[first + k], v[k]);
  }
}

Breaking break_wave(double hs0, double sin0, double cos0, double c0, double cg0, double h0,
                    double gamma) {
  return break_wave(wave_at_station(hs0, c0, cg0, h0, gamma), sin0, cos0);
}

}  // namespace physics
