#pragma once
// TOrdemServico: the service order with its product and service lines, written with it in the
// caller's batch and read back in one request. It never moves stock: its products leave stock only
// through the NF-e made from it. The server numbers it (NUMEROORDEMSERVICO) and deletes its lines
// with it; an asset serviced by an order cannot be deleted.

#include <string_view>

#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::vendas {

using qv::core::TListaObjetos;

class TOrdemServico : public qv::core::TClasseBase {
 public:
  TOrdemServico();

  // The lines as they were when the order was opened for editing (products and services mixed).
  const TListaObjetos& ItensOldOrdemServico() const { return ItensOld(); }
  // The lines read with the order, unless OSImportacao.
  TListaObjetos ListaProdutosOS;
  TListaObjetos ListaServicosOS;
  // TOrdemServicoProdutoImportacao rows, filled only when an NF-e is built from the order.
  TListaObjetos ListaItemImportacao;
  // True: a read loads the header only.
  bool OSImportacao = false;

  void SetListaProdutosOS(TListaObjetos v) { ListaProdutosOS = std::move(v); }
  void SetListaServicosOS(TListaObjetos v) { ListaServicosOS = std::move(v); }
  void SetListaItemImportacao(TListaObjetos v) { ListaItemImportacao = std::move(v); }
  void SetOSImportacao(bool v) { OSImportacao = v; }

  // The lines of one class (TOrdemServicoProduto or TOrdemServicoServico) to write, from its
  // dataset; the other class's lines stay. Rows without a key get keys in one server call.
  void preencheItens(std::string_view classeItem, qv::data::DataSet& cds);
  // The lines of one class as loaded: those missing from preencheItens' lines are deleted by the save.
  void preencheItensOld(std::string_view classeItem, qv::data::DataSet& cds);

  void DepoisDoRead() override;
  void AntesDeInserir() override;
  void AntesDePesquisar() override;
  void Insere(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;
  void Atualiza(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;
};

// The message shown when an asset used by an order is deleted.
inline constexpr std::string_view kBemUtilizadoEmOrdemServico =
    "Bem utilizado em ordem de serviço. Exclusão não permitida.";

// Registers the service order, its lines and the refusal of deleting a serviced asset.
void RegistraClassesOrdemServico();

}  // namespace qv::vendas
