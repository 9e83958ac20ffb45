// The commission window against the real server: a document marked as a whole, the payment of the
// selection as one movement, paid entries refused, and the deletion of open ones.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPointer>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/comissoes/Form_Movimento_ComissaoPagamento.h"
#include "finance/tests/ComissaoTeste.h"
#include "finance/tests/FotoJanela.h"

namespace qv::finance::teste {
namespace {

using qv::data::Currency;
using qv::data::Date;

class PermiteTudoComissao : public qv::core::gui::IPermissao {
 public:
  bool VerificaPermissao(std::string_view, std::string_view, bool) override { return true; }
};

class Form_ComissaoPagamentoTest : public ComissaoDbTest {
 protected:
  void SetUp() override {
    ComissaoDbTest::SetUp();
    if (IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<PermiteTudoComissao>());
    RegistraJanelasFinanceiro();
    QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
  }
  // Through the class, so its key comes from the same rule as the program's.
  void Comissao(std::int64_t pedido, std::int64_t vendedor, const char* valor) {
    TComissaoPagamento c;
    c.SetCampo("CODPEDIDO", pedido);
    c.SetCampo("DATAEMISSAOPEDIDO", Date::Hoje());
    c.SetCampo("CODVENDEDOR", vendedor);
    c.SetCampo("CODPRODUTO", 1);
    c.SetCampo("VALORTOTALLIQUIDO", *Currency::Parse("100"));
    c.SetCampo("PERCENTCOMISSAO", 5.0);
    c.SetCampo("VALORCOMISSAO", *Currency::Parse(valor));
    c.SetCampo("COMISSAOPAGA", "N");
    c.SetCampo("TIPOCOMISSAOGERADA", 0);
    c.Insere();
  }
};

TEST_F(Form_ComissaoPagamentoTest, MarksAWholeDocumentPaysTheSelectionOnceAndDeletesOpenEntries) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Movimento_ComissaoPagamento"));
  const auto conta = NovaConta("COMISSOES");
  const auto vendedor = std::stoll(Insere("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, "
                                          "pes_fl_funcionario) VALUES ('VENDEDORA', " + E() + ", " + E() +
                                          ", 'S') RETURNING pes_cd_pessoa"));
  const auto p15 = Pedido(15), p16 = Pedido(16);
  Comissao(p15, vendedor, "5");
  Comissao(p15, vendedor, "2.5");
  Comissao(p16, vendedor, "7");
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(empresa_, qv::app::tpDocComissao);
  cfg.Comissao().Setcodcontapagcomissao(conta);
  cfg.Comissao().Setcodplanocontapagcomissao(1);
  cfg.Comissao().Setcodcentrocustopagcomissao(1);
  cfg.MontaJsonSecao("COMISSAO");
  cfg.Salva();

  QPointer<TForm_Movimento_ComissaoPagamento> j(new TForm_Movimento_ComissaoPagamento);
  j->resize(1024, 640);
  j->show();
  QApplication::processEvents();
  j->Vendedor()->setCurrentIndex(j->Vendedor()->findData(QVariant::fromValue<qlonglong>(vendedor)));
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 3);
  EXPECT_EQ(j->TextoConsultado().toStdString(), "Consultado: R$ 14,50");
  ASSERT_TRUE(j->cdsPesquisa.Locate("NUMEROPEDIDO_STR", {qv::core::Variant("Ped - 15")}));
  j->MarcaAtual();
  EXPECT_EQ(j->QtdSelecionados(), 2);
  EXPECT_EQ(j->TextoSelecionado().toStdString(), "Selecionado: R$ 7,50");
  FotoJanela(*j, "comissao_pagamento_1024.png");

  ui_->clear();
  ui_->answer(false);  // no receipt
  j->PagarComissao();
  EXPECT_EQ(Movimentos(), "D 7.50 N PAG. DE COMISSAO VENDEDORA");
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 1);  // the open ones left

  // The paid ones cannot be marked; the open one is deleted and frees its order.
  j->StatusComissao()->setCurrentIndex(1);
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 2);
  ui_->clear();
  j->MarcaAtual();
  EXPECT_EQ(ui_->boxes().back().text.toStdString(), "Só é permitido selecionar comissões em aberto");
  j->StatusComissao()->setCurrentIndex(0);
  ASSERT_TRUE(j->Pesquisar());
  j->MarcaTodos();
  j->BT_EXCLUIRClick();
  EXPECT_EQ(Valor("SELECT count(*) FROM comissao_pagamento WHERE cop_cd_empresa = " + E()), "2");
  EXPECT_EQ(Linhas("SELECT ped_cd_numero || ped_fl_geroucomissao FROM pedido WHERE ped_cd_empresa = " + E() +
                   " ORDER BY 1"),
            "15S\n16N");
  j->close();
}

}  // namespace
}  // namespace qv::finance::teste
