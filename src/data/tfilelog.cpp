#include "data/tfilelog.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "base/errors.h"
#include "base/pstring.h"
#include "data/tables/text_files.h"
#include "platform/files.h"
#include "platform/system.h"

namespace zu {

std::function<TDateTime()> TFileLog::LocalNow = [] { return Now(); };
std::function<void(uint32_t)> TFileLog::Pause = [](uint32_t ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
};

std::function<uint64_t()> TFileLog::PacingClock = [] {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
};

uint64_t TFileLog::SizeLimit = 8u << 20;

std::unique_ptr<TFileLog> ErrorLog;
std::unique_ptr<TFileLog> WarningLog;
std::unique_ptr<TFileLog> GeneralLog;

std::string LogLinePrefix(TDateTime t) {
  DateParts d = DecodeDate(t);
  TimeParts h = DecodeTime(t);
  return Format("[%d/%d/%d %d:%d:%d.%d] ", d.year, d.month, d.day, h.hour, h.min, h.sec, h.msec);
}

std::string StampedLogName(const std::string &baseName, const std::string &extension, TDateTime t) {
  DateParts d = DecodeDate(t);
  TimeParts h = DecodeTime(t);
  return Format("%s_%d_%d_%d_%d_%d_%d_%d.%s", baseName, d.year, d.month, d.day, h.hour, h.min, h.sec, h.msec,
                extension);
}

TFileLog::TFileLog() { Pause(100); }

TFileLog::~TFileLog() { Close(); }

void TFileLog::SetName(const std::string &baseName, const std::string &extension) {
  baseName_ = baseName;
  TDateTime now = LocalNow();
  day_ = DecodeDate(now).day;
  fileName_ = StampedLogName(baseName, extension, now);
}

void TFileLog::Open() {
  Close();
  if (holding_)
    return;
  // A name relative to nothing lies in the client's folder.
  const bool absolute = !fileName_.empty() && (fileName_[0] == '/' || fileName_[0] == '\\');
  std::string path = ResolvePath(absolute ? fileName_ : ClientFolder() + fileName_);
  file_ = std::fopen(path.c_str(), "ab");
  // A log that cannot be written is not worth stopping the game for: it is
  // said once on the error stream and its lines are dropped.
  if (!file_ && !reported_) {
    reported_ = true;
    std::fprintf(stderr, "cannot write the log %s; its lines are dropped\n", GbkNameToUtf8(path).c_str());
  }
}

void TFileLog::Close() {
  NoteRepeats();
  hasLast_ = false;
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

void TFileLog::WriteRaw(const std::string &line) {
  if (holding_) {
    held_.push_back(line);
    return;
  }
  if (!file_ || full_)
    return;
  constexpr std::size_t kEnd = 2;
  if (written_ + line.size() + kEnd > SizeLimit) {
    // One line says why the log ends here; it may pass the limit by itself.
    full_ = true;
    const std::string note =
        Format("the log reached its limit of %d bytes in this run; later lines are dropped", SizeLimit);
    std::fwrite(note.data(), 1, note.size(), file_);
    std::fwrite("\r\n", 1, kEnd, file_);
    std::fflush(file_);
    return;
  }
  // Written and flushed at once, so that the log is complete when the
  // process dies.
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fwrite("\r\n", 1, kEnd, file_);
  std::fflush(file_);
  written_ += line.size() + kEnd;
}

void TFileLog::Release(bool toFile) {
  if (!holding_)
    return;
  holding_ = false;
  std::vector<std::string> lines;
  lines.swap(held_);
  if (toFile) {
    Open();
    for (const std::string &line : lines)
      WriteRaw(line);
    return;
  }
  for (const std::string &line : lines)
    std::fprintf(stderr, "%s\n", GbkNameToUtf8(line).c_str());
}

void TFileLog::NoteRepeats() {
  if (repeats_ == 0)
    return;
  const uint32_t n = repeats_;
  repeats_ = 0;
  WriteRaw(Format("the last line repeated %d times", n));
}

void TFileLog::Write(const std::string &prefix, const std::string &body) {
  TDateTime now = LocalNow();
  // A held log not named yet keeps its lines; its day starts with its name.
  if (!(holding_ && fileName_.empty()) && DecodeDate(now).day != day_) {
    Close();
    SetName(baseName_, "log");
    Open();
  }
  if (hasLast_ && body == lastBody_) {
    if (++repeats_ >= kRepeatsPerNote)
      NoteRepeats();
    return;
  }
  NoteRepeats();
  lastBody_ = body;
  hasLast_ = true;
  WriteRaw(prefix + body);
}

void TFileLog::WriteLine(const std::string &text, bool prefixed) {
  Write(prefixed ? LogLinePrefix(LocalNow()) : std::string(), text);
}

void TFileLog::WriteError(const std::string &text) { Write(LogLinePrefix(LocalNow()), "【Error】" + text); }

namespace {

struct StampedLog {
  std::string name;
  int64_t size = 0;
  std::array<int32_t, 7> stamp{}; // year, month, day, hour, minute, second, ms
  bool errorLog = false;
};

// Reads "<kind>_Y_M_D_h_m_s_ms.log"; false for any other name.
bool ParseStampedLog(const std::string &name, StampedLog &out) {
  static const char *const kKinds[] = {"ErrorLog_", "WarningLog_", "Log_"};
  std::size_t at = std::string::npos;
  for (const char *kind : kKinds)
    if (name.rfind(kind, 0) == 0) {
      at = std::strlen(kind);
      out.errorLog = kind == kKinds[0];
      break;
    }
  if (at == std::string::npos || name.size() < 4 || name.compare(name.size() - 4, 4, ".log") != 0)
    return false;
  const std::string body = name.substr(at, name.size() - 4 - at);
  std::size_t from = 0;
  for (std::size_t k = 0; k < out.stamp.size(); ++k) {
    const std::size_t to = k + 1 < out.stamp.size() ? body.find('_', from) : body.size();
    if (to == std::string::npos || to == from || to - from > 9)
      return false;
    int32_t v = 0;
    for (std::size_t i = from; i < to; ++i) {
      if (body[i] < '0' || body[i] > '9')
        return false;
      v = v * 10 + (body[i] - '0');
    }
    out.stamp[k] = v;
    from = to + 1;
  }
  out.name = name;
  return true;
}

} // namespace

void PruneOldLogs(const std::string &folder) {
  std::vector<StampedLog> logs;
  for (const FolderEntry &e : ListFolder(folder)) {
    StampedLog l;
    if (!e.isFolder && ParseStampedLog(e.name, l)) {
      l.size = e.size;
      logs.push_back(std::move(l));
    }
  }
  // Newest first; of one moment the error log last, as it opened first.
  std::sort(logs.begin(), logs.end(), [](const StampedLog &a, const StampedLog &b) {
    return a.stamp != b.stamp ? a.stamp > b.stamp : a.errorLog < b.errorLog;
  });
  int runs = 0;
  uint64_t kept = 0;
  bool full = false;
  for (const StampedLog &l : logs) {
    // A run's files come newest first down to its error log, which closes it.
    full = full || runs >= kKeptLogRuns || kept + static_cast<uint64_t>(l.size) > kKeptLogBytes;
    if (full) {
      DeleteFile(IncludeTrailingPathDelimiter(folder) + l.name);
      continue;
    }
    kept += static_cast<uint64_t>(l.size);
    if (l.errorLog)
      ++runs;
  }
  FlushPathCache();
}

namespace {

void MakeLogFolder() {
  // Under the client's folder, as every other file of the client.
  std::string folder = ClientFolder() + "log";
  if (!DirectoryExists(folder))
    CreateDir(folder);
  else
    PruneOldLogs(folder);
}

void ReleaseGlobalLogs(bool toFiles) {
  for (TFileLog *log : {ErrorLog.get(), WarningLog.get(), GeneralLog.get()})
    if (log)
      log->Release(toFiles);
}

constexpr uint32_t kLogPauseMs = 100;
constexpr const char *kGlobalLogBases[3] = {"log\\ErrorLog", "log\\WarningLog", "log\\Log"};

// The start-up's held logs, named one after another: the next to name and
// when its pause ends (on TFileLog::PacingClock), and whether the start-up
// kept them (a named log then opens its file).
struct LogPacing {
  bool active = false;
  bool kept = false;
  int next = 0;
  uint64_t due = 0;
};
LogPacing Pacing;

TFileLog *GlobalLog(int which) {
  switch (which) {
  case 0:
    return ErrorLog.get();
  case 1:
    return WarningLog.get();
  default:
    return GeneralLog.get();
  }
}

// Names the next log now; the one after it is due a pause later.
void NameNextLog() {
  if (TFileLog *log = GlobalLog(Pacing.next)) {
    log->SetName(kGlobalLogBases[Pacing.next], "log");
    if (Pacing.kept)
      log->Release(true);
  }
  Pacing.due = TFileLog::PacingClock() + kLogPauseMs;
  Pacing.active = ++Pacing.next < 3;
}

// Waits out the pauses of the logs not named yet and names them.
void FinishLogPacing() {
  while (Pacing.active) {
    const uint64_t now = TFileLog::PacingClock();
    if (now < Pacing.due)
      TFileLog::Pause(static_cast<uint32_t>(Pacing.due - now));
    NameNextLog();
  }
}

} // namespace

void CreateGlobalLogs(bool holding) {
  Pacing = {};
  if (holding) {
    // Made at once, named in turn by PaceGlobalLogs.
    ErrorLog = std::make_unique<TFileLog>(TFileLog::Unpaused{});
    WarningLog = std::make_unique<TFileLog>(TFileLog::Unpaused{});
    GeneralLog = std::make_unique<TFileLog>(TFileLog::Unpaused{});
    for (TFileLog *log : {ErrorLog.get(), WarningLog.get(), GeneralLog.get()})
      log->Hold();
    Pacing.active = true;
    Pacing.due = TFileLog::PacingClock() + kLogPauseMs;
    return;
  }
  MakeLogFolder();
  const auto make = [](const char *base) {
    auto log = std::make_unique<TFileLog>();
    log->SetName(base, "log");
    log->Open();
    return log;
  };
  ErrorLog = make(kGlobalLogBases[0]);
  WarningLog = make(kGlobalLogBases[1]);
  GeneralLog = make(kGlobalLogBases[2]);
}

void PaceGlobalLogs() {
  // One log a call at most: the next one's pause starts when this one is named.
  if (Pacing.active && TFileLog::PacingClock() >= Pacing.due)
    NameNextLog();
}

void KeepGlobalLogs() {
  MakeLogFolder();
  if (!Pacing.active) {
    ReleaseGlobalLogs(true);
    return;
  }
  Pacing.kept = true;
  for (int which = 0; which < Pacing.next; ++which)
    if (TFileLog *log = GlobalLog(which))
      log->Release(true);
  PaceGlobalLogs();
}

void DropGlobalLogs() {
  Pacing = {};
  ReleaseGlobalLogs(false);
}

void FreeGlobalLogs() {
  if (Pacing.kept)
    FinishLogPacing();
  Pacing = {};
  ErrorLog.reset();
  WarningLog.reset();
  GeneralLog.reset();
}

void WriteErrorLog(const std::string &text) {
  if (ErrorLog)
    ErrorLog->WriteError(text);
}

void WriteTraceLog(const std::string &text) {
  if (GeneralLog)
    GeneralLog->WriteLine(text, true);
}

bool ReadOsVersion(OsVersionInfo &info) {
  // The platform answers with the Windows version the client takes itself
  // to run on.
  const TOsVersion v = GetOsVersion();
  info.major = v.Major;
  info.minor = v.Minor;
  info.productType = v.ProductType;
  info.suiteMask = v.SuiteMask;
  info.secondRelease = false;
  return true;
}

uint8_t SystemKindOf(const OsVersionInfo &info) {
  const bool ws = info.productType == 1;
  switch (info.major * 10 + info.minor) {
  case 60:
    return ws ? 11 : 12;
  case 61:
    return ws ? 14 : 13;
  case 62:
    return ws ? 15 : 16;
  case 63:
    return ws ? 17 : 0;
  case 50:
    return ws ? 4 : 5;
  case 51:
    return 6;
  case 52:
    if (info.secondRelease)
      return 10;
    return info.suiteMask == 0x8000 ? 9 : 8;
  case 40:
    return 1;
  default:
    return 0;
  }
}

uint8_t GetSystemKind() {
  try {
    OsVersionInfo info;
    if (!ReadOsVersion(info))
      return 0;
    return SystemKindOf(info);
  } catch (...) {
    return 0;
  }
}

} // namespace zu
