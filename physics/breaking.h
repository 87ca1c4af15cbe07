// physics/breaking.h: where a wave breaks: sin(theta_b) from the one
// parameter the balance leaves (a table and one Halley step, worked alike for
// one wave or several normals at once), and the breaking wave of a wave at a
// station.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

namespace physics {

// sin(theta_b) = v solves v^5 sqrt(1 - v^2) = P, whose left side grows up to
// v^2 = 5/6 and no further.
inline constexpr double largest_v2 = 5.0 / 6.0;
inline constexpr double largest_p = 0.25880416406247564;  // (5/6)^2.5 (1/6)^0.5

// The root v of v^5 sqrt(1 - v^2) = p for 0 <= p < largest_p, to a few parts
// in 1e13 (P/Pmax up to 0.999; nearer the maximum the root itself moves by
// the square root of p's rounding); 0 for p = 0.
double breaking_sine(double p);

// A wave's P and the values the breaking solve and the rates share: written
// once here so that one wave (break_wave) and the turned normals
// (turned_cerc) round alike.
struct WaveAtStation {
  double hs0 = 0.0;
  double limit = 0.0;   // gamma h0: the highest wave the station's depth holds
  double flux0 = 0.0;   // hs0^2 cg0 / sqrt(g / gamma): Hb^2.5 cos(theta_b) / cos0
  double per_c0 = 0.0;  // sqrt(g / gamma) / c0: sin(theta_b) / (sqrt(Hb) sin0)
  double high = -1.0;   // 1 where hs0 >= gamma h0 (every direction breaks at the station), else -1
};
// h0 may be infinite (deep water: no depth limit).
WaveAtStation wave_at_station(double hs0, double c0, double cg0, double h0, double gamma);

// The parameter P of a direction with sine s and cosine c (c > 0): with a =
// |s| per_c0, P = flux0 c a^5.
inline double breaking_parameter(const WaveAtStation& w, double c, double a) {
  const double a2 = a * a;
  return w.flux0 * c * (a2 * a2 * a);
}

namespace detail {

// The solve's first guess: v linear within a cell of P (64 a binary octave,
// for P from 2^-130 up to Pmax / 2) or of u = sqrt(1 - P / Pmax) (above,
// where v has its square-root turn at Pmax): within 5e-6 of the root.
struct SineCell {
  double at, v, slope;
};
inline constexpr int low_octaves = 128;
inline constexpr int octave_bits = 6;
inline constexpr int low_cells = low_octaves << octave_bits;
inline constexpr int high_cells = 512;
inline constexpr double high_u = 0.75;  // the cells' reach: sqrt(1 - 1/2) and a margin
inline constexpr double high_edge = 0.7071067811865476;  // u at P = Pmax / 2
inline constexpr double lowest_p = 0x1p-130;             // the first cell's P
inline constexpr std::int64_t first_key = std::int64_t{1023 - 130} << octave_bits;
const SineCell* sine_cells();  // built on first use

// u = sqrt(1 - p / Pmax).
inline double sine_u(double p) {
  const double x = 1.0 - p * (1.0 / largest_p);
  return std::sqrt(x > 0.0 ? x : 0.0);
}

// The first guess at p; below lowest_p it is too large. u is worked only
// near the turn (p from 0.49 Pmax: a margin below the cells' edge), where
// its square root is needed.
inline double sine_guess(const SineCell* cells, double p) {
  if (p >= 0.49 * largest_p) {
    const double u = sine_u(p);
    if (u < high_edge) {
      const int in_high = static_cast<int>(u * (high_cells / high_u));
      const SineCell& c = cells[low_cells + (in_high < high_cells ? in_high : high_cells - 1)];
      return c.v + c.slope * (u - c.at);
    }
  }
  const std::int64_t key =
      static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(p) >> (52 - octave_bits)) - first_key;
  const SineCell& c = cells[key < 0 ? 0 : (key >= low_cells ? low_cells - 1 : key)];
  return c.v + c.slope * (p - c.at);
}

// One Halley step on F(v) = v^5 w - p (w = sqrt(1 - v^2)), written with
// F' = v^4 (5 - 6v^2) / w and F'' = v^3 (20 - 51v^2 + 30v^4) / w^3 and
// multiplied out by w^3 / v^3: no power beyond the fifth, no underflow. From
// the first guess it leaves a few parts in 1e13.
inline double halley_sine(double v, double p) {
  const double z = v * v, w = std::sqrt(1.0 - z), v5 = z * z * v;
  const double f = v5 * w - p, a = 5.0 - 6.0 * z, b = 20.0 - z * (51.0 - 30.0 * z);
  const double den = std::max(2.0 * v5 * a * a * w - f * b, 1e-300);
  return std::min(std::max(v - 2.0 * f * v * a * (1.0 - z) / den, 0.0), 0.9128709291752769);
}

// Whether a wave of a^2 = sin^2(theta_b) / Hb, parameter p and root v breaks
// at the station rather than inshore: it is too high there (high > 0), or
// sin(theta_b) would reach 1 on the way (a^2 hs0 >= 1, or P >= Pmax), or its
// Hb = v^2 / a^2 exceeds the depth's limit: the greatest margin is not
// negative. Written so that several lanes decide at once.
inline double larger(double x, double y) {
  return x > y ? x : y;
}
inline double depth_margin(double limit, double a2, double v) {
  return v * v - limit * a2;
}
inline double at_station_margin(double high, double hs0, double a2, double p, double depth) {
  return larger(larger(high, a2 * hs0 - 1.0), larger(p - largest_p, depth));
}

}  // namespace detail

// A wave brought to breaking.
struct Breaking {
  double height = 0.0;     // Hb, m
  double sin_theta = 0.0;  // of the angle to the shore normal at breaking
  double cos_theta = 1.0;
  bool at_station = false;  // too high, or refracted past the normal: it breaks here
};

// The breaking wave of a wave of height hs0 (m) at a station h0 metres deep,
// at an angle to the shore normal given by its sine and cosine (|theta| < 90),
// with phase speed c0 and group velocity cg0 (m/s) there: Hb from the energy
// flux balance hs0^2 cg0 cos0 = Hb^2 cb cos(theta_b), cb = sqrt(g Hb / gamma),
// sin(theta_b) = sin0 cb / c0. With sin(theta_b) = a sqrt(Hb) the two read
// v^5 sqrt(1 - v^2) = P for v = sin(theta_b) (breaking_sine). It breaks at
// the station (Hb = hs0, theta_b = theta0) when hs0 >= gamma h0, when
// sin(theta_b) would reach 1 on the way (a^2 hs0 >= 1, or P >= largest_p),
// or when the result has Hb / gamma > h0.
Breaking break_wave(double hs0, double sin0, double cos0, double c0, double cg0, double h0,
                    double gamma);
Breaking break_wave(const WaveAtStation& w, double sin0, double cos0);

// break_wave(w[k], sin0[k], cos0[k]) for every k, to the last bit, worked in
// passes over the waves (their parameters, their roots, their breaking
// waves) so that the processor overlaps one wave's chain of roots and
// divisions with the next one's. The spans have one length.
void break_waves(std::span<const WaveAtStation> w, std::span<const double> sin0,
                 std::span<const double> cos0, std::span<Breaking> out);

}  // namespace physics
