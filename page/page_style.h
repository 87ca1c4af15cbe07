// page/page_style.h: the start of a page in the program's one style: the
// document type, the head with its title and inline style sheet (nothing
// fetched), and the opening of the body.
#pragma once

#include <string_view>

#include "page/markup.h"

namespace page {

void write_page_start(Page& page, std::string_view title);

}  // namespace page
