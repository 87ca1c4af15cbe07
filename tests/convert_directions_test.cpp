/*
 * Tests the direction conversion end to end: the two single-turn azimuth corrections, reflecting a
 * table of directions into a full or half turn, convert_directions choosing world or
 * shoreline-relative directions by output format, cell centres taken from 4-byte prefix sums of
 * the cell widths, and station placement by rotating grid positions about the wave grid origin.
 * one_column builds the single-column tables the cases feed in, and run_directions prepares a
 * one-station RunContext, runs phase 10 and keeps what it printed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "context/run_parameters.h"
#include "convert/directions.h"
#include "convert/station_positions.h"
#include "tests/support.h"

namespace {

// Builds a table with one row per value and one column, so flat index k is row k; create_table
// sizes and zero-fills it before the values are copied in.
context::Table<double> one_column(const std::vector<double>& values) {
  context::Table<double> t;
  context::create_table(t, static_cast<std::int32_t>(values.size()), 1, 0.0);
  for (std::size_t k = 0; k < values.size(); ++k) t.values[k] = values[k];
  return t;
}

// Each applies its correction once only: a value past one turn stays outside.
TEST(azimuth_corrections, single_correction) {
  struct Case {
    double (*correct)(double);
    double a, expected;
  };
  const auto from_270 = convert::azimuth_from_270;
  const auto less_90 = convert::azimuth_less_90;
  // The expected values match 270 - a for from_270 and a - 90 for less_90, each plus one turn only
  // when negative: 270 - 640 = -370, + 360 = -10, which stays negative; 270 - (-90) = 360 is left
  // at 360.
  const Case cases[] = {
      {from_270, 0.0, 270.0},   {from_270, 300.0, 330.0}, {from_270, 270.0, 0.0},
      {from_270, -89.0, 359.0}, {from_270, -90.0, 360.0}, {from_270, 629.0, 1.0},
      {from_270, 640.0, -10.0}, {from_270, 700.0, -70.0}, {less_90, 330.0, 240.0},
      {less_90, 90.0, 0.0},     {less_90, 0.0, 270.0},    {less_90, -270.0, 0.0},
      {less_90, 449.0, 359.0},  {less_90, 450.0, 360.0},  {less_90, -300.0, -30.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a);
    EXPECT_DOUBLE_EQ(c.correct(c.a), c.expected);
  }
}

// Into a full turn (offset 270 is wave azimuth 0): c - direction, then the
// two corrections, each once only (c 0, direction 600: -600 + 360 = -240,
// + 360 = 120; direction 1000: still negative). Into half turns: the first
// correction only.
TEST(reflect_directions, into_full_and_half_turns) {
  const auto full = convert::reflect_directions_360;
  const auto half = convert::reflect_directions_180;
  // Both reflections are held through decltype(full), so the table only compiles while the 180 and
  // 360 variants share one signature.
  const struct {
    decltype(full) reflect;
    double c, direction, expected;
  } cases[] = {
      {full, 270.0, 90.0, 180.0},   {full, 270.0, 270.0, 0.0},   {full, 270.0, 300.0, 330.0},
      {full, 270.0, -90.0, 0.0},    {full, 330.0, 0.0, 330.0},   {full, 0.0, 180.0, 180.0},
      {full, 0.0, -180.0, 180.0},   {full, 360.0, 0.0, 0.0},     {full, 0.0, 30.0, 330.0},
      {full, 0.0, 540.0, 180.0},    {full, 0.0, -540.0, 180.0},  {full, 0.0, 600.0, 120.0},
      {full, 0.0, 1000.0, -280.0},  {half, 240.0, 80.0, 160.0},  {half, 240.0, 60.0, 180.0},
      {half, 240.0, 420.0, -180.0}, {half, 240.0, 50.0, -170.0}, {half, 240.0, 230.0, 10.0},
      {half, 0.0, -181.0, -179.0},  {half, 0.0, 720.0, -360.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.c) + " " + std::to_string(c.direction));
    context::Table<double> target;
    // One event, one station, single-value source; the result is read from the first element of
    // target.
    c.reflect(1, 1, one_column({c.direction}), c.c, target, 1);
    EXPECT_DOUBLE_EQ(target.values[0], c.expected);
  }
}

// Only the events and stations inside the counts are corrected, into a table
// of their own or in place.
TEST(reflect_directions, corrects_only_inside_the_counts) {
  context::Table<double> source;
  context::create_table(source, 2, 2, 0.0);
  source.values = {90.0, -100.0, -100.0, -100.0};  // (e, s): (1,1) (2,1) (1,2) (2,2)
  for (const bool in_place : {false, true}) {
    SCOPED_TRACE(in_place);
    // In place, target starts as a copy of source and is passed as both source and destination;
    // otherwise it starts empty and must take its shape from source.
    context::Table<double> target = in_place ? source : context::Table<double>{};
    convert::reflect_directions_360(1, 1, in_place ? target : source, 270.0, target);
    // Every element gets c minus its direction, 270 - (-100) = 370, but only the element inside
    // the counts (270 - 90 = 180) is corrected, so 370 survives past one turn everywhere else.
    EXPECT_EQ(testing_support::elements(target), (std::vector<double>{180.0, 370.0, 370.0, 370.0}));
    // Reset before the second call, because in place the first call has already overwritten
    // target.
    target = in_place ? source : context::Table<double>{};
    convert::reflect_directions_180(2, 1, in_place ? target : source, 270.0, target);
    // With counts 2 and 1 the first and third values are corrected (370 becomes 10 at the third)
    // while the second and fourth keep 370.
    EXPECT_EQ(testing_support::elements(target), (std::vector<double>{180.0, 370.0, 10.0, 370.0}));
    EXPECT_EQ(target.rows, 2);
    EXPECT_EQ(target.columns, 2);
  }
}

// Phase 10 for one station with the given model directions.
struct DirectionRun {
  context::RunContext ctx;
  std::string console;
};

void run_directions(DirectionRun& r, const char* format, double wave_azimuth, double shore_azimuth,
                    const std::vector<double>& directions) {
  // The capture lasts for the whole function, so everything convert_directions prints is in
  // console.text() when it is read.
  testing_support::CapturedConsole console(r.ctx);
  r.ctx.params.output_format = context::fixed_text(format, context::output_format_length);
  r.ctx.params.shore_azimuth = shore_azimuth;
  r.ctx.wave_azimuth = wave_azimuth;
  r.ctx.station_count = 1;
  r.ctx.input_event_count = static_cast<std::int32_t>(directions.size());
  r.ctx.wave_direction = one_column(directions);
  convert::convert_directions(r.ctx);
  r.console = console.text();
}

TEST(convert_directions, shoreline_azimuth_defaulted_with_warning) {
  DirectionRun r;
  run_directions(r, context::dunelot_format, 30.0, -99999.0, {200.0, 10.0});
  EXPECT_DOUBLE_EQ(r.ctx.params.shore_azimuth, 330.0);
  // Both offsets of 240 give the expected directions: 240 - 200 = 40 and 240 - 10 = 230 in world
  // terms, then 240 - 40 = 200, past the half turn, -160, and 240 - 230 = 10.
  EXPECT_DOUBLE_EQ(r.ctx.world_offset, 240.0);
  EXPECT_DOUBLE_EQ(r.ctx.shore_offset, 240.0);
  // World directions 40 and 230, then relative to the shoreline:
  EXPECT_EQ(testing_support::elements(r.ctx.selected_direction),
            (std::vector<double>{-160.0, 10.0}));
  EXPECT_EQ(r.ctx.selected_direction.rows, 2);
  EXPECT_EQ(r.ctx.selected_direction.columns, 1);
  // Each record ends in CRLF, and each azimuth is printed with three spaces before it and five
  // after.
  EXPECT_EQ(r.console, testing_support::crlf_records(
                           {" WARNING: No Dunelot Azimuth specified in ctrl file!",
                            "      Setting Dunelot Grid Azimuth to correspond to ",
                            "      Input KRV-Wave Grid Azimuth: " + std::string(3, ' ') +
                                "30.0000000000000" + std::string(5, ' '),
                            "      New Dunelot Grid Azimuth: " + std::string(3, ' ') +
                                "330.000000000000" + std::string(5, ' '),
                            "", "  ****************************************************** ", ""}));
}

TEST(convert_directions, azimuth_threshold) {
  struct Case {
    double given, used;
    bool warned;
  };
  // The default applies at -9999 and below and not at -9998.9; a warning is printed exactly when
  // the default is applied.
  const Case cases[] = {{-9999.0, 330.0, true},
                        {-10000.0, 330.0, true},
                        {-9998.9, -9998.9, false},
                        {45.0, 45.0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    DirectionRun r;
    run_directions(r, context::dunelot_format, 30.0, c.given, {200.0});
    EXPECT_DOUBLE_EQ(r.ctx.params.shore_azimuth, c.used);
    EXPECT_EQ(!r.console.empty(), c.warned);
  }
}

TEST(convert_directions, map_output_keeps_world_directions_silently) {
  // Any format name other than the shoreline one behaves like the map format.
  for (const char* format : {context::map_format, "Something_Else"}) {
    SCOPED_TRACE(format);
    DirectionRun r;
    run_directions(r, format, 0.0, -99999.0, {90.0, 270.0, 300.0, -90.0});
    EXPECT_TRUE(r.console.empty());
    EXPECT_DOUBLE_EQ(r.ctx.params.shore_azimuth, -99999.0);
    // Wave azimuth 0 gives offset 270: 270 - 300 = -30, + 360 = 330, and 270 - (-90) = 360 is
    // reduced to 0.
    EXPECT_EQ(testing_support::elements(r.ctx.selected_direction),
              (std::vector<double>{180.0, 0.0, 330.0, 0.0}));
  }
}

TEST(cell_centre, four_byte_sums) {
  const std::vector<float> widths = {10.0f, 20.0f, 0.1f, 0.2f};
  const std::vector<float> sums = convert::width_prefix_sums(widths);
  struct Case {
    std::int32_t cell;
    double expected;
  };
  // Outside the grid (0, -2, 5): held to its edges, never read beyond the widths.
  const Case cases[] = {{1, 5.0},
                        {2, 20.0},
                        {3, static_cast<double>(30.0f + 0.5f * 0.1f)},
                        {4, static_cast<double>((30.0f + 0.1f) + 0.5f * 0.2f)},
                        {0, 0.0},
                        {-2, 0.0},
                        {5, static_cast<double>(((30.0f + 0.1f) + 0.2f))}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    // EXPECT_EQ rather than a tolerance, because the centre must keep the float rounding of the
    // sums exactly.
    EXPECT_EQ(convert::cell_centre(sums, widths, c.cell), c.expected);
  }
  // The 4-byte sum differs from the 8-byte one, and the centre keeps it.
  EXPECT_NE(convert::cell_centre(sums, widths, 4), 30.0 + 0.1 + 0.1);
}

TEST(place_stations, rotation_about_the_origin) {
  struct Case {
    double azimuth;
    std::int32_t i, j;
    double x, y;
  };
  // Uniform widths of 10; origin (1000, 2000).
  const Case cases[] = {
      {0.0, 1, 1, 1005.0, 2005.0}, {90.0, 1, 1, 995.0, 2005.0}, {180.0, 1, 1, 995.0, 1995.0},
      {0.0, 3, 2, 1025.0, 2015.0}, {90.0, 3, 2, 985.0, 2025.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.azimuth) + " " + std::to_string(c.i));
    context::RunContext ctx;
    ctx.station_count = 1;
    ctx.station_i = {c.i};
    ctx.station_j = {c.j};
    ctx.cell_widths_i.assign(4, 10.0f);
    ctx.cell_widths_j.assign(4, 10.0f);
    ctx.wave_origin_x = 1000.0;
    ctx.wave_origin_y = 2000.0;
    ctx.wave_azimuth = c.azimuth;
    convert::place_stations(ctx);
    EXPECT_NEAR(ctx.station_x[0], c.x, 1e-9);
    EXPECT_NEAR(ctx.station_y[0], c.y, 1e-9);
    EXPECT_EQ(ctx.station_grid_x[0], 10.0 * c.i - 5.0);
    EXPECT_EQ(ctx.station_grid_y[0], 10.0 * c.j - 5.0);
  }
}

TEST(place_stations, azimuth_ninety_is_exact_at_grid_scale) {
  double cos_a, sin_a;
  // The cosine and sine come back through the two references; at 90 they must be exact enough for
  // 1000 - 5 to land on 995 within the few units in the last place that EXPECT_DOUBLE_EQ allows.
  convert::azimuth_cos_sin(90.0, cos_a, sin_a);
  const convert::MapPoint p = convert::rotate_to_map(5.0, 5.0, 1000.0, 2000.0, cos_a, sin_a);
  EXPECT_DOUBLE_EQ(p.x, 995.0);
  EXPECT_DOUBLE_EQ(p.y, 2005.0);
}

}  // namespace
