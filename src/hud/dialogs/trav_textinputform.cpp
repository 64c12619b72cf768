/*
 * Asks the player for one name through a modal prompt with an editor and a drop-down list. A
 * caller gets the prompt from OpenNamePrompt and starts the question with AskText; OK or Cancel
 * then passes the answer to the stored callback and closes the window. The list of names lives in
 * the prompt's Suggestions, which the drop-down reads while painting, and a clicked row goes back
 * through PickSuggestion into the editor. The drop-down keeps its own row count, so it has to be
 * told whenever the list changes.
 */
#include "hud/dialogs/trav_textinputform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/session/life_skill_state.h"
#include "data/settings/zu_gameset.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_playermanager.h"

namespace zu {

TRav_TextInputForm *Rav_TextInputForm = nullptr;

namespace {

constexpr int32_t kRowsPerPage = 8;
constexpr int32_t kThumbTop = 20;
constexpr int32_t kThumbBottom = 168;
constexpr TThumbTrack kThumbTrack{kThumbTop, kThumbBottom};

const char *const kCategoryCaptions[6] = {"城镇", "门派", "总坛", "练功山洞", "著名地点", "(不分类)"};
// Screen coordinates, matched to the prompt's position of 300, 170: the first caption starts 27
// pixels right of and 56 below the window's corner.
constexpr TPoint kCategoryPlaces[6] = {{327, 226}, {370, 226}, {413, 226}, {456, 226}, {350, 256}, {456, 256}};

// The destination prompt offers the travel table's own names, so that a
// name picked from the list is one the travel answers know: the table holds
// the categories one after the other (22 towns and villages, 21 schools, 8
// headquarters cities, 9 practice caves, 15 famous places), and the last
// category is the whole table.
struct TPlaceRange {
  std::size_t first, count;
};
// Each start is the sum of the counts before it, such as 22 + 21 = 43, so a changed count shifts
// the later ranges and the total of 75.
constexpr TPlaceRange kPlaceRanges[6] = {{0, 22}, {22, 21}, {43, 8}, {51, 9}, {60, 15}, {0, 75}};

Tzu_ModalButton *MakeInputButton(Tzu_Form *owner, int32_t x, int32_t y, int32_t w, int32_t h, const char *picture) {
  auto *b = new Tzu_ModalButton(owner);
  b->SetBounds(x, y, w, h);
  b->Picture = GuiCanvas().PictureIndex(picture);
  return b;
}

// The names of the organisations the client knows, in slot order.
std::vector<std::string> KnownOrganisationNames() {
  std::vector<std::string> names;
  if (!zu_OrgManager)
    return names;
  // Empty slots and unnamed organisations are skipped, so a position in the result is not a slot
  // number.
  for (int32_t i = 0; i < zu_OrgManager->top; ++i)
    if (const Tzu_Organization *o = zu_OrgManager->GetOrg(i); o && !o->name.empty())
      names.push_back(o->name);
  return names;
}

// The names of the known players among the characters near the own one.
std::vector<std::string> NearbyPlayerNames() {
  std::vector<std::string> names;
  for (int32_t id : NearbyRoleIds(255))
    if (const Tzu_Player *p = zu_PlayerManager ? zu_PlayerManager->FindPlayer(id) : nullptr)
      names.push_back(p->GetName());
  return names;
}

std::vector<std::string> FriendNames() { return zu_GameSet ? zu_GameSet->friendNames : std::vector<std::string>{}; }

} // namespace

std::vector<std::string> LookedUpItems() {
  std::vector<std::string> out;
  std::string bytes;
  if (!ReadWholeFile(DataRoot + kLookUpItemFile, bytes))
    return out;
  // A line ends at either CR or LF. For "ab\r\ncd" the pieces are "ab", an empty one between CR
  // and LF that is dropped, and "cd", which ends at the end of the data.
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos)
      end = bytes.size();
    if (end > start)
      out.push_back(bytes.substr(start, std::min<std::size_t>(end - start, 30)));
    start = end + 1;
  }
  return out;
}

// ---- TRav_TextInputPop ----

TRav_TextInputPop::TRav_TextInputPop(TRav_TextInputForm *prompt) : prompt_(prompt) {
  SetBounds(0, 0, 140, 199);
  Picture = GuiCanvas().PictureIndex("hsu001");
  TrackPicture = GuiCanvas().PictureIndex("ash011");
  UpButton = new Tzu_Button(this);
  UpButton->SetBounds(122, 4, 15, 15);
  UpButton->Picture = GuiCanvas().PictureIndex("npg001");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = new Tzu_Button(this);
  DownButton->SetBounds(122, 180, 15, 15);
  DownButton->Picture = GuiCanvas().PictureIndex("npg002");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = MakeListThumb(this, 125, kThumbTop, kThumbBottom);
  // While dragging, the offset follows the thumb; on release the thumb snaps to the exact place of
  // the row reached.
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

// A count of 11 gives 8 shown rows, a negative one gives none. ScrollOffset is left as it is.
void TRav_TextInputPop::SetRowCount(int32_t count) {
  RowCount = std::max(count, 0);
  RowsShown = std::min(RowCount, kRowsPerPage);
}

void TRav_TextInputPop::ScrollUp() {
  if (ScrollOffset >= 1) {
    --ScrollOffset;
    PlaceThumb();
  }
}

void TRav_TextInputPop::ScrollDown() {
  // The last offset still fills the page: 11 rows stop at 3, showing entries 3 to 10. With eight
  // rows or fewer the bound is zero or less and nothing scrolls.
  if (ScrollOffset < RowCount - kRowsPerPage) {
    ++ScrollOffset;
    PlaceThumb();
  }
}

void TRav_TextInputPop::ThumbMoved() {
  if (RowCount > kRowsPerPage)
    ScrollOffset = kThumbTrack.RowAt(Thumb->Top, RowCount, kRowsPerPage);
}

void TRav_TextInputPop::PlaceThumb() { Thumb->Top = kThumbTrack.ThumbAt(ScrollOffset, RowCount, kRowsPerPage); }

// Bands are 16 pixels high at a pitch of 20. With Top at 100, row 0 spans 122 to 138 and row 1
// starts at 142, so a point at 140 hits neither. The result counts visible rows; callers add
// ScrollOffset to get the entry.
int32_t TRav_TextInputPop::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < RowsShown; ++i) {
    const TRect band{Left + 4, Top + 22 + 20 * i, Left + 132, Top + 22 + 20 * i + 16};
    if (PtInRectXY(band, x, y))
      return i;
  }
  return -1;
}

void TRav_TextInputPop::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPictureRect(Picture, true, {0, 0, 140, 199}, Left, Top);
  // The track is joined from two slices, 150 and 10 pixels high, which together reach from Top +
  // 20 to the down button at Top + 180.
  c.DrawPictureRect(TrackPicture, true, {0, 0, 10, 150}, Left + 125, Top + 20);
  c.DrawPictureRect(TrackPicture, true, {0, 286, 10, 296}, Left + 125, Top + 170);
  const int32_t hot = zu_MenuHandler ? RowAt(zu_MenuHandler->MouseX, zu_MenuHandler->MouseY) : -1;
  for (int32_t i = 0; i < RowsShown; ++i) {
    const std::size_t entry = static_cast<std::size_t>(i + ScrollOffset);
    // Close empties Suggestions without resetting the row count, so the index is checked against
    // the list itself.
    if (!prompt_ || entry >= prompt_->Suggestions.size())
      break;
    const bool hover = i == hot;
    c.DrawText(kFontSmall, Left + 5, Top + 22 + 20 * i, 0, hover ? 0x07E0 : 0x001F, hover ? 0xF800 : 0, 128, 15,
               prompt_->Suggestions[entry], true);
  }
}

void TRav_TextInputPop::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void TRav_TextInputPop::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  // The miss value must be caught before the offset is added: at offset 3, -1 would become entry
  // 2. A pick fills the editor but does not answer the question.
  if (row >= 0 && prompt_)
    prompt_->PickSuggestion(row + ScrollOffset);
}

// ---- TRav_TextInputForm ----

TRav_TextInputForm::TRav_TextInputForm(uint8_t kind) : Kind(kind) {
  SetBounds(300, 170, 254, 240);
  SetBorderWidth(8);
  UseFrameStyle3();
  Picture = GuiCanvas().PictureIndex("ash002");
  EditorPicture = GuiCanvas().PictureIndex("yes003");
  DropDownButton = new Tzu_Button(this);
  DropDownButton->SetBounds(182, 126, 17, 20);
  DropDownButton->Picture = GuiCanvas().PictureIndex("ivt005");
  DropDownButton->OnClick = [this] { OpenSuggestions(); };
  OKButton = MakeInputButton(this, 55, 180, 48, 20, "yes001");
  OKButton->OnClick = [this] { ConfirmPrompt(); };
  CancelButton = MakeInputButton(this, 137, 180, 48, 20, "yes002");
  CancelButton->OnClick = [this] { CancelPrompt(); };
  Editor = new Tzu_Editor(this);
  Editor->SetBounds(43, 120, 150, 32);
  Editor->CaretPicture = GuiCanvas().PictureIndex("crt007");
  Editor->SetFontColor(0xFFE0);
  Editor->SetMaxLength(kind == 4 ? 30 : 16);
  // Enter is passed on as a press of the OK button, not as a direct call of ConfirmPrompt.
  Editor->OnEnter = [this](uint16_t &, TShiftState) { OKButton->LeftDown(0, 0, 0); };
  DropDown = new TRav_TextInputPop(this);
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(DropDown);
  // Needs Kind, and for kind 5 PlaceCategory, which starts at 0. Kind 0 stays empty here until
  // SetSuggestions supplies a list.
  FillSuggestions();
  DropDown->SetRowCount(static_cast<int32_t>(Suggestions.size()));
}

TRav_TextInputForm::~TRav_TextInputForm() {
  // The drop-down was registered as a form of its own, so it is unregistered before it is deleted.
  if (DropDown) {
    if (zu_MenuHandler)
      zu_MenuHandler->UnregisterForm(DropDown);
    delete DropDown;
    DropDown = nullptr;
  }
  // Close has normally cleared the global already, and a newer prompt may hold it by the time this
  // one is freed; hence the comparison.
  if (Rav_TextInputForm == this)
    Rav_TextInputForm = nullptr;
}

std::vector<std::string> TRav_TextInputForm::PlaceNames(uint8_t category) {
  // A category above 5 falls back to the whole table. Category 2 reads entries 43 to 50, and the
  // loop also stops at the table's end.
  const TPlaceRange r = kPlaceRanges[std::min<uint8_t>(category, 5)];
  const std::vector<std::string> &table = TravelPlaceNames();
  std::vector<std::string> names;
  for (std::size_t i = r.first; i < r.first + r.count && i < table.size(); ++i)
    if (!table[i].empty())
      names.push_back(table[i]);
  return names;
}

TRect TRav_TextInputForm::CategoryRect(uint8_t category) {
  const TPoint p = kCategoryPlaces[std::min<uint8_t>(category, 5)];
  // The width is 8 pixels per byte, not per character, so it depends on how the captions are
  // encoded. Painting, hovering and clicking share this rectangle.
  const int32_t w = 8 * static_cast<int32_t>(std::string(kCategoryCaptions[std::min<uint8_t>(category, 5)]).size());
  return {p.X, p.Y, p.X + w, p.Y + 14};
}

// Rebuilds the list but not the drop-down's row count; callers follow up with SetRowCount.
void TRav_TextInputForm::FillSuggestions() {
  Suggestions.clear();
  switch (Kind) {
  case 1:
    Suggestions = KnownOrganisationNames();
    break;
  case 2:
    Suggestions = FriendNames();
    break;
  case 3:
    Suggestions = NearbyPlayerNames();
    break;
  case 4:
    Suggestions = LookedUpItems();
    break;
  case 5:
    Suggestions = PlaceNames(PlaceCategory);
    break;
  case 6:
    // A missing state is treated like mode 1 and offers the friends; the other modes offer the
    // names already authorised.
    if (!LifeSkillState() || LifeSkillState()->authorisationMode == 1) {
      Suggestions = FriendNames();
    } else {
      for (const std::string &n : LifeSkillState()->authorisedNames)
        if (!n.empty())
          Suggestions.push_back(n);
    }
    break;
  default:
    break;
  }
}

// While a prompt is open the requested kind is ignored and the open one is returned with the kind
// it was created for.
TRav_TextInputForm *OpenNamePrompt(uint8_t kind) {
  if (!Rav_TextInputForm) {
    Rav_TextInputForm = new TRav_TextInputForm(kind);
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(Rav_TextInputForm);
  }
  return Rav_TextInputForm;
}

void TRav_TextInputForm::AskText(const std::string &prompt, TextAnswer onDone) {
  Editor->SetAlignment(0);
  Editor->SetInputMode(0);
  Editor->Clear();
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(Editor);
  // Replaces an earlier callback without calling it.
  OnText = std::move(onDone);
  Prompt = prompt;
  OKButton->State = 0;
  CancelButton->State = 0;
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(true, this);
}

void TRav_TextInputForm::ConfirmPrompt() {
  if (!OnText)
    return; // without an asker the prompt stays open
  // Callback and text are copied first and called after Close, so the global is already clear and
  // the asker can open a new prompt from its answer. Empty text is passed on as a valid answer.
  TextAnswer cb = OnText;
  const std::string text = Editor->Text;
  Close();
  cb(true, text);
}

void TRav_TextInputForm::CancelPrompt() {
  // Unlike on confirming, the asker is told while the prompt is still open and in the global;
  // Close comes afterwards.
  if (TextAnswer cb = OnText)
    cb(false, std::string());
  Close();
}

void TRav_TextInputForm::Close() {
  // Keeps a second call from queueing the same window for freeing twice.
  if (closed_)
    return;
  closed_ = true;
  Suggestions.clear();
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(false, this);
    // The drop-down dies with this window, so it must not remain the current popup.
    if (zu_MenuHandler->Popup == DropDown)
      zu_MenuHandler->SetPopup(nullptr);
    // Freed at the next frame: the pressed button belongs to this window.
    zu_MenuHandler->QueueFree(this);
  }
  if (Rav_TextInputForm == this)
    Rav_TextInputForm = nullptr;
}

void TRav_TextInputForm::OpenSuggestions() {
  if (Kind == 5) {
    // Categories differ in length, so the list starts again from the top. Its first name replaces
    // the editor's text at once.
    DropDown->ScrollOffset = 0;
    DropDown->PlaceThumb();
    FillSuggestions();
    PickSuggestion(0);
    DropDown->SetRowCount(static_cast<int32_t>(Suggestions.size()));
  }
  DropDown->PopupAt(Left + 51, Top + 153);
}

// Lasts for the other kinds, but with kind 5 OpenSuggestions refills the list from the category.
void TRav_TextInputForm::SetSuggestions(std::vector<std::string> names) {
  Suggestions = std::move(names);
  DropDown->SetRowCount(static_cast<int32_t>(Suggestions.size()));
}

void TRav_TextInputForm::PickSuggestion(int32_t index) {
  // OpenSuggestions picks index 0 even from an empty list; the editor then keeps its text.
  if (index < 0 || static_cast<std::size_t>(index) >= Suggestions.size())
    return;
  Editor->SetText(Suggestions[static_cast<std::size_t>(index)]);
}

void TRav_TextInputForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  // The 170-pixel box is made of a 130-pixel left slice and a 40-pixel right end that starts where
  // the first stops, at 43 + 130 = 173.
  c.DrawPictureRect(EditorPicture, true, {0, 0, 130, 32}, Left + 43, Top + 128);
  c.DrawPictureRect(EditorPicture, true, {118, 0, 158, 32}, Left + 173, Top + 128);
  DrawDialogText(*this, Prompt, 208);
  if (Kind != 5)
    return;
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  for (uint8_t k = 0; k < 6; ++k) {
    const TRect r = CategoryRect(k);
    uint16_t fc = 0x0841, bc = 0;
    // The chosen category keeps its colours even under the mouse.
    if (k == PlaceCategory) {
      fc = 0x001F;
      bc = 0x07E0;
    } else if (PtInRectXY(r, mx, my)) {
      fc = 0x001F;
      bc = 0xFFE0;
    }
    c.DrawText(kFontSmall, r.Left, r.Top, 0, fc, bc, r.Right - r.Left, 14, kCategoryCaptions[k], true);
  }
}

void TRav_TextInputForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void TRav_TextInputForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (Kind != 5)
    return;
  for (uint8_t k = 0; k < 6; ++k) {
    if (PtInRectXY(CategoryRect(k), x, y)) {
      // Set before the call, because OpenSuggestions refills the list from this field.
      PlaceCategory = k;
      OpenSuggestions();
      return;
    }
  }
}

// Goes through CancelPrompt so that the asker still gets its negative answer.
void TRav_TextInputForm::ModalCancel() { CancelPrompt(); }

} // namespace zu
