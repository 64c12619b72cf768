/*
 * Runs a spot-the-difference game in which Press takes the guesses, Step loads stages and Draw
 * also keeps the clock. Press only lowers StageNo when a stage is solved; the next Step sees that
 * it differs from LoadedStage and calls LoadStage. Draw turns the running time into SecondsLeft,
 * records the outcome and ends the game three seconds later, so the game can't finish without
 * being drawn. Fields ending in M1 hold a count minus one, which makes -1 mean none left.
 */
#include "games/arcade/tbarro_finderror.h"

#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "games/arcade/arcade_kit.h"
#include "games/arcade/minigame_contract.h"
#include "games/table/hob_kit.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"

namespace zu {

std::unique_ptr<TBarro_FindError> Barro_FindError;

// The row is Puzzle and the column is TSlot::Point. The order within a row matters, because
// LoadStage builds the patch picture's name from the same two indexes: moving an entry would put a
// patch in the wrong place.
const TBarro_FindError::TPoint32 TBarro_FindError::kPoints[15][20] = {
    {{467, 70},  {449, 113}, {438, 139}, {474, 140}, {455, 164}, {420, 178}, {454, 188},
     {496, 203}, {429, 212}, {445, 239}, {501, 240}, {413, 244}, {373, 266}, {475, 260},
     {477, 297}, {426, 317}, {494, 339}, {422, 362}, {447, 397}, {477, 392}},
    {{507, 117}, {550, 133}, {415, 154}, {464, 159}, {493, 191}, {443, 192}, {475, 213},
     {532, 206}, {505, 253}, {453, 246}, {416, 264}, {366, 256}, {359, 277}, {347, 303},
     {560, 280}, {516, 283}, {466, 306}, {535, 319}, {494, 361}, {419, 358}},
    {{387, 100}, {427, 122}, {448, 113}, {468, 97},  {467, 127}, {520, 102}, {455, 161},
     {520, 151}, {396, 212}, {424, 219}, {457, 224}, {504, 238}, {428, 254}, {391, 291},
     {422, 293}, {513, 283}, {425, 359}, {490, 355}, {392, 382}, {492, 401}},
    {{473, 63},  {426, 71},  {522, 99},  {462, 113}, {429, 139}, {487, 146}, {458, 165},
     {459, 183}, {397, 180}, {520, 168}, {438, 213}, {493, 215}, {482, 245}, {456, 258},
     {388, 267}, {480, 309}, {468, 330}, {433, 323}, {422, 397}, {468, 397}},
    {{456, 82},  {540, 82},  {356, 113}, {347, 174}, {410, 165}, {455, 166}, {539, 158},
     {503, 194}, {491, 224}, {378, 232}, {455, 244}, {406, 257}, {540, 254}, {432, 277},
     {380, 319}, {466, 320}, {523, 336}, {412, 356}, {448, 357}, {439, 383}},
    {{457, 63},  {477, 91},  {481, 127}, {425, 132}, {466, 153}, {418, 168}, {508, 178},
     {462, 190}, {357, 189}, {390, 218}, {510, 232}, {432, 256}, {401, 276}, {409, 304},
     {467, 301}, {500, 306}, {441, 349}, {474, 350}, {409, 383}, {514, 384}},
    {{428, 97},  {538, 115}, {500, 129}, {442, 132}, {408, 146}, {364, 175}, {538, 151},
     {495, 182}, {469, 179}, {439, 191}, {408, 199}, {476, 208}, {410, 249}, {456, 255},
     {444, 300}, {406, 328}, {437, 330}, {487, 337}, {402, 361}, {503, 372}},
    {{464, 75},  {435, 95},  {481, 112}, {537, 113}, {410, 144}, {449, 139}, {487, 154},
     {462, 174}, {417, 182}, {347, 181}, {532, 202}, {553, 237}, {508, 249}, {451, 234},
     {452, 261}, {388, 247}, {366, 308}, {474, 316}, {467, 355}, {526, 351}},
    {{354, 111}, {472, 100}, {537, 131}, {488, 146}, {442, 164}, {390, 192}, {426, 192},
     {461, 217}, {497, 189}, {531, 194}, {391, 247}, {432, 270}, {521, 270}, {361, 319},
     {443, 313}, {473, 338}, {496, 342}, {417, 354}, {384, 388}, {518, 380}},
    {{402, 87},  {444, 88},  {494, 87},  {397, 115}, {453, 120}, {378, 148}, {412, 171},
     {448, 158}, {508, 170}, {483, 194}, {440, 214}, {405, 227}, {363, 247}, {450, 275},
     {523, 264}, {441, 316}, {392, 335}, {513, 336}, {473, 362}, {447, 384}},
    {{379, 69},  {452, 76},  {542, 84},  {444, 114}, {475, 115}, {450, 150}, {478, 151},
     {553, 149}, {512, 160}, {404, 176}, {453, 184}, {436, 209}, {460, 241}, {385, 248},
     {456, 277}, {363, 301}, {399, 357}, {491, 357}, {414, 388}, {483, 391}},
    {{501, 77},  {451, 94},  {346, 134}, {403, 139}, {470, 121}, {534, 126}, {436, 161},
     {394, 188}, {461, 203}, {498, 213}, {368, 236}, {459, 235}, {539, 228}, {437, 276},
     {394, 290}, {439, 317}, {528, 290}, {503, 338}, {463, 372}, {396, 379}},
    {{429, 60},  {492, 78},  {537, 89},  {475, 110}, {366, 101}, {348, 165}, {392, 168},
     {451, 149}, {504, 161}, {547, 171}, {477, 194}, {538, 219}, {421, 246}, {544, 277},
     {506, 303}, {472, 272}, {430, 302}, {347, 288}, {471, 346}, {377, 375}},
    {{419, 68},  {392, 88},  {434, 95},  {417, 130}, {470, 132}, {444, 155}, {408, 187},
     {466, 201}, {526, 179}, {377, 248}, {429, 240}, {483, 244}, {556, 236}, {412, 287},
     {447, 294}, {503, 294}, {529, 264}, {485, 328}, {382, 346}, {483, 360}},
    {{463, 103}, {402, 111}, {379, 134}, {403, 183}, {455, 181}, {490, 197}, {532, 187},
     {456, 219}, {430, 214}, {456, 243}, {360, 233}, {397, 256}, {349, 284}, {548, 248},
     {545, 283}, {487, 292}, {429, 297}, {412, 345}, {480, 345}, {552, 337}},
};

namespace {

// A picture that isn't there counts as 0 wide, so the boxes built from it collapse instead of
// dereferencing null.
int32_t PicW(const std::unique_ptr<Tzu_Mem8bit> &p) { return p ? p->Width : 0; }
int32_t PicH(const std::unique_ptr<Tzu_Mem8bit> &p) { return p ? p->Height : 0; }

void DiffSprite(int32_t x, int32_t y, const std::unique_ptr<Tzu_Mem8bit> &p, bool keyed) {
  if (p && ScenePicture)
    ScenePicture->Draw(x, y, *p, keyed);
}

// Pads to two digits to match the picture names: puzzle index 2 with point index 6 gives "G3"
// followed by "07".
std::string PatchNumberText(int32_t n) { return (n < 10 ? "0" : "") + IntToStr(n); }

} // namespace

// Loads only what the help page and the board need; the stage pictures wait for the first Step.
TBarro_FindError::TBarro_FindError() {
  HelpBackground = LoadGameBackground(kRavGB3, "GMIST");
  Board = std::make_unique<TRav_Number>();
  Board->X = 86;
  Board->Y = 16;
}

TBarro_FindError::~TBarro_FindError() = default;

// Needs a slot below Slots.size(), with Patches filled in parallel. Adding 74 and 4 turns the
// play-area point into screen coordinates, which both Draw and Press use, so the clickable box is
// exactly the drawn patch.
TRect TBarro_FindError::PatchBox(size_t slot) const {
  const TPoint32 &p = kPoints[Puzzle][Slots[slot].Point];
  const Tzu_Mem8bit *patch = Patches[slot].get();
  const int32_t w = patch ? patch->Width : 0, h = patch ? patch->Height : 0;
  return {p.X + 74, p.Y + 4, p.X + w + 74, p.Y + h + 4};
}

void TBarro_FindError::LoadStage() {
  int32_t puzzle = Random(15);
  // UsedPuzzles is kept for the whole game so that no puzzle comes twice. The loop ends because
  // StageNo runs from 4 down to 0, which takes five of the fifteen puzzles.
  while (UsedPuzzles[static_cast<size_t>(puzzle)])
    puzzle = Random(15);
  UsedPuzzles[static_cast<size_t>(puzzle)] = 1;
  Puzzle = static_cast<uint8_t>(puzzle);
  // Points belong to one puzzle and may be drawn again in the next. The crosses of the stage
  // before are dropped as well.
  UsedPoints.fill(0);
  CrossCounters.fill(0);
  CrossesM1 = -1;
  // Stages count down while the difficulty rises: StageNo 4 gives d = 2 and so 3 differences,
  // StageNo 0 gives d = 10 and so 11.
  const int32_t d = 10 - 2 * StageNo;
  DifferencesM1 = RemainingM1 = static_cast<int8_t>(d);
  const auto n = static_cast<size_t>(d + 1);
  Markers.resize(n);
  Patches.resize(n);
  Slots.assign(n, TSlot{});
  FoundList.clear();
  FoundList.reserve(n);
  Base = LoadGamePicture(kRavGame4, "GB" + IntToStr(Puzzle + 1));
  HintToken = LoadGamePicture(kRavGame4, "GDO");
  Circle = LoadGamePicture(kRavGame4, "GOO");
  Cross = LoadGamePicture(kRavGame4, "GXX");
  Life = LoadGamePicture(kRavGame4, "GCH");
  for (size_t i = 0; i < n; ++i) {
    Markers[i] = LoadGamePicture(kRavGame4, "GQU");
    int32_t p = Random(20);
    // Redraws until the point is new, so two patches never share one. At most 11 of the 20 points
    // are taken, so a free one is always left.
    while (UsedPoints[static_cast<size_t>(p)])
      p = Random(20);
    UsedPoints[static_cast<size_t>(p)] = 1;
    Patches[i] = LoadGamePicture(kRavGame4, "G" + IntToStr(Puzzle + 1) + PatchNumberText(p + 1));
    Slots[i] = TSlot{static_cast<uint8_t>(p), 1};
  }
  // Without this Step would load a new puzzle on each call until the fifteen ran out.
  LoadedStage = StageNo;
}

// LoadedStage starts at 0 and StageNo at 4, so the first call loads a stage even before the player
// has left the help page.
void TBarro_FindError::Step() {
  if (StageNo != LoadedStage || Slots.empty())
    LoadStage();
}

void TBarro_FindError::Draw() {
  if (ScenePicture && HelpBackground)
    ScenePicture->Draw(74, 4, *HelpBackground, false);
  if (State == 0) {
    SmallText(244, 164,
              "游戏说明：请比较左右图片，用滑鼠在右边图片上点选出两图相异之处，亦可使用左下方的令牌来使用提示功能。"
              "请点选滑鼠开始游戏……",
              0x001F, 0, 300, 40, 0);
    return;
  }
  DiffSprite(kLeftX, kPictureY, Base, false);
  DiffSprite(kRightX, kPictureY, Base, false);
  for (int32_t i = 0; i <= LivesM1; ++i)
    DiffSprite(88, 98 + 38 * i, Life, true);
  for (int32_t i = 0; i <= HintsM1; ++i)
    DiffSprite(88, 319 + 38 * i, HintToken, false);
  for (int32_t i = 0; i <= RemainingM1 && i < static_cast<int32_t>(Markers.size()); ++i)
    DiffSprite(180 + 40 * i, 12, Markers[static_cast<size_t>(i)], false);
  // Patches go over the right copy of Base and must come before the circles, which would otherwise
  // be covered.
  for (size_t i = 0; i < Patches.size(); ++i) {
    const TRect box = PatchBox(i);
    DiffSprite(box.Left, box.Top, Patches[i], false);
  }
  // FoundList holds point numbers, not slots, so each is looked up again; points are unique within
  // a stage and match one slot. The circle sits in the lower right corner of the patch.
  for (uint8_t point : FoundList)
    for (size_t i = 0; i < Slots.size(); ++i)
      if (Slots[i].Point == point) {
        const TRect box = PatchBox(i);
        DiffSprite(box.Right - PicW(Circle), box.Bottom - PicH(Circle), Circle, true);
      }
  for (int32_t i = 0; i <= CrossesM1 && i < 5; ++i) {
    // Counts drawn frames, not time: the cross shows in frames 0 to 5, 10 to 15 and 20 to 25, then
    // stays hidden.
    uint16_t &c = CrossCounters[static_cast<size_t>(i)];
    if (c <= 5 || (c >= 10 && c <= 15) || (c >= 20 && c <= 25))
      DiffSprite(Crosses[static_cast<size_t>(i)].X, Crosses[static_cast<size_t>(i)].Y, Cross, true);
    // Stops at 65535, since wrapping to 0 would make an old cross blink again.
    if (c < 0xFFFF)
      ++c;
  }
  // The hint circle blinks three times by the clock, for a quarter second each. HintPos is
  // relative to the play area, so the corner is added back here.
  const uint32_t sinceHint = SinceMs(HintTime);
  if (sinceHint <= 250 || (sinceHint >= 500 && sinceHint <= 750) || (sinceHint >= 1000 && sinceHint <= 1250))
    DiffSprite(HintPos.X + 74, HintPos.Y + 4, Circle, true);
  if (State == 1 && !Finished) {
    const uint32_t played = SinceMs(StartTime);
    // Whole seconds only: 12345 ms played leaves 99 - 12 = 87.
    SecondsLeft = 99 - static_cast<int32_t>(played / 1000);
    if (played >= 99000) {
      SecondsLeft = 0;
      // Setting Finished together with FinishMark keeps the outcome block below from starting the
      // three-second wait a second time.
      Finished = 1;
      State = 4;
      FinishMark = zu_NowTime;
    }
  }
  // Runs on each frame after the outcome, but FinishMark is taken once; renewing it would keep the
  // wait from ever ending. Only state 3 is a win, while 2 and 4 both give result 0.
  if (State >= 2) {
    const bool won = State == 3;
    MiniGameResult = won ? 1 : 0;
    LargeText(369, 439, won ? "胜利!" : "失败!", 0xF800, 0, 300, 20, 0);
    if (!Finished) {
      Finished = 1;
      FinishMark = zu_NowTime;
    }
  }
  if (Finished && SinceMs(FinishMark) > 3000) {
    if (zu_SceneCtrl)
      zu_SceneCtrl->EndMiniGame();
    return;
  }
  Board->Draw(SecondsLeft);
}

// Takes screen coordinates. The first press only leaves the help page and starts the clock,
// wherever it lands.
void TBarro_FindError::Press(int32_t x, int32_t y) {
  if (State == 0) {
    State = 1;
    StartTime = zu_NowTime;
    return;
  }
  // After the outcome no press counts, also before its first frame.
  if (Finished || State >= 2 || Slots.empty())
    return;
  // Only the right picture takes guesses. A press outside it can use a hint but never costs a
  // life.
  const TRect right{kRightX, kPictureY, kRightX + PicW(Base), kPictureY + PicH(Base)};
  if (!right.Contains(x, y)) {
    // The box is as high as the tokens left and has no height once HintsM1 is -1.
    const TRect hints{88, 319, 88 + PicW(HintToken), 319 + PicH(HintToken) * (HintsM1 + 1)};
    // Without this test the search below would loop forever in the time between solving a stage
    // and loading the next, when no slot is unfound.
    const bool unfound = RemainingM1 >= 0;
    if (hints.Contains(x, y) && unfound) {
      size_t s = static_cast<size_t>(Random(DifferencesM1 + 1));
      while (!Slots[s].NotFound)
        s = static_cast<size_t>(Random(DifferencesM1 + 1));
      const TRect box = PatchBox(s);
      // The hint points at the slot but doesn't mark it found; the player still has to press
      // there.
      HintPos = {box.Right - 74 - PicW(Circle), box.Bottom - 4 - PicH(Circle)};
      HintTime = zu_NowTime;
      --HintsM1;
    }
    return;
  }
  bool hit = false;
  // Patches may overlap, so the loop goes on after a hit and one press can find several.
  for (size_t i = 0; i < Slots.size(); ++i) {
    if (!PatchBox(i).Contains(x, y))
      continue;
    hit = true;
    // A patch already found still counts as a hit, so pressing it again costs no life.
    if (!Slots[i].NotFound)
      continue;
    Slots[i].NotFound = 0;
    FoundList.push_back(Slots[i].Point);
    // With three differences RemainingM1 goes 2, 1, 0, -1, so the third find ends the stage.
    // StageNo 0 is the last one and wins the game.
    if (--RemainingM1 == -1) {
      if (StageNo == 0)
        State = 3;
      else
        --StageNo;
      break;
    }
  }
  if (hit)
    return;
  // LivesM1 starts at 4, so the fifth miss brings it to -1 and fails the game. Lives carry over
  // between stages.
  if (--LivesM1 == -1)
    State = 2;
  // Keeps the index within the five entries of Crosses and CrossCounters.
  if (CrossesM1 < 4) {
    ++CrossesM1;
    const int32_t cw = PicW(Cross), ch = PicH(Cross);
    // Centres the cross on the press: a 30-wide one starts 15 pixels to the left of it.
    Crosses[static_cast<size_t>(CrossesM1)] = {x - cw / 2, y - ch / 2};
    CrossCounters[static_cast<size_t>(CrossesM1)] = 0;
  }
}

// Connects the game to the scene's hook table. Step, Draw and MouseDown test the pointer, so they
// do nothing before Create and after Free.
void HookFindError() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::FindError);
  h.Create = [](const TMiniGameStart &) { Barro_FindError = std::make_unique<TBarro_FindError>(); };
  h.Exists = [] { return Barro_FindError != nullptr; };
  h.Step = [] {
    if (Barro_FindError)
      Barro_FindError->Step();
  };
  h.Draw = [] {
    if (Barro_FindError)
      Barro_FindError->Draw();
  };
  h.MouseDown = [](int32_t, uint16_t, int32_t x, int32_t y) {
    if (Barro_FindError)
      Barro_FindError->Press(x, y);
  };
  h.Free = [] { Barro_FindError.reset(); };
}

} // namespace zu
