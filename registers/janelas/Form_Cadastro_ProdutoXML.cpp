/*
 * Lets the user finish a batch of products in an editable grid and registers them in one go. The
 * rows live in cdsDados, which the constructor creates empty and the model, the marks and the save
 * all work on. A change reaches a row through a cell editor followed by CampoMudou, through a
 * double-click dialog, or through the bulk bar, which writes one value to the marked rows. Saving
 * posts the pending edit, checks the rows, gives keys to those without one and then inserts them
 * inside a single batch; only a complete success accepts the dialog. The lookup lists are loaded
 * once, before the widgets that read them.
 */
#include "registers/janelas/Form_Cadastro_ProdutoXML.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <vector>

#include "app/sessao/DMAuxiliares.h"
#include "app/sessao/Sistema.h"
#include "core/base/Erros.h"
#include "core/data/Lote.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/ListasCadastro.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/TokenEdit.h"
#include "core/net/DAOConexao.h"
#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UiService.h"
#include "registers/Produto.h"
#include "registers/ProdutoRegras.h"
#include "registers/janelas/AlteracaoProdutoLote.h"
#include "registers/janelas/JanelasCadastro.h"
#include "reports/Consulta.h"

namespace qv::registers {

using qv::core::TMensagem;
using qv::data::DataSet;
using qv::data::Variant;
namespace gui = qv::core::gui;
namespace regras = produto_regras;

namespace {

// Serves as the grid's object name and as the section name in the layout file, so a new value here
// makes saved column layouts unreadable.
constexpr const char* kNomeGradeXml = "grProdutosxmlDBTableviewProduto";

// The bulk kinds of this window, in the list's order: the GRUPO to TIPO PRODUTO kinds write their
// fields as the product register's bulk page does.
using lote::EditorLote;
// The position in cbTipo is used directly as the index into this table and is compared with
// kGrupo, kTag and the other constants. Adding, removing or moving an entry must be matched in
// those constants, or ListaDoTipo would fill the picker from the wrong list.
constexpr lote::TipoAlteracaoLote kTiposXml[] = {
    lote::kLoteGrupo,
    lote::kLoteCfopEntrada,
    lote::kLoteCstEntrada,
    lote::kLoteCfopSaida,
    lote::kLoteCstSaida,
    lote::kLoteCsosnSaida,
    {"CST PIS/COFINS SAIDA", EditorLote::Lista, "CST", "CODCSTPISSAIDA", "CODCSTCOFINSSAIDA"},
    {"CST PIS/COFINS ENTRADA", EditorLote::Lista, "CST", "CODCSTPISENTRADA", "CODCSTCOFINSENTRADA"},
    lote::kLoteTipoProduto,
    lote::kLoteUnidadeEntrada,
    lote::kLoteUnidadeSaida,
    {"GERAR REFERÊNCIA", EditorLote::Nenhum, nullptr, nullptr},
    lote::kLoteMarca,
    {"TAG", EditorLote::Tags, nullptr, "TAG"}};

// A grid column: field, caption and, for a key of a list, the list's column it shows.
struct ColunaGradeXml {
  const char* campo;
  const char* titulo;
  // A pointer to member lets the column table be static and shared, while each window resolves it
  // to its own dataset with this->*lista. Null means that the column has no lookup list.
  DataSet TForm_Cadastro_ProdutoXML::* lista = nullptr;
  const char* mostra = nullptr;
};

// The checks in ValidaLinha read a result of 0 as "not filled in".
std::int64_t ChaveXml(const DataSet& ds, std::string_view campo) { return ds.FieldByName(campo).AsInteger(); }

// Opens the row only when no edit is pending, so several field writes can share one edit. The
// caller is responsible for the Post.
void EditaXml(DataSet& ds) {
  if (!janelas::EmEdicao(ds)) ds.Edit();
}

}  // namespace

TForm_Cadastro_ProdutoXML::TForm_Cadastro_ProdutoXML(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_ProdutoXML"));
  setWindowTitle(QStringLiteral("Cadastro Produtos"));
  // Two regimes are kept: the session's picks the group of checks in ValidaLinha, and the
  // company's decides only whether the entry PIS/COFINS CSTs are demanded. The company's starts as
  // a copy of the session's and is replaced when the company row carries a TIPOIMPOSTO.
  if (auto* s = qv::app::TSistema::Instancia()) RegimeTributario = s->TipoImposto();
  RegimeEmpresa = RegimeTributario;
  if (auto* c = qv::core::TDAOConexao::Instancia())
    if (c->cdsEmpresa.Active() && !c->cdsEmpresa.IsEmpty())
      if (const auto* f = c->cdsEmpresa.FindField("TIPOIMPOSTO"); f && !f->IsNull())
        RegimeEmpresa = static_cast<int>(f->AsInteger());

  // The rows: the product's fields plus the window's own and the caller's link fields.
  TProduto produto;
  // A throwaway dataset that only lends its field definitions, so that the window's own fields can
  // be added to the same structure before CreateDataSet.
  DataSet modelo;
  produto.CriaCamposCDS(modelo, true);
  for (const auto& d : modelo.FieldDefs()) cdsDados.AddFieldDef(d.Name, d.DataType, d.Size);
  cdsDados.AddFieldDef("MARCADO", qv::data::ftBoolean);
  cdsDados.AddFieldDef("NATUREZARECEITA", qv::data::ftString, 200);
  cdsDados.AddFieldDef("CONTROLEITEM", qv::data::ftInteger);
  cdsDados.AddFieldDef("CODIGOFORNECEDOR", qv::data::ftString, 60);
  cdsDados.AddFieldDef("UFFORNECEDOR", qv::data::ftString, 2);
  cdsDados.CreateDataSet();

  // Has to run before cbTipoPropertiesChange() at the end of the constructor, which fills the bulk
  // picker from these lists.
  CarregaListas();

  auto* raiz = new QVBoxLayout(this);
  auto* faixa = new QTabWidget(this);
  faixa->setObjectName(QStringLiteral("dxRibbon1"));
  auto* acoes = new qv::ui::RibbonTab(faixa);
  faixa->addTab(acoes, QStringLiteral("Ações"));
  auto* grupo = acoes->addGroup(QStringLiteral("dxBarManager1Bar1"), QStringLiteral("Ações"));
  auto* salvar = grupo->addButton(QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));
  auto* cancelar = grupo->addButton(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
  auto* marcar = grupo->addButton(QStringLiteral("dxBarLargeButton1"), QStringLiteral("Marcar Todas"));
  auto* desmarcar = grupo->addButton(QStringLiteral("dxBarLargeButton2"), QStringLiteral("Desmarcar Todas"));
  // Measured after the buttons are in place, so that the fixed height accounts for them.
  faixa->setFixedHeight(faixa->sizeHint().height());
  raiz->addWidget(faixa);

  // The bulk bar; the apply button moves with the picker shown, as the kinds place it.
  auto* barra = new QWidget(this);
  barra->setObjectName(QStringLiteral("pnlAplicar"));
  barra->setFixedHeight(34);
  auto* rotulo = new QLabel(QStringLiteral("Tipo"), barra);
  rotulo->setGeometry(8, 8, 30, 20);
  cbTipo = new QComboBox(barra);
  cbTipo->setObjectName(QStringLiteral("cbTipo"));
  for (const auto& t : kTiposXml) cbTipo->addItem(QString::fromUtf8(t.texto));
  cbTipo->setGeometry(40, 5, 135, 24);
  cblselecao = new QComboBox(barra);
  cblselecao->setObjectName(QStringLiteral("cblselecao"));
  cblselecao->setGeometry(183, 5, 192, 24);
  tedtSelecaotags = new gui::TTokenEdit(barra);
  tedtSelecaotags->setObjectName(QStringLiteral("tedtSelecaotags"));
  tedtSelecaotags->setGeometry(183, 5, 392, 24);
  cxButton2 = new QPushButton(QStringLiteral("Aplicar a todos Selecionados"), barra);
  cxButton2->setObjectName(QStringLiteral("cxButton2"));
  cxButton2->resize(180, 26);
  raiz->addWidget(barra);

  MontaGrade();
  raiz->addWidget(grProdutosxmlDBTableviewProduto, 1);

  connect(salvar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { btnSalvarClick(); }); });
  connect(cancelar, &QToolButton::clicked, this, &TForm_Cadastro_ProdutoXML::btnCancelarClick);
  connect(marcar, &QToolButton::clicked, this, [this] { MarcaTodas(true); });
  connect(desmarcar, &QToolButton::clicked, this, [this] { MarcaTodas(false); });
  connect(cbTipo, &QComboBox::currentIndexChanged, this, &TForm_Cadastro_ProdutoXML::cbTipoPropertiesChange);
  connect(cxButton2, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { cxButton2Click(); }); });
  // The combo took index 0 while its items were being added, before the signal was connected. This
  // call therefore sets up the picker and the button position for the first kind.
  cbTipoPropertiesChange();
  resize(1100, 600);
}

TForm_Cadastro_ProdutoXML::~TForm_Cadastro_ProdutoXML() {
  // The member datasets and the model are destroyed after this body, and the child grid later
  // still, in the base destructor. The model is detached first, while everything it refers to
  // still exists.
  if (modelo_) modelo_->Desliga();
}

void TForm_Cadastro_ProdutoXML::CarregaListas() {
  using qv::app::TDMAuxiliares;
  TDMAuxiliares::CriaClientDataSet(cdsAnp, "ANP");
  TDMAuxiliares::CriaClientDataSet(cdsUnidade, "UNIDADE");
  TDMAuxiliares::CriaClientDataSet(cdsCfopEntrada, "CFOP");
  TDMAuxiliares::CriaClientDataSet(cdsCstOrigem, "CSTORIGEM");
  TDMAuxiliares::CriaClientDataSet(cdsCst, "CST");
  // The PIS and COFINS tables are each loaded twice because a filter belongs to its dataset: one
  // copy is narrowed to entry rows and the other to exit rows, and both are in use at the same
  // time.
  TDMAuxiliares::CriaClientDataSet(cdsCstPisEntrada, "CSTPIS");
  TDMAuxiliares::CriaClientDataSet(cdsCstPisSaida, "CSTPIS");
  TDMAuxiliares::CriaClientDataSet(cdsCstCofinsEntrada, "CSTCOFINS");
  TDMAuxiliares::CriaClientDataSet(cdsCstCofinsSaida, "CSTCOFINS");
  TDMAuxiliares::CriaClientDataSet(cdsCsosn, "CSOSN");
  TDMAuxiliares::CriaClientDataSet(cdsNcm, "NCM");
  TDMAuxiliares::CriaClientDataSet(cdsCest, "CEST");
  TDMAuxiliares::CriaClientDataSet(cdsProdutoTipo, "PRODUTOTIPO");
  TDMAuxiliares::CriaClientDataSet(cdsNaturezaReceita, "NATUREZARECEITA");
  // A list that is not open or lacks the field is left as it is. The filter keeps the raw pointers
  // beyond this call, so campo and valor must be string literals or otherwise outlive the dataset.
  auto filtra = [](DataSet& ds, const char* campo, const char* valor) {
    if (!ds.Active() || !ds.FindField(campo)) return;
    ds.SetFilter([campo, valor](const qv::data::Registro& r) { return r[campo].AsString() == valor; });
    ds.SetFiltered(true);
  };
  filtra(cdsCfopEntrada, "TIPO", "E");
  filtra(cdsCstPisEntrada, "ENTRADASAIDA", "E");
  filtra(cdsCstPisSaida, "ENTRADASAIDA", "S");
  filtra(cdsCstCofinsEntrada, "ENTRADASAIDA", "E");
  filtra(cdsCstCofinsSaida, "ENTRADASAIDA", "S");
  // The exit CFOPs are the company's list (national rows with its overrides).
  qv::ui::guarded([this] {
    // Runs before the exit filter below, since filtra skips a dataset that is not active yet.
    qv::reports::TConsulta q;
    q.ComboGridCfop(cdsCfopSaida);
  });
  filtra(cdsCfopSaida, "TIPO", "S");
  for (auto [classe, ds] : {std::pair{"TGrupo", &cdsGrupo}, {"TMarca", &cdsMarca}, {"TTags", &cdsTags}})
    qv::ui::guarded([classe, ds] {
      // Each class has a guard of its own, so the loop handles groups, brands and tags as separate
      // loads.
      auto objeto = qv::core::TRegistroClasses::CriaOuGenerica(classe);
      objeto->CriaCamposCDS(*ds, true);
      objeto->BDToClientDataset(*ds);
    });
  // Needs cdsTags filled by the loop above. Both the bulk tag box and the grid's tag column take
  // their choices from this copy.
  tags_ = lote::NomesTags(cdsTags);
}

void TForm_Cadastro_ProdutoXML::MontaGrade() {
  using T = TForm_Cadastro_ProdutoXML;
  // The order here is the default column order; a saved layout is keyed by field name, so entries
  // can be reordered without mixing up stored widths.
  static const ColunaGradeXml kColunas[] = {
      {"MARCADO", "M"},
      {"DESCRICAO", "Descrição"},
      {"CODCFOPENTRADA", "Cfop Entrada", &T::cdsCfopEntrada, "CFOP"},
      {"CODCSTENTRADA", "CST Entrada", &T::cdsCst, "CST"},
      {"ALTERADADOSENTRADA", "Altera CST entrada Via XML"},
      {"CODCFOPSAIDA", "CFOP Saída", &T::cdsCfopSaida, "CFOP"},
      {"CODCSTSAIDA", "CST Saida", &T::cdsCst, "CST"},
      {"ALIQUOTAICMS", "Aliquota"},
      {"CODCSOSN", "CSOSN", &T::cdsCsosn, "CSOSN"},
      {"CUSTO", "Custo"},
      {"PRECO", "Preço"},
      {"CODGRUPO", "Grupo", &T::cdsGrupo, "DESCRICAO"},
      {"CODUNIDADEENTRADA", "UN Entrada", &T::cdsUnidade, "UNIDADE"},
      {"CODUNIDADESAIDA", "UN Saida", &T::cdsUnidade, "UNIDADE"},
      {"CODIGOBARRAS", "C. Barras"},
      {"REFERENCIA", "Refencia"},
      {"APLICACAO", "Aplicação"},
      {"LOCALIZACAO", "Local Armazenagem"},
      {"TIPO", "Tipo", &T::cdsProdutoTipo, "TIPO"},
      {"MARKUP", "Markup"},
      {"CODCSTPISENTRADA", "Pis Entrada", &T::cdsCstPisEntrada, "CST"},
      {"CODCSTCOFINSENTRADA", "Cofins Entrada", &T::cdsCstCofinsEntrada, "CST"},
      {"PERCENTUALREDBC", "Per Red BC"},
      {"PERREDUCAOZERADA", "Red. Zerada?"},
      {"CODCSTPISSAIDA", "Pis Saida", &T::cdsCstPisSaida, "CST"},
      {"CODCSTCOFINSSAIDA", "Cofins Saida", &T::cdsCstCofinsSaida, "CST"},
      {"NATUREZARECEITA", "Nat. Receita"},
      {"CODNCM", "NCM", &T::cdsNcm, "NCM"},
      {"CODCEST", "Cest", &T::cdsCest, "CEST"},
      {"CODMARCA", "Marca", &T::cdsMarca, "DESCRICAO"},
      {"TAG", "Tags"}};
  grProdutosxmlDBTableviewProduto = new QTableView(this);
  grProdutosxmlDBTableviewProduto->setObjectName(QString::fromLatin1(kNomeGradeXml));
  modelo_ = std::make_unique<gui::DataSetTableModel>(cdsDados);
  std::vector<std::string> campos, editaveis;
  for (const auto& c : kColunas) {
    campos.emplace_back(c.campo);
    cdsDados.FieldByName(c.campo).DisplayLabel = c.titulo;
    // The description and the revenue nature change through their buttons only; the mark
    // through Space and the ribbon.
    const std::string_view campo(c.campo);
    if (campo != "DESCRICAO" && campo != "NATUREZARECEITA" && campo != "MARCADO") editaveis.emplace_back(c.campo);
  }
  modelo_->SetColunas(campos);
  modelo_->SetCamposEditaveis(editaveis);
  auto* grade = grProdutosxmlDBTableviewProduto;
  gui::LigaGrid(grade, modelo_.get());
  grade->setSelectionMode(QAbstractItemView::SingleSelection);
  grade->setSelectionBehavior(QAbstractItemView::SelectItems);
  grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::SelectedClicked);
  grade->horizontalHeader()->setSectionsMovable(true);
  // Routes the grid's key presses to eventFilter, where Space toggles the mark.
  grade->installEventFilter(this);
  for (int i = 0; i < static_cast<int>(std::size(kColunas)); ++i) {
    const auto& c = kColunas[i];
    const std::string campo = c.campo;
    // Delegates are set by the model's column number, looked up by field name rather than taken
    // from the loop counter. A field the model does not show gives a negative number and is
    // skipped.
    const int coluna = modelo_->ColunaDoCampo(campo);
    if (coluna < 0) continue;
    // Holds its own copy of the field name because the delegate outlives this loop. The list,
    // yes/no and mark columns receive this callback; the tag column and the plain text or number
    // columns do not, so editing those does not go through CampoMudou.
    auto mudou = [this, campo] { qv::ui::guarded([this, campo] { CampoMudou(campo); }); };
    const auto* m = modelo_.get();
    if (c.lista)
      grade->setItemDelegateForColumn(coluna, new lote::DelegadoListaLote(m, &(this->*c.lista), c.mostra, grade, mudou));
    else if (campo == "ALTERADADOSENTRADA" || campo == "PERREDUCAOZERADA")
      grade->setItemDelegateForColumn(coluna, new lote::DelegadoListaLote(m, nullptr, "", grade, mudou));
    else if (campo == "MARCADO")
      grade->setItemDelegateForColumn(coluna, new lote::DelegadoListaLote(m, nullptr, nullptr, grade, mudou));
    else if (campo == "TAG")
      grade->setItemDelegateForColumn(coluna, new lote::DelegadoTagsLote([this] { return tags_; }, grade));
  }
  // The buttons of the description, the reference and the revenue nature: a double click. The mark's
  // check box ticks with a click, as the space bar does, on the row clicked.
  connect(grade, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    // The index carries the logical column, which stays the same when the user drags columns
    // around, so the field is found correctly in any layout.
    const std::string campo = modelo_->CampoDaColuna(i.column());
    qv::ui::guarded([this, &campo] {
      if (campo == "DESCRICAO") EditaDescricao();
      else if (campo == "NATUREZARECEITA") EscolheNaturezaReceita();
    });
  });
  connect(grade, &QTableView::clicked, this, [this](const QModelIndex& i) {
    if (modelo_->CampoDaColuna(i.column()) != "MARCADO") return;
    qv::ui::guarded([this, &i] {
      // Model rows count from 0 and records from 1: a click on row 0 selects record 1. The record
      // is set explicitly so that the toggle lands on the clicked row.
      cdsDados.SetRecNo(i.row() + 1);
      MarcaLinha(false);
    });
  });
  grade->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* referencia = new QAction(QStringLiteral("Gerar Referência"), grade);
  connect(referencia, &QAction::triggered, this, [this] {
    qv::ui::guarded([this] {
      // GeraReferenciaLinha writes nothing unless the row is in edit, so the edit is opened first.
      // The row stays in edit afterwards, and a later step such as the save posts it.
      EditaXml(cdsDados);
      GeraReferenciaLinha();
    });
  });
  grade->addAction(referencia);
}

// ---------------------------------------------------------------- layout

std::string TForm_Cadastro_ProdutoXML::ArquivoLayout() {
  // AfterShow and GravaLayout both take the path from here, which keeps reading and writing on the
  // same file.
  return (qv::os::InstallRoot::Conf() / "Grid" / "Cadastro_ProdutoXML.ini").string();
}

// Each column's field with its place and width; a column the file does not name keeps its own.
void TForm_Cadastro_ProdutoXML::AfterShow() {
  // Set before the file is looked for, so the restore is tried once per window even when there is
  // no saved layout.
  layoutRestaurado_ = true;
  qv::os::IniFile ini{std::filesystem::path(ArquivoLayout())};
  if (!ini.Existe()) return;
  auto* cabecalho = grProdutosxmlDBTableviewProduto->horizontalHeader();
  const std::string secao = kNomeGradeXml;
  for (int logica = 0; logica < modelo_->columnCount(); ++logica) {
    const std::string campo = modelo_->CampoDaColuna(logica);
    // A default of -1 marks a missing entry. A width of 0, which is what the header reports for a
    // hidden section, is ignored as well, so a column hidden at the last save keeps its default
    // width for when it is shown again.
    const int largura = ini.ReadInteger(secao, campo + ".Width", -1);
    const int posicao = ini.ReadInteger(secao, campo + ".Index", -1);
    if (largura > 0) cabecalho->resizeSection(logica, largura);
    // moveSection works with visual positions, hence the translation of the logical index just
    // before the move; earlier moves may already have shifted this column. A position beyond the
    // present number of columns is ignored.
    if (posicao >= 0 && posicao < modelo_->columnCount())
      cabecalho->moveSection(cabecalho->visualIndex(logica), posicao);
    // A column without a Visible entry is shown.
    cabecalho->setSectionHidden(logica, !ini.ReadBool(secao, campo + ".Visible", true));
  }
  // The widths the user saved stay, wider than the grid or not.
  qv::ui::keepSectionWidths(cabecalho);
}

void TForm_Cadastro_ProdutoXML::GravaLayout() const {
  const std::filesystem::path arquivo(ArquivoLayout());
  // With an error code, create_directories reports a failure here instead of throwing. An existing
  // folder is not an error.
  std::error_code erro;
  std::filesystem::create_directories(arquivo.parent_path(), erro);
  qv::os::IniFile ini{arquivo};
  const auto* cabecalho = grProdutosxmlDBTableviewProduto->horizontalHeader();
  const std::string secao = kNomeGradeXml;
  for (int logica = 0; logica < modelo_->columnCount(); ++logica) {
    const std::string campo = modelo_->CampoDaColuna(logica);
    // Stores the place on screen, not the model index, because that is what AfterShow passes to
    // moveSection.
    ini.WriteInteger(secao, campo + ".Index", cabecalho->visualIndex(logica));
    ini.WriteInteger(secao, campo + ".Width", cabecalho->sectionSize(logica));
    ini.WriteInteger(secao, campo + ".Visible", cabecalho->isSectionHidden(logica) ? 0 : 1);
  }
  ini.Save();
}

void TForm_Cadastro_ProdutoXML::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The zero timer puts the restore off until control returns to the event loop, after this show
  // event is finished. Later shows find layoutRestaurado_ set and skip it.
  if (!layoutRestaurado_) QTimer::singleShot(0, this, [this] { qv::ui::guarded([this] { AfterShow(); }); });
  // The tag choices, rebuilt for the bulk box and the column's typing alike.
  tedtSelecaotags->clear();
  tedtSelecaotags->SetLista(tags_);
}

void TForm_Cadastro_ProdutoXML::done(int resultado) {
  // accept() and reject() both end in done(), so the column layout is stored whether the products
  // were saved or the window was cancelled.
  qv::ui::guarded([this] { GravaLayout(); });
  QDialog::done(resultado);
}

bool TForm_Cadastro_ProdutoXML::eventFilter(QObject* o, QEvent* e) {
  // While a cell is edited its editor has the keys, so Space here is the grid's.
  if (o == grProdutosxmlDBTableviewProduto && e->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
    // Uses the method's default argument, whereas the mouse click passes false to stay on its row.
    MarcaLinha();
    // Consumes the key, so the table view does not also apply its own handling of Space.
    return true;
  }
  return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- marks

void TForm_Cadastro_ProdutoXML::MarcaTodas(bool marcado) {
  if (cdsDados.IsEmpty()) return;
  // The loop moves the dataset's cursor through every row, so the user's row is remembered and
  // restored before the controls are enabled again.
  const int linha = cdsDados.RecNo();
  cdsDados.DisableControls();
  for (cdsDados.First(); !cdsDados.Eof(); cdsDados.Next()) {
    cdsDados.Edit();
    cdsDados.FieldByName("MARCADO").SetValue(Variant(marcado));
    cdsDados.Post();
  }
  cdsDados.SetRecNo(linha);
  cdsDados.EnableControls();
}

// Inverts the mark and posts it at once, together with anything else pending on the row. With
// avanca the cursor moves down, so pressing a key repeatedly can mark a run of rows.
void TForm_Cadastro_ProdutoXML::MarcaLinha(bool avanca) {
  if (cdsDados.IsEmpty()) return;
  EditaXml(cdsDados);
  cdsDados.FieldByName("MARCADO").SetValue(Variant(!cdsDados.FieldByName("MARCADO").AsBoolean()));
  cdsDados.Post();
  if (avanca) cdsDados.Next();
}

// ---------------------------------------------------------------- bulk apply

DataSet* TForm_Cadastro_ProdutoXML::ListaDoTipo(int tipo) {
  switch (tipo) {
    case kGrupo: return &cdsGrupo;
    case kCfopEntrada: return &cdsCfopEntrada;
    case kCstEntrada: case kCstSaida: return &cdsCst;
    case kCfopSaida: return &cdsCfopSaida;
    case kCsosnSaida: return &cdsCsosn;
    // One choice serves both PIS and COFINS, so only the PIS list is shown; its key goes to the
    // COFINS field too, which relies on the two tables sharing keys.
    case kCstPisCofinsSaida: return &cdsCstPisSaida;
    case kCstPisCofinsEntrada: return &cdsCstPisEntrada;
    case kTipoProduto: return &cdsProdutoTipo;
    case kUnidadeEntrada: case kUnidadeSaida: return &cdsUnidade;
    case kMarca: return &cdsMarca;
    default: return nullptr;
  }
}

void TForm_Cadastro_ProdutoXML::cbTipoPropertiesChange() {
  const int tipo = cbTipo->currentIndex();
  tedtSelecaotags->clear();
  tedtSelecaotags->setVisible(tipo == kTag);
  cblselecao->setVisible(kTiposXml[tipo].editor == EditorLote::Lista);
  // The button sits 8 pixels right of the visible editor: the list ends at 183 + 192 = 375, giving
  // 383, and the tag box ends at 183 + 392 = 575, giving 583. With no editor it takes the editors'
  // own left edge, 183.
  cxButton2->move(tipo == kGerarReferencia ? 183 : tipo == kTag ? 583 : 383, 4);
  cblselecao->clear();
  DataSet* lista = ListaDoTipo(tipo);
  // Leaves the picker empty; for a list kind, cxButton2Click then finds no choice and asks for
  // one.
  if (!lista || !lista->Active()) return;
  const char* coluna = kTiposXml[tipo].coluna;
  if (!lista->FindField(coluna)) return;
  qv::core::gui::ListaNaCaixa(cblselecao, *lista, coluna);
  cblselecao->setCurrentIndex(cblselecao->count() > 0 ? 0 : -1);
}

bool TForm_Cadastro_ProdutoXML::cxButton2Click() {
  const int tipo = cbTipo->currentIndex();
  if (tipo < 0) return false;
  // Stays empty for the reference kind, whose value is generated row by row.
  Variant valor;
  if (kTiposXml[tipo].editor == EditorLote::Lista) {
    if (cblselecao->currentIndex() < 0 || !cblselecao->currentData().isValid()) {
      gui::API::Mensagem(std::string("Informe o campo \"") + kTiposXml[tipo].texto + "\" a ser aplicado. ",
                         TMensagem::TmAdvertencia);
      return false;
    }
    // The item data holds the list row's key, while the item text is only what the user reads.
    valor = Variant(static_cast<std::int64_t>(cblselecao->currentData().toLongLong()));
  } else if (tipo == kTag) {
    // The chosen tags travel as one comma-separated text: tokens A and B become "A,B".
    valor = Variant(tedtSelecaotags->Tokens().join(u',').toStdString());
  }
  qv::ui::EsperaAberta espera("Alterando");
  // Taken before the filter goes on, because record numbers count only the visible rows while a
  // filter is active.
  const int linha = cdsDados.RecNo();
  grProdutosxmlDBTableviewProduto->setEnabled(false);
  cdsDados.DisableControls();
  try {
    // Restricts the loop to marked rows. With none marked nothing is changed and the result is
    // still true, unlike the save, where no marks means every row.
    cdsDados.SetFilter([](const qv::data::Registro& r) { return r["MARCADO"].AsBool(); });
    cdsDados.SetFiltered(true);
    for (cdsDados.First(); !cdsDados.Eof(); cdsDados.Next()) {
      cdsDados.Edit();
      AplicaNaLinha(tipo, valor);
      cdsDados.Post();
      // One reference per millisecond stamp: the next row waits for another.
      if (tipo == kGerarReferencia) QThread::msleep(200);
    }
  } catch (...) {
    // Drops the half-written row and restores the filter, the controls and the grid before passing
    // the error on. Rows posted earlier in the loop keep their new value.
    if (janelas::EmEdicao(cdsDados)) cdsDados.Cancel();
    cdsDados.SetFiltered(false);
    cdsDados.EnableControls();
    grProdutosxmlDBTableviewProduto->setEnabled(true);
    throw;
  }
  cdsDados.SetFiltered(false);
  // The saved number is valid again only now that the filter is off. An empty dataset has no row
  // to return to, hence the range test.
  if (linha > 0 && linha <= cdsDados.RecordCount()) cdsDados.SetRecNo(linha);
  cdsDados.EnableControls();
  grProdutosxmlDBTableviewProduto->setEnabled(true);
  return true;
}

void TForm_Cadastro_ProdutoXML::AplicaNaLinha(int tipo, const Variant& valor) {
  // Expects the row to be in edit already; cxButton2Click opens it before this call and posts it
  // after.
  lote::AplicaTipo(cdsDados, kTiposXml[tipo], valor);
  // Bulk values do not come from a cell editor and so do not pass through CampoMudou. These cases
  // add the follow-up that the kind needs on the row.
  switch (tipo) {
    case kCstEntrada: cdsDados.FieldByName("ALTERADADOSENTRADA").SetValue(Variant(std::string("S"))); break;
    case kCstPisCofinsSaida: ConfereNaturezaReceita(valor.AsInt64()); break;
    case kGerarReferencia: GeraReferenciaLinha(); break;
    default: break;
  }
}

std::string TForm_Cadastro_ProdutoXML::MesclaTags(std::string_view tags, std::string_view escolhidas) {
  return lote::MesclaTags(tags, escolhidas);
}

// An exit PIS/COFINS CST without any revenue nature of its own leaves none on the row.
void TForm_Cadastro_ProdutoXML::ConfereNaturezaReceita(std::int64_t cstPis) {
  if (!cdsNaturezaReceita.Active()) return;
  // The nature list is matched by CST text, not by key, so the key is translated first. A key with
  // no text leaves the row as it is.
  const auto texto = lote::TextoCstPisCofins(cdsCstPisSaida, Variant(cstPis));
  if (!texto || lote::ExisteNaturezaDoCst(cdsNaturezaReceita, *texto)) return;
  // Key and description are cleared together, so the grid never shows a nature whose key is gone.
  // The row must be in edit, which both callers ensure.
  cdsDados.FieldByName("CODNATUREZARECEITA").Clear();
  cdsDados.FieldByName("NATUREZARECEITA").Clear();
}

// ---------------------------------------------------------------- column events

void TForm_Cadastro_ProdutoXML::CampoMudou(std::string_view campo) {
  if (cdsDados.IsEmpty()) return;
  // Opens the edit on demand, so a branch that changes nothing does not start one.
  auto poe = [this](const char* nome, const Variant& v) {
    EditaXml(cdsDados);
    cdsDados.FieldByName(nome).SetValue(v);
  };
  if (campo == "CODCFOPENTRADA") {
    // Whatever the regime: the fixed-asset and use-and-consumption CFOPs set the type and take no
    // credit.
    if (const auto e = regras::EfeitoCfopEntradaLucroReal(ChaveXml(cdsDados, "CODCFOPENTRADA"))) {
      // The type and the entry CST are written only when the rule supplies them; the PIS and
      // COFINS entry CSTs are both set to the same key whenever the CFOP has an effect.
      if (e->tipo) poe("TIPO", Variant(static_cast<std::int64_t>(*e->tipo)));
      if (e->cstEntrada) poe("CODCSTENTRADA", Variant(static_cast<std::int64_t>(*e->cstEntrada)));
      poe("CODCSTPISENTRADA", Variant(static_cast<std::int64_t>(e->cstPisCofinsEntrada)));
      poe("CODCSTCOFINSENTRADA", Variant(static_cast<std::int64_t>(e->cstPisCofinsEntrada)));
    }
  } else if (campo == "CODCSTENTRADA") {
    // Records that the entry CST was set by hand; ValidaLinha passes this flag to the check of the
    // entry CFOP against the CST.
    poe("ALTERADADOSENTRADA", Variant(std::string("S")));
  } else if (campo.starts_with("CODCSTPIS") || campo.starts_with("CODCSTCOFINS")) {
    EditaXml(cdsDados);
    if (lote::EspelhaPisCofins(cdsDados, campo)) ConfereNaturezaReceita(cdsDados.FieldByName(campo).AsInteger());
  }
  // Runs for every field, including those without a branch above, so the edited cell and its side
  // effects are posted together.
  if (janelas::EmEdicao(cdsDados)) cdsDados.Post();
}

void TForm_Cadastro_ProdutoXML::GeraReferenciaLinha() {
  if (!janelas::EmEdicao(cdsDados)) return;
  // The clock is read once, so date and time belong to the same instant even around midnight.
  const QDateTime agora = QDateTime::currentDateTime();
  const QDate d = agora.date();
  const QTime t = agora.time();
  cdsDados.FieldByName("REFERENCIA").SetValue(Variant(
      regras::GeraReferencia(d.day(), d.month(), d.year(), t.minute(), t.second(), t.msec())));
}

void TForm_Cadastro_ProdutoXML::EditaDescricao() {
  if (cdsDados.IsEmpty()) return;
  QString texto = QString::fromUtf8(cdsDados.FieldByName("DESCRICAO").AsString());
  for (;;) {
    // Each round starts again from the stored description, so a refused blank answer does not
    // replace it in the dialog.
    QString resposta = texto;
    if (!qv::ui::service().input(QStringLiteral("Descrição do Produto"), QStringLiteral("Descrição"), resposta))
      return;
    // Trimming comes before the empty test: " arroz " is stored as "ARROZ", while an answer of
    // spaces alone becomes empty, brings the warning and is asked again.
    resposta = resposta.trimmed().toUpper();
    if (!resposta.isEmpty()) {
      EditaXml(cdsDados);
      cdsDados.FieldByName("DESCRICAO").SetValue(Variant(resposta.toStdString()));
      cdsDados.Post();
      return;
    }
    gui::API::Mensagem("Nome inválido", TMensagem::TmAviso);
  }
}

void TForm_Cadastro_ProdutoXML::EscolheNaturezaReceita() {
  if (cdsDados.IsEmpty() || cdsDados.FieldByName("CODCSTCOFINSSAIDA").IsNull()) return;
  // The COFINS key is looked up in the exit PIS list, so this depends on both tables using the
  // same keys for the same CST.
  const auto cst = lote::TextoCstPisCofins(cdsCstPisSaida, cdsDados.FieldByName("CODCSTCOFINSSAIDA").Value());
  if (!cst) return;
  const std::string texto = *cst;
  DataSet naturezas;
  // Works on a copy, so the filter for this CST does not narrow cdsNaturezaReceita, which
  // ConfereNaturezaReceita searches for other CSTs.
  naturezas.CopyFrom(cdsNaturezaReceita, true);
  naturezas.SetFilter([texto](const qv::data::Registro& r) { return r["CSTPISCOFINS"].AsString() == texto; });
  naturezas.SetFiltered(true);
  if (naturezas.IsEmpty()) return;
  auto objeto = qv::core::TRegistroClasses::CriaOuGenerica("TNaturezareceita");
  // The search object gets the same CST restriction as the local rows, which keeps both sources of
  // the search in agreement.
  objeto->SetFiltro("CSTPISCOFINS", qv::core::tcIgual, Variant(texto), {}, true);
  auto escolha = gui::TPesquisa::PesquisaClasse(std::move(objeto), &naturezas);
  EditaXml(cdsDados);
  if (escolha) {
    cdsDados.FieldByName("CODNATUREZARECEITA").SetValue(escolha->GetCampo("CODIGO"));
    cdsDados.FieldByName("NATUREZARECEITA").SetValue(escolha->GetCampo("DESCRICAO"));
  } else {
    // Leaving the search without a choice removes the nature the row had.
    cdsDados.FieldByName("CODNATUREZARECEITA").Clear();
    cdsDados.FieldByName("NATUREZARECEITA").Clear();
  }
  cdsDados.Post();
}

// ---------------------------------------------------------------- save

std::pair<std::string, int> TForm_Cadastro_ProdutoXML::ValidaLinha() {
  // Checks the current row and returns the first failure as text and message kind; an empty text
  // means that the row passed. The order of the tests therefore decides which message the user
  // sees first.
  const auto chave = [this](const char* campo) { return ChaveXml(cdsDados, campo); };
  const int aviso = static_cast<int>(TMensagem::TmAviso), erro = static_cast<int>(TMensagem::TmErro);
  // These two regimes are checked by PIS/COFINS and ICMS CST. The Simples Nacional branch asks for
  // the CSOSN alone: with CODCSOSN at 0 the row is refused before its units are looked at.
  if (RegimeTributario == 1 || RegimeTributario == 2) {
    if ((regras::CstPedeNaturezaReceita(chave("CODCSTPISSAIDA")) ||
         regras::CstPedeNaturezaReceita(chave("CODCSTCOFINSSAIDA"))) &&
        cdsDados.FieldByName("CODNATUREZARECEITA").IsNull())
      return {"Preencha a natureza da receita!", aviso};
    // A reduction CST needs a percentage and a zeroed-reduction flag that agree; ReducaoValida
    // judges the two together.
    if (regras::CstComReducao(chave("CODCSTSAIDA")) &&
        !regras::ReducaoValida(cdsDados.FieldByName("PERCENTUALREDBC").AsFloat(),
                               cdsDados.FieldByName("PERREDUCAOZERADA").AsString()))
      return {"CST de redução de base de calculo porém com valor de redução base de calculo inválido. !", aviso};
    if (chave("CODCSTPISSAIDA") == 0 || chave("CODCSTCOFINSSAIDA") == 0)
      return {"Favor lançar cst de pis e cofins saída. ", erro};
    // Tests the company's regime, not the session's, so the entry CSTs are demanded only from a
    // company under Lucro Real.
    if (RegimeEmpresa == regras::kLucroReal && (chave("CODCSTPISENTRADA") == 0 || chave("CODCSTCOFINSENTRADA") == 0))
      return {"Favor lançar cst de pis e cofins entrada. ", erro};
  } else if (RegimeTributario == regras::kSimplesNacional && chave("CODCSOSN") == 0) {
    return {"Existe produto sem csosn preenchido!", static_cast<int>(TMensagem::TmAdvertencia)};
  }
  // Locate moves the cursor, so it runs on a copy and leaves the list used by the unit columns and
  // the bulk picker where it was. A key absent from the list is refused.
  DataSet unidades;
  unidades.CopyFrom(cdsUnidade, true);
  if (!unidades.Locate("CODIGO", {cdsDados.FieldByName("CODUNIDADEENTRADA").Value()}))
    return {"Favor lançar unidade de medida de entrada. ", erro};
  if (!unidades.Locate("CODIGO", {cdsDados.FieldByName("CODUNIDADESAIDA").Value()}))
    return {"Favor lançar unidade de medida de saída. ", erro};
  // The exit CFOP is tested first; the entry combination is looked at only when the exit one
  // raises no message.
  std::string m = regras::CombinacaoCfopSaida(RegimeTributario, chave("CODCFOPSAIDA"), chave("CODCSOSN"),
                                              chave("CODCSTSAIDA"), regras::TextoCombinacao::CadastroLote);
  if (m.empty())
    m = regras::CombinacaoCfopEntrada(cdsDados.FieldByName("ALTERADADOSENTRADA").AsString(), chave("CODCFOPENTRADA"),
                                      chave("CODCSTENTRADA"), regras::TextoCombinacao::CadastroLote);
  if (!m.empty()) return {m, erro};
  return {};
}

// With rows marked ("M"), "Salvar" checks and registers those only; with none marked, every row.
bool TForm_Cadastro_ProdutoXML::SoMarcadas() const {
  // Scans a copy, so the current row of cdsDados does not move and the method can stay const.
  DataSet copia;
  copia.CopyFrom(cdsDados, true);
  for (copia.First(); !copia.Eof(); copia.Next())
    if (copia.FieldByName("MARCADO").AsBoolean()) return true;
  return false;
}

bool TForm_Cadastro_ProdutoXML::ASalvar(bool soMarcadas) const {
  // Judges the row the cursor is on. Of five rows with two marked, those two pass; with none
  // marked, all five do. Callers work out soMarcadas once before their loop, since SoMarcadas
  // copies the whole dataset.
  return !soMarcadas || cdsDados.FieldByName("MARCADO").AsBoolean();
}

bool TForm_Cadastro_ProdutoXML::ValidaDados() {
  // A cell still being edited is posted first, so the checks see what the user typed.
  if (janelas::EmEdicao(cdsDados)) cdsDados.Post();
  std::pair<std::string, int> falha;
  // Records count from 1, so 0 can stand for "no failure".
  int linhaFalha = 0;
  const bool soMarcadas = SoMarcadas();
  cdsDados.DisableControls();
  for (cdsDados.First(); !cdsDados.Eof(); cdsDados.Next()) {
    if (!ASalvar(soMarcadas)) continue;
    falha = ValidaLinha();
    if (!falha.first.empty()) {
      linhaFalha = cdsDados.RecNo();
      break;
    }
  }
  cdsDados.EnableControls();
  if (linhaFalha == 0) return true;
  // Moved after the controls are enabled again, so the grid can follow to the refused row before
  // the message appears.
  cdsDados.SetRecNo(linhaFalha);
  gui::API::Mensagem(falha.first, static_cast<TMensagem>(falha.second));
  return false;
}

bool TForm_Cadastro_ProdutoXML::btnSalvarClick() {
  if (janelas::EmEdicao(cdsDados)) cdsDados.Post();
  if (cdsDados.IsEmpty() || !ValidaDados()) return false;
  const bool soMarcadas = SoMarcadas();

  // 2. The missing keys in one block, in row order; they stay on the rows if the save fails, so
  // a second save reuses them.
  {
    qv::ui::EsperaAberta espera("Gerando código interno dos produtos.");
    std::vector<int> semChave;
    // Only the record numbers are gathered here, because the number of keys must be known before
    // the block is requested. Rows that already have a positive CODIGO keep it.
    for (cdsDados.First(); !cdsDados.Eof(); cdsDados.Next())
      if (ASalvar(soMarcadas) && cdsDados.FieldByName("CODIGO").AsInteger() <= 0) semChave.push_back(cdsDados.RecNo());
    if (!semChave.empty()) {
      const auto chaves = TProduto().PegaFaixaGenerator(static_cast<int>(semChave.size()));
      // Pairs rows and keys by position: if records 2 and 3 lack a key and the block is 50, 51,
      // record 2 gets 50 and record 3 gets 51. A shorter block or a key that is not positive
      // leaves its row without one.
      for (std::size_t i = 0; i < semChave.size() && i < chaves.size(); ++i) {
        if (chaves[i] <= 0) continue;
        cdsDados.SetRecNo(semChave[i]);
        cdsDados.Edit();
        cdsDados.FieldByName("CODIGO").SetValue(Variant(chaves[i]));
        cdsDados.Post();
      }
    }
  }

  // 3. One batch: every product or none.
  qv::ui::EsperaAberta espera("Cadastrando Produtos.");
  std::string descricao;
  try {
    qv::core::EmLote(
        "TProduto",
        [&] {
          for (cdsDados.First(); !cdsDados.Eof(); cdsDados.Next()) {
            if (!ASalvar(soMarcadas)) continue;
            // Remembered before the insert, so that an error raised by this row can name its
            // product.
            descricao = cdsDados.FieldByName("DESCRICAO").AsString();
            // A new object per row keeps values of the previous product from carrying over.
            TProduto produto;
            produto.ClientDatasetToObjeto(cdsDados);
            produto.Insere();
          }
          descricao.clear();
        },
        qv::core::AppError("Falha ao gravar os produtos."));
  } catch (const qv::core::SilentAbort&) {
    // Ends without a message and leaves the dialog open with its rows.
    return false;
  } catch (const std::exception& e) {
    const auto* app = dynamic_cast<const qv::core::AppError*>(&e);
    // An application error brings its own message, plus the detail on a second line when there is
    // one; other exceptions give their plain text.
    std::string texto = app ? app->Mensagem() + (app->Detalhe().empty() ? "" : "\r\n" + app->Detalhe()) : e.what();
    // A refusal met only at the commit names no product: the server answers for the batch.
    gui::API::Mensagem((descricao.empty() ? "Produtos não cadastrados." : "Produto " + descricao) + "\r\n" + texto,
                       TMensagem::TmErro);
    return false;
  }
  // Reached only when the whole batch went through. After a failure the window stays open, so the
  // user can correct the rows and save again.
  accept();
  return true;
}

// Inserts nothing; reject() still passes through done(), so the column layout is kept.
void TForm_Cadastro_ProdutoXML::btnCancelarClick() { reject(); }

}  // namespace qv::registers
