// Commission payment against the real server: the configuration required, one "O" debit for the
// selection named after the last seller, the entries marked paid with its key; deletion refused
// for a return's entry, and otherwise freeing the sales orders for a new generation. Generation:
// the preview of a period and its recording by the server, each order once, a period generated
// already refused.
#include <exception>
#include <functional>
#include <set>
#include <thread>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/data/tests/GatewayGravador.h"
#include "core/net/Sessao.h"
#include "finance/pagar/ComissaoPagamento.h"
#include "finance/tests/ComissaoTeste.h"
#include "reports/Consulta.h"

namespace qv::finance::teste {
namespace {

using qv::data::Currency;
using qv::data::Date;

class ComissaoPagamentoTest : public ComissaoDbTest {
 protected:
  ComissaoMarcada Comissao(std::int64_t pedido, std::int64_t vendedor, const char* valor, const char* nome) {
    TComissaoPagamento c;
    c.SetCampo("CODPEDIDO", pedido);
    c.SetCampo("DATAEMISSAOPEDIDO", Date(2026, 12, 1));
    c.SetCampo("CODVENDEDOR", vendedor);
    c.SetCampo("CODPRODUTO", 1);
    c.SetCampo("VALORTOTALLIQUIDO", *Currency::Parse("100"));
    c.SetCampo("PERCENTCOMISSAO", 5.0);
    c.SetCampo("VALORCOMISSAO", *Currency::Parse(valor));
    c.SetCampo("COMISSAOPAGA", "N");
    c.SetCampo("TIPOCOMISSAOGERADA", 0);
    c.Insere();
    // The key the server gave, as the commission list would show it.
    const auto codigo = std::stoll(Valor("SELECT max(cop_cd_comissao_pagamento) FROM comissao_pagamento WHERE "
                                         "cop_cd_empresa = " + E()));
    return {codigo, pedido, 0, *Currency::Parse(valor), nome};
  }

  // Another workstation's own batch, run to its end on a thread of its own (its error rethrown here).
  static std::function<void()> OutraEstacao(std::function<void()> trabalho) {
    return [trabalho = std::move(trabalho)] {
      std::exception_ptr erro;
      std::thread outra([&] {
        try {
          trabalho();
        } catch (...) {
          erro = std::current_exception();
        }
      });
      outra.join();
      if (erro) std::rethrow_exception(erro);
    };
  }

  void Configura(std::int64_t conta) {
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocComissao);
    cfg.Comissao().Setcodcontapagcomissao(conta);
    cfg.Comissao().Setcodplanocontapagcomissao(conta ? 1 : 0);
    cfg.Comissao().Setcodcentrocustopagcomissao(conta ? 1 : 0);
    cfg.MontaJsonSecao("COMISSAO");
    cfg.Salva();
  }
};

TEST_F(ComissaoPagamentoTest, OnePaymentMovementForTheSelectionAndDeletionFreesTheOrders) {
  const auto conta = NovaConta("COMISSOES");
  const auto ana = NovaPessoa("ANA"), beto = NovaPessoa("BETO");
  const auto p15 = Pedido(15), p16 = Pedido(16);
  const auto a = Comissao(p15, ana, "5", "ANA");
  const auto b = Comissao(p16, beto, "7.5", "BETO");

  try {
    PagaComissoes({a, b});
    ADD_FAILURE() << "paid without the configuration";
  } catch (const qv::core::AppError& e) {
    EXPECT_NE(e.Mensagem().find("Configuração de pagamento de comissão não preenchida"), std::string::npos);
  }
  EXPECT_EQ(Valor("SELECT count(*) FROM conta_movimento WHERE com_cd_empresa = " + E()), "0");

  Configura(conta);
  const auto movimento = PagaComissoes({a, b}).movimento;
  EXPECT_EQ(Movimentos(), "D 12.50 N PAG. DE COMISSÃO BETO");
  EXPECT_EQ(Valor("SELECT com_fl_doc_origem FROM conta_movimento WHERE com_cd_conta_movimento = " +
                  std::to_string(movimento)),
            "O");
  EXPECT_EQ(Linhas("SELECT cop_fl_comissaopaga || ' ' || (cop_cd_conta_movimento = " + std::to_string(movimento) +
                   ") FROM comissao_pagamento WHERE cop_cd_empresa = " + E() + " ORDER BY 1"),
            "S true\nS true");

  // A return's negative entry refuses the deletion; open entries go, and an order keeping a paid
  // entry stays generated (freed, it would earn that paid commission twice).
  const auto c = Comissao(p15, ana, "3", "ANA");
  const auto devolucao = Comissao(p16, beto, "-2", "BETO");
  EXPECT_THROW(ExcluiComissoes({c, devolucao}), qv::core::AppError);
  EXPECT_EQ(Valor("SELECT count(*) FROM comissao_pagamento WHERE cop_cd_empresa = " + E()), "4");
  ExcluiComissoes({c});
  EXPECT_EQ(Valor("SELECT count(*) FROM comissao_pagamento WHERE cop_cd_empresa = " + E()), "3");
  EXPECT_EQ(Linhas("SELECT ped_cd_numero || ped_fl_geroucomissao FROM pedido WHERE ped_cd_empresa = " + E() +
                   " ORDER BY 1"),
            "15S\n16S");
  // With no entry left, the order is free again.
  const auto d = Comissao(p16, beto, "1", "BETO");
  Insere("DELETE FROM comissao_pagamento WHERE cop_cd_pedido = " + std::to_string(p16) +
         " AND cop_fl_comissaopaga = 'S'");
  Insere("DELETE FROM comissao_pagamento WHERE cop_vl_comissao < 0 AND cop_cd_empresa = " + E());
  ExcluiComissoes({d});
  EXPECT_EQ(Linhas("SELECT ped_cd_numero || ped_fl_geroucomissao FROM pedido WHERE ped_cd_empresa = " + E() +
                   " ORDER BY 1"),
            "15S\n16N");
}

// Two workstations on the same commission list: while one deletes its marked entries, the other
// pays one of them. The paid entry stays with its money and its order keeps "generated", so that
// order never generates its commission again; the other order is freed.
TEST_F(ComissaoPagamentoTest, DeletingFreesOnlyTheOrdersWhoseEntriesItDeleted) {
  Configura(NovaConta("COMISSOES"));
  const auto ana = NovaPessoa("ANA");
  const auto p30 = Pedido(30), p31 = Pedido(31);
  const auto x = Comissao(p30, ana, "4", "ANA");
  const auto y = Comissao(p31, ana, "6", "ANA");
  qv::core::teste::GatewayGravador intercala;
  intercala.antesDoComite = OutraEstacao([&] { PagaComissoes({y}); });
  ExcluiComissoes({x, y});
  EXPECT_EQ(Linhas("SELECT cop_cd_pedido = " + std::to_string(p31) + " AND cop_fl_comissaopaga = 'S' "
                   "FROM comissao_pagamento WHERE cop_cd_empresa = " + E()),
            "True");
  EXPECT_EQ(Movimentos(), "D 6.00 N PAG. DE COMISSÃO ANA");
  EXPECT_EQ(Linhas("SELECT ped_cd_numero || ped_fl_geroucomissao FROM pedido WHERE ped_cd_empresa = " + E() +
                   " ORDER BY 1"),
            "30N\n31S");
}

// Two workstations pay the same entries. The one whose list is older learns what the other paid and
// pays only the rest; when the other pays between this payment's read and its batch, the batch's
// lock refuses it whole and nothing is paid twice.
TEST_F(ComissaoPagamentoTest, TwoWorkstationsPayingTheSameEntriesPayEachOnce) {
  Configura(NovaConta("COMISSOES"));
  const auto ana = NovaPessoa("ANA"), beto = NovaPessoa("BETO");
  const auto x = Comissao(Pedido(40), ana, "4", "ANA");
  const auto y = Comissao(Pedido(41), beto, "6", "BETO");
  const auto z = Comissao(Pedido(42), ana, "2.5", "ANA");

  // Between the read and the batch: the other workstation's whole payment of y.
  {
    qv::core::teste::GatewayGravador intercala;
    intercala.antesDoComite = OutraEstacao([&] { PagaComissoes({y}); });
    EXPECT_ANY_THROW(PagaComissoes({x, y}));
  }
  EXPECT_NE(mensagens_.find("Comissões pagas ou excluídas em outra estação enquanto este pagamento era gravado"),
            std::string::npos)
      << mensagens_;
  EXPECT_EQ(Movimentos(), "D 6.00 N PAG. DE COMISSÃO BETO");

  // The same marked list again: y stays out and is named, x and z are paid for their own sum.
  const auto pagamento = PagaComissoes({x, y, z});
  EXPECT_EQ(pagamento.total, *Currency::Parse("6.5"));
  ASSERT_EQ(pagamento.foraDoPagamento.size(), 1u);
  EXPECT_EQ(pagamento.foraDoPagamento[0].codigo, y.codigo);
  EXPECT_EQ(AvisoForaDoPagamento(pagamento.foraDoPagamento),
            "Comissão já paga ou excluída em outra estação, deixada fora deste pagamento: " +
                std::to_string(y.codigo) + " (BETO, R$ 6,00).");
  EXPECT_EQ(Linhas("SELECT com_fl_tipo || ' ' || to_char(com_vl_conta_movimento, 'FM9990.00') FROM conta_movimento "
                   "WHERE com_cd_empresa = " + E() + " ORDER BY com_cd_conta_movimento"),
            "D 6.00\nD 6.50");
  EXPECT_EQ(Linhas("SELECT cop_cd_conta_movimento = " + std::to_string(pagamento.movimento) +
                   " FROM comissao_pagamento WHERE cop_cd_empresa = " + E() + " ORDER BY cop_cd_comissao_pagamento"),
            "True\nFalse\nTrue");

  // Everything marked was paid already: refused, naming the entries, and nothing written.
  try {
    PagaComissoes({x, z});
    ADD_FAILURE() << "paid entries were paid again";
  } catch (const qv::core::AppError& e) {
    EXPECT_NE(e.Mensagem().find("Nenhuma comissão foi paga"), std::string::npos) << e.Mensagem();
    EXPECT_NE(e.Mensagem().find(std::to_string(z.codigo) + " (ANA, R$ 2,50)"), std::string::npos) << e.Mensagem();
  }
  EXPECT_EQ(Valor("SELECT count(*) FROM conta_movimento WHERE com_cd_empresa = " + E()), "2");
}

// Cash and term percentages of a whole table, a product's row of a per-product table, an item no
// row covers (0, still listed), a cancelled order and one outside the period left out.
TEST_F(ComissaoPagamentoTest, GenerationRecordsThePreviewedPeriodOnceAndRefusesItAgain) {
  const auto ana = Vendedor("ANA", 1, "5", "3");
  const auto beto = Vendedor("BETO", 2);
  const auto p1 = Produto("CANETA", 9001), p2 = Produto("CADERNO", 9002);
  ProdutoNaTabela(beto, p1, "2.5", "4");
  Venda(101, ana, "2026-11-03", 0, {{p1, "100.00"}, {p2, "33.33"}});
  Venda(102, ana, "2026-11-30", 1, {{p1, "200.00"}});
  Venda(103, beto, "2026-11-15", 0, {{p1, "1234.56"}, {p2, "50.00"}});
  Venda(104, beto, "2026-11-16", 0, {{p1, "80.00"}}, "C");
  Venda(105, ana, "2026-12-01", 0, {{p1, "70.00"}});

  auto previa = [&](const Date& inicio, const Date& fim) {
    qv::reports::TConsulta c;
    c.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, qv::core::Variant(empresa_));
    c.SetFiltroView("DATAEMISSAO", qv::core::ftDate, qv::core::tcBetween, qv::core::Variant(inicio),
                    qv::core::Variant(fim));
    c.SetFiltroView("VALORLIQUIDOITEM", qv::core::ftCurrency, qv::core::tcMaiorQue, qv::core::Variant(Currency()));
    qv::data::DataSet ds;
    c.PagamentoComissao(ds);
    std::string linhas;
    for (ds.First(); !ds.Eof(); ds.Next())
      linhas += ds.FieldByName("NOMEVENDEDOR").AsString() + " " + ds.FieldByName("NUMEROPEDIDO").AsString() + " " +
                ds.FieldByName("AVISTAAPRAZO").AsString() + " " + ds.FieldByName("VALORLIQUIDOITEM").AsCurrency().Formata() +
                " " + ds.FieldByName("COMISSAO").AsCurrency().Formata() + "\n";
    return linhas;
  };
  const Date inicio(2026, 11, 1), fim(2026, 11, 30);
  EXPECT_EQ(previa(inicio, fim),
            "ANA 101 A 100,00 5,00\nANA 101 A 33,33 1,67\nANA 102 P 200,00 6,00\n"
            "BETO 103 A 1.234,56 30,86\nBETO 103 A 50,00 0,00\n");

  qv::reports::TConsulta().InsereComissaoPagamento(empresa_, qv::core::UsuarioLogado(), inicio, fim, 0);
  const std::string entradas =
      "SELECT p.ped_cd_numeropedido || ' ' || to_char(c.cop_vl_comissao, 'FM9990.00') || ' ' || c.cop_fl_comissaopaga FROM "
      "comissao_pagamento c JOIN pedido p ON p.ped_cd_pedido = c.cop_cd_pedido WHERE c.cop_cd_empresa = " + E() +
      " ORDER BY 1";
  EXPECT_EQ(Linhas(entradas), "101 1.67 N\n101 5.00 N\n102 6.00 N\n103 0.00 N\n103 30.86 N");
  EXPECT_EQ(Linhas("SELECT ped_cd_numeropedido || ped_fl_geroucomissao FROM pedido WHERE ped_cd_empresa = " + E() +
                   " ORDER BY 1"),
            "101S\n102S\n103S\n104N\n105N");
  EXPECT_EQ(previa(inicio, fim), "");

  // The same period again is refused, and nothing more is written.
  try {
    qv::reports::TConsulta().InsereComissaoPagamento(empresa_, qv::core::UsuarioLogado(), inicio, fim, 0);
    ADD_FAILURE() << "a generated period was generated again";
  } catch (const std::exception&) {
    // The server's reason reaches the user through the notifier.
    EXPECT_NE(mensagens_.find("Comissão do período já gerada anteriormente. Não é possível gerar novamente!"),
              std::string::npos)
        << mensagens_;
  }
  EXPECT_EQ(Valor("SELECT count(*) FROM comissao_pagamento WHERE cop_cd_empresa = " + E()), "5");

  // Deleting an order's open entries frees it: a longer period of its seller then records it and
  // the seller's December order; the other seller has nothing new and is refused.
  const auto codigo101 = Linhas("SELECT cop_cd_comissao_pagamento FROM comissao_pagamento c JOIN pedido p ON "
                                "p.ped_cd_pedido = c.cop_cd_pedido WHERE p.ped_cd_numeropedido = 101 AND "
                                "c.cop_cd_empresa = " + E() + " ORDER BY 1");
  const auto pedido101 = std::stoll(Valor("SELECT ped_cd_pedido FROM pedido WHERE ped_cd_numeropedido = 101 AND "
                                          "ped_cd_empresa = " + E()));
  std::vector<ComissaoMarcada> marcadas;
  for (std::size_t i = 0, j; i < codigo101.size(); i = j + 1) {
    j = codigo101.find('\n', i);
    if (j == std::string::npos) j = codigo101.size();
    marcadas.push_back({std::stoll(codigo101.substr(i, j - i)), pedido101, 0, *Currency::Parse("1"), "ANA"});
  }
  ASSERT_EQ(marcadas.size(), 2u);
  ExcluiComissoes(marcadas);
  EXPECT_EQ(Valor("SELECT count(*) FROM comissao_pagamento WHERE cop_cd_empresa = " + E()), "3");
  qv::reports::TConsulta().InsereComissaoPagamento(empresa_, qv::core::UsuarioLogado(), inicio, Date(2026, 12, 31),
                                                   ana);
  EXPECT_EQ(Linhas(entradas), "101 1.67 N\n101 5.00 N\n102 6.00 N\n103 0.00 N\n103 30.86 N\n105 3.50 N");
  EXPECT_THROW(qv::reports::TConsulta().InsereComissaoPagamento(empresa_, qv::core::UsuarioLogado(), inicio,
                                                                Date(2026, 12, 31), beto),
               std::exception);

  // The commission report over what was recorded: per seller, and every entry.
  qv::reports::TConsulta sintetico, analitico;
  for (auto* q : {&sintetico, &analitico})
    q->SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, qv::core::Variant(empresa_));
  qv::data::DataSet ds;
  ASSERT_TRUE(sintetico.Rel_Relacao_Comissao_Sintetico(ds));
  std::set<std::string> somas;
  for (ds.First(); !ds.Eof(); ds.Next())
    somas.insert(ds.FieldByName("VENDEDOR").AsString() + " " + ds.FieldByName("COMISSAOPAGA").AsString() + " " +
                 ds.FieldByName("VALORCOMISSAO").AsCurrency().Formata());
  EXPECT_EQ(somas, (std::set<std::string>{"ANA N 16,17", "BETO N 30,86"}));
  qv::data::DataSet entradasRelatorio;
  ASSERT_TRUE(analitico.Rel_Relacao_Comissao_Analitico(entradasRelatorio));
  EXPECT_EQ(entradasRelatorio.RecordCount(), 6);
}

}  // namespace
}  // namespace qv::finance::teste
