/*
 * Runs the CIAP window as three stacked pages: the list (0), one entry with its items (1) and the
 * picking of inbound note items (2). Inserting or altering loads cdsEdicao and cdsItem, which
 * EdicaoParaTela and TelaParaEdicao exchange with the screen. Marked rows of cdsItemEdicao are
 * copied to cdsItem, and an entry under edit reaches the database only when btnSalvarClick hands
 * both buffers to InsereCiap or AtualizaCiap. incluindo_ chooses between them, and objeto_ holds
 * the entry read for alteration. After the user adds or removes items, Totaliza and
 * RegraTravaItens must run to keep the total and the locks in step.
 */
#include "taxfiles/ciap/Form_DocFiscais_Ciap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>
#include <optional>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/ListasCadastro.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Sessao.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
#include "taxfiles/ciap/Ciap.h"
#include "taxfiles/janelas/JanelaArquivoFiscal.h"

namespace qv::arquivosfiscais {

using qv::data::Date;
using qv::data::Variant;

namespace ciapjanela_detail {

// Makes a named editor without a parent; the layout it is added to gives it one, and with that an
// owner that deletes it.
QLineEdit* Editor(const char* nome, bool soLeitura = false) {
  auto* e = new QLineEdit;
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(soLeitura);
  return e;
}
QDate ParaQt(Date d) { return QDate(d.Ano(), d.Mes(), d.Dia()); }
Date DoQt(QDate d) { return Date(d.year(), d.month(), d.day()); }
void Aviso(const std::string& texto) { qv::ui::service().message(qv::ui::MessageKind::Warning, QString::fromStdString(texto)); }
bool Confirma(const char* texto) { return qv::ui::service().message(qv::ui::MessageKind::Question, QString::fromUtf8(texto)); }
// Opens the current row for writing unless it is open already. A row under insertion is left
// alone, so it keeps what it holds, and calling this again does no harm.
void Edita(qv::data::DataSet& ds) {
  if (ds.State() != qv::data::DataSetState::dsEdit && ds.State() != qv::data::DataSetState::dsInsert) ds.Edit();
}

}  // namespace ciapjanela_detail

using namespace ciapjanela_detail;

// The order matters: MontaDados binds the models to the grids and fills the cost centre combo, so
// the pages come first. ModoEdicao needs the bar's buttons and the pages, and the first Pesquisa
// needs the datasets, the type combo and the filter panel, so it comes last.
TForm_DocFiscais_Ciap::TForm_DocFiscais_Ciap(QWidget* parent, Date hoje) : QDialog(parent), hoje_(hoje) {
  setObjectName(QStringLiteral("Form_DocFiscais_Ciap"));
  setWindowTitle(QStringLiteral("Ciap"));
  // The window deletes itself when closed, so it must be created with new and its pointer must not
  // be used after closing.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* raiz = new QVBoxLayout(this);
  raiz->addLayout(MontaBarra());
  paginas_ = new QStackedWidget;
  raiz->addWidget(paginas_, 1);
  // The page numbers come from this order, and setCurrentIndex and Pagina rely on them; a new page
  // belongs after the last one.
  paginas_->addWidget(MontaLista());
  paginas_->addWidget(MontaEntrada());
  paginas_->addWidget(MontaItensNota());
  resize(1000, 600);
  MontaDados();
  ModoEdicao(false);
  // Runs in guarded as the clicks do, since a search can throw and an exception leaving this point
  // would abort the construction.
  qv::ui::guarded([this] { Pesquisa(); });
}

// Joins a button to a method of this window. Methods such as btnPesquisaDocumentoClick throw
// AppError to refuse, and Qt does not support exceptions crossing its signal delivery, so the call
// goes through guarded. With this window as the context, the connection ends when the window does.
void TForm_DocFiscais_Ciap::Liga(QPushButton* b, void (TForm_DocFiscais_Ciap::*acao)()) {
  connect(b, &QPushButton::clicked, this, [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); });
}

// The window's actions: the list's, and the entry's save and cancel.
QHBoxLayout* TForm_DocFiscais_Ciap::MontaBarra() {
  auto* acoes = new QHBoxLayout;
  BT_INSERIR = BotaoNomeado("BT_INSERIR", "&Inserir");
  BT_EDITAR = BotaoNomeado("BT_EDITAR", "&Alterar");
  BT_EXCLUIR = BotaoNomeado("BT_EXCLUIR", "&Excluir");
  btnPesquisar = BotaoNomeado("btnPesquisar", "Pesquisar");
  blbOperacaoModulo = BotaoNomeado("blbOperacaoModulo", "Concluir Ativo");
  btnSalvar = BotaoNomeado("btnSalvar", "&Salvar");
  btnCancelar = BotaoNomeado("btnCancelar", "&Cancelar");
  // Both sets of buttons share the bar and ModoEdicao shows one set at a time, so a button added
  // here also needs a place in one of its two lists.
  for (QPushButton* b : {BT_INSERIR, BT_EDITAR, BT_EXCLUIR, btnPesquisar, blbOperacaoModulo, btnSalvar, btnCancelar})
    acoes->addWidget(b);
  acoes->addStretch(1);
  Liga(BT_INSERIR, &TForm_DocFiscais_Ciap::BT_INSERIRClick);
  Liga(BT_EDITAR, &TForm_DocFiscais_Ciap::BT_EDITARClick);
  Liga(BT_EXCLUIR, &TForm_DocFiscais_Ciap::BT_EXCLUIRClick);
  Liga(blbOperacaoModulo, &TForm_DocFiscais_Ciap::ConcluirAtivoClick);
  Liga(btnSalvar, &TForm_DocFiscais_Ciap::btnSalvarClick);
  Liga(btnCancelar, &TForm_DocFiscais_Ciap::btnCancelarClick);
  Liga(btnPesquisar, &TForm_DocFiscais_Ciap::AlternaFiltro);
  return acoes;
}

// Showing or hiding the panel resets the filters to the last 15 days of every type.
void TForm_DocFiscais_Ciap::AlternaFiltro() {
  cbTipoFiltro->setCurrentIndex(0);
  ckFiltrarMovimento->setChecked(true);
  // With hoje_ on 20 March the range runs from 5 March to 20 March, both days included.
  edInicio->setDate(ParaQt(hoje_.AddDias(-15)));
  edFim->setDate(ParaQt(hoje_));
  // Only the panel changes; the list keeps its rows until Pesquisa runs again.
  filtro_->setVisible(!filtro_->isVisible());
}

// The list's page: the filter panel, hidden until "Pesquisar", and the entries.
QWidget* TForm_DocFiscais_Ciap::MontaLista() {
  auto* lista = new QWidget;
  auto* ll = new QVBoxLayout(lista);
  filtro_ = new QGroupBox(QStringLiteral("Pesquisa"));
  filtro_->setObjectName(QStringLiteral("pnlFiltro"));
  auto* linhasFiltro = new QVBoxLayout(filtro_);
  auto* lf = new QHBoxLayout;
  cbTipoFiltro = new QComboBox;
  cbTipoFiltro->setObjectName(QStringLiteral("cbTipoFiltro"));
  // Index 0 means no type filter and the others are one above their TTipoAtivoCiap value, which
  // Pesquisa takes off again, so the order must follow the enum.
  cbTipoFiltro->addItems({QStringLiteral("Todos"), QStringLiteral("Imob. Pronto"), QStringLiteral("Imob. Em Produção"),
                          QStringLiteral("Imob. Produção Concluído")});
  ckFiltrarMovimento = new QCheckBox(QStringLiteral("Filtrar Movimento"));
  ckFiltrarMovimento->setObjectName(QStringLiteral("ckFiltrarMovimento"));
  edInicio = new qv::core::gui::DateEdit;
  edFim = new qv::core::gui::DateEdit;
  for (QDateEdit* d : {edInicio, edFim}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  auto* pesquisaFiltro = BotaoNomeado("btnPesquisaFiltro", "Pesquisar");
  auto* fecha = BotaoNomeado("btnFechaFiltro", "X");
  lf->addWidget(new QLabel(QStringLiteral("Tipo")));
  lf->addWidget(cbTipoFiltro);
  lf->addWidget(ckFiltrarMovimento);
  lf->addWidget(edInicio);
  lf->addWidget(edFim);
  lf->addWidget(pesquisaFiltro);
  lf->addWidget(fecha);
  // The asset filter takes a line of its own so the panel keeps to the window's width.
  auto* la = new QHBoxLayout;
  ckFiltrarAtivo = new QCheckBox(QStringLiteral("Filtrar Ativo Imobilizado"));
  ckFiltrarAtivo->setObjectName(QStringLiteral("ckFiltrarAtivo"));
  // Starts read-only to match the unticked box; the box's handler below opens it.
  edtAtivoFiltro = Editor("edtAtivoFiltro", true);
  btnPesquisaAtivoFiltro = BotaoNomeado("btnPesquisaAtivoFiltro", "...");
  btnPesquisaAtivoFiltro->setEnabled(false);
  edtNomeAtivoFiltro = Editor("edtNomeAtivoFiltro", true);
  la->addWidget(ckFiltrarAtivo);
  la->addWidget(edtAtivoFiltro);
  la->addWidget(btnPesquisaAtivoFiltro);
  la->addWidget(edtNomeAtivoFiltro, 1);
  linhasFiltro->addLayout(lf);
  linhasFiltro->addLayout(la);
  // Hidden from the start, which also keeps the constructor's search from using the two dates, as
  // these are set only by AlternaFiltro.
  filtro_->setVisible(false);
  ll->addWidget(filtro_);
  grdPesquisa = new QTableView;
  grdPesquisa->setObjectName(QStringLiteral("grdPesquisa"));
  grdPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ll->addWidget(grdPesquisa, 1);

  Liga(pesquisaFiltro, &TForm_DocFiscais_Ciap::Pesquisa);
  Liga(fecha, &TForm_DocFiscais_Ciap::AlternaFiltro);
  // Greys the dates while the box is unticked. Pesquisa tests the box itself, so the dates left in
  // the editors then have no effect.
  connect(ckFiltrarMovimento, &QCheckBox::toggled, this, [this](bool m) {
    edInicio->setEnabled(m);
    edFim->setEnabled(m);
  });
  connect(btnPesquisaAtivoFiltro, &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { PesquisaAtivoFiltro(true); }); });
  // Lets eventFilter see this box's keys first and drop those that TeclaDescartadaEmCodigo
  // refuses.
  edtAtivoFiltro->installEventFilter(this);
  // Each code box takes its code by Enter and by Tab; Enter goes no further (the dialog would press a
  // button with it).
  qv::core::gui::AoInformarCodigoNoDialogo(edtAtivoFiltro, [this] { PesquisaAtivoFiltro(false); });
  // Unticked, the asset filter holds no asset and its code cannot be typed.
  connect(ckFiltrarAtivo, &QCheckBox::toggled, this, [this](bool m) {
    edtAtivoFiltro->setReadOnly(!m);
    btnPesquisaAtivoFiltro->setEnabled(m);
    if (!m) LimpaAtivoFiltro();
  });
  return lista;
}

// The entry's page: the asset's data and its items.
QWidget* TForm_DocFiscais_Ciap::MontaEntrada() {
  auto* entrada = new QWidget;
  auto* le = new QVBoxLayout(entrada);
  auto* dados = new QGroupBox(QStringLiteral("Dados do Ativo Imobilizado"));
  auto* g = new QGridLayout(dados);
  edtAtivo = Editor("edtAtivo");
  edtNomeAtivo = Editor("edtNomeAtivo", true);
  btnPesquisaAtivo = BotaoNomeado("btnPesquisaAtivo", "...");
  edMovimento = new qv::core::gui::DateEdit;
  edMovimento->setObjectName(QStringLiteral("edMovimento"));
  edConclusao = new qv::core::gui::DateEdit;
  edConclusao->setObjectName(QStringLiteral("edConclusao"));
  for (QDateEdit* d : {edMovimento, edConclusao}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  lbConclusao = new QLabel(QStringLiteral("Data Conclusão"));
  edtFuncao = Editor("edtFuncao");
  cbCentroCusto = new QComboBox;
  cbCentroCusto->setObjectName(QStringLiteral("cbCentroCusto"));
  cbTipo = new QComboBox;
  cbTipo->setObjectName(QStringLiteral("cbTipo"));
  // The index is stored as TIPOATIVO just as it stands, so the order must be that of
  // TTipoAtivoCiap: 0 ready, 1 in production, 2 concluded.
  cbTipo->addItems({QStringLiteral("Imobilizado Pronto"), QStringLiteral("Imobilizado Em Produção"),
                    QStringLiteral("Imobilizado Produção Concluído")});
  edtPlano = Editor("edtPlano");
  edtNomePlano = Editor("edtNomePlano", true);
  auto* btnPlano = BotaoNomeado("btnPesquisaPlano", "...");
  // Read-only because the code comes from PesquisaAjuste's search window, which stores the key and
  // the code together.
  edtAjuste = Editor("edtAjuste", true);
  auto* btnAjuste = BotaoNomeado("btnPesquisaAjuste", "...");
  edtDescAjuste = Editor("edtDescAjuste");
  edtDescAjuste->setMaxLength(50);
  lbTotal = new QLabel;
  lbTotal->setObjectName(QStringLiteral("lbTotal"));
  // l is the current grid row. The last widget of each row carries the l++, so a row can be put
  // between two others without renumbering.
  int l = 0;
  g->addWidget(new QLabel(QStringLiteral("Ativo Imobilizado")), l, 0);
  g->addWidget(edtAtivo, l, 1);
  g->addWidget(btnPesquisaAtivo, l, 2);
  g->addWidget(edtNomeAtivo, l++, 3, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Data Movimento")), l, 0);
  g->addWidget(edMovimento, l, 1);
  g->addWidget(lbConclusao, l, 3);
  g->addWidget(edConclusao, l++, 4);
  g->addWidget(new QLabel(QStringLiteral("Função")), l, 0);
  g->addWidget(edtFuncao, l++, 1, 1, 5);
  g->addWidget(new QLabel(QStringLiteral("Centro de Custo")), l, 0);
  g->addWidget(cbCentroCusto, l, 1);
  g->addWidget(new QLabel(QStringLiteral("Tipo Ativo Imobilizado")), l, 3);
  g->addWidget(cbTipo, l++, 4, 1, 2);
  g->addWidget(new QLabel(QString::fromUtf8("Plano de Contas Contábil")), l, 0);
  g->addWidget(edtPlano, l, 1);
  g->addWidget(btnPlano, l, 2);
  g->addWidget(edtNomePlano, l++, 3, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Código de Ajuste de apuração - E111")), l, 0);
  g->addWidget(edtAjuste, l, 1);
  g->addWidget(btnAjuste, l++, 2);
  g->addWidget(new QLabel(QStringLiteral("Descrição Complementar - E111")), l, 0);
  g->addWidget(edtDescAjuste, l++, 1, 1, 5);
  g->addWidget(new QLabel(QStringLiteral("Valor Total Ciap")), l, 0);
  g->addWidget(lbTotal, l++, 1);
  le->addWidget(dados);
  auto* li = new QHBoxLayout;
  btnAddAtivoImobilizado = BotaoNomeado("btnAddAtivoImobilizado", "Adicionar Ativos");
  btnExcluirAtivoImobilizado = BotaoNomeado("btnExcluirAtivoImobilizado", "Excluir Item");
  btnExcluirTodosAtivoImobilizado = BotaoNomeado("btnExcluirTodosAtivoImobilizado", "Excluir Todos");
  li->addWidget(btnAddAtivoImobilizado);
  li->addWidget(btnExcluirAtivoImobilizado);
  li->addWidget(btnExcluirTodosAtivoImobilizado);
  li->addStretch(1);
  le->addLayout(li);
  grdItens = new QTableView;
  grdItens->setObjectName(QStringLiteral("grdItens"));
  grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
  le->addWidget(grdItens, 1);

  connect(btnPesquisaAtivo, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaAtivo(true); }); });
  edtAtivo->installEventFilter(this);
  qv::core::gui::AoInformarCodigoNoDialogo(edtAtivo, [this] { PesquisaAtivo(false); });
  Liga(btnPlano, &TForm_DocFiscais_Ciap::PesquisaPlanoContas);
  qv::core::gui::AoInformarCodigo(edtPlano, [this] { PesquisaPlanoContas(); });
  Liga(btnAjuste, &TForm_DocFiscais_Ciap::PesquisaAjuste);
  // The signal comes only when the index really changes, so the methods that load an entry also
  // call RegraTipo themselves.
  connect(cbTipo, &QComboBox::currentIndexChanged, this, [this] { RegraTipo(); });
  Liga(btnAddAtivoImobilizado, &TForm_DocFiscais_Ciap::btnAddAtivoImobilizadoClick);
  connect(btnExcluirAtivoImobilizado, &QPushButton::clicked, this, [this] {
    // Deletes from the buffer alone; a stored item stays in the database until the entry is saved,
    // so cancelling keeps it. Totaliza and RegraTravaItens then bring the total down and, after
    // the last item, unlock the asset and its type.
    if (cdsItem.IsEmpty() || !Confirma("Deseja excluir o item selecionado?")) return;
    cdsItem.Delete();
    Totaliza();
    RegraTravaItens();
  });
  connect(btnExcluirTodosAtivoImobilizado, &QPushButton::clicked, this, [this] {
    if (cdsItem.IsEmpty() || !Confirma("Deseja excluir todos os itens?")) return;
    // With the buffer empty the entry cannot be saved until an item is added again, as
    // btnSalvarClick refuses an entry without items.
    cdsItem.EmptyDataSet();
    Totaliza();
    RegraTravaItens();
  });
  return entrada;
}

// The page of an inbound note's items, marked to join the entry.
QWidget* TForm_DocFiscais_Ciap::MontaItensNota() {
  auto* nota = new QWidget;
  auto* ln = new QVBoxLayout(nota);
  auto* dn = new QGroupBox(QStringLiteral("Dados Pesquisa"));
  auto* lnd = new QHBoxLayout(dn);
  edtNumeroNotaEntrada = Editor("edtNumeroNotaEntrada");
  auto* btnPesquisaDocumento = BotaoNomeado("btnPesquisaDocumento", "Pesquisar");
  edtbtnCodexFornecedor = Editor("edtbtnCodexFornecedor");
  edtbtnCodexFornecedor->setMaximumWidth(90);
  auto* btnPesquisaFornecedor = BotaoNomeado("btnPesquisaFornecedor", "...");
  edtNomeFornecedor = Editor("edtNomeFornecedor", true);
  lnd->addWidget(new QLabel(QStringLiteral("Número Nota")));
  lnd->addWidget(edtNumeroNotaEntrada);
  lnd->addWidget(new QLabel(QStringLiteral("Fornecedor")));
  lnd->addWidget(edtbtnCodexFornecedor);
  lnd->addWidget(btnPesquisaFornecedor);
  lnd->addWidget(edtNomeFornecedor, 1);
  lnd->addWidget(btnPesquisaDocumento);
  lnd->addStretch(1);
  ln->addWidget(dn);
  grdItensNota = new QTableView;
  grdItensNota->setObjectName(QStringLiteral("grdItensNota"));
  ln->addWidget(grdItensNota, 1);
  auto* lnb = new QHBoxLayout;
  auto* marcar = BotaoNomeado("btnMarcarTodos", "Marcar Todos");
  auto* desmarcar = BotaoNomeado("btnDesmarcarTodos", "Desmarcar Todos");
  auto* salvarItens = BotaoNomeado("btnSalvarItensAtivoImobilizado", "Salvar");
  auto* cancelarItens = BotaoNomeado("btnCancelarItensAtivoImobilizado", "Cancelar");
  for (QPushButton* b : {marcar, desmarcar}) lnb->addWidget(b);
  lnb->addStretch(1);
  for (QPushButton* b : {salvarItens, cancelarItens}) lnb->addWidget(b);
  ln->addLayout(lnb);
  Liga(btnPesquisaDocumento, &TForm_DocFiscais_Ciap::btnPesquisaDocumentoClick);
  // PesquisaFornecedor takes an argument, which Liga cannot pass, so the button is joined by a
  // lambda with its own guarded call.
  connect(btnPesquisaFornecedor, &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { PesquisaFornecedor(true); }); });
  edtbtnCodexFornecedor->installEventFilter(this);
  qv::core::gui::AoInformarCodigoNoDialogo(edtbtnCodexFornecedor, [this] { PesquisaFornecedor(false); });
  // Through this filter the space bar turns the mark of the current row, so a note can be marked
  // from the keyboard.
  grdItensNota->installEventFilter(this);
  connect(marcar, &QPushButton::clicked, this, [this] { MarcaTodos(true); });
  connect(desmarcar, &QPushButton::clicked, this, [this] { MarcaTodos(false); });
  Liga(salvarItens, &TForm_DocFiscais_Ciap::btnSalvarItensAtivoImobilizadoClick);
  Liga(cancelarItens, &TForm_DocFiscais_Ciap::SaiItensNota);
  return nota;
}

// Edits and posts row by row over the whole note and leaves the cursor at the end. The CIAP values
// already typed are not touched, so unmarking and marking again keeps them.
void TForm_DocFiscais_Ciap::MarcaTodos(bool marcado) {
  for (cdsItemEdicao.First(); !cdsItemEdicao.Eof(); cdsItemEdicao.Next()) {
    cdsItemEdicao.Edit();
    cdsItemEdicao.FieldByName("MARCADO").SetValue(Variant(marcado));
    cdsItemEdicao.Post();
  }
}

// The list's, the entry's and the note's datasets with their grids, and the company's cost centres.
void TForm_DocFiscais_Ciap::MontaDados() {
  // Pesquisa fills these fields by position from the query's columns, so they must stand in the
  // order of those columns. TEXTOTIPOATIVOIMOB comes last because it is worked out afterwards from
  // TIPOATIVOIMOB.
  cdsPesquisa.AddFieldDef("CODIGO", qv::data::ftInteger);
  cdsPesquisa.AddFieldDef("CODIGOEXCIAP", qv::data::ftInteger);
  cdsPesquisa.AddFieldDef("CODEXPRODATIVOIMOB", qv::data::ftInteger);
  cdsPesquisa.AddFieldDef("DESCRICAOPROATIVOIMOB", qv::data::ftString, 120);
  cdsPesquisa.AddFieldDef("TIPOATIVOIMOB", qv::data::ftInteger);
  cdsPesquisa.AddFieldDef("FUNCAOATIVOIMOB", qv::data::ftString, 120);
  cdsPesquisa.AddFieldDef("DATAMOVIMENTOATIVOIMOB", qv::data::ftDate);
  cdsPesquisa.AddFieldDef("DATACONCLUSAOATIVOIMOB", qv::data::ftDate);
  cdsPesquisa.AddFieldDef("VALORTOTAL", qv::data::ftCurrency);
  cdsPesquisa.AddFieldDef("TEXTOTIPOATIVOIMOB", qv::data::ftString, 30);  // the type as the list names it
  cdsPesquisa.CreateDataSet();
  // One table gives both the captions and the order of the grid's columns. CODIGO and
  // TIPOATIVOIMOB are not shown but stay in the dataset, where altering, deleting and concluding
  // read them.
  const std::pair<const char*, const char*> legendas[] = {
      {"CODIGOEXCIAP", "Código"}, {"CODEXPRODATIVOIMOB", "Cód. Ativo Imob."}, {"DESCRICAOPROATIVOIMOB", "Descrição Ativo Imob."},
      {"TEXTOTIPOATIVOIMOB", "Tipo Ativo Imob."}, {"DATAMOVIMENTOATIVOIMOB", "Movimento"},
      {"DATACONCLUSAOATIVOIMOB", "Conclusão"}, {"VALORTOTAL", "Valor Ciap"}};
  std::vector<std::string> colunas;
  for (const auto& [campo, legenda] : legendas) {
    cdsPesquisa.FieldByName(campo).DisplayLabel = legenda;
    colunas.push_back(campo);
  }
  modeloPesquisa_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsPesquisa);
  modeloPesquisa_->SetColunas(colunas);
  grdPesquisa->setModel(modeloPesquisa_.get());
  qv::core::gui::LigaGrid(grdPesquisa, modeloPesquisa_.get());

  // The two buffers take their fields from the classes themselves, which is why BT_EDITARClick can
  // copy a TCiap and its items into them by field name.
  qv::core::TClasseBase("TCiap").CriaCamposCDS(cdsEdicao, true);
  qv::core::TClasseBase("TCiapItem").CriaCamposCDS(cdsItem, true);
  cdsItem.FieldByName("CODIGOEXTERNOPRODUTO").DisplayLabel = "Código";
  cdsItem.FieldByName("NOMEPRODUTO").DisplayLabel = "Descrição";
  cdsItem.FieldByName("VALORICMS").DisplayLabel = "Valor Ciap";
  modeloItens_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsItem);
  modeloItens_->SetColunas({"CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "VALORICMS"});
  grdItens->setModel(modeloItens_.get());
  qv::core::gui::LigaGrid(grdItens, modeloItens_.get());

  // MARCADO and VALORICMS are the user's, and the other fields come from the note. VALORICMSITEM
  // stays fixed beside VALORICMS because it is the ceiling RecusaValorCiap holds the typed value
  // to.
  cdsItemEdicao.AddFieldDef("MARCADO", qv::data::ftBoolean);
  cdsItemEdicao.AddFieldDef("CODDOCUMENTO", qv::data::ftInteger);
  cdsItemEdicao.AddFieldDef("DATAINCLUSAO", qv::data::ftDate);
  cdsItemEdicao.AddFieldDef("CODPRODUTO", qv::data::ftInteger);
  cdsItemEdicao.AddFieldDef("CONTROLEDOCITEM", qv::data::ftInteger);
  cdsItemEdicao.AddFieldDef("CODEXPRODUTO", qv::data::ftInteger);
  cdsItemEdicao.AddFieldDef("NOMEPRODUTO", qv::data::ftString, 120);
  cdsItemEdicao.AddFieldDef("VALORICMSITEM", qv::data::ftCurrency);
  cdsItemEdicao.AddFieldDef("VALORICMS", qv::data::ftCurrency);
  cdsItemEdicao.CreateDataSet();
  cdsItemEdicao.FieldByName("MARCADO").DisplayLabel = " ";
  cdsItemEdicao.FieldByName("CODEXPRODUTO").DisplayLabel = "Código";
  cdsItemEdicao.FieldByName("NOMEPRODUTO").DisplayLabel = "Descrição";
  cdsItemEdicao.FieldByName("VALORICMSITEM").DisplayLabel = "ICMS do item";
  cdsItemEdicao.FieldByName("VALORICMS").DisplayLabel = "Valor Ciap";
  modeloItensNota_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsItemEdicao);
  modeloItensNota_->SetColunas({"MARCADO", "CODEXPRODUTO", "NOMEPRODUTO", "VALORICMSITEM", "VALORICMS"});
  modeloItensNota_->SetCamposEditaveis({"MARCADO", "VALORICMS"});
  grdItensNota->setModel(modeloItensNota_.get());
  qv::core::gui::LigaGrid(grdItensNota, modeloItensNota_.get());
  // The binding leaves a grid read-only, and each item's CIAP value is the user's to type.
  grdItensNota->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);

  qv::core::TClasseBase centros("TCentroCusto");
  // Only the logged company's cost centres are offered. An entry whose centre is not among them
  // opens with nothing selected in the combo.
  centros.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  centros.BDToClientDataset(cdsCentroCusto);
  qv::core::gui::ListaNaCaixa(cbCentroCusto, cdsCentroCusto);

}

TForm_DocFiscais_Ciap::~TForm_DocFiscais_Ciap() {
  // The models were built over this window's own datasets, so they are detached while the datasets
  // still exist. The members are destroyed after this body, and the grids, being child widgets,
  // later still by the base class.
  for (auto* m : {modeloPesquisa_.get(), modeloItens_.get(), modeloItensNota_.get()})
    if (m) m->Desliga();
}

int TForm_DocFiscais_Ciap::Pagina() const { return paginas_->currentIndex(); }

// Switches the bar between the list's buttons and those of an entry. Leaving edit mode also
// returns to the list, but entering it chooses no page: the callers set page 1 themselves. Only
// visibility changes here, so btnSalvar, once disabled for a concluded asset, has to be enabled
// elsewhere.
void TForm_DocFiscais_Ciap::ModoEdicao(bool editando) {
  for (QPushButton* b : {BT_INSERIR, BT_EDITAR, BT_EXCLUIR, btnPesquisar, blbOperacaoModulo}) b->setVisible(!editando);
  for (QPushButton* b : {btnSalvar, btnCancelar}) b->setVisible(editando);
  if (!editando) paginas_->setCurrentIndex(0);
}

// Rebuilds the list from the server: the filters in force go to the query, the rows read are
// copied to cdsPesquisa and the model reloads. It runs at opening, from the filter panel and after
// each save, deletion or conclusion.
void TForm_DocFiscais_Ciap::Pesquisa() {
  using qv::core::ftInteger;
  qv::reports::TConsulta q;
  q.SetFiltroView("CODEMPRESA", ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  // Index 0 is every type; index 2, "Imob. Em Produção", becomes type 1, which is ciapEmProducao.
  if (cbTipoFiltro->currentIndex() > 0)
    q.SetFiltroView("TIPOATIVOIMOB", ftInteger, qv::core::tcIgual, Variant(std::int64_t{cbTipoFiltro->currentIndex() - 1}));
  // The movement's day whole: the end of the range takes its last second.
  if (filtro_->isVisible() && ckFiltrarMovimento->isChecked())
    q.SetFiltroView("DATAMOVIMENTOATIVOIMOB", qv::core::ftDateTime, qv::core::tcBetween,
                    Variant(qv::data::DateTime(DoQt(edInicio->date()), qv::data::Time(0, 0, 0))),
                    Variant(qv::data::DateTime(DoQt(edFim->date()), qv::data::Time(23, 59, 59))));
  if (filtro_->isVisible() && ckFiltrarAtivo->isChecked())
    q.SetFiltroView("CODPROATIVOIMOB", ftInteger, qv::core::tcIgual, Variant(std::int64_t{ativoFiltro_}));
  qv::data::DataSet lidos;
  q.PesquisaCiap(lidos);
  // Emptied only after the query has answered, so a search that throws leaves the former rows on
  // the screen.
  cdsPesquisa.EmptyDataSet();
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    cdsPesquisa.Append();
    // The copy is by position and stops at the shorter of the two rows: an extra column of the
    // query is ignored, and a field without a column stays unset.
    for (int i = 0; i < cdsPesquisa.FieldCount() && i < lidos.FieldCount(); ++i)
      cdsPesquisa.Fields(i).SetValue(lidos.Fields(i).Value());
    cdsPesquisa.FieldByName("TEXTOTIPOATIVOIMOB")
        .SetValue(Variant(TextoTipoAtivo(cdsPesquisa.FieldByName("TIPOATIVOIMOB").AsInteger())));
    cdsPesquisa.Post();
  }
  // The cursor ends on the last entry, so a caller that needs another row has to locate it again,
  // as ConcluirAtivoClick does.
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  modeloPesquisa_->Recarrega();
}

void TForm_DocFiscais_Ciap::RegraTipo() {
  // The conclusion date is shown for a ready asset alone. For the other types it is also taken out
  // of the row, so a date held while the asset was marked as ready is not saved with a production
  // type. The state test is there because the combo's signal can call this when the row is not
  // open.
  const bool pronto = cbTipo->currentIndex() == ciapPronto;
  lbConclusao->setVisible(pronto);
  edConclusao->setVisible(pronto);
  if (!pronto && (cdsEdicao.State() == qv::data::DataSetState::dsEdit || cdsEdicao.State() == qv::data::DataSetState::dsInsert))
    cdsEdicao.FieldByName("DATACONCLUSAO").Clear();
}

// Locks the asset and its type as soon as the entry has an item. The items were searched by that
// pair (the asset itself when ready, other products otherwise), so changing either would leave
// items that no longer fit. Removing the last item unlocks them.
void TForm_DocFiscais_Ciap::RegraTravaItens() {
  const bool travado = !cdsItem.IsEmpty();
  edtAtivo->setReadOnly(travado);
  btnPesquisaAtivo->setEnabled(!travado);
  cbTipo->setEnabled(!travado);
}

void TForm_DocFiscais_Ciap::Totaliza() {
  qv::data::Currency total;
  for (cdsItem.First(); !cdsItem.Eof(); cdsItem.Next()) total = total + cdsItem.FieldByName("VALORICMS").AsCurrency();
  Edita(cdsEdicao);
  cdsEdicao.FieldByName("VALORTOTAL").SetValue(Variant(total));
  lbTotal->setText(qv::core::gui::FormataValor(cdsEdicao.FieldByName("VALORTOTAL"), Variant(total)));
}

// Fills the screen from the entry's row, the opposite way to TelaParaEdicao. Setting the type can
// fire RegraTipo through the combo's signal, and RegraTipo may write to this same row, so the row
// must be complete before the call.
void TForm_DocFiscais_Ciap::EdicaoParaTela() {
  const auto& e = cdsEdicao;
  edtAtivo->setText(QString::fromStdString(e.FieldByName("CODIGOEXTERNOPRODUTO").AsString()));
  edtNomeAtivo->setText(QString::fromStdString(e.FieldByName("NOMEPRODUTO").AsString()));
  // A date editor cannot be blank, so a missing date shows as hoje_; the row itself keeps its
  // null. The conclusion date below is treated the same way.
  edMovimento->setDate(ParaQt(e.FieldByName("DATAMOVIMENTO").IsNull() ? hoje_ : e.FieldByName("DATAMOVIMENTO").AsDate()));
  edConclusao->setDate(ParaQt(e.FieldByName("DATACONCLUSAO").IsNull() ? hoje_ : e.FieldByName("DATACONCLUSAO").AsDate()));
  edtFuncao->setText(QString::fromStdString(e.FieldByName("FUNCAO").AsString()));
  // A centre that is not in the list gives -1 from findData and leaves nothing selected.
  // TelaParaEdicao then reads 0 from the combo, and ValidaCiap asks for the cost centre.
  cbCentroCusto->setCurrentIndex(cbCentroCusto->findData(QVariant::fromValue<qlonglong>(e.FieldByName("CODCENTROCUSTO").AsInteger())));
  cbTipo->setCurrentIndex(qv::text::Estreito<int>(e.FieldByName("TIPOATIVO").AsInteger(), "TIPOATIVO"));
  edtPlano->setText(QString::fromStdString(e.FieldByName("PLANOCONTAS").AsString()));
  edtNomePlano->setText(QString::fromStdString(e.FieldByName("DESCPLANOCONTAS").AsString()));
  edtAjuste->setText(QString::fromStdString(e.FieldByName("CODIGOEXAJAAPURACAO").AsString()));
  edtDescAjuste->setText(QString::fromStdString(e.FieldByName("DESCCOMPLEMENTARAJUSTE").AsString()));
  lbTotal->setText(qv::core::gui::FormataValor(e.FieldByName("VALORTOTAL"), e.FieldByName("VALORTOTAL").Value()));
}

// Copies to the row only what is typed or chosen directly. The asset, the accounting plan and the
// adjustment are left out because their searches write the key and the code to the row when a
// record is found; a code typed but not looked up does not count. The total is written by
// Totaliza.
void TForm_DocFiscais_Ciap::TelaParaEdicao() {
  Edita(cdsEdicao);
  auto& e = cdsEdicao;
  e.FieldByName("DATAMOVIMENTO").SetValue(Variant(DoQt(edMovimento->date())));
  if (cbTipo->currentIndex() == ciapPronto && edConclusao->isVisible() && !e.FieldByName("DATACONCLUSAO").IsNull())
    e.FieldByName("DATACONCLUSAO").SetValue(Variant(DoQt(edConclusao->date())));
  // The two free texts are stored in capitals, whatever case they were typed in.
  e.FieldByName("FUNCAO").SetValue(Variant(edtFuncao->text().toUpper().toStdString()));
  e.FieldByName("CODCENTROCUSTO").SetValue(Variant(static_cast<std::int64_t>(cbCentroCusto->currentData().toLongLong())));
  e.FieldByName("TIPOATIVO").SetValue(Variant(std::int64_t{cbTipo->currentIndex()}));
  e.FieldByName("DESCCOMPLEMENTARAJUSTE").SetValue(Variant(edtDescAjuste->text().toUpper().toStdString()));
}

void TForm_DocFiscais_Ciap::BT_INSERIRClick() {
  // The grants are kept under the window's registered name, which is its object name.
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Inserir", true)) return;
  alterando_ = incluindo_ = true;
  // A new entry has no earlier record to alter: InsereCiap builds its own TCiap from the buffers.
  objeto_.reset();
  cdsItem.EmptyDataSet();
  cdsEdicao.EmptyDataSet();
  // The row stays open in insertion, so later writes through Edita go to this same row.
  cdsEdicao.Append();
  cdsEdicao.FieldByName("DATAMOVIMENTO").SetValue(Variant(hoje_));
  cdsEdicao.FieldByName("VALORTOTAL").SetValue(Variant(0.0));
  cdsEdicao.FieldByName("TIPOATIVO").SetValue(Variant(std::int64_t{0}));
  EdicaoParaTela();
  paginas_->setCurrentIndex(1);
  // Loading index 0 into a combo already at 0 sends no signal, so the rule for the type is applied
  // by hand.
  RegraTipo();
  ModoEdicao(true);
  RegraTravaItens();
  edtAtivo->setFocus();
}

// Reads the selected entry afresh from the database, not from the list's row, into objeto_ and
// from there into the two buffers. objeto_ has to live until the save or the cancel, since
// AtualizaCiap writes through it and needs its snapshot of the old items.
void TForm_DocFiscais_Ciap::BT_EDITARClick() {
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Alterar", true)) return;
  if (cdsPesquisa.IsEmpty()) return Aviso("Informe um ciap para continuar!");
  objeto_ = std::make_unique<TCiap>();
  if (!objeto_->Read(cdsPesquisa.FieldByName("CODIGO").AsString())) return;
  cdsEdicao.EmptyDataSet();
  cdsEdicao.Append();
  // Copied by name; a buffer field the object does not have is skipped, so the buffer may hold
  // more fields than the record read.
  for (int i = 0; i < cdsEdicao.FieldCount(); ++i) {
    const std::string nome = cdsEdicao.Fields(i).FieldName();
    if (objeto_->CampoExiste(nome)) cdsEdicao.Fields(i).SetValue(objeto_->GetCampo(nome));
  }
  // The loaded values are posted first and the row is then reopened, so the user's changes start
  // from a complete row.
  cdsEdicao.Post();
  cdsEdicao.Edit();
  // AntesDeInserir sets the user for new entries only, so an alteration has to name here the user
  // who makes it.
  cdsEdicao.FieldByName("USUARIO").SetValue(Variant(qv::core::UsuarioLogado()));
  cdsItem.EmptyDataSet();
  for (const auto& item : objeto_->ListItem) {
    cdsItem.Append();
    for (int i = 0; i < cdsItem.FieldCount(); ++i) {
      const std::string nome = cdsItem.Fields(i).FieldName();
      if (item->CampoExiste(nome)) cdsItem.Fields(i).SetValue(item->GetCampo(nome));
    }
    cdsItem.Post();
  }
  // Must come after the items are loaded and before the user can touch them: this copy is what
  // AtualizaCiap passes to the save as the old items, beside those left in cdsItem.
  objeto_->preencheItensOld(cdsItem);
  alterando_ = true;
  incluindo_ = false;
  EdicaoParaTela();
  paginas_->setCurrentIndex(1);
  RegraTravaItens();
  RegraTipo();
  ModoEdicao(true);
  // A concluded asset can be looked at but not saved. RegraTipo has by now cleared DATACONCLUSAO
  // in the buffer, as it does for each type but ciapPronto, so this row must not be written back.
  // The button stays disabled until btnCancelarClick enables it again.
  if (cdsEdicao.FieldByName("TIPOATIVO").AsInteger() == ciapConcluido) {
    Aviso("Ativo imobilizado em produção já concluído. Alteração não permitida!");
    btnSalvar->setEnabled(false);
  }
}

void TForm_DocFiscais_Ciap::BT_EXCLUIRClick() {
  if (cdsPesquisa.IsEmpty() || !Confirma("Confirma Exclusão?")) return;
  // The key comes from the row the list's cursor is on. The list is read again afterwards even
  // when ApagaCiap found no such entry to delete.
  ApagaCiap(cdsPesquisa.FieldByName("CODIGO").AsInteger());
  Pesquisa();
}

void TForm_DocFiscais_Ciap::ConcluirAtivoClick() {
  if (cdsPesquisa.IsEmpty()) return;
  // Answers from the list's row before asking the user anything. ConcluiCiap checks again on the
  // entry it reads, whose type may have changed since the list was filled.
  if (cdsPesquisa.FieldByName("TIPOATIVOIMOB").AsInteger() != ciapEmProducao) return Aviso("Ativo já concluído ou já pronto ");
  if (!Confirma("Deseja realmente concluir a operação?")) return;
  // Kept in a variable because Pesquisa empties the dataset it comes from.
  const std::int64_t codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  ConcluiCiap(codigo, hoje_);
  Pesquisa();
  // Returns to the entry just concluded. When the filters no longer include it, as in a search
  // limited to assets in production, the last row is taken.
  if (!cdsPesquisa.Locate("CODIGO", {Variant(codigo)})) cdsPesquisa.Last();
}

// Checks the entry's fields first, then that it has items, and only then saves. A refusal leaves
// the buffers and the edit mode as they were, so the user can correct the entry and save again.
void TForm_DocFiscais_Ciap::btnSalvarClick() {
  TelaParaEdicao();
  const std::string linhas = ValidaCiap(cdsEdicao);
  if (!linhas.empty()) {
    // The message may name several fields; the focus goes to Função whichever they are.
    edtFuncao->setFocus();
    return Aviso("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r" + linhas);
  }
  if (cdsItem.IsEmpty()) return Aviso("Ciap sem ativo relacionado ao ativo principal!");
  // An AppError is shown here so that the row can be reopened after it. Another kind of exception
  // goes on to guarded, with the window still in edit mode.
  try {
    if (incluindo_) {
      InsereCiap(cdsEdicao, cdsItem, hoje_);
    } else {
      AtualizaCiap(*objeto_, cdsEdicao, cdsItem, hoje_);
    }
  } catch (const qv::core::AppError& e) {
    qv::ui::service().message(qv::ui::MessageKind::Error, QString::fromStdString(e.Mensagem() + "\r" + e.Detalhe()));
    // ConcluiProntoSemData may have posted the row before the failure, so it is opened again for
    // the corrections.
    Edita(cdsEdicao);
    return;
  }
  // Reached only when the save went through: the buffers and objeto_ are dropped before the list
  // comes back, so the next entry starts from nothing.
  cdsEdicao.EmptyDataSet();
  cdsItem.EmptyDataSet();
  alterando_ = incluindo_ = false;
  objeto_.reset();
  ModoEdicao(false);
  Pesquisa();
}

void TForm_DocFiscais_Ciap::btnCancelarClick() {
  if (!Confirma("Deseja realmente cancelar a operação?")) return;
  // The bar stays visible on the note page too, so a cancel can start there; that page is cleaned
  // first.
  if (Pagina() == 2) SaiItensNota();
  cdsEdicao.EmptyDataSet();
  cdsItem.EmptyDataSet();
  cdsItemEdicao.EmptyDataSet();
  alterando_ = incluindo_ = false;
  objeto_.reset();
  // Undoes the disabling made for a concluded asset; without this the next entry could not be
  // saved.
  btnSalvar->setEnabled(true);
  ModoEdicao(false);
}

void TForm_DocFiscais_Ciap::btnAddAtivoImobilizadoClick() {
  // The screen goes to the row first, because the refusal below and later the note's search read
  // the type from the row and not from the combo.
  TelaParaEdicao();
  const std::string recusa = RecusaAdicionarItens(cdsEdicao.FieldByName("CODPROATIVOIMOBILIZADO").AsInteger(),
                                                  cdsEdicao.FieldByName("TIPOATIVO").AsInteger(), cdsItem.RecordCount());
  if (!recusa.empty()) return Aviso(recusa);
  paginas_->setCurrentIndex(2);
  edtNumeroNotaEntrada->clear();
  LimpaFornecedor();
  edtNumeroNotaEntrada->setFocus();
}

// Looks for the note's items that may join the entry and lists them unmarked, each with a CIAP
// value of zero. The number is required; the supplier narrows the search only when one was found,
// which helps when two suppliers have notes with the same number.
void TForm_DocFiscais_Ciap::btnPesquisaDocumentoClick() {
  const std::string numero = edtNumeroNotaEntrada->text().trimmed().toStdString();
  if (numero.empty()) {
    edtNumeroNotaEntrada->setFocus();
    throw qv::core::AppError("Atenção", "Digite o número da nota de entrada!");
  }
  const std::int64_t tipo = cdsEdicao.FieldByName("TIPOATIVO").AsInteger();
  using qv::core::ftInteger;
  qv::reports::TConsulta q;
  q.SetFiltroView("CODEMPRESA", ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  // A ready asset is its own note item; an asset in production takes its components'.
  q.SetFiltroView("CODPRODUTO", ftInteger, tipo == ciapPronto ? qv::core::tcIgual : qv::core::tcDiferente,
                  Variant(cdsEdicao.FieldByName("CODPROATIVOIMOBILIZADO").AsInteger()));
  q.SetFiltroView("NUMERODOCUMENTO", qv::core::ftString, qv::core::tcIgual, Variant(numero));
  if (fornecedor_ > 0) q.SetFiltroView("CODFORNECEDOR", ftInteger, qv::core::tcIgual, Variant(std::int64_t{fornecedor_}));
  // A note already in the entry is not offered again.
  std::string usadas;
  // Builds the list as text: items from notes 10 and 12 give "( 10 , 12 )" once it is closed
  // below. The whole note is left out, so the items wanted from one note have to be marked in one
  // go. With no items the text stays empty and the filter is not set.
  for (cdsItem.First(); !cdsItem.Eof(); cdsItem.Next())
    usadas += (usadas.empty() ? "( " : " , ") + std::to_string(cdsItem.FieldByName("CODDOCUMENTO").AsInteger());
  if (!usadas.empty())
    q.SetFiltroViewLista("CODNOTA", ftInteger, qv::core::tcNotIn, qv::core::TListaIn::Verificada(usadas + " )"));
  qv::data::DataSet lidos;
  q.PesquisaAtivoImobilizadoNotaEntrada(lidos);
  cdsItemEdicao.EmptyDataSet();
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    cdsItemEdicao.Append();
    cdsItemEdicao.FieldByName("MARCADO").SetValue(Variant(false));
    const char* campos[] = {"CODDOCUMENTO", "DATAINCLUSAO", "CODPRODUTO", "CONTROLEDOCITEM", "CODEXPRODUTO",
                            "NOMEPRODUTO", "VALORICMSITEM"};
    // Read by position: the seven names above follow the order of the query's columns, so a change
    // in one has to be made in the other.
    for (int i = 0; i < 7; ++i) cdsItemEdicao.FieldByName(campos[i]).SetValue(lidos.Fields(i).Value());
    // Starts at zero and is not filled from the item's ICMS, so the credit is the value the user
    // types.
    cdsItemEdicao.FieldByName("VALORICMS").SetValue(Variant(0.0));
    cdsItemEdicao.Post();
  }
  modeloItensNota_->Recarrega();
  // The text depends on the type because the product filter did: one looked for the asset itself,
  // the other for its components.
  if (cdsItemEdicao.IsEmpty())
    return Aviso(tipo == ciapPronto ? "Nota de entrada não localizada ou apresenta valor de icms zerado para o ativo com "
                                      "tipo imobilizado pronto."
                                    : "Nota de entrada não localizada ou apresenta valor de icms zerado para os "
                                      "componentes do ativo imobilizado.");
  cdsItemEdicao.First();
  grdItensNota->setFocus();
}

// Works in two passes. The first only checks, so one refused value stops the operation before any
// item is added; the second appends the marked rows to the entry. A refusal leaves the cursor on
// the row to be corrected.
void TForm_DocFiscais_Ciap::btnSalvarItensAtivoImobilizadoClick() {
  int marcados = 0;
  for (cdsItemEdicao.First(); !cdsItemEdicao.Eof(); cdsItemEdicao.Next()) {
    if (!cdsItemEdicao.FieldByName("MARCADO").AsBoolean()) continue;
    ++marcados;
    // With an item ICMS of 100.00, a value of 100.00 passes and 100.01 is refused. Unmarked rows
    // are skipped before this test, so a value typed in one of them does not matter.
    const std::string recusa = RecusaValorCiap(cdsItemEdicao.FieldByName("VALORICMS").AsFloat(),
                                               cdsItemEdicao.FieldByName("VALORICMSITEM").AsFloat());
    if (!recusa.empty()) return Aviso(recusa);
  }
  if (marcados == 0) return Aviso("Favor marcar um registro para continuar!");
  if (!Confirma("Deseja realmente confirmar a operação?")) return;
  for (cdsItemEdicao.First(); !cdsItemEdicao.Eof(); cdsItemEdicao.Next()) {
    if (!cdsItemEdicao.FieldByName("MARCADO").AsBoolean()) continue;
    cdsItem.Append();
    // The names differ between the two buffers: CODPRODUTO becomes CODPROATIVOIMOBITEM and
    // CODEXPRODUTO becomes CODIGOEXTERNOPRODUTO. CODCIAP is not set here; preencheItens gives it
    // to the items of a stored entry.
    cdsItem.FieldByName("CODDOCUMENTO").SetValue(cdsItemEdicao.FieldByName("CODDOCUMENTO").Value());
    cdsItem.FieldByName("DATAINCLUSAO").SetValue(cdsItemEdicao.FieldByName("DATAINCLUSAO").Value());
    cdsItem.FieldByName("CODPROATIVOIMOBITEM").SetValue(cdsItemEdicao.FieldByName("CODPRODUTO").Value());
    cdsItem.FieldByName("CODIGOEXTERNOPRODUTO").SetValue(cdsItemEdicao.FieldByName("CODEXPRODUTO").Value());
    cdsItem.FieldByName("NOMEPRODUTO").SetValue(cdsItemEdicao.FieldByName("NOMEPRODUTO").Value());
    cdsItem.FieldByName("VALORICMS").SetValue(cdsItemEdicao.FieldByName("VALORICMS").Value());
    // The note's rows bring no separate figures for these two, so both go in as zero and the item
    // counts with VALORICMS alone.
    cdsItem.FieldByName("VALORICMSST").SetValue(Variant(0.0));
    cdsItem.FieldByName("VALORICMSFRETE").SetValue(Variant(0.0));
    cdsItem.FieldByName("CONTROLEDOCITEM").SetValue(cdsItemEdicao.FieldByName("CONTROLEDOCITEM").Value());
    cdsItem.Post();
  }
  modeloItens_->Recarrega();
  Totaliza();
  SaiItensNota();
}

// The way out of the note page after adding items as well as after giving up, so it leaves cdsItem
// alone. RegraTravaItens comes after any new items are in, which is what locks the asset and the
// type.
void TForm_DocFiscais_Ciap::SaiItensNota() {
  cdsItemEdicao.EmptyDataSet();
  edtNumeroNotaEntrada->clear();
  LimpaFornecedor();
  paginas_->setCurrentIndex(1);
  grdItens->setFocus();
  RegraTravaItens();
}

namespace {

// What both ways of searching give back: the key, the external code and the description. The
// absence of a value means that the search window was cancelled, not that a code was wrong.
struct AtivoAchado {
  Variant codigo, externo;
  std::string descricao;
};

// A fixed asset is an active product of the fixed-asset kind. The button opens the search window over
// them (cancelling it finds nothing and changes nothing); a typed external code names one, and a
// code no asset has clears the caller's fields, takes the focus back and is refused.
std::optional<AtivoAchado> AchaAtivo(QLineEdit* campo, bool porBotao, const std::function<void()>& limpa) {
  auto produto = std::make_unique<qv::core::TClasseBase>("TProduto");
  // Both conditions are set before the two ways part, so a typed code is held to the same products
  // as the search window.
  produto->SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"));
  produto->SetFiltro("TIPO", qv::core::tcIgual, Variant(std::int64_t{8}));
  if (porBotao) {
    // The filtered object is moved into the search, so produto must not be used after this call.
    auto achado = qv::core::gui::TPesquisa::PesquisaClasse(std::move(produto));
    if (!achado) return std::nullopt;
    return AtivoAchado{achado->GetCampo("CODIGO"), achado->GetCampo("CODIGOEXTERNO"),
                       achado->GetCampo("DESCRICAO").AsString()};
  }
  std::int64_t codigo = 0;
  for (char ch : campo->text().trimmed().toStdString()) codigo = ch >= '0' && ch <= '9' ? codigo * 10 + (ch - '0') : 0;
  produto->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigo));
  qv::data::DataSet achados;
  produto->BDToClientDataset(achados);
  if (achados.IsEmpty()) {
    // The caller's fields are cleared before the throw, so the key of the former asset does not
    // stay behind under a code that was not found.
    limpa();
    campo->setFocus();
    throw qv::core::AppError("Atenção", "Ativo Imobilizado não encontrado");
  }
  return AtivoAchado{achados.FieldByName("CODIGO").Value(), achados.FieldByName("CODIGOEXTERNO").Value(),
                     achados.FieldByName("DESCRICAO").AsString()};
}

}  // namespace

void TForm_DocFiscais_Ciap::PesquisaAtivo(bool porBotao) {
  // Takes the key, the code and the name out of the row but leaves the text in edtAtivo, so a
  // mistyped code can be corrected.
  const auto limpa = [this] {
    Edita(cdsEdicao);
    for (const char* c : {"CODPROATIVOIMOBILIZADO", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO"}) cdsEdicao.FieldByName(c).Clear();
    edtNomeAtivo->clear();
  };
  // Confirming an empty box is the way to take the asset out and is not an error; the button
  // searches whatever the box holds.
  if (!porBotao && edtAtivo->text().trimmed().isEmpty()) return limpa();
  const auto achado = AchaAtivo(edtAtivo, porBotao, limpa);
  if (!achado) return;
  Edita(cdsEdicao);
  // The three fields are written together so that they name the same product. RecusaAdicionarItens
  // and ValidaCiap test the key, while the screen shows the code and the name.
  cdsEdicao.FieldByName("CODPROATIVOIMOBILIZADO").SetValue(achado->codigo);
  cdsEdicao.FieldByName("CODIGOEXTERNOPRODUTO").SetValue(achado->externo);
  cdsEdicao.FieldByName("NOMEPRODUTO").SetValue(Variant(achado->descricao));
  edtAtivo->setText(QString::fromStdString(achado->externo.AsString()));
  edtNomeAtivo->setText(QString::fromStdString(achado->descricao));
}

// The key goes together with the texts; left behind, it would filter by an asset no longer shown.
void TForm_DocFiscais_Ciap::LimpaAtivoFiltro() {
  ativoFiltro_ = 0;
  edtAtivoFiltro->clear();
  edtNomeAtivoFiltro->clear();
}

void TForm_DocFiscais_Ciap::PesquisaAtivoFiltro(bool porBotao) {
  // With the box unticked the code editor is read-only but can still receive Enter and Tab, so the
  // search stops here.
  if (!ckFiltrarAtivo->isChecked()) return;
  if (!porBotao && edtAtivoFiltro->text().trimmed().isEmpty()) return LimpaAtivoFiltro();
  const auto achado = AchaAtivo(edtAtivoFiltro, porBotao, [this] { LimpaAtivoFiltro(); });
  if (!achado) return;
  // Only remembered here: the list changes at the next Pesquisa, and then only if the panel is
  // visible and the box ticked.
  ativoFiltro_ = achado->codigo.AsInt64();
  edtAtivoFiltro->setText(QString::fromStdString(achado->externo.AsString()));
  edtNomeAtivoFiltro->setText(QString::fromStdString(achado->descricao));
}

// Serves the button and the box alike: both look up the typed code and neither opens a search
// window. The code is compared as text, and edtPlano is not among the boxes whose keys eventFilter
// restricts.
void TForm_DocFiscais_Ciap::PesquisaPlanoContas() {
  const std::string digitado = edtPlano->text().trimmed().toStdString();
  Edita(cdsEdicao);
  const auto limpa = [this] {
    for (const char* c : {"CODPLANOCONTASCONTABIL", "PLANOCONTAS", "DESCPLANOCONTAS"}) cdsEdicao.FieldByName(c).Clear();
    edtNomePlano->clear();
  };
  // An empty box takes the plan out of the row; ValidaCiap then refuses the entry until another
  // one is given.
  if (digitado.empty()) return limpa();
  qv::core::TClasseBase plano("TPlanoContaContabil");
  plano.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  plano.SetFiltro("CODIGOPLANO", qv::core::tcIgual, Variant(digitado));
  qv::data::DataSet achados;
  plano.BDToClientDataset(achados);
  if (achados.IsEmpty()) {
    // As with the asset, the former plan is removed before the refusal, while the typed code stays
    // in its box to be corrected.
    limpa();
    edtPlano->setFocus();
    throw qv::core::AppError("Atenção", "Plano de contas contábil não encontrado");
  }
  cdsEdicao.FieldByName("CODPLANOCONTASCONTABIL").SetValue(achados.FieldByName("CODIGO").Value());
  cdsEdicao.FieldByName("PLANOCONTAS").SetValue(achados.FieldByName("CODIGOPLANO").Value());
  cdsEdicao.FieldByName("DESCPLANOCONTAS").SetValue(achados.FieldByName("DESCRICAO").Value());
  edtNomePlano->setText(QString::fromStdString(achados.FieldByName("DESCRICAO").AsString()));
}

void TForm_DocFiscais_Ciap::PesquisaAjuste() {
  auto achado = qv::core::gui::TPesquisa::PesquisaClasse(std::make_unique<qv::core::TClasseBase>("TAjusteApuracao"));
  if (!achado) return;
  Edita(cdsEdicao);
  // Cancelling the search has already left the adjustment as it was. A chosen record without a
  // positive key clears it, and the box below then shows the result of either case from the row.
  if (achado->GetCampo("CODIGO").AsInt64() > 0) {
    cdsEdicao.FieldByName("CODIGOAJAPURACAO").SetValue(achado->GetCampo("CODIGO"));
    cdsEdicao.FieldByName("CODIGOEXAJAAPURACAO").SetValue(achado->GetCampo("CODIGOAJUSTE"));
  } else {
    cdsEdicao.FieldByName("CODIGOAJAPURACAO").Clear();
    cdsEdicao.FieldByName("CODIGOEXAJAAPURACAO").Clear();
  }
  edtAjuste->setText(QString::fromStdString(cdsEdicao.FieldByName("CODIGOEXAJAAPURACAO").AsString()));
}

// With fornecedor_ at 0 the note search leaves the supplier out, as it filters only by a key above
// 0.
void TForm_DocFiscais_Ciap::LimpaFornecedor() {
  fornecedor_ = 0;
  edtbtnCodexFornecedor->clear();
  edtNomeFornecedor->clear();
}

void TForm_DocFiscais_Ciap::PesquisaFornecedor(bool porBotao) {
  const std::string digitado = edtbtnCodexFornecedor->text().trimmed().toStdString();
  // An empty box confirmed by key removes the supplier; with the button the search goes on even
  // when nothing was typed.
  if (!porBotao && digitado.empty()) return LimpaFornecedor();
  std::int64_t codigo = 0;
  for (char ch : digitado) codigo = ch >= '0' && ch <= '9' ? codigo * 10 + (ch - '0') : 0;
  auto pessoa = qv::core::gui::TPesquisa::PesquisaPessoaCodigo("FORNECEDOR", codigo, porBotao);
  if (!pessoa) {
    // A typed code nobody has leaves no supplier behind; a cancelled button search changes nothing.
    if (!porBotao) LimpaFornecedor();
    return;
  }
  // The key is what the note search filters by. The box is rewritten from the record found, so a
  // code typed as 0012 shows afterwards as it is stored.
  fornecedor_ = pessoa->GetCampo("CODIGO").AsInt64();
  edtbtnCodexFornecedor->setText(QString::fromStdString(pessoa->GetCampo("CODIGOEXTERNO").AsString()));
  edtNomeFornecedor->setText(QString::fromStdString(pessoa->GetCampo("NOME").AsString()));
}

// Turns the mark of the current row and steps to the next, so pressing the space bar repeatedly
// marks a run of rows. With no rows there is nothing to edit and it returns at once.
void TForm_DocFiscais_Ciap::InverteMarcaItemNota() {
  if (cdsItemEdicao.IsEmpty()) return;
  cdsItemEdicao.Edit();
  cdsItemEdicao.FieldByName("MARCADO").SetValue(Variant(!cdsItemEdicao.FieldByName("MARCADO").AsBoolean()));
  cdsItemEdicao.Post();
  cdsItemEdicao.Next();
}

// Sees the keys of the note's grid and of the three code boxes before they do. Returning true ends
// the key's way there; the rest goes on to QDialog.
bool TForm_DocFiscais_Ciap::eventFilter(QObject* obj, QEvent* ev) {
  if (ev->type() != QEvent::KeyPress) return QDialog::eventFilter(obj, ev);
  auto* k = static_cast<QKeyEvent*>(ev);
  if (obj == grdItensNota && k->key() == Qt::Key_Space) {  // an open value editor takes its own keys
    InverteMarcaItemNota();
    // The key counts as used, so the grid does not act on the same space as well.
    return true;
  }
  // Each box listed here also needs its installEventFilter call where it is created; without both,
  // its keys pass unchecked.
  if ((obj == edtbtnCodexFornecedor || obj == edtAtivo || obj == edtAtivoFiltro) && TeclaDescartadaEmCodigo(*k)) return true;
  return QDialog::eventFilter(obj, ev);
}

}  // namespace qv::arquivosfiscais
