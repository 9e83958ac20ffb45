// The load-list window, its two dialogs, its printouts (written to PDF and read back with
// pdftotext) and the route register, headless at 1024x640 on the "db" fixture, with pictures of
// their pages.
#include "fleet/janelas/Form_Cadastro_Romaneio.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTableView>

#include "core/gui/RegistroJanelas.h"
#include "fleet/janelas/Form_Cadastro_Rota.h"
#include "fleet/janelas/Form_Input_RemoverPedidoRomaneio.h"
#include "fleet/janelas/Form_Pesquisa_PedidoRomaneio.h"
#include "fleet/janelas/ImpressaoRomaneio.h"
#include "fleet/records/tests/RomaneioTeste.h"
#include "fleet/tests/FrotaJanelasTeste.h"
#include "platform/report/ReportRenderer.h"

namespace qv::frota::teste {
namespace {

using qv::data::Variant;

// Renders the report to a PDF in the artefacts folder and returns the text that pdftotext writes
// to standard output, which the final "-" asks for. The -layout option keeps the columns in place,
// so the numbers in a row stay apart. If the tool does not start the result is empty, and the
// callers' text checks fail with it.
std::string TextoPdf(const report::Report& r, const char* nome) {
  QDir().mkpath(QStringLiteral(QV_REGISTERS_ARTEFACTS));
  const std::string arquivo = std::string(QV_REGISTERS_ARTEFACTS "/") + nome + ".pdf";
  report::RenderPdf({&r}, arquivo);
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(arquivo), QStringLiteral("-")});
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}

// Lays the load-list data of RomaneioDb (orders, routes, products) over the window fixture, so one
// test can act through the windows and compare with the stored header that Cabecalho reads.
class Form_Cadastro_RomaneioTest : public RomaneioDb<FrotaJanelasTest> {
 protected:
  void TearDown() override {
    // SaidaImpressaoRomaneio hands out a shared function that the first test replaces with a
    // lambda holding a reference to one of its locals. Restoring the preview here, and not at the
    // end of the test, also covers a test that stops early on a failed ASSERT; a later printout
    // would otherwise write to a variable that no longer exists.
    SaidaImpressaoRomaneio() = [](const report::Report& r) { report::Preview({&r}, r.title); };
    RomaneioDb<FrotaJanelasTest>::TearDown();
  }
  // Places the dataset on the row whose `campo` is `valor`.
  static void Vai(qv::data::DataSet& ds, const char* campo, std::int64_t valor) {
    // ASSERT_TRUE leaves only this helper, so after a failed search the caller goes on from
    // whatever row is current; the message gives the field and value sought.
    ASSERT_TRUE(ds.Locate(campo, {Variant(valor)})) << campo << " " << valor;
  }
  std::string impresso_;
};

TEST_F(Form_Cadastro_RomaneioTest, AListIsMadeFromPickedOrdersEditedPrintedAndDelivered) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_Romaneio"));
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_Rota"));
  DoisPedidos();
  // The third order is on the second route, so it is offered in the pick dialog but cannot join a
  // list of the first route.
  const auto outraRota = Pedido(201, rota2_);
  Linha(outraRota, 1, p1_, 1, 1, 1);
  auto& j = Abre<TForm_Cadastro_Romaneio>();
  Foto(j, "176-carga-pesquisa");

  // The pick dialog: 101 and 102 of one route; 201 of another is refused with a warning.
  std::string lista;
  // Set before Inserir because the pick dialog runs inside it. The handler stores the listed
  // numbers in lista, which is compared once Inserir has returned.
  QuandoDialogo([&](QDialog& d) {
    // The cast to a reference throws if another dialog opens, so the steps below cannot run on the
    // wrong window.
    auto& p = dynamic_cast<TForm_Pesquisa_PedidoRomaneio&>(d);
    for (p.cdsPesquisa.First(); !p.cdsPesquisa.Eof(); p.cdsPesquisa.Next())
      lista += p.cdsPesquisa.FieldByName("NUMEROPEDIDO").AsString() + " ";
    Vai(p.cdsPesquisa, "CODIGOPEDIDO", o101_);
    p.MarcaAtual();
    Vai(p.cdsPesquisa, "CODIGOPEDIDO", outraRota);
    p.MarcaAtual();
    EXPECT_EQ(Ultima(), QStringLiteral("Só é permitido selecionar pedidos da mesma rota."));
    // The refused 201 is not counted: only 101 is selected at this point, and 102 can still be
    // added.
    EXPECT_EQ(p.QtdSelecionados, 1);
    Vai(p.cdsPesquisa, "CODIGOPEDIDO", o102_);
    p.MarcaAtual();
    Foto(p, "176-carga-pick");
    // The button is found by object name and clicked, which takes the dialog through its own way
    // out with the two marked orders.
    p.findChild<QPushButton*>(QStringLiteral("btnExportar"))->click();
  });
  ui_->answer(false);  // "Deseja adicionar motorista?"
  j.Inserir();
  EXPECT_EQ(lista, "101 102 201 ");
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1) << Caixas().toStdString();
  // The key of the new list, used below to find it again and to read its stored header.
  const auto k = j.cdsPesquisa.Fields(0).AsInteger();
  EXPECT_EQ(Cabecalho(k), "1| Romaneio Ref. Pedido(s): 101, 102|55.00|3.000|A|" + std::to_string(rota1_));
  EXPECT_EQ(j.cdsPesquisa.FieldByName("STATUS_STR").AsString(), "Aberto");
  Foto(j, "176-carga-lista");

  // Editing shows the data tab with the product lines; cancelling asks first.
  j.Alterar();
  EXPECT_TRUE(j.Editando);
  EXPECT_EQ(j.cdsItens.RecordCount(), 2);
  Foto(j, "176-carga-dados");
  // Answers the question that cancelling raises; without a Yes the window would go on editing.
  ui_->answer(true);
  j.Cancelar();
  EXPECT_FALSE(j.Editando);

  // The printouts; 101 was invoiced by NF-e 4321 (document kind 1), 102 has none.
  Executa({"INSERT INTO nfe (nfe_cd_empresa, nfe_cd_numeronfe, nfe_cd_serie, nfe_cd_modelo, nfe_cd_tipooperacaonf) "
           "VALUES (" + std::to_string(empresa_) + ", 4321, 1, 55, 1)",
           "UPDATE pedido SET ped_cd_tipodocumento = 1, ped_cd_coddocumento = (SELECT max(nfe_cd_nfe) FROM nfe WHERE "
           "nfe_cd_empresa = " + std::to_string(empresa_) + ") WHERE ped_cd_pedido = " + std::to_string(o101_)});
  report::Report guardado;
  // Keeps a copy of the report in place of showing it. Each printout overwrites the previous one,
  // so the text has to be taken before the next is printed.
  SaidaImpressaoRomaneio() = [&](const report::Report& r) { guardado = r; };
  j.Imprimir();
  const auto romaneio = TextoPdf(guardado, "romaneio");
  for (const char* t : {"Romaneio", "CLIENTE ROMANEIO", "101(NF-e: 4321), 102(Sem NFE)", "Relação de Produtos",
                        "PRODUTO UM", "PRODUTO DOIS", "Total Itens:", "5,000", "6,000", "Ass. Motorista",
                        "Ass. Conferente de carga"})
    EXPECT_NE(romaneio.find(t), std::string::npos) << t << "\n" << romaneio;
  j.ImprimirConferencia();
  const auto conferencia = TextoPdf(guardado, "romaneio-conferencia");
  for (const char* t : {"Romaneio Conferência", "Data Hora Entrega", "Total de Pedido(s):", "Peso Total:"})
    EXPECT_NE(conferencia.find(t), std::string::npos) << t << "\n" << conferencia;
  // The orders' numbers stand as words of their own: a customer's drawn code may hold the same digits.
  EXPECT_LT(conferencia.find(" 101 "), conferencia.find(" 102 ")) << conferencia;
  EXPECT_NE(conferencia.find(" 101 "), std::string::npos) << conferencia;
  EXPECT_NE(conferencia.find("4321"), std::string::npos) << conferencia;

  // Taking every order off is refused; taking 102 off keeps 101's lines.
  QuandoDialogo([&](QDialog& d) {
    auto& r = dynamic_cast<TForm_Input_RemoverPedidoRomaneio&>(d);
    EXPECT_EQ(r.cdsPedidos.RecordCount(), 2);
    // The loop has no Next because marking a row also moves on to the following one. On the last
    // row RecNo stays the same and the break ends the loop: with two orders it goes from 1 to 2,
    // then stays at 2.
    for (r.cdsPedidos.First(); !r.cdsPedidos.Eof();) {
      const int antes = r.cdsPedidos.RecNo();
      r.MarcaAtual();
      if (r.cdsPedidos.RecNo() == antes) break;
    }
    r.Remover();
    // Only the first 45 characters of the message are compared.
    EXPECT_EQ(Ultima().left(45), QStringLiteral("Não é permitido remover todos os pedidos do r"));
    // The refused attempt leaves every order marked, so the marks are cleared before 102 alone is
    // chosen.
    r.DesmarcarTodos();
    Vai(r.cdsPedidos, "CODIGOPEDIDO", o102_);
    r.MarcaAtual();
    Foto(r, "176-carga-remover");
    r.findChild<QPushButton*>(QStringLiteral("btnRemover"))->click();
  });
  // RemoverPedido acts on the current row, so the list is located first.
  Vai(j.cdsPesquisa, "CODIGOROMANEIO", k);
  j.RemoverPedido();
  // Without 102 the figures fall from 55.00 to 25.00 and from 3.000 to 1.500, so that order
  // accounted for 30.00 and 1.500. The description is rewritten to name 101 alone.
  EXPECT_EQ(Cabecalho(k), "1| Romaneio Ref. Pedido(s): 101|25.00|1.500|A|" + std::to_string(rota1_));

  // Delivered: no deletion, no order taken off.
  ui_->answer(true);
  Vai(j.cdsPesquisa, "CODIGOROMANEIO", k);
  j.AlterarStatusEntregue();
  EXPECT_EQ(j.cdsPesquisa.FieldByName("STATUS_STR").AsString(), "Entregue");
  j.Excluir();
  EXPECT_EQ(Ultima(), QStringLiteral("Romaneio já entregue. Exclusão não permitida."));
  j.RemoverPedido();
  EXPECT_EQ(Ultima(), QStringLiteral("Romaneio já entregue, não é possível remover pedido!"));
  EXPECT_EQ(Conta("romaneio WHERE rom_cd_romaneio = " + std::to_string(k)), 1);

  // The period 01/03 to 01/03 takes in a list made at the last second of the day.
  Executa({"UPDATE romaneio SET rom_dt_emissao = '2026-03-01 23:59:59' WHERE rom_cd_romaneio = " + std::to_string(k)});
  // Turns the period on for the searches below; the dates are set afterwards, once for each day
  // tried.
  j.chkData->setChecked(true);
  // Day 1 must find the list although it was made at 23:59:59, so the end date takes in the whole
  // day. Day 2 must find nothing, so the start date shuts out the day before.
  for (const auto& [dia, achados] : {std::pair{1, 1}, std::pair{2, 0}}) {
    j.edtInicio->setDate(QDate(2026, 3, dia));
    j.edtFim->setDate(QDate(2026, 3, dia));
    j.Pesquisar();
    EXPECT_EQ(j.cdsPesquisa.RecordCount(), achados) << "dia " << dia;
  }
}

TEST_F(Form_Cadastro_RomaneioTest, TheRouteRegisterKeepsARouteAnOrderNames) {
  // One order on the first route is enough to block its deletion, and it is the 1 counted in the
  // message.
  Pedido(501, rota1_);
  auto& j = Abre<TForm_Cadastro_Rota>();
  Foto(j, "176-rota-pesquisa");
  Vai(j.cdsPesquisa, "CODIGO", rota1_);
  j.BT_EXCLUIRClick();
  EXPECT_EQ(Ultima(), QStringLiteral("Existe(m) 1 pedido(s) com a rota informada. Exclusão não permitida!"));
  EXPECT_EQ(Conta("rota WHERE rot_cd_rota = " + std::to_string(rota1_)), 1);

  j.BT_INSERIRClick();
  j.cdsDados.FieldByName("ROTA").SetValue(Variant("ROTA LESTE"));
  j.cdsDados.FieldByName("CUSTOENTREGA").SetValue(Variant(12.5));
  Foto(j, "176-rota-dados");
  j.btnSalvarClick();
  // The new route gets user code 3, and round to two places turns the 12.5 entered into the 12.50
  // compared here.
  EXPECT_EQ(Valor("SELECT rot_cd_codigoexterno || '|' || round(rot_vl_custo_entrega, 2) FROM rota WHERE rot_ds_rota "
                  "= 'ROTA LESTE' AND rot_cd_empresa = " + std::to_string(empresa_)),
            "3|12.50")
      << Caixas().toStdString();

  // A free route goes through the base delete and its confirmation.
  Vai(j.cdsPesquisa, "CODIGO", rota2_);
  ui_->answer(true);
  j.BT_EXCLUIRClick();
  EXPECT_EQ(Conta("rota WHERE rot_cd_rota = " + std::to_string(rota2_)), 0) << Caixas().toStdString();
}

}  // namespace
}  // namespace qv::frota::teste
