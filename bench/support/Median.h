#pragma once

#include <algorithm>
#include <vector>

namespace vantrel::bench {

// The middle figure of a few runs: one slow run on a busy machine moves it
// less than it moves the mean.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace vantrel::bench
