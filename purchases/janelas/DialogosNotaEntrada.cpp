#include "purchases/janelas/DialogosNotaEntrada.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/QtConversao.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "platform/text/Texto.h"

namespace qv::compras {

using qv::core::gui::API;
using qv::data::Currency;
using qv::data::Variant;

TForm_Input_TotalizadorNotaEntrada::TForm_Input_TotalizadorNotaEntrada(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_TotalizadorNotaEntrada"));
  setWindowTitle(QStringLiteral("Totais"));
  resize(620, 420);
  qv::core::gui::DefineGrade(cdsTotais, {{"DESCRICAO", qv::core::ftString, 60, "Descrição"},
                                         {"VALOR", qv::core::ftCurrency, 0, "Valor"},
                                         {"VALORITEM", qv::core::ftCurrency, 0, "Valor Item"}});
  auto* v = new QVBoxLayout(this);
  grid_ = new QTableView;
  grid_->setObjectName(QStringLiteral("cxGrid1"));
  modelo_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsTotais);
  qv::core::gui::LigaGrid(grid_, modelo_.get());
  grid_->verticalHeader()->setVisible(false);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->addWidget(grid_, 1);
  auto* fechar = new QPushButton(QStringLiteral("Fechar"));
  fechar->setObjectName(QStringLiteral("btnFechar"));
  connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
  auto* h = new QHBoxLayout;
  h->addStretch(1);
  h->addWidget(fechar);
  v->addLayout(h);
  MostraValorItem(false);
}

TForm_Input_TotalizadorNotaEntrada::~TForm_Input_TotalizadorNotaEntrada() { modelo_->Desliga(); }

void TForm_Input_TotalizadorNotaEntrada::Adiciona(const std::string& descricao, const Currency& valor,
                                                  const Currency* valorItem) {
  cdsTotais.Append();
  cdsTotais.FieldByName("DESCRICAO").SetValue(Variant(descricao));
  cdsTotais.FieldByName("VALOR").SetValue(Variant(valor));
  if (valorItem) cdsTotais.FieldByName("VALORITEM").SetValue(Variant(*valorItem));
  cdsTotais.Post();
}

void TForm_Input_TotalizadorNotaEntrada::MostraValorItem(bool mostra) {
  const int c = modelo_->ColunaDoCampo("VALORITEM");
  if (c < 0) return;
  grid_->setColumnHidden(c, !mostra);
  if (mostra) grid_->setColumnWidth(0, 337);
}

TForm_Input_Forma_Pagamento_NotaEntrada::TForm_Input_Forma_Pagamento_NotaEntrada(const qv::data::DataSet& tipos,
                                                                                 QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_Forma_Pagamento_NotaEntrada"));
  setWindowTitle(QStringLiteral("Forma de Pagamento"));
  auto* v = new QVBoxLayout(this);
  auto* grupo = new QGroupBox(QStringLiteral("Dados"));
  auto* f = new QFormLayout(grupo);
  cbForma_ = new QComboBox;
  cbForma_->setObjectName(QStringLiteral("lcbFormaPagamento"));
  auto& lista = const_cast<qv::data::DataSet&>(tipos);
  for (lista.First(); !lista.Eof(); lista.Next()) {
    codigos_.push_back(lista.FieldByName("CODIGO").AsString());
    cbForma_->addItem(qv::core::gui::QStr(lista.FieldByName("DESCRICAO").AsString()));
  }
  lista.First();
  if (cbForma_->count() > 0) cbForma_->setCurrentIndex(0);
  edValor_ = new QLineEdit;
  edValor_->setObjectName(QStringLiteral("edValorTotalNota"));
  edValor_->setReadOnly(true);
  f->addRow(QStringLiteral("Forma de Pagamento"), cbForma_);
  f->addRow(QStringLiteral("Valor Total Nota"), edValor_);
  v->addWidget(grupo);
  auto* h = new QHBoxLayout;
  h->addStretch(1);
  auto* gravar = new QPushButton(QStringLiteral("Gravar"));
  gravar->setObjectName(QStringLiteral("btnGravar"));
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  connect(gravar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { btnGravarClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { btnCancelarClick(); }); });
  h->addWidget(gravar);
  h->addWidget(cancelar);
  v->addLayout(h);
}

void TForm_Input_Forma_Pagamento_NotaEntrada::SetValorTotalNota(const QString& texto) { edValor_->setText(texto.toUpper()); }

void TForm_Input_Forma_Pagamento_NotaEntrada::btnGravarClick() {
  if (!API::Mensagem("Deseja realmente confirmar a operação?", qv::core::TmConfirma)) return;
  const int i = cbForma_->currentIndex();
  SetInseriuFormaPagamento(i >= 0);
  if (i >= 0) SetCodigoFormaPagamento(codigos_[static_cast<std::size_t>(i)]);
  accept();
}

void TForm_Input_Forma_Pagamento_NotaEntrada::btnCancelarClick() {
  if (!API::Mensagem("Deseja realmente cancelar a operação?", qv::core::TmConfirma)) return;
  reject();
}

TForm_Input_Desvincula_Produto_NotaEntrada::TForm_Input_Desvincula_Produto_NotaEntrada(QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_Desvincula_Produto_NotaEntrada"));
  setWindowTitle(QStringLiteral("Desvincular Produtos"));
  resize(640, 420);
  qv::core::gui::DefineGrade(cdsProdutos, {{"MARCADO", qv::core::ftBoolean, 0, " "},
                                           {"CONTROLEITEM", qv::core::ftInteger, 0, "Item", false},
                                           {"CODIGOEXTERNOPRODUTO", qv::core::ftInteger, 0, "Código"},
                                           {"NOMEPRODUTO", qv::core::ftString, 120, "Produto"},
                                           {"CODPRODUTO", qv::core::ftInteger, 0, "CODPRODUTO", false},
                                           {"CODFORNECEDOR", qv::core::ftInteger, 0, "CODFORNECEDOR", false},
                                           {"CODPRODFORNECEDOR", qv::core::ftString, 60, "CODPRODFORNECEDOR", false}});
  auto* v = new QVBoxLayout(this);
  grid_ = new QTableView;
  grid_->setObjectName(QStringLiteral("cxGrid1"));
  modelo_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsProdutos);
  modelo_->SetColunas({"MARCADO", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO"});
  qv::core::gui::LigaGrid(grid_, modelo_.get());
  grid_->verticalHeader()->setVisible(false);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setColumnWidth(0, 28);
  grid_->setColumnWidth(1, 90);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->installEventFilter(this);
  v->addWidget(grid_, 1);
  auto* h = new QHBoxLayout;
  auto botao = [this, h](const char* nome, const char* texto, std::function<void()> f) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    connect(b, &QPushButton::clicked, this, [f] { qv::ui::guarded(f); });
    h->addWidget(b);
  };
  botao("btnMarcarTodos", "Marcar Todos", [this] { MarcaTodos(true); });
  botao("btnDesmarcarTodos", "Desmarcar Todos", [this] { MarcaTodos(false); });
  h->addStretch(1);
  botao("btnDesvincular", "&Desvincular", [this] { btnDesvincularClick(); });
  botao("btnCancelar", "&Cancelar", [this] { btnCancelarClick(); });
  v->addLayout(h);
}

TForm_Input_Desvincula_Produto_NotaEntrada::~TForm_Input_Desvincula_Produto_NotaEntrada() { modelo_->Desliga(); }

void TForm_Input_Desvincula_Produto_NotaEntrada::AbasteceDataSetProduto(qv::data::DataSet& pCds,
                                                                       std::int64_t pCodFornecedor) {
  cdsProdutos.EmptyDataSet();
  auto texto = [&pCds](const char* c) {
    const auto* f = pCds.FindField(c);
    return f && !f->IsNull() ? std::string(qv::text::Apara(f->AsString())) : std::string();
  };
  for (pCds.First(); !pCds.Eof(); pCds.Next()) {
    if (texto("LOCALIZADOVINCULO") != "S" || texto("INSEREVINCULOPRODUTO") != "N") continue;
    cdsProdutos.Append();
    cdsProdutos.FieldByName("MARCADO").SetValue(Variant(false));
    for (const char* c : {"CONTROLEITEM", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "CODPRODUTO", "CODPRODFORNECEDOR"})
      if (pCds.FindField(c)) cdsProdutos.FieldByName(c).SetValue(pCds.FieldByName(c).Value());
    cdsProdutos.FieldByName("CODFORNECEDOR").SetValue(Variant(pCodFornecedor));
    cdsProdutos.Post();
  }
  pCds.First();
  cdsProdutos.First();
}

bool TForm_Input_Desvincula_Produto_NotaEntrada::DesvinculaProdutos() {
  Desvinculados.clear();
  for (cdsProdutos.First(); !cdsProdutos.Eof(); cdsProdutos.Next())
    if (cdsProdutos.FieldByName("MARCADO").AsBoolean())
      Desvinculados.emplace_back(cdsProdutos.FieldByName("CONTROLEITEM").Value().TryInt64().value_or(0),
                                 std::string(qv::text::Apara(cdsProdutos.FieldByName("CODPRODFORNECEDOR").AsString())));
  cdsProdutos.First();
  return !Desvinculados.empty();
}

void TForm_Input_Desvincula_Produto_NotaEntrada::MarcaTodos(bool marcado) {
  const qv::ui::EsperaAberta espera(marcado ? "Marcando registros." : "Desmarcando registros.");
  for (cdsProdutos.First(); !cdsProdutos.Eof(); cdsProdutos.Next()) {
    cdsProdutos.Edit();
    cdsProdutos.FieldByName("MARCADO").SetValue(Variant(marcado));
    cdsProdutos.Post();
  }
  cdsProdutos.First();
}

void TForm_Input_Desvincula_Produto_NotaEntrada::MarcaLinha() {
  if (cdsProdutos.IsEmpty()) return;
  cdsProdutos.Edit();
  cdsProdutos.FieldByName("MARCADO").SetValue(Variant(!cdsProdutos.FieldByName("MARCADO").AsBoolean()));
  cdsProdutos.Post();
  cdsProdutos.Next();
}

void TForm_Input_Desvincula_Produto_NotaEntrada::btnDesvincularClick() {
  bool algum = false;
  for (cdsProdutos.First(); !cdsProdutos.Eof() && !algum; cdsProdutos.Next())
    algum = cdsProdutos.FieldByName("MARCADO").AsBoolean();
  cdsProdutos.First();
  if (!algum) {
    if (API::Mensagem("Nenhum Produto Selecionado. Deseja cancelar a operação?", qv::core::TmConfirma)) {
      ProdutosDesvinculados = false;
      reject();
    }
    return;
  }
  ProdutosDesvinculados = DesvinculaProdutos();
  accept();
}

void TForm_Input_Desvincula_Produto_NotaEntrada::btnCancelarClick() {
  ProdutosDesvinculados = false;
  reject();
}

bool TForm_Input_Desvincula_Produto_NotaEntrada::eventFilter(QObject* o, QEvent* e) {
  if (o == grid_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
    qv::ui::guarded([this] { MarcaLinha(); });
    return true;
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace qv::compras
