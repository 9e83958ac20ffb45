/*
 * Shows and edits the import declarations of the invoice item current in the window, with the
 * additions of each declaration. Both grids read window datasets that hold the rows of more than
 * one item, so Filtra hides the rows of other items and declarations instead of filtering the
 * data. A declaration must be open before its additions can be written, and one addition at a time
 * is open inside it. While a declaration is open, itemAberto_ and controleAberto_ hold its key,
 * and adicoesGuardadas_ holds its additions as they were at opening, which lets a cancel undo
 * additions already posted. The button methods change the dataset and the open flags first, then
 * call MostraBotoes and Filtra to bring the screen in line.
 */
#include "fiscal/nfe/janelas/PainelImportacaoNFe.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/QtConversao.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/TextoGrade.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::nfe {

using qv::core::Variant;
using qv::core::gui::API;
using qv::core::gui::DataSetTableModel;
using qv::data::DataSet;
using qv::data::DataSetState;

namespace {

// One entry of a fixed code list: the number stored in the field and the text shown for it.
struct Codigo {
  int codigo;
  const char* descricao;
};
// The same table feeds the combo and the grid text, so a code added here appears in both.
constexpr Codigo kTiposTransporte[] = {
    {1, "Marítima"}, {2, "Fluvial"},     {3, "Lacustre"},  {4, "Aérea"},
    {5, "Postal"},   {6, "Ferroviária"}, {7, "Rodoviária"}, {8, "Conduto/Rede Transmissão"},
    {9, "Meios Próprios"}, {10, "Entrada/Saída ficta"}, {11, "Courier"}, {12, "Handcarry"}};
constexpr Codigo kTiposIntermedio[] = {{1, "1-Importação por conta própria"},
                                       {2, "2-Importação por conta e ordem"},
                                       {3, "3-Importação por encomenda"}};

// Turns a fixed table into an in-memory dataset a lookup combo can read. The columns are defined
// before the rows are added, and each row gives its values in that column order: codigo, then
// descricao.
template <std::size_t N>
void PreencheLista(DataSet& cds, const Codigo (&codigos)[N]) {
  qv::core::gui::DefineGrade(cds, {{"codigo", qv::core::ftInteger, 0, "Código"},
                                   {"descricao", qv::core::ftString, 60, "Descrição"}});
  std::vector<std::vector<Variant>> linhas;
  for (const auto& c : codigos) linhas.push_back({Variant(c.codigo), Variant(c.descricao)});
  cds.AppendRecords(std::move(linhas));
}

// Gives the text for a stored code. An empty or null value gives an empty cell, and a code outside
// the table is shown as its number, so a stored 13 in the transport column reads "13" instead of
// vanishing.
template <std::size_t N>
QString TextoCodigo(const Codigo (&codigos)[N], const Variant& v) {
  if (v.IsEmptyOrNull()) return {};
  const auto codigo = v.TryInt64().value_or(0);
  for (const auto& c : codigos)
    if (c.codigo == codigo) return QString::fromUtf8(c.descricao);
  return QString::number(codigo);
}

// The declaration grid names the transport way and the intermediation instead of their codes.
QString TextoDeclaracao(const DataSetTableModel& m, const QModelIndex& i) {
  // Only the two coded columns are translated: a TIPOTRANSPORTE of 4 reads "Aérea". The other
  // columns keep the text the model gives them.
  const std::string campo = m.CampoDaColuna(i.column());
  if (campo == "TIPOTRANSPORTE") return TextoCodigo(kTiposTransporte, m.Valor(i.row(), campo));
  if (campo == "TIPOINTERMEDIO") return TextoCodigo(kTiposIntermedio, m.Valor(i.row(), campo));
  return m.data(i).toString();
}


// Reads a key or number from a model row without moving the dataset's cursor. A value that is not
// an integer counts as 0, which the filters never match, because they look only for item numbers
// above 0.
std::int64_t Inteiro(const DataSetTableModel& m, int linha, const char* campo) {
  return m.Valor(linha, campo).TryInt64().value_or(0);
}

}  // namespace

// Fills the two lookup lists, names the fields, builds the declarations box and the additions box,
// and connects the grids to Filtra last. Datasets of the items, declarations and additions belong
// to the window; only the two lookup lists are this panel's own.
TPainelImportacaoNFe::TPainelImportacaoNFe(TForm_Cadastro_NFe& janela, QWidget* parent) : QWidget(parent), j_(janela) {
  using qv::core::gui::DbDateEdit;
  using qv::core::gui::DbEdit;
  using qv::core::gui::DbLookupCombo;
  using qv::core::gui::DbNumberEdit;
  using qv::core::gui::EditorLigado;
  setObjectName(QStringLiteral("tsInformacoesImportacao"));
  PreencheLista(cdsTipoTransporte, kTiposTransporte);
  PreencheLista(cdsTipoIntermedio, kTiposIntermedio);
  auto& di = j_.cdsItemImportacao;
  auto& ad = j_.cdsItemImportacaoAdicao;
  // The grids and the required-field checks name the fields as the tab does.
  auto titulos = [](DataSet& cds, std::initializer_list<std::pair<const char*, const char*>> lista) {
    // A field the dataset does not have is skipped, so a caption here does not force the field to
    // exist.
    for (const auto& [campo, titulo] : lista)
      if (auto* f = cds.FindField(campo)) f->DisplayLabel = titulo;
  };
  titulos(di, {{"CONTROLE", "Controle"}, {"NUMERODOCUMENTO", "Número Doc."}, {"DATADOCUMENTO", "Data Doc."},
               {"LOCALDESEMBARACO", "Local Desemb."}, {"UFDESEMBARACO", "UF Desemb."},
               {"DATADESEMBARACO", "Data Desemb."}, {"TIPOTRANSPORTE", "Tipo Transporte"},
               {"VALORAFRMM", "Valor AFRMM"}, {"TIPOINTERMEDIO", "Tipo intermédio"},
               {"CNPJADQUIRENTE", "CNPJ Terceiros"}, {"UFTERCEIRO", "UF Terceiros"},
               {"CODIGOEXPORTADOR", "Código Exportador"}});
  titulos(ad, {{"NUMEROADICAO", "Número Adição"}, {"SEQUENCIA", "Sequência"}, {"CODIGOFABRICANTE", "Fabricante"},
               {"VALORDESCONTO", "Valor Desconto"}, {"NUMEROATODRAWNBACK", "Número Drawback"}});

  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(4, 4, 4, 4);
  // Creates a button that runs a member function of this panel inside qv::ui::guarded. The
  // action's type is left open because the save methods return bool and the others return nothing;
  // the click ignores the result.
  auto botao = [this](QHBoxLayout* linha, const char* nome, const char* texto, auto acao) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    connect(b, &QPushButton::clicked, this, [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); });
    linha->addWidget(b);
    return b;
  };
  // Places a label and its editor in the next free cell pair and advances n. With two pairs per
  // line, the fourth call (n = 3) goes to row 3 / 2 = 1, label in column (3 % 2) * 2 = 2 and
  // editor in column 3. That is why the stretch is later given to columns 1 and 3, the editors'
  // columns.
  auto rotulado = [](QGridLayout* g, int& n, int colunas, const char* rotulo, QWidget* e) {
    e->setMinimumWidth(80);
    g->addWidget(new QLabel(QString::fromUtf8(rotulo)), n / colunas, (n % colunas) * 2);
    g->addWidget(e, n / colunas, (n % colunas) * 2 + 1);
    ++n;
  };

  // Declarations.
  auto* gbDeclaracoes = new QGroupBox(QStringLiteral("Declarações de Importação"));
  gbDeclaracoes->setObjectName(QStringLiteral("gbImportacao"));
  auto* dv = new QVBoxLayout(gbDeclaracoes);
  dv->setContentsMargins(4, 4, 4, 4);
  // These buttons sit in a widget of their own, not in a bare layout, so MostraBotoes can hide the
  // whole row at once while an addition is written.
  botoesDeclaracao_ = new QWidget;
  auto* db = new QHBoxLayout(botoesDeclaracao_);
  db->setContentsMargins(0, 0, 0, 0);
  btnIncluirImportacao_ = botao(db, "btnIncluirImportacao", "I&ncluir", &TPainelImportacaoNFe::btnIncluirImportacaoClick);
  btnAlterarImportacao_ = botao(db, "btnAlterarImportacao", "A&lterar", &TPainelImportacaoNFe::btnAlterarImportacaoClick);
  btnExcluirImportacao_ = botao(db, "btnExcluirImportacao", "E&xcluir", &TPainelImportacaoNFe::btnExcluirImportacaoClick);
  btnSalvarImportacao_ = botao(db, "btnSalvarImportacao", "Gravar", &TPainelImportacaoNFe::btnSalvarImportacaoClick);
  btnCancelarImportacao_ = botao(db, "btnCancelarImportacao", "Ca&ncelar", &TPainelImportacaoNFe::btnCancelarImportacaoClick);
  db->addStretch(1);
  dv->addWidget(botoesDeclaracao_);
  grDeclaracoes_ = qv::core::gui::GradeLeitura(
      "grItemImportacao", di, modeloDeclaracoes_,
      {"CONTROLE", "NUMERODOCUMENTO", "DATADOCUMENTO", "LOCALDESEMBARACO", "UFDESEMBARACO", "DATADESEMBARACO",
       "TIPOTRANSPORTE", "TIPOINTERMEDIO", "CODIGOEXPORTADOR"});
  // The delegate changes only what the grid displays; the dataset keeps the codes.
  // LinhasDeclaracoes uses the same function for its transport text.
  grDeclaracoes_->setItemDelegate(new TTextoGrade(TextoDeclaracao, grDeclaracoes_));
  grDeclaracoes_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  dv->addWidget(grDeclaracoes_, 1);
  pnDeclaracao_ = new QWidget;
  pnDeclaracao_->setObjectName(QStringLiteral("pnImportacao"));
  {
    auto* g = new QGridLayout(pnDeclaracao_);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(2);
    int n = 0;
    auto* numero = EditorLigado<DbEdit>("edNumeroDocumentoImportacao", di, "NUMERODOCUMENTO");
    rotulado(g, n, 2, "Número Doc.", numero);
    rotulado(g, n, 2, "Data Doc.", EditorLigado<DbDateEdit>("edDataDocumentoImportacao", di, "DATADOCUMENTO"));
    rotulado(g, n, 2, "Data Desemb.", EditorLigado<DbDateEdit>("edDataDesembaraco", di, "DATADESEMBARACO"));
    {
      // The customs clearance place is a municipality: picked from the table, with its state.
      auto* local = new QWidget;
      auto* h = new QHBoxLayout(local);
      h->setContentsMargins(0, 0, 0, 0);
      h->addWidget(EditorLigado<DbEdit>("edLocalDesembaraco", di, "LOCALDESEMBARACO"), 1);
      auto* busca = new QToolButton;
      busca->setObjectName(QStringLiteral("btnPesquisaLocalDesembaraco"));
      busca->setText(QStringLiteral("..."));
      // The search runs only while the window is in its altering state, whatever the state of this
      // panel.
      connect(busca, &QToolButton::clicked, this,
              [this] { qv::ui::guarded([this] { if (j_.Alterando) j_.PesquisaLocalDesembaraco(); }); });
      h->addWidget(busca);
      rotulado(g, n, 2, "Local Desemb.", local);
    }
    auto* uf = EditorLigado<DbEdit>("edUFDesembaraco", di, "UFDESEMBARACO");
    qv::core::gui::Maiusculas(uf);
    rotulado(g, n, 2, "UF Desemb.", uf);
    auto* transporte = new DbLookupCombo;
    transporte->setObjectName(QStringLiteral("lcbTipoTransporte"));
    // The list shows descricao, while the code from codigo is what TIPOTRANSPORTE holds, as
    // TextoCodigo expects when it reads the field back.
    transporte->SetLookup(&cdsTipoTransporte, "codigo", "descricao");
    transporte->SetDataBinding(&di, "TIPOTRANSPORTE");
    rotulado(g, n, 2, "Tipo Transporte", transporte);
    rotulado(g, n, 2, "Valor AFRMM", EditorLigado<DbNumberEdit>("edValorAFRMM", di, "VALORAFRMM"));
    auto* intermedio = new DbLookupCombo;
    intermedio->setObjectName(QStringLiteral("lcbTipoIntermedio"));
    intermedio->SetLookup(&cdsTipoIntermedio, "codigo", "descricao");
    intermedio->SetDataBinding(&di, "TIPOINTERMEDIO");
    rotulado(g, n, 2, "Tipo intermédio", intermedio);
    rotulado(g, n, 2, "CNPJ Terceiros", EditorLigado<DbEdit>("edCNPJAdquirente", di, "CNPJADQUIRENTE"));
    auto* ufTerceiro = EditorLigado<DbEdit>("edUFTerceiro", di, "UFTERCEIRO");
    qv::core::gui::Maiusculas(ufTerceiro);
    rotulado(g, n, 2, "UF Terceiros", ufTerceiro);
    rotulado(g, n, 2, "Código Exportador", EditorLigado<DbEdit>("edCodigoExportador", di, "CODIGOEXPORTADOR"));
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
  }
  dv->addWidget(pnDeclaracao_);
  h->addWidget(gbDeclaracoes, 3);

  // Additions of the declaration.
  auto* gbAdicoes = new QGroupBox(QStringLiteral("Adições"));
  gbAdicoes->setObjectName(QStringLiteral("gbAdicao"));
  auto* av = new QVBoxLayout(gbAdicoes);
  av->setContentsMargins(4, 4, 4, 4);
  auto* ab = new QHBoxLayout;
  btnIncluirAdicao_ = botao(ab, "btnIncluirAdicao", "I&ncluir", &TPainelImportacaoNFe::btnIncluirAdicaoClick);
  btnAlterarAdicao_ = botao(ab, "btnAlterarAdicao", "A&lterar", &TPainelImportacaoNFe::btnAlterarAdicaoClick);
  btnExcluirAdicao_ = botao(ab, "btnExcluirAdicao", "E&xcluir", &TPainelImportacaoNFe::btnExcluirAdicaoClick);
  btnSalvarAdicao_ = botao(ab, "btnSalvarAdicao", "Gravar", &TPainelImportacaoNFe::btnSalvarAdicaoClick);
  btnCancelarAdicao_ = botao(ab, "btnCancelarAdicao", "Ca&ncelar", &TPainelImportacaoNFe::btnCancelarAdicaoClick);
  ab->addStretch(1);
  av->addLayout(ab);
  grAdicoes_ = qv::core::gui::GradeLeitura("grItemImportacaoAdicao", ad, modeloAdicoes_,
                                           {"NUMEROADICAO", "SEQUENCIA", "CODIGOFABRICANTE", "VALORDESCONTO",
                                            "NUMEROATODRAWNBACK"});
  grAdicoes_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  av->addWidget(grAdicoes_, 1);
  pnAdicao_ = new QWidget;
  pnAdicao_->setObjectName(QStringLiteral("pnAdicao"));
  {
    auto* g = new QGridLayout(pnAdicao_);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(2);
    int n = 0;
    rotulado(g, n, 2, "Número Adição", EditorLigado<DbNumberEdit>("edNumeroAdicao", ad, "NUMEROADICAO"));
    rotulado(g, n, 2, "Sequência", EditorLigado<DbNumberEdit>("edSequenciaAdicao", ad, "SEQUENCIA"));
    rotulado(g, n, 2, "Fabricante", EditorLigado<DbEdit>("edCodigoFabricante", ad, "CODIGOFABRICANTE"));
    rotulado(g, n, 2, "Valor Desconto", EditorLigado<DbNumberEdit>("edValorDescontoAdicao", ad, "VALORDESCONTO"));
    rotulado(g, n, 2, "Número Drawback", EditorLigado<DbEdit>("edNumeroDrawback", ad, "NUMEROATODRAWNBACK"));
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
  }
  av->addWidget(pnAdicao_);
  h->addWidget(gbAdicoes, 2);

  // The grids follow the item chosen and the declaration chosen.
  connect(modeloDeclaracoes_.get(), &QAbstractItemModel::modelReset, this, [this] { Filtra(); });
  connect(modeloAdicoes_.get(), &QAbstractItemModel::modelReset, this, [this] { Filtra(); });
  connect(modeloDeclaracoes_.get(), &DataSetTableModel::linhaAtualMudou, this, [this](int) {
    // Moving through the declarations changes which additions are shown, but not while one is
    // open: then the additions are tied to the open key. The filtrando_ test drops row changes
    // that arise while Filtra is already running.
    if (filtrando_ || declaracaoAberta_) return;
    Filtra();
  });
  // Sets the first state of buttons and editing panels from the flags, as every later change of
  // state does.
  MostraBotoes();
}

// Members are destroyed before the QWidget base deletes its child widgets, so editors and models
// are detached here, while the datasets they refer to still exist.
TPainelImportacaoNFe::~TPainelImportacaoNFe() {
  // The lists die with this panel, before Qt deletes the combos that show them.
  qv::core::gui::DesligaEditores(this);
  if (modeloDeclaracoes_) modeloDeclaracoes_->Desliga();
  if (modeloAdicoes_) modeloAdicoes_->Desliga();
}

// Key of the item the window stands on, or 0 when there is none. An empty dataset still counts
// while it is in insert state, because the first item being typed is not yet among the rows.
std::int64_t TPainelImportacaoNFe::ItemAtual() const {
  const auto& i = j_.cdsItens;
  if (!i.Active() || (i.IsEmpty() && i.State() != DataSetState::dsInsert)) return 0;
  return InteiroCampo(i, "CONTROLEITEM");
}

// Tells whether the declaration cursor is on a row of the current item. Hiding grid rows does not
// move the cursor, so it can rest on another item's declaration; altering and deleting check this
// first so as not to touch a row the user cannot see.
bool TPainelImportacaoNFe::DeclaracaoDoItem() const {
  const auto& di = j_.cdsItemImportacao;
  const auto item = ItemAtual();
  return item > 0 && di.Active() && !di.IsEmpty() && !di.Eof() && InteiroCampo(di, "CONTROLENFEITEM") == item;
}

// Tells whether the addition cursor is on a row of the open declaration. It compares with
// itemAberto_ and controleAberto_, so the answer has meaning only while a declaration is open, and
// both callers test that before calling it.
bool TPainelImportacaoNFe::AdicaoDaDeclaracao() const {
  const auto& ad = j_.cdsItemImportacaoAdicao;
  return ad.Active() && !ad.IsEmpty() && !ad.Eof() && InteiroCampo(ad, "CONTROLENFEITEM") == itemAberto_ &&
         InteiroCampo(ad, "CONTROLE") == controleAberto_;
}

// Decides which rows both grids show. An addition is matched on item and declaration number
// together, because the numbers start again for each item: with declaration 2 of item 7 chosen,
// the additions 7/2 stay, while 7/1 and 3/2 are hidden.
void TPainelImportacaoNFe::Filtra() {
  if (filtrando_) return;
  filtrando_ = true;
  // Clears the flag on leaving the function, also when an exception passes through; a flag left
  // set would stop all later filtering.
  struct Fim {
    bool& f;
    ~Fim() { f = false; }
  } fim{filtrando_};
  const auto item = ItemAtual();
  for (int r = 0; r < modeloDeclaracoes_->rowCount(); ++r)
    grDeclaracoes_->setRowHidden(r, item <= 0 || Inteiro(*modeloDeclaracoes_, r, "CONTROLENFEITEM") != item);
  // The additions of the open declaration, else of the one chosen in the grid.
  std::int64_t itemDi = itemAberto_, controle = controleAberto_;
  if (!declaracaoAberta_) {
    // With no declaration of this item under the cursor, itemDi is 0 and the loop below hides
    // every addition.
    itemDi = DeclaracaoDoItem() ? item : 0;
    controle = itemDi ? InteiroCampo(j_.cdsItemImportacao, "CONTROLE") : 0;
  }
  for (int r = 0; r < modeloAdicoes_->rowCount(); ++r)
    grAdicoes_->setRowHidden(r, itemDi <= 0 || Inteiro(*modeloAdicoes_, r, "CONTROLENFEITEM") != itemDi ||
                                    Inteiro(*modeloAdicoes_, r, "CONTROLE") != controle);
}

// Brings the panel to the item the window stands on. A declaration still open for a different item
// is cancelled, with its changes lost, since its key would no longer fit the item shown.
void TPainelImportacaoNFe::MostraItem() {
  if (declaracaoAberta_ && itemAberto_ != ItemAtual()) btnCancelarImportacaoClick();
  auto& di = j_.cdsItemImportacao;
  const auto item = ItemAtual();
  // Moves the cursor to a declaration of the current item, when it is not on one already. For
  // example, with the cursor on a row of item 3 and item 7 chosen, it looks for a row of item 7.
  // If there is none, DeclaracaoDoItem stays false and no additions are shown. The move is made
  // only in browse state, so a record being written is not left.
  if (!declaracaoAberta_ && item > 0 && di.Active() && di.State() == DataSetState::dsBrowse && !DeclaracaoDoItem())
    di.Locate("CONTROLENFEITEM", {Variant(item)});
  Filtra();
}

// Sets visibility and enabling from the two flags alone, so it can be called again at any time.
// There are three states: nothing open, a declaration open, and an addition open inside it.
void TPainelImportacaoNFe::MostraBotoes() {
  const bool di = declaracaoAberta_, ad = adicaoAberta_;
  btnIncluirImportacao_->setVisible(!di);
  btnAlterarImportacao_->setVisible(!di);
  btnExcluirImportacao_->setVisible(!di);
  btnSalvarImportacao_->setVisible(di);
  btnCancelarImportacao_->setVisible(di);
  grDeclaracoes_->setEnabled(!di);
  pnDeclaracao_->setVisible(di);
  // Hiding this row during an addition puts the declaration's own save and cancel out of reach
  // until the addition is finished; btnSalvarImportacaoClick refuses in that case too.
  botoesDeclaracao_->setVisible(!ad);
  grDeclaracoes_->setVisible(!ad);
  // Additions are written inside an open declaration only.
  for (auto* b : {btnIncluirAdicao_, btnAlterarAdicao_, btnExcluirAdicao_}) {
    b->setVisible(!ad);
    b->setEnabled(di);
  }
  btnSalvarAdicao_->setVisible(ad);
  btnCancelarAdicao_->setVisible(ad);
  grAdicoes_->setEnabled(!ad);
  pnAdicao_->setVisible(ad);
  // While a declaration is written the item cannot change under it.
  if (di && escondidos_.empty()) {
    std::vector<QWidget*> item{j_.gridItens_};
    for (const char* nome : {"btnIncluirItem", "btnAlterarItem", "btnExcluirItem", "btnSalvarItem", "btnCancelarItem",
                             "btnImportarDi"})
      if (auto* b = j_.findChild<QWidget*>(QString::fromLatin1(nome))) item.push_back(b);
    for (auto* w : item)
      if (w) {
        // Remembers whether each widget was hidden explicitly. isHidden is used because isVisible
        // would also be false when merely a parent, such as a tab page, is not on screen.
        escondidos_.emplace_back(w, !w->isHidden());
        w->setVisible(false);
      }
  } else if (!di) {
    for (auto& [w, visivel] : escondidos_) w->setVisible(visivel);
    escondidos_.clear();
  }
}

// Copies the open declaration's additions so a cancel can put them back. The key in itemAberto_
// and controleAberto_ must be set before the call. Reading through the model leaves the dataset's
// cursor where it is.
void TPainelImportacaoNFe::GuardaAdicoes() {
  adicoesGuardadas_.clear();
  auto& ad = j_.cdsItemImportacaoAdicao;
  for (int r = 0; r < modeloAdicoes_->rowCount(); ++r) {
    if (Inteiro(*modeloAdicoes_, r, "CONTROLENFEITEM") != itemAberto_ || Inteiro(*modeloAdicoes_, r, "CONTROLE") != controleAberto_)
      continue;
    std::vector<Variant> linha;
    // Values are taken in the dataset's field order, the order in which AppendRecords gets them
    // back on cancel.
    for (int c = 0; c < ad.FieldCount(); ++c)
      linha.push_back(modeloAdicoes_->Valor(r, ad.Fields(c).FieldName()));
    adicoesGuardadas_.push_back(std::move(linha));
  }
}

// Deletes the additions of one declaration by going through the whole dataset, since rows of other
// declarations lie among them. Controls are disabled so the grid does not follow the cursor during
// the scan.
void TPainelImportacaoNFe::ApagaAdicoes(std::int64_t item, std::int64_t controle) {
  auto& ad = j_.cdsItemImportacaoAdicao;
  if (!ad.Active() || ad.IsEmpty()) return;
  ad.DisableControls();
  ad.First();
  while (!ad.Eof()) {
    if (InteiroCampo(ad, "CONTROLENFEITEM") == item && InteiroCampo(ad, "CONTROLE") == controle) {
      ad.Delete();  // the next row comes under the cursor
      continue;
    }
    ad.Next();
  }
  ad.EnableControls();
}

// Opens a new declaration for the current item, which must exist, because its key is written into
// the record.
void TPainelImportacaoNFe::btnIncluirImportacaoClick() {
  if (declaracaoAberta_) return;
  const auto item = ItemAtual();
  if (item <= 0) {
    API::Mensagem("Inclua ou escolha um item para informar a declaração de importação.", qv::core::TmAviso);
    return;
  }
  // Next to the highest number of the item: after a deletion a count would reuse a number and mix
  // two declarations' additions.
  std::int64_t controle = 0;
  // With declarations 1, 2 and 3 and the second deleted, the count plus one would give 3 again,
  // while the highest plus one gives 4. If the last one is deleted its number does come back, but
  // btnExcluirImportacaoClick has removed its additions by then.
  for (int r = 0; r < modeloDeclaracoes_->rowCount(); ++r)
    if (Inteiro(*modeloDeclaracoes_, r, "CONTROLENFEITEM") == item)
      controle = std::max(controle, Inteiro(*modeloDeclaracoes_, r, "CONTROLE"));
  itemAberto_ = item;
  controleAberto_ = controle + 1;
  // Runs after the new key is set. It also empties the copy left by an earlier declaration, so a
  // cancel does not bring back foreign rows.
  GuardaAdicoes();
  auto& di = j_.cdsItemImportacao;
  di.Append();
  di.FieldByName("CONTROLE").SetValue(Variant(controleAberto_));
  di.FieldByName("CONTROLENFEITEM").SetValue(Variant(item));
  declaracaoAberta_ = true;
  MostraBotoes();
  Filtra();
  if (auto* e = findChild<QWidget*>(QStringLiteral("edNumeroDocumentoImportacao"))) e->setFocus();
}

// Opens the chosen declaration for editing. The key is taken from the record before Edit and kept
// in the panel, so the additions stay tied to it while its fields are being changed.
void TPainelImportacaoNFe::btnAlterarImportacaoClick() {
  if (declaracaoAberta_ || !DeclaracaoDoItem()) return;
  auto& di = j_.cdsItemImportacao;
  itemAberto_ = InteiroCampo(di, "CONTROLENFEITEM");
  controleAberto_ = InteiroCampo(di, "CONTROLE");
  GuardaAdicoes();
  di.Edit();
  declaracaoAberta_ = true;
  MostraBotoes();
  Filtra();
}

// Posts the open declaration. It returns false, leaving everything open, when an addition is still
// being written or the field check fails. Once posted, the copied additions are dropped, so what
// was done to the additions can no longer be undone from here.
bool TPainelImportacaoNFe::btnSalvarImportacaoClick() {
  if (!declaracaoAberta_ || adicaoAberta_) return false;
  auto& di = j_.cdsItemImportacao;
  if (!API::Valida(pnDeclaracao_, di)) return false;
  PostaEdicao(di);
  declaracaoAberta_ = false;
  adicoesGuardadas_.clear();
  MostraBotoes();
  Filtra();
  return true;
}

// Undoes the whole editing of a declaration, including additions already saved or deleted
// meanwhile. If it opened with 1/1 and 1/2, and 1/2 was deleted and 1/3 added, then 1/1 and 1/3
// are removed and the copies of 1/1 and 1/2 are appended.
void TPainelImportacaoNFe::btnCancelarImportacaoClick() {
  if (!declaracaoAberta_) return;
  // An addition in progress is closed first, so that the deletion below does not start on a record
  // still being written.
  if (adicaoAberta_) btnCancelarAdicaoClick();
  // The declaration's additions back as they were when it was opened: none for a new one.
  ApagaAdicoes(itemAberto_, controleAberto_);
  if (!adicoesGuardadas_.empty()) j_.cdsItemImportacaoAdicao.AppendRecords(std::move(adicoesGuardadas_));
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  adicoesGuardadas_.clear();
  auto& di = j_.cdsItemImportacao;
  if (Editando(di)) di.Cancel();
  // The flag is cleared before MostraItem, which would otherwise cancel again when the item has
  // changed.
  declaracaoAberta_ = false;
  MostraBotoes();
  MostraItem();
}

void TPainelImportacaoNFe::btnExcluirImportacaoClick() {
  if (declaracaoAberta_ || !DeclaracaoDoItem()) return;
  auto& di = j_.cdsItemImportacao;
  // The additions go first, while the cursor is still on the declaration and its key can be read;
  // after di.Delete the key would come from another row.
  ApagaAdicoes(InteiroCampo(di, "CONTROLENFEITEM"), InteiroCampo(di, "CONTROLE"));
  di.Delete();
  MostraItem();
}

// Starts an addition inside the open declaration and writes that declaration's key into it.
// Without both key fields, Filtra would hide the row and ApagaAdicoes would not find it on cancel.
void TPainelImportacaoNFe::btnIncluirAdicaoClick() {
  if (!declaracaoAberta_ || adicaoAberta_) return;
  auto& ad = j_.cdsItemImportacaoAdicao;
  ad.Append();
  ad.FieldByName("CONTROLE").SetValue(Variant(controleAberto_));
  ad.FieldByName("CONTROLENFEITEM").SetValue(Variant(itemAberto_));
  adicaoAberta_ = true;
  MostraBotoes();
  if (auto* e = findChild<QWidget*>(QStringLiteral("edNumeroAdicao"))) e->setFocus();
}

void TPainelImportacaoNFe::btnAlterarAdicaoClick() {
  if (!declaracaoAberta_ || adicaoAberta_ || !AdicaoDaDeclaracao()) return;
  j_.cdsItemImportacaoAdicao.Edit();
  adicaoAberta_ = true;
  MostraBotoes();
}

// Posts the addition to the dataset, but it stays provisional: cancelling the declaration still
// removes it. It returns false and keeps the addition open when the field check fails.
bool TPainelImportacaoNFe::btnSalvarAdicaoClick() {
  if (!adicaoAberta_) return false;
  auto& ad = j_.cdsItemImportacaoAdicao;
  if (!API::Valida(pnAdicao_, ad)) return false;
  PostaEdicao(ad);
  adicaoAberta_ = false;
  MostraBotoes();
  Filtra();
  return true;
}

// Drops only the addition being written; the declaration stays open. btnCancelarImportacaoClick
// also calls it as its first step.
void TPainelImportacaoNFe::btnCancelarAdicaoClick() {
  if (!adicaoAberta_) return;
  auto& ad = j_.cdsItemImportacaoAdicao;
  if (Editando(ad)) ad.Cancel();
  adicaoAberta_ = false;
  MostraBotoes();
  Filtra();
}

// Takes effect in the dataset at once, and cancelling the declaration restores the row from the
// copy.
void TPainelImportacaoNFe::btnExcluirAdicaoClick() {
  if (!declaracaoAberta_ || adicaoAberta_ || !AdicaoDaDeclaracao()) return;
  j_.cdsItemImportacaoAdicao.Delete();
  Filtra();
}

// Closes by discarding: an open declaration is cancelled, not saved. With nothing open it does
// nothing.
void TPainelImportacaoNFe::Fecha() {
  if (declaracaoAberta_) btnCancelarImportacaoClick();
}

// Gives the visible declarations as text, in the form number:document:transport joined by "|".
// Declaration 1 with document 123 and transport code 1 gives "1:123:Marítima". It reads the hidden
// flags set by Filtra, so it reflects the last filtering.
QString TPainelImportacaoNFe::LinhasDeclaracoes() const {
  QStringList l;
  for (int r = 0; r < modeloDeclaracoes_->rowCount(); ++r)
    if (!grDeclaracoes_->isRowHidden(r))
      l << QString::number(Inteiro(*modeloDeclaracoes_, r, "CONTROLE")) + ":" +
               modeloDeclaracoes_->data(modeloDeclaracoes_->index(r, modeloDeclaracoes_->ColunaDoCampo("NUMERODOCUMENTO")))
                   .toString() +
               ":" +
               TextoDeclaracao(*modeloDeclaracoes_,
                               modeloDeclaracoes_->index(r, modeloDeclaracoes_->ColunaDoCampo("TIPOTRANSPORTE")));
  return l.join(QStringLiteral("|"));
}

// Gives the visible additions as addition/sequence pairs, for example "1/1|1/2", again as Filtra
// left them; with none visible the text is empty.
QString TPainelImportacaoNFe::LinhasAdicoes() const {
  QStringList l;
  for (int r = 0; r < modeloAdicoes_->rowCount(); ++r)
    if (!grAdicoes_->isRowHidden(r))
      l << QString::number(Inteiro(*modeloAdicoes_, r, "NUMEROADICAO")) + "/" +
               QString::number(Inteiro(*modeloAdicoes_, r, "SEQUENCIA"));
  return l.join(QStringLiteral("|"));
}

}  // namespace qv::nfe
