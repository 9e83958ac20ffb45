// "Consulta", the service order's product look-up, headless against the local application server:
// products found by a description typed in lower case, by application and by brand, the messages
// of a missing value, digits only in the code editors, and the product read back on confirm
// through TPesquisa, nothing on cancel.
#include "sales/janelas/Form_Pesquisa_Produto_Ordem_Servico.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QValidator>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/Pesquisa.h"
#include "sales/tests/JanelaVendaTeste.h"

namespace qv::vendas {
namespace {

using qv::data::Variant;

class Form_Pesquisa_Produto_Ordem_ServicoTest : public teste::JanelaVendaTeste {
 protected:
  void SetUp() override {
    JanelaVendaTeste::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string e = std::to_string(empresa_), r = std::to_string(sessao_->IDRede());
    // The product list is the network's of the logged company.
    Owner("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, emp_cd_rede) "
          "VALUES (" + e + ", 'OFICINA CONSULTA', 'OFICINA', '11222333000181', " + r + ")");
    marca_ = base_ + 7;
    Owner("INSERT INTO marca (mar_ds_marca, mar_cd_rede, mar_cd_codigo_externo) VALUES ('BOSCH', " + r + ", " +
          std::to_string(marca_) + "), ('MANN', " + r + ", " + std::to_string(marca_ + 1) + ")");
    auto produto = [&](const char* nome, const char* aplicacao, std::int64_t marca, const char* ativo) {
      return Owner("INSERT INTO produto (pro_ds_nome, pro_fl_ativo, pro_cd_rede, pro_cd_empresa, pro_ds_aplicacao, "
                   "pro_cd_marca, pro_ds_referencia, pro_ds_codigobarras, pro_vl_preco) VALUES ('" + std::string(nome) +
                   "', '" + ativo + "', " + r + ", " + e + ", '" + aplicacao + "', (SELECT mar_cd_marca FROM marca "
                   "WHERE mar_cd_codigo_externo = " + std::to_string(marca) + " AND mar_cd_rede = " + r + "), 'R-" +
                   nome + "', '789" + std::to_string(base_) + std::to_string(marca - marca_) + "', 25.90) RETURNING "
                   "pro_cd_produto");
    };
    filtroOleo_ = produto("FILTRO DE OLEO", "GOL 1.0 / PALIO", marca_, "S");
    filtroAr_ = produto("FILTRO DE AR", "UNO MILLE", marca_ + 1, "S");
    produto("FILTRO ANTIGO", "GOL 1.0", marca_, "N");
  }
  void TearDown() override {
    janela_.reset();
    JanelaVendaTeste::TearDown();
  }
  QWidget* Janela() const override { return janela_.get(); }

  TForm_Pesquisa_Produto_Ordem_Servico& Abre() {
    janela_ = std::make_unique<TForm_Pesquisa_Produto_Ordem_Servico>();
    janela_->show();
    QApplication::processEvents();
    return *janela_;
  }
  std::string Lista() {
    std::string r;
    auto& p = janela_->cdsPesquisa;
    for (p.First(); !p.Eof(); p.Next()) r += (r.empty() ? "" : "|") + p.FieldByName("DESCRICAO").AsString();
    return r;
  }
  // The last message box ends with `texto`.
  bool Disse(const std::string& texto) {
    return !ui_->boxes().empty() && ui_->boxes().back().text.toStdString().ends_with(texto);
  }
  void Enter(QLineEdit* e) {
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(e, &k);
  }

  std::unique_ptr<TForm_Pesquisa_Produto_Ordem_Servico> janela_;
  std::int64_t marca_ = 0;
  std::string filtroOleo_, filtroAr_;
};

TEST_F(Form_Pesquisa_Produto_Ordem_ServicoTest, FindsByLowerCaseDescriptionApplicationAndBrand) {
  auto& j = Abre();
  EXPECT_EQ(j.windowTitle().toStdString(), "Consulta");
  auto* filtros = Filho<QComboBox>("cmbFiltros");
  EXPECT_EQ(filtros->currentText().toStdString(), "DESCRIÇÃO");
  auto* texto = Filho<QLineEdit>("edtFiltro");

  Clica("btnPesquisar");
  EXPECT_EQ(Lista(), "FILTRO DE OLEO|FILTRO DE AR") << "every active product, by code";
  texto->setText(QStringLiteral("filtro de a"));
  Clica("btnPesquisar");
  EXPECT_EQ(Lista(), "FILTRO DE AR") << "the statement is upper-cased";

  // Application: read-only until ticked; an empty one is refused and the list stays.
  auto* aplicacao = Filho<QLineEdit>("edtAplicacao");
  EXPECT_TRUE(aplicacao->isReadOnly());
  texto->clear();
  Filho<QCheckBox>("cbFiltraAplicacao")->setChecked(true);
  EXPECT_FALSE(aplicacao->isReadOnly());
  Clica("btnPesquisar");
  EXPECT_TRUE(Disse("Digite a aplicação!"));
  EXPECT_EQ(Lista(), "FILTRO DE AR");
  aplicacao->setText(QStringLiteral("gol"));
  Clica("btnPesquisar");
  EXPECT_EQ(Lista(), "FILTRO DE OLEO") << "the inactive product fitting the same car stays out";
  Filho<QCheckBox>("cbFiltraAplicacao")->setChecked(false);
  EXPECT_TRUE(aplicacao->text().isEmpty());

  // Brand: ticked without a brand is refused; typed by code with Enter; unticking forgets it.
  auto* marca = Filho<QLineEdit>("edtbtnCodExMarca");
  Filho<QCheckBox>("cbFiltraMarca")->setChecked(true);
  Clica("btnPesquisar");
  EXPECT_TRUE(Disse("Digite a Marca!"));
  QString letras = QStringLiteral("12.000");
  int pos = 0;
  EXPECT_EQ(marca->validator()->validate(letras, pos), QValidator::Invalid);
  marca->setText(QString::number(marca_ + 1));
  Enter(marca);
  EXPECT_EQ(Filho<QLineEdit>("edtDescricaoMarca")->text().toStdString(), "MANN");
  Clica("btnPesquisar");
  EXPECT_EQ(Lista(), "FILTRO DE AR");
  Foto("Form_Pesquisa_Produto_Ordem_Servico");
  Filho<QCheckBox>("cbFiltraMarca")->setChecked(false);
  EXPECT_EQ(j.CodigoMarca(), 0);
  Filho<QCheckBox>("cbFiltraMarca")->setChecked(true);
  EXPECT_TRUE(marca->text().isEmpty());
  Clica("btnPesquisar");
  EXPECT_TRUE(Disse("Digite a Marca!")) << "ticking again brings no brand back";
  Filho<QCheckBox>("cbFiltraMarca")->setChecked(false);

  // The filters that need a value, and the code editor that takes digits only.
  const std::pair<int, const char*> faltas[] = {{0, "Digite o código do produto!"},
                                                {2, "Digite a referência do produto!"},
                                                {3, "Digite o código de barras do produto!"}};
  for (const auto& [filtro, mensagem] : faltas) {
    filtros->setCurrentIndex(filtro);
    Clica("btnPesquisar");
    EXPECT_TRUE(Disse(mensagem));
  }
  filtros->setCurrentIndex(0);
  QString doze = QStringLiteral("12.000");
  EXPECT_EQ(texto->validator()->validate(doze, pos), QValidator::Invalid) << "\"12.000\" cannot be typed";
  texto->setText(Valor("SELECT pro_cd_codigo_externo FROM produto WHERE pro_cd_produto = " + filtroOleo_).c_str());
  Clica("btnPesquisar");
  EXPECT_EQ(Lista(), "FILTRO DE OLEO");
  filtros->setCurrentIndex(2);
  EXPECT_TRUE(texto->text().isEmpty()) << "a change of filter empties the text";
  texto->setText(QStringLiteral("R-FILTRO DE AR"));
  Clica("btnPesquisar");
  EXPECT_EQ(Lista(), "FILTRO DE AR");
}

TEST_F(Form_Pesquisa_Produto_Ordem_ServicoTest, ConfirmReturnsTheReadProductAndCancelNothing) {
  // Acts on the look-up once it is open: searches `texto`, then confirms the first row or cancels.
  auto responde = [](const char* texto, bool confirma, bool vazia = false) {
    QTimer::singleShot(0, [texto, confirma, vazia] {
      auto* d = qobject_cast<TForm_Pesquisa_Produto_Ordem_Servico*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      d->findChild<QLineEdit*>(QStringLiteral("edtFiltro"))->setText(QString::fromUtf8(texto));
      d->findChild<QPushButton*>(QStringLiteral("btnPesquisar"))->click();
      if (vazia) {
        // Confirm on an empty list does nothing and keeps the window open.
        d->findChild<QPushButton*>(QStringLiteral("btnConfirma"))->click();
        EXPECT_TRUE(d->isVisible());
      }
      d->findChild<QPushButton*>(QString::fromLatin1(confirma && !vazia ? "btnConfirma" : "btnCancelar"))->click();
      // A confirm that found nothing to confirm must not leave the test waiting on the window.
      if (d->isVisible()) {
        ADD_FAILURE() << "the look-up is still open";
        d->reject();
      }
    });
  };
  auto produtoAtivo = [] {
    auto p = std::make_unique<qv::core::TClasseBase>("TProduto");
    p->SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"));
    return p;
  };
  responde("oleo", true);
  auto escolhido = qv::core::gui::TPesquisa::PesquisaClasseProdutoOs(produtoAtivo());
  ASSERT_NE(escolhido, nullptr);
  EXPECT_EQ(escolhido->GetCampo("CODIGO").AsString(), filtroOleo_);
  EXPECT_EQ(escolhido->GetCampo("DESCRICAO").AsString(), "FILTRO DE OLEO") << "the whole record, read";

  responde("ar", false);
  EXPECT_EQ(qv::core::gui::TPesquisa::PesquisaClasseProdutoOs(produtoAtivo()), nullptr);
  responde("nenhum produto assim", false, true);
  EXPECT_EQ(qv::core::gui::TPesquisa::PesquisaClasseProdutoOs(produtoAtivo()), nullptr);
}

}  // namespace
}  // namespace qv::vendas
