#pragma once
// TOrdemServico: the service order with its product and service lines, written with it in the
// caller's batch and read back in one request. It never moves stock: its products leave stock only
// through the NF-e made from it. The server numbers it (NUMEROORDEMSERVICO) and deletes its lines
// with it; an asset serviced by an order cannot be deleted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/ClasseBase.h"
#include "platform/data/DateTime.h"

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

// The search list's filters. A number excludes every other filter.
struct FiltroOrdemServico {
  std::optional<std::int64_t> numero;
  std::string destinatario;  // contained in the client's name
  std::string placa;         // contained in the vehicle's plate
  char status = 0;           // 0 all, 'A' open, 'F' finished
  std::optional<qv::data::Date> emissaoInicio, emissaoFim;
  std::optional<qv::data::Date> entregaInicio, entregaFim;
};
// The logged company's orders through PESQUISAORDEMSERVICO, by number; the cursor on the last row.
void PesquisaOrdensServico(const FiltroOrdemServico& filtro, qv::data::DataSet& cds);

// The list's texts: STATUS "A" "Aberta", "F" "Finalizada"; STATUSFINANCEIRO "N" "Não Recebida",
// "R" "Recebida"; anything else "Nenhum".
std::string_view TextoStatusOrdemServico(std::string_view status);
std::string_view TextoStatusFinanceiroOrdemServico(std::string_view status);
// The delivery shows overdue from the day after its date until the order is received.
bool EntregaAtrasada(const qv::data::Date& entrega, std::string_view statusFinanceiro, const qv::data::Date& hoje);

// "Finalizar Ordem Serviço", "Reabrir O.S não Faturadas" and the deletion of the order `codigo`:
// the state is checked on the order as read now, with its warning, and again inside the
// write's batch, so an order another workstation changed meanwhile is left as that one left it.
// An order not found does nothing.
void FinalizaOrdemServico(std::int64_t codigo);
void ReabreOrdemServico(std::int64_t codigo);
void ExcluiOrdemServico(std::int64_t codigo);

// The message shown when an asset used by an order is deleted.
inline constexpr std::string_view kBemUtilizadoEmOrdemServico =
    "Bem utilizado em ordem de serviço. Exclusão não permitida.";

// Registers the service order, its lines and the refusal of deleting a serviced asset.
void RegistraClassesOrdemServico();

}  // namespace qv::vendas
