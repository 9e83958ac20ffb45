/*
 * Shows a company's chart of accounts as a tree and edits one account at a time on a second page
 * of the same window. Pesquisar loads the whole chart into cdsLista_, ordered by code; the tree,
 * the button states and the search for a free code all work from that copy, and they share its
 * single cursor, so whoever scans it must locate its row again afterwards. Novo and Editar fill
 * cdsEdit and ObjetoEdit and switch to the edit page, which Gravar or CancelaEdicao leaves again.
 * An account being altered stays locked from Editar until one of those two releases it. Codes are
 * dotted, as in 1.01.001, and the tree depth of an item equals its level.
 */
#include "finance/janelas/contas/Form_Cadastro_PlanoConta.h"

#include <algorithm>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Sessao.h"
#include "platform/text/Texto.h"
#include "core/gui/Permissao.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/text/Inteiro.h"

namespace qv::finance {

using qv::core::AppError;
using qv::core::Variant;
using qv::core::gui::API;
using enum qv::core::TMensagem;

namespace {

// Text of the root item, which stands for no account: it is recognised by having no parent, so
// this text is never parsed for a code.
constexpr const char* kTopo = "PLANO DE CONTAS CONTÁBIL";

// One choice in a group list; tipo is 'R' for accounts whose code begins with 1 and 'P' for those
// beginning with 2.
struct GrupoPlano {
  int codigo;
  const char* descricao;
  char tipo;
};
// The codes are what the combo stores in IDGRUPODRE, and GrupoDreMudou tests 2 and 4 by number, so
// renumbering an entry changes the meaning of saved accounts.
constexpr GrupoPlano kGruposDre[] = {{1, "Recebimento Venda", 'R'}, {2, "Outras Receitas", 'R'},
                                     {3, "Pagamento Fornecedor", 'P'}, {4, "Despesas", 'P'},
                                     {5, "Investimentos", 'P'},     {6, "Retirada de Sócio", 'P'}};
// Codes 3 and 6 are not used here; the gaps must stay, because the code and not the position is
// stored in IDGRUPORESULTADOECONOMICO.
constexpr GrupoPlano kGruposResultado[] = {
    {1, "Receita Bruta", 'R'}, {2, "Dedução de Imposto", 'P'}, {4, "C.P.V", 'P'}, {5, "Despesas", 'P'},
    {7, "Rateio Administrativo", 'P'}};

// Refills a lookup list with the groups of one kind, or with all of them when tipo is 0. With
// kGruposDre, 'R' leaves codes 1 and 2, and 'P' leaves 3 to 6.
template <std::size_t N>
void EnchGrupos(qv::data::DataSet& cds, const GrupoPlano (&grupos)[N], char tipo) {
  cds.EmptyDataSet();
  for (const auto& g : grupos) {
    if (tipo && g.tipo != tipo) continue;
    cds.Append();
    cds.FieldByName("CODIGO").SetValue(Variant(static_cast<std::int64_t>(g.codigo)));
    cds.FieldByName("DESCRICAO").SetValue(Variant(g.descricao));
    cds.Post();
  }
}

// A number at a width, its rightmost digits kept when it outgrows it.
std::string ZerosEsquerda(long long n, std::size_t largura) {
  std::string s = std::to_string(n);
  // For example, 3 at width 3 gives 003, while 100 at width 2 gives 00.
  if (s.size() < largura) s.insert(0, largura - s.size(), '0');
  return s.size() > largura ? s.substr(s.size() - largura) : s;
}

// True at any depth below pai, but not for pai itself. The dot is tested so that a longer sibling
// does not pass for a child: 1.01.001 is under 1.01, but 1.010 is not.
bool Descendente(const std::string& codigo, const std::string& pai) {
  return codigo.size() > pai.size() + 1 && codigo.compare(0, pai.size(), pai) == 0 && codigo[pai.size()] == '.';
}

}  // namespace

// Next code under pai, found by adding one to the segment of that level in the highest code. With
// 1.01.001 and 1.01.002 under 1.01 and nivel 3, the highest is 1.01.002, its third segment 002
// becomes 003, and the result is 1.01.003. A new segment keeps the width of the one it follows.
std::string GeraProximoCodigoPlano(const std::vector<std::string>& codigos, int nivel, const std::string& pai) {
  // Starting from pai itself means that, with no children, the segment looked for below comes out
  // empty and the first code of the level is used.
  std::string ultimo = pai;
  // The comparison is by text, which agrees with numeric order only because the segments of a
  // level are zero-padded to the same width.
  for (const auto& c : codigos)
    if (c.compare(0, pai.size(), pai) == 0 && c > ultimo) ultimo = c;
  std::string resto = ultimo;
  // Drops the segments of the levels above. For nivel 2 and 1.02.001 one segment goes, leaving
  // 02.001, whose first segment 02 leads to 1.03; deeper accounts therefore do not disturb the
  // count.
  for (int i = 0; i < nivel - 1; ++i) {
    const auto p = resto.find('.');
    resto = p == std::string::npos ? std::string() : resto.substr(p + 1);
  }
  const std::string segmento = resto.substr(0, resto.find('.'));
  if (!segmento.empty() && std::all_of(segmento.begin(), segmento.end(), ::isdigit)) {
    const auto atual = qv::text::InteiroCampo<std::int64_t>(segmento, "Conta");
    const std::string numero = ZerosEsquerda(qv::text::SomaCampo<std::int64_t>(atual, 1, "Conta"), segmento.size());
    return nivel == 1 ? numero : pai + "." + numero;
  }
  // No number to continue from, so this is the first account of its level: 1 at the top, two
  // digits at level 2 (1.01) and three at level 3 (1.01.001).
  if (nivel == 1) return "1";
  return pai + (nivel == 3 ? ".001" : ".01");
}

TForm_Cadastro_PlanoConta::TForm_Cadastro_PlanoConta(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_PlanoConta"));
  setWindowTitle(QStringLiteral("Cadastro de Planos de Conta"));
  // The window deletes itself when closed, so it has to be created with new and not touched after
  // close().
  setAttribute(Qt::WA_DeleteOnClose);
  resize(1024, 640);
  // The two group lists live only in memory; they need their fields before the combos below are
  // tied to them, and AjustaEditores fills them for each account.
  for (auto* cds : {&cdsGrupoDre_, &cdsGrupoResultado_}) {
    cds->AddFieldDef("CODIGO", qv::core::ftInteger, 0);
    cds->AddFieldDef("DESCRICAO", qv::core::ftString, 60);
    cds->CreateDataSet();
  }

  auto* raiz = new QVBoxLayout(this);
  auto* faixa = new QWidget;
  faixa->setObjectName(QStringLiteral("dxRibbon1"));
  auto* linha = new QHBoxLayout(faixa);
  linha->setContentsMargins(0, 0, 0, 0);
  auto* arvore = new qv::ui::RibbonGroup(QStringLiteral("Ações"));
  grupoArvore_ = arvore;
  btInserir_ = arvore->addButton(QStringLiteral("BT_INSERIR"), QStringLiteral("&Inserir"));
  btAlterar_ = arvore->addButton(QStringLiteral("BT_EDITAR"), QStringLiteral("&Alterar"));
  btExcluir_ = arvore->addButton(QStringLiteral("BT_EXCLUIR"), QStringLiteral("&Excluir"));
  auto* edicao = new qv::ui::RibbonGroup(QStringLiteral("Ações"));
  grupoEdicao_ = edicao;
  auto* salvar = edicao->addButton(QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"));
  auto* cancelar = edicao->addButton(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"));
  linha->addWidget(arvore);
  linha->addWidget(edicao);
  linha->addStretch(1);
  // Folds what a narrow window has no room for, as every ribbon does.
  raiz->addWidget(qv::ui::RibbonTab::wrap(faixa));
  // Each click runs inside guarded because Novo, Editar, Excluir and the rest may throw, and an
  // exception must not travel through Qt's event loop.
  connect(btInserir_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Novo(); }); });
  connect(btAlterar_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Editar(); }); });
  connect(btExcluir_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Excluir(); }); });
  connect(salvar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Gravar(); }); });
  connect(cancelar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { CancelaEdicao(); }); });

  paginas_ = new QStackedWidget;
  tv_ = new QTreeWidget;
  tv_->setObjectName(QStringLiteral("tv"));
  tv_->setHeaderHidden(true);
  connect(tv_, &QTreeWidget::currentItemChanged, this, [this] {
    // While the tree is being rebuilt the current item changes several times; those signals are
    // ignored and MontaArvore calls tvChange once at the end.
    if (!montando_) qv::ui::guarded([this] { tvChange(); });
  });
  paginas_->addWidget(tv_);

  painel_ = new QWidget;
  painel_->setObjectName(QStringLiteral("pnlEdicao"));
  auto* form = new QFormLayout(painel_);
  auto editor = [this](const char* nome, const char* campo, int tamanho = 0) {
    auto* e = new qv::core::gui::DbEdit;
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho) e->setMaxLength(tamanho);
    e->SetDataBinding(&cdsEdit, campo);
    return e;
  };
  auto* codigo = editor("edtCodigoPlano", "CODIGOPLANO", 10);
  // The code is shown but not typed: Novo generates it, and the tree and the descendant tests
  // depend on its form.
  codigo->setReadOnly(true);
  form->addRow(QStringLiteral("Código"), codigo);
  auto* descricao = editor("edtDescricao", "DESCRICAO", 60);
  qv::core::gui::Maiusculas(descricao);
  form->addRow(QStringLiteral("Descrição"), descricao);
  auto lista = [this](const char* nome, const char* campo, qv::data::DataSet& cds) {
    auto* c = new qv::core::gui::DbLookupCombo;
    c->setObjectName(QString::fromLatin1(nome));
    c->SetLookup(&cds, "CODIGO", "DESCRICAO");
    c->SetDataBinding(&cdsEdit, campo);
    // Both group combos are connected, yet GrupoDreMudou looks only at IDGRUPODRE, so a change in
    // the other list merely recomputes the same mark.
    connect(c, &QComboBox::currentIndexChanged, this, [this] { GrupoDreMudou(); });
    return c;
  };
  // Gives the combo a container of its own, which is the widget AjustaEditores names when it shows
  // or hides the whole form row together with its label.
  auto linhaCom = [](QWidget* w) {
    auto* l = new QWidget;
    auto* h = new QHBoxLayout(l);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(w, 1);
    return l;
  };
  lcbGrupoDre_ = lista("lcbGrupoDre", "IDGRUPODRE", cdsGrupoDre_);
  linhaDre_ = linhaCom(lcbGrupoDre_);
  form->addRow(QStringLiteral("Grupo DRE"), linhaDre_);
  lcbGrupoResultado_ = lista("lcbGrupoResultadoEconomico", "IDGRUPORESULTADOECONOMICO", cdsGrupoResultado_);
  linhaResultado_ = linhaCom(lcbGrupoResultado_);
  form->addRow(QStringLiteral("Resultado Econômico"), linhaResultado_);
  auto* marcas = new QHBoxLayout;
  chkApuraDre_ = new qv::core::gui::DbCheckBox(QStringLiteral("Apura DRE"));
  chkApuraDre_->setObjectName(QStringLiteral("chkApuraDre"));
  chkApuraDre_->SetDataBinding(&cdsEdit, "APURADRE");
  chkDespesa_ = new qv::core::gui::DbCheckBox(QStringLiteral("Despesa"));
  chkDespesa_->setObjectName(QStringLiteral("chkDespesa"));
  chkDespesa_->SetDataBinding(&cdsEdit, "APURADESPESA");
  marcas->addWidget(chkApuraDre_);
  marcas->addWidget(chkDespesa_);
  marcas->addStretch(1);
  form->addRow(QString(), marcas);
  auto* contabil = new QGroupBox(QStringLiteral("Integração Contábil"));
  grpContabil_ = contabil;
  auto* fc = new QFormLayout(contabil);
  // Each side's accounting account: its code typed and taken on Enter, or chosen with "...".
  auto par = [&](const char* rotulo, const char* campoCodigo, const char* campoNome, bool credito) {
    auto* h = new QHBoxLayout;
    auto* c = editor(campoCodigo, campoCodigo);
    c->setMaximumWidth(160);
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(credito ? "btnPlanoContabilCredito" : "btnPlanoContabilDebito"));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Pesquisar conta contábil"));
    auto* n = editor(campoNome, campoNome);
    // The name is filled in by PesquisaPlanoContabil together with the key and the code, so the
    // user can neither edit it nor tab into it.
    n->setReadOnly(true);
    n->setFocusPolicy(Qt::NoFocus);
    h->addWidget(c);
    h->addWidget(b);
    h->addWidget(n, 1);
    fc->addRow(QString::fromUtf8(rotulo), h);
    qv::core::gui::AoInformarCodigo(c, [this, credito] { PesquisaPlanoContabil(credito, false); });
    connect(b, &QToolButton::clicked, this,
            [this, credito] { qv::ui::guarded([this, credito] { PesquisaPlanoContabil(credito, true); }); });
  };
  par("Conta Crédito", "CODIGOPLANOCREDITO", "DESCPLANOCONTASCONTABILCREDITO", true);
  par("Conta Débito", "CODIGOPLANODEBITO", "DESCPLANOCONTASCONTABILDEBITO", false);
  auto* usa = new qv::core::gui::DbCheckBox(QStringLiteral("Usa P. Contas Contábil da Conta"));
  usa->setObjectName(QStringLiteral("chkUsaPlanoConta"));
  usa->SetDataBinding(&cdsEdit, "USAPLANOCONTA");
  fc->addRow(QString(), usa);
  form->addRow(contabil);
  paginas_->addWidget(painel_);
  raiz->addWidget(paginas_, 1);
  status_ = new QLabel(QStringLiteral("Sem Operação"));
  status_->setObjectName(QStringLiteral("dxStatusBar1"));
  raiz->addWidget(status_);
  // Must come last, since it needs both pages and both button groups to exist.
  ModoEdicao(false);
}

// The child editors are deleted by QWidget's own destructor, which runs after this class's members
// are destroyed. They are detached here, while the datasets they are bound to still exist.
TForm_Cadastro_PlanoConta::~TForm_Cadastro_PlanoConta() { qv::core::gui::DesligaEditores(this); }

// The visible page is the editing state itself; no separate flag has to be kept in step with it.
bool TForm_Cadastro_PlanoConta::EmEdicao() const { return paginas_->currentWidget() == painel_; }
QString TForm_Cadastro_PlanoConta::Status() const { return status_->text(); }

void TForm_Cadastro_PlanoConta::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (mostrada_) return;
  // Set before the search, so a window hidden and shown again does not reload the chart, even if
  // the first search failed.
  mostrada_ = true;
  qv::ui::guarded([this] { Pesquisar(); });
}

// Closing over an account being typed asks first, as every register does, so nothing typed is lost unasked.
void TForm_Cadastro_PlanoConta::closeEvent(QCloseEvent* e) {
  bool fecha = true;
  qv::ui::guarded([&] {
    // This leaves only the lambda: on the tree page fecha is still true and the window closes
    // without a question.
    if (!EmEdicao()) return;
    fecha = API::Mensagem("Deseja cancelar a operação?", TmConfirma);
    // Going through CancelaEdicao also releases the lock of an account being altered, which
    // closing alone would not do.
    if (fecha) CancelaEdicao();
  });
  if (!fecha) {
    e->ignore();
    return;
  }
  QWidget::closeEvent(e);
}

void TForm_Cadastro_PlanoConta::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // Esc takes the same way out as the window's close button, so closeEvent still asks about an
    // open edit.
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TForm_Cadastro_PlanoConta::ModoEdicao(bool edicao) {
  paginas_->setCurrentWidget(edicao ? painel_ : static_cast<QWidget*>(tv_));
  grupoArvore_->setVisible(!edicao);
  grupoEdicao_->setVisible(edicao);
}

// ---------------------------------------------------------------- tree

void TForm_Cadastro_PlanoConta::Pesquisar() {
  {
    const qv::core::gui::EsperaAberta espera("Pesquisando...");
    qv::core::TClasseBase plano("TPlanoConta");
    // The fields are created only on the first search; later ones reuse the dataset and refill it.
    if (!cdsLista_.Active()) plano.CriaCamposCDS(cdsLista_, true);
    plano.BDToClientDataset(cdsLista_);
    // The tree is built in the order of the rows, so this index is what puts siblings in code
    // order.
    if (cdsLista_.Active()) cdsLista_.SetIndexFieldNames("CODIGOPLANO");
  }
  MontaArvore();
  ModoEdicao(false);
}

// Rebuilds the tree from the rows already in cdsLista_, without reading the database, and leaves
// the root selected and expanded. Callers that want another item selected must call
// SelecionaCodigo afterwards.
void TForm_Cadastro_PlanoConta::MontaArvore() {
  montando_ = true;
  tv_->clear();
  auto* topo = new QTreeWidgetItem(tv_, {QString::fromUtf8(kTopo)});
  if (cdsLista_.Active()) {
    for (cdsLista_.First(); !cdsLista_.Eof(); cdsLista_.Next()) {
      const std::string codigo = cdsLista_.FieldByName("CODIGOPLANO").AsString();
      // The transfer branch is the system's own.
      if (codigo.empty() || codigo[0] > '2' || cdsLista_.FieldByName("NIVEL").AsInteger() != 1) continue;
      auto* no = new QTreeWidgetItem(
          topo, {QString::fromStdString(codigo + " - " + cdsLista_.FieldByName("DESCRICAO").AsString())});
      // MontaFilhos runs over the same dataset and leaves its cursor at the end. Without going
      // back to the saved row, this loop would stop after the first top-level account.
      const int rec = cdsLista_.RecNo();
      MontaFilhos(no, codigo, 1);
      cdsLista_.SetRecNo(rec);
    }
  }
  tv_->collapseAll();
  tv_->setCurrentItem(topo);
  topo->setExpanded(true);
  montando_ = false;
  tvChange();
}

// Adds the accounts exactly one level below codigo and then does the same for each of them. An
// account whose intermediate parent does not exist is not shown: 1.05.001 needs a 1.05 to hang
// from. Every item costs a full scan of the list.
void TForm_Cadastro_PlanoConta::MontaFilhos(QTreeWidgetItem* no, const std::string& codigo, int nivel) {
  // The children are gathered before any recursion, because the recursive call moves the cursor
  // this loop depends on.
  std::vector<std::pair<std::string, std::string>> filhos;
  for (cdsLista_.First(); !cdsLista_.Eof(); cdsLista_.Next()) {
    const std::string c = cdsLista_.FieldByName("CODIGOPLANO").AsString();
    if (Descendente(c, codigo) && cdsLista_.FieldByName("NIVEL").AsInteger() == nivel + 1)
      filhos.emplace_back(c, cdsLista_.FieldByName("DESCRICAO").AsString());
  }
  for (const auto& [c, d] : filhos) {
    auto* filho = new QTreeWidgetItem(no, {QString::fromStdString(c + " - " + d)});
    MontaFilhos(filho, c, nivel + 1);
  }
}

// Recovers the code from the item's text, up to the first separator: "1.01 - VENDAS - LOJA" gives
// 1.01. It is empty for the root and when nothing is selected, and callers treat both as no
// account. The text built in MontaArvore and MontaFilhos must keep this separator.
std::string TForm_Cadastro_PlanoConta::CodigoSelecionado() const {
  auto* no = tv_->currentItem();
  if (!no || !no->parent()) return {};
  const QString texto = no->text(0);
  return texto.left(texto.indexOf(QStringLiteral(" - "))).toStdString();
}

// Counts the steps up to the root: 0 for the root, 1 for account 1, 2 for 1.01.
int TForm_Cadastro_PlanoConta::NivelSelecionado() const {
  int nivel = 0;
  for (auto* no = tv_->currentItem(); no && no->parent(); no = no->parent()) ++nivel;
  return nivel;
}

// Selects the item with this code, or the root when the code is empty. Selecting fires tvChange,
// so the buttons follow. If the code is not in the tree, the selection stays as it was and the
// result is false.
bool TForm_Cadastro_PlanoConta::SelecionaCodigo(const std::string& codigo) {
  for (auto* no : tv_->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive)) {
    const bool topo = !no->parent();
    if ((codigo.empty() && topo) ||
        (!topo && no->text(0).section(QLatin1Char(' '), 0, 0).toStdString() == codigo)) {
      tv_->setCurrentItem(no);
      return true;
    }
  }
  return false;
}

// Sets the buttons for the selected item. The count comes first because it runs the cursor to the
// end; Locate then puts it on the selected account, which is the row HabilitaBotoes reads. For the
// root it counts level 1 accounts instead.
void TForm_Cadastro_PlanoConta::tvChange() {
  const std::string codigo = CodigoSelecionado();
  int filhos = 0;
  bool achou = false;
  if (cdsLista_.Active()) {
    for (cdsLista_.First(); !cdsLista_.Eof(); cdsLista_.Next()) {
      const std::string c = cdsLista_.FieldByName("CODIGOPLANO").AsString();
      if (codigo.empty() ? cdsLista_.FieldByName("NIVEL").AsInteger() == 1 : Descendente(c, codigo)) ++filhos;
    }
    if (!codigo.empty()) achou = cdsLista_.Locate("CODIGOPLANO", {Variant(codigo)});
    else achou = !cdsLista_.IsEmpty();
  }
  if (!achou) {
    btInserir_->setEnabled(false);
    btAlterar_->setEnabled(false);
    btExcluir_->setEnabled(false);
    return;
  }
  HabilitaBotoes(filhos > 0);
}

// Expects cdsLista_ to be on the selected account. Levels 1 and 2 can receive children and be
// altered but not deleted; level 3 can be altered, and deleted if it is marked PERMITEEXCLUIR and
// has no children, but takes none, so the chart ends at three levels. On the root everything is
// disabled.
void TForm_Cadastro_PlanoConta::HabilitaBotoes(bool temFilhos) {
  const bool topo = CodigoSelecionado().empty();
  const auto nivel = cdsLista_.FieldByName("NIVEL").AsInteger();
  if (!topo && nivel > 2) {
    btExcluir_->setEnabled(cdsLista_.FieldByName("PERMITEEXCLUIR").AsString() == "S" && !temFilhos);
    btInserir_->setEnabled(false);
    btAlterar_->setEnabled(true);
  } else {
    btExcluir_->setEnabled(false);
    btInserir_->setEnabled(!topo);
    btAlterar_->setEnabled(!topo);
  }
}

// ---------------------------------------------------------------- edit

void TForm_Cadastro_PlanoConta::AjustaEditores() {
  const std::string codigo = cdsEdit.FieldByName("CODIGOPLANO").AsString();
  const auto nivel = cdsEdit.FieldByName("NIVEL").AsInteger();
  const char tipo = codigo.empty() ? 0 : (codigo[0] == '1' ? 'R' : codigo[0] == '2' ? 'P' : 0);
  EnchGrupos(cdsGrupoDre_, kGruposDre, tipo);
  EnchGrupos(cdsGrupoResultado_, kGruposResultado, tipo);
  // The combos keep showing the previous account's choices until told to read their lists again.
  lcbGrupoDre_->RecarregaLista();
  lcbGrupoResultado_->RecarregaLista();
  auto* form = static_cast<QFormLayout*>(painel_->layout());
  form->setRowVisible(linhaResultado_, nivel == 2);
  form->setRowVisible(linhaDre_, nivel == 3);
  chkApuraDre_->setVisible(nivel == 3);
  grpContabil_->setVisible(nivel == 3);
  chkDespesa_->setVisible(nivel == 3 && tipo == 'P');
}

void TForm_Cadastro_PlanoConta::GrupoDreMudou() {
  // The combos also change while a record is merely being shown; writing is allowed only when the
  // row is open for insertion or editing.
  if (!cdsEdit.Active() || cdsEdit.State() == qv::data::DataSetState::dsBrowse) return;
  const auto grupo = cdsEdit.FieldByName("IDGRUPODRE").Value().TryInt64().value_or(0);
  // Groups 2 and 4 turn the mark on; any other group, or none, turns it off.
  cdsEdit.FieldByName("APURADRE").SetValue(Variant(grupo == 2 || grupo == 4 ? "S" : "N"));
}

// Starts a new account below the selected one. Nothing is stored or locked until Gravar; the
// record exists only in cdsEdit.
void TForm_Cadastro_PlanoConta::Novo() {
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Inserir", true)) return;
  const std::string pai = CodigoSelecionado();
  if (pai.empty() || !cdsLista_.Locate("CODIGOPLANO", {Variant(pai)})) return;
  const int nivel = NivelSelecionado() + 1;
  std::vector<std::string> codigos;
  // Both values are taken before the scan below, which moves the cursor off the selected account.
  const Variant planoPai = cdsLista_.FieldByName("PLANOCONTAPAI").Value();
  const Variant tipo = cdsLista_.FieldByName("TIPO").Value();
  for (cdsLista_.First(); !cdsLista_.Eof(); cdsLista_.Next())
    codigos.push_back(cdsLista_.FieldByName("CODIGOPLANO").AsString());
  ObjetoEdit = std::make_unique<qv::core::TClasseBase>("TPlanoConta");
  Incluindo = true;
  ObjetoEdit->CriaCamposCDS(cdsEdit, true);
  cdsEdit.Append();
  // After saving or cancelling, the tree returns to the parent, so another child can be added
  // straight away.
  codigoReseleciona_ = pai;
  cdsEdit.FieldByName("PLANOCONTAPAI").SetValue(planoPai);
  cdsEdit.FieldByName("TIPO").SetValue(tipo);
  cdsEdit.FieldByName("PERMITEEXCLUIR").SetValue(Variant("S"));
  cdsEdit.FieldByName("CODIGOPLANO").SetValue(Variant(GeraProximoCodigoPlano(codigos, nivel, pai)));
  cdsEdit.FieldByName("NIVEL").SetValue(Variant(static_cast<std::int64_t>(nivel)));
  cdsEdit.FieldByName("APURADRE").SetValue(Variant(nivel == 3 ? "S" : "N"));
  AjustaEditores();
  status_->setText(QStringLiteral("Inserindo"));
  ModoEdicao(true);
  if (auto* d = findChild<QWidget*>(QStringLiteral("edtDescricao"))) d->setFocus();
}

// Opens the selected account for alteration, reading it again from the database by its CODIGO,
// since the copy in cdsLista_ may be older. The record is then locked so that two machines do not
// edit it together.
void TForm_Cadastro_PlanoConta::Editar() {
  const qv::core::gui::EsperaAberta espera("Obtendo dados, aguarde...");
  Incluindo = false;
  if (!cdsLista_.Active() || cdsLista_.IsEmpty()) return;
  const std::string codigo = CodigoSelecionado();
  if (codigo.empty() || !cdsLista_.Locate("CODIGOPLANO", {Variant(codigo)})) return;
  codigoReseleciona_ = codigo;
  auto objeto = std::make_unique<qv::core::TClasseBase>("TPlanoConta");
  objeto->CriaCamposCDS(cdsEdit, true);
  if (!objeto->Read(cdsEdit, cdsLista_.FieldByName("CODIGO").AsString())) throw AppError("Registro não localizado");
  // The lock's own failure is replaced by a message that tells the user another machine has the
  // record.
  try {
    objeto->SetBloqueado(true);
  } catch (const AppError&) {
    throw AppError("Operação não permitida",
                   "O registro que você está tentando editar já encontra-se em edição em outra máquina");
  }
  // ObjetoEdit is set only once the lock is held. If reading or locking throws, it does not
  // receive this object, and the window stays on the tree.
  ObjetoEdit = std::move(objeto);
  cdsEdit.Edit();
  AjustaEditores();
  status_->setText(QStringLiteral("Alterando"));
  ModoEdicao(true);
  if (auto* d = findChild<QWidget*>(QStringLiteral("edtDescricao"))) d->setFocus();
}

// Saves the edit and returns to the tree. When it fails, the page stays open with ObjetoEdit kept
// and the row back in edit, so the user can correct the values and save again.
void TForm_Cadastro_PlanoConta::Gravar() {
  if (!ObjetoEdit) return;
  {
    const qv::core::gui::EsperaAberta espera("Gravando, aguarde...");
    // Posting moves what was typed into the row, from which the object is filled below.
    if (cdsEdit.State() != qv::data::DataSetState::dsBrowse) cdsEdit.Post();
    const std::string codigo = cdsEdit.FieldByName("CODIGOPLANO").AsString();
    // Compares with the chart as last loaded; an alteration skips the test because it would find
    // its own row.
    if (Incluindo && cdsLista_.Locate("CODIGOPLANO", {Variant(codigo)})) {
      API::TelaEspera(false);
      API::Mensagem("Código já utilizado, selecione outro código!", TmAdvertencia);
      cdsEdit.Edit();
      return;
    }
    try {
      qv::core::EmLote("TPlanoConta", [&] {
        ObjetoEdit->ClientDatasetToObjeto(cdsEdit);
        if (!Incluindo) ObjetoEdit->Valida();
        status_->setText(QStringLiteral("Salvando"));
        if (Incluindo) ObjetoEdit->Insere();
        else {
          ObjetoEdit->Atualiza();
          // The unlock goes in the same batch as the update.
          ObjetoEdit->SetBloqueado(false);
        }
        // Errors that the object only records are turned into an exception, so that they fail the
        // batch and reach the catch below like the others.
        if (!ObjetoEdit->Ferro().empty())
          throw AppError(Incluindo ? "Erro ao Incluir" : "Erro ao Alterar", ObjetoEdit->Ferro().front());
      }, "Erro ao realizar a operação");
    } catch (const std::exception& e) {
      status_->setText(Incluindo ? QStringLiteral("Inserindo") : QStringLiteral("Alterando"));
      API::TelaEspera(false);
      API::Mensagem(e.what(), TmErro);
      cdsEdit.Edit();
      return;
    }
    status_->setText(QStringLiteral("Sem Operação"));
    // The edit is dropped before the tree is reloaded; a further Gravar would then find no object
    // and do nothing.
    ObjetoEdit.reset();
    Incluindo = false;
  }
  Pesquisar();
  // Pesquisar leaves the root selected, so the altered account, or the parent of a new one, is
  // selected after it.
  SelecionaCodigo(codigoReseleciona_);
  tv_->setFocus();
}

void TForm_Cadastro_PlanoConta::Excluir() {
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Excluir", true)) return;
  status_->setText(QStringLiteral("Excluindo"));
  const std::string codigo = CodigoSelecionado();
  if (!cdsLista_.Active() || cdsLista_.IsEmpty() || codigo.empty() ||
      !cdsLista_.Locate("CODIGOPLANO", {Variant(codigo)}))
    return;
  if (!API::Mensagem("Confirma Exclusão?", TmConfirma)) return;
  try {
    qv::core::TClasseBase plano("TPlanoConta");
    if (!plano.Read(cdsLista_.FieldByName("CODIGO").AsString()) || !plano.Apagar())
      throw AppError("Registro já utilizado, não é possível excluir esse registro");
  } catch (const std::exception&) {
    status_->setText(QStringLiteral("Sem Operação"));
    throw AppError("Registro já utilizado, não é possível excluir esse registro");
  }
  status_->setText(QStringLiteral("Sem Operação"));
  Pesquisar();
}

// Fills the accounting account of one side, credit or debit. A code typed is looked up among the
// logged company's accounts; with pelaJanela, or when the code is not found, the user picks from
// the window. Key, code and name are written together so that they describe one account.
void TForm_Cadastro_PlanoConta::PesquisaPlanoContabil(bool credito, bool pelaJanela) {
  if (!cdsEdit.Active() || cdsEdit.State() == qv::data::DataSetState::dsBrowse) return;
  const char* chave = credito ? "PCCREDITO" : "PCDEBITO";
  const char* codigo = credito ? "CODIGOPLANOCREDITO" : "CODIGOPLANODEBITO";
  const char* nome = credito ? "DESCPLANOCONTASCONTABILCREDITO" : "DESCPLANOCONTASCONTABILDEBITO";
  // Kept in a string of its own because the next step clears the field.
  const std::string digitado(qv::text::Apara(cdsEdit.FieldByName(codigo).AsString()));
  // Clearing all three first means that an empty code removes the account, and that an abandoned
  // search does not leave an old key beside a different code.
  for (const char* c : {chave, codigo, nome}) cdsEdit.FieldByName(c).Clear();
  if (!pelaJanela && digitado.empty()) return;
  if (!pelaJanela) {
    auto plano = std::make_unique<qv::core::TClasseBase>("TPlanoContaContabil");
    plano->SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
    plano->SetFiltro("CODIGOPLANO", qv::core::tcIgual, Variant(digitado));
    qv::data::DataSet achados;
    plano->BDToClientDataset(achados);
    if (!achados.IsEmpty()) {
      cdsEdit.FieldByName(chave).SetValue(achados.FieldByName("CODIGO").Value());
      cdsEdit.FieldByName(codigo).SetValue(achados.FieldByName("CODIGOPLANO").Value());
      cdsEdit.FieldByName(nome).SetValue(achados.FieldByName("DESCRICAO").Value());
      return;
    }
  }
  // None of the company's accounts has the code typed: the user chooses in the look-up window.
  auto achado = qv::core::gui::TPesquisa::PesquisaClasse(std::make_unique<qv::core::TClasseBase>("TPlanoContaContabil"));
  if (!achado) return;
  cdsEdit.FieldByName(chave).SetValue(achado->GetCampo("CODIGO"));
  cdsEdit.FieldByName(codigo).SetValue(achado->GetCampo("CODIGOPLANO"));
  cdsEdit.FieldByName(nome).SetValue(achado->GetCampo("DESCRICAO"));
}

// Abandons the edit and goes back to the tree; also called when the window closes over an open
// edit.
void TForm_Cadastro_PlanoConta::CancelaEdicao() {
  if (cdsEdit.Active() && cdsEdit.State() != qv::data::DataSetState::dsBrowse) cdsEdit.Cancel();
  // Only an alteration holds a lock; a new account has no stored record to release.
  if (ObjetoEdit && !Incluindo) {
    try {
      ObjetoEdit->SetBloqueado(false);
    } catch (...) {
    }
  }
  ObjetoEdit.reset();
  Incluindo = false;
  MontaArvore();
  ModoEdicao(false);
  // Comes after MontaArvore, which would otherwise leave the root selected.
  SelecionaCodigo(codigoReseleciona_);
  status_->setText(QStringLiteral("Sem Operação"));
}

}  // namespace qv::finance
