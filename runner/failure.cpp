/*
 * Builds failure text and throws it: Shown and OneLine share one escaper, and Try and TryOn give
 * tails that callers append to a message before Fail throws it.
 */
#include "runner/failure.h"

namespace runner {
namespace {

constexpr std::size_t kShownBytes = 64;

// Bytes of 0x80 and up pass unchanged, so UTF-8 text survives; a newline becomes \x0A. The
// unsigned cast keeps high bytes from comparing as negative.
void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      out += c;
      continue;
    }
    out += "\\x";
    out += "0123456789ABCDEF"[byte >> 4];
    out += "0123456789ABCDEF"[byte & 15];
  }
}

}  // namespace

void Fail(std::string message) { throw Failure{std::move(message)}; }

std::string Shown(std::string_view word) {
  std::string out = "[";
  if (word.size() <= kShownBytes) {
    AppendEscaped(out, word);
    return out + "]";
  }
  // The cut counts raw bytes before escaping, so 64 control bytes still show as 256 characters.
  AppendEscaped(out, word.substr(0, kShownBytes));
  return out + "...] (" + std::to_string(word.size()) + " bytes)";
}

std::string Try(const std::string& command) { return "; try 'plughost " + command + "'"; }

std::string TryOn(const std::string& library, const std::string& command) {
  // An empty path is quoted too, and so stays visible as "".
  if (!library.empty() && library.find_first_of(" \t'\"") == std::string::npos) return Try(library + " " + command);
  std::string word = "\"";
  for (const char c : library) {
    if (c == '"') word += '\\';
    word += c;
  }
  return Try(word + "\" " + command);
}

std::string OneLine(std::string_view message) {
  std::string out;
  AppendEscaped(out, message);
  return out;
}

bool IsHelp(std::string_view word) { return word == "--help" || word == "-h"; }

}  // namespace runner
