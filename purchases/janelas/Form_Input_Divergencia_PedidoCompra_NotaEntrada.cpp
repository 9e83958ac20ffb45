/*
 * Compares the quantities of a supplier's invoice with those of the purchase order its items name,
 * and shows both side by side in a dialog. The invoice's items become lines keyed by order number
 * and item control; the order's rows are then merged into them, and the result is copied to the
 * dataset behind the grid. The lines kept in the window are what the final check reads, while the
 * dataset serves the display. Items can come from an XML file chosen in the dialog or be handed
 * over already read, in which case the comparison is made before the window opens. The answer is
 * left in DadosCompativeis, not in the dialog's result code.
 */
#include "purchases/janelas/Form_Input_Divergencia_PedidoCompra_NotaEntrada.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "core/gui/DataSetTableModel.h"
#include "core/gui/EnterComoTab.h"
#include "core/gui/GradePesquisa.h"
#include "engines/nfe/NFe.h"
#include "platform/text/Arquivo.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "purchases/PedidoCompra.h"
#include "platform/text/Inteiro.h"

namespace qv::compras {

using qv::data::Variant;

namespace {

// Text that cannot be read as digits gives 0, so an odd order or item number does not stop the
// comparison.
std::int64_t Numero(const std::string& texto) { return qv::text::LeDigitos<std::int64_t>(texto).value_or(0); }

// A "Quantidade Nota" cell that differs from the order's is painted sky blue.
class DelegadoDivergencia : public QStyledItemDelegate {
 public:
  // The model is borrowed from the window and must outlive the painting; the delegate itself
  // belongs to pai.
  DelegadoDivergencia(qv::core::gui::DataSetTableModel* modelo, QObject* pai) : QStyledItemDelegate(pai), modelo_(modelo) {}
  void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
    // Both quantities are read from the row's values, not from the formatted text. A blank order
    // quantity counts as 0, so 10 against a blank is painted and 0 against a blank is not.
    const double nota = modelo_->Valor(indice.row(), "QUANTNOTA").TryDouble().value_or(0);
    const double pedido = modelo_->Valor(indice.row(), "QUANTPEDCOMPRA").TryDouble().value_or(0);
    // The background goes first, since the base class then draws the text over it.
    if (nota != pedido) p->fillRect(opcao.rect, QColor(166, 202, 240));
    QStyledItemDelegate::paint(p, opcao, indice);
  }

 private:
  qv::core::gui::DataSetTableModel* modelo_;
};

}  // namespace

// Reads the items in the order of the file, with the order and item numbers still as text. It
// throws when the file cannot be read; the dialog's file overload turns that into false.
std::vector<ItemNotaPedidoCompra> ItensPedidoCompraDoXml(const std::string& path) {
  const auto texto = qv::text::LeArquivo(path);
  if (!texto) throw std::runtime_error("Arquivo não encontrado: " + path);
  nfe::TNFe n;
  n.SetXMLString(*texto);
  std::vector<ItemNotaPedidoCompra> itens;
  for (int i = 0; i < n.Det.Count(); ++i) {
    const auto& p = n.Det[i].Prod;
    itens.push_back({p.xPed, p.nItemPed, p.xProd, p.qCom.ToDouble()});
  }
  return itens;
}

namespace divergencia {

// Items that name no order are dropped, so an empty result means there is nothing to compare. An
// item with xPed "15", nItemPed "2" and quantity 10 becomes order 15, control 2, quantity 10, with
// the order's quantity unset until CarregaPedido.
std::vector<LinhaComparacaoPedido> LinhasDaNota(const std::vector<ItemNotaPedidoCompra>& itens) {
  std::vector<LinhaComparacaoPedido> r;
  for (const auto& i : itens)
    if (!i.xPed.empty()) r.push_back({Numero(i.xPed), Numero(i.nItemPed), i.xProd, i.qCom, std::nullopt});
  // A stable sort keeps lines with the same control in the order of the file.
  std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) {
    return a.CONTROLEPEDCOMPRANOTA < b.CONTROLEPEDCOMPRANOTA;
  });
  return r;
}

// Merges the order's rows into the invoice's lines. The columns are read by position: order
// number, item control and quantity, so the query must return them in that order. An order item
// missing from the invoice gets a line of its own with quantity 0: 5 units ordered and not
// invoiced show as 0 against 5, a divergence.
void CarregaPedido(std::vector<LinhaComparacaoPedido>& linhas, qv::data::DataSet& pedido) {
  for (pedido.First(); !pedido.Eof(); pedido.Next()) {
    const std::int64_t numero = pedido.Fields(0).AsInteger();
    const std::int64_t controle = pedido.Fields(1).AsInteger();
    const double quantidade = pedido.Fields(2).AsFloat();
    // The search starts afresh for each row, because adding a line can move the vector and
    // invalidate earlier iterators.
    auto l = std::find_if(linhas.begin(), linhas.end(), [&](const auto& x) {
      return x.PEDCOMPRANOTA == numero && x.CONTROLEPEDCOMPRANOTA == controle;
    });
    if (l != linhas.end()) l->QUANTPEDCOMPRA = quantidade;
    else linhas.push_back({numero, controle, " Produto Não Localizado ", 0, quantidade});
  }
  // The lines added at the end have to be sorted into place among the invoice's.
  std::stable_sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) {
    return a.CONTROLEPEDCOMPRANOTA < b.CONTROLEPEDCOMPRANOTA;
  });
}

// A line without an order quantity compares as 0. The quantities must be exactly equal, with no
// tolerance, and an empty list counts as matching.
bool QuantidadesConferem(const std::vector<LinhaComparacaoPedido>& linhas) {
  return std::all_of(linhas.begin(), linhas.end(),
                     [](const auto& l) { return l.QUANTNOTA == l.QUANTPEDCOMPRA.value_or(0); });
}

}  // namespace divergencia

TForm_Input_Divergencia_PedidoCompra_NotaEntrada::TForm_Input_Divergencia_PedidoCompra_NotaEntrada(QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_Divergencia_PedidoCompra_NotaEntrada"));
  setWindowTitle(QStringLiteral("Divergências Pedido de Compra X Nota Entrada"));
  resize(760, 420);
  cdsDados.AddFieldDef("PEDCOMPRANOTA", qv::core::ftInteger);
  cdsDados.AddFieldDef("CONTROLEPEDCOMPRANOTA", qv::core::ftInteger);
  cdsDados.AddFieldDef("NOMEPRODNOTA", qv::core::ftString, 120);
  cdsDados.AddFieldDef("QUANTNOTA", qv::core::ftFloat);
  cdsDados.AddFieldDef("QUANTPEDCOMPRA", qv::core::ftFloat);
  cdsDados.CreateDataSet();
  for (const auto& [campo, rotulo] : {std::pair{"PEDCOMPRANOTA", "Pedido Compra"}, {"CONTROLEPEDCOMPRANOTA", "Controle"},
                                      {"NOMEPRODNOTA", "Produto"}, {"QUANTNOTA", "Quantidade Nota"},
                                      {"QUANTPEDCOMPRA", "Quantidade Pedido Compra"}})
    cdsDados.FieldByName(campo).DisplayLabel = rotulo;
  for (const char* c : {"QUANTNOTA", "QUANTPEDCOMPRA"}) cdsDados.FieldByName(c).DisplayFormat = "##,###,#0.000";
  auto* v = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  topo->addWidget(new QLabel(QStringLiteral("Chave de Acesso"), this));
  arquivo_ = new QLabel(this);
  arquivo_->setObjectName(QStringLiteral("lblChaveAcesso"));
  topo->addWidget(arquivo_, 1);
  v->addLayout(topo);
  grade_ = qv::core::gui::GradeLeitura("cxGridDivergencia", cdsDados, modelo_, {});
  grade_->setParent(this);
  // The column is looked up in modelo_, which the call that builds the grid sets up, so this must
  // come after it.
  grade_->setItemDelegateForColumn(modelo_->ColunaDoCampo("QUANTNOTA"), new DelegadoDivergencia(modelo_.get(), grade_));
  v->addWidget(grade_, 1);
  auto* encerrar = new QPushButton(QStringLiteral("Encerrar Operação"), this);
  encerrar->setObjectName(QStringLiteral("btnEncerrar"));
  connect(encerrar, &QPushButton::clicked, this, &QDialog::accept);
  v->addWidget(encerrar, 0, Qt::AlignRight);
  qv::core::gui::EnterComoTab(this);
}

TForm_Input_Divergencia_PedidoCompra_NotaEntrada::~TForm_Input_Divergencia_PedidoCompra_NotaEntrada() {
  if (modelo_) modelo_->Desliga();
}

// Any failure while reading the file becomes false, without a message. The inner block ends the
// waiting notice before the other overload runs, as that one may show a warning or a notice of its
// own.
bool TForm_Input_Divergencia_PedidoCompra_NotaEntrada::GeraDadosComparacao(const std::string& arquivo) {
  std::vector<ItemNotaPedidoCompra> itens;
  {
    qv::ui::EsperaAberta espera("Buscando Dados do xml de Compra.");
    try {
      itens = ItensPedidoCompraDoXml(arquivo);
    } catch (...) {
      return false;
    }
  }
  return GeraDadosComparacao(itens);
}

bool TForm_Input_Divergencia_PedidoCompra_NotaEntrada::GeraDadosComparacao(const std::vector<ItemNotaPedidoCompra>& itens) {
  linhas_ = divergencia::LinhasDaNota(itens);
  if (linhas_.empty()) {
    // Clears from the grid whatever an earlier comparison left there.
    MostraLinhas();
    qv::ui::service().message(qv::ui::MessageKind::Warning, QStringLiteral("Nenhum Pedido de Compra encontrado!"));
    return false;
  }
  try {
    CarregaDadosPedidoCompra();
  } catch (...) {
    return false;
  }
  return true;
}

void TForm_Input_Divergencia_PedidoCompra_NotaEntrada::CarregaDadosPedidoCompra() {
  if (linhas_.empty()) return;
  qv::ui::EsperaAberta espera("Buscando Dados Pedido Compra.");
  qv::data::DataSet pedido;
  // The order looked up is that of the first line, the one with the lowest control after the sort.
  TPedidoCompra::PesquisaPedidoCompraComparacaoNota(linhas_.front().PEDCOMPRANOTA, pedido);
  divergencia::CarregaPedido(linhas_, pedido);
  MostraLinhas();
}

// Rebuilds the dataset from linhas_. It is emptied first, so a second call replaces the rows
// instead of adding to them, and the controls are off meanwhile so the grid does not follow each
// row.
void TForm_Input_Divergencia_PedidoCompra_NotaEntrada::MostraLinhas() {
  cdsDados.DisableControls();
  cdsDados.EmptyDataSet();
  for (const auto& l : linhas_) {
    cdsDados.Append();
    cdsDados.FieldByName("PEDCOMPRANOTA").SetValue(l.PEDCOMPRANOTA);
    cdsDados.FieldByName("CONTROLEPEDCOMPRANOTA").SetValue(l.CONTROLEPEDCOMPRANOTA);
    cdsDados.FieldByName("NOMEPRODNOTA").SetValue(l.NOMEPRODNOTA);
    cdsDados.FieldByName("QUANTNOTA").SetValue(l.QUANTNOTA);
    // An item the order does not have shows a blank instead of 0, though the check treats both
    // alike.
    cdsDados.FieldByName("QUANTPEDCOMPRA").SetValue(l.QUANTPEDCOMPRA ? Variant(*l.QUANTPEDCOMPRA) : Variant::Null());
    cdsDados.Post();
  }
  cdsDados.EnableControls();
  cdsDados.First();
}

bool TForm_Input_Divergencia_PedidoCompra_NotaEntrada::ValidaQuantidadeNotaPedidoCompra() const {
  return divergencia::QuantidadesConferem(linhas_);
}

void TForm_Input_Divergencia_PedidoCompra_NotaEntrada::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A window can be shown more than once; the start must run a single time.
  if (iniciado_) return;
  iniciado_ = true;
  // Waits for the event loop, so the window is already shown when Inicia opens the file chooser,
  // warns or closes it.
  QTimer::singleShot(0, this, [this] { qv::ui::guarded([this] { Inicia(); }); });
}

// Uses ChaveAcesso as the path of the file and asks the user for one when it is empty. Giving up
// the choice closes the window with DadosCompativeis false.
void TForm_Input_Divergencia_PedidoCompra_NotaEntrada::Inicia() {
  pCaminhoArquivoXml = ChaveAcesso;
  if (pCaminhoArquivoXml.empty())
    pCaminhoArquivoXml = QFileDialog::getOpenFileName(
                             this, QStringLiteral("Selecione a NFE"), {},
                             QStringLiteral("Arquivos XML (*.XML *.xml);;-nfe.XML(*-nfe.XML *-nfe.xml);;Arquivos TXT "
                                            "(*.TXT *.txt);;Todos os Arquivos (*.*)"))
                             .toStdString();
  if (pCaminhoArquivoXml.empty()) {
    DadosCompativeis = false;
    return reject();
  }
  DadosCompativeis = true;
  arquivo_->setText(QFileInfo(QString::fromStdString(pCaminhoArquivoXml)).fileName());
  // When the rows were already loaded before the window opened, the file is not read again.
  if (cdsDados.IsEmpty() && !GeraDadosComparacao(pCaminhoArquivoXml)) return reject();
  if (!ValidaQuantidadeNotaPedidoCompra()) {
    qv::ui::service().message(qv::ui::MessageKind::Warning,
                              QStringLiteral("Produtos com divergências entre xml e pedido de compra!"));
    DadosCompativeis = false;
  }
}

// Returns whether the invoice may be taken as matching its order. When no comparison could be
// made, as when no item names an order, the answer is true and the window does not open.
bool ComparaPedidoCompraNota(const std::vector<ItemNotaPedidoCompra>& itens, const std::string& arquivo, QWidget* pai) {
  TForm_Input_Divergencia_PedidoCompra_NotaEntrada d(pai);
  // Any non-empty text keeps Inicia from asking for a file. The "-" is not opened as one, because
  // the rows are already loaded by then.
  d.ChaveAcesso = arquivo.empty() ? std::string("-") : arquivo;
  if (!d.GeraDadosComparacao(itens)) return true;
  d.exec();
  return d.DadosCompativeis;
}

}  // namespace qv::compras
