// The shared sample data that MakeSampleData hands to the tests.
#pragma once

#include <string>
#include <vector>

namespace zu::test {

// The files of the shared sample data written since it was made (through a
// test folder's link to one of its large packages, which a test may replace
// but never write into): each is named, and the data is made again next time.
std::vector<std::string> SharedSampleFilesChanged();

} // namespace zu::test
