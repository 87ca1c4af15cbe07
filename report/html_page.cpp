/*
 * Builds the HTML run report for one run from a ReportModel. write_report_page is the only entry
 * point. It writes the page head, header and navigation, then the summary, plan view, station
 * table, the along-the-coast and sand transport sections (Dunelot output only), one collapsible
 * section per station, the checks and the definitions. The anchors it links to ("#station-N",
 * "#def-N", "#checks") are ids written by these same functions, so their names must stay in step.
 * The per-station contents are formatted on several threads into separate strings and then written
 * in station order.
 */
#include "report/html_page.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "context/version.h"
#include "page/csv_text.h"
#include "page/page_style.h"
#include "physics/wave_physics.h"
#include "report/charts.h"
#include "report/plan_view.h"
#include "report/transport_charts.h"
#include "textio/free_writer.h"
#include "textio/output_file.h"
#include "textio/parallel_parts.h"

namespace report {

using namespace page;
using namespace physics;
namespace {

// Bearings and angles at one decimal, never at their ranges' open ends.
double compass_for_print(double bearing) {
  // Compass bearings use 360 as the open end, so a bearing that rounds to 360.0 is shown as 0.0.
  return wrapped_for_print(bearing, 360.0, 0.0, 1);
}
double theta_for_print(double theta) {
  // Here -180 is the open end: a θ of -179.97 that rounds to -180.0 is shown as 180.0.
  return wrapped_for_print(theta, -180.0, 180.0, 1);
}

// Wraps a size as an Int so counts stream into the page like other integers.
Int count(std::size_t n) {
  return Int{static_cast<std::int64_t>(n)};
}

// A collapsible list of files; the bytes cell stays empty when a file's size is unknown.
void write_file_table(Page& page, std::string_view title, const std::vector<FileEntry>& files) {
  page << "<details><summary>" << title << " (" << count(files.size()) << ")</summary>"
       << "<table><tr><th class=\"t\">file</th><th>bytes</th><th class=\"t\"></th></tr>\r\n";
  for (const FileEntry& f : files) {
    page << "<tr><td class=\"t\">" << Text{f.name} << "</td><td>";
    if (f.bytes)
      page << Int{static_cast<std::int64_t>(*f.bytes)};
    page << "</td><td class=\"t\">" << Text{f.note} << "</td></tr>\r\n";
  }
  page << "</table></details>\r\n";
}

// One key/value row; the key is written as given, while the value goes through Text.
void kv(Page& page, std::string_view key, std::string_view value) {
  page << "<tr><td>" << key << "</td><td>" << Text{value} << "</td></tr>\r\n";
}

void write_summary(Page& page, const ReportModel& model) {
  const RunFacts& p = model.run;
  const std::vector<StationResult>& stations = model.stations;
  const PageFiles& files = model.files;
  const bool shoreline = p.shoreline;
  page << "<section id=\"summary\"><h2>Run summary</h2><table class=\"kv\">\r\n";
  kv(page, "Program", std::string("quilbar ") + context::program_version);
  // krv_mode 0 is the steady-state mode; any other value is reported as a time series.
  kv(page, "Mode",
     p.krv_mode == 0 ? "steady state: events repeated by their frequency of occurrence"
                     : "time series: one output step per wave event");
  kv(page, "Output",
     shoreline ? "Dunelot control file and one *.wave file per station" : "TGM map file");
  kv(page, "Stations", std::to_string(p.station_count));
  kv(page, "Input events", std::to_string(p.input_event_count));
  kv(page, "Output steps", std::to_string(p.output_event_count));
  // The time axis line appears only when there is at least one output stamp; its ends are the
  // first and last stamps.
  if (!model.stamps.empty()) {
    kv(page, "Output time axis",
       stamp_text(model.stamps.front(), true) + " to " + stamp_text(model.stamps.back(), true) +
           ", every " + number_text(p.time_step_hours, 6) + " h");
  }
  // The series length applies to the steady-state mode only.
  if (p.krv_mode == 0)
    kv(page, "Series length", number_text(p.series_length_hours, 6) + " h");
  kv(page, "Periods", std::to_string(p.period_count));
  std::string order = "as the input events";
  // A random order without a seed cannot be repeated, and the page says so.
  if (p.random_order == 1) {
    order = p.random_seed ? "random within each period, seed " + std::to_string(*p.random_seed)
                          : "random within each period, seeded from the clock (not repeatable)";
  }
  kv(page, "Order of events", order);
  const WaveGridFrame& g = model.grid;
  kv(page, "KRV-Wave grid",
     std::to_string(g.ni) + " x " + std::to_string(g.nj) + " cells, origin " +
         number_text(g.origin.x, 3) + " E, " + number_text(g.origin.y, 3) + " N, azimuth " +
         number_text(g.azimuth, 4) + "\u00b0 (i axis, counter-clockwise from east)");
  if (shoreline) {
    const ShoreAxis& a = model.shore;
    kv(page, "Dunelot grid",
       std::to_string(a.widths.size()) + " cells, " + number_text(a.edges.back(), 3) +
           " m, origin " + number_text(a.origin.x, 3) + " E, " + number_text(a.origin.y, 3) +
           " N, azimuth " + number_text(a.azimuth, 4) +
           "\u00b0 (axis bearing, clockwise from north; land side toward " +
           number_text(
               compass_for_print(std::fmod(std::fmod(a.azimuth + 90.0, 360.0) + 360.0, 360.0)), 1) +
           "\u00b0)");
  }
  kv(page, "Closure depth", closure_statement(model));
  std::size_t flagged = 0;
  // A station counts as flagged when any of its flag bits is set.
  for (const StationResult& r : stations) flagged += r.flags != 0 ? 1 : 0;
  page << "<tr><td>Checks</td><td>";
  // The "ok" message is shown only when no station is flagged and the model holds no run check.
  if (flagged == 0 && model.checks.empty()) {
    page << "<span class=\"ok\">no station is flagged and the run raises no check</span>";
  } else {
    page << count(flagged) << " of " << count(stations.size()) << " stations flagged";
    for (const RunCheck& c : model.checks)
      page << ", <span class=\"flag\">" << Text{c.name} << "</span>";
    page << ": see <a href=\"#checks\">Checks</a>";
  }
  page << "</td></tr>\r\n</table>\r\n";
  write_file_table(page, "Files read", files.read);
  write_file_table(page, "Files written", files.written);
  page << "</section>\r\n";
}

// Writes the station table; the order of its cells must match the header's columns.
void write_stations_section(Page& page, const ReportModel& model) {
  const std::vector<StationResult>& stations = model.stations;
  const bool shoreline = model.run.shoreline;
  // The flags and bad steps first: what the table is for shows at any width.
  page << "<section id=\"stations\"><h2>Stations</h2><div class=\"scroll\"><table "
          "class=\"data\">\r\n<tr>"
          "<th>station</th><th class=\"t\">flags</th><th>bad steps<sup><a "
          "href=\"#def-4\">[4]</a></sup></th><th>i</th><th>j</th><th>Easting (m)</th><th>Northing "
          "(m)</th><th>depth (m)</th><th>cell</th><th>alongshore (m)<sup><a "
          "href=\"#def-2\">[2]</a></sup></th>"
          "<th>cross-shore (m)<sup><a href=\"#def-2\">[2]</a></sup></th><th>mean Hs "
          "(m)</th><th>max Hs (m)</th>"
          "<th>mean Tp (s)</th><th>mean from (\u00b0, compass)</th><th>mean \u03b8 "
          "(\u00b0, to the shore normal)</th><th>offshore-directed (%)<sup><a "
          "href=\"#def-1\">[1]</a></sup></th>"
          "<th>longshore flux (W/m)<sup><a href=\"#def-3\">[3]</a></sup></th></tr>\r\n";
  for (std::size_t p = 0; p < stations.size(); ++p) {
    const StationResult& r = stations[p];
    const StationSeries& s = r.series;
    // Flagged stations get a row class, and the station number links to that station's section.
    page << (r.flags != 0 ? Markup("<tr class=\"flagged\">") : Markup("<tr>"))
         << "<td><a href=\"#station-" << count(p + 1) << "\">" << count(p + 1)
         << "</a></td><td class=\"t flags\">";
    write_flag_marks(page, r.flags);
    page << "</td><td>" << Int{s.climate.bad_steps} << "</td><td>" << Int{r.i} << "</td><td>"
         << Int{r.j} << "</td><td>" << Fixed{r.easting, 1} << "</td><td>" << Fixed{r.northing, 1}
         << "</td><td>" << Fixed{r.depth, 2} << "</td><td>";
    // For map output, the cell and both shore-distance cells are written empty, so there are still
    // three cells.
    if (shoreline)
      page << Int{r.cell} << "</td><td>" << Fixed{r.alongshore, 1} << "</td><td>"
           << Fixed{r.cross_shore, 1};
    else
      page << "</td><td></td><td>";
    page << "</td><td>";
    // Height and period cells stay empty when no valid step was counted; direction, offshore share
    // and flux stay empty when they are absent.
    if (s.height.count > 0)
      page << Fixed{s.height.mean, 2} << "</td><td>" << Fixed{s.height.max, 2};
    else
      page << "</td><td>";
    page << "</td><td>";
    if (s.period.count > 0)
      page << Fixed{s.period.mean, 2};
    page << "</td><td>";
    if (r.mean_from)
      page << Fixed{compass_for_print(*r.mean_from), 1};
    page << "</td><td>";
    if (r.mean_theta)
      page << Fixed{theta_for_print(*r.mean_theta), 1};
    page << "</td><td>";
    if (s.climate.offshore_percent)
      page << Fixed{*s.climate.offshore_percent, 1};
    page << "</td><td>";
    if (s.climate.mean_flux)
      page << Fixed{*s.climate.mean_flux, 1};
    page << "</td></tr>\r\n";
  }
  page << "</table></div></section>\r\n";
}

void write_coast(Page& page, const ReportModel& model) {
  page << "<section id=\"coast\"><h2>Along the coast</h2>\r\n";
  write_flux_plot(page, model);
  page << "<p class=\"legend\">Mean longshore energy flux of each station (W/m)<sup><a "
          "href=\"#def-3\">[3]</a></sup> "
          "against its alongshore distance<sup><a href=\"#def-2\">[2]</a></sup>; the light lines "
          "are the Dunelot cell "
          "edges. Positive flux runs toward increasing alongshore distance (higher cell "
          "numbers); where the flux changes along the coast, the shoreline model moves sand: "
          "it takes it where the flux grows and leaves it where the flux falls.</p></section>\r\n";
}

// N edges give N+1 classes: with edges {1, 2}, k = 0 gives "< 1", k = 1 gives "1–2", and k = 2
// gives "≥ 2".
std::string class_label(std::span<const double> edges, std::size_t k, int decimals) {
  if (k == 0)
    return "< " + number_text(edges[0], decimals);
  if (k == edges.size())
    return "\u2265 " + number_text(edges.back(), decimals);
  return number_text(edges[k - 1], decimals) + "\u2013" + number_text(edges[k], decimals);
}

// Shading class by share: 15 % and up is q4, 5–15 is q3, 1–5 is q2, and anything lower is q1.
Markup share_class(double percent) {
  if (percent >= 15.0)
    return " class=\"q4\"";
  if (percent >= 5.0)
    return " class=\"q3\"";
  if (percent >= 1.0)
    return " class=\"q2\"";
  return " class=\"q1\"";
}

void write_joint_table(Page& page, const PercentTable& t) {
  page << "<table class=\"joint\"><tr><th class=\"t\">Hs (m) \\ Tp (s)</th>";
  // Columns are labelled from the period edges and rows from the height edges, so the table's rows
  // and columns must match those edge lists plus one.
  for (std::size_t c = 0; c < t.columns; ++c)
    page << "<th>" << Text{class_label(joint_period_edges, c, 0)} << "</th>";
  page << "<th class=\"total\">total</th></tr>\r\n";
  for (std::size_t r = 0; r < t.rows; ++r) {
    page << "<tr><th class=\"t\">" << Text{class_label(joint_height_edges, r, 1)} << "</th>";
    for (std::size_t c = 0; c < t.columns; ++c) {
      const double v = t.at(r, c);
      // Empty combinations are left blank instead of showing 0.00.
      if (v > 0.0)
        page << "<td" << share_class(v) << ">" << Fixed{v, 2} << "</td>";
      else
        page << "<td></td>";
    }
    page << "<td class=\"total\">" << Fixed{t.row_total[r], 2} << "</td></tr>\r\n";
  }
  page << "<tr><th class=\"t total\">total</th>";
  for (std::size_t c = 0; c < t.columns; ++c)
    page << "<td class=\"total\">" << Fixed{t.column_total[c], 2} << "</td>";
  // The grand total is 100 whenever any step was counted, and 0 for an empty table.
  page << "<td class=\"total\">" << Fixed{t.counted > 0 ? 100.0 : 0.0, 2}
       << "</td></tr></table>\r\n";
}

void write_statistics(Page& page, const StationResult& r, bool shoreline) {
  const StationSeries& s = r.series;
  page << "<table><tr><th class=\"t\"></th><th>min</th><th>mean</th><th>P50</th><th>P90</th>"
          "<th>P99</th><th>max</th></tr>\r\n";
  // Writes one statistics row; a summary with no valid steps gets a single cell spanning the six
  // columns.
  const auto row = [&](std::string_view name, const SeriesSummary& v) {
    page << "<tr><th class=\"t\">" << name << "</th>";
    if (v.count > 0) {
      for (const double x : {v.min, v.mean, v.p50, v.p90, v.p99, v.max})
        page << "<td>" << Fixed{x, 2} << "</td>";
    } else {
      page << "<td colspan=\"6\">no valid steps</td>";
    }
    page << "</tr>\r\n";
  };
  row("Hs (m)", s.height);
  row("Tp (s)", s.period);
  page << "</table>\r\n<table class=\"kv\">";
  kv(page, "output steps", std::to_string(s.climate.steps));
  // The bad-steps line appears only when there is at least one.
  if (s.climate.bad_steps > 0)
    kv(page, "bad steps (left out)", std::to_string(s.climate.bad_steps));
  if (r.mean_from)
    kv(page, "mean direction (from, compass)",
       number_text(compass_for_print(*r.mean_from), 1) + "\u00b0");
  // θ relative to the shore normal is shown only for the Dunelot output.
  if (shoreline && r.mean_theta)
    kv(page, "mean direction to the shore normal",
       number_text(theta_for_print(*r.mean_theta), 1) + "\u00b0");
  if (s.climate.offshore_percent)
    kv(page, "offshore-directed", number_text(*s.climate.offshore_percent, 1) + " %");
  if (s.climate.mean_flux)
    kv(page, "mean longshore energy flux", number_text(*s.climate.mean_flux, 1) + " W/m");
  page << "</table>\r\n";
}

// A station's sand transport: its yearly rates and its equilibrium curve.
void write_station_transport(Page& page, const StationTransport& t) {
  // The equilibrium curve and the rate table sit side by side in one "pair" block.
  page << "<div class=\"pair\">";
  write_equilibrium_curve(page, t);
  page << "<table class=\"kv\">";
  // Rates are shown to three significant digits in m³/yr.
  const auto rate = [](double v) { return significant_text(v, 3) + " m\u00b3/yr"; };
  kv(page, "CERC net / gross (potential)", rate(t.cerc.net()) + " / " + rate(t.cerc.gross()));
  kv(page, "Kamphuis net / gross", rate(t.kamphuis.net()) + " / " + rate(t.kamphuis.gross()));
  kv(page, "van Rijn net / gross", rate(t.van_rijn.net()) + " / " + rate(t.van_rijn.gross()));
  kv(page, "mean breaking height", number_text(t.mean_breaking_height, 2) + " m");
  kv(page, "breaking at the station", number_text(t.breaking_at_station_percent, 1) + " %");
  // When there is no equilibrium rotation, the page says none was found within ±45°.
  kv(page, "equilibrium rotation",
     t.equilibrium_rotation ? number_text(*t.equilibrium_rotation, 1) + "\u00b0"
                            : std::string("none within \u00b145\u00b0"));
  page << "</table></div>\r\n";
}

// What a station's section shows below its summary line.
void write_station_content(Page& page, const StationResult& r, bool shoreline,
                           std::span<const context::Stamp> stamps) {
  // The rose sits beside the statistics and the Hs–Tp table; the height plot follows below them.
  page << "<div class=\"pair\">";
  write_rose(page, r.series.rose, shoreline);
  page << "<div>";
  write_statistics(page, r, shoreline);
  page << "</div><div>";
  write_joint_table(page, r.series.joint);
  page << "<p class=\"legend\">Hs and Tp, percent of the output steps.</p></div></div>\r\n";
  write_height_plot(page, r.series, stamps);
  // The transport part is written only when a transport result exists and at least one step
  // transported.
  if (r.series.transport && r.series.transport->transporting_steps > 0)
    write_station_transport(page, *r.series.transport);
}

void write_station_sections(Page& page, const ReportModel& model, unsigned threads) {
  const std::vector<StationResult>& stations = model.stations;
  const bool shoreline = model.run.shoreline;
  page << "<section id=\"each\"><h2>Each station</h2><p class=\"legend\">Wave rose: where the "
          "waves come from, in 16 sectors, radius in percent of the output steps, by Hs class:";
  // The legend runs k from 0 to the edge count inclusive: one swatch per height class, labelled as
  // class_label labels it.
  for (std::size_t k = 0; k <= std::size(rose_height_edges); ++k)
    page << "<span class=\"sw h" << count(k) << "\"></span>"
         << Text{class_label(rose_height_edges, k, 1)} << " m";
  page << (shoreline ? std::string_view(". Seen from the shore looking out to sea: up is the shore "
                                        "normal, the grey half travels offshore.")
                     : std::string_view(". Map directions, north up."))
       << " The height plot shows the least and the greatest Hs of each part of the output "
          "time axis (every peak is kept).</p>\r\n";
  // The sections' contents are formatted on the run's threads, each into a
  // text of its own, and written in station order: the bytes are the same as
  // when each is formatted in turn.
  std::vector<std::string> contents(stations.size());
  // Each task writes only contents[p] through a memory output of its own and flushes it before
  // returning, so the tasks share no output.
  textio::run_parts(stations.size(), threads, [&](std::size_t p) {
    textio::OutputFile text = textio::memory_output(contents[p]);
    Page content{text};
    write_station_content(content, stations[p], shoreline, model.stamps);
    textio::flush(text);
  });
  for (std::size_t p = 0; p < stations.size(); ++p) {
    const StationResult& r = stations[p];
    // The first section open, to show what each holds.
    page << "<details class=\"station\" id=\"station-" << count(p + 1)
         << (p == 0 ? Markup("\" open=\"open") : Markup("")) << "\"><summary>Station "
         << count(p + 1) << " \u2014 cell (" << Int{r.i} << ", " << Int{r.j} << ")";
    if (shoreline)
      page << ", Dunelot cell " << Int{r.cell};
    if (r.series.height.count > 0)
      page << ", mean Hs " << Num{r.series.height.mean, 2} << " m";
    page << " ";
    write_flag_marks(page, r.flags);
    page << "</summary>\r\n";
    // The preformatted content is copied raw, and its string is swapped with an empty one to
    // release the memory once it has been written.
    textio::write_bytes(page.out, contents[p]);
    std::string().swap(contents[p]);
    page << "</details>\r\n";
  }
  page << "</section>\r\n";
}

// Lists the stations under each flag in the order of all_flags, then the run checks; when neither
// has anything to list, it writes a single "ok" item.
void write_checks(Page& page, const ReportModel& model) {
  const std::vector<StationResult>& stations = model.stations;
  page << "<section id=\"checks\"><h2>Checks</h2>\r\n";
  bool any = false;
  page << "<ul>\r\n";
  for (const StationFlag f : all_flags) {
    std::vector<std::size_t> with;
    for (std::size_t p = 0; p < stations.size(); ++p) {
      if ((stations[p].flags & f) != 0)
        with.push_back(p + 1);
    }
    if (with.empty())
      continue;
    any = true;
    // "station" or "stations" is chosen by the number of stations found, followed by links to
    // their sections.
    page << "<li><span class=\"flag\">" << std::string_view(flag_names(f)) << "</span> "
         << std::string_view(with.size() == 1 ? "station " : "stations ");
    for (std::size_t k = 0; k < with.size(); ++k)
      page << (k == 0 ? std::string_view() : std::string_view(", ")) << "<a href=\"#station-"
           << count(with[k]) << "\">" << count(with[k]) << "</a>";
    // Each flag item ends with that flag's explanation text.
    page << ": " << Text{flag_explanation(f)} << ".</li>\r\n";
  }
  for (const RunCheck& c : model.checks) {
    any = true;
    page << "<li><span class=\"flag\">" << Text{c.name} << "</span> the run: " << Text{c.text}
         << ".</li>\r\n";
  }
  if (!any)
    page << "<li class=\"ok\">No station is flagged and the run raises no check.</li>\r\n";
  page << "</ul></section>\r\n";
}

// Writes the numbered definitions; their li ids def-1 to def-5 are the targets of the superscript
// links in the tables and legends.
void write_definitions(Page& page) {
  page << Lines{R"(<footer id="definitions"><h2>Definitions</h2><ol class="defs">
<li id="def-1">Offshore-directed: a Dunelot output direction &#952; (relative to the Dunelot grid, &#8722;180 to 180&#176;) with |&#952;| &gt; 90. The share is such steps over the valid output steps, in percent; empty for the TGM map output.</li>
<li id="def-2">Alongshore distance: dx&#183;sin(a) + dy&#183;cos(a); cross-shore distance: dx&#183;cos(a) &#8722; dy&#183;sin(a); dx, dy from the Dunelot grid origin to the station, a the Dunelot grid azimuth (after its default from the KRV-Wave grid). A negative alongshore distance lies behind the origin.</li>
<li id="def-3">Longshore energy flux per metre of coast, by linear wave theory at the depth of the station's cell with Tp as the wave period and the output direction &#952;: E = &#961;gHs&#178;/16 (&#961; = 1025 kg/m&#179;, g = 9.81 m/s&#178;); the wave number k from &#969;&#178; = gk&#183;tanh(kd), solved to a relative error below 1e-9; Cg = (&#969;/k)(1 + 2kd/sinh 2kd)/2; flux = E&#183;Cg&#183;cos&#952;&#183;sin&#952; for |&#952;| &lt; 90 and 0 for offshore-directed steps. The mean over the valid output steps (calm ones count as 0), in W/m: positive for positive &#952;, that is toward increasing alongshore distance. None where the depth is 0 or less.</li>
<li id="def-4">Statistics use the output series as written (after ordering and repetition), one value per output step, over the valid steps only. A step is bad (no wave) when Hs &lt; 0 or &gt; 25 m, Tp &lt; 0 or &gt; 40 s, Hs &gt; 0 with Tp = 0, the direction lies outside &#8722;360 to 360&#176;, or a value is not a number; bad steps are left out of every statistic, the rose, the Hs&#8211;Tp table, the height plot, the means, the offshore share and the flux, and counted as bad steps. Steps with Hs = 0 are calm and count. Percentiles interpolate linearly between the closest ranks. The mean direction is the direction of the mean of the valid steps' unit vectors; the mean &#8220;from&#8221; direction is a compass bearing (clockwise from north, where the waves come from), &#952; is relative to the shore normal.</li>
<li id="def-5">Flags: no_cell (Dunelot output: in no Dunelot cell), behind_origin (alongshore distance below 0), land_side (Dunelot output: cross-shore distance above 0, on the side of the axis toward which onshore waves travel), shared_cell (another station in the same cell), dry (depth at the station's cell 0 or less), mostly_offshore (more than 50 % of the valid steps offshore-directed), against_contours (the mean travel direction more than 35&#176; from the direction of decreasing depth at the station, from central differences over its four neighbouring cells; not where that gradient is below 0.001 m/m or a neighbour is dry or outside the grid), implausible_depth (deeper than 1.5 &#215; the closure depth, or a mean slope from the nearest dry cell steeper than 1:15), bad_values (a bad step), steep (a valid step with Hs/(gTp&#178;/2&#960;) &gt; 1/7), no_steps (no output step). Run checks: axis_faces_land (the land-side normal of the Dunelot axis more than 30&#176; from the mean shoreward depth gradient at the stations), zero_time_step (a time-series run whose steps all have one date and time), period_steps (steady state: the steps a period's events ask for differ from the period's steps by more than 1 %).</li>
</ol></footer>
)"};
}

}  // namespace

// Top-level writer; the navigation links and section ids must agree, and the coast and transport
// links appear only when those sections are written.
void write_report_page(Page& page, const ReportModel& model, unsigned threads) {
  const std::vector<StationResult>& stations = model.stations;
  const bool shoreline = model.run.shoreline;
  const std::string title = "quilbar run report: " + model.run.report_name;
  write_page_start(page, title);
  page << "<header><h1>quilbar run report</h1><p>KRV-Wave station output converted to "
       << std::string_view(shoreline ? "Dunelot wave files" : "a TGM map file") << ", "
       << count(stations.size()) << " stations, " << Int{model.run.output_event_count}
       << " output steps.</p></header>\r\n<nav><a href=\"#summary\">Summary</a><a href=\"#plan\">"
          "Plan view</a><a href=\"#stations\">Stations</a>";
  if (shoreline)
    page << "<a href=\"#coast\">Along the coast</a><a href=\"#transport\">Sand transport</a>";
  page << "<a href=\"#each\">Each station</a><a href=\"#checks\">Checks</a><a "
          "href=\"#definitions\">Definitions</a></nav>\r\n<main>\r\n";
  write_summary(page, model);
  page << "<section id=\"plan\"><h2>Plan view</h2>\r\n";
  write_plan_view(page, model);
  page << "</section>\r\n";
  write_stations_section(page, model);
  if (shoreline) {
    write_coast(page, model);
    // write_transport_section is called only for the Dunelot output, right after the flux plot
    // section.
    write_transport_section(page, model);
  }
  write_station_sections(page, model, threads);
  write_checks(page, model);
  write_definitions(page);
  // Closes the main element and the document that write_page_start opened.
  page << "</main>\r\n</body>\r\n</html>\r\n";
}

}  // namespace report
