// The CFOP register: editing a CFOP the company has not overridden creates its override from the
// national row, the local filter works on the loaded rows, and a save renews only the company's
// CFOP list.
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QLineEdit>

#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "registers/CfopCliente.h"
#include "registers/janelas/Form_Cadastro_Classificacao.h"
#include "registers/janelas/Form_Cadastro_Produto.h"
#include "registers/tests/JanelasTeste.h"

namespace qv::registers {
namespace {

using qv::core::Variant;
using qv::data::DataSet;

// Drives the CFOP window and the product window over two national CFOPs written for each test,
// with the company's own overrides in cfop_cliente. SetUp derives both codes from the company's
// number and gives two companies a list version of 7. A save in the window must change the
// database row, the company's list file and its version together, while the second company shows
// that nothing leaks across. TearDown removes each company's rows in that company's own session.
class Form_Cadastro_CfopTest : public teste::JanelasDbTest {
 protected:
  void SetUp() override {
    JanelasDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // The operators run left to right, remainder first: company 123456 gives 23456 * 2 + 700000 =
    // 746912. The step of two leaves base_ + 1 free for the second CFOP, so neighbouring companies
    // do not collide.
    base_ = static_cast<int>(700000 + empresa_ % 50000 * 2);
    b_ = std::to_string(base_);
    const std::string e = std::to_string(empresa_), b1 = std::to_string(base_ + 1);
    // The two rows differ on purpose: the first is an exit that moves stock, the second an entry
    // that does not, with REVENDA in its description for the filter test. Rows left by an
    // interrupted run are kept instead of failing the insert.
    Executa({"INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao, cfo_fl_tipo, "
             "cfo_fl_movimenta_estoque, cfo_fl_altera_estoque, cfo_cd_iddest, cfo_fl_tipooperacao, cfo_tx_observacoes) "
             "VALUES (" + b_ + ", '7.911', 'VENDA QZ" + b_ + "', 'S', 'S', 'N', 1, 'd', 'SAIDA DE TESTE'), (" + b1 +
                 ", '3.912', 'REMESSA QZ" + b_ + " REVENDA', 'E', 'N', 'S', 1, 'N', '') ON CONFLICT DO NOTHING",
             "INSERT INTO versaoauxiliares_empresa (vae_cd_empresa, vae_cd_cfop) VALUES (" + e + ", 7)"});
    // The other company's version is written by that company's session, as its workstations do.
    auto outra = TrocaEmpresa(empresa_ + 1);
    Executa({"INSERT INTO versaoauxiliares_empresa (vae_cd_empresa, vae_cd_cfop) VALUES (" +
             std::to_string(empresa_ + 1) + ", 7)"});
  }
  void TearDown() override {
    if (dao_) {
      const std::string e = std::to_string(empresa_), e1 = std::to_string(empresa_ + 1);
      try {
        // Each company's rows through its own session.
        {
          // The switch lasts until the end of this block, so the deletes after it run in the
          // test's own company again.
          auto outra = TrocaEmpresa(empresa_ + 1);
          Executa({"DELETE FROM cfop_cliente WHERE cfp_cd_empresa = " + e1,
                   "DELETE FROM versaoauxiliares_empresa WHERE vae_cd_empresa = " + e1});
        }
        // The overrides go first and the national rows they were made from last.
        Executa({"DELETE FROM cfop_cliente WHERE cfp_cd_empresa = " + e,
                 "DELETE FROM versaoauxiliares_empresa WHERE vae_cd_empresa = " + e,
                 "DELETE FROM auxiliares.cfop WHERE cfo_cd_cfop IN (" + b_ + ", " + std::to_string(base_ + 1) + ")"});
      } catch (...) {
      }
    }
    JanelasDbTest::TearDown();
  }
  // The merged list row of the first test CFOP, as "stock flag/operation nature".
  std::string NaLista() {
    DataSet lista;
    TCfopCliente::ComboGrid(lista);
    // A missing row gets a text of its own, so it cannot be taken for a row with empty fields. A
    // national row that moves stock and has no operation nature reads "S/".
    if (!lista.Locate("CODIGO", {Variant(base_)})) return "(ausente)";
    return lista.FieldByName("MOVIMENTAESTOQUE").AsString() + "/" + lista.FieldByName("NATUREZAOPERACAO").AsString();
  }
  int base_ = 0;
  std::string b_;
};

TEST_F(Form_Cadastro_CfopTest, EditingADefaultCfopCreatesTheOverrideThenUpdatesItAndRenewsOnlyThisCompanysList) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_Cfop"));
  EXPECT_EQ(NaLista(), "S/");
  auto& j = Abre<TForm_Cadastro_Cfop>();
  EXPECT_EQ(j.windowTitle().toStdString(), "Cadastro CFOP");
  const auto linhas = [&] {
    // Gives the number of overrides and their content in one text, such as "1:N/OUTRA". COALESCE
    // is needed because joining a null nature would make the whole entry null, and string_agg
    // would skip it.
    return Valor("SELECT count(*) || ':' || string_agg(cfp_fl_movimenta_estoque || '/' || "
                 "COALESCE(cfp_ds_natureza_operacao, ''), ',') FROM cfop_cliente WHERE cfp_cd_empresa = " +
                 std::to_string(empresa_));
  };
  // One round of edit and save: PADRAO as the list shows it beforehand, the stock flag the form
  // opens with, the nature typed, then the expected override and list row.
  struct Passo {
    const char* padrao;
    const char* movimentaInicial;
    const char* natureza;
    const char* gravado;
    const char* lista;
  };
  // The first round starts from the national row (S) and creates the override; the second finds
  // the override (N) and updates it. The count stays 1 in both, so the second save adds no row.
  for (const Passo& p : {Passo{"S", "S", "VENDA DA CASA", "1:N/VENDA DA CASA", "N/VENDA DA CASA"},
                         Passo{"N", "N", "OUTRA", "1:N/OUTRA", "N/OUTRA"}}) {
    SCOPED_TRACE(p.padrao);
    // Searched again in each round, since PADRAO changes with the first save.
    ASSERT_TRUE(j.Pesquisar());
    ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(base_)}));
    EXPECT_EQ(j.cdsPesquisa.FieldByName("PADRAO").AsString(), p.padrao);
    j.BT_EDITARClick();
    ASSERT_EQ(Caixas().toStdString(), "");
    EXPECT_EQ(j.cdsDados.FieldByName("CODIGOCFOP").AsString(), b_);
    EXPECT_EQ(j.cdsDados.FieldByName("CFOP").AsString(), "7.911");
    EXPECT_EQ(j.cdsDados.FieldByName("MOVIMENTAESTOQUE").AsString(), p.movimentaInicial);
    EXPECT_EQ(j.cdsDados.FieldByName("ALTERAESTOQUE").AsString(), "N");
    // The form shows words for the stored letters: type S reads SAIDA.
    EXPECT_EQ(j.findChild<QLineEdit*>("edtTipo")->text().toStdString(), "SAIDA");
    EXPECT_EQ(j.findChild<QLineEdit*>("edtUtilizacao")->text().toStdString(), "DEVOLUCAO");
    j.cdsDados.FieldByName("MOVIMENTAESTOQUE").SetAsString("N");
    j.cdsDados.FieldByName("NATUREZAOPERACAO").SetAsString(p.natureza);
    j.btnSalvarClick();
    EXPECT_EQ(Caixas().toStdString(), "");
    EXPECT_EQ(linhas(), p.gravado);
    // The save rewrote this workstation's list file, and the list stands at the new version.
    DataSet arquivo;
    // Read into a fresh DataSet from the company's own folder, so the value comes from the file on
    // disk and not from what the window holds.
    arquivo.LoadFromFile(qv::os::InstallRoot::Auxiliares() / std::to_string(empresa_) / "CFOP.XML");
    ASSERT_TRUE(arquivo.Locate("CODIGO", {Variant(base_)}));
    EXPECT_EQ(arquivo.FieldByName("NATUREZAOPERACAO").AsString(), p.natureza);
    EXPECT_EQ(NaLista(), p.lista);
  }
  // SetUp wrote version 7 and the two saves add one each, which makes 9.
  EXPECT_EQ(Valor("SELECT vae_cd_cfop FROM versaoauxiliares_empresa WHERE vae_cd_empresa = " + std::to_string(empresa_)),
            "9")
      << "each save raises the company's version, so its other workstations fetch the list again";
  auto outra = TrocaEmpresa(empresa_ + 1);
  EXPECT_EQ(NaLista(), "S/") << "the other company keeps the national row";
}

TEST_F(Form_Cadastro_CfopTest, TheLocalFilterWorksOnTheLoadedRows) {
  auto& j = Abre<TForm_Cadastro_Cfop>();
  ASSERT_TRUE(j.Pesquisar());
  // Counted before any filter is set, as the measure for the cases below.
  const int todas = j.cdsPesquisa.RecordCount();
  struct Caso {
    // 0 filters by the CFOP code, 1 by the description.
    int filtro;
    std::string digitado;
    bool filtrado;
    std::string campo;
    std::string contem;
    int chave = 0;  // a test row the filter keeps
  };
  // A code typed without its dot still finds 7.911, and descriptions match in any letter case. An
  // empty text, the bare mask and a lone quote set no filter.
  const Caso casos[] = {
      {0, "7911", true, "CFOP", "7.911", base_},
      {1, "venda qz" + b_, true, "DESCRICAO", "VENDA QZ" + b_, base_},
      {1, "Qz" + b_, true, "DESCRICAO", "QZ" + b_, base_ + 1},
      {1, "revenda", true, "DESCRICAO", "REVENDA", base_ + 1},
      {0, "", false, "", ""},
      {0, "_.___", false, "", ""},
      {1, "'", false, "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    j.Filtro()->setCurrentIndex(c.filtro);
    // Choosing the filter is enough to resize the box, before anything is typed: 146 wide for the
    // code, 300 for the description.
    EXPECT_EQ(j.ValorFiltro()->width(), c.filtro == 0 ? 146 : 300);
    j.ValorFiltro()->setText(QString::fromStdString(c.digitado));
    j.AplicaFiltro();
    if (!c.filtrado) {
      // Earlier cases narrowed the list, so the full count also shows that their filter was
      // lifted.
      EXPECT_EQ(j.cdsPesquisa.RecordCount(), todas);
      continue;
    }
    // Without this, a filter that does nothing could pass the code check only by luck; for 7911 at
    // least the 3.912 row must drop out.
    EXPECT_LT(j.cdsPesquisa.RecordCount(), todas);
    EXPECT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(c.chave)}));
    for (j.cdsPesquisa.First(); !j.cdsPesquisa.Eof(); j.cdsPesquisa.Next()) {
      // Raised to capitals through QString, which also handles accented letters that a change byte
      // by byte would miss.
      const std::string v = QString::fromStdString(j.cdsPesquisa.FieldByName(c.campo).AsString()).toUpper().toStdString();
      if (c.campo == "CFOP")
        EXPECT_EQ(v, c.contem);
      else
        EXPECT_NE(v.find(c.contem), std::string::npos) << v;
    }
  }
  // "venda" in any position: both test rows.
  j.Filtro()->setCurrentIndex(1);
  j.ValorFiltro()->setText(QStringLiteral("venda"));
  j.AplicaFiltro();
  // The word opens the first description and sits inside REVENDA in the second, so a match at the
  // start alone would lose one of them.
  EXPECT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(base_)}));
  EXPECT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(base_ + 1)}));
}

// A CFOP that left the national table is still listed by the register (a note may carry it), with the
// last day it was in force in its own column; one in force shows none.
TEST_F(Form_Cadastro_CfopTest, TheListSaysWhenACfopLeftTheTable) {
  Executa({"UPDATE auxiliares.cfop SET cfo_dt_fim_vigencia = DATE '2026-06-30' WHERE cfo_cd_cfop = " + b_});
  auto& j = Abre<TForm_Cadastro_Cfop>();
  ASSERT_TRUE(j.Pesquisar());
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(base_)}));
  EXPECT_EQ(j.cdsPesquisa.FieldByName("FIMVIGENCIA").AsDate(), qv::data::Date(2026, 6, 30));
  EXPECT_EQ(j.cdsPesquisa.FieldByName("FIMVIGENCIA").DisplayLabel, "Fim da Vigência");
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(base_ + 1)}));
  // The second CFOP was given no end date, so its column is null.
  EXPECT_TRUE(j.cdsPesquisa.FieldByName("FIMVIGENCIA").IsNull());
}

// The product window reads its CFOP lists in one batched request with its other lists: a CFOP that
// left the national table yesterday is not offered there, one ending today still is.
TEST_F(Form_Cadastro_CfopTest, TheProductWindowDoesNotOfferACfopOutOfForce) {
  const auto ontem = qv::data::Date::Hoje().AddDias(-1), hoje = qv::data::Date::Hoje();
  // The second CFOP was written as an entry and is turned into an exit here; otherwise its type
  // would keep it off the exit list whatever its date.
  Executa({"UPDATE auxiliares.cfop SET cfo_dt_fim_vigencia = DATE '" + ontem.ToIso() + "' WHERE cfo_cd_cfop = " + b_,
           "UPDATE auxiliares.cfop SET cfo_fl_tipo = 'S', cfo_dt_fim_vigencia = DATE '" + hoje.ToIso() +
               "' WHERE cfo_cd_cfop = " + std::to_string(base_ + 1)});
  auto& j = Abre<TForm_Cadastro_Produto>();
  // The list must be loaded first, or not finding the ended CFOP below would prove nothing.
  ASSERT_TRUE(j.cdsCfopSaida.Active());
  EXPECT_FALSE(j.cdsCfopSaida.Locate("CODIGO", {Variant(base_)})) << "ended yesterday";
  EXPECT_TRUE(j.cdsCfopSaida.Locate("CODIGO", {Variant(base_ + 1)})) << "in force through today";
}

TEST_F(Form_Cadastro_CfopTest, TheAccountPickerFillsTheAccountOrLeavesItEmpty) {
  const std::string e = std::to_string(empresa_);
  // The account's key is the column's default, read back by its code.
  Executa({"INSERT INTO plano_contas_contabil (pcc_ds_codigo_plano, pcc_ds_plano_conta, "
           "pcc_cd_plano_conta_pai, pcc_cd_nivel, pcc_fl_tipo, pcc_dt_inclusao, pcc_fl_permite_excluir, "
           "pcc_ds_natureza_operacao, pcc_cd_empresa) VALUES ('1.1.01." + b_ + "', 'CAIXA QZ', 0, 3, 'A', "
           "now(), 'S', '01', " + e + ")"});
  // The account code ends in this test's own number, so together with the company it finds just
  // the row written above.
  const std::string conta = Valor("SELECT pcc_cd_pcc FROM plano_contas_contabil WHERE pcc_ds_codigo_plano = '1.1.01." +
                                  b_ + "' AND pcc_cd_empresa = " + e);
  ASSERT_FALSE(conta.empty());
  auto& j = Abre<TForm_Cadastro_Cfop>();
  ASSERT_TRUE(j.Pesquisar());
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(base_)}));
  j.BT_EDITARClick();
  // The order matters: the second round starts with the account chosen in the first, so the empty
  // fields expected then show that cancelling clears an earlier choice.
  for (const bool escolhe : {true, false}) {
    SCOPED_TRACE(escolhe);
    bool aberta = false;
    // The picker holds the call until it closes, so its answer is queued first. The timer fires
    // once the picker's event loop runs, and the captured variables are still alive then.
    QTimer::singleShot(0, [&] {
      auto* p = qobject_cast<qv::core::gui::TForm_Pesquisa_v2*>(QApplication::activeModalWidget());
      // If another window is active, or none, `aberta` stays false and the check after the call
      // fails.
      if (!p) return;
      aberta = true;
      if (!escolhe) return p->Cancelar();
      p->Pesquisar();
      // An account missing from the list cancels the picker, so the test fails on the empty field
      // instead of waiting for ever.
      if (p->cdsPesquisa().Locate("CODIGO", {Variant(std::stoll(conta))})) p->Confirmar();
      else p->Cancelar();
    });
    j.EscolhePlanoContas();
    EXPECT_TRUE(aberta);
    EXPECT_EQ(j.cdsDados.FieldByName("CODIGOPLANOCONTAS").AsString(), escolhe ? conta : "") << Caixas().toStdString();
    EXPECT_EQ(j.cdsDados.FieldByName("CODIGOEXTERNOPLANOCONTAS").AsString(), escolhe ? "1.1.01." + b_ : "");
    EXPECT_EQ(j.cdsDados.FieldByName("DESCRICAOPLANOCONTAS").AsString(), escolhe ? "CAIXA QZ" : "");
  }
  // Leaves the edit unsaved, so no override refers to the account when it is deleted.
  j.btnCancelarClick();
  // TearDown does not touch the chart of accounts, so this row is removed here.
  Executa({"DELETE FROM plano_contas_contabil WHERE pcc_cd_pcc = " + conta});
}

TEST_F(Form_Cadastro_CfopTest, Screenshots) {
  // Each size is photographed twice, the list and then the open form; the suffix keeps the smaller
  // pictures from replacing the larger ones.
  for (auto [largura, altura, sufixo] : {std::tuple{1280, 800, ""}, std::tuple{1024, 640, "_1024"}}) {
    auto& j = Abre<TForm_Cadastro_Cfop>(largura, altura);
    ASSERT_TRUE(j.Pesquisar());
    Foto(j, (std::string("cadastro_cfop") + sufixo).c_str());
    ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(base_)}));
    j.BT_EDITARClick();
    Foto(j, (std::string("cadastro_cfop_dados") + sufixo).c_str());
    // Cancelled, not saved, so the second size shows the same data as the first.
    j.btnCancelarClick();
  }
}

}  // namespace
}  // namespace qv::registers
