/*
 * Finds, lists and loads certificates from a folder of PKCS#12 files, leaving the opening of each
 * file to TDFeOpenSSL and DFeOpenSSLUtil. The root folder and the chooser are process-wide and
 * guarded by one mutex, while the open flag and the loaded file's bytes belong to each instance.
 * Choosing a certificate lists the store, asks the chooser for a serial, hands it to the owner and
 * then loads by the ordinary route.
 */
#include "engines/core/ssl/DFeWinCrypt.h"

#include "engines/core/DFeException.h"
#include "engines/core/ssl/DonoSSL.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

namespace dfe {

namespace fs = std::filesystem;

namespace wincrypt_detail {
std::mutex configLock;
std::string pastaRaiz;
TDFeWinCrypt::TSeletorCertificado seletor;

std::string NormalizarSerie(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != ' ') r += c;
  // Applied to file names, so "0a 1b.pfx" answers to the serial "0A1B".
  return qv::text::Maiusculas(std::string(qv::text::Apara(r)));
}

// The PKCS#12 files of a store folder in store order.
std::vector<fs::path> ArquivosStore(const std::string& pasta) {
  std::vector<fs::path> out;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty range instead of an
  // exception.
  for (const auto& e : fs::directory_iterator(pasta, ec)) {
    if (!e.is_regular_file(ec)) continue;
    const std::string ext = qv::text::Minusculas(e.path().extension().string());
    if (ext == ".pfx" || ext == ".p12") out.push_back(e.path());
  }
  // Directory iteration has no defined order; sorting makes the listing, and the first match of a
  // serial, repeatable.
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace wincrypt_detail

TDFeWinCrypt::TDFeWinCrypt(TDonoSSL& AOwner) : TDFeOpenSSL(AOwner) {}

TDFeWinCrypt::~TDFeWinCrypt() = default;

void TDFeWinCrypt::SetPastaRaiz(const std::string& pasta) {
  std::lock_guard<std::mutex> g(wincrypt_detail::configLock);
  wincrypt_detail::pastaRaiz = pasta;
}

std::string TDFeWinCrypt::PastaRaiz() {
  {
    std::lock_guard<std::mutex> g(wincrypt_detail::configLock);
    // An empty root counts as not set, so SetPastaRaiz("") brings the environment lookup back.
    if (!wincrypt_detail::pastaRaiz.empty()) return wincrypt_detail::pastaRaiz;
  }
  if (const char* env = std::getenv("QUORVANE_CERT_STORE"); env && *env) return env;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/quorvane/certificados";
}

void TDFeWinCrypt::SetSeletor(TSeletorCertificado seletor) {
  std::lock_guard<std::mutex> g(wincrypt_detail::configLock);
  wincrypt_detail::seletor = std::move(seletor);
}

std::string TDFeWinCrypt::PastaStore() {
  TDonoSSL& o = Owner();
  const char* local = o.StoreLocation() == TSSLStoreLocation::slLocalMachine ? "LocalMachine" : "CurrentUser";
  const std::string nome = o.StoreName();
  // The store name is a folder name, never a path.
  if (nome.empty() || nome == "." || nome == ".." || nome.find('/') != std::string::npos ||
      nome.find('\\') != std::string::npos)
    return {};
  // For example, root "/r", the current user and store "MY" give "/r/CurrentUser/MY". A refused
  // name gives an empty path instead, which AbrirStore turns into an exception.
  return (fs::path(PastaRaiz()) / local / nome).string();
}

void TDFeWinCrypt::AbrirStore() {
  // Opening holds no handle: the flag only records that the folder was found, and skips the check
  // until FecharStore.
  if (FStoreAberta) return;
  const std::string pasta = PastaStore();
  std::error_code ec;
  if (pasta.empty() || !fs::is_directory(pasta, ec))
    throw EDFeException("TDFeWinCrypt. Erro ao abrir StoreName: " + Owner().StoreName() +
                            " Location: " + std::to_string(static_cast<int>(Owner().StoreLocation())));
  FStoreAberta = true;
}

std::string TDFeWinCrypt::GetCertPFXData() {
  if (!FDadosPFXStore.empty()) return FDadosPFXStore;
  return TDFeOpenSSL::GetCertPFXData();
}

void TDFeWinCrypt::CarregarCertificadoDeNumeroSerie() {
  AbrirStore();
  const std::string serie = Owner().NumeroSerie();
  for (const auto& arq : wincrypt_detail::ArquivosStore(PastaStore())) {
    // Only the file name is normalized here; the owner's serial is compared as it stands, so it
    // must already be upper case without spaces.
    if (wincrypt_detail::NormalizarSerie(arq.stem().string()) != serie) continue;
    const std::string dados = qv::text::LeArquivo(arq).value_or("");
    CarregarPFX(dados, Owner().Senha());
    // Kept only after CarregarPFX returns, so that a load that throws does not leave this file's
    // bytes for GetCertPFXData to answer with.
    FDadosPFXStore = dados;
    return;
  }
  throw EDFeException("Certificado Série: \"" + serie + "\", não encontrado!");
}

std::string TDFeWinCrypt::Versao() { return "libcrypto " + TDFeOpenSSL::Versao(); }

void TDFeWinCrypt::DescarregarCertificado() {
  FDadosPFXStore.clear();
  FecharStore();
  TDFeOpenSSL::DescarregarCertificado();
}

void TDFeWinCrypt::LerCertificadosStore() {
  ListaCertificados().Clear();
  // Read before AbrirStore changes it, so that a store the caller had open stays open after the
  // listing.
  const bool estavaAberta = FStoreAberta;
  AbrirStore();
  const std::string senha = Owner().Senha();
  for (const auto& arq : wincrypt_detail::ArquivosStore(PastaStore())) {
    const std::string dados = qv::text::LeArquivo(arq).value_or("");
    auto cert = DFeOpenSSLUtil::LerCertificadoPFX(dados, senha);
    // A file written with an empty password is still read in full when the owner has another one
    // set.
    if (!cert && !senha.empty()) cert = DFeOpenSSLUtil::LerCertificadoPFX(dados, "");
    TDadosCertificado& item = ListaCertificados().New();
    if (cert) {
      DFeOpenSSLUtil::PreencherDados(cert.get(), item, TSSLTipoCertificado::tpcDesconhecido);
    } else {
      // Content the password does not open is still listed, by the serial in its name.
      item.NumeroSerie = wincrypt_detail::NormalizarSerie(arq.stem().string());
    }
  }
  if (!estavaAberta) FecharStore();
}

std::string TDFeWinCrypt::SelecionarCertificado() {
  TSeletorCertificado seletor;
  {
    std::lock_guard<std::mutex> g(wincrypt_detail::configLock);
    // Copied so that the chooser runs without the lock: it may wait long on the user, and a call
    // to SetSeletor from inside it would deadlock.
    seletor = wincrypt_detail::seletor;
  }
  if (!seletor) NaoSuportado("SelecionarCertificado");
  DescarregarCertificado();
  LerCertificadosStore();
  std::string escolhido =
      seletor(ListaCertificados(), "Selecione um Certificado", "Selecione o Certificado que deseja utilizar:");
  DescarregarCertificado();
  // An empty answer leaves the owner's serial as it was and no certificate loaded.
  if (!escolhido.empty()) {
    Owner().SetNumeroSerie(escolhido);
    CarregarCertificado();
  }
  return escolhido;
}

}  // namespace dfe
