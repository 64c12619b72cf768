/*
 * Turns the per-role files into live settings and back. SetRole has to run first, because file
 * names are built from its ids and folder. Load reads the ignore and friend lists, then hands the
 * 492-byte block to ApplySettingsBlock; a refused, short or missing block leads to SetDefaults,
 * and each outcome ends in SendSwitches so the server hears the same switches the client holds.
 * Save writes the block through EncodeSettingsBlock, whose byte positions must stay in step with
 * ApplySettingsBlock. Changes reach windows and the network through host, while the discard flags
 * feed a list rebuilt by BuildDiscardList.
 */
#include "data/settings/zu_gameset.h"

#include <algorithm>

#include "base/code_sets.h"
#include "base/datetime.h"
#include "base/le.h"
#include "base/lines.h"
#include "base/pstring.h"
#include "base/shortstring.h"
#include "data/tables/zu_itemtable.h"
#include "data/zu_sound.h"
#include "net/netcommon.h"
#include "platform/files.h"

namespace zu {

std::unique_ptr<Tzu_GameSet> zu_GameSet;

namespace {

// The constructor points host here, so the methods can call it without a null test before a real
// host is bound.
Tzu_GameSetHost gNoHost;

// Byte 3 + n of the settings block holds switch-view position kViewOf[n].
constexpr std::array<int, 13> kViewOf{0, 7, 1, 3, 4, 5, 2, 6, 8, 9, 10, 11, 12};

// Index k is settings-window position 60 + k: index 24, off here, is what StoreLearningPoints
// reads as position 84.
constexpr std::array<uint8_t, 32> kOptionDefaults{1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1,
                                                  1, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1, 0, 1, 1};
// These fill the first nine of the 30 colours. The last one is repeated in ApplySettingsBlock,
// which replaces a stored 0 at index 8 with it.
constexpr std::array<uint16_t, 9> kColourDefaults{0x07FE, 0x07D2, 0x07E0, 0x9FE0, 0xFE04,
                                                  0xF01F, 0xF800, 0xFFE0, 0xF816};

// Indexed by channel code. Code 6 is null because its caption comes from the host; code 7 has no
// caption, so ApplyChannel leaves the button as it is.
const char *const kChannelCaptions[9] = {"千里传音", "传音入密", "轻声细语", "门派交谈", "组织交谈",
                                         "队伍交谈", nullptr,    nullptr,    "天外飞仙"};

// Flags are numbered straight through the ranges of one list: in the first, 44151 to 44156 own
// flags 0 to 5 and 44169 owns flag 6.
struct FlagList {
  int firstFlag;
  std::vector<std::pair<int, int>> ids; // ranges in order
};

// The order of ranges is part of the file format. A range inserted in the middle of a list would
// shift the flags of the ids behind it, so saved choices would apply to other items.
const std::vector<FlagList> &DiscardLists() {
  static const std::vector<FlagList> lists = {
      {0, {{44151, 44156}, {44169, 44169}}},
      {50, {{44001, 44007}, {44023, 44023}, {44026, 44026}, {44022, 44022}, {44035, 44035}}},
      {100, {{44206, 44210}, {44212, 44217}, {44223, 44225}, {44230, 44230}, {55701, 55717}}},
      {150, {{44051, 44067}, {58249, 58249}, {28197, 28198}, {40937, 40939}}},
  };
  return lists;
}

// Here the flag is firstFlag + id - firstId, so 59635 in the range starting at 59634 with flag 407
// owns flag 408.
struct FlagRange {
  int firstId, lastId, firstFlag;
};
constexpr FlagRange kDiscardRanges[] = {{61724, 61744, 200}, {61745, 61765, 300}, {59601, 59607, 400},
                                        {59634, 59640, 407}, {59667, 59673, 414}, {59501, 59507, 500}};

// The goods a pet may buy in town.
constexpr CodeRange kErrandBuyList[] = {
    {11001, 11008}, {11026, 11026}, {11035, 11035}, {12001, 12006}, {12035, 12035}, {12041, 12041}, {13015, 13016},
    {14003, 14004}, {15012, 15015}, {16001, 16004}, {16006, 16006}, {16024, 16024}, {18001, 18004}, {22002, 22004},
    {22008, 22009}, {22016, 22016}, {22020, 22020}, {23001, 23001}, {23022, 23022}, {24001, 24001}, {25001, 25001},
    {25007, 25007}, {25012, 25012}, {25017, 25019}, {26001, 26005}, {27001, 27001}, {27007, 27007}, {27010, 27010},
    {27024, 27024}, {27036, 27036}, {27048, 27048}, {28005, 28005}, {28007, 28008}, {28021, 28021}, {28024, 28024},
    {28026, 28027}, {28043, 28043}, {28047, 28048}, {29001, 29001}, {29003, 29004}, {31001, 31003}, {31007, 31010},
    {31031, 31031}, {31061, 31061}, {31063, 31063}, {31070, 31072}, {32001, 32011}, {33001, 33002}, {34001, 34003},
    {37001, 37012}, {40295, 40295}, {40304, 40306}, {40717, 40718}, {44006, 44007}, {44013, 44014}, {44020, 44021},
    {44051, 44054}, {44101, 44106}, {44154, 44158}, {44201, 44209}, {44211, 44212}, {44218, 44220}, {44226, 44226},
    {44228, 44228}, {44231, 44231}, {44252, 44267}, {44301, 44302}, {44313, 44314}, {44317, 44318}, {44327, 44328},
    {44330, 44330}, {45001, 45007}, {45009, 45017}, {45295, 45295}, {54001, 54010}, {54012, 54017}, {55001, 55003},
    {55028, 55048},
};

std::string ShortString(std::string_view s, std::size_t cap) {
  std::string out;
  PutShortString(out, s, cap);
  return out;
}

// The last line also gets its line break, and an empty list gives an empty file.
std::string JoinLines(const std::vector<std::string> &lines) {
  std::string out;
  for (const auto &l : lines)
    out += l + "\r\n";
  return out;
}

} // namespace

Tzu_GameSet::Tzu_GameSet() {
  // The options start at their defaults; the windows read them before the
  // first load.
  options = kOptionDefaults;
  for (auto &page : shortcutPages)
    page.fill(-1);
  host = &gNoHost;
}

int32_t Tzu_GameSet::ShortcutSlotPage() const { return std::clamp<int32_t>(shortcutSlotPage, 1, kShortcutSlotPages); }

int32_t Tzu_GameSet::ShortcutSlotPageCount() const {
  return std::clamp<int32_t>(shortcutSlotPageCount, 1, kShortcutSlotPages);
}

// The folder is looked for only here, so a prlfile folder created later is not used until the next
// call.
void Tzu_GameSet::SetRole(const std::string &dataRoot, int32_t roleId, int32_t playerId) {
  dataRoot_ = IncludeTrailingPathDelimiter(dataRoot);
  roleId_ = roleId;
  playerId_ = playerId;
  usePrlFolder_ = DirectoryExists(dataRoot_ + "prlfile");
}

// With the default argument and no prlfile folder, the bare name comes back and is resolved
// against the current directory, not the data root.
std::string Tzu_GameSet::Path(const std::string &name, bool inPrlFolder) const {
  if (inPrlFolder && usePrlFolder_)
    return dataRoot_ + "prlfile\\" + name;
  return inPrlFolder ? name : dataRoot_ + "prlfile\\" + name;
}

// The id is padded to ten digits: role 1234 gives gn30000001234.prl.
std::string Tzu_GameSet::SettingsFileName() const { return Path(Format("gn3%.10d.prl", roleId_)); }

// Resets what the settings block carries, not the discard flags, the logs or the custom music. It
// sends nothing to the server; Load calls SendSwitches afterwards.
void Tzu_GameSet::SetDefaults() {
  SetMusic(0);
  SetSound(0);
  serverSwitches.fill(1);
  serverSwitches[0] = 0;
  serverSwitches[8] = 0;
  serverSwitches[10] = 0;
  // The two zeros match the server switches cleared above: switch 8 is view position kViewOf[7] =
  // 6, and switch 10 is kViewOf[9] = 9.
  switchView.fill(1);
  switchView[6] = 0;
  switchView[9] = 0;
  flagBlockA.fill(1);
  options = kOptionDefaults;
  for (auto &page : shortcutPages)
    page.fill(-1);
  shortcutPages[0] = {1000, 2008, 2009, 2002, 2006, 8004, 8007, 8010};
  shortcutPages[1][0] = 3002;
  shortcutPages[1][1] = 2000;
  shortcutPages[1][2] = 2007;
  colours.fill(0);
  std::copy(kColourDefaults.begin(), kColourDefaults.end(), colours.begin());
  currentPage = 1;
  // The bar shows page 1 now, so its eight commands are pushed to the host; changing the array
  // alone would leave the window on the old ones.
  for (int i = 0; i < 8; ++i)
    host->SetShortcutCommand(i, shortcutPages[0][static_cast<std::size_t>(i)]);
  chatChannel = 2;
  host->SetChannelButton(2, kChannelCaptions[2]);
}

// Queues two requests of (code, value) byte pairs: 42 for the server switches with values 0 and 1,
// then 36 for the options with values 1 and 2.
void Tzu_GameSet::SendSwitches() {
  TNetCommon_Write w;
  w.WriteCode(42);
  for (int code = 1; code <= 13; ++code) {
    w.WriteByte(code);
    // Code 9 goes out as 2 whatever its switch holds. The rest are reduced to 0 or 1, since a byte
    // taken from the file may be larger.
    w.WriteByte(code == 9 ? 2 : (serverSwitches[static_cast<std::size_t>(code)] ? 1 : 0));
  }
  host->QueueRequest(w.GetData());

  struct Pair {
    int code, option;
  };
  // Option 2 on is sent as (3, 1) and off as (3, 2). Code 14 is the other way round: option 21 on
  // gives (14, 2), off gives (14, 1).
  static constexpr Pair pairs[] = {{7, 0},   {6, 1},   {3, 2},   {4, 3},   {8, 8},   {10, 15},
                                   {11, 16}, {12, 18}, {13, 19}, {14, 21}, {15, 25}, {16, 7}};
  w.Clear();
  w.WriteCode(36);
  for (const Pair &p : pairs) {
    bool on = options[static_cast<std::size_t>(p.option)] != 0;
    w.WriteByte(p.code);
    w.WriteByte(on ? (p.code == 14 ? 2 : 1) : (p.code == 14 ? 1 : 2));
  }
  host->QueueRequest(w.GetData());
}

// The sound form only offers a toggle, so its state is compared first; toggling without the test
// would turn music off when it was already on as asked.
void Tzu_GameSet::SetMusic(uint8_t on) {
  musicOn = on;
  if (soundForm && soundForm->MusicOn() != (on != 0))
    soundForm->ToggleMusic();
  int kind = host->GetMusicKind();
  host->SetMusicKind(kind);
  // A custom track takes precedence over the track of the music kind.
  if (customMusic) {
    PlayMusic(customMusicName);
    return;
  }
  // Kinds outside 1 to 4 start no track, which also keeps the index inside the table and off its
  // null entry.
  static const char *const byKind[5] = {nullptr, "BAK001", "SCENE1", "sea", "SCENE2"};
  if (kind >= 1 && kind <= 4)
    PlayMusic(byKind[kind]);
}

void Tzu_GameSet::SetSound(uint8_t on) {
  soundOn = on;
  if (soundForm && soundForm->EffectsOn() != (on != 0))
    soundForm->ToggleEffects();
}

// Builds the block from zero bytes, so positions not written below, such as 134, 135 and 491, stay
// 0.
std::string Tzu_GameSet::EncodeSettingsBlock() const {
  std::string b(kSettingsBlock, '\0');
  auto put = [&](int at, int v) { b[static_cast<std::size_t>(at)] = static_cast<char>(v); };
  put(0, musicOn);
  put(1, soundOn);
  put(2, chatChannel);
  for (int n = 0; n < 13; ++n)
    put(3 + n, switchView[static_cast<std::size_t>(kViewOf[static_cast<std::size_t>(n)])]);
  // Bytes 16 to 52 are constant and ApplySettingsBlock does not read them; the same holds for 87
  // to 102 and for 484 to 490.
  for (int i = 16; i <= 52; ++i)
    put(i, 1);
  for (int k = 0; k <= 17; ++k)
    put(53 + k, options[static_cast<std::size_t>(k)]);
  // Bytes 71, 77, 78 and 79 store their option inverted, so option 18 off is written as 1. The
  // options must be 0 or 1: a 2 would become 255, and the next load would refuse the whole block.
  put(71, 1 - options[18]);
  put(72, options[19]);
  put(73, 1);
  put(74, options[21]);
  put(75, options[22]);
  // Option 20 is not stored; loading derives it from whether a password is remembered.
  put(76, 0);
  put(77, 1 - options[24]);
  put(78, 1 - options[25]);
  put(79, 1 - options[26]);
  put(80, 1);
  put(81, 0);
  for (int k = 28; k <= 31; ++k)
    put(82 + k - 28, options[static_cast<std::size_t>(k)]);
  // Option 23 sits here, outside the run of its neighbours.
  put(86, options[23]);
  for (int i = 87; i <= 102; ++i)
    put(i, 1);
  for (int i = 0; i < 30; ++i)
    put(103 + i, flagBlockA[static_cast<std::size_t>(i)]);
  put(133, currentPage & 0xFF);
  // Each command takes four bytes although it is held in 16 bits. The signed cast keeps -1 as
  // FFFFFFFF, which reads back as -1. The last slot, p = 8 and s = 7, starts at 136 + 71 * 4 = 420
  // and ends just before the colours at 424.
  for (int p = 0; p < 9; ++p)
    for (int s = 0; s < 8; ++s)
      SetU32LE(&b[static_cast<std::size_t>(136 + (p * 8 + s) * 4)],
               static_cast<uint32_t>(
                   static_cast<int32_t>(shortcutPages[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)])));
  for (int i = 0; i < 30; ++i)
    SetU16LE(&b[static_cast<std::size_t>(424 + 2 * i)], colours[static_cast<std::size_t>(i)]);
  for (int i = 0; i < 7; ++i)
    put(484 + i, i + 1);
  return b;
}

// Works in two phases: the checks fill only locals, then everything is applied. A new check that
// can refuse belongs before SetMusic, or a refused block would leave half its values behind.
bool Tzu_GameSet::ApplySettingsBlock(std::string_view block) {
  if (block.size() < static_cast<std::size_t>(kSettingsBlock))
    return false;
  // The unsigned cast matters where char is signed: a byte of 0x80 or more would turn negative and
  // pass the test for values above 1.
  auto at = [&](int i) { return static_cast<uint8_t>(block[static_cast<std::size_t>(i)]); };
  // Values that do not fit their fields refuse the whole block before
  // anything changes.
  for (int i : {71, 77, 78, 79})
    if (at(i) > 1)
      return false;
  std::array<std::array<int16_t, 8>, 9> pages{};
  for (int p = 0; p < 9; ++p)
    for (int s = 0; s < 8; ++s) {
      // A stored 65536 does not fit the 16-bit slot and refuses the block; cutting it down would
      // silently give command 0.
      int32_t v = static_cast<int32_t>(GetU32LE(&block[static_cast<std::size_t>(136 + (p * 8 + s) * 4)]));
      if (v < INT16_MIN || v > INT16_MAX)
        return false;
      pages[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)] = static_cast<int16_t>(v);
    }
  // A bad page number is corrected to 1 and does not refuse the block. The range 1 to 9 is needed
  // because currentPage - 1 indexes shortcutPages below.
  uint8_t page = at(133);
  if (page < 1 || page > 9)
    page = 1;

  SetMusic(at(0));
  SetSound(at(1));
  // One byte feeds both arrays: for n = 1, byte 4 goes to switchView[7] and serverSwitches[2].
  // EncodeSettingsBlock reads only switchView, so a change made to serverSwitches alone is lost on
  // saving.
  for (int n = 0; n < 13; ++n) {
    uint8_t v = at(3 + n);
    switchView[static_cast<std::size_t>(kViewOf[static_cast<std::size_t>(n)])] = v;
    serverSwitches[static_cast<std::size_t>(n + 1)] = v;
  }
  for (int k = 0; k <= 17; ++k)
    options[static_cast<std::size_t>(k)] = at(53 + k);
  options[18] = static_cast<uint8_t>(1 - at(71));
  options[19] = at(72);
  options[21] = at(74);
  options[22] = at(75);
  options[24] = static_cast<uint8_t>(1 - at(77));
  options[25] = static_cast<uint8_t>(1 - at(78));
  options[26] = static_cast<uint8_t>(1 - at(79));
  options[27] = at(81);
  for (int k = 28; k <= 31; ++k)
    options[static_cast<std::size_t>(k)] = at(82 + k - 28);
  options[23] = at(86);
  // The remembered password decides option 20 and the host's automatic login, not the file.
  bool remembered = host->HasRememberedPassword();
  options[20] = remembered ? 1 : 0;
  host->SetAutoLogin(remembered);
  for (int i = 0; i < 30; ++i)
    flagBlockA[static_cast<std::size_t>(i)] = at(103 + i);
  currentPage = page;
  shortcutPages = pages;
  for (int i = 0; i < 8; ++i)
    host->SetShortcutCommand(i, shortcutPages[static_cast<std::size_t>(currentPage - 1)][static_cast<std::size_t>(i)]);
  ApplyChannel(at(2));
  for (int i = 0; i < 30; ++i)
    colours[static_cast<std::size_t>(i)] = GetU16LE(&block[static_cast<std::size_t>(424 + 2 * i)]);
  // Only this colour is guarded against 0; the others are taken as stored.
  if (colours[8] == 0)
    colours[8] = 0xF816;
  return true;
}

// While the host forces the world channel, the saved code is dropped and channel 0 is kept in its
// place. Otherwise any code is stored, but the button changes only for codes with a caption; the
// test code < 9 must come before the table is indexed.
void Tzu_GameSet::ApplyChannel(uint8_t code) {
  if (host->ForceWorldChannel()) {
    chatChannel = 0;
    host->SetChannelButton(0, kChannelCaptions[0]);
    return;
  }
  chatChannel = code;
  if (code == 6)
    host->SetChannelButton(6, host->ChatChannelName6());
  else if (code < 9 && kChannelCaptions[code])
    host->SetChannelButton(code, kChannelCaptions[code]);
}

// The block is applied before the discard list is built and before option 20 is passed on, as both
// depend on its result.
void Tzu_GameSet::Load(const std::string &settingsPath) {
  std::string id10 = Format("%.10d", roleId_);
  // The friend files go by player id with eleven digits, the other padded names by role id with
  // ten: player 42 reads rk00000000042.frd.
  std::string id11 = Format("%.11d", playerId_);
  LoadIgnoreList(Path("rk" + id10 + ".stp"), Path("rk" + id10 + ".txt"));
  LoadFriendList(Path("rk" + id11 + ".frd"), Path("rk" + id11 + ".txt"));

  if (auto file = ReadWholeFile(settingsPath)) {
    std::string_view f = *file;
    // A file shorter than its settings block is treated like a damaged one:
    // the defaults apply and the switches are still sent.
    if (f.size() >= static_cast<std::size_t>(kSettingsBlock) && ApplySettingsBlock(f.substr(0, kSettingsBlock))) {
      // Flags 0 to 199 need a file of 692 bytes and the other 400 one of 1092. Flags the file is
      // too short for keep their present values.
      if (f.size() >= static_cast<std::size_t>(kSettingsBlock + 200))
        std::copy_n(f.data() + kSettingsBlock, 200, discardFlags.begin());
      if (f.size() >= static_cast<std::size_t>(kSettingsBlock + 600))
        std::copy_n(f.data() + kSettingsBlock + 200, 400, discardFlags.begin() + 200);
      SendSwitches();
    } else {
      SetDefaults();
      SendSwitches();
    }
    BuildDiscardList();
  } else {
    SetDefaults();
    SendSwitches();
  }

  bkList.clear();
  if (auto bk = ReadWholeFile(Path("bk" + id10 + ".txt")))
    bkList = SplitLines(*bk);
  // Needed after SetDefaults, which sets option 20 to 0 without telling the host.
  host->SetAutoLogin(options[20] != 0);

  deathLog.clear();
  killLog.clear();
  if (auto f = ReadWholeFile(Path("Die" + id10 + ".note")))
    deathLog = DecodeNoteFile(*f);
  if (auto f = ReadWholeFile(Path("killer" + id10 + ".note")))
    killLog = DecodeNoteFile(*f);

  // The music and menu files use the id without padding, so role 1234 reads music1234.set.
  std::string roleId = IntToStr(roleId_);
  if (auto f = ReadWholeFile(Path("music" + roleId + ".set"))) {
    ByteReader r(*f);
    customMusic = r.u8();
    customMusicName = ReadShortString(r, 20);
  }
  // A file below four bytes is ignored, and the host's menu state stays as it was.
  if (auto f = ReadWholeFile(Path("Menu" + roleId + ".set")); f && f->size() >= 4) {
    std::array<uint8_t, 4> bytes;
    for (int i = 0; i < 4; ++i)
      bytes[static_cast<std::size_t>(i)] = static_cast<uint8_t>((*f)[static_cast<std::size_t>(i)]);
    host->ApplyMenuBytes(bytes);
  }
}

// The first failed write of the settings, a log, the music or the menu file throws, and the files
// after it are not written. The ignore and friend lists are not saved here.
void Tzu_GameSet::Save(const std::string &settingsPath) {
  std::string id10 = Format("%.10d", roleId_);
  std::string roleId = IntToStr(roleId_);
  DeleteFile(Path("rk" + id10 + ".btf"));
  DeleteFile(Path("gn1" + id10 + ".prl"));

  std::string file = EncodeSettingsBlock();
  // All 600 flags follow the block, making 1092 bytes, the size at which Load restores every flag.
  file.append(reinterpret_cast<const char *>(discardFlags.data()), discardFlags.size());
  if (!WriteWholeFile(settingsPath, file))
    throw EInOutError("cannot write " + settingsPath);

  // Removes a copy in the current directory. Without a prlfile folder this is the very file
  // written next, so the delete has to come first.
  DeleteFile("bk" + id10 + ".txt");
  WriteWholeFile(Path("bk" + id10 + ".txt"), JoinLines(bkList));

  // Each file is replaced whole (written aside, then renamed over the old
  // one): an interrupted save leaves the old file, never none.
  for (auto [name, log] : {std::pair{"Die", &deathLog}, std::pair{"Killer", &killLog}}) {
    std::string path = Path(name + id10 + ".note");
    // An emptied log has its file deleted, or the old entries would return at the next load.
    if (log->empty())
      DeleteFile(path);
    else if (!WriteWholeFile(path, EncodeNoteFile(*log)))
      throw EInOutError("cannot write " + path);
  }

  std::string music(1, static_cast<char>(customMusic));
  music += ShortString(customMusicName, 20);
  std::string musicPath = Path("music" + roleId + ".set");
  if (!WriteWholeFile(musicPath, music))
    throw EInOutError("cannot write " + musicPath);
  auto menu = host->MenuBytes();
  std::string menuPath = Path("Menu" + roleId + ".set");
  if (!WriteWholeFile(menuPath, std::string(menu.begin(), menu.end())))
    throw EInOutError("cannot write " + menuPath);
}

// Writes a 16-bit count, then at most 50 entries from newest to oldest: of 60 entries, indexes 59
// down to 10 are kept.
std::string Tzu_GameSet::EncodeNoteFile(const std::vector<std::string> &newestLast) {
  std::size_t n = std::min<std::size_t>(newestLast.size(), kMaxLogEntries);
  std::string out;
  PutU16LE(out, static_cast<uint16_t>(n));
  for (std::size_t i = 0; i < n; ++i)
    out += ShortString(newestLast[newestLast.size() - 1 - i], 255);
  return out;
}

// Reverses the file's order, so the result is oldest first, as EncodeNoteFile expects. An entry
// takes 256 bytes, a length byte and 255 characters; a count larger than the data ends the loop
// early.
std::vector<std::string> Tzu_GameSet::DecodeNoteFile(std::string_view file) {
  ByteReader r(file);
  uint16_t n = r.u16();
  std::vector<std::string> newestFirst;
  for (uint16_t i = 0; i < n && r.has(256); ++i)
    newestFirst.push_back(ReadShortString(r, 255));
  return {newestFirst.rbegin(), newestFirst.rend()};
}

// The text file is read only when the binary one cannot be; a binary file with no entries still
// counts and leaves the list empty.
void Tzu_GameSet::LoadIgnoreList(const std::string &binPath, const std::string &textPath) {
  ignoredIds.clear();
  if (auto f = ReadWholeFile(binPath)) {
    ByteReader r(*f);
    uint16_t n = r.u16();
    // A record is 21 bytes: the 4-byte id that is kept and 17 bytes that are skipped.
    for (uint16_t i = 0; i < n && r.has(21); ++i) {
      int32_t id = r.i32();
      r.skip(17);
      ignoredIds.push_back(IntToStr(id));
    }
    return;
  }
  if (auto f = ReadWholeFile(textPath))
    for (const std::string &line : SplitLines(*f)) {
      // The id is the text before the first star: "123*abc" gives "123". Lines without a star are
      // passed over.
      auto star = line.find('*');
      if (star != std::string::npos)
        ignoredIds.push_back(line.substr(0, star));
    }
}

// Adds to all three vectors together, so one index describes the same friend in each.
void Tzu_GameSet::AddFriend(const std::string &tag, const std::string &name, const std::string &id) {
  friendTags.push_back(tag);
  friendNames.push_back(host->ReplaceUndisplayableChars(name));
  friendIds.push_back(id);
}

void Tzu_GameSet::LoadFriendList(const std::string &binPath, const std::string &textPath) {
  friendNames.clear();
  friendTags.clear();
  friendIds.clear();
  if (auto f = ReadWholeFile(binPath)) {
    ByteReader r(*f);
    uint16_t n = r.u16();
    // A record is 45 bytes: 3 for the tag, 17 for the name, 4 for the id and 21 skipped. It is
    // read in full before any test, so that skipping an entry leaves the reader at the next one.
    for (uint16_t i = 0; i < n && r.has(45); ++i) {
      std::string tag = ReadShortString(r, 2);
      std::string name = ReadShortString(r, 16);
      int32_t id = r.i32();
      r.skip(21);
      if (Trim(name).empty())
        continue;
      int32_t known = 0;
      // Names known with an id up to 300 are left out. An unknown name is kept with the id from
      // the file.
      if (host->FindPlayerByName(name, known) && known <= 300)
        continue;
      AddFriend(tag, name, IntToStr(id));
    }
    return;
  }
  // Text lines hold only a name, so the id comes from the host, or is "0" when the name is
  // unknown; "__" serves as tag.
  if (auto f = ReadWholeFile(textPath))
    for (const std::string &line : SplitLines(*f)) {
      if (Trim(line).empty() || line.size() > 16)
        continue;
      int32_t known = 0;
      if (!host->FindPlayerByName(line, known))
        AddFriend("__", line, "0");
      else if (known > 300)
        AddFriend("__", line, IntToStr(known));
    }
}

// A flag of 0 puts its item on the list, so with all flags at 0 every id of both tables is listed.
// Call it again after changing discardFlags; it starts from an empty list.
void Tzu_GameSet::BuildDiscardList() {
  discardList.clear();
  for (const FlagList &list : DiscardLists()) {
    // Declared outside the range loop so that numbering continues from one range to the next.
    int flag = list.firstFlag;
    for (auto [lo, hi] : list.ids)
      for (int id = lo; id <= hi; ++id, ++flag)
        if (discardFlags[static_cast<std::size_t>(flag)] == 0)
          discardList.push_back(static_cast<uint16_t>(id));
  }
  for (const FlagRange &r : kDiscardRanges)
    for (int id = r.firstId; id <= r.lastId; ++id)
      if (discardFlags[static_cast<std::size_t>(r.firstFlag + id - r.firstId)] == 0)
        discardList.push_back(static_cast<uint16_t>(id));
}

bool NeverStoredItem(uint16_t id) {
  return InRanges(id, {{28019, 28019},
                       {28032, 28032},
                       {28041, 28041},
                       {28062, 28062},
                       {35053, 35053},
                       {38101, 38105},
                       {40322, 40322},
                       {40781, 40781},
                       {40840, 40840},
                       {40916, 40916},
                       {43086, 43086},
                       {45018, 45027},
                       {48005, 48009}});
}

// The fixed list and the pouch test apply even when byFlag is false or the item table is missing;
// only the storage class needs both.
bool Tzu_GameSet::IsUnstorableItem(bool byFlag, uint16_t id) {
  if (NeverStoredItem(id))
    return true;
  // Refused only while the pouch holds items. The call then also shows the player a message, so it
  // is more than a plain query.
  if (id == 40943 && host->BeltPouchHasItems()) {
    host->AddSystemLine("请先卸下霹雳腰包上的东西");
    return true;
  }
  if (!byFlag || !zu_ItemTable)
    return false;
  uint8_t c = ItemRecordOf(id).storageClass();
  // Classes 6 and 7 lie between the refused ones and may be stored.
  return c == 4 || c == 5 || (c >= 8 && c <= 12);
}

bool InErrandBuyList(uint16_t id) {
  return std::any_of(std::begin(kErrandBuyList), std::end(kErrandBuyList),
                     [id](const CodeRange &r) { return InRange(id, r.lo, r.hi); });
}

// Appends in table order without clearing the list, so the caller decides what it starts with. An
// item needs storage class 1 or 2 as well as a place in the errand list.
void Tzu_GameSet::CollectListedItems(std::vector<uint16_t> &list) const {
  if (!zu_ItemTable)
    return;
  for (int i = 0; i < kItemTableSlots; ++i) {
    const ItemTableRecord &r = ItemRecordAt(i);
    uint8_t c = r.storageClass();
    if ((c == 1 || c == 2) && InErrandBuyList(r.id()))
      list.push_back(r.id());
  }
}

} // namespace zu
