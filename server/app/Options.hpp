// The command line of bobblimo-server.
#pragma once

#include <string>
#include <vector>

#include "server/app/ServiceConfig.hpp"
#include "server/store/Store.hpp"

namespace bobblimo::server {

struct Options {
  std::string listenHost = "127.0.0.1";
  int listenPort = 8080;
  std::string db = "sqlite:bobblimo-server.db";
  int threads = 0;  // 0: one per core
  StoreOptions store;
  ServiceConfig service;
  bool publicUrlSet = false;
  std::vector<std::string> admin;  // "account ..." words, when the command is an admin one
  std::string passwordFile;
  bool help = false;
};

/// Throws std::invalid_argument with a one-line reason on a bad command line.
Options ParseOptions(const std::vector<std::string>& args);
const char* Usage();

}  // namespace bobblimo::server
