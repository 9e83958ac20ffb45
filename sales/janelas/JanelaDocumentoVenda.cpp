/*
 * Builds the items grid and one-item entry panel that the sales document windows share, and
 * carries a typed or searched product code into the current row of cdsItens. A derived window
 * calls MontaPainelItens first and supplies pricing, stock display and saving through the virtual
 * methods that the buttons call. The header lives in cdsDados and the items in cdsItens; a loop
 * over the items moves the one cursor that the other steps also use. quantidades_ holds the
 * running quantity of each product, so opening, cancelling or removing an item has to adjust it.
 */
#include "sales/janelas/JanelaDocumentoVenda.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QAction>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/sessao/DMAuxiliares.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/EscolhaGrade.h"
#include "core/gui/Pesquisa.h"
#include "core/net/LoteConsulta.h"
#include "platform/text/Inteiro.h"
#include "registers/Produto.h"
#include "registers/janelas/PesquisaEnderecoController.h"
#include "reports/Consulta.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Masks.h"
#include "platform/ui/UiService.h"
#include "sales/janelas/LinhaItemVenda.h"

namespace qv::vendas {

using qv::core::gui::API;
using qv::data::Currency;
using qv::data::DataSetState;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {
// A product's code is a database integer: longer digits can only be a barcode.
constexpr qsizetype kDigitosCodigoProduto = 9;

// The items grid where cells may be typed into: the window hears of each value with what it replaced.
class ModeloItensEditavel : public qv::core::gui::DataSetTableModel {
 public:
  ModeloItensEditavel(qv::data::DataSet& ds, TJanelaDocumentoVenda* janela)
      : DataSetTableModel(ds), janela_(janela) {}
  // The old value is read first and the base model stores the new one before the window is told,
  // so ItemAlteradoNaGrade finds the new value in the row and the old one in its argument.
  bool setData(const QModelIndex& index, const QVariant& valor, int role) override {
    if (role != Qt::EditRole) return false;
    const std::string campo = CampoDaColuna(index.column());
    const Variant anterior = Valor(index.row(), campo);
    if (!DataSetTableModel::setData(index, valor, role)) return false;
    qv::ui::guarded([&] { janela_->ItemAlteradoNaGrade(index.row(), campo, anterior); });
    return true;
  }

 private:
  TJanelaDocumentoVenda* janela_;
};
}  // namespace

// Builds no widgets: the grid, the editors and the buttons stay null until MontaPainelItens runs,
// and the date filter until CriaFiltroData. Methods that touch them must not run earlier.
TJanelaDocumentoVenda::TJanelaDocumentoVenda(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {}

// Defined here because the header only forward-declares DataSetTableModel, and destroying the
// unique_ptr in modeloItens_ needs the complete type.
TJanelaDocumentoVenda::~TJanelaDocumentoVenda() = default;

QGridLayout* TJanelaDocumentoVenda::MontaPainelItens(const DescricaoPainelItens& d) {
  // The data page must already have a QVBoxLayout. With another kind of layout the cast gives
  // null, and the group could not be added at the end.
  auto* coluna = qobject_cast<QVBoxLayout*>(PaginaDados()->layout());
  auto* gbItens = new QGroupBox(QString::fromUtf8(d.titulo));
  gbItens->setObjectName(QString::fromLatin1(d.nomeGrupo));
  auto* li = new QVBoxLayout(gbItens);
  gridItens_ = new QTableView;
  gridItens_->setObjectName(QStringLiteral("cxGridItens"));
  gridItens_->setSelectionBehavior(QAbstractItemView::SelectRows);
  gridItens_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridItens_->verticalHeader()->hide();
  // With no editable columns the grid only displays, and changes go through the panel. One name in
  // editaveis is enough to bring in the model that reports edits and to open cells by double
  // click, edit key or typing.
  if (d.editaveis.empty()) {
    modeloItens_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsItens);
  } else {
    modeloItens_ = std::make_unique<ModeloItensEditavel>(cdsItens, this);
    modeloItens_->SetCamposEditaveis(d.editaveis);
    gridItens_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
  }
  modeloItens_->SetColunas(d.colunas);
  gridItens_->setModel(modeloItens_.get());
  gridItens_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Column 2, the third of d.colunas, takes the spare width, so colunas needs at least three
  // names. The header has sections only once the model is set, which is why this follows setModel.
  gridItens_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  li->addWidget(gridItens_);

  auto* botoes = new QHBoxLayout;
  auto botao = [&](const char* nome, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    botoes->addWidget(b);
    return b;
  };
  btnIncluirItem_ = botao("btnIncluirItem", "I&ncluir Item");
  btnAlterarItem_ = botao("btnAlterarItem", "A&lterar Item");
  btnExcluirItem_ = botao("btnExcluirItem", "E&xcluir Item");
  botoes->addStretch(1);
  li->addLayout(botoes);

  gbDadosItem_ = new QGroupBox(QStringLiteral("Dados Item"));
  gbDadosItem_->setObjectName(QStringLiteral("gbDadosItem"));
  auto* g = new QGridLayout(gbDadosItem_);
  edtCodProduto_ = new QLineEdit;
  edtCodProduto_->setObjectName(QStringLiteral("edtCodProduto"));
  lblNomeProduto_ = new QLabel;
  lblNomeProduto_->setObjectName(QStringLiteral("edtNomeProduto"));
  edtPrecoProduto_ = new QLineEdit;
  edtPrecoProduto_->setObjectName(QStringLiteral("edtPrecoProduto"));
  edtQtdProduto_ = new QDoubleSpinBox;
  edtQtdProduto_->setObjectName(QStringLiteral("edtQtdProduto"));
  edtQtdProduto_->setDecimals(3);
  edtQtdProduto_->setRange(0, 999999);
  edtDescontoItem_ = new QLineEdit;
  edtDescontoItem_->setObjectName(QStringLiteral("edtDescontoItem"));
  lblValorItem_ = new QLabel;
  lblValorItem_->setObjectName(QStringLiteral("edtValorLiquidoItem"));
  edtEstoque_ = new QLineEdit;
  edtEstoque_->setObjectName(QString::fromLatin1(d.nomeEstoque));
  edtEstoque_->setReadOnly(true);
  btnSalvarItem_ = new QPushButton(QStringLiteral("Salvar"));
  btnSalvarItem_->setObjectName(QStringLiteral("btnSalvarItem"));
  btnCancelarItem_ = new QPushButton(QStringLiteral("Cancelar"));
  btnCancelarItem_->setObjectName(QStringLiteral("btnCancelarItem"));
  g->addWidget(new QLabel(QStringLiteral("Produto")), 0, 0);
  // The code typed, or the product found by name in the house's product search ("…").
  g->addWidget(qv::core::gui::CodigoComBotao(edtCodProduto_, "btnPesquisaProduto", [this] { BuscaProduto(); }), 0, 1);
  g->addWidget(lblNomeProduto_, 0, 2, 1, d.colunasNome);
  g->addWidget(new QLabel(QString::fromUtf8(d.rotuloPreco)), 1, 0);
  g->addWidget(edtPrecoProduto_, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Quantidade")), 1, 2);
  g->addWidget(edtQtdProduto_, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Desconto")), 1, 4);
  g->addWidget(edtDescontoItem_, 1, 5);
  g->addWidget(new QLabel(QStringLiteral("Estoque")), 2, 0);
  g->addWidget(edtEstoque_, 2, 1);
  g->addWidget(new QLabel(QString::fromUtf8(d.rotuloValor)), 2, 2);
  g->addWidget(lblValorItem_, 2, 3);
  g->addWidget(btnSalvarItem_, 2, 4);
  g->addWidget(btnCancelarItem_, 2, 5);
  li->addWidget(gbDadosItem_);
  coluna->addWidget(gbItens, 1);
  gbDadosItem_->hide();

  connect(btnIncluirItem_, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { IncluirItem(); }); });
  connect(btnAlterarItem_, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AlterarItem(); }); });
  connect(btnExcluirItem_, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { ExcluirItem(); }); });
  connect(btnSalvarItem_, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { SalvarItem(); }); });
  connect(btnCancelarItem_, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { CancelaItem(); }); });
  qv::core::gui::AoInformarCodigo(edtCodProduto_, [this] { PesquisaProduto(); });
  // Rows 0 to 2 and, with the default name span, columns 0 to 5 are taken, so a derived window
  // adds its own widgets from row 3 or column 6 on.
  return g;
}

// Only creates the widgets; they have no place in the window until PoeFiltroData puts them in a
// grid. Call this one first, or that method would lay out null pointers.
void TJanelaDocumentoVenda::CriaFiltroData() {
  chkData_ = new QCheckBox(QStringLiteral("Filtra Data Emissão"));
  chkData_->setObjectName(QStringLiteral("chkFiltraDataEmissao"));
  dtInicio_ = new qv::core::gui::DateEdit;
  dtInicio_->setObjectName(QStringLiteral("dtInicioPesquisa"));
  dtFim_ = new qv::core::gui::DateEdit;
  dtFim_->setObjectName(QStringLiteral("dtFimPesquisa"));
  for (auto* d : {dtInicio_, dtFim_}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
}

void TJanelaDocumentoVenda::PoeFiltroData(QGridLayout* grade, int linha) {
  grade->addWidget(chkData_, linha, 0);
  grade->addWidget(dtInicio_, linha, 1);
  grade->addWidget(new QLabel(QStringLiteral("até")), linha, 2, Qt::AlignRight);
  grade->addWidget(dtFim_, linha, 3);
}

// isHidden tells whether the panel itself was hidden. isVisible would also be false while the
// window is not shown or another page covers it, and an open item would look closed.
bool TJanelaDocumentoVenda::PainelItemAberto() const { return !gbDadosItem_->isHidden(); }

// The editor rests at 0 after LimpaDadosProduto, so 0 stands for nothing typed and gives 1, while
// a typed 2.5 comes back as 2.5.
double TJanelaDocumentoVenda::QuantidadeDaLinha() const {
  const double q = edtQtdProduto_->value();
  return q > 0 ? q : 1.0;
}

void TJanelaDocumentoVenda::LimpaDadosProduto() {
  edtCodProduto_->clear();
  lblNomeProduto_->clear();
  edtPrecoProduto_->clear();
  // Empty until typed or proposed: the last product's unit no longer sets the least quantity.
  edtQtdProduto_->setMinimum(0);
  // Works only once the minimum is back at 0: with a minimum of 1 left from a whole-number unit,
  // the spin box would turn this 0 into 1.
  edtQtdProduto_->setValue(0);
  edtDescontoItem_->setText(QString::fromStdString(qv::data::Currency().Formata(2)));
  lblValorItem_->clear();
  MostraEstoque(std::nullopt);
}

void TJanelaDocumentoVenda::BuscaProduto() {
  if (!edtCodProduto_->isEnabled() || edtCodProduto_->isReadOnly()) return;
  auto produto = std::make_unique<qv::core::TClasseBase>("TProduto");
  produto->SetFiltro("ATIVO", qv::core::tcIgual, qv::data::Variant("S"), {}, true);
  produto = qv::core::gui::TPesquisa::PesquisaClasseProduto(std::move(produto));
  if (!produto) return;
  edtCodProduto_->setText(QString::fromStdString(produto->GetCampo("CODIGOEXTERNO").AsString()));
  // As the code typed and taken by Enter: the window's own look-up of the product and its price.
  qv::core::gui::TomaCodigo(edtCodProduto_, [this] { PesquisaProduto(); });
}

void TJanelaDocumentoVenda::MostraEstoque(std::optional<double> livre) {
  estoqueMostrado_ = livre.value_or(0);
  edtEstoque_->setText(qv::ui::formatNumber(estoqueMostrado_, QStringLiteral("#,##0.00")));
}

double TJanelaDocumentoVenda::QuantidadeNoDocumento(std::int64_t produto) const {
  const auto it = quantidades_.find(produto);
  return it == quantidades_.end() ? 0 : it->second;
}

// Starts a new row and adds nothing to quantidades_. AlterandoItem is set to false so that a later
// CancelaItem does not put back a quantity that was never taken out.
void TJanelaDocumentoVenda::IncluirItem() {
  if (cdsDados.FieldByName("CODDESTINATARIO").AsInteger() <= 0) {
    API::Mensagem("Informe o cliente para Continuar!", TmAdvertencia);
    return;
  }
  ExibeDadosItem(true);
  AlterandoItem = false;
  LimpaDadosProduto();
  cdsItens.Append();
  edtCodProduto_->setFocus();
}

void TJanelaDocumentoVenda::CancelaItem() {
  // Only AbreItemSelecionado takes a quantity out on opening. If two lines of a product hold 2 and
  // 3, opening the second leaves 2 in the total, and this puts the 3 back to give 5.
  if (AlterandoItem)
    quantidades_[cdsItens.FieldByName("CODPRODUTO").AsInteger()] += AlterandoItemQuantidadeAntesAlterar;
  if (cdsItens.State() == qv::data::DataSetState::dsEdit || cdsItens.State() == qv::data::DataSetState::dsInsert)
    cdsItens.Cancel();
  LimpaDadosProduto();
  ExibeDadosItem(false);
  // Cleared so that a second cancel cannot add the old quantity to quantidades_ again.
  AlterandoItem = false;
}

// The number returned is the one the row had before renumbering: deleting item 2 of 1, 2, 3
// returns 2 and leaves the others as 1 and 2. An empty list gives 0 without asking.
int TJanelaDocumentoVenda::RemoveItemSelecionado() {
  if (cdsItens.IsEmpty()) return 0;
  // Grid rows count from 0 and records from 1, so row 0 selects record 1. Without a current cell,
  // the record the dataset already stands on is used.
  if (auto i = gridItens_->currentIndex(); i.isValid()) cdsItens.SetRecNo(i.row() + 1);
  if (!API::Mensagem("Deseja excluir o item selecionado?", TmConfirma)) return 0;
  const int ordem = qv::text::Estreito<int>(cdsItens.FieldByName("ORDEMITEM").AsInteger(), "ORDEMITEM");
  // Has to happen before Delete, after which this row's product and quantity can no longer be
  // read.
  quantidades_[cdsItens.FieldByName("CODPRODUTO").AsInteger()] -= cdsItens.FieldByName("QUANTIDADE").AsFloat();
  cdsItens.Delete();
  int n = 0;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    cdsItens.Edit();
    if (auto* f = cdsItens.FindField("ORDEMITEM")) f->SetValue(Variant(++n));
    cdsItens.Post();
  }
  return ordem;
}

// Takes the line's quantity out of quantidades_ before calling Estoque, so that a stock figure
// based on that total does not count the line being changed. The row is left in edit, to be ended
// by saving or by CancelaItem.
ItemPreco TJanelaDocumentoVenda::AbreItemSelecionado() {
  const auto dinheiro = [](Currency v) { return QString::fromStdString(v.Formata(2)); };
  if (auto i = gridItens_->currentIndex(); i.isValid()) cdsItens.SetRecNo(i.row() + 1);
  ExibeDadosItem(true);
  AlterandoItem = true;
  AlterandoItemQuantidadeAntesAlterar = cdsItens.FieldByName("QUANTIDADE").AsFloat();
  const auto produto = cdsItens.FieldByName("CODPRODUTO").AsInteger();
  quantidades_[produto] -= AlterandoItemQuantidadeAntesAlterar;
  cdsItens.Edit();
  const auto item = ItemAtual();
  edtCodProduto_->setText(QString::fromStdString(cdsItens.FieldByName("CODIGOEXTERNOPRODUTO").AsString()));
  lblNomeProduto_->setText(QString::fromStdString(item.nome));
  edtPrecoProduto_->setText(dinheiro(item.valorUnitario));
  edtQtdProduto_->setValue(item.quantidade);
  edtDescontoItem_->setText(dinheiro(item.desconto));
  lblValorItem_->setText(dinheiro(item.valorLiquido));
  Estoque(produto, cdsItens.FieldByName("GRADE").AsInteger());
  return item;
}

// On true the row holds the product, its code and name, a quantity and a zero discount; price and
// stock are the caller's next steps. On false there is nothing to price and the caller should
// stop.
bool TJanelaDocumentoVenda::ConsultaProdutoDigitado(std::optional<qv::ui::EsperaAberta>& espera) {
  if (cdsItens.State() != DataSetState::dsEdit && cdsItens.State() != DataSetState::dsInsert) return false;
  const QString texto = edtCodProduto_->text().trimmed();
  bool ok = false;
  const qlonglong digitado = texto.toLongLong(&ok);
  // Letters, a negative number or 0 all end up as 0 here and are treated like an empty code.
  const std::int64_t codigo = ok && digitado > 0 ? digitado : 0;
  if (codigo <= 0) {
    // An empty code starts the row over.
    cdsItens.Cancel();
    cdsItens.Append();
    LimpaDadosProduto();
    edtPrecoProduto_->setEnabled(true);
    edtDescontoItem_->setEnabled(false);
    edtCodProduto_->setFocus();
    return false;
  }
  espera.emplace("Pesquisando, aguarde...");
  const std::int64_t tabela = cdsDados.FieldByName("CODIGOPRODUTOPRECO").AsInteger();
  cdsProduto.Close();
  cdsProduto.ClearFieldDefs();
  // What is typed or scanned is the product's code or, when no product has that code (or it is too
  // long for one), its barcode. By code, its stock is keyed by the code typed, not by the look-up's
  // answer: both go in one request.
  produtoEstoqueDigitado_ = 0;
  bool porCodigo = false;
  // Up to nine characters, the text is tried as a product code first. A 13-digit 1234567890123
  // skips this request and goes straight to the barcode look-up.
  if (texto.size() <= kDigitosCodigoProduto) {
    qv::core::EmUmPedido([&] {
      qv::registers::TProduto::PesquisaProduto(codigo, std::max<std::int64_t>(tabela, 0), cdsProduto);
      qv::reports::TConsulta().EstoqueProdutoCodigoExterno(codigo, cdsEstoqueDigitado_);
    });
    porCodigo = cdsProduto.Active() && !cdsProduto.IsEmpty();
  }
  if (!porCodigo) {
    cdsProduto.Close();
    cdsProduto.ClearFieldDefs();
    // Searches with the text and not the number: a barcode typed as 0123 would lose its leading
    // zero in codigo, which holds 123.
    qv::registers::TProduto::PesquisaProdutoCodigoBarras(texto.toStdString(), std::max<std::int64_t>(tabela, 0),
                                                         cdsProduto);
  }
  const std::int64_t produto = cdsProduto.IsEmpty() ? 0 : cdsProduto.FieldByName("CODPRODUTO").AsInteger();
  // Exactly one product is accepted. Two products sharing a barcode are refused just like none, so
  // the row never takes an arbitrary one.
  if (cdsProduto.RecordCount() != 1 || produto <= 0) {
    edtCodProduto_->setFocus();
    API::Mensagem("Produto não encontrado", TmAdvertencia);
    return false;
  }
  const auto poe = [this](std::string_view campo, const Variant& v) {
    if (auto* f = cdsItens.FindField(campo)) f->SetValue(v);
  };
  // A product found by its barcode has no stock read beside it.
  produtoEstoqueDigitado_ = porCodigo ? produto : 0;
  poe("CODPRODUTO", Variant(produto));
  poe("CODIGOEXTERNOPRODUTO", cdsProduto.FieldByName("CODEXTERNO").Value());
  poe("NOMEPRODUTO", cdsProduto.FieldByName("NOMEPRODUTO").Value());
  poe("QUANTIDADE", Variant(QuantidadeDaLinha()));
  poe("DESCONTO", Variant(Currency()));
  return true;
}

std::optional<double> TJanelaDocumentoVenda::EstoqueParaVenda(std::int64_t produto, std::int64_t grade,
                                                              double quantidadeNoDocumento) {
  const bool lido = grade <= 0 && produto > 0 && produto == produtoEstoqueDigitado_;
  // Cleared on every call, even one that could not use the stored read. If product 57 was just
  // found by its code, the first call without a grade uses that read and a second call reads the
  // stock again.
  produtoEstoqueDigitado_ = 0;
  if (lido) return EstoquePrincipalVenda(cdsEstoqueDigitado_, quantidadeNoDocumento);
  return EstoquePrincipalVenda(produto, grade, quantidadeNoDocumento);
}

// Nothing is written until a grade is chosen, so closing the dialog leaves the row and consultado
// as they were.
bool TJanelaDocumentoVenda::EscolheGrade(std::int64_t produto, ProdutoConsultado& consultado) {
  qv::core::TClasseBase grade("TProdutoGrade");
  const std::int64_t escolha = qv::core::gui::EscolheGradeProduto(this, produto, grade);
  if (escolha <= 0) return false;
  // A grade price that cannot be parsed becomes zero, and the cost follows the same rule.
  consultado.precoGrade = Currency::Parse(grade.GetCampo("PRECO").AsString()).value_or(Currency());
  consultado.custoGrade = Currency::Parse(grade.GetCampo("CUSTO").AsString()).value_or(Currency());
  if (auto* f = cdsItens.FindField("GRADE")) f->SetValue(Variant(escolha));
  if (auto* f = cdsItens.FindField("GRADEDESCRICAO")) f->SetValue(grade.GetCampo("DESCRICAO"));
  return true;
}

bool TJanelaDocumentoVenda::ItemRecusado(ItemPreco& item, std::int64_t produto) {
  const auto recusa = ValidaItem(item, produto);
  if (!recusa) return false;
  GravaItemAtual(item);
  edtPrecoProduto_->setText(QString::fromStdString(item.valorUnitario.Formata(2)));
  QWidget* foco = recusa->campo == RecusaItem::Produto      ? static_cast<QWidget*>(edtCodProduto_)
                  : recusa->campo == RecusaItem::Preco      ? static_cast<QWidget*>(edtPrecoProduto_)
                  : recusa->campo == RecusaItem::Quantidade ? static_cast<QWidget*>(edtQtdProduto_)
                                                            : static_cast<QWidget*>(edtDescontoItem_);
  foco->setFocus();
  // A refused price is TmAviso when the unit price is 0 or less and TmErro otherwise: 0.00 gives
  // the first, 5.00 refused for another reason the second. A refused quantity gives TmAdvertencia.
  const bool aviso = recusa->campo == RecusaItem::Preco && item.valorUnitario <= 0;
  API::Mensagem(recusa->mensagem, aviso ? TmAviso : recusa->campo == RecusaItem::Quantidade ? TmAdvertencia : TmErro);
  return true;
}

// Reads all rows into a vector, lets Soma work on the whole document at once and then writes the
// rows back, hence the two passes over cdsItens.
std::optional<AvisoDesconto> TJanelaDocumentoVenda::SomaItens(TotaisPedido& t, const PoliticaPreco& politica) {
  std::vector<ItemPreco> itens;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) itens.push_back(ItemAtual());
  t.desconto = cdsDados.FieldByName("DESCONTO").IsNull() ? Currency() : cdsDados.FieldByName("DESCONTO").AsCurrency();
  const auto aviso = qv::vendas::Soma(t, itens, ContextoStVenda(cdsDados), politica);
  std::size_t k = 0;
  cdsItens.DisableControls();
  // Pairs rows with the vector by position, so both passes must see the rows in the same order:
  // the third row gets itens[2].
  for (cdsItens.First(); !cdsItens.Eof() && k < itens.size(); cdsItens.Next()) GravaItemAtual(itens[k++]);
  cdsItens.EnableControls();
  cdsItens.First();
  return aviso;
}

void TJanelaDocumentoVenda::GravaTotais(const TotaisPedido& t) {
  if (cdsDados.State() != DataSetState::dsEdit && cdsDados.State() != DataSetState::dsInsert) cdsDados.Edit();
  for (const auto& [campo, valor] : {std::pair{"VALORBRUTO", t.valorBruto}, std::pair{"DESCONTOITEM", t.descontoItem},
                                     std::pair{"DESCONTO", t.desconto}, std::pair{"VALORLIQUIDO", t.valorLiquido},
                                     std::pair{"VALORICMSST", t.valorIcmsSt}})
    if (auto* f = cdsDados.FindField(campo)) f->SetValue(Variant(valor));
}

// Stops on the first row with a discount, or past the last one, and does not put the cursor back,
// so a caller that needs its row must remember it. The const_cast is there because walking the
// rows moves the cursor.
bool TJanelaDocumentoVenda::ExisteDescontoItem() const {
  auto& itens = const_cast<qv::data::DataSet&>(cdsItens);
  for (itens.First(); !itens.Eof(); itens.Next())
    if (!itens.FieldByName("DESCONTO").IsNull() && itens.FieldByName("DESCONTO").AsCurrency() > 0) return true;
  return false;
}

bool TJanelaDocumentoVenda::DestinatarioBloqueado() {
  if (!ExisteDescontoItem()) return false;
  API::Mensagem("Existe um ou mais produtos com descontos individuais, alteração não permitida,  pois poderá "
                "influenciar no valor final do item. Remova o desconto para efetuar a operação!",
                TmAdvertencia);
  bool ok = false;
  // Only a positive number is restored; with an empty or non-numeric codigoAnterior the header
  // field is left alone. The change is refused in either case.
  const qlonglong anterior = edtDestinatario->property("codigoAnterior").toString().trimmed().toLongLong(&ok);
  if (ok && anterior > 0)
    if (auto* f = cdsDados.FindField("CODIGOEXTERNO")) f->SetValue(Variant(static_cast<std::int64_t>(anterior)));
  gridItens_->setFocus();
  return true;
}

void TJanelaDocumentoVenda::BotaoPesquisaPessoa(QLineEdit* editor, const char* nome, const char* papel,
                                                std::function<void()> depois) {
  auto* botao = editor->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
  botao->setObjectName(QString::fromLatin1(nome));
  botao->setToolTip(QStringLiteral("Pesquisar"));
  // Copied into a string because the lambda runs long after this call, when the text behind papel
  // might be gone.
  const std::string funcao = papel;
  connect(botao, &QAction::triggered, this, [this, editor, funcao, depois = std::move(depois)] {
    qv::ui::guarded([&] {
      if (cdsDados.State() != DataSetState::dsEdit && cdsDados.State() != DataSetState::dsInsert) return;
      auto pessoa = std::make_unique<qv::core::TClasseBase>("TPessoa");
      pessoa->SetFiltro(funcao, qv::core::tcIgual, Variant("S"), {}, true);
      const auto escolhida = qv::core::gui::TPesquisa::PesquisaClasse(std::move(pessoa));
      if (!escolhida || escolhida->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return;
      editor->setText(QString::fromStdString(escolhida->GetCampo("CODIGOEXTERNO").AsString()));
      depois();
    });
  });
}

void TJanelaDocumentoVenda::RecalculaPrecosItens() {
  const std::int64_t tabela = cdsDados.FieldByName("CODIGOPRODUTOPRECO").AsInteger();
  const int prazo = qv::text::Estreito<int>(cdsDados.FieldByName("AVISTAAPRAZO").AsInteger(), "AVISTAAPRAZO");
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    qv::data::DataSet produto;
    // Looks up by CODIGOEXTERNOPRODUTO, the same kind of code the user types, and not by
    // CODPRODUTO. A negative price table number is passed as 0.
    qv::registers::TProduto::PesquisaProduto(cdsItens.FieldByName("CODIGOEXTERNOPRODUTO").AsInteger(),
                                             std::max<std::int64_t>(tabela, 0), produto);
    if (produto.IsEmpty()) continue;
    const Currency preco = PrecoTrocaPrazo(ProdutoConsultadoDe(produto), tabela, prazo);
    cdsItens.Edit();
    for (const char* f : {"VALORUNITARIO", "VALORUNITARIOATUAL"})
      if (auto* c = cdsItens.FindField(f)) c->SetValue(Variant(preco));
    if (auto* c = cdsItens.FindField("MVA")) c->SetValue(produto.FieldByName("MVA").Value());
    cdsItens.Post();
  }
}

void TJanelaDocumentoVenda::AplicaUnidade(std::int64_t codUnidade) {
  if (!cdsUnidadeMedida.Active()) qv::app::TDMAuxiliares::CriaClientDataSet(cdsUnidadeMedida, "UNIDADE");
  if (!cdsUnidadeMedida.Active() || !cdsUnidadeMedida.FindField("CODIGO") ||
      !cdsUnidadeMedida.Locate("CODIGO", {qv::data::Variant(codUnidade)}))
    return;
  const bool fracionada = cdsUnidadeMedida.FieldByName("FRACIONADA").AsString() == "S";
  // Decimals go first because the spin box rounds its minimum to them: with 0 decimals left from a
  // previous unit, 0.01 would be rounded to 0.
  edtQtdProduto_->setDecimals(fracionada ? 3 : 0);
  // Also lifts a smaller value already in the editor, so 0 becomes 1 for a unit not sold in
  // fractions.
  edtQtdProduto_->setMinimum(fracionada ? 0.01 : 1);
}

void TJanelaDocumentoVenda::EscolheEnderecoEntrega() {
  if (cdsDados.State() != DataSetState::dsEdit && cdsDados.State() != DataSetState::dsInsert) return;
  const auto endereco =
      qv::registers::TPesquisaEnderecoController::Pesquisa(cdsDados.FieldByName("CODDESTINATARIO").AsInteger());
  if (!endereco) return;
  if (auto* f = cdsDados.FindField("CODENDERECOENTREGA")) f->SetValue(endereco->GetCampo("CODIGO"));
  // Called after the field is set, so an override in a derived window finds the header already
  // updated.
  EnderecoEntregaEscolhido(*endereco);
}

void TJanelaDocumentoVenda::EnderecoEntregaEscolhido(const qv::registers::TPessoaEndereco& endereco) {
  lblEndereco_->setText(QString::fromStdString(endereco.EnderecoFormatado()));
}

}  // namespace qv::vendas
