// The child visit window: the own minor children one at a time (name, sex,
// birthday, parents, guardian, intimacy and last visits) with the child
// drawn as a small figure that spins, wanders, asks for things and now and
// then runs off. For the take-back choice it only builds the list of
// grown-up children for the shared list window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;

class TRav_ViewChild : public Tzu_Form {
public:
  static constexpr std::size_t kRecordSize = 63, kTimeRecordSize = 18;

  struct TChildRecord {
    uint16_t Id = 0;
    uint8_t Guardian = 0, Sex = 0, Stage = 0, ListFlag = 0;
    uint32_t Birthday = 0;
    std::string Name, Father, Mother;
    uint8_t FatherIntimacy = 0, MotherIntimacy = 0;
  };
  struct TVisitTime {
    uint16_t Id = 0;
    double Father = 0, Mother = 0;
  };
  enum : uint8_t { kSpinning = 1, kAsking = 2, kWalking = 3, kGone = 4, kResting = 5 };

  TRav_ViewChild();
  ~TRav_ViewChild() override;

  std::vector<TChildRecord> Children;
  int16_t Current = 0;
  std::vector<TVisitTime> Visits;
  std::string SexText, BirthdayText, GuardianText, FatherIntimacyText, MotherIntimacyText, FatherVisitText,
      MotherVisitText;
  int32_t Background = -1, PanelPicture = -1, FramePicture = -1;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *PrevButton = nullptr;
  Tzu_Button *NextButton = nullptr;

  int32_t FigureId = 0;
  int32_t X = 0, Y = 0, StartX = 0, StartY = 0, TargetX = 0, TargetY = 0;
  std::array<std::array<int16_t, 2>, 6> Waypoints{};
  std::array<std::array<int16_t, 2>, 3> RunPoints{};
  int32_t LastWaypoint = 0;
  uint8_t State = kSpinning;
  int32_t FrameCounter = 0, Facing = 0, Pose = 1;
  int32_t Speed = 100;
  int32_t SpinCount = 0, SpinTarget = 1;
  bool SpinDone = false;
  int32_t Walks = 0, Wanders = 0, RunStep = 0;
  bool RunningOff = false, Hidden = false;
  std::string Speech;
  bool SpeechShown = false;
  uint32_t FrameClock = 0, SpinClock = 0, WalkClock = 0, AskClock = 0, HideClock = 0, SpeechClock = 0;

  // Message 191 sub 67: choice 1 shows the minor children, choice 2 hands
  // the grown-up ones to the take-back list. Answers whether the window
  // stays open.
  bool Open(uint8_t choice, const std::string &payload);
  // Message 191 sub 84.
  void SetVisitTimes(const std::string &payload);
  void ShowChild();
  void ShowPrevious();
  void ShowNext();
  // The parent's (1 father, 2 mother) last visit of a child.
  std::string VisitTimeText(int32_t parent, uint16_t childId) const;
  void PickRunPoints();
  void Animate();
  void ChooseNextMove();
  void StopAndAsk();
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void ShowSpeech(const std::string &text);
  std::string ParentCall() const;
  bool closed_ = false;
};

extern TRav_ViewChild *Rav_ViewChild;

// Message 191 sub 67: the window opens unless one is open.
void OpenViewChild(uint8_t choice, const std::string &payload);

} // namespace zu
