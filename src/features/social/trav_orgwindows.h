// The headquarters windows that message 181 opens and the numbered-choice
// NPC talk: the list of siege times, the siege booking window with its
// time-slot drop-down, the headquarters ranking, and the talk window of the
// forty talk kinds (the headquarters guard, the summit battle, the merchant,
// the roadside encounters and the story episodes).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;

// The headquarters guard lists the siege times only while it is 1 or more.
// The server sets it through a byte of the own character's state whose
// place is not known, so nothing sets it here: it keeps 0 and the guard
// answers "尚未开放".
extern int32_t SiegeQuerySwitch;
// The NPC the player last talked to through an NPC command; the talk
// window of the guards shows it as the speaker.
extern int32_t TalkNpcId;

// The five time slots of a siege date (slot 1..5; index 0 unused).

class TRav_ViewOrgFightDay : public Tzu_Form {
public:
  TRav_ViewOrgFightDay();
  ~TRav_ViewOrgFightDay() override;

  std::array<std::string, 9> SiegeTimes; // 1..8, empty when none
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;

  // Eight 9-byte records (a byte not read, a date-time); a payload cut
  // short raises ERangeError before anything changes.
  void ShowTimes(const std::string &payload);
  static std::string SiegeTimeText(double dateTime);
  void CloseWindow();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  bool closed_ = false;
};

class TRav_SetOrgFightDay;

class TRav_OrgFightTimePop : public Tzu_PopForm {
public:
  explicit TRav_OrgFightTimePop(TRav_SetOrgFightDay *owner);

  TRav_SetOrgFightDay *Booking;
  int32_t SelectedRow = -1; // 1..5
  std::array<std::string, 5> Rows;

  // The row band (1..5) under a screen point, 0 for none.
  int32_t RowAt(int32_t x, int32_t y) const;

  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class TRav_SetOrgFightDay : public Tzu_Form {
public:
  static constexpr int32_t kFirstDateTop = 280, kSecondDateTop = 330;

  TRav_SetOrgFightDay();
  ~TRav_SetOrgFightDay() override;

  int32_t SlotBoxPicture = -1;
  Tzu_Button *OkButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  Tzu_Button *FirstArrow = nullptr;
  Tzu_Button *SecondArrow = nullptr;
  TRav_OrgFightTimePop *Drop = nullptr;
  std::string FirstChoice, SecondChoice, OwnBooking, FirstDate, SecondDate;
  std::array<uint8_t, 8> BookedSlots{}, BookingHeadquarters{};

  void ShowBookings(const std::string &payload);
  std::string FormatSlot(int32_t slot) const;
  bool IsSlotTaken(int32_t row) const;
  std::string SlotTakenText(int32_t row) const;
  void FillSlotList();
  void FirstDateDropClick();
  void SecondDateDropClick();
  void ConfirmClick();
  void CancelClick();
  void CloseWindow();
  // Takes the drop-down's selected row over as the first or second choice.
  void TakeChoice();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void OpenDrop(int32_t top);
  int32_t SlotOfRow(int32_t row) const;
  bool closed_ = false;
};

class TRav_IntegrationRankOrg : public Tzu_Form {
public:
  static constexpr int32_t kRanks = 700;

  TRav_IntegrationRankOrg();
  ~TRav_IntegrationRankOrg() override;

  struct TRank {
    int32_t OrgId = 0;
    int32_t Points = 0;
  };
  std::vector<TRank> Ranks = std::vector<TRank>(kRanks + 1); // 1..700
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;

  // 8-byte records into ranks 1, 2, ... until used up; more than 700 or a
  // record cut short raise ERangeError before anything changes.
  void ShowRanking(const std::string &payload);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

// The page count, episode group and closing popup kind of a story talk kind
// (17..40); popup 0 = the decline request instead (kind 27).
struct TStoryKind {
  uint8_t Pages = 0;
  uint8_t Group = 0;
  uint8_t Popup = 0;
};
const TStoryKind &StoryKindOf(int32_t kind);

class TRav_NpcTalk : public Tzu_Form {
public:
  static constexpr uint32_t kRoadsideMs = 300000, kStoryMs = 180000;

  explicit TRav_NpcTalk(int32_t talkKind);
  ~TRav_NpcTalk() override;

  int32_t TalkKind = 0; // 1..40
  std::string Prompt;
  std::string Payload;
  std::vector<std::string> Lines;
  int32_t SelectedLine = -1;
  int32_t Portrait = -1;
  int32_t FigureNumber = -1;
  int32_t NameX = 0, NameY = 0;
  std::string SpeakerName;
  Tzu_Button *ArrowButton = nullptr;
  uint8_t Page = 0;
  uint32_t StartTime = 0;
  uint8_t CountdownRunning = 0;
  // The bag slot of the merchant-calling item (kind 5).
  uint8_t ItemSlot = 0;

  void ShowTalk(const std::string &payload, uint8_t page);
  void CloseTalk();
  void SetSpeaker(int32_t npcId);
  void SetSpeakerName(const std::string &name);
  void MerchantAnswer(bool yes);
  void StartRoadsideFight();
  void ArrowClick();
  // The speaker of a story page (0 the own character, 65535 narration).
  static uint16_t StorySpeaker(int32_t kind, int32_t page);
  static std::string StoryPageText(int32_t kind, int32_t page);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  // Releases the modal lock and queues the window for freeing (time-outs).
  void QueueClose();
  void AnswerGuard(int32_t line);
  void AnswerSiegeSide(int32_t line);
  void AnswerSummit(int32_t line);
  void AnswerMerchant(int32_t line);
  void AnswerRoadside();
  bool closed_ = false;
};

extern TRav_NpcTalk *Rav_NpcTalk;
extern TRav_ViewOrgFightDay *Rav_ViewOrgFightDay;
extern TRav_SetOrgFightDay *Rav_SetOrgFightDay;
extern TRav_IntegrationRankOrg *Rav_IntegrationRankOrg;

// The openers of the handlers: each creates and registers its window when
// the global is empty (the ranking window replaces an open one) and fills
// it. A payload the window refuses leaves no window behind.
void OpenSiegeTimes(const std::string &payload);
void OpenSiegeBooking(const std::string &payload);
void OpenHeadquartersRanking(const std::string &payload);
// A talk window of the kind, unless one is open; nullptr when one is.
TRav_NpcTalk *OpenNpcTalk(int32_t kind, const std::string &payload, uint8_t page);
// Message 188 sub-code 61: encounter 1..11 and outcome 1..4. A talk of
// another kind is closed and replaced; the same kind is refilled.
void OpenRoadsideTalk(uint8_t encounter, uint8_t outcome);
// Message 169 sub-code 46: variant and group 1..10; a kind outside 17..40
// opens nothing.
void OpenStoryTalk(uint8_t variant, uint8_t group);
// NPC command 47 at the summit's guard.
void SummitGuardTalk(int32_t npcId);

// Frees every window of the organisation and headquarters family at the
// end of the stay in the world.
void FreeOrgHeadquartersWindows();

} // namespace zu
