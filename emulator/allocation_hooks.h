// Failing a plug-in's memory requests, to prove what it does when memory
// runs out. Counts every request the plug-in's code makes (its own and its
// runtime's, inside the library), fails the chosen ones, and keeps the
// blocks it obtained, so a test can see that none is left behind.
//
// In the 32-bit DLLs the requests go through the library's import address
// table: Install() points its msvcrt (malloc, calloc, realloc, free,
// _strdup, ...) and KERNEL32 (HeapAlloc, HeapReAlloc, HeapFree) entries at
// counting wrappers. Natively the program that links this library replaces
// malloc, calloc, realloc and free themselves, which a shared plug-in
// loaded into it calls too.
//
// Only requests made while the plug-in's own code runs count
// (Host::InPluginCode()): not the host's, not the test's, and not the ones
// the host makes for the plug-in in a callback.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace emu::allocations {

// Points the loaded library's allocation imports at the wrappers; an error
// text when its import table cannot be read. The library is found by any
// address inside it (its entry point, say). A no-op natively.
std::optional<std::string> Install(const void* addressInLibrary);

// The names of the imports Install() patched, e.g. "msvcrt.dll!malloc".
std::string Patched();

// From now on: fail the request numbered `first` (0-based) and, with
// `andAfter`, every one after it. Resets the count and the set of blocks
// kept. Fail(-1, false) lets every request succeed but still counts.
void Fail(int first, bool andAfter);
// Stops failing and counting.
void Stop();

// Requests counted since the last Fail().
int Requests();
// Requests refused since the last Fail().
int Refused();
// The size each request counted since the last Fail() asked for, in order
// (a calloc's count times size, a realloc's new size); the first 4096.
std::vector<std::size_t> Sizes();
// Blocks obtained since the last Fail() and not freed yet.
std::size_t Live();

// For timing the computation apart from fresh memory: while on, every
// malloc the plug-in makes is served from a pool of blocks kept across
// calls, each written once (so its pages are mapped) when the pool first
// got it, and its free hands the block back to the pool. Turning it off
// releases the pool's free blocks. Only the 32-bit DLL's imports are
// served so; natively Reuse() does nothing and returns false.
bool Reuse(bool on);

}  // namespace emu::allocations
