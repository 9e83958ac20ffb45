// NFSeBrasil on HTTPS against the local municipal service answering in the system's own shape: the batch
// of its own with the municipality, version and Id on LoteRps, the RPC arguments followed by the user
// elements, the test send, the batch and RPS queries storing the notes read in the system's names, the
// cancellation, and the plain-text refusals and message lists the system answers with.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/abrasf/Unidades.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace nfsebrasil_https_teste {

using namespace abrasf2_teste;
using namespace nfse::provider;
using namespace nfse::provider::unidades;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

constexpr const char* kRps = "http://nfsebrasil.teste/nfse/rps/xsd/rps.xsd";
constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";

// An answer of the RPC service: the system's document escaped inside return.
std::string Resposta(const std::string& metodo, std::string documento) {
  qv::text::TrocaTodos(documento, "&", "&amp;");
  qv::text::TrocaTodos(documento, "<", "&lt;");
  qv::text::TrocaTodos(documento, ">", "&gt;");
  return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsi=\"" + std::string(kXsi) +
         "\"><soap:Body><ns1:" + metodo + "Response xmlns:ns1=\"urn:loterpswsdl\"><return>" +
         documento + "</return></ns1:" + metodo + "Response></soap:Body></soap:Envelope>";
}

// A note in the system's own names: day-first dates, the competence as year and month, amounts in
// Brazilian notation (one with the currency sign).
std::string Nota(const std::string& numero) {
  return "<nota><xml><CompNfse><Nfse><InfNfse Id=\"nf" + numero + "\"><Numero>" + numero +
         "</Numero><CodigoVerificacao>CV" + numero + "</CodigoVerificacao><DataEmissao>05/03/2024</DataEmissao>"
         "<NumeroRps>15</NumeroRps><Competencia>202403</Competencia><Servico><Valores><ValorServicos>R$ 1.234,56"
         "</ValorServicos><ValorPIS>1,50</ValorPIS><AliquotaServicos>5,00</AliquotaServicos><ValorLiquidoNFSe>0,00001"
         "</ValorLiquidoNFSe></Valores><Discriminacao>Servico</Discriminacao></Servico><PrestadorServico>"
         "<IdentificacaoPrestador><CNPJ>11222333000181</CNPJ></IdentificacaoPrestador><RazaoSocial>Prestador &amp; Cia"
         "</RazaoSocial></PrestadorServico><TomadorServico><IdentificacaoTomador><CpfCnpj>11444777000161</CpfCnpj>"
         "</IdentificacaoTomador><RazaoSocial>Cliente</RazaoSocial></TomadorServico></InfNfse></Nfse></CompNfse></xml>"
         "</nota>";
}

class NFSeBrasilHttps : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    RegistrarUnidades();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-nfsebrasil-" + std::to_string(::getpid()));
    fs::remove_all(*pasta);
    fs::create_directories(*pasta);
    const std::string notas = "<RespostaLoteRps><status>4</status><protocolo>{protocolo}</protocolo><notas>" + Nota("801") +
                              "</notas></RespostaLoteRps>";
    // Each call is told by its RPC element; the batch by the message itself.
    const std::string rotas =
        "estilo=soap11\ncertificado=0\nmodelo=lote.xml\n"
        "se.tm_lote_rps_service.consultarLoteRPS=notas.xml\nse.tm_lote_rps_service.consultarRPS=rps.xml\n"
        "se.tm_lote_rps_service.cancelarNFSE=canc.xml\n";
    std::vector<std::pair<std::string, std::string>> arquivos = {
        {"municipio.ini",
         "[/NFSeBrasil]\n" + rotas +
             "[/NFSeBrasil-teste]\nestilo=soap11\ncertificado=0\nmodelo=teste.xml\n"
             "[/NFSeBrasil-recusa]\nestilo=soap11\ncertificado=0\nmodelo=recusa-lote.xml\n"
             "se.tm_lote_rps_service.consultarLoteRPS=recusa.xml\n"},
        {"lote.xml", Resposta("importarLoteRPS", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><RespostaLoteRps><status>1"
                                                 "</status><protocolo>{protocolo}</protocolo><avisos><aviso>Lote em "
                                                 "processamento</aviso></avisos></RespostaLoteRps>")},
        {"teste.xml", Resposta("testarLoteRPS", "<RespostaLoteRps><status>1</status><protocolo>sem protocolo</protocolo>"
                                                "</RespostaLoteRps>")},
        {"notas.xml", Resposta("consultarLoteRPS", notas)},
        {"rps.xml", Resposta("consultarRPS", notas)},
        {"canc.xml", Resposta("cancelarNFSE", "<ConsultarNfseResposta><Cancelamento><Confirmacao><DataHora>"
                                              "2026-01-06T09:00:00</DataHora></Confirmacao></Cancelamento>"
                                              "</ConsultarNfseResposta>")},
        {"recusa-lote.xml",
         Resposta("importarLoteRPS", "<RespostaLoteRps><erros><erro>Prestador bloqueado</erro><erro>segunda</erro>"
                                     "</erros><erros><erro>CNPJ divergente</erro></erros></RespostaLoteRps>")},
        {"recusa.xml", Resposta("consultarLoteRPS", "Hash validador invalido")},
    };
    servico.Iniciar(*pasta, 9163, arquivos);
  }
  static void TearDownTestSuite() {
    servico.Parar();
    fs::remove_all(*pasta);
    delete pasta;
  }

  // A component of the system's municipality 3120904, its one address the route given.
  void Preparar(TMotorNFSeX& c, const std::string& rota) {
    const std::string url = "https://127.0.0.1:" + std::to_string(servico.porta) + "/" + rota;
    const std::string registro = *pasta + "/servicos-" + rota + ".ini";
    ssltest::GravarArquivo(registro, "[3120904]\r\nNome=Curvelo\r\nUF=MG\r\nProvedor=NFSeBrasil\r\nHomRecepcionar=" + url +
                                         "\r\nHomXMLNameSpace=" + kRps + "\" xmlns:xsi=\"" + kXsi + "\r\n");
    c.Aguardar = [](unsigned) {};
    nfsex_teste::PrepararNoServico(c, registro, 3120904, [](TConfiguracoesNFSe& conf) {
      conf.WebServices().Ambiente = dfeConversao::taHomologacao;
      conf.Geral().Emitente.InscMun = "12345";
      conf.Geral().Emitente.WSChaveAcesso = "ABC&Def";
      conf.Geral().ConsultaLoteAposEnvio = false;
    });
  }

  static std::string* pasta;
  static nfsex_teste::ServicoMunicipal servico;
};
std::string* NFSeBrasilHttps::pasta = nullptr;
nfsex_teste::ServicoMunicipal NFSeBrasilHttps::servico;

// Two RPS in the system's batch: the municipality, the version and the bare batch number on LoteRps in
// that order, the user elements after the argument, no certificate; the send's alert kept beside its
// success, then the notes stored by the batch and RPS queries, and the cancellation.
TEST_F(NFSeBrasilHttps, BatchOfTwoQueriesAndCancellation) {
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, "NFSeBrasil");
  ASSERT_NE(dynamic_cast<TProvedorDeclarativoAbrasfV1*>(c.Provider().get()), nullptr);
  for (const char* numero : {"15", "000123"}) {
    auto& n = c.NotasFiscais().New().NFSe();
    n = NotaBase();
    n.IdentificacaoRps.Numero = numero;
  }
  c.Emitir("15", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_EQ(e.Erros.Count(), 0) << e.Erros[0].Descricao << "\n" << e.ArquivoRetorno;
  EXPECT_TRUE(e.Sucesso);
  EXPECT_FALSE(e.Protocolo.empty());
  ASSERT_EQ(e.Alertas.Count(), 1);
  EXPECT_EQ(e.Alertas[0].Descricao, "Lote em processamento");
  auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].acao, "urn:loterpswsdl#tm_lote_rps_service.importarLoteRPS");
  EXPECT_FALSE(pedidos[0].comCertificado);
  EXPECT_THAT(pedidos[0].mensagem,
              ::testing::StartsWith("<EnviarLoteRpsEnvio xmlns:xs=\"" + std::string(kRps) + "\" xmlns:xsi=\"" + kXsi +
                                    "\"><LoteRps codMunicipio=\"3120904\" versao=\"1\" Id=\"15\"><NumeroLote>15"
                                    "</NumeroLote><Cnpj>11222333000181</Cnpj><InscricaoMunicipal>12345"
                                    "</InscricaoMunicipal><QuantidadeRps>2</QuantidadeRps><ListaRps><Rps><InfRps Id=\"15\">"));
  EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<InfRps Id=\"000123\">"));
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("xmlns:urn=\"urn:loterpswsdl\" xmlns:xsi=\"" + std::string(kXsi) + "\""));
  EXPECT_THAT(pedidos[0].corpo,
              HasSubstr("<urn:tm_lote_rps_service.importarLoteRPS soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/"
                        "encoding/\"><xml xsi:type=\"xsd:string\">&lt;EnviarLoteRpsEnvio"));
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("</xml><codMunicipio xsi:type=\"xsd:string\">3120904</codMunicipio>"
                                          "<cnpjPrestador xsi:type=\"xsd:string\">11222333000181</cnpjPrestador>"
                                          "<hashValidador xsi:type=\"xsd:string\">abc&amp;def</hashValidador>"
                                          "</urn:tm_lote_rps_service.importarLoteRPS>"));
  // The whole request against the reviewed text; QV_UPDATE_GOLDEN=1 rewrites it for review.
  const std::string golden = std::string(QV_ABRASF_DATA) + "/pedidos/TNFSeProviderNFSeBrasil-LoteDeDuasRps.xml";
  std::string pedido = "SOAPAction: " + pedidos[0].acao + "\n" + SemAssinaturas(pedidos[0].corpo) + "\n";
  qv::text::TrocaTodos(pedido, ":" + std::to_string(servico.porta) + "/", ":{porta}/");
  if (std::getenv("QV_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << pedido;
  EXPECT_EQ(pedido, Ler(golden)) << golden;
  // The RPS as the system takes it: no item, base or net value, the rate with two decimals, the CNAE.
  EXPECT_EQ(pedidos[0].mensagem.find("<ItemListaServico>"), std::string::npos);
  EXPECT_EQ(pedidos[0].mensagem.find("<BaseCalculo>"), std::string::npos);
  EXPECT_EQ(pedidos[0].mensagem.find("<ValorLiquidoNfse>"), std::string::npos);
  EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<Aliquota>5.00</Aliquota>"));
  EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<CodigoCnae>"));

  c.ConsultarLoteRps(e.Protocolo, "15");
  const auto& l = c.WebService().ConsultaLoteRps;
  EXPECT_TRUE(l.Sucesso) << (l.Erros.Count() ? l.Erros[0].Descricao : "") << "\n" << l.ArquivoRetorno;
  EXPECT_EQ(l.Situacao, "4");
  EXPECT_THAT(servico.fake->pedidos().back().corpo,
              HasSubstr("<protocolo>" + e.Protocolo + "</protocolo><codMunicipio xsi:type=\"xsd:string\">3120904"));
  // A number none of the notes had yet: stored into the note of its RPS, the other RPS left as it was.
  ASSERT_EQ(c.NotasFiscais().Count(), 2u);
  EXPECT_TRUE(c.NotasFiscais()[1].NFSe().Numero.empty());
  const auto& lida = c.NotasFiscais()[0].NFSe();
  EXPECT_EQ(lida.Numero, "801");
  EXPECT_EQ(lida.IdentificacaoRps.Numero, "15");
  EXPECT_EQ(lida.IdentificacaoRps.Serie, "1");
  EXPECT_EQ(lida.Servico.Valores.ValorServicos, qv::data::Currency::FromDouble(1234.56));
  EXPECT_EQ(lida.Servico.Valores.ValorPis, qv::data::Currency::FromDouble(1.5));
  EXPECT_EQ(lida.Servico.Valores.ValorLiquidoNfse, qv::data::Currency());
  EXPECT_DOUBLE_EQ(lida.Servico.Valores.Aliquota, 5);
  EXPECT_EQ(lida.Competencia, dfe::EncodeDate(2024, 3, 1));
  EXPECT_EQ(lida.DataEmissao, dfe::EncodeDate(2024, 3, 5));
  EXPECT_EQ(lida.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
  EXPECT_EQ(lida.Tomador.IdentificacaoTomador.CpfCnpj, "11444777000161");
  // The escaped document's ampersand is an ampersand.
  EXPECT_EQ(lida.Prestador.RazaoSocial, "Prestador & Cia");

  c.ConsultarNFSePorRps("15", "1", "1");
  const auto& q = c.WebService().ConsultaNFSeporRps;
  EXPECT_TRUE(q.Sucesso) << (q.Erros.Count() ? q.Erros[0].Descricao : "");
  EXPECT_EQ(q.NumeroNota, "801");
  EXPECT_EQ(q.idNota, "nf801");
  EXPECT_EQ(q.CodigoVerificacao, "CV801");
  EXPECT_THAT(servico.fake->pedidos().back().corpo, HasSubstr("<numeroRPS>15</numeroRPS>"));

  TInfCancelamento canc;
  canc.NumeroNFSe = "801";
  canc.CodCancelamento = "2";
  c.CancelarNFSe(canc);
  EXPECT_TRUE(c.WebService().CancelaNFSe.Sucesso)
      << (c.WebService().CancelaNFSe.Erros.Count() ? c.WebService().CancelaNFSe.Erros[0].Descricao : "");
  const auto depois = servico.fake->pedidos();
  const auto cancelamento = std::find_if(depois.begin(), depois.end(), [](const auto& p) {
    return p.acao == "urn:loterpswsdl#tm_lote_rps_service.cancelarNFSE";
  });
  ASSERT_NE(cancelamento, depois.end());
  EXPECT_THAT(cancelamento->corpo, HasSubstr("<numeroNFSE>801</numeroNFSE>"));
}

// The access key goes to the service in lower case, a form of its own: no saved request holds it.
// An amount the note's reader cannot read is refused naming its element, never taken as zero.
TEST_F(NFSeBrasilHttps, AnUnreadableAmountIsRefusedNamingItsElement) {
  TMotorNFSeX c;
  Preparar(c, "NFSeBrasil");
  std::string nota = Nota("802");
  nota = nota.substr(nota.find("<CompNfse>"), nota.find("</xml>") - nota.find("<CompNfse>"));
  TNFSe lida;
  TtpXML tipo{};
  std::string tratado;
  ASSERT_TRUE(c.Provider()->LerXML(nota, lida, tipo, tratado));
  EXPECT_EQ(lida.Servico.Valores.ValorPis, qv::data::Currency::FromDouble(1.5));
  qv::text::TrocaTodos(nota, "<ValorPIS>1,50</ValorPIS>", "<ValorPIS>1,5,0</ValorPIS>");
  TNFSe ruim;
  try {
    c.Provider()->LerXML(nota, ruim, tipo, tratado);
    ADD_FAILURE() << "read";
  } catch (const std::exception& e) {
    EXPECT_THAT(e.what(), HasSubstr("Valor inválido em ValorPIS: \"1,5,0\""));
  }
}

TEST_F(NFSeBrasilHttps, TheAccessKeyIsKeptInNoSavedFile) {
  const std::string salvos = *pasta + "/salvos";
  fs::remove_all(salvos);
  TMotorNFSeX c;
  Preparar(c, "NFSeBrasil");
  auto& conf = c.Configuracoes();
  conf.Arquivos().SetPathSalvar(salvos);
  conf.Arquivos().Salvar = conf.Geral().Salvar = conf.WebServices().Salvar = true;
  c.NotasFiscais().New().NFSe() = NotaBase();
  c.Emitir("15", meLoteAssincrono);
  ASSERT_TRUE(c.WebService().Emite.Sucesso);
  c.ConsultarLoteRps(c.WebService().Emite.Protocolo, "15");
  EXPECT_THAT(servico.fake->pedidos().back().corpo, HasSubstr("abc&amp;def"));
  int arquivos = 0;
  for (const auto& f : fs::recursive_directory_iterator(salvos)) {
    if (!f.is_regular_file()) continue;
    ++arquivos;
    const std::string texto = Ler(f.path().string());
    for (const char* forma : {"abc&amp;def", "abc&def", "ABC&Def", "ABC&amp;Def"})
      EXPECT_EQ(texto.find(forma), std::string::npos) << f.path() << " " << forma;
  }
  EXPECT_GT(arquivos, 0);
}

// The test send wraps the RPS list directly, under its own request element; the synchronous and unitary
// modes stop before anything is sent; a protocol without digits is no protocol.
TEST_F(NFSeBrasilHttps, TestSendAndTheModesItRefuses) {
  servico.fake->esquece();
  for (const auto modo : {meLoteSincrono, meUnitario}) {
    TMotorNFSeX c;
    Preparar(c, "NFSeBrasil");
    c.NotasFiscais().New().NFSe() = NotaBase();
    c.Emitir("15", modo);
    const auto& e = c.WebService().Emite;
    ASSERT_GE(e.Erros.Count(), 1);
    EXPECT_EQ(e.Erros[0].Codigo, "X001");
    EXPECT_FALSE(e.Sucesso);
  }
  EXPECT_TRUE(servico.fake->pedidos().empty());
  TMotorNFSeX c;
  Preparar(c, "NFSeBrasil-teste");
  c.NotasFiscais().New().NFSe() = NotaBase();
  c.Emitir("15", meTeste);
  const auto& e = c.WebService().Emite;
  EXPECT_TRUE(e.Sucesso) << (e.Erros.Count() ? e.Erros[0].Descricao : "");
  EXPECT_EQ(e.Protocolo, "");
  const auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].acao, "urn:loterpswsdl#tm_lote_rps_service.testarLoteRPS");
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<urn:tm_lote_rps_service.testarLoteRPSRequest "));
  EXPECT_THAT(pedidos[0].mensagem,
              ::testing::StartsWith("<xs:EnviarLoteRpsEnvio xmlns:xs=\"" + std::string(kRps) + "\" xmlns:xsi=\"" + kXsi +
                                    "\"><Rps><InfRps"));
}

// The system's message lists: the first message of each list an error without code; a batch query
// refused with a bare text gives that text, then the missing list.
TEST_F(NFSeBrasilHttps, MessageListsAndAPlainTextRefusal) {
  TMotorNFSeX c;
  Preparar(c, "NFSeBrasil-recusa");
  c.NotasFiscais().New().NFSe() = NotaBase();
  c.Emitir("15", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_EQ(e.Erros.Count(), 2);
  EXPECT_EQ(e.Erros[0].Codigo, "");
  EXPECT_EQ(e.Erros[0].Descricao, "Prestador bloqueado");
  EXPECT_EQ(e.Erros[1].Descricao, "CNPJ divergente");
  EXPECT_FALSE(e.Sucesso);

  c.ConsultarLoteRps("12345", "15");
  const auto& l = c.WebService().ConsultaLoteRps;
  ASSERT_EQ(l.Erros.Count(), 2);
  EXPECT_EQ(l.Erros[0].Codigo, "");
  EXPECT_EQ(l.Erros[0].Descricao, "Hash validador invalido");
  EXPECT_EQ(l.Erros[1].Codigo, "X202");
  EXPECT_FALSE(l.Sucesso);
}

// The taker as the system takes it: a name and an e-mail give Tomador with its phone left empty and no
// address; a taker with nothing filled gives none; one abroad is never identified.
TEST_F(NFSeBrasilHttps, TakerWithItsLooseContactOrNone) {
  TMotorNFSeX c;
  Preparar(c, "NFSeBrasil");
  const auto escrever = [&c](const TNFSe& n) {
    std::string xml, alertas;
    EXPECT_TRUE(c.Provider()->GerarXml(n, xml, alertas)) << alertas;
    return xml;
  };
  TNFSe n = NotaBase();
  n.Tomador = {};
  n.Tomador.RazaoSocial = "Cliente";
  n.Tomador.Contato.Email = "cliente@exemplo.com";
  EXPECT_THAT(escrever(n), HasSubstr("<Tomador><RazaoSocial>Cliente</RazaoSocial><Email>cliente@exemplo.com</Email>"
                                     "<Telefone></Telefone></Tomador>"));
  n.Tomador = {};
  EXPECT_EQ(escrever(n).find("<Tomador>"), std::string::npos);
  n = NotaBase();
  n.Tomador.Endereco.UF = "EX";
  EXPECT_EQ(escrever(n).find("<IdentificacaoTomador>"), std::string::npos);
}

// The settings after the defaults, the operations and the reply filter, against the reviewed snapshot; the
// messages' namespace is the registry's of the environment.
TEST_F(NFSeBrasilHttps, SettingsSnapshot) {
  TMotorNFSeX c;
  Preparar(c, "NFSeBrasil");
  auto* p = dynamic_cast<TProvedorDeclarativoAbrasfV1*>(c.Provider().get());
  ASSERT_NE(p, nullptr);
  const std::string retrato = Retrato(*p);
  EXPECT_THAT(retrato, HasSubstr(std::string(kRps) + "\" xmlns:xsi=\"" + kXsi));
  const std::string nome = std::string(QV_ABRASF_DATA) + "/retratos/TNFSeProviderNFSeBrasil.txt";
  if (std::getenv("QV_UPDATE_GOLDEN")) std::ofstream(nome, std::ios::binary) << retrato;
  EXPECT_EQ(retrato, Ler(nome)) << nome;
}

}  // namespace nfsebrasil_https_teste
