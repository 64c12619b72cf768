// The disciple's teaching information window: a master's name and school,
// the school's traits, the introduction, the arts he teaches with their
// levels and which of them the player could learn now. Opened to look at an
// offer or, with two answer buttons, when a master invites the player to
// become his disciple (the answer goes out as 153/17).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class TRav_ScrollBar;

class Tmox_WuGonTrainInfo : public Tzu_Form {
public:
  static constexpr int32_t kLearnNowEntries = 31;
  static constexpr int32_t kShownRows = 7;

  Tmox_WuGonTrainInfo();
  ~Tmox_WuGonTrainInfo() override;

  std::string MasterName; // at most 16 bytes
  std::string MasterSchool;
  std::string MasterIntro; // at most 100 bytes
  std::vector<std::pair<std::string, uint16_t>> LearnNow;
  uint8_t Answered = 0;
  // Created while an invitation waited for its answer.
  bool InvitationMode = false;

  TRav_ScrollBar *OfferBar = nullptr, *LearnBar = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *AcceptButton = nullptr, *RefuseButton = nullptr;

  void ShowOffer(const std::string &text);
  void Accept();
  void Refuse();
  void CloseAndFree();
  // The master's list has new rows: the left list's count follows.
  void OfferCountChanged();

  std::string LearnNowRowText(int32_t entry) const;
  std::string OfferRowText(int32_t row) const;
  // The power rule: whether an art of power p may be learnt with the given
  // combat experience.
  static bool PowerAdmits(double p, int64_t combatExp);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void SendAnswer(uint8_t answer);
  void BuildLearnNow();
};

extern std::unique_ptr<Tmox_WuGonTrainInfo> mox_WuGonTrainInfo;

// The message handlers' side: created and registered when missing.
Tmox_WuGonTrainInfo &EnsureWuGonTrainInfo();

} // namespace zu
