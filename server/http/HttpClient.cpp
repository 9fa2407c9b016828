/*
 * A blocking HTTP/1.1 client that keeps one connection to one host and reuses it between calls.
 * Send and SendRaw both open the connection when needed, write, and let ReadReply parse the
 * answer, which closes the connection if the server won't keep it alive. The stream and its read
 * buffer are shared by all calls without a lock, so calls on one client must not overlap.
 */
#include "server/http/HttpClient.hpp"

#include <optional>
#include <stdexcept>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace bobblimo::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Header names compare without regard to case, the first match wins, and a missing header gives an
// empty string.
std::string ClientReply::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (beast::iequals(key, name)) return value;
  }
  return {};
}

class HttpClient::Impl {
 public:
  Impl(std::string host, std::uint16_t port) : host_(std::move(host)), port_(port) {}

  void EnsureOpen() {
    if (stream_ && stream_->socket().is_open()) return;
    stream_.emplace(ioc_);
    tcp::resolver resolver(ioc_);
    stream_->expires_after(std::chrono::seconds(30));
    stream_->connect(resolver.resolve(host_, std::to_string(port_)));
    stream_->expires_never();
    // Bytes left over from the previous connection would otherwise be parsed as the start of the
    // next reply.
    buffer_.clear();
  }

  ClientReply ReadReply() {
    http::response_parser<http::string_body> parser;
    // A body larger than 64 MiB makes the read below throw.
    parser.body_limit(64 * 1024 * 1024);
    stream_->expires_after(std::chrono::seconds(60));
    // The read may take in more bytes than this reply needs; buffer_ is a member so that they are
    // still there for the next one.
    http::read(*stream_, buffer_, parser);
    stream_->expires_never();
    auto& message = parser.get();
    ClientReply reply;
    reply.status = static_cast<int>(message.result_int());
    for (const auto& field : message) reply.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    reply.contentType = reply.Header("Content-Type");
    reply.body = std::move(message.body());
    // Closing now makes the next EnsureOpen connect afresh instead of writing to a connection the
    // server is about to drop.
    if (!message.keep_alive()) Close();
    return reply;
  }

  void Close() {
    if (!stream_) return;
    // Taking the error code keeps these calls from throwing when the peer has already gone, which
    // matters because Send calls Close while handling an exception.
    beast::error_code ec;
    stream_->socket().shutdown(tcp::socket::shutdown_both, ec);
    stream_->socket().close(ec);
    stream_.reset();
  }

  ClientReply Send(const std::string& method, const std::string& target, const std::string& body,
                   const std::vector<std::pair<std::string, std::string>>& headers) {
    // A kept-alive connection the server has dropped meanwhile gets one fresh try.
    for (int attempt = 0;; ++attempt) {
      try {
        EnsureOpen();
        http::request<http::string_body> request(http::string_to_verb(method), target, 11);
        request.set(http::field::host, host_);
        // set replaces a field of the same name, so a caller's header can override Host, while
        // Content-Type below overrides the caller's.
        for (const auto& [name, value] : headers) request.set(name, value);
        if (!body.empty() || method == "POST") {
          request.set(http::field::content_type, "application/json");
          request.body() = body;
        }
        request.keep_alive(true);
        // Fills in the length header from the body, so it has to follow the body assignment and
        // come before the write.
        request.prepare_payload();
        http::write(*stream_, request);
        return ReadReply();
      } catch (const std::exception&) {
        // Dropping the stream makes the second attempt open a new one. If that fails too, its
        // exception goes to the caller.
        Close();
        if (attempt > 0) throw;
      }
    }
  }

  // Writes the bytes exactly as given and tries once; the reply is parsed as for Send.
  ClientReply SendRaw(const std::string& bytes) {
    EnsureOpen();
    asio::write(stream_->socket(), asio::buffer(bytes));
    return ReadReply();
  }

 private:
  std::string host_;
  std::uint16_t port_;
  // Declared before stream_ so that it is destroyed after it, since the stream uses this context.
  asio::io_context ioc_;
  std::optional<beast::tcp_stream> stream_;
  beast::flat_buffer buffer_;
};

HttpClient::HttpClient(std::string host, std::uint16_t port) : impl_(std::make_unique<Impl>(std::move(host), port)) {}
HttpClient::~HttpClient() = default;

ClientReply HttpClient::Send(const std::string& method, const std::string& target, const std::string& body,
                             const std::vector<std::pair<std::string, std::string>>& headers) {
  return impl_->Send(method, target, body, headers);
}

ClientReply HttpClient::SendRaw(const std::string& bytes) { return impl_->SendRaw(bytes); }

std::pair<std::string, std::uint16_t> SplitHttpUrl(const std::string& url) {
  constexpr std::string_view scheme = "http://";
  if (!url.starts_with(scheme)) throw std::invalid_argument("the address must start with http://");
  std::string rest = url.substr(scheme.size());
  while (!rest.empty() && rest.back() == '/') rest.pop_back();
  const auto colon = rest.rfind(':');
  if (colon == std::string::npos || colon == 0) throw std::invalid_argument("the address needs HOST:PORT");
  const std::string port = rest.substr(colon + 1);
  // At most five digits means at most 99999, so std::stoi can't overflow; the range test below
  // then refuses 0 and values above 65535.
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) {
    throw std::invalid_argument("the address has a bad port");
  }
  const int number = std::stoi(port);
  if (number <= 0 || number > 65535) throw std::invalid_argument("the address has a bad port");
  std::string host = rest.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  return {host, static_cast<std::uint16_t>(number)};
}

}  // namespace bobblimo::server
