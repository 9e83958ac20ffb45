// The transfer NF-e of an inbound invoice's items built in a program that links no widget library,
// against the local application server: the builder asks its questions of the answers the test
// gives, and the built note, field by field, is the one the NF-e window opens on after the transfer
// window's "Gerar NF-e" (the golden file its test holds the window to; the run's keys and clock
// readings masked).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fiscal/nfe/modelo/ConstrutorNFe.h"
#include "fiscal/nfe/modelo/NFeEmMontagem.h"
#include "fiscal/nfe/modelo/RespostasMontagem.h"
#include "fiscal/nfe/modelo/tests/NotaEmTexto.h"
#include "purchases/ProdutoTransferenciaNotaEntrada.h"
#include "purchases/tests/ComprasTeste.h"

namespace qv::compras {
namespace {

using namespace qv::compras::teste;

class NFeTransferenciaSemJanelaTest : public ComprasDbTest {
 protected:
  // The records the transfer window's test saves: rice 2, then rice 1 and beans 2, at the invoice's
  // unit value 2; their keys in the order saved.
  std::vector<std::int64_t> Registros() {
    EXPECT_EQ(transferencias::Incluir({{a_, 3, 2, 2.0, nota_, 1}}), 1);
    EXPECT_EQ(transferencias::Incluir({{a_, 1, 1, 2.0, nota_, 1}, {b_, 2, 2, 2.0, nota_, 2}}), 2);
    std::vector<std::int64_t> codigos;
    for (const auto& linha : qvtest::ownerSql(*env_, "SELECT pte_cd_transferencia FROM produto_transferencia_notaentrada "
                                                     "WHERE pte_cd_empresa = " + e_ + " ORDER BY 1"))
      codigos.push_back(std::stoll(linha[0]));
    return codigos;
  }
};

TEST_F(NFeTransferenciaSemJanelaTest, AnInboundInvoicesTransferBecomesTheSameNoteAsOnTheWindowsPath) {
  TransferenciaPreparada();
  const auto codigos = Registros();
  ASSERT_EQ(codigos.size(), 3u);
  qv::nfe::TRespostasSemJanela respostas;
  qv::nfe::TNFeEmMontagem m;
  ASSERT_TRUE(MontaNFeTransferenciaNotaEntrada(codigos, m, respostas)) << respostas.avisos << mensagens_;
  EXPECT_EQ(respostas.avisos, "") << "a transfer of goods in stock asks nothing";
  // The number the NF-e window gives a new note when it opens on it: the series' next (10 is in use).
  ASSERT_TRUE(qv::nfe::NumeraNovaNFe(m.cdsDados, 1));
  EXPECT_EQ(m.cdsDados.FieldByName("NUMERONFE").AsInteger(), 11);
  // The transfer CFOP (key 265) on every item; rice's tax quantity by its factor: 2 × 12 = 24.
  EXPECT_EQ(m.cdsItens.RecordCount(), 3);
  m.cdsItens.First();
  EXPECT_EQ(m.cdsItens.FieldByName("QUANTIDADETRIBUTADA").AsFloat(), 24);
  qv::nfe::teste::ComparaComGolden(QV_COMPRAS_NFE_DATA, "transferencia-nota-entrada.txt", qv::nfe::teste::NotaEmTexto(m));
}

TEST_F(NFeTransferenciaSemJanelaTest, NoRecordIsRefusedBeforeAnyNoteIsBuilt) {
  qv::nfe::TRespostasSemJanela respostas;
  qv::nfe::TNFeEmMontagem m;
  try {
    MontaNFeTransferenciaNotaEntrada({}, m, respostas);
    ADD_FAILURE() << "a note was built from no record";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Informe um registro de transferência para continuar!"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(m.cdsItens.Active() ? m.cdsItens.RecordCount() : 0, 0);
}

}  // namespace
}  // namespace qv::compras
