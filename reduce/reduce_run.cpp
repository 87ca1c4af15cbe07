/*
 * Carries out reduce: after parsing the options it reads the series, computes each record's rates
 * once, and stops early on a series that cannot be reduced. It then reduces the series by every
 * method with the same number of conditions, the chosen one first, and prints the chosen one's
 * quality. The four outputs go into one OutputSet, committed once all four are complete. Exit
 * status 2 marks argument and file faults, and 1 marks an unreducible series.
 */
#include "reduce/reduce_run.h"

#include <cstdio>

#include "context/console.h"
#include "reduce/outputs.h"
#include "reduce/reduction_page.h"
#include "textio/file_identity.h"
#include "textio/io_error.h"
#include "textio/output_set.h"

namespace reduce {
namespace {

int refuse(const std::string& text) {
  // Standard output is flushed first, so lines already printed appear before the message.
  std::fflush(stdout);
  std::fprintf(stderr, "quilbar reduce: %s (quilbar reduce --help lists the options)\n",
               text.c_str());
  return 2;
}

int stop(const std::string& text) {
  std::fflush(stdout);
  std::fprintf(stderr, "quilbar reduce: %s\n", text.c_str());
  return 1;
}

int reduce_in_place(const ReduceOptions& o) {
  // The order of these names is shared with what[] and with the switch below.
  const std::string names[] = {o.stem + "_frequency.txt", o.stem + "_conditions.csv",
                               o.stem + "_curve.csv", o.stem + "_reduction.html"};
  const std::vector<std::string> outputs(std::begin(names), std::end(names));
  // An index below outputs.size() names an output that is the series file itself.
  if (const std::size_t k = textio::first_same_file(outputs, {o.series}); k < outputs.size())
    return refuse("option '--out': " + outputs[k] + " would replace the series");

  Series s;
  if (const auto fault = read_series(o.series, s)) {
    std::string where = o.series;
    if (fault->line > 0)
      where.append(":").append(std::to_string(fault->line));
    return stop(where.append(": ").append(fault->reason));
  }
  const RateModel model = rate_model(o);
  const RecordRates rates = record_rates(model, s);
  const std::size_t waves = wave_records(s, rates).size();
  // The default 4 direction bins and 3 height bins want 12 conditions; only kmeans uses an
  // explicit conditions count.
  const auto wanted = static_cast<std::size_t>(
      o.method == Method::kmeans ? o.wave_conditions() : o.direction_bins * o.height_bins);
  // The checks run in this order, so an empty series reports no good record before the sand and
  // wave checks.
  if (s.size() == 0)
    return stop(o.series + ": no good record");
  if (!(rates.gross > 0.0))
    return stop(o.series + ": no record moves sand: every one is calm or directed offshore");
  if (waves < wanted)
    return stop(o.series + ": " + std::to_string(waves) +
                " records carry waves toward the shore, fewer than the " + std::to_string(wanted) +
                " conditions");

  // Every method with the same number of conditions, the chosen one first.
  ReduceOptions same = o;
  // Setting conditions to wanted makes kmeans, through wave_conditions, produce as many groups as
  // the bin methods.
  same.conditions = static_cast<int>(wanted);
  std::vector<MethodResult> results;
  for (const Method m :
       {o.method, Method::transport, Method::flux, Method::kmeans, Method::fixed}) {
    // The chosen method runs first and is skipped when it comes round again, so each method runs
    // once and results.front() is the chosen one.
    if (!results.empty() && m == o.method)
      continue;
    MethodResult r;
    r.reduction = reduce_by(m, same, s, rates, model);
    r.table = period_percentages(r.reduction.condition_of, s.month,
                                 static_cast<int>(r.reduction.conditions.size()), o.periods,
                                 o.first_month, o.steps);
    r.quality = quality_of(r.reduction, r.table, s, rates, o.first_month);
    results.push_back(std::move(r));
  }

  textio::OutputFile console = textio::console_output();
  const MethodResult& chosen = results.front();
  textio::write_record(console, " Series " + o.series + ": " + std::to_string(s.records) +
                                    " records, " + std::to_string(s.bad_records) + " bad");
  textio::write_record(console, " Method " + std::string(method_name(o.method)) + ": " +
                                    std::to_string(chosen.reduction.conditions.size() - 1) +
                                    " wave conditions and the calm one, " +
                                    std::to_string(o.periods) +
                                    (o.periods == 1 ? " period" : " periods"));
  write_quality_records(console, chosen.quality);
  textio::OutputSet set;
  set.check_only = o.check;
  const char* what[] = {"frequency file: ", "conditions: ", "net-rate curve: ", "reduction page: "};
  for (std::size_t k = 0; k < 4; ++k) {
    std::string record = " ";
    textio::write_record(console, record.append(context::writing(set, what[k])).append(names[k]));
    textio::OutputFile out = textio::create_output(set, names[k]);
    switch (k) {
      case 0:
        // The frequency file's note names the conditions CSV.
        write_frequency_file(out, chosen.reduction, chosen.table, o, names[1]);
        break;
      case 1:
        write_conditions_csv(out, chosen.reduction, chosen.table);
        break;
      case 2:
        write_curve_csv(out, chosen.quality);
        break;
      default:
        write_reduction_page(out, o, s, results);
        break;
    }
    textio::complete_output(set, out);
  }
  textio::commit_outputs(set);
  textio::flush(console);
  return 0;
}

}  // namespace

int run_reduce(const std::vector<std::string>& args) {
  ReduceOptions o;
  if (const auto fault = parse_reduce_options(args, o))
    return refuse(*fault);
  // Help is printed before any folder is entered.
  if (o.help) {
    std::fputs(reduce_usage, stdout);
    return 0;
  }
  if (!textio::enter_folders(o.directories))
    return 2;
  try {
    return reduce_in_place(o);
  } catch (const textio::IoError& e) {
    textio::write_report(e.report());
    return 2;
  }
}

}  // namespace reduce
