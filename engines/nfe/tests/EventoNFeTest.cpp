/*
 * Exercises TEventoNFe from filling an event to writing it, validating it and reading it back.
 * NovoEvento adds an event with fixed data and a fixed signature; the tests then call GerarXML and
 * search the text, or pass it to ErrosDeSchema, where empty text means valid. Two tables drive the
 * tests run per event type, and the remaining tests cover rules, alerts, file names, INI input and
 * reading. The event id is made of "ID", type, key and sequence, so a case that changes the key
 * has to bring the signature's URI into line before writing.
 */
#include "engines/nfe/EventoNFe.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/Gerador.h"
#include "engines/nfe/InfEvento.h"
#include "engines/core/ssl/Signature.h"
#include "engines/nfe/tests/SchemaNFe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace nfe::testes_evento {

using nfe::teste::ErrosDeSchema;

// Reads as state 35, year and month 2405, issuer 11222333000181, model 55, series 001, number
// 000004321, emission type 1, code 40137057 and check digit 8: 44 digits in all.
constexpr const char* kChave55 = "35240511222333000181550010000043211401370578";
constexpr const char* kProt = "135240000000001";
constexpr const char* kHash = "AAECAwQFBgcICQoLDA0ODxAREhM=";

// State, month, number and code are fixed, so two keys differ just by the arguments and the check
// digit. Chave(65, 1) gives 35240511222333000181650010000043211123456782.
std::string Chave(int modelo, int serie, int tpEmis = 1, const char* documento = "11222333000181") {
  return DFeUtil::GerarChaveAcesso(35, dfe::EncodeDate(2024, 5, 17), documento, serie, 4321, tpEmis, 12345678,
                                       modelo);
}

// One alert per line, used as the failure message so that a rejected event explains itself.
std::string Alertas(TEventoNFe& ev) {
  std::string s;
  for (const auto& a : ev.Gerador().ListaDeAlertas) s += a + "\n";
  return s;
}

bool Contem(const std::string& t, const std::string& p) { return t.find(p) != std::string::npos; }

// Offsets by state for the event dates (the default is the machine's).
struct FusoPorUF {
  // The time-zone mode is global to the process. The object has to live until GerarXML has run,
  // and its destructor puts tzSistema back so that later tests are not affected, even when an
  // ASSERT leaves the test early.
  FusoPorUF() { dfeAuxiliar::ObterTimeZoneConf().SetModoDeteccao(dfeAuxiliar::tzPCN); }
  ~FusoPorUF() { dfeAuxiliar::ObterTimeZoneConf().SetModoDeteccao(dfeAuxiliar::tzSistema); }
};

// Returns a reference into the batch, which the caller goes on filling. The URI is computed here
// from the key and the sequence, so changing chNFe afterwards leaves it behind until it is
// rebuilt.
TInfEvento& NovoEvento(TEventoNFe& ev, TpcnTpEvento tipo, const std::string& chave = kChave55, int seq = 1) {
  TInfEventoCollectionItem& item = ev.Evento.New();
  TInfEvento& e = item.InfEvento;
  e.tpEvento = tipo;
  e.chNFe = chave;
  e.tpAmb = TpcnTipoAmbiente::taHomologacao;
  e.dhEvento = dfe::EncodeDateTime(2024, 5, 18, 9, 30, 0);
  e.nSeqEvento = seq;
  // The schema asks for the signature; a fixed one stands for the signing step.
  char seqTexto[8];
  // Two digits, as in the event id: sequence 3 ends it in "03".
  std::snprintf(seqTexto, sizeof seqTexto, "%02d", seq);
  item.signature().URI = "#ID" + e.TipoEvento() + chave + seqTexto;
  item.signature().DigestValue = kHash;
  item.signature().SignatureValue = "U2lnbmF0dXJlVmFsdWU=";
  item.signature().X509Certificate = "Q2VydGlmaWNhZG8=";
  return e;
}

// One event type with its schema. `preencher` runs after NovoEvento and so may replace what that
// set, the key included. `nome` becomes part of the test's name, where GoogleTest accepts just
// letters, digits and underscores.
struct CasoEvento {
  const char* nome;
  TpcnTpEvento tipo;
  const char* schema;
  std::function<void(TInfEvento&)> preencher;
};

// Shared by several cases; those that need another author overwrite tpAutor afterwards.
void Autor(TDetEvento& d) {
  d.cOrgaoAutor = 35;
  d.tpAutor = TpcnTipoAutor::taEmpresaEmitente;
  d.verAplic = "Quorvane 1.0";
}

// Each case fills what its own schema requires and leaves the rest at the defaults, so a new event
// type needs a row here with its mandatory fields.
const CasoEvento kCasos[] = {
    {"CCe", teCCe, "envCCe_v1.00.xsd",
     [](TInfEvento& e) {
       e.detEvento.xCorrecao = "Endereco do destinatario: Rua das Flores, 100";
       // Empty text is a request for the standard wording kCondicaoUsoCCe, not for an empty field;
       // the last test of the file shows this.
       e.detEvento.SetxCondUso("");
     }},
    {"Cancelamento", teCancelamento, "envEventoCancNFe_v1.00.xsd",
     [](TInfEvento& e) {
       e.detEvento.nProt = kProt;
       e.detEvento.xJust = "Pedido cancelado pelo cliente";
     }},
    {"CancSubst", teCancSubst, "envEventoCancSubst_v1.00.xsd",
     [](TInfEvento& e) {
       Autor(e.detEvento);
       // Deliberately not the issuer: the writer puts 1 in tpAutor for this type whatever the
       // field says, as RegrasDosGruposPorTipo checks.
       e.detEvento.tpAutor = TpcnTipoAutor::taFisco;
       e.detEvento.nProt = kProt;
       e.detEvento.xJust = "Substituida por outra NFC-e";
       // The replacing note is series 1 and the cancelled one series 2, which gives two valid keys
       // that cannot be confused.
       e.detEvento.chNFeRef = Chave(65, 1);
       e.chNFe = Chave(65, 2);
     }},
    {"EPECNFe", teEPECNFe, "envEPEC_v1.00.xsd",
     [](TInfEvento& e) {
       Autor(e.detEvento);
       // An explicit value takes the place of the state code that cOrgao() would otherwise read
       // from the key.
       e.SetcOrgao(91);
       e.detEvento.dhEmi = dfe::EncodeDateTime(2024, 5, 17, 10, 0, 0);
       e.detEvento.tpNF = TpcnTipoNFe::tnSaida;
       e.detEvento.IE = "123456789110";
       e.detEvento.dest.UF = "SP";
       // Given with its mask on purpose: the schema takes digits, so validation passes just if the
       // writer strips the punctuation.
       e.detEvento.dest.CNPJCPF = "123.456.789-09";
       e.detEvento.vNF = Currency::FromDouble(100.25);
       e.detEvento.vICMS = Currency::FromDouble(18.05);
       // An EPEC announces a note issued in contingency, so its key carries emission type 4.
       e.chNFe = Chave(55, 1, 4);
     }},
    {"PedProrrog", tePedProrrog1, "envPProrrogNFe_v1.0.xsd",
     [](TInfEvento& e) {
       e.detEvento.nProt = kProt;
       TitemPedidoCollectionItem& i = e.detEvento.itemPedido.New();
       i.numItem = 1;
       i.qtdeItem = Currency::FromDouble(2.5);
     }},
    {"CanPedProrrog", teCanPedProrrog1, "envCancelPProrrogNFe_v1.0.xsd",
     [](TInfEvento& e) {
       // The id of the request being cancelled, made like any event id: "ID", type 111500, key and
       // sequence 01.
       e.detEvento.idPedidoCancelado = std::string("ID111500") + kChave55 + "01";
       e.detEvento.nProt = kProt;
     }},
    {"Confirmacao", teManifDestConfirmacao, "envConfRecebto_v1.00.xsd", [](TInfEvento& e) { e.SetcOrgao(91); }},
    {"Ciencia", teManifDestCiencia, "envConfRecebto_v1.00.xsd", [](TInfEvento& e) { e.SetcOrgao(91); }},
    {"Desconhecimento", teManifDestDesconhecimento, "envConfRecebto_v1.00.xsd",
     [](TInfEvento& e) { e.SetcOrgao(91); }},
    {"OperNaoRealizada", teManifDestOperNaoRealizada, "envConfRecebto_v1.00.xsd",
     [](TInfEvento& e) {
       // This answer needs a justification, unlike the three recipient answers above, which set
       // just the authority.
       e.SetcOrgao(91);
       e.detEvento.xJust = "Mercadoria nao foi entregue";
     }},
    {"ComprEntrega", teComprEntregaNFe, "envEventoEntregaNFe_v1.00.xsd",
     [](TInfEvento& e) {
       Autor(e.detEvento);
       e.SetcOrgao(91);
       e.detEvento.dhEntrega = dfe::EncodeDateTime(2024, 5, 18, 8, 0, 0);
       // Eleven digits, the receiver's CPF.
       e.detEvento.nDoc = "12345678909";
       e.detEvento.xNome = "JOSE DA SILVA";
       // South and west are negative, so this also covers the sign in the written coordinates.
       e.detEvento.latGPS = -23.550520;
       e.detEvento.longGPS = -46.633308;
       e.detEvento.hashComprovante = kHash;
       e.detEvento.dhHashComprovante = dfe::EncodeDateTime(2024, 5, 18, 8, 1, 0);
     }},
    {"CancComprEntrega", teCancComprEntregaNFe, "envEventoCancEntregaNFe_v1.00.xsd",
     [](TInfEvento& e) {
       Autor(e.detEvento);
       e.SetcOrgao(91);
       e.detEvento.nProtEvento = kProt;
     }},
    {"AtorInteressado", teAtorInteressadoNFe, "envEventoAtorInteressado_v1.00.xsd",
     [](TInfEvento& e) {
       Autor(e.detEvento);
       e.SetcOrgao(91);
       // With taPermite the condition of use is expected in the detail; the opposite choice is
       // covered in RegrasDosGruposPorTipo.
       e.detEvento.autXML.New().CNPJCPF = "11222333000181";
       e.detEvento.tpAutorizacao = TAutorizacao::taPermite;
     }},
    {"InsucessoEntrega", teInsucessoEntregaNFe, "envEventoInsucessoNFe_v1.00.xsd",
     [](TInfEvento& e) {
       e.SetcOrgao(91);
       e.detEvento.cOrgaoAutor = 35;
       e.detEvento.verAplic = "Quorvane 1.0";
       e.detEvento.UF = "SP";
       e.detEvento.dhTentativaEntrega = dfe::EncodeDateTime(2024, 5, 18, 8, 0, 0);
       e.detEvento.nTentativa = 2;
       // The free text on the next line belongs to the reason "other"; with tmRecusa the writer
       // leaves it out.
       e.detEvento.tpMotivo = TtpMotivo::tmOutro;
       e.detEvento.xJustMotivo = "Endereco sem numero, vizinho desconhece";
       e.detEvento.hashTentativaEntrega = kHash;
       e.detEvento.dhHashTentativaEntrega = dfe::EncodeDateTime(2024, 5, 18, 8, 1, 0);
     }},
    {"CancInsucessoEntrega", teCancInsucessoEntregaNFe, "envEventoCancInsucessoNFe_v1.00.xsd",
     [](TInfEvento& e) {
       e.SetcOrgao(91);
       e.detEvento.cOrgaoAutor = 35;
       e.detEvento.verAplic = "Quorvane 1.0";
       // Cancels an event, so it names the protocol of that event rather than the note's.
       e.detEvento.nProtEvento = kProt;
     }},
};

class EventoPorTipo : public ::testing::TestWithParam<CasoEvento> {};

// Writes a one-event batch for each row of kCasos and checks the id, the description and the
// schema.
TEST_P(EventoPorTipo, EnvEventoComIdValidoNoSchema) {
  FusoPorUF fuso;
  const CasoEvento& c = GetParam();
  TEventoNFe ev;
  ev.idLote = 42;
  TInfEvento& e = NovoEvento(ev, c.tipo);
  c.preencher(e);
  // `preencher` may have replaced the key, so the URI from NovoEvento is built again; it has to
  // match the id that GerarXML makes.
  ev.Evento[0].signature().URI = "#ID" + e.TipoEvento() + e.chNFe + "01";
  EXPECT_TRUE(ev.GerarXML()) << Alertas(ev);
  const std::string& xml = ev.Gerador().ArquivoFormatoXML;
  EXPECT_EQ(e.id, "ID" + e.TipoEvento() + e.chNFe + "01");
  // 2 for "ID", 6 for the type, 44 for the key and 2 for the sequence.
  EXPECT_EQ(e.id.size(), 54u);
  EXPECT_TRUE(Contem(xml, "<infEvento Id=\"" + e.id + "\">")) << xml;
  EXPECT_TRUE(Contem(xml, "<descEvento>" + e.DescEvento() + "</descEvento>")) << xml;
  const std::string schema = c.schema;
  // Both extension packages, the request and its cancellation, have "Prorrog" in their file name.
  if (schema.find("Prorrog") == std::string::npos) {
    EXPECT_EQ(ErrosDeSchema(xml, schema), "") << xml;
  } else {
    // The extension-request packages define only the detail; the envelope is the generic one.
    EXPECT_EQ(ErrosDeSchema(xml, "envEvento_v1.00.xsd"), "") << xml;
    const std::size_t ini = xml.find("<detEvento ");
    // The detail inherits its namespace from the envelope, so once cut out it needs its own xmlns.
    // The 10 skips "<detEvento" and keeps the attributes; the 12 takes in "</detEvento>".
    const std::string det = "<detEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\"" +
                            xml.substr(ini + 10, xml.find("</detEvento>") + 12 - ini - 10);
    EXPECT_EQ(ErrosDeSchema(det, schema), "") << det;
  }
}

// Names the tests after `nome`, so a failure or a filter shows the event type and not an index.
INSTANTIATE_TEST_SUITE_P(Tipos, EventoPorTipo, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoEvento>& i) { return std::string(i.param.nome); });

// The detail of the event at `posicao` of a written batch, as the engine checks it on its own.
std::string Detalhe(const std::string& xml, std::size_t posicao) {
  std::size_t ini = xml.find("<detEvento ");
  for (std::size_t i = 0; i < posicao; ++i) ini = xml.find("<detEvento ", ini + 1);
  const std::size_t fim = xml.find("</detEvento>", ini) + 12;
  return "<detEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\"" + xml.substr(ini + 10, fim - ini - 10);
}

// An NF-e of an issuer with an alphanumeric CNPJ (issued since July 2026): its cancellation and
// its correction letter, in one batch, validate against the generic event envelope the engine
// checks (package 010d: TCnpj and TChNFe alphanumeric) and each detail against its own type's
// schema; the numeric events above validate as before. A lower-case letter is not a CNPJ.
TEST(EventoNFe, EventosDeNFeDeEmitenteComCNPJAlfanumericoValidamNoSchema) {
  FusoPorUF fuso;
  const std::string cnpj = "12ABC34501DE35";
  ASSERT_TRUE(DFeUtil::ValidarCNPJ(cnpj));
  const std::string chave = Chave(55, 1, 1, cnpj.c_str());
  // The issuer starts at index 6, after two digits for the state and four for year and month.
  ASSERT_EQ(chave.substr(6, 14), cnpj) << chave;
  ASSERT_TRUE(DFeUtil::ValidarChave(chave)) << chave;

  TEventoNFe ev;
  ev.idLote = 43;
  // This reference is still used after the second event is added, so the batch must not move its
  // items when it grows.
  TInfEvento& canc = NovoEvento(ev, teCancelamento, chave, 1);
  canc.detEvento.nProt = kProt;
  canc.detEvento.xJust = "Pedido cancelado pelo cliente";
  // Sequence 2 gives the second event an id that ends in "02".
  TInfEvento& cce = NovoEvento(ev, teCCe, chave, 2);
  cce.detEvento.xCorrecao = "Endereco do destinatario: Rua das Flores, 100";
  cce.detEvento.SetxCondUso("");
  ASSERT_TRUE(ev.GerarXML()) << Alertas(ev);
  const std::string& xml = ev.Gerador().ArquivoFormatoXML;

  EXPECT_EQ(canc.id, "ID110111" + chave + "01");
  EXPECT_EQ(cce.id, "ID110110" + chave + "02");
  EXPECT_TRUE(Contem(xml, "<infEvento Id=\"" + canc.id + "\">")) << xml;
  // e.CNPJ was not set for either event, so the author found here was taken from the key.
  EXPECT_TRUE(Contem(xml, "<CNPJ>" + cnpj + "</CNPJ><chNFe>" + chave + "</chNFe>")) << "the author comes from the key\n"
                                                                                  << xml;
  EXPECT_EQ(ErrosDeSchema(xml, "envEvento_v1.00.xsd"), "") << xml;
  EXPECT_EQ(ErrosDeSchema(Detalhe(xml, 0), "e110111_v1.00.xsd"), "") << Detalhe(xml, 0);
  EXPECT_EQ(ErrosDeSchema(Detalhe(xml, 1), "e110110_v1.00.xsd"), "") << Detalhe(xml, 1);

  // The envelope's alphanumeric CNPJ is upper-case letters and digits only.
  std::string minusculo = xml;
  // Changes every occurrence, in the author's field as well as in the keys and ids. The length
  // stays the same and the new text no longer matches, so the loop moves on and ends.
  for (auto p = minusculo.find("12ABC"); p != std::string::npos; p = minusculo.find("12ABC", p))
    minusculo.replace(p, 5, "12abc");
  EXPECT_NE(ErrosDeSchema(minusculo, "envEvento_v1.00.xsd"), "");
}

// The IBS/CBS events, each with its author, its indicator or its items (values, the quantity and
// its unit; the presumed credit of each sphere; the reversed credit of a supplier's loss; the note
// of a personal use): the envelope validates against the generic schema and the detail against
// its type's, and each detail writes what its table orders.
struct CasoIbsCbs {
  // `codigo` serves three checks: the expected id, the name of the detail's schema, and by its
  // first digit the side that issues the event.
  const char* nome;
  TpcnTpEvento tipo;
  const char* codigo;
  std::function<void(TDetEvento&)> preencher;
  const char* trecho;  // the detail after verAplic, as written
};

// Fills the fields shared by the events that move stock. The caller uses the returned item to add
// what one type needs beyond them.
TItemEventoIbsCbs& Item(TDetEvento& d, int n, double q, double ibs, double cbs) {
  TItemEventoIbsCbs& i = d.itensIbsCbs.New();
  i.nItem = n;
  i.quantidade = q;
  i.unidade = "UN";
  i.vIBS = Currency::FromDouble(ibs);
  i.vCBS = Currency::FromDouble(cbs);
  return i;
}

// `trecho` starts at tpAutor and fixes the order of the tags as well as the values. Quantities are
// written with four decimals and amounts with two, so 1.5 becomes 1.5000 and 10.4 becomes 10.40.
const CasoIbsCbs kCasosIbsCbs[] = {
    {"PagamentoIntegral", tePagamentoIntegralIbsCbs, "112110", [](TDetEvento&) {},
     "<tpAutor>1</tpAutor><verAplic>Quorvane 1.0</verAplic><indQuitacao>1</indQuitacao>"},
    {"PerecimentoFornecedor", tePerecimentoFornecedor, "112130",
     [](TDetEvento& d) {
       // The item has two pairs of amounts under the same tag names: 0.12 and 10.40 directly in
       // the group, 0.08 and 6.93 inside gControleEstoque. Different numbers show that the pairs
       // are not swapped.
       TItemEventoIbsCbs& i = Item(d, 2, 1.5, 0.12, 10.40);
       i.vIBSEstorno = Currency::FromDouble(0.08);
       i.vCBSEstorno = Currency::FromDouble(6.93);
     },
     "<tpAutor>1</tpAutor><verAplic>Quorvane 1.0</verAplic><gPerecimento nItem=\"2\"><vIBS>0.12</vIBS>"
     "<vCBS>10.40</vCBS><gControleEstoque><qPerecimento>1.5000</qPerecimento><uPerecimento>UN</uPerecimento>"
     "<vIBS>0.08</vIBS><vCBS>6.93</vCBS></gControleEstoque></gPerecimento>"},
    {"FornecimentoNaoRealizado", teFornecimentoNaoRealizado, "112140",
     [](TDetEvento& d) {
       // Items 1 and 3 show that nItem is the number given and not the position in the list. The
       // expected text stops at the start of the second group, which is enough to prove the order.
       Item(d, 1, 3, 0.30, 26.40);
       Item(d, 3, 1, 0.05, 4.40);
     },
     "<tpAutor>1</tpAutor><verAplic>Quorvane 1.0</verAplic><gItemNaoFornecido nItem=\"1\"><vIBS>0.30</vIBS>"
     "<vCBS>26.40</vCBS><gControleEstoque><qNaoFornecida>3.0000</qNaoFornecida><uNaoFornecida>UN</uNaoFornecida>"
     "</gControleEstoque></gItemNaoFornecido><gItemNaoFornecido nItem=\"3\">"},
    {"ApropriacaoCredPres", teApropriacaoCredPres, "211110",
     [](TDetEvento& d) {
       // One item has a credit for CBS alone and the other for IBS alone, so each must write just
       // the group that was filled. The amounts agree with the rates: 3% of 200 is 6.00 and 1% of
       // 100 is 1.00.
       TItemEventoIbsCbs& i = d.itensIbsCbs.New();
       i.nItem = 3;
       i.vBC = Currency::FromDouble(200);
       i.credCBS = {"01", 3.0, Currency::FromDouble(6)};
       TItemEventoIbsCbs& j = d.itensIbsCbs.New();
       j.nItem = 4;
       j.vBC = Currency::FromDouble(100);
       j.credIBS = {"01", 1.0, Currency::FromDouble(1)};
     },
     "<tpAutor>2</tpAutor><verAplic>Quorvane 1.0</verAplic><gCredPres nItem=\"3\"><vBC>200.00</vBC><gCBS>"
     "<cCredPres>01</cCredPres><pCredPres>3.0000</pCredPres><vCredPres>6.00</vCredPres></gCBS></gCredPres>"
     "<gCredPres nItem=\"4\"><vBC>100.00</vBC><gIBS><cCredPres>01</cCredPres>"},
    {"ConsumoPessoal", teConsumoPessoal, "211120",
     [](TDetEvento& d) {
       d.tpAutor = TpcnTipoAutor::taEmpresaDestinataria;
       TItemEventoIbsCbs& i = Item(d, 1, 2, 0.02, 1.76);
       // The note of the personal use is model 65, so the key differs from that of the event's own
       // note; the expected text holds it in full.
       i.chaveReferenciada = Chave(65, 1);
       i.nItemReferenciado = 1;
     },
     "<tpAutor>2</tpAutor><verAplic>Quorvane 1.0</verAplic><gConsumo nItem=\"1\"><vIBS>0.02</vIBS><vCBS>1.76</vCBS>"
     "<gControleEstoque><qConsumo>2.0000</qConsumo><uConsumo>UN</uConsumo></gControleEstoque><DFeReferenciado>"
     "<chaveAcesso>35240511222333000181650010000043211123456782</chaveAcesso><nItem>1</nItem></DFeReferenciado>"},
    {"PerecimentoAdquirente", tePerecimentoAdquirente, "211124", [](TDetEvento& d) { Item(d, 1, 0.25, 0.01, 0.44); },
     "<tpAutor>2</tpAutor><verAplic>Quorvane 1.0</verAplic><gPerecimento nItem=\"1\"><vIBS>0.01</vIBS>"
     "<vCBS>0.44</vCBS><gControleEstoque><qPerecimento>0.2500</qPerecimento><uPerecimento>UN</uPerecimento>"
     "</gControleEstoque></gPerecimento>"},
    {"AceiteDebito", teAceiteDebitoCredito, "211128", [](TDetEvento& d) { d.indAceitacao = 0; },
     "<tpAutor>2</tpAutor><verAplic>Quorvane 1.0</verAplic><indAceitacao>0</indAceitacao>"},
    {"Imobilizacao", teImobilizacaoItem, "211130", [](TDetEvento& d) { Item(d, 2, 1, 0.37, 65.67); },
     "<tpAutor>2</tpAutor><verAplic>Quorvane 1.0</verAplic><gImobilizacao nItem=\"2\"><vIBS>0.37</vIBS>"
     "<vCBS>65.67</vCBS><gControleEstoque><qImobilizado>1.0000</qImobilizado><uImobilizado>UN</uImobilizado>"
     "</gControleEstoque></gImobilizacao>"},
};

class EventoIbsCbsPorTipo : public ::testing::TestWithParam<CasoIbsCbs> {};

TEST_P(EventoIbsCbsPorTipo, EscreveODetalheDaTabelaValidoNoSchema) {
  FusoPorUF fuso;
  const CasoIbsCbs& c = GetParam();
  TEventoNFe ev;
  ev.idLote = 44;
  TInfEvento& e = NovoEvento(ev, c.tipo);
  e.SetcOrgao(91);
  // The recipient's events are the buyer's: its CNPJ, not the issuer's in the key.
  const bool doDestinatario = c.codigo[0] == '2';
  // Setting the CNPJ overrides the author taken from the key. Codes starting with 2 come from the
  // buyer, so they get another CNPJ than the one inside kChave55.
  e.CNPJ = doDestinatario ? "99888777000100" : "11222333000181";
  // Sets the issuer as author for all rows, yet most rows starting with 2 expect tpAutor 2 without
  // changing it: the writer derives the author from the event type.
  Autor(e.detEvento);
  c.preencher(e.detEvento);
  // The schema compares the description with its accents, so the writer must not remove them.
  ev.Gerador().Opcoes.RetirarAcentos = false;
  ASSERT_TRUE(ev.GerarXML()) << Alertas(ev);
  const std::string& xml = ev.Gerador().ArquivoFormatoXML;
  EXPECT_EQ(e.id, std::string("ID") + c.codigo + kChave55 + "01");
  EXPECT_TRUE(Contem(xml, "<CNPJ>" + e.CNPJ + "</CNPJ>")) << xml;
  EXPECT_TRUE(Contem(xml, "<descEvento>" + e.DescEvento() + "</descEvento><cOrgaoAutor>35</cOrgaoAutor>" + c.trecho))
      << xml;
  EXPECT_EQ(ErrosDeSchema(xml, "envEvento_v1.00.xsd"), "") << xml;
  // The detail's schema is named after the event code, for example "e112110_v1.00.xsd".
  EXPECT_EQ(ErrosDeSchema(Detalhe(xml, 0), std::string("e") + c.codigo + "_v1.00.xsd"), "") << Detalhe(xml, 0);
}

INSTANTIATE_TEST_SUITE_P(Tipos, EventoIbsCbsPorTipo, ::testing::ValuesIn(kCasosIbsCbs),
                         [](const ::testing::TestParamInfo<CasoIbsCbs>& i) { return std::string(i.param.nome); });

// The schemas hold what the tables order: the author of each side, the accented description, at
// least one item, and no value beyond two decimals; the writer says so before it gets that far.
TEST(EventoNFe, OsEventosIbsCbsRecusamOAutorErradoEOsItensQueFaltam) {
  FusoPorUF fuso;
  TEventoNFe ev;
  TInfEvento& e = NovoEvento(ev, teImobilizacaoItem);
  e.SetcOrgao(91);
  e.CNPJ = "99888777000100";
  Autor(e.detEvento);
  ev.Gerador().Opcoes.RetirarAcentos = false;
  // The event has no items yet. GerarXML answers false with an alert but still writes the text,
  // which is why the detail can be cut out and shown to fail in the schema too.
  EXPECT_FALSE(ev.GerarXML());
  EXPECT_TRUE(Contem(Alertas(ev), "Informe de 1 a 990 itens da nota")) << Alertas(ev);
  const std::string semItens = Detalhe(ev.Gerador().ArquivoFormatoXML, 0);
  EXPECT_NE(ErrosDeSchema(semItens, "e211130_v1.00.xsd"), "") << semItens;

  // With an item added, the same object is written again and succeeds, so the alert of the first
  // attempt does not count against the second.
  Item(e.detEvento, 1, 1, 0.37, 65.67);
  ASSERT_TRUE(ev.GerarXML()) << Alertas(ev);
  const std::string det = Detalhe(ev.Gerador().ArquivoFormatoXML, 0);
  ASSERT_EQ(ErrosDeSchema(det, "e211130_v1.00.xsd"), "") << det;
  // Works on a copy of the valid detail and changes one place. If the text to replace were not
  // there, replace would throw, so a variant cannot pass unchanged.
  auto trocado = [&](const std::string& de, const std::string& para) {
    std::string t = det;
    t.replace(t.find(de), de.size(), para);
    return t;
  };
  // Each variant breaks one rule: the wrong author, a description without accents, three decimals,
  // and a unit of seven letters.
  for (const std::string& errado : {trocado("<tpAutor>2<", "<tpAutor>1<"),
                                    trocado("Imobilização de Item", "Imobilizacao de Item"),
                                    trocado("<vIBS>0.37<", "<vIBS>0.375<"),
                                    trocado("<uImobilizado>UN<", "<uImobilizado>UNIDADE<")})
    EXPECT_NE(ErrosDeSchema(errado, "e211130_v1.00.xsd"), "") << errado;
}

// A key of 43 characters makes an id of 2 + 6 + 43 + 2 = 53.
TEST(EventoNFe, IdCurtoEChaveInvalidaViramAlertas) {
  TEventoNFe ev;
  NovoEvento(ev, teCCe, std::string(kChave55).substr(0, 43), 3);
  ev.Evento[0].InfEvento.detEvento.xCorrecao = "Correcao do endereco de entrega";
  ev.Evento[0].InfEvento.detEvento.SetxCondUso("");
  // Both problems are reported in one pass, and the envelope is still closed: errors are collected
  // and do not stop the writing.
  EXPECT_FALSE(ev.GerarXML());
  EXPECT_EQ(ev.Evento[0].InfEvento.id.size(), 53u);
  EXPECT_TRUE(Contem(Alertas(ev), "ID de Evento inválido")) << Alertas(ev);
  EXPECT_TRUE(Contem(Alertas(ev), "Chave de NFe inválida")) << Alertas(ev);
  EXPECT_TRUE(Contem(ev.Gerador().ArquivoFormatoXML, "</envEvento>"));
}

TEST(EventoNFe, AutorVemDaChaveComCPFNasSeriesDePessoaFisica) {
  // Series 920 belongs to issuers who are natural persons. The key keeps 14 places for the
  // document, so the CPF is filled with three zeros on the left.
  const std::string chaveCPF = Chave(55, 920, 1, "00012345678909");
  TEventoNFe ev;
  NovoEvento(ev, teCancelamento, chaveCPF);
  // The same key in an event of the recipient is not read as a CPF: the 14 digits go out as a
  // CNPJ.
  NovoEvento(ev, teManifDestConfirmacao, chaveCPF);
  NovoEvento(ev, teCancelamento, kChave55);
  // The result is not asserted, as this test looks just at the author's tag in each event.
  ev.GerarXML();
  const std::string& xml = ev.Gerador().ArquivoFormatoXML;
  // Finds the second and third events so that each tag is looked for in its own piece.
  // "<envEvento" does not match "<evento", so the envelope is not counted.
  const std::size_t ev2 = xml.find("<evento", xml.find("<evento") + 1);
  const std::size_t ev3 = xml.find("<evento", ev2 + 1);
  EXPECT_TRUE(Contem(xml.substr(0, ev2), "<CPF>12345678909</CPF>")) << xml;
  EXPECT_TRUE(Contem(xml.substr(ev2, ev3 - ev2), "<CNPJ>00012345678909</CNPJ>")) << xml;
  EXPECT_TRUE(Contem(xml.substr(ev3), "<CNPJ>11222333000181</CNPJ>")) << xml;
}

TEST(EventoNFe, RegrasDosGruposPorTipo) {
  {
    TEventoNFe ev;
    TInfEvento& e = NovoEvento(ev, teCancSubst, Chave(65, 2));
    // The author given is replaced by 1 in the text, and the missing key of the replacing note
    // raises an alert.
    e.detEvento.tpAutor = TpcnTipoAutor::taFisco;
    ev.GerarXML();
    EXPECT_TRUE(Contem(ev.Gerador().ArquivoFormatoXML, "<tpAutor>1</tpAutor>"));
    EXPECT_TRUE(Contem(Alertas(ev), "Chave de NFe Referenciada inválida"));
  }
  {
    TEventoNFe ev;
    // In model 65 the recipient may be missing, so an empty one leaves the group out. vICMS then
    // follows vNF directly and is written even at zero.
    TInfEvento& e = NovoEvento(ev, teEPECNFe, Chave(65, 1, 4));
    e.detEvento.vNF = Currency::FromInt(10);
    ev.GerarXML();
    const std::string& xml = ev.Gerador().ArquivoFormatoXML;
    EXPECT_FALSE(Contem(xml, "<dest>"));
    EXPECT_TRUE(Contem(xml, "<vNF>10.00</vNF><vICMS>0.00</vICMS></detEvento>")) << xml;
  }
  {
    TEventoNFe ev;
    // In model 55 the group is mandatory: it is written even when empty, with an alert for the
    // state.
    NovoEvento(ev, teEPECNFe, Chave(55, 1, 4));
    ev.GerarXML();
    EXPECT_TRUE(Contem(ev.Gerador().ArquivoFormatoXML, "<dest><UF/>")) << ev.Gerador().ArquivoFormatoXML;
    EXPECT_TRUE(Contem(Alertas(ev), "UF"));
  }
  {
    TEventoNFe ev;
    TInfEvento& e = NovoEvento(ev, teAtorInteressadoNFe);
    // The tag follows the length of the document: 14 digits give CNPJ and 11 give CPF. Without the
    // permission, the condition of use is left out.
    e.detEvento.autXML.New().CNPJCPF = "11222333000181";
    e.detEvento.autXML.New().CNPJCPF = "12345678909";
    e.detEvento.tpAutorizacao = TAutorizacao::taNaoPermite;
    ev.GerarXML();
    const std::string& xml = ev.Gerador().ArquivoFormatoXML;
    EXPECT_FALSE(Contem(xml, "xCondUso"));
    EXPECT_TRUE(Contem(xml, "<autXML><CNPJ>11222333000181</CNPJ></autXML><autXML><CPF>12345678909</CPF></autXML>")) << xml;
  }
  {
    TEventoNFe ev;
    TInfEvento& e = NovoEvento(ev, teInsucessoEntregaNFe);
    // The text is filled in but the reason is not "other", so it has to be ignored.
    e.detEvento.tpMotivo = TtpMotivo::tmRecusa;
    e.detEvento.xJustMotivo = "Nao deve aparecer no evento";
    ev.GerarXML();
    EXPECT_FALSE(Contem(ev.Gerador().ArquivoFormatoXML, "xJustMotivo"));
  }
}

TEST(EventoNFe, NomesDeArquivo) {
  TEventoNFe ev;
  ev.idLote = 7;
  // The type asked for decides the name, not the type of this event. Correction letter,
  // cancellation and recipient answers use the batch number; EPEC and the extension events use the
  // note's key, taken from the event in the batch.
  NovoEvento(ev, teEPECNFe);
  EXPECT_EQ(ev.ObterNomeArquivo(teCCe), "7-cce.xml");
  EXPECT_EQ(ev.ObterNomeArquivo(teCancSubst), "7-can-eve.xml");
  EXPECT_EQ(ev.ObterNomeArquivo(teManifDestCiencia), "7-man-des.xml");
  EXPECT_EQ(ev.ObterNomeArquivo(teEPECNFe), std::string(kChave55) + "-ped-epec.xml");
  EXPECT_EQ(ev.ObterNomeArquivo(tePedProrrog2), std::string(kChave55) + "-ped-prorr.xml");
  EXPECT_EQ(ev.ObterNomeArquivo(teCanPedProrrog1), std::string(kChave55) + "-can-prorr.xml");
  // A type without a file name raises, so the caller cannot save under an empty or misleading
  // name.
  EXPECT_THROW(ev.ObterNomeArquivo(teAtorInteressadoNFe), EventoException);
}

TEST(EventoNFe, EventoGravadoLidoDeVoltaComResultado) {
  FusoPorUF fuso;
  TEventoNFe origem;
  TInfEvento& e = NovoEvento(origem, teCCe);
  e.CNPJ = "11222333000181";
  // Contains the characters XML has to escape, so the later comparison shows they are escaped on
  // writing and restored on reading.
  e.detEvento.xCorrecao = "Endereco: Rua A & B <fundos>";
  e.detEvento.SetxCondUso("");
  ASSERT_TRUE(origem.GerarXML()) << Alertas(origem);
  const std::string& envio = origem.Gerador().ArquivoFormatoXML;
  const std::size_t ini = envio.find("<evento ");
  // 9 is the length of "</evento>", which keeps the closing tag in the piece.
  const std::string evento = envio.substr(ini, envio.find("</evento>") + 9 - ini);
  // Puts the written event together with an answer, in the form in which a processed event is
  // stored. The answer has its own id and protocol, so a mix-up between the two halves would show.
  const std::string proc = "<procEventoNFe versao=\"1.00\">" + evento +
                           "<retEvento versao=\"1.00\"><infEvento Id=\"ID135240000000002\"><tpAmb>2</tpAmb>"
                           "<verAplic>SP_EVENTOS</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
                           "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>" +
                           kChave55 +
                           "</chNFe><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>"
                           "<CPFDest>12345678909</CPFDest><dhRegEvento>2024-05-18T09:31:00-03:00</dhRegEvento>"
                           "<nProt>135240000000002</nProt></infEvento></retEvento></procEventoNFe>";
  TEventoNFe ev;
  // Reading adds one item that holds both halves: the event in InfEvento and the authority's
  // result in RetInfEvento.
  ASSERT_TRUE(ev.LerXMLFromString(proc));
  ASSERT_EQ(ev.Evento.Count(), 1);
  const TInfEventoCollectionItem& item = ev.Evento[0];
  EXPECT_EQ(item.InfEvento.id, e.id);
  EXPECT_EQ(item.InfEvento.tpEvento, teCCe);
  EXPECT_EQ(item.InfEvento.cOrgao(), 35);
  EXPECT_EQ(item.InfEvento.dhEvento, e.dhEvento);
  EXPECT_EQ(item.InfEvento.versaoEvento, "1.00");
  EXPECT_EQ(item.InfEvento.detEvento.xCorrecao, "Endereco: Rua A & B <fundos>");
  EXPECT_EQ(item.InfEvento.detEvento.xCondUso(), kCondicaoUsoCCe);
  EXPECT_EQ(item.RetInfEvento.cStat, 135);
  // The answer gave CPFDest; both kinds of document are read into the same field.
  EXPECT_EQ(item.RetInfEvento.CNPJDest, "12345678909");
  EXPECT_EQ(item.RetInfEvento.nProt, "135240000000002");
  // The item keeps the text exactly as it was read, not a rewritten form.
  EXPECT_EQ(item.XML, proc);
  // Text without an event answers false, but an item has been added all the same. Callers
  // therefore need the result and cannot go by the count.
  EXPECT_FALSE(ev.LerXMLFromString("<nada/>"));
  EXPECT_EQ(ev.Evento.Count(), 2);
}

TEST(EventoNFe, LerFromIni) {
  // The lists end at a marker: [autXML03] has an empty document, so two entries count, and
  // [EVENTO003] has chNFe=FIM, so two events count.
  const std::string ini =
      "[EVENTO]\nidLote=15\n"
      "[EVENTO001]\nchNFe=35240511222333000181550010000043211401370578\ncOrgao=35\nCNPJ=11222333000181\n"
      "dhEvento=18/05/2024 09:30:00\ntpEvento=110150\nnSeqEvento=2\ntpAutorizacao=1\n"
      "[autXML01]\nCNPJCPF=11.222.333/0001-81\n[autXML02]\nCNPJCPF=123.456.789-09\n[autXML03]\nCNPJCPF=\n"
      "[EVENTO002]\nchNFe=35240511222333000181550010000043211401370578\ntpEvento=110192\n"
      "[EVENTO003]\nchNFe=FIM\n";
  TEventoNFe ev;
  // This event was there before the reading and is gone afterwards: with false as the second
  // argument the INI replaces the batch.
  NovoEvento(ev, teCCe);
  ASSERT_TRUE(ev.LerFromIni(ini, false));
  EXPECT_EQ(ev.idLote, 15);
  ASSERT_EQ(ev.Evento.Count(), 2);
  const TInfEvento& a = ev.Evento[0].InfEvento;
  EXPECT_EQ(a.tpEvento, teAtorInteressadoNFe);
  EXPECT_EQ(a.nSeqEvento, 2);
  EXPECT_EQ(a.dhEvento, dfe::EncodeDateTime(2024, 5, 18, 9, 30, 0));
  EXPECT_EQ(a.detEvento.tpAutorizacao, TAutorizacao::taPermite);
  ASSERT_EQ(a.detEvento.autXML.Count(), 2);
  // The mask in the INI is removed on reading.
  EXPECT_EQ(a.detEvento.autXML[1].CNPJCPF, "12345678909");
  // The second section gives neither the authority nor the version; the values read are 92 and
  // "1.00".
  EXPECT_EQ(ev.Evento[1].InfEvento.detEvento.cOrgaoAutor, 92);
  EXPECT_EQ(ev.Evento[1].InfEvento.versaoEvento, "1.00");

  TEventoNFe vazio;
  // A section named CCE is accepted for the batch number too. Without events the reading still
  // succeeds, and the envelope written holds just idLote.
  ASSERT_TRUE(vazio.LerFromIni("[CCE]\nidLote=3\n"));
  EXPECT_EQ(vazio.Evento.Count(), 0);
  vazio.GerarXML();
  EXPECT_EQ(vazio.Gerador().ArquivoFormatoXML,
            "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>3</idLote></envEvento>");
}

TEST(InfEvento, OrgaoDescricoesECondicaoDeUso) {
  TInfEvento e;
  // The authority comes from the first two digits of the key until one is set. A key that does not
  // start with digits gives 0, and an explicit 91 wins over the key.
  e.chNFe = kChave55;
  EXPECT_EQ(e.cOrgao(), 35);
  e.chNFe = "AB123";
  EXPECT_EQ(e.cOrgao(), 0);
  e.SetcOrgao(91);
  EXPECT_EQ(e.cOrgao(), 91);

  e.tpEvento = teConfInternalizacao;
  EXPECT_EQ(e.DescEvento(), "Confirmacao de Internalizacao da Mercadoria na SUFRAMA");
  // A type without a text gives an empty description for the XML, while the static method, meant
  // for display, gives "Não Definido".
  e.tpEvento = teAlteracaoPoltrona;
  EXPECT_EQ(e.DescEvento(), "");
  EXPECT_EQ(TInfEvento::DescricaoTipoEvento(teAlteracaoPoltrona), "Não Definido");
  EXPECT_EQ(TInfEvento::DescricaoTipoEvento(teCCe), "CARTA DE CORREÇÃO ELETRÔNICA");
  e.tpEvento = teCCe;
  EXPECT_EQ(e.TipoEvento(), "110110");

  TDetEvento d;
  // The condition of use has three states: empty until it is set, the standard text when set to
  // empty, and otherwise the text given.
  EXPECT_EQ(d.xCondUso(), "");
  d.SetxCondUso("");
  EXPECT_EQ(d.xCondUso(), kCondicaoUsoCCe);
  d.SetxCondUso("Outro texto");
  EXPECT_EQ(d.xCondUso(), "Outro texto");
}

}  // namespace nfe::testes_evento
