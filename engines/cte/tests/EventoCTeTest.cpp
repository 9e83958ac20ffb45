/*
 * Exercises the CT-e event classes end to end: writing and signing a request, reading answers,
 * processed events and status queries, and loading events from INI text. NovoEvento fills the
 * fields events share and a case from kCasos adds its detail; GerarXML then builds the Id and the
 * text, and Assinar signs that text, so the steps must run in this order. The parameterised test
 * checks each signed case against the schemas, while the round-trip test joins the same cases to a
 * hand-built answer and reads them back. The string builders further down supply the answers with
 * known values.
 */
#include "engines/cte/EventoCTe.h"
#include "engines/cte/RetConsSitCTe.h"
#include "engines/cte/RetEventoCTe.h"
#include "engines/cte/MotorCTe.h"
#include "engines/cte/tests/CTeTestUtil.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"
#include "engines/core/dfe/DfeEvent.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace cte {
namespace {

namespace dc = dfeConversao;
using namespace teste;

const std::string kNs = "http://www.portalfiscal.inf.br/cte";

// Gives the one 44-digit key that the tests share. All arguments are fixed, the numeric code
// 12345678 included, because separate calls are compared with each other. The first two digits,
// 35, are what cOrgao is later expected to show.
std::string Chave() {
  return DFeUtil::GerarChaveAcesso(35, dfe::EncodeDate(2026, 12, 1), "11222333000181", 1, 10, 1, 12345678, 57);
}

// The detail group alone, with the namespace it inherits, for its own schema.
std::string GrupoIsolado(const std::string& xml, const std::string& grupo) {
  std::string g = dfe::ExtrairElemento(xml, grupo);
  // Cutting the group out of the document loses the xmlns declared on an outer element, so it is
  // put back right after the tag name: for evCCeCTe, 8 letters long, at position 9. The check for
  // empty matters, since inserting past the end of a string throws.
  if (!g.empty()) g.insert(1 + grupo.size(), " xmlns=\"" + kNs + "\"");
  return g;
}

// Joins the alerts one per line, both for failure messages and for searching for part of an
// alert's text. No alerts give an empty string.
std::string Alertas(dfe::TGerador& g) {
  std::string s;
  for (const std::string& a : g.ListaDeAlertas) s += a + "\n";
  return s;
}

// The dates of the events carry the state's standard offset, whatever the machine's zone.
struct FusoDoEstado {
  // Saves the time zone setting before changing it. The setting outlives a single test, so the
  // destructor has to put the old one back or later tests would write their dates with this mode.
  FusoDoEstado() {
    anterior.Assign(dfeAuxiliar::ObterTimeZoneConf());
    dfeAuxiliar::ObterTimeZoneConf().SetModoDeteccao(dfeAuxiliar::tzPCN);
  }
  ~FusoDoEstado() { dfeAuxiliar::ObterTimeZoneConf().Assign(anterior); }
  dfeAuxiliar::TTimeZoneConf anterior;
};

// Fixture for the tests that need no parameter. Holding the zone guard as a member sets the mode
// before each test body and restores it afterwards, even when an assertion ends the body early.
class EventoCTe : public ::testing::Test {
  FusoDoEstado fuso;
};

// Adds one event to lote and fills what the types have in common; the caller adds the detail. The
// returned reference points into lote, so it must not be used after lote is gone.
TInfEvento& NovoEvento(TEventoCTe& lote, dc::TpcnTpEvento tipo, int seq = 1) {
  TInfEvento& e = lote.Evento.New().InfEvento;
  e.tpEvento = tipo;
  e.chCTe = Chave();
  // Punctuated on purpose: the round trip expects the bare digits 11222333000181.
  e.CNPJ = "11.222.333/0001-81";
  e.tpAmb = dc::taHomologacao;
  e.dhEvento = dfe::EncodeDateTime(2026, 12, 2, 10, 30, 0);
  e.nSeqEvento = seq;
  return e;
}

// One row of the event table: the test name, the event type, the element expected directly inside
// detEvento, and the function that fills the detail. The group name also forms the schema file
// name, as in evCCeCTe_v4.00.xsd.
struct CasoEvento {
  const char* nome;
  dc::TpcnTpEvento tipo;
  const char* grupo;
  std::function<void(TDetEvento&)> preencher;
};

const std::string kProt = "135260000000001";
const std::string kHash = "2jmj7l5rSw0yVb/vlWAYkK/YBwk=";

// Adds one delivered document, with a model 55 key. Calling it twice on the same detail adds the
// same key twice, which the round trip relies on to get a list of two.
void Entregas(TDetEvento& d) {
  d.infEntrega.New().chNFe = DFeUtil::GerarChaveAcesso(35, dfe::EncodeDate(2026, 11, 30), "04252011000110", 1,
                                                           77, 1, 87654321, 55);
}

// Shared by the schema test and the round-trip test, so a new row has to satisfy both: its group
// must be valid against its schema, and its values must survive being read back. Rows with lists
// or special values also have their own branch in the switch of the round trip.
const CasoEvento kCasos[] = {
    {"CCe", dc::teCCe, "evCCeCTe",
     [](TDetEvento& d) {
       TInfCorrecaoCollectionItem& c = d.infCorrecao.New();
       c.grupoAlterado = "ide";
       c.campoAlterado = "natOp";
       c.valorAlterado = "PRESTACAO DE SERVICO DE TRANSPORTE";
       TInfCorrecaoCollectionItem& c2 = d.infCorrecao.New();
       c2.grupoAlterado = "infQ";
       c2.campoAlterado = "qCarga";
       c2.valorAlterado = "12.0000";
       // Only the second correction sets the item number, so the table covers the field both
       // absent and present.
       c2.nroItemAlterado = 7;
       // The argument does not matter: the setter stores its own fixed text. The call itself does,
       // because without it xCondUso is written empty and GerarXML reports an alert.
       d.SetxCondUso("");
     }},
    {"Cancelamento", dc::teCancelamento, "evCancCTe",
     [](TDetEvento& d) {
       d.nProt = kProt;
       d.xJust = "Servico nao foi prestado ao tomador";
     }},
    {"EPEC", dc::teEPEC, "evEPECCTe",
     [](TDetEvento& d) {
       d.xJust = "Falha de comunicacao com a autorizadora";
       d.vICMS = *Currency::Parse("120.00");
       d.vTPrest = *Currency::Parse("1000.00");
       d.vCarga = *Currency::Parse("25000.00");
       d.toma = tmDestinatario;
       d.UF = "SP";
       d.CNPJCPF = "04252011000110";
       // The surrounding blanks are part of the case: the value is read back as plain ISENTO.
       d.IE = "  ISENTO ";
       d.modal = dc::mdRodoviario;
       d.UFIni = "SP";
       d.UFFim = "RJ";
       d.tpCTe = tcComplemento;
       d.dhEmi = dfe::EncodeDateTime(2026, 12, 1, 8, 0, 0);
     }},
    {"RegistroMultimodal", dc::teMultiModal, "evRegMultimodal",
     [](TDetEvento& d) {
       d.xRegistro = "Registro do trecho rodoviario da operacao";
       d.nDoc = "12345";
     }},
    {"PrestDesacordo", dc::tePrestDesacordo, "evPrestDesacordo",
     [](TDetEvento& d) { d.xOBS = "Mercadoria entregue com avaria"; }},
    {"CancPrestDesacordo", dc::teCancPrestDesacordo, "evCancPrestDesacordo",
     [](TDetEvento& d) { d.nProt = kProt; }},
    {"GTV", dc::teGTV, "evGTV",
     [](TDetEvento& d) {
       TInfGTVCollectionItem& v = d.infGTV.New();
       v.nDoc = "00000000000000000001";
       v.id = "00000000000000000002";
       v.serie = "001";
       v.dEmi = dfe::EncodeDate(2026, 12, 1);
       v.nDV = 3;
       v.qCarga = *Currency::Parse("10.5000");
       TInfEspecieCollectionItem& s = v.infEspecie.New();
       s.tpEspecie = teCheque;
       s.vEspecie = *Currency::Parse("500.00");
       v.rem = {"04252011000110", "", "SP", "Remetente de Valores"};
       // The punctuated number is read back as 12345678909.
       v.dest = {"123.456.789-09", "ISENTO", "RJ", "Destinatario de Valores"};
       v.placa = "ABC1D23";
       v.UF = "SP";
       v.RNTRC = "12345678";
     }},
    {"ComprEntrega", dc::teComprEntrega, "evCECTe",
     [](TDetEvento& d) {
       d.nProt = kProt;
       d.dhEntrega = dfe::EncodeDateTime(2026, 12, 2, 9, 0, 0);
       d.nDoc = "123456789";
       d.xNome = "Quem Recebeu";
       // Both coordinates are exact in binary (23.5 and 46.625 are sums of powers of two), so no
       // rounding comes from the literals themselves.
       d.latitude = -23.5;
       d.longitude = -46.625;
       d.hashEntrega = kHash;
       d.dhHashEntrega = dfe::EncodeDateTime(2026, 12, 2, 9, 1, 0);
       d.UF = "SP";
       Entregas(d);
     }},
    {"CancComprEntrega", dc::teCancComprEntrega, "evCancCECTe",
     [](TDetEvento& d) {
       d.nProt = kProt;
       d.nProtCE = "135260000000002";
     }},
    {"InsucessoEntrega", dc::teInsucessoEntregaCTe, "evIECTe",
     [](TDetEvento& d) {
       d.nProt = kProt;
       d.dhTentativaEntrega = dfe::EncodeDateTime(2026, 12, 2, 9, 0, 0);
       d.nTentativa = 1;
       d.tpMotivo = tmRecusa;
       d.xJustMotivo = "Destinatario recusou receber a carga";
       d.hashTentativaEntrega = kHash;
       d.dhHashTentativaEntrega = dfe::EncodeDateTime(2026, 12, 2, 9, 1, 0);
       Entregas(d);
     }},
    {"CancInsucessoEntrega", dc::teCancInsucessoEntregaCTe, "evCancIECTe",
     [](TDetEvento& d) {
       d.nProt = kProt;
       d.nProtIE = "135260000000003";
     }},
};

// Runs once for each row of kCasos, with a freshly configured engine each time. Configurar runs in
// SetUp, before the body asks comp for a signature.
class EventoCTeGrupo : public ::testing::TestWithParam<CasoEvento> {
 protected:
  void SetUp() override { Configurar(comp); }
  FusoDoEstado fuso;
  TMotorCTe comp;
};

// Each detail group, signed, passes the event schema and its own, and verifies with xmlsec1.
TEST_P(EventoCTeGrupo, AssinadoValidoNoPacoteEVerificado) {
  const CasoEvento& caso = GetParam();
  TEventoCTe lote;
  lote.Versao = "4.00";
  TInfEvento& e = NovoEvento(lote, caso.tipo);
  caso.preencher(e.detEvento);
  // Stops here on any alert, since signing and validating an incomplete text would only hide the
  // first cause. The alerts are printed as the reason.
  ASSERT_TRUE(lote.GerarXML()) << Alertas(lote.Gerador());
  const std::string xml = lote.Gerador().ArquivoFormatoXML;
  // "ID", 6 digits of event type, 44 of key and 3 of sequence: 2 + 6 + 44 + 3 = 55.
  EXPECT_EQ(e.Id.size(), 55u);
  EXPECT_NE(xml.find("<detEvento versaoEvento=\"4.00\"><" + std::string(caso.grupo) + ">"), std::string::npos) << xml;

  // The second argument names the document element and the third the element that the signature
  // covers.
  const std::string assinado = comp.SSL().Assinar(xml, "eventoCTe", "infEvento");
  // An empty result from Xmllint is taken as valid; otherwise the text it returned appears in the
  // failure.
  EXPECT_EQ(Xmllint(assinado, "eventoCTe_v4.00.xsd"), "") << assinado;
  EXPECT_EQ(Xmllint(GrupoIsolado(assinado, caso.grupo), std::string(caso.grupo) + "_v4.00.xsd"), "") << assinado;
  // The external check runs only where xmlsec1 is available; without it the schema checks still
  // count.
  if (TemXmlsec()) {
    EXPECT_TRUE(XmlsecVerifica(assinado, "infEvento"));
    std::string adulterado = assinado;
    // Changes one digit inside the signed infEvento, swapping 9 characters for 9 so the document
    // stays well formed. The digest no longer matches, which shows that the verification really
    // covers the content and does not just accept any signature.
    adulterado.replace(adulterado.find("<tpAmb>2<"), 9, "<tpAmb>1<");
    EXPECT_FALSE(XmlsecVerifica(adulterado, "infEvento"));
  }
}

// The row's nome becomes the suffix of the test name, so it must be unique and made of letters,
// digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(OnzeGrupos, EventoCTeGrupo, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

// Ids: the sequence's width follows the layout, never cutting digits; only the key's digits.
TEST_F(EventoCTe, IdPorVersaoESequencia) {
  // Layout 3.00 pads the sequence to two digits and 4.00 to three: sequence 5 gives 54 characters
  // ending in 05, or 55 ending in 005. Sequence 100 under 3.00 keeps its three digits, so the Id
  // grows to 55 and an alert about the size is raised. Zero is padded like any other number and
  // raises no such alert.
  struct {
    const char* versao;
    int seq;
    std::size_t tamanho;
    const char* fim;
    bool alertaSeq;
  } casos[] = {{"3.00", 5, 54, "05", false}, {"4.00", 5, 55, "005", false}, {"3.00", 100, 55, "100", true},
               {"4.00", 0, 55, "000", false}};
  for (const auto& c : casos) {
    TEventoCTe lote;
    lote.Versao = c.versao;
    TInfEvento& e = NovoEvento(lote, dc::teCancelamento, c.seq);
    e.detEvento.nProt = kProt;
    e.detEvento.xJust = "Servico nao foi prestado ao tomador";
    // The result is not asserted because one of the cases is meant to raise an alert; the Id and
    // the text are produced all the same.
    lote.GerarXML();
    EXPECT_EQ(e.Id.size(), c.tamanho) << c.versao << " " << c.seq;
    EXPECT_EQ(e.Id.substr(e.Id.size() - std::string(c.fim).size()), c.fim);
    EXPECT_EQ(e.Id.substr(0, 8), "ID110111");
    EXPECT_EQ(Alertas(lote.Gerador()).find("Tamanho maior") != std::string::npos, c.alertaSeq) << Alertas(lote.Gerador());
    // Padding belongs to the Id alone: sequence 5 ends the Id as 005 but is written here as 5.
    EXPECT_NE(lote.Gerador().ArquivoFormatoXML.find("<nSeqEvento>" + std::to_string(c.seq) + "</nSeqEvento>"),
              std::string::npos);
  }

  TEventoCTe curto;
  TInfEvento& e = NovoEvento(curto, dc::teCancelamento);
  // Letters and a hyphen around 40 digits of the key. They are dropped from the Id, leaving 2 + 6
  // + 40 + 3 = 51 characters, which is too short, so GerarXML returns false with the Id alert
  // while still storing the Id it built.
  e.chCTe = "CTe" + Chave().substr(0, 20) + "-" + Chave().substr(20, 20);
  EXPECT_FALSE(curto.GerarXML());
  EXPECT_EQ(e.Id, "ID110111" + Chave().substr(0, 40) + "001");
  EXPECT_NE(Alertas(curto.Gerador()).find("ID de Evento inválido"), std::string::npos);
}

TEST_F(EventoCTe, ComunsOrgaoAutorEDataPorVersao) {
  TEventoCTe lote;
  lote.Versao = "3.00";
  // A type without a detail group for CT-e: detEvento comes out with its version attribute and
  // nothing inside.
  TInfEvento& e = NovoEvento(lote, dc::teEncerramento);
  e.CNPJ = "1122233300018";  // 13 digits: neither CNPJ nor CPF
  lote.GerarXML();
  const std::string xml = lote.Gerador().ArquivoFormatoXML;
  // Taken from the first two digits of the key, not set by the test.
  EXPECT_NE(xml.find("<cOrgao>35</cOrgao>"), std::string::npos);
  EXPECT_EQ(xml.find("<CNPJ>"), std::string::npos);
  EXPECT_EQ(xml.find("<CPF>"), std::string::npos);
  // Layout 3.00 writes the offset, here -03:00 for key state 35; the 2.00 case below writes the
  // same time without one.
  EXPECT_NE(xml.find("<dhEvento>2026-12-02T10:30:00-03:00</dhEvento>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<detEvento versaoEvento=\"3.00\"></detEvento>"), std::string::npos) << xml;

  TEventoCTe v2;
  v2.Versao = "2.00";
  TInfEvento& e2 = NovoEvento(v2, dc::teEPEC);
  // Replaces the two leading digits of the key, so no state can be taken from it and cOrgao is
  // written as 0.
  e2.chCTe = "AB" + Chave().substr(2);
  e2.detEvento.UF = "SP";
  e2.detEvento.UFIni = "SP";
  e2.detEvento.UFFim = "SP";
  e2.detEvento.IE = "";
  NovoEvento(v2, dc::teCancelamento);  // only the first is written
  v2.GerarXML();
  const std::string x2 = v2.Gerador().ArquivoFormatoXML;
  EXPECT_NE(x2.find("<cOrgao>0</cOrgao>"), std::string::npos);
  EXPECT_NE(x2.find("<dhEvento>2026-12-02T10:30:00</dhEvento>"), std::string::npos) << x2;
  // Under 2.00 the EPEC group uses toma04 for the taker and leaves out tpCTe and dhEmi.
  EXPECT_NE(x2.find("<toma04>"), std::string::npos);
  EXPECT_EQ(x2.find("<tpCTe>"), std::string::npos);
  EXPECT_EQ(x2.find("<dhEmi>"), std::string::npos);
  EXPECT_EQ(x2.find("<IE>"), std::string::npos);
  EXPECT_EQ(x2.find("<vICMSST>"), std::string::npos);
  // Amounts left at zero are treated differently: vICMS is still written as 0.00, while vICMSST is
  // left out.
  EXPECT_NE(x2.find("<vICMS>0.00</vICMS>"), std::string::npos);
  // 110111 is the code of the cancellation added second, so its absence proves that event was not
  // written.
  EXPECT_EQ(x2.find("110111"), std::string::npos);
}

TEST_F(EventoCTe, CartaDeCorrecaoCondicoesDeUso) {
  TEventoCTe lote;
  TInfEvento& e = NovoEvento(lote, dc::teCCe);
  TInfCorrecaoCollectionItem& c = e.detEvento.infCorrecao.New();
  c.grupoAlterado = "ide";
  c.campoAlterado = "natOp";
  c.valorAlterado = "X";
  // SetxCondUso has not been called yet, so the conditions of use are empty. The element is still
  // written, as an empty tag, and the missing value makes GerarXML return false.
  EXPECT_FALSE(lote.GerarXML());
  EXPECT_NE(lote.Gerador().ArquivoFormatoXML.find("<xCondUso/>"), std::string::npos)
      << lote.Gerador().ArquivoFormatoXML;
  EXPECT_NE(Alertas(lote.Gerador()).find("Nenhum valor informado"), std::string::npos);
  // An item number that was never set is left out rather than written as zero.
  EXPECT_EQ(lote.Gerador().ArquivoFormatoXML.find("nroItemAlterado"), std::string::npos);

  e.detEvento.SetxCondUso("qualquer texto");
  // The text passed in is ignored: the result is the fixed text of 572 characters. Length,
  // beginning and end are checked rather than the whole wording.
  EXPECT_EQ(e.detEvento.xCondUso().size(), 572u);
  EXPECT_EQ(e.detEvento.xCondUso().substr(0, 25), "A Carta de Correcao e dis");
  EXPECT_EQ(e.detEvento.xCondUso().back(), '.');
}

TEST_F(EventoCTe, DescricoesENomesDeArquivo) {
  EXPECT_EQ(TInfEvento::DescricaoTipoEvento(dc::teCCe), "CARTA DE CORREÇÃO ELETRÔNICA");
  EXPECT_EQ(TInfEvento::DescricaoTipoEvento(dc::teAutCteComplementar), "Autorizado CTe Complementar");
  EXPECT_EQ(TInfEvento::DescricaoTipoEvento(dc::teCTeCancelado), "CT-e Cancelado");
  // A type that this description table does not cover gives a fixed text, not an empty string.
  // DescEvento, below, gives an empty string for an unmapped type.
  EXPECT_EQ(TInfEvento::DescricaoTipoEvento(dc::tePedProrrog1), "Não Definido");
  TInfEvento e;
  e.tpEvento = dc::teAutCteComplementar;
  EXPECT_EQ(e.DescEvento(), "Autorizado CTe Complemetnar");
  EXPECT_EQ(e.TipoEvento(), "240130");
  e.tpEvento = dc::teNaoMapeado;
  EXPECT_EQ(e.DescEvento(), "");
  EXPECT_EQ(e.TipoEvento(), "-99999");

  TEventoCTe lote;
  lote.idLote = 42;
  NovoEvento(lote, dc::teCCe);
  // The correction letter is named after the batch number, the other two after the key of the
  // event in the batch. The type comes from the argument, so one batch holding a CCe serves all
  // three calls.
  EXPECT_EQ(lote.ObterNomeArquivo(dc::teCCe), "42-cce.xml");
  EXPECT_EQ(lote.ObterNomeArquivo(dc::teCancelamento), Chave() + "-can-eve.xml");
  EXPECT_EQ(lote.ObterNomeArquivo(dc::teEPEC), Chave() + "-ped-epec.xml");
  EXPECT_THROW(
      {
        try {
          // EXPECT_THROW checks only the type, so the message is compared inside the catch and the
          // exception is thrown again for the outer check to see.
          lote.ObterNomeArquivo(dc::teGTV);
        } catch (const EventoCTeException& ex) {
          EXPECT_STREQ(ex.what(), "Obter nome do arquivo de Evento não Implementado!");
          throw;
        }
      },
      EventoCTeException);
}

}  // namespace
}  // namespace cte

namespace cte {
namespace {

// Builds one result as it stands in an answer. The protocol number also forms the Id, and tpAmb
// can be changed so that one result can be told from the others. The registration time has offset
// -04:00, unlike the -03:00 of the requests.
std::string Resultado(int cStat, const std::string& xMotivo, const std::string& tipo, int seq, const std::string& nProt,
                      const std::string& tpAmb = "2") {
  return "<infEvento Id=\"ID" + nProt + "\"><tpAmb>" + tpAmb + "</tpAmb><verAplic>SP-CTe</verAplic><cOrgao>35</cOrgao><cStat>" +
         std::to_string(cStat) + "</cStat><xMotivo>" + xMotivo + "</xMotivo><chCTe>" + Chave() +
         "</chCTe><tpEvento>" + tipo + "</tpEvento><xEvento>Evento</xEvento><nSeqEvento>" + std::to_string(seq) +
         "</nSeqEvento><dhRegEvento>2026-12-02T10:31:00-04:00</dhRegEvento><nProt>" + nProt + "</nProt></infEvento>";
}

std::string RetEvento(const std::string& resultados) {
  return "<retEventoCTe versao=\"4.00\" xmlns=\"" + kNs + "\">" + resultados + "</retEventoCTe>";
}

// Three results: three items, the top level ends with the third's status; none: one empty item.
TEST_F(EventoCTe, RespostaComTresResultadosESemResultado) {
  TRetEventoCTe ret;
  // Only the third result has tpAmb 1, so finding taProducao at the top level shows that the last
  // result read overwrites the earlier ones there.
  ret.Leitor().Arquivo = RetEvento(Resultado(135, "Evento registrado e vinculado a CT-e", "110110", 1, "135260000000001") +
                                   Resultado(631, "Rejeicao: Duplicidade de evento", "110112", 2, "135260000000002") +
                                   Resultado(136, "Evento registrado, mas nao vinculado a CT-e", "310610", 3,
                                             "135260000000003", "1"));
  ASSERT_TRUE(ret.LerXml());
  ASSERT_EQ(ret.retEvento.Count(), 3);
  EXPECT_EQ(ret.versao, "4.00");
  EXPECT_EQ(ret.cStat, 136);
  EXPECT_EQ(ret.xMotivo, "Evento registrado, mas nao vinculado a CT-e");
  EXPECT_EQ(ret.tpAmb, dc::taProducao);
  const TRetInfEvento& r0 = ret.retEvento[0].RetInfEvento;
  EXPECT_EQ(r0.tpEvento, dc::teCCe);
  EXPECT_EQ(r0.nProt, "135260000000001");
  EXPECT_EQ(r0.chCTe, Chave());
  EXPECT_EQ(r0.XML.substr(0, 10), "<infEvento");
  // The clock time is kept as written; the offset -04:00 does not shift it.
  EXPECT_EQ(dfe::FormatDateTime("yyyy-mm-dd hh:nn:ss", r0.dhRegEvento), "2026-12-02 10:31:00");
  EXPECT_EQ(ret.retEvento[1].RetInfEvento.tpEvento, dc::teNaoMapeado);  // closing is not a CT-e event
  EXPECT_EQ(ret.retEvento[2].RetInfEvento.tpEvento, dc::teMDFeAutorizado2);

  TRetEventoCTe vazio;
  // A status outside any infEvento does not reach the item, whose cStat stays 0. The root is the
  // expected one, so LerXml still returns true.
  vazio.Leitor().Arquivo = RetEvento("<cStat>999</cStat>");
  EXPECT_TRUE(vazio.LerXml());
  ASSERT_EQ(vazio.retEvento.Count(), 1);
  EXPECT_EQ(vazio.retEvento[0].RetInfEvento.cStat, 0);

  TRetEventoCTe nada;
  // A different root makes LerXml return false and adds no item, unlike the answer without results
  // above.
  nada.Leitor().Arquivo = "<outro/>";
  EXPECT_FALSE(nada.LerXml());
  EXPECT_EQ(nada.retEvento.Count(), 0);
}

// The written event, signed and joined to its answer, reads back whole: detail, lists,
// signature and the result.
TEST_F(EventoCTe, ProcessadoLidoDeVolta) {
  TMotorCTe comp;
  Configurar(comp);
  for (const CasoEvento& caso : kCasos) {
    SCOPED_TRACE(caso.nome);
    TEventoCTe lote;
    TInfEvento& e = NovoEvento(lote, caso.tipo, 2);
    caso.preencher(e.detEvento);
    // A second guide, with another sender and no kinds of value, checks that nested data stays
    // with its own guide: the first must keep its one infEspecie and the second must have none.
    if (caso.tipo == dc::teGTV) {
      TInfGTVCollectionItem& v = e.detEvento.infGTV.New();
      v.nDoc = "00000000000000000009";
      v.id = "00000000000000000008";
      v.dEmi = dfe::EncodeDate(2026, 12, 1);
      v.qCarga = *Currency::Parse("1.0000");
      v.rem = {"04252011000110", "", "MG", "Outro Remetente"};
      v.dest = {"04252011000110", "", "PR", "Outro Destinatario"};
      v.UF = "RS";
    }
    // The table already adds one delivery; this makes two. The failed delivery case keeps its
    // single one.
    if (caso.tipo == dc::teComprEntrega) Entregas(e.detEvento);
    lote.GerarXML();
    const std::string assinado = comp.SSL().Assinar(lote.Gerador().ArquivoFormatoXML, "eventoCTe", "infEvento");
    // Request and answer both contain an infEvento and both may contain nProt. The answer uses a
    // number ending in 009, so a reader that mixes up the two halves is caught.
    const std::string proc = "<procEventoCTe versao=\"4.00\" xmlns=\"" + kNs + "\">" + assinado +
                             RetEvento(Resultado(135, "Evento registrado e vinculado a CT-e", e.TipoEvento(), 2,
                                                 "135260000000009")) +
                             "</procEventoCTe>";
    TEventoCTe lido;
    ASSERT_TRUE(lido.LerXMLFromString(proc));
    ASSERT_EQ(lido.Evento.Count(), 1);
    TInfEventoCollectionItem& item = lido.Evento[0];
    const TInfEvento& l = item.InfEvento;
    EXPECT_EQ(l.Id, e.Id);
    EXPECT_EQ(l.cOrgao(), 35);
    EXPECT_EQ(l.CNPJ, "11222333000181");
    EXPECT_EQ(l.tpEvento, caso.tipo);
    EXPECT_EQ(l.nSeqEvento, 2);
    EXPECT_EQ(l.versaoEvento, "4.00");
    EXPECT_EQ(dfe::FormatDateTime("yyyy-mm-dd hh:nn:ss", l.dhEvento), "2026-12-02 10:30:00");
    EXPECT_EQ(l.detEvento.descEvento, e.DescEvento());
    // nProtEvPrestDes is not read back: only the elements named nProt are.
    if (caso.tipo != dc::teCancPrestDesacordo) EXPECT_EQ(l.detEvento.nProt, e.detEvento.nProt);
    EXPECT_FALSE(item.signature().SignatureValue.empty());
    // The signature refers to the signed element by its Id, written after a hash sign.
    EXPECT_EQ(item.signature().URI, "#" + e.Id);
    EXPECT_EQ(item.RetInfEvento.cStat, 135);
    EXPECT_EQ(item.RetInfEvento.nProt, "135260000000009");
    // Read back and written again with its signature, the request is the one signed.
    lido.Versao = "4.00";
    lido.GerarXML();
    EXPECT_EQ(lido.Gerador().ArquivoFormatoXML.substr(0, 200), assinado.substr(0, 200));
    const TDetEvento& d = l.detEvento;
    switch (caso.tipo) {
      case dc::teCCe:
        ASSERT_EQ(d.infCorrecao.Count(), 2);
        EXPECT_EQ(d.infCorrecao[1].nroItemAlterado, 7);
        EXPECT_EQ(d.xCondUso().size(), 572u);
        break;
      case dc::teEPEC:
        EXPECT_EQ(d.vTPrest, *Currency::Parse("1000.00"));
        EXPECT_EQ(d.toma, tmDestinatario);
        EXPECT_EQ(d.UFFim, "RJ");
        EXPECT_EQ(d.IE, "ISENTO");
        break;
      case dc::teGTV:
        ASSERT_EQ(d.infGTV.Count(), 2);
        EXPECT_EQ(d.infGTV[0].UF, "SP");
        // The two guides differ in this value, which shows that both the order and the separation
        // are kept.
        EXPECT_EQ(d.infGTV[1].UF, "RS");
        EXPECT_EQ(d.infGTV[0].rem.UF, "SP");
        EXPECT_EQ(d.infGTV[0].dest.CNPJCPF, "12345678909");
        EXPECT_EQ(d.infGTV[0].dest.IE, "ISENTO");
        EXPECT_EQ(d.infGTV[1].dest.xNome, "Outro Destinatario");
        ASSERT_EQ(d.infGTV[0].infEspecie.Count(), 1);
        EXPECT_EQ(d.infGTV[0].infEspecie[0].tpEspecie, teCheque);
        // 10.5000 was written and 10.5 is equal to it: the amounts are compared by value, not by
        // their digits.
        EXPECT_EQ(d.infGTV[0].qCarga, *Currency::Parse("10.5"));
        EXPECT_EQ(d.infGTV[1].infEspecie.Count(), 0);
        break;
      case dc::teComprEntrega:
        EXPECT_EQ(d.infEntrega.Count(), 2);
        EXPECT_DOUBLE_EQ(d.latitude, -23.5);
        EXPECT_EQ(d.hashEntrega, kHash);
        break;
      case dc::teInsucessoEntregaCTe:
        EXPECT_EQ(d.nTentativa, 1);
        EXPECT_EQ(d.tpMotivo, tmRecusa);
        break;
      default: break;
    }
  }

  TEventoCTe soPedido;
  TEventoCTe fonte;
  NovoEvento(fonte, dc::teCancelamento).detEvento.nProt = kProt;
  fonte.GerarXML();
  // A request without an answer is a valid input; the result part keeps status 0.
  EXPECT_TRUE(soPedido.LerXMLFromString(fonte.Gerador().ArquivoFormatoXML));
  EXPECT_EQ(soPedido.Evento[0].RetInfEvento.cStat, 0);
  EXPECT_FALSE(soPedido.LerXMLFromString("<nada/>"));
  // Loading does not clear the list: the first call added one event and the failed one added
  // another, giving 2. A caller that reuses an object must account for earlier items.
  EXPECT_EQ(soPedido.Evento.Count(), 2);
}

}  // namespace
}  // namespace cte

namespace cte {
namespace {

// Builds a signed request joined to its answer, as it stands inside a status query. comp must
// already be configured, since it signs here.
std::string ProcEvento(TMotorCTe& comp, dc::TpcnTpEvento tipo, int seq, const std::string& nProt, int cStat) {
  TEventoCTe lote;
  TInfEvento& e = NovoEvento(lote, tipo, seq);
  e.detEvento.nProt = kProt;
  e.detEvento.xJust = "Servico nao foi prestado ao tomador";
  // The result is not checked: nProt and xJust are set for all types, so a CCe made here has no
  // conditions of use and raises alerts. The readers need only the structure, the signature and
  // the numbers.
  lote.GerarXML();
  return "<procEventoCTe versao=\"4.00\" xmlns=\"" + kNs + "\">" +
         comp.SSL().Assinar(lote.Gerador().ArquivoFormatoXML, "eventoCTe", "infEvento") +
         RetEvento(Resultado(cStat, "Evento registrado e vinculado a CT-e", e.TipoEvento(), seq, nProt)) +
         "</procEventoCTe>";
}

// Wraps corpo in a status query answer. cStat is the status of the query as a whole and is
// separate from the status inside the protocol or cancellation in corpo.
std::string ConsSit(int cStat, const std::string& corpo) {
  return "<retConsSitCTe versao=\"4.00\" xmlns=\"" + kNs + "\"><tpAmb>2</tpAmb><verAplic>SP-CTe</verAplic><cStat>" +
         std::to_string(cStat) + "</cStat><xMotivo>Motivo</xMotivo><cUF>35</cUF>" + corpo + "</retConsSitCTe>";
}

std::string Protocolo(const std::string& chave) {
  return "<protCTe versao=\"4.00\"><infProt Id=\"CTe135260000000100\"><tpAmb>2</tpAmb><verAplic>SP-CTe</verAplic>"
         "<chCTe>" + chave + "</chCTe><dhRecbto>2026-12-01T08:01:00-03:00</dhRecbto><nProt>135260000000100</nProt>"
         "<digVal>2jmj7l5rSw0yVb/vlWAYkK/YBwk=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo>"
         "</infProt></protCTe>";
}

// The status query: the protocol by status, the cancellation, and every event in its order.
TEST_F(EventoCTe, ConsultaComProtocoloCancelamentoEEventos) {
  TMotorCTe comp;
  Configurar(comp);
  TRetConsSitCTe ret;
  // Two correction letters of the same type with sequences 1 and 2, then another type: neither
  // type nor sequence alone tells the three apart, so the protocols are checked in order.
  ret.Leitor().Arquivo = ConsSit(100, Protocolo(Chave()) + ProcEvento(comp, dc::teCCe, 1, "135260000000201", 135) +
                                          ProcEvento(comp, dc::teCCe, 2, "135260000000202", 135) +
                                          ProcEvento(comp, dc::teComprEntrega, 1, "135260000000203", 136));
  ASSERT_TRUE(ret.LerXml());
  EXPECT_EQ(ret.cStat, 100);
  EXPECT_EQ(ret.cUF, 35);
  EXPECT_EQ(ret.protCTe.nProt, "135260000000100");
  EXPECT_EQ(ret.protCTe.cStat, 100);
  EXPECT_EQ(ret.chCTe, Chave());
  EXPECT_EQ(ret.retCancCTe.cStat, 0);
  EXPECT_EQ(ret.XMLprotCTe.substr(0, 8), "<protCTe");
  ASSERT_EQ(ret.procEventoCTe.Count(), 3);
  const char* protocolos[] = {"135260000000201", "135260000000202", "135260000000203"};
  for (int i = 0; i < 3; ++i) {
    TRetEventoCTe& r = ret.procEventoCTe[i].RetEventoCTe;
    EXPECT_EQ(r.retEvento[0].RetInfEvento.nProt, protocolos[i]);
    // Each event keeps its own signature and its own slice of the text, starting at procEventoCTe.
    EXPECT_FALSE(r.signature().SignatureValue.empty());
    EXPECT_EQ(r.XML.substr(0, 14), "<procEventoCTe");
  }
  EXPECT_EQ(ret.procEventoCTe[1].RetEventoCTe.InfEvento.nSeqEvento, 2);
  EXPECT_EQ(ret.procEventoCTe[2].RetEventoCTe.InfEvento.tpEvento, dc::teComprEntrega);

  // Number 11 and another code give a key different from the protocol's, so it is clear which part
  // of the answer chCTe came from: with a cancellation present, that one wins.
  const std::string outraChave = DFeUtil::GerarChaveAcesso(35, dfe::EncodeDate(2026, 12, 1), "11222333000181", 1,
                                                               11, 1, 12345679, 57);
  ret.Leitor().Arquivo =
      ConsSit(101, Protocolo(Chave()) + "<retCancCTe versao=\"4.00\"><infCanc Id=\"ID135260000000300\"><tpAmb>2</tpAmb>"
                                        "<verAplic>SP-CTe</verAplic><cStat>101</cStat><xMotivo>Cancelamento homologado"
                                        "</xMotivo><cUF>35</cUF><chCTe>" + outraChave + "</chCTe><dhRecbto>"
                                        "2026-12-02T08:00:00-03:00</dhRecbto><nProt>135260000000300</nProt></infCanc>"
                                        "</retCancCTe>");
  ASSERT_TRUE(ret.LerXml());
  EXPECT_EQ(ret.retCancCTe.cStat, 101);
  EXPECT_EQ(ret.retCancCTe.nProt, "135260000000300");
  EXPECT_EQ(ret.chCTe, outraChave);
  // The same object held three events before this read, so LerXml starts from an empty list.
  EXPECT_EQ(ret.procEventoCTe.Count(), 0);

  // With status 217 the protocol is skipped although it is in the text, and so its status is 0.
  // Events do not depend on that status and are still read.
  ret.Leitor().Arquivo = ConsSit(217, Protocolo(Chave()) + ProcEvento(comp, dc::teCCe, 1, "135260000000201", 135));
  ASSERT_TRUE(ret.LerXml());
  EXPECT_EQ(ret.protCTe.cStat, 0);
  EXPECT_EQ(ret.retCancCTe.cStat, 0);
  EXPECT_EQ(ret.procEventoCTe.Count(), 1);

  ret.Leitor().Arquivo = "<retConsReciCTe/>";
  EXPECT_FALSE(ret.LerXml());
  // The earlier 217 is gone although this read failed: the fields are reset before the root is
  // found wrong.
  EXPECT_EQ(ret.cStat, 0);
}

// The INI form: events up to the first missing section, lists numbered by item, the taker of
// EPEC in its own section, decimals in both spellings.
TEST(EventoCTeIni, EventosListasETomador) {
  const std::string chave = "35240411222333000181570010000000011123456780";
  const std::string ini =
      "[EVENTO]\nidLote=42\n"
      "[EVENTO001]\nchCTe=" + chave + "\ntpEvento=110110\ndhEvento=10/04/2024 11:00:00\nCNPJ=11222333000181\n"
      "[DETEVENTO001]\ngrupoAlterado=ide\ncampoAlterado=natOp\nvalorAlterado=PRESTACAO\n"
      "[DETEVENTO002]\ngrupoAlterado=compl\ncampoAlterado=xObs\nvalorAlterado=OBS\nnroItemAlterado=2\n"
      "[EVENTO002]\nchCTe=" + chave + "\ntpEvento=110113\nnSeqEvento=3\nvICMS=1.234,56\nvTPrest=1234.56\nmodal=02\n"
      "[TOMADOR]\nUF=RJ\nCNPJCPF=04252011000110\nIE=ISENTO\n"
      "[EVENTO003]\nchCTe=" + chave + "\ntpEvento=110180\nnProt=135240000000001\n"
      "[infEntrega0001]\nchNFe=35240411222333000181550010000000011123456789\n"
      "[infEntrega0002]\nchNFe=35240411222333000181550010000000021123456780\n"
      "[infEntrega003]\nchNFe=35240411222333000181550010000000031123456781\n"
      "[EVENTO004]\nchCTe=" + chave + "\ntpEvento=110170\n"
      "[infGTV001]\nnDoc=1\nqCarga=10,5\n[infEspecie001001]\ntpEspecie=1\nvEspecie=100\n"
      "[infEspecie001002]\ntpEspecie=2\nvEspecie=200\n[rem001]\nCNPJCPF=11222333000181\nxNome=REM\n"
      "[dest001]\nCNPJCPF=04252011000110\nxNome=DEST\n[infGTV002]\nnDoc=2\n[infGTV003]\nnDoc=3\n"
      "[EVENTO006]\nchCTe=" + chave + "\ntpEvento=110111\n";
  // EVENTO005 is absent, so reading stops after four events and EVENTO006 is never reached. Items
  // of a list have numbered sections of their own: infEspecie001002 is kind 002 of guide 001.
  TEventoCTe lote;
  ASSERT_TRUE(lote.LerFromIni(ini));
  EXPECT_EQ(lote.idLote, 42);
  ASSERT_EQ(lote.Evento.Count(), 4);
  const TInfEvento& cce = lote.Evento[0].InfEvento;
  EXPECT_EQ(cce.tpEvento, dc::teCCe);
  // The first event gives no sequence, which then counts as 1.
  EXPECT_EQ(cce.nSeqEvento, 1);
  EXPECT_EQ(cce.dhEvento, dfe::EncodeDateTime(2024, 4, 10, 11, 0, 0));
  ASSERT_EQ(cce.detEvento.infCorrecao.Count(), 2);
  EXPECT_EQ(cce.detEvento.infCorrecao[1].nroItemAlterado, 2);
  EXPECT_FALSE(cce.detEvento.xCondUso().empty());
  const TDetEvento& epec = lote.Evento[1].InfEvento.detEvento;
  EXPECT_EQ(lote.Evento[1].InfEvento.nSeqEvento, 3);
  // 1.234,56 and 1234.56 give the same amount: in the first the point separates thousands and the
  // comma the decimals.
  EXPECT_EQ(epec.vICMS, epec.vTPrest);
  EXPECT_EQ(epec.vICMS, *Currency::Parse("1234.56"));
  // The text names no taker code, and toma then takes this value; the rest of the taker comes from
  // the TOMADOR section.
  EXPECT_EQ(epec.toma, tmExpedidor);
  EXPECT_EQ(epec.UF, "RJ");
  EXPECT_EQ(epec.modal, dc::mdAereo);
  const TDetEvento& ce = lote.Evento[2].InfEvento.detEvento;
  EXPECT_EQ(ce.nProt, "135240000000001");
  ASSERT_EQ(ce.infEntrega.Count(), 2);  // three digits name no delivered key
  const TDetEvento& gtv = lote.Evento[3].InfEvento.detEvento;
  ASSERT_EQ(gtv.infGTV.Count(), 2);  // the second guide has no sender: no third is read
  EXPECT_EQ(gtv.infGTV[0].infEspecie.Count(), 2);
  EXPECT_EQ(gtv.infGTV[0].rem.xNome, "REM");
  EXPECT_EQ(gtv.infGTV[0].dest.xNome, "DEST");
  EXPECT_EQ(gtv.infGTV[0].qCarga, *Currency::Parse("10.5"));
  EXPECT_TRUE(gtv.infGTV[1].rem.CNPJCPF.empty());

  TEventoCTe fim;
  // The word FIM as key ends the list just as a missing section does. Nothing is added, yet the
  // load counts as successful.
  ASSERT_TRUE(fim.LerFromIni("[EVENTO001]\nchCTe=FIM\ntpEvento=110111\n"));
  EXPECT_EQ(fim.Evento.Count(), 0);
  // A name of a file that does not exist raises an exception instead of returning false.
  EXPECT_THROW(fim.LerFromIni("/nao/existe/eventos.ini"), EventoCTeException);
  // Date text that cannot be read also raises the exception; it is not replaced by a default date.
  EXPECT_THROW(fim.LerFromIni("[EVENTO001]\nchCTe=" + chave + "\ntpEvento=110111\ndhEvento=ontem\n"),
               EventoCTeException);
}

}  // namespace
}  // namespace cte
