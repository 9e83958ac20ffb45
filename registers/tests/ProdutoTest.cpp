// The product record against the local application server and PostgreSQL: a product saved from the
// register window's datasets with every child list and read back in one request, the variants read
// only for a product with a grid, the price kept as read on update, a refused child row that saves
// nothing, and the stored image file deleted only after the deletion is committed.
#include "registers/Produto.h"

#include <filesystem>
#include <set>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Configuracao.h"
#include "core/net/S3.h"
#include "platform/data/DateTime.h"
#include "registers/tests/ProdutoTeste.h"
#include "standins/Fakes.h"
#include "platform/text/Numero.h"

#include <gtest/gtest.h>

namespace qv::registers {
namespace {

using namespace qv::core;
using qv::data::DataSet;
using teste::RegistersDbTest;

using teste::GatewayGravador;
using ProdutoTest = teste::ProdutoDbTest;

// Builds the product in memory, saves it with one Insere, then reads it into a second object, so
// that each value checked comes from the database and not from what was set here.
TEST_F(ProdutoTest, AProductSavedWithEveryChildListIsReadBackWhole) {
  const std::string r = std::to_string(rede_);
  // Saved before the main product, so it takes the network's first external code and the main
  // product gets 2.
  const auto insumo = NovoProduto("FARINHA");
  // The margin is stored per NCM, network and company, apart from the product; the read must join
  // it in as MVA 40.
  Executa({"INSERT INTO ncm_mva (ncv_cd_ncm, ncv_vl_mva, ncv_cd_rede, ncv_cd_empresa) VALUES (" +
           std::to_string(ncm_) + ", 40, " + r + ", " + std::to_string(empresa_) + ")"});

  TProduto p;
  Preenche(p, "PAO DE QUEIJO", "S");
  // Keys the grade's child rows name before the save: the server hands them out.
  p.SetCampo("CODIGO", Variant(p.ChaveNova()));
  // The variant's key is reserved now because its grid item and its stock row must carry it in
  // CODPRODUTOGRADE before the variant itself is saved.
  const Variant grade(TRegistroClasses::CriaOuGenerica("TProdutoGrade")->ChaveNova());
  // The complement row further down names its group by this key, so the key has to exist before
  // either row is filled.
  TGrupoComplemento gc;
  const auto grupoComplemento = gc.RodaGenerator();
  ASSERT_GT(grupoComplemento, 0);

  // Start and end are both today, so the promotion covers a single day, from 8:00 to 18:00.
  auto promo = Linhas("TProdutoPrecoPromocional",
                      {{{"DATAINICIO", Variant(qv::data::Date::Hoje())}, {"DATAFINAL", Variant(qv::data::Date::Hoje())},
                        {"VALORPROMOCIONAL", Variant(8.0)}, {"DESCPERCENTPROMOCIONAL", Variant("N")},
                        {"HORAINICIO", Variant(qv::data::Time(8, 0, 0))}, {"HORAFIM", Variant(qv::data::Time(18, 0, 0))}}});
  auto fcp = Linhas("TProdutoFCP", {{{"CODUF", Variant(8)}, {"PERCENTFCP", Variant(2.0)}}});
  auto insumos = Linhas("TProdutoInsumo", {{{"CODPRODUTOINSUMO", Variant(insumo)}, {"QUANTIDADE", Variant(0.5)},
                                            {"PERMITEALTERAR", Variant("N")}}});
  auto setores = Linhas("TProdutoSetor", {{{"CODSETOR", Variant(setor_)}}});
  auto nutri = Linhas("TProdutoTabelaNutricional",
                      {{{"DESCRICAO", Variant("CALORIAS")}, {"VALORNUTRICIONAL", Variant("120 KCAL")}},
                       {{"DESCRICAO", Variant("SODIO")}, {"VALORNUTRICIONAL", Variant("10 MG")}}});
  // Carries the key reserved above in CODIGO; the read later checks that the save kept it and did
  // not hand out another.
  auto grupos = Linhas("TGrupoComplemento", {{{"CODIGO", Variant(grupoComplemento)},
                                              {"DESCRICAOGRUPOCOMPLEMENTO", Variant("RECHEIOS")},
                                              {"MAXIMOITENS", Variant(2)}, {"CODTIPOCOBRANCA", Variant(0)}}});
  auto complementos = Linhas("TProdutoComplemento",
                             {{{"DESCRICAO", Variant("CATUPIRY")}, {"ALTERAESTOQUE", Variant("N")}, {"TIPO", Variant("A")},
                               {"PRECO", Variant(2.0)}, {"CODGRUPOCOMPLEMENTO", Variant(grupoComplemento)}}});
  auto online = Linhas("TProdutoVendaOnline", {{{"DESCRICAOVENDA", Variant("PAO DE QUEIJO MINEIRO")}}});
  auto imagens = Linhas("TProdutoImagem", {{{"URL", Variant("https://arquivos.exemplo/img/a.png")}}});
  auto precos = Linhas("TProdutoPrecoItem", {{{"CODIGOPRODUTOPRECO", Variant(tabela_)}, {"VALORAVISTA", Variant(9.0)},
                                              {"VALORAPRAZO", Variant(9.5)}}});
  auto grades = Linhas("TProdutoGrade", {{{"CODIGO", grade}, {"CUSTO", Variant(4.0)}, {"PRECO", Variant(10.0)},
                                          {"ATIVO", Variant("S")}, {"DESCRICAO", Variant("P")}}});
  // The variant's items and stock are lists of objects, not datasets, because preencheItensGrade
  // takes them beside the dataset of variants.
  TListaObjetos itensGrade{TRegistroClasses::CriaOuGenerica("TProdutoGradeItem")};
  itensGrade[0]->SetCampo("CODPRODUTOGRADE", grade);
  itensGrade[0]->SetCampo("CODGRADEITEM", Variant(gradeItem_));
  TListaObjetos estoqueGrade{TRegistroClasses::CriaOuGenerica("TEstoqueGrade")};
  estoqueGrade[0]->SetCampo("CODPRODUTOGRADE", grade);
  estoqueGrade[0]->SetCampo("CODLOCALESTOQUE", Variant(local_));
  estoqueGrade[0]->SetCampo("QUANTIDADE", Variant(7.0));

  // The first entry spells out std::pair so that the element type can be deduced; the other braces
  // convert to it. The pointers do not own the datasets, which stay with the local variables.
  for (auto [classe, ds] : {std::pair{"TProdutoPrecoPromocional", promo.get()}, {"TProdutoFCP", fcp.get()},
                            {"TProdutoInsumo", insumos.get()}, {"TProdutoSetor", setores.get()},
                            {"TProdutoTabelaNutricional", nutri.get()}, {"TGrupoComplemento", grupos.get()},
                            {"TProdutoComplemento", complementos.get()}, {"TProdutoVendaOnline", online.get()},
                            {"TProdutoImagem", imagens.get()}, {"TProdutoPrecoItem", precos.get()}})
    p.preencheItens(classe, *ds);
  // Both lists belong to the variant through CODPRODUTOGRADE, so this call takes them together
  // with the rows of variants.
  p.preencheItensGrade("TProdutoGrade", *grades, {itensGrade, estoqueGrade});
  p.Insere();
  // None of the lists given to the product holds plain stock, so the row is written directly,
  // after Insere, when the product exists.
  Executa({"INSERT INTO estoque (est_cd_produto, est_cd_local_estoque, est_vl_quantidade) VALUES (" +
           p.GetCampo("CODIGO").AsString() + ", " + local_ + ", 3)"});
  // Another company's place is written by its owner: the session's company reaches none of it.
  qvtest::ownerSql(*env_, "INSERT INTO estoque (est_cd_produto, est_cd_local_estoque, est_vl_quantidade) VALUES (" +
                              p.GetCampo("CODIGO").AsString() + ", " + localOutra_ + ", 99)");

  TProduto lido;
  ASSERT_TRUE(lido.Read(p.GetCampo("CODIGO").AsString()));
  EXPECT_EQ(lido.GetCampo("DESCRICAO").AsString(), "PAO DE QUEIJO");
  EXPECT_EQ(lido.GetCampo("CODIGOEXTERNO").TryInt64().value_or(0), 2);  // after the input product
  EXPECT_EQ(lido.GetCampo("NOMEGRUPO").AsString(), "BEBIDAS");
  EXPECT_EQ(lido.GetCampo("MVA").AsDouble(), 40.0);
  EXPECT_EQ(lido.GetCampo("DATACADASTRO").AsString(), Variant(qv::data::Date::Hoje()).AsString());
  // The fallback of -1 keeps a missing user from passing as user 0.
  EXPECT_EQ(lido.GetCampo("CODUSUARIO").TryInt64().value_or(-1), sessao_->IDUsuario());
  EXPECT_EQ(lido.GetCampo("REDE").TryInt64().value_or(0), rede_);

  // Stock rows of the logged company's locations only.
  ASSERT_EQ(lido.ListaEstoque.size(), 1u);
  // The value 3 is LOJA's row; the 99 units at the other company's place must not show up, neither
  // as a second row nor added to this one.
  EXPECT_EQ(lido.ListaEstoque[0]->GetCampo("QUANTIDADE").AsDouble(), 3.0);
  EXPECT_EQ(lido.ListaEstoque[0]->GetCampo("NOMELOCALESTOQUE").AsString(), "LOJA");
  EXPECT_EQ(lido.ListaDadosPromocionais.size(), 1u);
  ASSERT_EQ(lido.ListaDadosFcp.size(), 1u);
  EXPECT_EQ(lido.ListaDadosFcp[0]->GetCampo("PERCENTFCP").AsDouble(), 2.0);
  ASSERT_EQ(lido.ListaDadosInsumos.size(), 1u);
  // The input row was filled with the key alone, so the name must come from the product it points
  // to.
  EXPECT_EQ(lido.ListaDadosInsumos[0]->GetCampo("NOMEPRODUTO").AsString(), "FARINHA");
  ASSERT_EQ(lido.ListaDadosProdutoSetor.size(), 1u);
  EXPECT_EQ(lido.ListaDadosProdutoSetor[0]->GetCampo("DESCRICAOSETOR").AsString(), "COZINHA");
  EXPECT_EQ(lido.ListaDadosProdutoTabelaNutricional.size(), 2u);
  EXPECT_EQ(lido.ListaDadosComplementos.size(), 1u);
  ASSERT_EQ(lido.ListaDadosGrupoComplementos.size(), 1u);
  EXPECT_EQ(lido.ListaDadosGrupoComplementos[0]->GetCampo("CODIGO").TryInt64().value_or(0), grupoComplemento);
  EXPECT_EQ(lido.ListaDadosProdutoVendaOnline.size(), 1u);
  EXPECT_EQ(lido.ListaDadosProdutoImagem.size(), 1u);
  ASSERT_EQ(lido.ListaDadosProdutoPrecoItem.size(), 1u);
  // VALORATUAL was not set in the row, whose own prices are 9.0 and 9.5; the read supplies it from
  // outside the price-table item.
  EXPECT_EQ(lido.ListaDadosProdutoPrecoItem[0]->GetCampo("VALORATUAL").AsDouble(), 10.0);
  ASSERT_EQ(lido.ListaDadosGrade.size(), 1u);
  // The variant's row was saved without a quantity; the 7 comes from its stock row, filled in
  // estoqueGrade.
  EXPECT_EQ(lido.ListaDadosGrade[0]->GetCampo("QUANTIDADE").AsDouble(), 7.0);
  ASSERT_EQ(lido.ListaDadosGradeItem.size(), 1u);
  // The saved row named only the grid item, so the grid's key is looked up through that item.
  EXPECT_EQ(lido.ListaDadosGradeItem[0]->GetCampo("CODGRADE").AsString(), grade_);
  ASSERT_EQ(lido.ListaDadosGradeEstoque.size(), 1u);
  EXPECT_EQ(lido.ListaDadosGradeEstoque[0]->GetCampo("NOMELOCALESTOQUE").AsString(), "LOJA");

  // Without the sub-classes only the product's own row is read.
  TProduto so;
  // Must come before Read, which is where the child lists are loaded.
  so.SetCarregaSubClasses(false);
  ASSERT_TRUE(so.Read(p.GetCampo("CODIGO").AsString()));
  EXPECT_TRUE(so.ListaEstoque.empty());
  EXPECT_TRUE(so.ListaDadosGrade.empty());
}

// Covers three cases: variants stored but the product's flag unset, the flag set but no variants,
// and both present. The recorded SQL shows which child queries each read sends.
TEST_F(ProdutoTest, VariantsAreReadOnlyForAProductWithAGridAndByTheirKeys) {
  const auto semGrade = NovoProduto("SEM GRADE");
  const auto comGradeVazia = NovoProduto("GRADE VAZIA", "S");
  const auto comGrade = NovoProduto("COM GRADE", "S");
  // Inserts a bare variant row through the generic class, past TProduto, so that one can exist
  // even under a product not flagged for a grid. Returns the new key, or 0 if none was set.
  auto grade = [&](std::int64_t produto) {
    TClasseBase g("TProdutoGrade");
    g.SetCampo("CODPRODUTO", Variant(produto));
    g.SetCampo("CUSTO", Variant(1.0));
    g.SetCampo("PRECO", Variant(2.0));
    g.SetCampo("ATIVO", Variant("S"));
    g.Insere();
    return g.GetCampo("CODIGO").TryInt64().value_or(0);
  };
  grade(semGrade);  // a row the flag says to ignore
  // The calls in a braced list run from left to right, so the keys stand in order of creation, the
  // order that the IN text below expects.
  const std::int64_t chaves[] = {grade(comGrade), grade(comGrade), grade(comGrade)};

  // Created after the rows, so that the queries recorded are those of the reads and not of the
  // preparation.
  GatewayGravador gravador;
  // Counts over everything recorded so far, not just the last read; the zero after the second
  // product therefore covers the first one too.
  auto leituraDeGrade = [&] {
    int n = 0;
    for (const auto& s : gravador.consultas)
      if (s.find("produto_grade_item") != std::string::npos || s.find("estoque_grade") != std::string::npos) ++n;
    return n;
  };
  TProduto a;
  ASSERT_TRUE(a.Read(std::to_string(semGrade)));
  EXPECT_TRUE(a.ListaDadosGrade.empty());
  EXPECT_EQ(leituraDeGrade(), 0);

  TProduto b;
  ASSERT_TRUE(b.Read(std::to_string(comGradeVazia)));
  EXPECT_TRUE(b.ListaDadosGrade.empty());
  // With no variant there is no key to list, and PostgreSQL rejects an empty IN (), so the child
  // queries have to be left out.
  EXPECT_EQ(leituraDeGrade(), 0);

  TProduto c;
  ASSERT_TRUE(c.Read(std::to_string(comGrade)));
  ASSERT_EQ(c.ListaDadosGrade.size(), 3u);
  // The text must match the SQL exactly, blanks and order included: keys 7, 8 and 9 give "IN ( 7 ,
  // 8 , 9 )".
  const std::string in = "IN ( " + std::to_string(chaves[0]) + " , " + std::to_string(chaves[1]) + " , " +
                         std::to_string(chaves[2]) + " )";
  int comLista = 0;
  for (const auto& s : gravador.consultas)
    if (s.find(in) != std::string::npos) ++comLista;
  // One query for the grid items and one for the variants' stock, each with all three keys.
  // Reading variant by variant would never send this list, and would cost six queries.
  EXPECT_EQ(comLista, 2) << in;
}

TEST_F(ProdutoTest, EveryUpdateKeepsThePriceAsReadAndARefusedChildRowSavesNothing) {
  const auto codigo = NovoProduto("CAFE");
  // The same new price is used twice on purpose. The first round stores the original price as the
  // previous one; the second reads 12, writes 12 and must store 12, so the column holds the price
  // as last read, not the last different price.
  for (double novo : {12.0, 12.0}) {
    TProduto p;
    ASSERT_TRUE(p.Read(std::to_string(codigo)));
    // Taken before SetCampo overwrites it, as this is the value that the update must put in the
    // previous-price column.
    const double lido = p.GetCampo("PRECO").AsDouble();
    p.SetCampo("PRECO", Variant(novo));
    p.SetCampo("OBSERVACAO", Variant("EDITADO"));
    p.Atualiza();
    // Reads the column itself and not another TProduto, so the check does not depend on how the
    // class maps the field.
    EXPECT_EQ(qv::text::LeNumero(Valor("SELECT pro_vl_valorvendaanterior FROM produto WHERE pro_cd_produto = " +
                              std::to_string(codigo)))
                  .value_or(0),
              lido);
  }

  TProduto p;
  ASSERT_TRUE(p.Read(std::to_string(codigo)));
  // A valid change to the product's own row, made so that the check after the refusal can show it
  // was not saved either.
  p.SetCampo("DESCRICAO", Variant("CAFE EXPRESSO"));
  auto fcp = Linhas("TProdutoFCP", {{{"CODUF", Variant(8)}, {"PERCENTFCP", Variant(2.0)}},
                                    {{"CODUF", Variant(9)}}});  // no percentage
  try {
    // Both calls stand inside the try, so the test does not fix whether the missing field is
    // noticed when the rows are filled in or when the product is saved.
    p.preencheItens("TProdutoFCP", *fcp);
    p.Atualiza();
    FAIL() << "a row without its percentage was accepted";
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Erro no preenchimento do produto");
    // The detail names the missing field, followed by a line break; the complete first row adds
    // nothing to it.
    EXPECT_EQ(e.Detalhe(), "Percentual FCP\n");
  }
  // The old name shows that the product's row was left alone, and the zero count that the valid
  // FCP row was not saved without its faulty neighbour.
  EXPECT_EQ(Valor("SELECT pro_ds_nome FROM produto WHERE pro_cd_produto = " + std::to_string(codigo)), "CAFE");
  EXPECT_EQ(Conta("produto_fcp WHERE prf_cd_produto = " + std::to_string(codigo)), 0);
}

// A file in the bucket cannot be rolled back, so its deletion has to wait for the commit. The test
// first undoes a deletion, then commits one, and looks in the bucket at each stage.
TEST_F(ProdutoTest, TheStoredImageIsDeletedOnlyAfterTheDeletionIsCommitted) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const auto pasta = std::filesystem::temp_directory_path() / ("qv_s3_produto_" + std::to_string(getpid()));
  std::filesystem::create_directories(pasta);
  qvfakes::FakeS3 s3(pasta.string(), "AKTESTE", "segredo");
  const int porta = s3.start();
  ConfiguracaoRede cfg = ConfiguracaoRedeAtual();
  // Copied before any field is changed, so that the guard below can put the former settings back.
  const ConfiguracaoRede antes = cfg;
  cfg.s3Endpoint = "http://127.0.0.1:" + std::to_string(porta);
  cfg.s3AccessKey = "AKTESTE";
  cfg.s3SecretKey = "segredo";
  cfg.s3UrlPublica = "https://arquivos.exemplo/";
  SetConfiguracaoRede(cfg);
  struct Volta {
    ConfiguracaoRede c;
    ~Volta() { SetConfiguracaoRede(c); }
  } volta{antes};

  const std::string chave = "11222333000181/Imagens/Produtos/0123456789abcdef0123456789abcdef.png";
  ASSERT_TRUE(TS3().Enviar(std::string("\x89PNG", 4), chave, ".png"));
  // Makes sure the file is there to begin with; otherwise an empty answer at the end would prove
  // nothing.
  ASSERT_FALSE(TS3().Buscar(chave)->empty());

  const auto codigo = NovoProduto("BOLO");
  // The row holds the public address, that is s3UrlPublica followed by the key, and this is all
  // that ties the row to the file in the bucket.
  Executa({"INSERT INTO produto_imagem (pri_cd_produto, pri_ds_url) VALUES (" + std::to_string(codigo) +
           ", 'https://arquivos.exemplo/" + chave + "')"});
  // Reads the product afresh at each call, since the second round needs an image object not yet
  // deleted in memory. An ASSERT that fails in here leaves the lambda only, not the test.
  auto apagaImagem = [&](bool confirma) {
    TProduto p;
    ASSERT_TRUE(p.Read(std::to_string(codigo)));
    ASSERT_EQ(p.ListaDadosProdutoImagem.size(), 1u);
    // The transaction is opened before Apagar, so that both the row's deletion and the file's
    // depend on how it ends.
    dao_->AbreTransacaoWeb();
    p.ListaDadosProdutoImagem[0]->Apagar();
    // Inside the open save nothing has left the bucket yet.
    EXPECT_FALSE(TS3().Buscar(chave)->empty());
    if (confirma) ASSERT_TRUE(dao_->ComiteWeb("TProduto"));
    else dao_->RollbackWeb();
  };
  // The rollback comes first because it must leave both row and file in place; the committed round
  // then deletes the same pair.
  apagaImagem(false);
  EXPECT_FALSE(TS3().Buscar(chave)->empty());
  EXPECT_EQ(Conta("produto_imagem WHERE pri_cd_produto = " + std::to_string(codigo)), 1);

  apagaImagem(true);
  EXPECT_TRUE(TS3().Buscar(chave)->empty());
  EXPECT_EQ(Conta("produto_imagem WHERE pri_cd_produto = " + std::to_string(codigo)), 0);
  std::filesystem::remove_all(pasta);
}

// Checks that the two small registers store and list rows by the session's network, then that a
// price table carries its items through save, read and deletion.
TEST_F(ProdutoTest, SmallRegistersKeepTheirNetworkAndAPriceTableGoesWithItsRows) {
  for (const char* classe : {"TMarca", "TFabricante"}) {
    auto marca = TRegistroClasses::CriaOuGenerica(classe);
    marca->SetCampo("DESCRICAO", Variant("ACME"));
    marca->Insere();
    {
      // Switches the session to the next network for as long as this object lives; the inner block
      // ends it, so the listing below runs under rede_ again.
      auto outra = TrocaRede(rede_ + 1);
      auto deOutra = TRegistroClasses::CriaOuGenerica(classe);
      deOutra->SetCampo("DESCRICAO", Variant("OUTRA"));
      deOutra->Insere();
    }
    auto busca = TRegistroClasses::CriaOuGenerica(classe);
    // The search object has no field set, so nothing but the network narrows the list. Two rows
    // were inserted, and one must come back.
    const auto lista = busca->BDToList();
    ASSERT_EQ(lista.size(), 1u) << classe;
    EXPECT_EQ(lista[0]->GetCampo("DESCRICAO").AsString(), "ACME");
    EXPECT_EQ(lista[0]->GetCampo("CODREDE").TryInt64().value_or(0), rede_);
    // External codes are numbered from 1 within a network, and this is its first row of the class.
    EXPECT_EQ(lista[0]->GetCampo("CODIGOEXTERNO").TryInt64().value_or(0), 1);
  }
  Executa({"DELETE FROM marca WHERE mar_cd_rede IN (" + std::to_string(rede_) + ", " + std::to_string(rede_ + 1) + ")",
           "DELETE FROM fabricante WHERE fab_cd_rede IN (" + std::to_string(rede_) + ", " + std::to_string(rede_ + 1) +
               ")"});

  const auto produto = NovoProduto("ACUCAR");
  TProdutoPreco tabela;
  tabela.SetCampo("DESCRICAO", Variant("VAREJO"));
  // The item is given no table key, because the table has none yet; saving the table must fill it
  // in, or the read below would find no item.
  auto item = TRegistroClasses::CriaOuGenerica("TProdutoPrecoItem");
  item->SetCampo("CODPRODUTO", Variant(produto));
  item->SetCampo("VALORAVISTA", Variant(5.0));
  item->SetCampo("VALORAPRAZO", Variant(5.5));
  // Ownership passes to the table, so item must not be used after this line.
  tabela.AddItem(std::move(item));
  tabela.Insere();
  // The key is taken after Insere, by which time the new table has one.
  const std::string codigo = tabela.GetCampo("CODIGO").AsString();
  TProdutoPreco lida;
  ASSERT_TRUE(lida.Read(codigo));
  EXPECT_EQ(lida.GetCampo("USUARIO").TryInt64().value_or(-1), sessao_->IDUsuario());
  ASSERT_EQ(lida.ListaProdutoPrecoItem.size(), 1u);
  EXPECT_EQ(lida.ListaProdutoPrecoItem[0]->GetCampo("NOMEPRODUTO").AsString(), "ACUCAR");
  // Deleting the table deletes its rows.
  lida.Apagar();
  EXPECT_EQ(Conta("produto_preco_item WHERE pri_cd_produto_preco = " + codigo), 0);
}

// Each rule is tried with a first row that is accepted and a second that clashes with it, so the
// refusal comes from the clash and not from a malformed statement.
TEST_F(ProdutoTest, TheDatabaseKeepsOneMainLocationOneFcpRowPerStateAndOneStockRowPerVariantAndPlace) {
  const std::string e = std::to_string(empresa_);
  // Sends one statement in a transaction of its own and expects the refusal at the commit, as
  // SilentAbort. A statement that EscreveReferencia does not take goes through the DAO; an
  // exception thrown there, before the commit, would fail the test.
  auto recusa = [&](const std::string& sql) {
    dao_->AbreTransacaoWeb();
    if (!qvnettest::EscreveReferencia(sql)) dao_->SQLOpenExecute(sql, true, nullptr, "Teste");
    EXPECT_THROW(dao_->ComiteWeb("Teste"), SilentAbort) << sql;
  };
  // Relies on the fixture's company having its main place already.
  recusa("INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) VALUES "
         "('SEGUNDA', 'S', " + e + ", 'S')");
  // A further place marked 'N' is accepted, so the limit concerns main places alone. The first FCP
  // row for state 33 goes in here too.
  Executa({"INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) VALUES "
           "('DEPOSITO', 'N', " + e + ", 'S')",
           "INSERT INTO fcp_transporte (fcp_cd_codestado, fcp_cd_empresa, fcp_vl_percentfcp) VALUES (33, " + e + ", 2)"});
  // Same state and company with 3 percent instead of 2: a different percentage does not make it a
  // different row.
  recusa("INSERT INTO fcp_transporte (fcp_cd_codestado, fcp_cd_empresa, fcp_vl_percentfcp) VALUES (33, " + e + ", 3)");
  const std::string estoque = "INSERT INTO estoque_grade (esg_cd_produto_grade, esg_cd_local_estoque, esg_vl_quantidade) "
                              "VALUES (-1, " + local_ + ", 1)";
  // The identical statement is accepted once and then refused, so the pair of variant and place is
  // what must be unique.
  Executa({estoque});
  recusa(estoque);
  // The variant key -1 was chosen for the test row, which lets this clean-up find it without
  // touching other variants' stock.
  Executa({"DELETE FROM fcp_transporte WHERE fcp_cd_empresa = " + e,
           "DELETE FROM estoque_grade WHERE esg_cd_produto_grade = -1"});
}

}  // namespace
}  // namespace qv::registers
