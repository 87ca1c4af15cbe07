/*
 * Writes the shoreline model's control file. When the *.dun file named in the parameters exists,
 * its records are copied under a "_new.dun" name, and its NUMWAVES:, WAVEID: and AZIMUTH: records
 * are replaced by records built from the context. Otherwise a warning is printed and the
 * dun_waves_file name gets only the NUMWAVES: and WAVEID: records. Each output is made with
 * create_output, announced on the console and ended with complete_output in the run's output set.
 */
#include "shoreline/control_rewrite.h"

#include <cstdint>

#include "context/console.h"
#include "shoreline/wave_files.h"
#include "textio/free_writer.h"
#include "wavemodel/depth_grid.h"

namespace shoreline {
namespace {

constexpr std::string_view new_name_suffix = "_new.dun";
// Shorter records are blank-padded to this length.
constexpr std::size_t dun_record_length = 255;
constexpr const char* writing_dun_line = "wave file header info to output *.dun file: ";

}  // namespace

std::string rewritten_dun_name(std::string_view dun_file) {
  // The name is taken as it stands: slashes, commas or blanks inside it belong
  // to it, and a "." in a directory name is not the extension.
  std::string name(textio::trimmed(dun_file));
  // Only a dot after the last slash or backslash is an extension: "C:\my.dir\beach" keeps its dot,
  // because the dot lies before the component, and gives "C:\my.dir\beach_new.dun".
  const std::size_t separator = name.find_last_of("/\\");
  const std::size_t component = separator == std::string::npos ? 0 : separator + 1;
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot >= component)
    name.erase(dot);
  name.append(new_name_suffix);
  return name;
}

void write_numwaves_record(textio::OutputFile& out, const context::RunContext& ctx) {
  textio::write_free(out, "NUMWAVES:", ctx.station_count);
}

void write_waveid_records(textio::OutputFile& out, const context::RunContext& ctx) {
  // Stations count from 0 here, but their wave files are numbered from 1, the same numbering that
  // write_wave_files uses. station_cell must already hold each station's placed cell.
  for (std::int32_t p = 0; p < ctx.station_count; ++p) {
    textio::write_free(out, "WAVEID:", ctx.station_cell[p], wavemodel::station_depth(ctx, p),
                       ctx.output_event_count, wave_file_name(p + 1));
  }
}

void write_azimuth_record(textio::OutputFile& out, const context::RunContext& ctx) {
  textio::write_free(out, "AZIMUTH:", ctx.params.shore_azimuth);
}

void copy_dun_records(textio::RecordFile& in, textio::OutputFile& out,
                      const context::RunContext& ctx) {
  std::string padded;
  padded.reserve(dun_record_length);
  // Records starting with one of the three keys are not copied. Each such record in the input
  // writes the current records in its place.
  while (const auto record = textio::next_record(in)) {
    if (record->starts_with("NUMWAVES:")) {
      write_numwaves_record(out, ctx);
    } else if (record->starts_with("WAVEID:")) {
      // Each WAVEID: record met writes one record for every station.
      write_waveid_records(out, ctx);
    } else if (record->starts_with("AZIMUTH:")) {
      write_azimuth_record(out, ctx);
    } else if (record->size() >= dun_record_length) {
      // Longer records are kept whole rather than cut to 255 characters.
      textio::write_record(out, *record);
    } else {
      // One buffer, reserved once, is reused for every padded record.
      padded.assign(*record);
      padded.resize(dun_record_length, ' ');
      textio::write_record(out, padded);
    }
  }
}

void write_shoreline_control_file(const context::RunContext& ctx, context::RunWrites w) {
  const auto& params = ctx.params;
  const std::string dun_name(textio::trimmed(params.dun_file));
  if (textio::file_exists(dun_name)) {
    auto in = textio::open_records(dun_name);
    textio::write_free(w.console, context::writing(w.outputs, writing_dun_line), dun_name);
    const std::string new_name = rewritten_dun_name(params.dun_file);
    auto out = textio::create_output(w.outputs, new_name);
    textio::write_free(w.console, context::writing(w.outputs, writing_dun_line), new_name);
    copy_dun_records(in, out, ctx);
    // The input is closed before the copy is completed.
    textio::close_records(in);
    textio::complete_output(w.outputs, out);
    return;
  }

  // Without a *.dun file there is no AZIMUTH: record, only the station count and the WAVEID:
  // records.
  const std::string quote(1, context::quote_mark);
  textio::write_free(w.console, "WARNING: Input *.dun file specified as: " + quote, dun_name,
                     quote + " not found!");
  textio::write_free(w.console,
                     context::writing(w.outputs, "new *.dun file with only wave information."));
  context::print_closing_triple(w.console);
  const std::string new_name(textio::trimmed(params.dun_waves_file));
  auto out = textio::create_output(w.outputs, new_name);
  textio::write_free(w.console, context::writing(w.outputs, writing_dun_line), new_name);
  write_numwaves_record(out, ctx);
  write_waveid_records(out, ctx);
  textio::complete_output(w.outputs, out);
}

}  // namespace shoreline
