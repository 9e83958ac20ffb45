/*
 * Lists the official tables the server reports and sends a newer file for one of them. Lista()
 * asks the server for a JSON answer, keeps it in lista_ and fills the grid, the combo, the notices
 * and the enabled state from it; the format line and the texts about the chosen table are later
 * read from that same copy. Carrega() checks the input, reads the file, asks for confirmation,
 * sends the content and calls Lista() again, so the grid shows the state after the load. Problems
 * are raised as exceptions, which the button and show handlers run under qv::ui::guarded.
 */
#include "app/cadastros/Form_Utilitario_Tabelas_Oficiais.h"

#include "app/cadastros/TabelasOficiais.h"
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "platform/text/Arquivo.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSizePolicy>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qv::app {

namespace detail_formtabelas {

// Gives a JSON field as display text: a string without its quotes, any other value as its JSON
// form (12 gives "12"), and an empty text when the field is absent or null or `j` is no object.
// Callers rely on that last case to pass a null or empty JSON without checking. The contains()
// test must come first, since operator[] on a const JSON object requires the key to exist.
QString Q(const nlohmann::json& j, const char* nome) {
  if (!j.is_object() || !j.contains(nome) || j[nome].is_null()) return {};
  return QString::fromStdString(j[nome].is_string() ? j[nome].get<std::string>() : j[nome].dump());
}

QString Origem(const QString& origem) {
  if (origem == "programa") return QStringLiteral("cópia do programa");
  if (origem == "comando") return QStringLiteral("comando do servidor");
  if (origem == "janela") return QStringLiteral("esta janela");
  // An origin not named above is shown as the server sent it.
  return origem;
}

// What a load did to each table it filled, in the user's words, and what the table's load does
// (`carga`: the server's words for it).
QString Resumo(const nlohmann::json& r, const QString& carga) {
  QStringList linhas;
  linhas << QStringLiteral("%1: %2 registros lidos.").arg(Q(r, "tabela"), Q(r, "lidas"));
  std::int64_t mudou = 0;
  const auto alvos = r.value("alvos", nlohmann::json::array());
  for (const auto& a : alvos) {
    // A count the server leaves out is taken as 0.
    const auto n = [&](const char* c) { return a.value(c, std::int64_t{0}); };
    // Summed over the targets, because one changed row in any of them makes the load count as a
    // change. With 5 added, 2 changed and 0 taken out, mudou is 7 and the last line is `carga`;
    // with a sum of 0 it says nothing changed.
    mudou += n("incluidas") + n("alteradas") + n("retiradas");
    // A file that fills several tables (the CST's) says what it did to each.
    linhas << QStringLiteral("  %1%2 incluídos, %3 alterados, %4 fora de vigência")
                  .arg(alvos.size() > 1 ? Q(a, "alvo") + QStringLiteral(": ") : QString())
                  .arg(n("incluidas"))
                  .arg(n("alteradas"))
                  .arg(n("retiradas"));
  }
  linhas << (mudou > 0 ? carga : QStringLiteral("O arquivo é igual à tabela do servidor: nada mudou."));
  return linhas.join('\n');
}

}  // namespace detail_formtabelas

using namespace detail_formtabelas;

TForm_Utilitario_Tabelas_Oficiais::TForm_Utilitario_Tabelas_Oficiais(QWidget* dono) : QWidget(dono, Qt::Tool) {
  // Carrega() passes this object name to VerificaPermissao(), so it is part of the permission
  // check and not just a label for the widget.
  setObjectName(QStringLiteral("Form_Utilitario_Tabelas_Oficiais"));
  setWindowTitle(QStringLiteral("Tabelas Oficiais"));
  // Closing the window deletes it: it has to be created with new, and a pointer kept to it is
  // invalid after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(960, 590);

  // A rate of the IBS or the CBS that no act in the tables has fixed yet, as the server's start told it.
  lblAvisos_ = new QLabel(this);
  lblAvisos_->setObjectName(QStringLiteral("lblAvisos"));
  lblAvisos_->setAccessibleName(QStringLiteral("Avisos"));
  lblAvisos_->setWordWrap(true);
  lblAvisos_->setStyleSheet(QStringLiteral("color: #a00000;"));
  lblAvisos_->hide();

  // The eight columns follow the order of `celulas` in Lista(); a new column has to be added in
  // both places and in the loop bound there.
  grade_ = new QTableWidget(0, 8, this);
  grade_->setObjectName(QStringLiteral("grdTabelas"));
  grade_->setAccessibleName(QStringLiteral("Tabelas"));
  grade_->setHorizontalHeaderLabels({QStringLiteral("Tabela"), QStringLiteral("Descrição"), QStringLiteral("Última carga"),
                                     QStringLiteral("Origem"), QStringLiteral("Arquivo"), QStringLiteral("Incluídos"),
                                     QStringLiteral("Alterados"), QStringLiteral("Fora de vigência")});
  grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade_->setSelectionMode(QAbstractItemView::SingleSelection);
  grade_->setWordWrap(false);
  grade_->verticalHeader()->hide();
  grade_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Must follow the call for the whole header, which would otherwise set this column back to its
  // contents' width. The description takes the room the other columns leave.
  grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

  auto* carga = new QGroupBox(QStringLiteral("Carregar um arquivo oficial mais novo"), this);
  carga->setObjectName(QStringLiteral("gbCarga"));
  cmbTabela_ = new QComboBox(carga);
  cmbTabela_->setObjectName(QStringLiteral("cmbTabela"));
  cmbTabela_->setAccessibleName(QStringLiteral("Tabela"));
  lblFormatos_ = new QLabel(carga);
  lblFormatos_->setObjectName(QStringLiteral("lblFormatos"));
  lblFormatos_->setWordWrap(true);
  // With the width hint ignored, a long list of formats wraps instead of widening the window.
  lblFormatos_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  edtArquivo_ = new QLineEdit(carga);
  edtArquivo_->setObjectName(QStringLiteral("edtArquivo"));
  edtArquivo_->setAccessibleName(QStringLiteral("Arquivo"));
  btnProcurar_ = new QPushButton(QStringLiteral("Procurar..."), carga);
  btnProcurar_->setObjectName(QStringLiteral("btnProcurar"));
  btnCarregar_ = new QPushButton(QStringLiteral("Carregar"), carga);
  btnCarregar_->setObjectName(QStringLiteral("btnCarregar"));
  lblMotivo_ = new QLabel(carga);
  lblMotivo_->setObjectName(QStringLiteral("lblMotivo"));
  lblMotivo_->setWordWrap(true);
  lblMotivo_->hide();
  auto* arquivo = new QHBoxLayout;
  arquivo->addWidget(edtArquivo_, 1);
  arquivo->addWidget(btnProcurar_);
  auto* formulario = new QFormLayout(carga);
  formulario->addRow(QStringLiteral("Tabela"), cmbTabela_);
  formulario->addRow(QStringLiteral("Arquivos aceitos"), lblFormatos_);
  formulario->addRow(QStringLiteral("Arquivo"), arquivo);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(lblMotivo_, 1);
  botoes->addStretch();
  botoes->addWidget(btnCarregar_);
  formulario->addRow(botoes);

  memResultado_ = new QPlainTextEdit(this);
  memResultado_->setObjectName(QStringLiteral("memResultado"));
  memResultado_->setAccessibleName(QStringLiteral("Resultado"));
  memResultado_->setReadOnly(true);
  memResultado_->setMaximumHeight(110);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblAvisos_);
  layout->addWidget(grade_, 1);
  layout->addWidget(carga);
  layout->addWidget(memResultado_);

  connect(cmbTabela_, &QComboBox::currentIndexChanged, this, [this] { MostraFormatos(); });
  // Procura() and Carrega() run inside guarded because an exception must not pass through Qt's
  // event loop.
  connect(btnProcurar_, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Procura(); }); });
  connect(btnCarregar_, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Carrega(); }); });

  if (auto* principal = dono ? dono : qv::core::gui::API::JanelaPrincipal())
    move(principal->geometry().center() - rect().center());
}

void TForm_Utilitario_Tabelas_Oficiais::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // A window can be shown more than once; the server is asked on the first show. The flag is set
  // before the call, so a failed first read is not repeated by later shows.
  if (listada_) return;
  listada_ = true;
  qv::ui::guarded([this] { Lista(); });
}

// Safe to repeat: it rebuilds the grid and the combo from a fresh answer and keeps the user's
// chosen table. If the request throws, lista_ and the widgets keep their former content.
void TForm_Utilitario_Tabelas_Oficiais::Lista() {
  TControleTabelasOficiais controle;
  lista_ = controle.Servico().Lista();
  const auto& tabelas = lista_.value("tabelas", nlohmann::json::array());
  // Taken before clear() empties the combo, so that after a load the same table is still chosen.
  const QString escolhida = cmbTabela_->currentData().toString();
  grade_->setRowCount(static_cast<int>(tabelas.size()));
  {
    // clear() and the first addItem() change the current index and would each run MostraFormatos()
    // on a half-filled combo. Signals stay off in this block, and MostraFormatos() is called once
    // further down instead.
    const QSignalBlocker bloqueio(cmbTabela_);
    cmbTabela_->clear();
    int linha = 0;
    for (const auto& t : tabelas) {
      // A table without a last load gives a null here, and Q() turns its cells into blanks.
      const auto& u = t.value("ultima", nlohmann::json());
      const QString celulas[] = {Q(t, "nome"),        Q(t, "descricao"),    Q(u, "quando"),    Origem(Q(u, "origem")),
                                 Q(u, "arquivo"),     Q(u, "incluidas"),    Q(u, "alteradas"), Q(u, "retiradas")};
      for (int c = 0; c < 8; ++c) {
        auto* item = new QTableWidgetItem(celulas[c]);
        item->setToolTip(celulas[c]);
        // Columns 5 to 7 are the counts, aligned right as numbers.
        if (c >= 5) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade_->setItem(linha, c, item);
      }
      // The user sees the description while the item's data holds the table's name, which is the
      // key compared in TabelaEscolhida() and sent by Carrega().
      cmbTabela_->addItem(Q(t, "descricao"), Q(t, "nome"));
      ++linha;
    }
    // findData() gives -1 when the former table is gone or none was chosen, and max turns that
    // into the first row. On an empty combo the index stays at -1.
    cmbTabela_->setCurrentIndex(std::max(0, cmbTabela_->findData(escolhida)));
  }
  grade_->resizeRowsToContents();
  QStringList avisos;
  for (const auto& a : lista_.value("avisos", nlohmann::json::array()))
    if (a.is_string()) avisos << QString::fromStdString(a.get<std::string>());
  lblAvisos_->setText(avisos.join('\n'));
  lblAvisos_->setVisible(!avisos.isEmpty());
  MostraFormatos();
  // The server says whether this user may load (its right, and a server its owner runs).
  const bool pode = lista_.value("pode_carregar", false);
  lblMotivo_->setText(Q(lista_, "motivo"));
  lblMotivo_->setVisible(!pode);
  // The combo is left enabled, so a user who may not load can still look up the formats of each
  // table.
  for (QWidget* w : std::initializer_list<QWidget*>{edtArquivo_, btnProcurar_, btnCarregar_}) w->setEnabled(pode);
}

// Works from the list already held, with no request to the server.
void TForm_Utilitario_Tabelas_Oficiais::MostraFormatos() {
  // A header of many columns is one word to the label: it breaks after each separator (a zero-width
  // space), so the line wraps within the window however long the header.
  lblFormatos_->setText(Q(TabelaEscolhida(), "formatos").replace(QLatin1Char(';'), QStringLiteral(";\u200B")));
}

// Returns a copy, as the array it searches is a temporary. With no match it returns an empty
// object, which Q() reads as empty texts, so the callers need no test.
nlohmann::json TForm_Utilitario_Tabelas_Oficiais::TabelaEscolhida() const {
  for (const auto& t : lista_.value("tabelas", nlohmann::json::array()))
    if (Q(t, "nome") == cmbTabela_->currentData().toString()) return t;
  return nlohmann::json::object();
}

void TForm_Utilitario_Tabelas_Oficiais::Procura() {
  const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo da tabela oficial"), edtArquivo_->text(),
                                                       QStringLiteral("Tabelas (*.csv *.txt);;Todos os arquivos (*)"));
  // A cancelled dialog returns an empty name, and the path already typed is kept.
  if (!arquivo.isEmpty()) edtArquivo_->setText(arquivo);
}

void TForm_Utilitario_Tabelas_Oficiais::Carrega() {
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Carregar", true)) return;
  const QString tabela = cmbTabela_->currentData().toString();
  const QString caminho = edtArquivo_->text().trimmed();
  // The key is empty when the list was not read or came without tables.
  if (tabela.isEmpty()) {
    cmbTabela_->setFocus();
    throw qv::core::AppError("Escolha a tabela que o arquivo atualiza.");
  }
  if (caminho.isEmpty()) {
    edtArquivo_->setFocus();
    throw qv::core::AppError("Informe o arquivo da tabela oficial.");
  }
  // The read ends in one of three ways: the content, ArquivoGrandeDemais for a file above
  // kTabelaOficialMaxima, or no value for one that cannot be read. The last two put the focus on
  // the path and raise before anything is sent.
  std::optional<std::string> conteudo;
  try {
    conteudo = qv::text::LeArquivo(caminho.toStdString(), kTabelaOficialMaxima, "uma tabela oficial");
  } catch (const qv::text::ArquivoGrandeDemais& e) {
    edtArquivo_->setFocus();
    throw qv::core::AppError(e.what());
  }
  if (!conteudo) {
    edtArquivo_->setFocus();
    throw qv::core::AppError("O arquivo " + caminho.toStdString() + " não pôde ser lido.");
  }
  const std::string nome = cmbTabela_->currentText().toStdString();
  // The server's words on what this table's load does, shown in the question below and again in
  // the summary when rows changed.
  const QString carga = Q(TabelaEscolhida(), "carga");
  if (!qv::core::gui::API::Mensagem("Carregar " + QFileInfo(caminho).fileName().toStdString() + " na tabela " + nome +
                                        "?\n" + carga.toStdString(),
                                    qv::core::TmConfirma))
    return;
  nlohmann::json r;
  qv::core::gui::API::TelaEspera(true, "Carregando a tabela " + nome + "...");
  try {
    TControleTabelasOficiais controle;
    r = controle.Servico().Carrega(tabela.toStdString(), QFileInfo(caminho).fileName().toStdString(), *conteudo);
  } catch (const std::exception& e) {
    // The waiting screen has to be taken down on this path too, before the exception leaves the
    // method.
    qv::core::gui::API::TelaEspera(false);
    // The refusal stays readable in the window after the raised message is closed.
    memResultado_->setPlainText(QStringLiteral("Arquivo recusado; nada foi carregado.\n") + QString::fromStdString(e.what()));
    throw qv::core::AppError(std::string("O arquivo foi recusado e nada foi carregado.\n") + e.what());
  }
  qv::core::gui::API::TelaEspera(false);
  // Written before Lista(), so the result of the load remains on screen even if reading the list
  // again fails.
  memResultado_->setPlainText(Resumo(r, carga));
  Lista();
  qv::core::gui::API::Mensagem(Resumo(r, carga).toStdString(), qv::core::TmAviso);
}

}  // namespace qv::app
