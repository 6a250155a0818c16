/*
 * Runs the libmicrohttpd daemon and carries requests between it and the console's handlers. The
 * library calls on_request several times for one request: the first call gathers the headers and
 * asks admit, the next ones collect the body, and the last one sends what answer returns. An
 * Exchange keeps the request between these calls until on_completed frees it. The daemon's threads
 * use the HttpServer object itself, so it must stay in place until its destructor has stopped
 * them.
 */
#include "console/http_server.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstdarg>
#include <cstring>
#include <memory>
#include <vector>

namespace msgshow {
namespace {

// Scripts have no permitted source, and styles and images come only from the console itself. A
// page that needs a script or an inline style will not work unless this policy is widened.
constexpr std::string_view content_security_policy =
    "default-src 'none'; img-src 'self'; style-src 'self'; form-action 'self'; "
    "frame-ancestors 'none'; base-uri 'none'";

// What a connection holds between the calls for one request.
struct Exchange {
  Arrival arrival;
  std::optional<Response> refusal;
  size_t body_limit = 0;
  // Once set it stays set: the rest of the body is read and dropped, and the answer is 413.
  bool too_large = false;
};

// A header that was not sent gives empty text, so callers cannot tell it from an empty one.
std::string header(MHD_Connection* connection, const char* name) {
  const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
  return value ? value : "";
}

// The client's address as text; an IPv6 client counts by its /64 network,
// which one machine can hold many addresses of.
std::string client_address(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  // Clients whose address cannot be told all share this one name, and so count as one client.
  if (info == nullptr || info->client_addr == nullptr) return "unknown";
  const sockaddr* address = info->client_addr;
  char text[INET6_ADDRSTRLEN] = {};
  if (address->sa_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
    inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    return text;
  }
  if (address->sa_family == AF_INET6) {
    sockaddr_in6 v6 = *reinterpret_cast<const sockaddr_in6*>(address);
    const bool mapped_v4 = IN6_IS_ADDR_V4MAPPED(&v6.sin6_addr);
    // An IPv4 client that reaches an IPv6 socket has its address in the last four bytes. Written
    // as plain IPv4, it counts as the same client on either kind of socket.
    if (mapped_v4) {
      inet_ntop(AF_INET, &v6.sin6_addr.s6_addr[12], text, sizeof text);
      return text;
    }
    // Clears the lower 64 bits, so all addresses of one network give the same text. v6 is a copy,
    // so the library's own address stays as it was.
    std::memset(&v6.sin6_addr.s6_addr[8], 0, 8);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    return std::string(text) + "/64";
  }
  return "unknown";
}

// Fields past the limit are dropped without stopping the request. A key without "=" comes with a
// null value and is kept as empty. Percent escapes are still in place here, because keep_escapes
// leaves them.
MHD_Result collect_query(void* cls, MHD_ValueKind, const char* key, const char* value) {
  auto* query = static_cast<FormFields*>(cls);
  if (query->fields.size() < most_form_fields) query->fields.emplace_back(key, value ? value : "");
  return MHD_YES;
}

MHD_Result send(MHD_Connection* connection, Response response) {
  add_safety_headers(response);
  // The library sends the body after this function has returned and the response is gone, so it
  // must take a copy.
  MHD_Response* answer = MHD_create_response_from_buffer(response.body.size(), response.body.data(),
                                                         MHD_RESPMEM_MUST_COPY);
  if (answer == nullptr) return MHD_NO;
  MHD_add_response_header(answer, MHD_HTTP_HEADER_CONTENT_TYPE, response.content_type.c_str());
  for (const auto& [name, value] : response.headers)
    MHD_add_response_header(answer, name.c_str(), value.c_str());
  const MHD_Result queued =
      MHD_queue_response(connection, static_cast<unsigned>(response.status), answer);
  // Gives up only our own hold on the answer; the library keeps a queued one until it is sent.
  MHD_destroy_response(answer);
  return queued;
}

MHD_Result on_request(void* cls, MHD_Connection* connection, const char* url, const char* method,
                      const char*, const char* upload_data, size_t* upload_data_size,
                      void** request_state) {
  const HttpServer& server = *static_cast<const HttpServer*>(cls);
  auto* exchange = static_cast<Exchange*>(*request_state);
  // The library starts a request with a null state, which marks the first call. Only the headers
  // are known then, and no body yet.
  if (exchange == nullptr) {
    auto fresh = std::make_unique<Exchange>();
    Arrival& arrival = fresh->arrival;
    arrival.method = method;
    arrival.path = url;
    MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, collect_query, &arrival.query);
    arrival.cookie = header(connection, MHD_HTTP_HEADER_COOKIE);
    arrival.content_type = header(connection, MHD_HTTP_HEADER_CONTENT_TYPE);
    const std::string length = header(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
    if (!length.empty()) {
      char* end = nullptr;
      const unsigned long long value = std::strtoull(length.c_str(), &end, 10);
      // The whole header must be a number: for "12x" the reading stops at the "x", and
      // content_length keeps its initial value.
      if (end != nullptr && *end == '\0') arrival.content_length = static_cast<size_t>(value);
    }
    arrival.origin = header(connection, "Origin");
    arrival.host = header(connection, MHD_HTTP_HEADER_HOST);
    arrival.if_none_match = header(connection, MHD_HTTP_HEADER_IF_NONE_MATCH);
    arrival.client = client_address(connection);
    // Asked before any of the body arrives, so that a request can be refused by its headers and
    // the others get their body limit.
    const Admission admission = server.handlers().admit(arrival);
    fresh->refusal = admission.refusal;
    fresh->body_limit = admission.body_limit;
    // From here the library's state pointer owns the exchange and on_completed deletes it. Until
    // then the unique_ptr frees it if something throws. The pointer is stored before a refusal is
    // sent, so the exchange is freed in that case too.
    exchange = fresh.release();
    *request_state = exchange;
    // A refusal is sent before any of the body is read.
    if (exchange->refusal) return send(connection, *exchange->refusal);
    return MHD_YES;
  }
  // A size above 0 means a piece of the body. Setting it to 0 afterwards tells the library that
  // the piece was used up; otherwise it would be offered again.
  if (*upload_data_size > 0) {
    // A body sent without a length that grows past the limit is dropped.
    if (exchange->arrival.body.size() + *upload_data_size > exchange->body_limit) {
      exchange->too_large = true;
    } else if (!exchange->too_large) {
      // With a limit of 100 and 60 bytes held, a piece of 50 is dropped. A later piece of 10 would
      // fit again, but too_large keeps it out, so the body never has a gap.
      exchange->arrival.body.append(upload_data, *upload_data_size);
    }
    *upload_data_size = 0;
    return MHD_YES;
  }
  // A call with no bytes after the first one means the body is complete, so the answer is given
  // here.
  if (exchange->too_large) return send(connection, plain_text(413, "The request is too large."));
  return send(connection, server.handlers().answer(exchange->arrival));
}

// The library calls this when a request ends, whether it was answered or broken off, so the
// exchange is freed on either path.
void on_completed(void*, MHD_Connection*, void** request_state, MHD_RequestTerminationCode) {
  delete static_cast<Exchange*>(*request_state);
  *request_state = nullptr;
}

// The path as sent: the server's own decoding is turned off.
size_t keep_escapes(void*, MHD_Connection*, char* text) {
  // The result is the length of the text after decoding, here unchanged. Decoding at this point
  // would make an escaped "/" look like one that divides two segments.
  return std::strlen(text);
}

// Errors of the server library go nowhere: a request's content is never logged.
void quiet_logger(void*, const char*, va_list) {}

// sockaddr_storage has room for an IPv4 or an IPv6 address, and v6 tells which one it holds.
struct ListenAddress {
  sockaddr_storage storage{};
  bool v6 = false;
};

ListenAddress resolve(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // With an empty host, passed as null, this gives the address that listens on all interfaces;
  // with a host it changes nothing.
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  const int error =
      ::getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found);
  if (error != 0 || found == nullptr)
    throw ServerError{"cannot listen on " + host + ": " + gai_strerror(error)};
  // Takes the first address found, and copies it because freeaddrinfo releases the list.
  ListenAddress address;
  std::memcpy(&address.storage, found->ai_addr, found->ai_addrlen);
  address.v6 = found->ai_family == AF_INET6;
  ::freeaddrinfo(found);
  return address;
}

}  // namespace

// Adds without looking for headers already there, so it must run once for each response; send does
// that.
void add_safety_headers(Response& response) {
  response.headers.emplace_back("Content-Security-Policy", std::string(content_security_policy));
  response.headers.emplace_back("X-Frame-Options", "DENY");
  response.headers.emplace_back("X-Content-Type-Options", "nosniff");
  response.headers.emplace_back("Referrer-Policy", "same-origin");
  response.headers.emplace_back("Cross-Origin-Opener-Policy", "same-origin");
  response.headers.emplace_back("Cross-Origin-Resource-Policy", "same-origin");
}

// The certificate and the key are copied into members because the daemon is given pointers to
// their characters, not to the settings.
HttpServer::HttpServer(const ServerSettings& settings, ServerHandlers handlers)
    : handlers_(std::move(handlers)),
      certificate_(settings.tls_certificate),
      key_(settings.tls_key) {
  ListenAddress address = resolve(settings.host, settings.port);
  unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_AUTO | MHD_USE_ERROR_LOG;
  // The flag must match the family of the address that is handed over below.
  if (address.v6) flags |= MHD_USE_IPv6;
  // The certificate alone decides on HTTPS; a key without one leaves the server on plain HTTP.
  const bool tls = !certificate_.empty();
  if (tls) {
    if (MHD_is_feature_supported(MHD_FEATURE_TLS) != MHD_YES)
      throw ServerError{"this build of libmicrohttpd cannot serve HTTPS"};
    flags |= MHD_USE_TLS;
  }
  // Each item holds an option, a number and a pointer. Callbacks travel as numbers, with the
  // pointer beside them as their first argument, which is null as none of them uses it.
  std::vector<MHD_OptionItem> options = {
      {MHD_OPTION_SOCK_ADDR, 0, &address.storage},
      {MHD_OPTION_THREAD_POOL_SIZE, settings.threads, nullptr},
      {MHD_OPTION_CONNECTION_LIMIT, settings.connection_limit, nullptr},
      {MHD_OPTION_PER_IP_CONNECTION_LIMIT, settings.connections_per_address, nullptr},
      {MHD_OPTION_CONNECTION_TIMEOUT, settings.idle_timeout_seconds, nullptr},
      {MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<intptr_t>(settings.connection_memory_bytes),
       nullptr},
      {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&on_completed), nullptr},
      {MHD_OPTION_UNESCAPE_CALLBACK, reinterpret_cast<intptr_t>(&keep_escapes), nullptr},
      {MHD_OPTION_EXTERNAL_LOGGER, reinterpret_cast<intptr_t>(&quiet_logger), nullptr},
  };
  if (tls) {
    options.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, certificate_.data()});
    options.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, key_.data()});
  }
  // The library stops reading at this item, so the HTTPS items have to be added before it.
  options.push_back({MHD_OPTION_END, 0, nullptr});
  // The port is given as 0 because the socket address in the options already holds the real one.
  // `this` reaches on_request as cls.
  daemon_ = MHD_start_daemon(flags, 0, nullptr, nullptr, &on_request, this, MHD_OPTION_ARRAY,
                             options.data(), MHD_OPTION_END);
  if (daemon_ == nullptr)
    throw ServerError{"cannot listen on " + settings.host + ":" + std::to_string(settings.port) +
                      (tls ? " (is the certificate or the key damaged?)" : " (is it in use?)")};
  // For a configured port of 0 the system picks a free one, so the port in use is asked from the
  // daemon.
  const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
  port_ = info != nullptr ? info->port : settings.port;
}

HttpServer::~HttpServer() {
  // Waits for the daemon's threads to end. The members are destroyed only after this body, so no
  // request still uses the handlers or the key by then.
  if (daemon_ != nullptr) MHD_stop_daemon(daemon_);
}

}  // namespace msgshow
