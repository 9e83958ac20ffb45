// The CT-e OS's events, printouts and mails against the local authority, the local server and
// PostgreSQL.
#include "fiscal/cte/envio/tests/CteEnvioFixture.h"

#include "engines/cte/EventoCTe.h"
#include "platform/os/InstallRoot.h"

namespace qv::cte::teste {
namespace {

class CteOSEventosTest : public CteEnvioTest {
 protected:
  // An authorised CT-e OS read back.
  std::unique_ptr<TCTeOS> Autorizado(int numero) {
    Pessoas();
    auto os = NovoCteOS(numero);
    EXPECT_TRUE(TCteOSUtils().Envia(*os, "A")) << Textos();
    return Lido(*os);
  }
  std::unique_ptr<TCTeOS> Lido(const TCTeOS& os) {
    auto r = std::make_unique<TCTeOS>();
    EXPECT_TRUE(r->Read(os.GetCampo("CODIGO").AsString()));
    return r;
  }
  // A correction letter of the CT-e OS, not registered, with one item per (group, field, value).
  std::string NovaCartaOS(const TCTeOS& os, std::initializer_list<std::array<const char*, 3>> itens) {
    TCteOSCartaDeCorrecao carta;
    carta.SetCampo("CODCTEOS", os.GetCampo("CODIGO"));
    carta.SetCampo("SEQUENCIA", Variant(1));
    carta.SetCampo("DATAHORA", Variant(qv::data::DateTime::Agora()));
    carta.SetCampo("STATUS", Variant(0));
    for (const auto& [grupo, campo, valor] : itens) {
      auto item = qv::core::TRegistroClasses::CriaOuGenerica("TCteOSCartaDeCorrecaoItem");
      item->SetCampo("GRUPO", Variant(grupo));
      item->SetCampo("CAMPO", Variant(campo));
      item->SetCampo("VALOR", Variant(valor));
      carta.AddItem(std::move(item));
    }
    carta.Insere("CODIGO", "CODCARTACORRECAO");
    return carta.GetCampo("CODIGO").AsString();
  }
  static std::string UltimoEvento() {
    std::string corpo;
    for (const auto& p : Sefaz().cte.pedidos())
      if (p.corpo.find("eventoCTe") != std::string::npos) corpo = p.corpo;
    return corpo;
  }
};

// An authorised CT-e OS cancelled with the typed justification (14 characters once trimmed are
// asked again): the event is registered and kept with "C", its PDF is written from the stored
// event, the consultation agrees and the cancelled CT-e OS is sent no more. Under 4.00 its number
// is not voided and no row is written.
TEST_F(CteOSEventosTest, ACancellationIsRegisteredKeptAndPrintedFromTheStoredEvent) {
  auto os = Autorizado(51);
  const std::string chave = os->GetCampo("CHAVE").AsString();
  ASSERT_EQ(chave.size(), 44u) << Textos();
  ui_->clear();
  ui_->answerText(QStringLiteral("  curto demais  "));
  ui_->answerText(QStringLiteral(" Viagem desmarcada pelo cliente "));
  ASSERT_TRUE(TCteOSUtils().Cancelar(*os)) << Textos();
  ASSERT_EQ(ui_->inputs().size(), 2u);
  EXPECT_EQ(ui_->inputs()[0].caption.toStdString(), "Cancelamento do CTeOS:");
  EXPECT_NE(Textos().find("É preciso ter o mínimo de 15 caracteres na mensagem para efetuar o cancelamento"),
            std::string::npos);
  EXPECT_NE(Textos().find(" Retorno:\n Status: 135\n Número de Protocolo: "), std::string::npos) << Textos();
  EXPECT_NE(UltimoEvento().find("<xJust>Viagem desmarcada pelo cliente</xJust>"), std::string::npos);
  auto lido = Lido(*os);
  EXPECT_EQ(lido->GetCampo("STATUS").AsString(), "C");
  EXPECT_EQ(lido->GetCampo("JUSTIFICATIVACANCELAMENTO").AsString(), "Viagem desmarcada pelo cliente");
  EXPECT_NE(lido->GetCampo("XMLEVENTO").AsString().find("110111"), std::string::npos);
  EXPECT_EQ(Sefaz().cte.situacao(chave), 101);

  const fs::path pasta = con_->root / "pdf-evento-os";
  fs::create_directories(pasta);
  const std::string pdf = TCteOSUtils().ExportarPDFEvento(lido->GetCampo("CODIGO").AsInt64(),
                                                          pasta.string());
  ASSERT_TRUE(fs::exists(pdf)) << pdf;
  EXPECT_EQ(fs::path(pdf).parent_path(), pasta);
  EXPECT_EQ(qv::text::LeArquivo(pdf).value_or("").substr(0, 5), "%PDF-");

  // The stored event exported where the engine keeps events of its kind; a key of 0 does nothing.
  std::string caminho = "intocado";
  TCteOSUtils().ExportarXMLEvento(0, caminho, false);
  EXPECT_EQ(caminho, "intocado");
  TCteOSUtils().ExportarXMLEvento(lido->GetCampo("CODIGO").AsInt64(), caminho, false);
  EXPECT_NE(qv::text::LeArquivo(caminho + chave + "-procEventoCTe.xml").value_or("").find(
                lido->GetCampo("XMLEVENTO").AsString()),
            std::string::npos)
      << "the event as the authority registered it";

  ui_->clear();
  EXPECT_TRUE(TCteOSUtils().VerificaStatus(*lido));
  EXPECT_NE(Textos().find("Status: 101"), std::string::npos) << Textos();
  EXPECT_FALSE(TCteOSUtils().Envia(*lido, "A"));
  EXPECT_NE(Textos().find("Este CT-e OS está Cancelado não é possível enviá-lo."), std::string::npos);

  ui_->clear();
  EXPECT_FALSE(TCteOSUtils().Inutilizar(52, 1));
  EXPECT_NE(Textos().find("4.00"), std::string::npos) << Textos();
  EXPECT_EQ(Valor("SELECT count(*) FROM cteos_inutilizado WHERE coi_cd_empresa = " + std::to_string(empresa_)), "0");
}

// A justification left, and one that never reaches 15 characters before the user leaves, send
// nothing and change nothing.
TEST_F(CteOSEventosTest, ALeftJustificationSendsNothing) {
  auto os = Autorizado(53);
  const int eventos = Sefaz().cte.eventos();
  for (const std::vector<const char*>& textos : {std::vector<const char*>{}, {"  quinze menos "}}) {
    ui_->clear();
    for (const char* t : textos) ui_->answerText(QString::fromUtf8(t));
    EXPECT_FALSE(TCteOSUtils().Cancelar(*os));
    EXPECT_EQ(Sefaz().cte.eventos(), eventos);
    EXPECT_EQ(Lido(*os)->GetCampo("STATUS").AsString(), "A");
  }
}

// A letter of three items sends three corrections and is marked registered; the check of a
// sequence the authority does not list shows nothing and changes nothing; a letter whose answer
// was lost is brought in line by the consultation.
TEST_F(CteOSEventosTest, ACorrectionLetterSendsEachItemAndIsBroughtInLineByTheConsultation) {
  auto os = Autorizado(54);
  const std::string codigo = NovaCartaOS(*os, {{"ide", "natOp", "TRANSPORTE DE PASSAGEIROS"},
                                               {"compl", "xObs", "SAIDA AS 7H"},
                                               {"infServico", "xDescServ", "FRETAMENTO EVENTUAL"}});
  TCteOSCartaDeCorrecao carta;
  ASSERT_TRUE(carta.Read(codigo));
  ASSERT_EQ(carta.GetCampo("CHAVECTEOS").AsString(), os->GetCampo("CHAVE").AsString());
  ui_->clear();
  EXPECT_TRUE(TCteOSUtils().GerarCartaDeCorrecao(carta)) << Textos();
  const std::string pedido = UltimoEvento();
  for (const char* valor : {"TRANSPORTE DE PASSAGEIROS", "SAIDA AS 7H", "FRETAMENTO EVENTUAL"})
    EXPECT_NE(pedido.find(std::string("<valorAlterado>") + valor + "</valorAlterado>"), std::string::npos) << valor;
  TCteOSCartaDeCorrecao gravada;
  ASSERT_TRUE(gravada.Read(codigo));
  EXPECT_EQ(gravada.GetCampo("STATUS").AsString(), "1") << Textos();
  EXPECT_NE(gravada.GetCampo("XML").AsString().find("procEventoCTe"), std::string::npos);

  qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "UPDATE cteos_carta_correcao SET ctc_cd_status = 0, ctc_tx_xml = NULL "
                                                  "WHERE ctc_cd_cteos_carta_correcao = " + codigo);
  TCteOSCartaDeCorrecao perdida;
  ASSERT_TRUE(perdida.Read(codigo));
  ui_->clear();
  EXPECT_TRUE(TCteOSUtils().VerificaStatusCCe(perdida, 2));
  EXPECT_EQ(Textos().find("Retorno"), std::string::npos) << Textos();
  TCteOSCartaDeCorrecao intacta;
  ASSERT_TRUE(intacta.Read(codigo));
  EXPECT_EQ(intacta.GetCampo("STATUS").AsString(), "0");
  EXPECT_TRUE(TCteOSUtils().VerificaStatusCCe(perdida, 1));
  TCteOSCartaDeCorrecao conferida;
  ASSERT_TRUE(conferida.Read(codigo));
  EXPECT_EQ(conferida.GetCampo("STATUS").AsString(), "1");
  EXPECT_NE(conferida.GetCampo("XML").AsString().find("110110"), std::string::npos);
  EXPECT_NE(Textos().find("Retorno:\nStatus: 135"), std::string::npos) << Textos();
}

// The mails at the SMTP sink: the CT-e OS with its authorised XML and DACTE to the address typed
// over the taker's (which has none), and its correction letter with the registered event.
TEST_F(CteOSEventosTest, MailsCarryTheCteOSXmlItsDacteAndTheRegisteredLetter) {
  const std::string caixa = (con_->root / "caixa-os").string();
  qvfakes::FakeSmtp smtp(caixa);
  const int porta = smtp.start();
  ContaEmailLocal(porta, "cteos@empresa.test");
  // The section's simplified send offers the mail once the CT-e OS is authorised.
  {
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.CTeOS().Setconfiguracaoenvio("S1");
    cfg.MontaJsonSecao("CTEOS");
    cfg.Salva();
  }
  Pessoas();
  auto nova = NovoCteOS(55);
  ui_->clear();
  ui_->answer(true);  // "Deseja enviar Email do documento?"
  ui_->answerText(QStringLiteral("passageiro@cliente.test"));
  ASSERT_TRUE(TCteOSUtils().Envia(*nova, "A")) << Textos();
  auto os = Lido(*nova);
  const std::string chave = os->GetCampo("CHAVE").AsString();
  EXPECT_NE(Textos().find("Deseja enviar Email do documento?"), std::string::npos) << Textos();
  ASSERT_EQ(ui_->inputs().size(), 1u);
  EXPECT_TRUE(ui_->inputs()[0].proposto.isEmpty());
  ASSERT_EQ(smtp.messages().size(), 1u) << Textos();
  const std::string eml = qv::text::LeArquivo(smtp.messages()[0]).value_or("");
  for (const std::string& parte : {std::string("RCPT TO:<passageiro@cliente.test>"), chave + "-cteos.xml",
                                   std::string("CT-e OS ") + chave, chave + "-cte"})
    EXPECT_NE(eml.find(parte), std::string::npos) << parte;
  EXPECT_NE(eml.find(".pdf"), std::string::npos);
  EXPECT_NE(Textos().find("Email enviado com sucesso!"), std::string::npos);

  TCteOSCartaDeCorrecao carta;
  ASSERT_TRUE(carta.Read(NovaCartaOS(*os, {{"compl", "xObs", "EMBARQUE NO PORTAO 2"}})));
  ASSERT_TRUE(TCteOSUtils().GerarCartaDeCorrecao(carta)) << Textos();
  TCteOSCartaDeCorrecao registrada;
  ASSERT_TRUE(registrada.Read(carta.GetCampo("CODIGO").AsString()));
  ui_->answerText(QStringLiteral("passageiro@cliente.test"));
  EXPECT_TRUE(TCteOSUtils().EnviaEmailCC(registrada));
  qv::core::SetContaEmailEmpresa({});
  ASSERT_EQ(smtp.messages().size(), 2u);
  const std::string cc = qv::text::LeArquivo(smtp.messages()[1]).value_or("");
  EXPECT_NE(cc.find(chave + "-procEventoCTe.xml"), std::string::npos);
  EXPECT_NE(cc.find("CT-e Os -" + chave), std::string::npos);

  // A letter stored in Base64 is mailed as the plain one: the event itself goes, decoded.
  const std::string plano = registrada.GetCampo("XML").AsString();
  Executa("UPDATE cteos_carta_correcao SET ctc_tx_xml = replace(encode(convert_to(ctc_tx_xml, 'UTF8'), 'base64'), "
          "E'\\n', '') WHERE ctc_cd_cteos_carta_correcao = " + registrada.GetCampo("CODIGO").AsString());
  TCteOSCartaDeCorrecao codificada;
  ASSERT_TRUE(codificada.Read(registrada.GetCampo("CODIGO").AsString()));
  ASSERT_EQ(codificada.GetCampo("XML").AsString().rfind("PHBy", 0), 0u);
  ContaEmailLocal(porta, "cteos@empresa.test");
  ui_->answerText(QStringLiteral("passageiro@cliente.test"));
  EXPECT_TRUE(TCteOSUtils().EnviaEmailCC(codificada));
  qv::core::SetContaEmailEmpresa({});
  ASSERT_EQ(smtp.messages().size(), 3u);
  EXPECT_EQ(qv::text::LeArquivo(qv::os::InstallRoot::DFe() / "CTe" / "XML" / "Email" / (chave + "-procEventoCTe.xml"))
                .value_or(""),
            plano);
}

}  // namespace
}  // namespace qv::cte::teste
