// Infisc's own layout, versions 1.00 and 1.01: the note document written from its tables (each case held to
// the version's schema by the engine's validator and by xmllint), read back by the layout's reader, and,
// on HTTPS against the local service, a batch of two notes sent (signed on its root in 1.01, verified by
// xmlsec1), queried by batch, key and range, cancelled, and a scripted rejection read as the system's error.
#include "nfse/provider/proprio/NFSeProviderInfisc.h"
#include "nfse/provider/proprio/NFSeR_Infisc.h"
#include "nfse/provider/proprio/NFSeW_Infisc.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "platform/text/Texto.h"
#include "standins/FakeInfisc.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <regex>

namespace infisc_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::HasSubstr;
using ::testing::Not;

// The schema folder comes from QV_PROPRIO_DATA, a string the build must define; without it this
// file does not compile.
const std::string kPasta = std::string(QV_PROPRIO_DATA) + "/schemas/Infisc";
// Picks the schema of one version. The writer tests validate against it and the service's routes
// are given the same path, so both sides hold a document to the same rules.
std::string Esquema(bool v101) { return kPasta + (v101 ? "/infisc-nfse-v101.xsd" : "/infisc-nfse-v100.xsd"); }

// The base note that both the writer and the service tests start from; a case changes only what it
// is about. Its figures agree with each other: 1 unit at 100 with a rate of 5 gives an ISS of 5.
// The taker has no address on purpose, so a plain note must come out without an ender group.
// Changing a value here moves the expected texts in many tests.
TNFSe NotaInfisc(const std::string& numero = "123") {
  TNFSe n;
  n.Numero = numero;
  // Ends up as the last nine digits of the reference key, 000000045, and is read back as both
  // cNFSe and CodigoVerificacao.
  n.cNFSe = 45;
  n.ModeloNFSe = "99";
  // Lower case and a single character, so that the key has to show it padded and raised, 00A,
  // while the series itself still reads back as "a".
  n.SeriePrestacao = "a";
  n.DataEmissao = dfe::EncodeDateTime(2024, 3, 5, 14, 30, 0);
  n.Producao = snNao;
  n.Servico.CodigoMunicipio = "4305108";
  n.Servico.MunicipioIncidencia = 4305108;
  n.Servico.Valores.ValorServicos = Currency::FromInt(100);
  n.Servico.Valores.ValorLiquidoNfse = Currency::FromInt(100);
  n.Servico.Valores.IssRetido = stNormal;
  auto& p = n.Prestador;
  p.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  p.IdentificacaoPrestador.InscricaoMunicipal = "123";
  // The ampersand here and the angle brackets in the taker's name force the writer to escape and
  // the reader to restore them.
  p.RazaoSocial = "Oficina & Filhos";
  p.Contato.Telefone = "5432221111";
  // Filled by position, so the order must follow the declaration of the address type. The UF,
  // ninth in the list, feeds the first block of the reference key.
  p.Endereco = {"", "", "Rua A", "10", "", "", "Centro", "4305108", "RS", "95000000", "Caxias do Sul", 1058, "Brasil"};
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11444777000161";
  n.Tomador.RazaoSocial = "Cliente <Ltda>";
  auto& i = n.Servico.ItemServico.New();
  i.CodServ = "17";
  i.CodLCServ = "17";
  i.Descricao = "Consultoria";
  i.ItemListaServico = "17.01";
  i.Unidade = "UN";
  i.Quantidade = 1;
  i.ValorUnitario = Currency::FromInt(100);
  i.ValorTotal = Currency::FromInt(100);
  i.BaseCalculo = Currency::FromInt(100);
  i.Aliquota = 5;
  i.ValorISS = Currency::FromInt(5);
  return n;
}

// What one writing needs: a component, the provider it selected and the version under test. prov
// only borrows the provider that Selecionar() returns by reference, so keep the Escrita alive
// while writers or readers made from it are in use.
struct Escrita {
  nfsex_base::ComponenteBase comp;
  nfsex_base::ProvedorBaseDeTeste* prov = nullptr;
  bool v101;
  explicit Escrita(bool versao101) : v101(versao101) {
    comp.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    prov = &comp.Selecionar();
    // The mark for a line break inside free text. The round trip relies on it: "linha 1;linha 2"
    // is read back with a carriage return and line feed in place of the semicolon.
    prov->ConfigGeral().QuebradeLinha = ";";
    // This is the text of the versao attribute, not the name of the layout: version 1.01 is
    // written as "1.1", while 1.00 stays "1.00".
    prov->ConfigWebServices().VersaoDados = v101 ? "1.1" : "1.00";
  }
  // Writes the note with the writer of the chosen version and returns the XML and the alerts. The
  // note is taken by non-const reference because GerarXml stores the reference key it builds in
  // n.refNF, which the tests then read.
  std::pair<std::string, std::string> Escrever(TNFSe& n) {
    // Both branches become a unique_ptr to TNFSeW_Infisc, so the 1.01 writer has to stay derived
    // from the 1.00 one for this to compile.
    std::unique_ptr<TNFSeW_Infisc> w = v101 ? std::make_unique<TNFSeW_Infisc101>(*prov, n)
                                             : std::make_unique<TNFSeW_Infisc>(*prov, n);
    w->GerarXml();
    return proprio_teste::XmlEAlertas(*w);
  }
  // The engine's validator and xmllint must both take the document.
  void Valido(const std::string& xml) {
    std::string msg;
    // An expectation and not an assertion, so xmllint still gives its own verdict when the
    // engine's validator refuses the document.
    EXPECT_TRUE(comp.SSL().Validar(xml, Esquema(v101), msg)) << msg;
    const std::string arq = ssltest::PastaTemp() + "/infisc-" + std::to_string(std::rand()) + ".xml";
    ssltest::GravarArquivo(arq, xml);
    // xmllint must be on the path. Its output is thrown away and only a zero status passes, so a
    // failure prints the document itself; run the command by hand to see the reason.
    EXPECT_EQ(std::system(("xmllint --noout --schema " + Esquema(v101) + " " + arq + " >/dev/null 2>&1").c_str()), 0) << xml;
  }
};

// Counts occurrences by searching again one character past each match, so overlapping ones count
// too: "aa" is found twice in "aaa". A tag such as "<det>" cannot overlap itself, so for tags the
// result is the plain number of elements.
int Conta(const std::string& s, const std::string& t) {
  int n = 0;
  for (auto p = s.find(t); p != std::string::npos; p = s.find(t, p + 1)) ++n;
  return n;
}

TEST(EscritorInfisc, ReferenceKeyAndTheElementsOfEachVersion) {
  for (bool v101 : {false, true}) {
    SCOPED_TRACE(v101 ? "1.01" : "1.00");
    Escrita e(v101);
    TNFSe n = NotaInfisc();
    // A short document makes the zero padding visible: 1234 has to fill the fourteen positions of
    // its block in the key.
    n.Prestador.IdentificacaoPrestador.CpfCnpj = "1234";
    const auto [xml, alertas] = e.Escrever(n);
    // The key in its blocks: 2 digits that go with the UF, 14 of the issuer's document, 2 of the
    // model, 3 of the series, 9 of the number and 9 of cNFSe. 2 + 14 + 2 + 3 + 9 + 9 gives the 39
    // characters checked next.
    const std::string chave = "43" "00000000001234" "99" "00A" "000000123" "000000045";
    EXPECT_EQ(chave.size(), 39u);
    // The key must be in the note as well as in the XML, since the queries and the cancellation
    // take it from there.
    EXPECT_EQ(n.refNF, chave);
    EXPECT_THAT(xml, HasSubstr("<refNF>" + chave + "</refNF>"));
    EXPECT_THAT(xml, HasSubstr(std::string("<infNFSe versao=\"") + (v101 ? "1.1" : "1.00") + "\">"));
    // The item's ItemListaServico has no element of its own in this check; it travels inside the
    // description, in brackets.
    EXPECT_THAT(xml, HasSubstr("<xServ>Consultoria (Class.: 17.01)</xServ>"));
    EXPECT_THAT(xml, HasSubstr("<xNome>Oficina &amp; Filhos</xNome>"));
    // Marks that tell the versions apart. Each list is required in its own version and forbidden
    // in the other, so a tag that both versions write belongs in neither list.
    const std::vector<const char*> so100 = {"<emit>", "<natOp>", "<cMunFG>", "<anulada>", "<Praca>", "<vReemb>"};
    const std::vector<const char*> so101 = {"<prest>", "<cancelada>", "<canhoto>", "<ambienteEmi>2</ambienteEmi>",
                                            "<formaEmi>", "<empreitadaGlobal>", "<cLCServ>", "<localTributacao>",
                                            "<localVerifResServ>", "<infAdicLT>4305108</infAdicLT>"};
    for (const char* t : v101 ? so101 : so100) EXPECT_THAT(xml, HasSubstr(t));
    for (const char* t : v101 ? so100 : so101) EXPECT_THAT(xml, Not(HasSubstr(t)));
    // The unit price carries four decimals in 1.01 and three in 1.00.
    EXPECT_THAT(xml, HasSubstr(v101 ? "<vUnit>100.0000</vUnit>" : "<vUnit>100.000</vUnit>"));
    e.Valido(xml);
  }
}

// Runs a table of small changes to the base note, and after it two checks that need their own
// form: the count of a thousand items and the codes of the tax regimes.
TEST(EscritorInfisc, CasesOfTheLayout) {
  // One row of the table, filled by position. Members left out at the end of a row stay empty,
  // which means nothing forbidden and no alert to look for.
  struct Caso {
    const char* nome;
    bool v101;
    // An empty function, written {} in a row, leaves the base note as it is; the loop tests for
    // that before calling, because calling an empty std::function throws.
    std::function<void(TNFSe&)> nota;
    std::vector<std::string> contem, naoContem;
    const char* alerta = nullptr;
  };
  // Adds a second item, a copy of the first with a base of 50 and an ISS of 2.50. With the first
  // item's 100 and 5 the totals become 150.00 and 7.50, so a total taken from one item alone would
  // show.
  const auto item2 = [](TNFSe& n) {
    auto& i = n.Servico.ItemServico.New() = n.Servico.ItemServico[0];
    i.BaseCalculo = Currency::FromInt(50);
    i.ValorISS = Currency::FromDouble(2.5);
  };
  // Three runs of different letters, 250, 250 and 100 long, so each expected piece shows where the
  // text was divided. In 1.01 the whole text is kept over three infAdic elements, although the
  // length alert is raised as well.
  const std::string texto600 = std::string(250, 'a') + std::string(250, 'b') + std::string(100, 'c');
  const Caso casos[] = {
      {"uf minuscula", true, [](TNFSe& n) { n.Prestador.Endereco.UF = "rs"; }, {"<refNF>-1"}},
      {"tomador cpf", true, [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735"; },
       {"<TomS><CPF>11144477735</CPF>"}, {"<TomS><CNPJ>"}},
      {"tomador sem documento", false, [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); },
       {"<TomS><CNPJ></CNPJ>"}, {}, "Nenhum valor informado"},
      {"tomador sem rua", true, {}, {}, {"<ender>"}},
      {"tomador com rua de fora", true,
       [](TNFSe& n) {
         // A street is enough to bring out the ender group that the base note lacks. The foreign
         // country code is not carried over: the expected group still says 1058 and Brasil.
         n.Tomador.Endereco.Endereco = "Calle 1";
         n.Tomador.Endereco.CodigoPais = 1600;
       },
       {"<ender><xLgr>Calle 1</xLgr><cPais>1058</cPais><xPais>Brasil</xPais></ender>"}},
      {"simples com iss zero", true,
       [](TNFSe& n) {
         // Under the Simples regime zero values are still written, as 0.00 for base, rate and tax.
         // The next row sets the same zeros without this line and expects the elements to be
         // absent.
         n.OptanteSimplesNacional = snSim;
         auto& i = n.Servico.ItemServico[0];
         i.BaseCalculo = Currency();
         i.Aliquota = 0;
         i.ValorISS = Currency();
       },
       {"<vBCISS>0.00</vBCISS><pISS>0.00</pISS><vISS>0.00</vISS>"}},
      {"fora do simples sem iss", true,
       [](TNFSe& n) {
         auto& i = n.Servico.ItemServico[0];
         i.BaseCalculo = Currency();
         i.Aliquota = 0;
         i.ValorISS = Currency();
       },
       {}, {"<pISS>", "<serv><vBCISS>"}},
      {"iss st", true, [](TNFSe& n) { n.Servico.ItemServico[0].ValorISSST = Currency::FromInt(25); },
       {"<ISSST><vRedBCST>0.00</vRedBCST><vBCST>100.00</vBCST><vISSST>25.00</vISSST></ISSST>",
        "<ISS><vBCISS>100.00</vBCISS>"},
       {"<vServ>100.00</vServ><vBCISS>"}},
      {"dois itens normal", false, item2, {"<ISS><vBCISS>150.00</vBCISS><vISS>7.50</vISS></ISS>"}},
      {"dois itens retido", false,
       [&](TNFSe& n) {
         // Retention changes the total's elements from vBCISS and vISS to vBCSTISS and vSTISS. The
         // base changes too: 100.00 is expected here, not the 150.00 that the two items add up to.
         item2(n);
         n.Servico.Valores.IssRetido = stRetencao;
         n.Servico.Valores.ValorIssRetido = Currency::FromDouble(7.5);
       },
       {"<ISS><vBCSTISS>100.00</vBCSTISS><vSTISS>7.50</vSTISS></ISS>"}},
      {"retencoes 1.00", false,
       [](TNFSe& n) {
         // The amount is set on the item and on the note's totals because the row looks for it in
         // both places, and under different names: vRetLei10833-PIS-PASEP in the item and
         // vRetPISPASEP in the total.
         n.Servico.ItemServico[0].ValorPIS = Currency::FromDouble(1.65);
         n.Servico.Valores.ValorPis = Currency::FromDouble(1.65);
       },
       {"<xRetLei10833-PIS-PASEP>Retencao PIS</xRetLei10833-PIS-PASEP><vRetLei10833-PIS-PASEP>1.65",
        "<Ret><xRetLei10833-PIS-PASEP>Retencao PIS</xRetLei10833-PIS-PASEP><vRetPISPASEP>1.65</vRetPISPASEP></Ret>"}},
      {"retencoes 1.01", true,
       [](TNFSe& n) {
         // The item carries base, rate and amount, 1.5 per cent of 100 being 1.50, while the
         // total's Ret group holds the amount alone.
         auto& i = n.Servico.ItemServico[0];
         i.ValorIRRF = Currency::FromDouble(1.5);
         i.ValorBCRetIRRF = Currency::FromInt(100);
         i.AliqRetIRRF = 1.5;
         n.Servico.Valores.ValorIr = Currency::FromDouble(1.5);
       },
       {"<vBCRetIR>100.00</vBCRetIR><pRetIR>1.50</pRetIR><vRetIR>1.50</vRetIR>", "<Ret><vRetIR>1.50</vRetIR></Ret>"}},
      {"texto 600 em 1.01", true, [&](TNFSe& n) { n.OutrasInformacoes = texto600; },
       {"<infAdic>" + std::string(250, 'a') + "</infAdic><infAdic>" + std::string(250, 'b') + "</infAdic><infAdic>" +
        std::string(100, 'c') + "</infAdic>"},
       {},
       "Tamanho maior que o máximo permitido"},
      {"texto 150 em 1.00", false, [](TNFSe& n) { n.OutrasInformacoes = std::string(99, 'x') + "é" + std::string(50, 'y'); },
       // Cut by characters, not bytes; the writer then takes the accents off.
       {"<Observacoes><xinf>" + std::string(99, 'x') + "e</xinf></Observacoes>"}},
      {"texto em branco em 1.00", false, [](TNFSe& n) { n.OutrasInformacoes = "   "; }, {}, {"<Observacoes>"}},
      {"parcelas 1.01", true,
       [](TNFSe& n) {
         // The same instalment is written in both versions: here as a fat inside faturas, and in
         // the 1.00 row below as a dup inside cobr with its additional bBol element.
         auto& p = n.CondicaoPagamento.Parcelas.New();
         p.Parcela = "1";
         p.DataVencimento = dfe::EncodeDate(2024, 4, 5);
         p.Valor = Currency::FromInt(100);
       },
       {"<faturas><fat><nItem>1</nItem><nFat>1</nFat><dVenc>2024-04-05</dVenc><vFat>100.00</vFat></fat></faturas>"}},
      {"parcelas 1.00", false,
       [](TNFSe& n) {
         auto& p = n.CondicaoPagamento.Parcelas.New();
         p.Parcela = "1";
         p.DataVencimento = dfe::EncodeDate(2024, 4, 5);
         p.Valor = Currency::FromInt(100);
       },
       {"<cobr><dup><nDup>1</nDup><dVenc>2024-04-05</dVenc><vDup>100.00</vDup><bBol>2</bBol></dup></cobr>"}},
      {"sem parcelas nem despesas", true, {}, {}, {"<faturas>", "<cobr>", "<despesas>"}},
      {"despesa 1.01", true,
       [](TNFSe& n) {
         auto& d = n.Despesa.New();
         d.nItemDesp = "1";
         d.xDesp = "Frete";
         d.dDesp = dfe::EncodeDate(2024, 3, 1);
         d.vDesp = Currency::FromInt(10);
       },
       {"<despesas><despesa><nItemDesp>1</nItemDesp><xDesp>Frete</xDesp><dDesp>2024-03-01</dDesp><vDesp>10.00</vDesp>"}},
      {"mil itens", true,
       [](TNFSe& n) {
         // 999 copies beside the item the base note already has make 1000, one more than the limit
         // named in the alert.
         for (int k = 0; k < 999; ++k) n.Servico.ItemServico.New() = n.Servico.ItemServico[0];
       },
       {}, {}, "det() - Número de ocorrências maior que o máximo permitido - Máximo 999"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new component and a new note for each row, so no setting or alert passes from one case to
    // the next.
    Escrita e(c.v101);
    TNFSe n = NotaInfisc();
    if (c.nota) c.nota(n);
    const auto [xml, alertas] = e.Escrever(n);
    proprio_teste::ConfereTrechos(xml, c.contem, c.naoContem);
    if (c.alerta) { EXPECT_THAT(alertas, HasSubstr(c.alerta)); }
    // Every row must be valid by the schema, including those that raise an alert, such as the
    // taker without a document and the note with a thousand items.
    e.Valido(xml);
  }
  {  // a thousand items are all written
    Escrita e(true);
    TNFSe n = NotaInfisc();
    for (int k = 0; k < 999; ++k) n.Servico.ItemServico.New() = n.Servico.ItemServico[0];
    // The alert about the limit does not shorten the note: the items past 999 are still in the
    // document.
    EXPECT_EQ(Conta(e.Escrever(n).first, "<det>"), 1000);
  }
  struct Regime {
    TnfseRegimeEspecialTributacao r;
    const char* codigo;
  };
  // retNenhum shares code 3 with retLucroPresumido, so the code alone cannot tell the reader which
  // of the two was written.
  for (const auto& [r, codigo] : {Regime{retLucroPresumido, "3"}, Regime{retNenhum, "3"},
                                  Regime{retMicroempresarioEmpresaPP, "2"}, Regime{retEstimativa, "1"}}) {
    Escrita e(true);
    TNFSe n = NotaInfisc();
    n.RegimeEspecialTributacao = r;
    EXPECT_THAT(e.Escrever(n).first, HasSubstr(std::string("<regimeTrib>") + codigo + "</regimeTrib>")) << codigo;
  }
}

// ---- Reading ----------------------------------------------------------------------------------------------

TNFSe Ler(Escrita& e, const std::string& xml) {
  TNFSe n;
  TNFSeR_Infisc r(*e.prov, n);
  r.Arquivo = xml;
  EXPECT_TRUE(r.LerXml());
  return n;
}

// Writes a note with most of the optional groups filled in and reads it back. Not everything
// returns as it went in; the differences are part of what is checked.
TEST(LeitorInfisc, TheWritersDocumentReadsBack) {
  Escrita e(true);
  TNFSe n = NotaInfisc();
  // The cancellation goes in as the RPS status and comes back as SituacaoNfse, a different field.
  n.StatusRps = srCancelado;
  n.Producao = snSim;
  n.Prestador.Endereco.xMunicipio.clear();
  n.ConstrucaoCivil.Endereco = {"", "", "Rua da Obra", "7", "Bloco B", "", "Bairro", "4305108", "RS", "95000001",
                                "Caxias do Sul", 1058, "Brasil"};
  n.ConstrucaoCivil.Art = "ART1";
  n.Transportadora.xNomeTrans = "Trans";
  n.Transportadora.xCpfCnpjTrans = "11444777000161";
  n.Transportadora.cMunTrans = 4305108;
  n.Transportadora.vTipoFreteTrans = tfTomador;
  n.OutrasInformacoes = "linha 1;linha 2";
  auto& d = n.Despesa.New();
  d.nItemDesp = "1";
  d.xDesp = "Frete";
  d.dDesp = dfe::EncodeDate(2024, 3, 1);
  d.vDesp = Currency::FromInt(10);
  auto& p = n.CondicaoPagamento.Parcelas.New();
  p.Parcela = "1";
  p.DataVencimento = dfe::EncodeDate(2024, 4, 5);
  p.Valor = Currency::FromInt(100);
  // The INSS figures agree with each other, 11 per cent of 100 being 11, and the amount and its
  // base must come back separately.
  auto& i = n.Servico.ItemServico[0];
  i.ValorINSS = Currency::FromInt(11);
  i.ValorBCINSS = Currency::FromInt(100);
  i.AliqRetINSS = 11;
  const std::string xml = e.Escrever(n).first;
  const TNFSe l = Ler(e, xml);
  EXPECT_EQ(l.Numero, "123");
  EXPECT_EQ(l.cNFSe, 45);
  EXPECT_EQ(l.CodigoVerificacao, "45");
  EXPECT_EQ(l.refNF, n.refNF);
  EXPECT_EQ(l.SeriePrestacao, "a");
  EXPECT_EQ(l.ModeloNFSe, "99");
  // The test never sets Competencia; it is read with the day of the issue date, while DataEmissao
  // also keeps the time.
  EXPECT_EQ(dfe::FormatDateTime("yyyy-mm-dd", l.Competencia), "2024-03-05");
  EXPECT_EQ(dfe::FormatDateTime("yyyy-mm-dd hh:nn:ss", l.DataEmissao), "2024-03-05 14:30:00");
  EXPECT_EQ(l.SituacaoNfse, snCancelado);
  EXPECT_EQ(l.Producao, snSim);
  EXPECT_EQ(l.Prestador.RazaoSocial, "Oficina & Filhos");
  EXPECT_EQ(l.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
  EXPECT_EQ(l.Prestador.Endereco.Endereco, "Rua A");
  EXPECT_EQ(l.Tomador.RazaoSocial, "Cliente <Ltda>");
  EXPECT_EQ(l.Tomador.IdentificacaoTomador.CpfCnpj, "11444777000161");
  EXPECT_EQ(l.ConstrucaoCivil.Endereco.Endereco, "Rua da Obra");
  EXPECT_EQ(l.ConstrucaoCivil.Art, "ART1");
  EXPECT_EQ(l.Transportadora.xCpfCnpjTrans, "11444777000161");
  EXPECT_EQ(l.Transportadora.cMunTrans, 4305108);
  EXPECT_EQ(l.Transportadora.vTipoFreteTrans, tfTomador);
  // Stops the test here if the item is missing, because the lines below index it.
  ASSERT_EQ(l.Servico.ItemServico.Count(), 1);
  const auto& li = l.Servico.ItemServico[0];
  // The description does not return as plain "Consultoria": the writer appended the
  // classification, and the text read back also starts with the service code.
  EXPECT_EQ(li.Descricao, "17 - Consultoria (Class.: 17.01)");
  EXPECT_EQ(li.ValorUnitario, Currency::FromInt(100));
  EXPECT_EQ(li.ValorISS, Currency::FromInt(5));
  EXPECT_EQ(li.ValorINSS, Currency::FromInt(11));
  EXPECT_EQ(li.ValorBCINSS, Currency::FromInt(100));
  EXPECT_EQ(li.CodLCServ, "17");
  EXPECT_EQ(l.Servico.MunicipioIncidencia, 4305108);
  EXPECT_EQ(l.Servico.Valores.ValorServicos, Currency::FromInt(100));
  // The note was given no total base. The 100 read here comes from the total that the writer made
  // from its item.
  EXPECT_EQ(l.Servico.Valores.BaseCalculo, Currency::FromInt(100));
  ASSERT_EQ(l.Despesa.Count(), 1);
  EXPECT_EQ(l.Despesa[0].xDesp, "Frete");
  EXPECT_EQ(l.Despesa[0].vDesp, Currency::FromInt(10));
  ASSERT_EQ(l.CondicaoPagamento.Parcelas.Count(), 1);
  EXPECT_EQ(l.CondicaoPagamento.Parcelas[0].Valor, Currency::FromInt(100));
  EXPECT_EQ(l.OutrasInformacoes, "linha 1\r\nlinha 2");
}

// Feeds the reader handwritten documents, to fix what it does with shapes that the writer does not
// produce.
TEST(LeitorInfisc, ShapesOfReturnedNotes) {
  Escrita e(false);
  // Puts the body inside the two outer elements that the reader expects around a note.
  const auto nota = [](const std::string& corpo) {
    return "<NFS-e><infNFSe versao=\"1.00\">" + corpo + "</infNFSe></NFS-e>";
  };
  {  // a 1.00 document: no cancellation mark, no environment, no regime
    const TNFSe l = Ler(e, nota("<Id><cNFS-e>7</cNFS-e><dEmi>2024-03-05</dEmi><hEmi>14:30</hEmi><anulada>S</anulada></Id>"
                                "<emit><xNome>X</xNome><end><cMun>4305108</cMun></end></emit>"));
    EXPECT_EQ(l.SituacaoNfse, snNormal);
    EXPECT_EQ(l.Producao, snNao);
    // With no regime in the document the field holds retSimplesNacional, not retNenhum.
    EXPECT_EQ(l.RegimeEspecialTributacao, retSimplesNacional);
  }
  {  // retentions under either name, the ST base, the retained ISS placing the incidence at the taker's
    const TNFSe l = Ler(
        e, nota("<TomS><CNPJ>11444777000161</CNPJ><ender><cMun>4314902</cMun></ender></TomS>"
                "<det><nItem>1</nItem><serv><cServ>17</cServ><vBCISS>90.00</vBCISS><vRetLei10833-PIS-PASEP>0.00"
                "</vRetLei10833-PIS-PASEP><vRetPISPASEP>1.65</vRetPISPASEP><localTributacao>4305108</localTributacao>"
                "</serv><ISSST><vBCST>80.00</vBCST><vISSST>4.00</vISSST></ISSST></det>"
                "<total><vServ>100.00</vServ><ISS><vSTISS>12.00</vSTISS></ISS></total>"
                "<despesas><nItemDesp>1</nItemDesp><xDesp>Plana</xDesp><vDesp>3.00</vDesp></despesas>"
                "<infAdic>um </infAdic><infAdic>dois </infAdic><infAdic>tres</infAdic>"));
    ASSERT_EQ(l.Servico.ItemServico.Count(), 1);
    // The item carries both names, the first with 0.00 and the second with 1.65. The zero must not
    // hide the real amount.
    EXPECT_EQ(l.Servico.ItemServico[0].ValorPIS, Currency::FromDouble(1.65));
    // The item has a base of 90 under serv and one of 80 under ISSST; the ST base wins.
    EXPECT_EQ(l.Servico.ItemServico[0].BaseCalculo, Currency::FromInt(80));
    EXPECT_EQ(l.Servico.Valores.IssRetido, stRetencao);
    // The item's localTributacao says 4305108, yet the retained ISS moves the incidence to the
    // taker's 4314902.
    EXPECT_EQ(l.Servico.MunicipioIncidencia, 4314902);
    // Here the expense's fields sit directly under despesas, without the despesa element that the
    // 1.01 writer puts around each one.
    ASSERT_EQ(l.Despesa.Count(), 1);
    EXPECT_EQ(l.Despesa[0].xDesp, "Plana");
    // The pieces are joined with nothing between them and keep their own trailing spaces, which
    // suits a writer that divides long text at a fixed length.
    EXPECT_EQ(l.OutrasInformacoes, "um dois tres");
  }
  {  // a document whose root is the note group itself reads nothing
    // LerXml still returns true here, as Ler expects, so an empty note is the only sign that
    // nothing was read.
    const TNFSe l = Ler(e, "<infNFSe><Id><nNFS-e>9</nNFS-e></Id></infNFSe>");
    EXPECT_EQ(l.Numero, "");
  }
}

// ---- The service ------------------------------------------------------------------------------------------

class InfiscHttps : public proprio_teste::SuiteProprio {
 public:
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-infisc");
    // Builds one section of the service's settings, headed by the path. The usuario is the
    // issuer's document in digits only, and the schema follows the version, so the 1.01 routes
    // hold requests to the 1.01 schema.
    const auto rota = [](const char* caminho, const char* versao, const std::string& extra = {}) {
      return std::string("[") + caminho + "]\nestilo=soap11\ncertificado=0\nusuario=11222333000181\ninfisc=" + versao +
             "\nesquemas=" + Esquema(std::string(versao) == "1.01") + "\n" + extra;
    };
    // All four sections go into one file: a plain route for each version, one with infiscEscapado
    // on, and one that always rejects with a fixed text.
    servico.Iniciar(*pasta, 9271,
                    {{"municipio.ini", rota("/infisc/v100", "1.00") + rota("/infisc/v101", "1.01") +
                                           rota("/infisc/escapado", "1.01", "infiscEscapado=1\n") +
                                           rota("/infisc/rejeita", "1.01", "desfecho=rejeicao\nmensagem=Aliquota & base invalidas\n")}});
  }
  // Describes a municipality whose service address is the given route, prepares the component for
  // it and loads notes 123 and 124. The callers use a different municipality number for each case.
  void Preparar(TMotorNFSeX& c, int municipio, const std::string& rota, const char* versao) {
    const std::string arq = Registro("[" + std::to_string(municipio) + "]\r\nNome=Caxias do Sul\r\nUF=RS\r\nProvedor=Infisc\r\nVersao=" +
                                     versao + "\r\nHomRecepcionar=" + Base() + rota + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [](TConfiguracoesNFSe& conf) {
      // Punctuated on purpose: the batch must carry the digits alone, 11222333000181.
      conf.Geral().Emitente.CNPJ = "11.222.333/0001-81";
    });
    // The order matters: the batch must list 123 before 124, and the tests take the key to query
    // and cancel from the first note.
    c.NotasFiscais().New().NFSe() = NotaInfisc("123");
    c.NotasFiscais().New().NFSe() = NotaInfisc("124");
  }
  // The request's signature over its root, checked by xmlsec1 on the message as it travelled.
  static bool AssinaturaConfere(const std::string& xml) {
    // The counter gives each message its own file, so one check does not overwrite the document of
    // another.
    const std::string arq = *pasta + "/assinado-" + std::to_string(++arquivos) + ".xml";
    ssltest::GravarArquivo(arq, xml);
    // With --insecure xmlsec1 does not check the certificate's chain, so the test certificate
    // needs no known issuer; the digest and the signature value are still verified.
    return std::system(("xmlsec1 --verify --insecure " + arq + " >/dev/null 2>&1").c_str()) == 0;
  }
};

// Takes each route through the whole life of a batch: send, query by batch, key and range, cancel,
// and cancel again. The steps depend on each other, since the later ones use the key that sending
// left in the first note.
TEST_F(InfiscHttps, BatchQueriesAndCancellationOfEachVersion) {
  struct Caso {
    const char* versao;
    const char* rota;
    int municipio;
    const char* classe;
  } casos[] = {{"1.00", "/infisc/v100", 9100200, "TNFSeProviderInfisc"},
               {"1.01", "/infisc/v101", 9100201, "TNFSeProviderInfisc101"},
               {"1.01", "/infisc/escapado", 9100202, "TNFSeProviderInfisc101"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.rota);
    const bool v101 = std::string(k.versao) == "1.01";
    // Forgets what earlier cases sent, so the positions in the message list count from this case's
    // batch.
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, k.municipio, k.rota, k.versao);
    // The asynchronous sending also queries the batch by itself, which is why at least two
    // messages are expected: the batch first, then the status request.
    c.Emitir("42", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    ASSERT_TRUE(e.Sucesso) << Erros(e);
    const auto msgs = servico.fake->servicoInfisc(k.rota)->Mensagens();
    ASSERT_GE(msgs.size(), 2u);
    // The batch: the issuer's digits, two notes without attributes, the notes' version inside the batch's.
    EXPECT_THAT(msgs[0], HasSubstr("<envioLote versao=\"1.0\"><CNPJ>11222333000181</CNPJ><dhTrans>"));
    EXPECT_EQ(Conta(msgs[0], "<NFS-e>"), 2);
    EXPECT_THAT(msgs[0], HasSubstr(std::string("<infNFSe versao=\"") + (v101 ? "1.1" : "1.00") + "\">"));
    EXPECT_EQ(msgs[0].find("<nNFS-e>123</nNFS-e>") < msgs[0].find("<nNFS-e>124</nNFS-e>"), true);
    if (v101) {
      // In 1.01 the status request is signed as well as the batch, so both are verified.
      EXPECT_TRUE(AssinaturaConfere(msgs[0])) << msgs[0];
      EXPECT_TRUE(AssinaturaConfere(msgs[1])) << msgs[1];
    } else {
      EXPECT_THAT(msgs[0], Not(HasSubstr("Signature")));
    }
    // The batch query by the number the service gave: a summary per note, its message an alert.
    EXPECT_THAT(msgs[1], HasSubstr("<pedidoStatusLote versao=\"1.0\"><CNPJ>11222333000181</CNPJ><cLote>1001</cLote>"));
    const auto& lote = c.WebService().ConsultaLoteRps;
    EXPECT_TRUE(lote.Sucesso) << Erros(lote);
    ASSERT_EQ(lote.Resumos.Count(), 2);
    // Preparar does not set the key; it is there because writing the batch stored it in the loaded
    // note. It is copied here for the queries and the cancellation below.
    const std::string chave = c.NotasFiscais()[0].NFSe().refNF;
    EXPECT_EQ(lote.Resumos[0].ChaveDFe, chave);
    EXPECT_EQ(lote.Resumos[0].Situacao, "100");
    std::string alertas;
    for (int i = 0; i < lote.Alertas.Count(); ++i) alertas += lote.Alertas[i].Codigo + " " + lote.Alertas[i].Descricao + "\n";
    ASSERT_EQ(lote.Alertas.Count(), 2) << alertas;
    EXPECT_EQ(lote.Alertas[0].Descricao, "Nota autorizada");

    // The key query stores the returned note on the loaded one of its number.
    c.ConsultarNFSePorChave(chave);
    const auto& q = c.WebService().ConsultaNFSe;
    EXPECT_TRUE(q.Sucesso) << Erros(q);
    EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<refNF>" + chave + "</refNF>"));
    // The returned note took the place of the loaded one's XML; it was not added as a third note.
    EXPECT_EQ(c.NotasFiscais().Count(), 2u);
    c.ConsultarNFSePorFaixa("123", "124");
    EXPECT_TRUE(c.WebService().ConsultaNFSe.Sucesso) << Erros(c.WebService().ConsultaNFSe);
    EXPECT_THAT(servico.fake->servicoInfisc(k.rota)->Mensagens().back(),
                HasSubstr("<notaInicial>123</notaInicial><notaFinal>124</notaFinal>"));

    TInfCancelamento canc;
    canc.ChaveNFSe = chave;
    canc.NumeroNFSe = "123";
    canc.CodCancelamento = "2";
    c.CancelarNFSe(canc);
    const auto& k2 = c.WebService().CancelaNFSe;
    EXPECT_TRUE(k2.Sucesso) << Erros(k2);
    EXPECT_EQ(k2.Situacao, "100");
    EXPECT_EQ(k2.DescSituacao, "NFS-e Cancelada");
    EXPECT_EQ(k2.Protocolo, "C1");
    const auto enviados = servico.fake->servicoInfisc(k.rota)->Mensagens();
    // The cancellation is the last message but one, because the component sends its own query of
    // the note right after it.
    EXPECT_THAT(enviados[enviados.size() - 2], HasSubstr("<chvAcessoNFS-e>" + chave + "</chvAcessoNFS-e><motivo>2</motivo>"));
    // The component's query after the cancellation stores the note as the service now returns it.
    EXPECT_TRUE(c.WebService().ConsultaNFSe.Sucesso) << Erros(c.WebService().ConsultaNFSe);
    // Checked for 1.01 alone, as the 1.00 layout has no cancelada element.
    if (v101) { EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<cancelada>S</cancelada>")); }
    // Cancelled twice: the service's refusal is an error, filed by the reply's own situation.
    c.CancelarNFSe(canc);
    EXPECT_FALSE(c.WebService().CancelaNFSe.Sucesso);
    ASSERT_EQ(c.WebService().CancelaNFSe.Erros.Count(), 1);
    EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Descricao, "NFS-e ja cancelada");
    // The description from the first, successful cancellation must be gone, so a second call does
    // not show the earlier result beside its error.
    EXPECT_EQ(c.WebService().CancelaNFSe.DescSituacao, "");
  }
}

TEST_F(InfiscHttps, RefusalsAndMissingInput) {
  {  // the scripted rejection: the system's text as the error, nothing stored
    TMotorNFSeX c;
    // The rejection text of this route contains an ampersand, so it also shows that the message
    // arrives unescaped in the error.
    Preparar(c, 9100203, "/infisc/rejeita", "1.01");
    c.Emitir("7", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Descricao, "Aliquota & base invalidas");
    EXPECT_EQ(e.Situacao, "200");
  }
  {  // no key or code: nothing leaves
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, 9100204, "/infisc/v101", "1.01");
    TInfCancelamento canc;
    // A key of two digits and no cancellation code: the component must refuse this by itself with
    // X109. More than one error is accepted, but that one has to come first.
    canc.ChaveNFSe = "43";
    c.CancelarNFSe(canc);
    ASSERT_GE(c.WebService().CancelaNFSe.Erros.Count(), 1);
    EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X109");
    c.ConsultarNFSePorChave("");
    ASSERT_EQ(c.WebService().ConsultaNFSe.Erros.Count(), 1);
    EXPECT_EQ(c.WebService().ConsultaNFSe.Erros[0].Codigo, "X118");
    // Looks through everything the service received for the two operations. An empty list passes
    // too, which is the expected outcome when the input is refused before sending.
    for (const auto& p : servico.fake->pedidos()) {
      EXPECT_THAT(p.corpo, Not(HasSubstr("cancelarNotaFiscalRequest")));
      EXPECT_THAT(p.corpo, Not(HasSubstr("obterNotaFiscalRequest")));
    }
  }
}

}  // namespace infisc_teste
