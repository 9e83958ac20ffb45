// Purchase orders, transfers of received products and sale-price updates on the local server.
#include <set>
#include <thread>

#include "purchases/PedidoCompra.h"
#include "purchases/PrecoVenda.h"
#include "purchases/ProdutoTransferenciaNotaEntrada.h"
#include "purchases/tests/NotaEntradaTeste.h"
#include "platform/http/HttpClient.h"
#include "reports/Consulta.h"

namespace qv::compras {
namespace {

using namespace qv::compras::teste;

// Runs f and turns its outcome into a string that EXPECT_EQ can compare. An empty result means
// nothing was thrown, which is how the tests tell success from refusal. An AppError with a detail
// comes back as message, " | " and detail. Exceptions outside the three types caught here still
// escape.
std::string Mensagem(const std::function<void()>& f) {
  try {
    f();
  } catch (const qv::core::AppError& e) {
    return e.Mensagem() + (e.Detalhe().empty() ? "" : " | " + e.Detalhe());
  } catch (const qv::core::SilentAbort&) {
    // This exception is reduced to a fixed marker, so a test can tell it from both success and an
    // error text.
    return "(mostrado)";
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

// Adds to the entry-note fixture what a purchase order needs: a responsible person and a dataset
// of order items that ItemPedido fills and NovoPedido saves.
class ComprasTest : public NotaEntradaDbTest {
 protected:
  void SetUp() override {
    NotaEntradaDbTest::SetUp();
    // A fatal failure or skip in the base SetUp only returns from that function, so it has to be
    // checked here before its session and records are used.
    if (HasFatalFailure() || IsSkipped()) return;
    responsavel_ = std::stoll(Owner("INSERT INTO pessoa (pes_ds_nome, pes_fl_funcionario, pes_cd_rede) VALUES ('COMPRADOR', 'S', " + std::to_string(sessao_->IDRede()) + ") "
                                    "RETURNING pes_cd_pessoa"));
    itensPedido_.Close();
    Campos(itensPedido_, "TPedidoCompraItem");
  }
  // Appends one item to itensPedido_. The total is taken as given, not computed: 3 x 1.333 is
  // 3.999, yet the test passes 4.0. Rows accumulate until the dataset is closed in SetUp.
  void ItemPedido(int ordem, std::int64_t produto, double valor, double quantidade, double total) {
    Linha(itensPedido_, {{"CODIGO", Variant(0)}, {"ORDEMITEM", ordem}, {"CODPRODUTO", produto},
                         {"VALORUNITARIO", valor}, {"QUANTIDADE", quantidade}, {"VALORTOTAL", total}});
  }
  // Saves a new open order with whatever itensPedido_ holds at that moment, and returns its code.
  // Neither number nor total is set in the header. With no items added, Grava throws.
  std::int64_t NovoPedido() {
    TPedidoCompra p;
    for (auto [campo, v] : std::initializer_list<std::pair<const char*, Variant>>{
             {"CODRESPONSAVEL", responsavel_}, {"CODFORNECEDOR", fornecedor_}, {"CODEMPRESAPEDIDOCOMPRA", empresa_},
             {"DATAEMISSAO", Date(2026, 12, 18)}, {"DATAENTREGA", Date(2026, 12, 28)}, {"STATUS", "A"}})
      p.SetCampo(campo, v);
    return pedidoscompra::Grava(p, itensPedido_, true);
  }
  // colunas is pasted into the SELECT as raw SQL, so callers join several columns into one text
  // with ':' or pass an aggregate. With count(*) a deleted order still gives a row, "0".
  std::string Pedido(std::int64_t codigo, const char* colunas) {
    return Valor(std::string("SELECT ") + colunas + " FROM pedido_compra WHERE pdc_cd_pedido_compra = " +
                 std::to_string(codigo));
  }

  std::int64_t responsavel_ = 0;
  DataSet itensPedido_;
};

TEST_F(ComprasTest, AnOrderIsNumberedByTheServerChangedFinishedReopenedAndDeletedOnlyWhileOpen) {
  // Must come before the ItemPedido calls, while the dataset is still empty.
  EXPECT_EQ(Mensagem([&] { NovoPedido(); }), "Pedido de Compra sem itens!");
  ItemPedido(1, a_, 10.5, 2, 21.0);
  ItemPedido(2, b_, 1.333, 3, 4.0);
  // The order, its key drawn by the server and its items binding it: one request.
  const auto antes = qv::platform::httpTrafego();
  const auto codigo = NovoPedido();
  // The difference is taken before any other query, so it counts only the traffic of NovoPedido.
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u);
  EXPECT_GT(codigo, 0);
  // The total is 21 + 4 = 25, built from the item totals since the header had none; trim_scale
  // drops trailing zeros so the text compares exactly. Number 1 relies on the company having no
  // earlier order.
  EXPECT_EQ(Pedido(codigo, "pdc_cd_numero || ':' || trim_scale(pdc_vl_total) || ':' || pdc_fl_status || ':' || "
                           "pdc_cd_empresa || ':' || pdc_cd_usuario"),
            "1:25:A:" + std::to_string(empresa_) + ":" + std::to_string(qv::core::UsuarioLogado()));

  // Changed: the second item dropped, the first repriced; the number stays.
  TPedidoCompra p;
  ASSERT_TRUE(p.Read(std::to_string(codigo)));
  ASSERT_EQ(p.ListItem.size(), 2u);
  DataSet atuais;
  Campos(atuais, "TPedidoCompraItem");
  qv::core::TClasseBase::ListToClientDataSet(p.ListItem, atuais);
  // Called while atuais still holds the two rows as read, ahead of the delete and the edit below.
  p.preencheItensOld("TPedidoCompraItem", atuais);
  atuais.Last();
  atuais.Delete();
  atuais.First();
  atuais.Edit();
  atuais.FieldByName("QUANTIDADE").SetValue(4.0);
  // Quantity and total are changed together: 4 x 10.5 = 42, which must also become the order's
  // total once the other item is gone.
  atuais.FieldByName("VALORTOTAL").SetValue(42.0);
  atuais.Post();
  // A number set by the client has no effect: the order is still number 1 after saving.
  p.SetCampo("NUMEROPEDIDOCOMPRA", 77);
  pedidoscompra::Grava(p, atuais, false);
  EXPECT_EQ(Pedido(codigo, "pdc_cd_numero || ':' || trim_scale(pdc_vl_total)"), "1:42");
  // Aggregating all rows of the order shows both effects at once: item 1 has quantity 4 and item 2
  // no longer exists.
  EXPECT_EQ(Valor("SELECT string_agg(pci_cd_ordem || '=' || trim_scale(pci_qt_quantidade), ' ') FROM "
                  "pedido_compra_item WHERE pci_cd_pedido_compra = " + std::to_string(codigo)),
            "1=4");

  pedidoscompra::Finaliza(codigo);
  EXPECT_EQ(Pedido(codigo, "pdc_fl_status"), "F");
  EXPECT_EQ(Mensagem([&] { pedidoscompra::Finaliza(codigo); }), "Pedido de compra já finalizado.");
  EXPECT_EQ(Mensagem([&] { pedidoscompra::Exclui(codigo); }), "Pedido de compra já finalizado. Exclusão não permitida.");
  // p was read while the order was open and Finaliza received only the code, so this refusal has
  // to come from the stored status, not from the object in memory.
  EXPECT_EQ(Mensagem([&] { pedidoscompra::Grava(p, atuais, false); }),
            "Pedido de Compra já Finalizado.\r\nAlteração não permitida.");
  pedidoscompra::Reabre(codigo);
  EXPECT_EQ(Mensagem([&] { pedidoscompra::Reabre(codigo); }), "Pedido de compra já está em aberto.");
  // Deletion succeeds only because the order was reopened just before; the queries below check
  // that its items went with it.
  pedidoscompra::Exclui(codigo);
  EXPECT_EQ(Pedido(codigo, "count(*)"), "0");
  EXPECT_EQ(Valor("SELECT count(*) FROM pedido_compra_item WHERE pci_cd_pedido_compra = " + std::to_string(codigo)), "0");
}

// Both threads send number 1 in every insert, so distinct numbers can only come from the database
// replacing it, even under concurrent inserts.
TEST_F(ComprasTest, TwoConnectionsInsertingAtOnceGetDistinctNumbers) {
  auto insere = [&] {
    for (int i = 0; i < 5; ++i)
      Owner("INSERT INTO pedido_compra (pdc_cd_empresa, pdc_cd_responsavel, pdc_cd_fornecedor, pdc_cd_empresa_pedido, "
            "pdc_dt_emissao, pdc_dt_entrega, pdc_vl_total, pdc_cd_numero) VALUES (" + std::to_string(empresa_) + ", " +
            std::to_string(responsavel_) + ", " + std::to_string(fornecedor_) + ", " + std::to_string(empresa_) +
            ", current_date, current_date, 0, 1)");
  };
  std::thread t1(insere), t2(insere);
  // Both joins must precede the query, and the threads use insere's captured references until they
  // end.
  t1.join();
  t2.join();
  // Two threads with five inserts each give ten rows; ten distinct values from 1 to 10 leave no
  // duplicate and no gap.
  EXPECT_EQ(Valor("SELECT count(DISTINCT pdc_cd_numero) || ':' || min(pdc_cd_numero) || '-' || max(pdc_cd_numero) "
                  "FROM pedido_compra WHERE pdc_cd_empresa = " + std::to_string(empresa_)),
            "10:1-10");
}

TEST_F(ComprasTest, TheCompaniesOfAnOrderShareTheCnpjRootLettersKeptOrTheNetwork) {
  const auto e = std::to_string(empresa_);
  const auto s = std::to_string(sessao_->IDRede());
  // A network of this test's own, so that no other test's company shares it; its company shares the
  // root of this one's, and is still not this session's to list.
  const auto rede = Owner("INSERT INTO rede (red_ds_descricao) VALUES ('REDE COMPRAS') RETURNING red_cd_rede");
  Owner(qvnettest::InsereRede(sessao_->IDRede()));
  // Without punctuation, MATRIZ, FILIAL and ALHEIA share the root 12ABC345, while OUTRA has
  // 12ABC346. FILIAL is stored unpunctuated, so matching must ignore the format yet keep the
  // letters. ALHEIA differs only by network.
  Owner("INSERT INTO empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, emp_cd_rede) VALUES "
        "(" + e + ", 'MATRIZ', 'MATRIZ', '12.ABC.345/0001-77', " + s + "), "
        "(" + std::to_string(empresa_ + 1000000) + ", 'FILIAL', 'FILIAL', '12ABC3450002X5', " + s + "), "
        "(" + std::to_string(empresa_ + 2000000) + ", 'OUTRA', 'OUTRA', '12.ABC.346/0001-00', " + s + "), "
        "(" + std::to_string(empresa_ + 3000000) + ", 'ALHEIA', 'ALHEIA', '12.ABC.345/0003-99', " + rede + ")");
  // Collecting into a set makes the comparison independent of row order.
  auto nomes = [](const std::string& raiz, std::int64_t daRede) {
    DataSet ds;
    qv::reports::TConsulta().PesquisaEmpresaPedidoCompra(ds, raiz, daRede);
    std::set<std::string> r;
    for (ds.First(); !ds.Eof(); ds.Next()) r.insert(ds.FieldByName("FANTASIA").AsString());
    return r;
  };
  // Even with the other network's code passed, ALHEIA stays out.
  EXPECT_EQ(nomes("12.ABC.345/", std::stoll(rede)), (std::set<std::string>{"FILIAL", "MATRIZ"}));
  // No company has this root, so the list falls back to the whole network, OUTRA included.
  EXPECT_EQ(nomes("99.999.999/", sessao_->IDRede()), (std::set<std::string>{"FILIAL", "MATRIZ", "OUTRA"}));
  // Companies go before the network they refer to. The checks above are EXPECTs, so a failed one
  // still reaches this cleanup.
  Owner("DELETE FROM empresa WHERE emp_cd_empresa IN (" + std::to_string(empresa_ + 1000000) + ", " +
        std::to_string(empresa_ + 2000000) + ", " + std::to_string(empresa_ + 3000000) +
        "); DELETE FROM rede WHERE red_cd_rede = " + rede);
}

TEST_F(ComprasTest, TransfersNeverPassTheItemAndBuildTheNFeItemsByFactor) {
  Owner("UPDATE produto SET pro_cd_unidadetributada = 3, pro_vl_quantidadetributada = 12, pro_vl_custo = 5, "
        "pro_cd_unidademedidasaida = 1 WHERE pro_cd_produto = " + std::to_string(a_));
  Owner("UPDATE produto SET pro_vl_custo = 4 WHERE pro_cd_produto = " + std::to_string(b_));
  Item(1, a_, 3);
  Item(2, b_, 2);
  const auto nota = Insere();
  DataSet itens;
  qv::reports::TConsulta c;
  c.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, empresa_);
  c.SetFiltroView("NUMERODOCUMENTO", qv::core::ftInteger, qv::core::tcIgual, 4321);
  c.SetFiltroView("QUANTIDADENOTA", qv::core::ftFloat, qv::core::tcMaiorQue, 0);
  c.PesquisaNotaProdutoTransferencia(itens);
  ASSERT_EQ(itens.RecordCount(), 2);
  itens.First();
  EXPECT_EQ(itens.FieldByName("QUANTIDADENOTA").AsFloat(), 3);
  EXPECT_EQ(itens.FieldByName("VALORUNITARIO").AsFloat(), 2);

  EXPECT_EQ(Mensagem([&] { transferencias::Incluir({{a_, 3, 0, 2, nota, 1}}); }),
            "Nenhum produto com quantidade maior que zero!");
  // 3.5 exceeds the 3 available. A valid quantity gives a text other than this one.
  EXPECT_EQ(transferencias::ValidaQuantidade({a_, 3, 3.5, 2, nota, 1}), "Quantidade inválida!");
  // Returns how many were recorded: the row with quantity 0 is skipped rather than refused, as
  // long as another row has one.
  EXPECT_EQ(transferencias::Incluir({{a_, 3, 2, 2, nota, 1}, {b_, 2, 0, 0, nota, 2}}), 1);
  // What was typed against a stale list cannot pass what is left: the server refuses the batch.
  EXPECT_NE(Mensagem([&] { transferencias::Incluir({{a_, 3, 2, 2, nota, 1}}); }), "");
  // Still 2, so the refused batch left nothing behind.
  EXPECT_EQ(Valor("SELECT trim_scale(sum(pte_qt_quantidade)) FROM produto_transferencia_notaentrada WHERE "
                  "pte_cd_nota_entrada = " + std::to_string(nota)),
            "2");
  // Value 0 triggers the fallback to the product's cost, and tomorrow's date places this record
  // after the other one.
  Owner("INSERT INTO produto_transferencia_notaentrada (pte_cd_produto, pte_qt_quantidade, pte_vl_unitario, "
        "pte_dt_emissao, pte_cd_nota_entrada, pte_cd_controle_item, pte_cd_empresa) VALUES (" + std::to_string(b_) +
        ", 1, 0, current_date + 1, " + std::to_string(nota) + ", 2, " + std::to_string(empresa_) + ")");

  DataSet lista;
  qv::reports::TConsulta l;
  l.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, empresa_);
  l.SetFiltroView("CODNFE", qv::core::ftInteger, qv::core::tcIgual, 0);
  l.PesquisaProdutoTransferenciaNotaEntrada(lista);
  ASSERT_EQ(lista.RecordCount(), 2);
  std::vector<std::int64_t> codigos;
  for (lista.First(); !lista.Eof(); lista.Next()) codigos.push_back(lista.FieldByName("CODIGO").AsInteger());
  // The codes are passed in reverse of the list, so the item order checked below cannot simply
  // follow the argument.
  const auto nfe = transferencias::MontaNFeTransferencia({codigos.rbegin(), codigos.rend()}, 1);
  EXPECT_EQ(nfe.CODCFOP, 265);
  ASSERT_EQ(nfe.itens.size(), 2u);
  const auto& i1 = nfe.itens[0];
  EXPECT_EQ(i1.CONTROLEITEM, 1);
  EXPECT_EQ(i1.CODPRODUTO, a_) << "ordered by the records' dates";
  EXPECT_EQ(i1.CODCFOP, 265);
  EXPECT_EQ(i1.CODCST, 11);
  EXPECT_EQ(i1.CODCSOSN, 10);
  EXPECT_EQ(i1.QUANTIDADE, 2);
  EXPECT_EQ(i1.QUANTIDADEUNITTRIBUTADA, 12);
  // Quantity 2 times the product's factor 12 gives 24.
  EXPECT_EQ(i1.QUANTIDADETRIBUTADA, 24);
  EXPECT_EQ(i1.CODUNIDADETRIBUTADA, 3);
  // The record's own value 2 wins over the product's cost of 5.
  EXPECT_EQ(i1.VALORUNITARIO.ToDouble(), 2);
  const auto& i2 = nfe.itens[1];
  EXPECT_EQ(i2.CONTROLEITEM, 2);
  EXPECT_EQ(i2.VALORUNITARIO.ToDouble(), 4) << "a record without a value takes the product's cost";
  EXPECT_EQ(i2.QUANTIDADETRIBUTADA, 1);

  // Marks one record as already invoiced, so that one deletion is refused and the other, still
  // free, goes through.
  Owner("UPDATE produto_transferencia_notaentrada SET pte_cd_nfe = 1 WHERE pte_cd_transferencia = " +
        std::to_string(codigos.front()));
  EXPECT_EQ(Mensagem([&] { transferencias::Exclui(codigos.front()); }),
            "Registro para transferência já gerou NF-e.Exclusão não permitida.");
  transferencias::Exclui(codigos.back());
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_transferencia_notaentrada WHERE pte_cd_nota_entrada = " +
                  std::to_string(nota)),
            "1");
}

TEST_F(ComprasTest, SalePricesFromTheItemCostOrTheRegisteredOne) {
  struct Caso {
    double venda, custo, markup;
  };
  // Markup is the gain over cost in percent: (15 - 10) / 10 = 50. A zero price gives 0 instead of
  // -100, and a zero cost gives 0 instead of a division by zero.
  for (const auto& k : {Caso{15, 10, 50}, Caso{0, 10, 0}, Caso{10, 0, 0}})
    EXPECT_DOUBLE_EQ(precovenda::Markup(k.venda, k.custo), k.markup) << k.venda << "/" << k.custo;
  EXPECT_DOUBLE_EQ(precovenda::VendaDoMarkup(10, 20), 12);
  // 1 plus 33.333% is 1.33333, kept here to four decimals.
  EXPECT_DOUBLE_EQ(precovenda::VendaDoMarkupAjuste(1, 33.333), 1.3333);

  Owner("UPDATE produto SET pro_vl_custo = 8, pro_vl_preco = 11, pro_cd_rede = " + std::to_string(sessao_->IDRede()) +
        " WHERE pro_cd_produto IN (" + std::to_string(a_) + ", " + std::to_string(b_) + ")");
  // Reads price, markup, gross profit and previous price as one text, so each check covers all
  // four.
  auto produto = [&](std::int64_t p) {
    return Valor("SELECT trim_scale(pro_vl_preco) || ':' || trim_scale(round(pro_vl_markup, 2)) || ':' || "
                 "trim_scale(pro_vl_valorlucrobruto) || ':' || trim_scale(pro_vl_valorvendaanterior) FROM produto "
                 "WHERE pro_cd_produto = " + std::to_string(p));
  };
  EXPECT_FALSE(precovenda::AtualizaPrecoVenda(a_, 11, 10, 11)) << "the same price writes nothing";
  // A zero price is refused as well, though it differs from the current 11.
  EXPECT_FALSE(precovenda::AtualizaPrecoVenda(a_, 0, 10, 11));
  EXPECT_TRUE(precovenda::AtualizaPrecoVenda(a_, 12, 10, 11));
  // (12 - 8) / 8 = 50% and 12 - 8 = 4, although the call passed an item cost of 10; the former
  // price 11 is kept.
  EXPECT_EQ(produto(a_), "12:50:4:11") << "the registered cost 8 is used";

  // Only the row whose new price differs from its old one counts, hence 1. Here the markup comes
  // from the item's cost: (12 - 10) / 10 = 20%.
  EXPECT_EQ(precovenda::AtualizaVariosPrecos({{2, b_, 12, 10, 11}, {1, a_, 12, 10, 12}}), 1)
      << "an unchanged row reads no product";
  EXPECT_EQ(produto(b_), "12:20:2:11") << "the item's cost 10 is used";
  // Had the unchanged row been written, the previous price would no longer be 11.
  EXPECT_EQ(produto(a_), "12:50:4:11");
}

// A plain TEST, since building the name needs no session or database.
TEST(PedidoCompraArquivo, SupplierNamesNeverMakeAPath) {
  EXPECT_EQ(pedidoscompra::NomeArquivoPdf(7, "ACME / FILHOS: LTDA"), "Ped.Compra.7-ACME _ FILHOS_ LTDA.pdf");
  // Slashes become underscores and the leading dots are dropped; the inner dots may stay, as no
  // separator is left around them.
  EXPECT_EQ(pedidoscompra::NomeArquivoPdf(8, "../../etc"), "Ped.Compra.8-_.._etc.pdf");
}

}  // namespace
}  // namespace qv::compras
