/*
 * Carries out the order actions that need no fiscal document, and holds the billing reversal
 * shared by orders, consignments and service orders. LeSituacaoPedido and SituacaoLida turn a
 * search row into a SituacaoPedido, from which the refusal functions pick a message without
 * touching the database. The actions themselves don't call those refusals: the simple ones go
 * through SalvaPedido, which checks the stored state again when given an action name.
 * EstornaDocumento undoes a receipt record by record, with a PerfilEstorno supplying what differs
 * between documents. PreparaClone only edits the datasets it is given and saves nothing to the
 * database.
 */
#include "sales/AcoesPedido.h"

#include <memory>
#include <utility>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/data/RegistroClasses.h"
#include "core/net/DAOConexao.h"
#include "finance/ContaMovimento.h"
#include "finance/Estorno.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "sales/Faturamento.h"
#include "sales/Pedido.h"

namespace qv::vendas {

using qv::core::AppError;
using qv::core::GatewaySQL;
using qv::core::TClasseBase;
using qv::data::Date;
using qv::data::Variant;

namespace {

constexpr const char* kErroEstorno = "Erro ao estornar pedido, tente novamente!";
constexpr const char* kMotivo = "Estorno de Pedido";

// Reads the order, lets `muda` set its fields and saves it in a batch of its own behind the guard
// (none for an empty `acao`: fields no other action depends on).
template <class F>
void SalvaPedido(std::int64_t codigo, const char* status, const char* financeiro, const char* estoque,
                 const char* acao, F muda) {
  qv::core::EmLote("TPedido", [&] {
    // The guard runs before the read, inside the same batch, so a refused order is neither loaded
    // nor changed. Only the first character of `acao` is tested, so it must be "" and not null to
    // skip the guard.
    if (*acao) ConfereStatusPedido(codigo, status, financeiro, estoque, acao);
    TPedido p;
    if (!p.Read(std::to_string(codigo))) throw AppError("Informe pedido para continuar!");
    muda(p);
    p.Atualiza();
  });
}

// Picks the message for the kind of fiscal document: 1 gives the NF-e text, 2 the NFC-e text, and
// another value gives an empty string, which callers read as no objection.
std::string Documento(std::int64_t tipo, const char* nfe, const char* nfce) {
  return tipo == 1 ? nfe : tipo == 2 ? nfce : "";
}

}  // namespace

SituacaoPedido LeSituacaoPedido(std::int64_t codigo) {
  qv::data::DataSet ds;
  LeSituacaoPedido(codigo, ds);
  return SituacaoLida(ds);
}

void LeSituacaoPedido(std::int64_t codigo, qv::data::DataSet& ds) {
  // SituacaoLida reads these columns by position, so their order and number must change in both
  // places together.
  qv::core::TDAOConexao::Instancia()->SQLOpenExecute(
      "SELECT CODIGOPEDIDO, STATUSPEDIDO, STATUSFINANCEIRO, GERARESTOQUESALVAR, TIPODOCUMENTO, TIPOPEDIDO, CODPDV "
      "FROM PESQUISAPEDIDO WHERE CODIGOPEDIDO = " + std::to_string(codigo),
      qv::core::DestinoSQL(ds), "TPedido");
}

SituacaoPedido SituacaoLida(qv::data::DataSet& ds) {
  SituacaoPedido s;
  // An unopened, empty or too narrow dataset gives the default state with codigo 0, which each
  // refusal function answers with its "Informe pedido" message.
  if (!ds.Active() || ds.IsEmpty() || ds.FieldCount() < 7) return s;
  ds.First();
  s.codigo = ds.Fields(0).AsInteger();
  s.status = ds.Fields(1).AsString();
  s.statusFinanceiro = ds.Fields(2).AsString();
  s.gerarEstoque = ds.Fields(3).AsString();
  s.tipoDocumento = ds.Fields(4).AsInteger();
  s.tipoPedido = ds.Fields(5).AsInteger();
  s.codPdv = ds.Fields(6).AsInteger();
  return s;
}

std::string RecusaCancelar(const SituacaoPedido& p) {
  if (p.codigo <= 0) return "Informe pedido para continuar!";
  if (p.status == "C") return "Pedido já cancelado não é possível cancelar novamente.";
  // Only "R" blocks here. An order written off as "B" may still be cancelled, which agrees with
  // the "NB" that CancelaPedido passes to the guard.
  if (p.statusFinanceiro == "R") return "Pedido já recebido. Cancelamento não permitido.";
  return Documento(p.tipoDocumento, "Pedido já capturado por uma NFe. Cancelamento não permitido.",
                   "Pedido já capturado por uma NFC-e. Cancelamento não permitido.");
}

std::string RecusaFaturar(const SituacaoPedido& p) {
  if (p.codigo <= 0) return "Informe pedido para continuar!";
  if (p.status == "C") return "Pedido já cancelado. Não é possível efetuar o faturamento.";
  if (p.statusFinanceiro == "R") return "Pedido já recebido. Não é possível efetuar o faturamento.";
  // Stricter than Documento: a value other than 0 refuses, not just 1 and 2.
  if (p.tipoDocumento != 0) return "Pedido já vinculado a um documento fiscal. Não é possível efetuar o faturamento.";
  if (p.tipoPedido != 0) return "Pedido não é do tipo Venda. Não é possível efetuar o faturamento.";
  return {};
}

std::string RecusaRecebimentoDinheiro(std::int64_t conta, std::int64_t planoConta, std::int64_t centroCusto,
                                      const char* mensagem, const char* aba, const char* grupo) {
  // The order of this list is the order of the captions in the message, and differs from the
  // parameter order.
  const std::pair<std::int64_t, const char*> campos[] = {{planoConta, "Plano de Contas Recebimento Dinheiro"},
                                                         {conta, "Conta Destino Recebimento Dinheiro"},
                                                         {centroCusto, "Centro Custo Recebimento Dinheiro"}};
  std::string faltam;
  // Only zero counts as empty. With account 12, plan 0 and cost centre 0, `faltam` becomes "Plano
  // de Contas Recebimento Dinheiro", "Centro Custo Recebimento Dinheiro", with the comma added
  // only before the second.
  for (const auto& [valor, rotulo] : campos)
    if (valor == 0) faltam += std::string(faltam.empty() ? "" : ", ") + "\"" + rotulo + "\"";
  if (faltam.empty()) return {};
  return std::string(mensagem) + "\nNa aba \"" + aba + "\", grupo \"" + grupo + "\", preencha: " + faltam + ".";
}

std::string RecusaRecebimentoDinheiro(std::int64_t conta, std::int64_t planoConta, std::int64_t centroCusto) {
  return RecusaRecebimentoDinheiro(conta, planoConta, centroCusto, kConfiguracaoDinheiro, "Pedido", "Configurações");
}

std::string RecusaEstornar(const SituacaoPedido& p) {
  if (p.codigo <= 0) return "Informe pedido para continuar!";
  if (p.status == "C") return "Pedido já cancelado não é possível fazer o estorno.";
  // Both "R" (received) and "B" (written off by BaixaPedido) can be reversed, matching the "RB"
  // EstornaPedido gives the guard.
  if (p.statusFinanceiro != "R" && p.statusFinanceiro != "B") return "Pedido ainda não foi recebido. Estorno não permitido.";
  if (auto d = Documento(p.tipoDocumento, "Pedido já capturado por uma NFe. Estorno não permitido.",
                         "Pedido já capturado por uma NFC-e. Estorno não permitido.");
      !d.empty())
    return d;
  if (p.codPdv > 0) return "Pedido lançado no Mervo PDV. Estorno não permitido.";
  return {};
}

std::string RecusaBaixar(const SituacaoPedido& p) {
  if (p.codigo <= 0) return "Informe pedido para continuar!";
  if (p.status == "C") return "Pedido já cancelado não é possível finalizar.";
  if (p.statusFinanceiro == "R" || p.statusFinanceiro == "B") return "Pedido já recebido. Finalização não permitida.";
  if (auto d = Documento(p.tipoDocumento, "Pedido já capturado por uma NFe. Finalização não permitida.",
                         "Pedido já capturado por uma NFC-e. Finalização não permitida.");
      !d.empty())
    return d;
  // Tested last, so a sale that is already cancelled or received is told that first. Type 0 is the
  // sale that RecusaFaturar accepts, so the two actions never accept the same order.
  if (p.tipoPedido == 0) return "Operação utilizada somente para Bonificação ou Troca.";
  return {};
}

std::string RecusaReserva(const SituacaoPedido& p, bool gerar, bool mei) {
  if (p.codigo <= 0) return "Informe pedido para continuar!";
  // The stock flag is tested before the status: asking to reserve a cancelled order whose flag is
  // "S" answers that it already generated stock. `mei` changes the wording only, not the decision.
  if (gerar && p.gerarEstoque == "S")
    return mei ? "Pedido já gerou estoque.\r\nNão é permitido gerar novamente."
               : "Pedido já gerou estoque reserva.\r\nNão é permitido gerar novamente.";
  if (!gerar && p.gerarEstoque != "S")
    return mei ? "Pedido ainda não gerou estoque.\r\nNão é permitido gerar estorno."
               : "Pedido ainda não gerou estoque reserva.\r\nNão é permitido gerar estorno.";
  if (p.status == "C") return "Pedido já cancelado não é permitido executar a função.";
  if (p.statusFinanceiro == "R") return "Pedido já recebido. Não é permitido executar a função.";
  return Documento(p.tipoDocumento, "Pedido já capturado por uma NFe. Não é permitido executar a função.",
                   "Pedido já capturado por uma NFC-e. Não é permitido executar a função.");
}

void CancelaPedido(std::int64_t codigo) {
  SalvaPedido(codigo, "N", "NB", "", "CANCELAR", [](TPedido& p) {
    p.SetCampo("STATUS", "C");
    p.SetCampo("STATUSANDAMENTO", 2);
    p.SetCampo("GERARESTOQUEAOSALVAR", "N");
  });
}

void BaixaPedido(std::int64_t codigo) {
  SalvaPedido(codigo, "N", "N", "", "BAIXAR", [](TPedido& p) {
    p.SetCampo("STATUSFINANCEIRO", "B");
    p.SetCampo("STATUSANDAMENTO", 4);
    p.SetCampo("DATAPAGAMENTO", Date::Hoje());
  });
}

void ReservaSemFaturar(std::int64_t codigo, bool gerar) {
  // The guard is given the opposite of the value about to be written: "N" when reserving, "S" when
  // undoing. A repeated request therefore does not match the state it expects.
  SalvaPedido(codigo, "N", "NB", gerar ? "N" : "S", gerar ? "RESERVAR" : "ESTORNARRESERVA",
              [gerar](TPedido& p) { p.SetCampo("GERARESTOQUEAOSALVAR", gerar ? "S" : "N"); });
}

void AtualizaStatusAndamentoPedido(std::int64_t codigo, int statusAndamento) {
  // The empty action name skips the guard, so the progress can be changed whatever the order's
  // status or billing state.
  SalvaPedido(codigo, "", "", "", "", [statusAndamento](TPedido& p) { p.SetCampo("STATUSANDAMENTO", statusAndamento); });
}

void AtualizaDadosEnvioPedido(std::int64_t codigo, const std::string& codigoEnvio, const Variant& dataEnvio) {
  SalvaPedido(codigo, "", "", "", "", [&](TPedido& p) {
    p.SetCampo("CODIGOENVIO", codigoEnvio);
    p.SetCampo("DATAENVIO", dataEnvio);
  });
}

void EstornaDocumento(const PerfilEstorno& perfil, std::int64_t codigo) {
  // The list of money records is taken before the batch opens. It has to be read before the link
  // rows are deleted further down, since they are what ties those records to this document.
  const auto registros = RegistrosRecebimento(perfil.documento, codigo);
  auto& gw = GatewaySQL();
  try {
    qv::core::EmLote(perfil.documento, [&] {
      perfil.confere(codigo);
      // Money already received on a receivable of the document stays received: the batch fails when
      // one of them is no longer open as it runs, whatever was read here before.
      gw.Executa(std::string("SELECT ") + perfil.confereRecebimentos + "(" + std::to_string(codigo) + ")",
                 perfil.documento);
      for (const auto& r : registros) {
        auto o = qv::core::TRegistroClasses::CriaOuGenerica(r.classe);
        // A linked record that can no longer be read is skipped, and the rest of the reversal goes
        // on.
        if (!o->Read(std::to_string(r.chave))) continue;
        if (r.classe == "TContaMovimento") {
          // A movement already marked as reversed is left alone, so it does not get a second
          // counter-entry. The cast relies on the registry building a real TContaMovimento for
          // this class name.
          if (o->GetCampo("ESTORNADO").AsString() == "N")
            qv::finance::TEstorno::MarcaEContrapoe(static_cast<qv::finance::TContaMovimento&>(*o));
        } else if (r.classe == "TPessoaCredito") {
          // The credit is undone by a second row and the original stays as it was. A credit of
          // 80.00 gains a copy with VALOR -80.00 and TIPOOPERACAO 1, so the two add up to zero.
          auto contra = qv::core::TRegistroClasses::CriaOuGenerica(r.classe);
          for (const auto& c : o->Campos())
            if (!c.Ligado(o->TabelaPropria())) contra->SetCampo(c.NomeCampo(), c.Valor());
          // Must follow the copy loop, which may have brought over the source's key; the new row
          // may not carry it.
          contra->SetCampo("CODIGO", Variant::Null());
          contra->SetCampo("TIPOOPERACAO", 1);
          contra->SetCampo("VALOR", -o->GetCampo("VALOR").AsCurrency());
          contra->Insere();
        } else {
          // Other classes are treated as receivables: the status and reason are common, and the
          // branches below fill the fields specific to each class. A class without a branch gets
          // just the common part.
          o->SetCampo("STATUS", "B");
          o->SetCampo("MOTIVOBAIXA", perfil.motivo);
          const Date hoje = Date::Hoje();
          if (r.classe == "TCartao") {
            o->SetCampo("VALRECEBIDO", qv::data::Currency());
            o->SetCampo("DATAREMESSA", hoje);
          } else if (r.classe == "TTituloReceber") {
            o->SetCampo("VALORRECEBIDO", qv::data::Currency());
            o->SetCampo("VALORDINHEIRO", qv::data::Currency());
          } else if (r.classe == "TChequeReceber") {
            o->SetCampo("RECEBIDO", "S");
            o->SetCampo("COMPENSACAO", hoje);
          } else if (r.classe == "TCarteiraDigital") {
            o->SetCampo("VALRECEBIDO", qv::data::Currency());
            o->SetCampo("DATACOMPENSACAO", hoje);
          } else if (r.classe == "TTransferenciaBancaria") {
            o->SetCampo("DATACOMPENSACAO", hoje);
          }
          o->SetCamposCarregados(true);
          o->Atualiza();
        }
      }
      // Payment lines are selected by the profile's link field and deleted one object at a time,
      // after the money records have been dealt with.
      TClasseBase pagamentos(perfil.classePagamento);
      pagamentos.SetFiltro(perfil.campoPagamento, qv::core::tcIgual, Variant(codigo));
      for (auto& linha : pagamentos.BDToList()) linha->Apagar();
      // With the link rows gone, a later billing of the same document starts with an empty list,
      // and its reversal will not touch the records undone here. Both the class name and the code
      // are matched, because different documents can share a number.
      gw.Executa(std::string("DELETE FROM documento_recebimento_registro WHERE drr_ds_documento = '") +
                     perfil.documento + "' AND drr_cd_documento = " + std::to_string(codigo),
                 perfil.documento);
      // Last: the reserve writer run by the document's hook may commit the batch (then nothing is
      // left for the helper's commit to send).
      perfil.reabre(codigo);
    });
  } catch (const std::exception& e) {
    // The caller sees the profile's general text, with the cause as detail. If `reabre` cannot
    // read the order, the error carries "Erro ao estornar pedido, tente novamente!" and "Informe
    // pedido para continuar!".
    const auto* app = dynamic_cast<const AppError*>(&e);
    throw AppError(perfil.erro, app ? app->Mensagem() : std::string(e.what()));
  }
}

void EstornaPedido(std::int64_t codigo) {
  static const PerfilEstorno perfil{
      .documento = "TPedido",
      .classePagamento = "TPedidoPagamento",
      .campoPagamento = "CODIGOPEDIDO",
      .motivo = kMotivo,
      .erro = kErroEstorno,
      .confereRecebimentos = "pedido_confere_recebimentos_abertos",
      .confere = [](std::int64_t k) { ConfereStatusPedido(k, "N", "RB", "", "ESTORNAR"); },
      .reabre =
          [](std::int64_t k) {
            TPedido p;
            if (!p.Read(std::to_string(k))) throw AppError("Informe pedido para continuar!");
            p.SetCampo("STATUS", "N");
            p.SetCampo("STATUSFINANCEIRO", "N");
            p.SetCampo("STATUSANDAMENTO", 3);
            // The flag is cleared along with the billing state, so the reopened order is not left
            // marked as having generated stock and RecusaReserva lets it be reserved again.
            p.SetCampo("GERARESTOQUEAOSALVAR", "N");
            p.SetCampo("DATAPAGAMENTO", Variant::Null());
            p.SetCamposCarregados(true);
            p.Atualiza();
          },
  };
  EstornaDocumento(perfil, codigo);
}

void PreparaClone(qv::data::DataSet& cdsDados, qv::data::DataSet& cdsItens, int numeroPedido, std::int64_t usuario) {
  cdsDados.First();
  cdsDados.Edit();
  auto f = [&](const char* n) -> qv::data::Field* { return cdsDados.FindField(n); };
  auto poe = [&](const char* n, const Variant& v) {
    // A header column missing from the dataset is skipped silently, so a misspelt name here would
    // leave the source's value in the clone.
    if (auto* c = f(n)) c->SetValue(v);
  };
  poe("CODIGO", Variant::Null());
  // No number yet (0): the save draws it, so a clone the user cancels uses none up.
  poe("NUMEROPEDIDO", numeroPedido > 0 ? Variant(numeroPedido) : Variant::Null());
  poe("DATAEMISSAO", Variant(Date::Hoje()));
  poe("DATAENTREGA", Variant(Date::Hoje()));
  poe("STATUS", Variant("N"));
  poe("STATUSFINANCEIRO", Variant("N"));
  poe("STATUSANDAMENTO", Variant(3));
  poe("USUARIO", Variant(usuario));
  poe("TIPODOCUMENTO", Variant::Null());
  // The document type and its code are cleared together. Keeping the source's type would make
  // RecusaFaturar and the other refusals treat the clone as already tied to a fiscal document.
  poe("CODDOCUMENTO", Variant::Null());
  poe("CODLOCAL", Variant::Null());
  // A clone has taken no goods and was never paid, whatever its source had.
  poe("GERARESTOQUEAOSALVAR", Variant("N"));
  poe("DATAPAGAMENTO", Variant::Null());
  cdsDados.Post();
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    cdsItens.Edit();
    // The key is set without the presence check CANCELADO gets, so the item dataset must have a
    // CODIGO column. Clearing it keeps the clone's items from pointing at the source's rows.
    cdsItens.FieldByName("CODIGO").SetValue(Variant::Null());
    if (auto* c = cdsItens.FindField("CANCELADO")) c->SetValue(Variant("N"));
    cdsItens.Post();
  }
  // The loop ends past the last row; this puts the cursor back on the first item for the caller.
  cdsItens.First();
}

}  // namespace qv::vendas
