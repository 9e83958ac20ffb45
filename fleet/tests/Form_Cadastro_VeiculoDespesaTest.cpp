// The vehicle-expense window on a fresh company with use-and-consumption stock in the main location:
// the "Estoque" figure and its refusal, the lines' values (ABNT NBR 5891 rounding to cents), their
// renumbering, the payable asked for on save and the questions that stop a save.
#include "fleet/janelas/Form_Cadastro_VeiculoDespesa.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>

#include "core/gui/ButtonEdit.h"
#include "fleet/records/LancamentosVeiculo.h"
#include "fleet/tests/FrotaJanelasTeste.h"

namespace qv::frota::teste {
namespace {

using qv::data::Date;
using qv::data::Variant;

// Each test has a vehicle, a supplier, an authorising employee and two stocked products. Cabecalho
// and Linha fill the header and one product line as a user would, by external codes and look-ups,
// while saving is left to the test. Linhas shows all the lines as one text, so numbering, order
// and rounding are checked together.
class Form_Cadastro_VeiculoDespesaTest : public FrotaJanelasTest {
 protected:
  void SetUp() override {
    FrotaJanelasTest::SetUp();
    // The base SetUp may have failed or skipped; the inserts below need its company and
    // connection.
    if (HasFatalFailure() || IsSkipped()) return;
    veiculo_ = Veiculo("ABC-1D23", "CAVALO OFICINA");
    fornecedor_ = Pessoa("OFICINA MECANICA", "pes_fl_fornecedor");
    autorizador_ = Pessoa("CHEFE DE FROTA", "pes_fl_funcionario");
    // The key is kept because Produto books its stock in this location, so the location must exist
    // before the two products are made.
    principal_ = Owner("INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) "
                       "VALUES ('PRINCIPAL', 'S', " + std::to_string(empresa_) + ", 'S') RETURNING loe_cd_local_estoque");
    a_ = Produto("FILTRO DE OLEO", 5);
    b_ = Produto("GRAXA", 10);
  }
  // Returns the first column of the first row, which is the key when the statement ends in
  // RETURNING. A statement that returns no rows gives an empty string.
  std::string Owner(const std::string& sql) {
    const auto linhas = qvtest::ownerSql(*env_, sql);
    return linhas.empty() || linhas[0].empty() ? std::string() : linhas[0][0];
  }
  // A use-and-consumption product with `estoque` in the main location; answers its user code.
  std::string Produto(const std::string& nome, double estoque) {
    // The cost has three decimals on purpose for the line values: times 3 it gives 37.035, exactly
    // half a cent over 37.03.
    const auto p = Owner("INSERT INTO produto (pro_ds_nome, pro_cd_tipo, pro_vl_custo, pro_cd_rede) VALUES ('" + nome +
                         "', 7, 12.345, " + std::to_string(rede_) + ") RETURNING pro_cd_produto");
    // The stock is built up by a movement, so the 5 and 10 passed in SetUp are what the Estoque
    // figure starts from. Its origin kind is 0, which keeps it out of the later count of the
    // expense's own movements.
    Owner("INSERT INTO estoque_movimento_uso_consumo (emu_cd_produto, emu_cd_local_estoque, "
          "emu_vl_quantidade_movimentada, emu_cd_tipo_doc_origem, emu_cd_documento_origem, emu_dt_documento_origem, "
          "emu_cd_usuario, emu_cd_maquina) VALUES (" + p + ", " + principal_ + ", " + std::to_string(estoque) +
          ", 0, 0, CURRENT_DATE, 1, 1)");
    // The external code is returned because that is what the product edit takes, not the key.
    return Valor("SELECT pro_cd_codigo_externo FROM produto WHERE pro_cd_produto = " + p);
  }
  std::string Externo(const std::string& pessoa) {
    return Valor("SELECT pes_cd_codigo_externo FROM pessoa WHERE pes_cd_pessoa = " + pessoa);
  }
  // Without comFornecedor the supplier stays empty, for the tests of that rule. The value is
  // 480.00 in either case, which the payable later repeats.
  void Cabecalho(TForm_Cadastro_VeiculoDespesa& j, double km, bool comFornecedor = true) {
    j.edtPlaca->setText(QStringLiteral("ABC-1D23"));
    j.PesquisaVeiculo(false);
    j.cdsDados.FieldByName("DESCRICAO").SetValue(Variant("TROCA DE FILTROS"));
    j.cdsDados.FieldByName("VALOR").SetValue(Variant(480.0));
    j.cdsDados.FieldByName("KM").SetValue(Variant(km));
    j.edtCodAutorizador->setText(QString::fromStdString(Externo(autorizador_)));
    j.PesquisaAutorizador(false);
    if (!comFornecedor) return;
    j.edtCodFornecedor->setText(QString::fromStdString(Externo(fornecedor_)));
    j.PesquisaFornecedor(false);
  }
  // Expects a line already open for input and does not save it. With no unitario the line keeps
  // the product's cost of 12.345 as its unit price; a given price is typed after the look-up, so
  // it is the one that stands.
  void Linha(TForm_Cadastro_VeiculoDespesa& j, const std::string& produto, const char* quantidade,
             const char* unitario = nullptr) {
    j.edtCodProduto->setText(QString::fromStdString(produto));
    j.PesquisaProduto(false);
    j.edtQuantidade->setText(QString::fromLatin1(quantidade));
    if (unitario) j.edtValorUnitario->setText(QString::fromLatin1(unitario));
  }
  // Goes through all the lines and leaves the dataset at its end, so First is needed before acting
  // on a given line.
  std::string Linhas(TForm_Cadastro_VeiculoDespesa& j) {
    std::string r;
    for (j.cdsItens.First(); !j.cdsItens.Eof(); j.cdsItens.Next())
      r += j.cdsItens.FieldByName("ORDEMITEM").AsString() + ":" + j.cdsItens.FieldByName("NOMEPRODUTO").AsString() +
           "=" + j.cdsItens.FieldByName("VALORLIQUIDO").AsString() + " ";
    return r;
  }

  std::int64_t veiculo_ = 0;
  std::string fornecedor_, autorizador_, principal_, a_, b_;
};

TEST_F(Form_Cadastro_VeiculoDespesaTest, TheStockFigureRefusesMoreThanIsLeftAndTheSaveAsksForThePayable) {
  auto& j = Abre<TForm_Cadastro_VeiculoDespesa>();
  j.BT_INSERIRClick();
  Cabecalho(j, 123456);
  Foto(j, "175-despesa-veiculo-dados");
  // The products page has to be the current one, since isVisible on the product group is false
  // while its page is hidden.
  j.PaginasDados()->setCurrentWidget(j.tsProdutos);
  j.IncluirLinha();
  j.edtCodProduto->setText(QString::fromStdString(a_));
  j.PesquisaProduto(false);
  EXPECT_EQ(j.edtEstoque->text(), QStringLiteral("5,00"));
  j.edtQuantidade->setText(QStringLiteral("3"));
  j.SalvarLinha();
  ASSERT_EQ(j.cdsItens.RecordCount(), 1) << Caixas().toStdString();
  EXPECT_TRUE(j.grpProduto->isVisible()) << "the group stays open for the next line";

  // The line already put on the expense counts: 2 are left, and 3 is refused.
  Linha(j, a_, "3");
  // The figure is 5 in stock less the 3 on the unsaved first line.
  EXPECT_EQ(j.edtEstoque->text(), QStringLiteral("2,00"));
  j.SalvarLinha();
  EXPECT_EQ(Ultima().toStdString(), std::string(kQuantidadeMaiorQueEstoque));
  EXPECT_EQ(j.cdsItens.RecordCount(), 1);

  // Another product, with its own price: 3,01 at 2,5 gives the 7.525 that must round down to 7.52.
  Linha(j, b_, "3,01", "2,5");
  j.SalvarLinha();
  Linha(j, a_, "1");
  j.SalvarLinha();
  // 12.345 x 3 = 37.035, 2.5 x 3.01 = 7.525 and 12.345 x 1: a lone 5 after the cents rounds to the
  // even cent (37.04, 7.52, 12.34).
  EXPECT_EQ(Linhas(j), "1:FILTRO DE OLEO=37.04 2:GRAXA=7.52 3:FILTRO DE OLEO=12.34 ");
  Foto(j, "175-despesa-veiculo-produtos");

  j.cdsItens.First();
  j.cdsItens.Next();
  ui_->answer(true);
  j.ExcluirLinha();
  EXPECT_EQ(Linhas(j), "1:FILTRO DE OLEO=37.04 2:FILTRO DE OLEO=12.34 ");
  j.CancelarLinha();
  j.PaginasDados()->setCurrentIndex(0);
  // The header total is the sum of the rounded lines, 37.04 + 12.34 = 49.38, with the deleted line
  // no longer in it.
  EXPECT_DOUBLE_EQ(j.cdsDados.FieldByName("VALORPRODUTO").AsFloat(), 49.38);

  // Saved: the payable question, the due date proposed 30 days on.
  ui_->answer(true);
  QDate proposta;
  QuandoDialogo([&](QDialog& d) {
    if (auto* c = d.findChild<QCalendarWidget*>()) proposta = c->selectedDate();
    d.accept();
  });
  j.btnSalvarClick();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Deseja incluir um Título a Pagar referente a este lançamento?")))
      << Caixas().toStdString();
  EXPECT_EQ(proposta, QDate::currentDate().addDays(30));
  // The payable's number is made from the plate and the expense's km, ABC-1D23 and 123456.
  EXPECT_EQ(Valor("SELECT tpg_ds_numero_titulo FROM titulo_pagar WHERE tpg_fl_tipodocumento = 1 AND tpg_cd_empresa = " +
                  std::to_string(empresa_)),
            "ABC-1D23/Km:123456");
  // One movement for each of the two lines left; the deleted grease line has none.
  EXPECT_EQ(Conta("estoque_movimento_uso_consumo WHERE emu_cd_tipo_doc_origem = 3 AND emu_cd_local_estoque = " +
                  principal_),
            2);

  // Reopened, the expense's own lines (3 and 1 of the 5) still count against a further line; each
  // line taken off gives its quantity back, up to the 5 there were before the expense.
  ui_->clear();
  j.Pesquisar();
  j.BT_EDITARClick();
  ASSERT_FALSE(j.Incluindo);
  j.PaginasDados()->setCurrentWidget(j.tsProdutos);
  // Opens a line only to read the stock figure and then cancels it, so the expense's lines stay as
  // they were.
  auto estoqueDe = [&] {
    j.IncluirLinha();
    j.edtCodProduto->setText(QString::fromStdString(a_));
    j.PesquisaProduto(false);
    const auto r = j.edtEstoque->text();
    j.CancelarLinha();
    return r;
  };
  EXPECT_EQ(estoqueDe(), QStringLiteral("1,00"));
  // The first line is the one of 3, so the figure goes from 1 to 4; the next deletion takes the
  // line of 1 and brings it to 5.
  j.cdsItens.First();
  ui_->answer(true);
  j.ExcluirLinha();
  EXPECT_EQ(estoqueDe(), QStringLiteral("4,00"));
  ui_->answer(true);
  j.ExcluirLinha();
  EXPECT_EQ(estoqueDe(), QStringLiteral("5,00"));
  // Cancelled, the next expense starts from the stock as it stands.
  ui_->answer(true);
  // Cancelling drops the two deletions, so the saved expense still holds its 4, and a new expense
  // sees 5 - 4 = 1.
  j.btnCancelarClick();
  j.BT_INSERIRClick();
  j.PaginasDados()->setCurrentWidget(j.tsProdutos);
  EXPECT_EQ(estoqueDe(), QStringLiteral("1,00"));
}

TEST_F(Form_Cadastro_VeiculoDespesaTest, ALowerKmIsAskedAndASupplierIsNeededUnlessTheJobIsInHouse) {
  // A fuelling at 200000 km puts the vehicle above the 123456 entered in the header.
  Executa({"INSERT INTO abastecimento (aba_cd_veiculo, aba_dt_abastecimento, aba_dt_lancamento, aba_vl_valortotal, "
           "aba_vl_kmveiculo, aba_vl_litragem, aba_cd_empresa) VALUES (" + std::to_string(veiculo_) +
           ", CURRENT_DATE, CURRENT_DATE, 10, 200000, 1, " + std::to_string(empresa_) + ")"});
  auto& j = Abre<TForm_Cadastro_VeiculoDespesa>();
  j.BT_INSERIRClick();
  Cabecalho(j, 123456, false);
  ui_->answer(false);
  j.btnSalvarClick();
  EXPECT_EQ(Ultima().toStdString(), std::string(kPerguntaKmMenor));
  EXPECT_TRUE(j.Incluindo) << "No keeps the window editing";

  // Yes lets the save go past the km question and on to the supplier check, which stops it. The
  // two checks therefore run in this order, and nothing has been stored by either attempt.
  ui_->answer(true);
  j.btnSalvarClick();
  EXPECT_EQ(Ultima(), QStringLiteral("Favor informar o Fornecedor!"));
  EXPECT_EQ(Conta("veiculo_despesa WHERE ved_cd_empresa = " + std::to_string(empresa_)), 0);

  // Done in-house: saved with no supplier and no payable question.
  ui_->clear();
  // click() is used because it emits clicked, as a user's click does; setChecked would not.
  j.chkProprio->click();
  // The km is still below 200000, so the question returns on this save and needs its Yes.
  ui_->answer(true);
  j.btnSalvarClick();
  EXPECT_EQ(Conta("veiculo_despesa WHERE ved_cd_empresa = " + std::to_string(empresa_)), 1) << Caixas().toStdString();
  EXPECT_FALSE(Caixas().contains(QStringLiteral("Titulo a Pagar")));
}

TEST_F(Form_Cadastro_VeiculoDespesaTest, AFinalisedExpenseIsOfferedItsPayableAndAChangedValueCorrectsAnOpenOne) {
  auto& j = Abre<TForm_Cadastro_VeiculoDespesa>();
  // Finds the saved expense again and opens it for editing, with the boxes cleared so that later
  // checks see only this round. The ASSERT leaves only the lambda, not the test.
  auto edita = [&] {
    ui_->clear();
    j.Pesquisar();
    j.BT_EDITARClick();
    ASSERT_FALSE(j.Incluindo);
  };
  j.BT_INSERIRClick();
  Cabecalho(j, 1000);
  // No to the payable question: the expense is saved all the same, and the count of payables below
  // is 0.
  ui_->answer(false);
  j.btnSalvarClick();
  const std::string despesa =
      Valor("SELECT ved_cd_despesa FROM veiculo_despesa WHERE ved_cd_empresa = " + std::to_string(empresa_));
  ASSERT_FALSE(despesa.empty()) << Caixas().toStdString();
  // The column is any SQL expression, so the same query serves for the count and for the value.
  // The document kind and the expense's key together pick out the payable made from this expense.
  auto titulo = [&](const char* coluna) {
    return Valor(std::string("SELECT ") + coluna + " FROM titulo_pagar WHERE tpg_fl_tipodocumento = 1 AND "
                 "tpg_cd_documentogerador = " + despesa);
  };
  EXPECT_EQ(titulo("count(*)"), "0");

  // Not finalised: saved without a word about payables.
  edita();
  j.cdsDados.FieldByName("DESCRICAO").SetValue(Variant("TROCA DE FILTROS E OLEO"));
  j.btnSalvarClick();
  EXPECT_FALSE(Caixas().contains(QStringLiteral("Titulo a Pagar"))) << Caixas().toStdString();

  // Finalised: the payable is offered.
  edita();
  j.findChild<QCheckBox*>(QStringLiteral("chkFinalizado"))->click();
  ui_->answer(true);
  // Accepts the due date as proposed.
  QuandoDialogo([](QDialog& d) { d.accept(); });
  j.btnSalvarClick();
  // The payable takes the header's 480.00; trim_scale removes the trailing zeros, so the text
  // compared is 480.
  EXPECT_EQ(titulo("trim_scale(tpg_vl_titulo_pagar)::text"), "480") << Caixas().toStdString();

  // A changed value corrects the open payable.
  edita();
  j.cdsDados.FieldByName("VALOR").SetValue(Variant(500.0));
  // The Yes goes to the question about correcting the payable, which changes from 480 to 500 in
  // place.
  ui_->answer(true);
  j.btnSalvarClick();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Deseja editar o valor do título a Pagar referente a este lançamento?")));
  EXPECT_EQ(titulo("trim_scale(tpg_vl_titulo_pagar)::text"), "500");

  // Paid, it is only pointed out.
  Executa({"UPDATE titulo_pagar SET tpg_fl_status = 'P', tpg_fl_pago = 'S' WHERE tpg_cd_documentogerador = " + despesa +
           " AND tpg_fl_tipodocumento = 1"});
  edita();
  // 600 now differs from the 500 already paid. No answer is set, as this save only gives a notice.
  j.cdsDados.FieldByName("VALOR").SetValue(Variant(600.0));
  j.btnSalvarClick();
  EXPECT_TRUE(Caixas().contains(
      QStringLiteral("Existe um Título a Pagar registrado para essa despesa já recebido com valor divergente!")))
      << Caixas().toStdString();
  // The paid payable keeps its 500 while the expense itself is saved at 600, so the two may differ
  // from here on.
  EXPECT_EQ(titulo("trim_scale(tpg_vl_titulo_pagar)::text"), "500");
  EXPECT_EQ(Valor("SELECT trim_scale(ved_vl_valor)::text FROM veiculo_despesa WHERE ved_cd_despesa = " + despesa), "600");
}

}  // namespace
}  // namespace qv::frota::teste
