#include "fiscal/nfe/registro/OrigemNFe.h"
#include "sales/Pedido.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/base/Erros.h"
#include "core/data/ClasseDeCima.h"
#include "core/data/RegistroClasses.h"
#include "stock/PapeisPedido.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "sales/DemonstrativoLocacao.h"
#include "sales/ItensVenda.h"
#include "sales/Orcamento.h"
#include "sales/OrdemServico.h"
#include "stock/ControleEstoque.h"
#include "stock/ControleEstoqueReserva.h"
#include "stock/DocumentoEstoque.h"
#include "sales/OrigensNFeVendas.h"

namespace qv::vendas {

using qv::core::TClasseBase;
using qv::data::Variant;

namespace {

void Consulta(const std::string& sql, qv::data::DataSet& cds) {
  if (cds.Active()) cds.EmptyDataSet();
  qv::core::TDAOConexao::Instancia()->SQLOpenExecute(sql, qv::core::DestinoSQL(cds), "TPedido");
  cds.First();
}

}  // namespace

bool EmpresaRegimeMei() {
  constexpr int kRegimeMei = 4;
  const auto* dao = qv::core::TDAOConexao::Instancia();
  const std::string tipo = dao ? dao->CampoEmpresa("TIPOIMPOSTO") : std::string();
  return !tipo.empty() && qv::text::LeInteiro<int>(tipo).value_or(0) == kRegimeMei;
}

std::string_view TextoStatusAndamento(std::int64_t status) {
  static constexpr std::string_view kTextos[] = {"Aberto",           "Cancelado",     "Aguardando Pagamento",
                                                 "Faturado",         "Doc. Fiscal Emit.", "Em Separação",
                                                 "Em Transporte",    "Entregue"};
  return status >= 1 && status <= 8 ? kTextos[status - 1] : " - ";
}

TPedido::TPedido() : TClasseBase("TPedido") {}

void TPedido::preencheItens(std::string_view classeItem, qv::data::DataSet& cds) {
  PreencheItensVenda(*this, classeItem, cds, "CODIGOPEDIDO", "Erro no preenchimento do Pedido");
}

void TPedido::preencheItensOld(std::string_view classeItem, const qv::data::DataSet& cds) {
  PreencheItensOldVenda(*this, classeItem, const_cast<qv::data::DataSet&>(cds));
}

void TPedido::PesquisaDadosPedidoAtualizacaoTray(qv::data::DataSet& cds, const std::vector<std::int64_t>& codigos) {
  std::string lista;
  for (auto c : codigos) lista += (lista.empty() ? "" : ", ") + std::to_string(c);
  if (lista.empty()) lista = "0";
  Consulta(" SELECT  CODIGO,  DATAENTREGA,  CODIGOENVIO,  DATAENVIO,  DATAPAGAMENTO,  STATUSTRAY,  NOMETIPOPAGAMENTO, "
           " VALOR,  DESCRICAOPAGAMENTO,  DATANFE,  NUMERONFE,  SERIENFE,  TOTALNFE,  CHAVEACESSO,  XMLNFE, "
           " IDPEDIDOTRAY  FROM PESQUISADADOSPEDIDOATUALIZACAOTRAY  WHERE  CODIGO IN ( " + lista + " )   ORDER BY 1 ",
           cds);
}

void TPedido::PesquisaPedidoIntegradosTray(qv::data::DataSet& cds) {
  Consulta(" SELECT  CODIGO,  NUMEROPEDIDO,  CODDESTINATARIO,  CODEXDESTINATARIO,  NOMEDESTINATARIO,  DATAEMISSAO, "
           " DATAENTREGA,  STATUS,  STATUSFINANCEIRO,  STATUSANDAMENTO,  VALORBRUTO,  VALORFRETE,  VALORDESCONTO, "
           " VALORLIQUIDO,  IDPEDIDOTRAY,  PEDIDOATUALIZADO  FROM PESQUISA_PEDIDO_INTEGRADOS_TRAY(" +
               std::to_string(qv::core::SessaoAtiva().IDEmpresa()) + ") ",
           cds);
}

void TPedido::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  listItem_.clear();
  if (PedidoImportacao && PedidoImportacaoXml) return;
  TClasseBase itens("TPedidoItem");
  itens.SetFiltro("CODIGOPEDIDO", qv::core::tcIgual, GetCampo("CODIGO"));
  listItem_ = itens.BDToList();
}

bool TPedido::LeComItens(std::int64_t codigo) {
  if (codigo <= 0) return false;
  if (PedidoImportacao && PedidoImportacaoXml) return Read(std::to_string(codigo));
  TClasseBase itens("TPedidoItem");
  TListaObjetos lidos;
  bool juntos = false;
  const bool achou = LeComFilhos(
      codigo,
      [&] {
        itens.SetFiltro("CODIGOPEDIDO", qv::core::tcIgual, Variant(codigo));
        itens.BDToList(lidos);
      },
      juntos);
  if (juntos) listItem_ = achou ? std::move(lidos) : TListaObjetos();
  return achou;
}

void TPedido::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  const auto& s = qv::core::SessaoAtiva();
  SetCampo("CODEMPRESA", s.IDEmpresa());
  SetCampo("USUARIO", s.IDUsuario());
  // A number the window did not take yet is the server's: its counter gives it as the row is written.
}

void TPedido::NumeroLido::Linha(const std::vector<qv::data::Variant>& valores) {
  if (!valores.empty() && !valores.front().IsNull()) pedido->SetCampo("NUMEROPEDIDO", valores.front());
}

void TPedido::DepoisDeInserir() {
  TClasseBase::DepoisDeInserir();
  // The number the server gave comes back in the save's own request, after its writes.
  if (GetCampo("NUMEROPEDIDO").TryInt64().value_or(0) <= 0)
    ConsultaAposComiteComChave(
        {ConverteClasseToSQL(" SELECT TPedido.NUMEROPEDIDO FROM TPedido WHERE TPedido.CODIGO = "), ""}, numeroLido_);
}

void TPedido::Insere(std::string_view, std::string_view) { TClasseBase::Insere("CODIGO", "CODIGOPEDIDO"); }

void TPedido::Atualiza(std::string_view, std::string_view) { TClasseBase::Atualiza("CODIGO", "CODIGOPEDIDO"); }

void TPedido::MovimentaEstoque() {
  qv::estoque::TDocumentoClasse doc(*this);
  doc.ComLista(qv::estoque::kItens, listItem_);
  if (EmpresaRegimeMei())
    qv::estoque::TControleEstoque::BaixaEstoque(qv::estoque::Pedido{doc});
  else
    qv::estoque::TControleEstoqueReserva::BaixaEstoque(qv::estoque::Pedido{doc}, "G");
}

void TPedido::DepoisDeAtualizar() {
  TClasseBase::DepoisDeAtualizar();
  MovimentaEstoque();
}

// The delete runs the writer of the regime as an update does: the window sets the flag to "N" before
// deleting, so goods taken out by "reserve without billing" come back in regime 4 too.
void TPedido::DepoisDeApagar() {
  TClasseBase::DepoisDeApagar();
  MovimentaEstoque();
  // The quotation this order was made from can be made into an order again.
  ReabreOrcamentosDoPedido(GetCampo("CODIGO").AsInt64());
}

TPedidoStatusAndamento::TPedidoStatusAndamento() : TClasseBase("TPedidoStatusAndamento") {}

void TPedidoStatusAndamento::PesquisaPedidoStatusAndamentoInserir(qv::data::DataSet& cds) {
  // The logged company's statuses not yet sent, as its sibling below reads the ones it sent.
  Consulta(" SELECT  CODIGO,  DESCRICAO  FROM PESQUISA_PED_STATUS_ANDAM_INSERIR_TRAY(" +
               std::to_string(qv::core::SessaoAtiva().IDEmpresa()) + ")  ",
           cds);
}

void TPedidoStatusAndamento::PesquisaPedidoStatusAndamentoTray(qv::data::DataSet& cds) {
  Consulta(" SELECT  CODIGO,  STATUSPEDIDO,  DESCRICAOSTATUSPEDIDO,  IDTRAY "
           " FROM PESQUISA_PED_STATUS_ANDAM_INTEGRADO_TRAY(" +
               std::to_string(qv::core::SessaoAtiva().IDEmpresa()) + ")  ",
           cds);
}

void RegistraClassesVendas() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TPedido>("TPedido");
  OrigemNFePedido();  // the note knows the orders as an origin of its own
  // TPedidoStatusAndamento is not registered: the progress statuses are an auxiliary table the
  // program's start caches (app's floor), so its rows are read on no room's floor.
  if (!TRegistroClasses::Registrada("TPedidoItem"))
    TRegistroClasses::Registra("TPedidoItem", [] { return std::make_unique<TClasseBase>("TPedidoItem"); });
  // The fleet's load lists and routes read the orders and their lines through its roles.
  qv::core::TClasseDeCima<qv::estoque::PapelPedido>::Instala<TPedido>();
  qv::core::TClasseDeCima<qv::estoque::PapelPedidoItem>::Instala(
      [] { return TRegistroClasses::CriaOuGenerica("TPedidoItem"); });
  RegistraClassesOrdemServico();
  RegistraClassesDemonstrativoLocacao();
}

}  // namespace qv::vendas
