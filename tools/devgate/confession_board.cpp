// The matchmaker's confession board (月老's 告白公布栏), as the server keeps
// it for the accounts whose name starts with "courier" or "confessor".
//
// The courier's board holds two published letters, the second addressed to
// the own character and not yet answered; they arrive after the world entry
// (189/63/1). That letter also waits in the mailbox (mail.cpp), where the
// mail bird leads, so that it is answered from the reading window.
//
// The confessor arrives with a confession letter (告白信, 37280) in the bag
// and 150,000 taels, enough to post a letter (100,000) and to delete it
// again (10,000); its board holds two letters of others. A posting is told
// first (49/170/2/1), then the letter goes as a mail (55): once the mail
// feature has delivered it, the board takes the letter item (11) and the
// 100,000 (123), and sends its ranking (189/63/1) and its list (189/63/2)
// with the new letter, which stands last in the ranking (nobody has cheered
// it on yet) and first in the list (the newest). A letter the board cannot
// take (no letter item, too little money, a letter of one's own already
// up, or one addressed to oneself) is refused with "告白失败..." (93/5, text
// 158) and its mail goes nowhere.
//
// Both accounts' boards ask for the ranking (49/170/1) and for the list
// (49/170/3) and get them as they stand. The deletion of the own letter
// (49/170/4) takes it off both, takes the fee of 10,000 and says "删除成功"
// (189/63/3/1), then sends the ranking and the list again; without a letter
// of one's own, or without the fee, it says "删除失败" (189/63/3/2) and
// takes nothing. A cheer (49/170/5) and the notice of an answered letter
// (49/170/2/2) are logged.
#include "devgate/confession_board.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/le.h"
#include "devgate/wire.h"
#include "devgate/world.h"
#include "net/netcommon.h"
#include "text/gbk_cut.h"

namespace devgate {

namespace {

constexpr uint16_t kConfessionLetterItem = 37280;
constexpr int64_t kPostingFee = 100000, kDeletionFee = 10000, kConfessorMoney = 150000;
constexpr uint16_t kConfessionFailedNotice = 158; // "告白失败..."

bool CourierAccount(const Session &s) { return Starts(s, "courier"); }
bool ConfessorAccount(const Session &s) { return Starts(s, "confessor"); }
bool BoardAccount(const Session &s) { return CourierAccount(s) || ConfessorAccount(s); }
// The transcript's word for the account.
std::string Who(const Session &s) { return CourierAccount(s) ? "courier" : "confessor"; }

struct Letter {
  int32_t popularity = 0;
  int32_t id = 0;
  std::string from, content, to, reply, title = "情人节告白信";
};

struct ConfessionBoard {
  bool filled = false;
  std::vector<Letter> letters; // in the order posted
  bool noticed = false;        // a posting was told and its mail has not come
};

ConfessionBoard &BoardOf(Session &s) {
  ConfessionBoard &b = s.State<ConfessionBoard>();
  if (!b.filled) {
    b.filled = true;
    b.letters.push_back({12, 20031, "萧峰", "塞外牛羊空许约", "阿朱", "此生不负"});
    b.letters.push_back({7, 20032, "段誉", "神仙姐姐", CourierAccount(s) ? s.roleName : "王语嫣", ""});
  }
  return b;
}

// A length byte and the text, cut (never inside a character) or padded
// with zeros to `width` bytes: a role name may be longer than a field's
// room.
std::string BoardText(const std::string &t, std::size_t width) {
  const std::string cut = zu::CutGbkText(t, width);
  std::string out(1, static_cast<char>(cut.size()));
  out += cut;
  out.append(width - cut.size(), '\0');
  return out;
}

// A published letter: popularity, confessor's id and name, the content,
// the addressee, the reply and the title (563 bytes).
std::string RankingRecord(const Letter &l) {
  std::string r;
  zu::PutI32LE(r, l.popularity);
  zu::PutI32LE(r, l.id);
  r += BoardText(l.from, 8);
  r += BoardText(l.content, 254);
  r += BoardText(l.to, 8);
  r += BoardText(l.reply, 250);
  r += BoardText(l.title, 30);
  return r;
}

// A confessor of the list: id, name, addressee and popularity (28 bytes).
std::string ListRecord(const Letter &l) {
  std::string r;
  zu::PutI32LE(r, l.id);
  r += BoardText(l.from, 12);
  r += BoardText(l.to, 8);
  zu::PutU16LE(r, static_cast<uint16_t>(std::clamp<int32_t>(l.popularity, 0, 65535)));
  return r;
}

// The ranking goes by popularity, the most cheered first; the list in the
// order posted (the client shows it the newest first).
void SendRanking(Session &s) {
  std::vector<Letter> ranked = BoardOf(s).letters;
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Letter &a, const Letter &b) { return a.popularity > b.popularity; });
  if (ranked.size() > 100)
    ranked.resize(100);
  std::string p{'\x3F', '\x01'};
  for (const Letter &l : ranked)
    p += RankingRecord(l);
  s.Send(189, p);
}

void SendList(Session &s) {
  std::string p{'\x3F', '\x02'};
  const std::vector<Letter> &letters = BoardOf(s).letters;
  const std::size_t from = letters.size() > 1000 ? letters.size() - 1000 : 0;
  for (std::size_t i = from; i < letters.size(); ++i)
    p += ListRecord(letters[i]);
  s.Send(189, p);
}

std::vector<Letter>::iterator OwnLetter(Session &s) {
  std::vector<Letter> &letters = BoardOf(s).letters;
  return std::find_if(letters.begin(), letters.end(), [&s](const Letter &l) { return l.id == s.roleId; });
}

void SendMoney(Session &s, int64_t money) { s.Send(123, U8(0x3c) + zu::Int5ToStr(money)); }

std::string TrimBlanks(std::string t) {
  while (!t.empty() && t.back() == ' ')
    t.pop_back();
  return t;
}

void OnBoardArrival(Session &s) {
  if (CourierAccount(s)) {
    SendRanking(s);
    s.Log("courier sent the letters");
  } else if (ConfessorAccount(s)) {
    GiveCarried(s, kConfessionLetterItem, 1);
    s.State<SampleMoney>().money = kConfessorMoney;
    SendMoney(s, kConfessorMoney);
    s.Log("confessor: letter and money given");
  }
}

// 49/170 and the action: 1 the ranking, 3 the list, 4 the deletion of the
// own letter (three bytes each); 2 a letter posted (1) or answered (2)
// (four bytes); 5 a cheer with the confessor's id (seven bytes).
bool BoardRequest(Session &s, Request &r) {
  if (!BoardAccount(s) || r.sub != 170 || r.bytes.size() < 3)
    return false;
  const std::string who = Who(s);
  const uint8_t action = Byte(r, 2);
  const std::size_t expected = action == 2 ? 4 : action == 5 ? 7 : 3;
  if (action < 1 || action > 5 || r.bytes.size() != expected) {
    s.Log(who + ": board request of " + std::to_string(r.bytes.size()) + " bytes refused");
    return true;
  }
  switch (action) {
  case 1:
    SendRanking(s);
    s.Log(who + ": the confession ranking");
    return true;
  case 3:
    SendList(s);
    s.Log(who + ": the confession list");
    return true;
  case 2:
    // Told before the mail itself goes out.
    if (Byte(r, 3) == 1) {
      BoardOf(s).noticed = true;
      s.Log(who + ": confession posted");
    } else {
      s.Log(who + ": confession answered");
    }
    return true;
  case 4: {
    const auto own = OwnLetter(s);
    int64_t &money = s.State<SampleMoney>().money;
    if (own == BoardOf(s).letters.end() || money < kDeletionFee) {
      s.Send(189, Bytes({0x3F, 3, 2}));
      s.Log(who + ": no own confession to delete");
      return true;
    }
    BoardOf(s).letters.erase(own);
    money -= kDeletionFee;
    SendMoney(s, money);
    s.Send(189, Bytes({0x3F, 3, 1}));
    SendRanking(s);
    SendList(s);
    s.Log(who + ": own confession deleted");
    return true;
  }
  default:
    s.Log(who + ": cheered " + std::to_string(Long(r, 3)));
    return true;
  }
}

} // namespace

bool TakeConfessionNotice(Session &s) {
  if (!BoardAccount(s))
    return false;
  ConfessionBoard &b = BoardOf(s);
  const bool noticed = b.noticed;
  b.noticed = false;
  return noticed;
}

bool ConfessionAccepted(Session &s, const std::string &addressee) {
  const bool accepted = CountCarried(s, kConfessionLetterItem) > 0 && s.State<SampleMoney>().money >= kPostingFee &&
                        OwnLetter(s) == BoardOf(s).letters.end() && !addressee.empty() && addressee != s.roleName;
  if (!accepted) {
    s.Send(93, U8(5) + U16(kConfessionFailedNotice) + U8(0));
    s.Log(Who(s) + ": confession refused");
  }
  return accepted;
}

void PublishConfession(Session &s, const std::string &addressee, const std::string &text) {
  Letter l;
  l.id = s.roleId;
  l.from = s.roleName;
  l.to = addressee;
  l.title = TrimBlanks(text.substr(0, std::min<std::size_t>(30, text.size())));
  // The body ends with the mail's stamp: three blanks, the date and time,
  // a blank.
  std::string body = text.size() > 30 ? text.substr(30) : std::string();
  if (const std::size_t stamp = body.rfind("   "); stamp != std::string::npos)
    body.resize(stamp);
  l.content = zu::CutGbkText(TrimBlanks(body), 254);
  TakeCarried(s, kConfessionLetterItem, 1);
  int64_t &money = s.State<SampleMoney>().money;
  money -= kPostingFee;
  SendMoney(s, money);
  BoardOf(s).letters.push_back(l);
  SendRanking(s);
  SendList(s);
  s.Log(Who(s) + ": letter to " + addressee + " on the board");
}

DEVGATE_FEATURE(ConfessionBoardFeature) {
  OnFirstSceneReady(OnBoardArrival);
  OnRequest(49, BoardRequest);
}

} // namespace devgate
