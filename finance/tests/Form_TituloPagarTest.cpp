// The payables window against the real server: search, marking and totals, payment mode and the
// instalments dialog, with screenshots for a person to look at.
#include <cstdio>
#include <set>

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "finance/janelas/Form_Pesquisa_PlanoConta.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/cheques/SeletorCodigo.h"
#include "finance/janelas/pagar/Form_Input_Gerar_Cheque_Pagar.h"
#include "finance/janelas/pagar/Form_Parcelamento_TituloPagar.h"
#include "finance/janelas/pagar/Form_cadastro_TituloPagar.h"
#include "finance/janelas/pagar/RelacaoTitulosPagar.h"
#include "finance/pagar/TituloPagar.h"
#include "finance/tests/FinanceiroTeste.h"

namespace qv::finance::teste {
namespace {

using qv::data::Currency;
using qv::data::Date;

// Each test starts from one supplier, one chart entry, one cost centre and one account holding
// 5000, all inserted for empresa_. The tests lean on this: the payment sheet can preset the
// account because there is only one, and every balance checked is 5000 less what the test paid.
class Form_TituloPagarTest : public FinanceiroDbTest {
 protected:
  void SetUp() override {
    FinanceiroDbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // tested here; otherwise the inserts below would run on a fixture that was not set up.
    if (IsSkipped() || HasFatalFailure()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    // The first test opens the window by its registered name, so the registration must come before
    // any test body.
    RegistraJanelasFinanceiro();
    // Saving a picture does not create folders. mkpath makes the whole path and also succeeds when
    // it is already there.
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
    // The company number doubles as the supplier's external code. That is why tests look the
    // supplier up with empresa_ and then expect the internal key fornecedor_.
    const std::string e = std::to_string(empresa_);
    // Persons are shared by the companies of a network.
    fornecedor_ = std::stoll(Insere("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, "
                                    "pes_fl_fornecedor, pes_cd_rede) VALUES ('ACME SUPRIMENTOS LTDA', " + e + ", " + e + ", "
                                    "'S', " + std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa"));
    // The code 2.01.001 and this name are read back from the edits in the entry test, so they must
    // change together.
    plano_ = std::stoll(Insere("INSERT INTO plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_cd_empresa, "
                               "plc_cd_plano_conta_pai, plc_fl_tipo, plc_cd_nivel) VALUES ('2.01.001', "
                               "'MATERIAL DE ESCRITORIO', " + e + ", 2, 'S', 3) RETURNING plc_cd_plano_conta"));
    // This centre gets no external code; the test that finds centres by code inserts its own.
    centro_ = std::stoll(Insere("INSERT INTO centro_custo (cec_ds_centro_custo, cec_fl_ativo, cec_cd_empresa, "
                                "cec_fl_fixo) VALUES ('ADMINISTRATIVO', 'S', " + e +
                                ", 'N') RETURNING cec_cd_centro_custo"));
    conta_ = NovaConta("BANCO DO BRASIL");
    Movimenta(conta_, "C", "5000");
  }

  // Saves a picture of the widget. It must return void because ASSERT_TRUE returns from it; a
  // failed save is recorded but does not stop the calling test.
  static void Foto(QWidget& w, const char* nome) {
    // Pending layout and paint events are handled first, so that the picture shows the state the
    // test has just set.
    QApplication::processEvents();
    const QString caminho = QStringLiteral(QV_FINANCE_ARTEFACTS "/") + nome;
    ASSERT_TRUE(w.grab().save(caminho));
    // A size floor in bytes that catches an empty or truncated file; the looks are left to a
    // person.
    EXPECT_GT(QFileInfo(caminho).size(), 1000);
  }

  // Inserts a title through TTituloPagar and returns its new key. Any status but "A" is then
  // written by a plain UPDATE of the title as fully paid on 2026-12-05. That path moves no
  // account: the 80 of a title made as "P" is never taken from the 5000.
  std::int64_t Titulo(const char* numero, const char* valor, Date vencimento, const char* status = "A") {
    TTituloPagar t;
    t.SetCampo("CODFORNECEDOR", fornecedor_);
    t.SetCampo("NUMEROTITULO", numero);
    t.SetCampo("DESCRICAO", "MATERIAL DE ESCRITORIO");
    // The amount is given with a decimal point, as in 250.50, while the windows show and take a
    // comma.
    t.SetCampo("VALOR", *Currency::Parse(valor));
    t.SetCampo("VENCIMENTO", vencimento);
    t.SetCampo("DATATITULO", Date(2026, 12, 1));
    t.SetCampo("CODCENTROCUSTO", centro_);
    t.SetCampo("CODPLANOCONTA", plano_);
    t.Insere();
    const auto codigo = t.GetCampo("CODIGO").AsInt64();
    // Wrapping in std::string makes this compare the text; two const char* would compare
    // addresses.
    if (std::string(status) != "A")
      Executa({"UPDATE titulo_pagar SET tpg_fl_status = '" + std::string(status) + "', tpg_fl_pago = 'S', "
               "tpg_vl_pago = tpg_vl_titulo_pagar, tpg_dt_pagamento = '2026-12-05' WHERE tpg_cd_titulo_pagar = " +
               std::to_string(codigo)});
    return codigo;
  }

  // Runs a shell line and returns what it wrote to standard output. If the command cannot run, the
  // result is empty, so a caller should look for text that must be there before relying on text
  // being absent.
  static std::string Comando(const std::string& linha) {
    std::string saida;
    if (FILE* p = popen(linha.c_str(), "r")) {
      char buf[4096];
      // Reads until fread gives 0, so output longer than the buffer is gathered whole.
      for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) saida.append(buf, n);
      pclose(p);
    }
    return saida;
  }

  // The window at 1024×640 with a new title in entry.
  static TForm_cadastro_TituloPagar* JanelaInserindo() {
    auto* j = new TForm_cadastro_TituloPagar;
    j->resize(1024, 640);
    j->show();
    // Lets the search the window runs once shown finish before the entry is opened.
    QApplication::processEvents();
    j->BT_INSERIRClick();
    return j;
  }

  // Moves the cursor of the search result to a title. MarcaAtual acts on the current row, so each
  // marking is preceded by this call; it gives false when the title is not among the rows read.
  static bool Vai(TForm_cadastro_TituloPagar& j, std::int64_t codigo) {
    return j.cdsPesquisa.Locate("CODIGO", {qv::core::Variant(codigo)});
  }

  // Keys of the rows SetUp inserted; they stay 0 if it returned early.
  std::int64_t fornecedor_ = 0, centro_ = 0, conta_ = 0, plano_ = 0;
};

// Follows three titles through one window: search, marking, printed list, payment, and a new
// search of what was paid. Each part starts from the state the one before it left, so the order of
// the blocks matters.
TEST_F(Form_TituloPagarTest, SearchMarkingTotalsAndPaymentMode) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_cadastro_TituloPagar"));
  QWidget* aberta = nullptr;
  ASSERT_TRUE(qv::core::gui::API::CriaForm(aberta, "TForm_cadastro_TituloPagar"));
  ASSERT_NE(aberta, nullptr);
  EXPECT_EQ(aberta->windowTitle().toStdString(), "Cadastro de Títulos a Pagar");
  aberta->close();
  QApplication::processEvents();

  const Date hoje = Date::Hoje();
  // The three cases the totals must tell apart: 100 overdue by three days, 250.50 due in ten, and
  // 80 long past due but already paid.
  const auto vencido = Titulo("NF-1001", "100", hoje.AddDias(-3));
  const auto aVencer = Titulo("NF-1002", "250.50", hoje.AddDias(10));
  const auto pago = Titulo("NF-0999", "80", hoje.AddDias(-20), "P");

  auto* j = new TForm_cadastro_TituloPagar;
  QPointer<TForm_cadastro_TituloPagar> guarda(j);
  j->resize(1024, 640);
  j->show();
  QApplication::processEvents();  // the search the window runs once shown
  j->findChild<QComboBox*>(QStringLiteral("cbStatus"))->setCurrentIndex(0);  // all
  j->btnNovaPesquisaClick();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 3) << mensagens_;
  // With all statuses listed, this total covers the paid title too: 100 + 250.50 + 80 = 430.50.
  // The overdue total leaves it out although its due date is 20 days back, hence only 100.
  EXPECT_EQ(j->TotalAPagar().toStdString(), "Total a Pagar: R$430,50");
  EXPECT_EQ(j->TotalVencido().toStdString(), "Total Vencido: R$100,00");

  // One status at a time, and never a written-off title.
  ASSERT_TRUE(Vai(*j, pago));
  EXPECT_EQ(j->cdsPesquisa.FieldByName("SITUACAO").AsString(), "Pago");
  // The first mark fixes the status that further marks must have. With a paid title marked, the
  // open one below is refused with a message and a false return.
  EXPECT_TRUE(j->MarcaAtual());
  ASSERT_TRUE(Vai(*j, vencido));
  EXPECT_FALSE(j->MarcaAtual());
  EXPECT_EQ(ui_->lastBox()->text.toStdString(),
            "Só é permitido selecionar títulos de um status por vez\r\nFavor selecionar somente títulos em Recebido");
  ASSERT_TRUE(Vai(*j, pago));
  // MarcaAtual toggles, and true means the action was accepted, not that the row is now marked.
  // With no mark left, open titles can be chosen again.
  EXPECT_TRUE(j->MarcaAtual());  // unmarked
  ASSERT_TRUE(Vai(*j, vencido));
  EXPECT_TRUE(j->MarcaAtual());
  ASSERT_TRUE(Vai(*j, aVencer));
  EXPECT_TRUE(j->MarcaAtual());
  // 100 + 250.50; the paid title was unmarked and no longer counts.
  EXPECT_EQ(j->TotalSelecionado().toStdString(), "Total Selecionado: R$350,50");
  // The buttons follow the status of the marks: open titles can be paid but give no receipt. After
  // the payment the same two buttons are checked the other way round.
  EXPECT_TRUE(j->findChild<QToolButton*>(QStringLiteral("BT_PAGAR"))->isEnabled());
  EXPECT_FALSE(j->findChild<QToolButton*>(QStringLiteral("btnImprimirRecibo"))->isEnabled());
  Foto(*j, "titulos_pagar_pesquisa.png");
  // The strip of actions and totals fits a 1024-pixel-wide screen whole; the filters in use show
  // over the list, where a long supplier name has room.
  {
    auto* faixa = j->findChild<QWidget*>(QStringLiteral("dxRibbon1"));
    ASSERT_NE(faixa, nullptr);
    // The size hint is the width the layout asks for. The actual width would prove nothing, since
    // a strip squeezed into the window still reports the window's width.
    EXPECT_LE(faixa->layout()->sizeHint().width(), 1020);
    auto* filtros = j->findChild<QWidget*>(QStringLiteral("pnlFiltrosAtivos"));
    ASSERT_NE(filtros, nullptr);
    EXPECT_TRUE(j->AbaPesquisa()->isAncestorOf(filtros));
    EXPECT_FALSE(faixa->isAncestorOf(filtros));
  }

  // The printed list of the marked titles, read back from its PDF.
  {
    // The marked keys are read into a data set, the report is built from it, and saving gives back
    // the path of the PDF.
    qv::data::DataSet impressao;
    TTituloPagar::ImpressaoTituloPagar(j->Marcados(), impressao);
    const auto pdf = SalvaRelacaoTitulosPagarPdf(MontaRelacaoTitulosPagar(impressao));
    EXPECT_EQ(pdf.parent_path(), PastaPdfOrcamento());
    EXPECT_EQ(PastaPdfOrcamento().filename().string(), "PDF");
    // The option -layout keeps the columns in place and the final dash sends the text to standard
    // output. The test needs pdftotext on the machine: without it the text is empty and the
    // searches below fail.
    const std::string texto = Comando("pdftotext -layout '" + pdf.string() + "' -");
    for (const char* esperado : {"Relação de Títulos a Pagar", "Movimento", "Número Título", "NF-1001", "NF-1002",
                                 "ACME SUPRIMENTOS LTDA", "$100,00", "$250,50", "Total: $350,50", "Total Registros: 2"})
      EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    // The paid title is in the search but not marked, so its absence shows that the list follows
    // the marks and not the search.
    EXPECT_EQ(texto.find("NF-0999"), std::string::npos);
  }

  // Payment mode: the same date and account for all is declined; the only account is preset.
  ui_->answer(false);
  ASSERT_EQ(j->Marcados().size(), 2u);
  // The question about a common date and account is asked during this click, so its answer has to
  // be set beforehand.
  j->BT_PAGARClick();
  ASSERT_TRUE(j->ModoPagamento());
  // Held by reference, so the size and rows read below follow the sheet as confirming adds to it.
  auto& linhas = j->LinhasPagamento();
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0].conta, conta_);
  EXPECT_EQ(linhas[0].centroCusto, centro_);
  // Saving before confirming is refused and writes nothing.
  try {
    // A plain try is used because the message is checked as well. The refusal leaves the payment
    // sheet open, and the test goes on with the same rows.
    j->SalvaPagamento();
    ADD_FAILURE() << "saved unconfirmed rows";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Há títulos não confirmados, favor confirmar os itens marcados com X!");
  }
  j->SelecionaLinhaPagamento(0);
  // The discount is typed while row 0 (NF-1001) is selected and is taken by the confirmation that
  // follows.
  j->findChild<QLineEdit*>(QStringLiteral("edtDesconto"))->setText(QStringLiteral("10,00"));
  j->btnConfirmarClick();
  // Confirming with a discount inserts a row for it right after its title. NF-1002 therefore moves
  // from index 1 to 2, which is the row selected next.
  ASSERT_EQ(linhas.size(), 3u);
  EXPECT_EQ(linhas[1].nomeFornecedor, "DESCONTO DE PAGAMENTO NF-1001");
  linhas[1].planoConta = plano_;  // the discount's own chart entry
  j->SelecionaLinhaPagamento(2);
  j->btnConfirmarClick();
  // The discount's chart entry was written straight into the row, so the grid is filled again
  // before it is read.
  j->MostraLinhasPagamento();
  // The discount row in the middle must be OK too, although only rows 0 and 2 were confirmed by a
  // click.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(j->GradePagamento()->item(i, 5)->text().toStdString(), "OK") << i;
  // The sheet's totals: 100,00 + 250,50 gross, the 10,00 discount, 90,00 + 250,50 paid.
  EXPECT_EQ(j->findChild<QLabel*>(QStringLiteral("lblTotaisPagamento"))->text().toStdString(),
            "Total Bruto: R$ 350,50    Total Descontos: R$ 10,00    Total Acréscimo: R$ 0,00    Total Líquido: R$ 340,50");
  Foto(*j, "titulos_pagar_pagamento.png");
  j->SalvaPagamento();
  EXPECT_FALSE(j->ModoPagamento());
  // One string holds number, status and amount paid of every title of the company, so an extra or
  // missing title fails the check as well. NF-1001 is paid at 90.00, its 100 less the discount.
  EXPECT_EQ(Valor("SELECT string_agg(tpg_ds_numero_titulo || ':' || tpg_fl_status || ':' || "
                  "to_char(tpg_vl_pago, 'FM9990.00'), ' ' ORDER BY tpg_ds_numero_titulo) FROM titulo_pagar WHERE "
                  "tpg_cd_empresa = " + std::to_string(empresa_)),
            "NF-0999:P:80.00 NF-1001:P:90.00 NF-1002:P:250.50");
  // 5000 − 90 − 250.50 = 4659.50.
  EXPECT_EQ(Saldo(conta_), "4659.50");

  // Paid titles of one supplier give a receipt; a due-date period narrows the list.
  j->findChild<QComboBox*>(QStringLiteral("cbStatus"))->setCurrentIndex(2);
  // Index 2 lists paid titles; the two just paid join the one made as paid.
  j->btnNovaPesquisaClick();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 3);
  EXPECT_EQ(j->cdsPesquisa.FieldByName("NUMEROTITULO").AsString(), "NF-0999");  // earliest due first
  ASSERT_TRUE(Vai(*j, vencido));
  EXPECT_TRUE(j->MarcaAtual());
  ASSERT_TRUE(Vai(*j, aVencer));
  EXPECT_TRUE(j->MarcaAtual());
  EXPECT_TRUE(j->findChild<QToolButton*>(QStringLiteral("btnImprimirRecibo"))->isEnabled());
  EXPECT_FALSE(j->findChild<QToolButton*>(QStringLiteral("BT_PAGAR"))->isEnabled());
  // From five days ago to today keeps only the title due three days ago; those due 20 days ago and
  // in ten days fall outside.
  j->SetPeriodo(true, QDate::currentDate().addDays(-5), QDate::currentDate());
  j->btnNovaPesquisaClick();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(j->cdsPesquisa.FieldByName("NUMEROTITULO").AsString(), "NF-1001");
  // A new search drops the marks, even for a title still listed. Reading a further page of the
  // same search keeps them.
  EXPECT_TRUE(j->Marcados().empty());
  j->close();
}

// The dialog spreads a model title over three instalments, and nothing may be written until the
// rows add up again.
TEST_F(Form_TituloPagarTest, InstalmentDialogRefusesADivergentTotal) {
  TTituloPagar modelo;
  modelo.SetCampo("CODFORNECEDOR", fornecedor_);
  modelo.SetCampo("NOMEFORNECEDOR", "ACME SUPRIMENTOS LTDA");
  modelo.SetCampo("NUMEROTITULO", "NF10");
  modelo.SetCampo("DESCRICAO", "COMPRA PARCELADA");
  modelo.SetCampo("DATATITULO", Date(2025, 1, 2));
  modelo.SetCampo("VENCIMENTO", Date(2025, 1, 10));
  // This is the value of each instalment, not of the whole bill: three of 100 make the 300.00 that
  // the dialog compares with.
  modelo.SetCampo("VALOR", *Currency::Parse("100"));
  modelo.SetCampo("NUMPARCELAS", 3);
  TForm_Parcelamento_TituloPagar janela;
  janela.GeraParcelas(modelo);
  janela.resize(640, 360);
  janela.show();
  auto* grade = janela.Grade();
  ASSERT_EQ(grade->rowCount(), 3);
  EXPECT_EQ(grade->item(1, 0)->text().toStdString(), "NF10-2/3");
  // Instalments fall 30 days apart, not on the same day of each month: 10/01 plus 30 days is
  // 09/02, plus 60 is 11/03.
  EXPECT_EQ(grade->item(1, 1)->text().toStdString(), "09/02/2025");
  EXPECT_EQ(grade->item(2, 1)->text().toStdString(), "11/03/2025");
  // Lowers the second instalment, so the rows add up to 100 + 90 + 100 = 290 against 300.
  grade->item(1, 3)->setText(QStringLiteral("90,00"));
  Foto(janela, "titulos_pagar_parcelamento.png");
  EXPECT_FALSE(janela.Confirma());
  EXPECT_EQ(ui_->lastBox()->text.toStdString(),
            "Total apresentado diverge do total das parcelas.\rTotal Apresentado: R$ 300.00\rTotal Parcelas: R$ 290.00");
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_pagar WHERE tpg_cd_empresa = " + std::to_string(empresa_)), "0");
  // The refusal keeps the dialog usable: correcting the one cell is enough to confirm.
  grade->item(1, 3)->setText(QStringLiteral("100,00"));
  EXPECT_TRUE(janela.Confirma()) << mensagens_;
  EXPECT_EQ(Valor("SELECT string_agg(tpg_ds_numero_titulo || ' ' || tpg_dt_vencimento, '; ' ORDER BY tpg_cd_parcela) "
                  "FROM titulo_pagar WHERE tpg_cd_empresa = " + std::to_string(empresa_)),
            "NF10-1/3 2025-01-10; NF10-2/3 2025-02-09; NF10-3/3 2025-03-11");
}

// Covers the entry of a title and then its partial payment in the same window.
TEST_F(Form_TituloPagarTest, EntryRefusesADuplicateAndPaymentWarnsOfAnOldDate) {
  // The title the entry will collide with. The second one differs in value and description, so
  // supplier and number alone make the duplicate.
  Titulo("NF-3001", "10", Date::Hoje());
  auto* j = JanelaInserindo();
  // The supplier by its code: one no supplier has is refused with the name cleared; a known one
  // brings its name and its default chart entry.
  const std::string f = std::to_string(fornecedor_);
  Insere("INSERT INTO fornecedor (for_cd_pessoa, for_cd_plano_conta) VALUES (" + f + ", " + std::to_string(plano_) + ")");
  // A failed ASSERT returns from the test at once; the guard still deletes the row then.
  const auto semFornecedor = qScopeGuard([&] { Insere("DELETE FROM fornecedor WHERE for_cd_pessoa = " + f); });
  try {
    j->FiltrarFornecedorDados(QStringLiteral("999999"));
    ADD_FAILURE() << "an unknown supplier was accepted";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Detalhe(), "Fornecedor não encontrado");
  }
  EXPECT_TRUE(j->findChild<QLineEdit*>(QStringLiteral("edtNomeFornecedor"))->text().isEmpty());
  // The code given is the external one, while the field receives the supplier's internal key.
  ASSERT_TRUE(j->FiltrarFornecedorDados(QString::number(empresa_)));
  EXPECT_EQ(j->cdsDados.FieldByName("CODFORNECEDOR").AsInteger(), fornecedor_);
  EXPECT_EQ(j->findChild<QLineEdit*>(QStringLiteral("edtNomeFornecedor"))->text().toStdString(), "ACME SUPRIMENTOS LTDA");
  EXPECT_EQ(j->findChild<QLineEdit*>(QStringLiteral("edtCodigoPlanoTitulo"))->text().toStdString(), "2.01.001");
  // The fields are set in the data set, not typed into the edits. The pair type is spelled out so
  // that text, date, money and key all become a Variant.
  for (auto [campo, valor] : std::initializer_list<std::pair<const char*, qv::core::Variant>>{
           {"NUMEROTITULO", "NF-3001"}, {"DESCRICAO", "OUTRA COMPRA"},
           {"VENCIMENTO", Date::Hoje()}, {"VALOR", *Currency::Parse("20")}, {"CODCENTROCUSTO", centro_},
           {"CODPLANOCONTA", plano_}})
    j->cdsDados.FieldByName(campo).SetValue(valor);
  // The chart entry as the chart search hands it over; nothing chosen clears it.
  j->DefinePlanoTitulo({0, "", ""});
  // Key 0 must arrive as an empty field, not as a stored 0.
  EXPECT_TRUE(j->cdsDados.FieldByName("CODPLANOCONTA").Value().IsEmptyOrNull());
  j->DefinePlanoTitulo({plano_, "2.01.001", "MATERIAL DE ESCRITORIO"});
  EXPECT_EQ(j->cdsDados.FieldByName("CODPLANOCONTA").AsInteger(), plano_);
  EXPECT_EQ(j->findChild<QLineEdit*>(QStringLiteral("edtNomePlanoTitulo"))->text().toStdString(),
            "MATERIAL DE ESCRITORIO");
  Foto(*j, "titulos_pagar_dados.png");
  j->btnSalvarClick();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Já existe um título para o fornecedor lançado anteriormente!");
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_pagar WHERE tpg_cd_empresa = " + std::to_string(empresa_)), "1");
  // Another number goes in.
  j->cdsDados.FieldByName("NUMEROTITULO").SetValue(qv::core::Variant("NF-3002"));
  j->btnSalvarClick();
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_pagar WHERE tpg_cd_empresa = " + std::to_string(empresa_)), "2")
      << mensagens_;

  // A payment dated more than 20 days back is warned about and kept.
  j->findChild<QComboBox*>(QStringLiteral("cbStatus"))->setCurrentIndex(1);
  j->btnNovaPesquisaClick();
  ASSERT_TRUE(j->cdsPesquisa.RecordCount() >= 1);
  // Both open titles are due today; the first row is NF-3001, as the amounts checked at the end
  // show.
  j->cdsPesquisa.First();
  ASSERT_TRUE(j->MarcaAtual());
  j->BT_PAGARClick();
  ASSERT_TRUE(j->ModoPagamento());
  // Thirty days back lies beyond the 20-day limit, and the message names the limit date, not the
  // date entered.
  const QDate antiga = QDate::currentDate().addDays(-30);
  j->findChild<QDateEdit*>(QStringLiteral("dedtDataPagamento"))->setDate(antiga);
  const Date limite = Date::Hoje().AddDias(-20);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Data de pagamento não pode ser inferior a: " + limite.ToString());

  // A partial payment: asked first, then the rest becomes a new open title.
  j->findChild<QDateEdit*>(QStringLiteral("dedtDataPagamento"))->setDate(QDate::currentDate());
  j->findChild<QCheckBox*>(QStringLiteral("cbPagParcialTitulo"))->setChecked(true);
  j->findChild<QLineEdit*>(QStringLiteral("edtValorPago"))->setText(QStringLiteral("4,00"));
  j->btnConfirmarClick();
  // Unlike a discount, a partial payment adds no row to the sheet; it only flags its own.
  ASSERT_EQ(j->LinhasPagamento().size(), 1u);
  EXPECT_TRUE(j->LinhasPagamento()[0].parcial);
  // Answering no makes the save return false and leaves the sheet as it was, so the same row can
  // be saved once the answer is yes.
  ui_->answer(false);
  EXPECT_FALSE(j->SalvaPagamento());
  EXPECT_TRUE(j->ModoPagamento());
  ui_->answer(true);
  EXPECT_TRUE(j->SalvaPagamento()) << mensagens_;
  // Sorted by key, so the new title comes last. The paid one keeps its value of 10.00 with 4.00
  // paid, and the remaining 6.00 opens under the same number, which is not refused as a duplicate.
  EXPECT_EQ(Valor("SELECT string_agg(tpg_ds_numero_titulo || ':' || tpg_fl_status || ':' || "
                  "to_char(tpg_vl_titulo_pagar, 'FM990.00') || ':' || to_char(coalesce(tpg_vl_pago, 0), 'FM990.00'), "
                  "' ' ORDER BY tpg_cd_titulo_pagar) FROM titulo_pagar WHERE tpg_cd_empresa = " +
                  std::to_string(empresa_)),
            "NF-3001:P:10.00:4.00 NF-3002:A:20.00:0.00 NF-3001:A:6.00:0.00");
  EXPECT_EQ(Saldo(conta_), "4996.00");
  j->close();
}

// The title's cost centre by the code users know, or through the look-up over the active centres
// (the ellipsis, or a code that no active centre has); the code follows the list.
TEST_F(Form_TituloPagarTest, TheCostCentreComesByCodeOrLookUp) {
  const std::string e = std::to_string(empresa_);
  // Inserts a centre with a user code and an active flag, and returns the internal key, which is
  // what the title stores.
  auto centro = [&](const char* nome, int codigo, const char* ativo) {
    return std::stoll(Insere("INSERT INTO centro_custo (cec_ds_centro_custo, cec_cd_codigo_externo, cec_fl_ativo, "
                             "cec_cd_empresa, cec_fl_fixo) VALUES ('" + std::string(nome) + "', " +
                             std::to_string(codigo) + ", '" + ativo + "', " + e + ", 'N') RETURNING cec_cd_centro_custo"));
  };
  const auto vendas = centro("VENDAS", 71, "S"), frota = centro("FROTA", 72, "S");
  // Its key is not needed: the test only checks that this centre is never offered.
  centro("ANTIGO", 73, "N");
  auto* j = JanelaInserindo();
  auto* codigo = j->findChild<QLineEdit*>(QStringLiteral("edtCodCentroCusto"));
  auto* lista = j->findChild<QComboBox*>(QStringLiteral("lcbCentroCusto"));
  ASSERT_NE(codigo, nullptr);
  ASSERT_NE(lista, nullptr);
  codigo->setText(QStringLiteral("72"));
  // setText does not count as Enter, so the signal is emitted by hand to have the code taken.
  Q_EMIT codigo->returnPressed();
  EXPECT_EQ(j->cdsDados.FieldByName("CODCENTROCUSTO").AsInteger(), frota);
  EXPECT_EQ(lista->currentText(), QStringLiteral("FROTA"));

  // The ellipsis: the look-up lists the active centres only, and the pick comes back with its code.
  bool inativo = true;
  // Registered before the click because the look-up is opened and answered while click() is still
  // running.
  qv::core::gui::teste::QuandoAberta([&](qv::core::gui::TForm_Pesquisa_v2& d) {
    d.findChild<QPushButton*>(QStringLiteral("btnPesquisar"))->click();
    auto* grade = d.findChild<QTableView*>(QStringLiteral("cxGrid1"));
    auto* m = grade->model();
    inativo = false;
    // Every cell is scanned, so the test does not depend on which column holds the name.
    for (int r = 0; r < m->rowCount(); ++r)
      for (int c = 0; c < m->columnCount(); ++c) {
        const QString t = m->index(r, c).data().toString();
        if (t == QStringLiteral("ANTIGO")) inativo = true;
        if (t == QStringLiteral("VENDAS")) grade->setCurrentIndex(m->index(r, 0));
      }
    d.findChild<QPushButton*>(QStringLiteral("btnConfirmar"))->click();
  });
  j->findChild<QToolButton*>(QStringLiteral("btnPesquisaCentroCusto"))->click();
  EXPECT_FALSE(inativo) << "an inactive centre is offered";
  EXPECT_EQ(j->cdsDados.FieldByName("CODCENTROCUSTO").AsInteger(), vendas);
  EXPECT_EQ(codigo->text(), QStringLiteral("71"));
  Foto(*j, "titulo_pagar_centro_custo_1024x640.png");

  // An inactive centre's code opens the look-up; left without a pick, the centre stays.
  qv::core::gui::teste::QuandoAberta([](qv::core::gui::TForm_Pesquisa_v2& d) {
    d.findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
  });
  codigo->setText(QStringLiteral("73"));
  // Code 73 belongs to the inactive centre only. Cancelling must also put 71 back in the edit, or
  // it would show a code that differs from the stored centre.
  Q_EMIT codigo->returnPressed();
  EXPECT_EQ(j->cdsDados.FieldByName("CODCENTROCUSTO").AsInteger(), vendas);
  EXPECT_EQ(codigo->text(), QStringLiteral("71"));
  j->CancelaEdicao();
}

// The title's issuing bank on its sheet: the code typed and taken on Enter shows the bank's name (the
// banks a new install ships, by FEBRABAN's clearing code: 237 Bradesco), an empty code clears both.
TEST_F(Form_TituloPagarTest, TheIssuingBankComesByItsCodeWithItsName) {
  auto* j = JanelaInserindo();
  auto* codigo = j->findChild<QLineEdit*>(QStringLiteral("edtCodBancoEmissor"));
  auto* nome = j->findChild<QLineEdit*>(QStringLiteral("edtNomeBancoEmissor"));
  ASSERT_TRUE(codigo && nome) << "the sheet has the issuing bank's code and name";
  EXPECT_TRUE(nome->isReadOnly());
  EXPECT_NE(j->findChild<QToolButton*>(QStringLiteral("btnPesquisaBancoEmissor")), nullptr);
  codigo->setFocus();
  // The x is typed on purpose: the edit must drop it and keep 237.
  QTest::keyClicks(codigo, QStringLiteral("x237"));
  QTest::keyClick(codigo, Qt::Key_Return);
  EXPECT_EQ(j->cdsDados.FieldByName("CODBANCOEMISSOR").AsInteger(), 237);
  EXPECT_EQ(nome->text(), QStringLiteral("BRADESCO"));
  // Clearing the edit is not enough; Enter takes the empty code, which must leave the field null
  // and not 0.
  codigo->clear();
  QTest::keyClick(codigo, Qt::Key_Return);
  EXPECT_TRUE(j->cdsDados.FieldByName("CODBANCOEMISSOR").IsNull());
  EXPECT_TRUE(nome->text().isEmpty());
  Foto(*j, "titulo_pagar_banco_emissor_1024x640.png");
  j->CancelaEdicao();
}

// The fixed day of the instalments shows only for a bill of two or more, and its day only while it is
// ticked, from 1; back to one instalment it is unticked and hidden.
TEST_F(Form_TituloPagarTest, TheFixedDayShowsFromTwoInstalmentsAndItsDayWhileTicked) {
  auto* j = JanelaInserindo();
  j->show();
  auto* parcelas = j->findChild<QLineEdit*>(QStringLiteral("edtNumParcelas"));
  auto* fixo = j->findChild<QCheckBox*>(QStringLiteral("chkDiaFixo"));
  auto* dia = j->findChild<QSpinBox*>(QStringLiteral("spDiaFixo"));
  ASSERT_TRUE(parcelas && fixo && dia);
  // isVisibleTo asks whether the box would show if the window did, so the answer does not depend
  // on the window being on screen.
  EXPECT_FALSE(fixo->isVisibleTo(j)) << "one instalment: no fixed day";
  parcelas->setFocus();
  // The typed digit must replace the number already there, not be added to it. No Enter follows:
  // the box has to react to the typing itself.
  parcelas->selectAll();
  QTest::keyClicks(parcelas, QStringLiteral("3"));
  EXPECT_TRUE(fixo->isVisibleTo(j));
  EXPECT_FALSE(dia->isVisibleTo(j)) << "the day waits for the box";
  fixo->setChecked(true);
  EXPECT_TRUE(dia->isVisibleTo(j));
  EXPECT_EQ(dia->value(), 1);
  parcelas->selectAll();
  QTest::keyClicks(parcelas, QStringLiteral("1"));
  EXPECT_FALSE(fixo->isVisibleTo(j));
  // Unticking matters as much as hiding, since a tick left on a hidden box would still be set for
  // a single instalment.
  EXPECT_FALSE(fixo->isChecked());
  j->CancelaEdicao();
}

// A cheque written for an open title settles the title but leaves the account balance alone.
TEST_F(Form_TituloPagarTest, ChequeForAnOpenTitle) {
  Executa({"UPDATE pessoa SET pes_fl_tipopessoa = 'J' WHERE pes_cd_pessoa = " + std::to_string(fornecedor_)});
  // Banks are not kept per company, so number and key are derived from the company: company 91234
  // gives number 1234 and key 801234. If the row is already there, ON CONFLICT leaves it as it is.
  const std::string numeroBanco = std::to_string(empresa_ % 90000);
  Insere("INSERT INTO auxiliares.banco (ban_cd_banco, ban_ds_numero, ban_ds_nome) VALUES (" +
         std::to_string(800000 + empresa_ % 90000) + ", '" + numeroBanco + "', 'BANCO DO TESTE') ON CONFLICT DO NOTHING "
         "RETURNING ban_cd_banco");
  const Date hoje = Date::Hoje();
  const auto titulo = Titulo("NF-2001", "321.09", hoje.AddDias(-1));
  TForm_Input_Gerar_Cheque_Pagar dialogo;
  dialogo.CarregaTitulo(titulo);
  dialogo.show();
  // Due yesterday: good for today; the payee is the title's supplier.
  EXPECT_EQ(dialogo.BomPara()->date(), QDate::currentDate());
  EXPECT_EQ(dialogo.findChild<QLabel*>(QStringLiteral("lblNomeFavorecido"))->text().toStdString(),
            "ACME SUPRIMENTOS LTDA");
  EXPECT_EQ(dialogo.Campo("edtValor")->text().toStdString(), "321,09");
  EXPECT_NE(dialogo.Observacao()->toPlainText().toStdString().find("Ref. Título a Pagar de Número: NF-2001"),
            std::string::npos);
  // The empty fields are reported together in one message, in the order of the form.
  EXPECT_FALSE(dialogo.Salvar());
  EXPECT_EQ(ui_->lastBox()->text.toStdString(),
            "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r - Banco. \r\n - Agência. \r\n"
            " - Nº da Conta. \r\n - Nº do Cheque. \r\n");
  EXPECT_TRUE(dialogo.PesquisaBanco(numeroBanco));
  dialogo.Campo("edtBanco")->setText(QString::fromStdString(numeroBanco));
  dialogo.Campo("edtAgencia")->setText(QStringLiteral("1234"));
  dialogo.Campo("edtConta")->setText(QStringLiteral("56789"));
  // The cheque number is text: its leading zeros must survive to the table.
  dialogo.Campo("edtNumeroCheque")->setText(QStringLiteral("000451"));
  Foto(dialogo, "titulos_pagar_cheque.png");
  EXPECT_TRUE(dialogo.Salvar()) << mensagens_;
  EXPECT_EQ(Valor("SELECT chp_ds_numero || ' ' || chp_fl_status || ' ' || to_char(chp_vl_valor, 'FM990.00') || ' ' || "
                  "chp_ds_emissor FROM cheque_pagar WHERE chp_cd_empresa = " + std::to_string(empresa_)),
            "000451 A 321.09 ACME SUPRIMENTOS LTDA");
  EXPECT_EQ(Valor("SELECT tpg_fl_status || tpg_fl_pago FROM titulo_pagar WHERE tpg_cd_titulo_pagar = " +
                  std::to_string(titulo)),
            "PS");
  // The title is already marked paid, yet the 321.09 has not left the account.
  EXPECT_EQ(Saldo(conta_), "5000.00");
}

// The search reads 500 titles at a time by due date; the totals and the count are the whole
// search's (the overdue total too), and the marks stay while further pages are read.
TEST_F(Form_TituloPagarTest, TheSearchIsReadAPageAtATimeWithTheWholeSearchTotals) {
  const std::string e = std::to_string(empresa_);
  // Title g is worth 11 if odd and 10 if even, and a higher g is due earlier: P-1100 was due 100
  // days ago, P-1000 is due today, P-1 in 999 days. The whole search is worth 550 × 11 + 550 × 10
  // = 11,550.
  Insere("INSERT INTO titulo_pagar (tpg_cd_empresa, tpg_cd_fornecedor, tpg_ds_numero_titulo, tpg_ds_titulo_pagar, "
         "tpg_vl_titulo_pagar, tpg_dt_vencimento, tpg_dt_titulo_pagar, tpg_fl_pago, tpg_fl_status) SELECT " + e + ", " +
         std::to_string(fornecedor_) + ", 'P-' || g, 'COMPRA', 10 + g % 2, current_date - 100 + (1100 - g), "
         "DATE '2026-12-01', 'N', 'A' FROM generate_series(1, 1100) g");
  auto* j = new TForm_cadastro_TituloPagar;
  QPointer<TForm_cadastro_TituloPagar> guarda(j);
  j->resize(1024, 640);
  j->show();
  QApplication::processEvents();
  j->btnNovaPesquisaClick();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 500) << mensagens_;
  EXPECT_EQ(j->TextoPagina().toStdString(), "Exibindo 500 de 1.100 títulos");
  EXPECT_EQ(j->TotalAPagar().toStdString(), "Total a Pagar: R$11.550,00");
  // Due from 100 days ago: titles 1100 down to 1000 are due by today, 50 of 11 and 51 of 10.
  EXPECT_EQ(j->TotalVencido().toStdString(), "Total Vencido: R$1.060,00");
  EXPECT_EQ(j->cdsPesquisa.FieldByName("NUMEROTITULO").AsString(), "P-1100");
  EXPECT_EQ(j->FiltrosAtivos(), QStringList{QStringLiteral("Situação: Em Aberto")});
  EXPECT_EQ(j->DescricaoTitulo().toStdString(), "COMPRA");
  // Goes to the last row read so far, the 500th: 1100 − 499 = 601.
  j->cdsPesquisa.Last();
  EXPECT_EQ(j->cdsPesquisa.FieldByName("NUMEROTITULO").AsString(), "P-601");
  ASSERT_TRUE(j->MarcaAtual());
  auto* mais = j->findChild<QPushButton*>(QStringLiteral("btnMaisTitulos"));
  ASSERT_NE(mais, nullptr);
  mais->click();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 1000);
  // Reading on leaves the cursor on the first row of the new page.
  EXPECT_EQ(j->cdsPesquisa.FieldByName("NUMEROTITULO").AsString(), "P-600");
  EXPECT_EQ(j->Marcados().size(), 1u);
  // P-601 is odd, hence 11.00; its mark came through the reading of the second page.
  EXPECT_EQ(j->TotalSelecionado().toStdString(), "Total Selecionado: R$11,00");
  mais->click();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 1100);
  EXPECT_FALSE(mais->isEnabled());
  // The row count alone would not notice a title read twice and another skipped at a page break;
  // 1100 different numbers do.
  std::set<std::string> numeros;
  for (j->cdsPesquisa.First(); !j->cdsPesquisa.Eof(); j->cdsPesquisa.Next()) {
    numeros.insert(j->cdsPesquisa.FieldByName("NUMEROTITULO").AsString());
    EXPECT_FALSE(j->cdsPesquisa.FieldByName("SITUACAO").AsString().empty());
  }
  EXPECT_EQ(numeros.size(), 1100u);
  Foto(*j, "titulos_pagar_paginas.png");

  // The captions of the filters in use.
  j->SetPeriodo(true, QDate(2026, 12, 1), QDate(2026, 12, 31));
  // The supplier filter by its code: an unknown code is refused and chooses nothing.
  auto& fornecedor = j->FiltroFornecedor();
  // The filter applies only while its box is ticked; choosing a supplier sets just the key.
  fornecedor.Marca()->setChecked(true);
  EXPECT_THROW(fornecedor.Escolhe(QStringLiteral("999999")), qv::core::AppError);
  EXPECT_EQ(fornecedor.Chave(), 0);
  fornecedor.Escolhe(QString::number(empresa_));
  EXPECT_EQ(fornecedor.Chave(), fornecedor_);
  j->btnNovaPesquisaClick();
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(j->FiltrosAtivos(), (QStringList{QStringLiteral("Situação: Em Aberto"),
                                             QStringLiteral("Vencimento: 01/12/2026 a 31/12/2026"),
                                             QStringLiteral("Fornecedor: ACME SUPRIMENTOS LTDA")}));

  // The issuing-bank filter by the bank's code.
  const auto banco = 810000 + empresa_ % 90000;
  Insere("INSERT INTO auxiliares.banco (ban_cd_banco, ban_ds_numero, ban_ds_nome) VALUES (" + std::to_string(banco) +
         ", '9" + std::to_string(empresa_ % 1000) + "', 'BANCO EMISSOR') ON CONFLICT DO NOTHING");
  // Only these two titles get the bank, so the last search must find exactly two.
  Executa({"UPDATE titulo_pagar SET tpg_cd_codbancoemissor = " + std::to_string(banco) +
           " WHERE tpg_ds_numero_titulo IN ('P-1', 'P-2') AND tpg_cd_empresa = " + e});
  j->SetPeriodo(true, QDate(), QDate());
  // The due-date and supplier filters are switched off so that the bank alone narrows the result;
  // P-1 and P-2 are due years after the period used above.
  j->findChild<QCheckBox*>(QStringLiteral("VENCIMENTO"))->setChecked(false);
  fornecedor.Marca()->setChecked(false);
  // An unknown bank gives false, where the supplier filter throws.
  EXPECT_FALSE(j->SetFiltroBanco(999999999));
  EXPECT_TRUE(j->SetFiltroBanco(banco));
  EXPECT_EQ(j->findChild<QLabel*>(QStringLiteral("lblNomeBancoFiltro"))->text().toStdString(), "BANCO EMISSOR");
  j->btnNovaPesquisaClick();
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 2);
  j->PainelPesquisa()->show();
  Foto(*j, "titulos_pagar_filtros.png");
}

}  // namespace
}  // namespace qv::finance::teste
