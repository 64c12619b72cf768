/*
 * Turns the command line into launcher settings. ParseLauncherArgs walks the arguments once, looks
 * each up in a fixed table of switches and skips what it does not find there. The result goes back
 * in a TCommandLine; the globals defined here are not written by the parser.
 */
#include "shell/launcher.h"

#include <string>

#include "base/pstring.h"

namespace zu {

std::string LauncherToken = DefaultLauncherToken;
TLauncherValues Launcher;
bool ShowContract = false;
bool ShowLog = false;

namespace {

enum class Sw { Token, Ip, Port, LsName, GwsName, Account, Password, ShowContract, ShowLog };

struct SwitchRule {
  const char *name;
  Sw sw;
  bool takesValue;
};

// takesValue decides whether the parser also consumes the argument after the switch.
constexpr SwitchRule Switches[] = {
    {"-r", Sw::Token, true},           {"-gwsip", Sw::Ip, true},
    {"-gwsport", Sw::Port, true},      {"-lsname", Sw::LsName, true},
    {"-gwsname", Sw::GwsName, true},   {"-account", Sw::Account, true},
    {"-password", Sw::Password, true}, {"-showcontract", Sw::ShowContract, false},
    {"-showlog", Sw::ShowLog, false},
};

const SwitchRule *FindSwitch(const std::string &arg) {
  if (arg.size() < 2 || arg[0] != '-')
    return nullptr;
  for (const auto &rule : Switches)
    if (arg.size() == std::char_traits<char>::length(rule.name) && SameText(arg, rule.name))
      return &rule;
  return nullptr;
}

} // namespace

TCommandLine ParseLauncherArgs(const std::vector<std::string> &args, const std::string &token) {
  TCommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const SwitchRule *rule = FindSwitch(args[i]);
    if (!rule)
      continue;
    std::string value;
    bool hasValue = false;
    // The next argument is taken whatever it looks like: after "-account -showlog" the account is
    // "-showlog" and showLog stays false. A switch at the very end has no value and stores an
    // empty one.
    if (rule->takesValue && i + 1 < args.size()) {
      value = args[++i];
      hasValue = true;
    }
    switch (rule->sw) {
    case Sw::Token:
      // A repeated switch overwrites the earlier result, so the last one decides.
      cl.tokenMatched = hasValue && SameText(value, token);
      break;
    case Sw::Ip:
      cl.values.gwsIp = value;
      cl.ipSeen = true;
      break;
    case Sw::Port:
      cl.values.gwsPort = StrToIntDef(value, 0);
      cl.portSeen = true;
      break;
    case Sw::LsName:
      cl.values.lsName = value;
      break;
    case Sw::GwsName:
      cl.values.gwsName = value;
      break;
    case Sw::Account:
      cl.values.account = value;
      break;
    case Sw::Password:
      cl.values.password = value;
      // i has already moved past the switch, so the index recorded is that of the password itself.
      if (hasValue)
        cl.secretArgs.push_back(i);
      break;
    case Sw::ShowContract:
      cl.showContract = true;
      break;
    case Sw::ShowLog:
      cl.showLog = true;
      break;
    }
  }
  return cl;
}

} // namespace zu
