// The run report's sand transport: each formula against a value worked by
// hand, the breaking solve against its balance and the plain fixed-point
// iteration, signs, the equilibrium rotation, the shoreline change, and the
// transport table of the coast_year example whole.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics/transport.h"
#include "physics/turned_transport.h"
#include "physics/wave_physics.h"
#include "report/report_model.h"
#include "report/station_transport.h"
#include "report/transport_charts.h"
#include "tests/support.h"
#include "textio/output_set.h"

namespace {

using physics::Breaking;
using physics::SedimentParameters;

// Hb = 1 m breaking at 15 degrees: sin 2 theta_b = 0.5; defaults D50 0.2 mm,
// tan beta 0.03, gamma 0.72, porosity 0.4; Tp 8 s.
//  CERC: 0.39 x 1025 x 3.13209 / (16 x 0.848528 x 1625 x 0.6) = 0.0945871;
//        x 1^2.5 x 0.5 = 0.0472936 m3/s.
//  Kamphuis: 2.27 x 1 x 22.6274 x 0.0720843 x 8.40896 x 0.5^0.6 (0.659754)
//        / (2650 x 0.6) = 0.0129190 m3/s.
//  van Rijn: 0.00018 x 2650 x 3.13209 x 0.245951 x 165.723 x 1 x 0.5
//        / (2650 x 0.6) = 0.0191494 m3/s.
TEST(sand_transport, formulas_worked_by_hand) {
  const SedimentParameters p;
  const double theta = 15.0 * physics::degree;
  const Breaking b{1.0, std::sin(theta), std::cos(theta), false};
  EXPECT_NEAR(physics::cerc_rate(b, p), 0.0472936, 1e-7);
  EXPECT_NEAR(physics::kamphuis_rate(b, 8.0, p), 0.0129190, 1e-7);
  EXPECT_NEAR(physics::van_rijn_rate(b, p), 0.0191494, 1e-7);
  // The other way along the coast, the same amounts.
  const Breaking mirrored{1.0, -std::sin(theta), std::cos(theta), false};
  EXPECT_DOUBLE_EQ(physics::cerc_rate(mirrored, p), -physics::cerc_rate(b, p));
  EXPECT_DOUBLE_EQ(physics::kamphuis_rate(mirrored, 8.0, p), -physics::kamphuis_rate(b, 8.0, p));
}

// Hb from Hb <- (Hs0^2 Cg0 cos0 / (sqrt(g / gamma) cos(theta_b(Hb))))^(2/5),
// as written, for comparison.
double fixed_point(double hs0, double sin0, double cos0, double c0, double cg0, double gamma) {
  double hb = hs0;
  for (int n = 0; n < 50; ++n) {
    const double s = sin0 * std::sqrt(physics::gravity * hb / gamma) / c0;
    const double next = std::pow(
        hs0 * hs0 * cg0 * cos0 / (std::sqrt(physics::gravity / gamma) * std::sqrt(1.0 - s * s)),
        0.4);
    const bool settled = std::abs(next - hb) < 1e-7 * hb;
    hb = next;
    if (settled)
      break;
  }
  return hb;
}

TEST(sand_transport, breaking_solve) {
  const double gamma = 0.72;
  struct Case {
    double hs0, tp, theta, h0;
  };
  const Case cases[] = {{1.0, 8.0, 20.0, 8.0},  {0.5, 5.0, 45.0, 6.0}, {2.0, 12.0, -10.0, 10.0},
                        {1.5, 10.0, 70.0, 4.0}, {0.2, 3.0, 5.0, 2.0},  {1.0, 14.0, 30.0, 20.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hs0) + " m, " + std::to_string(c.theta) + " deg");
    const auto speeds = physics::wave_speeds(c.tp, c.h0);
    ASSERT_TRUE(speeds.has_value());
    const double sin0 = std::sin(c.theta * physics::degree),
                 cos0 = std::cos(c.theta * physics::degree);
    const Breaking b =
        physics::break_wave(c.hs0, sin0, cos0, speeds->phase, speeds->group, c.h0, gamma);
    ASSERT_FALSE(b.at_station);
    // The energy flux toward the shore is the same at breaking, and Snell's
    // law holds with the shallow-water speed there.
    const double cb = std::sqrt(physics::gravity * b.height / gamma);
    EXPECT_NEAR(b.height * b.height * cb * b.cos_theta / (c.hs0 * c.hs0 * speeds->group * cos0),
                1.0, 1e-9);
    EXPECT_NEAR(b.sin_theta / cb, sin0 / speeds->phase, 1e-12);
    EXPECT_NEAR(b.height / fixed_point(c.hs0, sin0, cos0, speeds->phase, speeds->group, gamma), 1.0,
                1e-6);
  }
  // Already breaking: Hs0 >= gamma h0 breaks at the station as it comes.
  const auto shallow = physics::wave_speeds(8.0, 5.0);
  const Breaking here =
      physics::break_wave(4.0, 0.5, std::sqrt(0.75), shallow->phase, shallow->group, 5.0, gamma);
  EXPECT_TRUE(here.at_station);
  EXPECT_EQ(here.height, 4.0);
  EXPECT_EQ(here.sin_theta, 0.5);
  // Straight onshore: no longshore transport.
  const Breaking normal =
      physics::break_wave(1.0, 0.0, 1.0, shallow->phase, shallow->group, 5.0, gamma);
  EXPECT_EQ(physics::cerc_rate(normal, SedimentParameters{}), 0.0);
  // Solved in passes over several waves, each as alone, to the last bit:
  // inshore, already breaking, straight onshore, past the limit.
  const double sines[] = {0.5, 0.5, 0.0, 0.99},
               cosines[] = {std::sqrt(0.75), std::sqrt(0.75), 1.0, std::sqrt(1 - 0.99 * 0.99)};
  std::vector<physics::WaveAtStation> waves;
  for (const double hs : {1.0, 4.0, 1.0, 2.0})
    waves.push_back(physics::wave_at_station(hs, shallow->phase, shallow->group, 5.0, gamma));
  std::vector<Breaking> broken(waves.size());
  physics::break_waves(waves, sines, cosines, broken);
  for (std::size_t k = 0; k < waves.size(); ++k) {
    const Breaking one = physics::break_wave(waves[k], sines[k], cosines[k]);
    EXPECT_EQ(broken[k].height, one.height) << k;
    EXPECT_EQ(broken[k].sin_theta, one.sin_theta) << k;
    EXPECT_EQ(broken[k].cos_theta, one.cos_theta) << k;
    EXPECT_EQ(broken[k].at_station, one.at_station) << k;
  }
}

// A climate and its mirror image (every direction negated) give mirrored
// rates; a climate of +20 and -20 degrees in turn moves sand both ways
// equally, and its equilibrium rotation is 0.
TEST(sand_transport, signs_and_the_equilibrium_rotation) {
  const std::vector<float> h = {1.0f, 1.5f, 0.8f, 1.2f}, t = {8.0f, 9.0f, 7.0f, 10.0f};
  const std::vector<float> d = {20.0f, 35.0f, -10.0f, 25.0f},
                           mirrored = {-20.0f, -35.0f, 10.0f, -25.0f};
  const SedimentParameters p;
  const auto a = report::station_transport(h, t, d, 6.0, p);
  const auto b = report::station_transport(h, t, mirrored, 6.0, p);
  EXPECT_EQ(a.transporting_steps, 4);
  EXPECT_GT(a.cerc.net(), 0.0);
  EXPECT_NEAR(b.cerc.right, -a.cerc.left, 1e-9 * a.cerc.gross());
  EXPECT_NEAR(b.cerc.net(), -a.cerc.net(), 1e-9 * a.cerc.gross());
  EXPECT_NEAR(b.kamphuis.net(), -a.kamphuis.net(), 1e-9 * a.kamphuis.gross());
  EXPECT_NEAR(b.van_rijn.net(), -a.van_rijn.net(), 1e-9 * a.van_rijn.gross());
  ASSERT_TRUE(a.equilibrium_rotation && b.equilibrium_rotation);
  EXPECT_GT(*a.equilibrium_rotation, 0.0);  // turn the shore toward the waves
  EXPECT_NEAR(*b.equilibrium_rotation, -*a.equilibrium_rotation, 1e-3);

  const std::vector<float> both = {20.0f, -20.0f, 20.0f, -20.0f}, same_h(4, 1.0f), same_t(4, 8.0f);
  const auto symmetric = report::station_transport(same_h, same_t, both, 6.0, p);
  EXPECT_NEAR(symmetric.cerc.net(), 0.0, 1e-9 * symmetric.cerc.gross());
  ASSERT_TRUE(symmetric.equilibrium_rotation.has_value());
  EXPECT_NEAR(*symmetric.equilibrium_rotation, 0.0, 1e-9);

  // Calm and offshore-directed steps move nothing: no rotation either.
  const std::vector<float> calm(4, 0.0f), off(4, 120.0f);
  EXPECT_FALSE(report::station_transport(calm, calm, d, 6.0, p).equilibrium_rotation);
  EXPECT_EQ(report::station_transport(h, t, off, 6.0, p).transporting_steps, 0);
}

// The CERC rate of a wave turned by phi, as one wave: the reference the
// turned normals are held to.
double turned_reference(double hs, double tp, double theta, double phi, double h0) {
  const double t = (theta - phi) * physics::degree;
  if (!(std::cos(t) > 0.0))
    return 0.0;
  const auto w = physics::wave_speeds(tp, h0);
  const Breaking b =
      physics::break_wave(hs, std::sin(t), std::cos(t), w->phase, w->group, h0, 0.72);
  return physics::cerc_rate(b, SedimentParameters{});
}

// The breaking root against bisection, and each turned normal against the
// wave turned by as much, over P/Pmax up to 0.999 where the root turns: the
// unturned lane of a wave at theta, Tp 6.7 s, 3 m deep, has P = x Pmax with
// hs0 = sqrt(P sqrt(g / gamma) / (cg0 cos a^5)), a = |sin| sqrt(g / gamma) / c0
// (at -62 degrees and 0.999 Pmax: hs0 2.09 m, a^2 hs0 0.83, Hb 2.08 m).
TEST(sand_transport, turned_normals_agree_with_one_wave) {
  const double gamma = 0.72, h0 = 3.0, rgg = std::sqrt(physics::gravity / gamma);
  const auto speeds = physics::wave_speeds(6.7, h0);
  double sin_phi[physics::turned_lanes], cos_phi[physics::turned_lanes], q[physics::turned_lanes];
  for (int l = 0; l < physics::turned_lanes; ++l) {
    sin_phi[l] = std::sin((-45.0 + 5.0 * l) * physics::degree);
    cos_phi[l] = l < physics::rotation_count ? std::cos((-45.0 + 5.0 * l) * physics::degree) : -2.0;
  }
  const double k = physics::cerc_factor(SedimentParameters{});
  for (const double x : {1e-12, 1e-3, 0.1, 0.5, 0.7, 0.9, 0.97, 0.99, 0.999}) {
    const double p = x * physics::largest_p;
    double low = 0.0, high = std::sqrt(physics::largest_v2);
    for (int n = 0; n < 200; ++n) {
      const double mid = (low + high) / 2;
      (std::pow(mid, 5) * std::sqrt(1 - mid * mid) < p ? low : high) = mid;
    }
    EXPECT_NEAR(physics::breaking_sine(p), low, 1e-12 * low) << x;
    for (const double theta : {-62.0, 65.0, 70.0}) {
      SCOPED_TRACE(std::to_string(x) + " of Pmax, " + std::to_string(theta) + " deg");
      const double s = std::sin(theta * physics::degree), c = std::cos(theta * physics::degree);
      const double a = std::abs(s) * rgg / speeds->phase;
      const double hs = std::sqrt(p * rgg / (speeds->group * c * std::pow(a, 5)));
      ASSERT_FALSE(
          physics::break_wave(hs, s, c, speeds->phase, speeds->group, h0, gamma).at_station);
      physics::turned_cerc(hs, s, c, speeds->phase, speeds->group, h0, gamma, k, sin_phi, cos_phi,
                           q);
      for (int l = 0; l < physics::rotation_count; ++l) {
        const double ref = turned_reference(hs, 6.7, theta, -45.0 + 5.0 * l, h0);
        EXPECT_NEAR(q[l], ref, 1e-5 * std::abs(ref) + 1e-15) << "phi " << -45 + 5 * l;
      }
    }
  }
}

// A station's curve against the turned waves summed one by one, over steps
// that break inshore near the limit (the first: Hs 1.07 m, Tp 6.7 s, -62
// degrees, 1.5 m deep, P/Pmax 0.9), at the station, and from behind: within
// 1e-4 of the gross at every turn, and the point at no turn is the table's
// net rate.
TEST(sand_transport, equilibrium_curve_agrees_with_the_rates) {
  const double h0 = 1.5;
  const std::vector<float> h = {1.07f, 0.3f, 0.8f, 1.2f, 0.5f, 0.05f, 0.9f, 0.6f};
  const std::vector<float> t = {6.7f, 4.0f, 9.0f, 12.0f, 5.5f, 3.0f, 7.0f, 10.0f};
  const std::vector<float> d = {-62.0f, 75.0f, 30.0f, -10.0f, 88.0f, 5.0f, -120.0f, 50.0f};
  const SedimentParameters p;
  const auto st = report::station_transport(h, t, d, h0, p);
  const double gross = st.cerc.gross();
  ASSERT_GT(gross, 0.0);
  for (int l = 0; l < physics::rotation_count; ++l) {
    const double phi = -45.0 + 5.0 * l;
    double sum = 0.0;
    for (std::size_t s = 0; s < h.size(); ++s) sum += turned_reference(h[s], t[s], d[s], phi, h0);
    EXPECT_NEAR(st.cerc_net_turned[l], sum / h.size() * physics::seconds_per_year, 1e-4 * gross)
        << "phi " << phi;
  }
  EXPECT_EQ(st.cerc_net_turned[9], st.cerc.net());
}

// Transport growing along the coast takes sand away: 100 to 200 m3/yr over
// 100 m with a berm of 2 m and a closure depth of 8 m is -(1 / 10) m/yr.
TEST(sand_transport, shoreline_change) {
  SedimentParameters p;
  EXPECT_FALSE(physics::shoreline_change_rate(100.0, 0.0, 200.0, 100.0, p));  // no heights
  p.berm_height = 2.0;
  p.closure_depth = 8.0;
  EXPECT_NEAR(*physics::shoreline_change_rate(100.0, 0.0, 200.0, 100.0, p), -0.1, 1e-12);
  EXPECT_NEAR(*physics::shoreline_change_rate(200.0, 0.0, 100.0, 100.0, p), 0.1, 1e-12);
  // Stations at one place up to rounding (under a millimetre apart) have no
  // gradient between them; a millimetre and more has one.
  struct Apart {
    double x0, x1;
    bool rate;
  };
  const Apart apart[] = {{50.0, 50.0, false},
                         {1234.5678, 1234.5678 + 1e-12, false},
                         {1234.5678, std::nextafter(1234.5678, 0.0), false},
                         {100.0, 100.0009, false},
                         {100.0, 100.001, true},
                         {100.0, 99.0, true}};
  for (const Apart& a : apart) {
    SCOPED_TRACE(a.x1);
    EXPECT_EQ(physics::shoreline_change_rate(100.0, a.x0, 200.0, a.x1, p).has_value(), a.rate);
  }
}

// A station `x` m along the coast (cells of 100 m), closure depth 8 m, with a
// CERC net rate of `net` m3/yr.
report::StationResult station_at(double x, double net) {
  report::StationResult r;
  r.alongshore = x;
  r.cell = static_cast<int>(x / 100.0) + 1;
  r.beach.closure_depth = 8.0;
  report::StationTransport t;
  t.transporting_steps = 1;
  (net > 0 ? t.cerc.right : t.cerc.left) = net;
  r.series.transport = t;
  return r;
}

// Three stations along the coast, two of them at one place up to rounding:
// the interval between those two has no rate, the one from the second to the
// third has its own (-(300 - 200) / 100 / 10 = -0.1 m/yr).
TEST(sand_transport, stations_at_one_place) {
  SedimentParameters p;
  p.berm_height = 2.0;
  p.closure_depth = 8.0;
  const std::vector<report::StationResult> stations = {
      station_at(500.0, 100.0), station_at(500.0 + 1e-12, 200.0), station_at(600.0, 300.0)};
  const auto coast = report::coast_intervals(stations, p);
  ASSERT_EQ(coast.size(), 2u);
  EXPECT_FALSE(coast[0].shoreline_change);
  EXPECT_EQ(coast[0].cerc_gradient, 0.0);
  ASSERT_TRUE(coast[1].shoreline_change);
  EXPECT_NEAR(*coast[1].shoreline_change, -0.1, 1e-12);
}

// The transport charts pinned by their numbers: three stations on a coast of
// three 100 m cells, at 50, 250 and 290 m, CERC net rates 3000, -1000 and
// 3000 m3/yr. The rate chart maps 0 .. 300 m onto x 90 .. 990: the points at
// x 240, 840 and 960, their heights above the zero line as 3 : -1 : 3. With a
// berm of 2 m and a closure depth of 8 m the change is -(-4000 / 200) / 10 =
// +2 m/yr (accretion, above the zero line, x 241 .. 839) from the first to
// the second and -(4000 / 40) / 10 = -10 m/yr (erosion, below, x 841 .. 959)
// from the second to the third, bars of heights 1 : 5.
TEST(sand_transport, charts_pinned_by_their_numbers) {
  report::ReportModel model;
  model.run.shoreline = true;
  model.run.sediment.berm_height = 2.0;
  model.run.sediment.closure_depth = 8.0;
  const std::vector<float> widths = {100.0f, 100.0f, 100.0f};
  model.shore.widths = widths;
  model.shore.edges = physics::cell_edges(widths);
  model.stations = {station_at(50.0, 3000.0), station_at(250.0, -1000.0),
                    station_at(290.0, 3000.0)};
  model.coast = report::coast_intervals(model.stations, model.run.sediment);
  testing_support::ScratchDir dir;
  {
    textio::OutputSet set;
    auto out = textio::create_output(set, dir.file("page.html"));
    page::Page page{out};
    report::write_transport_section(page, model);
    textio::complete_output(set, out);
    textio::commit_outputs(set);
  }
  const std::string html = dir.read("page.html");

  const std::string rates = html.substr(html.find("<svg class=\"rates\""));
  const std::vector<double> zero = testing_support::numbers_of(rates, "<path class=\"zero\" d=\"M");
  const std::vector<double> points =
      testing_support::numbers_of(rates, "<polyline class=\"q-cerc\" points=\"");
  ASSERT_EQ(zero.size(), 3u);
  ASSERT_EQ(points.size(), 6u);
  EXPECT_NEAR(points[0], 240.0, 0.05);
  EXPECT_NEAR(points[2], 840.0, 0.05);
  EXPECT_NEAR(points[4], 960.0, 0.05);
  const double up = zero[1] - points[1];
  EXPECT_GT(up, 0.0);
  EXPECT_NEAR((zero[1] - points[3]) / up, -1.0 / 3.0, 0.01);
  EXPECT_NEAR((zero[1] - points[5]) / up, 1.0, 0.01);

  const std::string change = html.substr(html.find("<svg class=\"change\""));
  const std::vector<double> axis =
      testing_support::numbers_of(change, "<path class=\"zero\" d=\"M");
  const std::vector<double> gain = testing_support::numbers_of(change, "<rect class=\"accretion\"");
  const std::vector<double> loss = testing_support::numbers_of(change, "<rect class=\"erosion\"");
  ASSERT_EQ(axis.size(), 3u);
  ASSERT_EQ(gain.size(), 4u);  // x, y, width, height
  ASSERT_EQ(loss.size(), 4u);
  EXPECT_NEAR(gain[0], 241.0, 0.05);
  EXPECT_NEAR(gain[0] + gain[2], 839.0, 0.05);
  EXPECT_NEAR(gain[1] + gain[3], axis[1], 0.05);  // standing on the zero line
  EXPECT_NEAR(loss[0], 841.0, 0.05);
  EXPECT_NEAR(loss[0] + loss[2], 959.0, 0.05);
  EXPECT_NEAR(loss[1], axis[1], 0.05);  // hanging from it
  EXPECT_NEAR(loss[3] / gain[3], 5.0, 0.01);
}

// The coast_year example's transport table, whole: a year of hourly waves at
// 16 stations along a coast with a headland (cells 35 to 56, stations 5 to
// 8), where the transport turns round.
TEST(sand_transport, table_of_the_coast_year_example) {
  testing_support::ScratchDir dir;
  dir.copy_from_source("examples/coast_year");
  const auto r = dir.run();
  ASSERT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(
      dir.read("coast_report_transport.csv"),
      testing_support::read_source_file("tests/golden/coast_year/coast_report_transport.csv"));
}

}  // namespace
