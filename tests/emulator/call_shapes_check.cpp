// Every method row of both plug-ins has a call shape the host emulator can
// call (emu::CallShapes), checked when this file compiles: a method of a new
// shape fails the build here, not a test run. The emulator includes no
// plug-in header; it refuses a foreign plug-in's unknown shape at run time.
#include "emulator/host.h"
#include "graphics/method_table.h"
#include "graphics/methods.h"
#include "sequence/method_table.h"
#include "sequence/methods.h"

#define GELVO_HAS_CALL_SHAPE(function, family, reads, gives, blocks, declaration) \
  static_assert(emu::HasCallShape(&gelvo::function), "no call shape in emu::CallShapes for " #function);
GELVO_METHOD_ROWS(GELVO_HAS_CALL_SHAPE)
#undef GELVO_HAS_CALL_SHAPE

#define VYR_HAS_CALL_SHAPE(function, where, declaration) \
  static_assert(emu::HasCallShape(&vyr::function), "no call shape in emu::CallShapes for " #function);
VYR_METHOD_ROWS(VYR_HAS_CALL_SHAPE)
#undef VYR_HAS_CALL_SHAPE

// The check itself tells shapes apart.
void HOST_CDECL NoShape(host::String, std::int32_t) noexcept;
host::String NoShapeEither(std::int32_t);
static_assert(!emu::HasCallShape(&NoShape) && !emu::HasCallShape(&NoShapeEither));
