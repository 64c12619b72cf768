// The game window's creation: every start-up check and refusal in order.
#include <cstdio>

#include "base/datetime.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "battle/tro.h"
#include "data/session/frame_clock.h"
#include "data/settings/config.h"
#include "data/settings/other_dat.h"
#include "data/tables/text_files.h"
#include "data/tables/zu_effecttable.h"
#include "data/tables/zu_itemtable.h"
#include "data/tables/zu_npctable.h"
#include "data/tfilelog.h"
#include "data/zu_effect.h"
#include "net/nettext.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/system.h"
#include "res/zu_file.h"
#include "shell/login/tform2.h"
#include "shell/stage/tping.h"
#include "shell/startup/launcher.h"
#include "shell/startup/tform1.h"
#include "text/charset.h"
#include "text/textmode.h"
#include "text/zu_tpu_chin.h"

namespace zu {

std::unique_ptr<TForm1> Form1;
TGameWindowHooks GameWindowHooks;
std::string ClientFileVersion;
uint8_t SystemKind = 0;
bool DisplayModeChanged = false;
bool DisplayWatch = true;

std::function<TMsgResult(const std::string &, const std::string &, TMsgButtons)> TForm1::MessageBoxHook;

namespace {

const char *const LauncherRefusal = "无法单独启动客户端，需要通过登陆器启动！";

} // namespace

TMsgResult TForm1::MessageBox(const std::string &text, const std::string &caption, TMsgButtons buttons) {
  if (MessageBoxHook)
    return MessageBoxHook(text, caption, buttons);
  const uint32_t flags = buttons == TMsgButtons::YesNo      ? MB_YESNO
                         : buttons == TMsgButtons::OkCancel ? MB_OKCANCEL
                                                            : MB_OK;
  return static_cast<TMsgResult>(zu::MessageBox(text, caption, flags));
}

void TForm1::Halt(int code) {
  halting = true;
  throw EHalt(code);
}

void TForm1::ReadFileVersion() {
  TFileVersion.Version.clear();
  TFileVersion.Version = zu::ReadFileVersion("/proc/self/exe");
  ClientFileVersion = TFileVersion.Version;
  if (ClientFileVersion.empty()) {
    MessageBox("请仔细查验执行文件的版本信息！", "", TMsgButtons::Ok);
    Halt();
  }
}

void TForm1::ParseCommandLine(const std::vector<std::string> &args) {
  if (args.empty()) {
    MessageBox(LauncherRefusal, "", TMsgButtons::Ok);
    Halt();
  }
  TCommandLine cl = ParseLauncherArgs(args, LauncherToken);
  Launcher = cl.values;
  ShowContract = cl.showContract;
  ShowLog = cl.showLog;
  if (!cl.accepted()) {
    MessageBox(LauncherRefusal, "", TMsgButtons::Ok);
    Halt();
  }
}

void TForm1::CheckExpansionPacks() {
  // The shared packages lie in "share" beside the client's folder, that is
  // under the client folder's parent.
  std::string client = ClientFolder();
  while (!client.empty() && (client.back() == '/' || client.back() == '\\'))
    client.pop_back();
  std::string share = ExtractFilePath(client) + "share\\";
  const bool ok = FileSize(share + "role\\npc31.mrg") >= 36000000 && FileSize(share + "role\\npc32.mrg") >= 30000000;
  if (ok)
    return;
  // The box says only that the expansion is missing; whoever started the
  // client learns where it was looked for.
  std::fprintf(stderr, "lanyu: the shared packages are missing: %s (role/npc31.mrg and role/npc32.mrg)\n",
               ResolvePath(share).c_str());
  MessageBox(IsSimplifiedText(false) ? "版本错误，请安装「云海长歌」资料片再进行游戏！"
                                     : "版本错误，请安装「七星剑阁」资料片再进行游戏！",
             "", TMsgButtons::Ok);
  Halt();
}

void TForm1::DecideDisplayMode() {
  // The display always runs at 16-bit colour here (the platform reports
  // it), so the switch and its question are kept for a display that does
  // not.
  auto ensure16Bit = [this] {
    if (ScreenColorDepth() == 16)
      return;
    if (UnattendedFlag != 1) {
      if (MessageBox("显示模式需为高彩(16BIT),要转换请按是，要离开请按否", "确定", TMsgButtons::OkCancel) != idOk)
        Halt(0); // the player chose to leave
    }
    DisplayModeChanged = true;
  };
  ensure16Bit();
  fullScreenMode = FullScreenFlag;
  if (FullScreenFlag && (SystemKind == 15 || SystemKind == 17)) {
    Sleep(1500);
    deviceSwitchesDisplay = true;
  }
}

void TForm1::ShowAgreement() {
  const std::string file = ClientFolder() + (LanguageType == 2 ? "agrees_gat.dat" : "agrees.dat");
  if (!FileExists(file))
    return;
  TForm2 form;
  form.window.maximised = true;
  form.window.width = 800;
  form.window.height = 600;
  const int panelWidth = form.window.ClientWidth();
  form.Button1().left = panelWidth * 27 / 80;
  form.Button2().left = panelWidth * 29 / 50;
  form.Button1().caption = "同意";
  form.Button2().caption = "不同意";
  form.LoadAgreement(file);
  agreementShowing = true;
  const int result = form.ShowModal();
  if (result == mrCancel)
    Halt(0); // the player declined the agreement
  agreementShowing = false;
}

void TForm1::ReadImeName() {
  std::string desc = InputMethodName();
  // The platform answers "英数" for the keyboard without an input method,
  // which is the empty description here.
  if (desc == "英数")
    desc.clear();
  if (desc.size() > 255)
    throw Exception("not enough length");
  if (desc.empty()) {
    imeName = "英数";
    return;
  }
  imeName = desc.substr(0, 4);
  if (IsSimplifiedText(false))
    imeName = GbToBig5Text(imeName, true);
}

void LoadCharsetOrderLines(const std::string &fileName, const std::string &bytes, bool gbToBig5) {
  int lineNo = 0;
  for (const auto &raw : SplitTextLines(bytes)) {
    ++lineNo;
    std::string line = UnmaskTextLine(raw);
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
      if (i == line.size() || line[i] == ',') {
        fields.push_back(line.substr(start, i - start));
        start = i + 1;
      }
    }
    if (fields.size() < 2) {
      WriteErrorLog(Format("RO_Read(%s) SpitCount > 2", fileName));
      continue;
    }
    const int32_t index = StrToIntDef(Trim(fields[0]), 0);
    int32_t code = 0;
    bool stored = false;
    try {
      code = HexToInt(UpperCase(Trim(fields[1])));
      stored = gbToBig5 ? SetGbToBig5Entry(index, code) : SetBig5ToGbEntry(index, code);
    } catch (const Exception &) {
      stored = false;
    }
    if (!stored)
      WriteErrorLog(Format(gbToBig5 ? "RO_Read(%s) AddGBOrder is Error!(fileindex=%d, GBOrder[%d]=%d)"
                                    : "RO_Read(%s) AddBID5Order is Error!(fileindex=%d, GBOrder[%d]=%d)",
                           fileName, lineNo, index, code));
  }
}

void LoadCharsetOrderTables() {
  const std::string gbFile = DataRootFolder() + "dat\\FontAr.dat";
  const std::string big5File = DataRootFolder() + "dat\\FontAr_BIG5.dat";
  if (!FileExists(gbFile) || !FileExists(big5File)) {
    WriteErrorLog(Format("RO_Read(%s) -> Do Not Find File!", gbFile));
    return;
  }
  std::string bytes;
  if (ReadWholeFile(gbFile, bytes))
    LoadCharsetOrderLines(gbFile, bytes, true);
  if (ReadWholeFile(big5File, bytes))
    LoadCharsetOrderLines(big5File, bytes, false);
}

void LoadItemAndNpcTables() {
  LoadItemTable(DataRootFolder());
  BuildItemIndex();
  LoadNpcTable(0, DataRootFolder());
  BuildNpcIndex();
}

void TForm1::LoadTables() {
  // 19-23: the battle controller and the data tables; the effect and
  // daily-login tables are required.
  // The controller takes the data root and loads its random table as it is
  // created; the battle opens its picture packages when it first draws from
  // them, so nothing of them is read here.
  RO = std::make_unique<TRO>();
  if (GameWindowHooks.createBattleController)
    GameWindowHooks.createBattleController();
  LoadItemAndNpcTables();
  const std::string effectFile = DataRootFolder() + "dat\\Effect.dat";
  EffectTBManager = std::make_unique<TEffectTBManager>();
  if (!FileExists(effectFile) || !EffectTBManager->Load(effectFile)) {
    MessageBox("do not find <dat\\Effect.dat>", "", TMsgButtons::Ok);
    throw EHalt(1); // ends the process; not a halt, so the shut-down runs whole
  }
  const std::string dayLoginFile = DataRootFolder() + "dat\\DayLoginItem.dat";
  DayLoginItemTBManager = std::make_unique<TDayLoginItemTBManager>();
  if (!FileExists(dayLoginFile) || !DayLoginItemTBManager->Load(dayLoginFile)) {
    MessageBox("do not find <dat\\DayLoginItem.dat>", "", TMsgButtons::Ok);
    throw EHalt(1); // ends the process; not a halt, so the shut-down runs whole
  }
  closing = false;
  if (GameWindowHooks.loadForbiddenWords)
    GameWindowHooks.loadForbiddenWords(DataRootFolder() + "Dat\\DirtyWord.Dat");
  EffectManager = std::make_unique<TEffectManager>();
}

void TForm1::FormCreate(const std::vector<std::string> &args) {
  // 1. fields
  transferKey = 502183;
  reloginDone = false;
  reserved = 0;
  serverKindFlags[0] = false;
  gmWindowState = 0;
  editionSwitches = {1, 1, 0, 0};
  // 2-4. version, language, command line
  ReadFileVersion();
  ReadVersionIni();
  ParseCommandLine(args);
  // 5-6. text mode, fonts and the charset order tables. Without its glyphs
  // the client can show no text: the player is told which file is at fault.
  if (GameWindowHooks.switchFontSet) {
    try {
      GameWindowHooks.switchFontSet(TextMode);
    } catch (const EHalt &) {
      throw;
    } catch (const std::exception &e) {
      WriteErrorLog(std::string("fonts: ") + e.what());
      std::string problem = GlyphFontProblem(DataRootFolder(), TextMode == 1 ? 1 : 0);
      MessageBox(problem.empty() ? "字体文件无法读取，游戏无法启动！" : problem, "", TMsgButtons::Ok);
      Halt();
    }
  }
  LoadCharsetOrderTables();
  // 7. the pixel routines need MMX
  if (!HasMmxInstructions()) {
    MessageBox("Playing the game needs MMX CPU !", "", TMsgButtons::Ok);
    Halt();
  }
  // 8-12. expansion packages, system kind, Other.dat, display mode
  CheckExpansionPacks();
  SystemKind = GetSystemKind();
  ReadOtherDat();
  DecideDisplayMode();
  // 13-15. repeat timer, caption, random seed
  gmTimerRunning = false;
  exceptionHookInstalled = true;
  caption = Format("%s %s", Launcher.lsName, Launcher.gwsName);
  firstDeviceInitPending = true;
  Randomize();
  // 16. the agreement
  if (ShowContract)
    ShowAgreement();
  // 17-18. clock epoch, input method
  ClockEpoch = Now() - ClockEpochLead;
  ReadImeName();
  // 19-23. battle controller and tables
  LoadTables();
  // 24. the drawing device; on Windows 8 and 8.1 in full screen it starts at
  // the first activation
  if (SystemKind == 15 || SystemKind == 17) {
    Sleep(1000);
    if (!fullScreenMode)
      StartDevice();
  } else {
    StartDevice();
  }
  // 25.
  if (GameWindowHooks.createRankUnion)
    GameWindowHooks.createRankUnion();
  if (GameWindowHooks.createQrManager)
    GameWindowHooks.createQrManager();
  startupComplete = true;
}

} // namespace zu
