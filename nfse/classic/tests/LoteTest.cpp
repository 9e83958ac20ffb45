/*
 * Takes RPS through the classic component without sending them: filling, batch building, signing,
 * wrapping in the envelope, saving and loading back. The fixture sets up certificate, emitter and
 * a folder per test; a test then picks the municipality, which settles the provider, adds RPS and
 * calls GerarLote, and reads the outcome from the batch object, the notes and the saved files. The
 * municipality has to come before the RPS, because each RPS is filled with the code configured at
 * that moment. Results are compared with goldens and, where xmllint, xmlsec1 or openssl is
 * installed, checked by those programs as well.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/classic/ComponenteNFSe.h"
#include "nfse/classic/NFSeWebService.h"
#include "nfse/classic/NotasFiscais.h"
#include "nfse/classic/tests/RpsDeTeste.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

namespace classic_lote_test {

using namespace nfse::classic;
namespace fs = std::filesystem;

namespace {

const std::string kArqIni = NFSE_ARQINI;
// The goldens are reached from the folder of the ini files, so the two folders must stay side by
// side.
const std::string kGolden = std::string(NFSE_ARQINI) + "/../golden/";
// Secrets with characters that XML must escape: they reach the envelope escaped and never a saved file.
const std::string kSenha = "s3nh@<&>'\"x";
// Configured like the password, but looked for just in the saved files, where it must not turn up.
const std::string kFrase = "frase-secreta-teste";

bool Tem(const char* programa) {
  return std::system(("command -v " + std::string(programa) + " >/dev/null 2>&1").c_str()) == 0;
}
// True means exit status zero. A program that is not installed gives false as well, so callers ask
// Tem first to tell a missing tool from a failed check.
bool Executa(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0; }

// A missing file reads as "(ausente)", so a comparison fails with a readable text instead of
// stopping the test.
std::string Le(const std::string& arquivo) { return qv::text::LeArquivo(arquivo).value_or("(ausente)"); }

// The run's certificate changes from run to run: its signature values, the certificate itself and the
// batch's digest (which covers the RPS signatures) are masked in the goldens; the RPS digests and
// everything else are compared byte for byte.
std::string Mascarado(std::string xml, const std::string& idLote) {
  // The first group runs from the batch's reference to the opening of its DigestValue, in plain or
  // escaped form, and is put back; the digest after it, up to the next < or &, becomes three dots.
  // Naming the batch's Id is what leaves the RPS digests untouched.
  const std::regex lote("(URI=\"#" + idLote + "\"(>|&gt;).*?(<DigestValue>|&lt;DigestValue&gt;))[^<&]*");
  xml = std::regex_replace(xml, lote, "$1...");
  // Both forms of each tag are matched because some envelopes carry the message as escaped text.
  for (const char* tag : {"SignatureValue", "X509Certificate"}) {
    const std::regex r(std::string("(<") + tag + ">|&lt;" + tag + "&gt;)[^<&]*(</" + tag + ">|&lt;/" + tag + "&gt;)");
    xml = std::regex_replace(xml, r, std::string("$1...$2"));
  }
  return xml;
}

void ConfereGolden(const std::string& nome, const std::string& texto) {
  const std::string arquivo = kGolden + nome;
  // With the variable set, whatever its value, the golden is rewritten first and the comparison
  // then reads the new file back and passes. Such a run proves nothing, so look at the changed
  // goldens before keeping them.
  if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo, std::ios::binary) << texto;
  EXPECT_EQ(texto, Le(arquivo)) << nome;
}

class Componente : public testing::Test {
 protected:
  TMotorNFSeClassico c;
  std::string pasta;

  // Also called by hand between the cases of a table below, so it must give back every setting a
  // case may clear and be able to run more than once on the same component.
  void SetUp() override {
    const ssltest::Certificado& cert = ssltest::Padrao();
    TConfiguracoesNFSe& conf = c.Configuracoes();
    conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    conf.Certificados().SetDadosPFX(cert.pfx);
    conf.Certificados().SetSenha(cert.senha);
    conf.Certificados().VerificarValidade = false;
    // The folder bears the test's name, and what an earlier run left there is removed, so that
    // counting the saved files starts from zero.
    pasta = ssltest::PastaTemp() + "/" + testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    conf.Arquivos().SetPathSalvar(pasta);
    conf.Arquivos().PathGer = pasta;
    conf.Geral().Salvar = true;
    conf.WebServices().Salvar = true;
    // The expectations build on homologation: service addresses with "-h", notes read as not of
    // production, and an empty link. Tests that need production switch it themselves.
    conf.WebServices().Ambiente = dfeConversao::taHomologacao;
    TGeralConfNFSe& g = conf.Geral();
    g.PathIniCidades = kArqIni;
    g.PathIniProvedor = kArqIni;
    g.Emitente.CNPJ = "11.222.333/0001-81";
    g.Emitente.InscMun = "12345";
    g.Emitente.RazSocial = "EMPRESA TESTE LTDA";
    g.Emitente.WebUser = "usuario.teste";
    g.Emitente.WebSenha = kSenha;
    g.Emitente.WebFraseSecr = kFrase;
    // The user and password are set in two places, on the emitter and here; a case that wants no
    // user has to clear both.
    g.UserWeb = "usuario.teste";
    g.SenhaWeb = kSenha;
  }

  // The municipality, with the schemas of its layout for the batch validation.
  void Municipio(int codigo) {
    // Just 2304400 takes the v1 schemas. Any other code gets those of v2, São Paulo's included.
    c.Configuracoes().Arquivos().SetPathSchemas(std::string(NFSE_SCHEMAS) +
                                                (codigo == 2304400 ? "/abrasf-v1" : "/abrasf-v2"));
    c.Configuracoes().Geral().SetCodigoMunicipio(codigo);
  }

  // The series is fixed at "A1", so number 15 gives the identifier 15A1 and the file 15A1-rps.xml
  // that the tests look for. The returned note is the one inside the component's list, so changes
  // to it reach the batch.
  TNFSe& NovoRps(int numero) {
    return teste::PreencherRps(c.NotasFiscais().Add().NFSe(), numero, "A1",
                               c.Configuracoes().Geral().CodigoMunicipio(), "Pintura externa;Segunda linha");
  }

  // Every file the run saved, with its content.
  std::string Salvos() {
    // The path goes in with the content, so one search can look for a file name as well as for a
    // secret.
    std::string tudo;
    for (const auto& e : fs::recursive_directory_iterator(pasta))
      if (e.is_regular_file()) tudo += e.path().string() + "\n" + Le(e.path().string()) + "\n";
    return tudo;
  }
  std::size_t QuantosSalvos() {
    std::size_t n = 0;
    // Folders add zero and files add one, so empty folders do not count as something saved.
    for (const auto& e : fs::recursive_directory_iterator(pasta)) n += e.is_regular_file();
    return n;
  }

  bool XmlsecVerifica(const std::string& xml, const std::string& nome, const std::string& idAttr,
                      const std::string& assinatura) {
    // The checked text is written into the test's own folder, so take any listing or count of the
    // saved files before calling this.
    const std::string arquivo = pasta + "/verifica-" + nome + ".xml";
    std::ofstream(arquivo, std::ios::binary) << xml;
    // The insecure option leaves out the trust in the certificate, which is a test one; digest and
    // signature value are still verified. The path picks the signature when the document holds
    // several.
    return Executa("xmlsec1 --verify --insecure " + idAttr + " --node-xpath \"" + assinatura + "\" " + arquivo);
  }
};

}  // namespace

TEST_F(Componente, LoteEEnvelopeDosTresProvedoresDeTeste) {
  struct Caso {
    int municipio;
    const char* nome;
    const char* mime;
    const char* infRps;
    const char* destino;
    const char* schemas;
    // False where the RPS is signed without an Id; its signature can then be verified on the RPS
    // alone and not inside the batch.
    bool idRps;
  };
  const Caso casos[] = {
      {2304400, "issfortaleza", "text/xml", "InfRps",
       "http://127.0.0.1:18089/ginfes-h/ServiceGinfesImpl RecepcionarLoteRpsV3", "abrasf-v1", true},
      {4314902, "webissv2", "application/soap+xml", "InfDeclaracaoPrestacaoServico",
       "http://127.0.0.1:18089/poa-h/abrasf http://127.0.0.1:18089/poa-h/RecepcionarLoteRps", "abrasf-v2", true},
      {5208707, "centi", "application/json", "InfDeclaracaoPrestacaoServico",
       "http://127.0.0.1:18089/centi-h/api/nfse ", "abrasf-v2", false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // The component is shared by the three cases, and the positions 0 and 1 used below must be
    // this case's RPS.
    c.NotasFiscais().Clear();
    Municipio(caso.municipio);
    // The batch is validated by ValidarLote against the provider's schema when its file asks so.
    const std::string schemas = std::string(NFSE_SCHEMAS) + "/" + caso.schemas;
    NovoRps(15);
    NovoRps(16);
    ASSERT_TRUE(c.GerarLote("15"));
    TNFSeLoteRPS& lote = c.Lote();
    EXPECT_EQ(lote.MimeType, caso.mime);
    // Address and action are compared as one text, so a provider without an action leaves the
    // closing space seen in its expected value.
    EXPECT_EQ(lote.URL + " " + lote.SoapAction, caso.destino);
    ConfereGolden(std::string(caso.nome) + "-lote.xml", Mascarado(lote.DadosMsg, lote.IDLote));
    ConfereGolden(std::string(caso.nome) + "-envelope.txt", Mascarado(lote.EnvelopeSoap, lote.IDLote));

    // The golden comparisons above run everywhere; the schema check depends on the program being
    // installed.
    if (Tem("xmllint")) {
      // A prefixed system's RPS root carries no namespace of its own: its RPS are checked inside the batch.
      for (int i = 0; i < (caso.municipio == 4314902 ? 2 : 0); ++i) {
        const std::string arquivo = pasta + "/" + caso.nome + "-rps" + std::to_string(i) + "-schema.xml";
        std::ofstream(arquivo, std::ios::binary) << c.NotasFiscais().Items(i).XMLAssinado();
        EXPECT_TRUE(Executa("xmllint --noout --nonet --schema " + schemas + "/nfse.xsd " + arquivo)) << arquivo;
      }
      // The batch of 5208707 is left out of the schema check and is held by its golden.
      if (caso.municipio != 5208707) {
        const std::string arquivo = pasta + "/" + caso.nome + "-lote-schema.xml";
        std::ofstream(arquivo, std::ios::binary) << lote.DadosMsg;
        EXPECT_TRUE(Executa("xmllint --noout --nonet --schema " + schemas + "/nfse.xsd " + arquivo)) << arquivo;
      }
    }
    // Everything below in the loop needs xmlsec1 or is skipped along with it, even the plain text
    // comparisons. A check that must run everywhere goes above this line.
    if (!Tem("xmlsec1")) continue;
    // Without a DTD the program cannot know that Id is an identifier, so the element carrying it
    // is named here; otherwise the reference "#..." would not resolve.
    const std::string id = std::string("--id-attr:Id ") + caso.infRps;
    // The list counts from 0 and XPath from 1, hence i + 1 when the signature is picked inside the
    // batch. That relies on the RPS signatures standing there in list order and ahead of the
    // batch's own.
    for (int i = 0; i < 2; ++i) {
      const NotaFiscal& n = c.NotasFiscais().Items(i);
      const std::string rps = std::string(caso.nome) + "-rps" + std::to_string(i);
      EXPECT_TRUE(XmlsecVerifica(n.XMLAssinado(), rps, id, "//*[local-name()='Signature']")) << n.XMLAssinado();
      // The municipality checks each RPS where it stands in the batch, with the namespaces the
      // message's ancestors bring into scope there. An RPS signed without an Id names its whole
      // document, which only the RPS on its own is.
      if (caso.idRps)
        EXPECT_TRUE(XmlsecVerifica(lote.DadosMsg, rps + "-no-lote", id,
                                   "(//*[local-name()='Signature'])[" + std::to_string(i + 1) + "]"))
            << lote.DadosMsg;
      // The signed RPS is what the batch carries.
      const auto valor = n.XMLAssinado().find("<SignatureValue>");
      // Must stop here when the tag is missing, as substr from npos would throw.
      ASSERT_NE(valor, std::string::npos);
      // Sixty characters are the 16 of the opening tag and the 44 that follow, enough to tell one
      // signature from another.
      EXPECT_NE(lote.DadosMsg.find(n.XMLAssinado().substr(valor, 60)), std::string::npos);
      // The comparison goes through std::string so that it looks at the characters and not at the
      // pointers. The system with InfRps writes it as ns4:InfRps; the others have no prefix.
      const auto inicio = n.XMLAssinado().find("<" + std::string(caso.infRps == std::string("InfRps") ? "ns4:" : "") +
                                               caso.infRps);
      ASSERT_NE(inicio, std::string::npos);
      // The stretch from the signed element to the end of its signature must appear in the batch
      // byte for byte, since any rewriting on the way could break the digest.
      const auto fim = n.XMLAssinado().find("</Signature>");
      EXPECT_NE(lote.DadosMsg.find(n.XMLAssinado().substr(inicio, fim - inicio)), std::string::npos)
          << n.XMLAssinado();
      EXPECT_EQ(Le(n.NomeArqRps), n.XMLAssinado());
    }
    // The provider's file says whether the batch is signed. The path takes a Signature directly
    // under the root, which leaves out those of the RPS, and both identifier elements are
    // declared.
    if (c.Configuracoes().Geral().ConfigAssinar().Lote)
      EXPECT_TRUE(XmlsecVerifica(lote.DadosMsg, std::string(caso.nome) + "-lote", id + " --id-attr:Id LoteRps",
                                 "/*/*[local-name()='Signature']"))
          << lote.DadosMsg;
  }
}

TEST(TNFSeWebService, MimeTypePelaVersaoSoap) {
  EXPECT_EQ(TNFSeWebService::MimeTypeDaVersaoSoap("1.1"), "text/xml");
  EXPECT_EQ(TNFSeWebService::MimeTypeDaVersaoSoap("1.2"), "application/soap+xml");
  // An empty version is not taken for 1.1: it has a type of its own.
  EXPECT_EQ(TNFSeWebService::MimeTypeDaVersaoSoap(""), "application/xml");
}

TEST_F(Componente, EnvelopeLevaASenhaEscapadaEOsArquivosSalvosNao) {
  Municipio(4314902);
  NovoRps(15);
  ASSERT_TRUE(c.GerarLote("15"));
  const std::string& envelope = c.Lote().EnvelopeSoap;
  // Each special character of the password is escaped once: < > and & by name, the apostrophe as
  // &#39; and the quotation mark as &quot;.
  EXPECT_NE(envelope.find("<Senha>s3nh@&lt;&amp;&gt;&#39;&quot;x</Senha>"), std::string::npos) << envelope;
  // The header travels as escaped text inside its element, with the quotation marks of its
  // attributes left as they are.
  EXPECT_NE(envelope.find("<nfseCabecMsg>&lt;cabecalho versao=\"2.02\""), std::string::npos) << envelope;
  EXPECT_EQ(envelope.find(kSenha), std::string::npos);

  // This copy is taken before the second GerarLote, so the checks on saved files further down
  // speak of the first batch. The envelope above is a reference into the batch object and may
  // change with that call.
  const std::string salvos = Salvos();
  EXPECT_NE(salvos.find("15-lot-rps-soap.xml"), std::string::npos) << salvos;
  EXPECT_EQ(c.NotasFiscais().Items(0).NomeArq, pasta + "/15-lot-rps.xml");
  // A synchronous batch kept as a file only renames the batch-send root.
  ASSERT_TRUE(c.GerarLote("15", 50, true));
  EXPECT_EQ(c.Lote().DadosMsg.find("EnviarLoteRpsEnvio"), std::string::npos);
  EXPECT_NE(c.Lote().DadosMsg.find("<EnviarLoteRpsSincronoEnvio"), std::string::npos) << c.Lote().DadosMsg;
  // The saved envelope keeps the password element and empties it, so the file still shows the
  // structure that was sent.
  EXPECT_NE(salvos.find("<Senha></Senha>"), std::string::npos) << salvos;
  // The password is looked for raw and escaped, as a file could hold either form.
  for (const std::string& segredo : {kSenha, std::string("s3nh@&lt;&amp;&gt;&#39;&quot;x"), kFrase})
    EXPECT_EQ(salvos.find(segredo), std::string::npos) << segredo;
  // The RPS files are saved signed, under the RPS folder.
  EXPECT_NE(salvos.find("/Recibos/15A1-rps.xml"), std::string::npos) << salvos;
}

TEST_F(Componente, ConfiguracoesQueFaltamSaoRecusadasAntesDeAssinar) {
  // A provider that needs the web user: the ABRASF v1 test file under another provider's name.
  const std::string ini = ssltest::PastaTemp() + "/ini-recusas";
  fs::remove_all(ini);
  fs::create_directories(ini);
  ssltest::GravarArquivo(ini + "/Cidades.ini",
                         "[3500101]\nProvedor=SimplISS\nNome=Teste\n[3500102]\nProvedor=SMARAPD\nNome=Teste\n");
  // The two providers differ from the v1 test provider in name alone, so a different outcome comes
  // from rules tied to the name.
  fs::copy_file(kArqIni + "/ISSFortaleza.ini", ini + "/SimplISS.ini");
  fs::copy_file(kArqIni + "/ISSFortaleza.ini", ini + "/SMARAPD.ini");
  TGeralConfNFSe& g = c.Configuracoes().Geral();
  g.PathIniCidades = ini;
  g.PathIniProvedor = ini;

  struct Caso {
    int municipio;
    void (*ajuste)(TGeralConfNFSe&);
    // How many RPS to add: 0 and 51 fall on either side of the usual limit of 50, and 2 goes over
    // the limit of one that SMARAPD has.
    int rps;
    const char* mensagem;
  };
  const Caso casos[] = {
      {3500101, [](TGeralConfNFSe& g) { g.Emitente.WebUser.clear(), g.UserWeb.clear(); }, 1,
       "O provedor SimplISS necessita que a propriedade: Configuracoes.Geral.Emitente.WebUser seja informada."},
      {2304400, [](TGeralConfNFSe& g) { g.Emitente.CNPJ.clear(); }, 1,
       "O CNPJ não informado em: Configuracoes.Geral.Emitente.CNPJ"},
      {2304400, [](TGeralConfNFSe& g) { g.Emitente.InscMun.clear(); }, 1,
       "A I.M. não informada em: Configuracoes.Geral.Emitente.InscMun"},
      {2304400, nullptr, 0, "ERRO: Nenhum RPS adicionado ao Lote"},
      {2304400, nullptr, 51, "ERRO: Conjunto de RPS transmitidos (máximo de 50 RPS) excedido. Quantidade atual: 51"},
      {3500102, nullptr, 2, "ERRO: Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.mensagem);
    // Gives back the emitter data the previous case cleared and empties the folder. It also resets
    // the ini paths, so they have to be set after it.
    SetUp();
    // The codes 3500101 and 3500102 exist in the folder made above; the other cases use the common
    // ini files.
    g.PathIniCidades = caso.municipio > 3500000 && caso.municipio < 3500200 ? ini : kArqIni;
    g.PathIniProvedor = g.PathIniCidades;
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    c.NotasFiscais().Clear();
    g.SetCodigoMunicipio(caso.municipio);
    // Runs after the municipality is set, so that the missing value is the last thing changed
    // before sending.
    if (caso.ajuste) caso.ajuste(g);
    for (int i = 0; i < caso.rps; ++i) NovoRps(15 + i);
    EXPECT_EQ(ssltest::Mensagem([&] { c.Enviar("15"); }), caso.mensagem);
    // The message alone would not show when the refusal came. No signed text and no saved file
    // prove that it came before the signing.
    for (int i = 0; i < c.NotasFiscais().Count(); ++i) EXPECT_TRUE(c.NotasFiscais().Items(i).XMLAssinado().empty());
    EXPECT_EQ(QuantosSalvos(), 0u) << Salvos();
  }
}

TEST_F(Componente, AssinaturaDoRpsDeSaoPauloComTomadorPorCpf) {
  TNFSe n;
  n.Prestador.InscricaoMunicipal = "1234567";
  n.IdentificacaoRps.Serie = "A";
  n.IdentificacaoRps.Numero = "15";
  n.DataEmissao = dfe::EncodeDate(2024, 6, 3);
  n.TipoTributacaoRPS = ttTribnoMun;
  n.Servico.Valores.IssRetido = stNormal;
  n.Servico.Valores.ValorServicos = Currency::FromDouble(1234.5);
  n.Servico.ItemListaServico = "07.02";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "123.456.789-09";
  const std::string texto = TNotasFiscais::TextoAssinaturaRpsSP(n);
  // The size must hold before the pieces are cut: 8 + 5 + 12 + 8 + 3 + 15 + 20 + 15 = 86. The 20
  // characters from position 51 are covered by this total and not compared one by one.
  ASSERT_EQ(texto.size(), 86u) << texto;
  EXPECT_EQ(texto.substr(0, 8), "01234567");
  EXPECT_EQ(texto.substr(8, 5), "A    ");
  EXPECT_EQ(texto.substr(13, 12), "000000000015");
  EXPECT_EQ(texto.substr(25, 8), "20240603");
  EXPECT_EQ(texto.substr(33, 3), "TNN");
  // The amount is written in cents without a separator and filled with zeros to 15 digits: 1234.5
  // becomes 123450.
  EXPECT_EQ(texto.substr(36, 15), "000000000123450");
  // A 1 comes first for this taker with a CPF, then the eleven digits without punctuation, filled
  // with zeros to 14.
  EXPECT_EQ(texto.substr(71), "100012345678909");

  c.NotasFiscais().GerarAssinaturaRpsSP(n);
  ASSERT_FALSE(n.Assinatura.empty());
  if (!Tem("openssl")) GTEST_SKIP() << "openssl ausente";
  const ssltest::Certificado& cert = ssltest::Padrao();
  ssltest::GravarArquivo(pasta + "/cert.pem", cert.certPem);
  ssltest::GravarArquivo(pasta + "/texto.txt", texto);
  ssltest::GravarArquivo(pasta + "/assinatura.b64", n.Assinatura + "\n");
  // The inner shell keeps this redirection to itself. Executa adds its own to /dev/null at the
  // end, which would otherwise win and leave pub.pem empty.
  ASSERT_TRUE(Executa("sh -c 'openssl x509 -in " + pasta + "/cert.pem -pubkey -noout > " + pasta + "/pub.pem'"));
  ASSERT_TRUE(Executa("openssl base64 -d -A -in " + pasta + "/assinatura.b64 -out " + pasta + "/assinatura.bin"));
  // The text is verified as an RSA signature over its SHA-1, with the public key of the same
  // certificate the fixture loaded.
  EXPECT_TRUE(Executa("openssl dgst -sha1 -verify " + pasta + "/pub.pem -signature " + pasta + "/assinatura.bin " +
                      pasta + "/texto.txt"));
}

TEST_F(Componente, LoteDeSaoPauloComAsAssinaturasDosRpsEDoLote) {
  Municipio(3550308);
  NovoRps(15);
  NovoRps(16);
  ASSERT_TRUE(c.GerarLote("15"));
  const std::string& lote = c.Lote().DadosMsg;
  EXPECT_EQ(lote.rfind("<PedidoEnvioLoteRPS><Cabecalho xmlns=\"\" Versao=\"1\">", 0), 0u) << lote;
  EXPECT_NE(lote.find("<QtdRPS>2</QtdRPS>"), std::string::npos) << lote;
  // Each RPS carries the RSA signature of its own key text.
  for (int i = 0; i < 2; ++i) {
    TNFSe& n = c.NotasFiscais().Items(i).NFSe();
    // An empty signature has to stop the test here, or the search below would be satisfied by an
    // empty element.
    ASSERT_FALSE(n.Assinatura.empty());
    EXPECT_NE(lote.find("<Assinatura>" + n.Assinatura + "</Assinatura>"), std::string::npos);
  }
  if (!Tem("xmlsec1")) GTEST_SKIP() << "xmlsec1 ausente";
  // No identifier is declared for this system. The RPS signatures are plain text in Assinatura
  // elements, so they do not answer to this path.
  EXPECT_TRUE(XmlsecVerifica(lote, "sp-lote", "", "//*[local-name()='Signature']")) << lote;
  std::string alterado = lote;
  // The 18 characters replaced are exactly the element found, so just the figure changes. The
  // failure that follows shows that the check above does look at the content.
  alterado.replace(alterado.find("<QtdRPS>2</QtdRPS>"), 18, "<QtdRPS>3</QtdRPS>");
  EXPECT_FALSE(XmlsecVerifica(alterado, "sp-lote-alterado", "", "//*[local-name()='Signature']"))
      << "a changed figure fails the signature";
}

TEST_F(Componente, TextosCortadosEmNotasERps) {
  const std::string ini = ssltest::PastaTemp() + "/ini-carga";
  fs::create_directories(ini);
  ssltest::GravarArquivo(ini + "/Cidades.ini",
                         "[1]\nProvedor=Governa\n[2]\nProvedor=SimplISS\n[3]\nProvedor=WebISSv2\n");
  ssltest::GravarArquivo(ini + "/Governa.ini", "[XML]\nVersaoXML=1.00\n");
  ssltest::GravarArquivo(ini + "/SimplISS.ini", "[XML]\nVersaoXML=1.00\n");
  ssltest::GravarArquivo(ini + "/WebISSv2.ini", "[XML]\nVersaoXML=2.00\n");
  TGeralConfNFSe& g = c.Configuracoes().Geral();
  g.PathIniCidades = ini;
  g.PathIniProvedor = ini;
  // Empties the list, sets the provider through the municipality and returns the text of each
  // entry, so every call shows the cut of its own text alone.
  auto carrega = [&](int municipio, const std::string& texto) {
    c.NotasFiscais().Clear();
    g.SetCodigoMunicipio(municipio);
    c.NotasFiscais().LoadFromString(texto);
    std::vector<std::string> xmls;
    for (int i = 0; i < c.NotasFiscais().Count(); ++i) xmls.push_back(c.NotasFiscais().Items(i).XMLOriginal());
    return xmls;
  };
  // One Rps stands inside another here, so the cut has to end at the outer closing tag and not at
  // the first one it meets.
  const std::string rpsV2 =
      "<Rps><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>1</Numero>"
      "</IdentificacaoRps></Rps></InfDeclaracaoPrestacaoServico></Rps>";
  EXPECT_EQ(carrega(3, rpsV2 + "\n  " + rpsV2), (std::vector<std::string>{rpsV2, rpsV2}));

  const std::string lote = "<LoteRps><Rps><Numero>1</Numero></Rps><Rps><Numero>2</Numero></Rps></LoteRps>";
  // Inside LoteRps the text stays whole as a single entry; the same two RPS without that wrapper,
  // just below, become two.
  EXPECT_EQ(carrega(1, lote), std::vector<std::string>{lote});
  EXPECT_EQ(carrega(1, "<Rps><Numero>1</Numero></Rps> <Rps><Numero>2</Numero></Rps>"),
            (std::vector<std::string>{"<Rps><Numero>1</Numero></Rps>", "<Rps><Numero>2</Numero></Rps>"}));

  // Escaped tags are notes all the same; a SimplISS note keeps its cancellation.
  EXPECT_EQ(carrega(1, "&lt;CompNfse&gt;&lt;Nfse/&gt;&lt;/CompNfse&gt;"),
            std::vector<std::string>{"<CompNfse><Nfse/></CompNfse>"});
  // Three blocks give two entries: the cancellation is joined to the note before it, without the
  // space between them, and the last CompNfse stands alone.
  EXPECT_EQ(carrega(2, "<CompNfse><Nfse/></CompNfse> <NfseCancelamento/></NfseCancelamento> <CompNfse/></CompNfse>"),
            (std::vector<std::string>{"<CompNfse><Nfse/></CompNfse><NfseCancelamento/></NfseCancelamento>",
                                      "<CompNfse/></CompNfse>"}));
  // A text without a known tag gives an empty list and no exception.
  EXPECT_FALSE(carrega(1, "<Outro/>").size());
  // A note read is of the environment the component works in.
  const std::string nota = "<CompNfse><Nfse><InfNfse><Numero>7</Numero></InfNfse></Nfse></CompNfse>";
  carrega(2, nota);
  EXPECT_EQ(c.NotasFiscais().Items(0).NFSe().Producao, snNao);
  // The note takes its environment when it is read, so the text is loaded again after the switch.
  c.Configuracoes().WebServices().Ambiente = dfeConversao::taProducao;
  carrega(2, nota);
  EXPECT_EQ(c.NotasFiscais().Items(0).NFSe().Producao, snSim);
  c.Configuracoes().WebServices().Ambiente = dfeConversao::taHomologacao;

  // A file named as an RPS gives the entries their RPS file name.
  c.NotasFiscais().Clear();
  // The ending "-rps.xml" is what makes the path go to NomeArqRps and leaves NomeArq empty.
  const std::string arquivo = pasta + "/15A1-rps.xml";
  ssltest::GravarArquivo(arquivo, "<Rps><Numero>1</Numero></Rps>");
  ASSERT_TRUE(c.NotasFiscais().LoadFromFile(arquivo));
  EXPECT_EQ(c.NotasFiscais().Items(0).NomeArqRps, arquivo);
  EXPECT_TRUE(c.NotasFiscais().Items(0).NomeArq.empty());
}

TEST_F(Componente, ImpressaoEEmailSemComponentesLigados) {
  Municipio(2304400);
  NovoRps(15);
  NotaFiscal& n = c.NotasFiscais().Items(0);
  EXPECT_EQ(ssltest::Mensagem([&] { n.Imprimir(); }), "Componente DANFSE não associado.");
  EXPECT_EQ(ssltest::Mensagem([&] { c.NotasFiscais().ImprimirPDF(); }), "Componente DANFSE não associado.");
  EXPECT_EQ(ssltest::Mensagem([&] { n.EnviarEmail("a@b.com.br", "NFS-e", {}, true); }),
            "Componente RIDoViza não associado");
  EXPECT_TRUE(n.XMLOriginal().empty()) << "nothing was written";

  // Records which note each print call receives, without printing anything.
  struct Danfse : TNFSeDANFSeClass {
    std::vector<const TNFSe*> impressas;
    void ImprimirDANFSe(TNFSe* nota) override { impressas.push_back(nota); }
    void ImprimirDANFSePDF(TNFSe* nota) override { impressas.push_back(nota); }
    std::string ArquivoPDF() const override { return {}; }
  } danfse;
  c.SetDANFSE(&danfse);
  n.Imprimir();
  c.NotasFiscais().Imprimir();
  // Printing one note passes that note; printing the list passes nullptr in a single call, not one
  // call per note.
  EXPECT_EQ(danfse.impressas, (std::vector<const TNFSe*>{&n.NFSe(), nullptr}));
}

TEST_F(Componente, GerarAceitaUmRpsOuTresNoWebIss) {
  Municipio(2304400);
  EXPECT_EQ(ssltest::Mensagem([&] { c.Gerar(1); }), "ERRO: Nenhum RPS adicionado ao componente");
  NovoRps(15);
  NovoRps(16);
  EXPECT_EQ(ssltest::Mensagem([&] { c.Gerar(1); }),
            "ERRO: Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2");
  Municipio(4314902);
  NovoRps(17);
  // Changing the municipality does not empty the list, so these join 15 and 16 and make four, one
  // over this provider's limit of three.
  NovoRps(18);
  EXPECT_EQ(ssltest::Mensagem([&] { c.Gerar(1); }),
            "ERRO: Conjunto de RPS transmitidos (máximo de 3 RPS) excedido. Quantidade atual: 4");
  // The limit given to GerarLote is applied to the same count and gives the same message as Gerar.
  EXPECT_EQ(ssltest::Mensagem([&] { c.GerarLote("9", 3); }),
            "ERRO: Conjunto de RPS transmitidos (máximo de 3 RPS) excedido. Quantidade atual: 4");
}

TEST_F(Componente, IdentificadorLinkEStatus) {
  Municipio(2304400);
  TNFSe n;
  n.IdentificacaoRps.Numero = "123";
  n.IdentificacaoRps.Serie = "A1";
  n.Prestador.Cnpj = "11.222.333/0001-81";
  n.DataEmissao = dfe::EncodeDate(2024, 6, 3);
  EXPECT_EQ(c.GetNumID(&n), "123A1");
  c.Configuracoes().Arquivos().NomeLongoNFSe = true;
  c.Configuracoes().WebServices().SetUF("SP");
  // The long form puts together 35 for the state SP, year and month 2406, the CNPJ's digits, 56
  // and the number filled to 15 digits, 37 characters in all. The series no longer takes part.
  EXPECT_EQ(c.GetNumID(&n),
            "35"
            "2406"
            "11222333000181"
            "56"
            "000000000000123");
  EXPECT_EQ(ssltest::Mensagem([&] { c.GetNumID(nullptr); }), "Não foi informado o objeto TNFSe para gerar a chave!");

  // Fortaleza's production link goes through its per-municipality key; homologation has none.
  EXPECT_EQ(c.LinkNFSe("77", "ABC"), "");
  c.Configuracoes().WebServices().Ambiente = dfeConversao::taProducao;
  EXPECT_EQ(c.LinkNFSe("77", "ABC"), "https://127.0.0.1:18089/visualizar?cod=ABC");

  double versao = 0;
  std::string url;
  c.LerServicoDeParams(LayNfseCancelaNfse, versao, url);
  // The environment was switched to production above, so the address comes without the "-h" of the
  // homologation services.
  EXPECT_EQ(url, "http://127.0.0.1:18089/ginfes/cancelamento");
  EXPECT_EQ(TMotorNFSeClassico::IdentificaSchema("<x><infCanc/></x>"), schCancNFSe);
  // When both tags are present the note's wins, although a cancellation tag is there too.
  EXPECT_EQ(TMotorNFSeClassico::IdentificaSchema("<infNFSe/><infCanc/>"), schNFSe);
  // Only the printable characters count, then the access key.
  c.Configuracoes().Geral().Emitente.WebChaveAcesso = "K";
  // The space and the line break drop out and the key is put at the end, so the text hashed is
  // "<a>b</a>K".
  const std::string integridade = c.GerarIntegridade("<a> b\n</a>");
  EXPECT_EQ(integridade,
            qv::text::Minusculas(c.SSL().CalcHash("<a>b</a>K", DFeUtil::dgstSHA512, TSSLHashOutput::outHexa)));
  // SHA-512 gives 64 bytes, which are 128 hexadecimal digits.
  EXPECT_EQ(integridade.size(), 128u);

  EXPECT_TRUE(TMotorNFSeClassico::cStatProcessado(110));
  // The status 110 counts as processed but not as confirmed, so the two questions cannot stand in
  // for each other.
  EXPECT_FALSE(TMotorNFSeClassico::cStatConfirmada(110));
  EXPECT_TRUE(TMotorNFSeClassico::cStatConfirmada(150));
}

TEST_F(Componente, RpsSalvosSemAssinarENaPastaPedida) {
  Municipio(2304400);
  NovoRps(15);
  NovoRps(16);
  NotaFiscal& n = c.NotasFiscais().Items(0);
  n.GerarXML();
  EXPECT_TRUE(n.XMLAssinado().empty());
  // Unsigned, with saving on: the unsigned XML under the default name and folder.
  n.GerarEAssinar(false);
  EXPECT_EQ(fs::path(n.NomeArqRps).filename(), "15A1-rps.xml");
  EXPECT_EQ(Le(n.NomeArqRps).find("<Signature"), std::string::npos);
  // The Id is already there in the unsigned text, so it comes from the writing and not from the
  // signing.
  EXPECT_NE(Le(n.NomeArqRps).find("<ns4:InfRps Id=\"15A1\">"), std::string::npos);

  // The folder does not exist yet; saving has to create it.
  ASSERT_TRUE(c.NotasFiscais().GravarXML(pasta + "/saida/"));
  EXPECT_TRUE(fs::exists(pasta + "/saida/15A1-rps.xml"));
  EXPECT_TRUE(fs::exists(pasta + "/saida/16A1-rps.xml"));
  EXPECT_TRUE(c.NotasFiscais().AssinarXML("", "Rps", "InfRps", true).empty());
  // Starts with a text so that finding it empty afterwards proves the call cleared it.
  std::string erros = "x";
  EXPECT_TRUE(c.NotasFiscais().ValidarRegrasdeNegocios(erros));
  EXPECT_TRUE(erros.empty());
}

TEST_F(Componente, BlocoDeSenhaDeCadaSistema) {
  // Brings the password block method and the constructors within the test's reach, so the block
  // can be built without a whole send.
  struct Servico : TNFSeWebService {
    using TNFSeWebService::MontarDadosSenha;
    using TNFSeWebService::TNFSeWebService;
  };
  const std::string ini = ssltest::PastaTemp() + "/ini-senha";
  fs::create_directories(ini);
  ssltest::GravarArquivo(ini + "/Cidades.ini",
                         "[1]\nProvedor=SMARAPD\n[2]\nProvedor=DataSmart\nBanco_P=BP\n[3]\nProvedor=Betha\n");
  for (const char* p : {"SMARAPD", "DataSmart", "Betha"}) ssltest::GravarArquivo(ini + "/" + p + ".ini", "[Geral]\n");
  TGeralConfNFSe& g = c.Configuracoes().Geral();
  g.PathIniCidades = ini;
  g.PathIniProvedor = ini;
  Servico s(c, c.NotasFiscais());
  const std::string modelo = "<U>%Usuario%</U><S>%Senha%</S><M>%Municipio%</M><X>%Extra%</X>";
  // An extra parameter fills the mark of its own name, %Extra%, and is escaped on the way: a&b
  // becomes a&amp;b.
  g.Emitente.DadosSenhaParams.Add() = {"Extra", "a&b"};

  g.SetCodigoMunicipio(1);
  // The service is not told of a new municipality, so its provider is set again after each change
  // of code.
  s.Provedor = g.Provedor();
  const std::string smarapd = s.MontarDadosSenha(modelo);
  // Skips the three characters of the opening tag and takes 28, the length of a 20-byte SHA-1 in
  // base64.
  const auto senha = smarapd.substr(smarapd.find("<S>") + 3, 28);
  // The hash is taken over the raw password, not over its escaped form.
  EXPECT_EQ(senha, c.SSL().CalcHash(kSenha, DFeUtil::dgstSHA1, TSSLHashOutput::outBase64)) << smarapd;
  EXPECT_NE(smarapd.find("<M>1</M><X>a&amp;b</X>"), std::string::npos) << smarapd;

  g.SetCodigoMunicipio(2);
  s.Provedor = g.Provedor();
  // In homologation this system gets a fixed demonstration name; in production it gets the Banco_P
  // of the city's entry, here BP.
  EXPECT_NE(s.MontarDadosSenha(modelo).find("<M>BANCO_DEMONSTRACAO</M>"), std::string::npos);
  c.Configuracoes().WebServices().Ambiente = dfeConversao::taProducao;
  EXPECT_NE(s.MontarDadosSenha(modelo).find("<M>BP</M>"), std::string::npos);

  // A system that needs no user passes without one.
  g.SetCodigoMunicipio(3);
  s.Provedor = g.Provedor();
  // Both places that hold the user are emptied, and the block must still be built, with an empty
  // user element.
  g.Emitente.WebUser.clear();
  g.UserWeb.clear();
  EXPECT_NE(s.MontarDadosSenha(modelo).find("<U></U>"), std::string::npos);
}

TEST_F(Componente, LoteRecusadoPeloSchemaDizONumeroDoLote) {
  const std::string schema = std::string(NFSE_SCHEMAS) + "/abrasf-v2/nfse.xsd";
  TNotasFiscais& notas = c.NotasFiscais();
  notas.NumeroLote = "7";
  notas.Alertas = "alerta do lote";
  // The root is the right one but has nothing inside, so the schema refuses it.
  const std::string invalido = "<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"/>";
  c.Configuracoes().Geral().ExibirErroSchema = false;
  // With the schema detail turned off, the message stops after the batch number and the alerts.
  EXPECT_EQ(ssltest::Mensagem([&] { notas.ValidarLote(invalido, schema); }),
            "Falha na validação dos dados do lote: 7\nalerta do lote");
  c.Configuracoes().Geral().ExibirErroSchema = true;
  const std::string completo = ssltest::Mensagem([&] { notas.ValidarLote(invalido, schema); });
  EXPECT_EQ(completo.rfind("Falha na validação dos dados do lote: 7\nalerta do lote\n", 0), 0u) << completo;
  // With the detail on, the full message has to be longer than the short one plus a line break, so
  // something more must follow the alerts.
  EXPECT_GT(completo.size(), notas.ErroValidacao().size() + 1);
  EXPECT_EQ(notas.ErroValidacaoCompleto(), completo);
}

}  // namespace classic_lote_test
