#pragma once
// zstd frames (RFC 8878) decoded by the reference library, for tests and benchmarks that read an
// answer's bytes as they crossed.

#include <zstd.h>

#include <stdexcept>
#include <string>

namespace qvtest {

// Throws on damaged or cut input.
inline std::string Dezstd(const std::string& frames) {
  ZSTD_DStream* d = ZSTD_createDStream();
  if (!d) throw std::runtime_error("ZSTD_createDStream");
  std::string out;
  std::string piece(ZSTD_DStreamOutSize(), '\0');
  ZSTD_inBuffer in{frames.data(), frames.size(), 0};
  std::size_t left = 1;
  while (in.pos < in.size || left != 0) {
    ZSTD_outBuffer to{piece.data(), piece.size(), 0};
    left = ZSTD_decompressStream(d, &to, &in);
    if (ZSTD_isError(left)) {
      ZSTD_freeDStream(d);
      throw std::runtime_error(ZSTD_getErrorName(left));
    }
    out.append(piece.data(), to.pos);
    if (in.pos == in.size && to.pos < piece.size() && left != 0) {
      ZSTD_freeDStream(d);
      throw std::runtime_error("zstd frame cut short");
    }
  }
  ZSTD_freeDStream(d);
  return out;
}

}  // namespace qvtest
