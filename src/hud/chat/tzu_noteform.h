// The chat window at the left of the world screen. It holds the system
// message line, a one-line marquee on which queued notices scroll from right
// to left (every subsystem reports refusals and results through
// AddSystemLine), and the chat history: the last 200 wrapped lines of chat
// messages and server notices, coloured by their kind, with item links shown
// as the item's name in brackets. Its implementation is split by concern:
//   tzu_noteform.cpp        creation, the system line, scrolling, mouse
//   tzu_noteform_chat.cpp   adding messages: links, wrapping, the stores
//   tzu_noteform_paint.cpp  drawing the history and the skill progress line
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/chat_out.h" // SystemNote, which the chat windows' users call
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

// The system line's colours by colour index 0..4 (RGB565).
extern const std::array<uint16_t, 5> SystemLineFontColors;
extern const std::array<uint16_t, 5> SystemLineBackColors;
// The chat kinds' colours, kinds 0..14.
extern const std::array<uint16_t, 15> ChatKindFontColors;
extern const std::array<uint16_t, 15> ChatKindBackColors;

// One item link inside a stored chat line.
struct rItemFocus {
  std::string text; // the item name in 【 】; empty = free slot
  uint16_t itemId = 0;
  uint16_t value = 0;
  uint8_t extra = 0;
  uint16_t xOffset = 0; // pixels from the start of the line's text
};

// One stored chat line.
struct ChatLineRecord {
  uint8_t kind = 0;
  int32_t sender = -1;      // role id, -1 none
  int32_t messageIndex = 0; // which message text holds the whole message
};

// The five data bytes of an in-text item link.
struct ReceivedItemLink {
  uint16_t itemId = 0;
  uint16_t value = 0;
  uint8_t extra = 0;
  bool operator==(const ReceivedItemLink &) const = default;
  // From the five bytes at `p` (item id and value low byte first).
  static ReceivedItemLink FromBytes(const char *p);
};

// One link of the message being added.
struct MessageLinkRecord {
  std::string text;
  uint16_t itemId = 0;
  uint16_t displayPos = 0; // 0-based byte position in the display text
  uint16_t rawPos = 0;     // 0-based byte position of its six raw bytes
};

// A queued notice of the system line: the text and (lead-in << 8) | colour.
struct SystemLineEntry {
  std::string text;
  uint32_t word = 0;
  // Numbers the entries in the order they were queued, so that two lines of
  // the same text can be told apart (the input script's line waits).
  uint64_t serial = 0;
  int32_t LeadIn() const { return static_cast<int32_t>(word >> 8); }
  uint8_t Colour() const { return static_cast<uint8_t>(word & 0xFF); }
};

class Tzu_NoteForm : public Tzu_Form {
public:
  static constexpr int32_t kCapacity = 200;
  static constexpr std::size_t kMessageBytes = 90;

  Tzu_NoteForm();
  ~Tzu_NoteForm() override;

  // ---- fields ----
  uint8_t ResizeEdge = 2; // 1 top band, 2 bottom band
  uint8_t StepInterval = 100;
  uint8_t ReceivedLinkCount = 0;
  uint8_t DisplayLinkCount = 0;
  uint32_t LastStepTime = 0;
  int32_t ScrollTrack = -1;
  int32_t ScrollPos = 0;
  int32_t TopLine = 0;
  int32_t LineCount = 0;
  int32_t Capacity = kCapacity;
  int32_t CharsPerLine = 31;
  int32_t VisibleRows = 20;
  int32_t CharWidth = 8;
  int32_t LineHeight = 15;
  int32_t TextLeft = 20;
  int32_t SystemLineTop = 10;
  int32_t Shrink = 10;
  bool BackgroundMode = false;
  bool LinesShown = true;
  bool Resizing = false;
  std::vector<SystemLineEntry> SystemQueue;
  // The last lines added, as they were given (before wrapping and link
  // resolution), newest last, at most kRecentLines of each: what reached the
  // window, for the chat log and for checks of the message handlers.
  struct RecentLine {
    std::string text;
    uint8_t kind = 0; // the chat kind, or the system line's colour
  };
  static constexpr std::size_t kRecentLines = 64;
  std::vector<RecentLine> chatLines;
  std::vector<RecentLine> systemLines;
  void RememberLine(std::vector<RecentLine> &lines, const std::string &text, uint8_t kind);
  std::vector<std::string> DisplayLines;
  // (The player-name popup a right click opens is Rav_NotePop.)
  uint8_t FontSize = 0;
  Tzu_Button *ClearButton = nullptr;
  std::array<ReceivedItemLink, 5> ReceivedLinks{};
  std::array<MessageLinkRecord, 5> MessageLinks{};
  std::array<ChatLineRecord, kCapacity> LineRecords{};
  std::array<std::array<rItemFocus, 4>, kCapacity> LineLinks{};
  Tzu_Button *ModeButton = nullptr;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;
  uint8_t HoveredLinkSlot = 0;
  uint8_t HoveredLinkLine = 0;
  int32_t HoveredLinkX = 0;
  int32_t HoveredLinkY = 0;
  bool LinkHovered = false;
  bool TooltipArmed = false;
  bool MouseInside = false;
  std::string MessageText;
  std::array<std::string, kCapacity> MessageTexts;
  int32_t MessageCount = 0;
  bool PopupByRightClick = false;
  uint8_t Mode = 1; // 1 plain, 2 with background, 3 announcements only
  int32_t PopupSender = -1;
  int32_t PopupLine = 0;
  // When the state notices were last repeated (millisecond clock).
  uint32_t NoticeTime = 0;

  // ---- the system line ----
  // Queues a notice; colour is an index 0..4 (a larger one raises
  // ERangeError). The notice scrolls in once those before it are out.
  void AddSystemLine(const std::string &text, uint8_t colour);
  // The marquee steps with the frame, drawn or at rest, wherever the
  // windows' painting shows it (on top of every window, or in the window's
  // own background while it is shown), so that a frame composed twice
  // draws it where it stands; its drawing, while the display switch is on,
  // only draws.
  bool SystemLineStepsWithFrame(bool registered) const { return !BackgroundMode || (Visible && registered); }
  void StepSystemLine();
  void DrawSystemLine();
  // Run by the window manager after every window is drawn.
  void DrawSystemLineOnTop();

  // ---- the chat history ----
  // Appends a message. kind 0..16 (ERangeError above); sender -1 for none;
  // onlyReceivedLinks 1 shows an item link only when it is one of the links
  // stored with StoreReceivedLinks.
  void AddChatLine(const std::string &text, uint8_t kind, int32_t sender, uint8_t onlyReceivedLinks);
  // The link block of a received message (a count byte, at most 5, then 5
  // bytes per link); false, storing none, when the block is malformed. The
  // bytes taken are returned in `used`.
  bool StoreReceivedLinks(std::string_view block, std::size_t &used);
  bool HasItemLink(const ReceivedItemLink &link) const;
  void AnnounceFriendPresence(int32_t playerId, uint8_t online);
  void ClearHistory();
  void ClearAndNotify();
  // The name popup's copy of the message of the line recorded in PopupLine.
  void CopyLineToClipboard();

  // ---- display ----
  uint16_t ChannelColor(uint8_t kind) const;
  void SetFontSize(uint8_t size);
  void CycleMode();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void ScrollToEnd();
  void SyncThumb();
  int32_t RowTop(int32_t row) const;
  int32_t RowAtMouse() const;
  // The chat window's height after a resize by the mouse at y.
  void ResizeTo(int32_t y);

  // ---- steps of adding a message (public for tests) ----
  std::string BuildDisplayText(const std::string &text, uint8_t onlyReceived);
  int32_t SplitPointLinked(const std::string &displayText) const;
  int32_t SplitPointPlain(const std::string &text) const;
  void AppendLine(const std::string &text, uint8_t kind, int32_t sender, uint8_t onlyReceived);
  std::string ConvertLineLinks(const std::string &text, uint8_t onlyReceived, std::array<rItemFocus, 4> &slots);
  // At most n bytes of a text, never ending on the lead byte of a character.
  static std::string ClipToChars(const std::string &text, int32_t n);

  // ---- widget operations ----
  int32_t GetCursor() override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void DblClick() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(TShiftState shift, int32_t x, int32_t y) override;
  void LoadFromStream(TWidgetStream &stream) override;
  void SaveToStream(TWidgetStream &stream) override;
  TPoint GetClientOrigin() const override;

private:
  void DrawChatLines();
  void DrawSkillProgress();
  void LinkTooltipStep();
  void Relayout();
};

// The chat window while the world stage shows it; nullptr else.
extern Tzu_NoteForm *zu_NoteForm;

// The item's name shown for a chat link, false when the id has no usable
// record (no item table, or an index beyond the table).
bool ItemLinkName(uint16_t itemId, std::string &name);
// Which skill record a practice book item trains (0 for other items).
uint8_t SkillIndexOfBookItem(uint16_t id);

} // namespace zu
