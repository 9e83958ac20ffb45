#pragma once
// TNFSeW_ABRASFv1: writes one RPS in the ABRASF version 1 schema (a root "Rps" holding "InfRps") for
// every provider of that family; what sets the municipal systems apart is read from their provider rows.

#include "nfse/classic/NFSeW.h"

namespace nfse::classic {

class TNFSeW_ABRASFv1 : public TNFSeWClass {
 public:
  explicit TNFSeW_ABRASFv1(TNFSeW& owner) : TNFSeWClass(owner) {}
  std::string ObterNomeArquivo() override { return NomeArquivoPeloId(); }
  bool GerarXml() override;

 protected:
  const char* NomeClasse() const override { return "TNFSeW_ABRASFv1"; }

 private:
  void GerarIdentificacaoRPS();
  void GerarServicoValores();
  void GerarPrestador();
  void GerarTomador();
  void GerarIntermediarioServico();
  void GerarConstrucaoCivil();
  void GerarCondicaoPagamento();
};

}  // namespace nfse::classic
