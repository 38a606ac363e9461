// SHA-256 of a PE reader's source, read once a block at a time, as 64
// lower-case hex digits.
#pragma once

#include <string>

#include "pe/source.h"

namespace runner {

std::string Sha256(const pe::Source& source);

}  // namespace runner
