// The national DPS: its identifier, the groups the writer chooses between, the alerts that never stop it,
// and the DPS as it leaves: signed, valid against the written schema, compressed and encoded in one member.
#include "nfse/provider/nacional/NFSeW_PadraoNacional.h"

#include "engines/core/DFeAuxiliar.h"
#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/core/tests/RetratoConfiguracoes.h"
#include "nfse/provider/nacional/tests/NotaNacional.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace nacional_teste {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Each test edits a copy of the sample note, writes it through Escrever and looks for fragments of
// the XML, so the checks depend on element order and on the exact text of values. The component
// owns the provider and the tests borrow it through p. EmissaoNacional below reuses this set-up
// but goes through the provider's request building instead of calling the writer directly.
class EscritorNacional : public ::testing::Test {
 public:
  // p is read after SetProvedor has chosen the provider; before that call there is nothing for it
  // to point to.
  void SetUp() override {
    comp.Configuracoes().Arquivos().Salvar = false;
    comp.SetProvedor(proPadraoNacional, ve100);
    p = comp.provedor.get();
  }
  struct Escrito {
    std::string xml;
    std::vector<std::string> alertas;
    std::string id;
  };
  // The note comes by value because the writer puts the identifier it builds into InfID.ID of the
  // note it was given. The caller's note stays as it was and can be changed and written again, and
  // the id has to be read after GerarXml.
  Escrito Escrever(TNFSe n) {
    TNFSeW_PadraoNacional w(*p, n);
    w.VersaoNFSe = ve100;
    w.Ambiente = XmlBase::TTipoAmbiente::taHomologacao;
    w.GerarXml();
    return {w.Document().Xml(), w.ListaDeAlertas, n.InfID.ID};
  }
  // Joins the alerts one to a line, so that one substring check searches the whole list whatever
  // the position of the alert.
  static std::string Alertas(const std::vector<std::string>& l) {
    std::string s;
    for (const auto& a : l) s += a + "\n";
    return s;
  }

  ComponenteNacional comp;
  // Borrowed from comp.provedor, so it is valid no longer than comp and must not be deleted.
  ProvedorNacional* p = nullptr;
};

// The identifier is "DPS", 7 digits of municipality, 1 of registration kind, 14 of registration
// number, 5 of series and 15 of DPS number: 3 + 7 + 1 + 14 + 5 + 15 = 45 characters. The kind is 1
// for a CPF and 2 for a CNPJ.
TEST_F(EscritorNacional, IdentifierOfTheDps) {
  struct Caso {
    const char* documento;
    const char* serie;
    const char* id;  // municipality, kind and number of the registration
    const char* elemento;  // the document element as written
    const char* serieEscrita;
  };
  // Series and number as they end the identifier: series 1 padded to 00001, then 13 zeros and 42
  // for the 15 digits of the number. The variant below keeps the letter of series A1 as 000A1.
  const std::string resto = "00001" + std::string(13, '0') + "42";
  const std::string aSerie = "000A1" + std::string(13, '0') + "42";
  // Punctuation in the document makes no difference, and a CPF gets three zeros in front to fill
  // 14 places. A document of 13 digits counts as a CNPJ that lost its leading zero, which is put
  // back in both the identifier and the element. Series 001 is written as 1, while A1, which is
  // not a number, is written as 0 although the identifier keeps its letters.
  const Caso casos[] = {
      {"529.982.247-25", "1", "3550308" "1" "000" "52998224725", "<CPF>52998224725</CPF>", "1"},
      {"52998224725", "001", "3550308" "1" "000" "52998224725", "<CPF>52998224725</CPF>", "1"},
      {"11.222.333/0001-81", "A1", "3550308" "2" "11222333000181", "<CNPJ>11222333000181</CNPJ>", "0"},
      {"1222333000180", "1", "3550308" "2" "01222333000180", "<CNPJ>01222333000180</CNPJ>", "1"},
  };

  for (const auto& c : casos) {
    TNFSe n = NotaNacional();
    n.Prestador.IdentificacaoPrestador.CpfCnpj = c.documento;
    n.IdentificacaoRps.Serie = c.serie;
    const auto e = Escrever(n);
    SCOPED_TRACE(c.documento);
    const std::string id = "DPS" + std::string(c.id) + (std::string(c.serie) == "A1" ? aSerie : resto);
    EXPECT_EQ(e.id, id);
    EXPECT_EQ(e.id.size(), 45u);
    EXPECT_THAT(e.xml, HasSubstr("<infDPS Id=\"" + id + "\">"));
    EXPECT_THAT(e.xml, HasSubstr(std::string("<prest>") + c.elemento));
    EXPECT_THAT(e.xml, HasSubstr(std::string("<serie>") + c.serieEscrita + "</serie>"));
  }
}

TEST_F(EscritorNacional, RootHeaderAndTheProvidersOwnAddress) {
  TNFSe n = NotaNacional();
  // An empty verAplic is still written as an empty element and raises an alert; it neither drops
  // the element nor stops the writing.
  n.verAplic.clear();
  n.Servico.Discriminacao = "Linha 1\nLinha 2";
  // The offset of the provider's state on the day of issue.
  auto& fuso = dfeAuxiliar::ObterTimeZoneConf();
  // With this mode the expected -03:00 does not depend on the time zone of the machine running the
  // test.
  fuso.SetModoDeteccao(dfeAuxiliar::tzPCN);
  auto e = Escrever(n);
  // The time zone configuration is held by reference and outlives this note, so the system mode is
  // put back before the checks; tests run later in the same process would otherwise inherit the
  // changed mode.
  fuso.SetModoDeteccao(dfeAuxiliar::tzSistema);
  EXPECT_THAT(e.xml, HasSubstr("<DPS xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.00\"><infDPS"));
  EXPECT_THAT(e.xml, HasSubstr("<tpAmb>2</tpAmb><dhEmi>2026-01-05T10:30:00-03:00</dhEmi><verAplic></verAplic>"
                               "<serie>1</serie><nDPS>42</nDPS><dCompet>2026-01-05</dCompet><tpEmit>1</tpEmit>"
                               "<cLocEmi>3550308</cLocEmi><prest>"));
  EXPECT_THAT(Alertas(e.alertas), HasSubstr("verAplic"));
  EXPECT_THAT(Alertas(e.alertas), HasSubstr("Nenhum valor informado"));
  // The provider issuing its own DPS writes no address: the registry has it.
  EXPECT_THAT(e.xml, HasSubstr("<prest><CNPJ>11222333000181</CNPJ><xNome>Prestadora Ltda</xNome><regTrib>"));
  // A line break in the description is written as a semicolon, which keeps the document on one
  // line.
  EXPECT_THAT(e.xml, HasSubstr("<xDescServ>Linha 1;Linha 2</xDescServ>"));
  // With the taker as issuer, cLocEmi turns from 3550308 to 3304557, and the provider's address,
  // left out above, is now written with its own municipality.
  n.tpEmit = teTomador;
  e = Escrever(n);
  EXPECT_THAT(e.xml, HasSubstr("<cLocEmi>3304557</cLocEmi>"));
  EXPECT_THAT(e.xml, HasSubstr("<end><endNac><cMun>3550308</cMun><CEP>01001000</CEP></endNac><xLgr>"));
}

// Each case changes one thing in a fresh sample note and lists fragments that must appear and
// fragments that must not. An empty list checks nothing on that side.
TEST_F(EscritorNacional, TakerGroupsAndPlaceOfService) {
  struct Caso {
    const char* nome;
    std::function<void(TNFSe&)> ajuste;
    std::vector<std::string> contem, naoContem;
  };
  const std::vector<Caso> casos = {
      {"taker without name", [](TNFSe& n) { n.Tomador.RazaoSocial.clear(); }, {}, {"<toma>"}},
      {"foreign taker of a known country",
       [](TNFSe& n) {
         auto& e = n.Tomador.Endereco;
         // Without a municipality code the address goes out as endExt, even when the country is
         // Brazil: code 1058 becomes BR here and the group is still the foreign one.
         e.CodigoMunicipio.clear();
         e.CodigoPais = 1058;
         e.xMunicipio = "Lisboa";
         e.UF = "LX";
         e.CEP = "1100-148";
       },
       {"<end><endExt><cPais>BR</cPais><cEndPost>1100-148</cEndPost><xCidade>Lisboa</xCidade>"
        "<xEstProvReg>LX</xEstProvReg></endExt>"},
       {}},
      {"foreign taker of a country not in the table",
       [](TNFSe& n) {
         n.Tomador.Endereco.CodigoMunicipio.clear();
         // A country code missing from the table is written as ZZ, and the taker's address is
         // kept.
         n.Tomador.Endereco.CodigoPais = 12345;
       },
       {"<endExt><cPais>ZZ</cPais>"},
       {}},
      {"no place, no country", [](TNFSe& n) { n.Servico.CodigoMunicipio.clear(); }, {"<locPrest></locPrest>"}, {}},
      {"Brazil as the country",
       [](TNFSe& n) { n.Servico.CodigoPais = 1058; },
       {"<locPrest><cLocPrestacao>3550308</cLocPrestacao></locPrest>"},
       {"cPaisPrestacao"}},
      {"construction site with a state",
       [](TNFSe& n) {
         // A construction site with its state filled in takes the endExt form even for SP: the CEP
         // becomes cEndPost, the state xEstProvReg, and the accent of São Paulo is dropped.
         auto& e = n.ConstrucaoCivil.Endereco;
         e.CEP = "01001000";
         e.UF = "SP";
         e.xMunicipio = "São Paulo";
         e.Endereco = "Rua X";
         e.Numero = "1";
         e.Bairro = "B";
       },
       {"<obra><end><endExt><cEndPost>01001000</cEndPost><xCidade>Sao Paulo</xCidade><xEstProvReg>SP</xEstProvReg></endExt>"},
       {}},
      {"event with its identifier and an address",
       [](TNFSe& n) {
         n.Servico.Evento.xNome = "Feira";
         n.Servico.Evento.dtIni = dfe::EncodeDate(2026, 2, 1);
         n.Servico.Evento.dtFim = dfe::EncodeDate(2026, 2, 3);
         n.Servico.Evento.idAtvEvt = "EV1";
         // The address must lose to the identifier: the expected text closes atvEvento right after
         // idAtvEvt.
         n.Servico.Evento.Endereco.CEP = "01001000";
       },
       {"<atvEvento><xNome>Feira</xNome><dtIni>2026-02-01</dtIni><dtFim>2026-02-03</dtFim><idAtvEvt>EV1</idAtvEvt></atvEvento>"},
       {}},
      {"toll road without axles", [](TNFSe& n) { n.Servico.ExplRod.placa = "ABC1D23"; }, {}, {"<explRod>"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFSe n = NotaNacional();
    c.ajuste(n);
    const auto e = Escrever(n);
    for (const auto& s : c.contem) EXPECT_THAT(e.xml, HasSubstr(s));
    for (const auto& s : c.naoContem) EXPECT_THAT(e.xml, Not(HasSubstr(s)));
  }
}

// Covers the choices between alternative groups: which deduction form wins, which key identifies a
// document, and what is written when a value is zero or missing.
TEST_F(EscritorNacional, ValuesDeductionsAndTaxes) {
  struct Caso {
    const char* nome;
    std::function<void(TValores&)> ajuste;
    std::vector<std::string> contem, naoContem;
  };
  // Adds n complete deduction documents. The case that calls it captures it by reference, which
  // holds because the table and the loop live in this same function.
  auto docs = [](TValores& v, int n) {
    for (int i = 0; i < n; ++i) {
      auto& d = v.DocDeducao.New();
      d.nDocFisc = "NF" + std::to_string(i);
      d.dtEmiDoc = dfe::EncodeDate(2026, 1, 2);
      d.vDedutivelRedutivel = Currency::FromInt(10);
      d.vDeducaoReducao = Currency::FromInt(10);
    }
  };
  // When nothing is filled in, the writer still picks a form: no totals give indTotTrib 0, or
  // pTotTribSN 0.00 for a Simples optant, and a benefit without a reduced value gives pRedBCBM
  // 0.00. A zero service value leaves vServPrest present but empty. An immunity code is dropped
  // when the note's taxation is not immunity.
  const std::vector<Caso> casos = {
      {"rate of deduction wins",
       [&](TValores& v) {
         // Rate, value and documents are all filled, so the result shows the precedence: pDR 10.00
         // is written, and the 50 and the three documents are left out.
         v.AliquotaDeducoes = 10;
         v.ValorDeducoes = Currency::FromInt(50);
         docs(v, 3);
       },
       {"<vDedRed><pDR>10.00</pDR></vDedRed>"},
       {"<vDR>", "<documentos>"}},
      {"document with both keys writes the NFS-e key",
       [](TValores& v) {
         // With both keys filled the 50-digit chNFSe is written and the 44-digit chNFe left out,
         // since a document carries one identification.
         auto& d = v.DocDeducao.New();
         d.chNFSe = std::string(50, '1');
         d.chNFe = std::string(44, '2');
       },
       {"<docDedRed><chNFSe>" + std::string(50, '1') + "</chNFSe><tpDedRed>"},
       {"<chNFe>"}},
      {"document without identification", [](TValores& v) { v.DocDeducao.New(); }, {"<docDedRed><tpDedRed>"}, {}},
      {"benefit without a reduced value",
       [](TValores& v) { v.tribMun.nBM = "12345678901234"; },
       {"<BM><tpBM>1</tpBM><nBM>12345678901234</nBM><pRedBCBM>0.00</pRedBCBM></BM>"},
       {"vRedBCBM"}},
      {"immunity code outside immunity", [](TValores& v) { v.tribMun.tpImunidade = timTemplos; }, {}, {"tpImunidade"}},
      {"only income tax withheld",
       [](TValores& v) { v.tribFed.vRetIRRF = Currency::FromDouble(15); },
       {"<tribFed><vRetIRRF>15.00</vRetIRRF></tribFed>"},
       {"piscofins"}},
      {"no totals", [](TValores&) {}, {"<totTrib><indTotTrib>0</indTotTrib></totTrib>"}, {}},
      {"no totals of a Simples optant",
       [](TValores& v) { v.totTrib.indTotTrib = indSim; },
       {"<totTrib><pTotTribSN>0.00</pTotTribSN></totTrib>"},
       {"indTotTrib"}},
      {"no service value", [](TValores& v) { v.ValorServicos = Currency(); }, {"<vServPrest></vServPrest>"}, {"<vServ>"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFSe n = NotaNacional();
    c.ajuste(n.Servico.Valores);
    const auto e = Escrever(n);
    for (const auto& s : c.contem) EXPECT_THAT(e.xml, HasSubstr(s));
    for (const auto& s : c.naoContem) EXPECT_THAT(e.xml, Not(HasSubstr(s)));
  }
}

// Going over the limit does not cut the list: 1001 documents are all written, and the excess shows
// as one alert for the whole list rather than one per document.
TEST_F(EscritorNacional, AThousandDeductionDocumentsAndOneMore) {
  for (int total : {1000, 1001}) {
    TNFSe n = NotaNacional();
    for (int i = 0; i < total; ++i) {
      auto& d = n.Servico.Valores.DocDeducao.New();
      d.nDocFisc = std::to_string(i);
      d.dtEmiDoc = dfe::EncodeDate(2026, 1, 2);
    }
    const auto e = Escrever(n);
    std::size_t escritos = 0;
    // Each search starts one character after the last match, so the same tag is not found twice
    // and the loop ends at npos.
    for (std::size_t i = e.xml.find("<docDedRed>"); i != std::string::npos; i = e.xml.find("<docDedRed>", i + 1))
      ++escritos;
    EXPECT_EQ(escritos, static_cast<std::size_t>(total));
    int maximo = 0;
    // Counts this one message and passes over other alerts the sparse documents may raise.
    for (const auto& a : e.alertas)
      if (a.find("Número de ocorrências maior que o máximo permitido - Máximo 1000") != std::string::npos) ++maximo;
    EXPECT_EQ(maximo, total == 1001 ? 1 : 0) << total;
  }
}

// ---- The DPS as it leaves ---------------------------------------------------------------------------------

class EmissaoNacional : public EscritorNacional {
 public:
  void SetUp() override {
    // The signing set-up comes before the provider is chosen, as in the benchmark. Validation is
    // switched on last because p is null until the base SetUp has run.
    PrepararAssinatura(comp);
    EscritorNacional::SetUp();
    p->GetConfigSchemas().Validar = true;
  }
  // Does the first half of an emission: the answer is cleared, given its mode and limit, and
  // filled with the signed XML, not yet the JSON body. It returns the component's own Emite
  // object, so a second call wipes what an earlier reference showed.
  TNFSeEmiteResponse& Montar() {
    auto& r = comp.WebService().Emite;
    r.Clear();
    r.ModoEnvio = meUnitario;
    r.MaxRps = p->GetConfigGeral().NumMaxRpsGerar;
    p->MontarPedidoEmite(r);
    return r;
  }
};

// Follows one DPS through both steps: Montar leaves signed XML in ArquivoEnvio, then
// ValidarXmlContraSchema checks it and replaces it with the compressed, encoded JSON.
TEST_F(EmissaoNacional, TheBodyIsOneMemberHoldingTheSignedDps) {
  TNFSe n = NotaNacional();
  // A foreign taker of an unlisted country brings ZZ into the document, so the schema check also
  // proves that this fallback is accepted.
  n.Tomador.Endereco.CodigoMunicipio.clear();
  n.Tomador.Endereco.CodigoPais = 12345;
  n.Tomador.Endereco.CEP = "99999";
  n.Tomador.Endereco.xMunicipio = "Cidade";
  n.Tomador.Endereco.UF = "XX";
  n.Servico.Discriminacao = "Linha 1\r\nLinha 2";
  comp.NotasFiscais().New().NFSe() = n;
  auto& r = Montar();
  ASSERT_EQ(r.Erros.Count(), 0) << r.Erros[0].Descricao;
  // Copied by value, since the validation step below overwrites ArquivoEnvio and the original text
  // is needed for the last comparison.
  const std::string dps = r.ArquivoEnvio;
  EXPECT_EQ(dps.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DPS", 0), 0u) << dps.substr(0, 80);
  EXPECT_THAT(dps, HasSubstr("<Signature"));
  EXPECT_THAT(dps, HasSubstr("<cPais>ZZ</cPais>"));
  // The signature must refer to the identifier of this very infDPS, with # in front.
  EXPECT_THAT(dps, HasSubstr("URI=\"#DPS355030821122233300018100001000000000000042\""));
  // The outside tools are consulted when installed; without them the engine's own checks still
  // run.
  if (TemFerramenta("xmllint")) {
    EXPECT_EQ(Xmllint(dps, "DPS_v1.00.xsd", "dps.xml"), "OK");
  }
  if (TemFerramenta("xmlsec1")) {
    EXPECT_EQ(Xmlsec(dps, "infDPS", "dps-assinada.xml"), "OK");
  }

  p->ValidarXmlContraSchema(r, tmGerar);
  ASSERT_EQ(r.Erros.Count(), 0) << r.Erros[0].Descricao;
  EXPECT_EQ(p->Path(), "/nfse");
  EXPECT_EQ(p->Method(), "POST");
  const auto corpo = nlohmann::json::parse(r.ArquivoEnvio);
  ASSERT_TRUE(corpo.is_object());
  EXPECT_EQ(corpo.size(), 1u);
  EXPECT_EQ(r.ArquivoEnvio.rfind("{\"dpsXmlGZipB64\":\"", 0), 0u);
  const std::string dentro = Inflado(r.ArquivoEnvio, "dpsXmlGZipB64");
  EXPECT_EQ(dentro.find_first_of("\r\n"), std::string::npos);
  // What was signed must arrive unchanged: a line break or re-indentation added inside infDPS
  // after signing would alter the digest.
  EXPECT_EQ(dentro, dps);
}

TEST_F(EmissaoNacional, TheEngineRefusesWhatTheSchemaRefuses) {
  TNFSe n = NotaNacional();
  n.Servico.ItemListaServico = "0101";  // the national code has six digits
  comp.NotasFiscais().New().NFSe() = n;
  auto& r = Montar();
  // Building and signing do not look at the schema, so the four-digit code passes here and is
  // refused in the next step with X800, naming the element.
  ASSERT_EQ(r.Erros.Count(), 0);
  const std::string dps = r.ArquivoEnvio;
  p->ValidarXmlContraSchema(r, tmGerar);
  ASSERT_EQ(r.Erros.Count(), 1);
  EXPECT_EQ(r.Erros[0].Codigo, "X800");
  EXPECT_THAT(r.Erros[0].Descricao, HasSubstr("cTribNac"));
  if (TemFerramenta("xmllint")) {
    EXPECT_NE(Xmllint(dps, "DPS_v1.00.xsd", "dps-recusada.xml"), "OK");
  }
}

// An empty list gives X002 and two notes against the limit of one give X003. Both calls fill the
// same answer, so the count of one in the second also shows that the first error was cleared.
TEST_F(EmissaoNacional, NotesBeyondTheLimitOrNoneBuildNothing) {
  auto& r0 = Montar();
  ASSERT_EQ(r0.Erros.Count(), 1);
  EXPECT_EQ(r0.Erros[0].Codigo, "X002");
  comp.NotasFiscais().New().NFSe() = NotaNacional();
  comp.NotasFiscais().New().NFSe() = NotaNacional();
  auto& r = Montar();
  ASSERT_EQ(r.Erros.Count(), 1);
  EXPECT_EQ(r.Erros[0].Codigo, "X003");
  EXPECT_EQ(r.Erros[0].Descricao, "Conjunto de DPS transmitidos (máximo de 1 DPS) excedido. Quantidade atual: 2");
  EXPECT_TRUE(r.ArquivoEnvio.empty());
  // The limit is checked before the first note is written, so no note is left with XML of its own.
  EXPECT_TRUE(comp.NotasFiscais()[0].XmlRps.empty());
}

}  // namespace
}  // namespace nacional_teste

namespace nacional_teste {
namespace {

TEST(ProvedorNacional, RegisteredForTheNationalStandardWithItsDefaults) {
  // This test uses the plain engine class, so the provider is registered here before GetProvider
  // looks for it.
  nacional::RegistrarPadraoNacional();
  TMotorNFSeX c;
  c.Configuracoes().Arquivos().Salvar = false;
  auto p = TNFSeXProviderManager::GetProvider(c, proPadraoNacional, ve100);
  ASSERT_TRUE(p);
  auto* nacional = dynamic_cast<TNFSeProviderPadraoNacional*>(p.get());
  ASSERT_NE(nacional, nullptr);
  const auto& g = nacional->GetConfigGeral();
  EXPECT_EQ(g.ModoEnvio, meUnitario);
  EXPECT_EQ(g.FormatoArqEnvio, tfaJson);
  EXPECT_TRUE(g.ServicosDisponibilizados().ConsultarDFe);
  EXPECT_EQ(nacional->GetConfigSchemas().GerarNFSe, "DPS_v1.00.xsd");
  EXPECT_EQ(nacional->GetConfigSchemas().EnviarEvento, "pedRegEvento_v1.00.xsd");
  EXPECT_EQ(nacional->GetConfigMsgDados().EnviarEvento.xmlns, kNameSpacePadraoNacional);
  struct Caso {
    TnfseRegimeEspecialTributacao regime;
    const char* codigo;
    const char* descricao;
  };
  // A regime the national standard has no code for, such as retLucroReal, gives empty strings for
  // both code and description.
  for (const Caso& k : {Caso{retNenhum, "0", "0 - Nenhum"}, Caso{retNotarioRegistrador, "4", "4 - Notário ou Registrador"},
                        Caso{retSociedadeProfissionais, "6", "6 - Sociedade de Profissionais"},
                        Caso{retLucroReal, "", ""}}) {
    EXPECT_EQ(nacional->RegimeEspecialTributacaoToStr(k.regime), k.codigo);
    EXPECT_EQ(nacional->RegimeEspecialTributacaoDescricao(k.regime), k.descricao);
  }
  // Starts as true so that the check proves the call cleared it. An unknown code returns
  // retNenhum, the same value the code 0 stands for, so callers tell them apart by this flag.
  bool ok = true;
  EXPECT_EQ(nacional->StrToRegimeEspecialTributacao(ok, "9"), retNenhum);
  EXPECT_FALSE(ok);
  // Holds the whole configuration against a stored text, so a default changed in the provider
  // shows here even if no line above checks it.
  nfsex_teste::ConferirRetrato(nfse::provider::RetratoConfiguracoes(*nacional),
                               std::string(QV_NACIONAL_DATA) + "/retratos/TNFSeProviderPadraoNacional.txt");
}

}  // namespace
}  // namespace nacional_teste
