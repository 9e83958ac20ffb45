#pragma once
// TNFSeW_ABRASFv2: writes one RPS in the ABRASF version 2 schema (a root "Rps" holding the service
// declaration) for every provider of that family; the municipal systems' differences are read from
// their provider rows.

#include "nfse/classic/NFSeW.h"

namespace nfse::classic {

class TNFSeW_ABRASFv2 : public TNFSeWClass {
 public:
  explicit TNFSeW_ABRASFv2(TNFSeW& owner) : TNFSeWClass(owner) {}
  std::string ObterNomeArquivo() override { return NomeArquivoPeloId(); }
  bool GerarXml() override;

 protected:
  const char* NomeClasse() const override { return "TNFSeW_ABRASFv2"; }

 private:
  void GerarInfDeclaracaoPrestacaoServico();
  void GerarIdentificacaoRPS();
  void GerarCompetencia();
  void GerarServicoValores();
  void GerarValores();
  void GerarListaServicos();
  void GerarListaItensServico();
  void GerarValoresServico();
  void GerarPrestador();
  void GerarTomador();
  void GerarEnderecoTomador();
  void GerarIntermediarioServico();
  void GerarConstrucaoCivil();
  void GerarDeclaracaoFinal();
  // The municipality every condition of this layout names: the service's.
  bool NoMunicipio(const char* codigo) const { return NFSe->Servico.CodigoMunicipio == codigo; }
};

}  // namespace nfse::classic
