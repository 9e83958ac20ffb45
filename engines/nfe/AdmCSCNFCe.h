#pragma once
// The NFC-e CSC administration request and its answer.

#include <memory>
#include <string>

#include "engines/core/dfe/OwningList.h"
#include "engines/nfe/NFeTipos.h"

namespace dfe {
class TGerador;
class TLeitor;
}  // namespace dfe
using dfe::TGerador;
using dfe::TLeitor;

namespace nfe {

// The request to the state's NFC-e CSC administration: list the active codes, create a new
// one or revoke one.
class TAdmCSCNFCe {
 public:
  TAdmCSCNFCe();
  TAdmCSCNFCe(const TAdmCSCNFCe&) = delete;
  TAdmCSCNFCe& operator=(const TAdmCSCNFCe&) = delete;
  ~TAdmCSCNFCe();

  TGerador& Gerador() { return *FGerador; }
  std::string Versao = "1.00";
  TpcnTipoAmbiente tpAmb = TpcnTipoAmbiente::taProducao;
  TpcnIndOperacao indOP = TpcnIndOperacao::ioConsultaCSC;
  std::string raizCNPJ;  // the first eight digits of the taxpayer's CNPJ
  int idCsc = 0;
  std::string codigoCsc;  // secret: only written into the revocation request

  bool GerarXML();
  std::string ObterNomeArquivo() const;

 private:
  std::unique_ptr<TGerador> FGerador;
};

struct TRetdadosCscCollectionItem {
  int idCsc = 0;
  std::string codigoCsc;
};
using TRetdadosCscCollection = dfe::OwningList<TRetdadosCscCollectionItem>;

// The answer retAdmCscNFCe. After a successful read the code list is never empty: an answer
// without codes gives one entry with identifier 0.
class TRetAdmCSCNFCe {
 public:
  TRetAdmCSCNFCe();
  TRetAdmCSCNFCe(const TRetAdmCSCNFCe&) = delete;
  TRetAdmCSCNFCe& operator=(const TRetAdmCSCNFCe&) = delete;
  ~TRetAdmCSCNFCe();

  TLeitor& Leitor() { return *FLeitor; }
  std::string versao;
  TpcnTipoAmbiente tpAmb = TpcnTipoAmbiente::taProducao;
  TpcnIndOperacao indOP = TpcnIndOperacao::ioConsultaCSC;
  int cStat = 0;
  std::string xMotivo;
  TRetdadosCscCollection dadosCsc;

  bool LerXml();

 private:
  std::unique_ptr<TLeitor> FLeitor;
};

}  // namespace nfe
