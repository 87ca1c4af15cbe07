/*
 * Gathers a narrow model of a finished run from its context and writes the report page and its CSV
 * tables from it through the run's output set. write_run_report first rejects any report name that
 * lands on an output already made. report_model then fills the run facts, the wave grid frame, the
 * shore axis (Dunelot output only), the station results, the checks, the coast intervals and the
 * file list, each step reading what the earlier ones set. Each report name is created, written by
 * the writer its position picks and completed, and the console then gets the checks and their
 * verdict. series_spans serves the statistics separately, over the same output series.
 */
#include "report/run_report.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "context/console.h"
#include "convert/directions.h"
#include "convert/station_positions.h"
#include "physics/wave_physics.h"
#include "report/csv_files.h"
#include "report/html_page.h"
#include "report/report_model.h"
#include "textio/free_writer.h"
#include "textio/output_set.h"
#include "wavemodel/depth_grid.h"

namespace report {

using namespace physics;
namespace {

// A file that cannot be sized, such as a missing one, gives nothing rather than throwing, as the
// error_code overload reports through error.
std::optional<std::uintmax_t> size_of(const std::string& path) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(path, error);
  if (error)
    return std::nullopt;
  return bytes;
}

// The same file, however the two names spell it.
bool same_target(const std::string& a, const std::string& b) {
  std::error_code error;
  // The comparison is lexical: "out/../r.html" and "r.html" from the same working folder match,
  // but links are not followed, so two names that reach one file through a link count as
  // different.
  const auto full_a = std::filesystem::absolute(a, error).lexically_normal();
  const auto full_b = std::filesystem::absolute(b, error).lexically_normal();
  return full_a == full_b;
}

PageFiles files_of_the_run(const context::RunContext& ctx, const std::vector<std::string>& report) {
  PageFiles files;
  for (const context::InputFile& f : context::input_files(ctx.params)) {
    const auto bytes = size_of(f.name);
    // Inputs read only when present are listed only if they could be sized; every other input is
    // listed, with no size when it is missing.
    if (bytes || !f.only_when_there)
      files.read.push_back({f.name, bytes, f.what});
  }
  for (const textio::OutputSummary& made : textio::outputs_made(ctx.outputs))
    files.written.push_back({made.name, made.bytes, ""});
  // Notes go by position, so the names must come in report_file_names' order and be at most four;
  // the report files get no size, as they are not yet written.
  constexpr const char* notes[] = {"this page", "station table", "cell table",
                                   "sand transport table"};
  for (std::size_t k = 0; k < report.size(); ++k)
    files.written.push_back({report[k], std::nullopt, notes[k]});
  return files;
}

// A long text as console records broken between words, the records after the
// first indented, each within the console's 80 columns.
void print_wrapped(textio::OutputFile& console, std::string_view text) {
  constexpr std::size_t width = 78;
  std::string_view indent;
  while (!text.empty()) {
    std::size_t cut = text.size();
    if (indent.size() + text.size() > width) {
      // The last space at or before the room left ends the record: a 100-character text with
      // spaces at 70 and 80 gives a first record of 70 characters, and the 29 after the space fit
      // behind the four-space indent. A word longer than the room is cut at the room's width.
      cut = text.rfind(' ', width - indent.size());
      if (cut == std::string_view::npos || cut == 0)
        cut = std::min(text.size(), width - indent.size());
    }
    textio::write_free(console, std::string(indent).append(text.substr(0, cut)));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    indent = "    ";
  }
}

// The page's Checks section as console records, for a check-only run: each
// flag raised with its stations and what it usually means, then each check
// of the whole run, in the page's order.
void print_checks(textio::OutputFile& console, const ReportModel& model) {
  bool any = false;
  for (const StationFlag f : all_flags) {
    std::string with;
    std::size_t count = 0;
    for (std::size_t p = 0; p < model.stations.size(); ++p) {
      if ((model.stations[p].flags & f) == 0)
        continue;
      // Station numbers count from 1, as the page shows them: stations 0 and 4 with a flag print
      // as "1, 5".
      with += (count++ == 0 ? "" : ", ") + std::to_string(p + 1);
    }
    if (count == 0)
      continue;
    any = true;
    print_wrapped(console, "Check: " + flag_names(f) + (count == 1 ? " station " : " stations ") +
                               with + ": " + flag_explanation(f) + ".");
  }
  for (const RunCheck& c : model.checks) {
    any = true;
    print_wrapped(console, "Check: " + c.name + ": " + c.text + ".");
  }
  // One record still closes the section when nothing was raised, so a check-only run states its
  // outcome even then.
  if (!any)
    print_wrapped(console, "Check: no station is flagged and the run raises no check.");
}

// The record that ends the report's console block: how many stations are
// flagged, with each flag's count, and the run checks raised.
std::string checks_verdict(const ReportModel& model) {
  std::size_t flagged = 0;
  // flagged counts stations with any flag; the per-flag counts below can add up to more, as one
  // station may carry several flags.
  for (const StationResult& r : model.stations) flagged += r.flags != 0 ? 1 : 0;
  std::string text = "Run report checks: ";
  if (flagged == 0) {
    text += "no station flagged, ";
  } else {
    // With 3 of 10 stations flagged, two by flag A and one by flag B, and no run check, the record
    // reads "Run report checks: 3 of 10 stations flagged (A 2, B 1); no run check raised".
    text += std::to_string(flagged) + " of " + std::to_string(model.stations.size()) +
            " stations flagged (";
    const char* between = "";
    for (const StationFlag f : all_flags) {
      std::size_t count = 0;
      for (const StationResult& r : model.stations) count += (r.flags & f) != 0 ? 1 : 0;
      if (count == 0)
        continue;
      text += between + flag_names(f) + " " + std::to_string(count);
      between = ", ";
    }
    text += "); ";
  }
  if (model.checks.empty()) {
    text += "no run check raised";
  } else {
    text += "run checks: ";
    for (std::size_t k = 0; k < model.checks.size(); ++k)
      text += (k == 0 ? "" : ", ") + model.checks[k].name;
  }
  return text;
}

WaveGridFrame wave_grid_frame(const context::RunContext& ctx) {
  WaveGridFrame g;
  g.origin = {ctx.wave_origin_x, ctx.wave_origin_y};
  g.azimuth = ctx.wave_azimuth;
  double cos_a = 1.0, sin_a = 0.0;
  convert::azimuth_cos_sin(ctx.wave_azimuth, cos_a, sin_a);
  // The conversion's rotation: grid (x, y) to map (x cos - y sin, x sin + y cos).
  g.i_axis = {cos_a, sin_a};
  g.j_axis = {-sin_a, cos_a};
  g.edges_i = cell_edges(ctx.cell_widths_i);
  g.edges_j = cell_edges(ctx.cell_widths_j);
  g.ni = ctx.grid_ni;
  g.nj = ctx.grid_nj;
  // Depths are seen only when the table holds exactly ni x nj values, a negative count being taken
  // as 0; otherwise depth stays empty and the frame carries no depths.
  if (ctx.depth_grid.values.size() ==
      static_cast<std::size_t>(std::max(0, g.ni)) * static_cast<std::size_t>(std::max(0, g.nj)))
    g.depth = ctx.depth_grid.values;
  return g;
}

ShoreAxis shore_axis(const context::RunContext& ctx) {
  ShoreAxis s;
  s.origin = {ctx.params.shore_x0, ctx.params.shore_y0};
  s.azimuth = ctx.params.shore_azimuth;
  const double a = s.azimuth * degree;
  // The azimuth is a compass bearing, clockwise from north, so the unit vector is (sin, cos): 90
  // degrees gives (1, 0), east.
  s.along = {std::sin(a), std::cos(a)};
  s.offset = convert::azimuth_less_90(s.azimuth);
  // widths is a span over the context's table, so the model must not outlive ctx.
  s.widths = ctx.shore_cell_width;
  s.edges = cell_edges(ctx.shore_cell_width);
  return s;
}

// A value from its keyword, else from a record of the *.dun file, with where
// it came from.
void given_or_from_dun(const std::optional<double>& given, const std::optional<double>& dun,
                       const char* keyword, const char* record, std::optional<double>& value,
                       std::string& source) {
  // The keyword wins over the *.dun record; with neither, value and source are left as they were.
  if (given) {
    value = given;
    source = keyword;
  } else if (dun) {
    value = dun;
    source = std::string("the *.dun file's ") + record + " record";
  }
}

SedimentParameters sediment_parameters(const context::RunParameters& p) {
  SedimentParameters s;
  const auto take = [](const std::optional<double>& given, const char* keyword, double& value,
                       std::string& source) {
    // Only a given value replaces what SedimentParameters already holds, and only then is a source
    // named.
    if (given) {
      value = *given;
      source = keyword;
    }
  };
  take(p.d50_mm, "D50", s.d50_mm, s.d50_source);
  take(p.beach_slope, "SLO", s.slope, s.slope_source);
  take(p.breaker_index, "GAM", s.breaker_index, s.breaker_source);
  take(p.porosity, "POR", s.porosity, s.porosity_source);
  take(p.cerc_coefficient, "KCE", s.cerc_coefficient, s.cerc_source);
  given_or_from_dun(p.berm_height, p.dun_berm_height, "BER", "BERM:", s.berm_height, s.berm_source);
  given_or_from_dun(p.closure_depth, p.dun_closure_depth, "CLO", "CLOSURE:", s.closure_depth,
                    s.closure_source);
  return s;
}

RunFacts run_facts(const context::RunContext& ctx) {
  const auto& p = ctx.params;
  RunFacts f;
  f.shoreline = context::is_dunelot_output(p);
  f.krv_mode = p.krv_mode;
  f.random_order = p.random_order;
  f.random_seed = p.random_seed;
  f.period_count = p.period_count;
  f.time_step_hours = p.time_step_hours;
  f.series_length_hours = p.series_length_hours;
  f.station_count = ctx.station_count;
  f.input_event_count = ctx.input_event_count;
  f.output_event_count = ctx.output_event_count;
  f.report_name = std::string(textio::trimmed(p.report_file));
  f.beach_slope = p.beach_slope;
  // The *.dun closure depth counts only for the Dunelot output, so elsewhere only CLO can give
  // one; beach_slope here comes only from SLO.
  given_or_from_dun(p.closure_depth, f.shoreline ? p.dun_closure_depth : std::nullopt, "CLO",
                    "CLOSURE:", f.closure_depth, f.closure_source);
  if (f.shoreline)
    f.sediment = sediment_parameters(p);
  return f;
}

// Steady-state mode: the time steps each period's events ask for (their
// repetition counts, which are taken against the whole series) against the
// steps the period has. Surplus steps spill into the next period; missing
// ones keep what the series held there.
std::vector<RunCheck> period_checks(const context::RunContext& ctx) {
  std::vector<RunCheck> checks;
  // Only krv_mode 0 has period repeat counts to check; any other mode raises none.
  if (ctx.params.krv_mode != 0)
    return checks;
  const auto& repeats = ctx.event_period_repeats;
  // Periods run only while both the repeat table and the per-period event counts have an entry for
  // them.
  for (std::int32_t p = 0;
       p < repeats.columns && static_cast<std::size_t>(p) < ctx.period_output_events.size(); ++p) {
    std::int64_t asked = 0;
    for (std::int32_t e = 0; e < repeats.rows; ++e) asked += repeats(e, p);
    const std::int64_t has = ctx.period_output_events[static_cast<std::size_t>(p)];
    // A difference within 1% of the steps the period has passes: with 100 steps, 101 asked passes
    // and 102 raises a check; a period with no steps raises one for any step asked.
    if (std::abs(static_cast<double>(asked - has)) <= 0.01 * static_cast<double>(has))
      continue;
    checks.push_back(
        {"period_steps",
         "period " + std::to_string(p + 1) + " asks for " + std::to_string(asked) +
             " time steps and has " + std::to_string(has) +
             ": the percentages of a period are taken of the whole series, so a period's "
             "should add up to its share of it (100 / the number of periods); " +
             (asked > has ? "the surplus steps spill into the next period"
                          : "the missing steps keep what the series held there")});
  }
  return checks;
}

std::vector<StationPlace> station_places(const context::RunContext& ctx) {
  // A negative station count gives no places; the station arrays are read at every index below
  // station_count.
  std::vector<StationPlace> places(static_cast<std::size_t>(std::max(0, ctx.station_count)));
  const bool shoreline = context::is_dunelot_output(ctx.params);
  for (std::size_t p = 0; p < places.size(); ++p) {
    StationPlace& s = places[p];
    s.i = ctx.station_i[p];
    s.j = ctx.station_j[p];
    s.easting = ctx.station_x[p];
    s.northing = ctx.station_y[p];
    s.depth = wavemodel::station_depth(ctx, static_cast<std::int32_t>(p));
    // Only the Dunelot output has station cells, and a station beyond the cell table keeps the
    // default cell.
    if (shoreline && p < ctx.station_cell.size())
      s.cell = ctx.station_cell[p];
  }
  return places;
}

ReportModel report_model(const context::RunContext& ctx, std::vector<StationSeries> series,
                         const std::vector<std::string>& names) {
  ReportModel m;
  m.run = run_facts(ctx);
  m.grid = wave_grid_frame(ctx);
  if (m.run.shoreline)
    m.shore = shore_axis(ctx);
  m.stamps = ctx.step_stamp;
  const std::vector<StationPlace> places = station_places(ctx);
  // The shore axis is passed only for the Dunelot output, where it was filled above.
  m.stations = station_results(m.grid, m.run.shoreline ? &m.shore : nullptr, places,
                               std::move(series), m.run);
  // model_checks reads the stations, so it must follow station_results; the period checks are
  // appended after it, so the model's own checks come first, in the page's order.
  m.checks = model_checks(m);
  if (m.run.shoreline)
    m.coast = coast_intervals(m.stations, m.run.sediment);
  for (RunCheck& c : period_checks(ctx)) m.checks.push_back(std::move(c));
  m.files = files_of_the_run(ctx, names);
  return m;
}

}  // namespace

SeriesSpans series_spans(const context::RunContext& ctx) {
  SeriesSpans s;
  s.shoreline = context::is_dunelot_output(ctx.params);
  s.steps = static_cast<std::size_t>(std::max(0, ctx.output_event_count));
  s.stations = static_cast<std::size_t>(std::max(0, ctx.station_count));
  // Each series must hold steps x stations values, 24 for 8 steps at 3 stations; a shorter series,
  // or a height table whose rows differ from the step count, leaves zero steps and stations with
  // empty spans, so the statistics see nothing.
  const std::size_t cells = s.steps * s.stations;
  if (ctx.out_height.values.size() < cells || ctx.out_period.values.size() < cells ||
      ctx.out_direction.values.size() < cells ||
      static_cast<std::size_t>(std::max(0, ctx.out_height.rows)) != s.steps) {
    s.steps = s.stations = 0;
    return s;
  }
  // Only the first steps x stations values are seen; any beyond them are left out.
  s.height = std::span<const float>(ctx.out_height.values).first(cells);
  s.period = std::span<const float>(ctx.out_period.values).first(cells);
  s.direction = std::span<const float>(ctx.out_direction.values).first(cells);
  if (s.shoreline)
    s.sediment = sediment_parameters(ctx.params);
  s.depth.resize(s.stations);
  for (std::size_t p = 0; p < s.stations; ++p)
    s.depth[p] = wavemodel::station_depth(ctx, static_cast<std::int32_t>(p));
  // Without SLO each station's transport takes its own slope, as the model
  // will state it.
  if (s.shoreline && !ctx.params.beach_slope) {
    const WaveGridFrame grid = wave_grid_frame(ctx);
    const std::vector<Point> dry_edge = dry_edge_cells(grid);
    s.beach_slope.resize(s.stations);
    for (std::size_t p = 0; p < s.stations; ++p) {
      // station_beach gets no given slope or closure depth, so it works from the station's depth
      // and its distance to the nearest dry edge cell.
      const auto dry = dry_distance(grid, dry_edge, ctx.station_i[p], ctx.station_j[p]);
      s.beach_slope[p] = station_beach(std::nullopt, std::nullopt, s.depth[p], dry, {}).slope;
    }
  }
  return s;
}

std::vector<std::string> report_file_names(const context::RunParameters& p) {
  const std::string page(textio::trimmed(p.report_file));
  // This order is the one write_run_report dispatches on: page, stations, cells, then transport.
  std::vector<std::string> names = {page, companion_name(page, "stations"),
                                    companion_name(page, "cells")};
  if (context::is_dunelot_output(p))
    names.push_back(companion_name(page, "transport"));
  return names;
}

std::string companion_name(const std::string& report_name, const std::string& suffix) {
  // A leading dot of the last component belongs to the stem (".r" is a name,
  // not an extension).
  const std::size_t folder = report_name.find_last_of("/\\");
  // "out/run.html" gives "out/run_stations.csv"; in "out/.r" the dot sits at the component's start
  // and stays, giving "out/.r_stations.csv"; in "a.b/report" the dot lies in the folder, giving
  // "a.b/report_stations.csv".
  const std::size_t component = folder == std::string::npos ? 0 : folder + 1;
  const std::size_t dot = report_name.find_last_of('.');
  const bool has_extension = dot != std::string::npos && dot > component;
  return (has_extension ? report_name.substr(0, dot) : report_name) + "_" + suffix + ".csv";
}

context::Status write_run_report(const context::RunContext& ctx, context::RunWrites w,
                                 std::vector<StationSeries> series, bool& checks_raised) {
  const std::vector<std::string> names = report_file_names(ctx.params);
  // Collisions are checked against the outputs already made before anything is created, so on
  // error_stop no report file is written and checks_raised is left untouched.
  for (const std::string& name : names) {
    for (const textio::OutputSummary& made : textio::outputs_made(w.outputs)) {
      if (!same_target(name, made.name))
        continue;
      const std::string quote(1, context::quote_mark);
      textio::write_free(w.console, "ERROR: Run report would replace an output: " + quote, name,
                         quote);
      return context::Status::error_stop;
    }
  }
  // The model is built once, and every writer reads the same one.
  const ReportModel model = report_model(ctx, std::move(series), names);

  for (std::size_t k = 0; k < names.size(); ++k) {
    auto file = textio::create_output(w.outputs, names[k]);
    textio::write_free(w.console, context::writing(w.outputs, "run report file: "), names[k]);
    // The writer is chosen by the name's position in report_file_names: 0 the page, 1 the station
    // table, 2 the cell table, any later one the transport table.
    if (k == 0) {
      Page page{file};
      write_report_page(page, model, ctx.thread_count);
    } else if (k == 1) {
      write_station_table(file, model);
    } else if (k == 2) {
      write_cell_table(file, model);
    } else {
      write_transport_table(file, model);
    }
    textio::complete_output(w.outputs, file);
  }
  // The full Checks section goes to the console only in a check-only run; the verdict record
  // follows in every run that gets this far.
  if (w.outputs.check_only)
    print_checks(w.console, model);
  print_wrapped(w.console, checks_verdict(model));
  // checks_raised agrees with checks_verdict: true when a run check was raised or any station
  // carries a flag.
  checks_raised =
      !model.checks.empty() || std::any_of(model.stations.begin(), model.stations.end(),
                                           [](const StationResult& r) { return r.flags != 0; });
  return context::Status::ok;
}

}  // namespace report
