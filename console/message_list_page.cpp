/*
 * Builds the message list as picture cards and serves the pictures those cards point at. For each
 * name the list takes the file's version and puts its tag in the picture's address. The browser
 * then asks for a picture in a request of its own, which takes the version afresh and turns to
 * state.pictures only when the browser's tag no longer matches.
 */
#include "console/folder_lists.h"
#include "console/html.h"
#include "console/message_pictures.h"
#include "console/pages.h"
#include "console/request_names.h"
#include "messages/message_file.h"
#include "messages/name_list.h"
#include "services/text/text_helpers.h"

namespace msgshow {
namespace {

constexpr std::string_view picture_extension = ".png";

// The number of lines the count line of a message file announces.
std::string line_count(FileLayer& files, const std::string& name) {
  try {
    // One line is enough here, so the list need not read whole messages.
    const std::string first = read_file_lines(files, message_file_name(name), 1);
    const int last = parse_integer(first);
    // The count line gives the number of the last slot, not of the lines. A last slot equal to
    // first_line_slot means 1 line and the slot before it 0; max keeps a lower number from showing
    // as negative.
    return std::to_string(std::max(0, last - (first_line_slot - 1)));
  } catch (const DiskError&) {
    return "cannot be read";
  }
}

}  // namespace

Response message_list_page(ConsoleState& state, const Request& request) {
  FileLayer files = request_files(state);
  const MessageNames listed = folder_message_names(files);
  std::string body = "<p class=\"actions\"><a href=\"/new-message\">New message</a></p>";
  if (request.query.value("deleted"))
    body += "<p class=\"notice\" role=\"status\">" +
            html_escaped(request.query.value_or("deleted", "")) + " deleted.</p>";
  if (listed.names.empty()) body += "<p>The folder holds no messages.</p>";
  if (listed.more_exist)
    body += "<p class=\"notice\">The folder holds more messages than the " +
            std::to_string(max_listed_names) + " a list shows.</p>";
  body += "<ul class=\"cards small\">";
  for (const std::string& name : listed.names) {
    const std::string link = "/messages/" + url_segment(name);
    // The tag makes a changed file's picture a new address. The picture page itself doesn't read
    // v.
    const FileVersion version = message_file_version(files, name);
    body += "<li class=\"card\"><a href=\"" + link +
            "\"><img class=\"picture\" width=\"640\" "
            "height=\"480\" loading=\"lazy\" src=\"/pictures/" +
            url_segment(name) + ".png?v=" + url_segment(version_tag(version)) + "\" alt=\"\"><h2>" +
            html_escaped(name) + "</h2></a><p>" + line_count(files, name) + " lines, changed " +
            html_escaped(file_changed_text(files, message_file_name(name))) + "</p></li>";
  }
  body += "</ul>";
  return page_response(request, "Messages", Section::messages, body);
}

Response message_picture(ConsoleState& state, const Request& request) {
  const std::string_view file = request.segments[1];
  if (!file.ends_with(picture_extension)) return plain_text(404, "There is no such picture.");
  const std::optional<std::string> name =
      request_message_name(file.substr(0, file.size() - picture_extension.size()));
  if (!name) return plain_text(404, "That is not a message name.");
  FileLayer files = request_files(state);
  const FileVersion version = message_file_version(files, *name);
  // A size of -1 is how message_file_version reports no file.
  if (version.size < 0) return plain_text(404, "There is no such message.");
  Response response;
  // With no-cache a browser may keep the picture but must ask again before using it, which is what
  // brings If-None-Match here.
  response.headers.emplace_back("Cache-Control", "private, no-cache");
  response.headers.emplace_back("ETag", version_tag(version));
  if (request.if_none_match == version_tag(version)) {
    response.status = 304;
    return response;
  }
  try {
    response.body = state.pictures.picture(files, *name, version);
  } catch (const DiskError& failure) {
    // This is a new response, so a failed picture goes out without the ETag set above.
    return plain_text(404, failure.message);
  }
  response.content_type = "image/png";
  return response;
}

}  // namespace msgshow
