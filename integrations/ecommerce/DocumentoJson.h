#pragma once
// TDocumentoJson: a JSON value built member by member for the e-commerce platform, which wants
// its documents in a given member order, sometimes with a member name repeated (one "Payment" per
// payment line), every string in pure ASCII with the solidus escaped, and reals in the general
// form with at most 15 significant digits. The same document is also written as typed, for the
// exchange log.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qv::ecommerce {

class TDocumentoJson {
 public:
  enum class Tipo { Objeto, Lista, Texto, Inteiro, Real };

  static TDocumentoJson Objeto() { return TDocumentoJson(Tipo::Objeto); }
  static TDocumentoJson Lista() { return TDocumentoJson(Tipo::Lista); }
  static TDocumentoJson Texto(std::string v);
  static TDocumentoJson Inteiro(std::int64_t v);
  static TDocumentoJson Real(double v);

  // Appends a member (objects) even when one of the same name is there already.
  TDocumentoJson& Membro(std::string nome, TDocumentoJson valor);
  TDocumentoJson& Item(TDocumentoJson valor);

  Tipo TipoValor() const { return tipo_; }
  const std::vector<std::pair<std::string, TDocumentoJson>>& Membros() const { return membros_; }
  // The first member of that name; nullptr when there is none.
  const TDocumentoJson* Busca(const std::string& nome) const;

  // Compact, as it goes on the wire.
  std::string Envio() const;
  // Compact, with the text as typed: for the request log.
  std::string Legivel() const;

 private:
  explicit TDocumentoJson(Tipo t) : tipo_(t) {}
  void Escreve(std::string& out, bool ascii) const;

  Tipo tipo_;
  std::string texto_;
  std::int64_t inteiro_ = 0;
  double real_ = 0;
  std::vector<std::pair<std::string, TDocumentoJson>> membros_;
  std::vector<TDocumentoJson> itens_;
};

}  // namespace qv::ecommerce
