// The mini-game host of the scene controller: the effect that starts a game
// at an NPC, the start (scene kind 3, the HUD hidden, the start request),
// the routing of the frame, the drawing and the mouse to the running game,
// and the end, which reports the result to the server or to the event that
// started the game, shows the reward lines and gives the scene back. The
// dice table (scene kind 4) is routed here too.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "data/tfilelog.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_grbasic.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_texttables.h"
#include "platform/cursor.h"
#include "platform/input.h"
#include "scene/command_cursor.h"
#include "scene/minigame_kinds.h"
#include "scene/scene_links.h"
#include "scene/scene_tables.h"
#include "scene/tdul_eventpack.h"
#include "scene/tdul_objarray.h"
#include "scene/tw_weathermanager.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr auto Line = &SystemNote;

uint16_t OwnSchool() {
  const Tzu_Man *own = OwnManOnMap();
  return own && own->Player ? own->Player->schoolId : 0;
}

std::string SchoolName(int32_t school) {
  return school >= 10 && school <= 41 ? SchoolNames[school - 10] : std::string();
}

std::string ArtName(int32_t art) {
  const auto &name = FeatureLinks().artName;
  return name ? name(art) : std::string();
}

constexpr int32_t kGrabCursorOpen = 16;
constexpr int32_t kHiddenCursor = -1;

// The level of skill `artId` in the own role's skill list: the first entry
// holding it, or the last; -1 without one.
int32_t SkillLevel(int32_t artId, bool last) {
  if (!zu_Role)
    return -1;
  int32_t level = -1;
  const int32_t count = std::min<int32_t>(zu_Role->SkillCount, 50);
  for (int32_t i = 0; i < count; ++i)
    if (zu_Role->Skills[i].ArtId == artId) {
      level = zu_Role->Skills[i].Level;
      if (!last)
        break;
    }
  return level;
}

// The birds of game 5 by the own level of the bird-grabbing art.
int32_t BirdCount() {
  const int32_t level = SkillLevel(2503, false);
  if (level >= 1 && level <= 20)
    return 9;
  if (level >= 21 && level <= 45)
    return 18;
  if (level >= 46 && level <= 70)
    return 27;
  if (level >= 71 && level <= 300)
    return 36;
  return 18;
}

// The paper game's difficulty, 1..10, from the own paper-cutting art. The
// level above 48 gives the top; below it the level's place in its band of
// 40 decides, held to the ten difficulties the game has.
int32_t PaperDifficulty() {
  const int32_t level = SkillLevel(3202, true);
  const int32_t a = level < 0 ? 0 : level >= 49 ? 9 : level % 40;
  return std::clamp(a + 1, 1, 10);
}

// Game 18's level by the one lamp item held.
int32_t LampLevel() {
  auto holdsOne = [](int32_t item) { return zu_Role && zu_Role->CompareItemCount(item, 2, 1); };
  if (holdsOne(50659))
    return 9;
  if (holdsOne(50658))
    return 7;
  if (holdsOne(50657))
    return 5;
  return 3;
}

// A number can start when it needs no object, when its class can create
// one, or when it keeps an object that is already there.
bool CanStart(const TMiniGameKind &k) {
  if (k.Class == TMiniGameClass::None)
    return true;
  const TMiniGameHooks &h = MiniGameHooks(k.Class);
  if (h.Create)
    return true;
  return (k.Flags & mgReuse) && h.Exists && h.Exists();
}

// "你不是" + the schools joined by "或" + "弟子".
std::string NotDiscipleOf(std::initializer_list<int32_t> schools) {
  std::string s = "你不是";
  bool first = true;
  for (int32_t school : schools) {
    if (!first)
      s += "或";
    s += SchoolName(school);
    first = false;
  }
  return s + "弟子";
}

void Reward(const std::string &text, int32_t n) { PrintSystemLine(text + IntToStr(n), 0); }

std::optional<int32_t> Tally(TMiniGameClass cls, int32_t index) {
  const TMiniGameTally &tally = MiniGameTally(cls);
  return tally ? tally(index) : std::nullopt;
}

// The game's two-part copy of its score agrees with the result (or the
// game has no object to ask).
bool ScorePartsAgree(TMiniGameClass cls, int32_t result) {
  const std::optional<int32_t> parts = Tally(cls, 0);
  return !parts || *parts == result;
}

} // namespace

void InstallMiniGameClasses() {
  // A class already hooked in (a test's stand-in) keeps its hooks.
  for (const TMiniGameClassInstaller &i : MiniGameClassInstallers())
    if (!MiniGameHooks(i.Class).Create && i.Install)
      i.Install();
}

int32_t Tzu_SceneCtrl::GetArtLevel(int32_t artId) const {
  if (!zu_Role)
    return -1;
  const int32_t count = std::min<int32_t>(zu_Role->SkillCount, 50);
  for (int32_t i = 0; i < count; ++i)
    if (zu_Role->Skills[i].ArtId == artId)
      return zu_Role->Skills[i].Level;
  return -1;
}

void Tzu_SceneCtrl::RunMiniGameEffect(const TDul_Effect &effect) {
  const Tzu_Man *own = OwnManOnMap();
  if (own && IsEventExcludedRoleId(own->RoleId)) {
    EndCurrentEffect();
    return;
  }
  const bool kind26 = effect.Kind == 26;
  const int32_t choice = static_cast<uint16_t>(effect.Value2);
  const int32_t school = OwnSchool();
  std::string refusal;
  auto needArt = [&](int32_t art) {
    if (GetArtLevel(art) < 0)
      refusal = "你没有" + ArtName(art) + "武功";
  };
  int32_t game = 0;
  switch (choice) {
  case 0:
    game = 1;
    break;
  case 2:
    game = 3;
    break;
  case 4:
    game = 2;
    if (school == 19)
      needArt(1904);
    else if (school != 25 && school != 36)
      refusal = NotDiscipleOf({19, 36, 25});
    break;
  case 5:
    game = 4;
    if (kind26)
      break;
    switch (school) {
    case 11:
      needArt(1103);
      break;
    case 12:
      needArt(1208);
      break;
    case 15:
      needArt(1509);
      break;
    case 32:
      needArt(3204);
      break;
    case 36:
      needArt(3604);
      break;
    case 19:
    case 26:
    case 33:
      break;
    default:
      refusal = NotDiscipleOf({19, 15, 32, 12, 11, 33, 36});
      break;
    }
    break;
  case 6:
    game = 5;
    if (school == 25)
      needArt(2503);
    else
      refusal = NotDiscipleOf({25});
    break;
  case 7: {
    game = 6;
    if (school != 32) {
      refusal = NotDiscipleOf({32});
      break;
    }
    const int32_t level = GetArtLevel(3202);
    if (level < 0)
      refusal = "你没有" + ArtName(3202) + "武功";
    else if (level >= 1 && level <= 39)
      refusal = ArtName(3202) + "等级不足";
    else if ((level >= 51 && level <= 80) || level > 90)
      refusal = ArtName(3202) + "等级不符";
    break;
  }
  case 8:
    game = 7;
    if (school != 33)
      refusal = NotDiscipleOf({33});
    break;
  case 9:
    game = 8;
    break;
  case 10:
    game = 9;
    break;
  case 18:
    if (zu_Role && zu_Role->CompareItemCount(50660, 2, 1)) {
      EndCurrentEffect();
      return;
    }
    game = 18;
    break;
  default:
    if ((choice >= 11 && choice <= 17) || (choice >= 19 && choice <= 35) || (choice >= 46 && choice <= 49) ||
        (choice >= 52 && choice <= 54) || choice == 60)
      game = choice;
    break;
  }
  if (!refusal.empty())
    Line(refusal);
  if (game == 0 || !refusal.empty()) {
    EndCurrentEffect();
    return;
  }
  if (!CanStart(MiniGameKindOf(game))) {
    WriteTraceLog(Format("Tzu_SceneCtrl.StartMiniGame(NoGame)! game=%d, account=%s", game,
                         StageSession() ? StageSession()->account.c_str() : ""));
    EndCurrentEffect();
    return;
  }
  ChatAnnouncementsOnlyForMiniGame();
  if (zu_MsgSender)
    zu_MsgSender->SendDialogState(5, 2);
  MiniGameResult = 0;
  StartMiniGame(game);
}

void Tzu_SceneCtrl::StartMiniGame(int32_t game) {
  const TMiniGameKind &k = MiniGameKindOf(game);
  if (!CanStart(k)) {
    // A game whose object cannot be made is not started, so the player is
    // never left in an empty game scene.
    WriteTraceLog(Format("Tzu_SceneCtrl.StartMiniGame(NoGame)! game=%d, account=%s", game,
                         StageSession() ? StageSession()->account.c_str() : ""));
    return;
  }
  // Every game leaves its own result: one left early never reports the
  // previous game's.
  MiniGameResult = 0;
  // A start while a game runs (a kept table object) keeps the scene kind
  // the first start remembered.
  if (!MiniGameActive)
    SavedKind = Kind;
  // The map stands still while a game holds the screen, so a walk still
  // under way (the one that led into the master's place, or a click past
  // him) would go on once the game ends and carry the character off, into
  // the next master's place. The walk ends where the game begins; stopped
  // before the kind changes, the character is set down by the map's rules.
  if (!(k.Flags & mgKeepScene) && zu_ManManager && zu_ManManager->OwnMan && zu_ManManager->OwnMan->IsWalking())
    zu_ManManager->OwnMan->StopWalking();
  if (!(k.Flags & mgKeepScene))
    Kind = skMiniGame;
  MiniGame = game;
  MiniGameActive = 1;
  if ((k.Flags & mgStartRequest) && zu_MsgSender)
    zu_MsgSender->SendMarriageCommand(std::string(1, '\x0F'));
  if (SceneLinks().queueHudWindows)
    SceneLinks().queueHudWindows(false);
  if (SceneLinks().showChatLines)
    SceneLinks().showChatLines(true);
  if (Tzu_Editor *chat = SceneLinks().chatEditor ? SceneLinks().chatEditor() : nullptr; chat && zu_MenuHandler)
    zu_MenuHandler->SetFocus(chat);
  if (game == 17 && zu_MsgSender)
    zu_MsgSender->SendCategory148Command(13, 0, 0, std::string());
  CreateMiniGameObjects(game);
}

void Tzu_SceneCtrl::CreateMiniGameObjects(int32_t game) {
  const TMiniGameKind &k = MiniGameKindOf(game);
  if (k.Class == TMiniGameClass::None)
    return;
  TMiniGameStart start{game, k.Variant, k.Mode, k.ListSlots};
  if (game == 5) {
    start.ListSlots = BirdCount();
    start.Variant = start.ListSlots / 9;
  } else if (game == 6) {
    start.Variant = PaperDifficulty();
  } else if (game == 18) {
    start.Variant = LampLevel();
  }
  if (k.Flags & mgGrabCursors) {
    if (zu_Cursor) {
      zu_Cursor->LoadCursorSlot(16, "cursor\\Cur80_01.ani");
      zu_Cursor->LoadCursorSlot(17, "cursor\\Cur80_03.ani");
      zu_Cursor->LoadCursorSlot(18, "cursor\\Cur80_04.ani");
    }
    SetCursorShape(kGrabCursorOpen);
  }
  if (k.Flags & mgHideCursor)
    SetCursorShape(kHiddenCursor);
  TMiniGameHooks &h = MiniGameHooks(k.Class);
  const bool kept = (k.Flags & mgReuse) && h.Exists && h.Exists();
  if (!kept && h.Create)
    h.Create(start);
  if (h.Begin)
    h.Begin(start);
}

void Tzu_SceneCtrl::FreeMiniGameObjects(int32_t game) {
  const TMiniGameKind &k = MiniGameKindOf(game);
  if (k.Flags & (mgGrabCursors | mgHideCursor))
    SetCursorShape(0);
  const TMiniGameHooks &h = MiniGameHooks(k.Class);
  if (k.Class != TMiniGameClass::None && h.Free)
    h.Free();
}

void Tzu_SceneCtrl::TickMiniGame() {
  if (!MiniGameActive)
    return;
  const TMiniGameKind &k = MiniGameKindOf(MiniGame);
  const TMiniGameHooks &h = MiniGameHooks(k.Class);
  if ((k.Flags & mgStep) && h.Step)
    h.Step();
}

void Tzu_SceneCtrl::DrawMiniGame() {
  if (!MiniGameActive)
    return;
  const TMiniGameKind &k = MiniGameKindOf(MiniGame);
  const TMiniGameHooks &h = MiniGameHooks(k.Class);
  if ((k.Flags & mgDraw) && h.Draw)
    h.Draw();
}

void Tzu_SceneCtrl::DrawMiniGameOverlay(uint16_t *back, int32_t backPitch) {
  if (!MiniGameActive || Kind != skMiniGame || !back)
    return;
  const TMiniGameHooks &h = MiniGameHooks(MiniGameKindOf(MiniGame).Class);
  if (!h.Overlay)
    return;
  // The game's canvas drawing goes to the back surface: for its duration
  // the scene picture is a view of it.
  Tzu_PlainPic backView;
  backView.Width = 800;
  backView.Height = 600;
  backView.Pitch = backPitch;
  backView.Pixels = back;
  backView.Loaded = true;
  std::unique_ptr<Tzu_PlainPic> scene = std::move(ScenePicture);
  ScenePicture.reset(&backView);
  struct Restore {
    std::unique_ptr<Tzu_PlainPic> &global, &saved;
    ~Restore() {
      (void)global.release();
      global = std::move(saved);
    }
  } restore{ScenePicture, scene};
  h.Overlay();
}

void Tzu_SceneCtrl::MiniGameMouseDown(int32_t button, uint16_t shift, int32_t x, int32_t y) {
  const TMiniGameKind &k = MiniGameKindOf(MiniGame);
  // Copied: the game may end inside its press and a later game take the
  // class's hooks.
  const auto down = MiniGameActive ? MiniGameHooks(k.Class).MouseDown : nullptr;
  if (button == mbRight) {
    if ((k.Flags & mgRightDown) && down)
      down(button, shift, x, y);
    return;
  }
  if (button != mbLeft)
    return;
  if ((k.Flags & mgLeftDown) && down)
    down(button, shift, x, y);
  Tzu_Editor *chat = SceneLinks().chatEditor ? SceneLinks().chatEditor() : nullptr;
  if (x >= 281 && x <= 617 && y >= 581 && y <= 595 && !(shift & ssCtrl) && chat && chat->Visible) {
    if (zu_MenuHandler)
      zu_MenuHandler->SetFocus(chat);
    return;
  }
  if (zu_MenuHandler)
    zu_MenuHandler->LeftButtonDown(button, shift, x, y);
}

void Tzu_SceneCtrl::MiniGameMouseMove(uint16_t shift, int32_t x, int32_t y) {
  if (!MiniGameActive)
    return;
  const TMiniGameKind &k = MiniGameKindOf(MiniGame);
  const auto move = MiniGameHooks(k.Class).MouseMove;
  if ((k.Flags & mgMouseMove) && move)
    move(shift, x, y);
}

void Tzu_SceneCtrl::MiniGameMouseUp(int32_t button, uint16_t shift, int32_t x, int32_t y) {
  if (!MiniGameActive)
    return;
  const TMiniGameKind &k = MiniGameKindOf(MiniGame);
  const auto up = MiniGameHooks(k.Class).MouseUp;
  if (button == mbLeft && (k.Flags & mgLeftUp) && up)
    up(button, shift, x, y);
}

struct Tzu_SceneCtrl::TMiniGameEnd {
  const int32_t &g;
  int32_t &r;
  const TDul_Effect *const &head;
  const bool &head18;
  const int32_t &headIndex;
  const bool &reported;
  Tzu_MsgSender *const &ms;
  const std::function<void(int32_t, int32_t)> &send;
  const std::function<void(int32_t)> &fire;
  const std::function<void(int32_t)> &fireUnless18;
  const int32_t &school;
};

void Tzu_SceneCtrl::EndMiniGame() {
  // A game ends once: a second call (a game that goes on after its end)
  // finds nothing to end.
  if (!MiniGameActive)
    return;
  if ((SceneLinks().quietFlag && SceneLinks().quietFlag()) ||
      (FeatureLinks().homeGameBoard && FeatureLinks().homeGameBoard())) {
    LeaveMiniGameScene();
    W_WeatherManager.reset();
    return;
  }
  MiniGameActive = 0;
  const int32_t g = MiniGame;
  const TMiniGameKind &kind = MiniGameKindOf(g);
  Kind = SavedKind;
  ShowHudAfterMiniGame();
  int32_t &r = MiniGameResult;
  if (GameMasterFlag) {
    static const int32_t kForcedWins[] = {3, 9, 14, 16, 17, 19, 22, 23, 25, 27, 28, 30, 31, 32};
    if (std::find(std::begin(kForcedWins), std::end(kForcedWins), g) != std::end(kForcedWins))
      r = 1;
    else if (g == 26)
      r = 10;
    else if (g == 46)
      r = 7;
    else if (g == 49)
      r = 20;
  }
  // An empty queue has no head: no event to report to and not of kind 18.
  const TDul_Effect *head = EffectQueue.empty() ? nullptr : EffectQueue.front().get();
  const bool head18 = head && head->Kind == 18;
  const int32_t headIndex = head ? head->Index : 0;
  const bool reported = !(kind.Flags & mgRateLimited) || static_cast<uint32_t>(zu_NowTime - MiniGameTime) >= 10000;
  Tzu_MsgSender *ms = zu_MsgSender.get();
  const std::function<void(int32_t, int32_t)> send = [&](int32_t code, int32_t value) {
    if (ms)
      ms->SendMiniGameResult(code, value);
  };
  const std::function<void(int32_t)> fire = [&](int32_t result) {
    if (head && Dul_Event)
      Dul_Event->FireWarResult(result, headIndex);
  };
  const std::function<void(int32_t)> fireUnless18 = [&](int32_t result) {
    if (!head18)
      fire(result);
  };
  const int32_t school = OwnSchool();
  TMiniGameEnd run{g, r, head, head18, headIndex, reported, ms, send, fire, fireUnless18, school};
  for (auto part : {&Tzu_SceneCtrl::ReportFirstMiniGames, &Tzu_SceneCtrl::ReportOtherMiniGames})
    if ((this->*part)(run))
      break;
  if (!(kind.Flags & mgNotFreedAtEnd))
    FreeMiniGameObjects(g);
  if (kind.Flags & mgEndRequestAlways) {
    if (ms)
      ms->SendMarriageCommand(std::string(1, '\x13'));
    return;
  }
  if ((kind.Flags & mgEndRequest) && !head18 && ms)
    ms->SendMarriageCommand(std::string(1, '\x13'));
  if (!EffectQueue.empty())
    EndCurrentEffect();
  MiniGameTime = zu_NowTime;
  if (ms)
    ms->SendDialogState(5, 1);
  HandBackCommandCursor();
}

// The results of games 1..8, 15..17 and 62.
bool Tzu_SceneCtrl::ReportFirstMiniGames(TMiniGameEnd &run) {
  [[maybe_unused]] auto &[g, r, head, head18, headIndex, reported, ms, send, fire, fireUnless18, school] = run;
  switch (g) {
  case 1:
  case 62:
    if (g == 1 && reported) {
      if (r == 1) {
        if (head18) {
          send(4, 1);
          Line("基本内功熟练度加10，酒醉度加最大的一半");
        } else {
          fire(1);
        }
      } else if (head18) {
        send(4, 0);
        Line("酒量尚需练习");
      } else {
        fire(0);
      }
    }
    break;
  case 2:
    if (reported) {
      int32_t n = 0;
      if (r == 3 || r == 5 || r == 7 || r == 9 || r == 11) {
        static const int32_t kN[5] = {3, 8, 12, 17, 25};
        const int32_t step = (r - 3) / 2;
        send(1, step + 1);
        n = kN[step];
      } else {
        send(1, 0);
        Line("能力太差尚待加强");
      }
      if (n > 0) {
        if (school == 19)
          Reward(SchoolName(19) + "身法熟练度加", n);
        else if (school == 25)
          Reward("基本暗器熟练度加", n);
        else if (school == 36)
          Reward("搏击格斗熟练度加", n);
      }
    }
    break;
  case 3:
  case 15:
  case 16:
  case 17:
    if (reported) {
      fireUnless18(r);
      if (g == 17 && FeatureLinks().closeStitchQuiz)
        FeatureLinks().closeStitchQuiz();
    }
    break;
  case 4:
    if (reported) {
      int32_t n = 0;
      if (r == 1) {
        if (head18)
          send(3, 1);
        else
          fire(1);
        n = (school == 11 || school == 15)                   ? 15
            : (school == 12 || school == 19)                 ? 12
            : (school == 32 || school == 33 || school == 36) ? 10
                                                             : 0;
      } else {
        if (head18)
          send(3, 0);
        else
          fire(0);
        n = (school == 11 || school == 19)                                                   ? 3
            : (school == 12 || school == 15 || school == 32 || school == 33 || school == 36) ? 2
                                                                                             : 0;
      }
      if (school == 19)
        Reward("基本轻功熟练度加", n);
      else if (school == 33)
        Reward("基本身法熟练度加", n);
      else if (school == 11 || school == 12 || school == 15 || school == 32 || school == 36)
        Reward(SchoolName(school) + "轻功熟练度加", n);
    }
    break;
  case 5:
    if (reported) {
      int32_t n = 0;
      if (r == 9 || r == 18 || r == 27 || r == 36) {
        send(6, r / 9 * 10);
        static const int32_t kN[4] = {5, 20, 50, 100};
        n = kN[r / 9 - 1];
      } else {
        send(6, 0);
      }
      if (n > 0)
        Reward(ArtName(2503) + "熟练度加", n);
      else
        Line(SchoolName(25) + "弟子以你为耻");
    }
    break;
  case 6:
    // The game's two-part copy of the score must agree with the result.
    if (reported && ScorePartsAgree(TMiniGameClass::Paper, r)) {
      if (head18)
        send(2, r >= 1 && r <= 10 ? r : 0);
      else
        // The paper game wins its event with a full score.
        fire(r == 10 ? 1 : 0);
      if (r != 0)
        Reward(ArtName(3202) + "熟练度加", r * 10);
      else
        Line(SchoolName(32) + "弟子以你为耻");
    }
    break;
  case 7:
    if (reported && ScorePartsAgree(TMiniGameClass::Poison, r)) {
      if (r >= 127) {
        r = 127;
        send(5, 127);
        Reward("毒术熟练度加", 127);
      } else if (r >= 10) {
        send(5, r);
        Reward("毒术熟练度加", r);
      } else if (r >= 1) {
        send(5, r);
        Reward("毒术熟练度加", 5);
      } else {
        Line(SchoolName(33) + "弟子全都倒下了");
      }
    }
    break;
  case 8:
    if (reported) {
      if (head18) {
        if (r > 8)
          r = 9;
        send(7, r);
        if (school == 10 || school == 23)
          Reward(SchoolName(school) + "武功熟练度加", r * 10);
      } else {
        fire(r >= 9 ? 1 : 0);
      }
    }
    break;
  default:
    return false;
  }
  return true;
}

// The results of games 9..60 but 15..17.
bool Tzu_SceneCtrl::ReportOtherMiniGames(TMiniGameEnd &run) {
  [[maybe_unused]] auto &[g, r, head, head18, headIndex, reported, ms, send, fire, fireUnless18, school] = run;
  switch (g) {
  case 9:
  case 19:
    if (reported) {
      // Only a carving that reached all six checkpoints succeeds; the game
      // master's help counts for the tattoo alone.
      r = Tally(TMiniGameClass::CarveBee, 0).value_or(0) == 1 ? 1 : 0;
      if (GameMasterFlag && g == 9)
        r = 1;
      if (g == 9 && (head18 || r != 1))
        send(8, r);
      else
        fireUnless18(r);
    }
    break;
  case 11:
  case 12:
  case 13:
  case 53:
  case 54:
    if (reported && (g == 11 || g == 53)) {
      // Far fish count triple for the server; the map event wants ten.
      const int32_t nearCatches = Tally(TMiniGameClass::CatchFish, 0).value_or(0);
      const int32_t farCatches = Tally(TMiniGameClass::CatchFish, 1).value_or(0);
      if (g == 11) {
        const int32_t v = std::min(nearCatches + 3 * farCatches, 255);
        send(10, v);
        PrintSystemLine("基本内功熟练度上升" + IntToStr(v * 10) + "点", 0);
      } else if (!head18) {
        r = nearCatches + farCatches > 9 ? 1 : 0;
        fire(r);
      }
    } else if (reported && g == 54) {
      if (!head18) {
        r = Tally(TMiniGameClass::Fruit, 0).value_or(r) > 19 ? 1 : 0;
        fire(r);
      }
    } else if (reported && g == 12) {
      send(11, r);
      Reward("基本身法熟练度加", r);
      Line("门派技能熟练度加50");
    } else if (reported && g == 13) {
      send(9, r);
      Reward("武功熟练度加", r * 10);
      Line("门派技能熟练度加50");
    }
    break;
  case 14:
  case 47:
  case 48:
  case 52:
  case 60:
    if (reported)
      fireUnless18(r);
    W_WeatherManager.reset();
    break;
  case 18:
  case 21:
  case 22:
  case 23:
  case 24:
  case 27:
  case 28:
  case 29:
  case 30:
  case 31:
  case 32:
  case 33:
  case 34:
  case 35:
    fireUnless18(r);
    break;
  case 20:
    // The duel is won, or tied, unless the computer's side decided it.
    r = Tally(TMiniGameClass::MagicBall, 0) == std::optional<int32_t>(0) ? 1 : 0;
    if (reported)
      fireUnless18(r);
    break;
  case 25:
    fireUnless18(r != 0 ? 1 : 0);
    break;
  case 26:
    fireUnless18(r == 10 ? 1 : 0);
    break;
  case 46:
    r = r > 6 ? 1 : 0;
    fireUnless18(r);
    break;
  case 49:
    if (head && head->Kind == 26)
      fire(r < 25 ? 0 : 1);
    break;
  default:
    return false;
  }
  return true;
}

void Tzu_SceneCtrl::DrawDiceTable() {
  if (DiceTable().draw)
    DiceTable().draw(DiceMode);
}

void Tzu_SceneCtrl::DiceMouseDown(int32_t button, uint16_t, int32_t x, int32_t y) {
  if (DiceTable().mouseDown)
    DiceTable().mouseDown(DiceMode, button, x, y);
}

void Tzu_SceneCtrl::DiceMouseUp(int32_t, uint16_t, int32_t, int32_t) {
  if (DiceTable().mouseUp)
    DiceTable().mouseUp(DiceMode);
}

void Tzu_SceneCtrl::DiceMouseMove(uint16_t, int32_t x, int32_t y) {
  if (DiceTable().mouseMove)
    DiceTable().mouseMove(DiceMode, x, y);
}

} // namespace zu
