/*
 * Holds organisation records keyed by id and turns what the player enters in prompts and dialogs
 * into server requests. Typed names are resolved through zu_PlayerManager; membership is judged by
 * the player record's orgId, ranks by the officer list of the organisation. A command that refuses
 * its input usually says why in a system note. The commands do not alter organisation records
 * themselves: the one thing they store is pendingRankName. Requests go out only while zu_MsgSender
 * exists.
 */
#include "world/registries/tzu_orgmanager.h"

#include "base/chat_out.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "base/warnings.h"
#include "data/tfilelog.h"
#include "net/requests/zu_msgsender.h"
#include "res/tzu_cachepicdb.h"
#include "text/typed_text.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/registries/zu_take.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

std::unique_ptr<Tzu_OrgManager> zu_OrgManager;

namespace {

constexpr auto Line = &SystemNote;

// Null until the own character and its player record both exist, so callers test the result.
const Tzu_Player *OwnPlayer() {
  return zu_ManManager && zu_ManManager->OwnMan ? zu_ManManager->OwnMan->Player : nullptr;
}

// The lookup ignores case, since IndexOfName compares upper-cased names. An unknown name gives
// null without a note.
const Tzu_Player *PlayerNamed(const std::string &name) {
  return zu_PlayerManager ? zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfName(name)) : nullptr;
}

// The online player a typed name names; when there is none, the line says so.
const Tzu_Player *OnlinePlayerNamed(const std::string &name) {
  const Tzu_Player *p = PlayerNamed(name);
  if (!p)
    Line("此人目前不在线上");
  return p;
}

// The text of the member dialog: the name's length in decimal digits, "@#@",
// the name, then the value (a rank or a title). False when it does not parse.
bool SplitMemberText(const std::string &text, int32_t &nameLength, std::string &name, std::string &value) {
  // For "4@#@Anna3" the mark is at 1, the length is 4, the name is "Anna" and the value "3".
  // Because the length is given, the name itself may contain digits or the mark.
  const std::size_t mark = text.find("@#@");
  if (mark == std::string::npos || mark == 0)
    return false;
  nameLength = StrToIntDef(text.substr(0, mark), -1);
  // The mark was found, so the text has at least mark + 3 bytes and the subtraction cannot wrap.
  // The length counts bytes, not characters.
  if (nameLength < 0 || static_cast<std::size_t>(nameLength) > text.size() - mark - 3)
    return false;
  name = text.substr(mark + 3, static_cast<std::size_t>(nameLength));
  value = text.substr(mark + 3 + static_cast<std::size_t>(nameLength));
  return true;
}

} // namespace

// The tests rely on their rising order: position 5 fails the first two and stops at the third with
// rank 3. Positions above 7 all give 4.
int32_t Tzu_Organization::RankOfPosition(int32_t position) {
  if (position == 1)
    return 1;
  if (position <= 3)
    return 2;
  if (position <= 7)
    return 3;
  return 4;
}

void Tzu_Organization::ReadFromMessage(std::string &payload) {
  TPayloadTake take(payload);
  std::array<int32_t, 15> ids{};
  // All reads go to locals and finish before the first officer is written. A read moved below that
  // point could throw with the record half replaced.
  for (auto &id : ids)
    id = take.I32();
  const std::string newName = take.Short();
  for (int32_t i = 1; i <= 15; ++i)
    officers[i] = {ids[static_cast<std::size_t>(i - 1)], RankOfPosition(i)};
  name = newName.substr(0, 20);
  // Only the bytes of this record are removed, so the caller finds whatever follows at the front.
  // With an empty name that is 61 bytes: fifteen ids and the length byte.
  payload.erase(0, take.Position());
}

// The officers stand in position order, so a role listed at positions 1 and 5 gets the better
// rank, 1.
int32_t Tzu_Organization::GetMemberRank(int32_t roleId) const {
  for (const auto &o : officers)
    if (o.roleId == roleId)
      return o.rank;
  return -1;
}

Tzu_OrgManager::Tzu_OrgManager() {
  // The order matters: entry i - 1 becomes emblemPictures[i]. The picture database must exist
  // before this manager is made, otherwise all nine stay -1.
  static const std::array<const char *, 9> kEmblems{"god004",  "god003",  "god002",  "god005", "god001",
                                                    "xztg001", "xztd001", "xztw001", "god006"};
  for (int32_t i = 1; i <= 9; ++i)
    emblemPictures[i] = zu_CachePicDB ? zu_CachePicDB->IndexOfName(kEmblems[static_cast<std::size_t>(i - 1)]) : -1;
}

Tzu_OrgManager::~Tzu_OrgManager() = default;

int32_t Tzu_OrgManager::IndexOfOrg(int32_t orgId) const { return IndexOfKey(orgId); }

Tzu_Organization *Tzu_OrgManager::GetOrg(int32_t index) const { return At(index); }

Tzu_Organization *Tzu_OrgManager::FindOrg(int32_t orgId) const { return GetOrg(IndexOfOrg(orgId)); }

std::string Tzu_OrgManager::NameOf(int32_t orgId) const {
  // Organisation 0 is "none": it has no name even when a record was sent
  // for it, and every name plate of a role without one asks this.
  if (orgId == 0)
    return {};
  const Tzu_Organization *o = FindOrg(orgId);
  return o ? o->name : std::string();
}

int32_t Tzu_OrgManager::AddOrg(int32_t orgId) {
  return HeldOrPlaceKey(orgId, {"organisations", "organisation", "organisation"});
}

// Frees the record only. Players keep their orgId, unlike with Tzu_FactionManager::RemoveFaction;
// Tzu_PlayerManager::ClearOrganization is a separate call.
void Tzu_OrgManager::RemoveOrg(int32_t orgId) { Release(IndexOfOrg(orgId)); }

// -1 covers three cases: no own player record, an organisation that is not registered, and a
// member who is not among the officers.
int32_t Tzu_OrgManager::GetOwnRank() const {
  const Tzu_Player *own = OwnPlayer();
  const Tzu_Organization *o = own ? FindOrg(own->orgId) : nullptr;
  return o ? o->GetMemberRank(own->roleId) : -1;
}

void Tzu_OrgManager::ReadHeadquarterOwners(const std::string &payload) {
  TPayloadTake take(payload, 1);
  const uint8_t n = take.U8();
  // Each owner takes two bytes, so three entries need six bytes after the count.
  if (n > 8 || std::size_t{n} * 2 > take.Left()) {
    WriteErrorLog(
        Format("headquarters owners: %d entries in %d bytes dropped", n, static_cast<int32_t>(payload.size())));
    return;
  }
  // Owners beyond n keep their former value, and the ninth entry is out of this message's reach.
  for (int32_t i = 1; i <= n; ++i)
    headquarterOwners[i] = take.U16();
}

// ---- commands ---------------------------------------------------------------

void Tzu_OrgManager::OnNominateName(bool confirmed, const std::string &text) {
  if (!confirmed)
    return;
  // OnlinePlayerNamed has already shown the note when nobody is found, so a plain return is
  // enough.
  const Tzu_Player *p = OnlinePlayerNamed(text);
  if (!p)
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendOrgRecommend(p->roleId);
}

void Tzu_OrgManager::OnFoundName(bool confirmed, const std::string &text) {
  if (!confirmed)
    return;
  if (WorldLinks().containsForbiddenWord && WorldLinks().containsForbiddenWord(text)) {
    if (WorldLinks().showMessage)
      WorldLinks().showMessage("请输入正确名称");
    return;
  }
  // This copy serves the blank test alone; the text as typed is what gets measured and sent.
  std::string plain = text;
  // Wide spaces become plain ones so that Trim can remove them and a name made only of them counts
  // as blank. Each round removes one, so the loop ends.
  for (std::size_t at; (at = plain.find("　")) != std::string::npos;) {
    LANYU_STRING_INSERT_BEGIN // GCC 12 false positive (base/warnings.h)
    plain.replace(at, std::string("　").size(), " ");
    LANYU_STRING_INSERT_END
  }
  if (Trim(plain).empty()) {
    Line("组织名字不能空白");
    return;
  }
  // The limit is in bytes: 16 bytes hold eight two-byte characters, or sixteen ASCII letters.
  if (text.size() >= 17) {
    Line("名字不能超过8个字");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendOrgCreate(TypedTextToServer(text, TypedTextForm::AsTyped));
}

void Tzu_OrgManager::OnHandOverName(bool confirmed, const std::string &text) {
  if (!confirmed)
    return;
  const Tzu_Player *p = OnlinePlayerNamed(text);
  if (!p)
    return;
  if (p->roleId == OwnRoleId()) {
    Line("你已经是帮主了");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendOrgHandOver(p->roleId);
}

void Tzu_OrgManager::TakeFunds(bool flag, int64_t amount) {
  if (flag && zu_MsgSender)
    zu_MsgSender->SendOrgFundsTake(amount);
}

void Tzu_OrgManager::DonateFunds(bool flag, int64_t amount) {
  if (flag && zu_MsgSender)
    zu_MsgSender->SendOrgFundsDonate(amount);
}

void Tzu_OrgManager::WithdrawMoney(bool confirmed, const std::string &text) {
  // Text that is not a number counts as 0. The amount is parsed with StrToIntDef, whereas
  // TakeFunds passes on a full 64-bit amount.
  if (confirmed && zu_MsgSender)
    zu_MsgSender->SendOrgFundsTake(StrToIntDef(Trim(text), 0));
}

void Tzu_OrgManager::DonateMoney(bool confirmed, const std::string &text) {
  if (confirmed && zu_MsgSender)
    zu_MsgSender->SendOrgFundsDonate(StrToIntDef(Trim(text), 0));
}

void Tzu_OrgManager::OnRecruitName(bool confirmed, const std::string &text) {
  if (!confirmed)
    return;
  const Tzu_Player *p = OnlinePlayerNamed(text);
  if (!p)
    return;
  // 0 stands for no organisation; any other value refuses, the own organisation included.
  if (p->orgId != 0) {
    Line("此人已被招收");
    return;
  }
  Line("招收讯息已送出");
  if (zu_MsgSender)
    zu_MsgSender->SendOrgRecruit(p->roleId);
}

// A refusal is also an answer, so there is no early return when unconfirmed: the server gets 0
// instead of 1. The text is the inviter's name.
void Tzu_OrgManager::OnJoinAnswer(bool confirmed, const std::string &text) {
  const Tzu_Player *inviter = PlayerNamed(text);
  if (!inviter || !zu_MsgSender)
    return;
  zu_MsgSender->SendOrgJoinAnswer(confirmed ? 1 : 0, inviter->roleId);
}

void Tzu_OrgManager::OnChangeRank(bool confirmed, const std::string &text) {
  if (!confirmed)
    return;
  int32_t length = 0;
  std::string name, rank;
  // A length of 0 parses well but means that no name was entered, so it gets the same note.
  if (!SplitMemberText(text, length, name, rank) || length == 0) {
    Line("姓名不能空白");
    return;
  }
  rank = Trim(rank);
  if (rank.empty()) {
    Line("位阶不能空白");
    return;
  }
  // Rank 1 cannot be given here; the leader's place changes hands through OnHandOverName.
  if (rank[0] < '2' || rank[0] > '5') {
    Line("请输入2~5数字");
    return;
  }
  // When the whole text is not a number, its first digit decides: "3x" gives 3.
  const int32_t rankValue = StrToIntDef(rank, rank[0] - '0');
  // The known players' names are kept as typed (GBK): the typed name is
  // looked up as it is.
  const Tzu_Player *p = PlayerNamed(name);
  if (!p) {
    // Someone not among the known players can still be ranked: the request then carries role id 0
    // and the name. Otherwise it carries the role id and an empty name.
    pendingRankName = name;
    if (zu_MsgSender)
      zu_MsgSender->SendOrgSetRank(0, rankValue & 0xFF, TypedTextToServer(name, TypedTextForm::AsTyped));
    return;
  }
  const Tzu_Player *own = OwnPlayer();
  if (p->roleId == OwnRoleId()) {
    Line("帮主可以让位，位阶不能改变");
    return;
  }
  // Without an own player record membership cannot be shown, so this case is refused as well.
  if (!own || p->orgId != own->orgId) {
    Line("此人不是帮内人");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendOrgSetRank(p->roleId, rankValue & 0xFF, std::string());
}

void Tzu_OrgManager::OnGiveTitle(bool confirmed, const std::string &text) {
  if (!confirmed)
    return;
  int32_t length = 0;
  std::string name, title;
  if (!SplitMemberText(text, length, name, title) || length == 0) {
    Line("姓名不能空白");
    return;
  }
  if (length > 16) {
    Line("不可超过八个字");
    return;
  }
  if (Trim(title).empty()) {
    Line("封号不能空白");
    return;
  }
  // Unlike OnChangeRank there is no request by name, so the person must be a known player.
  const Tzu_Player *p = OnlinePlayerNamed(name); // as typed, like the known names
  if (!p)
    return;
  const Tzu_Player *own = OwnPlayer();
  if (!own || p->orgId != own->orgId) {
    Line("此人不是帮内人");
    return;
  }
  const Tzu_Organization *o = FindOrg(own->orgId);
  // GetMemberRank gives -1 for anyone outside the fifteen officers, so ordinary members cannot
  // receive a title.
  if (!o || o->GetMemberRank(p->roleId) < 0) {
    Line("此人位阶太低，不足封号");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendOrgGrantTitle(p->roleId, TypedTextToServer(title, TypedTextForm::AsTyped));
}

void Tzu_OrgManager::OnRuleFormCommand(const std::string &text) {
  if (text == "ViewRank" && zu_MsgSender)
    zu_MsgSender->SendOrgRuleRequest(2);
}

void Tzu_OrgManager::OnRankFormCommand(const std::string &text) {
  if (text == "ViewRule") {
    // The rate check stands last, so it runs only when there is a sender and a role to ask.
    if (zu_MsgSender && zu_Role && zu_Role->CheckActionRate())
      zu_MsgSender->SendOrgRuleRequest(3);
  } else if (text == "ChangeRank") {
    if (WorldLinks().openOrgRankWindow)
      WorldLinks().openOrgRankWindow(2);
  }
}

void Tzu_OrgManager::BidForHeadquarter(bool confirmed, const std::string &text) {
  if (!confirmed)
    return;
  // Parsed as 64 bits, so a bid may exceed the 32-bit range. Unreadable text becomes 0 and is
  // stopped by the next test.
  const int64_t amount = StrToInt64Def(Trim(text), 0);
  if (amount <= 0 || headquarterIndex > 9 || !zu_MsgSender)
    return;
  zu_MsgSender->SendRequest146(2, headquarterIndex, amount);
}

} // namespace zu
