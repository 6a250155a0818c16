#pragma once

#include <filesystem>
#include <string_view>

namespace msgshow {

// The path a command-line value names: a leading "~" or "~/" stands for the
// home folder ($HOME), as a shell would read it, because a desktop entry's
// command line goes through no shell. Any other value is taken as it is, and so
// is "~" when there is no home folder to put in its place.
std::filesystem::path home_path(std::string_view value);

}  // namespace msgshow
