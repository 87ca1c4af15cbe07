// wavemodel/wave_inputs.h: the input phase of the wave model's files, in its
// fixed order: counts first, then (after the time axis is started) the values.
#pragma once

#include <vector>

#include "context/run_context.h"
#include "context/status.h"
#include "textio/record_pieces.h"

namespace wavemodel {

// Where the station output can be cut into pieces read at the same time: the
// count leaves them for the read.
using StationRecordMarks = std::vector<textio::RecordMark>;

// Station count, station-output record count, frequency tables, output event
// count and, in steady-state mode, the frequency file; prints the counts.
context::Status read_wave_model_counts(context::RunContext& ctx, StationRecordMarks& marks);
// Depth grid, station output values, station cell check, simulation file.
context::Status read_wave_model_values(context::RunContext& ctx, const StationRecordMarks& marks);

}  // namespace wavemodel
