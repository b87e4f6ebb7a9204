#pragma once
// File operations of the frame on names in the engine's Windows form
// ("C:\\prog\\Morva.prm", "Forms\\forms.prm"): folders and names are matched
// without regard to case, as on the system the files come from.

#include <string>

namespace FrameFiles {

bool Exists(const std::string& name);
// Copies from to to unless to exists already; false when nothing was copied.
bool CopyIfMissing(const std::string& from, const std::string& to);
bool Delete(const std::string& name);
// Creates the file empty (or truncates it).
bool CreateEmpty(const std::string& name);
bool MakeFolder(const std::string& name);
// The first size bytes of the file (fewer when it is shorter).
std::string ReadHead(const std::string& name, size_t size);

}  // namespace FrameFiles
