// The plug-in's entry point calls its registration routine, which each
// plug-in defines once.
#pragma once

namespace frame {

// Hands the host every definition of this plug-in. Called once, after the
// plug-in version has been declared and only when the host can take methods.
void RegisterPlugin() noexcept;

}  // namespace frame
