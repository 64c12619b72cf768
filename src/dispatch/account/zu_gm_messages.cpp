// The game master's inspection answers: the complete record of one player
// (172, sub-code 1) listed in the attribute window and, when monitoring is
// on and allowed, written to the monitoring file; and the list of locked
// players (156). The other sub-codes of 172 are the horse stable's.
#include "dispatch/account/zu_gm_messages.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "base/datetime.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "data/session/window_switches.h"
#include "data/settings/config.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/growth/tqi_kfmanager.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/system/tqi_gmform.h"
#include "net/nettext.h"
#include "net/zu_payload.h"
#include "platform/files.h"
#include "res/zu_file.h"

namespace zu {

namespace {

// Decodes a player's fixed-layout binary record into labelled lines for the attribute window and
// for a monitoring file, and lists locked players from a second message. OnPlayerInspection cuts
// the record out of the payload, fills and opens the window, then passes the record and the number
// of filled items to WriteMonitorFile. Both outputs share the helpers that pair labels with
// offsets, so a change there shows in both. Offsets count from the start of the record, one byte
// after the sub-code.
constexpr std::size_t kRecordBytes = 5678;
// The entries take five bytes each from offset 645, so the bag covers offsets 645 to 2644.
constexpr int kItemEntries = 400;

const std::array<const char *, 7> kAttributeLabels = {"臂力", "胆识", "悟性", "福缘", "定力", "机敏", "根骨"};
const std::array<const char *, 15> kBasicSkillLabels = {"基本刀法等级", "基本枪法等级", "基本剑法等级", "基本鞭法等级",
                                                        "基本棍法等级", "基本内功等级", "基本刺术等级", "基本轻功等级",
                                                        "基本毒术等级", "基本医术等级", "基本阵法等级", "搏击格斗等级",
                                                        "闪躲纵跃等级", "拆招卸力等级", "基本暗器等级"};
const std::array<const char *, 11> kLifeSkillLabels = {"伐木等级", "木匠等级", "织布等级", "裁缝等级",
                                                       "猎人等级", "采矿等级", "打铁等级", "铸剑等级",
                                                       "农夫等级", "捕鱼等级", "厨师等级"};
const std::array<const char *, 4> kPrisonLabels = {"要去监狱前的场景", "要去监狱前的x值", "要去监狱前的y值",
                                                   "要去监狱前的队长"};
const std::array<const char *, 12> kLockReasons = {"没有login", "太多命令", "档头错误",   "发送一样的封包",
                                                   "gm",        "加速器",   "偷修改资料", "check_byte",
                                                   "使用外挂",  "Local 锁", "gm锁人",     "吃公家饭"};
// Holds 1 to 9 at indexes 0 to 8, so a number n is looked up at n - 1.
const std::array<const char *, 9> kFullWidthDigits = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};

// The inspected player's record, read at its own offsets.
struct PlayerRecord {
  std::string r;
  explicit PlayerRecord(std::string bytes) : r(std::move(bytes)) {}
  uint8_t U8(std::size_t at) const { return PayloadU8(r, at); }
  uint16_t U16(std::size_t at) const { return PayloadU16(r, at); }
  int32_t I32(std::size_t at) const { return PayloadI32(r, at); }
  // The same four bytes as I32 without the sign: FF FF FF FF gives 4294967295 here and -1 there.
  uint32_t U32(std::size_t at) const { return static_cast<uint32_t>(PayloadI32(r, at)); }
  double F64(std::size_t at) const {
    // The length is checked first because GetU64LE gets a bare pointer and cannot know where the
    // record ends.
    RequirePayload(r, at, 8);
    const uint64_t bits = GetU64LE(r.data() + at);
    double d;
    // Copying the bits turns them into a double without converting the integer's value.
    std::memcpy(&d, &bits, 8);
    return d;
  }
  std::string Name() const {
    // The length byte sits at 4 and the text starts at 5. The limit of 33 ends the name at offset
    // 37 at the latest, just before the scene number at 38.
    const std::size_t n = std::min<std::size_t>(U8(4), 33);
    return PayloadBytes(r, 5, n);
  }
};

struct ArtEntry {
  uint16_t level;
  uint16_t id;
};
// An art entry is nine bytes long, with the level at +1 and the id at +7.
ArtEntry ArtAt(const PlayerRecord &rec, std::size_t at) { return {rec.U16(at + 1), rec.U16(at + 7)}; }

struct ItemEntry {
  uint16_t id;
  uint8_t preservation;
};
ItemEntry ItemAt(const PlayerRecord &rec, int i) {
  // Entry 0 starts at 645 and entry 399 at 2640; the id is at +0 and the preservation at +4.
  const std::size_t at = 645 + 5 * static_cast<std::size_t>(i);
  return {rec.U16(at), rec.U8(at + 4)};
}

std::string ItemLine(const ItemEntry &e) {
  std::string name;
  // Without the item table the name stays empty and the line begins with the colon.
  if (zu_ItemTable)
    name = ItemRecordAt(ItemIndexOf(e.id)).name();
  return name + ":" + IntToStr(e.id) + "   保存度:" + IntToStr(e.preservation);
}

std::string ArtName(uint16_t id) { return QI_KFManager ? QI_KFManager->GetSkillName(id) : std::string(); }

std::string Cut(const std::string &s, std::size_t n) { return s.substr(0, n); }

// The labelled values of the record in the window's order up to the
// jianghu experience; `colon` is ":" in the window and "：" in the file.
struct Labelled {
  std::string label;
  std::string value;
};

// The window and the file both use this list. MonitorText recognises two entries by their label
// text, so changing those labels here also changes how the file writes them.
std::vector<Labelled> HeadValues(const PlayerRecord &rec) {
  // The online time is widened to 64 bits before multiplying, because a stored value above 2386092
  // times 900 would overflow 32 bits. A stored 10 shows as 10 * 900 / 12 = 750.
  std::vector<Labelled> v = {
      {"玩家ID", IntToStr(rec.I32(0))},       {"所在场景编号", IntToStr(rec.I32(38))},
      {"玩家 X 座标", IntToStr(rec.I32(42))}, {"玩家 Y 座标", IntToStr(rec.I32(46))},
      {"实战经验", IntToStr(rec.U32(92))},    {"累计上线时间", IntToStr(int64_t{rec.I32(187)} * 900 / 12)},
  };
  // One byte per attribute, at offsets 74 to 80 in the order of the labels.
  for (std::size_t i = 0; i < kAttributeLabels.size(); ++i)
    v.push_back({kAttributeLabels[i], IntToStr(rec.U8(74 + i))});
  v.insert(v.end(), {{"学习点数", IntToStr(rec.U16(82))},
                     {"负重", IntToStr(rec.U16(116))},
                     {"最大负重", IntToStr(rec.U16(121))},
                     {"饮水", IntToStr(rec.U8(123))},
                     {"杀气", IntToStr(rec.I32(124))},
                     {"PK值", IntToStr(rec.U8(128))},
                     {"悬赏累积金额", IntToStr(rec.I32(133))},
                     // The money: 钱 in Big5 has the code GBK gives to 窥.
                     {"钱", IntToStr(rec.I32(137))},
                     {"名声", IntToStr(rec.U32(141))},
                     {"性别", IntToStr(rec.U8(195))},
                     {"门派", IntToStr(rec.U16(196))},
                     {"师承", IntToStr(rec.I32(198))},
                     {"江湖历练", IntToStr(rec.U32(206))}});
  return v;
}

std::vector<Labelled> LifeSkillLevels(const PlayerRecord &rec) {
  std::vector<Labelled> v;
  // The level is one byte in every five, from 511 for the first skill to 561 for the eleventh.
  for (std::size_t i = 0; i < kLifeSkillLabels.size(); ++i)
    v.push_back({kLifeSkillLabels[i], IntToStr(rec.U8(511 + 5 * i))});
  return v;
}

std::vector<Labelled> BasicSkillLevels(const PlayerRecord &rec) {
  std::vector<Labelled> v;
  // Levels lie six bytes apart, from 263 to 347. The reading and trade levels at 353 and 359
  // continue the same spacing but are listed separately by the callers.
  for (std::size_t i = 0; i < kBasicSkillLabels.size(); ++i)
    v.push_back({kBasicSkillLabels[i], IntToStr(rec.U16(263 + 6 * i))});
  return v;
}

std::vector<Labelled> PrisonValues(const PlayerRecord &rec) {
  return {{kPrisonLabels[0], IntToStr(rec.U16(4446))},
          {kPrisonLabels[1], IntToStr(rec.I32(4448))},
          {kPrisonLabels[2], IntToStr(rec.I32(4452))},
          {kPrisonLabels[3], IntToStr(rec.I32(4456))}};
}

void AddLines(std::vector<std::string> &out, const std::vector<Labelled> &values, const char *colon) {
  for (const Labelled &l : values)
    out.push_back(l.label + colon + l.value);
}

// The monitoring file's text for the record.
std::string MonitorText(const PlayerRecord &rec, int nonEmptyItems) {
  // The clock is read once and then split, so the date and the time cannot come from two sides of
  // midnight.
  const TDateTime now = Now();
  const DateParts d = DecodeDate(now);
  const TimeParts t = DecodeTime(now);
  std::string s = "今天是" + IntToStr(d.year) + "年" + IntToStr(d.month) + "月" + IntToStr(d.day) + "日现在是" +
                  IntToStr(t.hour) + "时" + IntToStr(t.min) + "分" + IntToStr(t.sec) + "." + IntToStr(t.msec) + "秒";
  // A rule of full-width dashes after the clock (a Big5 text's dash has the
  // code GBK gives to ⌒).
  for (int i = 0; i < 19; ++i)
    s += "－";
  std::vector<std::string> lines;
  // The leading line break ends the row of dashes. The cut counts bytes of the name alone, not of
  // the label.
  lines.push_back("\n玩家姓名：" + Cut(rec.Name(), 26));
  std::vector<Labelled> head = HeadValues(rec);
  // The file writes the agility label with a plain colon and a blank.
  for (Labelled &l : head)
    lines.push_back(l.label == "机敏" ? "机敏: " + l.value
                    : l.label == "钱" ? "钱_" + l.value
                                      : l.label + "：" + l.value);
  lines.push_back("读书识字等级：" + IntToStr(rec.U16(353)));
  lines.push_back("交易之道等级：" + IntToStr(rec.U16(359)));
  lines.push_back("门派技能等级：" + IntToStr(rec.U8(216)));
  AddLines(lines, LifeSkillLevels(rec), "：");
  AddLines(lines, BasicSkillLevels(rec), "：");
  // All sixteen places are written by position, empty ones with id 0 too, whereas the window skips
  // empty places and numbers just the filled ones.
  for (int n = 1; n <= 16; ++n) {
    const ArtEntry a = ArtAt(rec, 367 + 9 * static_cast<std::size_t>(n - 1));
    // Numbers 1 to 9 use the full-width digits; 10 to 16 have no entry in that table and are
    // written by IntToStr.
    const std::string number = n <= 9 ? kFullWidthDigits[static_cast<std::size_t>(n - 1)] : IntToStr(n);
    lines.push_back("特殊武功" + number + "：" + IntToStr(a.id));
    lines.push_back("特殊武功" + number + "等级：" + IntToStr(a.level));
  }
  AddLines(lines, PrisonValues(rec), "：");
  lines.push_back("----- 物品 -----");
  for (int i = 0; i < nonEmptyItems; ++i)
    lines.push_back(ItemLine(ItemAt(rec, i)));
  lines.push_back("　");
  lines.push_back("　");
  for (const std::string &l : lines)
    s += l + "\r\n";
  return s;
}

// Writes the monitoring file: only while the game master's monitoring is on
// and the settings allow other players' records on disk, and then readable
// by the owner only.
void WriteMonitorFile(const PlayerRecord &rec, int nonEmptyItems) {
  // With any of these settings off or absent, the file is not touched at all.
  if (!GameWindowSwitches || !GameWindowSwitches->gmRepeatEnabled || !GmMonitorFile)
    return;
  const std::string path = DataRoot + "VEX_GM_monitor.txt";
  // A missing game master window counts as monitoring switched off.
  const bool monitored = QI_GMForm && QI_GMForm->storedValue != 0;
  // With monitoring off a write still happens, but with empty text.
  const bool ok =
      monitored ? WriteOwnerOnlyFile(path, MonitorText(rec, nonEmptyItems), true) : WriteOwnerOnlyFile(path, "", false);
  if (!ok)
    throw EInOutError("cannot write " + path);
}

} // namespace

std::string LifeSkillText(const std::string &entry) {
  // The entry holds the class at byte 0, the kind at 1, the level at 2 and the experience at 4.
  const uint8_t cls = PayloadU8(entry, 0);
  const uint8_t kind = PayloadU8(entry, 1);
  const uint16_t level = PayloadU16(entry, 2);
  const int32_t experience = PayloadI32(entry, 4);
  static constexpr const char *kClasses[] = {"(日)", "(月)", "(星)"};
  static constexpr const char *kKinds[] = {"_伐木", "_木匠", "_织布", "_裁缝", "_猎人", "_采矿",
                                           "_打铁", "_铸剑", "_农夫", "_捕鱼", "_厨师"};
  std::string text;
  // Codes count from 1. An unknown class or kind just leaves its part out, so class 2 with kind 9
  // gives "(月)_农夫" and class 0 with kind 9 gives "_农夫".
  if (cls >= 1 && cls <= 3)
    text += kClasses[cls - 1];
  if (kind >= 1 && kind <= 11)
    text += kKinds[kind - 1];
  if (text.empty())
    return text;
  // The next level needs (level + 4) squared times 10: level 6 needs 1000, so 250 experience is
  // 25%. The added 4 keeps the divisor at 160 or more even at level 0, and 64 bits are needed
  // because level 65535 gives about 43 thousand million.
  const int64_t base = int64_t{level + 4} * (level + 4) * 10;
  const int64_t percentage = int64_t{experience} * 100 / base;
  if (percentage < std::numeric_limits<int32_t>::min() || percentage > std::numeric_limits<int32_t>::max())
    throw ERangeError("life-skill percentage out of range");
  return text + " 等级:" + IntToStr(level) + "/" + IntToStr(percentage) + "%";
}

void TStageHandlers::OnPlayerInspection(const std::string &payload) {
  // Every other sub-code belongs to the horses, the stable and the sharks.
  if (PayloadU8(payload, 0) != 1) {
    // The payload goes on whole, so the other handler sees the sub-code again at byte 0.
    HandleHorseAndSharkMessage(payload);
    return;
  }
  const PlayerRecord rec(PayloadBytes(payload, 1, kRecordBytes));
  TQI_ShowAtrForm &w = ShowAtrFormForFill();
  // A reference to the window's own lines: what is added below lands in the window directly.
  std::vector<std::string> &out = w.Lines;
  int optional = 0;

  // The cut covers the whole line, tab and label included, so less of the name fits here than in
  // the file.
  out.push_back(Cut("\t玩家姓名:" + rec.Name(), 25));
  AddLines(out, HeadValues(rec), ":");
  // A stored zero means there is no date, and the line is left out.
  if (const double pregnancy = rec.F64(3840); pregnancy != 0) {
    out.push_back("可怀孕时间:" + DateTimeToDisplayText(pregnancy));
    ++optional;
  }
  out.push_back("读书识字等级:" + IntToStr(rec.U16(353)));
  out.push_back("交易之道等级:" + IntToStr(rec.U16(359)));
  out.push_back("门派技能等级:" + IntToStr(rec.U8(216)));
  AddLines(out, LifeSkillLevels(rec), ":");
  // Sixteen entries of eight bytes fill 3712 to 3839, right up to the date-time at 3840. Entries
  // with neither a known class nor a known kind give empty text and no line.
  for (std::size_t i = 0; i < 16; ++i)
    if (std::string t = LifeSkillText(rec.r.substr(3712 + 8 * i, 8)); !t.empty()) {
      out.push_back(t);
      ++optional;
    }
  AddLines(out, BasicSkillLevels(rec), ":");
  AddLines(out, PrisonValues(rec), ":");

  out.push_back("----- 武功 -----");
  int k = 0;
  // Used for both blocks of arts. As k runs on between them, the numbering has no gaps: with three
  // filled places in the first block, the first filled one of the second is number 4.
  const auto listArt = [&](std::size_t at) {
    const ArtEntry a = ArtAt(rec, at);
    if (a.id == 0)
      return;
    ++k;
    out.push_back("特殊武功" + IntToStr(k) + ":" + IntToStr(a.id) + " " + ArtName(a.id));
    out.push_back("特殊武功" + IntToStr(k) + "等级:" + IntToStr(a.level));
    ++optional;
  };
  // Sixteen entries from 367 end at 510, just before the life-skill levels at 511.
  for (std::size_t i = 0; i < 16; ++i)
    listArt(367 + 9 * i);
  // A second block of 34 entries at 4646 to 4951, which the monitoring file does not list.
  for (std::size_t i = 0; i < 34; ++i)
    listArt(4646 + 9 * i);
  out.push_back("=== 拥有武功数量累计:" + IntToStr(k));

  out.push_back("----- 物品 -----");
  int nonEmpty = 0;
  for (int i = 0; i < kItemEntries; ++i) {
    const ItemEntry e = ItemAt(rec, i);
    // The comparison adds 1 for a used entry and 0 for an empty one; the line is added in both
    // cases, and the cut below shortens the list.
    nonEmpty += e.id != 0;
    out.push_back(ItemLine(e));
  }
  // The window shows the counted lines: the filled item entries, the 64
  // fixed lines and the optional ones.
  const std::size_t shown = static_cast<std::size_t>(nonEmpty + 64 + optional);
  // Lines are dropped from the end. The test is needed because resize on a shorter list would add
  // blank lines.
  if (out.size() > shown)
    out.resize(shown);
  if (QI_GMForm && zu_MenuHandler)
    zu_MenuHandler->QueueHide(QI_GMForm.get());
  w.Open();
  // Comes last because a failed write throws: by then the window is already filled and open.
  WriteMonitorFile(rec, nonEmpty);
}

void TStageHandlers::OnLockedPlayers(const std::string &payload) {
  TQI_LockForm &w = LockFormForFill();
  // Kept outside the loop so that it carries over from record to record. It starts empty, so an
  // unknown code in the first record shows a blank reason.
  std::string reason;
  // A record takes seven bytes: the id in four, the reason code in one and the remaining value in
  // two. An empty payload adds no lines but still opens the window.
  for (std::size_t at = 0; at < payload.size(); at += 7) {
    const int32_t id = PayloadI32(payload, at);
    if (id < 0)
      throw ERangeError("negative role id in the lock list");
    const uint8_t code = PayloadU8(payload, at + 4);
    const uint16_t left = PayloadU16(payload, at + 5);
    // An unknown reason repeats the previous record's.
    if (code >= 1 && code <= kLockReasons.size())
      reason = kLockReasons[code - 1];
    w.Lines.push_back(IntToStr(id) + "    " + reason + "   " + IntToStr(left));
  }
  w.Open();
}

void RegisterGameMasterHandlers(TMessageTable &table) {
  table.Register(156, "OnLockedPlayers", &TStageHandlers::OnLockedPlayers);
  // Message 172 has this one entry for all its sub-codes; the handler itself passes on those other
  // than 1.
  table.Register(172, "OnPlayerInspection", &TStageHandlers::OnPlayerInspection);
}

} // namespace zu
