// Scene change and the scene kinds: the switch to a new scene, the restore
// after a field battle, the re-sent change request, the background music,
// the access rules of forbidden scenes, the refusals on special scenes and
// the game-master jump.
#include <algorithm>
#include <cstring>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/pstring.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "data/settings/zu_gameset.h"
#include "data/tfilelog.h"
#include "data/zu_sound.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "res/pixels.h"
#include "res/zu_graph.h"
#include "scene/scene_links.h"
#include "scene/scene_tables.h"
#include "scene/tdul_draw.h"
#include "scene/tdul_objarray.h"
#include "scene/tparticlesystem.h"
#include "scene/tqi_scenehandle.h"
#include "scene/tw_weathermanager.h"
#include "scene/zu_scene.h"
#include "world/map/thob_gushitem.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_hunter.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_group.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr auto SystemLine = &SystemNote;

std::string AccountName() { return StageSession() ? StageSession()->account : std::string(); }

} // namespace

const char *MusicNameOfKind(int32_t kind) {
  switch (kind) {
  case 2:
    return "SCENE1";
  case 3:
    return "sea";
  case 4:
    return "SCENE2";
  default:
    return "BAK001";
  }
}

uint8_t SceneKindOf(int32_t n, bool afterBattle) {
  if (n / 100 == 96 || n / 100 == 97)
    return skHeadquartersMap;
  if (n == 9902 || n == 9903)
    return skMap16;
  if (n / 1000 == 23 || n / 1000 == 24)
    return skHouseMap;
  static constexpr int32_t kTowns[] = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 8201, 15046, 7, 61};
  for (int32_t t : kTowns)
    if (n == t)
      return skMap16;
  // Two more towns take the 16-pixel ground on a change but the 20-pixel
  // one after a battle.
  if (!afterBattle && (n == 6457 || n == 109))
    return skMap16;
  if (n / 1000 == 9 && !(n >= 9360 && n <= 9363))
    return skMap16;
  return skScene20;
}

void Tzu_SceneCtrl::ChangeScene(uint16_t n) {
  // 1. Forbidden scenes close the client (the change still completes).
  if (!GameMasterFlag && (n == 1800 || n == 1801) && StageLinks().closeAfterDisconnect)
    StageLinks().closeAfterDisconnect();
  // 2. House interiors.
  HomeScene = (n / 1000 == 21 || n / 1000 == 22) ? 1 : 0;
  if (FeatureLinks().homeSceneChanged)
    FeatureLinks().homeSceneChanged(HomeScene == 1);
  // 3.-4. The quiz challenge and the route of scene 6457.
  if (zu_Role) {
    if (n != 1300 && n != 2800 && n != 3300 && n != 8100)
      zu_Role->QuizChallenge = 0;
    if (n == 6457) {
      zu_Role->RouteClickOff = 0;
      zu_Role->SpritesShown = 1;
      zu_Role->LoadAspectPictures();
    } else {
      zu_Role->SpritesShown = 0;
      zu_Role->RouteRunning = 0;
      zu_Role->RouteClickOff = 0;
    }
  }
  // 5. A fresh start.
  if (ParticleSystem)
    ParticleSystem->Clear();
  if (StageLinks().clearPendingWalk)
    StageLinks().clearPendingWalk();
  ChangePending = 0;
  if (ScenePicture && ScenePicture->Pixels)
    FillRows800(ScenePicture->Pixels, 0, 600);
  // 6.-7. The kind and the scene name of the control bar.
  Kind = SceneKindOf(n);
  if (std::string *name = SceneLinks().controlBarSceneName ? SceneLinks().controlBarSceneName() : nullptr)
    GetSceneName(n, *name);
  // 8. Wait for the server's scene-ready message, except on a cart or ferry
  // aboard a ship.
  if (!(zu_Role && zu_Role->RidingCart != 0 && zu_Role->OnBoat != 0))
    WaitingReady = 1;
  ChangeTime = zu_NowTime;
  if (zu_Cursor)
    zu_Cursor->SetShape(11);
  // 9. The fall into the cave.
  if (SceneNo == 9000 && n == 9135)
    SystemLine("咻~你哇的一声跌入洞内");
  // 10.-11.
  SceneNo = n;
  TriggersStoodOn.clear();
  if (Kind == skMap16)
    CityBase = n;
  LookUpWorldOrigin();
  // 12. Music.
  PlaySceneMusic();
  WriteTraceLog(Format("Tzu_SceneCtrl.ChangeScene! map=%d, kind=%d, music=%s", static_cast<int32_t>(n),
                       static_cast<int32_t>(Kind), MusicNameOfKind(MusicKind)));
  // 13.-14. The ground and the own position.
  if (Dul_Draw)
    Dul_Draw->FreeTextures();
  if (Kind == skMap16 && (n == 9902 || n == 9903)) {
    LoadSeaScene(n);
    return;
  }
  if (Kind == skHouseMap) {
    BuildingMap = 1;
    if (FeatureLinks().selectHomePlot)
      FeatureLinks().selectHomePlot();
    // The house's trigger objects, the floor and furniture by the house
    // type, the layer's walk grid, the own position and the view's size.
    if (FeatureLinks().enterHouseScene)
      FeatureLinks().enterHouseScene(n);
    return;
  }
  LoadGroundOfKind(n, true);
  // 15. The trigger objects of the scene.
  if (n / 1000 == 21 || n / 1000 == 22)
    BuildingMap = 0;
  if (Dul_objArray && n / 1000 != 23 && n / 1000 != 24)
    Dul_objArray->LoadMap(n);
  // 16. NPCs and hunters of the new scene.
  // A burst of the scene left ends with it.
  THob_GushItemMrg::FreeSelf();
  if (zu_NPCManager) {
    zu_NPCManager->Clear();
    if (Kind != skHeadquartersMap && Kind != skHouseMap)
      zu_NPCManager->LoadSceneNpcs();
  }
  if (zu_HunterManager && Kind != skHeadquartersMap && Kind != skHouseMap) {
    zu_HunterManager->Clear();
    zu_HunterManager->LoadFromEventPack();
  }
  // 17. The command menu's display mark goes over the own character's head.
  const uint16_t mark = SceneLinks().commandDisplayMark ? SceneLinks().commandDisplayMark() : 0;
  if (mark != 0 && zu_ManManager && zu_ManManager->OwnMan) {
    zu_ManManager->OwnMan->HeadIconOn = 1;
    zu_ManManager->OwnMan->HeadIconValue = mark;
  }
  // 18. Weather.
  ApplySceneWeatherOnChange(n);
}

void Tzu_SceneCtrl::PlaySceneMusic() {
  const int32_t kind = GetMusicKind();
  if (zu_GameSet && zu_GameSet->customMusic && !zu_GameSet->customMusicName.empty())
    PlayMusic(zu_GameSet->customMusicName);
  else if (kind != MusicKind)
    PlayMusic(MusicNameOfKind(kind));
  MusicKind = kind;
}

void Tzu_SceneCtrl::LoadGroundOfKind(uint16_t n, bool fromChange) {
  switch (Kind) {
  case skMap16:
    if (Dul_Draw) {
      Dul_Draw->LoadMapGround(IntToStr(n));
      // An arrival on a blocked cell moves to the region's safe point.
      if (Tzu_Man *own = OwnManOnMap(); own && Dul_Draw->IsCellBlocked(own->X / 16, own->Y / 16)) {
        int32_t x = own->X, y = own->Y;
        Dul_Draw->CorrectArrival(n, x, y);
        Relocate(x, y);
      }
      if (zu_MapCtrl)
        zu_MapCtrl->SetMapSize(Dul_Draw->MapWidth * TDul_Draw::kTile, Dul_Draw->MapHeight * TDul_Draw::kTile);
    }
    // A sailing ship arrives with the own character on the new sea map.
    if (fromChange && zu_Role && zu_Role->OnBoat != 0 && FeatureLinks().sailing && FeatureLinks().sailing())
      FeatureLinks().placeOwnShipAtCharacter();
    // Aboard another's ship the view follows that ship.
    if (fromChange && zu_Role && zu_Role->OnBoat != 0 && zu_Role->OnBoat != zu_Role->RoleId && zu_MapCtrl) {
      if (const std::optional<std::pair<int32_t, int32_t>> ship =
              FeatureLinks().ownShipPosition ? FeatureLinks().ownShipPosition() : std::nullopt) {
        zu_MapCtrl->CenterOn(ship->first, ship->second);
        return;
      }
    }
    break;
  case skScene20:
    // A scene whose record no package holds leaves the place and the view
    // as they are.
    if (QI_SceneHandle && QI_SceneHandle->LoadScene(IntToStr(n))) {
      // A home shows the furniture the server listed for it.
      if ((n / 1000 == 21 || n / 1000 == 22) && StageSession() && !StageSession()->homeFurniture.empty())
        QI_SceneHandle->SetElementStates(
            StageSession()->homeFurniture,
            static_cast<uint8_t>(std::min<size_t>(StageSession()->homeFurniture.size() - 1, 255)));
      if (Tzu_Man *own = OwnManOnMap()) {
        int32_t x = own->X, y = own->Y;
        QI_SceneHandle->FindFreePosition(x, y);
        Relocate(x, y);
      }
      if (zu_MapCtrl)
        zu_MapCtrl->SetMapSize(QI_SceneHandle->SceneWidth, QI_SceneHandle->SceneHeight);
    }
    break;
  case skHeadquartersMap:
    // The headquarters floor with its objects and walk grid, a free own
    // position and the view's size.
    if (FeatureLinks().enterHeadquartersScene)
      FeatureLinks().enterHeadquartersScene(n);
    break;
  default:
    break;
  }
  if (Tzu_Man *own = OwnManOnMap(); own && zu_MapCtrl)
    zu_MapCtrl->CenterOn(own->X, own->Y);
}

void Tzu_SceneCtrl::Relocate(int32_t x, int32_t y) {
  Tzu_Man *own = OwnManOnMap();
  if (!own || (own->X == x && own->Y == y))
    return;
  // At once, facing the direction of the move, standing.
  own->PlaceAt(x, y, DirectionOfStep(own->X, own->Y, x, y));
  if (zu_MsgSender) {
    zu_MsgSender->SendRequest18(3);
    zu_MsgSender->SendStandPosition(x & 0xFFFF, y & 0xFFFF, own->Facing);
  }
}

void Tzu_SceneCtrl::ApplySceneWeatherOnChange(uint16_t n) {
  if (BattleWeather != 0 || !W_WeatherManager)
    return;
  if (W_WeatherManager->Kind == 1) {
    // The scene's own snow follows the scene.
    ApplySceneWeather(n);
    if (W_WeatherManager)
      W_WeatherManager->SceneFlag = SceneHasWeather(n) ? 1 : 0;
  } else if (SceneAllowsWeather(CurrentWeather.Kind)) {
    // The server's weather goes on where the scene lets it; a storm
    // flickers again from now.
    W_WeatherManager->Start(CurrentWeather.Kind, CurrentWeather.Strength);
    if (Lightning)
      LightningTime = zu_NowTime;
  } else {
    W_WeatherManager->Start(0, 2);
    LightningTime = 0;
  }
}

void Tzu_SceneCtrl::LoadSeaScene(uint16_t n) {
  // The sea is a 20-pixel scene; a record no package holds leaves the place
  // and the view as they are.
  if (!QI_SceneHandle || !QI_SceneHandle->LoadScene(IntToStr(n)))
    return;
  Tzu_Man *own = OwnManOnMap();
  if (own) {
    // The stored position moves to a free point without a walk and without
    // telling the server: the ship carries the character.
    int32_t x = own->X, y = own->Y;
    QI_SceneHandle->FindFreePosition(x, y);
    if (x != own->X || y != own->Y)
      own->PlaceAt(x, y, own->Facing);
  }
  if (zu_MapCtrl) {
    zu_MapCtrl->SetMapSize(QI_SceneHandle->SceneWidth, QI_SceneHandle->SceneHeight);
    if (own)
      zu_MapCtrl->CenterOn(own->X, own->Y);
  }
}

void Tzu_SceneCtrl::RestoreSceneAfterBattle() {
  LeaveBattleState();
  Tzu_Man *own = OwnManOnMap();
  // The own character stands.
  if (own)
    own->SetAnimation(0, 0, 8, 100);
  if (zu_ManManager)
    zu_ManManager->SelectedMan = -1;
  Kind = SceneKindOf(own ? own->Scene : SceneNo, true);
  if (Kind == skHouseMap) {
    if (FeatureLinks().setupHouseFloor)
      FeatureLinks().setupHouseFloor(own ? own->Scene : SceneNo);
  } else {
    LoadGroundOfKind(own ? own->Scene : SceneNo, false);
  }
  // The own horse takes its rider again.
  if (own && own->Horse)
    own->Horse->ToggleRide();
  // With EventBattle the event pack would go on with an event for the NPC
  // of SourceNpcId, but which event is not defined (the win and loss events
  // run from message 129 through RunBattleFollowUpEvent): nothing runs here.
  WaitingReady = 0;
  if (zu_Cursor && zu_Cursor->Shape == 11)
    zu_Cursor->SetShape(0);
}

void Tzu_SceneCtrl::RechangeScene() {
  Tzu_Man *own = OwnManOnMap();
  const int32_t ownScene = own ? own->Scene : SceneNo;
  const bool sameGroup = SameSceneGroup(PendingScene, ownScene);
  WriteTraceLog(Format(sameGroup ? "Tzu_SceneCtrl.RechangeScene(ChangeScene)! map=%d, account=%s"
                                 : "Tzu_SceneCtrl.RechangeScene(Sd_ChangeScene)! map=%d, account=%s",
                       static_cast<int32_t>(PendingScene), AccountName().c_str()));
  if (zu_MsgSender)
    zu_MsgSender->SendDialogStateSub5(2);
  ChangeRequestTime = zu_NowTime;
  if (own)
    own->StopWalking();
  if (sameGroup) {
    if (zu_MsgSender)
      zu_MsgSender->SendSceneRequest93(PendingScene, PendingX, PendingY, PendingFacing);
  } else {
    if (StageLinks().sendChangeScene)
      StageLinks().sendChangeScene(PendingScene, PendingX, PendingY, PendingFacing);
  }
  // A team leader takes its members along, on either road.
  if (own && own->Team && own->IsTeamLeader && zu_GroupManager && zu_GroupManager->OwnGroup)
    zu_GroupManager->OwnGroup->SendMembersToScene(PendingScene, static_cast<uint16_t>(PendingX), PendingY,
                                                  PendingFacing);
}

int32_t Tzu_SceneCtrl::GetMusicKind() const {
  Tzu_Man *own = OwnManOnMap();
  const int32_t n = own ? own->Scene : SceneNo;
  const int32_t h = n / 100;
  if (h == 13 || h == 28 || h == 33 || h == 81 || (n >= 20 && n <= 24) || (n >= 56 && n <= 60))
    return 2;
  if (n >= 9801 && n <= 9899)
    return 3;
  return (zu_NowTime & 1) ? 1 : 4;
}

void Tzu_SceneCtrl::CheckHeadquartersAccess() {
  if (HeadquartersCheckOff == 1)
    return;
  const int32_t n = SceneNo;
  // Scenes 9711..9713 would give slots outside the eight owner slots: their
  // headquarters is not known, so they are not checked.
  if (!((n >= 9601 && n <= 9613) || (n >= 9701 && n <= 9705)))
    return;
  int32_t slot = n % 100;
  if (n >= 9606 && n <= 9613)
    slot -= 5;
  if (slot < 1 || slot > 8)
    return;
  // Without the organisation register the owners are not known yet.
  if (!zu_OrgManager)
    return;
  const int32_t owner = zu_OrgManager->headquarterOwners[slot];
  const int32_t own = zu_Role ? zu_Role->GetOrgId() : 0;
  if ((owner == 0 || owner != own) && StageLinks().closeAfterDisconnect)
    StageLinks().closeAfterDisconnect();
}

bool Tzu_SceneCtrl::RefuseInSpecialScene(uint8_t action) {
  static const char *const kActions[8] = {"组队", "PK", "切磋", "交易", "使用挪动仪", "使用轻功", "抓拿公敌", "叫战"};
  uint8_t mask = 0;
  if (SceneNo >= 15935 && SceneNo <= 15949)
    mask = 0x20;
  else if (SceneNo == 17369)
    mask = 0xFF;
  else if (SceneNo >= 17370 && SceneNo <= 17379)
    mask = 0x47;
  if (action > 7 || !(mask & (1u << action)))
    return false;
  SystemLine(std::string("此场景无法") + kActions[action]);
  return true;
}

void Tzu_SceneCtrl::JumpToScene(bool ok, const std::string &text) {
  if (!ok)
    return;
  // "scene-x-y", each part a 16-bit number; anything else is ignored.
  const std::size_t a = text.find('-');
  const std::size_t b = a == std::string::npos ? a : text.find('-', a + 1);
  if (b == std::string::npos)
    return;
  auto part = [](const std::string &s, int32_t &out) {
    int32_t v = 0;
    if (!TryStrToInt(Trim(s), v) || v < 0 || v > 0xFFFF)
      return false;
    out = v;
    return true;
  };
  int32_t scene = 0, x = 0, y = 0;
  if (!part(text.substr(0, a), scene) || !part(text.substr(a + 1, b - a - 1), x) || !part(text.substr(b + 1), y))
    return;
  if (ChangePending != 0)
    return;
  PendingScene = static_cast<uint16_t>(scene);
  PendingX = static_cast<int16_t>(static_cast<uint16_t>(x));
  PendingY = static_cast<uint16_t>(y);
  PendingFacing = 4;
  ChangeRequestTime = zu_NowTime;
  std::string request = "\x9B\x39";
  for (int32_t v : {scene, x, y}) {
    request += static_cast<char>(v & 0xFF);
    request += static_cast<char>((v >> 8) & 0xFF);
  }
  // The server decides whether a game master may jump; the client only asks.
  if (zu_Commute)
    zu_Commute->QueueRequest(request);
  ChangePending = 1;
}

void SetHeadquartersWatch(bool ok, const std::string &text) {
  if (!ok || !zu_MenuHandler)
    return;
  const std::size_t a = text.find('-');
  if (a == std::string::npos)
    return;
  zu_MenuHandler->GmTestScene = StrToIntDef(Trim(text.substr(0, a)), 0);
  zu_MenuHandler->GmTestSeconds = StrToIntDef(Trim(text.substr(a + 1)), 0);
}

} // namespace zu
