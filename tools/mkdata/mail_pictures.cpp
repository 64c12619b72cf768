// Windows are framed panels with their fixed captions (the controls' texts
// are drawn by the client); buttons are three-state strips with a label.
#include "mkdata/mail_pictures.h"

#include <vector>

#include "features/social/tzu_orgrankforms.h"
#include "mkdata/pictures.h"
#include "platform/surface.h"

namespace zu::mkdata {

namespace {

constexpr uint16_t kMailEdge = RGB565(200, 170, 110);
constexpr uint16_t kMailFace = RGB565(52, 40, 30);
constexpr uint16_t kMailField = RGB565(20, 16, 12);
constexpr uint16_t kMailCaption = RGB565(240, 220, 160);

struct Caption {
  int32_t x, y;
  const char *text;
};
constexpr uint16_t kMailPaper = RGB565(232, 216, 178);

struct Field {
  int32_t x, y, w, h;
  uint16_t face = kMailField;
};

// A window: frame, title, captions and sunken fields.
std::string Window(int32_t w, int32_t h, const std::string &title, std::initializer_list<Caption> captions,
                   const std::vector<Field> &fields, uint16_t face = kMailFace) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  FramedBox(s, 0, 0, w, h, kMailEdge, face);
  FramedBox(s, 2, 2, w - 4, h - 4, RGB565(120, 96, 60), face);
  if (!title.empty())
    DrawText(s, 16, 8, title, kMailCaption);
  for (const Caption &c : captions)
    DrawText(s, c.x, c.y, c.text, kMailCaption, 14);
  for (const Field &f : fields)
    FramedBox(s, f.x, f.y, f.w, f.h, RGB565(100, 80, 50), f.face);
  return SurfacePicture(s);
}

// The reading window's sender picture, laid at (27, 30) over the captions
// of the window's sheet: it is the sheet's own face with the sender's and
// the title's captions where the sheet has its own, unframed and ending
// above the letter's field (from y 98 of the window), so that no edge runs
// across the letter's first lines.
std::string SenderCaptions() {
  TDirectDrawSurface s(52, 58);
  s.Fill(kMailFace);
  DrawText(s, 3, 3, "寄件人", kMailCaption, 14);
  DrawText(s, 3, 35, "标题", kMailCaption, 14);
  return SurfacePicture(s);
}

// The war news' title, which the window lays at (121, 26) over the large
// list panel it shares with other windows (alf001, no title of its own):
// its caption on a clear ground, above the columns' headings at 95.
std::string WarNewsTitle() {
  TDirectDrawSurface s(357, 32);
  s.Fill(0);
  DrawCaption(s, Rect(0, 0, 357, 32), "组织战况", RGB565(255, 230, 90));
  return SurfacePicture(s);
}

} // namespace

std::vector<std::pair<std::string, std::string>> MailAndOrgPictures() {
  std::vector<std::pair<std::string, std::string>> p;
  auto both = [&p](const std::string &name, const std::string &bytes) {
    p.emplace_back(name, bytes);
    p.emplace_back(name + "s", bytes);
  };
  // The mailbox: its buttons and close box lie beyond the list's bounds.
  both("bok015", Window(400, 345, "信箱", {{12, 31, "信件总数"}, {12, 61, "未读信件"}}, {{36, 112, 340, 192}}));
  // The reading and writing window; the reading window lays its sender
  // picture over the recipient's caption. The recipient and the title are
  // written pure blue (the sender white on a blue ground), the letter white:
  // the two upper fields are paper, the letter's field dark.
  both("bok006", Window(274, 315, "", {{30, 33, "收件人"}, {30, 65, "标题"}},
                        {{86, 29, 134, 22, kMailPaper}, {86, 61, 161, 22, kMailPaper}, {29, 98, 220, 159}}));
  both("bok008", SenderCaptions());
  both("bok001", Button(48, 20, "回信"));
  both("bok002", Button(48, 20, "关闭"));
  both("bok007", Button(48, 20, "寄出"));
  both("bok009", Button(48, 20, "回信"));
  both("bok010", Button(48, 20, "删除"));
  both("bok011", Button(48, 20, "写信"));
  both("rea001", Button(48, 20, "存档"));
  p.emplace_back("rea002", Block(238, 4, kMailEdge));
  p.emplace_back("bok003", Button(12, 12, "^"));
  p.emplace_back("bok004", Button(12, 12, "v"));
  p.emplace_back("bok005", Block(10, 10, RGB565(180, 132, 70)));
  // The organisation's windows.
  // A middle tone, under white names and dark rule texts alike.
  const uint16_t parchment = RGB565(150, 125, 85);
  // The window writes the member count, the funds and the level right-aligned
  // at 615, so their labels stand just left of them, not beside the name.
  // The rank chart: a dark plate behind each of the fifteen places the
  // window writes its officers' names on in white (one of the first rank,
  // two of the second, four of the third, eight of the fourth), each rank
  // named at the left.
  std::vector<Field> plates;
  for (const auto &[x, y] : kOrgChartPlaces)
    plates.push_back({x - 4, y + 6, 148, 24, RGB565(96, 74, 46)});
  both("org004", Window(692, 500, "组织位阶",
                        {{200, 56, "组织名称"},
                         {500, 76, "人数"},
                         {500, 93, "资金"},
                         {500, 110, "等级"},
                         {42, 140, "第一位阶"},
                         {42, 210, "第二位阶"},
                         {42, 280, "第三位阶"},
                         {42, 352, "第四位阶"}},
                        plates, parchment));
  // The school's rules window shares this background and lays its own
  // title over the one in the middle, so nothing on it says organisation.
  both("org001", Window(692, 500, "", {{200, 56, "名称"}, {305, 80, "组织规章"}}, {}, parchment));
  both("org002", Button(148, 28, "组织位阶"));
  both("org003", Button(148, 28, "修改规章"));
  both("org005", Button(148, 28, "组织规章"));
  both("org006", Button(148, 28, "更改位阶"));
  p.emplace_back("org010", Button(16, 20, "v"));
  // The dialogs' OK and cancel in the simplified keys (the plain ones come
  // with the other windows that use them).
  p.emplace_back("org007s", Button(48, 20, "确定"));
  p.emplace_back("org008s", Button(48, 20, "取消"));
  p.emplace_back("org014", Button(48, 20, "修改"));
  p.emplace_back("org015", Button(48, 20, "新增"));
  p.emplace_back("arr201", Button(36, 20, "<<"));
  // The rule editor shares its panel with the wish editor: no baked title.
  both("org016", Window(353, 217, "", {}, {{46, 54, 258, 106}}));
  both("org012",
       Window(352, 160, "更改位阶", {{39, 60, "姓名"}, {226, 60, "位阶"}}, {{36, 78, 153, 23}, {223, 78, 93, 23}}));
  both("org013",
       Window(352, 160, "赠与封号", {{39, 60, "姓名"}, {226, 60, "封号"}}, {{36, 78, 153, 23}, {223, 78, 93, 23}}));
  p.emplace_back("myteam07", Marker(62, 40, "门派"));
  p.emplace_back("myteam08", Marker(62, 40, "门派"));
  // The organisation's invitation card and its online-members list; both
  // windows write their own texts.
  // The card's bounds reach past what it shows: the panel holds the name (a
  // white label at (237, 38) on the band), the officers and values, the rule
  // line at (56, 286) with its buttons at 556, the question and 接受 and
  // 拒绝 (to 411).
  // The card carries the figures of the ranks window (member count, funds,
  // level, written right-aligned to 543 in that order), so they take its
  // labels, left of the longest figure; the officers' chart gets a heading
  // beside its first row.
  both("org017", InsetPanel(610, 450,
                            {.panel = Rect(44, 28, 582, 416),
                             .titleBand = Rect(47, 31, 579, 60),
                             .labels = {{440, 95, "人数"}, {440, 114, "资金"}, {440, 133, "等级"}, {76, 97, "干部"}}}));
  both("org018", Button(59, 28, "接受"));
  both("org019", Button(59, 28, "拒绝"));
  p.emplace_back("org020", Button(12, 12, "^"));
  p.emplace_back("org021", Button(12, 12, "v"));
  p.emplace_back("org031", Panel(469, 370, ""));
  p.emplace_back("add025s", Panel(469, 370, ""));
  both("alf004", WarNewsTitle());
  p.emplace_back("org032", Button(36, 20, "上页"));
  p.emplace_back("org033", Button(36, 20, "下页"));
  return p;
}

} // namespace zu::mkdata
