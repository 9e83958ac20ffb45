// The product look-ups other screens call, on the "db" fixture: the columns each pours into the
// caller's dataset and their order, prices of a price table and FCP of a state that a product may
// not have, the count and label searches by kind (only active products of the network), the
// promotion in force now, labels of re-priced products, and lists of keys that must be integers.
#include "registers/Produto.h"

#include <string>
#include <vector>

#include "core/base/Erros.h"
#include "platform/data/DateTime.h"
#include "platform/text/Texto.h"
#include "registers/tests/ProdutoTeste.h"
#include "platform/text/Numero.h"

#include <gtest/gtest.h>

namespace qv::registers {
namespace {

using namespace qv::core;
using qv::data::DataSet;
// Fixture for the look-ups. The products are saved through the record class, while prices, stock
// and promotions go in by SQL, so that a test controls which related rows exist at each step.
class ProdutoConsultasTest : public teste::ProdutoDbTest {
 protected:
  // The code the database numbered the product with.
  std::int64_t Externo(std::int64_t codigo) {
    // Several look-ups take the user's code, not the database key, so the tests translate one into
    // the other here. std::stoll throws on text without a number, so a product that was not saved
    // stops the test.
    return std::stoll(Valor("SELECT pro_cd_codigo_externo FROM produto WHERE pro_cd_produto = " +
                            std::to_string(codigo)));
  }
};

// Names are put in upper case because PostgreSQL folds unquoted names to lower case. The order of
// the fields is kept, since the order is part of what the tests compare.
std::vector<std::string> Colunas(const DataSet& ds) {
  std::vector<std::string> r;
  for (int i = 0; i < ds.FieldCount(); ++i) r.push_back(qv::text::Maiusculas(ds.Fields(i).FieldName()));
  return r;
}
// Splits a list of names at the commas and trims each part, so the expected columns can be written
// as they stand in a query. "CODIGO, PRECO" gives CODIGO and PRECO; empty text gives one empty
// name.
std::vector<std::string> Separa(const std::string& s) {
  std::vector<std::string> r;
  std::size_t a = 0;
  // The end position itself is allowed, so that a comma at the end still yields its empty last
  // part. The loop then leaves through the break.
  while (a <= s.size()) {
    const auto b = s.find(',', a);
    r.emplace_back(qv::text::Apara(s.substr(a, b == std::string::npos ? std::string::npos : b - a)));
    if (b == std::string::npos) break;
    a = b + 1;
  }
  return r;
}
// The values compared through this helper, such as 9.5, 10.5 and 0.25, are exact in binary, so the
// tests can compare them for equality.
double Num(const DataSet& ds, const char* campo) { return ds.FieldByName(campo).AsFloat(); }
// A caller's dataset of no fields of its own: it takes the query's columns.
DataSet& L(DataSet& ds) {
  // The tests reuse one dataset for queries with different columns. The fields left by the
  // previous query must go first; returning the same dataset lets the call sit inside the argument
  // list.
  ds.ClearFieldDefs();
  return ds;
}

TEST_F(ProdutoConsultasTest, OrderAndNFeLinesComeInTheirColumnOrderWithAbsentPricesAndFcpAsZero) {
  TProduto p;
  Preenche(p, "REFRIGERANTE");
  p.SetCampo("CODIGOBARRAS", Variant("7891234567895"));
  p.Insere();
  const auto codigo = p.GetCampo("CODIGO").TryInt64().value_or(0);
  const auto externo = Externo(codigo);
  // Stops here if the product was not numbered, since the look-ups below search by this code.
  ASSERT_GT(externo, 0);
  const auto insumo = NovoProduto("XAROPE");

  DataSet ds;
  // At this point the product has no row in the price table. The look-up must still return it,
  // with 0 for both prices, instead of dropping it from the result.
  TProduto::PesquisaProduto(externo, std::stoll(tabela_), L(ds));
  ASSERT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(Colunas(ds), Separa("CODEXTERNO, CODPRODUTO, NOMEPRODUTO, PRECO, QUANT_ATUAL, QUANT_MINIMA, FATORMULTDIV, "
                                "FATOR, PERCACRESCIMOMINIMO, PERCDESCONTOMAXIMO, INICIOPROMOCAO, FINALPROMOCAO, "
                                "VALOR_PROMOCIONAL, CODIGOBARRAS, PESO, PRECO_CUSTO, VALOR_AVISTA, VALOR_APRAZO, "
                                "DESCPERCENTPROMOCIONAL, CODUNIDADESAIDA, GRADE, CODCST, CODCSOSN, PERREDUCAOZERADA, "
                                "PERCENTUALREDBC, MVA"));
  EXPECT_EQ(Num(ds, "VALOR_AVISTA"), 0.0);
  EXPECT_EQ(Num(ds, "VALOR_APRAZO"), 0.0);
  // Adds what was missing: prices of 9.5 and 10.5, an FCP of 2 for state 33 alone, and one input
  // used at 0.25 per unit. The FCP row belongs to the composed product and not to its input, a
  // difference the checks below rely on.
  Executa({"INSERT INTO produto_preco_item (pri_cd_produto_preco, pri_cd_produto, pri_vl_valoravista, "
           "pri_vl_valoraprazo) VALUES (" + tabela_ + ", " + std::to_string(codigo) + ", 9.5, 10.5)",
           "INSERT INTO produto_fcp (prf_cd_produto, prf_cd_codestado, prf_vl_percentfcp) VALUES (" +
               std::to_string(codigo) + ", 33, 2)",
           "INSERT INTO produto_insumo (pin_cd_produto_composto, pin_cd_produto_insumo, pin_vl_quantidade, "
           "pin_fl_alteraquantidade) VALUES (" + std::to_string(codigo) + ", " + std::to_string(insumo) + ", 0.25, 'N')"});
  TProduto::PesquisaProduto(externo, std::stoll(tabela_), L(ds));
  EXPECT_EQ(Num(ds, "VALOR_AVISTA"), 9.5);
  EXPECT_EQ(Num(ds, "VALOR_APRAZO"), 10.5);
  // Another network never sees the product.
  {
    // The user's code is unique only within a network, so the look-up has to limit itself to the
    // logged one. The guard ends with this block and the first network's session returns.
    auto outra = TrocaRede(rede_ + 1);
    TProduto::PesquisaProduto(externo, std::stoll(tabela_), L(ds));
    EXPECT_EQ(ds.RecordCount(), 0);
  }

  // Sold by the box of 12 units (taxable unit 2): the row gives the unit's code, not only its text.
  Executa({"UPDATE produto SET pro_cd_unidadetributada = 2, pro_vl_quantidadetributada = 12 WHERE pro_cd_produto IN (" +
           std::to_string(codigo) + ", " + std::to_string(insumo) + ")"});
  // State 35 has no FCP row for this product, and 0 is passed for the price table. The call
  // further down uses state 33 and the real table, and finds both values.
  TProduto::PesquisaProdutoNFe(externo, 35, L(ds), 0);
  ASSERT_EQ(ds.RecordCount(), 1);
  const auto nfe = Colunas(ds);
  // The positions below count from 0, so with 64 columns the last one is number 63. The size is
  // asserted first because a shorter row would make the fixed positions invalid.
  ASSERT_EQ(nfe.size(), 64u);
  EXPECT_EQ(nfe[37], "PERCENTFCP");
  EXPECT_EQ(nfe[45], "VALOR_AVISTA");
  EXPECT_EQ(nfe[62], "CODBENEFFISCAL");
  EXPECT_EQ(nfe.back(), "CODUNIDADETRIBUTADA");
  EXPECT_EQ(ds.FieldByName("CODUNIDADETRIBUTADA").AsInteger(), 2);
  // The expected text is read from the unit table itself. With MAX and COALESCE a missing unit
  // gives empty text, so the check holds whether or not the database has that row.
  EXPECT_EQ(ds.FieldByName("UNIDADETRIBUTADA").AsString(),
            Valor("SELECT COALESCE(MAX(uni_ds_unidade), '') FROM auxiliares.unidade_medida WHERE uni_cd_unidade = 2"));
  EXPECT_EQ(Num(ds, "PERCENTFCP"), 0.0);  // no row for state 35
  // This row gives the text of the CFOP, not its key: key 242 stands for 5.101. The search used
  // for bulk changes, tested further down, gives the key under the same column name.
  EXPECT_EQ(ds.FieldByName("CFOPSAIDA").AsString(),
            Valor("SELECT COALESCE(MAX(cfo_ds_cfop), '') FROM auxiliares.cfop WHERE cfo_cd_cfop = 242"));
  TProduto::PesquisaProdutoNFe(externo, 33, L(ds), std::stoll(tabela_));
  EXPECT_EQ(Num(ds, "PERCENTFCP"), 2.0);
  EXPECT_EQ(Num(ds, "VALOR_AVISTA"), 9.5);

  // Unlike the two look-ups above, this one takes the database key of the composed product. Its
  // rows are the inputs, so CODIGO holds the input's key.
  TProduto::PesquisaProdutoComboNFe(codigo, 33, L(ds));
  ASSERT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), insumo);
  EXPECT_EQ(Num(ds, "QUANTIDADEUSO"), 0.25);
  EXPECT_EQ(Num(ds, "PERCENTFCP"), 0.0);  // the input has no FCP row of its own
  EXPECT_EQ(Colunas(ds).size(), 37u);
  EXPECT_EQ(Colunas(ds).back(), "CODUNIDADETRIBUTADA");
  EXPECT_EQ(ds.FieldByName("CODUNIDADETRIBUTADA").AsInteger(), 2);
}

TEST_F(ProdutoConsultasTest, CountAndConsignmentLookUpsFindActiveProductsOfTheNetworkByKind) {
  // The barcode is 789 followed by the reference, so each product can be found by a text that fits
  // only one kind of search. The lambda returns the user's code, not the database key.
  auto produto = [&](const std::string& nome, const char* ativo, const char* referencia, const char* consignacao) {
    TProduto p;
    Preenche(p, nome);
    p.SetCampo("ATIVO", Variant(ativo));
    p.SetCampo("REFERENCIA", Variant(referencia));
    p.SetCampo("CODIGOBARRAS", Variant(std::string("789") + referencia));
    p.SetCampo("PRODUTOCONSIGNACAO", Variant(consignacao));
    p.Insere();
    return Externo(p.GetCampo("CODIGO").TryInt64().value_or(0));
  };
  const auto ativo = produto("CANETA", "S", "REF1", "N");
  // This product differs from the first in being inactive, so a search by its own reference that
  // comes back empty shows the active filter at work.
  produto("CANETA VELHA", "N", "REF2", "S");
  const auto consignado = produto("LAPIS", "S", "REF3", "S");

  DataSet ds;
  // The two look-ups share a signature and must give the same answers, so one set of checks runs
  // over both.
  for (auto* f : {&TProduto::PesquisaProdutoContagem, &TProduto::PesquisaProdutoPreContagem}) {
    // The last argument picks the kind of search: 0 is the barcode, 1 the reference and 2 the
    // user's code.
    f("REF1", L(ds), 1);
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(Colunas(ds), Separa("CODIGO, CODIGOEXTERNO, DESCRICAO, CODIGOBARRAS, UNIDADE, PRECO"));
    EXPECT_EQ(ds.FieldByName("CODIGOEXTERNO").AsInteger(), ativo);
    f("REF2", L(ds), 1);  // inactive
    EXPECT_EQ(ds.RecordCount(), 0);
    f("789REF3", L(ds), 0);
    EXPECT_EQ(ds.RecordCount(), 1);
    f(std::to_string(ativo), L(ds), 2);
    EXPECT_EQ(ds.RecordCount(), 1);
    f("12' OR '1'='1", L(ds), 2);  // not a number: nothing
    EXPECT_EQ(ds.RecordCount(), 0);
    f("REF1' OR 'a'='a", L(ds), 1);  // quoted as text
    EXPECT_EQ(ds.RecordCount(), 0);
    f("  ", L(ds), 0);  // nothing scanned
    EXPECT_EQ(ds.RecordCount(), 0);
  }

  // The last argument is compared with PRODUTOCONSIGNACAO. The first product was saved with N, so
  // it is found with N and not with S, although its code matches both times.
  TProduto::PesquisaProdutoConsignacao(ativo, L(ds), "N");
  EXPECT_EQ(ds.RecordCount(), 1);
  TProduto::PesquisaProdutoConsignacao(ativo, L(ds), "S");
  EXPECT_EQ(ds.RecordCount(), 0);
  TProduto::PesquisaProdutoConsignacao(consignado, L(ds), "S");
  ASSERT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(Colunas(ds), Separa("CODIGO, CODIGOEXTERNO, ATIVO, DESCRICAO, CODBARRAS, PRECO, QUANTIDADEATUAL, CUSTO, "
                                "QUANTIDADEMINIMA, FATORMULTDIV, FATOR, PESO"));

  // The stock table refers to the database key. The user's code alone could match a product of
  // another network, so the network is part of the condition.
  const std::string codigo = Valor("SELECT pro_cd_produto FROM produto WHERE pro_cd_codigo_externo = " +
                                   std::to_string(ativo) + " AND pro_cd_rede = " + std::to_string(rede_));
  Executa({"INSERT INTO estoque (est_cd_produto, est_cd_local_estoque, est_vl_quantidade) VALUES (" + codigo + ", " +
           local_ + ", 4)"});
  TProduto::PesquisaTotalEstoqueProdutoPreContagem(L(ds), std::stoll(local_));
  EXPECT_EQ(Colunas(ds), Separa("CODIGO, CODEXPRODUTO, DESCRICAO, QUANTIDADEATUAL, UNIDADESAIDA"));
  // Only one of the two products has a stock row, yet both are listed: an active product without
  // stock stays in the count.
  EXPECT_EQ(ds.RecordCount(), 2);  // the active ones
  // The position after the query is not relied on. The first row is the product saved first, the
  // one with 4 in stock.
  ds.First();
  EXPECT_EQ(ds.FieldByName("CODEXPRODUTO").AsInteger(), ativo);
  EXPECT_EQ(Num(ds, "QUANTIDADEATUAL"), 4.0);
  // Another company's location lists nothing.
  TProduto::PesquisaTotalEstoqueProdutoPreContagem(L(ds), std::stoll(localOutra_));
  EXPECT_EQ(ds.RecordCount(), 0);
}

TEST_F(ProdutoConsultasTest, LabelsTakeThePromotionInForceNowAndTheProductsRepricedInAPeriod) {
  // The conflict clause leaves a unit that is already there untouched, so the insert can run on a
  // database that has it.
  Executa({"INSERT INTO auxiliares.unidade_medida (uni_cd_unidade, uni_ds_unidade) VALUES (1, 'UN') "
           "ON CONFLICT DO NOTHING"});
  TProduto p;
  Preenche(p, "QUEIJO");
  p.SetCampo("CODIGOBARRAS", Variant("2000001"));
  p.Insere();
  const std::string codigo = p.GetCampo("CODIGO").AsString();
  const auto externo = Externo(std::stoll(codigo));
  // A promotion of today whose window ended a minute ago, and one that holds now.
  Executa({"INSERT INTO produto_precopromocional (prp_cd_produto, prp_dt_iniciopromocao, prp_dt_finalpromocao, "
           "prp_vl_valor, prp_fl_descpercentpromocional, prp_tm_horainiciopromocao, prp_tm_horafinalpromocao, "
           "ppr_cd_rede) VALUES (" + codigo + ", CURRENT_DATE, CURRENT_DATE, 5, 'N', NULL, "
           "GREATEST(LOCALTIME - interval '1 minute', TIME '00:00'), " + std::to_string(rede_) + ")",
           "INSERT INTO produto_tabela_nutricional (ptn_cd_produto, ptn_ds_descricao, ptn_ds_valor_nutricional) "
           "VALUES (" + codigo + ", 'GORDURAS', '3 G')"});
  DataSet ds;
  // Searched by barcode. The only promotion so far is valid by its dates but its window has
  // closed, so the price must be 0 and not 5; looking at the dates alone would not be enough.
  TProduto::PesquisaProdutoEtiqueta("2000001", 0, L(ds));
  ASSERT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(Colunas(ds), Separa("CODIGO, CODIGOEXTERNO, DESCRICAO, REFERENCIA, CODIGOBARRAS, PRECO, UNIDADE, "
                                "DIASVALIDADE, PESO, USAGRADE, INGREDIENTES, EXISTEINFNUTRICIOANAL, CUSTO, "
                                "INICIOPROMOCAO, FINALPROMOCAO, VALORPROMOCIONAL"));
  EXPECT_EQ(Num(ds, "VALORPROMOCIONAL"), 0.0);
  // The test never set a reference, and the label gets empty text for it.
  EXPECT_EQ(ds.FieldByName("REFERENCIA").AsString(), "");
  EXPECT_TRUE(ds.FieldByName("EXISTEINFNUTRICIOANAL").AsBoolean());
  // The second promotion runs from yesterday to tomorrow for the whole day. The closed one stays
  // in the table, so the look-up has to choose 7 and pass over 5.
  Executa({"INSERT INTO produto_precopromocional (prp_cd_produto, prp_dt_iniciopromocao, prp_dt_finalpromocao, "
           "prp_vl_valor, prp_fl_descpercentpromocional, prp_tm_horainiciopromocao, prp_tm_horafinalpromocao, "
           "ppr_cd_rede) VALUES (" + codigo + ", CURRENT_DATE - 1, CURRENT_DATE + 1, 7, 'N', TIME '00:00', "
           "TIME '23:59:59', " + std::to_string(rede_) + ")"});
  // The same label is now asked for by the user's code, so the promotion must be found whichever
  // kind of search is used.
  TProduto::PesquisaProdutoEtiqueta(std::to_string(externo), 2, L(ds));
  ASSERT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(Num(ds, "VALORPROMOCIONAL"), 7.0);

  // Re-priced today: listed for today's period, not for yesterday's.
  const auto hoje = qv::data::Date::Hoje();
  // The product was created today, but saving it for the first time does not count as a change of
  // price. The list stays empty until the update below.
  TProduto::PesquisaProdutoEtiquetaAlteracaoPreco(L(ds), hoje, hoje);
  EXPECT_EQ(ds.RecordCount(), 0);
  TProduto lido;
  // The product is read into a new object before the price changes, so the update starts from the
  // stored values and only PRECO differs.
  ASSERT_TRUE(lido.Read(codigo));
  lido.SetCampo("PRECO", Variant(11.0));
  lido.Atualiza();
  TProduto::PesquisaProdutoEtiquetaAlteracaoPreco(L(ds), hoje, hoje);
  ASSERT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(Colunas(ds).size(), 12u);
  EXPECT_EQ(Num(ds, "PRECO"), 11.0);
  // The period covers yesterday alone, so the change made today falls outside it. This shows that
  // the dates do limit the list.
  TProduto::PesquisaProdutoEtiquetaAlteracaoPreco(L(ds), hoje.AddDias(-1), hoje.AddDias(-1));
  EXPECT_EQ(ds.RecordCount(), 0);

  // Only the columns are checked here and in the next look-up, not the number of rows. A query
  // brings its columns even when it finds nothing, so no invoice or production order has to be
  // created.
  TProduto::PesquisaProdutoEtiquetaNotaEntrada(1, L(ds));
  EXPECT_EQ(Colunas(ds).size(), 18u);
  EXPECT_EQ(Colunas(ds).back(), "DATA_ENTRADA");
  TProduto::PesquisaProdutoEtiquetaProducao(1, L(ds));
  EXPECT_EQ(Colunas(ds), Separa("CODIGO, CODIGOEXTERNO, DESCRICAO, REFERENCIA, CODIGOBARRAS, PRECO, UNIDADE, "
                                "DIASVALIDADE, PESO, USAGRADE, INGREDIENTES, EXISTEINFNUTRICIOANAL, CODGRADE, "
                                "DESCRICAOGRADE, QUANTIDADETIQUETA, CODIGOFORNECEDOR, DATA_EMISSAO, DATA_ENTRADA, "
                                "DATAFABRICACAO, LOTEPRODUCAO"));

  // Key 0 matches no product and must not disturb the others in the list. The one row expected is
  // the nutrition line inserted above.
  TProdutoTabelaNutricional::PesquisaProdutoTabelaNutricionalEtiqueta("(" + codigo + ", 0)", L(ds));
  ASSERT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(Colunas(ds), Separa("CODPRODUTO, DESCRICAO, VALORNUTRICIONAL, VALORPERCENTNUTRICIONAL"));
  // Both look-ups refuse the text with an AppError when it is anything but a list of integers. The
  // accepted forms are seen in the calls that succeed: the keys in parentheses here, and plain
  // keys with a comma for the subgroups.
  EXPECT_THROW(TProdutoTabelaNutricional::PesquisaProdutoTabelaNutricionalEtiqueta("(1) OR (1=1)", L(ds)), AppError);
  EXPECT_THROW(TSubGrupo::PesquisaSubGrupoIntegrados("1, x", L(ds)), AppError);
}

TEST_F(ProdutoConsultasTest, PublicationListsKeepTheirColumnsAndSubgroupsWaitToBePublished) {
  // The two subgroups are saved with no publication data, so they belong in the list of those to
  // publish and not in the list of those already published.
  Executa({"INSERT INTO subgrupo (sub_ds_descricao, sub_cd_grupo, sub_cd_empresa) VALUES ('REFRIGERANTES', " + grupo_ +
           ", " + std::to_string(empresa_) + "), ('SUCOS', " + grupo_ + ", " + std::to_string(empresa_) + ")"});
  DataSet ds;
  TSubGrupo::PesquisaSubGrupoIntegrar(std::stoll(grupo_), L(ds));
  ASSERT_EQ(ds.RecordCount(), 2);
  EXPECT_EQ(ds.FieldByName("DESCRICAO").AsString(), "REFRIGERANTES");  // by their codes
  EXPECT_EQ(Colunas(ds), Separa("CODIGO, DESCRICAO, CODIGOGRUPO"));
  // The result is empty, but its columns must still be complete, because the caller's dataset
  // takes its fields from them.
  TSubGrupo::PesquisaSubGrupoIntegrados(grupo_ + ",1", L(ds));
  EXPECT_EQ(Colunas(ds), Separa("CODIGO, DESCRICAO, CODIGOGRUPO, IDTRAY, PARENTIDTRAY"));
  EXPECT_EQ(ds.RecordCount(), 0);

  // The two publication lists share these first 16 columns and the image columns below. They
  // differ in the quantity: the first has QUANTIDADEATUAL after PESO, the second has QUANTIDADE
  // there and QUANTIDADEATUAL at the very end.
  const std::string publicacao =
      "CODIGOPRODUTO, CODIGOEXTERNO, EAN, DESCRICAO, PRODUTONCM, DESCRICAOTOTAL, DESCRICAORESUMIDA, VALORVENDA, "
      "VALORCUSTO, VALORPROMOCIONAL, INICIOPROMOCAO, FIMPROMOCAO, VALORIPI, MARCA, MODELO, PESO, ";
  const std::string imagens = "URLIMAGEM1, URLIMAGEM2, URLIMAGEM3, URLIMAGEM4, URLIMAGEM5, URLIMAGEM6, REFERENCIA";
  TProduto::PesquisaProdutoIntegracaoTray(1, L(ds));
  EXPECT_EQ(Colunas(ds), Separa(publicacao + "QUANTIDADEATUAL, " + imagens + ", GRUPOIDTRAY"));
  TProduto::PesquisaProdutoIntegracaoTrayVendaOnline(L(ds));
  // The count matches the first list: 16 shared columns, the quantity, 7 for the images and the
  // reference, and the group's identifier make 25.
  EXPECT_EQ(Colunas(ds).size(), 25u);
  TProduto::PesquisaProdutoIntegradosTray(L(ds));
  EXPECT_EQ(Colunas(ds), Separa(publicacao + "QUANTIDADE, " + imagens + ", IDTRAY, GRUPOIDTRAY, QUANTIDADEATUAL"));
  TProduto::PesquisaProdutoImagemIntegracaoTray(1, L(ds));
  EXPECT_EQ(Colunas(ds), Separa("URL"));
  TGrupo::PesquisaGrupoIntegradosTray(L(ds));
  EXPECT_EQ(Colunas(ds), Separa("CODIGOGRUPO, CODIGOEXTERNO, NOMEGRUPO, IDTRAY"));
}

// The searches of the product register and its small registers, as their windows will select them.
TEST_F(ProdutoConsultasTest, TheRegistersSearchesAnswerKeysAndTheirColumnsInOrder) {
  const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
  TProduto p;
  Preenche(p, "SABAO");
  p.SetCampo("CODCEST", Variant(77));
  p.Insere();
  const std::string codigo = p.GetCampo("CODIGO").AsString();
  // Gives the product one row in each table the searches join. Each value is checked below, so a
  // join that loses or doubles a row shows up: 6 in stock, a sector, a second size in the grade
  // and a promotion for today.
  Executa({"INSERT INTO estoque (est_cd_produto, est_cd_local_estoque, est_vl_quantidade) VALUES (" + codigo + ", " +
               local_ + ", 6)",
           "INSERT INTO produto_setor (prs_cd_produto, prs_cd_setor, prs_cd_empresa) VALUES (" + codigo + ", " + setor_ +
               ", " + e + ")",
           "INSERT INTO grade_item (gri_ds_descricao, gri_ds_sigla, gri_cd_grade) VALUES ('MEDIO', 'M', " + grade_ + ")",
           "INSERT INTO produto_precopromocional (prp_cd_produto, prp_dt_iniciopromocao, prp_dt_finalpromocao, "
           "prp_vl_valor, prp_fl_descpercentpromocional, ppr_cd_rede) VALUES (" + codigo +
               ", CURRENT_DATE, CURRENT_DATE, 10, 'S', " + r + ")"});
  // Each query gets a dataset of its own, so several results can be compared side by side. The
  // caller owns it; when a call stands inside an expression, the dataset lives to the end of that
  // expression.
  auto le = [&](const std::string& sql) {
    auto ds = std::make_unique<DataSet>();
    dao_->SQLOpenExecute(sql, *ds, "Teste");
    return ds;
  };
  auto um = le("SELECT CODIGO, CODIGOEXTERNO, DESCRICAO, UNIDADESAIDA, GRUPO, TAGS, REFERENCIA, CODBARRAS, PRECO, "
               "QUANTIDADEATUAL FROM pesquisaprodutos(" + e + ") WHERE CODIGO = " + codigo);
  ASSERT_EQ(um->RecordCount(), 1);
  EXPECT_EQ(um->FieldByName("GRUPO").AsString(), "BEBIDAS");
  EXPECT_EQ(Num(*um, "QUANTIDADEATUAL"), 6.0);
  // The same function is called with three arguments. NULL in the last two sets no condition, so
  // the product is still found.
  auto tres = le("SELECT CODIGO, CODIGOEXTERNO, ATIVO, DESCRICAO, UNIDADESAIDA, PRECO, PRECO AS PRECOATUAL, "
                 "QUANTIDADEATUAL, GRUPO, CODEMPRESA, CODBARRAS, REFERENCIA, TIPO, CODTIPOPRODUTO, CUSTO, "
                 "PERCENTUALDESPESA, LUCROLIQUIDO, DESCRICAOMARCA FROM pesquisaprodutos(" + e +
                 ", NULL, NULL) WHERE CODIGO = " + codigo);
  EXPECT_EQ(tres->RecordCount(), 1);
  // With both arguments given, the product no longer matches and the list is empty.
  EXPECT_EQ(le("SELECT CODIGO FROM pesquisaprodutos(" + e + ", '123', '9')")->RecordCount(), 0);

  auto alteracao = le("SELECT * FROM pesquisaprodutosalteracao(" + e + ") WHERE CODIGO IN (" + codigo + ")");
  ASSERT_EQ(alteracao->RecordCount(), 1);
  // Asserted, not just expected, because field 42, the last of the 43, is read by its position
  // below.
  ASSERT_EQ(alteracao->FieldCount(), 43);
  EXPECT_EQ(alteracao->FieldByName("CFOPSAIDA").AsInteger(), 242);  // a key, not a code
  // GRUPO holds the group's key in this search, while the search above gives the group's name,
  // BEBIDAS, under the same column name. A caller cannot swap one for the other.
  EXPECT_EQ(alteracao->FieldByName("GRUPO").AsString(), grupo_);
  EXPECT_EQ(alteracao->FieldByName("CEST").AsInteger(), 77);
  EXPECT_EQ(alteracao->FieldByName("CODSETOR").AsString(), setor_);
  EXPECT_EQ(qv::text::Maiusculas(alteracao->Fields(42).FieldName()), "CBENEF");

  auto estoque = le("SELECT * FROM pesquisa_alteracao_estoque(" + e + ", ARRAY[" + codigo + "])");
  ASSERT_EQ(estoque->RecordCount(), 1);  // the company's one location
  EXPECT_EQ(Colunas(*estoque), Separa("CODPRODUTO, CODEXPRODUTO, NOMEPRODUTO, CODLOCALESTOQUE, NOMELOCALESTOQUE, "
                                      "QUANTIDADEATUAL, QUANTIDADEEDITADA"));
  // The edited quantity starts equal to the stored one, so a row nobody touches represents no
  // change.
  EXPECT_EQ(Num(*estoque, "QUANTIDADEEDITADA"), 6.0);

  auto grades = le("SELECT CODIGO, DESCRICAO, VALORES FROM PESQUISAGRADE WHERE CODIGOREDE = " + r);
  ASSERT_EQ(grades->RecordCount(), 1);
  // PEQUENO was there before MEDIO was inserted, and it comes first. In alphabetical order the two
  // would be the other way round.
  EXPECT_EQ(grades->FieldByName("VALORES").AsString(), "PEQUENO, MEDIO");

  auto promocoes = le("SELECT CODIGO, CODPRODUTO, CODEXPRODUTO, DESCRICAOPRODUTO, VALORATUAL, DATAINICIOPROMO, "
                      "DATAFIMPROMO, HORAINICIOPROMO, HORAFIMPROMO, VALORPROMOCIONAL, DESCONTPERCENT FROM "
                      "PESQUISA_CADASTRO_PRECO_PROMOCIONAL WHERE CODREDE = " + r);
  ASSERT_EQ(promocoes->RecordCount(), 1);
  EXPECT_EQ(promocoes->FieldByName("DESCRICAOPRODUTO").AsString(), "SABAO");
  EXPECT_EQ(le("SELECT CODIGO, CODEXPRODUTOPRECO, DESCRICAO, CODEMPRESA FROM PESQUISAPRODUTOPRECO WHERE CODEMPRESA = " +
               e)->RecordCount(), 1);

  Executa({"INSERT INTO servico (tse_ds_descricao, tse_cd_empresa, tse_fl_issretido, tse_vl_valor) VALUES "
           "('INSTALACAO', " + e + ", 'N', 50)"});
  // The service was inserted without a user's code and without its CNAE or federal code. It must
  // be listed all the same, so the search cannot require those related rows.
  auto servicos = le("SELECT CODIGO, CODEXSERVICO, DESCRICAO, CNAESERVICO, DESCRICAOCNAE, CODSERVICOFEDERAL, "
                     "DESCRICAOSERVICOFEDERAL, CODMUNICIPAL, VALORSERVICO, CODEMPRESA FROM PESQUISASERVICO WHERE "
                     "CODEMPRESA = " + e);
  ASSERT_EQ(servicos->RecordCount(), 1);
  EXPECT_EQ(servicos->FieldByName("CODEXSERVICO").AsInteger(), 1);  // numbered by the database
  Executa({"DELETE FROM servico WHERE tse_cd_empresa = " + e});

  // Every national NCM in force once: the network's MVA where it has one, key 0 elsewhere.
  // Two codes among the shared national rows (1 to 7,000, which other tests count): added if missing,
  // never deleted.
  const std::string n1 = std::to_string(1 + empresa_ % 6999), n2 = std::to_string(2 + empresa_ % 6999);
  Executa({"INSERT INTO auxiliares.ncm (ncm_cd_ncm, ncm_ds_ncm) VALUES (" + n1 + ", 'T" + n1 + "'), (" + n2 +
               ", 'U" + n2 + "') ON CONFLICT DO NOTHING",
           "INSERT INTO ncm_mva (ncv_cd_ncm, ncv_vl_mva, ncv_cd_rede, ncv_cd_empresa) VALUES (" + n1 + ", 35, " + r +
               ", " + e + ")"});
  // The rows are ordered by CODNCM because the checks go by position: the first code has the
  // network's MVA, the second has none.
  auto ncm = le("SELECT CODIGO, CODNCM, NCM, DESCRICAO, VALORMVA FROM pesquisancmmva(" + r + ") WHERE CODNCM IN (" + n1 +
                ", " + n2 + ") ORDER BY CODNCM");
  ASSERT_EQ(ncm->RecordCount(), 2);
  ncm->First();
  EXPECT_GT(ncm->FieldByName("CODIGO").AsInteger(), 0);
  EXPECT_EQ(Num(*ncm, "VALORMVA"), 35.0);
  ncm->Next();
  // Key 0 marks an NCM for which the network has no MVA row yet, so a caller can tell a row to
  // insert from a row to update.
  EXPECT_EQ(ncm->FieldByName("CODIGO").AsInteger(), 0);
  // An NCM the table in force no longer has (one of the older list the program shipped) is not
  // offered, unless the network kept its MVA on it.
  const std::string retirado = Valor("SELECT min(ncm_cd_ncm) FROM auxiliares.ncm WHERE ncm_dt_fim_vigencia < current_date");
  const std::string lista = "SELECT CODIGO, CODNCM, NCM, DESCRICAO, VALORMVA FROM pesquisancmmva(" + r + ") WHERE CODNCM = " + retirado;
  // The same query runs before and after the network gets an MVA for the withdrawn code. Only that
  // row changes between the two, so it alone accounts for the code being offered.
  EXPECT_EQ(le(lista)->RecordCount(), 0);
  Executa({"INSERT INTO ncm_mva (ncv_cd_ncm, ncv_vl_mva, ncv_cd_rede, ncv_cd_empresa) VALUES (" + retirado + ", 40, " + r +
           ", " + e + ")"});
  EXPECT_EQ(le(lista)->RecordCount(), 1);
  // Only the network's own MVA rows are deleted. The national codes are shared with other tests
  // and stay.
  Executa({"DELETE FROM ncm_mva WHERE ncv_cd_rede = " + r});

  // No purchase was saved for this product, so the check is limited to the view having the 9
  // columns and accepting the order and the limit.
  EXPECT_EQ(Colunas(*le("SELECT CODIGO, DATAEMISSAO, DATAENTRADA, NUMERONOTA, NOMEFORNECEDOR, VALORUNITARIO, "
                        "QUANTIDADE, VALORTOTAL, CODPRODUTOFORNECEDOR FROM RELATORIO.RELACAO_ULTIMAS_COMPRAS_PRODUTO "
                        "WHERE CODPRODUTO = " + codigo + " ORDER BY DATAENTRADA DESC LIMIT 5")).size(),
            9u);
}

// The code rows whose keys the product rules compare are there on a new database.
TEST_F(ProdutoConsultasTest, TheCodeRowsTheProductRulesNameExist) {
  // The rules compare keys, and a key says nothing about its code: 242 is 5.101 and 243 is 5.102.
  // Both are checked together, so a renumbered table fails here. The ORDER BY inside string_agg
  // makes the text the same on each run.
  EXPECT_EQ(Valor("SELECT string_agg(cfo_cd_cfop::text || '=' || cfo_ds_cfop, ' ' ORDER BY cfo_cd_cfop) FROM "
                  "auxiliares.cfop WHERE cfo_cd_cfop IN (1, 2, 46, 47, 48, 49, 63, 89, 242, 243, 302, 303)"),
            "1=1.101 2=1.102 46=1.401 47=1.403 48=1.406 49=1.407 63=1.556 89=1.910 242=5.101 243=5.102 302=5.403 "
            "303=5.405");
  // The expected number equals the length of the list, 7 keys here and 5 in the next check, so a
  // single missing row changes the result.
  EXPECT_EQ(Valor("SELECT count(*) FROM auxiliares.cst WHERE cst_cd_cst IN (1, 2, 3, 4, 9, 10, 11)"), "7");
  EXPECT_EQ(Valor("SELECT count(*) FROM auxiliares.csosn WHERE cso_cd_csosn IN (2, 4, 5, 9, 10)"), "5");
  // The two tables have no join condition, but each is held to one key, so one row comes back. Its
  // text is the two codes side by side, 70 and 70.
  EXPECT_EQ(Valor("SELECT cpi_ds_cstpis || cco_ds_cstcofins FROM auxiliares.cstpis, auxiliares.cstcofins WHERE "
                  "cpi_cd_cstpis = 26 AND cco_cd_cstcofins = 26"),
            "7070");
}

// The searches filter on "UPPER( ATIVO ) = UPPER( 'S' )". The planner must know from the table how
// many rows that keeps: guessed, it is one in two hundred, and a page of a large network then sorts
// the whole network first.
TEST_F(ProdutoConsultasTest, TheSearchesActiveFilterIsEstimatedFromTheTable) {
  const std::string r = std::to_string(rede_), e = std::to_string(empresa_);
  // Each table gets 2,000 rows in which every tenth is inactive: 200 inactive and 1,800 active.
  // Such a share is far from the planner's fixed guess, so the two cannot be confused.
  Executa({"INSERT INTO produto (pro_cd_codigo_externo, pro_ds_nome, pro_fl_ativo, pro_cd_rede, pro_cd_empresa) "
           "SELECT g, 'ESTIMADO ' || g, CASE WHEN g % 10 = 0 THEN 'N' ELSE 'S' END, " + r + ", " + e +
               " FROM generate_series(1, 2000) g",
           "INSERT INTO pessoa (pes_cd_codigo_externo, pes_ds_nome, pes_cd_rede, pes_cd_empresa, pes_fl_ativo, "
           "pes_fl_cliente, pes_fl_tipopessoa) SELECT g, 'ESTIMADA ' || g, " + r + ", " + e +
               ", CASE WHEN g % 10 = 0 THEN 'N' ELSE 'S' END, 'S', 'F' FROM generate_series(1, 2000) g"});
  for (const char* coluna : {"pro_fl_ativo", "pes_fl_ativo"}) {
    SCOPED_TRACE(coluna);
    // The two column names differ in their second letter, pro against pes, which is enough to
    // choose the table.
    const std::string tabela = coluna[1] == 'r' ? "produto" : "pessoa";
    // The condition repeats the form the searches use, with UPPER around the column. Figures on
    // the bare column would not tell the planner how many rows this expression keeps.
    const std::string filtro = std::string(" WHERE UPPER( ") + coluna + " ) = UPPER( 'S' )";
    // The rows were only just inserted, so the table's figures must be refreshed before the plan
    // is asked for. The command runs as the owner of the tables.
    qvtest::ownerSql(*env_, "ANALYZE " + tabela);
    // EXPLAIN without ANALYZE only plans the query and does not run it, so the number of rows in
    // the answer is the planner's estimate.
    const auto plano = qvtest::ownerSql(*env_, "EXPLAIN (FORMAT JSON) SELECT 1 FROM " + tabela + filtro);
    ASSERT_FALSE(plano.empty());
    const std::string json = plano.front().front();
    // The outermost step of the plan comes first in the JSON, so the first match is the estimate
    // for the whole query.
    const auto p = json.find("\"Plan Rows\": ");
    ASSERT_NE(p, std::string::npos) << json;
    // The searched text is 13 characters long with its quotes, colon and space, so the number
    // starts 13 places after the match. If no number can be read, the estimate becomes 0 and the
    // check below fails.
    const double estimadas = qv::text::LeNumeroInicio(json.substr(p + 13)).value_or(0);
    // The real count uses the same table and the same condition, so rows left by other tests weigh
    // equally on both sides.
    const double ativas = qv::text::LeNumero(qvtest::ownerSql(*env_, "SELECT count(*) FROM " + tabela + filtro).front().front()).value_or(0);
    // Half the real count leaves room for the sampling of ANALYZE. On the 2,000 rows added here
    // the bound is 900, while a guess of one in two hundred would give 10.
    EXPECT_GT(estimadas, ativas / 2) << "the planner guesses the active rows instead of reading the table's figures";
  }
}

}  // namespace
}  // namespace qv::registers
