// devgate: a local gateway for the client's demo and end-to-end tests.
//
//   devgate [--host 127.1.0.1] [--port N] [--port-file F] [--clock-port-file F]
//           [--transcript F] [--verbose]
//
// The transcript file keeps every request received and message sent; with
// --verbose the terminal shows them too.
//           [--script F] [--once] [--idle-timeout MS]
//           [--hostile MS [--hostile-all] [--seed N]]   (devgate_hostile only)
//           [--challenge-answer N] [--client-code TEXT]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "devgate/gateway.h"

int main(int argc, char **argv) {
  devgate::Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "devgate: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--host")
      o.host = value();
    else if (a == "--port")
      o.port = std::atoi(value().c_str());
    else if (a == "--port-file")
      o.portFile = value();
    else if (a == "--clock-port-file")
      o.clockPortFile = value();
    else if (a == "--transcript")
      o.transcript = value();
    else if (a == "--verbose")
      o.verbose = true;
    else if (a == "--script")
      o.script = value();
    else if (a == "--once")
      o.once = true;
    else if (a == "--idle-timeout")
      o.idleTimeoutMs = std::atoi(value().c_str());
    else if (a == "--hostile")
      o.hostileMs = std::atoi(value().c_str());
    else if (a == "--hostile-all")
      o.hostileAll = true;
    else if (a == "--challenge-answer")
      o.challengeAnswer = static_cast<uint32_t>(std::strtoul(value().c_str(), nullptr, 10));
    else if (a == "--client-code")
      o.clientCode = value();
    else if (a == "--seed")
      o.seed = static_cast<uint32_t>(std::strtoul(value().c_str(), nullptr, 10));
    else {
      std::fprintf(stderr, "devgate: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  std::vector<uint8_t> handled;
  if (o.hostileMs > 0 && !devgate::ClientHandledIds(handled)) {
    std::fprintf(stderr, "devgate: --hostile needs the client's message table: run devgate_hostile\n");
    return 2;
  }
  devgate::Gateway gate(o);
  std::string error;
  if (!gate.Listen(error)) {
    std::fprintf(stderr, "devgate: %s\n", error.c_str());
    return 1;
  }
  std::printf("devgate listening on %s:%d\n", o.host.c_str(), gate.Port());
  std::fflush(stdout);
  gate.Run();
  return 0;
}
