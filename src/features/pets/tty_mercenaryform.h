// The mercenary window in its five uses: the attributes of the following
// mercenary (mode 0), the merchant's hire list (1), the own mercenaries to
// take back (2), a dismissal list (3) and the choice of a house style for
// an empty plot (6); and the action-mode picker it owns.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"
#include "platform/rect.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;

struct Tty_Mercenary {
  int32_t kindId = 0;
  std::string name; // at most 10 bytes
  uint8_t level = 0;
  int32_t experience = 0;
  int32_t qi = 0;
  int32_t maxQi = 0;
  uint8_t actionMode = 0;
  int32_t hirePrice = 0; // the hire list only
};

// One of the ten hireable kinds, positions 1..10.
struct TMercenaryKind {
  int32_t KindId;
  int32_t Price;
  uint8_t Level;
  int32_t Experience;
  int32_t Qi; // qi and max qi
  int32_t FigureId;
  int32_t FigureY;
  const char *Name;
  const char *Background;
};
extern const std::array<TMercenaryKind, 10> MercenaryKindTable;
// The kind of a position 1..10; nullptr for any other.
const TMercenaryKind *MercenaryKindAt(int32_t position);
// The position 1..10 of a kind id, 0 when none.
int32_t MercenaryPositionOf(int32_t kindId);

// The names and explanations of the eight action modes.
const char *MercenaryModeName(uint8_t mode);
const char *MercenaryModeExplanation(uint8_t mode);
// The house style group (0 A .. 3 D) whose plots hold plot 1..384, -1 none;
// and the group of a style 1..20, -1 none.
int32_t PlotStyleGroup(int32_t plot);
int32_t StyleGroup(int32_t style);
// The "home07" cell of a house style 1..20.
TRect HouseStyleCell(int32_t style);

struct Tty_ListContent {
  int32_t Index = 0;
  std::string Text;
};

// The action-mode picker: eight modes in two columns; a click sends the
// new mode.
class Tty_ListForm : public Tzu_Form {
public:
  explicit Tty_ListForm(const std::string &caption);

  std::string Caption;
  std::array<Tty_ListContent, 8> Contents;
  std::vector<std::string> Lines;
  uint8_t CurrentMode = 0;
  Tzu_CloseButton *CloseButton = nullptr;

  void SetContent(int32_t i, const std::string &text);
  void Open();
  // The entry whose hot area holds the screen point, -1 none.
  int32_t EntryAt(int32_t x, int32_t y) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class Tty_MercenaryForm : public Tzu_Form {
public:
  Tty_MercenaryForm();
  ~Tty_MercenaryForm() override;

  // The list becomes the one mercenary (its name cut to 10 bytes).
  void SetSingleEntry(const Tty_Mercenary &mercenary);
  // The merchant's ten kinds.
  void FillHireList();
  // Opens in a mode (0 attributes, 1 hire, 2 take back, 3 dismiss, 6 buy a
  // house): mode 6 pages through the house styles 1..20 from the page the
  // caller set, every other mode through the list from its first entry. The
  // window takes the focus and holds the modal lock.
  void Open(uint8_t mode);
  void UpdatePageButtons();
  void PrevPageClick();
  void NextPageClick();
  void OkClick();
  // Queues the window for hiding, the modal lock released.
  void CloseAndRelease();
  // The mercenary shown in modes 0..3 (nullptr when none).
  const Tty_Mercenary *Shown() const;
  // Whole lines of at most `limit` bytes; the character that crosses the
  // limit stays on its line.
  static std::vector<std::string> CutLine(const std::string &text, int32_t limit);
  // The page text (empty in modes 0, 2 and 3).
  std::string PageText() const;

  uint8_t Mode = 0;
  uint8_t PendingMode = 0;
  uint8_t FirstPage = 0;
  uint8_t LastPage = 0;
  int32_t CurrentPage = 0;
  // The picture cell of the offered house type in "home07" (house purchase).
  TRect HouseCell{};
  std::vector<Tty_Mercenary> List;
  int32_t AnimFrame = 0;
  uint32_t LastAnimStep = 0;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *OkButton = nullptr, *CancelButton = nullptr, *PrevButton = nullptr, *NextButton = nullptr;
  Tty_ListForm *Picker = nullptr; // registered with the window manager, owned here

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void AskDismissal();
  int32_t picture_ = -1, housePicture_ = -1;
};

// Created on first use, cleared when the window is freed.
extern Tty_MercenaryForm *ty_MercenaryForm;

// The window, created and registered when the global is empty.
Tty_MercenaryForm &MercenaryForm();
// Shows the attributes of the mercenary following the own character (the
// picker instead during a field battle) and sends the mercenary order;
// false, with nothing shown, when no mercenary follows.
bool OpenSelectedMercenary();
// The merchant's hire service: refused with four mercenaries, else the hire
// list.
void OpenMercenaryHireList();
// The merchant's take-back service: the own list is asked for (151/3).
void RequestMercenaryTakeBack();
// One record of the own mercenary list (183/3 and 7): the kind's position
// 1..10 and the mercenary.
struct TMercenaryListRecord {
  uint8_t Position = 0;
  Tty_Mercenary Mercenary;
};
// 183/3: the list replaces the own slots and opens in the pending mode.
void ShowOwnMercenaryList(const std::vector<TMercenaryListRecord> &records);
// 183/7: the same list, then the window closes.
void UpdateOwnMercenaryList(const std::vector<TMercenaryListRecord> &records);
// 183/1: the hire's result in a message box; the own money takes the value
// the server reports either way.
void ReportMercenaryHire(bool hired, int32_t money);
// 183/4: the own character's selected slot (1..4, 0 none; checked by the
// caller).
void SelectOwnMercenary(uint8_t slot);
// 183/5: the dismissal's line; on success slot 1..4 leaves and the later
// slots move up, the selection following its mercenary (none when the
// selected one left).
void ReportMercenaryDismissal(bool dismissed, uint8_t slot);
// 183/6: the action mode's line; on success the selected mercenary takes
// mode 0..7, and during a field battle its fighter too.
void ReportMercenaryModeChange(bool changed, uint8_t mode);

} // namespace zu
