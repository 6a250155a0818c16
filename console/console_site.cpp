/*
 * Decides which page answers a request to the console, and who may have it. A request is judged in
 * two stages over the same route table: admit goes by method, path and headers and returns either
 * a refusal or the body size allowed, then answer decodes the query and form, checks the session
 * and its token, and calls the route's page. Both look the session up afresh under the sessions
 * lock, since it may end in between. Exceptions thrown while answering become plain 500 replies.
 */
#include "console/console_site.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "console/message_form.h"
#include "console/pages.h"
#include "kiosk/alert_file.h"
#include "kiosk/schedule_file.h"

namespace msgshow {
namespace {

// The open routes are the stylesheet and the login page with its post, which are needed before
// there is a session.
enum class Access { open, logged_in };

// Enough for forms of a few short fields, and the allowance for the token and other fields in the
// larger limits: a show form may take 301 * 27 + 4096 = 12223 bytes.
constexpr size_t small_body = 4 * 1024;
// A show form: up to 301 ticked names of 8 characters, each maybe written %XX.
constexpr size_t show_form_body = 301 * (3 + 8 * 3) + small_body;
// Percent-encoding turns one byte into up to three, so the largest schedule file still fits when
// every byte of it is encoded.
constexpr size_t schedule_form_body = 3 * largest_schedule_file_bytes + small_body;
// An alert form: the signs ticked fill at most an alert file, each maybe %XX.
constexpr size_t alert_form_body = 3 * largest_alert_file_bytes + small_body;

// One row of the site: a method and path pattern, and the page that answers them. The body limit
// counts for POST alone; admit allows other methods no body.
struct Route {
  std::string_view method;
  std::string_view path;  // "*" stands for one segment
  Access access;
  size_t body_limit;
  Page page;
};

Response to_fleet(ConsoleState&, const Request&) {
  return redirect_to("/fleet");
}

// The first row that fits wins. No two rows of one method fit the same path now; a literal path
// added beside a "*" of equal length must stand before it. HEAD works only where it has a row,
// elsewhere it gets 405.
constexpr std::array<Route, 29> routes{{
    {"GET", "/", Access::logged_in, 0, to_fleet},
    {"GET", "/console.css", Access::open, 0, stylesheet_file},
    {"GET", "/login", Access::open, 0, login_page},
    {"POST", "/login", Access::open, small_body, log_in},
    {"POST", "/logout", Access::logged_in, small_body, log_out},
    {"GET", "/fleet", Access::logged_in, 0, fleet_page},
    {"GET", "/signs/*", Access::logged_in, 0, sign_picture},
    {"GET", "/alert", Access::logged_in, 0, alert_form_page},
    {"POST", "/alert", Access::logged_in, alert_form_body, give_alert_action},
    {"POST", "/alert/end", Access::logged_in, small_body, end_alert_action},
    {"GET", "/messages", Access::logged_in, 0, message_list_page},
    {"GET", "/messages/*", Access::logged_in, 0, message_editor_page},
    {"GET", "/messages/*/delete", Access::logged_in, 0, delete_question_page},
    {"POST", "/messages/*/delete", Access::logged_in, small_body, delete_message},
    {"GET", "/pictures/*", Access::logged_in, 0, message_picture},
    {"GET", "/new-message", Access::logged_in, 0, new_message_page},
    {"POST", "/editor", Access::logged_in, largest_editor_form_bytes, editor_action},
    {"GET", "/preview.png", Access::logged_in, 0, preview_picture},
    {"GET", "/shows", Access::logged_in, 0, show_list_page},
    {"GET", "/shows/*", Access::logged_in, 0, show_editor_page},
    {"GET", "/new-show", Access::logged_in, 0, new_show_page},
    {"POST", "/shows", Access::logged_in, show_form_body, save_show},
    {"GET", "/schedules", Access::logged_in, 0, schedule_list_page},
    {"GET", "/schedules/*", Access::logged_in, 0, schedule_editor_page},
    {"GET", "/new-schedule", Access::logged_in, 0, new_schedule_page},
    {"POST", "/schedules", Access::logged_in, schedule_form_body, save_schedule},
    {"HEAD", "/", Access::logged_in, 0, to_fleet},
    {"HEAD", "/login", Access::open, 0, login_page},
    {"HEAD", "/fleet", Access::logged_in, 0, fleet_page},
}};

// The longest pattern has three segments. A path of four can still be reported as not found, while
// a fifth makes it unreadable.
constexpr size_t most_segments = 4;

// The path's segments, each percent-decoded; nothing for a path that cannot
// be decoded or is longer than any page's.
std::optional<std::vector<std::string>> path_segments(std::string_view path) {
  std::vector<std::string> segments;
  if (path.empty() || path[0] != '/') return std::nullopt;
  size_t start = 1;
  // Splits before decoding, so an encoded slash stays inside its segment. The last segment is
  // dropped when empty: "/" gives no segments and "/messages/A%20B/" gives "messages" and "A B".
  // An empty one in the middle is kept.
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    std::optional<std::string> segment = percent_decoded(path.substr(start, end - start), false);
    if (!segment || segments.size() == most_segments) return std::nullopt;
    if (!(segment->empty() && end == path.size())) segments.push_back(std::move(*segment));
    start = end + 1;
  }
  return segments;
}

// Compares piece by piece, and the counts must agree too. The pattern "/" has only an empty piece,
// which is skipped, so it fits a path without segments. A "*" asks nothing of its segment; the
// page gets it as decoded.
bool matches(std::string_view pattern, const std::vector<std::string>& segments) {
  size_t k = 0;
  size_t start = 1;
  while (start <= pattern.size()) {
    const size_t end = std::min(pattern.find('/', start), pattern.size());
    const std::string_view piece = pattern.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    if (k == segments.size()) return false;
    if (piece != "*" && piece != segments[k]) return false;
    ++k;
  }
  return k == segments.size();
}

// Tells the two misses apart: a null route with a known path means the wrong method (405), with an
// unknown one no such page (404).
struct Found {
  const Route* route = nullptr;
  bool path_known = false;
};

Found find_route(std::string_view method, const std::vector<std::string>& segments) {
  Found found;
  for (const Route& route : routes) {
    if (!matches(route.path, segments)) continue;
    found.path_known = true;
    if (route.method == method) {
      found.route = &route;
      return found;
    }
  }
  return found;
}

// The value of the first cookie with exactly this name, or empty. The "=" must follow the name
// directly, so looking for "id" passes over "id2=x"; any later "=" belongs to the value.
std::string cookie_value(std::string_view header, std::string_view name) {
  size_t start = 0;
  while (start < header.size()) {
    const size_t end = std::min(header.find(';', start), header.size());
    std::string_view piece = header.substr(start, end - start);
    start = end + 1;
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    if (piece.size() > name.size() && piece.substr(0, name.size()) == name &&
        piece[name.size()] == '=')
      return std::string(piece.substr(name.size() + 1));
  }
  return {};
}

// The token of the cookie's session, or empty when it has none that lives.
std::string session_token(ConsoleState& state, const std::string& cookie) {
  if (cookie.empty()) return {};
  // Held until the token has been copied out, because the session found belongs to the shared
  // table.
  const std::lock_guard<std::mutex> hold(state.sessions_lock);
  const Session* session = state.sessions.find(cookie, console_seconds(state));
  return session ? session->token : std::string();
}

// A POST from a page of another site: its Origin is not this server.
bool foreign_origin(const Arrival& arrival) {
  if (arrival.origin.empty()) return false;
  const size_t scheme = arrival.origin.find("://");
  return scheme == std::string::npos || arrival.origin.substr(scheme + 3) != arrival.host;
}

// Leaves out parameters after the semicolon, such as a charset.
bool is_form(std::string_view content_type) {
  return content_type.substr(0, content_type.find(';')) == "application/x-www-form-urlencoded";
}

Admission admit(ConsoleState& state, const Arrival& arrival) {
  const std::optional<std::vector<std::string>> segments = path_segments(arrival.path);
  if (!segments) return {plain_text(400, "The address cannot be read."), 0};
  const Found found = find_route(arrival.method, *segments);
  if (found.route == nullptr)
    return {found.path_known ? plain_text(405, "That cannot be done here.")
                             : plain_text(404, "There is no such page."),
            0};
  const Route& route = *found.route;
  if (route.access == Access::logged_in) {
    const std::string cookie = cookie_value(arrival.cookie, session_cookie_name);
    if (session_token(state, cookie).empty()) {
      // Only page loads are sent to the login page. A picture request would receive that page in
      // place of an image, so it gets 403, as do POST and HEAD.
      if (route.method == "GET" && route.page != message_picture && route.page != sign_picture &&
          route.page != preview_picture)
        return {redirect_to("/login"), 0};
      return {plain_text(403, "Log in first."), 0};
    }
  }
  if (route.method != "POST") return {std::nullopt, 0};
  if (foreign_origin(arrival))
    return {plain_text(403, "A change from another site is refused."), 0};
  if (!is_form(arrival.content_type)) return {plain_text(415, "A change is sent as a form."), 0};
  // Refuses by the declared length, where exactly the limit still passes. When no length is
  // declared, the limit returned below is what bounds the body.
  if (arrival.content_length && *arrival.content_length > route.body_limit)
    return {plain_text(413, "The request is too large."), 0};
  return {std::nullopt, route.body_limit};
}

// Drops a pair that cannot be decoded and keeps the rest in order; an unreadable form, by
// contrast, is refused as a whole in answer.
FormFields decoded_query(const FormFields& raw) {
  FormFields query;
  for (const auto& [name, value] : raw.fields) {
    std::optional<std::string> n = percent_decoded(name, true);
    std::optional<std::string> v = percent_decoded(value, true);
    if (n && v) query.fields.emplace_back(std::move(*n), std::move(*v));
  }
  return query;
}

Response answer(ConsoleState& state, const Arrival& arrival) {
  const std::optional<std::vector<std::string>> segments = path_segments(arrival.path);
  const Found found = segments ? find_route(arrival.method, *segments) : Found{};
  if (found.route == nullptr) return plain_text(404, "There is no such page.");
  const Route& route = *found.route;
  Request request;
  request.method = arrival.method;
  // A route is found only when the path could be split, so segments holds a value here.
  request.segments = *segments;
  request.query = decoded_query(arrival.query);
  request.client = arrival.client;
  request.if_none_match = arrival.if_none_match;
  request.session_cookie = cookie_value(arrival.cookie, session_cookie_name);
  request.session_token = session_token(state, request.session_cookie);
  if (route.access == Access::logged_in && request.session_token.empty())
    return plain_text(403, "Log in first.");
  if (route.method == "POST") {
    std::optional<FormFields> form = decode_form(arrival.body);
    if (!form) return plain_text(400, "The form cannot be read.");
    request.form = std::move(*form);
    // The login post is exempt, as no session exists yet to hold a token.
    if (route.access == Access::logged_in &&
        !token_matches(request.session_token, request.form.value_or("token", "")))
      return plain_text(403,
                        "The form does not belong to this session: load the page again and "
                        "repeat the change.");
  }
  Response response = route.page(state, request);
  // The page runs in full for HEAD too, so the status and headers are those of the GET.
  if (request.method == "HEAD") response.body.clear();
  return response;
}

}  // namespace

// An empty cookie makes the header that logs out: Max-Age=0 has the browser delete the cookie.
std::string session_cookie_header(std::string_view cookie, bool tls) {
  std::string header = std::string(session_cookie_name) + "=" + std::string(cookie) +
                       "; Path=/; HttpOnly; SameSite=Strict";
  header += cookie.empty()
                ? "; Max-Age=0"
                : "; Max-Age=" + std::to_string(static_cast<long>(session_longest_seconds));
  // Only under TLS, because browsers do not send a Secure cookie back over plain HTTP and the
  // login would not last.
  if (tls) header += "; Secure";
  return header;
}

// Both handlers keep a reference to the state, which must outlive them.
ServerHandlers console_handlers(ConsoleState& state) {
  return {[&state](const Arrival& arrival) { return admit(state, arrival); },
          [&state](const Arrival& arrival) {
            try {
              return answer(state, arrival);
            } catch (const DiskError& failure) {
              return plain_text(500, failure.message);
            } catch (const std::exception& failure) {
              return plain_text(500, failure.what());
            }
          }};
}

}  // namespace msgshow
