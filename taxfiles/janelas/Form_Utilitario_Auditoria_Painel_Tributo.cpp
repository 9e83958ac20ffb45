/*
 * Fills a five-page dialog in which the page index is the common key: it selects the button, the
 * stacked page, the entry in grades_ and the loader. Showing one of the first four pages loads its
 * list again, while the description page waits for a search. Service calls take a fresh client
 * from the factory and run under a wait message, and the loaders report a failure once that
 * message is closed. The returned list is also kept in devolvidos_, which the removals and the PDF
 * read, so its grid must stay in the vector's order.
 */
#include "taxfiles/janelas/Form_Utilitario_Auditoria_Painel_Tributo.h"

#include <cstdio>
#include <filesystem>
#include <map>

#include <QAction>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/sessao/Sistema.h"
#include "core/base/API.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/EditoresDados.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "platform/report/ReportRenderer.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "reports/framework/Relatorio.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reports/framework/SalvaRelatorio.h"
#include "taxfiles/audit/ProdutosAuditoria.h"
#include "platform/text/Inteiro.h"

namespace qv::arquivosfiscais {

namespace {

// The static is built on the first call and returned by reference, which lets SetFabricaCliente
// replace it for all instances of this dialog. It is local to this source file, so the audit
// dialog's own factory is not affected.
std::function<std::unique_ptr<TImendes>()>& Fabrica() {
  static std::function<std::unique_ptr<TImendes>()> f = [] { return std::make_unique<TImendes>(); };
  return f;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }
// A zero date becomes an empty cell. For other values the time of day is dropped and just the date
// is shown.
QString Dia(const qv::data::DateTime& d) { return d.IsZero() ? QString() : Q(d.GetDate().ToString()); }

// The wait message is closed on both the normal and the exception path, and the exception then
// goes on to the caller. What `f` returns is dropped, so the lambdas hand their results back
// through captured variables.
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

// The grid starts with no rows, and its column count comes from the headings. The member
// Grade(int) hides this function inside the class, which is why the constructor calls it with its
// full namespace.
QTableWidget* Grade(const char* nome, const QStringList& colunas) {
  auto* g = new QTableWidget(0, colunas.size());
  g->setObjectName(QString::fromLatin1(nome));
  g->setHorizontalHeaderLabels(colunas);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  g->verticalHeader()->hide();
  return g;
}

// The row must already exist, so the loaders call setRowCount first. The table takes ownership of
// the new item and deletes the one it replaces, which makes refilling a row free of leaks.
void Linha(QTableWidget& g, int r, const QStringList& valores) {
  for (int c = 0; c < valores.size(); ++c) g.setItem(r, c, new QTableWidgetItem(valores[c]));
}

// Indexed by page number, and used both as the visible heading and as the page's object name.
// Changing a text here therefore changes what findChild has to look for.
const char* kPaginas[] = {"Produtos Pendentes", "Produtos Devolvidos", "Histórico Acesso", "Produtos Alterados",
                          "Descrição Produto"};

}  // namespace

// An empty function restores the default client instead of being stored, since calling an empty
// std::function would throw at the next load.
void TForm_Utilitario_Auditoria_Painel_Tributo::SetFabricaCliente(std::function<std::unique_ptr<TImendes>()> f) {
  Fabrica() = f ? std::move(f) : [] { return std::make_unique<TImendes>(); };
}

// The match is exact and case-sensitive: "DI" gives "Descrição Insuficiente", while "di" or an
// unlisted code gives an empty text, which leaves the reason blank in the grid and in the PDF.
std::string TForm_Utilitario_Auditoria_Painel_Tributo::MotivoDevolucao(const std::string& c) {
  if (c == "DI") return "Descrição Insuficiente";
  if (c == "SC") return "Produto sem código";
  if (c == "CV") return "Código de barras com dígito verificador inválido";
  return {};
}

// The grids are created before the pages that hold them, and the first load comes last because it
// needs the grids, the stack and the PDF button. The pending products are thus queried before the
// dialog is shown.
TForm_Utilitario_Auditoria_Painel_Tributo::TForm_Utilitario_Auditoria_Painel_Tributo(QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Utilitario_Auditoria_Painel_Tributo"));
  setWindowTitle(QStringLiteral("Painel Tributos"));
  setFixedSize(682, 472);
  auto* layout = new QVBoxLayout(this);
  // Two rows of three: the six actions fit the window's width with their whole captions.
  auto* acoes = new QGridLayout;
  const char* botoes[] = {"Produtos Pendentes", "Produtos Devolvidos", "Histórico de Acesso", "Produtos Alterados",
                          "Descrição de Produto"};
  // Three buttons go on a row: button 4 lands at row 4 / 3 = 1, column 4 % 3 = 1. That leaves row
  // 1, column 2 free for the PDF button added below.
  for (int i = 0; i < 5; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(botoes[i]));
    b->setObjectName(QStringLiteral("btnPagina%1").arg(i));
    connect(b, &QPushButton::clicked, this, [this, i] { qv::ui::guarded([this, i] { MostraPagina(i); }); });
    acoes->addWidget(b, i / 3, i % 3);
  }
  btnSalvarPdf = new QPushButton(QStringLiteral("Salvar Devolvidos em PDF"));
  btnSalvarPdf->setObjectName(QStringLiteral("btnSalvarDevolvidosPdf"));
  btnSalvarPdf->setVisible(false);
  connect(btnSalvarPdf, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { SalvaDevolvidosPdf(); }); });
  acoes->addWidget(btnSalvarPdf, 1, 2);
  layout->addLayout(acoes);

  paginas = new QStackedWidget;
  layout->addWidget(paginas, 1);
  // The position in this list is the page number the loaders use. Each grid's headings must keep
  // the order of the values that its loader passes to Linha.
  grades_ = {
      ::qv::arquivosfiscais::Grade("grPendentes", {QStringLiteral("Código"), QStringLiteral("Código Barras"),
                                                    QStringLiteral("Produto"), QStringLiteral("Data Consulta")}),
      ::qv::arquivosfiscais::Grade("grDevolvidos", {QStringLiteral("Produto"), QStringLiteral("Código/Código Barras"),
                                                     QStringLiteral("Data Consulta"), QStringLiteral("Data Previsão"),
                                                     QStringLiteral("Motivo Devolução")}),
      ::qv::arquivosfiscais::Grade("grHistorico", {QStringLiteral("Método"), QStringLiteral("Data"),
                                                    QStringLiteral("Nº Requisições"), QStringLiteral("Nº Enviados"),
                                                    QStringLiteral("Nº Retornados"), QStringLiteral("Mensagem")}),
      ::qv::arquivosfiscais::Grade("grAlterados", {QStringLiteral("Produto"), QStringLiteral("Código/Código Barras"),
                                                    QStringLiteral("Data Consulta"), QStringLiteral("Data Retorno")}),
      ::qv::arquivosfiscais::Grade("grDescricao", {QStringLiteral("Código Imendes"), QStringLiteral("Descrição"),
                                                    QStringLiteral("Ean")}),
  };
  for (int i = 0; i < 5; ++i) {
    auto* pagina = new QWidget;
    pagina->setObjectName(QString::fromUtf8(kPaginas[i]));
    auto* lp = new QVBoxLayout(pagina);
    lp->addWidget(new QLabel(QString::fromUtf8(kPaginas[i])));
    // The description page is the one with a search box, so edtDescricao is set during this last
    // turn of the loop.
    if (i == 4) {
      auto* pesquisa = new QGroupBox(QStringLiteral("Pesquisa"));
      auto* l = new QHBoxLayout(pesquisa);
      l->addWidget(new QLabel(QStringLiteral("Descrição Produto")));
      edtDescricao = new QLineEdit;
      edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
      qv::core::gui::Maiusculas(edtDescricao);
      l->addWidget(edtDescricao, 1);
      auto* b = new QPushButton(QStringLiteral("Pesquisar"));
      b->setObjectName(QStringLiteral("btnPesquisar"));
      connect(b, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaDescricao(); }); });
      l->addWidget(b);
      lp->addWidget(pesquisa);
    }
    lp->addWidget(grades_[static_cast<std::size_t>(i)], 1);
    paginas->addWidget(pagina);
  }
  auto* devolvidos = grades_[1];
  // With this policy Qt builds the context menu from the actions added to the grid, so no menu
  // slot is needed.
  devolvidos->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* remover = new QAction(QStringLiteral("Remover Devolvido"), devolvidos);
  remover->setObjectName(QStringLiteral("RemoverDevolvido"));
  auto* removerTodos = new QAction(QStringLiteral("Remover Todos Devolvidos"), devolvidos);
  removerTodos->setObjectName(QStringLiteral("RemoverTodosDevolvidos"));
  devolvidos->addAction(remover);
  devolvidos->addAction(removerTodos);
  // The current row is read when the action fires. It is -1 when nothing is selected, a value
  // RemoveDevolvido turns away.
  connect(remover, &QAction::triggered, this,
          [this] { qv::ui::guarded([this] { RemoveDevolvido(grades_[1]->currentRow()); }); });
  connect(removerTodos, &QAction::triggered, this, [this] {
    qv::ui::guarded([this] {
      // The question is asked here and not in RemoveTodosDevolvidos, so code that calls that
      // method directly removes the items without confirmation.
      if (devolvidos_.empty()) return;
      if (qv::ui::service().message(qv::ui::MessageKind::Question, QStringLiteral("Deseja remover todos os devolvidos?")))
        RemoveTodosDevolvidos();
    });
  });
  // This default can be replaced from outside, for instance to choose a path without a dialog. It
  // returns a path just when the dialog is accepted with a file selected; the empty string
  // otherwise is what SalvaDevolvidosPdf takes as a cancel.
  EscolheArquivo = [this](const std::string& pasta, const std::string& sugestao) {
    QFileDialog d(this, QStringLiteral("Salvar em PDF"), Q(pasta), QStringLiteral("PDF (*.pdf)"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(QStringLiteral("pdf"));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setLabelText(QFileDialog::Accept, QStringLiteral("Salvar"));
    d.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    d.setLabelText(QFileDialog::FileName, QStringLiteral("Nome do arquivo:"));
    d.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    d.setLabelText(QFileDialog::LookIn, QStringLiteral("Procurar em:"));
    d.selectFile(Q(sugestao));
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().front().toStdString()
                                                                          : std::string();
  };
  paginas->setCurrentIndex(-1);
  qv::ui::guarded([this] { MostraPagina(0); });
}

TForm_Utilitario_Auditoria_Painel_Tributo::~TForm_Utilitario_Auditoria_Painel_Tributo() = default;

int TForm_Utilitario_Auditoria_Painel_Tributo::Pagina() const { return paginas->currentIndex(); }
// at() checks the index: 5 throws std::out_of_range, and so does -1, which the cast turns into a
// huge unsigned number.
QTableWidget* TForm_Utilitario_Auditoria_Painel_Tributo::Grade(int i) const {
  return grades_.at(static_cast<std::size_t>(i));
}

// The page is switched before its loader runs, so wait texts and warnings appear with the new page
// already current. Page 4 falls to the default case and keeps the results of its last search.
void TForm_Utilitario_Auditoria_Painel_Tributo::MostraPagina(int i) {
  btnSalvarPdf->setVisible(i == 1);
  paginas->setCurrentIndex(i);
  switch (i) {
    case 0: CarregaPendentes(); break;
    case 1: CarregaDevolvidos(); break;
    case 2: CarregaHistorico(); break;
    case 3: CarregaAlterados(); break;
    default: break;
  }
}

// The pending list comes from the database, filtered by the logged-in company, and not from the
// service client. A query error leaves through ComEspera before the grid is touched, as the rows
// are set after the list is complete.
void TForm_Utilitario_Auditoria_Painel_Tributo::CarregaPendentes() {
  ComEspera("Pesquisando Produtos Pendentes.", [this] {
    auto p = qv::core::TRegistroClasses::CriaOuGenerica("TProdutoAuditoriaPendente");
    p->SetFiltro("CODEMPRESA", qv::core::tcIgual, qv::core::EmpresaLogada());
    const auto lista = p->BDToList();
    auto& g = *grades_[0];
    g.setRowCount(static_cast<int>(lista.size()));
    for (int r = 0; r < static_cast<int>(lista.size()); ++r) {
      const auto& x = lista[static_cast<std::size_t>(r)];
      Linha(g, r,
            {Q(x->GetCampo("CODIGOEXTERNOPRODUTO").AsString()), Q(x->GetCampo("CODBARRASPRODUTO").AsString()),
             Q(x->GetCampo("NOMEPRODUTO").AsString()), Q(x->GetCampo("DATACONSULTA").AsDate().ToString())});
    }
  });
}

// On failure both devolvidos_ and the grid keep their previous content, so they still match. An
// empty but successful answer clears them both.
void TForm_Utilitario_Auditoria_Painel_Tributo::CarregaDevolvidos() {
  bool ok = false;
  std::vector<TProdutosDevolvidos> lista;
  // The first pair of parentheses fetches the factory and the second calls it. The temporary
  // client lives until the call has returned.
  ComEspera("Buscando Produtos Devolvidos.", [&] { ok = Fabrica()()->ProdutosDevolvidos(lista); });
  // Counts failed answers as well as good ones, but not a call that ended in an exception, since
  // that never reaches this line.
  ++cargasDevolvidos_;
  if (!ok) {
    qv::ui::service().message(qv::ui::MessageKind::Warning, QStringLiteral("Sem dados de produtos Devolvidos!"));
    return;
  }
  // From here on, grid row r shows devolvidos_[r]. RemoveDevolvido turns a row number into an id
  // through this match, so sorting the grid alone would make it remove the wrong product.
  devolvidos_ = std::move(lista);
  auto& g = *grades_[1];
  g.setRowCount(static_cast<int>(devolvidos_.size()));
  for (int r = 0; r < static_cast<int>(devolvidos_.size()); ++r) {
    const auto& d = devolvidos_[static_cast<std::size_t>(r)];
    Linha(g, r, {Q(d.descricao), Q(d.codigo), Dia(d.datainclusao), Dia(d.datadevolucao), Q(MotivoDevolucao(d.motivodevolucao))});
  }
}

// The list stays local because nothing reads it after the grid is filled. When the call fails, the
// rows of the previous load remain visible.
void TForm_Utilitario_Auditoria_Painel_Tributo::CarregaHistorico() {
  bool ok = false;
  std::vector<THistoricoAcesso> lista;
  ComEspera("Buscando Histórico de Acesso.", [&] { ok = Fabrica()()->HistoricoAcesso(lista); });
  if (!ok) {
    qv::ui::service().message(qv::ui::MessageKind::Error, QStringLiteral("Erro ao executar histórico de acesso!"));
    return;
  }
  auto& g = *grades_[2];
  g.setRowCount(static_cast<int>(lista.size()));
  for (int r = 0; r < static_cast<int>(lista.size()); ++r) {
    const auto& h = lista[static_cast<std::size_t>(r)];
    Linha(g, r, {Q(h.metodo), Dia(h.data), QString::number(h.quantidaderequisicoes), QString::number(h.quantidadeenvio),
                 QString::number(h.quantidaderetorno), Q(h.mensagem)});
  }
}

// Works in two stages: the service gives the changed codes, then a single database query finds the
// names for them. The wait message covers the service call alone.
void TForm_Utilitario_Auditoria_Painel_Tributo::CarregaAlterados() {
  bool ok = false;
  std::vector<TProdutosAlterados> lista;
  ComEspera("Buscando Produtos Alterados.", [&] { ok = Fabrica()()->ProdutosAlterados(lista); });
  if (!ok) {
    qv::ui::service().message(qv::ui::MessageKind::Warning, QStringLiteral("Sem dados de Produtos Alterados!"));
    return;
  }
  // The descriptions of the codes that are active products.
  std::vector<qv::data::Variant> codigos;
  // A code that LeInteiro cannot turn into an integer is left out of the name query, but its
  // product still gets a row below.
  for (const auto& a : lista) {
    if (const auto codigo = qv::text::LeInteiro<std::int64_t>(a.codigo)) codigos.emplace_back(*codigo);
  }
  std::map<std::int64_t, std::string> nomes;
  // With no usable code there is nothing to look up, so no query with an empty IN list is made.
  if (!codigos.empty()) {
    auto p = qv::core::TRegistroClasses::CriaOuGenerica("TProduto");
    p->SetFiltro("ATIVO", qv::core::tcIgual, std::string("S"));
    p->SetFiltroLista("CODIGOEXTERNO", qv::core::tcIn, qv::core::TFiltro::GeraArrayFiltro(codigos, qv::data::ftInteger));
    // emplace keeps the first description when two products share a CODIGOEXTERNO.
    for (const auto& x : p->BDToList())
      nomes.emplace(x->GetCampo("CODIGOEXTERNO").AsInt64(), x->GetCampo("DESCRICAO").AsString());
  }
  auto& g = *grades_[3];
  g.setRowCount(static_cast<int>(lista.size()));
  for (int r = 0; r < static_cast<int>(lista.size()); ++r) {
    const auto& a = lista[static_cast<std::size_t>(r)];
    // The name stays empty for a code that is unreadable or does not belong to an active product;
    // the row still shows the code and both dates.
    std::string nome;
    if (const auto codigo = qv::text::LeInteiro<std::int64_t>(a.codigo))
      if (auto it = nomes.find(*codigo); it != nomes.end()) nome = it->second;
    Linha(g, r, {Q(nome), Q(a.codigo), Dia(a.dataultimaconsulta), Dia(a.datahouvealteracao)});
  }
}

// A text of spaces alone is refused and the focus goes back to the field. A failed search leaves
// the earlier results in the grid.
void TForm_Utilitario_Auditoria_Painel_Tributo::PesquisaDescricao() {
  auto& ui = qv::ui::service();
  if (edtDescricao->text().trimmed().isEmpty()) {
    ui.message(qv::ui::MessageKind::Warning, QStringLiteral("Informe uma descrição para continuar!"));
    edtDescricao->setFocus();
    return;
  }
  const auto texto = qv::core::API::TrocaCaracterEspecial(edtDescricao->text().toStdString());
  bool ok = false;
  std::vector<TDescricaoProduto> lista;
  ComEspera("Buscando Descrição do Produto.", [&] { ok = Fabrica()()->DescricaoProduto(texto, lista); });
  if (!ok) {
    ui.message(qv::ui::MessageKind::Error, QStringLiteral("A pesquisa da descrição do produto falhou."));
    return;
  }
  auto& g = *grades_[4];
  g.setRowCount(static_cast<int>(lista.size()));
  for (int r = 0; r < static_cast<int>(lista.size()); ++r) {
    const auto& d = lista[static_cast<std::size_t>(r)];
    Linha(g, r, {QString::number(d.codigoimendes), Q(d.descricao), Q(d.ean)});
  }
}

// A row outside the list is ignored without a message: with three items, 0 to 2 are accepted and
// -1 or 3 return. After a successful removal the whole list is fetched again, so the grid and
// devolvidos_ come from the same answer.
void TForm_Utilitario_Auditoria_Painel_Tributo::RemoveDevolvido(int linha) {
  if (devolvidos_.empty() || linha < 0 || linha >= static_cast<int>(devolvidos_.size())) return;
  bool ok = false;
  // The id is copied out, as the reload at the end replaces the vector it came from.
  const auto id = devolvidos_[static_cast<std::size_t>(linha)].id;
  ComEspera("Removendo Item.", [&] { ok = Fabrica()()->RemoverProdutoDevolvido(id); });
  auto& ui = qv::ui::service();
  if (!ok) {
    ui.message(qv::ui::MessageKind::Error, QStringLiteral("Erro ao Remover Item!"));
    return;
  }
  ui.message(qv::ui::MessageKind::Information, QStringLiteral("Item Removido com sucesso!"));
  CarregaDevolvidos();
}

// Removal stops at the first failure, and the list is reloaded whatever the outcome because part
// of it may be gone: if the third of five fails, two were already removed. The reload has to
// follow the loop, since it replaces the vector being walked.
void TForm_Utilitario_Auditoria_Painel_Tributo::RemoveTodosDevolvidos() {
  auto& ui = qv::ui::service();
  ui.showWait(QStringLiteral("Removendo dados."), false);
  try {
    for (const auto& d : devolvidos_) {
      if (!Fabrica()()->RemoverProdutoDevolvido(d.id)) {
        ui.message(qv::ui::MessageKind::Error, QStringLiteral("Erro ao remover devolvidos"));
        break;
      }
    }
  } catch (...) {
    // The wait is closed before the reload, which opens and closes a wait message of its own.
    ui.closeWait();
    CarregaDevolvidos();
    throw;
  }
  ui.closeWait();
  CarregaDevolvidos();
}

// Prints the list already in memory, without asking the service again, so the report matches the
// last successful load.
void TForm_Utilitario_Auditoria_Painel_Tributo::SalvaDevolvidosPdf() {
  auto& ui = qv::ui::service();
  if (devolvidos_.empty()) {
    ui.message(qv::ui::MessageKind::Warning, QStringLiteral("Sem dados para a impressão em PDF!"));
    return;
  }
  if (!ui.message(qv::ui::MessageKind::Question, QStringLiteral("Deseja salvar em PDF?"))) return;
  const std::string stamp = qv::data::DateTime::Agora().CarimboArquivo();
  std::string empresa;
  // Without a system instance the company name stays empty and the proposed file name ends in
  // "_.pdf".
  if (auto* s = qv::app::TSistema::Instancia()) empresa = s->EmpresaNome();
  const auto pasta = (qv::os::InstallRoot::Caminho() / "Imendes" / "Impressao" / "Devolvido").string();
  // An unset EscolheArquivo counts as a cancel, so nothing is written.
  const auto arquivo = EscolheArquivo ? EscolheArquivo(pasta, "ProdDev_" + stamp + "_" + empresa + ".pdf")
                                      : std::string();
  if (arquivo.empty()) return;

  // A dataset in memory carries the rows to the report. Dates are stored as text, which allows a
  // zero date to print as blank.
  qv::data::DataSet ds;
  ds.AddFieldDef("DESCRICAO", qv::data::ftString, 120);
  ds.AddFieldDef("CODBARRAS", qv::data::ftString, 15);
  ds.AddFieldDef("DATA", qv::data::ftString, 10);
  ds.AddFieldDef("DATAPREVISAO", qv::data::ftString, 10);
  ds.AddFieldDef("MOTIVODEV_IMPRESSAO", qv::data::ftString, 80);
  ds.CreateDataSet();
  for (const auto& d : devolvidos_) {
    ds.Append();
    ds.FieldByName("DESCRICAO").SetAsString(d.descricao);
    ds.FieldByName("CODBARRAS").SetAsString(d.codigo);
    ds.FieldByName("DATA").SetAsString(d.datainclusao.IsZero() ? "" : d.datainclusao.GetDate().ToString());
    ds.FieldByName("DATAPREVISAO").SetAsString(d.datadevolucao.IsZero() ? "" : d.datadevolucao.GetDate().ToString());
    ds.FieldByName("MOTIVODEV_IMPRESSAO").SetAsString(MotivoDevolucao(d.motivodevolucao));
    ds.Post();
  }
  qv::reports::TRelatorio r;
  r.def = qv::reports::ppRelatorio("Relação Produtos Devolvidos");
  const auto c = report::Align::Center;
  // The second value of each column must be a field name defined above. The widths add up to
  // 188.9, so widening one column means narrowing another to keep the total.
  qv::reports::Colunas(r.def, {{"Produto", "DESCRICAO", 64.3},
                               {"Cód/Cód Barras", "CODBARRAS", 26.7},
                               {"Data Consulta", "DATA", 19.3, {}, c},
                               {"Data Previsão", "DATAPREVISAO", 19.1, {}, c},
                               {"Motivo Devolução", "MOTIVODEV_IMPRESSAO", 59.5}});
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.height = 24;
  s.Line(0, 1, r.def.frame.ContentWidth(), 1);
  const report::Font negrito{"Arial", 9, true, false};
  // The label is as wide as its measured text plus 6, and the count starts where the label ends,
  // at 4 + l. A change of font or caption moves the number along with it.
  const double l = report::TextWidth("Quantidade Registro:", negrito) + 6;
  s.Label("ppLabelQuantidade", 4, 5, l, 14, "Quantidade Registro:", negrito);
  // The text is empty because the Count aggregate supplies it, over the whole report. `n` refers
  // to an element inside `s`, so it must be set up before `s` is moved into the definition.
  auto& n = s.Label("ppDBCalcQuantidade", 4 + l, 5, 60, 14, "", negrito);
  n.aggregate = report::Element::Aggregate::Count;
  n.scope = report::Element::Scope::Report;
  r.def.summary = std::move(s);
  r.linhas = qv::reports::LinhasDe(ds);
  r.empresa = qv::reports::LinhaEmpresa();
  qv::reports::TSalvaRelatorio::SalvaExtensaoPDF(r, arquivo);
}

}  // namespace qv::arquivosfiscais
