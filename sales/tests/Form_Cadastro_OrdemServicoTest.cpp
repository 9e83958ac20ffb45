// "Ordem de Serviço" headless against the local application server, its search page: every order
// listed at opening, "Filtrar" switching to the open orders of the last 15 days, the filters that
// exclude each other, the message of a filter without its value, and the states as the list shows
// them.
#include "sales/janelas/Form_Cadastro_OrdemServico.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>

#include "core/data/GatewaySQL.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "sales/OrdemServico.h"
#include "sales/tests/JanelaVendaTeste.h"

namespace qv::vendas {
namespace {

using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Date;
using qv::data::Variant;

class Form_Cadastro_OrdemServicoTest : public teste::JanelaVendaTeste {
 protected:
  void SetUp() override {
    JanelaVendaTeste::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string e = std::to_string(empresa_);
    cliente_ = Pessoa("MARIA OFICINA", base_ + 1, "pes_fl_cliente");
    joao_ = Pessoa("JOAO FROTA", base_ + 2, "pes_fl_cliente");
    tecnico_ = Pessoa("PEDRO MECANICO", base_ + 3, "pes_fl_funcionario");
    servico_ = Owner("INSERT INTO servico (tse_ds_descricao, tse_cd_empresa, tse_fl_issretido) VALUES ('REVISAO', " +
                     e + ", 'N') RETURNING tse_cd_servico");
    auto bem = [&](const std::string& dono, const char* placa) {
      return Owner("INSERT INTO bem (bem_ds_descricao, bem_cd_empresa, bem_cd_cliente, bem_cd_tipobem, "
                   "bem_ds_placaveiculo) VALUES ('CARRO', " + e + ", " + dono + ", 1, '" + placa +
                   "') RETURNING bem_cd_bem");
    };
    const auto hoje = Date::Hoje();
    const std::string carroMaria = bem(cliente_, "MAR1A00"), carroJoao = bem(joao_, "JOA0B11");
    // 1: old and open; 2: recent, open, overdue; 3: recent, finished; 4: recent, billed.
    Ordem(cliente_, carroMaria, hoje.AddDias(-30), hoje.AddDias(-28), "A", "N");
    Ordem(joao_, carroJoao, hoje.AddDias(-5), hoje.AddDias(-1), "A", "N");
    Ordem(cliente_, carroMaria, hoje.AddDias(-3), hoje.AddDias(-2), "F", "N");
    Ordem(joao_, carroJoao, hoje.AddDias(-1), hoje.AddDias(-1), "F", "R");
  }
  void TearDown() override {
    janela_.reset();
    JanelaVendaTeste::TearDown();
  }
  QWidget* Janela() const override { return janela_.get(); }

  // An order saved as its record saves it: one service line.
  void Ordem(const std::string& cliente, const std::string& bem, Date emissao, Date entrega, const char* status,
             const char* financeiro) {
    DataSet produtos, servicos;
    qv::core::TClasseBase("TOrdemServicoProduto").CriaCamposCDS(produtos, true);
    produtos.CreateDataSet();
    qv::core::TClasseBase("TOrdemServicoServico").CriaCamposCDS(servicos, true);
    servicos.CreateDataSet();
    servicos.Append();
    servicos.FieldByName("ORDEMITEM").SetValue(Variant(1));
    servicos.FieldByName("CODSERVICO").SetValue(Variant(std::stoll(servico_)));
    servicos.FieldByName("DESCRICAOSERVICO").SetValue(Variant("REVISAO"));
    servicos.FieldByName("QUANTIDADE").SetValue(Variant(1.0));
    servicos.FieldByName("VALORUNITARIO").SetValue(Variant(Currency::FromInt(80)));
    servicos.FieldByName("VALORLIQUIDO").SetValue(Variant(Currency::FromInt(80)));
    servicos.FieldByName("CODRESPSERVICO").SetValue(Variant(std::stoll(tecnico_)));
    servicos.Post();
    TOrdemServico o;
    o.SetCampo("CODDESTINATARIO", std::stoll(cliente));
    o.SetCampo("CODRESPONSAVEL", std::stoll(tecnico_));
    o.SetCampo("CODBEM", std::stoll(bem));
    o.SetCampo("DATAEMISSAO", emissao);
    o.SetCampo("DATAENTREGA", entrega);
    o.SetCampo("STATUS", status);
    o.SetCampo("STATUSFINANCEIRO", financeiro);
    for (const char* v : {"VALORBRUTO", "VALORLIQUIDO", "VALORSERVICOS"}) o.SetCampo(v, Currency::FromInt(80));
    o.SetCampo("VALORPRODUTOS", Currency());
    auto& gw = qv::core::GatewaySQL();
    gw.AbreTransacaoWeb();
    o.preencheItens("TOrdemServicoProduto", produtos);
    o.preencheItens("TOrdemServicoServico", servicos);
    o.Insere();
    gw.ComiteWeb("TOrdemServico");
  }

  TForm_Cadastro_OrdemServico& Abre() {
    janela_ = std::make_unique<TForm_Cadastro_OrdemServico>();
    janela_->show();
    QApplication::processEvents();  // the search the window posts itself
    return *janela_;
  }
  std::string Numeros() {
    std::string r;
    auto& p = janela_->cdsPesquisa;
    for (p.First(); !p.Eof(); p.Next()) r += (r.empty() ? "" : " ") + p.FieldByName("NUMEROORDEMSERVICO").AsString();
    return r;
  }
  bool Disse(const std::string& texto) {
    return !ui_->boxes().empty() && ui_->boxes().back().text.toStdString().ends_with(texto);
  }

  std::unique_ptr<TForm_Cadastro_OrdemServico> janela_;
  std::string cliente_, joao_, tecnico_, servico_;
};

TEST_F(Form_Cadastro_OrdemServicoTest, OpensOnEveryOrderAndFiltersAsTheUserAsks) {
  auto& j = Abre();
  EXPECT_EQ(j.windowTitle().toStdString(), "Ordem de Serviço");
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  EXPECT_FALSE(j.FiltroVisivel());
  EXPECT_EQ(Numeros(), "1 2 3 4") << "every order of the company, whatever its status";
  Foto("Form_Cadastro_OrdemServico-abertura");
  ASSERT_TRUE(j.cdsPesquisa.Locate("NUMEROORDEMSERVICO", {Variant(std::int64_t{4})}));
  EXPECT_EQ(j.cdsPesquisa.FieldByName("STATUS_STR").AsString(), "Finalizada");
  EXPECT_EQ(j.cdsPesquisa.FieldByName("STATUSFINANCEIRO_STR").AsString(), "Recebida");
  ASSERT_TRUE(j.cdsPesquisa.Locate("NUMEROORDEMSERVICO", {Variant(std::int64_t{2})}));
  EXPECT_EQ(j.cdsPesquisa.FieldByName("STATUS_STR").AsString(), "Aberta");
  EXPECT_EQ(j.cdsPesquisa.FieldByName("STATUSFINANCEIRO_STR").AsString(), "Não Recebida");

  // "Filtrar": open orders issued in the last 15 days.
  Clica("btnNovaPesquisa");
  EXPECT_TRUE(j.FiltroVisivel());
  EXPECT_EQ(Filho<QComboBox>("rgStatus")->currentText().toStdString(), "Abertas");
  EXPECT_TRUE(Filho<QCheckBox>("cbFiltraDataEmissao")->isChecked());
  EXPECT_EQ(Filho<QDateEdit>("dtEmissaoInicio")->date(), QDate::currentDate().addDays(-15));
  Clica("btnPesquisarFiltro");
  EXPECT_EQ(Numeros(), "2");
  Foto("Form_Cadastro_OrdemServico-pesquisa");

  // The number stands alone: it switches the other filters off and ignores the status.
  auto* numero = Filho<QLineEdit>("edtNumeroOrdemServico");
  EXPECT_TRUE(numero->isReadOnly());
  Filho<QCheckBox>("cbFiltraNumeroOrdemServico")->setChecked(true);
  EXPECT_FALSE(Filho<QCheckBox>("cbFiltraDataEmissao")->isChecked());
  EXPECT_TRUE(Filho<QDateEdit>("dtEmissaoInicio")->isReadOnly());
  Clica("btnPesquisarFiltro");
  EXPECT_TRUE(Disse("Digite o numero da ordem de serviço!"));
  EXPECT_EQ(Numeros(), "2") << "the previous list stays";
  numero->setText(QStringLiteral("3"));
  Clica("btnPesquisarFiltro");
  EXPECT_EQ(Numeros(), "3") << "a finished order found by number with \"Abertas\" chosen";

  // The client switches the number and the plate off; the plate the client and the number.
  Filho<QCheckBox>("cbFiltraPlacaVeiculo")->setChecked(true);
  Filho<QCheckBox>("cbFiltraDestinatario")->setChecked(true);
  EXPECT_FALSE(Filho<QCheckBox>("cbFiltraNumeroOrdemServico")->isChecked());
  EXPECT_TRUE(numero->text().isEmpty());
  EXPECT_FALSE(Filho<QCheckBox>("cbFiltraPlacaVeiculo")->isChecked());
  Clica("btnPesquisarFiltro");
  EXPECT_TRUE(Disse("Digite o nome do destinatário!"));
  Filho<QLineEdit>("edtDestinatario")->setText(QStringLiteral("frota"));
  Filho<QComboBox>("rgStatus")->setCurrentIndex(0);
  Clica("btnPesquisarFiltro");
  EXPECT_EQ(Numeros(), "2 4");
  Filho<QCheckBox>("cbFiltraPlacaVeiculo")->setChecked(true);
  EXPECT_FALSE(Filho<QCheckBox>("cbFiltraDestinatario")->isChecked());
  Clica("btnPesquisarFiltro");
  EXPECT_TRUE(Disse("Digite a placa do veículo!"));
  Filho<QLineEdit>("edtPlacaVeiculo")->setText(QStringLiteral("mar1"));
  Filho<QCheckBox>("cbFiltraDataEmissao")->setChecked(false);
  Clica("btnPesquisarFiltro");
  EXPECT_EQ(Numeros(), "1 3");

  // The delivery period; "X" closes the panel.
  Filho<QCheckBox>("cbFiltraPlacaVeiculo")->setChecked(false);
  Filho<QCheckBox>("cbFiltraDataEntrega")->setChecked(true);
  Filho<QDateEdit>("dtEntregaInicio")->setDate(QDate::currentDate().addDays(-2));
  Filho<QDateEdit>("dtEntregaFim")->setDate(QDate::currentDate());
  Clica("btnPesquisarFiltro");
  EXPECT_EQ(Numeros(), "2 3 4");
  Clica("btnFechaFiltro");
  EXPECT_FALSE(j.FiltroVisivel());
}

// Finish and reopen from the options menu, the list kept on the order; a finished order is not
// deleted, an open one is after the confirmation.
TEST_F(Form_Cadastro_OrdemServicoTest, FinishReopenAndDeleteFromTheList) {
  auto& j = Abre();
  auto estado = [&](int numero) {
    return Valor("SELECT ors_fl_status FROM ordem_servico WHERE ors_cd_empresa = " + std::to_string(empresa_) +
                 " AND ors_cd_numero_ordem_servico = " + std::to_string(numero));
  };
  auto acao = [&](const char* nome) {
    auto* a = j.findChild<QAction*>(QString::fromLatin1(nome));
    ASSERT_NE(a, nullptr) << nome;
    a->trigger();
  };
  auto linha = [&](int numero) {
    return j.cdsPesquisa.Locate("NUMEROORDEMSERVICO", {Variant(std::int64_t{numero})});
  };
  ASSERT_TRUE(linha(2));
  acao("btnFinalizarOrdemServico");
  EXPECT_EQ(estado(2), "F");
  EXPECT_EQ(j.cdsPesquisa.FieldByName("NUMEROORDEMSERVICO").AsInteger(), 2) << "the list stays on the order";
  EXPECT_EQ(j.cdsPesquisa.FieldByName("STATUS_STR").AsString(), "Finalizada");
  acao("btnFinalizarOrdemServico");
  EXPECT_TRUE(Disse("Ordem de serviço já finalizada."));
  acao("btnReabrirOrdemServico");
  EXPECT_EQ(estado(2), "A");
  ASSERT_TRUE(linha(4));
  acao("btnReabrirOrdemServico");
  EXPECT_TRUE(Disse("Ordem de serviço já faturada.Não é possivel Reabrir."));
  EXPECT_EQ(estado(4), "F");

  ASSERT_TRUE(linha(3));
  Clica("BT_EXCLUIR");
  EXPECT_TRUE(Disse("Ordem de serviço já finalizada.Exclusão não permitida."));
  EXPECT_EQ(estado(3), "F");
  ASSERT_TRUE(linha(1));
  ui_->answer(true);
  Clica("BT_EXCLUIR");
  EXPECT_EQ(estado(1), "") << "deleted";
  EXPECT_EQ(Numeros(), "2 3 4");
}

// "Faturar" looks at the order as stored: received, zero and unconfigured are refused before the
// receipt screen opens.
TEST_F(Form_Cadastro_OrdemServicoTest, BillingIsRefusedForAReceivedOrZeroOrderAndWithoutTheCashSettings) {
  auto& j = Abre();
  auto fatura = [&](int numero) {
    ASSERT_TRUE(j.cdsPesquisa.Locate("NUMEROORDEMSERVICO", {Variant(std::int64_t{numero})}));
    j.findChild<QAction*>(QStringLiteral("btnFaturarOrdemServico"))->trigger();
  };
  fatura(4);
  EXPECT_TRUE(Disse("Ordem serviço já recebido.Não é possivel efetuar o faturamento."));
  // Another workstation received order 2 after this list was read.
  Owner("UPDATE ordem_servico SET ors_fl_statusfinanceiro = 'R' WHERE ors_cd_empresa = " + std::to_string(empresa_) +
        " AND ors_cd_numero_ordem_servico = 2");
  fatura(2);
  EXPECT_TRUE(Disse("Ordem serviço já recebido.Não é possivel efetuar o faturamento."));
  Owner("UPDATE ordem_servico SET ors_vl_valorliquido = 0 WHERE ors_cd_empresa = " + std::to_string(empresa_) +
        " AND ors_cd_numero_ordem_servico = 3");
  fatura(3);
  EXPECT_TRUE(Disse("Ordem serviço está zerada.Não é possivel efetuar o faturamento."));
  // A fresh company has no cash receipt settings: the message says where to fill them.
  fatura(1);
  ASSERT_FALSE(ui_->boxes().empty());
  const std::string texto = ui_->boxes().back().text.toStdString();
  EXPECT_NE(texto.find("na aba ordem de serviço  preencha os dados de recebimento."), std::string::npos) << texto;
  EXPECT_NE(texto.find("Conta Destino Recebimento Dinheiro"), std::string::npos) << texto;
  EXPECT_EQ(Valor("SELECT count(*) FROM ordem_servico_pagamento p JOIN ordem_servico o ON "
                  "o.ors_cd_ordem_servico = p.orp_cd_ordem_servico WHERE o.ors_cd_empresa = " +
                  std::to_string(empresa_)),
            "0");
}

}  // namespace
}  // namespace qv::vendas
