// The consignment record on the local application server: three items written with their document
// in one batch under the server's number, an edit that keeps, changes, removes and adds items, a
// delete that takes the items and payment lines with it, reads confined to the logged company, and
// the consignment reserve over every path of status and items, its kind-3 balance always the goods
// out with the customer.
#include "sales/Consignacao.h"

#include <functional>
#include <tuple>
#include <vector>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "stock/tests/EstoqueTeste.h"

namespace qv::vendas {
namespace {

using qv::core::GatewaySQL;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Variant;

// Works on the records, with no window. Nova and Edita follow the window's order of calls, and the
// results are read back by SQL: Itens for the stored lines, Consignado for the kind-3 balance and
// Reservas for the movements behind it.
class ConsignacaoTest : public qv::estoque::teste::EstoqueDbTest {
 protected:
  void SetUp() override {
    EstoqueDbTest::SetUp();
    // A skipped or failed base setup leaves no session to work with, and Pessoa below reads the
    // network from it.
    if (HasFatalFailure() || IsSkipped()) return;
    RegistraClassesConsignacao();
    cliente_ = Pessoa("CLIENTE CONSIGNACAO");
    vendedor_ = Pessoa("VENDEDOR CONSIGNACAO");
  }

  // The person is created in the session's network and its generated key returned, for use as
  // recipient or seller.
  std::int64_t Pessoa(const std::string& nome) {
    return std::stoll(Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_rede) VALUES ('" + nome + "', " + std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa"));
  }

  // The window's item dataset with (product, quantity) rows at 10,00 each, in order.
  static void Itens(DataSet& cds, const std::vector<std::pair<std::int64_t, double>>& linhas) {
    // A dataset already open is kept as it is, so the same helper fills a new one in Nova and adds
    // lines to a loaded one inside an edit.
    if (!cds.Active()) {
      qv::core::TClasseBase("TConsignacaoItem").CriaCamposCDS(cds, true);
      cds.CreateDataSet();
    }
    for (const auto& [produto, q] : linhas) {
      cds.Append();
      // The new row is not yet counted before its Post, so the order is the posted rows plus one:
      // the first line gets 1, and a line added after two others gets 3.
      cds.FieldByName("ORDEMITEM").SetValue(Variant(cds.RecordCount() + 1));
      cds.FieldByName("CODPRODUTO").SetValue(Variant(produto));
      cds.FieldByName("QUANTIDADE").SetValue(Variant(q));
      cds.FieldByName("VALORUNITARIO").SetValue(Variant(Currency::FromInt(10)));
      // The line's value follows its quantity, 30 for 3 units, whereas Nova gives the document a
      // fixed 10.
      cds.FieldByName("VALORLIQUIDO").SetValue(Variant(Currency::FromDouble(10 * q)));
      cds.FieldByName("CUSTOUNITARIO").SetValue(Variant(Currency()));
      cds.FieldByName("PESO").SetValue(Variant(0.0));
      cds.Post();
    }
  }

  std::int64_t Nova(const std::vector<std::pair<std::int64_t, double>>& linhas, const char* status = "N") {
    DataSet cds;
    Itens(cds, linhas);
    TConsignacao c;
    c.SetCampo("CODDESTINATARIO", cliente_);
    c.SetCampo("CODVENDEDOR", vendedor_);
    c.SetCampo("DATAEMISSAO", qv::data::Date(2026, 12, 18));
    c.SetCampo("STATUS", status);
    c.SetCampo("STATUSFINANCEIRO", "A");
    c.SetCampo("TIPOCONSIGNACAO", "C");
    c.SetCampo("VALORBRUTO", Currency::FromInt(10));
    c.SetCampo("VALORLIQUIDO", Currency::FromInt(10));
    // Opened before the items are attached, so that document, items and reserve go in one batch or
    // not at all.
    GatewaySQL().AbreTransacaoWeb();
    try {
      c.preencheItens("TConsignacaoItem", cds);
      c.Insere();
      // Nothing is committed when Insere has already closed the transaction.
      if (GatewaySQL().EmTransacao()) GatewaySQL().ComiteWeb("TConsignacao");
    } catch (...) {
      // A failed save must not leave its transaction open for the next one on the shared gateway.
      // The exception then goes on, so the test still sees the cause.
      if (GatewaySQL().EmTransacao()) GatewaySQL().RollbackWeb();
      throw;
    }
    // The key is not set by Nova; it is read from the record after the insert, and the other
    // helpers take it as their argument.
    return c.GetCampo("CODIGO").AsInt64();
  }

  // As the window saves an edit: the items read become the old ones, `muda` changes the dataset.
  void Edita(std::int64_t codigo, const std::function<void(DataSet&)>& muda) {
    TConsignacao c;
    // The assertion returns from this helper only, so the test carries on after a failed read,
    // with the failure recorded.
    ASSERT_TRUE(c.Read(std::to_string(codigo)));
    DataSet cds;
    qv::core::TClasseBase("TConsignacaoItem").CriaCamposCDS(cds, true);
    cds.CreateDataSet();
    qv::core::TClasseBase::ListToClientDataSet(c.ListaConsignacaoItens(), cds);
    // The old items have to be taken before muda touches the dataset. Taken later, they would
    // equal the new ones, and a removed line or changed quantity could not be told apart.
    c.preencheItensOld("TConsignacaoItem", cds);
    muda(cds);
    c.preencheItens("TConsignacaoItem", cds);
    c.Atualiza();
  }

  // The lines in their order as order:product x quantity, such as "1:57x4 2:59x3". trim_scale
  // drops trailing zeros, so a stored 4.000 reads as 4, and the coalesce turns a document without
  // items into an empty string.
  std::string Itens(std::int64_t codigo) {
    return Valor("SELECT coalesce(string_agg(coi_cd_ordem || ':' || coi_cd_produto || 'x' || trim_scale(coi_vl_quantidade), "
                 "' ' ORDER BY coi_cd_ordem), '') FROM consignacao_item WHERE coi_cd_consignacao = " +
                 std::to_string(codigo));
  }
  // The current balance of the consignment reserve for one product, summed over all its
  // consignments and not for a single document.
  double Consignado(std::int64_t produto) {
    return Saldo("estoque_reserva", "esr", produto, 0, " AND esr_cd_tipo = 3");
  }
  // The movements that led to that balance, limited to those of consignment origin: "2 -2" is a
  // reserve of two followed by its release.
  std::string Reservas(std::int64_t produto) {
    return Linhas("estoque_movimento_reserva", "emr", produto, " AND emr_cd_tipo_doc_origem = 3");
  }

  std::int64_t cliente_ = 0, vendedor_ = 0;
};

TEST_F(ConsignacaoTest, ItemsGoWithTheirDocumentNumberedByTheServerForTheLoggedCompanyOnly) {
  const auto a = NovoProduto("VESTIDO A"), b = NovoProduto("VESTIDO B"), c = NovoProduto("VESTIDO C"),
             d = NovoProduto("VESTIDO D");
  // The numbers 1 and 2 checked below hold because the test's company has no earlier consignment.
  const auto primeira = Nova({{a, 1}, {b, 2}, {c, 3}});
  const auto segunda = Nova({{a, 1}});
  EXPECT_EQ(Valor("SELECT con_cd_numeroconsignacao FROM consignacao WHERE con_cd_consignacao = " +
                  std::to_string(primeira)), "1");
  EXPECT_EQ(Valor("SELECT con_cd_numeroconsignacao FROM consignacao WHERE con_cd_consignacao = " +
                  std::to_string(segunda)), "2");
  EXPECT_EQ(Itens(primeira), "1:" + std::to_string(a) + "x1 2:" + std::to_string(b) + "x2 3:" + std::to_string(c) + "x3");
  // Nova sets neither company nor operator, so both must come from the session at the time of the
  // insert.
  EXPECT_EQ(Valor("SELECT con_cd_empresa || '/' || con_cd_operador FROM consignacao WHERE con_cd_consignacao = " +
                  std::to_string(primeira)),
            std::to_string(empresa_) + "/" + std::to_string(sessao_->IDUsuario()));

  // Item 1 changes, item 2 goes, item 3 stays and D comes.
  Edita(primeira, [&](DataSet& cds) {
    cds.First();
    cds.Edit();
    cds.FieldByName("QUANTIDADE").SetValue(Variant(4.0));
    cds.Post();
    cds.Next();
    // The cursor stands on item 2 after Next, so this removes B; the rows left are A and C.
    cds.Delete();
    cds.Last();
    cds.Edit();
    // C moves up from 3 to 2 to close the gap B left. D is then appended as 3, the two remaining
    // rows plus one.
    cds.FieldByName("ORDEMITEM").SetValue(Variant(2));
    cds.Post();
    Itens(cds, {{d, 5}});
  });
  EXPECT_EQ(Itens(primeira), "1:" + std::to_string(a) + "x4 2:" + std::to_string(c) + "x3 3:" + std::to_string(d) + "x5");
  // An edit must move the reserve by the difference: A goes from 1 to 4 on the first document, and
  // with 1 on the second the balance is 5. B, removed, falls back to 0.
  EXPECT_EQ(Consignado(a), 5) << "4 on the first and 1 on the second";
  EXPECT_EQ(Consignado(b), 0);
  EXPECT_EQ(Consignado(d), 5);

  // Another company's session reads none of it.
  {
    // The session's company is swapped in place and put back at the end of the block, since the
    // delete that follows has to run as the owner again.
    const std::int64_t propria = sessao_->empresa.load();
    const auto outra = qv::estoque::teste::NovaEmpresa();
    // The new company gets a network of its own before the session uses it, so the read fails
    // because of the company and not for want of that row.
    Owner(qvnettest::InsereRede(outra));
    sessao_->empresa = outra;
    TConsignacao alheia;
    EXPECT_FALSE(alheia.Read(std::to_string(primeira)));
    sessao_->empresa = propria;
  }

  // Inserted by SQL because Nova makes no payment lines, and the delete has to be seen taking one
  // along.
  Owner("INSERT INTO consignacao_pagamento (cop_cd_consignacao, cop_vl_valor, cop_ds_tipopagamento) VALUES (" +
        std::to_string(primeira) + ", 10, '01')");
  ExcluiConsignacao(primeira);
  EXPECT_EQ(Valor("SELECT count(*) FROM consignacao WHERE con_cd_consignacao = " + std::to_string(primeira)), "0");
  EXPECT_EQ(Itens(primeira), "");
  EXPECT_EQ(Valor("SELECT count(*) FROM consignacao_pagamento WHERE cop_cd_consignacao = " + std::to_string(primeira)),
            "0");
  // Deleting the first releases its 4 of the 5 held and no more.
  EXPECT_EQ(Consignado(a), 1) << "the second still holds its dress";
  EXPECT_EQ(Consignado(c), 0);
  EXPECT_EQ(Consignado(d), 0);
}

// Each case runs a path of steps on fresh products. The balance is checked after every step and
// the movement lines at the end, since a right balance could also be reached through needless
// movements.
TEST_F(ConsignacaoTest, TheReserveIsAlwaysTheGoodsOutWhateverPathStatusAndItemsTake) {
  using enum AcaoStatusConsignacao;
  enum Passo { PA, PN, PF, PC, Apaga, EditaItens };
  struct Caso {
    const char* nome;
    const char* inicial;
    // Steps run in order after the insert. An empty list checks the insert alone, as in the case
    // that starts finished.
    std::vector<Passo> passos;
    // The movements expected for A and B when the path ends, in the form Reservas returns; empty
    // means that none may exist.
    const char* linhasA;
    const char* linhasB;
  };
  // A line appears when goods start or stop being out, not at every status change: N to A adds
  // nothing, and neither does deleting after a cancel, which has already released them. In the
  // edit case A goes from 2 to 3, written as 1, and finishing releases all 3 at once, hence "2 1
  // -3".
  const Caso casos[] = {
      {"insert N, finish", "N", {PF}, "2 -2", ""},
      {"insert N, to A, finish", "N", {PA, PF}, "2 -2", ""},
      {"insert A, to N, finish", "A", {PN, PF}, "2 -2", ""},
      {"insert N, finish, cancel", "N", {PF, PC}, "2 -2", ""},
      {"insert N, cancel, delete", "N", {PC, Apaga}, "2 -2", ""},
      {"insert N, cancel, to N", "N", {PC, PN}, "2 -2 2", ""},
      {"insert finished", "F", {}, "", ""},
      {"insert N, edit A:2 to A:3 and B:1, finish", "N", {EditaItens, PF}, "2 1 -3", "1 -1"},
      {"insert N, delete", "N", {Apaga}, "2 -2", ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // New products in each case keep the balances and movement lines of earlier cases out of the
    // comparison.
    const auto a = NovoProduto("A"), b = NovoProduto("B");
    const auto codigo = Nova({{a, 2}}, caso.inicial);
    std::string status = caso.inicial;
    // The rule being tested: goods are out with the customer in statuses N and A, and in no other,
    // including the empty one used after a delete.
    const auto ret = [](const std::string& s) { return s == "N" || s == "A"; };
    double quantidadeA = 2;
    bool comB = false;
    EXPECT_EQ(Consignado(a), ret(status) ? 2 : 0);
    for (const auto passo : caso.passos) {
      switch (passo) {
        case PA: AlteraStatusConsignacao(codigo, AguardandoRetirada); status = "A"; break;
        case PN: AlteraStatusConsignacao(codigo, Normal); status = "N"; break;
        case PF: AlteraStatusConsignacao(codigo, Finalizar); status = "F"; break;
        case PC: AlteraStatusConsignacao(codigo, Cancelar); status = "C"; break;
        // The empty status stands for a document that no longer exists, so the expected balance
        // becomes 0.
        case Apaga: ExcluiConsignacao(codigo); status = ""; break;
        case EditaItens:
          Edita(codigo, [&](DataSet& cds) {
            cds.First();
            cds.Edit();
            cds.FieldByName("QUANTIDADE").SetValue(Variant(3.0));
            cds.Post();
            Itens(cds, {{b, 1}});
          });
          // The expectation changes together with the edit, so the steps after it are compared
          // with 3 of A and 1 of B.
          quantidadeA = 3;
          comB = true;
          break;
      }
      EXPECT_EQ(Consignado(a), ret(status) ? quantidadeA : 0) << "after step " << passo;
      EXPECT_EQ(Consignado(b), ret(status) && comB ? 1 : 0) << "after step " << passo;
    }
    // Checked after the last step, because the lines are the history of the whole path.
    EXPECT_EQ(Reservas(a), caso.linhasA);
    EXPECT_EQ(Reservas(b), caso.linhasB);
  }
}

TEST_F(ConsignacaoTest, StatusActionsRefuseWhatTheirDocumentNoLongerAllows) {
  using enum AcaoStatusConsignacao;
  const auto p = NovoProduto("P");
  const auto codigo = Nova({{p, 1}});
  // Action, current status and the refusal expected. An empty text means the action is allowed: a
  // finished consignment may still be cancelled, and a cancelled one may go back to normal or to
  // awaiting pickup.
  const std::tuple<AcaoStatusConsignacao, const char*, const char*> recusas[] = {
      {Normal, "N", "Consignação já está no status apresentado."},
      {AguardandoRetirada, "A", "Consignação já está no status apresentado."},
      {AguardandoRetirada, "F", "Consignação já finalizada não é possível alterar status."},
      {Normal, "F", "Consignação já finalizada não é possível alterar status."},
      {Finalizar, "F", "Consignação já finalizada não é possível finalizar novamente."},
      {Cancelar, "C", "Consignação já cancelada não é possível cancelar novamente."},
      {Cancelar, "F", ""},
      {Normal, "C", ""},
      {AguardandoRetirada, "C", ""},
  };
  // The rule is asked with just an action and a status, so all the pairs are covered without
  // bringing a document into each state.
  for (const auto& [acao, status, texto] : recusas)
    EXPECT_EQ(RecusaStatusConsignacao(acao, status), texto) << status;

  AlteraStatusConsignacao(codigo, Finalizar);
  // The same rule through the real operation. Reaching ADD_FAILURE means nothing was thrown, and
  // an exception of another type is not caught here and fails the test as well.
  try {
    AlteraStatusConsignacao(codigo, Normal);
    ADD_FAILURE() << "a finished consignment went back to normal";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Consignação já finalizada não é possível alterar status.");
  }
  try {
    ExcluiConsignacao(codigo);
    ADD_FAILURE() << "a finished consignment was deleted";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Consignação já finalizada. Exclusão não permitida.");
  }
  // The finish released the dress, and the two refused actions must not have reserved it again.
  EXPECT_EQ(Consignado(p), 0);

  // One that made an order is not deleted: the order's link would be lost.
  const auto pedido = Nova({{p, 1}});
  // The mark is set directly in the row, so the refusal is tested without building an order.
  Owner("UPDATE consignacao SET con_fl_geroupedido = 'S' WHERE con_cd_consignacao = " + std::to_string(pedido));
  try {
    ExcluiConsignacao(pedido);
    ADD_FAILURE() << "deleted a consignment that made an order";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Consignação já gerou Pedido. Exclusão não permitida.");
  }
  // The refused delete leaves the reserve untouched: this consignment is still normal and its one
  // dress still out.
  EXPECT_EQ(Consignado(p), 1);
}

}  // namespace
}  // namespace qv::vendas
