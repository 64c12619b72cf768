/*
 * Lets the player move bullets between the role's bag entries and one gun, telling the server of
 * each accepted move with sub-code 7 (load) or 8 (unload). ChooseGunToLoad checks the choice and
 * shows the window, creating it when missing; the constructor stores the gun index in the command
 * form, and later steps look the gun up again through SelectedGunRecord. Drops only send a request
 * and adjust BulletsInBag, while right clicks also move the bullet between the two grids here.
 * Shots and FreeCapacity are only read in this code, so the texts in Render follow the gun record
 * and not the grids.
 */
#include "features/services/tmox_gunbulletloaded.h"

#include <algorithm>
#include <string>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/pstring.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_grid.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/zu_listkit.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

// Owns the single window until CloseAndFree releases it to the free queue.
std::unique_ptr<Tmox_GunBulletLoaded> mox_GunBulletLoaded;

namespace {

constexpr uint16_t kGunLabelColour = 0x001F;
constexpr uint8_t kGunBagTag = 1, kGunMagazineTag = 2;
// Used as 499 + 1, so a right click asks for a gap of 500 ms; drops do not check it.
constexpr uint32_t kGunMoveGapMs = 499;

// The result points into the Guns vector, so it is fetched anew for each use and not kept across
// calls that may change the list.
const Tzu_CommandForm::TGunRecord *SelectedGunRecord() {
  const Tzu_CommandForm *menu = zu_CommandForm.get();
  // SelectedGun is 1-based: with two guns, 1 and 2 are accepted, while 0 and 3 give null.
  if (!menu || menu->SelectedGun < 1 || menu->SelectedGun > static_cast<int32_t>(menu->Guns.size()))
    return nullptr;
  return &menu->Guns[static_cast<std::size_t>(menu->SelectedGun - 1)];
}

// Counts bag entries, one bullet each, whatever value word an entry holds.
int32_t GunBulletsCarried() {
  if (!zu_Role)
    return 0;
  int32_t n = 0;
  // The clamp keeps the loop within the bag array even if the used count is out of range.
  for (int32_t i = 0; i < std::clamp(zu_Role->UsedCount[3], 0, kBagEntries); ++i)
    n += zu_Role->Bags[3][i].ItemId == Tmox_GunBulletLoaded::kBullet ? 1 : 0;
  return n;
}

} // namespace

Tmox_GunBulletLoaded::Tmox_GunBulletLoaded(int32_t gunIndex) {
  SetBounds(160, 30, 570, 449);
  Visible = true;
  Enabled = true;
  TGuiCanvas &canvas = GuiCanvas();
  picture_ = canvas.PictureIndex("lote06");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 525, 25, 16, 16, "cls002");
  // CloseAndFree does the hiding itself, together with the modal lock and the registration.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseAndFree(); };
  CloseButton->SetEnabled(true);
  CloseButton->SetVisible(true);
  CornerPicture = canvas.PictureIndex("bullet05");
  // Loads bullet01 to bullet04, in the order of the corner positions in Paint.
  for (int32_t i = 0; i < 4; ++i)
    FramePictures[static_cast<std::size_t>(i)] = canvas.PictureIndex("bullet0" + std::to_string(i + 1));
  CellPicture = canvas.PictureIndex("itmcell");
  ScrollPicture = canvas.PictureIndex("itmscrl");

  // Must come before the SelectedGunRecord call below, which reads this index to find the
  // capacity.
  if (zu_CommandForm)
    zu_CommandForm->SelectedGun = gunIndex;
  BagGrid = new TRav_Grid(this);
  BagGrid->SetBounds(35, 202, 232, 168);
  BagGrid->Visible = true;
  BagGrid->Enabled = true;
  BagGrid->SetBackgroundPicture("market03");
  BagGrid->Build(4, 5, kGunBagTag, 0);
  BagGrid->CreateScrollBar({213, 0, 231, 160}, "scr001", {213, 5, 231, 25}, "scr002", {213, 140, 231, 160}, "scr003",
                           {214, 28, 230, 48}, 110, 4);
  BulletsInBag = 0;
  if (zu_Role)
    for (int32_t i = 0; i < std::clamp(zu_Role->UsedCount[3], 0, kBagEntries); ++i) {
      const TRoleItemEntry &e = zu_Role->Bags[3][i];
      if (e.ItemId != kBullet)
        continue;
      // Each entry keeps its own value and extra byte, since LoadOne needs them to remove the
      // clicked bullet.
      BagGrid->AppendItemToPage(1, e.ItemId, e.Value, e.Extra, 1);
      ++BulletsInBag;
    }
  const Tzu_CommandForm::TGunRecord *gun = SelectedGunRecord();
  // Loaded plus free places: 3 shots and 5 free give 8. The cap of 255 keeps the sum within the
  // byte.
  Capacity = gun ? static_cast<uint8_t>(std::min(255, gun->Shots + gun->FreeCapacity)) : 0;
  // Without capacity MagazineGrid stays null, so code outside this block must test it before use.
  if (Capacity > 0) {
    MagazineGrid = new TRav_Grid(this);
    MagazineGrid->SetBounds(387, 200, 44, 44);
    MagazineGrid->Visible = true;
    MagazineGrid->Enabled = true;
    // At most four cells show at once; a capacity of 2 builds two, one of 8 builds four and relies
    // on the scroll bar.
    MagazineGrid->Build(static_cast<uint8_t>(std::min<int32_t>(Capacity, 4)), 1, kGunMagazineTag, 0);
    if (Capacity >= 4)
      MagazineGrid->CreateScrollBar({44, 0, 58, 164}, "scr001", {44, 0, 58, 14}, "scr002", {44, 150, 58, 164}, "scr003",
                                    {45, 16, 57, 28}, 120, 4);
    // The gun record holds only a number of shots, so each loaded bullet gets the fixed value 200
    // and extra 0.
    for (int32_t i = 0; gun && i < gun->Shots; ++i)
      MagazineGrid->AppendItemToPage(1, kBullet, 200, 0, 1);
    MagazineGrid->OnDropQuery = [this](uint16_t, uint16_t, uint8_t, uint8_t onto, uint16_t, const std::string &) {
      // Onto a loaded cell the bullets change places: no free space needed.
      return onto ? LoadDisplaced() : LoadDropped();
    };
    // If an exchange runs both a load and an unload handler, requests 7 and 8 both go out and
    // BulletsInBag ends where it began.
    MagazineGrid->OnSwapQuery = [this](uint16_t, uint16_t, uint8_t, uint8_t, uint16_t, const std::string &) {
      return UnloadDisplaced();
    };
    MagazineGrid->OnCellRightClick = [this](uint16_t, uint16_t value, uint8_t extra, uint8_t, int32_t, int32_t) {
      UnloadOne(value, extra);
    };
  }
  // Set outside the capacity block because the bag grid exists for any gun.
  BagGrid->OnDropQuery = [this](uint16_t, uint16_t, uint8_t, uint8_t, uint16_t, const std::string &) {
    return UnloadDropped();
  };
  BagGrid->OnSwapQuery = [this](uint16_t, uint16_t, uint8_t, uint8_t, uint16_t, const std::string &) {
    return LoadDisplaced();
  };
  BagGrid->OnCellRightClick = [this](uint16_t, uint16_t value, uint8_t extra, uint8_t, int32_t, int32_t) {
    LoadOne(value, extra);
  };
  // Starts the gap at creation, so a right click straight after opening is ignored too.
  LastMove = zu_NowTime;
}

Tmox_GunBulletLoaded::~Tmox_GunBulletLoaded() = default;

void Tmox_GunBulletLoaded::ShowModal() {
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

// The close button's own click runs this, so the window is queued for freeing and not deleted on
// the spot.
void Tmox_GunBulletLoaded::CloseAndFree() {
  formkit::Modal(false, this);
  formkit::Unregister(this);
  SetVisible(false);
  // release() empties the global at once, so ChooseGunToLoad can create a new window while this
  // one still waits in the queue.
  if (mox_GunBulletLoaded.get() == this)
    formkit::QueueFree(mox_GunBulletLoaded.release()); // frees this window: nothing may follow
}

// The payload names the gun by id word, value word and quality byte; the moved bullet is not part
// of it. Nothing is sent without a selected gun.
void Tmox_GunBulletLoaded::SendGunRequest(int32_t subCode) {
  const Tzu_CommandForm::TGunRecord *gun = SelectedGunRecord();
  if (!gun || !zu_MsgSender)
    return;
  zu_MsgSender->SendCategory163Command(subCode, listkit::WordField(gun->ItemId) + listkit::WordField(gun->Value) +
                                                    listkit::ByteField(gun->Quality));
}

// Returning false refuses the drop, so a full gun sends no request and leaves the count alone.
bool Tmox_GunBulletLoaded::LoadDropped() {
  const Tzu_CommandForm::TGunRecord *gun = SelectedGunRecord();
  if (!gun || gun->FreeCapacity == 0) {
    SystemNote("你的枪枝已无法再装填子弹了");
    return false;
  }
  SendGunRequest(7);
  --BulletsInBag;
  return true;
}

// Skips the free-space test of LoadDropped, since a full magazine can still exchange a bullet.
bool Tmox_GunBulletLoaded::LoadDisplaced() {
  SendGunRequest(7);
  --BulletsInBag;
  return true;
}

bool Tmox_GunBulletLoaded::UnloadDropped() {
  SendGunRequest(8);
  ++BulletsInBag;
  return true;
}

bool Tmox_GunBulletLoaded::UnloadDisplaced() { return UnloadDropped(); }

// All tests come before the request, so a refused click changes neither the grids, the count nor
// LastMove.
void Tmox_GunBulletLoaded::LoadOne(uint16_t value, uint8_t extra) {
  if (!TicksPassed(LastMove, zu_NowTime, kGunMoveGapMs + 1))
    return;
  const Tzu_CommandForm::TGunRecord *gun = SelectedGunRecord();
  if (!gun || gun->FreeCapacity == 0) {
    SystemNote("你的枪枝已无法再装填子弹了");
    return;
  }
  if (!MagazineGrid)
    return;
  SendGunRequest(7);
  --BulletsInBag;
  BagGrid->RemoveItem(kBullet, value, extra, 1, -1);
  // The bullet takes on 200 and 0 here, as the constructor gives loaded ones; its bag value is not
  // kept.
  MagazineGrid->AppendItemToPage(1, kBullet, 200, 0, 1);
  LastMove = zu_NowTime;
}

void Tmox_GunBulletLoaded::UnloadOne(uint16_t value, uint8_t extra) {
  if (!TicksPassed(LastMove, zu_NowTime, kGunMoveGapMs + 1) || !MagazineGrid)
    return;
  SendGunRequest(8);
  ++BulletsInBag;
  MagazineGrid->RemoveItem(kBullet, value, extra, 1, -1);
  // The bullet returns to the bag grid with the value and extra it had in the magazine cell.
  BagGrid->AppendItemToPage(1, kBullet, value, extra, 1);
  LastMove = zu_NowTime;
}

void Tmox_GunBulletLoaded::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(picture_, true, Left, Top);
  c.DrawPicture(CornerPicture, true, Left + 59, Top + 31);
  const int32_t corners[4][2] = {{11, 11}, {530, 11}, {11, 408}, {530, 408}};
  for (int32_t i = 0; i < 4; ++i)
    c.DrawPicture(FramePictures[static_cast<std::size_t>(i)], true, Left + corners[i][0], Top + corners[i][1]);
  BagGrid->Paint();
  if (MagazineGrid)
    MagazineGrid->Paint();
  // Matches the constructor's scroll bar condition: from 4 on, four cells and the bar are drawn.
  // Below that there is one cell per place, so a capacity of 2 draws those at 200 and 241.
  if (Capacity >= 4) {
    for (int32_t y : {200, 242, 283, 325})
      c.DrawPicture(CellPicture, true, Left + 385, Top + y);
    c.DrawPicture(ScrollPicture, true, Left + 429, Top + 200);
    return;
  }
  if (Capacity >= 1)
    c.DrawPicture(CellPicture, true, Left + 385, Top + 200);
  if (Capacity >= 2)
    c.DrawPicture(CellPicture, true, Left + 385, Top + 241);
  if (Capacity >= 3)
    c.DrawPicture(CellPicture, true, Left + 385, Top + 283);
}

void Tmox_GunBulletLoaded::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // Comes before the texts, which would otherwise be covered by the background picture.
  Paint();
  const Tzu_CommandForm::TGunRecord *gun = SelectedGunRecord();
  const std::string name = gun ? listkit::ItemName(gun->ItemId) : std::string();
  formkit::DrawAt(*this, 44, 25, "枪枝名称: " + name, kGunLabelColour, 210, 20);
  formkit::DrawAt(*this, 271, 258, "攻击范围: ", kGunLabelColour, 210, 20);
  formkit::DrawAt(*this, 271, 288, "目前弹量: " + IntToStr(gun ? gun->Shots : 0), kGunLabelColour, 210, 20);
  formkit::DrawAt(*this, 271, 318, "剩余空间: " + IntToStr(gun ? gun->FreeCapacity : 0), kGunLabelColour, 210, 20);
  formkit::DrawAt(*this, 44, 178, "剩余弹量: " + IntToStr(BulletsInBag), kGunLabelColour, 210, 20);
  // Set before the children render, so a child that sets Hover afterwards takes precedence over
  // the window.
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

void ChooseGunToLoad(int32_t gun) {
  const Tzu_CommandForm *menu = zu_CommandForm.get();
  if (!menu || gun < 1 || gun > static_cast<int32_t>(menu->Guns.size()))
    return;
  // Both must be 0 to refuse: with no bullets carried but 2 shots loaded, the window still opens
  // for unloading.
  if (GunBulletsCarried() == 0 && menu->Guns[static_cast<std::size_t>(gun - 1)].Shots == 0) {
    SystemNote("你身上没有子弹可装填, 这把枪也没有子弹可取出");
    return;
  }
  // Registration belongs to creation only; a window that already exists is just shown again.
  if (!mox_GunBulletLoaded) {
    mox_GunBulletLoaded = std::make_unique<Tmox_GunBulletLoaded>(gun);
    formkit::Register(mox_GunBulletLoaded.get());
  }
  mox_GunBulletLoaded->ShowModal();
}

} // namespace zu
