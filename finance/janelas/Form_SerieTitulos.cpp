/*
 * Builds the shared month, grid and button layout in a base dialog and lets each derived window
 * supply the list behind it. Gerar fetches the proposals into a vector and shows them through
 * Preenche; Confirmar copies the check marks back into that vector by row number and hands it to
 * the function that writes the titles. Row i of the grid therefore has to stay element i of the
 * vector, and sorting is not enabled on the grid. Steps that reach the data run inside Executa,
 * which turns refusals into messages.
 */
#include "finance/janelas/Form_SerieTitulos.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "finance/receber/Parcelamento.h"
#include "platform/ui/Masks.h"

namespace qv::finance {

namespace {

// fromStdString decodes UTF-8, so text passed here has to be in that encoding.
QString Texto(const std::string& s) { return QString::fromStdString(s); }

// Runs a step of the window; its refusals and failures are told to the user, never lost.
template <class F>
bool Executa(F&& f) {
  // The result is true only when the step ran to its end. A step closes its own wait notice on
  // success, and the handlers close it when the step was cut short. Exceptions of other types pass
  // through to the caller.
  try {
    f();
    return true;
  } catch (const qv::core::AppError& e) {
    // The notice is closed before the message, so that the warning is not shown while the wait is
    // still up.
    qv::ui::service().closeWait();
    qv::ui::service().message(qv::ui::MessageKind::Warning,
                              Texto(e.Mensagem() + (e.Detalhe().empty() ? "" : "\n" + e.Detalhe())));
  } catch (const qv::core::SilentAbort&) {
    qv::ui::service().closeWait();  // the connection already told the user
  }
  return false;
}

}  // namespace

// The three char texts are read as UTF-8. The caller gives only the captions of its own columns;
// the mark column is added here.
TFormSerieTitulos::TFormSerieTitulos(QWidget* parent, const char* objeto, const char* titulo, const char* gerar,
                                     const QStringList& colunas)
    : QDialog(parent) {
  setObjectName(QString::fromUtf8(objeto));
  setWindowTitle(QString::fromUtf8(titulo));
  auto* layout = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  topo->addWidget(new QLabel(QStringLiteral("Mês:"), this));
  cmbMes_ = new QComboBox(this);
  cmbMes_->setObjectName(QStringLiteral("cmbMes"));
  // The user can type a month as well as pick one, which is why MesEscolhido can return 0.
  cmbMes_->setEditable(true);
  for (int m = 1; m <= 12; ++m) cmbMes_->addItem(Texto(receber::NomeMes(m)));
  // Months count from 1 and box entries from 0: March is month 3 and entry 2.
  cmbMes_->setCurrentIndex(qv::data::Date::Hoje().Mes() - 1);
  cmbMes_->setMinimumWidth(140);
  topo->addWidget(cmbMes_);
  auto* btnGerar = new QPushButton(QString::fromUtf8(gerar), this);
  btnGerar->setObjectName(QStringLiteral("btnGerar"));
  topo->addWidget(btnGerar);
  topo->addStretch();
  auto* btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
  btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
  auto* btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
  topo->addWidget(btnConfirmar);
  topo->addWidget(btnCancelar);
  layout->addLayout(topo);
  // One column more than the captions: four captions make five columns, with the mark in column 0.
  grade_ = new QTableWidget(0, static_cast<int>(colunas.size()) + 1, this);
  grade_->setObjectName(QStringLiteral("grade"));
  grade_->setHorizontalHeaderLabels(QStringList{QString()} + colunas);
  grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade_->verticalHeader()->setVisible(false);
  grade_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // This has to follow the call that stretches all columns, which would otherwise override it.
  grade_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  layout->addWidget(grade_, 1);
  auto* opcoes = new QHBoxLayout;
  auto* marcar = new QPushButton(QStringLiteral("Marcar Todos"), this);
  marcar->setObjectName(QStringLiteral("btnMarcarTodos"));
  auto* desmarcar = new QPushButton(QStringLiteral("Desmarcar Todos"), this);
  desmarcar->setObjectName(QStringLiteral("btnDesmarcarTodos"));
  opcoes->addWidget(marcar);
  opcoes->addWidget(desmarcar);
  opcoes->addStretch();
  layout->addLayout(opcoes);
  // Gerar, Confirmar and Cancelar are pure virtual here; the lambdas call them at click time, when
  // the derived object is complete, so the derived versions run.
  connect(btnGerar, &QPushButton::clicked, this, [this] { Gerar(); });
  connect(btnConfirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
  connect(btnCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
  connect(marcar, &QPushButton::clicked, this, [this] { MarcarTodos(); });
  connect(desmarcar, &QPushButton::clicked, this, [this] { DesmarcarTodos(); });
  resize(760, 460);
}

// Reads the text and not the index, as a typed month need not match the selected entry.
int TFormSerieTitulos::MesEscolhido() const { return receber::RetornaMesFiltro(cmbMes_->currentText().toStdString()); }

// The grid owns the items given to setItem and deletes those they replace. An empty list leaves
// zero rows, which is how the Cancelar methods clear the grid.
void TFormSerieTitulos::Preenche(const std::vector<QStringList>& linhas) {
  grade_->setRowCount(static_cast<int>(linhas.size()));
  for (int i = 0; i < grade_->rowCount(); ++i) {
    auto* marca = new QTableWidgetItem;
    // Without ItemIsUserCheckable the user could not change the mark; the flags also leave the
    // cell neither selectable nor editable.
    marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    marca->setCheckState(Qt::Checked);
    grade_->setItem(i, 0, marca);
    const auto& l = linhas[static_cast<std::size_t>(i)];
    // Text c goes to column c + 1, so a row of four texts fills columns 1 to 4.
    for (int c = 0; c < l.size(); ++c) grade_->setItem(i, c + 1, new QTableWidgetItem(l[c]));
  }
}

bool TFormSerieTitulos::Marcada(int linha) const {
  const auto* item = grade_->item(linha, 0);
  // A row without a mark item counts as unmarked.
  return item && item->checkState() == Qt::Checked;
}

void TFormSerieTitulos::SetMarcada(int linha, bool marcada) {
  if (auto* item = grade_->item(linha, 0)) item->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

int TFormSerieTitulos::QtdSelecionados() const {
  int n = 0;
  for (int i = 0; i < grade_->rowCount(); ++i) n += Marcada(i) ? 1 : 0;
  return n;
}

void TFormSerieTitulos::MarcarTodos() {
  if (grade_->rowCount() == 0) return Informa(qv::ui::MessageKind::Warning, "Não há registros para selecionar!");
  for (int i = 0; i < grade_->rowCount(); ++i) SetMarcada(i, true);
  grade_->setFocus();
}

void TFormSerieTitulos::DesmarcarTodos() {
  if (grade_->rowCount() == 0) return Informa(qv::ui::MessageKind::Warning, "Não há registros para remover da seleção!");
  for (int i = 0; i < grade_->rowCount(); ++i) SetMarcada(i, false);
  grade_->setFocus();
}

void TFormSerieTitulos::Informa(qv::ui::MessageKind tipo, const char* texto) {
  qv::ui::service().message(tipo, QString::fromUtf8(texto));
}

bool TFormSerieTitulos::Pergunta(const char* texto) {
  return qv::ui::service().message(qv::ui::MessageKind::Question, QString::fromUtf8(texto));
}

// ---- monthly fees ----------------------------------------------------------------------------

TForm_Cadastro_MensalidadeTituloReceber::TForm_Cadastro_MensalidadeTituloReceber(QWidget* parent)
    : TFormSerieTitulos(parent, "Form_Cadastro_MensalidadeTituloReceber", "Inclusão de Mensalidades", "Gerar",
                        {QStringLiteral("Vencimento"), QStringLiteral("Cliente"), QStringLiteral("Descrição"),
                         QStringLiteral("Valor")}) {}

bool TForm_Cadastro_MensalidadeTituloReceber::PegaClientesGeraMensalidade() {
  std::size_t clientes = 0;
  {
    // The inner block ends the life of this object before the warning below is shown.
    const qv::ui::EsperaAberta espera("Armazenando Clientes.");
    // This runs outside Executa, so an AppError raised here reaches the opener.
    clientes = ClientesGeraMensalidade();
  }
  if (clientes == 0)
    Informa(qv::ui::MessageKind::Warning, "Não existe clientes marcados com a opção de gerar mensalidade.");
  return clientes > 0;
}

void TForm_Cadastro_MensalidadeTituloReceber::Gerar() {
  const int mes = MesEscolhido();
  // An invalid month returns before anything changes, so the earlier list and its rows stay.
  if (mes == 0) return Informa(qv::ui::MessageKind::Warning, "Mês inválido para gerar mensalidades!");
  Executa([&] {
    qv::ui::service().showWait(QStringLiteral("Gerando Mensalidades"), false);
    // If this call throws, Preenche is not reached, and both the old list and the old rows remain
    // in step.
    mensalidades_ = GeraMensalidades(mes, qv::data::Date::Hoje());
    std::vector<QStringList> linhas;
    for (const auto& m : mensalidades_)
      linhas.push_back({Texto(m.vencimento.ToString()), Texto(m.nomeCliente), Texto(m.descricao), qv::ui::formatCurrency(m.valor.ToDouble())});
    Preenche(linhas);
    qv::ui::service().closeWait();
  });
}

void TForm_Cadastro_MensalidadeTituloReceber::Confirmar() {
  if (mensalidades_.empty() || Grade()->rowCount() == 0)
    return Informa(qv::ui::MessageKind::Information, "Sem mensalidades para continuar!");
  if (!Pergunta("Confirma a Operação?")) return;
  // The user's marks live only in the grid until this loop copies them into the proposals, so it
  // has to run before the write.
  for (int i = 0; i < Grade()->rowCount(); ++i) mensalidades_[static_cast<std::size_t>(i)].marcado = Marcada(i);
  Executa([&] {
    qv::ui::service().showWait(QStringLiteral("Gerando Título(s)"), false);
    GravaMensalidades(mensalidades_, qv::data::Date::Hoje());
    qv::ui::service().closeWait();
    // Reached only after the write succeeded. As the window closes either way, RespostaForm tells
    // the caller more than the dialog's accepted result does.
    RespostaForm = qv::core::TRespostaForm::rfConfirma;
  });
  accept();  // closed whatever the outcome, as the fee list is generated again next time
}

void TForm_Cadastro_MensalidadeTituloReceber::Cancelar() {
  // List and grid are emptied together, so that no row is left without its element.
  mensalidades_.clear();
  Preenche({});
  RespostaForm = qv::core::TRespostaForm::rfCancelar;
  reject();
}

// ---- annuities -------------------------------------------------------------------------------

TForm_Cadastro_Anuidade_Titulo_Receber::TForm_Cadastro_Anuidade_Titulo_Receber(QWidget* parent)
    : TFormSerieTitulos(parent, "Form_Cadastro_Anuidade_Titulo_Receber", "Inclusão de Anuidade", "Buscar Clientes",
                        {QStringLiteral("Código"), QStringLiteral("Cliente"), QStringLiteral("Dia Vencimento"),
                         QStringLiteral("Valor Anuidade")}) {}

void TForm_Cadastro_Anuidade_Titulo_Receber::Gerar() {
  // Kept in a member because Confirmar uses the month of the search, even if the box was changed
  // afterwards.
  mes_ = MesEscolhido();
  if (mes_ == 0) return Informa(qv::ui::MessageKind::Warning, "Mês inválido para gerar anuidade!");
  Executa([&] {
    qv::ui::service().showWait(QStringLiteral("Pesquisando Clientes."), false);
    clientes_ = PesquisaClientesGeraAnuidade(mes_);
    std::vector<QStringList> linhas;
    for (const auto& c : clientes_)
      linhas.push_back({QString::number(c.codigoExterno), Texto(c.nome), QString::number(c.dia), qv::ui::formatCurrency(c.valor.ToDouble())});
    Preenche(linhas);
    qv::ui::service().closeWait();
  });
  if (clientes_.empty())
    Informa(qv::ui::MessageKind::Warning,
            "Nenhum cliente encontrado com a opção de gerar anuidade para o mês de vencimento selecionado.");
}

void TForm_Cadastro_Anuidade_Titulo_Receber::Confirmar() {
  if (!Pergunta("Confirma a inclusão?")) return;
  for (int i = 0; i < Grade()->rowCount(); ++i) clientes_[static_cast<std::size_t>(i)].marcado = Marcada(i);
  // The outcome is kept because, unlike the monthly fees, a failed write leaves this window open
  // for another try.
  const bool gravou = Executa([&] {
    qv::ui::service().showWait(QStringLiteral("Gerando Título(s)"), false);
    GeraAnuidades(clientes_, mes_, qv::data::Date::Hoje());
    qv::ui::service().closeWait();
  });
  // Clients left out because their annuity was generated before show unmarked.
  for (int i = 0; i < Grade()->rowCount(); ++i) SetMarcada(i, clientes_[static_cast<std::size_t>(i)].marcado);
  // Executa has already told the user about the failure; the refreshed marks stay on screen.
  if (!gravou) return;
  Informa(qv::ui::MessageKind::Information, "Títulos da anuidade incluídos com sucesso!");
  RespostaForm = qv::core::TRespostaForm::rfConfirma;
  accept();
}

void TForm_Cadastro_Anuidade_Titulo_Receber::Cancelar() {
  // Answering no keeps the list, the marks and the window as they were.
  if (!Pergunta("Deseja realmente cancelar a operação?")) return;
  clientes_.clear();
  Preenche({});
  RespostaForm = qv::core::TRespostaForm::rfCancelar;
  reject();
}

}  // namespace qv::finance
