// The MDF-e driver against the local authority, the local application server and PostgreSQL:
// every change of a stored manifest's letter the driver makes, from the record the windows save
// to the authorised, closed and cancelled manifest, and the record following the authority after
// a duplicate send.
#include "fiscal/mdfe/envio/tests/MDFeEnvioFixture.h"
#include "fiscal/mdfe/envio/MDFeUtils.h"
#include "core/net/DAOConexao.h"
#include "engines/mdfe/MDFe.h"
#include "engines/mdfe/Manifestos.h"
#include "engines/mdfe/MotorMDFe.h"

namespace qv::mdfe::teste {

std::unique_ptr<TMDFe> MDFeEnvioTest::Autorizado(int numero) {
  auto m = NovoManifesto(numero);
  TMDFeUtils(false).Enviar(*m, "A", false);
  EXPECT_EQ(Letra(*m), "A") << Textos();
  return Rele(*m);
}

namespace {

TEST_F(MDFeEnvioTest, ASentManifestIsAuthorisedWithItsKeyProtocolAndXmlThenClosed) {
  auto m = NovoManifesto(101);
  ASSERT_TRUE(TMDFeUtils(false).Enviar(*m, "A", false)) << Textos();
  auto lido = Rele(*m);
  EXPECT_EQ(Letra(*lido), "A") << Textos();
  const std::string chave = lido->GetCampo("CHAVEACESSO").AsString();
  ASSERT_EQ(chave.size(), 44u);
  EXPECT_EQ(Sefaz().mdfe.situacao(chave), 100);
  EXPECT_FALSE(lido->GetCampo("PROTOCOLO").AsString().empty());
  EXPECT_FALSE(lido->GetCampo("RECIBO").AsString().empty()) << "sent by receipt";
  EXPECT_NE(lido->GetCampo("XML").AsString().find("<protMDFe"), std::string::npos);
  EXPECT_EQ(lido->GetCampo("FORMAEMISSAO").AsInteger(), 1);
  EXPECT_NE(Textos().find(" Status da resposta: 100"), std::string::npos) << Textos();
  // What the authority did is said as information; a refusal, below, as a warning.
  EXPECT_EQ(Tipo(" Status da resposta: 100"), qv::ui::MessageKind::Information);

  ui_->clear();
  TMDFeUtils(false).Finaliza(*lido, true);
  EXPECT_EQ(Letra(*lido), "E") << Textos();
  EXPECT_EQ(Sefaz().mdfe.situacao(chave), 132);
  EXPECT_NE(Rele(*lido)->GetCampo("XMLEVENTO").AsString().find("<procEventoMDFe"), std::string::npos);
  EXPECT_NE(Textos().find(" Status: 135"), std::string::npos) << Textos();
  EXPECT_EQ(Tipo(" Status: 135"), qv::ui::MessageKind::Information);

  // Closed, it is neither generated nor closed again, and nothing reaches the authority.
  Sefaz().mdfe.esquece();
  ui_->clear();
  auto fechado = Rele(*lido);
  EXPECT_FALSE(TMDFeUtils(false).Gerar(*fechado, "N", false, false));
  TMDFeUtils(false).Finaliza(*fechado, true);
  EXPECT_EQ(Textos(), "Este MDF-e está Encerrado \nEste MDF-e já está encerrado. \n");
  EXPECT_EQ(Tipo("Este MDF-e já está encerrado."), qv::ui::MessageKind::Warning);
  for (const auto& p : Sefaz().mdfe.pedidos()) EXPECT_NE(p.servico, "MDFeRecepcaoEvento");
}

// Manifests sent one after another in one action of the user: the service status is asked once, and
// again in the next action.
TEST_F(MDFeEnvioTest, ABatchAsksTheServiceStatusOncePerAction) {
  const auto status = [] {
    int n = 0;
    for (const auto& p : Sefaz().mdfe.pedidos()) n += p.servico == "MDFeStatusServico";
    return n;
  };
  const int antes = status();
  qv::core::TDAOConexao::NovaAcao();
  for (int n : {131, 132}) {
    auto m = NovoManifesto(n);
    EXPECT_TRUE(TMDFeUtils(false).Enviar(*m, "A", false)) << Textos();
  }
  EXPECT_EQ(status() - antes, 1);
  qv::core::TDAOConexao::NovaAcao();
  auto outra = NovoManifesto(133);
  EXPECT_TRUE(TMDFeUtils(false).Enviar(*outra, "A", false)) << Textos();
  EXPECT_EQ(status() - antes, 2) << "asked again in the next action";
}

TEST_F(MDFeEnvioTest, AnAuthorisedManifestIsCancelledWithTheTypedJustification) {
  auto m = Autorizado(102);
  const std::string chave = m->GetCampo("CHAVEACESSO").AsString();
  ui_->clear();
  ui_->answerText("CURTA");
  ui_->answerText("CARGA DEVOLVIDA AO REMETENTE");
  TMDFeUtils(false).Cancelar(*m);
  EXPECT_NE(Textos().find("É preciso ter o mínimo de 15 caracteres"), std::string::npos) << Textos();
  EXPECT_EQ(Letra(*m), "C") << Textos();
  EXPECT_EQ(Sefaz().mdfe.situacao(chave), 101);
  auto lido = Rele(*m);
  EXPECT_EQ(lido->GetCampo("JUSTIFICATIVACANCELAMENTO").AsString(), "CARGA DEVOLVIDA AO REMETENTE");
  EXPECT_NE(lido->GetCampo("XMLEVENTO").AsString().find("<procEventoMDFe"), std::string::npos);
  EXPECT_NE(Textos().find(" Data do Cancelamento: "), std::string::npos);

  // The user giving up the justification sends nothing.
  auto outro = Autorizado(103);
  Sefaz().mdfe.esquece();
  TMDFeUtils(false).Cancelar(*outro);
  EXPECT_EQ(Letra(*outro), "A");
  EXPECT_TRUE(Sefaz().mdfe.pedidos().empty());
}

TEST_F(MDFeEnvioTest, ADuplicateSendIsConsultedAndTheRecordTakesTheAuthorisation) {
  auto m = Autorizado(104);
  const std::string protocolo = m->GetCampo("PROTOCOLO").AsString();
  // A record that lost its answer: the authority already holds the manifest.
  // (Put back by the owner: no workstation takes a processed manifest back.)
  qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "UPDATE mdfe SET mdf_fl_status = 'G', mdf_tx_xml = NULL, mdfe_ds_protocolo = NULL, mdf_ds_chave = NULL "
          "WHERE mdf_cd_mdf = " + m->GetCampo("CODIGO").AsString());
  auto perdido = Rele(*m);
  ui_->clear();
  EXPECT_TRUE(TMDFeUtils(false).Enviar(*perdido, "A", false));
  EXPECT_NE(Textos().find(" Status da resposta: 204"), std::string::npos) << Textos();
  EXPECT_EQ(Letra(*perdido), "A") << Textos();
  EXPECT_EQ(Rele(*perdido)->GetCampo("PROTOCOLO").AsString(), protocolo);
  EXPECT_NE(Textos().find("Mensagem: Autorizado o uso do MDF-e"), std::string::npos) << Textos();
}

TEST_F(MDFeEnvioTest, TheStatusCheckBringsTheRecordInLineWithTheAuthority) {
  struct Caso {
    const char* nome;
    const char* letraGravada;
    const char* evento;  // what the authority registered meanwhile
    const char* letraFinal;
  };
  const Caso casos[] = {
      {"generated, authorised there", "G", "", "A"},
      {"authorised, cancelled there", "A", "cancela", "C"},
      {"authorised, closed there", "A", "encerra", "E"},
      {"authorised, authorised there", "A", "", "A"},
  };
  int numero = 110;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    auto m = Autorizado(++numero);
    if (std::string(c.evento) == "encerra") {
      TMDFeUtils(false).Finaliza(*m, false);
    } else if (std::string(c.evento) == "cancela") {
      ui_->answerText("CARGA DEVOLVIDA AO REMETENTE");
      TMDFeUtils u(false);
      auto copia = Rele(*m);
      u.Cancelar(*copia);
    }
    qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "UPDATE mdfe SET mdf_fl_status = '" + std::string(c.letraGravada) +
            "' WHERE mdf_cd_mdf = " + m->GetCampo("CODIGO").AsString());
    auto lido = Rele(*m);
    ui_->clear();
    EXPECT_TRUE(TMDFeUtils(false).VerificaStatusMDfe(*lido));
    EXPECT_EQ(Letra(*lido), c.letraFinal) << Textos();
    EXPECT_NE(Textos().find("Retorno:\nStatus: "), std::string::npos) << Textos();
  }
}

TEST_F(MDFeEnvioTest, BeforeASendAManifestWithoutStoredXmlIsNotConsulted) {
  auto m = NovoManifesto(120);
  Sefaz().mdfe.esquece();
  EXPECT_TRUE(TMDFeUtils(false).VerificaStatusMDfeAntesEnviar(*m));
  EXPECT_TRUE(Sefaz().mdfe.pedidos().empty());
  // One the authority knows as authorised is not sent again.
  auto a = Autorizado(121);
  qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "UPDATE mdfe SET mdf_fl_status = 'G' WHERE mdf_cd_mdf = " + a->GetCampo("CODIGO").AsString());
  auto lido = Rele(*a);
  EXPECT_FALSE(TMDFeUtils(false).VerificaStatusMDfeAntesEnviar(*lido));
  EXPECT_EQ(Letra(*lido), "A");
}

TEST_F(MDFeEnvioTest, TheWindowsSendChecksOnOneDriverAndSendsOnAnother) {
  auto recepcoes = [] {
    int n = 0;
    for (const auto& p : Sefaz().mdfe.pedidos()) n += p.servico == "MDFeRecepcao";
    return n;
  };
  auto m = NovoManifesto(125);
  const int antes = recepcoes();
  EnviaMDFe(*m, false);
  EXPECT_EQ(Letra(*m), "A") << Textos();
  EXPECT_EQ(recepcoes(), antes + 1);
  // Stored as generated while the authority already authorised it: the check settles it, no send.
  qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "UPDATE mdfe SET mdf_fl_status = 'G' WHERE mdf_cd_mdf = " + m->GetCampo("CODIGO").AsString());
  auto lido = Rele(*m);
  EnviaMDFe(*lido, false);
  EXPECT_EQ(Letra(*lido), "A");
  EXPECT_EQ(recepcoes(), antes + 1);
}

TEST_F(MDFeEnvioTest, ACapturedFileIsTakenOnlyWhenItIsThisRecordsProcessedManifest) {
  auto autorizado = Autorizado(150);
  const fs::path arquivo = con_->root / "capturado-mdfe.xml";
  std::ofstream(arquivo, std::ios::binary) << autorizado->GetCampo("XML").AsString();
  TMDFeUtils::SetEscolheArquivo([arquivo] { return arquivo.string(); });
  struct Limpa {
    ~Limpa() { TMDFeUtils::SetEscolheArquivo({}); }
  } limpa;

  // Another manifest's file: refused naming the key, the record as it was.
  auto outro = Autorizado(151);
  qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "UPDATE mdfe SET mdf_fl_status = 'G' WHERE mdf_cd_mdf = " + outro->GetCampo("CODIGO").AsString());
  auto gerado = Rele(*outro);
  ui_->clear();
  TMDFeUtils(false).CapturaXML(*gerado);
  EXPECT_NE(Textos().find("A chave do arquivo (" + autorizado->GetCampo("CHAVEACESSO").AsString() +
                          ") não é a deste MDF-e."),
            std::string::npos)
      << Textos();
  EXPECT_EQ(Letra(*gerado), "G");

  // A signed manifest without the authority's protocol is no processed one.
  const fs::path assinado = con_->root / "assinado-mdfe.xml";
  {
    TMDFeUtils u(false);
    auto novo = NovoManifesto(152);
    ASSERT_TRUE(u.Gerar(*novo, "N", false, false));
    u.MDFe().Manifestos()[0].Assinar();
    std::ofstream(assinado, std::ios::binary) << u.MDFe().Manifestos()[0].XMLAssinado();
  }
  TMDFeUtils::SetEscolheArquivo([assinado] { return assinado.string(); });
  ui_->clear();
  TMDFeUtils(false).CapturaXML(*gerado);
  EXPECT_NE(Textos().find("sem protocolo"), std::string::npos) << Textos();

  // Its own file brings the record back to authorised with the file's XML.
  qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "UPDATE mdfe SET mdf_fl_status = 'G', mdf_tx_xml = NULL WHERE mdf_cd_mdf = " +
          autorizado->GetCampo("CODIGO").AsString());
  auto proprio = Rele(*autorizado);

  // Its own file altered after it was signed (the cargo's value inside infMDFe): refused, nothing taken.
  {
    std::string alterado = autorizado->GetCampo("XML").AsString();
    const auto v = alterado.find("<vCarga>");
    ASSERT_NE(v, std::string::npos) << alterado.substr(0, 300);
    alterado.insert(v + 8, "9");
    const fs::path mexido = con_->root / "alterado-mdfe.xml";
    std::ofstream(mexido, std::ios::binary) << alterado;
    TMDFeUtils::SetEscolheArquivo([mexido] { return mexido.string(); });
    ui_->clear();
    TMDFeUtils(false).CapturaXML(*proprio);
    EXPECT_NE(Textos().find("A assinatura digital do arquivo não confere"), std::string::npos) << Textos();
    EXPECT_EQ(Letra(*Rele(*proprio)), "G");
  }

  // Only as the MDF-e 3.00 package's procMDFe_v3.00.xsd takes it: its protocol without the verAplic
  // that TProtMDFe's infProt requires is refused naming the schema; and with no schema in the
  // installation's folder the file is not taken unchecked, the missing file named.
  std::string xml = autorizado->GetCampo("XML").AsString();
  const auto inicio = xml.find("<verAplic>", xml.find("<infProt"));
  ASSERT_NE(inicio, std::string::npos) << xml;
  const fs::path semVerAplic = con_->root / "sem-veraplic-mdfe.xml";
  std::ofstream(semVerAplic, std::ios::binary) << xml.erase(inicio, xml.find("</verAplic>", inicio) + 11 - inicio);
  TMDFeUtils::SetEscolheArquivo([semVerAplic] { return semVerAplic.string(); });
  ui_->clear();
  TMDFeUtils(false).CapturaXML(*proprio);
  EXPECT_NE(Textos().find("não confere com o schema procMDFe_v3.00.xsd"), std::string::npos) << Textos();
  EXPECT_EQ(Letra(*Rele(*proprio)), "G");
  const fs::path esquemas = con_->root / "DFe" / "Schemas" / "MDFe";
  fs::rename(esquemas, con_->root / "esquemas-fora");
  TMDFeUtils::SetEscolheArquivo([arquivo] { return arquivo.string(); });
  ui_->clear();
  TMDFeUtils(false).CapturaXML(*proprio);
  fs::rename(con_->root / "esquemas-fora", esquemas);
  EXPECT_NE(Textos().find("o schema procMDFe_v3.00.xsd não foi encontrado (" + esquemas.string() +
                          "/procMDFe_v3.00.xsd)"),
            std::string::npos)
      << Textos();
  EXPECT_EQ(Letra(*Rele(*proprio)), "G");

  TMDFeUtils::SetEscolheArquivo([arquivo] { return arquivo.string(); });
  TMDFeUtils(false).CapturaXML(*proprio);
  EXPECT_EQ(Letra(*proprio), "A");
  EXPECT_NE(Rele(*proprio)->GetCampo("XML").AsString().find("<protMDFe"), std::string::npos);
}

TEST_F(MDFeEnvioTest, AContingencySendKeepsTheSignedXmlAndCallsNoService) {
  auto m = NovoManifesto(130);
  Sefaz().mdfe.esquece();
  EXPECT_FALSE(TMDFeUtils(true).Enviar(*m, "A", true));
  EXPECT_TRUE(Sefaz().mdfe.pedidos().empty());
  auto lido = Rele(*m);
  EXPECT_EQ(Letra(*lido), "N");
  EXPECT_EQ(lido->GetCampo("FORMAEMISSAO").AsInteger(), 2);
  EXPECT_NE(lido->GetCampo("XML").AsString().find("<Signature"), std::string::npos);
}

TEST_F(MDFeEnvioTest, GenerationIsRefusedForAClosedCancelledAuthorisedOrAnnulledRecord) {
  auto m = NovoManifesto(140);
  const std::pair<const char*, const char*> casos[] = {{"C", "Este MDF-e está Cancelado."},
                                                       {"c", "Este MDF-e está Cancelado."},
                                                       {"A", "Este MDF-e já está Autorizado. "},
                                                       {"X", "Este MDF-e está Anulado"},
                                                       {"E", "Este MDF-e está Encerrado "}};
  for (const auto& [letra, texto] : casos) {
    SCOPED_TRACE(letra);
    m->SetCampo("STATUS", Variant(letra));
    ui_->clear();
    EXPECT_FALSE(TMDFeUtils(false).Gerar(*m, "N", false, false));
    EXPECT_EQ(Textos(), std::string(texto) + "\n");
    EXPECT_EQ(Letra(*m), "N") << "the stored record untouched";
  }
  // Any other letter is generated and stored as "G".
  m->SetCampo("STATUS", Variant("N"));
  EXPECT_TRUE(TMDFeUtils(false).Gerar(*m, "N", false, false)) << Textos();
  EXPECT_EQ(Letra(*m), "G");
}

}  // namespace
}  // namespace qv::mdfe::teste
