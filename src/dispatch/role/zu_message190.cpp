// Message 190: copying martial arts from a copy book, losing copied items and
// skill levels, loading and unloading a gun, intimacy between partners and
// the child question, couples on the map and tracking another player. The
// sub-code is the first byte; notices owned by other handlers are passed on.
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "battle/fighter_flags.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "dispatch/zu_small_handlers.h"
#include "features/growth/trav_studywugon.h"
#include "features/lottery/trav_laba.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/chat/trav_stoplisten.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/inventory/tzu_itemform.h"
#include "items/rules/zu_battlechecks.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_texttables.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/registries/zu_take.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Decodes message 190 by its first byte and applies each notice to the own role, the selected gun,
// the people on the map and the cursor. OnMessage190 draws the fields one after another from a
// single TPayloadTake, so the order of the reads is the layout of the message. Larger notices go
// on to UpdateGun, OnCoupleRecords and ClearCopyItems, and ids and names pass through ListRoleIdOf
// and ListNameOf. Questions to the player end in AnswerIntimacyRequest or AnswerChildQuestion,
// which send the choice back as a category 163 command.
constexpr auto Message190Line = &SystemNote;

constexpr uint16_t kAmmunition = 58214;
constexpr uint8_t kAmmunitionQuality = 200;
constexpr uint16_t kCopyStrip = 58204;
constexpr int32_t kHiddenPosition = -2000;

// A negative id throws and so ends the message, while 0 passes: tracking (17) uses 0 for a person
// who was not found.
int32_t ListRoleIdOf(TPayloadTake &take) {
  const int32_t id = take.I32();
  if (id < 0)
    throw ERangeError("role id with the sign bit set");
  return id;
}

// An absent player manager and an unknown id both give an empty name with known set to false.
// Callers test known where a line makes no sense without a name.
std::string ListNameOf(int32_t roleId, bool &known) {
  Tzu_Player *p = zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr;
  known = p != nullptr;
  return p ? p->GetName() : std::string();
}

// The payload is the single byte 2, the same value the Answer methods send for a "no", so a
// refusal made here reads like one made by the player.
void SendRefusal(int32_t subCode) {
  if (zu_MsgSender)
    zu_MsgSender->SendCategory163Command(subCode, std::string(1, '\x02'));
}

// The ids whose copies the own character loses with its copied arts.
bool IsCopyItem(uint16_t id) {
  // Both ends of each range belong to it. ClearCopyItems scans only from 33550 to 58194, the
  // lowest and highest ids here, so a range outside those limits needs that loop widened too.
  return (id >= 58184 && id <= 58194) || (id >= 57901 && id <= 57950) || (id >= 33550 && id <= 33552) ||
         (id >= 33620 && id <= 33622) || (id >= 33727 && id <= 33728);
}

// Loading (9) and unloading (10) a gun: the line, the ammunition, then the
// selected gun takes its new id, value and quality.
void UpdateGun(bool loading, uint16_t gunId, uint16_t gunValue, uint8_t quality) {
  // The gun value packs two six-bit counts: bits 2 to 7 hold the remaining shots and bits 10 to 15
  // the loaded ones. A value of 3092 is 3 * 1024 + 5 * 4, which gives 5 remaining and 3 loaded.
  const int32_t remaining = (gunValue >> 2) & 0x3F, loaded = (gunValue >> 10) & 0x3F;
  Message190Line(std::string(loading ? "装弹成功 目前剩余弹发" : "取弹成功 目前剩余弹发") + IntToStr(remaining) +
                 " 已装过弹发" + IntToStr(loaded));
  if (zu_Role) {
    if (loading)
      zu_Role->RemoveItem(kAmmunition, 0, kAmmunitionQuality, 0);
    else if (zu_Role->AddItem(kAmmunition, 0, kAmmunitionQuality, 0) == 0)
      zu_Role->ReportRefusedAdd("gun unloaded", kAmmunition, 0, kAmmunitionQuality);
  }
  Tzu_CommandForm *menu = zu_CommandForm.get();
  // SelectedGun counts from 1, so 0 or a number past the list means that no gun record can be
  // updated. The line has been shown and the ammunition moved by then, and both stay.
  if (!menu || menu->SelectedGun < 1 || menu->SelectedGun > static_cast<int32_t>(menu->Guns.size()))
    return;
  Tzu_CommandForm::TGunRecord &gun = menu->Guns[static_cast<std::size_t>(menu->SelectedGun - 1)];
  // The bag entry is found by the old id, value and quality, so it has to be removed before the
  // record is overwritten below.
  if (zu_Role)
    zu_Role->RemoveItems(gun.ItemId, gun.Value, gun.Quality, 0, 1);
  gun.ItemId = gunId;
  gun.Value = gunValue;
  gun.Quality = quality;
  if (zu_Role && zu_Role->AddItem(gunId, gunValue, quality, 0) == 0)
    zu_Role->ReportRefusedAdd("gun", gunId, gunValue, quality);
  gun.Shots = static_cast<uint8_t>(remaining);
  // Without the comparison a loaded count above the capacity would wrap in the byte: capacity 6
  // with 8 loaded would give 254 instead of 0.
  gun.FreeCapacity = static_cast<uint8_t>(gun.Capacity > loaded ? gun.Capacity - loaded : 0);
}

// Where a tracked player stands, by scene: the rest of the line, and whether
// the position is hidden (overseas).
std::string TrackedPlace(uint16_t scene, bool &hidden) {
  hidden = false;
  // The ranges include both ends, so scene 9825 is hidden and 9826 is not. This test comes first
  // and returns, so the farm tables are not consulted for a hidden scene.
  const bool overseas = scene == 9122 || (scene >= 9801 && scene <= 9825) || (scene >= 10100 && scene <= 10102) ||
                        scene == 10200 || scene == 10201 || (scene >= 10300 && scene <= 10311) ||
                        (scene >= 10400 && scene <= 10404);
  if (overseas) {
    hidden = true;
    return "行踪  但此人正在海外 位置将不会显示于地图";
  }
  // The farm areas of the scenes 9501..9518 by their area number (counted
  // from 0), and the villages of 9519..9521.
  static constexpr int kFarmAreas[] = {1, 4, 5, 5, 5, 6, 11, 10, 12, 13, 13, 13, 14, 22, 22, 19, 7, 32};
  static constexpr int kFarmVillages[] = {6, 11, 7};
  // The scene number less 9501 is the index, and the 18 entries match the 18 scenes exactly.
  // PlaceNames is read one further on because the areas count from 0: scene 9501 gives area 1 and
  // so PlaceNames[2]. VillageNames below is read without that step, so 9520 gives
  // VillageNames[11].
  if (scene >= 9501 && scene <= 9518)
    return "行踪  此人正在" + PlaceNames[kFarmAreas[scene - 9501] + 1] + "的耕种区";
  if (scene >= 9519 && scene <= 9521)
    return "行踪  此人正在" + VillageNames[kFarmVillages[scene - 9519]] + "的耕种区";
  return "行踪  位置将显示于地图(用绿点表示)";
}

} // namespace

void TStageHandlers::OnMessage190(const std::string &payload) {
  TPayloadTake take(payload);
  const uint8_t sub = take.U8();
  switch (sub) {
  case 1:
    if (take.AtEnd()) {
      Message190Line("未记录武功无法开启抄本");
      break;
    }
    // Each id takes two bytes, so an odd rest would leave half an id for the last read. The check
    // stands before the loop so that no window opens on a damaged list.
    if (take.Left() % 2 != 0)
      throw ERangeError("art copy list with a cut id");
    // A study window that is already open is left as it is and the new list is dropped.
    if (!Rav_StudyWugon) {
      std::vector<int32_t> arts;
      while (!take.AtEnd())
        arts.push_back(take.U16());
      OpenStudyCopy(std::string(), arts);
    }
    break;
  case 2:
    ClearCopyItems();
    break;
  case 3:
    if (zu_Role)
      zu_Role->ScaleSkills(4, 5);
    break;
  case 4:
    if (!Rav_StopListen)
      OpenStopListen(3, payload.substr(1));
    break;
  case 5:
    if (Rav_StopListen)
      Rav_StopListen->ServerReply(payload.substr(1));
    break;
  case 9:
  case 10: {
    // Declarators of one declaration are initialised from left to right, so the id is read before
    // the value. Moving these reads into the argument list of UpdateGun would leave their order
    // unspecified.
    const uint16_t gunId = take.U16(), gunValue = take.U16();
    const uint8_t quality = take.U8();
    UpdateGun(sub == 9, gunId, gunValue, quality);
    break;
  }
  case 11: {
    const int32_t requester = ListRoleIdOf(take);
    bool known = false;
    const std::string name = ListNameOf(requester, known);
    // Null means that the player is free to answer. The tests form one chain, so only the first
    // reason that applies is shown.
    const char *busy = nullptr;
    if (zu_ItemForm && zu_ItemForm->GetBusyReason(2) != 0)
      busy = "邀你恩爱，但你身边携带非相关者";
    else if (zu_Role && zu_Role->Conditions[9] >= 31)
      busy = "邀你恩爱，但你昏迷中";
    else if (zu_Role && zu_Role->RidingCart != 0)
      busy = "邀你恩爱，但你在马车上";
    if (busy) {
      if (known)
        Message190Line(name + busy);
      // The refusal goes out even when the requester's name is unknown; only the line on screen
      // depends on the name.
      SendRefusal(10);
    } else if (known && Rav_OKCancelForm) {
      Rav_OKCancelForm->ShowSeconds = 0;
      // The requester's id goes along with the question, and OnCoupleRecords compares the dialog's
      // Tag with the first id of a pair that ends. The lambda captures nothing and looks up the
      // handlers when the answer comes.
      Rav_OKCancelForm->AskTimed(requester, "是否答应" + name + "恩爱请求", 10,
                                 [](bool ok, int32_t tag) { StageHandlers()->AnswerIntimacyRequest(ok, tag); });
    }
    break;
  }
  case 12: {
    const int32_t player = ListRoleIdOf(take);
    const uint8_t answer = take.U8();
    // Only 1 is an acceptance; any other value is treated as a refusal.
    if (answer == 1) {
      if (zu_Cursor)
        zu_Cursor->UseCursorFile(0, 54, "cursor\\Cur25_02.ani");
      if (zu_ManManager)
        zu_ManManager->JoinLift(ownRoleId, player);
    } else {
      bool known = false;
      const std::string name = ListNameOf(player, known);
      if (known)
        Message190Line(name + "感到很抱歉，无法接受你的请求");
    }
    break;
  }
  case 13:
    if (Rav_OKCancelForm) {
      Rav_OKCancelForm->ShowSeconds = 0;
      // The tag is 0 because AnswerChildQuestion ignores it; the question belongs to no particular
      // id on this side.
      Rav_OKCancelForm->AskTimed(0, "是否要小孩？", 10,
                                 [](bool ok, int32_t tag) { StageHandlers()->AnswerChildQuestion(ok, tag); });
    }
    break;
  case 14: {
    const int32_t player = ListRoleIdOf(take);
    const uint8_t answer = take.U8();
    bool known = false;
    const std::string name = ListNameOf(player, known);
    if (known)
      Message190Line(name + (answer == 1 ? "回答要小孩" : "回答不要小孩"));
    break;
  }
  case 15:
    OnCoupleRecords(take);
    break;
  case 16: {
    const uint16_t value = take.U16();
    if (Rav_Laba)
      Rav_Laba->ShowResult(value);
    break;
  }
  case 17: {
    const int32_t tracked = ListRoleIdOf(take);
    // With id 0 the handler stops before reading a scene or position, so a "not found" message
    // needs no further fields.
    if (tracked == 0) {
      Message190Line("搜寻不到此人的下落");
      break;
    }
    const uint16_t scene = take.U16();
    int32_t x = take.I32(), y = take.I32();
    bool hidden = false;
    const std::string rest = TrackedPlace(scene, hidden);
    // The real coordinates are replaced before they are stored, so the scene controller receives
    // -2000, -2000 for an overseas player.
    if (hidden)
      x = y = kHiddenPosition;
    if (zu_SceneCtrl) {
      zu_SceneCtrl->TrackStartedAt = zu_NowTime;
      zu_SceneCtrl->TrackedScene = scene;
      zu_SceneCtrl->TrackedX = x;
      zu_SceneCtrl->TrackedY = y;
    }
    bool known = false;
    const std::string name = ListNameOf(tracked, known);
    Message190Line("你已成功找到" + name + rest);
    break;
  }
  case 18:
    MarkFlag3Spent();
    break;
  case 19: {
    const Tzu_CommandForm *menu = zu_CommandForm.get();
    // The strip is looked up with the quality of the selected gun, or 0 when SelectedGun names no
    // record. The same one-based bounds as in UpdateGun protect the index.
    const uint8_t quality =
        menu && menu->SelectedGun >= 1 && menu->SelectedGun <= static_cast<int32_t>(menu->Guns.size())
            ? menu->Guns[static_cast<std::size_t>(menu->SelectedGun - 1)].Quality
            : 0;
    // The removal is tried with 0 as the last argument, and only when that returns 0 is it
    // repeated with 20, so at most one of the two calls succeeds.
    if (zu_Role && zu_Role->RemoveItem(kCopyStrip, 0, quality, 0) == 0)
      zu_Role->RemoveItem(kCopyStrip, 0, quality, 20);
    break;
  }
  case 20:
    // The answer to setting the lifelong NPC school.
    if (!take.AtEnd()) {
      const uint8_t result = take.U8();
      if (result == 1) {
        if (zu_Role)
          zu_Role->NpcSchoolLifetimeMember = 1;
        Message190Line("设定终身NPC门派成功");
      } else if (result == 2) {
        Message190Line("设定终身NPC门派失败");
      }
    }
    break;
  case 21:
  case 52:
    if (zu_Role)
      zu_Role->NpcSchoolLifetimeMember = sub == 21 ? 1 : 0;
    break;
  case 22:
    ReplaceMusket(take.Rest());
    break;
  case 23:
    ReplaceKite(take.Rest());
    break;
  case 24:
  case 25:
  case 26:
  case 27:
  case 28:
  case 29:
    EndTimedBonusState(*this, take.Rest(), sub);
    break;
  case 50:
    ReportInlayDone(*this, take.Rest());
    break;
  case 51: {
    const uint16_t id = take.U16(), value = take.U16();
    const uint8_t quality = take.U8();
    if (zu_Role && zu_Role->AddItem(id, value, quality, 0) == 0)
      zu_Role->ReportRefusedAdd("message 190", id, value, quality);
    break;
  }
  default:
    break;
  }
}

void TStageHandlers::OnCoupleRecords(TPayloadTake &take) {
  // A record is two four-byte ids and an action byte. A rest of 18 bytes is two records, while 20
  // bytes throw before any record is applied.
  if (take.Left() % 9 != 0)
    throw ERangeError("couple list with a cut record");
  Tzu_ManManager *men = zu_ManManager.get();
  if (!men)
    return;
  const Tzu_Man *own = men->FindMan(ownRoleId);
  while (!take.AtEnd()) {
    const int32_t first = ListRoleIdOf(take);
    const int32_t second = ListRoleIdOf(take);
    const uint8_t action = take.U8();
    if (zu_Role && zu_Role->RidingCart != 0)
      return;
    if (const Tzu_Man *m = men->FindMan(first)) {
      const bool ownAboard = own && own->Aboard != 0;
      // While the own man is aboard, the first person may be on the same vehicle or on none; while
      // he is not, the first person must not be aboard either. A missing own man counts as not
      // aboard.
      if (ownAboard ? (m->Aboard != 0 && m->VehicleNo != own->VehicleNo) : m->Aboard != 0)
        return;
    }
    const bool ownInvolved = first == ownRoleId || second == ownRoleId;
    switch (action) {
    case 1:
      // StartLift takes an index into the people list, whereas JoinLift and EndLift take role ids,
      // hence the conversion here.
      men->StartLift(men->IndexOfId(first));
      if (first == ownRoleId && zu_Cursor) {
        zu_Cursor->LoadCursorSlot(61, "cursor\\Cur25_02.ani");
        zu_Cursor->SetShape(61);
        // The next world click picks the partner for the love message.
        zu_Cursor->BeginTargetPick([] {
          // The click comes later, when the command form may be gone, so the form is tested inside
          // the callback and not when the pick begins.
          if (zu_CommandForm)
            zu_CommandForm->PickSpouseForLove();
        });
      }
      break;
    case 2:
      men->JoinLift(first, second);
      // The lock is set when either partner is the own role and is released under the same
      // condition by action 3, so both branches must keep using ownInvolved.
      if (ownInvolved && zu_Cursor)
        zu_Cursor->Locked = 1;
      break;
    case 3:
      // The tag comparison keeps a question that concerns somebody else open when this pair ends.
      if (Rav_OKCancelForm && Rav_OKCancelForm->Visible && Rav_OKCancelForm->Tag == first) {
        Rav_OKCancelForm->Cancel();
        Message190Line("对方结束爱的请求");
      }
      if (ownInvolved && zu_Cursor)
        zu_Cursor->Locked = 0;
      men->EndLift(first, second);
      break;
    default:
      break;
    }
  }
}

void TStageHandlers::ClearCopyItems() {
  if (!zu_Role)
    return;
  zu_Role->CompactSkills();
  std::vector<uint16_t> ids;
  // The scan collects 69 ids: 11, 50, 3, 3 and 2 from the five ranges of IsCopyItem.
  for (uint32_t id = 33550; id <= 58194; ++id)
    if (IsCopyItem(static_cast<uint16_t>(id)))
      ids.push_back(static_cast<uint16_t>(id));
  for (uint16_t id : ids) {
    // The whole count is removed in one call, and ids the role does not carry are skipped.
    const int32_t n = zu_Role->CountItem(id);
    if (n > 0)
      zu_Role->RemoveItemsInState(id, 0, n);
  }
  // Bags 1 and 2, the belt pouch, the worn slots and the shortcut bar: the
  // own school's copied-art items.
  zu_Role->RemoveBoundItems(211, 3, 1);
}

void TStageHandlers::AnswerIntimacyRequest(bool ok, int32_t) {
  // The answer is one raw byte, 1 for yes and 2 for no, not a digit as text. Command 10 is also
  // the one SendRefusal uses for the automatic refusal.
  if (zu_MsgSender)
    zu_MsgSender->SendCategory163Command(10, std::string(1, static_cast<char>(ok ? 1 : 2)));
}

void TStageHandlers::AnswerChildQuestion(bool ok, int32_t) {
  if (zu_MsgSender)
    zu_MsgSender->SendCategory163Command(12, std::string(1, static_cast<char>(ok ? 1 : 2)));
}

void RegisterMessage190Handlers(TMessageTable &table) {
  table.Register(190, "OnMessage190", &TStageHandlers::OnMessage190);
}

} // namespace zu
