#pragma once
// TDFeSSLCryptClass: base of the crypto back-ends and the certificate sources.

#include "engines/core/ssl/DFeSSLTypes.h"
#include "engines/core/ssl/DadosCertificado.h"

#include <iosfwd>
#include <string>

namespace dfe {

class TDFeSSL;
class TDonoSSL;

// Base of the crypto back-ends: owns the data of the loaded certificate, picks the certificate
// source and reads PKCS#12 files and downloads; every operation a concrete back-end must supply
// answers with an error naming it.
class TDFeSSLCryptClass {
 public:
  explicit TDFeSSLCryptClass(TDonoSSL& AOwner);
  virtual ~TDFeSSLCryptClass();
  TDFeSSLCryptClass(const TDFeSSLCryptClass&) = delete;
  TDFeSSLCryptClass& operator=(const TDFeSSLCryptClass&) = delete;

  virtual std::string ClassName() const { return "TDFeSSLCryptClass"; }

  // On this platform the "Windows handle" is the loaded X509 object (nullptr when none).
  virtual void* GetCertContextWinApi();
  virtual std::string GetCertPFXData();
  virtual void CarregarCertificadoDeArquivo();
  virtual void CarregarCertificadoDeURL();
  virtual void CarregarCertificadoDeDadosPFX();
  virtual void CarregarCertificadoDeNumeroSerie();
  virtual void LerDadosCertificadoCarregado();
  virtual void Clear();
  virtual std::string Versao();
  virtual std::string CalcHash(std::istream& AStream, TSSLDgst Digest, bool Assina);
  virtual bool ValidarHash(std::istream& AStream, TSSLDgst Digest, const std::string& Hash, bool Assinado);
  virtual void DescarregarCertificado();
  virtual std::string SelecionarCertificado();
  virtual void LerCertificadosStore();
  virtual bool CarregarCertificadoPublico(const std::string& DadosX509Base64);

  void CarregarCertificado();

  bool CertificadoLido() const { return FCertificadoLido; }
  TDadosCertificado& DadosCertificado() { return FDadosCertificado; }
  TListaCertificados& ListaCertificados() { return FListaCertificados; }
  void* CertContextWinApi() { return GetCertContextWinApi(); }
  std::string CertPFXData() { return GetCertPFXData(); }

  std::string CertNumeroSerie();
  TDFeDateTime CertDataVenc();
  std::string CertCertificadora();
  std::string CertIssuerName();
  std::string CertSubjectName();
  std::string CertRazaoSocial();
  std::string CertCNPJ();
  TSSLTipoCertificado CertTipo();

 protected:
  TDonoSSL& Owner() { return FOwner; }
  [[noreturn]] void NaoSuportado(const std::string& operacao) const;

 private:
  void CarregarSeNecessarioParaCampos();

  TDonoSSL& FOwner;
  TDadosCertificado FDadosCertificado;
  TListaCertificados FListaCertificados;
  bool FCertificadoLido = false;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TDFeSSL;
using dfe::TDFeSSLCryptClass;
