// Message 191: the player-founded schools (sub-codes 1..51) — founding and
// support votes, heads, titles, punishments, warning letters, the school's
// money and store, merging and dissolving. Sub-codes 61..103 are the raised
// children (zu_child_messages.cpp). Every table index the server sends is
// checked before it is used; a bad one drops the message without a line.
#include <string>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/social/trav_factionrule.h"
#include "features/social/trav_myfactionfeature.h"
#include "features/social/trav_myfactionform.h"
#include "features/social/trav_myfactionmember.h"
#include "features/social/trav_myfactionrecord.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/zu_listwindow.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_texttables.h"
#include "text/typed_text.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/registries/zu_take.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_counts.h"

namespace zu {

namespace {

// Applies message 191 to the own role, the player records and the school registry, mostly with a
// chat line. OnSchoolMessage passes sub-codes from 61 on to OnChildMessage and offers the lower
// ones to three part handlers in turn, until one returns true. The parts share one read cursor, so
// a part may read only inside a case it owns. Founding spans several messages: support questions,
// the vote count, the name prompt with its checks, and at last the notice that the school exists.
constexpr auto SchoolMessagesLine = &SystemNote;

// Sub-code 1 takes this from the own role's money itself, as the message carries no sum.
constexpr uint32_t kFoundingFee = 5000000;
// The item id that sub-code 37 removes from the own role when the warning is withdrawn.
constexpr uint16_t kWarningLetter = 58137;

// Entry `index` of a table numbered from 1; an index outside raises, which
// drops the message before any line.
template <std::size_t N> std::string Numbered(const char *const (&table)[N], long index) {
  // N comes from the array itself, so the bound follows the table when entries are added. With the
  // five punishment reasons, 5 reads table[4], while 0 and 6 raise.
  if (index < 1 || index > static_cast<long>(N))
    throw ERangeError("table index " + std::to_string(index));
  return table[index - 1];
}

// The reasons a school punishes a member for, numbered 1..5.
const char *const kPunishmentReasons[] = {"PK 值", "同门相残", "不准吃荤", "杀气", "善恶值"};

// What the server says when a school ends, by reason 1..6 (6: the head was
// only removed, with an empty line).
const char *const kSchoolEndLines[] = {"掌门人被罢免成功",           "门派被解散，因为门派缴不出钱",
                                       "门派被解散，因为门下无弟子", "门派被解散，因为门派持续现实1个月未满10人",
                                       "门派解散(server)",           ""};

// A role id; ids never carry the sign bit, so one that does is a broken
// message.
int32_t RoleIdOf(TPayloadTake &take) {
  const int32_t id = take.I32();
  if (id < 0)
    throw ERangeError("role id with the sign bit set");
  return id;
}

// Null means either an unknown player or no registry yet; callers treat both alike.
Tzu_Player *SchoolKnown(int32_t roleId) { return zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr; }

// The player's name; empty (and `known` false) when the player is not known.
std::string NameOf(int32_t roleId, bool *known = nullptr) {
  Tzu_Player *p = SchoolKnown(roleId);
  if (known)
    *known = p != nullptr;
  return p ? p->GetName() : std::string();
}

std::string SchoolName(int32_t schoolId) { return zu_FactionManager ? zu_FactionManager->NameOf(schoolId) : ""; }

// 0 stands for no school, also when there is no role. Callers test for 0 before comparing, or two
// characters without a school would count as members of the same one.
uint16_t OwnSchool() { return zu_Role ? zu_Role->GetFactionId() : 0; }

bool OwnHeadsOwnSchool(int32_t ownId) {
  return zu_FactionManager && OwnSchool() != 0 && zu_FactionManager->IsFactionHead(OwnSchool(), ownId);
}

// The known record (and with it the character on the map) takes a school.
void GiveSchool(int32_t roleId, uint16_t schoolId, const std::string &name) {
  // School 0 with an empty name takes the membership away. The own role keeps its school id
  // separately, so callers that change the own character must also call SetFactionId.
  if (Tzu_Player *p = SchoolKnown(roleId)) {
    p->schoolId = schoolId;
    p->SetFactionName(name);
  }
}

void GiveTitle(int32_t roleId, const std::string &title) {
  if (Tzu_Player *p = SchoolKnown(roleId))
    p->SetFactionTitle(title);
}

void SendSupportAnswer(int32_t playerId, bool yes) {
  if (!zu_MsgSender)
    return;
  // Five bytes go out: the id in little-endian order, then 1 for yes or 2 for no.
  std::string data;
  PutI32LE(data, playerId);
  data += static_cast<char>(yes ? 1 : 2);
  zu_MsgSender->SendFactionCommand(32, data);
}

void AskSchoolName() {
  if (!zu_TextInputForm || !StageHandlers())
    return;
  // The limit belongs to the shared input form, so it is narrowed on each prompt and widened again
  // by AnswerSchoolName.
  if (zu_TextInputForm->Editor)
    zu_TextInputForm->Editor->SetMaxLength(8);
  // The callback looks the handlers up again when the answer comes, so it captures nothing that
  // could be gone by then.
  zu_TextInputForm->AskText("请输入要创立门派的名字",
                            [](bool ok, const std::string &text) { StageHandlers()->AnswerSchoolName(ok, text); });
}

} // namespace

// Lets the three part handlers work on one cursor and one set of registries. The members are
// references to locals and arguments of OnSchoolMessage, so the bundle is valid only during that
// call and must not be kept by a dialog callback.
struct TStageHandlers::TSchoolMessage {
  TPayloadTake &take;
  const uint8_t &sub;
  Tzu_PlayerManager *&players;
  Tzu_FactionManager *&schools;
  const std::string &payload;
};

void TStageHandlers::OnSchoolMessage(const std::string &payload) {
  TPayloadTake take(payload);
  const uint8_t sub = take.U8();
  // Tested before the registries are looked up, so messages about children get through even while
  // the school registries are missing. The child handler receives the payload without its sub-code
  // byte.
  if (sub >= 61) {
    OnChildMessage(sub, payload.substr(1));
    return;
  }
  Tzu_PlayerManager *players = zu_PlayerManager.get();
  Tzu_FactionManager *schools = zu_FactionManager.get();
  if (!players || !schools)
    return;
  TSchoolMessage run{take, sub, players, schools, payload};
  // No sub-code has a case in two parts, so their order does not change the result. One that no
  // part has, such as 9 or 55, falls through all three and is dropped.
  for (auto part : {&TStageHandlers::OnSchoolFoundingAndOffices, &TStageHandlers::OnSchoolFeaturesAndVotes,
                    &TStageHandlers::OnSchoolMembersAndTitles})
    if ((this->*part)(run))
      break;
}

// Sub-codes 1..16 of message 191: founding, heads and offices, punishments, lists and gifts.
bool TStageHandlers::OnSchoolFoundingAndOffices(TSchoolMessage &run) {
  // The names bind to the bundle's members, so a read through `take` moves the cursor that all
  // parts share.
  [[maybe_unused]] auto &[take, sub, players, schools, payload] = run;
  switch (sub) {
  case 1: {
    const int32_t founder = RoleIdOf(take);
    const uint16_t school = take.U16();
    const uint8_t feature = take.U8();
    // The kind picks the feature row of the own new school: one outside
    // 1..12 drops the message before anything changes.
    if (founder == ownRoleId && (feature < 1 || feature > 12))
      throw ERangeError("school kind " + std::to_string(feature));
    // The name has no length of its own and takes all that is left, so the fixed fields must be
    // read before it.
    const std::string name = take.Rest();
    schools->SetFaction(founder, school, name);
    GiveSchool(founder, school, name);
    if (founder == ownRoleId) {
      // Compared before subtracting, so the money stops at 0: 3000000 becomes 0, and 7000000
      // becomes 2000000.
      if (zu_Role)
        zu_Role->Money = zu_Role->Money < kFoundingFee ? 0 : zu_Role->Money - kFoundingFee;
      OpenFactionFeature(feature, std::string());
    } else {
      SchoolMessagesLine("恭贺" + NameOf(founder) + "创立了「" + name + "」门派");
    }
    break;
  }
  case 2:
    SchoolMessagesLine("系统已经处罚" + IntToStr(take.U16()) + "人");
    break;
  case 3: {
    static const char *const kPunished[] = {"掌门人处罚你「关监狱」，处罚", "掌门人处罚你「无法学习武功」，处罚",
                                            "掌门人处罚你「无法使用门频」，处罚"};
    const uint8_t kind = take.U8();
    std::string text = "门派公告: ";
    // The minutes are read only for a known kind. Any other kind still shows the announcement,
    // with its prefix alone.
    if (kind >= 1 && kind <= 3)
      text += kPunished[kind - 1] + IntToStr(take.U8()) + "分";
    if (zu_NoteForm)
      zu_NoteForm->AddChatLine(text, 11, -1, 0);
    break;
  }
  case 4: {
    const int32_t oldHead = RoleIdOf(take);
    const int32_t newHead = RoleIdOf(take);
    const uint16_t school = take.U16();
    // The registry takes the new head whether or not the names are known; only the line below
    // needs both names and the own school.
    if (Tzu_Faction *f = schools->FindFaction(school))
      f->head = newHead;
    bool oldKnown = false, newKnown = false;
    const std::string oldName = NameOf(oldHead, &oldKnown), newName = NameOf(newHead, &newKnown);
    if (school != 0 && school == OwnSchool() && oldKnown && newKnown)
      SchoolMessagesLine(oldName + "将掌门位置让给" + newName);
    break;
  }
  case 5: {
    const int32_t player = RoleIdOf(take);
    const std::string command = SchoolOfficeLabels[take.U8()];
    const bool granted = take.U8() == 1;
    bool known = false;
    const std::string name = NameOf(player, &known);
    if (known)
      SchoolMessagesLine(name + (granted ? "被授权使用指令「" : "被取消使用指令「") + command + "_");
    break;
  }
  case 6:
    // Mode 1 is for the head of the own school, 2 for everyone else.
    OpenFactionRule(OwnHeadsOwnSchool(ownRoleId) ? 1 : 2, payload.substr(1));
    break;
  case 7:
    OnSchoolMergeOrMembers(payload.substr(1));
    break;
  case 8:
  case 17:
  case 24:
  case 43:
  case 49:
    // The sub-code goes along, as these lists share one window and it must tell them apart.
    OpenListWindowForReply(191, sub, payload.substr(1));
    break;
  case 48:
    // Passed on under the pair 255 and 107 instead of 191 and its own sub-code.
    OpenListWindowForReply(255, 107, payload.substr(1));
    break;
  case 10: {
    const int32_t player = RoleIdOf(take);
    const uint16_t school = take.U16();
    // School 0 means the player has left: the blank name and the 0 then clear the player's record.
    const std::string name = school ? SchoolName(school) : "";
    GiveSchool(player, school, name);
    // The own school is held in the player record and in the role. OwnSchool() reads the role, so
    // without this step later checks would still compare with the former school.
    if (player == ownRoleId) {
      schools->schoolJoined = school ? 1 : 0;
      if (zu_Role)
        zu_Role->SetFactionId(school);
      if (school)
        SchoolMessagesLine((zu_Role ? zu_Role->GetName() : "") + "已经成为" + name + "门派");
    }
    break;
  }
  case 11: {
    const int32_t player = RoleIdOf(take);
    const std::string title = take.Rest();
    GiveTitle(player, title);
    Tzu_Player *p = SchoolKnown(player);
    // The title is stored for any known player, but the confirmation is shown only to the head of
    // the school that player belongs to.
    if (p && p->schoolId != 0 && p->schoolId == OwnSchool() && OwnHeadsOwnSchool(ownRoleId))
      SchoolMessagesLine(p->GetName() + "的门派封号已成功改变成" + title);
    break;
  }
  case 12: {
    const int32_t player = RoleIdOf(take);
    const std::string title = take.Rest();
    bool known = false;
    const std::string name = NameOf(player, &known);
    // Here the id names the one who made the change, not the one who bears the title, so nothing
    // is stored in that record.
    if (known)
      SchoolMessagesLine(name + "改掉你的门派封号为" + title);
    break;
  }
  case 13: {
    bool known = false;
    const std::string name = NameOf(RoleIdOf(take), &known);
    if (known)
      SchoolMessagesLine(name + "特赦你的门派处罚");
    break;
  }
  case 14: {
    // Read into a local first, because the letter count that follows it is read while the line is
    // being built.
    const int32_t money = take.I32();
    SchoolMessagesLine("门派尚余金钱：" + IntToStr(money) + "，成功寄发" + IntToStr(take.U16()) + "封");
    break;
  }
  case 15: {
    // Declarators in one declaration are evaluated from left to right, so the id is read before
    // the value. As arguments of one call, the two reads would have no fixed order.
    const uint16_t id = take.U16(), value = take.U16();
    const uint8_t quality = take.U8();
    const uint16_t count = take.U16();
    const int32_t money = take.I32();
    // Looked up before the items are removed, so an id outside the table stops the message while
    // the role is unchanged.
    const std::string itemName = ItemRecordOf(id).name();
    if (zu_Role)
      zu_Role->RemoveItems(id, value, quality, 0, count);
    if (zu_NoteForm)
      zu_NoteForm->AddChatLine("你的" + itemName + "成功存入_门派尚余金钱：" + IntToStr(money), 10, -1, 0);
    break;
  }
  case 16: {
    const uint16_t id = take.U16(), value = take.U16();
    const uint8_t quality = take.U8();
    const uint16_t count = take.U16();
    ItemRecordOf(id); // an id outside the item table stops here
    if (zu_Role)
      AddItemCount(*zu_Role, "school store", id, value, quality, count);
    break;
  }
  default:
    return false;
  }
  return true;
}

// Sub-codes 18..33: the school feature, its end, warnings and the votes.
bool TStageHandlers::OnSchoolFeaturesAndVotes(TSchoolMessage &run) {
  [[maybe_unused]] auto &[take, sub, players, schools, payload] = run;
  switch (sub) {
  case 18:
    SchoolMessagesLine(take.U8() == 1 ? "设定门派特色值成功" : "设定门派特色值失败");
    break;
  case 19: {
    const uint16_t votes = take.U16();
    const uint8_t result = take.U8();
    // Results other than 1 and 2 are passed over without a line.
    if (result == 1)
      SchoolMessagesLine("投票成功，目前掌门的罢免票数：" + IntToStr(votes));
    else if (result == 2)
      SchoolMessagesLine("已经投过");
    break;
  }
  case 20:
    OpenFactionFeature(0, payload.substr(1));
    break;
  case 21: {
    // Read in a statement of its own: two reads inside the argument list below could run in either
    // order and swap the fields.
    const uint16_t school = take.U16();
    OnSchoolEnded(school, take.U8());
    break;
  }
  case 22: {
    const uint16_t school = take.U16();
    const std::string name = SchoolName(school);
    // Record and role are set together, as for sub-code 10, but no line is shown.
    GiveSchool(ownRoleId, school, name);
    if (zu_Role)
      zu_Role->SetFactionId(school);
    break;
  }
  case 23: {
    // The reason is checked before the line is built, so a number outside 1 to 5 shows nothing.
    const std::string reason = Numbered(kPunishmentReasons, take.U8());
    SchoolMessagesLine("你被门派以违反规定处罚" + reason + "，尚余" + IntToStr(take.U8()) + "分钟");
    break;
  }
  case 25:
    SchoolMessagesLine("门派尚余金钱：" + IntToStr(take.I32()));
    break;
  case 26: {
    const uint8_t result = take.U8();
    if (result == 1)
      SchoolMessagesLine("扣缴门派费成功");
    else if (result == 2)
      SchoolMessagesLine("目前门派经费不足扣缴，请尽快汇款" + IntToStr(take.I32()) + "钱补足");
    break;
  }
  case 27:
    OpenFactionRecord(payload.substr(1));
    break;
  case 28: {
    // The count stands ahead of the name, and Rest() would swallow it if the name were read first.
    const uint8_t letters = take.U8();
    SchoolMessagesLine(take.Rest() + "已经收到" + IntToStr(letters) + "封警告函");
    break;
  }
  case 29:
    // The id is read only to move the cursor on to the name.
    take.I32();
    SchoolMessagesLine(take.Rest() + "已经被门派师辈们公投开除");
    break;
  case 30:
    SchoolMessagesLine("刚刚警告" + take.Rest() + "失败，因为一天内不能同时发二封警告函给同一人");
    break;
  case 31: {
    const int32_t candidate = RoleIdOf(take);
    const uint8_t votes = take.U8();
    const uint8_t result = take.U8();
    bool known = false;
    const std::string name = NameOf(candidate, &known);
    // A failure is reported even when the candidate is unknown, as its line needs no name.
    if (result != 1)
      SchoolMessagesLine("推举失败");
    else if (known)
      SchoolMessagesLine("推举" + name + "当掌门，其得票数：" + IntToStr(votes));
    break;
  }
  case 32: {
    const int32_t player = RoleIdOf(take);
    const uint8_t votes = take.U8();
    bool known = false;
    const std::string name = NameOf(player, &known);
    if (known)
      SchoolMessagesLine(name + "推举你当掌门，目前得票数：" + IntToStr(votes));
    break;
  }
  case 33:
    SchoolMessagesLine("目前推举票数：" + IntToStr(take.U8()));
    break;
  default:
    return false;
  }
  return true;
}

// Sub-codes 34..51: joining and leaving, titles, expulsions, office holders and money.
bool TStageHandlers::OnSchoolMembersAndTitles(TSchoolMessage &run) {
  [[maybe_unused]] auto &[take, sub, players, schools, payload] = run;
  switch (sub) {
  case 34: {
    const int32_t player = RoleIdOf(take);
    const uint16_t school = take.U16();
    if (Tzu_Faction *f = schools->FindFaction(school))
      f->head = player;
    SchoolMessagesLine("恭贺" + NameOf(player) + "接掌" + SchoolName(school) + "门派");
    break;
  }
  case 35: {
    const int32_t player = RoleIdOf(take);
    const uint16_t school = take.U16();
    bool known = false;
    const std::string name = NameOf(player, &known);
    const std::string schoolName = SchoolName(school);
    if (known && schools->FindFaction(school))
      SchoolMessagesLine(name + "正式加入" + schoolName + "门派");
    if (player == ownRoleId)
      schools->schoolJoined = 0;
    break;
  }
  case 36: {
    // All four bytes are read before the first is stored, so a cut message changes no flag.
    const uint8_t first = take.U8(), second = take.U8(), third = take.U8(), own = take.U8();
    schools->schoolJoined = first;
    schools->secondFlag = second;
    schools->thirdFlag = third;
    if (zu_Role)
      zu_Role->SchoolStateByte = own;
    break;
  }
  case 37:
    if (zu_Role)
      zu_Role->RemoveItemsInState(kWarningLetter, 0, take.U8());
    SchoolMessagesLine("掌门已经取消对你的警告");
    break;
  case 38: {
    const int32_t player = RoleIdOf(take);
    bool known = false;
    const std::string name = NameOf(player, &known);
    // The player's id travels as the dialog's tag and comes back to AnswerFoundingSupport, so no
    // field has to remember who asked.
    if (known && Rav_OKCancelForm) {
      Rav_OKCancelForm->ShowSeconds = 1;
      Rav_OKCancelForm->AskTimed(player, name + "要求你要不要支持创派", 60,
                                 [](bool ok, int32_t tag) { StageHandlers()->AnswerFoundingSupport(ok, tag); });
    }
    break;
  }
  case 39: {
    const uint16_t votes = take.U16();
    // Ten votes are enough: 9 gives the refusal, 10 opens the name prompt.
    if (votes > 9) {
      SchoolMessagesLine("同意你的票数有" + IntToStr(votes) + "票，恭喜你可以创派了");
      AskSchoolName();
    } else {
      SchoolMessagesLine("同意你的票数不足，无法创派");
    }
    break;
  }
  case 40:
  case 41: {
    const int32_t player = RoleIdOf(take);
    // Only 41 has this extra byte. Skipping it brings the cursor to the votes, and both sub-codes
    // can share the rest.
    if (sub == 41)
      take.U8(); // not used
    const uint16_t votes = take.U16();
    bool known = false;
    const std::string name = NameOf(player, &known);
    if (known)
      SchoolMessagesLine(name + (sub == 40 ? "目前累积票数：" : "同意你创派，目前累积票数：") + IntToStr(votes));
    break;
  }
  case 42: {
    const int32_t player = RoleIdOf(take);
    GiveTitle(player, take.Rest());
    break;
  }
  case 44:
    take.I32();
    SchoolMessagesLine(take.U8() == 1 ? "投同意开除票成功" : "投同意开除票失败");
    break;
  case 45: {
    // Every record is read before any is applied: a cut list changes nothing.
    std::vector<std::pair<int32_t, std::string>> expelled;
    while (!take.AtEnd()) {
      const int32_t player = RoleIdOf(take);
      expelled.emplace_back(player, take.Short());
    }
    for (const auto &[player, name] : expelled) {
      // The line below takes the name from the message, so it appears for players without a record
      // too.
      if (Tzu_Player *p = SchoolKnown(player)) {
        p->schoolId = 0;
        p->SetFactionName("");
      }
      SchoolMessagesLine(name + "已经被门派开除");
    }
    break;
  }
  // The loop also ends when no whole id is left: 11 bytes fill two slots and leave the last three
  // unread.
  case 46:
    // Two holders per office, offices 1..4: more than eight ids are ignored.
    for (int32_t slot = 1; slot <= 8 && take.Left() >= 4; ++slot)
      schools->SetOfficeHolder(slot, RoleIdOf(take));
    break;
  case 47: {
    const int32_t player = RoleIdOf(take);
    const int32_t money = take.I32();
    bool known = false;
    const std::string name = NameOf(player, &known);
    if (known)
      SchoolMessagesLine(name + "捐给门派" + IntToStr(money) + "钱两");
    break;
  }
  case 50:
    players->ReadFactionTitles(payload.substr(1));
    break;
  case 51:
    if (zu_Role)
      zu_Role->SchoolStateByte = take.U8();
    break;
  default:
    return false;
  }
  return true;
}

void TStageHandlers::OnSchoolMergeOrMembers(const std::string &data) {
  // The open school form sees the data first, and when it claims them as a merge reply the member
  // list is not touched.
  if (Rav_MyFactionForm && Rav_MyFactionForm->MergeCheck(data))
    return;
  // A member window that is already there stays as it is, and the new data are dropped.
  if (Rav_MyFactionMember)
    return;
  // Mode 1 needs both conditions: the own character is the head and page 1 of the school window is
  // chosen.
  const bool dutyMode = OwnHeadsOwnSchool(ownRoleId) && OwnSchoolPage == 1;
  OpenFactionMember(dutyMode ? 1 : 2, data);
}

void TStageHandlers::OnSchoolEnded(uint16_t school, uint8_t reason) {
  // Checked first, so a reason outside 1 to 6 raises before the registry or any record changes.
  const std::string line = Numbered(kSchoolEndLines, reason);
  // Not tested for null here: OnSchoolMessage has already returned when the registry is missing.
  Tzu_FactionManager *schools = zu_FactionManager.get();
  const bool ownSchool = school != 0 && school == OwnSchool();
  // The head is asked from the registry here, so this must run before ClearFactionHead forgets it.
  if (reason == 6 && zu_PlayerManager)
    zu_PlayerManager->ClearFaction(schools->GetFactionHead(school), 0);
  if (reason == 1 || reason == 6)
    schools->ClearFactionHead(school);
  if (ownSchool) {
    SchoolMessagesLine(line);
    // Reasons 1 and 6 cost the school only its head, so the membership stays; 2 to 5 end the
    // school itself.
    if (reason != 1 && reason != 6) {
      GiveSchool(ownRoleId, 0, "");
      if (zu_Role)
        zu_Role->SetFactionId(0);
    }
  }
  // The same split as above: the registry entry goes only when the school itself has ended.
  if (reason != 1 && reason != 6)
    schools->RemoveFaction(school);
}

// The id is the tag that sub-code 38 gave its question, and the reply goes out as school command
// 32.
void TStageHandlers::AnswerFoundingSupport(bool ok, int32_t playerId) { SendSupportAnswer(playerId, ok); }

void TStageHandlers::AnswerSchoolName(bool ok, const std::string &text) {
  // Done before the cancel test, so the wider limit comes back however the prompt ends. Each retry
  // narrows it again through AskSchoolName.
  if (zu_TextInputForm && zu_TextInputForm->Editor)
    zu_TextInputForm->Editor->SetMaxLength(16);
  if (!ok)
    return;
  // A name that fails a check opens the prompt again, so cancelling is the way out without a name.
  if (text.empty()) {
    SchoolMessagesLine("门派名称不能空白");
    AskSchoolName();
    return;
  }
  if (ContainsForbiddenWord(text)) {
    SchoolMessagesLine("请输入正确名称");
    AskSchoolName();
    return;
  }
  // substr counts bytes: from here on only the first eight bytes of the text matter.
  const std::string name = text.substr(0, 8);
  const std::string trimmed = Trim(name);
  bool fixed = false;
  // The trimmed copy is compared, so spaces around one of the built-in school names do not hide
  // it. The name sent to the server is the untrimmed one.
  for (const std::string &school : SchoolNames)
    fixed = fixed || trimmed == school;
  if (!fixed && IsAcceptableName(name)) {
    // Nothing is founded locally yet; the records and the money change only when sub-code 1 comes
    // back.
    if (zu_MsgSender)
      zu_MsgSender->SendFactionCommand(1, TypedTextToServer(name, TypedTextForm::AsTyped));
  } else {
    // As for a blank or forbidden name, the prompt asks again: the founding
    // waits for a name the player may give.
    SchoolMessagesLine("请输入适用名称");
    AskSchoolName();
  }
}

void RegisterSchoolMessageHandlers(TMessageTable &table) {
  table.Register(191, "OnSchoolMessage", &TStageHandlers::OnSchoolMessage);
}

} // namespace zu
