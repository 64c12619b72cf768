// The tournament query windows: the martial-arts tournament (three
// classes), its history, the school tournament, the school heroes and the
// team contest's query window. A click on a query item sends a contest
// request; the answers of message 169 are written into the window's line
// list. Each window lives in its own global from first use to the end of
// the stay in the world; its close button only hides it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_CloseButton;

extern const std::array<std::string, 4> RaceQueryItems;
// The martial-arts tournament class (1..3, 0 none) last chosen in the
// contest popup; the history query sends it along.
extern uint8_t TournamentClass;
// The schools 10..41 of the school tournament, entry id - 10.
extern const std::array<std::string, 32> ContestSchoolNames;
// The school name of an id 10..41; empty for any other id.
std::string ContestSchoolName(int32_t schoolId);

class TRaceQueryForm : public Tzu_Form {
public:
  TRaceQueryForm();

  Tzu_CloseButton *CloseButton = nullptr;
  std::vector<std::string> Lines;

  // The query item under a screen point, 1-based; 0 for none.
  int32_t ItemAt(int32_t x, int32_t y) const;
  // The top of each line of the list (from the list position, 18 pixels
  // for every started 26 bytes).
  std::vector<int32_t> LineTops() const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

protected:
  virtual std::vector<std::string> TitleLines() const = 0;
  virtual std::vector<std::string> Items() const = 0;
  virtual int32_t ItemsTop() const = 0;
  virtual int32_t ListTop() const = 0;
  virtual int32_t TitleLeft() const { return 40; }
  virtual void ItemClicked(int32_t item) = 0;
  void Show();
};

class Tzu_WugonRaceForm : public TRaceQueryForm {
public:
  ~Tzu_WugonRaceForm() override;
  uint8_t TournamentClass = 1;

  void Open(uint8_t tournamentClass);
  void QueryOwnSchedule();
  void QueryPlayerSchedule(bool ok, const std::string &name);
  void QueryPlayerResults(bool ok, const std::string &name);
  void QueryLastEight();
  // Sub 5's kinds 1..4, the data after the result kind.
  void ShowOwnSchedule(const std::string &data);
  void ShowPlayerSchedule(const std::string &data);
  void ShowResults(const std::string &data);
  void ShowLastEight(const std::string &data);

protected:
  std::vector<std::string> TitleLines() const override { return {"请点选查询项目"}; }
  std::vector<std::string> Items() const override;
  int32_t ItemsTop() const override { return 80; }
  int32_t ListTop() const override { return 170; }
  void ItemClicked(int32_t item) override;
};

class Tzu_WugonHistoryForm : public TRaceQueryForm {
public:
  ~Tzu_WugonHistoryForm() override;
  void ShowHistory(uint16_t held, uint16_t edition, const std::vector<std::string> &names);
  void QueryEdition(bool ok, int32_t edition);

protected:
  std::vector<std::string> TitleLines() const override { return {"请点选查询项目"}; }
  std::vector<std::string> Items() const override { return {"查询历届成绩"}; }
  int32_t ItemsTop() const override { return 80; }
  int32_t ListTop() const override { return 170; }
  void ItemClicked(int32_t item) override;
};

class Tzu_FactionRaceForm : public TRaceQueryForm {
public:
  ~Tzu_FactionRaceForm() override;
  uint16_t SchoolId = 0;
  std::string SchoolName;

  // A school id outside 10..41 opens nothing.
  void Open(uint16_t schoolId);
  void QueryOwnSchedule();
  void QueryPlayerSchedule(bool ok, const std::string &name);
  void QueryPlayerResults(bool ok, const std::string &name);
  void ShowOwnSchedule(const std::string &data);
  void ShowPlayerSchedule(const std::string &data);
  void ShowResults(const std::string &data);

protected:
  std::vector<std::string> TitleLines() const override { return {SchoolName + "门派竞技", "请点选查询项目"}; }
  std::vector<std::string> Items() const override;
  int32_t ItemsTop() const override { return 110; }
  int32_t ListTop() const override { return 200; }
  void ItemClicked(int32_t item) override;
};

class Tzu_FactionHistoryForm : public TRaceQueryForm {
public:
  ~Tzu_FactionHistoryForm() override;
  uint16_t SchoolId = 0;
  std::string SchoolName;

  void ShowHistory(uint16_t schoolId, uint16_t held, const std::vector<std::string> &names, uint16_t edition);
  void QueryEdition(bool ok, int32_t edition);

protected:
  std::vector<std::string> TitleLines() const override { return {SchoolName + "英雄榜", "请点选查询项目"}; }
  std::vector<std::string> Items() const override { return {"查询历届成绩"}; }
  int32_t ItemsTop() const override { return 110; }
  int32_t ListTop() const override { return 200; }
  void ItemClicked(int32_t item) override;
};

class Tvex_NpcRaceForm : public TRaceQueryForm {
public:
  ~Tvex_NpcRaceForm() override;

  void Open();
  void QueryOtherTeam(bool ok, const std::string &name);
  void ShowOwnSchedule(const std::string &data);
  void ShowOtherSchedule(const std::string &data);
  void ShowLastEight(const std::string &data);
  void ShowResults(const std::string &data);
  void ShowOwnMembers(const std::string &data);
  void ShowTeamMembers(const std::string &data);
  // Sub 20: editions held, a second number, then the last eight.
  void ShowEditions(const std::string &data);

protected:
  std::vector<std::string> TitleLines() const override { return {"请点选查询项目"}; }
  std::vector<std::string> Items() const override { return {"查询自己团队的比赛成员", "查询其他团队的比赛成员"}; }
  int32_t ItemsTop() const override { return 80; }
  int32_t ListTop() const override { return 170; }
  int32_t TitleLeft() const override { return 50; }
  void ItemClicked(int32_t item) override;

private:
  void ShowSchedule(const std::string &data, const char *heading, bool blankAfterTime);
};

extern Tzu_WugonRaceForm *zu_WugonRaceForm;
extern Tzu_WugonHistoryForm *zu_WugonHistoryForm;
extern Tzu_FactionRaceForm *zu_FactionRaceForm;
extern Tzu_FactionHistoryForm *zu_FactionHistoryForm;
extern Tvex_NpcRaceForm *Vex_NpcRaceForm;

// The openers: each creates and registers its window on first use.
void OpenWugonRaceForm(uint8_t tournamentClass);
void OpenFactionRaceForm(uint16_t schoolId);
void OpenNpcRaceForm();
// The contest answers of message 169 that fill these windows (sub-codes 5,
// 6, 8, 9, 14-20). False for a sub-code that is not theirs.
bool HandleRaceQueryAnswer(uint8_t sub, const std::string &data);
void FreeRaceQueryForms();

} // namespace zu
