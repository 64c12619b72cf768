/*
 * Leads the player through creating a martial art, alone or with a partner, using one window per
 * step whose mode fixes the layout and the checks. OpenMainWugon replaces the window held in
 * Rav_MainWugon, so choices that outlive a step travel as its argument or sit in zu_CommandForm. A
 * picked row goes through SelectItem, the buttons validate before asking or sending, and server
 * replies arrive through ChallengeWon and ShowPartnerReference. StartLightStage finally hands the
 * reference, levels and name to the light builder. Callbacks that return to the window look it up
 * through the global, since it may be gone by then.
 */
#include "features/growth/trav_mainwugon.h"

#include "base/chat_out.h"
#include "base/pstring.h"
#include "battle/engine/weapon_pages.h"
#include "data/session/stage_session.h"
#include "data/tables/dgl_dirtyword.h"
#include "data/tables/zu_itemtable.h"
#include "data/tables/zu_npctable.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_lightform.h"
#include "features/growth/trav_wugonpop.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "hud/zu_weaponkind.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "text/typed_text.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

std::unique_ptr<TRav_MainWugon> Rav_MainWugon;

// The row order is also the list order of mode 2: the constructor builds the labels from this
// table and SelectItem uses the picked row as its index. Reordering is harmless only while both
// keep reading the same table.
const TRav_MainWugon::TWeaponKindRow TRav_MainWugon::kWeaponKinds[6] = {
    {"剑", 2, "基本剑法", 2, 12},  {"刀", 0, "基本刀法", 1, 11}, {"棍", 4, "基本棍法", 3, 13},
    {"掌", 11, "搏击格斗", 0, 18}, {"鞭", 3, "基本鞭法", 5, 15}, {"枪", 1, "基本枪法", 4, 14}};

namespace {

constexpr uint16_t kTitleBlue = 0x001F, kValueYellow = 0xFFE0, kGrey = 0x8410, kNameDark = 0x0841;
constexpr const char *kInviteQuestion = "请邀请合体技对象";

// Sub-codes sent from here: 5 invites the picked partner, 7 sends a confirmed reference art, 10
// cancels the creation. Without a message sender the request is dropped silently.
void SendWugon(int32_t subCode, const std::string &data = std::string()) {
  if (zu_MsgSender)
    zu_MsgSender->SendWugonCommand(subCode, data);
}

// Double-byte codes an art name must not hold.
constexpr uint16_t kForbiddenCodes[60] = {
    0xA0FF, 0xA140, 0xA144, 0xA14E, 0xA14F, 0xA152, 0xA1A3, 0xA1AB, 0xA1C6, 0xA1C8, 0xA1C9, 0xA1DF,
    0xA207, 0xA209, 0xA20A, 0xA220, 0xA258, 0xA3BB, 0xA3BC, 0xA3DE, 0xA3F8, 0xC6BF, 0xC6D9, 0xC73E,
    0xC73F, 0xC761, 0xC77B, 0xC803, 0xC81D, 0xF9FF, 0xFA40, 0xFA44, 0xFA4E, 0xFA4F, 0xFA52, 0xFAA3,
    0xFAAB, 0xFAC6, 0xFAC8, 0xFAC9, 0xFADF, 0xFB07, 0xFB09, 0xFB0A, 0xFB20, 0xFB58, 0xFCBB, 0xFCBC,
    0xFCDE, 0xFCF8, 0xFD1F, 0xFD39, 0xFFC4, 0xFFF9, 0xFFFA, 0xFFFF, 0xC858, 0xFD74, 0xFCAB, 0xFC61};

// Table arts that can never be the reference of a self-made art.
constexpr int32_t kExcludedReferences[15] = {3858, 2606, 3842, 1519, 2709, 3865, 2611, 3828,
                                             3867, 2511, 3811, 1033, 3808, 3873, 3862};

// The item kind of the worn weapon, read as the category it fights with
// (category index + 1).
uint8_t KindAsCategory(uint8_t kind) {
  // The result is compared with category index + 1. A staff has item kind 3 and category 4, so 3
  // becomes 5; a blade has kind 1 and category 0, so 1 stays as it is. Kind 0 stays 0 and
  // therefore matches no category.
  switch (kind) {
  case 2:
    return 3;
  case 3:
    return 5;
  case 4:
    return 2;
  case 5:
    return 4;
  default:
    return kind;
  }
}

Tzu_Button *AddButton(TRav_MainWugon *w, int32_t x, int32_t y, int32_t width, int32_t height, const char *picture,
                      std::function<void()> click) {
  auto *b = formkit::MakeButton<Tzu_Button>(w, x, y, width, height, picture);
  b->Visible = true;
  b->Enabled = true;
  b->OnClick = std::move(click);
  return b;
}

const char *Pictured(const char *traditional, const char *simplified) {
  return IsSimplifiedText(false) ? simplified : traditional;
}

} // namespace

// ---- creation and layout ----

TRav_MainWugon::TRav_MainWugon(uint8_t mode, uint8_t argument) : Mode(mode), Argument(argument) {
  TGuiCanvas &canvas = GuiCanvas();
  frame_ = canvas.PictureIndex("cwugon26");
  static const char *const kTitles[5] = {"", "选择自创武功分类", "自创武功种类设定", "自创武功设定",
                                         "自创合体技武功设定"};
  Title = mode >= 1 && mode <= 4 ? kTitles[mode] : "";
  // The argument means something different in each mode, so it is copied to the field that belongs
  // to the mode: general or combined in mode 2, the weapon category in mode 3. Mode 4 reads the
  // side from Argument itself.
  if (mode == 2)
    ArtCategory = argument;
  if (mode == 3)
    CategoryIndex = argument;
  // The list must exist before the switch, because modes 1 and 2 fill its rows there. It is
  // registered only at the end, when the rows are complete.
  Pop = new TRav_WugonPop(1);
  Pop->Visible = false;
  Pop->OnSelect = [this](int32_t row) { SelectItem(row); };
  const bool initiator = mode == 4 && argument == 1;
  switch (mode) {
  case 1:
  case 2:
    SetBounds(280, 130, 274, 184);
    picture_ = canvas.PictureIndex("cwugon1");
    DropButton = AddButton(this, 213, 86, 17, 20, "ivt005", [this] { OpenList(); });
    OkButton = AddButton(this, 67, 135, 48, 20, "yes001", [this] { OkClicked(); });
    CancelButton = AddButton(this, 157, 135, 48, 20, "yes002", [this] { CancelClicked(); });
    if (mode == 1)
      Pop->Rows = {"一般武学", "合体技武学"};
    else
      for (const TWeaponKindRow &k : kWeaponKinds)
        Pop->Rows.emplace_back(k.label);
    Pop->SetItemCount(static_cast<int32_t>(Pop->Rows.size()));
    break;
  case 3:
    SetBounds(280, 110, 295, 326);
    picture_ = canvas.PictureIndex("cwugon2");
    DropButton = AddButton(this, 223, 127, 17, 20, "ivt005", [this] { OpenList(); });
    NextButton = AddButton(this, 102, 259, 90, 25, Pictured("cwugon11", "cwugon12"), [this] { NextClicked(); });
    CloseButton = AddButton(this, 264, 15, 16, 16, "cls002", [this] { CloseAndFree(); });
    break;
  default:
    SetBounds(190, 90, 520, 361);
    picture_ = canvas.PictureIndex("cwugon3");
    picture25_ = canvas.PictureIndex("cwugon25");
    picture16_ = canvas.PictureIndex("cwugon16");
    DropButton = AddButton(this, initiator ? 213 : 457, 164, 17, 20, "ivt005", [this] { OpenList(); });
    OkButton = AddButton(this, initiator ? 113 : 357, 275, 48, 20, "yes001", [this] { OkClicked(); });
    if (initiator) {
      NextButton = AddButton(this, 92, 305, 90, 25, Pictured("cwugon11", "cwugon12"), [this] { NextClicked(); });
      CloseButton = AddButton(this, 488, 17, 16, 16, "cls002", [this] { CloseAndFree(); });
    }
    break;
  }
  // Only the side that names the art gets an editor. NameEditor stays null in modes 1 and 2 and
  // for the partner, which is why EditorText and FocusEditor test it.
  if (mode == 3 || initiator) {
    NameEditor = new Tzu_Editor(this);
    if (mode == 3)
      NameEditor->SetBounds(55, 201, 150, 32);
    else
      NameEditor->SetBounds(48, 232, 150, 32);
    NameEditor->SetFontSize(0);
    NameEditor->SetFontColor(kValueYellow);
    NameEditor->SetMaxLength(14);
    NameEditor->Visible = true;
    NameEditor->Enabled = true;
  }
  if (mode == 3 || mode == 4) {
    // In mode 4 the category comes from ArtInviteByte, since the argument is taken by the side.
    // That byte must be set before the window is opened, or the rows are collected for category 0.
    const uint8_t c = mode == 3 ? argument : (zu_CommandForm ? zu_CommandForm->ArtInviteByte : 0);
    FindReferenceArts(2, c);
    Pop->Rows.clear();
    // Rows are pushed in the order of ArtIds, so row k, ArtIds[k] and ArtLevels[k] describe the
    // same art. SelectItem depends on this; sorting or filtering the rows alone would pick the
    // wrong reference.
    for (uint16_t id : ArtIds)
      Pop->Rows.push_back(QI_KFManager ? QI_KFManager->GetSkillName(id) : IntToStr(id));
    Pop->SetItemCount(static_cast<int32_t>(Pop->Rows.size()));
  }
  formkit::Register(Pop);
}

// The list is unregistered by whoever closes the window (the window
// manager may be gone when the process ends).
TRav_MainWugon::~TRav_MainWugon() { delete Pop; }

namespace {

// Takes the list of a window that goes away off the window manager.
void DropList(TRav_WugonPop *&pop) {
  if (!pop)
    return;
  // The manager's references to the list are cleared before it is queued for freeing, so none is
  // left pointing at it. Setting the pointer to null afterwards makes the delete in the window's
  // destructor do nothing, which prevents a double free.
  if (zu_MenuHandler && zu_MenuHandler->PopForm == pop)
    zu_MenuHandler->SetPopForm(nullptr);
  formkit::Unregister(pop);
  if (zu_MenuHandler)
    zu_MenuHandler->ForgetObject(pop);
  formkit::QueueFree(pop);
  pop = nullptr;
}

} // namespace

TRav_MainWugon &OpenMainWugon(uint8_t mode, uint8_t argument, const std::string &ids) {
  if (Rav_MainWugon) {
    // The old window is taken down by hand rather than with CloseAndFree, which could send cancel
    // request 10 and end the creation that the next step continues. Its list goes first, while the
    // window still holds the pointer.
    TRav_MainWugon *old = Rav_MainWugon.release();
    DropList(old->Pop);
    formkit::Modal(false, old);
    formkit::Hide(old);
    formkit::Unregister(old);
    formkit::QueueFree(old);
  }
  Rav_MainWugon = std::make_unique<TRav_MainWugon>(mode, argument);
  TRav_MainWugon &w = *Rav_MainWugon;
  formkit::Register(&w);
  w.Open(ids);
  return w;
}

void TRav_MainWugon::Open(const std::string &ids) {
  // Bytes 0 to 3 hold the initiator's id and bytes 4 to 7 the partner's. With fewer than 8 bytes
  // both ids stay 0 and both names empty; a person the manager does not know also gets an empty
  // name.
  if (Mode == 4 && ids.size() >= 8) {
    InitiatorId = WugonBytesToInt32(ids.substr(0, 4));
    PartnerId = WugonBytesToInt32(ids.substr(4, 4));
    const auto nameOf = [](int32_t id) {
      if (!zu_ManManager)
        return std::string();
      const int32_t slot = zu_ManManager->IndexOfId(id);
      const Tzu_Man *m = slot >= 0 ? zu_ManManager->GetMan(slot) : nullptr;
      return m ? m->GetName() : std::string();
    };
    InitiatorName = nameOf(InitiatorId);
    PartnerName = nameOf(PartnerId);
  }
  if (zu_MenuHandler)
    zu_MenuHandler->SetFormVisible(this, true);
  else
    SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

// ---- rules ----

bool TRav_MainWugon::IsReferenceArtAllowed(int32_t artId) {
  for (int32_t id : kExcludedReferences)
    if (id == artId)
      return false;
  if (artId > 10000)
    return false;
  // Without the skill manager the class and group tests are skipped, so only the exclusion list
  // and the id limit decide.
  if (QI_KFManager) {
    const uint8_t klass = QI_KFManager->GetSkillClass(artId);
    if (klass == 1 || klass == 4 || QI_KFManager->GetSkillGroup(artId) == 1)
      return false;
  }
  return true;
}

bool TRav_MainWugon::FindReferenceArts(int32_t mode, int32_t category) {
  // Only mode 2 rewrites the rows' data. Mode 1 is a plain question that stops at the first match
  // and leaves ArtIds and ArtLevels untouched.
  if (mode == 2) {
    ArtIds.clear();
    ArtLevels.clear();
  }
  if (!zu_Role || !QI_KFManager)
    return false;
  const TQI_KFManager &kf = *QI_KFManager;
  bool found = false;
  for (const TRoleSkill &s : zu_Role->Skills) {
    const int32_t id = s.ArtId;
    if (id == 0 || (mode == 1 && s.Level < 60) || !IsReferenceArtAllowed(id))
      continue;
    // Arts with an id of 100 or more are left out once their power value for 100 reaches 50; ids
    // below 100 skip this test.
    if (id >= 100 && kf.GetSkillPower(id, 100) >= 50.0)
      continue;
    const int32_t index = kf.FindSkillAttrIndex(id);
    if (index == -1)
      continue;
    bool inCategory = false;
    if (id > 9999) {
      inCategory = index == category;
    } else if (const TKFAtrRec *rec = kf.FindSkillAttr(id)) {
      // The record's category entries count from 1 while the category index counts from 0, so
      // category 2 is found as entry 3. One matching entry is enough.
      for (uint8_t page : rec->categories)
        inCategory = inCategory || page == category + 1;
    }
    if (!inCategory)
      continue;
    if (mode == 1)
      return true;
    if (mode == 2) {
      ArtIds.push_back(s.ArtId);
      ArtLevels.push_back(s.Level);
      found = true;
    }
  }
  return found;
}

bool TRav_MainWugon::IsBadArtName(const std::string &text) {
  // Level brackets 3 and 4 skip the word table. Without a session the bracket is 0, so the table
  // is used. An empty name can pass this function, so the callers test for it themselves.
  const int bracket = StageSession() ? LevelBracketOf(StageSession()->serverNumber) : 0;
  if (bracket != 3 && bracket != 4 && DGL_DirtyWord && DGL_DirtyWord->Contains(text))
    return true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b >= 0x80) {
      if (i + 1 >= text.size())
        return true; // a lead byte with nothing after it
      // Two bytes form one code, lead byte high: A1 followed by A3 gives 0xA1A3, which is in the
      // list and refuses the name.
      const auto code = static_cast<uint16_t>(b << 8 | static_cast<uint8_t>(text[i + 1]));
      for (uint16_t bad : kForbiddenCodes)
        if (bad == code)
          return true;
      // Steps over the second byte of the pair, so it is never taken for a lead byte or a blank
      // and the pairing stays aligned.
      ++i;
    } else if (b == 0 || b == 32) {
      return true;
    }
  }
  return false;
}

int32_t TRav_MainWugon::RequiredBasicLevel(int32_t artSet) {
  switch (artSet) {
  case 2:
    return 80;
  case 3:
    return 100;
  default:
    return 60;
  }
}

// ---- the rows ----

void TRav_MainWugon::SelectItem(int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(Pop->Rows.size()))
    return;
  const auto k = static_cast<std::size_t>(row);
  switch (Mode) {
  case 1:
    ChosenIndex = static_cast<uint8_t>(row);
    ChosenText = Pop->Rows[k];
    break;
  case 2: {
    // Cleared before the checks, so any refusal below leaves no choice behind and OkClicked, which
    // returns on an empty text, cannot go on with an earlier row.
    ChosenText.clear();
    if (row >= 6 || !zu_Role)
      return;
    const TWeaponKindRow &kind = kWeaponKinds[row];
    const int32_t c = kind.category;
    const int32_t required = RequiredBasicLevel(zu_CommandForm ? zu_CommandForm->ArtSetNumber : 1);
    const Tzu_Role &role = *zu_Role;
    if (role.EquippedArts[c] == 0) {
      SystemNote("此类武功尚未装备");
      return;
    }
    const uint16_t weapon = role.Worn[6].ItemId;
    // Category 11 fights bare-handed or with an item numbered 18000 to 18999: 18042 / 1000 is 18
    // and passes. The other categories need a worn weapon whose kind maps to c + 1, so an empty
    // hand is refused there.
    if (c == 11) {
      if (weapon != 0 && weapon / 1000 != 18) {
        SystemNote("自创武功必须搭配相对应的武器");
        return;
      }
    } else {
      const uint8_t itemKind = weapon != 0 && zu_ItemTable ? ItemRecordOf(weapon).kind() : 0;
      if (weapon == 0 || KindAsCategory(itemKind) != c + 1) {
        SystemNote("自创武功必须搭配相对应的武器");
        return;
      }
    }
    const uint16_t level = role.AdvSkills[c].Level;
    if (level < required) {
      SystemNote(std::string(kind.basicArt) + "等级必须" + IntToStr(required) + "级");
      return;
    }
    // Kept in the command form because this window is replaced before the light stage;
    // StartLightStage reads it back as the builder's basic level.
    if (zu_CommandForm)
      zu_CommandForm->ArtBasicLevel = level;
    // In mode 2 ChosenIndex holds the category, not the row: the first row stores 2. In mode 1 it
    // holds the row itself. OkClicked and ChallengeWon rely on this difference.
    ChosenIndex = static_cast<uint8_t>(c);
    ChosenText = Pop->Rows[k];
    break;
  }
  default:
    if (k >= ArtIds.size())
      return;
    // The list shows arts of any level, so mode 3 tests the level when a row is picked. A refusal
    // returns before anything is stored, and an earlier valid choice stays.
    if (Mode == 3 && ArtLevels[k] < 60) {
      SystemNote("参考武学等级必须60级以上");
      return;
    }
    RefArtId = ArtIds[k];
    RefArtLevel = ArtLevels[k];
    ChosenText = Pop->Rows[k];
    FocusEditor();
    break;
  }
}

void TRav_MainWugon::OpenList() {
  // Once the reference has been sent it is fixed; reopening the list would let the window differ
  // from what the other side was told.
  if (Mode == 4 && RefConfirmed)
    return;
  // List offsets from the window's corner: modes 1 and 2, mode 3, the initiator's left half, the
  // partner's right half. They follow the value fields drawn in Paint, so both must move together.
  static constexpr int32_t kListAt[4][2] = {{44, 105}, {55, 145}, {45, 184}, {289, 184}};
  const int32_t at = Mode <= 2 ? 0 : Mode == 3 ? 1 : IsInitiator() ? 2 : 3;
  Pop->Visible = true;
  Pop->PopupAt(Left + kListAt[at][0], Top + kListAt[at][1]);
}

// ---- the buttons ----

std::string TRav_MainWugon::EditorText() const { return NameEditor ? NameEditor->Text : std::string(); }

void TRav_MainWugon::FocusEditor() {
  if (NameEditor && zu_MenuHandler)
    zu_MenuHandler->SetFocus(NameEditor);
}

void TRav_MainWugon::OkClicked() {
  if (ChosenText.empty())
    return;
  switch (Mode) {
  case 1: {
    // Row 0 becomes argument 1, the general art, and row 1 becomes argument 2, the combined art.
    // The value is taken into a local first because the next call gives up this window.
    const uint8_t category = static_cast<uint8_t>(ChosenIndex + 1);
    OpenMainWugon(2, category); // frees this window
    return;
  }
  case 2: {
    const uint8_t c = ChosenIndex;
    // At least one reference art of level 60 is required before the challenge is offered. The
    // window is only hidden, not freed, because ChallengeWon later reads ChosenIndex and
    // ArtCategory from it.
    if (FindReferenceArts(1, c)) {
      formkit::Hide(this);
      if (zu_OKCancelForm)
        zu_OKCancelForm->AskWithTag(c, "自创武功前，必须自我挑战成功，你现在是否愿意接受跟自己战斗？",
                                    [](bool ok, int32_t tag) {
                                      if (zu_CommandForm)
                                        zu_CommandForm->SelfChallengeAnswered(ok, tag);
                                    });
    } else {
      SystemNote("身上没有符合此种类的武功或等级不足60级");
      CloseAndFree();
    }
    return;
  }
  case 4:
    if (IsInitiator()) {
      // The cleaned text is written back to the editor, so the name checked here is also the one
      // ReferenceConfirmed reads again and sends.
      NameEditor->SetText(CleanGbkText(NameEditor->Text));
      const std::string name = EditorText();
      if (name.empty())
        return;
      if (IsBadArtName(name)) {
        SystemNote("请正确输入武功名称");
        FocusEditor();
        return;
      }
      if (QI_KFManager && QI_KFManager->IsArtNameTaken(name))
        return;
    }
    // RefConfirmed stops a second press from asking, and so from sending, the reference twice.
    if (!RefConfirmed && zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0, "确定选择参考「" + ChosenText + "」武功？", [](bool ok, int32_t) {
        if (Rav_MainWugon)
          Rav_MainWugon->ReferenceConfirmed(ok);
      });
    return;
  default:
    return;
  }
}

void TRav_MainWugon::ReferenceConfirmed(bool yes) {
  if (yes) {
    if (IsInitiator()) {
      ArtName = EditorText();
      // The data is the other side's id, the reference id as a word and then the name, which runs
      // to the end. The partner's request stops after the reference id, because only the initiator
      // names the art.
      SendWugon(7, WugonInt32ToBytes(PartnerId) + WugonWordToBytes(RefArtId) + ArtName);
    } else {
      SendWugon(7, WugonInt32ToBytes(InitiatorId) + WugonWordToBytes(RefArtId));
    }
    // Set only on yes, so after a no the player can still choose another reference and ask again.
    RefConfirmed = 1;
  }
  // Takes the modal lock again after either answer, so the window is in control once the question
  // has closed.
  formkit::Modal(true, this);
}

void TRav_MainWugon::NextClicked() {
  if (Mode == 3) {
    const std::string typed = EditorText();
    // The forbidden words are GBK: they are looked for in the text as typed.
    if (StageSession() && StageSession()->ContainsForbiddenWord(typed)) {
      if (zu_MessageForm)
        zu_MessageForm->ShowText("请输入正确名称");
      return;
    }
    NameEditor->SetText(CleanGbkText(NameEditor->Text));
    if (RefArtId == 0)
      return;
    const std::string name = EditorText();
    if (name.empty() || IsBadArtName(name)) {
      SystemNote("请正确输入武功名称");
      FocusEditor();
      return;
    }
    if (QI_KFManager && QI_KFManager->IsArtNameTaken(name)) {
      SystemNote("武功名称已经有人命名");
      NameEditor->SetText(std::string());
      FocusEditor();
      return;
    }
    StartLightStage(1);
    return;
  }
  if (IsInitiator() && RefConfirmed) {
    // The partner's reference name is filled by ShowPartnerReference; while it is empty the light
    // stage would start without the partner's art, so the initiator has to wait.
    if (PartnerRefName.empty()) {
      SystemNote("对方尚未确认");
      return;
    }
    StartLightStage(2);
  }
}

void TRav_MainWugon::StartLightStage(uint8_t builderMode) {
  std::string name = EditorText();
  name = TypedTextToServer(name, TypedTextForm::Big5);
  const uint8_t category =
      builderMode == 1 ? CategoryIndex : static_cast<uint8_t>(zu_CommandForm ? zu_CommandForm->ArtInviteByte : 0);
  // The builder must have its levels before ComputeLimits, and the limits must be known before
  // FillSoundList, which offers as many sounds as the builder allows. The scene changes last, when
  // the stage has its data.
  TRav_BuildLight &builder = StartLightBuilder();
  builder.ArtId = RefArtId;
  builder.RefLevel = RefArtLevel;
  builder.BasicLevel = zu_CommandForm ? zu_CommandForm->ArtBasicLevel : 0;
  builder.ArtName = name;
  builder.CategoryIndex = category;
  builder.Mode = builderMode;
  if (builderMode == 2)
    builder.PartnerRefArtId = PartnerRefArtId;
  builder.ComputeLimits();
  if (Rav_LightForm)
    Rav_LightForm->FillSoundList();
  if (zu_SceneCtrl)
    zu_SceneCtrl->Kind = skLightShow;
  // Must be set before CloseAndFree, which would otherwise send request 10 and cancel the creation
  // just handed to the builder.
  LightStageReached = 1;
  CloseAndFree();
}

void TRav_MainWugon::CancelClicked() { CloseAndFree(); }

void TRav_MainWugon::CloseAndFree() {
  // Modes 1 and 2 and the partner's side close without a request. InviteAnswered runs in mode 2,
  // so it sends its own request 10 and this does not send a second one.
  const bool ownCreation = Mode == 3 || IsInitiator();
  if (ownCreation && !LightStageReached)
    SendWugon(10);
  ArtIds.clear();
  ArtLevels.clear();
  DropList(Pop);
  formkit::CloseAndFreeWindow(this, Rav_MainWugon); // frees this window: nothing may follow
}

// ---- the steps the server moves on ----

void TRav_MainWugon::ChallengeWon() {
  if (Mode != 2)
    return;
  const uint8_t c = ChosenIndex;
  if (ArtCategory == 1) {
    OpenMainWugon(3, c); // frees this window
    return;
  }
  // For a combined art the window stays alive but hidden and unlocked: the question and the
  // partner pick come back to it through the global, and the player must be able to click in the
  // scene.
  formkit::Hide(this);
  formkit::Modal(false, this);
  if (zu_CommandForm)
    zu_CommandForm->ArtInviteByte = c;
  AskPartner();
}

void TRav_MainWugon::AskPartner() {
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(0, kInviteQuestion, [](bool ok, int32_t) {
      if (Rav_MainWugon)
        Rav_MainWugon->InviteAnswered(ok);
    });
}

void AskArtPartnerAgain() {
  if (Rav_MainWugon)
    Rav_MainWugon->AskPartner();
}

void TRav_MainWugon::InviteAnswered(bool yes) {
  if (!yes) {
    // The agreed category is reset along with the cancelled creation, so it does not carry over to
    // a later invitation.
    if (zu_CommandForm)
      zu_CommandForm->ArtInviteByte = 0;
    SendWugon(10);
    CloseAndFree();
    return;
  }
  if (!zu_Cursor)
    return;
  // The cursor changes before the pick begins, and the click comes back through the global, so a
  // window closed in the meantime is simply not called.
  zu_Cursor->LoadCursorSlot(50, "cursor\\cur24_02.ani");
  zu_Cursor->SetShape(50);
  zu_Cursor->BeginTargetPick([] {
    if (Rav_MainWugon)
      Rav_MainWugon->PartnerPicked();
  });
}

void TRav_MainWugon::PartnerPicked() {
  // The normal cursor is restored before any check, so no outcome leaves the pick cursor on. Most
  // refusals ask the question again, and a yes there starts a new pick.
  if (zu_Cursor)
    zu_Cursor->Reset();
  auto *man = zu_MenuHandler ? dynamic_cast<Tzu_Man *>(zu_MenuHandler->Hover) : nullptr;
  if (!man) {
    AskPartner();
    return;
  }
  if (man->RoleId == OwnRoleId())
    return;
  if (!zu_ManManager || zu_ManManager->IndexOfId(man->RoleId) == -1) {
    AskPartner();
    return;
  }
  if (man->Team != nullptr) {
    SystemNote("组队状态不能邀请");
    AskPartner();
    return;
  }
  const uint8_t agreed = zu_CommandForm ? zu_CommandForm->ArtInviteByte : 0;
  // The partner's visible weapon must belong to the category the initiator won the challenge with,
  // since both references are collected for that one category.
  if (WeaponKindPage(ItemWeaponKind(man->EquipLook[3].itemId)) != agreed) {
    SystemNote("对方装备武器不符");
    AskPartner();
    return;
  }
  // The data is the picked person's id followed by one byte for the agreed category. The two
  // waiting flags are set only after this, so a refused pick leaves them alone.
  SendWugon(5, WugonInt32ToBytes(man->RoleId) + static_cast<char>(agreed));
  SystemNote("讯息已送出，等待对方回应");
  if (zu_CommandForm)
    zu_CommandForm->ArtInviteWait = 1;
  if (zu_Role)
    zu_Role->InvitationFlag = 1;
}

void TRav_MainWugon::ShowPartnerReference(const std::string &payload) {
  // The first two bytes are the partner's reference id and the rest is the art name. A payload of
  // only two bytes keeps the name already stored.
  PartnerRefArtId = WugonBytesToWord(payload);
  PartnerRefName = QI_KFManager ? QI_KFManager->GetSkillName(PartnerRefArtId) : std::string();
  if (payload.size() > 2)
    ArtName = payload.substr(2);
}

// ---- drawing ----

void TRav_MainWugon::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(picture_, true, Left, Top);
  const auto text = [&](int32_t x, int32_t y, const std::string &s, uint16_t colour, uint8_t font = kFontSmall,
                        int32_t width = 200) { formkit::DrawAt(*this, x, y, s, colour, width, 20, font); };
  switch (Mode) {
  case 1:
  case 2:
    c.DrawPicture(frame_, true, Left + 37, Top + 80);
    text(72, 40, Title, kTitleBlue);
    text(47, 89, ChosenText, kValueYellow);
    break;
  case 3:
    c.DrawPicture(frame_, true, Left + 48, Top + 121);
    c.DrawPicture(frame_, true, Left + 48, Top + 200);
    text(72, 50, Title, kTitleBlue, kFontLarge);
    text(96, 100, "自创参考武功", kTitleBlue);
    text(96, 180, "自创武功命名", kTitleBlue);
    text(58, 130, ChosenText, kValueYellow);
    break;
  default: {
    text(150, 35, Title, kTitleBlue, kFontLarge, 300);
    const auto centred = [&](int32_t x0, const std::string &name) {
      // Centres a name in a field 128 wide, counting 8 pixels a byte: 6 bytes at x0 = 72 start at
      // 72 + (128 - 48) / 2 = 112. Names over 16 bytes start left of the field.
      text(x0 + (128 - 8 * static_cast<int32_t>(name.size())) / 2, 102, name, kNameDark, kFontSmall, 128);
    };
    centred(72, InitiatorName);
    centred(316, PartnerName);
    if (IsInitiator()) {
      c.DrawPicture(frame_, true, Left + 38, Top + 158);
      c.DrawPicture(frame_, true, Left + 38, Top + 232);
      // The viewer's own half has live buttons; these pictures fill the matching places in the
      // other half. For the initiator, picture25_ lies where the partner's own window has its OK
      // button, so a moved button needs its picture moved too.
      c.DrawPicture(picture25_, true, Left + 357, Top + 275);
      c.DrawPicture(picture16_, true, Left + 336, Top + 305);
      text(48, 167, ChosenText, kValueYellow);
      text(293, 167, PartnerRefName, kValueYellow);
      text(295, 241, ArtName, kValueYellow);
      text(88, 138, "自创参考武功", kTitleBlue);
      text(333, 138, "自创参考武功", kGrey);
      text(88, 212, "自创武功命名", kTitleBlue);
      text(333, 212, "自创武功命名", kGrey);
    } else {
      c.DrawPicture(frame_, true, Left + 282, Top + 158);
      c.DrawPicture(picture25_, true, Left + 113, Top + 275);
      c.DrawPicture(picture16_, true, Left + 92, Top + 305);
      c.DrawPicture(picture16_, true, Left + 336, Top + 305);
      text(293, 167, ChosenText, kValueYellow);
      text(48, 167, PartnerRefName, kValueYellow);
      text(48, 241, ArtName, kValueYellow);
      text(295, 241, ArtName, kValueYellow);
      // Blue captions mark what the viewer fills in and grey ones what the other side does. Both
      // name captions are grey here because the partner never names the art.
      text(88, 138, "自创参考武功", kGrey);
      text(333, 138, "自创参考武功", kTitleBlue);
      text(88, 212, "自创武功命名", kGrey);
      text(333, 212, "自创武功命名", kGrey);
    }
    break;
  }
  }
}

void TRav_MainWugon::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
