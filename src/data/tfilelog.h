// The client's text logs: one file per log, named by the moment it was
// opened and started afresh by the first line of a new day. Three logs live
// for the whole run (error, warning, general), all under "log" in the
// client's folder. A log that cannot be written is reported once on stderr
// and its lines are dropped. Whatever a server sends, a log stays bounded:
// a line that repeats the one before is counted, not written ("the last line
// repeated N times" follows once another line comes or the log closes), and
// a log that has written its size limit in this run says so in one line and
// drops the rest. The same unit answers which system the client runs on.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/datetime.h"

namespace zu {

class TFileLog {
public:
  // Waits 100 ms before it returns, so that logs created one after another
  // carry stamps at least that far apart.
  TFileLog();
  // A log that does not wait: its creator spaces the names itself (the
  // start-up's held logs, named while the start-up loads).
  struct Unpaused {};
  explicit TFileLog(Unpaused) {}
  ~TFileLog();
  TFileLog(const TFileLog &) = delete;
  TFileLog &operator=(const TFileLog &) = delete;

  // Keeps the base name ("log\ErrorLog") and names the file by the local time:
  // base_Y_M_D_h_m_s_ms.ext.
  void SetName(const std::string &baseName, const std::string &extension);
  // Creates the file when missing, then opens it for appending; a file that
  // cannot be opened is reported once on stderr and leaves the log silent.
  void Open();
  void Close();
  // The text alone, or behind the "[Y/M/D h:m:s.ms] " prefix.
  void WriteLine(const std::string &text, bool prefixed);
  // Prefix, "【Error】", text.
  void WriteError(const std::string &text);

  // Lines are kept in memory instead of the file until Release: true
  // writes them to the file (opened then), false to stderr.
  void Hold() { holding_ = true; }
  void Release(bool toFile);

  const std::string &FileName() const { return fileName_; }
  const std::string &BaseName() const { return baseName_; }

  // The local time source; tests replace it to cross midnight.
  static std::function<TDateTime()> LocalNow;
  // The 100 ms pause of the constructor; tests may shorten it.
  static std::function<void(uint32_t)> Pause;
  // Milliseconds of a steady clock, by which the start-up's held logs are
  // named in turn; tests replace it.
  static std::function<uint64_t()> PacingClock;
  // The bytes one log may write in one run; tests lower it.
  static uint64_t SizeLimit;
  // Repeats counted before their count is written anyway, so that a line a
  // server repeats without end still shows in the log.
  static constexpr uint32_t kRepeatsPerNote = 100000;

private:
  // `body` is the line without its time prefix: what a repeat is told by.
  void Write(const std::string &prefix, const std::string &body);
  void WriteRaw(const std::string &line);
  void NoteRepeats();

  std::FILE *file_ = nullptr;
  std::string lastBody_;
  bool hasLast_ = false;
  uint32_t repeats_ = 0;
  uint64_t written_ = 0;
  bool full_ = false;
  std::string fileName_;
  std::string baseName_;
  uint16_t day_ = 0;
  bool reported_ = false;
  bool holding_ = false;
  std::vector<std::string> held_;
};

// "[%d/%d/%d %d:%d:%d.%d] " for the given local time.
std::string LogLinePrefix(TDateTime t);
// "%s_%d_%d_%d_%d_%d_%d_%d.%s" for the given local time.
std::string StampedLogName(const std::string &baseName, const std::string &extension, TDateTime t);

// The three process-wide logs, created in this order by the game window
// unit's start and freed (closing their files) at its end.
extern std::unique_ptr<TFileLog> ErrorLog;
extern std::unique_ptr<TFileLog> WarningLog;
extern std::unique_ptr<TFileLog> GeneralLog;

// What a start keeps of the earlier runs' logs: the files of at most this many
// runs, and of those only the newest that fit in the byte budget. With the
// run that starts (three logs of at most SizeLimit each) the folder holds at
// most kKeptLogBytes + 3 x SizeLimit (48 + 24 MiB).
inline constexpr int kKeptLogRuns = 5;
inline constexpr uint64_t kKeptLogBytes = 48u << 20;

// Removes from `folder` the stamped logs (ErrorLog_, WarningLog_, Log_ with
// their moment in the name) beyond the last kKeptLogRuns runs or the byte
// budget, oldest first; a run starts with its error log. Other files stay.
void PruneOldLogs(const std::string &folder);

// Creates the "log" folder when missing (pruning the logs of old runs when
// it exists) and the three logs, each opened.
// Holding, the logs keep their lines in memory and write nothing (neither
// the folder nor a file) until KeepGlobalLogs or DropGlobalLogs, and the
// call returns at once: the start-up loads during the logs' pauses instead
// of sleeping through them. Each log is still named (its stamp taken) 100 ms
// after the step before it, the first 100 ms after this call, as the logs'
// own pauses space them: PaceGlobalLogs names the ones whose time has come.
void CreateGlobalLogs(bool holding = false);
// The start-up went on: the folder is made now, the logs named so far open
// their files and write what they held; the others do so once they are
// named, and later lines follow.
void KeepGlobalLogs();
// Names the held logs whose pause has passed (called every turn of the
// loop); a kept log opens its file then. Never waits.
void PaceGlobalLogs();
// The start-up stopped: the held lines go to stderr and no file is made.
void DropGlobalLogs();
// Kept logs not named yet wait out their pauses here, so that each still
// gets its file; then the three are freed (closing their files).
void FreeGlobalLogs();

// An error line in the error log; a prefixed line in the general log. Both do
// nothing while the logs do not exist.
void WriteErrorLog(const std::string &text);
void WriteTraceLog(const std::string &text);

// The extended version record of the system, as far as the client reads it.
struct OsVersionInfo {
  uint32_t major = 0;
  uint32_t minor = 0;
  uint8_t productType = 0; // 1 = workstation
  uint16_t suiteMask = 0;
  bool secondRelease = false; // the system metric for the second release
};

// False when the system gives no such record (every system but Windows).
bool ReadOsVersion(OsVersionInfo &info);
// The system kind of a version record (15 = 6.2 and 17 = 6.3 workstations
// are the ones the start-up acts on).
uint8_t SystemKindOf(const OsVersionInfo &info);
// The probe: 0 when the version cannot be read.
uint8_t GetSystemKind();

} // namespace zu
