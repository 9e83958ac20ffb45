/*
 * Edits a label template in memory and redraws it with test data after each applied change.
 * Choosing a row of the list loads that element into the editors, converted from pixels to
 * millimetres; a change in an editor goes back through AplicaEdicao into modelo_ and then to
 * AtualizaPrevia. The carregando_ flag separates the two directions, so that loading an element is
 * not taken for an edit. The preview works on a copy, while SalvaComo writes modelo_ itself.
 */
#include "registers/janelas/Form_Designer_Etiqueta.h"

#include <QDate>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/os/InstallRoot.h"
#include "platform/report/ModeloEtiqueta.h"
#include "platform/report/ReportRenderer.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/janelas/ControleEtiqueta.h"
#include "registers/janelas/ImpressaoEtiqueta.h"
#include "reports/framework/Relatorio.h"

#include <stdexcept>

namespace qv::registers {

namespace designer_detail {

using qv::data::Variant;

double Mm(double px) { return px * 25.4 / 96.0; }

// The spin box rounds what it is given to one decimal and clamps it to 0..maximo: an element at 10
// px is 2.6458 mm, and the editor holds 2.6.
QDoubleSpinBox* Medida(const char* nome, double maximo) {
  auto* e = new QDoubleSpinBox;
  e->setObjectName(QString::fromLatin1(nome));
  e->setDecimals(1);
  e->setRange(0, maximo);
  e->setSuffix(QStringLiteral(" mm"));
  return e;
}

}  // namespace designer_detail

using namespace designer_detail;

void DadosTesteProduto(qv::data::DataSet& cds) {
  TControleEtiqueta::CriaListaEtiqueta(cds);
  std::string ingredientes;
  // Gives "TESTE 1, TESTE 2, ... TESTE 30", 289 characters in one field, so the preview shows how
  // the label lays out a long text.
  for (int i = 1; i <= 30; ++i) ingredientes += (i > 1 ? ", TESTE " : "TESTE ") + std::to_string(i);
  const qv::data::Date hoje = qv::data::Date::Hoje();
  cds.Append();
  for (const char* c : {"CODIGO", "CODIGOEXTERNO", "DIASVALIDADE"}) cds.FieldByName(c).SetValue(Variant(std::int64_t{99}));
  cds.FieldByName("DESCRICAO").SetAsString("NOME TESTE PRODUTO");
  cds.FieldByName("REFERENCIA").SetAsString("999999999999");
  cds.FieldByName("CODIGOBARRAS").SetAsString("9999999999999");
  for (const char* c : {"PRECO", "CUSTO", "VALORPROMOCIONAL"}) cds.FieldByName(c).SetValue(Variant(99.99));
  cds.FieldByName("UNIDADE").SetAsString("UN");
  cds.FieldByName("PESO").SetValue(Variant(999.0));
  cds.FieldByName("INGREDIENTES").SetAsString(ingredientes);
  cds.FieldByName("LOTEPRODUCAO").SetAsString("LOTE-999999999999999");
  // The date is read once above, so the five fields agree even if midnight passes meanwhile; the
  // test promotion starts and ends on the same day.
  for (const char* c : {"DATA_EMISSAO", "DATA_ENTRADA", "DATAFABRICACAO", "INICIOPROMOCAO", "FINALPROMOCAO"})
    cds.FieldByName(c).SetValue(Variant(hoje));
  cds.FieldByName("QUANTIDADETIQUETA").SetValue(Variant(1.0));
  cds.Post();
}

void DadosTesteNutricional(qv::data::DataSet& cds) {
  TControleEtiqueta::CriaListaNutricional(cds);
  const struct {
    const char* descricao;
    const char* valor;
    double percentual;
  } linhas[] = {{"TESTE PROTEÍNA", "100 mg", 4},
                {"TESTE CARBOIDRATO", "200 g", 7},
                {"TESTE SÓDIO", "50 mg", 10},
                {"TESTE VALOR ENERGÉTICO", "500 g", 15}};
  // Each row carries CODPRODUTO 99, the CODIGO that DadosTesteProduto gives its product; change
  // the two together.
  for (const auto& l : linhas) {
    cds.Append();
    cds.FieldByName("CODPRODUTO").SetValue(Variant(std::int64_t{99}));
    cds.FieldByName("DESCRICAO").SetAsString(l.descricao);
    cds.FieldByName("VALORNUTRICIONAL").SetAsString(l.valor);
    cds.FieldByName("VALORPERCENTNUTRICIONAL").SetValue(Variant(l.percentual));
    cds.Post();
  }
}

TForm_Designer_Etiqueta::TForm_Designer_Etiqueta(report::DataReport modelo, std::string arquivo, QWidget* parent)
    : QDialog(parent), modelo_(std::move(modelo)), arquivo_(std::move(arquivo)) {
  setObjectName(QStringLiteral("Form_Designer_Etiqueta"));
  // Reads the member arquivo_, because the parameter arquivo has already been moved from.
  setWindowTitle(arquivo_.empty() ? QStringLiteral("Nova Etiqueta")
                                  : QStringLiteral("Modificar Etiqueta - ") + QString::fromStdString(arquivo_));
  setModal(true);
  auto* layout = new QHBoxLayout(this);
  lstElementos = new QListWidget;
  lstElementos->setObjectName(QStringLiteral("lstElementos"));
  // Row i of the list stands for element i of modelo_.detail.elements. SelecionaElemento and
  // AplicaEdicao index the vector with the row number, so the list must not be sorted or filtered
  // on its own. An element without a name is listed under its field.
  for (const auto& e : modelo_.detail.elements)
    lstElementos->addItem(QString::fromStdString(e.name.empty() ? e.field : e.name));
  lstElementos->setMaximumWidth(180);
  layout->addWidget(lstElementos);

  auto* direita = new QVBoxLayout;
  auto* form = new QFormLayout;
  edtCampo = new QLineEdit;
  edtCampo->setObjectName(QStringLiteral("edtCampo"));
  edtTexto = new QLineEdit;
  edtTexto->setObjectName(QStringLiteral("edtTexto"));
  edtX = Medida("edtX", 1000);
  edtY = Medida("edtY", 1000);
  edtLargura = Medida("edtLargura", 1000);
  edtAltura = Medida("edtAltura", 1000);
  edtFonte = new QDoubleSpinBox;
  edtFonte->setObjectName(QStringLiteral("edtFonte"));
  edtFonte->setRange(4, 72);
  edtFonte->setSuffix(QStringLiteral(" pt"));
  form->addRow(QStringLiteral("Campo"), edtCampo);
  form->addRow(QStringLiteral("Texto"), edtTexto);
  form->addRow(QStringLiteral("Esquerda"), edtX);
  form->addRow(QStringLiteral("Topo"), edtY);
  form->addRow(QStringLiteral("Largura"), edtLargura);
  form->addRow(QStringLiteral("Altura"), edtAltura);
  form->addRow(QStringLiteral("Fonte"), edtFonte);
  direita->addLayout(form);
  lblPrevia = new QLabel;
  lblPrevia->setObjectName(QStringLiteral("lblPrevia"));
  lblPrevia->setAlignment(Qt::AlignCenter);
  lblPrevia->setMinimumSize(400, 280);
  lblPrevia->setStyleSheet(QStringLiteral("background: #808080;"));
  direita->addWidget(lblPrevia, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  auto* salvar = new QPushButton(QStringLiteral("&Salvar"));
  salvar->setObjectName(QStringLiteral("btnSalvar"));
  auto* fechar = new QPushButton(QStringLiteral("&Fechar"));
  fechar->setObjectName(QStringLiteral("btnFechar"));
  botoes->addWidget(salvar);
  botoes->addWidget(fechar);
  direita->addLayout(botoes);
  layout->addLayout(direita, 1);

  connect(lstElementos, &QListWidget::currentRowChanged, this, [this](int i) { SelecionaElemento(i); });
  // valueChanged also fires when the program calls setValue, which is why AplicaEdicao tests
  // carregando_. The text boxes below use editingFinished instead, so a half-typed field name is
  // not applied at each key.
  for (auto* e : {edtX, edtY, edtLargura, edtAltura, edtFonte})
    connect(e, &QDoubleSpinBox::valueChanged, this, [this] { qv::ui::guarded([this] { AplicaEdicao(); }); });
  for (auto* e : {edtCampo, edtTexto})
    connect(e, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([this] { AplicaEdicao(); }); });
  connect(salvar, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      // A new template has no file yet, so the user is asked for one; a cancelled dialog returns
      // an empty name and nothing is written. arquivo_ is set by SalvaComo after a successful
      // write, so if the first save fails the next click asks again.
      std::string destino = arquivo_;
      if (destino.empty()) {
        destino = QFileDialog::getSaveFileName(
                      this, QStringLiteral("Modelo Etiqueta"),
                      QString::fromStdString((qv::os::InstallRoot::Arquivos() / "ModeloEtiqueta").string()),
                      QStringLiteral("Modelo de Etiqueta (*.json)"))
                      .toStdString();
        if (destino.empty()) return;
      }
      SalvaComo(destino);
    });
  });
  // Closing writes nothing to disk; the edited template stays readable through Modelo().
  connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
  resize(760, 420);
  // The signals are connected by now, so selecting the first row fills the editors through
  // SelecionaElemento. That does not draw the preview, and a template without elements selects no
  // row, hence the explicit call after it.
  if (lstElementos->count() > 0) lstElementos->setCurrentRow(0);
  AtualizaPrevia();
}

TForm_Designer_Etiqueta::~TForm_Designer_Etiqueta() = default;

void TForm_Designer_Etiqueta::SelecionaElemento(int indice) {
  // The list reports row -1 when it has no current row.
  if (indice < 0 || indice >= static_cast<int>(modelo_.detail.elements.size())) return;
  const report::Element& e = modelo_.detail.elements[static_cast<std::size_t>(indice)];
  // The new row is already current when this runs. Without the flag, edtX->setValue would start
  // AplicaEdicao, which would write the previous element's top, width and height, still in the
  // other editors, into the element being loaded.
  carregando_ = true;
  edtCampo->setText(QString::fromStdString(e.field));
  edtTexto->setText(QString::fromStdString(e.text));
  edtX->setValue(Mm(e.x));
  edtY->setValue(Mm(e.y));
  edtLargura->setValue(Mm(e.w));
  edtAltura->setValue(Mm(e.h));
  edtFonte->setValue(e.font.pt);
  carregando_ = false;
}

void TForm_Designer_Etiqueta::AplicaEdicao() {
  const int i = lstElementos->currentRow();
  if (carregando_ || i < 0 || i >= static_cast<int>(modelo_.detail.elements.size())) return;
  report::Element& e = modelo_.detail.elements[static_cast<std::size_t>(i)];
  e.field = edtCampo->text().trimmed().toStdString();
  // The fixed text is taken from the editor only for an element bound to no field. With "PRECO" in
  // edtCampo the element keeps its stored text, whatever edtTexto holds; spaces alone count as no
  // field, since the name is trimmed first.
  if (e.field.empty()) e.text = edtTexto->text().toStdString();
  e.x = report::MmToPx(edtX->value());
  e.y = report::MmToPx(edtY->value());
  e.w = report::MmToPx(edtLargura->value());
  e.h = report::MmToPx(edtAltura->value());
  e.font.pt = edtFonte->value();
  AtualizaPrevia();
}

void TForm_Designer_Etiqueta::AtualizaPrevia() {
  qv::data::DataSet dados;
  DadosTesteProduto(dados);
  report::TableSource empresa({"RAZAO", "FANTASIA"});
  empresa.Add({report::Value::Text("EMPRESA TESTE"), report::Value::Text("EMPRESA TESTE")});
  const auto linhas = qv::reports::LinhasDe(dados);
  qv::data::DataSet nutricional;
  DadosTesteNutricional(nutricional);
  // The nutritional test rows are tied to a copy, so they do not end up in modelo_, which
  // SalvaComo writes.
  report::DataReport previa = modelo_;
  LigaNutricional(previa, qv::reports::LinhasDe(nutricional));
  const report::Report r = report::Expand(previa, *linhas, &empresa);
  const auto paginas = report::RenderImages(r, 96);
  // With no page to show, the label keeps its previous picture; otherwise just the first page is
  // displayed.
  if (paginas.empty()) return;
  lblPrevia->setPixmap(QPixmap::fromImage(paginas.front()));
}

// A std::runtime_error from the writer is rethrown as AppError with the same message. The throw
// skips the assignment at the end, so arquivo_ still names the last file saved or opened, and
// later saves go there without asking.
void TForm_Designer_Etiqueta::SalvaComo(const std::string& arquivo) {
  try {
    report::GravaModeloEtiqueta(modelo_, arquivo);
  } catch (const std::runtime_error& e) {
    throw qv::core::AppError(e.what());
  }
  arquivo_ = arquivo;
}

}  // namespace qv::registers
