// The configuration window over the real server: defaults for a company without a row, the first
// save inserting and the next updating it, sections it does not show left alone, another
// workstation's save refused with the values kept, secrets never stored in clear.
#include "app/cadastros/Form_Cadastro_Configuracao.h"

#include <QDialog>
#include <QDir>
#include <QStringList>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include "app/cadastros/tests/CadastrosTeste.h"
#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/PadroesConfiguracao.h"
#include "core/gui/RegistroJanelas.h"

using qv::app::TEmpresaConfiguracao;
using qv::app::TForm_Cadastro_Configuracao;

namespace {

// Stands in for the finance module's chart-of-accounts window, which the window opens by name.
class PlanoContaFalso : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;
  Q_INVOKABLE void Pesquisar(const std::string& t) { tipo = t; }
  Q_INVOKABLE QStringList Resultado() const { return resposta; }
  int exec() override { return resposta.isEmpty() ? Rejected : Accepted; }
  static inline std::string tipo;
  static inline QStringList resposta;
};

class FormCadastroConfiguracaoTest : public qv::app::teste::CadastrosDbTest {
 protected:
  void SetUp() override {
    CadastrosDbTest::SetUp();
    auto p = qv::app::PadroesConfiguracaoAtual();
    p.chaveSegredos = "chave do teste da janela";
    qv::app::SetPadroesConfiguracao(p);
  }
  void Fecha() override {
    janela_.reset();
    qv::app::SetPadroesConfiguracao({});
  }
  TForm_Cadastro_Configuracao& Abre() {
    janela_ = std::make_unique<TForm_Cadastro_Configuracao>();
    janela_->resize(1024, 640);
    janela_->show();
    QApplication::processEvents();
    return *janela_;
  }
  void Edita() {
    janela_->Pesquisar();
    ASSERT_TRUE(janela_->cdsPesquisa.Locate("CODIGO", {qv::core::Variant(empresa_)}));
    janela_->BT_EDITARClick();
  }
  qv::data::Field& Campo(const char* secao, const char* chave) { return janela_->Secao(secao)->FieldByName(chave); }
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

}  // namespace

TEST_F(FormCadastroConfiguracaoTest, DefaultsFirstInsertThenUpdateAndTheOtherSectionsStay) {
  auto& j = Abre();
  ASSERT_EQ(TForm_Cadastro_Configuracao::Paginas().size(), 24u);
  EXPECT_EQ(j.PaginasConfiguracao()->count(), 24);
  EXPECT_EQ(j.PaginasConfiguracao()->tabText(4), QStringLiteral("Entrada de Notas"));
  EXPECT_EQ(TForm_Cadastro_Configuracao::SecoesGravadas().size(), 24u);
  Edita();
  ASSERT_TRUE(j.Incluindo) << "no row yet";
  EXPECT_DOUBLE_EQ(Campo("CTE", "aliquotaicms").AsFloat(), TEmpresaConfiguracao().CTe().aliquotaicms());
  Campo("NFE", "aliquotasupersimples").SetValue(qv::core::Variant(2.5));
  Campo("NFE", "gravalog").SetValue(qv::core::Variant(true));
  Campo("NFSE", "senha").SetAsString("SEGREDO-NFSE");
  const std::string termos = "Cláusula 1ª: \"devolução\" em 30 dias;\nCláusula 2ª: C:\\pasta\\termo.pdf";
  Campo("CONSIGNACAO", "termocontrato").SetAsString(termos);
  j.btnSalvarClick();
  ASSERT_EQ(Linhas(), 1) << Caixas().toStdString();
  const std::string nfe = Coluna("emc_tx_nfe");
  EXPECT_NE(nfe.find("\"aliquotasupersimples\":\"2.5\""), std::string::npos) << nfe;
  EXPECT_NE(nfe.find("\"gravalog\":\"True\""), std::string::npos) << nfe;
  EXPECT_EQ(Coluna("emc_tx_nfse").find("SEGREDO-NFSE"), std::string::npos) << "a secret is stored encrypted";
  // The session's copy follows at once.
  ASSERT_NE(qv::app::TControleLogin::ConfiguracaoEmpresa(), nullptr);
  EXPECT_DOUBLE_EQ(qv::app::TControleLogin::ConfiguracaoEmpresa()->NFe().aliquotasupersimples(), 2.5);

  // Texts the window does not show stay as they are.
  Sql("UPDATE public.empresa_configuracao SET emc_tx_spedfiscal = '{\"x\":\"1\"}', emc_tx_manifesto = '{\"y\":\"2\"}' "
      "WHERE emc_cd_empresa = " + std::to_string(empresa_));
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
  EXPECT_EQ(Coluna("emc_tx_spedfiscal"), "{\"x\":\"1\"}");
  EXPECT_EQ(Coluna("emc_tx_manifesto"), "{\"y\":\"2\"}");

  Edita();
  QDir().mkpath(QStringLiteral(QV_CADASTROS_ARTEFACTS));
  EXPECT_TRUE(j.grab().save(QStringLiteral(QV_CADASTROS_ARTEFACTS "/Form_Cadastro_Configuracao.png")));
}

TEST_F(FormCadastroConfiguracaoTest, AnotherWorkstationsSaveInBetweenIsRefusedAndTheValuesKept) {
  auto& j = Abre();
  Edita();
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
  ui_->clear();
  j.btnSalvarClick();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("alterada em outra estação"))) << Caixas().toStdString();
  EXPECT_DOUBLE_EQ(Campo("NFE", "aliquotasupersimples").AsFloat(), 7.5);
  EXPECT_NE(Coluna("emc_tx_nfe").find("\"1.5\""), std::string::npos) << "the other save stands";
}

TEST_F(FormCadastroConfiguracaoTest, AnotherCompanysConfigurationIsOnlyShown) {
  const std::string outra = std::to_string(empresa_ + 1), e = std::to_string(empresa_);
  Sql("DELETE FROM public.empresa WHERE emp_cd_empresa = " + outra);
  Sql("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + outra + ", 'OUTRA', " + e + ")");
  auto& j = Abre();
  j.Pesquisar();
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {qv::core::Variant(empresa_ + 1)}));
  j.BT_EDITARClick();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("apenas consultar!")));
  EXPECT_TRUE(j.findChild<QToolButton*>("btnSalvar")->isHidden());
  Sql("DELETE FROM public.empresa WHERE emp_cd_empresa = " + outra);
}

TEST_F(FormCadastroConfiguracaoTest, TovanelIsCheckedOnlyWhenIntegratedAndTakesTheKeyOfItsPixAccount) {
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
  EXPECT_EQ(TForm_Cadastro_Configuracao::ValidaTovanel(t),
            (std::vector<std::string>{"Conta Pix não informada!", "Plano Contas Taxas não informado!",
                                      "Plano Contas não informado!", "ID da conta PIX não informada!",
                                      "Centro Custo não informado!", "Centro Custo Taxa não informado!"}));
  j.btnSalvarClick();
  EXPECT_EQ(Linhas(), 0);
  ASSERT_FALSE(ui_->boxes().empty());
  EXPECT_EQ(ui_->boxes().back().caption, QStringLiteral("Tovanel"));

  for (auto [campo, valor] : {std::pair{"PlanoContasTaxa", 1}, {"PlanoContas", 2}, {"CentroCusto", 3}, {"CentroCustoTaxa", 4}})
    t.FieldByName(campo).SetValue(qv::core::Variant(std::int64_t{valor}));
  t.FieldByName("ContaTovanel").SetAsString("ID-1");
  // An account that is not a Pix account: no key, and the save refused.
  t.FieldByName("ContaRecebimento").SetValue(qv::core::Variant(std::int64_t{999999999}));
  t.FieldByName("Chave").SetAsString("chave-antiga");
  ui_->clear();
  j.btnSalvarClick();
  EXPECT_EQ(Caixas(), QStringLiteral("Conta Pix não informada!|"));
  EXPECT_TRUE(t.FieldByName("Chave").IsNull());
  EXPECT_EQ(Linhas(), 0);

  t.FieldByName("ContaRecebimento").SetValue(qv::core::Variant(std::stoll(conta)));
  t.FieldByName("TipoJuros").SetAsString("99 TIPO ANTIGO");  // no longer offered by the provider
  QApplication::processEvents();
  ui_->clear();
  j.btnSalvarClick();
  ASSERT_EQ(Linhas(), 1) << Caixas().toStdString();
  EXPECT_NE(Coluna("emc_tx_tovanel").find("\"TipoJuros\":\"99 TIPO ANTIGO\""), std::string::npos) << "a stored kind is kept";
  EXPECT_NE(Coluna("emc_tx_tovanel").find("\"Chave\":\"chave@pix.test\""), std::string::npos) << Coluna("emc_tx_tovanel");
  Sql("DELETE FROM public.conta WHERE con_cd_conta = " + conta);
}

TEST_F(FormCadastroConfiguracaoTest, ChartOfAccountsPickersOpenTheFinanceWindowByNameAndFillTheirTriple) {
  qv::core::gui::TRegistroJanelas::Registra<PlanoContaFalso>("TForm_Pesquisa_PlanoConta", false);
  auto& j = Abre();
  Edita();
  for (const auto& m : TForm_Cadastro_Configuracao::PlanosConta()) {
    auto* ds = j.Secao(m.coluna);
    ASSERT_NE(ds, nullptr) << m.coluna;
    for (const char* campo : {m.identificador, m.codigo, m.descricao})
      EXPECT_NE(ds->FindField(campo), nullptr) << m.coluna << "." << campo;
    EXPECT_NE(j.findChild<QToolButton*>(QStringLiteral("cfg_%1_%2_btn").arg(m.coluna, m.codigo)), nullptr) << m.codigo;
  }
  const auto& taxa = TForm_Cadastro_Configuracao::PlanosConta().back();
  PlanoContaFalso::resposta = {"42", "2.01.003", "TARIFAS BANCARIAS"};
  j.EscolhePlanoConta(taxa);
  EXPECT_EQ(PlanoContaFalso::tipo, "S");
  EXPECT_EQ(Campo("TOVANEL", "PlanoContasTaxa").AsInteger(), 42);
  EXPECT_EQ(Campo("TOVANEL", "PlanoContasTaxaCodigo").AsString(), "2.01.003");
  EXPECT_EQ(Campo("TOVANEL", "PlanoContasTaxaDescricao").AsString(), "TARIFAS BANCARIAS");
  // Cancelled: the whole triple is cleared, never the identifier of the previous account with a new text.
  PlanoContaFalso::resposta = {"0", "", ""};
  j.EscolhePlanoConta(taxa);
  EXPECT_EQ(Campo("TOVANEL", "PlanoContasTaxa").AsInteger(), 0);
  EXPECT_TRUE(Campo("TOVANEL", "PlanoContasTaxaCodigo").IsNull());
  EXPECT_TRUE(Campo("TOVANEL", "PlanoContasTaxaDescricao").IsNull());
  qv::core::gui::TRegistroJanelas::Remove("TForm_Pesquisa_PlanoConta");
}


TEST_F(FormCadastroConfiguracaoTest, HomologationIsRefusedOnceTheCompanyIssuedInProduction) {
  const std::string e = std::to_string(empresa_);
  auto mdfe = [&](int n, const char* status) {
    Sql("INSERT INTO public.mdfe (mdfe_cd_mdfe, mdfe_cd_empresa, mdfe_cd_ambiente, mdfe_fl_status) VALUES (" +
        std::to_string(empresa_ * 10 + n) + ", " + e + ", 1, '" + status + "')");
  };
  Sql("DELETE FROM public.mdfe WHERE mdfe_cd_empresa = " + e);
  mdfe(1, "G");  // a document never sent does not count
  auto& j = Abre();
  Edita();
  struct Caso {
    const char* coluna;
    bool aceito;
  } casos[] = {{"NFE", true}, {"MDFE", true}};
  for (const auto& c : casos) {
    Campo(c.coluna, "ambiente").SetValue(qv::core::Variant(std::int64_t{2}));
    EXPECT_EQ(j.VerificaDocumentoProducao(c.coluna), c.aceito) << c.coluna;
    EXPECT_EQ(Campo(c.coluna, "ambiente").AsInteger(), 2) << c.coluna;
  }
  mdfe(2, "A");
  Campo("MDFE", "ambiente").SetValue(qv::core::Variant(std::int64_t{2}));
  EXPECT_FALSE(j.VerificaDocumentoProducao("MDFE"));
  EXPECT_EQ(Campo("MDFE", "ambiente").AsInteger(), 1);
  EXPECT_FALSE(j.findChild<QWidget*>("cfg_MDFE_ambiente")->isEnabled());
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Já existe documento emitido em produção!")));
  // Loading again enables the choice once more.
  Edita();
  EXPECT_TRUE(j.findChild<QWidget*>("cfg_MDFE_ambiente")->isEnabled());
  Sql("DELETE FROM public.mdfe WHERE mdfe_cd_empresa = " + e);
}


TEST_F(FormCadastroConfiguracaoTest, TheTovanelCostCentresAreLookedUpByCodeAndClearedWholeWhenNotFound) {
  const std::string e = std::to_string(empresa_);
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
  j.BuscaCentroCusto(true, qv::core::Variant(std::string("  ")), false);
  EXPECT_TRUE(ui_->boxes().empty());
  EXPECT_EQ(Campo("TOVANEL", "CentroCustoTaxaDescricao").AsString(), "");
  Sql("DELETE FROM public.centro_custo WHERE cec_cd_empresa = " + e);
}

#include "Form_Cadastro_ConfiguracaoTest.moc"
