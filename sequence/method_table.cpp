// The sequence plug-in's registration routine and the records it hands the
// host, laid out from the rows of method_table.h.
#include <cstddef>
#include <span>

#include "frame/callbacks.h"
#include "frame/entry.h"
#include "sequence/method_table.h"
#include "sequence/methods.h"

namespace gelvo {
namespace {

#define GELVO_METHOD_RECORD(function, family, reads, gives, blocks, declaration) FRAME_METHOD(function, declaration),
const host::MethodDefinition kRecords[] = {GELVO_METHOD_ROWS(GELVO_METHOD_RECORD)};
#undef GELVO_METHOD_RECORD

static_assert(std::size(kRecords) == kMethodCount, "one host record for every row of GELVO_METHOD_ROWS");

// The records of one family: its rows follow each other.
constexpr std::span<const host::MethodDefinition> FamilyRecords(Family family) noexcept {
  std::size_t first = 0;
  while (first < kMethodCount && kMethods[first].family != family) ++first;
  std::size_t end = first;
  while (end < kMethodCount && kMethods[end].family == family) ++end;
  return std::span<const host::MethodDefinition>(kRecords).subspan(first, end - first);
}

void RegisterGelvoMethods() noexcept { frame::RegisterMethods(FamilyRecords(Family::kGelvo)); }
void RegisterGelvo3Methods() noexcept { frame::RegisterMethods(FamilyRecords(Family::kGelvo3)); }

}  // namespace
}  // namespace gelvo

void frame::RegisterPlugin() noexcept {
  frame::RegisterMethods(gelvo::FamilyRecords(gelvo::Family::kGroupOne));
  gelvo::RegisterGelvoMethods();
  gelvo::RegisterGelvo3Methods();
}
