// The trip register and trip invoicing through their windows, headless: a trip typed as a user
// would, with its look-ups, questions, grids and totals, saved in one batch and edited; a trip
// invoiced from the search list once; marked trips of one client invoiced into one title; and
// pictures of the pages.
#include "fleet/janelas/Form_Cadastro_Controle_Viagens.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QComboBox>
#include <QDialog>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTableView>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <memory>
#include <tuple>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "fiscal/cte/janelas/CTeXML.h"
#include "fiscal/cte/janelas/Form_Cadastro_CTe.h"
#include "fiscal/cte/janelas/JanelasCTe.h"
#include "fiscal/cte/janelas/tests/JanelaCTeTeste.h"
#include "fiscal/cte/modelo/CTeEmMontagem.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "finance/janelas/Form_Pesquisa_PlanoConta.h"
#include "fleet/janelas/Form_FaturamentoControleViagens.h"
#include "fleet/records/ControleViagens.h"
#include "fleet/records/LancamentosVeiculo.h"
#include "fleet/cte/CTeViagem.h"
#include "fleet/cte/OrigemCTeViagem.h"
#include "fleet/cte/tests/ViagemCTeTeste.h"
#include "fleet/tests/FrotaJanelasTeste.h"
#include "platform/os/InstallRoot.h"
#include "reports/Consulta.h"
#include "core/gui/RegistroJanelas.h"

namespace qv::frota::teste {
namespace {

using qv::data::Date;
using qv::data::Variant;

class Form_Cadastro_Controle_ViagensTest : public ViagemCTeDb<FrotaJanelasTest> {
 protected:
  void SetUp() override {
    ViagemCTeDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    cavalo_ = Veiculo("QVT-1A11", "CAVALO");
    carreta_ = Veiculo("QVT-2B22", "CARRETA");
    Executa({"UPDATE veiculo SET vei_cd_motorista = " + motorista_ + " WHERE vei_cd_veiculo = " +
                 std::to_string(cavalo_),
             "INSERT INTO veiculo_vinculado (vvi_cd_veiculo, vvi_cd_veiculovinvulado) VALUES (" +
                 std::to_string(cavalo_) + ", " + std::to_string(carreta_) + ")"});
    abastecimento1_ = Abastecimento(300.0);
    abastecimento2_ = Abastecimento(150.25);
    TPedagio p;
    p.SetCampo("DATA", Variant(Date(2026, 12, 1)));
    p.SetCampo("VALORTOTAL", Variant(12.4));
    p.SetCampo("CODVEICULO", cavalo_);
    p.Insere();
    pedagio_ = Externo("pedagio", "pea_cd_codigo_externo", "pea_cd_pea", p.GetCampo("CODIGO").AsString());
  }


  // The CT-e window's needs on insertion: the environment of the company's documents, the series.
  static void PreparaJanelaCTe() {
    qv::cte::RegistraJanelasCTe();
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    qv::core::gui::TRegistroJanelas::Registra(
        "TForm_NumeroSerie", [](QWidget* dono) -> QWidget* { return new qv::cte::teste::NumeroSerieConfirmado(dono); },
        false);
  }
  std::string Abastecimento(double valor) {
    TAbastecimento a;
    a.SetCampo("DTABASTEC", Variant(Date(2026, 12, 1)));
    a.SetCampo("DTLANCAMENTO", Variant(Date(2026, 12, 1)));
    a.SetCampo("VALOTOTAL", Variant(valor));
    a.SetCampo("KMVEICULO", Variant(15000.0));
    a.SetCampo("LITRAGEM", Variant(50.5));
    a.SetCampo("CODVEICULO", cavalo_);
    a.Insere();
    return Externo("abastecimento", "aba_cd_codigo_externo", "aba_cd_abastecimento", a.GetCampo("CODIGO").AsString());
  }
  bool Mostrou(const QString& texto) {
    return std::any_of(ui_->boxes().begin(), ui_->boxes().end(), [&](const auto& b) { return b.text == texto; });
  }

  std::int64_t cavalo_ = 0, carreta_ = 0;
  std::string abastecimento1_, abastecimento2_, pedagio_;
};

TEST_F(Form_Cadastro_Controle_ViagensTest, ATripIsTypedWithItsLookUpsAndGridsSavedInOneBatchAndEdited) {
  auto& j = Abre<TForm_Cadastro_Controle_Viagens>();
  j.BT_INSERIRClick();
  auto& d = j.cdsDados;
  EXPECT_EQ(d.FieldByName("FATURADO").AsString(), "N");
  j.edtMunIni->setText(QString::number(coleta_));
  j.PesquisaMunicipio(true, false);
  EXPECT_EQ(j.edtNomeMunIni->text().toStdString(), "VITORIA DO ARQUIVO");

  // The sender by its code; its town differs from the collection one typed: No keeps the typed
  // town, Yes replaces it.
  ui_->answer(false);
  j.edtRemetente->setText(QString::fromStdString(PessoaExterno(remetente_)));
  j.PesquisaRemetente(false);
  EXPECT_EQ(d.FieldByName("NOMEREMETENTE").AsString(), "REMETENTE ZEBU");
  EXPECT_EQ(d.FieldByName("CODMUNINI").AsInteger(), coleta_);
  EXPECT_EQ(j.edtNomeMunIni->text().toStdString(), "VITORIA DO ARQUIVO");
  ui_->clear();
  ui_->answer(true);
  j.edtRemetente->setText(QString::fromStdString(PessoaExterno(remetente_)));
  j.PesquisaRemetente(false);
  EXPECT_EQ(Ultima().toStdString(),
            "Código do município de coleta já preenchido, deseja alterar para o remetente selecionado ?");
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Question);
  EXPECT_EQ(d.FieldByName("NOMEREMETENTE").AsString(), "REMETENTE ZEBU");
  EXPECT_EQ(d.FieldByName("CODMUNINI").AsInteger(), entrega_);
  EXPECT_EQ(j.edtNomeMunIni->text().toStdString(), "SERRA DO ARQUIVO");
  j.edtDestinatario->setText(QString::fromStdString(PessoaExterno(destinatario_)));
  j.PesquisaDestinatario(false);
  EXPECT_EQ(d.FieldByName("NOMEDESTINATARIO").AsString(), "DESTINATARIO SA");
  j.edtMunFim->setText(QString::number(coleta_));
  j.PesquisaMunicipio(false, false);
  // The freight typed as in Brazil, the decimal comma.
  j.edtFrete->setFocus();
  QTest::keyClicks(j.edtFrete, QStringLiteral("500,00"));
  EXPECT_EQ(d.FieldByName("FRETE").AsCurrency(), *qv::data::Currency::Parse("500.00"));
  d.FieldByName("PESO").SetValue(Variant(1000.0));
  d.FieldByName("CODUNIDADE").SetValue(Variant(1));
  d.FieldByName("MERCADORIAPROPRIA").SetValue(Variant("S"));
  // Leaving the freight recomputes the totals: own goods add the documents' total, 0 until they are kept.
  Q_EMIT j.edtFrete->editingFinished();
  EXPECT_EQ(d.FieldByName("TOTAL").AsCurrency(), *qv::data::Currency::Parse("500.00"));
  Foto(j, "176-viagem-dados");

  // The save checks come first: no vehicle yet.
  ui_->clear();
  j.btnSalvarClick();
  EXPECT_EQ(Ultima().toStdString(), "Favor informar um ou mais veículos");
  EXPECT_EQ(j.PaginasDados()->currentWidget(), j.tsVeiculos);

  // The vehicle by its plate: its usual driver is offered, and Yes brings its linked vehicle too.
  ui_->clear();
  ui_->answer(true);
  j.Adicionar(j.gVeiculo);
  j.gVeiculo.codigo->setText(QStringLiteral("QVT-1A11"));
  j.PesquisaVeiculo(false);
  j.GravarVeiculo();
  EXPECT_EQ(Ultima().toStdString(),
            "O Motorista: MOTORISTA JOSE está vinculado ao veículo!\nDeseja adicioná-lo ao controle de viagens?");
  ASSERT_EQ(j.gVeiculo.cds.RecordCount(), 2);
  ASSERT_EQ(j.gMotorista.cds.RecordCount(), 1);
  ASSERT_TRUE(j.gVeiculo.cds.Locate("CODVEICULO", {Variant(cavalo_)}));
  EXPECT_EQ(j.gVeiculo.cds.FieldByName("PRINCIPAL").AsString(), "S");
  ASSERT_TRUE(j.gVeiculo.cds.Locate("CODVEICULO", {Variant(carreta_)}));
  EXPECT_EQ(j.gVeiculo.cds.FieldByName("PRINCIPAL").AsString(), "N");
  EXPECT_FALSE(j.gVeiculo.Aberta());
  Foto(j, "176-viagem-veiculos");

  // Fuellings and the toll, each once. A line refused as a repeat is emptied for the next one: leaving
  // it (Cancelar) opens no look-up.
  bool abriu = false;
  QuandoDialogo([&abriu](QDialog& dialogo) {
    abriu = true;
    dialogo.reject();
  });
  j.PaginasDados()->setCurrentWidget(j.tsAbastecimentos);
  for (const auto& numero : {abastecimento1_, abastecimento2_, abastecimento1_}) {
    j.Adicionar(j.gAbastecimento);
    j.gAbastecimento.codigo->setText(QString::fromStdString(numero));
    j.PesquisaAbastecimento(false);
    j.GravarAbastecimento();
  }
  EXPECT_TRUE(Mostrou(QStringLiteral("Este Abastecimento já foi adicionado!")));
  j.Cancelar(j.gAbastecimento);
  EXPECT_EQ(j.gAbastecimento.cds.RecordCount(), 2);
  for (int vez = 0; vez < 2; ++vez) {
    j.Adicionar(j.gPedagio);
    j.gPedagio.codigo->setText(QString::fromStdString(pedagio_));
    j.PesquisaPedagio(false);
    j.GravarPedagio();
  }
  EXPECT_TRUE(Mostrou(QStringLiteral("Este Pedágio já foi adicionado!")));
  j.Cancelar(j.gPedagio);
  EXPECT_EQ(j.gPedagio.cds.RecordCount(), 1);
  EXPECT_FALSE(abriu) << "a look-up opened";
  Foto(j, "176-viagem-abastecimentos");

  // Goods: a negative quantity is refused, zero and more are taken; the dangerous-goods box follows its box.
  j.PaginasDados()->setCurrentWidget(j.tsMercadorias);
  j.Adicionar(j.gMercadoria);
  EXPECT_FALSE(j.grpPerigoso->isVisibleTo(&j));
  j.chkPerigoso->click();
  EXPECT_TRUE(j.grpPerigoso->isVisibleTo(&j));
  j.gMercadoria.cds.FieldByName("NOMEPRODUTO").SetValue(Variant("ADUBO"));
  j.gMercadoria.cds.FieldByName("QUANTIDADE").SetValue(Variant(-1.0));
  j.GravarMercadoria();
  EXPECT_EQ(Ultima().toStdString(), "Favor informar uma quantidade válida!");
  EXPECT_TRUE(j.gMercadoria.Aberta());
  j.gMercadoria.cds.FieldByName("QUANTIDADE").SetValue(Variant(10.0));
  j.GravarMercadoria();
  EXPECT_EQ(j.gMercadoria.cds.RecordCount(), 1);
  Foto(j, "176-viagem-mercadorias");

  // Own goods: freight plus the documents (none yet); cost: fuellings plus tolls.
  EXPECT_EQ(d.FieldByName("TOTAL").AsCurrency(), *qv::data::Currency::Parse("500.00"));
  EXPECT_EQ(d.FieldByName("CUSTOTOTAL").AsCurrency(), *qv::data::Currency::Parse("462.65"));

  ContaLotes lotes;
  j.btnSalvarClick();
  EXPECT_EQ(lotes.lotes, 1) << Caixas().toStdString();
  const std::string codigo = Valor("SELECT max(con_cd_controleviagens) FROM controleviagens WHERE con_cd_empresa = " +
                                   std::to_string(empresa_));
  ASSERT_FALSE(codigo.empty()) << Caixas().toStdString();
  EXPECT_EQ(Valor("SELECT round(con_vl_total, 2) || '|' || round(con_vl_custototal, 2) || '|' || con_cd_munini || '|' || con_cd_munfim "
                  "FROM controleviagens WHERE con_cd_controleviagens = " + codigo),
            "500.00|462.65|" + std::to_string(entrega_) + "|" + std::to_string(coleta_));
  for (const auto& [tabela, n] : std::vector<std::pair<std::string, int>>{{"controleviagens_veiculo cvv", 2},
                                                                          {"controleviagens_motorista cvm", 1},
                                                                          {"controleviagens_abastecimento cva", 2},
                                                                          {"controleviagens_pedagio cvp", 1},
                                                                          {"controleviagens_mercadoria cme", 1}}) {
    const std::string prefixo = tabela.substr(tabela.find(' ') + 1);
    EXPECT_EQ(Conta(tabela.substr(0, tabela.find(' ')) + " WHERE " + prefixo + "_cd_controleviagens = " + codigo), n)
        << tabela;
  }

  // Read back into the window: deleting the main vehicle makes the next one main.
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(codigo))}));
  EXPECT_EQ(j.cdsPesquisa.FieldByName("PLACA").AsString(), "QVT-1A11");
  EXPECT_EQ(j.cdsPesquisa.FieldByName("NOMEFORNECEDOR").AsString(), "REMETENTE ZEBU");
  EXPECT_EQ(j.cdsPesquisa.FieldByName("FATURADOTEXTO").AsString(), "Não");
  Foto(j, "176-viagem-pesquisa");
  j.BT_EDITARClick();
  ASSERT_EQ(j.gVeiculo.cds.RecordCount(), 2);
  EXPECT_EQ(j.gAbastecimento.cds.RecordCount(), 2);
  EXPECT_EQ(j.edtTotalAbastecimento->text().toStdString(), "R$ 450,25");
  EXPECT_EQ(j.edtNomeMunIni->text().toStdString(), "SERRA DO ARQUIVO");
  ASSERT_TRUE(j.gVeiculo.cds.Locate("CODVEICULO", {Variant(cavalo_)}));
  j.Excluir(j.gVeiculo);
  ASSERT_EQ(j.gVeiculo.cds.RecordCount(), 1);
  EXPECT_EQ(j.gVeiculo.cds.FieldByName("PRINCIPAL").AsString(), "S");
  j.btnSalvarClick();
  EXPECT_EQ(Valor("SELECT cvv_cd_veiculo || cvv_fl_principal FROM controleviagens_veiculo WHERE "
                  "cvv_cd_controleviagens = " + codigo),
            std::to_string(carreta_) + "S")
      << Caixas().toStdString();
}

// A sender's code of a person who is no customer is told, and no look-up opens to take the keys the
// user goes on typing; the code stays to be corrected.
TEST_F(Form_Cadastro_Controle_ViagensTest, ASenderWhoIsNoCustomerIsToldAndNoLookUpOpens) {
  const auto motorista = PessoaExterno(motorista_);
  auto& j = Abre<TForm_Cadastro_Controle_Viagens>();
  j.BT_INSERIRClick();
  bool abriu = false;
  QuandoDialogo([&abriu](QDialog& d) {
    abriu = true;
    d.reject();
  });
  j.edtRemetente->setText(QString::fromStdString(motorista));
  j.PesquisaRemetente(false);
  EXPECT_FALSE(abriu) << "a look-up opened";
  EXPECT_EQ(Ultima().toStdString(), "A pessoa de código " + motorista +
                                        " (MOTORISTA JOSE) não é cliente. O \"Cód. Remetente\" da viagem é um cliente: "
                                        "marque-a como cliente em Cadastro › Pessoas ou informe outro código.");
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Warning);
  EXPECT_EQ(j.edtRemetente->text().toStdString(), motorista);
  EXPECT_TRUE(j.cdsDados.FieldByName("CODREMETENTE").IsNull());
}

TEST_F(Form_Cadastro_Controle_ViagensTest, ATripIsInvoicedFromTheListOnceAndMarkedTripsIntoOneTitle) {
  const auto codigo = Viagem("500.00");
  auto& j = Abre<TForm_Cadastro_Controle_Viagens>();
  ASSERT_TRUE(j.Pesquisar());
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(codigo)}));
  EXPECT_TRUE(j.grpOpcoes->isVisible()) << "on the search tab";
  Foto(j, "176-viagem-faturar");
  QuandoDialogo([](QDialog& d) { d.accept(); });
  j.FaturarControleViagens();
  EXPECT_EQ(Ultima().toStdString(), "Controle de viagem faturado com sucesso!");
  const std::string vencimento = Date::Hoje().AddDias(30).Formata("yyyy-mm-dd");
  EXPECT_EQ(Valor("SELECT tre_dt_vencimento || '|' || tre_fl_tipodocumento || '|' || tre_fl_status FROM "
                  "titulo_receber WHERE tre_cd_documentogerador = " + std::to_string(codigo)),
            vencimento + "|2|A");
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(codigo)}));
  EXPECT_EQ(j.cdsPesquisa.FieldByName("FATURADOTEXTO").AsString(), "Sim");
  ui_->clear();
  j.FaturarControleViagens();
  EXPECT_EQ(Ultima().toStdString(), "Controle de viagem já faturado!");
  EXPECT_EQ(Conta("titulo_receber WHERE tre_cd_documentogerador = " + std::to_string(codigo)), 1);

  // Three trips of one client into one title of their sum; the list then leaves them out.
  const std::vector<std::int64_t> viagens{Viagem("100.10"), Viagem("200.20"), Viagem("0.05")};
  auto& f = Abre<TForm_FaturamentoControleViagens>();
  f.Pesquisar();
  ASSERT_EQ(f.cdsViagens.RecordCount(), 3);
  f.MarcarTodos(true);
  Foto(f, "176-viagem-faturamento");
  QuandoDialogo([this](QDialog& d) {
    Foto(d, "176-viagem-informacoes");
    d.accept();
  });
  f.MostraInformacoes();
  QuandoDialogo([](QDialog& d) { d.accept(); });
  ui_->clear();
  f.Faturar();
  EXPECT_EQ(Ultima().toStdString(), "Controle Viagens faturado(s) com sucesso!");
  EXPECT_EQ(f.cdsViagens.RecordCount(), 0);
  const std::string titulo =
      Valor("SELECT con_cd_faturamento FROM controleviagens WHERE con_cd_controleviagens = " +
            std::to_string(viagens.front()));
  ASSERT_FALSE(titulo.empty());
  EXPECT_EQ(Valor("SELECT round(tre_vl_titulo_receber, 2) FROM titulo_receber WHERE tre_cd_titulo_receber = " + titulo),
            "300.35");
  for (auto v : viagens)
    EXPECT_EQ(Valor("SELECT con_fl_faturado || con_cd_faturamento FROM controleviagens WHERE "
                    "con_cd_controleviagens = " + std::to_string(v)),
              "S" + titulo);

  // A trip the title is not named after still shows it in its "Fatura" tab.
  auto& k = Abre<TForm_Cadastro_Controle_Viagens>();
  // The screen's filters on the sender's and the recipient's names reach each one's own.
  for (const auto& [campo, texto, achadas] : std::vector<std::tuple<const char*, const char*, int>>{
           {"NOMEREMETENTE", "ZEBU", 4}, {"NOMEREMETENTE", "DESTINATARIO", 0}, {"NOMEDESTINATARIO", "ZEBU", 0}}) {
    TControleViagens filtro;
    filtro.SetFiltro(campo, qv::core::tcLike, Variant(texto));
    k.CarregaPesquisa(filtro);
    EXPECT_EQ(k.cdsPesquisa.RecordCount(), achadas) << campo << " " << texto;
  }
  ASSERT_TRUE(k.Pesquisar());
  ASSERT_TRUE(k.cdsPesquisa.Locate("CODIGO", {Variant(viagens[1])}));
  k.BT_EDITARClick();
  ASSERT_EQ(k.cdsFatura.RecordCount(), 1) << Caixas().toStdString();
  EXPECT_EQ(k.cdsFatura.FieldByName("CODIGO").AsString(), titulo);
  EXPECT_EQ(k.cdsFatura.FieldByName("STATUSTEXTO").AsString(), "Não Recebido");
  k.PaginasDados()->setCurrentWidget(k.tsFatura);
  Foto(k, "176-viagem-fatura");
  k.PaginasDados()->setCurrentWidget(k.tsObservacoes);
  Foto(k, "176-viagem-observacoes");
}

// Where the company keeps cost centres and an income chart, the trip's title is posted to the ones the
// user picks at the invoicing, as its receipt and its slip's return later ask: a title saved without
// them was refused only there. Giving either up invoices nothing.
TEST_F(Form_Cadastro_Controle_ViagensTest, ATripsTitleTakesTheCostCentreAndChartTheCompanyKeeps) {
  if (!qv::core::gui::TRegistroJanelas::Registrada("TForm_Pesquisa_PlanoConta"))
    qv::core::gui::TRegistroJanelas::Registra<qv::finance::TForm_Pesquisa_PlanoConta>("TForm_Pesquisa_PlanoConta", false);
  const std::string e = std::to_string(empresa_);
  const auto Insere = [this](const std::string& sql) { return qvtest::ownerSql(*env_, sql).at(0).at(0); };
  const std::string centro = Insere("INSERT INTO centro_custo (cec_ds_centro_custo, cec_fl_ativo, cec_cd_empresa, "
                                   "cec_fl_fixo) VALUES ('FRETES', 'S', " + e + ", 'N') RETURNING cec_cd_centro_custo");
  const std::string grupo = Insere("INSERT INTO plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_cd_empresa, "
                                  "plc_fl_tipo, plc_cd_nivel) VALUES ('1', 'RECEITAS', " + e +
                                  ", 'E', 1) RETURNING plc_cd_plano_conta");
  const std::string sub = Insere("INSERT INTO plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_cd_empresa, "
                                "plc_cd_plano_conta_pai, plc_fl_tipo, plc_cd_nivel) VALUES ('1.01', 'SERVICOS', " + e +
                                ", " + grupo + ", 'E', 2) RETURNING plc_cd_plano_conta");
  const std::string plano = Insere("INSERT INTO plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_cd_empresa, "
                                  "plc_cd_plano_conta_pai, plc_fl_tipo, plc_cd_nivel) VALUES ('1.01.001', 'FRETES', " + e +
                                  ", " + sub + ", 'E', 3) RETURNING plc_cd_plano_conta");
  // The due date, then the cost centre's look-up, then the chart; `desiste` gives up at that step.
  const auto fatura = [this](int desiste) {
    QuandoDialogo([this, desiste](QDialog& data) {
      data.accept();
      QuandoDialogo([this, desiste](QDialog& centros) {
        if (desiste == 1) return centros.reject();
        centros.findChild<QPushButton*>(QStringLiteral("btnPesquisar"))->click();
        auto* grade = centros.findChild<QTableView*>(QStringLiteral("cxGrid1"));
        for (int r = 0; r < grade->model()->rowCount(); ++r)
          for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (grade->model()->index(r, c).data().toString() == QStringLiteral("FRETES"))
              grade->setCurrentIndex(grade->model()->index(r, 0));
        QuandoDialogo([desiste](QDialog& planos) {
          if (desiste == 2) return planos.reject();
          auto* arvore = planos.findChild<QTreeWidget*>(QStringLiteral("tv"));
          const auto achados = arvore->findItems(QStringLiteral("1.01.001"), Qt::MatchStartsWith | Qt::MatchRecursive);
          ASSERT_EQ(achados.size(), 1);
          arvore->setCurrentItem(achados.front());
          planos.findChild<QPushButton*>(QStringLiteral("btnSelecionar"))->click();
        });
        centros.findChild<QPushButton*>(QStringLiteral("btnConfirmar"))->click();
      });
    });
  };
  const auto codigo = Viagem("80.00");
  auto& j = Abre<TForm_Cadastro_Controle_Viagens>();
  for (int desiste : {1, 2}) {
    ASSERT_TRUE(j.Pesquisar());
    ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(codigo)}));
    fatura(desiste);
    j.FaturarControleViagens();
    EXPECT_EQ(Conta("titulo_receber WHERE tre_cd_documentogerador = " + std::to_string(codigo)), 0) << desiste;
  }
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(codigo)}));
  fatura(0);
  j.FaturarControleViagens();
  EXPECT_EQ(Ultima().toStdString(), "Controle de viagem faturado com sucesso!");
  EXPECT_EQ(Valor("SELECT tre_cd_centro_custo || '|' || tre_cd_plano_conta FROM titulo_receber WHERE "
                  "tre_cd_documentogerador = " + std::to_string(codigo)),
            centro + "|" + plano);
}

// The invoicing window's "Cliente" picks the trip's recipient and "Fornecedor" its sender, each with
// its own key; marked trips of two recipients are refused before the due date is asked, and stay
// as they were.
TEST_F(Form_Cadastro_Controle_ViagensTest, TheInvoicingWindowFiltersEachPartyByItsOwnKeyAndRefusesTwoRecipients) {
  const auto outro = Pessoa("OUTRO DESTINATARIO", "pes_fl_cliente");
  const std::vector<std::int64_t> viagens{Viagem("10.00"), Viagem("20.00", outro)};
  auto& f = Abre<TForm_FaturamentoControleViagens>();
  const auto rem = std::stoll(remetente_), des = std::stoll(destinatario_), out = std::stoll(outro);
  for (const auto& [cliente, fornecedor, achadas] : std::vector<std::tuple<std::int64_t, std::int64_t, int>>{
           {0, 0, 2}, {des, 0, 1}, {out, 0, 1}, {rem, 0, 0}, {0, rem, 2}, {0, des, 0}, {des, rem, 1}}) {
    f.codCliente = cliente;
    f.codFornecedor = fornecedor;
    f.Pesquisar();
    EXPECT_EQ(f.cdsViagens.RecordCount(), achadas) << "cliente " << cliente << " fornecedor " << fornecedor;
  }
  f.codCliente = f.codFornecedor = 0;
  f.Pesquisar();
  f.MarcarTodos(true);
  ui_->clear();
  f.Faturar();
  EXPECT_EQ(Ultima().toStdString(), "Selecione controles de viagem de um mesmo destinatário.");
  EXPECT_EQ(f.cdsViagens.RecordCount(), 2);
  for (auto v : viagens)
    EXPECT_EQ(Valor("SELECT con_fl_faturado || coalesce(con_cd_faturamento::text, '') FROM controleviagens WHERE "
                    "con_cd_controleviagens = " + std::to_string(v)),
              "N");
}

// A new goods line starts from the company's trip defaults, and a dangerous default shows its box.
TEST_F(Form_Cadastro_Controle_ViagensTest, ANewGoodsLineStartsFromTheCompanysDefaults) {
  {
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    auto& c = cfg.ControleViagens();
    c.Setmercadorianome("CALCARIO");
    c.Setmercadoriaprodutoperigoso("S");
    c.Setmercadorianumeroonu("1203");
    c.Setmercadoriaclasserisco(3);
    c.Setmercadoriagrupo(2);
    c.Setmercadoriaquantidade(2.5);
    cfg.MontaJsonSecao("CONTROLEVIAGENS");
    cfg.Salva();
  }
  auto& j = Abre<TForm_Cadastro_Controle_Viagens>();
  j.BT_INSERIRClick();
  j.PaginasDados()->setCurrentWidget(j.tsMercadorias);
  j.Adicionar(j.gMercadoria);
  const auto& m = j.gMercadoria.cds;
  EXPECT_EQ(m.FieldByName("NOMEPRODUTO").AsString(), "CALCARIO");
  EXPECT_EQ(m.FieldByName("PRODUTOPERIGOSO").AsString(), "S");
  EXPECT_EQ(m.FieldByName("NUMEROONU").AsString(), "1203");
  EXPECT_EQ(m.FieldByName("CLASSERISCO").AsInteger(), 3);
  EXPECT_EQ(m.FieldByName("GRUPOEMBALAGEM").AsInteger(), 2);
  EXPECT_DOUBLE_EQ(m.FieldByName("QUANTIDADE").AsFloat(), 2.5);
  EXPECT_TRUE(j.grpPerigoso->isVisibleTo(&j));
  Foto(j, "176-viagem-mercadoria-perigosa");
}

// The documents covering the cargo: one kind per trip, their value and weight summed as money
// (four decimals, so 0.1 + 0.2 is 0.3), the weight replacing the one typed in the header.
TEST_F(Form_Cadastro_Controle_ViagensTest, ATripsDocumentsAreOfOneKindAndTheirTotalsReplaceTheWeight) {
  qvtest::ownerSql(*env_, "INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao, cfo_fl_tipo, "
                          "cfo_cd_iddest) VALUES (700330, '5.353', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE', 'S', 1) "
                          "ON CONFLICT DO NOTHING");
  auto& j = Abre<TForm_Cadastro_Controle_Viagens>();
  j.BT_INSERIRClick();
  auto& d = j.cdsDados;
  j.edtRemetente->setText(QString::fromStdString(PessoaExterno(remetente_)));
  ui_->answer(true);
  j.PesquisaRemetente(false);
  j.edtDestinatario->setText(QString::fromStdString(PessoaExterno(destinatario_)));
  j.PesquisaDestinatario(false);
  d.FieldByName("PESO").SetValue(Variant(1000.0));
  ui_->answer(true);
  j.Adicionar(j.gVeiculo);
  j.gVeiculo.codigo->setText(QStringLiteral("QVT-1A11"));
  j.PesquisaVeiculo(false);
  j.GravarVeiculo();
  ASSERT_EQ(j.gMotorista.cds.RecordCount(), 1);

  // An empty trip opens its documents on the NF-e.
  j.PaginasDados()->setCurrentWidget(j.tsDocumentos);
  EXPECT_EQ(j.pcDocumentos->tabText(j.pcDocumentos->currentIndex()), QStringLiteral("Nota Fiscal Eletrônica"));
  auto& nfe = j.gNfe.cds;
  j.Adicionar(j.gNfe);
  j.GravarDocumento(j.gNfe);
  EXPECT_TRUE(j.gNfe.Aberta()) << "the key is required";
  for (const auto& [chave, valor] : {std::pair{"32241211222333000181550010000000011000000010", 0.1},
                                     std::pair{"32241211222333000181550010000000021000000020", 0.2}}) {
    if (!j.gNfe.Aberta()) j.Adicionar(j.gNfe);
    nfe.FieldByName("CHAVENFE").SetValue(Variant(chave));
    nfe.FieldByName("VALORTOTAL").SetValue(Variant(qv::data::Currency::FromDouble(valor)));
    nfe.FieldByName("PESO").SetValue(Variant(valor));
    j.GravarDocumento(j.gNfe);
  }
  ASSERT_EQ(nfe.RecordCount(), 2);
  EXPECT_EQ(j.edtTotalItens->text().toStdString(), "R$ 0,30");
  EXPECT_EQ(d.FieldByName("PESO").AsFloat(), 0.3) << "the typed 1000 gives way to the documents'";
  Foto(j, "177-viagem-documentos");

  // A paper invoice while NF-e are there: refused, nothing added; allowed once the NF-e are gone.
  ui_->clear();
  QTest::mouseClick(j.gNf.adicionar, Qt::LeftButton);
  EXPECT_EQ(Ultima().toStdString(), "Aviso\rJá existem outros tipos de documentos lançado");
  EXPECT_EQ(j.gNf.cds.RecordCount(), 0);
  EXPECT_FALSE(j.gNf.Aberta());
  EXPECT_THROW(j.Adicionar(j.gNfOutros), qv::core::AppError);
  while (!nfe.IsEmpty()) j.Excluir(j.gNfe);
  EXPECT_EQ(d.FieldByName("PESO").AsFloat(), 0.0);
  j.Adicionar(j.gNf);
  auto& nf = j.gNf.cds;
  EXPECT_EQ(nf.FieldByName("MODELO").AsInteger(), 1) << "a paper invoice starts as model 01";
  for (const auto& [campo, valor] :
       std::initializer_list<std::pair<const char*, Variant>>{{"NUMERONF", Variant("4711")},
                                                              {"SERIE", Variant("1")},
                                                              {"DATAEMISSAO", Variant(Date(2026, 12, 1))},
                                                              {"CODCFOP", Variant(700330)},
                                                              {"VALORPRODUTOS", Variant(qv::data::Currency::FromInt(250))},
                                                              {"VALORTOTAL", Variant(qv::data::Currency::FromInt(250))},
                                                              {"PESO", Variant(12.5)}})
    nf.FieldByName(campo).SetValue(valor);
  j.GravarDocumento(j.gNf);
  ASSERT_EQ(nf.RecordCount(), 1);
  EXPECT_EQ(d.FieldByName("PESO").AsFloat(), 12.5);

  j.btnSalvarClick();
  const std::string codigo = Valor("SELECT max(con_cd_controleviagens) FROM controleviagens WHERE con_cd_empresa = " +
                                   std::to_string(empresa_));
  ASSERT_FALSE(codigo.empty()) << Caixas().toStdString();
  EXPECT_EQ(Valor("SELECT vnf_ds_numero || '|' || vnf_cd_modelo || '|' || round(vnf_vl_totalnf, 2) FROM "
                  "controleviagens_nf WHERE vnf_cd_controleviagens = " + codigo),
            "4711|1|250.00");
  EXPECT_EQ(Valor("SELECT con_vl_peso FROM controleviagens WHERE con_cd_controleviagens = " + codigo), "12.5");
  EXPECT_EQ(Conta("controleviagens_nfe WHERE vfe_cd_controleviagens = " + codigo), 0);
  // Opened again: the documents come back, on the kind the trip holds.
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(codigo))}));
  j.BT_EDITARClick();
  ASSERT_EQ(j.gNf.cds.RecordCount(), 1);
  EXPECT_EQ(j.edtTotalItens->text().toStdString(), "R$ 250,00");
  j.PaginasDados()->setCurrentWidget(j.tsDocumentos);
  EXPECT_EQ(j.pcDocumentos->tabText(j.pcDocumentos->currentIndex()), QStringLiteral("Nota Fiscal"));
  Foto(j, "177-viagem-documentos-nota");
}

// NF-e captured from their XML files (layout 4.00 of the NF-e, unit codes of the CT-e's infQ/cUnid
// table: 00 M3, 01 KG, 02 TON, 03 UN, 04 LT, 05 MMBTU): a repeated key stops the capture with the
// files before it kept; one description is one goods line; the first file gives the parties.
TEST_F(Form_Cadastro_Controle_ViagensTest, NFeFilesFillTheDocumentsTheGoodsAndTheParties) {
  using qv::cte::teste::XmlNFe;
  const auto pasta = std::filesystem::temp_directory_path() / ("qv-viagem-nfe-" + std::to_string(empresa_));
  std::filesystem::create_directories(pasta);
  auto grava = [&](const char* nome, const std::string& texto) {
    const auto caminho = (pasta / nome).string();
    std::ofstream(caminho) << texto;
    return caminho;
  };
  const std::string k1 = "32261211222333000181550010000000011000000011";
  const std::string k2 = "32261211222333000181550010000000021000000029";
  const std::string k3 = "32261211222333000181550010000000031000000037";
  const std::string k4 = "32261211222333000181550010000000041000000045";
  const auto a1 = grava("a1.xml", XmlNFe(k1, 1, "11222333000181", "MESA", "kg", "10.0000", "100.00"));
  const auto a2 = grava("a2.xml", XmlNFe(k1, 1, "11222333000181", "MESA", "kg", "10.0000", "100.00"));
  const auto a3 = grava("a3.xml", XmlNFe(k3, 3, "11222333000181", "SOFA", "UN", "1.0000", "9.00"));
  const auto b2 = grava("b2.xml", XmlNFe(k2, 2, "11222333000181", "MESA", "KG", "5.0000", "50.00"));
  const auto b3 = grava("b3.xml", XmlNFe(k3, 3, "11222333000181", "GAS", "MMBTU", "2.0000", "20.00"));
  const auto b4 = grava("b4.xml", XmlNFe(k4, 4, "11222333000181", "CAIXA", "CX", "3.0000", "30.00"));
  std::vector<std::string> escolhidos = {a1, a2, a3};
  qv::cte::TCTeXML::SetEscolheArquivos([&](bool) { return escolhidos; });
  struct Volta {
    ~Volta() { qv::cte::TCTeXML::SetEscolheArquivos({}); }
  } volta;
  auto& j = Abre<TForm_Cadastro_Controle_Viagens>();
  j.BT_INSERIRClick();
  auto& d = j.cdsDados;
  ui_->clear();
  QTest::mouseClick(j.findChild<QPushButton*>(QStringLiteral("btnAdicionarVariosXml")), Qt::LeftButton);
  EXPECT_TRUE(Mostrou(QStringLiteral("Duplicidade de NF-e\rEsta NF-e já foi informada!"))) << Caixas().toStdString();
  ASSERT_EQ(j.gNfe.cds.RecordCount(), 1) << "the first file kept, the third never read";
  EXPECT_FALSE(j.gNfe.Aberta());
  j.gNfe.cds.First();
  EXPECT_EQ(j.gNfe.cds.FieldByName("CHAVENFE").AsString(), k1);
  EXPECT_EQ(d.FieldByName("NOMEREMETENTE").AsString(), "MADEIREIRA NORTE");
  EXPECT_EQ(d.FieldByName("NOMEDESTINATARIO").AsString(), "MOVEIS DO SUL SA");
  const auto remetente = d.FieldByName("CODREMETENTE").AsInteger();

  escolhidos = {b2, b3, b4};
  QTest::mouseClick(j.findChild<QPushButton*>(QStringLiteral("btnAdicionarVariosXml")), Qt::LeftButton);
  ASSERT_EQ(j.gNfe.cds.RecordCount(), 4) << Caixas().toStdString();
  EXPECT_EQ(d.FieldByName("CODREMETENTE").AsInteger(), remetente);
  std::string mercadorias;
  auto& m = j.gMercadoria.cds;
  for (m.First(); !m.Eof(); m.Next())
    mercadorias += m.FieldByName("NOMEPRODUTO").AsString() + " " + m.FieldByName("QUANTIDADE").AsString() + " " +
                   m.FieldByName("UNIDADE").AsString() + "|";
  EXPECT_EQ(mercadorias, "MESA 15 1|GAS 2 5|CAIXA 3 3|");
  // Each file's one volume weighs 12,5 kg; the documents' value is the notes' totals.
  EXPECT_EQ(d.FieldByName("PESO").AsFloat(), 50.0);
  EXPECT_EQ(j.edtTotalItens->text().toStdString(), "R$ 200,00");
  std::error_code ec;
  std::filesystem::remove_all(pasta, ec);
}

// "Gerar CTe" hands the trip to a new CT-e: weight, freight as freight and insured value, the goods
// by unit with the predominant product (largest summed quantity, the first on a tie), the NF-e.
TEST_F(Form_Cadastro_Controle_ViagensTest, GerarCTeFillsANewCTeFromTheTripAndRefusesALinkedOne) {
  PreparaJanelaCTe();
  const auto codigo = ViagemComCarga("37.5", false);
  const std::string c = std::to_string(codigo);
  QPointer<TForm_Cadastro_Controle_Viagens> j = &Abre<TForm_Cadastro_Controle_Viagens>();
  (void)janela_.release();  // the window deletes itself as it closes
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_TRUE(j->cdsPesquisa.Locate("CODIGO", {Variant(codigo)}));
  auto* gerar = j->findChild<QAction*>(QStringLiteral("dxBarLargeButtonGerarCTe"));
  ASSERT_TRUE(gerar && gerar->isEnabled());
  gerar->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(j.isNull()) << "the trip window closes";
  qv::cte::TForm_Cadastro_CTe* cte = nullptr;
  for (auto* w : QApplication::topLevelWidgets())
    if (auto* c2 = qobject_cast<qv::cte::TForm_Cadastro_CTe*>(w)) cte = c2;
  ASSERT_NE(cte, nullptr) << Caixas().toStdString();
  EXPECT_TRUE(cte->Incluindo);
  EXPECT_EQ(cte->Origem.tipo, OrigemCTeViagem());
  EXPECT_EQ(cte->PageControl()->currentWidget(), cte->AbaDados()) << "the new CT-e on its data tab" << Caixas().toStdString();
  EXPECT_EQ(cte->Origem.codigo, codigo);
  auto& d = cte->cdsDados;
  EXPECT_EQ(d.FieldByName("PESOTOTAL").AsFloat(), 37.5);
  EXPECT_EQ(d.FieldByName("VALORFRETE").AsCurrency(), qv::data::Currency::FromInt(500));
  EXPECT_EQ(d.FieldByName("VALORAVERBACAO").AsCurrency(), qv::data::Currency::FromInt(500));
  EXPECT_EQ(d.FieldByName("PRODUTOPREDOMINANTE").AsString(), "A");
  std::string pesos;
  auto& p = cte->cdsPeso;
  for (p.First(); !p.Eof(); p.Next())
    pesos += p.FieldByName("UNIDADE").AsString() + " " + p.FieldByName("QUANTIDADE").AsString() + " " +
             p.FieldByName("TIPOMEDIDA").AsString() + "|";
  EXPECT_EQ(pesos, "1 12 KG-Kilo(s)|3 5 UN-Unidade(s)|");
  ASSERT_EQ(cte->cdsNFeCte.RecordCount(), 2);
  cte->cdsNFeCte.First();
  EXPECT_EQ(cte->cdsNFeCte.FieldByName("CHAVENFE").AsString(), "32261211222333000181550010000000011000000011");
  Foto(*cte, "177-viagem-cte-gerado");
  cte->CancelaEdicao();
  delete cte;

  // A trip with no documents: the CT-e takes the trip's weight, not the empty documents' 0.
  const auto semDocumentos = Viagem("300.00");
  QPointer<TForm_Cadastro_Controle_Viagens> s = &Abre<TForm_Cadastro_Controle_Viagens>();
  (void)janela_.release();
  ASSERT_TRUE(s->Pesquisar());
  ASSERT_TRUE(s->cdsPesquisa.Locate("CODIGO", {Variant(semDocumentos)}));
  s->GerarCTe();
  QApplication::processEvents();
  cte = nullptr;
  for (auto* w : QApplication::topLevelWidgets())
    if (auto* c2 = qobject_cast<qv::cte::TForm_Cadastro_CTe*>(w)) cte = c2;
  ASSERT_NE(cte, nullptr) << Caixas().toStdString();
  EXPECT_EQ(cte->cdsDados.FieldByName("PESOTOTAL").AsFloat(), 10.0);
  EXPECT_EQ(cte->cdsNFeCte.RecordCount(), 0);
  cte->CancelaEdicao();
  delete cte;

  // A CT-e linked since the list was read: the trip is read again and refused.
  QPointer<TForm_Cadastro_Controle_Viagens> k = &Abre<TForm_Cadastro_Controle_Viagens>();
  ASSERT_TRUE(k->Pesquisar());
  ASSERT_TRUE(k->cdsPesquisa.Locate("CODIGO", {Variant(codigo)}));
  // Another workstation's CT-e, number 7, linked to the trip.
  const std::string outro = qvtest::ownerSql(*env_, "INSERT INTO cte (cte_cd_empresa, cte_cd_nct, cte_ds_chave) VALUES (" +
                                                        std::to_string(empresa_) + ", 7, '3226121122233300018157001000000"
                                                        "0071000000079') RETURNING cte_cd_cte")[0][0];
  Executa({"UPDATE controleviagens SET con_cd_codigo_cte = " + outro + " WHERE con_cd_controleviagens = " + c});
  ui_->clear();
  k->GerarCTe();
  EXPECT_EQ(Ultima().toStdString(), "Já existe um CTe vinculado");
  EXPECT_FALSE(k.isNull()) << "the trip window stays";
  for (auto* w : QApplication::topLevelWidgets())
    if (qobject_cast<qv::cte::TForm_Cadastro_CTe*>(w)) ADD_FAILURE() << "no CT-e window opened for a linked trip";
}

// The CT-e of a trip is built with no window (the registry's CT-e factory is not called, no CT-e widget
// lives), then the window opens on it in insertion. Figures by the CT-e layout: the cargo's value
// (vCarga) and weight are the sums of the documents' (100 + 50; 12,5 + 25); the service's total
// (vTPrest) is the freight plus its components (none: 500) and the amount to receive (vRec) is it;
// vICMS = vBC x pICMS; the quantities (infQ) by the layout's unit codes (01 KG: 10 + 2; 03 UNIDADE: 5).
TEST_F(Form_Cadastro_Controle_ViagensTest, ATripsCTeIsBuiltWithNoWindowAndTheWindowOpensOnIt) {
  PreparaJanelaCTe();
  const auto original = qv::core::gui::TRegistroJanelas::Busca("TForm_Cadastro_CTe");
  ASSERT_TRUE(original.has_value());
  int criadas = 0;
  qv::core::gui::TRegistroJanelas::Registra(
      "TForm_Cadastro_CTe",
      [&criadas, f = original->fabrica](QWidget* dono) {
        ++criadas;
        return f(dono);
      },
      original->mostraAoCriar);
  struct Volta {
    qv::core::gui::TRegistroJanelas::Entrada e;
    ~Volta() { qv::core::gui::TRegistroJanelas::Registra("TForm_Cadastro_CTe", e.fabrica, e.mostraAoCriar); }
  } volta{*original};
  const auto vivas = [] {
    int n = 0;
    for (auto* w : QApplication::allWidgets()) n += qobject_cast<qv::cte::TForm_Cadastro_CTe*>(w) != nullptr;
    return n;
  };
  const auto codigo = ViagemComCarga("40", true);
  const std::string c = std::to_string(codigo);
  TControleViagens viagem;
  ASSERT_TRUE(viagem.Read(c));
  viagem.DepoisDoRead();
  qv::cte::TCTeEmMontagem m;
  MontaCTeViagem(viagem, m);
  EXPECT_EQ(criadas, 0);
  EXPECT_EQ(vivas(), 0);
  const auto confere = [&](qv::data::DataSet& d, qv::data::DataSet& pesos, qv::data::DataSet& nfe) {
    EXPECT_EQ(d.FieldByName("NOMEREMETENTE").AsString(), "REMETENTE ZEBU");
    EXPECT_EQ(d.FieldByName("CODEXREMETENTE").AsString(), PessoaExterno(remetente_));
    EXPECT_EQ(d.FieldByName("NOMEDESTINATARIO").AsString(), "DESTINATARIO SA");
    // The trip's own towns, named as the cached list names them, over the ones the parties proposed.
    EXPECT_EQ(d.FieldByName("CODMUNINI").AsInteger(), coleta_);
    EXPECT_EQ(d.FieldByName("NOMEMUNINI").AsString(), "VITORIA DO ARQUIVO");
    EXPECT_EQ(d.FieldByName("CODMUNFIM").AsInteger(), entrega_);
    EXPECT_EQ(d.FieldByName("NOMEMUNFIM").AsString(), "SERRA DO ARQUIVO");
    EXPECT_EQ(d.FieldByName("VALORCARGA").AsCurrency(), qv::data::Currency::FromInt(150));
    EXPECT_DOUBLE_EQ(d.FieldByName("PESOTOTAL").AsFloat(), 37.5) << "the documents' weight, not the trip's 40";
    EXPECT_EQ(d.FieldByName("VALORFRETE").AsCurrency(), qv::data::Currency::FromInt(500));
    EXPECT_EQ(d.FieldByName("VALORAVERBACAO").AsCurrency(), qv::data::Currency::FromInt(500));
    EXPECT_EQ(d.FieldByName("VALORTOTAL").AsCurrency(), qv::data::Currency::FromInt(500));
    EXPECT_EQ(d.FieldByName("VALORRECEBER").AsCurrency(), qv::data::Currency::FromInt(500));
    const auto bc = d.FieldByName("BCICMS").AsCurrency();
    EXPECT_GT(bc, qv::data::Currency()) << d.FieldByName("CST").AsString() << " " << d.FieldByName("ALIQUOTAICMS").AsString();
    EXPECT_GT(d.FieldByName("VALORICMS").AsCurrency(), qv::data::Currency());
    EXPECT_EQ(d.FieldByName("VALORICMS").AsCurrency(),
              (bc * qv::data::Currency::FromDouble(d.FieldByName("ALIQUOTAICMS").AsFloat()) /
               qv::data::Currency::FromInt(100))
                  .Arredonda(2));
    EXPECT_EQ(d.FieldByName("PRODUTOPREDOMINANTE").AsString(), "A") << "10 + 2 against 5";
    std::string q;
    for (pesos.First(); !pesos.Eof(); pesos.Next())
      q += pesos.FieldByName("UNIDADE").AsString() + " " + pesos.FieldByName("QUANTIDADE").AsString() + " " +
           pesos.FieldByName("TIPOMEDIDA").AsString() + "|";
    EXPECT_EQ(q, "3 5 UN-Unidade(s)|1 12 KG-Kilo(s)|");
    ASSERT_EQ(nfe.RecordCount(), 2);
    nfe.First();
    EXPECT_EQ(nfe.FieldByName("CHAVENFE").AsString(), "32261211222333000181550010000000011000000011");
  };
  {
    SCOPED_TRACE("built");
    EXPECT_EQ(m.origem.tipo, OrigemCTeViagem());
    EXPECT_EQ(m.origem.codigo, codigo);
    EXPECT_TRUE(m.cdsDados.FieldByName("NUMERO").IsNull()) << "the window numbers it";
    EXPECT_TRUE(m.remetentePendente.empty() && m.destinatarioPendente.empty() && m.coletaPendente.empty() &&
                m.entregaPendente.empty());
    confere(m.cdsDados, m.cdsPeso, m.cdsNFeCte);
  }
  auto* cte = qv::cte::TForm_Cadastro_CTe::AbreNaMontagem(m);
  ASSERT_NE(cte, nullptr) << Caixas().toStdString();
  EXPECT_EQ(criadas, 1);
  {
    SCOPED_TRACE("in the window");
    EXPECT_TRUE(cte->Incluindo);
    EXPECT_EQ(cte->Origem.tipo, OrigemCTeViagem());
    EXPECT_EQ(cte->Origem.codigo, codigo);
    EXPECT_GT(cte->cdsDados.FieldByName("NUMERO").AsInteger(), 0) << "numbered as the window opened on it";
    confere(cte->cdsDados, cte->cdsPeso, cte->cdsNFeCte);
  }
  // The CT-e as the window holds it once open on the trip's, before the user types anything: the
  // golden the build with no window is held to (CTeSemJanelaTest).
  qvtest::ComparaComGolden(QV_FROTA_CTE_DATA, "cte-viagem.txt",
                                   CTeEmTexto(cte->cdsDados, cte->cdsNFCte, cte->cdsNFeCte, cte->cdsNFOutrosCte,
                                              cte->cdsPeso, cte->cdsDespesaCte));
  cte->CancelaEdicao();
  delete cte;

  // A sender who is no longer a client is not taken by the build: the window's code search (its
  // search list) is left to the opening, as it ran on the window before.
  Executa({"UPDATE pessoa SET pes_fl_cliente = 'N' WHERE pes_cd_pessoa = " + remetente_});
  qv::cte::TCTeEmMontagem semRemetente;
  MontaCTeViagem(viagem, semRemetente);
  EXPECT_EQ(semRemetente.remetentePendente, PessoaExterno(remetente_));
  EXPECT_TRUE(semRemetente.cdsDados.FieldByName("CODREMETENTE").IsNull());
  EXPECT_EQ(semRemetente.cdsDados.FieldByName("NOMEDESTINATARIO").AsString(), "DESTINATARIO SA");
  EXPECT_EQ(semRemetente.cdsDados.FieldByName("CODMUNINI").AsInteger(), coleta_);
  EXPECT_EQ(criadas, 1);
}

// A CT-e names its payer among its parties (the save refuses "Tomador do serviço informado como
// expedidor, mas inexiste expedidor"): a trip has a sender and a recipient only, so the payer the
// settings propose is kept where the trip has that party and is otherwise its first party in the
// payer list's order (0 sender, 1 expeditor, 2 receiver, 3 recipient, 4 other).
TEST_F(Form_Cadastro_Controle_ViagensTest, ATripsCTeProposesAPayerAmongTheTripsParties) {
  PreparaJanelaCTe();
  auto tomador = [&](std::int64_t configurado) {
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.CTe().Settomador(configurado);
    cfg.MontaJsonSecao("CTE");
    cfg.Salva();
  };
  const auto codigo = ViagemComCarga("40", true);
  const std::string c = std::to_string(codigo);
  struct Caso {
    std::int64_t configurado;
    bool remetente;
    std::int64_t proposto;
  } casos[] = {{1, true, 0}, {2, true, 0}, {4, true, 0}, {3, true, 3}, {0, true, 0}, {1, false, 3}, {0, false, 3}};
  for (const auto& k : casos) {
    SCOPED_TRACE(std::to_string(k.configurado) + (k.remetente ? " with a sender" : " with no sender"));
    tomador(k.configurado);
    Executa({"UPDATE controleviagens SET con_cd_remetente = " + (k.remetente ? remetente_ : std::string("NULL")) +
             " WHERE con_cd_controleviagens = " + c});
    TControleViagens viagem;
    ASSERT_TRUE(viagem.Read(c));
    viagem.DepoisDoRead();
    qv::cte::TCTeEmMontagem m;
    m.confirma = [](const char*) { return false; };
    MontaCTeViagem(viagem, m);
    EXPECT_EQ(m.cdsDados.FieldByName("TOMADORSERVICO").AsInteger(), k.proposto);
    if (k.configurado != 1 || !k.remetente) continue;
    // As "Gerar CTe" opens it: the window shows the payer proposed, whose party it has.
    std::unique_ptr<qv::cte::TForm_Cadastro_CTe> cte(qv::cte::TForm_Cadastro_CTe::AbreNaMontagem(m));
    ASSERT_NE(cte, nullptr) << Caixas().toStdString();
    auto* lista = cte->findChild<QComboBox*>(QStringLiteral("lcbTomador"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->currentText(), QStringLiteral("Remetente"));
    cte->resize(1024, 640);
    Foto(*cte, "cte-da-viagem-tomador-remetente-1024x640");
    cte->CancelaEdicao();
  }
  tomador(1);
}

// The CT-e a trip built is held by the window it opens in, not copied or moved into it: given up there, no
// row of it stays in the window or its lists and nothing reaches the server, and the next "Inserir"
// starts a CT-e of the window's own; built again and saved, what is stored is the trip's CT-e with
// its documents and cargo (figures as the trip's: cargo 100 + 50, freight 500, two NF-e, two units).
TEST_F(Form_Cadastro_Controle_ViagensTest, ATripsCTeGivenUpLeavesNoRowAndSavedIsStoredWhole) {
  PreparaJanelaCTe();
  qvtest::ownerSql(*env_, "INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, "
                          "end_ds_bairro, end_ds_uf, end_cd_municipio, end_fl_endereco_principal) VALUES (" +
                              destinatario_ + ", 'RUA B', 2, 'CENTRO', 'ES', " + std::to_string(coleta_) + ", true)");
  const std::string e = std::to_string(empresa_);
  const auto codigo = ViagemComCarga("40", true);
  const std::string c = std::to_string(codigo);
  TControleViagens viagem;
  ASSERT_TRUE(viagem.Read(c));
  viagem.DepoisDoRead();
  const std::string ctes = "SELECT count(*) FROM cte WHERE cte_cd_empresa = " + e;
  const std::string antes = Valor(ctes);
  {
    SCOPED_TRACE("given up");
    qv::cte::TCTeEmMontagem m;
    MontaCTeViagem(viagem, m);
    std::unique_ptr<qv::cte::TForm_Cadastro_CTe> cte(qv::cte::TForm_Cadastro_CTe::AbreNaMontagem(m));
    ASSERT_NE(cte, nullptr) << Caixas().toStdString();
    EXPECT_EQ(cte->cdsDados.FieldByName("NOMEREMETENTE").AsString(), "REMETENTE ZEBU");
    // Handed over, neither moved nor copied: the built CT-e's own datasets are the window's.
    EXPECT_FALSE(m.cte) << "the build no longer holds it";
    EXPECT_EQ(&cte->cdsDados, &m.cdsDados);
    EXPECT_EQ(&cte->cdsNFeCte, &m.cdsNFeCte);
    EXPECT_EQ(&cte->cdsPeso, &m.cdsPeso);
    ui_->answer(true);
    cte->btnCancelarClick();
    EXPECT_EQ(cte->cdsDados.RecordCount(), 0) << "no row of the CT-e given up";
    for (auto* lista : {&cte->cdsNFCte, &cte->cdsNFeCte, &cte->cdsNFOutrosCte, &cte->cdsPeso, &cte->cdsDespesaCte})
      EXPECT_EQ(lista->RecordCount(), 0);
    EXPECT_FALSE(cte->Origem.Existe());
    EXPECT_EQ(Valor(ctes), antes) << "nothing saved";
    EXPECT_EQ(Valor("SELECT con_cd_codigo_cte FROM controleviagens WHERE con_cd_controleviagens = " + c), "");
    cte->BT_INSERIRClick();
    ASSERT_TRUE(cte->Incluindo);
    EXPECT_EQ(cte->cdsDados.State(), qv::data::DataSetState::dsInsert);
    EXPECT_EQ(cte->cdsDados.RecordCount(), 0) << "no row beside the new one";
    EXPECT_TRUE(cte->cdsDados.FieldByName("NOMEREMETENTE").IsNull());
    EXPECT_TRUE(cte->cdsDados.FieldByName("VALORCARGA").IsNull() ||
                cte->cdsDados.FieldByName("VALORCARGA").AsCurrency() == qv::data::Currency());
    cte->CancelaEdicao();
  }
  {
    SCOPED_TRACE("saved");
    qv::cte::TCTeEmMontagem m;
    MontaCTeViagem(viagem, m);
    std::unique_ptr<qv::cte::TForm_Cadastro_CTe> cte(qv::cte::TForm_Cadastro_CTe::AbreNaMontagem(m));
    ASSERT_NE(cte, nullptr) << Caixas().toStdString();
    qv::cte::teste::Escolhe(*cte, "lcbTomador", QStringLiteral("Remetente"));
    ui_->clear();
    cte->btnSalvarClick();
    const std::string salvo = Valor("SELECT max(cte_cd_cte) FROM cte WHERE cte_cd_empresa = " + e);
    ASSERT_EQ(Valor(ctes), std::to_string(std::stoll(antes) + 1)) << Caixas().toStdString();
    EXPECT_EQ(Valor("SELECT con_cd_codigo_cte FROM controleviagens WHERE con_cd_controleviagens = " + c), salvo);
    EXPECT_EQ(Valor("SELECT cte_vl_vcarga || ' ' || cte_vl_vfrete || ' ' || cte_cd_rem || ' ' || cte_ds_propred "
                    "FROM cte WHERE cte_cd_cte = " + salvo),
              "150 500 " + remetente_ + " A");
    EXPECT_EQ(Valor("SELECT string_agg(cfe_ds_chave, ',' ORDER BY cfe_ds_chave) FROM cte_nfe WHERE cfe_cd_cte = " + salvo),
              "32261211222333000181550010000000011000000011,32261211222333000181550010000000021000000029");
    EXPECT_EQ(Valor("SELECT string_agg(qtc_cd_unid || ':' || qtc_vl_quant, ',' ORDER BY qtc_cd_unid) "
                    "FROM cte_quantidade_carga WHERE qtc_cd_cte = " + salvo),
              "1:12,3:5");
  }
}

// A CT-e window edits one CT-e for its whole life, so a trip's CT-e opens in a new one: an open CT-e
// window with a document being typed is asked about first. Kept, it stays as it was, typing and all,
// and the trip's CT-e opens nowhere; given up, it goes and the new window holds the trip's CT-e.
TEST_F(Form_Cadastro_Controle_ViagensTest, AnOpenCTeWindowBeingTypedIsAskedBeforeATripsCTeTakesItsPlace) {
  PreparaJanelaCTe();
  const auto codigo = ViagemComCarga("40", true);
  TControleViagens viagem;
  ASSERT_TRUE(viagem.Read(std::to_string(codigo)));
  viagem.DepoisDoRead();
  const auto abertas = [] {
    int n = 0;
    for (auto* w : QApplication::topLevelWidgets())
      n += qobject_cast<qv::cte::TForm_Cadastro_CTe*>(w) != nullptr && w->isVisible();
    return n;
  };
  qv::cte::TForm_Cadastro_CTe* digitando = nullptr;
  ASSERT_TRUE(qv::core::gui::API::CriaForm(digitando, "TForm_Cadastro_CTe"));
  QPointer<qv::cte::TForm_Cadastro_CTe> vigia = digitando;
  digitando->BT_INSERIRClick();
  ASSERT_TRUE(digitando->Incluindo) << Caixas().toStdString();
  digitando->cdsDados.FieldByName("OBSGERAL").SetValue(Variant("DIGITADA"));
  {
    SCOPED_TRACE("kept");
    qv::cte::TCTeEmMontagem m;
    MontaCTeViagem(viagem, m);
    ui_->clear();
    ui_->answer(false);
    EXPECT_EQ(qv::cte::TForm_Cadastro_CTe::AbreNaMontagem(m), nullptr);
    EXPECT_TRUE(Mostrou(QStringLiteral("Deseja cancelar a operação?"))) << Caixas().toStdString();
    ASSERT_FALSE(vigia.isNull());
    EXPECT_TRUE(digitando->Incluindo);
    EXPECT_EQ(digitando->cdsDados.FieldByName("OBSGERAL").AsString(), "DIGITADA");
    EXPECT_TRUE(digitando->cdsDados.FieldByName("NOMEREMETENTE").IsNull());
    EXPECT_EQ(abertas(), 1);
  }
  {
    SCOPED_TRACE("given up");
    qv::cte::TCTeEmMontagem m;
    MontaCTeViagem(viagem, m);
    ui_->answer(true);
    std::unique_ptr<qv::cte::TForm_Cadastro_CTe> cte(qv::cte::TForm_Cadastro_CTe::AbreNaMontagem(m));
    ASSERT_NE(cte, nullptr) << Caixas().toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vigia.isNull()) << "the window typed in went";
    EXPECT_EQ(abertas(), 1);
    EXPECT_TRUE(cte->Incluindo);
    EXPECT_EQ(cte->cdsDados.FieldByName("NOMEREMETENTE").AsString(), "REMETENTE ZEBU");
    EXPECT_NE(cte->cdsDados.FieldByName("OBSGERAL").AsString(), "DIGITADA");
    cte->PaginasDados()->setCurrentWidget(cte->findChild<QWidget*>(QStringLiteral("tsDocumentosVinculados")));
    Foto(*cte, "227-cte-da-viagem-documentos");
    cte->CancelaEdicao();
  }
}

// "Gerar CTe" to a saved CT-e: the CT-e window filled from the trip is saved and the server holds the
// trip's link to it, so a second "Gerar CTe" is refused; a CT-e filled while another workstation links
// its own CT-e to the trip is refused by the server's one-CT-e rule, whose text the user sees, and
// nothing of it is kept; a CT-e cancelled lets go of its trip and nothing else of it.
TEST_F(Form_Cadastro_Controle_ViagensTest, AGeneratedCTeSavedLinksTheTripASecondIsRefusedAndACancelledOneLetsGo) {
  PreparaJanelaCTe();
  // The recipient's address, which a CT-e needs.
  qvtest::ownerSql(*env_, "INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, "
                          "end_ds_bairro, end_ds_uf, end_cd_municipio, end_fl_endereco_principal) VALUES (" +
                              destinatario_ + ", 'RUA B', 2, 'CENTRO', 'ES', " + std::to_string(coleta_) + ", true)");
  const std::string e = std::to_string(empresa_);
  const auto Prepara = [&](const char* chave) {
    const auto codigo = Viagem("500.00");
    const std::string c = std::to_string(codigo);
    Executa({"UPDATE controleviagens SET con_vl_frete = 500, con_vl_peso = 150 WHERE con_cd_controleviagens = " + c,
             "INSERT INTO controleviagens_mercadoria (cme_cd_controleviagens, cme_ds_nomeproduto, cme_vl_quantidade, "
             "cme_cd_unidademedida) VALUES (" + c + ", 'MOVEIS', 150, 1)",
             "INSERT INTO controleviagens_nfe (vfe_cd_controleviagens, vfe_ds_chave, vfe_vl_totalnf, vfe_vl_peso) VALUES (" +
                 c + ", '" + chave + "', 8500, 150)"});
    return codigo;
  };
  // The trip's "Gerar CTe" from its list; the CT-e window it leaves open, the payer chosen.
  const auto Gera = [&](std::int64_t codigo) -> qv::cte::TForm_Cadastro_CTe* {
    QPointer<TForm_Cadastro_Controle_Viagens> j = &Abre<TForm_Cadastro_Controle_Viagens>();
    (void)janela_.release();  // the window deletes itself as it closes
    EXPECT_TRUE(j->Pesquisar());
    EXPECT_TRUE(j->cdsPesquisa.Locate("CODIGO", {Variant(codigo)}));
    j->findChild<QAction*>(QStringLiteral("dxBarLargeButtonGerarCTe"))->trigger();
    QApplication::processEvents();
    qv::cte::TForm_Cadastro_CTe* cte = nullptr;
    for (auto* w : QApplication::topLevelWidgets())
      if (auto* c2 = qobject_cast<qv::cte::TForm_Cadastro_CTe*>(w)) cte = c2;
    if (cte) qv::cte::teste::Escolhe(*cte, "lcbTomador", QStringLiteral("Remetente"));
    return cte;
  };
  // Keys whose last digit is the modulo-11 check digit of the access key layout.
  const auto viagem = Prepara("32261211222333000181550010000000011000000016");
  auto* cte = Gera(viagem);
  ASSERT_NE(cte, nullptr) << Caixas().toStdString();
  ui_->clear();
  cte->btnSalvarClick();
  const std::string salvo = Valor("SELECT max(cte_cd_cte) FROM cte WHERE cte_cd_empresa = " + e);
  ASSERT_FALSE(salvo.empty()) << Caixas().toStdString();
  EXPECT_EQ(Valor("SELECT con_cd_codigo_cte FROM controleviagens WHERE con_cd_controleviagens = " +
                  std::to_string(viagem)),
            salvo);
  delete cte;
  {
    TControleViagens lida;
    ASSERT_TRUE(lida.Read(std::to_string(viagem)));
    EXPECT_EQ(lida.GetCampo("CODCTE").AsString(), salvo) << "the trip read from the server names its CT-e";
  }
  QPointer<TForm_Cadastro_Controle_Viagens> k = &Abre<TForm_Cadastro_Controle_Viagens>();
  ASSERT_TRUE(k->Pesquisar());
  ASSERT_TRUE(k->cdsPesquisa.Locate("CODIGO", {Variant(viagem)}));
  ui_->clear();
  k->GerarCTe();
  EXPECT_EQ(Ultima().toStdString(), "Já existe um CTe vinculado");
  for (auto* w : QApplication::topLevelWidgets())
    if (qobject_cast<qv::cte::TForm_Cadastro_CTe*>(w)) ADD_FAILURE() << "no CT-e window for a linked trip";

  // Another workstation links its CT-e while this one's is being filled: the save is refused whole.
  const auto outra = Prepara("32261211222333000181550010000000021000000021");
  cte = Gera(outra);
  ASSERT_NE(cte, nullptr) << Caixas().toStdString();
  const std::string alheio = qvtest::ownerSql(*env_, "INSERT INTO cte (cte_cd_empresa, cte_cd_nct, cte_ds_chave) VALUES (" +
                                                         e + ", 7, '32261211222333000181570010000000071000000076') "
                                                         "RETURNING cte_cd_cte")[0][0];
  Executa({"UPDATE controleviagens SET con_cd_codigo_cte = " + alheio + " WHERE con_cd_controleviagens = " +
           std::to_string(outra)});
  const std::string antes = Valor("SELECT count(*) FROM cte WHERE cte_cd_empresa = " + e);
  ui_->clear();
  cte->btnSalvarClick();
  EXPECT_TRUE(Ultima().contains(QStringLiteral("Este Controle de Viagens já possui um CT-e vinculado"))) << Caixas().toStdString();
  EXPECT_EQ(Valor("SELECT count(*) FROM cte WHERE cte_cd_empresa = " + e), antes) << "nothing of the refused CT-e kept";
  EXPECT_EQ(Valor("SELECT con_cd_codigo_cte FROM controleviagens WHERE con_cd_controleviagens = " + std::to_string(outra)),
            alheio);
  cte->CancelaEdicao();

  // A cancelled CT-e lets go of its trip (its cancellation's last step, here on its own): the trip's
  // own row loses the link, its goods and NF-e lines stay as they were.
  const std::string v = std::to_string(viagem);
  qv::cte::LiberaOrigensCTe(
      std::stoll(Valor("SELECT con_cd_codigo_cte FROM controleviagens WHERE con_cd_controleviagens = " + v)));
  EXPECT_EQ(Valor("SELECT COALESCE(con_cd_codigo_cte, 0) FROM controleviagens WHERE con_cd_controleviagens = " + v),
            "0");
  EXPECT_EQ(Conta("controleviagens_mercadoria WHERE cme_cd_controleviagens = " + v), 1);
  EXPECT_EQ(Conta("controleviagens_nfe WHERE vfe_cd_controleviagens = " + v), 1);
  delete cte;
}

}  // namespace
}  // namespace qv::frota::teste
