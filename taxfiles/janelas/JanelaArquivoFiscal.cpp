/*
 * Gives the tax-file windows their common widgets and start step. A window fills a month combo,
 * proposes a period with MesAnterior and UltimoDia, and lets TListaFechamentos and
 * TPainelGeracaoAnterior read database records into datasets that their widgets then follow. The
 * panel works on a dataset owned by its window, while the closings list keeps its own; in both,
 * Carrega has to run before the navigation has anything to show. IniciaGeracao comes last: it asks
 * if needed, makes the folder and hands the thread over.
 */
#include "taxfiles/janelas/JanelaArquivoFiscal.h"

#include <filesystem>

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include "app/sessao/Sistema.h"
#include "core/data/ClasseBase.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "taxfiles/requests/ThreadArquivoFiscal.h"

namespace qv::arquivosfiscais {

using qv::data::Date;

namespace janela_detail {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The monthly closing has no running flag here, so it gives false and IniciaGeracao starts it
// without a question; its row in the table of kinds has no name for that question either. Without
// a TSistema instance nothing counts as running.
bool Gerando(TTipoArquivoFiscal tipo) {
  const auto* s = qv::app::TSistema::Instancia();
  if (!s) return false;
  switch (tipo) {
    case TTipoArquivoFiscal::Sintegra: return s->GerandoSintegra();
    case TTipoArquivoFiscal::SpedFiscal: return s->GerandoSpedFiscal();
    case TTipoArquivoFiscal::SpedContribuicoes: return s->GerandoSpedContribuicao();
    case TTipoArquivoFiscal::FechamentoMensal: break;
  }
  return false;
}

}  // namespace janela_detail

using namespace janela_detail;

void PreencheMeses(QComboBox& combo) {
  for (int m = 1; m <= 12; ++m) combo.addItem(QString::fromUtf8(NomeMes(m)));
}

// Going to day 1 before stepping back keeps a day such as 31 from meeting a shorter month:
// 31/03/2024 becomes 01/03/2024, then 01/02/2024.
Date MesAnterior(Date hoje) { return Date(hoje.Ano(), hoje.Mes(), 1).AddMeses(-1); }

// First day of the next month less one day, which settles leap years and December: for 2 and 2024,
// 01/02 goes to 01/03 and back to 29/02/2024.
Date UltimoDia(int mes, int ano) { return Date(ano, mes, 1).AddMeses(1).AddDias(-1); }

void TVerificacaoNaTela::MostraEspera(const std::string& texto, bool noTopo) { qv::ui::service().showWait(Q(texto), noTopo); }
void TVerificacaoNaTela::FechaEspera() { qv::ui::service().closeWait(); }
// The button is made without a parent, so the caller has to put it in a layout or own it.
QPushButton* BotaoNomeado(const char* nome, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto));
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}

// Enter, the up and down arrows and a lone Shift are discarded too: they type no digit and are not
// in the list below.
bool TeclaDescartadaEmCodigo(const QKeyEvent& k) {
  const QString t = k.text();
  const bool digito = t.size() == 1 && t[0].isDigit();
  const bool navega = k.key() == Qt::Key_Backspace || k.key() == Qt::Key_Tab || k.key() == Qt::Key_Backtab ||
                      k.key() == Qt::Key_Left || k.key() == Qt::Key_Right || k.key() == Qt::Key_Home ||
                      k.key() == Qt::Key_End || k.key() == Qt::Key_Delete || k.key() == Qt::Key_Escape;
  return !digito && !navega;
}

QLineEdit* CampoSoLeitura(const char* nome) {
  auto* e = new QLineEdit;
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  return e;
}

TPainelGeracaoAnterior::TPainelGeracaoAnterior(const char* nome, const char* titulo, const char* colunaData,
                                               std::vector<Campo> campos, qv::data::DataSet& dados)
    : QGroupBox(QString::fromUtf8(titulo)), titulo_(QString::fromUtf8(titulo)), colunaData_(colunaData), dados_(dados) {
  setObjectName(QString::fromLatin1(nome));
  auto* grade = new QGridLayout(this);
  for (std::size_t i = 0; i < campos.size(); ++i) {
    QLineEdit* e = CampoSoLeitura(campos[i].coluna);
    // Two fields a row, each taking a label column and an edit column: field 3 gets row 1, its
    // label in column 2 and its edit in column 3. Column 4 stays free for the two buttons.
    const int linha = static_cast<int>(i / 2), coluna = static_cast<int>(i % 2) * 2;
    grade->addWidget(new QLabel(QString::fromUtf8(campos[i].rotulo)), linha, coluna);
    grade->addWidget(e, linha, coluna + 1);
    campos_.emplace_back(campos[i].coluna, e);
  }
  auto* anterior = new QToolButton;
  anterior->setObjectName(QStringLiteral("btAnterior"));
  anterior->setText(QStringLiteral("<"));
  anterior->setToolTip(QStringLiteral("Anterior"));
  anterior->setAccessibleName(QStringLiteral("Anterior"));
  auto* proximo = new QToolButton;
  proximo->setObjectName(QStringLiteral("btProximo"));
  proximo->setText(QStringLiteral(">"));
  proximo->setToolTip(QStringLiteral("Próximo"));
  proximo->setAccessibleName(QStringLiteral("Próximo"));
  grade->addWidget(anterior, 0, 4);
  grade->addWidget(proximo, 1, 4);
  connect(anterior, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Anterior(); }); });
  connect(proximo, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Proximo(); }); });
}

void TPainelGeracaoAnterior::Carrega(qv::core::TClasseBase& filtrado) {
  // The old rows and field definitions must go before CriaCamposCDS defines the fields again; only
  // then can the rows be read into them.
  if (dados_.Active()) dados_.Close();
  dados_.ClearFieldDefs();
  filtrado.CriaCamposCDS(dados_, true);
  filtrado.BDToClientDataset(dados_);
  if (!dados_.IsEmpty()) dados_.Last();
  Mostra();
}

void TPainelGeracaoAnterior::Mostra() {
  if (dados_.IsEmpty()) {
    setTitle(titulo_);
    for (auto& [coluna, e] : campos_) e->clear();
    return;
  }
  const auto texto = [this](const std::string& coluna) -> QString {
    const qv::data::Field& f = dados_.FieldByName(coluna);
    // The column's name decides how it is read: a name beginning with "DATA" is taken as a date,
    // so a column of another type must not begin that way.
    if (coluna.rfind("DATA", 0) == 0) return Q(f.AsDate().ToString());
    return Q(f.AsString());
  };
  setTitle(titulo_ + QStringLiteral(" - ") + texto(colunaData_));
  for (auto& [coluna, e] : campos_) {
    QString t = texto(coluna);
    // This needs MAQUINA in the dataset even when the window shows no field for it.
    if (coluna == "NOMEMAQUINA" && t.isEmpty()) t = texto("MAQUINA");
    e->setText(t);
  }
}

void TPainelGeracaoAnterior::Anterior() {
  // RecNo counts from 1, so the first record is where the walk back stops.
  if (dados_.IsEmpty() || dados_.RecNo() <= 1) return;
  dados_.Prior();
  Mostra();
}

void TPainelGeracaoAnterior::Proximo() {
  if (dados_.IsEmpty() || dados_.RecNo() >= dados_.RecordCount()) return;
  dados_.Next();
  Mostra();
}

bool TVerificacaoNaTela::Pergunta(const std::string& texto) {
  return qv::ui::service().message(qv::ui::MessageKind::Question, Q(texto));
}

void TListaFechamentos::Carrega() {
  // The search restricts the closings to the logged company.
  qv::core::TClasseBase fechamentos("TFechamentoInventario");
  fechamentos.BDToClientDataset(cds_);
  combo_.clear();
  for (cds_.First(); !cds_.Eof(); cds_.Next()) {
    const Date data = cds_.FieldByName("DATA").AsDate();
    combo_.addItem(QString::fromUtf8(NomeMes(data.Mes())) + QStringLiteral(" de  ") + QString::number(data.Ano()),
                   static_cast<qlonglong>(cds_.FieldByName("CODIGO").AsInteger()));
  }
  // Qt selects the first item added to an empty combo; this undoes it, so Codigo gives 0 until a
  // closing is chosen.
  combo_.setCurrentIndex(-1);
}

bool TListaFechamentos::Localiza(Date data) {
  for (int i = 0; i < combo_.count(); ++i) {
    // Item i of the combo is record i + 1, as Carrega adds them in dataset order; sorting or
    // filtering either one alone would break the match. The search moves the dataset's record,
    // while the combo changes only on a match.
    cds_.SetRecNo(i + 1);
    if (cds_.FieldByName("DATA").AsDate() == data) {
      combo_.setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

// With an empty list the index is -1, which selects nothing.
void TListaFechamentos::Ultimo() { combo_.setCurrentIndex(combo_.count() - 1); }

std::int64_t TListaFechamentos::Codigo() const {
  return combo_.currentIndex() < 0 ? 0 : combo_.currentData().toLongLong();
}

std::string CampoEmpresa(const char* nome) {
  const qv::core::TDAOConexao* dao = qv::core::TDAOConexao::Instancia();
  return dao ? dao->CampoEmpresa(nome) : std::string();
}

// The thread must not be null. On a refusal it is destroyed here, never started.
bool IniciaGeracao(TTipoArquivoFiscal tipo, std::unique_ptr<TThreadArquivoFiscal> thread) {
  if (Gerando(tipo) && !qv::ui::service().message(qv::ui::MessageKind::Question, Q(PerguntaOutraGeracao(tipo))))
    return false;
  // Path names the file, so its parent is the folder to make. An existing folder is no error; a
  // failure throws before the thread starts.
  std::filesystem::create_directories(std::filesystem::path(thread->Path()).parent_path());
  TThreadArquivoFiscal::Inicia(std::move(thread));
  return true;
}

}  // namespace qv::arquivosfiscais
