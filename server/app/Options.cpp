/*
 * Turns the argument list into an Options value in one pass from left to right, throwing
 * std::invalid_argument at the first argument that doesn't fit. Flags and admin words may be
 * mixed: once "account" has been seen, words without a leading "--" are collected for RunAdmin
 * while flags are still read as flags. The public address is worked out last, since it depends on
 * the final listen host and port.
 */
#include "server/app/Options.hpp"

#include <stdexcept>

namespace bobblimo::server {

const char* Usage() {
  return "usage: bobblimo-server [--listen HOST:PORT] [--db sqlite:PATH | --db postgresql://...]\n"
         "                       [--threads N] [--public-url URL] [--social-url http://HOST:PORT]\n"
         "                       [--token-ttl SECONDS] [--rate-per-address N] [--rate-per-token N]\n"
         "                       [--sqlite-sync normal|full] [--password-cost interactive|moderate] [--quiet]\n"
         "       bobblimo-server --db URL account add NAME FIRST_NAME [--password-file FILE]\n"
         "                       (the password is read from standard input unless a file is named)\n"
         "       bobblimo-server --db URL account friend NAME1 NAME2\n"
         "       bobblimo-server --db URL account list\n";
}

namespace {

// std::stoll stops at the first character it can't use, so used is compared with the whole length:
// "12x" gives 12 with used 2 against size 3 and is refused. Text that isn't a number, or overflows
// long long, throws, and used = 0 then fails the same comparison.
long long Number(const std::string& flag, const std::string& text, long long min, long long max) {
  std::size_t used = 0;
  long long value = 0;
  try {
    value = std::stoll(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // Empty text needs its own test, because used and size are both 0 there.
  if (used != text.size() || text.empty() || value < min || value > max) {
    throw std::invalid_argument(flag + " needs a number from " + std::to_string(min) + " to " + std::to_string(max));
  }
  return value;
}

void SetListen(Options& options, const std::string& value) {
  // The last colon splits host from port, so "[::1]:8080" gives "[::1]" and 8080, and dropping the
  // brackets leaves "::1". Port 0 is accepted; main later asks the server which port it got.
  const auto colon = value.rfind(':');
  if (colon == std::string::npos || colon == 0) throw std::invalid_argument("--listen needs HOST:PORT");
  std::string host = value.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  options.listenHost = host;
  options.listenPort = static_cast<int>(Number("--listen", value.substr(colon + 1), 0, 65535));
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Steps i onto the flag's value so that the loop doesn't read it as an argument of its own.
    // arg stays bound to the flag, which keeps error messages naming the flag.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--listen") {
      SetListen(options, value());
    } else if (arg == "--db") {
      options.db = value();
    } else if (arg == "--threads") {
      options.threads = static_cast<int>(Number(arg, value(), 1, 256));
    } else if (arg == "--public-url") {
      options.service.publicUrl = value();
      options.publicUrlSet = true;
    } else if (arg == "--social-url") {
      options.service.socialUrl = value();
    } else if (arg == "--token-ttl") {
      const auto ttl = Number(arg, value(), 1, 365LL * 24 * 3600);
      options.service.accessTokenTtl = ttl;
      options.service.sessionTokenTtl = ttl;
    } else if (arg == "--rate-per-address") {
      options.service.ratePerAddress = static_cast<double>(Number(arg, value(), 0, 10000000));
      // The burst follows the rate: 50 per second gives a burst of 100, and 0 gives 0.
      options.service.burstPerAddress = options.service.ratePerAddress * 2;
    } else if (arg == "--rate-per-token") {
      options.service.ratePerToken = static_cast<double>(Number(arg, value(), 0, 10000000));
      options.service.burstPerToken = options.service.ratePerToken * 2;
    } else if (arg == "--sqlite-sync") {
      const std::string& mode = value();
      if (mode != "normal" && mode != "full") throw std::invalid_argument("--sqlite-sync takes normal or full");
      options.store.syncFull = mode == "full";
    } else if (arg == "--password-cost") {
      const std::string& cost = value();
      if (cost == "interactive") {
        options.service.passwordCost = PasswordCost::Interactive();
      } else if (cost == "moderate") {
        options.service.passwordCost = PasswordCost::Moderate();
      } else {
        throw std::invalid_argument("--password-cost takes interactive or moderate");
      }
    } else if (arg == "--password-file") {
      options.passwordFile = value();
    } else if (arg == "--quiet") {
      options.service.quiet = true;
    } else if (arg == "account" && options.admin.empty()) {
      // The word itself is kept as element 0, which is why RunAdmin looks for the sub-command at
      // words[1].
      options.admin.push_back(arg);
    } else if (!options.admin.empty() && !arg.starts_with("--")) {
      options.admin.push_back(arg);
    } else {
      throw std::invalid_argument("unknown argument: " + arg);
    }
  }
  if (!options.publicUrlSet) {
    const bool v6 = options.listenHost.find(':') != std::string::npos;
    options.service.publicUrl = "http://" + (v6 ? "[" + options.listenHost + "]" : options.listenHost) + ":" +
                                std::to_string(options.listenPort);
  }
  return options;
}

}  // namespace bobblimo::server
