// A player-founded school of the own character and its own child, for the
// accounts whose name starts with "sect": the school (its head the own
// character, or 林平 for a "sectmember", a plain member who may put pieces
// into the store and look at it but take nothing out) and two members are
// known at the world entry, the own child
// stands beside its parent with a few things in its bags, and the own bags
// get a wound powder to place on the child. The school commands are
// answered as the server would: the rules (191/6), the status and members
// (191/7), the roster (191/8), the feature points (191/20) and the notes
// (191/27, with the head's edits kept for the session); the school's store lists its pieces (191/17), takes pieces out
// into the bag (191/16) and keeps what is put in (191/15); the child visit
// (164/6) lists two children (191/67) and their last visits (191/84).
// A "sectheir" account is a formal member of the school while its head's
// seat stands empty: the election (161/27) is answered with the votes
// (191/31), and once every formal member has voted for the same member he
// takes the seat (191/34); the count of votes (161/28) comes back as
// 191/33.
// The child's skills and worn pieces are answered, its transfers, lists and
// disguise logged. Every request goes to the transcript.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr uint16_t kSectSchool = 121;
constexpr int32_t kSectMember = 20041, kSectTrainee = 20042;
constexpr int32_t kSectChildOffset = 30000000;

bool SectAccount(const Session &s) { return s.account.rfind("sect", 0) == 0; }
// A "sectmember" account is a plain formal member: 林平 heads the school.
bool SectMemberAccount(const Session &s) { return s.account.rfind("sectmember", 0) == 0; }
// A "sectheir" account is a formal member of a school whose seat is empty
// until the election fills it.
bool SectHeirAccount(const Session &s) { return s.account.rfind("sectheir", 0) == 0; }

// The head's seat of the heir's school and the election's votes: 林平 stands
// with his own vote; the school's two formal members are the heir and he.
struct SectSeat {
  int32_t head = 0;
  bool voted = false;
  uint8_t linPingVotes = 1;
};
constexpr uint8_t kSectFormalMembers = 2;

int32_t SectHead(Session &s) {
  if (SectHeirAccount(s))
    return s.State<SectSeat>().head;
  return SectMemberAccount(s) ? kSectMember : s.roleId;
}
std::string SectHeadName(Session &s) {
  const int32_t head = SectHead(s);
  if (head == 0)
    return "";
  return head == kSectMember ? "林平" : s.roleName;
}

std::string SectKnownPlayer(int32_t id, const std::string &name) {
  std::string p;
  zu::PutI32LE(p, id);
  p += static_cast<char>(name.size());
  p += name;
  p += '\0';
  p += '\1';
  p += static_cast<char>(128);
  zu::PutU16LE(p, kSectSchool);
  zu::PutU16LE(p, 0);
  zu::PutU16LE(p, 0);
  return p;
}

std::string SectChildDetail(const Session &s) {
  std::string r(1777, '\0');
  zu::SetU32LE(&r[11], static_cast<uint32_t>(s.roleId + kSectChildOffset));
  zu::SetU32LE(&r[15], static_cast<uint32_t>(s.roleId));
  zu::SetU32LE(&r[23], static_cast<uint32_t>(s.roleId));
  r[28] = 2; // look
  r[29] = 3;
  zu::SetU16LE(&r[38], static_cast<uint16_t>(kSampleTownX + 40));
  zu::SetU16LE(&r[40], static_cast<uint16_t>(kSampleTownY + 10));
  zu::SetU16LE(&r[42], static_cast<uint16_t>(kSampleTownScene));
  const char *name = "小青";
  r[44] = static_cast<char>(std::strlen(name));
  std::memcpy(&r[45], name, std::strlen(name));
  r[78] = static_cast<char>(s.roleName.size() > 16 ? 16 : s.roleName.size());
  std::memcpy(&r[79], s.roleName.data(), static_cast<size_t>(r[78]));
  const auto entry = [&r](std::size_t at, uint16_t id, uint16_t value, uint8_t quality) {
    zu::SetU16LE(&r[at], id);
    zu::SetU16LE(&r[at + 2], value);
    r[at + 4] = static_cast<char>(quality);
  };
  entry(144, 44201, 0, 10);      // a seed
  entry(149, 58013, 0, 4);       // a disguise card
  entry(154, 12001, 30, 60);     // straw sandals it can wear
  zu::SetU16LE(&r[1708], 44151); // keeps one kind of wood
  zu::SetU32LE(&r[1750], 120);
  zu::SetU32LE(&r[1754], 300);
  return std::string(1, static_cast<char>(68)) + r;
}

std::string SectSub(uint8_t sub) { return std::string(1, static_cast<char>(sub)); }

void SectDay(Session &s) {
  if (!SectAccount(s))
    return;
  s.Log("sect: own school and child");
  std::string school;
  zu::PutU16LE(school, 1);
  zu::PutI32LE(school, SectHead(s));
  zu::PutU16LE(school, kSectSchool);
  school += ShortField("青城派", 8);
  // The offices, two holders each: 林平 holds 位阶封号 as the school's status
  // names him, so that a duty list saved unchanged keeps him in it.
  zu::PutI32LE(school, kSectMember);
  school += std::string(28, '\0');
  s.Send(67, school);
  s.Send(64, SectKnownPlayer(kSectMember, "林平") + SectKnownPlayer(kSectTrainee, "岳灵"));
  std::string own = SectSub(22);
  zu::PutU16LE(own, kSectSchool);
  s.Send(191, own);
  s.Send(191, SectSub(36) + std::string("\0\0\0\x96", 4));
  s.Send(191, SectChildDetail(s));
  std::string item;
  zu::PutU16LE(item, 28101);
  zu::PutU16LE(item, 3);
  item += '\0';
  s.Send(36, std::string(9, '\0') + item);
}

std::string SectRules() {
  std::string p(1570, '\0');
  const char *lines[] = {"同门之间不得相残", "门人须尊师重道，不可欺压见习生"};
  for (std::size_t i = 0; i < 2; ++i) {
    p[101 * i] = static_cast<char>(std::strlen(lines[i]));
    std::memcpy(&p[101 * i + 1], lines[i], std::strlen(lines[i]));
  }
  // Condition 2 (同门相残) punished by 30 minutes without the school channel.
  p[1515 + 11] = 1;
  p[1515 + 11 + 9] = 3;
  p[1515 + 11 + 10] = 30;
  return p;
}

// A member's record as the status and the roster carry it: name, title and
// whether he is a formal member (0 a trainee).
std::string SectMemberRecord(const std::string &name, const std::string &title, uint8_t formal) {
  return ShortField(name, 16) + ShortField(title, 8) + std::string(1, static_cast<char>(formal));
}

// The three members, the head first.
std::string SectMembers(Session &s) {
  std::string p;
  zu::PutU16LE(p, 3);
  if (SectHeirAccount(s) && SectHead(s) == 0)
    return p + SectMemberRecord(s.roleName, "", 1) + SectMemberRecord("林平", "大师兄", 1) +
           SectMemberRecord("岳灵", "", 0);
  if (SectHead(s) == kSectMember)
    return p + SectMemberRecord("林平", "掌门", 1) + SectMemberRecord(s.roleName, "", 1) +
           SectMemberRecord("岳灵", "", 0);
  return p + SectMemberRecord(s.roleName, "掌门", 1) + SectMemberRecord("林平", "大师兄", 1) +
         SectMemberRecord("岳灵", "", 0);
}

// The school's free feature points and its ten feature values, as the
// status and the feature window both show them.
constexpr uint8_t kSectFreePoints = 2;
int16_t SectFeature(int k) { return static_cast<int16_t>(k % 3 == 0 ? -30 : 10); }

std::string SectStatus(Session &s) {
  std::string st(104, '\0');
  std::string head = ShortField(SectHeadName(s), 16);
  st.replace(4, head.size(), head);
  // The heir's school was founded by a head who has since left the seat.
  const std::string founder = SectHeirAccount(s) ? ShortField("长青子", 16) : head;
  st.replace(21, founder.size(), founder);
  const std::string name = ShortField("青城派", 8);
  st.replace(40, name.size(), name);
  zu::SetU32LE(&st[49], 1200000);
  zu::SetU32LE(&st[53], 3000);
  zu::SetU32LE(&st[57], 34560 * 3 + 2880 * 4 + 96 * 9);
  zu::SetU32LE(&st[61], 34560 * 2 + 2880);
  zu::SetU16LE(&st[65], 3);
  st[67] = static_cast<char>(kSectFreePoints);
  st[68] = 5;
  zu::SetU32LE(&st[69], 12);
  for (int k = 0; k < 10; ++k)
    zu::SetU16LE(&st[73 + 2 * k], static_cast<uint16_t>(SectFeature(k)));
  std::string p = st;
  for (int i = 0; i < 8; ++i)
    p += ShortField(i == 0 ? "林平" : "", 16);
  return p + SectMembers(s);
}

// The school's fifteen notes, 117 bytes each (a length byte, then the title
// of 16 bytes and the content): the first is the founding's; the head's
// edits (161/25) are kept for the session.
constexpr std::size_t kSectNoteBytes = 117, kSectNotes = 15;
struct SectNoteBook {
  std::string block;
};

std::string &SectNotes(Session &s) {
  std::string &p = s.State<SectNoteBook>().block;
  if (p.empty()) {
    p.assign(kSectNotes * kSectNoteBytes, '\0');
    const std::string first = std::string("开派") + std::string(12, ' ') + "今日青城派正式开山立派，广收门徒。";
    p[0] = static_cast<char>(first.size());
    p.replace(1, first.size(), first);
  }
  return p;
}

// 161/25: records of the note's number (1..15), the text's length and the
// text, for each note the head changed.
void SectKeepNotes(Session &s, const Request &r) {
  std::string &p = SectNotes(s);
  std::size_t at = 2;
  while (at + 2 <= r.bytes.size()) {
    const auto n = static_cast<uint8_t>(r.bytes[at]), length = static_cast<uint8_t>(r.bytes[at + 1]);
    if (n < 1 || n > kSectNotes || length >= kSectNoteBytes || at + 2 + length > r.bytes.size())
      break;
    std::string record(kSectNoteBytes, '\0');
    record[0] = static_cast<char>(length);
    record.replace(1, length, r.bytes.substr(at + 2, length));
    p.replace((n - 1u) * kSectNoteBytes, kSectNoteBytes, record);
    s.Log("sect: note " + std::to_string(n) + " kept, " + std::to_string(length) + " bytes");
    at += 2u + length;
  }
}

std::string SectChildren() {
  std::string p(1, '\2');
  const auto record = [](uint16_t id, uint8_t sex, uint8_t stage, const std::string &name, uint8_t fatherLove,
                         uint8_t motherLove) {
    std::string r(63, '\0');
    zu::SetU16LE(&r[0], id);
    r[2] = 1;
    r[3] = static_cast<char>(sex);
    r[4] = static_cast<char>(stage);
    zu::SetU32LE(&r[6], 34560 * 5 + 2880 * 2);
    const std::string n = ShortField(name, 16), f = ShortField("少侠", 16), m = ShortField("秋月", 16);
    r.replace(10, 17, n);
    r.replace(27, 17, f);
    r.replace(44, 17, m);
    r[61] = static_cast<char>(fatherLove);
    r[62] = static_cast<char>(motherLove);
    return r;
  };
  p += record(7, 1, 1, "小青", 8, 16) + record(8, 2, 3, "小月", 12, 10);
  return p;
}

// The school's store: three logs of wood and a wound medicine at first.
struct SectStore {
  struct Piece {
    uint16_t id, value;
    uint8_t quality;
    uint16_t count;
  };
  std::vector<Piece> pieces{{30001, 1, 0, 3}, {20001, 1, 0, 1}};
  int32_t money = 1200000;
};

std::string SectPieceRecord(uint16_t id, uint16_t value, uint8_t quality, uint16_t count) {
  std::string p;
  zu::PutU16LE(p, id);
  zu::PutU16LE(p, value);
  p += static_cast<char>(quality);
  zu::PutU16LE(p, count);
  return p;
}

std::string SectStoreList(const SectStore &store) {
  std::string p = SectSub(17);
  zu::PutU16LE(p, static_cast<uint16_t>(store.pieces.size()));
  for (const SectStore::Piece &piece : store.pieces)
    p += SectPieceRecord(piece.id, piece.value, piece.quality, piece.count);
  return p;
}

// Request 161 sub-codes 17 (put in), 18 (take out) and 19 (the list): each
// piece is its item id, value word, quality byte and count word.
bool SectStoreRequest(Session &s, Request &r) {
  SectStore &store = s.State<SectStore>();
  if (r.sub == 19) {
    s.Log("sect: school store listed");
    s.Send(191, SectStoreList(store));
    return true;
  }
  const uint16_t id = Word(r, 2), value = Word(r, 4), count = Word(r, 7);
  const uint8_t quality = Byte(r, 6);
  if (r.bytes.size() < 9 || count == 0)
    return true;
  auto piece = std::find_if(store.pieces.begin(), store.pieces.end(), [&](const SectStore::Piece &p) {
    return p.id == id && p.value == value && p.quality == quality;
  });
  if (r.sub == 17) {
    if (piece == store.pieces.end())
      piece = store.pieces.insert(store.pieces.end(), {id, value, quality, 0});
    piece->count = static_cast<uint16_t>(piece->count + count);
    s.Log("sect: " + std::to_string(count) + " of " + std::to_string(id) + " put into the school store");
    std::string stored = SectSub(15) + SectPieceRecord(id, value, quality, count);
    zu::PutI32LE(stored, store.money);
    s.Send(191, stored);
    return true;
  }
  // Only the head and the officers take pieces out; a plain member's
  // request is refused without an answer.
  if (SectHead(s) != s.roleId) {
    s.Log("sect: a member may not take from the school store");
    return true;
  }
  if (piece == store.pieces.end())
    return true;
  const uint16_t taken = std::min(count, piece->count);
  piece->count = static_cast<uint16_t>(piece->count - taken);
  if (piece->count == 0)
    store.pieces.erase(piece);
  s.Log("sect: " + std::to_string(taken) + " of " + std::to_string(id) + " taken from the school store");
  s.Send(191, SectSub(16) + SectPieceRecord(id, value, quality, taken));
  return true;
}

// 161/27: the candidate's role id. Only a formal member may stand; each
// member votes once; a candidate whom every formal member has voted for
// takes the seat, which the whole school hears (191/34).
void SectElect(Session &s, Request &r) {
  if (r.bytes.size() != 6) {
    s.Log("sect: an election of " + std::to_string(r.bytes.size()) + " bytes is not read");
    return;
  }
  SectSeat &seat = s.State<SectSeat>();
  const int32_t candidate = Long(r, 2);
  std::string result = SectSub(31);
  zu::PutI32LE(result, candidate);
  if (!SectHeirAccount(s) || seat.head != 0 || seat.voted || candidate != kSectMember) {
    s.Log("sect: election of " + std::to_string(candidate) + " refused");
    s.Send(191, result + '\0' + '\0');
    return;
  }
  seat.voted = true;
  ++seat.linPingVotes;
  s.Log("sect: " + std::to_string(candidate) + " elected, " + std::to_string(seat.linPingVotes) + " votes");
  s.Send(191, result + static_cast<char>(seat.linPingVotes) + '\1');
  if (seat.linPingVotes < kSectFormalMembers)
    return;
  seat.head = candidate;
  std::string seated = SectSub(34);
  zu::PutI32LE(seated, candidate);
  zu::PutU16LE(seated, kSectSchool);
  s.Send(191, seated);
}

bool SectSchoolRequest(Session &s, Request &r) {
  if (!SectAccount(s))
    return false;
  switch (r.sub) {
  case 27:
    SectElect(s, r);
    return true;
  case 28:
    s.Log("sect: election votes asked");
    s.Send(191, SectSub(33) + static_cast<char>(SectHeirAccount(s) ? s.State<SectSeat>().linPingVotes : 0));
    return true;
  case 17:
  case 18:
  case 19:
    return SectStoreRequest(s, r);
  case 8:
    s.Send(191, SectSub(6) + SectRules());
    return true;
  case 9:
    s.Send(191, SectSub(7) + SectStatus(s));
    return true;
  case 10:
    s.Send(191, SectSub(8) + SectMembers(s));
    return true;
  case 22: {
    std::string f = SectSub(20);
    f += static_cast<char>(kSectFreePoints);
    for (int k = 0; k < 10; ++k)
      zu::PutU16LE(f, static_cast<uint16_t>(SectFeature(k)));
    s.Send(191, f);
    return true;
  }
  case 24:
    s.Send(191, SectSub(27) + SectNotes(s));
    return true;
  case 20:
    s.Log("sect: feature points set");
    s.Send(191, SectSub(18) + std::string(1, '\1'));
    return true;
  case 25:
    SectKeepNotes(s, r);
    return true;
  case 2:
  case 3:
  case 4:
  case 7:
    s.Log("sect: school command " + std::to_string(r.sub) + " of " + std::to_string(r.bytes.size() - 2) + " bytes");
    return true;
  default:
    return false;
  }
}

// The child's own requests besides the visit: its skills (13) come back as
// 191/73, a piece it is told to wear (10) as worn (191/71), a new name (12)
// as the child's name (191/65); the transfers and the keep and pick lists
// are only logged with their length.
bool SectChildCommand(Session &s, Request &r) {
  switch (r.sub) {
  case 12: {
    if (r.bytes.size() < 3)
      return false;
    const std::string name = r.bytes.substr(2, 16);
    s.Log("sect: child renamed " + name);
    std::string named = SectSub(65);
    zu::PutI32LE(named, s.roleId + kSectChildOffset);
    s.Send(191, named + name);
    return true;
  }
  case 13: {
    s.Log("sect: child skills asked");
    static constexpr uint8_t kLevels[4] = {2, 4, 6, 8};
    s.Send(191, ChildSkills(kLevels, 75));
    return true;
  }
  case 10: {
    if (r.bytes.size() < 8)
      return false;
    s.Log("sect: child wears " + std::to_string(zu::GetU16LE(r.bytes.data() + 2)));
    std::string worn = SectSub(71);
    zu::PutI32LE(worn, s.roleId + kSectChildOffset);
    worn += r.bytes.substr(2, 5);
    worn += r.bytes[7]; // the category is the slot
    s.Send(191, worn);
    return true;
  }
  case 8:
  case 9:
  case 18:
  case 19:
  case 25:
  case 26:
    s.Log("sect: child list " + std::to_string(r.sub) + " of " + std::to_string(r.bytes.size() - 2) + " bytes");
    return true;
  default:
    return false;
  }
}

bool SectChildRequest(Session &s, Request &r) {
  if (!SectAccount(s))
    return false;
  if (r.sub != 6)
    return SectChildCommand(s, r);
  s.Send(191, SectSub(67) + SectChildren());
  std::string times = SectSub(84);
  times += '\1';
  zu::PutU16LE(times, 7);
  // 2025/9/9, 12:00: the window writes the father's visit from x 370 on its
  // frame picture, which ends at 488, and a date of a two-digit month and a
  // one-digit day (2025/12/9,12:00, 120 px) ran 2 px past it.
  const double visited = 45909.5;
  uint64_t bits = 0;
  std::memcpy(&bits, &visited, sizeof bits);
  zu::PutU64LE(times, bits);
  zu::PutU64LE(times, 0);
  s.Send(191, times);
  return true;
}

// 152/176: the disguise the own child takes (its code, the entry, the
// quality of the card).
bool SectChildDisguise(Session &s, Request &r) {
  if (!SectAccount(s) || r.sub != 176 || r.bytes.size() < 5)
    return false;
  s.Log("sect: child disguise code " + std::to_string(Byte(r, 2)) + " entry " + std::to_string(Byte(r, 3)));
  return true;
}

} // namespace

DEVGATE_FEATURE(OwnSchoolAndChild) {
  OnFirstSceneReady(SectDay);
  OnRequest(161, SectSchoolRequest);
  OnRequest(164, SectChildRequest);
  OnRequest(152, SectChildDisguise);
}

} // namespace devgate
