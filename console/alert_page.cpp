/*
 * Builds the HTML that gives, shows and ends the alert interrupting the signs, and answers the two
 * posts behind it. A fresh form and a refused post share one builder: the post keeps the typed
 * fields in an AlertPage, gathers the faults beside them, and the operator gets both back. Only a
 * post without faults goes on to write the alert, and giving and ending both run under the state's
 * folder lock. Success answers with a redirect to the fleet page, its query naming the outcome.
 * Names, typed text and fault texts go through html_escaped on their way into the markup.
 */
#include <algorithm>
#include <mutex>

#include "console/folder_lists.h"
#include "console/html.h"
#include "console/pages.h"
#include "console/request_names.h"
#include "kiosk/alert_file.h"
#include "kiosk/signs_command.h"
#include "messages/message_file.h"
#include "services/text/name_rules.h"
#include "services/time/duration_text.h"
#include "services/time/local_time_text.h"

namespace msgshow {
namespace {

constexpr std::string_view give_title = "Give an alert";

// An empty list of signs means every sign. Two signs named hall and lobby give "the signs hall
// lobby". The text is not yet escaped; alert_card does that.
std::string where_text(const Alert& alert) {
  if (alert.signs.empty()) return "every sign";
  std::string text = alert.signs.size() == 1 ? "the sign" : "the signs";
  for (const std::string& sign : alert.signs) text += " " + sign;
  return text;
}

std::string until_text(const Alert& alert) {
  return alert.until ? iso_time_text_at(*alert.until) : std::string("until ended");
}

// A form with the session's token rather than a link, because /alert/end is routed for POST only
// and a post without the token is refused. The label enters the markup unescaped, so callers pass
// fixed text.
std::string end_button(const Request& request, std::string_view label) {
  return "<form method=\"post\" action=\"/alert/end\">" + token_field(request) +
         "<button type=\"submit\" class=\"danger\">" + std::string(label) + "</button></form>";
}

// The signs that have reported, by name.
std::vector<std::string> reported_signs(FileLayer& files) {
  std::vector<std::string> names;
  try {
    for (const SignReading& entry : read_signs(files, wall_clock_seconds()))
      names.push_back(entry.name);
  } catch (const DiskError&) {
    // No signs/ yet: no sign to choose, the alert goes to every sign.
  }
  return names;
}

// What the give form sent, as typed, to show again with its faults.
struct AlertPage {
  std::string message;
  // Empty means that the alert has no end time; it then lasts until it is ended.
  std::string duration;
  std::vector<std::string> signs;
  std::vector<std::string> faults;
};

Response alert_form_response(ConsoleState& state, const Request& request, const AlertPage& page,
                             int status = 200) {
  FileLayer files = request_files(state);
  const std::vector<std::string> messages = folder_message_names(files).names;
  std::vector<std::string> signs = reported_signs(files);
  // A ticked sign that has not reported still gets a box, so its tick survives a refused post.
  // With hall reported and hall and lobby ticked, the list becomes hall, lobby, both ticked. Text
  // that is no sign name gets no box, only its fault.
  for (const std::string& sign : page.signs)
    if (is_sign_name(sign) && std::find(signs.begin(), signs.end(), sign) == signs.end())
      signs.push_back(sign);

  std::string body;
  if (!page.faults.empty()) {
    body += "<div class=\"faults\" role=\"alert\"><p>No alert was given:</p><ul>";
    for (const std::string& fault : page.faults) body += "<li>" + html_escaped(fault) + "</li>";
    body += "</ul></div>";
  }
  // Without messages the required choice would have no options and the form could not be sent, so
  // a link to write a message takes its place. Faults already stand above it.
  if (messages.empty()) {
    body += "<p>The folder has no message to show. <a href=\"/new-message\">New message</a></p>";
    return page_response(request, give_title, Section::fleet, body);
  }
  body +=
      "<p>The message interrupts whatever the signs show, within a second, and is shown again "
      "and again until the alert ends; then each sign goes on with its schedule. A new alert "
      "replaces the one in force.</p>"
      "<form method=\"post\" action=\"/alert\" class=\"card\">" +
      token_field(request) + "<p><label>Message <select name=\"message\" required>";
  for (const std::string& name : messages)
    body += "<option" + std::string(name == page.message ? " selected" : "") + ">" +
            html_escaped(name) + "</option>";
  body +=
      "</select></label></p><p><label>For <input type=\"text\" name=\"for\" maxlength=\"20\" "
      "size=\"10\" aria-describedby=\"for-help\" value=\"" +
      html_escaped(page.duration) +
      "\"></label> <small id=\"for-help\">90s, 10m, 2h, 1h30m, 1d12h (at most a year); "
      "empty: until it is ended</small></p>";
  body += "<fieldset class=\"line\"><legend>Signs</legend>";
  if (signs.empty()) {
    body += "<p>No sign has reported yet: the alert goes to every sign.</p>";
  } else {
    body += "<p><small>None ticked: every sign.</small></p><ul class=\"checks\">";
    for (const std::string& sign : signs) {
      const bool on = std::find(page.signs.begin(), page.signs.end(), sign) != page.signs.end();
      body += "<li><label><input type=\"checkbox\" name=\"sign\" value=\"" + html_escaped(sign) +
              "\"" + (on ? " checked" : "") + "> " + html_escaped(sign) + "</label></li>";
    }
    body += "</ul>";
  }
  body +=
      "</fieldset><div class=\"actions\"><button type=\"submit\" class=\"danger\">Interrupt "
      "the signs and show it now</button><a href=\"/fleet\">Back to the fleet</a></div></form>";
  return form_page_response(request, give_title, Section::fleet, body, status);
}

}  // namespace

std::string alert_card(FileLayer& files, const Request& request) {
  std::string out = "<section class=\"card alert\" aria-labelledby=\"alert-title\">";
  out += "<h2 id=\"alert-title\">Alert</h2>";
  if (!file_exists(files, alert_file_name)) {
    out += "<p>No alert is in force.</p><p><a href=\"/alert\">" + std::string(give_title) +
           "…</a></p></section>";
    return out;
  }
  const AlertReading reading = read_alert_file(files);
  // A file that is there but yields no alert shows the reader's fault, and still gets the button,
  // so that the operator can remove it from here.
  if (!reading.alert) {
    out += "<p class=\"unreadable\">" + html_escaped(reading.fault) +
           "</p><p>The signs ignore it.</p>" + end_button(request, "Remove alert.txt");
  } else {
    const Alert& alert = *reading.alert;
    // The file can outlast its alert: once the end time has passed, the card says so and the
    // button offers to remove the file instead of ending the alert.
    const bool ended = has_ended(alert, wall_clock_seconds());
    out += std::string(ended ? "<p>Ended: " : "<p class=\"state silent\">In force: ") +
           html_escaped(alert.message) + "</p><dl><dt>On</dt><dd>" +
           html_escaped(where_text(alert)) + "</dd><dt>Since</dt><dd>" +
           html_escaped(iso_time_text_at(alert.started)) + "</dd><dt>Until</dt><dd>" +
           html_escaped(until_text(alert)) + "</dd></dl>" +
           end_button(request, ended ? "Remove alert.txt" : "End alert");
  }
  out += "<p><a href=\"/alert\">" + std::string(give_title) + "…</a></p></section>";
  return out;
}

Response alert_form_page(ConsoleState& state, const Request& request) {
  return alert_form_response(state, request, {});
}

// Checks all the fields before answering, so one reply names every fault, and writes nothing while
// there is one.
Response give_alert_action(ConsoleState& state, const Request& request) {
  AlertPage page;
  page.message = std::string(request.form.value_or("message", ""));
  page.duration = std::string(request.form.value_or("for", ""));
  for (const std::string_view sign : request.form.values("sign")) page.signs.emplace_back(sign);

  const std::optional<std::string> message = request_message_name(page.message);
  if (!message)
    page.faults.push_back("The message must be a message name: " + std::string(message_name_rule) +
                          ".");
  std::optional<int64_t> seconds;
  // Only a blank field means no end. Text that cannot be parsed is a fault; taken as blank, a
  // typing slip would give an alert that never ends by itself.
  if (!page.duration.empty()) {
    seconds = parse_duration(page.duration);
    if (!seconds) page.faults.push_back("For needs " + std::string(duration_rule) + ".");
  }
  // Holds the names as request_sign_name returns them, for the alert; page.signs keeps the typed
  // forms for showing the page again.
  std::vector<std::string> signs;
  for (const std::string& typed : page.signs) {
    const std::optional<std::string> sign = request_sign_name(typed);
    if (sign)
      signs.push_back(*sign);
    else
      page.faults.push_back(sign_name_usage("A sign") + ".");
  }
  if (!page.faults.empty()) return alert_form_response(state, request, page, 400);

  FileLayer files = request_files(state);
  try {
    // Keeps this write apart from end_alert_action, which takes the same lock. Being inside the
    // try, it is released before the catch block reads the folder to build the form.
    const std::lock_guard<std::mutex> hold(state.folder_lock);
    give_alert(files, alert_of(*message, wall_clock_seconds(), seconds, std::move(signs)));
  } catch (const DiskError& failure) {
    page.faults.push_back(failure.notice.empty() ? failure.message : failure.notice);
    return alert_form_response(state, request, page, 409);
  }
  return redirect_to("/fleet?alert=given");
}

Response end_alert_action(ConsoleState& state, const Request& request) {
  FileLayer files = request_files(state);
  // Stays false when end_alert found nothing to end, for instance when another operator was
  // quicker. That is reported as "none", not as a failure.
  bool ended = false;
  try {
    const std::lock_guard<std::mutex> hold(state.folder_lock);
    ended = end_alert(files);
  } catch (const DiskError& failure) {
    return problem_page(request, 409, "Fleet",
                        failure.notice.empty() ? failure.message : failure.notice);
  }
  return redirect_to(ended ? "/fleet?alert=ended" : "/fleet?alert=none");
}

}  // namespace msgshow
