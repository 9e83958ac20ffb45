/*
 * Exercises the manifest component end to end: filling, generating, signing, validating, saving
 * and loading manifests, plus its configuration. Each test gets a freshly configured component and
 * a folder from the fixture, adds manifests to the component's list and compares texts, files or
 * error messages. Fields are changed before the XML is generated or signed, because later steps
 * work on that text. Signatures are also checked against the xmlsec1 tool, and the tests that need
 * it are skipped from that point when it is not installed.
 */
#include "engines/mdfe/Manifestos.h"

#include "engines/core/comp/MemIniFile.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "engines/mdfe/ConfiguracoesMDFe.h"
#include "engines/mdfe/MotorMDFe.h"
#include "engines/mdfe/ProcMDFe.h"
#include "engines/mdfe/tests/MDFeFixtures.h"
#include "engines/mdfe/tests/MotorMDFeTestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace mdfe::teste {
namespace {

namespace fs = std::filesystem;

// The component as a test sets it up (MotorMDFeTestUtil.h).
class ComponenteMDFe : public ::testing::Test {
 protected:
  // The returned folder has no trailing slash that the tests count on: they append "/name"
  // themselves for every file they write.
  void SetUp() override { pasta = ConfigurarComponente(c); }

  // Adds a manifest to the component's own list and fills it with a fixture, the road one by
  // default. Tests keep earlier references while adding more manifests, so the list must not move
  // its items when it grows. Every call also raises Count(), which the whole-list checks see.
  TManifesto& Novo(void (*preencher)(TMDFe&) = Rodoviario) {
    TManifesto& man = c.Manifestos().Add();
    preencher(man.MDFe());
    return man;
  }

  TMotorMDFe c;
  std::string pasta;
};

// Asks the shell through `command -v`, whose exit status is 0 only when the program is found, so a
// test can skip a check for an external tool.
bool Tem(const char* programa) { return std::system(("command -v " + std::string(programa) + " >/dev/null 2>&1").c_str()) == 0; }

// Reduces the exit status to a word, so that a failed comparison prints something readable. The
// tool's own output is thrown away, and the command reaches the shell as written, so the paths in
// it must not contain spaces.
std::string Executar(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0 ? "OK" : "FALHOU"; }

// Returns what lies between the first `abre` and the next `fecha`. For "<a>xy</a>", i is 0 and f
// is 5, so the length is 5 - 0 - 3 = 2 and the result is "xy". Without `abre` the result is empty;
// without `fecha` it runs to the end of the text.
std::string Entre(const std::string& texto, const std::string& abre, const std::string& fecha) {
  const auto i = texto.find(abre);
  if (i == std::string::npos) return {};
  const auto f = texto.find(fecha, i);
  return texto.substr(i + abre.size(), f - i - abre.size());
}

TEST_F(ComponenteMDFe, ManifestoNovoTemOsValoresDeCriacao) {
  // Set before Add(), because a manifest takes its emission form from the configuration when it is
  // created.
  c.Configuracoes().Geral().FormaEmissao = teContingencia;
  TManifesto& man = c.Manifestos().Add();
  const TMDFe& m = man.MDFe();
  EXPECT_EQ(m.Ide.verProc, "MotorMDFe");
  EXPECT_EQ(m.Ide.modelo, "58");
  EXPECT_EQ(m.infMDFe.versao, 3.0);
  EXPECT_EQ(m.Ide.tpAmb, taHomologacao);
  EXPECT_EQ(m.Ide.tpEmis, teContingencia);
  EXPECT_EQ(m.Ide.indCanalVerde, tiNao);
  EXPECT_EQ(m.Ide.indCarregaPosterior, tiNao);
  // Built without a component, so these values come from the types' own defaults and not from the
  // configuration.
  TMDFe vazio;
  EXPECT_EQ(vazio.rodo.infANTT.infPag.New().indAntecipaAdiant, tiNao);
  EXPECT_EQ(vazio.Ide.modal, moRodoviario);
  EXPECT_EQ(vazio.tot.cUnid, uM3);
}

TEST_F(ComponenteMDFe, AssinadoUmaVezValidoEVerificadoPeloXmlsec) {
  TManifesto& man = Novo();
  man.Assinar();
  const std::string xml = man.XMLAssinado();
  // rfind with position 0 can match only at the start, which makes it a "starts with" check; the
  // tests below use it for message and path prefixes too.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
  // The supplement must lie after the signed element closes and before the signature. The
  // signature's URI points to the Id of infMDFe alone, so the supplement is not covered by the
  // digest.
  const auto supl = xml.find("<infMDFeSupl>");
  ASSERT_NE(supl, std::string::npos);
  EXPECT_LT(xml.find("</infMDFe>"), supl);
  EXPECT_LT(supl, xml.find("<Signature"));
  EXPECT_EQ(man.MDFe().signature.URI, "#" + man.MDFe().infMDFe.Id);

  // In normal emission the QR address ends at the environment; only contingency adds a sign
  // parameter, as the QR code test below shows.
  const std::string qr = man.MDFe().infMDFeSupl.qrCodMDFe;
  EXPECT_EQ(qr, "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=" + man.NumID() + "&tpAmb=2");
  // The package's own pattern for the QR text (its characters up to ÿ narrowed to ASCII, as a URL is).
  const std::regex padrao(
      "((HTTPS?|https?)://.*\\?chMDFe=[0-9]{6}[A-Z0-9]{12}[0-9]{26}&tpAmb=[1-2](&sign=[!-\\x7e]{1}[ -\\x7e]{0,}[!-\\x7e]{1}|[!-\\x7e]{1})?)");
  // regex_match must consume the whole text, so trailing characters fail too. The key part of the
  // pattern adds up to 6 + 12 + 26 = 44 characters.
  EXPECT_TRUE(std::regex_match(qr, padrao)) << qr;

  EXPECT_NO_THROW(man.Validar());
  EXPECT_TRUE(man.VerificarAssinatura()) << man.ErroValidacao();
  // The list has its own check, which goes through its manifests and hands the errors back in the
  // argument.
  std::string erros;
  EXPECT_TRUE(c.Manifestos().VerificarAssinatura(erros)) << erros;

  // GTEST_SKIP leaves the test here, so without xmlsec1 the processed file and the protocol of
  // another key are not checked either. The expectations above have already run.
  if (!Tem("xmlsec1")) GTEST_SKIP() << "xmlsec1 ausente";
  const std::string arq = pasta + "/assinado-mdfe.xml";
  ssltest::GravarArquivo(arq, xml);
  // There is no DTD to say which attribute is an ID, so --id-attr names it; without it the "#..."
  // reference could not be resolved. --insecure leaves the certificate chain out of the check, so
  // only the signature itself counts.
  EXPECT_EQ(Executar("xmlsec1 --verify --insecure --id-attr:Id infMDFe " + arq), "OK");

  // The same signature inside the processed file.
  TProcMDFe proc;
  proc.Versao = "3.00";
  proc.XML_MDFe = xml;
  // The protocol repeats the manifest's key and digest. GerarXML compares the key, as the refused
  // case at the end of this test shows.
  proc.XML_Prot = "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><chMDFe>" + man.NumID() +
                  "</chMDFe><dhRecbto>2024-04-10T10:30:00-03:00</dhRecbto><nProt>935240000000001</nProt><digVal>" +
                  man.MDFe().signature.DigestValue +
                  "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt></protMDFe>";
  ASSERT_TRUE(proc.GerarXML());
  const std::string arqProc = pasta + "/mdfeProc.xml";
  ssltest::GravarArquivo(arqProc, proc.Gerador.ArquivoFormatoXML);
  EXPECT_EQ(Executar("xmlsec1 --verify --insecure --id-attr:Id infMDFe " + arqProc), "OK");
  // xmllint is optional: when it is absent only the schema check is left out and the test goes on.
  if (Tem("xmllint")) {
    EXPECT_EQ(Executar("xmllint --noout --nonet --schema " + std::string(QV_MDFE_SCHEMAS) + "/procMDFe_v3.00.xsd " +
                       arqProc),
              "OK");
  }

  // A protocol of another key never goes with this manifest.
  TProcMDFe outro;
  outro.Versao = "3.00";
  outro.XML_MDFe = xml;
  std::string protOutro = proc.XML_Prot;
  // 44 is the length of an access key. Only the key changes from the protocol accepted above, so
  // the refusal can come from nothing else.
  protOutro.replace(protOutro.find(man.NumID()), 44, ChaveDe(58, 9));
  outro.XML_Prot = protOutro;
  EXPECT_FALSE(outro.GerarXML());
}

// The files are read and validated without being signed by the component, one for each transport
// modal, so each pass also needs the schema of its own modal fragment.
TEST_F(ComponenteMDFe, Goldens300ValidosPeloMotorComOFragmentoDoModal) {
  for (const char* nome : {"mdfe-rodo-300", "mdfe-aquav-300", "mdfe-aereo-300", "mdfe-ferrov-300"}) {
    TManifesto& man = c.Manifestos().Add();
    man.LerXML(LerArquivo(std::string(QV_MDFE_TEST_DATA) + "/" + nome + ".xml"));
    EXPECT_NO_THROW(man.Validar()) << nome << ": " << man.ErroValidacaoCompleto();
  }
}

TEST_F(ComponenteMDFe, SchemasEEnderecoDoQRCode) {
  // These events share one root element, so the schema has to be chosen by the tpEvento code
  // inside.
  EXPECT_EQ(c.IdentificaSchema("<eventoMDFe><infEvento><tpEvento>110112</tpEvento></infEvento></eventoMDFe>"),
            schevEncMDFe);
  EXPECT_EQ(c.IdentificaSchema("<eventoMDFe><infEvento><tpEvento>110116</tpEvento></infEvento></eventoMDFe>"),
            schevPagtoOperMDFe);
  EXPECT_EQ(c.IdentificaSchema("<eventoMDFe><infEvento><tpEvento>110114</tpEvento></infEvento></eventoMDFe>"),
            schevIncCondutorMDFe);
  // The fragment is not closed: identification works on the text and does not need a well-formed
  // document.
  EXPECT_EQ(c.IdentificaSchema("<MDFe><infMDFe>"), schMDFe);
  // The modal is told by the element inside infModal, not by infModal itself.
  EXPECT_EQ(c.IdentificaSchemaModal("<infModal versaoModal=\"3.00\"><aquav>x</aquav></infModal>"),
            schmdfeModalAquaviario);
  EXPECT_EQ(c.NomeServicoToNomeSchema("MDFeStatusServico"), "consStatServMDFe");
  EXPECT_EQ(c.NomeServicoToNomeSchema("RecepcaoEvento"), "EventoMDFe");
  // Only the file name is compared, since the folder depends on the configuration. Version 3.0
  // becomes "3.00" in the name.
  EXPECT_EQ(fs::path(c.GerarNomeArqSchema(LayMDFeRecepcao, 3.0)).filename(), "mdfe_v3.00.xsd");
  const std::string chave = "35240411222333000181580010000000011123456780";
  // The Id goes in with its "MDFe" prefix and the address must carry the 44 digits alone. The
  // expected start is 111 characters long, so a size above 150 means at least 40 characters of
  // signature after "sign=".
  const std::string contingencia = c.GetURLQRCode(35, taHomologacao, teContingencia, "MDFe" + chave, 3.0);
  EXPECT_EQ(contingencia.rfind("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=" + chave + "&tpAmb=2&sign=", 0), 0u);
  EXPECT_GT(contingencia.size(), 150u);
}

// Signs once with the component, empties the digest and signature values, and lets xmlsec1 fill
// the same document again. Equal results show that both canonicalize and sign the same bytes.
TEST_F(ComponenteMDFe, AssinaturaIgualADoXmlsecSobreOMesmoModelo) {
  if (!Tem("xmlsec1")) GTEST_SKIP() << "xmlsec1 ausente";
  TManifesto& man = Novo(Aquaviario);
  man.Assinar();
  const std::string xml = man.XMLAssinado();
  std::string modelo = xml;
  for (const char* tag : {"DigestValue", "SignatureValue"}) {
    const std::string abre = "<" + std::string(tag) + ">", fecha = "</" + std::string(tag) + ">";
    // i is the position just after the opening tag, so only the content goes:
    // "<DigestValue>abc</DigestValue>" loses 3 characters and keeps the empty pair of tags for
    // xmlsec1 to fill.
    const auto i = modelo.find(abre) + abre.size();
    modelo.erase(i, modelo.find(fecha, i) - i);
  }
  const std::string arqModelo = pasta + "/modelo-mdfe.xml", arqChave = pasta + "/chave.pem",
                    arqSaida = pasta + "/xmlsec-mdfe.xml";
  ssltest::GravarArquivo(arqModelo, modelo);
  // This must be the key the component signs with, or the signature values could not match.
  ssltest::GravarArquivo(arqChave, ssltest::Padrao().chavePem);
  ASSERT_EQ(Executar("xmlsec1 --sign --privkey-pem " + arqChave + " --id-attr:Id infMDFe --output " + arqSaida + " " +
                     arqModelo),
            "OK");
  const std::string deles = LerArquivo(arqSaida);
  // xmlsec1 may wrap base64 over several lines. Only its side is stripped, so the component's
  // values must already be free of line breaks.
  auto semQuebras = [](std::string s) {
    std::erase_if(s, [](char ch) { return ch == '\n' || ch == '\r'; });
    return s;
  };
  EXPECT_EQ(semQuebras(Entre(deles, "<DigestValue>", "</DigestValue>")), man.MDFe().signature.DigestValue);
  EXPECT_EQ(semQuebras(Entre(deles, "<SignatureValue>", "</SignatureValue>")), man.MDFe().signature.SignatureValue);
}

TEST_F(ComponenteMDFe, ValorAlteradoOuModalSemSchemaFalhamComAMensagemDoManifesto) {
  TManifesto& man = Novo();
  man.Assinar();
  std::string xml = man.XMLAssinado();
  // 25 is the length of the whole vCarga element (8 + 8 + 9), so exactly that element is swapped.
  // It relies on the cargo value the road fixture sets.
  xml.replace(xml.find("<vCarga>15432.10</vCarga>"), 25, "<vCarga>95432.10</vCarga>");
  TManifesto& alterado = c.Manifestos().Add();
  alterado.LerXML(xml);
  // EstaAssinada only tells that a signature is present; the changed value is noticed by
  // VerificarAssinatura, whose digest no longer agrees.
  EXPECT_TRUE(alterado.EstaAssinada());
  EXPECT_FALSE(alterado.VerificarAssinatura());
  EXPECT_EQ(alterado.ErroValidacao().rfind("Falha na validação da assinatura do Manifesto: 123\r\n", 0), 0u)
      << alterado.ErroValidacao();
  std::string erros;
  // The list holds the intact manifest as well as the altered one, and a single failure makes the
  // whole answer false.
  EXPECT_FALSE(c.Manifestos().VerificarAssinatura(erros));
  TMotorMDFe vazio;
  // An empty list counts as a failure, not as trivially verified. `erros` still holds the text of
  // the previous call, and the exact comparison shows that it is replaced, not appended to.
  EXPECT_FALSE(vazio.Manifestos().VerificarAssinatura(erros));
  EXPECT_EQ(erros, "Nenhum MDFe carregado");

  // A package without the road schema: the modal is checked first and named.
  const std::string semModal = pasta + "/schemas-sem-modal/";
  fs::create_directories(semModal);
  // copy_file throws when the target exists, so this folder must start out empty.
  for (const auto& e : fs::directory_iterator(QV_MDFE_SCHEMAS))
    if (e.path().filename() != "mdfeModalRodoviario_v3.00.xsd") fs::copy_file(e.path(), semModal + e.path().filename().string());
  c.Configuracoes().Arquivos().SetPathSchemas(semModal);
  try {
    man.Validar();
    // Reached only if Validar did not throw. The try block stands in place of EXPECT_THROW because
    // the message is checked as well.
    ADD_FAILURE() << "sem exceção";
  } catch (const EMDFeException& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Falha na validação do Modal do Manifesto: 123\r\n", 0), 0u) << e.what();
  }

  // A document the package refuses: its own message, with the validator's.
  c.Configuracoes().Arquivos().SetPathSchemas(QV_MDFE_SCHEMAS);
  TManifesto& ruim = Novo();
  ruim.MDFe().emit.xNome.clear();
  // Generates the text from the emptied name, so that Validar judges the changed document.
  ruim.GerarXML();
  try {
    ruim.Validar();
    ADD_FAILURE() << "sem exceção";
  } catch (const EMDFeException& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Falha na validação dos dados do Manifesto: 123\r\n", 0), 0u) << e.what();
    EXPECT_NE(ruim.ErroValidacaoCompleto().find("xNome"), std::string::npos);
  }
}

// Each case changes one valid road manifest and names the rejection it must cause; the last part
// replaces the XML text directly to test the key.
TEST_F(ComponenteMDFe, RegrasDeNegocio) {
  struct Caso {
    const char* nome;
    std::function<void(TMDFe&)> mudar;
    const char* mensagem;  // nullptr: passes
  };
  // The first case proves that the fixture passes unchanged, so each later failure comes from its
  // own change. In the municipality case the first two digits of 3304557 are the state code, 33.
  const Caso casos[] = {
      {"válido", [](TMDFe&) {}, nullptr},
      {"código igual ao número", [](TMDFe& m) { m.Ide.cMDF = m.Ide.nMDF; }, "897-Rejeição: Código numérico em formato inválido\r\n"},
      {"ambiente", [](TMDFe& m) { m.Ide.tpAmb = taProducao; }, "252-Rejeição: Tipo do ambiente do MDF-e difere do ambiente do Web Service\r\n"},
      {"UF do município", [](TMDFe& m) { m.emit.enderEmit.cMun = 3304557; }, "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora\r\n"},
      {"sigla", [](TMDFe& m) { m.emit.enderEmit.UF = "RJ"; }, "247-Rejeição: Sigla da UF do Emitente difere da UF do Web Service\r\n"},
      {"ano abaixo de 2012", [](TMDFe& m) { m.Ide.dhEmi = dfe::EncodeDateTime(2011, 5, 1, 9, 0, 0); },
       "666-Rejeição: Ano da chave de acesso é inferior a 2012\r\n"},
      {"transportador com carga própria",
       [](TMDFe& m) {
         // With no owner on the tractor, an issuer carrying its own cargo must leave tpTransp
         // unfilled.
         m.Ide.tpEmit = teTranspCargaPropria;
         m.rodo.veicTracao.prop.CNPJCPF.clear();
       },
       "458-Rejeição: Tipo de transportador (tpTransp) não deve ser preenchido\r\n"},
  };
  for (const Caso& caso : casos) {
    // A new manifest for every case, so that no change carries over to the next one.
    TManifesto& man = Novo();
    caso.mudar(man.MDFe());
    man.GerarXML();
    const bool ok = man.ValidarRegrasdeNegocios();
    if (!caso.mensagem) {
      EXPECT_TRUE(ok) << caso.nome << ": " << man.ErroRegrasdeNegocios();
      continue;
    }
    EXPECT_FALSE(ok) << caso.nome;
    EXPECT_EQ(man.ErroRegrasdeNegocios().rfind("Erro(s) nas Regras de negócios do Manifesto: 123\r\n", 0), 0u) << caso.nome;
    // Searched for and not compared whole, because one change may break more than one rule and the
    // messages are gathered in one text.
    EXPECT_NE(man.ErroRegrasdeNegocios().find(caso.mensagem), std::string::npos) << caso.nome << ": " << man.ErroRegrasdeNegocios();
  }
  // A key that no longer matches its fields; a wrong check digit alone still matches.
  TManifesto& man = Novo();
  const std::string xml = man.GerarXML();
  // Works on a copy and replaces the first match, so both cases below start from the same valid
  // text.
  auto troca = [&xml](const std::string& de, const std::string& para) {
    std::string s = xml;
    return s.replace(s.find(de), de.size(), para);
  };
  // The series in the text becomes 2 while the key in the Id was built with 1, which is the
  // mismatch the rule must find.
  man.SetXMLOriginal(troca("<serie>1</serie>", "<serie>2</serie>"));
  EXPECT_FALSE(man.ValidarRegrasdeNegocios());
  EXPECT_NE(man.ErroRegrasdeNegocios().find("227-Rejeição: Chave de Acesso do Campo Id difere"), std::string::npos);
  const std::string id = "Id=\"" + man.MDFe().infMDFe.Id;
  // Swaps the last digit of the Id for one that is sure to differ: a final 0 becomes 1, and any
  // other digit becomes 0.
  man.SetXMLOriginal(troca(id, id.substr(0, id.size() - 1) + (id.back() == '0' ? '1' : '0')));
  EXPECT_TRUE(man.ValidarRegrasdeNegocios()) << man.ErroRegrasdeNegocios();
}

TEST_F(ComponenteMDFe, ProcessadoEDocumentoSimplesNoMesmoArquivoCarregamComoDois) {
  TManifesto& a = Novo();
  a.Assinar();
  TManifesto& b = Novo(Aereo);
  // Must come before Assinar, since the number is part of the key and of the signed content. 124
  // also tells this manifest from the other, which keeps the fixture's 123.
  b.MDFe().Ide.nMDF = 124;
  b.Assinar();
  TProcMDFe proc;
  proc.Versao = "3.00";
  proc.XML_MDFe = a.XMLAssinado();
  // digVal is not the manifest's digest here, and the file is still generated and loaded as
  // confirmed. The infFisco part adds a message whose "&amp;" must come back as "&".
  proc.XML_Prot = "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><chMDFe>" + a.NumID() +
                  "</chMDFe><dhRecbto>2024-04-10T10:30:00-03:00</dhRecbto><nProt>935240000000001</nProt>"
                  "<digVal>x</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt>"
                  "<infFisco><cMsg>7</cMsg><xMsg>Aviso &amp; nota</xMsg></infFisco></protMDFe>";
  ASSERT_TRUE(proc.GerarXML());
  // Starts at the root element to drop the XML declaration, which may not appear in the middle of
  // a text.
  const std::string simples = b.XMLAssinado().substr(b.XMLAssinado().find("<MDFe"));
  const std::string arquivo = pasta + "/dois.txt";
  // The bare one first: the processed one's closing tag lies after both.
  ssltest::GravarArquivo(arquivo, simples + "\n" + proc.Gerador.ArquivoFormatoXML.substr(proc.Gerador.ArquivoFormatoXML.find("<mdfeProc")));
  TMotorMDFe outro;
  outro.Configuracoes().WebServices().Ambiente = taHomologacao;
  ASSERT_TRUE(outro.Manifestos().LoadFromFile(arquivo));
  ASSERT_EQ(outro.Manifestos().Count(), 2);
  // The list follows the order of the documents in the file, so the bare one is item 0 and the
  // processed one, with its protocol data, item 1.
  EXPECT_EQ(outro.Manifestos()[0].MDFe().Ide.nMDF, 124);
  EXPECT_EQ(outro.Manifestos()[0].MDFe().Ide.modal, moAereo);
  EXPECT_EQ(outro.Manifestos()[1].MDFe().Ide.nMDF, 123);
  EXPECT_EQ(outro.Manifestos()[1].MDFe().procMDFe.cStat, 100);
  EXPECT_TRUE(outro.Manifestos()[1].Confirmado());
  EXPECT_EQ(outro.Manifestos()[1].MDFe().procMDFe.cMsg, 7);
  EXPECT_EQ(outro.Manifestos()[1].MDFe().procMDFe.xMsg, "Aviso & nota");
  EXPECT_EQ(outro.Manifestos()[1].NomeArq(), arquivo);
  EXPECT_EQ(outro.Manifestos()[1].MDFe().rodo.lacRodo.Count(), 2);
}

TEST_F(ComponenteMDFe, CarregadoEAssinadoDeNovoGuardaOsSelosDaEstrada) {
  TManifesto& original = Novo();
  original.Assinar();
  const std::string texto = original.XMLAssinado();
  TMotorMDFe outro;
  // This component signs again further down, so it needs the full setup with the certificate; one
  // that only loads can do with less.
  ConfigurarComponente(outro);
  ASSERT_TRUE(outro.Manifestos().LoadFromString(texto, true));
  TManifesto& lido = outro.Manifestos()[0];
  EXPECT_NE(lido.XML().find("<lacRodo><nLacre>LR-101</nLacre></lacRodo>"), std::string::npos);
  // Signing builds the text again from the loaded fields, so a seal lost while reading would be
  // missing from the new XML. The key must stay the same.
  lido.Assinar();
  EXPECT_NE(lido.XMLAssinado().find("<lacRodo><nLacre>LR-101</nLacre></lacRodo>"), std::string::npos);
  EXPECT_EQ(lido.NumID(), original.NumID());
  EXPECT_NO_THROW(lido.Validar());
  EXPECT_TRUE(lido.VerificarAssinatura()) << lido.ErroValidacao();
}

TEST_F(ComponenteMDFe, GravaNaPastaDoMDFeComONomeDaChave) {
  TManifesto& man = Novo();
  ASSERT_TRUE(man.GravarXML());
  EXPECT_EQ(fs::path(man.NomeArq()).filename().string(), man.NumID() + "-mdfe.xml");
  EXPECT_EQ(man.NomeArq().rfind(pasta + "/MDFe", 0), 0u) << man.NomeArq();
  EXPECT_TRUE(fs::exists(man.NomeArq()));
  // An empty name keeps the one derived from the key and only the folder changes. NomeArq then
  // reports the latest place saved.
  ASSERT_TRUE(man.GravarXML("", pasta + "/outra"));
  EXPECT_EQ(man.NomeArq(), pasta + "/outra/" + man.NumID() + "-mdfe.xml");
}

TEST_F(ComponenteMDFe, CertificadoDeOutraEmpresaListaComUmNomeESalvarAoAssinar) {
  TManifesto& outra = Novo();
  // The issuer no longer matches the certificate's CNPJ, and Assinar must refuse before producing
  // a signature.
  outra.MDFe().emit.CNPJCPF = kCNPJOutro;
  try {
    outra.Assinar();
    ADD_FAILURE() << "sem exceção";
  } catch (const EDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"),
              std::string::npos)
        << e.what();
  }
  // A handler before signing does not stand in for the check: it signs for the same issuer.
  c.SetOnAntesDeAssinar([](std::string&, const std::string&, const std::string&, const std::string&,
                           const std::string&, const std::string&) {});
  EXPECT_THROW(outra.Assinar(), EDFeException);
  // Removed so that the signing below runs without a handler.
  c.SetOnAntesDeAssinar(nullptr);

  // Reading the signed text of a manifest never signed signs it, and saves it when asked to.
  c.Configuracoes().Arquivos().Salvar = true;
  TManifesto& novo = Novo(Ferroviario);
  EXPECT_FALSE(novo.EstaAssinada());
  // XMLAssinado signs on demand when there is no signature yet; with Salvar on, that signing also
  // writes the file read below.
  EXPECT_NE(novo.XMLAssinado().find("<SignatureValue>"), std::string::npos);
  const std::string salvo = novo.CalcularNomeArquivoCompleto();
  EXPECT_EQ(LerArquivo(salvo), novo.XMLAssinado());
  // Switched off so that the files looked for next can come only from the explicit save of the
  // list.
  c.Configuracoes().Arquivos().Salvar = false;

  // One name for the whole list: every manifest still gets a file of its own.
  ASSERT_TRUE(c.Manifestos().GravarXML(pasta + "/lote/manifesto.xml"));
  EXPECT_TRUE(fs::exists(pasta + "/lote/manifesto.xml"));
  // The list holds two manifests, so the second name is "manifesto-2.xml". One of them is `outra`,
  // which cannot be signed, so saving the list must not depend on signing.
  EXPECT_TRUE(fs::exists(pasta + "/lote/manifesto-" + std::to_string(c.Manifestos().Count()) + ".xml"));
}

TEST_F(ComponenteMDFe, ConfiguracaoIniAssignEPastaDeEvento) {
  TConfiguracoesMDFe& conf = c.Configuracoes();
  EXPECT_EQ(conf.SessaoIni, "MDFe");
  EXPECT_EQ(conf.Geral().VersaoDF, ve300);
  conf.Arquivos().EmissaoPathMDFe = true;
  conf.Arquivos().NormatizarMunicipios = true;
  conf.Arquivos().PathEvento = pasta + "/Eventos";
  conf.Arquivos().PathArquivoMunicipios = pasta + "/mun";
  TMemIniFile ini;
  conf.GravarIni(ini);
  // The version is stored as a number, not as its name: ve300 is written as "1".
  EXPECT_EQ(ini.ReadString("MDFe", "VersaoDF", ""), "1");
  TMotorMDFe lido;
  lido.Configuracoes().LerIni(ini);
  EXPECT_EQ(lido.Configuracoes().Geral().VersaoDF, ve300);
  // ve300 is already the default, so this switch and the event folder are what prove that the
  // values came from the ini.
  EXPECT_TRUE(lido.Configuracoes().Arquivos().EmissaoPathMDFe);
  EXPECT_EQ(lido.Configuracoes().Arquivos().PathEvento, pasta + "/Eventos");
  TMotorMDFe copia;
  // Moved away from the default first; otherwise the comparison after Assign would hold even if
  // nothing had been copied.
  copia.Configuracoes().Geral().VersaoDF = ve100;
  copia.Configuracoes().Assign(conf);
  EXPECT_EQ(copia.Configuracoes().Geral().VersaoDF, ve300);
  EXPECT_EQ(copia.Configuracoes().Arquivos().PathArquivoMunicipios, pasta + "/mun");

  conf.Arquivos().AdicionarLiteral = true;
  conf.Arquivos().SepararPorCNPJ = true;
  const std::string xml = conf.Arquivos().GetPathMDFe(Emissao(), kCNPJEmit);
  EXPECT_NE(xml.find("/" + std::string(kCNPJEmit)), std::string::npos) << xml;
  // The path may end in slashes, so they are cut before the comparison: in "a/MDFe/" the last
  // other character is at 5, and the first 6 characters give "a/MDFe".
  EXPECT_TRUE(std::string_view(xml).substr(0, xml.find_last_not_of('/') + 1).ends_with("MDFe")) << xml;
  // Asking for the path is enough to create the folder; the event path below does the same.
  EXPECT_TRUE(fs::is_directory(xml)) << xml;
  const std::string dir = conf.Arquivos().GetPathEvento(teCancelamento, kCNPJEmit);
  EXPECT_TRUE(dir.ends_with("Evento/Cancelamento")) << dir;
  EXPECT_TRUE(fs::is_directory(dir));
}

}  // namespace
}  // namespace mdfe::teste
