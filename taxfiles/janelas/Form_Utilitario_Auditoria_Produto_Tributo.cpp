/*
 * Runs the product audit as a two-page dialog: products are gathered on the search page, sent to
 * the tax service, and compared on the result page. disponiveis_ and selecionados_ hold the data,
 * and the grids are redrawn from them, with row r showing element r; handlers change the vectors
 * first and refresh afterwards. A row enters a list without service codes, gets them when the
 * consultation's answer is applied, and keeps them when the user goes back to look for more
 * products. The lookup tables and the company data are loaded in the constructor, before any row
 * is shown or any request is built.
 */
#include "taxfiles/janelas/Form_Utilitario_Auditoria_Produto_Tributo.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/configuracao/PadroesConfiguracao.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/gui/ListasCadastro.h"
#include "core/net/Configuracao.h"
#include "core/net/Sessao.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "taxfiles/audit/Imendes.h"
#include "taxfiles/janelas/Form_Utilitario_Auditoria_Compare_Produto.h"
#include "taxfiles/janelas/Form_Utilitario_Auditoria_Painel_Tributo.h"

namespace qv::arquivosfiscais {

namespace {

// This factory is separate from the one in the panel dialog, so replacing the client here does not
// change the one used by the panel that this dialog opens.
std::function<std::unique_ptr<TImendes>()>& Fabrica() {
  static std::function<std::unique_ptr<TImendes>()> f = [] { return std::make_unique<TImendes>(); };
  return f;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Shows the wait text around `f`, closing it whatever happens.
template <class F>
void ComEspera(const char* texto, F&& f) {
  auto& ui = qv::ui::service();
  ui.showWait(QString::fromUtf8(texto), false);
  try {
    f();
  } catch (...) {
    ui.closeWait();
    throw;
  }
  ui.closeWait();
}

// Key 0 means no code and gives an empty text. A key missing from the table is shown as its
// number, so an unknown 57 appears as "57" instead of looking like an absent code.
QString Codigo(const std::vector<TabelasCodigos::Par>& t, std::int64_t chave) {
  if (chave == 0) return {};
  for (const auto& p : t)
    if (p.codigo == chave) return Q(p.valor);
  return QString::number(chave);
}
// Follows the same rules as Codigo; it is separate because these entries keep their text in
// another member.
QString Natureza(const TabelasCodigos& t, std::int64_t chave) {
  if (chave == 0) return {};
  for (const auto& n : t.natureza)
    if (n.codigo == chave) return Q(n.natureza);
  return QString::number(chave);
}
// Formats in the Brazilian way with two decimals: 18 becomes "18,00 %". Zero is shown as "0,00 %",
// not as a blank, because a zero rate is a real value.
QString Taxa(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2) + " %"; }

// Shared by the consultation and the simulator. The two warnings spell out 2000 in their texts, so
// they have to change together with this number.
constexpr int kMaximo = 2000;
const QColor kDivergente(244, 164, 96);

// The result grid's columns after the mark, the icon, the code, the barcode and the description:
// each local tax column then its service column.
struct Par {
  const char* local;
  const char* api;
  ColunaTributo coluna;
};
// The order fixes the grid columns: entry i takes columns 5 + 2i and 6 + 2i, so Ncm, entry 7, has
// 19 and 20. Cst and Csosn must stay first and second, because MostraResultado hides columns 5 to
// 8 by number.
const Par kPares[] = {
    {"Cst", "Cst Api", ColunaTributo::CST},
    {"Csosn", "Csosn Api", ColunaTributo::CSOSN},
    {"Aliq. Icms", "Aliq. Icms Api", ColunaTributo::ALIQICMS},
    {"Cfop Ent.", "Cfop Ent. Api", ColunaTributo::CFOPENTRADA},
    {"Cfop Sai.", "Cfop Sai. Api", ColunaTributo::CFOPSAIDA},
    {"Cst Pis/Cofins Ent.", "Cst Pis/Cofins Ent. Api", ColunaTributo::CSTPISCOFINSENTRADA},
    {"Cst Pis/Cofins Sai.", "Cst Pis/Cofins Sai. Api", ColunaTributo::CSTPISCOFINSSAIDA},
    {"Ncm", "Ncm Api", ColunaTributo::NCM},
    {"Cest", "Cest Api", ColunaTributo::CEST},
    {"Nat. Receita", "Nat. Receita Api", ColunaTributo::NATRECEITAISENTA},
    {"Red. Bc Icms", "Red. Bc Icms Api", ColunaTributo::REDBCICMS},
};

// Gives the stored text first and the service text second, both looked up in the same table, so
// equal keys read the same in the two cells.
std::pair<QString, QString> Textos(const LinhaAuditoria& l, ColunaTributo c, const TabelasCodigos& t) {
  switch (c) {
    case ColunaTributo::CST: return {Codigo(t.cst, l.CST), Codigo(t.cst, l.CSTAPI)};
    case ColunaTributo::CSOSN: return {Codigo(t.csosn, l.CSOSN), Codigo(t.csosn, l.CSOSNAPI)};
    case ColunaTributo::ALIQICMS: return {Taxa(l.ALIQICMS), Taxa(l.ALIQICMSAPI)};
    case ColunaTributo::CFOPENTRADA: return {Codigo(t.cfop, l.CFOPENTRADA), Codigo(t.cfop, l.CFOPENTRADAAPI)};
    case ColunaTributo::CFOPSAIDA: return {Codigo(t.cfop, l.CFOPSAIDA), Codigo(t.cfop, l.CFOPSAIDAAPI)};
    case ColunaTributo::CSTPISCOFINSENTRADA:
      return {Codigo(t.cstpis, l.CSTPISCOFINSENTRADA), Codigo(t.cstpis, l.CSTPISCOFINSENTRADAAPI)};
    case ColunaTributo::CSTPISCOFINSSAIDA:
      return {Codigo(t.cstpis, l.CSTPISCOFINSSAIDA), Codigo(t.cstpis, l.CSTPISCOFINSSAIDAAPI)};
    case ColunaTributo::NCM: return {Codigo(t.ncm, l.NCM), Codigo(t.ncm, l.NCMAPI)};
    case ColunaTributo::CEST: return {Codigo(t.cest, l.CEST), Codigo(t.cest, l.CESTAPI)};
    case ColunaTributo::NATRECEITAISENTA: return {Natureza(t, l.NATRECEITAISENTA), Natureza(t, l.NATRECEITAISENTAAPI)};
    case ColunaTributo::REDBCICMS: return {Taxa(l.REDBCICMS), Taxa(l.REDBCICMSAPI)};
  }
  return {};
}

QPushButton* Botao(const char* nome, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto));
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}

QTableWidget* GradeLista(const char* nome) {
  auto* g = new QTableWidget(0, 2);
  g->setObjectName(QString::fromLatin1(nome));
  g->setHorizontalHeaderLabels({QStringLiteral("Produto"), QStringLiteral("Código Barras")});
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  g->verticalHeader()->hide();
  return g;
}

// Writes row i from v[i]; the transfer buttons rely on that to turn a row into an index. The last
// row becomes current, so a product just added is the one selected, while an empty list leaves no
// current row.
void Preenche(QTableWidget& g, const std::vector<LinhaAuditoria>& v, QLabel& total) {
  g.setRowCount(static_cast<int>(v.size()));
  for (int i = 0; i < static_cast<int>(v.size()); ++i) {
    g.setItem(i, 0, new QTableWidgetItem(Q(v[static_cast<std::size_t>(i)].DESCRICAO)));
    g.setItem(i, 1, new QTableWidgetItem(Q(v[static_cast<std::size_t>(i)].CODBARRAS)));
  }
  total.setText(QStringLiteral("Total Registros:  %1").arg(v.size()));
  if (!v.empty()) g.setCurrentCell(static_cast<int>(v.size()) - 1, 0);
}

// A product is identified by CODIGO, not by the CODIGOEXTERNO shown in the result grid.
bool Contem(const std::vector<LinhaAuditoria>& v, std::int64_t codigo) {
  return std::any_of(v.begin(), v.end(), [&](const auto& l) { return l.CODIGO == codigo; });
}

// A product entering the audit list: its own codes only, not yet answered.
LinhaAuditoria Entrando(const LinhaAuditoria& d) {
  // The fields not copied below, namely the service codes, LOCALIZADORETORNO and MARCADO, keep
  // their defaults. A new stored field in LinhaAuditoria must be added here, or it is lost
  // whenever a product changes list.
  LinhaAuditoria l;
  l.CODIGO = d.CODIGO;
  l.CODIGOEXTERNO = d.CODIGOEXTERNO;
  l.DESCRICAO = d.DESCRICAO;
  l.CODBARRAS = d.CODBARRAS;
  l.ALIQICMS = d.ALIQICMS;
  l.REDBCICMS = d.REDBCICMS;
  l.NCM = d.NCM;
  l.CEST = d.CEST;
  l.CSTPISCOFINSENTRADA = d.CSTPISCOFINSENTRADA;
  l.CSTPISCOFINSSAIDA = d.CSTPISCOFINSSAIDA;
  l.NATRECEITAISENTA = d.NATRECEITAISENTA;
  l.CST = d.CST;
  l.CSOSN = d.CSOSN;
  l.CFOPENTRADA = d.CFOPENTRADA;
  l.CFOPSAIDA = d.CFOPSAIDA;
  return l;
}

// Refreshes the stored codes of a selected product while keeping the service's answer and the
// user's mark. A new service field must be added to this list, or another search would reset it.
void CopiaLocais(LinhaAuditoria& destino, const LinhaAuditoria& d) {
  const auto marcado = destino.MARCADO;
  // The old row is copied whole before Entrando overwrites it, since the service values are taken
  // from that copy.
  auto servico = destino;
  destino = Entrando(d);
  destino.NCMAPI = servico.NCMAPI;
  destino.CESTAPI = servico.CESTAPI;
  destino.CSTPISCOFINSENTRADAAPI = servico.CSTPISCOFINSENTRADAAPI;
  destino.CSTPISCOFINSSAIDAAPI = servico.CSTPISCOFINSSAIDAAPI;
  destino.NATRECEITAISENTAAPI = servico.NATRECEITAISENTAAPI;
  destino.CSTAPI = servico.CSTAPI;
  destino.CSOSNAPI = servico.CSOSNAPI;
  destino.CFOPENTRADAAPI = servico.CFOPENTRADAAPI;
  destino.CFOPSAIDAAPI = servico.CFOPSAIDAAPI;
  destino.ALIQICMSAPI = servico.ALIQICMSAPI;
  destino.REDBCICMSAPI = servico.REDBCICMSAPI;
  destino.LOCALIZADORETORNO = servico.LOCALIZADORETORNO;
  destino.MARCADO = marcado;
}

}  // namespace

// Returns a reference, so a caller can change the limit for the whole program. The value is read
// when the simulator is started.
int& TForm_Utilitario_Auditoria_Produto_Tributo::LimiteSimulador() {
  static int segundos = 60;
  return segundos;
}

// An empty function puts the default client back, so the stored factory can be called without a
// check.
void TForm_Utilitario_Auditoria_Produto_Tributo::SetFabricaCliente(std::function<std::unique_ptr<TImendes>()> f) {
  Fabrica() = f ? std::move(f) : [] { return std::make_unique<TImendes>(); };
}

// Builds both pages, connects the buttons, loads the reference data and then sets the Compara and
// AbrePainel defaults. The search page is shown last, when the widgets it toggles exist.
TForm_Utilitario_Auditoria_Produto_Tributo::TForm_Utilitario_Auditoria_Produto_Tributo(QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Utilitario_Auditoria_Produto_Tributo"));
  setWindowTitle(QStringLiteral("Auditoria de Tributação dos Produtos"));
  // The dialog deletes itself when closed, so it must be created with new and no pointer to it may
  // be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(1000, 600);

  auto* layout = new QVBoxLayout(this);
  auto* barra = new QHBoxLayout;
  btnPesquisar = Botao("btnPesquisar", "Realizar Consulta auditoria");
  btnPainelTributos = Botao("btnPainelTributos", "&Painel Tributos");
  blbtnPreviaSimulador = Botao("blbtnPreviaSimulador", "Prévia Simulador");
  btnAtualizarMarcados = Botao("btnAtualizarMarcados", "&Atualizar Marcados");
  BtnMarcarTodos = Botao("BtnMarcarTodos", "&Marcar Todos");
  BtnDesmarcarTodos = Botao("BtnDesmarcarTodos", "&Desmarcar Todos");
  btnCompararDados = Botao("btnCompararDados", "Comparar Dados");
  for (auto* b : {btnPesquisar, btnPainelTributos, blbtnPreviaSimulador, btnAtualizarMarcados, BtnMarcarTodos,
                  BtnDesmarcarTodos, btnCompararDados})
    barra->addWidget(b);
  barra->addStretch(1);
  layout->addLayout(barra);

  paginas = new QStackedWidget;
  paginas->setObjectName(QStringLiteral("pcPrincipal"));
  layout->addWidget(paginas, 1);

  // ---- search view ----
  auto* pesquisa = new QWidget;
  pesquisa->setObjectName(QStringLiteral("tabPesquisaProduto"));
  auto* lp = new QVBoxLayout(pesquisa);
  auto* filtros = new QHBoxLayout;
  auto* filtro = new QGroupBox(QStringLiteral("Filtrar Por"));
  filtro->setObjectName(QStringLiteral("rgFiltroPesquisa"));
  auto* lf = new QHBoxLayout(filtro);
  rgFiltroPesquisa = new QButtonGroup(this);
  const char* opcoes[] = {"Grupo", "Int. Código", "Todos"};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(opcoes[i]));
    r->setObjectName(QStringLiteral("rbFiltro%1").arg(i));
    // The id is the position in opcoes: 0 group, 1 code interval, 2 all. AplicaFiltro and
    // btnPesquisaProdClick decide by these numbers, so a reordered list needs changes there too.
    rgFiltroPesquisa->addButton(r, i);
    lf->addWidget(r);
  }
  rgFiltroPesquisa->button(0)->setChecked(true);
  filtros->addWidget(filtro);
  grupoGrupo = new QGroupBox(QStringLiteral("Grupo"));
  auto* lg = new QHBoxLayout(grupoGrupo);
  lcbGrupo = new QComboBox;
  lcbGrupo->setObjectName(QStringLiteral("lcbGrupo"));
  lcbGrupo->setMinimumWidth(220);
  lg->addWidget(lcbGrupo);
  filtros->addWidget(grupoGrupo);
  grupoIntervalo = new QGroupBox(QStringLiteral("Intervalo de Código"));
  auto* li = new QHBoxLayout(grupoIntervalo);
  edtCodigoInicial = new QLineEdit;
  edtCodigoInicial->setObjectName(QStringLiteral("edtCodigoInicial"));
  edtCodigoFinal = new QLineEdit;
  edtCodigoFinal->setObjectName(QStringLiteral("edtCodigoFinal"));
  // The validator limits typing to whole numbers of at most nine digits, but it does not stop a
  // field from being left empty; btnPesquisaProdClick checks for that.
  for (auto* e : {edtCodigoInicial, edtCodigoFinal}) e->setValidator(new QIntValidator(0, 999999999, e));
  li->addWidget(edtCodigoInicial);
  li->addWidget(new QLabel(QStringLiteral("a")));
  li->addWidget(edtCodigoFinal);
  filtros->addWidget(grupoIntervalo);
  auto* btnPesquisaProd = Botao("btnPesquisaProd", "Pesquisar");
  auto* btnPendentes = Botao("btnProdutoPendentePesquisa", "Adicionar Produtos Pendentes");
  filtros->addWidget(btnPesquisaProd);
  filtros->addWidget(btnPendentes);
  filtros->addStretch(1);
  lp->addLayout(filtros);

  auto* listas = new QHBoxLayout;
  auto* ld = new QVBoxLayout;
  ld->addWidget(new QLabel(QStringLiteral("Produtos Disponíveis")));
  grDisponiveis = GradeLista("grDisponiveis");
  ld->addWidget(grDisponiveis, 1);
  lbTotalDisponiveis = new QLabel;
  ld->addWidget(lbTotalDisponiveis);
  listas->addLayout(ld, 1);
  auto* setas = new QVBoxLayout;
  setas->addStretch(1);
  auto* todosDisp = Botao("btnTransferirTodosDisponiveis", ">>");
  auto* umDisp = Botao("btnTransferirDisponivel", ">");
  auto* umSel = Botao("btnTransferirSelecionado", "<");
  auto* todosSel = Botao("btnTransferirTodosSelecionados", "<<");
  for (auto* b : {todosDisp, umDisp, umSel, todosSel}) setas->addWidget(b);
  setas->addStretch(1);
  listas->addLayout(setas);
  auto* ls = new QVBoxLayout;
  ls->addWidget(new QLabel(QStringLiteral("Produtos Selecionados")));
  grSelecionados = GradeLista("grSelecionados");
  ls->addWidget(grSelecionados, 1);
  lbTotalSelecionados = new QLabel;
  ls->addWidget(lbTotalSelecionados);
  listas->addLayout(ls, 1);
  lp->addLayout(listas, 1);
  paginas->addWidget(pesquisa);

  // ---- result view ----
  auto* resultado = new QWidget;
  resultado->setObjectName(QStringLiteral("tabInformacoesProduto"));
  auto* lr = new QVBoxLayout(resultado);
  QStringList cab = {QStringLiteral(""), QStringLiteral(""), QStringLiteral("Código"), QStringLiteral("Cód Barras"),
                     QStringLiteral("Produto")};
  // Each pair adds two headings after the five fixed ones, giving 5 + 2 * 11 = 27 columns.
  // AtualizaResultado fills the cells in this same order.
  for (const auto& p : kPares) cab << QString::fromUtf8(p.local) << QString::fromUtf8(p.api);
  grProdutos = new QTableWidget(0, cab.size());
  grProdutos->setObjectName(QStringLiteral("grProdutos"));
  grProdutos->setHorizontalHeaderLabels(cab);
  grProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
  grProdutos->setSelectionMode(QAbstractItemView::SingleSelection);
  grProdutos->verticalHeader()->hide();
  // The filter sees the space key before the table does, so eventFilter can handle the mark
  // itself.
  grProdutos->installEventFilter(this);
  grProdutos->setColumnWidth(0, 28);
  grProdutos->setColumnWidth(1, 28);
  lr->addWidget(grProdutos, 1);
  auto* legenda = new QGroupBox(QStringLiteral("Legendas"));
  auto* ll = new QHBoxLayout(legenda);
  auto* ok = new QLabel(QStringLiteral("✔ Dados Compatíveis com Api de Tributos"));
  auto* nok = new QLabel(QStringLiteral("✖ Dados Incompatíveis com Api de Tributos"));
  ll->addWidget(ok);
  ll->addWidget(nok);
  ll->addStretch(1);
  lr->addWidget(legenda);
  paginas->addWidget(resultado);

  // Turns a member function without parameters into a slot that runs through guarded. As the slot
  // takes no arguments, it also fits cellDoubleClicked, whose row and column are ignored.
  const auto g = [this](auto f) { return [this, f] { qv::ui::guarded([this, f] { (this->*f)(); }); }; };
  connect(btnPesquisaProd, &QPushButton::clicked, this, g(&TForm_Utilitario_Auditoria_Produto_Tributo::btnPesquisaProdClick));
  connect(btnPendentes, &QPushButton::clicked, this,
          g(&TForm_Utilitario_Auditoria_Produto_Tributo::btnProdutoPendentePesquisaClick));
  connect(todosDisp, &QPushButton::clicked, this, g(&TForm_Utilitario_Auditoria_Produto_Tributo::TransfereTodosDisponiveis));
  connect(todosSel, &QPushButton::clicked, this, g(&TForm_Utilitario_Auditoria_Produto_Tributo::TransfereTodosSelecionados));
  // Moves the single current row. The row number serves directly as an index into disponiveis_,
  // and -1, meaning no selection, ends the click without a message.
  connect(umDisp, &QPushButton::clicked, this, [this] {
    const int r = grDisponiveis->currentRow();
    if (r < 0 || r >= static_cast<int>(disponiveis_.size())) return;
    Acrescenta(selecionados_, disponiveis_, {static_cast<std::size_t>(r)});
    AtualizaListas();
  });
  connect(umSel, &QPushButton::clicked, this, [this] {
    const int r = grSelecionados->currentRow();
    if (r < 0 || r >= static_cast<int>(selecionados_.size())) return;
    Acrescenta(disponiveis_, selecionados_, {static_cast<std::size_t>(r)});
    AtualizaListas();
  });
  connect(btnPesquisar, &QPushButton::clicked, this, g(&TForm_Utilitario_Auditoria_Produto_Tributo::btnPesquisarClick));
  connect(btnAtualizarMarcados, &QPushButton::clicked, this,
          g(&TForm_Utilitario_Auditoria_Produto_Tributo::btnAtualizarMarcadosClick));
  connect(BtnMarcarTodos, &QPushButton::clicked, this, [this] { MarcaTodos(true); });
  connect(BtnDesmarcarTodos, &QPushButton::clicked, this, [this] { MarcaTodos(false); });
  connect(btnCompararDados, &QPushButton::clicked, this, g(&TForm_Utilitario_Auditoria_Produto_Tributo::btnCompararDadosClick));
  connect(grProdutos, &QTableWidget::cellDoubleClicked, this,
          g(&TForm_Utilitario_Auditoria_Produto_Tributo::btnCompararDadosClick));
  connect(blbtnPreviaSimulador, &QPushButton::clicked, this,
          g(&TForm_Utilitario_Auditoria_Produto_Tributo::blbtnPreviaSimuladorClick));
  // AbrePainel is looked up at the moment of the click, so it does not matter that it is assigned
  // further down.
  connect(btnPainelTributos, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      if (AbrePainel) AbrePainel();
    });
  });
  connect(rgFiltroPesquisa, &QButtonGroup::idClicked, this, [this] { AplicaFiltro(); });
  // Copies a click on the check box into MARCADO, which the update reads. Other columns are
  // ignored, and the redraw blocks this signal while it creates the cells.
  connect(grProdutos, &QTableWidget::cellChanged, this, [this](int r, int c) {
    if (c != 0 || r < 0 || r >= static_cast<int>(selecionados_.size())) return;
    selecionados_[static_cast<std::size_t>(r)].MARCADO = grProdutos->item(r, 0)->checkState() == Qt::Checked;
  });

  qv::ui::guarded([this] {
    // The blank entry with value 0 goes in ahead of the groups, so index 0 means that no group is
    // chosen. AplicaFiltro returns to it, and the search refuses it.
    lcbGrupo->addItem(QString(), 0);
    LeGruposProdutos(cdsGrupos_);
    qv::core::gui::ListaNaCaixa(lcbGrupo, cdsGrupos_);
    // The tables and the company data are read once, for the life of the dialog. If an earlier
    // load throws, the ones after it in this block do not run.
    tabelas_ = CarregaTabelasCodigos();
    empresa_ = LeDadosEmpresaAuditoria(qv::core::EmpresaLogada());
  });
  // The comparison dialog works on its own copy of the row. The copy is taken back only after a
  // successful update, so a cancel leaves the list as it was, and the result tells the caller
  // whether to redraw.
  Compara = [this](LinhaAuditoria& l) {
    TForm_Utilitario_Auditoria_Compare_Produto f(l, tabelas_, this);
    f.exec();
    if (f.produtoatualizado) l = f.Linha();
    return f.produtoatualizado;
  };
  AbrePainel = [this] {
    TForm_Utilitario_Auditoria_Painel_Tributo painel(this);
    painel.exec();
  };
  // MostraPesquisa hides the buttons of the result page, and AplicaFiltro is called by hand
  // because idClicked is emitted for user clicks, not for the setChecked above.
  MostraPesquisa();
  AplicaFiltro();
  AtualizaListas();
}

TForm_Utilitario_Auditoria_Produto_Tributo::~TForm_Utilitario_Auditoria_Produto_Tributo() = default;

// Index 1 is the result page because it was the second one added to the stack.
bool TForm_Utilitario_Auditoria_Produto_Tributo::EmResultado() const { return paginas->currentIndex() == 1; }

// Changes only the page, the button caption and the visible buttons. The selection and its service
// answers are kept, so products can be added to it.
void TForm_Utilitario_Auditoria_Produto_Tributo::MostraPesquisa() {
  paginas->setCurrentIndex(0);
  btnPesquisar->setText(QStringLiteral("Realizar Consulta auditoria"));
  for (auto* b : {btnAtualizarMarcados, BtnMarcarTodos, BtnDesmarcarTodos, btnCompararDados}) b->setVisible(false);
  for (auto* b : {blbtnPreviaSimulador, btnPainelTributos}) b->setVisible(true);
}

void TForm_Utilitario_Auditoria_Produto_Tributo::MostraResultado() {
  paginas->setCurrentIndex(1);
  btnPesquisar->setText(QStringLiteral("Pesquisar mais produtos"));
  for (auto* b : {btnAtualizarMarcados, BtnMarcarTodos, BtnDesmarcarTodos, btnCompararDados}) b->setVisible(true);
  for (auto* b : {blbtnPreviaSimulador, btnPainelTributos}) b->setVisible(false);
  // A Simples Nacional company (regime 3) reads CSOSN, the others CST.
  const bool simples = empresa_.tipoImposto == 3;
  // Columns 5 and 6 are the Cst pair, 7 and 8 the Csosn pair. Both pairs are set on each call, so
  // the result does not depend on what was hidden before.
  grProdutos->setColumnHidden(5, simples);
  grProdutos->setColumnHidden(6, simples);
  grProdutos->setColumnHidden(7, !simples);
  grProdutos->setColumnHidden(8, !simples);
  AtualizaResultado();
}

// Shows the input that belongs to the chosen filter, and neither for filter 2. The inputs are
// cleared as well, so a value typed for one filter does not linger when the user returns to it.
void TForm_Utilitario_Auditoria_Produto_Tributo::AplicaFiltro() {
  const int f = rgFiltroPesquisa->checkedId();
  grupoGrupo->setVisible(f == 0);
  grupoIntervalo->setVisible(f == 1);
  lcbGrupo->setCurrentIndex(0);
  edtCodigoInicial->clear();
  edtCodigoFinal->clear();
}

void TForm_Utilitario_Auditoria_Produto_Tributo::AtualizaListas() {
  Preenche(*grDisponiveis, disponiveis_, *lbTotalDisponiveis);
  Preenche(*grSelecionados, selecionados_, *lbTotalSelecionados);
}

void TForm_Utilitario_Auditoria_Produto_Tributo::AtualizaResultado() {
  // Without this, placing a mark cell would emit cellChanged and run the handler that writes
  // MARCADO in the middle of the redraw. Signals come back when the blocker goes out of scope.
  QSignalBlocker bloqueio(grProdutos);
  grProdutos->setRowCount(static_cast<int>(selecionados_.size()));
  for (int r = 0; r < static_cast<int>(selecionados_.size()); ++r) {
    const auto& l = selecionados_[static_cast<std::size_t>(r)];
    auto* marca = new QTableWidgetItem;
    // The check box works through these flags even though text editing is switched off for the
    // grid.
    marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    marca->setCheckState(l.MARCADO ? Qt::Checked : Qt::Unchecked);
    grProdutos->setItem(r, 0, marca);
    const bool compativel = DadosCompativeisComImendes(l);
    auto* icone = new QTableWidgetItem(compativel ? QStringLiteral("✔") : QStringLiteral("✖"));
    icone->setToolTip(compativel ? QStringLiteral("Compativel") : QStringLiteral("Incompativel"));
    // Keeps the outcome as a bool too, so it can be read from the cell without comparing symbols.
    icone->setData(Qt::UserRole, compativel);
    grProdutos->setItem(r, 1, icone);
    grProdutos->setItem(r, 2, new QTableWidgetItem(QString::number(l.CODIGOEXTERNO)));
    grProdutos->setItem(r, 3, new QTableWidgetItem(Q(l.CODBARRAS)));
    grProdutos->setItem(r, 4, new QTableWidgetItem(Q(l.DESCRICAO)));
    // Starts after the five fixed columns and moves on by two per pair, in step with the headings
    // built in the constructor.
    int c = 5;
    for (const auto& p : kPares) {
      const auto [local, api] = Textos(l, p.coluna, tabelas_);
      auto* li = new QTableWidgetItem(local);
      // Only the stored value's cell is coloured; the service value beside it keeps the normal
      // background.
      if (CelulaDivergente(l, p.coluna)) li->setBackground(kDivergente);
      grProdutos->setItem(r, c++, li);
      grProdutos->setItem(r, c++, new QTableWidgetItem(api));
    }
  }
}

// Moves the rows at `indices` from origem to destino. A product already in destino stays in
// origem, so neither list gains a duplicate. A moved row passes through Entrando and so loses its
// service codes and its mark.
void TForm_Utilitario_Auditoria_Produto_Tributo::Acrescenta(std::vector<LinhaAuditoria>& destino,
                                                             std::vector<LinhaAuditoria>& origem,
                                                             std::vector<std::size_t> indices) {
  std::vector<std::size_t> sair;
  for (auto i : indices) {
    if (Contem(destino, origem[i].CODIGO)) continue;  // stays where it is
    destino.push_back(Entrando(origem[i]));
    sair.push_back(i);
  }
  // Erasing from the highest index down keeps the remaining indices valid. For 1 and 3, position 3
  // goes first and then 1; the other way round, erasing 1 would shift the rows and the second
  // erase would hit the old row 4.
  std::sort(sair.rbegin(), sair.rend());
  for (auto i : sair) origem.erase(origem.begin() + static_cast<std::ptrdiff_t>(i));
}

// Passes all the indices to Acrescenta, which still leaves behind the products the selection
// already has, so the available list may not end up empty.
void TForm_Utilitario_Auditoria_Produto_Tributo::TransfereTodosDisponiveis() {
  if (disponiveis_.empty()) return;
  ComEspera("Transferindo Produtos Disponíveis.", [this] {
    std::vector<std::size_t> todos(disponiveis_.size());
    for (std::size_t i = 0; i < todos.size(); ++i) todos[i] = i;
    Acrescenta(selecionados_, disponiveis_, todos);
  });
  AtualizaListas();
}

// Products sent back lose the service's answer and have to be consulted again if they are selected
// later.
void TForm_Utilitario_Auditoria_Produto_Tributo::TransfereTodosSelecionados() {
  if (selecionados_.empty()) return;
  ComEspera("Transferindo Produtos Selecionados para Disponéveis.", [this] {
    std::vector<std::size_t> todos(selecionados_.size());
    for (std::size_t i = 0; i < todos.size(); ++i) todos[i] = i;
    Acrescenta(disponiveis_, selecionados_, todos);
  });
  AtualizaListas();
}

void TForm_Utilitario_Auditoria_Produto_Tributo::btnPesquisaProdClick() {
  FiltroProdutos f;
  switch (rgFiltroPesquisa->checkedId()) {
    case 0:
      f.tipo = FiltroProdutos::Grupo;
      // The id comes from the entry's data, not its text. The blank entry holds 0, which the check
      // below refuses.
      f.grupo = lcbGrupo->currentData().toLongLong();
      if (f.grupo <= 0) {
        lcbGrupo->setFocus();
        qv::core::API::raiseException("Atenção", "Informe o grupo do produto!");
      }
      break;
    case 1:
      if (edtCodigoInicial->text().isEmpty() || edtCodigoFinal->text().isEmpty()) {
        edtCodigoInicial->setFocus();
        qv::core::API::raiseException("Atenção", "Digite o intervalor de código do produto!");
      }
      f.tipo = FiltroProdutos::IntervaloCodigo;
      f.codigoInicial = edtCodigoInicial->text().toLongLong();
      f.codigoFinal = edtCodigoFinal->text().toLongLong();
      break;
    // Button 2 arrives here and needs no input to check.
    default: f.tipo = FiltroProdutos::Todos; break;
  }
  ComEspera("Pesquisando Produtos Disponíveis.", [&] {
    // The query finishes before the list is cleared, so an error in it leaves the earlier products
    // in place.
    auto achados = PesquisaProdutoDisponivel(f);
    disponiveis_.clear();
    for (auto& a : achados) {
      // A product found again that is already selected gets its stored codes refreshed there, with
      // its service answer and mark kept. This keeps the new search from listing it on both sides.
      auto it = std::find_if(selecionados_.begin(), selecionados_.end(), [&](const auto& s) { return s.CODIGO == a.CODIGO; });
      if (it != selecionados_.end())
        CopiaLocais(*it, a);  // refreshed in the selection, not listed again
      else
        disponiveis_.push_back(std::move(a));
    }
  });
  AtualizaListas();
}

// Pending products go straight into the selection, past the available list, and those already
// selected are skipped. One that is also listed as available stays there, and Acrescenta will not
// add it a second time.
void TForm_Utilitario_Auditoria_Produto_Tributo::btnProdutoPendentePesquisaClick() {
  ComEspera("Pesquisando Produtos Disponíveis.", [this] {
    const auto pendentes = ProdutosPendentes(qv::core::EmpresaLogada());
    // Leaves only the lambda; the wait message is still closed and the lists are still refreshed.
    if (pendentes.empty()) return;
    FiltroProdutos f;
    f.tipo = FiltroProdutos::Codigos;
    f.codigos = pendentes;
    for (const auto& p : PesquisaProdutoDisponivel(f))
      if (!Contem(selecionados_, p.CODIGO)) selecionados_.push_back(Entrando(p));
  });
  AtualizaListas();
}

// One button with two roles. On the result page it goes back to the search, emptying the available
// list but keeping the selection. On the search page it consults the service, applies the answer,
// updates the pending products and then shows the result.
void TForm_Utilitario_Auditoria_Produto_Tributo::btnPesquisarClick() {
  auto& ui = qv::ui::service();
  if (EmResultado()) {
    lcbGrupo->setCurrentIndex(0);
    disponiveis_.clear();
    MostraPesquisa();
    AtualizaListas();
    return;
  }
  if (selecionados_.empty()) {
    ui.message(qv::ui::MessageKind::Warning, QStringLiteral("Selecione pelo menos 1 produto!"));
    return;
  }
  // The limit is inclusive: 2000 products are accepted and 2001 are refused.
  if (selecionados_.size() > kMaximo) {
    ui.message(qv::ui::MessageKind::Warning,
               QStringLiteral("Permitido comparar dados de no máximo 2000 itens por vez!"));
    return;
  }
  bool consultou = false;
  std::string erro;
  ComEspera("Processando Dados Regras Fiscais.", [&] {
    // The client is kept in a variable because the request is placed in its JsonEnvio before
    // RegrasFiscais is called on the same object.
    auto cliente = Fabrica()();
    const auto rede = qv::core::ConfiguracaoRedeAtual();
    // The vendor's own company is audited under its test company's number.
    const auto padroes = qv::app::PadroesConfiguracaoAtual();
    cliente->JsonEnvio = MontaEnvioRegrasFiscais(selecionados_, cliente->Acesso(), empresa_.cnpj, empresa_.tipoImposto,
                                                 padroes.cnpjEmpresaPropria, padroes.cnpjEmpresaTeste);
    std::vector<TProdutoRetornoRegras> retorno;
    consultou = cliente->RegrasFiscais(retorno, erro);
    if (consultou)
      AplicaRetorno(selecionados_, retorno, tabelas_, AliquotaInterna(rede.imendesAliquotaInterna, empresa_.uf));
  });
  // A failed consultation still opens the result page, where the rows show whatever answer they
  // had before. The pending list is not touched, because no new answer arrived.
  if (!consultou) {
    ui.message(qv::ui::MessageKind::Error, Q("Erro ao executar consulta.\r\n" + erro));
    MostraResultado();
    return;
  }
  ResultadoPendentes r;
  // Runs after AplicaRetorno, since it works on the selection as the answer has just left it.
  ComEspera("Aplicando ajustes nos produtos retornados.",
            [&] { r = AtualizaPendentes(selecionados_, qv::core::EmpresaLogada(), qv::data::Date::Hoje()); });
  MostraResultado();
  // The rows are already on screen when these messages appear. A failure to save comes first and
  // carries its cause; otherwise a notice appears if products remain pending, and with none there
  // is no message.
  if (!r.gravou)
    ui.message(qv::ui::MessageKind::Warning, Q(std::string(kPendentesNaoAtualizados) + "\r\n" + r.erro));
  else if (r.pendentes > 0)
    ui.message(qv::ui::MessageKind::Information, Q(AvisoPendentes(r.enviados, r.recebidos, r.pendentes)));
}

// Changes the data and then redraws the grid from it, so the check boxes are not toggled one at a
// time.
void TForm_Utilitario_Auditoria_Produto_Tributo::MarcaTodos(bool marcado) {
  ComEspera(marcado ? "Marcando Registros." : "Desmarcando Registros.", [&] {
    for (auto& l : selecionados_) l.MARCADO = marcado;
  });
  AtualizaResultado();
}

// Updates the marked products as one batch, after a confirmation. On failure the rows and their
// marks stay as they are, so the user can try again without marking them a second time.
void TForm_Utilitario_Auditoria_Produto_Tributo::btnAtualizarMarcadosClick() {
  auto& ui = qv::ui::service();
  std::vector<TAtualizacaoDadosImendes> lista;
  for (const auto& l : selecionados_)
    if (l.MARCADO) lista.push_back(AtualizacaoDaLinha(l));
  if (lista.empty()) {
    ui.message(qv::ui::MessageKind::Warning, QStringLiteral("Marque um produto para continuar!"));
    return;
  }
  if (!ui.message(qv::ui::MessageKind::Question, QStringLiteral("Deseja realmente atualizar os registros marcados?")))
    return;
  int ignorados = 0;
  bool ok = false;
  // ignorados receives the number of fields left at their stored value because no table code
  // matched, and it is added to the final message when above zero.
  ComEspera("Atualizando Produtos", [&] { ok = TImendes::AtualizaProdutosDadosImendes(lista, &ignorados); });
  if (!ok) {
    ui.message(qv::ui::MessageKind::Warning, QStringLiteral("erro ao atualizar produto!"));
    return;
  }
  // MARCADO still tells which rows were sent, so it is cleared only after CopiaGravados has run on
  // the row. Unmarked rows are left alone.
  for (auto& l : selecionados_) {
    if (!l.MARCADO) continue;
    CopiaGravados(l);
    l.MARCADO = false;
  }
  AtualizaResultado();
  QString texto = QStringLiteral("Produto atualizado com sucesso!");
  if (ignorados > 0)
    texto += QStringLiteral("\r%1 campo(s) sem código correspondente nas tabelas mantiveram o valor gravado.").arg(ignorados);
  ui.message(qv::ui::MessageKind::Information, texto);
}

void TForm_Utilitario_Auditoria_Produto_Tributo::btnCompararDadosClick() {
  const int r = grProdutos->currentRow();
  if (selecionados_.empty() || r < 0 || r >= static_cast<int>(selecionados_.size())) return;
  // The row is passed by reference, so an update lands directly in selecionados_. The grid is
  // redrawn only when Compara reports one, and an unset Compara does nothing.
  if (Compara && Compara(selecionados_[static_cast<std::size_t>(r)])) AtualizaResultado();
}

// Works from the selection on the search page, without needing a consultation first. An empty
// selection ends it without a message, while too many products or an unset simulator give a
// warning before any data is prepared.
void TForm_Utilitario_Auditoria_Produto_Tributo::blbtnPreviaSimuladorClick() {
  auto& ui = qv::ui::service();
  if (selecionados_.empty()) return;
  if (selecionados_.size() > kMaximo) {
    ui.message(qv::ui::MessageKind::Warning, QStringLiteral("Permitido dados de no máximo 2000 itens por vez!"));
    return;
  }
  auto cliente = Fabrica()();
  if (cliente->Acesso().simulador.empty()) {
    ui.message(qv::ui::MessageKind::Warning, QString::fromUtf8(TImendes::kSimuladorAusente));
    return;
  }
  std::vector<TProdutosSimulador> produtos;
  ComEspera("Gerando Dados Simulador!", [&] { produtos = DadosSimulador(selecionados_); });
  if (produtos.empty()) return;
  // The callbacks give the client its user interface: the first lets Qt handle events for up to 50
  // ms at a time so the window keeps responding, the second asks a yes or no question, and the
  // third opens a file. The last argument is the limit from LimiteSimulador.
  const bool gerou = cliente->SimuladorImendes(
      produtos, [] { QApplication::processEvents(QEventLoop::AllEvents, 50); },
      [&ui](const std::string& p) -> bool { return ui.message(qv::ui::MessageKind::Question, Q(p)); },
      [](const std::string& f) { qv::ui::openPath(Q(f)); }, LimiteSimulador());
  if (!gerou)
    ui.message(qv::ui::MessageKind::Warning,
               QStringLiteral("O simulador não gerou o relatório (programa ausente ou sem resposta)."));
}

bool TForm_Utilitario_Auditoria_Produto_Tributo::eventFilter(QObject* o, QEvent* e) {
  // Space toggles the current row's mark and moves to the next row.
  if (o == grProdutos && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
    const int r = grProdutos->currentRow();
    if (r >= 0 && r < static_cast<int>(selecionados_.size())) {
      auto& l = selecionados_[static_cast<std::size_t>(r)];
      l.MARCADO = !l.MARCADO;
      AtualizaResultado();
      // The next row is capped at the last one: with three rows, row 2 stays on row 2. It is set
      // after the redraw, so repeated presses of the key walk down the list.
      grProdutos->setCurrentCell(std::min(r + 1, grProdutos->rowCount() - 1), 0);
    }
    // The key is consumed even when no row is current; otherwise the table could also toggle the
    // check box and undo the change.
    return true;
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace qv::arquivosfiscais
