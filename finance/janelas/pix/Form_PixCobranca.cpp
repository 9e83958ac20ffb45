/*
 * Searches Pix charges through TServicePix, shows them in a grid over an in-memory dataset and
 * runs the actions on them. MontaFiltro turns the search panel into a filter; CarregaCobrancas
 * replaces the rows, drops the marks and hands the paid charges to QuitaPagas, which settles their
 * titles. A mark is kept twice, in the row's MARCADO field and in listClientes_ with
 * ordemClientes_, and MarcaAtual changes them together. Actions that change or output charges
 * search again afterwards, except e-mail, so the marks must be used before that search clears
 * them.
 */
#include "finance/janelas/pix/Form_PixCobranca.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "finance/receber/DevolucaoPix.h"
#include "finance/receber/RecebimentoTitulos.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::finance::pix {

using qv::core::gui::API;
using qv::core::TMensagem;
using qv::data::TFieldType;

namespace {

// Compared letter for letter with the status text of the rows. The combo's caption has a capital P
// in "Pagamento", so the two texts are not interchangeable.
constexpr const char* kAguardando = "Aguardando pagamento";
const int kStatusPorPosicao[] = {0, 1, 2, 99, 3};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The mark as a check box, and the web API's date texts as dates ("2026-12-16T10:00:00" -> 16/12/2026).
class DelegadoCobranca : public QStyledItemDelegate {
 public:
  // The columns are positions in the model, not in the dataset, so they have to be looked up after
  // SetColunas.
  DelegadoCobranca(int colunaMarca, std::vector<int> colunasData, QObject* parent)
      : QStyledItemDelegate(parent), marca_(colunaMarca), datas_(std::move(colunasData)) {}
  // Changes only the text being painted; the dataset keeps "S" or "N" and the date text as
  // received.
  void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
    QStyledItemDelegate::initStyleOption(o, i);
    if (i.column() == marca_) {
      // Whatever is not "S" shows an empty box, including the empty text a freshly loaded row has.
      o->text = o->text == QLatin1String("S") ? QStringLiteral("\u2611") : QStringLiteral("\u2610");
      o->displayAlignment = Qt::AlignCenter;
    } else if (std::find(datas_.begin(), datas_.end(), i.column()) != datas_.end()) {
      // The first ten characters drop the time part. A text that is not a date in this form is
      // shown unchanged.
      const QDate d = QDate::fromString(o->text.left(10), QStringLiteral("yyyy-MM-dd"));
      if (d.isValid()) o->text = d.toString(QStringLiteral("dd/MM/yyyy"));
    }
  }

 private:
  int marca_;
  std::vector<int> datas_;
};

}  // namespace

// The order of the steps matters: the dataset is created before the model built on it, the model
// has its columns before the delegate and widths ask for them, and the dates are set before the
// first search reads them.
TForm_PixCobranca::TForm_PixCobranca(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form_PixCobranca"));
  setWindowTitle(QStringLiteral("Pix Cobrança"));
  // The window deletes itself when closed, so it must be created with new and not kept by a
  // pointer that outlives the closing.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(1024, 640);

  struct Campo {
    const char* nome;
    TFieldType tipo;
    int tamanho;
  };
  // CarregaCobrancas fills its rows by position in exactly this field order; a field added or
  // moved here must be added or moved there too.
  for (const Campo& c : {Campo{"date", TFieldType::ftString, 18}, {"billId", TFieldType::ftInteger, 0},
                         {"billCod", TFieldType::ftLargeint, 0}, {"number", TFieldType::ftString, 20},
                         {"name", TFieldType::ftString, 180}, {"identification", TFieldType::ftString, 40},
                         {"dueDate", TFieldType::ftString, 10}, {"plot", TFieldType::ftInteger, 0},
                         {"plotNumber", TFieldType::ftInteger, 0}, {"value", TFieldType::ftFloat, 0},
                         {"valueReceived", TFieldType::ftFloat, 0}, {"status", TFieldType::ftString, 50},
                         {"transaction", TFieldType::ftString, 120}, {"MARCADO", TFieldType::ftString, 1}})
    cdsDados.AddFieldDef(c.nome, c.tipo, c.tamanho);
  cdsDados.CreateDataSet();
  const std::pair<const char*, const char*> rotulos[] = {
      {"MARCADO", " "},       {"billId", "Código"},   {"number", "Nº Título"},      {"date", "Data"},
      {"status", "Status"},   {"name", "Nome"},       {"dueDate", "Vencimento"},    {"plot", "Nº Parcela"},
      {"plotNumber", "Parcelas"}, {"value", "Valor"}, {"valueReceived", "V. Recebido"}};
  for (const auto& [campo, rotulo] : rotulos) cdsDados.FieldByName(campo).DisplayLabel = rotulo;
  cdsDados.FieldByName("value").Currency = true;
  cdsDados.FieldByName("valueReceived").Currency = true;

  auto* raiz = new QVBoxLayout(this);
  auto* filtros = new QGridLayout;
  raiz->addLayout(filtros);
  filtros->addWidget(new QLabel(QStringLiteral("Status"), this), 0, 0);
  cbStatus = new QComboBox(this);
  cbStatus->setObjectName(QStringLiteral("cbStatus"));
  cbStatus->addItems({QStringLiteral("Aguardando Pagamento"), QStringLiteral("Pago"), QStringLiteral("Cancelado"),
                      QStringLiteral("Baixado"), QStringLiteral("Todos")});
  filtros->addWidget(cbStatus, 0, 1);

  cbFiltraPessoa = new QCheckBox(QStringLiteral("Filtrar Cliente"), this);
  edtCodExPessoa = new QLineEdit(this);
  edtCodExPessoa->setObjectName(QStringLiteral("edtbtnCodExPessoa"));
  edtCodExPessoa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this));
  // Locked until "Filtrar Cliente" is ticked; the toggled handler below opens it together with the
  // look-up button.
  edtCodExPessoa->setReadOnly(true);
  // The client's code is taken by Enter and by Tab, as every code box takes it.
  qv::core::gui::AoInformarCodigoNoDialogo(edtCodExPessoa, [this] { BuscaCliente(false); });
  btnBuscaPessoa = new QPushButton(QStringLiteral("..."), this);
  btnBuscaPessoa->setEnabled(false);
  edtNomePessoa = new QLineEdit(this);
  edtNomePessoa->setReadOnly(true);
  filtros->addWidget(cbFiltraPessoa, 0, 2);
  filtros->addWidget(edtCodExPessoa, 0, 3);
  filtros->addWidget(btnBuscaPessoa, 0, 4);
  filtros->addWidget(edtNomePessoa, 0, 5, 1, 3);

  filtros->addWidget(new QLabel(QStringLiteral("Filtrar Período por:"), this), 1, 0);
  rbEmissao = new QRadioButton(QStringLiteral("Emissão"), this);
  rbVencimento = new QRadioButton(QStringLiteral("Vencimento"), this);
  rbEmissao->setChecked(true);
  dtInicio = new qv::core::gui::DateEdit(this);
  dtFim = new qv::core::gui::DateEdit(this);
  for (auto* d : {dtInicio, dtFim}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  filtros->addWidget(rbEmissao, 1, 1);
  filtros->addWidget(rbVencimento, 1, 2);
  filtros->addWidget(dtInicio, 1, 3);
  filtros->addWidget(dtFim, 1, 4);
  cbFiltraTitulo = new QCheckBox(QStringLiteral("Filtrar Código Título"), this);
  edtCodTitulo = new QLineEdit(this);
  edtCodTitulo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this));
  edtCodTitulo->setReadOnly(true);
  edtCodTitulo->setEnabled(false);
  filtros->addWidget(cbFiltraTitulo, 1, 5);
  filtros->addWidget(edtCodTitulo, 1, 6);
  btnPesquisa = new QPushButton(QStringLiteral("&Pesquisa"), this);
  filtros->addWidget(btnPesquisa, 1, 7);

  grid = new QTableView(this);
  grid->setObjectName(QStringLiteral("cxGridViewCobranca"));
  modelo_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsDados);
  modelo_->SetColunas({"MARCADO", "billId", "number", "date", "status", "name", "dueDate", "plot", "plotNumber",
                       "value", "valueReceived"});
  grid->setModel(modelo_.get());
  qv::core::gui::LigaGrid(grid, modelo_.get());
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setAlternatingRowColors(true);
  grid->setShowGrid(false);
  grid->verticalHeader()->setDefaultSectionSize(25);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setFixedHeight(25);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->setItemDelegate(new DelegadoCobranca(
      modelo_->ColunaDoCampo("MARCADO"), {modelo_->ColunaDoCampo("date"), modelo_->ColunaDoCampo("dueDate")}, grid));
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid->setColumnWidth(modelo_->ColunaDoCampo("MARCADO"), 36);
  for (const auto& [campo, largura] : {std::pair{"billId", 60}, {"number", 90}, {"date", 90}, {"status", 160},
                                       {"name", 200}, {"dueDate", 90}, {"plot", 80}, {"plotNumber", 70}})
    grid->setColumnWidth(modelo_->ColunaDoCampo(campo), largura);
  // The filter sees the grid's keys before the grid does, which lets eventFilter take Space for
  // marking.
  grid->installEventFilter(this);
  raiz->addWidget(grid, 1);

  auto* acoes = new QHBoxLayout;
  raiz->addLayout(acoes);
  const auto botao = [this, acoes](const char* texto, const char* dica) {
    auto* b = new QPushButton(QString::fromUtf8(texto), this);
    if (*dica) b->setToolTip(QString::fromUtf8(dica));
    acoes->addWidget(b);
    return b;
  };
  btnEstornar = botao("&Estornar", "Estornar título selecionado");
  btnAtualizar = botao("&Atualizar", "Atualizar título selecionado");
  btnBaixar = botao("&Baixar", "Dar baixa em título selecionado");
  acoes->addStretch(1);
  btnImprimir = botao("&Imprimir", "Imprimir títulos marcados");
  btnEnviaEmail = botao("Enviar por Email", "");
  btnSalvarPdf = botao("Salvar PDF", "Salvar em PDF os títulos marcados (Os títulos serão agrupados por titular)");

  // Wraps a click handler in qv::ui::guarded, since handlers such as BuscaCliente throw AppError
  // and an exception must not travel through Qt's signal dispatch.
  const auto guardado = [](auto f) { return [f] { qv::ui::guarded(f); }; };
  connect(btnPesquisa, &QPushButton::clicked, this, guardado([this] { btnPesquisaClick(); }));
  connect(btnAtualizar, &QPushButton::clicked, this, guardado([this] { btnAtualizarClick(); }));
  connect(btnBaixar, &QPushButton::clicked, this, guardado([this] { btnBaixarClick(); }));
  connect(btnEstornar, &QPushButton::clicked, this, guardado([this] { btnEstornarClick(); }));
  connect(btnImprimir, &QPushButton::clicked, this, guardado([this] { btnImprimirClick(); }));
  connect(btnEnviaEmail, &QPushButton::clicked, this, guardado([this] { btnEnviaEmailClick(); }));
  connect(btnSalvarPdf, &QPushButton::clicked, this, guardado([this] { btnSalvarPdfClick(); }));
  connect(btnBuscaPessoa, &QPushButton::clicked, this, guardado([this] { BuscaCliente(true); }));
  // The buttons depend on the current row's status, so they are worked out again after a click on
  // the grid.
  connect(grid, &QTableView::clicked, this, [this] { AtualizaEstadoBotoes(); });
  // Unticking also forgets the client found, so ticking the box again starts with no client.
  connect(cbFiltraPessoa, &QCheckBox::toggled, this, [this](bool marcado) {
    edtCodExPessoa->setReadOnly(!marcado);
    btnBuscaPessoa->setEnabled(marcado);
    if (!marcado) {
      personId_ = 0;
      edtCodExPessoa->clear();
      edtNomePessoa->clear();
    }
  });
  connect(cbFiltraTitulo, &QCheckBox::toggled, this, [this](bool marcado) {
    edtCodTitulo->setEnabled(marcado);
    edtCodTitulo->setReadOnly(!marcado);
    if (!marcado) edtCodTitulo->clear();
  });

  // The current month from its first day to the end of the month 30 days ahead.
  const QDate hoje = QDate::currentDate();
  // On 15 January 2026 the range is 01/01 to 28/02, as 30 days ahead is 14 February. On 1 January
  // it ends on 31/01, because 30 days ahead is still in the same month.
  dtInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
  const QDate adiante = hoje.addDays(30);
  dtFim->setDate(QDate(adiante.year(), adiante.month(), adiante.daysInMonth()));
  CarregaCobrancas(MontaFiltro());
}

// The model is built over cdsDados, so it is detached here while both still exist. The grid is a
// child widget and goes later, in the QWidget destructor.
TForm_PixCobranca::~TForm_PixCobranca() { modelo_->Desliga(); }

// Fills only one pair of dates, due date or issue date by the radio button; the other pair keeps
// the filter's defaults, as do client and title when their boxes are not ticked.
TPixFilterModel TForm_PixCobranca::MontaFiltro() const {
  TPixFilterModel f;
  const std::string inicio = dtInicio->date().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  const std::string fim = dtFim->date().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  if (rbVencimento->isChecked()) {
    f.dueDategte = inicio;
    f.dueDatelte = fim;
  } else {
    f.dategte = inicio;
    f.datelte = fim;
  }
  // A combo with nothing selected has index -1; the clamp turns that into 0, the waiting charges,
  // and keeps the index inside the array.
  f.status = kStatusPorPosicao[std::clamp(cbStatus->currentIndex(), 0, 4)];
  if (cbFiltraPessoa->isChecked()) f.personId = personId_;
  // An empty box would give 0 here, which is why btnPesquisaClick asks for the code first.
  if (cbFiltraTitulo->isChecked()) f.billId = edtCodTitulo->text().toInt();
  return f;
}

// Marks and rows are dropped before the service is asked, so when the query throws the list stays
// empty with nothing marked, and no mark can point to a row that is gone.
void TForm_PixCobranca::CarregaCobrancas(const TPixFilterModel& filtro) {
  listClientes_.clear();
  ordemClientes_.clear();
  AtualizaEstadoBotoes();
  cdsDados.EmptyDataSet();
  const auto lista = TServicePix::Consultar(filtro);
  std::vector<std::vector<qv::data::Variant>> linhas;
  linhas.reserve(lista.size());
  // The closing empty string is MARCADO: new rows start unmarked.
  for (const auto& m : lista)
    linhas.push_back({m.date, m.billId, m.billCod, m.number, m.name, m.identification, m.dueDate, m.plot,
                      m.plotNumber, m.value, m.valueReceived, m.status, m.transaction, std::string()});
  cdsDados.AppendRecords(std::move(linhas));
  cdsDados.First();
  AtualizaEstadoBotoes();
  // A payment the provider told the maker's service of, or one a refresh found, reaches its title
  // here: the period's paid bills are read whatever status the list shows.
  if (filtro.status == 1 || filtro.status == 3) {
    QuitaPagas(lista);
  } else {
    // Same period, client and title as the search, with only the status changed. A search for
    // waiting charges thus shows those and still settles the paid ones, which never enter the
    // grid.
    auto pagas = filtro;
    pagas.status = 1;
    QuitaPagas(TServicePix::Consultar(pagas));
  }
}

// Runs after each search, so the same paid charge can come by many times. Only titles for which
// QuitaCobrancaPix returns true are counted and named in the message; with none there is no
// message.
void TForm_PixCobranca::QuitaPagas(const std::vector<TPixModel>& lista) {
  std::string baixados;
  int n = 0;
  // The try encloses the whole loop: the first AppError ends the run, and the titles settled
  // before it are still announced below.
  try {
    for (const auto& m : lista) {
      // A charge without a positive billCod has no title to settle and is skipped.
      if (m.status != "Pago" || m.billCod <= 0) continue;
      // When no received amount came, the charge's own value is used: value 100.00 with received 0
      // settles 100.00, while received 98.50 settles 98.50.
      const double recebido = m.valueReceived > 0 ? m.valueReceived : m.value;
      if (!receber::QuitaCobrancaPix(m.billCod, qv::data::Currency::FromDouble(recebido).Arredonda(2),
                                     qv::data::Date::Hoje()))
        continue;
      baixados += (baixados.empty() ? "" : ", ") + m.number;
      ++n;
    }
  } catch (const qv::core::AppError& e) {
    // The list stays shown; the title waits for the next search.
    API::Mensagem(e.Mensagem(), TMensagem::TmAviso);
  }
  if (n > 0)
    API::Mensagem(std::string(n == 1 ? "Pix Cobrança paga: o título " : "Pix Cobrança paga: os títulos ") + baixados +
                      (n == 1 ? " foi recebido" : " foram recebidos") + " na conta do Pix.",
                  TMensagem::TmAviso);
}

// A ticked filter must have its code filled in, otherwise the search is refused and the current
// list and marks stay as they are.
void TForm_PixCobranca::btnPesquisaClick() {
  if (cbFiltraTitulo->isChecked() && edtCodTitulo->text().trimmed().isEmpty()) {
    API::Mensagem("Informe o código do Título!", TMensagem::TmAviso);
    return;
  }
  if (cbFiltraPessoa->isChecked() && edtCodExPessoa->text().trimmed().isEmpty()) {
    API::Mensagem("Informe o código da pessoa!", TMensagem::TmAviso);
    return;
  }
  CarregaCobrancas(MontaFiltro());
  AtualizaEstadoBotoes();
}

// Reads a field of the cursor's row. An empty list gives an empty text, which equals no status, so
// AtualizaEstadoBotoes needs no check of its own.
std::string TForm_PixCobranca::Atual(const char* campo) const {
  return cdsDados.IsEmpty() ? std::string() : cdsDados.FieldByName(campo).AsString();
}

// Takes a row counted from 0, while RecNo counts from 1: row 0 becomes record 1. A row outside the
// list leaves the cursor where it is.
void TForm_PixCobranca::Posiciona(int linha) {
  if (linha >= 0 && linha < cdsDados.RecordCount()) cdsDados.SetRecNo(linha + 1);
  AtualizaEstadoBotoes();
}

// Settling and refunding act on the current row alone, so a single mark anywhere disables them;
// PDF and e-mail act on the marks and need at least one. Printing needs a mark and a current row
// that is waiting for payment. It must be called after each change of row, status or marks.
void TForm_PixCobranca::AtualizaEstadoBotoes() {
  const bool marcado = !listClientes_.empty();
  const std::string atual = Atual("status");
  btnImprimir->setEnabled(marcado && atual == kAguardando);
  btnBaixar->setEnabled(!marcado && atual == kAguardando);
  btnEstornar->setEnabled(!marcado && atual == "Pago");
  btnAtualizar->setEnabled(true);
  btnSalvarPdf->setEnabled(marcado);
  btnEnviaEmail->setEnabled(marcado);
}

// Only works the buttons out again; the marks themselves are cleared by CarregaCobrancas.
void TForm_PixCobranca::LimpaSelecao() { AtualizaEstadoBotoes(); }

// Toggles the current row's mark and steps down, so pressing Space repeatedly marks consecutive
// rows. Only waiting charges can be marked; on another status the message is shown and the cursor
// still moves on.
void TForm_PixCobranca::MarcaAtual() {
  if (cdsDados.IsEmpty()) return;
  // Stops at the last record, so the cursor does not run past the end and the last row stays
  // current.
  const auto proxima = [this] {
    if (cdsDados.RecNo() < cdsDados.RecordCount()) cdsDados.Next();
  };
  if (Atual("status") != kAguardando) {
    API::Mensagem("Só é permitido selecionar títulos Aguardando pagamento", TMensagem::TmAviso);
    proxima();
    return;
  }
  const bool marca = Atual("MARCADO") != "S";
  cdsDados.Edit();
  cdsDados.FieldByName("MARCADO").SetAsString(marca ? "S" : "N");
  cdsDados.Post();
  // Read before the cursor moves on, because Atual follows the current row.
  const std::string cliente = Atual("identification"), transacao = Atual("transaction");
  if (marca) {
    // A client enters the order only with its first mark, so ordemClientes_ holds each client
    // once.
    if (!listClientes_.count(cliente)) ordemClientes_.push_back(cliente);
    listClientes_[cliente].push_back(transacao);
  } else if (auto it = listClientes_.find(cliente); it != listClientes_.end()) {
    auto& l = it->second;
    if (auto t = std::find(l.begin(), l.end(), transacao); t != l.end()) l.erase(t);
    // A client left without transactions is removed from both containers. An empty listClientes_
    // can then stand for "nothing marked", and the at() calls find each client in the order.
    if (l.empty()) {
      listClientes_.erase(it);
      std::erase(ordemClientes_, cliente);
    }
  }
  AtualizaEstadoBotoes();
  proxima();
}

// Groups the marks by client, in the order the clients were first marked: marking A1, B1, A2 gives
// A1, A2, B1.
std::vector<std::string> TForm_PixCobranca::TransacoesMarcadas() const {
  std::vector<std::string> r;
  for (const auto& c : ordemClientes_)
    for (const auto& t : listClientes_.at(c)) r.push_back(t);
  return r;
}

template <class F>
void TForm_PixCobranca::EPesquisaDeNovo(F&& f) {
  // Runs f and then searches again however f ends, so the list also shows what was done before a
  // failure. The search is guarded because this callback runs in a destructor, where an escaping
  // exception would end the program. An exception from f itself still reaches the caller, after
  // the search.
  const auto denovo = qScopeGuard([this] {
    LimpaSelecao();
    qv::ui::guarded([this] { CarregaCobrancas(MontaFiltro()); });
  });
  f();
}

void TForm_PixCobranca::AtualizaStatusMarcados() {
  // Declared outside the call, this wait window stays open through the new search; the inner one
  // closes as soon as the updates are done.
  const qv::core::gui::EsperaAberta espera("Atualizando Status...");
  EPesquisaDeNovo([this] {
    const qv::core::gui::EsperaAberta buscando("Buscando dados...");
    // Without marks the current row is refreshed, and with an empty list nothing is sent; the
    // search is repeated in both cases.
    if (listClientes_.empty()) {
      if (!cdsDados.IsEmpty()) TServicePix::Atualizar(Atual("transaction"));
      return;
    }
    for (const auto& t : TransacoesMarcadas()) TServicePix::Atualizar(t);
  });
}

void TForm_PixCobranca::btnAtualizarClick() { AtualizaStatusMarcados(); }

void TForm_PixCobranca::btnBaixarClick() {
  // The empty check comes first, so the question is not asked when there is no row to act on.
  if (cdsDados.IsEmpty() || !API::Mensagem("Deseja realmente baixar esse registro?", TMensagem::TmConfirma)) return;
  const qv::core::gui::EsperaAberta espera("Baixando Registro...");
  TServicePix::Baixar(Atual("transaction"));
  CarregaCobrancas(MontaFiltro());
}

void TForm_PixCobranca::btnEstornarClick() {
  if (cdsDados.IsEmpty() || !API::Mensagem("Deseja realmente estornar esse registro?", TMensagem::TmConfirma)) return;
  const qv::core::gui::EsperaAberta espera("Estornando Registro...");
  TServicePix::Estornar(Atual("transaction"));
  // The refund button is enabled only without marks, so this refreshes the same current row that
  // was just refunded and then reloads the list.
  AtualizaStatusMarcados();
}

void TForm_PixCobranca::btnImprimirClick() {
  if (listClientes_.empty()) return;
  // Taken before the print call, while the marks exist; the search that follows clears them.
  const auto transacoes = TransacoesMarcadas();
  EPesquisaDeNovo([&] {
    const qv::core::gui::EsperaAberta espera("Buscando dados...");
    TServicePix::Imprimir(transacoes);
  });
}

// Does not search again, so the marks stay and the same charges can be sent or saved afterwards.
void TForm_PixCobranca::btnEnviaEmailClick() {
  if (listClientes_.empty()) return;
  std::vector<TPixEmail> resultado;
  {
    // The inner block closes the wait window before the question about failures can appear.
    const qv::core::gui::EsperaAberta espera("Buscando dados...");
    resultado = TServicePix::EnviarEmail(TransacoesMarcadas());
  }
  std::vector<std::string> falhas;
  // Each failed e-mail becomes one log line of code and message; the log is written only when the
  // user agrees.
  for (const auto& e : resultado)
    if (!e.enviado) falhas.push_back(std::to_string(e.codigo) + " - " + e.mensagem);
  if (!falhas.empty() && API::Mensagem("Observamos falhas no envio de alguns e-mails. Gostaria de salvar um arquivo "
                                       "com os detalhes para verificação posterior?",
                                       TMensagem::TmConfirma))
    TEnviarCobrancaPorEmail::GerarLog(falhas);
}

// Writes one PDF per client holding all of that client's marked charges. Closing the folder choice
// returns an empty path, which ends the action with list and marks untouched.
void TForm_PixCobranca::btnSalvarPdfClick() {
  if (listClientes_.empty()) return;
  std::string pasta = EscolhePasta(qv::os::InstallRoot::Caminho().string() + "/");
  if (pasta.empty()) return;
  if (pasta.back() != '/' && pasta.back() != '\\') pasta += '/';
  EPesquisaDeNovo([&] {
    const qv::core::gui::EsperaAberta espera("Buscando dados...");
    // Reading the two containers directly is possible because the search that empties them runs
    // only after this lambda has ended.
    for (const auto& cliente : ordemClientes_) {
      // Moves the cursor to a row of this client, so that Atual reads that client's name for the
      // file; a client with no row in the list gets no file.
      if (!cdsDados.Locate("identification", {qv::data::Variant(cliente)})) continue;
      // The customer's and payer's names make the file's: nothing in them may leave the folder.
      const std::string nome = NomeParaArquivo(Atual("name") + "-" + qv::text::SoDigitos(cliente));
      TServicePix::SalvarPdf(pasta + nome + ".pdf", listClientes_.at(cliente));
    }
  });
}

// Forgets the previous client before looking for the new one, so a cancelled look-up or an unknown
// code leaves no old client in the filter. The typed text is saved before the box is cleared.
void TForm_PixCobranca::BuscaCliente(bool porBotao) {
  personId_ = 0;
  const QString texto = edtCodExPessoa->text().trimmed();
  edtCodExPessoa->clear();
  edtNomePessoa->clear();
  std::unique_ptr<qv::core::TClasseBase> pessoa;
  if (porBotao) {
    pessoa = qv::core::gui::TPesquisa::PesquisaPessoaCodigo("CLIENTE", 0, true);
  } else {
    bool numero = false;
    const qlonglong codigo = texto.toLongLong(&numero);
    // Empty text, a number too large for 64 bits and code 0 all end here without a message,
    // leaving no client chosen.
    if (texto.isEmpty() || !numero || codigo == 0) return;
    pessoa = qv::core::TRegistroClasses::CriaOuGenerica("TPessoa");
    pessoa->SetFiltro("CLIENTE", qv::core::tcIgual, qv::data::Variant("S"));
    pessoa->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, qv::data::Variant(static_cast<std::int64_t>(codigo)));
    // The message is raised with the boxes already empty; only people flagged as clients are
    // searched, so another person's code counts as not found.
    if (!pessoa->Read()) throw qv::core::AppError("Atenção\rCliente não encontrado");
  }
  if (!pessoa) return;
  // The filter uses the internal CODIGO, while the box shows the CODIGOEXTERNO the user types; the
  // two must not be exchanged.
  personId_ = pessoa->GetCampo("CODIGO").AsInt64();
  edtCodExPessoa->setText(Q(pessoa->GetCampo("CODIGOEXTERNO").AsString()));
  edtNomePessoa->setText(Q(pessoa->GetCampo("NOME").AsString()));
}

bool TForm_PixCobranca::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (o == grid && k->key() == Qt::Key_Space) {
      // Space is consumed after marking, so the grid does not act on it as well.
      qv::ui::guarded([this] { MarcaAtual(); });
      return true;
    }
    // The key arrives here before the grid has moved its current row. The queued call runs after
    // the grid has handled it, so the buttons follow the new row.
    if (o == grid) QMetaObject::invokeMethod(this, [this] { AtualizaEstadoBotoes(); }, Qt::QueuedConnection);
  }
  return QWidget::eventFilter(o, e);
}

}  // namespace qv::finance::pix
