// Seeds of the table-games target: for each kind of table, every sub-code
// of the table games with the smallest bodies (zeros, then ones), with
// frames between them. The target's sub-code byte indexes its list of
// sub-codes: 38, 198, 51-65, 70-78, 100-119, 186-206.
#include <cstdio>
#include <string>
#include <vector>

#include "seed_writer.h"

using namespace zu;

// Named: the seed builders compile in batches.
namespace table_seeds {

std::vector<int> SubCodes() {
  std::vector<int> s{38, 198};
  for (const auto &[from, to] : {std::pair{51, 65}, std::pair{70, 78}, std::pair{100, 119}, std::pair{186, 206}})
    for (int sub = from; sub <= to; ++sub)
      s.push_back(sub);
  return s;
}

std::string Record(std::size_t pick, const std::string &body) {
  return std::string(1, static_cast<char>(pick)) + static_cast<char>(body.size()) + body;
}

const std::string kFrame = "\xFF";

} // namespace table_seeds

int main(int argc, char **argv) {
  using namespace table_seeds;
  if (argc != 2)
    return 2;
  int failed = 0;
  const std::vector<int> subs = SubCodes();
  for (int kind = 0; kind < 6; ++kind)
    for (std::size_t first = 0; first < subs.size(); first += 16) {
      std::string seed(1, static_cast<char>(kind));
      for (std::size_t pick = first; pick < subs.size() && pick < first + 16; ++pick)
        seed +=
            Record(pick, std::string(12, '\0')) + Record(pick, std::string(12, '\x01')) + kFrame + std::string(1, '\0');
      char name[48];
      std::snprintf(name, sizeof name, "kind%d_%02zu", kind + 1, first);
      failed |= seeds::Write(argv[1], name, seed);
    }
  return failed;
}
