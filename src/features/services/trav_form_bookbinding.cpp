// The book services of the service list window: binding a secret or a
// treasured book from fragments (items 48024 and 48028), composing a
// treasured book from secret books (58520) and taking a book apart (58522).
// The item use fills the first list and remembers the item; these handlers
// check what the player carries and send the request.
#include <string>
#include <utility>
#include <vector>

#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "data/tables/zu_npctable.h"
#include "features/services/tmox_highlevelskill.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/lists/trav_form.h"
#include "net/netcommon.h"
#include "net/requests/zu_msgsender.h"

namespace zu {

namespace {

using BookRanges = std::vector<std::pair<uint16_t, uint16_t>>;

std::vector<uint16_t> BookbindExpand(const BookRanges &ranges) {
  std::vector<uint16_t> ids;
  for (const auto &[from, to] : ranges)
    for (int32_t id = from; id <= to; ++id)
      ids.push_back(static_cast<uint16_t>(id));
  return ids;
}

// The secret books in the order the binding list shows them (245).
const std::vector<uint16_t> &BookbindSecretBooks() {
  static const std::vector<uint16_t> ids = BookbindExpand({
      {57001, 57001}, {57004, 57004}, {57007, 57018}, {57021, 57026}, {57040, 57040}, {57043, 57043}, {57045, 57046},
      {57048, 57049}, {57051, 57053}, {57062, 57062}, {57065, 57066}, {57068, 57069}, {57071, 57071}, {57074, 57074},
      {57169, 57169}, {57075, 57082}, {57084, 57086}, {57094, 57095}, {57097, 57102}, {57104, 57108}, {57111, 57112},
      {57114, 57117}, {57119, 57121}, {57123, 57123}, {57170, 57172}, {57124, 57128}, {57131, 57134}, {57136, 57136},
      {57138, 57138}, {57140, 57141}, {57143, 57148}, {57150, 57150}, {57152, 57156}, {57158, 57158}, {57161, 57162},
      {57164, 57165}, {57168, 57168}, {57002, 57002}, {57005, 57006}, {57019, 57020}, {57028, 57030}, {57033, 57033},
      {57036, 57036}, {57041, 57042}, {57044, 57044}, {57047, 57047}, {57050, 57050}, {57064, 57064}, {57067, 57067},
      {57070, 57070}, {57072, 57073}, {57090, 57091}, {57173, 57173}, {57096, 57096}, {57103, 57103}, {57109, 57110},
      {57174, 57178}, {57129, 57129}, {57139, 57139}, {57142, 57142}, {57149, 57149}, {57179, 57193}, {57151, 57151},
      {57157, 57157}, {57054, 57054}, {57194, 57196}, {57198, 57280},
  });
  return ids;
}

// The treasured books, in list order (243).
const std::vector<uint16_t> &BookbindTreasuredBooks() {
  static const std::vector<uint16_t> ids =
      BookbindExpand({{57701, 57860}, {57862, 57900}, {33553, 33557}, {33624, 33635}, {33742, 33742}, {33788, 33813}});
  return ids;
}

std::string BookbindName(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).name() : std::string(); }

void BookbindRefuse(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

// Request 158 with a book and the item in use (id, value word, quality):
// 83 composes the book, 84 restores it.
void BookbindSendWithItem(int32_t subCode, uint16_t book) {
  if (!zu_MsgSender || !zu_CommandForm)
    return;
  const Tzu_CommandForm &c = *zu_CommandForm;
  std::string data;
  PutU16LE(data, book);
  PutU16LE(data, c.UsedItemId);
  PutU16LE(data, c.UsedItemValue);
  PutU8(data, c.UsedItemQuality);
  if (subCode == 83)
    zu_MsgSender->SendManualCraft(data);
  else
    zu_MsgSender->SendFeatureRequest84(data);
}

} // namespace

const std::vector<uint16_t> &TRav_Form::BindableBooks(int32_t kind) {
  static const std::vector<uint16_t> none;
  return kind == 1 ? BookbindSecretBooks() : kind == 2 ? BookbindTreasuredBooks() : none;
}

void TRav_Form::ChooseBookKind(int32_t line) {
  if ((line != 1 && line != 2) || !mox_HighLevelSkill)
    return;
  Tmox_HighLevelSkill &h = *mox_HighLevelSkill;
  h.bookSlots.fill(0);
  h.bookKind = static_cast<uint8_t>(line);
  if (Shown && Visible)
    CloseWindow();
  SetBounds(280, 140, 295, 326);
  Background = "cwugon2";
  TitleColor = 2113;
  TitleY = 42;
  LineColor = 31;
  OnChoose = [this](int32_t l) { ChooseBookToBind(l); };
  Title = line == 1 ? "选 择 欲 合 定 的 秘 本" : "选 择 欲 合 定 的 宝 典";
  const std::vector<uint16_t> &books = BindableBooks(line);
  for (std::size_t i = 0; i < books.size() && i < h.bookSlots.size(); ++i) {
    // The slot keeps the id the item table gives the book (0 when the
    // table has no such book, which makes the line do nothing).
    const ItemTableRecord &r = ItemRecordOf(books[i]);
    AddLine(r.name());
    h.bookSlots[i] = r.id();
  }
  ShowList(2);
  SetLineHeight(20);
  SetFirstLineTop(58);
}

void TRav_Form::ChooseBookToBind(int32_t line) {
  if (!mox_HighLevelSkill || line < 1 || line > Tmox_HighLevelSkill::kBookSlots)
    return;
  Tmox_HighLevelSkill &h = *mox_HighLevelSkill;
  const uint16_t book = h.bookSlots[static_cast<std::size_t>(line - 1)];
  if (book == 0)
    return;
  if (h.bookKind == 1) {
    if (IsExcludedManual(book))
      return;
    if (!h.HasManyOfSeries56(2)) {
      BookbindRefuse("你身上要有20本以上的残章才能换秘本");
      return;
    }
  } else if (h.bookKind == 2) {
    const uint16_t secret = SynthesisProductOf(book);
    if (secret == 0) {
      BookbindRefuse("无法合成此宝典");
      return;
    }
    if (!h.HasManyOfSeries56(1)) {
      BookbindRefuse("你身上要有15本以上的残章加相关秘本5本");
      return;
    }
    if (h.CountBagItem(secret) <= 4) {
      BookbindRefuse(FormatList("需要5本以上的[%s],才可以制作!", {BookbindName(secret)}));
      return;
    }
  } else {
    return;
  }
  if (!zu_MsgSender)
    return;
  TNetCommon_Write w;
  w.WriteByte(h.bookKind);
  w.WriteDWord(book);
  zu_MsgSender->SendCategory163Command(19, w.GetData());
}

void TRav_Form::ChooseTreasureToCompose(int32_t line) {
  if (!mox_HighLevelSkill || line < 1 || line > static_cast<int32_t>(mox_HighLevelSkill->combineList.size()))
    return;
  const uint16_t book = mox_HighLevelSkill->combineList[static_cast<std::size_t>(line - 1)];
  if (book == 0)
    return;
  if (SynthesisProductOf(book) == 0) {
    BookbindRefuse("无法合成此宝典");
    return;
  }
  BookbindSendWithItem(83, book);
}

void TRav_Form::ChooseBookToRestore(int32_t line) {
  if (line < 1 || line > kSlots)
    return;
  const uint16_t book = SlotItems[line - 1];
  if (book != 0)
    BookbindSendWithItem(84, book);
}

} // namespace zu
