// The learning window: what a teacher offers on the left, what the own
// character has learnt on the right; a double click learns one point, a
// right click asks how many. Each step is a request the server answers with
// the new level, proficiency, learning points and energy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;

// True in the server variant where an NPC teaches with a 60 s delay (the
// game window's switch that server message 50 sub-code 11 sets).
bool ServerLearnsWithDelay();

class TRav_StudyWugon : public Tzu_Form {
public:
  static constexpr int32_t kRows = 8;
  static constexpr int32_t kReadingId = 55555;

  TRav_StudyWugon();
  ~TRav_StudyWugon() override;

  // Basic art k (0..14) as the window shows it: 8001 + k, 8014 and 8015
  // exchanged. The same exchange turns a shown id into the server's.
  static int32_t SwapBasicId(int32_t id);
  // The energy one point costs: max(2, 20 - comprehension div 2).
  static int32_t PointCost();
  // The combat experience an art at level L asks for: L^4 div 300.
  static int64_t ExperienceFor(int32_t level);

  void AddOffered(const std::string &name, int32_t id, int32_t maxLevel);
  // Fills the learnt list, focuses the window and makes it modal; mode
  // flag 1 is learning from a master.
  void Open(int32_t modeFlag);
  // "art@level@proficiency@learning points@energy@" of one learning step.
  void ApplyLearnResult(const std::string &text);
  // Closes unless a request sent less than 5 s ago is unanswered. The
  // window is freed: nothing may touch it afterwards.
  void Close();
  // The number prompt's answer.
  void LearnPoints(bool ok, int32_t n);
  void Tick();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void DblClick() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;

  // Offered and learnt entries (parallel lists).
  std::vector<std::string> OfferedNames;
  std::vector<int32_t> OfferedIds, OfferedMax;
  std::vector<std::string> LearntNames;
  std::vector<int32_t> LearntIds, LearntLevels, LearntProficiency;

  int32_t OpenX = 0, OpenY = 0, OpenScene = 0;
  uint8_t Mode = 0;
  int32_t TeacherId = 0;
  std::string MasterName;
  std::string SchoolName;
  int32_t OfferedOffset = 0, LearntOffset = 0;
  int16_t OfferedSelected = -1, LearntSelected = -1;
  int32_t OfferedRows = 0, LearntRows = 0;
  bool LeftActive = true;
  bool LastPressInLeft = false;
  uint8_t Ready = 1;
  uint32_t LastRequestTime = 0;
  int32_t PointsEntered = 0;
  uint16_t Affordable = 0;
  int16_t PendingId = 0;
  int32_t QuickWait = 0;
  uint8_t QuickRequested = 0;
  uint32_t DelayedStart = 0;

  Tzu_Button *OfferedUp = nullptr, *OfferedDown = nullptr, *LearntUp = nullptr, *LearntDown = nullptr;
  Tzu_ScrollButton *OfferedThumb = nullptr, *LearntThumb = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;

private:
  // The learning rules of the art table for an art; a refusal is shown.
  bool PassesLearnRules(int32_t id) const;
  // Whether a new art (idx -1) has a free entry, and whether a learnt one
  // (its learnt index) may rise above its level; a refusal is shown.
  bool HasRoomFor(int32_t id, int32_t idx) const;
  bool LevelMayRise(int32_t idx, std::size_t sel) const;
  int32_t LearntIndexOf(int32_t id) const;
  bool Moved() const;
  void SendLearn(int32_t id, int32_t points, int32_t masterId);
  void StepList(bool left, int32_t delta);
  void PlaceThumbs();
  void ThumbMoved(bool left);
  void StoreInRole(int32_t id, int32_t level, int32_t proficiency, bool isNew);
  void EndQuickPointSpending();
};

extern std::unique_ptr<TRav_StudyWugon> Rav_StudyWugon;

// The openers: an NPC teacher (mode 0; NPC 39032 teaches reading alone),
// and the copy of recorded arts (mode 2). Nothing when a window is open.
void OpenStudyFromNpc(int32_t npcId, const std::string &masterName, const std::vector<int32_t> &arts,
                      const std::vector<int32_t> &maxLevels);
void OpenStudyCopy(const std::string &bookName, const std::vector<int32_t> &arts);
// The "learn" command of an NPC: the arts of pairs 3..15 of its teaching
// table, or reading alone for NPC 39032.
void OpenNpcTeaching(int32_t npcId);

} // namespace zu
