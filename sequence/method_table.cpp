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

// The records of one family: its rows follow each other. Found when the
// plug-in is compiled, so a family with no rows fails the build.
template <Family family>
constexpr std::span<const host::MethodDefinition> kFamilyRecords = [] {
  std::size_t first = 0;
  while (first < kMethodCount && kMethods[first].family != family) ++first;
  std::size_t end = first;
  while (end < kMethodCount && kMethods[end].family == family) ++end;
  return std::span<const host::MethodDefinition>(kRecords).subspan(first, end - first);
}();
static_assert(!kFamilyRecords<Family::kGroupOne>.empty() && !kFamilyRecords<Family::kGelvo>.empty() &&
                  !kFamilyRecords<Family::kGelvo3>.empty(),
              "every family has rows in GELVO_METHOD_ROWS");

void RegisterGelvoMethods() noexcept { frame::RegisterMethods(kFamilyRecords<Family::kGelvo>); }
void RegisterGelvo3Methods() noexcept { frame::RegisterMethods(kFamilyRecords<Family::kGelvo3>); }

}  // namespace
}  // namespace gelvo

void frame::RegisterPlugin() noexcept {
  frame::RegisterMethods(gelvo::kFamilyRecords<gelvo::Family::kGroupOne>);
  gelvo::RegisterGelvoMethods();
  gelvo::RegisterGelvo3Methods();
}
