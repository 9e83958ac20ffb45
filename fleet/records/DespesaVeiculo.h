#pragma once
// TVeiculoDespesa: a maintenance or service bill of one vehicle, with the use-and-consumption products
// (TVeiculoDespesaProduto) it took from the main location. Every save moves that stock in the save's own
// batch: an insert takes the lines out, an update corrects what differs from the lines as read (also
// when only the lines changed), a delete gives back what was read with it. The payable of the expense
// (TTituloPagar of kind 1) is read and written in the same batch; a payable no longer open keeps its
// expense from being deleted.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/DateTime.h"
#include "stock/DocumentoComItens.h"

namespace qv::data {
class DataSet;
}

namespace qv::frota {

inline constexpr int kTipoDocumentoDespesaVeiculo = 1;

class TVeiculoDespesa : public qv::estoque::TDocumentoComItens {
 public:
  TVeiculoDespesa();
  // The number shown to users is the server's, per company.
  void DepoisDeInserir() override;
  void DepoisDeAtualizar() override;
  // The lines go with the expense in the database; the stock they took comes back.
  void DepoisDeApagar() override;
  void Atualiza(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;

  // The expense's payable, read now (inside the caller's batch); null when it has none yet.
  std::shared_ptr<qv::core::TClasseBase> TituloPagar() const;
  // A new open payable of the expense's supplier, value, description and date, due `vencimento`,
  // written in the caller's batch. Without a supplier the payable's own check refuses it.
  void IncluiTituloPagar(qv::data::Date vencimento) const;

  // The title's number: plate + "/Km:" + the km (no decimals when whole), at most 20 characters.
  static std::string NumeroTitulo(std::string_view placa, double km);
  // The due date the payable question proposes.
  static qv::data::Date VencimentoProposto(qv::data::Date hoje) { return hoje.AddDias(30); }

 private:
  void MovimentaEstoque(int operacao);
  bool estoqueMovido_ = false;
};

class TVeiculoDespesaProduto : public qv::core::TClasseBase {
 public:
  TVeiculoDespesaProduto();
};

// What the expense window offers of a product: the main location's use-and-consumption stock minus
// what the lines of the open expense already hold of it, plus what the expense took when it was read
// (the stock already reflects that). One tally per open expense: `Reinicia` on new, open and cancel.
class TSaldoLinhasDespesa {
 public:
  // `lidas`: the lines of the expense as read (product, quantity); empty for a new expense.
  void Reinicia(const std::vector<std::pair<std::int64_t, double>>& lidas = {});
  void Adiciona(std::int64_t produto, double quantidade);
  void Retira(std::int64_t produto, double quantidade);
  double Disponivel(std::int64_t produto, double estoquePrincipal) const;

 private:
  std::vector<std::pair<std::int64_t, double>> lidas_;
  std::vector<std::pair<std::int64_t, double>> linhas_;
};

// The main location's quantity among the rows of TConsulta::EstoqueProdutoUsoConsumo; 0 without one.
double EstoquePrincipalUsoConsumo(qv::data::DataSet& estoque);

inline constexpr std::string_view kQuantidadeMaiorQueEstoque = "Quantidade é maior que apresenta o estoque!";

}  // namespace qv::frota
