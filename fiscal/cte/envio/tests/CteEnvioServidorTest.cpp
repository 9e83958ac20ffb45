// Sending a stored CT-e against the local authority (HTTPS on loopback with the client
// certificate, the 4.00 package and the signature checked there), the local application server
// and PostgreSQL: an authorised CT-e keeps its key, receipt, protocol and authorised XML and goes
// to the accounting integration; a lost answer is sent once more with the same key; a duplicate
// is brought in line by the consultation; a rejection leaves the record as it was and says why.
#include "fiscal/cte/envio/tests/CteEnvioFixture.h"
#include "fiscal/cte/envio/StatusCTe.h"
#include "engines/cte/tests/CTeTestUtil.h"
#include "core/net/DAOConexao.h"
#include "platform/http/HttpClient.h"

namespace qv::cte::teste {
namespace {

TEST_F(CteEnvioTest, AnAuthorisedCteKeepsKeyReceiptProtocolAndItsAuthorisedXml) {
  Pessoas();
  auto cte = NovoCte(21);
  ASSERT_TRUE(TCteUtils().Envia(*cte, "A")) << Textos();
  auto lido = Rele(*cte);
  EXPECT_EQ(lido->GetCampo("STATUS").AsString(), "A") << Textos();
  const std::string chave = lido->GetCampo("CHAVE").AsString();
  ASSERT_EQ(chave.size(), 44u) << Textos();
  EXPECT_EQ(Sefaz().cte.situacao(chave), 100);
  EXPECT_EQ(lido->GetCampo("PROTOCOLO").AsString(), Sefaz().cte.protocolo(chave));
  EXPECT_NE(lido->GetCampo("XML").AsString().find("<cteProc"), std::string::npos);
  EXPECT_EQ(lido->GetCampo("INDIETOMADOR").AsString(), "1");
  EXPECT_NE(Textos().find(" Status da resposta: 100"), std::string::npos) << Textos();
  // Sent again, it is refused before it travels.
  const int recepcoes = Recepcoes();
  ui_->clear();
  EXPECT_FALSE(TCteUtils().Envia(*lido, "A"));
  EXPECT_EQ(Recepcoes(), recepcoes);
  EXPECT_NE(Textos().find("Este CT-e está Autorizado não é possível enviá-lo."), std::string::npos) << Textos();
  // Exported under its export name in the CT-e folder, which the user is offered; key 0 does nothing.
  std::string pasta = "inalterada";
  TCteUtils().ExportarXML(0, pasta, true);
  EXPECT_EQ(pasta, "inalterada");
  TCteUtils().ExportarXML(lido->GetCampo("CODIGO").AsInt64(), pasta, true);
  const fs::path exportado = fs::path(pasta) / TCteUtils::NomeExportado(chave, 21, 1, ".xml");
  EXPECT_EQ(exportado.filename().string(), chave + "-CTE21-1.xml");
  ASSERT_TRUE(fs::exists(exportado)) << exportado;
  EXPECT_NE(qv::text::LeArquivo(exportado).value_or("").find("<cteProc"), std::string::npos);
  ASSERT_FALSE(ui_->balloons().empty());
}

TEST_F(CteEnvioTest, ALostAnswerIsSentOnceMoreWithTheSameKeyAndTheRecordStays) {
  Pessoas();
  auto cte = NovoCte(22);
  Sefaz().cte.defineResultado(22, qvfakes::AutoridadeCTe::kSemResposta);
  EXPECT_FALSE(TCteUtils().Envia(*cte, "A")) << "no answer is no send";
  std::vector<std::string> chaves;
  for (const auto& p : Sefaz().cte.pedidos())
    if (p.servico == "CTeRecepcaoSincV4") chaves.push_back(p.corpo);
  ASSERT_EQ(chaves.size(), 2u) << Textos();
  EXPECT_EQ(chaves[0], chaves[1]) << "the same signed document both times";
  auto lido = Rele(*cte);
  EXPECT_EQ(lido->GetCampo("STATUS").AsString(), "N");
  EXPECT_TRUE(lido->GetCampo("CHAVE").AsString().empty());
  EXPECT_NE(Textos().find("Motivo:"), std::string::npos) << Textos();
}

// A duplicate is reconciled through the consultation; a rejection changes nothing and is told in
// the authority's words; a denial is recorded by the consultation.
TEST_F(CteEnvioTest, EachAnswerEndsAsItsCodeSays) {
  Pessoas();
  {
    auto cte = NovoCte(23);
    ASSERT_TRUE(TCteUtils().Envia(*cte, "A"));
    // The record lost its outcome (a crash after sending): the next send answers 204.
    // (Put back by the owner: no workstation takes an authorised CT-e back.)
    qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "UPDATE cte SET cte_fl_status = 'G', cte_ds_protocolocte = NULL, cte_tx_xml = NULL "
                                                    "WHERE cte_cd_cte = " + cte->GetCampo("CODIGO").AsString());
    auto perdido = Rele(*cte);
    ui_->clear();
    ASSERT_TRUE(TCteUtils().Envia(*perdido, "A"));
    auto lido = Rele(*cte);
    EXPECT_EQ(lido->GetCampo("STATUS").AsString(), "A") << Textos();
    EXPECT_EQ(lido->GetCampo("PROTOCOLO").AsString(), Sefaz().cte.protocolo(lido->GetCampo("CHAVE").AsString()));
    EXPECT_NE(Textos().find("Status: 100"), std::string::npos) << Textos();
  }
  {
    auto cte = NovoCte(24);
    Sefaz().cte.defineResultado(24, 539);
    ui_->clear();
    EXPECT_FALSE(TCteUtils().Envia(*cte, "A"));
    auto lido = Rele(*cte);
    EXPECT_EQ(lido->GetCampo("STATUS").AsString(), "N");
    EXPECT_TRUE(lido->GetCampo("CHAVE").AsString().empty());
    EXPECT_NE(Textos().find("Mensagem: " + RetornaErro(539)), std::string::npos) << Textos();
  }
  {  // A denial only tells; the consultation then records it as "D" with its protocol.
    auto cte = NovoCte(26);
    Sefaz().cte.defineResultado(26, 301);
    ui_->clear();
    EXPECT_FALSE(TCteUtils().Envia(*cte, "A"));
    EXPECT_EQ(Rele(*cte)->GetCampo("STATUS").AsString(), "N") << Textos();
    auto enviado = Rele(*cte);
    EXPECT_TRUE(TCteUtils().VerificaStatus(*enviado));
    auto lido = Rele(*cte);
    EXPECT_EQ(lido->GetCampo("STATUS").AsString(), "D") << Textos();
    EXPECT_EQ(lido->GetCampo("PROTOCOLO").AsString(), Sefaz().cte.protocolo(lido->GetCampo("CHAVE").AsString()));
    EXPECT_NE(Textos().find("Status: 301"), std::string::npos) << Textos();
  }
}

// A CT-e signed through a signing hook with another company's certificate is refused before it
// travels, and the refusal is the send's result: nothing sent, the record as it was.
TEST_F(CteEnvioTest, ACteSignedWithAnotherCompanysCertificateIsRefusedBeforeSending) {
  Pessoas();
  auto cte = NovoCte(27);
  qvenviotest::InstalaCertificado(con_->root, empresa_, qvenviotest::OutraEmpresa());
  const int recepcoes = Recepcoes();
  TCteUtils u;
  bool chamado = false;
  u.CTe().SSL().AntesDeAssinar = [&](std::string&, const std::string&, const std::string&, const std::string&,
                                     const std::string&, const std::string&) { chamado = true; };
  ui_->clear();
  EXPECT_FALSE(u.Envia(*cte, "A"));
  EXPECT_FALSE(chamado);
  EXPECT_EQ(Recepcoes(), recepcoes);
  EXPECT_NE(Textos().find("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"), std::string::npos)
      << Textos();
  EXPECT_FALSE(ui_->waitVisible());
  auto lido = Rele(*cte);
  EXPECT_EQ(lido->GetCampo("STATUS").AsString(), "N");
  EXPECT_TRUE(lido->GetCampo("CHAVE").AsString().empty());
  // Generated alone, the same refusal is the generation's result and nothing is stored.
  ui_->clear();
  EXPECT_FALSE(TCteUtils().Gerar(*lido, "G", false));
  EXPECT_EQ(Rele(*cte)->GetCampo("STATUS").AsString(), "N");
}

// A company with no certificate chosen is told so in Portuguese, with the place where it is chosen,
// instead of the engine's list of its own settings; nothing is sent and the record stays typed.
TEST_F(CteEnvioTest, ACteSentWithNoCertificateSaysWhereTheCertificateIsChosen) {
  Pessoas();
  auto cte = NovoCte(28);
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(empresa_, qv::app::tpDocTODOS);
  cfg.Certificado().Setserie("");
  cfg.Certificado().Setsenha("");
  cfg.MontaJsonSecao("CERTIFICADO");
  cfg.Salva();
  const int recepcoes = Recepcoes();
  ui_->clear();
  EXPECT_FALSE(TCteUtils().Envia(*cte, "A"));
  EXPECT_EQ(Recepcoes(), recepcoes);
  EXPECT_NE(Textos().find("Nenhum certificado digital está configurado para a empresa.\nEscolha o certificado no "
                          "grupo \"Certificado Digital\" em Utilitários › Configurações por Módulo."),
            std::string::npos)
      << Textos();
  EXPECT_EQ(Textos().find("DadosPFX"), std::string::npos) << Textos();
  EXPECT_EQ(Rele(*cte)->GetCampo("STATUS").AsString(), "N");
}

TEST_F(CteEnvioTest, AnAuthorisedCteGoesToTheAccountingIntegrationAsModuleFive) {
  Pessoas();
  qvfakes::FakeWebApi api({{"11.222.333/0001-81", "ADMIN", "s3nha"}});
  const auto redeAntes = WebApiLocal(api);
  auto cte = NovoCte(25);
  EXPECT_TRUE(TCteUtils().Envia(*cte, "A"));
  qv::core::SetConfiguracaoRede(redeAntes);
  const auto enviados = api.sentDocuments();
  ASSERT_EQ(enviados.size(), 1u) << Textos();
  EXPECT_EQ(enviados[0].module, 5);
  EXPECT_EQ(enviados[0].document, std::stoll(cte->GetCampo("CODIGO").AsString()));
  Executa("DELETE FROM contador WHERE con_cd_empresa = " + std::to_string(empresa_));
}

// CT-e sent one after another in one action of the user: the service status is asked once, again
// after a send that got no answer, and again in the next action; the requests ride on the TLS
// connection the company's certificate opened, one handshake at most for the lot.
TEST_F(CteEnvioTest, ABatchAsksTheServiceStatusOnceAndKeepsItsConnection) {
  Pessoas();
  const auto status = [] {
    int n = 0;
    for (const auto& p : Sefaz().cte.pedidos()) n += p.servico == "CTeStatusServicoV4";
    return n;
  };
  const int status0 = status(), recepcoes0 = Recepcoes();
  qv::core::TDAOConexao::NovaAcao();
  const auto antes = qv::platform::httpTrafego();
  for (int n : {31, 32, 33, 34}) {
    auto cte = NovoCte(n);
    EXPECT_TRUE(TCteUtils().Envia(*cte, "A")) << Textos();
  }
  EXPECT_LE((qv::platform::httpTrafego() - antes).handshakes, 1u);
  EXPECT_EQ(status() - status0, 1);
  EXPECT_EQ(Recepcoes() - recepcoes0, 4);

  auto perdido = NovoCte(35);
  Sefaz().cte.defineResultado(35, qvfakes::AutoridadeCTe::kSemResposta);
  EXPECT_FALSE(TCteUtils().Envia(*perdido, "A"));
  EXPECT_EQ(status() - status0, 1);
  auto depois = NovoCte(36);
  EXPECT_TRUE(TCteUtils().Envia(*depois, "A")) << Textos();
  EXPECT_EQ(status() - status0, 2) << "asked again after the send that got no answer";

  qv::core::TDAOConexao::NovaAcao();
  auto outraAcao = NovoCte(37);
  EXPECT_TRUE(TCteUtils().Envia(*outraAcao, "A")) << Textos();
  EXPECT_EQ(status() - status0, 3) << "asked again in the next action";
}

TEST_F(CteEnvioTest, ServiceStatusIsShownOnlyWhenAskedOrDown) {
  TCteUtils u;
  ui_->clear();
  EXPECT_TRUE(u.VerificaStatusServico(false));
  EXPECT_TRUE(ui_->boxes().empty()) << Textos();
  EXPECT_TRUE(u.VerificaStatusServico(true));
  EXPECT_NE(Textos().find("Status da resposta: 107"), std::string::npos) << Textos();
}

}  // namespace
}  // namespace qv::cte::teste

namespace qv::cte::teste {
namespace {

// An authorised CT-e cancelled with the typed justification: the authority registers the event,
// the record keeps it with "C", and the configured insurer is told of the CT-e's cancellation (ATM
// and Senig get the stored event, FairFax it inside its JSON, Porto Seguro the exported event file)
// and its text heads the report. A justification of 14 characters once trimmed is asked again.
TEST_F(CteEnvioTest, ACancellationIsRegisteredKeptAndToldToTheInsurer) {
  using qvfakes::FakeSeguros;
  FakeSeguros seguros;
  const std::string base = "http://127.0.0.1:" + std::to_string(seguros.start());
  auto rede = qv::core::ConfiguracaoRedeAtual();
  const auto redeAntes = rede;
  rede.seguroAtmUrl = base + "/rest";
  rede.seguroPortoUrl = base + "/porto";
  rede.seguroFairfaxUrl = base + "/fairfax";
  rede.seguroFairfaxUrlHomologacao = base + "/fairfax-homologacao";
  rede.seguroSenigUrl = base + "/senig/wsdl/WebAppAverba.exe/soap/IWebAppAverba";
  qv::core::SetConfiguracaoRede(rede);
  const struct {
    int codigo, numero;
    const char* login;
    const char* senha;
    FakeSeguros::Seguradora seguradora;
    const char* retorno;
  } casos[] = {
      {2, 31, FakeSeguros::kAtmUsuario, FakeSeguros::kAtmSenha, FakeSeguros::Seguradora::ATM, "Seguro: ATM"},
      {1, 71, FakeSeguros::kPortoUsuario, FakeSeguros::kPortoSenha, FakeSeguros::Seguradora::Porto,
       "Seguro: Porto Seguros"},
      {3, 72, FakeSeguros::kFairfaxToken, "", FakeSeguros::Seguradora::FairFax, "Cancelamento"},
      {4, 73, "", "", FakeSeguros::Seguradora::Senig, "Seguro: Senig"}};
  Pessoas();
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.codigo);
    {
      qv::app::TEmpresaConfiguracao cfg;
      cfg.Ler(empresa_, qv::app::tpDocTODOS);
      cfg.MDFe().Setsegurointegrado(true);
      cfg.MDFe().Setcodigoseguradora(caso.codigo);
      cfg.MDFe().Setloginseguro(caso.login);
      cfg.MDFe().Setsenhaseguro(caso.senha);
      cfg.MDFe().Setcodigoatm(FakeSeguros::kAtmCodigo);
      cfg.MontaJsonSecao("MDFE");
      cfg.Salva();
    }
    auto cte = NovoCte(caso.numero);
    ASSERT_TRUE(TCteUtils().Envia(*cte, "A")) << Textos();
    auto autorizado = Rele(*cte);
    const std::string chave = autorizado->GetCampo("CHAVE").AsString();
    ui_->clear();
    ui_->answerText(QStringLiteral("  curto demais  "));  // 14 characters once trimmed
    ui_->answerText(QStringLiteral(" Frete contratado em duplicidade "));
    ASSERT_TRUE(TCteUtils().Cancelar(*autorizado)) << Textos();
    EXPECT_EQ(ui_->inputs().size(), 2u);
    EXPECT_NE(Textos().find("É preciso ter o mínimo de 15 caracteres na mensagem para efetuar o cancelamento"),
              std::string::npos);
    auto lido = Rele(*cte);
    EXPECT_EQ(lido->GetCampo("STATUS").AsString(), "C");
    EXPECT_EQ(lido->GetCampo("JUSTIFICATIVACANCELAMENTO").AsString(), "Frete contratado em duplicidade");
    EXPECT_NE(lido->GetCampo("XMLEVENTO").AsString().find("110111"), std::string::npos);
    EXPECT_EQ(Sefaz().cte.situacao(chave), 101);
    EXPECT_NE(Textos().find("Retorno CTe:\nStatus: 135"), std::string::npos) << Textos();
    EXPECT_NE(Textos().find(caso.retorno), std::string::npos) << Textos();
    ASSERT_EQ(seguros.requests(caso.seguradora), 1);
    const std::string enviado = seguros.lastBody(caso.seguradora);
    EXPECT_NE(enviado.find(chave), std::string::npos) << enviado.substr(0, 300);
    EXPECT_NE(enviado.find("110111"), std::string::npos) << "the cancellation event goes to the insurer";
    if (caso.codigo != 2) continue;
    // The consultation agrees with the record; a cancelled CT-e is not sent again.
    ui_->clear();
    EXPECT_TRUE(TCteUtils().VerificaStatus(*lido));
    EXPECT_NE(Textos().find("Status: 101"), std::string::npos) << Textos();
    EXPECT_FALSE(TCteUtils().Envia(*lido, "A"));
  }
  qv::core::SetConfiguracaoRede(redeAntes);
}

TEST_F(CteEnvioTest, ARegisteredCorrectionLetterIsMarkedSent) {
  Pessoas();
  auto cte = NovoCte(32);
  ASSERT_TRUE(TCteUtils().Envia(*cte, "A")) << Textos();
  const std::string codigoCarta = NovaCarta(*cte);
  TCTeCartaDeCorrecao lida;
  ASSERT_TRUE(lida.Read(codigoCarta));
  ASSERT_EQ(lida.GetCampo("CHAVECTE").AsString().size(), 44u);
  ui_->clear();
  EXPECT_TRUE(TCteUtils().GerarCartaDeCorrecao(lida)) << Textos();
  TCTeCartaDeCorrecao gravada;
  ASSERT_TRUE(gravada.Read(codigoCarta));
  EXPECT_EQ(gravada.GetCampo("STATUS").AsString(), "1") << Textos();
  EXPECT_NE(gravada.GetCampo("XML").AsString().find("procEventoCTe"), std::string::npos);
  // A letter whose answer was lost is brought in line by the consultation of its CT-e.
  qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "UPDATE cte_carta_correcao SET ccc_cd_status = 0, ccc_tx_xml = NULL "
                                                  "WHERE ccc_cd_cte_carta_correcao = " + codigoCarta);
  TCTeCartaDeCorrecao perdida;
  ASSERT_TRUE(perdida.Read(codigoCarta));
  ASSERT_EQ(perdida.GetCampo("STATUS").AsString(), "0");
  ui_->clear();
  EXPECT_TRUE(TCteUtils().VerificaStatusCCe(perdida, 1)) << Textos();
  TCTeCartaDeCorrecao conferida;
  ASSERT_TRUE(conferida.Read(codigoCarta));
  EXPECT_EQ(conferida.GetCampo("STATUS").AsString(), "1");
  EXPECT_NE(conferida.GetCampo("XML").AsString().find("110110"), std::string::npos);
  EXPECT_NE(Textos().find("Retorno:\nStatus: 135"), std::string::npos) << Textos();
}

// A range is checked against the series' next number, its records and earlier voided numbers
// before anything travels; one that passes meets the engine's refusal under layout 4.00, which is
// shown, and no voided row is written.
TEST_F(CteEnvioTest, VoidingChecksTheRangeAndUnder400ShowsTheRefusalAndWritesNoRow) {
  Pessoas();
  auto autorizado = NovoCte(81);
  ASSERT_TRUE(TCteUtils().Envia(*autorizado, "A")) << Textos();
  NovoCte(82);  // saved, not sent
  Executa("INSERT INTO cte_inutilizado (cti_cd_numero, cti_cd_serie, cti_cd_empresa, cti_cd_ambiente) VALUES "
          "(83, 1, " + std::to_string(empresa_) + ", 2), (84, 1, " + std::to_string(empresa_) + ", 2)");
  const int pedidos = static_cast<int>(Sefaz().cte.pedidos().size());
  const struct {
    int faixa;       // 0: from the dialog, with primeiro..ultimo
    int primeiro, ultimo;
    const char* texto;
  } casos[] = {
      {81, 0, 0, "O CT-e de número 81 está Autorizado não é possível inutilizá-lo."},
      {90, 0, 0, "O CT-e de número 90 não é válido para inutilização. "},
      {0, 82, 82, "O CT-e de número 82 está pendente para envio, não é possível inutilizá-lo.\r Exclua-o e tente novamente. "},
      {0, 83, 83, "O número de CT-e 83  da Faixa de Inutilização atual pertence a uma Faixa de Inutilização anterior. "},
      {0, 83, 84, "Os números de CT-e 83, 84,  da Faixa de Inutilização atual pertence a uma Faixa de Inutilização anterior. "},
      {82, 0, 0, "4.00"},  // automatic: a saved record does not stop it
      {0, 85, 85, "4.00"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    TCteUtils::SetDialogoInutilizacao([&](TFaixaCte& f) {
      f.serie = 1;
      f.primeiro = caso.primeiro;
      f.ultimo = caso.ultimo;
      f.ano = 26;
      f.justificativa = "NUMERACAO PULADA NO SISTEMA";
      return true;
    });
    ui_->clear();
    EXPECT_FALSE(TCteUtils().Inutilizar(caso.faixa, 1));
    EXPECT_NE(Textos().find(caso.texto), std::string::npos) << Textos();
    EXPECT_FALSE(ui_->waitVisible());
  }
  TCteUtils::SetDialogoInutilizacao([](TFaixaCte&) { return false; });
  ui_->clear();
  EXPECT_FALSE(TCteUtils().Inutilizar(0, 1));
  EXPECT_EQ(Textos().find("Inutiliz"), std::string::npos) << "a dialog left is a silent end";
  TCteUtils::SetDialogoInutilizacao({});
  EXPECT_EQ(static_cast<int>(Sefaz().cte.pedidos().size()), pedidos);
  EXPECT_EQ(Valor("SELECT count(*) FROM cte_inutilizado WHERE cti_cd_empresa = " + std::to_string(empresa_)), "2");
}

}  // namespace
}  // namespace qv::cte::teste

namespace qv::cte::teste {
namespace {

// The main window's command, headless: confirmed, it asks the CT-e file and the justification
// (14 characters once trimmed are asked again) and the authority registers the taker's event.
TEST_F(CteEnvioTest, TheTakersDisagreementGoesForTheChosenCteFile) {
  Pessoas();
  auto cte = NovoCte(33);
  ASSERT_TRUE(TCteUtils().Envia(*cte, "A")) << Textos();
  auto autorizado = Rele(*cte);
  const std::string arquivo = (con_->root / "recebido-cte.xml").string();
  std::ofstream(arquivo, std::ios::binary) << autorizado->GetCampo("XML").AsString();
  std::string pedido;
  TCteUtils::SetEscolheCteDesacordo([&] { return arquivo; });
  const int eventos = Sefaz().cte.eventos();
  ui_->clear();
  ui_->answer(false);  // "Deseja realmente executar a operação?"
  ExecutaPrestacaoDesacordo();
  EXPECT_EQ(Sefaz().cte.eventos(), eventos);
  ui_->answer(true);
  ui_->answerText(QStringLiteral(" 12345678901234 "));
  ui_->answerText(QStringLiteral("Servico prestado fora do combinado"));
  ui_->answer(false);  // "Deseja imprimir o evento?"
  ExecutaPrestacaoDesacordo();
  TCteUtils::SetEscolheCteDesacordo({});
  EXPECT_EQ(Sefaz().cte.eventos(), eventos + 1);
  const std::string t = Textos();
  EXPECT_NE(t.find("É preciso ter o mínimo de 15 caracteres na mensagem para efetuar o serviço de desacordo."),
            std::string::npos) << t;
  EXPECT_NE(t.find("Retorno CTe:\nStatus: 135"), std::string::npos) << t;
  EXPECT_FALSE(ui_->waitVisible());
  bool desacordo = false;
  for (const auto& p : Sefaz().cte.pedidos())
    desacordo |= p.corpo.find("610110") != std::string::npos &&
                 p.corpo.find("Servico prestado fora do combinado") != std::string::npos;
  EXPECT_TRUE(desacordo);
}

}  // namespace
}  // namespace qv::cte::teste

namespace qv::cte::teste {
namespace {

// The mails at the SMTP sink: a CT-e with its authorised XML and its DACTE, a correction letter
// with the event the authority registered.
TEST_F(CteEnvioTest, MailsCarryTheCteXmlItsDacteAndTheRegisteredEvent) {
  const std::string caixa = (con_->root / "caixa").string();
  qvfakes::FakeSmtp smtp(caixa);
  const int porta = smtp.start();
  ContaEmailLocal(porta, "cte@empresa.test");
  Pessoas();
  auto cte = NovoCte(35);
  ASSERT_TRUE(TCteUtils().Envia(*cte, "A")) << Textos();
  auto autorizado = Rele(*cte);
  const std::string chave = autorizado->GetCampo("CHAVE").AsString();
  ui_->clear();
  ui_->answerText(QStringLiteral("destino@cliente.test"));
  EXPECT_TRUE(TCteUtils().EnviaEmail(*autorizado)) << Textos();
  ASSERT_EQ(smtp.messages().size(), 1u) << Textos();
  const std::string eml = qv::text::LeArquivo(smtp.messages()[0]).value_or("");
  for (const std::string& parte : {std::string("RCPT TO:<destino@cliente.test>"), chave + "-cte.xml", chave + "-cte.pdf"})
    EXPECT_NE(eml.find(parte), std::string::npos) << parte;

  const std::string codigoCarta = NovaCarta(*cte);
  TCTeCartaDeCorrecao lida;
  ASSERT_TRUE(lida.Read(codigoCarta));
  ASSERT_TRUE(TCteUtils().GerarCartaDeCorrecao(lida)) << Textos();
  TCTeCartaDeCorrecao registrada;
  ASSERT_TRUE(registrada.Read(codigoCarta));
  ui_->answerText(QStringLiteral("destino@cliente.test"));
  EXPECT_TRUE(TCteUtils().EnviaEmailCC(registrada));
  qv::core::SetContaEmailEmpresa({});
  ASSERT_EQ(smtp.messages().size(), 2u);
  const std::string cc = qv::text::LeArquivo(smtp.messages()[1]).value_or("");
  EXPECT_NE(cc.find(chave + "-procEventoCTe.xml"), std::string::npos);
}

}  // namespace
}  // namespace qv::cte::teste

namespace qv::cte::teste {
namespace {

// A proof of delivery carries the hash of the receipt's image and is kept on the record; its
// cancellation goes by the protocol typed (asked once more when empty); a missing image stops the
// event before it travels.
TEST_F(CteEnvioTest, AProofOfDeliveryCarriesTheImagesHashAndIsKept) {
  Pessoas();
  auto cte = NovoCte(36);
  ASSERT_TRUE(TCteUtils().Envia(*cte, "A")) << Textos();
  auto autorizado = Rele(*cte);
  const std::string imagem = (con_->root / "canhoto.jpg").string();
  std::ofstream(imagem, std::ios::binary) << "imagem do canhoto assinado";
  TDadosEntrega vistos;
  TCteUtils::SetDialogoEntrega([&](TDadosEntrega& d) {
    vistos = d;
    d.nome = "JOSE RECEBEDOR";
    d.documento = "123456789";
    d.imagem = imagem;
    return true;
  });
  ui_->clear();
  const bool registrado = TCteUtils().ComprovanteEntrega(*autorizado);
  EXPECT_TRUE(registrado) << Textos();
  EXPECT_EQ(vistos.chaveCte, autorizado->GetCampo("CHAVE").AsString());
  EXPECT_EQ(vistos.tipo, 0);
  auto lido = Rele(*cte);
  const std::string evento = lido->GetCampo("XMLEVENTO").AsString();
  EXPECT_NE(evento.find("110180"), std::string::npos) << evento.substr(0, 300);
  EXPECT_NE(evento.find("<hashEntrega>" + DFeUtil::CalcularHashArquivo(imagem, vistos.chaveCte) + "</hashEntrega>"),
            std::string::npos);
  EXPECT_EQ(lido->GetCampo("STATUS").AsString(), "A");

  TCteUtils::SetDialogoEntrega([&](TDadosEntrega& d) {
    d.nome = "JOSE RECEBEDOR";
    d.documento = "123456789";
    d.imagem = (con_->root / "nao-existe.jpg").string();
    return true;
  });
  const int eventos = Sefaz().cte.eventos();
  EXPECT_ANY_THROW(TCteUtils().ComprovanteEntrega(*lido));
  EXPECT_EQ(Sefaz().cte.eventos(), eventos);
  TCteUtils::SetDialogoEntrega({});

  ui_->clear();
  ui_->answerText(QStringLiteral("  "));
  ui_->answerText(QStringLiteral("135260000000099"));
  TCteUtils().CancelamentoEntrega(*lido);
  EXPECT_EQ(ui_->inputs().size(), 2u);
  EXPECT_NE(Textos().find("É necessário informar o número do protocolo do evento de entrega."), std::string::npos);
  EXPECT_EQ(Sefaz().cte.eventos(), eventos + 1);
}

}  // namespace
}  // namespace qv::cte::teste

namespace qv::cte::teste {
namespace {

// A CT-e OS goes through its own reception and is authorised as the CT-e is; once authorised it
// is generated or sent no more.
TEST_F(CteEnvioTest, AnAuthorisedCteOSKeepsKeyProtocolAndXml) {
  Pessoas();
  auto os = NovoCteOS(41);
  ASSERT_TRUE(TCteOSUtils().Envia(*os, "A")) << Textos();
  TCTeOS lido;
  ASSERT_TRUE(lido.Read(os->GetCampo("CODIGO").AsString()));
  EXPECT_EQ(lido.GetCampo("STATUS").AsString(), "A") << Textos();
  const std::string chave = lido.GetCampo("CHAVE").AsString();
  ASSERT_EQ(chave.size(), 44u) << Textos();
  EXPECT_EQ(chave.substr(20, 2), "67");
  EXPECT_EQ(Sefaz().cte.situacao(chave), 100);
  EXPECT_EQ(lido.GetCampo("PROTOCOLO").AsString(), Sefaz().cte.protocolo(chave));
  EXPECT_NE(lido.GetCampo("XML").AsString().find("<cteOSProc"), std::string::npos)
      << lido.GetCampo("XML").AsString().substr(0, 120);
  bool recepcaoOS = false;
  for (const auto& p : Sefaz().cte.pedidos()) recepcaoOS |= p.servico == "CTeRecepcaoOSV4";
  EXPECT_TRUE(recepcaoOS);
  ui_->clear();
  TCteOSUtils().Gerar(lido, "G", false);
  EXPECT_NE(Textos().find("Este CT-e OS está Autorizado não é possível gerá-lo novamente. "), std::string::npos);
  EXPECT_FALSE(TCteOSUtils().Envia(lido, "A"));
  EXPECT_NE(Textos().find("Este CT-e OS está Autorizado não é possível enviá-lo. "), std::string::npos);
  ui_->clear();
  EXPECT_TRUE(TCteOSUtils().VerificaStatus(lido));
  EXPECT_NE(Textos().find("Status: 100"), std::string::npos) << Textos();

  // Layout 4.00 has no annulment document: the copy is refused before it travels and nothing is
  // stored; the annulled CT-e OS stays authorised.
  const std::string antes = Valor("SELECT count(*) FROM cteos WHERE cto_cd_empresa = " + std::to_string(empresa_));
  ui_->clear();
  EXPECT_FALSE(TCteOSUtils().Anular(lido, qv::data::DateTime::Agora()));
  EXPECT_EQ(Valor("SELECT count(*) FROM cteos WHERE cto_cd_empresa = " + std::to_string(empresa_)), antes);
  TCTeOS depois;
  ASSERT_TRUE(depois.Read(os->GetCampo("CODIGO").AsString()));
  EXPECT_EQ(depois.GetCampo("STATUS").AsString(), "A");
  EXPECT_FALSE(Textos().empty());
}

}  // namespace
}  // namespace qv::cte::teste

namespace qv::cte::teste {
namespace {

// The IBS and the CBS of the reform travel with the CT-e and the CT-e OS of a company of the normal
// regime, computed from the server's rates table and authorised by the local authority, each document
// valid against the package through xmllint. Worked by hand for 2 January 2027 (Lei Complementar
// 214/2025: IBS UF and IBS Mun 0.05 %, art. 344; the CBS of 2027 the test installation holds, 8.80 %):
// the CT-e of 1234.56 with ICMS 148.15 has the base 1086.41, IBS UF 0.54, IBS Mun 0.54, CBS 95.60 and
// the total 1234.56 + 1.08 + 95.60 = 1331.24; the CT-e OS of 3000.00 with ICMS 360.00 the base 2640.00,
// IBS UF 1.32, IBS Mun 1.32, CBS 232.32 and the total 3234.96.
TEST_F(CteEnvioTest, ACteAndACteOSCarryTheirIbsCbsAuthorisedAndValidAgainstThePackage) {
  Pessoas();
  const Variant dia(qv::data::DateTime(qv::data::Date(2027, 1, 2), qv::data::Time(10, 0, 0)));
  auto campo = [](const std::string& xml, const std::string& tag) {
    const auto a = xml.find("<" + tag + ">");
    return a == std::string::npos ? std::string() : xml.substr(a + tag.size() + 2, xml.find("</" + tag + ">", a) - a - tag.size() - 2);
  };
  auto documento = [](const std::string& proc, const std::string& raiz) {
    const auto a = proc.find("<" + raiz + " ");
    return proc.substr(a, proc.find("</" + raiz + ">") + raiz.size() + 3 - a);
  };
  struct Esperado {
    const char* vBC;
    const char* vIBSUF;
    const char* vIBSMun;
    const char* vCBS;
    const char* vTotDFe;
  };
  auto confere = [&](const std::string& xml, const Esperado& e) {
    const std::string g = campo(xml, "IBSCBS");
    ASSERT_FALSE(g.empty()) << xml;
    EXPECT_EQ(campo(g, "CST"), "000");
    EXPECT_EQ(campo(g, "cClassTrib"), "000001");
    EXPECT_EQ(campo(g, "vBC"), e.vBC);
    EXPECT_EQ(campo(g, "pIBSUF"), "0.0500");
    EXPECT_EQ(campo(g, "vIBSUF"), e.vIBSUF);
    EXPECT_EQ(campo(g, "pIBSMun"), "0.0500");
    EXPECT_EQ(campo(g, "vIBSMun"), e.vIBSMun);
    EXPECT_EQ(campo(g, "pCBS"), "8.8000");
    EXPECT_EQ(campo(g, "vCBS"), e.vCBS);
    EXPECT_EQ(campo(xml, "vTotDFe"), e.vTotDFe);
  };

  auto cte = NovoCte(31);
  cte->SetCampo("DATAHORAEMISAO", dia);
  cte->Atualiza();
  ASSERT_TRUE(TCteUtils().Envia(*cte, "A")) << Textos();
  auto lido = Rele(*cte);
  ASSERT_EQ(lido->GetCampo("STATUS").AsString(), "A") << Textos();
  EXPECT_EQ(Sefaz().cte.situacao(lido->GetCampo("CHAVE").AsString()), 100);
  const std::string xml = lido->GetCampo("XML").AsString();
  confere(xml, {"1086.41", "0.54", "0.54", "95.60", "1331.24"});
  EXPECT_EQ(::cte::teste::Xmllint(documento(xml, "CTe"), "cte_v4.00.xsd"), "");
  // The record keeps what the document carries, for the DACTE and the reports.
  EXPECT_EQ(lido->GetCampo("VALORCBS").AsCurrency(), qv::data::Currency::FromDouble(95.60));
  EXPECT_EQ(lido->GetCampo("VALORIBS").AsCurrency(), qv::data::Currency::FromDouble(1.08));
  EXPECT_EQ(lido->GetCampo("VALORTOTALDFE").AsCurrency(), qv::data::Currency::FromDouble(1331.24));

  auto os = NovoCteOS(51);
  os->SetCampo("DATAHORAEMISAO", dia);
  os->Atualiza();
  ASSERT_TRUE(TCteOSUtils().Envia(*os, "A")) << Textos();
  TCTeOS osLido;
  ASSERT_TRUE(osLido.Read(os->GetCampo("CODIGO").AsString()));
  ASSERT_EQ(osLido.GetCampo("STATUS").AsString(), "A") << Textos();
  const std::string xmlOS = osLido.GetCampo("XML").AsString();
  confere(xmlOS, {"2640.00", "1.32", "1.32", "232.32", "3234.96"});
  EXPECT_EQ(::cte::teste::Xmllint(documento(xmlOS, "CTeOS"), "cteOS_v4.00.xsd"), "");
}

// A CT-e dated in a year the rates table has no rate for is not sent: the user reads which tax and year,
// the authority receives nothing and the record stays as saved.
TEST_F(CteEnvioTest, ACteOfAYearWithoutItsRateIsRefusedBeforeSendingNamingIt) {
  Pessoas();
  auto cte = NovoCte(32);
  cte->SetCampo("DATAHORAEMISAO", Variant(qv::data::DateTime(qv::data::Date(2029, 3, 1), qv::data::Time(10, 0, 0))));
  cte->Atualiza();
  const int recepcoes = Recepcoes();
  ui_->clear();
  EXPECT_FALSE(TCteUtils().Envia(*cte, "A"));
  EXPECT_EQ(Recepcoes(), recepcoes);
  const std::string t = Textos();
  EXPECT_NE(t.find("Não há alíquota da CBS para 2029"), std::string::npos) << t;
  EXPECT_NE(t.find("Não há alíquota do IBS estadual para 2029"), std::string::npos) << t;
  EXPECT_NE(t.find("O CT-e continua gravado e não foi enviado."), std::string::npos) << t;
  EXPECT_EQ(Rele(*cte)->GetCampo("STATUS").AsString(), "N");
}

}  // namespace
}  // namespace qv::cte::teste
