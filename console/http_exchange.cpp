/*
 * Makes a redirect and a plain text answer, and encodes text for use as one piece of a URL.
 */
#include "console/http_exchange.h"

namespace msgshow {

Response redirect_to(std::string location) {
  Response response;
  // After a POST, 303 makes the browser fetch the new page with GET, so reloading it does not send
  // the form again.
  response.status = 303;
  response.content_type = "text/plain; charset=utf-8";
  response.headers.emplace_back("Location", std::move(location));
  return response;
}

Response plain_text(int status, std::string_view text) {
  Response response;
  response.status = status;
  response.content_type = "text/plain; charset=utf-8";
  response.body = std::string(text) + "\n";
  return response;
}

std::string url_segment(std::string_view text) {
  constexpr std::string_view hex = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Unsigned, because a negative char would give a negative index into hex below. "/" is 0x2F
    // and becomes "%2F".
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                       (byte >= '0' && byte <= '9') || c == '-' || c == '_' || c == '.';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 15];
    }
  }
  return out;
}

}  // namespace msgshow
