// quilbar reduce: the period percentages worked by hand, the four methods on
// a climate built here, the frequency file read by a steady-state run whose
// transport is the reduced one, and the series it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "reduce/percentages.h"
#include "reduce/quality.h"
#include "reduce/reduction.h"
#include "support.h"

namespace {

using testing_support::RunResult;
using testing_support::ScratchDir;

// Condition and month of six records over two periods (Jan-Jun, Jul-Dec):
// period 1 holds conditions 1, 1, 2, 3, period 2 holds 2, 3. Each period
// adds up to 100 / 2: period 1 gives 50 x 2/4 = 25, 50 x 1/4 = 12.5 twice;
// period 2 gives 0, 25, 25. Starting the periods in July swaps them. With
// 10 steps (5 a period) the ideal repetitions 2.5, 1.25, 1.25 round down to
// 2, 1, 1 and the largest remainder adds 1 to the first: 3, 1, 1 (30, 10,
// 10 %); period 2: 0, 2.5, 2.5 gives 0, 3, 2 (the first of equal
// remainders).
TEST(reduce_percentages, periods_worked_by_hand) {
  const std::vector<std::int32_t> condition = {0, 0, 1, 2, 1, 2};
  const std::vector<std::uint8_t> month = {1, 3, 6, 2, 7, 12};
  struct Case {
    int first_month;
    std::optional<std::int32_t> steps;
    std::vector<float> percent;  // condition-major
    std::vector<std::int32_t> repeats;
  };
  const Case cases[] = {
      {1, std::nullopt, {25.0f, 0.0f, 12.5f, 25.0f, 12.5f, 25.0f}, {}},
      {7, std::nullopt, {0.0f, 25.0f, 25.0f, 12.5f, 25.0f, 12.5f}, {}},
      {1, 10, {30.0f, 0.0f, 10.0f, 30.0f, 10.0f, 20.0f}, {3, 0, 1, 3, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first_month);
    const reduce::PeriodTable t =
        reduce::period_percentages(condition, month, 3, 2, c.first_month, c.steps);
    EXPECT_EQ(t.percent, c.percent);
    EXPECT_EQ(t.repeats, c.repeats);
  }
  // The steady-state run's rounding: halves away from zero, in 4-byte reals.
  EXPECT_EQ(reduce::repetitions(25.0f, 10), 3);
  EXPECT_EQ(reduce::repetitions(35.0f, 10), 4);
  EXPECT_EQ(reduce::repetitions(100.0f / 3.0f, 10), 3);
  EXPECT_EQ(reduce::period_of(12, 12, 4), 0);
  EXPECT_EQ(reduce::period_of(11, 12, 4), 3);
}

// Whatever the shares and the steps, the repetitions of every period add up
// to its steps and the written percentages give exactly those repetitions.
TEST(reduce_percentages, steps_fill_every_period_exactly) {
  std::uint32_t seed = 7;
  const auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (const std::int32_t steps : {12, 97, 730, 8760, 87661, 262980}) {
    for (const int periods : {1, 4, 12}) {
      std::vector<std::int32_t> condition(5000);
      std::vector<std::uint8_t> month(5000);
      for (std::size_t k = 0; k < condition.size(); ++k) {
        condition[k] = static_cast<std::int32_t>(next() % 13 % (1 + next() % 13));
        month[k] = static_cast<std::uint8_t>(1 + next() % 12);
      }
      const reduce::PeriodTable t =
          reduce::period_percentages(condition, month, 13, periods, 3, steps);
      for (int p = 0; p < periods; ++p) {
        std::int32_t sum = 0;
        for (int e = 0; e < 13; ++e) {
          EXPECT_EQ(reduce::repetitions(t.at(e, p), steps),
                    t.repeats[static_cast<std::size_t>(e * periods + p)]);
          sum += reduce::repetitions(t.at(e, p), steps);
        }
        EXPECT_EQ(sum, steps / periods) << steps << " steps, period " << p;
      }
    }
  }
}

// Two years hourly: waves from 272 and 228 degrees (theta -22 and +22 at a
// normal of 250), the southern family mostly in summer, a winter of higher
// waves, 2 % calm and 3 % offshore hours.
reduce::Series built_series() {
  reduce::Series s;
  std::uint32_t seed = 11;
  const auto uniform = [&] { return ((seed = seed * 1664525u + 1013904223u) >> 8) / 16777216.0; };
  double log_hs = 0.0, noise = 0.0;
  int family = 0;
  const std::int64_t start = reduce::days_from_civil(2001, 1, 1) * 86400;
  for (int h = 0; h < 2 * 8760; ++h) {
    const double day = h / 24.0, season = std::cos(2.0 * M_PI * (day - 15.0) / 365.0);
    if (uniform() < 1.0 / 72.0)
      family = uniform() < 0.35 - 0.25 * season ? 1 : 0;
    log_hs = 0.985 * log_hs + 0.08 * (uniform() - 0.5) * 3.4;
    noise = 0.97 * noise + 2.4 * (uniform() - 0.5) * 3.4;
    double hs = (family == 0 ? 1.4 : 1.1) * (1.0 + 0.3 * season) * std::exp(log_hs);
    double tp = (family == 0 ? 6.0 : 8.0) + 2.0 * std::sqrt(hs);
    double dir = (family == 0 ? 272.0 : 228.0) + noise;
    const double u = uniform();
    if (u < 0.02)
      hs = tp = 0.0;
    else if (u < 0.05)
      dir = 70.0 + 30.0 * (uniform() - 0.5);
    const std::int64_t t = start + h * 3600;
    s.hs.push_back(static_cast<float>(hs));
    s.tp.push_back(static_cast<float>(tp));
    s.dir.push_back(static_cast<float>(dir));
    s.first_second = h == 0 ? t : s.first_second;
    s.last_second = t;
    s.month.push_back(
        static_cast<std::uint8_t>(1 + std::min(11, static_cast<int>(day) % 365 / 31)));
  }
  s.records = static_cast<std::int64_t>(s.size());
  return s;
}

TEST(reduce_methods, transport_meets_the_targets_and_is_best_on_the_curve) {
  const reduce::Series s = built_series();
  reduce::ReduceOptions o;
  o.normal = 250.0;
  o.depth = 30.0;
  for (const int periods : {1, 12}) {
    SCOPED_TRACE(periods);
    o.periods = periods;
    const reduce::RateModel m = reduce::rate_model(o);
    const reduce::RecordRates r = reduce::record_rates(m, s);
    double transport_curve = 0.0, best_other = 1e9;
    for (const reduce::Method method : reduce::all_methods) {
      SCOPED_TRACE(reduce::method_name(method));
      const reduce::Reduction red = reduce::reduce_by(method, o, s, r, m);
      const auto n = static_cast<int>(red.conditions.size());
      const reduce::PeriodTable t =
          reduce::period_percentages(red.condition_of, s.month, n, periods, 1, std::nullopt);
      const reduce::Quality q = reduce::quality_of(red, t, s, r, 1);
      // Equal-width bins may be empty and are left out.
      EXPECT_LE(n, 13);
      EXPECT_GE(n, method == reduce::Method::fixed ? 2 : 13);
      EXPECT_TRUE(red.conditions.back().calm);
      std::int64_t records = 0;
      for (const reduce::Condition& c : red.conditions) records += c.records;
      EXPECT_EQ(records, s.records);
      for (int p = 0; p < periods; ++p) {
        double sum = 0.0;
        for (int e = 0; e < n; ++e) sum += t.at(e, p);
        EXPECT_NEAR(sum, 100.0 / periods, 1e-4);
      }
      if (method == reduce::Method::transport) {
        // With 12 periods the steady-state run weighs each month alike, the
        // series by its days: on this strongly seasonal climate that alone
        // makes about -1.5 %; the conditions' own part stays small.
        EXPECT_LT(std::abs(q.net_error - q.period_weighting), 0.5);
        if (periods == 1) {
          EXPECT_LT(std::abs(q.gross_error), 0.5);
          EXPECT_LT(q.curve_error, 2.0);
          ASSERT_TRUE(q.equilibrium_error());
          EXPECT_LT(std::abs(*q.equilibrium_error()), 0.2);
        }
        transport_curve = q.curve_error;
      } else {
        best_other = std::min(best_other, q.curve_error);
      }
    }
    if (periods == 1) {
      EXPECT_LT(transport_curve, best_other);
    }
  }
}

// A series of `hours` hourly records over the two families, as text.
std::string series_text(int hours) {
  std::ostringstream text;
  text << "# two families\nTime;Hs;Tp;Dir;source\n";
  for (int h = 0; h < hours; ++h) {
    const int day = 1 + h / 24, hour = h % 24;
    const double hs = 0.6 + 0.9 * std::abs(std::sin(h * 0.05)) + 0.002 * (h % 7);
    const double dir = (h / 30) % 3 == 0 ? 228.0 + (h % 11) : 266.0 + (h % 13);
    text << "2020-" << (day > 31 ? "02-" : "01-") << (day > 31 ? day - 31 : day) / 10
         << (day > 31 ? day - 31 : day) % 10 << 'T' << hour / 10 << hour % 10 << ":00Z;"
         << (h % 50 == 7 ? 0.0 : hs) << ';' << (h % 50 == 7 ? 0.0 : 6.0 + hs * 2.0) << ';' << dir
         << ";model\n";
  }
  return text.str();
}

// The number after `label` on the console.
double console_number(const std::string& out, const std::string& label, int which) {
  std::istringstream line(out.substr(out.find(label) + label.size()));
  double v = 0.0;
  for (int k = 0; k <= which; ++k) line >> v;
  return v;
}

// The CERC net rate of station 1 in a run report's transport table.
double report_net(const ScratchDir& dir) {
  const std::string csv = dir.read("r_transport.csv");
  // The column by its name in the heading.
  const std::string heading = csv.substr(0, csv.find("cerc_net_m3_per_yr"));
  const auto column = std::count(heading.begin(), heading.end(), ',');
  std::istringstream rows(csv.substr(csv.find('\n') + 1));
  std::string field;
  for (int k = 0; k <= column; ++k) std::getline(rows, field, ',');
  return std::stod(field);
}

// A Dunelot run of one station in 20 m of water whose shoreline grid faces
// 250 degrees (AZI 340): with the wave grid's azimuth 0 a model direction
// 270 - d is the compass direction d.
void write_station_case(const ScratchDir& dir, const std::vector<std::array<double, 3>>& events,
                        const std::string& mode) {
  write_case(dir, {.ni = 20,
                   .nj = 4,
                   .depth = [](int, int) { return 20.0; },
                   .stations = {{2, 1}},
                   .steps = static_cast<int>(events.size()),
                   .wave =
                       [&](int e, int) {
                         std::ostringstream r;
                         r.precision(9);
                         const auto& [hs, tp, d] = events[static_cast<std::size_t>(e)];
                         r << hs << ' ' << tp << ' ' << 270.0 - d;
                         return r.str();
                       },
                   .control = "STA 20200101000000\nFOR Dunelot_Wave_File\nDUN none.dun\nX0: 0.0\n"
                              "Y0: 0.0\nAZI 340.0\nNX: 3\nDX: 10.0\nREPORT r.html\n" +
                              mode});
}

TEST(reduce_end_to_end, steady_state_run_of_the_frequency_file_gives_the_reduced_rate) {
  ScratchDir dir;
  const int hours = 1400;
  dir.write("s.txt", series_text(hours));
  const RunResult r = dir.run_with_arguments(
      "reduce s.txt --normal 250 --depth 20 --bins 2x2 --periods 2 --steps 240");
  ASSERT_EQ(r.exit_status, 0) << r.err;
  const std::string label = "Net rate at the normal, m3/yr";
  const double full = console_number(r.out, label, 0), reduced = console_number(r.out, label, 1);

  // The page is well-formed XML.
  const std::string parse =
      "python3 -c 'import sys, xml.dom.minidom as m; m.parse(sys.argv[1])' '" +
      dir.file("s_reduction.html") + "' 2>&1";
  EXPECT_EQ(std::system(parse.c_str()), 0);

  // Hs, Tp and direction of each record after the heading's `skip` records.
  const auto events = [](const std::string& text, int skip, const char* format) {
    std::vector<std::array<double, 3>> read;
    std::istringstream rows(text);
    std::string row;
    for (int k = 0; k < skip; ++k) std::getline(rows, row);
    while (std::getline(rows, row)) {
      std::array<double, 3> c{};
      std::sscanf(row.c_str(), format, &c[0], &c[1], &c[2]);
      read.push_back(c);
    }
    return read;
  };
  // The conditions, unchanged, as the stations' events.
  const auto conditions = events(dir.read("s_conditions.csv"), 1, "%*d,%lf,%lf,%lf");
  ASSERT_EQ(conditions.size(), 5u);
  ScratchDir steady;
  write_station_case(steady, conditions, "KRV 0\nFRE f.txt\nTSO 240.0\nNTI 2\n");
  steady.write("f.txt", dir.read("s_frequency.txt"));
  const RunResult a = steady.run();
  ASSERT_EQ(a.exit_status, 0) << a.out << a.err;
  EXPECT_NEAR(report_net(steady), reduced, 1.0 + 1e-5 * std::abs(reduced));
  EXPECT_EQ(steady.read("r.html").find("asks for"), std::string::npos);

  // The whole series as a time series.
  ScratchDir whole;
  write_station_case(whole, events(series_text(hours), 2, "%*[^;];%lf;%lf;%lf"), "KRV 1\n");
  const RunResult b = whole.run();
  ASSERT_EQ(b.exit_status, 0) << b.out << b.err;
  EXPECT_NEAR(report_net(whole), full, 1.0 + 1e-5 * std::abs(full));
}

TEST(reduce_bad_input, refused_with_one_line_and_nothing_written) {
  const std::string head = "time,hs,tp,dir\n";
  std::string calm = head, few = head, fill = head;
  for (int h = 0; h < 30; ++h) {
    const std::string t =
        "2020-01-02 " + std::to_string(10 + h / 60) + ":" + std::to_string(10 + h % 50) + ",";
    calm += t + (h % 2 ? "0,0,250\n" : "1.0,8,70\n");
    few += t + "1.0,8,240\n";
    fill += t + (h < 3 ? "1.0,8,240\n" : "-999,-999,-999\n");
  }
  struct Case {
    std::string series, arguments, message;
    int status;
    std::string name = "s.csv";
  };
  const Case cases[] = {
      {"2020-01-01 00:00,1,8,250\n", "",
       "s.csv:1: no header: the first record names none of the columns time, hs, tp, dir", 1},
      {"Date,Hs,Dir\n", "", "s.csv:1: the header names no 'tp' column", 1},
      {head + "2020-02-30 00:00,1,8,250\n", "", "s.csv:2: bad time '2020-02-30 00:00'", 1},
      {head + "2020-01-01T01:00,1,8,250\n2020-01-01T00:30,1,8,250\n", "",
       "s.csv:3: the time '2020-01-01T00:30' does not come after the record before", 1},
      {fill, "", "s.csv: 3 records carry waves toward the shore, fewer than the 12 conditions", 1},
      {calm, "", "s.csv: no record moves sand: every one is calm or directed offshore", 1},
      {few, "--bins 2x3 --method kmeans --conditions 40",
       "s.csv: 30 records carry waves toward the shore, fewer than the 40 conditions", 1},
      // Refused options (exit status 2) end with where the options are listed.
      {few, "--nomal 250", "unknown option '--nomal'", 2},
      {few, "--bins 3x3",
       "option '--bins': the transport method needs an even number of direction bins, not 3", 2},
      {few, "--out s --periods 1", "option '--out': s_frequency.txt would replace the series", 2,
       "s_frequency.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ScratchDir dir;
    dir.write(c.name, c.series);
    const bool normal_given = c.arguments.find("nomal") == std::string::npos;
    const RunResult r = dir.run_with_arguments("reduce " + c.name + " " + c.arguments +
                                               (normal_given ? " --normal 250" : ""));
    EXPECT_EQ(r.exit_status, c.status);
    EXPECT_EQ(r.err, "quilbar reduce: " + c.message +
                         (c.status == 2 ? " (quilbar reduce --help lists the options)\n" : "\n"));
    EXPECT_EQ(testing_support::folder_snapshot(dir).size(), 1u);
  }
}

}  // namespace
