// Parsing the host's method declarations, e.g.
// "DNAGetSequenceInfo(inText As String, ByRef outA As Integer)" or
// "VyrUpdateMenu() As Integer".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emu {

struct Parameter {
  bool byRef = false;
  std::string name;
  std::string type;
};

struct Declaration {
  std::string name;
  std::vector<Parameter> parameters;
  std::string resultType;  // empty when the method returns nothing

  // The call shape: one letter a parameter (S String, I Integer, R ByRef
  // Integer, O object), a colon, and the result letter if any, e.g. "SI:S".
  std::string Shape() const;
};

// Nullopt when the text is not a declaration of the forms above.
std::optional<Declaration> ParseDeclaration(std::string_view text);

}  // namespace emu
