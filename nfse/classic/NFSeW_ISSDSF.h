#pragma once
// TNFSeW_ISSDSF and TNFSeW_Siat: the one flat "RPS" of the ISSDSF family (also CTA's), whose first child
// is the SHA-1 of the RPS's key data, then the provider, the RPS, the taker, the service, the telephones,
// the cancellation reason, the intermediary and the deduction and item lists. Siat writes the same
// document; the provider settles the four points where they part.

#include "nfse/classic/NFSeW.h"

namespace nfse::classic {

class TNFSeW_ISSDSF : public TNFSeWClass {
 public:
  explicit TNFSeW_ISSDSF(TNFSeW& owner) : TNFSeWClass(owner) {}
  std::string ObterNomeArquivo() override { return NomeArquivoPeloId(); }
  bool GerarXml() override;

  // The eleven fixed-width pieces the signature digests, as UTF-8 text; `situacao` is "N" or "C".
  static std::string TextoAssinatura(const TNFSe& n, const std::string& situacao);
  // The forty lower-case hex digits of the SHA-1 of that text in Windows-1252.
  static std::string Assinatura(const TNFSe& n, const std::string& situacao);

  // Filled while writing; the last write's values stay until the next.
  std::string Situacao;
  std::string TipoRecolhimento;

 protected:
  const char* NomeClasse() const override { return "TNFSeW_ISSDSF"; }

 private:
  void GerarListas();
};

class TNFSeW_Siat : public TNFSeW_ISSDSF {
 public:
  using TNFSeW_ISSDSF::TNFSeW_ISSDSF;

 protected:
  const char* NomeClasse() const override { return "TNFSeW_Siat"; }
};

}  // namespace nfse::classic
