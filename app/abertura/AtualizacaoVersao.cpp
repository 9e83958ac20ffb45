/*
 * Compares the installed versions with a published version file, then downloads, verifies and
 * starts installers for whatever is newer. Control runs from the local versions to the downloaded
 * version file, its signature, the comparisons and finally BaixaConferido, through which both ways
 * of obtaining an installer pass. The startup check reports problems through callbacks and lets
 * the opening continue, while the beta functions raise AppError so that their caller must handle
 * the refusal. FAtualizou and the two beta fields carry the outcome to the getters, so those are
 * meaningful only after Verifica_Versao_Disponivel has run.
 */
#include "app/abertura/AtualizacaoVersao.h"

#include "app/abertura/ChaveDesenvolvimento.h"

#include <fstream>
#include <system_error>
#include <utility>

#include <QString>
#include <QUrl>

#include "core/base/Erros.h"
#include "core/base/Log.h"
#include "core/net/S3.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Assinatura.h"
#include "platform/text/Texto.h"
#include "platform/ui/Desktop.h"

namespace qv::app {

namespace detail_atualizacao {

namespace fs = std::filesystem;

// Raises instead of returning empty text, so an existing but unreadable version file is not
// mistaken for a missing one. During the startup check the exception ends up in the catch of
// Verifica_Versao_Disponivel and is shown there.
std::string LeArquivo(const fs::path& p) {
  const auto lido = qv::text::LeArquivo(p);
  if (!lido) throw qv::core::AppError("Não foi possível ler " + p.string());
  // The package installers may write a byte-order mark.
  return std::string(qv::text::SemBom(*lido));
}

// The error_code overload does not throw, so a missing or locked file never interrupts the check.
void Remove(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

bool Grava(const fs::path& p, const std::string& dados) { return qv::text::GravaInteiro(p, dados); }

// The maker's key: its private half signs the packages and never leaves the maker.
constexpr const char* kChaveFabricante =
    "-----BEGIN PUBLIC KEY-----\n"
    "MCowBQYDK2VwAyEAPiY3gBIUKdlxO/WpZykF45G7SQN21GTuEjkv2n5zgMw=\n"
    "-----END PUBLIC KEY-----\n";

// The version file refused: without the maker's signature over its bytes, any package ever signed
// could be offered under any version (an older one again, or one under a newer number).
std::string RecusaControle() {
  // Logs the object key and only returns the user's message: the startup check passes it to the
  // error callback, VersaoBetaPublicada raises it.
  qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral),
                         "Arquivo de versões recusado: sem a assinatura do fabricante: " +
                             std::string(TAtualizacaoVersao::kChaveControle));
  return "O arquivo de versões publicado não traz a assinatura do fabricante e foi recusado; nenhuma atualização "
         "foi instalada. O sistema continuará com a versão instalada.";
}

std::string Recusa(const TVersao& v) {
  qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral),
                         "Atualização recusada, resumo SHA-256 ou assinatura do fabricante não confere: " +
                             v.Caminho_Atualizador);
  return "A atualização " + v.Nome_Exe +
         " foi recusada: o arquivo baixado não confere com a versão publicada ou não traz a assinatura do fabricante. "
         "O sistema continuará com a versão instalada.";
}

}  // namespace detail_atualizacao

std::vector<std::string> TAtualizacaoVersao::ChavesConfiaveis(bool comDesenvolvimento) {
  std::vector<std::string> r{detail_atualizacao::kChaveFabricante};
  // An empty development key is skipped, so the list then holds the maker's key alone.
  if (comDesenvolvimento && *kChaveDesenvolvimento) r.emplace_back(kChaveDesenvolvimento);
  return r;
}

std::vector<std::string> TAtualizacaoVersao::ChavesPadrao() { return ChavesConfiaveis(true); }

// Each missing callback gets a default here, so the other methods call them without testing for an
// empty function. An empty key list also means the default keys, not "accept nothing".
TAtualizacaoVersao::TAtualizacaoVersao(Ganchos ganchos) : g_(std::move(ganchos)) {
  if (!g_.baixa) g_.baixa = [](const std::string& chave) { return qv::core::TS3().BaixarVersaoInstaladoresQuorvane(chave); };
  if (!g_.abre)
    g_.abre = [](const std::filesystem::path& p) {
      return qv::ui::openUrl(QUrl::fromLocalFile(QString::fromStdString(p.string())));
    };
  if (!g_.texto) g_.texto = [](const std::string&) {};
  if (!g_.erro) g_.erro = [](const std::string&) {};
  if (g_.chaves.empty()) g_.chaves = ChavesPadrao();
}

// One matching key is enough; with several keys their order does not affect the result.
bool TAtualizacaoVersao::ConfereAssinatura(std::string_view dados, std::string_view assinatura) const {
  for (const auto& chave : g_.chaves)
    if (qv::text::ConfereAssinatura(chave, dados, assinatura)) return true;
  return false;
}

// A null result has two meanings that callers tell apart by `motivo`: empty when nothing was
// found, filled when the package was refused. An exception from the package download itself passes
// through to the caller.
std::unique_ptr<std::string> TAtualizacaoVersao::BaixaConferido(const TVersao& pVersao, std::string& motivo) {
  motivo.clear();
  // Checked before any download because BaixaAtualizacao later builds a path from this name; a
  // separator in it could lead outside the update folder.
  if (!NomeSimples(pVersao.Nome_Exe)) {
    motivo = "A atualização foi recusada: o nome do instalador \"" + pVersao.Nome_Exe +
             "\" não é um nome de arquivo simples. O sistema continuará com a versão instalada.";
    return nullptr;
  }
  auto baixado = g_.baixa(pVersao.Caminho_Atualizador);
  if (!baixado || baixado->empty()) return nullptr;
  // A package without its signature is refused as one with a wrong signature.
  std::unique_ptr<std::string> assinatura;
  // A failed signature download is swallowed so that it becomes a refusal with a reason below, not
  // a network error.
  try {
    assinatura = g_.baixa(pVersao.Caminho_Atualizador + ".sig");
  } catch (const std::exception&) {
  }
  // The null test must stay before ConfereAssinatura, which dereferences the pointer.
  if (!ConfereResumo(pVersao, *baixado) || !assinatura || !ConfereAssinatura(*baixado, *assinatura)) {
    motivo = detail_atualizacao::Recusa(pVersao);
    return nullptr;
  }
  return baixado;
}

TControle_Versao TAtualizacaoVersao::CarregaVersaoLocal(const std::string& versaoPrograma) {
  namespace fs = std::filesystem;
  TControle_Versao c;
  c.versao_atual = TVersao::create(TTipoVersao::Atual);
  c.versao_atual->Versao = versaoPrograma.empty() ? "0.0.0.0" : versaoPrograma;
  const fs::path dfe = qv::os::InstallRoot::DFe();
  // `destino` refers to a member of `c`, so filling the table's entries in the loop fills the
  // result. All five package entries therefore hold a value on return, which the comparison in
  // Verifica_Versao_Disponivel relies on.
  struct Pacote {
    TTipoVersao tipo;
    fs::path arquivo;
    std::optional<TVersao>& destino;
  };
  Pacote pacotes[] = {
      {TTipoVersao::NFSe, dfe / "NFSe" / "VersaoNFSe.Json", c.versao_NFSe},
      {TTipoVersao::NFe, dfe / "NFe" / "VersaoNFe.Json", c.versao_NFe},
      {TTipoVersao::CTe, dfe / "CTe" / "VersaoCTe.Json", c.versao_CTe},
      {TTipoVersao::MDFe, dfe / "MDFe" / "VersaoMDFe.Json", c.versao_MDFe},
      {TTipoVersao::Imagens, qv::os::InstallRoot::Imagens() / "VersaoImagens.Json", c.versao_Imagens},
  };
  std::error_code ec;
  for (auto& p : pacotes) {
    // If existence cannot be determined, `exists` returns false and the package gets the default
    // entry, as when the file is missing.
    p.destino = fs::exists(p.arquivo, ec) ? TVersao::FromJsonString(p.tipo, detail_atualizacao::LeArquivo(p.arquivo))
                                          : TVersao::create(p.tipo);
    // A leftover installer of an earlier start goes before anything is downloaded.
    p.destino->Deleta_Executavel_Antigo();
  }
  // These two have no version file of their own here; the temporary entries exist just to delete
  // their old installers.
  TVersao::create(TTipoVersao::Release).Deleta_Executavel_Antigo();
  TVersao::create(TTipoVersao::BetaRelease).Deleta_Executavel_Antigo();
  return c;
}

bool TAtualizacaoVersao::Verifica_Versao_Disponivel(const std::string& versaoInstalada) {
  using detail_atualizacao::Remove;
  const std::filesystem::path pasta = qv::os::InstallRoot::Atualizacao();
  try {
    // A folder that could not be created is not reported here; writing an installer into it would
    // fail later and BaixaAtualizacao would return false.
    std::error_code ec;
    std::filesystem::create_directories(pasta, ec);
    const TControle_Versao local = CarregaVersaoLocal(versaoInstalada);
    Remove(pasta / "Controle_Versao.Json");
    Remove(pasta / "Controle_Versao.Json.part");

    std::optional<TControle_Versao> remoto;
    // A second download is made only when the first text could not be turned into a version file.
    // An exception leaves the loop at once, and a readable file with a bad signature is refused
    // without another try.
    for (int tentativa = 0; tentativa < 2 && !remoto; ++tentativa) {
      const auto baixado = g_.baixa(kChaveControle);
      const std::string texto = baixado ? *baixado : std::string();
      // The result is ignored because parsing and signature check both use the text in memory, not
      // this copy.
      detail_atualizacao::Grava(pasta / "Controle_Versao.Json", texto);
      remoto = TControle_Versao::FromJsonString(texto);
      if (remoto && !ControleAssinado(texto)) {
        g_.erro(detail_atualizacao::RecusaControle());
        return false;
      }
    }
    if (!remoto) return false;

    // Only a newer version is installed, compared number by number.
    const std::string atual = local.versao_atual->Versao;
    // The return value is not needed: success is recorded in FAtualizou, and a failed program
    // update does not keep the packages below from being tried.
    if (remoto->versao_release && ComparaVersoes(remoto->versao_release->Versao, atual) > 0)
      BaixaAtualizacao(*remoto->versao_release);
    // A beta is only noted here, never downloaded. `versaoBeta_` is filled even when the beta is
    // not newer, so its value alone does not mean that one is available.
    betaDisponivel_ = remoto->versao_beta_release && ComparaVersoes(remoto->versao_beta_release->Versao, atual) > 0;
    versaoBeta_ = remoto->versao_beta_release ? remoto->versao_beta_release->versaoBase() : std::string();
    const std::pair<const std::optional<TVersao>*, const std::optional<TVersao>*> pacotes[] = {
        {&local.versao_NFSe, &remoto->versao_NFSe}, {&local.versao_CTe, &remoto->versao_CTe},
        {&local.versao_NFe, &remoto->versao_NFe},   {&local.versao_MDFe, &remoto->versao_MDFe},
        {&local.versao_Imagens, &remoto->versao_Imagens},
    };
    for (const auto& [instalado, publicado] : pacotes) {
      // An entry the version file does not carry has nothing to offer.
      if (!*publicado) continue;
      if (ComparaVersoes((*publicado)->Versao, (*instalado)->Versao) > 0) BaixaAtualizacao(**publicado);
    }
  } catch (const std::exception& e) {
    g_.erro(e.what());
  }
  // Still true when an exception came after an installer had started, so the program ends for that
  // installer even if a later package failed.
  return FAtualizou;
}

bool TAtualizacaoVersao::BaixaAtualizacao(const TVersao& pVersao) {
  g_.texto("Baixando Atualização do Sistema, Aguarde...");
  std::string motivo;
  const auto baixado = BaixaConferido(pVersao, motivo);
  if (!baixado) {
    // A package that was simply not found leaves `motivo` empty and is passed over without an
    // error box.
    if (!motivo.empty()) g_.erro(motivo);
    return false;
  }
  // Written whole in place of a leftover of the same name, only now that it is the maker's.
  const std::filesystem::path instalador = qv::os::InstallRoot::Atualizacao() / (pVersao.Nome_Exe + ".exe");
  if (!qv::text::GravaInteiro(instalador, *baixado)) return false;
  if (!g_.abre(instalador)) return false;
  // Set only after the desktop accepted the file; a failed write or start leaves the flag as
  // earlier installers set it.
  FAtualizou = true;
  return true;
}

std::optional<TVersao> TAtualizacaoVersao::VersaoBetaPublicada() {
  const auto baixado = g_.baixa(kChaveControle);
  const std::string texto = baixado ? *baixado : std::string();
  const auto controle = TControle_Versao::FromJsonString(texto);
  if (!controle) return std::nullopt;
  if (!ControleAssinado(texto)) throw qv::core::AppError(detail_atualizacao::RecusaControle());
  return controle->versao_beta_release;
}

std::optional<TVersao> TAtualizacaoVersao::VersaoBetaNova(const std::string& versaoInstalada) {
  auto beta = VersaoBetaPublicada();
  if (beta && ComparaVersoes(beta->Versao, versaoInstalada.empty() ? "0.0.0.0" : versaoInstalada) <= 0)
    throw qv::core::AppError("A versão beta publicada (" + beta->Versao + ") não é mais nova que a instalada (" +
                             versaoInstalada + "); nada foi baixado.");
  return beta;
}

// `texto` must be the downloaded bytes unchanged, since re-serialized JSON would no longer match
// the signature. A missing, empty or undownloadable signature gives false instead of raising.
bool TAtualizacaoVersao::ControleAssinado(const std::string& texto) {
  std::unique_ptr<std::string> assinatura;
  try {
    assinatura = g_.baixa(std::string(kChaveControle) + ".sig");
  } catch (const std::exception&) {
  }
  return assinatura && !assinatura->empty() && ConfereAssinatura(texto, *assinatura);
}

// Unlike BaixaAtualizacao, this starts nothing and leaves FAtualizou alone; the caller chooses the
// destination and learns of each failure by exception.
void TAtualizacaoVersao::GravaInstalador(const TVersao& pVersao, const std::filesystem::path& destino) {
  std::string motivo;
  const auto baixado = BaixaConferido(pVersao, motivo);
  if (!baixado && !motivo.empty()) throw qv::core::AppError(motivo);
  if (!baixado)
    throw qv::core::AppError("O instalador " + pVersao.Nome_Exe + " não foi encontrado no servidor de atualizações.");
  if (!qv::text::GravaInteiro(destino, *baixado))
    throw qv::core::AppError("Não foi possível gravar " + destino.string());
}

// The published digest is lowercased before comparing, so the version file may write its hex
// digits in either case.
bool TAtualizacaoVersao::ConfereResumo(const TVersao& pVersao, std::string_view dados) {
  // A file that does not match the digest published with it is never run: it was damaged or
  // replaced on the way.
  return !pVersao.Sha256.empty() && qv::text::Minusculas(pVersao.Sha256) == Sha256Hex(dados);
}

}  // namespace qv::app
