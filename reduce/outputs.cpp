/*
 * Turns a finished reduction into text: the frequency file that the steady-state run reads, one
 * CSV row per condition, one CSV row per curve rotation, and the quality summary shown on the
 * console. Each writer takes the Reduction, PeriodTable or Quality the caller has already built.
 * It emits whole records through textio::write_record into an OutputFile that the caller opens and
 * later completes.
 */
#include "reduce/outputs.h"

#include <charconv>
#include <cmath>

#include "page/csv_text.h"

namespace reduce {

// With no format or precision given, std::to_chars writes the shortest text that parses back to
// the same float, such as 12.5 for 12.5f, which fits easily in 32 characters.
std::string shortest(float value) {
  char text[32];
  const auto r = std::to_chars(text, text + sizeof text, value);
  return std::string(text, r.ptr);
}

void write_frequency_file(textio::OutputFile& out, const Reduction& red, const PeriodTable& t,
                          const ReduceOptions& o, const std::string& conditions_name) {
  // Each condition's record lists its percentages in period order, each led by a space: 12.5 and 0
  // in two periods give " 12.5 0".
  for (int e = 0; e < t.conditions; ++e) {
    std::string record;
    for (int p = 0; p < t.periods; ++p) record.append(" ").append(shortest(t.at(e, p)));
    textio::write_record(out, record);
  }
  // The calm condition is always the last entry, so the note counts one fewer as wave conditions.
  const auto waves = static_cast<int>(red.conditions.size()) - 1;
  textio::write_record(out, "");
  textio::write_record(out, "! Above: the % frequency of occurrence of each condition of " +
                                conditions_name + " in periods 1 to " + std::to_string(t.periods) +
                                ",");
  textio::write_record(out, "! one record each, the " + std::to_string(waves) +
                                " wave conditions, then the calm one. Made by quilbar reduce,");
  std::string how = "! method " + std::string(method_name(red.method)) + ", from " + o.series +
                    ", periods from month " + std::to_string(o.first_month);
  // The step count is mentioned only when the table was built with steps, that is, with
  // repetitions.
  if (t.steps)
    how += ", for " + std::to_string(*t.steps) + " output steps";
  textio::write_record(out, how + ".");
  textio::write_record(out,
                       "! The steady-state run reads one entry per wave event and stops there:");
  textio::write_record(out, "! these lines are never read.");
}

void write_conditions_csv(textio::OutputFile& out, const Reduction& red, const PeriodTable& t) {
  textio::write_record(out, "condition,hs_m,tp_s,dir_deg,share_pct,records,kind");
  for (std::size_t e = 0; e < red.conditions.size(); ++e) {
    const Condition& c = red.conditions[e];
    double share = 0.0;
    // The share sums the condition's weights over all periods: 5 percent in each of four periods
    // gives 4 x 0.05 x 100 = 20.
    for (int p = 0; p < t.periods; ++p) share += 100.0 * t.weight(static_cast<int>(e), p);
    // Conditions are numbered from 1 here, while the reduction indexes them from 0.
    textio::write_record(out, std::to_string(e + 1) + "," + page::plain_decimals(c.hs, 4) + "," +
                                  page::plain_decimals(c.tp, 2) + "," +
                                  page::plain_decimals(c.dir, 3) + "," +
                                  page::plain_decimals(share, 4) + "," + std::to_string(c.records) +
                                  "," + (c.calm ? "calm" : "wave"));
  }
}

void write_curve_csv(textio::OutputFile& out, const Quality& q) {
  textio::write_record(out, "rotation_deg,full_net_m3_per_yr,reduced_net_m3_per_yr");
  // One row per rotation, first_curve_rotation + k degrees, with both curves' net rates to 0.1
  // m3/yr.
  for (int k = 0; k < curve_points; ++k) {
    textio::write_record(
        out, std::to_string(first_curve_rotation + k) + "," +
                 page::plain_decimals(q.full_curve[static_cast<std::size_t>(k)], 1) + "," +
                 page::plain_decimals(q.reduced_curve[static_cast<std::size_t>(k)], 1));
  }
}

void write_quality_records(textio::OutputFile& out, const Quality& q) {
  const auto fixed = [](double v, int d) { return page::plain_decimals(v, d); };
  // Adds a plus sign to any text not starting with a minus, so a zero error prints as +0.00.
  const auto signed_fixed = [&](double v, int d) {
    const std::string t = fixed(v, d);
    return t.starts_with("-") ? t : "+" + t;
  };
  const auto orientation = [&](const std::optional<double>& v) {
    return v ? signed_fixed(*v, 2) + " deg" : std::string("none in -45 .. 45 deg");
  };
  // Right-aligns within the width; text already wider is kept whole, so a long number pushes the
  // later columns right rather than being cut.
  const auto pad = [](const std::string& t, std::size_t width) {
    return std::string(width > t.size() ? width - t.size() : 0, ' ') + t;
  };
  textio::write_record(out, " Quality                          full series   reduced   error");
  const struct {
    const char* what;
    double full, reduced, error;
  } rows[] = {{" Net rate at the normal, m3/yr  ", q.full_net, q.reduced_net, q.net_error},
              {" Gross rate at the normal, m3/yr", q.full_gross, q.reduced_gross, q.gross_error}};
  for (const auto& r : rows) {
    textio::write_record(out, r.what + pad(fixed(r.full, 0), 12) + pad(fixed(r.reduced, 0), 10) +
                                  pad(signed_fixed(r.error, 2), 8) + " % of gross (target 0.5)");
  }
  textio::write_record(out, " Net-rate curve, normal turned -40 .. 40 deg: largest error " +
                                fixed(q.curve_error, 2) + " % of gross (target 2)");
  std::string eq = " Equilibrium orientation: full " + orientation(q.full_equilibrium) +
                   ", reduced " + orientation(q.reduced_equilibrium);
  // The difference is reported only when both the full and the reduced curve have an equilibrium.
  if (const auto d = q.equilibrium_error())
    eq += ", error " + signed_fixed(*d, 2) + " deg (target 0.2)";
  textio::write_record(out, eq);
  textio::write_record(out, " Net rate by period: RMSE " + fixed(q.period_rmse, 2) +
                                " % of gross; equal period weights alone make " +
                                signed_fixed(q.period_weighting, 2) + " %");
  textio::write_record(out, " Mean energy-flux direction: full " + fixed(q.flux_direction_full, 1) +
                                ", reduced " + fixed(q.flux_direction_reduced, 1) + ", error " +
                                signed_fixed(q.flux_direction_error, 2) + " deg");
  textio::write_record(out, " Hs P50 / P90 / P99, m: full " + fixed(q.hs_full[0], 2) + " / " +
                                fixed(q.hs_full[1], 2) + " / " + fixed(q.hs_full[2], 2) +
                                ", reduced " + fixed(q.hs_reduced[0], 2) + " / " +
                                fixed(q.hs_reduced[1], 2) + " / " + fixed(q.hs_reduced[2], 2));
}

}  // namespace reduce
