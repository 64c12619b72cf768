// Adding a message to the chat history: item links turned into names,
// wrapping into lines that never split a character or a link, and the two
// stores of 200 lines and 200 message texts.
#include <algorithm>

#include "base/errors.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/noteform_lines.h"
#include "hud/chat/tzu_noteform.h"

namespace zu {

namespace {

constexpr std::size_t kLinkBytes = 6; // the 0 byte and five data bytes

std::string Bracketed(const std::string &name) { return Format("【%s】", name.c_str()); }

// A byte above 0x7F counts as the first of a two-byte character. Scans must therefore start on a
// character boundary, as a second byte tested alone could be misread.
bool IsLead(char c) { return static_cast<uint8_t>(c) > 0x7F; }

} // namespace

// On false, `name` is left as it was. True does not promise a non-empty name, which
// ConvertLineLinks checks for itself.
bool ItemLinkName(uint16_t itemId, std::string &name) {
  if (!zu_ItemTable)
    return false;
  const uint16_t index = ItemIndexOf(itemId);
  if (index >= kItemTableSlots)
    return false;
  name = ItemRecordAt(index).name();
  return true;
}

// All five data bytes must match, not just the item id.
bool Tzu_NoteForm::HasItemLink(const ReceivedItemLink &link) const {
  for (uint8_t i = 0; i < ReceivedLinkCount && i < ReceivedLinks.size(); ++i)
    if (ReceivedLinks[i] == link)
      return true;
  return false;
}

bool Tzu_NoteForm::StoreReceivedLinks(std::string_view block, std::size_t &used) {
  used = 0;
  // Cleared before any check, so a malformed block cannot leave the previous message's links in
  // force. A count of 0 is valid and uses one byte; a count of 2 needs 11.
  ReceivedLinkCount = 0;
  if (block.empty())
    return false;
  const uint8_t count = static_cast<uint8_t>(block[0]);
  // At most five links, and all their bytes must be there.
  if (count > ReceivedLinks.size() || block.size() < 1 + 5u * count)
    return false;
  for (uint8_t i = 0; i < count; ++i)
    ReceivedLinks[i] = ReceivedItemLink::FromBytes(block.data() + 1 + 5 * i);
  ReceivedLinkCount = count;
  used = 1 + 5u * count;
  return true;
}

// Replaces links by their names and records where each one lies in both texts, which
// SplitPointLinked needs to turn a display position into a raw one.
std::string Tzu_NoteForm::BuildDisplayText(const std::string &text, uint8_t onlyReceived) {
  DisplayLinkCount = 0;
  std::string out = text;
  int32_t rawShift = 0; // sum over recorded links of (display length - 6)
  std::size_t from = 0;
  for (;;) {
    const std::size_t p = out.find('\0', from);
    if (p == std::string::npos)
      break;
    // A link whose five bytes run past the text's end is no link: its bytes
    // are not shown.
    if (p + kLinkBytes > out.size()) {
      out.erase(p);
      break;
    }
    const ReceivedItemLink link = ReceivedItemLink::FromBytes(out.data() + p + 1);
    const bool shown = onlyReceived == 0 || HasItemLink(link);
    std::string display;
    if (shown) {
      std::string name;
      // A sixth link, or an item id beyond the table, ends the conversion.
      if (DisplayLinkCount >= MessageLinks.size() || !ItemLinkName(link.itemId, name))
        return out;
      display = Bracketed(name);
      MessageLinkRecord &r = MessageLinks[DisplayLinkCount];
      r.text = display;
      r.itemId = link.itemId;
      r.displayPos = static_cast<uint16_t>(p);
      // For two raw bytes, a link shown in 10 bytes, two more bytes and a second link, the second
      // is found at display position 14; the first added 10 - 6 = 4, so its raw position is 10.
      r.rawPos = static_cast<uint16_t>(static_cast<int32_t>(p) - rawShift);
      rawShift += static_cast<int32_t>(display.size()) - static_cast<int32_t>(kLinkBytes);
      ++DisplayLinkCount;
    }
    // All six bytes go before the search resumes behind the name, so a 0 among the data bytes is
    // not taken for another link.
    out.replace(p, kLinkBytes, display);
    from = p + display.size();
  }
  return out;
}

// Measures the line in display bytes but returns a cut in the raw text, 0 when no cut is needed.
// MessageLinks must still describe this same display text.
int32_t Tzu_NoteForm::SplitPointLinked(const std::string &displayText) const {
  const int32_t cpl = CharsPerLine;
  const int32_t len = static_cast<int32_t>(displayText.size());
  if (len <= cpl)
    return 0;
  int32_t covered = 0;
  bool lastDouble = false;
  while (covered <= cpl && covered < len) {
    lastDouble = IsLead(displayText[static_cast<std::size_t>(covered)]);
    covered += lastDouble ? 2 : 1;
  }
  // Steps back one byte when a two-byte character straddles the limit. With 31 bytes a line and
  // only such characters, the scan stops at 32 and the cut is 30.
  const int32_t cut = (lastDouble && covered == cpl + 1) ? cpl - 1 : cpl;
  int32_t result = cut;
  for (uint8_t k = 0; k < DisplayLinkCount; ++k) {
    const MessageLinkRecord &l = MessageLinks[k];
    const int32_t start = l.displayPos;
    const int32_t length = static_cast<int32_t>(l.text.size());
    if (start > cut)
      break;
    if (cut < start + length)
      return l.rawPos; // the link moves to the next line whole
    // The link lies wholly before the cut, so the raw cut is counted from its raw end. A link at 2
    // in both texts, shown in 10 bytes, with a cut at 31 gives 2 + 6 + 19 = 27.
    result = l.rawPos + static_cast<int32_t>(kLinkBytes) + (cut - start - length);
  }
  return result;
}

int32_t Tzu_NoteForm::SplitPointPlain(const std::string &text) const { return SplitPointAt(text, CharsPerLine - 4); }

// Returns 0 when the text fits, else the limit, or one less if a two-byte character would be
// halved: 12 such characters pass a limit of 23 at 24, so the cut is 22.
int32_t SplitPointAt(const std::string &text, int32_t limit) {
  const int32_t len = static_cast<int32_t>(text.size());
  if (len <= limit || limit <= 0)
    return 0;
  int32_t i = 0;
  bool lastDouble = false;
  while (i < limit) {
    lastDouble = IsLead(text[static_cast<std::size_t>(i)]);
    i += lastDouble ? 2 : 1;
  }
  return (!lastDouble || i == limit) ? limit : limit - 1;
}

// Works on one wrapped line, still in raw form, and fills its slots from the left. A link that is
// not shown is removed and takes no slot.
std::string Tzu_NoteForm::ConvertLineLinks(const std::string &text, uint8_t onlyReceived,
                                           std::array<rItemFocus, 4> &slots) {
  slots = {};
  std::string out = text;
  std::size_t from = 0;
  std::size_t i = 0;
  while (i < slots.size()) {
    const std::size_t p = out.find('\0', from);
    if (p == std::string::npos)
      break;
    if (p + kLinkBytes > out.size()) {
      out.erase(p);
      break;
    }
    const ReceivedItemLink link = ReceivedItemLink::FromBytes(out.data() + p + 1);
    std::string display;
    if (onlyReceived == 0 || HasItemLink(link)) {
      std::string name;
      if (!ItemLinkName(link.itemId, name)) {
        slots[i] = {};
        break;
      }
      if (name.empty())
        break; // a record without a name ends the conversion of this line
      display = Bracketed(name);
      slots[i] = {display, link.itemId, link.value, link.extra, static_cast<uint16_t>(p * 8)};
      ++i;
    }
    out.replace(p, kLinkBytes, display);
    from = p + display.size();
  }
  return out;
}

// The three line stores shift together so that one index serves them all. The record points at the
// newest message text, so AddChatLine must store that text before it appends lines.
void Tzu_NoteForm::AppendLine(const std::string &text, uint8_t kind, int32_t sender, uint8_t onlyReceived) {
  if (LineCount == Capacity) {
    DisplayLines.erase(DisplayLines.begin());
    std::move(LineRecords.begin() + 1, LineRecords.end(), LineRecords.begin());
    std::move(LineLinks.begin() + 1, LineLinks.end(), LineLinks.begin());
    LineLinks.back() = {};
  } else {
    ++LineCount;
  }
  const std::size_t line = static_cast<std::size_t>(LineCount - 1);
  DisplayLines.push_back(ConvertLineLinks(text, onlyReceived, LineLinks[line]));
  LineRecords[line] = {kind, sender, MessageCount - 1};
}

void Tzu_NoteForm::AddChatLine(const std::string &text, uint8_t kind, int32_t sender, uint8_t onlyReceivedLinks) {
  if (kind > 16)
    throw ERangeError("chat kind " + std::to_string(kind));
  RememberLine(chatLines, text, kind);
  const int32_t shownBefore = LineCount;
  if (kind == 9)
    sender = -1;
  MessageText = BuildDisplayText(text, onlyReceivedLinks);
  // Dropping the oldest text moves the others down one, so each line's index follows: a line
  // pointing at text 5 now points at 4. The test keeps an index from falling below 0.
  if (MessageCount == Capacity) {
    std::move(MessageTexts.begin() + 1, MessageTexts.end(), MessageTexts.begin());
    for (int32_t i = 0; i < LineCount; ++i)
      if (LineRecords[static_cast<std::size_t>(i)].messageIndex > 0)
        --LineRecords[static_cast<std::size_t>(i)].messageIndex;
  } else {
    ++MessageCount;
  }
  MessageTexts[static_cast<std::size_t>(MessageCount - 1)] = MessageText.substr(0, kMessageBytes);
  // These kinds wrap by what is displayed and use the whole line; the others wrap by raw bytes,
  // four short of it.
  const bool linked = kind <= 9 || kind == 13;
  std::string rest = text;
  bool continuation = false;
  while (!rest.empty()) {
    int32_t split = linked ? SplitPointLinked(MessageText) : SplitPointPlain(rest);
    MessageLinks = {};
    // A continuation line begins with four blanks: a split inside them (a
    // link too long for any line) would never end, so the rest goes whole.
    if (continuation && split <= 4)
      split = 0;
    if (split <= 0 || split >= static_cast<int32_t>(rest.size())) {
      AppendLine(rest, kind, sender, onlyReceivedLinks);
      break;
    }
    AppendLine(rest.substr(0, static_cast<std::size_t>(split)), kind, sender, onlyReceivedLinks);
    // The rest stays raw, since AppendLine converts the links of each piece itself. The display
    // text and link positions are then rebuilt for it, because the next split is measured on them.
    rest = "    " + rest.substr(static_cast<std::size_t>(split));
    MessageText = BuildDisplayText(rest, onlyReceivedLinks);
    sender = -1;
    continuation = true;
  }
  // A reader who has scrolled away from the end is not pulled back by a new message.
  if (TopLine + VisibleRows >= shownBefore) {
    ScrollToEnd();
    SyncThumb();
  }
}

// The 330 ids form three runs of 110, each with eleven groups of ten. Id 63345 is offset 163,
// which is 53 within its run, so group 5 and skill 3. The eighth group also yields 0, the same as
// an item outside the range.
uint8_t SkillIndexOfBookItem(uint16_t id) {
  static constexpr uint8_t kByBook[11] = {5, 6, 7, 8, 2, 3, 4, 0, 9, 1, 10};
  if (id < 63182 || id >= 63182 + 330)
    return 0;
  const int32_t b = (id - 63182) % 110 / 10;
  return kByBook[b];
}

void SyncLineThumb(LineScroll s) {
  const int32_t lowest = s.thumb.MinPos, highest = s.thumb.MaxPos;
  if (s.lineCount - s.visibleRows <= 0) {
    s.topLine = 0;
    s.thumb.Top = lowest;
    return;
  }
  s.thumb.Top = std::min(lowest + (highest - lowest) * s.topLine / (s.lineCount - s.visibleRows), highest);
}

void LineFromThumb(LineScroll s) {
  const int32_t lowest = s.thumb.MinPos, highest = s.thumb.MaxPos;
  if (s.lineCount - s.visibleRows <= 0 || highest <= lowest) {
    s.topLine = 0;
    return;
  }
  s.topLine = (s.lineCount - s.visibleRows) * (s.thumb.Top - lowest) / (highest - lowest);
}

// The width is per byte, so a two-byte character takes twice as much. Unknown sizes get the
// smallest cell, so the width is never 0 when Relayout divides by it.
void ChatFontMetrics(uint8_t size, int32_t &charWidth, int32_t &lineHeight) {
  switch (size) {
  case 1:
    charWidth = 10;
    lineHeight = 19;
    break;
  case 2:
    charWidth = 12;
    lineHeight = 24;
    break;
  default:
    charWidth = 8;
    lineHeight = 15;
    break;
  }
}

} // namespace zu
