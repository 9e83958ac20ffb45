// The company window over the real server, the S3 and postal-code fakes: only the logged company
// changes, the logo's size and upload, CNAE list, accountant check, number paddings and look-ups.
#include "registers/janelas/Form_Cadastro_Empresa.h"

#include <QAction>
#include <QPushButton>
#include <QDateEdit>
#include <QComboBox>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <regex>

#include "core/net/Authorization.h"
#include "core/net/Configuracao.h"
#include "registers/tests/JanelasTeste.h"
#include "standins/Fakes.h"

namespace qv::registers::teste {

using qv::core::Variant;

namespace {

class Form_Cadastro_EmpresaTest : public JanelasDbTest {
 protected:
  void SetUp() override {
    JanelasDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
    Dono({"INSERT INTO auxiliares.tributacaopiscofins (tri_cd_tributacaopiscofins, tri_vl_tributacaopis, "
          "tri_vl_tributacaocofins) VALUES (1, 0.65, 3) ON CONFLICT DO NOTHING",
          "UPDATE empresa SET emp_cd_rede = " + r + ", emp_ds_fantasia = 'LOGADA', emp_ds_razao = 'LOGADA', "
          "emp_cd_tipoimposto = 1 WHERE emp_cd_empresa = " + e,
             "INSERT INTO empresa (emp_cd_empresa, emp_ds_fantasia, emp_ds_razao, emp_ds_cnpj, emp_cd_rede) VALUES (" +
                 std::to_string(rede_ + 1) + ", 'OUTRA', 'OUTRA', '11222333000262', " + r + ") ON CONFLICT DO NOTHING",
             "DELETE FROM contador WHERE con_cd_empresa = " + e, "DELETE FROM cnae WHERE cae_cd_empresa = " + e,
             "INSERT INTO auxiliares.cnae_tipo (can_cd_cnae, can_ds_descricao) VALUES (4711302, 'COMERCIO VAREJISTA') "
             "ON CONFLICT DO NOTHING"});
  }
  void TearDown() override {
    if (dao_) Dono({"DELETE FROM empresa WHERE emp_cd_empresa = " + std::to_string(rede_ + 1),
                    "DELETE FROM contador WHERE con_cd_empresa = " + std::to_string(empresa_),
                       "DELETE FROM cnae WHERE cae_cd_empresa = " + std::to_string(empresa_)});
    JanelasDbTest::TearDown();
  }
  TForm_Cadastro_Empresa& Edita(std::int64_t codigo) {
    auto& j = Abre<TForm_Cadastro_Empresa>();
    j.Pesquisar();
    EXPECT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(codigo)}));
    j.BT_EDITARClick();
    return j;
  }
  void Dono(std::initializer_list<std::string> sqls) {
    for (const auto& sql : sqls) {
      try {
        qvtest::ownerSql(*env_, sql);
      } catch (const std::exception& e) {
        ADD_FAILURE() << sql << ": " << e.what();
      }
    }
  }
  bool SalvarVisivel(TForm_Cadastro_Empresa& j) { return !j.findChild<QToolButton*>("btnSalvar")->isHidden(); }
  std::string Valor(const std::string& sql) {
    auto r = qvtest::ownerSql(*env_, sql);
    return r.empty() ? std::string("<nenhuma>") : r[0][0];
  }
};

TEST_F(Form_Cadastro_EmpresaTest, OnlyTheLoggedCompanyIsSavedAndTheSessionFollowsIt) {
  auto& outra = Edita(rede_ + 1);
  EXPECT_TRUE(Caixas().contains(QString::fromUtf8(TForm_Cadastro_Empresa::kMsgOutraEmpresa)));
  EXPECT_FALSE(SalvarVisivel(outra));
  ui_->clear();

  auto& j = Edita(empresa_);
  EXPECT_TRUE(ui_->boxes().empty()) << Caixas().toStdString();
  EXPECT_TRUE(SalvarVisivel(j));
  j.cdsDados.FieldByName("IGREJA").SetAsString("S");
  j.cdsDados.FieldByName("REGISTROESTADUAL").SetAsString("123");
  j.SaiRegistroEstadual();
  EXPECT_EQ(j.cdsDados.FieldByName("REGISTROESTADUAL").AsString(), std::string(22, '0') + "123");
  j.findChild<QLineEdit*>("edtTAF")->setText("1234567890123");
  EXPECT_FALSE(j.SaiTAF());
  EXPECT_TRUE(Caixas().contains(QString::fromUtf8(TForm_Cadastro_Empresa::kMsgTaf)));
  j.findChild<QLineEdit*>("edtTAF")->setText("77");
  EXPECT_TRUE(j.SaiTAF());
  EXPECT_EQ(j.cdsDados.FieldByName("TAF").AsString(), "000000000077");

  // Industry needs its activity; back to commerce clears it.
  j.cdsDados.FieldByName("TIPOEMPRESA").SetValue(Variant(std::int64_t{1}));
  EXPECT_TRUE(j.findChild<QWidget*>("lcbAtividadeIndustrial")->isVisible());
  ui_->clear();
  j.btnSalvarClick();
  EXPECT_EQ(Caixas(), QStringLiteral("Preencha o tipo de atividade industrial|"));
  j.cdsDados.FieldByName("ATIVIDADEINDUSTRIAL").SetValue(Variant(std::int64_t{3}));
  j.cdsDados.FieldByName("TIPOEMPRESA").SetValue(Variant(std::int64_t{0}));
  EXPECT_TRUE(j.cdsDados.FieldByName("ATIVIDADEINDUSTRIAL").IsNull());
  EXPECT_FALSE(j.findChild<QWidget*>("lcbAtividadeIndustrial")->isVisible());

  // CNAE: added once, the second time refused.
  ui_->clear();
  for (int i = 0; i < 2; ++i) {
    j.findChild<QLineEdit*>("edtCnae")->setText("4711302");
    j.BuscaCnae(false);
    j.AdicionaCnae();
  }
  EXPECT_EQ(j.cdsCnae.RecordCount(), 1);
  EXPECT_EQ(Caixas(), QString::fromUtf8(TForm_Cadastro_Empresa::kMsgCnaeCadastrado) + u'|');

  ui_->clear();
  j.btnSalvarClick();
  EXPECT_TRUE(ui_->boxes().empty()) << Caixas().toStdString();
  const std::string e = std::to_string(empresa_);
  EXPECT_EQ(Valor("SELECT emp_fl_igreja FROM empresa WHERE emp_cd_empresa = " + e), "S");
  EXPECT_EQ(Valor("SELECT emp_ds_taf FROM empresa WHERE emp_cd_empresa = " + e), "000000000077");
  EXPECT_EQ(Valor("SELECT cae_cd_cnaetipo FROM cnae WHERE cae_cd_empresa = " + e), "4711302");
  // The session's company row is read again at once: the main window's "Igreja" tab follows it.
  EXPECT_EQ(dao_->CampoEmpresa("IGREJA"), "S");
}

// The tax regime is a closed list picked by typing its caption: every letter reaches it, and the
// restart the change needs is said once the save went through, not in the middle of the typing.
TEST_F(Form_Cadastro_EmpresaTest, TheTaxRegimeTypedInFullIsSavedAndTheRestartIsSaidAfterTheSave) {
  Dono({"INSERT INTO auxiliares.tributacaopiscofins (tri_cd_tributacaopiscofins, tri_vl_tributacaopis, tri_vl_tributacaocofins, "
        "tri_ds_tributacao) VALUES (91, 0.65, 3, 'LUCRO PRESUMIDO TESTE'), (92, 1.65, 7.6, 'LUCRO REAL TESTE') "
        "ON CONFLICT DO NOTHING"});
  auto& j = Edita(empresa_);
  auto* lista = j.findChild<QComboBox*>(QStringLiteral("lcbTipoImposto"));
  ASSERT_NE(lista, nullptr);
  j.show();
  lista->setFocus();
  QTest::keyClicks(lista, QStringLiteral("LUCRO REAL TESTE"));
  EXPECT_EQ(j.cdsDados.FieldByName("TIPOIMPOSTO").AsInteger(), 92);
  EXPECT_FALSE(Caixas().contains(QStringLiteral("reiniciar"))) << Caixas().toStdString();
  ui_->answer(true);
  j.btnSalvarClick();
  EXPECT_EQ(Valor("SELECT emp_cd_tipoimposto FROM empresa WHERE emp_cd_empresa = " + std::to_string(empresa_)), "92")
      << Caixas().toStdString();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("é necessário reiniciar o sistema"))) << Caixas().toStdString();
  Dono({"UPDATE empresa SET emp_cd_tipoimposto = 1 WHERE emp_cd_empresa = " + std::to_string(empresa_),
        "DELETE FROM auxiliares.tributacaopiscofins WHERE tri_cd_tributacaopiscofins IN (91, 92)"});
}

TEST_F(Form_Cadastro_EmpresaTest, AnIncompleteAccountantIsRemovedWhenTheUserSaysSo) {
  Dono({"INSERT INTO contador (con_cd_contador, con_cd_empresa, con_ds_fantasia, con_ds_razao) VALUES (" +
           std::to_string(empresa_) + ", " + std::to_string(empresa_) + ", 'CONTA', 'CONTA')"});
  auto& j = Edita(empresa_);
  ASSERT_EQ(j.cdsContador.RecordCount(), 1);
  // No: nothing saved, the accountant stays.
  ui_->answer(false);
  j.btnSalvarClick();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Deseja gravar sem contador?")));
  EXPECT_EQ(j.cdsContador.RecordCount(), 1);
  ui_->clear();
  ui_->answer(true);
  j.btnSalvarClick();
  EXPECT_EQ(Valor("SELECT count(*) FROM contador WHERE con_cd_empresa = " + std::to_string(empresa_)), "0")
      << Caixas().toStdString();
}

TEST_F(Form_Cadastro_EmpresaTest, SavingWithTheAccountingIntegrationAsksTheWebApiForTheKey) {
  qvfakes::FakeWebApi api({{"11.222.333/0001-81", "ADMIN", "s3nha"}});
  auto cfg = qv::core::ConfiguracaoRedeAtual();
  cfg.webApiUrl = "http://127.0.0.1:" + std::to_string(api.start());
  qv::core::SetConfiguracaoRede(cfg);
  qv::core::GetAuthorization().CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
  const std::string e = std::to_string(empresa_);
  auto contador = [&](const char* usaDominio) {
    Dono({"DELETE FROM contador WHERE con_cd_empresa = " + e,
          "INSERT INTO contador (con_cd_contador, con_cd_empresa, con_ds_fantasia, con_ds_razao, con_ds_crc, con_ds_cnpj, "
          "con_ds_logradouro, con_ds_cep, con_ds_numero, con_ds_bairro, con_cd_municipio, con_ds_telefone1, con_ds_email, "
          "con_ds_cpf, con_ds_responsavel, con_fl_usa_dominio, con_ds_chave_identificacao_cliente) VALUES (" + e + ", " + e +
              ", 'CONTA', 'CONTA LTDA', 'ES-123', '11.444.777/0001-61', 'RUA A', '29050-410', '10', 'CENTRO', " +
              std::to_string(municipio_) + ", '(27)3333-4444', 'conta@conta.test', '111.444.777-35', 'ANA CONTADORA', '" +
              usaDominio + "', 'CLIENTE-1')"});
  };
  struct Caso {
    const char* usaDominio;
    int status;
    int pedidos;         // key requests the save makes
    const char* aviso;   // what the user is told (empty: nothing)
  } casos[] = {
      {"N", 201, 0, ""},
      {"S", 201, 1, ""},
      {"S", 406, 1, "Não foi possível gerar chave de integração, chave não pertence ao cnpj da empresa!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.usaDominio) + " " + std::to_string(c.status));
    contador(c.usaDominio);
    api.setIntegrationStatus(c.status);
    const int antes = api.integrationRequests();
    auto& j = Edita(empresa_);
    ASSERT_EQ(j.cdsContador.RecordCount(), 1);
    EXPECT_EQ(j.cdsContador.FieldByName("USADOMINIO").AsString(), c.usaDominio);
    ui_->clear();
    j.btnSalvarClick();
    EXPECT_EQ(api.integrationRequests() - antes, c.pedidos) << Caixas().toStdString();
    if (*c.aviso) EXPECT_TRUE(Caixas().contains(QString::fromUtf8(c.aviso))) << Caixas().toStdString();
    else EXPECT_TRUE(ui_->boxes().empty()) << Caixas().toStdString();
    // The company and its accountant are saved whatever the web API answers.
    EXPECT_EQ(Valor("SELECT con_fl_usa_dominio FROM contador WHERE con_cd_empresa = " + e), c.usaDominio);
  }
}

TEST_F(Form_Cadastro_EmpresaTest, TheLogoIsCheckedUploadedAndStoredOnlyOnSuccess) {
  QTemporaryDir pasta;
  qvfakes::FakeS3 s3((pasta.path() + "/s3").toStdString(), "AKIDTESTE", "segredo-s3");
  auto cfg = qv::core::ConfiguracaoRedeAtual();
  cfg.s3Endpoint = "http://127.0.0.1:" + std::to_string(s3.start());
  cfg.s3AccessKey = "AKIDTESTE";
  cfg.s3SecretKey = "segredo-s3";
  cfg.s3BucketArquivos = "arquivos";
  cfg.s3UrlPublica = "https://arquivos.exemplo.test";
  qv::core::SetConfiguracaoRede(cfg);
  auto imagem = [&](int largura, int altura) {
    const QString arquivo = pasta.path() + QStringLiteral("/logo%1x%2.png").arg(largura).arg(altura);
    QImage i(largura, altura, QImage::Format_RGB32);
    i.fill(Qt::darkBlue);
    EXPECT_TRUE(i.save(arquivo));
    return arquivo;
  };
  auto& j = Edita(empresa_);
  j.EnviaLogo(imagem(600, 400));
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_TRUE(ui_->lastBox()->text.endsWith(QStringLiteral("400x600"))) << ui_->lastBox()->text.toStdString();
  EXPECT_TRUE(j.cdsDados.FieldByName("LOGO_S3").IsNull());

  ui_->clear();
  j.EnviaLogo(imagem(512, 512));
  EXPECT_EQ(Caixas(), QStringLiteral("Salva com sucesso|"));
  const std::string endereco = j.cdsDados.FieldByName("LOGO_S3").AsString();
  std::smatch m;
  ASSERT_TRUE(std::regex_match(endereco, m,
                               std::regex("https://arquivos\\.exemplo\\.test/11222333000181/Imagens/Logo/([0-9A-F]{32})\\.png",
                                          std::regex::icase)))
      << endereco;
  bool guardado = false;
  for (const auto& f : std::filesystem::recursive_directory_iterator((pasta.path() + "/s3").toStdString()))
    guardado = guardado || f.path().filename().string().ends_with(m[1].str() + ".png");
  EXPECT_TRUE(guardado);

  // The storage refusing: the address stays the one that works.
  s3.stop();
  ui_->clear();
  j.EnviaLogo(imagem(100, 100));
  EXPECT_EQ(Caixas(), QStringLiteral("Erro ao gravar logo. Tente Novamente|"));
  EXPECT_EQ(j.cdsDados.FieldByName("LOGO_S3").AsString(), endereco);
  Foto(j, "Form_Cadastro_Empresa");
}

TEST_F(Form_Cadastro_EmpresaTest, PostalCodeAndMunicipalityFillTheAddress) {
  qvfakes::FakeCep cep;
  cep.add("29050410", "Vitória", "ES", std::to_string(municipio_), "Avenida Vitória", "Jucutuquara");
  auto cfg = qv::core::ConfiguracaoRedeAtual();
  cfg.cepUrl = "http://127.0.0.1:" + std::to_string(cep.start()) + "/ws/";
  qv::core::SetConfiguracaoRede(cfg);
  auto& j = Edita(empresa_);
  j.cdsDados.FieldByName("CEP").SetAsString("29050-410");
  ui_->answer(true);
  j.BuscaEnderecoCEP(false);
  EXPECT_EQ(j.cdsDados.FieldByName("ENDERECO").AsString(), "AVENIDA VITÓRIA");
  EXPECT_EQ(j.cdsDados.FieldByName("CODMUNICIPIO").AsInteger(), municipio_);
  EXPECT_EQ(j.cdsDados.FieldByName("UF").AsString(), "ES");

  // The accountant's: a town's general code answers its municipality alone (the service leaves the
  // street empty), so what the user typed of the street stays; a code the service does not know is
  // said with its field, and the address typed is kept.
  cep.addFaixa("37620000", "37620000", "Munhoz", "MG", "3143807");
  j.cdsContador.Append();
  j.cdsContador.FieldByName("LOGRADOURO").SetAsString("RUA DO CONTADOR");
  j.cdsContador.FieldByName("CEP").SetAsString("37620-000");
  ui_->clear();
  ui_->answer(true);
  j.BuscaEnderecoCEP(true);
  EXPECT_EQ(j.cdsContador.FieldByName("NOMEMUNICIPIO").AsString(), "MUNHOZ");
  EXPECT_EQ(j.cdsContador.FieldByName("CODMUNICIPIO").AsInteger(), 3143807);
  EXPECT_EQ(j.cdsContador.FieldByName("LOGRADOURO").AsString(), "RUA DO CONTADOR");
  EXPECT_EQ(Caixas(), QStringLiteral("Deseja buscar o endereço para o CEP informado?|"));
  j.cdsContador.FieldByName("CEP").SetAsString("99999-999");
  ui_->clear();
  ui_->answer(true);
  j.BuscaEnderecoCEP(true);
  EXPECT_EQ(Caixas(), QStringLiteral("Deseja buscar o endereço para o CEP informado?|O CEP 99999-999 (campo CEP do "
                                     "contador) não foi encontrado na consulta de CEP.\nConfira o CEP ou informe o "
                                     "endereço, o bairro e o município.|"));
  EXPECT_EQ(j.cdsContador.FieldByName("LOGRADOURO").AsString(), "RUA DO CONTADOR");
  EXPECT_EQ(j.cdsContador.FieldByName("CODMUNICIPIO").AsInteger(), 3143807);
  // The service out of reach says so too.
  cep.stop();
  ui_->clear();
  ui_->answer(true);
  j.BuscaEnderecoCEP(true);
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Não foi possível consultar o CEP 99999-999 (campo CEP do contador)")))
      << Caixas().toStdString();
  j.cdsContador.Cancel();

  // A municipality of the table by its code, for the accountant: no look-up window.
  j.cdsContador.Append();
  j.cdsContador.FieldByName("CODMUNICIPIO").SetValue(Variant(std::int64_t{municipio_}));
  j.SelecionaMunicipio(true, false);
  EXPECT_EQ(j.cdsContador.FieldByName("NOMEMUNICIPIO").AsString(), "MUNICIPIO TESTE");
}

// At 1024 px the company's CNPJ shows whole (it read "222.333/0001-81"), and so do its town and its
// registrations, also at the size the window opens with on a small screen (Minas Gerais' 13-digit
// state registration showed only its last 11).
TEST_F(Form_Cadastro_EmpresaTest, TheCnpjTheTownAndTheRegistrationsShowWhole) {
  auto& j = Edita(empresa_);
  j.show();
  j.cdsDados.FieldByName("CIDADE").SetAsString("SÃO JOSÉ DO ALEGRE");
  j.cdsDados.FieldByName("IE").SetAsString("0623079040081");
  j.cdsDados.FieldByName("IM").SetAsString("12345678901234");
  j.cdsDados.FieldByName("CODMUNICIPIO").SetAsString("3163201");
  // As the window opens, then at 1024 px.
  for (const bool larga : {false, true}) {
    if (larga) j.resize(1024, 640);
    QApplication::processEvents();
    for (const char* nome : {"edtCNPJ", "edtCidade", "edtIE", "edtIM", "edtCodMunicipio"}) {
      auto* e = j.findChild<QLineEdit*>(QString::fromLatin1(nome));
      ASSERT_NE(e, nullptr) << nome;
      ASSERT_FALSE(e->text().isEmpty()) << nome;
      const int texto = e->fontMetrics().horizontalAdvance(e->text());
      EXPECT_GE(e->width() - 8, texto) << nome << ": " << e->text().toStdString() << " at " << j.width() << " px";
    }
  }
}

TEST_F(Form_Cadastro_EmpresaTest, TheAccountantsDocumentsAndPhonesAreTypedInTheirForms) {
  auto& j = Edita(empresa_);
  struct Caso {
    const char* editor;
    const char* campo;
    const char* mascara;
  } casos[] = {{"edtContadorCNPJ", "CNPJ", "99.999.999/9999-99"},
               {"edtContadorCPF", "CPF", "999.999.999-99"},
               {"edtContadorTelefone1", "TELEFONE1", "(99)9999-9999"},
               {"edtContadorTelefone2", "TELEFONE2", "(99)9999-9999"}};
  for (const auto& c : casos) {
    EXPECT_TRUE(j.cdsContador.FieldByName(c.campo).EditMask.ends_with(";1")) << c.campo << ": literals stored";
    auto* e = j.findChild<QLineEdit*>(c.editor);
    ASSERT_NE(e, nullptr) << c.editor;
    QString forma = e->inputMask().section(';', 0, 0);
    forma.remove('\\');
    // The editor's mask writes the stored form's digit places as 0.
    EXPECT_EQ(forma, QString::fromUtf8(c.mascara).replace('9', '0')) << c.editor;
  }
  for (auto [largura, altura] : {std::pair{1280, 800}, std::pair{1024, 640}}) {
    j.resize(largura, altura);
    for (auto* abas : j.findChildren<QTabWidget*>())
      for (int i = 0; i < abas->count(); ++i)
        if (abas->tabText(i) == QStringLiteral("Dados do Contador")) abas->setCurrentIndex(i);
    Foto(j, largura == 1280 ? "Form_Cadastro_Empresa_Contador_1280" : "Form_Cadastro_Empresa_Contador_1024");
  }
}

// Both CEP boxes take the eight digits typed into their mask, and Enter then looks the code up: the
// company's box got its mask from its dataset after the window was built, and a digits-only rule
// decided then refused the mask's dash, so Enter never reached the look-up.
TEST_F(Form_Cadastro_EmpresaTest, EachCepBoxTakesTheDigitsTypedAndEnterLooksThemUp) {
  auto& j = Edita(empresa_);
  j.show();
  for (auto* abas : j.findChildren<QTabWidget*>())
    for (int i = 0; i < abas->count(); ++i)
      if (abas->tabText(i) == QStringLiteral("Dados do Contador")) abas->setCurrentIndex(i);
  for (const char* nome : {"edtCEP", "edtContadorCEP"}) {
    auto* e = j.findChild<QLineEdit*>(nome);
    ASSERT_NE(e, nullptr) << nome;
    for (auto* abas : j.findChildren<QTabWidget*>())
      for (int i = 0; i < abas->count(); ++i)
        if (abas->widget(i)->isAncestorOf(e)) abas->setCurrentIndex(i);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("37510000"));
    EXPECT_EQ(e->text(), QStringLiteral("37510-000")) << nome;
    EXPECT_TRUE(e->hasAcceptableInput()) << nome;
    ui_->clear();
    ui_->answer(false);
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(Caixas(), QStringLiteral("Deseja buscar o endereço para o CEP informado?|")) << nome;
  }
}

// The company phone holds a land line or a 9-digit mobile as typed, with the area code in brackets or not
// (ANATEL's numbering: a two-digit area code, eight digits for a land line, nine starting with 9 for a
// mobile); other texts are marked, and the mark says the forms it takes.
TEST_F(Form_Cadastro_EmpresaTest, TheCompanyPhoneTakesALandLineOrAMobileAndMarksOtherTexts) {
  auto& j = Edita(empresa_);
  auto* e = j.findChild<QLineEdit*>("edtTelefone");
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->inputMask().isEmpty());
  auto* marca = e->findChild<QAction*>("actTelefoneInvalido");
  ASSERT_NE(marca, nullptr);
  EXPECT_NE(marca->toolTip().indexOf(QStringLiteral("(11) 3333-4444")), -1) << marca->toolTip().toStdString();
  const std::pair<const char*, bool> casos[] = {
      {"(11)3333-4444", true},   {"1133334444", true},      {"(11) 3333-4444", true}, {"(11)98765-4321", true},
      {"11987654321", true},     {"(11) 98765-4321", true}, {"(11)8765-432", false},  {"(11)88765-4321", false},
      {"113333444", false},      {"(11)  3333-4444", false}, {"(1)3333-4444", false},  {"11-3333-4444", false},
      {"", true}};
  for (const auto& [texto, valido] : casos) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, QString::fromUtf8(texto));
    EXPECT_EQ(marca->isVisible(), !valido) << texto;
    EXPECT_EQ(j.cdsDados.FieldByName("TELEFONE").AsString(), texto) << "kept as typed";
  }
}

// A Simples Nacional company's regime of the IBS and the CBS by period (page "IBS/CBS"): the option for
// the regular regime of the half-year from 01/01/2027 and, after it, the IBS and the CBS inside the DAS
// from 01/07/2027, typed through the page and saved with the company; the database refuses an option
// that does not start a half-year and a period over another's days, each naming what is wrong, and
// nothing of the refused save is kept. A company of the regular regimes has no such page.
TEST_F(Form_Cadastro_EmpresaTest, ASimplesCompanysIbsCbsRegimeIsKeptByPeriodWithItsRules) {
  const std::string e = std::to_string(empresa_);
  Dono({"UPDATE empresa SET emp_cd_tipoimposto = 3 WHERE emp_cd_empresa = " + e,
        "DELETE FROM empresa_regime_ibscbs WHERE eri_cd_empresa = " + e});
  auto& j = Edita(empresa_);
  auto* paginas = j.Paginas();
  const int aba = paginas->indexOf(j.findChild<QWidget*>("tsRegimeIbsCbs"));
  ASSERT_GE(aba, 0);
  EXPECT_TRUE(paginas->isTabVisible(aba));
  EXPECT_EQ(paginas->tabText(aba), QStringLiteral("IBS/CBS"));
  paginas->setCurrentIndex(aba);
  QApplication::processEvents();
  auto* inicio = j.findChild<QDateEdit*>("edtInicioRegimeIbsCbs");
  auto* fim = j.findChild<QDateEdit*>("edtFimRegimeIbsCbs");
  auto* regime = j.findChild<QComboBox*>("lcbRegimeIbsCbs");
  ASSERT_TRUE(inicio && fim && regime);
  const auto escolhe = [&](const char* texto) {
    const int i = regime->findText(QString::fromUtf8(texto));
    ASSERT_GE(i, 0) << texto;
    regime->setCurrentIndex(i);
    emit regime->activated(i);
  };
  const auto salva = [&] {
    ui_->clear();
    j.btnSalvarClick();
    QApplication::processEvents();
    return Caixas().toStdString();
  };
  const auto periodos = [&] {
    std::string r;
    for (const auto& l : qvtest::ownerSql(*env_, "SELECT to_char(eri_dt_inicio, 'DD/MM/YYYY'), coalesce(to_char(eri_dt_fim, "
                                                 "'DD/MM/YYYY'), '-'), eri_cd_regime FROM empresa_regime_ibscbs WHERE "
                                                 "eri_cd_empresa = " + e + " ORDER BY eri_dt_inicio"))
      r += l[0] + " " + l[1] + " " + l[2] + "\n";
    return r;
  };

  // The option offered first, from the next half-year; typed from March: refused, naming the rule.
  QTest::mouseClick(j.findChild<QPushButton*>("btnIncluirRegimeIbsCbs"), Qt::LeftButton);
  EXPECT_EQ(regime->currentText(), QStringLiteral("IBS e CBS pelo regime regular (opção)"));
  inicio->setDate(QDate(2027, 3, 1));
  fim->setDate(QDate(2027, 6, 30));
  EXPECT_NE(salva().find("A opção pelo regime regular do IBS e da CBS vale por semestre: o Início deve ser 01/01 ou "
                         "01/07"), std::string::npos);
  EXPECT_EQ(periodos(), "");

  inicio->setDate(QDate(2027, 1, 1));
  QTest::mouseClick(j.findChild<QPushButton*>("btnIncluirRegimeIbsCbs"), Qt::LeftButton);
  EXPECT_EQ(inicio->date(), QDate(2027, 7, 1)) << "the day after the last period's end";
  escolhe("IBS e CBS no DAS");
  EXPECT_EQ(salva(), "");
  EXPECT_EQ(periodos(), "01/01/2027 30/06/2027 3\n01/07/2027 - 1\n");

  // A period over the option's days: refused, the two saved kept.
  auto& k = Edita(empresa_);
  EXPECT_EQ(k.cdsRegimeIbsCbs.RecordCount(), 2);
  k.Paginas()->setCurrentIndex(aba);
  QTest::mouseClick(k.findChild<QPushButton*>("btnIncluirRegimeIbsCbs"), Qt::LeftButton);
  auto* inicio2 = k.findChild<QDateEdit*>("edtInicioRegimeIbsCbs");
  auto* regime2 = k.findChild<QComboBox*>("lcbRegimeIbsCbs");
  const int noDas = regime2->findText(QStringLiteral("IBS e CBS no DAS"));
  regime2->setCurrentIndex(noDas);
  emit regime2->activated(noDas);
  inicio2->setDate(QDate(2027, 5, 1));
  k.findChild<QDateEdit*>("edtFimRegimeIbsCbs")->setDate(QDate(2027, 5, 31));
  ui_->clear();
  k.btnSalvarClick();
  EXPECT_NE(Caixas().toStdString().find("O período do regime do IBS/CBS que começa em 01/05/2027 cobre dias de outro "
                                        "período da empresa."),
            std::string::npos)
      << Caixas().toStdString();
  EXPECT_EQ(periodos(), "01/01/2027 30/06/2027 3\n01/07/2027 - 1\n");
  k.grab().save(QStringLiteral(QV_REGISTERS_ARTEFACTS "/empresa-regime-ibscbs-1024x640.png"));
  k.CancelaEdicao();

  // The regular regimes' companies have no such page.
  Dono({"UPDATE empresa SET emp_cd_tipoimposto = 1 WHERE emp_cd_empresa = " + e,
        "DELETE FROM empresa_regime_ibscbs WHERE eri_cd_empresa = " + e});
  auto& normal = Edita(empresa_);
  EXPECT_FALSE(normal.Paginas()->isTabVisible(aba));
}

}  // namespace

}  // namespace qv::registers::teste
