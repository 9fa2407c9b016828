// bobblimo-server: the social service and the game back-end in one process.
#include <csignal>
#include <iostream>
#include <thread>

#include <pthread.h>

#include "server/app/AdminCli.hpp"
#include "server/app/Options.hpp"
#include "server/app/Service.hpp"
#include "server/http/HttpServer.hpp"

using namespace bobblimo::server;

// Runs either one admin command or the server. Options are parsed and the store opened first, as
// both need them; an admin command then returns before any signal handling or listening. The
// server path blocks the stop signals, builds the service and the listener, waits in sigwait, and
// shuts down in order. Exit code 2 means a bad command line, 1 a failure to open the store or to
// listen.
int main(int argc, char** argv) {
  Options options;
  try {
    options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    std::cerr << "bobblimo-server: " << error.what() << "\n" << Usage();
    return 2;
  }
  if (options.help) {
    std::cout << Usage();
    return 0;
  }

  std::unique_ptr<Store> store;
  try {
    store = OpenStore(options.db, options.store);
  } catch (const std::exception& error) {
    std::cerr << "bobblimo-server: " << error.what() << "\n";
    return 1;
  }

  if (!options.admin.empty()) {
    try {
      return RunAdmin(*store, options.admin, options.passwordFile, options.service.passwordCost, std::cin, std::cout,
                      std::cerr);
    } catch (const std::exception& error) {
      std::cerr << "bobblimo-server: " << error.what() << "\n";
      return 1;
    }
  }

  // SIGTERM and SIGINT are taken by this thread alone, through sigwait, after the workers start.
  sigset_t stopSignals;
  // New threads inherit the signal mask, so the block has to be in place before the server creates
  // its workers. Otherwise a worker could receive SIGTERM, whose default action ends the process
  // at once.
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the client has closed would otherwise raise SIGPIPE and end the
  // process.
  std::signal(SIGPIPE, SIG_IGN);

  // hardware_concurrency may return 0 when the count is unknown, so the default is at least 2.
  const int threads = options.threads > 0 ? options.threads
                                          : static_cast<int>(std::max(2U, std::thread::hardware_concurrency()));
  // Declared before server so that it is destroyed after it: the handler below holds a reference
  // to it.
  Service service(*store, options.service);
  std::unique_ptr<HttpServer> server;
  try {
    HttpServerOptions http;
    http.address = options.listenHost;
    http.port = static_cast<std::uint16_t>(options.listenPort);
    http.threads = threads;
    server = std::make_unique<HttpServer>(http, [&service](const HttpRequest& request) {
      return service.Handle(request);
    });
  } catch (const std::exception& error) {
    std::cerr << "bobblimo-server: cannot listen on " << options.listenHost << ":" << options.listenPort << ": "
              << error.what() << "\n";
    return 1;
  }
  const bool v6 = server->Address().find(':') != std::string::npos;
  const std::string address =
      "http://" + (v6 ? "[" + server->Address() + "]" : server->Address()) + ":" + std::to_string(server->Port());
  // With port 0 the real port is known only now. The address is set before Start, so no request
  // sees the provisional one.
  if (!options.publicUrlSet) service.SetPublicUrl(address);
  server->Start();
  std::cout << "bobblimo-server listening on " << address << " with " << threads << " workers" << std::endl;

  int signal = 0;
  sigwait(&stopSignals, &signal);
  service.log().Message(signal == SIGTERM ? "SIGTERM: finishing the requests in flight" : "stopping");
  server->Stop();
  server->Wait();
  service.log().Message("stopped");
  return 0;
}
