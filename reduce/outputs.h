// reduce/outputs.h: the reduction's text outputs: the frequency file the
// steady-state run reads, the conditions and the net-rate curve as CSV, and
// the console's summary.
#pragma once

#include <string>

#include "reduce/options.h"
#include "reduce/percentages.h"
#include "reduce/quality.h"
#include "reduce/reduction.h"
#include "textio/output_file.h"

namespace reduce {

// One record per condition, its percentages of periods 1 to P (the shortest
// text that reads back as the same 4-byte real), then a note on how the file
// was made: the steady-state run reads one entry per input event and never
// reaches it, while a note on top would be read as the first entry.
void write_frequency_file(textio::OutputFile& out, const Reduction& red, const PeriodTable& t,
                          const ReduceOptions& o, const std::string& conditions_name);
void write_conditions_csv(textio::OutputFile& out, const Reduction& red, const PeriodTable& t);
void write_curve_csv(textio::OutputFile& out, const Quality& q);

// The quality figures, one record each, as the console shows them.
void write_quality_records(textio::OutputFile& out, const Quality& q);

// The shortest text of a 4-byte real that reads back as the same value.
std::string shortest(float value);

}  // namespace reduce
