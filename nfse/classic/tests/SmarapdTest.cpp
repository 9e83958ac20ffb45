// The SMARAPD system's RPS written from a rich note, byte for byte, with the alerts its field list draws
// from every RPS, valid against the layout's written schema; the taker and deduction rules as cases.

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "nfse/classic/NFSeR.h"
#include "nfse/classic/tests/EscritaDeTeste.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <string>

namespace classic_smarapd_test {

using namespace nfse::classic;
using namespace classic_escrita_municipal_test;

namespace {

// Parse's result is dereferenced unchecked, so each literal passed here has to be a valid amount
// with a dot as decimal mark, such as 6.50.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// Fills the note that both the writing and the round-trip tests start from. The golden file and
// many of the assertions below hold these exact values, so changing one here means changing them
// too. The cases change single fields after this function has run.
void Rica(TNFSe& n) {
  n.IdentificacaoRps.Numero = "57";
  n.IdentificacaoRps.Serie = "A1";
  // The two dates differ in day and carry a time on purpose: the layout writes the day alone, so
  // the read-back gives 10 May and 9 May at midnight, and swapped fields would show.
  n.DataEmissao = dfe::EncodeDateTime(2024, 5, 10, 14, 30, 0);
  n.DataEmissaoRps = dfe::EncodeDateTime(2024, 5, 9, 8, 0, 0);
  n.Competencia = "05/2024";
  n.NaturezaOperacao = no1;
  n.OutrasInformacoes = "Pedido 99";
  n.Prestador.InscricaoMunicipal = "3344";
  // The municipality that decides tributadonomunicipio: a taker with the same code 3202405 gives
  // true, while the 9999999 set below gives false.
  n.PrestadorServico.Endereco.CodigoMunicipio = "3202405";
  // Each parcel is filled completely before the next New, so no reference is used after the
  // collection has grown.
  TParcelasCollectionItem& p1 = n.CondicaoPagamento.Parcelas.New();
  p1.Parcela = 1;
  p1.DataVencimento = dfe::EncodeDateTime(2024, 6, 10, 0, 0, 0);
  p1.Valor = C("500.00");
  TParcelasCollectionItem& p2 = n.CondicaoPagamento.Parcelas.New();
  p2.Parcela = 2;
  p2.DataVencimento = dfe::EncodeDateTime(2024, 7, 10, 0, 0, 0);
  p2.Valor = C("500.00");
  // Two items with different prices let the tests tell first from last. The accent in the first
  // description matters as well, since the writer drops it and the reader gets back Suporte
  // tecnico.
  for (const auto& [descricao, valor] : {std::pair{"Suporte técnico", "600.00"}, std::pair{"Treinamento", "400.00"}}) {
    TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
    i.Descricao = descricao;
    i.CodLCServ = "0107";
    i.Quantidade = C("1");
    i.ValorUnitario = C(valor);
    i.Aliquota = 2.5;
  }
  TValores& v = n.Servico.Valores;
  v.IssRetido = stRetencao;
  v.ValorPis = C("6.50");
  v.ValorCofins = C("30.00");
  v.ValorCsll = C("10.00");
  v.ValorIr = C("15.00");
  v.ValorInss = C("0");
  // An amount above a thousand shows the number format: it is written 1234,50, with a comma and no
  // thousands separator.
  v.ValorDeducoes = C("1234.50");
  v.JustificativaDeducao = "Materiais";
  n.Transportadora.xNomeTrans = "Transportes Ltda";
  n.Transportadora.xCpfCnpjTrans = "12.345.678/0001-95";
  n.Transportadora.xEndTrans = "Rodovia 101";
  TDadosTomador& t = n.Tomador;
  // Punctuation is left in to show that the writer strips it; the round trip reads back
  // 44555666000199.
  t.IdentificacaoTomador.CpfCnpj = "44.555.666/0001-99";
  t.IdentificacaoTomador.InscricaoEstadual = "123.456";
  t.IdentificacaoTomador.InscricaoMunicipal = "778899";
  // The ampersand makes the name go through XML escaping on the way out and unescaping on the way
  // in.
  t.RazaoSocial = "Tomadora & Filhos Ltda";
  t.Endereco.Endereco = "Calle Mayor";
  t.Endereco.Numero = "7";
  t.Endereco.Bairro = "Centro";
  // With this code the taker counts as foreign: tppessoa becomes O whatever the document, and the
  // city is written from xMunicipio as plain Madrid, without a state after it.
  t.Endereco.CodigoMunicipio = "9999999";
  t.Endereco.xMunicipio = "Madrid";
  t.Endereco.UF = "EX";
  t.Endereco.xPais = "ESPANHA";
  t.Endereco.CEP = "28013";
  t.Contato.Telefone = "3433334444";
  t.Contato.Email = "compras@tomadora.es";
}

// Used as the message of failed assertions, so that a failing write shows which alerts it drew.
std::string Alertas(Escrita& e) { return testing::PrintToString(e.c().Gerador.ListaDeAlertas); }

// The RPS text read into a fresh note by this system's reader.
std::unique_ptr<TNFSe> LerRps(const std::string& texto) {
  auto nfse = std::make_unique<TNFSe>();
  // The reader fills the note it is given, so the note is created first and handed back once the
  // reader is done.
  TNFSeR r(*nfse);
  r.Leitor.Arquivo = texto;
  r.Provedor = proSMARAPD;
  // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. A failed
  // read is therefore recorded and the partly filled note still goes back to the caller.
  EXPECT_TRUE(r.LerRPS());
  EXPECT_EQ(r.VersaoXML, "1");
  return nfse;
}

}  // namespace

// The golden comparison covers the whole text; the assertions after it repeat single rules of the
// layout, so that a failure names the broken rule instead of just a differing file.
TEST(SmarapdEscrita, RpsRicoIgualAoGoldenComOsAlertasEValidoNoSchema) {
  auto e = Escrever(proSMARAPD, Rica);
  EXPECT_EQ(Tracos(proSMARAPD).layout, loSMARAPD);
  ConfereGolden("smarapd-rps.xml", e->xml());
  // Writing also sets the note's identifier, here the number 57 joined to the series A1. Reading
  // the same text back gives just 57.
  EXPECT_EQ(e->nfse->InfID.ID, "57A1");
  const std::string x = e->xml();
  // Searching backwards from position 0 can match at the very start alone, which makes this a test
  // of the prefix.
  EXPECT_EQ(x.rfind("<tbnfd><nfd><numeronfd>0</numeronfd><codseriedocumento>A1</codseriedocumento>", 0), 0u) << x;
  EXPECT_EQ(Entre(x, "tppessoa"), "O");
  EXPECT_EQ(Entre(x, "cidadetomador"), "Madrid");
  EXPECT_TRUE(Tem(x, "<fatura><numfatura>2</numfatura><vencimentofatura>10/07/2024</vencimentofatura>"
                     "<valorfatura>500,00</valorfatura></fatura></tbfatura>"));
  // The fragment stops before the closing tag. 400.00 appears as 400,0000 because unit values take
  // four decimals, while totals take two.
  EXPECT_TRUE(Tem(x, "<descricao>Treinamento</descricao><codatividade>0107</codatividade><valorunitario>400,0000"));
  EXPECT_TRUE(Tem(x, "<impostoretido>true</impostoretido></servico></tbservico>"));
  // SmarAPD's schema: the deduction's reason and total once, the unit value in four decimals, the competence
  // in six digits.
  EXPECT_TRUE(Tem(x, "<descdeducoesconstrucao>Materiais</descdeducoesconstrucao><totaldeducoesconstrucao>1234,50"
                     "</totaldeducoesconstrucao><tributadonomunicipio>"));
  // The competence 05/2024 loses its slash, and it is the last element of the record.
  EXPECT_TRUE(Tem(x, "<fatorgerador>052024</fatorgerador></nfd></tbnfd>"));
  // Fax, quantity and kind always go empty, which their sizes allow; the withholdings and the RPS number take
  // the layout's sizes: a real RPS is written without an alert.
  EXPECT_TRUE(e->ok) << Alertas(*e);
  EXPECT_TRUE(e->c().Gerador.ListaDeAlertas.empty()) << Alertas(*e);
  // A number of twelve digits, against the two of the rich note, must be written whole and draw no
  // alert for its size.
  auto rps = Escrever(proSMARAPD, Rica, [](TNFSe& n) { n.IdentificacaoRps.Numero = "123456789012"; });
  EXPECT_EQ(Entre(rps->xml(), "numerort"), "123456789012");
  EXPECT_TRUE(rps->ok) << Alertas(*rps);
  const std::string schema = EsquemaProprio("SmarAPD/WSEntradaNfd.xsd");
  EXPECT_TRUE(AceitoPeloValidarLote(x, schema));
  // The text is cut before the invoices and both open elements are closed again, so it stays
  // well-formed. The refusal then comes from the elements the schema misses, not from broken XML.
  EXPECT_FALSE(AceitoPeloValidarLote(e->xml().substr(0, e->xml().find("<tbfatura>")) + "</nfd></tbnfd>", schema))
      << "a record cut short is refused";
  // Skipping ends the test at this point, so the check that needs the external tool stands last
  // and the ones above have already run.
  if (!TemXmllint()) GTEST_SKIP() << "sem xmllint";
  EXPECT_TRUE(AceitoPeloXmllint(x, schema));
}

// Each case writes a fresh rich note with one adjustment and looks for one fragment of the result.
// The second half sets up a writer by hand to try the prefix and the life of the alert list.
TEST(SmarapdEscrita, TomadorDeducaoEPrefixo) {
  struct Caso {
    const char* nome;
    // A plain function pointer is enough because the lambdas capture nothing. A null one leaves
    // the note as Rica fills it.
    void (*ajuste)(TNFSe&);
    const char* trecho;
  };
  // Turns the foreign taker into one from the provider's own city. The name Madrid stays in
  // xMunicipio, so the expected Guarapari/ES shows that a known code wins over the text.
  const auto nacional = [](TNFSe& n) {
    n.Tomador.Endereco.CodigoMunicipio = "3202405";
    n.Tomador.Endereco.UF = "ES";
  };
  const Caso casos[] = {
      {"CNPJ", nacional, "<tppessoa>J</tppessoa>"},
      {"CPF",
       [](TNFSe& n) {
         n.Tomador.Endereco.CodigoMunicipio = "3202405";
         // The document's length decides the kind of person: eleven digits give F, the fourteen of
         // the rich note give J.
         n.Tomador.IdentificacaoTomador.CpfCnpj = "123.456.789-09";
       },
       "<tppessoa>F</tppessoa>"},
      {"sem documento",
       [](TNFSe& n) {
         n.Tomador.Endereco.CodigoMunicipio = "3202405";
         // Without a document a national taker still needs a kind, and J is the one written.
         n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
       },
       "<tppessoa>J</tppessoa>"},
      {"cidade pelo código", nacional, "<cidadetomador>Guarapari/ES</cidadetomador>"},
      {"código que não é número",
       [](TNFSe& n) { n.Tomador.Endereco.CodigoMunicipio = "35-0"; }, "<cidadetomador>Guarapari/ES</cidadetomador>"},
      {"no município do prestador", nacional, "<tributadonomunicipio>true</tributadonomunicipio>"},
      {"fora dele", nullptr, "<tributadonomunicipio>false</tributadonomunicipio>"},
      {"sem dedução",
       [](TNFSe& n) { n.Servico.Valores.ValorDeducoes = Currency(); },
       "<descdeducoesconstrucao>Materiais</descdeducoesconstrucao><totaldeducoesconstrucao>0,00</totaldeducoesconstrucao>"
       "<tributadonomunicipio>"},
      {"não retido", [](TNFSe& n) { n.Servico.Valores.IssRetido = stNormal; }, "<impostoretido>false</impostoretido>"},
      {"sem parcelas nem itens",
       [](TNFSe& n) {
         // With both lists empty the item group is still written as an empty pair, directly after
         // observacao, so the invoice group leaves nothing between them.
         n.CondicaoPagamento.Parcelas.Clear();
         n.Servico.ItemServico.Clear();
       },
       "</observacao><tbservico></tbservico>"},
      {"sem competência", [](TNFSe& n) { n.Competencia.clear(); }, "</dataemissaort></nfd>"},
  };
  for (const Caso& caso : casos) {
    // The text is copied out of the temporary writer, which is gone at the end of this statement.
    const std::string x = Escrever(proSMARAPD, Rica, caso.ajuste)->xml();
    EXPECT_TRUE(Tem(x, caso.trecho)) << caso.nome << "\n" << x;
  }
  // Built by hand and not through Escrever, because the prefix has to be in place before Gerar
  // runs.
  auto e = std::make_unique<Escrita>();
  Rica(*e->nfse);
  e->w->SetLayOutXML(loSMARAPD);
  // The prefix includes its colon and goes on the outer tbnfd alone, in its opening and closing
  // tags; nfd and the fields stay bare.
  e->c().Prefixo4 = "s:";
  e->Gerar();
  EXPECT_EQ(e->xml().rfind("<s:tbnfd><nfd><numeronfd>", 0), 0u) << e->xml();
  EXPECT_TRUE(Tem(e->xml(), "</nfd></s:tbnfd>"));
  e->nfse->Tomador.Endereco.CEP = "123456789";  // longer than its field: one alert
  e->Gerar();
  const std::size_t primeira = e->c().Gerador.ListaDeAlertas.size();
  // Without this stop an empty list would pass the doubling check below, since 0 equals 2 times 0.
  ASSERT_GT(primeira, 0u);
  e->Gerar();
  EXPECT_EQ(e->c().Gerador.ListaDeAlertas.size(), 2 * primeira) << "a second write keeps the first one's alerts";
}

// What the writer loses, the reader cannot restore, so the expected values are those of the
// written text: dates without time, documents without punctuation and descriptions without
// accents. Totals are not in the text as such and are computed from the items.
TEST(SmarapdLeitura, RpsEscritoELidoDeVolta) {
  // Items with different quantities, prices and rates, so that the totals cannot come out right
  // from one item alone: the first is 2 times 10.00 at 2.5%, the second 1 times 5.50 at 4%.
  auto e = Escrever(proSMARAPD, Rica, [](TNFSe& n) {
    n.Servico.ItemServico.Items(0).Quantidade = C("2");
    n.Servico.ItemServico.Items(0).ValorUnitario = C("10.00");
    n.Servico.ItemServico.Items(1).ValorUnitario = C("5.50");
    n.Servico.ItemServico.Items(1).Aliquota = 4;
  });
  const auto lida = LerRps(e->xml());
  const TNFSe& n = *lida;
  const TNFSe& o = *e->nfse;
  EXPECT_EQ(n.IdentificacaoRps.Numero, "57");
  EXPECT_EQ(n.IdentificacaoRps.Serie, "A1");
  EXPECT_EQ(n.IdentificacaoRps.Tipo, trRPS);
  EXPECT_EQ(n.InfID.ID, "57") << "known by the RPS number, the record having no note number";
  EXPECT_EQ(n.DataEmissaoRps, dfe::EncodeDateTime(2024, 5, 9, 0, 0, 0));
  EXPECT_EQ(n.DataEmissao, dfe::EncodeDateTime(2024, 5, 10, 0, 0, 0)) << "the dates without their time";
  EXPECT_EQ(n.NaturezaOperacao, o.NaturezaOperacao);
  EXPECT_EQ(n.Competencia, "05/2024");
  EXPECT_EQ(n.OutrasInformacoes, "Pedido 99");
  EXPECT_EQ(n.Prestador.InscricaoMunicipal, "3344");
  // The provider's registration is stored in two places of the note, and both have to be filled
  // from the one element.
  EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal, "3344");
  EXPECT_EQ(n.Tomador.RazaoSocial, "Tomadora & Filhos Ltda");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "44555666000199") << "written as digits";
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.InscricaoEstadual, "123456");
  EXPECT_EQ(n.Tomador.Endereco.Endereco, "Calle Mayor");
  EXPECT_EQ(n.Tomador.Endereco.Bairro, "Centro");
  EXPECT_EQ(n.Tomador.Endereco.xMunicipio, "Madrid");
  EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, "Madrid") << "the city's text stands for its code";
  EXPECT_EQ(n.Tomador.Endereco.UF, "EX");
  EXPECT_EQ(n.Tomador.Contato.Email, "compras@tomadora.es");
  EXPECT_EQ(n.Transportadora.xCpfCnpjTrans, "12345678000195");
  EXPECT_EQ(n.Transportadora.xEndTrans, "Rodovia 101");
  const TValores& v = n.Servico.Valores;
  EXPECT_EQ(v.ValorPis, C("6.50"));
  EXPECT_EQ(v.ValorIr, C("15.00"));
  EXPECT_EQ(v.ValorCsll, C("10.00"));
  ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
  // Quantity times unit value: 2 times 10.00 for this item, 1 times 5.50 for the next.
  EXPECT_EQ(n.Servico.ItemServico.Items(0).ValorTotal, C("20.00"));
  EXPECT_EQ(n.Servico.ItemServico.Items(1).ValorTotal, C("5.50"));
  EXPECT_EQ(n.Servico.ItemServico.Items(1).Aliquota, 4);
  EXPECT_EQ(n.Servico.ItemServico.Items(0).CodLCServ, "0107");
  EXPECT_EQ(n.Servico.Discriminacao, "Suporte tecnico") << "the first item's, as written";
  EXPECT_EQ(v.ValorServicos, C("25.50"));
  // Tax is summed item by item, each at its own rate: 0.50 plus 0.22.
  EXPECT_EQ(v.ValorIss, C("0.72")) << "20.00 at 2.5% and 5.50 at 4%";
  EXPECT_EQ(v.IssRetido, stRetencao);
  // The items carry no deduction of their own: reading them leaves none.
  EXPECT_EQ(v.ValorDeducoes, Currency());
  // The reason Materiais was in the text too, but it goes together with the total of 1234.50 once
  // there are items to read.
  EXPECT_EQ(v.JustificativaDeducao, "");
  // Neither the federal withholdings read above nor the ISS marked as withheld lowers the net
  // value here: it equals the sum of the items.
  EXPECT_EQ(v.ValorLiquidoNfse, C("25.50"));
  EXPECT_EQ(v.BaseCalculo, C("25.50"));
  ASSERT_EQ(n.CondicaoPagamento.Parcelas.Count(), 2);
  EXPECT_EQ(n.CondicaoPagamento.Parcelas.Items(1).Parcela, 2);
  EXPECT_EQ(n.CondicaoPagamento.Parcelas.Items(1).DataVencimento, o.CondicaoPagamento.Parcelas.Items(1).DataVencimento);
  EXPECT_EQ(n.CondicaoPagamento.Parcelas.Items(1).Valor, C("500.00"));
}

// Covers the edges of the RPS reader: a record without items, contradictory item groups, and
// numbers or dates that cannot be converted.
TEST(SmarapdLeitura, SemItensUltimoGrupoEParcelaInvalida) {
  const auto semItens = LerRps(
      "<tbnfd><nfd><numerort>9</numerort><descdeducoesconstrucao>Obra</descdeducoesconstrucao>"
      "<totaldeducoesconstrucao>30,00</totaldeducoesconstrucao><tbservico></tbservico></nfd></tbnfd>");
  EXPECT_EQ(semItens->Servico.ItemServico.Count(), 0);
  EXPECT_EQ(semItens->Servico.Valores.ValorDeducoes, C("30.00"));
  EXPECT_EQ(semItens->Servico.Valores.JustificativaDeducao, "Obra");
  // With no items the services total nothing, and the deduction kept from the record is still
  // subtracted: 0 minus 30.00. The result is negative and is not cut off at zero.
  EXPECT_EQ(semItens->Servico.Valores.ValorLiquidoNfse, C("-30.00"));
  EXPECT_EQ(semItens->Servico.Valores.BaseCalculo, C("-30.00"));

  // The two item groups disagree on purpose. The withholding is overwritten by each group, while
  // the description takes the first text that is not empty.
  const auto ultimo = LerRps(
      "<tbnfd><nfd><tbservico><servico><descricao></descricao><impostoretido>true</impostoretido></servico>"
      "<servico><descricao>Segundo</descricao><impostoretido>false</impostoretido></servico></tbservico></nfd></tbnfd>");
  EXPECT_EQ(ultimo->Servico.Valores.IssRetido, stNormal) << "the last group wins";
  EXPECT_EQ(ultimo->Servico.Discriminacao, "Segundo") << "the first group's was empty";

  // An empty number and one with a letter must both raise the conversion error, instead of passing
  // as parcel zero or one.
  for (const char* numero : {"", "1a"}) {
    TNFSe n;
    TNFSeR r(n);
    r.Leitor.Arquivo = std::string("<tbnfd><nfd><tbfatura><fatura><numfatura>") + numero +
                       "</numfatura></fatura></tbfatura></nfd></tbnfd>";
    r.Provedor = proSMARAPD;
    EXPECT_THROW(r.LerRPS(), dfe::EConversao) << "'" << numero << "'";
  }
  // The reader is set up directly, since LerRps expects the read to succeed and this one has to
  // throw.
  TNFSe n;
  TNFSeR r(n);
  r.Leitor.Arquivo = "<tbnfd><nfd><dataemissaort>2024-05-09</dataemissaort></nfd></tbnfd>";
  r.Provedor = proSMARAPD;
  EXPECT_THROW(r.LerRPS(), dfe::EConversao) << "a date not dd/mm/yyyy";
}

// Reads a whole note from the shared sample, the other format this system's reader knows. Unlike
// the RPS, it carries a note number, a status and computed amounts.
TEST(SmarapdLeitura, NotaDaAmostraComum) {
  TNFSe n;
  TNFSeR r(n);
  // A missing file becomes an empty text, which the next line turns into a clear failure before
  // any field is compared.
  r.Leitor.Arquivo = qv::text::LeArquivo(std::string(NFSE_AMOSTRAS) + "/smarapd-nfse.xml").value_or("");
  ASSERT_FALSE(r.Leitor.Arquivo.empty());
  r.Provedor = proSMARAPD;
  // A value planted before the read: the sample's ISS is withheld, so it must be replaced by 0.64.
  n.Servico.Valores.ValorIssRetido = C("99.00");
  ASSERT_TRUE(r.LerNFSe());
  const TDateTime emissao = dfe::EncodeDateTime(2024, 5, 10, 14, 30, 0);
  EXPECT_EQ(n.Numero, "1532");
  EXPECT_EQ(n.InfID.ID, "1532");
  EXPECT_EQ(n.CodigoVerificacao, "AB12-CD34");
  EXPECT_EQ(n.Protocolo, "AB12-CD34");
  // Here the time survives, unlike in the RPS, and the same moment also serves as the receipt
  // date.
  EXPECT_DOUBLE_EQ(n.DataEmissao, emissao);
  EXPECT_DOUBLE_EQ(n.dhRecebimento, emissao);
  EXPECT_EQ(n.Competencia, "2024-05-10T14:30:00") << "the emission's text as read";
  EXPECT_EQ(n.Status, srCancelado);
  EXPECT_EQ(n.Cancelada, snSim);
  // The cancellation takes the emission's moment as its own.
  EXPECT_DOUBLE_EQ(n.NfseCancelamento.DataHora, emissao);
  EXPECT_EQ(n.IdentificacaoRps.Numero, "57");
  const TDadosPrestador& p = n.PrestadorServico;
  EXPECT_EQ(p.RazaoSocial, "OFICINA DO VALE LTDA");
  EXPECT_EQ(p.Endereco.Endereco, "RUA DAS FLORES");
  EXPECT_EQ(p.Endereco.Numero, "120");
  EXPECT_EQ(p.Endereco.Bairro, "CENTRO");
  EXPECT_EQ(p.Endereco.xMunicipio, "VILA VELHA");
  EXPECT_EQ(p.Endereco.UF, "ES");
  EXPECT_EQ(p.IdentificacaoPrestador.InscricaoMunicipal, "12345");
  // The provider's document keeps its punctuation, while the taker's below is expected as bare
  // digits.
  EXPECT_EQ(p.IdentificacaoPrestador.Cnpj, "11.222.333/0001-81");
  EXPECT_EQ(n.Tomador.RazaoSocial, "Tomadora & Filhos Ltda");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "44555666000199");
  EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, "0");
  EXPECT_EQ(n.Tomador.Endereco.xMunicipio, "Vitoria");
  EXPECT_EQ(n.Tomador.Contato.Telefone, "(48)3333-4444");
  EXPECT_EQ(n.Servico.CodigoCnae, "0107");
  EXPECT_EQ(n.Servico.CodigoTributacaoMunicipio, "0107");
  const TValores& v = n.Servico.Valores;
  EXPECT_EQ(v.IssRetido, stRetencao);
  EXPECT_EQ(v.ValorIssRetido, C("0.64"));
  EXPECT_EQ(v.ValorIr, C("15.00"));
  ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
  EXPECT_EQ(n.Servico.ItemServico.Items(1).ValorTotal, C("5.50")) << "read, not computed";
  EXPECT_EQ(n.Servico.Discriminacao, "Suporte");
  EXPECT_EQ(v.ValorServicos, C("25.50"));
  EXPECT_EQ(v.ValorIss, C("0.6375")) << "25.50 at the note's 2.5%";
  // The withheld ISS is subtracted, 25.50 minus 0.64, and the calculation base follows the net
  // value. The income tax of 15.00 is not subtracted.
  EXPECT_EQ(v.ValorLiquidoNfse, C("24.86"));
  EXPECT_EQ(v.BaseCalculo, C("24.86"));

  // Not withheld: the withheld ISS is not read and keeps what the note held.
  TNFSe m;
  m.Servico.Valores.ValorIssRetido = C("3.00");
  TNFSeR r2(m);
  // The text does carry a withheld amount of 9,99, so keeping 3.00 proves that the false flag
  // makes the reader pass over it.
  r2.Leitor.Arquivo = "<NOTA_FISCAL><SituacaoNf>Normal</SituacaoNf><ImpostoRetido>false</ImpostoRetido>"
                      "<ISSQNCliente>9,99</ISSQNCliente></NOTA_FISCAL>";
  r2.Provedor = proSMARAPD;
  ASSERT_TRUE(r2.LerNFSe());
  EXPECT_EQ(m.Servico.Valores.IssRetido, stNormal);
  EXPECT_EQ(m.Servico.Valores.ValorIssRetido, C("3.00"));
  EXPECT_EQ(m.Status, srNormal);
}

}  // namespace classic_smarapd_test
