/*
 * Takes CT-e documents of models 57, 67 and 64 from a filled model to signed, validated,
 * enveloped, saved and reloaded text. Tests add a document to a TMotorCTe's list, fill its TCTe,
 * and then generate or sign it before they validate it, since those steps work on the written XML.
 * Results are cross-checked with xmllint and, where it is present, xmlsec1. Further groups cover
 * the business rules, the protocol envelope, schema lookup, the ICMS groups and the INI form in
 * both directions.
 */
#include "engines/cte/CTeW.h"
#include "engines/cte/ProcCTe.h"
#include "engines/cte/ConfiguracoesCTe.h"
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/MotorCTe.h"
#include "engines/cte/tests/CTeCasos.h"
#include "engines/cte/tests/CTeTestUtil.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/Gerador.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

namespace cte {
namespace {

using namespace teste;

// Gives the file name of the schema for the document's modal group. Only road transport depends on
// the model too: 67 has a schema of its own.
std::string Modal(const Caso& caso, TCTe& c) {
  (void)caso;
  switch (c.ide.modal) {
    case dfeConversao::mdRodoviario: return c.ide.modelo == 67 ? "cteModalRodoviarioOS_v4.00.xsd" : "cteModalRodoviario_v4.00.xsd";
    case dfeConversao::mdAereo: return "cteModalAereo_v4.00.xsd";
    case dfeConversao::mdAquaviario: return "cteModalAquaviario_v4.00.xsd";
    case dfeConversao::mdFerroviario: return "cteModalFerroviario_v4.00.xsd";
    case dfeConversao::mdDutoviario: return "cteModalDutoviario_v4.00.xsd";
    case dfeConversao::mdMultimodal: return "cteMultiModal_v4.00.xsd";
  }
  // Reached only when modal holds none of the values above; the empty name then matches no schema
  // file.
  return {};
}

class ConhecimentoPacote : public ::testing::TestWithParam<Caso> {
 protected:
  // Each case runs on a new fixture, so the engine's list holds just the one document under test.
  void SetUp() override { Configurar(comp); }
  TMotorCTe comp;
};

// Every 4.00 golden, signed, passes the package through the engine and through xmllint, and its
// modal group passes its own modal schema; the signature verifies with xmlsec1.
TEST_P(ConhecimentoPacote, AssinadoValidoNoPacoteEVerificado) {
  const Caso& caso = GetParam();
  Conhecimento& d = comp.Conhecimentos().Add();
  caso.preencher(d.CTe());
  d.Assinar();
  // Validar reports a failure by throwing; the streamed text is what tells which rule of the
  // schema was broken.
  EXPECT_NO_THROW(d.Validar()) << d.ErroValidacaoCompleto();
  EXPECT_EQ(Xmllint(d.XMLAssinado(), caso.schema), "");
  const TCTe& c = d.CTe();
  // A CT-e OS of valuables has no modal group.
  const bool comModal = (c.ide.tpCTe == tcNormal || c.ide.tpCTe == tcSubstituto) &&
                        !(c.ide.modelo == 67 && c.ide.tpServ == tsTranspValores) && c.ide.modelo != 64;
  const std::string xml = d.XMLAssinado();
  // The opening tag is searched without its ">" because it may carry attributes; the real end of
  // the tag is found below.
  const std::size_t a = xml.find("<infModal"), f = xml.find("</infModal>");
  EXPECT_EQ(a != std::string::npos, comModal);
  if (comModal && a != std::string::npos) {
    // Keeps what lies between the end of the opening infModal tag and its closing tag, that is,
    // the modal element alone.
    const std::string interno = xml.substr(xml.find('>', a) + 1, f - xml.find('>', a) - 1);
    const std::string tag = interno.substr(1, interno.find('>') - 1);
    // Inside the document the modal element inherits the CT-e namespace; cut out, it would have
    // none and fail its schema, so the namespace is declared again. With "<rodo><x/></rodo>", tag
    // is "rodo" and substr(5) continues from the ">" of the opening tag.
    const std::string isolado = "<" + tag + " xmlns=\"http://www.portalfiscal.inf.br/cte\"" + interno.substr(tag.size() + 1);
    EXPECT_EQ(Xmllint(isolado, Modal(caso, d.CTe())), "");
  }
  EXPECT_TRUE(d.VerificarAssinatura()) << d.ErroValidacao();
  // Without xmlsec1 this check drops out quietly and the others still decide the result.
  if (TemXmlsec()) EXPECT_TRUE(XmlsecVerifica(d.XMLAssinado()));
}

INSTANTIATE_TEST_SUITE_P(Casos, ConhecimentoPacote, ::testing::ValuesIn(CasosDoPacote()), NomeDoCaso());

class ComponenteCTe : public ::testing::Test {
 protected:
  void SetUp() override { Configurar(comp); }
  // Adds a filled document and returns a reference into the engine's list. Tests keep such a
  // reference while adding more documents, so the list must not move the ones it already holds.
  // Nothing is generated or signed here; the caller does that after its own changes.
  Conhecimento& Novo(const std::function<void(TCTe&)>& preencher = [](TCTe& c) { PreencherCTe(c); }) {
    Conhecimento& d = comp.Conhecimentos().Add();
    preencher(d.CTe());
    return d;
  }
  TMotorCTe comp;
};

// Returns the text between the first a and the next b after it. A missing mark and an empty
// content both give an empty string.
std::string Entre(const std::string& t, const std::string& a, const std::string& b) {
  const std::size_t i = t.find(a);
  if (i == std::string::npos) return {};
  const std::size_t j = t.find(b, i + a.size());
  return j == std::string::npos ? std::string{} : t.substr(i + a.size(), j - i - a.size());
}

TEST_F(ComponenteCTe, AssinadoComEsemIdentacaoVerificaNoXmlsecENoEnvelope) {
  for (bool identar : {false, true}) {
    // Set before the document is created and signed, since the indentation becomes part of the
    // signed text and cannot be changed afterwards.
    comp.Configuracoes().Geral().IdentarXML = identar;
    Conhecimento& d = Novo();
    d.Assinar();
    const std::string xml = d.XMLAssinado();
    // The signer takes the line breaks out; the indentation stays, inside what is signed.
    EXPECT_EQ(xml.find(">   <infCte") != std::string::npos, identar);
    // The QR code lies between infCte and the signature, outside what is signed.
    const std::size_t supl = xml.find("<infCTeSupl>");
    // Fatal on purpose: the position comparisons below mean nothing if the element is absent.
    ASSERT_NE(supl, std::string::npos);
    EXPECT_LT(xml.find("</infCte>"), supl);
    EXPECT_LT(supl, xml.find("<Signature"));
    const std::string qr = Entre(xml, "<qrCodCTe><![CDATA[", "]]></qrCodCTe>");
    // The key is 6 + 12 + 26 = 44 characters; the 12 in the middle admit letters because the root
    // and branch of a CNPJ may be alphanumeric. regex_match demands that the whole text fit, so
    // nothing may follow tpAmb.
    EXPECT_TRUE(std::regex_match(qr, std::regex("((HTTPS?|https?)://.*\\?chCTe=[0-9]{6}[A-Z0-9]{12}[0-9]{26}&tpAmb=[1-2])")))
        << qr;
    EXPECT_NO_THROW(d.Validar()) << d.ErroValidacaoCompleto();
    EXPECT_TRUE(d.VerificarAssinatura()) << d.ErroValidacao();
    if (TemXmlsec()) EXPECT_TRUE(XmlsecVerifica(xml)) << identar;

    TProcCTe proc;
    proc.XML_CTe = xml;
    proc.Versao = "4.00";
    proc.tpAmb = dfeConversao::taHomologacao;
    proc.verAplic = "SP-CTe-1";
    proc.chCTe = d.NumID();
    proc.dhRecbto = dfe::EncodeDateTime(2024, 4, 10, 10, 31, 0);
    proc.nProt = "135240000000001";
    proc.digVal = d.CTe().signature.DigestValue;
    proc.cStat = 100;
    proc.xMotivo = "Autorizado o uso do CT-e & <ok>";
    // The protocol is built from the fields as they are now, so every field has to be set before
    // this call, and GerarXML comes after it.
    proc.XML_prot = proc.ProtocoloDosCampos();
    // The alert is read only when GerarXML fails, so front() is not called on the empty list of a
    // good run.
    ASSERT_TRUE(proc.GerarXML()) << proc.Gerador.ListaDeAlertas.front();
    const std::string envelope = proc.Gerador.ArquivoFormatoXML;
    EXPECT_NE(envelope.find("<cteProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\">"), std::string::npos);
    // The reason set above holds "&", "<" and ">" so that the escaping of free text in the
    // protocol is exercised.
    EXPECT_NE(envelope.find("<xMotivo>Autorizado o uso do CT-e &amp; &lt;ok&gt;</xMotivo>"), std::string::npos);
    EXPECT_EQ(Xmllint(envelope, "procCTe_v4.00.xsd"), "");
    // Verifying once more inside cteProc shows that wrapping left the signed bytes as they were,
    // indentation included.
    if (TemXmlsec()) EXPECT_TRUE(XmlsecVerifica(envelope)) << identar;
  }
}

// Signed with SHA-256 (RFC 4051), the document written again from its model, or read back and
// written again, names the algorithms it was signed with, so the signature still verifies.
TEST_F(ComponenteCTe, AssinadoComSha256EscritoDeNovoAindaVerifica) {
  // The digest must be chosen before Assinar, which writes the algorithm names into the signature.
  comp.SSL().SetSSLDgst(TSSLDgst::dgstSHA256);
  Conhecimento& d = Novo();
  d.Assinar();
  const std::string assinado = d.XMLAssinado();
  EXPECT_NE(assinado.find("xmldsig-more#rsa-sha256"), std::string::npos);
  EXPECT_NE(assinado.find("xmlenc#sha256"), std::string::npos);
  const std::string deNovo = d.GerarXML();
  TMotorCTe outro;
  Configurar(outro);
  ASSERT_TRUE(outro.Conhecimentos().LoadFromString(assinado));
  // GerarXML writes from the model, not from the loaded text, so the algorithms must have been
  // read into the model for this to name them.
  const std::string relido = outro.Conhecimentos()[0].GerarXML();
  for (const std::string* xml : {&deNovo, &relido}) {
    EXPECT_NE(xml->find("<SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\""),
              std::string::npos);
    EXPECT_NE(xml->find("<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\""), std::string::npos);
    // A leftover SHA-1 name in either the signature method or the digest method would show up
    // here.
    EXPECT_EQ(xml->find("sha1"), std::string::npos);
    if (TemXmlsec()) EXPECT_TRUE(XmlsecVerifica(*xml));
  }
}

// RSA PKCS#1 v1.5 is deterministic: xmlsec1 signing our template gives our values.
TEST_F(ComponenteCTe, MesmaAssinaturaQueOXmlsec) {
  // Everything here depends on the tool, so the whole test is marked as skipped instead of passing
  // with nothing checked.
  if (!TemXmlsec()) GTEST_SKIP() << "xmlsec1 ausente";
  Conhecimento& d = Novo();
  d.Assinar();
  std::string modelo = d.XMLAssinado();
  const std::string digest = d.CTe().signature.DigestValue, valor = d.CTe().signature.SignatureValue;
  // Emptying DigestValue and SignatureValue turns the signed document into a template that xmlsec1
  // fills in. Both values were copied beforehand to be compared at the end.
  modelo.replace(modelo.find(digest), digest.size(), "");
  modelo.replace(modelo.find(valor), valor.size(), "");
  const std::string entrada = ArquivoTemp("modelo.xml", modelo);
  const std::string chave = ArquivoTemp("chave.pem", ssltest::Padrao().chavePem);
  const std::string saida = ssltest::PastaTemp() + "/assinado-xmlsec.xml";
  // Without a DTD nothing tells xmlsec1 that Id is an identifier; --id-attr names it on infCte so
  // that the signature's reference can be resolved.
  const std::string cmd = "xmlsec1 --sign --privkey-pem " + chave + " --id-attr:Id infCte --output " + saida + " " +
                          entrada + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream f(saida);
  const std::string xmlsec((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // Line breaks inside base64 carry no data and xmlsec1 may wrap its values, so they are removed
  // before comparing.
  auto semQuebras = [](std::string v) {
    std::erase_if(v, [](char ch) { return ch == '\n' || ch == '\r'; });
    return v;
  };
  EXPECT_EQ(semQuebras(Entre(xmlsec, "<DigestValue>", "</DigestValue>")), digest);
  EXPECT_EQ(semQuebras(Entre(xmlsec, "<SignatureValue>", "</SignatureValue>")), valor);
}

TEST_F(ComponenteCTe, CUFAlteradoFalhaNaAssinatura) {
  Conhecimento& d = Novo();
  d.Assinar();
  std::string xml = d.XMLAssinado();
  // Both texts are 13 characters long, so only the state code changes. The XML stays well formed
  // and the stored digest no longer matches infCte.
  xml.replace(xml.find("<cUF>35</cUF>"), 13, "<cUF>41</cUF>");
  Conhecimento& outro = comp.Conhecimentos().Add();
  outro.LerXML(xml);
  EXPECT_FALSE(outro.VerificarAssinatura());
  // Only the beginning of the message is fixed; the detail after the line break is free to vary.
  EXPECT_EQ(outro.ErroValidacao().rfind("Falha na validação da assinatura do Conhecimento: 1\r\n", 0), 0u)
      << outro.ErroValidacao();
  if (TemXmlsec()) EXPECT_FALSE(XmlsecVerifica(xml));
}

TEST_F(ComponenteCTe, SchemaDoModalAusente) {
  // A private copy of the schema folder without the road schema. The main schema is still there,
  // so the failure has to come from the modal step.
  const std::string pasta = ssltest::PastaTemp() + "/schemas-sem-rodo";
  std::filesystem::create_directories(pasta);
  for (const auto& e : std::filesystem::directory_iterator(QV_CTE_SCHEMAS))
    if (e.path().filename() != "cteModalRodoviario_v4.00.xsd")
      std::filesystem::copy_file(e.path(), pasta + "/" + e.path().filename().string(),
                                 std::filesystem::copy_options::overwrite_existing);
  // Must precede Validar, which looks the schemas up in this folder.
  comp.Configuracoes().Arquivos().SetPathSchemas(pasta);
  Conhecimento& d = Novo();
  d.Assinar();
  try {
    d.Validar();
    // Reached only if Validar does not throw. FAIL records the failure and returns, so the catch
    // below does not see it.
    FAIL() << "validou sem o schema do modal";
  } catch (const ECTeException& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Falha na validação do Modal do Conhecimento: 1\r\n", 0), 0u) << e.what();
  }
}

TEST_F(ComponenteCTe, SchemaProcuradoSemDiferencaDeCaixa) {
  // filename() drops the folder, and the comparison is exact: the returned name carries the
  // capitals shown here, lower case in "cte" but not in "GTVe".
  EXPECT_EQ(std::filesystem::path(comp.GerarNomeArqSchema(LayCTeRecepcao, 4.00)).filename(), "cte_v4.00.xsd");
  EXPECT_EQ(std::filesystem::path(comp.GerarNomeArqSchema(LayCTeRecepcaoOS, 4.00)).filename(), "cteOS_v4.00.xsd");
  EXPECT_EQ(std::filesystem::path(comp.GerarNomeArqSchema(LayCTeRecepcaoGTVe, 4.00)).filename(), "GTVe_v4.00.xsd");
}

TEST_F(ComponenteCTe, Regra503DaSerie) {
  // The two sides of the limit: 889 is the last series accepted and 890 the first refused.
  // Comparing the search result with serie == 890 checks both the presence and the absence of the
  // message.
  for (int serie : {889, 890}) {
    Conhecimento& d = Novo();
    d.CTe().ide.serie = serie;
    d.GerarXML();
    d.ValidarRegrasdeNegocios();
    EXPECT_EQ(d.ErroRegrasdeNegocios().find("503-Rejeição: Série utilizada fora da faixa permitida no Web Service (0-889)") !=
                  std::string::npos,
              serie == 890)
        << serie;
    // The series is part of the key. GerarXML ran after the change, so key and fields agree and
    // rule 502 must stay silent.
    EXPECT_EQ(d.ErroRegrasdeNegocios().find("502-"), std::string::npos);
  }
}

TEST_F(ComponenteCTe, RegrasDeNegocioPorCodigo) {
  // One row per rule: the code expected in the message and the change that breaks a document which
  // was good until then.
  struct Linha {
    const char* codigo;
    std::function<void(Conhecimento&)> estragar;
  };
  // The document as it would go: a change of the model is written out before the check, a change of the
  // text (a number that no longer matches the key) is checked as it stands.
  const Linha linhas[] = {
      {"502-", [](Conhecimento& d) {
         std::string x = d.XMLOriginal();
         // Only the text changes: the key was made with number 1, so 99 disagrees with it. A
         // GerarXML here would write the model again and undo the change.
         d.SetXMLOriginal(x.replace(x.find("<nCT>1</nCT>"), 12, "<nCT>99</nCT>"));
       }},
      {"897-", [](Conhecimento& d) { d.CTe().ide.cCT = d.CTe().ide.nCT; d.GerarXML(); }},
      {"252-", [](Conhecimento& d) { d.CTe().ide.tpAmb = dfeConversao::taProducao; d.GerarXML(); }},
      {"226-", [](Conhecimento& d) { d.CTe().emit.enderEmit.cMun = 4106902; d.GerarXML(); }},
      {"519-", [](Conhecimento& d) { d.CTe().ide.CFOP = 5353; d.GerarXML(); }},
  };
  for (const Linha& l : linhas) {
    Conhecimento& d = Novo();
    // A code different from nCT, so that rule 897, broken on purpose in one row, does not fire in
    // the good document.
    d.CTe().ide.cCT = 47110815;
    d.GerarXML();
    // The document has to pass first; otherwise the refusal below could not be put down to the
    // row's change.
    EXPECT_TRUE(d.ValidarRegrasdeNegocios()) << d.ErroRegrasdeNegocios();
    l.estragar(d);
    EXPECT_FALSE(d.ValidarRegrasdeNegocios());
    EXPECT_EQ(d.ErroRegrasdeNegocios().rfind("Erro(s) nas Regras de negócios do Conhecimento: ", 0), 0u);
    // One change may break several rules, so the expected code need only be somewhere in the list.
    EXPECT_NE(d.ErroRegrasdeNegocios().find(l.codigo), std::string::npos) << l.codigo << d.ErroRegrasdeNegocios();
  }
}

TEST_F(ComponenteCTe, ArquivoMistoCarregaCadaDocumentoComSeuTipo) {
  Conhecimento& a = Novo();
  a.Assinar();
  TProcCTe proc;
  proc.XML_CTe = a.XMLAssinado();
  proc.Versao = "4.00";
  proc.chCTe = a.NumID();
  proc.nProt = "135240000000001";
  proc.cStat = 100;
  proc.xMotivo = "Autorizado o uso do CT-e";
  proc.XML_prot = proc.ProtocoloDosCampos();
  ASSERT_TRUE(proc.GerarXML());
  Conhecimento& b = Novo([](TCTe& c) {
    PreencherCTe(c);
    c.ide.nCT = 2;
  });
  b.GerarXML();
  Conhecimento& os = Novo([](TCTe& c) { PreencherCTeOS(c); });
  os.GerarXML();
  // The text joins a processed CT-e, a bare CT-e and a bare CT-e OS. An XML declaration may stand
  // only at the very start of a text, so it is taken off the documents that follow.
  const std::string texto = proc.Gerador.ArquivoFormatoXML + "\n" + qv::text::SemDeclaracaoXml(b.XMLOriginal()) +
                            qv::text::SemDeclaracaoXml(os.XMLOriginal());
  TMotorCTe outro;
  Configurar(outro);
  ASSERT_TRUE(outro.Conhecimentos().LoadFromString(texto));
  ASSERT_EQ(outro.Conhecimentos().Count(), 3);
  EXPECT_EQ(outro.Conhecimentos()[0].CTe().ide.modelo, 57);
  EXPECT_EQ(outro.Conhecimentos()[0].CTe().procCTe.nProt, "135240000000001");
  // The protocol read from the envelope has status 100, and this is what makes the first document
  // count as confirmed.
  EXPECT_TRUE(outro.Conhecimentos()[0].Confirmada());
  EXPECT_EQ(outro.Conhecimentos()[1].CTe().ide.nCT, 2);
  EXPECT_EQ(outro.Conhecimentos()[2].CTe().ide.modelo, 67);
  // Compares addresses: the document must point to the shared CTeOSKind object, not to an equal
  // copy.
  EXPECT_EQ(&outro.Conhecimentos()[2].Kind(), &dfe::CTeOSKind);
  EXPECT_TRUE(outro.Conhecimentos()[0].VerificarAssinatura()) << outro.Conhecimentos()[0].ErroValidacao();
}

// An empty list counts as a failure with its own message, not as a check that passed for lack of
// documents.
TEST_F(ComponenteCTe, ListaVaziaSemDocumentoParaVerificar) {
  std::string erros;
  EXPECT_FALSE(comp.Conhecimentos().VerificarAssinatura(erros));
  EXPECT_EQ(erros, "Nenhum CTe carregado");
}

TEST(ProcCTe, ModoArquivoSemDocumentoNemResposta) {
  TProcCTe proc;
  proc.PathCTe = ssltest::PastaTemp() + "/nao-existe.xml";
  EXPECT_FALSE(proc.GerarXML());
  std::vector<std::string> ids;
  // Takes the four characters after "ID:" in each alert, as in "ID:XR04". The comparison below
  // also fixes the order in which the alerts are raised.
  for (const std::string& a : proc.Gerador.ListaDeAlertas) ids.push_back(a.substr(a.find("ID:") + 3, 4));
  EXPECT_EQ(ids, (std::vector<std::string>{"XR04", "XR01", "XR06"}));
}

TEST(ProcCTe, EnvelopePeloModeloDaChave) {
  struct Linha {
    const char* doc;
    const char* proc;
    const char* chave;
  };
  // Characters 21 and 22 of each key are the model, 57, 67 and 64, in step with the document
  // element of the same row.
  for (const Linha& l : {Linha{"CTe", "cteProc", "35240411222333000181570010000000011123456786"},
                         Linha{"CTeOS", "cteOSProc", "35240411222333000181670010000000011123456789"},
                         Linha{"GTVe", "GTVeProc", "35240411222333000181640010000000011123456788"}}) {
    TProcCTe proc;
    proc.XML_CTe = std::string("<?xml version=\"1.0\"?><") + l.doc + " xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe" +
                   l.chave + "\"/></" + l.doc + ">";
    proc.chCTe = l.chave;
    proc.nProt = "1";
    proc.Versao = "4.00";
    // The message pair is optional; once set, it is written as infFisco after infProt and inside
    // protCTe, as the last check shows.
    proc.cMsg = 7;
    proc.xMsg = "aviso";
    proc.XML_prot = proc.ProtocoloDosCampos();
    ASSERT_TRUE(proc.GerarXML()) << l.doc;
    const std::string& x = proc.Gerador.ArquivoFormatoXML;
    EXPECT_NE(x.find(std::string("<") + l.proc + " versao=\"4.00\""), std::string::npos) << x;
    EXPECT_NE(x.find("</infProt><infFisco><cMsg>7</cMsg><xMsg>aviso</xMsg></infFisco></protCTe>"), std::string::npos) << x;
  }
}

// One file name for a batch still gives each document a file of its own.
TEST_F(ComponenteCTe, LoteComUmNomeGravaUmArquivoPorDocumento) {
  // Different numbers give different keys, which lets the last check tell the third document from
  // the others.
  for (int n : {1, 2, 3})
    Novo([n](TCTe& c) {
      PreencherCTe(c);
      c.ide.nCT = n;
    }).GerarXML();
  const std::string pasta = ssltest::PastaTemp() + "/lote";
  // The first document keeps the given name and later ones get their position in the list before
  // the extension: lote.xml, lote-2.xml, lote-3.xml.
  ASSERT_TRUE(comp.Conhecimentos().GravarXML(pasta + "/lote.xml"));
  for (const char* nome : {"lote.xml", "lote-2.xml", "lote-3.xml"})
    EXPECT_TRUE(std::filesystem::exists(pasta + "/" + nome)) << nome;
  Conhecimento& terceiro = comp.Conhecimentos()[2];
  std::ifstream f(pasta + "/lote-3.xml");
  const std::string gravado((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_NE(gravado.find(terceiro.CTe().infCTe.Id), std::string::npos);
}

// An issuer of the alphanumeric CNPJs issued since July 2026 signs a document the package accepts.
TEST(ComponenteCTeAlfanumerico, AssinadoEValidoNoPacote) {
  ssltest::Opcoes o;
  // The CN ends in a colon and the CNPJ, the same one given to the issuer below.
  o.subject = "/C=BR/O=EMPRESA ALFA LTDA/CN=EMPRESA ALFA LTDA:12ABC34501DE35";
  const ssltest::Certificado cert = ssltest::Gerar(o);
  TMotorCTe comp;
  Configurar(comp);
  // Done after Configurar so that nothing it sets replaces this certificate.
  comp.Configuracoes().Certificados().SetDadosPFX(cert.pfx);
  comp.Configuracoes().Certificados().SetSenha(cert.senha);
  Conhecimento& d = comp.Conhecimentos().Add();
  PreencherCTe(d.CTe());
  d.CTe().emit.CNPJ = "12ABC34501DE35";
  d.CTe().infRespTec.CNPJ = "12ABC34501DE35";
  d.Assinar();
  // The prefix is "CTe", state 35, year and month 2404 and the 14 characters of the CNPJ: 3 + 2 +
  // 4 + 14 = 23. The letters go into the key unchanged.
  EXPECT_EQ(d.CTe().infCTe.Id.substr(0, 23), "CTe35240412ABC34501DE35");
  EXPECT_EQ(d.NumID(), d.CTe().infCTe.Id.substr(3));
  EXPECT_EQ(std::filesystem::path(d.CalcularNomeArquivoCompleto()).filename(), d.NumID() + "-cte.xml");
  EXPECT_NO_THROW(d.Validar()) << d.ErroValidacaoCompleto();
  EXPECT_EQ(Xmllint(d.XMLAssinado(), "cte_v4.00.xsd"), "");
  EXPECT_TRUE(d.VerificarAssinatura()) << d.ErroValidacao();
}

}  // namespace
}  // namespace cte

namespace cte {
namespace {

// Covers how a text is matched to a schema by its content, and how an event schema becomes a file
// name.
TEST(CTeSchemas, IdentificaOTextoEONomeDoArquivoDoEvento) {
  TMotorCTe comp;
  teste::Configurar(comp, moCTeOS);
  EXPECT_EQ(comp.IdentificaSchema("<CTeOS><infCte Id=\"x\"/></CTeOS>"), schCTeOS);
  EXPECT_EQ(comp.IdentificaSchema("<inutCTe><infInut/></inutCTe>"), schInutCTe);
  // The spaces around the event code are deliberate: they must be ignored when the code is read.
  EXPECT_EQ(comp.IdentificaSchema("<eventoCTe><infEvento><tpEvento> 110111 </tpEvento></infEvento></eventoCTe>"),
            schEventoCTe);
  // The root is a known one here, but this event code has no schema for the engine, so the answer
  // is schErro just as for an unknown root.
  EXPECT_EQ(comp.IdentificaSchema("<eventoCTe><infEvento><tpEvento>310610</tpEvento></infEvento></eventoCTe>"), schErro);
  EXPECT_EQ(comp.IdentificaSchema("<outro/>"), schErro);
  const std::string canc = comp.GerarNomeArqSchemaEvento(schevCancCTe, 4.00);
  EXPECT_EQ(std::filesystem::path(canc).filename(), "evCancCTe_v4.00.xsd");
  EXPECT_TRUE(std::filesystem::exists(canc));
  // Version 0 matches no schema, which is answered with an empty name and not with an exception.
  EXPECT_EQ(comp.GerarNomeArqSchemaEvento(schevCancCTe, 0), "");
}

// Every ICMS group the writer knows is one the package accepts.
TEST(CTeICMS, CadaSituacaoValidaNoPacote) {
  namespace dc = dfeConversao;
  for (dc::TpcnCSTIcms cst : {dc::cst20, dc::cst40, dc::cst60, dc::cst90, dc::cstICMSOutraUF, dc::cstICMSSN}) {
    TMotorCTe comp;
    teste::Configurar(comp);
    Conhecimento& d = comp.Conhecimentos().Add();
    teste::PreencherCTe(d.CTe());
    // All the groups are filled in each round and SituTrib alone selects the one to be written.
    // The amounts follow from their rates: 12% of 1000 is 120 and 7% of 1000 is 70.
    TICMS& i = d.CTe().imp.ICMS;
    i.SituTrib = cst;
    i.ICMS20.pRedBC = teste::Cur(10);
    i.ICMS20.vBC = teste::Cur(1000);
    i.ICMS20.pICMS = teste::Cur(12);
    i.ICMS20.vICMS = teste::Cur(120);
    i.ICMS60.vBCSTRet = teste::Cur(1000);
    i.ICMS60.vICMSSTRet = teste::Cur(120);
    i.ICMS60.pICMSSTRet = teste::Cur(12);
    i.ICMS90.vBC = teste::Cur(1000);
    i.ICMS90.pICMS = teste::Cur(12);
    i.ICMS90.vICMS = teste::Cur(120);
    i.ICMS90.vICMSDeson = teste::Cur(5);
    i.ICMS90.cBenef = "SP123456";
    i.ICMSOutraUF.vBCOutraUF = teste::Cur(1000);
    i.ICMSOutraUF.pICMSOutraUF = teste::Cur(7);
    i.ICMSOutraUF.vICMSOutraUF = teste::Cur(70);
    d.Assinar();
    // Alerts come from the writer and Validar checks the schema, so a group has to satisfy both.
    EXPECT_TRUE(d.Alertas().empty()) << static_cast<int>(cst) << ": " << d.Alertas();
    EXPECT_NO_THROW(d.Validar()) << static_cast<int>(cst) << ": " << d.ErroValidacaoCompleto();
  }
}

// The INI form read back gives the same document but for what the form does not carry: the times
// of the dates written as dates, and the recipient's e-mail; a CT-e OS holds its insurance once.
TEST(ConhecimentoIni, IdaEVoltaPorModeloComAsAssimetrias) {
  // The filling functions are plain pointers; a lambda without captures converts to one.
  struct {
    const char* nome;
    TModeloCTe modelo;
    void (*preencher)(TCTe&);
  } casos[] = {{"CT-e", moCTe, [](TCTe& c) { PreencherCTe(c); }},
               {"CT-e OS", moCTeOS, &PreencherCTeOSValores},
               {"GTV-e", moGTVe, &PreencherGTVe}};
  // Blanks what the INI form cannot carry. A date element is replaced by its bare tag name, not
  // deleted, so one missing from either side still shows as a difference.
  const auto semHoras = [](std::string xml) {
    for (const char* tag : {"dhEmi", "dhSaidaOrig", "dhChegadaDest"})
      xml = std::regex_replace(xml, std::regex(std::string("<") + tag + ">[^<]*</" + tag + ">"), tag);
    return std::regex_replace(xml, std::regex("<email>dest@exemplo.com.br</email>"), "");
  };
  for (const auto& caso : casos) {
    TMotorCTe a, b;
    Configurar(a, caso.modelo);
    Configurar(b, caso.modelo);
    Conhecimento& original = a.Conhecimentos().Add();
    caso.preencher(original.CTe());
    const std::string xml = original.GerarXML();
    ASSERT_NE(xml.find("<infCte"), std::string::npos) << caso.nome;
    const std::string ini = original.GerarCTeIni();
    // Two line breaks in a row would be an empty line, which the writer must not leave between
    // sections.
    EXPECT_EQ(ini.find("\r\n\r\n"), std::string::npos) << caso.nome;
    Conhecimento& lido = b.Conhecimentos().Add();
    ASSERT_TRUE(lido.LerArqIni(ini)) << caso.nome;
    // No GerarXML is called on lido: LerArqIni itself has to leave the XML written from what it
    // read.
    EXPECT_EQ(semHoras(lido.XMLOriginal()), semHoras(xml)) << caso.nome << "\n" << ini;
    // The form holds the date alone, so the time comes back as midnight.
    EXPECT_EQ(lido.CTe().ide.dhEmi, dfe::EncodeDate(2024, 4, 10)) << caso.nome;
    EXPECT_EQ(lido.NumID(), original.NumID()) << caso.nome;
    if (caso.modelo == moCTeOS) {
      EXPECT_EQ(lido.CTe().infCTeNorm.seg.Count(), 1) << ini;
      // The bracket is left open in the search so that numbered sections such as [infSeg001] would
      // be found too.
      EXPECT_EQ(ini.find("[infSeg"), std::string::npos);
    }
    if (caso.modelo == moGTVe) EXPECT_EQ(ini.find("[Exped]"), std::string::npos);
  }
}

// What the reader takes beyond the writer's own text, and what it refuses.
TEST(ConhecimentoIni, LeituraTolerante) {
  TMotorCTe comp;
  Configurar(comp);
  // Each call empties the list before reading, so the reference returned by an earlier call is no
  // longer valid. That is why c is finished with before m is read.
  const auto ler = [&comp](const std::string& ini) -> TCTe& {
    comp.Conhecimentos().Clear();
    Conhecimento& d = comp.Conhecimentos().Add();
    d.LerArqIni(ini);
    return d.CTe();
  };
  // ICMS 41 goes as ICMS45 and comes back as 41; two ICMS sections: the later one wins.
  EXPECT_EQ(ler("[ICMS45]\nCST=41\n").imp.ICMS.SituTrib, dfeConversao::cst41);
  // The sections are given in the order 00, 90, and the last one read sets the situation.
  EXPECT_EQ(ler("[ICMS00]\nCST=00\n[ICMS90]\nCST=90\nvBC=1,5\n").imp.ICMS.SituTrib, dfeConversao::cst90);
  // Names in any case; an infNF without "mod" ends the list; older names of previous documents.
  TCTe& c = ler("[IDE]\nNCT=77\n[infNF001]\nmod=01\nnDoc=1\n[infNF002]\nnDoc=2\n[infNF003]\nmod=01\nnDoc=3\n"
                "[DocAnt001]\nxNome=EMISSOR\n[idDocAnt001001]\nnDoc=9\ntpDoc=07\n"
                "[ObsCont001]\nCampo=A\nxCampo=B\nxTexto=T\n[autXML001]\nCNPJCPF=04252011000110\n");
  EXPECT_EQ(c.ide.nCT, 77);
  // The third section does have "mod", yet it is not reached, because reading stops at the second.
  EXPECT_EQ(c.infCTeNorm.infDoc.infNF.Count(), 1);
  ASSERT_EQ(c.infCTeNorm.docAnt.emiDocAnt.Count(), 1);
  // The six digits of the section are two counters: 001 for the issuer and 001 for its document.
  EXPECT_EQ(c.infCTeNorm.docAnt.emiDocAnt[0].idDocAnt[0].idDocAntPap[0].nDoc, "9");
  // Both Campo and xCampo are present, and the value of Campo is the one kept.
  EXPECT_EQ(c.Compl.ObsCont[0].xCampo, "A");
  EXPECT_EQ(c.autXML.Count(), 1);
  // The modal groups and places the writer leaves out are read when given.
  TCTe& m = ler("[aereo]\nCL=G\nvTar=321,5\ncInfManu001=08\n[ferrov]\ntpTraf=1\n[ferroEnv001]\nCNPJ=33000167000101\n"
                "xMun=SAO PAULO\n[locColeta]\nxNome=DEPOSITO\n[peri001]\nnONU=1203\n");
  EXPECT_EQ(m.infCTeNorm.aereo.tarifa.vTar, Cur(321.5));
  EXPECT_EQ(m.infCTeNorm.aereo.natCarga.cinfManu.Count(), 1);
  EXPECT_EQ(m.infCTeNorm.ferrov.tpTraf, ttMutuo);
  EXPECT_EQ(m.infCTeNorm.ferrov.ferroEnv[0].enderFerro.xMun, "SAO PAULO");
  EXPECT_EQ(m.rem.locColeta.xNome, "DEPOSITO");
  EXPECT_EQ(m.infCTeNorm.aereo.peri.Count(), 1);
  // The number read without the process locale.
  EXPECT_EQ(ler("[vPrest]\nvTPrest=1.234,56\n").vPrest.vTPrest, Cur(1234.56));

  Conhecimento& d = comp.Conhecimentos().Add();
  // XML handed to the INI reader is refused, and so is the path of a file that does not exist;
  // both raise the same exception type.
  EXPECT_THROW(d.LerArqIni("<CTe><infCte/></CTe>"), ECTeException);
  EXPECT_THROW(d.LerArqIni("/nao/existe/cte.ini"), ECTeException);
  Conhecimento& semChave = comp.Conhecimentos().Add();
  try {
    semChave.GerarCTeIni();
    // ADD_FAILURE records the failure and goes on, unlike FAIL, which would leave the test.
    ADD_FAILURE() << "sem chave";
  } catch (const ECTeException& e) {
    EXPECT_STREQ(e.what(), "CTe Inconsistente para gerar INI. Chave Inválida.");
  }
}

}  // namespace
}  // namespace cte
