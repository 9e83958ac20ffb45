/*
 * Keeps consignments and their stock reserve in step: inserting, updating or deleting a document
 * ends in Reserva, which hands the present and former items to the stock control. Status actions
 * and deletion share one path: read the document, refuse early from what was read, then run the
 * server's check and the write in one batch. kRegras feeds both the local refusal and the server
 * guard of a status action.
 */
#include "fiscal/nfe/registro/OrigemNFe.h"
#include "sales/Consignacao.h"

#include <memory>
#include <mutex>
#include <string>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/data/RegistroClasses.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "reports/Consulta.h"
#include "sales/ItensVenda.h"
#include "stock/ControleEstoqueReserva.h"
#include "stock/DocumentoEstoque.h"
#include "sales/OrigensNFeVendas.h"

namespace qv::vendas {

using qv::core::AppError;
using qv::core::GatewaySQL;
using qv::core::TClasseBase;
using qv::data::Variant;

namespace {

// `de` is a set of one-letter statuses, sent to the server as it stands. In each row `para` is
// absent from `de`, so an action repeated on a document already there fails on the server too.
struct RegraStatus {
  AcaoStatusConsignacao acao;
  const char* nome;           // the guard's name for the action
  const char* de;             // the statuses it starts from
  const char* para;
  const char* mesmo;          // refusal when already there
  const char* finalizada;     // refusal on a finished document, if any
  const char* alteradaOutra;  // the guard's refusal: another workstation acted first
};

constexpr const char* kJaNoStatus = "Consignação já está no status apresentado.";
constexpr const char* kFinalizadaStatus = "Consignação já finalizada não é possível alterar status.";

// "F" is left only by cancelling; "C" comes back to "N" or "A".
constexpr RegraStatus kRegras[] = {
    {AcaoStatusConsignacao::AguardandoRetirada, "AGUARDANDO", "NC", "A", kJaNoStatus, kFinalizadaStatus,
     "Consignação alterada em outra estação. Atualize a pesquisa e tente novamente."},
    {AcaoStatusConsignacao::Normal, "NORMAL", "AC", "N", kJaNoStatus, kFinalizadaStatus,
     "Consignação alterada em outra estação. Atualize a pesquisa e tente novamente."},
    {AcaoStatusConsignacao::Finalizar, "FINALIZAR", "NAC", "F",
     "Consignação já finalizada não é possível finalizar novamente.", nullptr,
     "Consignação alterada em outra estação. Atualize a pesquisa e tente novamente."},
    {AcaoStatusConsignacao::Cancelar, "CANCELAR", "NAF", "C",
     "Consignação já cancelada não é possível cancelar novamente.", nullptr,
     "Consignação alterada em outra estação. Atualize a pesquisa e tente novamente."},
};

// Each action has its row; a new enumerator without one would run under the first row, AGUARDANDO,
// so add the row with it.
const RegraStatus& Regra(AcaoStatusConsignacao acao) {
  for (const auto& r : kRegras)
    if (r.acao == acao) return r;
  return kRegras[0];
}

// Ties the server's error keys to the texts the user sees. ConfereStatusConsignacao calls it
// before each guard, and the once_flag keeps the work to the first call, from whichever thread it
// comes.
void RegistraMensagens() {
  static std::once_flag uma;
  std::call_once(uma, [] {
    for (const auto& r : kRegras)
      qv::core::TDAOConexao::RegistraTraducaoErro(std::string("QV_CONSIGNACAO_STATUS_ALTERADO[") + r.nome + "]",
                                                  r.alteradaOutra);
    qv::core::TDAOConexao::RegistraTraducaoErro(
        "QV_CONSIGNACAO_STATUS_ALTERADO[EXCLUIR]",
        "Consignação alterada em outra estação. Atualize a pesquisa e tente novamente.");
    qv::core::TDAOConexao::RegistraTraducaoErro("QV_CONSIGNACAO_STATUS_ALTERADO[ESTORNAR]",
                                                "Consignação ainda não foi faturada. Estorno não permitido.");
    const std::pair<const char*, const char*> vinculos[] = {
        {"EXCLUIR PEDIDO", "Consignação já gerou Pedido. Exclusão não permitida."},
        {"EXCLUIR NFE", "Consignação já gerou NF-e.Exclusão não permitida."},
        {"ESTORNAR PEDIDO", "Consignação já gerou Pedido. Estorno não permitido."},
        {"ESTORNAR NFE", "Consignação já gerou NF-e.Estorno não permitido."},
        {"MARCARPEDIDO", "Consignação já gerou pedido! O pedido não foi gravado."}};
    for (const auto& [trecho, texto] : vinculos)
      qv::core::TDAOConexao::RegistraTraducaoErro(std::string("QV_CONSIGNACAO_VINCULADA[") + trecho + "]", texto);
    qv::core::TDAOConexao::RegistraTraducaoErro("QV_CONSIGNACAO_RECEBIMENTO_BAIXADO",
                                                "Consignação possui recebimentos já baixados. Estorno não permitido.");
  });
}

// The caller owns the result. Zero and negative keys are refused without a read.
// ConsignacaoImportacao stays false here, so the ordinary items are loaded, which Reserva later
// relies on.
std::unique_ptr<TConsignacao> Le(std::int64_t codigo) {
  auto c = std::make_unique<TConsignacao>();
  if (codigo <= 0 || !c->Read(std::to_string(codigo))) throw AppError("Informe consignação para continuar!");
  return c;
}

}  // namespace

TConsignacao::TConsignacao() : TClasseBase("TConsignacao") {}

void TConsignacao::preencheItens(std::string_view classeItem, qv::data::DataSet& cds) {
  PreencheItensVenda(*this, classeItem, cds, "CODCONSIGNACAO", "Erro no preenchimento da Ordem de Serviço");
}

void TConsignacao::preencheItensOld(std::string_view classeItem, qv::data::DataSet& cds) {
  PreencheItensOldVenda(*this, classeItem, cds);
}

void TConsignacao::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  // Both lists are emptied although only one is filled below; otherwise a second read with the
  // flag changed would leave the former document's items in the other.
  listaItens_.clear();
  listaImportacao_.clear();
  TClasseBase itens(ConsignacaoImportacao ? "TConsignacaoItemImportacao" : "TConsignacaoItem");
  itens.SetFiltro("CODCONSIGNACAO", qv::core::tcIgual, GetCampo("CODIGO"), {}, true);
  (ConsignacaoImportacao ? listaImportacao_ : listaItens_) = itens.BDToList();
}

void TConsignacao::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  const auto& s = qv::core::SessaoAtiva();
  SetCampo("CODEMPRESA", s.IDEmpresa());
  SetCampo("CODUSUARIO", s.IDUsuario());
}

void TConsignacao::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  // A CODEMPRESA filter the caller already set is kept, so the logged company is only the default.
  if (!FiltroByName("CODEMPRESA")) SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
}

// The link arguments are ignored here and in Atualiza: the master key and the items' foreign key
// are fixed for this class.
void TConsignacao::Insere(std::string_view, std::string_view) { TClasseBase::Insere("CODIGO", "CODCONSIGNACAO"); }

void TConsignacao::Atualiza(std::string_view, std::string_view) {
  qv::core::NoLote("TConsignacao", [this] {
    // The flag tells whether DepoisDeAtualizar ran. If it did, Reserva has cleared the flag and is
    // not run twice; if the base skipped the hook, the reserve is written here, within the same
    // batch as the items.
    reservaPendente_ = true;
    TClasseBase::Atualiza("CODIGO", "CODCONSIGNACAO");
    if (reservaPendente_) Reserva(qv::estoque::toAlterar);
  });
}

bool TConsignacao::Apagar() {
  bool apagou = false;
  qv::core::NoLote("TConsignacao", [&] { apagou = TClasseBase::Apagar(); });
  return apagou;
}

void TConsignacao::DepoisDeInserir() {
  TClasseBase::DepoisDeInserir();
  Reserva(qv::estoque::toInserir);
}

void TConsignacao::DepoisDeAtualizar() {
  TClasseBase::DepoisDeAtualizar();
  Reserva(qv::estoque::toAlterar);
}

void TConsignacao::DepoisDeApagar() {
  TClasseBase::DepoisDeApagar();
  Reserva(qv::estoque::toExcluir);
}

void TConsignacao::Reserva(int operacao) {
  reservaPendente_ = false;
  // Items given for the save are the document's now; a save without them (a status action) keeps
  // the items read with it. As loaded: the items registered when the edit began, else those read.
  const bool comItens = GetItensCount() > 0 || GetItensOldCount() > 0;
  qv::estoque::TDocumentoClasse doc(*this);
  // An edit that removed all three items has Itens() empty and ItensOld() with three: comItens is
  // true, the empty list is used and the three are released. A status action has neither list, so
  // both sides take listaItens_ and only the document's own fields can make a difference.
  doc.ComLista(qv::estoque::kItens, comItens || operacao == qv::estoque::toInserir ? Itens() : listaItens_);
  doc.ComLista(qv::estoque::kItensOld, GetItensOldCount() > 0 ? ItensOld() : listaItens_);
  qv::estoque::TControleEstoqueReserva::BaixaEstoque(qv::estoque::Consignacao{doc},
                                                     static_cast<qv::estoque::TOperacao>(operacao));
}

std::string TextoStatusConsignacao(std::string_view status) {
  if (status == "N") return "Normal";
  if (status == "A") return "Aguardando Retirada";
  if (status == "F") return "Finalizada";
  if (status == "C") return "Cancelado";
  return "Não Definido";
}

std::string TextoStatusFinanceiroConsignacao(std::string_view statusFinanceiro) {
  return statusFinanceiro == "F" ? "Faturado" : "Aberto";
}

// Strictly before: goods due on the 10th are late from the 11th on. A zero date means no return
// date and is never late.
bool RetornoAtrasado(const qv::data::Date& retorno, std::string_view status, const qv::data::Date& hoje) {
  return !retorno.IsZero() && retorno < hoje && status != "F";
}

std::string RecusaStatusConsignacao(AcaoStatusConsignacao acao, std::string_view status) {
  const auto& r = Regra(acao);
  const std::string s = status.empty() ? "N" : std::string(status);
  if (s == r.para) return r.mesmo;
  // Tested after `mesmo`, so Finalizar on F gets its own text; Cancelar on F passes both tests, as
  // its `finalizada` is null.
  if (r.finalizada && s == "F") return r.finalizada;
  return {};
}

void AlteraStatusConsignacao(std::int64_t codigo, AcaoStatusConsignacao acao) {
  const auto& r = Regra(acao);
  auto c = Le(codigo);
  if (const auto recusa = RecusaStatusConsignacao(acao, c->GetCampo("STATUS").AsString()); !recusa.empty())
    throw AppError(recusa);
  c->SetCampo("STATUS", r.para);
  const auto hoje = qv::data::Date::Hoje();
  // "Aguardando Retirada" keeps the planned pick-up date: the rental check and the kind "A" save
  // both need it.
  if (acao == AcaoStatusConsignacao::Normal) c->SetCampo("DATARETIRADA", Variant(hoje));
  if (acao == AcaoStatusConsignacao::Finalizar) c->SetCampo("DATAENTREGA", Variant(hoje));
  qv::core::NoLote("TConsignacao", [&] {
    // The guard must precede the save: afterwards the row would hold r.para, which is not among
    // r.de. The empty string leaves the billing state unchecked. No items were given to `c`, so
    // Atualiza reserves from those read with it.
    ConfereStatusConsignacao(codigo, r.de, "", r.nome);
    c->Atualiza();
  });
}

std::string RecusaExclusaoConsignacao(const TClasseBase& c) {
  if (c.GetCampo("STATUS").AsString() == "F") return "Consignação já finalizada. Exclusão não permitida.";
  if (c.GetCampo("STATUSFINANCEIRO").AsString() == "F") return "Consignação já faturada. Exclusão não permitida.";
  if (c.GetCampo("GEROUPEDIDO").AsString() == "S") return "Consignação já gerou Pedido. Exclusão não permitida.";
  if (c.GetCampo("GEROUNFE").AsString() == "S") return "Consignação já gerou NF-e.Exclusão não permitida.";
  return {};
}

void ExcluiConsignacao(std::int64_t codigo) {
  auto c = Le(codigo);
  if (const auto recusa = RecusaExclusaoConsignacao(*c); !recusa.empty()) throw AppError(recusa);
  qv::core::NoLote("TConsignacao", [&] {
    // Accepts N, A or C and only open billing (A). The name EXCLUIR also makes the server look for
    // an order or NF-e made from the document.
    ConfereStatusConsignacao(codigo, "NAC", "A", "EXCLUIR");
    c->Apagar();
  });
}

void ConfereStatusConsignacao(std::int64_t codigo, std::string_view status, std::string_view financeiro,
                              std::string_view acao) {
  RegistraMensagens();
  auto literal = [](std::string_view t) { return qv::core::SqlLiteral(Variant(std::string(t)), qv::data::ftString); };
  // For key 42 and the action Normal the statement is SELECT consignacao_confere_status(42, 'AC',
  // '', 'NORMAL'). Its result is not read: a refusal comes as an error, which fails the batch the
  // caller must already have opened.
  GatewaySQL().Executa("SELECT consignacao_confere_status(" + std::to_string(codigo) + ", " + literal(status) + ", " +
                           literal(financeiro) + ", " + literal(acao) + ")",
                       "TConsignacao");
}

TotalConsignacoes PaginaConsignacoes(const FiltroConsignacao& filtro, qv::data::DataSet& cds, int limite,
                                     qv::core::PosicaoPagina& posicao) {
  using qv::core::tcIgual;
  qv::reports::TConsulta q;
  q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()));
  if (filtro.numero) {
    q.SetFiltroView("NUMEROCONSIGNACAO", qv::core::ftInteger, tcIgual, Variant(*filtro.numero));
  } else {
    if (!filtro.destinatario.empty())
      q.SetFiltroView("NOMEDESTINATARIO", qv::core::ftString, qv::core::tcLike, Variant(filtro.destinatario));
    if (!filtro.status.empty()) q.SetFiltroView("STATUS", qv::core::ftString, tcIgual, Variant(filtro.status));
    // A period counts only with both ends; with just one given, it is left out and the search is
    // not narrowed by that date.
    if (filtro.emissaoInicio && filtro.emissaoFim)
      q.SetFiltroView("DATAEMISSAO", qv::core::ftDate, qv::core::tcBetween, Variant(*filtro.emissaoInicio),
                      Variant(*filtro.emissaoFim));
    if (filtro.entregaInicio && filtro.entregaFim)
      q.SetFiltroView("DATAENTREGA", qv::core::ftDate, qv::core::tcBetween, Variant(*filtro.entregaInicio),
                      Variant(*filtro.entregaFim));
  }
  const auto total = q.PaginaConsignacao(cds, limite, posicao);
  return {total.quantidade, total.parcial};
}

void RegistraClassesConsignacao() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TConsignacao>("TConsignacao");
  OrigemNFeConsignacao();
  // A plain TClasseBase under each name serves for these classes, unless one is already
  // registered. The lambda may keep the pointer, as it points to a string literal that outlives
  // the loop.
  for (const char* classe : {"TConsignacaoItem", "TConsignacaoPagamento"})
    if (!TRegistroClasses::Registrada(classe))
      TRegistroClasses::Registra(classe, [classe] { return std::make_unique<TClasseBase>(classe); });
}

}  // namespace qv::vendas
