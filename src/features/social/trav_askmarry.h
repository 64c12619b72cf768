// The marriage proposal: the proposed-to player answers yes or no. A yes is
// tested first (a married character, a school whose disciples must be lay
// disciples, a school whose members defect by marrying); a proposal left
// unanswered for five minutes is refused by the window itself.
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;

class TRav_AskMarry : public Tzu_Form {
public:
  // An unanswered proposal is refused once more than this has passed.
  static constexpr uint32_t kAnswerTimeMs = 300000;

  TRav_AskMarry();
  ~TRav_AskMarry() override;

  std::string Question;
  uint32_t OpenedAt = 0;
  Tzu_Button *AcceptButton = nullptr;
  Tzu_Button *RefuseButton = nullptr;
  int32_t ProposerId = 0;

  // Keeps the question and the opening time; focus and modal lock.
  void Open(const std::string &question);
  void AcceptClick();
  void RefuseClick();
  void SchoolWarningAnswer(bool yes);
  // Modal lock off, queued for freeing, global cleared.
  void CloseAndFree();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void SendAnswer(uint8_t answer);
  bool closed_ = false;
};

// Nil while no proposal is open.
extern TRav_AskMarry *Rav_AskMarry;

// A proposal from a player (message 174/5); dropped while one is open.
void OpenMarriageProposal(int32_t proposerId);

} // namespace zu
