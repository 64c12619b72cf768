// The sample world's bank, auction house, escort agency, post office, mail,
// organisations and weddings as the server would answer them, with the own
// money kept as the trade and the shop keep it.
// Requests: the bank opens (35) with its contents (40); deposits and
// withdrawals and remittances (33) and stored or taken items (34) come back
// as 38 and 39, the items kept in the bank's stock.
// The auction (52) shows a lot on channel 1 (55); an own lot (53) is listed
// (56/1), a bid (54) becomes the highest (58) and a look-up (148/17) is
// confirmed (181/27) and answered (181/26). The escort agency lists
// its goods (62 → 73) and jobs (64 → 77), the post office its jobs (59 →
// 77/1); a job taken (67) hands over its item (76 or 71) and a delivery (65,
// 60) pays (72). The mailbox (36/21) is listed (62). A diplomacy answer
// (137) and a divorce answer (138/12) are reported back (173, 174/12); the
// diplomacy answer is followed by 青衫客's request for a divorce (174/11),
// the divorce answer by his challenge (50/0), the challenge's answer (49)
// by 药师's invitation to practise together (181/1); both answers (49,
// 148/2) are logged, and the practice answer is followed by the question
// whether the own role would die for love (174/17).
// The account "social" is sent, once its town and people stand, one message
// of each family: mail, organisation, relations, mentors and a wedding.
#include <algorithm>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

struct Savings {
  int64_t savings = 500;
};

constexpr uint16_t kMedicine = 20001, kWood = 30001;
constexpr int32_t kQing = 20002, kYao = 20003;

// ---- bank ----

// What the bank keeps for the session: two wound medicines and a log at
// first; a stored piece joins its line and a piece taken out leaves it, so
// the list the client asks for again after each take shows what is left.
struct BankStock {
  struct Line {
    uint16_t id, value;
    uint8_t quality;
    uint16_t count;
  };
  std::vector<Line> lines{{kMedicine, 5, 0, 2}, {kWood, 10, 0, 1}};
};

bool OpenBank(Session &s, Request &) {
  s.State<StorageChest>().shown = false;
  std::string contents = I32(s.State<Savings>().savings);
  for (const BankStock::Line &l : s.State<BankStock>().lines)
    contents += Item(l.id, l.value, l.quality) + U16(l.count);
  s.Send(40, contents);
  return true;
}

bool BankMoney(Session &s, Request &r) {
  int64_t &money = s.State<SampleMoney>().money;
  int64_t &savings = s.State<Savings>().savings;
  const uint8_t kind = Byte(r, 1);
  const int32_t amount = Long(r, 2);
  if (amount <= 0)
    return true;
  if (kind == 0 && amount <= money) {
    money -= amount;
    savings += amount;
  } else if (kind == 1 && amount <= savings) {
    money += amount;
    savings -= amount;
  } else if (kind == 2 && amount <= money) {
    // A remittance: 33, 2, amount, the request's sequence and check (five
    // bytes), then the recipient's name; the answer names him and the money
    // left.
    money -= amount;
    s.Send(38, U8(kind) + I32(amount) + I32(money) + r.bytes.substr(std::min<std::size_t>(r.bytes.size(), 11)));
    return true;
  } else {
    return true;
  }
  s.Send(38, U8(kind) + I32(amount) + I32(money));
  return true;
}

bool BankItem(Session &s, Request &r) {
  const int64_t money = s.State<SampleMoney>().money;
  // 34, direction, item id, value, quality, quantity.
  const uint8_t direction = Byte(r, 1);
  const uint16_t id = Word(r, 2), value = Word(r, 4);
  const uint8_t quality = Byte(r, 6);
  const uint16_t count = Word(r, 7);
  if (direction == 1 && s.State<StorageChest>().shown)
    return false; // a take from the headquarters chest (sea_and_storage.cpp)
  std::vector<BankStock::Line> &lines = s.State<BankStock>().lines;
  const auto line = std::find_if(lines.begin(), lines.end(), [&](const BankStock::Line &l) {
    return l.id == id && l.value == value && (direction == 0 || l.quality == quality);
  });
  if (direction == 0) {
    if (line != lines.end())
      line->count = static_cast<uint16_t>(std::min(line->count + count, 65535));
    else if (count > 0)
      lines.push_back({id, value, quality, count});
    s.Send(39, U8(0) + U16(id) + U16(value) + U16(count) + I32(money) + U8(quality));
    return true;
  }
  // Only what the bank holds comes out.
  if (line == lines.end() || count == 0 || count > line->count)
    return true;
  line->count = static_cast<uint16_t>(line->count - count);
  if (line->count == 0)
    lines.erase(line);
  s.Send(39, U8(1) + U16(id) + U16(value) + U16(count));
  return true;
}

// ---- auction ----

bool OpenAuction(Session &s, Request &) {
  s.Send(55, U8(1) + U16(kMedicine) + U16(5) + U8(0) + U8(0) + I32(kQing) + U8(1) + I32(800));
  return true;
}

bool AuctionLot(Session &s, Request &r) {
  const uint8_t channel = Byte(r, 1);
  const uint16_t id = Word(r, 2), value = Word(r, 4);
  const uint8_t quality = Byte(r, 6), count = Byte(r, 7);
  const std::string rest = U16(id) + U16(value) + U8(quality) + U8(count) + I32(s.State<SampleMoney>().money);
  s.Send(56, U8(1) + U8(channel) + rest + I32(0));
  s.Send(56, U8(8) + U8(channel) + rest);
  return true;
}

bool AuctionBid(Session &s, Request &r) {
  s.Send(58, I32(s.roleId) + U8(Byte(r, 1)) + I32(Long(r, 2)));
  return true;
}

// The auction look-up (148/17): an item asked for costs ten thousand taels
// and is confirmed with the money left (181/27); one that channel 1 sells
// (the wound medicine) is reported there at once (181/26). Item 0 ends the
// look-up free of charge. Money that does not cover the fee is refused.
constexpr int64_t kLookUpFee = 10000;

bool AuctionLookUp(Session &s, Request &r) {
  if (r.sub != 17)
    return false;
  const uint16_t item = Word(r, 2);
  int64_t &money = s.State<SampleMoney>().money;
  if (item != 0 && money < kLookUpFee) {
    s.Send(181, U8(27) + U8(0));
    return true;
  }
  if (item != 0)
    money -= kLookUpFee;
  s.Log("auction look-up " + std::to_string(item));
  s.Send(181, U8(27) + U8(1) + I32(static_cast<int32_t>(money)));
  if (item == kMedicine)
    s.Send(181, U8(26) + U8(1) + "金创药");
  return true;
}

// ---- escort agency and post office ----

bool EscortGoods(Session &s, Request &) {
  if (Starts(s, "courier"))
    return false; // the escort agency's own sample (escort_agency.cpp)
  s.Send(73, U8(6) + "青衫客" + Item(kMedicine, 5, 0) + U8(4) + "药师" + Item(kWood, 10, 0));
  return true;
}

bool EscortJobs(Session &s, Request &r) {
  if (Starts(s, "courier"))
    return false; // the escort agency's own sample (escort_agency.cpp)
  s.Send(77, U8(Byte(r, 1)) + I32(800) + I32(1500));
  return true;
}

bool PostOfficeJobs(Session &s, Request &) {
  if (Starts(s, "courier"))
    return false; // the escort agency's own sample (escort_agency.cpp)
  s.Send(77, U8(1) + I32(300) + I32(600));
  return true;
}

bool TakeJob(Session &s, Request &r) {
  if (Starts(s, "courier"))
    return false; // the escort agency's own sample (escort_agency.cpp)
  if (Byte(r, 1) == 1)
    s.Send(71, Item(kWood, 10, 0));
  else
    s.Send(76, Item(kWood, 10, 0) + I32(s.State<SampleMoney>().money));
  return true;
}

bool Deliver(Session &s, Request &) {
  if (Starts(s, "courier"))
    return false; // the escort agency's own sample (escort_agency.cpp)
  int64_t &money = s.State<SampleMoney>().money;
  money += 800;
  s.Send(72, I32(money) + I32(120) + I32(30));
  return true;
}

// ---- mail, relations and marriage ----

std::string MailTitle(const std::string &title) { return title + std::string(30 - title.size(), '\0'); }

bool FetchMailbox(Session &s, Request &r) {
  if (r.sub != 21)
    return false;
  s.Send(62, U8(6) + "青衫客" + U8(0) + MailTitle("约战") + U8(4) + "系统" + U8(1) + MailTitle("公告"));
  return true;
}

bool DiplomacyAnswer(Session &s, Request &r) {
  const uint8_t kind = Byte(r, 1), answer = Byte(r, 2);
  if (kind >= 1 && kind <= 4)
    s.Send(173, U8(3 + kind) + U8(answer == 1 ? 1 : 2) + r.bytes.substr(3));
  if (s.account == "social")
    s.Send(174, U8(11) + I32(kQing));
  return true;
}

bool MarriageAnswer(Session &s, Request &r) {
  if (r.sub != 12)
    return false;
  s.Send(174, U8(12) + I32(Long(r, 2)) + I32(s.roleId) + U8(Byte(r, 6)));
  // 青衫客, who wrote of a bout tomorrow, challenges the own role.
  if (s.account == "social")
    s.Send(50, U8(0) + I32(kQing));
  return true;
}

// The answer to a challenge: 49, 1 (accept) or 2 (refuse), the challenger.
// The server says nothing back to the one challenged; the transcript keeps
// the answer.
bool ChallengeAnswer(Session &s, Request &r) {
  if (s.account != "social" || (r.sub != 1 && r.sub != 2) || r.bytes.size() != 6)
    return false;
  s.Log(std::string("challenge ") + (r.sub == 1 ? "accepted" : "refused") + " " + std::to_string(Long(r, 2)));
  // 药师 then asks the own role to practise the paired inner art with her.
  s.Send(181, U8(1) + I32(kYao));
  return true;
}

// The answer to a practice invitation: 148, 2, the inviter, 1 (yes) or 2
// (no). A refusal is told to the inviter, not to the one who refused, so
// the server says nothing back here either; the transcript keeps it.
bool PracticeAnswer(Session &s, Request &r) {
  if (s.account != "social" || r.sub != 2 || r.bytes.size() != 7)
    return false;
  s.Log(std::string("practice ") + (Byte(r, 6) == 1 ? "accepted" : "refused") + " " + std::to_string(Long(r, 2)));
  // Last, the question of dying for love, with 青衫客 before the own role.
  // Its answer goes to no server: a yes acts only on the scene that holds
  // the sacrifice's event, and the sample town is not that scene.
  s.Send(174, U8(17) + I32(kQing));
  return true;
}

void SocialTour(Session &s) {
  if (s.account != "social")
    return;
  auto next = [&](uint8_t id, const std::string &payload) { s.Send(id, payload); };
  next(63, I32(100000000) + U8(1)); // the system wrote
  next(70, U8(6) + "青衫客" + U8(30 + 8) + MailTitle("约战") + "明日比武");
  next(81, I32(kYao) + U8(3) + U16(3));                                      // a rank changed
  next(83, I32(kQing) + I32(kYao) + "护法");                                 // a title given
  next(145, I32(kQing) + I32(kYao));                                         // a good mentor
  next(152, U8(3) + I32(12));                                                // the mail went out
  next(173, U8(1) + "白虎堂");                                               // war is declared
  next(174, U8(8) + I32(kQing) + U16(0) + U16(0));                           // an invitation
  next(174, U8(6) + I32(kQing) + I32(kYao));                                 // a wedding
  next(38, U8(3) + I32(200) + I32(s.State<SampleMoney>().money) + "青衫客"); // a remittance
}

} // namespace

DEVGATE_FEATURE(SocialAndBank) {
  OnRequest(35, OpenBank);
  OnRequest(33, BankMoney);
  OnRequest(34, BankItem);
  OnRequest(52, OpenAuction);
  OnRequest(53, AuctionLot);
  OnRequest(54, AuctionBid);
  OnRequest(148, AuctionLookUp);
  OnRequest(148, PracticeAnswer);
  OnRequest(62, EscortGoods);
  OnRequest(64, EscortJobs);
  OnRequest(59, PostOfficeJobs);
  OnRequest(67, TakeJob);
  OnRequest(65, Deliver);
  OnRequest(60, Deliver);
  OnRequest(36, FetchMailbox);
  OnRequest(137, DiplomacyAnswer);
  OnRequest(138, MarriageAnswer);
  OnRequest(49, ChallengeAnswer);
  // The tour names the town's people: it waits for them.
  OnFirstSceneReady([](Session &s) { s.AfterSent(2, SocialTour); });
}

} // namespace devgate
