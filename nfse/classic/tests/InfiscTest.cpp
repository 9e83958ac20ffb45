// The Infisc system's note in both versions written from a rich note, byte for byte, valid against the
// layout's written schemas; the running ISS totals, the taker's document, the place, the withholdings,
// the additional text and the two versions' ISS forms as cases.

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "nfse/classic/NFSeR.h"
#include "nfse/classic/NFSeW_Infisc.h"
#include "platform/text/Arquivo.h"
#include "nfse/classic/tests/EscritaDeTeste.h"

#include <gtest/gtest.h>

#include <string>

namespace classic_infisc_test {

using namespace nfse::classic;
using namespace classic_escrita_municipal_test;

namespace {
Currency C(const char* texto) { return *Currency::Parse(texto); }
}  // namespace

// Used by the writing tests and by the round trip further down. A changed value here shifts both
// golden files as well as the literals those tests expect.
void Rica(TNFSe& n) {
  n.Numero = "1520";
  // The last nine digits, 000015201, are what the document is expected to carry as cNFS-e, and
  // what reading gives back as the verification code.
  n.ChaveNFSe = "432406112223330001815500100000000015201";
  n.SeriePrestacao = "1";
  n.ModeloNFSe = "55";
  n.DataEmissao = dfe::EncodeDateTime(2024, 6, 3, 14, 5, 0);
  n.NaturezaOperacao = no1;
  // Expected in the document as regimeTrib 3.
  n.RegimeEspecialTributacao = retLucroPresumido;
  n.OptanteSimplesNacional = snNao;
  n.Producao = snNao;
  n.EmpreitadaGlobal = EgOutros;
  n.Prestador.Cnpj = "11222333000181";
  n.Prestador.InscricaoMunicipal = "51234";
  n.Prestador.InscricaoEstadual = "0960012345";
  TDadosPrestador& p = n.PrestadorServico;
  p.RazaoSocial = "Oficina Gaucha Ltda";
  p.NomeFantasia = "Oficina";
  p.Endereco.Endereco = "Rua dos Andradas";
  p.Endereco.Numero = "100";
  p.Endereco.Complemento = "Loja 1";
  p.Endereco.Bairro = "Centro";
  p.Endereco.CodigoMunicipio = "4314902";
  p.Endereco.UF = "RS";
  p.Endereco.CEP = "90020000";
  p.Endereco.CodigoPais = 1058;
  p.Endereco.xPais = "Brasil";
  p.Contato.Telefone = "5132211000";
  p.Contato.Email = "fiscal@oficina.com.br";
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11444777000161";
  t.IdentificacaoTomador.InscricaoMunicipal = "7788";
  t.IdentificacaoTomador.InscricaoEstadual = "1234567";
  t.RazaoSocial = "Tomadora e Filhos Ltda";
  t.Endereco.Endereco = "Avenida Ipiranga";
  t.Endereco.Numero = "500";
  t.Endereco.Complemento = "Sala 3";
  t.Endereco.Bairro = "Azenha";
  t.Endereco.CodigoMunicipio = "4314902";
  t.Endereco.UF = "RS";
  t.Endereco.CEP = "90160000";
  t.Endereco.CodigoPais = 1058;
  t.Endereco.xPais = "Brasil";
  t.Contato.Telefone = "5133334444";
  t.Contato.Email = "compras@tomadora.com.br";
  n.Servico.CodigoMunicipio = "4314902";
  n.Servico.ItemListaServico = "14.01";
  // The place of incidence is a number here, while the municipality codes around it are text. Zero
  // stands for "no place", and the case table relies on that.
  n.Servico.MunicipioIncidencia = 4314902;
  // At 5% the two items give 5.00 and 2.50. The bases add up to 150.00 and the tax to 7.50, and
  // the totals group is expected to show those sums.
  for (const auto& [base, iss] : {std::pair{"100.00", "5.00"}, std::pair{"50.00", "2.50"}}) {
    TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
    i.CodServ = "14";
    i.CodLCServ = "1401";
    i.Descricao = "Revisao";
    i.Quantidade = C("1");
    i.ValorUnitario = C(base);
    i.ValorServicos = C(base);
    i.BaseCalculo = C(base);
    i.Aliquota = 5;
    i.ValorIss = C(iss);
  }
  // The note's own ISS value and calculation base are left unset. The 7.50 and 150.00 that appear
  // in the totals can therefore only come from adding up the items.
  TValores& v = n.Servico.Valores;
  v.IssRetido = stNormal;
  v.ValorServicos = C("150.00");
  v.ValorLiquidoNfse = C("150.00");
  // A single instalment for the whole amount. Version 1.1 writes its billing group from this list
  // and leaves the group's total out when the list is empty.
  TParcelasCollectionItem& parcela = n.CondicaoPagamento.Parcelas.New();
  parcela.Parcela = 1;
  parcela.DataVencimento = dfe::EncodeDate(2024, 7, 3);
  parcela.Valor = C("150.00");
  n.OutrasInformacoes = "Garantia de 90 dias";
}

namespace {

// The adjustment runs after the note is filled and before anything is written, so it can override
// any field. It is a plain function pointer and cannot capture. The version alone selects the
// document: 2.00 with the default provider still gives the 1.1 form.
std::unique_ptr<Escrita> EscreverInfisc(TVersaoNFSe versao, void (*ajuste)(TNFSe&) = nullptr,
                                        TnfseProvedor provedor = proInfisc) {
  auto e = std::make_unique<Escrita>();
  Rica(*e->nfse);
  if (ajuste) ajuste(*e->nfse);
  e->w->SetLayOutXML(loInfisc);
  e->c().Provedor = provedor;
  e->c().VersaoNFSe = versao;
  e->Gerar();
  return e;
}

// Renders the whole alert list as one text, used both for searching a field name in it and as the
// failure message.
std::string Alertas(Escrita& e) { return testing::PrintToString(e.c().Gerador.ListaDeAlertas); }

}  // namespace

TEST(InfiscEscrita, NotasRicasIgualAosGoldensEValidasNosSchemas) {
  auto v100 = EscreverInfisc(ve100);
  ConfereGolden("infisc-1.00-nota.xml", v100->xml());
  EXPECT_TRUE(v100->ok) << Alertas(*v100);
  // Writing also changes the note: its id is set to the note's number, and the output file is
  // named after it.
  EXPECT_EQ(v100->nfse->InfID.ID, "1520");
  EXPECT_EQ(v100->c().ObterNomeArquivo(), "1520.xml");
  const std::string x = v100->xml();
  // Position 0 makes rfind test only the beginning, so nothing may come before the root or between
  // these elements.
  EXPECT_EQ(x.rfind("<NFS-e><infNFSe versao=\"1.00\"><Id><cNFS-e>000015201</cNFS-e>", 0), 0u) << x;
  EXPECT_TRUE(Tem(x, "<hEmi>14:05</hEmi>"));
  EXPECT_TRUE(Tem(x, "<regimeTrib>3</regimeTrib>"));
  EXPECT_TRUE(Tem(x, "<ISS><vBCISS>150.00</vBCISS><vISS>7.50</vISS></ISS>")) << x;
  EXPECT_TRUE(Tem(x, "<xServ>Revisao (Class.: 14.01)</xServ>"));
  // The note gives no town name, only the code 4314902, so the name has to be looked up by the
  // writer.
  EXPECT_TRUE(Tem(x, "<xMun>Porto Alegre</xMun>")) << "the issuer's name alone";
  EXPECT_TRUE(Tem(x, "<xMun>Porto Alegre/RS</xMun>")) << "the taker's with its state";
  // The totals accumulate while the items are written. If they were not reset, this second call
  // would report a base of 300.00 and a tax of 15.00.
  v100->Gerar();
  EXPECT_EQ(v100->xml(), x) << "a second write sums afresh";

  auto v11 = EscreverInfisc(ve110, nullptr, proInfiscv11);
  ConfereGolden("infisc-1.1-nota.xml", v11->xml());
  const std::string y = v11->xml();
  EXPECT_EQ(y.rfind("<NFS-e><infNFSe versao=\"1.1\"><Id><cNFS-e>000015201</cNFS-e><mod>55</mod>", 0), 0u) << y;
  // The operation's nature belongs to version 1.00 only.
  EXPECT_FALSE(Tem(y, "<natOp>"));
  EXPECT_TRUE(Tem(y, "<ambienteEmi>2</ambienteEmi><formaEmi>2</formaEmi><empreitadaGlobal>2</empreitadaGlobal>"));
  EXPECT_TRUE(Tem(y, "<vtLiqFaturas>150.00</vtLiqFaturas>"));
  EXPECT_TRUE(Tem(y, "<faturas><fat><nItem>1</nItem><nFat>1</nFat><dVenc>2024-07-03</dVenc>"));
  EXPECT_TRUE(Tem(y, "<infAdicLT>4314902</infAdicLT><infAdic>Garantia de 90 dias</infAdic></infNFSe>")) << y;
  // The document is written in full despite the alert, and for that reason the test does not check
  // the result flag for this version.
  EXPECT_TRUE(Tem(Alertas(*v11), "localTributacao")) << "seven digits against a maximum of 4";
  // The opening root tag takes seven characters, so the version element must follow it directly.
  EXPECT_EQ(EscreverInfisc(ve200)->xml().find("<infNFSe versao=\"1.1\">"), 7u) << "2.00 writes the 1.1 document";

  // The golden comparisons above have already run at this point, so a machine without xmllint
  // skips only the schema checks.
  if (!TemXmllint()) GTEST_SKIP() << "sem xmllint";
  // Infisc's shipped schemas, which its service holds the notes to.
  const std::string s100 = std::string(NFSE_ESQUEMAS_PROPRIO) + "/Infisc/infisc-nfse-v100.xsd";
  const std::string s110 = std::string(NFSE_ESQUEMAS_PROPRIO) + "/Infisc/infisc-nfse-v101.xsd";
  EXPECT_TRUE(AceitoPeloXmllint(x, s100));
  EXPECT_TRUE(AceitoPeloValidarLote(x, s100));
  EXPECT_TRUE(AceitoPeloXmllint(y, s110));
  EXPECT_FALSE(AceitoPeloXmllint(y, s100)) << "each version its own document";
  auto semTomador = EscreverInfisc(ve100, [](TNFSe& n) { n.Tomador.RazaoSocial.clear(); });
  EXPECT_TRUE(Tem(Alertas(*semTomador), "xNome")) << "the layout requires the taker's name";
}

TEST(InfiscEscrita, RegrasDaVersao100) {
  struct Caso {
    const char* nome;
    void (*ajuste)(TNFSe&);
    const char* trecho;  // expected in the document; a leading "!" expects it absent
    // Null means more than "not checked": the write must then finish without raising any alert.
    const char* alerta;
  };
  // The taker's document is chosen by its length as typed, with punctuation counted. "12345678909"
  // has 11 characters and goes out as CPF, while "123.456.789-01" has 14 and goes out as CNPJ,
  // unformatted in neither case.
  const Caso casos[] = {
      {"CPF de 11 caracteres", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "12345678909"; },
       "<TomS><CPF>12345678909</CPF>", nullptr},
      {"CPF formatado vai a CNPJ", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "123.456.789-01"; },
       "<TomS><CNPJ>123.456.789-01</CNPJ>", nullptr},
      {"sem praça", [](TNFSe& n) { n.Servico.MunicipioIncidencia = 0; }, "!<Praca>", nullptr},
      {"Campo Bom", [](TNFSe& n) { n.Servico.MunicipioIncidencia = 4303905; }, "<Praca>Campo Bom-RS</Praca>", nullptr},
      {"outra praça", nullptr, "<Praca>Porto Alegre/RS</Praca>", nullptr},
      {"retenção de IR no item",
       [](TNFSe& n) {
         // The amount is set on the item and on the note's values alike. The item's fields are
         // expected in the document, together with an alert about the description that accompanies
         // them.
         n.Servico.ItemServico.Items(0).ValorIr = C("10.00");
         n.Servico.Valores.ValorIr = C("10.00");
       },
       "<xRetIRF>Retencao IRRF</xRetIRF><vRetIRF>10.00</vRetIRF></serv>", "xRetIRF"},
      {"sem retenções: sem Ret", nullptr, "!<Ret>", nullptr},
      {"sem retenções: nada no item", nullptr, "!<xRetIRF>", nullptr},
      {"observação longa cortada",
       [](TNFSe& n) { n.OutrasInformacoes = std::string(150, 'x'); },
       "<xinf>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx</xinf>",
       nullptr},
      {"observação em branco", [](TNFSe& n) { n.OutrasInformacoes = "   "; }, "!<Observacoes>", nullptr},
      {"obra só com empreitada", [](TNFSe& n) { n.ConstrucaoCivil.LogradouroObra = "Rua da Obra"; }, "!<dadosDaObra>",
       nullptr},
      {"simples: ISS do item exigido", [](TNFSe& n) {
         // Under the simplified regime an item without tax still has to show its ISS group. The
         // second item has a base of 50.00 and must be written with a tax of 0.00 instead of
         // losing the element.
         n.OptanteSimplesNacional = snSim;
         n.Servico.ItemServico.Items(1).ValorIss = Currency();
       },
       "<vBCISS>50.00</vBCISS><pISS>5.00</pISS><vISS>0.00</vISS>", nullptr},
      {"substituição do item", [](TNFSe& n) { n.Servico.ItemServico.Items(0).ValorISSST = C("3.00"); },
       "</serv><ISSST><vISSST>3.00</vISSST></ISSST></det>", nullptr},
  };
  // A case without an adjustment checks the rich note as it stands, so several rows can look at
  // different parts of the same document.
  for (const Caso& c : casos) {
    auto e = EscreverInfisc(ve100, c.ajuste);
    const std::string trecho = c.trecho;
    // The mark is removed before searching. Without substr the text would include the "!" and
    // never be found, and every absence check would pass for the wrong reason.
    if (trecho[0] == '!') EXPECT_FALSE(Tem(e->xml(), trecho.substr(1))) << c.nome << "\n" << e->xml();
    else EXPECT_TRUE(Tem(e->xml(), trecho)) << c.nome << "\n" << e->xml();
    if (c.alerta) EXPECT_TRUE(Tem(Alertas(*e), c.alerta)) << c.nome << ": " << Alertas(*e);
    else EXPECT_TRUE(e->ok) << c.nome << ": " << Alertas(*e);
  }
}

// With the ISS withheld, the item's own tax gives way to the substitution group, and the totals
// follow. With the substitution status neither group carries amounts, though the totals' ISS
// element itself has to stay.
TEST(InfiscEscrita, RegrasDaVersao11) {
  struct Caso {
    const char* nome;
    void (*ajuste)(TNFSe&);
    const char* trecho;
  };
  const Caso casos[] = {
      {"ISS próprio", nullptr, "<vBCISS>100.00</vBCISS><pISS>5.00</pISS><vISS>5.00</vISS>"},
      {"ISS próprio sem substituição", nullptr, "!<ISSST>"},
      {"somas no total", nullptr, "<ISS><vBCISS>150.00</vBCISS><vISS>7.50</vISS></ISS></total>"},
      {"retido: ISSST por item", [](TNFSe& n) {
         // Only the first item gets a substitution rate and value. Its base of 100.00 at 5.00%
         // gives the expected 5.00, with the base taken from the item and not from the note.
         n.Servico.Valores.IssRetido = stRetencao;
         n.Servico.Valores.ValorIssRetido = C("7.50");
         n.Servico.ItemServico.Items(0).AlicotaISSST = C("5.00");
         n.Servico.ItemServico.Items(0).ValorISSST = C("5.00");
       },
       "<ISSST><vBCST>100.00</vBCST><pISSST>5.00</pISSST><vISSST>5.00</vISSST></ISSST>"},
      {"retido: ISS da substituição", [](TNFSe& n) { n.Servico.Valores.IssRetido = stRetencao; },
       "<ISS><vBCSTISS>150.00</vBCSTISS><vSTISS>0.00</vSTISS></ISS>"},
      {"retido: sem ISS próprio", [](TNFSe& n) { n.Servico.Valores.IssRetido = stRetencao; }, "!<pISS>"},
      // The schema requires the totals' ISS: empty where the note has neither own nor withheld ISS.
      {"substituição: ISS vazio", [](TNFSe& n) { n.Servico.Valores.IssRetido = stSubstituicao; }, "!<vBCISS>"},
      {"substituição: sem ISSST", [](TNFSe& n) { n.Servico.Valores.IssRetido = stSubstituicao; }, "!<ISSST>"},
      {"município 4308607", [](TNFSe& n) { n.PrestadorServico.Endereco.CodigoMunicipio = "4308607"; },
       "!<ambienteEmi>"},
      {"sem parcelas", [](TNFSe& n) { n.CondicaoPagamento.Parcelas.Clear(); }, "!<vtLiqFaturas>"},
      {"despesas zero sem total", [](TNFSe& n) {
         // The expense is added to the list while the note's total for expenses stays at zero. The
         // entry must be written all the same.
         TDespesaCollectionItem& d = n.Despesa.New();
         d.nItemDesp = "1";
         d.xDesp = "Frete";
         d.dDesp = dfe::EncodeDate(2024, 6, 1);
         d.vDesp = C("20.00");
       },
       "<despesas><despesa><nItemDesp>1</nItemDesp><xDesp>Frete</xDesp><dDesp>2024-06-01</dDesp>"},
      {"INSS do item com base zero", [](TNFSe& n) { n.Servico.ItemServico.Items(0).ValorInss = C("11.00"); },
       "<vBCINSS>0.00</vBCINSS><pRetINSS>0.00</pRetINSS><vRetINSS>11.00</vRetINSS>"},
      {"texto de 251", [](TNFSe& n) { n.OutrasInformacoes = std::string(251, 'y'); }, "</infAdic><infAdic>y</infAdic>"},
      {"texto vazio", [](TNFSe& n) { n.OutrasInformacoes.clear(); }, "<infAdicLT>4314902</infAdicLT></infNFSe>"},
  };
  // Unlike the table for version 1.00, this one checks no alerts: the rich note already raises one
  // for localTributacao in this version, so the flag would say nothing about the case.
  for (const Caso& c : casos) {
    auto e = EscreverInfisc(ve110, c.ajuste, proInfiscv11);
    const std::string trecho = c.trecho;
    if (trecho[0] == '!') EXPECT_FALSE(Tem(e->xml(), trecho.substr(1))) << c.nome << "\n" << e->xml();
    else EXPECT_TRUE(Tem(e->xml(), trecho)) << c.nome << "\n" << e->xml();
  }
  const std::string x = EscreverInfisc(ve110, [](TNFSe& n) { n.OutrasInformacoes = std::string(600, 'z'); },
                                       proInfiscv11)->xml();
  std::size_t pecas = 0;
  // The closing bracket in the searched text keeps infAdicLT out of the count. Restarting one
  // character after each match is enough to move on to the next.
  for (std::size_t p = x.find("<infAdic>"); p != std::string::npos; p = x.find("<infAdic>", p + 1)) ++pecas;
  EXPECT_EQ(pecas, 3u) << "250, 250 and 100";
  EXPECT_TRUE(Tem(x, "<infAdic>" + std::string(100, 'z') + "</infAdic></infNFSe>"));
  // The boundary of the cutting: exactly 250 characters must fill one piece and leave no empty
  // second one behind.
  auto exato = EscreverInfisc(ve110, [](TNFSe& n) { n.OutrasInformacoes = std::string(250, 'w'); }, proInfiscv11);
  EXPECT_EQ(exato->xml().find("<infAdic>", exato->xml().find("<infAdic>") + 1), std::string::npos);
}

}  // namespace classic_infisc_test

namespace classic_infisc_leitura_test {

using namespace nfse::classic;
using classic_infisc_test::Rica;

namespace {

Currency C(const char* texto) { return *Currency::Parse(texto); }

// The note lives on the heap, so it stays at the same address when the result is returned, and
// tests can still inspect it after a read that reported failure.
struct Lido {
  std::unique_ptr<TNFSe> n = std::make_unique<TNFSe>();
  bool ok = false;
};

// The optional hook fills the note before reading. Tests use it to tell a field that is replaced
// from one that is kept. The reader only refers to the note and is gone when this returns.
Lido Ler(const std::string& texto, TnfseProvedor provedor, void (*antes)(TNFSe&) = nullptr) {
  Lido l;
  if (antes) antes(*l.n);
  TNFSeR r(*l.n);
  r.Leitor.Arquivo = texto;
  r.Provedor = provedor;
  l.ok = r.LerNFSe();
  return l;
}

}  // namespace

TEST(InfiscLeitura, Versao11DaAmostraComum) {
  // A sample that cannot be read turns into an empty text, and the assertion on the result then
  // stops the test before any field is compared.
  const Lido l = Ler(qv::text::LeArquivo(std::string(NFSE_AMOSTRAS) + "/infisc-nfse.xml").value_or(""), proInfiscv11,
                     [](TNFSe& n) { n.OutrasInformacoes = "antes"; });
  ASSERT_TRUE(l.ok);
  const TNFSe& n = *l.n;
  EXPECT_EQ(n.Numero, "88231");
  EXPECT_EQ(n.CodigoVerificacao, "A1B2-C3");
  EXPECT_EQ(n.InfID.ID, "123");
  EXPECT_EQ(n.ModeloNFSe, "98");
  EXPECT_EQ(n.Competencia, "2015-03-20");
  EXPECT_DOUBLE_EQ(n.DataEmissao, dfe::EncodeDateTime(2015, 3, 20, 14, 35, 0)) << "seconds are not read";
  EXPECT_EQ(n.Producao, snNao);
  EXPECT_EQ(n.Cancelada, snNao);
  EXPECT_EQ(n.Servico.CodigoMunicipio, "4303905");
  EXPECT_EQ(n.Servico.MunicipioIncidencia, 4303905) << "the first place that is not 0";
  EXPECT_EQ(n.RegimeEspecialTributacao, retMicroempresarioEmpresaPP);
  EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.InscricaoEstadual, "0960012345");
  EXPECT_EQ(n.PrestadorServico.Contato.Telefone, "5135981000");
  EXPECT_EQ(n.PrestadorServico.Endereco.CodigoPais, 1058);
  EXPECT_FALSE(n.PrestadorServico.Endereco.xMunicipio.empty()) << "named from the code";
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
  EXPECT_EQ(n.Tomador.Contato.Email, "maria@exemplo.com.br");
  // An assertion and not an expectation, because the lines below index into the list.
  ASSERT_EQ(n.Servico.ItemServico.Count(), 3);
  const TItemServicoCollectionItem& i = n.Servico.ItemServico.Items(0);
  // Code and description are joined with " - " on reading, so this field is not the plain
  // description the document holds.
  EXPECT_EQ(i.Discriminacao, "0107 - Suporte");
  EXPECT_EQ(i.Quantidade, C("2"));
  EXPECT_EQ(i.ValorTotal, C("300.00"));
  EXPECT_EQ(i.ValorIr, C("4.50"));
  EXPECT_NEAR(i.Aliquota, 2.5, 1e-9);
  // The one expense of 20.00 is also the note's total for non-taxable expenses, checked a few
  // lines below.
  ASSERT_EQ(n.Despesa.Count(), 1);
  EXPECT_EQ(n.Despesa.Items(0).vDesp, C("20.00"));
  EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, C("395.50"));
  EXPECT_EQ(n.Servico.Valores.ValorDespesasNaoTributaveis, C("20.00"));
  EXPECT_EQ(n.Servico.Valores.ValorIr, C("4.50"));
  EXPECT_EQ(n.Servico.Valores.ValorIss, C("10.00"));
  EXPECT_EQ(n.Servico.Valores.IssRetido, stNormal);
  EXPECT_EQ(n.Transportadora.cMunTrans, 4314902);
  EXPECT_EQ(n.Transportadora.vTipoFreteTrans, tfTomador);
  ASSERT_EQ(n.CondicaoPagamento.Parcelas.Count(), 2);
  EXPECT_EQ(n.CondicaoPagamento.Parcelas.Items(1).Parcela, 2);
  EXPECT_EQ(n.CondicaoPagamento.Parcelas.Items(1).Valor, C("195.50"));
  EXPECT_EQ(n.OutrasInformacoes, "ABCD") << "the pieces run together, what was there before dropped";
}

TEST(InfiscLeitura, Versao100EscritaELidaDeVolta) {
  classic_escrita_municipal_test::Escrita e;
  Rica(*e.nfse);
  // With no verification code in the note, the value read back below can only come from the access
  // key.
  e.nfse->CodigoVerificacao.clear();
  e.w->SetLayOutXML(loInfisc);
  e.c().Provedor = proInfisc;
  e.c().VersaoNFSe = ve100;
  e.Gerar();
  const Lido l = Ler(e.xml(), proInfisc);
  ASSERT_TRUE(l.ok);
  const TNFSe& n = *l.n;
  EXPECT_EQ(n.Numero, "1520");
  EXPECT_EQ(n.CodigoVerificacao, "000015201") << "the key's piece";
  EXPECT_EQ(n.ChaveNFSe, "432406112223330001815500100000000015201");
  EXPECT_DOUBLE_EQ(n.DataEmissao, dfe::EncodeDateTime(2024, 6, 3, 14, 5, 0));
  EXPECT_EQ(n.Servico.MunicipioIncidencia, 4314902) << "from the place of the fact";
  EXPECT_EQ(n.Prestador.Cnpj, "11222333000181");
  EXPECT_EQ(n.PrestadorServico.Contato.Telefone, "5132211000") << "read after the address";
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11444777000161");
  ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
  EXPECT_EQ(n.Servico.ItemServico.Items(0).Codigo, "14");
  EXPECT_EQ(n.Servico.ItemServico.Items(0).Discriminacao, "14 - Revisao (Class.: 14.01)")
      << "the classification the writer appended comes back in the description";
  // Neither amount was set on the note that was written. They were summed by the writer, 100.00 +
  // 50.00 and 5.00 + 2.50, and come back from the totals group.
  EXPECT_EQ(n.Servico.Valores.BaseCalculo, C("150.00"));
  EXPECT_EQ(n.Servico.Valores.ValorIss, C("7.50"));
  EXPECT_EQ(n.OutrasInformacoes, "Garantia de 90 dias");
}

TEST(InfiscLeitura, RegrasDasDuasVersoes) {
  const std::string v10 =
      "<NFS-e><infNFSe versao=\"1.00\"><Id><cNFS-e>9</cNFS-e><dEmi>2015-03-20</dEmi><hEmi>14:35</hEmi>"
      "<cMunFG>4314902</cMunFG><anulada>ANULADA</anulada></Id><TomS><ender><cMun>4303905</cMun></ender></TomS>"
      "<det><nItem>1</nItem></det><det><serv><cServ>0107</cServ><xServ>Suporte</xServ></serv></det>"
      "<total><ISS><vSTISS>RETIDO</vSTISS></ISS></total></infNFSe></NFS-e>";
  struct Caso {
    const char* anulada;
    const char* retido;
    TnfseStatusRPS status;
    TnfseSituacaoTributaria iss;
    int incidencia;
  };
  // A withheld amount above zero both marks the ISS as retained and moves the incidence to the
  // taker's town: 12.50 gives 4303905, while 0.00 keeps 4314902. The cancellation mark is accepted
  // in lower case, and an empty one counts as not cancelled.
  for (const Caso& c : {Caso{"s", "0.00", srCancelado, stNormal, 4314902}, Caso{"N", "12.50", srNormal, stRetencao, 4303905},
                        Caso{"", "0.00", srNormal, stNormal, 4314902}}) {
    std::string texto = v10;
    // The lengths 7 and 6 are those of the two upper-case words. The search is case sensitive, so
    // the lower-case tag name "anulada" is not touched.
    texto.replace(texto.find("ANULADA"), 7, c.anulada);
    texto.replace(texto.find("RETIDO"), 6, c.retido);
    const Lido l = Ler(texto, proInfisc);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.n->Status, c.status) << c.anulada;
    EXPECT_EQ(l.n->Cancelada, snNao) << "version 1.0 leaves the flag";
    EXPECT_EQ(l.n->Servico.Valores.IssRetido, c.iss) << c.retido;
    EXPECT_EQ(l.n->Servico.MunicipioIncidencia, c.incidencia) << c.retido;
    ASSERT_EQ(l.n->Servico.ItemServico.Count(), 1) << "a det without serv adds nothing";
    EXPECT_EQ(l.n->Servico.ItemServico.Items(0).Discriminacao, "0107 - Suporte");
  }
  // Only the attribute-carrying start tag or the root marks the document.
  EXPECT_TRUE(Ler("<infNFSe versao=\"1.1\"><Id><nNFS-e>5</nNFS-e><dEmi>2015-03-20</dEmi><hEmi>10:00</hEmi></Id>"
                  "</infNFSe>",
                  proInfiscv11)
                  .ok);
  // The same element without its version attribute, and with no root around it, is not recognised
  // as a note.
  EXPECT_FALSE(Ler("<infNFSe><Id><nNFS-e>5</nNFS-e></Id></infNFSe>", proInfiscv11).ok);
  // A regime code outside the list keeps the note's.
  const Lido regime = Ler("<NFS-e><prest><regimeTrib>4</regimeTrib></prest></NFS-e>", proInfiscv11,
                          [](TNFSe& n) { n.RegimeEspecialTributacao = retLucroPresumido; });
  // The value set before reading survives, so an unknown code 4 is neither an error nor a reset to
  // some default.
  EXPECT_EQ(regime.n->RegimeEspecialTributacao, retLucroPresumido);
  // Malformed dates and required numbers stop the reading.
  EXPECT_THROW(Ler("<NFS-e><Id><dEmi>20-03-2015</dEmi><hEmi>14:35</hEmi></Id></NFS-e>", proInfisc), dfe::EConversao);
  EXPECT_THROW(Ler("<NFS-e><det><serv><xServ>x</xServ></serv></det></NFS-e>", proInfiscv11), dfe::EConversao)
      << "a service without its place";
  // An instalment that carries only its amount lacks its required numbers and due date.
  EXPECT_THROW(Ler("<NFS-e><faturas><fat><vFat>1.00</vFat></fat></faturas></NFS-e>", proInfiscv11), dfe::EConversao);
  // A freight kind the list lacks keeps the default.
  const Lido frete = Ler(
      "<NFS-e><transportadora><cMunTrans>1</cMunTrans><cPaisTrans>1058</cPaisTrans><vTipoFreteTrans>7</vTipoFreteTrans>"
      "</transportadora></NFS-e>",
      proInfiscv11);
  // The unknown kind 7 is tolerated, in contrast to the required numbers above, which throw. The
  // group's other numbers are supplied so that nothing else can stop the reading.
  EXPECT_EQ(frete.n->Transportadora.vTipoFreteTrans, tfPrestador);
}

}  // namespace classic_infisc_leitura_test
