// The service order's reversal on the local application server: exactly what its receipt wrote is
// undone (another document's movement of the same number untouched), in one batch, and never twice
// nor once an NF-e or NFS-e was made from it.
#include "sales/AcoesOrdemServico.h"

#include "sales/OrdemServico.h"
#include "sales/tests/FaturamentoTeste.h"

namespace qv::vendas::teste {
namespace {

class AcoesOrdemServicoTest : public FaturamentoPedidoTest {
 protected:
  void SetUp() override {
    FaturamentoPedidoTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    RegistraClassesOrdemServico();
  }
  // An order of 100.00 billed with 60.00 cash and a 2-instalment card of 40.00.
  std::int64_t Faturada(int numero) {
    const auto k = OrdemServico("100.00", numero);
    TRecebimento r(PerfilOrdemServico());
    r.contaDinheiro = {conta_, 11, 12};
    r.Abre(k, false);
    r.SetDinheiro(R("60.00"));
    r.IncluiCartao(adm_, qv::data::Date(2026, 12, 18), 2, "A1", R("40.00"));
    r.GravarRecebimento();
    return k;
  }
  std::string Movimentos(std::int64_t k) {
    // In the texts' order: keys come from each server's block of its network's count, so they tell no
    // row's turn apart from another's drawn elsewhere.
    return Valor("SELECT string_agg(m, ' ' ORDER BY m) FROM (SELECT com_fl_doc_origem || com_fl_tipo || "
                 "com_fl_estornado || ':' || trim_scale(com_vl_conta_movimento) AS m FROM conta_movimento "
                 "WHERE " + DaEmpresa("com_cd_doc_origem", k) + ") s");
  }
  std::string Cartoes(std::int64_t k) {
    return Valor("SELECT string_agg(car_fl_status || ':' || trim_scale(car_vl_recebido), ' ' ORDER BY car_fl_status) "
                 "FROM cartao WHERE " + DaEmpresa("car_cd_documento", k));
  }
  std::string Recusa(std::int64_t k) {
    qv::core::TClasseBase o("TOrdemServico");
    o.Read(std::to_string(k));
    return RecusaEstornarOrdemServico(o);
  }
};

TEST_F(AcoesOrdemServicoTest, ReversalUndoesCashAndCardToTheCentAndOnlyOnce) {
  const auto k = Faturada(901);
  ASSERT_EQ(EstadoOrdemServico(k), "FRtrue");
  // A sales order's cash receipt that carries the same document number.
  Owner("INSERT INTO conta_movimento (com_ds_conta_movimento, com_fl_tipo, com_vl_conta_movimento, com_cd_conta, "
        "com_fl_doc_origem, com_cd_doc_origem, com_fl_estornado, com_dt_conta_movimento, com_cd_empresa) VALUES "
        "('REC. DINHEIRO PEDIDO', 'C', 7.35, " + std::to_string(conta_) + ", 'D', " + std::to_string(k) +
        ", 'N', current_date, " + std::to_string(empresa_) + ")");
  const std::string cartoesAntes = Cartoes(k);
  EXPECT_EQ(Recusa(k), "");
  EstornaOrdemServico(k);

  EXPECT_EQ(Movimentos(k), "DCN:7.35 DCS:60 DDS:60") << "the order's own movement reversed, the other untouched";
  EXPECT_NE(cartoesAntes, Cartoes(k));
  EXPECT_EQ(Valor("SELECT string_agg(car_fl_status, '') FROM cartao WHERE " + DaEmpresa("car_cd_documento", k)), "BB");
  EXPECT_EQ(Valor("SELECT string_agg(DISTINCT car_ds_motivobaixa, '') FROM cartao WHERE " +
                  DaEmpresa("car_cd_documento", k)),
            "Estorno de Ordem de Serviço");
  EXPECT_EQ(LinhasOrdemServico(k), "");
  EXPECT_TRUE(RegistrosRecebimento("TOrdemServico", k).empty());
  EXPECT_EQ(Valor("SELECT ors_fl_status || ors_fl_statusfinanceiro || (ors_dt_recebimento IS NULL)::text FROM "
                  "ordem_servico WHERE ors_cd_ordem_servico = " + std::to_string(k)),
            "ANtrue");
  // A second reversal, as from a workstation whose list still shows it billed.
  try {
    EstornaOrdemServico(k);
    ADD_FAILURE() << "reversed twice";
  } catch (const qv::core::AppError& e) {
    EXPECT_NE(std::string(e.what()).find("Ordem de Serviço ainda não foi recebida. Estorno não permitido."),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(Movimentos(k), "DCN:7.35 DCS:60 DDS:60");
}

TEST_F(AcoesOrdemServicoTest, ReversalRefusedOnceANoteWasMadeOrAReceivableReceived) {
  const auto k = Faturada(902);
  Owner("UPDATE ordem_servico SET ors_cd_codnfse = 77 WHERE ors_cd_ordem_servico = " + std::to_string(k));
  EXPECT_EQ(Recusa(k), "Ordem de Serviço já gerou NF-e ou NFS-e. Estorno não permitido.");
  EXPECT_THROW(EstornaOrdemServico(k), qv::core::AppError);
  // The guard of the batch sees the link too, whatever the caller read before.
  EXPECT_THROW(Owner("SELECT ordem_servico_confere_status(" + std::to_string(k) + ", 'ESTORNAR')"), std::exception);
  Owner("UPDATE ordem_servico SET ors_cd_codnfse = NULL WHERE ors_cd_ordem_servico = " + std::to_string(k));

  // A card instalment received meanwhile: nothing is reversed.
  Owner("UPDATE cartao SET car_fl_status = 'R' WHERE car_cd_cartao = (SELECT min(car_cd_cartao) FROM cartao WHERE " +
        DaEmpresa("car_cd_documento", k) + ")");
  try {
    EstornaOrdemServico(k);
    ADD_FAILURE() << "reversed over money received";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Erro ao estornar Ordem de Serviço, tente novamente!");
  }
  EXPECT_EQ(Movimentos(k), "DCN:60") << "nothing reversed";
  EXPECT_EQ(EstadoOrdemServico(k), "FRtrue");
  EXPECT_EQ(LinhasOrdemServico(k).empty(), false);
}

}  // namespace
}  // namespace qv::vendas::teste
