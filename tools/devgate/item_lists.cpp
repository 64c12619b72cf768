// The item-use lists of the sample world. An account whose name starts with
// "chooser" receives, once the town stands, the memory-teleport
// item, a doubling box and two materials (36), and the two codes of a
// promotion (184 sub-code 13), which the client shows in its choice window.
// The requests the answers of the lists send are taken and noted in the
// transcript: remembering the place (153/31) and travelling with it
// (153/32), inviting (155/20, 155/23) and withdrawing (155/22, 155/25) a
// sparring partner and the tool-group exchange (163/18).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"

namespace devgate {

namespace {

bool Chooser(const Session &s) { return s.account.rfind("chooser", 0) == 0; }

void OfferItemLists(Session &s) {
  if (!Chooser(s))
    return;
  s.Send(36, std::string(9, '\0') + Item(58118, 1, 0) + Item(58535, 1, 0) + Item(30004, 5, 0) + Item(30005, 5, 0));
  s.Send(184, std::string(1, static_cast<char>(13)) + "LY20260001" + "青山依旧在几度夕阳红");
}

bool LogAnswer(Session &s, const char *what) {
  if (!Chooser(s))
    return false;
  s.Log(std::string("item list answer: ") + what);
  return true;
}

} // namespace

DEVGATE_FEATURE(ItemLists) {
  OnFirstSceneReady(OfferItemLists);
  OnRequest(153, [](Session &s, Request &r) {
    if (r.sub == 31)
      return LogAnswer(s, "remember the place");
    if (r.sub == 32)
      return LogAnswer(s, "travel to the remembered place");
    return false;
  });
  OnRequest(155, [](Session &s, Request &r) {
    switch (r.sub) {
    case 20:
    case 23:
      return LogAnswer(s, "sparring invitation");
    case 22:
    case 25:
      return LogAnswer(s, "sparring withdrawn");
    default:
      return false;
    }
  });
  OnRequest(163, [](Session &s, Request &r) { return r.sub == 18 && LogAnswer(s, "tool group exchange"); });
}

} // namespace devgate
