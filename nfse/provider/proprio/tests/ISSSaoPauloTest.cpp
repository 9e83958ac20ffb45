// ISSSaoPaulo's RPS and its requests: the fixed-width text each RPS signature signs (and the cancellation's),
// the RPS written from its table and read back, the batch built and each RPS signature verified with the
// certificate's public key, the batch limit, and the replies read (messages, unknown batch situations).
#include "nfse/provider/proprio/ISSSaoPaulo.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "platform/text/Texto.h"
#include "standins/FakeISSSaoPaulo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <clocale>
#include <filesystem>

namespace isssaopaulo_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::HasSubstr;
using ::testing::Not;

// Base note whose fields were picked to need conversion in the signed text: a registration of
// seven digits (padded to eight), a series of one letter (padded to five) and a punctuated CNPJ
// (reduced to digits).
TNFSe NotaSp(const std::string& rps = "15") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissao = dfe::EncodeDateTime(2024, 6, 25, 10, 0, 0);
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "1234567";
  n.Servico.ItemListaServico = "02919";
  n.Servico.Valores.ValorServicos = Currency::FromInt(1500);
  n.Servico.Valores.Aliquota = 5;
  n.Servico.Valores.IssRetido = stNormal;
  n.Servico.Discriminacao = "Consultoria & apoio";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11.222.333/0001-81";
  n.Tomador.RazaoSocial = "Ana & Cia";
  return n;
}

// Gives a provider without a full component, for tests that only write, read or compose text. The
// provider is built over comp, so comp is declared first: it is created before prov and destroyed
// after it.
struct Escrita {
  nfsex_base::ComponenteBase comp;
  std::shared_ptr<TNFSeXProvider> prov;
  Escrita() {
    // The units must be registered before the manager is asked for a provider. If the manager
    // returned another kind of object, the cast would leave prov null, which the first test checks
    // before using it.
    proprias::RegistrarUnidadesProprias();
    prov = std::dynamic_pointer_cast<TNFSeXProvider>(
        TNFSeXProviderManager::GetProvider(comp, proISSSaoPaulo, ve100));
  }
  // Removes the XML declaration and the trailing line ends so that tests can compare the whole
  // text exactly. The alerts are dropped, so a test that needs them cannot use this method.
  std::string Escrever(TNFSe& n) {
    std::string xml, alertas;
    prov->GerarXml(n, xml, alertas);
    xml = qv::text::SemDeclaracaoXml(xml);
    while (!xml.empty() && (xml.back() == '\n' || xml.back() == '\r')) xml.pop_back();
    return xml;
  }
  TNFSe Ler(const std::string& xml) { return proprio_teste::LidoPeloProvedor(*prov, xml); }
};

TEST(AssinaturaISSSaoPaulo, SignedTextsPieceByPiece) {
  Escrita e;
  ASSERT_NE(e.prov, nullptr);
  TNFSe n = NotaSp();
  // Piece by piece: 01234567, the series padded to 5, the number in 12 digits, the date in 8, the
  // letters T, N and N, then 1500.00 as 150000 cents in 15 digits, deductions in 15, the service
  // code in 5, indicator 2 for a CNPJ, and the document in 14. Together 8+5+12+8+3+15+15+5+1+14 =
  // 86.
  EXPECT_EQ(TextoAssinaturaRpsSaoPaulo(*e.prov, n),
            "01234567A    00000000001520240625TNN00000000015000000000000000000002919211222333000181");
  {  // a taker without document: indicator 3 and fourteen zeros; the text stays 86 wide
    TNFSe m = NotaSp();
    m.Tomador.IdentificacaoTomador.CpfCnpj = "";
    const std::string t = TextoAssinaturaRpsSaoPaulo(*e.prov, m);
    EXPECT_EQ(t.size(), 86u);
    EXPECT_TRUE(t.ends_with("3" + std::string(14, '0'))) << t;
  }
  {  // a series longer than 5 is cut in the text only; the element keeps it whole
    TNFSe m = NotaSp();
    m.IdentificacaoRps.Serie = "ABCDEFG";
    // The series starts at position 8, just after the registration. A cut that failed would push
    // every later piece out of place.
    EXPECT_EQ(TextoAssinaturaRpsSaoPaulo(*e.prov, m).substr(8, 5), "ABCDE");
    EXPECT_THAT(e.Escrever(m), HasSubstr("<SerieRPS>ABCDEFG</SerieRPS>"));
  }
  {  // a 10-digit CPF reads as no document in the text; an intermediary with a CNPJ adds 16
    TNFSe m = NotaSp();
    m.Tomador.IdentificacaoTomador.CpfCnpj = "1234567890";
    m.Intermediario.Identificacao.CpfCnpj = "11222333000181";
    m.Intermediario.IssRetido = stRetencao;
    m.StatusRps = srCancelado;
    const std::string t = TextoAssinaturaRpsSaoPaulo(*e.prov, m);
    // The base 86 plus 16 for the intermediary: one indicator, fourteen digits and one letter for
    // the tax withheld.
    EXPECT_EQ(t.size(), 102u);
    // The taker's piece starts at 71, which is 86 less its 15 characters. The ten digits are kept
    // and padded to fourteen, but the indicator is 3. The intermediary follows with 2, its CNPJ
    // and S.
    EXPECT_EQ(t.substr(71), "300001234567890" "211222333000181S");
    EXPECT_EQ(t.substr(34, 1), "N");  // the note's situation, not the RPS status
    EXPECT_THAT(e.Escrever(m), HasSubstr("<StatusRPS>C</StatusRPS>"));
  }
  // The cancellation's text is shorter: the registration padded to 8 digits and the note number
  // padded to 12, twenty characters in all.
  EXPECT_EQ(TextoAssinaturaCancelamentoSaoPaulo("1234567", "123"), "01234567000000000123");
}

TEST(EscritorISSSaoPaulo, RpsWrittenFromItsTableAndReadBack) {
  Escrita e;
  TNFSe n = NotaSp();
  // Set by hand: at this level the writer just copies what the note holds, and signing belongs to
  // building the request.
  n.Assinatura = "QUJD";
  // An optional amount of zero is left out, so the expected text has no ValorPIS. The deductions,
  // also zero, are written as 0.
  n.Servico.Valores.ValorPis = Currency::FromInt(0);
  // Has cents to contrast with the service amount: 1500.5 is written 1500.50, while a whole 1500
  // is written without decimals.
  n.Servico.Valores.ValorIr = Currency::FromDouble(1500.5);
  const std::string xml = e.Escrever(n);
  // Compared as a whole, so that a change in the order of the elements, or an extra empty one,
  // fails the test.
  EXPECT_EQ(xml,
            "<RPS xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Assinatura>QUJD</Assinatura><ChaveRPS>"
            "<InscricaoPrestador>1234567</InscricaoPrestador><SerieRPS>A</SerieRPS><NumeroRPS>15</NumeroRPS></ChaveRPS>"
            "<TipoRPS>RPS</TipoRPS><DataEmissao>2024-06-25</DataEmissao><StatusRPS>N</StatusRPS>"
            "<TributacaoRPS>T</TributacaoRPS><ValorServicos>1500</ValorServicos><ValorDeducoes>0</ValorDeducoes>"
            "<ValorIR>1500.50</ValorIR><CodigoServico>02919</CodigoServico><AliquotaServicos>0.05</AliquotaServicos>"
            "<ISSRetido>false</ISSRetido><CPFCNPJTomador><CNPJ>11222333000181</CNPJ></CPFCNPJTomador>"
            "<RazaoSocialTomador>Ana &amp; Cia</RazaoSocialTomador><EnderecoTomador></EnderecoTomador>"
            "<Discriminacao>Consultoria &amp; apoio</Discriminacao></RPS>");
  struct Caso {
    double aliquota;
    const char* texto;
  };
  // Under the desktop's locale, whose decimal mark is a comma.
  const std::string antes = std::setlocale(LC_NUMERIC, nullptr);
  // A rate formatted through the C locale would come out here as 0,05. If this locale is not
  // installed, the call returns null and changes nothing, and the cases then run under the earlier
  // one.
  std::setlocale(LC_NUMERIC, "pt_BR.UTF-8");
  // The percentage is divided by 100 and written with at most four decimals and no trailing zeros:
  // 2.5 gives 0.025, and 2.125 gives 0.02125, rounded to 0.0213. Zero and negative rates both give
  // 0.
  for (const Caso& c : {Caso{5, "0.05"}, Caso{2.5, "0.025"}, Caso{2, "0.02"}, Caso{0, "0"}, Caso{-1, "0"}, Caso{2.125, "0.0213"}})
    EXPECT_EQ(AliquotaSaoPaulo(c.aliquota), c.texto) << c.aliquota;
  // The locale belongs to the whole process, so it has to be put back for the tests that follow.
  // The earlier name was copied into a string because a later setlocale call may overwrite the
  // returned pointer's text.
  std::setlocale(LC_NUMERIC, antes.c_str());
  {  // no taker document: no CPFCNPJTomador element
    TNFSe m = NotaSp();
    m.Tomador.IdentificacaoTomador.CpfCnpj = "";
    EXPECT_THAT(e.Escrever(m), Not(HasSubstr("CPFCNPJTomador")));
  }
  {  // MunicipioPrestacao only outside the municipality's own taxation
    TNFSe m = NotaSp();
    m.Servico.CodigoMunicipio = "9100301";
    EXPECT_THAT(e.Escrever(m), Not(HasSubstr("MunicipioPrestacao")));
    // The municipality code is unchanged from the check above; the kind of taxation alone makes
    // the element appear.
    m.TipoTributacaoRPS = ttTribnoMunSuspensa;
    EXPECT_THAT(e.Escrever(m), HasSubstr("<MunicipioPrestacao>9100301</MunicipioPrestacao>"));
  }
  const TNFSe rps = e.Ler(xml);
  // The reader undoes the writer's division: 0.05 in the XML is 5 per cent in the note.
  EXPECT_EQ(rps.Servico.Valores.Aliquota, 5);
  EXPECT_EQ(rps.IdentificacaoRps.Serie, "A");
  EXPECT_EQ(rps.StatusRps, srNormal);
  EXPECT_EQ(rps.Servico.Valores.IssRetido, stNormal);
  EXPECT_EQ(rps.Tomador.IdentificacaoTomador.CpfCnpj, "11222333000181");
  // An issued note, told from an RPS by its root element, read with the same call.
  const TNFSe nfe = e.Ler(
      "<NFe><ChaveNFe><InscricaoPrestador>1234567</InscricaoPrestador><NumeroNFe>77</NumeroNFe><CodigoVerificacao>AB12"
      "</CodigoVerificacao></ChaveNFe><StatusNFe>C</StatusNFe><DataCancelamento>2024-07-01</DataCancelamento>"
      "<CodigoServico>02919</CodigoServico><AliquotaServicos>0.05</AliquotaServicos><ISSRetido></ISSRetido>"
      "<ValorServicos>100</ValorServicos><ValorPIS>1.5</ValorPIS><Discriminacao>a|b</Discriminacao></NFe>");
  EXPECT_EQ(nfe.Numero, "77");
  EXPECT_EQ(nfe.SituacaoNfse, snCancelado);
  EXPECT_EQ(nfe.Servico.Valores.Aliquota, 5);
  EXPECT_EQ(nfe.Servico.Valores.IssRetido, stRetencao);
  // The issued note's five-digit code gets a point after the third digit: 02919 becomes 029.19.
  EXPECT_EQ(nfe.Servico.ItemListaServico, "029.19");
  // The text has no net value; the reader works it out as 100 less the PIS of 1.5.
  EXPECT_EQ(nfe.Servico.Valores.ValorLiquidoNfse, Currency::FromDouble(98.5));
  // A vertical bar in the issued note's description stands for a line break.
  EXPECT_EQ(nfe.Servico.Discriminacao, "a\r\nb");
}

// ---- Requests and replies ----------------------------------------------------------------------------------

// The test certificate's public key verifies a Base64 RSA-SHA1 signature of the text.
bool VerificaSha1(const std::string& texto, const std::string& base64) {
  return qvfakes::ConfereAssinaturaSha1(ssltest::Padrao().certPem, texto, base64);
}

// Returns the text between the first a and the next b after it, or an empty string if either is
// missing. A missing element therefore ends in a failed signature check and not in an exception.
std::string Entre(const std::string& s, const std::string& a, const std::string& b) {
  const auto i = s.find(a);
  if (i == std::string::npos) return {};
  const auto f = s.find(b, i + a.size());
  return f == std::string::npos ? std::string() : s.substr(i + a.size(), f - i - a.size());
}

// Tests that build requests or read prepared replies without a service answering. The registered
// address is there because the municipality's entry needs one.
class ISSSaoPauloPedidos : public ::testing::Test {
 protected:
  void SetUp() override { proprias::RegistrarUnidadesProprias(); }
  void Preparar(TMotorNFSeX& c, int municipio) {
    // The register's file name carries the municipality number, so each test writes a file of its
    // own.
    const std::string arq = proprio_teste::RegistroEm(
        "issp-" + std::to_string(municipio), proprio_teste::Secao(municipio, "Sao Paulo", "SP", "ISSSaoPaulo") +
                                                 "HomRecepcionar=https://127.0.0.1:9/ws/lotenfe.asmx\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.InscMun = "1234567";
    });
  }
};

TEST_F(ISSSaoPauloPedidos, BatchHeaderAndEachRpsSignatureVerified) {
  TMotorNFSeX c;
  Preparar(c, 9100300);
  // Out of order on purpose: the header must give the earliest and latest dates, 1 and 3 June,
  // where taking the first and last notes would give 3 and 2.
  const int dias[] = {3, 1, 2};
  for (int i = 0; i < 3; ++i) {
    TNFSe& n = c.NotasFiscais().New().NFSe();
    n = NotaSp(std::to_string(i + 1));
    n.DataEmissao = dfe::EncodeDateTime(2024, 6, dias[i], 9, 0, 0);
    // One amount with cents and two whole ones: 1000.50 + 250 + 250 gives the header's total of
    // 1500.50.
    n.Servico.Valores.ValorServicos = i == 0 ? Currency::FromDouble(1000.5) : Currency::FromInt(250);
  }
  // Puts an RPS without a taker's document in the batch, so that the form of the text with
  // indicator 3 is signed and verified too.
  c.NotasFiscais()[1].NFSe().Tomador.IdentificacaoTomador.CpfCnpj = "";
  // Builds and signs the batch without sending it. The signatures are also left in the component's
  // notes, where the loop below finds them.
  c.GerarLote("1");
  const auto& g = c.WebService().Gerar;
  ASSERT_EQ(g.Erros.Count(), 0) << (g.Erros.Count() ? g.Erros[0].Codigo + " " + g.Erros[0].Descricao : "");
  const std::string& env = g.ArquivoEnvio;
  // The root is in the city's namespace, while Cabecalho and RPS reset it with an empty xmlns.
  // That is part of the text the receiver validates, so it is pinned here.
  EXPECT_THAT(env, HasSubstr("<PedidoEnvioLoteRPS xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho xmlns=\"\" "
                             "Versao=\"1\"><CPFCNPJRemetente><CNPJ>11222333000181</CNPJ></CPFCNPJRemetente>"
                             "<transacao>false</transacao><dtInicio>2024-06-01</dtInicio><dtFim>2024-06-03</dtFim>"
                             "<QtdRPS>3</QtdRPS><ValorTotalServicos>1500.50</ValorTotalServicos>"
                             "<ValorTotalDeducoes>0</ValorTotalDeducoes></Cabecalho><RPS xmlns=\"\"><Assinatura>"));
  EXPECT_THAT(env, HasSubstr("<Signature"));  // the whole request signed as well
  // For each note the text is composed again from its fields and checked against the stored
  // signature. The same signature must then be found in the request, which ties the verified value
  // to what would be sent.
  for (int i = 0; i < 3; ++i) {
    const TNFSe& n = c.NotasFiscais()[i].NFSe();
    EXPECT_TRUE(VerificaSha1(TextoAssinaturaRpsSaoPaulo(*c.Provider(), n),
                             n.Assinatura))
        << i;
    EXPECT_THAT(env, HasSubstr("<Assinatura>" + n.Assinatura + "</Assinatura>"));
  }
}

TEST_F(ISSSaoPauloPedidos, FiftyOneNotesRefusedBeforeAnyRequest) {
  TMotorNFSeX c;
  Preparar(c, 9100301);
  // One note more than the batch limit of 50, each with its own number so that nothing but the
  // count can be the cause of the refusal.
  for (int i = 0; i < 51; ++i) c.NotasFiscais().New().NFSe() = NotaSp(std::to_string(i + 1));
  c.Emitir("2", meLoteAssincrono);
  proprio_teste::ConfereLoteDe51Recusado(c.WebService().Emite);
}

// The provider's reply readers, given the text the client returns.
struct ProvedorSp : TNFSeProviderISSSaoPaulo {
  using TNFSeProviderISSSaoPaulo::TNFSeProviderISSSaoPaulo;
  using TNFSeProviderISSSaoPaulo::LerRespostaCancelaNFSe;
  using TNFSeProviderISSSaoPaulo::LerRespostaConsultaNFSe;
  using TNFSeProviderISSSaoPaulo::LerRespostaConsultaSituacao;
  using TNFSeProviderISSSaoPaulo::MontarPedidoCancelaNFSe;
};

TEST_F(ISSSaoPauloPedidos, RepliesReadAndAnUnknownSituationIsNotProcessed) {
  TMotorNFSeX c;
  Preparar(c, 9100302);
  // Built over the component, which therefore has to outlive it. The derived type only makes the
  // reply readers callable from here.
  auto p = TNFSeXProvider::Criar<ProvedorSp>(&c);
  struct Caso {
    const char* sucesso;
    const char* descricao;
    int alertas;
  };
  // The value is compared without regard to case, so FALSE is a batch processed with errors.
  // Anything else, an empty value included, is reported as not processed and raises one alert, so
  // an odd reply cannot pass for a finished batch.
  for (const Caso& k : {Caso{"true", "Lote Processado com Sucesso", 0}, Caso{"FALSE", "Lote Processado com Erro", 0},
                        Caso{"talvez", "Lote Não Processado", 1}, Caso{"", "Lote Não Processado", 1}}) {
    TNFSeConsultaSituacaoResponse r;
    r.ArquivoRetorno = std::string("<RetornoInformacoesLote><Cabecalho><Sucesso>") + k.sucesso +
                       "</Sucesso><InformacoesLote><NumeroLote>9</NumeroLote></InformacoesLote></Cabecalho>"
                       "</RetornoInformacoesLote>";
    p->LerRespostaConsultaSituacao(r);
    EXPECT_EQ(r.DescSituacao, k.descricao) << k.sucesso;
    // The batch number is read whatever the situation turned out to be.
    EXPECT_EQ(r.NumeroLote, "9");
    ASSERT_EQ(r.Alertas.Count(), k.alertas) << k.sucesso;
    if (k.alertas) {
      // The alert quotes the value as it was received; for the empty case that is a pair of quotes
      // with nothing between them.
      EXPECT_THAT(r.Alertas[0].Descricao, HasSubstr(std::string("\"") + k.sucesso + "\""));
    }
  }
  {  // a reply without its header and without messages is no success
    TNFSeCancelaNFSeResponse r;
    r.ArquivoRetorno = "<RetornoCancelamentoNFe/>";
    // An empty root is well-formed XML, so without this check for the header the reply would bring
    // no message at all to explain the failure.
    p->LerRespostaCancelaNFSe(r);
    EXPECT_FALSE(r.Sucesso);
    ASSERT_EQ(r.Erros.Count(), 1);
    EXPECT_EQ(r.Erros[0].Descricao, "RetornoCancelamentoNFe sem o elemento Cabecalho");
  }
  {  // messages: an error with its RPS key, an alert without description skipped; no NFe adds X203
    TNFSeConsultaNFSeResponse r;
    r.InfConsultaNFSe->tpConsulta = tcPorNumero;
    r.ArquivoRetorno = "<RetornoConsulta><Cabecalho><Sucesso>false</Sucesso></Cabecalho><Alerta><Codigo>1</Codigo>"
                       "</Alerta><Erro><Codigo>1057</Codigo><Descricao>RPS duplicado</Descricao><ChaveRPS><NumeroRPS>15"
                       "</NumeroRPS><SerieRPS>A</SerieRPS></ChaveRPS></Erro></RetornoConsulta>";
    p->LerRespostaConsultaNFSe(r);
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(r.Alertas.Count(), 0);
    ASSERT_EQ(r.Erros.Count(), 2);
    // The RPS key of a message is kept in the correction text as number and series, so the user
    // can tell which RPS of a batch it concerns.
    EXPECT_EQ(r.Erros[0].Correcao, "Número/Série Rps: 15/A");
    EXPECT_EQ(r.Erros[1].Codigo, "X203");
  }
  {  // the cancellation signs 01234567 + 000000000123
    TNFSeCancelaNFSeResponse r;
    // The number is all the request needs from the caller; the registration comes from the
    // configuration.
    r.InfCancelamento->NumeroNFSe = "123";
    p->MontarPedidoCancelaNFSe(r);
    EXPECT_THAT(r.ArquivoEnvio, HasSubstr("<transacao>false</transacao></Cabecalho><Detalhe xmlns=\"\"><ChaveNFe>"
                                          "<InscricaoPrestador>1234567</InscricaoPrestador><NumeroNFe>123</NumeroNFe>"));
    // The value is cut from the request itself, up to the start of the closing tag, so what is
    // verified is the signature that would be sent.
    EXPECT_TRUE(VerificaSha1("01234567000000000123", Entre(r.ArquivoEnvio, "<AssinaturaCancelamento>", "<")));
  }
}

// ---- The service -------------------------------------------------------------------------------------------

class ISSSaoPauloHttps : public proprio_teste::SuiteProprio {
 public:
  // Starts the service once with four routes that share their settings: one that accepts, one that
  // answers an unknown situation, one that rejects, and one kept for the services taken, so that
  // its history holds only that test's calls.
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-isssaopaulo");
    const std::string c = std::string("estilo=soap11\ncertificado=0\nisssaopaulo=clientes.pem\nesquemas=") +
                          QV_PROPRIO_DATA + "/schemas/ISSSaoPaulo/1.00\n";
    servico.Iniciar(*pasta, 9141,
                    {{"municipio.ini", "[/sp/ok]\n" + c + "[/sp/talvez]\n" + c + "situacao=talvez\n[/sp/rejeita]\n" + c +
                                           "desfecho=rejeicao\nmensagem=CCM nao confere\n[/sp/tomados]\n" + c}});
  }
  // Points the municipality at one route. The schema root is set as well, so the engine validates
  // each request before the service does the same.
  void Preparar(TMotorNFSeX& c, const std::string& rota, int municipio) {
    const std::string arq = Registro("[" + std::to_string(municipio) + "]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=ISSSaoPaulo\r\n"
                                     "HomRecepcionar=" + Base() + rota + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.InscMun = "1234567";
      conf.Arquivos().SetPathSchemas(std::string(QV_PROPRIO_DATA) + "/schemas");
    });
  }
  // The route must be one of those configured above, as the result is dereferenced without a
  // check.
  static qvfakes::ServicoISSSaoPaulo& Sp(const std::string& rota) { return *servico.fake->servicoISSSaoPaulo(rota); }
};

TEST_F(ISSSaoPauloHttps, BatchSignedQueriedAndNoteCancelled) {
  TMotorNFSeX c;
  Preparar(c, "/sp/ok", 9100303);
  c.NotasFiscais().New().NFSe() = NotaSp("1");
  c.NotasFiscais().New().NFSe() = NotaSp("2");
  c.NotasFiscais()[1].NFSe().Tomador.IdentificacaoTomador.CpfCnpj = "";
  // Six characters, one more than the signed text has room for. The service must cut the series in
  // the same way when it composes the text, or the signature would not match.
  c.NotasFiscais()[1].NFSe().IdentificacaoRps.Serie = "LONGA7";
  c.Emitir("1", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  // Valid against the batch's written schema: a missing or failed check would be in the alerts.
  EXPECT_EQ(e.Alertas.Count(), 0) << e.Alertas[0].Descricao;
  EXPECT_EQ(e.Situacao, "true");
  EXPECT_EQ(e.NumeroLote, "1");
  // The service composed each text again from the RPS's fields and it matched the one signed.
  const auto textos = Sp("/sp/ok").TextosConferidos();
  // An ASSERT, because both entries are indexed next.
  ASSERT_EQ(textos.size(), 2u);
  EXPECT_EQ(textos[0], TextoAssinaturaRpsSaoPaulo(*c.Provider(), c.NotasFiscais()[0].NFSe()));
  // The second RPS has no taker's document: indicator 3 and fourteen zeros, as composed by the
  // service on its side.
  EXPECT_TRUE(textos[1].ends_with("3" + std::string(14, '0'))) << textos[1];
  EXPECT_EQ(textos[1].substr(8, 5), "LONGA");

  // The query is by batch number, with the first argument left empty.
  c.ConsultarLoteRps("", "1");
  const auto& q = c.WebService().ConsultaLoteRps;
  ASSERT_TRUE(q.Sucesso) << Erros(q);
  EXPECT_EQ(q.Alertas.Count(), 0) << q.Alertas[0].Descricao;
  // The reply's notes are matched to the ones already loaded, so each receives its own number and
  // verification code.
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().Numero, "1");
  EXPECT_EQ(c.NotasFiscais()[1].NFSe().Numero, "2");
  EXPECT_EQ(c.NotasFiscais()[1].NFSe().CodigoVerificacao, "SP2");

  TInfCancelamento inf;
  // Nothing but the number is filled in. The service's text for it, checked below, is the
  // registration in 8 digits followed by the 2 in 12.
  inf.NumeroNFSe = "2";
  c.CancelarNFSe(inf);
  const auto& k = c.WebService().CancelaNFSe;
  ASSERT_TRUE(k.Sucesso) << Erros(k);
  EXPECT_EQ(k.Alertas.Count(), 0) << k.Alertas[0].Descricao;
  EXPECT_EQ(Sp("/sp/ok").TextosConferidos().back(), "01234567000000000002");
  // The note queried after the cancellation reads as cancelled.
  EXPECT_EQ(c.NotasFiscais()[1].NFSe().SituacaoNfse, snCancelado);
  // The last entry has no call of its own in this test: after a successful cancellation the
  // component queries the note again, and that is how the loaded note came to read as cancelled.
  EXPECT_EQ(Sp("/sp/ok").Eventos(), (std::vector<std::string>{"lote 1 1,2", "consulta 1", "cancela 2", "consultaNFe 2"}));
}

TEST_F(ISSSaoPauloHttps, SingleRpsAnsweredWithItsNote) {
  TMotorNFSeX c;
  Preparar(c, "/sp/ok", 9100306);
  c.NotasFiscais().New().NFSe() = NotaSp("40");
  c.Emitir("4", meUnitario);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  EXPECT_EQ(e.Alertas.Count(), 0) << e.Alertas[0].Descricao;
  // With a single RPS the header holds only the sender and is followed at once by the RPS, without
  // the dates, counts and totals of a batch.
  EXPECT_THAT(e.ArquivoEnvio, HasSubstr("<Cabecalho xmlns=\"\" Versao=\"1\"><CPFCNPJRemetente><CNPJ>11222333000181"
                                        "</CNPJ></CPFCNPJRemetente></Cabecalho><RPS xmlns=\"\">"));
  EXPECT_EQ(e.NumeroRps, "40");
  // The number itself is not fixed here, since other tests issue notes on the same route; the
  // verification code is checked against it instead.
  EXPECT_FALSE(e.NumeroNota.empty());
  EXPECT_EQ(e.CodigoVerificacao, "SP" + e.NumeroNota);
}

TEST_F(ISSSaoPauloHttps, RefusalAndUnknownSituation) {
  {
    TMotorNFSeX c;
    Preparar(c, "/sp/rejeita", 9100304);
    c.NotasFiscais().New().NFSe() = NotaSp("3");
    c.Emitir("3", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    // The message comes from the route's settings and must arrive unchanged as the only error.
    EXPECT_EQ(e.Erros[0].Codigo, "1206");
    EXPECT_EQ(e.Erros[0].Descricao, "CCM nao confere");
  }
  {
    TMotorNFSeX c;
    Preparar(c, "/sp/talvez", 9100305);
    // No batch was sent on this route; its scripted answer is given for any number asked, 7 in
    // this case.
    c.ConsultarSituacao("", "7");
    const auto& s = c.WebService().ConsultaSituacao;
    EXPECT_EQ(s.DescSituacao, "Lote Não Processado");
    std::string alertas;
    // Collects every alert so that a wrong count shows its cause in the failure message.
    for (int i = 0; i < s.Alertas.Count(); ++i) alertas += s.Alertas[i].Codigo + " " + s.Alertas[i].Descricao + "\n";
    ASSERT_EQ(s.Alertas.Count(), 1) << alertas;
    EXPECT_THAT(s.Alertas[0].Descricao, HasSubstr("\"talvez\""));
    // The request did reach the service, so the result comes from reading the reply and not from a
    // check before sending.
    EXPECT_EQ(Sp("/sp/talvez").Eventos(), (std::vector<std::string>{"situacao 7"}));
  }
}

// The services taken by a CNPJ or a CPF taker in a period: the request signed as the others are (checked by the
// service and by xmlsec1) and held to its schema by the engine and the service; each note listed is added.
TEST_F(ISSSaoPauloHttps, ServicesTakenSignedAndListed) {
  TMotorNFSeX c;
  Preparar(c, "/sp/tomados", 9100383);
  c.NotasFiscais().New().NFSe() = NotaSp("1");
  c.NotasFiscais().New().NFSe() = NotaSp("2");
  // The first note's taker has a CNPJ and the second a CPF, so the two queries must each find a
  // different note.
  c.NotasFiscais()[1].NFSe().Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  // The notes have to be issued first, as the queries below list what the service holds.
  c.Emitir("1", meLoteAssincrono);
  ASSERT_TRUE(c.WebService().Emite.Sucesso) << Erros(c.WebService().Emite);
  const auto inicio = dfe::EncodeDate(2024, 6, 1), fim = dfe::EncodeDate(2024, 6, 30);
  // One case per kind of document, the first punctuated and the second not. The pages differ (2
  // and 1) to show that the number given is the one sent.
  struct {
    std::string tomador, documento, rps;
    int pagina;
  } casos[] = {{"11.222.333/0001-81", "<CNPJ>11222333000181</CNPJ>", "1", 2}, {"11144477735", "<CPF>11144477735</CPF>", "2", 1}};
  for (const auto& k : casos) {
    // Empties the list, so the single note counted after the query can only have come from the
    // reply.
    c.NotasFiscais().Clear();
    c.ConsultarNFSeServicoTomadoPorTomador(k.tomador, "", k.pagina, inicio, fim);
    const auto& r = c.WebService().ConsultaNFSe;
    ASSERT_TRUE(r.Sucesso) << k.tomador << ": " << Erros(r);
    EXPECT_EQ(r.Alertas.Count(), 0) << r.Alertas[0].Descricao;
    // The signature must follow the header directly, and the period's dates must be written
    // without a time.
    EXPECT_THAT(r.ArquivoEnvio, HasSubstr("<CPFCNPJ>" + k.documento + "</CPFCNPJ><dtInicio>2024-06-01</dtInicio>"
                                          "<dtFim>2024-06-30</dtFim><NumeroPagina>" + std::to_string(k.pagina) +
                                          "</NumeroPagina></Cabecalho><Signature"));
    const std::string arq = *pasta + "/tomados-" + k.rps + ".xml";
    ssltest::GravarArquivo(arq, r.ArquivoEnvio);
    // An independent check of the whole request's signature. The command must be on the path, and
    // zero means the signature verified. With --insecure the certificate's chain is not checked,
    // so only the signature and its digests count.
    EXPECT_EQ(std::system(("xmlsec1 --verify --insecure " + arq + " >/dev/null 2>&1").c_str()), 0) << r.ArquivoEnvio;
    ASSERT_EQ(c.NotasFiscais().Count(), 1u) << k.tomador;
    EXPECT_EQ(c.NotasFiscais()[0].NFSe().IdentificacaoRps.Numero, k.rps);
    EXPECT_EQ(c.NotasFiscais()[0].NFSe().Numero, k.rps);
  }
  const auto eventos = Sp("/sp/tomados").Eventos();
  // Searched for one by one because the history also holds the batch sent at the start.
  for (const char* e : {"tomados 11222333000181 2024-06-01 2024-06-30 2", "tomados 11144477735 2024-06-01 2024-06-30 1"})
    EXPECT_NE(std::find(eventos.begin(), eventos.end(), e), eventos.end()) << e;

  // A taker with no note is no success; a period without its end is not asked at all.
  c.ConsultarNFSeServicoTomadoPorTomador("99888777000166", "", 1, inicio, fim);
  EXPECT_FALSE(c.WebService().ConsultaNFSe.Sucesso);
  ASSERT_EQ(c.WebService().ConsultaNFSe.Erros.Count(), 1) << Erros(c.WebService().ConsultaNFSe);
  EXPECT_EQ(c.WebService().ConsultaNFSe.Erros[0].Codigo, "X203");
  // Counted after the query that found nothing, which did reach the service, so the comparison
  // below concerns the refused call alone.
  const auto pedidos = servico.fake->pedidos().size();
  // The zero is an end date not given. The check answers X116 by itself, and the count of requests
  // must stay the same.
  c.ConsultarNFSeServicoTomadoPorTomador("11222333000181", "", 1, inicio, 0);
  ASSERT_EQ(c.WebService().ConsultaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().ConsultaNFSe.Erros[0].Codigo, "X116");
  EXPECT_EQ(servico.fake->pedidos().size(), pedidos);
}

// The service holds every request to its operation's schema, as the real one does: the operations the other
// cases leave out pass it too, and a request outside it (a batch number that is no number, with
// the engine's own check off) is refused with the failure named, nothing done.
TEST_F(ISSSaoPauloHttps, EveryRequestHeldToItsSchemaByTheService) {
  TMotorNFSeX c;
  Preparar(c, "/sp/ok", 9100410);
  c.NotasFiscais().New().NFSe() = NotaSp("60");
  // Test mode first, then the same batch for real: both operations have to pass the schema, and
  // the test must not prevent the later issue.
  c.Emitir("6", meTeste);
  ASSERT_TRUE(c.WebService().Emite.Sucesso) << Erros(c.WebService().Emite);
  c.Emitir("6", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  // Copied from the reply, not assumed to be 1, because other tests send batches on this route. It
  // is also a copy because the component is used again below.
  const std::string lote = e.NumeroLote;
  c.ConsultarSituacao("", lote);
  const auto& s = c.WebService().ConsultaSituacao;
  // Any alert would count as a failure here too, since a failed schema check by the engine would
  // show up as one.
  EXPECT_TRUE(s.Erros.Count() == 0 && s.Alertas.Count() == 0) << Erros(s);
  EXPECT_EQ(s.Situacao, "true");
  c.ConsultarNFSePorRps("60", "A", "1");
  const auto& r = c.WebService().ConsultaNFSeporRps;
  ASSERT_TRUE(r.Sucesso) << Erros(r);
  EXPECT_EQ(r.Alertas.Count(), 0) << r.Alertas[0].Descricao;
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().CodigoVerificacao, "SP" + c.NotasFiscais()[0].NFSe().Numero);
  const auto eventos = Sp("/sp/ok").Eventos();
  // Looks for just these two events, as the route's history also holds those of other calls.
  for (const std::string& ev : {"situacao " + lote, std::string("consultaNFe 60")})
    EXPECT_NE(std::find(eventos.begin(), eventos.end(), ev), eventos.end()) << ev;

  // An issuer without municipal registration or CNPJ, which name the sender in every header, is refused
  // naming the field before anything is sent, whether or not the engine's schema check is on.
  c.Provider()->ConfigSchemas().Validar = false;
  // Taken after all the valid calls, so it can be compared once both refusals are done.
  const auto enviados = servico.fake->pedidos().size();
  // Goes through the two fields by pointer to member, blanking one at a time and expecting the
  // code that belongs to it.
  for (const auto& [campo, codigo] : {std::pair{&TEmitenteConfNFSe::InscMun, "X129"}, {&TEmitenteConfNFSe::CNPJ, "X130"}}) {
    auto& e = c.Configuracoes().Geral().Emitente;
    const std::string antes = e.*campo;
    e.*campo = "";
    c.ConsultarSituacao("", lote);
    const auto& f = c.WebService().ConsultaSituacao;
    ASSERT_EQ(f.Erros.Count(), 1) << Erros(f);
    EXPECT_EQ(f.Erros[0].Codigo, codigo);
    EXPECT_THAT(f.Erros[0].Descricao, HasSubstr(codigo == std::string("X129") ? "Emitente.InscMun" : "Emitente.CNPJ"));
    // Put back before the next turn, so that just one field is ever missing, and so that the last
    // request below has a complete sender.
    e.*campo = antes;
  }
  EXPECT_EQ(servico.fake->pedidos().size(), enviados);

  {
    // Lives only for the one request that is meant to be refused; the block ends it before the
    // checks.
    const qvfakes::esquemas::RecusaEsperada foraDoEsquema;
    // The letter before the number breaks the schema's type. The engine's own validation was
    // turned off above, so the request gets as far as the service, which must refuse it.
    c.ConsultarSituacao("", "L" + lote);
  }
  const auto& f = c.WebService().ConsultaSituacao;
  ASSERT_EQ(f.Erros.Count(), 1) << Erros(f);
  EXPECT_EQ(f.Erros[0].Codigo, "1206");
  EXPECT_THAT(f.Erros[0].Descricao, HasSubstr("Pedido fora do esquema"));
  // The refusal names the element at fault, so the cause can be found from the message alone.
  EXPECT_THAT(f.Erros[0].Descricao, HasSubstr("NumeroLote"));
}

}  // namespace isssaopaulo_teste
