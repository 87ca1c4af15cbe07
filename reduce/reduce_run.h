// reduce/reduce_run.h: `quilbar reduce`: reads the series, reduces it by the
// chosen method (and by the other three, for comparison), and writes the
// frequency file, the conditions, the curve and the page as one set.
#pragma once

#include <string>
#include <vector>

namespace reduce {

// Returns the exit status: 0 done, 1 a series that cannot be reduced (one
// line on standard error), 2 a wrong argument or a file error.
int run_reduce(const std::vector<std::string>& args);

}  // namespace reduce
