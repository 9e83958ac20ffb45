#pragma once
// The set-up the sales document windows' tests share (order, quotation): the stock fixture with a
// fake UI that records the messages, every access allowed, the sales windows registered, people of
// the test's own company, and the helpers that type, click and photograph as a user would. Each
// test keeps its own window and says which one the helpers act on.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <string_view>

#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "fiscal/nfe/janelas/JanelasNFe.h"
#include "platform/ui/FakeUiService.h"
#include "platform/ui/QtUiService.h"
#include "reports/Consulta.h"
#include "sales/janelas/JanelasVendas.h"
#include "stock/tests/EstoqueTeste.h"

namespace qv::vendas::teste {

// The text of a PDF as pdftotext lays it out; empty for no file.
inline std::string TextoPdf(const std::string& pdf) {
  if (pdf.empty()) return {};
  QProcess p;
  p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}

class JanelaVendaTeste : public qv::estoque::teste::EstoqueDbTest {
 protected:
  void SetUp() override {
    EstoqueDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    ui_ = ui.get();
    uiAnterior_ = qv::ui::setService(std::move(ui));
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasVendas();
    QDir().mkpath(QStringLiteral(QV_SALES_ARTEFACTS));
    base_ = empresa_ % 1000000 * 10;
  }
  // The test's windows are closed before this runs.
  void TearDown() override {
    if (uiAnterior_) qv::ui::setService(std::move(uiAnterior_));
    EstoqueDbTest::TearDown();
  }

  // The window the helpers below act on.
  virtual QWidget* Janela() const = 0;

  std::string Pessoa(const char* nome, std::int64_t codigo, const char* papel) {
    return Owner(std::string("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, pes_cd_empresa, ") +
                 papel + ") VALUES ('" + nome + "', " + std::to_string(codigo) + ", " +
                 std::to_string(sessao_->IDRede()) + ", " + std::to_string(empresa_) + ", 'S') RETURNING pes_cd_pessoa");
  }
  template <class W>
  W* Filho(const char* nome) {
    auto* w = Janela()->findChild<W*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  void Clica(const char* nome) { Filho<QAbstractButton>(nome)->click(); }
  void Digita(const char* nome, const QString& texto) {
    auto* e = Filho<QLineEdit>(nome);
    e->setText(texto);
    e->setModified(true);
    emit e->editingFinished();
  }
  // The logged company's row as the login leaves it on the connection.
  void Empresa(const char* uf, const char* tipoImposto = "1") {
    auto& e = dao_->cdsEmpresa;
    e.Close();
    e.ClearFieldDefs();
    for (const char* c : {"TIPOIMPOSTO", "UF", "CNPJ", "CODIGOEXTERNO", "REMOVEICMSBCPISCOFINS", "CODMUNICIPIO"})
      e.AddFieldDef(c, qv::core::ftString, 20);
    e.CreateDataSet();
    e.Append();
    e.FieldByName("TIPOIMPOSTO").SetValue(qv::data::Variant(tipoImposto));
    e.FieldByName("UF").SetValue(qv::data::Variant(uf));
    e.FieldByName("CNPJ").SetValue(qv::data::Variant("11222333000181"));
    e.FieldByName("CODIGOEXTERNO").SetValue(qv::data::Variant("1"));
    e.FieldByName("REMOVEICMSBCPISCOFINS").SetValue(qv::data::Variant("N"));
    e.Post();
  }
  // The logged company of `uf` issuing NF-e in homologation through the NF-e window, registered as
  // `razao`: series 1 is in use, so the next note takes number 11 without the numbering dialog.
  void EmiteNFe(const char* uf, const char* razao, const char* fantasia) {
    qv::nfe::RegistraJanelasNFe();
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    Empresa(uf);
    const std::string e = std::to_string(empresa_);
    Owner("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, emp_cd_rede) "
          "VALUES (" + e + ", '" + razao + "', '" + fantasia + "', '11222333000181', " +
          std::to_string(sessao_->IDRede()) + ")");
    Owner("INSERT INTO nfe_inutilizada (nfi_cd_empresa, nfi_cd_ambiente, nfi_cd_modelo, nfi_cd_serie, nfi_cd_numero) "
          "VALUES (" + e + ", 2, 55, 1, 10)");
  }
  // `produto` sold by grade, in P (45.00) and G (52.00); the key of G.
  std::string GradesPequenaGrande(std::int64_t produto) {
    const std::string p = std::to_string(produto);
    Owner("UPDATE produto SET pro_fl_grade = 'S' WHERE pro_cd_produto = " + p);
    Owner("INSERT INTO produto_grade (pgr_cd_produto, pgr_vl_custo, pgr_vl_preco, pgr_ds_descricao, pgr_fl_ativo, "
          "pgr_fl_excluido, pgr_ds_descricao_grade) VALUES (" + p + ", 12, 45, 'P', 'S', 'N', 'PEQUENA'), (" + p +
          ", 15, 52, 'G', 'S', 'N', 'GRANDE')");
    return Valor("SELECT pgr_cd_grd FROM produto_grade WHERE pgr_ds_descricao = 'G' AND pgr_cd_produto = " + p);
  }
  // Once the look-up opens: searches, picks the row that shows `texto` and confirms; `aberta` tells
  // whether it opened.
  static void EscolheNaPesquisa(const QString& texto, bool& aberta) {
    QTimer::singleShot(0, [texto, &aberta] {
      auto* d = QApplication::activeModalWidget();
      ASSERT_NE(d, nullptr);
      aberta = true;
      d->findChild<QPushButton*>(QStringLiteral("btnPesquisar"))->click();
      auto* grade = d->findChild<QTableView*>(QStringLiteral("cxGrid1"));
      auto* m = grade->model();
      for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
          if (m->index(r, c).data().toString() == texto) grade->setCurrentIndex(m->index(r, 0));
      d->findChild<QPushButton*>(QStringLiteral("btnConfirmar"))->click();
    });
  }
  void Foto(const char* nome) {
    QApplication::processEvents();
    for (const bool grande : {false, true}) {
      if (grande) Janela()->resize(1024, 640);
      const QString caminho = QStringLiteral(QV_SALES_ARTEFACTS "/") + nome + (grande ? "-1024x640.png" : ".png");
      ASSERT_TRUE(Janela()->grab().save(caminho));
      EXPECT_GT(QFileInfo(caminho).size(), 1000);
    }
  }

  // The question the window asked, as the user sees it over `janela` at 1024×640: the Qt service's
  // own box, photographed over the window and answered No.
  void FotoPergunta(QWidget& janela, const qv::ui::FakeUiService::Box& pergunta, const char* nome) {
    janela.resize(1024, 640);
    janela.show();
    QApplication::processEvents();
    QImage foto;
    QTimer procura;
    procura.setInterval(5);
    QObject::connect(&procura, &QTimer::timeout, &procura, [&] {
      auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!caixa) return;
      procura.stop();
      foto = janela.grab().toImage();
      const QPixmap imagem = caixa->grab();
      QPainter p(&foto);
      p.drawPixmap((foto.width() - imagem.width()) / 2, (foto.height() - imagem.height()) / 2, imagem);
      p.end();
      caixa->findChild<QAbstractButton*>(QStringLiteral("btnNao"))->click();
    });
    procura.start();
    EXPECT_FALSE(qv::ui::QtUiService().message(pergunta.kind, pergunta.text));
    const QString caminho = QStringLiteral(QV_SALES_ARTEFACTS "/") + nome + "-1024x640.png";
    ASSERT_TRUE(foto.save(caminho));
    EXPECT_EQ(foto.size(), QSize(1024, 640));
  }

  qv::ui::FakeUiService* ui_ = nullptr;
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
  std::int64_t base_ = 0;
  std::string vendedor_, cliente_;
};

}  // namespace qv::vendas::teste
