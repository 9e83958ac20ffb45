/*
 * Takes payment for a sales order, a consignment or a service order: payment rows are gathered in
 * memory datasets, one per form of payment, then written in one batch with the document's new
 * state. A profile per document kind holds what differs (field names, type codes, messages, the
 * check run first, the update run last), so the receipt code has no branch on the kind.
 * LeDocumento may queue the reads ahead; Abre takes or makes them, empties the rows and sets the
 * total to be received. The Inclui methods and CarregaPrePagamentos then add rows, and
 * GravarRecebimento checks them and runs Grava. Each money record is saved with a link row naming
 * its document, and RegistrosRecebimento lists those links back.
 */
#include "sales/Faturamento.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/data/RegistroClasses.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "finance/Lancamento.h"
#include "finance/TransferenciaBancaria.h"
#include "finance/pagar/ChequeReceber.h"
#include "finance/receber/Cartao.h"
#include "finance/receber/CarteiraDigital.h"
#include "finance/receber/PessoaCredito.h"
#include "finance/receber/TituloReceber.h"
#include "platform/text/Inteiro.h"
#include "sales/FaturamentoRegras.h"
#include "sales/Pedido.h"
#include "sales/PrePagamento.h"

namespace qv::vendas {

using qv::core::AppError;
using qv::core::GatewaySQL;
using qv::core::TClasseBase;
using qv::data::Field;
using qv::data::Variant;
namespace regras = faturamento;

namespace {

// Gives the server's error codes the texts the user sees. The once_flag makes the registration
// happen once per process, so both the constructor and ConfereStatusPedido can call it freely; the
// latter needs it because it can run with no TRecebimento ever built.
void RegistraMensagensStatus() {
  static std::once_flag uma;
  std::call_once(uma, [] {
    struct Msg {
      const char* acao;
      const char* texto;
    };
    // The first column is the action handed to ConfereStatusPedido and becomes part of the key:
    // FATURAR is registered as QV_PEDIDO_STATUS_ALTERADO[FATURAR]. A new action therefore needs
    // its own row here to get its own text.
    static constexpr Msg kMensagens[] = {
        {"FATURAR", "Pedido já recebido. Não é possível efetuar o faturamento."},
        {"ESTORNAR", "Pedido ainda não foi recebido. Estorno não permitido."},
        {"CANCELAR", "Pedido já cancelado ou recebido em outra estação. Cancelamento não permitido."},
        {"BAIXAR", "Pedido já recebido. Finalização não permitida."},
        {"RESERVAR", "Pedido já gerou estoque reserva.\r\nNão é permitido gerar novamente."},
        {"ESTORNARRESERVA", "Pedido ainda não gerou estoque reserva.\r\nNão é permitido gerar estorno."},
    };
    for (const auto& m : kMensagens)
      qv::core::TDAOConexao::RegistraTraducaoErro(std::string("QV_PEDIDO_STATUS_ALTERADO[") + m.acao + "]", m.texto);
    qv::core::TDAOConexao::RegistraTraducaoErro("QV_PEDIDO_RECEBIMENTO_BAIXADO",
                                                "Pedido possui recebimentos já baixados. Estorno não permitido.");
    // Here the brackets hold a document class, the same name ConfereDocumentoParaFaturar passes to
    // the server.
    qv::core::TDAOConexao::RegistraTraducaoErro("QV_DOCUMENTO_FATURADO[TCONSIGNACAO]",
                                                "Consignação já faturada. Não é possível efetuar o faturamento.");
    qv::core::TDAOConexao::RegistraTraducaoErro("QV_DOCUMENTO_FATURADO[TORDEMSERVICO]",
                                                "Ordem serviço já recebido. Não é possível efetuar o faturamento.");
  });
}

// Quotes a text as an SQL string literal. The statements in this unit are built by concatenation,
// so text values go through here, while keys are 64-bit integers and are joined with to_string.
std::string Literal(std::string_view texto) { return qv::core::SqlLiteral(Variant(std::string(texto)), qv::data::ftString); }

// Reads an amount from a field of either numeric kind. Null counts as zero, so a sum can run over
// rows with blank amounts; a field that is not currency is read as a double and converted.
Currency Moeda(const Field& f) {
  if (f.IsNull()) return {};
  return f.DataType() == qv::data::ftCurrency ? f.AsCurrency() : Currency::FromDouble(f.AsFloat());
}

// Walks the posted rows of a dataset, putting the cursor back where it was.
template <class F>
void ParaCada(const DataSet& cds, F f) {
  // The cast is needed because scanning moves the cursor, even though the rows are left as they
  // are. A dataset that is closed, or has a row still being edited or inserted, is skipped whole:
  // f is not called, and a sum over it comes out as zero. Recusa looks for pending rows before
  // trusting totals for this reason.
  auto& ds = const_cast<DataSet&>(cds);
  if (!ds.Active() || ds.State() != qv::data::DataSetState::dsBrowse) return;
  const int rec = ds.RecNo();
  ds.DisableControls();
  for (ds.First(); !ds.Eof(); ds.Next()) f(ds);
  // Record numbers start at 1, so a position of zero or less means there was no row to go back to.
  if (rec > 0) ds.SetRecNo(rec);
  ds.EnableControls();
}

// Adds one amount column over the posted rows. The default suits the forms that keep their amount
// in VALOR; transfers keep theirs in VALORTRANSFERENCIA and are summed apart, because they are
// also split into Pix and others.
Currency Soma(const DataSet& cds, std::string_view campo = "VALOR") {
  Currency s;
  ParaCada(cds, [&](DataSet& ds) { s += Moeda(ds.FieldByName(campo)); });
  return s;
}

// Builds an empty memory dataset with the columns of a record class plus some the screen needs.
// The class's columns come first, and an extra is added just when the class has no column of that
// name, so the list may overlap with the class. The dataset is closed again before the extras so
// that CreateDataSet builds both sets together.
void AbreDataSet(DataSet& cds, std::string_view classe, std::initializer_list<std::pair<const char*, qv::data::TFieldType>> extras) {
  cds.Close();
  cds.ClearFieldDefs();
  TClasseBase(classe).CriaCamposCDS(cds, true);
  cds.Close();
  for (const auto& [nome, tipo] : extras)
    if (!cds.FindField(nome)) cds.AddFieldDef(nome, tipo, tipo == qv::data::ftString ? 60 : 0);
  cds.CreateDataSet();
}

// Tells whether a row was begun and neither posted nor cancelled. Such a row would make ParaCada
// pass over its whole dataset.
bool Pendente(const DataSet& cds) {
  const auto s = cds.State();
  return s == qv::data::DataSetState::dsEdit || s == qv::data::DataSetState::dsInsert;
}


// Inserts the record and its link row in the same batch; the row binds the key the server draws for
// the record in the batch's own request.
void LigaRegistro(const TClasseBase& r, std::string_view documento, std::int64_t codigo) {
  // The two strings are the SQL before and after the key. For a card of order 15 the row reads
  // 'TPedido', 15, 'TCartao', then the key, then the closing parenthesis.
  r.ExecutaComChave({"INSERT INTO documento_recebimento_registro (drr_ds_documento, drr_cd_documento, drr_ds_classe, "
                     "drr_cd_chave) VALUES (" + Literal(documento) + ", " + std::to_string(codigo) + ", " +
                         Literal(r.NomeClasse()) + ", ",
                     ")"});
}

// The insert has to come first: the link row refers to the key drawn for that very insert.
void InsereLigado(TClasseBase& r, std::string_view documento, std::int64_t codigo) {
  r.Insere();
  LigaRegistro(r, documento, codigo);
}

// A receipt's credit on an account, named by a link row.
void LancaLigado(Currency valor, const Variant& conta, char tipoDocumento, const Variant& plano, const Variant& centro,
                 std::string descricao, std::string_view documento, std::int64_t codigo) {
  // The movement record is made inside Lanca, so the link is written from the callback, where that
  // record is at hand. Each call books one credit dated today and leaves one link row for it.
  qv::finance::Lancamento l;
  l.tipo = 'C';
  l.valor = valor;
  l.data = Variant(Date::Hoje());
  l.conta = conta;
  l.tipoDocumento = tipoDocumento;
  l.codDocumento = codigo;
  l.planoContas = plano;
  l.centroCusto = centro;
  l.descricao = std::move(descricao);
  qv::finance::Lanca(l, [&](const TClasseBase& m) { LigaRegistro(m, documento, codigo); });
}

// Expects the order to be at N in both its status and its financial state; the action name selects
// the message shown when it is not.
void ConferePedidoParaFaturar(std::int64_t codigo) { ConfereStatusPedido(codigo, "N", "N", "", "FATURAR"); }

// Fails the batch when another workstation billed the consignment or service order since it was read.
void ConfereDocumentoParaFaturar(std::string_view classe, std::int64_t codigo) {
  // The comparison is made by the server, not on values read earlier by the screen. The class goes
  // in as text and comes back in the brackets of the error code, which is how the consignment and
  // the service order get different messages.
  GatewaySQL().Executa("SELECT documento_confere_faturamento(" + Literal(classe) + ", " + std::to_string(codigo) + ")",
                       classe);
}

}  // namespace

// Built once, on the first call. Designated initialisers must follow the member order of
// PerfilRecebimento. The linhas entries are found by position, not by code: 0 cash, 1 cards, 2 and
// 3 titles with TIPOCREDBOLETO zero and non-zero, 4 cheques, 5 customer credit, 6 digital wallets,
// 7 transfers, 8 Pix. Grava indexes its sums the same way, so entries must not be moved or
// dropped. Each pair holds the line's ORDEM and its payment code; the empty code at position 1 is
// filled in from the card type when saving.
const PerfilRecebimento& PerfilPedido() {
  static const PerfilRecebimento p{
      .classeDocumento = "TPedido",
      .prefixo = "PED",
      .campoNumero = "NUMEROPEDIDO",
      .campoCodigoExterno = "CODIGOEXTERNO",
      .tipoDocumentoCartao = "3",
      .tipoDocumento = "3",
      .tipoDocumentoCheque = "3",
      .tipoDocumentoCarteira = "S",
      .tipoDocumentoTransferencia = "3",
      .origemCredito = qv::finance::TPessoaCredito::kPedido,
      .tipoMovimentoDinheiro = "D",
      .descricaoDinheiro = "REC. DINHEIRO PED Nº: ",
      .descricaoTransferencia = "REC. TRANSF BANCÁRIA/PIX PEDIDO Nº: ",
      .descricaoTitulo = "REFERENTE AO PEDIDO ",
      .descricaoCheque = "REFERENTE AO PEDIDO",
      .classePagamento = "TPedidoPagamento",
      .campoPagamento = "CODIGOPEDIDO",
      .campoValorPagamento = "VALOR",
      .recebidoMaior = regras::kRecebidoMaior,
      .existemRestantes = regras::kExistemRestantes,
      .confere = &ConferePedidoParaFaturar,
      .atualizaDocumento = [](std::int64_t codigo) {
        // Queued last: the reserve writer run by the order's hook commits the caller's batch.
        TPedido p;
        if (!p.LeComItens(codigo)) throw AppError("Pedido não encontrado.");
        // Leaves behind the N that ConferePedidoParaFaturar asks for, so a second receipt of the
        // same order no longer matches what that check expects.
        p.SetCampo("STATUSFINANCEIRO", "R");
        p.SetCampo("STATUSANDAMENTO", 4);
        p.SetCampo("GERARESTOQUEAOSALVAR", "S");
        p.SetCampo("DATAPAGAMENTO", Date::Hoje());
        p.Atualiza();
      },
      .leAntesDeGravar = [](std::int64_t codigo) { TPedido().LeComItens(codigo); },
      .funcaoVersao = "pedido_versao",
      .funcaoConfereVersao = "pedido_confere_versao",
      .linhas = {{1, "01"}, {2, ""}, {3, "05"}, {3, "15"}, {4, "02"}, {5, "99"}, {6, "18"}, {7, "18"}, {8, "17"}},
      .abas = {AbaPagamento::Cartao, AbaPagamento::Crediario, AbaPagamento::Cheque, AbaPagamento::Credito,
               AbaPagamento::Carteira, AbaPagamento::Transferencia},
  };
  return p;
}

// The consignment's and service order's new state is written in the receipt's own batch, so money
// and payment lines never exist beside a document that still shows as not billed.
const PerfilRecebimento& PerfilConsignacao() {
  // Nine entries are still listed in linhas although the positions are all 0, because Grava sizes
  // its sums from this list and uses indexes up to 8. Cards have a fixed code here, so the card
  // type is not consulted. With descartaPendentes set, half-typed rows are cancelled when saving
  // instead of stopping the receipt.
  static const PerfilRecebimento p{
      .classeDocumento = "TConsignacao",
      .prefixo = "CONSIG",
      .campoNumero = "NUMEROCONSIGNACAO",
      .campoCodigoExterno = "CODEXDESTINATARIO",
      .tipoDocumentoCartao = "S",
      .tipoDocumento = "7",
      .tipoDocumentoCheque = "9",
      .tipoDocumentoCarteira = "S",
      .tipoDocumentoTransferencia = "S",
      .origemCredito = qv::finance::TPessoaCredito::kConsignacao,
      .tipoMovimentoDinheiro = "S",
      .descricaoDinheiro = "REC. DINHEIRO CONSIG Nº: ",
      .descricaoTransferencia = "REC. TRANSF BANCÁRIA/PIX CONSIG Nº: ",
      .descricaoTitulo = "REFERENTE A CONSIGNAÇÃO ",
      .descricaoCheque = "REFERENTE A CONSIGNAÇÃO: ",
      .classePagamento = "TConsignacaoPagamento",
      .campoPagamento = "CODCONSIGNACAO",
      .campoValorPagamento = "VALOR",
      .recebidoMaior = "Total recebido maior do que o valor total da consignação.",
      .existemRestantes = "Existem valores restantes. Não é possível receber consignação!",
      .confere = [](std::int64_t codigo) { ConfereDocumentoParaFaturar("TConsignacao", codigo); },
      .atualizaDocumento = [](std::int64_t codigo) {
        // The record is made by class name through the registry and handled through its base
        // class, with fields reached by name.
        auto c = qv::core::TRegistroClasses::CriaOuGenerica("TConsignacao");
        if (!c->Read(std::to_string(codigo))) throw AppError("Consignação não encontrada.");
        // A received consignment is marked F in STATUSFINANCEIRO, while an order and a service
        // order are marked R. Code that tests this field has to know which document it holds.
        c->SetCampo("STATUSFINANCEIRO", "F");
        c->Atualiza();
      },
      // Credit and debit cards alike give "03"; there are no bank slips.
      .linhas = {{0, "01"}, {0, "03"}, {0, "15"}, {0, "15"}, {0, "02"}, {0, "99"}, {0, "18"}, {0, "18"}, {0, "17"}},
      .abas = {AbaPagamento::Cartao, AbaPagamento::Crediario, AbaPagamento::Cheque, AbaPagamento::Credito,
               AbaPagamento::Carteira, AbaPagamento::Transferencia},
      .boletos = false,
      .prePagamentos = false,
      .totalPagamentoDigital = true,
      .descartaPendentes = true,
  };
  return p;
}

// The last three linhas entries are placeholders: wallets and transfers are not among its tabs,
// but the positions must exist for Grava's fixed indexes. Its payment record keeps the amount in
// VALORPAGO rather than VALOR, which is why the column name is part of the profile.
const PerfilRecebimento& PerfilOrdemServico() {
  static const PerfilRecebimento p{
      .classeDocumento = "TOrdemServico",
      .prefixo = "O.S",
      .campoNumero = "NUMEROORDEMSERVICO",
      .campoCodigoExterno = "CODIGOEXTERNO",
      .tipoDocumentoCartao = "6",
      .tipoDocumento = "6",
      .tipoDocumentoCheque = "6",
      .tipoDocumentoCarteira = "",
      .tipoDocumentoTransferencia = "",
      .origemCredito = qv::finance::TPessoaCredito::kOrdemServico,
      .tipoMovimentoDinheiro = "D",
      .descricaoDinheiro = "REC. DINHEIRO ORDEM SERVIÇO Nº: ",
      .descricaoTransferencia = "",
      .descricaoTitulo = "REFERENTE A ORDEM SERVIÇO ",
      .descricaoCheque = "REFERENTE A ORDEM DE SERVIÇO",
      .classePagamento = "TOrdemServicoPagamento",
      .campoPagamento = "CODIGOORDEMSERVICO",
      .campoValorPagamento = "VALORPAGO",
      .recebidoMaior = "Total recebido maior do que o valor total da ordem de serviço.",
      .existemRestantes = "Existem valores restantes. Não é possível receber a ordem de serviço!",
      .confere = [](std::int64_t codigo) { ConfereDocumentoParaFaturar("TOrdemServico", codigo); },
      .atualizaDocumento = [](std::int64_t codigo) {
        auto o = qv::core::TRegistroClasses::CriaOuGenerica("TOrdemServico");
        if (!o->Read(std::to_string(codigo))) throw AppError("Ordem de serviço não encontrada.");
        // A service order has two states to close: STATUS for the work and STATUSFINANCEIRO for
        // the money. Both go out in the same update, together with the receipt date.
        o->SetCampo("STATUS", "F");
        o->SetCampo("STATUSFINANCEIRO", "R");
        o->SetCampo("DATARECEBIMENTO", Date::Hoje());
        o->Atualiza();
      },
      // No bank slips, wallets or transfers on this screen.
      .linhas = {{1, "01"}, {2, "03"}, {3, "15"}, {3, "15"}, {4, "02"}, {5, "99"}, {0, ""}, {0, ""}, {0, ""}},
      .abas = {AbaPagamento::Cartao, AbaPagamento::Crediario, AbaPagamento::Cheque, AbaPagamento::Credito},
      .boletos = false,
      .prePagamentos = false,
  };
  return p;
}

// Asks the server to compare the order's present state with the one the caller expects, and to
// fail if they differ. Run inside a batch, it guards the writes that follow it there. The action
// does not change what is expected; it names the operation, and the messages are keyed by it.
void ConfereStatusPedido(std::int64_t codigo, std::string_view status, std::string_view financeiro,
                         std::string_view estoque, std::string_view acao) {
  // Registered before the statement is issued, so that a failure can already be translated.
  RegistraMensagensStatus();
  GatewaySQL().Executa("SELECT pedido_confere_status(" + std::to_string(codigo) + ", " + Literal(status) + ", " +
                           Literal(financeiro) + ", " + Literal(estoque) + ", " + Literal(acao) + ")",
                       "TPedido");
}

// Creates the columns of the seven payment datasets for the life of the object. Abre later empties
// the rows and leaves the columns, so one object can take several documents in turn.
TRecebimento::TRecebimento(const PerfilRecebimento& perfil) : perfil_(perfil) {
  RegistraMensagensStatus();
  using qv::data::ftCurrency;
  using qv::data::ftInteger;
  using qv::data::ftString;
  AbreDataSet(cdsdinheiro, "TContaMovimento", {});
  // TIPOCARTAO lets Grava choose the payment code of the card line.
  AbreDataSet(cdscartao, "TCartao", {{"TIPOCARTAO", ftString}, {"DIASPAGAMENTO", ftInteger}});
  // TIPOCREDBOLETO decides at save time which of the two title lines a row is summed into.
  AbreDataSet(cdscrediario, "TTituloReceber", {{"TIPOCREDBOLETO", ftInteger}, {"DIASPAGAMENTO", ftInteger}});
  AbreDataSet(cdscheque, "TChequeReceber", {});
  // Both extras are for display: the credit that was available before the row was added, and the
  // customer's name. Grava builds the credit record without them.
  AbreDataSet(cdsCredito, "TPessoaCredito", {{"VALORCREDITOUSO", ftCurrency}, {"CLIENTE", ftString}});
  AbreDataSet(cdscarteirasdigitais, "TCarteiraDigital", {});
  AbreDataSet(cdsTransfBancPix, "TTransferenciaBancaria", {});
}

// Queues all the reads that opening a document needs, so that a caller's batch can fetch them in
// one request. It is optional and is followed by Abre with the same key. Since the answers may
// arrive only when the batch is sent, a document that does not exist is not noticed here; Abre
// checks for it.
void TRecebimento::LeDocumento(std::int64_t codigo) {
  auto doc = qv::core::TRegistroClasses::CriaOuGenerica(perfil_.classeDocumento);
  cdspedido.Close();
  cdspedido.ClearFieldDefs();
  // By its key (CODIGO in every document billed here), as a read of the record takes it.
  doc->SetFiltro("CODIGO", qv::core::tcIgual, Variant(codigo));
  doc->CriaCamposCDS(cdspedido, true);
  doc->BDToClientDataset(cdspedido);
  // Marks whose data is in cdspedido. Abre takes the read if it is called with this key and
  // otherwise makes its own.
  lidoDe_ = codigo;
  // Closed even when the profile has no version function, so that no version of an earlier
  // document is left; Grava compares versions only when this dataset is open and has a row.
  cdsVersao.Close();
  if (!perfil_.funcaoVersao.empty())
    GatewaySQL().Consulta("SELECT " + std::string(perfil_.funcaoVersao) + "(" + std::to_string(codigo) + ") AS VERSAO",
                          qv::core::DestinoSQL(cdsVersao), perfil_.classeDocumento);
  if (perfil_.leAntesDeGravar) {
    // Answers an earlier opening of this action asked ahead and no receipt took are not this one's.
    qv::core::GatewaySQL().EsqueceReleituras();
    // Makes the same LeComItens call that atualizaDocumento makes at the end of the save, so that
    // its answer is asked for ahead.
    qv::core::GatewaySQL().LeAntes([&] { perfil_.leAntesDeGravar(codigo); });
  }
  // The customer's terms by the document's own customer column, read in the same request; a
  // document whose customer comes through a join reads them after it, as Abre always did.
  prazosDe_ = 0;
  const qv::core::TCampos* cliente = doc->CampoByName("CODDESTINATARIO");
  const qv::core::TCampos* chave = doc->CampoByName("CODIGO");
  // The subquery below names just the document's own table, so both the customer and the key must
  // be columns of it. When they are not, prazosDe_ stays at zero and PreencheCdsPrazosCliente
  // reads the terms later, from the customer in the loaded row.
  if (!cliente || !chave || cliente->Tabela() != doc->TabelaPropria() || chave->Tabela() != doc->TabelaPropria())
    return;
  const std::string tabela = doc->TabelaPropria();
  // Lets the terms be asked for before the customer is known. For document 15 it selects the
  // customer column of the document's table where the key column equals 15.
  const std::string seuCliente = "SELECT " + tabela + "." + cliente->NomeBancoDados() + " FROM " + tabela +
                                 " WHERE " + tabela + "." + chave->NomeBancoDados() + " = " +
                                 std::to_string(codigo);
  LePrazos(codigo, [&](qv::core::TClasseBase& c) {
    c.SetFiltroLista("CODPESSOA", qv::core::tcIn, qv::core::TListaIn::SubConsulta(seuCliente));
  });
  // Tells PreencheCdsPrazosCliente that the terms queued here belong to this document.
  prazosDe_ = codigo;
}

// Issues the reads for the customer's payment terms, the default terms and, where the profile has
// them, the document's pre-payments. The caller supplies the customer filter, because LeDocumento
// knows the customer only as a subquery and PreencheCdsPrazosCliente has the value. Call it inside
// a batch or EmUmPedido to keep the reads in one request.
void TRecebimento::LePrazos(std::int64_t documento, const std::function<void(qv::core::TClasseBase&)>& cliente) {
  qv::core::TClasseBase doCliente("TClientePrazo");
  cliente(doCliente);
  // The same CODFORMAPAGAMENTO is asked of both sets of terms, so the defaults can stand in for
  // the customer's own.
  doCliente.SetFiltro("CODFORMAPAGAMENTO", qv::core::tcIgual, Variant(4));
  TClasseBase padrao("TPrazo");
  padrao.SetFiltro("PADRAO", qv::core::tcIgual, Variant("S"));
  padrao.SetFiltro("CODFORMAPAGAMENTO", qv::core::tcIgual, Variant(4));
  for (DataSet* ds : {&prazosCliente_, &prazosPadrao_}) {
    ds->Close();
    ds->ClearFieldDefs();
  }
  doCliente.CriaCamposCDS(prazosCliente_, true);
  padrao.CriaCamposCDS(prazosPadrao_, true);
  // The document's pre-payments depend on its key alone: they come in the same request.
  TClasseBase prePagamentos("TPedidoPrePagamento");
  prePagamentos_.Close();
  prePagamentos_.ClearFieldDefs();
  // Cleared first, so that pre-payments of an earlier document cannot be taken for this one's; it
  // is set again only once the new read has been issued.
  prePagamentosDe_ = 0;
  if (perfil_.prePagamentos) {
    prePagamentos.SetFiltro("CODIGOPEDIDO", qv::core::tcIgual, Variant(documento));
    prePagamentos.CriaCamposCDS(prePagamentos_, true);
  }
  doCliente.BDToClientDataset(prazosCliente_);
  padrao.BDToClientDataset(prazosPadrao_);
  if (perfil_.prePagamentos) {
    prePagamentos.BDToClientDataset(prePagamentos_);
    prePagamentosDe_ = documento;
  }
}

// Starts a receipt: loads the document, drops the rows of the previous one, fills the payment
// terms and fixes the total to be received. It must run before any Inclui method, since they take
// the customer, key and number from cdspedido. somaST decides whether the ICMS-ST amount is part
// of what the customer pays.
void TRecebimento::Abre(std::int64_t codigo, bool somaST) {
  // A document read in the caller's batch is taken once; any other Abre reads it now.
  const bool lido = std::exchange(lidoDe_, 0) == codigo;
  if (!lido) {
    auto doc = qv::core::TRegistroClasses::CriaOuGenerica(perfil_.classeDocumento);
    cdspedido.Close();
    cdspedido.ClearFieldDefs();
    if (!doc->Read(cdspedido, std::to_string(codigo)) || cdspedido.IsEmpty())
      throw AppError("Documento não encontrado.");
  } else if (!cdspedido.Active() || cdspedido.RecordCount() != 1) {
    // The queued read does not report a missing record by itself, so exactly one row is required
    // here.
    throw AppError("Documento não encontrado.");
  }
  cdspedido.First();
  for (DataSet* ds : {&cdsdinheiro, &cdscartao, &cdscrediario, &cdscheque, &cdsCredito, &cdscarteirasdigitais,
                      &cdsTransfBancPix})
    ds->EmptyDataSet();
  // Leaves a single cash row with zero, so the screen has a row to show and later calls edit it.
  SetDinheiro({});
  // Needs cdspedido already on its row, because the document's key and customer are read from it.
  PreencheCdsPrazosCliente();
  total_ = Moeda(cdspedido.FieldByName("VALORLIQUIDO"));
  // With a net value of 100.00 and an ST amount of 12.50, the total is 112.50 when somaST is true
  // and 100.00 when it is false.
  if (somaST && TemST()) total_ += Moeda(cdspedido.FieldByName("VALORICMSST"));
}

// A document class without the VALORICMSST column counts as having no ST, hence FindField, which
// gives null, rather than FieldByName.
bool TRecebimento::TemST() const {
  const Field* st = cdspedido.FindField("VALORICMSST");
  return st && Moeda(*st) > 0;
}

// Joins prefix and number with nothing between them: order 1234 gives PED1234. Titles, cards,
// wallets and transfers carry this text.
std::string TRecebimento::NumeroDocumento() const {
  return std::string(perfil_.prefixo) + cdspedido.FieldByName(perfil_.campoNumero).AsString();
}

// Replaces the cash amount, it does not add to it. The dataset is held to one row: the first call
// appends it and later calls edit it.
void TRecebimento::SetDinheiro(Currency valor) {
  if (cdsdinheiro.IsEmpty()) cdsdinheiro.Append();
  else cdsdinheiro.Edit();
  cdsdinheiro.FieldByName("VALOR").SetValue(Variant(valor));
  cdsdinheiro.Post();
}

// Works out the totals from the rows on each call, so there is no running total to keep in step
// when rows are added or removed. It sees posted rows only: a form with a row still being typed
// counts as zero until that row is posted or cancelled.
Totalizadores TRecebimento::CalculaTotalizadores() const {
  Totalizadores t;
  if (!cdsdinheiro.IsEmpty()) t.Dinheiro = Moeda(cdsdinheiro.FieldByName("VALOR"));
  t.Cartao = Soma(cdscartao);
  t.Crediario = Soma(cdscrediario);
  t.Cheque = Soma(cdscheque);
  t.Credito = Soma(cdsCredito);
  t.CarteiraDigital = Soma(cdscarteirasdigitais);
  ParaCada(cdsTransfBancPix, [&](DataSet& ds) {
    (ds.FieldByName("TIPO").AsInteger() == 1 ? t.Pix : t.Transferencia) += Moeda(ds.FieldByName("VALORTRANSFERENCIA"));
  });
  // Restante is taken against total_, which Abre sets, so the result has meaning only after a
  // document is open.
  t.Recebido = t.Dinheiro + t.Cartao + t.Crediario + t.Cheque + t.Credito + t.CarteiraDigital + t.Transferencia + t.Pix;
  t.Restante = regras::Restante(total_, t.Recebido);
  return t;
}

// Adds one row per instalment of a card payment. The card administrator's record decides the days
// until payment, the kind of card and whether instalments are allowed at all.
void TRecebimento::IncluiCartao(std::int64_t codAdministradora, Date movimento, int parcelas,
                                std::string_view autorizacao, Currency valor) {
  qv::finance::TAdministradora adm;
  if (codAdministradora <= 0 || !adm.Read(std::to_string(codAdministradora)))
    throw AppError("Atenção", "Administradora não encontrada");
  const int dias = qv::text::Estreito<int>(adm.GetCampo("DIASPAGAMENTO").AsInt64(), "DIASPAGAMENTO");
  const std::string tipo = adm.GetCampo("TIPOCARTAO").AsString();
  // Only a credit card (C) of an administrator that allows instalments keeps the requested number.
  // A debit card asked for in 3 instalments becomes 1, and a request of zero or less is raised to
  // 1.
  if (tipo != "C" || adm.GetCampo("PARCELADO").AsString() != "S") parcelas = 1;
  parcelas = std::max(parcelas, 1);
  const auto valores = regras::ParcelasTruncadas(valor, parcelas);
  // The first date handed over is the movement plus the administrator's days: a sale on 1 March
  // with 30 days gives 31 March.
  const auto datas = regras::VencimentosCartao(movimento.AddDias(dias), dias, parcelas);
  const auto codigo = cdspedido.FieldByName("CODIGO").AsInteger();
  for (int i = 0; i < parcelas; ++i) {
    cdscartao.Append();
    auto f = [&](const char* n) -> Field& { return cdscartao.FieldByName(n); };
    f("CODADMINISTRADORA").SetValue(Variant(codAdministradora));
    f("CODEXADMINISTRADORA").SetValue(adm.GetCampo("CODIGOEXTERNO"));
    f("NOMEADMINISTRADORA").SetValue(adm.GetCampo("DESCRICAO"));
    f("DATAMOVIMENTO").SetValue(Variant(movimento));
    f("BOMPARA").SetValue(Variant(datas[static_cast<std::size_t>(i)]));
    f("PARCELA").SetValue(Variant(i + 1));
    f("QUANTIDADEPARCELA").SetValue(Variant(parcelas));
    f("AUTORIZACAO").SetValue(Variant(std::string(autorizacao)));
    f("VALOR").SetValue(Variant(valores[static_cast<std::size_t>(i)]));
    f("NUMERODOCUMENTO").SetValue(Variant(NumeroDocumento()));
    f("DOCUMENTO").SetValue(Variant(codigo));
    f("DIASPAGAMENTO").SetValue(Variant(dias));
    // Not needed for the card's own terms; it is what Grava reads to pick the payment code.
    f("TIPOCARTAO").SetValue(Variant(tipo));
    cdscartao.Post();
  }
}

// Adds the titles of a sale on credit, one row per instalment. A receipt takes one such set at a
// time, so the user has to remove the existing titles before entering new terms. The credit limit
// is checked on the full amount, before it is divided.
void TRecebimento::IncluiCrediario(Currency valor, int parcelas, int diasPagamento, Date primeiroVencimento,
                                   int tipoCredBoleto, Date dataTitulo) {
  if (!cdscrediario.IsEmpty())
    throw AppError("Já existe crediário lançado, remova todos para incluir novamente!");
  // When the document names a billing customer, that customer is the debtor: the limit, the
  // balance and the customer written on the titles all come from the COBRANCA columns. Otherwise
  // the document's recipient is used for all of them, so the limit tested is that of the one who
  // will owe.
  const bool cobranca = cdspedido.FieldByName("CODCLIENTECOBRANCA").AsInteger() >= 1;
  const Field* flag = cdspedido.FindField(cobranca ? "CREDITOILIMITADOCLIENTECOBRANCA" : "CREDITOILIMITADO");
  const Field* saldo = cdspedido.FindField(cobranca ? "SALDOCREDITOCLIENTECOBRANCA" : "SALDOCREDITO");
  // A document without the balance column has zero available, so acceptance then depends on the
  // unlimited flag being S.
  const Currency disponivel = saldo ? Moeda(*saldo) : Currency();
  if (!regras::LimiteAceita(flag && flag->AsString() == "S", disponivel, valor))
    throw AppError(regras::MensagemLimite(disponivel, valor));
  if (valor <= 0) throw AppError("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:", " - Valor Parcela. ");
  parcelas = std::max(parcelas, 1);
  const auto valores = regras::ParcelasTruncadas(valor, parcelas);
  const auto datas = regras::VencimentosCrediario(primeiroVencimento, diasPagamento, parcelas);
  const std::string numero = NumeroDocumento();
  for (int i = 0; i < parcelas; ++i) {
    cdscrediario.Append();
    auto f = [&](const char* n) -> Field& { return cdscrediario.FieldByName(n); };
    f("CODCLIENTE").SetValue(cdspedido.FieldByName(cobranca ? "CODCLIENTECOBRANCA" : "CODDESTINATARIO").Value());
    // The recipient's external code is in a different column per document kind, hence the
    // profile's field name; the billing customer's column has one fixed name.
    f("CODEXCLIENTE").SetValue(cdspedido.FieldByName(cobranca ? "CODEXCLIENTECOBRANCA" : perfil_.campoCodigoExterno).Value());
    f("NOMECLIENTE").SetValue(cdspedido.FieldByName(cobranca ? "NOMECLIENTECOBRANCA" : "NOMEDESTINATARIO").Value());
    f("CODDOCUMENTO").SetValue(cdspedido.FieldByName("CODIGO").Value());
    f("DATATITULO").SetValue(Variant(dataTitulo));
    f("TIPOCREDBOLETO").SetValue(Variant(tipoCredBoleto));
    f("VENCIMENTO").SetValue(Variant(datas[static_cast<std::size_t>(i)]));
    // Each instalment gets its own title number, derived from the document number, its position
    // counted from 1 and the number of instalments. The description ends with that same number.
    const std::string n = regras::NumeroTituloParcela(numero, i + 1, parcelas);
    f("NUMEROTITULO").SetValue(Variant(n));
    f("DESCRICAO").SetValue(Variant(std::string(perfil_.descricaoTitulo) + n));
    f("STATUS").SetValue(Variant("A"));
    f("TIPODOCUMENTO").SetValue(Variant(std::string(perfil_.tipoDocumento)));
    f("PARCELA").SetValue(Variant(i + 1));
    f("NUMPARCELAS").SetValue(Variant(parcelas));
    f("VALOR").SetValue(Variant(valores[static_cast<std::size_t>(i)]));
    f("DIASPAGAMENTO").SetValue(Variant(diasPagamento));
    cdscrediario.Post();
  }
}

// Fills the list of terms the screen offers, bringing the customer's own terms and the default
// ones to a single layout. Abre calls it once the document is loaded.
void TRecebimento::PreencheCdsPrazosCliente() {
  static constexpr const char* kCampos[] = {"DIASPRAZO", "DIASPRIMEIRA", "PREVISAOPRIMEIRA", "DIAMESPESPECIFICO",
                                            "PARCELASPERMITIDAS"};
  // The columns are created on the first call only; later calls just replace the rows.
  if (!cdsPrazos.HasFields()) {
    for (const char* c : {"CODPRAZO", "CODIGOEXTERNOPRAZO"}) cdsPrazos.AddFieldDef(c, qv::data::ftInteger);
    cdsPrazos.AddFieldDef("DESCRICAOPRAZO", qv::data::ftString, 60);
    for (const char* c : kCampos) cdsPrazos.AddFieldDef(c, qv::data::ftInteger);
    cdsPrazos.CreateDataSet();
  }
  cdsPrazos.EmptyDataSet();
  // The customer's own terms and the default ones in one request (the document's when LeDocumento
  // queued them with it); the defaults serve when it has none.
  const std::int64_t documento = cdspedido.FieldByName("CODIGO").AsInteger();
  // The mark is consumed here, so terms queued by LeDocumento serve one opening. Opening the same
  // document again without LeDocumento finds zero and reads them afresh.
  if (std::exchange(prazosDe_, 0) != documento) {
    const Variant cliente = cdspedido.FieldByName("CODDESTINATARIO").Value();
    qv::core::EmUmPedido([&] {
      LePrazos(documento, [&](qv::core::TClasseBase& c) { c.SetFiltro("CODPESSOA", qv::core::tcIgual, cliente); });
    });
  }
  // The two sets are never mixed: one term of the customer's own is enough to hide all the
  // defaults.
  const bool proprios = prazosCliente_.Active() && !prazosCliente_.IsEmpty();
  DataSet& prazos = proprios ? prazosCliente_ : prazosPadrao_;
  if (prazos.Active())
    for (prazos.First(); !prazos.Eof(); prazos.Next()) {
      auto campo = [&](const char* c) { return prazos.FieldByName(c).Value(); };
      cdsPrazos.Append();
      // The customer's link record and the term record name the same three values differently, so
      // the source column depends on which set is used. The remaining columns have the same names
      // in both.
      cdsPrazos.FieldByName("CODPRAZO").SetValue(campo(proprios ? "CODPRAZO" : "CODIGO"));
      cdsPrazos.FieldByName("CODIGOEXTERNOPRAZO").SetValue(campo(proprios ? "CODIGOEXTERNOPRAZO" : "CODIGOEXTERNO"));
      cdsPrazos.FieldByName("DESCRICAOPRAZO").SetValue(campo(proprios ? "DESCRICAOPRAZO" : "DESCRICAO"));
      for (const char* c : kCampos) cdsPrazos.FieldByName(c).SetValue(campo(c));
      cdsPrazos.Post();
    }
  cdsPrazos.First();
}

// Turns the chosen term into a proposal for the screen: first due date, instalments, interval and
// amount. It adds no title; IncluiCrediario does that once the user accepts. The object's rows do
// not change, but the cursor of cdsPrazos is left on the chosen line.
TRecebimento::PropostaCrediario TRecebimento::AplicaPrazo(int linha, Date dataTitulo, Date hoje) const {
  auto& ds = const_cast<DataSet&>(cdsPrazos);
  if (linha < 0 || linha >= ds.RecordCount()) throw AppError(kSemPrazoCrediario, kOndePrazoCrediario);
  ds.SetRecNo(linha + 1);
  auto n = [&](const char* c) { return qv::text::Estreito<int>(ds.FieldByName(c).AsInteger(), c); };
  PropostaCrediario p;
  p.vencimento = regras::PrimeiroVencimento({n("PREVISAOPRIMEIRA"), n("DIASPRIMEIRA"), n("DIAMESPESPECIFICO")},
                                            dataTitulo, hoje, hoje);
  p.parcelasPermitidas = std::max(n("PARCELASPERMITIDAS"), 1);
  // Proposes the largest number of instalments the term allows, and at least 1 when the term has
  // none recorded.
  p.parcelas = p.parcelasPermitidas;
  p.dias = n("DIASPRAZO");
  // Proposes what is still to be received, so a sale of 300.00 with 100.00 already in cash
  // suggests 200.00.
  p.valor = CalculaTotalizadores().Restante;
  return p;
}

namespace {
constexpr const char* kCamposInvalidos = "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:";
}  // namespace

// Adds one cheque, taking the customer from the document and the rest from the caller. All checks
// come before Append, so a refused cheque leaves no half-filled row to block the save.
void TRecebimento::IncluiCheque(const Cheque& c) {
  const std::int64_t cliente = cdspedido.FieldByName("CODDESTINATARIO").AsInteger();
  std::string erros;
  // Collects the failures instead of stopping at the first, so the user sees all the missing items
  // in one message, one per line.
  auto confere = [&](bool falha, const char* item) {
    if (falha) erros += std::string(item) + "\r\n";
  };
  confere(cliente == 0, " - Dados do Cliente. ");
  confere(c.cnpjCpf.empty(), " - CPF/CNPJ. ");
  confere(c.agencia.empty(), " - Agência. ");
  confere(c.conta.empty(), " - Nº da Conta. ");
  confere(c.numero.empty(), " - Nº do Cheque. ");
  confere(c.bomPara.IsZero(), " - Bom Para. ");
  confere(c.codBanco == 0, " - Dados do Banco. ");
  confere(c.nomeEmissor.empty(), " - Emissor. ");
  confere(c.tipoPessoa.empty(), " - Tipo Pessoa. ");
  confere(c.valor <= 0, " - Valor. ");
  if (!erros.empty()) throw AppError(kCamposInvalidos, erros);
  cdscheque.Append();
  auto f = [&](const char* n) -> Field& { return cdscheque.FieldByName(n); };
  f("CODCLIENTE").SetValue(Variant(cliente));
  f("CODEXCLIENTE").SetValue(cdspedido.FieldByName(perfil_.campoCodigoExterno).Value());
  f("NOMECLIENTE").SetValue(cdspedido.FieldByName("NOMEDESTINATARIO").Value());
  f("CNPJ_CPF").SetValue(Variant(c.cnpjCpf));
  f("AGENCIA").SetValue(Variant(c.agencia));
  f("CONTA").SetValue(Variant(c.conta));
  f("NUMERO").SetValue(Variant(c.numero));
  f("BOMPARA").SetValue(Variant(c.bomPara));
  f("MOVIMENTO").SetValue(Variant(Date::Hoje()));
  f("CODBANCO").SetValue(Variant(c.codBanco));
  f("NOMEEMISSOR").SetValue(Variant(c.nomeEmissor));
  f("TIPOPESSOA").SetValue(Variant(c.tipoPessoa));
  f("TERCEIROS").SetValue(Variant(c.terceiros ? "S" : "N"));
  f("STATUS").SetValue(Variant("A"));
  f("CODDOCUMENTO").SetValue(cdspedido.FieldByName("CODIGO").Value());
  f("TIPODOCUMENTO").SetValue(Variant(std::string(perfil_.tipoDocumentoCheque)));
  f("OBS").SetValue(Variant(std::string(perfil_.descricaoCheque) + cdspedido.FieldByName(perfil_.campoNumero).AsString()));
  f("VALOR").SetValue(Variant(c.valor));
  cdscheque.Post();
}

// Adds one digital wallet payment. An authorisation and a positive amount are required, and both
// complaints are gathered before anything is appended. The transaction, clearing and remittance
// dates are all set to today and the commission to zero.
void TRecebimento::IncluiCarteira(int tipoCarteira, std::string_view autorizacao, Currency valor) {
  std::string erros;
  if (autorizacao.empty()) erros += " - Autorização \r\n";
  if (valor <= 0) erros += " - Valor. \r\n";
  if (!erros.empty()) throw AppError(kCamposInvalidos, erros);
  cdscarteirasdigitais.Append();
  auto f = [&](const char* n) -> Field& { return cdscarteirasdigitais.FieldByName(n); };
  f("TIPOCARTEIRA").SetValue(Variant(tipoCarteira));
  f("TIPODOCUMENTO").SetValue(Variant(std::string(perfil_.tipoDocumentoCarteira)));
  f("DOCUMENTO").SetValue(cdspedido.FieldByName("CODIGO").Value());
  f("CODEMPRESA").SetValue(Variant(qv::core::EmpresaLogada()));
  f("TRANSACAO").SetValue(Variant(NumeroDocumento()));
  f("AUTORIZACAO").SetValue(Variant(std::string(autorizacao)));
  f("DATATRANSACAO").SetValue(Variant(Date::Hoje()));
  f("STATUS").SetValue(Variant("A"));
  f("DATACOMPENSACAO").SetValue(Variant(Date::Hoje()));
  f("VALORCOMISSAO").SetValue(Variant(Currency()));
  f("DATAREMESSA").SetValue(Variant(Date::Hoje()));
  f("VALOR").SetValue(Variant(valor));
  cdscarteirasdigitais.Post();
}

// What is left of the customer's credit after the rows already entered in this receipt. The
// document's own CREDITOUSO column wins when it has one; otherwise creditoUsoTotal is used. With
// 200.00 of credit and a row of 150.00, the result is 50.00.
Currency TRecebimento::CreditoDisponivel() const {
  const Field* uso = cdspedido.FindField("CREDITOUSO");
  return (uso ? Moeda(*uso) : creditoUsoTotal) - Soma(cdsCredito);
}

// Uses part of the customer's credit. Since the rows already entered are deducted first, several
// entries together cannot exceed it: after 150.00 out of 200.00, an entry of 60.00 is refused and
// one of 50.00 is accepted.
void TRecebimento::IncluiCredito(Currency valor) {
  const Currency disponivel = CreditoDisponivel();
  std::string erros;
  if (valor <= 0) erros += " - Valor. \r\n";
  if (valor > disponivel) erros += " - Valor maior que o total de crédito do cliente. \r\n";
  if (!erros.empty()) throw AppError("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:", erros);
  cdsCredito.Append();
  cdsCredito.FieldByName("VALOR").SetValue(Variant(valor));
  // Keeps the amount available before this row, not after it: 50.00 in that second case.
  cdsCredito.FieldByName("VALORCREDITOUSO").SetValue(Variant(disponivel));
  cdsCredito.FieldByName("CLIENTE").SetValue(cdspedido.FieldByName("NOMEDESTINATARIO").Value());
  cdsCredito.Post();
}

// Adds a bank transfer, or a Pix when tipo is 1. The account, cost centre and chart-of-accounts
// entry must be given because Grava books each of these rows straight to the account as well as
// saving the transfer itself.
void TRecebimento::IncluiTransferencia(int tipo, Currency valor, std::int64_t conta, std::int64_t centroCusto,
                                       std::int64_t planoConta) {
  std::string erros;
  if (valor <= 0) erros += " - Valor. \r\n";
  if (conta < 1) erros += " - Conta Destino. \r\n";
  if (centroCusto < 1) erros += " - Centro de Custo. \r\n";
  if (planoConta < 1) erros += " - Plano de Contas. \r\n";
  if (!erros.empty()) throw AppError("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:", erros);
  cdsTransfBancPix.Append();
  auto f = [&](const char* n) -> Field& { return cdsTransfBancPix.FieldByName(n); };
  // DOCUMENTO holds the readable number with its prefix, while CODDOCUMENTO below holds the
  // document's key.
  f("DOCUMENTO").SetValue(Variant(NumeroDocumento()));
  f("DATATRANSFERENCIA").SetValue(Variant(Date::Hoje()));
  f("VALORTAXA").SetValue(Variant(Currency()));
  f("TIPO").SetValue(Variant(tipo));
  f("TIPODOCUMENTO").SetValue(Variant(std::string(perfil_.tipoDocumentoTransferencia)));
  f("CODDOCUMENTO").SetValue(cdspedido.FieldByName("CODIGO").Value());
  f("STATUS").SetValue(Variant("A"));
  f("DATACOMPENSACAO").SetValue(Variant(Date::Hoje()));
  f("CODEMPRESA").SetValue(Variant(qv::core::EmpresaLogada()));
  f("VALORTRANSFERENCIA").SetValue(Variant(valor));
  f("CONTA").SetValue(Variant(conta));
  f("CODCENTROCUSTO").SetValue(Variant(centroCusto));
  f("CODPLANOCONTA").SetValue(Variant(planoConta));
  cdsTransfBancPix.Post();
}

// Says why the receipt cannot be saved, or nothing when it can. It changes no row, so a screen can
// call it before saving. A refusal over a pending row also names the tab to open; one over the
// totals belongs to no tab and leaves it empty.
std::optional<RecusaRecebimento> TRecebimento::Recusa() const {
  struct Aba {
    const DataSet* ds;
    AbaPagamento aba;
    const char* texto;
  };
  const Aba abas[] = {
      {&cdscartao, AbaPagamento::Cartao, "Favor Confirmar lançamento do cartão"},
      {&cdscheque, AbaPagamento::Cheque, "Favor Confirmar lançamento do cheque"},
      {&cdscrediario, AbaPagamento::Crediario, "Favor Confirmar lançamento do crediário"},
      {&cdsCredito, AbaPagamento::Credito, "Favor Confirmar lançamento do crédito"},
      {&cdscarteirasdigitais, AbaPagamento::Carteira, "Favor Confirmar lançamento da carteira digital"},
      {&cdsTransfBancPix, AbaPagamento::Transferencia, "Favor Confirmar lançamento da transferência/Pix"},
  };
  // Pending rows are looked for before the totals, because a dataset with one is left out of the
  // sums and would give a misleading message about the amount. The first match in the table's
  // order is the one reported.
  for (const auto& a : abas)
    if (Pendente(*a.ds)) return RecusaRecebimento{a.texto, a.aba};
  const auto t = CalculaTotalizadores();
  if (auto r = regras::RecusaTotais(total_, t.Recebido, perfil_.recebidoMaior, perfil_.existemRestantes); !r.empty())
    return RecusaRecebimento{r, std::nullopt};
  return std::nullopt;
}

// Cancelling drops a row being inserted and puts an edited one back to its posted values, so rows
// entered before stay in the receipt.
void TRecebimento::DescartaPendentes() {
  for (DataSet* ds : {&cdscartao, &cdscrediario, &cdscheque, &cdsCredito, &cdscarteirasdigitais, &cdsTransfBancPix})
    if (Pendente(*ds)) ds->Cancel();
}

// Checks the receipt and writes it as one batch. Every failure reaches the caller as an AppError.
void TRecebimento::GravarRecebimento() {
  // Must come before Recusa, which would otherwise refuse the very rows this drops.
  if (perfil_.descartaPendentes) DescartaPendentes();
  // Outside the try, so the user gets the reason itself and not the general save error.
  if (auto r = Recusa()) throw AppError(r->mensagem);
  try {
    qv::core::EmLote(perfil_.classeDocumento, [this] { Grava(); });
  } catch (const qv::core::SilentAbort&) {
    // The commit already showed the server's own message.
    throw AppError("Erro ao gravar");
  } catch (const std::exception& e) {
    throw AppError("Erro ao gravar", e.what());
  }
}

// Queues everything the receipt writes and must run inside the batch opened by GravarRecebimento.
// The order matters: first the checks that another workstation has not changed the document, then
// the money records with their links, then the payment lines, which need the sums of all the rows,
// and last the document's new state.
void TRecebimento::Grava() {
  const std::int64_t codigo = cdspedido.FieldByName("CODIGO").AsInteger();
  // The number without its prefix, since the description texts already say what document it is:
  // "REC. DINHEIRO PED Nº: 1234".
  const std::string numero = cdspedido.FieldByName(perfil_.campoNumero).AsString();
  const std::string_view doc = perfil_.classeDocumento;
  const std::string tipoDoc(perfil_.tipoDocumento);  // of the titles
  const std::int64_t empresa = qv::core::EmpresaLogada();
  // First in the batch, so that a document already received elsewhere is caught ahead of the money
  // records.
  perfil_.confere(codigo);
  // The document as the screen was filled from it: another workstation's change since refuses it.
  if (!perfil_.funcaoConfereVersao.empty() && cdsVersao.Active() && !cdsVersao.IsEmpty())
    GatewaySQL().Executa("SELECT " + std::string(perfil_.funcaoConfereVersao) + "(" + std::to_string(codigo) + ", " +
                             Literal(cdsVersao.Fields(0).AsString()) + ")",
                         perfil_.classeDocumento);

  // Each sum is taken again from the rows written.
  std::vector<Currency> somas(perfil_.linhas.size());
  // Adds to the position of a form in the profile's linhas; the fixed indexes used below rely on
  // that order.
  auto soma = [&](std::size_t linha, Currency v) { somas[linha] += v; };

  const Currency dinheiro = cdsdinheiro.IsEmpty() ? Currency() : Moeda(cdsdinheiro.FieldByName("VALOR"));
  // The line of the payments each form's money goes to.
  const auto linhaCrediario = [](DataSet& ds) -> std::size_t { return ds.FieldByName("TIPOCREDBOLETO").AsInteger() != 0 ? 3 : 2; };
  const auto linhaTransferencia = [](DataSet& ds) -> std::size_t { return ds.FieldByName("TIPO").AsInteger() == 1 ? 8 : 7; };

  // The cash row exists even when no cash was received, so the amount decides. Zero books no
  // movement and gives no payment line.
  if (dinheiro > 0) {
    // contaDinheiro has to be set before saving; the movement goes to its account,
    // chart-of-accounts entry and cost centre. Each profile gives the movement type as a
    // one-letter text, and Lancamento takes a single character.
    LancaLigado(dinheiro, Variant(contaDinheiro.conta), perfil_.tipoMovimentoDinheiro.front(),
                Variant(contaDinheiro.planoContas), Variant(contaDinheiro.centroCusto),
                std::string(perfil_.descricaoDinheiro) + numero, doc, codigo);
    soma(0, dinheiro);
  }

  std::string ultimoTipoCartao;
  ParaCada(cdscartao, [&](DataSet& ds) {
    qv::finance::TCartao c;
    // The row is copied whole and the identifying fields are then set over it. Rows built by
    // CarregaPrePagamentos carry the general tipoDocumento, so this is also where they get the
    // code meant for cards.
    c.ClientDatasetToObjeto(ds);
    c.SetIncluindoManual(false);
    // Written with the order's kind and open, so the reversal finds them.
    c.SetCampo("TIPODOCUMENTO", std::string(perfil_.tipoDocumentoCartao));
    c.SetCampo("STATUS", "A");
    c.SetCampo("CODEMPRESA", empresa);
    c.SetCampo("DOCUMENTO", codigo);
    InsereLigado(c, doc, codigo);
    soma(1, Moeda(ds.FieldByName("VALOR")));
    // Ends up with the type of the last row, which the payment line uses when the profile gives no
    // fixed code for cards.
    ultimoTipoCartao = ds.FieldByName("TIPOCARTAO").AsString();
  });
  ParaCada(cdscrediario, [&](DataSet& ds) {
    qv::finance::TTituloReceber t;
    t.ClientDatasetToObjeto(ds);
    t.SetCampo("TIPODOCUMENTO", tipoDoc);
    t.SetCampo("CODDOCUMENTO", codigo);
    t.SetCampo("CODEMPRESA", empresa);
    // A status already in the row is kept; only an empty one becomes A.
    if (t.GetCampo("STATUS").AsString().empty()) t.SetCampo("STATUS", "A");
    InsereLigado(t, doc, codigo);
    // Titles are split over two lines: two of 50.00 with a non-zero TIPOCREDBOLETO and one of
    // 30.00 with zero give 100.00 at position 3 and 30.00 at position 2.
    soma(linhaCrediario(ds), Moeda(ds.FieldByName("VALOR")));
  });
  ParaCada(cdscheque, [&](DataSet& ds) {
    qv::finance::TChequeReceber c;
    c.ClientDatasetToObjeto(ds);
    c.SetCampo("TIPODOCUMENTO", std::string(perfil_.tipoDocumentoCheque));
    c.SetCampo("CODDOCUMENTO", codigo);
    c.SetCampo("CODEMPRESA", empresa);
    InsereLigado(c, doc, codigo);
    soma(4, Moeda(ds.FieldByName("VALOR")));
  });
  ParaCada(cdsCredito, [&](DataSet& ds) {
    qv::finance::TPessoaCredito c;
    const Currency v = Moeda(ds.FieldByName("VALOR"));
    // The credit belongs to the document's recipient, even when a billing customer is named on it.
    c.SetCampo("CODPESSOA", cdspedido.FieldByName("CODDESTINATARIO").Value());
    // Using credit is written as a negative entry on the customer's account, while the payment
    // line counts it as money received: 80.00 used is saved as -80.00 and summed as 80.00.
    c.SetCampo("VALOR", -v);
    c.SetCampo("TIPODOCORIGEM", perfil_.origemCredito);
    c.SetCampo("CODDOCORIGEM", codigo);
    c.SetCampo("DATADOCORIGEM", cdspedido.FieldByName("DATAEMISSAO").Value());
    c.SetCampo("MAQUINA", qv::core::MaquinaLogada());
    c.SetCampo("USUARIO", qv::core::UsuarioLogado());
    c.SetCampo("TIPOOPERACAO", 2);
    c.SetCampo("CODEMPRESA", empresa);
    InsereLigado(c, doc, codigo);
    soma(5, v);
  });
  ParaCada(cdscarteirasdigitais, [&](DataSet& ds) {
    qv::finance::TCarteiraDigital c;
    c.ClientDatasetToObjeto(ds);
    c.SetCampo("TIPODOCUMENTO", std::string(perfil_.tipoDocumentoCarteira));
    c.SetCampo("DOCUMENTO", codigo);
    c.SetCampo("CODEMPRESA", empresa);
    if (c.GetCampo("STATUS").AsString().empty()) c.SetCampo("STATUS", "A");
    InsereLigado(c, doc, codigo);
    soma(6, Moeda(ds.FieldByName("VALOR")));
  });
  ParaCada(cdsTransfBancPix, [&](DataSet& ds) {
    qv::finance::TTransferenciaBancaria t;
    t.ClientDatasetToObjeto(ds);
    t.SetCampo("TIPODOCUMENTO", std::string(perfil_.tipoDocumentoTransferencia));
    t.SetCampo("CODDOCUMENTO", codigo);
    t.SetCampo("CODEMPRESA", empresa);
    if (t.GetCampo("STATUS").AsString().empty()) t.SetCampo("STATUS", "A");
    InsereLigado(t, doc, codigo);
    const Currency v = Moeda(ds.FieldByName("VALORTRANSFERENCIA"));
    soma(linhaTransferencia(ds), v);
    // A transfer is booked on its account at once, so each row leaves two links: one for the
    // transfer and one for the movement. Cards, titles, cheques and wallets book no movement here.
    LancaLigado(v, ds.FieldByName("CONTA").Value(), 'S', ds.FieldByName("CODPLANOCONTA").Value(),
                ds.FieldByName("CODCENTROCUSTO").Value(), std::string(perfil_.descricaoTransferencia) + numero, doc,
                codigo);
  });

  // One line per form with money, in ORDEM order; the card code follows the last card read.
  for (std::size_t i = 0; i < perfil_.linhas.size(); ++i) {
    // Forms that were not used get no payment line.
    if (somas[i] <= 0) continue;
    const auto& linha = perfil_.linhas[i];
    TClasseBase pag(perfil_.classePagamento);
    pag.SetCampo(perfil_.campoPagamento, codigo);
    // Only the order's lines carry a kind and a term, and the consignment's no position.
    if (pag.CampoExiste("ORDEM")) pag.SetCampo("ORDEM", linha.ordem);
    if (pag.CampoExiste("TIPO")) pag.SetCampo("TIPO", "W");
    if (pag.CampoExiste("PRAZO")) pag.SetCampo("PRAZO", 1);
    pag.SetCampo(perfil_.campoValorPagamento, somas[i]);
    // A profile line with an empty code takes it from the type of the last card, which is the case
    // of the order's card line. The other lines that can hold money have their code in the
    // profile.
    pag.SetCampo("TIPOPAGAMENTO",
                 std::string(linha.codigo.empty() ? regras::CodigoCartao(ultimoTipoCartao) : linha.codigo));
    pag.Insere();
  }
  perfil_.atualizaDocumento(codigo);
}

// Turns the pre-payments recorded for the order into rows of this receipt, for the user to review
// before saving. It needs the document open. Card, title and Pix rows are appended to those
// present, so calling it twice would enter them twice. One that fails does not stop the others:
// its message is added to the returned text, which is empty when all went well.
std::string TRecebimento::CarregaPrePagamentos() {
  if (!perfil_.prePagamentos) return {};
  const std::int64_t codigo = cdspedido.FieldByName("CODIGO").AsInteger();
  const Date emissao = cdspedido.FieldByName("DATAEMISSAO").AsDate();
  qv::core::TListaObjetos lidos;
  // The terms read also brings the pre-payments; they are used when they belong to this document,
  // and the query below covers the other case.
  if (prePagamentosDe_ == codigo && prePagamentos_.Active()) {
    // Read when the document was opened.
    for (prePagamentos_.First(); !prePagamentos_.Eof(); prePagamentos_.Next()) {
      auto pp = std::make_shared<TClasseBase>("TPedidoPrePagamento");
      pp->ClientDatasetToObjeto(prePagamentos_, true);
      lidos.push_back(std::move(pp));
    }
  } else {
    TClasseBase filtro("TPedidoPrePagamento");
    filtro.SetFiltro("CODIGOPEDIDO", qv::core::tcIgual, Variant(codigo));
    lidos = filtro.BDToList();
  }
  std::string erros;
  Currency dinheiro;
  for (const auto& pp : lidos) {
    const std::string tipo = pp->GetCampo("TIPOPAGAMENTO").AsString();
    const std::string dados = pp->GetCampo("DADOS").AsString();
    try {
      if (tipo == "01") {
        // Cash comes from the VALOR column, while the other kinds take their details from the JSON
        // in DADOS.
        dinheiro += pp->GetCampo("VALOR").AsCurrency();
      } else if (tipo == "03" || tipo == "04") {
        const auto m = TPrePagamentoCartao::FromJson(dados);
        qv::finance::TCartao c;
        c.SetCampo("DOCUMENTO", codigo);
        c.SetCampo("CODADMINISTRADORA", m.Administradora);
        c.SetCampo("VALOR", m.Valor);
        c.SetCampo("QUANTIDADEPARCELA", m.Parcelas);
        c.SetCampo("AUTORIZACAO", m.Autorizacao);
        c.SetCampo("DATAMOVIMENTO", emissao);
        c.SetCampo("BOMPARA", Date());  // the instalments then start the administrator's days from today
        c.SetCampo("TIPODOCUMENTO", std::string(perfil_.tipoDocumento));
        c.SetCampo("NUMERODOCUMENTO", NumeroDocumento());
        // Appended after the cards already listed, each instalment a row.
        for (const auto& parcela : qv::finance::TCartao::GeraParcelasCartao(c)) {
          // Copies by name just the fields the screen's dataset also has, and skips empty values
          // so they do not overwrite a column with a blank.
          cdscartao.Append();
          for (const auto& campo : parcela->Campos())
            if (auto* f = cdscartao.FindField(campo.NomeCampo()); f && !campo.Valor().IsEmpty()) f->SetValue(campo.Valor());
          // Kind 03 is a credit card and 04 a debit card. The type is set here because Grava needs
          // it for the payment code.
          cdscartao.FieldByName("TIPOCARTAO").SetValue(Variant(tipo == "03" ? "C" : "D"));
          cdscartao.Post();
        }
      } else if (tipo == "05") {
        const auto m = TPrePagamentoTitulos::FromJson(dados);
        // Each pre-payment is a single title with its own instalment number, so the row is
        // appended directly: IncluiCrediario would divide the amount and refuse the second one.
        cdscrediario.Append();
        auto f = [&](const char* n) -> Field& { return cdscrediario.FieldByName(n); };
        f("STATUS").SetValue(Variant("A"));
        f("CODCLIENTE").SetValue(cdspedido.FieldByName("CODDESTINATARIO").Value());
        f("NOMECLIENTE").SetValue(cdspedido.FieldByName("NOMEDESTINATARIO").Value());
        f("VENCIMENTO").SetValue(Variant(m.Vencimento()));
        f("VALOR").SetValue(Variant(m.Valor));
        f("DATATITULO").SetValue(Variant(emissao));
        f("PARCELA").SetValue(Variant(m.Parcela));
        f("NUMPARCELAS").SetValue(Variant(m.Parcelas));
        f("CODDOCUMENTO").SetValue(Variant(codigo));
        f("NUMEROTITULO").SetValue(Variant(NumeroDocumento()));
        f("DESCRICAO").SetValue(Variant("REFERENTE AO PEDIDO VIA APLICATIVO "));
        f("TIPODOCUMENTO").SetValue(Variant(std::string(perfil_.tipoDocumento)));
        cdscrediario.Post();
      } else if (tipo == "17") {
        const auto m = TPrePagamentoPix::FromJson(dados);
        cdsTransfBancPix.Append();
        auto f = [&](const char* n) -> Field& { return cdsTransfBancPix.FieldByName(n); };
        // Type 1 marks the row as Pix, so it is totalled apart from ordinary transfers and goes to
        // position 8 of the payment lines.
        f("TIPO").SetValue(Variant(1));
        f("DOCUMENTO").SetValue(Variant(NumeroDocumento()));
        f("DATATRANSFERENCIA").SetValue(Variant(emissao));
        f("DATACOMPENSACAO").SetValue(Variant(emissao));
        f("VALORTAXA").SetValue(Variant(Currency()));
        f("TIPODOCUMENTO").SetValue(Variant(std::string(perfil_.tipoDocumento)));
        f("CODDOCUMENTO").SetValue(Variant(codigo));
        f("STATUS").SetValue(Variant("A"));
        f("CODEMPRESA").SetValue(Variant(qv::core::EmpresaLogada()));
        f("VALORTRANSFERENCIA").SetValue(Variant(m.Valor));
        f("CONTAORIGEM").SetValue(Variant(m.Conta));
        // The money is booked to the account in destinoPix, which has to be set before this call;
        // the account in the pre-payment's own data is kept only as the origin.
        f("CONTA").SetValue(Variant(destinoPix.conta));
        f("CODIGOPLANO").SetValue(Variant(destinoPix.codigoPlano));
        f("CODPLANOCONTA").SetValue(Variant(destinoPix.planoConta));
        f("NOMEPLANOCONTA").SetValue(Variant(destinoPix.nomePlanoConta));
        f("CODCENTROCUSTO").SetValue(Variant(destinoPix.centroCusto));
        cdsTransfBancPix.Post();
      }
    } catch (const std::exception& e) {
      // A row left half-filled would take its whole dataset out of the totals and make Recusa
      // refuse the save, so it is cancelled before going on to the next pre-payment.
      for (DataSet* ds : {&cdscartao, &cdscrediario, &cdsTransfBancPix})
        if (ds->State() != qv::data::DataSetState::dsBrowse) ds->Cancel();
      erros += (erros.empty() ? "" : "\r") + std::string("Pré-pagamento ") + tipo + ": " + e.what();
    }
  }
  // Done once after the loop because SetDinheiro replaces the amount: entries of 20.00 and 30.00
  // have to arrive together as 50.00. With no cash pre-payment, an amount already entered is left
  // alone.
  if (dinheiro > 0) SetDinheiro(dinheiro);
  for (DataSet* ds : {&cdscartao, &cdscrediario, &cdsTransfBancPix}) ds->First();
  return erros;
}

// Lists the records a receipt created for a document, as class name and key, by ascending link
// number. The class must be given as the profile writes it, such as TPedido. It finds what
// LigaRegistro wrote, so the payment lines, which get no link, are not included; a document with
// no links gives an empty list.
std::vector<RegistroRecebimento> RegistrosRecebimento(std::string_view classeDocumento, std::int64_t codigo) {
  DataSet ds;
  qv::core::TDAOConexao::Instancia()->SQLOpenExecute(
      "SELECT drr_ds_classe, drr_cd_chave FROM documento_recebimento_registro WHERE drr_ds_documento = " +
          Literal(classeDocumento) + " AND drr_cd_documento = " + std::to_string(codigo) + " ORDER BY drr_cd_registro",
      qv::core::DestinoSQL(ds), classeDocumento);
  std::vector<RegistroRecebimento> r;
  for (ds.First(); !ds.Eof(); ds.Next()) r.push_back({ds.Fields(0).AsString(), ds.Fields(1).AsInteger()});
  return r;
}

}  // namespace qv::vendas
