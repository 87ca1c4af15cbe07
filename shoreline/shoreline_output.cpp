/*
 * Sets up the shoreline grid and writes either the map output or the shoreline outputs.
 * read_shoreline_parameters lays the *.dun file's values over the control-file parameters and
 * stops on a zero cell width or a cell count below 1. It then reserves table memory and fills the
 * cell-width list, taking the widths from a file when DX is -1. write_shoreline_outputs needs
 * those widths: it places each station in a cell, then writes the rewritten control file and the
 * wave files, whose WAVEID: records use the placed cells.
 */
#include "shoreline/shoreline_output.h"

#include <string>
#include <vector>

#include "context/console.h"
#include "context/table_memory.h"
#include "shoreline/cell_widths.h"
#include "shoreline/control_rewrite.h"
#include "shoreline/gauge_placement.h"
#include "shoreline/map_file.h"
#include "shoreline/shoreline_parameters.h"
#include "shoreline/wave_files.h"
#include "textio/free_writer.h"

namespace shoreline {
namespace {

constexpr const char* terminating_line = "       Terminating program!!";

}  // namespace

context::Status read_shoreline_parameters(context::RunContext& ctx) {
  auto& params = ctx.params;
  auto& console = ctx.console;
  const std::string dun_name(textio::trimmed(params.dun_file));
  if (textio::file_exists(dun_name)) {
    auto f = textio::open_records(dun_name);
    textio::write_free(console, "Reading Dunelot parameters from *.dun file: ", dun_name);
    // A parameter changes only when its key is found and its value reads. Every other parameter
    // keeps its control-file value.
    read_dun_parameters(f, params);
    textio::close_records(f);
  } else {
    const std::string quote(1, context::quote_mark);
    textio::write_free(console, "WARNING: Dunelot Control file specified as: " + quote, dun_name,
                       quote + " not found!");
    textio::write_free(console, "Verify that the following parameters read from the ",
                       "*.ctrl file are correct: ");
  }

  // Without a cell width every station would land in no cell (or all in the
  // first), whether or not the *.dun file was there.
  if (params.shore_dx == 0.0) {
    textio::write_free(console, "ERROR: No Input Dunelot Grid Cell Width Supplied!");
    textio::write_free(console, terminating_line);
    return context::Status::error_stop;
  }
  print_shoreline_echo(console, params);
  // This check comes after the echo, so the values in use are shown before the stop.
  if (params.shore_nx < 1) {
    textio::write_free(console, "ERROR: No Input Dunelot Grid Cell Count (NX) Supplied!");
    textio::write_free(console, terminating_line);
    return context::Status::error_stop;
  }

  // A width and a far edge per cell.
  if (context::reserve_table_memory(ctx, context::bytes_of(ctx.shore_cell_width, params.shore_nx) +
                                             context::elements_bytes<double>(params.shore_nx)) ==
      context::Status::error_stop)
    return context::Status::error_stop;
  // Every cell starts at DX. With DX -1 the list holds -1 until read_cell_widths replaces the
  // widths, and its status becomes the result.
  context::create_list(ctx.shore_cell_width, params.shore_nx, static_cast<float>(params.shore_dx));
  if (params.shore_dx == -1.0)
    return read_cell_widths(ctx);
  return context::Status::ok;
}

void write_map_file(const context::RunContext& ctx, context::RunWrites w) {
  const std::string name(textio::trimmed(ctx.params.map_file));
  // The file is made before its line is printed.
  auto out = textio::create_output(w.outputs, name);
  textio::write_free(w.console, context::writing(w.outputs, "output *.map file: "), name);
  write_map_records(out, ctx);
  textio::complete_output(w.outputs, out);
}

void write_shoreline_outputs(const context::RunContext& ctx, context::RunWrites w,
                             std::vector<std::int32_t>& station_cell,
                             std::vector<float>& shore_cell_width) {
  const auto& params = ctx.params;
  place_gauges(params.shore_x0, params.shore_y0, params.shore_azimuth, shore_cell_width,
               ctx.station_x, ctx.station_y, station_cell);
  // Swapping with an empty vector gives the memory back, which clear would not do.
  if (!context::report_requested(params))  // the run report draws the cells
    std::vector<float>().swap(shore_cell_width);
  // This follows place_gauges because the WAVEID: records show station_cell.
  write_shoreline_control_file(ctx, w);
  write_wave_files(ctx, w);
}

}  // namespace shoreline
