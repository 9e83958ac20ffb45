// The company-data import by CNPJ against a loopback stand-in of the public CNPJ web service, with
// scripted captcha and state-register sources: what the person gets from each answer, when the
// next source is tried, and what stops the step.
#include "registers/janelas/Form_Cadastro_Pessoa.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "core/net/Configuracao.h"
#include "platform/text/Arquivo.h"
#include "registers/PesquisaDadosCnpjReceita.h"
#include "registers/janelas/Form_Input_Captcha.h"
#include "registers/tests/JanelasTeste.h"
#include "standins/Fakes.h"

namespace qv::registers {
namespace {

using qv::core::Variant;
using qv::data::DataSet;

// A source that fills the record (or fails, or throws) and counts its calls.
class CaptchaTeste : public IConsultaCnpjCaptcha {
 public:
  enum class Modo { Acha, Falha, Lanca } modo = Modo::Falha;
  bool Consulta(TDadosConsultaPessoa& d) override {
    ++chamadas;
    if (modo == Modo::Lanca) throw std::runtime_error("captcha ilegível");
    if (modo == Modo::Falha) return false;
    d.Nome = "CAPTCHA LTDA";
    d.Razao = "CAPTCHA COMERCIO LTDA";
    d.UF = "RJ";
    return true;
  }
  int chamadas = 0;
};
class SefazTeste : public IConsultaCadastroContribuinte {
 public:
  bool ConsultaCNPJ(const std::string&, const std::string& uf, TDadosConsultaPessoa& d) override {
    ufs.push_back(uf);
    if (!acha) return false;
    d.Nome = "SEFAZ LTDA";
    d.Razao = "SEFAZ COMERCIO LTDA";
    d.IE = "123456789";
    d.UF = uf;
    return true;
  }
  bool acha = true;
  std::vector<std::string> ufs;
};

class Form_Cadastro_PessoaCnpjTest : public teste::JanelasDbTest {
 protected:
  void SetUp() override {
    JanelasDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    porta_ = fake_.start();
    auto cfg = qv::core::ConfiguracaoRedeAtual();
    cfg.cnpjUrl = "http://127.0.0.1:" + std::to_string(porta_);
    qv::core::SetConfiguracaoRede(cfg);
    captcha_ = std::make_shared<CaptchaTeste>();
    sefaz_ = std::make_shared<SefazTeste>();
    SetConsultaCnpjCaptcha(captcha_);
    SetConsultaCadastroContribuinte(sefaz_);
    // The shipped IBGE table where scripts/run places it: the revenue writes names the server's
    // rows do not match letter for letter, and the window falls back on that table.
    // Written whole and renamed into place: the tests beside this one read the same folder.
    const auto tabela = qv::os::InstallRoot::DFe() / "municipios-ibge.csv";
    const auto texto = qv::text::LeArquivo(QV_TABELA_MUNICIPIOS);
    ASSERT_TRUE(texto);
    std::filesystem::create_directories(tabela.parent_path());
    if (qv::text::LeArquivo(tabela) != texto) qv::text::GravaArquivo(tabela, *texto);
  }
  void TearDown() override {
    SetConsultaCnpjCaptcha(nullptr);
    SetConsultaCadastroContribuinte(nullptr);
    fake_.stop();
    JanelasDbTest::TearDown();
  }
  // A new legal person with this CNPJ typed, then the import answered "yes".
  TForm_Cadastro_Pessoa& Importa(const char* cnpj, std::vector<QString> estados = {}) {
    auto& j = Abre<TForm_Cadastro_Pessoa>();
    j.BT_INSERIRClick();
    j.cdsPessoaJuridica.FieldByName("CNPJ").SetAsString(cnpj);
    ui_->clear();
    ui_->answer(true);
    for (const auto& e : estados) ui_->answerText(e);
    try {
      j.ValidaCNPJ(false);
    } catch (const qv::core::SilentAbort&) {
    } catch (const qv::core::AppError& e) {
      erro_ = e.Mensagem() + " " + e.Detalhe();
    }
    return j;
  }
  std::string Pessoa(TForm_Cadastro_Pessoa& j, const char* campo) { return j.cdsDados.FieldByName(campo).AsString(); }
  std::string Endereco(TForm_Cadastro_Pessoa& j, const char* campo) {
    return j.cdsEnderecoPrincipal.FieldByName(campo).AsString();
  }
  std::string Juridica(TForm_Cadastro_Pessoa& j, const char* campo) {
    return j.cdsPessoaJuridica.FieldByName(campo).AsString();
  }
  std::vector<std::filesystem::path> Respostas() {
    std::vector<std::filesystem::path> r;
    const auto pasta = qv::os::InstallRoot::Log();
    if (!std::filesystem::exists(pasta)) return r;
    for (const auto& e : std::filesystem::directory_iterator(pasta))
      if (e.path().filename().string().starts_with("JsonRetorno_DadosReceita_")) r.push_back(e.path());
    return r;
  }

  qvfakes::FakeCnpj fake_{QV_REGISTERS_DADOS "/cnpj"};
  int porta_ = 0;
  std::shared_ptr<CaptchaTeste> captcha_;
  std::shared_ptr<SefazTeste> sefaz_;
  std::string erro_;
};

TEST_F(Form_Cadastro_PessoaCnpjTest, AWebAnswerFillsThePerson) {
  auto& j = Importa("11.222.333/0001-81");
  ASSERT_EQ(erro_, "");
  EXPECT_EQ(ui_->boxes().front().text.toStdString(), "Deseja importar dados cadastrais do Site da Receita Federal?");
  // No trade name: the legal name.
  EXPECT_EQ(Pessoa(j, "NOME"), "ACME COMERCIO DE MATERIAIS LTDA");
  EXPECT_EQ(Juridica(j, "RAZAOSOCIAL"), "ACME COMERCIO DE MATERIAIS LTDA");
  EXPECT_EQ(Juridica(j, "CNPJ"), "11.222.333/0001-81");
  EXPECT_EQ(Endereco(j, "LOGRADOURO"), "AV VITORIA");
  EXPECT_EQ(Endereco(j, "NUMERO"), "1500");
  EXPECT_EQ(Endereco(j, "MUNICIPIO"), "VITÓRIA");
  // The IBGE row the server ships, whatever name case the revenue's answer used.
  EXPECT_EQ(Endereco(j, "CODMUNICIPIO"), "3205309");
  EXPECT_EQ(Valor("SELECT mun_ds_municipio || '/' || mun_ds_uf FROM auxiliares.municipio WHERE mun_cd_municipio = " +
                  Endereco(j, "CODMUNICIPIO")),
            "Vitória/ES");
  EXPECT_EQ(Endereco(j, "CEP"), "29050-410");
  EXPECT_EQ(Endereco(j, "CODPAIS"), "1058");
  // The country's name beside its code, as the country register has it (BACEN code 1058: Brasil).
  EXPECT_EQ(Endereco(j, "NOMEPAIS"), Valor("SELECT pai_ds_nome FROM auxiliares.paises WHERE pai_cd_pais = 1058"));
  EXPECT_FALSE(Endereco(j, "NOMEPAIS").empty());
  // Two phones: the first one, without blanks.
  EXPECT_EQ(Pessoa(j, "TELEFONE1"), "(27)3333-4444");
  EXPECT_EQ(Pessoa(j, "EMAIL"), "contato@acme.com.br");
  // Espírito Santo: no registration from the import, so exempt.
  EXPECT_EQ(Juridica(j, "TIPOCONTRIBUINTE"), "I");
  EXPECT_EQ(captcha_->chamadas, 0);
  // The request and its kept answer.
  const std::string cabecalhos = fake_.lastHeaders();
  EXPECT_NE(cabecalhos.find("Accept: application/json, text/plain; q=0.9, text/html;q=0.8,"), std::string::npos)
      << cabecalhos;
  EXPECT_NE(cabecalhos.find("Accept-Charset: UTF-8, *;q=0.8"), std::string::npos);
  EXPECT_EQ(Respostas().size(), 1u);
}

// The service answers an alphanumeric CNPJ without its mask: the person keeps its letters.
TEST_F(Form_Cadastro_PessoaCnpjTest, AnAlphanumericCnpjComesBackWithItsLetters) {
  auto& j = Importa("12.ABC.345/01DE-35");
  ASSERT_EQ(erro_, "");
  EXPECT_EQ(Pessoa(j, "NOME"), "MERCADO ALFA");
  EXPECT_EQ(Juridica(j, "CNPJ"), "12.ABC.345/01DE-35");
}

TEST_F(Form_Cadastro_PessoaCnpjTest, TradeNamesOfStarsAndTheStatesDecideNameAndContributor) {
  {
    auto& j = Importa("11.444.777/0001-61");
    EXPECT_EQ(Pessoa(j, "NOME"), "MINEIRA INDUSTRIA SA") << "a trade name of stars gives the legal name";
    EXPECT_EQ(Endereco(j, "NUMERO"), "0") << "S/N is no number";
    EXPECT_EQ(Pessoa(j, "TELEFONE1"), "(31)3222-1111");
    EXPECT_EQ(Juridica(j, "TIPOCONTRIBUINTE"), "N") << "Minas Gerais without registration";
    janela_.reset();
  }
  // "SAO PAULO" without its accent: the code from the shipped IBGE table.
  auto& j = Importa("19.131.243/0001-97");
  EXPECT_EQ(Endereco(j, "CODMUNICIPIO"), "3550308");
  EXPECT_EQ(Pessoa(j, "NOME"), "PAULISTA");
  EXPECT_EQ(Endereco(j, "CEP"), "01310-100");
  EXPECT_EQ(Juridica(j, "TIPOCONTRIBUINTE"), "I");
}

TEST_F(Form_Cadastro_PessoaCnpjTest, FailedWebAnswersLeadToTheNextSources) {
  // "ERROR", 404 and 500: the captcha source; when it finds the company, the state register with its state.
  struct Caso {
    const char* cnpj;
    int status;
  };
  captcha_->modo = CaptchaTeste::Modo::Acha;
  for (const Caso& c : {Caso{"33.000.167/0001-01", 200}, Caso{"99.999.999/0001-91", 0}, Caso{"11.222.333/0001-81", 500}}) {
    SCOPED_TRACE(c.cnpj);
    if (c.status) fake_.setStatus(qv::core::API::RemoveMascara(c.cnpj), c.status);
    captcha_->chamadas = 0;
    sefaz_->ufs.clear();
    auto& j = Importa(c.cnpj);
    EXPECT_EQ(erro_, "");
    EXPECT_EQ(captcha_->chamadas, 1);
    EXPECT_EQ(sefaz_->ufs, std::vector<std::string>{"RJ"});
    EXPECT_EQ(Pessoa(j, "NOME"), "SEFAZ LTDA");
    EXPECT_EQ(Juridica(j, "INSCRICAOESTADUAL"), "123456789");
    EXPECT_EQ(Juridica(j, "TIPOCONTRIBUINTE"), "C");
    janela_.reset();
  }
  // The captcha fails (or throws): the user gives the state, asked again while it is not two letters.
  for (auto modo : {CaptchaTeste::Modo::Falha, CaptchaTeste::Modo::Lanca}) {
    captcha_->modo = modo;
    sefaz_->ufs.clear();
    auto& j = Importa("33.000.167/0001-01", {QStringLiteral("E"), QStringLiteral("sp")});
    ASSERT_EQ(ui_->inputs().size(), 2u);
    EXPECT_EQ(ui_->inputs()[0].caption.toStdString(), "Digite o Estado referente ao CNPJ!");
    EXPECT_EQ(ui_->inputs()[0].label.toStdString(), "Sigla");
    EXPECT_EQ(ui_->inputs()[0].proposto.toStdString(), "ES");
    EXPECT_EQ(Caixas().toStdString().find("A UF tem 2 letras: corrija-a.") != std::string::npos, true);
    EXPECT_EQ(sefaz_->ufs, std::vector<std::string>{"SP"});
    EXPECT_EQ(Pessoa(j, "NOME"), "SEFAZ LTDA");
    janela_.reset();
  }
  // Cancelled, or nothing found anywhere: the person is left as it was; nothing found is said.
  const std::string naoAchado = "Nenhuma das fontes consultadas encontrou o CNPJ";
  captcha_->modo = CaptchaTeste::Modo::Falha;
  {
    auto& j = Importa("33.000.167/0001-01");
    EXPECT_EQ(Pessoa(j, "NOME"), "");
    EXPECT_EQ(Caixas().toStdString().find(naoAchado), std::string::npos) << "the user gave up";
    janela_.reset();
  }
  sefaz_->acha = false;
  auto& j = Importa("33.000.167/0001-01", {QStringLiteral("RS")});
  EXPECT_EQ(Pessoa(j, "NOME"), "");
  EXPECT_NE(Caixas().toStdString().find(naoAchado + " 33.000.167/0001-01.\nPreencha os dados da empresa manualmente."),
            std::string::npos)
      << Caixas().toStdString();
}

// A redirect is followed. A broken answer, or a service that cannot be reached, is told in Portuguese
// and the next source is tried: the first failure does not end the enquiry.
TEST_F(Form_Cadastro_PessoaCnpjTest, ARedirectIsFollowedAndAFailedServiceIsToldAndTheNextSourceTried) {
  fake_.setRedirect("11444777000161", "11222333000181");
  {
    auto& j = Importa("11.444.777/0001-61");
    EXPECT_EQ(Pessoa(j, "NOME"), "ACME COMERCIO DE MATERIAIS LTDA");
    janela_.reset();
  }
  const auto avisou = [this](const std::string& motivo) {
    for (const auto& b : ui_->boxes())
      if (b.text.toStdString() == "Não foi possível consultar o CNPJ pelo serviço na internet (" + motivo +
                                      "). Serão tentadas as outras fontes.")
        return true;
    return false;
  };
  {
    auto& j = Importa("45.543.915/0001-81");
    EXPECT_EQ(erro_, "");
    EXPECT_TRUE(avisou("Resposta inválida do serviço")) << Caixas().toStdString();
    EXPECT_EQ(captcha_->chamadas, 1);
    EXPECT_EQ(Pessoa(j, "NOME"), "");
    janela_.reset();
  }
  erro_.clear();
  fake_.setDelay("19131243000197", 3000);
  TDadosGeraisCnpj d;
  TPesquisaDadosCnpjReceita lento("http://127.0.0.1:" + std::to_string(porta_), 500);
  EXPECT_THROW(lento.PegaDadosReceita(d, "19131243000197"), qv::core::AppError);
  fake_.stop();
  TPesquisaDadosCnpjReceita fechado("http://127.0.0.1:" + std::to_string(porta_), 2000);
  EXPECT_THROW(fechado.PegaDadosReceita(d, "11222333000181"), qv::core::AppError);
  // The service stopped: said so, and the captcha source fills the person.
  captcha_->modo = CaptchaTeste::Modo::Acha;
  sefaz_->acha = false;
  auto& j = Importa("11.222.333/0001-81");
  EXPECT_EQ(erro_, "");
  EXPECT_TRUE(avisou("Serviço de consulta de CNPJ: serviço inacessível")) << Caixas().toStdString();
  EXPECT_EQ(captcha_->chamadas, 2);
  EXPECT_EQ(Pessoa(j, "NOME"), "CAPTCHA LTDA");
}

// The captcha dialog against the stand-in of the Receita Federal's enquiry: the web service failing,
// the dialog shows the enquiry's picture, the text read from it is typed and "Ok" fills the person
// from the enquiry's answer. A text that does not match is refused with the service's reason. With
// the stand-in stopped the dialog cannot show a picture: it says so in Portuguese and the state
// register is asked next.
TEST_F(Form_Cadastro_PessoaCnpjTest, TheCaptchaDialogShowsTheServicesPictureAndFillsThePerson) {
  SetConsultaCnpjCaptcha(std::make_shared<TConsultaCaptchaJanela>());
  sefaz_->acha = false;
  fake_.setStatus("11222333000181", 500);
  bool figura = false;
  QuandoDialogo([this, &figura](QDialog& d) {
    auto* imagem = d.findChild<QLabel*>(QStringLiteral("imgCaptcha"));
    auto* texto = d.findChild<QLineEdit*>(QStringLiteral("edtCaptcha"));
    figura = imagem && !imagem->pixmap().isNull() && imagem->pixmap().width() > 50;
    if (!texto) return d.reject();
    QTest::keyClicks(texto, QStringLiteral("qv7k2"));
    Foto(d, "captcha_receita");
    d.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
  });
  auto& j = Importa("11.222.333/0001-81");
  EXPECT_EQ(erro_, "");
  EXPECT_TRUE(figura) << "the dialog shows the enquiry's picture";
  EXPECT_EQ(Pessoa(j, "NOME"), "ACME COMERCIO DE MATERIAIS LTDA") << Caixas().toStdString();
  EXPECT_EQ(Juridica(j, "CNPJ"), "11.222.333/0001-81");
  EXPECT_EQ(Endereco(j, "LOGRADOURO"), "AV VITORIA");
  janela_.reset();

  const std::string base = "http://127.0.0.1:" + std::to_string(porta_);
  const TConsultaReceitaCaptcha receita(base);
  const auto c = receita.NovoCaptcha();
  TDadosConsultaPessoa dados;
  dados.Chaves = {"11222333000181"};
  try {
    receita.Consulta("11222333000181", c, "XXXXX", dados);
    ADD_FAILURE() << "a text that does not match was taken";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Detalhe(), "Texto da imagem não confere.");
  }

  fake_.stop();
  ui_->clear();
  auto& k = Importa("11.222.333/0001-81", {QStringLiteral("SP")});
  EXPECT_EQ(erro_, "");
  bool avisou = false;
  for (const auto& b : ui_->boxes())
    avisou = avisou || b.text.startsWith(QStringLiteral("Não foi possível obter a imagem de verificação da Receita Federal ("));
  EXPECT_TRUE(avisou) << Caixas().toStdString();
  ASSERT_FALSE(sefaz_->ufs.empty()) << "the state register is asked next";
  EXPECT_EQ(sefaz_->ufs.back(), "SP");
  EXPECT_EQ(Pessoa(k, "NOME"), "");
}

TEST_F(Form_Cadastro_PessoaCnpjTest, ThirteenDigitsAreRefusedBeforeAnyRequest) {
  auto& j = Importa("11.222.333/0001-8");
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "CNPJ inválido");
  EXPECT_EQ(fake_.requests(), 0);
  EXPECT_EQ(Pessoa(j, "NOME"), "");
}

TEST_F(Form_Cadastro_PessoaCnpjTest, EditingOnlyChecksTheLengthUnlessRefreshed) {
  auto& j = Abre<TForm_Cadastro_Pessoa>();
  j.BT_INSERIRClick();
  j.cdsDados.FieldByName("NOME").SetAsString("ANTIGO");
  j.Incluindo = false;  // as when an existing company is open
  j.cdsPessoaJuridica.FieldByName("CNPJ").SetAsString("11.222.333/0001-81");
  j.ValidaCNPJ(false);
  EXPECT_EQ(fake_.requests(), 0);
  ui_->answer(true);
  j.ValidaCNPJ(true);
  EXPECT_EQ(fake_.requests(), 1);
  EXPECT_EQ(j.cdsDados.FieldByName("NOME").AsString(), "ACME COMERCIO DE MATERIAIS LTDA");
  j.Incluindo = true;
}

TEST(DadosConsultaPessoa, ClearingKeepsTheDocumentsAndTheLegalName) {
  TDadosConsultaPessoa d;
  d.Razao = "R";
  d.CNPJ = "C";
  d.IE = "I";
  d.Nome = "N";
  d.Numero = 5;
  d.CodMunicipio = 7;
  d.LimpaRecordDadosPessoa();
  EXPECT_EQ(d.Razao + d.CNPJ + d.IE + d.Nome, "RCI");
  EXPECT_EQ(d.Numero + d.CodMunicipio, 0);
}

}  // namespace
}  // namespace qv::registers
