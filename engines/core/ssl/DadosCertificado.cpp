/*
 * Holds certificate records and derives the holder's name, document and issuing authority from the
 * printed subject and issuer names.
 */
#include "engines/core/ssl/DadosCertificado.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

namespace dfe {

void TDadosCertificado::Clear() {
  NumeroSerie.clear();
  ThumbPrint.clear();
  // Must be emptied with the derived fields: SetSubjectName returns early on an equal value and
  // would leave them blank.
  FSubjectName.clear();
  FIssuerName.clear();
  RazaoSocial.clear();
  CNPJ.clear();
  Certificadora.clear();
  DataVenc = {};
  DataInicioValidade = {};
  Tipo = TSSLTipoCertificado::tpcDesconhecido;
  DERBase64.clear();
}

void TDadosCertificado::SetSubjectName(const std::string& v) {
  if (v == FSubjectName) return;
  FSubjectName = v;
  RazaoSocial.clear();
  CNPJ.clear();
  const size_t cn = v.find("CN=");
  if (cn == std::string::npos) return;
  const size_t start = cn + 3;
  // For "CN=ABC:" plus a document, start is 3 and colon 6: the name is "ABC" and the document
  // begins at 7.
  size_t colon = v.find(':', start);
  size_t end = colon;
  if (end == std::string::npos) end = v.find(',', start);
  if (end == std::string::npos) end = v.size();
  RazaoSocial = v.substr(start, end - start);
  if (colon != std::string::npos) {
    const std::string doc = qv::text::SemMascaraDocumento(v.substr(colon + 1, 14));
    // A number that fails both checks leaves CNPJ empty, which sends PreencherDados to the
    // alternative names.
    if (DFeUtil::ValidarCNPJ(doc) || DFeUtil::ValidarCPF(doc)) CNPJ = doc;
  }
}

void TDadosCertificado::SetIssuerName(const std::string& v) {
  if (v == FIssuerName) return;
  FIssuerName = v;
  Certificadora.clear();
  const size_t cn = v.find("CN=");
  if (cn == std::string::npos) return;
  const size_t start = cn + 3;
  // "CN=AC TESTE RFB G1, O=X" gives "AC TESTE".
  size_t end = v.find("RFB", start);
  if (end == std::string::npos) end = v.find(',', start);
  if (end == std::string::npos) end = v.size();
  Certificadora = std::string(qv::text::Apara(v.substr(start, end - start)));
}

TDadosCertificado& TListaCertificados::New() {
  // Each record has its own allocation, so the returned reference survives later insertions.
  FItens.push_back(std::make_unique<TDadosCertificado>());
  return *FItens.back();
}

void TListaCertificados::Add(std::unique_ptr<TDadosCertificado> item) { FItens.push_back(std::move(item)); }

}  // namespace dfe
