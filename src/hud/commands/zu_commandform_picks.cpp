// The picks and prompt answers that end commands and item uses: the capture
// of a school enemy, the talisman targets, the auction look-up, the firework
// text, the wish, the hunt, the placing of campfires, pumpkins, trees,
// snowmen and sand castles, the recording of an art and the self-challenge;
// with the small look-ups the martial-art windows and item use share.
#include <algorithm>
#include <cstdlib>

#include "base/le.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/menu_actions.h"
#include "hud/commands/zu_commandform.h"
#include "hud/commands/zu_commandform_helpers.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_windows.h"
#include "hud/hud_world.h"
#include "net/requests/zu_msgsender.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

using commandform::I32;
using commandform::InnScene;
using commandform::Own;
using commandform::ResetCursor;
using commandform::UnderMouse;

namespace {

// 255 stands for "not from a shortcut slot" and is also the answer without a cursor, so callers
// compare with 255 before they index the shortcuts.
uint8_t SourceShortcutSlot() { return zu_Cursor ? zu_Cursor->ShortcutSlot : 255; }

// Trims ASCII blanks and full-width blanks (GBK A1 A1) at both ends.
std::string TrimWide(const std::string &text) {
  std::size_t b = 0, e = text.size();
  for (;;) {
    // The cast to unsigned matters: where char is signed, the bytes of Chinese text are negative
    // and would pass as blanks. The bytes A1 A1 20 41 lose the wide blank, then the space, and
    // leave "A".
    if (b < e && static_cast<uint8_t>(text[b]) <= ' ')
      ++b;
    else if (e - b >= 2 && static_cast<uint8_t>(text[b]) == 0xA1 && static_cast<uint8_t>(text[b + 1]) == 0xA1)
      b += 2;
    else
      break;
  }
  // The end never moves below the start, so a text of blanks alone gives an empty string.
  for (;;) {
    if (e > b && static_cast<uint8_t>(text[e - 1]) <= ' ')
      --e;
    else if (e - b >= 2 && static_cast<uint8_t>(text[e - 2]) == 0xA1 && static_cast<uint8_t>(text[e - 1]) == 0xA1)
      e -= 2;
    else
      break;
  }
  return text.substr(b, e - b);
}

} // namespace

// ---- look-ups ----

uint8_t WeaponArtCodeOf(uint16_t itemId) {
  if (!zu_ItemTable)
    return 0;
  const uint8_t kind = ItemRecordOf(itemId).kind();
  // Kinds 1 to 5 become codes 11 to 15, so kind 3 gives 13. Other kinds give 0, the same answer as
  // a missing item table.
  return kind >= 1 && kind <= 5 ? static_cast<uint8_t>(10 + kind) : 0;
}

bool HasWeddingInvitation() {
  if (!zu_Role)
    return false;
  // The count is capped at the size of the bag array, so a larger count cannot lead the loop past
  // its end.
  const int32_t used = std::min(zu_Role->UsedCount[3], kBagEntries);
  for (int32_t i = 0; i < used; ++i)
    if (zu_Role->Bags[3][i].ItemId == 40386)
      return true;
  return false;
}

int32_t ItemIndexByName(const std::string &text) {
  if (!zu_ItemTable)
    return -1;
  // The search starts at 1 and stops at the table's count or its last slot, whichever is lower.
  // Names must match exactly; if two records share a name, the lower index wins.
  const int32_t last = std::min<int32_t>(zu_ItemTable->count, kItemTableSlots - 1);
  for (int32_t i = 1; i <= last; ++i)
    if (ItemRecordAt(i).name() == text)
      return i;
  return -1;
}

// Returns 0 when the role meets the whole row of that level, else the number of the first
// requirement missed, in the order tested. A level outside 1 to 3 or a missing role also gives 1.
// For level 2, combat experience of 12000000 passes, and an inner art of 75 is below 80, so the
// result is 2.
int32_t CheckCreateArtLevel(int32_t level) {
  struct Row {
    uint32_t battleExp;
    uint16_t innerArt;
    uint32_t fame, worldExp;
    uint8_t comprehension;
    uint16_t learning;
  };
  static const Row kRows[] = {{5000000, 60, 2000, 2000, 45, 65200},
                              {10000000, 80, 5000, 5000, 50, 65200},
                              {20000000, 100, 10000, 10000, 55, 65200}};
  if (level < 1 || level > 3 || !zu_Role)
    return 1;
  const Row &r = kRows[level - 1];
  const Tzu_Role &role = *zu_Role;
  if (role.CombatExp < r.battleExp)
    return 1;
  // The basic inner art is the sixth of the fifteen basic skills.
  if (role.AdvSkills[5].Level < r.innerArt)
    return 2;
  if (role.Fame < r.fame)
    return 3;
  if (role.JianghuExp < r.worldExp)
    return 4;
  if (role.Insight < r.comprehension)
    return 5;
  if (role.LearningPoints < r.learning)
    return 6;
  return 0;
}

// ---- the capture of a school enemy ----

void Tzu_CommandForm::EnemyPicked() {
  TObject *under = UnderMouse();
  // A click on empty ground is passed over without a word; a click on something that is not a
  // character gets the hint to pick a player.
  if (!under)
    return;
  auto *man = dynamic_cast<Tzu_Man *>(under);
  if (!man) {
    SystemNote("欲抓拿门派公敌请点选玩家");
    return;
  }
  if (InnScene(OwnSceneNumber())) {
    SystemNote("客栈内无法攻击");
    return;
  }
  if (man->IsOwn()) {
    SystemNote("欲抓拿门派公敌请点选玩家");
    return;
  }
  if (OwnSchoolId() == 0) {
    SystemNote("你目前未加入任何门派，不可使用抓拿公敌指令");
    return;
  }
  if (man->RoleId == -1)
    return;
  // The slot is kept for StartEnemyFight, which runs separately from this pick. It is -1 without a
  // character manager.
  EnemySlot = zu_ManManager ? zu_ManManager->IndexOfId(man->RoleId) : -1;
  if (zu_MsgSender)
    zu_MsgSender->SendArrestEnemy(man->RoleId);
}

void Tzu_CommandForm::StartEnemyFight() {
  // The enemy is fetched again from the remembered slot, because he may be gone since the pick;
  // then no fight starts.
  const Tzu_Man *enemy = zu_ManManager ? zu_ManManager->GetMan(EnemySlot) : nullptr;
  if (!enemy || !zu_ManManager)
    return;
  const int32_t target = ManClickTargetId(*enemy);
  if (!zu_ManManager->CanWalkTo(target))
    return;
  StartFieldBattle(target, 1, 1, 0, 7);
}

// ---- talisman targets ----

namespace {

// The two undoing talismans differ only in their sub-code.
void SendArtTarget(int32_t subCode, std::string &rememberedName) {
  auto *man = dynamic_cast<Tzu_Man *>(UnderMouse());
  if (!man)
    return;
  std::string name;
  // The remembered name changes only when the player's name is known; otherwise the earlier one
  // stays. The message goes out either way, as it needs just the role id.
  if (KnownPlayerName(man->RoleId, name))
    rememberedName = name;
  if (zu_MsgSender)
    zu_MsgSender->SendCategory148Command(subCode, man->RoleId, 0, std::string());
}

} // namespace

void Tzu_CommandForm::ArtTargetPicked() { SendArtTarget(12, RememberedName); }

void Tzu_CommandForm::ArtTargetPicked2() { SendArtTarget(23, RememberedName); }

// ---- the auction look-up ----

void Tzu_CommandForm::LookUpItemEntered(bool ok, const std::string &text) {
  if (!ok || text.empty())
    return;
  std::string itemId;
  // A typed 0 withdraws the last look-up: item id 0 is sent and the list of remembered names is
  // left alone. Blanks around the 0 are tolerated, whereas the name search below uses the text as
  // typed.
  if (Trim(text) == "0") {
    PutU16LE(itemId, 0);
    if (zu_MsgSender)
      zu_MsgSender->SendCategory148Command(17, 0, 0, itemId);
    return;
  }
  const int32_t index = ItemIndexByName(text);
  if (index == -1) {
    SystemNote("无此物品");
    return;
  }
  const ItemTableRecord &record = ItemRecordAt(index);
  const uint8_t restriction = record.storageClass();
  // Items of these storage classes are refused here, before a look-up is sent or remembered.
  if (restriction == 4 || restriction == 5 || restriction == 8 || restriction == 9 || restriction == 12) {
    SystemNote("所查询的物品是不可拍卖的");
    return;
  }
  // RememberLookUpItem takes its name from this member, so it has to be set before that call.
  LookUpText = text;
  PutU16LE(itemId, record.id());
  if (zu_MsgSender)
    zu_MsgSender->SendCategory148Command(17, 0, 0, itemId);
  RememberLookUpItem();
}

void Tzu_CommandForm::RememberLookUpItem() {
  const std::vector<std::string> lines = LookedUpItems();
  // Names are compared without regard to letter case, and one already listed ends the method: the
  // file is not rewritten and the name keeps its place.
  const std::string key = UpperCase(LookUpText);
  for (const std::string &line : lines)
    if (UpperCase(line) == key)
      return;
  // The newest name goes on top: with A and B stored, looking up C writes C, A, B, one to a line.
  std::string bytes = LookUpText + "\r\n";
  for (const std::string &line : lines)
    bytes += line + "\r\n";
  // The shared file goes through a temporary file, so a failed write keeps
  // the old list.
  WriteWholeFile(DataRoot + kLookUpItemFile, bytes);
}

// ---- item prompts ----

void Tzu_CommandForm::FireworkTextEntered(bool ok, const std::string &text) {
  if (ok) {
    if (text.empty())
      return;
    // LaunchFirework reads the text from this member, so it is stored first.
    FireworkText = text;
    LaunchFirework(37012, 0, 200);
    return;
  }
  // On a cancel the firework is written back to the shortcut slot it was used from, with the same
  // value 0 and extra 200 that a launch would pass. Slots above 7, and 255 for no slot, are left
  // alone.
  const uint8_t slot = SourceShortcutSlot();
  if (slot == 255 || slot > 7 || !zu_Role)
    return;
  TShortcutSlot &s = zu_Role->Shortcut[slot];
  s.ItemId = 37012;
  s.Value = 0;
  s.Extra = 200;
  s.Filled = 1;
}

void Tzu_CommandForm::WishTextEntered(bool ok, const std::string &text) {
  // Trimming only decides whether there is a wish at all. What is kept is the text as typed, cut
  // to 32 bytes, with its blanks.
  if (ok && !TrimWide(text).empty()) {
    RememberedName = text.substr(0, std::min<std::size_t>(text.size(), 32));
    const uint8_t slot = SourceShortcutSlot();
    if (slot != 255 && zu_Role)
      zu_Role->ClearShortcutSlot(slot);
    if (zu_Cursor) {
      // The cursor file is loaded into slot 58 before that shape is selected, and the pick begins
      // last, when the cursor already shows it.
      zu_Cursor->LoadCursorSlot(58, "cursor\\Cur62_02.ani");
      zu_Cursor->SetShape(58);
      zu_Cursor->BeginTargetPick(nullptr);
    }
  }
  // This runs after a cancel as well, so the next prompt on the shared editor finds its usual
  // limit of 16.
  if (zu_TextInputForm && zu_TextInputForm->Editor)
    zu_TextInputForm->Editor->SetMaxLength(16);
}

void Tzu_CommandForm::HuntNameEntered(bool ok, const std::string &text) {
  if (!ok || text == OwnRoleName())
    return;
  const Tzu_Player *found = nullptr;
  // The slots are searched for an exact name until the first hit; empty slots are skipped by the
  // test on p.
  if (zu_PlayerManager)
    for (int32_t i = 0; i < Tzu_PlayerManager::kSlots && !found; ++i)
      if (const Tzu_Player *p = zu_PlayerManager->GetPlayer(i); p && p->GetName() == text)
        found = p;
  if (!found) {
    SystemNote(text + "不在线上...");
    return;
  }
  if (!zu_MsgSender || !zu_Role)
    return;
  // The payload is the player's id followed by the pending item's id, value and extra. Those three
  // must still describe the item that opened the prompt.
  std::string data = I32(found->roleId);
  PutU16LE(data, zu_Role->PendingItemId);
  PutU16LE(data, zu_Role->PendingItemValue);
  PutU8(data, zu_Role->PendingItemExtra);
  zu_MsgSender->SendCategory158Command(87, data);
}

void Tzu_CommandForm::AskPersonToFind(bool ok, const std::string &name) {
  if (!ok)
    return;
  const Tzu_Player *found = nullptr;
  if (zu_PlayerManager)
    for (int32_t i = 0; i < Tzu_PlayerManager::kSlots && !found; ++i)
      if (const Tzu_Player *p = zu_PlayerManager->GetPlayer(i); p && p->GetName() == name)
        found = p;
  if (!found) {
    SystemNote("此人目前不在线上");
    return;
  }
  if (zu_MsgSender) {
    std::string data = I32(found->roleId);
    PutU8(data, UsedItemQuality);
    zu_MsgSender->SendCategory163Command(14, data);
  }
  // The search spends one finder of that quality from the bag.
  if (!zu_Role)
    return;
  // Bag 0 means the item belongs to no bag, so there is nothing to take away.
  const int32_t bag = Tzu_Role::BagOfItem(48021);
  if (bag == 0)
    return;
  const int32_t used = std::min(zu_Role->UsedCount[bag], kBagEntries);
  for (int32_t i = 0; i < used; ++i) {
    const TRoleItemEntry &e = zu_Role->Bags[bag][i];
    if (e.ItemId == 48021 && e.Extra == UsedItemQuality && e.StateOnly() == 0) {
      zu_Role->RemoveItem(e.ItemId, e.Value, e.Extra, 0);
      // One finder is spent, and the loop is left at once: e refers into the bag that RemoveItem
      // has just changed.
      return;
    }
  }
}

// ---- spot placements ----

void Tzu_CommandForm::CampfireSpotPicked() { SpotPicked(SpotKind::Campfire); }
void Tzu_CommandForm::PumpkinSpotPicked() { SpotPicked(SpotKind::Pumpkin); }
void Tzu_CommandForm::TreeSpotPicked() { SpotPicked(SpotKind::Tree); }
void Tzu_CommandForm::SnowmanSpotPicked() { SpotPicked(SpotKind::Snowman); }
void Tzu_CommandForm::SandCastleSpotPicked() { SpotPicked(SpotKind::SandCastle); }

void Tzu_CommandForm::SpotPicked(SpotKind kind) {
  struct Texts {
    const char *blocked, *occupied;
  };
  // The rows are indexed by the value of SpotKind, so their order must follow that enum, and a new
  // kind needs its own row at the matching place.
  static const Texts kTexts[] = {{"此地不能生火", "此地不能生火"},
                                 {"此地不能种南瓜", "南瓜之间不能太靠近"},
                                 {"此地不能种", "树之间不能太靠近"},
                                 {"此地不能堆雪人", "雪人之间不能太靠近"},
                                 {"此地不能堆沙堡", "沙堡之间不能太靠近"}};
  const Texts &t = kTexts[static_cast<int>(kind)];
  const bool campfire = kind == SpotKind::Campfire;
  // The campfire and the tree reset the cursor whatever happens; the others
  // after a refusal and after a send from a shortcut slot.
  const bool alwaysReset = campfire || kind == SpotKind::Tree;
  auto refuse = [&](const char *text) {
    SystemNote(text);
    ResetCursor();
  };
  const int32_t x = WorldMouseX() + (zu_MapCtrl ? zu_MapCtrl->ViewX : 0);
  const int32_t y = WorldMouseY() + (zu_MapCtrl ? zu_MapCtrl->ViewY : 0);
  // A cell is 16 units wide and high. The check covers one column from two cells above the spot to
  // three below: the spot 330, 170 lies in cell 20, 10, so rows 8 to 13 of column 20 must be free.
  const int32_t cx = x / 16, cy = y / 16;
  if (Dul_Draw)
    for (int32_t dy : {0, -2, -1, 1, 2, 3})
      if (Dul_Draw->IsCellBlocked(cx, cy + dy)) {
        refuse(t.blocked);
        return;
      }
  if (HudQueryOf("placed object takes spot", x, y) != 0) {
    refuse(t.occupied);
    return;
  }
  const Tzu_Man *own = Own();
  if (!own) {
    refuse("距离太远");
    return;
  }
  const bool farX = std::abs(own->GetX() - x) > 100, farY = std::abs(own->GetY() - y) > 100;
  // A campfire is too far when both distances exceed 100, the other kinds when either does. A spot
  // 150 across and 20 down is accepted for a campfire and refused for a tree.
  if (campfire ? (farX && farY) : (farX || farY)) {
    refuse("距离太远");
    return;
  }
  // The position is sent as two 16-bit numbers, so it must fit before the casts below; 65540 would
  // otherwise arrive as 4.
  if (x < 0 || x > 0xFFFF || y < 0 || y > 0xFFFF) {
    refuse(t.blocked);
    return;
  }
  std::string data;
  PutU16LE(data, static_cast<uint16_t>(x));
  PutU16LE(data, static_cast<uint16_t>(y));
  if (zu_MsgSender)
    zu_MsgSender->SendCategory152Command(campfire ? 16 : 90, data);
  const uint8_t slot = SourceShortcutSlot();
  const bool fromShortcut = slot != 255;
  // The campfire leaves its shortcut slot filled; the other kinds empty the slot they were used
  // from.
  if (!campfire && fromShortcut && zu_Role)
    zu_Role->ClearShortcutSlot(slot);
  // A pumpkin, snowman or sand castle that did not come from a shortcut keeps its cursor after the
  // send.
  if (alwaysReset || fromShortcut)
    ResetCursor();
}

// ---- martial-art answers ----

void Tzu_CommandForm::RecordArtAnswered(bool ok) {
  if (ok && zu_MsgSender)
    zu_MsgSender->SendCategory152Command(5, std::string());
}

void Tzu_CommandForm::SelfChallengeAnswered(bool ok, int32_t tag) {
  if (!zu_MsgSender)
    return;
  if (!ok) {
    // Declining is reported to the server as well, with command 10, before the window is closed.
    zu_MsgSender->SendWugonCommand(10, std::string());
    // The waiting weapon-kind window sends nothing of its own as it closes.
    CloseHudWindow("main wugon");
    return;
  }
  // The tag chosen in the question is turned into an art class code: 0 to 4 become 11, 14, 12, 15
  // and 13, and 11 becomes 18. Another tag stores 0 but does not stop the challenge.
  switch (tag) {
  case 0:
    ArtClassCode = 11;
    break;
  case 1:
    ArtClassCode = 14;
    break;
  case 2:
    ArtClassCode = 12;
    break;
  case 3:
    ArtClassCode = 15;
    break;
  case 4:
    ArtClassCode = 13;
    break;
  case 11:
    ArtClassCode = 18;
    break;
  default:
    ArtClassCode = 0;
    break;
  }
  // The server gets the tag itself, not the class code. Building the string with an explicit
  // length of one keeps the byte for tag 0, which a plain C string would lose. The choice is sent
  // before the battle request.
  zu_MsgSender->SendWugonCommand(13, std::string(1, static_cast<char>(static_cast<uint8_t>(tag))));
  zu_MsgSender->SendStartBattle(0, {1, 1, 0, 9, 1}, 3, 11002, Random(65536), 0, 0);
  if (zu_SceneCtrl)
    zu_SceneCtrl->BattlePending = 1;
}

} // namespace zu
