/*
 * Each accepted socket becomes a Session bound to one event loop, where it cycles through Read,
 * OnRead, the handler, Write and OnWrite until an error, a timeout, a refused keep-alive or a stop
 * closes it. The handler runs on the loop's own thread, so a slow call delays the other
 * connections of that loop. Sessions live through the shared pointers in their pending callbacks;
 * the server keeps weak ones, just to reach them on stop. Stop has to come before Wait, since the
 * work guards it drops would otherwise keep the loops running.
 */
#include "server/http/HttpServer.hpp"

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "server/protocol/ApiError.hpp"

namespace bobblimo::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// Declared ahead because Impl's session map names it, while its body needs the complete Impl.
class Session;

}  // namespace

class HttpServer::Impl {
 public:
  Impl(const HttpServerOptions& options, HttpHandler handler);

  void Start();
  void Stop();
  void Wait();
  void Forget(const Session* session);

  const HttpServerOptions options;
  // Called from several workers at once, so it must be thread-safe. It must not throw either:
  // nothing here catches, and an exception leaving a worker thread ends the process.
  const HttpHandler handler;
  std::atomic<bool> stopping{false};
  std::string address;
  std::uint16_t port = 0;

 private:
  void Accept();

  // One event loop per worker, each connection staying on the loop that accepted it: no locks
  // and no hand-offs between threads on the way of a request.
  std::vector<std::unique_ptr<asio::io_context>> contexts_;
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning_;
  std::size_t nextContext_ = 0;
  tcp::acceptor acceptor_;
  std::mutex sessionsMutex_;
  // Weak, so an entry never keeps a finished connection alive; the raw pointer is the key because
  // a destructor can no longer obtain a shared one.
  std::unordered_map<const Session*, std::weak_ptr<Session>> sessions_;
  std::vector<std::thread> threads_;
  std::once_flag joined_;
};

namespace {

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, HttpServer::Impl& server) : stream_(std::move(socket)), server_(server) {
    beast::error_code ec;
    // If the peer is already gone this fails without throwing, and the remote address stays empty.
    const auto endpoint = stream_.socket().remote_endpoint(ec);
    if (!ec) remote_ = endpoint.address().to_string();
  }
  ~Session() { server_.Forget(this); }

  void Start() {
    // The accept callback runs on the first loop, so this moves the work to the connection's own
    // loop. It can't be done in the constructor, where shared_from_this() is not yet usable.
    asio::dispatch(stream_.get_executor(), beast::bind_front_handler(&Session::Read, shared_from_this()));
  }

  /// Called on stop: a connection waiting for its next request is closed now; one in the middle
  /// of a request finishes it first, also when its first bytes have come but are not read yet.
  void StopIfIdle() {
    // Stop may come from another thread; posting keeps the parser, buffer and reading_ on one
    // thread, which is why they need no lock.
    asio::post(stream_.get_executor(), [self = shared_from_this()] {
      beast::error_code ec;
      const bool bytesWaiting = self->stream_.socket().available(ec) > 0 && !ec;
      if (self->reading_ && self->buffer_.size() == 0 && !(self->parser_ && self->parser_->got_some()) &&
          !bytesWaiting) {
        // The cancelled read comes back to OnRead with an error, which closes the connection.
        self->stream_.cancel();
      }
    });
  }

 private:
  void Read() {
    if (server_.stopping) {
      Close();
      return;
    }
    // A parser handles one message, so each request gets a new one. buffer_ is kept, as it may
    // already hold the start of the next request.
    parser_.emplace();
    parser_->body_limit(server_.options.bodyLimit);
    parser_->header_limit(16 * 1024);
    stream_.expires_after(server_.options.idleTimeout);
    reading_ = true;
    http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&Session::OnRead, shared_from_this()));
  }

  void OnRead(beast::error_code ec, std::size_t) {
    reading_ = false;
    if (ec == http::error::body_limit) {
      // The handler still gets method and path, so it can give its own reply. The connection then
      // closes because the rest of the body was not read.
      HttpRequest request = Describe();
      request.bodyTooLarge = true;
      Write(server_.handler(request), false);
      return;
    }
    // Compares categories to catch every HTTP parse error, not just bad_target. A peer that closed
    // between requests or midway through one gets no reply, nor does a timeout or cancelled read,
    // whose categories differ.
    if (ec && ec.category() == http::make_error_code(http::error::bad_target).category() &&
        ec != http::error::end_of_stream && ec != http::error::partial_message) {
      HttpResponse bad;
      bad.status = 400;
      bad.body = ErrorBody("bad_request", "the request is not valid HTTP");
      Write(bad, false);
      return;
    }
    if (ec) {
      Close();
      return;
    }
    HttpRequest request = Describe();
    request.body = std::move(parser_->get().body());
    const bool keepAlive = parser_->get().keep_alive();
    Write(server_.handler(request), keepAlive);
  }

  HttpRequest Describe() const {
    const auto& message = parser_->get();
    HttpRequest request;
    request.method = std::string(message.method_string());
    const std::string_view target = message.target();
    const auto question = target.find('?');
    // "/v1/event?a=1" gives path "/v1/event" and query "a=1"; without a '?' the whole target is
    // the path.
    request.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));
    if (const auto it = message.find(http::field::authorization); it != message.end()) {
      request.authorization = std::string(it->value());
    }
    request.remoteAddress = remote_;
    return request;
  }

  void Write(const HttpResponse& reply, bool keepAlive) {
    // During a stop the reply itself tells the client that the connection ends.
    keepAlive = keepAlive && !server_.stopping;
    // A member rather than a local, because the asynchronous write reads it after this method has
    // returned.
    response_ = {};
    response_.version(11);
    response_.result(static_cast<http::status>(reply.status));
    response_.set(http::field::content_type, reply.contentType);
    for (const auto& [name, value] : reply.headers) response_.set(name, value);
    response_.body() = reply.body;
    response_.keep_alive(keepAlive);
    // Sets Content-Length from the body, so it has to follow the body's assignment.
    response_.prepare_payload();
    http::async_write(stream_, response_,
                      beast::bind_front_handler(&Session::OnWrite, shared_from_this(), keepAlive));
  }

  void OnWrite(bool keepAlive, beast::error_code ec, std::size_t) {
    if (ec || !keepAlive) {
      Close();
      return;
    }
    Read();
  }

  void Close() {
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    stream_.socket().close(ec);
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> response_;
  HttpServer::Impl& server_;
  std::string remote_;
  bool reading_ = false;

};

}  // namespace

namespace {

std::vector<std::unique_ptr<asio::io_context>> MakeContexts(int threads) {
  std::vector<std::unique_ptr<asio::io_context>> contexts;
  // Zero or a negative count still gives one loop, which the acceptor needs. The hint of 1 matches
  // the single thread that runs each loop.
  for (int i = 0; i < std::max(1, threads); ++i) contexts.push_back(std::make_unique<asio::io_context>(1));
  return contexts;
}

}  // namespace

HttpServer::Impl::Impl(const HttpServerOptions& opts, HttpHandler h)
    : options(opts), handler(std::move(h)), contexts_(MakeContexts(opts.threads)), acceptor_(*contexts_.front()) {
  // Without a guard, run() would return at once on a loop that has no connection yet.
  for (auto& context : contexts_) keepRunning_.push_back(asio::make_work_guard(*context));
  const tcp::endpoint endpoint(asio::ip::make_address(options.address), options.port);
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(asio::socket_base::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen(asio::socket_base::max_listen_connections);
  // Read back from the socket, since port 0 lets the system choose. A bad address or a port in use
  // throws before this point.
  address = acceptor_.local_endpoint().address().to_string();
  port = acceptor_.local_endpoint().port();
  Accept();
}

void HttpServer::Impl::Start() {
  threads_.reserve(contexts_.size());
  for (auto& context : contexts_) threads_.emplace_back([&context] { context->run(); });
}

void HttpServer::Impl::Accept() {
  // Round robin: with 4 loops, the first and fifth accepts go to loop 0. Calls after construction
  // stay on the first loop, so the counter needs no lock.
  asio::io_context& loop = *contexts_[nextContext_++ % contexts_.size()];
  acceptor_.async_accept(loop, [this](beast::error_code ec, tcp::socket socket) {
    if (stopping || ec == asio::error::operation_aborted) return;
    if (ec) {
      // Out of descriptors or a connection reset before it was taken: try again shortly rather
      // than stop listening for good.
      auto pause = std::make_shared<asio::steady_timer>(acceptor_.get_executor(), std::chrono::milliseconds(50));
      pause->async_wait([this, pause](beast::error_code) {
        if (!stopping) Accept();
      });
      return;
    }
    socket.set_option(tcp::no_delay(true), ec);
    auto session = std::make_shared<Session>(std::move(socket), *this);
    {
      const std::lock_guard lock(sessionsMutex_);
      // Registered before it starts: a Stop either finds it here, or has already set stopping,
      // which its first Read will see.
      sessions_.emplace(session.get(), session);
    }
    session->Start();
    Accept();
  });
}

void HttpServer::Impl::Forget(const Session* session) {
  const std::lock_guard lock(sessionsMutex_);
  sessions_.erase(session);
}

void HttpServer::Impl::Stop() {
  // Repeated calls do nothing, so the destructor can call this after an explicit Stop.
  if (stopping.exchange(true)) return;
  asio::post(acceptor_.get_executor(), [this] {
    beast::error_code ec;
    acceptor_.close(ec);
  });
  // Outlives the lock below: releasing a last reference runs ~Session, whose Forget takes the same
  // mutex.
  std::vector<std::shared_ptr<Session>> live;
  {
    const std::lock_guard lock(sessionsMutex_);
    for (auto& [key, weak] : sessions_) {
      if (auto session = weak.lock()) live.push_back(std::move(session));
    }
  }
  for (auto& session : live) session->StopIfIdle();
  // Each loop ends once its connections have.
  asio::post(acceptor_.get_executor(), [this] { keepRunning_.clear(); });
}

void HttpServer::Impl::Wait() {
  // A thread can be joined once only, and both the owner and the destructor may call this. It must
  // not run on a worker, which would be joining itself.
  std::call_once(joined_, [this] {
    for (auto& thread : threads_) thread.join();
  });
}

HttpServer::HttpServer(const HttpServerOptions& options, HttpHandler handler)
    : impl_(std::make_unique<Impl>(options, std::move(handler))) {}

HttpServer::~HttpServer() {
  impl_->Stop();
  impl_->Wait();
}

std::uint16_t HttpServer::Port() const { return impl_->port; }
const std::string& HttpServer::Address() const { return impl_->address; }
void HttpServer::Start() { impl_->Start(); }
void HttpServer::Stop() { impl_->Stop(); }
void HttpServer::Wait() { impl_->Wait(); }

}  // namespace bobblimo::server
