#pragma once
// The version check of the opening: the installed program and packages against the version file
// in cloud storage. An installer is handed over only when it is newer than what is installed and
// its SHA-256 matches the digest published beside it.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
  };

  explicit TAtualizacaoVersao(Ganchos ganchos);

  // The running program's version and the packages' local files (defaults when missing).
  TControle_Versao CarregaVersaoLocal(const std::string& versaoPrograma);
  // The whole check against the installed program's version; an error is shown and the opening
  // goes on. True when an installer was started (the program must then end).
  bool Verifica_Versao_Disponivel(const std::string& versaoInstalada);
  // Downloads, checks and hands over one installer; true when it was started.
  bool BaixaAtualizacao(const TVersao& pVersao);

  // The beta entry of the version file as published now; nullopt when the file carries none.
  // Download and conversion errors raise.
  std::optional<TVersao> VersaoBetaPublicada();
  // Downloads the entry's installer and writes it to `destino` only when its bytes match the
  // digest published with it; the file appears whole or not at all. Raises AppError with the
  // reason otherwise (nothing stored, digest refused, not writable).
  void GravaInstalador(const TVersao& pVersao, const std::filesystem::path& destino);
  // The bytes match the entry's published SHA-256 (an entry without one matches nothing).
  static bool ConfereResumo(const TVersao& pVersao, std::string_view dados);

  bool Atualizou() const { return FAtualizou; }
  // For the session: a newer beta build is published, and the base key of its version.
  bool AtualizacaoBetaDisponivel() const { return betaDisponivel_; }
  const std::string& VersaoEXEDisponivel() const { return versaoBeta_; }

  static constexpr const char* kChaveControle = "Quorvane/Controle_Versao_v2.json";

 private:
  Ganchos g_;
  bool FAtualizou = false;
  bool betaDisponivel_ = false;
  std::string versaoBeta_;
};

}  // namespace qv::app
