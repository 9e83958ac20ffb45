#include "engines/core/ssl/Signature.h"

#include "engines/core/DFeAuxiliar.h"

namespace dfe {

void TSignature::Clear() {
  URI.clear();
  DigestValue.clear();
  SignatureValue.clear();
  X509Certificate.clear();
  Digest = DFeUtil::dgstSHA1;
}

void TSignature::Assign(const TSignature& Source) {
  URI = Source.URI;
  DigestValue = Source.DigestValue;
  SignatureValue = Source.SignatureValue;
  X509Certificate = Source.X509Certificate;
  Digest = Source.Digest;
}

bool TSignature::GerarXML() {
  using dfeConversao::tcStr;
  constexpr const char* c14n = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
  const DFeUtil::AlgoritmosAssinatura nomes = DFeUtil::Algoritmos(Digest);
  Gerador.ArquivoFormatoXML.clear();
  Gerador.ListaDeAlertas.clear();
  // The tag path belongs to one writing: the empty elements and the groups opened with attributes
  // never leave it, so kept from one writing to the next it would grow with every document and
  // carry old tags into the alerts.
  Gerador.TagNivel.clear();
  Gerador.Opcoes.TagVaziaNoFormatoResumido = false;
  // The empty elements are written as groups; these entries keep their indentation level.
  Gerador.IgnorarTagIdentacao =
      "|Reference URI|SignatureMethod|Transform Algorithm=\"http://www.w3.org/TR/|/Transforms|/Reference|";

  Gerador.wGrupo("Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"", "XS01");
  Gerador.wGrupo("SignedInfo", "XS02");
  Gerador.wGrupo(std::string("CanonicalizationMethod Algorithm=\"") + c14n + "\" /", "XS03");
  Gerador.wGrupo("SignatureMethod Algorithm=\"" + std::string(nomes.assinatura) + "\" /", "XS05");
  Gerador.wGrupo("Reference URI=\"" + dfeAuxiliar::EscaparXML(URI) + "\"", "XS07");
  Gerador.wGrupo("Transforms", "XS10");
  Gerador.wGrupo("Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" /", "SX12");
  Gerador.wGrupo(std::string("Transform Algorithm=\"") + c14n + "\" /", "SX12");
  Gerador.wGrupo("/Transforms");
  Gerador.wGrupo("DigestMethod Algorithm=\"" + std::string(nomes.digest) + "\" /", "XS15");
  Gerador.wCampo(tcStr, "XS17", "DigestValue", 0, 999, 1, dfeAuxiliar::EscaparXML(DigestValue), "Valor do resumo", false);
  Gerador.wGrupo("/Reference");
  Gerador.wGrupo("/SignedInfo");
  Gerador.wCampo(tcStr, "XS18", "SignatureValue", 0, 999, 1, dfeAuxiliar::EscaparXML(SignatureValue), "Valor da assinatura", false);
  Gerador.wGrupo("KeyInfo", "XS19");
  Gerador.wGrupo("X509Data", "XS20");
  Gerador.wCampo(tcStr, "XS21", "X509Certificate", 0, 999, 1, dfeAuxiliar::EscaparXML(X509Certificate), "X509 Certificate", false);
  Gerador.wGrupo("/X509Data");
  Gerador.wGrupo("/KeyInfo");
  Gerador.wGrupo("/Signature");
  return Gerador.ListaDeAlertas.empty();
}

}  // namespace dfe
