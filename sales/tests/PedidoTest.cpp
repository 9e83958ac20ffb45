// The order record on the local application server: header and items saved in one batch with keys
// reserved in one call, reopened equal, item-only edits that move nothing, the flag moving the
// reserve (or the stock in regime 4, the delete included), and a failing item that stores nothing.
#include "sales/Pedido.h"

#include "fiscal/nfe/registro/EfeitosNFe.h"
#include "fiscal/nfe/registro/NFe.h"
#include "sales/EfeitosPedidoNFe.h"

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "stock/tests/EstoqueTeste.h"

namespace qv::vendas {
namespace {

using qv::core::GatewaySQL;
using qv::data::DataSet;
using qv::data::Variant;

class PedidoTest : public qv::estoque::teste::EstoqueDbTest {
 protected:
  void SetUp() override {
    EstoqueDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    RegistraClassesVendas();
    cliente_ = std::stoll(Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede) VALUES ('CLIENTE PEDIDO', " +
                                std::to_string(empresa_ % 100000) + ", " + std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa"));
    Regime(1);
  }

  void Regime(int tipoImposto) {
    auto& e = dao_->cdsEmpresa;
    e.Close();
    e.ClearFieldDefs();
    e.AddFieldDef("TIPOIMPOSTO", qv::data::ftInteger);
    e.CreateDataSet();
    e.Append();
    e.FieldByName("TIPOIMPOSTO").SetValue(Variant(tipoImposto));
    e.Post();
  }

  // The window's item dataset with (product, quantity, price) rows in order.
  void Itens(DataSet& cds, std::vector<std::tuple<std::int64_t, double, const char*>> linhas) {
    qv::core::TClasseBase("TPedidoItem").CriaCamposCDS(cds, true);
    cds.CreateDataSet();
    int ordem = 0;
    for (auto [produto, q, vu] : linhas) {
      cds.Append();
      cds.FieldByName("ORDEMITEM").SetValue(Variant(++ordem));
      cds.FieldByName("CODPRODUTO").SetValue(Variant(produto));
      cds.FieldByName("QUANTIDADE").SetValue(Variant(q));
      cds.FieldByName("VALORUNITARIO").SetValue(Variant(*qv::data::Currency::Parse(vu)));
      cds.FieldByName("VALORLIQUIDO").SetValue(Variant(*qv::data::Currency::Parse(vu)));
      cds.FieldByName("CUSTOUNITARIO").SetValue(Variant(qv::data::Currency()));
      cds.FieldByName("VALORCUSTOTAL").SetValue(Variant(qv::data::Currency()));
      cds.FieldByName("CANCELADO").SetValue(Variant("N"));
      cds.FieldByName("ALTERA_ESTOQUE").SetValue(Variant("N"));
      cds.Post();
    }
  }

  std::int64_t Novo(DataSet& itens) {
    TPedido p;
    p.SetCampo("CODDESTINATARIO", cliente_);
    p.SetCampo("CODVENDEDOR", cliente_);
    p.SetCampo("DATAEMISSAO", qv::data::Date(2026, 12, 18));
    p.SetCampo("STATUS", "N");
    p.SetCampo("STATUSFINANCEIRO", "N");
    p.SetCampo("STATUSANDAMENTO", 3);
    p.SetCampo("GERARESTOQUEAOSALVAR", "N");
    p.SetCampo("VALORBRUTO", qv::data::Currency::FromInt(10));
    p.SetCampo("VALORLIQUIDO", qv::data::Currency::FromInt(10));
    GatewaySQL().AbreTransacaoWeb();
    p.preencheItens("TPedidoItem", itens);
    p.Insere();
    GatewaySQL().ComiteWeb("TPedido");
    return p.GetCampo("CODIGO").AsInt64();
  }

  // Reads the order, lets `muda` change it, and saves it as the window does (items from the dataset).
  template <class F>
  void Salva(std::int64_t codigo, F muda) {
    TPedido p;
    ASSERT_TRUE(p.Read(std::to_string(codigo)));
    DataSet cds;
    qv::core::TClasseBase("TPedidoItem").CriaCamposCDS(cds, true);
    cds.CreateDataSet();
    qv::core::TClasseBase::ListToClientDataSet(p.ListItem(), cds);
    p.preencheItensOld("TPedidoItem", cds);
    muda(p, cds);
    GatewaySQL().AbreTransacaoWeb();
    p.preencheItens("TPedidoItem", cds);
    p.Atualiza();
    GatewaySQL().ComiteWeb("TPedido");
  }

  std::string Reservas(std::int64_t produto) {
    return Linhas("estoque_movimento_reserva", "emr", produto);
  }

  std::int64_t cliente_ = 0;
};

TEST_F(PedidoTest, SavedInOneBatchWithKeysInItemOrderAndReopenedEqual) {
  const auto a = NovoProduto("A"), b = NovoProduto("B");
  DataSet itens;
  Itens(itens, {{a, 3, "10.00"}, {b, 2, "33.33"}, {a, 1.5, "4.00"}});
  const auto codigo = Novo(itens);
  ASSERT_GT(codigo, 0);
  // Keys were written back into the rows, one range in item order.
  itens.First();
  const auto k1 = itens.FieldByName("CODIGO").AsInteger();
  itens.Next();
  EXPECT_EQ(itens.FieldByName("CODIGO").AsInteger(), k1 + 1);
  itens.Next();
  EXPECT_EQ(itens.FieldByName("CODIGO").AsInteger(), k1 + 2);

  TPedido lido;
  ASSERT_TRUE(lido.Read(std::to_string(codigo)));
  EXPECT_EQ(lido.GetCampo("CODEMPRESA").AsInt64(), empresa_);
  EXPECT_GT(lido.GetCampo("NUMEROPEDIDO").AsInt64(), 0) << "numbered by the server's counter";
  EXPECT_EQ(lido.GetCampo("NOMEDESTINATARIO").AsString(), "CLIENTE PEDIDO");
  ASSERT_EQ(lido.ListItem().size(), 3u);
  EXPECT_EQ(Valor("SELECT string_agg(trim_scale(pei_vl_quantidade)::text || 'x' || trim_scale(pei_vl_valorunitario)::text, "
                  "' ' ORDER BY pei_cd_ordem) FROM pedido_item WHERE pei_cd_pedido = " + std::to_string(codigo)),
            "3x10 2x33.33 1.5x4");
  EXPECT_EQ(Valor("SELECT count(*) FROM pesquisapedido WHERE codempresa = " + std::to_string(empresa_) +
                  " AND coddestinatario = " + std::to_string(cliente_) + " AND statusandamento = 3"),
            "1");

  // Another order of the company cannot take the same number.
  const auto numero = lido.GetCampo("NUMEROPEDIDO").AsString();
  EXPECT_THROW(Owner("INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido) VALUES (" + std::to_string(empresa_) +
                     ", " + numero + ")"),
               std::exception);
}

TEST_F(PedidoTest, OnlyAFlagChangeMovesTheReserveAndTheDeleteReleasesIt) {
  const auto a = NovoProduto("A");
  DataSet itens;
  Itens(itens, {{a, 3, "10.00"}});
  const auto codigo = Novo(itens);
  // An item-only change writes the item and moves nothing.
  Salva(codigo, [](TPedido&, DataSet& cds) {
    cds.First();
    cds.Edit();
    cds.FieldByName("QUANTIDADE").SetValue(Variant(4.0));
    cds.Post();
  });
  EXPECT_EQ(Valor("SELECT trim_scale(pei_vl_quantidade) FROM pedido_item WHERE pei_cd_pedido = " + std::to_string(codigo)),
            "4");
  EXPECT_EQ(Reservas(a), "");
  Salva(codigo, [](TPedido& p, DataSet&) { p.SetCampo("GERARESTOQUEAOSALVAR", "S"); });
  EXPECT_EQ(Reservas(a), "4");
  Salva(codigo, [](TPedido& p, DataSet&) { p.SetCampo("GERARESTOQUEAOSALVAR", "N"); });
  Salva(codigo, [](TPedido& p, DataSet&) { p.SetCampo("GERARESTOQUEAOSALVAR", "S"); });
  EXPECT_EQ(Reservas(a), "4 -4 4");

  // Deleting: the window sets the flag to "N" first; the items go with the header.
  TPedido p;
  ASSERT_TRUE(p.Read(std::to_string(codigo)));
  p.SetCampo("STATUS", "C");
  p.SetCampo("GERARESTOQUEAOSALVAR", "N");
  EXPECT_TRUE(p.Apagar());
  EXPECT_EQ(Reservas(a), "4 -4 4 -4");
  EXPECT_EQ(Valor("SELECT count(*) FROM pedido_item WHERE pei_cd_pedido = " + std::to_string(codigo)), "0");
}

TEST_F(PedidoTest, RegimeFourMovesStockAndItsDeleteReturnsTheGoods) {
  Regime(4);
  const auto a = NovoProduto("A");
  DataSet itens;
  Itens(itens, {{a, 2, "10.00"}});
  const auto codigo = Novo(itens);
  Salva(codigo, [](TPedido& p, DataSet&) { p.SetCampo("GERARESTOQUEAOSALVAR", "S"); });
  EXPECT_EQ(Movimentos(a), "-2");
  TPedido p;
  ASSERT_TRUE(p.Read(std::to_string(codigo)));
  p.SetCampo("GERARESTOQUEAOSALVAR", "N");
  EXPECT_TRUE(p.Apagar());
  EXPECT_EQ(Movimentos(a), "-2 2");
  EXPECT_EQ(Fiscal(a), 0);
}

// The note an order was billed by: authorising it releases the order's reserve, cancelling it restores the
// reserve and hands the order back unbilled; in regime 4 the order's stock already left, so only the hand-back runs.
TEST_F(PedidoTest, ItsNFeReleasesTheReserveAndACancelledNoteHandsTheOrderBack) {
  RegistraEfeitosPedidoNFe();
  struct Remove {
    ~Remove() { qv::nfe::RemoveEfeitosNFe("pedido"); }
  } remove;
  for (const int regime : {1, 4}) {
    SCOPED_TRACE(regime);
    Regime(regime);
    const auto a = NovoProduto("A");
    DataSet itens;
    Itens(itens, {{a, 3, "10.00"}});
    const auto codigo = Novo(itens);
    if (regime == 1) Salva(codigo, [](TPedido& p, DataSet&) { p.SetCampo("GERARESTOQUEAOSALVAR", "S"); });
    const std::int64_t nota = 9000 + regime;
    Owner("UPDATE pedido SET ped_cd_tipodocumento = 1, ped_cd_coddocumento = " + std::to_string(nota) +
          ", ped_cd_status_andamento = 5 WHERE ped_cd_pedido = " + std::to_string(codigo));
    auto pedido = [&] {
      return Valor("SELECT ped_cd_tipodocumento || '/' || ped_cd_coddocumento || '/' || ped_cd_status_andamento "
                   "FROM pedido WHERE ped_cd_pedido = " + std::to_string(codigo));
    };
    qv::nfe::TNFe nfe;
    nfe.SetCampo("CODIGO", nota);
    nfe.SetCampo("NFEVIAPEDIDO", "S");
    auto status = [&](const char* antes, const char* agora) {
      nfe.CampoByName("STATUS")->SetValorOld(antes);
      nfe.SetCampo("STATUS", agora);
      nfe.DepoisDeAtualizar();
    };
    status("G", "A");
    EXPECT_EQ(Reservas(a), regime == 1 ? "3 -3" : "");
    EXPECT_EQ(pedido(), "1/" + std::to_string(nota) + "/5") << "an authorised note keeps its order";
    status("A", "C");
    EXPECT_EQ(Reservas(a), regime == 1 ? "3 -3 3" : "");
    EXPECT_EQ(pedido(), "0/0/4");
  }
}

// A note the authority denied can never be sent again: like a cancelled or voided one it hands its
// order back unbilled, so another workstation can bill the order with a new note; its reserve stays.
TEST_F(PedidoTest, ADeniedNoteHandsItsOrderBackLikeACancelledOrVoidedOne) {
  RegistraEfeitosPedidoNFe();
  struct Remove {
    ~Remove() { qv::nfe::RemoveEfeitosNFe("pedido"); }
  } remove;
  struct Caso {
    const char* antes;
    const char* agora;
  } casos[] = {{"G", "D"}, {"G", "I"}, {"A", "C"}};
  std::int64_t nota = 9100;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.agora);
    const auto a = NovoProduto("A");
    DataSet itens;
    Itens(itens, {{a, 1, "10.00"}});
    const auto codigo = Novo(itens);
    ++nota;
    Owner("UPDATE pedido SET ped_cd_tipodocumento = 1, ped_cd_coddocumento = " + std::to_string(nota) +
          ", ped_cd_status_andamento = 5 WHERE ped_cd_pedido = " + std::to_string(codigo));
    qv::nfe::TNFe nfe;
    nfe.SetCampo("CODIGO", nota);
    nfe.SetCampo("NFEVIAPEDIDO", "S");
    nfe.CampoByName("STATUS")->SetValorOld(c.antes);
    nfe.SetCampo("STATUS", c.agora);
    nfe.DepoisDeAtualizar();
    EXPECT_EQ(Valor("SELECT ped_cd_tipodocumento || '/' || ped_cd_coddocumento || '/' || ped_cd_status_andamento "
                    "FROM pedido WHERE ped_cd_pedido = " + std::to_string(codigo)),
              "0/0/4");
  }
}

TEST_F(PedidoTest, AFailingItemStoresNothing) {
  const auto a = NovoProduto("A");
  const auto antes = Valor("SELECT count(*) FROM pedido WHERE ped_cd_empresa = " + std::to_string(empresa_));
  DataSet itens;
  Itens(itens, {{a, 1, "10.00"}, {a, 1, "10.00"}});
  // The second item's insert fails on the server (an item's order beyond the column's range).
  itens.Last();
  itens.Edit();
  itens.FieldByName("ORDEMITEM").SetValue(Variant(std::int64_t{30000000000}));
  itens.Post();
  EXPECT_ANY_THROW(Novo(itens));
  if (GatewaySQL().EmTransacao()) GatewaySQL().RollbackWeb();
  EXPECT_EQ(Valor("SELECT count(*) FROM pedido WHERE ped_cd_empresa = " + std::to_string(empresa_)), antes);

  // An item without its required fields is refused before anything is sent.
  DataSet vazio;
  Itens(vazio, {{0, 1, "1"}});
  vazio.First();
  vazio.Edit();
  vazio.FieldByName("CODPRODUTO").Clear();
  vazio.Post();
  TPedido p;
  try {
    p.preencheItens("TPedidoItem", vazio);
    FAIL() << "an invalid item passed";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Erro no preenchimento do Pedido", 0), 0u) << e.what();
  }
}

TEST_F(PedidoTest, ECommerceQueriesAnswerInTheirColumnOrder) {
  const auto a = NovoProduto("A");
  DataSet itens;
  Itens(itens, {{a, 1, "10.00"}});
  const auto codigo = Novo(itens);
  const auto c = std::to_string(codigo);
  Owner("INSERT INTO pedido_tray (ptr_cd_pedido, ptr_cd_idpedidotray, ptr_ds_localizador, ptr_ds_statustray) VALUES (" +
        c + ", 777, 'LOC-1', 'Enviado')");
  Owner("INSERT INTO auxiliares.pedido_status_andamento_tray (pst_cd_empresa, pst_cd_status_andamento, pst_cd_idtray) "
        "VALUES (" + std::to_string(empresa_) + ", 3, 33) ON CONFLICT DO NOTHING");
  Owner("UPDATE pedido SET ped_cd_status_andamento = 3 WHERE ped_cd_pedido = " + c);
  auto linha = [](DataSet& ds, const char* campo, std::int64_t valor) {
    for (ds.First(); !ds.Eof(); ds.Next())
      if (ds.FieldByName(campo).AsInteger() == valor) return true;
    return false;
  };
  TPedido p;
  DataSet integrados;
  p.PesquisaPedidoIntegradosTray(integrados);
  ASSERT_EQ(integrados.FieldCount(), 16);
  ASSERT_TRUE(linha(integrados, "CODIGO", codigo));
  EXPECT_EQ(integrados.Fields(14).AsInteger(), 777);
  EXPECT_EQ(integrados.Fields(4).AsString(), "CLIENTE PEDIDO");
  DataSet atualizacao;
  p.PesquisaDadosPedidoAtualizacaoTray(atualizacao, {codigo});
  ASSERT_EQ(atualizacao.FieldCount(), 16);
  ASSERT_EQ(atualizacao.RecordCount(), 1);
  EXPECT_EQ(atualizacao.Fields(5).AsInteger(), 33) << "the platform's id of the order's progress status";
  EXPECT_EQ(atualizacao.Fields(15).AsInteger(), 777);
  TPedidoStatusAndamento s;
  DataSet tray;
  s.PesquisaPedidoStatusAndamentoTray(tray);
  ASSERT_EQ(tray.FieldCount(), 4);
  ASSERT_TRUE(linha(tray, "CODIGO", 3));
  EXPECT_EQ(tray.FieldByName("IDTRAY").AsInteger(), 33);
  EXPECT_EQ(tray.FieldByName("DESCRICAOSTATUSPEDIDO").AsString(), "Aguardando Pagamento");
  DataSet inserir;
  s.PesquisaPedidoStatusAndamentoInserir(inserir);
  EXPECT_FALSE(linha(inserir, "CODIGO", 3)) << "a status the platform has is not created again";
  EXPECT_TRUE(linha(inserir, "CODIGO", 8));
  EXPECT_EQ(Valor("SELECT localizador FROM pesquisapedido WHERE codigopedido = " + c), "LOC-1");
}

TEST(PedidoStatusTest, ProgressStatusTexts) {
  EXPECT_EQ(TextoStatusAndamento(1), "Aberto");
  EXPECT_EQ(TextoStatusAndamento(5), "Doc. Fiscal Emit.");
  EXPECT_EQ(TextoStatusAndamento(8), "Entregue");
  EXPECT_EQ(TextoStatusAndamento(9), " - ");
  EXPECT_EQ(TextoStatusAndamento(0), " - ");
}

}  // namespace
}  // namespace qv::vendas
