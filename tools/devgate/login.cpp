// The login road: login, second code, the name check of a new role, leaving.
#include <string>

#include "base/le.h"
#include "base/pstring.h"
#include "devgate/feature.h"

namespace devgate {

namespace {

// The role name of an existing account: a surname and a two-character
// given name picked by the account's name, so that each account plays a
// role of its own (the client keeps some settings per role name). The
// README's and the end-to-end tests' accounts all get different names.
std::string SampleRoleName(const std::string &account) {
  static const char *const kSurnames[] = {"李", "王", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐",
                                          "孙", "胡", "朱", "高", "林", "何", "郭", "马", "罗", "梁", "宋",
                                          "郑", "谢", "韩", "唐", "冯", "于", "董", "萧", "程", "曹"};
  static const char *const kFirst[] = {"云", "天", "青", "明", "长", "千", "怀", "南", "秋", "惊", "若", "子",
                                       "剑", "无", "逸", "慕", "思", "晓", "书", "飞", "玉", "清", "文", "志"};
  static const char *const kSecond[] = {"飞", "行", "松", "水", "风", "游", "月", "山", "远", "雪", "星", "白",
                                        "鸿", "忌", "英", "遥", "尘", "川", "舟", "阳", "岳", "霜", "宁", "江"};
  uint32_t h = 2166136261u; // FNV-1a
  for (unsigned char c : account)
    h = (h ^ c) * 16777619u;
  h *= 5u;
  h ^= h >> 16;
  return std::string(kSurnames[h % 32]) + kFirst[(h / 32) % 24] + kSecond[(h / 32 / 24) % 24];
}

// The role id of an account, the same in every run so that what the client
// keeps per role id (the control bar's fold, the lists of friends, the
// settings) stays with that account. `hero`, the account the README starts
// the client with, keeps the id every account once shared; every other
// account gets one picked by its name from 1,000,000 to 9,999,999: above the
// ids of the other people, pets and items the gateway sends (below
// 100,000), clear of those the client reserves (up to 1,100) and of the
// ids of a role's children (the role's own plus 30,000,000), and below the
// ids of NPCs and fighters (from 100,000,000).
int32_t SampleRoleId(const std::string &account) {
  if (account == "hero")
    return 10001;
  uint32_t h = 2166136261u; // FNV-1a
  for (unsigned char c : account)
    h = (h ^ c) * 16777619u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<int32_t>(1000000 + h % 9000000);
}

// Accounts starting with "refuse<N>" are refused with code N; "newbie..."
// has no role yet and goes through role creation; "secondnew..." has no role
// either and first sets its second code; "second..." has a role and asks for
// its second code before the world; "cutoff..." loses its connection once in
// the world.
bool Login(Session &s, Request &req) {
  if (req.sub == 1)
    return false; // the real-name registration (account_windows.cpp)
  s.roleId = SampleRoleId(s.account);
  if (zu::Pos("expired", s.account) == 1 || zu::Pos("refuse", s.account) == 1)
    // Let in later (after the recharge or the real-name registration), the
    // account comes in as its own role, not as the session's default one.
    s.roleName = SampleRoleName(s.account);
  if (zu::Pos("expired", s.account) == 1) {
    // The account's time has run out: kick reason 3 asks for a card.
    std::string kick;
    zu::PutI32LE(kick, 0);
    kick += '\x03';
    s.Send(5, kick);
    return true;
  }
  if (zu::Pos("refuse", s.account) == 1) {
    int code = zu::StrToIntDef(s.account.substr(6), 1);
    s.Send(1, std::string{'\0', static_cast<char>(code)});
    return true;
  }
  std::string marker;
  bool creation = false;
  if (zu::Pos("newbie", s.account) == 1) {
    marker = "@$kib~tumo*2";
    creation = true;
  } else if (zu::Pos("secondnew", s.account) == 1) {
    marker = "@$kib~tumo*#";
    creation = true;
  } else if (zu::Pos("second", s.account) == 1) {
    marker = "@$kib~tumo*3";
  }
  std::string reply;
  reply += '\x01';
  zu::PutU32LE(reply, 0x12345678);
  reply += static_cast<char>(marker.size());
  reply += marker;
  if (!creation) {
    s.roleName = SampleRoleName(s.account);
    reply += static_cast<char>(s.roleName.size());
    reply += s.roleName;
    reply += std::string(7, '\x05'); // role bytes
  } else {
    reply += '\0';                           // no role name yet
    reply += "\x0A\x0B\x0C\x0D\x0E\x0F\x10"; // base attributes offered for creation
  }
  zu::PutI32LE(reply, s.roleId);
  reply += '\0';
  reply += '\x01'; // server kind
  s.Send(1, reply);
  return true;
}

bool NameCheck(Session &s, Request &req) {
  req.reader.ReadByte();
  std::string name = req.reader.ReadRest();
  bool taken = name.find("taken") != std::string::npos;
  if (!taken && !name.empty())
    s.roleName = name;
  s.Send(37, std::string(1, taken ? '\x01' : '\0'));
  return true;
}

} // namespace

DEVGATE_FEATURE(LoginRoad) {
  OnRequest(1, Login);
  OnRequest(88, [](Session &s, Request &) { // second code set
    s.Send(22, std::string(1, '\x01'));
    return true;
  });
  OnRequest(32, NameCheck);
  OnRequest(5, [](Session &s, Request &) { // leaving the game
    s.closed = true;
    return true;
  });
  // 'cutoff' accounts lose the connection once their town stands, as when a
  // server goes down in the middle of play.
  OnSceneReadyAnswered([](Session &s) {
    if (zu::Pos("cutoff", s.account) == 1)
      s.After(500, [](Session &later) {
        later.Log("connection cut");
        later.closed = true;
      });
  });
}

} // namespace devgate
