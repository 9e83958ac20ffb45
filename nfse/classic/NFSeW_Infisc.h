#pragma once
// TNFSeW_Infisc: writes one note of the Infisc system, shaped like an NF-e: "NFS-e" holding "infNFSe" with
// the identification, the issuer, the taker, the construction and transport data, one "det" per service
// item, the totals and the instalments. Version 1.00 and version 1.1 follow the writer's version.

#include "nfse/classic/NFSeW.h"

namespace nfse::classic {

class TNFSeW_Infisc : public TNFSeWClass {
 public:
  explicit TNFSeW_Infisc(TNFSeW& owner) : TNFSeWClass(owner) {}
  std::string ObterNomeArquivo() override { return NomeArquivoPeloId(); }
  bool GerarXml() override;

  // The items' ISS bases and values summed while the items are written; the totals read them.
  double dTotBCISS = 0;
  double dTotISS = 0;

 protected:
  const char* NomeClasse() const override { return "TNFSeW_Infisc"; }

 private:
  // What both versions write before the items, each version's rows: the identification, the issuer's
  // group ("emit" or "prest") with its address and what follows it, the taker with its address.
  struct AberturaInfisc {
    const char* versao;
    std::span<const LinhaCampo> id;
    const char* emitente;
    std::span<const LinhaCampo> emitenteDados, emitenteEndereco, emitenteFim, tomadorEndereco, tomadorFim;
  };
  void GerarAbertura(const AberturaInfisc& a);
  void GerarV100();
  void GerarV110();
  void GerarObraETransporte();
  void GerarItensV100();
  void GerarItensV110();
  void EscreverIss(const TValores& v, bool v110);
};

}  // namespace nfse::classic
