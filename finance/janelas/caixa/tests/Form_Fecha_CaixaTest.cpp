// The cash-closing and employee-expense windows on a seeded shift: the list, the loaded shift's
// figures, the refusals of "Consolidar", the printouts read back from their PDFs, and the expenses'
// selection and settlement. Screenshots at 1024×640 for a person to look at.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/gui/APIJanelas.h"
#include "core/gui/tests/AbreDoMenu.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "finance/caixa/FuncionarioDespesa.h"
#include "finance/caixa/tests/CaixaTeste.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/caixa/Form_Cadastro_Funcionario_Despesa.h"
#include "finance/janelas/caixa/Form_Fecha_Caixa.h"
#include "finance/tests/FotoJanela.h"

namespace qv::finance::caixa {
namespace {

using qv::data::Currency;

class Form_Fecha_CaixaTest : public CaixaDbTest {
 protected:
  void SetUp() override {
    CaixaDbTest::SetUp();
    if (IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasFinanceiro();
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
  }
  std::string UltimaMensagem() const { return ui_->boxes().empty() ? "" : ui_->boxes().back().text.toStdString(); }

  // The window at 1024x640 with the shift of `turno` found in its list and opened.
  QPointer<TForm_Fecha_Caixa> TurnoAberto(std::int64_t turno) {
    QPointer<TForm_Fecha_Caixa> j(new TForm_Fecha_Caixa);
    j->resize(1024, 640);
    j->show();
    QApplication::processEvents();
    if (j->Pesquisar() && j->cdsPesquisa.Locate("CODIGO", {qv::data::Variant(turno)})) j->Editar();
    return j;
  }

  static std::string TextoPdf(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    p.waitForFinished(20000);
    return p.readAllStandardOutput().toStdString();
  }
};

TEST_F(Form_Fecha_CaixaTest, LoadsAShiftRefusesIncompleteConsolidationAndPrintsConferredShifts) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Fecha_Caixa"));
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_Funcionario_Despesa"));
  const auto c = Turno();
  QPointer<TForm_Fecha_Caixa> j(new TForm_Fecha_Caixa);
  j->resize(1024, 640);
  j->show();
  QApplication::processEvents();
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_TRUE(j->cdsPesquisa.Locate("CODIGO", {qv::data::Variant(c)}));
  EXPECT_EQ(j->cdsPesquisa.FieldByName("CONFERIDO").AsString(), "NÃO");
  EXPECT_EQ(j->cdsPesquisa.FieldByName("STATUS").AsString(), "Fechado");
  qv::finance::teste::FotoJanela(*j, "fechamento_caixa_pesquisa_1024.png");

  j->Editar();
  ASSERT_TRUE(j->Turno().Carregado()) << UltimaMensagem() << mensagens_;
  auto* especie = j->findChild<QLabel*>(QStringLiteral("lblApuradoESPECIE"));
  ASSERT_NE(especie, nullptr);
  EXPECT_EQ(especie->text().toStdString(), "100,00");
  {
    // The chart's shares in the users' numbers, "24,7%" and not "24.7%", adding up to the whole.
    auto* grafico = j->findChild<QWidget*>(QStringLiteral("gvChartView"));
    ASSERT_NE(grafico, nullptr);
    const QStringList legenda = grafico->accessibleDescription().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(legenda.isEmpty());
    const QRegularExpression parte(QStringLiteral(" (\\d{1,3}),(\\d)%$"));
    double soma = 0;
    for (const QString& linha : legenda) {
      const auto m = parte.match(linha);
      ASSERT_TRUE(m.hasMatch()) << linha.toStdString();
      soma += m.captured(1).toDouble() + m.captured(2).toDouble() / 10;
    }
    EXPECT_NEAR(soma, 100.0, 0.05 * static_cast<double>(legenda.size()));
  }
  // What the session moved and the count's total, not typed by the user, read as money.
  for (const char* nome : {"edtConfTOTAL", "edtConfSANGRIA", "edtConfSUPRIMENTO", "edtConfDESPESA"})
    EXPECT_TRUE(j->findChild<QLineEdit*>(QString::fromLatin1(nome))->text().startsWith(QStringLiteral("R$ "))) << nome;
  auto* dinheiro = j->findChild<QLineEdit*>(QStringLiteral("edtConfDINHEIRO"));
  dinheiro->setText(QStringLiteral("0"));
  emit dinheiro->editingFinished();
  EXPECT_EQ(j->findChild<QLabel*>(QStringLiteral("lblDiferencaDINHEIRO"))->text().toStdString(), "-100,00");
  auto* consolidar = j->findChild<QToolButton*>(QStringLiteral("dxBarLargeButton3"));
  ASSERT_NE(consolidar, nullptr);
  EXPECT_TRUE(consolidar->isEnabled());
  qv::finance::teste::FotoJanela(*j, "fechamento_caixa_apresentado_1024.png");
  j->Consolidar();
  EXPECT_EQ(UltimaMensagem(), "Atenção valor de caixa não pode ser realizado com valor em dinheiro negativo");
  dinheiro->setText(QStringLiteral("100"));
  emit dinheiro->editingFinished();
  ui_->clear();
  j->Consolidar();
  // The seeded shift's expense has no accounts yet (the cash may have none either: no defaults exist).
  EXPECT_NE(UltimaMensagem().find("Favor preencher"), std::string::npos) << UltimaMensagem();
  // The refusal names the tab it has brought forward, where the empty field is.
  const QString aba = j->Abas()->tabText(j->Abas()->currentIndex()).remove(QLatin1Char('&'));
  EXPECT_NE(UltimaMensagem().find("\nO campo fica na aba \"" + aba.toStdString() + "\"."), std::string::npos)
      << UltimaMensagem();
  for (int i = 0; i < j->Abas()->count(); ++i)
    if (j->Abas()->widget(i)->objectName() == QStringLiteral("tabCartao")) j->Abas()->setCurrentIndex(i);
  j->Incluir(Especie::Cartao);
  // The administrator's 30 payment days date the first instalment.
  j->PesquisaAdministradora();
  EXPECT_EQ(j->findChild<QDateEdit*>(QStringLiteral("edtBOMPARACartao"))->date(), QDate::currentDate().addDays(30));
  qv::finance::teste::FotoJanela(*j, "fechamento_caixa_cartao_1024.png");
  j->Cancelar(Especie::Cartao);

  // A card row's administrator changes in the list and is written by the closing's save.
  const auto outra = std::stoll(Insere("INSERT INTO administradora (adm_ds_administradora, adm_cd_empresa, adm_fl_ativo) "
                                       "VALUES ('REDE', " + std::to_string(empresa_) + ", 'S') RETURNING adm_cd_administradora"));
  j->Turno().cartao.First();
  const auto cartao = j->Turno().cartao.FieldByName("CODIGO").AsInteger();
  j->AplicaAdministradoraCartao(outra, "REDE");
  EXPECT_EQ(j->Turno().cartao.FieldByName("DESCRICAOADMINISTRADORA").AsString(), "REDE");
  j->Gravar();
  EXPECT_EQ(Valor("SELECT car_cd_administradora FROM cartao WHERE car_cd_cartao = " + std::to_string(cartao)),
            std::to_string(outra));
  // "Salvar" keeps the conference and says the shift is still to be closed, which it is.
  EXPECT_EQ(UltimaMensagem(), "Conferência do caixa gravada.\r\nO caixa continua aberto: para fechá-lo e lançar os "
                              "seus valores, use Consolidar.");
  EXPECT_EQ(Valor("SELECT cai_fl_conferido FROM caixa.caixa WHERE cai_cd_caixa = " + std::to_string(c)), "N");
  EXPECT_THROW(j->AplicaAdministradoraCartao(0, ""), qv::core::AppError);
  j->AbreAbaDoGrafico(QStringLiteral("TRANSFERÊNCIA BANCÁRIA"));
  EXPECT_EQ(j->Abas()->currentWidget()->objectName().toStdString(), "tabCartao");
  j->AbreAbaDoGrafico(QStringLiteral("NOTAS"));
  EXPECT_EQ(j->Abas()->currentWidget()->objectName().toStdString(), "tabNotas");

  // Printing: only conferred shifts.
  ui_->clear();
  j->Pesquisar();
  j->cdsPesquisa.Locate("CODIGO", {qv::data::Variant(c)});
  QTemporaryDir pasta;
  j->SetPastaImpressao(pasta.path());
  j->ImprimeFechamento(true);
  EXPECT_EQ(UltimaMensagem(), "Impressão somente para caixas conferidos.");
  j->Estornar();
  EXPECT_EQ(UltimaMensagem(), "Atenção!\nNão é possível estornar caixas não consolidados.");
  Insere("UPDATE caixa.caixa SET cai_fl_conferido = 'S' WHERE cai_cd_caixa = " + std::to_string(c));
  j->findChild<QCheckBox*>(QStringLiteral("CONFERIDO"))->setChecked(false);  // conferred shifts too
  j->Pesquisar();
  ASSERT_TRUE(j->cdsPesquisa.Locate("CODIGO", {qv::data::Variant(c)}));
  EXPECT_EQ(j->cdsPesquisa.FieldByName("CONFERIDO").AsString(), "SIM");
  j->ImprimeFechamento(true);
  j->ImprimeFechamento(false);
  const std::string sintetico =
      TextoPdf(QDir(pasta.path()).filePath(QString::fromUtf8("Fechamento Caixa Sintético ") + QString::number(c) + ".pdf"));
  EXPECT_NE(sintetico.find("Fechamento de Caixa"), std::string::npos) << sintetico;
  EXPECT_NE(sintetico.find("Totalizadores de Movimentação"), std::string::npos);
  EXPECT_NE(sintetico.find("R$ 100,00"), std::string::npos);
  const std::string analitico =
      TextoPdf(QDir(pasta.path()).filePath(QStringLiteral("Fechamento Caixa Analítico ") + QString::number(c) + ".pdf"));
  EXPECT_NE(analitico.find("CAFE DA EQUIPE"), std::string::npos) << analitico;
  EXPECT_NE(analitico.find("TROCO INICIAL"), std::string::npos);
  EXPECT_NE(analitico.find("SANGRIA DO PDV"), std::string::npos);
  j->close();
}

// A cheque of the shift carries the person type, the third-party mark and the inclusion date typed on its
// register (a new one starts as a natural person's own cheque of today); a sale on credit carries the
// "Data Título" typed for its titles.
// Opened from the menu, the window's lists and the shifts it shows (not yet conferred, its panel's
// default) come in one request.
TEST_F(Form_Fecha_CaixaTest, OpensFromTheMenuWithItsListsAndShiftsInOneRequest) {
  const auto c = Turno();
  std::uint64_t requisicoes = 0;
  const auto j = qv::core::gui::teste::AbreDoMenu<TForm_Fecha_Caixa>("TForm_Fecha_Caixa", requisicoes);
  ASSERT_TRUE(j);
  EXPECT_EQ(requisicoes, 1u);
  ASSERT_TRUE(j->cdsPesquisa.Active());
  ASSERT_TRUE(j->cdsPesquisa.Locate("CODIGO", {qv::data::Variant(c)})) << mensagens_;
  EXPECT_EQ(j->cdsPesquisa.FieldByName("CONFERIDO").AsString(), "NÃO");
  EXPECT_EQ(j->cdsPesquisa.FieldByName("STATUS").AsString(), "Fechado");
  j->close();
  QApplication::processEvents();
}

TEST_F(Form_Fecha_CaixaTest, AChequeAndASaleOnCreditKeepWhatIsTypedOnTheirRegisters) {
  const auto c = Turno();
  const auto j = TurnoAberto(c);
  ASSERT_TRUE(j->Turno().Carregado()) << UltimaMensagem() << mensagens_;
  const std::string cliente = Valor("SELECT pes_cd_codigo_externo FROM pessoa WHERE pes_ds_nome = 'CONSUMIDOR DO PDV' "
                                    "AND pes_cd_empresa = " + std::to_string(empresa_));
  const std::string banco = Valor("SELECT min(ban_cd_banco) FROM auxiliares.banco");
  const auto aba = [&j](const char* nome) {
    for (int i = 0; i < j->Abas()->count(); ++i)
      if (j->Abas()->widget(i)->objectName() == QString::fromLatin1(nome)) j->Abas()->setCurrentIndex(i);
    QApplication::processEvents();
  };
  const auto digita = [&j](const char* nome, const std::string& texto) {
    auto* e = j->findChild<QLineEdit*>(QString::fromLatin1(nome));
    ASSERT_NE(e, nullptr) << nome;
    e->setText(QString::fromStdString(texto));
  };
  const auto clica = [&j](const char* nome) {
    auto* b = j->findChild<QToolButton*>(QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr) << nome;
    b->click();
    QApplication::processEvents();
  };

  aba("tabCheque");
  clica("btnIncluirCheque");
  auto* fisica = j->findChild<QRadioButton*>(QStringLiteral("rbTipoPessoaFisicaCheque"));
  auto* juridica = j->findChild<QRadioButton*>(QStringLiteral("rbTipoPessoaJuridicaCheque"));
  auto* terceiros = j->findChild<QCheckBox*>(QStringLiteral("cbChequeTerceiros"));
  auto* inclusao = j->findChild<QDateEdit*>(QStringLiteral("edtINCLUSAOCheque"));
  ASSERT_TRUE(fisica && juridica && terceiros && inclusao);
  EXPECT_TRUE(fisica->isChecked());
  EXPECT_FALSE(terceiros->isChecked());
  EXPECT_EQ(inclusao->date(), QDate::currentDate());
  EXPECT_TRUE(inclusao->isReadOnly());
  qv::finance::teste::FotoJanela(*j, "fecha_caixa_cheque_1024.png");
  // The client by its code, taken by Enter: a code nobody has is refused and names nobody; the client's
  // code names it, and its person type and document come with it, shut.
  const auto codigoDe = [&j](const char* nome) {
    auto* e = j->findChild<qv::core::gui::TButtonEdit*>(QString::fromLatin1(nome));
    EXPECT_NE(e, nullptr) << nome;
    return e;
  };
  auto* codCliente = codigoDe("edtCLIENTECheque");
  auto* nomeCliente = j->findChild<QLineEdit*>(QStringLiteral("edtNOMECLIENTECheque"));
  ASSERT_TRUE(codCliente && nomeCliente);
  EXPECT_TRUE(nomeCliente->isReadOnly());
  codCliente->setText(QStringLiteral("987654"));
  emit codCliente->returnPressed();
  EXPECT_EQ(UltimaMensagem().find("Cliente não encontrado") != std::string::npos, true) << UltimaMensagem();
  EXPECT_EQ(codCliente->Tag, 0);
  EXPECT_TRUE(nomeCliente->text().isEmpty());
  const std::string pessoa = "FROM pessoa WHERE pes_ds_nome = 'CONSUMIDOR DO PDV' AND pes_cd_empresa = " +
                             std::to_string(empresa_);
  // A legal person: the cheque takes its type and CNPJ.
  Insere("UPDATE pessoa SET pes_fl_tipopessoa = 'J' WHERE pes_ds_nome = 'CONSUMIDOR DO PDV' AND pes_cd_empresa = " +
         std::to_string(empresa_));
  Insere("INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj) SELECT pes_cd_pessoa, '11444777000161' " + pessoa);
  codCliente->setText(QString::fromStdString(cliente));
  emit codCliente->returnPressed();
  EXPECT_EQ(std::to_string(codCliente->Tag), Valor("SELECT pes_cd_pessoa " + pessoa)) << UltimaMensagem();
  EXPECT_EQ(nomeCliente->text().toStdString(), "CONSUMIDOR DO PDV");
  EXPECT_EQ(j->findChild<QLineEdit*>(QStringLiteral("edtEMISSORCheque"))->text().toStdString(), "CONSUMIDOR DO PDV");
  const std::string tipoPessoa = "J";
  EXPECT_TRUE(juridica->isChecked());
  EXPECT_EQ(QString(j->findChild<QLineEdit*>(QStringLiteral("edtCPFCNPJCheque"))->text()).remove(QRegularExpression("\\D")).toStdString(),
            "11444777000161");
  EXPECT_FALSE(j->findChild<QWidget*>(QStringLiteral("rgTipoPessoaClienteCheque"))->isEnabled());

  // The bank is picked in its search (the box is shut): its number and name show.
  auto* codBanco = codigoDe("edtBANCOCheque");
  ASSERT_NE(codBanco, nullptr);
  EXPECT_TRUE(codBanco->isReadOnly());
  qv::core::gui::teste::QuandoAberta([banco](qv::core::gui::TForm_Pesquisa_v2& p) {
    p.Pesquisar();
    if (p.cdsPesquisa().Locate("CODIGO", {qv::data::Variant(std::stoll(banco))})) p.Confirmar();
    else p.Cancelar();
  });
  codBanco->Botao()->trigger();
  QApplication::processEvents();
  EXPECT_EQ(std::to_string(codBanco->Tag), banco);
  EXPECT_EQ(codBanco->text().toStdString(), Valor("SELECT ban_ds_numero FROM auxiliares.banco WHERE ban_cd_banco = " + banco));
  EXPECT_EQ(j->findChild<QLineEdit*>(QStringLiteral("edtNOMEBANCOCheque"))->text().toStdString(),
            Valor("SELECT ban_ds_nome FROM auxiliares.banco WHERE ban_cd_banco = " + banco));

  terceiros->setChecked(true);
  for (const auto& [nome, texto] : std::initializer_list<std::pair<const char*, std::string>>{
           {"edtAGENCIACheque", "1234"}, {"edtCONTACheque", "56789"}, {"edtNUMEROCheque", "880101"},
           {"edtVALORCheque", "80,00"}})
    digita(nome, texto);
  clica("btnSalvarCheque");
  EXPECT_EQ(Valor("SELECT chr_fl_tipopessoa || ' ' || chr_fl_terceiros || ' ' || (chr_dt_movimento = current_date) || ' ' || "
                  "chr_cd_pessoa || ' ' || chr_cd_banco FROM cheque_receber WHERE chr_ds_numero = '880101' AND "
                  "chr_cd_empresa = " + std::to_string(empresa_)),
            tipoPessoa + " S true " + Valor("SELECT pes_cd_pessoa " + pessoa) + " " + banco)
      << UltimaMensagem();

  aba("tabNotas");
  clica("btnIncluirCrediario");
  auto* dataTitulo = j->findChild<QDateEdit*>(QStringLiteral("edtDATATITULOCrediario"));
  ASSERT_NE(dataTitulo, nullptr);
  EXPECT_EQ(dataTitulo->date(), QDate::currentDate());
  dataTitulo->setDate(QDate::currentDate().addDays(-2));
  for (const auto& [nome, texto] : std::initializer_list<std::pair<const char*, std::string>>{
           {"edtDOCUMENTOCrediario", "777"}, {"edtVALORCrediario", "60,00"}})
    digita(nome, texto);
  // Tab takes the typed code as Enter does.
  auto* codNota = codigoDe("edtCLIENTECrediario");
  ASSERT_NE(codNota, nullptr);
  QApplication::setActiveWindow(j);
  codNota->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(codNota, QString::fromStdString(cliente));
  QTest::keyClick(codNota, Qt::Key_Tab);
  EXPECT_EQ(j->findChild<QLineEdit*>(QStringLiteral("edtNOMECLIENTECrediario"))->text().toStdString(), "CONSUMIDOR DO PDV")
      << UltimaMensagem();
  clica("btnSalvarCrediario");
  EXPECT_EQ(Valor("SELECT count(*) || ' ' || bool_and(tre_dt_titulo_receber = current_date - 2) FROM titulo_receber "
                  "WHERE tre_ds_numero_titulo LIKE '777/%' AND tre_cd_empresa = " + std::to_string(empresa_)),
            "1 true")
      << UltimaMensagem();
  j->close();
}

// Consolidating is the window's save: the shift is posted and the window goes back to its list with the
// shift conferred, as after Salvar. Left in the edit mode, it kept offering Salvar, which then answered
// "Caixa já Consolidado".
// The wallet grid names each row's wallet type: 0 "Pic-Pay", 1 "Merc. Pag", any other " - ".
TEST_F(Form_Fecha_CaixaTest, TheWalletGridNamesTheWalletType) {
  const auto c = Turno();
  for (const int tipo : {0, 1, 7})
    Insere("INSERT INTO carteira_digital (cad_cd_tipo_carteira, cad_fl_tipo_documento, cad_cd_documento_gerador, "
           "cad_cd_empresa, cad_ds_transacao, cad_dt_transacao, cad_vl_valor, cad_fl_status) VALUES (" +
           std::to_string(tipo) + ", '8', " + std::to_string(c) + ", " + std::to_string(empresa_) + ", 'T" +
           std::to_string(tipo) + "', current_date, 10, 'A') RETURNING cad_cd_carteira_digital");
  const auto j = TurnoAberto(c);
  ASSERT_TRUE(j->Turno().Carregado()) << UltimaMensagem() << mensagens_;
  for (int i = 0; i < j->Abas()->count(); ++i)
    if (j->Abas()->widget(i)->objectName() == QStringLiteral("tabCarteirasDigitais")) j->Abas()->setCurrentIndex(i);
  QApplication::processEvents();
  auto* grade = j->findChild<QTableView*>(QStringLiteral("grdCarteirasDigitais"));
  ASSERT_NE(grade, nullptr);
  auto* m = grade->model();
  int tipo = -1, transacao = -1;
  for (int col = 0; col < m->columnCount(); ++col) {
    const QString t = m->headerData(col, Qt::Horizontal).toString();
    if (t == QStringLiteral("Tipo")) tipo = col;
    if (t == QStringLiteral("Transação")) transacao = col;
  }
  ASSERT_TRUE(tipo >= 0 && transacao >= 0);
  std::map<std::string, std::string> vistos;
  for (int r = 0; r < m->rowCount(); ++r)
    vistos[m->index(r, transacao).data().toString().toStdString()] = m->index(r, tipo).data().toString().toStdString();
  EXPECT_EQ(vistos["T0"], "Pic-Pay");
  EXPECT_EQ(vistos["T1"], "Merc. Pag");
  EXPECT_EQ(vistos["T7"], " - ");
  qv::finance::teste::FotoJanela(*j, "fecha_caixa_carteiras_1024.png");
}

// The shift the point of sale leaves (cards, a cheque, a note, a digital-wallet receipt, two transfers, an
// expense), its accounts given through the window alone: the cash tab's lists, and in each register's grid the
// cells "Plano de Contas", "Centro de Custo" (and "Conta", "Conta Recebimento") chosen in the list a double click
// opens. Each refusal of "Consolidar" names what is missing until none is, and the shift consolidates with the
// accounts chosen stored on its receipts.
TEST_F(Form_Fecha_CaixaTest, TheRegistersAccountsAreChosenInTheirCellsUntilTheShiftConsolidates) {
  const auto c = Turno();
  const auto conta = NovaConta();
  const auto plano = Codigo("TPlanoConta", "VENDAS", "1.01.001");
  const auto centro = Codigo("TCentroCusto", "LOJA");
  std::int64_t planoDespesa = 0;
  {
    qv::core::TClasseBase p("TPlanoConta");
    for (const auto& [campo, v] : std::initializer_list<std::pair<const char*, qv::data::Variant>>{
             {"DESCRICAO", "DESPESAS DO CAIXA"}, {"CODIGOPLANO", "2.01.001"}, {"TIPO", "S"}, {"NIVEL", 3}, {"ATIVO", "S"}})
      p.SetCampo(campo, v);
    p.Insere();
    planoDespesa = p.GetCampo("CODIGO").AsInt64();
  }
  const auto j = TurnoAberto(c);
  ASSERT_TRUE(j->Turno().Carregado()) << UltimaMensagem() << mensagens_;
  const auto aba = [&](const char* nome) {
    for (int i = 0; i < j->Abas()->count(); ++i)
      if (j->Abas()->widget(i)->objectName() == QString::fromLatin1(nome)) j->Abas()->setCurrentIndex(i);
    QApplication::processEvents();
  };
  // Double click on the cell of `coluna` in `linha`, then the item named `nome` in the list it opens.
  const auto escolhe = [&](const char* grade, int linha, const char* coluna, const QString& nome) -> std::string {
    auto* g = j->findChild<QTableView*>(QString::fromLatin1(grade));
    if (!g) return std::string("sem a grade ") + grade;
    auto* m = g->model();
    int col = -1;
    for (int k = 0; k < m->columnCount(); ++k)
      if (m->headerData(k, Qt::Horizontal).toString() == QString::fromUtf8(coluna)) col = k;
    if (col < 0) return std::string("sem a coluna ") + coluna;
    g->scrollTo(m->index(linha, col));
    const QRect r = g->visualRect(m->index(linha, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
    // The list open in the cell (an editor closed before goes only later).
    QComboBox* lista = nullptr;
    for (auto* c : g->viewport()->findChildren<QComboBox*>())
      if (c->isVisible()) lista = c;
    if (!lista) return std::string("a célula ") + coluna + " não abriu uma lista";
    // Dropped at once, as the double click asked: a closed box in the cell left it to Alt+Down.
    if (!lista->view()->isVisible()) return std::string("a lista de ") + coluna + " abriu fechada";
    const int i = lista->findText(nome, Qt::MatchContains);
    if (i < 0) return std::string("a lista de ") + coluna + " não tem " + nome.toStdString();
    lista->setCurrentIndex(i);
    emit lista->activated(i);
    QApplication::processEvents();
    const QString mostrado = m->index(linha, col).data().toString();
    if (!mostrado.contains(nome)) return std::string("a célula ") + coluna + " mostra " + mostrado.toStdString();
    return {};
  };
  // The cash tab's lists.
  aba("tabDinheiro");
  for (const auto& [nome, v] : {std::pair{"CODCONTARECEB", conta}, std::pair{"CODPLANOCONTA", plano},
                                std::pair{"CODCENTROCUSTO", centro}}) {
    auto* cb = j->findChild<QComboBox*>(QString::fromLatin1(nome));
    ASSERT_NE(cb, nullptr) << nome;
    cb->setCurrentIndex(cb->findData(static_cast<qlonglong>(v)));
    emit cb->activated(cb->currentIndex());
  }
  const auto recusa = [&] {
    ui_->clear();
    ui_->answer(true);
    j->Consolidar();
    QApplication::processEvents();
    return UltimaMensagem();
  };
  // What the registers still lack, in the order the consolidation asks, each given in its cells.
  EXPECT_NE(recusa().find("centro de custo dos recebimentos carteira digitais"), std::string::npos) << UltimaMensagem();
  aba("tabCarteirasDigitais");
  EXPECT_EQ(escolhe("grdCarteirasDigitais", 0, "Plano de Contas", QStringLiteral("VENDAS")), "");
  EXPECT_EQ(escolhe("grdCarteirasDigitais", 0, "Centro de Custo", QStringLiteral("LOJA")), "");
  qv::finance::teste::FotoJanela(*j, "fecha_caixa_carteiras_contas_1024.png");
  EXPECT_NE(recusa().find("Transferência Bancária"), std::string::npos) << UltimaMensagem();
  aba("tabTransBancaria");
  for (int linha = 0; linha < 2; ++linha) {
    EXPECT_EQ(escolhe("grdTransBancaria", linha, "Plano de Contas", QStringLiteral("VENDAS")), "");
    EXPECT_EQ(escolhe("grdTransBancaria", linha, "Centro de Custo", QStringLiteral("LOJA")), "");
  }
  EXPECT_NE(recusa().find("conta de recebimento das transferências bancárias"), std::string::npos) << UltimaMensagem();
  for (int linha = 0; linha < 2; ++linha)
    EXPECT_EQ(escolhe("grdTransBancaria", linha, "Conta Recebimento", QStringLiteral("CAIXA")), "");
  EXPECT_NE(recusa().find("das despesas"), std::string::npos) << UltimaMensagem();
  aba("tabDespesa");
  EXPECT_EQ(escolhe("grdDespesa", 0, "Plano de Contas", QStringLiteral("DESPESAS DO CAIXA")), "");
  EXPECT_EQ(escolhe("grdDespesa", 0, "Centro de Custo", QStringLiteral("LOJA")), "");
  EXPECT_EQ(escolhe("grdDespesa", 0, "Conta", QStringLiteral("CAIXA")), "");
  qv::finance::teste::FotoJanela(*j, "fecha_caixa_despesa_contas_1024.png");
  EXPECT_EQ(recusa(), "Caixa consolidado com sucesso!\r\nOs valores do turno foram lançados nas contas.");
  EXPECT_EQ(Valor("SELECT cai_fl_conferido FROM caixa.caixa WHERE cai_cd_caixa = " + std::to_string(c)), "S");
  EXPECT_EQ(Valor("SELECT cad_cd_plano_conta || ' ' || cad_cd_centro_custo FROM carteira_digital WHERE "
                  "cad_cd_empresa = " + std::to_string(empresa_)),
            std::to_string(plano) + " " + std::to_string(centro));
  EXPECT_EQ(Valor("SELECT count(*) FROM conta_movimento WHERE com_cd_conta = " + std::to_string(conta)), "4")
      << "the cash, the two transfers and the expense";
  EXPECT_EQ(Valor("SELECT des_cd_plano_conta FROM caixa.despesa WHERE des_cd_caixa = " + std::to_string(c)),
            std::to_string(planoDespesa));
  j->close();
}

TEST_F(Form_Fecha_CaixaTest, ConsolidatingSavesTheShiftAndGoesBackToTheList) {
  const auto c = Turno();
  const auto j = TurnoAberto(c);
  ASSERT_TRUE(j->Turno().Carregado()) << UltimaMensagem() << mensagens_;
  PreencheContas(j->Turno());
  // The seeded shift's cash in hand, counted as it is.
  auto* dinheiro = j->findChild<QLineEdit*>(QStringLiteral("edtConfDINHEIRO"));
  ASSERT_NE(dinheiro, nullptr);
  dinheiro->setText(QStringLiteral("100"));
  emit dinheiro->editingFinished();
  ASSERT_FALSE(j->Turno().VerificaConsolidacao()) << j->Turno().VerificaConsolidacao()->mensagem;
  ui_->clear();
  ui_->answer(true);  // "Deseja realmente consolidar o caixa?"
  j->Consolidar();
  QApplication::processEvents();
  EXPECT_EQ(ui_->pendingAnswers(), 0) << "the consolidation was asked";
  EXPECT_EQ(Valor("SELECT cai_fl_conferido FROM caixa.caixa WHERE cai_cd_caixa = " + std::to_string(c)), "S");
  EXPECT_TRUE(j->AbaPesquisa()->isVisible()) << "the window stayed in the edit mode";
  for (const auto& m : ui_->boxes()) EXPECT_EQ(m.text.toStdString().find("Consolidado"), std::string::npos) << m.text.toStdString();
  // ... and it is said, where the shift went without a word.
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Information);
  EXPECT_EQ(UltimaMensagem(), "Caixa consolidado com sucesso!\r\nOs valores do turno foram lançados nas contas.");
  // The list holds the shifts still to confer: the shift has left it, and shows among the conferred ones.
  EXPECT_FALSE(j->cdsPesquisa.Locate("CODIGO", {qv::data::Variant(c)}));
  j->findChild<QCheckBox*>(QStringLiteral("CONFERIDO"))->setChecked(false);
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_TRUE(j->cdsPesquisa.Locate("CODIGO", {qv::data::Variant(c)}));
  EXPECT_EQ(j->cdsPesquisa.FieldByName("CONFERIDO").AsString(), "SIM");
  j->close();
}

// A count typed into its box by keyboard, Tab in and Tab out, is read the Brazilian way ('.' groups
// the thousands, ',' starts the cents, as the house's number editors read it) and stored so.
TEST_F(Form_Fecha_CaixaTest, ACountTypedInItsBoxIsReadTheBrazilianWayAndStoredSo) {
  const auto c = Turno();
  const auto j = TurnoAberto(c);
  ASSERT_TRUE(j->Turno().Carregado()) << UltimaMensagem() << mensagens_;
  auto* dinheiro = j->findChild<QLineEdit*>(QStringLiteral("edtConfDINHEIRO"));
  ASSERT_NE(dinheiro, nullptr);
  const struct {
    const char* teclas;
    const char* contado;  // the count kept, in cents' figures
  } casos[] = {{"1.234", "1234.00"}, {"1.234,56", "1234.56"}, {"12,5", "12.50"}, {"R$ 7,25", "7.25"}, {"", "0.00"}, {"2.500,75", "2500.75"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.teclas);
    j->activateWindow();
    dinheiro->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    dinheiro->selectAll();
    QTest::keyClick(dinheiro, Qt::Key_Delete);
    QTest::keyClicks(dinheiro, QString::fromUtf8(k.teclas));
    QTest::keyClick(dinheiro, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(j->Turno().Conferencia().dinheiro.Formata(2), qv::data::Currency::Parse(k.contado)->Formata(2));
  }
  qv::finance::teste::FotoJanela(*j, "fechamento_caixa_contagem_digitada_1024.png");
  j->btnSalvarClick();
  QApplication::processEvents();
  EXPECT_EQ(Valor("SELECT cnf_vl_dinheiro::numeric(15,2)::text FROM caixa.conferencia WHERE cnf_cd_caixa = " + std::to_string(c)),
            "2500.75")
      << UltimaMensagem();
  j->close();
}

// Reversing a consolidated shift undoes every posting of it: it takes the window's own "Estornar"
// right (the conference right is not enough), and the user is asked before anything is written.
TEST_F(Form_Fecha_CaixaTest, ReversingAConsolidationTakesTheReversalRight) {
  struct SemEstornar : qv::core::gui::IPermissao {
    bool VerificaPermissao(std::string_view janela, std::string_view acao, bool) override {
      pedidas.push_back(std::string(janela) + "/" + std::string(acao));
      return acao != "Estornar" || permite;
    }
    std::vector<std::string> pedidas;
    bool permite = false;
  };
  auto permissao = std::make_shared<SemEstornar>();
  qv::core::gui::SetPermissao(permissao);
  const auto c = Turno();
  Insere("UPDATE caixa.caixa SET cai_fl_conferido = 'S' WHERE cai_cd_caixa = " + std::to_string(c));
  QPointer<TForm_Fecha_Caixa> j(new TForm_Fecha_Caixa);
  j->show();
  QApplication::processEvents();
  j->findChild<QCheckBox*>(QStringLiteral("CONFERIDO"))->setChecked(false);
  const auto conferido = [&] {
    return Valor("SELECT cai_fl_conferido FROM caixa.caixa WHERE cai_cd_caixa = " + std::to_string(c));
  };
  for (const bool permite : {false, true}) {
    SCOPED_TRACE(permite);
    permissao->permite = permite;
    permissao->pedidas.clear();
    ui_->clear();
    ui_->answer(true);
    ASSERT_TRUE(j->Pesquisar());
    ASSERT_TRUE(j->cdsPesquisa.Locate("CODIGO", {qv::data::Variant(c)}));
    j->Estornar();
    EXPECT_EQ(permissao->pedidas, std::vector<std::string>{"Form_Fecha_Caixa/Estornar"});
    EXPECT_EQ(ui_->pendingAnswers(), permite ? 0 : 1) << "asked only when allowed";
    EXPECT_EQ(conferido(), permite ? "N" : "S") << UltimaMensagem() << mensagens_;
  }
  j->close();
}

TEST_F(Form_Fecha_CaixaTest, ExpensesAreMarkedPerEmployeeAndSettledIntoOneTitle) {
  auto pessoa = [&](const char* nome, int codex) {
    return std::stoll(Insere("INSERT INTO pessoa (pes_ds_nome, pes_fl_funcionario, pes_cd_codigo_externo, "
                             "pes_cd_empresa, pes_cd_rede) VALUES ('" + std::string(nome) + "', 'S', " + std::to_string(codex) +
                             ", " + std::to_string(empresa_) + ", " + std::to_string(empresa_) + ") RETURNING pes_cd_pessoa"));
  };
  const auto jose = pessoa("JOSE", 11), ana = pessoa("ANA", 12);
  auto despesa = [&](std::int64_t func, int cd, const char* valor) {
    TFuncionarioDespesa d;
    d.SetCampo("CODFUNCIONARIO", func);
    d.SetCampo("CODTIPODESPESA", kVale);
    d.SetCampo("CREDITODEBITO", cd);
    d.SetCampo("DATALANCAMENTO", qv::data::Date::Hoje());
    d.SetCampo("DATAMOVIMENTO", qv::data::Date::Hoje());
    d.SetCampo("VALOR", *Currency::Parse(valor));
    d.SetCampo("GEROUFINANCEIRO", "N");
    d.Insere();
  };
  despesa(jose, kCredito, "20");
  despesa(jose, kDebito, "50");
  despesa(ana, kCredito, "15");
  QPointer<TForm_Cadastro_Funcionario_Despesa> j(new TForm_Cadastro_Funcionario_Despesa);
  j->resize(1024, 640);
  j->show();
  QApplication::processEvents();
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 3);
  qv::finance::teste::FotoJanela(*j, "despesas_funcionario_1024.png");
  ui_->clear();
  j->GerarFinanceiro();
  EXPECT_EQ(UltimaMensagem(), "É necessário marcar pelo menos um registro para continuar!");
  j->cdsPesquisa.First();  // ordered by employee code: JOSE's two first
  j->MarcaDesmarca();
  j->MarcaDesmarca();
  EXPECT_EQ(j->QtdSelecionados(), 2);
  j->MarcaDesmarca();  // ANA's
  EXPECT_EQ(UltimaMensagem(), "Só é permitido selecionar despesas do mesmo funcionário.");
  EXPECT_EQ(j->QtdSelecionados(), 2);
  ui_->answer(true);
  j->GerarFinanceiro();
  EXPECT_NE(ui_->boxes().back().text.toStdString().find("Título a Receber no valor de: R$ 30 para o funcionário: 11 - JOSE"),
            std::string::npos)
      << UltimaMensagem();
  EXPECT_EQ(Valor("SELECT to_char(tre_vl_titulo_receber, 'FM990.00') FROM titulo_receber WHERE tre_cd_cliente = " +
                  std::to_string(jose)),
            "30.00");
  EXPECT_EQ(j->QtdSelecionados(), 0);
  // Settled rows cannot be marked again.
  j->cdsPesquisa.First();
  ui_->clear();
  j->MarcaDesmarca();
  EXPECT_EQ(UltimaMensagem(), "Só é permitido selecionar despesas que não tenha gerado financeiro");
  j->close();
}

}  // namespace
}  // namespace qv::finance::caixa
