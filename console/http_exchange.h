#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/form_fields.h"

namespace msgshow {

// One request as the pages see it: the path cut into decoded segments, the
// query and the form already decoded and bounded.
struct Request {
  std::string method;                 // GET or POST
  std::vector<std::string> segments;  // "/messages/HELLO" gives {"messages", "HELLO"}
  FormFields query;
  FormFields form;     // the body of a POST
  std::string client;  // the client's address, as the login limits count it
  std::string if_none_match;
  // The logged-in session's cookie and the token its forms carry.
  std::string session_cookie;
  std::string session_token;
};

// What a page answers.
struct Response {
  int status = 200;
  std::string content_type = "text/html; charset=utf-8";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

// 303 See Other to `location`, a path of the console.
Response redirect_to(std::string location);

// A page in plain words for a refusal or a fault.
Response plain_text(int status, std::string_view text);

// The path of a segment, percent-encoded where a URL needs it.
std::string url_segment(std::string_view text);

}  // namespace msgshow
