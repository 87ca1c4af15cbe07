// Each station's beach slope and closure depth: values worked by hand (the
// slope from the depth grid, Hallermeier's rule from a station's series),
// which source each value takes, and what the page says of them.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "physics/transport.h"
#include "report/report_model.h"
#include "report/station_beach.h"
#include "report/station_results.h"

namespace {

using report::BeachSource;
using report::ClosureWaves;

// 6 m deep, 400 m from the nearest dry cell: tan beta = 6 / 400 = 0.015.
// He 4 m, Te 10 s: dc = 2.28 x 4 - 68.5 x 16 / (9.81 x 100) = 9.12 - 1.117227
// = 8.002773 m.
// A series of 1001 valid steps, Hs = 0.004 k m (k = 0 .. 1000): He lies at
// rank (1 - 12 / 8766) x 1000 = 998.631075, 3.994524 m; the steps above it
// are k = 999 and 1000 with Tp 9 and 11 s (k = 998, 20 s, is below it), so
// Te = 10 s and dc = 9.107515 - 68.5 x 15.956224 / 981 = 7.993345 m.
TEST(station_beach, slope_and_closure_depth_worked_by_hand) {
  const report::StationBeach b =
      report::station_beach(std::nullopt, std::nullopt, 6.0, 400.0, ClosureWaves{4.0, 10.0});
  EXPECT_DOUBLE_EQ(b.slope, 0.015);
  ASSERT_TRUE(b.closure_depth);
  EXPECT_NEAR(*b.closure_depth, 8.002773, 1e-6);

  std::vector<float> height(1001), period(1001, 6.0f), direction(1001, 0.0f);
  for (std::size_t k = 0; k < height.size(); ++k) height[k] = 0.004f * static_cast<float>(k);
  period[998] = 20.0f;
  period[999] = 9.0f;
  period[1000] = 11.0f;
  report::SeriesSpans spans;
  spans.height = height;
  spans.period = period;
  spans.direction = direction;
  spans.steps = height.size();
  spans.stations = 1;
  spans.depth = {6.0};
  const auto series = report::summarize_station_series(spans);
  ASSERT_TRUE(series[0].closure_waves);
  EXPECT_NEAR(series[0].closure_waves->he, 3.994524, 1e-5);
  EXPECT_DOUBLE_EQ(series[0].closure_waves->te, 10.0);
  EXPECT_NEAR(*report::hallermeier_closure_depth(*series[0].closure_waves), 7.993345, 1e-5);

  // KCE scales the CERC rate: K = 0.78 doubles the default's 0.0945871.
  physics::SedimentParameters p;
  p.cerc_coefficient = 0.78;
  EXPECT_NEAR(physics::cerc_factor(p), 2 * 0.0945871, 1e-6);
}

TEST(station_beach, source_of_each_value) {
  struct Case {
    const char* label;
    std::optional<double> given_slope, given_closure;
    double depth;
    std::optional<double> dry;
    std::optional<ClosureWaves> waves;
    double slope;
    BeachSource slope_source;
    std::optional<double> closure;
    BeachSource closure_source;
  };
  const ClosureWaves waves{4.0, 10.0};
  const auto none = std::nullopt;
  const Case cases[] = {
      {"SLO and CLO (or CLOSURE:) win", 0.05, 6.5, 6.0, 400.0, waves, 0.05, BeachSource::given, 6.5,
       BeachSource::given},
      {"the station's own", none, none, 6.0, 400.0, waves, 0.015, BeachSource::depth_grid, 8.002773,
       BeachSource::waves},
      {"no dry cell, no valid step", none, none, 6.0, none, none, 0.03, BeachSource::fallback, none,
       BeachSource::none},
      {"a dry station; waves too steep for a depth (dc below 0)", none, none, 0.0, 50.0,
       ClosureWaves{4.0, 1.0}, 0.03, BeachSource::fallback, none, BeachSource::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto b = report::station_beach(c.given_slope, c.given_closure, c.depth, c.dry, c.waves);
    EXPECT_DOUBLE_EQ(b.slope, c.slope);
    EXPECT_EQ(b.slope_source, c.slope_source);
    EXPECT_EQ(b.closure_depth.has_value(), c.closure.has_value());
    if (c.closure && b.closure_depth) {
      EXPECT_NEAR(*b.closure_depth, *c.closure, 1e-6);
    }
    EXPECT_EQ(b.closure_source, c.closure_source);
  }
}

// The page states each value's source, per group of stations where it varies.
TEST(station_beach, page_statements) {
  report::ReportModel m;
  m.stations.resize(4);
  const report::StationBeach beaches[] = {
      {0.015, BeachSource::depth_grid, 8.0, BeachSource::waves},
      {0.03, BeachSource::fallback, 7.5, BeachSource::waves},
      {0.02, BeachSource::depth_grid, 6.0, BeachSource::waves},
      {0.0125, BeachSource::depth_grid, {}, BeachSource::none},
  };
  for (std::size_t p = 0; p < 4; ++p) m.stations[p].beach = beaches[p];
  EXPECT_EQ(report::slope_statement(m),
            "0.0125 to 0.02 (from the depth grid: the station's depth over its distance to the "
            "nearest dry cell) at stations 1, 3, 4; 0.03 (default: no dry cell in the depth grid, "
            "or no depth) at station 2");
  EXPECT_TRUE(
      report::closure_statement(m).starts_with("6 to 8 m (Hallermeier 1978 from the "
                                               "station's waves"));
  EXPECT_TRUE(report::closure_statement(m).ends_with(
      " at stations 1-3; none (no valid step) at station 4"));
  m.run.beach_slope = 0.05;
  m.run.closure_depth = 8.0;
  m.run.closure_source = "the *.dun file's CLOSURE: record";
  EXPECT_EQ(report::slope_statement(m), "0.05 (SLO)");
  EXPECT_EQ(report::closure_statement(m), "8 m (the *.dun file's CLOSURE: record)");
}

}  // namespace
