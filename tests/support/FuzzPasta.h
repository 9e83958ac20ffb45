#pragma once
// Where a fuzz target writes the file its reader opens: in memory where the system has it (/dev/shm), the
// temporary folder otherwise. A target that writes and removes a file for every input spends a good share
// of each run on a disk; the executions a second that a target must reach are the reader's, not the disk's.
#include <filesystem>
#include <system_error>

namespace qvfuzz {

inline std::filesystem::path PastaDosArquivos() {
  std::error_code e;
  return std::filesystem::is_directory("/dev/shm", e) ? std::filesystem::path("/dev/shm")
                                                       : std::filesystem::temp_directory_path();
}

}  // namespace qvfuzz
