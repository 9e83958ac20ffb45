// The Equiplano system's RPS written from a rich note, byte for byte, with the rate alerts its field list
// draws, valid against the layout's written schema; the taker, code split and service list rules as cases.

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/NFSeR.h"
#include "nfse/classic/tests/EscritaDeTeste.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <string>

namespace classic_equiplano_test {

using namespace nfse::classic;
using namespace classic_escrita_municipal_test;

namespace {

// The parse result is dereferenced unchecked, so pass only literals that Currency::Parse accepts,
// written with a dot before the decimals.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// The baseline note that the writing tests start from; each case then changes a field or two. Its
// values are repeated in the golden file and in the expected strings below, so a change here must
// be carried to them.
void Rica(TNFSe& n) {
  // The leading zeros are deliberate: the XML carries 45, while the RPS identifier and file name
  // keep "0045".
  n.IdentificacaoRps.Numero = "0045";
  n.IdentificacaoRps.Serie = "1";
  n.DataEmissao = dfe::EncodeDateTime(2024, 5, 10, 14, 30, 0);
  n.NaturezaOperacao = no1;
  n.Servico.ItemListaServico = "14.01";
  // The accent exercises the writer's text conversion: reading the RPS back gives "Revisao geral".
  n.Servico.Discriminacao = "Revisão geral";
  TValores& v = n.Servico.Valores;
  v.IssRetido = stNormal;
  v.ValorServicos = C("1000.00");
  v.ValorDeducoes = C("100.00");
  v.JustificativaDeducao = "Peças";
  // The amounts agree with each other: 1000.00 less the 100.00 deduction is 900.00, and 2% of that
  // is the 18.00 of ISS.
  v.BaseCalculo = C("900.00");
  v.Aliquota = 2;
  v.ValorIss = C("18.00");
  // Net of the four federal withholdings: 1000.00 - 6.50 - 30.00 - 10.00 - 15.00 = 938.50. The ISS
  // is not taken off, as it is not withheld (stNormal).
  v.ValorLiquidoNfse = C("938.50");
  v.ValorPis = C("6.50");
  v.ValorCofins = C("30.00");
  v.ValorCsll = C("10.00");
  v.ValorIr = C("15.00");
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "44.555.666/0001-99";
  t.IdentificacaoTomador.InscricaoEstadual = "123456";
  t.RazaoSocial = "Tomadora & Filhos Ltda";
  t.Endereco.Endereco = "Rua das Flores";
  t.Endereco.Numero = "77";
  t.Endereco.Bairro = "Centro";
  t.Endereco.CodigoMunicipio = "4106902";
  t.Endereco.UF = "PR";
  t.Endereco.xPais = "Brasil";
  t.Endereco.CEP = "80000-000";
  t.Contato.Telefone = "(41) 3333-4444";
  t.Contato.Email = "compras@tomadora.com.br";
}

// Adds two items whose values sum to the note's 1000.00. The first has its own code; the second
// has none, which makes the writer fall back to the note's 14.01.
void DoisItens(TNFSe& n) {
  for (const auto& [codigo, valor] : {std::pair{"7.02", "600.00"}, std::pair{"", "400.00"}}) {
    TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
    i.CodServ = codigo;
    i.ValorUnitario = C(valor);
    // Differs from the note's rate of 2, so a 3.00 in the output can only have come from the item.
    i.Aliquota = 3;
    i.Discriminacao = std::string("Item ") + valor;
  }
}

// The alert list as one text, used both as a failure message and to search for a given alert.
std::string Alertas(Escrita& e) { return testing::PrintToString(e.c().Gerador.ListaDeAlertas); }

}  // namespace

TEST(EquiplanoEscrita, RpsRicoIgualAoGoldenComOsAlertasEValidoNoSchema) {
  auto e = Escrever(proEquiplano, Rica);
  EXPECT_EQ(Tracos(proEquiplano).layout, loEquiplano);
  ConfereGolden("equiplano-rps.xml", e->xml());
  // Number followed by series, as typed in the note: "0045" + "1".
  EXPECT_EQ(e->nfse->InfID.ID, "00451");
  EXPECT_EQ(e->c().ObterNomeArquivo(), "00451.xml");
  const std::string x = e->xml();
  // rfind with position 0 can match only at the start, so this checks how the document begins.
  EXPECT_EQ(x.rfind("<rps><nrRps>45</nrRps><nrEmissorRps>1</nrEmissorRps><dtEmissaoRps>2024-05-10T14:30:00<", 0), 0u)
      << x;
  EXPECT_TRUE(Tem(x, "<nrServicoItem>14</nrServicoItem><nrServicoSubItem>1</nrServicoSubItem><vlServico>1000.00<"));
  EXPECT_TRUE(Tem(x, "<deducao><vlDeducao>100.00</vlDeducao><dsJustificativaDeducao>Pecas<"));
  // Type 2 goes with the 14-digit document; the cases below cover 1 for a CPF and 3 for a foreign
  // document.
  EXPECT_EQ(Entre(x, "tpDocumento"), "2");
  // The rates take the size of a percentage with two decimals (up to 100.00): a real RPS, its rates
  // written, draws no alert.
  EXPECT_TRUE(e->ok) << Alertas(*e);
  EXPECT_TRUE(e->c().Gerador.ListaDeAlertas.empty()) << Alertas(*e);
  EXPECT_TRUE(Tem(x, "<vlAliquota>")) << x;
  // The schema is the system's batch, which declares the RPS standing alone in the system's namespace.
  const std::string schema = EsquemaProprio("Equiplano/1.00/esRecepcionarLoteRpsEnvio_v01.xsd");
  // Only the root gets the prefix and namespace; the inner elements stay unqualified, as the
  // schema expects them.
  const auto sozinho = [](const std::string& rps) { return RaizNoEspaco(rps, "http://www.equiplano.com.br/esnfs"); };
  EXPECT_TRUE(AceitoPeloValidarLote(sozinho(x), schema));
  auto itens = Escrever(proEquiplano, Rica, DoisItens);
  EXPECT_TRUE(AceitoPeloValidarLote(sozinho(itens->xml()), schema));
  // A code without digits leaves the item numbers empty. This refusal proves that the schema is
  // really applied, so the acceptances above mean something.
  auto semCodigo = Escrever(proEquiplano, Rica, [](TNFSe& n) { n.Servico.ItemListaServico = "--"; });
  EXPECT_FALSE(AceitoPeloValidarLote(sozinho(semCodigo->xml()), schema));
  // GTEST_SKIP leaves the test at once, so checks that do not need xmllint must stay above this
  // line.
  if (!TemXmllint()) GTEST_SKIP() << "sem xmllint";
  EXPECT_TRUE(AceitoPeloXmllint(sozinho(x), schema));
  EXPECT_FALSE(AceitoPeloXmllint(sozinho(semCodigo->xml()), schema));
}

// Each case applies one change to the rich note, writes it afresh and looks for a fragment. The
// taker group needs both document and name, and the deduction group needs an amount above zero.
TEST(EquiplanoEscrita, TomadorCodigoEServicos) {
  struct Caso {
    const char* nome;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*ajuste)(TNFSe&);
    const char* trecho;  // present in the document; a leading "!" means absent
  };
  // In the service code the last two digits are the subitem and the rest the item, with or without
  // a dot and with leading zeros dropped: "0107" gives 1 and 7, "7.02" gives 7 and 2.
  const Caso casos[] = {
      {"sem documento", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); }, "!<tomador>"},
      {"sem nome", [](TNFSe& n) { n.Tomador.RazaoSocial.clear(); }, "!<tomador>"},
      {"CPF", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "123.456.789-01"; }, "<tpDocumento>1<"},
      {"estrangeiro",
       [](TNFSe& n) { n.Tomador.IdentificacaoTomador.DocTomadorEstrangeiro = "P123"; },
       "<tpDocumento>3</tpDocumento><dsDocumentoEstrangeiro>P123<"},
      {"código 7.02", [](TNFSe& n) { n.Servico.ItemListaServico = "7.02"; },
       "<nrServicoItem>7</nrServicoItem><nrServicoSubItem>2<"},
      {"código 0107", [](TNFSe& n) { n.Servico.ItemListaServico = "0107"; },
       "<nrServicoItem>1</nrServicoItem><nrServicoSubItem>7<"},
      {"código 01.05", [](TNFSe& n) { n.Servico.ItemListaServico = "01.05"; },
       "<nrServicoItem>1</nrServicoItem><nrServicoSubItem>5<"},
      {"sem dedução", [](TNFSe& n) { n.Servico.Valores.ValorDeducoes = Currency(); }, "!<deducao>"},
      {"dedução negativa", [](TNFSe& n) { n.Servico.Valores.ValorDeducoes = C("-1"); }, "!<deducao>"},
      {"retido", [](TNFSe& n) { n.Servico.Valores.IssRetido = stRetencao; }, "<isIssRetido>1<"},
      {"RPS cancelado ainda 1", [](TNFSe& n) { n.Status = srCancelado; }, "<stRps>1<"},
      {"um item: dos totais",
       [](TNFSe& n) {
         // A single item does not replace the note's totals: its 5.00 is ignored and 1000.00 is
         // written.
         n.Servico.ItemServico.New().ValorUnitario = C("5.00");
       },
       "<vlServico>1000.00</vlServico>"},
      {"dois itens: primeiro pelo seu código", DoisItens,
       "<servico><nrServicoItem>7</nrServicoItem><nrServicoSubItem>2</nrServicoSubItem><vlServico>600.00<"},
      {"dois itens: segundo pelo da nota, dedução repetida", DoisItens,
       "<servico><nrServicoItem>14</nrServicoItem><nrServicoSubItem>1</nrServicoSubItem><vlServico>400.00</vlServico>"
       "<vlAliquota>3.00</vlAliquota><deducao><vlDeducao>100.00<"},
      {"dois itens: a discriminação de cada um", DoisItens, "<dsDiscriminacaoServico>Item 400.00<"},
  };
  for (const Caso& caso : casos) {
    const std::string x = Escrever(proEquiplano, Rica, caso.ajuste)->xml();
    // The marker is not part of the fragment, hence the search from trecho + 1.
    if (caso.trecho[0] == '!')
      EXPECT_FALSE(Tem(x, caso.trecho + 1)) << caso.nome << "\n" << x;
    else
      EXPECT_TRUE(Tem(x, caso.trecho)) << caso.nome << "\n" << x;
  }
  // A code without digits has no item: written whole, its parts empty with their alerts.
  auto e = Escrever(proEquiplano, Rica, [](TNFSe& n) { n.Servico.ItemListaServico.clear(); });
  EXPECT_TRUE(Tem(e->xml(), "<nrServicoItem/><nrServicoSubItem/>"));
  // The closing tags show that the writer went on to the end of the document despite the alerts.
  EXPECT_TRUE(Tem(e->xml(), "</retencoes></rps>"));
  EXPECT_TRUE(Tem(Alertas(*e), "/nrServicoItem(")) << Alertas(*e);
}

// Writes the rich note and reads it back into an empty one, pinning what the trip changes: leading
// zeros, punctuation, accents and the time of day are lost. The second half feeds hand-made codes
// to the reader.
TEST(EquiplanoLeitura, RpsEscritoELidoDeVolta) {
  // The baseline has only the PIS amount, so the rate is added here for the last check of the
  // trip; 0.65% of 1000.00 is the 6.50 already there.
  auto e = Escrever(proEquiplano, Rica, [](TNFSe& n) { n.Servico.Valores.AliquotaPis = C("0.65"); });
  TNFSe n;
  TNFSeR r(n);
  r.Leitor.Arquivo = e->xml();
  r.Provedor = proEquiplano;
  ASSERT_TRUE(r.LerRPS());
  EXPECT_EQ(n.IdentificacaoRps.Numero, "45") << "written as a number";
  EXPECT_EQ(n.IdentificacaoRps.Serie, "1");
  EXPECT_DOUBLE_EQ(n.DataEmissaoRps, dfe::EncodeDateTime(2024, 5, 10, 0, 0, 0)) << "the emission, read as a date";
  EXPECT_EQ(n.Servico.Valores.IssRetido, stNormal);
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "44555666000199");
  EXPECT_EQ(n.Tomador.RazaoSocial, "Tomadora & Filhos Ltda");
  EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, "4106902");
  EXPECT_EQ(n.Tomador.Endereco.CEP, "80000000");
  EXPECT_EQ(n.Tomador.Contato.Email, "compras@tomadora.com.br");
  // Rebuilt from the separate numbers 14 and 1, the subitem padded back to two digits.
  EXPECT_EQ(n.Servico.ItemListaServico, "14.01");
  EXPECT_EQ(n.Servico.Discriminacao, "Revisao geral");
  const TValores& v = n.Servico.Valores;
  EXPECT_EQ(v.ValorServicos, C("1000.00"));
  EXPECT_DOUBLE_EQ(v.Aliquota, 2);
  EXPECT_EQ(v.ValorDeducoes, C("100.00"));
  EXPECT_EQ(v.JustificativaDeducao, "Pecas");
  EXPECT_EQ(v.BaseCalculo, C("900.00"));
  EXPECT_EQ(v.ValorIss, C("18.00"));
  EXPECT_EQ(v.ValorLiquidoNfse, C("938.50"));
  EXPECT_EQ(v.ValorCofins, C("30.00"));
  EXPECT_EQ(v.ValorIr, C("15.00"));
  EXPECT_EQ(v.AliquotaPis, C("0.65"));

  struct Caso {
    const char* item;
    const char* subitem;
    const char* codigo;
  };
  // Item and subitem are padded to two digits, and a third item digit is dropped (123 and 45 give
  // 12.45). A missing subitem alone reads as 00, but with both missing the result is 00.01.
  for (const Caso& c : {Caso{"7", "1", "07.01"}, Caso{"14", "12", "14.12"}, Caso{"14", "", "14.00"},
                        Caso{"123", "45", "12.45"}, Caso{"", "", "00.01"}}) {
    TNFSe m;
    TNFSeR l(m);
    l.Leitor.Arquivo = std::string("<rps><listaServicos><servico><nrServicoItem>") + c.item +
                       "</nrServicoItem><nrServicoSubItem>" + c.subitem +
                       "</nrServicoSubItem></servico></listaServicos></rps>";
    l.Provedor = proEquiplano;
    ASSERT_TRUE(l.LerRPS());
    EXPECT_EQ(m.Servico.ItemListaServico, c.codigo) << c.item << "/" << c.subitem;
  }
}

// Covers the full sample, the short form and a text that is neither. In both note forms a
// cancellation group must mark the note as cancelled.
TEST(EquiplanoLeitura, NotaDaAmostraComumEFormaCurta) {
  TNFSe n;
  TNFSeR r(n);
  r.Leitor.Arquivo = qv::text::LeArquivo(std::string(NFSE_AMOSTRAS) + "/equiplano-nfse.xml").value_or("");
  r.Provedor = proEquiplano;
  ASSERT_TRUE(r.LerNFSe());
  EXPECT_EQ(n.Numero, "3021");
  EXPECT_EQ(n.CodigoVerificacao, "EQ-7788-AB");
  EXPECT_DOUBLE_EQ(n.DataEmissao, dfe::EncodeDateTime(2024, 5, 10, 14, 30, 0));
  EXPECT_EQ(n.IdentificacaoRps.Numero, "45");
  EXPECT_EQ(n.Tomador.RazaoSocial, "Tomadora & Filhos Ltda");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "44555666000199");
  EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, "4106902");
  EXPECT_EQ(n.Tomador.Endereco.xMunicipio, "Curitiba");
  EXPECT_EQ(n.Status, srCancelado);
  EXPECT_EQ(n.Cancelada, snSim);
  EXPECT_DOUBLE_EQ(n.NfseCancelamento.DataHora, dfe::EncodeDateTime(2024, 5, 12, 9, 0, 0));
  EXPECT_EQ(n.MotivoCancelamento, "Erro na emissao");

  // The short form: the note's element carries attributes, so the text holds "<nfs" but no "<nfse>".
  const std::string curta =
      "<nfs versao=\"1\"><nrNfs>88</nrNfs><cdAutenticacao>X1</cdAutenticacao>"
      "<dtEmissaoNfs>2024-05-10T14:30:00</dtEmissaoNfs><nmPrestador>Oficina</nmPrestador><dsEndereco>Rua A</dsEndereco>"
      "<nrDocumento>11222333000181</nrDocumento><vlServico>100,00</vlServico><vlImposto>2,00</vlImposto>"
      "<isIssRetido>ISSRET</isIssRetido><vlAliquotaIrpj>1,50</vlAliquotaIrpj>"
      "<tomadorServico><nmTomador>Cliente</nmTomador><nrDocumento>12345678909</nrDocumento>"
      "<dsEndereco>Rua B</dsEndereco></tomadorServico>"
      "<cancelamento><dsCancelamento>Duplicada</dsCancelamento></cancelamento></nfs>";
  struct Caso {
    const char* retido;
    const char* valorRetido;
  };
  // Only the exact text "Sim" copies the tax of 2,00 into the withheld amount; other spellings,
  // and an empty element, leave the field alone.
  for (const Caso& c : {Caso{"Sim", "2.00"}, Caso{"sim", "7.00"}, Caso{"S", "7.00"}, Caso{"", "7.00"}}) {
    TNFSe m;
    // A preset value tells "not touched" (7.00) apart from "set to zero".
    m.Servico.Valores.ValorIssRetido = C("7.00");
    TNFSeR l(m);
    std::string texto = curta;
    // 6 is the length of the placeholder. The search is case-sensitive, so it does not stop at the
    // element name isIssRetido.
    texto.replace(texto.find("ISSRET"), 6, c.retido);
    l.Leitor.Arquivo = texto;
    l.Provedor = proEquiplano;
    ASSERT_TRUE(l.LerNFSe());
    EXPECT_EQ(m.Servico.Valores.ValorIssRetido, C(c.valorRetido)) << "'" << c.retido << "'";
    EXPECT_EQ(m.Servico.Valores.ValorIss, C("2.00"));
    EXPECT_EQ(m.Numero, "88");
    EXPECT_EQ(m.PrestadorServico.RazaoSocial, "Oficina");
    // The short form has one provider name, and it fills both name fields.
    EXPECT_EQ(m.PrestadorServico.NomeFantasia, "Oficina");
    EXPECT_EQ(m.PrestadorServico.Endereco.Endereco, "Rua A");
    // nrDocumento and dsEndereco occur both at the top level and inside tomadorServico; these
    // checks and the taker's below catch a mix-up between the two.
    EXPECT_EQ(m.PrestadorServico.IdentificacaoPrestador.Cnpj, "11222333000181");
    EXPECT_EQ(m.Servico.Valores.ValorIr, C("1.50")) << "the IRPJ element holds the amount";
    EXPECT_EQ(m.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
    EXPECT_EQ(m.Tomador.Endereco.Endereco, "Rua B");
    // The short form's cancellation group has only a reason and no date, which is enough to cancel
    // the note.
    EXPECT_EQ(m.Status, srCancelado);
    EXPECT_EQ(m.MotivoCancelamento, "Duplicada");
  }

  TNFSe m;
  // Set beforehand so that a stray read of the 9 in the text below would show.
  m.Numero = "1";
  TNFSeR l(m);
  l.Leitor.Arquivo = "<documento><numero>9</numero></documento>";
  l.Provedor = proEquiplano;
  EXPECT_FALSE(l.LerNFSe());
  EXPECT_EQ(m.Numero, "1") << "a text of neither form leaves the note as it was";
}

}  // namespace classic_equiplano_test
