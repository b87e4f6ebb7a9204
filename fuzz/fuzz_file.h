#pragma once
// What every fuzz target shares: the input goes to a file in a temporary folder
// of this process (made once, reused, the working folder while a target runs),
// because the readers take file names as the engine passes them.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Enters the process's fuzz folder (made on first use) and returns its path.
const std::string& EnterFolder();
// Writes the bytes as relative (a path below the fuzz folder, '/'-separated,
// folders made as needed), replacing what was there.
void WriteInput(const std::string& relative, const uint8_t* data, size_t size);
// Removes a file of the fuzz folder, so a file one input wrote never stands in
// for the next input's.
void RemoveInput(const std::string& relative);

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
