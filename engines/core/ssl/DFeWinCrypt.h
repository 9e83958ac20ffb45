#pragma once
// TDFeWinCrypt: the certificate-store back-end over a folder of PKCS#12 files.

#include "engines/core/ssl/DFeOpenSSL.h"

#include <functional>
#include <string>

namespace dfe {

// The certificate-store back-end. This platform has no system certificate store: a store is a
// folder of PKCS#12 files, each named after its certificate's serial number ("<serial>.pfx" or
// ".p12"), opened with the facade's password. Store order is file-name order.
class TDFeWinCrypt : public TDFeOpenSSL {
 public:
  explicit TDFeWinCrypt(TDonoSSL& AOwner);
  ~TDFeWinCrypt() override;

  std::string ClassName() const override { return "TDFeWinCrypt"; }

  std::string GetCertPFXData() override;
  void CarregarCertificadoDeNumeroSerie() override;
  std::string Versao() override;
  void DescarregarCertificado() override;
  std::string SelecionarCertificado() override;
  void LerCertificadosStore() override;

  // Root folder of the stores; each location has a sub-folder ("LocalMachine" or "CurrentUser") holding
  // one folder per store name. Empty means $QUORVANE_CERT_STORE, else ~/.local/share/quorvane/certificados.
  static void SetPastaRaiz(const std::string& pasta);
  static std::string PastaRaiz();
  std::string PastaStore();

  // The program installs the certificate chooser (a window); the engine has none of its own.
  // Arguments: the listed certificates, the title and the prompt; answers the chosen serial or "".
  using TSeletorCertificado =
      std::function<std::string(const TListaCertificados&, const std::string&, const std::string&)>;
  static void SetSeletor(TSeletorCertificado seletor);

 private:
  void AbrirStore();
  void FecharStore() { FStoreAberta = false; }

  bool FStoreAberta = false;
  std::string FDadosPFXStore;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TDFeWinCrypt;
