#pragma once

#include <filesystem>

namespace msgshow {

// The folder the running executable is in.
std::filesystem::path executable_directory(const char* argv0);

// Where the shipped data files are for a program in `executable_folder`: the
// `data` folder beside it in the build tree, else the share folder of the
// prefix it is installed in.
std::filesystem::path data_directory_for(const std::filesystem::path& executable_folder);

}  // namespace msgshow
