// The second message window's notices and the refused-senders list of the
// sample world. Every session gets, a moment after the world entry, one
// notice of each of the eight notice colours (message 20, kinds 2 and
// 5..12). Every account's refused senders are sent when it asks for them
// (163/3, the command menu's 拒收名单), which opens the list window: none at
// first, or three for accounts whose name starts with "chatlists", which are
// also sent them unasked a while after the world entry (190/4). Adding
// (163/4) and removing (163/5) a name is confirmed (190/5) and kept for the
// session's next asking, except a name starting with "x", which the server
// refuses.
#include <algorithm>
#include <string>
#include <vector>

#include "devgate/feature.h"
#include "devgate/messages.h"

namespace devgate {

namespace {

constexpr uint32_t kNoticesMs = 600;
constexpr uint32_t kListMs = 12000;

bool ChatListsAccount(const Session &s) { return s.account.rfind("chatlists", 0) == 0; }

struct RefusedSenders {
  bool filled = false;
  std::vector<std::string> names;
};

std::vector<std::string> &RefusedOf(Session &s) {
  RefusedSenders &r = s.State<RefusedSenders>();
  if (!r.filled) {
    r.filled = true;
    if (ChatListsAccount(s))
      r.names = {"青衫客", "药师", "镖头"};
  }
  return r.names;
}

// 190/4: the names, each after its length byte.
std::string RefusedList(Session &s) {
  std::string list("\x04", 1);
  for (const std::string &name : RefusedOf(s)) {
    list += static_cast<char>(name.size());
    list += name;
  }
  return list;
}

void Notices(Session &s) {
  uint32_t at = kNoticesMs;
  const struct {
    uint8_t kind;
    const char *text;
  } notices[] = {{2, "侠客将山贼击退"},
                 // Each names the colour the client gives its code (codes 5
                 // to 12 are the window's kinds 21 to 28).
                 {5, "蓝底绿字公告：城门午时关闭"},
                 {6, "黄色公告"},
                 {7, "白色公告：小心盗匪"},
                 {8, "红色公告"},
                 {9, "蓝色公告"},
                 {11, "橙色公告"},
                 {12, "天蓝公告"},
                 // The long one comes last: its three lines end the
                 // window's four rows, so its head stays in view.
                 {10, "绿色公告：拍卖会即将开始，请各位侠士准时到场"}};
  for (const auto &n : notices) {
    s.SendAfter(at, 20, Notice(n.kind, n.text));
    at += 120;
  }
  if (ChatListsAccount(s))
    s.SendAfter(kListMs, 190, RefusedList(s));
}

// 163/3 asks for the list; 163/4 adds a refused sender and 163/5 removes
// one: operation and result.
bool RefusedSender(Session &s, Request &r) {
  if (r.sub == 3) {
    s.Send(190, RefusedList(s));
    return true;
  }
  if (r.sub != 4 && r.sub != 5)
    return false;
  const std::string name = r.bytes.size() > 2 ? r.bytes.substr(2) : std::string();
  const bool done = name.empty() || name[0] != 'x';
  std::vector<std::string> &names = RefusedOf(s);
  if (done && r.sub == 4 && !name.empty() && std::find(names.begin(), names.end(), name) == names.end())
    names.push_back(name);
  if (done && r.sub == 5)
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
  s.Log("chat lists: " + std::string(r.sub == 4 ? "add " : "remove ") + name + (done ? "" : " refused"));
  std::string reply("\x05", 1);
  reply += static_cast<char>(r.sub == 4 ? 1 : 2);
  reply += static_cast<char>(done ? 1 : 0);
  s.Send(190, reply);
  return true;
}

} // namespace

DEVGATE_FEATURE(ChatLists) {
  OnWorldEntered(Notices);
  OnRequest(163, RefusedSender);
}

} // namespace devgate
