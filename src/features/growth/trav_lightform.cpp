/*
 * Lets the player pick light pictures and a sound for a martial art, then sends the choice to the
 * server. The builder keeps the pictures, slots and level limits and draws the map area, while the
 * window holds the buttons, the sound list and the cell being dragged; each reaches the other
 * through its global. StartLightBuilder creates both, the limits are computed next, and only then
 * can the sound list be filled. A press picks a cell, a release over a slot fills it, and
 * finishing packs slots and sound into a command. Closing frees both objects, so nothing may use
 * either afterwards.
 */
#include "features/growth/trav_lightform.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/zu_sound.h"
#include "features/growth/kf_sounds.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_mainwugon.h"
#include "features/growth/trav_wugonpop.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/tzu_sysform.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "text/typed_text.h"
#include "text/zu_tpu_chin.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

// The two globals live and die together, yet each side tests the other for null, because mouse and
// button handlers may run when one is gone.
std::unique_ptr<TRav_LightForm> Rav_LightForm;
std::unique_ptr<TRav_BuildLight> Rav_BuildLight;

namespace {

// Without a sender the command is dropped silently and the caller carries on.
void SendLightCommand(int32_t subCode, const std::string &data = std::string()) {
  if (zu_MsgSender)
    zu_MsgSender->SendWugonCommand(subCode, data);
}

std::unique_ptr<Tzu_Mem8bit> NewLightPicture(bool transparent) {
  auto p = std::make_unique<Tzu_Mem8bit>();
  p->SetTransparent(transparent);
  p->SetColorKey(0);
  return p;
}

} // namespace

// ---- the builder ----

TRav_BuildLight::TRav_BuildLight() {
  // The package and all pictures must exist before the first load below, which reads from the one
  // into the others.
  Package = std::make_unique<Tzu_MrgFile>("pic\\RavGame4.mrg");
  Background = NewLightPicture(false);
  Title = NewLightPicture(false);
  Drag = NewLightPicture(true);
  for (auto &s : SlotPictures)
    s = NewLightPicture(true);
  for (auto &c : Cells)
    c = NewLightPicture(false);
  LoadLightPicture(*Background, "cwugon");
  LoadLightPicture(*Title, "cwtitle");
  LoadPage();
}

TRav_BuildLight::~TRav_BuildLight() = default;

// A weighted sum in which the reference art counts most: basic 120, inner 120 and reference 100
// give 3 + 3 + 45 = 51.
uint16_t TRav_BuildLight::CreationLevel(int32_t basicLevel, int32_t innerLevel, int32_t refLevel) {
  const double level = 0.025 * basicLevel + 0.025 * innerLevel + 0.45 * refLevel;
  const int saved = std::fegetround();
  // nearbyint follows the current rounding mode, so the mode is set for this one call and put back
  // at once; other arithmetic on the thread would otherwise change.
  std::fesetround(FE_TONEAREST); // halves go to the even neighbour
  const double rounded = std::nearbyint(level);
  std::fesetround(saved);
  // The clamp comes before the cast, because converting a negative or too large double to uint16_t
  // is undefined.
  return static_cast<uint16_t>(std::clamp(rounded, 0.0, 65535.0));
}

// Level 34 gives 8 rows and a base of 30 sounds, level 35 gives 9 and 40. The tenth step is
// reached at level 80, so rows stop at 18; sounds are also held to the number that exist.
void TRav_BuildLight::LimitsOf(int32_t level, int32_t &rows, int32_t &sounds) {
  // Past 34 every five levels add a row of eight lights and ten sounds.
  const int32_t steps = level < 35 ? 0 : std::min((level - 35) / 5 + 1, 10);
  rows = 8 + steps;
  sounds = std::min(30 + 10 * steps, kLightSoundCount);
}

// The number is padded to two digits, as the package names its pictures: light 7 is "L07".
std::string TRav_BuildLight::LightName(int32_t light) { return "L" + Format("%.2d", light); }

// Cells count from 1. Cells 1 to 8 form the upper row and 9 starts the lower one at the same x:
// cell 1 lies at (66, 204), cell 9 at (66, 288).
TRect TRav_BuildLight::CellRect(int32_t cell) {
  const int32_t x = cell <= 8 ? 84 * cell - 18 : 84 * cell - 690, y = cell <= 8 ? 204 : 288;
  return {x, y, x + kLightSize, y + kLightSize};
}

// Slots count from 1 and are 80 pixels square: slot 1 spans x 120 to 200.
TRect TRav_BuildLight::SlotRect(int32_t slot) { return {160 * slot - 40, 98, 160 * slot + 40, 178}; }

// A light picture holds its frames one below the other. AnimFrame is 0 until the first Animate
// step and is then read as frame 1, which keeps the rectangle inside the picture.
TRect TRav_BuildLight::FrameRect() const {
  const int32_t f = std::max<int32_t>(AnimFrame, 1);
  return {0, kLightSize * (f - 1), kLightSize, kLightSize * f};
}

void TRav_BuildLight::BeginModify() {
  // The art the player asked to change, kept apart from the basic-art
  // level the creation stores beside it.
  ArtId = zu_CommandForm ? zu_CommandForm->LightArtId : 0;
  ArtName = QI_KFManager ? QI_KFManager->GetSkillName(ArtId) : std::string();
  // Mode and ArtId must both be set before ComputeLimits, which picks its formula by the first and
  // reads the level of the second.
  Mode = kLightModify;
  ComputeLimits();
}

// A change goes by the art's own level, a creation by the weighted level, where AdvSkills[5] is
// basic art 6. Run it again whenever one of these inputs changes, or rows and sounds stay at the
// old limits.
void TRav_BuildLight::ComputeLimits() {
  if (Mode == kLightModify)
    EffectiveLevel = zu_Role ? zu_Role->GetSkillLevel(ArtId) : 0;
  else
    EffectiveLevel = CreationLevel(BasicLevel, zu_Role ? zu_Role->AdvSkills[5].Level : 0, RefLevel);
  LimitsOf(EffectiveLevel, RowCount, SoundCount);
}

bool TRav_BuildLight::LoadLightPicture(Tzu_Mem8bit &picture, const std::string &name) {
  if (!Package)
    return false;
  const int32_t index = Package->IndexOf(name);
  if (index < 0)
    return false;
  // The picture is first read into a spare one, so a failed read leaves the target as it was. The
  // second Seek returns to the start of the entry for the real read.
  Tzu_Mem8bit loaded;
  Package->Seek(index, 0);
  if (!loaded.LoadFromMrg(*Package, index))
    return false;
  Package->Seek(index, 0);
  return picture.LoadFromMrg(*Package, index);
}

// FirstLight is the light shown in cell 1, and the others follow on. A light that cannot be loaded
// leaves the cell's former picture in place.
void TRav_BuildLight::LoadPage() {
  for (int32_t i = 1; i <= kCells; ++i)
    LoadLightPicture(*Cells[static_cast<std::size_t>(i - 1)], LightName(FirstLight + i - 1));
}

bool TRav_BuildLight::FillSlot(int32_t slot) {
  const int32_t picked = Rav_LightForm ? Rav_LightForm->PickedCell : 0;
  if (slot < 1 || slot > kSlots || picked < 1)
    return false;
  // Cell 3 on a page that starts at light 9 is light 11.
  const int32_t light = picked + FirstLight - 1;
  if (!LoadLightPicture(*SlotPictures[static_cast<std::size_t>(slot - 1)], LightName(light)))
    return false;
  // Stored only after the picture has loaded, so the number sent to the server and the picture
  // shown in the slot agree.
  SlotValues[static_cast<std::size_t>(slot - 1)] = light;
  return true;
}

// 0 marks an empty slot; the same light may fill several.
bool TRav_BuildLight::AllSlotsFilled() const {
  return std::all_of(SlotValues.begin(), SlotValues.end(), [](int32_t v) { return v != 0; });
}

void TRav_BuildLight::MouseDown(int32_t button, int32_t x, int32_t y) {
  if (button != mbLeft || !Rav_LightForm)
    return;
  for (int32_t cell = 1; cell <= kCells; ++cell)
    if (CellRect(cell).Contains(x, y)) {
      // The drag picture is a separate copy, so the cell keeps its own while the light is carried.
      LoadLightPicture(*Drag, LightName(FirstLight + cell - 1));
      Rav_LightForm->PickedCell = cell;
    }
}

void TRav_BuildLight::MouseMove(uint16_t, int32_t x, int32_t y) {
  if (Rav_LightForm && Rav_LightForm->PickedCell != 0) {
    DragX = x;
    DragY = y;
  }
}

// FillSlot reads PickedCell, so the slots are tried before it is cleared. A release outside them
// simply drops the light.
void TRav_BuildLight::MouseUp(int32_t button, int32_t x, int32_t y) {
  if (button != mbLeft || !Rav_LightForm)
    return;
  if (Rav_LightForm->PickedCell != 0)
    for (int32_t slot = 1; slot <= kSlots; ++slot)
      if (SlotRect(slot).Contains(x, y))
        FillSlot(slot);
  Rav_LightForm->PickedCell = 0;
  DragX = DragY = 0;
}

void TRav_BuildLight::Animate() {
  if (zu_NowTime - LastAnimTime <= 200)
    return;
  // Runs 1 to kFrames and back to 1; the starting 0 also leads to 1.
  AnimFrame = static_cast<uint8_t>(AnimFrame % kFrames + 1);
  LastAnimTime = zu_NowTime;
}

void TRav_BuildLight::Draw() {
  if (!ScenePicture)
    return;
  Tzu_PlainPic &work = *ScenePicture;
  // The background goes first because it covers everything; the dragged light goes last so that it
  // lies on top.
  work.Draw(0, 0, *Background, false);
  if (TextRenderer) {
    const std::string parts[3] = {IntToStr(RowCounter), "/", IntToStr(RowCount)};
    for (int32_t i = 0; i < 3; ++i)
      TextRenderer->DrawTextToPicture(750, 263 + 15 * i, 0, 0x0841, 0, 20, 20, parts[i], work, true);
  }
  // The title picture holds both scripts, with the simplified one in the lower 60 lines.
  const TRect title = IsSimplifiedText(false) ? TRect{0, 60, 294, 120} : TRect{0, 0, 294, 60};
  work.DrawRect(255, 27, *Title, title, false);
  const TRect frame = FrameRect();
  for (int32_t slot = 1; slot <= kSlots; ++slot)
    if (SlotValues[static_cast<std::size_t>(slot - 1)] != 0) {
      const TRect r = SlotRect(slot);
      work.DrawRect(r.Left, r.Top, *SlotPictures[static_cast<std::size_t>(slot - 1)], frame, true);
    }
  for (int32_t cell = 1; cell <= kCells; ++cell) {
    const TRect r = CellRect(cell);
    work.DrawRect(r.Left, r.Top, *Cells[static_cast<std::size_t>(cell - 1)], frame, false);
  }
  // A position of (0, 0) means the mouse has not moved since the pick, so nothing is drawn yet.
  // The offset of 40 centres the light on the mouse.
  if (Rav_LightForm && Rav_LightForm->PickedCell != 0 && (DragX != 0 || DragY != 0))
    work.DrawRectAdditive(DragX - 40, DragY - 40, *Drag, frame, true);
}

// ---- the light window ----

TRav_LightForm::TRav_LightForm() {
  SetBounds(0, 380, 800, 120);
  // Remembered before the scene is switched to the light show, so that CloseAndFree can put it
  // back.
  SavedKind = zu_SceneCtrl ? zu_SceneCtrl->Kind : 0;
  TGuiCanvas &canvas = GuiCanvas();
  frame_ = canvas.PictureIndex("cwugon26");
  highlight_ = canvas.PictureIndex("cwugon28");
  const bool simplified = IsSimplifiedText(false);
  const auto add = [this](int32_t x, int32_t y, int32_t w, int32_t h, const char *picture,
                          std::function<void()> click) {
    auto *b = formkit::MakeButton<Tzu_Button>(this, x, y, w, h, picture);
    b->Visible = true;
    b->Enabled = true;
    b->OnClick = std::move(click);
    return b;
  };
  FinishButton = add(302, 66, 48, 20, "yes001", [this] { FinishClicked(); });
  CancelButton = add(450, 66, 48, 20, "yes002", [this] { CancelClicked(); });
  SoundButton = add(332, 18, 17, 20, "ivt005", [this] { OpenSoundList(); });
  PlayButton = add(435, 16, 90, 25, simplified ? "cwugon18" : "cwugon17", [this] { PlaySound(); });
  PreviewButton = add(575, 16, 90, 25, simplified ? "cwugon14" : "cwugon13", [this] { PreviewClicked(); });
  // The negative y places the row buttons above the window, over the builder's picture.
  PrevRowButton = add(744, -147, 21, 31, "cwugon8", [this] { PreviousRow(); });
  NextRowButton = add(744, -72, 21, 31, "cwugon9", [this] { NextRow(); });
  // Held by a raw pointer and registered as a window of its own. Whoever queues it for freeing
  // must set the pointer to null, or the destructor deletes it a second time.
  SoundList = new TRav_WugonPop(2);
  SoundList->Visible = false;
  SoundList->OnSelect = [this](int32_t row) { SelectSound(row); };
  formkit::Register(SoundList);
}

// The sound list is unregistered by whoever closes the window (the window
// manager may be gone when the process ends).
TRav_LightForm::~TRav_LightForm() { delete SoundList; }

TRav_BuildLight &StartLightBuilder() {
  if (Rav_LightForm) {
    // Ownership leaves the global here because the queue frees the old window later; assigning
    // over the global would delete it at once.
    TRav_LightForm *old = Rav_LightForm.release();
    if (old->SoundList) {
      formkit::Unregister(old->SoundList);
      formkit::QueueFree(old->SoundList);
      old->SoundList = nullptr;
    }
    formkit::Unregister(old);
    formkit::QueueFree(old);
  }
  Rav_LightForm = std::make_unique<TRav_LightForm>();
  formkit::Register(Rav_LightForm.get());
  if (zu_MenuHandler)
    zu_MenuHandler->SetFormVisible(Rav_LightForm.get(), true);
  // The builder takes the whole screen, its row buttons and page count by
  // the right edge and its finish and cancel buttons low over the control
  // bar: the side buttons and the second message window step aside and the
  // bar folds, as for a screen game, until the window closes. The chat lines
  // lie over the map's left side, where the stage draws its first slots and
  // lights: they step aside too (the folded bar takes no chat meanwhile).
  QueueHudWindows(false);
  if (zu_MenuHandler && zu_NoteForm)
    zu_MenuHandler->QueueHide(zu_NoteForm);
  Rav_BuildLight = std::make_unique<TRav_BuildLight>();
  return *Rav_BuildLight;
}

void StartLightModify() {
  // This order matters: BeginModify computes the sound count that FillSoundList reads, and both
  // objects exist only after StartLightBuilder.
  StartLightBuilder().BeginModify();
  Rav_LightForm->FillSoundList();
  if (zu_SceneCtrl)
    zu_SceneCtrl->Kind = skLightShow;
}

void TRav_LightForm::FillSoundList() {
  // Held to the number of different sounds, because the loop below draws until it has that many
  // distinct ones and would otherwise never end.
  const int32_t wanted = std::clamp(Rav_BuildLight ? Rav_BuildLight->SoundCount : 0, 0, kLightSoundCount);
  std::vector<std::string> offered;
  while (static_cast<int32_t>(offered.size()) < wanted) {
    const std::string n = IntToStr(Random(kLightSoundCount) + 1);
    // The list is kept sorted as text, so "10" stands before "2". The search finds both a
    // duplicate, which is skipped, and the place to insert.
    const auto at = std::lower_bound(offered.begin(), offered.end(), n);
    if (at == offered.end() || *at != n)
      offered.insert(at, n);
  }
  OfferedSounds = std::move(offered);
  // Rows and OfferedSounds must stay parallel, since SelectSound uses one index for both. The
  // number shown is the row's position, not the sound's: offered {"10", "2"} reads "1." with the
  // name of sound 10.
  SoundList->Rows.clear();
  for (std::size_t k = 0; k < OfferedSounds.size(); ++k)
    SoundList->Rows.push_back(IntToStr(static_cast<int64_t>(k + 1)) + "." +
                              LightSoundName(StrToIntDef(OfferedSounds[k], 0)));
  SoundList->SetItemCount(static_cast<int32_t>(SoundList->Rows.size()));
  formkit::Focus(this);
}

// A row outside the list keeps the earlier choice.
void TRav_LightForm::SelectSound(int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(OfferedSounds.size()))
    return;
  const auto k = static_cast<std::size_t>(row);
  ChosenRowText = SoundList->Rows[k];
  ChosenSound = static_cast<uint16_t>(StrToIntDef(OfferedSounds[k], 0));
  ChosenWave = LightSoundWave(ChosenSound);
}

void TRav_LightForm::OpenSoundList() {
  SoundList->Visible = true;
  SoundList->PopupAt(Left + 164, Top + 37);
}

void TRav_LightForm::PlaySound() {
  if (ChosenSound != 0)
    PlaySoundEffect(ChosenWave, true);
}

void TRav_LightForm::PreviousRow() {
  TRav_BuildLight *b = Rav_BuildLight.get();
  if (!b || b->RowCounter < 2)
    return;
  --b->RowCounter;
  // Two rows are visible at once, so counters 1 and 2 share the first page: going from 3 to 2
  // scrolls back by eight lights, from 2 to 1 only the counter moves.
  if (b->RowCounter >= 2) {
    b->FirstLight -= 8;
    b->LoadPage();
  }
}

void TRav_LightForm::NextRow() {
  TRav_BuildLight *b = Rav_BuildLight.get();
  if (!b || b->RowCounter >= b->RowCount)
    return;
  ++b->RowCounter;
  // Mirrors PreviousRow: the step from 1 to 2 stays on the page and the step to 3 scrolls. If the
  // two tests differed, the lights would drift away from the counter.
  if (b->RowCounter > 2) {
    b->FirstLight += 8;
    b->LoadPage();
  }
}

namespace {

// One byte for each slot, in slot order. The limit of 18 rows of eight lights keeps the numbers at
// 144 or below, within a byte.
std::string SlotBytes(const TRav_BuildLight &b) {
  std::string s;
  for (int32_t v : b.SlotValues)
    s.push_back(static_cast<char>(static_cast<uint8_t>(v)));
  return s;
}

} // namespace

void TRav_LightForm::PreviewClicked() {
  TRav_BuildLight *b = Rav_BuildLight.get();
  if (!b || !b->AllSlotsFilled())
    return;
  if (ChosenSound == 0) {
    SystemNote("请选择音效");
    return;
  }
  // A combined art is not previewed locally: the choice goes out with the partner's id and the
  // window stays open.
  if (b->Mode == kLightCombined) {
    const int32_t partner = zu_CommandForm ? zu_CommandForm->ArtPartnerId : 0;
    SendLightCommand(8, WugonInt32ToBytes(partner) + SlotBytes(*b) + static_cast<char>(ChosenSound));
    return;
  }
  // Only hidden, not closed, so the builder keeps the slots and the sound while the preview runs.
  formkit::Hide(this);
  if (!VEX_EditLight) {
    std::array<uint8_t, 4> lights{};
    for (std::size_t i = 0; i < lights.size(); ++i)
      lights[i] = static_cast<uint8_t>(b->SlotValues[i]);
    OpenLightPreview(OwnRoleId(), 0, lights, ChosenWave, false);
  }
}

void TRav_LightForm::FinishClicked() {
  TRav_BuildLight *b = Rav_BuildLight.get();
  if (!b || !b->AllSlotsFilled()) {
    SystemNote("请挑选武功光影");
    return;
  }
  if (ChosenSound == 0 || !zu_OKCancelForm)
    return;
  // A created art's name is kept as it goes to the server (Big5); the
  // question reads it as typed.
  const std::string shown = b->Mode == kLightModify ? b->ArtName : ServerTextToShown(b->ArtName, TypedTextForm::Big5);
  // The answer comes later, when the window may be gone, so the callback goes through the global
  // instead of holding `this`.
  zu_OKCancelForm->AskWithTag(0, "确定要完成此自创「" + shown + "」武功？", [](bool ok, int32_t) {
    if (Rav_LightForm)
      Rav_LightForm->FinishConfirmed(ok);
  });
}

void TRav_LightForm::FinishConfirmed(bool yes) {
  const TRav_BuildLight *b = Rav_BuildLight.get();
  // A refusal does not return to the editor: command 10 goes out and the window closes just as
  // after a yes.
  if (!yes || !b) {
    SendLightCommand(10);
  } else {
    // The sound follows the slots as one more byte, and this block is the same in all three
    // commands.
    const std::string lights = SlotBytes(*b) + static_cast<char>(ChosenSound);
    switch (b->Mode) {
    case kLightGeneral:
      // The name goes last because its length varies and no length is sent with it; the fields
      // before it have fixed sizes.
      SendLightCommand(4, WugonWordToBytes(b->ArtId) + static_cast<char>(b->CategoryIndex) + lights + b->ArtName);
      break;
    case kLightCombined:
      SendLightCommand(9, WugonWordToBytes(b->ArtId) + WugonWordToBytes(b->PartnerRefArtId) +
                              static_cast<char>(b->CategoryIndex) + lights + b->ArtName);
      break;
    // A change needs neither category nor name, since the art already exists.
    default:
      SendLightCommand(12, WugonWordToBytes(b->ArtId) + lights);
      break;
    }
  }
  CloseAndFree();
}

void TRav_LightForm::CancelClicked() {
  // Cancelling a change sends nothing; cancelling a creation sends the same command 10 as a
  // refused question.
  if (Rav_BuildLight && Rav_BuildLight->Mode != kLightModify)
    SendLightCommand(10);
  CloseAndFree();
}

void TRav_LightForm::CloseAndFree() {
  if (zu_SceneCtrl)
    zu_SceneCtrl->Kind = SavedKind;
  QueueHudWindows(true);
  if (zu_MenuHandler && zu_NoteForm)
    zu_MenuHandler->QueueShow(zu_NoteForm);
  OfferedSounds.clear();
  if (SoundList) {
    // The menu handler must let go of the list before it is freed, or it would keep a dangling
    // pointer.
    if (zu_MenuHandler && zu_MenuHandler->PopForm == SoundList)
      zu_MenuHandler->SetPopForm(nullptr);
    formkit::Unregister(SoundList);
    formkit::QueueFree(SoundList);
    SoundList = nullptr;
  }
  // Builder pointers taken earlier, such as the one in FinishConfirmed, are invalid from here on.
  Rav_BuildLight.reset();
  formkit::CloseAndFreeWindow(this, Rav_LightForm); // frees this window: nothing may follow
}

void TRav_LightForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(frame_, true, Left + 157, Top + 12);
  c.DrawText(kFontSmall, Left + 85, Top + 20, 0, 0x001F, 0, 200, 20, "音效挑选", true);
  c.DrawText(kFontSmall, Left + 170, Top + 21, 0, 0xFFE0, 0, 200, 20, ChosenRowText, true);
}

void TRav_LightForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // A cell being dragged stays highlighted wherever the mouse goes; otherwise the loop looks for
  // the cell under the mouse.
  int32_t cell = PickedCell;
  for (int32_t i = 1; cell == 0 && i <= TRav_BuildLight::kCells; ++i)
    if (TRav_BuildLight::CellRect(i).Contains(handler.MouseX, handler.MouseY))
      cell = i;
  // The highlight starts one pixel left of and above CellRect: 65, 203 for cell 1. Its numbers
  // must change together with that rectangle.
  if (cell != 0)
    GuiCanvas().DrawPicture(highlight_, true, cell <= 8 ? 84 * cell - 19 : 84 * cell - 691, cell <= 8 ? 203 : 287);
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

} // namespace zu
