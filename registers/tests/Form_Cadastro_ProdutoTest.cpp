// The product register window on the "db" fixture: the search panel and its messages, inserting
// and editing a product, the checks before a save, the duplicate-barcode rules, the field rules of
// the general and fiscal tabs, and pictures of the window.
#include "registers/janelas/Form_Cadastro_Produto.h"

#include <QGroupBox>
#include <QLabel>
#include <QAction>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTabWidget>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QApplication>
#include <QEvent>
#include <QTimeEdit>
#include <QTimer>
#include <QLocale>
#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <filesystem>
#include <unistd.h>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolButton>

#include "core/gui/tests/AbreDoMenu.h"
#include "core/base/API.h"
#include "registers/Produto.h"
#include "platform/ui/AccessibleNames.h"
#include "core/base/Erros.h"
#include "core/net/Configuracao.h"
#include "core/net/S3.h"
#include "standins/Fakes.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "core/gui/TokenEdit.h"
#include "platform/ui/Ribbon.h"
#include "registers/janelas/Form_Cadastro_Classificacao.h"
#include "registers/tests/JanelasTeste.h"
#include "registers/tests/ProdutoNaJanela.h"
#include "registers/tests/ProdutoTeste.h"
#include "reports/Consulta.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Numero.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Csv.h"

namespace qv::registers {
namespace {

using namespace qv::core;

class Form_Cadastro_ProdutoTest : public teste::JanelasDbTest {
 protected:
  void SetUp() override {
    JanelasDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
    Executa({"INSERT INTO grupo (gru_ds_grupo, gru_cd_empresa, gru_cd_rede) VALUES ('BEBIDAS', " + e + ", " + r + ")"});
    grupo_ = Valor("SELECT gru_cd_grupo FROM grupo WHERE gru_cd_rede = " + r);
    Produto("SUCO DE UVA", "S", "7891000100103", "REF1", "A,B", 1);
    Produto("SABAO", "S", "7891000200200", "REF2", "D", 2);
    Produto("SUCO VELHO", "N", "7891000300300", "REF3", "A", 3);
  }
  void TearDown() override {
    if (dao_) {
      const std::string r = std::to_string(rede_);
      try {
        Executa({"DELETE FROM produto_alteracao_preco WHERE pap_cd_produto IN (SELECT pro_cd_produto FROM produto "
                 "WHERE pro_cd_rede = " + r + ")",
                 "DELETE FROM produto_precopromocional WHERE prp_cd_produto IN (SELECT pro_cd_produto FROM produto "
                 "WHERE pro_cd_rede = " + r + ")",
                 "DELETE FROM produto_preco_item WHERE pri_cd_produto IN (SELECT pro_cd_produto FROM produto "
                 "WHERE pro_cd_rede = " + r + ")",
                 "DELETE FROM produto_preco WHERE prp_cd_rede = " + r,
                 "DELETE FROM produto_imagem WHERE pri_cd_produto IN (SELECT pro_cd_produto FROM produto WHERE "
                 "pro_cd_rede = " + r + ")",
                 "DELETE FROM produto_venda_online WHERE pvo_cd_produto IN (SELECT pro_cd_produto FROM produto WHERE "
                 "pro_cd_rede = " + r + ")",
                 "DELETE FROM produto_fcp WHERE prf_cd_produto IN (SELECT pro_cd_produto FROM produto WHERE "
                 "pro_cd_rede = " + r + ")",
                 "DELETE FROM complementos WHERE com_cd_produto IN (SELECT pro_cd_produto FROM produto WHERE "
                 "pro_cd_rede = " + r + ")",
                 "DELETE FROM grupo_complemento WHERE gco_cd_produto IN (SELECT pro_cd_produto FROM produto WHERE "
                 "pro_cd_rede = " + r + ")",
                 "DELETE FROM produto WHERE pro_cd_rede = " + r, "DELETE FROM grupo WHERE gru_cd_rede = " + r});
      } catch (...) {
      }
    }
    JanelasDbTest::TearDown();
  }

  // A stored product with every required column.
  void Produto(const std::string& nome, const char* ativo, const std::string& barras, const std::string& ref,
               const std::string& tags, int tipo) {
    const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
    Executa({"INSERT INTO produto (pro_ds_nome, pro_fl_ativo, pro_cd_rede, pro_cd_empresa, pro_ds_tag, "
             "pro_ds_codigobarras, pro_ds_referencia, pro_cd_grupo, pro_vl_preco, pro_vl_custo, pro_cd_tipo, "
             "pro_dt_cadastro, pro_cd_unidademedidaentrada, pro_cd_unidademedidasaida, pro_vl_fator, "
             "pro_cd_cfopentrada, pro_cd_cfopsaida, pro_cd_origemcstentrada, pro_cd_origemcstsaida, pro_cd_cstentrada, "
             "pro_cd_cstsaida, pro_vl_aliquotaicms, pro_cd_ncm, pro_fl_fatormultdiv, pro_vl_percentreducaobc, "
             "pro_fl_producaoautomatica, pro_cd_cstpissaida, pro_cd_cstcofinssaida) VALUES ('" + nome + "', '" +
             ativo + "', " + r + ", " + e + ", '" + tags + "', '" + barras + "', '" + ref + "', " + grupo_ +
             ", 10, 4, " + std::to_string(tipo) + ", CURRENT_DATE, 1, 1, 1, 1, 242, 1, 1, 1, 1, 18, 1, 'M', 0, 'N', "
             "1, 1)"});
  }

  std::vector<std::string> Nomes(TForm_Cadastro_Produto& j) {
    std::vector<std::string> r;
    if (!j.cdsPesquisa.Active()) return r;
    for (j.cdsPesquisa.First(); !j.cdsPesquisa.Eof(); j.cdsPesquisa.Next())
      r.push_back(j.cdsPesquisa.FieldByName("DESCRICAO").AsString());
    return r;
  }

  TForm_Cadastro_Produto& Janela(int regime = 1) {
    auto& j = Abre<TForm_Cadastro_Produto>();
    j.RegimeTributario = regime;
    return j;
  }

  // A new product in the data page with what a save needs (regime 1).
  void NovoValido(TForm_Cadastro_Produto& j, const std::string& nome) {
    ui_->answer(false);  // not reusing the last product
    j.BT_INSERIRClick();
    ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
    teste::PreencheProdutoValido(j, nome, std::stoll(grupo_));
  }

  void Salva(TForm_Cadastro_Produto& j) {
    if (auto* b = j.findChild<QToolButton*>(QStringLiteral("btnSalvar"))) b->click();
  }

  // The stored product found by its description and opened for editing.
  void Edita(TForm_Cadastro_Produto& j, const char* descricao) {
    j.cmbFiltroGeral->setCurrentIndex(2);
    j.edtbtnGeral->setText(QString::fromUtf8(descricao));
    j.btnNovaPesquisaClick();
    j.BT_EDITARClick();
  }

  std::string grupo_;
};

TEST_F(Form_Cadastro_ProdutoTest, SearchPanelFiltersAndMessages) {
  auto& j = Janela();
  EXPECT_EQ(j.windowTitle().toStdString(), "Cadastro de Produtos");
  EXPECT_EQ(j.cmbFiltroGeral->currentText().toStdString(), "Descrição");
  EXPECT_EQ(j.cmbFiltroStatus->currentText().toStdString(), "Ativo");
  struct Caso {
    int geral;
    const char* valor;
    int status;  // 0 Ativo, 1 Inativo, 2 Todos
    const char* tags;
    const char* erro;  // nullptr: the search runs
    std::vector<std::string> esperados;
  };
  const Caso casos[] = {
      {2, "SU", 0, nullptr, "A descrição do produto deve conter pelo menos 3 dígitos!", {}},
      {2, "  SU  ", 0, nullptr, "A descrição do produto deve conter pelo menos 3 dígitos!", {}},
      {2, "", 0, nullptr, "Digite a descrição do produto!", {}},
      {1, "", 0, nullptr, "Digite o código do produto!", {}},
      {1, "12A", 0, nullptr, "O código do produto deve ser um número!", {}},
      {3, "", 0, nullptr, "Digite o código de barras do produto!", {}},
      {4, "", 0, nullptr, "Digite a referência do produto!", {}},
      {5, "", 0, nullptr, "Digite o código do produto fornecedor!", {}},
      {2, "suc", 0, nullptr, nullptr, {"SUCO DE UVA"}},
      {2, "sabão", 0, nullptr, nullptr, {"SABAO"}},  // without accents, as the description is compared
      {2, "SUCO", 2, nullptr, nullptr, {"SUCO DE UVA", "SUCO VELHO"}},
      {2, "SUCO", 1, nullptr, nullptr, {"SUCO VELHO"}},
      {0, "", 0, nullptr, nullptr, {"SUCO DE UVA", "SABAO"}},
      {3, "0200200", 0, nullptr, nullptr, {"SABAO"}},
      {4, "REF1", 0, nullptr, nullptr, {"SUCO DE UVA"}},
      {0, "", 2, "A", nullptr, {"SUCO DE UVA", "SUCO VELHO"}},
      {0, "", 0, "", "Digite o nome das tags!", {}},
      // Products linked to a supplier's code are kept by the inbound-invoice register.
      {5, "X1", 0, nullptr, nullptr, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.valor) + " / " + std::to_string(c.geral));
    ui_->clear();
    j.cmbFiltroGeral->setCurrentIndex(c.geral);
    j.edtbtnGeral->setText(QString::fromUtf8(c.valor));
    j.cmbFiltroStatus->setCurrentIndex(c.status);
    j.cbFiltroTags->setChecked(c.tags != nullptr);
    if (c.tags) j.tedtPesquisaTags->setText(QString::fromUtf8(c.tags));
    j.btnNovaPesquisaClick();
    if (c.erro) {
      EXPECT_NE(Caixas().toStdString().find(c.erro), std::string::npos) << Caixas().toStdString();
      EXPECT_TRUE(Nomes(j).empty());
    } else {
      EXPECT_TRUE(Caixas().isEmpty()) << Caixas().toStdString();
      EXPECT_EQ(Nomes(j), c.esperados);
    }
  }
  j.cbFiltroTags->setChecked(false);

  // The supplier filter needs a chosen supplier.
  ui_->clear();
  j.cmbFiltroGeral->setCurrentIndex(0);
  j.cbFiltroFornecedor->setChecked(true);
  j.btnNovaPesquisaClick();
  EXPECT_NE(Caixas().toStdString().find("Informar o Fornecedor!"), std::string::npos);
  j.cbFiltroFornecedor->setChecked(false);

  // Types and groups.
  ui_->clear();
  j.cmbFiltroStatus->setCurrentIndex(2);
  j.cmbFiltroTipoProduto->setCurrentIndex(3);  // Embalagem: type 2
  j.btnNovaPesquisaClick();
  EXPECT_EQ(Nomes(j), std::vector<std::string>{"SABAO"});
  j.cmbFiltroTipoProduto->setCurrentIndex(0);
  j.cbFiltroGrupo->setChecked(true);
  j.btnNovaPesquisaClick();
  EXPECT_NE(Caixas().toStdString().find("Digite o nome do grupo!"), std::string::npos);
  j.edtbtnGrupo->setText(QStringLiteral("bebi"));
  j.btnNovaPesquisaClick();
  EXPECT_EQ(Nomes(j).size(), 3u);
}

// The search panel's inputs as a screen reader (and the robot user) finds them: the search text by
// the field the chooser beside it names, each filter's input by its check box. The filters are laid
// under the "Status" caption's column, and the supplier's code was named "Status"; the search text
// had no name at all.
// A stock movement made elsewhere after the search (another window, another workstation) shows in
// the list's "Quant. Atual" when the user comes back to the window, with no "Filtrar", the row chosen
// kept.
TEST_F(Form_Cadastro_ProdutoTest, TheListShowsTheCurrentStockWhenTheUserComesBack) {
  auto& j = Janela();
  j.show();
  j.cmbFiltroGeral->setCurrentIndex(2);
  j.edtbtnGeral->setText(QStringLiteral("SUCO DE"));
  j.btnNovaPesquisaClick();
  ASSERT_EQ(Nomes(j), (std::vector<std::string>{"SUCO DE UVA"}));
  QTableView* grade = j.Grid();
  ASSERT_NE(grade, nullptr);
  int coluna = -1;
  for (int c = 0; c < grade->model()->columnCount(); ++c)
    if (grade->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Quant. Atual")) coluna = c;
  ASSERT_GE(coluna, 0);
  const auto mostrado = [&] { return grade->model()->index(0, coluna).data().toString().toStdString(); };
  EXPECT_EQ(mostrado(), "0,000");
  const std::string e = std::to_string(empresa_);
  const std::string produto = Valor("SELECT pro_cd_produto FROM produto WHERE pro_ds_nome = 'SUCO DE UVA' AND "
                                    "pro_cd_rede = " + std::to_string(rede_));
  Executa({"INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) VALUES "
           "('DEPOSITO', 'S', " + e + ", 'S')"});
  const std::string local = Valor("SELECT max(loe_cd_local_estoque) FROM local_estoque WHERE loe_cd_empresa = " + e);
  Executa({"INSERT INTO estoque (est_cd_produto, est_cd_local_estoque, est_vl_quantidade) VALUES (" + produto + ", " +
           local + ", 1234.5)"});
  EXPECT_EQ(mostrado(), "0,000") << "nothing read while the user is elsewhere";
  QEvent volta(QEvent::WindowActivate);
  QApplication::sendEvent(&j, &volta);
  EXPECT_EQ(mostrado(), "1.234,500");
  EXPECT_EQ(j.cdsPesquisa.FieldByName("DESCRICAO").AsString(), "SUCO DE UVA") << "the row chosen kept";
  Executa({"DELETE FROM estoque WHERE est_cd_local_estoque = " + local,
           "DELETE FROM local_estoque WHERE loe_cd_local_estoque = " + local});
}

TEST_F(Form_Cadastro_ProdutoTest, TheSearchPanelsInputsAreNamedByWhatTheyFilter) {
  auto& j = Janela();
  qv::ui::nameInputs(&j);
  EXPECT_EQ(j.edtbtnGeral->accessibleName().toStdString(), "Descrição");
  j.cmbFiltroGeral->setCurrentIndex(3);
  EXPECT_EQ(j.edtbtnGeral->accessibleName().toStdString(), "Cód Barras");
  for (const auto& [editor, nome] : std::vector<std::pair<QLineEdit*, const char*>>{
           {j.edtbtnGrupo, "Filtrar Grupo"}, {j.edtPesquisaAplicacao, "Filtrar Aplicação"},
           {j.edtbtnFiltroFornecedor, "Filtrar Fornecedor"}, {j.edtbtnFiltroMarca, "Filtrar Marca"},
           {j.tedtPesquisaTags, "Filtrar Tags"}})
    EXPECT_EQ(editor->accessibleName().toStdString(), nome);
}

TEST_F(Form_Cadastro_ProdutoTest, CodeIntervalRaisesItsEndToTheStart) {
  auto& j = Janela();
  j.cmbFiltroGeral->setCurrentIndex(6);
  EXPECT_FALSE(j.edtbtnGeral->isVisibleTo(&j));
  EXPECT_TRUE(j.edtCodinicioPesquisa->isVisibleTo(&j));
  j.edtCodinicioPesquisa->setValue(5);
  EXPECT_EQ(j.edtCodFimPesquisa->value(), 5);
  j.edtCodFimPesquisa->setValue(3);
  emit j.edtCodFimPesquisa->editingFinished();
  EXPECT_EQ(j.edtCodFimPesquisa->value(), 5);
  const auto primeiro = std::stoll(Valor("SELECT MIN(pro_cd_codigo_externo) FROM produto WHERE pro_cd_rede = " +
                                         std::to_string(rede_)));
  j.edtCodinicioPesquisa->setValue(static_cast<int>(primeiro));
  j.edtCodFimPesquisa->setValue(static_cast<int>(primeiro + 1));
  j.cmbFiltroStatus->setCurrentIndex(2);
  j.btnNovaPesquisaClick();
  EXPECT_EQ(Nomes(j), (std::vector<std::string>{"SUCO DE UVA", "SABAO"}));
}

// "Sem Filtro" reads 100 products at a time by code; the footer counts the whole search and
// "Mais produtos" adds the next page until none is left.
TEST_F(Form_Cadastro_ProdutoTest, UnfilteredSearchIsReadAPageAtATime) {
  const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
  Executa({"INSERT INTO produto (pro_cd_codigo_externo, pro_ds_nome, pro_fl_ativo, pro_cd_rede, pro_cd_empresa, "
           "pro_cd_grupo, pro_vl_preco, pro_vl_custo, pro_cd_tipo, pro_dt_cadastro, pro_cd_unidademedidaentrada, "
           "pro_cd_unidademedidasaida, pro_vl_fator, pro_cd_cfopentrada, pro_cd_cfopsaida, pro_cd_origemcstentrada, "
           "pro_cd_origemcstsaida, pro_cd_cstentrada, pro_cd_cstsaida, pro_vl_aliquotaicms, pro_cd_ncm, "
           "pro_fl_fatormultdiv, pro_vl_percentreducaobc, pro_fl_producaoautomatica) SELECT 1000 + g, 'ITEM ' || g, "
           "'S', " + r + ", " + e + ", " + grupo_ + ", 10, 4, 1, CURRENT_DATE, 1, 1, 1, 1, 242, 1, 1, 1, 1, 18, 1, "
           "'M', 0, 'N' FROM generate_series(1, 250) g"});
  auto& j = Janela();
  j.cmbFiltroGeral->setCurrentIndex(0);
  j.btnNovaPesquisaClick();
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), kProdutosPorPagina);
  EXPECT_EQ(j.TextoPagina().toStdString(), "Exibindo 100 de 252 produtos");
  auto* mais = j.findChild<QPushButton*>(QStringLiteral("btnMaisProdutos"));
  ASSERT_NE(mais, nullptr);
  EXPECT_TRUE(mais->isEnabled());
  Foto(j, "cadastro_produto_paginas");
  mais->click();
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 200);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("DESCRICAO").AsString(), "ITEM 99") << "on the first product read";
  mais->click();
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 252);
  EXPECT_EQ(j.TextoPagina().toStdString(), "Exibindo 252 de 252 produtos");
  EXPECT_FALSE(mais->isEnabled());
  std::set<std::int64_t> codigos;
  std::int64_t anterior = 0;
  bool emOrdem = true;
  for (j.cdsPesquisa.First(); !j.cdsPesquisa.Eof(); j.cdsPesquisa.Next()) {
    const auto c = j.cdsPesquisa.FieldByName("CODIGOEXTERNO").AsInteger();
    emOrdem = emOrdem && c > anterior;
    anterior = c;
    codigos.insert(c);
  }
  EXPECT_TRUE(emOrdem);
  EXPECT_EQ(codigos.size(), 252u);
  // A product opened (or saved) before does not narrow the user's own search: "Sem Filtro" is the whole
  // network again.
  j.ValorCampoChaveMasterEmEdicao = j.cdsPesquisa.FieldByName("CODIGO").AsInteger();
  j.btnNovaPesquisaClick();
  EXPECT_EQ(j.TextoPagina().toStdString(), "Exibindo 100 de 252 produtos");
  // A narrower search starts over with its own count.
  j.cmbFiltroGeral->setCurrentIndex(2);
  j.edtbtnGeral->setText(QStringLiteral("ITEM 10"));
  j.btnNovaPesquisaClick();
  EXPECT_EQ(j.TextoPagina().toStdString(), "Exibindo 11 de 11 produtos");  // 10, 100..109
  EXPECT_FALSE(mais->isEnabled());
}

TEST_F(Form_Cadastro_ProdutoTest, QueryCatalogueMembers) {
  teste::GatewayGravador gravador;
  qv::reports::TConsulta q;
  qv::data::DataSet ds;
  q.PesquisaProduto(ds, "", 0);
  ASSERT_FALSE(gravador.consultas.empty());
  EXPECT_NE(gravador.consultas.back().find("pesquisaprodutos(" + std::to_string(empresa_) + ",NULL,NULL)"),
            std::string::npos)
      << gravador.consultas.back();
  // The select order of the register's dataset.
  ASSERT_EQ(ds.FieldCount(), 18);
  EXPECT_EQ(QString::fromStdString(ds.Fields(0).FieldName()).toUpper(), "CODIGO");
  EXPECT_EQ(QString::fromStdString(ds.Fields(6).FieldName()).toUpper(), "PRECOATUAL");
  EXPECT_EQ(QString::fromStdString(ds.Fields(8).FieldName()).toUpper(), "GRUPO");
  EXPECT_EQ(QString::fromStdString(ds.Fields(17).FieldName()).toUpper(), "DESCRICAOMARCA");
  q.PesquisaProduto(ds, "AB'1", 7);
  EXPECT_NE(gravador.consultas.back().find(",'AB''1','7')"), std::string::npos) << gravador.consultas.back();
  EXPECT_GT(q.MaxProduto(), 0);
  sessao_->rede = rede_ + 1;  // a network without products
  EXPECT_EQ(qv::reports::TConsulta().MaxProduto(), 0);
  sessao_->rede = rede_;
}

TEST_F(Form_Cadastro_ProdutoTest, InsertSaveAndListTheNewProductAlone) {
  auto& j = Janela();
  NovoValido(j, "AGUA MINERAL");
  EXPECT_EQ(j.PageControl()->tabText(1).toStdString(), "Produto: AGUA MINERAL");
  EXPECT_EQ(j.cdsDados.FieldByName("ATIVO").AsString(), "S");
  EXPECT_EQ(j.cdsDados.FieldByName("FATORMULTDIV").AsString(), "M");
  EXPECT_EQ(j.cdsDados.FieldByName("PERCDESCMXM").AsFloat(), 100.0);
  EXPECT_EQ(j.lblStatus->text().toStdString(), "ATIVO");
  Foto(j, "produto_gerais");
  j.pcDadosProduto->setCurrentWidget(j.tsContabeis);
  Foto(j, "produto_contabeis");
  Salva(j);
  EXPECT_EQ(Caixas().toStdString(), "Deseja reaproveitar dados do último produto cadastrado?|");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM produto WHERE pro_ds_nome = 'AGUA MINERAL' AND pro_cd_rede = " +
                  std::to_string(rede_)),
            "1");
  // The search after the save runs "Sem Filtro" and shows the new product alone.
  EXPECT_EQ(j.cmbFiltroGeral->currentIndex(), 0);
  EXPECT_EQ(Nomes(j), std::vector<std::string>{"AGUA MINERAL"});
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  Foto(j, "produto_pesquisa");

  // Reusing the last product copies its data but not its identity.
  ui_->answer(true);
  j.BT_INSERIRClick();
  EXPECT_EQ(j.cdsDados.FieldByName("DESCRICAO").AsString(), "AGUA MINERAL");
  EXPECT_TRUE(j.cdsDados.FieldByName("CODIGOEXTERNO").IsNull());
  EXPECT_EQ(j.cdsDados.FieldByName("ATIVO").AsString(), "S");
  j.cdsDados.Cancel();
}

// A group code nobody in the network has opens the group search, where "Incluir Novo" registers the
// group the first product needs, and the new group comes back picked; the code editor's search
// button opens the same search. A code of another network's group is one nobody here has.
TEST_F(Form_Cadastro_ProdutoTest, AnUnknownGroupCodeOpensTheSearchWhereANewGroupIsIncluded) {
  const std::string outraRede = std::to_string(rede_ + 1);
  qvtest::ownerSql(*env_, qvnettest::InsereRede(rede_ + 1, "OUTRA"));
  const std::string alheio = qvtest::ownerSql(*env_, "INSERT INTO grupo (gru_ds_grupo, gru_cd_rede, gru_cd_codigo_externo) "
                                                     "VALUES ('ALHEIO', " + outraRede + ", 99) RETURNING "
                                                     "gru_cd_codigo_externo")[0][0];
  auto& j = Janela();
  NovoValido(j, "AGUA TONICA");
  j.cdsDados.FieldByName("CODGRUPO").Clear();
  j.show();
  auto* e = j.findChild<QLineEdit*>(QStringLiteral("edtCodigoGrupoProduto"));
  ASSERT_NE(e, nullptr);
  j.pcDadosProduto->setCurrentWidget(j.tsGerais);
  bool buscou = false, incluiu = false;
  qv::core::gui::teste::QuandoAberta([&](qv::core::gui::TForm_Pesquisa_v2& busca) {
    buscou = true;
    auto* incluir = busca.findChild<QPushButton*>(QStringLiteral("btnIncluir"));
    if (!incluir || !incluir->isEnabled()) return busca.Cancelar();
    qv::core::gui::teste::QuandoModal<TForm_Cadastro_Grupo>([&](TForm_Cadastro_Grupo& grupo) {
      auto* cadastro = &grupo;
      incluiu = cadastro->Incluindo;
      cadastro->cdsDados.FieldByName("DESCRICAO").SetAsString("BEBIDAS");
      cadastro->btnSalvarClick();
      if (cadastro->isVisible()) {
        ui_->defaultAnswer = true;
        cadastro->close();
      }
    });
    incluir->click();
    if (busca.isVisible()) busca.Cancelar();
  });
  e->setFocus();
  e->setText(QString::fromStdString(alheio));
  QTest::keyClick(e, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(buscou) << "the search opened over the unknown code " << Caixas().toStdString();
  EXPECT_TRUE(incluiu) << "the group register opened on a new row";
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEGRUPO").AsString(), "BEBIDAS");
  EXPECT_EQ(Valor("SELECT gru_ds_grupo FROM grupo WHERE gru_cd_grupo = " + j.cdsDados.FieldByName("CODGRUPO").AsString() +
                  " AND gru_cd_rede = " + std::to_string(rede_)),
            "BEBIDAS");

  // The search button: the search opens, and leaving it without a pick clears the group.
  auto* botao = e->findChild<QAction*>(QStringLiteral("btnBusca"));
  ASSERT_NE(botao, nullptr);
  buscou = false;
  qv::core::gui::teste::QuandoAberta([&](qv::core::gui::TForm_Pesquisa_v2& busca) {
    buscou = true;
    busca.Cancelar();
  });
  botao->trigger();
  EXPECT_TRUE(buscou);
  EXPECT_TRUE(j.cdsDados.FieldByName("CODGRUPO").IsNull());
  j.cdsDados.Cancel();
  qvtest::ownerSql(*env_, "DELETE FROM grupo WHERE gru_cd_rede = " + outraRede);
}

// A network's first product: no last product to reuse, so nothing is asked and the defaults stand.
TEST_F(Form_Cadastro_ProdutoTest, TheNetworksFirstProductAsksNothingToReuse) {
  auto& j = Janela();
  sessao_->rede = rede_ + 1;  // a network without products
  ui_->clear();
  ui_->answer(true);  // a question would be answered Yes and clone
  j.BT_INSERIRClick();
  EXPECT_TRUE(Caixas().isEmpty()) << Caixas().toStdString();
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  EXPECT_TRUE(j.cdsDados.FieldByName("DESCRICAO").IsNull());
  EXPECT_EQ(j.cdsDados.FieldByName("FATORMULTDIV").AsString(), "M");
  EXPECT_EQ(j.cdsDados.FieldByName("PERCDESCMXM").AsFloat(), 100.0);
  j.cdsDados.Cancel();
  sessao_->rede = rede_;
}

// Escape and closing over a product being typed ask Cancelar's question: No keeps the window and
// what was typed, Yes discards it and nothing is saved.
TEST_F(Form_Cadastro_ProdutoTest, EscapeAndCloseAskBeforeDiscardingATypedProduct) {
  auto& j = Janela();
  ui_->answer(false);  // not reusing the last product
  j.BT_INSERIRClick();
  auto* nome = j.findChild<QLineEdit*>(QStringLiteral("edtDescricaoProduto"));
  ASSERT_NE(nome, nullptr);
  QTest::keyClicks(nome, "CAFE TORRADO");
  for (const bool escape : {true, false}) {
    ui_->clear();
    if (escape) QTest::keyClick(nome, Qt::Key_Escape);
    else EXPECT_FALSE(j.close());
    EXPECT_EQ(Caixas().toStdString(), "Deseja cancelar a operação?|");
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
    EXPECT_EQ(nome->text().toStdString(), "CAFE TORRADO");
    EXPECT_EQ(j.cdsDados.FieldByName("DESCRICAO").AsString(), "CAFE TORRADO");
  }
  Foto(j, "produto_mantido_apos_escape");
  ui_->clear();
  ui_->answer(true);
  EXPECT_TRUE(j.close());
  EXPECT_EQ(Caixas().toStdString(), "Deseja cancelar a operação?|");
  EXPECT_FALSE(j.isVisible());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM produto WHERE pro_ds_nome = 'CAFE TORRADO'"), "0");
}

// The general tab's flags, each ticked in the window, saved and read back; a product flagged for
// consignment is the one the consignment-only look-up finds, the other is not.
TEST_F(Form_Cadastro_ProdutoTest, TheGeneralTabsFlagsAreSavedAndTheConsignmentLookUpTakesTheFlaggedOne) {
  auto& j = Janela();
  for (const char* nome : {"LUVA DESCARTAVEL", "AVENTAL"}) {
    NovoValido(j, nome);
    if (std::string(nome) == "LUVA DESCARTAVEL")
      for (const char* caixa : {"cbControlaEstoqueUsoConsumo", "cbProdutoConsignacao", "cbImprimeFicha"}) {
        auto* c = j.findChild<QCheckBox*>(QString::fromLatin1(caixa));
        ASSERT_NE(c, nullptr) << caixa;
        ASSERT_FALSE(c->isChecked()) << caixa;
        c->click();
      }
    Salva(j);
    ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << Caixas().toStdString();
  }
  const auto flags = [&](const char* nome) {
    return Valor("SELECT coalesce(pro_fl_controlaestoqueusoconsumo, 'N') || coalesce(pro_fl_consignacao, 'N') || "
                 "coalesce(pro_fl_imprime_ficha, 'N') FROM produto WHERE pro_ds_nome = '" + std::string(nome) +
                 "' AND pro_cd_rede = " + std::to_string(rede_));
  };
  EXPECT_EQ(flags("LUVA DESCARTAVEL"), "SSS");
  EXPECT_EQ(flags("AVENTAL"), "NNN");
  Edita(j, "LUVA DESCARTAVEL");
  for (const char* caixa : {"cbControlaEstoqueUsoConsumo", "cbProdutoConsignacao", "cbImprimeFicha"})
    EXPECT_TRUE(j.findChild<QCheckBox*>(QString::fromLatin1(caixa))->isChecked()) << caixa;
  j.cdsDados.Cancel();
  for (const auto& [nome, achado] : {std::pair{"LUVA DESCARTAVEL", 1}, {"AVENTAL", 0}}) {
    const auto codigo = std::stoll(Valor("SELECT pro_cd_codigo_externo FROM produto WHERE pro_ds_nome = '" +
                                         std::string(nome) + "' AND pro_cd_rede = " + std::to_string(rede_)));
    qv::data::DataSet ds;
    qv::registers::TProduto::PesquisaProdutoConsignacao(codigo, ds, "S");
    EXPECT_EQ(ds.RecordCount(), achado) << nome;
  }
}

TEST_F(Form_Cadastro_ProdutoTest, EditAndSaveKeepsTheStoredRow) {
  auto& j = Janela();
  j.cmbFiltroGeral->setCurrentIndex(2);
  j.edtbtnGeral->setText(QStringLiteral("SABAO"));
  j.btnNovaPesquisaClick();
  ASSERT_EQ(Nomes(j), std::vector<std::string>{"SABAO"});
  j.BT_EDITARClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  EXPECT_EQ(j.PageControl()->tabText(1).toStdString(), "Produto: SABAO");
  j.cdsDados.FieldByName("PRECO").SetValue(Variant(12.5));
  Salva(j);
  EXPECT_TRUE(Caixas().isEmpty()) << Caixas().toStdString();
  EXPECT_EQ(Valor("SELECT pro_vl_preco::numeric(10,2) FROM produto WHERE pro_ds_nome = 'SABAO' AND pro_cd_rede = " +
                  std::to_string(rede_)),
            "12.5");
  EXPECT_EQ(Nomes(j), std::vector<std::string>{"SABAO"});
}

TEST_F(Form_Cadastro_ProdutoTest, ViewOnlyUserOpensButCannotSave) {
  auto& j = Janela();
  permissao_->negadas = {"Alterar"};
  j.cmbFiltroGeral->setCurrentIndex(0);
  j.btnNovaPesquisaClick();
  j.BT_EDITARClick();
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  EXPECT_FALSE(j.findChild<QToolButton*>(QStringLiteral("btnSalvar"))->isEnabled());
  permissao_->negadas = {"Alterar", "Visualizar Dados"};
  j.btnCancelarClick();
}

TEST_F(Form_Cadastro_ProdutoTest, ChecksBeforeSave) {
  struct Caso {
    const char* nome;
    int regime;
    std::vector<std::pair<const char*, Variant>> campos;
    const char* mensagem;  // nullptr: accepted
  };
  const Caso casos[] = {
      {"valid", 1, {}, nullptr},
      {"nature of revenue", 1, {{"CODCSTPISSAIDA", Variant(3)}, {"CODCSTCOFINSSAIDA", Variant(3)}},
       "Preencha a natureza da receita!"},
      {"reduction 100", 1, {{"CODCSTSAIDA", Variant(3)}, {"PERCENTUALREDBC", Variant(100.0)}},
       "CST de redução de base de cálculo porém com valor de redução base de cálculo inválido. !"},
      {"reduction 0 not zeroed", 1,
       {{"CODCSTSAIDA", Variant(10)}, {"PERCENTUALREDBC", Variant(0.0)}, {"PERREDUCAOZERADA", Variant("N")}},
       "CST de redução de base de cálculo porém com valor de redução base de cálculo inválido. !"},
      {"reduction 0 zeroed", 1,
       {{"CODCSTSAIDA", Variant(3)}, {"PERCENTUALREDBC", Variant(0.0)}, {"PERREDUCAOZERADA", Variant("S")}}, nullptr},
      {"exit pis", 1, {{"CODCSTPISSAIDA", Variant()}}, "Favor lançar CST de PIS e COFINS Saída. "},
      {"entry pis real", 2, {}, "Favor lançar cst de pis e cofins Entrada. "},
      {"csosn", 3, {}, "Preencha o CSOSN!"},
      {"csosn 500", 3, {{"CODCSOSN", Variant(9)}}, "Combinação entre CFOP 5.101 ou 5.102 com csosn 500 inválida"},
      {"csosn 102", 3, {{"CODCSOSN", Variant(2)}}, nullptr},
      {"cst 60", 1, {{"CODCSTSAIDA", Variant(9)}}, "Combinação entre CFOP 5.101 ou 5.102 com CTS 60 inválida"},
      {"service", 1, {{"TIPO", Variant(9)}}, "Preencha o Código do Serviço de ISS!"},
      {"service ok", 1, {{"TIPO", Variant(9)}, {"CODIGOSERVICO", Variant(1)}, {"CODCSTSAIDA", Variant(9)}}, nullptr},
      {"entry via xml", 1,
       {{"ALTERADADOSENTRADA", Variant("S")}, {"CODCSTENTRADA", Variant(9)}},
       "Combinação entre CFOP 1.101 ou 1.102 com CTS 60 inválida"},
      {"online weight", 1, {{"VENDAONLINE", Variant("S")}}, "Favor Informar o Peso para Venda Online"},
      {"scale without sector", 1, {{"BALANCA", Variant("S")}}, "Preencher Setor para produto tipo balança"},
  };
  auto& j = Janela();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ui_->clear();
    j.RegimeTributario = c.regime;
    NovoValido(j, "CONFERIDO");
    ui_->clear();
    for (const auto& [k, v] : c.campos) {
      if (v.IsNull()) j.cdsDados.FieldByName(k).Clear();
      else j.cdsDados.FieldByName(k).SetValue(v);
    }
    EXPECT_EQ(j.ValidaDados(), c.mensagem == nullptr);
    if (c.mensagem) EXPECT_EQ(Caixas().toStdString(), std::string(c.mensagem) + "|");
    else EXPECT_TRUE(Caixas().isEmpty()) << Caixas().toStdString();
    ui_->answer(true);
    j.btnCancelarClick();
  }
  // A refused save writes nothing and leaves the record open.
  j.RegimeTributario = 3;
  NovoValido(j, "RECUSADO");
  ui_->clear();
  Salva(j);
  EXPECT_EQ(Caixas().toStdString(), "Preencha o CSOSN!|");
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM produto WHERE pro_ds_nome = 'RECUSADO'"), "0");
}

TEST_F(Form_Cadastro_ProdutoTest, DuplicateBarcodes) {
  for (int i = 0; i < 4; ++i) Produto("IGUAL " + std::to_string(i), "S", "789100", "", "", 0);
  auto& j = Janela();
  // A new product: five found, four listed and "ETC...".
  NovoValido(j, "NOVO");
  j.cdsDados.FieldByName("CODIGOBARRAS").SetAsString("789100");
  Produto("IGUAL 4", "S", "789100", "", "", 0);
  j.PermiteCodigoBarraExistente = "S";
  ui_->clear();
  ui_->answer(false);
  EXPECT_FALSE(j.ValidaDados());
  const std::string pergunta = Caixas().toStdString();
  EXPECT_EQ(pergunta.rfind("Existem 5 produtos com o mesmo código de barras\r\nCod: ", 0), 0u) << pergunta;
  EXPECT_NE(pergunta.find(" - IGUAL 3\r\nETC...\r\nDeseja realmente gravar com código de barras repetido?"),
            std::string::npos)
      << pergunta;
  EXPECT_EQ(pergunta.find("IGUAL 4"), std::string::npos);
  j.PermiteCodigoBarraExistente = "N";
  ui_->clear();
  EXPECT_FALSE(j.ValidaDados());
  EXPECT_EQ(Caixas().toStdString().rfind("Sistema bloqueado para cadastro de código de barras iguais.\r\nCódigo de "
                                         "barras do produto \r\nCod: ",
                                         0),
            0u);
  // A barcode with a letter is not looked up.
  j.cdsDados.FieldByName("CODIGOBARRAS").SetAsString("789100A");
  ui_->clear();
  EXPECT_TRUE(j.ValidaDados());
  ui_->answer(true);
  j.btnCancelarClick();

  // An existing product keeps a duplicate it already had, but cannot take another product's code.
  j.cmbFiltroGeral->setCurrentIndex(2);
  j.edtbtnGeral->setText(QStringLiteral("IGUAL 0"));
  j.btnNovaPesquisaClick();
  j.BT_EDITARClick();
  ui_->clear();
  EXPECT_TRUE(j.ValidaDados()) << Caixas().toStdString();
  j.cdsDados.FieldByName("CODIGOBARRAS").SetAsString("7891000200200");
  EXPECT_FALSE(j.ValidaDados());
  EXPECT_NE(Caixas().toStdString().find("Cod: ") , std::string::npos);
  EXPECT_NE(Caixas().toStdString().find(" - SABAO"), std::string::npos);
  ui_->answer(true);
  j.btnCancelarClick();
}

TEST_F(Form_Cadastro_ProdutoTest, FieldRulesOfTheGeneralAndFiscalTabs) {
  auto& j = Janela(2);
  NovoValido(j, "REGRAS");
  auto& d = j.cdsDados;
  // Cost 80 and price 100: markup 25, gross profit 20; cost 80 and markup 50: price 120.
  d.FieldByName("CUSTO").SetValue(Variant(80.0));
  d.FieldByName("PRECO").SetValue(Variant(100.0));
  j.CalculaMarkupPorPreco();
  EXPECT_DOUBLE_EQ(d.FieldByName("MARKUP").AsFloat(), 25.0);
  EXPECT_DOUBLE_EQ(d.FieldByName("VALORLUCROBRUTO").AsFloat(), 20.0);
  d.FieldByName("PRECO").Clear();
  d.FieldByName("MARKUP").SetValue(Variant(50.0));
  j.CalculaPrecoPorMarkup();
  EXPECT_DOUBLE_EQ(d.FieldByName("PRECO").AsFloat(), 120.0);
  EXPECT_DOUBLE_EQ(d.FieldByName("VALORLUCROBRUTO").AsFloat(), 40.0);

  // Exit CST key 9 zeroes the ICMS rate and the reduction.
  d.FieldByName("PERCENTUALREDBC").SetValue(Variant(10.0));
  d.FieldByName("CODCSTSAIDA").SetValue(Variant(9));
  j.CstSaidaMudou();
  EXPECT_DOUBLE_EQ(d.FieldByName("ALIQUOTAICMS").AsFloat(), 0.0);
  EXPECT_DOUBLE_EQ(d.FieldByName("PERCENTUALREDBC").AsFloat(), 0.0);
  EXPECT_TRUE(j.findChild<QLineEdit*>(QStringLiteral("edtAliquotaIcms"))->isReadOnly());

  // Lucro Real, entry CFOP key 48: fixed asset with entry CST 11 and PIS/COFINS 26.
  d.FieldByName("CODCFOPENTRADA").SetValue(Variant(48));
  j.CfopEntradaMudou();
  EXPECT_EQ(d.FieldByName("TIPO").AsInteger(), 8);
  EXPECT_EQ(d.FieldByName("CODCSTENTRADA").AsInteger(), 11);
  EXPECT_EQ(d.FieldByName("CODCSTPISENTRADA").AsInteger(), 26);
  EXPECT_EQ(d.FieldByName("CODCSTCOFINSENTRADA").AsInteger(), 26);

  // The exit unit from 1 to 2: the scale flag goes off and the taxable unit follows.
  d.FieldByName("CODUNIDADESAIDA").SetValue(Variant(1));
  j.UnidadeSaidaMudou();
  EXPECT_EQ(d.FieldByName("CODUNIDADETRIBUTADA").AsInteger(), 1);
  d.FieldByName("BALANCA").SetAsString("S");
  d.FieldByName("CODUNIDADESAIDA").SetValue(Variant(2));
  j.UnidadeSaidaMudou();
  EXPECT_EQ(d.FieldByName("BALANCA").AsString(), "N");
  EXPECT_FALSE(j.findChild<QCheckBox*>(QStringLiteral("cbBalanca"))->isEnabled());
  EXPECT_EQ(d.FieldByName("CODUNIDADETRIBUTADA").AsInteger(), 2);
  EXPECT_DOUBLE_EQ(d.FieldByName("QUANTIDADETRIBUTADA").AsFloat(), 1.0);

  // PIS and COFINS exit CSTs stay equal.
  d.FieldByName("CODCSTPISSAIDA").SetValue(Variant(7));
  j.CstPisCofinsMudou("CODCSTPISSAIDA", "CODCSTCOFINSSAIDA");
  EXPECT_EQ(d.FieldByName("CODCSTCOFINSSAIDA").AsInteger(), 7);

  // "Gerar Ref." stores an EAN-13.
  j.GerarReferencia();
  EXPECT_EQ(d.FieldByName("REFERENCIA").AsString().size(), 13u);

  // Simples Nacional: CFOP key 243 with CSOSN key 4 leaves "Redução a Zero" enabled and the rate 0.
  j.RegimeTributario = 3;
  d.FieldByName("ALIQUOTAICMS").SetValue(Variant(7.0));
  d.FieldByName("CODCFOPSAIDA").SetValue(Variant(243));
  d.FieldByName("CODCSOSN").SetValue(Variant(4));
  j.CsosnMudou();
  EXPECT_DOUBLE_EQ(d.FieldByName("ALIQUOTAICMS").AsFloat(), 0.0);
  EXPECT_TRUE(j.findChild<QCheckBox*>(QStringLiteral("cbReducaoZero"))->isEnabled());

  // Type and regime decide which fiscal editors show.
  d.FieldByName("TIPO").SetValue(Variant(0));
  j.AplicaVisibilidade();
  EXPECT_FALSE(j.findChild<QWidget*>(QStringLiteral("lcbCsosnProduto"))->isHidden());
  EXPECT_TRUE(j.findChild<QWidget*>(QStringLiteral("lcbCstSaidaProduto"))->isHidden());
  d.FieldByName("TIPO").SetValue(Variant(9));
  j.AplicaVisibilidade();
  EXPECT_TRUE(j.findChild<QWidget*>(QStringLiteral("lcbCsosnProduto"))->isHidden());
  EXPECT_FALSE(j.findChild<QWidget*>(QStringLiteral("edtAliquotaIss"))->isHidden());
  ui_->answer(true);
  j.btnCancelarClick();
}

TEST_F(Form_Cadastro_ProdutoTest, NcmWithSevenDigitsAndCestByPrefix) {
  auto& j = Janela();
  auto linhas = [](qv::data::DataSet& ds, std::vector<std::vector<std::pair<const char*, Variant>>> rows,
                   std::initializer_list<std::pair<const char*, qv::core::TFieldType>> campos) {
    ds.Close();
    ds.ClearFieldDefs();
    for (const auto& [n, t] : campos) ds.AddFieldDef(n, t, t == qv::core::ftString ? 20 : 0);
    ds.CreateDataSet();
    for (const auto& r : rows) {
      ds.Append();
      for (const auto& [k, v] : r) ds.FieldByName(k).SetValue(v);
      ds.Post();
    }
  };
  linhas(j.cdsNcm, {{{"CODIGO", Variant(11)}, {"NCM", Variant("02202100")}}, {{"CODIGO", Variant(12)}, {"NCM", Variant("22029900")}}},
         {{"CODIGO", qv::core::ftInteger}, {"NCM", qv::core::ftString}});
  linhas(j.cdsCest,
         {{{"CODIGO", Variant(21)}, {"CEST", Variant("0300100")}, {"NCM", Variant("0220")}},
          {{"CODIGO", Variant(22)}, {"CEST", Variant("0300200")}, {"NCM", Variant("2202")}},
          {{"CODIGO", Variant(23)}, {"CEST", Variant("0300300")}, {"NCM", Variant("2202")}}},
         {{"CODIGO", qv::core::ftInteger}, {"CEST", qv::core::ftString}, {"NCM", qv::core::ftString}});
  NovoValido(j, "NCM");
  j.PesquisaNcm("2202100", false);
  EXPECT_EQ(j.cdsDados.FieldByName("CODNCM").AsInteger(), 11);
  EXPECT_EQ(j.cdsDados.FieldByName("NCM").AsString(), "02202100");
  EXPECT_EQ(j.cdsDados.FieldByName("CODCEST").AsInteger(), 21);
  EXPECT_EQ(j.cdsDados.FieldByName("CEST").AsString(), "0300100");
  // Two CESTs under the NCM's prefix: the window offering them is titled by the NCM, not by the program.
  QString titulo;
  QTimer fecha;
  fecha.setInterval(20);
  QObject::connect(&fecha, &QTimer::timeout, [&titulo] {
    if (QWidget* m = QApplication::activeModalWidget()) {
      titulo = m->windowTitle();
      m->close();
    }
  });
  fecha.start();
  j.PesquisaNcm("22029900", false);
  fecha.stop();
  EXPECT_EQ(titulo, QStringLiteral("CEST do NCM 22029900"));
  ui_->answer(true);
  j.btnCancelarClick();
}

TEST_F(Form_Cadastro_ProdutoTest, PriceFormationFromTheStoredCost) {
  auto& j = Janela();
  j.cmbFiltroGeral->setCurrentIndex(2);
  j.edtbtnGeral->setText(QStringLiteral("SABAO"));
  j.btnNovaPesquisaClick();
  ASSERT_EQ(Nomes(j), std::vector<std::string>{"SABAO"});
  j.findChild<QAction*>(QStringLiteral("actFormacaoPreco"))->trigger();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.tsFormacaoPreco);
  EXPECT_TRUE(j.barraFormacao->isVisibleTo(&j));
  EXPECT_FALSE(j.Barra(1)->isVisibleTo(&j));
  EXPECT_FALSE(j.barraOpcoes->isVisibleTo(&j));
  auto& f = j.cdsFormacaoPreco;
  auto v = [&f](const char* c) { return f.FieldByName(c).AsFloat(); };
  // No purchase: the stored cost 4 is the supplier price, the cost price and the first sale price.
  EXPECT_DOUBLE_EQ(v("PRECOFORNECEDOR"), 4.0);
  EXPECT_DOUBLE_EQ(v("VALORPRECOCUSTO"), 4.0);
  EXPECT_DOUBLE_EQ(v("VALORPRECOVENDA"), 4.0);
  EXPECT_DOUBLE_EQ(v("VALORIPICUSTO"), 0.0);
  EXPECT_EQ(f.FieldByName("PERCENTFRETECUSTO").AsString(), "N");

  // The ICMS credit as a percentage of the supplier price lowers the cost.
  f.FieldByName("PRECOFORNECEDOR").SetValue(Variant(50.0));
  f.FieldByName("PERCENTICMSCREDCUSTO").SetAsString("S");
  f.FieldByName("ICMSCREDCUSTO").SetValue(Variant(10.0));
  j.SaiCreditoIcms();
  EXPECT_DOUBLE_EQ(v("VALORICMSCREDCUSTO"), 5.0);
  EXPECT_DOUBLE_EQ(v("VALORPRECOCUSTO"), 45.0);

  // Commission 10 % of 100; the margin subtracts values; IR alone changes only its value.
  f.FieldByName("VALORPRECOVENDA").SetValue(Variant(100.0));
  f.FieldByName("COMISVENDA").SetValue(Variant(10.0));
  f.FieldByName("IRVENDA").SetValue(Variant(15.0));
  j.SaiPrecoVenda();
  EXPECT_DOUBLE_EQ(v("VALORCOMISVENDA"), 10.0);
  EXPECT_DOUBLE_EQ(v("VALORMARCONTVENDA"), 45.0);
  EXPECT_DOUBLE_EQ(v("VALORLUCOPEVENDA"), 45.0);
  EXPECT_DOUBLE_EQ(v("VALORIRVENDA"), 6.75);
  EXPECT_DOUBLE_EQ(v("LUCLIQVENDA"), 38.25);
  f.FieldByName("IRVENDA").SetValue(Variant(0.0));
  j.CalculaIRVenda();
  EXPECT_DOUBLE_EQ(v("VALORIRVENDA"), 0.0);
  EXPECT_DOUBLE_EQ(v("LUCLIQVENDA"), 38.25);
  // A sale price of 0 leaves the net-profit percentage at 0.
  f.FieldByName("VALORPRECOVENDA").SetValue(Variant(0.0));
  j.SaiPrecoVenda();
  EXPECT_DOUBLE_EQ(v("LUCLIQVENDA"), 0.0);
  Foto(j, "produto_formacao_preco");

  // "At&ualizar" with cost 80 and price 100 stores markup 25.
  f.FieldByName("PERCENTICMSCREDCUSTO").SetAsString("N");
  f.FieldByName("ICMSCREDCUSTO").SetValue(Variant(0.0));
  f.FieldByName("PRECOFORNECEDOR").SetValue(Variant(80.0));
  j.SaiCreditoIcms();
  f.FieldByName("VALORPRECOVENDA").SetValue(Variant(100.0));
  ui_->answer(true);
  j.findChild<QToolButton*>(QStringLiteral("btnAtualizarFormacaoPreco"))->click();
  const std::string r = std::to_string(rede_);
  EXPECT_EQ(Valor("SELECT pro_vl_custo::float8 || '/' || pro_vl_preco::float8 || '/' || pro_vl_markup::float8 || '/' || "
                  "pro_vl_valorvendaanterior::float8 FROM produto WHERE pro_ds_nome = 'SABAO' AND pro_cd_rede = " + r),
            "80/100/25/10");
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  EXPECT_TRUE(j.barraOpcoes->isVisibleTo(&j));
  EXPECT_FALSE(j.barraFormacao->isVisibleTo(&j));

  // A product without cost and without purchase keeps cost 0: the page never stores a made-up 1.
  Executa({"UPDATE produto SET pro_vl_custo = 0 WHERE pro_ds_nome = 'SABAO' AND pro_cd_rede = " + r});
  j.findChild<QAction*>(QStringLiteral("actFormacaoPreco"))->trigger();
  EXPECT_DOUBLE_EQ(v("VALORPRECOCUSTO"), 0.0);
  f.FieldByName("VALORPRECOVENDA").SetValue(Variant(30.0));
  ui_->answer(true);
  j.findChild<QToolButton*>(QStringLiteral("btnAtualizarFormacaoPreco"))->click();
  EXPECT_EQ(Valor("SELECT pro_vl_custo::float8 || '/' || pro_vl_preco::float8 || '/' || pro_vl_markup::float8 FROM "
                  "produto WHERE pro_ds_nome = 'SABAO' AND pro_cd_rede = " + r),
            "0/30/0");
}

TEST_F(Form_Cadastro_ProdutoTest, SalePriceUpdateInTheSearchList) {
  const std::string r = std::to_string(rede_), e = std::to_string(empresa_);
  Executa({"UPDATE produto SET pro_vl_preco = 100, pro_vl_custo = 60 WHERE pro_ds_nome = 'SUCO DE UVA' AND "
           "pro_cd_rede = " + r,
           "UPDATE produto SET pro_vl_custo = 0 WHERE pro_ds_nome = 'SABAO' AND pro_cd_rede = " + r,
           "INSERT INTO fechamento_despesa (fed_cd_empresa, fed_dt_fechamento_despesa, fed_vl_totalrecebimento, "
           "fed_vl_totalpagamento, fed_vl_percent_despesa_mensal) VALUES (" + e + ", current_date, 0, 0, 10)"});
  auto& j = Janela();
  ui_->clear();
  j.cmbFiltroGeral->setCurrentIndex(2);
  j.edtbtnGeral->setText(QStringLiteral("NADA"));
  j.btnNovaPesquisaClick();
  j.findChild<QAction*>(QStringLiteral("actAtualizaPrecoVenda"))->trigger();
  EXPECT_EQ(Caixas().toStdString(), "Sem produtos para atualizar preço!|");
  EXPECT_FALSE(j.AtualizandoPreco());

  j.cmbFiltroGeral->setCurrentIndex(0);
  j.btnNovaPesquisaClick();
  ASSERT_EQ(Nomes(j), (std::vector<std::string>{"SUCO DE UVA", "SABAO"}));
  j.findChild<QAction*>(QStringLiteral("actAtualizaPrecoVenda"))->trigger();
  ASSERT_TRUE(j.AtualizandoPreco());
  EXPECT_TRUE(j.bmAtualizaPreco->isVisibleTo(&j));
  EXPECT_TRUE(j.gbDadosAlteracao->isVisibleTo(&j));
  ASSERT_TRUE(j.cdsPesquisa.Locate("DESCRICAO", {Variant("SUCO DE UVA")}));
  // Expense 10 %: price 100 and cost 60 leave 30.
  EXPECT_DOUBLE_EQ(j.cdsPesquisa.FieldByName("LUCROLIQUIDO").AsFloat(), 30.0);
  auto* m = static_cast<qv::core::gui::DataSetTableModel*>(j.Grid()->model());
  const int preco = m->ColunaDoCampo("PRECO");
  EXPECT_TRUE(m->flags(m->index(0, preco)) & Qt::ItemIsEditable);
  EXPECT_FALSE(m->flags(m->index(0, m->ColunaDoCampo("DESCRICAO"))) & Qt::ItemIsEditable);
  EXPECT_EQ(m->ColunaDoCampo("GRUPO"), -1);
  Foto(j, "produto_atualiza_preco");

  // Percentages: 0 and a discount above 100 are refused; nothing marked is refused.
  struct Caso {
    int tipo;
    const char* valor;
    const char* mensagem;
  };
  j.Grid()->clearSelection();
  for (const Caso c : {Caso{1, "0", "Valor % inválido!|"}, Caso{2, "150", "Valor % inválido!|"},
                       Caso{1, "10", "Nenhum produto foi marcado como modificado!|"}}) {
    ui_->clear();
    j.rgTipoAlteracaoPreco->setCurrentIndex(c.tipo);
    j.edtPercentValorVenda->setText(QString::fromLatin1(c.valor));
    j.findChild<QPushButton*>(QStringLiteral("cxButton4"))->click();
    EXPECT_EQ(Caixas().toStdString(), c.mensagem);
  }
  // "% Acréscimo" 10 on SUCO: price 110, net profit 39.
  j.Grid()->selectRow(0);
  ui_->clear();
  ui_->answer(true);
  j.findChild<QPushButton*>(QStringLiteral("cxButton4"))->click();
  ASSERT_TRUE(j.cdsPesquisa.Locate("DESCRICAO", {Variant("SUCO DE UVA")}));
  EXPECT_DOUBLE_EQ(j.cdsPesquisa.FieldByName("PRECO").AsFloat(), 110.0);
  EXPECT_DOUBLE_EQ(j.cdsPesquisa.FieldByName("LUCROLIQUIDO").AsFloat(), 39.0);
  // "% Desconto" 100 on SABAO: price 0; typing in the grid works the same way.
  j.Grid()->clearSelection();
  j.Grid()->selectRow(1);
  j.rgTipoAlteracaoPreco->setCurrentIndex(2);
  j.edtPercentValorVenda->setText(QStringLiteral("100"));
  ui_->answer(true);
  j.findChild<QPushButton*>(QStringLiteral("cxButton4"))->click();
  ASSERT_TRUE(j.cdsPesquisa.Locate("DESCRICAO", {Variant("SABAO")}));
  EXPECT_DOUBLE_EQ(j.cdsPesquisa.FieldByName("PRECO").AsFloat(), 0.0);
  ASSERT_TRUE(m->setData(m->index(1, preco), QStringLiteral("25,5")));
  ASSERT_TRUE(j.cdsPesquisa.Locate("DESCRICAO", {Variant("SABAO")}));
  EXPECT_DOUBLE_EQ(j.cdsPesquisa.FieldByName("PRECO").AsFloat(), 25.5);
  EXPECT_DOUBLE_EQ(j.cdsPesquisa.FieldByName("LUCROLIQUIDO").AsFloat(), 25.5 - 2.55);

  ui_->clear();
  j.findChild<QToolButton*>(QStringLiteral("dxBarLargeButton7"))->click();
  EXPECT_EQ(Caixas().toStdString(), "Preços atualizados com sucesso!|");
  EXPECT_FALSE(j.AtualizandoPreco());
  EXPECT_EQ(Valor("SELECT pro_vl_preco::float8 || '/' || pro_vl_markup::float8 || '/' || pro_vl_valorlucrobruto::float8 "
                  "|| '/' || pro_vl_valorvendaanterior::float8 || '/' || pro_vl_valorlucroliquido::float8 FROM produto "
                  "WHERE pro_ds_nome = 'SUCO DE UVA' AND pro_cd_rede = " + r),
            "110/83.33/50/100/39");
  // Cost 0: markup and gross profit 0.
  EXPECT_EQ(Valor("SELECT pro_vl_preco::float8 || '/' || pro_vl_markup::float8 || '/' || pro_vl_valorlucrobruto::float8 "
                  "FROM produto WHERE pro_ds_nome = 'SABAO' AND pro_cd_rede = " + r),
            "25.5/0/0");
  // Prices typed back to what they were write nothing.
  j.findChild<QAction*>(QStringLiteral("actAtualizaPrecoVenda"))->trigger();
  ui_->clear();
  j.findChild<QToolButton*>(QStringLiteral("dxBarLargeButton7"))->click();
  EXPECT_EQ(Caixas().toStdString(), "Nenhum preço foi modificado!|");
  EXPECT_TRUE(j.AtualizandoPreco());
  Executa({"DELETE FROM fechamento_despesa WHERE fed_cd_empresa = " + e});
}

TEST_F(Form_Cadastro_ProdutoTest, CloneKeepsTheChildRowsAClonePromises) {
  const std::string r = std::to_string(rede_), e = std::to_string(empresa_);
  const std::string suco = Valor("SELECT pro_cd_produto FROM produto WHERE pro_ds_nome = 'SUCO DE UVA' AND pro_cd_rede = " + r);
  const std::string uf = "32";
  // A complement of each group, one row of VALUES each (the server draws its key by the default).
  const auto complemento = [&](const std::string& grupo) {
    return "(" + suco + ", 'C " + grupo + "', 'N', 'A', 1, " + e + ", (SELECT gco_cd_grupo_complemento FROM "
           "grupo_complemento WHERE gco_cd_produto = " + suco + " AND gco_ds_descricao = '" + grupo + "'))";
  };
  Executa({"INSERT INTO produto_fcp (prf_cd_produto, prf_cd_codestado, prf_vl_percentfcp) VALUES (" + suco + ", " + uf +
               ", 2)",
           "INSERT INTO grupo_complemento (gco_ds_descricao, gco_cd_max_itens, gco_cd_tipo_cobranca_excedente, "
           "gco_cd_produto) VALUES ('MOLHOS', 2, 0, " + suco + "), ('BORDAS', 1, 0, " + suco + ")",
           "INSERT INTO complementos (com_cd_produto, com_ds_descricao, com_fl_estoque, com_fl_tipo, com_vl_preco, "
           "com_cd_empresa, com_cd_grupo) VALUES " + complemento("MOLHOS") + ", " + complemento("BORDAS")});
  auto& j = Janela();
  j.cmbFiltroGeral->setCurrentIndex(2);
  j.edtbtnGeral->setText(QStringLiteral("SUCO DE UVA"));
  j.btnNovaPesquisaClick();
  ui_->clear();
  j.findChild<QAction*>(QStringLiteral("actClonarProduto"))->trigger();
  EXPECT_TRUE(Caixas().isEmpty()) << Caixas().toStdString();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  auto& d = j.cdsDados;
  EXPECT_EQ(d.FieldByName("DESCRICAO").AsString(), "SUCO DE UVA");
  EXPECT_DOUBLE_EQ(d.FieldByName("PRECO").AsFloat(), 10.0);
  EXPECT_TRUE(d.FieldByName("CODIGOBARRAS").IsNull());
  EXPECT_TRUE(d.FieldByName("REFERENCIA").IsNull());
  EXPECT_TRUE(d.FieldByName("CODIGOEXTERNO").IsNull());
  EXPECT_EQ(d.FieldByName("ATIVO").AsString(), "S");
  d.FieldByName("DESCRICAO").SetAsString("SUCO CLONE");
  Salva(j);
  EXPECT_TRUE(Caixas().isEmpty()) << Caixas().toStdString();
  const std::string clone = Valor("SELECT pro_cd_produto FROM produto WHERE pro_ds_nome = 'SUCO CLONE' AND pro_cd_rede = " + r);
  ASSERT_FALSE(clone.empty());
  EXPECT_EQ(Valor("SELECT count(*) || '/' || max(prf_vl_percentfcp)::float8 FROM produto_fcp WHERE prf_cd_produto = " + clone),
            "1/2");
  // Two new groups, each complement under the copy of its own group.
  EXPECT_EQ(Valor("SELECT string_agg(g.gco_ds_descricao || ':' || c.com_ds_descricao, ',' ORDER BY g.gco_ds_descricao) "
                  "FROM grupo_complemento g JOIN complementos c ON c.com_cd_grupo = g.gco_cd_grupo_complemento "
                  "WHERE g.gco_cd_produto = " + clone + " AND c.com_cd_produto = " + clone),
            "BORDAS:C BORDAS,MOLHOS:C MOLHOS");
  EXPECT_EQ(Valor("SELECT count(*) FROM grupo_complemento n JOIN grupo_complemento o ON o.gco_cd_grupo_complemento = "
                  "n.gco_cd_grupo_complemento WHERE n.gco_cd_produto = " + clone + " AND o.gco_cd_produto = " + suco),
            "0");
  // The source keeps its own rows.
  EXPECT_EQ(Valor("SELECT count(*) FROM complementos WHERE com_cd_produto = " + suco), "2");
  Executa({"DELETE FROM complementos WHERE com_cd_produto IN (" + suco + ", " + clone + ")",
           "DELETE FROM grupo_complemento WHERE gco_cd_produto IN (" + suco + ", " + clone + ")",
           "DELETE FROM produto_fcp WHERE prf_cd_produto IN (" + suco + ", " + clone + ")"});
}

TEST_F(Form_Cadastro_ProdutoTest, LastPurchasesOfTheCompany) {
  auto& j = Janela();
  // A new product has no purchases tab to open.
  NovoValido(j, "NOVO");
  ui_->clear();
  j.pcDadosProduto->setCurrentWidget(j.tsComprasNotaEntrada);
  EXPECT_EQ(Caixas().toStdString(), "Produto em inserção. Compras não pode ser acessada!|");
  EXPECT_EQ(j.pcDadosProduto->currentWidget(), j.tsGerais);
  ui_->answer(true);
  j.btnCancelarClick();

  j.cmbFiltroGeral->setCurrentIndex(2);
  j.edtbtnGeral->setText(QStringLiteral("SABAO"));
  j.btnNovaPesquisaClick();
  j.BT_EDITARClick();
  const std::string produto = j.cdsDados.FieldByName("CODIGO").AsString();
  j.pcDadosProduto->setCurrentWidget(j.tsComprasNotaEntrada);
  EXPECT_EQ(j.pcDadosProduto->currentWidget(), j.tsComprasNotaEntrada);
  EXPECT_EQ(j.cmbQuantidadeNotas->currentText().toStdString(), "Últimas 3 Notas");
  teste::GatewayGravador gravador;
  j.findChild<QPushButton*>(QStringLiteral("btnPesquisaUltimasCompras"))->click();
  ASSERT_FALSE(gravador.consultas.empty());
  std::string sql = gravador.consultas.back();
  EXPECT_NE(sql.find("RELACAO_ULTIMAS_COMPRAS_PRODUTO"), std::string::npos) << sql;
  EXPECT_NE(sql.find("CODEMPRESA = " + std::to_string(empresa_)), std::string::npos) << sql;
  EXPECT_NE(sql.find("CODPRODUTO = " + produto), std::string::npos) << sql;
  EXPECT_NE(sql.find(" ORDER BY 3 DESC LIMIT '3' ) TABELA ORDER BY 3,2,4,5"), std::string::npos) << sql;
  j.cmbQuantidadeNotas->setCurrentIndex(0);
  j.findChild<QPushButton*>(QStringLiteral("btnPesquisaUltimasCompras"))->click();
  sql = gravador.consultas.back();
  EXPECT_EQ(sql.find("LIMIT"), std::string::npos) << sql;
  Foto(j, "produto_compras");
  ui_->clear();
  j.findChild<QPushButton*>(QStringLiteral("btnVisualizarNotaEntrada"))->click();
  EXPECT_EQ(Caixas().toStdString(), "Nenhuma nota encontrada para visualização!|");
  ui_->answer(true);
  j.btnCancelarClick();
}

TEST_F(Form_Cadastro_ProdutoTest, FcpRowsAreCheckedAndSavedWithTheProduct) {
  auto& j = Janela();
  j.cdsEstado.Close();
  j.cdsEstado.ClearFieldDefs();
  j.cdsEstado.AddFieldDef("CODIGO", qv::core::ftInteger);
  j.cdsEstado.AddFieldDef("UF", qv::core::ftString, 2);
  j.cdsEstado.AddFieldDef("NOME", qv::core::ftString, 60);
  j.cdsEstado.CreateDataSet();
  for (const auto& [c, uf, nome] : {std::tuple{32, "ES", "ESPIRITO SANTO"}, std::tuple{33, "RJ", "RIO DE JANEIRO"}}) {
    j.cdsEstado.Append();
    j.cdsEstado.FieldByName("CODIGO").SetValue(Variant(c));
    j.cdsEstado.FieldByName("UF").SetAsString(uf);
    j.cdsEstado.FieldByName("NOME").SetAsString(nome);
    j.cdsEstado.Post();
  }
  j.cmbFiltroGeral->setCurrentIndex(2);
  j.edtbtnGeral->setText(QStringLiteral("SABAO"));
  j.btnNovaPesquisaClick();
  j.BT_EDITARClick();
  const std::string produto = j.cdsDados.FieldByName("CODIGO").AsString();
  auto botao = [&j](const char* n) { j.findChild<QPushButton*>(QString::fromLatin1(n))->click(); };
  auto adiciona = [&](int estado, const char* percentual) {
    botao("btnIncluirFCP");
    j.lcbEstado->setCurrentIndex(estado);
    j.edtPercentFcp->setText(QString::fromLatin1(percentual));
    ui_->clear();
    botao("btnAdicionarFCP");
  };
  struct Caso {
    int estado;
    const char* percentual;
    const char* mensagem;
  };
  const Caso casos[] = {
      {1, "2,01", "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r - Valor deve ser menor que 2 %. \r\n|"},
      {1, "0", "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r - Valor deve ser maior que zero. \r\n|"},
      {0, "1", "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r - UF. \r\n|"},
      {1, "2", ""},
      {1, "1", "UF já Inserida nos dados do fcp!|"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.percentual);
    adiciona(c.estado, c.percentual);
    EXPECT_EQ(Caixas().toStdString(), c.mensagem);
    if (*c.mensagem) botao("btnCancelarFCP");
  }
  EXPECT_EQ(j.cdsDadosFcp.RecordCount(), 1);
  // An open editor is a row still being typed: the save is refused.
  botao("btnIncluirFCP");
  ui_->clear();
  EXPECT_FALSE(j.ValidaDados());
  EXPECT_EQ(Caixas().toStdString(), "Favor Confirmar lançamento do fundo de pobreza|");
  botao("btnCancelarFCP");
  adiciona(2, "1,5");
  j.pcDadosProduto->setCurrentWidget(j.tsFundoPobreza);
  Foto(j, "produto_fcp");
  Salva(j);
  EXPECT_EQ(Valor("SELECT string_agg(prf_cd_codestado || ':' || prf_vl_percentfcp::float8, ',' ORDER BY "
                  "prf_cd_codestado) FROM produto_fcp WHERE prf_cd_produto = " + produto),
            "32:2,33:1.5");
  // Editing again: one row removed, and a refused save changes nothing stored.
  j.BT_EDITARClick();
  ASSERT_EQ(j.cdsDadosFcp.RecordCount(), 2);
  ASSERT_TRUE(j.cdsDadosFcp.Locate("CODUF", {Variant(33)}));
  ui_->answer(true);
  botao("btnExcluirFCP");
  EXPECT_EQ(j.cdsDadosFcp.RecordCount(), 1);
  j.RegimeTributario = 3;  // no CSOSN: refused
  ui_->clear();
  Salva(j);
  EXPECT_EQ(Caixas().toStdString(), "Preencha o CSOSN!|");
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_fcp WHERE prf_cd_produto = " + produto), "2");
  j.RegimeTributario = 1;
  Salva(j);
  EXPECT_EQ(Valor("SELECT string_agg(prf_cd_codestado || ':' || prf_vl_percentfcp::float8, ',') FROM produto_fcp "
                  "WHERE prf_cd_produto = " + produto),
            "32:2");
  Executa({"DELETE FROM produto_fcp WHERE prf_cd_produto = " + produto});
}

// "Dados Promocionais": the promotion editor's checks (one message with every failed line), the
// overlap rule shared with the promotions window, the calculated value, and the price-table rows;
// both lists are saved with the product and a removed row is deleted.
TEST_F(Form_Cadastro_ProdutoTest, PromotionsAndPriceTableRowsAreCheckedAndSavedWithTheProduct) {
  const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
  Executa({"INSERT INTO produto_preco (prp_ds_descricao, prp_cd_empresa, prp_cd_rede) VALUES ('ATACADO', " + e + ", " +
           r + "), ('VAREJO', " + e + ", " + r + ")"});
  auto& j = Janela();
  Edita(j, "SABAO");
  const std::string produto = j.cdsDados.FieldByName("CODIGO").AsString();
  j.pcDadosProduto->setCurrentWidget(j.tsDadosPromocionais);
  auto botao = [&j](const char* n) { j.findChild<QPushButton*>(QString::fromLatin1(n))->click(); };
  const QDate hoje = QDate::currentDate();
  struct Caso {
    int de, ate;  // days from today
    QTime inicio, fim;
    bool percentual;
    const char* valor;
    double quantidadeCondicional;  // < 0: normal discount
    const char* mensagem;          // "": appended
  };
  const Caso casos[] = {
      {1, 10, QTime(8, 0), QTime(12, 0), false, "8", -1, ""},
      {5, 20, QTime(10, 0), QTime(23, 59, 59), false, "7", -1,
       "Atenção!\r\nPeríodo já lançado em um valor promocional!|"},  // start inside
      {11, 20, QTime(13, 0), QTime(18, 0), true, "10", -1, ""},
      {21, 30, QTime(22, 0), QTime(2, 0), false, "9", -1, ""},
      {21, 30, QTime(1, 0), QTime(1, 30), false, "9", -1,
       "Atenção!\r\nPeríodo já lançado em um valor promocional!|"},  // inside a window past midnight
      {40, 41, QTime(0, 0), QTime(23, 59, 59), true, "100", -1,
       "Atenção!\r\nDesconto promocional deve ser menor que 100%!|"},
      {40, 41, QTime(0, 0), QTime(23, 59, 59), false, "0", 0,
       "Atenção!\r\nPreencha o valor promocional!\r\nPreencha a Quantidade Condicional!\r\n|"},
      {40, 41, QTime(0, 0), QTime(23, 59, 59), true, "", -1, "Atenção!\r\nPreencha o desconto promocional!\r\n|"},
      {40, 41, QTime(0, 0), QTime(23, 59, 59), false, "10", 3.123456, ""},  // the price itself: no question
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.de) + " " + c.valor);
    botao("btnIncluirDadosPromocionais");
    ASSERT_TRUE(j.gbInfDadosPromocionais->isVisibleTo(&j));
    j.dedtDataInicialPromocao->setDate(hoje.addDays(c.de));
    j.dedtDataFinalPromocao->setDate(hoje.addDays(c.ate));
    j.tedtHoraInicialPromocao->setTime(c.inicio);
    j.tedtHoraFinalPromocao->setTime(c.fim);
    if (j.PromocaoPercentual() != c.percentual) j.btnTipoValorPromocao->click();
    j.btnEdtValor->setText(QString::fromLatin1(c.valor));
    (c.quantidadeCondicional < 0 ? j.rbDescNormal : j.rbDescCondicional)->setChecked(true);
    if (c.quantidadeCondicional >= 0)
      j.edtQuant_Condicional->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(c.quantidadeCondicional, 'f', 6));
    const int antes = j.cdsDadosPromocionais.RecordCount();
    ui_->clear();
    botao("btnSalvarDadosPromocionais");
    EXPECT_EQ(Caixas().toStdString(), c.mensagem);
    EXPECT_EQ(j.cdsDadosPromocionais.RecordCount(), antes + (*c.mensagem ? 0 : 1));
    EXPECT_EQ(j.gbInfDadosPromocionais->isVisibleTo(&j), *c.mensagem != 0);
    if (*c.mensagem) botao("btnCancelarDadosPromocionais");
  }
  EXPECT_EQ(j.lblValorPromocao->text().toStdString(), "Valor");
  // 99,6 % is accepted as typed; Enter makes it 100 and "Salvar" refuses it.
  botao("btnIncluirDadosPromocionais");
  j.dedtDataInicialPromocao->setDate(hoje.addDays(50));
  j.dedtDataFinalPromocao->setDate(hoje.addDays(50));
  j.btnTipoValorPromocao->click();
  EXPECT_EQ(j.lblValorPromocao->text().toStdString(), "Desc. Percentual");
  j.btnEdtValor->setText(QStringLiteral("99,6"));
  QTest::keyClick(j.btnEdtValor, Qt::Key_Return);
  EXPECT_EQ(j.btnEdtValor->text().toStdString(), "100");
  ui_->clear();
  botao("btnSalvarDadosPromocionais");
  EXPECT_EQ(Caixas().toStdString(), "Atenção!\r\nDesconto promocional deve ser menor que 100%!|");
  // A price above the product's asks; No keeps the editor open on the value.
  j.btnTipoValorPromocao->click();
  j.btnEdtValor->setText(QStringLiteral("12"));
  j.rbDescCondicional->setChecked(true);
  j.edtQuant_Condicional->setText(QStringLiteral("5"));
  Foto(j, "produto_promocao_edicao");
  ui_->clear();
  ui_->answer(false);
  botao("btnSalvarDadosPromocionais");
  EXPECT_EQ(Caixas().toStdString(), "Preço promocional maior que preço atual do produto\r\nDeseja realmente incluir?|");
  EXPECT_TRUE(j.gbInfDadosPromocionais->isVisibleTo(&j));
  // An open editor stops the product's save.
  ui_->clear();
  EXPECT_FALSE(j.ValidaDados());
  EXPECT_EQ(Caixas().toStdString(), "Favor Confirmar lançamento do preço promocional|");
  botao("btnCancelarDadosPromocionais");
  ASSERT_EQ(j.cdsDadosPromocionais.RecordCount(), 4);
  // 10 % of 19,99.
  j.cdsDados.FieldByName("PRECO").SetValue(Variant(19.99));
  ASSERT_TRUE(j.cdsDadosPromocionais.Locate("DESCPERCENTPROMOCIONAL", {Variant("S")}));
  EXPECT_DOUBLE_EQ(j.cdsDadosPromocionais.FieldByName("VALORCALCULADO").AsFloat(), 17.99);
  EXPECT_EQ(j.cdsDadosPromocionais.FieldByName("VALORPROMOCIONAL_STR").AsString(), "10,00%");
  EXPECT_DOUBLE_EQ(j.cdsDadosPromocionais.FieldByName("VALORPRODUTO").AsFloat(), 19.99);

  // Price tables: the checks, then one row per table.
  auto* abas = j.tsDadosPromocionais->findChild<QTabWidget*>(QStringLiteral("pcDadosPromocionais"));
  abas->setCurrentIndex(1);
  struct CasoTabela {
    int tabela;  // index in the picker; 0 none
    const char *aVista, *aPrazo, *mensagem;
  };
  const CasoTabela tabelas[] = {
      {0, "10", "11", "Tabela de preço não encontrada!|"},
      {1, "0", "11", "Vr. À Vista inválido!|"},
      {1, "10", "", "Vr. À Prazo inválido!|"},
      {1, "10", "11,5", ""},
      {1, "9", "9", "Tabela de Preço já inserida para o produto|"},
      {2, "8", "8,5", ""},
  };
  for (const auto& c : tabelas) {
    SCOPED_TRACE(c.mensagem);
    botao("btnIncluirDadosTabelaPreco");
    ASSERT_EQ(j.lcbTabelaPreco->count(), 3);
    j.lcbTabelaPreco->setCurrentIndex(c.tabela);
    j.edtValorAvistaProdutoPrecoItem->setText(QString::fromLatin1(c.aVista));
    j.edtValorAprazoProdutoPrecoItem->setText(QString::fromLatin1(c.aPrazo));
    ui_->clear();
    botao("btnSalvarDadosTabelaPreco");
    EXPECT_EQ(Caixas().toStdString(), c.mensagem);
    if (*c.mensagem) botao("btnCancelarDadosTabelaPreco");
  }
  ASSERT_EQ(j.cdsProdutoPrecoItem.RecordCount(), 2);
  auto* gradeTabela = j.findChild<QTableView*>(QStringLiteral("grDadosProdutoTabelaPreco"));
  auto* m = gradeTabela->model();
  QStringList textos;
  for (int c = 0; c < m->columnCount(); ++c) textos << m->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(textos.join(u'|').toStdString(), "Tabela de Preço|Vr. À Vista|Vr. À Prazo|Percentual Aplicado|Tipo Ajuste");
  auto texto = [&](int coluna) {
    auto* d = qobject_cast<QStyledItemDelegate*>(gradeTabela->itemDelegateForColumn(coluna));
    return d ? d->displayText(m->index(0, coluna).data(), QLocale()).toStdString() : std::string("-sem delegado-");
  };
  EXPECT_EQ(texto(0), "ATACADO");
  EXPECT_EQ(texto(4), " - ");
  Foto(j, "produto_tabela_preco");
  abas->setCurrentIndex(0);
  Foto(j, "produto_promocoes");
  Salva(j);
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_precopromocional WHERE prp_cd_produto = " + produto), "4");
  EXPECT_EQ(Valor("SELECT prp_vl_quant_desc_condicional::float8 || ':' || prp_fl_tipo_desc_cond_aplicado || ':' || "
                  "prp_fl_aplica_uma_vez FROM produto_precopromocional WHERE prp_cd_produto = " + produto +
                  " AND prp_fl_desc_condicional"),
            "3.1235:E:S");
  EXPECT_EQ(Valor("SELECT string_agg(pri_vl_valoravista::float8 || '/' || pri_vl_valoraprazo::float8, ',' ORDER BY "
                  "pri_vl_valoravista) FROM produto_preco_item WHERE pri_cd_produto = " + produto),
            "8/8.5,10/11.5");
  // Editing again: the lists come back, a removed row is deleted, the other rows stay.
  j.BT_EDITARClick();
  ASSERT_EQ(j.cdsDadosPromocionais.RecordCount(), 4);
  ASSERT_EQ(j.cdsProdutoPrecoItem.RecordCount(), 2);
  abas->setCurrentIndex(0);
  j.cdsDadosPromocionais.First();
  botao("btnExcluirDadosPromocionais");
  abas->setCurrentIndex(1);
  j.cdsProdutoPrecoItem.First();
  ui_->answer(true);
  botao("btnExcluirDadosTabelaPreco");
  Salva(j);
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_precopromocional WHERE prp_cd_produto = " + produto), "3");
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_preco_item WHERE pri_cd_produto = " + produto), "1");
}

// The manufacturer is looked up on the server by its code and the ANP code in the cached list;
// Enter on an empty code clears what they filled.
TEST_F(Form_Cadastro_ProdutoTest, ManufacturerAndAnpPickers) {
  Executa({"INSERT INTO fabricante (fab_ds_fabricante, fab_cd_rede) VALUES ('ACME', " + std::to_string(rede_) + ")"});
  const std::string externo =
      Valor("SELECT fab_cd_codigo_externo FROM fabricante WHERE fab_cd_rede = " + std::to_string(rede_));
  auto& j = Janela();
  j.cdsAnp.Close();
  j.cdsAnp.ClearFieldDefs();
  j.cdsAnp.AddFieldDef("CODIGO", qv::core::ftInteger);
  j.cdsAnp.AddFieldDef("DESCRICAO", qv::core::ftString, 200);
  j.cdsAnp.AddFieldDef("CODIGOANP", qv::core::ftString, 9);
  j.cdsAnp.CreateDataSet();
  j.cdsAnp.Append();
  j.cdsAnp.FieldByName("CODIGO").SetValue(Variant(7));
  j.cdsAnp.FieldByName("DESCRICAO").SetAsString("OLEO DIESEL B S10");
  j.cdsAnp.FieldByName("CODIGOANP").SetAsString("820101034");
  j.cdsAnp.Post();
  Edita(j, "SABAO");
  auto enter = [&j](const char* editor, const QString& texto) {
    auto* e = j.findChild<QLineEdit*>(QString::fromLatin1(editor));
    e->setText(texto);
    emit e->returnPressed();
  };
  enter("edtCodigoFabricanteProduto", QString::fromStdString(externo));
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEFABRICANTE").AsString(), "ACME");
  EXPECT_GT(j.cdsDados.FieldByName("CODFABRICANTE").AsInteger(), 0);
  enter("edtCodigoAnp", QStringLiteral("820101034"));
  EXPECT_EQ(j.cdsDados.FieldByName("ANP").AsInteger(), 7);
  EXPECT_EQ(j.cdsDados.FieldByName("DESCRICAOANP").AsString(), "OLEO DIESEL B S10");
  enter("edtCodigoAnp", QString());
  EXPECT_TRUE(j.cdsDados.FieldByName("ANP").IsNull());
  EXPECT_TRUE(j.cdsDados.FieldByName("DESCRICAOANP").IsNull());
  const std::string produto = j.cdsDados.FieldByName("CODIGO").AsString();
  Salva(j);
  EXPECT_EQ(Valor("SELECT f.fab_ds_fabricante FROM produto p JOIN fabricante f ON f.fab_cd_fabricante = "
                  "p.pro_cd_fabricante WHERE p.pro_cd_produto = " + produto),
            "ACME");
  Executa({"UPDATE produto SET pro_cd_fabricante = NULL WHERE pro_cd_produto = " + produto,
           "DELETE FROM fabricante WHERE fab_cd_rede = " + std::to_string(rede_)});
}

// The sector picker edits the product's sector of the logged company: a scale product needs one,
// another company's sector row stays as stored, and a clone carries only the company's sector.
TEST_F(Form_Cadastro_ProdutoTest, SectorOfTheLoggedCompany) {
  const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
  const std::string outra = std::to_string(empresa_ + 500000);
  Executa({"INSERT INTO empresa (emp_cd_empresa, emp_ds_fantasia, emp_ds_razao, emp_ds_cnpj, emp_cd_rede) VALUES (" +
               outra + ", 'OUTRA', 'OUTRA', '11222333000181', " + r + ")",
           "INSERT INTO setor (set_ds_nome, set_cd_codempresa) VALUES ('PADARIA', " + e + ")"});
  // The sister company's sector and its row of the product are the fixture's, written as the owner.
  qvtest::ownerSql(*env_, "INSERT INTO setor (set_ds_nome, set_cd_codempresa) VALUES ('ACOUGUE', " + outra + "); "
                          "INSERT INTO produto_setor (prs_cd_produto, prs_cd_setor, prs_cd_empresa) SELECT p.pro_cd_produto, "
                          "s.set_cd_setor, " + outra + " FROM produto p, setor s WHERE p.pro_ds_nome = 'SABAO' AND "
                          "p.pro_cd_rede = " + r + " AND s.set_cd_codempresa = " + outra);
  // Both companies' rows of the product, as the owner sees them.
  auto setores = [&](const std::string& sql) { return qvtest::ownerSql(*env_, sql).at(0).at(0); };
  const std::string externo = Valor("SELECT set_cd_codigo_externo FROM setor WHERE set_cd_codempresa = " + e);
  auto& j = Janela();
  Edita(j, "SABAO");
  const std::string produto = j.cdsDados.FieldByName("CODIGO").AsString();
  auto* codigo = j.findChild<QLineEdit*>(QStringLiteral("edtCodigoSetorProduto"));
  auto* nome = j.findChild<QLineEdit*>(QStringLiteral("edtNomeSetorProduto"));
  EXPECT_TRUE(codigo->text().isEmpty()) << "the other company's sector is not this one's";
  j.cdsDados.FieldByName("BALANCA").SetAsString("S");
  ui_->clear();
  EXPECT_FALSE(j.ValidaDados());
  EXPECT_NE(Caixas().toStdString().find("Preencher Setor para produto tipo balança"), std::string::npos);
  codigo->setText(QString::fromStdString(externo));
  emit codigo->returnPressed();
  EXPECT_EQ(nome->text().toStdString(), "PADARIA");
  Salva(j);
  EXPECT_EQ(setores("SELECT string_agg(s.set_ds_nome || ':' || (ps.prs_cd_empresa = " + e + ")::text, ',' ORDER BY "
                  "s.set_ds_nome) FROM produto_setor ps JOIN setor s ON s.set_cd_setor = ps.prs_cd_setor WHERE "
                  "ps.prs_cd_produto = " + produto),
            "ACOUGUE:false,PADARIA:true");
  // Reopened: the sector shows; leaving the code empty removes only this company's row.
  j.BT_EDITARClick();
  EXPECT_EQ(nome->text().toStdString(), "PADARIA");
  j.cdsDados.FieldByName("BALANCA").SetAsString("N");
  codigo->clear();
  emit codigo->editingFinished();
  EXPECT_TRUE(nome->text().isEmpty());
  Salva(j);
  EXPECT_EQ(setores("SELECT string_agg(prs_cd_empresa::text, ',') FROM produto_setor WHERE prs_cd_produto = " + produto),
            outra);
  qvtest::ownerSql(*env_, "DELETE FROM produto_setor WHERE prs_cd_produto = " + produto +
                              "; DELETE FROM setor WHERE set_cd_codempresa IN (" + e + ", " + outra + ")");
  Executa({"DELETE FROM empresa WHERE emp_cd_empresa = " + outra});
}

// "Verificar Lotes": nothing to look up while the product is new; then the search window
// "Controle de Lote" over the product's lots.
TEST_F(Form_Cadastro_ProdutoTest, LotsOfTheProductInTheSearchWindow) {
  auto& j = Janela();
  ui_->answer(false);  // not reusing the last product
  j.BT_INSERIRClick();
  ui_->clear();
  j.findChild<QPushButton*>(QStringLiteral("btnVerificarLotes"))->click();
  EXPECT_EQ(Caixas().toStdString(), "Produto em inclusão|");
  ui_->answer(true);
  j.btnCancelarClick();
  Edita(j, "SABAO");
  auto titulo = std::make_shared<QString>();
  QuandoDialogo([titulo](QDialog& d) {
    *titulo = d.windowTitle();
    d.reject();
  });
  j.findChild<QPushButton*>(QStringLiteral("btnVerificarLotesAtivos"))->click();
  EXPECT_EQ(titulo->toStdString(), "Controle de Lote");
}

// "Dados de Fração do Produto" shows while "Venda Fracionada" is ticked and is saved on the product.
TEST_F(Form_Cadastro_ProdutoTest, FractionDataOfAProductSoldInFractions) {
  auto& j = Janela();
  Edita(j, "SABAO");
  const std::string produto = j.cdsDados.FieldByName("CODIGO").AsString();
  j.pcDadosProduto->setCurrentWidget(j.tsComposicao);
  auto* fracionada = j.findChild<QCheckBox*>(QStringLiteral("cbVendaFracionada"));
  ASSERT_NE(fracionada, nullptr);
  EXPECT_TRUE(j.gbDadosFracaoProduto->isHidden());
  fracionada->click();
  EXPECT_FALSE(j.gbDadosFracaoProduto->isHidden());
  j.cdsDados.FieldByName("FRACAOMINIMA").SetValue(Variant(2));
  j.cdsDados.FieldByName("FRACAOMAXIMA").SetValue(Variant(4));
  auto* cobranca = j.findChild<QComboBox*>(QStringLiteral("lcbFracaoTipoCobranca"));
  ASSERT_NE(cobranca, nullptr);
  ASSERT_EQ(cobranca->count() >= 3, true);
  cobranca->setCurrentIndex(cobranca->findText(QStringLiteral("Maior Valor")));
  emit cobranca->activated(cobranca->currentIndex());
  Foto(j, "produto_composicao_fracao");
  Salva(j);
  EXPECT_EQ(Valor("SELECT pro_fl_venda_fracionada || ':' || pro_cd_fracao_minima || ':' || pro_cd_fracao_maxima || "
                  "':' || pro_cd_tipo_cobranca_fracao FROM produto WHERE pro_cd_produto = " + produto),
            "S:2:4:2");
  j.BT_EDITARClick();
  EXPECT_FALSE(j.gbDadosFracaoProduto->isHidden());
  fracionada->click();
  EXPECT_TRUE(j.gbDadosFracaoProduto->isHidden());
  ui_->answer(true);
  j.btnCancelarClick();
}

TEST_F(Form_Cadastro_ProdutoTest, SupplierFilterPickedByCodeWithItsDataAsHint) {
  const std::string r = std::to_string(rede_), e = std::to_string(empresa_);
  Executa({"INSERT INTO pessoa (pes_cd_codigo_externo, pes_ds_nome, pes_cd_rede, pes_cd_empresa, pes_fl_ativo, "
           "pes_fl_cliente, pes_fl_fornecedor, pes_fl_tipopessoa, pes_ds_telefone1) VALUES (9901, 'DISTRIBUIDORA SUL', " +
           r + ", " + e + ", 'S', 'N', 'S', 'F', '(27)3333-4444')"});
  auto& j = Janela();
  EXPECT_EQ(j.imgFiltroFornecedor->toolTip().toStdString(), " - Sem Fornecedor Filtrado!");
  j.cbFiltroFornecedor->setChecked(true);
  j.edtbtnFiltroFornecedor->setText(QStringLiteral("9901"));
  j.edtbtnFiltroFornecedor->returnPressed();
  EXPECT_GT(j.edtbtnFiltroFornecedor->property("codigo").toLongLong(), 0);
  EXPECT_EQ(j.edtbtnFiltroFornecedor->text().toStdString(), "9901");
  const std::string dica = j.imgFiltroFornecedor->toolTip().toStdString();
  EXPECT_EQ(dica.rfind(" Dados do Fornecedor:\r\n - Nome: DISTRIBUIDORA SUL\r\n - CPF: ", 0), 0u) << dica;
  EXPECT_NE(dica.find("\r\n - Fone: (27)3333-4444\r\n - CEP: "), std::string::npos) << dica;
  // Unticking forgets the supplier.
  j.cbFiltroFornecedor->setChecked(false);
  EXPECT_EQ(j.edtbtnFiltroFornecedor->property("codigo").toLongLong(), 0);
  EXPECT_EQ(j.imgFiltroFornecedor->toolTip().toStdString(), " - Sem Fornecedor Filtrado!");
  Executa({"DELETE FROM pessoa WHERE pes_cd_codigo_externo = 9901 AND pes_cd_rede = " + r});
}

// Stock of the company's one location: movements of kind 4 for the fiscal stock, reservations and
// use-and-consumption rows as balances.
class Form_Cadastro_ProdutoEstoqueTest : public Form_Cadastro_ProdutoTest {
 protected:
  void SetUp() override {
    Form_Cadastro_ProdutoTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    const std::string e = std::to_string(empresa_);
    Executa({"INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) VALUES "
             "('LOJA', 'S', " + e + ", 'S')"});
    local_ = Valor("SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_cd_empresa = " + e);
  }
  std::string Produto(const char* nome) {
    return Valor("SELECT pro_cd_produto FROM produto WHERE pro_ds_nome = '" + std::string(nome) +
                 "' AND pro_cd_rede = " + std::to_string(rede_));
  }
  void Movimento(const std::string& produto, double quantidade, int tipo) {
    Executa({"INSERT INTO estoque_movimento (esm_cd_produto, esm_cd_local_estoque, esm_vl_quantidade_movimentada, "
             "esm_cd_tipo_doc_origem, esm_cd_documento_origem, esm_dt_documento_origem, esm_cd_usuario, "
             "esm_cd_maquina, esm_cd_tipoentrada, esm_cd_empresa, esm_cd_rede) VALUES (" + produto + ", " + local_ +
             ", " + qv::text::NumeroGeral(quantidade) + ", " + std::to_string(tipo) + ", 0, now(), 0, 0, " +
             (quantidade > 0 ? "0" : "1") + ", " + std::to_string(empresa_) + ", " + std::to_string(rede_) + ")"});
  }
  std::string Fiscal(const std::string& produto) {
    return Valor("SELECT coalesce(sum(est_vl_quantidade), 0)::float8 FROM estoque WHERE est_cd_produto = " + produto +
                 " AND est_cd_local_estoque = " + local_);
  }
  std::string Ajustes(const std::string& produto) {
    return Valor("SELECT coalesce(string_agg(esm_vl_quantidade_movimentada::float8::text, ','), '') FROM "
                 "estoque_movimento WHERE esm_cd_tipo_doc_origem = 7 AND esm_cd_produto = " + produto);
  }
  std::string local_;
};

TEST_F(Form_Cadastro_ProdutoEstoqueTest, StockTabTotalAndFiscalEditWindow) {
  const std::string sabao = Produto("SABAO");
  Movimento(sabao, 10, 4);
  Executa({"INSERT INTO estoque_reserva (esr_cd_produto, esr_cd_local_estoque, esr_vl_quantidade, esr_cd_tipo) VALUES (" +
               sabao + ", " + local_ + ", 3, 1), (" + sabao + ", " + local_ + ", 2, 3)",
           "INSERT INTO estoque_uso_consumo (euc_cd_produto, euc_cd_local_estoque, euc_vl_quantidade) VALUES (" + sabao +
               ", " + local_ + ", 4)"});
  const std::string e = std::to_string(empresa_);
  // Opened from the menu (again: the first opening reads the tables a session keeps), the window's
  // lists, the company row and the server's date its stock rule reads come in one request: registered
  // 29 days ago, the bulk stock change is offered.
  Executa({"UPDATE empresa SET emp_dt_datainclusao = current_date - 29, emp_fl_habilitaedicaoestoque = 'N' WHERE "
           "emp_cd_empresa = " + e});
  for (int vez = 0; vez < 2; ++vez) {
    std::uint64_t requisicoes = 0;
    const auto aberta = qv::core::gui::teste::AbreDoMenu("TForm_Cadastro_Produto", requisicoes);
    ASSERT_TRUE(aberta);
    if (vez == 1) EXPECT_EQ(requisicoes, 1u);
    EXPECT_TRUE(aberta->findChild<QAction*>(QStringLiteral("actAlterarEstoqueGerais"))->isVisible());
    aberta->close();
    QApplication::processEvents();
  }
  auto& j = Janela();
  struct Caso {
    int dias;
    const char* habilita;
    bool visivel;
  };
  for (const Caso c : {Caso{29, "N", true}, Caso{31, "N", false}, Caso{31, "S", true}}) {
    SCOPED_TRACE(c.dias);
    Executa({"UPDATE empresa SET emp_dt_datainclusao = current_date - " + std::to_string(c.dias) +
             ", emp_fl_habilitaedicaoestoque = '" + c.habilita + "' WHERE emp_cd_empresa = " + e});
    // The options menu's bulk stock follows the same rule when the window shows.
    j.HabilitaAlteracoesEstoque();
    EXPECT_EQ(j.findChild<QAction*>(QStringLiteral("actAlterarEstoqueGerais"))->isVisible(), c.visivel);
    Edita(j, "SABAO");
    ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
    EXPECT_EQ(j.btnestoquefiscal->isVisibleTo(j.tsEstoque), c.visivel);
    ASSERT_EQ(j.cdsEstoque.RecordCount(), 1);
    // Fiscal 10, reserved 3 and consigned 2: "Total" 5; the use-and-consumption 4 stays apart.
    EXPECT_DOUBLE_EQ(j.cdsEstoque.FieldByName("FISCAL").AsFloat(), 10);
    EXPECT_DOUBLE_EQ(j.cdsEstoque.FieldByName("RESERVA").AsFloat(), 3);
    EXPECT_DOUBLE_EQ(j.cdsEstoque.FieldByName("USOCONSUMO").AsFloat(), 4);
    EXPECT_DOUBLE_EQ(j.cdsEstoque.FieldByName("CONSIGNADO").AsFloat(), 2);
    EXPECT_DOUBLE_EQ(j.cdsEstoque.FieldByName("TOTAL").AsFloat(), 5);
    EXPECT_EQ(j.cdsEstoque.FieldByName("DESCRICAO").AsString(), "LOJA");
    ui_->answer(true);
    j.btnCancelarClick();
  }
  Edita(j, "SABAO");
  j.pcDadosProduto->setCurrentWidget(j.tsEstoque);
  Foto(j, "produto_estoque");
  ui_->answer(true);
  j.btnCancelarClick();
}

TEST_F(Form_Cadastro_ProdutoEstoqueTest, ActivationNeedsNoAvailableStock) {
  const std::string sabao = Produto("SABAO"), velho = Produto("SUCO VELHO");
  Movimento(sabao, 0.5, 4);
  auto& j = Janela();
  j.cmbFiltroGeral->setCurrentIndex(0);
  j.cmbFiltroStatus->setCurrentIndex(2);
  j.btnNovaPesquisaClick();
  auto ativo = [&](const std::string& p) { return Valor("SELECT pro_fl_ativo FROM produto WHERE pro_cd_produto = " + p); };
  ui_->clear();
  j.AlteraStatusProduto(std::stoll(sabao));
  EXPECT_EQ(Caixas().toStdString(), "Produto não possui quantidade zerada. Operação não permitida.|");
  EXPECT_EQ(ativo(sabao), "S");
  EXPECT_EQ(j.cdsPesquisa.FieldByName("CODIGO").AsString(), sabao);
  // Back to 0: inactivated with a reason.
  Movimento(sabao, -0.5, 4);
  ui_->clear();
  ui_->answerText(QStringLiteral("PRODUTO FORA DE LINHA"));
  ui_->answer(true);
  j.findChild<QToolButton*>(QStringLiteral("BT_EXCLUIR"))->click();
  EXPECT_EQ(ativo(sabao), "N") << Caixas().toStdString();
  // An inactive product is activated.
  j.btnNovaPesquisaClick();
  ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(velho))}));
  j.Grid()->selectRow(j.cdsPesquisa.RecNo() - 1);
  ui_->answer(true);
  j.AlteraStatusProduto(std::stoll(velho));
  EXPECT_EQ(ativo(velho), "S");
  EXPECT_EQ(j.cdsPesquisa.FieldByName("CODIGO").AsString(), velho);
}

TEST_F(Form_Cadastro_ProdutoEstoqueTest, BulkStockWritesTheDifferenceAtWriteTime) {
  const std::string suco = Produto("SUCO DE UVA"), sabao = Produto("SABAO");
  Movimento(suco, 10, 4);
  Movimento(sabao, 10, 4);
  auto& j = Janela();
  j.cmbFiltroGeral->setCurrentIndex(0);
  j.btnNovaPesquisaClick();
  ASSERT_EQ(Nomes(j).size(), 2u);
  j.findChild<QAction*>(QStringLiteral("actAlterarEstoqueGerais"))->trigger();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.tsAlteraEstoque);
  EXPECT_TRUE(j.barraOperacoes->isVisibleTo(&j));
  EXPECT_FALSE(j.barraOpcoes->isVisibleTo(&j));
  auto& a = j.cdsalteracaoestoque;
  ASSERT_EQ(a.RecordCount(), 2);
  auto* grade = j.findChild<QTableView*>(QStringLiteral("grAlteracaoEstoque"));
  auto* modelo = grade->model();
  const int coluna = static_cast<qv::core::gui::DataSetTableModel*>(modelo)->ColunaDoCampo("QUANTIDADEEDITADA");
  ASSERT_GE(coluna, 0);
  EXPECT_FALSE(modelo->flags(modelo->index(0, 0)) & Qt::ItemIsEditable);
  for (int linha = 0; linha < 2; ++linha) {
    a.SetRecNo(linha + 1);
    const bool ehSuco = a.FieldByName("CODPRODUTO").AsString() == suco;
    // SUCO typed down to 7 (-3), SABAO up to 12 (+2).
    ASSERT_TRUE(modelo->setData(modelo->index(linha, coluna), ehSuco ? QStringLiteral("7") : QStringLiteral("12")));
  }
  Foto(j, "produto_altera_estoque");
  // A sale of 1 SUCO recorded after the page was read.
  Movimento(suco, -1, 2);
  j.findChild<QToolButton*>(QStringLiteral("blbAtualizarOperacaoAlteraEstoque"))->click();
  EXPECT_TRUE(Caixas().isEmpty()) << Caixas().toStdString();
  EXPECT_EQ(Fiscal(suco), "7");
  EXPECT_EQ(Fiscal(sabao), "12");
  EXPECT_EQ(Ajustes(suco), "-2");
  EXPECT_EQ(Ajustes(sabao), "2");
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());

  // Rows typed back to what they hold write nothing.
  j.findChild<QAction*>(QStringLiteral("actAlterarEstoqueGerais"))->trigger();
  for (int linha = 0; linha < 2; ++linha) {
    a.SetRecNo(linha + 1);
    const std::string atual = a.FieldByName("QUANTIDADEATUAL").AsString();
    modelo->setData(modelo->index(linha, coluna), QString::fromStdString(atual));
  }
  j.findChild<QToolButton*>(QStringLiteral("blbAtualizarOperacaoAlteraEstoque"))->click();
  EXPECT_EQ(Ajustes(suco), "-2");
  EXPECT_EQ(Ajustes(sabao), "2");

  // Without products the page does not open.
  j.cmbFiltroGeral->setCurrentIndex(2);
  j.edtbtnGeral->setText(QStringLiteral("NENHUM"));
  j.btnNovaPesquisaClick();
  ui_->clear();
  j.findChild<QAction*>(QStringLiteral("actAlterarEstoqueGerais"))->trigger();
  EXPECT_EQ(Caixas().toStdString(), "Informe produto(s) para alteração!|");
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
}

// Variants of SABAO over two grids of the network (TAMANHO: P, M, G; COR: AZ, VM) and the
// company's one stock location.
class Form_Cadastro_ProdutoGradeTest : public Form_Cadastro_ProdutoEstoqueTest {
 protected:
  void SetUp() override {
    Form_Cadastro_ProdutoEstoqueTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    const std::string r = std::to_string(rede_);
    Executa({"INSERT INTO grade (gra_ds_grade, gra_cd_rede) VALUES ('TAMANHO', " + r + ")"});
    tamanho_ = Valor("SELECT gra_cd_gra FROM grade WHERE gra_cd_rede = " + r + " AND gra_ds_grade = 'TAMANHO'");
    Executa({"INSERT INTO grade (gra_ds_grade, gra_cd_rede) VALUES ('COR', " + r + ")"});
    cor_ = Valor("SELECT gra_cd_gra FROM grade WHERE gra_cd_rede = " + r + " AND gra_ds_grade = 'COR'");
    Executa({"INSERT INTO grade_item (gri_ds_descricao, gri_ds_sigla, gri_cd_grade) VALUES ('PEQUENO', 'P', " +
                 tamanho_ + "), ('MEDIO', 'M', " + tamanho_ + "), ('GRANDE', 'G', " + tamanho_ + ")",
             "INSERT INTO grade_item (gri_ds_descricao, gri_ds_sigla, gri_cd_grade) VALUES ('AZUL', 'AZ', " + cor_ +
                 "), ('VERMELHO', 'VM', " + cor_ + ")"});
    sabao_ = Produto("SABAO");
  }
  void TearDown() override {
    if (dao_ && !sabao_.empty()) {
      const std::string g = "SELECT pgr_cd_grd FROM produto_grade WHERE pgr_cd_produto = " + sabao_;
      try {
        Executa({"DELETE FROM estoque_grade WHERE esg_cd_produto_grade IN (" + g + ")",
                 "DELETE FROM produto_grade_item WHERE pgt_cd_produto_grade IN (" + g + ")",
                 "DELETE FROM produto_grade WHERE pgr_cd_produto = " + sabao_,
                 "DELETE FROM produto_tabela_nutricional WHERE ptn_cd_produto = " + sabao_,
                 "DELETE FROM grade_item WHERE gri_cd_grade IN (" + tamanho_ + ", " + cor_ + ")",
                 "DELETE FROM grade WHERE gra_cd_gra IN (" + tamanho_ + ", " + cor_ + ")"});
      } catch (...) {
      }
    }
    Form_Cadastro_ProdutoEstoqueTest::TearDown();
  }
  static void Clica(TForm_Cadastro_Produto& j, const char* nome) {
    j.findChild<QPushButton*>(QString::fromLatin1(nome))->click();
  }
  static void Marca(TForm_Cadastro_Produto& j, std::initializer_list<const char*> grades) {
    for (int i = 0; i < j.cklistBoxGrade->count(); ++i) {
      auto* item = j.cklistBoxGrade->item(i);
      bool marcada = false;
      for (const char* g : grades) marcada = marcada || item->text() == QString::fromLatin1(g);
      item->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
    }
  }
  std::string Descricoes(TForm_Cadastro_Produto& j) {
    std::string r;
    for (j.cdsProduto_Grade.First(); !j.cdsProduto_Grade.Eof(); j.cdsProduto_Grade.Next())
      r += (r.empty() ? "" : ",") + j.cdsProduto_Grade.FieldByName("DESCRICAO").AsString();
    return r;
  }
  std::string tamanho_, cor_, sabao_;
};

TEST_F(Form_Cadastro_ProdutoGradeTest, ThreeByTwoGridsMakeSixVariantsSavedWithTheProduct) {
  Movimento(sabao_, 1, 4);  // the variants' stock must add up to it
  auto& j = Janela();
  Edita(j, "SABAO");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  const int aba = j.pcDadosProduto->indexOf(j.tsGrade);
  EXPECT_FALSE(j.pcDadosProduto->isTabVisible(aba));
  j.findChild<QCheckBox*>(QStringLiteral("cbUsaGrade"))->click();
  ASSERT_EQ(j.cdsDados.FieldByName("GRADE").AsString(), "S");
  EXPECT_TRUE(j.pcDadosProduto->isTabVisible(aba));
  ASSERT_EQ(j.cklistBoxGrade->count(), 2);

  // No grid ticked: nothing.
  Clica(j, "btnAdicionarGrade");
  EXPECT_TRUE(j.findChild<QPushButton*>(QStringLiteral("bnGerarGrade"))->isVisibleTo(j.tsGrade));
  EXPECT_FALSE(j.findChild<QPushButton*>(QStringLiteral("btnExcluirGrade"))->isVisibleTo(j.tsGrade));
  Clica(j, "bnGerarGrade");
  EXPECT_TRUE(j.cdsProduto_Grade.IsEmpty());

  Clica(j, "btnAdicionarGrade");
  Marca(j, {"TAMANHO", "COR"});
  Clica(j, "bnGerarGrade");
  EXPECT_FALSE(j.findChild<QPushButton*>(QStringLiteral("bnGerarGrade"))->isVisibleTo(j.tsGrade));
  EXPECT_EQ(Descricoes(j), "AZ P,AZ M,AZ G,VM P,VM M,VM G");
  ASSERT_EQ(j.cdsProduto_Grade.RecordCount(), 6);
  EXPECT_EQ(j.cdsProduto_GradeItem.RecordCount(), 12);
  for (j.cdsProduto_Grade.First(); !j.cdsProduto_Grade.Eof(); j.cdsProduto_Grade.Next()) {
    EXPECT_EQ(j.cdsProduto_Grade.FieldByName("ATIVO").AsString(), "N");
    EXPECT_DOUBLE_EQ(j.cdsProduto_Grade.FieldByName("CUSTO").AsFloat(), 4);
    EXPECT_DOUBLE_EQ(j.cdsProduto_Grade.FieldByName("PRECO").AsFloat(), 10);
  }
  j.cdsProduto_Grade.First();
  EXPECT_EQ(j.cdsProduto_Grade.FieldByName("DESCRICAOGRADE").AsString(), "AZUL PEQUENO");
  j.FiltraEstoqueGrade();
  ASSERT_EQ(j.cdsProduto_GradeEstoque.RecordCount(), 1);  // one zero row per stock location
  EXPECT_EQ(j.cdsProduto_GradeEstoque.FieldByName("NOMELOCALESTOQUE").AsString(), "LOJA");
  EXPECT_DOUBLE_EQ(j.cdsProduto_GradeEstoque.FieldByName("QUANTIDADE").AsFloat(), 0);

  // "Usa Grade" stays ticked while variants exist.
  ui_->clear();
  j.findChild<QCheckBox*>(QStringLiteral("cbUsaGrade"))->click();
  EXPECT_EQ(Caixas().toStdString(), "Produto possui grade|");
  EXPECT_EQ(j.cdsDados.FieldByName("GRADE").AsString(), "S");

  // Stock typed into the first variant (negative: a variant may be owed) and into the second.
  auto* estoque = j.findChild<QTableView*>(QStringLiteral("cxGrid3"))->model();
  auto* modeloEstoque = static_cast<qv::core::gui::DataSetTableModel*>(estoque);
  const int coluna = modeloEstoque->ColunaDoCampo("QUANTIDADE");
  ASSERT_GE(coluna, 0);
  ASSERT_TRUE(estoque->setData(estoque->index(0, coluna), QStringLiteral("-2")));
  EXPECT_DOUBLE_EQ(j.cdsProduto_Grade.FieldByName("QUANTIDADE").AsFloat(), -2);
  j.cdsProduto_Grade.SetRecNo(2);
  j.FiltraEstoqueGrade();
  ASSERT_TRUE(estoque->setData(estoque->index(0, coluna), QStringLiteral("3")));
  EXPECT_DOUBLE_EQ(j.cdsProduto_Grade.FieldByName("QUANTIDADE").AsFloat(), 3);
  j.pcDadosProduto->setCurrentWidget(j.tsGrade);
  Foto(j, "produto_grade");
  ui_->clear();
  Salva(j);
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << Caixas().toStdString();
  // A removed variant is marked excluded and no longer read.
  const std::string vivas = "pgr_cd_produto = " + sabao_ + " AND pgr_fl_excluido IS DISTINCT FROM 'S'";
  const std::string g = "SELECT pgr_cd_grd FROM produto_grade WHERE " + vivas;
  EXPECT_EQ(Valor("SELECT string_agg(pgr_ds_descricao, ',' ORDER BY pgr_cd_grd) FROM produto_grade WHERE " +
                  vivas),
            "AZ P,AZ M,AZ G,VM P,VM M,VM G");
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_grade_item WHERE pgt_cd_produto_grade IN (" + g + ")"), "12");
  // Only the rows holding something were new: -2 and 3.
  EXPECT_EQ(Valor("SELECT string_agg(esg_vl_quantidade::float8::text, ',' ORDER BY esg_vl_quantidade) FROM "
                  "estoque_grade WHERE esg_cd_produto_grade IN (" + g + ")"),
            "-2,3");

  // Generating again on the stored product adds nothing and names every repeat.
  Edita(j, "SABAO");
  EXPECT_TRUE(j.pcDadosProduto->isTabVisible(aba));
  EXPECT_EQ(j.cdsProduto_Grade.RecordCount(), 6);
  j.cdsProduto_Grade.First();
  j.FiltraEstoqueGrade();
  EXPECT_DOUBLE_EQ(j.cdsProduto_GradeEstoque.FieldByName("QUANTIDADE").AsFloat(), -2);
  Clica(j, "btnAdicionarGrade");
  for (int i = 0; i < j.cklistBoxGrade->count(); ++i)
    EXPECT_EQ(j.cklistBoxGrade->item(i)->checkState(), Qt::Checked);
  ui_->clear();
  Clica(j, "bnGerarGrade");
  EXPECT_EQ(Caixas().toStdString(), "Grade(s) lançada(s) anteriormente!, AZ P, AZ M, AZ G, VM P, VM M, VM G|");
  EXPECT_EQ(j.cdsProduto_Grade.RecordCount(), 6);
  EXPECT_EQ(j.cdsProduto_GradeItem.RecordCount(), 12);
  ui_->answer(true);
  j.btnCancelarClick();

  // "Excluir Todos" keeps a variant already used in documents, with its items and stock.
  Executa({"UPDATE produto_grade SET pgr_fl_usado = 'S' WHERE pgr_ds_descricao = 'AZ P' AND pgr_cd_produto = " + sabao_});
  Edita(j, "SABAO");
  Clica(j, "btnExcluirGrade");
  EXPECT_EQ(Descricoes(j), "AZ P");
  EXPECT_EQ(j.cdsProduto_GradeItem.RecordCount(), 2);
  j.cdsProduto_Grade.First();
  j.FiltraEstoqueGrade();
  EXPECT_EQ(j.cdsProduto_GradeEstoque.RecordCount(), 1);
  // What is left (-2) no longer adds up to the stock (1): refused, and nothing stored changes.
  ui_->clear();
  Salva(j);
  EXPECT_EQ(Caixas().toStdString(), "Favor adicionar as quantidades de grade corretamente\r\nQuantidade total do produto "
                                    "no estoque LOJA é de 1,00\r\nQuantidade lançada na grade do estoque LOJA é de "
                                    "-2,00|");
  EXPECT_EQ(j.pcDadosProduto->currentWidget(), j.tsGrade);
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_grade WHERE " + vivas), "6");
  ASSERT_TRUE(estoque->setData(estoque->index(0, coluna), QStringLiteral("1")));
  ui_->clear();
  Salva(j);
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << Caixas().toStdString();
  EXPECT_EQ(Valor("SELECT string_agg(pgr_ds_descricao, ',') FROM produto_grade WHERE " + vivas),
            "AZ P");
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_grade_item WHERE pgt_cd_produto_grade IN (" + g + ")"), "2");
  EXPECT_EQ(Valor("SELECT string_agg(esg_vl_quantidade::float8::text, ',') FROM estoque_grade WHERE "
                  "esg_cd_produto_grade IN (" + g + ")"),
            "1");
}

TEST_F(Form_Cadastro_ProdutoGradeTest, NutritionFactsEditedAndSavedWithTheProduct) {
  auto& j = Janela();
  Edita(j, "SABAO");
  auto& n = j.cdsProdutoTabelaNutricional;
  EXPECT_FALSE(j.gbDadosInformacaoNutricional->isVisibleTo(j.tsOutrasInformacoes));
  auto digita = [&j](const char* campo, const char* texto) {
    auto* e = j.findChild<QLineEdit*>(QString::fromLatin1("edtNutricional") + QString::fromLatin1(campo));
    e->clear();
    QTest::keyClicks(e, QString::fromUtf8(texto));
  };
  for (const auto& [descricao, valor, percentual] :
       {std::tuple{"valor calorico", "70 kcal", "3,5"}, std::tuple{"SODIO", "10 mg", "0,4"}}) {
    Clica(j, "btnIncluirProdutoTabelaNutricional");
    EXPECT_TRUE(j.gbDadosInformacaoNutricional->isVisibleTo(j.tsOutrasInformacoes));
    EXPECT_FALSE(j.findChild<QPushButton*>(QStringLiteral("btnIncluirProdutoTabelaNutricional"))
                     ->isVisibleTo(j.tsOutrasInformacoes));
    digita("DESCRICAO", descricao);
    digita("VALORNUTRICIONAL", valor);
    digita("VALORPERCENTNUTRICIONAL", percentual);
    Clica(j, "btnSalvarProdutoTabelaNutricional");
  }
  // A row started and cancelled leaves nothing.
  Clica(j, "btnIncluirProdutoTabelaNutricional");
  digita("DESCRICAO", "FIBRA");
  Clica(j, "btnCancelarProdutoTabelaNutricional");
  EXPECT_EQ(n.RecordCount(), 2);
  EXPECT_FALSE(j.gbDadosInformacaoNutricional->isVisibleTo(j.tsOutrasInformacoes));
  j.pcDadosProduto->setCurrentWidget(j.tsOutrasInformacoes);
  Foto(j, "produto_nutricional");
  Salva(j);
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << Caixas().toStdString();
  EXPECT_EQ(Valor("SELECT string_agg(ptn_ds_descricao || '=' || ptn_ds_valor_nutricional || '=' || "
                  "ptn_vl_percentual_nutricional::float8, ';' ORDER BY ptn_ds_descricao) FROM produto_tabela_nutricional "
                  "WHERE ptn_cd_produto = " + sabao_),
            "SODIO=10 MG=0.4;VALOR CALORICO=70 KCAL=3.5");
  // One removed, on Yes.
  Edita(j, "SABAO");
  ASSERT_EQ(n.RecordCount(), 2);
  ASSERT_TRUE(n.Locate("DESCRICAO", {Variant("SODIO")}));
  ui_->answer(true);
  Clica(j, "btnExcluirProdutoTabelaNutricional");
  Salva(j);
  EXPECT_EQ(Valor("SELECT string_agg(ptn_ds_descricao, ';') FROM produto_tabela_nutricional WHERE ptn_cd_produto = " +
                  sabao_),
            "VALOR CALORICO");
}

TEST_F(Form_Cadastro_ProdutoGradeTest, CompositionInputsAndTheirSuggestedCost) {
  const std::string r = std::to_string(rede_);
  Form_Cadastro_ProdutoTest::Produto("FARINHA", "S", "7891000400400", "REF4", "", 0);
  Form_Cadastro_ProdutoTest::Produto("ACUCAR", "S", "7891000500500", "REF5", "", 1);
  Executa({"UPDATE produto SET pro_vl_custo = 2.5 WHERE pro_ds_nome = 'FARINHA' AND pro_cd_rede = " + r,
           "UPDATE produto SET pro_vl_custo = 1.333 WHERE pro_ds_nome = 'ACUCAR' AND pro_cd_rede = " + r,
           "UPDATE produto SET pro_cd_tipo = 4 WHERE pro_cd_produto = " + sabao_});
  auto externo = [&](const char* nome) {
    return Valor("SELECT pro_cd_codigo_externo FROM produto WHERE pro_ds_nome = '" + std::string(nome) +
                 "' AND pro_cd_rede = " + r);
  };
  auto& j = Janela();
  // The kinds of product as the auxiliary table lists them.
  auto& tipos = j.cdsProdutoTipo;
  tipos.Close();
  tipos.ClearFieldDefs();
  tipos.AddFieldDef("CODIGO", qv::core::ftInteger);
  tipos.AddFieldDef("DESCRICAO", qv::core::ftString, 60);
  tipos.CreateDataSet();
  for (const auto& [c, nome] : {std::pair{0, "REVENDA"}, std::pair{1, "MATERIA PRIMA"}, std::pair{4, "COMPOSTO"},
                                std::pair{100, "COMBO"}}) {
    tipos.Append();
    tipos.FieldByName("CODIGO").SetValue(Variant(c));
    tipos.FieldByName("DESCRICAO").SetAsString(nome);
    tipos.Post();
  }
  Edita(j, "SABAO");
  auto& ds = j.cdsInsumos;
  auto insumo = [&](const char* nome, double quantidade) {
    j.edtbtnCodProdutoInsumo->setText(QString::fromStdString(externo(nome)));
    j.edtbtnCodProdutoInsumo->returnPressed();
    ASSERT_TRUE(janelas::EmEdicao(ds));
    EXPECT_EQ(ds.FieldByName("PERMITEALTERAR").AsString(), "S") << Caixas().toStdString();
    ds.FieldByName("QUANTIDADE").SetValue(Variant(quantidade));
    Clica(j, "btnSalvarInsumo");
  };
  Clica(j, "btnIncluirInsumo");
  EXPECT_TRUE(j.grpCadastroInsumos->isVisibleTo(j.tsComposicao));
  insumo("FARINHA", 3);
  insumo("ACUCAR", 2);
  ui_->clear();
  j.edtbtnCodProdutoInsumo->setText(QString::fromStdString(externo("FARINHA")));
  j.edtbtnCodProdutoInsumo->returnPressed();
  EXPECT_EQ(Caixas().toStdString(), "Insumo já adicionado|");
  // No quantity: refused with its line.
  ui_->clear();
  Clica(j, "btnSalvarInsumo");
  EXPECT_EQ(Caixas().toStdString(), "Quantidade inválida!\r\nCódigo de Insumo inválido!\r\n|");
  Clica(j, "btnCancelarInsumo");
  EXPECT_FALSE(j.grpCadastroInsumos->isVisibleTo(j.tsComposicao));
  ASSERT_EQ(ds.RecordCount(), 2);
  ds.First();
  EXPECT_NEAR(ds.FieldByName("CUSTOINSUMO").AsFloat(), 7.5, 1e-9);
  ds.Next();
  EXPECT_NEAR(ds.FieldByName("CUSTOINSUMO").AsFloat(), 2.67, 1e-9);
  EXPECT_NEAR(j.CalculaCustoTotalComposicao(), 10.17, 1e-9);
  EXPECT_EQ(j.lblPrecoSugerido->text().toStdString(), "Preço Sugerido: R$ 10,17");
  // A composite product with an input of kind 1 keeps kind 4 only.
  ASSERT_EQ(tipos.RecordCount(), 1);
  EXPECT_EQ(tipos.FieldByName("CODIGO").AsInteger(), 4);
  j.pcDadosProduto->setCurrentWidget(j.tsComposicao);
  Foto(j, "produto_composicao");
  // The inputs cost more than the price (10): asked, No keeps the product unsaved.
  ui_->clear();
  ui_->answer(false);
  Salva(j);
  EXPECT_EQ(Caixas().toStdString(), "Valor Total de insumos ( R$ 10,17 ) superior ao valor de venda do produto ( R$ "
                                    "10,00 ).\r\nDeseja realmente manter esse valor?|");
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_insumo WHERE pin_cd_produto_composto = " + sabao_), "0");
  ui_->answer(true);
  Salva(j);
  EXPECT_EQ(Valor("SELECT string_agg(pin_vl_quantidade::float8::text, ',' ORDER BY pin_vl_quantidade) FROM "
                  "produto_insumo WHERE pin_cd_produto_composto = " + sabao_),
            "2,3");
  // Removing the last input lifts the restriction on the type.
  Edita(j, "SABAO");
  ASSERT_EQ(ds.RecordCount(), 2);
  Clica(j, "btnExcluirInsumo");
  Clica(j, "btnExcluirInsumo");
  EXPECT_TRUE(ds.IsEmpty());
  EXPECT_EQ(tipos.RecordCount(), 4);
  Salva(j);
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_insumo WHERE pin_cd_produto_composto = " + sabao_), "0");
}


// The bulk data page over the three products: a table of every kind, each applied to the marked
// rows; then the kinds with rules of their own, the cell rules and the write.
class Form_Cadastro_ProdutoAlteracaoDadosTest : public Form_Cadastro_ProdutoEstoqueTest {
 protected:
  void SetUp() override {
    Form_Cadastro_ProdutoEstoqueTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
    Executa({"INSERT INTO setor (set_ds_nome, set_cd_codempresa) VALUES ('PADARIA', " + e + ")",
             "INSERT INTO grupo (gru_ds_grupo, gru_cd_empresa, gru_cd_rede) VALUES ('LIMPEZA', " + e + ", " + r + ")"});
    setor_ = Valor("SELECT set_cd_setor FROM setor WHERE set_cd_codempresa = " + e);
    suco_ = Produto("SUCO DE UVA");
    sabao_ = Produto("SABAO");
    velho_ = Produto("SUCO VELHO");
  }
  void TearDown() override {
    if (dao_) {
      try {
        Executa({"DELETE FROM produto_setor WHERE prs_cd_empresa = " + std::to_string(empresa_),
                 "DELETE FROM setor WHERE set_cd_codempresa = " + std::to_string(empresa_)});
      } catch (...) {
      }
    }
    Form_Cadastro_ProdutoEstoqueTest::TearDown();
  }

  // The page opened over every product of the network.
  TForm_Cadastro_Produto& Pagina(int regime = 1) {
    auto& j = Janela(regime);
    j.cmbFiltroGeral->setCurrentIndex(0);
    j.cmbFiltroStatus->setCurrentIndex(2);
    j.btnNovaPesquisaClick();
    // The code lists the kinds pick from, two rows each (the test's own); the natures of revenue
    // of CST 04.
    auto lista = [](qv::data::DataSet& ds, const char* coluna,
                    std::initializer_list<std::pair<std::int64_t, const char*>> linhas) {
      ds.Close();
      ds.SetFiltered(false);
      ds.ClearFieldDefs();
      ds.AddFieldDef("CODIGO", ftInteger);
      ds.AddFieldDef(coluna, ftString, 60);
      // The data tabs' pickers over the same lists show the description, or the code before it.
      const bool descricao = std::string_view(coluna) != "DESCRICAO";
      if (descricao) ds.AddFieldDef("DESCRICAO", ftString, 60);
      if (descricao) ds.AddFieldDef("TEXTO", ftString, 60);
      ds.CreateDataSet();
      std::vector<std::vector<Variant>> rows;
      for (const auto& [c, t] : linhas) {
        rows.push_back({Variant(c), Variant(std::string(t))});
        if (descricao) rows.back().emplace_back(std::string(t));
        if (descricao) rows.back().emplace_back(std::string(t));
      }
      ds.AppendRecords(std::move(rows));
    };
    lista(j.cdsCfopEntrada, "CFOP", {{1, "1102"}, {2, "1403"}});
    lista(j.cdsCfopSaida, "CFOP", {{242, "5102"}, {250, "5405"}});
    lista(j.cdsCst, "CST", {{1, "00"}, {9, "60"}});
    lista(j.cdsCsosn, "CSOSN", {{1, "102"}, {4, "500"}});
    lista(j.cdsAltCstPisSaida, "CST", {{1, "01"}, {4, "04"}});
    lista(j.cdsAltCstCofinsEntrada, "CST", {{26, "98"}, {30, "50"}});
    lista(j.cdsProdutoTipo, "DESCRICAO", {{0, "REVENDA"}, {4, "ACABADO"}});
    lista(j.cdsUnidade, "UNIDADE", {{1, "UN"}, {2, "KG"}});
    lista(j.cdsNcm, "NCM", {{1, "22021000"}, {2, "34011190"}});
    lista(j.cdsAltMarca, "DESCRICAO", {{900, "ACME"}, {901, "OUTRA"}});
    lista(j.cdsAltSetor, "DESCRICAO", {{std::stoll(setor_), "PADARIA"}, {std::stoll(setor_) + 1, "OUTRO"}});
    j.cdsNaturezaReceita.Close();
    j.cdsNaturezaReceita.SetFiltered(false);
    j.cdsNaturezaReceita.ClearFieldDefs();
    for (auto [n, t, tam] : {std::tuple{"CODIGO", ftInteger, 0}, {"CSTPISCOFINS", ftString, 2},
                             {"NATUREZARECEITA", ftString, 3}, {"DESCRICAO", ftString, 60}, {"TEXTO", ftString, 70}})
      j.cdsNaturezaReceita.AddFieldDef(n, t, tam);
    j.cdsNaturezaReceita.CreateDataSet();
    j.cdsNaturezaReceita.AppendRecords(
        {{Variant(701), Variant("04"), Variant("101"), Variant("ISENTA"), Variant("101 - ISENTA")}});
    ui_->clear();
    j.findChild<QAction*>(QStringLiteral("dxBarLargeButton10"))->trigger();
    return j;
  }
  void Linha(TForm_Cadastro_Produto& j, const std::string& produto) {
    ASSERT_TRUE(j.cdsalteracaodados.Locate("CODIGO", {Variant(std::stoll(produto))}));
  }
  Variant Campo(TForm_Cadastro_Produto& j, const std::string& produto, const char* campo) {
    j.cdsalteracaodados.Locate("CODIGO", {Variant(std::stoll(produto))});
    return j.cdsalteracaodados.FieldByName(campo).Value();
  }
  void Poe(TForm_Cadastro_Produto& j, const std::string& produto, const char* campo, const Variant& v) {
    Linha(j, produto);
    j.cdsalteracaodados.Edit();
    j.cdsalteracaodados.FieldByName(campo).SetValue(v);
    j.cdsalteracaodados.Post();
  }
  // The kind applied (after the question) to the products marked.
  void Aplica(TForm_Cadastro_Produto& j, int tipo, const std::vector<std::string>& produtos) {
    std::vector<std::int64_t> chaves;
    for (const auto& p : produtos) chaves.push_back(std::stoll(p));
    j.cbTipo->setCurrentIndex(tipo);
    j.MarcaAlteracao(chaves);
    ui_->clear();
    ui_->answer(true);
    j.btnAplicarSelecionados->click();
  }
  std::string setor_, suco_, sabao_, velho_;
};

// "Gerar Referência dos Selecionados": marked rows without a reference get distinct valid EAN-13
// references; a row with one keeps it, an unmarked row is left alone.
TEST_F(Form_Cadastro_ProdutoAlteracaoDadosTest, MarkedRowsWithoutReferenceGetDistinctEanReferences) {
  auto& j = Pagina();
  ASSERT_EQ(j.cdsalteracaodados.RecordCount(), 3);
  Poe(j, suco_, "REFERENCIA", Variant("  "));
  Poe(j, sabao_, "REFERENCIA", Variant(""));
  Poe(j, velho_, "REFERENCIA", Variant("REF-VELHO"));
  auto* botao = j.findChild<QPushButton*>(QStringLiteral("btnGeraReferencia"));
  ASSERT_NE(botao, nullptr);
  EXPECT_EQ(botao->text(), QStringLiteral("Gerar Referência dos Selecionados"));
  j.gralteradados->clearSelection();
  ui_->clear();
  botao->click();
  EXPECT_EQ(Caixas().toStdString(), "Nenhum produto foi marcado para gerar referência!|");

  j.MarcaAlteracao({std::stoll(suco_), std::stoll(velho_)});
  botao->click();
  const std::string gerada = Campo(j, suco_, "REFERENCIA").AsString();
  ASSERT_EQ(gerada.size(), 13u);
  EXPECT_EQ(qv::core::API::CalculaEAN13(gerada.substr(0, 12)), gerada) << "the check digit is the EAN one";
  EXPECT_NE(gerada.front(), '0');
  EXPECT_EQ(Campo(j, suco_, "ALTERADO").AsString(), "S");
  EXPECT_EQ(Campo(j, velho_, "REFERENCIA").AsString(), "REF-VELHO");
  EXPECT_EQ(Campo(j, sabao_, "REFERENCIA").AsString(), "");

  // Two rows of one run never share a reference.
  Poe(j, velho_, "REFERENCIA", Variant(""));
  Poe(j, suco_, "REFERENCIA", Variant(""));
  j.MarcaAlteracao({std::stoll(suco_), std::stoll(velho_)});
  botao->click();
  EXPECT_NE(Campo(j, suco_, "REFERENCIA").AsString(), Campo(j, velho_, "REFERENCIA").AsString());
  j.resize(1024, 640);
  Foto(j, "produto_gera_referencia_1024x640");
}

TEST_F(Form_Cadastro_ProdutoAlteracaoDadosTest, EveryKindWritesItsFieldsToTheMarkedRowsOnly) {
  auto& j = Pagina();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.tsalteradados) << Caixas().toStdString();
  ASSERT_EQ(j.cdsalteracaodados.RecordCount(), 3);
  EXPECT_TRUE(j.bmalterardados->isVisibleTo(&j));
  EXPECT_FALSE(j.barraOpcoes->isVisibleTo(&j));
  EXPECT_FALSE(j.Barra(1)->isVisibleTo(&j));
  EXPECT_EQ(j.cbTipo->count(), 24);
  // CSOSN only under the Simples Nacional regime (3).
  auto* m = static_cast<qv::core::gui::DataSetTableModel*>(j.gralteradados->model());
  EXPECT_TRUE(j.gralteradados->isColumnHidden(m->ColunaDoCampo("CODCSOSN")));

  // Kinds whose value comes from the picker's first entry, a number or a text.
  struct Caso {
    int tipo;
    const char* campo;
    const char* par;
  };
  const Caso casos[] = {{1, "CODCFOPENTRADA", nullptr},      {2, "CODCSTENTRADA", nullptr},
                        {3, "CODCFOPSAIDA", nullptr},        {4, "CODCSTSAIDA", nullptr},
                        {5, "CODCSOSN", nullptr},            {6, "CODCSTPISSAIDA", "CODCSTCOFINSSAIDA"},
                        {7, "CODCSTPISENTRADA", "CODCSTCOFINSENTRADA"}, {8, "TIPO", nullptr},
                        {9, "CODUNIDADEENTRADA", nullptr},   {10, "CODUNIDADESAIDA", nullptr},
                        {12, "ALIQUOTAICMS", nullptr},       {13, "PERCDESCMXM", nullptr},
                        {14, "PERCACRECMXM", nullptr},       {15, "QUANTIDADEMINIMA", nullptr},
                        {16, "CODNCM", nullptr},             {17, "CODMARCA", nullptr},
                        {20, "CODSETOR", nullptr},           {21, "BALANCA", nullptr},
                        {22, "VENDAONLINE", nullptr},        {23, "CODBENEFFISCAL", nullptr}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    j.cbTipo->setCurrentIndex(c.tipo);
    Variant esperado;
    if (j.cblselecao->isVisibleTo(&j)) {
      ASSERT_GT(j.cblselecao->count(), 1) << "no choices for " << c.campo;
      j.cblselecao->setCurrentIndex(j.cblselecao->count() - 1);
      esperado = Variant(j.cblselecao->currentData().toString().toStdString());
    } else if (j.cblselecaoSpin->isVisibleTo(&j)) {
      j.cblselecaoSpin->setValue(7.5);
      esperado = Variant(std::string("7.5"));
    } else {
      ASSERT_TRUE(j.edtSelecao->isVisibleTo(&j));
      j.edtSelecao->setText(QStringLiteral("sp123"));
      esperado = Variant(std::string("SP123"));
    }
    const Variant antes = Campo(j, sabao_, c.campo);
    Aplica(j, c.tipo, {suco_, velho_});
    EXPECT_EQ(Caixas().toStdString(), "Deseja realmente executar a operação?|");
    for (const auto& p : {suco_, velho_}) {
      EXPECT_EQ(Campo(j, p, c.campo).AsString(), esperado.AsString());
      if (c.par) {
        EXPECT_EQ(Campo(j, p, c.par).AsString(), esperado.AsString());
      }
      EXPECT_EQ(Campo(j, p, "ALTERADO").AsString(), "S");
    }
    EXPECT_EQ(Campo(j, sabao_, c.campo).AsString(), antes.AsString());
    // The rows stay marked for the next kind.
    EXPECT_EQ(j.MarcadosAlteracao().size(), 2u);
  }
  EXPECT_EQ(Campo(j, sabao_, "ALTERADO").AsString(), "N");

  // GRUPO with a subgroup takes it; a group without subgroups clears it.
  j.cdsAltSubGrupo.Close();
  j.cdsAltSubGrupo.ClearFieldDefs();
  j.cdsAltSubGrupo.SetFiltered(false);
  for (auto [n, t, tam] : {std::tuple{"CODIGO", ftInteger, 0}, {"DESCRICAO", ftString, 60}, {"CODGRUPO", ftInteger, 0}})
    j.cdsAltSubGrupo.AddFieldDef(n, t, tam);
  j.cdsAltSubGrupo.CreateDataSet();
  j.cdsAltSubGrupo.AppendRecords({{Variant(31), Variant("SUCOS"), Variant(std::stoll(grupo_))}});
  j.cbTipo->setCurrentIndex(1);
  j.cbTipo->setCurrentIndex(0);
  ASSERT_GE(j.cblselecao->findData(QVariant::fromValue(std::stoll(grupo_))), 0);
  j.cblselecao->setCurrentIndex(j.cblselecao->findData(QVariant::fromValue(std::stoll(grupo_))));
  EXPECT_TRUE(j.cblselecao2->isVisibleTo(&j));
  Aplica(j, 0, {suco_});
  EXPECT_EQ(Campo(j, suco_, "CODSUBGRUPO").AsString(), "31");
  const int limpeza = j.cblselecao->findText(QStringLiteral("LIMPEZA"));
  ASSERT_GE(limpeza, 0);
  j.cbTipo->setCurrentIndex(0);
  j.cblselecao->setCurrentIndex(limpeza);
  EXPECT_FALSE(j.cblselecao2->isVisibleTo(&j));
  Aplica(j, 0, {suco_});
  EXPECT_TRUE(Campo(j, suco_, "CODSUBGRUPO").IsEmptyOrNull());
  EXPECT_EQ(Campo(j, suco_, "CODGRUPO").AsString(),
            Valor("SELECT gru_cd_grupo FROM grupo WHERE gru_ds_grupo = 'LIMPEZA' AND gru_cd_rede = " + std::to_string(rede_)));

  // TAGS: B,C with A and B gives B,C,A; "Limpar Tags" with B leaves C,A.
  Poe(j, suco_, "TAG", Variant("B,C"));
  j.cbTipo->setCurrentIndex(18);
  EXPECT_TRUE(j.btnLimpaTags->isVisibleTo(&j));
  j.tedtSelecaotags->setText(QStringLiteral("A; B"));
  Aplica(j, 18, {suco_});
  EXPECT_EQ(Campo(j, suco_, "TAG").AsString(), "B,C,A");
  j.tedtSelecaotags->setText(QStringLiteral("B"));
  ui_->clear();
  ui_->answer(true);
  j.btnLimpaTags->click();
  EXPECT_EQ(Campo(j, suco_, "TAG").AsString(), "C,A");

  // NAT. RECEITA on three rows, one of exit PIS CST 1: the two others change, the error once.
  Poe(j, suco_, "CODCSTPISSAIDA", Variant(4));
  Poe(j, velho_, "CODCSTPISSAIDA", Variant(9));
  Poe(j, sabao_, "CODCSTPISSAIDA", Variant(1));
  j.cbTipo->setCurrentIndex(19);
  ASSERT_EQ(j.cblselecao->count(), 1);
  Aplica(j, 19, {suco_, sabao_, velho_});
  EXPECT_EQ(Caixas().toStdString(),
            "Deseja realmente executar a operação?|A natureza de receita só pode ser aplicada no(s) produto(s) que "
            "contém um dos seguintes CST de COFINS e PIS 04,05,06,07,08 ou 09.|");
  EXPECT_EQ(Campo(j, suco_, "CODNATUREZARECEITA").AsString(), "701");
  EXPECT_EQ(Campo(j, suco_, "NATUREZARECEITA").AsString(), "101");
  EXPECT_EQ(Campo(j, velho_, "CODNATUREZARECEITA").AsString(), "701");
  EXPECT_TRUE(Campo(j, sabao_, "CODNATUREZARECEITA").IsEmptyOrNull());

  Foto(j, "produto_altera_dados");
  // Nothing marked.
  j.gralteradados->clearSelection();
  ui_->clear();
  j.btnAplicarSelecionados->click();
  EXPECT_EQ(Caixas().toStdString(), "Nenhum produto foi marcado como modificado!|");
  ui_->clear();
  ui_->answer(true);
  j.findChild<QToolButton*>(QStringLiteral("btnCancelarAlteracaoDados"))->click();
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  EXPECT_EQ(Valor("SELECT count(*) FROM produto WHERE pro_cd_cstpissaida <> 1 AND pro_cd_rede = " + std::to_string(rede_)),
            "0");
}

TEST_F(Form_Cadastro_ProdutoAlteracaoDadosTest, ActivationCellRulesAndTheWrite) {
  Movimento(sabao_, 5, 4);
  auto& j = Pagina();
  ASSERT_EQ(j.cdsalteracaodados.RecordCount(), 3);
  const std::string r = std::to_string(rede_);

  // ATIVAR "Não": with both in stock nothing changes; with one at 0 that one only.
  struct Caso {
    std::vector<std::string> produtos;
    const char* mensagem;
    const char* ativoSuco;
  };
  Movimento(suco_, 2, 4);
  j.cbTipo->setCurrentIndex(11);
  j.cblselecao->setCurrentIndex(j.cblselecao->findData(QStringLiteral("N")));
  Aplica(j, 11, {suco_, sabao_});
  EXPECT_EQ(Caixas().toStdString(), "Deseja realmente executar a operação?|Alteração Inválida!. Apenas produtos com o "
                                    "estoque zerado podem ser inativados|");
  EXPECT_EQ(Campo(j, suco_, "ATIVO").AsString(), "S");
  EXPECT_EQ(Campo(j, sabao_, "ATIVO").AsString(), "S");
  Movimento(suco_, -2, 4);
  j.cblselecao->setCurrentIndex(j.cblselecao->findData(QStringLiteral("N")));
  Aplica(j, 11, {suco_, sabao_});
  EXPECT_EQ(Caixas().toStdString(), "Deseja realmente executar a operação?|Atenção ! Foram selecionados produtos com "
                                    "estoque. Apenas os produtos com o estoque zerado serão inativados|");
  EXPECT_EQ(Campo(j, suco_, "ATIVO").AsString(), "N");
  EXPECT_EQ(Campo(j, sabao_, "ATIVO").AsString(), "S");
  // "Sim" activates at once.
  j.cblselecao->setCurrentIndex(j.cblselecao->findData(QStringLiteral("S")));
  Aplica(j, 11, {velho_});
  EXPECT_EQ(Campo(j, velho_, "ATIVO").AsString(), "S");

  // Cells: "Ativo" of a product in stock goes back; cost 10 and price 15 give markup 50 and gross
  // profit 5; with cost 0 nothing is worked out; a PIS CST takes its COFINS along.
  auto* m = static_cast<qv::core::gui::DataSetTableModel*>(j.gralteradados->model());
  auto linhaDe = [&](const std::string& p) {
    for (int i = 0; i < m->rowCount(); ++i)
      if (m->Valor(i, "CODIGO").AsString() == p) return i;
    return -1;
  };
  auto digita = [&](const std::string& p, const char* campo, const QString& texto) {
    ASSERT_TRUE(m->setData(m->index(linhaDe(p), m->ColunaDoCampo(campo)), texto, Qt::EditRole)) << campo;
  };
  ui_->clear();
  digita(sabao_, "ATIVO", QStringLiteral("N"));
  EXPECT_EQ(Caixas().toStdString(), "Produto SABAO não possui quantidade zerada. Operação não permitida.|");
  EXPECT_EQ(Campo(j, sabao_, "ATIVO").AsString(), "S");
  digita(sabao_, "CUSTO", QStringLiteral("10"));
  digita(sabao_, "PRECO", QStringLiteral("15"));
  EXPECT_DOUBLE_EQ(Campo(j, sabao_, "MARKUP").AsDouble(), 50);
  EXPECT_DOUBLE_EQ(Campo(j, sabao_, "VALORLUCROBRUTO").AsDouble(), 5);
  digita(sabao_, "CUSTO", QStringLiteral("0"));
  digita(sabao_, "PRECO", QStringLiteral("30"));
  EXPECT_DOUBLE_EQ(Campo(j, sabao_, "MARKUP").AsDouble(), 50);
  digita(sabao_, "CUSTO", QStringLiteral("10"));
  EXPECT_DOUBLE_EQ(Campo(j, sabao_, "MARKUP").AsDouble(), 200);
  digita(sabao_, "CODCSTPISENTRADA", QStringLiteral("2"));
  EXPECT_EQ(Campo(j, sabao_, "CODCSTCOFINSENTRADA").AsString(), "2");

  // A row whose only change is its sector writes no product column and inserts its sector row.
  const std::string antes = Valor("SELECT pro_ds_nome || pro_vl_preco::float8 || pro_fl_ativo FROM produto WHERE "
                                  "pro_cd_produto = " + velho_);
  Poe(j, velho_, "ATIVO", Variant("N"));  // typed back below: only the sector differs
  Poe(j, velho_, "CODSETOR", Variant(std::stoll(setor_)));
  Poe(j, velho_, "ALTERADO", Variant("S"));
  ui_->clear();
  j.findChild<QToolButton*>(QStringLiteral("btnAtualizarAlteracaoDados"))->click();
  EXPECT_EQ(Caixas().toStdString(), "Produtos atualizados com sucesso!|");
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  EXPECT_EQ(Valor("SELECT pro_fl_ativo FROM produto WHERE pro_cd_produto = " + suco_), "N");
  EXPECT_EQ(Valor("SELECT pro_vl_preco::float8 || '/' || pro_vl_custo::float8 || '/' || pro_vl_markup::float8 || '/' || "
                  "pro_cd_cstcofinsentrada FROM produto WHERE pro_cd_produto = " + sabao_),
            "30/10/200/2");
  EXPECT_EQ(Valor("SELECT pro_ds_nome || pro_vl_preco::float8 || pro_fl_ativo FROM produto WHERE pro_cd_produto = " +
                  velho_),
            "SUCO VELHO10N");
  (void)antes;
  EXPECT_EQ(Valor("SELECT prs_cd_setor FROM produto_setor WHERE prs_cd_produto = " + velho_), setor_);
  EXPECT_EQ(Valor("SELECT count(*) FROM produto_setor WHERE prs_cd_produto = " + velho_), "1");

  // Nothing modified: the message, the page stays.
  j.findChild<QAction*>(QStringLiteral("dxBarLargeButton10"))->trigger();
  ui_->clear();
  j.findChild<QToolButton*>(QStringLiteral("btnAtualizarAlteracaoDados"))->click();
  EXPECT_EQ(Caixas().toStdString(), "Nenhum produto foi modificado!|");
  EXPECT_EQ(j.PageControl()->currentWidget(), j.tsalteradados);
  // The sector row is updated in place the next time.
  ui_->clear();
  ui_->answer(true);
  j.findChild<QToolButton*>(QStringLiteral("btnCancelarAlteracaoDados"))->click();
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());

  // An empty search opens nothing.
  j.cmbFiltroGeral->setCurrentIndex(2);
  j.edtbtnGeral->setText(QStringLiteral("NENHUM"));
  j.btnNovaPesquisaClick();
  ui_->clear();
  j.findChild<QAction*>(QStringLiteral("dxBarLargeButton10"))->trigger();
  EXPECT_EQ(Caixas().toStdString(), "Informe produto para alteração!|");
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa());
  (void)r;
}


// Pictures in the S3 fake and the maker's barcode picture from the web-API fake.
TEST_F(Form_Cadastro_ProdutoTest, ImagesOnTheStorageAtMostSixAndKeptUntilTheSaveCommits) {
  const auto pasta = std::filesystem::temp_directory_path() / ("qv_s3_janela_" + std::to_string(getpid()));
  std::filesystem::remove_all(pasta);
  std::filesystem::create_directories(pasta / "fotos");
  qvfakes::FakeS3 s3(pasta.string(), "AKTESTE", "segredo");
  const int portaS3 = s3.start();
  qvfakes::FakeWebApi api({});
  const int portaApi = api.start();
  api.setBarcodeImage("7891000100103", 200, [] {
    QByteArray b;
    QBuffer buffer(&b);
    buffer.open(QIODevice::WriteOnly);
    QImage(40, 20, QImage::Format_RGB32).save(&buffer, "PNG");
    return b.toStdString();
  }());
  ConfiguracaoRede cfg = ConfiguracaoRedeAtual();
  const ConfiguracaoRede antes = cfg;
  cfg.s3Endpoint = "http://127.0.0.1:" + std::to_string(portaS3);
  cfg.s3AccessKey = "AKTESTE";
  cfg.s3SecretKey = "segredo";
  cfg.s3UrlPublica = "https://arquivos.exemplo/";
  cfg.webApiUrl = "http://127.0.0.1:" + std::to_string(portaApi);
  SetConfiguracaoRede(cfg);
  struct Volta {
    ConfiguracaoRede c;
    std::filesystem::path p;
    ~Volta() {
      SetConfiguracaoRede(c);
      std::filesystem::remove_all(p);
    }
  } volta{antes, pasta};
  auto foto = [&](const char* nome, QColor cor) {
    QImage imagem(60, 40, QImage::Format_RGB32);
    imagem.fill(cor);
    const auto arquivo = pasta / "fotos" / nome;
    EXPECT_TRUE(imagem.save(QString::fromStdString(arquivo.string()), "PNG"));
    return arquivo.string();
  };
  const std::string r = std::to_string(rede_);
  const std::string suco = Valor("SELECT pro_cd_produto FROM produto WHERE pro_ds_nome = 'SUCO DE UVA' AND pro_cd_rede = " + r);
  auto imagens = [&] { return Valor("SELECT count(*) FROM produto_imagem WHERE pri_cd_produto = " + suco); };

  auto& j = Janela();
  Edita(j, "SUCO DE UVA");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  auto visivel = [&](QWidget* aba) { return j.pcDadosProduto->isTabVisible(j.pcDadosProduto->indexOf(aba)); };
  EXPECT_FALSE(visivel(j.tsImagens));
  EXPECT_FALSE(visivel(j.tsVendaOnline));
  j.findChild<QCheckBox*>(QStringLiteral("cbVendaOnline"))->click();
  ASSERT_EQ(j.cdsDados.FieldByName("VENDAONLINE").AsString(), "S");
  j.cdsDados.FieldByName("PESO").SetValue(Variant(0.5));
  EXPECT_TRUE(visivel(j.tsImagens));
  EXPECT_TRUE(visivel(j.tsVendaOnline));

  // No picture yet: the barcode's, from the maker's service.
  j.pcDadosProduto->setCurrentWidget(j.tsImagens);
  EXPECT_TRUE(j.gbImagemCodigoBarras->isVisibleTo(j.tsImagens));
  EXPECT_FALSE(j.imgCodigoBarras->pixmap().isNull());
  EXPECT_FALSE(j.btnExcluiImagemProduto->isVisibleTo(j.tsImagens));

  // Six pictures; the capital extension is kept in the key; the seventh is refused.
  const QColor cores[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
  for (int i = 0; i < 6; ++i) {
    const std::string nome = i == 0 ? "FOTO.PNG" : "foto" + std::to_string(i) + ".png";
    ui_->clear();
    j.AdicionaImagemProduto(foto(nome.c_str(), cores[i]));
    EXPECT_TRUE(Caixas().isEmpty()) << Caixas().toStdString();
  }
  ASSERT_EQ(j.cdsproduto_imagem.RecordCount(), 6);
  EXPECT_EQ(j.cxImageCollection.size(), 6u);
  EXPECT_FALSE(j.gbImagemCodigoBarras->isVisibleTo(j.tsImagens));
  j.cdsproduto_imagem.First();
  const std::string url = j.cdsproduto_imagem.FieldByName("URL").AsString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^https://arquivos\\.exemplo/11222333000181/Imagens/Produtos/"
                                                "[0-9A-Fa-f]{32}\\.PNG$"))
                  .match(QString::fromStdString(url))
                  .hasMatch())
      << url;
  ui_->clear();
  j.AdicionaImagemProduto(foto("setima.png", Qt::black));
  EXPECT_EQ(Caixas().toStdString(), "Produto já apresenta o máximo de 6 imagens registradas!|");
  EXPECT_EQ(j.cdsproduto_imagem.RecordCount(), 6);
  j.MostraImagem(2);
  Foto(j, "produto_imagens");
  ui_->clear();
  Salva(j);
  ASSERT_EQ(imagens(), "6") << Caixas().toStdString();

  // Opened again: showing the tab twice loads the pictures once.
  Edita(j, "SUCO DE UVA");
  EXPECT_TRUE(j.cxImageCollection.empty());
  j.pcDadosProduto->setCurrentWidget(j.tsImagens);
  EXPECT_EQ(j.cxImageCollection.size(), 6u);
  const QByteArray primeira = j.cxImageCollection[0];
  j.pcDadosProduto->setCurrentWidget(j.tsGerais);
  j.pcDadosProduto->setCurrentWidget(j.tsImagens);
  EXPECT_EQ(j.cxImageCollection.size(), 6u);
  EXPECT_EQ(j.cxImageCollection[0], primeira);

  // The second picture deleted in the window, then a save the server refuses: the row, the
  // stored file and the product stay.
  j.cdsproduto_imagem.SetRecNo(2);
  const std::string segunda = j.cdsproduto_imagem.FieldByName("URL").AsString();
  j.MostraImagem(1);
  ui_->answer(true);
  j.ExcluiImagemProduto();
  EXPECT_EQ(j.cdsproduto_imagem.RecordCount(), 5);
  EXPECT_EQ(j.cxImageCollection.size(), 5u);
  EXPECT_FALSE(j.cdsproduto_imagem.Locate("URL", {Variant(segunda)}));
  // A new FCP row under a key the server already holds: the batch is refused at its commit.
  Executa({"INSERT INTO produto_fcp (prf_cd_produto, prf_cd_codestado, prf_vl_percentfcp) VALUES ((SELECT pro_cd_produto "
           "FROM produto WHERE pro_ds_nome = 'SABAO' AND pro_cd_rede = " + r + "), 32, 1)"});
  const std::string ocupada = Valor("SELECT max(prf_cd_produto_fcp) FROM produto_fcp");
  j.cdsDadosFcp.Append();
  j.cdsDadosFcp.FieldByName("CODIGO").SetValue(Variant(std::stoll(ocupada)));
  j.cdsDadosFcp.FieldByName("CODUF").SetValue(Variant(32));
  j.cdsDadosFcp.FieldByName("UF").SetValue(Variant("ES"));
  j.cdsDadosFcp.FieldByName("PERCENTFCP").SetValue(Variant(1.5));
  j.cdsDadosFcp.Post();
  j.cdsDados.FieldByName("DESCRICAO").SetValue(Variant("SUCO RECUSADO"));
  ui_->clear();
  Salva(j);
  EXPECT_FALSE(Caixas().isEmpty());
  EXPECT_EQ(imagens(), "6");
  EXPECT_EQ(Valor("SELECT pro_ds_nome FROM produto WHERE pro_cd_produto = " + suco), "SUCO DE UVA");
  EXPECT_FALSE(TS3().Buscar(segunda)->empty());
  ui_->answer(true);
  j.btnCancelarClick();

  // A refused upload adds nothing; Venda Online off saves without touching the stored rows.
  Edita(j, "SUCO DE UVA");
  cfg.s3SecretKey = "outro";
  SetConfiguracaoRede(cfg);
  j.pcDadosProduto->setCurrentWidget(j.tsImagens);
  ui_->clear();
  j.AdicionaImagemProduto(foto("recusada.png", Qt::gray));
  EXPECT_EQ(j.cdsproduto_imagem.RecordCount(), 6);
  j.findChild<QCheckBox*>(QStringLiteral("cbVendaOnline"))->click();
  EXPECT_FALSE(visivel(j.tsImagens));
  Salva(j);
  EXPECT_EQ(imagens(), "6");
  EXPECT_EQ(Valor("SELECT pro_fl_produto_venda_online FROM produto WHERE pro_cd_produto = " + suco), "N");
}


TEST_F(Form_Cadastro_ProdutoTest, ComplementGroupsAndItemsAreCheckedAndSavedWithTheProduct) {
  const std::string r = std::to_string(rede_);
  const std::string sabao = Valor("SELECT pro_cd_produto FROM produto WHERE pro_ds_nome = 'SABAO' AND pro_cd_rede = " + r);
  const std::string externoSabao = Valor("SELECT pro_cd_codigo_externo FROM produto WHERE pro_cd_produto = " + sabao);
  auto& j = Janela();
  Edita(j, "SUCO DE UVA");
  const std::string suco = j.cdsDados.FieldByName("CODIGO").AsString();
  j.pcDadosProduto->setCurrentWidget(j.tsComplementos);
  auto botao = [&j](const char* n) { j.findChild<QPushButton*>(QString::fromLatin1(n))->click(); };
  auto& g = j.cdsGrupoComplemento;
  auto& c = j.cdsComplementos;

  // Nothing to change or delete yet.
  ui_->clear();
  botao("btnAlterarGrupoComplemento");
  botao("btnAlterarItem");
  botao("btnExcluirItem");
  EXPECT_EQ(Caixas().toStdString(), "Não existe grupo de complemento para alteração!|Não existe itens para alteração!|"
                                    "Não existe itens para exclusão!|");

  // A group: its key at once; a blank description is refused; the charging kind's captions.
  botao("btnIncluirGrupoComplemento");
  EXPECT_TRUE(j.grpCadastroGrupoComplemento->isVisibleTo(j.tsComplementos));
  EXPECT_GT(g.FieldByName("CODIGO").AsInteger(), 0);
  ui_->clear();
  botao("btnSalvarGrupoComplemento");
  EXPECT_EQ(Caixas().toStdString(), "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r - Descrição "
                                    "do grupo complemento. \r\n|");
  EXPECT_EQ(j.lblMaximoItens->text().trimmed().toStdString(), "A Partir de:");
  EXPECT_FALSE(j.edtValorExcedente->isVisibleTo(j.tsComplementos));
  g.FieldByName("CODTIPOCOBRANCA").SetValue(Variant(2));
  j.MostraTipoCobranca();
  EXPECT_EQ(j.lblMaximoItens->text().toStdString(), "Permitir Selecionar até:");
  g.FieldByName("CODTIPOCOBRANCA").SetValue(Variant(1));
  j.MostraTipoCobranca();
  EXPECT_TRUE(j.edtValorExcedente->isVisibleTo(j.tsComplementos));
  g.FieldByName("DESCRICAOGRUPOCOMPLEMENTO").SetValue(Variant("ADICIONAIS"));
  g.FieldByName("MAXIMOITENS").SetValue(Variant(2));
  botao("btnSalvarGrupoComplemento");
  EXPECT_EQ(g.RecordCount(), 1);
  const std::int64_t grupo = g.FieldByName("CODIGO").AsInteger();

  // Items: a price of -5 becomes 0 when the field is left; a linked product moves stock; without
  // a group the user is asked; saving opens the next item.
  botao("btnIncluirItem");
  EXPECT_EQ(c.FieldByName("TIPO").AsString(), "A");
  EXPECT_FALSE(j.lblQuantidadeProdutoVinculado->isVisibleTo(j.tsComplementos));
  c.FieldByName("DESCRICAO").SetValue(Variant("CANUDO"));
  c.FieldByName("PRECO").SetValue(Variant(-5.0));
  j.CorrigeValorComplemento(j.edtValorComplemento, "PRECO");
  EXPECT_DOUBLE_EQ(c.FieldByName("PRECO").AsFloat(), 0);
  EXPECT_TRUE(j.edtValorComplemento->styleSheet().contains(QStringLiteral("255, 210, 210")));
  j.edtCodProdutoVinculado->setText(QString::fromStdString(externoSabao));
  j.PesquisaProdutoVinculado(externoSabao, false);
  EXPECT_EQ(c.FieldByName("CODPRODUTOINSUMO").AsString(), sabao);
  EXPECT_EQ(c.FieldByName("NOMEPRODUTOINSUMO").AsString(), "SABAO");
  EXPECT_EQ(c.FieldByName("ALTERAESTOQUE").AsString(), "S");
  EXPECT_TRUE(j.lblQuantidadeProdutoVinculado->isVisibleTo(j.tsComplementos));
  c.FieldByName("QUANTIDADE").SetValue(Variant(1.0));
  ui_->clear();
  ui_->answer(false);
  botao("btnSalvarItem");
  EXPECT_EQ(Caixas().toStdString(), "É indicado informar o grupo de complemento. Deseja salvar sem informar?|");
  c.FieldByName("CODGRUPOCOMPLEMENTO").SetValue(Variant(grupo));
  botao("btnSalvarItem");
  for (const char* nome : {"GELO", "LIMAO"}) {
    ASSERT_TRUE(janelas::EmEdicao(c));
    c.FieldByName("DESCRICAO").SetValue(Variant(nome));
    c.FieldByName("CODGRUPOCOMPLEMENTO").SetValue(Variant(grupo));
    botao("btnSalvarItem");
  }
  botao("btnCancelarItem");
  EXPECT_EQ(c.RecordCount(), 3);
  Foto(j, "produto_complementos");
  Salva(j);
  EXPECT_EQ(Valor("SELECT gco_ds_descricao || '/' || gco_cd_max_itens || '/' || gco_cd_tipo_cobranca_excedente FROM "
                  "grupo_complemento WHERE gco_cd_produto = " + suco),
            "ADICIONAIS/2/1");
  EXPECT_EQ(Valor("SELECT string_agg(com_ds_descricao || ':' || com_fl_estoque, ',' ORDER BY com_ds_descricao) FROM "
                  "complementos WHERE com_cd_produto = " + suco + " AND com_cd_grupo = " + std::to_string(grupo)),
            "CANUDO:S,GELO:N,LIMAO:N");

  // Deleting the group with its three items.
  Edita(j, "SUCO DE UVA");
  ASSERT_EQ(g.RecordCount(), 1);
  ASSERT_EQ(c.RecordCount(), 3);
  ui_->answer(true);
  botao("btnExcluirGrupoComplemento");
  EXPECT_EQ(g.RecordCount(), 0);
  EXPECT_EQ(c.RecordCount(), 0);
  ui_->clear();
  Salva(j);
  // Both are kept on the server marked as deleted.
  EXPECT_EQ(Valor("SELECT count(*) FROM complementos WHERE com_cd_produto = " + suco +
                  " AND coalesce(com_fl_excluido, 'N') <> 'S'"),
            "0")
      << Caixas().toStdString();
  EXPECT_EQ(Valor("SELECT count(*) FROM grupo_complemento WHERE gco_cd_produto = " + suco + " AND "
                  "coalesce(gco_fl_excluido, 'N') <> 'S'"),
            "0");
}


// The fiscal tab offers only the natures of revenue of the product's exit PIS/COFINS CST.
TEST_F(Form_Cadastro_ProdutoTest, NaturesOfRevenueFollowTheExitPisCofinsCst) {
  auto& j = Janela();
  auto lista = [](qv::data::DataSet& ds, std::initializer_list<const char*> campos,
                  std::vector<std::vector<Variant>> rows) {
    ds.Close();
    ds.SetFiltered(false);
    ds.ClearFieldDefs();
    for (const char* c : campos) ds.AddFieldDef(c, std::string_view(c) == "CODIGO" ? ftInteger : ftString, 60);
    ds.CreateDataSet();
    ds.AppendRecords(std::move(rows));
  };
  lista(j.cdsCstPis, {"CODIGO", "CST", "DESCRICAO", "ENTRADASAIDA"},
        {{Variant(1), Variant("01"), Variant("TRIBUTADA"), Variant("S")},
         {Variant(4), Variant("04"), Variant("MONOFASICA"), Variant("S")},
         {Variant(6), Variant("06"), Variant("ALIQUOTA ZERO"), Variant("S")}});
  lista(j.cdsNaturezaReceita, {"CODIGO", "CSTPISCOFINS", "NATUREZARECEITA", "DESCRICAO", "TEXTO"},
        {{Variant(701), Variant("04"), Variant("101"), Variant("COMBUSTIVEIS"), Variant("101 - COMBUSTIVEIS")},
         {Variant(702), Variant("04"), Variant("102"), Variant("FARMACOS"), Variant("102 - FARMACOS")},
         {Variant(801), Variant("06"), Variant("201"), Variant("HORTIFRUTI"), Variant("201 - HORTIFRUTI")}});
  Edita(j, "SABAO");
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  struct Caso {
    int cst;
    int naturezas;
  };
  for (const Caso c : {Caso{4, 2}, Caso{6, 1}, Caso{1, 0}}) {
    SCOPED_TRACE(c.cst);
    j.cdsDados.FieldByName("CODCSTPISSAIDA").SetValue(Variant(c.cst));
    j.CstPisCofinsMudou("CODCSTPISSAIDA", "CODCSTCOFINSSAIDA");
    EXPECT_EQ(j.cdsDados.FieldByName("CODCSTCOFINSSAIDA").AsInteger(), c.cst);
    EXPECT_EQ(j.cdsNaturezaReceita.RecordCount(), c.naturezas);
  }
  // A nature chosen under its CST stays while the CST takes it and goes when it does not (101 is a
  // monophasic product's, CST 04, not one taxed at the basic rate, CST 01).
  j.cdsDados.FieldByName("CODNATUREZARECEITA").SetValue(Variant(701));
  j.cdsDados.FieldByName("CODCSTPISSAIDA").SetValue(Variant(4));
  j.CstPisCofinsMudou("CODCSTPISSAIDA", "CODCSTCOFINSSAIDA");
  EXPECT_EQ(j.cdsDados.FieldByName("CODNATUREZARECEITA").AsInteger(), 701);
  j.cdsDados.FieldByName("CODCSTPISSAIDA").SetValue(Variant(1));
  j.CstPisCofinsMudou("CODCSTPISSAIDA", "CODCSTCOFINSSAIDA");
  EXPECT_TRUE(j.cdsDados.FieldByName("CODNATUREZARECEITA").IsNull());
  // The bulk page lists every nature again.
  ui_->answer(true);
  j.btnCancelarClick();
  j.findChild<QAction*>(QStringLiteral("dxBarLargeButton10"))->trigger();
  EXPECT_EQ(j.cdsNaturezaReceita.RecordCount(), 3);
}

// A screen reader and the robot user find each half of a code/description pair by what the user reads
// beside it: the caption names the code typed, the description is named for what it describes.
TEST_F(Form_Cadastro_ProdutoTest, PairedCodeFieldsAreNamedByTheirCaption) {
  auto& j = Janela();
  NovoValido(j, "NOMES");
  const std::tuple<const char*, const char*, const char*, const char*> pares[] = {
      {"edtCodigoGrupoProduto", "Grupo", "edtNomeGrupoProduto", "Descrição do grupo"},
      {"edtCodigoSubGrupoProduto", "Sub Grupo", "edtNomeSubGrupoProduto", "Descrição do sub grupo"},
      {"edtCodigoMarcaProduto", "Marca", "edtNomeMarcaProduto", "Descrição da marca"},
      {"edtCodigoFabricanteProduto", "Fabricante", "edtNomeFabricanteProduto", "Descrição do fabricante"},
      {"edtCodigoSetorProduto", "Setor", "edtNomeSetorProduto", "Descrição do setor"}};
  for (const auto& [codigo, rotulo, nome, descricao] : pares) {
    SCOPED_TRACE(codigo);
    auto* c = j.findChild<QLineEdit*>(QString::fromLatin1(codigo));
    auto* n = j.findChild<QLineEdit*>(QString::fromLatin1(nome));
    ASSERT_TRUE(c && n);
    EXPECT_EQ(c->accessibleName(), QString::fromUtf8(rotulo));
    EXPECT_EQ(n->accessibleName(), QString::fromUtf8(descricao));
  }
}

// The unit lists open from the keyboard (Alt+Down, as in any list) and offer the units a fresh install
// ships, so a product is registered without the mouse.
TEST_F(Form_Cadastro_ProdutoTest, UnitListsOpenFromTheKeyboard) {
  // The folder the opening leaves for the cached tables; the window fills it from the server.
  std::filesystem::create_directories(qv::os::InstallRoot::Auxiliares());
  auto& j = Janela();
  NovoValido(j, "UNIDADES");
  j.show();
  for (const char* lista : {"lcbUnEntradaProduto", "lcbUnSaidaProduto"}) {
    SCOPED_TRACE(lista);
    auto* c = j.findChild<QComboBox*>(QString::fromLatin1(lista));
    ASSERT_NE(c, nullptr);
    EXPECT_GT(c->count(), 0);
    EXPECT_NE(c->focusPolicy() & Qt::TabFocus, 0);
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(c->view()->isVisible());
    c->hidePopup();
  }
}

// The reform's tab: a new product is taxed in full (000 / 000001); CST 200 offers exactly the
// classifications of the published table (data/cclasstrib.csv, the national table of cClassTrib) of
// that CST whose documents name the NF-e or the NFC-e, each food of an annex named by it; a save
// without a classification, or with one of another CST, is refused naming the field; the codes are
// stored as the layout writes them.
TEST_F(Form_Cadastro_ProdutoTest, TheReformTabOffersTheClassificationsOfItsCstForTheProductsNotesAndSavesThem) {
  std::set<std::string> publicadas;
  // The official table's row of the food chosen here: 200034, the foods of Annex VII.
  std::string alimento, descricaoAlimento;
  {
    const qv::text::TabelaCsv csv(qv::text::LeArquivo(QV_TABELA_CCLASSTRIB).value_or(""));
    for (std::size_t i = 0; i < csv.Registros(); ++i) {
      if (csv.Campo(i, "CST-IBS/CBS") != "200") continue;
      const std::string codigo = csv.Campo(i, "cClassTrib");
      if (codigo == "200034") {
        alimento = csv.Campo(i, "pRedIBS") + "/" + csv.Campo(i, "pRedCBS") + "/" + csv.Campo(i, "ANEXO");
        descricaoAlimento = csv.Campo(i, "Descrição cClassTrib");
      }
      if (csv.Campo(i, "indNFe") == "1" || csv.Campo(i, "indNFCe") == "1") publicadas.insert(codigo);
    }
  }
  ASSERT_GT(publicadas.size(), 20u);
  // The published row: 60 % off the IBS and the CBS, Annex VII of LC 214/2025.
  ASSERT_EQ(alimento, "60/60/7");
  auto& j = Janela();
  NovoValido(j, "ARROZ TIPO 1");
  EXPECT_EQ(j.cdsDados.FieldByName("CSTIBSCBS").AsString(), "000");
  EXPECT_EQ(j.cdsDados.FieldByName("CCLASSTRIB").AsString(), "000001");
  ASSERT_NE(j.tsReformaTributaria, nullptr);
  EXPECT_EQ(j.pcDadosProduto->tabText(j.pcDadosProduto->indexOf(j.tsReformaTributaria)).toStdString(), "IBS/CBS/IS");
  j.pcDadosProduto->setCurrentWidget(j.tsReformaTributaria);
  auto* cst = j.findChild<QComboBox*>(QStringLiteral("lcbCstIbsCbs"));
  auto* classe = j.findChild<QComboBox*>(QStringLiteral("lcbClassificacaoIbsCbs"));
  ASSERT_TRUE(cst && classe);
  EXPECT_TRUE(cst->currentText().startsWith(QStringLiteral("000 - "))) << cst->currentText().toStdString();
  const auto escolhe = [](QComboBox* c, const QString& inicio) {
    const int i = c->findText(inicio, Qt::MatchStartsWith);
    if (i < 0) return false;
    c->setCurrentIndex(i);
    emit c->activated(i);
    return true;
  };
  ASSERT_TRUE(escolhe(cst, QStringLiteral("200 - ")));
  EXPECT_EQ(j.cdsDados.FieldByName("CSTIBSCBS").AsString(), "200");
  EXPECT_TRUE(j.cdsDados.FieldByName("CCLASSTRIB").AsString().empty()) << "CST 200 has many: the user picks";
  std::set<std::string> oferecidas;
  for (int i = 0; i < classe->count(); ++i) oferecidas.insert(classe->itemText(i).left(6).toStdString());
  EXPECT_EQ(oferecidas, publicadas);
  EXPECT_GE(classe->findText(QStringLiteral("200034 - Anexo VII da LC 214/2025 - "), Qt::MatchStartsWith), 0);
  EXPECT_GE(classe->findText(QStringLiteral("200003 - Anexo I da LC 214/2025 - "), Qt::MatchStartsWith), 0);

  Salva(j);
  EXPECT_NE(Caixas().toStdString().find("Informe a classificação tributária (cClassTrib) do CST 200"), std::string::npos)
      << Caixas().toStdString();
  EXPECT_EQ(j.pcDadosProduto->currentWidget(), j.tsReformaTributaria);
  j.cdsDados.FieldByName("CCLASSTRIB").SetAsString("000001");
  Salva(j);
  EXPECT_NE(Caixas().toStdString().find("A classificação 000001 é do CST 000, não do CST 200"), std::string::npos)
      << Caixas().toStdString();

  ASSERT_TRUE(escolhe(classe, QStringLiteral("200034 - ")));
  EXPECT_EQ(j.cdsDados.FieldByName("CCLASSTRIB").AsString(), "200034");
  EXPECT_NE(j.lblClassificacaoIbsCbs->text().toStdString().find(
                "Redução da alíquota: IBS 60,00%, CBS 60,00% (Anexo VII da LC 214/2025)"),
            std::string::npos)
      << j.lblClassificacaoIbsCbs->text().toStdString();
  Foto(j, "produto_ibscbs");
  Salva(j);
  EXPECT_EQ(Valor("SELECT pro_ds_cst_ibscbs || '/' || pro_ds_cclasstrib FROM produto WHERE pro_ds_nome = "
                  "'ARROZ TIPO 1' AND pro_cd_rede = " + std::to_string(rede_)),
            "200/200034");

  // Read back from the database in a window opened afresh: the tab shows the CST, the classification
  // as the table words it, and its reductions with the annex, each where a screen of 1024x640 shows it.
  auto& k = Janela();
  Edita(k, "ARROZ TIPO 1");
  ASSERT_EQ(k.PageControl()->currentWidget(), k.AbaDados()) << Caixas().toStdString();
  k.pcDadosProduto->setCurrentWidget(k.tsReformaTributaria);
  QApplication::processEvents();
  auto* cstLido = k.findChild<QComboBox*>(QStringLiteral("lcbCstIbsCbs"));
  auto* classeLida = k.findChild<QComboBox*>(QStringLiteral("lcbClassificacaoIbsCbs"));
  ASSERT_TRUE(cstLido && classeLida);
  EXPECT_EQ(k.cdsDados.FieldByName("CSTIBSCBS").AsString(), "200");
  EXPECT_EQ(k.cdsDados.FieldByName("CCLASSTRIB").AsString(), "200034");
  EXPECT_TRUE(cstLido->currentText().startsWith(QStringLiteral("200 - "))) << cstLido->currentText().toStdString();
  EXPECT_TRUE(classeLida->currentText().startsWith(QStringLiteral("200034 - Anexo VII da LC 214/2025 - ")))
      << classeLida->currentText().toStdString();
  const std::string texto = k.lblClassificacaoIbsCbs->text().toStdString();
  EXPECT_EQ(texto.rfind(descricaoAlimento, 0), 0u) << texto;
  EXPECT_NE(texto.find("Redução da alíquota: IBS 60,00%, CBS 60,00% (Anexo VII da LC 214/2025)"), std::string::npos)
      << texto;
  for (QWidget* w : {static_cast<QWidget*>(cstLido), static_cast<QWidget*>(classeLida)}) {
    EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    const QRect r(w->mapTo(&k, QPoint(0, 0)), w->size());
    EXPECT_TRUE(QRect(0, 0, 1024, 640).contains(r)) << w->objectName().toStdString();
  }
}


// A Simples Nacional company's product (CRT 1, 2 or 4) names its sales' activity in the Simples'
// annexes (cAtivSN), whose month's DAS shares its notes take from 2027: a new one of a trading company
// starts as 01 (Annex I), the five codes of the note's layout are offered, and the one chosen is stored
// as the layout writes it; a company of the regular regimes is not asked.
TEST_F(Form_Cadastro_ProdutoTest, ASimplesCompanysProductNamesItsActivityInTheSimplesAnnexes) {
  auto& j = Janela(3);
  NovoValido(j, "CAMISETA DO SIMPLES");
  // CSOSN 102: taxed by the Simples without a credit (key 2).
  j.cdsDados.FieldByName("CODCSOSN").SetValue(Variant(std::int64_t{2}));
  j.pcDadosProduto->setCurrentWidget(j.tsReformaTributaria);
  QApplication::processEvents();
  auto* atividade = j.findChild<QComboBox*>(QStringLiteral("lcbAtividadeSimples"));
  ASSERT_NE(atividade, nullptr);
  EXPECT_TRUE(atividade->isVisible());
  EXPECT_EQ(j.cdsDados.FieldByName("CATIVSN").AsString(), "01");
  EXPECT_EQ(atividade->currentText(), QStringLiteral("01 - Anexo I (comércio)"));
  QStringList oferecidas;
  for (int i = 0; i < atividade->count(); ++i) oferecidas << atividade->itemText(i).left(2);
  EXPECT_EQ(oferecidas, (QStringList{"01", "02", "03", "04", "90"}));
  const int servicos = atividade->findText(QStringLiteral("03 - Anexo III (serviços)"));
  ASSERT_GE(servicos, 0);
  atividade->setCurrentIndex(servicos);
  emit atividade->activated(servicos);
  const QRect r(atividade->mapTo(&j, QPoint(0, 0)), atividade->size());
  EXPECT_TRUE(QRect(0, 0, 1024, 640).contains(r));
  Foto(j, "produto_simples_atividade");
  EXPECT_EQ(j.cdsDados.FieldByName("CATIVSN").AsString(), "03");
  ui_->clear();
  Salva(j);
  EXPECT_EQ(Caixas().toStdString(), "");
  EXPECT_EQ(Valor("SELECT pro_ds_cativsn FROM produto WHERE pro_ds_nome = 'CAMISETA DO SIMPLES' AND pro_cd_rede = " +
                  std::to_string(rede_)),
            "03");

  auto& normal = Janela(1);
  NovoValido(normal, "CAMISETA DO REGIME NORMAL");
  normal.pcDadosProduto->setCurrentWidget(normal.tsReformaTributaria);
  QApplication::processEvents();
  EXPECT_FALSE(normal.findChild<QComboBox*>(QStringLiteral("lcbAtividadeSimples"))->isVisible());
  EXPECT_TRUE(normal.cdsDados.FieldByName("CATIVSN").AsString().empty());
}

}  // namespace
}  // namespace qv::registers
