#pragma once
// A text already in memory read as a stream where it stands.

#include <streambuf>
#include <string_view>

namespace DFeSSLUtil {

// The digests of a document's canonical form and of SignedInfo read it without a copy of their
// own; a reader that knows this stream takes the whole text at once (Texto).
class TTextoComoStream : public std::streambuf {
 public:
  explicit TTextoComoStream(std::string_view texto) {
    char* p = const_cast<char*>(texto.data());
    setg(p, p, p + texto.size());
  }
  std::string_view Texto() const { return {eback(), static_cast<std::size_t>(egptr() - eback())}; }

 protected:
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override {
    if (!(which & std::ios_base::in)) return pos_type(off_type(-1));
    const off_type tamanho = egptr() - eback();
    const off_type alvo =
        dir == std::ios_base::beg ? off : dir == std::ios_base::cur ? (gptr() - eback()) + off : tamanho + off;
    if (alvo < 0 || alvo > tamanho) return pos_type(off_type(-1));
    setg(eback(), eback() + alvo, egptr());
    return pos_type(alvo);
  }
  pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
    return seekoff(off_type(pos), std::ios_base::beg, which);
  }
};

}  // namespace DFeSSLUtil
