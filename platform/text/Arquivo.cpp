#include "platform/text/Arquivo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <utility>

namespace qv::text {

namespace {

std::string Tamanho(std::size_t n) {
  if (n >= (1u << 20) && n % (1u << 20) == 0) return std::to_string(n >> 20) + " MiB";
  if (n >= (1u << 10) && n % (1u << 10) == 0) return std::to_string(n >> 10) + " KiB";
  return std::to_string(n) + " bytes";
}

}  // namespace

ArquivoGrandeDemais::ArquivoGrandeDemais(const std::filesystem::path& arquivo, std::size_t maximo, std::string_view oQue)
    : std::runtime_error("O arquivo " + arquivo.string() + " tem mais de " + Tamanho(maximo) +
                         ", o máximo que se lê de " + std::string(oQue) + ".") {}

std::optional<std::string> LeArquivo(const std::filesystem::path& arquivo, std::size_t maximo, std::string_view oQue) {
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) return std::nullopt;
  std::error_code ec;
  // The size refuses a file too large before a byte of it is held, and saves the growing of the buffer: a
  // file under /proc tells none and a file may grow while it is read, so reading goes on to the end either way,
  // the bound held.
  const std::uintmax_t tamanho = std::filesystem::file_size(arquivo, ec);
  if (!ec && tamanho > maximo) throw ArquivoGrandeDemais(arquivo, maximo, oQue);
  std::string dados(ec ? 0 : static_cast<std::size_t>(tamanho), '\0');
  in.read(dados.data(), static_cast<std::streamsize>(dados.size()));
  dados.resize(static_cast<std::size_t>(in.gcount()));
  for (std::array<char, 16384> bloco; in;) {
    in.read(bloco.data(), bloco.size());
    dados.append(bloco.data(), static_cast<std::size_t>(in.gcount()));
    if (dados.size() > maximo) throw ArquivoGrandeDemais(arquivo, maximo, oQue);
  }
  // A folder opens on some systems and fails on its first read.
  if (in.bad()) return std::nullopt;
  return dados;
}

namespace {

namespace fs = std::filesystem;

std::string Motivo(int erro) {
  switch (erro) {
    case ENOSPC:
    case EDQUOT: return "disco cheio";
    case EACCES:
    case EPERM: return "sem permissão de gravação na pasta";
    case EROFS: return "a pasta é somente leitura";
    case ENOENT:
    case ENOTDIR: return "a pasta não existe";
    case EISDIR: return "o nome é de uma pasta";
    case EIO: return "erro de leitura ou gravação no disco";
    default: return "erro " + std::to_string(erro) + " do sistema";
  }
}

// A file beside `arquivo` that no one else has: hidden, so folder views and file dialogs do not
// show it while it is written.
fs::path NomeTemporario(const fs::path& arquivo) {
  static std::atomic<unsigned> seguinte{0};
  return arquivo.parent_path() / ("." + arquivo.filename().string() + "." + std::to_string(::getpid()) + "." +
                                  std::to_string(seguinte++) + ".tmp");
}

class Temporario {
 public:
  // Created for writing with `modo` (the umask applies), or ErroGravacao for `arquivo`.
  Temporario(const fs::path& arquivo, mode_t modo) : arquivo_(arquivo) {
    if (arquivo.filename().empty()) throw ErroGravacao(arquivo, "nome de arquivo não informado");
    for (int tentativa = 0;; ++tentativa) {
      caminho_ = NomeTemporario(arquivo);
      fd_ = ::open(caminho_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
      if (fd_ >= 0) return;
      if (errno != EEXIST || tentativa == 8) throw ErroGravacao(arquivo, Motivo(errno));
    }
  }
  ~Temporario() {
    if (fd_ >= 0) ::close(fd_);
    if (!caminho_.empty()) ::unlink(caminho_.c_str());
  }
  Temporario(const Temporario&) = delete;
  Temporario& operator=(const Temporario&) = delete;

  const fs::path& Caminho() const { return caminho_; }
  void Escreve(std::string_view dados) {
    for (std::size_t escrito = 0; escrito < dados.size();) {
      const ssize_t n = ::write(fd_, dados.data() + escrito, dados.size() - escrito);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) Falha(n < 0 ? errno : ENOSPC);
      escrito += static_cast<std::size_t>(n);
    }
  }
  // Closes the descriptor, so that another writer can open the path itself.
  void Solta() {
    if (::close(std::exchange(fd_, -1)) != 0) Falha(errno);
  }
  // On disk and under the final name; `modo` for a file that is replaced.
  void Substitui(std::optional<mode_t> modo) {
    if (fd_ < 0) {
      fd_ = ::open(caminho_.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd_ < 0) Falha(errno);
    }
    // A full disk or a lost network share often shows only here, at the flush or the close.
    if (::fsync(fd_) != 0 && errno != EINVAL) Falha(errno);
    if (modo && ::fchmod(fd_, *modo) != 0) Falha(errno);
    Solta();
    if (::rename(caminho_.c_str(), arquivo_.c_str()) != 0) Falha(errno);
    caminho_.clear();
  }

 private:
  [[noreturn]] void Falha(int erro) { throw ErroGravacao(arquivo_, Motivo(erro)); }

  fs::path arquivo_;
  fs::path caminho_;
  int fd_ = -1;
};

// The permissions of the file `arquivo` names today, kept when it is replaced.
std::optional<mode_t> ModoAtual(const fs::path& arquivo) {
  struct stat st {};
  if (::stat(arquivo.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<mode_t>(st.st_mode & 07777);
}

}  // namespace

ErroGravacao::ErroGravacao(const fs::path& arquivo, const std::string& motivo)
    : std::runtime_error("Não foi possível gravar o arquivo " + arquivo.string() + ": " + motivo + "."),
      arquivo_(arquivo) {}

void GravaArquivo(const fs::path& arquivo, std::string_view dados, std::optional<fs::perms> permissoes) {
  const auto atual = ModoAtual(arquivo);
  Temporario t(arquivo, permissoes ? static_cast<mode_t>(*permissoes) : 0666);
  t.Escreve(dados);
  t.Substitui(atual);
}

void GravaArquivoPor(const fs::path& arquivo, const std::function<void(const fs::path& temporario)>& escreve) {
  const auto atual = ModoAtual(arquivo);
  Temporario t(arquivo, 0666);
  t.Solta();
  escreve(t.Caminho());
  t.Substitui(atual);
}

bool GravaInteiro(const fs::path& arquivo, std::string_view dados) {
  try {
    GravaArquivo(arquivo, dados);
    return true;
  } catch (const ErroGravacao&) {
    return false;
  }
}

}  // namespace qv::text
