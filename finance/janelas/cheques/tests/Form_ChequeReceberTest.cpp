// The received cheques window against the real server: open and custodied cheques never marked
// together, a deposit of the marked cheques (refused without a cost centre), the discount's net,
// the custodied receipt all or nothing, and the write-off.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/cheques/Form_Cadastro_ChequeReceber.h"
#include "finance/janelas/cheques/SeletorCodigo.h"
#include "finance/pagar/ChequeReceber.h"
#include "finance/receber/tests/ReceberTeste.h"
#include "finance/tests/FotoJanela.h"

namespace qv::finance::teste {
namespace {

using qv::data::Currency;
using qv::data::Date;

class Form_ChequeReceberTest : public ReceberDbTest {
 protected:
  void SetUp() override {
    ReceberDbTest::SetUp();
    if (IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasFinanceiro();
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
    // The cheques' bank. Banks are found by their number and the table is shared by every company
    // and every test running beside this one, so the bank numbered 653 is made once and kept: a
    // bank a test removed at its end could be the one another test's window had just found.
    // Two tests starting together may each make one; both stay, and either is a bank numbered 653.
    Insere("INSERT INTO auxiliares.banco (ban_ds_numero, ban_ds_nome) SELECT '653', 'BANCO DOS CHEQUES' "
           "WHERE NOT EXISTS (SELECT FROM auxiliares.banco WHERE ban_ds_numero = '653')");
    banco_ = std::stoll(Insere("SELECT min(ban_cd_banco) FROM auxiliares.banco WHERE ban_ds_numero = '653'"));
  }

  std::int64_t Cheque(const char* numero, const char* valor, const char* status = "A") {
    TChequeReceber ch;
    for (auto [campo, valor_] : std::initializer_list<std::pair<const char*, qv::core::Variant>>{
             {"CNPJ_CPF", "111.444.777-35"}, {"AGENCIA", "1"}, {"CONTA", "2"}, {"NUMERO", numero}, {"BOMPARA", Date::Hoje()}, {"MOVIMENTO", Date::Hoje()}, {"CODBANCO", banco_},
             {"NOMEEMISSOR", "EMISSOR"}, {"TERCEIROS", "N"}, {"TIPOPESSOA", "F"}, {"RECEBIDO", "N"},
             {"VALOR", *Currency::Parse(valor)}})
      ch.SetCampo(campo, valor_);
    ch.Insere();
    const auto codigo = ch.GetCampo("CODIGO").AsInt64();
    if (std::string(status) != "A")
      Insere("UPDATE cheque_receber SET chr_fl_status = '" + std::string(status) +
             "', chr_dt_compensacao = '2026-12-10' WHERE chr_cd_cheque = " + std::to_string(codigo));
    return codigo;
  }

  std::string Situacao(const char* numero) {
    return Valor("SELECT chr_fl_status || chr_fl_recebido FROM cheque_receber WHERE chr_cd_empresa = " + E() +
                 " AND chr_ds_numero = '" + numero + "'");
  }

  static bool Vai(TForm_Cadastro_ChequeReceber& j, const char* numero) {
    return j.cdsPesquisa.Locate("NUMERO", {qv::core::Variant(numero)});
  }

  std::string UltimaMensagem() const { return ui_->boxes().empty() ? "" : ui_->boxes().back().text.toStdString(); }

  TForm_Cadastro_ChequeReceber* Abre(bool soAbertos) {
    auto* j = new TForm_Cadastro_ChequeReceber;
    j->show();
    j->resize(1024, 640);  // after its first show, which fits it to the test's smaller screen
    QApplication::processEvents();
    // Every situation, received or not.
    if (!soAbertos)
      for (const char* nome : {"STATUS", "RECEBIDO"}) j->findChild<QCheckBox*>(QString::fromLatin1(nome))->setChecked(false);
    return j;
  }

  std::int64_t banco_ = 0;
};

TEST_F(Form_ChequeReceberTest, OpenAndCustodiedAreNeverMarkedTogetherAndADepositNeedsEveryField) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_ChequeReceber"));
  const auto conta = NovaConta("BANCO");
  const auto centro = std::stoll(Insere("INSERT INTO centro_custo (cec_ds_centro_custo, cec_fl_ativo, cec_cd_empresa, "
                                        "cec_fl_fixo) VALUES ('GERAL', 'S', " + E() +
                                        ", 'N') RETURNING cec_cd_centro_custo"));
  Cheque("100", "100");
  Cheque("200", "200");
  Cheque("300", "300");
  Cheque("C1", "50", "C");
  Cheque("D1", "70", "D");

  QPointer<TForm_Cadastro_ChequeReceber> j(Abre(false));
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 5);
  ASSERT_TRUE(Vai(*j, "D1"));
  j->MarcaAtual();
  EXPECT_EQ(UltimaMensagem(), "Só é permitido selecionar cheques em aberto ou custodiado");
  ASSERT_TRUE(Vai(*j, "100"));
  j->MarcaAtual();
  ASSERT_TRUE(Vai(*j, "C1"));
  j->MarcaAtual();
  EXPECT_EQ(UltimaMensagem(), "Só é permitido selecionar cheques em aberto");
  // Unmarking the only mark lets the next first mark choose again.
  ASSERT_TRUE(Vai(*j, "100"));
  j->MarcaAtual();
  ASSERT_TRUE(Vai(*j, "C1"));
  j->MarcaAtual();
  EXPECT_TRUE(j->Custodiado());
  ASSERT_TRUE(Vai(*j, "200"));
  j->MarcaAtual();
  EXPECT_EQ(UltimaMensagem(), "Só é permitido selecionar cheques em custodiados");
  ASSERT_TRUE(Vai(*j, "C1"));
  j->MarcaAtual();
  for (const char* n : {"100", "200", "300"}) {
    ASSERT_TRUE(Vai(*j, n));
    j->MarcaAtual();
  }
  EXPECT_EQ(j->QtdSelecionados(), 3);
  EXPECT_EQ(j->TextoTotalSelecionado().toStdString(), "Total Selecionado: R$ 600,00");
  EXPECT_EQ(j->width(), 1024);  // the filter rows fit the window
  FotoJanela(*j, "cheques_receber_pesquisa_1024.png");

  j->Receber();
  ASSERT_TRUE(j->Recebendo());
  EXPECT_EQ(j->ValorTotalPagina().toStdString(), "R$ 600,00");
  // The discount's net: 2.5 % of 600.00.
  OperacaoCheques desconto;
  desconto.tipo = 'T';
  desconto.taxa = *Currency::Parse("2.5");
  j->PreencheOperacao(desconto);
  EXPECT_EQ(j->ValorLiquidoPagina().toStdString(), "R$ 585,00");
  // A deposit without a cost centre is refused, naming what is missing.
  OperacaoCheques deposito;
  deposito.tipo = 'D';
  deposito.data = Date(2026, 12, 17);
  deposito.conta = conta;
  deposito.planoConta = 1;
  j->PreencheOperacao(deposito);
  FotoJanela(*j, "cheques_receber_operacao_1024.png");
  ui_->clear();
  j->btnSalvarClick();
  EXPECT_EQ(UltimaMensagem(), "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r - Centro de Custo. \r\n");
  EXPECT_EQ(Situacao("100"), "AN");
  deposito.centroCusto = centro;
  j->PreencheOperacao(deposito);
  j->btnSalvarClick();
  EXPECT_FALSE(j->Recebendo());
  EXPECT_EQ(Situacao("100") + Situacao("200") + Situacao("300"), "DSDSDS");
  EXPECT_EQ(Movimentos("com_fl_doc_origem = 'Q'"),
            "C 100.00 N DEP. DO CHEQUE Nº: 100\nC 200.00 N DEP. DO CHEQUE Nº: 200\nC 300.00 N DEP. DO CHEQUE Nº: 300");
  EXPECT_EQ(Saldo(conta), "600.00");
  j->close();
}

TEST_F(Form_ChequeReceberTest, CustodiedMoneyIsAllOrNothingAndAWriteOffPostsNothing) {
  const auto conta = NovaConta("BANCO");
  const auto c1 = Cheque("C1", "50", "C");
  const auto c2 = Cheque("C2", "30", "C");
  Insere("UPDATE cheque_receber SET chr_cd_contadeposito = " + std::to_string(conta) +
         " WHERE chr_cd_empresa = " + E());
  // The second one was received elsewhere: neither is received now.
  Insere("UPDATE cheque_receber SET chr_fl_recebido = 'S' WHERE chr_cd_cheque = " + std::to_string(c2));
  EXPECT_THROW(RecebeChequesCustodiados({c1, c2}), qv::core::AppError);
  EXPECT_EQ(Situacao("C1"), "CN");
  EXPECT_EQ(Saldo(conta), "0.00");
  RecebeChequesCustodiados({c1});
  EXPECT_EQ(Situacao("C1"), "CS");
  EXPECT_EQ(Saldo(conta), "50.00");

  Cheque("A1", "10");
  Cheque("D1", "70", "D");
  QPointer<TForm_Cadastro_ChequeReceber> j(Abre(false));
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_TRUE(Vai(*j, "D1"));
  ui_->clear();
  j->BT_EXCLUIRClick();
  EXPECT_EQ(UltimaMensagem(), "Só é permitido Excluir cheque em aberto");
  ASSERT_TRUE(Vai(*j, "A1"));
  ui_->answer(true);
  ui_->answerText(QString(121, QLatin1Char('x')));
  ui_->answerText(QString(120, QLatin1Char('y')));
  j->BT_EXCLUIRClick();
  EXPECT_EQ(Situacao("A1"), "BS");
  EXPECT_EQ(UltimaMensagem(), "Registro baixado com Sucesso!");
  EXPECT_EQ(Saldo(conta), "50.00");
  // A receipt only for a received cheque.
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_TRUE(Vai(*j, "C2"));
  Insere("UPDATE cheque_receber SET chr_fl_recebido = 'N' WHERE chr_cd_cheque = " + std::to_string(c2));
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_TRUE(Vai(*j, "C2"));
  j->EmitirRecibo();
  EXPECT_EQ(UltimaMensagem(), "Somente cheques recebidos podem emitir recibo!");
  j->close();
}

TEST_F(Form_ChequeReceberTest, MoreChequesThanAPageComeByGoodForDateWithTheWholeTotalAndTheirTexts) {
  // R0 of 1,00 good for today, then 699 copies renumbered R1…R699 of g reais good for today + (g mod 7)
  // days; every fiftieth one (R50…R650) custodied.
  const auto modelo = Cheque("R0", "1");
  const std::string m = std::to_string(modelo);
  Insere("DO $$ DECLARE c text; BEGIN SELECT string_agg(quote_ident(column_name), ', ') INTO c FROM "
         "information_schema.columns WHERE table_name = 'cheque_receber' AND column_name <> 'chr_cd_cheque'; "
         "EXECUTE format('INSERT INTO cheque_receber (%1$s) SELECT %1$s FROM cheque_receber, generate_series(1, 699) "
         "WHERE chr_cd_cheque = " + m + "', c); END $$");
  Insere("UPDATE cheque_receber r SET chr_ds_numero = 'R' || n.g, chr_dt_bompara = r.chr_dt_bompara + (n.g % 7)::int, "
         "chr_vl_valor = n.g, chr_fl_status = CASE WHEN n.g % 50 = 0 THEN 'C' ELSE 'A' END, chr_dt_compensacao = "
         "CASE WHEN n.g % 50 = 0 THEN DATE '2026-12-10' END FROM (SELECT chr_cd_cheque, row_number() OVER (ORDER BY "
         "chr_cd_cheque) AS g FROM cheque_receber WHERE chr_cd_empresa = " + E() + " AND chr_cd_cheque > " + m +
         ") n WHERE r.chr_cd_cheque = n.chr_cd_cheque");

  QPointer<TForm_Cadastro_ChequeReceber> j(Abre(false));
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 500);
  EXPECT_EQ(j->TextoPagina().toStdString(), "Exibindo 500 de 700 cheques");
  // 1 + (1 + 2 + … + 699) reais.
  EXPECT_EQ(j->TextoTotalReceber().toStdString(), "Total a Receber: R$ 244.651,00");
  ASSERT_TRUE(Vai(*j, "R0"));
  j->MarcaAtual();
  auto* mais = j->findChild<QPushButton*>(QStringLiteral("btnMaisCheques"));
  ASSERT_NE(mais, nullptr);
  mais->click();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 700);
  EXPECT_FALSE(mais->isEnabled());
  ASSERT_TRUE(Vai(*j, "R0"));
  EXPECT_EQ(j->cdsPesquisa.FieldByName("MARCADO").AsString(), "S");
  // R699 is good for today + 6 days, the last date: it came with the second page.
  ASSERT_TRUE(Vai(*j, "R699"));
  j->MarcaAtual();
  EXPECT_EQ(j->TextoTotalSelecionado().toStdString(), "Total Selecionado: R$ 700,00");
  ASSERT_TRUE(Vai(*j, "R650"));
  EXPECT_EQ(j->cdsPesquisa.FieldByName("SITUACAO").AsString(), "Custodiado");
  ASSERT_TRUE(Vai(*j, "R649"));
  EXPECT_EQ(j->cdsPesquisa.FieldByName("SITUACAO").AsString(), "Aberto");

  // Every cheque once, by good-for date and then code.
  qv::data::Date dataAnterior;
  std::int64_t codigoAnterior = 0;
  int linhas = 0;
  j->cdsPesquisa.SetIndexFieldNames("");
  for (j->cdsPesquisa.First(); !j->cdsPesquisa.Eof(); j->cdsPesquisa.Next(), ++linhas) {
    const auto data = j->cdsPesquisa.FieldByName("BOMPARA").AsDate();
    const auto codigo = j->cdsPesquisa.FieldByName("CODIGO").AsInteger();
    EXPECT_TRUE(dataAnterior < data || (dataAnterior == data && codigoAnterior < codigo))
        << j->cdsPesquisa.FieldByName("NUMERO").AsString();
    dataAnterior = data;
    codigoAnterior = codigo;
  }
  EXPECT_EQ(linhas, 700);
  j->close();
}

}  // namespace
}  // namespace qv::finance::teste

namespace qv::finance::teste {
namespace {

// The customer and bank filters: a typed code chosen by Enter keeps the record's key, the list
// narrows to it, and a ticked filter without a choice stops the search with its message.
TEST_F(Form_ChequeReceberTest, CustomerAndBankFiltersNarrowTheListByTheChosenKey) {
  const auto banco = std::stoll(Insere("INSERT INTO auxiliares.banco (ban_ds_numero, ban_ds_nome) VALUES ('654', "
                                       "'BANCO DO FILTRO') RETURNING ban_cd_banco"));
  const auto ana = std::stoll(Insere("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, "
                                     "pes_cd_codigo_externo, pes_fl_cliente) VALUES ('ANA FILTRO', " + E() + ", " +
                                     E() + ", 7701, 'S') RETURNING pes_cd_pessoa"));
  const auto c1 = Cheque("F1", "10"), c2 = Cheque("F2", "20");
  Cheque("F3", "30");
  Insere("UPDATE cheque_receber SET chr_cd_pessoa = " + std::to_string(ana) + " WHERE chr_cd_cheque IN (" +
         std::to_string(c1) + ", " + std::to_string(c2) + ")");
  Insere("UPDATE cheque_receber SET chr_cd_banco = " + std::to_string(banco) + " WHERE chr_cd_cheque = " +
         std::to_string(c2));

  QPointer<TForm_Cadastro_ChequeReceber> j(Abre(false));
  auto lista = [&] {
    std::string s;
    if (!j->Pesquisar()) return s;
    for (j->cdsPesquisa.First(); !j->cdsPesquisa.Eof(); j->cdsPesquisa.Next())
      s += j->cdsPesquisa.FieldByName("NUMERO").AsString() + " ";
    return s;
  };
  EXPECT_EQ(lista(), "F1 F2 F3 ");

  auto& cliente = j->FiltroCliente();
  EXPECT_TRUE(cliente.Codigo()->isReadOnly());
  cliente.Marca()->setChecked(true);
  EXPECT_FALSE(cliente.Codigo()->isReadOnly());
  EXPECT_THROW(j->Pesquisar(), qv::core::AppError);
  cliente.Escolhe(QStringLiteral("7701"));
  EXPECT_EQ(cliente.Chave(), ana);
  EXPECT_EQ(cliente.Nome()->text().toStdString(), "ANA FILTRO");
  EXPECT_EQ(lista(), "F1 F2 ");

  auto& bancoFiltro = j->FiltroBanco();
  bancoFiltro.Marca()->setChecked(true);
  bancoFiltro.Escolhe(QStringLiteral("654"));
  EXPECT_EQ(bancoFiltro.Nome()->text().toStdString(), "BANCO DO FILTRO");
  EXPECT_EQ(lista(), "F2 ");
  j->ExibeAbaPesquisa(true);
  FotoJanela(*j, "cheques_receber_filtros_1024.png");

  // Unticked, the filter is emptied and no longer applies.
  cliente.Marca()->setChecked(false);
  bancoFiltro.Marca()->setChecked(false);
  EXPECT_EQ(cliente.Chave(), 0);
  EXPECT_EQ(lista(), "F1 F2 F3 ");
  j->close();
  Insere("DELETE FROM cheque_receber WHERE chr_cd_empresa = " + E() + " AND chr_cd_banco = " + std::to_string(banco));
  Insere("DELETE FROM auxiliares.banco WHERE ban_cd_banco = " + std::to_string(banco));
}

// "Tipo de Pessoa" decides the mask of "CPF/CNPJ": chosen by hand it empties the document, and a
// CNPJ takes letters where alphanumeric CNPJs have them. A registered customer brings its own kind
// and document and locks both.
// A cheque whose drawer is not the customer is marked "Cheque de Terceiros" on its sheet: a new cheque
// starts as the customer's own (N), the box ticked gives S and unticked N again.
TEST_F(Form_ChequeReceberTest, AThirdPartysChequeIsMarkedOnItsSheet) {
  QPointer<TForm_Cadastro_ChequeReceber> j(Abre(false));
  j->BT_INSERIRClick();
  auto* terceiros = j->findChild<QCheckBox*>(QStringLiteral("chkTerceiros"));
  ASSERT_NE(terceiros, nullptr) << "the sheet has \"Cheque de Terceiros\"";
  EXPECT_EQ(terceiros->text(), QStringLiteral("Cheque de Terceiros"));
  EXPECT_EQ(j->cdsDados.FieldByName("TERCEIROS").AsString(), "N");
  EXPECT_FALSE(terceiros->isChecked());
  terceiros->click();
  EXPECT_EQ(j->cdsDados.FieldByName("TERCEIROS").AsString(), "S");
  terceiros->click();
  EXPECT_EQ(j->cdsDados.FieldByName("TERCEIROS").AsString(), "N");
  j->btnCancelarClick();
  j->close();
}

TEST_F(Form_ChequeReceberTest, ThePersonKindMasksTheDocumentAndACustomerLocksBoth) {
  const auto pj = Insere("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, pes_cd_codigo_externo, "
                         "pes_fl_cliente, pes_fl_tipopessoa) VALUES ('MERCADO ALFA', " + E() + ", " + E() +
                         ", 7702, 'S', 'J') RETURNING pes_cd_pessoa");
  Insere("INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj) VALUES (" + pj + ", '12.ABC.345/01DE-35')");
  QPointer<TForm_Cadastro_ChequeReceber> j(Abre(false));
  j->BT_INSERIRClick();
  auto* tipo = j->findChild<qv::core::gui::DbLookupCombo*>(QStringLiteral("cbTipoPessoa"));
  auto* documento = j->findChild<QLineEdit*>(QStringLiteral("edtCnpjCpf"));
  ASSERT_TRUE(tipo && documento);
  auto& cnpjCpf = j->cdsDados.FieldByName("CNPJ_CPF");
  EXPECT_TRUE(tipo->isEnabled());
  EXPECT_FALSE(documento->isReadOnly());
  EXPECT_EQ(cnpjCpf.EditMask, PessoaCheque::kMascaraCpf);

  documento->setFocus();
  documento->setCursorPosition(0);
  QTest::keyClicks(documento, QStringLiteral("11144477735"));
  EXPECT_EQ(cnpjCpf.AsString(), "111.444.777-35");

  tipo->setCurrentIndex(tipo->findText(QStringLiteral("Jurídica")));
  emit tipo->activated(tipo->currentIndex());
  EXPECT_EQ(j->cdsDados.FieldByName("TIPOPESSOA").AsString(), "J");
  EXPECT_TRUE(cnpjCpf.IsNull());
  EXPECT_EQ(cnpjCpf.EditMask, PessoaCheque::kMascaraCnpj);
  documento->setCursorPosition(0);
  QTest::keyClicks(documento, QStringLiteral("12ABC34501DE35"));
  EXPECT_EQ(cnpjCpf.AsString(), "12.ABC.345/01DE-35");

  auto* codCliente = j->findChild<QLineEdit*>(QStringLiteral("edtCodCliente"));
  codCliente->setText(QStringLiteral("7702"));
  emit codCliente->returnPressed();
  EXPECT_EQ(j->cdsDados.FieldByName("NOMECLIENTE").AsString(), "MERCADO ALFA");
  EXPECT_EQ(j->cdsDados.FieldByName("TIPOPESSOA").AsString(), "J");
  EXPECT_EQ(cnpjCpf.AsString(), "12.ABC.345/01DE-35");
  EXPECT_FALSE(tipo->isEnabled());
  EXPECT_TRUE(documento->isReadOnly());
  FotoJanela(*j, "cheques_receber_tipo_pessoa_1024.png");
  j->close();
}

// The bank is typed by its clearing number, as the user reads it off the cheque: Enter (or leaving
// the box) gives the cheque that bank's key, which its save asks for, and a bank's own number.
TEST_F(Form_ChequeReceberTest, TheBankTypedByItsNumberIsTheChequesBank) {
  QPointer<TForm_Cadastro_ChequeReceber> j(Abre(false));
  j->BT_INSERIRClick();
  auto* banco = j->findChild<QLineEdit*>(QStringLiteral("edtCompensacaoBanco"));
  ASSERT_NE(banco, nullptr);
  j->activateWindow();
  banco->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(banco, QStringLiteral("653"));
  QTest::keyClick(banco, Qt::Key_Return);
  QApplication::processEvents();
  // A bank numbered 653: the one the fixture found, or another made by a test starting beside it.
  const std::string codigo = j->cdsDados.FieldByName("CODBANCO").AsString();
  ASSERT_FALSE(codigo.empty()) << "the typed number gave the cheque no bank";
  EXPECT_EQ(Valor("SELECT ban_ds_numero FROM auxiliares.banco WHERE ban_cd_banco = " + codigo), "653");
  EXPECT_EQ(j->cdsDados.FieldByName("CODCOMPENSACAOBANCO").AsString(), "653");
  FotoJanela(*j, "cheques_receber_banco_1024.png");
  j->close();
}

}  // namespace
}  // namespace qv::finance::teste
