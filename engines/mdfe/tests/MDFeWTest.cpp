/*
 * Checks the text that the manifest writer produces and the two query messages that go with it.
 * Most tests fill a TMDFe from a fixture, give it to a TMDFeW, call GerarXml, and then read the
 * text and the alerts from its Gerador. Generation also writes back into the manifest: the key
 * goes to infMDFe.Id, and a drawn code and its check digit go to Ide. The writer reads the
 * manifest again at every GerarXml, so several tests change the manifest and generate a second
 * time with the same writer. Texts are compared with stored goldens and, where xmllint is
 * installed, with the schemas.
 */
#include "engines/mdfe/MDFeW.h"

#include "engines/core/ssl/tests/TestCertificado.h"
#include "engines/mdfe/ProcMDFe.h"
#include "engines/mdfe/tests/MDFeFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace mdfe::teste {
namespace {

// One stored text: nome is the base name of its .xml and .alerts files, preencher fills an empty
// manifest, and v3 tells whether the 3.00 schemas apply to the result.
struct Golden {
  const char* nome;
  std::function<void(TMDFe&)> preencher;
  bool v3;
};

// DocumentosPorTipoDeEmitente reads entries 0, 1 and 2 by position, so a new golden belongs at the
// end of the table.
const Golden kGoldens[] = {{"mdfe-rodo-300", Rodoviario, true},
                           {"mdfe-aquav-300", Aquaviario, true},
                           {"mdfe-aereo-300", Aereo, true},
                           {"mdfe-ferrov-300", Ferroviario, true},
                           {"mdfe-rodo-100", Rodoviario100, false}};

// Every line gets its own newline, the last one included, so no alerts at all gives an empty text
// and the matching .alerts golden has to be empty too.
std::string Juntar(const std::vector<std::string>& linhas) {
  std::string r;
  for (const auto& l : linhas) r += l + "\n";
  return r;
}

// The text as the golden keeps it; a different text is left beside the test's scratch files.
void ConferirGolden(const std::string& nome, const std::string& extensao, const std::string& obtido) {
  const std::string esperado = LerArquivo(std::string(QV_MDFE_TEST_DATA) + "/" + nome + extensao);
  if (obtido != esperado) ssltest::GravarArquivo(ssltest::PastaTemp() + "/" + nome + extensao, obtido);
  // A non-fatal expectation: after one golden differs, the loop in the caller still compares the
  // others and leaves their texts as well.
  EXPECT_EQ(obtido, esperado) << nome << extensao;
}

// Builds one golden's text from scratch, with a fixed signature so that two runs give the same
// bytes. The manifest is declared before the writer and so outlives it.
std::string Escrever(const Golden& g, std::vector<std::string>* alertas = nullptr) {
  FusoPorEstado();
  TMDFe m;
  g.preencher(m);
  AssinaturaFixa(m);
  TMDFeW w(m);
  // The goldens are kept indented; without this option every comparison with them would differ.
  w.Gerador().Opcoes.IdentarXML = true;
  w.GerarXml();
  // The list belongs to the local writer, so it is copied out before the writer goes out of scope.
  if (alertas) *alertas = w.Gerador().ListaDeAlertas;
  return w.Gerador().ArquivoFormatoXML;
}

// The shell's "command -v" exits with 0 when the program is found. Callers skip their schema
// checks otherwise, so a machine without xmllint still passes.
bool TemXmllint() { return std::system("command -v xmllint >/dev/null 2>&1") == 0; }

// xmllint's verdict on a text against a file of the official package.
std::string Xmllint(const std::string& xml, const std::string& xsd, const std::string& nome) {
  // The name keeps the scratch files of different documents apart; a second call with the same
  // name overwrites the first one's files.
  const std::string arq = ssltest::PastaTemp() + "/lint-" + nome;
  ssltest::GravarArquivo(arq, xml);
  const std::string cmd = "xmllint --noout --nonet --schema " + std::string(QV_MDFE_SCHEMAS) + "/" + xsd + " " + arq +
                          " >" + arq + ".log 2>&1";
  // The answer is either the word "valido" or the validator's own log, so an EXPECT_EQ against
  // "valido" prints the schema errors when it fails.
  return std::system(cmd.c_str()) == 0 ? "valido" : LerArquivo(arq + ".log");
}

// The modal group alone, in the namespace, as the container validates it.
std::string Fragmento(const std::string& xml, const std::string& modal) {
  // Cuts out what lies between the two tags and wraps it in a new root. For "rodo" the opening tag
  // takes 4 + 2 = 6 characters, so the copy starts at ini + 6 and runs for fim - ini - 6. The
  // namespace is written on the new root because inside the manifest the group inherits it from an
  // ancestor. Both tags must be present, the opening one without attributes; the caller looks for
  // that one first.
  const std::size_t ini = xml.find("<" + modal + ">");
  const std::size_t fim = xml.find("</" + modal + ">");
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><" + modal + " xmlns=\"http://www.portalfiscal.inf.br/mdfe\">" +
         xml.substr(ini + modal.size() + 2, fim - ini - modal.size() - 2) + "</" + modal + ">";
}

// The alerts are compared whole, so an alert that appears, disappears or changes its wording fails
// the test even when the XML stays the same.
TEST(MDFeW, GoldensComAlertasExatos) {
  for (const Golden& g : kGoldens) {
    std::vector<std::string> alertas;
    const std::string xml = Escrever(g, &alertas);
    ConferirGolden(g.nome, ".xml", xml);
    ConferirGolden(g.nome, ".alerts", Juntar(alertas));
  }
}

TEST(MDFeW, Goldens300ValidosNoPacoteOficialPeloXmllint) {
  if (!TemXmllint()) GTEST_SKIP() << "xmllint ausente";
  // Element name of each modal group with the schema that describes it.
  const std::pair<const char*, const char*> modais[] = {{"rodo", "mdfeModalRodoviario_v3.00.xsd"},
                                                        {"aquav", "mdfeModalAquaviario_v3.00.xsd"},
                                                        {"aereo", "mdfeModalAereo_v3.00.xsd"},
                                                        {"ferrov", "mdfeModalFerroviario_v3.00.xsd"}};
  for (const Golden& g : kGoldens) {
    if (!g.v3) continue;
    const std::string xml = Escrever(g);
    EXPECT_EQ(Xmllint(xml, "mdfe_v3.00.xsd", std::string(g.nome) + ".xml"), "valido") << g.nome;
    // Guards against a golden that holds none of the groups in the table: the loop would then
    // check no modal and the test would pass without having looked.
    bool achou = false;
    for (const auto& [modal, xsd] : modais) {
      if (xml.find("<" + std::string(modal) + ">") == std::string::npos) continue;
      achou = true;
      EXPECT_EQ(Xmllint(Fragmento(xml, modal), xsd, std::string(g.nome) + "-modal.xml"), "valido") << g.nome;
    }
    EXPECT_TRUE(achou) << g.nome;
  }
}

TEST(MDFeW, DocumentosPorTipoDeEmitente) {
  const std::string rodo = Escrever(kGoldens[0]);
  EXPECT_NE(rodo.find("<infCTe>"), std::string::npos);
  EXPECT_EQ(rodo.find("<infNFe>"), std::string::npos);
  EXPECT_EQ(rodo.find("<infEntregaParcial>"), std::string::npos);
  const std::string aquav = Escrever(kGoldens[1]);
  EXPECT_EQ(aquav.find("<infCTe>"), std::string::npos);
  // A failed find gives npos, the largest value, so a missing <infNFe> fails this comparison just
  // as a wrong order does.
  EXPECT_LT(aquav.find("<infNFe>"), aquav.find("<infMDFeTransp>"));
  const std::string aereo = Escrever(kGoldens[2]);
  EXPECT_NE(aereo.find("<qtdParcial>4.5000</qtdParcial>"), std::string::npos);
}

TEST(MDFeW, ChaveDoVetorECodigoSorteadoUmaVez) {
  TMDFe m;
  Cabecalho(m, teTransportadora, moRodoviario);
  m.Ide.nMDF = 1;
  m.Ide.cMDF = 12345678;
  TMDFeW w(m);
  w.GerarXml();
  // The Id is "MDFe" followed by 44 digits: 35 (state), 2404 (year and month), 11222333000181
  // (CNPJ), 58 (model), 001 (series), 000000001 (number), 1 (emission type), 12345678 (code) and 0
  // (check digit).
  EXPECT_EQ(m.infMDFe.Id, "MDFe35240411222333000181580010000000011123456780");
  EXPECT_EQ(m.Ide.cDV, 0);

  TMDFe sorteado;
  Cabecalho(sorteado, teTransportadora, moRodoviario);
  // A zero code asks the writer to draw one.
  sorteado.Ide.cMDF = 0;
  TMDFeW ws(sorteado);
  ws.GerarXml();
  const std::string id = sorteado.infMDFe.Id;
  // Fatal on purpose: substr(39, 8) below throws when the Id is shorter than 39 characters.
  ASSERT_EQ(id.size(), 48u);
  EXPECT_NE(sorteado.Ide.cMDF, 0);
  // The code starts after the 4 letters of the prefix and 2 + 4 + 14 + 2 + 3 + 9 + 1 = 35 digits
  // of the key, hence position 39. The check digit is the character that follows it.
  EXPECT_EQ(id.substr(39, 8), dfeAuxiliar::PreencherZeros(sorteado.Ide.cMDF, 8));
  EXPECT_EQ(sorteado.Ide.cDV, id.back() - '0');
  // The drawn code was stored in Ide.cMDF, so a second generation finds it there and keeps the
  // key. Drawing again would give the same manifest another identity.
  ws.GerarXml();
  EXPECT_EQ(sorteado.infMDFe.Id, id);
}

TEST(MDFeW, EmitenteDeCNPJAlfanumerico) {
  FusoPorEstado();
  TMDFe m;
  Rodoviario(m);
  m.emit.CNPJCPF = "12.ABC.345/01DE-35";
  TMDFeW w(m);
  w.GerarXml();
  ASSERT_EQ(m.infMDFe.Id.size(), 48u);
  // Punctuation goes and letters stay: "12.ABC.345/01DE-35" becomes the 14 characters
  // 12ABC34501DE35. With the prefix, the state and the year and month that makes 4 + 2 + 4 + 14 =
  // 24 characters.
  EXPECT_EQ(m.infMDFe.Id.substr(0, 24), "MDFe35240412ABC34501DE35");
  // Skipping 4 characters drops the "MDFe" prefix and leaves the bare 44-character key.
  EXPECT_TRUE(DFeUtil::ValidarChave(m.infMDFe.Id.substr(4)));
  EXPECT_NE(w.Gerador().ArquivoFormatoXML.find("<CNPJ>12ABC34501DE35</CNPJ>"), std::string::npos);

  // A CT-e of such an issuer is carried like any other, letters and all.
  const std::string chave = DFeUtil::GerarChaveAcesso(35, Emissao(), "12ABC34501DE35", 1, 7, 1, 10000007, 57);
  // Adds one more unloading city carrying this document; the writer made above picks it up at the
  // next GerarXml.
  Descarga(m, kSaoPaulo, "SAO PAULO").infCTe.New().chCTe = chave;
  w.GerarXml();
  EXPECT_TRUE(w.Gerador().ListaDeAlertas.empty()) << Juntar(w.Gerador().ListaDeAlertas);
  EXPECT_NE(w.Gerador().ArquivoFormatoXML.find("<chCTe>" + chave + "</chCTe>"), std::string::npos);
  TConsSitMDFe sit;
  // The whole Id is given, prefix included, and the query has to accept it.
  sit.chMDFe = m.infMDFe.Id;
  EXPECT_TRUE(sit.GerarXML()) << Juntar(sit.Gerador.ListaDeAlertas);
}

// Each case takes the valid road manifest, breaks a single rule and expects GerarXml to answer
// false with the alert of that field. Alerts are matched by substring, so further alerts in the
// list do no harm.
TEST(MDFeW, AlertasDasRegrasDeCampo) {
  struct Caso {
    const char* nome;
    std::function<void(TMDFe&)> mudar;
    const char* alerta;
  };
  const std::string maior = "Número de ocorrências maior que o máximo permitido - Máximo ";
  // The values sit just past a limit: 1234567890 has ten digits, and flight "1234" is below the
  // minimum length. For the wrong key, flipping the lowest bit of the last character turns '8'
  // into '9' or the reverse, so it is still a digit but no longer the right check digit.
  const Caso casos[] = {
      {"xNome vazio", [](TMDFe& m) { m.emit.xNome.clear(); }, "ID:#028/xNome(Razão social ou Nome) - Nenhum valor informado."},
      {"IE isento", [](TMDFe& m) { m.emit.IE = "ISENTO"; }, "ID:#027/IE(Inscrição Estadual) - Nenhum valor informado."},
      {"nMDF longo", [](TMDFe& m) { m.Ide.nMDF = 1234567890; },
       "ID:#010/nMDF(Número do Manifesto) - Tamanho maior que o máximo permitido [1234567890]."},
      {"51 municípios",
       [](TMDFe& m) {
         // The fixture brings the first city, so fifty more make 51, one above the maximum of 50.
         // The drivers below follow the same count: ten more make 11.
         for (int i = 0; i < 50; ++i) m.Ide.infMunCarrega.New() = {kCampinas, "CAMPINAS"};
       },
       "ID:#020/infMunCarrega() - Número de ocorrências maior que o máximo permitido - Máximo 50."},
      {"11 condutores",
       [](TMDFe& m) {
         for (int i = 0; i < 10; ++i) m.rodo.veicTracao.condutor.New() = {"OUTRO", kCPF};
       },
       "ID:#18/condutor() - Número de ocorrências maior que o máximo permitido - Máximo 10."},
      {"chave errada", [](TMDFe& m) { m.infDoc.infMunDescarga[0].infCTe[0].chCTe.back() ^= 1; },
       "ID:#049/chCTe(Chave de acesso do CT-e referenciado) - Conteúdo inválido."},
      {"voo curto", [](TMDFe& m) { m.Ide.modal = moAereo; m.aereo = {"PR", "ABC1", "1234", "GRU", "GIG", 45000}; },
       "ID:#04/nVoo(Número do Voo) - Tamanho menor que o mínimo permitido [1234]."},
  };
  for (const Caso& c : casos) {
    FusoPorEstado();
    TMDFe m;
    Rodoviario(m);
    c.mudar(m);
    TMDFeW w(m);
    EXPECT_FALSE(w.GerarXml()) << c.nome;
    const auto& alertas = w.Gerador().ListaDeAlertas;
    bool achou = false;
    for (const auto& a : alertas) achou = achou || a.find(c.alerta) != std::string::npos;
    EXPECT_TRUE(achou) << c.nome << ": " << Juntar(alertas);
  }
  EXPECT_FALSE(maior.empty());
}

TEST(MDFeW, SuplementoEmCDATAAntesDaAssinaturaEProtocolo) {
  FusoPorEstado();
  TMDFe m;
  Rodoviario(m);
  m.infMDFeSupl.qrCodMDFe = "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=1&tpAmb=2";
  TMDFeW w(m);
  // The key is generated on its own first; the GerarXml that follows must still close infMDFe and
  // put the supplement right after it.
  w.GerarChave();
  w.GerarXml();
  std::string xml = w.Gerador().ArquivoFormatoXML;
  EXPECT_NE(xml.find("</infMDFe><infMDFeSupl><qrCodMDFe><![CDATA[https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?"
                     "chMDFe=1&tpAmb=2]]></qrCodMDFe></infMDFeSupl></MDFe>"),
            std::string::npos);
  // The signature and the protocol arrive after the first text was written, as they do in a real
  // send. The next GerarXml then wraps the manifest in mdfeProc.
  AssinaturaFixa(m);
  m.procMDFe.nProt = "135240000000001";
  m.procMDFe.chMDFe = m.infMDFe.Id.substr(4);
  m.procMDFe.cStat = 100;
  m.procMDFe.xMotivo = "Autorizado o uso do MDF-e & <ok>";
  w.GerarXml();
  xml = w.Gerador().ArquivoFormatoXML;
  // rfind with position 0 looks at the beginning alone, so this means "starts with".
  EXPECT_EQ(xml.rfind("<mdfeProc versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><MDFe", 0), 0u);
  EXPECT_LT(xml.find("</infMDFeSupl>"), xml.find("<Signature"));
  // Ordinary text is escaped, whereas the address above keeps its bare & because it sits inside
  // CDATA.
  EXPECT_NE(xml.find("<xMotivo>Autorizado o uso do MDF-e &amp; &lt;ok&gt;</xMotivo>"), std::string::npos);
  // No authority message has been set yet, so the group has to be absent and not empty.
  EXPECT_EQ(xml.find("<infFisco>"), std::string::npos);
  EXPECT_TRUE(xml.ends_with("</protMDFe></mdfeProc>"));
  // The authority's message goes beside infProt, where the package has it.
  m.procMDFe.cMsg = 123;
  m.procMDFe.xMsg = "Aviso";
  m.procMDFe.verAplic = "SVRS202404";
  m.procMDFe.dhRecbto = Emissao();
  m.procMDFe.digVal = m.signature.DigestValue;
  // The schema checks the address too, so the shortened one used above gives way to one with the
  // real key.
  m.infMDFeSupl.qrCodMDFe = "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=" + m.infMDFe.Id.substr(4) + "&tpAmb=2";
  w.GerarXml();
  xml = w.Gerador().ArquivoFormatoXML;
  EXPECT_NE(xml.find("<dhRecbto>2024-04-10T10:20:30-03:00</dhRecbto>"), std::string::npos);
  EXPECT_NE(xml.find("</infProt><infFisco><cMsg>123</cMsg><xMsg>Aviso</xMsg></infFisco></protMDFe>"), std::string::npos);
  if (TemXmllint()) {
    // The writer's text starts directly at mdfeProc, so the declaration is put in front here.
    EXPECT_EQ(Xmllint("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + xml, "procMDFe_v3.00.xsd", "proc-escrito.xml"),
              "valido");
  }
}

TEST(ConsultasMDFe, SituacaoENaoEncerradosComAcento) {
  TConsSitMDFe sit;
  sit.tpAmb = taHomologacao;
  sit.Versao = "3.00";
  // The key is given in groups of four; the message must carry its 44 digits without the spaces.
  sit.chMDFe = "3524 0411 2223 3300 0181 5800 1000 0000 0111 2345 6780";
  EXPECT_TRUE(sit.GerarXML());
  EXPECT_EQ(sit.Gerador.ArquivoFormatoXML,
            "<consSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
            "<xServ>CONSULTAR</xServ><chMDFe>35240411222333000181580010000000011123456780</chMDFe></consSitMDFe>");
  // Same key with the last digit 1 where the right check digit is 0.
  sit.chMDFe = "35240411222333000181580010000000011123456781";
  EXPECT_FALSE(sit.GerarXML());
  EXPECT_NE(sit.Gerador.ListaDeAlertas.at(0).find("Chave do MDFe inválida"), std::string::npos);

  TConsMDFeNaoEnc nao;
  nao.tpAmb = taProducao;
  nao.Versao = "3.00";
  nao.CNPJCPF = "11.222.333/0001-81";
  EXPECT_TRUE(nao.GerarXML()) << Juntar(nao.Gerador.ListaDeAlertas);
  EXPECT_EQ(nao.Gerador.ArquivoFormatoXML,
            "<consMDFeNaoEnc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>1</tpAmb>"
            "<xServ>CONSULTAR NÃO ENCERRADOS</xServ><CNPJ>11222333000181</CNPJ></consMDFeNaoEnc>");
  if (TemXmllint()) {
    EXPECT_EQ(Xmllint(nao.Gerador.ArquivoFormatoXML, "consMDFeNaoEnc_v3.00.xsd", "naoenc.xml"), "valido");
    // Puts the valid key back, since the last one tried was the refused one.
    sit.chMDFe = "35240411222333000181580010000000011123456780";
    sit.GerarXML();
    EXPECT_EQ(Xmllint(sit.Gerador.ArquivoFormatoXML, "consSitMDFe_v3.00.xsd", "sit.xml"), "valido");
  }
  // An eleven-digit number makes the same field go out as <CPF>, where the CNPJ above went out as
  // <CNPJ>.
  nao.CNPJCPF = kCPF;
  nao.GerarXML();
  EXPECT_NE(nao.Gerador.ArquivoFormatoXML.find("<CPF>12345678909</CPF>"), std::string::npos);
}

}  // namespace
}  // namespace mdfe::teste
