// CT-e events sent over HTTPS with the client certificate to the local authority, which checks
// them as the real service does: the event package, the signature, the key's check digit, the Id,
// the detail's own schema and duplicates.
#include "engines/cte/EventoCTe.h"
#include "engines/cte/RetEventoCTe.h"
#include "engines/cte/MotorCTe.h"
#include "engines/cte/tests/CTeTestUtil.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"
#include "engines/core/dfe/DfeEvent.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "platform/text/Texto.h"
#include "standins/FakeSefaz.h"
#include "standins/FakeSefazCTe.h"

#include <gtest/gtest.h>

#include <memory>

namespace cte {
namespace {

namespace dc = dfeConversao;

const std::string kServico = "http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoEventoV4";

std::string ChaveCTe(int numero) {
  return DFeUtil::GerarChaveAcesso(35, dfe::EncodeDate(2026, 12, 1), "11222333000181", 1, numero, 1, 12345678, 57);
}

class EventoCTeServico : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    const std::string pasta = ssltest::PastaTemp() + "/sefaz-cte";
    const auto servidor = ssltest::ServidorLoopback(7431);
    ssltest::GravarArquivo(pasta + "/cert.pem", servidor.certPem);
    ssltest::GravarArquivo(pasta + "/chave.pem", servidor.chavePem);
    ssltest::GravarArquivo(pasta + "/clientes.pem", ssltest::Padrao().certPem);
    sefaz = new qvfakes::FakeSefaz(pasta + "/cert.pem", pasta + "/chave.pem", pasta + "/clientes.pem", pasta);
    autoridade = new qvfakes::AutoridadeCTe(QV_CTE_SCHEMAS);
    autoridade->instala(*sefaz);
    porta = sefaz->start();
    dfe::TDFeHttpCurl::SetArquivoCA(pasta + "/cert.pem");
  }
  static void TearDownTestSuite() {
    sefaz->stop();
    delete autoridade;
    delete sefaz;
  }
  void SetUp() override {
    teste::Configurar(comp);
    // The workstation's transport, the one the NF-e uses against the same authority.
    comp.Configuracoes().Geral().SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
  }

  std::string Url() const { return "https://127.0.0.1:" + std::to_string(porta) + "/cte/CTeRecepcaoEventoV4"; }

  // The signed event in its SOAP 1.2 body, no header in 4.00.
  std::string Envelope(const std::string& evento) const {
    return "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><cteDadosMsg "
           "xmlns=\"" + kServico + "\">" + qv::text::SemDeclaracaoXml(evento) + "</cteDadosMsg></soap12:Body>"
           "</soap12:Envelope>";
  }

  std::string Assinar(TEventoCTe& lote) {
    EXPECT_TRUE(lote.GerarXML()) << lote.Gerador().ListaDeAlertas.size();
    return comp.SSL().Assinar(lote.Gerador().ArquivoFormatoXML, "eventoCTe", "infEvento");
  }

  // Sends the signed event and reads the answer out of its result element.
  std::string Enviar(const std::string& assinado, TRetEventoCTe& ret) {
    const std::string resposta = comp.SSL().Enviar(Envelope(assinado), Url(), kServico + "/cteRecepcaoEvento");
    const std::string retorno = dfe::ExtrairElemento(resposta, "retEventoCTe");
    ret.Leitor().Arquivo = retorno;
    EXPECT_TRUE(ret.LerXml()) << resposta;
    return retorno;
  }

  static TInfEvento& Cancelamento(TEventoCTe& lote, const std::string& chave, int seq = 1) {
    TInfEvento& e = lote.Evento.New().InfEvento;
    e.tpEvento = dc::teCancelamento;
    e.chCTe = chave;
    e.CNPJ = "11222333000181";
    e.tpAmb = dc::taHomologacao;
    e.dhEvento = dfe::EncodeDateTime(2026, 12, 2, 10, 30, 0);
    e.nSeqEvento = seq;
    e.detEvento.nProt = "135260000000001";
    e.detEvento.xJust = "Servico nao foi prestado ao tomador";
    return e;
  }

  TMotorCTe comp;
  static inline qvfakes::FakeSefaz* sefaz = nullptr;
  static inline qvfakes::AutoridadeCTe* autoridade = nullptr;
  static inline int porta = 0;
};

// Registered and linked to an authorised key, then the same event again is a duplicate; the
// processed event joins the signed request and the answer and verifies with xmlsec1.
TEST_F(EventoCTeServico, RegistradoEDuplicadoComProcessadoVerificado) {
  const std::string chave = ChaveCTe(501);
  autoridade->autoriza(chave);
  TEventoCTe lote;
  TInfEvento& e = Cancelamento(lote, chave);
  const std::string assinado = Assinar(lote);
  TRetEventoCTe ret;
  const std::string retorno = Enviar(assinado, ret);
  ASSERT_EQ(ret.retEvento.Count(), 1);
  const TRetInfEvento& r = ret.retEvento[0].RetInfEvento;
  EXPECT_EQ(r.cStat, 135) << r.xMotivo;
  EXPECT_EQ(r.xMotivo, "Evento registrado e vinculado a CT-e");
  EXPECT_EQ(r.chCTe, chave);
  EXPECT_EQ(r.tpEvento, dc::teCancelamento);
  EXPECT_EQ(r.nProt.size(), 15u);

  const std::string proc = dfe::ProcEventoBuilder::Montar(dfe::CTeKind, "4.00", assinado, 0, retorno, 0);
  EXPECT_EQ(proc.substr(0, 14), "<procEventoCTe") << proc;
  if (teste::TemXmlsec()) EXPECT_TRUE(teste::XmlsecVerifica(proc, "infEvento")) << proc;
  TEventoCTe lido;
  ASSERT_TRUE(lido.LerXMLFromString(proc));
  EXPECT_EQ(lido.Evento[0].InfEvento.Id, e.Id);
  EXPECT_EQ(lido.Evento[0].RetInfEvento.nProt, r.nProt);

  TRetEventoCTe repetido;
  Enviar(assinado, repetido);
  EXPECT_EQ(repetido.cStat, 631);
  EXPECT_EQ(repetido.xMotivo, "Rejeição: Duplicidade de evento");
  EXPECT_TRUE(repetido.retEvento[0].RetInfEvento.nProt.empty());
}

// Two events on one key, each in its own request, keep their own protocols; an unknown key is
// registered but not linked.
TEST_F(EventoCTeServico, DoisEventosNaMesmaChaveComProtocolosProprios) {
  const std::string chave = ChaveCTe(502);
  autoridade->autoriza(chave);
  std::string protocolos[2];
  for (int seq = 1; seq <= 2; ++seq) {
    TEventoCTe lote;
    TInfEvento& e = lote.Evento.New().InfEvento;
    e.tpEvento = dc::teCCe;
    e.chCTe = chave;
    e.CNPJ = "11222333000181";
    e.dhEvento = dfe::EncodeDateTime(2026, 12, 2, 11, seq, 0);
    e.nSeqEvento = seq;
    TInfCorrecaoCollectionItem& c = e.detEvento.infCorrecao.New();
    c.grupoAlterado = "ide";
    c.campoAlterado = "natOp";
    c.valorAlterado = seq == 1 ? "PRESTACAO DE SERVICO" : "PRESTACAO DE SERVICO DE TRANSPORTE";
    e.detEvento.SetxCondUso("");
    TRetEventoCTe ret;
    Enviar(Assinar(lote), ret);
    EXPECT_EQ(ret.cStat, 135);
    protocolos[seq - 1] = ret.retEvento[0].RetInfEvento.nProt;
    EXPECT_EQ(ret.retEvento[0].RetInfEvento.nSeqEvento, seq);
  }
  EXPECT_FALSE(protocolos[0].empty());
  EXPECT_NE(protocolos[0], protocolos[1]);

  TEventoCTe desconhecido;
  Cancelamento(desconhecido, ChaveCTe(503));
  TRetEventoCTe ret;
  Enviar(Assinar(desconhecido), ret);
  EXPECT_EQ(ret.cStat, 136);
}

// What the real service refuses, each with its own code and nothing registered.
TEST_F(EventoCTeServico, RecusasDoServico) {
  struct {
    const char* nome;
    int cStat;
    std::function<std::string(EventoCTeServico&)> montar;
  } casos[] = {
      {"assinatura adulterada", 297,
       [](EventoCTeServico& t) {
         TEventoCTe lote;
         Cancelamento(lote, ChaveCTe(601));
         std::string s = t.Assinar(lote);
         s.replace(s.find("Servico nao foi"), 15, "Servico nao era");
         return s;
       }},
      {"fora do pacote", 225,
       [](EventoCTeServico& t) {
         TEventoCTe lote;
         Cancelamento(lote, ChaveCTe(602));
         lote.GerarXML();
         std::string x = lote.Gerador().ArquivoFormatoXML;
         x.replace(x.find("<tpAmb>"), 0, "<extra>1</extra>");
         return t.comp.SSL().Assinar(x, "eventoCTe", "infEvento");
       }},
      {"digito da chave", 236,
       [](EventoCTeServico& t) {
         TEventoCTe lote;
         std::string chave = ChaveCTe(603);
         chave.back() = chave.back() == '9' ? '0' : static_cast<char>(chave.back() + 1);
         Cancelamento(lote, chave);
         lote.GerarXML();  // the writer's own alert is no barrier to sending it
         return t.comp.SSL().Assinar(lote.Gerador().ArquivoFormatoXML, "eventoCTe", "infEvento");
       }},
      {"detalhe fora do seu esquema", 630,
       [](EventoCTeServico& t) {
         TEventoCTe lote;
         Cancelamento(lote, ChaveCTe(604)).detEvento.nProt = "ABC";
         lote.GerarXML();
         return t.comp.SSL().Assinar(lote.Gerador().ArquivoFormatoXML, "eventoCTe", "infEvento");
       }},
  };
  for (const auto& c : casos) {
    const int antes = autoridade->eventos();
    TRetEventoCTe ret;
    Enviar(c.montar(*this), ret);
    EXPECT_EQ(ret.cStat, c.cStat) << c.nome << ": " << ret.xMotivo;
    EXPECT_TRUE(ret.retEvento[0].RetInfEvento.nProt.empty()) << c.nome;
    // Schema and signature are refused before the rules; the rest reach them.
    EXPECT_EQ(autoridade->eventos() - antes, c.cStat == 297 || c.cStat == 225 ? 0 : 1) << c.nome;
  }
}

}  // namespace
}  // namespace cte
