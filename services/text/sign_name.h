#pragma once

#include <string>

namespace msgshow {

// The machine's host name up to its first dot, when that is a sign's name;
// empty otherwise.
std::string host_sign_name();

}  // namespace msgshow
