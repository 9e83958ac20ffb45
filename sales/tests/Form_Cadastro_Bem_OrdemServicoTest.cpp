// "Cadastro de Bem" headless against the local application server, as a new user tries it: a
// vehicle and a general object registered through the window and numbered by the server, the other
// kind's fields emptied on a kind switch, the searches by code, description and plate with the
// optional filters, and a clone saved for another owner.
#include "sales/janelas/Form_Cadastro_Bem_OrdemServico.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QValidator>

#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "stock/tests/EstoqueTeste.h"
#include "sales/tests/JanelaVendaTeste.h"

namespace qv::vendas {
namespace {

using qv::data::Variant;

class Form_Cadastro_Bem_OrdemServicoTest : public teste::JanelaVendaTeste {
 protected:
  void SetUp() override {
    JanelaVendaTeste::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string e = std::to_string(empresa_), rede = std::to_string(sessao_->IDRede());
    Owner("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, emp_cd_rede) "
          "VALUES (" + e + ", 'OFICINA BEM', 'OFICINA', '11222333000181', " + rede + ")");
    ana_ = Pessoa("ANA OFICINA", base_ + 1, "pes_fl_cliente");
    bruno_ = Pessoa("BRUNO OFICINA", base_ + 2, "pes_fl_cliente");
  }
  void TearDown() override {
    if (HasFailure() && ui_)
      for (const auto& b : ui_->boxes()) std::cerr << "caixa: " << b.text.toStdString() << "\n";
    janela_.reset();
    JanelaVendaTeste::TearDown();
  }
  QWidget* Janela() const override { return janela_.get(); }

  TForm_Cadastro_Bem_OrdemServico& Abre() {
    janela_ = std::make_unique<TForm_Cadastro_Bem_OrdemServico>();
    janela_->show();
    QApplication::processEvents();
    return *janela_;
  }
  // As typed: bound text editors write on each edit.
  void Digita(const char* nome, const QString& texto) {
    auto* e = Filho<QLineEdit>(nome);
    e->setText(texto);
    e->setModified(true);
    emit e->textEdited(texto);
    emit e->editingFinished();
  }
  void Escolhe(const char* combo, const QString& texto) {
    auto* c = Filho<QComboBox>(combo);
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
  }
  void Dono(std::int64_t codigo) {
    Digita("edtbtnCodClienteBem", QString::number(codigo));
    emit Filho<QLineEdit>("edtbtnCodClienteBem")->returnPressed();
  }
  bool Disse(const std::string& texto) {
    for (const auto& b : ui_->boxes())
      if (b.text.toStdString().ends_with(texto)) return true;
    return false;
  }
  // The search as the user starts it: choice, text, "Pesquisar"; the codes listed, in order.
  std::string Pesquisa(const char* escolha, const QString& texto = {}) {
    Escolhe("cmbFiltros", QString::fromUtf8(escolha));
    Filho<QLineEdit>("edtFiltro")->setText(texto);
    Clica("btnNovaPesquisa");
    std::string r;
    auto& p = janela_->cdsPesquisa;
    for (p.First(); !p.Eof(); p.Next()) r += (r.empty() ? "" : " ") + p.FieldByName("CODEXBEM").AsString();
    return r;
  }
  std::string Bem(const std::string& colunas, std::int64_t codigo) {
    return Valor("SELECT " + colunas + " FROM bem WHERE bem_cd_empresa = " + std::to_string(empresa_) +
                 " AND bem_cd_codigo_externo = " + std::to_string(codigo));
  }

  std::unique_ptr<TForm_Cadastro_Bem_OrdemServico> janela_;
  std::string ana_, bruno_;
};

TEST_F(Form_Cadastro_Bem_OrdemServicoTest, RegistersBothKindsSearchesThemAndClonesForAnotherOwner) {
  auto& j = Abre();
  ASSERT_TRUE(j.cdsTipoCombustivel.Locate("DESCRICAO", {Variant("GASOLINA")})) << "fuels come with the schema";

  // A vehicle; the general fields typed before the kind was chosen do not reach it.
  Clica("BT_INSERIR");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  EXPECT_EQ(j.cdsDados.FieldByName("TIPOBEM").AsInteger(), 0);
  Digita("edtDescricaoBem", QStringLiteral("GOL 1.0"));
  Dono(base_ + 1);
  EXPECT_EQ(j.cdsDados.FieldByName("NOMECLIENTE").AsString(), "ANA OFICINA");
  Digita("edtMarcaGeral", QStringLiteral("VW"));
  Escolhe("rgTipoBem", QString::fromUtf8("Veículo"));
  EXPECT_EQ(Filho<QStackedWidget>("pcTipoBem")->currentWidget(), Filho<QWidget>("tsVeiculo"));
  EXPECT_TRUE(j.cdsDados.FieldByName("MARCAGERAL").IsNull());
  Digita("edtPlacaVeiculo", QStringLiteral("ABC1D23"));
  Digita("edtKmVeiculo", QStringLiteral("45000"));
  Digita("edtAnoVeiculo", QStringLiteral("2019"));
  Escolhe("cmbCombustivelVeiculo", QStringLiteral("GASOLINA"));
  Digita("edtCorVeiculo", QStringLiteral("PRATA"));
  Foto("Form_Cadastro_Bem_OrdemServico-veiculo");
  Clica("btnSalvar");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  EXPECT_EQ(Bem("bem_ds_descricao || '/' || bem_cd_cliente || '/' || bem_cd_tipobem || '/' || bem_ds_placaveiculo || "
                "'/' || trim_scale(bem_vl_kmveiculo) || '/' || bem_cd_anoveiculo || '/' || bem_cd_combustivelveiculo || "
                "'/' || bem_ds_corveiculo || '/' || coalesce(bem_ds_marcageral, '-')",
                1),
            "GOL 1.0/" + ana_ + "/1/ABC1D23/45000/2019/2/PRATA/-")
      << "numbered 1 by the server";

  // A general object first typed as a vehicle: switching kind empties the vehicle's fields.
  Clica("BT_INSERIR");
  Digita("edtDescricaoBem", QStringLiteral("NOTEBOOK"));
  Dono(base_ + 2);
  Escolhe("rgTipoBem", QString::fromUtf8("Veículo"));
  Digita("edtPlacaVeiculo", QStringLiteral("XYZ9A99"));
  Digita("edtKmVeiculo", QStringLiteral("12"));
  Escolhe("rgTipoBem", QStringLiteral("Geral"));
  EXPECT_EQ(Filho<QStackedWidget>("pcTipoBem")->currentWidget(), Filho<QWidget>("tsGeral"));
  Digita("edtMarcaGeral", QStringLiteral("DELL"));
  Digita("edtNumeroSerieGeral", QStringLiteral("SN-77"));
  Digita("edtAcessoriosGeral", QStringLiteral("CARREGADOR"));
  Foto("Form_Cadastro_Bem_OrdemServico-geral");
  Clica("btnSalvar");
  EXPECT_EQ(Bem("bem_cd_tipobem || '/' || bem_ds_marcageral || '/' || coalesce(bem_ds_placaveiculo, '-') || '/' || "
                "coalesce(bem_vl_kmveiculo::text, '-') || '/' || bem_cd_cliente",
                2),
            "0/DELL/-/-/" + bruno_);

  // Searches: by code, description, plate; an empty text is refused and keeps the list.
  EXPECT_EQ(Pesquisa("Sem Filtro"), "1 2");
  EXPECT_EQ(Pesquisa("Código Bem", QStringLiteral("2")), "2");
  EXPECT_EQ(Pesquisa("Descrição", QStringLiteral("GOL")), "1");
  EXPECT_EQ(Pesquisa("Placa Veículo", QStringLiteral("ABC1")), "1");
  EXPECT_EQ(Pesquisa("Descrição"), "1");
  EXPECT_TRUE(Disse("Digite a descrição do bem!"));

  // The optional filters: the km must match exactly and takes digits only.
  Filho<QLineEdit>("edtFiltro")->clear();
  Escolhe("cmbFiltros", QStringLiteral("Sem Filtro"));
  auto* km = Filho<QLineEdit>("edtFiltraKmVeiculo");
  EXPECT_FALSE(km->isEnabled());
  Filho<QCheckBox>("cbFiltraKmVeiculo")->setChecked(true);
  EXPECT_TRUE(km->isEnabled());
  QString doze = QStringLiteral("12.000");
  int pos = 0;
  EXPECT_EQ(km->validator()->validate(doze, pos), QValidator::Invalid) << "\"12.000\" cannot be typed";
  km->setText(QStringLiteral("4500"));
  EXPECT_EQ(Pesquisa("Sem Filtro"), "");
  km->setText(QStringLiteral("45000"));
  EXPECT_EQ(Pesquisa("Sem Filtro"), "1");
  Filho<QCheckBox>("cbFiltraTipoCombustivel")->setChecked(true);
  Escolhe("cmbFiltraTipoCombustivel", QStringLiteral("DIESEL"));
  EXPECT_EQ(Pesquisa("Sem Filtro"), "");
  // Choosing the plate switches the optional filters off; the description makes them usable again.
  Escolhe("cmbFiltros", QString::fromUtf8("Placa Veículo"));
  EXPECT_FALSE(Filho<QCheckBox>("cbFiltraKmVeiculo")->isChecked());
  EXPECT_FALSE(Filho<QCheckBox>("cbFiltraKmVeiculo")->isEnabled());
  EXPECT_FALSE(km->isEnabled());
  EXPECT_TRUE(km->text().isEmpty());
  Escolhe("cmbFiltros", QString::fromUtf8("Descrição"));
  EXPECT_TRUE(Filho<QCheckBox>("cbFiltraKmVeiculo")->isEnabled());
  Filho<QCheckBox>("cbFiltraCorVeiculo")->setChecked(true);
  Filho<QLineEdit>("edtFiltraCorVeiculo")->setText(QStringLiteral("PRATA"));
  EXPECT_EQ(Pesquisa("Descrição", QStringLiteral("GOL")), "1");
  Filho<QCheckBox>("cbFiltraCorVeiculo")->setChecked(false);

  // Clone the vehicle for Bruno: kind data kept, no owner and no code until saved.
  EXPECT_EQ(Pesquisa("Sem Filtro"), "1 2");
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODEXBEM", {Variant(std::int64_t{1})}));
  auto* clonar = j.findChild<QAction*>(QStringLiteral("btnClonar"));
  ASSERT_NE(clonar, nullptr);
  clonar->trigger();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  EXPECT_EQ(Filho<QStackedWidget>("pcTipoBem")->currentWidget(), Filho<QWidget>("tsVeiculo"));
  EXPECT_TRUE(j.cdsDados.FieldByName("CODCLIENTE").IsNull());
  EXPECT_TRUE(j.cdsDados.FieldByName("CODIGOEXTERNO").IsNull());
  EXPECT_EQ(j.cdsDados.FieldByName("PLACAVEICULO").AsString(), "ABC1D23");
  Dono(base_ + 2);
  Clica("btnSalvar");
  EXPECT_EQ(Bem("bem_ds_descricao || '/' || bem_cd_cliente || '/' || bem_ds_placaveiculo || '/' || "
                "trim_scale(bem_vl_kmveiculo) || '/' || bem_cd_combustivelveiculo",
                3),
            "GOL 1.0/" + bruno_ + "/ABC1D23/45000/2");
  EXPECT_EQ(Bem("bem_cd_cliente", 1), ana_) << "the original keeps its owner";
}

// Saving without an owner is refused by the required fields and stores nothing.
TEST_F(Form_Cadastro_Bem_OrdemServicoTest, AnAssetWithoutOwnerIsNotStored) {
  auto& j = Abre();
  Clica("BT_INSERIR");
  Digita("edtDescricaoBem", QStringLiteral("FURADEIRA"));
  Clica("btnSalvar");
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  EXPECT_FALSE(ui_->boxes().empty());
  EXPECT_EQ(Valor("SELECT count(*) FROM bem WHERE bem_cd_empresa = " + std::to_string(empresa_)), "0");
}

// An asset an order serviced is kept when deleted, with the reason; another company's assets, even
// by the same description, never reach the list nor the view behind it.
TEST_F(Form_Cadastro_Bem_OrdemServicoTest, AnAssetInUseIsKeptAndOtherCompaniesAssetsStayOut) {
  auto& j = Abre();
  Clica("BT_INSERIR");
  Digita("edtDescricaoBem", QStringLiteral("COMPRESSOR"));
  Dono(base_ + 1);
  Clica("btnSalvar");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  const std::string bem = Bem("bem_cd_bem", 1);
  ASSERT_FALSE(bem.empty());
  const auto outra = qv::estoque::teste::NovaEmpresa();
  Owner("INSERT INTO bem (bem_ds_descricao, bem_cd_empresa, bem_cd_cliente, bem_cd_tipobem) VALUES ('COMPRESSOR', " +
        std::to_string(outra) + ", " + ana_ + ", 0)");
  EXPECT_EQ(Pesquisa("Descrição", QStringLiteral("compressor")), "1");
  EXPECT_EQ(Pesquisa("Sem Filtro"), "1");
  Foto("Form_Cadastro_Bem_OrdemServico-pesquisa");
  EXPECT_EQ(Valor("SELECT count(*) FROM pesquisabem WHERE descricaobem = 'COMPRESSOR'"), "1")
      << "the view keeps the row rules of its table";

  Owner("INSERT INTO ordem_servico (ors_cd_empresa, ors_cd_destinatario, ors_cd_bem, ors_dt_emissao, ors_fl_status, "
        "ors_fl_statusfinanceiro, ors_vl_valorliquido) VALUES (" + std::to_string(empresa_) + ", " + ana_ + ", " + bem +
        ", DATE '2026-12-29', 'A', 'N', 10)");
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODEXBEM", {Variant(std::int64_t{1})}));
  ui_->answer(true);
  Clica("BT_EXCLUIR");
  EXPECT_NE(mensagens_.find("Bem utilizado em ordem de serviço. Exclusão não permitida."), std::string::npos)
      << mensagens_;
  mensagens_.clear();
  EXPECT_EQ(Bem("count(*)", 1), "1") << "the asset is kept";
  Owner("DELETE FROM ordem_servico WHERE ors_cd_bem = " + bem);
}

// The main window's "Bem" is enabled by the window's name, and "Incluir Novo" of a look-up over the
// assets opens it.
TEST_F(Form_Cadastro_Bem_OrdemServicoTest, TheWindowIsReachedByItsNameAndFromTheAssetsLookUp) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_Bem_OrdemServico"));
  EXPECT_EQ(qv::core::gui::TForm_Pesquisa_v2::JanelaCadastro("TBem"), "TForm_Cadastro_Bem_OrdemServico");
}

}  // namespace
}  // namespace qv::vendas
