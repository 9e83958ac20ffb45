// The Agili system's RPS in version 1.00 and 2.00 written from a rich note, byte for byte, valid against
// the layout's written schemas; the version-1.00 codes, the taker's forms, the item code and the four
// municipalities' variants as cases.

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "nfse/classic/NFSeR.h"
#include "nfse/classic/NFSeW_Agili.h"
#include "platform/text/Arquivo.h"
#include "nfse/classic/tests/EscritaDeTeste.h"

#include <gtest/gtest.h>

#include <string>

namespace classic_agili_test {

using namespace nfse::classic;
using namespace classic_escrita_municipal_test;

namespace {

// Every written note starts from the same rich note, and a case changes only what it is about
// before the XML is generated. The writing tests compare the result with goldens, fragments and
// schemas, and the reading tests pass such XML, the sample or short texts through TNFSeR. The
// amounts and codes of the rich note recur in the goldens and in the expected fragments, so
// changing one of them means changing both. C expects a valid decimal text, because the parsed
// result is dereferenced without a check.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// Documents, postcode and telephone carry their punctuation on purpose: the round trip expects the
// bare digits of the CNPJs. The figures agree with each other, 2 x 500.00 = 1000.00 and 2% of that
// = 20.00.
void Rica(TNFSe& n) {
  n.IdentificacaoRps.Numero = "15";
  n.IdentificacaoRps.Serie = "A";
  n.IdentificacaoRps.Tipo = trRPS;
  n.DataEmissao = dfe::EncodeDate(2024, 6, 3);
  n.RegimeEspecialTributacao = retMicroempresarioEmpresaPP;
  n.OptanteSimplesNacional = snNao;
  n.OptanteMEISimei = snNao;
  n.OutrasInformacoes = "Garantia de 90 dias";
  // The version 2.00 schema wants exactly 32 characters here; a shorter key is written but then
  // refused by the schema.
  n.Prestador.ChaveAcesso = "0123456789abcdef0123456789abcdef";
  n.Prestador.Cnpj = "11.222.333/0001-81";
  n.Prestador.InscricaoMunicipal = "40012";
  // This code selects the municipal variants of the layout. It has to convert to a number, or
  // generation raises EConversao.
  n.PrestadorServico.Endereco.CodigoMunicipio = "5103403";
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11.444.777/0001-61";
  t.IdentificacaoTomador.InscricaoMunicipal = "7788";
  t.IdentificacaoTomador.InscricaoEstadual = "131234567";
  // The ampersand checks that the name is escaped when written and restored when read.
  t.RazaoSocial = "Tomadora & Filhos Ltda";
  t.Endereco.TipoLogradouro = "Avenida";
  t.Endereco.Endereco = "Historiador Rubens de Mendonca";
  t.Endereco.Numero = "500";
  t.Endereco.Bairro = "Bosque";
  t.Endereco.CodigoMunicipio = "5103403";
  t.Endereco.xMunicipio = "Cuiaba";
  t.Endereco.UF = "MT";
  t.Endereco.CodigoPais = 1058;
  t.Endereco.xPais = "Brasil";
  t.Endereco.CEP = "78050-000";
  t.Contato.Telefone = "(65) 3333-4444";
  t.Contato.Email = "compras@tomadora.com.br";
  n.Servico.CodigoCnae = "3314710";
  n.Servico.ExigibilidadeISS = exiExigivel;
  // Set although nothing is withheld: the element may be written only when IssRetido is
  // stRetencao, and the cases check both sides.
  n.Servico.ResponsavelRetencao = ptTomador;
  n.Servico.MunicipioIncidencia = 5103403;
  TValores& v = n.Servico.Valores;
  // With the tax not withheld, version 1.00 writes the 20.00 as the ISS to be paid and the net
  // value stays at the full 1000.00.
  v.IssRetido = stNormal;
  v.ValorServicos = C("1000.00");
  v.BaseCalculo = C("1000.00");
  v.Aliquota = 2;
  v.ValorIss = C("20.00");
  v.ValorLiquidoNfse = C("1000.00");
  TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
  // The semicolon marks a line break and is written as the configured QuebradeLinha, here a bar.
  i.Discriminacao = "Revisao;Troca de filtros";
  i.CodLCServ = "1401";
  i.Quantidade = C("2");
  i.ValorUnitario = C("500.00");
}

// The adjustment runs after the rich note is filled and before Gerar, so it can override any
// field. It is a plain function pointer, so the lambdas passed to it cannot capture anything.
std::unique_ptr<Escrita> EscreverAgili(TVersaoNFSe versao, void (*ajuste)(TNFSe&) = nullptr) {
  auto e = std::make_unique<Escrita>();
  Rica(*e->nfse);
  if (ajuste) ajuste(*e->nfse);
  e->w->SetLayOutXML(loAgili);
  // Only 1.00 uses proAgili; every other version, 1.10 included, goes through proAgiliv2.
  e->c().Provedor = versao == ve100 ? proAgili : proAgiliv2;
  e->c().VersaoNFSe = versao;
  // In version 1.00 this address appears in the output as the default namespace of the Rps
  // element.
  e->c().URL = "http://www.agili.com.br/nfse_v_1.00.xsd";
  e->c().QuebradeLinha = "|";
  e->Gerar();
  return e;
}

// The alerts are flattened into one text, so that Tem can search them and a failure can show them.
std::string Alertas(Escrita& e) { return testing::PrintToString(e.c().Gerador.ListaDeAlertas); }

}  // namespace

TEST(AgiliEscrita, RpsRicosIgualAosGoldensEValidosNosSchemas) {
  auto v100 = EscreverAgili(ve100);
  ConfereGolden("agili-1.00-rps.xml", v100->xml());
  // The alert is expected, which is why the ok flag is asserted only for version 2.00 below.
  EXPECT_TRUE(Tem(Alertas(*v100), "/Tipo(")) << "the two-character code against a maximum of 1";
  // The writer stores the identifier in the note itself, built from number and series: 15 and A
  // give 15A.
  EXPECT_EQ(v100->nfse->InfID.ID, "15A");
  const std::string x = v100->xml();
  // Searching backwards from position 0 can match only at the very start, so this is a test of how
  // the document begins.
  EXPECT_EQ(x.rfind("<Rps xmlns=\"http://www.agili.com.br/nfse_v_1.00.xsd\"><InfDeclaracaoPrestacaoServico>"
                    "<IdentificacaoPrestador><ChaveDigital>",
                    0),
            0u)
      << x;
  // Version 1.00 writes the regime as a negative code, -6 for this one. Estimated tax gives -2,
  // and no regime leaves the whole element out.
  EXPECT_TRUE(Tem(x, "<RegimeEspecialTributacao><Codigo>-6</Codigo></RegimeEspecialTributacao>"));
  EXPECT_TRUE(Tem(x, "<CodigoAtividadeEconomica>33.1.4-7.10</CodigoAtividadeEconomica>"));
  EXPECT_TRUE(Tem(x, "<Discriminacao>Revisao|Troca de filtros</Discriminacao><CodigoCnae>33.1.4-7.10</CodigoCnae>"
                     "<ItemLei116>14.01</ItemLei116>"));
  EXPECT_TRUE(Tem(x, "<ValorISSQNRecolher>20.00</ValorISSQNRecolher>"));
  EXPECT_TRUE(Tem(x, "<Versao>1.00</Versao></InfDeclaracaoPrestacaoServico></Rps>"));

  auto v200 = EscreverAgili(ve200);
  ConfereGolden("agili-2.00-rps.xml", v200->xml());
  EXPECT_TRUE(v200->ok) << Alertas(*v200);
  const std::string y = v200->xml();
  EXPECT_TRUE(Tem(y, "<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>15</Numero>"));
  // Version 2.00 writes the CNAE as bare digits where 1.00 puts the mask on it. The activity code
  // takes the CNAE because the note has no municipal taxation code.
  EXPECT_TRUE(Tem(y, "<CodigoAtividadeEconomica>3314710</CodigoAtividadeEconomica><CodigoCnae>3314710</CodigoCnae>"));
  EXPECT_FALSE(Tem(y, "<Versao>"));
  EXPECT_FALSE(Tem(EscreverAgili(ve110)->xml(), "<CodigoCnae>")) << "1.10 has no CNAE element";

  // The skip leaves the test here, so the goldens and fragments above are checked even where
  // xmllint is not installed.
  if (!TemXmllint()) GTEST_SKIP() << "sem xmllint";
  EXPECT_TRUE(AceitoPeloXmllint(x, EsquemaProprio("Agili/nfse_v_1.00.xsd")));
  EXPECT_TRUE(AceitoPeloXmllint(y, Schema("agili/rps-2.00.xsd")));
  EXPECT_TRUE(AceitoPeloValidarLote(y, Schema("agili/rps-2.00.xsd")));
  auto semChave = EscreverAgili(ve200, [](TNFSe& n) { n.Prestador.ChaveAcesso = "curta"; });
  EXPECT_FALSE(AceitoPeloXmllint(semChave->xml(), Schema("agili/rps-2.00.xsd"))) << "the digital key has 32 characters";
}

TEST(AgiliEscrita, CodigosTomadorEMunicipios) {
  // Four digits are split in two and the leading zero is dropped, 0701 giving 7.01. A shorter code
  // passes unchanged, and an empty one becomes 0.
  EXPECT_EQ(TNFSeW_Agili::ItemLei116("1401"), "14.01");
  EXPECT_EQ(TNFSeW_Agili::ItemLei116("0701"), "7.01");
  EXPECT_EQ(TNFSeW_Agili::ItemLei116("14"), "14");
  EXPECT_EQ(TNFSeW_Agili::ItemLei116(""), "0");
  // Punctuation is removed before the mask is applied. The mask needs all seven digits, so 33147
  // comes back as it was.
  EXPECT_EQ(TNFSeW_Agili::CnaeFormatado("3314-7/10"), "33.1.4-7.10");
  EXPECT_EQ(TNFSeW_Agili::CnaeFormatado("33147"), "33147");

  struct Caso {
    const char* nome;
    TVersaoNFSe versao;
    // Null leaves the rich note as it is.
    void (*ajuste)(TNFSe&);
    const char* trecho;  // a leading "!" expects it absent
  };
  // Most cases differ from the rich note in one field. The municipal ones change only the
  // provider's code: 5105150 writes neither CNAE nor list item, 1505031 goes from the description
  // straight to the quantity, and 5104526 keeps the item but not the CNAE.
  const Caso casos[] = {
      {"1.00 sem regime", ve100, [](TNFSe& n) { n.RegimeEspecialTributacao = retNenhum; }, "!<RegimeEspecialTributacao>"},
      {"1.00 estimativa", ve100, [](TNFSe& n) { n.RegimeEspecialTributacao = retEstimativa; }, "<Codigo>-2</Codigo>"},
      {"só e-mail", ve200, [](TNFSe& n) {
         // The whole taker is reset first, so the e-mail alone must be enough to open
         // DadosTomador; the next case shows that without it an empty Tomador is written.
         n.Tomador = TDadosTomador{};
         n.Tomador.Contato.Email = "a@b.com";
       },
       "<DadosTomador>"},
      {"tomador vazio", ve200, [](TNFSe& n) { n.Tomador = TDadosTomador{}; }, "<Tomador/>"},
      {"estrangeiro", ve200, [](TNFSe& n) {
         // The state EX is what makes the taker foreign: the address moves to EnderecoExterior and
         // the identification is left out, even though its CNPJ is still filled.
         n.Tomador.Endereco.UF = "EX";
         n.Tomador.Endereco.CodigoPais = 2496;
       },
       "<LocalEndereco>2</LocalEndereco><EnderecoExterior><Descricao>Historiador Rubens de Mendonca</Descricao><Pais>"
       "<CodigoPaisBacen>2496</CodigoPaisBacen>"},
      {"estrangeiro sem identificação", ve200, [](TNFSe& n) { n.Tomador.Endereco.UF = "EX"; }, "!<IdentificacaoTomador>"},
      {"sem contato: sem inscrição estadual", ve200, [](TNFSe& n) {
         // The state registration is still in the note; without a contact it is not written.
         n.Tomador.Contato = TContato{};
       },
       "!<InscricaoEstadual>"},
      {"sem itens", ve200, [](TNFSe& n) { n.Servico.ItemServico.Clear(); }, "<ListaServico></ListaServico>"},
      {"identificador do RPS", ve200, nullptr, "<Rps><IdentificacaoRps>"},
      {"retido: responsável", ve200, [](TNFSe& n) { n.Servico.Valores.IssRetido = stRetencao; },
       "<IssRetido>1</IssRetido><ResponsavelRetencao>1</ResponsavelRetencao>"},
      {"normal: sem responsável", ve200, nullptr, "!<ResponsavelRetencao>"},
      {"5105150 sem CNAE nem item", ve200,
       [](TNFSe& n) { n.PrestadorServico.Endereco.CodigoMunicipio = "5105150"; },
       "<ItemLei116AtividadeEconomica>3314710</ItemLei116AtividadeEconomica><ExigibilidadeIss>"},
      {"5105150 sem item na lista", ve200,
       [](TNFSe& n) { n.PrestadorServico.Endereco.CodigoMunicipio = "5105150"; }, "!<ItemLei116>"},
      {"1505031 em 1.00: só quantidade", ve100,
       [](TNFSe& n) { n.PrestadorServico.Endereco.CodigoMunicipio = "1505031"; },
       "</Discriminacao><Quantidade>2.0000</Quantidade><ValorServico>"},
      {"5104526 em 1.00: item e quantidade", ve100,
       [](TNFSe& n) { n.PrestadorServico.Endereco.CodigoMunicipio = "5104526"; },
       "</Discriminacao><ItemLei116>14.01</ItemLei116><Quantidade>"},
      {"5104526: nome da atividade", ve100,
       [](TNFSe& n) { n.PrestadorServico.Endereco.CodigoMunicipio = "5104526"; }, "<CodigoCnaeAtividadeEconomica>"},
      {"código municipal vence o CNAE", ve200, [](TNFSe& n) { n.Servico.CodigoTributacaoMunicipio = "140101"; },
       "<CodigoAtividadeEconomica>140101</CodigoAtividadeEconomica>"},
      {"simples: sem ISS a recolher", ve100, [](TNFSe& n) { n.OptanteSimplesNacional = snSim; },
       "!<ValorISSQNRecolher>"},
  };
  for (const Caso& c : casos) {
    auto e = EscreverAgili(c.versao, c.ajuste);
    const std::string trecho = c.trecho;
    if (trecho[0] == '!') EXPECT_FALSE(Tem(e->xml(), trecho.substr(1))) << c.nome << "\n" << e->xml();
    else EXPECT_TRUE(Tem(e->xml(), trecho)) << c.nome << "\n" << e->xml();
  }
  // The inner identification carries the identifier when the installation names one.
  Escrita comId;
  // Built by hand because EscreverAgili has already generated the document when it returns, too
  // late to set the identifier.
  Rica(*comId.nfse);
  comId.w->SetLayOutXML(loAgili);
  comId.c().Provedor = proAgiliv2;
  comId.c().VersaoNFSe = ve200;
  // The setting supplies the attribute's name; its value is "rps" followed by number and series.
  comId.c().Identificador = "Id";
  comId.Gerar();
  EXPECT_TRUE(Tem(comId.xml(), "<Rps Id=\"rps15A\"><IdentificacaoRps>")) << comId.xml();
  // The provider's municipality must be a number.
  Escrita semMunicipio;
  Rica(*semMunicipio.nfse);
  // An empty code is not taken as zero: the conversion error leaves Gerar instead of becoming an
  // alert.
  semMunicipio.nfse->PrestadorServico.Endereco.CodigoMunicipio.clear();
  semMunicipio.w->SetLayOutXML(loAgili);
  semMunicipio.c().Provedor = proAgili;
  EXPECT_THROW(semMunicipio.Gerar(), dfe::EConversao);
}

namespace {

// The note is held by pointer, so it stays at one address while the result is returned by value.
struct Lido {
  std::unique_ptr<TNFSe> n = std::make_unique<TNFSe>();
  bool ok = false;
};

// The reader works on the note in the result and ends with this call. The caller chooses between
// the RPS and the note path, which treat some codes differently.
Lido LerAgili(const std::string& texto, TnfseProvedor provedor, bool rps) {
  Lido l;
  TNFSeR r(*l.n);
  r.Leitor.Arquivo = texto;
  r.Provedor = provedor;
  l.ok = rps ? r.LerRPS() : r.LerNFSe();
  return l;
}

}  // namespace

TEST(AgiliLeitura, RpsEscritoELidoDeVoltaNasDuasVersoes) {
  for (TVersaoNFSe versao : {ve100, ve200}) {
    auto e = EscreverAgili(versao, [](TNFSe& n) {
      // The rich note sets no withheld amount, so the 20.00 expected below must come from this
      // flag and the ISS value.
      n.Servico.Valores.IssRetido = stRetencao;
      n.Tomador.Endereco.UF.clear();
    });
    const Lido l = LerAgili(e->xml(), versao == ve100 ? proAgili : proAgiliv2, true);
    ASSERT_TRUE(l.ok);
    const TNFSe& n = *l.n;
    const std::string nome = versao == ve100 ? "1.00" : "2.00";
    EXPECT_EQ(n.IdentificacaoRps.Numero, "15") << nome;
    EXPECT_EQ(n.IdentificacaoRps.Tipo, trRPS) << nome;
    EXPECT_EQ(n.InfID.ID, "15A") << nome;
    // The date set as DataEmissao is read back into DataEmissaoRps.
    EXPECT_DOUBLE_EQ(n.DataEmissaoRps, dfe::EncodeDate(2024, 6, 3)) << nome;
    EXPECT_EQ(n.Prestador.Cnpj, "11222333000181") << nome;
    EXPECT_EQ(n.Prestador.ChaveAcesso, "0123456789abcdef0123456789abcdef") << nome;
    EXPECT_EQ(n.RegimeEspecialTributacao, retMicroempresarioEmpresaPP) << nome;
    EXPECT_EQ(n.OptanteSimplesNacional, snNao) << nome;
    EXPECT_EQ(n.Servico.Valores.ValorServicos, C("1000.00")) << nome;
    EXPECT_EQ(n.Servico.Valores.ValorIss, C("20.00")) << nome;
    EXPECT_EQ(n.Servico.Valores.ValorIssRetido, C("20.00")) << nome << ": retained";
    EXPECT_NEAR(n.Servico.Valores.Aliquota, 2, 1e-9) << nome;
    ASSERT_EQ(n.Servico.ItemServico.Count(), 1) << nome;
    EXPECT_EQ(n.Servico.ItemServico.Items(0).CodLCServ, "14.01") << nome;
    EXPECT_EQ(n.Servico.ItemServico.Items(0).Quantidade, C("2")) << nome;
    // The text was set in Discriminacao; it comes back in Descricao, with the bar in place of the
    // semicolon.
    EXPECT_EQ(n.Servico.ItemServico.Items(0).Descricao, "Revisao|Troca de filtros") << nome;
    EXPECT_EQ(n.Servico.ItemListaServico, "14.01") << nome;
    // Only version 1.00 brings the CNAE back, and with the mask it was written with.
    EXPECT_EQ(n.Servico.CodigoCnae, versao == ve100 ? "33.1.4-7.10" : "") << nome;
    EXPECT_EQ(n.Servico.MunicipioIncidencia, 5103403) << nome;
    EXPECT_EQ(n.Tomador.RazaoSocial, "Tomadora & Filhos Ltda") << nome;
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11444777000161") << nome;
    EXPECT_EQ(n.Tomador.Endereco.UF, "") << nome << ": none typed, and the RPS gives no provider's state to fall back on";
    EXPECT_EQ(n.Tomador.Contato.Email, "compras@tomadora.com.br") << nome;
  }
}

TEST(AgiliLeitura, NotaDaAmostraComumEMapas) {
  const Lido l = LerAgili(qv::text::LeArquivo(std::string(NFSE_AMOSTRAS) + "/agili-nfse.xml").value_or(""),
                          proAgiliv2, false);
  ASSERT_TRUE(l.ok);
  const TNFSe& n = *l.n;
  EXPECT_EQ(n.Numero, "2024000123");
  EXPECT_EQ(n.CodigoVerificacao, "AG-77X1");
  EXPECT_EQ(n.NfseSubstituida, "2024000100");
  EXPECT_EQ(n.Cancelada, snSim);
  EXPECT_EQ(n.MotivoCancelamento, "Servico nao prestado");
  EXPECT_EQ(n.Competencia, "03/2024");
  EXPECT_EQ(n.OrgaoGerador.CodigoMunicipio, "5103403");
  EXPECT_EQ(n.PrestadorServico.RazaoSocial, "Oficina Cuiabana Ltda");
  EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.ChaveAcesso, std::string(32, '*'));
  EXPECT_EQ(n.Prestador.Cnpj, "11222333000181");
  EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, "5100403") << "five characters completed";
  EXPECT_EQ(n.Tomador.Endereco.UF, "MT") << "the provider's state";
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11444777000161");
  ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
  EXPECT_EQ(n.Servico.ItemServico.Items(0).CodLCServ, "7") << "the note's codes as read";
  // On the note path the code 7 stays 7; the RPS path turns the same code into 07.01, as checked
  // at the end.
  EXPECT_EQ(n.Servico.ItemServico.Items(0).ValorTotal, C("60.00")) << "the list adds up: totals";
  // The listed 60.00 is taken as the item's total, so the unit price is 60.00 / 2 = 30.00.
  EXPECT_EQ(n.Servico.ItemServico.Items(0).ValorUnitario, C("30.00"));
  EXPECT_NEAR(n.Servico.ItemServico.Items(1).Aliquota, 5, 1e-9);
  const TValores& v = n.Servico.Valores;
  EXPECT_EQ(v.ValorIssRetido, C("5.00"));
  EXPECT_EQ(v.ValorLiquidoNfse, C("84.35")) << "100 - 10 - 0.65 - 5 retained";
  EXPECT_EQ(v.BaseCalculo, C("90.00"));
  EXPECT_EQ(n.RegimeEspecialTributacao, retMicroempresarioEmpresaPP);

  // The list priced per unit: the declaration's value is not their sum.
  std::string texto = qv::text::LeArquivo(std::string(NFSE_AMOSTRAS) + "/agili-nfse.xml").value_or("");
  // The 19 characters are the exact length of the text searched for. If the sample stops
  // containing it, replace throws instead of changing something else.
  texto.replace(texto.find("<ValorServico>60.00"), 19, "<ValorServico>30.00");
  const Lido unit = LerAgili(texto, proAgiliv2, false);
  EXPECT_EQ(unit.n->Servico.ItemServico.Items(0).ValorUnitario, C("30.00"));
  // The listed 30.00 is now taken as the unit price, so the total becomes 2 x 30.00 = 60.00, the
  // same result as before by the other route.
  EXPECT_EQ(unit.n->Servico.ItemServico.Items(0).ValorTotal, C("60.00"));

  struct Caso {
    const char* texto;
    TnfseProvedor provedor;
    bool rps;
    TnfseSimNao optante;
    TnfseRegimeEspecialTributacao regime;
    TnfseResponsavelRetencao responsavel;
    TnfseTipoRPS tipo;
  };
  // The text has several top-level elements and is still read. An option that is neither yes nor
  // no gives snSim, and the same -3 means no regime in one element and the provider as responsible
  // in the other.
  const Caso casos[] = {
      {"<InfDeclaracaoPrestacaoServico><OptanteSimplesNacional>x</OptanteSimplesNacional></InfDeclaracaoPrestacaoServico>"
       "<RegimeEspecialTributacao><Codigo>-3</Codigo></RegimeEspecialTributacao>"
       "<ResponsavelISSQN><Codigo>-3</Codigo></ResponsavelISSQN>"
       "<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Tipo>1</Tipo></IdentificacaoRps></Rps>"
       "</InfDeclaracaoPrestacaoServico>",
       proAgili, true, snSim, retNenhum, rtPrestador, trRPS},
  };
  for (const Caso& c : casos) {
    const Lido m = LerAgili(c.texto, c.provedor, c.rps);
    EXPECT_EQ(m.n->OptanteSimplesNacional, c.optante);
    EXPECT_EQ(m.n->RegimeEspecialTributacao, c.regime);
    EXPECT_EQ(m.n->Servico.ResponsavelRetencao, c.responsavel);
    EXPECT_EQ(m.n->IdentificacaoRps.Tipo, c.tipo);
  }
  // Codes through the RPS's rule, and the situation that is no number.
  const Lido codigos = LerAgili(
      "<ListaServico><DadosServico><ItemLei116>7</ItemLei116></DadosServico><DadosServico><ItemLei116/></DadosServico>"
      "</ListaServico>",
      proAgiliv2, true);
  // An empty code still counts as an item and is completed to 00.01.
  ASSERT_EQ(codigos.n->Servico.ItemServico.Count(), 2);
  EXPECT_EQ(codigos.n->Servico.ItemServico.Items(0).CodLCServ, "07.01");
  EXPECT_EQ(codigos.n->Servico.ItemServico.Items(1).CodLCServ, "00.01");
  EXPECT_THROW(LerAgili("<SituacaoNfse><Codigo>x</Codigo></SituacaoNfse>", proAgiliv2, false), dfe::EConversao);
}

}  // namespace classic_agili_test
