/*
 * Builds a JSON tree by value and turns it into text in two spellings. The factories fix a node's
 * kind in tipo_, and Membro and Item fill the node and return it, so calls can be chained. Envio
 * and Legivel both run Escreve and differ only in its ascii flag, so member order and numbers come
 * out alike in the two.
 */
#include "integrations/ecommerce/DocumentoJson.h"

#include "platform/data/JsonTexto.h"
#include "platform/text/Numero.h"

namespace qv::ecommerce {

TDocumentoJson TDocumentoJson::Texto(std::string v) {
  TDocumentoJson d(Tipo::Texto);
  d.texto_ = std::move(v);
  return d;
}

TDocumentoJson TDocumentoJson::Inteiro(std::int64_t v) {
  TDocumentoJson d(Tipo::Inteiro);
  d.inteiro_ = v;
  return d;
}

TDocumentoJson TDocumentoJson::Real(double v) {
  TDocumentoJson d(Tipo::Real);
  d.real_ = v;
  return d;
}

TDocumentoJson& TDocumentoJson::Membro(std::string nome, TDocumentoJson valor) {
  membros_.emplace_back(std::move(nome), std::move(valor));
  return *this;
}

TDocumentoJson& TDocumentoJson::Item(TDocumentoJson valor) {
  itens_.push_back(std::move(valor));
  return *this;
}

// The pointer looks into membros_: a later Membro on this node may move the elements and leave it
// dangling.
const TDocumentoJson* TDocumentoJson::Busca(const std::string& nome) const {
  for (const auto& [n, v] : membros_)
    if (n == nome) return &v;
  return nullptr;
}

std::string TDocumentoJson::Envio() const {
  std::string out;
  Escreve(out, true);
  return out;
}

std::string TDocumentoJson::Legivel() const {
  std::string out;
  Escreve(out, false);
  return out;
}

// The flag goes down the recursion and covers member names as well as values. Integers skip the
// 15-digit form, so 1234567890123456789 keeps all its digits.
void TDocumentoJson::Escreve(std::string& out, bool ascii) const {
  auto texto = [&](const std::string& s) {
    out += ascii ? qv::data::TextoJsonAscii(s) : qv::data::TextoJsonLegivel(s);
  };
  switch (tipo_) {
    case Tipo::Texto: texto(texto_); break;
    case Tipo::Inteiro: out += std::to_string(inteiro_); break;
    case Tipo::Real: out += qv::text::NumeroGeral(real_, 15); break;
    case Tipo::Lista: {
      out += '[';
      bool primeiro = true;
      for (const auto& i : itens_) {
        if (!primeiro) out += ',';
        primeiro = false;
        i.Escreve(out, ascii);
      }
      out += ']';
      break;
    }
    case Tipo::Objeto: {
      out += '{';
      bool primeiro = true;
      for (const auto& [n, v] : membros_) {
        if (!primeiro) out += ',';
        primeiro = false;
        texto(n);
        out += ':';
        v.Escreve(out, ascii);
      }
      out += '}';
      break;
    }
  }
}

}  // namespace qv::ecommerce
