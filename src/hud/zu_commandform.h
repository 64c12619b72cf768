// The command menu: a grid of command icons on six tabs. A click runs the
// command a few frames later; the control bar's command buttons show the
// same icons and captions through the look-ups here.
// TODO(Tzu_CommandForm): the window, its tabs and buttons and RunCommand;
// so far the icon and caption look-ups and the fields others read.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/tzu_form.h"

namespace zu {

class Tzu_CommandForm : public Tzu_Form {
public:
  static constexpr int32_t kTabs = 6;
  // The base of a tab's position ids: 1000, 2000, 3000, 4000, 5000, 8000.
  static int32_t TabBase(int32_t tab);

  Tzu_CommandForm();
  ~Tzu_CommandForm() override;

  // Icon pictures per tab (index 0 = tab 1), loaded at creation.
  std::array<std::vector<int32_t>, kTabs> IconPictures;

  // Sent after the value of the memory request with sub-code 30.
  uint8_t memoryByte = 0;
  // While set, entering the headquarters war is refused locally.
  uint8_t headquartersWarFlag = 0;
  // While set, the chat window repeats its quick point-spending notice.
  uint8_t quickPointSpending = 0;

  // The icon's picture at a position of a tab, -1 for a negative position,
  // one beyond the tab's count (tab 1 has its 13th icon only with the
  // game-master flag) or a tab outside 1..6.
  int32_t GetIconPicture(int32_t tab, int32_t position) const;
  // Tab base + position, -1 where there is no icon.
  int32_t GetPositionId(int32_t tab, int32_t position) const;
  // The icon's caption, empty where there is no icon.
  std::string GetCaption(int32_t tab, int32_t position) const;
  // The number of icons a tab shows now.
  static int32_t IconCount(int32_t tab);
  // True when the text is not empty and holds no character of code 32 or
  // below (the two bytes of a double-byte character are skipped together).
  static bool HasNoBlankChars(const std::string &text);
  // Runs a command by its position or command id.
  // TODO(Tzu_CommandForm.RunCommand): the gates and the commands.
  void RunCommand(int32_t id);
  int32_t lastCommandRun = 0;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

// The command menu while the world stage shows it.
extern std::unique_ptr<Tzu_CommandForm> zu_CommandForm;
// The name of the game-master broadcast channel (chat code 2).
extern const char *const kBroadcastChannelName;

} // namespace zu
