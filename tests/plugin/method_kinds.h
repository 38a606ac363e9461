// The kinds of sequence method the plug-in tests walk, as predicates on the
// rows of the method table, for gelvo::CountMethods and for loops over the
// rows alike.
#pragma once

#include "sequence/method_table.h"

namespace method_kinds {

// The result is a host string.
inline bool GivesString(const gelvo::MethodInfo& m) { return m.GivesString(); }

// A host string in and a host string out.
inline bool ReadsAndGivesStrings(const gelvo::MethodInfo& m) {
  return m.GivesString() && m.reads != gelvo::Reads::kIntegers;
}

}  // namespace method_kinds
