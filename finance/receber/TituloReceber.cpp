/*
 * Posts, reverses and queries the receipt of a customer title. The save that takes STATUS to "R"
 * runs DepoisDeAtualizar, which writes the cash entries and, when credit was generated, a
 * TPessoaCredito row. Estorna undoes this in one batch: it checks the credit, reverses the payment
 * records, reopens the title and only then asks for the Pix refunds, since those happen outside
 * the database. The refund client comes from a factory held for the whole process, which has to be
 * installed before a title paid by Pix is reversed. The query functions write SQL with class names
 * and pass it through ConverteClasseToSQL.
 */
#include "finance/receber/TituloReceber.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include <QString>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/base/Log.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/data/RegistroClasses.h"
#include "core/net/Sessao.h"
#include "finance/Estorno.h"
#include "finance/Lancamento.h"
#include "finance/TransferenciaBancaria.h"
#include "finance/pagar/ChequeReceber.h"
#include "finance/receber/Cartao.h"
#include "finance/receber/DevolucaoPix.h"
#include "finance/receber/PessoaCredito.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

namespace qv::finance {

using qv::core::Variant;
using qv::data::Currency;

namespace {

// A function-local static is built on first use, so the factory can be installed or read from any
// point of start-up. It stays empty until SetFabricaDevolucaoPix fills it.
FabricaDevolucaoPix& Fabrica() {
  static FabricaDevolucaoPix f;
  return f;
}

// Maps a property name to its database column. An unknown property throws here, so a mistyped name
// in Estorna's UPDATE stops the batch instead of reaching the SQL text.
std::string Coluna(qv::core::TClasseBase& o, const char* prop) {
  const auto* c = o.CampoByName(prop);
  if (!c) throw qv::core::AppError(std::string("Campo ") + prop + " não localizado", "Programador favor verificar");
  return c->NomeBancoDados();
}

// A cheque given in payment goes back as reversed, through the cheque record's own reversal; a
// generic record (the class not registered) gets the same fields written here.
void EstornaCheque(qv::core::TClasseBase& cheque) {
  if (auto* c = dynamic_cast<TChequeReceber*>(&cheque)) {
    c->Estornar(TChequeReceber::Registro{});
    return;
  }
  cheque.SetCampo("STATUS", "B");
  // Only the write-off reason and the received value are probed first; the other fields are taken
  // as present on every cheque record.
  if (cheque.CampoByName("MOTIVOBAIXA")) cheque.SetCampo("MOTIVOBAIXA", "Estorno");
  if (cheque.CampoByName("VALORRECEBIDO")) cheque.SetCampo("VALORRECEBIDO", Currency());
  cheque.SetCampo("RECEBIDO", "S");
  cheque.SetCampo("COMPENSACAO", qv::data::Date::Hoje());
  cheque.Atualiza();
}

// Each pair becomes an equality filter, and all must hold. The sort by CODIGO gives reversals and
// refunds a fixed order whatever order the rows arrive in. The records may be generic ones, so a
// caller that needs a class's own method must cast and check.
qv::core::TListaObjetos Lista(const char* classe, std::initializer_list<std::pair<const char*, Variant>> filtros) {
  auto o = qv::core::TRegistroClasses::CriaOuGenerica(classe);
  for (const auto& [p, v] : filtros) o->SetFiltro(p, qv::core::tcIgual, v);
  auto lista = o->BDToList();
  std::sort(lista.begin(), lista.end(), [](const auto& a, const auto& b) {
    return a->GetCampo("CODIGO").AsInt64() < b->GetCampo("CODIGO").AsInt64();
  });
  return lista;
}

}  // namespace

void SetFabricaDevolucaoPix(FabricaDevolucaoPix fabrica) { Fabrica() = std::move(fabrica); }
// Null when no factory is installed. Estorna turns that into an error, but only when there is a
// Pix payment to refund.
std::unique_ptr<IDevolucaoPix> CriaDevolucaoPix() { return Fabrica() ? Fabrica()() : nullptr; }

TTituloReceber::TTituloReceber() : TClasseBase("TTituloReceber") {}

void TTituloReceber::DepoisDeAtualizar() {
  TClasseBase::DepoisDeAtualizar();
  // Compares the new state with the one before the save: "A" to "R" goes on, while saving an
  // already received title again ("R" to "R") posts nothing more.
  if (GetCampo("STATUS").AsString() != "R" || GetCampoOld("STATUS").AsString() == "R") return;
  // Stands before the cash test, so it also runs for receipts that have no cash part.
  ConsomeTransicao(*this);
  const Currency dinheiro = GetCampo("VALORDINHEIRO").AsCurrency();
  // A receipt without cash ends here, even if CREDITOUSOGERADO is filled. GerouCredito repeats the
  // same conditions, so the two must change together.
  if (dinheiro <= 0) return;
  const Currency credito = GetCampo("CREDITOUSOGERADO").AsCurrency();
  const std::string sufixo = GetCampo("NUMEROTITULO").AsString() + " DE " + GetCampo("NOMECLIENTE").AsString();
  Lancamento l;
  l.tipo = 'C';
  l.conta = GetCampo("CODCONTARECEB").AsInt64();
  // The cash is split into two entries that add up to what was received: 120 in cash with 20 of
  // credit posts 100 here and 20 below.
  l.valor = dinheiro - credito;
  l.data = GetCampo("RECEBIMENTO").AsDate();
  l.descricao = "REC. DO TÍT. " + sufixo;
  // The pair 'N' and title code is the key by which Estorna and consultaPagamento find these
  // entries again.
  l.tipoDocumento = 'N';
  l.codDocumento = GetCampo("CODIGO").AsInt64();
  l.planoContas = GetCampo("CODPLANOCONTA").AsInt64();
  l.centroCusto = GetCampo("CODCENTROCUSTO").AsInt64();
  Lanca(l);
  if (credito <= 0) return;
  // The same entry is reused: account, date, document and cost centre stay, and only value and
  // description change.
  l.valor = credito;
  l.descricao = "CRÉDITO GERADO REC. DO TÍT. " + sufixo;
  Lanca(l);
  TPessoaCredito c;
  c.SetCampo("CODPESSOA", GetCampo("CODCLIENTE"));
  c.SetCampo("VALOR", credito);
  // Estorna looks the credit line up by origin type, origin code and EXCLUIDO "N", so a line saved
  // without these would survive the reversal.
  c.SetCampo("TIPODOCORIGEM", static_cast<int>(TPessoaCredito::kTitulo));
  c.SetCampo("CODDOCORIGEM", GetCampo("CODIGO"));
  c.SetCampo("DATADOCORIGEM", GetCampo("DATATITULO"));
  c.SetCampo("DATAHORAMOVIMENTO", qv::data::DateTime::Agora());
  c.SetCampo("MAQUINA", qv::core::MaquinaLogada());
  c.SetCampo("USUARIO", qv::core::UsuarioLogado());
  // Type 1 is the operation whose use Estorna checks before it reverses; consultaPagamento lists
  // type 2 instead.
  c.SetCampo("TIPOOPERACAO", 1);
  c.SetCampo("EXCLUIDO", "N");
  c.Insere();
}

// Looks at the current fields only, not at the previous state, so it is also true for a title
// loaded when already received. Ask it right after the save that made the receipt.
bool TTituloReceber::GerouCredito() const {
  return GetCampo("STATUS").AsString() == "R" && GetCampo("VALORDINHEIRO").AsCurrency() > 0 &&
         GetCampo("CREDITOUSOGERADO").AsCurrency() > 0;
}

// Does not test whether credit exists, so call GerouCredito first. The receipt number is
// CODIGOEXTERNO, not the title's own CODIGO.
TRecibo TTituloReceber::ReciboCreditoGerado() const {
  TRecibo r;
  r.Valor = GetCampo("CREDITOUSOGERADO").AsCurrency();
  r.NomeCliente = GetCampo("NOMECLIENTE").AsString();
  r.Numero = GetCampo("CODIGOEXTERNO").AsInt64();
  r.Descricao = "CRÉDITO GERADO REC. DO TÍT. " + GetCampo("NUMEROTITULO").AsString() + " DE " +
                GetCampo("NOMECLIENTE").AsString() + "\r\nCRÉDITO PESSOAL VIA TÍTULOS A RECEBER";
  return r;
}

void TTituloReceber::Estorna(std::int64_t pCodigo) {
  TTituloReceber titulo;
  // A code of zero or less, or one that cannot be read, returns quietly before the wait notice or
  // the batch is opened.
  if (pCodigo <= 0 || !titulo.Read(std::to_string(pCodigo)) || titulo.GetCampo("CODIGO").AsInt64() <= 0) return;
  qv::ui::EsperaAberta espera("Estornando Título a receber!");
  const Variant codigo(pCodigo);
  auto& gw = qv::core::GatewaySQL();
  // Declared outside the try so that the catch block can still tell which refunds went through
  // after the batch has failed.
  std::vector<std::string> devolvidos;
  try {
    qv::core::NoLote("TTituloReceber", [&] {
      // Credit first: the guard refuses before anything is queued.
      auto creditos = Lista("TPessoaCredito", {{"TIPODOCORIGEM", 1}, {"CODDOCORIGEM", codigo}, {"EXCLUIDO", "N"}});
      // Refuses when CREDITOUSO is below VALOR: 15 against 20 gives -5 and stops, 20 against 20
      // gives 0 and passes. Lines of another operation type skip this test but are still cancelled
      // further down.
      for (const auto& c : creditos)
        if (c->GetCampo("TIPOOPERACAO").AsInt64() == 1 &&
            c->GetCampo("CREDITOUSO").AsCurrency() - c->GetCampo("VALOR").AsCurrency() < 0)
          qv::core::API::raiseException("O título a ser estornando possui crédito de cliente gerado e utilizado.",
                                        "Não é possível estornar!");

      // Every live cash and Pix movement of the title, read once, reversed once.
      TEstorno::EstornaMovimentosDocumento('N', pCodigo);

      for (auto& c : Lista("TCartao", {{"TIPODOCUMENTO", "7"}, {"DOCUMENTO", codigo}})) c->Estornar();
      // Cards, cheques and transfers carry document type "7", while the cash movements above use
      // 'N'. Only cheques in state "A" are touched; those in any other state stay as they are.
      for (auto& c : Lista("TChequeReceber", {{"TIPODOCUMENTO", "7"}, {"CODDOCUMENTO", codigo}, {"STATUS", "A"}}))
        EstornaCheque(*c);
      // Uses the list already read for the guard, so the lines cancelled are exactly the ones that
      // were checked. A generic record has no Cancela, hence the cast and the error that aborts
      // the batch.
      for (auto& c : creditos) {
        auto* credito = dynamic_cast<TPessoaCredito*>(c.get());
        if (!credito) throw qv::core::AppError("Classe TPessoaCredito não registrada", "Programador favor verificar");
        credito->Cancela(TPessoaCredito::kEstornoTitulo);
      }

      std::vector<std::string> pix;
      auto transferencias =
          Lista("TTransferenciaBancaria", {{"TIPODOCUMENTO", "7"}, {"CODDOCUMENTO", codigo}, {"STATUS", "A"}});
      for (auto& t : transferencias) {
        // The transaction id is taken before the transfer is reversed. A transfer with an empty
        // DOCUMENTO is reversed in the records but asks for no refund.
        if (const std::string id = t->GetCampo("DOCUMENTO").AsString(); !id.empty()) pix.push_back(id);
        auto* transferencia = dynamic_cast<TTransferenciaBancaria*>(t.get());
        if (!transferencia) throw qv::core::AppError("Classe TTransferenciaBancaria não registrada");
        transferencia->Estornar();
      }

      // The title reopens keeping its value; a NULL receipt date is written by the statement itself.
      gw.Executa("UPDATE " + titulo.TabelaPropria() + " SET " + Coluna(titulo, "RECEBIMENTO") + " = NULL, " +
                     Coluna(titulo, "VALORRECEBIDO") + " = 0, " + Coluna(titulo, "STATUS") + " = 'A', " +
                     Coluna(titulo, "DESCONTO") + " = 0, " + Coluna(titulo, "ACRESCIMO") + " = 0 WHERE " +
                     Coluna(titulo, "CODIGO") + " = " + std::to_string(pCodigo),
                 "TTituloReceber");

      // The refunds go last, once every record is queued: a refusal leaves nothing written.
      if (!pix.empty()) {
        // Created only when there is something to refund, so titles without Pix can be reversed on
        // an installation with no provider configured.
        auto cliente = CriaDevolucaoPix();
        if (!cliente) qv::core::API::raiseException("Erro ao estorna pix! ", "Devolução de Pix não configurada.");
        for (const auto& id : pix) {
          std::string erro;
          // Stops at the first refusal. With two payments and the second refused, the first is
          // already in devolvidos: the message names it, the exception abandons the batch, and the
          // catch block logs it.
          if (!cliente->Devolver(id, erro)) {
            std::string texto = "Erro ao estorna pix! \n" + erro;
            if (!devolvidos.empty()) texto += "\nPix já devolvido(s) antes da falha: " + devolvidos.front();
            throw qv::core::AppError(texto, "Estorno não realizado.");
          }
          // Added only after the provider accepted, so the list holds just the money that really
          // went back.
          devolvidos.push_back(id);
        }
      }
    }, qv::core::AppError("Não foi possível estornar o título."));
  } catch (...) {
    // Also reached when every refund succeeded but a later step of the batch threw. The refunds
    // cannot be rolled back with the records, so the ids go to the log and to the user for manual
    // settlement.
    if (!devolvidos.empty()) {
      std::string ids;
      for (const auto& id : devolvidos) ids += (ids.empty() ? "" : ", ") + id;
      qv::core::Log::Escreve("ErrorDevolver_", "Pix devolvido sem estorno gravado do título " +
                                                     std::to_string(pCodigo) + ": transação " + ids);
      qv::ui::service().message(
          qv::ui::MessageKind::Error,
          QString::fromStdString("ATENÇÃO: o Pix da transação " + ids +
                                 " foi devolvido ao cliente, mas o estorno do título não foi gravado. "
                                 "Confira o título e registre o estorno manualmente."));
    }
    // Rethrows the original exception, so the caller still learns that the reversal failed.
    throw;
  }
}

void TTituloReceber::consultaPagamento(std::int64_t pID, qv::data::DataSet& pCds) {
  const std::string id = std::to_string(pID);
  // Cash is summed per day: entries of 100 and 20 on the same date show as one row of 120. UNION
  // ALL keeps equal rows, so two cheques with the same number and value both appear.
  const std::string sql =
      "SELECT 'DINHEIRO' AS TIPO, 'Mov-' || TO_CHAR( TContaMovimento.DATA , 'DD/MM/YYYY' ) AS NUMERO, "
      "SUM( TContaMovimento.VALOR ) AS VALOR FROM TContaMovimento WHERE TContaMovimento.TIPODOCUMENTO = 'N' AND "
      "TContaMovimento.CODDOCUMENTO = " + id + " AND TContaMovimento.ESTORNADO = 'N' GROUP BY 1, 2 "
      "UNION ALL SELECT 'CHEQUE', TChequeReceber.NUMERO , TChequeReceber.VALOR FROM TChequeReceber WHERE "
      "TChequeReceber.TIPODOCUMENTO = '7' AND TChequeReceber.CODDOCUMENTO = " + id + " AND TChequeReceber.STATUS = 'A' "
      "UNION ALL SELECT 'CARTAO', TCartao.NUMERODOCUMENTO , TCartao.VALOR FROM TCartao WHERE "
      "TCartao.TIPODOCUMENTO = '7' AND TCartao.DOCUMENTO = " + id + " AND TCartao.STATUS = 'A' "
      "UNION ALL SELECT 'CREDITO', 'Rec.-' || TO_CHAR( TPessoaCredito.DATAHORAMOVIMENTO , 'DD/MM/YYYY' ), "
      "TPessoaCredito.VALOR FROM TPessoaCredito WHERE TPessoaCredito.TIPODOCORIGEM = '1' AND "
      "TPessoaCredito.TIPOOPERACAO = '2' AND TPessoaCredito.CODDOCORIGEM = " + id;
  qv::reports::TConsulta consulta;
  // Fields are defined only on a data set that has none; one the caller has already laid out keeps
  // its structure.
  if (!pCds.HasFields()) {
    pCds.AddFieldDef("TIPO", qv::core::ftString, 20);
    pCds.AddFieldDef("NUMERO", qv::core::ftString, 30);
    pCds.AddFieldDef("VALOR", qv::core::ftCurrency);
    pCds.CreateDataSet();
  }
  consulta.ExecutaRelatorio(pCds, qv::text::Maiusculas(consulta.ConverteClasseToSQL(sql)));
}

bool TTituloReceber::VerificaVinculoTituloComMervoPdv(std::int64_t pCodigo) {
  qv::reports::TConsulta consulta;
  qv::data::DataSet cds;
  // Document codes say nothing of the company: another company's order sold at a cashier must not
  // answer for a title of this one.
  const std::string empresa = std::to_string(qv::core::SessaoAtiva().IDEmpresa());
  // Here pCodigo is the code of the order, not of the title: the join requires a title of document
  // type '3' pointing to an order of the same company.
  const std::string sql =
      "SELECT COALESCE( TPedido.CODCAIXA , 0 ) AS CODCAIXA FROM TPedido INNER JOIN TTituloReceber ON "
      "TTituloReceber.CODDOCUMENTO = TPedido.CODIGO AND TTituloReceber.TIPODOCUMENTO = '3' AND "
      "TTituloReceber.CODEMPRESA = TPedido.CODEMPRESA WHERE TPedido.CODEMPRESA = " + empresa +
      " AND TTituloReceber.CODDOCUMENTO = " + qv::core::SqlTexto(std::to_string(pCodigo));
  if (!consulta.ExecutaRelatorio(cds, qv::text::Maiusculas(consulta.ConverteClasseToSQL(sql)))) return false;
  cds.First();
  // Only the first row counts. Cashier 3 answers true; no row, or a null cashier turned into 0 by
  // COALESCE, answers false.
  return !cds.Eof() && cds.Fields(0).AsInteger() != 0;
}

bool TTituloReceber::TituloSemPixIntegrado(std::int64_t pCodigo) {
  qv::reports::TConsulta consulta;
  // TRIM and COALESCE make a null or blank DOCUMENTO count as a transfer without a provider
  // transaction.
  const std::string sql =
      "SELECT COUNT(*) AS QUANTIDADE FROM TTransferenciaBancaria WHERE TTransferenciaBancaria.TIPODOCUMENTO = '7' "
      "AND TTransferenciaBancaria.STATUS = 'A' AND TRIM ( COALESCE ( TTransferenciaBancaria.DOCUMENTO , '' ) ) <> '' "
      "AND TTransferenciaBancaria.CODDOCUMENTO = " + std::to_string(pCodigo);
  // The answer is needed before the questions: read now, also while a read batch is open.
  qv::core::TCampos quantidade;
  // No answer, or one that is not a whole number, counts as no integrated Pix. Estorna does not
  // rely on this function; it reads the transfers itself.
  if (!consulta.ExecutaRelatorio(quantidade, qv::text::Maiusculas(consulta.ConverteClasseToSQL(sql)))) return true;
  return quantidade.Valor().TryInt64().value_or(0) == 0;
}

}  // namespace qv::finance
