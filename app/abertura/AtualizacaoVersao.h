#pragma once
// The version check of the opening: the installed program and packages against the version file
// in cloud storage. The version file is taken only with the maker's signature over its bytes
// (`Controle_Versao_v2.json.sig` beside it), so the versions, digests and names it lists are the
// maker's: no package ever signed can be offered again under an older or a newer number. An
// installer is handed over only when it is newer than what is installed, its SHA-256 matches the
// digest the signed file publishes and its own signature (`<key>.sig` beside it in the bucket:
// Ed25519, or RSA over SHA-256) is the maker's, checked against the public key the program ships.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/abertura/Versao.h"

namespace qv::app {

class TAtualizacaoVersao {
 public:
  struct Ganchos {
    // The object of the installer bucket under the key; raises on failure. Default: TS3.
    std::function<std::unique_ptr<std::string>(const std::string& chave)> baixa;
    // Hands a checked installer over to the desktop; true when it started. Default: the
    // desktop's opener for the file.
    std::function<bool(const std::filesystem::path&)> abre;
    // The splash text and an error box, each run on the GUI thread.
    std::function<void(const std::string&)> texto;
    std::function<void(const std::string&)> erro;
    // The public keys (PEM) whose signatures are taken. Default: ChavesPadrao().
    std::vector<std::string> chaves;
  };

  explicit TAtualizacaoVersao(Ganchos ganchos);

  // The running program's version and the packages' local files (defaults when missing).
  TControle_Versao CarregaVersaoLocal(const std::string& versaoPrograma);
  // The whole check against the installed program's version; an error is shown and the opening
  // goes on. True when an installer was started (the program must then end).
  bool Verifica_Versao_Disponivel(const std::string& versaoInstalada);
  // Downloads, checks and hands over one installer; true when it was started. Nothing in the
  // update folder is removed or replaced before the package is checked, and its file name must be
  // a bare name there.
  bool BaixaAtualizacao(const TVersao& pVersao);

  // The beta entry of the version file as published now; nullopt when the file carries none.
  // Download and conversion errors raise, and so does a file without the maker's signature.
  std::optional<TVersao> VersaoBetaPublicada();
  // The same, only when it is newer than the running program's version: an older or the same one
  // (a version file of before served again) raises, naming both versions.
  std::optional<TVersao> VersaoBetaNova(const std::string& versaoInstalada);
  // Downloads the entry's installer and writes it to `destino` only when its bytes match the
  // digest published with it and carry the maker's signature; the file appears whole or not at all.
  // Raises AppError with the reason otherwise (nothing stored, digest or signature refused, not
  // writable).
  void GravaInstalador(const TVersao& pVersao, const std::filesystem::path& destino);
  // The bytes match the entry's published SHA-256 (an entry without one matches nothing).
  static bool ConfereResumo(const TVersao& pVersao, std::string_view dados);
  // The signature of the bytes is one of the trusted keys'.
  bool ConfereAssinatura(std::string_view dados, std::string_view assinatura) const;

  // The keys a build takes: the maker's, and the development key that scripts/assina-atualizacao
  // signs with only when asked for and when the build was configured with it (the explicit switch
  // QUORVANE_CHAVE_DESENVOLVIMENTO; scripts/build sets it); a build configured without it takes
  // the maker's alone.
  static std::vector<std::string> ChavesConfiaveis(bool comDesenvolvimento);
  // This build's: ChavesConfiaveis(true).
  static std::vector<std::string> ChavesPadrao();

  bool Atualizou() const { return FAtualizou; }
  // For the session: a newer beta build is published, and the base key of its version.
  bool AtualizacaoBetaDisponivel() const { return betaDisponivel_; }
  const std::string& VersaoEXEDisponivel() const { return versaoBeta_; }

  static constexpr const char* kChaveControle = "Quorvane/Controle_Versao_v2.json";

 private:
  // The installer's bytes once its name, digest and signature are checked; nullptr when it was not
  // found or was refused (then `motivo` says why).
  std::unique_ptr<std::string> BaixaConferido(const TVersao& pVersao, std::string& motivo);
  // The version file's text carries the signature stored beside it, by a trusted key.
  bool ControleAssinado(const std::string& texto);
  Ganchos g_;
  bool FAtualizou = false;
  bool betaDisponivel_ = false;
  std::string versaoBeta_;
};

}  // namespace qv::app
