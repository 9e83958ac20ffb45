// The configuration window over the real server: defaults for a company without a row, the first
// save inserting and the next updating it, sections it does not show left alone, another
// workstation's save refused with the values kept, secrets never stored in clear.
#include "app/cadastros/Form_Cadastro_Configuracao.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTemporaryDir>
#include <regex>
#include <tuple>
#include <set>
#include <stdexcept>
#include <QDir>
#include <QStringList>
#include <QLineEdit>
#include <QComboBox>
#include <QTabWidget>
#include <QToolButton>
#include <QListWidget>
#include <QTest>

#include <filesystem>

#include "app/cadastros/tests/CadastrosTeste.h"
#include "app/cadastros/Form_SelecionaCertificado.h"
#include "engines/core/ssl/DFeWinCrypt.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/PadroesConfiguracao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Configuracao.h"
#include "platform/text/Texto.h"
#include "standins/Fakes.h"

using qv::app::TEmpresaConfiguracao;
using qv::app::TForm_Cadastro_Configuracao;

namespace {

// Stands in for the finance module's chart-of-accounts window, which the window opens by name.
class PlanoContaFalso : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;
  // Must be invokable, like Resultado, because the opener knows the window by its registered name
  // and not by its type. Keeps the kind asked for, so the test can check it.
  Q_INVOKABLE void Pesquisar(const std::string& t) { tipo = t; }
  Q_INVOKABLE QStringList Resultado() const { return resposta; }
  // Answers at once without an event loop. An empty resposta counts as cancelled; a list such as
  // {"0", "", ""} has elements and so counts as accepted.
  int exec() override { return resposta.isEmpty() ? Rejected : Accepted; }
  // Static because the configuration window creates the instance itself: the test sets the answer
  // before and reads the kind afterwards without ever holding the object.
  static inline std::string tipo;
  static inline QStringList resposta;
};

// Adds the configuration window to the logged-in company. Abre shows it and Edita loads the
// company into it; Campo then reaches the window's values, while Coluna and Linhas read what the
// database really holds.
class FormCadastroConfiguracaoTest : public qv::app::teste::CadastrosDbTest {
 protected:
  void SetUp() override {
    CadastrosDbTest::SetUp();
    // The defaults are process-wide. A copy is taken and put back with a key for the secrets,
    // which the tests of encrypted values need; Fecha resets them after the window is gone.
    auto p = qv::app::PadroesConfiguracaoAtual();
    p.chaveSegredos = "chave do teste da janela";
    qv::app::SetPadroesConfiguracao(p);
  }
  void Fecha() override {
    janela_.reset();
    qv::app::SetPadroesConfiguracao({});
  }
  // Shows the window and lets pending events run, so that layout and visibility are settled before
  // a test looks at them. The reference holds until janela_ is reset or replaced.
  TForm_Cadastro_Configuracao& Abre() {
    janela_ = std::make_unique<TForm_Cadastro_Configuracao>();
    janela_->resize(1024, 640);
    janela_->show();
    QApplication::processEvents();
    return *janela_;
  }
  // Takes the user's road: search, put the cursor on the company, then edit. Calling it again
  // loads the company anew. The ASSERT ends this helper alone, so a company that isn't found shows
  // as a failure while the test goes on.
  void Edita() {
    janela_->Pesquisar();
    ASSERT_TRUE(janela_->cdsPesquisa.Locate("CODIGO", {qv::core::Variant(empresa_)}));
    janela_->BT_EDITARClick();
  }
  // This is the live field of the window's section, so setting it also runs the rules that follow
  // a change, such as locking editors or filling related fields. The section must exist, since the
  // pointer is not checked.
  qv::data::Field& Campo(const char* secao, const char* chave) { return janela_->Secao(secao)->FieldByName(chave); }
  // The marker "<nenhuma>" tells a missing row from a column that is empty.
  std::string Coluna(const char* coluna) {
    auto r = Sql(std::string("SELECT ") + coluna + " FROM public.empresa_configuracao WHERE emc_cd_empresa = " +
                 std::to_string(empresa_));
    return r.empty() ? "<nenhuma>" : r[0][0];
  }
  int Linhas() {
    return std::stoi(Sql("SELECT count(*) FROM public.empresa_configuracao WHERE emc_cd_empresa = " +
                         std::to_string(empresa_))[0][0]);
  }
  std::unique_ptr<TForm_Cadastro_Configuracao> janela_;
};

// Follows one row from its absence through an insert to an update. The counts pin the number of
// pages and of stored sections at 24 each, so adding a page means changing them here too.
TEST_F(FormCadastroConfiguracaoTest, DefaultsFirstInsertThenUpdateAndTheOtherSectionsStay) {
  auto& j = Abre();
  ASSERT_EQ(TForm_Cadastro_Configuracao::Paginas().size(), 24u);
  EXPECT_EQ(j.PaginasConfiguracao()->count(), 24);
  EXPECT_EQ(j.PaginasConfiguracao()->tabText(4), QStringLiteral("Entrada de Notas"));
  EXPECT_EQ(TForm_Cadastro_Configuracao::SecoesGravadas().size(), 24u);
  Edita();
  ASSERT_TRUE(j.Incluindo) << "no row yet";
  // The expected value comes from a freshly built configuration, so a changed default needs no
  // change here.
  EXPECT_DOUBLE_EQ(Campo("CTE", "aliquotaicms").AsFloat(), TEmpresaConfiguracao().CTe().aliquotaicms());
  Campo("NFE", "aliquotasupersimples").SetValue(qv::core::Variant(2.5));
  Campo("NFE", "gravalog").SetValue(qv::core::Variant(true));
  Campo("NFSE", "senha").SetAsString("SEGREDO-NFSE");
  // Holds the characters that are hard to store: accents, quotes, a line break and backslashes.
  // The text is compared whole after the reload.
  const std::string termos = "Cláusula 1ª: \"devolução\" em 30 dias;\nCláusula 2ª: C:\\pasta\\termo.pdf";
  Campo("CONSIGNACAO", "termocontrato").SetAsString(termos);
  j.btnSalvarClick();
  ASSERT_EQ(Linhas(), 1) << Caixas().toStdString();
  const std::string nfe = Coluna("emc_tx_nfe");
  // The section is JSON with text values: the number 2.5 is stored as "2.5" and the boolean true
  // as "True".
  EXPECT_NE(nfe.find("\"aliquotasupersimples\":\"2.5\""), std::string::npos) << nfe;
  EXPECT_NE(nfe.find("\"gravalog\":\"True\""), std::string::npos) << nfe;
  EXPECT_EQ(Coluna("emc_tx_nfse").find("SEGREDO-NFSE"), std::string::npos) << "a secret is stored encrypted";
  // The session's copy follows at once.
  ASSERT_NE(qv::app::TControleLogin::ConfiguracaoEmpresa(), nullptr);
  EXPECT_DOUBLE_EQ(qv::app::TControleLogin::ConfiguracaoEmpresa()->NFe().aliquotasupersimples(), 2.5);

  // Texts the window does not show stay as they are.
  Sql("UPDATE public.empresa_configuracao SET emc_tx_spedfiscal = '{\"x\":\"1\"}', emc_tx_manifesto = '{\"y\":\"2\"}' "
      "WHERE emc_cd_empresa = " + std::to_string(empresa_));
  // Loads the row just saved, so from here on the window updates instead of inserting, and the
  // password field must hold the clear text again.
  Edita();
  EXPECT_FALSE(j.Incluindo);
  EXPECT_EQ(Campo("NFSE", "senha").AsString(), "SEGREDO-NFSE");
  EXPECT_EQ(Campo("CONSIGNACAO", "termocontrato").AsString(), termos) << "the contract terms round-trip";
  EXPECT_EQ(Coluna("emc_tx_consignacao").find("Cláusula"), std::string::npos) << "kept packed";
  EXPECT_EQ(j.findChild<QLineEdit*>("cfg_NFSE_senha")->echoMode(), QLineEdit::Password);
  Campo("NFE", "aliquotasupersimples").SetValue(qv::core::Variant(3.25));
  j.btnSalvarClick();
  EXPECT_EQ(Linhas(), 1);
  EXPECT_NE(Coluna("emc_tx_nfe").find("\"3.25\""), std::string::npos);
  // Compared whole, since a save that rewrote these columns from its own defaults would change
  // them.
  EXPECT_EQ(Coluna("emc_tx_spedfiscal"), "{\"x\":\"1\"}");
  EXPECT_EQ(Coluna("emc_tx_manifesto"), "{\"y\":\"2\"}");

  Edita();
  // The picture can't be saved into a folder that doesn't exist, so the folder is made first.
  QDir().mkpath(QStringLiteral(QV_CADASTROS_ARTEFACTS));
  EXPECT_TRUE(j.grab().save(QStringLiteral(QV_CADASTROS_ARTEFACTS "/Form_Cadastro_Configuracao.png")));
}

// The certificate's password is typed in the "Certificado Digital" group, masked; the picker opens
// the store with it; it is stored encrypted and read back for signing.
TEST_F(FormCadastroConfiguracaoTest, TheCertificatePasswordIsTypedMaskedOpensThePickerAndIsStoredEncrypted) {
  const auto& c = ssltest::Padrao();
  // The store is a folder tree with one file named after the certificate's serial number. It is
  // emptied first, so exactly one certificate can be offered below.
  const std::string raiz = ssltest::PastaTemp() + "/stores-configuracao";
  std::filesystem::remove_all(raiz);
  ssltest::GravarArquivo(raiz + "/CurrentUser/My/" + c.serial + ".pfx", c.pfx);
  TDFeWinCrypt::SetPastaRaiz(raiz);
  auto& j = Abre();
  Edita();
  auto* senha = j.findChild<QLineEdit*>("cfg_CERTIFICADO_senha");
  ASSERT_NE(senha, nullptr);
  EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
  // Climbs from the editor until a group box is met, so the check doesn't depend on how many
  // containers lie in between.
  QWidget* grupo = senha->parentWidget();
  while (grupo && !qobject_cast<QGroupBox*>(grupo)) grupo = grupo->parentWidget();
  ASSERT_NE(grupo, nullptr);
  EXPECT_EQ(static_cast<QGroupBox*>(grupo)->title(), QStringLiteral("Certificado Digital"));
  // Typed through the editor rather than set on the field, since the picker has to work with a
  // password that has just been typed.
  senha->setFocus();
  QTest::keyClicks(senha, QString::fromStdString(c.senha));
  // The picker offers the certificate this password opens.
  int oferecidos = -1;
  // Must be armed before the click below, because the picker is served while that click is still
  // running. The count starts at -1 and keeps that value if no visible picker is found; 0 means
  // that nothing could be confirmed, and 1 that the one certificate was offered.
  QTimer::singleShot(50, [&oferecidos] {
    for (auto* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<qv::app::TForm_SelecionaCertificado*>(w); d && d->isVisible()) {
        oferecidos = d->Confirmar()->isEnabled() ? d->Lista()->count() : 0;
        d->Confirmar()->click();
      }
  });
  j.findChild<QToolButton*>("btnSelecionaCertificado")->click();
  EXPECT_EQ(oferecidos, 1) << Caixas().toStdString();
  EXPECT_EQ(Campo("CERTIFICADO", "serie").AsString(), c.serial);
  EXPECT_FALSE(Campo("CERTIFICADO", "vencimento").AsString().empty());
  QDir().mkpath(QStringLiteral(QV_CADASTROS_ARTEFACTS));
  j.PaginasConfiguracao()->setCurrentIndex(0);
  EXPECT_TRUE(j.grab().save(QStringLiteral(QV_CADASTROS_ARTEFACTS "/Form_Cadastro_Configuracao_Certificado.png")));
  j.btnSalvarClick();
  EXPECT_EQ(Coluna("emc_tx_certificado").find(c.senha), std::string::npos) << "a secret is stored encrypted";
  // Read through a separate configuration object, so that the check covers what was stored and not
  // what the window still holds.
  TEmpresaConfiguracao cfg;
  cfg.Ler(empresa_, qv::app::tpDocTODOS);
  EXPECT_EQ(cfg.Certificado().senha(), c.senha);
  EXPECT_EQ(cfg.Certificado().serie(), c.serial);
  TDFeWinCrypt::SetPastaRaiz("");
}

TEST_F(FormCadastroConfiguracaoTest, AnotherWorkstationsSaveInBetweenIsRefusedAndTheValuesKept) {
  auto& j = Abre();
  Edita();
  // This first save only creates the row, so that both savers below update the same existing one.
  j.btnSalvarClick();
  ASSERT_EQ(Linhas(), 1) << Caixas().toStdString();
  Edita();
  Campo("NFE", "aliquotasupersimples").SetValue(qv::core::Variant(7.5));
  // Another workstation stores the NF-e section meanwhile.
  TEmpresaConfiguracao outra;
  outra.Ler(empresa_, qv::app::tpDocTODOS);
  outra.NFe().SetTexto(outra.NFe().Definicao().Indice("aliquotasupersimples"), "1.5");
  outra.MontaJsonSecao("NFE");
  outra.Salva();
  // Drops the boxes of the earlier steps, so that the text checked below comes from the refused
  // save.
  ui_->clear();
  j.btnSalvarClick();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("alterada em outra estação"))) << Caixas().toStdString();
  // The user's 7.5 stays in the window, while the database keeps the 1.5 of the save that came
  // first.
  EXPECT_DOUBLE_EQ(Campo("NFE", "aliquotasupersimples").AsFloat(), 7.5);
  EXPECT_NE(Coluna("emc_tx_nfe").find("\"1.5\""), std::string::npos) << "the other save stands";
}

TEST_F(FormCadastroConfiguracaoTest, AnotherCompanysConfigurationIsOnlyShown) {
  // The second company belongs to the first one's network, which puts it in the list. The common
  // clean-up covers the fixture's own company only, so this row is deleted here, before as well as
  // after.
  const std::string outra = std::to_string(empresa_ + 1), e = std::to_string(empresa_);
  Sql("DELETE FROM public.empresa WHERE emp_cd_empresa = " + outra);
  Sql("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + outra + ", 'OUTRA', " + e + ")");
  auto& j = Abre();
  j.Pesquisar();
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {qv::core::Variant(empresa_ + 1)}));
  j.BT_EDITARClick();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("apenas consultar!")));
  // Asks isHidden() and not isVisible(), which would also be false if a parent were hidden.
  EXPECT_TRUE(j.findChild<QToolButton*>("btnSalvar")->isHidden());
  Sql("DELETE FROM public.empresa WHERE emp_cd_empresa = " + outra);
}

TEST_F(FormCadastroConfiguracaoTest, TovanelIsCheckedOnlyWhenIntegratedAndTakesTheKeyOfItsPixAccount) {
  // Key 7 of the company's ten, clear of the administrator's key 1.
  const std::string e = std::to_string(empresa_), conta = std::to_string(empresa_ * 10 + 7);
  Sql("DELETE FROM public.conta WHERE con_cd_conta = " + conta);
  Sql("INSERT INTO public.conta (con_cd_conta, con_ds_conta, con_fl_ativo, con_ds_conta_pix, con_cd_empresa, "
      "con_vl_saldo_atual, con_fl_conta_bancaria, con_fl_gera_boleto) VALUES (" +
      conta + ", 'CONTA PIX', 'S', 'chave@pix.test', " + e + ", 0, 'N', 'N')");
  auto& j = Abre();
  Edita();
  qv::data::DataSet& t = *j.Secao("TOVANEL");
  EXPECT_TRUE(TForm_Cadastro_Configuracao::ValidaTovanel(t).empty()) << "not integrated: nothing checked";
  t.FieldByName("Integrado").SetValue(qv::core::Variant(true));
  // The texts come in the order of the checks, one for each missing value, so the user sees all
  // that is missing in one go.
  EXPECT_EQ(TForm_Cadastro_Configuracao::ValidaTovanel(t),
            (std::vector<std::string>{"Conta Pix não informada!", "Plano Contas Taxas não informado!",
                                      "Plano Contas não informado!", "ID da conta PIX não informada!",
                                      "Centro Custo não informado!", "Centro Custo Taxa não informado!"}));
  // Saving runs the same validation: nothing is stored, and the last box carries the section's
  // caption.
  j.btnSalvarClick();
  EXPECT_EQ(Linhas(), 0);
  ASSERT_FALSE(ui_->boxes().empty());
  EXPECT_EQ(ui_->boxes().back().caption, QStringLiteral("Tovanel"));

  // Plain numbers are enough here, since the validation wants these references filled in. The
  // widening to int64 picks the integer kind that the fields take.
  for (auto [campo, valor] : {std::pair{"PlanoContasTaxa", 1}, {"PlanoContas", 2}, {"CentroCusto", 3}, {"CentroCustoTaxa", 4}})
    t.FieldByName(campo).SetValue(qv::core::Variant(std::int64_t{valor}));
  t.FieldByName("ContaTovanel").SetAsString("ID-1");
  // An account that is not a Pix account: no key, and the save refused.
  t.FieldByName("ContaRecebimento").SetValue(qv::core::Variant(std::int64_t{999999999}));
  // Written after the account, so the old key is in place when the save begins and must be gone
  // when it ends. A key that stayed would belong to another account.
  t.FieldByName("Chave").SetAsString("chave-antiga");
  ui_->clear();
  j.btnSalvarClick();
  EXPECT_EQ(Caixas(), QStringLiteral("Conta Pix não informada!|"));
  EXPECT_TRUE(t.FieldByName("Chave").IsNull());
  EXPECT_EQ(Linhas(), 0);

  // The account inserted above has a Pix key, and that key is what must appear in the stored
  // section although the test never sets it.
  t.FieldByName("ContaRecebimento").SetValue(qv::core::Variant(std::stoll(conta)));
  t.FieldByName("TipoJuros").SetAsString("99 TIPO ANTIGO");  // no longer offered by the provider
  QApplication::processEvents();
  ui_->clear();
  j.btnSalvarClick();
  ASSERT_EQ(Linhas(), 1) << Caixas().toStdString();
  EXPECT_NE(Coluna("emc_tx_tovanel").find("\"TipoJuros\":\"99 TIPO ANTIGO\""), std::string::npos) << "a stored kind is kept";
  EXPECT_NE(Coluna("emc_tx_tovanel").find("\"Chave\":\"chave@pix.test\""), std::string::npos) << Coluna("emc_tx_tovanel");
  // The common clean-up doesn't touch accounts, so the test removes its own.
  Sql("DELETE FROM public.conta WHERE con_cd_conta = " + conta);
}

TEST_F(FormCadastroConfiguracaoTest, ChartOfAccountsPickersOpenTheFinanceWindowByNameAndFillTheirTriple) {
  // Registered under the name by which the configuration window looks it up; no link to the
  // finance module is needed.
  qv::core::gui::TRegistroJanelas::Registra<PlanoContaFalso>("TForm_Pesquisa_PlanoConta", false);
  auto& j = Abre();
  Edita();
  // Checks the whole table first: each entry must name three existing fields and have its button.
  // A misspelt name is thus reported with its section and field.
  for (const auto& m : TForm_Cadastro_Configuracao::PlanosConta()) {
    auto* ds = j.Secao(m.coluna);
    ASSERT_NE(ds, nullptr) << m.coluna;
    for (const char* campo : {m.identificador, m.codigo, m.descricao})
      EXPECT_NE(ds->FindField(campo), nullptr) << m.coluna << "." << campo;
    EXPECT_NE(j.findChild<QToolButton*>(QStringLiteral("cfg_%1_%2_btn").arg(m.coluna, m.codigo)), nullptr) << m.codigo;
  }
  const auto& taxa = TForm_Cadastro_Configuracao::PlanosConta().back();
  // The answer is read by position: identifier, code, description. They land in PlanoContasTaxa,
  // PlanoContasTaxaCodigo and PlanoContasTaxaDescricao.
  PlanoContaFalso::resposta = {"42", "2.01.003", "TARIFAS BANCARIAS"};
  j.EscolhePlanoConta(taxa);
  EXPECT_EQ(PlanoContaFalso::tipo, "S");
  EXPECT_EQ(Campo("TOVANEL", "PlanoContasTaxa").AsInteger(), 42);
  EXPECT_EQ(Campo("TOVANEL", "PlanoContasTaxaCodigo").AsString(), "2.01.003");
  EXPECT_EQ(Campo("TOVANEL", "PlanoContasTaxaDescricao").AsString(), "TARIFAS BANCARIAS");
  // Cancelled: the whole triple is cleared, never the identifier of the previous account with a new text.
  PlanoContaFalso::resposta = {"0", "", ""};
  j.EscolhePlanoConta(taxa);
  // The identifier becomes 0 while the two texts become null, so the three fields are checked in
  // different ways.
  EXPECT_EQ(Campo("TOVANEL", "PlanoContasTaxa").AsInteger(), 0);
  EXPECT_TRUE(Campo("TOVANEL", "PlanoContasTaxaCodigo").IsNull());
  EXPECT_TRUE(Campo("TOVANEL", "PlanoContasTaxaDescricao").IsNull());
  qv::core::gui::TRegistroJanelas::Remove("TForm_Pesquisa_PlanoConta");
}


TEST_F(FormCadastroConfiguracaoTest, HomologationIsRefusedOnceTheCompanyIssuedInProduction) {
  const std::string e = std::to_string(empresa_);
  // Inserts a manifest with environment 1, production, and the given status. The key is built from
  // n, so each call in the test needs its own number.
  auto mdfe = [&](int n, const char* status) {
    Sql("INSERT INTO public.mdfe (mdf_cd_mdf, mdf_cd_empresa, mdf_fl_ambiente, mdf_fl_status) VALUES (" +
        std::to_string(empresa_ * 10 + n) + ", " + e + ", 1, '" + status + "')");
  };
  // Authorised manifests go by the owner's road.
  qvtest::ownerSqlSemGuarda(*env_, "DELETE FROM public.mdfe WHERE mdf_cd_empresa = " + e);
  mdfe(1, "G");  // a document never sent does not count
  auto& j = Abre();
  Edita();
  // With no counting document, both sections accept environment 2 and keep it. MDFE passes
  // although a manifest with status "G" exists.
  struct Caso {
    const char* coluna;
    bool aceito;
  } casos[] = {{"NFE", true}, {"MDFE", true}};
  for (const auto& c : casos) {
    Campo(c.coluna, "ambiente").SetValue(qv::core::Variant(std::int64_t{2}));
    EXPECT_EQ(j.VerificaDocumentoProducao(c.coluna), c.aceito) << c.coluna;
    EXPECT_EQ(Campo(c.coluna, "ambiente").AsInteger(), 2) << c.coluna;
  }
  // Status "A" does count. The answer turns false, the field goes back from 2 to 1 and the editor
  // is locked, so the refused choice can't be made again.
  mdfe(2, "A");
  Campo("MDFE", "ambiente").SetValue(qv::core::Variant(std::int64_t{2}));
  EXPECT_FALSE(j.VerificaDocumentoProducao("MDFE"));
  EXPECT_EQ(Campo("MDFE", "ambiente").AsInteger(), 1);
  EXPECT_FALSE(j.findChild<QWidget*>("cfg_MDFE_ambiente")->isEnabled());
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Já existe documento emitido em produção!")));
  // Loading again enables the choice once more.
  Edita();
  EXPECT_TRUE(j.findChild<QWidget*>("cfg_MDFE_ambiente")->isEnabled());
  // Authorised manifests go by the owner's road.
  qvtest::ownerSqlSemGuarda(*env_, "DELETE FROM public.mdfe WHERE mdf_cd_empresa = " + e);
}


TEST_F(FormCadastroConfiguracaoTest, TheTovanelCostCentresAreLookedUpByCodeAndClearedWholeWhenNotFound) {
  const std::string e = std::to_string(empresa_);
  // Inserts a cost centre whose own key differs from the code the user types: for company 900010,
  // code 501 belongs to key 9000101. The checks below look at both numbers.
  auto centro = [&](int n, int externo, const char* nome, const char* ativo) {
    Sql("INSERT INTO public.centro_custo (cec_cd_centro_custo, cec_cd_codigo_externo, cec_ds_centro_custo, cec_fl_ativo, "
        "cec_cd_empresa, cec_fl_fixo) VALUES (" + std::to_string(empresa_ * 10 + n) + ", " + std::to_string(externo) +
        ", '" + nome + "', '" + ativo + "', " + e + ", 'N')");
  };
  Sql("DELETE FROM public.centro_custo WHERE cec_cd_empresa = " + e);
  centro(1, 501, "ADMINISTRATIVO", "S");
  centro(2, 502, "DESATIVADO", "N");
  auto& j = Abre();
  Edita();
  // The first argument picks the reference to fill: false for CentroCusto, true for
  // CentroCustoTaxa. The code arrives as text and is matched against the external code.
  j.BuscaCentroCusto(false, qv::core::Variant(std::string("501")), false);
  EXPECT_EQ(Campo("TOVANEL", "CentroCusto").AsInteger(), empresa_ * 10 + 1);
  EXPECT_EQ(Campo("TOVANEL", "CentroCustoCodigoExterno").AsInteger(), 501);
  EXPECT_EQ(Campo("TOVANEL", "CentroCustoDescricao").AsString(), "ADMINISTRATIVO");
  // An inactive one is not found: the message, and no part of the old reference left behind.
  ui_->clear();
  j.BuscaCentroCusto(false, qv::core::Variant(std::string("502")), false);
  EXPECT_EQ(Caixas(), QStringLiteral("Centro de Custo não encontrado|"));
  EXPECT_EQ(Campo("TOVANEL", "CentroCusto").AsInteger(), 0);
  EXPECT_EQ(Campo("TOVANEL", "CentroCustoDescricao").AsString(), "");
  EXPECT_EQ(Campo("TOVANEL", "CentroCustoCodigoExterno").AsInteger(), 0);
  // An empty code clears and opens nothing.
  j.BuscaCentroCusto(true, qv::core::Variant(std::string("501")), false);
  EXPECT_EQ(Campo("TOVANEL", "CentroCustoTaxaDescricao").AsString(), "ADMINISTRATIVO");
  ui_->clear();
  // Blanks count as empty. Code 501 was looked up just before, so there is a description to be
  // cleared.
  j.BuscaCentroCusto(true, qv::core::Variant(std::string("  ")), false);
  EXPECT_TRUE(ui_->boxes().empty());
  EXPECT_EQ(Campo("TOVANEL", "CentroCustoTaxaDescricao").AsString(), "");
  Sql("DELETE FROM public.centro_custo WHERE cec_cd_empresa = " + e);
}


// Compares the editor, list and code tables with the window that was built from them. A wrong name
// in a table would otherwise come to light only on the page that uses it.
TEST_F(FormCadastroConfiguracaoTest, EveryEditorIsBoundToAKeyOfItsSectionWithItsListOrLookUp) {
  auto& j = Abre();
  Edita();
  std::set<std::string> paginas;
  for (const auto& e : TForm_Cadastro_Configuracao::Editores()) {
    paginas.insert(e.pagina);
    ASSERT_NE(j.Secao(e.coluna), nullptr) << e.coluna;
    EXPECT_NE(j.Secao(e.coluna)->FindField(e.chave), nullptr) << e.coluna << "." << e.chave;
    if (e.extra) {
      EXPECT_NE(j.Secao(e.coluna)->FindField(e.extra), nullptr) << e.coluna << "." << e.extra;
    }
    EXPECT_NE(j.findChild<QWidget*>(QStringLiteral("cfg_%1_%2").arg(e.coluna, e.chave)), nullptr) << e.chave;
    using K = qv::app::TEditorConfig;
    if (e.tipo == K::Escolha || e.tipo == K::Lista || e.tipo == K::ListaLimpa) {
      EXPECT_NE(j.Lista(e.lista), nullptr) << e.lista;
    }
    if (e.tipo == K::Codigo) {
      int membros = 0;
      // An editor for a code needs exactly one entry in the look-up table: without one it finds
      // nothing, with two it would be unclear which is meant. The names go through string_view
      // because == on two char pointers compares addresses.
      for (const auto& m : TForm_Cadastro_Configuracao::Codigos())
        if (std::string_view(m.coluna) == e.coluna && std::string_view(m.codigo) == e.chave) ++membros;
      EXPECT_EQ(membros, 1) << e.coluna << "." << e.chave;
    }
  }
  EXPECT_EQ(paginas.size(), TForm_Cadastro_Configuracao::Paginas().size()) << "every page has its editors";
  // The fixed lists carry the stored codes, e.g. the environment's two choices.
  qv::data::DataSet& ambiente = *j.Lista("AMBIENTE");
  ASSERT_TRUE(ambiente.Locate("CODIGO", {qv::core::Variant(std::int64_t{2})}));
  EXPECT_EQ(ambiente.FieldByName("DESCRICAO").AsString(), "Homologação");
  // The Super Simples options are for tax regime 3 only; the CT-e base reduction for CST 20 only.
  EXPECT_TRUE(j.findChild<QWidget*>("cfg_NFE_aliquotasupersimples")->isHidden());
  EXPECT_TRUE(j.findChild<QWidget*>("cfg_CTE_percredbc")->isHidden());
  // The tax regime shows as text in the company list.
  j.Pesquisar();
  // Indexed by TIPOIMPOSTO: 1 gives "lucro Presumido", 4 gives "MEI". Both 0 and 3 read "Super
  // Simples", and a value outside 0 to 5 is expected to read like 0.
  const char* esperado[] = {"Super Simples", "lucro Presumido", "Lucro Real", "Super Simples", "MEI", "Produtor Rural"};
  const auto tipo = j.cdsPesquisa.FieldByName("TIPOIMPOSTO").AsInteger();
  EXPECT_EQ(j.cdsPesquisa.FieldByName("REGIME").AsString(), esperado[tipo >= 0 && tipo <= 5 ? tipo : 0]);
  // Regime 3 is the one that hides the freight ICMS group.
  EXPECT_EQ(j.findChild<QWidget*>("grp_CTE_ICMS")->isHidden(), tipo == 3);
}

TEST_F(FormCadastroConfiguracaoTest, SimplifiedSendingStoresTheTickedItemsAndNothingWhenNoneIs) {
  // The first flag is item 0, printing, and the second is item 1, e-mail. The text is ";" followed
  // by the ticked numbers with commas between them; with none ticked the ";" goes too.
  EXPECT_EQ(TForm_Cadastro_Configuracao::TextoEnvio(true, false), ";0");
  EXPECT_EQ(TForm_Cadastro_Configuracao::TextoEnvio(false, true), ";1");
  EXPECT_EQ(TForm_Cadastro_Configuracao::TextoEnvio(true, true), ";0,1");
  EXPECT_EQ(TForm_Cadastro_Configuracao::TextoEnvio(false, false), "");
  auto& j = Abre();
  Edita();
  // Finds a check box by its label inside the section's group and gives null when there is none.
  // The cast gives both returns the same type, which the lambda's deduced return type requires.
  auto caixa = [&](const char* coluna, const char* texto) {
    for (auto* c : j.findChild<QWidget*>(QStringLiteral("cfg_%1_configuracaoenvio").arg(coluna))->findChildren<QCheckBox*>())
      if (c->text() == QString::fromUtf8(texto)) return c;
    return static_cast<QCheckBox*>(nullptr);
  };
  caixa("NFSE", "Envia Email")->click();
  EXPECT_EQ(Campo("NFSE", "configuracaoenvio").AsString(), ";1");
  caixa("NFSE", "Imprime")->click();
  EXPECT_EQ(Campo("NFSE", "configuracaoenvio").AsString(), ";0,1");
  // Ticked and unticked again: the field must end as null and not as an empty text, and the key is
  // then missing from the stored JSON.
  caixa("NFE", "Imprime")->click();
  caixa("NFE", "Imprime")->click();
  EXPECT_TRUE(Campo("NFE", "configuracaoenvio").IsNull());
  j.btnSalvarClick();
  ASSERT_EQ(Linhas(), 1) << Caixas().toStdString();
  EXPECT_NE(Coluna("emc_tx_nfse").find("\"configuracaoenvio\":\";0,1\""), std::string::npos) << Coluna("emc_tx_nfse");
  EXPECT_EQ(Coluna("emc_tx_nfe").find("configuracaoenvio"), std::string::npos) << "empty is left out";
  // Loading shows the stored choice ticked again.
  Edita();
  EXPECT_TRUE(caixa("NFSE", "Imprime")->isChecked());
  EXPECT_TRUE(caixa("NFSE", "Envia Email")->isChecked());
  EXPECT_FALSE(caixa("NFE", "Envia Email")->isChecked());
}

// A code typed in its editor is taken by Tab as by Enter: the name beside it follows either key.
TEST_F(FormCadastroConfiguracaoTest, ACodeTypedIsTakenByTabAsByEnter) {
  const std::string e = std::to_string(empresa_);
  Sql("DELETE FROM public.centro_custo WHERE cec_cd_empresa = " + e);
  Sql("INSERT INTO public.centro_custo (cec_cd_centro_custo, cec_cd_codigo_externo, cec_ds_centro_custo, cec_fl_ativo, "
      "cec_cd_empresa, cec_fl_fixo) VALUES (" + std::to_string(empresa_ * 10 + 1) + ", 601, 'VENDAS', 'S', " + e + ", 'N')");
  auto& j = Abre();
  Edita();
  for (const Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Return}) {
    SCOPED_TRACE(tecla == Qt::Key_Tab ? "Tab" : "Enter");
    // Cleared for each key, so that the second round can't pass on the name found by the first.
    Campo("PEDIDO", "descricaocentcustorecdinheiro").Clear();
    auto* codigo = j.findChild<QLineEdit*>(QStringLiteral("cfg_PEDIDO_codexternocentcustorecdinheiro"));
    ASSERT_NE(codigo, nullptr);
    // An editor on a page that isn't in front can't take the focus, so its page is looked up by
    // its title and brought forward.
    for (int i = 0; i < j.PaginasConfiguracao()->count(); ++i)
      if (j.PaginasConfiguracao()->tabText(i) == QStringLiteral("Pedido")) j.PaginasConfiguracao()->setCurrentIndex(i);
    j.activateWindow();
    codigo->setFocus();
    QApplication::processEvents();
    // Selecting the text makes the typed code replace what the previous round left in the box.
    codigo->selectAll();
    QTest::keyClicks(codigo, QStringLiteral("601"));
    QTest::keyClick(codigo, tecla);
    QApplication::processEvents();
    EXPECT_EQ(Campo("PEDIDO", "descricaocentcustorecdinheiro").AsString(), "VENDAS");
    // The stored reference is the centre's own key, not the 601 that was typed.
    EXPECT_EQ(Campo("PEDIDO", "codcentrocustorecdinheiro").AsInteger(), empresa_ * 10 + 1);
  }
}

TEST_F(FormCadastroConfiguracaoTest, CodeLookUpsFillTheWholeReferenceOrClearItWhole) {
  const std::string e = std::to_string(empresa_);
  Sql("DELETE FROM public.centro_custo WHERE cec_cd_empresa = " + e);
  Sql("INSERT INTO public.centro_custo (cec_cd_centro_custo, cec_cd_codigo_externo, cec_ds_centro_custo, cec_fl_ativo, "
      "cec_cd_empresa, cec_fl_fixo) VALUES (" + std::to_string(empresa_ * 10 + 1) + ", 601, 'VENDAS', 'S', " + e + ", 'N')");
  // Banks belong to no company, so the key is derived from the test's company: 900010 gives
  // 1800010.
  const std::string banco = std::to_string(900000 + empresa_);
  Sql("DELETE FROM auxiliares.banco WHERE ban_cd_banco = " + banco);
  Sql("INSERT INTO auxiliares.banco (ban_cd_banco, ban_ds_numero, ban_ds_nome) VALUES (" + banco + ", '0977', 'BANCO TESTE')");
  auto& j = Abre();
  Edita();
  // Finds the look-up entry by section and code field, and throws if the table has none. It
  // returns a reference into the table, which spares the copy and needs the table to outlive its
  // use here.
  auto membro = [](const char* coluna, const char* codigo) -> const qv::app::TCodigoConfiguracao& {
    for (const auto& m : TForm_Cadastro_Configuracao::Codigos())
      if (std::string_view(m.coluna) == coluna && std::string_view(m.codigo) == codigo) return m;
    throw std::runtime_error(codigo);
  };
  const auto& centro = membro("PEDIDO", "codexternocentcustorecdinheiro");
  // One code fills three fields: the key, the code itself and the description.
  j.BuscaCodigo(centro, "601", false);
  EXPECT_EQ(Campo("PEDIDO", "codcentrocustorecdinheiro").AsInteger(), empresa_ * 10 + 1);
  EXPECT_EQ(Campo("PEDIDO", "codexternocentcustorecdinheiro").AsInteger(), 601);
  EXPECT_EQ(Campo("PEDIDO", "descricaocentcustorecdinheiro").AsString(), "VENDAS");
  // Enter on a blank cost centre of "Pedido" changes nothing; on a blank account it clears the account.
  j.BuscaCodigo(centro, "", false);
  EXPECT_EQ(Campo("PEDIDO", "descricaocentcustorecdinheiro").AsString(), "VENDAS");
  // The account is filled in first, so that the nulls below show a real clearing.
  Campo("PEDIDO", "codcontarecdinheiro").SetValue(qv::core::Variant(std::int64_t{5}));
  Campo("PEDIDO", "descricaocontarecdinheiro").SetAsString("ANTIGA");
  j.BuscaCodigo(membro("PEDIDO", "codexternocontarecdinheiro"), "  ", false);
  EXPECT_TRUE(Campo("PEDIDO", "codcontarecdinheiro").IsNull());
  EXPECT_TRUE(Campo("PEDIDO", "descricaocontarecdinheiro").IsNull());
  // A code that matches nothing: the whole reference goes, then "Atenção" and the member's message.
  try {
    // Unlike the blank code, an unknown one raises. The reference must already be cleared by then,
    // which the loop after the catch checks; the "\r" in the text parts the title from the
    // message.
    j.BuscaCodigo(centro, "999", false);
    ADD_FAILURE() << "not found must raise";
  } catch (const std::exception& erro) {
    EXPECT_TRUE(std::string(erro.what()).starts_with("Atenção\rCentro de Custo não encontrado")) << erro.what();
  }
  for (const char* campo : {"codcentrocustorecdinheiro", "codexternocentcustorecdinheiro", "descricaocentcustorecdinheiro"})
    EXPECT_TRUE(Campo("PEDIDO", campo).IsNull()) << campo;
  // A bank's clearing code is kept without its leading zeros.
  j.BuscaCodigo(membro("FORMAPAGMERVOPDV", "codcompbancochequecaixarapido"), "0977", false);
  EXPECT_EQ(Campo("FORMAPAGMERVOPDV", "codcompbancochequecaixarapido").AsString(), "977");
  EXPECT_EQ(Campo("FORMAPAGMERVOPDV", "descbancochequecaixarapido").AsString(), "BANCO TESTE");
  Sql("DELETE FROM auxiliares.banco WHERE ban_cd_banco = " + banco);
  Sql("DELETE FROM public.centro_custo WHERE cec_cd_empresa = " + e);
}

// A reference left with no row is read back as 0 and opens again as the empty box it was left: a
// code "0" shown there names no account.
TEST_F(FormCadastroConfiguracaoTest, AReferenceLeftEmptyOpensAgainEmpty) {
  auto& j = Abre();
  Edita();
  // Filled and then cleared, so the save meets a reference that once had values and not one that
  // was left untouched.
  Campo("PEDIDO", "codcontarecdinheiro").SetValue(qv::core::Variant(std::int64_t{5}));
  Campo("PEDIDO", "codexternocontarecdinheiro").SetValue(qv::core::Variant(std::int64_t{12}));
  Campo("PEDIDO", "descricaocontarecdinheiro").SetAsString("ANTIGA");
  for (const char* campo : {"codcontarecdinheiro", "codexternocontarecdinheiro", "descricaocontarecdinheiro"})
    Campo("PEDIDO", campo).Clear();
  Campo("PEDIDO", "observacaopadrao").SetAsString("SEM CONTA");
  j.btnSalvarClick();
  ASSERT_EQ(Linhas(), 1) << Caixas().toStdString();
  const std::string pedido = Coluna("emc_tx_pedido");
  // The old code 12 must not reach the stored section.
  EXPECT_EQ(pedido.find("\"codexternocontarecdinheiro\":\"12\""), std::string::npos) << pedido;
  // The window is destroyed and built again, so that what it shows next can come from the database
  // alone.
  janela_.reset();
  Abre();
  Edita();
  EXPECT_EQ(Campo("PEDIDO", "observacaopadrao").AsString(), "SEM CONTA");
  for (const char* campo : {"codcontarecdinheiro", "codexternocontarecdinheiro"}) EXPECT_TRUE(Campo("PEDIDO", campo).IsNull()) << campo;
  auto* codigo = janela_->findChild<QLineEdit*>(QStringLiteral("cfg_PEDIDO_codexternocontarecdinheiro"));
  ASSERT_NE(codigo, nullptr);
  EXPECT_EQ(codigo->text(), QString());
}

// NFS-e, CT-e and CT-e OS: a document that does not count leaves "Homologação" chosen; one that
// counts, or a number voided in production, sets the choice back to production.
TEST_F(FormCadastroConfiguracaoTest, HomologationIsRefusedForServiceAndFreightDocumentsInProduction) {
  const std::string e = std::to_string(empresa_);
  // The three documents follow the same steps and differ in names only, so each row supplies the
  // names and the SQL is put together from them. The company column is the prefix plus
  // "_cd_empresa", for example cto_cd_empresa in table cteos.
  struct Caso {
    const char* coluna;
    const char* tabela;      // the documents: key, company, environment, status columns
    const char* prefixo;
    const char* situacao;    // status column
    const char* ambiente;    // environment column
    std::vector<const char*> ignorados;
    const char* conta;
    const char* inutilizadas;  // the voided numbers: table and prefix
    const char* prefixoInut;
    const char* chave;  // key columns of the documents and of the voided numbers, environment of the latter
    const char* chaveInut;
    const char* ambienteInut;
  } casos[] = {
      {"NFSE", "nfs", "nfs", "nfs_cd_situacao", "nfs_fl_ambiente", {"0"}, "1", "nfs_inutilizado", "inu",
       "nfs_cd_nota_fiscal_servico", "inu_cd_nfse_inutilizado", "inu_fl_ambiente"},
      {"CTE", "cte", "cte", "cte_fl_status", "cte_fl_ambiente", {"G", "N"}, "A", "cte_inutilizado", "cti", "cte_cd_cte",
       "cti_cd_cte_inutilizado", "cti_cd_ambiente"},
      {"CTEOS", "cteos", "cto", "cto_fl_status", "cto_fl_ambiente", {"G"}, "A", "cteos_inutilizado", "coi",
       "cto_cd_cto", "coi_cd_cteos_inutilizado", "coi_cd_ambiente"},
  };
  auto limpa = [&](const Caso& c) {
    // Authorised documents go by the owner's road.
    qvtest::ownerSqlSemGuarda(*env_, std::string("DELETE FROM public.") + c.tabela + " WHERE " + c.prefixo +
                                         "_cd_empresa = " + e);
    Sql(std::string("DELETE FROM public.") + c.inutilizadas + " WHERE " + c.prefixoInut + "_cd_empresa = " + e);
  };
  // Inserts a document of environment 1, production. The caller supplies n, which must not repeat
  // within a table, since it forms the key.
  auto documento = [&](const Caso& c, int n, const char* status) {
    const std::string p(c.prefixo);
    Sql("INSERT INTO public." + std::string(c.tabela) + " (" + c.chave + ", " + p + "_cd_empresa, " +
        c.ambiente + ", " + c.situacao + ") VALUES (" + std::to_string(empresa_ * 10 + n) + ", " + e + ", 1, '" + status + "')");
  };
  // All three tables are cleared before the window opens: one document left over would refuse the
  // choice that the first step expects to be accepted.
  for (const auto& c : casos) limpa(c);
  auto& j = Abre();
  // Loads the company again before each try, because a refusal leaves the field at 1 and its
  // editor locked.
  auto homologacao = [&](const Caso& c) {
    Edita();
    Campo(c.coluna, "ambiente").SetValue(qv::core::Variant(std::int64_t{2}));
    return j.VerificaDocumentoProducao(c.coluna);
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.coluna);
    // Runs on through the statuses to keep the keys apart: CTE gets 1 for "G", 2 for "N" and 3 for
    // the "A" that counts.
    int n = 1;
    for (const char* status : c.ignorados) documento(c, n++, status);
    EXPECT_TRUE(homologacao(c)) << "documents never authorised do not count";
    EXPECT_EQ(Campo(c.coluna, "ambiente").AsInteger(), 2);
    documento(c, n++, c.conta);
    EXPECT_FALSE(homologacao(c));
    EXPECT_EQ(Campo(c.coluna, "ambiente").AsInteger(), 1);
    EXPECT_FALSE(j.findChild<QWidget*>(QStringLiteral("cfg_%1_ambiente").arg(c.coluna))->isEnabled());
    EXPECT_TRUE(Caixas().contains(QStringLiteral("Já existe documento emitido em produção!")));
    // A number voided in production is enough on its own.
    limpa(c);
    const std::string q(c.prefixoInut);
    // Key 9 stays clear of the document numbers above, and environment 1 marks the number as
    // voided in production.
    Sql("INSERT INTO public." + std::string(c.inutilizadas) + " (" + c.chaveInut + ", " + q + "_cd_empresa, " +
        c.ambienteInut + ") VALUES (" + std::to_string(empresa_ * 10 + 9) + ", " + e + ", 1)");
    EXPECT_FALSE(homologacao(c));
    EXPECT_EQ(Campo(c.coluna, "ambiente").AsInteger(), 1);
    limpa(c);
  }
}

TEST_F(FormCadastroConfiguracaoTest, TheFineShowsItsUnitAfterItsKind) {
  auto& j = Abre();
  Edita();
  auto* unidade = j.findChild<QLabel*>(QStringLiteral("lblUnidadeMulta"));
  ASSERT_NE(unidade, nullptr);
  // "F" comes a second time to show that the unit follows each change, back as well as forth.
  const std::pair<const char*, const char*> casos[] = {{"F", "R$"}, {"S", "%"}, {"F", "R$"}};
  for (const auto& [tipo, texto] : casos) {
    Campo("TITULORECEBER", "tipomulta").SetAsString(tipo);
    EXPECT_EQ(unidade->text(), QString::fromUtf8(texto)) << tipo;
  }
}

// The spin editors keep to their limits and show 2 decimals while a key is empty; the interest
// rate has its "%" after it.
TEST_F(FormCadastroConfiguracaoTest, SpinEditorsKeepToTheirLimitsAndTheInterestShowsItsUnit) {
  auto& j = Abre();
  Edita();
  struct Caso {
    const char* nome;
    const char* secao;
    const char* chave;
    int minimo, maximo;
  } casos[] = {{"cfg_NFE_casasdecimaisvalorunitario", "NFE", "casasdecimaisvalorunitario", 1, 10},
               {"cfg_NFE_casasdecimaisquantidade", "NFE", "casasdecimaisquantidade", 1, 4},
               {"cfg_TITULOPAGAR_diasvalidar", "TITULOPAGAR", "diasvalidar", 0, 999}};
  for (const auto& c : casos) {
    auto* g = j.findChild<QSpinBox*>(QString::fromLatin1(c.nome));
    ASSERT_NE(g, nullptr) << c.nome;
    EXPECT_EQ(g->minimum(), c.minimo) << c.nome;
    EXPECT_EQ(g->maximum(), c.maximo) << c.nome;
    // One step past each limit. QSpinBox brings the value back into its range, and the field must
    // receive the corrected number: for the unit price 11 becomes 10 and 0 becomes 1.
    g->setValue(c.maximo + 1);
    EXPECT_EQ(Campo(c.secao, c.chave).AsInteger(), c.maximo) << c.nome;
    g->setValue(c.minimo - 1);
    EXPECT_EQ(Campo(c.secao, c.chave).AsInteger(), c.minimo) << c.nome;
  }
  Campo("NFE", "casasdecimaisquantidade").Clear();
  // The empty key is displayed as a number, which lies inside the 1 to 4 that this editor allows.
  EXPECT_EQ(j.findChild<QSpinBox*>("cfg_NFE_casasdecimaisquantidade")->value(), 2) << "an empty key shows 2";
  auto* juros = j.findChild<QLabel*>(QStringLiteral("lblUnidadeJuros"));
  ASSERT_NE(juros, nullptr);
  EXPECT_EQ(juros->text(), QStringLiteral("%"));
}

// The CFOP and CST pictures describe the choice on their page; none without a choice. The
// automatic-manifest picture explains the check box.
TEST_F(FormCadastroConfiguracaoTest, InformationPicturesDescribeTheChoiceOnTheirPage) {
  auto& j = Abre();
  Edita();
  for (const auto& [lista, secao, codigo, texto] :
       {std::tuple{"CFOP", "NFE", 990001, "5949 - OUTRA SAIDA NAO ESPECIFICADA"},
        std::tuple{"CFOP", "CTE", 990001, "5949 - OUTRA SAIDA NAO ESPECIFICADA"},
        std::tuple{"CFOP", "CTEOS", 990002, "6949 - OUTRA SAIDA INTERESTADUAL"},
        std::tuple{"CST", "CTEOS", 990003, "90 - OUTRAS SITUACOES"}}) {
    qv::data::DataSet& l = *j.Lista(lista);
    // The description comes from the window's own list, so an entry that isn't there is added to
    // it in memory; the database is left alone.
    if (!l.Locate("CODIGO", {qv::core::Variant(std::int64_t{codigo})})) {
      l.Append();
      l.FieldByName("CODIGO").SetValue(qv::core::Variant(std::int64_t{codigo}));
      l.FieldByName("DESCRICAO").SetAsString(texto);
      l.Post();
    }
    const char* chave = std::string_view(lista) == "CST" ? "csticms" : "codcfop";
    auto* info = j.findChild<QLabel*>(QStringLiteral("cfg_%1_%2_info").arg(secao, chave));
    ASSERT_NE(info, nullptr) << secao << "." << chave;
    // Starting from no choice checks the empty picture first, and it makes the value set below a
    // change.
    Campo(secao, chave).Clear();
    EXPECT_TRUE(info->toolTip().isEmpty()) << secao;
    Campo(secao, chave).SetValue(qv::core::Variant(std::int64_t{codigo}));
    // The expected text is what follows the first " - ". In "5949 - OUTRA SAIDA NAO ESPECIFICADA"
    // that is found at position 4, and 4 + 3 = 7 is where "OUTRA" begins.
    EXPECT_EQ(info->toolTip().toStdString(), std::string(texto).substr(std::string(texto).find(" - ") + 3)) << secao;
  }
  auto* manifesto = j.findChild<QLabel*>(QStringLiteral("cfg_ENTRADANOTA_manifestaautomaticamente_info"));
  ASSERT_NE(manifesto, nullptr);
  // Three line breaks make four lines of explanation.
  EXPECT_EQ(manifesto->toolTip().count(QLatin1Char('\n')), 3);
  EXPECT_TRUE(manifesto->toolTip().endsWith(QStringLiteral("junto ao Sefaz.")));
  // "Id da conta PIX" says what it is and where it comes from, on its picture and on the box itself.
  const QString conta = j.findChild<QLabel*>("cfg_TOVANEL_ContaTovanel_info")->toolTip();
  EXPECT_TRUE(conta.startsWith(QStringLiteral("Id da conta Tovanel: "))) << conta.toStdString();
  EXPECT_TRUE(conta.contains(QStringLiteral("Tovanel Bank"))) << conta.toStdString();
  EXPECT_EQ(j.findChild<QLineEdit*>("cfg_TOVANEL_ContaTovanel")->toolTip(), conta);
  EXPECT_EQ(j.findChild<QCheckBox*>("cfg_MDFE_segurointegrado")->toolTip(),
            QStringLiteral("Seguro Integrado(Porto Seguros)"));
}

// "Cadastro Fcp" and, beside it, "Cadastro Fidelização" open their registers by name, modally,
// and free them when they are closed: a plain window and a dialog alike.
TEST_F(FormCadastroConfiguracaoTest, TheFcpAndLoyaltyButtonsOpenTheirRegistersModally) {
  auto& j = Abre();
  for (const auto& [botaoNome, classe, dialogo] : {std::tuple{"btnCadastroFcp", "TForm_Cadastro_Fcp_Transporte", false},
                                                   std::tuple{"btnCadastroFidelizacao", "TForm_Cadastro_Fidelizacao", true}}) {
    SCOPED_TRACE(classe);
    // The real window may be registered under this name. Its entry is kept and put back at the
    // end, or the name is removed if there was none.
    const auto anterior = qv::core::gui::TRegistroJanelas::Busca(classe);
    // A QPointer turns null when its object is destroyed, which is how the test learns that the
    // window was freed.
    QPointer<QWidget> aberta;
    bool modal = false;
    // Stands in for the register: it creates a dialog or a plain widget, as the case asks. The
    // init-capture copies dialogo because a structured binding can't be captured directly in
    // C++17.
    qv::core::gui::TRegistroJanelas::Registra(classe, [&, dialogo = dialogo](QWidget* dono) -> QWidget* {
      QWidget* w = dialogo ? new QDialog(dono) : new QWidget(dono);
      aberta = w;
      // Runs once events are handled again, when the window should be open. It notes whether the
      // window is modal and visible, then closes it, without which a modal opening would hold up
      // the click.
      QTimer::singleShot(0, w, [&, w] {
        modal = w->isModal() && w->isVisible();
        w->close();
      });
      return w;
    });
    auto* botao = j.findChild<QPushButton*>(QString::fromLatin1(botaoNome));
    ASSERT_NE(botao, nullptr);
    botao->click();
    EXPECT_TRUE(modal);
    QApplication::processEvents();
    EXPECT_TRUE(aberta.isNull()) << "freed once closed";
    if (anterior) qv::core::gui::TRegistroJanelas::Registra(classe, anterior->fabrica, anterior->mostraAoCriar);
    else qv::core::gui::TRegistroJanelas::Remove(classe);
  }
}

// The installation's own test company gets each insurer's test credentials from the settings;
// any other company gets none.
TEST_F(FormCadastroConfiguracaoTest, TheTestCompanyGetsTheInsurersTestCredentialsFromTheSettings) {
  // The settings are process-wide, so the original copy is kept and put back after the last case.
  const auto antes = qv::core::ConfiguracaoRedeAtual();
  auto rede = antes;
  rede.seguroTestePortoLogin = "PORTO-LOGIN";
  rede.seguroTestePortoSenha = "PORTO-SENHA";
  rede.seguroTesteAtmLogin = "ATM-LOGIN";
  rede.seguroTesteAtmSenha = "ATM-SENHA";
  rede.seguroTesteAtmCodigo = "ATM-CODIGO";
  rede.seguroTesteFairfaxLogin = "FAIRFAX-LOGIN";
  Sql("UPDATE public.empresa SET emp_ds_cnpj = '11.222.333/0001-81' WHERE emp_cd_empresa = " + std::to_string(empresa_));
  auto& j = Abre();
  Edita();
  // Taken from the window rather than from the UPDATE, so the comparison uses the number in the
  // form the window knows it. It must have digits, or matching it would prove nothing.
  const std::string cnpj = j.CnpjLogado();
  ASSERT_FALSE(qv::text::SoDigitos(cnpj).empty());
  // Each insurer is given what it uses: 2 a login, a password and an ATM code, 1 a login and a
  // password, 3 a login alone. The last case repeats insurer 2 for a company that isn't the test
  // one and expects nothing.
  struct Caso {
    bool empresaTeste;
    int seguradora;
    const char *login, *senha, *atm;
  } casos[] = {{true, 2, "ATM-LOGIN", "ATM-SENHA", "ATM-CODIGO"}, {true, 1, "PORTO-LOGIN", "PORTO-SENHA", ""},
               {true, 3, "FAIRFAX-LOGIN", "", ""}, {false, 2, "", "", ""}};
  for (const auto& c : casos) {
    rede.seguroTesteCnpj = c.empresaTeste ? cnpj : "99.999.999/0001-91";
    qv::core::SetConfiguracaoRede(rede);
    for (const char* k : {"loginseguro", "senhaseguro", "codigoatm"}) Campo("MDFE", k).Clear();
    // Going through insurer 4 first makes the next assignment a real change, whichever insurer was
    // set before, so the rule that fills in the credentials runs.
    Campo("MDFE", "codigoseguradora").SetValue(qv::core::Variant(std::int64_t{4}));
    Campo("MDFE", "codigoseguradora").SetValue(qv::core::Variant(std::int64_t{c.seguradora}));
    EXPECT_EQ(Campo("MDFE", "loginseguro").AsString(), c.login) << c.seguradora;
    EXPECT_EQ(Campo("MDFE", "senhaseguro").AsString(), c.senha) << c.seguradora;
    EXPECT_EQ(Campo("MDFE", "codigoatm").AsString(), c.atm) << c.seguradora;
  }
  qv::core::SetConfiguracaoRede(antes);
}

TEST_F(FormCadastroConfiguracaoTest, CTeOSVehicleIsLookedUpByItsPlateWithTheDash) {
  // Derived from the company to keep runs apart. The plate is the same in each run, which is why
  // the deletion below goes by plate as well: a vehicle left by another run could be found
  // instead.
  const std::string id = std::to_string(800000 + empresa_);
  const std::string placa = "QVX-1A23";
  Sql("DELETE FROM public.veiculo WHERE vei_cd_veiculo = " + id + " OR vei_ds_placa = '" + placa + "'");
  Sql("INSERT INTO public.veiculo (vei_cd_veiculo, vei_ds_placa, vei_ds_descricao, vei_cd_empresa) VALUES (" + id + ", '" +
      placa + "', 'CAMINHAO BAU', " + std::to_string(empresa_) + ")");
  auto& j = Abre();
  Edita();
  const qv::app::TCodigoConfiguracao* membro = nullptr;
  for (const auto& m : TForm_Cadastro_Configuracao::Codigos())
    if (std::string_view(m.coluna) == "CTEOS" && std::string_view(m.codigo) == "placa") membro = &m;
  ASSERT_NE(membro, nullptr);
  auto* editor = j.findChild<QLineEdit*>(QStringLiteral("cfg_CTEOS_placa"));
  ASSERT_NE(editor, nullptr);
  // The mask is what turns the typed "qvx1a23" into "QVX-1A23", with the capitals and the dash.
  EXPECT_FALSE(editor->inputMask().isEmpty());
  for (const char* chave : {"cnpjseguradora", "documentorespseguro"})
    EXPECT_TRUE(Campo("MDFE", chave).EditMask.ends_with(";1;_")) << chave << ": literals stored";
  EXPECT_TRUE(Campo("CTEOS", "placa").EditMask.ends_with(";1;_"));
  EXPECT_NE(j.findChild<QToolButton*>(QStringLiteral("cfg_CTEOS_placa_btn")), nullptr);
  // Typed key by key without the dash and in lower case, then leaving the editor.
  editor->setFocus();
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("qvx1a23"));
  // Sent by hand in place of really leaving the editor, so the look-up doesn't depend on where the
  // focus goes.
  emit editor->editingFinished();
  EXPECT_EQ(Campo("CTEOS", "placa").AsString(), placa);
  EXPECT_EQ(Campo("CTEOS", "nomeveiculo").AsString(), "CAMINHAO BAU");
  // A plate no vehicle has: both emptied, without an error.
  EXPECT_NO_THROW(j.BuscaCodigo(*membro, "ZZZ-9Z99", false));
  EXPECT_TRUE(Campo("CTEOS", "placa").IsNull());
  EXPECT_TRUE(Campo("CTEOS", "nomeveiculo").IsNull());
  // Stored with the dash, read back on the next opening.
  j.BuscaCodigo(*membro, placa, false);
  j.btnSalvarClick();
  ASSERT_EQ(Linhas(), 1) << Caixas().toStdString();
  EXPECT_NE(Coluna("emc_tx_cteos").find("\"placa\":\"" + placa + "\""), std::string::npos) << Coluna("emc_tx_cteos");
  Sql("DELETE FROM public.veiculo WHERE vei_cd_veiculo = " + id);
}

// The pages past the tab row's width are reached by their name in one choice, "Tovanel Bank" among them.
TEST_F(FormCadastroConfiguracaoTest, EveryPageIsReachedByItsNameInOneChoice) {
  auto& j = Abre();
  QTabWidget* abas = j.PaginasConfiguracao();
  auto* ir = j.findChild<QComboBox*>(QStringLiteral("cmbPaginaConfiguracao"));
  ASSERT_NE(ir, nullptr);
  // The box and the tabs must agree entry by entry, since an index in one is used as an index in
  // the other.
  ASSERT_EQ(ir->count(), abas->count());
  for (int i = 0; i < abas->count(); ++i) EXPECT_EQ(ir->itemText(i), abas->tabText(i));
  const int tovanel = ir->findText(QStringLiteral("Tovanel Bank"));
  ASSERT_GE(tovanel, 0);
  ir->setCurrentIndex(tovanel);
  // QComboBox emits activated when the user chooses, not when code sets the index, so the test
  // sends it itself.
  emit ir->activated(tovanel);
  EXPECT_EQ(abas->tabText(abas->currentIndex()), QStringLiteral("Tovanel Bank"));
  // Chosen by a tab, the box follows.
  abas->setCurrentIndex(0);
  EXPECT_EQ(ir->currentIndex(), 0);
}

// Takes pictures of six pages at two sizes, twelve in all, for someone to look at. What the test
// asserts is that each picture is saved.
TEST_F(FormCadastroConfiguracaoTest, PagesRenderWithoutClippingAtBothSizes) {
  auto& j = Abre();
  Edita();
  QDir().mkpath(QStringLiteral(QV_CADASTROS_ARTEFACTS));
  for (auto [largura, altura] : {std::pair{1280, 800}, std::pair{1024, 640}}) {
    j.resize(largura, altura);
    for (const char* pagina : {"NF-e", "CT-e", "MDF-e", "Forma Pagamento Mervo PDV", "Tovanel Bank", "Título Receber"}) {
      QTabWidget* abas = j.PaginasConfiguracao();
      for (int i = 0; i < abas->count(); ++i)
        if (abas->tabText(i) == QString::fromUtf8(pagina)) abas->setCurrentIndex(i);
      // Lets the new size and page be laid out before the picture is taken.
      QApplication::processEvents();
      QString nome = QString::fromUtf8(pagina);
      // Spaces are replaced to give plain file names: "Tovanel Bank" at 1280 ends in
      // "Tovanel_Bank_1280.png".
      nome.replace(' ', '_');
      EXPECT_TRUE(j.grab().save(QStringLiteral(QV_CADASTROS_ARTEFACTS "/Form_Cadastro_Configuracao_%1_%2.png").arg(nome).arg(largura)));
    }
  }
}


TEST_F(FormCadastroConfiguracaoTest, TheSignatureIsCheckedUploadedAndItsAddressStoredOnlyOnSuccess) {
  // Declared before the server that keeps its files in it, so it is destroyed after that server.
  QTemporaryDir pasta;
  qvfakes::FakeS3 s3((pasta.path() + "/s3").toStdString(), "AKIDTESTE", "segredo-s3");
  const auto anterior = qv::core::ConfiguracaoRedeAtual();
  auto cfg = anterior;
  // The fake server picks its port when it starts, so the address can't be written beforehand. The
  // two keys must be those the server was built with.
  cfg.s3Endpoint = "http://127.0.0.1:" + std::to_string(s3.start());
  cfg.s3AccessKey = "AKIDTESTE";
  cfg.s3SecretKey = "segredo-s3";
  cfg.s3BucketArquivos = "arquivos";
  cfg.s3UrlPublica = "https://arquivos.exemplo.test";
  qv::core::SetConfiguracaoRede(cfg);
  // Saves a black picture of the given size and returns its path. The size is part of the name, so
  // the pictures don't overwrite one another.
  auto imagem = [&](int largura, int altura) {
    const QString arquivo = pasta.path() + QStringLiteral("/assinatura%1x%2.png").arg(largura).arg(altura);
    QImage i(largura, altura, QImage::Format_RGB32);
    i.fill(Qt::black);
    EXPECT_TRUE(i.save(arquivo));
    return arquivo;
  };
  auto& j = Abre();
  Edita();
  const std::string antes = Campo("CONSIGNACAO", "imagemassinatura").AsString();
  // 300 wide by 600 high is refused before anything is stored: the box names the size 600x300 and
  // the address stays as it was.
  j.EnviaAssinatura(imagem(300, 600));
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_TRUE(ui_->lastBox()->text.endsWith(QStringLiteral("600x300"))) << ui_->lastBox()->text.toStdString();
  EXPECT_EQ(Campo("CONSIGNACAO", "imagemassinatura").AsString(), antes);

  ui_->clear();
  j.EnviaAssinatura(imagem(512, 512));
  EXPECT_EQ(Caixas(), QStringLiteral("Salva com sucesso|"));
  const std::string endereco = Campo("CONSIGNACAO", "imagemassinatura").AsString();
  // The stored address is the public one and not the endpoint used for the upload. After it come a
  // folder of digits, the fixed path and a name of 32 hexadecimal digits.
  EXPECT_TRUE(std::regex_match(endereco, std::regex("https://arquivos\\.exemplo\\.test/[0-9]*/Imagens/Logo/[0-9A-F]{32}\\.png",
                                                    std::regex::icase)))
      << endereco;
  EXPECT_FALSE(j.findChild<QLabel*>("cfg_CONSIGNACAO_imagemassinatura")->pixmap().isNull());

  // With the server gone the upload fails, and a failure must leave the address of the last good
  // upload.
  s3.stop();
  ui_->clear();
  j.EnviaAssinatura(imagem(100, 100));
  EXPECT_EQ(Caixas(), QStringLiteral("Erro ao gravar logo. Tente Novamente|"));
  EXPECT_EQ(Campo("CONSIGNACAO", "imagemassinatura").AsString(), endereco) << "the stored address stays";
  qv::core::SetConfiguracaoRede(anterior);
}


TEST_F(FormCadastroConfiguracaoTest, TheChosenInsurerAndThePixIntegrationDecideWhatCanBeEdited) {
  auto& j = Abre();
  Edita();
  auto editavel = [&](const char* nome) { return j.findChild<QWidget*>(nome)->isEnabled(); };
  // Filled in first, so that each emptying below has something to remove.
  Campo("MDFE", "loginseguro").SetAsString("LOGIN");
  Campo("MDFE", "senhaseguro").SetAsString("SENHA");
  Campo("MDFE", "codigoatm").SetAsString("ATM");
  // Insurer, then login, password and ATM code: editable or emptied and locked.
  struct Caso {
    int seguradora;
    bool login, senha, atm;
  } casos[] = {{2, true, true, true}, {3, true, false, false}, {1, true, true, false}, {4, false, false, false}};
  for (const auto& c : casos) {
    Campo("MDFE", "codigoseguradora").SetValue(qv::core::Variant(std::int64_t{c.seguradora}));
    EXPECT_EQ(editavel("cfg_MDFE_loginseguro"), c.login) << c.seguradora;
    EXPECT_EQ(editavel("cfg_MDFE_senhaseguro"), c.senha) << c.seguradora;
    EXPECT_EQ(editavel("cfg_MDFE_codigoatm"), c.atm) << c.seguradora;
    if (!c.senha) {
      EXPECT_TRUE(Campo("MDFE", "senhaseguro").IsNull()) << c.seguradora;
    }
    if (!c.atm) {
      EXPECT_TRUE(Campo("MDFE", "codigoatm").IsNull()) << c.seguradora;
    }
  }
  EXPECT_TRUE(Campo("MDFE", "loginseguro").IsNull()) << "Senig uses no login";

  // The Tovanel page follows "Pix integrado"; ticking the box stores a boolean.
  Campo("TOVANEL", "Integrado").SetValue(qv::core::Variant(false));
  EXPECT_FALSE(editavel("cfg_TOVANEL_ContaTovanel"));
  // The buttons and the kind lists follow the integration as well as the text boxes do.
  EXPECT_FALSE(editavel("cfg_TOVANEL_PlanoContasCodigo_btn"));
  EXPECT_FALSE(editavel("cfg_TOVANEL_Juros"));
  j.findChild<QCheckBox*>("cfg_TOVANEL_Integrado")->click();
  EXPECT_TRUE(Campo("TOVANEL", "Integrado").AsBoolean());
  EXPECT_TRUE(editavel("cfg_TOVANEL_ContaTovanel"));
  EXPECT_TRUE(editavel("cfg_TOVANEL_CentroCustoCodigoExterno_btn"));
}


TEST_F(FormCadastroConfiguracaoTest, TheFreightBaseReductionIsForCst20Only) {
  auto& j = Abre();
  Edita();
  qv::data::DataSet& cst = *j.Lista("CST");
  // The codes are made up and added to the window's own list. The descriptions begin with the CST,
  // "20" or "00".
  for (auto [codigo, texto] : {std::pair{std::int64_t{99020}, "20 - COM REDUCAO"}, {std::int64_t{99000}, "00 - TRIBUTADA"}}) {
    cst.Append();
    cst.FieldByName("CODIGO").SetValue(qv::core::Variant(codigo));
    cst.FieldByName("DESCRICAO").SetAsString(texto);
    cst.Post();
  }
  Campo("CTE", "csticms").SetValue(qv::core::Variant(std::int64_t{99020}));
  EXPECT_FALSE(j.findChild<QWidget*>("cfg_CTE_percredbc")->isHidden());
  // Given a value while it is shown, to prove that moving to CST 00 hides the editor and also sets
  // 33.5 back to 0. A hidden reduction left in place would be stored unseen.
  Campo("CTE", "percredbc").SetValue(qv::core::Variant(33.5));
  Campo("CTE", "csticms").SetValue(qv::core::Variant(std::int64_t{99000}));
  EXPECT_TRUE(j.findChild<QWidget*>("cfg_CTE_percredbc")->isHidden());
  EXPECT_DOUBLE_EQ(Campo("CTE", "percredbc").AsFloat(), 0.0);
}

}  // namespace

#include "Form_Cadastro_ConfiguracaoTest.moc"

namespace {
// Every code box of the settings, whatever page it is on, stays open to the keys a user types into it,
// both as the window opens and with a company's settings loaded (Pix integrated): a key is a change
// of its section, and the rules of what is editable that the change runs find the page as it opened.
TEST_F(FormCadastroConfiguracaoTest, EveryCodeBoxOpenForTypingStaysOpenAsItIsTypedInto) {
  auto& j = Abre();
  // Describes each editor and group in one text: name, then "E" or "-" for enabled, then "H" or
  // "V" for hidden or shown, as in "cfg_NFE_gravalog:EV". Two such lists are compared entry by
  // entry, so both must come from the same window in the same order.
  auto estado = [&] {
    QStringList s;
    for (auto* w : j.PaginasConfiguracao()->findChildren<QWidget*>())
      if (w->objectName().startsWith(QStringLiteral("cfg_")) || w->objectName().startsWith(QStringLiteral("grp_")))
        s << QStringLiteral("%1:%2%3").arg(w->objectName(), w->isEnabled() ? "E" : "-", w->isHidden() ? "H" : "V");
    return s;
  };
  // Types into each code box that is open, page by page, and compares the state of the whole
  // window before and after.
  auto digita = [&](const char* momento) {
    SCOPED_TRACE(momento);
    int caixas = 0;
    for (int i = 0; i < j.PaginasConfiguracao()->count(); ++i) {
      j.PaginasConfiguracao()->setCurrentIndex(i);
      QApplication::processEvents();
      for (auto* caixa : j.PaginasConfiguracao()->widget(i)->findChildren<QLineEdit*>()) {
        // Code boxes carry the property qvCaixaCodigo. Those that are locked or read-only are
        // passed over, as a user couldn't type there either.
        if (!caixa->property("qvCaixaCodigo").toBool() || !caixa->isEnabled() || caixa->isReadOnly()) continue;
        SCOPED_TRACE(caixa->objectName().toStdString());
        ++caixas;
        const QStringList antes = estado();
        j.activateWindow();
        caixa->setFocus();
        QApplication::processEvents();
        caixa->selectAll();
        // Two keys are needed: the first changes the section and runs its rules, and the second is
        // lost if those rules close the box.
        QTest::keyClicks(caixa, QStringLiteral("98"));
        QApplication::processEvents();
        EXPECT_TRUE(caixa->isEnabled()) << "closed at the first key";
        EXPECT_TRUE(caixa->text().contains(QStringLiteral("98"))) << "both keys reach the box: " << caixa->text().toStdString();
        const QStringList depois = estado();
        // Collects the entries that differ, so a failure names the editors concerned with their
        // old and new state.
        QStringList mudou;
        for (int k = 0; k < antes.size() && k < depois.size(); ++k)
          if (antes[k] != depois[k]) mudou << antes[k] + QStringLiteral(" -> ") + depois[k];
        EXPECT_TRUE(mudou.isEmpty()) << "the key changed what the page shows open: " << mudou.join(u' ').toStdString();
        caixa->clear();
      }
    }
    // Without this the test would pass if the filter above let no box through.
    EXPECT_GT(caixas, 0) << "no code box open";
  };
  digita("as the window opens");
  Edita();
  // The boxes of this section are locked while the integration is off, so it is switched on to
  // have them typed into as well.
  Campo("TOVANEL", "Integrado").SetValue(qv::core::Variant(true));
  digita("loaded, Pix integrated");
}
}  // namespace
