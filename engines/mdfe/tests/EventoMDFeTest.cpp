/*
 * Follows MDF-e events from filled fields to signed XML, through the answer and the joined
 * document, and back from XML and INI text. Basico fills the header and a kCasos entry the detail;
 * only then may Assinado run, because it generates the XML and signs it. The results are validated
 * against the XSD schemas, and where xmlsec1 is installed that tool verifies signatures as a
 * second opinion.
 */
#include "engines/mdfe/EventoMDFe.h"

#include "engines/core/DFeUtil.h"
#include "engines/core/Gerador.h"
#include "engines/core/dfe/DfeEvent.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "engines/mdfe/tests/MDFeFixtures.h"
#include "engines/mdfe/tests/MotorMDFeTestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace mdfe::teste {
namespace evento {

using pmdfeEventoMDFe::TInfEvento;

// The published example key of the MDF-e event Ids.
constexpr const char* kChave = "35240411222333000181580010000000011123456780";
constexpr const char* kProt = "935240000000001";

// The shell reports whether xmlsec1 can be found. Where it is missing, the tests skip that one
// check and still run the rest.
bool TemXmlsec() { return std::system("command -v xmlsec1 >/dev/null 2>&1") == 0; }

// Fills what every event type shares and leaves detEvento alone. The date and time matter later:
// one test expects them in the XML with the offset -03:00.
void Basico(TInfEvento& e, TpcnTpEvento tipo, int seq = 1) {
  e.chMDFe = kChave;
  e.tpAmb = taHomologacao;
  e.CNPJCPF = kCNPJEmit;
  e.dhEvento = dfe::EncodeDateTime(2024, 4, 11, 9, 30, 0);
  e.tpEvento = tipo;
  e.nSeqEvento = seq;
}

// With prazo the contract of 1500 is due in one instalment of the same amount; without it the
// payment is at sight and no infPrazo is added.
void Pagamento(pmdfeMDFe::TinfPagCollectionItem& p, bool prazo) {
  p.xNome = "CONTRATANTE DE FRETE LTDA";
  p.CNPJCPF = kCNPJOutro;
  auto& c = p.Comp.New();
  c.tpComp = tcValePedagio;
  c.vComp = qv::data::Currency::FromDouble(150.25);
  p.vContrato = qv::data::Currency::FromDouble(1500);
  p.indPag = prazo ? ipPrazo : ipVista;
  if (prazo) {
    auto& pz = p.infPrazo.New();
    pz.nParcela = 1;
    pz.dVenc = dfe::EncodeDate(2024, 5, 10);
    pz.vParcela = qv::data::Currency::FromDouble(1500);
  }
  p.infBanc.PIX = "financeiro@contratante.com.br";
}

// The detail is filled by a function because each type uses other fields of the same structure.
struct Caso {
  TpcnTpEvento tipo;
  std::function<void(pmdfeEventoMDFe::TDetEvento&)> detalhe;
};

// Order matters: other tests take the cancellation as entry 0 and the closing as entry 1, so new
// types belong at the end.
const Caso kCasos[] = {
    {teCancelamento, [](auto& d) {
       d.nProt = kProt;
       d.xJust = "Manifesto emitido com o veículo errado";
     }},
    {teEncerramento, [](auto& d) {
       d.nProt = kProt;
       d.dtEnc = dfe::EncodeDate(2024, 4, 11);
       d.cUF = 33;
       d.cMun = 3304557;
       d.indEncPorTerceiro = tiSim;
     }},
    {teInclusaoCondutor, [](auto& d) {
       d.xNome = "JOSÉ DA SILVA";
       d.CPF = kCPF;
     }},
    {teInclusaoDFe, [](auto& d) {
       d.nProt = kProt;
       d.cMunCarrega = kSaoPaulo;
       d.xMunCarrega = "São Paulo";
       auto& doc = d.infDoc.New();
       doc.cMunDescarga = 3304557;
       doc.xMunDescarga = "Rio de Janeiro";
       doc.chNFe = ChaveDe(55, 7);
     }},
    {tePagamentoOperacao, [](auto& d) {
       d.nProt = kProt;
       d.infViagens.qtdViagens = 1;
       d.infViagens.nroViagem = 1;
       // The instalment form is used here and the cash form in the last entry, so both shapes of
       // payment meet the schema.
       Pagamento(d.infPag.New(), true);
     }},
    {teConfirmaServMDFe, [](auto& d) { d.nProt = kProt; }},
    {teAlteracaoPagtoServMDFe, [](auto& d) {
       d.nProt = kProt;
       Pagamento(d.infPag.New(), false);
     }},
};

class EventoMDFeTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta = ConfigurarComponente(c);
    FusoPorEstado();
  }

  // GerarXML has to come first, as it writes the text that is then signed over infEvento. A failed
  // generation is reported with its number of alerts, but signing is still tried.
  std::string Assinado(TEventoMDFe& ev) {
    EXPECT_TRUE(ev.GerarXML()) << ev.Gerador().ListaDeAlertas.size();
    return c.SSL().Assinar(ev.Gerador().ArquivoFormatoXML, "eventoMDFe", "infEvento");
  }

  // Turns "eventoMDFe" into the path of eventoMDFe_v3.00.xsd in the schema folder.
  std::string Schema(const std::string& nome) { return std::string(QV_MDFE_SCHEMAS) + "/" + nome + "_v3.00.xsd"; }

  TMotorMDFe c;
  std::string pasta;
};

TEST_F(EventoMDFeTeste, OsSeteGruposValidosNosSchemasEVerificadosPeloXmlsec) {
  // Asked once before the loop, since each question starts a shell.
  const bool xmlsec = TemXmlsec();
  for (const Caso& caso : kCasos) {
    SCOPED_TRACE(TInfEvento::DescricaoTipoEvento(caso.tipo));
    TEventoMDFe ev;
    TInfEvento& e = ev.Evento.New().InfEvento;
    Basico(e, caso.tipo);
    caso.detalhe(e.detEvento);
    const std::string xml = Assinado(ev);
    std::string msg;
    EXPECT_TRUE(c.SSL().Validar(xml, Schema("eventoMDFe"), msg)) << msg << "\n" << xml;
    // The detail group is cut out and validated against the schema of its own type, apart from the
    // validation of the whole event above.
    const std::string det = pmdfeEventoMDFe::DetalheDoEvento(xml, caso.tipo);
    // Stops the test here, because an empty detail would make the validation below meaningless.
    ASSERT_FALSE(det.empty());
    EXPECT_TRUE(c.SSL().Validar(det, Schema(pmdfeEventoMDFe::SchemaDoEvento(caso.tipo)), msg)) << msg << "\n" << det;
    EXPECT_TRUE(c.SSL().VerificarAssinatura(xml, msg, "infEvento")) << msg;
    if (xmlsec) {
      const std::string arq = pasta + "/evento-" + e.TipoEvento() + ".xml";
      ssltest::GravarArquivo(arq, xml);
      // The --id-attr option declares Id of infEvento as an XML identifier, without which the
      // signature's reference could not be resolved. With --insecure the certificate chain is not
      // checked, so the test does not depend on installed authorities.
      EXPECT_EQ(std::system(("xmlsec1 --verify --insecure --id-attr:Id infEvento " + arq + " >/dev/null 2>&1").c_str()), 0);
    }
  }
}

TEST_F(EventoMDFeTeste, IdDoCancelamentoESequencias99E100) {
  ASSERT_TRUE(DFeUtil::ValidarChave(kChave));
  struct Seq {
    int n;
    const char* fim;
  };
  // The sequence closes the Id with at least two digits: 1 gives 01, 99 stays as it is and 100
  // takes three, making the Id one character longer. The schema has to accept both lengths.
  for (const Seq s : {Seq{1, "01"}, Seq{99, "99"}, Seq{100, "100"}}) {
    TEventoMDFe ev;
    TInfEvento& e = ev.Evento.New().InfEvento;
    Basico(e, teCancelamento, s.n);
    kCasos[0].detalhe(e.detEvento);
    const std::string xml = Assinado(ev);
    EXPECT_EQ(e.Id, "ID110111" + std::string(kChave) + s.fim);
    std::string msg;
    EXPECT_TRUE(c.SSL().Validar(xml, Schema("eventoMDFe"), msg)) << s.n << ": " << msg;
  }
  // The Id is spelled out in full, so it does not lean on the concatenation used above. The detail
  // is left empty and the result of GerarXML is not looked at: the Id must be built all the same.
  TEventoMDFe ev;
  Basico(ev.Evento.New().InfEvento, teCancelamento);
  ev.GerarXML();
  EXPECT_EQ(ev.Evento[0].InfEvento.Id, "ID1101113524041122233300018158001000000001112345678001");
}

TEST_F(EventoMDFeTeste, AutorPorCPFNasSeries910a969) {
  // An issuer by CPF keeps it inside the key's 14-digit field; series 920 is one of theirs.
  const std::string cpf14 = std::string("000") + kCPF;
  // tag and autor are what the XML must show for a key of that series.
  struct Serie {
    int serie;
    const char* tag;
    std::string autor;
  };
  for (const Serie& s : {Serie{920, "<CPF>", kCPF}, Serie{1, "<CNPJ>", kCNPJEmit}}) {
    TEventoMDFe ev;
    TInfEvento& e = ev.Evento.New().InfEvento;
    Basico(e, teConfirmaServMDFe);
    // The same 14-digit text goes into the key and into CNPJCPF. For series 920 it is three zeros
    // and the CPF, and the zeros must be gone in the XML.
    const std::string doc = s.serie == 920 ? cpf14 : std::string(kCNPJEmit);
    e.chMDFe = DFeUtil::GerarChaveAcesso(35, Emissao(), doc, s.serie, 5, 1, 10000005, 58);
    e.CNPJCPF = doc;
    e.detEvento.nProt = kProt;
    const std::string xml = Assinado(ev);
    // The closing "<" pins the end of the value, so a longer number would not match.
    EXPECT_NE(xml.find(s.tag + s.autor + "<"), std::string::npos) << xml;
    std::string msg;
    EXPECT_TRUE(c.SSL().Validar(xml, Schema("eventoMDFe"), msg)) << msg;
  }
}

TEST_F(EventoMDFeTeste, AlertasOrgaoDaChaveENomeDoArquivo) {
  TEventoMDFe ev;
  TInfEvento& e = ev.Evento.New().InfEvento;
  Basico(e, teEncerramento);
  // Only the first two digits change, from 35 to 31, to show that cOrgao is read from the key. The
  // check digit is not worked out again, and the result of GerarXML below is not looked at.
  e.chMDFe = "31" + std::string(kChave).substr(2);
  EXPECT_EQ(e.cOrgao(), 31);
  e.detEvento.nProt = kProt;
  e.detEvento.dtEnc = dfe::EncodeDate(2024, 4, 11);
  e.detEvento.cUF = 35;
  e.detEvento.cMun = kSaoPaulo;
  ev.GerarXML();
  const std::string xml = ev.Gerador().ArquivoFormatoXML;
  EXPECT_NE(xml.find("<cOrgao>31</cOrgao>"), std::string::npos);
  // The flag was never set, so its element must be left out entirely.
  EXPECT_EQ(xml.find("indEncPorTerceiro"), std::string::npos);
  EXPECT_NE(xml.find("<dhEvento>2024-04-11T09:30:00-03:00</dhEvento>"), std::string::npos) << xml;
  EXPECT_EQ(ev.ObterNomeArquivo(teEncerramento), e.chMDFe + "-ped-eve.xml");
  // The file name exists only for some types; for this one the call raises, and the test pins the
  // message.
  EXPECT_EQ(ssltest::Mensagem([&] { ev.ObterNomeArquivo(tePagamentoOperacao); }),
            "Obter nome do arquivo de Evento não Implementado!");
  EXPECT_EQ(TInfEvento::DescricaoTipoEvento(teNaoMapeado), "Não Definido");

  // A key whose check digit does not match is still written, with its alert.
  e.chMDFe = std::string(kChave).substr(0, 43) + "1";
  // The last of the 44 digits went from 0 to 1 and the rest stayed, so the check digit alone is
  // wrong. The result is false.
  EXPECT_FALSE(ev.GerarXML());
  ASSERT_FALSE(ev.Gerador().ListaDeAlertas.empty());
  EXPECT_NE(ev.Gerador().ListaDeAlertas.front().find("Chave de MDFe inválida"), std::string::npos);
}

TEST_F(EventoMDFeTeste, RespostaEProcessadoLidos) {
  TEventoMDFe ev;
  TInfEvento& e = ev.Evento.New().InfEvento;
  Basico(e, teEncerramento);
  kCasos[1].detalhe(e.detEvento);
  const std::string xml = Assinado(ev);
  // The answer has its own Id and protocol, both different from the event's, so a value taken from
  // the wrong half would show.
  const std::string resposta =
      "<retEventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><infEvento Id=\"ID935240000000077\">"
      "<tpAmb>2</tpAmb><verAplic>SVRS-1</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
      "<xMotivo>Evento registrado e vinculado a MDF-e</xMotivo><chMDFe>" +
      std::string(kChave) +
      "</chMDFe><tpEvento>110112</tpEvento><xEvento>Encerramento</xEvento><nSeqEvento>1</nSeqEvento>"
      "<dhRegEvento>2024-04-11T09:30:05-03:00</dhRegEvento><nProt>935240000000077</nProt></infEvento></retEventoMDFe>";
  TRetEventoMDFe ret;
  ASSERT_TRUE(ret.LerXml(resposta));
  ASSERT_EQ(ret.retEvento.Count(), 1);
  EXPECT_EQ(ret.cStat, 135);
  EXPECT_EQ(ret.xMotivo, "Evento registrado e vinculado a MDF-e");
  EXPECT_EQ(ret.retEvento[0].RetInfEvento.nProt, "935240000000077");
  EXPECT_EQ(ret.retEvento[0].RetInfEvento.tpEvento, teEncerramento);

  // Joins the signed event and the answer in one document. The signature is verified again
  // afterwards, so the joining must leave the signed infEvento as it was.
  const std::string proc = dfe::ProcEventoBuilder::Montar(dfe::MDFeKind, "3.00", xml, 0, resposta, 0);
  std::string msg;
  EXPECT_TRUE(c.SSL().Validar(proc, Schema("procEventoMDFe"), msg)) << msg << "\n" << proc;
  if (TemXmlsec()) {
    ssltest::GravarArquivo(pasta + "/proc-enc.xml", proc);
    EXPECT_EQ(std::system(("xmlsec1 --verify --insecure --id-attr:Id infEvento " + pasta + "/proc-enc.xml >/dev/null 2>&1").c_str()), 0);
  }
  TEventoMDFe lido;
  // One item now holds both halves: the request in InfEvento and the answer in RetInfEvento.
  ASSERT_TRUE(lido.LerXMLFromString(proc));
  const TInfEvento& l = lido.Evento[0].InfEvento;
  EXPECT_EQ(l.Id, e.Id);
  EXPECT_EQ(l.tpEvento, teEncerramento);
  EXPECT_EQ(l.detEvento.cMun, 3304557);
  EXPECT_EQ(l.detEvento.indEncPorTerceiro, tiSim);
  EXPECT_EQ(lido.Evento[0].RetInfEvento.cStat, 135);
  EXPECT_FALSE(lido.Evento[0].signature().SignatureValue.empty());
  // Both halves contain an infEvento; the Id shows that the stored text is the answer's.
  EXPECT_EQ(lido.Evento[0].RetInfEvento.XML.rfind("<infEvento Id=\"ID935240000000077\">", 0), 0u);

  // An answer without infEvento still gives one item; a text of neither kind gives none.
  TRetEventoMDFe vazio;
  EXPECT_TRUE(vazio.LerXml("<retEventoMDFe versao=\"3.00\"/>"));
  EXPECT_EQ(vazio.retEvento.Count(), 1);
  TRetEventoMDFe nada;
  EXPECT_FALSE(nada.LerXml("<outro/>"));
  EXPECT_EQ(nada.retEvento.Count(), 0);
}

TEST_F(EventoMDFeTeste, IniComDoisEventosQueLeemOsMesmosDocumentosEPagamentos) {
  // The sections infDoc, infPag, infPrazo and infBanc name no event, so both events read the same
  // ones. EVENTO002 leaves out nSeqEvento on purpose of the check below, which expects 1.
  const std::string ini = std::string("[EVENTO]\nidLote=77\n") + "[EVENTO001]\nchMDFe=" + kChave +
                          "\ncOrgao=35\nCNPJCPF=11222333000181\ndhEvento=11/04/2024 09:30:00\ntpEvento=110115\n"
                          "nSeqEvento=1\nnProt=935240000000001\ncMunCarrega=3550308\nxMunCarrega=São Paulo\n"
                          "[EVENTO002]\nchMDFe=" + kChave + "\ntpEvento=110112\nnProt=935240000000001\n"
                          "dtEnc=11/04/2024\ncUF=33\ncMun=3304557\nindEncPorTerceiro=1\n"
                          "[infDoc0001]\nchNFe=" + ChaveDe(55, 9) + "\ncMunDescarga=3304557\nxMunDescarga=Rio de Janeiro\n"
                          "[infPag001]\nidEstrangeiro=EX123\nvContrato=1.500,50\nindPag=1\n"
                          "[infPrazo001001]\nnParcela=1\ndVenc=10/05/2024\nvParcela=1500,50\n"
                          "[infBanc001]\nPIX=chave@pix\ncodBanco=001\n";
  TEventoMDFe ev;
  ASSERT_TRUE(ev.LerFromIni(ini));
  EXPECT_EQ(ev.idLote, 77);
  ASSERT_EQ(ev.Evento.Count(), 2);
  const TInfEvento& a = ev.Evento[0].InfEvento;
  const TInfEvento& b = ev.Evento[1].InfEvento;
  EXPECT_EQ(a.tpEvento, teInclusaoDFe);
  EXPECT_EQ(a.detEvento.xMunCarrega, "São Paulo");
  EXPECT_EQ(b.detEvento.indEncPorTerceiro, tiSim);
  EXPECT_EQ(b.nSeqEvento, 1);
  // Each event must hold its own full set, whatever its type: the closing gets documents and
  // payments too.
  for (const TInfEvento* e : {&a, &b}) {
    ASSERT_EQ(e->detEvento.infDoc.Count(), 1);
    ASSERT_EQ(e->detEvento.infPag.Count(), 1);
    const auto& p = e->detEvento.infPag[0];
    EXPECT_EQ(p.idEstrangeiro, "EX123");
    EXPECT_TRUE(p.CNPJCPF.empty());
    // The INI has 1.500,50 here, so the dot is read as a thousands mark and the comma as the
    // decimal one.
    EXPECT_EQ(p.vContrato, qv::data::Currency::FromDouble(1500.50));
    ASSERT_EQ(p.infPrazo.Count(), 1);
    EXPECT_EQ(p.infBanc.PIX, "chave@pix");
    // The INI does give codBanco=001, but with a PIX key present the bank code is not taken.
    EXPECT_TRUE(p.infBanc.codBanco.empty());
  }
  // The DF-e inclusion read from the INI is written valid against its schemas.
  TEventoMDFe inclusao;
  ASSERT_TRUE(inclusao.LerFromIni(ini));
  // The file is read and signed with both events, yet only the inclusion's detail is cut out for a
  // check of its own.
  const std::string xml = Assinado(inclusao);
  std::string msg;
  EXPECT_TRUE(c.SSL().Validar(xml, Schema("eventoMDFe"), msg)) << msg;
  EXPECT_TRUE(c.SSL().Validar(pmdfeEventoMDFe::DetalheDoEvento(xml, teInclusaoDFe), Schema("evInclusaoDFeMDFe"), msg)) << msg;

  TEventoMDFe vazio;
  // An event section with an empty key adds no event, and the reading still succeeds. Text that is
  // not an INI raises instead.
  EXPECT_TRUE(vazio.LerFromIni("[EVENTO001]\nchMDFe=\n"));
  EXPECT_EQ(vazio.Evento.Count(), 0);
  EXPECT_EQ(ssltest::Mensagem([&] { vazio.LerFromIni("<xml/>"); }), "Texto INI informado não é válido.");
}

}  // namespace evento
}  // namespace mdfe::teste
