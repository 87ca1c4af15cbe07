// report/plan_view.h: the run report's map of the run: the wave grid with its
// depths, the stations, and for the Dunelot output the shoreline grid's axis
// and cells, where each station projects onto it and which way its waves go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "page/markup.h"
#include "report/report_model.h"

namespace report {

using page::Page;

// The plan view as one SVG element and its legend, in map coordinates: north
// up, equal scales, a scale bar. At most about max_shaded_cells x
// max_shaded_cells cells of the depth grid are shaded: larger grids are shown
// by the mean depth of blocks of cells.
inline constexpr int max_shaded_cells = 200;
void write_plan_view(Page& page, const ReportModel& model);

// The colour class of a depth: "dl" for land (0 m or less), else d0 .. d7 by
// steps of `step` metres.
const char* depth_class(double depth, double step);

}  // namespace report
