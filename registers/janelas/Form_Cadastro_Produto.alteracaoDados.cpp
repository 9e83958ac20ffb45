// The product window's bulk data page "Alterar Dados": every product of the search result in an
// editable grid; one kind of data and one value applied to the marked rows; "Atualizar" writes
// each changed row against the row as loaded (only the columns that differ) in one batch.
#include "registers/janelas/Form_Cadastro_Produto.h"

#include <QComboBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>

#include "app/sessao/DMAuxiliares.h"
#include "core/base/Erros.h"
#include "core/base/Log.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/data/Lote.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/ListasCadastro.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/TokenEdit.h"
#include "core/net/Sessao.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "registers/Produto.h"
#include "registers/ProdutoRegras.h"
#include "registers/janelas/AlteracaoProdutoLote.h"
#include "registers/janelas/JanelasCadastro.h"
#include "registers/janelas/ProdutoStatusUseCase.h"
#include "reports/Consulta.h"

namespace qv::registers {

using qv::core::AppError;
using qv::core::Variant;
using qv::data::DataSet;
namespace gui = qv::core::gui;
using lote::EditorLote;

namespace alteracao_dados_detail {

// The values double as indexes into kTipos and as the rows of the cbTipo combo, so all three must
// keep one order. kAtivar, for example, is 11 and kTipos[11] is the "ATIVAR" entry. A new kind
// needs its enumerator and its table entry at the same position, or the page would apply one
// kind's value to another kind's column.
enum TipoAlteracao {
  kGrupo, kCfopEntrada, kCstEntrada, kCfopSaida, kCstSaida, kCsosnSaida, kCstPisCofinsSaida, kCstPisCofinsEntrada,
  kTipoProduto, kUnidadeEntrada, kUnidadeSaida, kAtivar, kAliquota, kDescontoMaximo, kAcrescimoMinimo,
  kQuantMinima, kNcm, kMarca, kTags, kNatReceita, kSetor, kUsaBalanca, kVendaOnline, kCbenef
};

// The kinds of "Tipo", in the list's order.
constexpr lote::TipoAlteracaoLote kTipos[] = {
    lote::kLoteGrupo,
    lote::kLoteCfopEntrada,
    lote::kLoteCstEntrada,
    lote::kLoteCfopSaida,
    lote::kLoteCstSaida,
    lote::kLoteCsosnSaida,
    {"CST PIS/COFINS SAÍDA", EditorLote::Lista, "CST", "CODCSTPISSAIDA", "CODCSTCOFINSSAIDA"},
    {"CST PIS/COFINS ENTRADA", EditorLote::Lista, "CST", "CODCSTPISENTRADA", "CODCSTCOFINSENTRADA"},
    lote::kLoteTipoProduto,
    lote::kLoteUnidadeEntrada,
    lote::kLoteUnidadeSaida,
    {"ATIVAR", EditorLote::Lista, "DESCRICAO", nullptr, nullptr, "FLAG"},
    {"ALIQUOTA", EditorLote::Lista, "VALOR", "ALIQUOTAICMS", nullptr, "VALOR"},
    {"DESCONTO MÁXIMO", EditorLote::Numero, nullptr, "PERCDESCMXM"},
    {"ACRÉSCIMO MÍNIMO", EditorLote::Numero, nullptr, "PERCACRECMXM"},
    {"QUANT. MÍNIMA", EditorLote::Numero, nullptr, "QUANTIDADEMINIMA"},
    {"NCM", EditorLote::Lista, "NCM", "CODNCM"},
    lote::kLoteMarca,
    {"TAGS", EditorLote::Tags, nullptr, "TAG"},
    {"NAT. RECEITA", EditorLote::Lista, "NATUREZARECEITA", nullptr},
    {"SETOR", EditorLote::Lista, "DESCRICAO", "CODSETOR"},
    {"USA BALANÇA", EditorLote::Lista, "DESCRICAO", "BALANCA", nullptr, "FLAG"},
    {"VENDA ONLINE", EditorLote::Lista, "DESCRICAO", "VENDAONLINE", nullptr, "FLAG"},
    {"CBENEF", EditorLote::Texto, nullptr, "CODBENEFFISCAL"}};

// ICMS rates offered when the kind is "ALIQUOTA". The combo shows the number as text and carries
// the double as its data, which is what gets written to ALIQUOTAICMS.
constexpr double kAliquotas[] = {0, 4, 7, 12, 17, 18, 20, 25};

// Kept in erroNaturezaAlteracao_ while the rows are walked and shown once at the end, so a run
// with many refused products gives a single message.
constexpr const char* kNaturezaRecusada =
    "A natureza de receita só pode ser aplicada no(s) produto(s) que contém um dos seguintes CST de COFINS e PIS "
    "04,05,06,07,08 ou 09.";

// The grid's model: a typed cell runs the window's rule for its column once it is posted.
class ModeloAlteracaoDados : public gui::DataSetTableModel {
 public:
  // The model works on the window's own dataset by reference, and the callback is how an edited
  // cell reaches CelulaAlteracaoMudou.
  ModeloAlteracaoDados(qv::data::DataSet& ds, std::function<void(const std::string&)> mudou)
      : gui::DataSetTableModel(ds), mudou_(std::move(mudou)) {}
  // The callback runs only when the base class accepted the value. A refused cell therefore
  // neither marks its row as changed nor touches the columns that depend on it. Only edits that
  // come through the grid pass here; values set straight on the dataset do not, so the rule can
  // write other fields without calling itself again.
  bool setData(const QModelIndex& indice, const QVariant& valor, int papel) override {
    const std::string campo = CampoDaColuna(indice.column());
    if (!gui::DataSetTableModel::setData(indice, valor, papel)) return false;
    mudou_(campo);
    return true;
  }

 private:
  std::function<void(const std::string&)> mudou_;
};

// "ALTERADO" as the grid's first column: "Sim" once the row was changed.
class DelegadoAlterado : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Only the painted text and colour change; the field keeps its "S" or "N", which is what the
  // saving step tests. Anything other than "S" is painted as "Não", in grey instead of green.
  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const bool sim = indice.data(Qt::DisplayRole).toString() == QStringLiteral("S");
    opcao->text = sim ? QStringLiteral("Sim") : QStringLiteral("Não");
    opcao->palette.setColor(QPalette::Text, sim ? QColor(0, 128, 0) : QColor(128, 128, 128));
  }
};

// Opens an edit only when none is open. The cell and apply rules call one another on the same row,
// so a helper may find the row already in edit, and this lets it write without caring who began
// the edit. It never posts; that stays with the caller.
void Edita(DataSet& ds) {
  if (!janelas::EmEdicao(ds)) ds.Edit();
}

}  // namespace alteracao_dados_detail

using namespace alteracao_dados_detail;

// Builds the page in dependent steps: the dataset's fields first, then the filtered lists, the
// widgets, the model over the dataset, the delegates that need the model's column numbers, and
// last the signals. The rows come later, from CarregaDadosAlteracaoDados. The window's CST lists
// must already be open here, because their entry and exit copies are taken at once.
void TForm_Cadastro_Produto::CriaAlteracaoDados() {
  using qv::core::ftFloat;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // The fields in the loading query's order (it fills them by position), then the window's own.
  janelas::DefineGrade(cdsalteracaodados, {{"CODIGO", ftInteger, 0, "Código interno", false},
                                           {"CODIGOEXTERNO", ftInteger, 0, "Código"},
                                           {"DESCRICAO", ftString, 120, "Descrição"},
                                           {"CODCFOPENTRADA", ftInteger, 0, "Cfop Ent."},
                                           {"CODORIGEMCSTENTRADA", ftInteger, 0, "Orig. Cst Ent."},
                                           {"CODCSTENTRADA", ftInteger, 0, "Cst Ent."},
                                           {"CODCFOPSAIDA", ftInteger, 0, "Cfop Sai."},
                                           {"CODORIGEMCSTSAIDA", ftInteger, 0, "Orig. Cst Sai."},
                                           {"CODCSTSAIDA", ftInteger, 0, "Cst Sai."},
                                           {"ALIQUOTAICMS", ftFloat, 0, "Aliq. Icms"},
                                           {"CODCSOSN", ftInteger, 0, "Csosn"},
                                           {"CUSTO", ftFloat, 0, "Vl. Custo"},
                                           {"PRECO", ftFloat, 0, "Vl. Venda"},
                                           {"MARKUP", ftFloat, 0, "Markup", false},
                                           {"CODGRUPO", ftInteger, 0, "Grupo"},
                                           {"CODUNIDADEENTRADA", ftInteger, 0, "Uni. Ent."},
                                           {"CODUNIDADESAIDA", ftInteger, 0, "Unit. Sai."},
                                           {"CODIGOBARRAS", ftString, 15, "Código Barras"},
                                           {"TIPO", ftInteger, 0, "Tipo"},
                                           {"CODCSTPISENTRADA", ftInteger, 0, "Cst Pis Ent."},
                                           {"CODCSTCOFINSENTRADA", ftInteger, 0, "Cst Cofins Ent."},
                                           {"PERCENTUALREDBC", ftFloat, 0, "Percent. Red. Bc."},
                                           {"CODCSTPISSAIDA", ftInteger, 0, "Cst Pis Sai."},
                                           {"CODCSTCOFINSSAIDA", ftInteger, 0, "Cst Cofins Sai."},
                                           {"CODNCM", ftInteger, 0, "Ncm"},
                                           {"ATIVO", ftString, 1, "Ativo"},
                                           {"CODCEST", ftInteger, 0, "Cest"},
                                           {"REFERENCIA", ftString, 60, "Referência"},
                                           {"VALORLUCROBRUTO", ftFloat, 0, "Lucro Bruto", false},
                                           {"QUANTIDADEATUAL", ftFloat, 0, "Quant. Atual"},
                                           {"LOCALIZACAO", ftString, 40, "Local Armazenagem"},
                                           {"PERCACRECMXM", ftFloat, 0, "Acréscimo Mínimo %"},
                                           {"PERCDESCMXM", ftFloat, 0, "Desconto Máximo %"},
                                           {"APLICACAO", ftString, 200, "Aplicação"},
                                           {"CODNATUREZARECEITA", ftInteger, 0, "Cód. Nat. Receita", false},
                                           {"CODSUBGRUPO", ftInteger, 0, "SubGrupo"},
                                           {"QUANTIDADEMINIMA", ftFloat, 0, "Quant. Mínima"},
                                           {"CODMARCA", ftInteger, 0, "Marca"},
                                           {"TAG", ftString, 200, "Tags"},
                                           {"CODSETOR", ftInteger, 0, "Setor"},
                                           {"BALANCA", ftString, 1, "Usa Balança"},
                                           {"VENDAONLINE", ftString, 1, "Venda Online"},
                                           {"CODBENEFFISCAL", ftString, 10, "cBenef"},
                                           {"ALTERADO", ftString, 1, "Alterado"},
                                           {"NATUREZARECEITA", ftString, 3, "Nat. Receita"}});
  cdsalteracaodados.FieldByName("QUANTIDADEATUAL").DisplayFormat = "#,##0.00";
  for (const char* c : {"CUSTO", "PRECO"}) cdsalteracaodados.FieldByName(c).Currency = true;
  // Rows are ordered by the external code. That column is not editable in the grid, so typing in a
  // row does not change the key it is sorted by.
  cdsalteracaodados.SetIndexFieldNames("CODIGOEXTERNO");

  // The lists behind the editors: the window's (its own ones read with the window's lists).
  auto direcao = [](const DataSet& de, DataSet& para, const char* sentido) {
    // A source list that is not open leaves its copy untouched, and the column or combo that uses
    // the copy then has nothing to offer.
    if (!de.Active()) return;
    // The filter goes on a copy because the source list is shared with the rest of the window,
    // which needs both directions. One source gives two copies here, one for "E" and one for "S".
    para.CopyFrom(de, true);
    if (!para.FindField("ENTRADASAIDA")) return;
    // The direction is captured by value because the filter runs long after this lambda has
    // returned. The pointer stays valid since the callers pass string literals.
    para.SetFilter([sentido](const qv::data::Registro& r) { return r["ENTRADASAIDA"].AsString() == sentido; });
    para.SetFiltered(true);
  };
  direcao(cdsCstPis, cdsAltCstPisEntrada, "E");
  direcao(cdsCstPis, cdsAltCstPisSaida, "S");
  direcao(cdsCstCofins, cdsAltCstCofinsEntrada, "E");
  direcao(cdsCstCofins, cdsAltCstCofinsSaida, "S");

  tsalteradados = new QWidget;
  tsalteradados->setObjectName(QStringLiteral("tsalteradados"));
  const int indice = PageControl()->addTab(tsalteradados, QStringLiteral("Alterar Dados"));
  // The tab's header stays hidden, so the user cannot reach an unloaded page by clicking it.
  // CarregaDadosAlteracaoDados brings the page forward with setCurrentWidget once the rows are in.
  PageControl()->setTabVisible(indice, false);
  auto* v = new QVBoxLayout(tsalteradados);
  auto* painel = new QGroupBox(QStringLiteral("Dados para auxiliar alterações"), tsalteradados);
  painel->setObjectName(QStringLiteral("gbSelecao"));
  auto* linha = new QHBoxLayout(painel);
  linha->addWidget(new QLabel(QStringLiteral("Tipo"), painel));
  cbTipo = new QComboBox(painel);
  cbTipo->setObjectName(QStringLiteral("cbTipo"));
  for (const auto& t : kTipos) cbTipo->addItem(QString::fromUtf8(t.texto));
  cbTipo->setMinimumContentsLength(18);
  linha->addWidget(cbTipo);
  cblselecao = new QComboBox(painel);
  cblselecao->setObjectName(QStringLiteral("cblselecao"));
  cblselecao->setMinimumContentsLength(20);
  cblselecao2 = new QComboBox(painel);
  cblselecao2->setObjectName(QStringLiteral("cblselecao2"));
  cblselecao2->setMinimumContentsLength(16);
  cblselecaoSpin = new QDoubleSpinBox(painel);
  cblselecaoSpin->setObjectName(QStringLiteral("cblselecaoSpin"));
  // One spin box serves the three numeric kinds: maximum discount, minimum surcharge and minimum
  // quantity. Negative values cannot be entered, and values are held to two decimals.
  cblselecaoSpin->setRange(0, 999999999);
  cblselecaoSpin->setDecimals(2);
  tedtSelecaotags = new gui::TTokenEdit(painel);
  tedtSelecaotags->setObjectName(QStringLiteral("tedtSelecaotags"));
  tedtSelecaotags->setMinimumWidth(220);
  edtSelecao = new QLineEdit(painel);
  edtSelecao->setObjectName(QStringLiteral("edtSelecao"));
  // Ten characters is also the size of CODBENEFFISCAL, the field this box is applied to.
  edtSelecao->setMaxLength(10);
  janelas::Maiusculas(edtSelecao);
  // All the value editors share one row of the layout; cbTipoPropertiesChange then shows only
  // those that suit the chosen kind.
  for (QWidget* w : std::initializer_list<QWidget*>{cblselecao, cblselecao2, cblselecaoSpin, tedtSelecaotags, edtSelecao})
    linha->addWidget(w);
  btnAplicarSelecionados = janelas::Botao(painel, linha, "btnAplicarSelecionados", "Aplicar a todos Selecionados");
  btnLimpaTags = janelas::Botao(painel, linha, "btnLimpaTags", "Limpar Tags");
  btnGeraReferencia = janelas::Botao(painel, linha, "btnGeraReferencia", "Gerar Referência dos Selecionados");
  linha->addStretch(1);
  v->addWidget(painel);

  gralteradados = new QTableView(tsalteradados);
  gralteradados->setObjectName(QStringLiteral("gralteradados"));
  // The rule is called through guarded, as the button handlers are, because it starts inside a Qt
  // event and Qt does not support exceptions travelling through its event loop.
  modeloAlteracaoDados_ = std::make_unique<ModeloAlteracaoDados>(
      cdsalteracaodados, [this](const std::string& campo) { qv::ui::guarded([&] { CelulaAlteracaoMudou(campo); }); });
  // Four fields of the dataset are left out of the grid: CODIGO, MARKUP, VALORLUCROBRUTO and
  // CODNATUREZARECEITA. They still matter: CODIGO identifies the marked rows, and the others are
  // filled by the rules when a visible column changes.
  modeloAlteracaoDados_->SetColunas({"ALTERADO", "CODIGOEXTERNO", "DESCRICAO", "CODCFOPENTRADA", "CODORIGEMCSTENTRADA",
                                     "CODCSTENTRADA", "CODCFOPSAIDA", "CODORIGEMCSTSAIDA", "CODCSTSAIDA",
                                     "ALIQUOTAICMS", "CODCSOSN", "CUSTO", "PRECO", "CODGRUPO", "CODSUBGRUPO",
                                     "CODUNIDADEENTRADA", "CODUNIDADESAIDA", "CODIGOBARRAS", "TIPO",
                                     "CODCSTPISENTRADA", "CODCSTCOFINSENTRADA", "PERCENTUALREDBC", "CODCSTPISSAIDA",
                                     "CODCSTCOFINSSAIDA", "NATUREZARECEITA", "CODNCM", "ATIVO", "CODCEST",
                                     "REFERENCIA", "QUANTIDADEATUAL", "LOCALIZACAO", "PERCACRECMXM", "PERCDESCMXM",
                                     "APLICACAO", "QUANTIDADEMINIMA", "CODMARCA", "TAG", "CODSETOR", "BALANCA",
                                     "VENDAONLINE", "CODBENEFFISCAL"});
  // Of the columns shown, ALTERADO, CODIGOEXTERNO, QUANTIDADEATUAL and NATUREZARECEITA are missing
  // here and so cannot be typed into. The nature of revenue is changed by a double click, which
  // opens a search, because its key and its visible code must be written together.
  modeloAlteracaoDados_->SetCamposEditaveis(
      {"DESCRICAO", "CODCFOPENTRADA", "CODORIGEMCSTENTRADA", "CODCSTENTRADA", "CODCFOPSAIDA", "CODORIGEMCSTSAIDA",
       "CODCSTSAIDA", "ALIQUOTAICMS", "CODCSOSN", "CUSTO", "PRECO", "CODGRUPO", "CODSUBGRUPO", "CODUNIDADEENTRADA",
       "CODUNIDADESAIDA", "CODIGOBARRAS", "TIPO", "CODCSTPISENTRADA", "CODCSTCOFINSENTRADA", "PERCENTUALREDBC",
       "CODCSTPISSAIDA", "CODCSTCOFINSSAIDA", "CODNCM", "ATIVO", "CODCEST", "REFERENCIA", "LOCALIZACAO",
       "PERCACRECMXM", "PERCDESCMXM", "APLICACAO", "QUANTIDADEMINIMA", "CODMARCA", "TAG", "CODSETOR", "BALANCA",
       "VENDAONLINE", "CODBENEFFISCAL"});
  gui::LigaGrid(gralteradados, modeloAlteracaoDados_.get());
  // Marks are the grid's selection: several rows, kept when the grid loses focus, and not moved by
  // the page's own walks over the rows.
  QObject::disconnect(modeloAlteracaoDados_.get(), &gui::DataSetTableModel::linhaAtualMudou, gralteradados, nullptr);
  // In this mode a click toggles a row and leaves the others marked, with no modifier key.
  gralteradados->setSelectionMode(QAbstractItemView::MultiSelection);
  // Editing needs a double click or the platform's edit key, so that a single click can be used
  // purely to mark rows.
  gralteradados->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  const auto* m = modeloAlteracaoDados_.get();
  // Ties a grid column, which stores a key, to the list that key belongs to and to the list's
  // column whose text is shown in its place.
  struct ColunaLista {
    const char* campo;
    const DataSet* lista;
    const char* mostra;
  };
  // The delegates keep pointers to these datasets, so the datasets must live as long as the grid;
  // they are members of the window. The PIS/COFINS columns point to the copies filtered by
  // direction, so an entry column offers no exit code.
  const ColunaLista listas[] = {
      {"CODCFOPENTRADA", &cdsCfopEntrada, "CFOP"},      {"CODORIGEMCSTENTRADA", &cdsCstOrigem, "ORIGEM"},
      {"CODCSTENTRADA", &cdsCst, "CST"},                {"CODCFOPSAIDA", &cdsCfopSaida, "CFOP"},
      {"CODORIGEMCSTSAIDA", &cdsCstOrigem, "ORIGEM"},   {"CODCSTSAIDA", &cdsCst, "CST"},
      {"CODCSOSN", &cdsCsosn, "CSOSN"},                 {"CODGRUPO", &cdsAltGrupo, "DESCRICAO"},
      {"CODSUBGRUPO", &cdsAltSubGrupo, "DESCRICAO"},    {"CODUNIDADEENTRADA", &cdsUnidade, "UNIDADE"},
      {"CODUNIDADESAIDA", &cdsUnidade, "UNIDADE"},      {"TIPO", &cdsProdutoTipo, "DESCRICAO"},
      {"CODCSTPISENTRADA", &cdsAltCstPisEntrada, "CST"}, {"CODCSTCOFINSENTRADA", &cdsAltCstCofinsEntrada, "CST"},
      {"CODCSTPISSAIDA", &cdsAltCstPisSaida, "CST"},     {"CODCSTCOFINSSAIDA", &cdsAltCstCofinsSaida, "CST"},
      {"CODNCM", &cdsNcm, "NCM"},                        {"CODCEST", &cdsCest, "CEST"},
      {"CODMARCA", &cdsAltMarca, "DESCRICAO"},           {"CODSETOR", &cdsAltSetor, "DESCRICAO"}};
  for (const auto& c : listas) {
    // The grid is passed as the delegate's parent because a view does not take ownership of its
    // delegates; as a child, each one is deleted together with the grid.
    auto* d = new lote::DelegadoListaLote(m, c.lista, c.mostra, gralteradados);
    // The subgroups offered are the row's group's.
    if (std::string_view(c.campo) == "CODSUBGRUPO")
      d->SetFiltroEditor([m](const qv::data::Registro& r, const QModelIndex& i) {
        // The row's group is read from the model each time the filter runs, not when the delegate
        // is built, so a group changed in the meantime is the one that counts.
        return r["CODGRUPO"].AsInt64() == m->Valor(i.row(), "CODGRUPO").AsInt64();
      });
    gralteradados->setItemDelegateForColumn(m->ColunaDoCampo(c.campo), d);
  }
  for (const char* c : {"ATIVO", "BALANCA", "VENDAONLINE"})
    gralteradados->setItemDelegateForColumn(m->ColunaDoCampo(c),
                                            new lote::DelegadoListaLote(m, nullptr, "", gralteradados, {}, true));
  gralteradados->setItemDelegateForColumn(m->ColunaDoCampo("ALTERADO"), new DelegadoAlterado(gralteradados));
  gralteradados->setItemDelegateForColumn(
      m->ColunaDoCampo("TAG"), new lote::DelegadoTagsLote([this] { return lote::NomesTags(cdsTags); }, gralteradados));
  gralteradados->setColumnHidden(m->ColunaDoCampo("CODIGOEXTERNO"), false);
  // This double click is the only way to edit the nature on a single row, the column being
  // read-only to the model. Double clicks on other columns are left to the normal cell editor.
  connect(gralteradados, &QTableView::doubleClicked, this, [this, m](const QModelIndex& i) {
    if (m->CampoDaColuna(i.column()) == "NATUREZARECEITA") qv::ui::guarded([this] { PesquisaNaturezaReceitaAlteracao(); });
  });
  v->addWidget(gralteradados, 1);

  auto* faixa = Barra(1)->parentWidget();
  bmalterardados = new qv::ui::RibbonGroup(QStringLiteral("Alteração de Dados"), faixa);
  bmalterardados->setObjectName(QStringLiteral("bmalterardados"));
  auto* atualizar = bmalterardados->addButton(QStringLiteral("btnAtualizarAlteracaoDados"), QStringLiteral("Atualizar"));
  auto* cancelar = bmalterardados->addButton(QStringLiteral("btnCancelarAlteracaoDados"), QStringLiteral("Cancelar"));
  auto* marcar = bmalterardados->addButton(QStringLiteral("btnMarcarTodosAlteracaoDados"), QStringLiteral("Marcar Todos"));
  auto* desmarcar =
      bmalterardados->addButton(QStringLiteral("btnDesmarcarTodosAlteracaoDados"), QStringLiteral("Desmarcar Todos"));
  // The group goes in just before the layout's last item: with four items it is inserted at index
  // 3 and the old last one moves to 4. It starts hidden, and only loading the page shows it.
  if (auto* box = qobject_cast<QBoxLayout*>(faixa->layout())) box->insertWidget(box->count() - 1, bmalterardados);
  bmalterardados->setVisible(false);

  // The signals are connected after cbTipo was filled, so adding its entries did not trigger the
  // handler. The explicit call at the end of this method sets the editors up for the first kind.
  connect(cbTipo, &QComboBox::currentIndexChanged, this, [this] { qv::ui::guarded([this] { cbTipoPropertiesChange(); }); });
  // The second combo belongs to the group kind, where it lists the subgroups and must follow each
  // new choice of group. This handler does not run while cbTipoPropertiesChange refills the combo,
  // as that method blocks its signals.
  connect(cblselecao, &QComboBox::currentIndexChanged, this, [this] {
    if (cbTipo->currentIndex() == kGrupo) FiltraSubGrupoSelecao();
    else if (cbTipo->currentIndex() != kTags) cblselecao2->setVisible(false);
  });
  connect(btnAplicarSelecionados, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AplicaAlteracao(); }); });
  connect(btnLimpaTags, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { LimpaTagsMarcados(); }); });
  connect(btnGeraReferencia, &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { GeraReferenciaSelecionados(); }); });
  connect(atualizar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { AtualizaAlteracaoDados(); }); });
  connect(cancelar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { CancelaAlteracaoDados(); }); });
  connect(marcar, &QToolButton::clicked, gralteradados, &QTableView::selectAll);
  connect(desmarcar, &QToolButton::clicked, gralteradados, &QTableView::clearSelection);
  cbTipoPropertiesChange();
}

// ---------------------------------------------------------------- loading

void TForm_Cadastro_Produto::CarregaDadosAlteracaoDados() {
  // The page works on the products of the current search, so without a result there is nothing to
  // load. This check and the permission check come before any change, and a refusal leaves the
  // window as it was.
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    gui::API::Mensagem("Informe produto para alteração!", qv::core::TmAdvertencia);
    return;
  }
  if (!gui::VerificaPermissao(objectName().toStdString(), "Alterar", true)) return;
  // An edit left open from an earlier visit is dropped before the rows are emptied, so the new
  // load starts from a dataset that is browsing and has no old rows to append to.
  if (janelas::EmEdicao(cdsalteracaodados)) cdsalteracaodados.Cancel();
  cdsalteracaodados.EmptyDataSet();
  // The page's rows each pick from every nature of revenue (the data tab narrows the list).
  cdsNaturezaReceita.SetFiltered(false);
  {
    janelas::Espera espera("Obtendo Dados...");
    // Only whole numbers enter the key list.
    std::vector<Variant> chaves;
    // This walk moves the search dataset's own cursor and leaves it past the last row. The keys it
    // collects become one "in" filter, so all products come back in a single query rather than one
    // per product.
    for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next())
      chaves.emplace_back(cdsPesquisa.FieldByName("CODIGO").AsInteger());
    qv::reports::TConsulta q;
    q.SetFiltroViewLista("CODIGO", qv::core::ftInteger, qv::core::tcIn,
                         qv::core::TFiltro::GeraArrayFiltro(chaves, qv::core::ftInteger));
    DataSet lido;
    q.PesquisaProdutoAlteracao(lido);
    std::vector<std::vector<Variant>> linhas;
    // The last two fields, ALTERADO and NATUREZARECEITA, do not come from the query. With the 45
    // fields defined for the grid, n is 43, so values 0 to 42 are copied by position. A field
    // added to the grid that the query does not return must go after these 43, and this
    // subtraction must grow with it.
    const int n = cdsalteracaodados.FieldCount() - 2;
    for (lido.First(); !lido.Eof(); lido.Next()) {
      std::vector<Variant> linha;
      for (int i = 0; i < n && i < lido.FieldCount(); ++i) linha.push_back(lido.Fields(i).Value());
      // A query that returns fewer columns is padded with empty values, so that the "N" appended
      // next always falls on ALTERADO and not on a data column.
      linha.resize(static_cast<std::size_t>(n));
      linha.emplace_back(std::string("N"));
      linhas.push_back(std::move(linha));
    }
    cdsalteracaodados.AppendRecords(std::move(linhas));
    // The nature's own code beside its key.
    DataSet naturezas;
    // The lookup runs on a copy, so searching for each row's key does not move the cursor of the
    // window's own list.
    if (cdsNaturezaReceita.Active()) naturezas.CopyFrom(cdsNaturezaReceita, true);
    cdsalteracaodados.DisableControls();
    for (cdsalteracaodados.First(); !cdsalteracaodados.Eof(); cdsalteracaodados.Next()) {
      const Variant chave = cdsalteracaodados.FieldByName("CODNATUREZARECEITA").Value();
      // Rows without a nature, or whose key is not in the list, keep the visible code empty. The
      // test for an active list comes first because the later ones ask for its fields and rows.
      if (chave.IsEmptyOrNull() || !naturezas.Active() || !naturezas.FindField("NATUREZARECEITA") ||
          !naturezas.Locate("CODIGO", {chave}))
        continue;
      cdsalteracaodados.Edit();
      cdsalteracaodados.FieldByName("NATUREZARECEITA").SetValue(naturezas.FieldByName("NATUREZARECEITA").Value());
      cdsalteracaodados.Post();
    }
    cdsalteracaodados.EnableControls();
  }
  for (int i = 1; i <= 3; ++i) Barra(i)->setVisible(false);
  barraOpcoes->setVisible(false);
  if (barraFormacao) barraFormacao->setVisible(false);
  // This snapshot is what saving compares against, so it has to be taken after the nature codes
  // were filled in and before the user can edit. Taken earlier, the filled codes would differ from
  // it; taken later, user changes could be missed.
  cdsalteracaodadosOld.CopyFrom(cdsalteracaodados, true);
  PageControl()->setCurrentWidget(tsalteradados);
  bmalterardados->setVisible(true);
  // The tag choices, rebuilt for the bulk box (the column asks for them when it edits).
  tedtSelecaotags->clear();
  tedtSelecaotags->SetLista(lote::NomesTags(cdsTags));
  // The CSOSN column is shown only when RegimeTributario is 3. Hiding it affects the view alone;
  // the values stay in the dataset.
  gralteradados->setColumnHidden(modeloAlteracaoDados_->ColunaDoCampo("CODCSOSN"), RegimeTributario != 3);
  if (!cdsalteracaodados.IsEmpty()) cdsalteracaodados.First();
  gralteradados->resizeColumnsToContents();
  // Columns fitted to their contents are capped at 220 pixels, so a long description or
  // application text does not push the others out of sight.
  for (int c = 0; c < modeloAlteracaoDados_->columnCount(); ++c)
    if (gralteradados->columnWidth(c) > 220) gralteradados->setColumnWidth(c, 220);
}

// ---------------------------------------------------------------- the kind chosen

void TForm_Cadastro_Produto::cbTipoPropertiesChange() {
  // Resets every editor and then shows the one the kind needs. It also empties the values typed
  // for the previous kind, so a discount of 10, say, cannot be carried over and applied as a
  // minimum quantity.
  const int tipo = cbTipo->currentIndex();
  if (tipo < 0) return;
  const auto& t = kTipos[tipo];
  cblselecao->setVisible(t.editor == EditorLote::Lista);
  cblselecaoSpin->setVisible(t.editor == EditorLote::Numero);
  edtSelecao->setVisible(t.editor == EditorLote::Texto);
  tedtSelecaotags->clear();
  tedtSelecaotags->setVisible(tipo == kTags);
  btnLimpaTags->setVisible(tipo == kTags);
  cblselecao2->setVisible(false);
  cblselecaoSpin->setValue(0);
  edtSelecao->clear();
  // Without the blocker, clear and the first addItem would each fire currentIndexChanged on a
  // half-filled combo. It lasts until the method returns, which is why the subgroup list is
  // refreshed by a direct call at the end instead of by the signal.
  const QSignalBlocker bloqueio(cblselecao);
  cblselecao->clear();
  if (t.editor == EditorLote::Lista) {
    // The key name chooses how the list is built. "FLAG" gives the fixed Sim/Não pair and "VALOR"
    // the fixed rates; any other name means a dataset whose record key becomes the item's data.
    // AplicaAlteracao tests the same names to read the data back in the right type.
    const std::string chave = t.chave;
    if (chave == "FLAG") {
      cblselecao->addItem(QStringLiteral("Sim"), QStringLiteral("S"));
      cblselecao->addItem(QStringLiteral("Não"), QStringLiteral("N"));
    } else if (chave == "VALOR") {
      for (double a : kAliquotas) cblselecao->addItem(QString::number(a), a);
    } else {
      DataSet* lista = nullptr;
      switch (tipo) {
        case kGrupo: lista = &cdsAltGrupo; break;
        case kCfopEntrada: lista = &cdsCfopEntrada; break;
        case kCstEntrada: case kCstSaida: lista = &cdsCst; break;
        case kCfopSaida: lista = &cdsCfopSaida; break;
        case kCsosnSaida: lista = &cdsCsosn; break;
        case kCstPisCofinsSaida: lista = &cdsAltCstPisSaida; break;
        case kCstPisCofinsEntrada: lista = &cdsAltCstCofinsEntrada; break;
        case kTipoProduto: lista = &cdsProdutoTipo; break;
        case kUnidadeEntrada: case kUnidadeSaida: lista = &cdsUnidade; break;
        case kNcm: lista = &cdsNcm; break;
        case kMarca: lista = &cdsAltMarca; break;
        case kNatReceita: lista = &cdsNaturezaReceita; break;
        case kSetor: lista = &cdsAltSetor; break;
        default: break;
      }
      // A code list kept without its own code column shows its description.
      const char* coluna = lista && lista->FindField(t.coluna) ? t.coluna : "DESCRICAO";
      // If the list is closed or has neither column, the combo stays empty with index -1, and
      // AplicaAlteracao then asks for a value instead of writing one.
      if (lista && lista->Active() && lista->FindField(coluna)) {
        if (tipo == kNatReceita && lista->FindField("DESCRICAO")) {
          // A table the installation ships, code and description: it changes with no user's write.
          DataSet copia;
          // Walking a copy keeps the cursor of the shared list where it was. Each item shows code
          // and description, but its data is the record's CODIGO, the key stored in the product.
          copia.CopyFrom(*lista, true);
          for (copia.First(); !copia.Eof(); copia.Next())
            cblselecao->addItem(QString::fromUtf8(copia.FieldByName(coluna).AsString()) + QStringLiteral(" - ") +
                                    QString::fromUtf8(copia.FieldByName("DESCRICAO").AsString()),
                                QVariant::fromValue(static_cast<qlonglong>(copia.FieldByName("CODIGO").AsInteger())));
        } else {
          qv::core::gui::ListaNaCaixa(cblselecao, *lista, coluna);
        }
      }
    }
  }
  cblselecao->setCurrentIndex(cblselecao->count() > 0 ? 0 : -1);
  if (tipo == kGrupo) FiltraSubGrupoSelecao();
}

void TForm_Cadastro_Produto::FiltraSubGrupoSelecao() {
  // Refills the second combo with the subgroups of the chosen group. A group without subgroups
  // leaves the combo empty and hidden, and AplicaAlteracao relies on that: an empty combo there
  // means the product's subgroup is cleared.
  cblselecao2->clear();
  const qlonglong grupo = cblselecao->currentData().toLongLong();
  if (cdsAltSubGrupo.Active()) {
    DataSet copia;
    copia.CopyFrom(cdsAltSubGrupo, true);
    for (copia.First(); !copia.Eof(); copia.Next())
      if (copia.FieldByName("CODGRUPO").AsInteger() == grupo)
        cblselecao2->addItem(QString::fromUtf8(copia.FieldByName("DESCRICAO").AsString()),
                             QVariant::fromValue(static_cast<qlonglong>(copia.FieldByName("CODIGO").AsInteger())));
  }
  cblselecao2->setVisible(cblselecao2->count() > 0);
  cblselecao2->setCurrentIndex(cblselecao2->count() > 0 ? 0 : -1);
}

// ---------------------------------------------------------------- marks

std::vector<std::int64_t> TForm_Cadastro_Produto::MarcadosAlteracao() const {
  // Marks are returned as product keys, not row numbers, so they still name the same products
  // after the rows are walked or edited. selectedRows reports only rows selected across their
  // whole width, and the set drops repeated keys while the vector keeps the order in which they
  // were met.
  std::vector<std::int64_t> r;
  std::set<std::int64_t> vistos;
  for (const auto& i : gralteradados->selectionModel()->selectedRows()) {
    const std::int64_t chave = modeloAlteracaoDados_->Valor(i.row(), "CODIGO").AsInt64();
    if (vistos.insert(chave).second) r.push_back(chave);
  }
  return r;
}

// Replaces the current marks with the given products. The commands read the keys before they write
// and call this afterwards, so the user finds the same rows marked even if the writing disturbed
// the selection. Keys that no row has are ignored.
void TForm_Cadastro_Produto::MarcaAlteracao(const std::vector<std::int64_t>& chaves) {
  auto* selecao = gralteradados->selectionModel();
  selecao->clearSelection();
  const std::set<std::int64_t> marcar(chaves.begin(), chaves.end());
  for (int linha = 0; linha < modeloAlteracaoDados_->rowCount(); ++linha)
    if (marcar.count(modeloAlteracaoDados_->Valor(linha, "CODIGO").AsInt64()))
      selecao->select(modeloAlteracaoDados_->index(linha, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// ---------------------------------------------------------------- applying

void TForm_Cadastro_Produto::AplicaAlteracao() {
  // The marks are read once, before anything is written, and each row is then found again by key.
  // Rows that cannot be located are skipped.
  const auto marcados = MarcadosAlteracao();
  if (marcados.empty()) {
    gui::API::Mensagem("Nenhum produto foi marcado como modificado!", qv::core::TmAdvertencia);
    return;
  }
  if (!gui::API::Mensagem("Deseja realmente executar a operação?", qv::core::TmConfirma)) return;
  const int tipo = cbTipo->currentIndex();
  if (tipo < 0) return;
  const auto& t = kTipos[tipo];
  Variant valor;
  switch (t.editor) {
    case EditorLote::Lista: {
      const QVariant d = cblselecao->currentData();
      // Covers an empty list and an item without data. Without this test the invalid data would
      // convert to 0 and be written as a key.
      if (cblselecao->currentIndex() < 0 || !d.isValid()) {
        gui::API::Mensagem(std::string("Informe o campo \"") + t.texto + "\" a ser aplicado. ", qv::core::TmAdvertencia);
        return;
      }
      const std::string chave = t.chave;
      // The conversion mirrors how cbTipoPropertiesChange filled the combo: "Sim" carries "S" and
      // stays text, the rate 17 becomes a double, and a list entry becomes the 64-bit key of its
      // record.
      valor = chave == "FLAG" ? Variant(d.toString().toStdString())
              : chave == "VALOR" ? Variant(d.toDouble())
                                 : Variant(static_cast<std::int64_t>(d.toLongLong()));
      break;
    }
    case EditorLote::Numero: valor = Variant(cblselecaoSpin->value()); break;
    // Text is trimmed and upper-cased, and an empty box is accepted, so it gives an empty value.
    case EditorLote::Texto: valor = Variant(edtSelecao->text().trimmed().toUpper().toStdString()); break;
    // Tags travel as one comma-separated text: the tokens A and B become "A,B".
    case EditorLote::Tags: valor = Variant(tedtSelecaotags->Tokens().join(u',').toStdString()); break;
    case EditorLote::Nenhum: break;
  }
  auto& ds = cdsalteracaodados;
  // Must be called while the row is in edit. AtualizaAlteracaoDados looks only at rows with "S"
  // here, so a write without this mark would never be saved.
  auto marca = [&ds] { ds.FieldByName("ALTERADO").SetValue(Variant(std::string("S"))); };

  // Activation has its own path because its table entry names no column and because inactivating
  // depends on each product's stock. It ends with its own return and does not reach the general
  // loop below.
  if (tipo == kAtivar) {
    // Only products without stock are inactivated; activating needs no check.
    std::vector<std::string> inativar;
    for (const auto chave : marcados) {
      if (!ds.Locate("CODIGO", {Variant(chave)})) continue;
      if (valor.AsString() != "N") {
        Edita(ds);
        ds.FieldByName("ATIVO").SetValue(Variant(std::string("S")));
        marca();
        ds.Post();
      } else {
        inativar.push_back(std::to_string(chave));
      }
    }
    if (!inativar.empty()) {
      std::vector<std::int64_t> semEstoque;
      // The stock is asked for all candidates in one call. Products without an answer are left
      // out, and the stock must be exactly zero, so a negative balance also keeps the product
      // active.
      for (const auto& s : TPesquisaStatusProdutoUseCase::Executa(inativar))
        if (s && s->Estoque == 0) semEstoque.push_back(s->Codigo);
      if (semEstoque.empty()) {
        gui::API::Mensagem("Alteração Inválida!. Apenas produtos com o estoque zerado podem ser inativados",
                           qv::core::TmAdvertencia);
      } else {
        // The user is warned when only part of the selection qualifies. With five products to
        // inactivate and three at zero stock, 3 < 5 gives the warning and just those three are
        // changed.
        if (semEstoque.size() < inativar.size())
          gui::API::Mensagem("Atenção ! Foram selecionados produtos com estoque. Apenas os produtos com o estoque "
                             "zerado serão inativados",
                             qv::core::TmAdvertencia);
        for (const auto chave : semEstoque) {
          if (!ds.Locate("CODIGO", {Variant(chave)})) continue;
          Edita(ds);
          ds.FieldByName("ATIVO").SetValue(Variant(std::string("N")));
          marca();
          ds.Post();
        }
      }
    }
    MarcaAlteracao(marcados);
    return;
  }

  // The message belongs to one run; left from an earlier one, it would be shown again after a run
  // in which no row was refused.
  erroNaturezaAlteracao_.clear();
  {
    janelas::Espera espera("Alterando");
    gralteradados->setEnabled(false);
    ds.DisableControls();
    // Restores the page on every way out, including an exception in the middle of a row: a
    // half-written row is cancelled, then the controls and the grid come back. Declared after the
    // wait object, it is destroyed before it.
    struct Libera {
      TForm_Cadastro_Produto& j;
      ~Libera() {
        if (janelas::EmEdicao(j.cdsalteracaodados)) j.cdsalteracaodados.Cancel();
        j.cdsalteracaodados.EnableControls();
        j.gralteradados->setEnabled(true);
      }
    } libera{*this};
    for (const auto chave : marcados) {
      if (!ds.Locate("CODIGO", {Variant(chave)})) continue;
      if (tipo == kNatReceita) {
        // A nature of revenue belongs only to the exit CSTs without PIS/COFINS due (04 to 09).
        const std::int64_t cst = ds.FieldByName("CODCSTPISSAIDA").AsInteger();
        // The test comes before the row is put in edit, so a refused row is left unposted and
        // unmarked while the walk goes on. Values 4 to 9 pass; 3 or 10 is skipped and only the
        // message is remembered.
        if (cst < 4 || cst > 9) {
          erroNaturezaAlteracao_ = kNaturezaRecusada;
          continue;
        }
        Edita(ds);
        ds.FieldByName("CODNATUREZARECEITA").SetValue(valor);
        DataSet naturezas;
        naturezas.CopyFrom(cdsNaturezaReceita, true);
        // The grid shows the nature's code while the product stores its key, so both fields are
        // set together. The lookup uses a copy, leaving the window's list where it was.
        if (naturezas.FindField("NATUREZARECEITA") && naturezas.Locate("CODIGO", {valor}))
          ds.FieldByName("NATUREZARECEITA").SetValue(naturezas.FieldByName("NATUREZARECEITA").Value());
      } else {
        Edita(ds);
        lote::AplicaTipo(ds, t, valor);
        // A subgroup belongs to one group, so the old one cannot outlive a change of group. The
        // subgroup chosen in the second combo replaces it, or the field is cleared when the group
        // has none to offer.
        if (tipo == kGrupo) {
          if (cblselecao2->count() > 0 && cblselecao2->currentData().isValid())
            ds.FieldByName("CODSUBGRUPO").SetValue(Variant(static_cast<std::int64_t>(cblselecao2->currentData().toLongLong())));
          else
            ds.FieldByName("CODSUBGRUPO").Clear();
        } else if (tipo == kCstPisCofinsSaida) {
          // A new exit CST may not admit the nature the row already has. The check runs while the
          // row is still in edit, so its clearing is posted together with the new CST.
          ConfereNaturezaReceitaAlteracao();
        }
      }
      marca();
      ds.Post();
    }
  }
  MarcaAlteracao(marcados);
  if (!erroNaturezaAlteracao_.empty()) gui::API::Mensagem(erroNaturezaAlteracao_, qv::core::TmErro);
}

void TForm_Cadastro_Produto::LimpaTagsMarcados() {
  const auto marcados = MarcadosAlteracao();
  if (marcados.empty()) {
    gui::API::Mensagem("Nenhum produto foi marcado para limpar dados!", qv::core::TmAdvertencia);
    return;
  }
  if (!gui::API::Mensagem("Deseja realmente executar a operação?", qv::core::TmConfirma)) return;
  // The tags to remove are taken from the tag box, which is visible only for this kind. With
  // another kind chosen nothing is changed.
  if (cbTipo->currentIndex() != kTags) return;
  const std::string tirar = tedtSelecaotags->Tokens().join(u',').toStdString();
  janelas::Espera espera("Alterando");
  auto& ds = cdsalteracaodados;
  for (const auto chave : marcados) {
    // Rows without tags are passed over, so they are not marked as changed and not written on
    // saving.
    if (!ds.Locate("CODIGO", {Variant(chave)}) || ds.FieldByName("TAG").AsString().empty()) continue;
    ds.Edit();
    ds.FieldByName("TAG").SetValue(Variant(lote::RemoveTags(ds.FieldByName("TAG").AsString(), tirar)));
    ds.FieldByName("ALTERADO").SetValue(Variant(std::string("S")));
    ds.Post();
  }
  MarcaAlteracao(marcados);
}

// Marked rows without a reference get an EAN one from the clock; each row's moment is 200 ms after
// the previous one's, so no two rows of the run share a reference.
void TForm_Cadastro_Produto::GeraReferenciaSelecionados() {
  const auto marcados = MarcadosAlteracao();
  if (marcados.empty()) {
    gui::API::Mensagem("Nenhum produto foi marcado para gerar referência!", qv::core::TmAdvertencia);
    return;
  }
  janelas::Espera espera("Alterando");
  auto& ds = cdsalteracaodados;
  QDateTime momento = QDateTime::currentDateTime();
  for (const auto chave : marcados) {
    // A reference made only of blanks counts as missing. A row that already has one is skipped
    // unmarked, so an existing reference is never replaced here.
    if (!ds.Locate("CODIGO", {Variant(chave)}) || !qv::text::Apara(ds.FieldByName("REFERENCIA").AsString()).empty())
      continue;
    const QDate d = momento.date();
    const QTime t = momento.time();
    ds.Edit();
    ds.FieldByName("REFERENCIA").SetValue(
        Variant(produto_regras::GeraReferencia(d.day(), d.month(), d.year(), t.minute(), t.second(), t.msec())));
    ds.FieldByName("ALTERADO").SetValue(Variant(std::string("S")));
    ds.Post();
    // The time advances only after a row received a reference. Adding to the full date and time
    // carries over correctly: from 10:00:59.700 the next rows get 10:00:59.900 and 10:01:00.100,
    // and a run across midnight moves on to the next date.
    momento = momento.addMSecs(200);
  }
  MarcaAlteracao(marcados);
}

// ---------------------------------------------------------------- cell rules

void TForm_Cadastro_Produto::ConfereNaturezaReceitaAlteracao() {
  // Drops the row's nature of revenue when the list has none for its exit CST. If the CST cannot
  // be resolved, or natures exist for it, the row is left alone. Key and visible code are cleared
  // together. The row stays in edit afterwards, so the caller has to post it, as both callers here
  // do.
  auto& ds = cdsalteracaodados;
  const auto cst = lote::TextoCstPisCofins(cdsAltCstPisSaida, ds.FieldByName("CODCSTCOFINSSAIDA").Value());
  if (!cst || lote::ExisteNaturezaDoCst(cdsNaturezaReceita, *cst)) return;
  Edita(ds);
  ds.FieldByName("CODNATUREZARECEITA").Clear();
  ds.FieldByName("NATUREZARECEITA").Clear();
}

void TForm_Cadastro_Produto::CelulaAlteracaoMudou(const std::string& campo) {
  // Runs after the model stored the typed cell and opens an edit of its own to mark the row and
  // adjust the dependent fields. Both ways out after that point post the row.
  auto& ds = cdsalteracaodados;
  if (ds.IsEmpty()) return;
  Edita(ds);
  ds.FieldByName("ALTERADO").SetValue(Variant(std::string("S")));
  if (lote::EspelhaPisCofins(ds, campo)) ConfereNaturezaReceitaAlteracao();
  if (campo == "CUSTO" || campo == "PRECO") {
    const double custo = ds.FieldByName("CUSTO").AsFloat(), preco = ds.FieldByName("PRECO").AsFloat();
    // The markup is the gain over cost in percent: a cost of 80 and a price of 100 give (100 / 80
    // - 1) * 100 = 25, with a gross profit of 20. A cost of zero would divide by zero, so both
    // fields then keep their values.
    if (custo > 0) {
      ds.FieldByName("MARKUP").SetValue(Variant((preco / custo - 1) * 100));
      ds.FieldByName("VALORLUCROBRUTO").SetValue(Variant(preco - custo));
    }
  }
  // A product with stock may not be inactivated, the same rule the bulk command applies. The check
  // runs after the cell was stored, so refusing means setting "S" back. The row is posted before
  // the message opens, so no edit is pending while the dialog waits.
  if (campo == "ATIVO" && ds.FieldByName("ATIVO").AsString() != "S") {
    const auto status = TPesquisaStatusProdutoUseCase::Executa(ds.FieldByName("CODIGO").AsInteger());
    if (status && status->Estoque != 0) {
      ds.FieldByName("ATIVO").SetValue(Variant(std::string("S")));
      const std::string descricao = ds.FieldByName("DESCRICAO").AsString();
      ds.Post();
      gui::API::Mensagem("Produto " + descricao + " não possui quantidade zerada. Operação não permitida.",
                         qv::core::TmAdvertencia);
      return;
    }
  }
  ds.Post();
}

void TForm_Cadastro_Produto::PesquisaNaturezaReceitaAlteracao() {
  // Opens the search for natures that match the row's exit CST. It does nothing when the grid is
  // empty, the CST cannot be resolved or the list holds no nature for it, since the search would
  // have nothing to offer.
  auto& ds = cdsalteracaodados;
  if (ds.IsEmpty()) return;
  const auto cst = lote::TextoCstPisCofins(cdsAltCstPisSaida, ds.FieldByName("CODCSTCOFINSSAIDA").Value());
  if (!cst || !lote::ExisteNaturezaDoCst(cdsNaturezaReceita, *cst)) return;
  DataSet naturezas;
  naturezas.CopyFrom(cdsNaturezaReceita, true);
  const std::string texto = *cst;
  // The filter goes on a copy, leaving the window's list whole, and holds its own copy of the
  // text. The same CST condition is set on the search object below, so the object and the rows
  // handed to it agree.
  naturezas.SetFilter([texto](const qv::data::Registro& r) { return r["CSTPISCOFINS"].AsString() == texto; });
  naturezas.SetFiltered(true);
  auto objeto = qv::core::TRegistroClasses::CriaOuGenerica("TNaturezareceita");
  objeto->SetFiltro("CSTPISCOFINS", qv::core::tcIgual, Variant(texto), {}, true);
  auto escolha = gui::TPesquisa::PesquisaClasse(std::move(objeto), &naturezas);
  Edita(ds);
  // Leaving the search without a choice clears the nature, so this is also how a row's nature is
  // removed. Either way the row counts as changed and is posted.
  if (escolha) {
    ds.FieldByName("CODNATUREZARECEITA").SetValue(escolha->GetCampo("CODIGO"));
    ds.FieldByName("NATUREZARECEITA").SetValue(escolha->GetCampo("NATUREZARECEITA"));
  } else {
    ds.FieldByName("CODNATUREZARECEITA").Clear();
    ds.FieldByName("NATUREZARECEITA").Clear();
  }
  ds.FieldByName("ALTERADO").SetValue(Variant(std::string("S")));
  ds.Post();
}

// ---------------------------------------------------------------- writing

void TForm_Cadastro_Produto::GravaSetorProduto(std::int64_t produto, std::int64_t setor) {
  // Writes the product's sector for the session's company in its own record: an existing record is
  // updated and a missing one inserted. A product or sector of zero writes nothing, so a row
  // without a sector keeps whatever is registered.
  if (produto <= 0 || setor <= 0) return;
  const std::int64_t empresa = qv::core::SessaoAtiva().IDEmpresa();
  auto registro = qv::core::TRegistroClasses::CriaOuGenerica("TProdutoSetor");
  registro->SetFiltro("CODPRODUTO", qv::core::tcIgual, Variant(produto), {}, true);
  registro->SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(empresa), {}, true);
  if (registro->Read() && registro->GetCampo("CODIGO").AsInt64() > 0) {
    // An equal sector ends here, which spares a write for every changed product whose sector was
    // not touched.
    if (registro->GetCampo("CODSETOR").AsInt64() == setor) return;
    registro->SetCampo("CODSETOR", Variant(setor));
    registro->Atualiza();
    return;
  }
  // The insert uses a new object rather than the one that carries the search filters.
  auto novo = qv::core::TRegistroClasses::CriaOuGenerica("TProdutoSetor");
  novo->SetCampo("CODPRODUTO", Variant(produto));
  novo->SetCampo("CODEMPRESA", Variant(empresa));
  novo->SetCampo("CODSETOR", Variant(setor));
  novo->SetCamposCarregados(true);
  novo->Insere();
}

bool TForm_Cadastro_Produto::AtualizaAlteracaoDados() {
  auto& ds = cdsalteracaodados;
  // A row still in edit is posted first, so the values last entered in it are part of what is
  // saved.
  if (janelas::EmEdicao(ds)) ds.Post();
  {
    janelas::Espera espera("Atualizando, alterando dados...");
    std::vector<std::pair<std::unique_ptr<TProduto>, std::int64_t>> produtos;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      // Rows the user did not touch are left out, so they cost no write and cannot overwrite what
      // others changed meanwhile.
      if (ds.FieldByName("ALTERADO").AsString() != "S") continue;
      auto produto = std::make_unique<TProduto>();
      produto->SetCarregaSubClasses(false);
      // The order of the two loads matters: first the row as it was loaded, then the row as it is
      // now. The object thus knows both states and can tell which columns differ. Reversed, the
      // old values would replace the user's changes.
      if (cdsalteracaodadosOld.Locate("CODIGO", {ds.FieldByName("CODIGO").Value()}))
        produto->ClientDatasetToObjeto(cdsalteracaodadosOld, true);
      produto->ClientDatasetToObjeto(ds);
      produto->SetCamposCarregados(true);
      produto->SetValidada(true);
      // The sector is carried beside the product because GravaSetorProduto stores it in a separate
      // record.
      produtos.emplace_back(std::move(produto), ds.FieldByName("CODSETOR").AsInteger());
    }
    if (produtos.empty()) {
      gui::API::Mensagem("Nenhum produto foi modificado!", qv::core::TmAdvertencia);
      return false;
    }
    try {
      // All objects were prepared beforehand, so the batch holds only writes. Each product is
      // written together with its sector inside the same callback, and an exception from any of
      // them leaves the whole loop.
      qv::core::EmLote(
          "TProduto",
          [&] {
            for (auto& [produto, setor] : produtos) {
              produto->Atualiza();
              GravaSetorProduto(produto->GetCampo("CODIGO").AsInt64(), setor);
            }
          },
          AppError("Erro ao realizar a operação"));
    } catch (const qv::core::SilentAbort&) {
      // A silent abort ends the save with no log line and no message. The page stays open with the
      // changes in place.
      return false;
    } catch (const std::exception& e) {
      // The server's words go to the log; the user learns that nothing was written.
      qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral), std::string("Alteração de produtos: ") + e.what());
      const auto* app = dynamic_cast<const AppError*>(&e);
      // The application's own text is added only when the error is an AppError; other errors give
      // just the general sentence. The page is not closed, so the edits remain and the user can
      // try again.
      gui::API::Mensagem("Produtos não atualizados." + (app ? "\r\n" + app->Mensagem() : std::string()),
                         qv::core::TmErro);
      return false;
    }
  }
  // Stands outside the inner block, so the wait object is already gone when the success message
  // opens.
  gui::API::Mensagem("Produtos atualizados com sucesso!", qv::core::TmAviso);
  FechaAlteracaoDados();
  return true;
}

void TForm_Cadastro_Produto::CancelaAlteracaoDados() {
  if (!gui::API::Mensagem("Deseja realmente cancelar a operação?", qv::core::TmConfirma)) return;
  FechaAlteracaoDados();
}

void TForm_Cadastro_Produto::FechaAlteracaoDados() {
  // Shared by a successful save and a confirmed cancel. A pending edit is dropped before the page
  // changes and the rows are emptied. The search runs again at the end, so the result list shows
  // the products as they are now stored.
  if (janelas::EmEdicao(cdsalteracaodados)) cdsalteracaodados.Cancel();
  bmalterardados->setVisible(false);
  PageControl()->setCurrentWidget(AbaPesquisa());
  cxPageControl1Change();
  cdsalteracaodados.EmptyDataSet();
  Pesquisar();
}

}  // namespace qv::registers
