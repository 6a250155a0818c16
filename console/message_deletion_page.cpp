#include <mutex>

#include "console/html.h"
#include "console/pages.h"
#include "console/request_names.h"
#include "messages/message_removal.h"
#include "messages/name_list.h"
#include "services/text/name_rules.h"

namespace msgshow {
namespace {

constexpr std::string_view question = "Are you sure you want to delete ";

std::optional<std::string> named(const Request& request) {
  return request_message_name(request.segments[1]);
}

}  // namespace

Response delete_question_page(ConsoleState& state, const Request& request) {
  const std::optional<std::string> name = named(request);
  if (!name)
    return problem_page(request, 404, "Messages",
                        "That is not a message name: " + std::string(message_name_rule) + ".");
  FileLayer files = request_files(state);
  if (!file_exists(files, message_file_name(*name)))
    return problem_page(request, 404, "Messages",
                        message_file_name(*name) + " is not in the folder.");
  const std::string link = "/messages/" + url_segment(*name);
  const std::string body =
      "<form method=\"post\" action=\"" + link + "/delete\" class=\"card\">" +
      token_field(request) + "<p>" + std::string(question) + html_escaped(*name) +
      "?</p><p>Every file of the name goes, in whatever case its letters are.</p>"
      "<div class=\"actions\"><button type=\"submit\" class=\"danger\">Yes, delete it</button>"
      "<a href=\"" +
      link + "\">No, keep it</a></div></form>";
  return page_response(request, "Delete " + *name, Section::messages, body);
}

Response delete_message(ConsoleState& state, const Request& request) {
  const std::optional<std::string> name = named(request);
  if (!name)
    return problem_page(request, 404, "Messages",
                        "That is not a message name: " + std::string(message_name_rule) + ".");
  FileLayer files = request_files(state);
  std::optional<RemovalFailure> failure;
  {
    const std::lock_guard<std::mutex> hold(state.folder_lock);
    failure = remove_message_files(files, *name);
  }
  if (failure)
    return problem_page(
        request, 409, "Delete " + *name,
        "Could not delete " + failure->file_name + ". " + std::string(failure->reason));
  return redirect_to("/messages?deleted=" + url_segment(*name));
}

}  // namespace msgshow
