#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "console/form_fields.h"
#include "console/http_exchange.h"

struct MHD_Daemon;

namespace msgshow {

// A request as it arrives, before the console makes sense of it. The path
// and the query are as sent, still percent-encoded (the server decodes
// nothing, so a "%00" or "%2e%2e" reaches the console's own rules intact).
struct Arrival {
  std::string method;
  std::string path;
  FormFields query;  // raw pieces, not decoded
  std::string cookie;
  std::string content_type;
  std::optional<size_t> content_length;
  std::string origin;
  std::string host;
  std::string if_none_match;
  std::string client;
  std::string body;  // the body of a POST, at most the admitted limit
};

// What the console says to a request's head: refuse it at once (its body is
// never read), or take a body of at most `body_limit` bytes.
struct Admission {
  std::optional<Response> refusal;
  size_t body_limit = 0;
};

struct ServerHandlers {
  std::function<Admission(const Arrival&)> admit;
  std::function<Response(const Arrival&)> answer;
};

// Where and how the server listens. The limits keep a slow or hostile client
// from stopping the others: connections in all and from one address, how long
// an idle connection is kept, and the memory each may take for its head.
struct ServerSettings {
  std::string host = "127.0.0.1";
  int port = 8437;
  std::string tls_certificate;  // PEM; both empty without TLS
  std::string tls_key;
  unsigned threads = 4;
  unsigned connection_limit = 512;
  unsigned connections_per_address = 64;
  unsigned idle_timeout_seconds = 30;
  size_t connection_memory_bytes = 64 * 1024;
};

struct ServerError {
  std::string message;
};

// An HTTP (or HTTPS) server on its own threads, answering through the
// handlers until it is destroyed. Throws ServerError when it cannot start.
class HttpServer {
 public:
  HttpServer(const ServerSettings& settings, ServerHandlers handlers);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // The port it listens on.
  int port() const { return port_; }

  const ServerHandlers& handlers() const { return handlers_; }

 private:
  ServerHandlers handlers_;
  std::string certificate_;
  std::string key_;
  MHD_Daemon* daemon_ = nullptr;
  int port_ = 0;
};

// The headers every answer carries: a Content-Security-Policy that allows only
// the console's own files, no framing, no type guessing, no referrer to other sites.
void add_safety_headers(Response& response);

}  // namespace msgshow
