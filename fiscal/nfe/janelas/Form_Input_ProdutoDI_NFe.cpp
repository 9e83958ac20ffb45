/*
 * Shows an import declaration read from a file, works out its values in dollars and reais, and
 * links its goods to registered products. PreencheDoArquivo fills cdsDados with one row of totals
 * and cdsItens with one row per good. CalculaValores has to run before CalculaValoresItens, which
 * reads the dollar insurance the first one stores. Goods are linked through the search button, a
 * code typed in the grid or the bulk registration of CadastraProdutos, and all three end in
 * VinculaProduto.
 */
#include "fiscal/nfe/janelas/Form_Input_ProdutoDI_NFe.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/base/Tipos.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/gui/RegistroJanelas.h"
#include "fiscal/nfe/calc/Derivados.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "fiscal/nfe/registro/ArquivoDI.h"
#include "platform/data/DateTime.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/Produto.h"
#include "registers/janelas/Form_Cadastro_ProdutoXML.h"
#include "platform/text/Inteiro.h"

namespace qv::nfe {

using qv::core::gui::API;
using qv::core::gui::QStr;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Variant;

namespace detail_produtodi {

std::function<bool(QDialog&)>& ExibeCadastro() {
  static std::function<bool(QDialog&)> f;
  return f;
}

// Plain numbers (dollars, rates) are read to the four places the kernel works in.
Currency C(const DataSet& ds, const char* campo) { return ds.FieldByName(campo).AsCurrency(); }

// Does not open the row: the caller must already have it in insert or edit state.
void Poe(DataSet& ds, const char* campo, Currency v) { ds.FieldByName(campo).SetValue(Variant(v)); }

// The flag on for one scope.
struct Marca {
  bool& flag;
  explicit Marca(bool& f) : flag(f) { flag = true; }
  // Runs on exceptions too. It sets false rather than the earlier value, so two marks on the same
  // flag must not be nested.
  ~Marca() { flag = false; }
};

// Goods not linked to a product are drawn red, except their "Código" cell, black on white.
class DelegadoVinculo : public QStyledItemDelegate {
 public:
  DelegadoVinculo(qv::core::gui::DataSetTableModel& m, QObject* pai) : QStyledItemDelegate(pai), modelo_(m) {}
  // The base class fills the option first; the colours set afterwards would otherwise be
  // overwritten.
  void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
    QStyledItemDelegate::initStyleOption(o, i);
    // The test is on codigoexterno, the code shown in the grid, and not on codigoproduto.
    const bool semVinculo = modelo_.Valor(i.row(), "codigoexterno").AsString().empty();
    if (!semVinculo) return;
    if (modelo_.CampoDaColuna(i.column()) == "codigoexterno") {
      o->palette.setColor(QPalette::Text, Qt::black);
      o->backgroundBrush = QBrush(Qt::white);
    } else {
      o->palette.setColor(QPalette::Text, Qt::red);
      // A pale red keeps an unlinked good recognisable while its row is selected.
      o->palette.setColor(QPalette::HighlightedText, QColor(255, 200, 200));
    }
  }

 private:
  qv::core::gui::DataSetTableModel& modelo_;
};

}  // namespace detail_produtodi

namespace dpd = detail_produtodi;

// Affects every dialog of this class from then on; passing an empty function goes back to exec().
void TForm_Input_ProdutoDI_NFe::SetExibeCadastroProdutos(std::function<bool(QDialog&)> f) {
  dpd::ExibeCadastro() = std::move(f);
}

TForm_Input_ProdutoDI_NFe::TForm_Input_ProdutoDI_NFe(QWidget* parent) : QDialog(parent) {
  using namespace qv::data;
  setObjectName(QStringLiteral("Form_Input_ProdutoDI_NFe"));
  setWindowTitle(QStringLiteral("Produto DI"));
  cdsDados.AddFieldDef("NUMERODOCUMENTO", ftString, 12);
  cdsDados.AddFieldDef("DATADOCUMENTO", ftDate);
  cdsDados.AddFieldDef("LOCALDESEMBARACO", ftString, 60);
  cdsDados.AddFieldDef("UFDESEMBARACO", ftString, 2);
  cdsDados.AddFieldDef("DATADESEMBARACO", ftDate);
  cdsDados.AddFieldDef("TIPOTRANSPORTE", ftInteger);
  cdsDados.AddFieldDef("CODIGOEXPORTADOR", ftString, 60);
  cdsDados.AddFieldDef("NUMEROADICAO", ftInteger);
  cdsDados.AddFieldDef("CODIGOFABRICANTE", ftString, 60);
  // Dollars, rates and weights are no money in reais: plain numbers on screen.
  const char* numeros[] = {"II", "IPI", "ALIQUOTAPIS", "ALIQUOTACOFINS", "PESO", "FOB", "FRETE", "SEGURO", "CIF",
                           "DOLLAR", "ACRESCIMO"};
  for (const char* c : numeros) cdsDados.AddFieldDef(c, ftFloat);
  for (const char* c : {"OUTRASREAL", "FOBREAL", "FRETEREAL", "SEGUROREAL", "CIFREAL", "PISREAL", "COFINSREAL"})
    cdsDados.AddFieldDef(c, ftCurrency);
  cdsDados.CreateDataSet();
  // Shows at least two and at most four decimals: 5.4 appears with two places, 5.4321 in full.
  for (const char* c : numeros) cdsDados.FieldByName(c).DisplayFormat = "#,##0.00##";
  cdsItens.AddFieldDef("numeroSequencialItem", ftInteger);
  cdsItens.AddFieldDef("descricaoMercadoria", ftString, 250);
  cdsItens.AddFieldDef("unidadeMedida", ftString, 30);
  cdsItens.AddFieldDef("ncm", ftString, 10);
  cdsItens.AddFieldDef("codigoexterno", ftString, 20);
  cdsItens.AddFieldDef("codigoproduto", ftLargeint);
  cdsItens.AddFieldDef("numeroAdicao", ftInteger);
  const char* numerosItem[] = {"quantidade", "valorUnitario", "II", "ipi", "cif"};
  for (const char* c : numerosItem) cdsItens.AddFieldDef(c, ftFloat);
  for (const char* c : {"frete", "cifreal", "valorii", "valorunitarionota", "despesas", "valorvenda"})
    cdsItens.AddFieldDef(c, ftCurrency);
  cdsItens.CreateDataSet();
  for (const char* c : numerosItem) cdsItens.FieldByName(c).DisplayFormat = "#,##0.00##";
  const std::pair<const char*, const char*> rotulos[] = {
      {"codigoexterno", "Código"}, {"descricaoMercadoria", "Descrição"}, {"quantidade", "Quantidade"},
      {"cif", "CIF"},            {"cifreal", "CIF R$"},            {"valorunitarionota", "Val Unit. NF"},
      {"despesas", "Despesas"}};
  // Only the seven fields that Monta shows as grid columns get a label.
  for (const auto& [campo, rotulo] : rotulos) cdsItens.FieldByName(campo).DisplayLabel = rotulo;
  Monta();
}

// The datasets are members and go before the child widgets that QDialog deletes, so the editors
// and the grid model are cut loose from them first.
TForm_Input_ProdutoDI_NFe::~TForm_Input_ProdutoDI_NFe() {
  qv::core::gui::DesligaEditores(this);
  if (modelo_) modelo_->Desliga();
}

void TForm_Input_ProdutoDI_NFe::Monta() {
  using qv::core::gui::DbNumberEdit;
  using qv::core::gui::EditorLigado;
  resize(980, 600);
  auto* v = new QVBoxLayout(this);
  auto* faixa = new QHBoxLayout;
  // Each handler takes the dialog as its argument and runs guarded, so an AppError thrown by
  // CadastraProdutos does not escape into Qt's event loop.
  auto botao = [&](const char* nome, const char* texto, auto f) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QString::fromUtf8(texto));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(36);
    connect(b, &QToolButton::clicked, this, [this, f] { qv::ui::guarded([this, f] { f(this); }); });
    faixa->addWidget(b);
    return b;
  };
  botao("btnConfirmar", "Confirmar", [](TForm_Input_ProdutoDI_NFe* d) { d->accept(); });
  botao("btnCancelar", "Cancelar", [](TForm_Input_ProdutoDI_NFe* d) { d->reject(); });
  botao("btnCadastraProdutos", "Cadastra Produtos", [](TForm_Input_ProdutoDI_NFe* d) { d->CadastraProdutos(); });
  faixa->addStretch(1);
  v->addLayout(faixa);

  // Lays the fields out three to a line, each as a label and an editor: the fifth field, i = 4,
  // goes to row 1, columns 2 and 3.
  auto grupo = [&](const char* titulo, std::initializer_list<std::tuple<const char*, const char*, bool>> campos) {
    auto* g = new QGroupBox(QString::fromUtf8(titulo));
    auto* l = new QGridLayout(g);
    int i = 0;
    for (const auto& [campo, rotulo, editavel] : campos) {
      auto* e = EditorLigado<DbNumberEdit>((std::string("ed") + campo).c_str(), cdsDados, campo);
      // Only ACRESCIMO, DOLLAR and OUTRASREAL can be typed; the others come from the file or from
      // the calculation. "Recalcula" carries typed values into the totals and the goods.
      e->setReadOnly(!editavel);
      if (std::string_view(campo) == "DOLLAR") edDollar_ = e;
      l->addWidget(new QLabel(QString::fromUtf8(rotulo)), i / 3, (i % 3) * 2);
      l->addWidget(e, i / 3, (i % 3) * 2 + 1);
      ++i;
    }
    return g;
  };
  auto* valores = new QHBoxLayout;
  valores->addWidget(grupo("Valores em Dollar", {{"FOB", "CIF BRUTO", false},
                                                  {"FRETE", "Frete", false},
                                                  {"SEGURO", "Seguro", false},
                                                  {"ACRESCIMO", "THC + EXW $(Dollar)", true},
                                                  {"CIF", "CIF", false},
                                                  {"DOLLAR", "TX.R$/USD", true}}),
                     1);
  valores->addWidget(grupo("Valores em Real", {{"FOBREAL", "CIF BRUTO", false},
                                                {"FRETEREAL", "Frete", false},
                                                {"SEGUROREAL", "Seguro", false},
                                                {"CIFREAL", "CIF", false},
                                                {"PISREAL", "PIS", false},
                                                {"COFINSREAL", "COFINS", false},
                                                {"OUTRASREAL", "Outras Despesas R$", true}}),
                     1);
  v->addLayout(valores);

  auto* acoes = new QHBoxLayout;
  auto* pesquisa = new QPushButton(QStringLiteral("Pesquisar Produto"));
  pesquisa->setObjectName(QStringLiteral("btnPesquisaProduto"));
  // The product found is written to the current item row, so the search is not opened when there
  // are no items.
  connect(pesquisa, &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { if (!cdsItens.IsEmpty()) VinculaProduto({}, true, false); }); });
  auto* recalcula = new QPushButton(QStringLiteral("Recalcula"));
  recalcula->setObjectName(QStringLiteral("btnRecalcula"));
  connect(recalcula, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Recalcula(); }); });
  acoes->addWidget(pesquisa);
  acoes->addStretch(1);
  acoes->addWidget(recalcula);
  v->addLayout(acoes);

  grade_ = new QTableView;
  grade_->setObjectName(QStringLiteral("grdItens"));
  modelo_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsItens);
  modelo_->SetColunas({"codigoexterno", "descricaoMercadoria", "quantidade", "cif", "cifreal", "valorunitarionota",
                       "despesas"});
  modelo_->SetCamposEditaveis({"codigoexterno"});
  grade_->setModel(modelo_.get());
  grade_->setItemDelegate(new dpd::DelegadoVinculo(*modelo_, grade_));
  // Section 1 is descricaoMercadoria by its place in SetColunas; reordering the columns means
  // changing this number.
  grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade_->installEventFilter(this);
  connect(modelo_.get(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& i) {
    // VinculaProduto writes codigoexterno itself. Without the vinculando_ test that write would
    // come back here and start another lookup.
    if (vinculando_ || modelo_->CampoDaColuna(i.column()) != "codigoexterno") return;
    qv::ui::guarded([this, i] {
      const std::string valor(qv::text::Apara(modelo_->Valor(i.row(), "codigoexterno").AsString()));
      if (valor.empty() || VinculaProduto(valor, false, false)) return;
      // Nothing matched: the good stays unlinked (red).
      const dpd::Marca marca(vinculando_);
      // Both codes are cleared together, since CadastraProdutos recognises an unlinked good by its
      // empty codigoproduto.
      GravaCampo(cdsItens, "codigoexterno", Variant(std::string()));
      GravaCampo(cdsItens, "codigoproduto", Variant::Null());
      PostaEdicao(cdsItens);
    });
  });
  v->addWidget(grade_, 1);
}

void TForm_Input_ProdutoDI_NFe::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (edDollar_) {
    // The exchange rate is focused with its text selected, so typing replaces the rate from the
    // file.
    edDollar_->setFocus();
    edDollar_->selectAll();
  }
}

bool TForm_Input_ProdutoDI_NFe::eventFilter(QObject* alvo, QEvent* e) {
  return QDialog::eventFilter(alvo, e);
}

// Replaces whatever both datasets held. The totals are computed and posted before the goods are
// loaded, because the goods' calculation reads them.
void TForm_Input_ProdutoDI_NFe::PreencheDoArquivo(const ArquivoDI& di, const std::string& exportador) {
  cdsDados.EmptyDataSet();
  // The row stays in insert state until the Post below, so CalculaValores works on it without
  // opening or posting it.
  cdsDados.Append();
  auto cur = [](double v) { return Currency::FromDouble(v); };
  dpd::Poe(cdsDados, "DOLLAR", cur(di.dolar));
  dpd::Poe(cdsDados, "PESO", cur(di.pesoLiquido));
  dpd::Poe(cdsDados, "FRETE", cur(di.frete));
  dpd::Poe(cdsDados, "ALIQUOTAPIS", cur(di.aliquotaPis));
  dpd::Poe(cdsDados, "ALIQUOTACOFINS", cur(di.aliquotaCofins));
  cdsDados.FieldByName("NUMEROADICAO").SetValue(Variant(di.numeroAdicao));
  dpd::Poe(cdsDados, "IPI", cur(di.ipi));
  dpd::Poe(cdsDados, "II", cur(di.II));
  cdsDados.FieldByName("NUMERODOCUMENTO").SetValue(Variant(di.numeroDI));
  cdsDados.FieldByName("DATADOCUMENTO").SetValue(Variant(di.dataRegistro));
  // The clearance date is filled with the registration date as well.
  cdsDados.FieldByName("DATADESEMBARACO").SetValue(Variant(di.dataRegistro));
  cdsDados.FieldByName("LOCALDESEMBARACO").SetValue(Variant(di.localDesembaraco));
  cdsDados.FieldByName("UFDESEMBARACO").SetValue(Variant(di.ufDesembaraco));
  cdsDados.FieldByName("TIPOTRANSPORTE").SetValue(Variant(di.tipoTransporte));
  dpd::Poe(cdsDados, "FOB", cur(di.fob));
  // These two are not taken from the file; they start at zero for the user to type.
  dpd::Poe(cdsDados, "OUTRASREAL", Currency());
  dpd::Poe(cdsDados, "ACRESCIMO", Currency());
  // The file gives the insurance in reais; the CIF adds it in dollars at the rate.
  dpd::Poe(cdsDados, "SEGUROREAL", cur(di.seguro));
  cdsDados.FieldByName("CODIGOEXPORTADOR").SetValue(Variant(exportador));
  // The exporter passed in also serves as the manufacturer.
  cdsDados.FieldByName("CODIGOFABRICANTE").SetValue(Variant(exportador));
  CalculaValores();
  cdsDados.Post();

  cdsItens.EmptyDataSet();
  for (const auto& m : di.mercadorias) {
    cdsItens.Append();
    cdsItens.FieldByName("numeroSequencialItem").SetValue(Variant(m.numeroSequencialItem));
    cdsItens.FieldByName("descricaoMercadoria").SetValue(Variant(m.descricaoMercadoria));
    dpd::Poe(cdsItens, "quantidade", cur(m.quantidade));
    cdsItens.FieldByName("unidadeMedida").SetValue(Variant(m.unidadeMedida));
    dpd::Poe(cdsItens, "valorUnitario", cur(m.valorUnitario));
    cdsItens.FieldByName("ncm").SetValue(Variant(m.ncm));
    dpd::Poe(cdsItens, "ipi", cur(m.ipi));
    dpd::Poe(cdsItens, "II", cur(m.II));
    cdsItens.FieldByName("numeroAdicao").SetValue(Variant(m.numeroAdicao));
    cdsItens.Post();
  }
  // Called once after the last good, because the kernel takes the whole list together with the
  // declaration.
  CalculaValoresItens();
  cdsItens.First();
}

void TForm_Input_ProdutoDI_NFe::CalculaValores() {
  // A row still being inserted is accepted, which is the state PreencheDoArquivo calls this in.
  if (cdsDados.IsEmpty() && cdsDados.State() != qv::data::DataSetState::dsInsert) return;
  // Remembers whether the row was already open. If so it is left open for the caller to post; if
  // not, it is opened here and posted at the end.
  const bool editando = cdsDados.State() != qv::data::DataSetState::dsBrowse;
  if (!editando) cdsDados.Edit();
  calc::DeclaracaoImportacao di;
  di.DOLLAR = dpd::C(cdsDados, "DOLLAR");
  di.FOB = dpd::C(cdsDados, "FOB");
  di.FRETE = dpd::C(cdsDados, "FRETE");
  const Currency seguroReal = dpd::C(cdsDados, "SEGUROREAL");
  // The insurance in reais is the fixed figure and the dollar one follows the rate: R$ 540 at 5.40
  // gives 100 dollars, at 5.00 it gives 108. A rate of zero or less gives zero instead of a
  // division by zero.
  di.SEGURO = di.DOLLAR > Currency() ? Currency::FromDouble(seguroReal.ToDouble() / di.DOLLAR.ToDouble()) : Currency();
  di.ACRESCIMO = dpd::C(cdsDados, "ACRESCIMO");
  di.PESO = dpd::C(cdsDados, "PESO");
  di.OUTRASREAL = dpd::C(cdsDados, "OUTRASREAL");
  di.ALIQUOTAPIS = dpd::C(cdsDados, "ALIQUOTAPIS");
  di.ALIQUOTACOFINS = dpd::C(cdsDados, "ALIQUOTACOFINS");
  di = calc::CalculaValores(di);
  // Only the dollar insurance and the computed results are written back. SEGUROREAL is left alone
  // because the next recalculation starts from it again.
  dpd::Poe(cdsDados, "SEGURO", di.SEGURO);
  dpd::Poe(cdsDados, "CIF", di.CIF);
  dpd::Poe(cdsDados, "FOBREAL", di.FOBREAL);
  dpd::Poe(cdsDados, "FRETEREAL", di.FRETEREAL);
  dpd::Poe(cdsDados, "CIFREAL", di.CIFREAL);
  dpd::Poe(cdsDados, "PISREAL", di.PISREAL);
  dpd::Poe(cdsDados, "COFINSREAL", di.COFINSREAL);
  if (!editando) cdsDados.Post();
}

void TForm_Input_ProdutoDI_NFe::CalculaValoresItens() {
  // Pending edits are posted first, since the loops below move through the items and must read
  // what was last typed.
  PostaEdicao(cdsDados);
  PostaEdicao(cdsItens);
  if (cdsDados.IsEmpty()) return;
  calc::DeclaracaoImportacao di;
  di.DOLLAR = dpd::C(cdsDados, "DOLLAR");
  di.FOB = dpd::C(cdsDados, "FOB");
  di.FRETE = dpd::C(cdsDados, "FRETE");
  // Read as stored, not derived again from SEGUROREAL, so after a change of rate it is current
  // only once CalculaValores has run.
  di.SEGURO = dpd::C(cdsDados, "SEGURO");
  di.ACRESCIMO = dpd::C(cdsDados, "ACRESCIMO");
  di.PESO = dpd::C(cdsDados, "PESO");
  di.OUTRASREAL = dpd::C(cdsDados, "OUTRASREAL");
  di.ALIQUOTAPIS = dpd::C(cdsDados, "ALIQUOTAPIS");
  di.ALIQUOTACOFINS = dpd::C(cdsDados, "ALIQUOTACOFINS");
  std::vector<calc::MercadoriaImportada> ms;
  // Goods are collected in dataset order, and that position is their only link to the results.
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next())
    ms.push_back({dpd::C(cdsItens, "quantidade"), dpd::C(cdsItens, "valorUnitario"), dpd::C(cdsItens, "II")});
  // The kernel has to return one entry per good in the same order, because the loop below indexes
  // ms by row.
  ms = calc::CalculaValoresItens(di, std::move(ms));
  std::size_t i = 0;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next(), ++i) {
    cdsItens.Edit();
    dpd::Poe(cdsItens, "frete", ms[i].frete);
    dpd::Poe(cdsItens, "cif", ms[i].cif);
    dpd::Poe(cdsItens, "cifreal", ms[i].cifreal);
    dpd::Poe(cdsItens, "valorii", ms[i].valorii);
    dpd::Poe(cdsItens, "valorunitarionota", ms[i].valorunitarionota);
    dpd::Poe(cdsItens, "despesas", ms[i].despesas);
    cdsItens.Post();
  }
  // The cursor ends on the first good, not on the one that was selected before.
  cdsItens.First();
}

// A rate still being edited is posted first, then the totals are redone, then the goods that
// depend on them.
void TForm_Input_ProdutoDI_NFe::Recalcula() {
  PostaEdicao(cdsDados);
  CalculaValores();
  CalculaValoresItens();
}

// Links the current item row to an active product. The product is picked in the search window when
// `pesquisa` is set, and otherwise looked up by register key or external code according to
// `porCodigo`. False means no product was found and the row was not written.
bool TForm_Input_ProdutoDI_NFe::VinculaProduto(const std::string& valor, bool pesquisa, bool porCodigo) {
  auto filtro = std::make_unique<qv::registers::TProduto>();
  // Only the product's own code, external code and description are used, so its subclasses are not
  // loaded.
  filtro->SetCarregaSubClasses(false);
  filtro->SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"), {}, true);
  std::shared_ptr<qv::core::TClasseBase> achado;
  if (pesquisa) {
    achado = qv::core::gui::TPesquisa::PesquisaClasseProduto(std::move(filtro));
  } else {
    // The key and the external code are numbers: anything else matches nothing.
    const std::string digitos(qv::text::Apara(valor));
    // Any 18-digit number fits in a signed 64-bit integer, whose largest value has 19 digits, so
    // the conversion below cannot overflow. Input such as "12A" ends here as no match.
    if (!qv::text::TodosDigitos(digitos) || digitos.size() > 18) return false;
    filtro->SetFiltro(porCodigo ? "CODIGO" : "CODIGOEXTERNO", qv::core::tcIgual,
                      Variant(qv::text::InteiroCampo<std::int64_t>(digitos, porCodigo ? "Código" : "Código externo")));
    auto lista = filtro->BDToList();
    // If several products share the code, the first one returned is used.
    if (!lista.empty()) achado = std::move(lista.front());
  }
  if (!achado || achado->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return false;
  const dpd::Marca marca(vinculando_);
  // A row already open, for instance from typing in the grid, is not opened again.
  if (cdsItens.State() == qv::data::DataSetState::dsBrowse) cdsItens.Edit();
  cdsItens.FieldByName("codigoproduto").SetValue(achado->GetCampo("CODIGO"));
  cdsItens.FieldByName("codigoexterno").SetValue(Variant(achado->GetCampo("CODIGOEXTERNO").AsString()));
  // The description from the file is replaced by the registered one.
  cdsItens.FieldByName("descricaoMercadoria").SetValue(Variant(achado->GetCampo("DESCRICAO").AsString()));
  cdsItens.Post();
  return true;
}

// Registers the unlinked goods in one go: copies them into the registration window, lets the user
// complete and save them there, then links each saved product back to its good.
void TForm_Input_ProdutoDI_NFe::CadastraProdutos() {
  PostaEdicao(cdsItens);
  // The row positions are gathered before anything else moves the cursor; they count from zero.
  std::vector<int> semVinculo;
  int linha = 0;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next(), ++linha)
    if (cdsItens.FieldByName("codigoproduto").AsString().empty()) semVinculo.push_back(linha);
  if (semVinculo.empty()) return;
  if (!API::Mensagem("Deseja realmente cadastrar os produtos com base no valor do dollar atual?", qv::core::TmConfirma)) return;
  // The window is looked up by name in the registry, and both a missing entry and a window of
  // another type end in the same message.
  const auto entrada = qv::core::gui::TRegistroJanelas::Busca("TForm_Cadastro_ProdutoXML");
  if (!entrada) throw qv::core::AppError("Cadastro de produtos em lote indisponível nesta versão.");
  // The pointer owns the window even though it has this dialog as parent. Deleting a Qt child
  // removes it from its parent, so it is not deleted twice.
  std::unique_ptr<QWidget> janela(entrada->fabrica(this));
  auto* cadastro = dynamic_cast<qv::registers::TForm_Cadastro_ProdutoXML*>(janela.get());
  if (!cadastro) throw qv::core::AppError("Cadastro de produtos em lote indisponível nesta versão.");
  // Takes the wait screen down even if filling the rows throws; its block closes before the
  // registration window is shown.
  struct Espera {
    Espera() { API::TelaEspera(true, "Carregando produtos"); }
    ~Espera() { API::TelaEspera(false); }
  };
  {
    Espera espera;
    auto& p = cadastro->cdsDados;
    const auto hoje = qv::data::DateTime::Agora();
    for (const int i : semVinculo) {
      // Record numbers start at 1 and the gathered positions at 0, so position 0 is record 1.
      cdsItens.SetRecNo(i + 1);
      // The unit value for the note, as last calculated, becomes the product's cost.
      const Currency unitario = dpd::C(cdsItens, "valorunitarionota");
      const auto seq = cdsItens.FieldByName("numeroSequencialItem").AsInteger();
      p.Append();
      // Fields that the window's dataset does not have are skipped instead of raising an error.
      auto poe = [&p](const char* campo, const Variant& v) {
        if (p.FindField(campo)) p.FieldByName(campo).SetValue(v);
      };
      poe("DATACADASTRO", Variant(hoje));
      poe("CONTROLEITEM", Variant(seq));
      // The item's sequence number travels in CODIGOFORNECEDOR, and the linking loop at the end
      // uses it to find the good a saved product came from.
      poe("CODIGOFORNECEDOR", Variant(std::to_string(seq)));
      poe("DESCRICAO", Variant(qv::text::Maiusculas(cdsItens.FieldByName("descricaoMercadoria").AsString())));
      poe("MARKUP", Variant(Currency::FromInt(100)));
      // Twice the cost, in keeping with the markup of 100 percent: a cost of 12.50 gives a price
      // of 25.00.
      poe("PRECO", Variant(unitario + unitario));
      poe("CUSTO", Variant(unitario));
      poe("TIPO", Variant(0));
      // The unit, CFOP and tax codes from here on are constants, the same for every good.
      poe("CODUNIDADEENTRADA", Variant(1));
      poe("CODUNIDADESAIDA", Variant(1));
      poe("FATOR", Variant(Currency::FromInt(1)));
      poe("FATORMULTDIV", Variant("M"));
      poe("CODCFOPENTRADA", Variant(241));
      poe("CODCFOPSAIDA", Variant(376));
      poe("CODORIGEMCSTENTRADA", Variant(2));
      poe("CODORIGEMCSTSAIDA", Variant(2));
      poe("CODCSTENTRADA", Variant(8));
      poe("CODCSTSAIDA", Variant(1));
      poe("ALIQUOTAICMS", Variant(Currency::FromInt(4)));
      poe("CODCSTPISENTRADA", Variant(33));
      poe("CODCSTCOFINSENTRADA", Variant(33));
      poe("CODCSTPISSAIDA", Variant(34));
      poe("CODCSTCOFINSSAIDA", Variant(34));
      poe("PERCENTUALREDBC", Variant(Currency()));
      poe("PERREDUCAOZERADA", Variant("N"));
      const std::string ncm = cdsItens.FieldByName("ncm").AsString();
      // The NCM is set only when the window's own list contains it; otherwise CODNCM stays
      // unfilled.
      if (!ncm.empty() && cadastro->cdsNcm.Active() && cadastro->cdsNcm.FindField("NCM") &&
          cadastro->cdsNcm.Locate("NCM", {Variant(ncm)}))
        poe("CODNCM", cadastro->cdsNcm.FieldByName("CODIGO").Value());
      poe("ALTERADADOSENTRADA", Variant("N"));
      poe("ATIVO", Variant("S"));
      poe("BALANCA", Variant("N"));
      poe("MARCADO", Variant(false));
      poe("PRECOMAXIMO", Variant(Currency()));
      p.Post();
    }
    if (cadastro->cdsCfopEntrada.Active() && cadastro->cdsCfopEntrada.FindField("TIPO") &&
        cadastro->cdsCfopEntrada.FindField("IDDESTINO")) {
      // The filter reads TIPO and IDDESTINO on each record, hence the check above that both fields
      // exist.
      cadastro->cdsCfopEntrada.SetFilter([](const qv::data::Registro& r) {
        return r["TIPO"].AsString() == "E" && r["IDDESTINO"].AsString() == "3";
      });
      cadastro->cdsCfopEntrada.SetFiltered(true);
    }
    cadastro->setWindowTitle(cadastro->windowTitle() + QStr(" - Quantidade de Produtos:" + std::to_string(semVinculo.size())));
  }
  // The outcome is not used to decide the linking. What counts is which rows have a product code
  // afterwards, so products saved before the window was dismissed are linked too.
  const bool salvo = dpd::ExibeCadastro() ? dpd::ExibeCadastro()(*cadastro) : cadastro->exec() == QDialog::Accepted;
  (void)salvo;
  API::TelaEspera(true, "Vinculando Produtos.");
  struct Fecha {
    // Closes the wait screen however the function ends, including through an exception from a
    // lookup.
    ~Fecha() { API::TelaEspera(false); }
  } fecha;
  auto& p = cadastro->cdsDados;
  for (p.First(); !p.Eof(); p.Next()) {
    const auto codigo = p.FieldByName("CODIGO").Value().TryInt64().value_or(0);
    // A row without a positive code was not saved as a product, so there is nothing to link.
    if (codigo <= 0) continue;
    const std::string fornecedor(qv::text::Apara(p.FieldByName("CODIGOFORNECEDOR").AsString()));
    for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next())
      if (cdsItens.FieldByName("numeroSequencialItem").AsString() == fornecedor &&
          cdsItens.FieldByName("codigoproduto").AsString().empty()) {
        // Looked up by register key, the value the saved row carries. The good sent out with
        // sequence 3 comes back under CODIGOFORNECEDOR "3" and receives that product.
        VinculaProduto(std::to_string(codigo), false, true);
        // One product is linked to one good; the search starts again from the first row for the
        // next product.
        break;
      }
  }
  cdsItens.First();
}

}  // namespace qv::nfe
