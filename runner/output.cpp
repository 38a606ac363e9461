#include "runner/output.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <streambuf>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include "emulator/system_text.h"
#else
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

#include "runner/failure.h"

namespace runner {
namespace {

// Standard output through the system's write calls, a buffer at a time;
// the first write that fails or falls short is kept, with its reason, and
// nothing more is written after it.
class OutputBuffer : public std::streambuf {
 public:
  OutputBuffer() { setp(buffer_, buffer_ + sizeof buffer_); }
  const std::string& failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }
  int sync() override { return Drain() ? 0 : -1; }

 private:
  bool Drain() {
    const char* p = pbase();
    std::size_t left = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_, buffer_ + sizeof buffer_);
    while (failure_.empty() && left > 0) {
      const std::size_t wrote = WriteSome(p, left);
      p += wrote;
      left -= wrote;
    }
    return failure_.empty();
  }

  // Writes some of the bytes; 0 with failure_ set when none could be.
  std::size_t WriteSome(const char* p, std::size_t n) {
#ifdef _WIN32
    DWORD wrote = 0;
    const DWORD chunk = n > (1u << 30) ? (1u << 30) : static_cast<DWORD>(n);
    if (!WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), p, chunk, &wrote, nullptr))
      failure_ = emu::SystemText(GetLastError());
    else if (wrote == 0)
      failure_ = "the system took none of the bytes (a full disk or a file size limit)";
    return wrote;
#else
    for (;;) {
      const ssize_t wrote = write(STDOUT_FILENO, p, n);
      if (wrote > 0) return static_cast<std::size_t>(wrote);
      if (wrote < 0 && errno == EINTR) continue;
      failure_ = wrote < 0 ? std::strerror(errno) : "the system took none of the bytes";
      return 0;
    }
#endif
  }

  char buffer_[64 * 1024];
  std::string failure_;
};

// Never destroyed: std::cout is flushed at exit, after the program's own
// objects are gone.
OutputBuffer& Output() {
  alignas(OutputBuffer) static unsigned char storage[sizeof(OutputBuffer)];
  static OutputBuffer* const output = new (storage) OutputBuffer;
  return *output;
}

}  // namespace

void GuardStandardStreams() {
#ifndef _WIN32
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Opened the wrong way round: reads of a closed standard input and
    // writes to a closed output fail, as they would on the closed stream.
    const int held = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (held != -1 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
  signal(SIGXFSZ, SIG_IGN);
#endif
  std::cout.rdbuf(&Output());
}

void CheckOutput() {
  std::cout.flush();
  if (!Output().failure().empty()) Fail("cannot write standard output: " + Output().failure());
  if (!std::cout.good()) Fail("cannot write standard output");
}

void Printf(const char* format, ...) {
  char small[512];
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) {
    va_end(again);
    return;
  }
  if (static_cast<std::size_t>(n) < sizeof small) {
    std::cout.write(small, n);
  } else {
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, again);
    std::cout.write(big.data(), n);
  }
  va_end(again);
}

}  // namespace runner
