// The graphics plug-in's definitions: the Graphics class extension with its
// two methods, the three globals, and the registration routine. The order
// of the records is the order the host receives them in.
#include <cstddef>

#include "frame/callbacks.h"
#include "frame/entry.h"
#include "graphics/methods.h"

namespace vyr {
namespace {

// Called by the host with the Graphics object as the first argument.
const host::MethodDefinition kGraphicsMethods[] = {
    FRAME_METHOD(VyrInvertRect, "InvertRect(inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)"),
    FRAME_METHOD(VyrHiliteRect, "HiliteRect(inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)"),
};

constexpr host::Word kClassExtensionVersion = 5;

const host::ClassExtensionDefinition kGraphicsExtension{
    kClassExtensionVersion, "Graphics", {}, kGraphicsMethods, static_cast<host::Word>(std::size(kGraphicsMethods)),
    {}};

const host::MethodDefinition kGlobalMethods[] = {
    FRAME_METHOD(VyrInvertRect,
                 "VyrInvertRect(G As Graphics, inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)"),
    FRAME_METHOD(VyrHiliteRect,
                 "VyrHiliteRect(G As Graphics, inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)"),
    FRAME_METHOD(VyrUpdateMenu, "VyrUpdateMenu() As Integer"),
};

static_assert(std::size(kGraphicsMethods) == 2);
static_assert(std::size(kGlobalMethods) == 3);

}  // namespace
}  // namespace vyr

void frame::RegisterPlugin() noexcept {
  frame::RegisterClassExtension(vyr::kGraphicsExtension);
  frame::RegisterMethods(vyr::kGlobalMethods);
}
