// The registry of loaded skill effects and their playback.
#include <algorithm>

#include "base/pstring.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "data/session/stage_session.h"
#include "data/settings/config.h"
#include "data/tables/zu_datafile.h"
#include "data/tfilelog.h"
#include "data/zu_sound.h"
#include "features/growth/kf_learning_state.h"
#include "features/growth/kf_sounds.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/tvex_cooperatelight.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"

namespace zu {

// Keeps the registry of loaded skill effects and plays them. LoadSkillEffect asks FindEffectSlot
// for a slot; on a miss it reads the effect from the script packages or assembles it from a
// created art, appends it to Handles and stores its index and code in the reserved slot. The
// returned index is what the draw and step calls take, and they reach the effect through Handle.
// Packages must be in place before the first load, because a load that finds no script is
// remembered in its slot too.
TLearningState LearningState;
uint8_t FullEffectsSetting = 1;

namespace {

std::string ScriptPackagePath(int32_t n) { return n == 1 ? "dat\\KKF.dat" : "dat\\KKF" + IntToStr(n) + ".dat"; }
std::string PicturePackagePath(int32_t n) { return n == 1 ? "pic\\KongFu.mrg" : "pic\\KongFu" + IntToStr(n) + ".mrg"; }

// A package below the root; a missing one is read as empty and named to a
// game master. Null when the file cannot be read.
std::unique_ptr<Tzu_MrgFile> OpenPackage(const std::string &root, const std::string &rel, const std::string &shown) {
  if (!DataFileExists(root, rel) && GameMasterFlag)
    ShowDataFileMessage("No " + shown);
  try {
    return std::make_unique<Tzu_MrgFile>(root + rel);
  } catch (const std::exception &e) {
    WriteErrorLog(rel + ": " + e.what());
    return nullptr;
  }
}

// The presentation code of a slot as the kind the caller presents; -1
// leaves the caller's kind.
int32_t KindOfCode(int32_t code, bool upperPackage) {
  // Kind 0 is a real answer (code 8), so the result has to be tested with >= 0 and not for being
  // nonzero.
  switch (code) {
  case 0:
    return 4;
  case 1:
  case 2:
    return 1;
  case 3:
  case 4:
    return 2;
  case 5:
    return 3;
  case 6:
  case 98:
    return 5;
  case 7:
    return 6;
  case 8:
    return 0;
  case 9:
    return upperPackage ? 5 : -1;
  case 10:
    return 9;
  case 11:
    return 10;
  case 12:
    return 11;
  case 13:
    return 12;
  case 99:
    return 8;
  default:
    return -1;
  }
}

} // namespace

// The shape goes in as the caller's kind and comes back changed only where the code, the fight or
// the art decides one. Asking for a shape also loads the effect and takes a slot for this owner.
int32_t EffectRangeShape(int32_t art, int32_t shape, int32_t owner) {
  if (QI_KFManager)
    QI_KFManager->LoadSkillEffect(art, shape, owner);
  return shape;
}

int32_t EffectSpeedOverride() { return Test_KongFuFSPLV >= 0 && Test_KongFuFSPLV <= 255 ? Test_KongFuFSPLV : -1; }

bool TQI_KFManager::FullEffects() { return FullEffectsSetting != 0; }

Tzu_PlainPic *TQI_KFManager::Target() const { return Canvas ? Canvas : ScenePicture.get(); }

void TQI_KFManager::PlayEffectSound(const std::string &wave) const {
  if (SoundHook)
    SoundHook(wave);
  else
    PlaySoundEffect(wave, true);
}

bool TQI_KFManager::IsOnScreen(int32_t x, int32_t y) { return x >= -200 && x <= 800 && y >= -200 && y <= 600; }

void TQI_KFManager::OpenEffectPackages(const std::string &root) {
  for (int32_t n = 1; n <= kScriptPackages; ++n)
    scriptPackages_[static_cast<std::size_t>(n - 1)] =
        OpenPackage(root, ScriptPackagePath(n), n == 1 ? "KKF.dat" : "KKF" + IntToStr(n) + ".dat");
  for (int32_t n = 1; n <= kPicturePackages; ++n)
    picturePackages_[static_cast<std::size_t>(n - 1)] =
        OpenPackage(root, PicturePackagePath(n), n == 1 ? "Kongfu.mrg" : "Kongfu" + IntToStr(n) + ".mrg");
}

// Number 0 or one past the last package throws std::out_of_range here, whereas the getters below
// answer null for it.
void TQI_KFManager::SetScriptPackage(int32_t number, std::unique_ptr<Tzu_MrgFile> package) {
  scriptPackages_.at(static_cast<std::size_t>(number - 1)) = std::move(package);
}

void TQI_KFManager::SetPicturePackage(int32_t number, std::unique_ptr<Tzu_MrgFile> package) {
  picturePackages_.at(static_cast<std::size_t>(number - 1)) = std::move(package);
}

Tzu_MrgFile *TQI_KFManager::ScriptPackage(int32_t number) const {
  return number >= 1 && number <= kScriptPackages ? scriptPackages_[static_cast<std::size_t>(number - 1)].get()
                                                  : nullptr;
}

Tzu_MrgFile *TQI_KFManager::PicturePackage(int32_t number) const {
  return number >= 1 && number <= kPicturePackages ? picturePackages_[static_cast<std::size_t>(number - 1)].get()
                                                   : nullptr;
}

TQI_KFHandle *TQI_KFManager::Handle(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(Handles.size()) ? Handles[static_cast<std::size_t>(index)].get()
                                                                    : nullptr;
}

// Handles are held by pointer, so growing the list moves no effect, and an index stays good until
// ClearEffectCounters empties the list.
int32_t TQI_KFManager::AddHandle() {
  Handles.push_back(std::make_unique<TQI_KFHandle>(*this));
  return static_cast<int32_t>(Handles.size()) - 1;
}

// A miss is not a plain lookup failure: it writes the id into a slot whose handle is still -1 and
// notes the place in lastReserved_. The caller must fill that slot, or the next search counts it
// as a hit without an effect.
int32_t TQI_KFManager::FindEffectSlot(int32_t id, int32_t owner) {
  for (int32_t i = 0; i < ringPos_; ++i) {
    const TKFEffectSlot &s = Slots[static_cast<std::size_t>(i)];
    // Above 250 slots in use the owner no longer counts, so several owners share one handle and
    // with it one CurrentFrame. Effect 801401 stays separate for each owner.
    const bool match = ringPos_ > 250 && id != 801401 ? s.EffectId == id : s.EffectId == id && s.Owner == owner;
    if (match)
      return i;
  }
  Slots[static_cast<std::size_t>(ringPos_)] = TKFEffectSlot{id, owner, -1, -1};
  lastReserved_ = ringPos_;
  // ringPos_ is also the upper bound of the search. After slot 1999 is taken it returns to 0,
  // nothing matches, and effects are loaded again over the old slots; their former handles stay in
  // the list, so indexes already given out still work.
  if (++ringPos_ == kRing)
    ringPos_ = 0;
  return -1;
}

// Only the script name is replaced, not the slot's id: 110803 plays script 110705 but keeps a slot
// and handle of its own under 110803.
int32_t TQI_KFManager::GetEffectScriptId(int32_t id) {
  if (id >= 999999)
    return id;
  if (id >= 110800 && id <= 110810)
    return 110705;
  if (id >= 360900 && id <= 360910)
    return 360800;
  if ((id >= 190500 && id <= 190510) || (id >= 382900 && id <= 382910))
    return 801001;
  if (id >= 151105 && id <= 151106)
    return 151107;
  if (id >= 330700 && id <= 330710)
    return 800901;
  return id;
}

int32_t TQI_KFManager::AdjustEffectKind(int32_t id, int32_t kind) const {
  const int32_t art = id / 100;
  switch (art) {
  case 1334:
  case 1337:
  case 1338:
  case 1339:
  case 2129:
  case 2130:
  case 2212:
  case 2727:
    return 10;
  case 1511:
    return 5;
  case 2230:
  case 3937:
    return 4;
  case 3942:
    return 1;
  case 5527:
  case 5528: {
    // For example own level 185 gives 10, level 60 gives 9, and an art not learnt (level 0) keeps
    // the kind passed in.
    const int32_t level = GetOwnSkillLevel(art);
    if (level >= 200)
      return 0;
    if (level >= 180)
      return 10;
    if (level >= 1)
      return 9;
    return kind;
  }
  default:
    return kind;
  }
}

std::array<std::string, 4> TQI_KFManager::GetCreatedArtEffectParts(int32_t artId) const {
  std::array<std::string, 4> parts;
  if (const TCreatedArtRec *a = FindCreatedArt(artId))
    for (std::size_t i = 0; i < parts.size(); ++i)
      parts[i] = IntToStr(1000 + a->moves[i]);
  return parts;
}

// Id 1234503 belongs to art 12345. The handle is added before the art is looked up, so an unknown
// art still yields a valid index, with empty parts and no sound. Code 99, from own level 50 on, is
// presented as kind 8, and code 98 as kind 5.
int32_t TQI_KFManager::AssembleCreatedArtEffect(int32_t id) {
  const int32_t art = id / 100;
  const int32_t index = AddHandle();
  TQI_KFHandle &h = *Handles.back();
  const TCreatedArtRec *a = FindCreatedArt(art);
  const uint8_t code = GetOwnSkillLevel(art) >= 50 ? 99 : 98;
  h.Assemble(GetCreatedArtEffectParts(art), code, a ? LightSoundWave(a->sound) : std::string());
  return index;
}

int32_t TQI_KFManager::LoadSkillEffect(int32_t id, int32_t &kind, int32_t owner) {
  // Replaced before the slot search, so both ids share one slot and the art tests further down see
  // 1027.
  if (id == 132101)
    id = 102703;
  const std::string script = IntToStr(GetEffectScriptId(id));
  const int32_t slot = FindEffectSlot(id, owner);
  if (!VEX_PureShow)
    VEX_PureShow = std::make_unique<TVEX_PureShow>();
  int32_t index = -1;
  int32_t code = -1;
  bool upper = false;
  if (slot >= 0) {
    index = Slots[static_cast<std::size_t>(slot)].HandleIndex;
    code = Slots[static_cast<std::size_t>(slot)].Code;
  } else {
    // Slots is a fixed array, so this reference stays valid while Handles grows below.
    TKFEffectSlot &reserved = Slots[static_cast<std::size_t>(lastReserved_)];
    if (id >= 1000000) {
      index = AssembleCreatedArtEffect(id);
      upper = true;
    } else {
      int32_t number = 0, entry = -1;
      // The highest package number wins: a script present in packages 2 and 7 is taken from 7.
      for (int32_t n = kScriptPackages; n >= 1 && entry < 0; --n)
        if (Tzu_MrgFile *p = ScriptPackage(n); p && (entry = p->IndexOf(script)) >= 0)
          number = n;
      if (entry < 0) { // the first script of the first package stands in
        number = 1;
        entry = ScriptPackage(1) && ScriptPackage(1)->Count > 0 ? 0 : -1;
      }
      // The handle is added even when there is nothing to read, so the slot gets a valid index and
      // the search is not repeated for this effect.
      index = AddHandle();
      bool read = false;
      if (Tzu_MrgFile *p = ScriptPackage(number); p && entry >= 0) {
        std::vector<uint8_t> bytes = p->ReadEntry(entry);
        read = Handles.back()->ReadScript(std::string(bytes.begin(), bytes.end()), script);
      }
      upper = number >= 3;
      // Without a script (not even the fallback) the effect has no
      // presentation code: the caller's kind stands.
      code = read ? Handles.back()->Body.Code : -1;
    }
    if (id >= 1000000)
      code = Handles[static_cast<std::size_t>(index)]->Body.Code;
    // The slot keeps the code and not the kind, because the kind also depends on the caller's
    // value and on levels that may change between calls; it is worked out anew each time.
    reserved.Code = code;
    reserved.HandleIndex = index;
  }
  LastReadFromUpperPackage = upper;
  if (const int32_t k = KindOfCode(code, upper); k >= 0)
    kind = k;
  // In a fight the level of player 0 can override the kind: code 10 normally gives 9, but 10 for
  // arts 1915 and 3314 from level 50.
  if (RO_Fight) {
    const int32_t level = RO_Fight->Players[0].ArtLevel;
    const int32_t art = id / 100;
    if (level >= 50 && (art == 1915 || art == 3314) && code == 10)
      kind = 10;
    if (level >= 200 && art == 5507 && code == 4)
      kind = 0;
  }
  // Comes last, so the fixed kinds of single arts override both the code and the fight rules
  // above.
  kind = AdjustEffectKind(id, kind);
  return index;
}

// Slots refer to handles by index, so both must be emptied together. Indexes still held by callers
// become invalid and may later name a different effect.
void TQI_KFManager::ClearEffectCounters() {
  Slots.fill(TKFEffectSlot{});
  ringPos_ = 0;
  lastReserved_ = -1;
  Handles.clear();
}

void TQI_KFManager::ResetEffects() {
  ClearEffectCounters();
  if (zu_CachePictures)
    zu_CachePictures->Clear();
}

// Drawing comes before stepping, so the current frame is shown before the counter moves on.
bool TQI_KFManager::DrawEffectStep(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t handle) {
  DrawEffectFrame(sx, sy, tx, ty, handle, false);
  return StepEffectFrame(sx, sy, tx, ty, handle, false);
}

bool TQI_KFManager::DrawEffectStepKeyed(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t handle) {
  DrawEffectFrame(sx, sy, tx, ty, handle, true);
  return StepEffectFrame(sx, sy, tx, ty, handle, true);
}

void TQI_KFManager::DrawEffectFrame(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t handle, bool keyed) {
  if (TQI_KFHandle *h = Handle(handle)) {
    if (keyed)
      h->StepKeyed(sx, sy, tx, ty, TKFPass::Draw);
    else
      h->Step(sx, sy, tx, ty, TKFPass::Draw);
  }
}

bool TQI_KFManager::StepEffectFrame(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t handle, bool keyed) {
  TQI_KFHandle *h = Handle(handle);
  // An unknown handle never reports the end of a pass, so a caller that waits for true must hold a
  // valid index.
  if (!h)
    return false;
  const bool finished = keyed ? h->StepKeyed(sx, sy, tx, ty, TKFPass::Step) : h->Step(sx, sy, tx, ty, TKFPass::Step);
  if (finished)
    h->CurrentFrame = 0;
  return finished;
}

void TQI_KFManager::UpdateEffectSpeed(int32_t fighterId) {
  if (fighterId != SpeedFighterId || fighterId <= 0) {
    SpeedFactor = 10;
    return;
  }
  // The first matching entry decides. A value of 45 falls in the band 40 to 59 and gives factor 8;
  // each upper bound up to 300 belongs to the next band.
  const auto it = std::find_if(EffectSpeeds.begin(), EffectSpeeds.end(),
                               [&](const TEffectSpeed &s) { return s.FighterId == fighterId && s.Kind == 3004; });
  if (it == EffectSpeeds.end()) {
    SpeedFactor = 10;
    return;
  }
  const int32_t v = it->Value;
  if (v < 20)
    SpeedFactor = 10;
  else if (v < 40)
    SpeedFactor = 9;
  else if (v < 60)
    SpeedFactor = 8;
  else if (v < 80)
    SpeedFactor = 6;
  else if (v < 100)
    SpeedFactor = 4;
  else if (v < 300)
    SpeedFactor = 2;
  else if (v <= 600)
    SpeedFactor = 0;
}

} // namespace zu
