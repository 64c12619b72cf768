// The Valentine confession board of a seasonal NPC: reading the ranking of
// published confessions (with the whole letter in a note while the mouse
// rests on a line), publishing one through the mail window, cheering one
// on for a fee, and deleting the own one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

// One record of the ranking (563 bytes on the wire).
struct TConfessionRank {
  int32_t popularity = 0;
  int32_t roleId = 0;
  std::string name, content, addressee, reply, title;
};
// One record of the list (28 bytes on the wire).
struct TConfessionEntry {
  int32_t roleId = 0;
  std::string name, addressee;
  uint16_t popularity = 0;
};

// The records as the server sent them; each length prefix is kept inside
// its field.
TConfessionRank DecodeConfessionRank(const std::string &record);
TConfessionEntry DecodeConfessionEntry(const std::string &record);
// A text cut into lines of 25 bytes (26 when a double-byte character
// starts at the 25th), never splitting a character.
std::vector<std::string> BreakConfessionText(const std::string &text);
// A line of the ranking or the list: the name padded to 12 bytes, the
// addressee to 11, then the popularity.
std::string ConfessionLine(const std::string &name, const std::string &addressee, uint32_t popularity);

class TValentNotePop : public TRav_PopForm {
public:
  TValentNotePop();
  ~TValentNotePop() override;

  std::vector<std::string> Lines;
  std::vector<std::string> SpareLines;

  void CreateScrollControls() override;
  void Render(Tzu_MenuHandler &handler) override;
};

// The note of the ranking, owned by the list window.
extern TValentNotePop *ValentNotePop;

void ValentineMenuChoose(int32_t line);
void ValentineRankingHover(int32_t index);
void ValentineListChoose(int32_t line);
void ValentineCheerAnswer(bool ok, int32_t roleId);
void ValentineDeleteAnswer(bool ok);
// The list window's note: made, registered and given its scroll controls
// (a note there was goes first).
void MakeValentNotePop();
// The note goes with the list window, or when the world is left.
void FreeValentNotePop();

} // namespace zu
