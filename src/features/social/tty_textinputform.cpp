/*
 * Puts a modal question to the player and hands the typed or picked text to the callback that came
 * with it. Ask sets up one question at a time on a form that is reused, so prompt, mode and
 * callback stay in place until the next Ask replaces them. The drop-down list is a window of its
 * own, created on first use and filled again at each opening. A picked row only fills the editor;
 * OK or Cancel ends the question. The two functions at the end act on answers about organisations.
 */
#include "features/social/tty_textinputform.h"

#include <algorithm>

#include "base/pstring.h"
#include "features/social/tty_airlightlist.h"
#include "gui/colours.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/chat_list_files.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

Tty_TextInputForm *ty_TextInputForm = nullptr;

namespace {

using namespace formkit;

constexpr int32_t kTiNameBytes = 16, kTiNameRows = 16, kTiOrgSlots = 700;

} // namespace

Tty_TextInputForm::Tty_TextInputForm() {
  SetBounds(300, 200, 194, 195);
  UseFrameStyle3();
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("add001");
  NameEditor = MakeEditor<Tzu_Editor>(this, 20, 107, 140, 32, "yes003", kTiNameBytes);
  NameEditor->OnEnter = [this](uint16_t &, TShiftState) { EditorEnter(); };
  DropDownButton = MakeButton<Tzu_Button>(this, 161, 114, 16, 20, "lvr006");
  DropDownButton->OnClick = [this] { DropDownClick(); };
  OkButton = MakeButton<Tzu_ModalButton>(this, 30, 149, 48, 20, "yes001");
  OkButton->SetFontColor(colours::kYellow);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeButton<Tzu_ModalButton>(this, 112, 149, 48, 20, "yes002");
  CancelButton->SetFontColor(colours::kYellow);
  CancelButton->OnClick = [this] { CancelClick(); };
  for (int32_t i = 0; i < Children.Count(); ++i) {
    Children.Get(i)->Visible = true;
    Children.Get(i)->Enabled = true;
  }
}

Tty_TextInputForm::~Tty_TextInputForm() {
  if (NameList) {
    // The list was registered separately from this form, so it has to leave the registry before it
    // is deleted.
    Unregister(NameList);
    delete NameList;
  }
  if (ty_TextInputForm == this)
    ty_TextInputForm = nullptr;
}

void Tty_TextInputForm::Ask(const std::string &prompt, uint8_t mode, TextAnswer answer) {
  ResetList();
  NameEditor->SetAlignment(0);
  NameEditor->SetInputMode(0);
  NameEditor->Clear();
  Focus(NameEditor);
  Modal(true, this);
  Answer = std::move(answer);
  Prompt = prompt;
  const auto len = static_cast<int32_t>(prompt.size());
  // Centres the prompt, counting 8 pixels a byte: 12 bytes in a width of 20 leave 8, so the text
  // starts at 18 + 4 * 8 = 50. A prompt of 20 bytes or more starts at 18.
  CaptionX = len < PromptWidth ? 18 + 4 * (PromptWidth - len) : 18;
  CaptionY = 24;
  OkButton->State = 0;
  const bool list = mode != kNoList;
  // The editor is 140 wide: from 12 it ends at 152 and leaves a gap before the button at 161.
  NameEditor->SetLeft(list ? 12 : 20);
  NameEditor->UpdateLayout();
  DropDownButton->SetVisible(list);
  Mode = mode;
}

// Called by Ask before each question, so the next click on the drop-down button opens the list
// instead of closing it.
void Tty_TextInputForm::ResetList() {
  NameListOpen = 0;
  if (!NameList)
    return;
  NameList->Selected = 0;
  NameList->FirstShown = 0;
  NameList->PlaceThumb();
}

void Tty_TextInputForm::HideList() {
  if (NameList)
    QueueHide(NameList);
}

void Tty_TextInputForm::DropDownClick() {
  const uint8_t was = NameListOpen;
  NameListOpen ^= 1;
  if (was == 1) {
    HideList();
    return;
  }
  if (!NameList) {
    NameList = new Tty_AirLightList("add007");
    NameList->OnPick = [this](int32_t item) { PickName(item); };
    Register(NameList);
  }
  // Placed and filled at each opening, because the form may stand elsewhere and the mode may
  // differ from the last time.
  NameList->Left = Left + 200;
  NameList->Top = Top - 100;
  NameList->RowsPerPage = kTiNameRows;
  if (Mode == kOrganisations) {
    LoadOrgNames();
  } else {
    LoadFriendNames();
    NameList->ShowSecond = 1;
  }
  NameList->Show(3);
}

void Tty_TextInputForm::LoadFriendNames() {
  NameList->Items.clear();
  NameList->Second.clear();
  std::vector<FriendEntry> friends;
  // The reader checks the record count against the file's size and leaves
  // out players known with a role id of 300 or less.
  const bool whole = ReadFriendList(friends);
  for (const FriendEntry &f : friends) {
    const std::string name = Trim(f.name);
    if (name.empty())
      continue;
    const bool online = zu_PlayerManager && zu_PlayerManager->IndexOfName(name) >= 0;
    // Items and Second grow in pairs: the mark of a name is found at the same index.
    NameList->Items.push_back(name);
    NameList->Second.push_back(online ? "[上线中]" : "");
  }
  if (!whole)
    SystemNote("读档不完整");
}

void Tty_TextInputForm::LoadOrgNames() {
  NameList->Items.clear();
  NameList->Second.clear();
  if (!zu_OrgManager)
    return;
  // Empty slots are skipped, so a row number is not a slot number; PickName therefore works with
  // the row's text.
  for (int32_t i = 0; i < kTiOrgSlots; ++i)
    if (const Tzu_Organization *org = zu_OrgManager->GetOrg(i)) {
      NameList->Items.push_back(org->name);
      NameList->Second.emplace_back();
    }
}

void Tty_TextInputForm::PickName(int32_t item) {
  if (!NameList || item < 0 || item >= static_cast<int32_t>(NameList->Items.size()))
    return;
  // The listed names (friends, organisations) are GBK, as the list draws
  // them: the editor takes them as they stand in both text modes, and what
  // the player then changes in it is what OK answers.
  NameEditor->SetText(NameList->Items[static_cast<std::size_t>(item)]);
  // Picking closes the list without DropDownClick, so the flag is cleared here; otherwise the next
  // click would only hide the list again.
  NameListOpen = 0;
  NameList->Hide();
}

void Tty_TextInputForm::OkClick() {
  Modal(false, this);
  const std::string text = NameEditor->Text;
  HideList();
  if (Answer) {
    // The callback may put a new question through Ask, which replaces Answer; the copy keeps the
    // running function alive meanwhile.
    const TextAnswer answer = Answer;
    answer(true, text);
  }
}

void Tty_TextInputForm::CancelClick() {
  Modal(false, this);
  HideList();
  if (Answer) {
    const TextAnswer answer = Answer;
    answer(false, std::string());
  }
}

// Enter in the editor is passed on as a left press of the OK button.
void Tty_TextInputForm::EditorEnter() { OkButton->LeftDown(0, 0, 0); }

void Tty_TextInputForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  PutText(kFontSmall, Left + CaptionX, Top + CaptionY, 0, PromptFontColor, PromptBackColor, 8 * PromptWidth, 18,
          Prompt);
}

void Tty_TextInputForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void OrgMergeAnswer(bool ok, const std::string &name) {
  if (!ok)
    return;
  const int32_t own = zu_Role ? zu_Role->GetOrgId() : 0;
  // Without an organisation or the manager the own name stays empty, which skips the comparison
  // below, and the typed name is sent.
  const std::string ownName = zu_OrgManager && own != 0 ? zu_OrgManager->NameOf(own) : std::string();
  if (!ownName.empty() && ownName == name) {
    SystemNote("你耍我呀,自己的组织怎么合并?!");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendOrgMergeCommand(4, 0, name);
}

void OrgDissolveAnswer(bool ok, std::string &password) {
  if (ok && zu_MsgSender)
    zu_MsgSender->SendOrgMergeAnswer(password);
  // Runs after Cancel too. The characters are overwritten while the length still covers them, as
  // clear() alone need not touch them.
  std::fill(password.begin(), password.end(), '\0');
  password.clear();
}

} // namespace zu
