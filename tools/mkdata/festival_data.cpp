#include "mkdata/festival_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/le.h"
#include "features/events/tvex_stitchqa.h"
#include "mkdata/colours.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"
#include "support/scene20_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

struct QuizPrizeName {
  uint16_t id;
  const char *name;
};

// Names for the prize exchange's items, by id.
constexpr QuizPrizeName kQuizPrizeNames[] = {
    {48015, "如意符"}, {48014, "吉祥符"}, {58518, "小储物袋"}, {58519, "大储物袋"}, {28055, "铜元宝"},
    {28056, "银元宝"}, {31122, "行囊"},   {58399, "聚宝礼包"}, {44001, "木材"},     {44023, "铁矿"},
    {44169, "稻谷"},   {28176, "玉如意"}, {58182, "锦囊"},     {63555, "百宝珠"},   {28168, "夜明珠"},
    {28173, "翡翠镯"}, {28345, "金缕衣"}, {40270, "还魂丹"},   {63023, "乌骓马令"}, {63024, "赤兔马令"},
    {28311, "状元帽"},
};

struct TQuiz {
  const char *question;
  std::array<const char *, 4> answers; // the first is the right one
};

// The festival questions of the ten-question quiz.
constexpr std::array<TQuiz, 12> kStitch = {{
    {"元宵节吃什么？", {"汤圆", "粽子", "月饼", "饺子"}},
    {"端午节纪念哪位诗人？", {"屈原", "李白", "杜甫", "苏轼"}},
    {"中秋节在农历几月？", {"八月", "正月", "五月", "九月"}},
    {"重阳节有登高的习俗吗？", {"有", "没有", "只在南方", "只在北方"}},
    {"春节贴在门上的红纸叫什么？", {"春联", "年画", "窗花", "福袋"}},
    {"七夕节又叫什么节？", {"乞巧节", "寒食节", "清明节", "上巳节"}},
    {"元宵节猜的是什么？", {"灯谜", "字谜", "哑谜", "以上皆非"}},
    {"腊八节喝什么？", {"腊八粥", "豆浆", "米酒", "茶"}},
    {"清明节有什么习俗？", {"扫墓", "赏月", "赛龙舟", "登高"}},
    {"舞狮常在什么时候？", {"以上皆是", "春节", "开业", "庙会"}},
    {"十二生肖第一位是？", {"鼠", "牛", "虎", "兔"}},
    {"除夕夜守的是什么？", {"岁", "灯", "门", "火"}},
}};

// The lantern riddles of map 2808. A lantern's label wraps after eight
// characters: the hint leads ("打一字：" and the riddle), so that no line
// is left holding only the closing bracket of a trailing "（打一字）".
constexpr std::array<TQuiz, 20> kRiddles = {{
    {"打一字：一口咬掉牛尾巴", {"告", "吉", "生", "午"}}, {"打一字：一加一", {"王", "二", "十", "土"}},
    {"打一字：大口吃小口", {"回", "品", "吕", "石"}},     {"打一字：千里相逢", {"重", "里", "千", "逢"}},
    {"打一字：半真半假", {"值", "真", "假", "伪"}},       {"打一字：人在草木中", {"茶", "花", "林", "休"}},
    {"打一字：四个山字山靠山", {"田", "出", "山", "岳"}}, {"打一字：一人一张口", {"合", "吕", "只", "古"}},
    {"打一字：上下一体", {"卡", "上", "下", "体"}},       {"打一字：日月同辉", {"明", "朋", "晶", "昌"}},
    {"打一字：十张口一颗心", {"思", "田", "古", "志"}},   {"打一字：两人土上坐", {"坐", "从", "土", "座"}},
    {"打一字：有心走不快", {"慢", "快", "忙", "怕"}},     {"打一字：一月七日", {"脂", "明", "旦", "胆"}},
    {"打一字：人有他则大", {"一", "人", "大", "天"}},     {"打一字：山上还有山", {"出", "山", "岳", "峰"}},
    {"打一字：半个月亮", {"胖", "月", "半", "朋"}},       {"打一字：八十八", {"米", "木", "本", "来"}},
    {"打一字：水上人家", {"沪", "河", "湖", "家"}},       {"打一字：草原之上", {"苗", "草", "原", "早"}},
}};

constexpr std::array<TQuiz, 3> kFestival = {{
    {"南瓜灯是哪个节日的？", {"万圣节", "春节", "中秋节", "端午节"}},
    {"月老牵的是什么线？", {"红线", "金线", "银线", "绿线"}},
    {"艾草常在什么节日挂？", {"端午节", "春节", "中秋节", "元宵节"}},
}};

std::string Field(const std::string &text, std::size_t width, uint8_t key) {
  std::string s(1, static_cast<char>(text.size()));
  for (char c : text)
    s += static_cast<char>(static_cast<uint8_t>(c) ^ key);
  s.append(width - text.size(), '\0');
  return s;
}

std::string QuizRecord(const std::string &question, const std::array<const char *, 4> &answers, uint8_t key) {
  std::string r = Field(question, 100, key);
  for (const char *a : answers)
    r += Field(a, 30, key);
  return r;
}

std::string QuizFile(const std::vector<std::string> &records) {
  std::string out;
  PutU32LE(out, static_cast<uint32_t>(records.size()));
  for (const std::string &r : records)
    out += r;
  return out;
}

// The scrambling byte of each quiz file.
struct TQuizFile {
  const char *name;
  uint8_t key;
};
constexpr std::array<TQuizFile, 6> kKeys = {{
    {"stitch.dat", 0x5A},
    {"lightQAs.dat", 0x3C},
    {"PumpkinQA.dat", 0x71},
    {"LoverQA.dat", 0xA5},
    {"MedFall.dat", 0x2E},
    {"Mirel.dat", 0xC3},
}};

// A picture of w x h whose pixels come from `colour` (0 transparent).
template <typename F> std::string Painted(int32_t w, int32_t h, F colour) {
  std::vector<uint16_t> pixels(static_cast<std::size_t>(w * h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      pixels[static_cast<std::size_t>(y * w + x)] = colour(x, y);
  return test::BuildPicture16(w, h, pixels);
}

// A strip of n frames of fw x fh: a small star whose size changes with the
// frame, with thin rays; the last frame is a faint ember. The festival
// sends hundreds of them over the square at once: small stars leave the
// people, the names and the chat in view between them.
std::string SparkStrip(int32_t fw, int32_t fh, int32_t n, uint16_t core, uint16_t glow) {
  return Painted(fw * n, fh, [&](int32_t x, int32_t y) -> uint16_t {
    const int32_t f = x / fw;
    const double cx = fw / 2.0, cy = fh / 2.0;
    const double dx = x % fw + 0.5 - cx, dy = y + 0.5 - cy;
    const double r = std::min(cx, cy) * (f == n - 1 ? 0.12 : 0.18 + 0.3 * ((f * 5) % n) / n);
    const double d = std::sqrt(dx * dx + dy * dy);
    const bool ray =
        (std::abs(dx) < 1.0 || std::abs(dy) < 1.0 || std::abs(std::abs(dx) - std::abs(dy)) < 1.0) && d < r * 1.5;
    if (d < r * 0.45)
      return core;
    if (d < r || ray)
      return glow;
    return 0;
  });
}

// Dots of the text fireworks: 12 rows (six colours twice) of 4 frames.
std::string DotSheet(int32_t size) {
  static constexpr std::array<uint16_t, 6> kColours = {0xF800, 0xFFE0, 0x07E0, 0x07FF, 0xF81F, 0xFC00};
  return Painted(4 * size, 12 * size, [&](int32_t x, int32_t y) -> uint16_t {
    const int32_t f = x / size, row = y / size;
    const uint16_t c = kColours[static_cast<std::size_t>(row % 6)];
    const double cx = size / 2.0, dx = x % size + 0.5 - cx, dy = y % size + 0.5 - cx;
    const double r = cx * (f == 1 || f == 3 ? 0.9 : 0.6);
    if (dx * dx + dy * dy > r * r)
      return 0;
    return dx * dx + dy * dy < r * r / 4 ? 0xFFFF : c;
  });
}

// A gift: a box with a ribbon, bobbing over n frames.
std::string GiftStrip(int32_t fw, int32_t fh, int32_t n, uint16_t box, uint16_t ribbon) {
  return Painted(fw * n, fh, [&](int32_t x, int32_t y) -> uint16_t {
    const int32_t f = x / fw, lx = x % fw;
    const int32_t bob = (f % 2);
    const int32_t top = fh / 4 + bob, bottom = fh - 2 + bob;
    if (y < top || y >= bottom || lx < 2 || lx >= fw - 2)
      return 0;
    if (std::abs(lx - fw / 2) <= 1 || std::abs(y - (top + bottom) / 2) <= 1)
      return ribbon;
    return (lx == 2 || lx == fw - 3 || y == top || y == bottom - 1) ? Rgb565(60, 20, 10) : box;
  });
}

// A riddle lantern: five frames of 95 x 204 stacked, the glow pulsing.
std::string LanternColumn(uint16_t body) {
  return Painted(95, 204 * 5, [&](int32_t x, int32_t y) -> uint16_t {
    const int32_t f = y / 204, ly = y % 204;
    const double cx = 47.5, cy = 110.0;
    if (std::abs(x - 47) <= 1 && ly < 60)
      return Rgb565(90, 60, 30); // the cord
    if (ly >= 60 && ly < 68 && x > 30 && x < 65)
      return Rgb565(200, 160, 40); // the cap
    const double dx = (x + 0.5 - cx) / 40.0, dy = (ly + 0.5 - cy) / 44.0;
    const double d = dx * dx + dy * dy;
    if (d <= 1.0) {
      const int32_t shine = 40 + 25 * ((f * 3) % 5);
      const double t = 1.0 - d;
      return Rgb565(std::min(255, 140 + static_cast<int>(t * 115)), std::min(255, static_cast<int>(t * (60 + shine))),
                    20) |
             (static_cast<int32_t>(dx * 8) % 2 == 0 ? 0 : (body & 0x001F));
    }
    if (ly >= 154 && ly < 162 && x > 30 && x < 65)
      return Rgb565(200, 160, 40);
    if (ly >= 162 && ly < 200 && (x - 36) % 6 == 0 && x > 32 && x < 64)
      return Rgb565(220, 40, 40); // the tassel
    return 0;
  });
}

// The quiz window's ground and its answer boxes; the festival quiz's names
// the countdown drawn beside it, the contest's has none.
std::string QuizPanel(bool countdown) {
  TDirectDrawSurface s(500, 400);
  FramedBox(s, 0, 0, 500, 400, Rgb565(120, 80, 40), Rgb565(238, 226, 196));
  FramedBox(s, 16, 30, 468, 100, Rgb565(170, 130, 80), Rgb565(248, 240, 220));
  if (countdown)
    DrawText(s, 360, 16, "剩余秒数", Rgb565(120, 80, 40), 14);
  return SurfacePicture(s);
}

// An answer's tick box. The quiz windows draw it left of the answer's text,
// and the contest's question window after the text: a box as wide as the
// row would hide the answers.
// The box is drawn 5 pixels below the top of its answer's text (the last
// row's 2): a box of 12 keeps its middle level with the text's.
std::string AnswerMarker(bool selected, int32_t side = 12) {
  TDirectDrawSurface s(side, side);
  FramedBox(s, 0, 0, side, side, Rgb565(140, 100, 50), selected ? Rgb565(200, 40, 40) : Rgb565(255, 255, 255));
  return SurfacePicture(s);
}
// The contest's answers are in the small font, whose 14 rows start 5 above
// the marker's top: a box of 8 lies within them, its middle level with theirs.
constexpr int32_t kContestMarkerSide = 8;

} // namespace

bool WriteFestivalData(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  std::string keys = "[Keys]\r\n";
  for (const TQuizFile &k : kKeys)
    keys += std::string(k.name) + "=" + std::to_string(k.key) + "\r\n";

  // The quiz draws ten of sixty records: each holds a question of its own,
  // so that no quiz asks the same thing twice. The festival questions come
  // first, sums of two numbers fill the rest.
  std::vector<std::string> stitch;
  for (const TQuiz &q : kStitch)
    stitch.push_back(QuizRecord(q.question, q.answers, kKeys[0].key));
  for (int a = 2; stitch.size() < 60; ++a)
    for (int b = 1; b <= 6 && stitch.size() < 60; ++b) {
      // The operands in Chinese numerals: a digit would read on as part of
      // the question's number ("1.8加3").
      static constexpr std::array<const char *, 10> kNumerals = {"零", "一", "二", "三", "四",
                                                                 "五", "六", "七", "八", "九"};
      const std::string question = std::string(kNumerals[static_cast<std::size_t>(a)]) + "加" +
                                   kNumerals[static_cast<std::size_t>(b)] + "等于几？";
      const int sum = a + b;
      const std::array<std::string, 4> answers = {std::to_string(sum), std::to_string(sum + 1), std::to_string(sum - 1),
                                                  std::to_string(sum + 2)};
      stitch.push_back(QuizRecord(
          question, {answers[0].c_str(), answers[1].c_str(), answers[2].c_str(), answers[3].c_str()}, kKeys[0].key));
    }
  std::vector<std::string> riddles;
  for (const TQuiz &q : kRiddles)
    riddles.push_back(QuizRecord(q.question, q.answers, kKeys[1].key));
  const auto festival = [&](uint8_t key) {
    std::vector<std::string> v;
    for (const TQuiz &q : kFestival)
      v.push_back(QuizRecord(q.question, q.answers, key));
    return QuizFile(v);
  };
  const std::vector<std::pair<fs::path, std::string>> files = {
      {root / "dat" / "QuizKeys.ini", keys},
      {root / "dat" / "stitch.dat", QuizFile(stitch)},
      {root / "dat" / "lightQAs.dat", QuizFile(riddles)},
      {root / "dat" / "PumpkinQA.dat", festival(kKeys[2].key)},
      {root / "dat" / "LoverQA.dat", festival(kKeys[3].key)},
      {root / "dat" / "MedFall.dat", festival(kKeys[4].key)},
      {root / "dat" / "Mirel.dat", festival(kKeys[5].key)},
  };
  for (const auto &[path, bytes] : files)
    if (!test::WriteFileBytes(path.string(), bytes)) {
      error = "cannot write " + path.string();
      return false;
    }

  std::vector<test::MrgEntry> pictures = {
      {"fre012", SparkStrip(36, 35, 16, 0xFFFF, Rgb565(255, 80, 80))},
      {"fre013", SparkStrip(20, 22, 16, 0xFFFF, Rgb565(255, 220, 60))},
      {"fre015", SparkStrip(20, 20, 16, 0xFFFF, Rgb565(80, 220, 255))},
      {"fre014", SparkStrip(20, 30, 16, 0xFFFF, Rgb565(120, 255, 120))},
      {"fre011", SparkStrip(42, 41, 16, 0xFFFF, Rgb565(255, 120, 255))},
      {"cfr001", DotSheet(7)},
      {"cfr002", DotSheet(9)},
      {"rmo001", GiftStrip(35, 25, 5, Rgb565(220, 40, 40), Rgb565(250, 220, 60))},
      {"rmo003", GiftStrip(75, 30, 5, Rgb565(200, 60, 160), Rgb565(250, 250, 250))},
      {"rmo002", GiftStrip(100, 65, 5, Rgb565(60, 120, 220), Rgb565(250, 220, 60))},
      {"wpa001", GiftStrip(20, 24, 5, Rgb565(240, 200, 40), Rgb565(200, 30, 30))},
      {"wpa002", GiftStrip(23, 20, 5, Rgb565(40, 180, 80), Rgb565(250, 250, 250))},
      {"wpa003", GiftStrip(23, 20, 5, Rgb565(160, 80, 220), Rgb565(250, 220, 60))},
      {"ThreeF", GiftStrip(40, 40, 1, Rgb565(230, 120, 30), Rgb565(250, 250, 120))},
      {"glt001", LanternColumn(Rgb565(255, 40, 40))},
      {"glt002", LanternColumn(Rgb565(255, 140, 40))},
      {"ash006", QuizPanel(true)},
      {"ash009", AnswerMarker(false)},
      {"ash010", AnswerMarker(true)},
      {"fqz001", Button(56, 30, "放弃")},
      {"qcon01", QuizPanel(false)},
      {"qcon02", AnswerMarker(false, kContestMarkerSide)},
      {"qcon03", AnswerMarker(true, kContestMarkerSide)},
      {"qcon04", Button(56, 30, "离开")},
  };
  std::error_code ec;
  fs::create_directories(root / "pic", ec);
  if (!WritePackage((root / "pic" / "menu7.mrg").string(), std::move(pictures))) {
    error = "cannot write pic/menu7.mrg";
    return false;
  }
  // The lantern map is a scene of 20-pixel cells: the field's meadow under
  // its own number, open everywhere, where the lanterns are hung.
  test::SceneRecordSpec lanterns;
  lanterns.ground = "1234";
  lanterns.width = 1200;
  lanterns.height = 900;
  lanterns.rows = 900 / 20;
  lanterns.cols = 1200 / 20;
  if (!WritePackage((root / "dat" / "WSG2.dat").string(), {{"2808", test::BuildSceneRecord(lanterns)}})) {
    error = "cannot write the lantern map";
    return false;
  }
  return true;
}

std::vector<ItemRecordFields> QuizPrizeItemFields(const std::vector<ItemRecordFields> &present) {
  std::vector<ItemRecordFields> out;
  const auto have = [&](uint16_t id) {
    return std::any_of(present.begin(), present.end(), [id](const ItemRecordFields &f) { return f.id == id; }) ||
           std::any_of(out.begin(), out.end(), [id](const ItemRecordFields &f) { return f.id == id; });
  };
  for (const auto &tier : QuizPrizeItems)
    for (uint16_t id : tier) {
      if (id == 0 || have(id))
        continue;
      const char *name = "奖品";
      for (const QuizPrizeName &n : kQuizPrizeNames)
        if (n.id == id)
          name = n.name;
      out.push_back({name, id, 30, 0, 0, 0, 2, 200, 1, 30003, "智力大挑战的奖品"});
    }
  return out;
}

} // namespace zu::mkdata
