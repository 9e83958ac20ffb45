#include "purchases/PedidoCompra.h"

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "finance/receber/Lote.h"
#include "platform/data/Currency.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"

namespace qv::compras {

using qv::core::TClasseBase;
using qv::data::Variant;

namespace {

constexpr std::string_view kItem = "TPedidoCompraItem";

std::int64_t Inteiro(const TClasseBase& o, std::string_view campo) { return o.GetCampo(campo).TryInt64().value_or(0); }

void Aviso(const std::string& texto) { qv::core::API::raiseException(texto); }

std::unique_ptr<TPedidoCompra> LePedido(std::int64_t codigo) {
  auto p = std::make_unique<TPedidoCompra>();
  if (codigo <= 0 || !p->Read(std::to_string(codigo))) Aviso("Informe pedido de compra para continuar!");
  return p;
}

}  // namespace

TPedidoCompra::TPedidoCompra() : TClasseBase("TPedidoCompra") {}

void TPedidoCompra::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("CODEMPRESA", qv::core::EmpresaLogada());
  SetCampo("USUARIO", qv::core::UsuarioLogado());
}

void TPedidoCompra::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  if (!FiltroByName("CODEMPRESA")) SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
}

void TPedidoCompra::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  TClasseBase leitor{kItem};
  leitor.SetFiltro("CODIGOPEDIDOCOMPRA", qv::core::tcIgual, GetCampo("CODIGO"));
  ListItem = leitor.BDToList();
  std::stable_sort(ListItem.begin(), ListItem.end(),
                   [](const auto& a, const auto& b) { return Inteiro(*a, "ORDEMITEM") < Inteiro(*b, "ORDEMITEM"); });
}

void TPedidoCompra::Insere(std::string_view, std::string_view) { TClasseBase::Insere("CODIGO", "CODIGOPEDIDOCOMPRA"); }
void TPedidoCompra::Atualiza(std::string_view, std::string_view) {
  TClasseBase::Atualiza("CODIGO", "CODIGOPEDIDOCOMPRA");
}

void TPedidoCompra::preencheItens(std::string_view objetoitem, qv::data::DataSet& cds) {
  for (const auto& o : ItensOldPedidoCompra) AddItemOld(o);
  const std::int64_t codigo = Inteiro(*this, "CODIGO");
  for (cds.First(); !cds.Eof(); cds.Next()) {
    auto item = std::make_shared<TClasseBase>(std::string(objetoitem));
    item->ClientDatasetToObjeto(cds);
    if (codigo > 0) item->SetCampo("CODIGOPEDIDOCOMPRA", codigo);
    if (!item->Valida()) {
      // A new order's key is drawn when it is saved, and its items are bound to it then.
      std::string faltam;
      const auto* ligacao = item->CampoByName("CODIGOPEDIDOCOMPRA");
      for (const auto& e : item->Erro())
        if (codigo > 0 || !ligacao || e != ligacao->Descricao()) faltam += (faltam.empty() ? "" : "\r") + e;
      if (!faltam.empty()) throw qv::core::AppError("Erro no preenchimento do Pedido Compra", faltam);
    }
    AddItem(item);
  }
}

void TPedidoCompra::preencheItensOld(std::string_view objetoitem, const qv::data::DataSet& cds) {
  auto& ds = const_cast<qv::data::DataSet&>(cds);
  for (ds.First(); !ds.Eof(); ds.Next()) {
    auto item = std::make_shared<TClasseBase>(std::string(objetoitem));
    item->ClientDatasetToObjeto(ds);
    ItensOldPedidoCompra.push_back(item);
  }
}

void TPedidoCompra::PesquisaPedidoCompraComparacaoNota(std::int64_t pCodigo, qv::data::DataSet& pCds) {
  if (pCds.Active()) pCds.EmptyDataSet();
  qv::core::TDAOConexao::Instancia()->SQLOpenExecute(
      "SELECT PEDIDOCOMPRA, CONTROLE, QUANTIDADE FROM PESQUISAPEDIDOCOMPRACOMPARACAONOTA WHERE PEDIDOCOMPRA = " +
          std::to_string(pCodigo) + " AND CODEMPRESA = " + std::to_string(qv::core::EmpresaLogada()) +
          " ORDER BY CONTROLE",
      qv::core::DestinoSQL(pCds), "TPedidoCompra");
  pCds.First();
}

namespace pedidoscompra {

double Total(qv::data::DataSet& itens) {
  qv::data::Currency total;
  for (itens.First(); !itens.Eof(); itens.Next())
    total = total + qv::data::Currency::FromDouble(itens.FieldByName("VALORTOTAL").AsFloat());
  return total.ToDouble();
}

std::int64_t Grava(TPedidoCompra& pedido, qv::data::DataSet& itens, bool novo) {
  if (itens.IsEmpty()) Aviso("Pedido de Compra sem itens!");
  if (!novo) {
    TPedidoCompra atual;
    if (atual.Read(std::to_string(Inteiro(pedido, "CODIGO"))) && atual.GetCampo("STATUS").AsString() == "F")
      Aviso("Pedido de Compra já Finalizado.\r\nAlteração não permitida.");
  }
  pedido.SetCampo("TOTAL", Total(itens));
  qv::finance::receber::EmLoteRepassando("TPedidoCompra", [&] {
    if (novo) {
      // The order's key is drawn in the save's own request; its items bind it.
      if (pedido.GetCampo("STATUS").AsString().empty()) pedido.SetCampo("STATUS", "A");
      pedido.preencheItens(kItem, itens);
      pedido.Insere();
      if (!pedido.Ferro().empty()) throw qv::core::AppError("Erro ao Incluir", pedido.Ferro().front());
    } else {
      pedido.preencheItens(kItem, itens);
      pedido.Valida();
      pedido.Atualiza();
      if (!pedido.Ferro().empty()) throw qv::core::AppError("Erro ao Alterar", pedido.Ferro().front());
    }
  });
  return Inteiro(pedido, "CODIGO");
}

namespace {
void MudaStatus(std::int64_t codigo, const char* novo, const char* recusa) {
  auto p = LePedido(codigo);
  if (p->GetCampo("STATUS").AsString() == novo) Aviso(recusa);
  p->SetCampo("STATUS", std::string(novo));
  qv::finance::receber::EmLoteRepassando("TPedidoCompra", [&] {
    p->Atualiza();
    if (!p->Ferro().empty()) throw qv::core::AppError("Erro ao Alterar", p->Ferro().front());
  });
}
}  // namespace

void Finaliza(std::int64_t codigo) { MudaStatus(codigo, "F", "Pedido de compra já finalizado."); }
void Reabre(std::int64_t codigo) { MudaStatus(codigo, "A", "Pedido de compra já está em aberto."); }

void Exclui(std::int64_t codigo) {
  auto p = LePedido(codigo);
  if (p->GetCampo("STATUS").AsString() == "F") Aviso("Pedido de compra já finalizado. Exclusão não permitida.");
  qv::finance::receber::EmLoteRepassando("TPedidoCompra", [&] {
    for (const auto& i : p->ListItem) i->Apagar();
    p->Apagar();
  });
}

std::string NomeArquivoPdf(std::int64_t numero, const std::string& nome) {
  return "Ped.Compra." + std::to_string(numero) + "-" + qv::text::NomeArquivoSeguro(nome) + ".pdf";
}

}  // namespace pedidoscompra

}  // namespace qv::compras
