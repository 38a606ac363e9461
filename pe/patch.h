// Changing a PE file in place: a section made read-only, the header's
// checksum set again to match.
#pragma once

#include <string>

namespace pe {

// Clears the write flag of the section named `section` in the PE file at
// `path` and writes the new checksum; an error text, or empty when done.
std::string ClearSectionWrite(const std::string& path, const std::string& section);

}  // namespace pe
