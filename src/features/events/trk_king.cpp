/*
 * Keeps the contest's two tables in step with the server's messages, draws them in two windows and
 * turns clicks into notes, prompts and requests. The message handlers write ChampionTeams or
 * ChampionPrizes first and then refresh a window, which paints straight from the table. Sending a
 * request changes no table here; the entry changes when the server reports it. Prompts answer
 * later, when the window may be gone, so their callbacks go through RK_KingForm or RK_KingBox and
 * test it for null. Rows count from 0 and teams from 1, with ScrollOffset between them.
 */
#include "features/events/trk_king.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_types.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/zu_choicelists.h"
#include "hud/system/scroll_column.h"
#include "hud/system/zu_formkit.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

// The tables live outside the windows, so closing a window loses nothing and a team message can be
// stored while no window is open.
std::array<TChampionTeam, 20> ChampionTeams;
std::vector<TChampionPrize> ChampionPrizes;
TRK_KingForm *RK_KingForm = nullptr;
TRK_KingBox *RK_KingBox = nullptr;

namespace {

constexpr std::array<const char *, 4> kKingActions = {"成立队伍", "加入队伍", "脱离队伍", "队员查询"};

// Empty while there is no role. Unused member places are empty strings too, so callers must rule
// out an empty name before they compare it with members.
std::string KingOwnName() { return zu_Role ? zu_Role->GetName() : std::string(); }

const Tzu_Group *KingOwnGroup() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  return own ? own->Team : nullptr;
}

// The answer of a text prompt goes through the forbidden-word filter; more
// than `most` bytes is no answer.
bool KingFiltered(const std::string &typed, std::size_t most, std::string &out) {
  out = Tzu_ControlForm::StripForbiddenWords(typed, typed);
  return out.size() <= most;
}

// Without the input form nothing is asked and done is not called at all, so a caller cannot count
// on an answer.
void KingAskText(const std::string &prompt, int32_t maxBytes, std::function<void(bool, const std::string &)> done) {
  if (!zu_TextInputForm)
    return;
  zu_TextInputForm->AskText(prompt, [done](bool ok, const std::string &text) {
    // The limit goes back to 16 before done runs, because done may open the next prompt:
    // JoinByLeader can lead to a password prompt with a limit of 8, which a later reset would
    // overwrite.
    if (zu_TextInputForm && zu_TextInputForm->Editor)
      zu_TextInputForm->Editor->SetMaxLength(16);
    done(ok, text);
  });
  if (zu_TextInputForm->Editor)
    zu_TextInputForm->Editor->SetMaxLength(maxBytes);
}

// Reads a string stored as one length byte followed by a field of width bytes. A length above
// width is cut to it, so a bad length byte cannot pull in the next field. The caller must make
// sure that the block reaches past at.
std::string KingShortString(const std::string &block, std::size_t at, std::size_t width) {
  const std::size_t n = std::min<std::size_t>(static_cast<uint8_t>(block[at]), width);
  return block.substr(at + 1, n);
}

} // namespace

// Counts the filled places wherever they are, so gaps between members do no harm. Used looks at
// the leader's place alone.
int32_t TChampionTeam::MemberCount() const {
  return static_cast<int32_t>(std::count_if(Members.begin(), Members.end(), [](const auto &m) { return !m.empty(); }));
}

// ---- the sign-up window ----

TChampionTeam TRK_KingForm::ParseTeam(const std::string &block) {
  // This one check covers the reads below: the last member starts at 9 + 17 * 9 = 162, and its
  // length byte and 16 characters end at 178, the last of 179 bytes.
  if (block.size() < kTeamBytes)
    throw ERangeError("champion team block too short");
  TChampionTeam t;
  t.HasPassword = static_cast<uint8_t>(block[0]) != 0;
  for (std::size_t m = 0; m < 10; ++m)
    t.Members[m] = KingShortString(block, 9 + 17 * m, 16);
  return t;
}

TRK_KingForm::TRK_KingForm() {
  Tzu_Form::SetBounds(280, 40, 500, 450);
  SetBorderWidth(8);
  UseFrameStyle2();
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex("cser_1");
  frame_ = canvas.PictureIndex("cser_3");
  line_ = canvas.PictureIndex("Life07");
  lock_ = canvas.PictureIndex("seaf75");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 452, 5, 16, 16, "cls002");
  // The click frees the window through CloseAndFree, so the button must not also hide its owner on
  // release.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [] { CloseAndFree(); };
  const formkit::TScrollColumn column = formkit::MakeScrollColumn(this, {455, 453, 42, 345, 370});
  UpButton = column.up, DownButton = column.down, Thumb = column.thumb;
  // The thumb travels 303 pixels, from 42 to 345, for the 6 rows that do not fit (20 teams, 14
  // shown). At Top 143 the offset is 6 * 101 / 303 = 2, and PlaceThumb turns 2 back into 143.
  Thumb->OnMove = [this] { ScrollOffset = std::clamp(6 * (Thumb->Top - 42) / (345 - 42), 0, 6); };
  for (Tzu_GrBasic *b : std::initializer_list<Tzu_GrBasic *>{CloseButton, UpButton, DownButton, Thumb}) {
    b->Visible = true;
    b->Enabled = true;
  }
}

TRK_KingForm::~TRK_KingForm() {
  // The global is cleared only if it still points to this window, so destroying another instance
  // leaves the current one reachable.
  if (RK_KingForm == this)
    RK_KingForm = nullptr;
}

void TRK_KingForm::OnTeams(const std::string &blocks) {
  // A place whose block is missing or incomplete is emptied instead of keeping its old team. With
  // 400 bytes, teams 1 and 2 are read (358 bytes) and teams 3 to 20 are cleared.
  for (std::size_t t = 0; t < ChampionTeams.size(); ++t)
    ChampionTeams[t] =
        (t + 1) * kTeamBytes <= blocks.size() ? ParseTeam(blocks.substr(t * kTeamBytes, kTeamBytes)) : TChampionTeam{};
  formkit::EnsureWindow(RK_KingForm).Refresh();
}

void TRK_KingForm::OnTeam(const std::string &p) {
  if (p.empty())
    throw ERangeError("champion team message too short");
  const uint8_t team = static_cast<uint8_t>(p[0]);
  if (team < 1 || team > 20)
    return;
  // ParseTeam throws on a short block before the assignment takes place, so the old entry then
  // stays. The table is updated even with no window open, and this message does not open one.
  ChampionTeams[team - 1u] = ParseTeam(p.substr(1));
  if (RK_KingForm)
    RK_KingForm->Refresh();
}

void TRK_KingForm::OnTeamEmptied(const std::string &p) {
  if (p.empty())
    throw ERangeError("champion team message too short");
  const uint8_t team = static_cast<uint8_t>(p[0]);
  if (team < 1 || team > 20)
    return;
  ChampionTeams[team - 1u] = TChampionTeam{};
  if (RK_KingForm)
    RK_KingForm->Refresh();
}

// Also makes a hidden window visible again, which FoundWithPassword relies on after its dialog. As
// ScrollOffset stays within 0..6, the sum below reaches 20 at most and VisibleEnd comes out as 14.
void TRK_KingForm::Refresh() {
  RowCount = 20;
  VisibleEnd = ScrollOffset + 14 > 20 ? 20 : 14;
  Visible = true;
  formkit::Focus(this);
}

void TRK_KingForm::CloseAndFree() { formkit::CloseAndFreeGlobal(RK_KingForm); }

int32_t TRK_KingForm::OwnTeam() {
  const std::string own = KingOwnName();
  // Without this test an empty own name would match the first unused member place and report a
  // team the player is not in.
  if (own.empty())
    return 0;
  for (int32_t t = 0; t < 20; ++t)
    for (const std::string &m : ChampionTeams[static_cast<std::size_t>(t)].Members)
      if (m == own)
        return t + 1;
  return 0;
}

// Checks what the client can know before it asks for a password: a free place, an own group,
// leadership of it, a group count of at least 4, and no team already led under this name. A group
// member who is not the leader gets no note; the other refusals each show one.
void TRK_KingForm::FoundTeam() {
  TeamCount = static_cast<int32_t>(
      std::count_if(ChampionTeams.begin(), ChampionTeams.end(), [](const TChampionTeam &t) { return t.Used(); }));
  if (TeamCount >= 20) {
    SystemNote("队伍已满");
    return;
  }
  const Tzu_Group *g = KingOwnGroup();
  if (!g) {
    SystemNote("你尚未组队无法报名");
    return;
  }
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (!g->Leader || !own || g->Leader->RoleId != own->RoleId)
    return;
  if (g->Count < 4) {
    SystemNote("人数不对");
    return;
  }
  const std::string name = KingOwnName();
  if (std::any_of(ChampionTeams.begin(), ChampionTeams.end(),
                  [&](const TChampionTeam &t) { return t.Used() && t.Members[0] == name; })) {
    SystemNote("已报名过..");
    return;
  }
  KingAskText("请输入密码,(空白将不设定密码)", 8, [](bool ok, const std::string &typed) {
    std::string password;
    if (!ok || !KingFiltered(typed, 8, password) || !RK_KingForm)
      return;
    // An empty password skips the confirmation and sends the bare two-byte request, which founds a
    // team without a password. This is tested after the word filter, on the text that would be
    // sent.
    if (password.empty()) {
      formkit::Queue(formkit::Bytes({49, 102}));
      return;
    }
    RK_KingForm->FoundWithPassword(password);
  });
}

void TRK_KingForm::FoundWithPassword(const std::string &password) {
  if (!zu_OKCancelForm)
    return;
  // The window is hidden while the dialog asks, and either answer brings it back. The password
  // travels as the dialog's tag, so the request can still be sent if the window has been freed in
  // the meantime; only Refresh needs the window.
  formkit::Hide(this);
  zu_OKCancelForm->AskWithTextTag(password, "确定将密码设定为: 「" + password + "」？",
                                  [](bool ok, const std::string &tag) {
                                    if (RK_KingForm)
                                      RK_KingForm->Refresh();
                                    if (ok)
                                      formkit::Queue(formkit::Bytes({49, 102}) + tag.substr(0, 8));
                                  });
}

// Takes 0 to ask for a leader's name, or 1..20 for a team; a negative number must not be passed.
// The order of the test on team matters: numbers above 20 are refused and 0 is let through before
// the table is indexed. A click on an unused place is ignored without a note.
void TRK_KingForm::JoinTeam(int32_t team) {
  SelectedRow = -1;
  if (KingOwnGroup()) {
    SystemNote("组队状况下,不能使用此指令");
    return;
  }
  if (team > 20 || (team > 0 && !ChampionTeams[static_cast<std::size_t>(team - 1)].Used()))
    return;
  if (OwnTeam() != 0) {
    SystemNote("已报名过..");
    return;
  }
  if (team == 0) {
    KingAskText("请输入队长名称", 16, [](bool ok, const std::string &typed) {
      if (ok && RK_KingForm)
        RK_KingForm->JoinByLeader(typed);
    });
    return;
  }
  const TChampionTeam &t = ChampionTeams[static_cast<std::size_t>(team - 1)];
  if (t.MemberCount() >= 10) {
    SystemNote("队伍已满");
    return;
  }
  if (!t.HasPassword) {
    SendJoin(team, "");
    return;
  }
  // The callback captures nothing, so the team waits in the window until the password arrives.
  PasswordTeam = team;
  KingAskText("请输入密码", 8, [](bool ok, const std::string &typed) {
    std::string password;
    if (ok && RK_KingForm && KingFiltered(typed, 8, password))
      RK_KingForm->SendJoin(RK_KingForm->PasswordTeam, password);
  });
}

// Compares the typed name exactly with each used team's first member. The team found is between 1
// and 20, so going back into JoinTeam cannot ask for a name again, but it does repeat the other
// checks and asks for a password if the team has one.
void TRK_KingForm::JoinByLeader(const std::string &leader) {
  int32_t found = 0;
  for (int32_t t = 1; t <= 20; ++t)
    if (ChampionTeams[static_cast<std::size_t>(t - 1)].Used() &&
        ChampionTeams[static_cast<std::size_t>(t - 1)].Members[0] == leader)
      found = t; // the last team led by that name
  if (found == 0) {
    SystemNote("无此队伍,请输入正确的队长名称");
    return;
  }
  JoinTeam(found);
}

void TRK_KingForm::SendJoin(int32_t team, const std::string &password) {
  // The password follows the team byte without a length, so an empty one adds nothing and the
  // request is three bytes long.
  formkit::Queue(formkit::Bytes({49, 103, team}) + password);
}

void TRK_KingForm::LeaveTeam() {
  if (const int32_t t = OwnTeam())
    formkit::Queue(formkit::Bytes({49, 104, t}));
}

void TRK_KingForm::ListMembers() {
  const int32_t t = OwnTeam();
  if (t == 0) {
    SystemNote("你尚未加入队伍");
    return;
  }
  std::string text;
  for (const std::string &m : ChampionTeams[static_cast<std::size_t>(t - 1)].Members)
    if (!m.empty())
      text += Format("%-16s", m.c_str());
  OpenChoiceListByKind(0, 20, text);
  CloseAndFree();
}

void TRK_KingForm::ScrollBy(int32_t delta) {
  ScrollOffset = std::clamp(ScrollOffset + delta, 0, 20 - 14);
  PlaceThumb();
}

void TRK_KingForm::PlaceThumb() { Thumb->Top = 42 + (345 - 42) * ScrollOffset / (20 - 14); }

void TRK_KingForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(background_, true, Left, Top);
  canvas.DrawPicture(frame_, true, Left + 24, Top + 40);
  canvas.DrawText(kFontLarge, 465, Top + 15, 0, 0x07FF, 0, 200, 20, "冠军王报名选单", true);
  for (int32_t j = 0; j < 4; ++j) {
    // The four actions stand at fixed screen positions, not relative to Left and Top. LeftDown
    // tests the same numbers, so both must change together.
    canvas.DrawText(kFontSmall, 332 + 114 * j, 444, 1, 0x07E0, 0, 80, 16, kKingActions[static_cast<std::size_t>(j)],
                    true);
    canvas.DrawPictureRect(line_, true, {0, 0, 80, 2}, 332 + 114 * j, 462);
  }
  static constexpr std::array<std::pair<int32_t, const char *>, 4> kHeads = {
      {{45, "密码"}, {110, "队长名称"}, {260, "队伍成员"}, {380, "目前人数"}}};
  for (const auto &[x, text] : kHeads)
    canvas.DrawText(kFontSmall, Left + x, Top + 55, 1, 0xFE04, 0, 100, 16, text, true);
  const std::string own = KingOwnName();
  for (int32_t r = 0; r < VisibleEnd && r + ScrollOffset < 20; ++r) {
    const int32_t team = r + ScrollOffset + 1, y = Top + 80 + 21 * r;
    const TChampionTeam &t = ChampionTeams[static_cast<std::size_t>(team - 1)];
    // The own name must not be empty here, or each team with a free place would be marked as the
    // player's. Hover colours win over this mark.
    const bool mine = !own.empty() && std::find(t.Members.begin(), t.Members.end(), own) != t.Members.end();
    const bool hover = r == HoverRow;
    const uint16_t fore = hover ? 0xFFE0 : 0xFFFF, back = hover ? 0xF800 : mine ? 0x001F : 0;
    const bool plain = !hover && !mine;
    const std::string number = std::to_string(team) + ".";
    // Right-aligns the number by counting 8 pixels a character: "5." starts at Left + 56 and "12."
    // at Left + 48, so both end at Left + 72. The member count below ends at Left + 426 in the
    // same way.
    canvas.DrawText(kFontSmall, Left + 72 - 8 * static_cast<int32_t>(number.size()), y, 0, fore, back, 40, 16, number,
                    plain);
    if (!t.Used())
      continue;
    if (t.HasPassword)
      canvas.DrawPicture(lock_, true, Left + 36, y);
    canvas.DrawText(kFontSmall, Left + 91, y, 0, fore, back, 140, 16, t.Members[0], plain);
    // A name of up to 16 bytes and three dots make 19 bytes, so the cut leaves a name read by
    // ParseTeam whole.
    canvas.DrawText(kFontSmall, Left + 242, y, 0, fore, back ? back : 0, 170, 16, (t.Members[1] + "...").substr(0, 19),
                    false);
    const std::string count = std::to_string(t.MemberCount()) + "/10";
    canvas.DrawText(kFontSmall, Left + 426 - 8 * static_cast<int32_t>(count.size()), y, 0, fore, back, 60, 16, count,
                    plain);
  }
}

void TRK_KingForm::Render(Tzu_MenuHandler &handler) {
  HoverRow = -1;
  // Rows are 21 pixels apart but react on 17, from y to y + 16, so at most one row matches and the
  // gaps match none. LeftDown uses the same rectangles.
  for (int32_t r = 0; r < VisibleEnd; ++r) {
    const int32_t y = Top + 80 + 21 * r;
    if (handler.MouseX >= Left + 45 && handler.MouseX <= Left + 450 && handler.MouseY >= y && handler.MouseY <= y + 16)
      HoverRow = r;
  }
  RenderWindow(handler);
}

void TRK_KingForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  for (int32_t j = 0; j < 4; ++j)
    if (x >= 332 + 114 * j && x <= 407 + 114 * j && y >= 444 && y <= 464) {
      switch (j) {
      case 0:
        FoundTeam();
        break;
      case 1:
        JoinTeam(0);
        break;
      case 2:
        LeaveTeam();
        break;
      default:
        ListMembers();
        break;
      }
      return;
    }
  for (int32_t r = 0; r < VisibleEnd; ++r)
    if (x >= Left + 45 && x <= Left + 450 && y >= Top + 80 + 21 * r && y <= Top + 96 + 21 * r) {
      // The highest value is 13 + 6 + 1 = 20, so a row click stays inside the table and never
      // passes 0, which would ask for a leader.
      JoinTeam(r + ScrollOffset + 1);
      return;
    }
}

// ---- the prize box ----

TRK_KingBox::TRK_KingBox() {
  Tzu_Form::SetBounds(280, 120, 290, 340);
  SetBorderWidth(8);
  background_ = GuiCanvas().PictureIndex("child02");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 262, 5, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [] { CloseAndFree(); };
  const formkit::TScrollColumn column = formkit::MakeScrollColumn(this, {260, 260, 42, 264, 302});
  UpButton = column.up, DownButton = column.down, Thumb = column.thumb;
  Thumb->OnMove = [this] {
    // With 10 prizes or fewer there is nothing to scroll, and std::clamp must not get an upper
    // bound below 0. With 25 prizes and the thumb at 190, the offset is 15 * 148 / 222 = 10.
    if (PrizeCount > 10)
      ScrollOffset = std::clamp((PrizeCount - 10) * (Thumb->Top - 42) / (264 - 42), 0, PrizeCount - 10);
  };
  for (Tzu_GrBasic *b : std::initializer_list<Tzu_GrBasic *>{CloseButton, UpButton, DownButton, Thumb}) {
    b->Visible = true;
    b->Enabled = true;
  }
}

TRK_KingBox::~TRK_KingBox() {
  if (RK_KingBox == this)
    RK_KingBox = nullptr;
}

void TRK_KingBox::OnPrizes(const std::string &pairs) {
  ChampionPrizes.clear();
  // Each prize takes four bytes, item then quantity, low byte first. Leftover bytes that make no
  // whole pair are dropped, and reading stops at kMaxPrizes. The name is looked up once here, so
  // Paint needs no item table.
  for (std::size_t at = 0; at + 4 <= pairs.size() && ChampionPrizes.size() < kMaxPrizes; at += 4) {
    TChampionPrize prize;
    prize.Item = GetU16LE(pairs.data() + at);
    prize.Quantity = GetU16LE(pairs.data() + at + 2);
    prize.Name = ItemRecordOf(prize.Item).name().substr(0, 20);
    ChampionPrizes.push_back(prize);
  }
  // An empty list clears the table but neither opens nor updates the box. An open box keeps its
  // old PrizeCount, which is why Paint and ChooseRow check the table's own size.
  if (ChampionPrizes.empty())
    return;
  formkit::EnsureWindow(RK_KingBox).SetPrizeCount(static_cast<int32_t>(ChampionPrizes.size()));
}

void TRK_KingBox::SetPrizeCount(int32_t count) {
  PrizeCount = count;
  VisibleEnd = count < ScrollOffset + 10 ? count : 10;
  Visible = true;
  formkit::Focus(this);
}

void TRK_KingBox::CloseAndFree() { formkit::CloseAndFreeGlobal(RK_KingBox); }

void TRK_KingBox::ChooseRow(int32_t row) {
  const int32_t p = row + ScrollOffset;
  if (p < 0 || p >= static_cast<int32_t>(ChampionPrizes.size()) ||
      ChampionPrizes[static_cast<std::size_t>(p)].Item == 0)
    return;
  const TChampionPrize &prize = ChampionPrizes[static_cast<std::size_t>(p)];
  // The item number is kept, not the row, because a new list may replace the table while the
  // prompt is open. TakeAmount then looks the item up again and checks the amount against the
  // current quantity.
  ChosenItem = prize.Item;
  if (!zu_TextInputForm)
    return;
  zu_TextInputForm->AskNumber("  请输入数量 1.." + std::to_string(prize.Quantity), 0, [](bool ok, int32_t amount) {
    if (ok && RK_KingBox)
      RK_KingBox->TakeAmount(amount);
  });
  if (zu_TextInputForm->Editor)
    zu_TextInputForm->Editor->SetMaxLength(3);
}

void TRK_KingBox::TakeAmount(int32_t amount) {
  // If an item is listed more than once, the first entry is used for the limit.
  const auto it = std::find_if(ChampionPrizes.begin(), ChampionPrizes.end(),
                               [&](const TChampionPrize &p) { return p.Item == ChosenItem; });
  if (it == ChampionPrizes.end())
    return;
  if (amount <= 0 || amount > it->Quantity) {
    SystemNote("请输入正确数字");
    return;
  }
  std::string request = formkit::Bytes({49, 106, 1});
  PutU16LE(request, it->Item);
  // The cast loses nothing, since amount is at least 1 and no more than a 16-bit quantity. Item
  // 258 with amount 3 is sent as 49, 106, 1, 2, 1, 3, 0.
  PutU16LE(request, static_cast<uint16_t>(amount));
  formkit::Queue(request);
}

void TRK_KingBox::ScrollBy(int32_t delta) {
  ScrollOffset = std::clamp(ScrollOffset + delta, 0, std::max(0, PrizeCount - 10));
  PlaceThumb();
}

void TRK_KingBox::PlaceThumb() {
  // The test also keeps the divisor above 0: with exactly 10 prizes it would be 10 - 10.
  Thumb->Top = PrizeCount > 10 ? 42 + (264 - 42) * ScrollOffset / (PrizeCount - 10) : 42;
}

void TRK_KingBox::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(background_, true, Left, Top);
  canvas.DrawText(kFontLarge, 330, Top + 15, 0, 0xFC00, 0, 200, 20, "请选择欲提领物品", true);
  for (int32_t r = 0; r < VisibleEnd; ++r) {
    const int32_t p = r + ScrollOffset;
    if (p >= static_cast<int32_t>(ChampionPrizes.size()))
      break;
    const TChampionPrize &prize = ChampionPrizes[static_cast<std::size_t>(p)];
    const int32_t y = Top + 80 + 21 * r;
    const bool hover = r == HoverRow;
    const uint16_t fore = hover ? 0xFFE0 : 0x0841, back = hover ? 0xF800 : 0;
    // Numbers follow the place in the whole list, so with an offset of 10 the first visible row
    // reads "11.".
    const std::string number = std::to_string(p + 1) + ".";
    canvas.DrawText(kFontSmall, Left + 42 - 8 * static_cast<int32_t>(number.size()), y, 0, fore, back, 40, 16, number,
                    !hover);
    canvas.DrawText(kFontSmall, Left + 50, y, 0, fore, back, 160, 16, prize.Name, !hover);
    canvas.DrawText(kFontSmall, Left + 210, y, 0, fore, back, 60, 16, "x" + std::to_string(prize.Quantity), !hover);
  }
}

void TRK_KingBox::Render(Tzu_MenuHandler &handler) {
  HoverRow = -1;
  for (int32_t r = 0; r < VisibleEnd; ++r) {
    const int32_t y = Top + 80 + 21 * r;
    if (handler.MouseX >= Left + 45 && handler.MouseX <= Left + 260 && handler.MouseY >= y && handler.MouseY <= y + 16)
      HoverRow = r;
  }
  RenderWindow(handler);
}

void TRK_KingBox::LeftDown(TShiftState, int32_t x, int32_t y) {
  for (int32_t r = 0; r < VisibleEnd; ++r)
    if (x >= Left + 45 && x <= Left + 260 && y >= Top + 80 + 21 * r && y <= Top + 96 + 21 * r) {
      ChooseRow(r);
      return;
    }
}

} // namespace zu
