// Commission payment against the real server: the configuration required, one "O" debit for the
// selection named after the last seller, the entries marked paid with its key; deletion refused
// for a return's entry, and otherwise freeing the sales orders for a new generation.
#include "app/configuracao/EmpresaConfiguracao.h"
#include "finance/pagar/ComissaoPagamento.h"
#include "finance/tests/ComissaoTeste.h"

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
  const auto movimento = PagaComissoes({a, b});
  EXPECT_EQ(Movimentos(), "D 12.50 N PAG. DE COMISSAO BETO");
  EXPECT_EQ(Valor("SELECT com_fl_doc_origem FROM conta_movimento WHERE com_cd_conta_movimento = " +
                  std::to_string(movimento)),
            "O");
  EXPECT_EQ(Linhas("SELECT cop_fl_comissaopaga || ' ' || (cop_cd_conta_movimento = " + std::to_string(movimento) +
                   ") FROM comissao_pagamento WHERE cop_cd_empresa = " + E() + " ORDER BY 1"),
            "S true\nS true");

  // A return's negative entry refuses the deletion; open entries go and free their orders.
  const auto c = Comissao(p15, ana, "3", "ANA");
  const auto devolucao = Comissao(p16, beto, "-2", "BETO");
  EXPECT_THROW(ExcluiComissoes({c, devolucao}), qv::core::AppError);
  EXPECT_EQ(Valor("SELECT count(*) FROM comissao_pagamento WHERE cop_cd_empresa = " + E()), "4");
  ExcluiComissoes({c});
  EXPECT_EQ(Valor("SELECT count(*) FROM comissao_pagamento WHERE cop_cd_empresa = " + E()), "3");
  EXPECT_EQ(Linhas("SELECT ped_cd_numero || ped_fl_geroucomissao FROM pedido WHERE ped_cd_empresa = " + E() +
                   " ORDER BY 1"),
            "15N\n16S");
}

}  // namespace
}  // namespace qv::finance::teste
