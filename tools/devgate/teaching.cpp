// Teaching between master and disciple. An account whose name starts with
// "teacher" is a master: the world entry brings his teaching data, as the
// teaching window shows what is stored when it opens (its own ask comes
// back only after it stands): his list (185/12), his introduction (185/15),
// the grade of his self-created art (185/27) and the conditions already set
// for his sword art (185/24). When his teaching window asks for his list
// (153/20 with his own id) the gateway sends them again. The lists, the introduction and
// the conditions he sends (153/12, 153/13, 153/14) are noted; the list and
// the introduction are kept as the server keeps them (a record sets the
// level of the row with its art, or adds a row), so the next opening shows
// them. Once he has
// set a condition, the scholar in the blue robe (青衫客) plays a master who
// invites him to become his disciple: his school's traits (185/28), the
// invitation (185/17), his teaching list and introduction; the answer
// (153/17) is noted. A player taking up teaching (153/15) is noted.
// The master knows what he stores, high enough that his window, which
// checks every row against his own levels without a school (at most 0.85 x
// his own level), finds nothing to correct: his basic blade at level 30
// (role block) for the stored 20, and the sword art at level 10 beside the
// town's two arts (his skill table, 170) for the stored 5.
#include <algorithm>
#include <string>
#include <vector>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

bool Teacher(const Session &s) { return Starts(s, "teacher"); }

constexpr int32_t kInvitingMaster = 20002;

std::string TeachU8(int v) { return std::string(1, static_cast<char>(v)); }

std::string TeachRows(std::initializer_list<std::pair<uint16_t, uint16_t>> rows) {
  std::string out;
  for (const auto &r : rows) {
    zu::PutU16LE(out, r.first);
    zu::PutU16LE(out, r.second);
  }
  return out;
}

// The master's stored teaching: his list in row order and his
// introduction.
struct StoredTeaching {
  std::vector<std::pair<uint16_t, uint16_t>> rows{{8001, 20}, {2501, 5}};
  std::string intro = "有缘人可来拜师";
};

void KeepTeachList(Session &s, const std::string &records) {
  auto &rows = s.State<StoredTeaching>().rows;
  for (std::size_t at = 0; at + 4 <= records.size(); at += 4) {
    const auto *p = reinterpret_cast<const uint8_t *>(records.data() + at);
    const uint16_t id = zu::GetU16LE(p), level = zu::GetU16LE(p + 2);
    if (id == 0)
      continue;
    const auto row = std::find_if(rows.begin(), rows.end(), [id](const auto &r) { return r.first == id; });
    if (row != rows.end())
      row->second = level;
    else if (rows.size() < 65)
      rows.emplace_back(id, level);
  }
}

void SendOwnTeaching(Session &s) {
  std::string grades = TeachU8(27);
  zu::PutU16LE(grades, 10001);
  grades += TeachU8(20);
  s.Send(185, grades);
  std::string conditions = TeachU8(24);
  zu::PutU16LE(conditions, 2501);
  conditions += TeachU8(25);
  zu::PutI32LE(conditions, 8000000);
  s.Send(185, conditions);
  const StoredTeaching &stored = s.State<StoredTeaching>();
  std::string list = TeachU8(12);
  for (const auto &r : stored.rows)
    list += TeachRows({r});
  s.Send(185, list);
  s.Send(185, TeachU8(15) + stored.intro);
}

void InviteAsMaster(Session &s) {
  std::string traits = TeachU8(28);
  for (int v : {103, 100, 105, 98, 100, 100, 102, 100, 97, 100})
    traits += TeachU8(v);
  s.Send(185, traits);
  std::string invitation = TeachU8(17);
  zu::PutI32LE(invitation, kInvitingMaster);
  s.Send(185, invitation);
  s.Send(185, TeachU8(12) + TeachRows({{8003, 30}, {1001, 8}, {2501, 20}}));
  s.Send(185, TeachU8(15) + "青衫门下 广收弟子");
}

// A player taking up teaching (153/15) gets no answer of its own: the
// gateway judges the requests made from the master's menu.
bool BecomeTeacherRequest(Session &s, Request &r) {
  if (r.sub != 15)
    return false;
  s.Log("become teacher");
  return true;
}

bool TeachingRequest(Session &s, Request &r) {
  if (BecomeTeacherRequest(s, r))
    return true;
  if (!Teacher(s))
    return false;
  switch (r.sub) {
  case 20: {
    if (r.bytes.size() < 6 ||
        static_cast<int32_t>(zu::GetU32LE(reinterpret_cast<const uint8_t *>(r.bytes.data() + 2))) != s.roleId)
      return false;
    SendOwnTeaching(s);
    return true;
  }
  case 12:
    s.Log("teaching list: " + UpperHex(r.bytes.substr(2)));
    KeepTeachList(s, r.bytes.substr(2));
    return true;
  case 13:
    s.Log("teaching intro: " + std::to_string(r.bytes.size() - 2) + " bytes");
    s.State<StoredTeaching>().intro = r.bytes.substr(2, 100);
    return true;
  case 14:
    s.Log("learning conditions: " + UpperHex(r.bytes.substr(2)));
    InviteAsMaster(s);
    return true;
  case 17:
    if (r.bytes.size() < 7)
      return false;
    s.Log("disciple answer: " + std::to_string(zu::GetU32LE(reinterpret_cast<const uint8_t *>(r.bytes.data() + 2))) +
          " " + std::to_string(Byte(r, 6)));
    return true;
  default:
    return false;
  }
}

constexpr uint16_t kOwnBasicBlade = 30, kOwnSword = 10;

void SeasonTeacher(Session &s, std::string &block) {
  if (Teacher(s) && block.size() >= 219)
    zu::SetU16LE(&block[213], kOwnBasicBlade);
}

void TeacherEntered(Session &s) {
  if (!Teacher(s))
    return;
  // The table replaces the role's arts; the town's own one then stays away.
  std::string arts = TeachRows({{1001, 12}});
  zu::PutI32LE(arts, 3400);
  arts += TeachRows({{1101, 3}});
  zu::PutI32LE(arts, 150);
  arts += TeachRows({{2501, kOwnSword}});
  zu::PutI32LE(arts, 1000);
  s.Send(170, arts);
  SendOwnTeaching(s);
}

} // namespace

DEVGATE_FEATURE(Teaching) {
  OnRoleBlock(SeasonTeacher);
  OnWorldEntered(TeacherEntered);
  OnRequest(153, TeachingRequest);
}

} // namespace devgate
