// The CT-e calls through the component against the local authority over HTTPS on loopback, with
// the client certificate. The authority checks each request (header by layout, body element and
// namespace, the 4.00 package, the signature, the key) and remembers what it authorised and
// registered, so duplicates, cancelled keys and consults answer as the real service does.
#include "engines/cte/CTe.h"
#include "engines/cte/CTeWebServices.h"
#include "engines/cte/ConfiguracoesCTe.h"
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/EventoCTe.h"
#include "engines/cte/RetConsSitCTe.h"
#include "engines/cte/RetEventoCTe.h"
#include "engines/cte/MotorCTe.h"
#include "engines/cte/tests/CTeFixtures.h"
#include "engines/cte/tests/CTeTestUtil.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/comp/ConsCad.h"
#include "engines/core/comp/ConsReciDFe.h"
#include "engines/core/comp/DistDFeInt.h"
#include "engines/core/dfe/DfeEvent.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "platform/data/Base64.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"
#include "standins/FakeSefaz.h"
#include "standins/FakeSefazCTe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

namespace cte::teste {
namespace {

namespace fs = std::filesystem;
using Falha = qvfakes::AutoridadeCTe::Falha;

// The local authority of the whole test program.
struct Autoridade {
  Autoridade() : pasta(ssltest::PastaTemp() + "/autoridade-cte"), cte(QV_CTE_SCHEMAS) {
    const auto servidor = ssltest::ServidorLoopback(7433);
    ssltest::GravarArquivo(pasta + "/cert.pem", servidor.certPem);
    ssltest::GravarArquivo(pasta + "/chave.pem", servidor.chavePem);
    ssltest::GravarArquivo(pasta + "/clientes.pem", ssltest::Padrao().certPem);
    sefaz = std::make_unique<qvfakes::FakeSefaz>(pasta + "/cert.pem", pasta + "/chave.pem", pasta + "/clientes.pem",
                                                 pasta + "/nfe");
    cte.instala(*sefaz);
    porta = sefaz->start();
    TDFeHttpCurl::SetArquivoCA(pasta + "/cert.pem");
  }
  std::string pasta;
  qvfakes::AutoridadeCTe cte;
  std::unique_ptr<qvfakes::FakeSefaz> sefaz;
  int porta = 0;
};

Autoridade& Sefaz() {
  static Autoridade a;
  return a;
}

// The homologation sections as scripts/run writes them: every model of SP at the local authority.
constexpr const char* kServicos =
    "[CTe_SP_H]\n"
    "CTeStatusServico_4.00={U}/cte_status/CTeStatusServicoV4\n"
    "CTeStatusServico_3.00={U}/cte_status/CteStatusServico\n"
    "CTeRecepcaoSinc_4.00={U}/cte_recepcao/CTeRecepcaoSincV4\n"
    "CTeRecepcaoOS_4.00={U}/cte_recepcao/CTeRecepcaoOSV4\n"
    "CTeRecepcaoGTVe_4.00={U}/cte_recepcao/CTeRecepcaoGTVeV4\n"
    "CTeRecepcao_3.00={U}/cte_lote/CteRecepcao\n"
    "CTeRetRecepcao_3.00={U}/cte_retrecepcao/CteRetRecepcao\n"
    "CTeConsultaProtocolo_4.00={U}/cte_consulta/CTeConsultaV4\n"
    "CTeConsultaProtocolo_3.00={U}/cte_consulta/CteConsulta\n"
    "CTeInutilizacao_3.00={U}/cte_inutilizacao/CteInutilizacao\n"
    "RecepcaoEvento_4.00={U}/cte/CTeRecepcaoEventoV4\n"
    "RecepcaoEventoAN_4.00={U}/cte/CTeRecepcaoEventoAN\n"
    "CTeConsultaCadastro_3.00={U}/ws/CadConsultaCadastro4\n"
    "URL-QRCode=https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta/qrCode\n"
    "URL-ConsultaCTe=https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta\n"
    "[CTeOS_SP_H]\nUsar=CTe_SP_H\n"
    "[GTVe_SP_H]\nUsar=CTe_SP_H\n"
    "[CTe_MT_H]\nUsar=CTe_SP_H\n"
    "[CTe_AN_H]\nCTeDistribuicaoDFe_1.00={U}/cte_dist/CTeDistribuicaoDFe\n";

class CTeWebServicesTeste : public ::testing::Test {
 public:
  void SetUp() override {
    Sefaz().cte.esquece();
    Configurar(c);
    pasta = ssltest::PastaTemp() + "/ws-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    std::string ini = kServicos;
    const std::string url = "https://127.0.0.1:" + std::to_string(Sefaz().porta);
    for (auto p = ini.find("{U}"); p != std::string::npos; p = ini.find("{U}")) ini.replace(p, 3, url);
    ssltest::GravarArquivo(pasta + "/servicos.ini", ini);
    auto& conf = c.Configuracoes();
    conf.Arquivos().SetIniServicos(pasta + "/servicos.ini");
    conf.Arquivos().Salvar = true;
    conf.Arquivos().SepararPorCNPJ = true;
    conf.Arquivos().SepararPorModelo = true;
    conf.Arquivos().PathCTe = pasta + "/cte";
    conf.Arquivos().PathEvento = pasta + "/eventos";
    conf.Arquivos().SetPathSalvar(pasta + "/ws");
    conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    conf.WebServices().SetTimeOut(10000);
    c.WebServices().Retorno().Esperar = [](unsigned) {};
  }

  Conhecimento& Novo(int nCT, const std::function<void(TCTe&)>& preencher = [](TCTe& d) { PreencherCTe(d); }) {
    Conhecimento& d = c.Conhecimentos().Add();
    preencher(d.CTe());
    d.CTe().ide.nCT = nCT;
    return d;
  }

  TInfEvento& Evento(const std::string& chave, dfeConversao::TpcnTpEvento tipo, int seq = 1) {
    TInfEvento& e = c.EventoCTe().Evento.New().InfEvento;
    e.tpEvento = tipo;
    e.chCTe = chave;
    e.CNPJ = "11222333000181";
    e.dhEvento = dfe::EncodeDateTime(2024, 4, 10, 11, seq, 0);
    e.nSeqEvento = seq;
    return e;
  }
  TInfEvento& CartaCorrecao(const std::string& chave, int seq, const std::string& valor) {
    TInfEvento& e = Evento(chave, dfeConversao::teCCe, seq);
    TInfCorrecaoCollectionItem& item = e.detEvento.infCorrecao.New();
    item.grupoAlterado = "ide";
    item.campoAlterado = "natOp";
    item.valorAlterado = valor;
    e.detEvento.SetxCondUso("");
    return e;
  }

  // The document's file holds its processed form (the signed one is saved on signing).
  bool Autorizado(Conhecimento& d) const {
    return Texto(pasta + "/cte/11222333000181/CTe/" + d.NumID() + "-cte.xml").find("<cteProc") != std::string::npos;
  }

  static std::vector<qvfakes::AutoridadeCTe::Pedido> Pedidos() { return Sefaz().cte.pedidos(); }
  static std::string Texto(const std::string& arquivo) { return qv::text::LeArquivo(arquivo).value_or(std::string()); }

  TMotorCTe c;
  std::string pasta;
};

// Status in both layouts: 4.00 without a header, 3.00 with cteCabecMsg; 107 and 113 both serve.
TEST_F(CTeWebServicesTeste, StatusPorVersaoComCabecalhoSoQuandoDeve) {
  struct {
    TVersaoCTe versao;
    int cStat;
    const char* servico;
    bool cabecalho;
  } casos[] = {{ve400, 107, "CTeStatusServicoV4", false}, {ve300, 107, "CteStatusServico", true},
               {ve400, 113, "CTeStatusServicoV4", false}};
  for (const auto& caso : casos) {
    Sefaz().cte.esquece();
    Sefaz().cte.defineStatusServico(caso.cStat);
    c.Configuracoes().Geral().SetVersaoDF(caso.versao);
    std::string log;
    c.OnGerarLog = [&log](const std::string& linha, bool&) { log += linha; };
    TCTeStatusServico& s = c.WebServices().StatusServico();
    ASSERT_TRUE(s.Executar()) << caso.servico << ": " << s.Msg;
    EXPECT_NE(log.find("Status Código: " + std::to_string(caso.cStat) + "\r\nStatus Descrição: "), std::string::npos)
        << log;
    EXPECT_NE(log.find("UF: SP\r\n"), std::string::npos) << log;
    EXPECT_EQ(s.cStat, caso.cStat);
    EXPECT_EQ(s.cUF, 35);
    EXPECT_EQ(s.TMed, 1);
    EXPECT_EQ(c.Status(), stCTeIdle);
    const auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    const auto& p = pedidos[0];
    EXPECT_EQ(p.servico, caso.servico);
    EXPECT_EQ(p.contentType.rfind("application/soap+xml", 0), 0u) << p.contentType;
    EXPECT_EQ(p.soapAction, std::string("\"http://www.portalfiscal.inf.br/cte/wsdl/") + caso.servico +
                                "/cteStatusServicoCT\"");
    EXPECT_EQ(p.corpo.find("cteCabecMsg") != std::string::npos, caso.cabecalho) << p.corpo;
    EXPECT_NE(p.corpo.find(std::string("<cteDadosMsg xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/") +
                           caso.servico + "\">"),
              std::string::npos);
  }
}

// 4.00 synchronous: gzip and Base64 at the authority, which checks the package and the signature;
// the authorised document becomes its cteProc, saved under the CNPJ and model by its key and
// verified by xmlsec1. The same document again is a duplicate, and nothing changes.
TEST_F(CTeWebServicesTeste, SincronoAutorizadoSalvoEDuplicidade) {
  Conhecimento& d = Novo(701);
  ASSERT_TRUE(c.Enviar(701));
  const std::string chave = d.NumID();
  EXPECT_EQ(d.CTe().procCTe.cStat, 100);
  EXPECT_EQ(d.CTe().procCTe.nProt, Sefaz().cte.protocolo(chave));
  EXPECT_EQ(c.WebServices().Enviar().Protocolo, d.CTe().procCTe.nProt);
  const std::string arquivo = pasta + "/cte/11222333000181/CTe/" + chave + "-cte.xml";
  ASSERT_TRUE(fs::exists(arquivo));
  const std::string salvo = Texto(arquivo);
  EXPECT_NE(salvo.find("<cteProc"), std::string::npos);
  EXPECT_NE(salvo.find("<protCTe"), std::string::npos);
  if (TemXmlsec()) EXPECT_TRUE(XmlsecVerifica(salvo));
  const auto pedidos = Pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].servico, "CTeRecepcaoSincV4");
  EXPECT_EQ(pedidos[0].soapAction, "\"http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoSincV4/cteRecepcao\"");
  EXPECT_EQ(pedidos[0].corpo.find("cteCabecMsg"), std::string::npos);
  EXPECT_EQ(c.WebServices().Enviar().MsgUnZip.rfind("<CTe", 0), 0u);

  // Sent again: the authority already has the key.
  TMotorCTe outro;
  Configurar(outro);
  outro.Configuracoes().Arquivos().SetIniServicos(pasta + "/servicos.ini");
  outro.Configuracoes().Geral().SetSSLLib(TSSLLib::libOpenSSL);
  Conhecimento& de_novo = outro.Conhecimentos().Add();
  PreencherCTe(de_novo.CTe());
  de_novo.CTe().ide.nCT = 701;
  try {
    outro.Enviar(701);
    FAIL() << "duplicidade aceita";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Rejeição: Duplicidade de CT-e"), std::string::npos) << e.what();
  }
  EXPECT_EQ(outro.WebServices().Enviar().cStat, 204);
  EXPECT_NE(de_novo.CTe().procCTe.cStat, 100);
}

// A processed file is conferred with its layout's schema before it takes the document's place: an
// authority's protocol without verAplic, dhRecbto and digVal (all three required by procCTe_v4.00.xsd's
// protCTe) is refused, naming the document and the schema, and no cteProc is kept.
TEST_F(CTeWebServicesTeste, ProcessadoForaDoSchemaNaoEGuardado) {
  Conhecimento& d = Novo(702);
  Sefaz().cte.defineFalha(Falha::ProtocoloIncompleto);
  try {
    c.Enviar(702);
    FAIL() << "um cteProc fora do schema foi aceito";
  } catch (const std::exception& e) {
    const std::string texto = e.what();
    EXPECT_NE(texto.find("O XML processado do documento " + d.NumID() + " não confere com o schema procCTe_v4.00.xsd"),
              std::string::npos) << texto;
  }
  EXPECT_FALSE(Autorizado(d));
  EXPECT_EQ(d.XMLOriginal().find("<cteProc"), std::string::npos);
}

// CT-e OS and GTV-e go to their own synchronous services, each in its own package.
TEST_F(CTeWebServicesTeste, CTeOSEGTVeAutorizados) {
  struct {
    TModeloCTe modelo;
    void (*preencher)(TCTe&);
    const char* servico;
    const char* raiz;
  } casos[] = {{moCTeOS, &PreencherCTeOS, "CTeRecepcaoOSV4", "cteOSProc"},
               {moGTVe, &PreencherGTVe, "CTeRecepcaoGTVeV4", "GTVeProc"}};
  int n = 710;
  for (const auto& caso : casos) {
    Sefaz().cte.esquece();
    c.Conhecimentos().Clear();
    c.Configuracoes().Geral().SetModeloDF(caso.modelo);
    Conhecimento& d = Novo(++n, caso.preencher);
    ASSERT_TRUE(c.Enviar(n)) << caso.servico;
    EXPECT_EQ(d.CTe().procCTe.cStat, 100) << caso.servico << " " << c.WebServices().Enviar().Msg;
    EXPECT_NE(d.XMLOriginal().find(std::string("<") + caso.raiz), std::string::npos) << caso.servico;
    const auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].servico, caso.servico);
  }
}

// A 3.00 batch of two: received (103), still processing (105), then processed (104) with one
// document authorised and the other refused; the refused one is named in the message.
// The 3.00 layout's batch, whose processed schema the program's package (CT-e 4.00) does not carry:
// conferred here with a stand-in procCTe_v3.00.xsd that takes any cteProc, in a folder of the test's
// own. Without it the authorised document is not kept as processed, and the error names the file.
TEST_F(CTeWebServicesTeste, LoteAssincronoSemOSchemaDoProcessadoNaoGuardaNada) {
  c.Configuracoes().Geral().SetVersaoDF(ve300);
  Conhecimento& a = Novo(723, [](TCTe& d) { PreencherCTe(d, 3.00); });
  Sefaz().cte.defineProcessando(1);
  try {
    c.WebServices().Envia(16, false);
    ADD_FAILURE() << "kept without its schema";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("o schema procCTe_v3.00.xsd não foi encontrado"), std::string::npos) << e.what();
  }
  EXPECT_EQ(a.XMLOriginal().find("<cteProc"), std::string::npos);
}

TEST_F(CTeWebServicesTeste, LoteAssincronoComUmProtocoloRejeitado) {
  const std::string schemas = pasta + "/schemas-3.00/";
  fs::create_directories(schemas);
  std::ofstream(schemas + "procCTe_v3.00.xsd")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
         "targetNamespace=\"http://www.portalfiscal.inf.br/cte\" elementFormDefault=\"qualified\"><xs:element "
         "name=\"cteProc\"><xs:complexType><xs:sequence><xs:any processContents=\"skip\" maxOccurs=\"unbounded\"/>"
         "</xs:sequence><xs:anyAttribute processContents=\"skip\"/></xs:complexType></xs:element></xs:schema>";
  c.Configuracoes().Geral().SetVersaoDF(ve300);
  Conhecimento& a = Novo(721, [](TCTe& d) { PreencherCTe(d, 3.00); });
  Conhecimento& b = Novo(722, [](TCTe& d) { PreencherCTe(d, 3.00); });
  c.Configuracoes().Arquivos().SetPathSchemas(schemas);
  Sefaz().cte.defineResultado(722, 204);
  Sefaz().cte.defineProcessando(1);
  ASSERT_TRUE(c.WebServices().Envia(15, false));
  EXPECT_EQ(c.WebServices().Enviar().cStat, 103);
  EXPECT_FALSE(c.WebServices().Enviar().Recibo.empty());
  EXPECT_EQ(a.CTe().procCTe.cStat, 100);
  EXPECT_EQ(b.CTe().procCTe.cStat, 204);
  EXPECT_NE(a.XMLOriginal().find("<cteProc"), std::string::npos);
  EXPECT_EQ(b.XMLOriginal().find("<cteProc"), std::string::npos);
  const std::string msg = c.WebServices().Retorno().Msg;
  EXPECT_EQ(msg.rfind("Conhecimento(s) não confirmados:\r\n", 0), 0u) << msg;
  EXPECT_NE(msg.find("722->204-Rejeição: Duplicidade de CT-e"), std::string::npos) << msg;
  int consultas = 0;
  for (const auto& p : Pedidos()) {
    if (p.servico == "CteRetRecepcao") ++consultas;
    EXPECT_NE(p.corpo.find("cteCabecMsg"), std::string::npos) << p.servico;
  }
  EXPECT_EQ(consultas, 2);
  // The receipt asked alone answers the same protocols and leaves the documents as they are.
  TCTeRecibo& recibo = c.WebServices().Recibo();
  recibo.Recibo = c.WebServices().Enviar().Recibo;
  EXPECT_TRUE(recibo.Executar());
  EXPECT_EQ(recibo.CTeRetorno().ProtDFe.Count(), 2u);
  EXPECT_EQ(b.CTe().procCTe.cStat, 204);
  EXPECT_TRUE(fs::exists(pasta + "/ws/15-env-lot.xml") || !c.Configuracoes().Geral().Salvar);
}

// Two events on one key, each in its own request, answered differently, keep their own
// protocols and processed files; the consult then brings the document and both events: the
// CTeDFe file and one "-procEventoCTe.xml" per event, named by all the digits of the Id.
TEST_F(CTeWebServicesTeste, EventosProprioseConsultaComEventos) {
  Conhecimento& d = Novo(731);
  ASSERT_TRUE(c.Enviar(731));
  const std::string chave = d.NumID();
  CartaCorrecao(chave, 1, "PRESTACAO DE SERVICO");
  CartaCorrecao(chave, 2, "PRESTACAO DE SERVICO DE TRANSPORTE");
  Sefaz().cte.defineResultadoEvento(136);  // the first answered otherwise
  ASSERT_TRUE(c.EnviarEvento(9));
  const auto& ev = c.EventoCTe().Evento;
  ASSERT_EQ(ev.Count(), 2);
  EXPECT_EQ(ev[0].RetInfEvento.cStat, 136);
  EXPECT_EQ(ev[1].RetInfEvento.cStat, 135);
  EXPECT_FALSE(ev[0].RetInfEvento.nProt.empty());
  EXPECT_NE(ev[0].RetInfEvento.nProt, ev[1].RetInfEvento.nProt);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(ev[i].InfEvento.Id.size(), 55u);
    ASSERT_TRUE(fs::exists(ev[i].RetInfEvento.NomeArquivo)) << ev[i].RetInfEvento.NomeArquivo;
    EXPECT_EQ(fs::path(ev[i].RetInfEvento.NomeArquivo).filename().string(),
              qv::text::SoDigitos(ev[i].InfEvento.Id) + "-procEventoCTe.xml");
    if (TemXmlsec()) EXPECT_TRUE(XmlsecVerifica(Texto(ev[i].RetInfEvento.NomeArquivo), "infEvento"));
  }
  int eventos = 0;
  for (const auto& p : Pedidos())
    if (p.servico == "CTeRecepcaoEventoV4") {
      ++eventos;
      EXPECT_EQ(p.corpo.find("cteCabecMsg"), std::string::npos);
    }
  EXPECT_EQ(eventos, 2);
  // A third correction the authority takes: the consult then lists two linked events.
  c.EventoCTe().Evento.Clear();
  CartaCorrecao(chave, 3, "PRESTACAO DE SERVICO DE TRANSPORTE RODOVIARIO");
  ASSERT_TRUE(c.EnviarEvento(10));
  ASSERT_EQ(c.EventoCTe().Evento[0].RetInfEvento.cStat, 135);

  ASSERT_TRUE(c.Consultar({}, true));
  TCTeConsulta& con = c.WebServices().Consulta();
  EXPECT_EQ(con.cStat, 100);
  EXPECT_EQ(con.Protocolo, d.CTe().procCTe.nProt);
  EXPECT_EQ(con.Retorno().procEventoCTe.Count(), 2);  // the authority keeps the linked ones
  EXPECT_EQ(con.RetCTeDFe.rfind("<CTeDFe><procCTe versao=\"4.00\">", 0), 0u) << con.RetCTeDFe.substr(0, 200);
  EXPECT_TRUE(fs::exists(pasta + "/cte/11222333000181/CTe/" + chave + "-CTeDFe.xml"));
  // Every request as the real service wants it.
  for (const auto& p : Pedidos()) {
    EXPECT_EQ(p.contentType.rfind("application/soap+xml", 0), 0u) << p.servico << ": " << p.contentType;
    EXPECT_EQ(p.soapAction.rfind("\"http://www.portalfiscal.inf.br/cte/wsdl/" + p.servico + "/", 0), 0u) << p.soapAction;
    EXPECT_EQ(p.soapAction.back(), '"') << p.soapAction;
  }
  ASSERT_EQ(con.ArquivosEventos.size(), 2u);
  for (const std::string& arq : con.ArquivosEventos) {
    EXPECT_TRUE(fs::exists(arq)) << arq;
    // All 53 digits of the 4.00 Id: the sequence keeps its three.
    EXPECT_EQ(fs::path(arq).filename().string().size(), 53u + 18u) << arq;
  }
}

// The cancellation consults the key for its protocol, then registers the event; the consult
// answers 101 with the cancellation's protocol, and the document sent again is refused (218).
TEST_F(CTeWebServicesTeste, CancelamentoConsultaCanceladoEReenvioRecusado) {
  Conhecimento& d = Novo(741);
  ASSERT_TRUE(c.Enviar(741));
  const std::string chave = d.NumID();
  ASSERT_TRUE(c.Cancelamento("Servico nao foi prestado ao tomador", 3));
  const TRetInfEvento& ret = c.EventoCTe().Evento[0].RetInfEvento;
  EXPECT_EQ(ret.cStat, 135);
  EXPECT_EQ(Sefaz().cte.situacao(chave), 101);

  c.Consultar(chave);
  TCTeConsulta& con = c.WebServices().Consulta();
  EXPECT_EQ(con.cStat, 101);
  EXPECT_EQ(con.Protocolo, ret.nProt);

  // The 3.00 consult reads the cancellation group as well.
  c.Configuracoes().Geral().SetVersaoDF(ve300);
  c.Consultar(chave);
  EXPECT_EQ(con.cStat, 101);
  EXPECT_EQ(con.retCancCTe().cStat, 101);
  EXPECT_EQ(con.retCancCTe().nProt, ret.nProt);
  EXPECT_EQ(con.Protocolo, ret.nProt);
  EXPECT_EQ(Pedidos().back().servico, "CteConsulta");
  EXPECT_NE(Pedidos().back().corpo.find("<cUF>35</cUF>"), std::string::npos);  // the key's state in the header
  c.Configuracoes().Geral().SetVersaoDF(ve400);

  Conhecimento& de_novo = Novo(741);
  (void)de_novo;
  EXPECT_THROW(c.Enviar(741), std::exception);
  EXPECT_EQ(c.WebServices().Enviar().cStat, 218);
  EXPECT_EQ(c.WebServices().Enviar().xMotivo, "Rejeição: CT-e já está cancelado na base de dados da SEFAZ");
}

// A processed event is conferred with procEventoCTe_v4.00.xsd before it is kept: an answer whose
// retEventoCTe lacks verAplic and dhRegEvento (both required there) is refused, naming the event, and
// no procEventoCTe is kept.
TEST_F(CTeWebServicesTeste, EventoProcessadoForaDoSchemaNaoEGuardado) {
  const std::string chave =
      DFeUtil::GerarChaveAcesso(35, dfe::EncodeDate(2024, 4, 1), "11222333000181", 1, 742, 1, 12345678, 57);
  Sefaz().cte.autoriza(chave);
  Evento(chave, dfeConversao::teCancelamento).detEvento.xJust = "Servico nao foi prestado ao tomador";
  c.EventoCTe().Evento[0].InfEvento.detEvento.nProt = "135240000000001";
  Sefaz().cte.defineFalha(Falha::ProtocoloIncompleto);
  try {
    c.EnviarEvento(1);
    FAIL() << "um procEventoCTe fora do schema foi aceito";
  } catch (const std::exception& e) {
    // The event's Id: "ID", the cancellation's type 110111, the key and the sequence.
    const std::string texto = e.what();
    EXPECT_NE(texto.find("O XML processado do documento ID110111" + chave), std::string::npos) << texto;
    EXPECT_NE(texto.find("não confere com o schema procEventoCTe_v4.00.xsd"), std::string::npos) << texto;
  }
  for (int i = 0; i < c.EventoCTe().Evento.Count(); ++i)
    EXPECT_EQ(c.EventoCTe().Evento[i].RetInfEvento.XML.find("<procEventoCTe"), std::string::npos);
}

// Mato Grosso names the event's SOAP envelope "soap"; elsewhere "soap12". Neither has a header.
TEST_F(CTeWebServicesTeste, EnvelopeDoEventoEmMatoGrosso) {
  const std::string chave =
      DFeUtil::GerarChaveAcesso(35, dfe::EncodeDate(2024, 4, 1), "11222333000181", 1, 751, 1, 12345678, 57);
  Sefaz().cte.autoriza(chave);
  c.Configuracoes().WebServices().SetUF("MT");
  Evento(chave, dfeConversao::teCancelamento).detEvento.xJust = "Servico nao foi prestado ao tomador";
  c.EventoCTe().Evento[0].InfEvento.detEvento.nProt = "135240000000001";
  ASSERT_TRUE(c.EnviarEvento(1));
  const auto pedidos = Pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_NE(pedidos[0].corpo.find("<soap:Envelope"), std::string::npos) << pedidos[0].corpo.substr(0, 300);
  EXPECT_EQ(pedidos[0].corpo.find("soap:Header"), std::string::npos);
}

// EPEC goes to the national event address; the cancellation to the state's.
TEST_F(CTeWebServicesTeste, EPECNoEnderecoNacional) {
  const std::string chave =
      DFeUtil::GerarChaveAcesso(35, dfe::EncodeDate(2024, 4, 1), "11222333000181", 1, 761, 4, 12345678, 57);
  TDetEvento& d = Evento(chave, dfeConversao::teEPEC).detEvento;
  d.xJust = "Falha de comunicacao com a autorizadora";
  d.vICMS = *Currency::Parse("120.00");
  d.vTPrest = *Currency::Parse("1000.00");
  d.vCarga = *Currency::Parse("25000.00");
  d.toma = tmDestinatario;
  d.UF = "SP";
  d.CNPJCPF = "04252011000110";
  d.IE = "ISENTO";
  d.modal = dfeConversao::mdRodoviario;
  d.UFIni = "SP";
  d.UFFim = "RJ";
  d.tpCTe = tcNormal;
  d.dhEmi = dfe::EncodeDateTime(2024, 4, 10, 8, 0, 0);
  ASSERT_TRUE(c.EnviarEvento(2)) << c.WebServices().EnvEvento().Msg;
  EXPECT_EQ(c.EventoCTe().Evento[0].RetInfEvento.cStat, 136);
  const auto pedidos = Pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].servico, "CTeRecepcaoEventoAN");
}

// What the component refuses before anything is sent.
TEST_F(CTeWebServicesTeste, RecusasAntesDeEnviar) {
  const std::string chave =
      DFeUtil::GerarChaveAcesso(35, dfe::EncodeDate(2024, 4, 1), "11222333000181", 1, 771, 1, 12345678, 57);
  struct {
    const char* nome;
    std::function<void(CTeWebServicesTeste&)> agir;
    std::string mensagem;
  } casos[] = {
      {"21 eventos",
       [&](CTeWebServicesTeste& t) {
         for (int i = 1; i <= 21; ++i) t.CartaCorrecao(chave, i, "PRESTACAO DE SERVICO");
         t.c.EnviarEvento(1);
       },
       "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21"},
      {"dois CT-e sincronos",
       [](CTeWebServicesTeste& t) {
         t.Novo(772);
         t.Novo(773);
         t.c.Enviar(772, false, true);
       },
       "ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. Quantidade atual: 2"},
      {"51 CT-e num lote",
       [](CTeWebServicesTeste& t) {
         t.c.Configuracoes().Geral().SetVersaoDF(ve300);
         for (int i = 0; i < 51; ++i) t.Novo(800 + i, [](TCTe& d) { PreencherCTe(d, 3.00); });
         t.c.Enviar(1, false, false);
       },
       "ERRO: Conjunto de CT-e transmitidos (máximo de 50 CT-e) excedido. Quantidade atual: 51"},
      {"mensagem de 512.001 caracteres",
       [](CTeWebServicesTeste& t) {
         Conhecimento& d = t.Novo(774);
         d.CTe().ide.tpAmb = dfeConversao::taHomologacao;
         d.SetXMLAssinado("<CTe>" + std::string(512001 - 11, 'x') + "</CTe>");
         t.c.WebServices().Envia(1, true);
       },
       "Tamanho do XML de Dados superior a 500 KB. Tamanho atual: 500 KB"},
      {"inutilização na 4.00",
       [](CTeWebServicesTeste& t) {
         t.c.Inutilizar("11.222.333/0001-81", "Numeracao pulada por falha do sistema", 2024, 1, 10, 12);
       },
       "A partir da versão 4.00 o serviço de Inutilização foi descontinuado."},
  };
  for (const auto& caso : casos) {
    Sefaz().cte.esquece();
    c.Conhecimentos().Clear();
    c.EventoCTe().Evento.Clear();
    try {
      caso.agir(*this);
      ADD_FAILURE() << caso.nome << ": nada recusado";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(caso.mensagem), std::string::npos) << caso.nome << ": " << e.what();
    }
    EXPECT_TRUE(Pedidos().empty()) << caso.nome;
    c.Configuracoes().Geral().SetVersaoDF(ve400);
  }
}

// A cancellation the authority refuses keeps the cause and adds the authority's reason.
TEST_F(CTeWebServicesTeste, CancelamentoRecusadoComMotivo) {
  Conhecimento& d = Novo(742);
  ASSERT_TRUE(c.Enviar(742));
  (void)d;
  Sefaz().cte.defineResultadoEvento(218);
  try {
    c.Cancelamento("Servico nao foi prestado ao tomador", 4);
    FAIL() << "cancelamento aceito";
  } catch (const ECTeException& e) {
    EXPECT_NE(std::string(e.what()).find("Rejeição: CT-e já está cancelado na base de dados da SEFAZ"),
              std::string::npos) << e.what();
  }
  EXPECT_EQ(Sefaz().cte.situacao(d.NumID()), 100);
}

// A message of exactly 512,000 characters still goes.
TEST_F(CTeWebServicesTeste, MensagemNoLimiteEnviada) {
  Conhecimento& d = Novo(775);
  d.CTe().ide.tpAmb = dfeConversao::taHomologacao;
  d.SetXMLAssinado("<CTe>" + std::string(512000 - 11, 'x') + "</CTe>");
  EXPECT_THROW(c.WebServices().Envia(1, true), std::exception);  // the authority refuses its content
  EXPECT_EQ(Pedidos().size(), 1u);
}

// A signed document changed after signing is refused with its code, and nothing is authorised.
TEST_F(CTeWebServicesTeste, AssinaturaAdulteradaRecusada) {
  Conhecimento& d = Novo(781);
  d.Assinar();
  std::string xml = d.XMLAssinado();
  xml.replace(xml.find("EMPRESA TESTE LTDA"), 18, "EMPRESA TESTA LTDA");
  d.SetXMLAssinado(xml);
  EXPECT_THROW(c.WebServices().Envia(1, true), std::exception);
  EXPECT_EQ(c.WebServices().Enviar().cStat, 297);
  EXPECT_EQ(Sefaz().cte.situacao(d.NumID()), 0);
  EXPECT_FALSE(Autorizado(d));
}

// Transport failures in Portuguese; nothing is saved as authorised.
TEST_F(CTeWebServicesTeste, FalhasDeTransporteEmPortugues) {
  struct {
    Falha falha;
    const char* texto;
  } casos[] = {{Falha::Demora, "Tempo limite de resposta da SEFAZ esgotado."},
               {Falha::Erro500, "O serviço da SEFAZ respondeu com erro (HTTP 500)."},
               {Falha::SemResultado, "Erro ao obter resposta do webservice."}};
  int n = 790;
  for (const auto& caso : casos) {
    Sefaz().cte.esquece();
    c.Conhecimentos().Clear();
    c.Configuracoes().WebServices().SetTimeOut(1000);
    Sefaz().cte.defineFalha(caso.falha, 3000);
    Conhecimento& d = Novo(++n);
    try {
      c.Enviar(n);
      ADD_FAILURE() << caso.texto;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(caso.texto), std::string::npos) << e.what();
    }
    EXPECT_EQ(c.WebServices().Enviar().cStat, 0);
    EXPECT_NE(d.CTe().procCTe.cStat, 100);
    EXPECT_FALSE(Autorizado(d));
  }
}

// TLS with a server the workstation does not trust is refused in Portuguese.
TEST_F(CTeWebServicesTeste, TLSRecusado) {
  TDFeHttpCurl::SetArquivoCA(Sefaz().pasta + "/clientes.pem");
  bool falhou = false;
  try {
    c.WebServices().StatusServico().Executar();
  } catch (const std::exception& e) {
    falhou = true;
    EXPECT_NE(std::string(e.what()).find("Conexão segura com a SEFAZ recusada"), std::string::npos) << e.what();
  }
  TDFeHttpCurl::SetArquivoCA(Sefaz().pasta + "/cert.pem");
  EXPECT_TRUE(falhou);
}

// Distribution: a CT-e, a CT-e OS, a GTV-e and an event get their files; a schema the engine
// does not know is kept raw and not saved.
TEST_F(CTeWebServicesTeste, DistribuicaoPorTipoDeDocumento) {
  const auto proc = [](const char* raiz, const std::string& chave) {
    return std::string("<") + raiz + " versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe><infCte Id=\"CTe" +
           chave + "\" versao=\"4.00\"><ide><dhEmi>2024-04-10T10:30:00-03:00</dhEmi></ide><emit><CNPJ>11222333000181</CNPJ>"
           "<IE>111222333444</IE><xNome>EMPRESA</xNome></emit></infCte></CTe></" + raiz + ">";
  };
  const auto chave = [](int n, int modelo) {
    return DFeUtil::GerarChaveAcesso(35, dfe::EncodeDate(2024, 4, 1), "11222333000181", 1, n, 1, 12345678, modelo);
  };
  Sefaz().cte.distribui("procCTe_v4.00.xsd", proc("cteProc", chave(801, 57)));
  Sefaz().cte.distribui("procCTeOS_v4.00.xsd", proc("cteOSProc", chave(802, 67)));
  Sefaz().cte.distribui("procGTVe_v4.00.xsd", proc("GTVeProc", chave(803, 64)));
  Sefaz().cte.distribui("procEventoCTe_v4.00.xsd",
                        "<procEventoCTe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><eventoCTe versao=\"4.00\">"
                        "<infEvento Id=\"ID110111" + chave(801, 57) + "001\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb>"
                        "<CNPJ>11222333000181</CNPJ><chCTe>" + chave(801, 57) + "</chCTe><dhEvento>2024-04-10T11:00:00-03:00"
                        "</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento></infEvento></eventoCTe>"
                        "</procEventoCTe>");
  Sefaz().cte.distribui("resNovo_v9.00.xsd", "<resNovo><x>1</x></resNovo>");
  // A key that is no key names no file, whatever it holds.
  Sefaz().cte.distribui("procCTe_v4.00.xsd", proc("cteProc", "../../../../tmp/x" + std::string(27, '1')));
  ASSERT_TRUE(c.DistribuicaoDFePorUltNSU(35, "11222333000181", "0"));
  TDistribuicaoDFe& d = c.WebServices().DistribuicaoDFe();
  ASSERT_EQ(d.retDistDFeInt().docZip.size(), 6u);
  ASSERT_EQ(d.ListaArqs.size(), 4u);
  EXPECT_EQ(d.ListaArqs[0], chave(801, 57) + "-cte.xml");
  EXPECT_EQ(d.ListaArqs[1], chave(802, 67) + "-cte.xml");
  EXPECT_EQ(d.ListaArqs[2], chave(803, 64) + "-cte.xml");
  EXPECT_EQ(d.ListaArqs[3], "110111" + chave(801, 57) + "001-procEventoCTe.xml");
  EXPECT_TRUE(d.retDistDFeInt().docZip[4]->NomeArq.empty());
  EXPECT_TRUE(d.retDistDFeInt().docZip[5]->NomeArq.empty());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(fs::exists(d.retDistDFeInt().docZip[i]->NomeArq)) << i;
  const auto pedidos = Pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_NE(pedidos[0].corpo.find("<ultNSU>000000000000000</ultNSU>"), std::string::npos) << pedidos[0].corpo;
  EXPECT_THROW(c.DistribuicaoDFePorChaveCTe(35, "11222333000181", chave(801, 57)), std::exception);
}

// The registry query goes to the registry the NF-e shares, in its own envelope without header.
TEST_F(CTeWebServicesTeste, ConsultaCadastro) {
  TCTeConsultaCadastro& cad = c.WebServices().ConsultaCadastro();
  cad.SetIE("110042490114");
  cad.SetCNPJ("04252011000110");
  EXPECT_TRUE(cad.IE().empty());
  cad.UF = "SP";
  ASSERT_TRUE(cad.Executar()) << cad.Msg;
  EXPECT_EQ(cad.cStat, 111);
  ASSERT_EQ(cad.RetConsCad().InfCad.Count(), 1u);
  EXPECT_EQ(cad.RetConsCad().InfCad[0].indCredCTe, 4);
  cad.SetCNPJ("04252011000111");
  EXPECT_FALSE(cad.Executar());
  EXPECT_EQ(cad.cStat, 259);
}

// The QR code of the package's pattern, with "&sign=" only in EPEC and FS-DA.
TEST(CTeEnderecos, QRCodeNoPadraoDoPacote) {
  TMotorCTe c;
  Configurar(c);
  const std::regex padrao(
      "((HTTPS?|https?)://.*\\?chCTe=[0-9]{6}[A-Z0-9]{12}[0-9]{26}&tpAmb=[1-2](&sign=[!-~][ -~]*[!-~]|[!-~])?)");
  const std::string chave =
      DFeUtil::GerarChaveAcesso(35, dfe::EncodeDate(2024, 4, 1), "11222333000181", 1, 1, 1, 12345678, 57);
  const std::string normal = c.GetURLQRCode(35, dfeConversao::taHomologacao, dfeConversao::teNormal, chave, 4.00);
  const std::string epec = c.GetURLQRCode(35, dfeConversao::taHomologacao, dfeConversao::teDPEC, chave, 4.00);
  EXPECT_TRUE(std::regex_match(normal, padrao)) << normal;
  EXPECT_TRUE(std::regex_match(epec, padrao)) << epec;
  EXPECT_EQ(normal.find("&sign="), std::string::npos);
  ASSERT_NE(epec.find("&sign="), std::string::npos);
  EXPECT_TRUE(qv::data::base64::Decode(epec.substr(epec.find("&sign=") + 6)).has_value());
  EXPECT_EQ(c.GetURLConsulta(35, dfeConversao::taHomologacao), "https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta");
  // In homologation, SVC-SP of Paraná takes the contingency's page.
  const std::string ini = ssltest::PastaTemp() + "/servicos-svc.ini";
  ssltest::GravarArquivo(ini, "[CTe_PR_H]\nURL-QRCode=https://pr.example/qr\n[CTe_SVC-SP_H]\nURL-QRCode=https://svcsp.example/qr\n");
  TMotorCTe svc;
  Configurar(svc);
  svc.Configuracoes().Arquivos().SetIniServicos(ini);
  svc.Configuracoes().Geral().FormaEmissao = dfeConversao::teSVCSP;
  EXPECT_EQ(svc.GetURLQRCode(41, dfeConversao::taHomologacao, dfeConversao::teSVCSP, chave, 4.00)
                .rfind("https://svcsp.example/qr?", 0),
            0u);
  EXPECT_EQ(svc.GetURLQRCode(41, dfeConversao::taHomologacao, dfeConversao::teNormal, chave, 4.00)
                .rfind("https://pr.example/qr?", 0),
            0u);
}

// The place of the service addresses by emission form and state.
TEST(CTeEnderecos, LocalDoServicoPorEstado) {
  struct {
    dfeConversao::TpcnTipoEmissao forma;
    const char* uf;
    const char* local;
  } casos[] = {
      {dfeConversao::teNormal, "PR", "PR"},      {dfeConversao::teSVCSP, "PR", "SVC-SP"},
      {dfeConversao::teSVCRS, "SP", "SVC-RS"},   {dfeConversao::teSVCAN, "SP", "SVC-AN"},
      {dfeConversao::teDPEC, "SP", "SVC-RS"},    {dfeConversao::teDPEC, "MT", "SVC-RS"},
      {dfeConversao::teDPEC, "PE", "SVC-RS"},    {dfeConversao::teDPEC, "MS", "SVC-RS"},
      {dfeConversao::teDPEC, "MG", "SVC-SP"},    {dfeConversao::teDPEC, "RS", "SVC-SP"},
      {dfeConversao::teDPEC, "DF", "SVC-SP"},    {dfeConversao::teContingencia, "BA", "BA"},
  };
  for (const auto& caso : casos) {
    TMotorCTe c;
    Configurar(c);
    c.Configuracoes().WebServices().SetUF(caso.uf);
    c.Configuracoes().Geral().FormaEmissao = caso.forma;
    EXPECT_EQ(c.LocalDoServico(), caso.local) << caso.uf << " " << static_cast<int>(caso.forma);
  }
}

// The contingency key of the fixture in FS-DA: the sender's state, form 5, its CNPJ, the value in
// cents, ICMS of its own and none of another state, the day and the modulo-11 digit; abroad, 99
// and fourteen zeros.
TEST(CTeEnderecos, ChaveDeContingencia) {
  TMotorCTe c;
  Configurar(c);
  TCTe doc;
  PreencherCTe(doc);
  doc.ide.tpEmis = dfeConversao::teFSDA;
  EXPECT_EQ(c.GerarChaveContingencia(doc), "355042520110001100000000012345612105");
  doc.rem.enderReme.UF = "EX";
  EXPECT_EQ(c.GerarChaveContingencia(doc), "995000000000000000000000012345612105");
  doc.rem.enderReme.UF = "SP";
  doc.ide.tpEmis = dfeConversao::teNormal;
  EXPECT_EQ(c.GerarChaveContingencia(doc).substr(0, 3), "350");
}

// Mailing shows its status and leaves the component idle even when it fails; the event batch
// goes to a stream as its text, written first when it has none.
TEST(CTeComponente, EmailEStreamDoEvento) {
  TMotorCTe c;
  Configurar(c);
  std::vector<TStatusMotorCTe> vistos;
  c.OnStatusChange = [&](TMotorDFe&) { vistos.push_back(c.Status()); };
  EXPECT_THROW(c.EnviarEmail("a@b.com.br", "CT-e"), std::exception);  // no mail component linked
  EXPECT_EQ(vistos, (std::vector<TStatusMotorCTe>{stCTeEmail, stCTeIdle}));
  TInfEvento& e = c.EventoCTe().Evento.New().InfEvento;
  e.tpEvento = dfeConversao::teCancelamento;
  e.chCTe = DFeUtil::GerarChaveAcesso(35, dfe::EncodeDate(2024, 4, 1), "11222333000181", 1, 1, 1, 12345678, 57);
  e.detEvento.xJust = "Servico nao foi prestado ao tomador";
  std::ostringstream saida;
  EXPECT_TRUE(c.GravarStream(saida));
  EXPECT_EQ(saida.str(), c.EventoCTe().XML);
  EXPECT_EQ(saida.str().rfind("<eventoCTe", 0), 0u) << saida.str();
}

}  // namespace
}  // namespace cte::teste
