// Parsing the host's method declarations, e.g.
// "DNAGetSequenceInfo(inText As String, ByRef outA As Integer)" or
// "VyrUpdateMenu() As Integer".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emu {

// What a host type is to a call: a String, an Integer or an object of a host
// class (the type's name tells which class); kNone for no result.
enum class Kind : std::uint8_t { kNone, kString, kInteger, kObject };

struct Parameter {
  bool byRef = false;
  std::string name;
  std::string type;
  Kind kind = Kind::kObject;  // of type, parsed once
};

struct Declaration {
  std::string name;
  std::vector<Parameter> parameters;
  std::string resultType;  // empty when the method returns nothing
  Kind result = Kind::kNone;  // of resultType, parsed once

  // The call shape: one letter a parameter (S String, I Integer, R ByRef
  // Integer, O object), a colon, and the result letter if any, e.g. "SI:S".
  std::string Shape() const;
};

// Nullopt when the text is not a declaration of the forms above.
std::optional<Declaration> ParseDeclaration(std::string_view text);

}  // namespace emu
