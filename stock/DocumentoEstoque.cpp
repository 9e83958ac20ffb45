/*
 * Answers the stock writers' questions about a document by field or list name, either from maps in
 * memory or by forwarding to a domain object. The typed readers of the interface go through the
 * virtual GetCampo and GetCampoOld, so both kinds of document convert values with the same two
 * helpers. Lists come out as bare pointers to rows the document holds, so it must outlive them and
 * the list must not be refilled meanwhile.
 */
#include "stock/DocumentoEstoque.h"

#include "core/data/ClasseBase.h"

namespace qv::estoque {

namespace {
// Tries the integer reading first, then cuts a double toward zero, so 2.9 gives 2 and -2.9 gives
// -2; a value that is neither reads 0.
std::int64_t ComoInteiro(const Variant& v) {
  if (auto i = v.TryInt64()) return *i;
  if (auto d = v.TryDouble()) return static_cast<std::int64_t>(*d);
  return 0;
}
double ComoNumero(const Variant& v) { return v.TryDouble().value_or(0.0); }
}  // namespace

std::int64_t IDocumentoEstoque::Inteiro(std::string_view nome) const { return ComoInteiro(GetCampo(nome)); }
double IDocumentoEstoque::Numero(std::string_view nome) const { return ComoNumero(GetCampo(nome)); }
std::int64_t IDocumentoEstoque::InteiroOld(std::string_view nome) const { return ComoInteiro(GetCampoOld(nome)); }
double IDocumentoEstoque::NumeroOld(std::string_view nome) const { return ComoNumero(GetCampoOld(nome)); }

Variant TDocumentoEstoque::GetCampo(std::string_view nome) const {
  auto it = valores_.find(nome);
  return it == valores_.end() ? Variant() : it->second;
}

Variant TDocumentoEstoque::GetCampoOld(std::string_view nome) const {
  auto it = old_.find(nome);
  return it == old_.end() ? Variant() : it->second;
}

std::vector<const IDocumentoEstoque*> TDocumentoEstoque::Lista(std::string_view nome) const {
  std::vector<const IDocumentoEstoque*> r;
  if (auto it = listas_.find(nome); it != listas_.end())
    for (const auto& l : it->second) r.push_back(l.get());
  return r;
}

TDocumentoEstoque& TDocumentoEstoque::Set(std::string_view nome, Variant valor) {
  valores_.insert_or_assign(std::string(nome), std::move(valor));
  return *this;
}

TDocumentoEstoque& TDocumentoEstoque::SetOld(std::string_view nome, Variant valor) {
  old_.insert_or_assign(std::string(nome), std::move(valor));
  return *this;
}

TDocumentoEstoque& TDocumentoEstoque::SetAmbos(std::string_view nome, Variant valor) {
  // The old side gets a copy first, because the last step moves the value away.
  SetOld(nome, valor);
  return Set(nome, std::move(valor));
}

TDocumentoEstoque& TDocumentoEstoque::Adiciona(std::string_view lista, std::shared_ptr<TDocumentoEstoque> linha) {
  listas_[std::string(lista)].push_back(std::move(linha));
  return *this;
}

void TDocumentoEstoque::LimpaLista(std::string_view lista) {
  if (auto it = listas_.find(lista); it != listas_.end()) it->second.clear();
}

// Copies only this document's own fields; rows in its lists keep their old values until Carregado
// runs on them.
void TDocumentoEstoque::Carregado() { old_ = valores_; }

Variant TDocumentoClasse::GetCampo(std::string_view nome) const { return objeto_.GetCampo(nome); }
Variant TDocumentoClasse::GetCampoOld(std::string_view nome) const { return objeto_.GetCampoOld(nome); }
std::string TDocumentoClasse::Classe() const { return objeto_.NomeClasse(); }

std::vector<const IDocumentoEstoque*> TDocumentoClasse::Lista(std::string_view nome) const {
  std::vector<const IDocumentoEstoque*> r;
  if (auto it = listas_.find(nome); it != listas_.end())
    for (const auto& l : it->second) r.push_back(l.get());
  return r;
}

// Refills the list on each call and skips null objects. The wrappers keep plain references, not
// shares, so the objects must live as long as this document.
TDocumentoClasse& TDocumentoClasse::ComLista(std::string_view nome,
                                             const std::vector<std::shared_ptr<qv::core::TClasseBase>>& objetos) {
  auto& l = listas_[std::string(nome)];
  l.clear();
  for (const auto& o : objetos)
    if (o) l.push_back(std::make_unique<TDocumentoClasse>(*o));
  return *this;
}

}  // namespace qv::estoque
