// The launcher's command line: the token, the gateway's address and port are
// required; names, account, password and two switches are optional.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/settings/config.h"

namespace zu {

struct TLauncherValues {
  std::string lsName;  // login-server name ("-lsname")
  std::string gwsName; // gateway name ("-gwsname")
  std::string gwsIp;   // gateway address ("-gwsip")
  int32_t gwsPort = 0; // gateway port ("-gwsport")
  std::string account;
  std::string password;
};

struct TCommandLine {
  TLauncherValues values;
  bool showContract = false;
  bool showLog = false;
  bool tokenMatched = false;
  bool ipSeen = false;   // a dotted IPv4 address was given
  bool portSeen = false; // a port 1..65535 was given
  // The arguments (0-based, without the program name) that carried the
  // password, so that the main block can blank them in the process table.
  std::vector<size_t> secretArgs;

  // Token matched and both gateway switches seen.
  bool accepted() const { return tokenMatched && ipSeen && portSeen; }
};

// The launcher token the client expects after "-r" is a setting:
// LauncherToken (data/settings/config.h).

// Walks the arguments (without the program name). Switch names and the token
// compare without regard to case; a switch that takes a value consumes the
// next argument when there is one; anything else is skipped.
TCommandLine ParseLauncherArgs(const std::vector<std::string> &args, const std::string &token);

// The process-wide launcher values and switches of this run.
extern TLauncherValues Launcher;
extern bool ShowContract;
extern bool ShowLog;

} // namespace zu
