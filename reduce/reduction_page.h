// reduce/reduction_page.h: the reduction's page: the series, the method and
// its values, a rose with the bins and the conditions, the conditions, the
// quality figures against their targets, the net-rate curve, the periods,
// the four methods side by side, and what the steady-state run needs.
#pragma once

#include <vector>

#include "reduce/options.h"
#include "reduce/percentages.h"
#include "reduce/quality.h"
#include "reduce/reduction.h"
#include "textio/output_file.h"

namespace reduce {

struct MethodResult {
  Reduction reduction;
  PeriodTable table;
  Quality quality;
};

// results: the chosen method first, then the other three.
void write_reduction_page(textio::OutputFile& out, const ReduceOptions& o, const Series& s,
                          const std::vector<MethodResult>& results);

}  // namespace reduce
