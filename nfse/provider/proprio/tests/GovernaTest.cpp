// Governa's RPS and its service: the RPS written from its table in both versions (valid, in its batch, against
// the layout's schema) and read back; then, on HTTPS against the local service, the batch sent under the
// issuer's registration and access key, the note queried by RPS and verification code and cancelled; the
// service's refusals and the checks made before sending.
#include "nfse/provider/proprio/Governa.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "platform/text/Texto.h"
#include "standins/FakeGoverna.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace governa_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Builds one sample note and takes it along two paths. The writer tests give it to Escrita, which
// gets the provider for the asked version from the manager, writes the RPS, and validates and
// re-reads that same text. The service tests go through TMotorNFSeX, configured from a registry
// text naming a municipality and a route of a local service started once for the suite. That
// service remembers what it received, so the query and the cancellation act on the note issued
// just before them.
const std::string kPastaEsquema = std::string(QV_PROPRIO_DATA) + "/schemas/Governa";

// Sets a rate, a PIS amount and one item, but no service total, ISS or net value. The amounts
// expected after reading the RPS back are therefore derived along the way, not copied from here.
TNFSe NotaGv(const std::string& rps = "123") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.DataEmissao = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  n.Competencia = dfe::EncodeDateTime(2026, 1, 1, 0, 0, 0);
  n.RegRec = regMovimento;
  // Retention at source is read back as stRetencao, which is why the ISS is taken off the net
  // value.
  n.FrmRec = frmRetidoNaFonte;
  n.Servico.CodigoTributacaoMunicipio = "1401";
  n.Servico.Valores.Aliquota = 2;
  n.Servico.Valores.ValorPis = Currency::FromDouble(12.5);
  n.Servico.CodigoMunicipio = "9100259";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
  // The ampersand makes the writer escape a text field.
  n.Tomador.RazaoSocial = "Ana & Cia";
  n.Tomador.Endereco.UF = "MG";
  auto& i = n.Servico.ItemServico.New();
  i.Descricao = "Conserto";
  i.ValorUnitario = Currency::FromInt(100);
  return n;
}

struct Escrita {
  nfsex_base::ComponenteBase comp;
  std::shared_ptr<TNFSeXProvider> prov;
  // The units must be registered before the manager is asked for proGoverna. If the manager gives
  // nothing, or an object of another class, prov stays null; Escrever and Ler dereference it, so
  // it has to be set before they are called.
  explicit Escrita(TVersaoNFSe versao = ve100) {
    comp.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    proprias::RegistrarUnidadesProprias();
    prov = std::dynamic_pointer_cast<TNFSeXProvider>(TNFSeXProviderManager::GetProvider(comp, proGoverna, versao));
    if (prov) prov->ConfigGeral().Versao = versao;
  }
  // Warnings are collected and dropped here. The XML declaration is removed so that the result is
  // just the root element.
  std::string Escrever(TNFSe& n) {
    std::string xml, alertas;
    prov->GerarXml(n, xml, alertas);
    return qv::text::SemDeclaracaoXml(xml);
  }
  TNFSe Ler(const std::string& xml) { return proprio_teste::LidoPeloProvedor(*prov, xml); }
  bool Valido(const std::string& rps, std::string& msg) {
    dfe::TXmlDocument d;
    d.LoadFromXml(rps);
    return comp.SSL().Validar("<tcLoteRps><tsCodCadBic>1</tsCodCadBic><tsVrsArq>4</tsVrsArq><tsChvAcs>k</tsChvAcs><tcRps>" +
                                  d.Root()->InnerXml() + "</tcRps></tcLoteRps>",
                              kPastaEsquema + "/tcLoteRps.xsd", msg);
  }
};

TEST(EscritorGoverna, BothVersionsValidAndReadBack) {
  for (const auto versao : {ve100, ve101}) {
    SCOPED_TRACE(versao);
    Escrita e(versao);
    ASSERT_NE(e.prov, nullptr);
    TNFSe n = NotaGv();
    const std::string xml = e.Escrever(n);
    EXPECT_THAT(xml, HasSubstr("<tsNomTmd>Ana &amp; Cia</tsNomTmd>"));
    // Decimals go with a comma and two places, so a rate of 2 becomes 2,00; regMovimento is
    // written as 00 and frmRetidoNaFonte as 01.
    EXPECT_THAT(xml, HasSubstr("<tsPerAlq>2,00</tsPerAlq><tsRegRec>00</tsRegRec><tsFrmRec>01</tsFrmRec>"));
    // The versions differ in order and in tag names: 1.01 puts month then year of the competence
    // before the issue date, while 1.00 puts the date first, then year and month.
    EXPECT_THAT(xml, HasSubstr(versao == ve101 ? "<tsMesCmp>01</tsMesCmp><tsAnoCmp>2026</tsAnoCmp><tsDatEmsRps>20260105"
                                               : "<tsDatEmsRps>20260105</tsDatEmsRps><tsAnoCpt>2026</tsAnoCpt><tsMesCpt>01"));
    EXPECT_THAT(xml, HasSubstr("<tsVlrPIS>12,50</tsVlrPIS>"));
    EXPECT_THAT(xml, HasSubstr("<tsEstServ>MG</tsEstServ><tsMunSvc>9100259</tsMunSvc>"));
    EXPECT_THAT(xml, HasSubstr("<tcItensRps><tcItemRps><tsSeqItem>1</tsSeqItem><tsDesSvc>Conserto</tsDesSvc><tsVlrUnt>100,00"));
    std::string msg;
    EXPECT_TRUE(e.Valido(xml, msg)) << msg;
    const TNFSe lida = e.Ler(xml);
    EXPECT_EQ(lida.IdentificacaoRps.Numero, "123");
    EXPECT_EQ(lida.FrmRec, frmRetidoNaFonte);
    EXPECT_EQ(lida.Servico.Valores.IssRetido, stRetencao);
    // 2% of the single item of 100 gives 2.
    EXPECT_EQ(lida.Servico.Valores.ValorIss, Currency::FromInt(2));
    // 100 less the PIS of 12.50 and the retained ISS of 2 leaves 85.50.
    EXPECT_EQ(lida.Servico.Valores.ValorLiquidoNfse, Currency::FromDouble(100 - 12.5 - 2));
  }
  {  // no regime: the fixed taxation form and the kind of collection, no dates nor place
    Escrita e;
    TNFSe n = NotaGv();
    n.RegRec = regNenhum;
    // The letter is written as it stands in tsTipRec.
    n.TipoRecolhimento = "A";
    const std::string xml = e.Escrever(n);
    EXPECT_THAT(xml, HasSubstr("<tsFrmTrb>11</tsFrmTrb><tsTipRec>A</tsTipRec><tsVlrRep>"));
    EXPECT_THAT(xml, Not(HasSubstr("tsDatEmsRps")));
    EXPECT_THAT(xml, Not(HasSubstr("tsEstServ")));
    std::string msg;
    EXPECT_TRUE(e.Valido(xml, msg)) << msg;
  }
}

// ---- The service -------------------------------------------------------------------------------------------

class GovernaHttps : public proprio_teste::SuiteProprio {
 public:
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-governa");
    // These keys are shared by both routes. The registration is the issuer's 1.234-5 without
    // punctuation, and the access key holds an ampersand and a less-than sign, so it matches just
    // when the batch was escaped and read back properly.
    const std::string g = "estilo=soap11\ncertificado=0\ngoverna=1\nusuario=12345\nsenha=ch&ve<1\nesquemas=" + kPastaEsquema + "\n";
    servico.Iniciar(*pasta, 9134, {{"municipio.ini", "[/gv/ok]\n" + g + "[/gv/rejeita]\ndesfecho=rejeicao\nmensagem=Aliquota invalida\n" + g}});
  }
  // The municipality number names the registry section and is also passed to PrepararNoServico, so
  // the two have to agree. The route is appended to the service's base address, and one note is
  // loaded ready to send.
  void Preparar(TMotorNFSeX& c, const std::string& rota, int municipio, const std::string& chave = "ch&ve<1") {
    const std::string arq = Registro("[" + std::to_string(municipio) + "]\r\nNome=Governa\r\nUF=MG\r\nProvedor=Governa\r\n"
                                     "Versao=1.01\r\nParams=VersaoArquivo:4|VersaoImpressao:5\r\nHomRecepcionar=" + Base() + rota + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [&](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.InscMun = "1.234-5";
      conf.Geral().Emitente.WSChaveAcesso = chave;
    });
    c.NotasFiscais().New().NFSe() = NotaGv();
  }
};

TEST_F(GovernaHttps, BatchQueryAndCancellation) {
  TMotorNFSeX c;
  Preparar(c, "/gv/ok", 9100259);
  c.Emitir("3", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  ASSERT_EQ(e.Resumos.Count(), 1);
  EXPECT_EQ(e.NumeroNota, "1");
  EXPECT_EQ(e.CodigoVerificacao, "CV1");
  // The registration lost its punctuation, the 4 comes from VersaoArquivo in Params, and the key
  // is escaped.
  EXPECT_THAT(e.ArquivoEnvio, HasSubstr("<tcLoteRps><tsCodCadBic>12345</tsCodCadBic><tsVrsArq>4</tsVrsArq>"
                                        "<tsChvAcs>ch&amp;ve&lt;1</tsChvAcs><tcRps><tcInfRps>"));
  const auto pedidos = servico.fake->pedidos();
  ASSERT_GE(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].acao, "http://tempuri.org/RecepcionarLoteRps");

  // Series and type stay empty; the verification code is the one the issue returned.
  c.ConsultarNFSePorRps("123", "", "", "CV1");
  const auto& r = c.WebService().ConsultaNFSeporRps;
  ASSERT_TRUE(r.Sucesso) << Erros(r);
  EXPECT_EQ(r.NumeroNota, "1");

  TInfCancelamento canc;
  canc.NumeroNFSe = "1";
  canc.CodVerificacao = "CV1";
  canc.MotCancelamento = "Erro";
  c.CancelarNFSe(canc);
  const auto& k = c.WebService().CancelaNFSe;
  ASSERT_TRUE(k.Sucesso) << Erros(k);
  EXPECT_EQ(k.DescSituacao, "Cancelada");
  // Repeating the same request reaches the service, which now holds the note as cancelled and
  // refuses it.
  c.CancelarNFSe(canc);
  const auto& k2 = c.WebService().CancelaNFSe;
  EXPECT_FALSE(k2.Sucesso);
  ASSERT_EQ(k2.Erros.Count(), 1) << Erros(k2);
  EXPECT_EQ(k2.Erros[0].Codigo, "N");
  EXPECT_EQ(k2.Erros[0].Descricao, "Nota ja cancelada");
  // The match is exact and ordered: the query leaves no event, and an extra event on this route
  // would fail the test.
  EXPECT_THAT(servico.fake->servicoGoverna("/gv/ok")->Eventos(), ElementsAre("lote 1 rps", "cancela 1", "recusa Nota ja cancelada"));
}

TEST_F(GovernaHttps, RefusalsAndChecks) {
  {
    TMotorNFSeX c;
    Preparar(c, "/gv/rejeita", 9100260);
    c.Emitir("4", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    // The text is the mensagem set for this route in the service's ini.
    EXPECT_EQ(e.Erros[0].Descricao, "Aliquota invalida");
  }
  {  // another key: the service's refusal
    TMotorNFSeX c;
    Preparar(c, "/gv/ok", 9100261, "outra");
    c.Emitir("5", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Descricao, "Chave de acesso invalida");
  }
  {  // the RPS number without its code: nothing sent
    // Clears the recorded requests, so the empty list checked below speaks for this query alone.
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, "/gv/ok", 9100262);
    // The fourth argument, the verification code given in the other test, is left out here, which
    // yields X117 before a request goes out.
    c.ConsultarNFSePorRps("123", "", "");
    ASSERT_EQ(c.WebService().ConsultaNFSeporRps.Erros.Count(), 1);
    EXPECT_EQ(c.WebService().ConsultaNFSeporRps.Erros[0].Codigo, "X117");
    EXPECT_TRUE(servico.fake->pedidos().empty());
  }
}

}  // namespace governa_teste
