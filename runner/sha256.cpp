/*
 * Hashes a whole source in blocks and gives the digest as hex text. ForEachBlock reads and hands
 * each block to a callback, so the two platform versions of Digest differ only in the hash library
 * they feed. A failed read or hash step makes Digest return false, which Sha256 reports as text in
 * place of the digest.
 */
#include "runner/sha256.h"

#include <cstdint>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>

#include <bcrypt.h>
#else
#include <nettle/sha2.h>
#endif

namespace runner {
namespace {

constexpr std::size_t kDigest = 32;

// Feeds the whole source to `update` a block at a time; false when a block
// cannot be read.
template <class Update>
bool ForEachBlock(const pe::Source& source, Update update) {
  unsigned char buffer[64 * 1024];
  const std::uint64_t size = source.Size();
  // The last block may be short: 150000 bytes come as 65536, 65536 and 18928. An empty source
  // calls update not once and still succeeds.
  for (std::uint64_t at = 0; at < size;) {
    const std::size_t n = size - at < sizeof buffer ? static_cast<std::size_t>(size - at) : sizeof buffer;
    if (!source.Read(at, buffer, n) || !update(buffer, n)) return false;
    at += n;
  }
  return true;
}

#ifdef _WIN32
// The system's SHA-256 (CNG), its handles closed on every path.
bool Digest(const pe::Source& source, unsigned char digest[kDigest]) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) return false;
  BCRYPT_HASH_HANDLE hash = nullptr;
  // From here a failure skips the later steps through ok but still reaches the clean-up, where the
  // hash goes before its provider.
  bool ok = BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0));
  ok = ok && ForEachBlock(source, [&](unsigned char* data, std::size_t n) {
         return BCRYPT_SUCCESS(BCryptHashData(hash, data, static_cast<ULONG>(n), 0));
       });
  ok = ok && BCRYPT_SUCCESS(BCryptFinishHash(hash, digest, kDigest, 0));
  if (hash != nullptr) BCryptDestroyHash(hash);
  BCryptCloseAlgorithmProvider(algorithm, 0);
  return ok;
}
#else
bool Digest(const pe::Source& source, unsigned char digest[kDigest]) {
  sha256_ctx context;
  sha256_init(&context);
  if (!ForEachBlock(source, [&](const unsigned char* data, std::size_t n) {
        sha256_update(&context, n, data);
        return true;
      }))
    return false;
  sha256_digest(&context, kDigest, digest);
  return true;
}
#endif

}  // namespace

std::string Sha256(const pe::Source& source) {
  unsigned char digest[kDigest];
  if (!Digest(source, digest)) return "(unreadable)";
  std::string hex;
  char pair[3];
  for (const unsigned char byte : digest) {
    // The zero padding keeps two digits a byte: 10 gives "0a".
    std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned>(byte));
    hex += pair;
  }
  return hex;
}

}  // namespace runner
