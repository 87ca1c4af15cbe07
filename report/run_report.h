// report/run_report.h: the run report (REP): after every other output of the
// run is written, the page and its CSV files (the station and cell tables, and
// for the Dunelot output the sand transport table), written through the run's
// output set and put in place with the run's other outputs.
#pragma once

#include <string>
#include <vector>

#include "context/run_context.h"
#include "context/status.h"
#include "report/station_results.h"

namespace report {

// "<stem>_<suffix>.csv", the stem being the report's name without its last
// extension.
std::string companion_name(const std::string& report_name, const std::string& suffix);

// The report's files: the page, its station and cell tables, and for the
// Dunelot output the sand transport table, in the order they are written.
std::vector<std::string> report_file_names(const context::RunParameters& p);

// The run's output series as spans for the statistics, which run on the run's
// threads, a station at a time, while the outputs are written.
SeriesSpans series_spans(const context::RunContext& ctx);

// Writes the report's files (report_file_names) through the run's output set
// (`w`), one console record each, then the record of its checks' verdict; it
// only reads the run. `checks_raised`: a station is flagged or a run check
// raised. error_stop, with its message, when a report file would take the name
// of another output of the run.
context::Status write_run_report(const context::RunContext& ctx, context::RunWrites w,
                                 std::vector<StationSeries> series, bool& checks_raised);

}  // namespace report
