/*
 * Splits a declaration at its first '(' and last ')' into a name, a parameter list and a result,
 * then checks each name and type as an identifier. ParseDeclaration stores the kind of each type
 * as it goes, and Shape later turns those kinds into the letters that select a call. A piece that
 * does not fit makes the whole parse return nullopt, so callers do not see a half-filled
 * Declaration.
 */
#include "emulator/declaration.h"

#include <cctype>

#include "emulator/call_shape.h"

namespace emu {
namespace {

bool IsIdentifier(std::string_view s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// "X As Type" -> {X, Type}
std::optional<std::pair<std::string_view, std::string_view>> SplitAs(std::string_view s) {
  // Splits at the first " As ", 4 characters long. In "a As b As c" the right side is "b As c",
  // whose spaces fail the identifier check.
  const std::size_t as = s.find(" As ");
  if (as == std::string_view::npos) return std::nullopt;
  const std::string_view left = Trim(s.substr(0, as));
  const std::string_view right = Trim(s.substr(as + 4));
  if (!IsIdentifier(left) || !IsIdentifier(right)) return std::nullopt;
  return std::make_pair(left, right);
}

// The match is exact and case-sensitive; other names, "integer" included, count as object types.
Kind KindOf(std::string_view type) {
  if (type == "String") return Kind::kString;
  if (type == "Integer") return Kind::kInteger;
  return Kind::kObject;
}

// byRef changes the letter of an Integer only.
char Letter(Kind kind, bool byRef) {
  switch (kind) {
    case Kind::kString: return shape::Letter<shape::S>();
    case Kind::kInteger: return byRef ? shape::Letter<shape::R>() : shape::Letter<shape::I>();
    default: return shape::Letter<shape::O>();
  }
}

}  // namespace

std::string Declaration::Shape() const {
  std::string shape;
  for (const Parameter& p : parameters) shape += Letter(p.kind, p.byRef);
  shape += ':';
  if (result != Kind::kNone) shape += Letter(result, false);
  return shape;
}

std::optional<Declaration> ParseDeclaration(std::string_view text) {
  const std::size_t open = text.find('(');
  const std::size_t close = text.rfind(')');
  // Also refuses text such as ")(", where both are found but in the wrong order.
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
  Declaration d;
  // The name is not trimmed, so a space before it or before '(' fails the parse.
  if (!IsIdentifier(text.substr(0, open))) return std::nullopt;
  d.name = std::string(text.substr(0, open));

  std::string_view params = Trim(text.substr(open + 1, close - open - 1));
  while (!params.empty()) {
    const std::size_t comma = params.find(',');
    // Without a comma, substr(0, npos) takes all that is left, and the loop ends after this item.
    std::string_view item = Trim(params.substr(0, comma));
    Parameter p;
    if (item.substr(0, 6) == "ByRef ") {
      p.byRef = true;
      item = Trim(item.substr(6));
    } else if (item.substr(0, 6) == "ByVal ") {
      item = Trim(item.substr(6));
    }
    const auto parts = SplitAs(item);
    if (!parts) return std::nullopt;
    p.name = std::string(parts->first);
    p.type = std::string(parts->second);
    p.kind = KindOf(p.type);
    d.parameters.push_back(std::move(p));
    if (comma == std::string_view::npos) break;
    params = params.substr(comma + 1);
    // Catches a trailing comma: after "a As Integer," nothing remains, and the loop would
    // otherwise end as if the list were complete.
    if (Trim(params).empty()) return std::nullopt;
  }

  const std::string_view rest = Trim(text.substr(close + 1));
  if (!rest.empty()) {
    // rest is already trimmed, so a bare "As" lacks the third character and is refused.
    if (rest.substr(0, 3) != "As ") return std::nullopt;
    const std::string_view type = Trim(rest.substr(3));
    if (!IsIdentifier(type)) return std::nullopt;
    d.resultType = std::string(type);
    d.result = KindOf(type);
  }
  return d;
}

}  // namespace emu
