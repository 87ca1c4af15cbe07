/*
 * Writes the run report's sand transport section into a Page as HTML with inline SVG: a warning
 * about flags and run checks, a table of the sediment values used, a chart of each formula's net
 * and gross yearly rates against alongshore distance, a bar chart of shoreline change between
 * stations, and one table row per station. Every chart and row reads only the ReportModel.
 * moving_stations filters and orders the stations the rate chart plots. write_transport_section
 * stops after the value table when that order is empty, so neither chart is drawn without a moving
 * station. write_equilibrium_curve draws a separate small chart for a single station's
 * StationTransport.
 */
#include "report/transport_charts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "page/axes.h"
#include "physics/wave_physics.h"
#include "report/charts.h"
#include "report/plan_view.h"

namespace report {

using namespace page;
using namespace physics;
namespace {

// Joins the number, its unit and its source in parentheses. The unit is appended directly after
// the number, so callers pass a leading space when they want one (" mm", " m") and "" for unitless
// values.
std::string value_and_source(double value, int decimals, const std::string& unit,
                             const std::string& source) {
  return number_text(value, decimals) + unit + " (" + source + ")";
}

// Writes one two-cell row of the key-value table, ending in CRLF like the rest of the page's
// markup.
void kv_row(Page& page, std::string_view key, const std::string& value) {
  page << "<tr><td>" << key << "</td><td>" << value << "</td></tr>\r\n";
}

// The stations that move sand, in order of alongshore distance.
std::vector<std::size_t> moving_stations(const ReportModel& model) {
  std::vector<std::size_t> order;
  for (std::size_t p = 0; p < model.stations.size(); ++p) {
    // A station is left out when it has no transport result or when that result has no
    // transporting steps. Every index in the returned order can therefore dereference its
    // transport without a check.
    const auto& t = model.stations[p].series.transport;
    if (t && t->transporting_steps > 0)
      order.push_back(p);
  }
  // stable_sort keeps stations that share an alongshore distance in their station order, so the
  // polylines stay deterministic.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return model.stations[a].alongshore < model.stations[b].alongshore;
  });
  return order;
}

// Net (solid) and gross (dashed) yearly rates of the three formulas against
// alongshore distance, the cell edges behind them.
void write_rate_chart(Page& page, const ReportModel& model, const std::vector<std::size_t>& order) {
  // These are plot-area coordinates inside the 1000 by 304 viewBox: x runs from 90 to 990 and y
  // from 34 to 254.
  constexpr double left = 90.0, top = 34.0, height = 220.0, right = 990.0;
  const std::vector<double>& edges = model.shore.edges;
  const CoastRange range = coast_range(model);
  // Both bounds start at zero, so the zero line always lies inside the plot. The low end also
  // takes each formula's left component, and the high end takes its gross rate, so both dashed and
  // solid lines fit.
  double low = 0.0, high = 0.0;
  for (const std::size_t p : order) {
    const StationTransport& t = *model.stations[p].series.transport;
    for (const YearlyRates* y : {&t.cerc, &t.kamphuis, &t.van_rijn}) {
      low = std::min({low, y->net(), y->left});
      high = std::max({high, y->net(), y->gross()});
    }
  }
  // step starts at 1 and goes into coast_plot. Afterwards it serves as the tick spacing of the
  // value axis.
  double step = 1.0;
  const CoastPlot plot =
      coast_plot(left, top, height, right, range.near, range.far, low, high, step);
  const auto x_of = [&](double d) { return plot.x(d); };
  const auto y_of = [&](double v) { return plot.y(v); };
  page << "<svg class=\"rates\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1000 304\" "
          "role=\"img\" aria-label=\"yearly sand transport along the coast\">\r\n";
  write_cell_edges(page, plot, edges);
  write_cell_numbers(page, plot, edges);
  write_value_axis(page, left, top, height, plot.high, step, plot.low, right);
  // The horizontal zero line across the plot width divides rightward from leftward net transport.
  page << "<path class=\"zero\" d=\"M" << Num{left} << " " << Num{y_of(0)} << "H" << Num{right}
       << "\"/>\r\n";
  // Each entry pairs a CSS class with a pointer to one of StationTransport's YearlyRates members,
  // so a single loop draws all three formulas.
  const struct {
    Markup css;
    const YearlyRates StationTransport::*rates;
  } lines[] = {{Markup("q-cerc"), &StationTransport::cerc},
               {Markup("q-kamphuis"), &StationTransport::kamphuis},
               {Markup("q-vanrijn"), &StationTransport::van_rijn}};
  for (const auto& line : lines) {
    // Each formula is drawn twice: first the net rate as a plain line, then the gross rate with
    // the extra "gross" class that the legend calls dashed.
    for (const bool gross : {false, true}) {
      page << "<polyline class=\"" << line.css << (gross ? Markup(" gross") : Markup(""))
           << "\" points=\"";
      for (const std::size_t p : order) {
        const StationResult& r = model.stations[p];
        // The member pointer picks this formula's rates. The points follow `order`, so each
        // polyline runs in increasing alongshore distance.
        const YearlyRates& y = (*r.series.transport).*(line.rates);
        page << Num{x_of(r.alongshore)} << "," << Num{y_of(gross ? y.gross() : y.net())} << " ";
      }
      page << "\"/>\r\n";
    }
  }
  write_distance_axis(page, plot, "m\u00b3/yr");
  page << "<p class=\"legend\"><span class=\"sw q-cerc\"></span>CERC, <span class=\"sw "
          "q-kamphuis\"></span>Kamphuis, <span class=\"sw q-vanrijn\"></span>van Rijn: net rate "
          "(solid; positive to the right, toward higher cell numbers) and gross rate (dashed) "
          "of each station against its alongshore distance; the light lines are the Dunelot "
          "cell edges.</p>\r\n";
}

// The initial shoreline change between neighbouring stations, a bar each:
// accretion up, erosion down.
void write_change_chart(Page& page, const ReportModel& model) {
  // This chart uses a 1000 by 264 viewBox, with its plot area spanning y from 34 to 214.
  constexpr double left = 90.0, top = 34.0, height = 180.0, right = 990.0;
  double extreme = 0.0;
  bool any = false;
  // `any` turns true as soon as model.coast holds an interval. `extreme` is the largest absolute
  // change among the intervals that carry one.
  for (const CoastInterval& c : model.coast) {
    any = true;
    if (c.shoreline_change)
      extreme = std::max(extreme, std::abs(*c.shoreline_change));
  }
  // No chart is drawn when there is no interval, or when every change is zero or absent. The
  // negated comparison also catches a NaN extreme. The message then blames a missing berm height
  // first, otherwise too few moving stations.
  if (!any || !(extreme > 0.0)) {
    page << "<p class=\"legend\">No shoreline change rate: ";
    if (!model.run.sediment.berm_height)
      page << "it needs the berm height (BER, or a BERM: record of the *.dun file).</p>\r\n";
    else
      page << "fewer than two stations along the coast move sand.</p>\r\n";
    return;
  }
  // The distances of the rate chart above it, and of the flux chart.
  const CoastRange range = coast_range(model);
  // The axis is symmetric about zero, with `high` rounded up to whole steps. The 1e-9 lifts an
  // exact multiple by one step: an extreme of 2.0 with a step of 1 gives high 3 and low -3.
  const double step = nice_step(extreme, 3);
  const double high = std::ceil(extreme / step + 1e-9) * step, low = -high;
  // The far end is kept at least 1 m beyond the near end, so the distance scale still has width
  // when every station sits at one distance.
  const CoastPlot plot{left, top, height, right, range.near, std::max(range.far, range.near + 1.0),
                       low,  high};
  const auto x_of = [&](double d) { return plot.x(d); };
  const auto y_of = [&](double v) { return plot.y(v); };
  page << "<svg class=\"change\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1000 264\" "
          "role=\"img\" aria-label=\"initial shoreline change between stations\">\r\n";
  write_cell_edges(page, plot, model.shore.edges);
  write_cell_numbers(page, plot, model.shore.edges);
  write_value_axis(page, left, top, height, high, step, low, right);
  for (const CoastInterval& c : model.coast) {
    if (!c.shoreline_change)
      continue;
    const double v = *c.shoreline_change;
    // Each bar spans the alongshore distances of the interval's two stations.
    const double x0 = x_of(model.stations[c.from].alongshore);
    const double x1 = x_of(model.stations[c.to].alongshore);
    // Insetting by 1 on each side leaves a gap between neighbouring bars, and the width never
    // drops below 1. The bar's top is whichever of the value and the zero line lies higher, so
    // erosion bars hang below zero. Station numbers in the tooltip count from 1.
    page << "<rect class=\"" << (v < 0.0 ? Markup("erosion") : Markup("accretion")) << "\" x=\""
         << Num{x0 + 1} << "\" y=\"" << Num{std::min(y_of(v), y_of(0))} << "\" width=\""
         << Num{std::max(x1 - x0 - 2, 1.0)} << "\" height=\"" << Num{std::abs(y_of(v) - y_of(0))}
         << "\"><title>stations " << Int{static_cast<std::int64_t>(c.from + 1)} << " to "
         << Int{static_cast<std::int64_t>(c.to + 1)} << ": " << Num{v, 2}
         << " m/yr</title></rect>\r\n";
  }
  // The zero line is drawn after the bars so it lies on top of them.
  page << "<path class=\"zero\" d=\"M" << Num{left} << " " << Num{y_of(0)} << "H" << Num{right}
       << "\"/>";
  write_distance_axis(page, plot, "m/yr");
  page << "<p class=\"legend\">Initial shoreline change between neighbouring stations that move "
          "sand, &#8722;(dQ/dx)/(berm height + closure depth) from the CERC net rate: <span "
          "class=\"sw accretion\"></span>accretion, <span class=\"sw erosion\"></span>erosion. "
          "It is the rate at the start only: the shoreline turns and the gradient changes as "
          "soon as it moves.</p>\r\n";
}

// The flags and run checks a reader must weigh before any rate below: a run
// whose shoreline axis faces the wrong way has every rate's sign and size
// wrong, and a flagged station's rate may not be its coast's.
void write_transport_warning(Page& page, const ReportModel& model) {
  // `raised` ORs every station's flag bits for the combined marks, and `flagged` counts the
  // stations with any flag set.
  unsigned raised = 0;
  std::size_t flagged = 0;
  for (const StationResult& r : model.stations) {
    raised |= r.flags;
    flagged += r.flags != 0 ? 1 : 0;
  }
  // The paragraph is skipped entirely when no station is flagged and the run raised no check.
  if (raised == 0 && model.checks.empty())
    return;
  page << "<p class=\"warn\"><b>Read these rates with care:</b> ";
  if (!model.checks.empty()) {
    page << "the run raises ";
    for (const RunCheck& c : model.checks)
      page << "<span class=\"flag\">" << Text{c.name} << "</span>";
    // The separator is written only when the flagged-station clause follows, so the sentence reads
    // "checks; N stations are flagged".
    page << std::string_view(flagged > 0 ? "; " : "");
  }
  if (flagged > 0) {
    page << Int{static_cast<std::int64_t>(flagged)}
         << std::string_view(flagged == 1 ? " station is flagged " : " stations are flagged ");
    write_flag_marks(page, raised);
    page << " (marked in the table)";
  }
  page << ". See <a href=\"#checks\">Checks</a> before using any rate below.</p>\r\n";
}

}  // namespace

// The output order is: warning, legend, value table, then either a closing note or both charts and
// the station table. Every write_* call appends to the same page.
void write_transport_section(Page& page, const ReportModel& model) {
  const SedimentParameters& p = model.run.sediment;
  page << "<section id=\"transport\"><h2>Sand transport</h2>\r\n";
  write_transport_warning(page, model);
  page << "<p class=\"legend\">The "
          "longshore sand transport the waves of each station would drive, by three bulk "
          "formulas after bringing each step's wave to breaking (energy flux conserved toward "
          "the shore over straight depth contours, Snell's law, shallow water at breaking). "
          "Every rate is a <b>potential</b> transport: sand everywhere, no headland "
          "sheltering, no structures. On an embayed beach fed real waves the potential net "
          "rate can be large while the real net transport is near zero: do not read one for "
          "the other. Right is toward increasing alongshore distance (higher cell numbers), "
          "as the flux's sign.</p>\r\n<table class=\"kv\">\r\n";
  // Each sediment value is shown with the source text recorded for it. The berm height is
  // optional, and without it the row names where it can be given.
  kv_row(page, "Median grain size D50", value_and_source(p.d50_mm, 4, " mm", p.d50_source));
  kv_row(page, "Beach slope tan \u03b2", slope_statement(model));
  kv_row(page, "Breaker index \u03b3", value_and_source(p.breaker_index, 4, "", p.breaker_source));
  kv_row(page, "Porosity", value_and_source(p.porosity, 4, "", p.porosity_source));
  kv_row(page, "Berm height",
         p.berm_height ? value_and_source(*p.berm_height, 3, " m", p.berm_source)
                       : std::string("none (BER, or a BERM: record of the *.dun file)"));
  kv_row(page, "Closure depth", closure_statement(model));
  kv_row(page, "CERC coefficient K", value_and_source(p.cerc_coefficient, 4, "", p.cerc_source));
  kv_row(page, "Constants",
         "\u03c1 = 1025 kg/m\u00b3, \u03c1s = 2650 kg/m\u00b3, g = 9.81 m/s\u00b2, a year of "
         "365.25 days");
  page << "</table>\r\n";
  // With no moving station, the section is closed here, without charts or the per-station table.
  const std::vector<std::size_t> order = moving_stations(model);
  if (order.empty()) {
    page << "<p class=\"legend\">No station moves sand.</p></section>\r\n";
    return;
  }
  write_rate_chart(page, model, order);
  // The change chart reads model.coast rather than `order`. It has its own empty case.
  write_change_chart(page, model);
  page << "<div class=\"scroll\"><table class=\"data\">\r\n<tr><th>station</th><th "
          "class=\"t\">flags</th><th>cell</th>"
          "<th>alongshore (m)</th><th>transporting steps</th><th>breaking at the station "
          "(%)</th><th>mean Hb (m)</th><th>CERC right</th><th>CERC left</th><th>CERC net</th>"
          "<th>CERC gross</th><th>Kamphuis net</th><th>Kamphuis gross</th><th>van Rijn "
          "net</th><th>van Rijn gross</th><th>equilibrium rotation (\u00b0)</th></tr>\r\n";
  // The table walks every station in station order, not alongshore order. It includes stations
  // whose transport result has zero transporting steps, which the charts leave out.
  for (std::size_t q = 0; q < model.stations.size(); ++q) {
    const StationResult& r = model.stations[q];
    if (!r.series.transport)
      continue;
    const StationTransport& t = *r.series.transport;
    // Flagged stations get the "flagged" row class, and the station number links to its own
    // section's anchor, counting from 1.
    page << (r.flags != 0 ? Markup("<tr class=\"flagged\">") : Markup("<tr>"))
         << "<td><a href=\"#station-" << Int{static_cast<std::int64_t>(q + 1)} << "\">"
         << Int{static_cast<std::int64_t>(q + 1)} << "</a></td><td class=\"t flags\">";
    write_flag_marks(page, r.flags);
    page << "</td><td>" << Int{r.cell} << "</td><td>" << Fixed{r.alongshore, 1} << "</td><td>"
         << Int{t.transporting_steps} << "</td><td>";
    // The breaking percentage and mean breaking height are taken over the transporting steps. With
    // none, both cells stay empty, but the else branch still writes the separator so the column
    // count matches the header.
    if (t.transporting_steps > 0)
      page << Fixed{t.breaking_at_station_percent, 1} << "</td><td>"
           << Fixed{t.mean_breaking_height, 2};
    else
      page << "</td><td>";
    // The eight rate columns follow the header's order, each printed to three significant digits.
    for (const double v :
         {t.cerc.right, t.cerc.left, t.cerc.net(), t.cerc.gross(), t.kamphuis.net(),
          t.kamphuis.gross(), t.van_rijn.net(), t.van_rijn.gross()})
      page << "</td><td>" << Text{significant_text(v, 3)};
    page << "</td><td>";
    // The equilibrium cell stays empty when the CERC net rate has no zero across the rotations.
    if (t.equilibrium_rotation)
      page << Fixed{*t.equilibrium_rotation, 1};
    page << "</td></tr>\r\n";
  }
  page << "</table></div>\r\n<p class=\"legend\">Rates in m\u00b3/yr of sand with its pores "
          "(bulk volume), to three significant digits (the transport CSV file keeps six). "
          "Equilibrium rotation: the turn of the shore normal (positive: "
          "counter-clockwise on the map, every \u03b8 less that turn) at which the CERC net rate "
          "vanishes, by linear interpolation between turns of 5\u00b0.</p></section>\r\n";
}

// Draws one station's CERC net rate against each turn of the shore normal in a 340 by 202 viewBox,
// with a marker at the equilibrium turn when there is one.
void write_equilibrium_curve(Page& page, const StationTransport& t) {
  constexpr double left = 72.0, top = 28.0, height = 130.0, right = 330.0;
  double extreme = 0.0;
  // When every turned rate is zero, or the maximum is NaN, nothing is written at all.
  for (const double v : t.cerc_net_turned) extreme = std::max(extreme, std::abs(v));
  if (!(extreme > 0.0))
    return;
  const double step = nice_step(extreme, 2);
  const double high = std::ceil(extreme / step + 1e-9) * step, low = -high;
  // Maps a turn linearly from first_rotation, at the left edge, to the last turn, first_rotation +
  // rotation_step × (rotation_count − 1), at the right edge.
  const auto x_of = [&](double phi) {
    return left + (right - left) * (phi - first_rotation) /
                      (rotation_step * static_cast<double>(rotation_count - 1));
  };
  // Higher rates sit higher on the page: `high` maps to `top` and `low` maps to top + height.
  const auto y_of = [&](double v) { return top + height * (high - v) / (high - low); };
  page << "<svg class=\"equilibrium\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 340 "
          "202\" role=\"img\" aria-label=\"CERC net rate against the turn of the shore "
          "normal\">\r\n";
  write_value_axis(page, left, top, height, high, step, low, right);
  page << "<path class=\"zero\" d=\"M" << Num{left} << " " << Num{y_of(0)} << "H" << Num{right}
       << "\"/><polyline class=\"q-cerc\" points=\"";
  // One point is plotted per rotation index k, at turn first_rotation + rotation_step·k.
  for (int k = 0; k < rotation_count; ++k)
    page << Num{x_of(first_rotation + rotation_step * k)} << "," << Num{y_of(t.cerc_net_turned[k])}
         << " ";
  page << "\"/>\r\n";
  // The equilibrium marker sits on the zero line at the interpolated turn. It reuses the "st
  // flagged" classes for its style.
  if (t.equilibrium_rotation) {
    page << "<circle class=\"st flagged\" cx=\"" << Num{x_of(*t.equilibrium_rotation)} << "\" cy=\""
         << Num{y_of(0)} << "\" r=\"4\"><title>equilibrium rotation "
         << Num{*t.equilibrium_rotation, 1} << "\u00b0</title></circle>\r\n";
  }
  page << "<g class=\"axis\">";
  // The tick labels sit at fixed turns every 15°, placed by the same x mapping as the curve.
  for (const double phi : {-45.0, -30.0, -15.0, 0.0, 15.0, 30.0, 45.0})
    page << "<text x=\"" << Num{x_of(phi)} << "\" y=\"" << Num{top + height + 16} << "\">"
         << Num{phi, 0} << "</text>";
  page << "<text x=\"" << Num{(left + right) / 2} << "\" y=\"" << Num{top + height + 34}
       << "\">turn of the shore normal (\u00b0)</text><text class=\"unit\" x=\"4\" "
          "y=\"14\">CERC net m\u00b3/yr</text></g>\r\n</svg>\r\n";
}

}  // namespace report
