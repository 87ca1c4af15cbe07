// shoreline/shoreline_output.h: the shoreline grid set-up and the outputs, as
// the run sequence calls them.
#pragma once

#include <cstdint>
#include <vector>

#include "context/run_context.h"
#include "context/status.h"

namespace shoreline {

// Parameter pass over the existing *.dun file, the echo and the cell widths.
context::Status read_shoreline_parameters(context::RunContext& ctx);
// The map file (map output).
void write_map_file(const context::RunContext& ctx, context::RunWrites w);
// Gauge placement (each station's cell, in station_cell; the cell widths are
// given back unless the run report draws them), then the rewritten *.dun file
// and the wave files (shoreline output). station_cell and shore_cell_width are
// the context's own: nothing else of it changes.
void write_shoreline_outputs(const context::RunContext& ctx, context::RunWrites w,
                             std::vector<std::int32_t>& station_cell,
                             std::vector<float>& shore_cell_width);

}  // namespace shoreline
