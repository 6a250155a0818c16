#include <cmath>
#include <iostream>

#include "console/console_site.h"
#include "console/html.h"
#include "console/pages.h"
#include "console/password_file.h"
#include "console/stylesheet.h"
#include "services/password_hash.h"

namespace msgshow {
namespace {

constexpr std::string_view login_title = "Log in";

Response login_form(const Request& request, int status, std::string_view notice) {
  std::string body;
  if (!notice.empty())
    body += "<p class=\"faults\" role=\"alert\">" + html_escaped(notice) + "</p>";
  body +=
      "<form method=\"post\" action=\"/login\" class=\"card\">"
      "<p><label for=\"password\">Console password</label><br>"
      "<input type=\"password\" id=\"password\" name=\"password\" "
      "autocomplete=\"current-password\" "
      "required autofocus></p>"
      "<p><button type=\"submit\" class=\"primary\">Log in</button></p></form>";
  return form_page_response(request, login_title, Section::none, body, status);
}

}  // namespace

Response login_page(ConsoleState&, const Request& request) {
  if (!request.session_token.empty()) return redirect_to("/fleet");
  return login_form(request, 200, "");
}

Response log_in(ConsoleState& state, const Request& request) {
  const double now = console_seconds(state);
  double wait = 0;
  {
    const std::lock_guard<std::mutex> hold(state.sessions_lock);
    wait = state.login_limits.wait_seconds(request.client, now);
  }
  if (wait > 0) {
    const long seconds = static_cast<long>(std::ceil(wait));
    Response response = login_form(request, 429,
                                   "Too many wrong passwords from your address: try again in " +
                                       std::to_string(seconds) + " seconds.");
    response.headers.emplace_back("Retry-After", std::to_string(seconds));
    return response;
  }
  std::string hash;
  try {
    FileLayer files = request_files(state);
    hash = read_console_password_hash(files);
  } catch (const DiskError& failure) {
    return login_form(request, 503, "The console cannot check passwords: " + failure.message);
  }
  bool right = false;
  {
    const std::lock_guard<std::mutex> hold(state.password_check);
    right = password_matches(hash, request.form.value_or("password", ""));
  }
  const std::lock_guard<std::mutex> hold(state.sessions_lock);
  if (!right) {
    state.login_limits.failed(request.client, console_seconds(state));
    std::cerr << "msgshow serve: a wrong console password from " << request.client << '\n';
    return login_form(request, 403, "That is not the console password.");
  }
  state.login_limits.succeeded(request.client);
  const std::string cookie = state.sessions.open(console_seconds(state));
  Response response = redirect_to("/fleet");
  response.headers.emplace_back("Set-Cookie", session_cookie_header(cookie, state.tls));
  return response;
}

Response log_out(ConsoleState& state, const Request& request) {
  {
    const std::lock_guard<std::mutex> hold(state.sessions_lock);
    state.sessions.close(request.session_cookie);
  }
  Response response = redirect_to("/login");
  response.headers.emplace_back("Set-Cookie", session_cookie_header("", state.tls));
  return response;
}

Response stylesheet_file(ConsoleState&, const Request&) {
  Response response;
  response.content_type = "text/css; charset=utf-8";
  response.body = console_stylesheet();
  response.headers.emplace_back("Cache-Control", "max-age=3600");
  return response;
}

Response problem_page(const Request& request, int status, std::string_view title,
                      std::string_view text) {
  Response response = page_response(request, title, Section::none,
                                    "<p class=\"faults\">" + html_escaped(text) +
                                        "</p><p><a href=\"/fleet\">Back to the fleet</a></p>");
  response.status = status;
  return response;
}

}  // namespace msgshow
