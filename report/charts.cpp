/*
 * Draws the report's SVG charts into a Page: a wave rose of percentage rings and stacked sectors,
 * a wave height envelope over the output time axis with calendar or date ticks, and mean longshore
 * energy flux per station along the coast. The coast plots share a CoastPlot from coast_plot,
 * which widens the value range to whole tick steps. write_cell_edges, write_cell_numbers and
 * write_distance_axis draw that plot's frame, and write_distance_axis also writes the closing svg
 * tag, so it must be the last call. TenthsPath remembers the previous rounded point so that the
 * envelope can be written as short relative steps.
 */
#include "report/charts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "page/axes.h"
#include "physics/wave_physics.h"
#include "report/plan_view.h"

namespace report {

using namespace page;
using namespace physics;
namespace {

// A point at `radius` from the rose's centre, `angle` degrees clockwise from up.
Point on_rose(double radius, double angle) {
  // The rose sits in a 300 by 300 viewBox centred at 150; y is subtracted because SVG y grows
  // downward, so angle 0 points up and 90 points right.
  constexpr double centre = 150.0;
  return {centre + radius * std::sin(angle * degree), centre - radius * std::cos(angle * degree)};
}

void put_point(Page& page, Point p) {
  // Writes x and y separated by a space; the caller writes the command letter.
  page << Num{p.x} << " " << Num{p.y};
}

// An SVG path through points rounded to tenths of a unit: the first point
// absolute, then relative steps, each number as short as SVG reads it (".5",
// "-1.2"; a separator only where one is needed).
struct TenthsPath {
  // started is set once the M point is written, and stepped once the single 'l' is written, after
  // which SVG repeats that command for the following pairs. last_has_point records whether the
  // last number had a decimal point. x and y hold the previous point in tenths.
  bool started = false, stepped = false, last_has_point = false;
  std::int64_t x = 0, y = 0;
  // Writes a count of tenths as a short decimal: -15 gives "-1.5", 5 gives ".5", 20 gives "2" and
  // 0 gives "0".
  void number(Page& page, std::int64_t tenths) {
    char text[32];
    std::size_t n = 0;
    const std::int64_t size = tenths < 0 ? -tenths : tenths;
    if (tenths < 0)
      text[n++] = '-';
    // The integer part is written only when it is at least 1, so 5 tenths becomes ".5" with no
    // leading 0.
    if (size >= 10)
      n += static_cast<std::size_t>(std::to_chars(text + n, text + sizeof text, size / 10).ptr -
                                    (text + n));
    const bool point = size % 10 != 0;
    if (point) {
      text[n++] = '.';
      text[n++] = static_cast<char>('0' + size % 10);
    } else if (size < 10) {
      text[n++] = '0';
    }
    // A separator unless a minus sign parts them, or a second point does.
    const bool joined = text[0] == '-' || (text[0] == '.' && last_has_point);
    // For example, "1.5" followed by ".5" is written as "1.5.5", while "15" followed by ".5" needs
    // "15 .5".
    if (!joined)
      page << " ";
    page << std::string_view(text, n);
    last_has_point = point;
  }
  void to(Page& page, double px, double py) {
    // Rounds to the nearest tenth: 12.34 becomes 123.
    const auto tx = static_cast<std::int64_t>(std::llround(px * 10.0));
    const auto ty = static_cast<std::int64_t>(std::llround(py * 10.0));
    if (!started) {
      page << "M";
      last_has_point = false;
      number(page, tx);
      number(page, ty);
      started = true;
    } else {
      // After a command letter no number precedes, so last_has_point is cleared and a leading
      // point gets no false join.
      if (!stepped) {
        page << "l";
        last_has_point = false;
        stepped = true;
      }
      number(page, tx - x);
      number(page, ty - y);
    }
    // The rounded point is stored, not the raw one, so each step is measured from where the path
    // actually is.
    x = tx;
    y = ty;
  }
};

}  // namespace

namespace {

// The steps where a month begins (a year, for a series longer than three
// years), at most 12 of them (every n-th kept); `years` tells which.
std::vector<std::size_t> calendar_ticks(std::span<const context::Stamp> stamps, bool& years) {
  // The `years` flag is left as the caller set it when there are fewer than two stamps or a stamp
  // is unreadable.
  std::vector<std::size_t> ticks;
  if (stamps.size() < 2)
    return ticks;
  // Reads `width` digits starting at `at`; any non-digit yields -1, and then no ticks are
  // returned.
  const auto number = [](const context::Stamp& s, std::size_t at, std::size_t width) {
    int v = 0;
    for (std::size_t k = at; k < at + width; ++k) {
      if (s[k] < '0' || s[k] > '9')
        return -1;
      v = v * 10 + (s[k] - '0');
    }
    return v;
  };
  const int first_year = number(stamps.front(), 0, 4), last_year = number(stamps.back(), 0, 4);
  const int first_month = number(stamps.front(), 4, 2), last_month = number(stamps.back(), 4, 2);
  if (first_year < 0 || last_year < 0 || first_month < 0 || last_month < 0)
    return ticks;
  // For example, 2001-03 to 2005-01 spans 4*12 + (1 - 3) = 46 months, more than 36, so ticks fall
  // on years.
  const int months = (last_year - first_year) * 12 + (last_month - first_month);
  years = months > 36;
  const std::size_t width = years ? 4 : 6;  // the stamp's year, or its year and month
  for (std::size_t j = 1; j < stamps.size(); ++j) {
    // Step j starts a new month (or year) when its first `width` characters differ from those of
    // step j-1.
    if (!std::equal(stamps[j].begin(), stamps[j].begin() + static_cast<std::ptrdiff_t>(width),
                    stamps[j - 1].begin()))
      ticks.push_back(j);
  }
  if (ticks.size() > 12) {
    // every = ceil(size / 12); 46 ticks give every = 4, which keeps ticks 0, 4, ..., 44: 12 of
    // them.
    const std::size_t every = (ticks.size() + 11) / 12;
    std::vector<std::size_t> kept;
    for (std::size_t k = 0; k < ticks.size(); k += every) kept.push_back(ticks[k]);
    ticks.swap(kept);
  }
  return ticks;
}

}  // namespace

// One span for each flag set in `flags`, in all_flags order.
void write_flag_marks(Page& page, unsigned flags) {
  for (const StationFlag f : all_flags) {
    if ((flags & f) != 0)
      page << "<span class=\"flag\">" << std::string_view(flag_names(f)) << "</span>";
  }
}

// The range always takes in 0, the last cell edge and every station; edges ending at -800 with a
// station at 100 give near -800 and far 100.
CoastRange coast_range(const ReportModel& model) {
  const double end = model.shore.edges.empty() ? 0.0 : model.shore.edges.back();
  CoastRange r{std::min(0.0, end), std::max(0.0, end)};
  for (const StationResult& s : model.stations) {
    r.near = std::min(r.near, s.alongshore);
    r.far = std::max(r.far, s.alongshore);
  }
  return r;
}

// Reads the stamp's characters as year (4), month (2), day (2), then hour (2) and minute (2) when
// the time is wanted.
std::string stamp_text(const context::Stamp& s, bool with_time) {
  std::string t;
  t.append(s.data(), 4).append("-").append(s.data() + 4, 2).append("-").append(s.data() + 6, 2);
  if (with_time)
    t.append(" ").append(s.data() + 8, 2).append(":").append(s.data() + 10, 2);
  return t;
}

void write_rose(Page& page, const PercentTable& rose, bool shoreline) {
  constexpr double outer = 105.0;
  double largest = 0.0;
  for (const double total : rose.row_total) largest = std::max(largest, total);
  const double ring = nice_step(largest, 4);
  // full is the largest total raised to a whole number of rings; with ring 5 and largest 12.3,
  // full is 15 and scale is 105/15 = 7 units per percent. An empty rose uses 1 so that scale stays
  // finite.
  const double full = largest > 0.0 ? std::ceil(largest / ring - 1e-9) * ring : 1.0;
  const double scale = outer / full;

  page << "<svg class=\"rose\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 300 300\" "
          "role=\"img\" aria-label=\"wave rose\">\r\n";
  if (shoreline) {
    // Directions past 90 on either side travel offshore: the lower half.
    page << "<path class=\"offshore\" d=\"M";
    // An arc from angle 90 (right) clockwise through the bottom to 270 (left), closed by Z, shades
    // the offshore half.
    put_point(page, on_rose(outer, 90));
    page << "A" << Num{outer} << " " << Num{outer} << " 0 0 1 ";
    put_point(page, on_rose(outer, 270));
    page << "Z\"/>\r\n";
  }
  // Rings sit at ring, 2 ring, ... up to full; the 1e-9 margin keeps the ring at full despite
  // rounding.
  const TickRange rings = ticks_from(ring, full * (1 + 1e-9), ring);
  double r = rings.start;
  for (std::int64_t k = 0; k < rings.count; ++k, r += ring) {
    page << "<circle class=\"ring\" cx=\"150\" cy=\"150\" r=\"" << Num{r * scale} << "\"/>"
         << "<text class=\"ringlabel\" x=\"" << Num{150 + r * scale * 0.72 + 2} << "\" y=\""
         << Num{150 - r * scale * 0.69} << "\">" << Num{r, 2} << " %</text>\r\n";
  }
  // Each of the rows sectors spans an equal share of the circle: 16 rows give 22.5 degrees.
  const double width = 360.0 / static_cast<double>(rose.rows);
  for (std::size_t sector = 0; sector < rose.rows; ++sector) {
    // Sector k is centred on k sectors' width; on the shore-relative rose a
    // positive direction lies to the left.
    const double centre = (shoreline ? -1.0 : 1.0) * width * static_cast<double>(sector);
    // A 1 degree gap is left on each side, so neighbouring sectors do not touch.
    const double a0 = centre - width / 2 + 1.0, a1 = centre + width / 2 - 1.0;
    double inner = 0.0;
    // Columns stack outward from the centre, each from the running total to the running total plus
    // its share, so a sector's length is its row total.
    for (std::size_t c = 0; c < rose.columns; ++c) {
      const double share = rose.at(sector, c);
      if (share <= 0.0)
        continue;
      const double r0 = inner * scale, r1 = (inner + share) * scale;
      page << "<path class=\"h" << Int{static_cast<std::int64_t>(c)} << "\" d=\"M";
      put_point(page, on_rose(r0, a0));
      page << "L";
      put_point(page, on_rose(r1, a0));
      // The outer arc runs clockwise (sweep 1) from a0 to a1; the inner arc returns with sweep 0.
      page << "A" << Num{r1} << " " << Num{r1} << " 0 0 1 ";
      put_point(page, on_rose(r1, a1));
      page << "L";
      put_point(page, on_rose(r0, a1));
      // The innermost piece starts at the centre and needs no inner arc; Z closes it as a wedge.
      if (r0 > 0.0) {
        page << "A" << Num{r0} << " " << Num{r0} << " 0 0 0 ";
        put_point(page, on_rose(r0, a0));
      }
      page << "Z\"/>\r\n";
      inner += share;
    }
  }
  struct Mark {
    double angle;
    const char* text;
  };
  static constexpr Mark compass[] = {{0, "N"}, {90, "E"}, {180, "S"}, {270, "W"}};
  // Shore-relative sectors are drawn at negated angles, so the left side (270) is labelled +90.
  static constexpr Mark shore[] = {
      {0, "0 shore normal"}, {270, "+90"}, {180, "\u00b1180"}, {90, "\u221290"}};
  for (const Mark& m : shoreline ? std::span<const Mark>(shore) : std::span<const Mark>(compass)) {
    const Point p = on_rose(outer + 16, m.angle);
    page << "<text class=\"dir\" x=\"" << Num{p.x} << "\" y=\"" << Num{p.y + 4} << "\">"
         << std::string_view(m.text) << "</text>";
  }
  page << "\r\n</svg>\r\n";
}

void write_height_plot(Page& page, const StationSeries& series,
                       std::span<const context::Stamp> stamps) {
  constexpr double left = 50.0, top = 22.0, height = 130.0, right = 990.0;
  // The top is the highest Hs raised to whole ticks, at least one tick; a zero or NaN top falls
  // back to 1.
  const double top_value =
      nice_step(series.height.max, 4) *
      std::max(1.0, std::ceil(series.height.max / nice_step(series.height.max, 4) - 1e-9));
  const double max_value = top_value > 0.0 ? top_value : 1.0;
  const std::size_t steps = stamps.size();
  page << "<svg class=\"series\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1000 180\" "
          "role=\"img\" aria-label=\"Hs over the output time axis\">\r\n";
  write_value_axis(page, left, top, height, max_value, nice_step(max_value, 4));
  page << "<text class=\"unit\" x=\"4\" y=\"12\">Hs (m)</text>\r\n";
  const auto x_of = [&](double step) {
    // Steps spread over 50..990 by index; a single step sits in the middle.
    return left + (right - left) * (steps > 1 ? step / static_cast<double>(steps - 1) : 0.5);
  };
  const auto y_of = [&](double v) { return top + height * (1.0 - v / max_value); };
  // The envelope: along the highs, back along the lows, as one path of
  // steps between points rounded to tenths (the steps summed give the
  // rounded points back exactly: nothing drifts), about half the bytes of
  // the points written out.
  const auto& buckets = series.height_envelope;
  page << "<path class=\"envelope\" d=\"";
  TenthsPath path;
  // Empty buckets are skipped both ways: highs left to right, then lows right to left, closed by Z
  // into one outline.
  for (const Bucket& b : buckets) {
    if (b.count > 0)
      path.to(page, x_of(static_cast<double>(b.first)), y_of(b.high));
  }
  for (auto b = buckets.rbegin(); b != buckets.rend(); ++b) {
    if (b->count > 0)
      path.to(page, x_of(static_cast<double>(b->first)), y_of(b->low));
  }
  if (path.started)
    page << "Z";
  page << "\"/>\r\n<g class=\"axis\">";
  bool years = false;
  const std::vector<std::size_t> calendar = calendar_ticks(stamps, years);
  // Calendar ticks are used only when there are at least two; otherwise up to 6 evenly spaced
  // ticks are drawn.
  if (calendar.size() >= 2) {
    for (const std::size_t step : calendar) {
      const double x = x_of(static_cast<double>(step));
      // Monthly labels are the stamp's year and the two characters after it, joined by a dash.
      const std::string label(stamps[step].data(), years ? 4 : 7);
      page << "<path d=\"M" << Num{x} << " " << Num{top + height} << "v5\"/><text x=\""
           << Num{std::clamp(x, left + 25, right - 25)} << "\" y=\"" << Num{top + height + 20}
           << "\">" << Text{years ? label : label.substr(0, 4) + "-" + label.substr(4, 2)}
           << "</text>";
    }
  } else if (steps > 0) {
    // Tick t falls on step t*(steps-1)/(ticks-1); 101 steps give 0, 20, 40, 60, 80, 100.
    const std::size_t ticks = std::min<std::size_t>(steps, 6);
    // Dates alone, unless two ticks would show the same one.
    bool with_time = false;
    // Time is shown if any two neighbouring ticks share their first 8 characters, the date.
    for (std::size_t t = 1; t < ticks; ++t) {
      with_time = with_time || std::equal(stamps[(t - 1) * (steps - 1) / (ticks - 1)].begin(),
                                          stamps[(t - 1) * (steps - 1) / (ticks - 1)].begin() + 8,
                                          stamps[t * (steps - 1) / (ticks - 1)].begin());
    }
    for (std::size_t t = 0; t < ticks; ++t) {
      const std::size_t step = ticks > 1 ? t * (steps - 1) / (ticks - 1) : 0;
      const double x = x_of(static_cast<double>(step));
      page << "<path d=\"M" << Num{x} << " " << Num{top + height} << "v5\"/><text x=\""
           << Num{std::clamp(x, left + (with_time ? 50 : 30), right - (with_time ? 50 : 30))}
           << "\" y=\"" << Num{top + height + 20} << "\">"
           << Text{stamp_text(stamps[step], with_time)} << "</text>";
    }
  }
  page << "</g>\r\n</svg>\r\n";
}

void write_flux_plot(Page& page, const ReportModel& model) {
  const std::vector<StationResult>& stations = model.stations;
  constexpr double left = 80.0, top = 30.0, height = 204.0, right = 990.0;
  const std::vector<double>& edges = model.shore.edges;
  double low = 0.0, high = 0.0;
  const CoastRange range = coast_range(model);
  const double near = range.near, far = range.far;
  // low and high start at 0, so the zero line is always inside the plot; stations without a mean
  // flux are left out.
  for (const StationResult& r : stations) {
    if (r.series.climate.mean_flux) {
      low = std::min(low, *r.series.climate.mean_flux);
      high = std::max(high, *r.series.climate.mean_flux);
    }
  }
  double step = 1.0;
  // coast_plot sets `step`, which the value axis then uses.
  const CoastPlot plot = coast_plot(left, top, height, right, near, far, low, high, step);
  const auto x_of = [&](double d) { return plot.x(d); };
  const auto y_of = [&](double v) { return plot.y(v); };

  page << "<svg class=\"flux\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1000 280\" "
          "role=\"img\" aria-label=\"longshore energy flux along the coast\">\r\n";
  // Cell edges, every one or every n-th for more than 40 cells; the cell
  // numbers along the top.
  write_cell_edges(page, plot, edges);
  write_cell_numbers(page, plot, edges);
  write_value_axis(page, left, top, height, plot.high, step, plot.low);
  page << "<path class=\"zero\" d=\"M" << Num{left} << " " << Num{y_of(0)} << "H" << Num{right}
       << "\"/>\r\n";
  page << "<polyline class=\"fluxline\" points=\"";
  // The line joins stations in their order in model.stations.
  for (const StationResult& r : stations) {
    if (r.series.climate.mean_flux)
      page << Num{x_of(r.alongshore)} << "," << Num{y_of(*r.series.climate.mean_flux)} << " ";
  }
  page << "\"/>\r\n";
  for (std::size_t p = 0; p < stations.size(); ++p) {
    const StationResult& r = stations[p];
    if (!r.series.climate.mean_flux)
      continue;
    // Flagged stations get a second class; the tooltip shows the 1-based station number and the
    // flux to one decimal.
    page << "<circle class=\"" << std::string_view(r.flags != 0 ? "st flagged" : "st") << "\" cx=\""
         << Num{x_of(r.alongshore)} << "\" cy=\"" << Num{y_of(*r.series.climate.mean_flux)}
         << "\" r=\"3.5\"><title>station " << Int{static_cast<std::int64_t>(p + 1)} << ": "
         << Num{*r.series.climate.mean_flux, 1} << " W/m</title></circle>\r\n";
  }
  write_distance_axis(page, plot, "flux (W/m)");
}

CoastPlot coast_plot(double left, double top, double height, double right, double near, double far,
                     double low, double high, double& step) {
  // A zero, negative or NaN coast span is widened to 1 m.
  if (!(far - near > 0.0))
    far = near + 1.0;
  step = nice_step(std::max(high - low, 1.0), 5);
  // With step 10, low -3.2 and high 47 become -10 and 50; a value already on a multiple gets one
  // more step, so a low of 0 becomes -10.
  low = std::floor(low / step - 1e-9) * step;
  high = std::ceil(high / step + 1e-9) * step;
  // A range that is still empty or NaN gets one step.
  if (!(high - low > 0.0))
    high = low + step;
  return {left, top, height, right, near, far, low, high};
}

void write_cell_edges(Page& page, const CoastPlot& plot, const std::vector<double>& edges) {
  const std::size_t cells = edges.size() - 1;
  // Up to 40 cells every edge is drawn; beyond that every_nth chooses the stride.
  const std::size_t every = cells <= 40 ? 1 : every_nth(static_cast<double>(cells), 20);
  page << "<path class=\"celledge\" d=\"";
  // The last edge is drawn only when the stride lands on it.
  for (std::size_t k = 0; k <= cells; k += every)
    page << "M" << Num{plot.x(edges[k])} << " " << Num{plot.top} << "v" << Num{plot.height};
  page << "\"/>\r\n";
}

void write_cell_numbers(Page& page, const CoastPlot& plot, const std::vector<double>& edges) {
  const std::size_t cells = edges.size() - 1;
  page << "<g class=\"axis\">";
  const std::size_t label_every = every_nth(static_cast<double>(cells), 12);
  // Cell 1 is labelled first, then one shortened step puts later labels on multiples: with a
  // stride of 5, cells 1, 5, 10, 15.
  for (std::size_t cell = 1; cell <= cells;
       cell += (cell == 1 && label_every > 1) ? label_every - 1 : label_every) {
    // Each label sits at its cell's midpoint.
    page << "<text class=\"cellno\" x=\"" << Num{plot.x((edges[cell - 1] + edges[cell]) / 2)}
         << "\" y=\"" << Num{plot.top - 6} << "\">" << Int{static_cast<std::int64_t>(cell)}
         << "</text>";
  }
  page << "<text class=\"unit\" x=\"" << Num{plot.right - 90} << "\" y=\"" << Num{plot.top - 20}
       << "\">Dunelot cell</text></g>\r\n";
}

void write_distance_axis(Page& page, const CoastPlot& plot, std::string_view unit) {
  page << "<g class=\"axis\">";
  const double dstep = nice_step(plot.far - plot.near, 8);
  // Ticks fall on multiples of dstep from the first one at or above near up to far; labels are
  // clamped inside the frame.
  const TickRange distances = ticks_from(std::ceil(plot.near / dstep) * dstep, plot.far, dstep);
  double d = distances.start;
  for (std::int64_t k = 0; k < distances.count; ++k, d += dstep) {
    page << "<text x=\"" << Num{std::clamp(plot.x(d), plot.left + 10, plot.right - 20)} << "\" y=\""
         << Num{plot.top + plot.height + 18} << "\">"
         << Text{tick_text(d, std::max(std::abs(plot.near), std::abs(plot.far)))} << "</text>";
  }
  page << "<text x=\"" << Num{(plot.left + plot.right) / 2} << "\" y=\""
       << Num{plot.top + plot.height + 40}
       << "\">alongshore distance from the Dunelot grid origin (m)</text>"
       << "<text class=\"unit\" x=\"4\" y=\"12\">" << unit << "</text></g>\r\n</svg>\r\n";
}

}  // namespace report
