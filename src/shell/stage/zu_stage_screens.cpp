// What each stage shows: the windows its entry creates and its exit frees,
// and the per-frame drawing of the stage.
#include "features/growth/tzu_wugonform.h"
#include "features/services/tdul_zonestoreresform.h"
#include "features/services/teaching/tmox_learnrestriction.h"
#include "features/services/teaching/tmox_wugontrain.h"
#include "features/services/teaching/tmox_wugontraininfo.h"
#include "features/services/tmox_applystrongbox.h"
#include "features/services/tmox_gunbulletloaded.h"
#include "features/services/tmox_importantmes.h"
#include "features/services/tmox_jewelbox.h"
#include "features/services/tmox_radar.h"
#include "features/services/tmox_savestuffform.h"
#include "features/services/tmox_wishwindows.h"
#include "features/services/tvex_faceoffform.h"
#include "gui/kits/thob_widgets.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/zu_commute.h"
#include "res/package_check.h"
#include "scene/tdul_grouppicform.h"
#include "scene/tdul_mapform.h"
#include <cstring>

#include "base/le.h"
#include "data/settings/config.h"
#include "data/tfilelog.h"
#include "features/events/event_windows.h"
#include "features/events/tvex_showmap.h"
#include "features/growth/growth_windows.h"
#include "features/growth/tzu_infoform.h"
#include "features/growth/tzu_infoform2.h"
#include "features/lottery/lottery_windows.h"
#include "features/pets/pet_windows.h"
#include "features/sea/rav_cartmenu.h"
#include "features/sea/sea_windows.h"
#include "features/sea/trav_buildship.h"
#include "features/sea/trav_ctrlboat.h"
#include "features/sea/trav_shipwindows.h"
#include "features/services/service_windows.h"
#include "features/services/tdul_store.h"
#include "features/social/social_windows.h"
#include "features/social/tdul_mailforms.h"
#include "features/social/trav_itemform.h"
#include "features/social/trav_orgcompeteprice.h"
#include "features/social/tzu_orgrankforms.h"
#include "features/trade/market_windows.h"
#include "features/trade/tqi_backhandle.h"
#include "features/trade/tqi_bankhandle.h"
#include "features/trade/tqi_playertradehandle.h"
#include "games/table/hob_sharkmenu.h"
#include "games/tqi_dicehandle.h"
#include "gui/gui_canvas.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/trav_chatsettings.h"
#include "hud/chat/trav_stoplisten.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/tzu_noteform2.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_talkform.h"
#include "hud/dialogs/zu_datepops.h"
#include "hud/hud_world.h"
#include "hud/lists/tty_purelistform.h"
#include "hud/system/hud_account_windows.h"
#include "hud/system/tzu_monthcardform.h"
#include "hud/system/tzu_settingsform.h"
#include "hud/system/tzu_sysform.h"
#include "hud/system/zu_formkit.h"
#include "hud/tvex_repairbox.h"
#include "hud/tzu_cardbutton.h"
#include "items/inventory/tzu_itemform.h"
#include "items/windows/item_windows.h"
#include "items/windows/thob_logoutstudy.h"
#include "items/windows/thob_mapform.h"
#include "items/windows/thob_normalform.h"
#include "items/windows/thob_store.h"
#include "items/windows/trav_superpili.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "res/tijl_jpgtobmp.h"
#include "res/tzu_dxsuritemdb.h"
#include "res/zu_file.h"
#include "scene/zu_scene.h"
#include "shell/login/zu_darkcodeform.h"
#include "shell/login/zu_loginform.h"
#include "shell/login/zu_newroleform.h"
#include "shell/recharge/zu_rechargeforms.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/tform1.h"
#include "text/textmode.h"

namespace zu {

std::unique_ptr<TDirectDrawSurface> JpegToSurface(std::vector<uint8_t> bytes, std::string *damage) {
  const auto refuse = [damage](const std::string &why) {
    if (damage)
      *damage = why;
    return nullptr;
  };
  TIJL_JpgToBmp jpeg;
  if (!jpeg.OpenBytes(std::move(bytes)))
    return refuse("not a readable JPEG picture: " + jpeg.LastError());
  const int32_t w = jpeg.Width(), h = jpeg.Height();
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096)
    return refuse("a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
  auto surface = std::make_unique<TDirectDrawSurface>(w, h);
  SurfaceView view;
  if (!surface->Lock(view))
    return nullptr;
  // The rows decode straight into the surface.
  const bool decoded = jpeg.DecodeTo565(view.pixels, view.pitch);
  surface->Unlock();
  if (!decoded)
    return refuse("its picture data does not decode: " + jpeg.LastError());
  if (damage && jpeg.DamageWarnings() > 0)
    *damage = "its picture data is damaged (" + std::to_string(jpeg.DamageWarnings()) +
              " times the decoder had to fill in missing or corrupt bytes)";
  return surface;
}

std::string LoginBackgroundFile(int32_t languageType) { return languageType == 2 ? "backpic_gat.jpg" : "backpic.jpg"; }

namespace {

void LoadLoginBackground(std::unique_ptr<TDirectDrawSurface> &background) {
  std::string bytes, damage;
  background.reset();
  const std::string file = LoginBackgroundFile(LanguageType);
  if (!ReadWholeFile(ClientFolder() + file, bytes))
    return;
  background = JpegToSurface(std::vector<uint8_t>(bytes.begin(), bytes.end()), &damage);
  // The login screen goes on with what could be drawn, but a damaged
  // background is said, not left to pass as the picture.
  if (!damage.empty())
    WriteErrorLog("login background " + file + ": " + damage);
}

// The mall and month-card coins stand where the battle's own panel shows
// the fighter's life at the top right, and over a screen game's table; like
// the side column, they stay out of a field battle and of a screen game and
// come back with the map.
class TMoneyButton final : public Tzu_DragButton {
public:
  using Tzu_DragButton::Tzu_DragButton;
  void Render(Tzu_MenuHandler &handler) override {
    if (!FieldBattleRunning() && !(zu_SceneCtrl && zu_SceneCtrl->MiniGameActive))
      Tzu_DragButton::Render(handler);
  }
};

} // namespace

void Tzu_StageCtrl::LoadNewsPicture() {
  Tzu_MrgFile package(DataRoot + "pic\\newinfo.mrg");
  const char *const name = IsSimplifiedText(false) ? "ver001s" : "ver001";
  const int32_t index = package.IndexOf(name);
  if (index < 0)
    throw EInOutError(std::string("news picture ") + name + " not found in pic\\newinfo.mrg");
  std::string damage;
  background = JpegToSurface(package.ReadEntry(index), &damage);
  if (!damage.empty())
    WriteErrorLog(std::string("news picture ") + name + " of pic\\newinfo.mrg: " + damage);
}

void Tzu_StageCtrl::FreeNewsPictures() {
  background.reset();
  newsSecond.reset();
}

void Tzu_StageCtrl::EnterLoginScreen() {
  try {
    LoadLoginBackground(background);
  } catch (...) {
    background.reset(); // the screen goes on without its background
  }
  zu_LoginForm = std::make_unique<Tzu_LoginForm>();
  zu_DarkCodeForm = std::make_unique<Tzu_DarkCodeForm>();
  if (zu_MenuHandler) {
    zu_MenuHandler->RegisterForm(zu_LoginForm.get());
    zu_MenuHandler->SetFormVisible(zu_LoginForm.get(), true);
    zu_MenuHandler->RegisterForm(zu_DarkCodeForm.get());
  } else {
    zu_LoginForm->SetVisible(true);
  }
  if (!remembered.account.empty()) {
    // The automatic login after an automatic reconnect exit, with the login
    // this session remembered in memory.
    zu_LoginForm->SetCredentials(remembered.account, remembered.password);
    ConnectAndLogin(remembered.account, remembered.password);
    if (zu_Cursor)
      zu_Cursor->SetShape(11);
  }
}

void Tzu_StageCtrl::FreeLoginWindows() {
  // The real-name and card windows of the login road.
  FreeAccountWindows();
  Tvex_ShowMap::FreeView();
  if (zu_ChannelPop) {
    if (zu_MenuHandler)
      zu_MenuHandler->UnregisterForm(zu_ChannelPop.get());
    zu_ChannelPop.reset();
  }
  if (zu_MenuHandler) {
    zu_MenuHandler->UnregisterForm(zu_LoginForm.get());
    zu_MenuHandler->UnregisterForm(zu_DarkCodeForm.get());
  }
  zu_LoginForm.reset();
  zu_DarkCodeForm.reset();
  if (freeBackgroundOnLoginExit)
    background.reset();
}

void Tzu_StageCtrl::EnterRoleCreation() {
  zu_NewRoleForm = std::make_unique<Tzu_NewRoleForm>();
  zu_NewRoleForm->focus = 0;
  zu_MonthPop = std::make_unique<Tzu_MonthPop>();
  zu_DatePop = std::make_unique<Tzu_DatePop>();
  if (zu_MenuHandler) {
    zu_MenuHandler->RegisterForm(zu_MonthPop.get());
    zu_MenuHandler->RegisterForm(zu_DatePop.get());
  }
  // Focusing the name entry brings the window up.
  if (zu_MenuHandler) {
    zu_MenuHandler->RegisterForm(zu_NewRoleForm.get());
    zu_NewRoleForm->FocusEntry(0);
  } else {
    zu_NewRoleForm->SetVisible(true);
  }
}

void Tzu_StageCtrl::FreeRoleCreation() {
  if (zu_MenuHandler) {
    zu_MenuHandler->UnregisterForm(zu_NewRoleForm.get());
    zu_MenuHandler->UnregisterForm(zu_MonthPop.get());
    zu_MenuHandler->UnregisterForm(zu_DatePop.get());
    if (zu_MenuHandler->Popup == zu_MonthPop.get() || zu_MenuHandler->Popup == zu_DatePop.get())
      zu_MenuHandler->Popup = nullptr;
  }
  zu_NewRoleForm.reset();
  zu_MonthPop.reset();
  zu_DatePop.reset();
  background.reset();
}

void Tzu_StageCtrl::CreateWorldWindows() {
  // The claim bag comes first; a new stay in the world starts a new one.
  QI_BackHandle = std::make_unique<TQI_BackHandle>();
  zu_NoteForm = new Tzu_NoteForm();
  if (zu_MenuHandler) {
    zu_MenuHandler->RegisterForm(zu_NoteForm);
    zu_MenuHandler->SetFormVisible(zu_NoteForm, true);
  }
  CreateNoteForm2();
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  if (zu_MenuHandler) {
    zu_MenuHandler->RegisterForm(zu_ControlForm.get());
    zu_MenuHandler->SetFormVisible(zu_ControlForm.get(), true);
  }
  if (!(zu_Commute && zu_Commute->useSecondSocket)) {
    CreateSysButtons();
    for (int32_t tag = 0; tag < 2; ++tag) {
      auto *b = new TMoneyButton(nullptr);
      b->SetBounds(660 + 50 * tag, 5, 44, 44);
      b->Picture = GuiCanvas().PictureIndex(tag == 0 ? "Btn211" : "Btn212");
      b->ID = tag;
      b->OnClick = [](int32_t id) {
        if (zu_StageCtrl)
          zu_StageCtrl->MoneyButtonClick(id);
      };
      b->OnDrop = [](Tzu_DragButton *, TObject *) {
        if (zu_StageCtrl)
          zu_StageCtrl->SaveMoneyButtons();
      };
      moneyButtons[static_cast<std::size_t>(tag)] = b;
      if (zu_MenuHandler) {
        zu_MenuHandler->RegisterForm(b);
        zu_MenuHandler->SetFormVisible(b, true);
      } else {
        b->SetVisible(true);
      }
    }
    try {
      LoadMoneyButtons();
    } catch (const std::exception &) {
      // A layout that cannot be read or written leaves the buttons in place.
    }
  }
  // The two vehicle buttons stay hidden until a ride's inside view.
  CreateCartButtons();
  Rav_CartSwitchButton->OnClick = [] {
    if (zu_StageCtrl)
      zu_StageCtrl->ToggleVehicleInside();
  };
  Rav_CartAlightButton->OnClick = [] {
    if (zu_StageCtrl)
      zu_StageCtrl->AskAlightFromButton();
  };
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  zu_InfoForm = std::make_unique<Tzu_InfoForm>();
  zu_InfoForm->SetVisible(false);
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(zu_InfoForm.get());
  zu_InfoForm2 = std::make_unique<Tzu_InfoForm2>();
  zu_InfoForm2->SetVisible(false);
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(zu_InfoForm2.get());
  zu_SysForm = std::make_unique<Tzu_SysForm>();
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(zu_SysForm.get());
  zu_WugonForm = std::make_unique<Tzu_WugonForm>();
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(zu_WugonForm.get());
  zu_TalkForm = new Tzu_TalkForm();
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(zu_TalkForm);
  CreateItemWindows();
  zu_ChannelPop = std::make_unique<Tzu_ChannelPop>();
  zu_SelectTalkerForm = std::make_unique<Tzu_SelectTalkerForm>();
  zu_TalkerPop = std::make_unique<Tzu_TalkerPop>();
  Dul_MapForm = std::make_unique<TDul_MapForm>();
  Dul_GroupPicForm = std::make_unique<TDul_GroupPicForm>();
  if (zu_MenuHandler)
    for (Tzu_GrBasic *w :
         std::initializer_list<Tzu_GrBasic *>{zu_CommandForm.get(), zu_ChannelPop.get(), zu_SelectTalkerForm.get(),
                                              zu_TalkerPop.get(), Dul_MapForm.get(), Dul_GroupPicForm.get()})
      zu_MenuHandler->RegisterForm(w);
  zu_ControlForm->SelectChannel(2);
  // Outside the cross-server mode the region map window is made at once.
  if (!CrossServerMode()) {
    Tvex_ShowMap::CreateView();
    EnsureMapForm();
    CreateNoticeMarquee();
  }
}

std::string Tzu_StageCtrl::MoneyButtonFile() const {
  return DataRoot + "prlfile\\MoneyBtn" + std::to_string(ownRoleId) + ".prl";
}

void Tzu_StageCtrl::MoneyButtonClick(int32_t tag) {
  if (tag == 0)
    OpenItemMall();
  if (tag == 1 && !(zu_MonthCardForm && zu_MonthCardForm->Visible))
    OpenMonthCardForm();
}

void Tzu_StageCtrl::SaveMoneyButtons() {
  std::string data;
  for (Tzu_DragButton *b : moneyButtons) {
    PutI32LE(data, b ? b->Left : 0);
    PutI32LE(data, b ? b->Top : 0);
  }
  WriteWholeFile(MoneyButtonFile(), data);
}

void Tzu_StageCtrl::LoadMoneyButtons() {
  std::string data;
  if (ReadWholeFile(MoneyButtonFile(), data)) {
    for (std::size_t i = 0; i < 2 && (i + 1) * 8 <= data.size(); ++i) {
      if (Tzu_DragButton *b = moneyButtons[i]) {
        b->SetLeft(static_cast<int32_t>(GetU32LE(data.data() + i * 8)));
        b->SetTop(static_cast<int32_t>(GetU32LE(data.data() + i * 8 + 4)));
      }
    }
  }
  if (!FileExists(MoneyButtonFile()))
    SaveMoneyButtons();
}

void Tzu_StageCtrl::FreeWorldWindows() {
  // Every window the world entry creates is freed here (the item tooltip
  // and the inventory with the item windows, the maze map with its view);
  // the feature windows opened in the world go with their own groups.
  FreeAccountWindows();
  Tvex_ShowMap::FreeView();
  FreeItemWindows();
  FreeTradeWindows();
  FreeStoreWindows();
  FreeNoticeWindows();
  FreeRechargeWindows();
  FreeNormalForm();
  FreeLogoutStudy();
  FreeStorageBag();
  FreeItemUseWindows();
  FreeSettingsWindows();
  FreeItemFeatureWindows();
  FreeGrowthWindows();
  FreeEventWindows();
  FreeLotteryWindows();
  FreeSocialWindows();
  FreeServiceWindows();
  FreeMarketWindows();
  FreeSeaWindows();
  FreePetWindows();
  FreePureListForm();
  QI_DiceHandle.reset();
  QI_MultiDiceHandle.reset();
  formkit::FreeOwnedNow(Hob_store);
  FreeSharkWindows();
  formkit::FreeOwnedNow(zu_SysForm);
  FreeSysButtons();
  formkit::FreeOwnedNow(Dul_GroupPicForm);
  FreeNoticeMarquee();
  FreeWishWindows();
  FreeRadarWindows();
  FreeMaterialStore();
  FreeStylePickers();
  formkit::FreeOwnedNow(Dul_MapForm, zu_TalkerPop, zu_SelectTalkerForm, zu_ChannelPop, zu_ChannelForm);
  // The headquarters, storage and ship windows of the world's messages.
  // The bank operation and the claim bag end with the stay in the world;
  // their windows go with them.
  QI_BankHandle.reset();
  QI_BackHandle.reset();
  formkit::FreeOwnedNow(Rav_ItemForm, Rav_MainSelForm, Rav_SeaSupply, Rav_SelReBuildShip, Rav_DoNewBoat);
  Rav_BuildShip.reset();
  formkit::FreeOwnedNow(Rav_CtrlBoat, zu_InfoForm, zu_InfoForm2, zu_WugonForm, zu_CommandForm, zu_ControlForm);
  FreeCartButtons();
  FreeCartWindows();
  for (Tzu_DragButton *&b : moneyButtons)
    formkit::FreeGlobalsNow(b);
  FreeStopListen();
  FreeMailWindows();
  FreeOrgRankWindows();
  FreeChatSettingsWindows();
  FreeNoteForm2();
  formkit::FreeGlobalsNow(zu_TalkForm, zu_NoteForm);
  formkit::FreeOwnedNow(mox_JewelBox);
  // The storage windows likewise: left to the statics, they would outlive
  // the window manager they unregister from.
  formkit::FreeOwnedNow(mox_SaveStuffForm, vex_SaveStuffForm);
  // And the arts teaching windows (one outlived the window manager at the
  // end of a hostile-gateway run).
  formkit::FreeOwnedNow(mox_WuGonTrain, mox_WuGonTrainInfo, mox_LearnRestriction);
  // The hint box of the stores, the gun loading and the strong-box
  // application windows are opened only in the world and go with it.
  formkit::FreeOwnedNow(Hob_ShowHint, mox_GunBulletLoaded, mox_ApplyStrongBox);
}

void Tzu_StageCtrl::CreateItemIcons() {
  const uint8_t level = VideoLevel;
  ItemIconCapacity = level >= 2 ? 200 : 100;
  SceneIconCapacity = level >= 2 ? 80 : 40;
  zu_DXSurItemDB = std::make_unique<Tzu_DXSurItemDB>(level >= 1);
  // A damaged icon package leaves its icons out (its bad entries read as
  // missing); the log says which file is at fault.
  try {
    OpenWholePackage(DataRoot + "pic\\items.mrg", "pic\\items.mrg");
  } catch (const EDamagedFile &e) {
    WriteErrorLog(std::string("item icons: ") + e.what());
  }
  zu_DXSurItemDB->OpenPackages(DataRoot + "pic\\items.mrg");
}

void Tzu_StageCtrl::RestoreStagePictures() {
  switch (currentStage) {
  case stNews:
    LoadNewsPicture();
    break;
  case stWorld:
    CreateItemIcons();
    break;
  default:
    LoadLoginBackground(background);
    break;
  }
}

void Tzu_StageCtrl::Draw() {
  TDirectDrawSurface *back = Form1 && Form1->DXDraw1 ? Form1->DXDraw1->Surface() : nullptr;
  if (!back)
    return;
  if (currentStage <= stRoleCreation) {
    if (background)
      back->Draw(0, 0, *background, true);
  } else if (currentStage == stWorld && zu_SceneCtrl) {
    SurfaceView view;
    if (back->Lock(view) && view.width >= 800 && view.height >= 600) {
      zu_SceneCtrl->ComposeFrame(view.pixels, view.pitch);
      back->Unlock();
    }
    DrawSurfaceOverlay(*back);
  }
}

void Tzu_StageCtrl::DrawSurfaceOverlay(TDirectDrawSurface &back) {
  if (!zu_SceneCtrl)
    return;
  zu_SceneCtrl->Draw(back);
  if (zu_SceneCtrl->Kind != skMiniGame)
    return;
  SurfaceView view;
  if (back.Lock(view) && view.width >= 800 && view.height >= 600)
    zu_SceneCtrl->DrawMiniGameOverlay(view.pixels, view.pitch);
  back.Unlock();
}

} // namespace zu
