/*
 * Builds the frame that the console's pages share, and small pieces of HTML to put in it.
 * page_response writes the head, the navigation and the title around a finished body, and
 * form_page_response adds a status and a caching rule to that. The body goes out as given, so its
 * builder must pass outside text through html_escaped.
 */
#include "console/html.h"

#include <array>

#include "services/text/text_helpers.h"

namespace msgshow {
namespace {

struct SectionLink {
  Section section;
  std::string_view path;
  std::string_view label;
};
// The navigation follows the order of this table. Section::none has no entry, so a page with it
// marks no link as current.
constexpr std::array<SectionLink, 4> section_links{{
    {Section::fleet, "/fleet", "Fleet"},
    {Section::messages, "/messages", "Messages"},
    {Section::shows, "/shows", "Shows"},
    {Section::schedules, "/schedules", "Schedules"},
}};

std::string navigation(const Request& request, Section current) {
  std::string out = "<nav><a class=\"brand\" href=\"/fleet\">msgshow</a><ul>";
  for (const SectionLink& link : section_links) {
    out += "<li><a href=\"" + std::string(link.path) + "\"";
    if (link.section == current) out += " aria-current=\"page\"";
    out += ">" + std::string(link.label) + "</a></li>";
  }
  // Logging out is a form and not a link, because a link sends a GET and could not carry the token
  // field.
  out += "</ul><form method=\"post\" action=\"/logout\">" + token_field(request) +
         "<button type=\"submit\">Log out</button></form></nav>";
  return out;
}

}  // namespace

// Must be applied once only: a second pass turns "&lt;" into "&amp;lt;", and the reader sees the
// entity instead of the sign.
std::string html_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

Response page_response(const Request& request, std::string_view title, Section section,
                       std::string_view body, int refresh_seconds) {
  Response response;
  std::string& out = response.body;
  out =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">";
  if (refresh_seconds > 0)
    out += "<meta http-equiv=\"refresh\" content=\"" + std::to_string(refresh_seconds) + "\">";
  out += "<title>" + html_escaped(title) +
         " · msgshow</title>"
         "<link rel=\"stylesheet\" href=\"/console.css\"></head><body>";
  // An empty token means nobody is logged in, so such a page gets neither links nor a log-out
  // button.
  if (!request.session_token.empty()) out += navigation(request, section);
  out += "<main><h1>" + html_escaped(title) + "</h1>";
  out += body;
  out += "</main></body></html>\n";
  return response;
}

Response form_page_response(const Request& request, std::string_view title, Section section,
                            std::string_view body, int status) {
  Response response = page_response(request, title, section, body);
  response.status = status;
  response.headers.emplace_back("Cache-Control", "no-store");
  return response;
}

std::string token_field(const Request& request) {
  return "<input type=\"hidden\" name=\"token\" value=\"" + html_escaped(request.session_token) +
         "\">";
}

// Colours are given by class and not by a style attribute, since the Content-Security-Policy sent
// with each answer allows styles only from the console's own stylesheet.
std::string text_colour_class(int colour) {
  return "fg" + std::to_string(colour);
}

std::string screen_colour_class(int colour) {
  return "bg" + std::to_string(colour);
}

// Blanks at the ends of a label are cut before escaping; the form sends back the number, not the
// label.
std::string option_html(int value, std::string_view label, bool selected) {
  return "<option value=\"" + std::to_string(value) + "\"" + (selected ? " selected" : "") + ">" +
         html_escaped(trim_blanks(label)) + "</option>";
}

}  // namespace msgshow
