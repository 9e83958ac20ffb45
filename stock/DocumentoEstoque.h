#pragma once
// What the stock writers read of a document: its fields as they are and as they were loaded, and
// its named lists of rows (items, items as loaded, an item's traceability rows). Documents of other
// modules plug in through TDocumentoClasse; plain records and tests use TDocumentoEstoque.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Variant.h"

namespace qv::core {
class TClasseBase;
}

namespace qv::estoque {

using qv::data::Variant;

// List names the writers ask for.
inline constexpr std::string_view kItens = "ITENS";
inline constexpr std::string_view kItensOld = "ITENSOLD";
inline constexpr std::string_view kRastreabilidade = "RASTREABILIDADE";
inline constexpr std::string_view kRastreabilidadeOld = "RASTREABILIDADEOLD";
// A production's produced-product rows and its components.
inline constexpr std::string_view kProdutos = "PRODUTOS";
inline constexpr std::string_view kInsumos = "INSUMOS";

class IDocumentoEstoque {
 public:
  virtual ~IDocumentoEstoque() = default;
  // Unknown names read Empty (so "" and 0).
  virtual Variant GetCampo(std::string_view nome) const = 0;
  virtual Variant GetCampoOld(std::string_view nome) const = 0;
  // The row's class (items of other classes are skipped where a writer says so).
  virtual std::string Classe() const = 0;
  virtual std::vector<const IDocumentoEstoque*> Lista(std::string_view nome) const = 0;

  std::string Texto(std::string_view nome) const { return GetCampo(nome).AsString(); }
  std::int64_t Inteiro(std::string_view nome) const;
  double Numero(std::string_view nome) const;
  std::int64_t InteiroOld(std::string_view nome) const;
  double NumeroOld(std::string_view nome) const;
};

// A document held in memory.
class TDocumentoEstoque : public IDocumentoEstoque {
 public:
  explicit TDocumentoEstoque(std::string classe = {}) : classe_(std::move(classe)) {}

  Variant GetCampo(std::string_view nome) const override;
  Variant GetCampoOld(std::string_view nome) const override;
  std::string Classe() const override { return classe_; }
  std::vector<const IDocumentoEstoque*> Lista(std::string_view nome) const override;

  TDocumentoEstoque& Set(std::string_view nome, Variant valor);
  TDocumentoEstoque& SetOld(std::string_view nome, Variant valor);
  // Both the value and the value as loaded.
  TDocumentoEstoque& SetAmbos(std::string_view nome, Variant valor);
  TDocumentoEstoque& Adiciona(std::string_view lista, std::shared_ptr<TDocumentoEstoque> linha);
  void LimpaLista(std::string_view lista);
  // Values become the values as loaded (after a save).
  void Carregado();

 private:
  std::string classe_;
  std::map<std::string, Variant, std::less<>> valores_;
  std::map<std::string, Variant, std::less<>> old_;
  std::map<std::string, std::vector<std::shared_ptr<TDocumentoEstoque>>, std::less<>> listas_;
};

// A domain object with the lists the caller names (its items, its items as loaded...).
class TDocumentoClasse : public IDocumentoEstoque {
 public:
  explicit TDocumentoClasse(const qv::core::TClasseBase& objeto) : objeto_(objeto) {}
  Variant GetCampo(std::string_view nome) const override;
  Variant GetCampoOld(std::string_view nome) const override;
  std::string Classe() const override;
  std::vector<const IDocumentoEstoque*> Lista(std::string_view nome) const override;

  // Rows of a list; each object is wrapped in a TDocumentoClasse of its own.
  TDocumentoClasse& ComLista(std::string_view nome,
                             const std::vector<std::shared_ptr<qv::core::TClasseBase>>& objetos);

 private:
  const qv::core::TClasseBase& objeto_;
  std::map<std::string, std::vector<std::unique_ptr<TDocumentoClasse>>, std::less<>> listas_;
};

}  // namespace qv::estoque
