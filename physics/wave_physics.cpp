#include "physics/wave_physics.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace physics {
namespace {

// The root y = kd of y tanh(y) = x for x = w^2 d / g > 0. Hunt's Pade
// approximation starts within 2e-3 of it everywhere; one step of Halley's
// method cubes the error, to below 6e-10 (the tests sweep x from 1e-6 to 1e4
// against bisection). One exponential and, with tanh y = a / b and the step's
// terms multiplied out by b^4, two divisions in all: a year of steps at
// hundreds of stations solves in a fraction of a second.
double dimensionless_wave_number(double x) {
  constexpr double d[] = {0.6666666667, 0.3555555556, 0.1608465608,
                          0.0632098765, 0.0217540484, 0.0065407983};
  if (x > 40.0)
    return x;  // tanh(40) is 1 to the last bit
  const double poly =
      1.0 + x * (d[0] + x * (d[1] + x * (d[2] + x * (d[3] + x * (d[4] + x * d[5])))));
  const double y = std::sqrt(x * x + x / poly);
  const double e = std::exp(-2.0 * y);
  const double a = 1.0 - e, b = 1.0 + e, q = 4.0 * e;  // tanh y = a / b, 1 - tanh^2 y = q / b^2
  const double f = y * a - x * b;                      // (y tanh y - x) b
  const double slope = a * b + y * q;                  // (tanh y + y (1 - tanh^2 y)) b^2
  // Halley: f' 2 f / (2 f'^2 - f f''), with f'' = 2 (1 - tanh^2 y)(1 - y tanh y).
  return y - f * slope * b / (slope * slope - f * q * (b - y * a));
}

// Cg / (w d) for x = w^2 d / g: n / y with n = (1 + 2y / sinh 2y) / 2. At the
// root tanh y = x / y, so 2y / sinh 2y = y (1 - tanh^2 y) / tanh y = (y^2 -
// x^2) / x, and n / y = (x + y^2 - x^2) / (2 x y): no second exponential.
double group_velocity_factor(double x, double y) {
  return (x + y * y - x * x) / (2.0 * x * y);
}

double dimensionless_depth(double period, double depth) {
  const double omega = 2.0 * std::numbers::pi / period;
  return omega * omega * depth * (1.0 / gravity);
}

bool usable(double period, double depth) {
  return period > 0.0 && depth > 0.0 && std::isfinite(period) && std::isfinite(depth);
}

}  // namespace

std::optional<double> wave_number(double period, double depth) {
  if (!usable(period, depth))
    return std::nullopt;
  const double omega = 2.0 * std::numbers::pi / period;
  return dimensionless_wave_number(omega * omega * depth * (1.0 / gravity)) / depth;
}

std::optional<double> group_velocity(double period, double depth) {
  if (!usable(period, depth))
    return std::nullopt;
  const double omega = 2.0 * std::numbers::pi / period;
  const double x = omega * omega * depth * (1.0 / gravity);
  return omega * depth * group_velocity_factor(x, dimensionless_wave_number(x));
}

std::optional<WaveSpeeds> wave_speeds(double period, double depth) {
  if (!usable(period, depth))
    return std::nullopt;
  return wave_speeds_at_root(period, depth,
                             dimensionless_wave_number(dimensionless_depth(period, depth)));
}

void dispersion_roots(std::span<const float> period, double depth, std::vector<double>& kd) {
  kd.resize(period.size());
  for (std::size_t t = 0; t < period.size(); ++t) {
    const double tp = period[t];
    kd[t] = usable(tp, depth) ? dimensionless_wave_number(dimensionless_depth(tp, depth))
                              : std::numeric_limits<double>::quiet_NaN();
  }
}

WaveSpeeds wave_speeds_at_root(double period, double depth, double kd) {
  const double omega = 2.0 * std::numbers::pi / period;
  const double x = omega * omega * depth * (1.0 / gravity);
  const double y = kd;
  const double phase = omega * depth / y;
  // n = (1 + 2y / sinh 2y) / 2 = (x + y^2 - x^2) / (2x), as for group_velocity.
  return WaveSpeeds{phase, phase * (x + y * y - x * x) / (2.0 * x)};
}

bool bad_step(double hs, double tp, double direction) {
  // Written so that a value that is not a number fails every comparison.
  const bool wave = hs >= 0.0 && hs <= 25.0 && tp >= 0.0 && tp <= 40.0 &&
                    !(hs > 0.0 && tp == 0.0) && direction >= -360.0 && direction <= 360.0;
  return !wave;
}

bool offshore_directed(double theta) {
  return std::abs(theta) > 90.0;
}

std::optional<double> longshore_energy_flux(double hs, double tp, double depth, double theta) {
  return longshore_energy_flux(hs, tp, depth, std::abs(theta) < 90.0,
                               std::sin(theta * degree) * std::cos(theta * degree));
}

std::optional<double> longshore_energy_flux(double hs, double tp, double depth, bool onshore,
                                            double sin_cos) {
  if (!(hs > 0.0) || !std::isfinite(hs) || !usable(tp, depth))
    return std::nullopt;
  if (!onshore)
    return 0.0;
  return longshore_energy_flux_at_root(
      hs, tp, depth, dimensionless_wave_number(dimensionless_depth(tp, depth)), sin_cos);
}

double longshore_energy_flux_at_root(double hs, double tp, double depth, double kd,
                                     double sin_cos) {
  const double energy = water_density * gravity * hs * hs / 16.0;
  const double omega = 2.0 * std::numbers::pi / tp;
  const double x = omega * omega * depth * (1.0 / gravity);
  const double cg = omega * depth * group_velocity_factor(x, kd);
  return energy * cg * sin_cos;
}

ShorePlace shore_place(double dx, double dy, double azimuth) {
  const double s = std::sin(azimuth * degree);
  const double c = std::cos(azimuth * degree);
  return {dx * s + dy * c, dx * c - dy * s};
}

std::vector<double> cell_edges(std::span<const float> widths) {
  std::vector<double> edges(widths.size() + 1, 0.0);
  for (std::size_t k = 0; k < widths.size(); ++k) edges[k + 1] = edges[k] + widths[k];
  return edges;
}

int rose_sector(double direction, int sectors) {
  const double width = 360.0 / sectors;
  double turned = direction + width / 2.0;
  // Directions come within one turn of [0, 360): fmod only for others.
  if (turned < 0.0)
    turned += 360.0;
  else if (turned >= 360.0)
    turned -= 360.0;
  if (turned < 0.0 || turned >= 360.0) {
    turned = std::fmod(turned, 360.0);
    if (turned < 0.0)
      turned += 360.0;
  }
  const int sector = static_cast<int>(std::floor(turned / width));
  return sector < sectors ? sector : 0;  // 360 - tiny rounds up to a whole turn
}

}  // namespace physics
