// The login window's registration page against the real server: a new company typed in by its CNPJ
// is registered and is offered in this workstation's company list afterwards; a new company known
// to the maker's customer register is pre-filled from it.
#include "app/configuracao/PadroesConfiguracao.h"
#include "app/login/ControleEmpresa.h"
#include "app/login/Form_Tela_Login.h"
#include "app/login/ListaEmpresas.h"
#include "app/sessao/Sistema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Documentos.h"
#include "platform/ui/FakeUiService.h"
#include "standins/Fakes.h"

using qv::app::TControleEmpresa;
using qv::app::TListaEmpresas;

namespace cadastroempresatest_detail {

// A CNPJ no other test uses, with valid check digits, masked; the prefix tells the tests' CNPJs apart.
std::string CnpjNovo(int prefixo = 93) {
  char base[16];
  std::snprintf(base, sizeof base, "%02d%06d0001", prefixo, static_cast<int>(qvtest::uniqueNumber() % 1000000));
  std::string d = base;
  for (int k = 0; k < 2; ++k) {
    int soma = 0, peso = static_cast<int>(d.size()) - 7;
    for (char c : d) {
      soma += (c - '0') * peso;
      peso = peso == 2 ? 9 : peso - 1;
    }
    d += static_cast<char>('0' + (soma % 11 < 2 ? 0 : 11 - soma % 11));
  }
  return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12);
}

template <class P>
bool Espera(P pronto) {
  QElapsedTimer t;
  t.start();
  while (!pronto() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return pronto();
}

// The registration page's surroundings: the fixture's server as the session's, its one server
// standing for tenant 1, questions answered by the fake UI; all undone when it goes.
struct AmbienteCadastro {
  AmbienteCadastro(const qvtest::ServerEnv& env, const std::string& pasta)
      : mapeado((qv::datamodel::RegistraMapeamento(), true)), con(env, pasta) {
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    sistema.SetServidor(con.sessao->Servidor());
    qv::app::TSistema::SetInstancia(&sistema);
    qv::core::SetSessao(&sistema);
    TControleEmpresa::SetSelecaoServidor([](int t) { return t == 1; }, [] { return true; });
  }
  ~AmbienteCadastro() {
    TControleEmpresa::SetSelecaoServidor({}, {});
    qv::app::TSistema::SetInstancia(nullptr);
    qv::core::TDAOConexao::SetInstancia(nullptr);
  }
  AmbienteCadastro(const AmbienteCadastro&) = delete;
  AmbienteCadastro& operator=(const AmbienteCadastro&) = delete;

  bool mapeado;
  qvnettest::ConexaoTeste con;
  qv::app::TSistema sistema;
  qv::ui::ScopedFakeUi ui;
};

// Registers a new company through the page by the CNPJ that `digita` puts in its box; the box must
// then show `cnpj`, under which the company is saved and offered in the list afterwards.
void CadastraPelaPagina(const std::function<void(QLineEdit*)>& digita, const std::string& cnpj) {
  QV_REQUIRE_SERVER(env);
  AmbienteCadastro amb(*env, "qv_cadastro_empresa");
  // An empty list at this workstation: the window opens on the registration page.
  {
    qv::data::DataSet vazia;
    TListaEmpresas::CriaCampos(vazia);
    std::filesystem::create_directories(TListaEmpresas::Arquivo().parent_path());
    vazia.SaveToFile(TListaEmpresas::Arquivo());
  }
  const std::string rede = qvtest::uniqueName("REDE");
  // Logins are unique on the server, and other tests register users at the same time.
  const std::string login = qvtest::uniqueName("CAD");
  {
    qv::app::TForm_Tela_Login tela;
    tela.show();
    auto* paginas = tela.findChild<QStackedWidget*>("pgPrincipal");
    ASSERT_TRUE(Espera([&] { return paginas->currentWidget()->objectName() == "tabEmpresaCadastro"; }));
    auto* usuario = tela.findChild<QGroupBox*>("grpUsuario");
    EXPECT_FALSE(usuario->isVisibleTo(&tela));
    auto* edtCNPJ = tela.findChild<QLineEdit*>("edtCNPJ");
    digita(edtCNPJ);
    ASSERT_EQ(edtCNPJ->text().toStdString(), cnpj) << "the mask keeps its characters";
    edtCNPJ->setModified(true);
    emit edtCNPJ->editingFinished();
    ASSERT_TRUE(usuario->isVisibleTo(&tela)) << "not found: the form of a new company";
    EXPECT_TRUE(amb.ui->boxes().empty());
    // The form's first box, the network's name, takes the focus, so Tab walks the form in order.
    EXPECT_EQ(tela.focusWidget(), tela.findChild<QLineEdit*>("edtNomeRede"));
    auto* adicionar = tela.findChild<QPushButton*>("btnAdicionar");
    auto* falta = tela.findChild<QLabel*>("lblFaltaAdicionar");
    ASSERT_NE(falta, nullptr);
    // Pasting a long trade name stops at its column's size (80 in the mapping), and all of that is kept.
    EXPECT_EQ(tela.findChild<QLineEdit*>("edtFantasia")->maxLength(), 80);
    tela.findChild<QLineEdit*>("edtFantasia")->setText(QString(300, QLatin1Char('F')));
    const std::pair<const char*, std::string> campos[] = {
        {"edtRazao", "CADASTRADA PELA TELA LTDA"}, {"edtNome", "ADMINISTRADOR"}, {"edtLogin", login},
        {"edtSenhaCadastro", "SEGREDO"},           {"edtNomeRede", rede}};
    // While disabled, the button's tip names what is still missing, in the form's order.
    const char* const faltas[] = {
        "Falta preencher: Nome da Rede, Razão Social, Nome, Usuário, Senha.",
        "Falta preencher: Nome da Rede, Nome, Usuário, Senha.", "Falta preencher: Nome da Rede, Usuário, Senha.",
        "Falta preencher: Nome da Rede, Senha.", "Falta preencher: Nome da Rede."};
    int passo = 0;
    for (const auto& [nome, texto] : campos) {
      EXPECT_FALSE(adicionar->isEnabled()) << "before " << nome;
      EXPECT_EQ(adicionar->toolTip().toStdString(), faltas[passo]) << "before " << nome;
      // The same words on the screen beside the button.
      EXPECT_EQ(falta->text().toStdString(), faltas[passo++]) << "before " << nome;
      tela.findChild<QLineEdit*>(nome)->setText(QString::fromStdString(texto));
    }
    ASSERT_TRUE(adicionar->isEnabled());
    EXPECT_EQ(adicionar->toolTip(), QString());
    adicionar->click();
    for (const auto& b : amb.ui->boxes()) ADD_FAILURE() << b.text.toStdString();
  }
  qv::data::DataSet lista;
  ASSERT_TRUE(TListaEmpresas::Carrega(lista));
  ASSERT_TRUE(lista.Locate("CNPJ", {qv::data::Variant(cnpj)}));
  EXPECT_EQ(lista.FieldByName("RAZAO").AsString(), "CADASTRADA PELA TELA LTDA");
  EXPECT_EQ(lista.FieldByName("FANTASIA").AsString(), std::string(80, 'F'));
  EXPECT_EQ(lista.FieldByName("TENANTE").AsInteger(), 1);
  EXPECT_GT(lista.FieldByName("EMPRESA").AsInteger(), 0);
  EXPECT_EQ(lista.FieldByName("EMPRESA").AsInteger(), amb.sistema.IDEmpresa());
  EXPECT_EQ(qv::app::TControleLogin::Verifica(lista.FieldByName("EMPRESA").AsInteger(), login, "SEGREDO").resultado,
            qv::app::TVerificacaoLogin::Resultado::Aceito);

}

}  // namespace cadastroempresatest_detail

TEST(CadastroEmpresa, ANewCompanyRegisteredThroughThePageIsInTheCompanyListAfterwards) {
  using namespace cadastroempresatest_detail;
  const std::string cnpj = CnpjNovo();
  CadastraPelaPagina([&](QLineEdit* e) { e->setText(QString::fromStdString(cnpj)); }, cnpj);
}

// Since July 2026 a CNPJ may hold letters in its first 12 places; typed in lower case, the box
// shows and saves them in upper case.
TEST(CadastroEmpresa, AnAlphanumericCNPJTypedInLowerCaseIsRegistered) {
  using namespace cadastroempresatest_detail;
  std::string base = "QV" + std::to_string(1000000 + qvtest::uniqueNumber() % 1000000).substr(1) + "0001";
  base += static_cast<char>('0' + qv::text::DigitoModulo11(base));
  base += static_cast<char>('0' + qv::text::DigitoModulo11(base));
  ASSERT_TRUE(qv::text::ValidarCNPJ(base));
  const std::string cnpj = base.substr(0, 2) + "." + base.substr(2, 3) + "." + base.substr(5, 3) + "/" +
                           base.substr(8, 4) + "-" + base.substr(12);
  std::string minusculas = base;
  minusculas[0] = 'q';
  minusculas[1] = 'v';
  CadastraPelaPagina([&](QLineEdit* e) { QTest::keyClicks(e, QString::fromStdString(minusculas)); }, cnpj);
}

TEST(CadastroEmpresa, ANewCompanyKnownToTheCustomerRegisterIsPreFilledFromItAndRegistered) {
  using namespace cadastroempresatest_detail;
  QV_REQUIRE_SERVER(env);
  AmbienteCadastro amb(*env, "qv_cadastro_clientes");

  const std::string conhecida = CnpjNovo(94), propria = CnpjNovo(95), teste = CnpjNovo(96),
                    desconhecida = CnpjNovo(97), semCep = CnpjNovo(98);
  const std::string razao75 = "COMERCIO DE PECAS E SERVICOS AUTOMOTIVOS DO VALE DO PARAIBANA E REGIAO LTDA";
  ASSERT_EQ(razao75.size(), 75u);
  qvfakes::FakeCadastroClientes registro;
  registro.start();
  registro.setRows(nlohmann::json::array(
                       {{{"codigo", "1"}, {"cnpj", conhecida}, {"razao", razao75}, {"fantasia", "PECAS DO VALE"},
                         {"cep", "12200-000"}, {"cidade", "CIDADE DO CADASTRO"}, {"uf", "SP"},
                         {"regimeapuracao", "Lucro Presumido"}, {"telefone1", "+55 (12) 3333-44445"}, {"numero", "KM 12 DA RODOVIA, GALPAO 3"},
                         {"email", "departamento.financeiro.e.contabil@pecasdovaleautomotivos.com.br"},
                         {"representante", ""}},
                        {{"codigo", "2"}, {"cnpj", propria}, {"razao", "FORNECEDORA"}},
                        {{"codigo", "3"}, {"cnpj", teste}, {"razao", "EMPRESA DE TESTE"}},
                        {{"codigo", "4"}, {"cnpj", semCep}, {"razao", "SEM CEP"}, {"cep", "12999-999"},
                         {"cidade", "SAO JOSE DOS CAMPOS"}, {"uf", "SP"}}})
                       .dump());
  qvfakes::FakeCep cep;
  cep.start();
  cep.add("12200-000", "São José dos Campos", "SP", "3549904");
  auto rede = qv::core::ConfiguracaoRedeAtual();
  rede.cadastroClientesUrl = "http://127.0.0.1:" + std::to_string(registro.port()) + "/";
  rede.cepUrl = "http://127.0.0.1:" + std::to_string(cep.port()) + "/ws/";
  qv::core::SetConfiguracaoRede(rede);
  qv::app::PadroesConfiguracao padroes;
  padroes.cnpjEmpresaPropria = propria;
  padroes.cnpjEmpresaTeste = teste;
  qv::app::SetPadroesConfiguracao(padroes);
  {
    qv::data::DataSet vazia;
    TListaEmpresas::CriaCampos(vazia);
    std::filesystem::create_directories(TListaEmpresas::Arquivo().parent_path());
    vazia.SaveToFile(TListaEmpresas::Arquivo());
  }
  {
    qv::app::TForm_Tela_Login tela;
    tela.show();
    auto* paginas = tela.findChild<QStackedWidget*>("pgPrincipal");
    ASSERT_TRUE(Espera([&] { return paginas->currentWidget()->objectName() == "tabEmpresaCadastro"; }));
    auto* edtCNPJ = tela.findChild<QLineEdit*>("edtCNPJ");
    auto* edtRazao = tela.findChild<QLineEdit*>("edtRazao");
    auto* edtFantasia = tela.findChild<QLineEdit*>("edtFantasia");
    auto* usuario = tela.findChild<QGroupBox*>("grpUsuario");
    const auto& linha = tela.cdsCadastroEmpresa();
    auto pesquisa = [&](const std::string& cnpj) {
      edtCNPJ->setText(QString::fromStdString(cnpj));
      edtCNPJ->setModified(true);
      emit edtCNPJ->editingFinished();
    };

    pesquisa(conhecida);
    ASSERT_TRUE(amb.ui->boxes().empty()) << amb.ui->boxes().front().text.toStdString();
    ASSERT_TRUE(usuario->isVisibleTo(&tela));
    EXPECT_EQ(linha.FieldByName("RAZAO").AsString(), razao75);
    EXPECT_EQ(edtRazao->text().toStdString(), razao75);
    EXPECT_EQ(edtFantasia->text().toStdString(), "PECAS DO VALE");
    EXPECT_FALSE(edtRazao->isReadOnly());
    EXPECT_EQ(linha.FieldByName("CNPJ").AsString(), conhecida);
    EXPECT_EQ(linha.FieldByName("TIPOIMPOSTO").AsInteger(), 1);
    EXPECT_EQ(linha.FieldByName("CIDADE").AsString(), "São José dos Campos");
    EXPECT_EQ(linha.FieldByName("CODMUNICIPIO").AsInteger(), 3549904);
    EXPECT_EQ(linha.FieldByName("TELEFONE").AsString(), "+55 (12) 3333-4") << "cut to what the company keeps";
    EXPECT_EQ(linha.FieldByName("REPRESENTANTE").AsInteger(), 0);
    EXPECT_TRUE(linha.FieldByName("EMAIL").IsNull()) << "an address too long for the company is not cut short";
    // ... and the user is told what was left for the company's window.
    auto* aviso = tela.findChild<QLabel*>("lblAvisoCadastro");
    EXPECT_TRUE(aviso->isVisibleTo(&tela));
    EXPECT_EQ(aviso->text().toStdString(),
              "Do cadastro de clientes, não cabem na empresa e ficam para a janela da empresa: E-mail (64 "
              "caracteres; a empresa guarda 60).");
    EXPECT_EQ(linha.FieldByName("NOVA").AsString(), "S");
    EXPECT_EQ(linha.FieldByName("DATAINCLUSAO").AsDate(), qv::data::Date::Hoje());

    // The maker's own CNPJ: Yes takes the test company, No (the default) keeps what was typed.
    const std::pair<bool, std::string> respostas[] = {{true, teste}, {false, propria}};
    for (const auto& [sim, esperado] : respostas) {
      SCOPED_TRACE(sim ? "Yes" : "No");
      amb.ui->clear();
      if (sim) amb.ui->answer(true);
      pesquisa(propria);
      ASSERT_EQ(amb.ui->boxes().size(), 1u);
      EXPECT_EQ(amb.ui->boxes()[0].kind, qv::ui::MessageKind::Question);
      EXPECT_EQ(amb.ui->boxes()[0].text.toStdString(), qv::app::TForm_Tela_Login::kPerguntaEmpresaTeste);
      EXPECT_EQ(edtCNPJ->text().toStdString(), esperado);
      EXPECT_EQ(linha.FieldByName("CNPJ").AsString(), esperado);
      EXPECT_EQ(edtRazao->text().toStdString(), sim ? "EMPRESA DE TESTE" : "FORNECEDORA");
    }

    // Unknown to the register: the user names the company; the last customer's names are gone.
    amb.ui->clear();
    pesquisa(desconhecida);
    EXPECT_TRUE(amb.ui->boxes().empty());
    EXPECT_TRUE(usuario->isVisibleTo(&tela));
    EXPECT_TRUE(edtRazao->text().isEmpty());
    EXPECT_FALSE(tela.findChild<QLabel*>("lblAvisoCadastro")->isVisibleTo(&tela));
    EXPECT_EQ(linha.FieldByName("CNPJ").AsString(), desconhecida);
    EXPECT_TRUE(linha.FieldByName("RAZAO").IsNull());

    // A CEP the postal-code service does not know: the code comes from the IBGE table the program
    // ships (here, as scripts/run installs it), by the register's city and state.
    std::filesystem::create_directories(qv::os::InstallRoot::DFe());
    std::filesystem::copy_file(QV_TABELA_MUNICIPIOS, qv::os::InstallRoot::DFe() / "municipios-ibge.csv",
                               std::filesystem::copy_options::overwrite_existing);
    amb.ui->clear();
    pesquisa(semCep);
    EXPECT_EQ(linha.FieldByName("RAZAO").AsString(), "SEM CEP");
    EXPECT_EQ(linha.FieldByName("CODMUNICIPIO").AsInteger(), 3549904);

    // A refusal of the register is shown; searching again works once it answers.
    registro.failWith("Serviço em manutenção");
    pesquisa(conhecida);
    ASSERT_EQ(amb.ui->boxes().size(), 1u);
    EXPECT_EQ(amb.ui->boxes()[0].kind, qv::ui::MessageKind::Error);
    EXPECT_TRUE(amb.ui->boxes()[0].text.startsWith("Erro ao Acessar Webservice"));
    EXPECT_TRUE(amb.ui->boxes()[0].text.contains(QStringLiteral("Serviço em manutenção")));
    EXPECT_EQ(paginas->currentWidget()->objectName(), "tabEmpresaCadastro");
    EXPECT_FALSE(usuario->isVisibleTo(&tela));
    registro.failWith("");
    pesquisa(conhecida);
    EXPECT_EQ(amb.ui->boxes().size(), 1u);
    EXPECT_EQ(edtRazao->text().toStdString(), razao75);

    // The pre-filled row registers as it is.
    amb.ui->clear();
    const std::pair<const char*, std::string> campos[] = {
        {"edtNome", "ADMINISTRADOR"}, {"edtLogin", qvtest::uniqueName("PRE")}, {"edtSenhaCadastro", "SEGREDO"},
        {"edtNomeRede", qvtest::uniqueName("REDE")}};
    for (const auto& [nome, texto] : campos) tela.findChild<QLineEdit*>(nome)->setText(QString::fromStdString(texto));
    auto* adicionar = tela.findChild<QPushButton*>("btnAdicionar");
    ASSERT_TRUE(adicionar->isEnabled());
    adicionar->click();
    for (const auto& b : amb.ui->boxes()) ADD_FAILURE() << b.text.toStdString();
  }
  // Read back as the owner: the session, not logged in, runs no statement.
  const auto gravada = qvtest::ownerSql(
      *env, "SELECT e.emp_ds_razao, e.emp_ds_fantasia, e.emp_cd_tipoimposto, e.emp_cd_municipio, "
            "e.emp_dt_datainclusao = current_date, e.emp_ds_numero FROM public.empresa e WHERE e.emp_ds_cnpj = '" +
                conhecida + "'");
  ASSERT_EQ(gravada.size(), 1u);
  EXPECT_EQ(gravada[0][0], razao75);
  EXPECT_EQ(gravada[0][1], "PECAS DO VALE");
  EXPECT_EQ(gravada[0][2], "1");
  EXPECT_EQ(gravada[0][3], "3549904");
  EXPECT_EQ(gravada[0][4], "t");
  EXPECT_EQ(gravada[0][5], "KM 12 DA RODOVIA, GALPAO 3");

  qv::app::SetPadroesConfiguracao({});
}

// A customer whose legal name is longer than the company keeps (80 characters in the mapping): the
// box shows the whole name, nothing cut, says how long it is against its column, and typing can
// only shorten it; "Adicionar" refuses it with a message naming the box and registers nothing; a
// district too long for the company is named and left for its window. Shortened by the user, the
// name is registered as typed.
TEST(CadastroEmpresa, ANameLongerThanItsColumnIsShownWholeAndRefusedUntilTheUserShortensIt) {
  using namespace cadastroempresatest_detail;
  QV_REQUIRE_SERVER(env);
  AmbienteCadastro amb(*env, "qv_cadastro_nome_longo");

  const std::string cnpj = CnpjNovo(98);
  const std::string razao95 =
      "COOPERATIVA AGROINDUSTRIAL DOS PRODUTORES RURAIS DO VALE DO RIO PARAIBA DO SUL E REGIAO LTDA ME";
  ASSERT_EQ(razao95.size(), 95u);
  const std::string bairro70(70, 'B');
  qvfakes::FakeCadastroClientes registro;
  registro.start();
  registro.setRows(nlohmann::json::array({{{"codigo", "1"}, {"cnpj", cnpj}, {"razao", razao95},
                                           {"fantasia", "COOPERVALE"}, {"bairro", bairro70},
                                           {"endereco", std::string(80, 'E')}, {"regimeapuracao", "Simples"}}})
                       .dump());
  auto rede = qv::core::ConfiguracaoRedeAtual();
  rede.cadastroClientesUrl = "http://127.0.0.1:" + std::to_string(registro.port()) + "/";
  qv::core::SetConfiguracaoRede(rede);
  {
    qv::data::DataSet vazia;
    TListaEmpresas::CriaCampos(vazia);
    std::filesystem::create_directories(TListaEmpresas::Arquivo().parent_path());
    vazia.SaveToFile(TListaEmpresas::Arquivo());
  }
  const std::string curta = razao95.substr(0, 77) + " ME";
  {
    qv::app::TForm_Tela_Login tela;
    tela.show();
    auto* paginas = tela.findChild<QStackedWidget*>("pgPrincipal");
    ASSERT_TRUE(Espera([&] { return paginas->currentWidget()->objectName() == "tabEmpresaCadastro"; }));
    auto* edtCNPJ = tela.findChild<QLineEdit*>("edtCNPJ");
    auto* edtRazao = tela.findChild<QLineEdit*>("edtRazao");
    auto* aviso = tela.findChild<QLabel*>("lblAvisoCadastro");
    const auto& linha = tela.cdsCadastroEmpresa();
    edtCNPJ->setText(QString::fromStdString(cnpj));
    edtCNPJ->setModified(true);
    emit edtCNPJ->editingFinished();
    ASSERT_TRUE(amb.ui->boxes().empty()) << amb.ui->boxes().front().text.toStdString();
    ASSERT_TRUE(tela.findChild<QGroupBox*>("grpUsuario")->isVisibleTo(&tela));

    EXPECT_EQ(edtRazao->text().toStdString(), razao95) << "shown whole";
    EXPECT_EQ(edtRazao->maxLength(), 95);
    EXPECT_TRUE(linha.FieldByName("RAZAO").IsNull()) << "the row takes no name it cannot keep";
    EXPECT_TRUE(linha.FieldByName("BAIRRO").IsNull());
    EXPECT_EQ(linha.FieldByName("ENDERECO").AsString(), std::string(80, 'E')) << "80 fits, whole";
    EXPECT_TRUE(aviso->isVisibleTo(&tela));
    EXPECT_EQ(aviso->text().toStdString(),
              "O campo 'Razão Social' aceita no máximo 80 caracteres; o valor informado tem 95. Abrevie-o antes de "
              "adicionar.\nDo cadastro de clientes, não cabem na empresa e ficam para a janela da empresa: Bairro (70 "
              "caracteres; a empresa guarda 60).");

    // Typing can only shorten it.
    edtRazao->setFocus();
    edtRazao->end(false);
    QTest::keyClicks(edtRazao, QStringLiteral("X"));
    EXPECT_EQ(edtRazao->text().toStdString(), razao95);
    QTest::keyClick(edtRazao, Qt::Key_Backspace);
    EXPECT_EQ(edtRazao->text().size(), 94);
    EXPECT_EQ(edtRazao->maxLength(), 94);
    QTest::keyClicks(edtRazao, QStringLiteral("X"));
    EXPECT_EQ(edtRazao->text().size(), 94);

    const std::pair<const char*, std::string> campos[] = {
        {"edtNome", "ADMINISTRADOR"}, {"edtLogin", qvtest::uniqueName("LONGO")}, {"edtSenhaCadastro", "SEGREDO"},
        {"edtNomeRede", qvtest::uniqueName("REDE")}};
    for (const auto& [nome, texto] : campos) tela.findChild<QLineEdit*>(nome)->setText(QString::fromStdString(texto));
    auto* adicionar = tela.findChild<QPushButton*>("btnAdicionar");
    ASSERT_TRUE(adicionar->isEnabled());
    adicionar->click();
    ASSERT_EQ(amb.ui->boxes().size(), 1u);
    EXPECT_EQ(amb.ui->boxes()[0].kind, qv::ui::MessageKind::Error);
    EXPECT_EQ(amb.ui->boxes()[0].text.toStdString(),
              "O campo 'Razão Social' aceita no máximo 80 caracteres; o valor informado tem 94.");
    {
      qv::data::DataSet lista;
      if (TListaEmpresas::Carrega(lista)) {
        EXPECT_FALSE(lista.Locate("CNPJ", {qv::data::Variant(cnpj)}));
      }
    }

    // The page stays as it was, for the user to shorten the name.
    EXPECT_EQ(paginas->currentWidget()->objectName(), "tabEmpresaCadastro");
    EXPECT_EQ(edtRazao->text().size(), 94);
    EXPECT_EQ(tela.findChild<QLineEdit*>("edtNome")->text().toStdString(), "ADMINISTRADOR");

    // Shortened to fit: the limit is the column's again, the notice keeps only the district, and
    // the name is registered as typed.
    amb.ui->clear();
    edtRazao->setText(QString::fromStdString(curta));
    EXPECT_EQ(edtRazao->maxLength(), 80);
    EXPECT_EQ(edtRazao->text().toStdString(), curta);
    EXPECT_EQ(aviso->text().toStdString(),
              "Do cadastro de clientes, não cabem na empresa e ficam para a janela da empresa: Bairro (70 "
              "caracteres; a empresa guarda 60).");
    adicionar->click();
    for (const auto& b : amb.ui->boxes()) ADD_FAILURE() << b.text.toStdString();
  }
  const auto gravada = qvtest::ownerSql(*env, "SELECT e.emp_ds_razao, e.emp_ds_fantasia, e.emp_ds_bairro IS NULL, "
                                              "e.emp_ds_logradouro FROM public.empresa e WHERE e.emp_ds_cnpj = '" + cnpj + "'");
  ASSERT_EQ(gravada.size(), 1u);
  EXPECT_EQ(gravada[0][0], curta);
  EXPECT_EQ(gravada[0][1], "COOPERVALE");
  EXPECT_EQ(gravada[0][2], "t");
  EXPECT_EQ(gravada[0][3], std::string(80, 'E'));

}
