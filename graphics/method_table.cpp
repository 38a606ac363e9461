// The graphics plug-in's registration routine and the records it hands the
// host, laid out from the rows of method_table.h: the Graphics class
// extension with its methods, then the globals.
#include <cstddef>
#include <span>

#include "frame/callbacks.h"
#include "frame/entry.h"
#include "graphics/method_table.h"
#include "graphics/methods.h"

namespace vyr {
namespace {

#define VYR_METHOD_RECORD(function, where, declaration) FRAME_METHOD(function, declaration),
const host::MethodDefinition kRecords[] = {VYR_METHOD_ROWS(VYR_METHOD_RECORD)};
#undef VYR_METHOD_RECORD

static_assert(std::size(kRecords) == kMethodCount, "one host record for every row of VYR_METHOD_ROWS");

constexpr std::size_t kClassMethods = CountAt(Where::kGraphicsClass);
constexpr host::Word kClassExtensionVersion = 5;

// Called by the host with the Graphics object as the first argument.
const host::ClassExtensionDefinition kGraphicsExtension{
    kClassExtensionVersion, "Graphics", {}, kRecords, static_cast<host::Word>(kClassMethods), {}};

}  // namespace
}  // namespace vyr

void frame::RegisterPlugin() noexcept {
  frame::RegisterClassExtension(vyr::kGraphicsExtension);
  frame::RegisterMethods(std::span<const host::MethodDefinition>(vyr::kRecords).subspan(vyr::kClassMethods));
}
