#pragma once

#include <filesystem>

namespace msgshow {

// Written into a working folder once it has been given the sample messages, so
// that samples the operator deletes do not come back.
inline constexpr char samples_seeded_marker[] = ".samples-seeded";

// Makes `folder` ready to work in: creates it (and the folders above it) when
// missing and, the first time, copies in every sample message of `samples` that
// it does not hold under any case of its name. Throws DiskError when the
// folder cannot be made or written.
void prepare_working_folder(const std::filesystem::path& folder,
                            const std::filesystem::path& samples);

}  // namespace msgshow
