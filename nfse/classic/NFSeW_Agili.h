#pragma once
// TNFSeW_Agili: writes one RPS of the Agili system: "Rps" holding one declaration with the RPS's
// identification, the provider, the taker, the intermediary, the construction, the tax fields, the values
// and the service list. Version 1.00 has a form of its own (negative code lists, sub-groups holding a
// "Codigo"); four municipalities change the item fields and the activity code's element.

#include "nfse/classic/NFSeW.h"

namespace nfse::classic {

class TNFSeW_Agili : public TNFSeWClass {
 public:
  explicit TNFSeW_Agili(TNFSeW& owner) : TNFSeWClass(owner) {}
  std::string ObterNomeArquivo() override { return NomeArquivoPeloId(); }
  bool GerarXml() override;

  // "99.9.9-9.99" for seven digits, the digits alone otherwise.
  static std::string CnaeFormatado(std::string_view cnae);
  // The item's law code as a number with "." before its last two digits ("1401" -> "14.01", "" -> "0").
  static std::string ItemLei116(std::string_view codigo);

 protected:
  const char* NomeClasse() const override { return "TNFSeW_Agili"; }

 private:
  bool V100() const { return VersaoNFSe == ve100; }
  void GerarIdentificacaoRps();
  void GerarPrestador();
  void GerarTomador();
  void GerarIntermediarioEObra();
  void GerarTributacao(int municipio);
  void GerarValores();
  void GerarServicos(int municipio);
  void CampoDocumento(const char* id, std::string_view documento);
};

}  // namespace nfse::classic
