/*
 * Reads, saves and searches service orders and takes them through finishing, reopening and
 * deletion. Each of those three actions is checked twice: on a header read just before, which
 * gives the user an immediate warning, and by a server function that EmLoteDaOrdem puts ahead of
 * the write in the same batch. RegistraClassesOrdemServico must run before them, since it ties the
 * server's error names to the messages shown. Insertions and searches take the company from the
 * active session.
 */
#include "fiscal/nfe/registro/OrigemNFe.h"
#include "sales/OrdemServico.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/data/RegistroClasses.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"
#include "sales/ItensVenda.h"
#include "sales/OrigensNFeVendas.h"
#include "sales/OrigemNFSeOrdemServico.h"

namespace qv::vendas {

using qv::core::TClasseBase;
using qv::data::Variant;

TOrdemServico::TOrdemServico() : TClasseBase("TOrdemServico") {}

void TOrdemServico::preencheItens(std::string_view classeItem, qv::data::DataSet& cds) {
  PreencheItensVenda(*this, classeItem, cds, "CODIGOORDEMSERVICO", "Erro no preenchimento da Ordem de Serviço");
}

void TOrdemServico::preencheItensOld(std::string_view classeItem, qv::data::DataSet& cds) {
  PreencheItensOldVenda(*this, classeItem, cds);
}

void TOrdemServico::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  ListaProdutosOS.clear();
  ListaServicosOS.clear();
  // The return comes after both lists are cleared, so a header-only read does not leave lines from
  // an earlier one behind.
  if (OSImportacao) return;
  const Variant codigo = GetCampo("CODIGO");
  // The readers hold the queued selects' targets until the batch is answered.
  TClasseBase produtos("TOrdemServicoProduto");
  TClasseBase servicos("TOrdemServicoServico");
  // Both selects travel in one request and their lists are filled when it is answered, so neither
  // list can be relied on inside the lambda.
  qv::core::EmUmPedido([&] {
    produtos.SetFiltro("CODIGOORDEMSERVICO", qv::core::tcIgual, codigo, {}, true);
    produtos.BDToList(ListaProdutosOS);
    servicos.SetFiltro("CODIGOORDEMSERVICO", qv::core::tcIgual, codigo, {}, true);
    servicos.BDToList(ListaServicosOS);
  });
}

void TOrdemServico::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  const auto& s = qv::core::SessaoAtiva();
  SetCampo("CODEMPRESA", s.IDEmpresa());
  SetCampo("USUARIO", s.IDUsuario());
}

// Limits searches made through this class to the logged company. PesquisaOrdensServico goes
// through TConsulta instead and therefore sets the same filter itself.
void TOrdemServico::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()));
}

// The link fields are fixed here and in Atualiza, whatever the caller passes, because the lines
// point to their order through CODIGOORDEMSERVICO.
void TOrdemServico::Insere(std::string_view, std::string_view) { TClasseBase::Insere("CODIGO", "CODIGOORDEMSERVICO"); }

void TOrdemServico::Atualiza(std::string_view, std::string_view) {
  TClasseBase::Atualiza("CODIGO", "CODIGOORDEMSERVICO");
}

void PesquisaOrdensServico(const FiltroOrdemServico& filtro, qv::data::DataSet& cds) {
  using qv::core::ftDate;
  using qv::core::ftInteger;
  using qv::core::ftString;
  using qv::core::tcIgual;
  using qv::core::tcLike;
  qv::reports::TConsulta q;
  q.SetFiltroView("CODEMPRESA", ftInteger, tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()));
  if (filtro.numero) {
    q.SetFiltroView("NUMEROORDEMSERVICO", ftInteger, tcIgual, Variant(*filtro.numero));
  } else {
    // Without a number the filters add up: destinatario "ana" with status 'A' gives the open
    // orders of matching clients. A quotation search differs, as a name there shuts out status and
    // dates.
    if (!filtro.destinatario.empty())
      q.SetFiltroView("NOMEDESTINATARIO", ftString, tcLike, Variant(filtro.destinatario));
    if (!filtro.placa.empty()) q.SetFiltroView("PLACAVEICULOBEM", ftString, tcLike, Variant(filtro.placa));
    if (filtro.status) q.SetFiltroView("STATUS", ftString, tcIgual, Variant(std::string(1, filtro.status)));
    // Each date range needs both of its ends; a lone start or end adds no filter.
    if (filtro.emissaoInicio && filtro.emissaoFim)
      q.SetFiltroView("DATAEMISSAO", ftDate, qv::core::tcBetween, Variant(*filtro.emissaoInicio),
                      Variant(*filtro.emissaoFim));
    if (filtro.entregaInicio && filtro.entregaFim)
      q.SetFiltroView("DATAENTREGA", ftDate, qv::core::tcBetween, Variant(*filtro.entregaInicio),
                      Variant(*filtro.entregaFim));
  }
  if (cds.Active()) cds.EmptyDataSet();
  q.pesquisaOrdemServico(cds);
  if (cds.Active() && !cds.IsEmpty()) cds.Last();
}

std::string_view TextoStatusOrdemServico(std::string_view status) {
  const std::string s = qv::text::Maiusculas(std::string(status));
  // The view returned points to a string literal and not to the local s, so it stays valid after
  // the call. Upper-casing first makes "f" read as "Finalizada" too.
  return s == "A" ? "Aberta" : s == "F" ? "Finalizada" : "Nenhum";
}

std::string_view TextoStatusFinanceiroOrdemServico(std::string_view status) {
  return status == "N" ? "Não Recebida" : status == "R" ? "Recebida" : "Nenhum";
}

// A delivery due on the 10th gives false on the 10th and true on the 11th, unless the financial
// status is "R". A zero date means no delivery date and is not late on any day.
bool EntregaAtrasada(const qv::data::Date& entrega, std::string_view statusFinanceiro, const qv::data::Date& hoje) {
  return !entrega.IsZero() && entrega < hoje && statusFinanceiro != "R";
}

namespace {

// The order as stored now, header only; nullptr when it is gone.
std::unique_ptr<TOrdemServico> OrdemLida(std::int64_t codigo) {
  auto o = std::make_unique<TOrdemServico>();
  // Must be set before Read, because DepoisDoRead looks at it to decide whether to query the
  // lines.
  o->OSImportacao = true;
  if (codigo <= 0 || !o->Read(std::to_string(codigo))) return nullptr;
  return o;
}

// The guard and `escreve` in one batch, sent under the order's module.
void EmLoteDaOrdem(std::int64_t codigo, const char* acao, const std::function<void()>& escreve) {
  // The check precedes escreve so that a refusal by the server comes before the write. The word in
  // acao also appears in brackets in the error names registered at the end, so a new action needs
  // a message there as well.
  qv::core::EmLote("TOrdemServico", [&] {
    qv::core::GatewaySQL().Executa(
        "SELECT ordem_servico_confere_status(" + std::to_string(codigo) + ", '" + acao + "')", "TOrdemServico");
    escreve();
  });
}

// Upper-cased so that a stored "f" meets the same tests as "F".
std::string Status(const TClasseBase& o, std::string_view campo) {
  return qv::text::Maiusculas(o.GetCampo(campo).AsString());
}

void MudaStatus(std::int64_t codigo, const char* acao, const char* novo) {
  auto o = OrdemLida(codigo);
  EmLoteDaOrdem(codigo, acao, [&] {
    o->SetCampo("STATUS", novo);
    o->Atualiza();
  });
}

}  // namespace

void FinalizaOrdemServico(std::int64_t codigo) {
  auto o = OrdemLida(codigo);
  if (!o) return;
  if (Status(*o, "STATUS") == "F") throw qv::core::AppError("Atenção", "Ordem de serviço já finalizada.");
  MudaStatus(codigo, "FINALIZAR", "F");
}

void ReabreOrdemServico(std::int64_t codigo) {
  auto o = OrdemLida(codigo);
  if (!o) return;
  if (Status(*o, "STATUS") == "A") throw qv::core::AppError("Atenção", "Ordem de serviço aberta. Não é possível Reabrir.");
  // Being finished is not enough to reopen: "F" with "N" passes, while "F" with "R" is refused
  // because the order has been received.
  if (Status(*o, "STATUSFINANCEIRO") == "R")
    throw qv::core::AppError("Atenção", "Ordem de serviço já faturada. Não é possível Reabrir.");
  MudaStatus(codigo, "REABRIR", "A");
}

void ExcluiOrdemServico(std::int64_t codigo) {
  auto o = OrdemLida(codigo);
  if (!o) return;
  // A finished order has to be reopened before it can be deleted. As reopening refuses a received
  // one, an order with "F" and "R" cannot be deleted by this route.
  if (Status(*o, "STATUS") == "F")
    throw qv::core::AppError("Atenção", "Ordem de serviço já finalizada. Exclusão não permitida.");
  // Its lines and payment lines go with it by the server's rule.
  EmLoteDaOrdem(codigo, "EXCLUIR", [&] { o->Apagar(); });
}

void RegistraClassesOrdemServico() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TOrdemServico>("TOrdemServico");
  OrigemNFeOrdemServico();
  // An NFS-e issued from the order writes its key into it.
  OrigemNFSeOrdemServico();
  // The lambda copies the pointer linha, which names a string literal, so the factory can still
  // use it long after the loop has ended. A class already registered keeps its factory.
  for (const char* linha : {"TOrdemServicoProduto", "TOrdemServicoServico", "TOrdemServicoProdutoImportacao"})
    if (!TRegistroClasses::Registrada(linha))
      TRegistroClasses::Registra(linha, [linha] { return std::make_unique<TClasseBase>(linha); });
  qv::core::TDAOConexao::RegistraTraducaoErro("QV_BEM_UTILIZADO_ORDEM_SERVICO", std::string(kBemUtilizadoEmOrdemServico));
  // The batch's guard found the order changed by another workstation since it was read.
  qv::core::TDAOConexao::RegistraTraducaoErro("QV_ORDEM_SERVICO_STATUS[FINALIZAR]", "Ordem de serviço já finalizada.");
  qv::core::TDAOConexao::RegistraTraducaoErro("QV_ORDEM_SERVICO_STATUS[REABRIR]",
                                              "Ordem de serviço alterada em outra estação. Não é possível Reabrir.");
  qv::core::TDAOConexao::RegistraTraducaoErro("QV_ORDEM_SERVICO_STATUS[EXCLUIR]",
                                              "Ordem de serviço já finalizada. Exclusão não permitida.");
}

}  // namespace qv::vendas
