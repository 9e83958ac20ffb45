// A new NF-e made on its datasets with no window: this test links no widget library at all, so
// nothing here can open the NF-e window. The expected figures come from the layout's arithmetic
// (vBC x pICMS, vBC x pPIS, vBC x pCOFINS; vNF = vProd - vDesc + vST + vFrete + vSeg + vOutro + vIPI),
// never from the kernel's output.
#include "fiscal/nfe/modelo/MontagemNFe.h"

#include "datamodel/Mapeamento.h"
#include "fiscal/nfe/calc/TributacaoVenda.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "fiscal/nfe/modelo/PonteCalculo.h"
#include "platform/data/DataSet.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::nfe {
namespace {

using qv::core::Variant;
using qv::data::Currency;
using qv::data::DataSet;

Currency C(const char* v) { return *Currency::Parse(v); }

// The operation CFOP list as the company's register gives it: 5.101 (key 242), 5.102 (243), its
// interstate twin 6.102 (301), and the receipt-grouping 5.929 (372), which has no nature of its own.
void ListaCfops(DataSet& l) {
  for (const char* c : {"CFOP", "IDDESTINO", "ALTERAESTOQUE", "MOVIMENTAESTOQUE", "NATUREZAOPERACAO", "DESCRICAO"})
    l.AddFieldDef(c, qv::data::ftString, 200);
  l.AddFieldDef("CODIGO", qv::data::ftInteger);
  l.CreateDataSet();
  const struct {
    int codigo;
    const char* cfop;
    const char* destino;
    const char* natureza;
    const char* descricao;
  } linhas[] = {
      {242, "5.101", "1", "VENDA DE PRODUCAO", "VENDA DE PRODUÇÃO DO ESTABELECIMENTO"},
      {243, "5.102", "1", "VENDA DE MERCADORIA", "VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS"},
      {301, "6.102", "2", "VENDA INTERESTADUAL", "VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS"},
      {372, "5.929", "1", "",
       "LANÇAMENTO EFETUADO EM DECORRÊNCIA DE EMISSÃO DE DOCUMENTO FISCAL RELATIVO A OPERAÇÃO OU PRESTAÇÃO TAMBÉM "
       "REGISTRADA EM ECF"},
  };
  for (const auto& r : linhas) {
    l.Append();
    l.FieldByName("CODIGO").SetValue(Variant(r.codigo));
    l.FieldByName("CFOP").SetValue(Variant(r.cfop));
    l.FieldByName("IDDESTINO").SetValue(Variant(r.destino));
    l.FieldByName("ALTERAESTOQUE").SetValue(Variant("S"));
    l.FieldByName("MOVIMENTAESTOQUE").SetValue(Variant("S"));
    l.FieldByName("NATUREZAOPERACAO").SetValue(Variant(r.natureza));
    l.FieldByName("DESCRICAO").SetValue(Variant(r.descricao));
    l.Post();
  }
}

class MontagemNFeTest : public ::testing::Test {
 public:
  void SetUp() override {
    qv::datamodel::RegistraMapeamento();
    d.CriaDataSets();
    ListaCfops(cfops);
    padroes.regime = 1;
    padroes.ambiente = 2;
    padroes.agora = qv::data::DateTime(qv::data::Date(2027, 1, 2), qv::data::Time(10, 30, 0));
    padroes.observacao = "OBS GERAL";
    padroes.versao = "1.0";
    padroes.usuario = 41;
  }

  // An order item written into the item row the model opened, its CFOP and CST chosen by the
  // sales rule, then closed through the kernel.
  void ItemDoPedido(const calc::ItemDeVenda& venda, const char* quantidade, const char* unitario,
                    const char* aliquotaIcms, bool outroEstado = false) {
    NovoItemNFe(d);
    calc::CfopsDosItens lista;
    for (cfops.First(); !cfops.Eof(); cfops.Next()) {
      lista.texto[InteiroCampo(cfops, "CODIGO")] = TextoCampo(cfops, "CFOP");
      lista.codigo.emplace(TextoCampo(cfops, "CFOP"), InteiroCampo(cfops, "CODIGO"));
    }
    const auto t = calc::TributacaoItemDeVenda(venda, 0, false, outroEstado ? calc::Destino::Interestadual : calc::Destino::Interna, lista);
    auto& i = d.cdsItens;
    i.FieldByName("CODPRODUTO").SetValue(Variant(7));
    i.FieldByName("CODCFOP").SetValue(Variant(t.cfop));
    i.FieldByName("CODCST").SetValue(Variant(t.cst));
    i.FieldByName("CODCSOSN").SetValue(Variant(t.csosn));
    i.FieldByName("CODCSTPIS").SetValue(Variant(1));
    i.FieldByName("CODCSTCOFINS").SetValue(Variant(1));
    i.FieldByName("QUANTIDADE").SetValue(Variant(C(quantidade)));
    i.FieldByName("VALORUNITARIO").SetValue(Variant(C(unitario)));
    i.FieldByName("ALIQUOTAICMS").SetValue(Variant(C(aliquotaIcms)));
    i.FieldByName("ALIQUOTAPIS").SetValue(Variant(C("1.65")));
    i.FieldByName("ALIQUOTACOFINS").SetValue(Variant(C("7.6")));
    calc::Contexto ctx;
    ctx.AliquotaPis = C("1.65");
    ctx.AliquotaCofins = C("7.6");
    if (outroEstado) ctx.UFDestinatario = "RJ";
    FechaItemNFe(d, cfops, CabecalhoDaLinha(d.cdsDados), ctx);
  }

  Currency Total(const char* campo) { return ValorCampo(d.cdsDados, campo); }

  TDadosNFe d;
  DataSet cfops;
  PadroesNovaNFe padroes;
};

calc::ItemDeVenda Produto(std::int64_t cfop, const char* texto) {
  calc::ItemDeVenda v;
  v.cfop = cfop;
  v.cfopTexto = texto;
  v.cst = 1;  // CST 00
  v.csosn = 1;
  return v;
}

// The header defaults, two order items with their ICMS, PIS and COFINS, the header CFOP's rules and
// the note's totals, all on the datasets.
TEST_F(MontagemNFeTest, AnOrdersNoteIsBuiltOnTheModelWithItsTaxesAndTotals) {
  PreencheCabecalhoNovo(d, padroes);
  const auto& h = d.cdsDados;
  EXPECT_EQ(InteiroCampo(h, "MODELONOTA"), 55);
  EXPECT_EQ(InteiroCampo(h, "FINALIDADENOTA"), 1);
  EXPECT_EQ(InteiroCampo(h, "TIPOOPERACAO"), 1);
  EXPECT_EQ(InteiroCampo(h, "TIPOEMISSAO"), 1);
  EXPECT_EQ(InteiroCampo(h, "AMBIENTE"), 2);
  EXPECT_EQ(TextoCampo(h, "STATUS"), "G");
  EXPECT_EQ(TextoCampo(h, "HORAEMISSAO"), "10:30:00");
  EXPECT_EQ(InteiroCampo(h, "USUARIO"), 41);
  EXPECT_EQ(TextoCampo(h, "INFORMACAOCOMPLEMENTAR"), "OBS GERAL");
  // Every money total of the header starts at zero, the retained federal taxes no item fills included.
  int totais = 0;
  for (int i = 0; i < h.FieldCount(); ++i)
    if (const auto& f = h.Fields(i); f.DataType() == qv::core::ftCurrency && f.FieldName().rfind("TOTAL", 0) == 0) {
      ++totais;
      EXPECT_FALSE(f.IsNull()) << f.FieldName();
      EXPECT_EQ(f.AsCurrency(), Currency()) << f.FieldName();
    }
  EXPECT_GT(totais, 30);
  for (const char* retido : {"TOTALRETPIS", "TOTALRETCOFINS", "TOTALRETCSLL", "TOTALBCIRRF", "TOTALRETIRRF", "TOTALBCPREVSOC", "TOTALRETPREVSOC"})
    EXPECT_FALSE(h.FieldByName(retido).IsNull()) << retido;

  ItemDoPedido(Produto(242, "5.101"), "2", "50", "18");
  ItemDoPedido(Produto(243, "5.102"), "3", "20", "12");
  d.cdsItens.First();
  GravaCampo(d.cdsDados, "CODCFOP", Variant(InteiroCampo(d.cdsItens, "CODCFOP")));
  RegraCfopSaida(d.cdsDados, cfops);
  RegraCfopNatureza(d.cdsDados, cfops);
  ASSERT_EQ(CalculaTotaisDataSets(d.cdsDados, d.cdsItens, calc::Contexto{}), "");

  ASSERT_EQ(d.cdsItens.RecordCount(), 2);
  d.cdsItens.First();
  EXPECT_EQ(InteiroCampo(d.cdsItens, "CONTROLEITEM"), 1);
  EXPECT_EQ(TextoCampo(d.cdsItens, "CFOP"), "5.101");
  EXPECT_EQ(ValorCampo(d.cdsItens, "VALORTOTAL"), C("100"));
  EXPECT_EQ(ValorCampo(d.cdsItens, "VALORICMS"), C("18"));     // 100 x 18%
  EXPECT_EQ(ValorCampo(d.cdsItens, "VALORPIS"), C("1.65"));    // 100 x 1.65%
  EXPECT_EQ(ValorCampo(d.cdsItens, "VALORCOFINS"), C("7.6"));  // 100 x 7.6%
  d.cdsItens.Next();
  EXPECT_EQ(InteiroCampo(d.cdsItens, "CONTROLEITEM"), 2);
  EXPECT_EQ(TextoCampo(d.cdsItens, "CFOP"), "5.102");
  EXPECT_EQ(ValorCampo(d.cdsItens, "VALORICMS"), C("7.2"));     // 60 x 12%
  EXPECT_EQ(ValorCampo(d.cdsItens, "VALORPIS"), C("0.99"));     // 60 x 1.65%
  EXPECT_EQ(ValorCampo(d.cdsItens, "VALORCOFINS"), C("4.56"));  // 60 x 7.6%

  EXPECT_EQ(InteiroCampo(h, "CODCFOP"), 242);
  EXPECT_EQ(TextoCampo(h, "NATUREZAOPERACAO"), "VENDA DE PRODUCAO");
  EXPECT_EQ(InteiroCampo(h, "INDICACAODESTINO"), 1);
  EXPECT_EQ(TextoCampo(h, "ALTERAESTOQUE"), "S");
  EXPECT_EQ(Total("TOTALPRODUTOS"), C("160"));
  EXPECT_EQ(Total("TOTALBCICMS"), C("160"));
  EXPECT_EQ(Total("TOTALICMS"), C("25.2"));
  EXPECT_EQ(Total("TOTALPIS"), C("2.64"));
  EXPECT_EQ(Total("TOTALCOFINS"), C("12.16"));
  EXPECT_EQ(Total("TOTALNOTA"), C("160"));
}

// Another state's recipient: the item takes the interstate twin and the header its destination.
TEST_F(MontagemNFeTest, AnotherStatesRecipientTakesTheInterstateCfop) {
  PreencheCabecalhoNovo(d, padroes);
  ItemDoPedido(Produto(243, "5.102"), "1", "100", "12", true);
  d.cdsItens.First();
  EXPECT_EQ(InteiroCampo(d.cdsItens, "CODCFOP"), 301);
  EXPECT_EQ(TextoCampo(d.cdsItens, "CFOP"), "6.102");
  GravaCampo(d.cdsDados, "CODCFOP", Variant(InteiroCampo(d.cdsItens, "CODCFOP")));
  RegraCfopSaida(d.cdsDados, cfops);
  RegraCfopNatureza(d.cdsDados, cfops);
  EXPECT_EQ(InteiroCampo(d.cdsDados, "INDICACAODESTINO"), 2);
  EXPECT_EQ(TextoCampo(d.cdsDados, "NATUREZAOPERACAO"), "VENDA INTERESTADUAL");
}

// The header CFOP's rules: a receipt-grouping CFOP changes no stock and, without a nature, takes its
// description cut at the layout's 60 characters; a sent note's nature is emptied; the Simples
// Nacional sentence leads the text of a Simples company that shows it.
TEST_F(MontagemNFeTest, TheHeaderCfopsRulesAndTheSimplesSentence) {
  padroes.regime = 3;
  padroes.mensagemSimples = true;
  PreencheCabecalhoNovo(d, padroes);
  EXPECT_EQ(TextoCampo(d.cdsDados, "INFORMACAOCOMPLEMENTAR").rfind("DOCUMENTO EMITIDO POR ME OU EPP OPTANTE", 0), 0u);
  EXPECT_NE(TextoCampo(d.cdsDados, "INFORMACAOCOMPLEMENTAR").find("OBS GERAL"), std::string::npos);

  GravaCampo(d.cdsDados, "CODCFOP", Variant(372));
  RegraCfopNatureza(d.cdsDados, cfops);
  RegraCfopSaida(d.cdsDados, cfops);
  EXPECT_EQ(TextoCampo(d.cdsDados, "ALTERAESTOQUE"), "N");
  EXPECT_EQ(TextoCampo(d.cdsDados, "NATUREZAOPERACAO"),
            "LANÇAMENTO EFETUADO EM DECORRÊNCIA DE EMISSÃO DE DOCUMENTO F");

  GravaCampo(d.cdsDados, "STATUS", Variant("A"));
  RegraCfopNatureza(d.cdsDados, cfops);
  EXPECT_EQ(TextoCampo(d.cdsDados, "NATUREZAOPERACAO"), "");
}

}  // namespace
}  // namespace qv::nfe
