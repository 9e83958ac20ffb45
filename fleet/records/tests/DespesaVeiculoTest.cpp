// Vehicle expenses against the local application server and PostgreSQL: the use-and-consumption
// ledger lines each save writes (kind 3, leaving the main location, the expense's key as the
// document), the payable written in the same batch, and the company walls. Expected ledger lines
// follow the ledger's rule: a change is a counter-line of the line as read, then the new line.
#include "fleet/records/DespesaVeiculo.h"

#include "fleet/records/tests/FrotaTeste.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "reports/Consulta.h"

namespace qv::frota::teste {
namespace {

using qv::data::Date;

class DespesaVeiculoTest : public FrotaDbTest {
 protected:
  void SetUp() override {
    FrotaDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    veiculo_ = Veiculo("ABC-1D23", "CAVALO DESPESAS");
    fornecedor_ = std::stoll(Pessoa("OFICINA DESPESAS", "pes_fl_fornecedor"));
    autorizador_ = std::stoll(Pessoa("GERENTE FROTA", "pes_fl_funcionario"));
    principal_ = NovoLocal("PRINCIPAL", "S");
    a_ = Produto("FILTRO DE AR");
    b_ = Produto("OLEO 15W40");
    Entra(a_, 10);
    Entra(b_, 10);
  }

  std::string Owner(const std::string& sql) {
    const auto linhas = qvtest::ownerSql(*env_, sql);
    return linhas.empty() || linhas[0].empty() ? std::string() : linhas[0][0];
  }
  std::int64_t NovoLocal(const std::string& nome, const char* principal) {
    return std::stoll(Owner("INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, "
                            "loe_fl_ativo) VALUES ('" + nome + "', '" + principal + "', " + std::to_string(empresa_) +
                            ", 'S') RETURNING loe_cd_local_estoque"));
  }
  // A use-and-consumption product (type 7) of the test's network.
  std::int64_t Produto(const std::string& nome) {
    return std::stoll(Owner("INSERT INTO produto (pro_ds_nome, pro_cd_tipo, pro_vl_custo, pro_cd_rede) VALUES ('" +
                            nome + "', 7, 12.345, " + std::to_string(rede_) + ") RETURNING pro_cd_produto"));
  }
  // Use-and-consumption stock bought in (kind 0), its balance kept by the server.
  void Entra(std::int64_t produto, double q, std::int64_t local = 0) {
    Owner("INSERT INTO estoque_movimento_uso_consumo (emu_cd_produto, emu_cd_local_estoque, "
          "emu_vl_quantidade_movimentada, emu_cd_tipo_doc_origem, emu_cd_documento_origem, emu_dt_documento_origem, "
          "emu_cd_usuario, emu_cd_maquina) VALUES (" + std::to_string(produto) + ", " +
          std::to_string(local ? local : principal_) + ", " + std::to_string(q) + ", 0, 0, CURRENT_DATE, 1, 1)");
  }
  // The expense's ledger lines of a product, in the order written (kind 3, its key as the document).
  std::string Linhas(std::int64_t produto, std::int64_t despesa) {
    return Valor("SELECT coalesce(string_agg(trim_scale(emu_vl_quantidade_movimentada)::text, ' ' ORDER BY "
                 "emu_cd_movimento_uso_consumo), '') FROM estoque_movimento_uso_consumo WHERE emu_cd_produto = " +
                 std::to_string(produto) + " AND emu_cd_tipo_doc_origem = 3 AND emu_cd_documento_origem = " +
                 std::to_string(despesa) + " AND emu_cd_local_estoque = " + std::to_string(principal_));
  }
  std::string Diferencas() {
    return Owner("SELECT coalesce(string_agg(saldo || ' ' || coalesce(codproduto, 0), '; '), '') FROM "
                 "verifica_saldos_estoque(" + std::to_string(empresa_) + ")");
  }

  static std::shared_ptr<TVeiculoDespesaProduto> Linha(std::int64_t produto, double q) {
    auto l = std::make_shared<TVeiculoDespesaProduto>();
    l->SetCampo("CODPRODUTO", produto);
    l->SetCampo("QUANTIDADE", q);
    l->SetCampo("VALORUNITARIO", 12.345);
    l->SetCampo("VALORLIQUIDO", 12.35 * q);
    return l;
  }
  void Preenche(TVeiculoDespesa& d, std::initializer_list<std::pair<std::int64_t, double>> linhas,
                bool comFornecedor = true) {
    d.SetCampo("CODVEICULO", veiculo_);
    d.SetCampo("PLACAVEICULO", "ABC-1D23");
    d.SetCampo("DATA", Date(2026, 12, 20));
    d.SetCampo("DESCRICAO", "TROCA DE FILTROS");
    d.SetCampo("VALOR", 480.0);
    d.SetCampo("KM", 123456.0);
    d.SetCampo("CODAUTORIZADOR", autorizador_);
    if (comFornecedor) d.SetCampo("CODFORNECEDOR", fornecedor_);
    d.SetCampo("FINALIZADO", "N");
    d.SetCampo("PROPRIO", comFornecedor ? "N" : "S");
    d.SetCampo("MAOOBRA", 100.0);
    d.SetCampo("VALORPRODUTO", 0.0);
    int ordem = 0;
    for (const auto& [p, q] : linhas) {
      auto l = Linha(p, q);
      l->SetCampo("ORDEMITEM", ++ordem);
      d.AddItem(l);
    }
  }
  std::int64_t NovaDespesa(std::initializer_list<std::pair<std::int64_t, double>> linhas) {
    TVeiculoDespesa d;
    Preenche(d, linhas);
    d.Insere();
    return d.GetCampo("CODIGO").TryInt64().value_or(0);
  }

  std::int64_t veiculo_ = 0, fornecedor_ = 0, autorizador_ = 0, principal_ = 0, a_ = 0, b_ = 0;
};

TEST_F(DespesaVeiculoTest, EachSaveMovesTheUseAndConsumptionStockInItsOwnBatch) {
  std::int64_t codigo = 0;
  {
    ContaLotes gw;
    TVeiculoDespesa d;
    Preenche(d, {{a_, 2}, {b_, 1}});
    d.Insere();
    codigo = d.GetCampo("CODIGO").TryInt64().value_or(0);
    EXPECT_EQ(gw.lotes, 1) << "the expense, its lines and its ledger lines are one batch";
  }
  ASSERT_GT(codigo, 0);
  EXPECT_EQ(Linhas(a_, codigo), "-2");
  EXPECT_EQ(Linhas(b_, codigo), "-1");
  EXPECT_EQ(Diferencas(), "");

  // Only a line's quantity changes, the expense's own columns do not: the stock is corrected all the same.
  TVeiculoDespesa d;
  ASSERT_TRUE(d.Read(std::to_string(codigo)));
  ASSERT_EQ(d.GetItensCount(), 2);
  d.GetItens(1)->SetCampo("QUANTIDADE", 3.0);
  d.Atualiza();
  EXPECT_EQ(Linhas(a_, codigo), "-2");
  EXPECT_EQ(Linhas(b_, codigo), "-1 1 -3");
  EXPECT_EQ(Diferencas(), "");

  // The second line goes: its quantity comes back.
  ASSERT_TRUE(d.Read(std::to_string(codigo)));
  ASSERT_EQ(d.GetItensCount(), 2);
  auto primeira = d.Itens().front();
  d.LimpaItens();
  d.AddItem(primeira);
  d.Atualiza();
  EXPECT_EQ(Linhas(b_, codigo), "-1 1 -3 3");
  EXPECT_EQ(Conta("veiculo_despesa_produto WHERE vdp_cd_veiculo_despesa = " + std::to_string(codigo)), 1);

  // Deleted: what was read with it comes back, and its lines go with it.
  ASSERT_TRUE(d.Read(std::to_string(codigo)));
  EXPECT_TRUE(d.Apagar());
  EXPECT_EQ(Linhas(a_, codigo), "-2 2");
  EXPECT_EQ(Linhas(b_, codigo), "-1 1 -3 3");
  EXPECT_EQ(Conta("veiculo_despesa WHERE ved_cd_despesa = " + std::to_string(codigo)), 0);
  EXPECT_EQ(Conta("veiculo_despesa_produto WHERE vdp_cd_veiculo_despesa = " + std::to_string(codigo)), 0);
  EXPECT_EQ(Diferencas(), "");

  // Without product lines nothing moves.
  const auto vazia = NovaDespesa({});
  ASSERT_GT(vazia, 0);
  EXPECT_EQ(Conta("estoque_movimento_uso_consumo WHERE emu_cd_tipo_doc_origem = 3 AND emu_cd_documento_origem = " +
                  std::to_string(vazia)),
            0);
}

TEST_F(DespesaVeiculoTest, ThePayableIsWrittenInTheExpensesBatchAndAFailingOneLeavesNothing) {
  // A payable the payables' own check refuses (no supplier) rolls the whole save back.
  {
    TVeiculoDespesa d;
    Preenche(d, {{a_, 2}}, false);
    dao_->AbreTransacaoWeb();
    bool gravou = true;
    try {
      d.Insere();
      d.IncluiTituloPagar(Date::Hoje().AddDias(30));
      gravou = dao_->ComiteWeb("TVeiculoDespesa");
    } catch (...) {
      gravou = false;
    }
    if (dao_->EmTransacao()) dao_->RollbackWeb();
    EXPECT_FALSE(gravou);
    EXPECT_EQ(Conta("veiculo_despesa WHERE ved_cd_empresa = " + std::to_string(empresa_)), 0);
    EXPECT_EQ(Conta("estoque_movimento_uso_consumo WHERE emu_cd_tipo_doc_origem = 3 AND emu_cd_produto = " +
                    std::to_string(a_)),
              0);
    EXPECT_EQ(Diferencas(), "");
    mensagens_.clear();
  }

  TVeiculoDespesa d;
  Preenche(d, {{a_, 1}});
  dao_->AbreTransacaoWeb();
  d.Insere();
  EXPECT_EQ(d.TituloPagar(), nullptr) << "a new expense has no payable yet";
  const auto vencimento = TVeiculoDespesa::VencimentoProposto(Date(2025, 1, 15));
  EXPECT_EQ(vencimento, Date(2025, 2, 14));
  d.IncluiTituloPagar(vencimento);
  ASSERT_TRUE(dao_->ComiteWeb("TVeiculoDespesa"));
  const auto codigo = d.GetCampo("CODIGO").AsString();

  auto titulo = d.TituloPagar();
  ASSERT_NE(titulo, nullptr);
  EXPECT_EQ(titulo->GetCampo("NUMEROTITULO").AsString(), "ABC-1D23/Km:123456");
  EXPECT_EQ(titulo->GetCampo("CODDOCUMENTO").AsString(), codigo);
  EXPECT_EQ(titulo->GetCampo("TIPODOCUMENTO").AsString(), "1");
  EXPECT_EQ(titulo->GetCampo("CODFORNECEDOR").TryInt64(), fornecedor_);
  EXPECT_EQ(titulo->GetCampo("VENCIMENTO").AsDate(), Date(2025, 2, 14));
  EXPECT_EQ(titulo->GetCampo("STATUS").AsString(), "A");

  // Once paid, the payable keeps its expense.
  Executa({"UPDATE titulo_pagar SET tpg_fl_status = 'P', tpg_fl_pago = 'S' WHERE tpg_cd_documentogerador = " +
           codigo + " AND tpg_fl_tipodocumento = 1"});
  ASSERT_TRUE(d.Read(codigo));
  bool apagou = true;
  try {
    apagou = d.Apagar();
  } catch (...) {
    apagou = false;
  }
  EXPECT_FALSE(apagou);
  mensagens_.clear();
  EXPECT_EQ(Conta("veiculo_despesa WHERE ved_cd_despesa = " + codigo), 1);
  EXPECT_EQ(Linhas(a_, std::stoll(codigo)), "-1");
}

TEST_F(DespesaVeiculoTest, TheTitlesNumberAndDescriptionFitThePayable) {
  struct Caso {
    const char* placa;
    double km;
    const char* numero;
  };
  for (const auto& c : {Caso{"ABC-1D23", 123456, "ABC-1D23/Km:123456"}, Caso{"ABC-1D23", 1234.5, "ABC-1D23/Km:1234.5"},
                        Caso{"ABC-1D23", 123456789012.0, "ABC-1D23/Km:12345678"}, Caso{"", 0, "/Km:0"}})
    EXPECT_EQ(TVeiculoDespesa::NumeroTitulo(c.placa, c.km), c.numero) << c.km;

  // A description of the expense longer than the payable takes is cut, not refused.
  TVeiculoDespesa d;
  Preenche(d, {});
  const std::string longa = std::string(58, 'A') + "ÇÃO E MAIS TEXTO";
  d.SetCampo("DESCRICAO", longa);
  dao_->AbreTransacaoWeb();
  d.Insere();
  d.IncluiTituloPagar(Date::Hoje());
  ASSERT_TRUE(dao_->ComiteWeb("TVeiculoDespesa"));
  EXPECT_EQ(d.TituloPagar()->GetCampo("DESCRICAO").AsString(), std::string(58, 'A') + "ÇÃ");
}

TEST_F(DespesaVeiculoTest, ExpensesAreNumberedAndSeenPerCompany) {
  const auto primeira = NovaDespesa({{a_, 1}});
  const auto segunda = NovaDespesa({});
  auto externo = [&](std::int64_t c) {
    return Valor("SELECT ved_cd_codigo_externo FROM veiculo_despesa WHERE ved_cd_despesa = " + std::to_string(c));
  };
  EXPECT_EQ(externo(primeira), "1");
  EXPECT_EQ(externo(segunda), "2");

  const auto p = std::to_string(primeira), v = std::to_string(veiculo_), e = std::to_string(empresa_);
  // Writes the first company's own session makes; the other company's session tries the same below.
  const std::vector<std::string> escritas = {
      "INSERT INTO veiculo_despesa_produto (vdp_cd_veiculo_despesa, vdp_cd_ordem, vdp_cd_produto, vdp_vl_quantidade, "
      "vdp_vl_valorunitario, vdp_vl_valorliquido) VALUES (" + p + ", 9, " + std::to_string(a_) + ", 1, 1, 1)",
      "INSERT INTO troca_oleo (tro_cd_veiculo, tro_dt_troca, tro_vl_kmveiculo, tro_dt_lancamento) VALUES (" + v +
          ", CURRENT_DATE, 1, CURRENT_DATE)",
      "INSERT INTO multa (mul_cd_veiculo, mul_dt_datamulta, mul_vl_valormulta, mul_cd_empresa) VALUES (" + v +
          ", CURRENT_DATE, 1, " + e + ")"};
  for (const auto& sql : escritas) ASSERT_TRUE(Aceito(sql)) << sql << mensagens_;
  OutraEmpresa();
  {
    auto troca = TrocaEmpresa(empresa_ + 1);
    TVeiculoDespesa outra;
    EXPECT_FALSE(outra.Read(p));
    TVeiculoDespesa busca;
    EXPECT_TRUE(busca.BDToList().empty());
    for (const char* t : {"veiculo_despesa", "veiculo_despesa_produto", "multa", "troca_oleo"}) EXPECT_EQ(Conta(t), 0) << t;
    // Its stock query answers nothing of the first company's.
    qv::data::DataSet estoque;
    qv::reports::TConsulta().EstoqueProdutoUsoConsumo(a_, estoque);
    EXPECT_TRUE(estoque.IsEmpty());

    // Nor may it write under the first company's expense, vehicle or company.
    for (const auto& sql : escritas) {
      EXPECT_FALSE(Aceito(sql)) << sql;
      mensagens_.clear();
    }
    for (const std::string& sql : {"UPDATE veiculo_despesa SET ved_vl_valor = 1 WHERE ved_cd_despesa = " + p,
                                   "UPDATE veiculo_despesa_produto SET vdp_vl_quantidade = 9 WHERE vdp_cd_veiculo_despesa = " + p,
                                   "DELETE FROM veiculo_despesa_produto WHERE vdp_cd_veiculo_despesa = " + p,
                                   "DELETE FROM multa WHERE mul_cd_veiculo = " + v})
      Aceito(sql);
    mensagens_.clear();
  }
  // Back in the first company, its rows are as they were.
  EXPECT_EQ(Valor("SELECT trim_scale(ved_vl_valor)::text FROM veiculo_despesa WHERE ved_cd_despesa = " + p), "480");
  EXPECT_EQ(Valor("SELECT string_agg(trim_scale(vdp_vl_quantidade)::text, ' ') FROM veiculo_despesa_produto "
                  "WHERE vdp_cd_veiculo_despesa = " + p),
            "1 1");
  EXPECT_EQ(Conta("multa WHERE mul_cd_veiculo = " + v), 1);
  EXPECT_EQ(Conta("troca_oleo WHERE tro_cd_veiculo = " + v), 1);
}

TEST_F(DespesaVeiculoTest, TheProductsStockIsTheMainLocationsUseAndConsumptionStock) {
  const auto outro = NovoLocal("DEPOSITO", "N");
  const auto c = Produto("PALHETA");
  Entra(c, 5);
  Entra(c, 7, outro);
  qv::data::DataSet estoque;
  qv::reports::TConsulta().EstoqueProdutoUsoConsumo(c, estoque);
  EXPECT_EQ(estoque.RecordCount(), 2);
  EXPECT_DOUBLE_EQ(EstoquePrincipalUsoConsumo(estoque), 5);

  // The window's figure: what the open expense's lines hold is taken off, what it held when read is
  // given back (the stock already reflects it).
  TSaldoLinhasDespesa saldo;
  saldo.Reinicia();
  EXPECT_DOUBLE_EQ(saldo.Disponivel(c, 5), 5);
  saldo.Adiciona(c, 3);
  EXPECT_DOUBLE_EQ(saldo.Disponivel(c, 5), 2);
  saldo.Retira(c, 3);
  EXPECT_DOUBLE_EQ(saldo.Disponivel(c, 5), 5);
  saldo.Reinicia({{c, 3}});  // an expense of 3 reopened over a stock now at 2
  EXPECT_DOUBLE_EQ(saldo.Disponivel(c, 2), 2);
  saldo.Retira(c, 3);
  EXPECT_DOUBLE_EQ(saldo.Disponivel(c, 2), 5);

  // None in the main location: none to offer.
  const auto d = Produto("SO DEPOSITO");
  Entra(d, 4, outro);
  qv::reports::TConsulta().EstoqueProdutoUsoConsumo(d, estoque);
  EXPECT_DOUBLE_EQ(EstoquePrincipalUsoConsumo(estoque), 0);
}

}  // namespace
}  // namespace qv::frota::teste
