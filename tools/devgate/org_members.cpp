// The organisation of the account "orghead" answers the list of all its
// members (79/7 → 173/16: rank and name of each, in the order the server
// keeps them, not by rank) and writes a merge request (79/4) into the
// transcript.
#include <string>
#include <utility>

#include "devgate/feature.h"

namespace devgate {

namespace {

std::string MemberEntry(int rank, const std::string &name) {
  return std::string(1, static_cast<char>(rank)) + std::string(1, static_cast<char>(name.size())) + name;
}

bool AnswerOrgMembers(Session &s, Request &r) {
  if (s.account != "orghead")
    return false;
  if (r.sub == 7) {
    std::string p(1, '\x10');
    const std::pair<int, const char *> members[] = {{3, "药师"}, {2, "青衫客"}, {5, "行者"}, {4, "镖头"}, {5, "渔娘"}};
    p += MemberEntry(1, s.roleName);
    for (const auto &[rank, name] : members)
      p += MemberEntry(rank, name);
    s.Send(173, p);
    s.Log("org: member list");
    return true;
  }
  if (r.sub == 4) {
    s.Log("org: merge with " + r.bytes.substr(2));
    return true;
  }
  return false;
}

} // namespace

DEVGATE_FEATURE(OrgMembers) { OnRequest(79, AnswerOrgMembers); }

} // namespace devgate
