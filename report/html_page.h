// report/html_page.h: the run report's page: one self-contained file (inline
// CSS and SVG, no script, nothing fetched) in markup an XML parser reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "page/markup.h"
#include "report/report_model.h"

namespace report {

using page::Page;

// The stations' sections are formatted on up to `threads` threads; the page
// is the same for any number.
void write_report_page(Page& page, const ReportModel& model, unsigned threads = 1);

}  // namespace report
