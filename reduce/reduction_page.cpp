/*
 * Writes the HTML report of a wave-climate reduction into one Page, streaming markup through
 * Page's << with the Text, Int, Fixed, Num and Markup wrappers. write_reduction_page takes the
 * chosen method's result as results.front() and feeds it to every section except the comparison
 * table, which reads all results. Sections are written in a fixed order: series, method, rose,
 * conditions, quality, curve, periods, methods and run. Several helpers rely on the calm condition
 * standing last in Reduction::conditions, and write_curve closes the section its caller opens.
 */
#include "reduce/reduction_page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "context/version.h"
#include "page/axes.h"
#include "page/markup.h"
#include "page/page_style.h"
#include "physics/wave_physics.h"

namespace reduce {

using namespace page;
namespace {

// Appended right after write_page_start; its classes are the ones used below for the two curves,
// the rose's sectors, edges, normal and condition dots, and the red cells of missed targets.
constexpr Lines extra_style = R"(<style>
.full{fill:none;stroke:#1f3b57;stroke-width:1.8}.reduced{fill:none;stroke:#d95f02;stroke-width:1.6;stroke-dasharray:5 3}
.sw.full{background:#1f3b57}.sw.reduced{background:#d95f02}
.sector{fill:#8fc3e7;stroke:#fff;stroke-width:.5}.edge{stroke:#c0392b;stroke-width:1.2;stroke-dasharray:4 2}
.normal{stroke:#1f3b57;stroke-width:1.6}circle.cond{fill:#d95f02;stroke:#fff;stroke-width:1}
td.miss{color:#c0392b;font-weight:600}pre.ctrl{background:#f3f4f6;padding:8px 12px}
svg.rose{max-width:480px}
</style>
)";

// Indexed by a month number minus one, or by a zero-based month wrapped modulo 12, so first_month
// must lie in 1..12.
const char* const month_names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// One row of a two-column key/value table; both cells go through Text.
void kv(Page& page, std::string_view key, const std::string& value) {
  page << "<tr><td>" << Text{key} << "</td><td>" << Text{value} << "</td></tr>\r\n";
}

// Formats a count of seconds since 1970-01-01 00:00 as "YYYY-MM-DD HH:MM". Worked case: second 0
// gives z 719468, era 4, doe 135080, yoe 369, doy 306, mp 10, so d 1, m 1 and y 1970, which is
// 1970-01-01 00:00.
std::string date_text(std::int64_t second) {
  // Civil date from days since 1970 (the inverse of days_from_civil).
  const std::int64_t z = second / 86400 + 719468 - (second % 86400 < 0 ? 1 : 0);
  // Floor division of the day count by 146097, the number of days in 400 years, also for negative
  // z.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  // Adding 86400 before the second modulo keeps the time of day non-negative: -1 gives 86399,
  // shown as 23:59.
  const std::int64_t in_day = ((second % 86400) + 86400) % 86400;
  char text[120];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld", static_cast<long long>(y),
                static_cast<long long>(m), static_cast<long long>(d),
                static_cast<long long>(in_day / 3600), static_cast<long long>(in_day / 60 % 60));
  return text;
}

void write_series_section(Page& page, const ReduceOptions& o, const Series& s) {
  page << "<section id=\"series\"><h2>Series</h2><table class=\"kv\">\r\n";
  kv(page, "File", o.series);
  kv(page, "Records", std::to_string(s.records));
  std::string bad = std::to_string(s.bad_records);
  if (!s.first_bad_lines.empty()) {
    bad += " (line";
    bad += s.first_bad_lines.size() > 1 ? "s " : " ";
    for (std::size_t k = 0; k < s.first_bad_lines.size(); ++k)
      bad += (k > 0 ? ", " : "") + std::to_string(s.first_bad_lines[k]);
    bad += s.bad_records > static_cast<std::int64_t>(s.first_bad_lines.size()) ? ", ...)" : ")";
  }
  kv(page, "Bad records (left out)", bad);
  // A series with no good record has no time span to show.
  if (s.size() > 0)
    kv(page, "Time span", date_text(s.first_second) + " to " + date_text(s.last_second));
  kv(page, "Spacing",
     number_text(static_cast<double>(s.spacing) / 3600.0, 4) + " h; " +
         std::to_string(s.uneven_steps) + " steps of another length, " + std::to_string(s.gaps) +
         " of them gaps (every record weighs the same)");
  std::array<std::int64_t, 12> months{};
  // Each good record's month is 1..12, since the date reading rejects any other, so m - 1 indexes
  // the twelve counts.
  for (const std::uint8_t m : s.month) ++months[static_cast<std::size_t>(m - 1)];
  page << "</table>\r\n<table class=\"data\"><tr><th class=\"t\">month</th>";
  for (const char* m : month_names) page << "<th>" << std::string_view(m) << "</th>";
  page << "</tr><tr><td class=\"t\">good records</td>";
  for (const std::int64_t n : months) page << "<td>" << Int{n} << "</td>";
  page << "</tr></table></section>\r\n";
}

void write_method_section(Page& page, const ReduceOptions& o, const MethodResult& m) {
  page << "<section id=\"method\"><h2>Method and values</h2><table class=\"kv\">\r\n";
  kv(page, "Method", method_name(o.method));
  kv(page, "Shore normal", number_text(o.normal, 3) + "\u00b0 (compass bearing, seaward)");
  kv(page, "Depth of the series' point",
     o.depth ? number_text(*o.depth, 3) + " m" : std::string("deep water"));
  kv(page, "Breaker index \u03b3", number_text(o.gamma, 4));
  kv(page, "Bins",
     std::to_string(o.direction_bins) + " directions \u00d7 " + std::to_string(o.height_bins) +
         " heights");
  // The calm condition is last and counted apart, so one less than the size is the number of wave
  // conditions.
  kv(page, "Wave conditions",
     std::to_string(m.reduction.conditions.size() - 1) + ", and the calm condition last");
  kv(page, "Periods",
     std::to_string(o.periods) + ", the first starting in " + month_names[o.first_month - 1]);
  kv(page, "Steady-state output steps",
     o.steps ? std::to_string(*o.steps) + ": percentages made for exact repetitions"
             : std::string("not given"));
  kv(page, "Transport",
     "CERC potential rate, K = 0.39, \u03c1 = 1025, \u03c1s = 2650, porosity "
     "0.4, m\u00b3/yr; waves brought to breaking over straight contours");
  page << "</table></section>\r\n";
}

// The series' records by 10-degree sector, the bins' edges, the normal and
// the conditions (at a radius growing with Hs).
void write_rose(Page& page, const ReduceOptions& o, const Series& s, const MethodResult& m) {
  // Draws on a 320-unit square with the centre at 160 and the outer ring at radius 130. Bearings
  // turn clockwise from north, and SVG's y grows downward, so y subtracts the cosine: bearing 90
  // at radius 130 lands at (290, 160).
  constexpr double centre = 160.0, outer = 130.0;
  std::array<double, 36> share{};
  // Counts the records in each of the 36 sector indices that rose_sector returns for the record's
  // direction.
  for (const float d : s.dir) ++share[static_cast<std::size_t>(physics::rose_sector(d, 36))];
  const double most = *std::max_element(share.begin(), share.end());
  const auto at = [&](double radius, double bearing) {
    return std::pair<double, double>{centre + radius * std::sin(bearing * physics::degree),
                                     centre - radius * std::cos(bearing * physics::degree)};
  };
  page << "<svg class=\"rose\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 320 320\" "
          "role=\"img\" aria-label=\"wave rose with bins and conditions\">\r\n"
          "<circle class=\"ring\" cx=\"160\" cy=\"160\" r=\"130\"/>\r\n";
  // Each wedge spans its sector's bearing ±4.5°, leaving 1° between neighbours, and is scaled so
  // the fullest sector reaches the ring. The loop is skipped when most is 0, so an empty series
  // never divides by zero.
  for (std::size_t k = 0; k < share.size() && most > 0.0; ++k) {
    const double r = outer * share[k] / most, b = 10.0 * static_cast<double>(k);
    const auto p0 = at(r, b - 4.5), p1 = at(r, b + 4.5);
    page << "<path class=\"sector\" d=\"M160 160L" << Num{p0.first} << " " << Num{p0.second} << "L"
         << Num{p1.first} << " " << Num{p1.second} << "Z\"/>\r\n";
  }
  // Normal and bin edges run from the centre to radius 140, just past the ring.
  const auto line = [&](Markup css, double bearing) {
    const auto p = at(outer + 10, bearing);
    page << "<path class=\"" << css << "\" d=\"M160 160L" << Num{p.first} << " " << Num{p.second}
         << "\"/>\r\n";
  };
  line("normal", o.normal);
  for (const double e : m.reduction.direction_edges) line("edge", e);
  double highest = 0.0;
  for (const Condition& c : m.reduction.conditions) highest = std::max(highest, c.hs);
  for (std::size_t e = 0; e < m.reduction.conditions.size(); ++e) {
    const Condition& c = m.reduction.conditions[e];
    // Calm has no direction, and with no positive Hs the scale would divide by zero. Radius runs
    // from 0.2 to 1.0 of the ring: Hs 1 with a highest of 2 sits at 0.6 × 130 = 78.
    if (c.calm || !(highest > 0.0))
      continue;
    const auto p = at(outer * (0.2 + 0.8 * c.hs / highest), c.dir);
    page << "<circle class=\"cond\" cx=\"" << Num{p.first} << "\" cy=\"" << Num{p.second}
         << "\" r=\"5\"><title>condition " << Int{static_cast<std::int64_t>(e + 1)}
         << "</title></circle>\r\n";
  }
  // Compass letters sit at radius 148; the +4 on y lowers each letter toward the bearing's point.
  for (const auto& [b, label] : {std::pair{0.0, "N"}, {90.0, "E"}, {180.0, "S"}, {270.0, "W"}}) {
    const auto p = at(outer + 18, b);
    page << "<text class=\"dir\" x=\"" << Num{p.first} << "\" y=\"" << Num{p.second + 4} << "\">"
         << std::string_view(label) << "</text>";
  }
  page << "\r\n</svg>\r\n<p class=\"legend\">Records by the direction they come from (10\u00b0 "
          "sectors), the shore normal (dark), the edges between direction bins (red, dashed) and "
          "the wave conditions (dots, farther out for higher waves).</p>\r\n";
}

void write_conditions(Page& page, const MethodResult& m) {
  page << "<section id=\"conditions\"><h2>Conditions</h2><div class=\"pair\">\r\n";
  page << "<table class=\"data\"><tr><th>condition</th><th>Hs (m)</th><th>Tp (s)</th><th>dir "
          "(\u00b0)</th><th>\u03b8 (\u00b0)</th><th>share (%)</th><th>records</th><th>net rate "
          "(m\u00b3/yr)</th><th class=\"t\">kind</th></tr>\r\n";
  // Numbered from 1. A condition's share is its weights summed over all periods, in percent. The
  // kind is calm, wave when solved, and otherwise the mean-direction fallback.
  for (std::size_t e = 0; e < m.reduction.conditions.size(); ++e) {
    const Condition& c = m.reduction.conditions[e];
    double share = 0.0;
    for (int p = 0; p < m.table.periods; ++p)
      share += 100.0 * m.table.weight(static_cast<int>(e), p);
    page << "<tr><td>" << Int{static_cast<std::int64_t>(e + 1)} << "</td><td>" << Fixed{c.hs, 3}
         << "</td><td>" << Fixed{c.tp, 2} << "</td><td>" << Fixed{c.dir, 2} << "</td><td>"
         << Fixed{c.theta, 2} << "</td><td>" << Fixed{share, 3} << "</td><td>" << Int{c.records}
         << "</td><td>" << Fixed{c.q, 0} << "</td><td class=\"t\">"
         << (c.calm     ? Markup("calm")
             : c.solved ? Markup("wave")
                        : Markup("wave (mean direction)"))
         << "</td></tr>\r\n";
  }
  page << "</table></div></section>\r\n";
}

// A value whose magnitude is strictly above target gets the red miss class; one equal to the
// target passes. Example: a net error of -0.6 against 0.5 is marked.
void quality_cell(Page& page, double value, int decimals, double target) {
  page << (std::abs(value) > target ? Markup("<td class=\"miss\">") : Markup("<td>"))
       << Fixed{value, decimals} << "</td>";
}

void write_quality(Page& page, const Quality& q) {
  page << "<section id=\"quality\"><h2>Quality</h2><table class=\"data\"><tr><th "
          "class=\"t\">figure</th><th>full series</th><th>reduced</th><th>error</th><th>target"
          "</th></tr>\r\n";
  page << "<tr><td class=\"t\">net rate at the normal (m\u00b3/yr)</td><td>" << Fixed{q.full_net, 0}
       << "</td><td>" << Fixed{q.reduced_net, 0} << "</td>";
  // Targets are 0.5 % of gross for the net and gross rates, 2 % for the curve and 0.2° for the
  // equilibrium; the period RMSE and flux direction get plain cells with no target.
  quality_cell(page, q.net_error, 2, 0.5);
  page << "<td>0.5 % of gross</td></tr>\r\n<tr><td class=\"t\">gross rate at the normal "
          "(m\u00b3/yr)</td><td>"
       << Fixed{q.full_gross, 0} << "</td><td>" << Fixed{q.reduced_gross, 0} << "</td>";
  quality_cell(page, q.gross_error, 2, 0.5);
  page << "<td>0.5 % of gross</td></tr>\r\n<tr><td class=\"t\">net-rate curve, normal turned "
          "\u221240 to 40\u00b0: largest error</td><td></td><td></td>";
  quality_cell(page, q.curve_error, 2, 2.0);
  page << "<td>2 % of gross</td></tr>\r\n<tr><td class=\"t\">equilibrium orientation (\u00b0)"
          "</td><td>";
  if (q.full_equilibrium)
    page << Fixed{*q.full_equilibrium, 2};
  page << "</td><td>";
  if (q.reduced_equilibrium)
    page << Fixed{*q.reduced_equilibrium, 2};
  page << "</td>";
  // Without an equilibrium error, for example when a curve has no equilibrium orientation, the
  // cell stays empty.
  if (const auto d = q.equilibrium_error())
    quality_cell(page, *d, 2, 0.2);
  else
    page << "<td></td>";
  page << "<td>0.2\u00b0</td></tr>\r\n<tr><td class=\"t\">net rate by period: RMSE (% of "
          "gross)</td><td></td><td></td><td>"
       << Fixed{q.period_rmse, 2}
       << "</td><td></td></tr>\r\n<tr><td class=\"t\">mean "
          "energy-flux direction (\u00b0)</td><td>"
       << Fixed{q.flux_direction_full, 2} << "</td><td>" << Fixed{q.flux_direction_reduced, 2}
       << "</td><td>" << Fixed{q.flux_direction_error, 2} << "</td><td></td></tr>\r\n";
  // The three Hs percentiles, with the error given as reduced minus full and no target.
  const char* names[] = {"Hs P50 (m)", "Hs P90 (m)", "Hs P99 (m)"};
  for (std::size_t k = 0; k < 3; ++k) {
    page << "<tr><td class=\"t\">" << std::string_view(names[k]) << "</td><td>"
         << Fixed{q.hs_full[k], 2} << "</td><td>" << Fixed{q.hs_reduced[k], 2} << "</td><td>"
         << Fixed{q.hs_reduced[k] - q.hs_full[k], 2} << "</td><td></td></tr>\r\n";
  }
  page << "</table>\r\n<p class=\"legend\">Errors of rates in % of the full series' gross rate "
          "at the normal. The reduced rates are what the steady-state run of the frequency "
          "file gives: each period weighs 1/P there, while in the series a period weighs by its "
          "records; that alone makes "
       << Fixed{q.period_weighting, 2}
       << " % of the net error. Rotations turn the normal "
          "clockwise (every \u03b8 grows by the turn).</p></section>\r\n";
}

// Closes the section write_reduction_page opens before the call, on both paths.
void write_curve(Page& page, const Quality& q) {
  constexpr double left = 90.0, top = 16.0, height = 240.0, right = 980.0;
  double extreme = 0.0;
  for (std::size_t k = 0; k < q.full_curve.size(); ++k)
    extreme = std::max({extreme, std::abs(q.full_curve[k]), std::abs(q.reduced_curve[k])});
  // A curve that is zero at every turn gives no scale: high and low would both be 0 and y_of would
  // divide by zero.
  if (!(extreme > 0.0)) {
    page << "<p class=\"legend\">No net rate at any turn.</p></section>\r\n";
    return;
  }
  // The range is rounded up to a whole number of steps. The 1e-9 keeps an extreme that is an exact
  // multiple from gaining a step through rounding. The range is symmetric, so zero sits mid-height
  // at y 136.
  const double step = nice_step(extreme, 3);
  const double high = std::ceil(extreme / step + 1e-9) * step, low = -high;
  // Maps turns of -45..45° onto x 90..980; a turn of 0 lands at 535.
  const auto x_of = [&](double phi) { return left + (right - left) * (phi + 45.0) / 90.0; };
  const auto y_of = [&](double v) { return top + height * (high - v) / (high - low); };
  page << "<svg class=\"rates\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1000 300\" "
          "role=\"img\" aria-label=\"net rate against the turn of the normal\">\r\n";
  write_value_axis(page, left, top, height, high, step, low, right);
  page << "<path class=\"zero\" d=\"M" << Num{left} << " " << Num{y_of(0)} << "H" << Num{right}
       << "\"/>\r\n";
  // Pairs each curve with its equilibrium so one loop draws both, with the same class for the
  // polyline and its vertical marker.
  const struct {
    Markup css;
    const Curve* curve;
    const std::optional<double>* zero;
  } lines[] = {{Markup("full"), &q.full_curve, &q.full_equilibrium},
               {Markup("reduced"), &q.reduced_curve, &q.reduced_equilibrium}};
  for (const auto& l : lines) {
    page << "<polyline class=\"" << l.css << "\" points=\"";
    // Point k is the rate at the turn first_curve_rotation + k.
    for (int k = 0; k < curve_points; ++k)
      page << Num{x_of(first_curve_rotation + k)} << ","
           << Num{y_of((*l.curve)[static_cast<std::size_t>(k)])} << " ";
    page << "\"/>\r\n";
    if (*l.zero)
      page << "<path class=\"" << l.css << "\" d=\"M" << Num{x_of(**l.zero)} << " " << Num{top}
           << "V" << Num{top + height} << "\"/>\r\n";
  }
  page << "<g class=\"axis\">";
  // Seven labels, every 15° from -45 to 45.
  for (int phi = -45; phi <= 45; phi += 15)
    page << "<text x=\"" << Num{x_of(phi)} << "\" y=\"" << Num{top + height + 16} << "\">"
         << Int{phi} << "</text>";
  page << "<text x=\"" << Num{(left + right) / 2} << "\" y=\"" << Num{top + height + 34}
       << "\">turn of the shore normal, clockwise (\u00b0)</text><text class=\"unit\" x=\"4\" "
          "y=\"10\">net m\u00b3/yr</text></g>\r\n</svg>\r\n<p class=\"legend\"><span class=\"sw "
          "full\"></span>full series, <span class=\"sw reduced\"></span>reduced; the vertical "
          "lines mark each curve's equilibrium orientation.</p></section>\r\n";
}

void write_periods(Page& page, const ReduceOptions& o, const Quality& q) {
  page << "<section id=\"periods\"><h2>Net rate by period</h2><table class=\"data\"><tr><th>"
          "period</th><th class=\"t\">months</th><th>full series (m\u00b3/yr)</th><th>reduced "
          "(m\u00b3/yr)</th></tr>\r\n";
  // Each period spans 12 / periods months, by integer division, and wraps past December. Example:
  // 4 periods from first_month 11 give Nov–Jan, then Feb–Apr. Both period vectors must hold
  // o.periods entries.
  const int months = 12 / o.periods;
  for (int p = 0; p < o.periods; ++p) {
    const int first = (o.first_month - 1 + p * months) % 12;
    const int last = (first + months - 1) % 12;
    page << "<tr><td>" << Int{p + 1} << "</td><td class=\"t\">"
         << std::string_view(month_names[first]);
    // A period of one month shows just its name.
    if (months > 1)
      page << "\u2013" << std::string_view(month_names[last]);
    page << "</td><td>" << Fixed{q.period_full[static_cast<std::size_t>(p)], 0} << "</td><td>"
         << Fixed{q.period_reduced[static_cast<std::size_t>(p)], 0} << "</td></tr>\r\n";
  }
  page << "</table></section>\r\n";
}

void write_methods(Page& page, const std::vector<MethodResult>& results) {
  page << "<section id=\"methods\"><h2>The four methods, the same number of conditions</h2>"
          "<table class=\"data\"><tr><th class=\"t\">method</th><th>conditions</th><th>net "
          "error (%)</th><th>gross error (%)</th><th>curve error (%)</th><th>equilibrium "
          "error (\u00b0)</th><th>period RMSE (%)</th><th>flux direction error (\u00b0)</th>"
          "</tr>\r\n";
  // Rows follow the order of all_methods, not that of results. A method with no result gets no
  // row, and one listed twice in results gets two.
  for (const Method m : all_methods) {
    for (const MethodResult& r : results) {
      if (r.reduction.method != m)
        continue;
      const Quality& q = r.quality;
      page << "<tr><td class=\"t\">" << std::string_view(method_name(m)) << "</td><td>"
           << Int{static_cast<std::int64_t>(r.reduction.conditions.size() - 1)} << "</td>";
      quality_cell(page, q.net_error, 2, 0.5);
      quality_cell(page, q.gross_error, 2, 0.5);
      quality_cell(page, q.curve_error, 2, 2.0);
      if (const auto d = q.equilibrium_error())
        quality_cell(page, *d, 2, 0.2);
      else
        page << "<td></td>";
      page << "<td>" << Fixed{q.period_rmse, 2} << "</td><td>" << Fixed{q.flux_direction_error, 2}
           << "</td></tr>\r\n";
    }
  }
  page << "</table><p class=\"legend\">Errors in % of the full gross rate; in red where a "
          "target is missed.</p></section>\r\n";
}

void write_control(Page& page, const ReduceOptions& o, const MethodResult& m) {
  // The frequency file's name, built from the stem, is the one quoted in the FRE line.
  const std::string frequency = o.stem + "_frequency.txt";
  // The count includes the calm condition, unlike the other tables. STA pads the first month to
  // two digits, so March gives "STA YYYY0301000000".
  page << "<section id=\"run\"><h2>The steady-state run</h2><p>Run the wave model for the "
       << Int{static_cast<std::int64_t>(m.reduction.conditions.size())}
       << " conditions of the conditions file, in its order (the calm one last), then put in "
          "quilbar.ctrl:</p>\r\n<pre class=\"ctrl\">KRV 0\r\nFRE "
       << Text{frequency} << "\r\nNTI " << Int{o.periods} << "\r\nSTA YYYY"
       << Text{std::string(o.first_month < 10 ? "0" : "") + std::to_string(o.first_month)}
       << "01000000\r\nTIM and TSO: the time step and the length of the series";
  if (o.steps)
    page << " (" << Int{*o.steps} << " output steps)";
  page << "</pre>\r\n<p class=\"legend\">Start the run in the first month of period 1. ";
  if (!o.steps)
    page << "Give --steps with the run's number of output steps to make every period's "
            "repetitions add up exactly. ";
  page << "The frequency file holds one record per condition and a note after the last one, "
          "which the run never reads.</p></section>\r\n";
}

}  // namespace

// results must not be empty: its first entry is the chosen method and drives every section but the
// comparison.
void write_reduction_page(textio::OutputFile& out, const ReduceOptions& o, const Series& s,
                          const std::vector<MethodResult>& results) {
  Page page{out};
  const MethodResult& m = results.front();
  write_page_start(page, "Wave-climate reduction: " + o.series);
  page << extra_style << "<header><h1>Wave-climate reduction</h1><p>" << Text{o.series}
       << " \u2014 quilbar " << std::string_view(context::program_version)
       << "</p></header>\r\n<nav><a href=\"#series\">Series</a><a href=\"#method\">Method</a>"
          "<a href=\"#conditions\">Conditions</a><a href=\"#quality\">Quality</a><a "
          "href=\"#periods\">Periods</a><a href=\"#methods\">Methods</a><a href=\"#run\">Run</a>"
          "</nav>\r\n<main>\r\n";
  write_series_section(page, o, s);
  write_method_section(page, o, m);
  // write_rose writes only the SVG and its legend, so the section around it is opened and closed
  // here.
  page << "<section id=\"rose\"><h2>Rose</h2>";
  write_rose(page, o, s, m);
  page << "</section>\r\n";
  write_conditions(page, m);
  write_quality(page, m.quality);
  // Opened here and closed by write_curve.
  page << "<section id=\"curve\"><h2>Net rate over shore orientations</h2>\r\n";
  write_curve(page, m.quality);
  write_periods(page, o, m.quality);
  write_methods(page, results);
  write_control(page, o, m);
  // Closes the main element opened above, then the body and html.
  page << "</main>\r\n</body>\r\n</html>\r\n";
}

}  // namespace reduce
