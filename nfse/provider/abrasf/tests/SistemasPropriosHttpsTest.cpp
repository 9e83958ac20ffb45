// The ABRASF v2 systems with wrappers of their own on HTTPS against the local municipal service: each issues a
// batch the service checks (its signature where the system signs the batch), queries by RPS and cancels, and a
// scripted rejection gives the service's code with no success.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "platform/text/Texto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace proprios_https_teste {

using namespace abrasf2_teste;
using namespace nfse::provider::unidades;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

// An answer in one of the forms these systems send: the ABRASF document escaped inside "outputXML", or as
// elements inside "return" and "outputXML".
// The third form, under the operation's own "…Result" element, escaped with a line break between elements.
// The fourth, the document escaped directly inside "return"; the fifth, escaped inside the operation's own
// output element.
enum class Resposta { Escapada, EmReturn, EmResult, EscapadaEmReturn, EmSaida };

std::string Modelo(Resposta forma, const std::string& operacao, std::string abrasf) {
  if (forma == Resposta::EmReturn) {
    abrasf = "<return><outputXML>" + abrasf + "</outputXML></return>";
  } else if (forma == Resposta::EmSaida) {
    const std::string saida = operacao == "CancelarNfse"          ? "Cancelarnfseout"
                              : operacao == "ConsultarNfsePorRps" ? "Consultarnfserpsout"
                                                                  : "Enviarloterpssincronoout";
    qv::text::TrocaTodos(abrasf, "<", "&lt;");
    qv::text::TrocaTodos(abrasf, ">", "&gt;");
    abrasf = "<" + saida + ">" + abrasf + "</" + saida + ">";
  } else if (forma == Resposta::EscapadaEmReturn) {
    qv::text::TrocaTodos(abrasf, "<", "&lt;");
    qv::text::TrocaTodos(abrasf, ">", "&gt;");
    abrasf = "<return>" + abrasf + "</return>";
  } else if (forma == Resposta::EmResult) {
    qv::text::TrocaTodos(abrasf, "><", ">\n<");
    qv::text::TrocaTodos(abrasf, "<", "&lt;");
    qv::text::TrocaTodos(abrasf, ">", "&gt;");
    abrasf = "<" + operacao + "Result>" + abrasf + "</" + operacao + "Result>";
  } else {
    qv::text::TrocaTodos(abrasf, "<", "&lt;");
    qv::text::TrocaTodos(abrasf, ">", "&gt;");
    abrasf = "<outputXML>" + abrasf + "</outputXML>";
  }
  return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns:" + operacao +
         "Response xmlns:ns=\"http://nfse.abrasf.org.br\">" + abrasf + "</ns:" + operacao +
         "Response></soap:Body></soap:Envelope>";
}

struct Sistema {
  const char* nome;  // the registry's provider name, also the route
  const char* versao;
  const char* envelope;      // the batch's wrapper as the body carries it
  const char* loteAssinado;  // the group whose signature the service checks on reception; none when empty
  const char* acaoLote;      // the batch's SOAPAction
  Resposta resposta = Resposta::Escapada;
  bool certificado = true;        // the connection offers the client certificate
  const char* cancelaAssinado = "";  // the group whose signature the service checks on cancellation
  const char* elemento = "";         // the body element holding the message, when not the pair's
  const char* registro = "";         // lines of the municipality's registry entry beyond its addresses
};
const Sistema kSistemas[] = {
    {"SisPMJP", "2.02", "<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>", "LoteRps",
     "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono"},
    {"Virtual", "2.02", "<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>", "",
     "http://nfse.abrasf.org.braction/awsnfsebarradogarcas.RECEPCIONARLOTERPSSINCRONO", Resposta::EmReturn, false},
    {"PRODAUB", "2.04", "<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>", "InfDeclaracaoPrestacaoServico",
     "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono", Resposta::Escapada, true, "InfPedidoCancelamento"},
    {"ISSLegal", "2.03", "<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>", "",
     "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono"},
    {"ISSPortoVelho", "2.00", "<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>", "InfDeclaracaoPrestacaoServico",
     "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono", Resposta::Escapada, true, "InfPedidoCancelamento"},
    {"ISSVitoria", "2.00",
     "<RecepcionarLoteRpsSincrono xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><mensagemXML>&lt;EnviarLoteRpsSincronoEnvio",
     "InfDeclaracaoPrestacaoServico", "http://www.abrasf.org.br/nfse.xsd/RecepcionarLoteRpsSincrono", Resposta::EmResult,
     true, "InfPedidoCancelamento", "mensagemXML"},
    {"ISSe", "2.01", "<ws:EnviarLoteRpsSincrono><xml>&lt;EnviarLoteRpsSincronoEnvio", "LoteRps",
     "https://isse.teste/ws/nfse#EnviarLoteRpsSincrono", Resposta::EscapadaEmReturn, true, "InfPedidoCancelamento", "xml",
     "HomSoapAction=https://isse.teste/ws/nfse\r\nProSoapAction=https://isse.teste/ws/producao\r\n"},
    {"SysISS", "2.02", "<ws:ws.ENVIARLOTERPSSINCRONO><ws:Enviarloterpssincronoin>&lt;EnviarLoteRpsSincronoEnvio",
     "LoteRps", "wsaction/AWS.ENVIARLOTERPSSINCRONO", Resposta::EmSaida},
};
const Sistema& kSisPMJP = kSistemas[0];
const Sistema& kVirtual = kSistemas[1];
const Sistema& kPRODAUB = kSistemas[2];
const Sistema& kISSLegal = kSistemas[3];
const Sistema& kISSPortoVelho = kSistemas[4];
const Sistema& kISSVitoria = kSistemas[5];
const Sistema& kISSe = kSistemas[6];

class SistemasPropriosHttps : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    RegistrarUnidades();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-proprios");
    fs::remove_all(*pasta);
    const std::string nota = CompNfse("{numero}", "15");
    std::string ini;
    std::vector<std::pair<std::string, std::string>> arquivos;
    for (const auto& s : kSistemas) {
      const std::string base = std::string("[/") + s.nome;
      const std::string n = s.nome;
      const std::string comum = std::string("estilo=soap11\n") + (s.certificado ? "" : "certificado=0\n") +
                                (*s.elemento ? std::string("elemento=") + s.elemento + "\n" : std::string());
      const auto assinado = [](const char* grupo) {
        return *grupo ? std::string("assinado=") + grupo + " http://www.abrasf.org.br/nfse.xsd\n" : std::string();
      };
      const std::string lote = assinado(s.loteAssinado);
      ini += base + "]\n" + comum + lote + "modelo=lote-" + n + ".xml\n";
      ini += base + "-consulta]\n" + comum + "modelo=rps-" + n + ".xml\n";
      ini += base + "-cancela]\n" + comum + assinado(s.cancelaAssinado) + "modelo=canc-" + n + ".xml\n";
      ini += base + "-rejeita]\n" + comum + lote + "desfecho=rejeicao\ncodigo=E515\nmensagem=Lote recusado\nmodelo=rejeita-" +
             n + ".xml\n";
      ini += base + "-alerta]\n" + comum + lote + "modelo=alerta-" + n + ".xml\n";
      arquivos.emplace_back("lote-" + n + ".xml",
                            Modelo(s.resposta, "RecepcionarLoteRpsSincrono",
                                   "<EnviarLoteRpsSincronoResposta><NumeroLote>7</NumeroLote><Protocolo>P{numero}"
                                   "</Protocolo><ListaNfse>" + nota + "</ListaNfse></EnviarLoteRpsSincronoResposta>"));
      arquivos.emplace_back("alerta-" + n + ".xml",
                            Modelo(s.resposta, "RecepcionarLoteRpsSincrono",
                                   "<EnviarLoteRpsSincronoResposta><NumeroLote>7</NumeroLote><Protocolo>P{numero}"
                                   "</Protocolo><ListaNfse>" + nota + "</ListaNfse><ListaMensagemRetorno><MensagemRetorno>"
                                   "<Codigo>A31</Codigo><Mensagem>Aviso</Mensagem></MensagemRetorno>"
                                   "</ListaMensagemRetorno></EnviarLoteRpsSincronoResposta>"));
      arquivos.emplace_back("rps-" + n + ".xml", Modelo(s.resposta, "ConsultarNfsePorRps",
                                                        "<ConsultarNfseRpsResposta>" + nota + "</ConsultarNfseRpsResposta>"));
      arquivos.emplace_back("canc-" + n + ".xml",
                            Modelo(s.resposta, "CancelarNfse",
                                   "<CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao><DataHora>"
                                   "2026-01-06T09:00:00</DataHora></Confirmacao></NfseCancelamento></RetCancelamento>"
                                   "</CancelarNfseResposta>"));
      arquivos.emplace_back("rejeita-" + n + ".xml",
                            Modelo(s.resposta, "RecepcionarLoteRpsSincrono",
                                   "<EnviarLoteRpsSincronoResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>"
                                   "{codigo}</Codigo><Mensagem>{mensagem}</Mensagem></MensagemRetorno>"
                                   "</ListaMensagemRetorno></EnviarLoteRpsSincronoResposta>"));
    }
    arquivos.emplace_back("municipio.ini", ini);
    servico.Iniciar(*pasta, 9261, arquivos);
  }
  static void TearDownTestSuite() {
    servico.Parar();
    fs::remove_all(*pasta);
    delete pasta;
  }

  // The component of a municipality on the system, its address the system's route (or its rejecting one).
  void Preparar(TMotorNFSeX& c, const Sistema& s, bool rejeita, const std::string& chave = "Chave-Legal-31") {
    const std::string url = "https://127.0.0.1:" + std::to_string(servico.porta) + "/" + s.nome +
                            (rejeita ? "-rejeita" : "");
    const std::string registro = *pasta + "/servicos-" + s.nome + (rejeita ? "-r" : "") + ".ini";
    ssltest::GravarArquivo(registro, std::string("[9100009]\r\nNome=Teste\r\nUF=PB\r\nProvedor=") + s.nome +
                                         "\r\nVersao=" + s.versao + "\r\nHomRecepcionar=" + url +
                                         "\r\nHomConsultarNFSeRps=" + url + "-consulta\r\nHomConsultarNFSePorFaixa=" + url +
                                         "-consulta\r\nHomCancelarNFSe=" + url +
                                         "-cancela\r\n" + s.registro);
    nfsex_teste::PrepararNoServico(c, registro, 9100009,
                                   [&chave](TConfiguracoesNFSe& conf) {
                                     conf.Geral().Emitente.InscMun = "12345";
                                     conf.Geral().Emitente.WSChaveAutoriz = chave;
                                   });
    c.NotasFiscais().New().NFSe() = NotaBase();
  }

  static std::string* pasta;
  static nfsex_teste::ServicoMunicipal servico;
};
std::string* SistemasPropriosHttps::pasta = nullptr;
nfsex_teste::ServicoMunicipal SistemasPropriosHttps::servico;

TEST_F(SistemasPropriosHttps, EachSystemIssuesQueriesCancelsAndReadsItsRejection) {
  for (const auto& s : kSistemas) {
    SCOPED_TRACE(s.nome);
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, s, false);
    c.Emitir("7", meLoteSincrono);
    const auto& e = c.WebService().Emite;
    ASSERT_EQ(e.Erros.Count(), 0) << e.Erros[0].Codigo << " " << e.Erros[0].Descricao << "\n" << e.ArquivoRetorno;
    EXPECT_TRUE(e.Sucesso);
    EXPECT_FALSE(e.NumeroNota.empty());
    EXPECT_EQ(e.Protocolo, "P" + e.NumeroNota);
    EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<Numero>" + e.NumeroNota + "</Numero>"));
    const auto pedidos = servico.fake->pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].acao, s.acaoLote);
    EXPECT_EQ(pedidos[0].comCertificado, s.certificado);
    EXPECT_THAT(pedidos[0].corpo, HasSubstr(s.envelope));
    EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<EnviarLoteRpsSincronoEnvio"));
    EXPECT_EQ(pedidos[0].mensagem.find("<Signature") != std::string::npos, *s.loteAssinado != '\0');
    if (*s.loteAssinado) EXPECT_TRUE(pedidos[0].assinaturaValida);

    c.ConsultarNFSePorRps("15", "A", "1");
    EXPECT_TRUE(c.WebService().ConsultaNFSeporRps.Sucesso);
    TInfCancelamento canc;
    canc.NumeroNFSe = e.NumeroNota;
    canc.CodCancelamento = "2";
    c.CancelarNFSe(canc);
    EXPECT_TRUE(c.WebService().CancelaNFSe.Sucesso)
        << (c.WebService().CancelaNFSe.Erros.Count() ? c.WebService().CancelaNFSe.Erros[0].Descricao : "");

    TMotorNFSeX r;
    Preparar(r, s, true);
    r.Emitir("8", meLoteSincrono);
    const auto& er = r.WebService().Emite;
    ASSERT_GE(er.Erros.Count(), 1);
    EXPECT_EQ(er.Erros[0].Codigo, "E515");
    EXPECT_EQ(er.Erros[0].Descricao, "Lote recusado");
    EXPECT_FALSE(er.Sucesso);
  }
}

// SisPMJP charges the ISS in the note only for a municipal micro-company and for a small company outside the
// Simples, and then writes the value even when it is zero; every other note goes without it.
TEST_F(SistemasPropriosHttps, SisPMJPWritesValorIssOnlyWhereTheRegimeChargesIt) {
  struct Caso {
    TnfseRegimeEspecialTributacao regime;
    TnfseSimNao simples;
    bool issZero;
    bool escrito;
  };
  const Caso casos[] = {
      {retMicroempresarioEmpresaPP, snSim, false, false}, {retMicroempresarioEmpresaPP, snNao, true, true},
      {retMicroempresaMunicipal, snSim, false, true},      {retNenhum, snNao, false, false},
      {retEstimativa, snNao, false, false},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::to_string(k.regime) + "/" + std::to_string(k.simples) + "/" + std::to_string(k.issZero));
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, kSisPMJP, false);
    auto& n = c.NotasFiscais()[0].NFSe();
    n.RegimeEspecialTributacao = k.regime;
    n.OptanteSimplesNacional = k.simples;
    if (k.issZero) n.Servico.Valores.ValorIss = Currency::FromInt(0);
    c.Emitir("9", meLoteSincrono);
    EXPECT_TRUE(c.WebService().Emite.Sucesso);
    const auto pedidos = servico.fake->pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    const auto& m = pedidos[0].mensagem;
    EXPECT_EQ(m.find("<ValorIss>") != std::string::npos, k.escrito) << m;
    if (k.escrito && k.issZero) EXPECT_THAT(m, HasSubstr("<ValorIss>0.00</ValorIss>"));
    // The item goes bare, the rate in two decimals.
    EXPECT_THAT(m, HasSubstr("<ItemListaServico>105</ItemListaServico>"));
    EXPECT_THAT(m, HasSubstr("<Aliquota>5.00</Aliquota>"));
  }
}

// Virtual's declaration carries the identifier of two quotation marks the service takes, and the tax values and
// rate even when they are zero.
TEST_F(SistemasPropriosHttps, VirtualSendsItsQuotedIdAndEveryTaxValue) {
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, kVirtual, false);
  c.Emitir("10", meLoteSincrono);
  EXPECT_TRUE(c.WebService().Emite.Sucesso);
  const auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  const auto& m = pedidos[0].mensagem;
  // The RPS document holds the marks as entities; the pair escapes them again, so the service reads them back.
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("&lt;InfDeclaracaoPrestacaoServico Id=\"&amp;quot;&amp;quot;\"&gt;"));
  for (const char* valor : {"<ValorPis>0.00</ValorPis>", "<ValorCofins>0.00</ValorCofins>", "<ValorInss>0.00</ValorInss>",
                            "<ValorIr>0.00</ValorIr>", "<ValorCsll>0.00</ValorCsll>", "<ValorIss>50.00</ValorIss>"})
    EXPECT_THAT(m, HasSubstr(valor));
}

// PRODAUB names the provider in the batch as a group, identifies the declaration by the RPS's digits, series and
// type, and each signature by the signed element's identifier after its first prefix; with no identifier
// attribute configured, the cancellation request goes without one and is still signed.
TEST_F(SistemasPropriosHttps, PRODAUBIdentifiesDeclarationCancellationAndSignatures) {
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, kPRODAUB, false);
  c.NotasFiscais()[0].NFSe().IdentificacaoRps.Numero = "1.015";
  c.Emitir("11", meLoteSincrono);
  ASSERT_TRUE(c.WebService().Emite.Sucesso);
  auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_TRUE(pedidos[0].assinaturaValida);
  const auto& m = pedidos[0].mensagem;
  EXPECT_THAT(m, HasSubstr("<InfDeclaracaoPrestacaoServico Id=\"ID_1015A1\""));
  EXPECT_THAT(m, HasSubstr("<SignatureValue Id=\"ID_ASSINATURA_1015A1\">"));
  EXPECT_THAT(m, HasSubstr("<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345"));
  EXPECT_THAT(m, HasSubstr("<TomadorServico>"));

  struct Caso {
    const char* identificador;
    const char* pedido;      // the cancellation request's opening as sent
    const char* assinatura;  // the signature's identifier attribute, or none
  };
  const Caso casos[] = {
      {"Id", "nfse.xsd\" Id=\"ID_PEDIDO_CANCELAMENTO_77\"><IdentificacaoNfse>",
       "<SignatureValue Id=\"ID_ASSINATURA_PEDIDO_CANCELAMENTO_77\">"},
      {"", "nfse.xsd\"><IdentificacaoNfse>", "<SignatureValue Id=\"ID_ASSINATURA_\">"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.identificador);
    servico.fake->esquece();
    c.Provider()->GetConfigGeral().Identificador = k.identificador;
    TInfCancelamento canc;
    canc.NumeroNFSe = "77";
    canc.CodCancelamento = "2";
    c.CancelarNFSe(canc);
    EXPECT_TRUE(c.WebService().CancelaNFSe.Sucesso)
        << (c.WebService().CancelaNFSe.Erros.Count() ? c.WebService().CancelaNFSe.Erros[0].Descricao : "");
    pedidos = servico.fake->pedidos();
    // The cancellation is followed by the query of the note it confirms.
    ASSERT_GE(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].acao, "http://nfse.abrasf.org.br/CancelarNfse");
    EXPECT_TRUE(pedidos[0].assinaturaValida);
    EXPECT_THAT(pedidos[0].mensagem, HasSubstr(k.pedido));
    EXPECT_THAT(pedidos[0].mensagem, HasSubstr(k.assinatura));
  }
}

// ISSLegal's service takes the issuer's key in the Authorization header of every call; the header message
// carries the unit's version.
TEST_F(SistemasPropriosHttps, ISSLegalSendsTheKeyHeaderOnEveryCall) {
  const std::string chave = "Chave-Legal-31";
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, kISSLegal, false, chave);
  c.Emitir("12", meLoteSincrono);
  EXPECT_TRUE(c.WebService().Emite.Sucesso);
  c.ConsultarNFSePorRps("15", "A", "1");
  const auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  for (const auto& p : pedidos) {
    const auto h = p.cabecalhos.find("authorization");
    ASSERT_NE(h, p.cabecalhos.end()) << p.acao;
    EXPECT_EQ(h->second, chave);
  }
  EXPECT_EQ(pedidos[0].campos.at("cabecalho"),
            "<cabecalho versao=\"2.03\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2.03</versaoDados>"
            "</cabecalho>");
}

// ISSPortoVelho writes the regime of every RPS in its own codes, and reads back only those it has.
TEST_F(SistemasPropriosHttps, ISSPortoVelhoWritesAndReadsItsOwnRegimeCodes) {
  struct Caso {
    TnfseRegimeEspecialTributacao regime;
    const char* escrito;
  };
  const Caso casos[] = {
      {retMovimentoMensal, "<RegimeEspecialTributacao>1</RegimeEspecialTributacao>"},
      {retMicroempresarioIndividual, "<RegimeEspecialTributacao>7</RegimeEspecialTributacao>"},
      {retMicroempresarioEmpresaPP, "<RegimeEspecialTributacao>6</RegimeEspecialTributacao>"},
      {retNenhum, "<RegimeEspecialTributacao"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.escrito);
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, kISSPortoVelho, false);
    c.NotasFiscais()[0].NFSe().RegimeEspecialTributacao = k.regime;
    c.Emitir("13", meLoteSincrono);
    EXPECT_TRUE(c.WebService().Emite.Sucesso);
    const auto pedidos = servico.fake->pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(pedidos[0].assinaturaValida);
    EXPECT_THAT(pedidos[0].mensagem, HasSubstr(k.escrito));
  }

  TMotorNFSeX c;
  Preparar(c, kISSPortoVelho, false);
  auto& p = *c.Provider();
  bool ok = false;
  EXPECT_EQ(p.StrToRegimeEspecialTributacao(ok, "9"), retISSQNSociedade);
  EXPECT_TRUE(ok);
  EXPECT_EQ(p.StrToRegimeEspecialTributacao(ok, "5"), retNenhum);
  EXPECT_FALSE(ok);
  EXPECT_EQ(p.RegimeEspecialTributacaoToStr(retLucroReal), "");
  EXPECT_EQ(p.RegimeEspecialTributacaoDescricao(retMicroempresarioEmpresaPP),
            "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)");
  EXPECT_EQ(p.RegimeEspecialTributacaoDescricao(retLucroReal), "");
}

// ISSVitoria reads its answer from under the operation's Result element once the line breaks are gone, and takes
// "A31" as an alert: a reply whose only message it is stays a success.
TEST_F(SistemasPropriosHttps, ISSVitoriaTakesA31AsAnAlert) {
  servico.fake->esquece();
  const std::string registro = *pasta + "/servicos-ISSVitoria-a.ini";
  const std::string url = "https://127.0.0.1:" + std::to_string(servico.porta) + "/ISSVitoria-alerta";
  ssltest::GravarArquivo(registro, "[9100009]\r\nNome=Teste\r\nUF=ES\r\nProvedor=ISSVitoria\r\nVersao=2.00\r\n"
                                   "HomRecepcionar=" + url + "\r\n");
  TMotorNFSeX a;
  nfsex_teste::PrepararNoServico(a, registro, 9100009,
                                 [](TConfiguracoesNFSe& conf) { conf.Geral().Emitente.InscMun = "12345"; });
  a.NotasFiscais().New().NFSe() = NotaBase();
  a.Emitir("14", meLoteSincrono);
  const auto& e = a.WebService().Emite;
  EXPECT_EQ(e.Erros.Count(), 0) << e.Erros[0].Codigo << " " << e.Erros[0].Descricao;
  bool alerta = false;
  for (int i = 0; i < e.Alertas.Count(); ++i)
    alerta = alerta || (e.Alertas[i].Codigo == "A31" && e.Alertas[i].Descricao == "Aviso");
  EXPECT_TRUE(alerta);
  EXPECT_TRUE(e.Sucesso);
  EXPECT_FALSE(e.NumeroNota.empty());
  const auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  // Every tax value is written, zero when the note has none.
  EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<ValorPis>0.00</ValorPis>"));
  EXPECT_THAT(pedidos[0].mensagem, HasSubstr("versao=\"2.01\""));
}

// ISSe declares the ws prefix on the envelope with the registry's value for the test environment, sends no
// header message, and writes every tax value.
TEST_F(SistemasPropriosHttps, ISSeTakesItsNamespaceFromTheRegistry) {
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, kISSe, false);
  c.Emitir("15", meLoteSincrono);
  EXPECT_TRUE(c.WebService().Emite.Sucesso);
  const auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("xmlns:ws=\"https://isse.teste/ws/nfse\""));
  EXPECT_THAT(pedidos[0].corpo, Not(HasSubstr("cabecalho")));
  EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<ValorCsll>0.00</ValorCsll>"));
  EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<Aliquota>5.0000</Aliquota>"));
}

}  // namespace proprios_https_teste
