/*
 * Writes an XML-DSig Signature element from four stored strings through a TGerador that each
 * TSignature owns. A caller fills or assigns the strings, runs GerarXML and reads the text from
 * the writer; no digest or signature is computed here. Each run empties the writer's text and
 * alerts first, so output and result belong to the last run alone.
 */
#include "fiscal/nfe/engine/Signature.h"

#include "fiscal/engine/DFeAuxiliar.h"
#include "fiscal/engine/Gerador.h"

namespace nfe {

namespace detail_signature {
constexpr const char* kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
}  // namespace detail_signature

TSignature::TSignature() : gerador_(std::make_unique<TGerador>()) {}
// Defined where Gerador.h is included: the header only forward-declares TGerador, and unique_ptr
// needs the complete type to delete it.
TSignature::~TSignature() = default;

void TSignature::Clear() {
  URI.clear();
  DigestValue.clear();
  SignatureValue.clear();
  X509Certificate.clear();
}

void TSignature::Assign(const TSignature& source) {
  URI = source.URI;
  DigestValue = source.DigestValue;
  SignatureValue = source.SignatureValue;
  X509Certificate = source.X509Certificate;
}

bool TSignature::GerarXML() {
  using dfeConversao::tcStr;
  using detail_signature::kC14N;
  TGerador& g = *gerador_;
  g.ArquivoFormatoXML.clear();
  g.ListaDeAlertas.clear();
  g.Opcoes.TagVaziaNoFormatoResumido = false;
  g.IgnorarTagIdentacao = std::string("|Reference URI|SignatureMethod|Transform Algorithm=\"") +
                          "http://www.w3.org/TR|/Transforms|/Reference|";
  g.wGrupo("Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"", "XS01");
  g.wGrupo("SignedInfo", "XS02");
  // A trailing " /" makes the element empty, so it has no closing call; the other groups are
  // closed by a name that starts with "/".
  g.wGrupo(std::string("CanonicalizationMethod Algorithm=\"") + kC14N + "\" /", "XS03");
  g.wGrupo("SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" /", "XS05");
  // Escaped because the value stands inside a quoted attribute.
  g.wGrupo("Reference URI=\"" + dfeAuxiliar::EscaparXML(URI) + "\"", "XS07");
  g.wGrupo("Transforms", "XS10");
  g.wGrupo("Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" /", "SX12");
  g.wGrupo(std::string("Transform Algorithm=\"") + kC14N + "\" /", "SX12");
  g.wGrupo("/Transforms");
  g.wGrupo("DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\" /", "XS15");
  g.wCampo(tcStr, "XS17", "DigestValue", 0, 999, 1, dfeAuxiliar::EscaparXML(DigestValue), "Digest Value", false);
  g.wGrupo("/Reference");
  g.wGrupo("/SignedInfo");
  g.wCampo(tcStr, "XS18", "SignatureValue", 0, 999, 1, dfeAuxiliar::EscaparXML(SignatureValue), "Signature Value", false);
  g.wGrupo("KeyInfo", "XS19");
  g.wGrupo("X509Data", "XS20");
  g.wCampo(tcStr, "XS21", "X509Certificate", 0, 999, 1, dfeAuxiliar::EscaparXML(X509Certificate), "X509 Certificate", false);
  g.wGrupo("/X509Data");
  g.wGrupo("/KeyInfo");
  g.wGrupo("/Signature");
  return g.ListaDeAlertas.empty();
}

}  // namespace nfe
