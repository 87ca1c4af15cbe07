/*
 * Writes the report's three CSV tables from a ReportModel: one row per station with its position
 * and wave statistics, one row per shoreline cell with its ends and member stations, and one row
 * per station with its sand transport rates. Each table writes its fixed header first and then its
 * rows in station or cell order, with station and cell numbers counted from 1. A value that is
 * absent, such as a mean over no valid steps or a figure that exists only for the Dunelot output,
 * is left as an empty field so the columns stay aligned. The helpers in the anonymous namespace
 * give every number the same text form across the tables.
 */
#include "report/csv_files.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "page/csv_text.h"
#include "physics/wave_physics.h"

namespace report {

using namespace page;
using namespace physics;
namespace {

// Metres and map coordinates: three decimals, and at least four significant
// digits below 1.
std::string metres(double v) {
  // Three decimals, and four significant digits below 1 m (0 is 0.000).
  return std::abs(v) >= 1.0 || v == 0.0 ? plain_decimals(v, 3) : plain_significant(v, 4);
}

// Every other real value is printed to six significant digits.
std::string real(double v) {
  return plain_significant(v, 6);
}

// An absent value becomes an empty CSV field.
std::string optional_real(const std::optional<double>& v) {
  return v ? real(*v) : std::string();
}

// An angle of a range that wraps round, as real() prints it: never its open end.
std::string optional_angle(const std::optional<double>& v, double open_end, double other_end) {
  // The value is wrapped at the decimals that six significant digits give it, so the wrapping and
  // the printed rounding agree.
  return v ? real(wrapped_for_print(*v, open_end, other_end, significant_decimals(*v, 6)))
           : std::string();
}

}  // namespace

void write_station_table(textio::OutputFile& out, const ReportModel& model) {
  const bool shoreline = model.run.shoreline;
  textio::write_record(out,
                       "station,i,j,easting,northing,depth,cell,alongshore_m,crossshore_m,"
                       "hs_mean_m,hs_max_m,tp_mean_s,mean_from_deg,mean_theta_deg,"
                       "offshore_directed_pct,longshore_flux_w_per_m,bad_steps,flags");
  std::string row;
  for (std::size_t p = 0; p < model.stations.size(); ++p) {
    const StationResult& r = model.stations[p];
    const StationSeries& s = r.series;
    // Mean, maximum and period columns stay empty when their summary counted no valid step.
    const bool has_height = s.height.count > 0, has_period = s.period.count > 0;
    row = std::to_string(p + 1) + "," + std::to_string(r.i) + "," + std::to_string(r.j) + ",";
    row += metres(r.easting) + "," + metres(r.northing) + "," + real(r.depth) + ",";
    // Only the Dunelot output has a cell and shore coordinates; otherwise the three columns are
    // left empty.
    if (shoreline)
      row += std::to_string(r.cell) + "," + metres(r.alongshore) + "," + metres(r.cross_shore);
    else
      row += ",,";
    row += ",";
    row += (has_height ? real(s.height.mean) : "") + "," + (has_height ? real(s.height.max) : "") +
           "," + (has_period ? real(s.period.mean) : "") + ",";
    row += optional_angle(r.mean_from, 360.0, 0.0) + "," +
           optional_angle(r.mean_theta, -180.0, 180.0) + ",";
    row += optional_real(s.climate.offshore_percent) + ",";
    row += optional_real(s.climate.mean_flux) + ",";
    row += std::to_string(s.climate.bad_steps) + ",";
    row += csv_field(flag_names(r.flags));
    textio::write_record(out, row);
  }
}

void write_cell_table(textio::OutputFile& out, const ReportModel& model) {
  textio::write_record(out,
                       "cell,width_m,start_alongshore_m,start_easting,start_northing,"
                       "end_easting,end_northing,stations,wkt");
  // Without shoreline output the table keeps its header but has no rows.
  if (!model.run.shoreline)
    return;
  const ShoreAxis& axis = model.shore;
  const std::vector<double>& edges = axis.edges;
  // The grid has one width per cell, and `edges` holds the cell boundaries as alongshore
  // distances, one more than the cells.
  const std::size_t cells = axis.widths.size();
  // The stations of each cell, in station order.
  std::vector<std::string> members(cells);
  for (std::size_t p = 0; p < model.stations.size(); ++p) {
    const std::int32_t c = model.stations[p].cell;
    // A station whose cell lies outside 1..cells (for example 0 when it is in no cell) is listed
    // under no cell.
    if (c < 1 || static_cast<std::size_t>(c) > cells)
      continue;
    std::string& m = members[static_cast<std::size_t>(c) - 1];
    if (!m.empty())
      m += ';';
    m += std::to_string(p + 1);
  }
  std::string row;
  // Each cell's start and end are mapped from alongshore distance to map coordinates through the
  // shore axis.
  for (std::size_t k = 0; k < cells; ++k) {
    const double width = axis.widths[k], start = edges[k], end = edges[k + 1];
    const Point a = axis.at(start), b = axis.at(end);
    const std::string x0 = metres(a.x), y0 = metres(a.y), x1 = metres(b.x), y1 = metres(b.y);
    row = std::to_string(k + 1) + "," + real(width) + "," + metres(start) + "," + x0 + "," + y0 +
          "," + x1 + "," + y1 + "," + members[k] + "," +
          csv_field("LINESTRING (" + x0 + " " + y0 + ", " + x1 + " " + y1 + ")");
    textio::write_record(out, row);
  }
}

// When a station has no transport result, its transport columns are written empty.
void write_transport_table(textio::OutputFile& out, const ReportModel& model) {
  textio::write_record(
      out,
      "station,cell,alongshore_m,beach_slope,closure_depth_m,transporting_steps,breaking_at_"
      "station_pct,hb_mean_m,"
      "cerc_right_m3_per_yr,cerc_left_m3_per_yr,cerc_net_m3_per_yr,cerc_gross_m3_per_yr,"
      "kamphuis_net_m3_per_yr,kamphuis_gross_m3_per_yr,vanrijn_net_m3_per_yr,"
      "vanrijn_gross_m3_per_yr,equilibrium_rotation_deg,next_station,shoreline_change_m_per_yr");
  std::string row;
  for (std::size_t p = 0; p < model.stations.size(); ++p) {
    const StationResult& r = model.stations[p];
    row = std::to_string(p + 1) + "," + std::to_string(r.cell) + "," + metres(r.alongshore) + ",";
    row += real(r.beach.slope) + "," + optional_real(r.beach.closure_depth) + ",";
    if (r.series.transport) {
      const StationTransport& t = *r.series.transport;
      row += std::to_string(t.transporting_steps) + ",";
      // With no transporting step, the breaking share and the mean breaking height are left empty.
      if (t.transporting_steps > 0)
        row += real(t.breaking_at_station_percent) + "," + real(t.mean_breaking_height);
      else
        row += ",";
      for (const double v :
           {t.cerc.right, t.cerc.left, t.cerc.net(), t.cerc.gross(), t.kamphuis.net(),
            t.kamphuis.gross(), t.van_rijn.net(), t.van_rijn.gross()})
        row.append(",").append(real(v));
      row.append(",").append(optional_real(t.equilibrium_rotation)).append(",");
    } else {
      row += ",,,,,,,,,,,,,";
    }
    // The next_station and shoreline_change columns come from the first coast interval that starts
    // at this station; `to` is 0-based, so 1 is added.
    const auto interval = std::find_if(model.coast.begin(), model.coast.end(),
                                       [&](const CoastInterval& c) { return c.from == p; });
    if (interval != model.coast.end())
      row += std::to_string(interval->to + 1) + "," + optional_real(interval->shoreline_change);
    else
      row += ",";
    textio::write_record(out, row);
  }
}

}  // namespace report
