#pragma once
// A file read or written whole, as bytes: no text-mode conversion and NUL bytes kept, so what
// comes back is what is on disk. Every file the program writes for someone to open (a PDF, an
// export, an XML, an image, an installer, the logo the reports print) goes through GravaArquivo:
// it is written to a temporary file beside its place, every step checked down to the disk, and
// renamed over it, so it is replaced whole or not at all and a failure never passes as done.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qv::text {

// The most a file read whole may hold, unless its reader bounds it closer: far more than any file the program
// reads whole (a return, a statement, a table, a document) holds, far less than what would exhaust a
// workstation's memory.
inline constexpr std::size_t kArquivoMaximo = 256u << 20;

// A file larger than its reader reads whole: the text names it, its bound and what it was read as ("O arquivo
// /x/cb.ret tem mais de 64 MiB, o máximo que se lê de um arquivo de retorno.").
class ArquivoGrandeDemais : public std::runtime_error {
 public:
  ArquivoGrandeDemais(const std::filesystem::path& arquivo, std::size_t maximo, std::string_view oQue);
};

// The bytes of `arquivo`; nullopt when it cannot be opened or a read fails (a folder among them). A file of
// more than `maximo` bytes raises ArquivoGrandeDemais before its bytes are held (or as soon as they pass the
// bound, for a file that tells no size); `oQue` names what the file is read as.
std::optional<std::string> LeArquivo(const std::filesystem::path& arquivo, std::size_t maximo = kArquivoMaximo,
                                     std::string_view oQue = "um arquivo");

// A file that could not be written: the text names it and says why ("Não foi possível gravar o
// arquivo /x/nota.pdf: disco cheio."), and whatever the name held before is still there.
class ErroGravacao : public std::runtime_error {
 public:
  ErroGravacao(const std::filesystem::path& arquivo, const std::string& motivo);
  const std::filesystem::path& Arquivo() const { return arquivo_; }

 private:
  std::filesystem::path arquivo_;
};

// Writes `dados` as the whole of `arquivo` or raises ErroGravacao. A new file gets `permissoes`
// (the usual read-write for all, less the umask, when none); a file replaced keeps its own.
void GravaArquivo(const std::filesystem::path& arquivo, std::string_view dados,
                  std::optional<std::filesystem::perms> permissoes = std::nullopt);

// For writers that need a path of their own (a spreadsheet library, a printer set to a file):
// `escreve` writes the temporary file it is given, which then takes `arquivo`'s place with the
// same checks. `escreve` raises when its own writing fails (only it can see that); its exception
// leaves `arquivo` as it was and goes on.
void GravaArquivoPor(const std::filesystem::path& arquivo,
                     const std::function<void(const std::filesystem::path& temporario)>& escreve);

// GravaArquivo for callers that report the failure their own way: false when it could not.
bool GravaInteiro(const std::filesystem::path& arquivo, std::string_view dados);

}  // namespace qv::text
