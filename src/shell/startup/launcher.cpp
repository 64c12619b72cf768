/*
 * Turns the launcher's arguments into one result the caller can judge. The parser looks each
 * argument up in a fixed switch table, takes the next argument as its value where the table says
 * so, and checks address and port with two strict helpers. Nothing is written to the process-wide
 * values here; the result is only returned.
 */
#include "shell/startup/launcher.h"

#include <string>

#include "base/pstring.h"

namespace zu {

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

constexpr SwitchRule Switches[] = {
    {"-r", Sw::Token, true},           {"-gwsip", Sw::Ip, true},
    {"-gwsport", Sw::Port, true},      {"-lsname", Sw::LsName, true},
    {"-gwsname", Sw::GwsName, true},   {"-account", Sw::Account, true},
    {"-password", Sw::Password, true}, {"-showcontract", Sw::ShowContract, false},
    {"-showlog", Sw::ShowLog, false},
};

// A dotted IPv4 address: four decimal numbers 0..255, nothing else.
bool IsDottedAddress(const std::string &s) {
  int parts = 0;
  std::size_t i = 0;
  // The bound includes the end of the text, so "1.2.3." gets one more round, finds no digit there
  // and is refused.
  while (i <= s.size()) {
    std::size_t j = i;
    int v = 0;
    // At most three digits are read per number: in "1234" the loop stops before the 4, which is
    // then refused as not being a dot.
    while (j < s.size() && s[j] >= '0' && s[j] <= '9' && j - i < 3)
      v = v * 10 + (s[j++] - '0');
    if (j == i || v > 255 || ++parts > 4)
      return false;
    if (j == s.size())
      return parts == 4;
    if (s[j] != '.')
      return false;
    i = j + 1;
  }
  return false;
}

// A port: decimal digits only, 1..65535.
int32_t PortValue(const std::string &s) {
  // Five digits at most keep the sum within 99999, so it cannot overflow; 0 stands for every
  // refusal.
  if (s.empty() || s.size() > 5)
    return 0;
  int32_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9')
      return 0;
    v = v * 10 + (c - '0');
  }
  return v <= 65535 ? v : 0;
}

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
    // The next argument is taken even if it looks like a switch: "-r -showlog" compares "-showlog"
    // as the token and leaves the log off.
    if (rule->takesValue && i + 1 < args.size()) {
      value = args[++i];
      hasValue = true;
    }
    switch (rule->sw) {
    case Sw::Token:
      cl.tokenMatched = hasValue && SameText(value, token);
      break;
    case Sw::Ip:
      // Only a dotted address is a gateway: anything else is refused as if
      // the switch were missing.
      cl.values.gwsIp = value;
      cl.ipSeen = IsDottedAddress(value);
      break;
    case Sw::Port:
      cl.values.gwsPort = PortValue(value);
      cl.portSeen = cl.values.gwsPort != 0;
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
      // The index has already moved on to the value: for "-account a -password b" it is 3, not 2.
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
