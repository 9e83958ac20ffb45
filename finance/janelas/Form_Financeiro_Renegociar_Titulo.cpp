#include "finance/janelas/Form_Financeiro_Renegociar_Titulo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <tuple>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "finance/receber/Parcelamento.h"
#include "platform/ui/Masks.h"
#include "platform/ui/UiService.h"

namespace qv::finance {

using qv::data::Currency;

namespace {
enum ColunaParcela { kParcNumero, kParcDescricao, kParcVencimento, kParcParcela, kParcNumParcelas, kParcValor };

// A read-only cell.
QTableWidgetItem* Fixo(const QString& texto) {
  auto* item = new QTableWidgetItem(texto);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}
QString Moeda(Currency v) { return qv::ui::formatCurrency(v.ToDouble()); }
Currency Lido(const QString& texto) { return Currency::Parse(texto.toStdString()).value_or(Currency()); }
}  // namespace

TForm_Financeiro_Renegociar_Titulo::TForm_Financeiro_Renegociar_Titulo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Financeiro_Renegociar_Titulo"));
  setWindowTitle(QStringLiteral("Renegociar Títulos"));
  auto* layout = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  layout->addLayout(topo);
  auto* cliente = new QGroupBox(QStringLiteral("Cliente"), this);
  auto* lc = new QVBoxLayout(cliente);
  lblCliente_ = new QLabel(cliente);
  lblCliente_->setObjectName(QStringLiteral("lblCliente"));
  lc->addWidget(lblCliente_);
  topo->addWidget(cliente, 1);
  auto* totalizadores = new QGroupBox(QStringLiteral("Totalizadores"), this);
  auto* lt = new QFormLayout(totalizadores);
  for (auto [rotulo, nome, alvo] : {std::tuple{"Tot. C/ Multa/Juros", "lblTotalComMultaJuros", &lblTotalComMultaJuros_},
                                   {"Total Títulos:", "lblTotalTitulos", &lblTotalTitulos_},
                                   {"Multa:", "lblMulta", &lblMulta_},
                                   {"Juros:", "lblJuros", &lblJuros_}}) {
    *alvo = new QLabel(totalizadores);
    (*alvo)->setObjectName(QString::fromLatin1(nome));
    lt->addRow(QString::fromUtf8(rotulo), *alvo);
  }
  topo->addWidget(totalizadores);
  paginas_ = new QStackedWidget(this);
  layout->addWidget(paginas_, 1);

  // Data page: the titles being renegotiated above the operations.
  auto* dados = new QWidget(paginas_);
  auto* ld = new QVBoxLayout(dados);
  ld->setContentsMargins(0, 0, 0, 0);
  ld->addWidget(new QLabel(QStringLiteral("Títulos em negociação"), dados));
  gradeTitulos_ = new QTableWidget(0, 6, dados);
  gradeTitulos_->setObjectName(QStringLiteral("grTitulosNegociacao"));
  gradeTitulos_->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Número Título"),
                                            QStringLiteral("Descrição"), QStringLiteral("Data Título"),
                                            QStringLiteral("Data Vencimento"), QStringLiteral("Valor")});
  gradeTitulos_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  gradeTitulos_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  gradeTitulos_->verticalHeader()->setVisible(false);
  gradeTitulos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ld->addWidget(gradeTitulos_, 1);
  auto* operacoes = new QGroupBox(QStringLiteral("Operações"), dados);
  auto* form = new QFormLayout(operacoes);
  ld->addWidget(operacoes);
  edtValor_ = new QLineEdit(dados);
  edtValor_->setObjectName(QStringLiteral("edtValorRenegociacao"));
  edtAcrescimo_ = new QLineEdit(dados);
  edtAcrescimo_->setObjectName(QStringLiteral("edtAcrescimo"));
  lblTotal_ = new QLabel(dados);
  lblTotal_->setObjectName(QStringLiteral("lblTotalRenegociacao"));
  spnParcelas_ = new QSpinBox(dados);
  spnParcelas_->setObjectName(QStringLiteral("spnParcelas"));
  spnParcelas_->setRange(1, 999);
  chkDiaFixo_ = new QCheckBox(QStringLiteral("Parcelar com vencimento em dia fixo"), dados);
  spnDia_ = new QSpinBox(dados);
  spnDia_->setObjectName(QStringLiteral("spnDiaFixo"));
  spnDia_->setRange(0, 30);
  form->addRow(QStringLiteral("Valor da Renegociação"), edtValor_);
  form->addRow(QStringLiteral("Valor Acréscimos"), edtAcrescimo_);
  form->addRow(QStringLiteral("Total da Renegociação"), lblTotal_);
  form->addRow(QStringLiteral("Número de Parcelas"), spnParcelas_);
  form->addRow(chkDiaFixo_);
  form->addRow(QStringLiteral("Dia fixo para parcelas"), spnDia_);
  auto* gerar = new QPushButton(QStringLiteral("Gerar Parcelas >>"), dados);
  gerar->setObjectName(QStringLiteral("btnGerarParcelas"));
  form->addRow(gerar);
  paginas_->addWidget(dados);

  // Instalments page.
  auto* parcelas = new QWidget(paginas_);
  auto* lp = new QVBoxLayout(parcelas);
  lp->setContentsMargins(0, 0, 0, 0);
  grade_ = new QTableWidget(0, 6, parcelas);
  grade_->setObjectName(QStringLiteral("grParcelas"));
  grade_->setHorizontalHeaderLabels({QStringLiteral("Número Título"), QStringLiteral("Descrição"),
                                     QStringLiteral("Vencimento"), QStringLiteral("Parcela"),
                                     QStringLiteral("Núm. Parcela(s)"), QStringLiteral("Valor")});
  grade_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  grade_->horizontalHeader()->setSectionResizeMode(kParcDescricao, QHeaderView::Stretch);
  grade_->verticalHeader()->setVisible(false);
  lp->addWidget(grade_, 1);
  auto* totais = new QHBoxLayout;
  totais->addWidget(new QLabel(QStringLiteral("Total Renegociação:"), parcelas));
  lblTotalRenegociacao_ = new QLabel(parcelas);
  totais->addWidget(lblTotalRenegociacao_);
  totais->addSpacing(24);
  totais->addWidget(new QLabel(QStringLiteral("Total Parcelas:"), parcelas));
  lblTotalParcelas_ = new QLabel(parcelas);
  totais->addWidget(lblTotalParcelas_);
  totais->addStretch();
  auto* voltar = new QPushButton(QStringLiteral("<< Voltar"), parcelas);
  voltar->setObjectName(QStringLiteral("btnVoltar"));
  totais->addWidget(voltar);
  lp->addLayout(totais);
  paginas_->addWidget(parcelas);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  btnRenegociar_ = new QPushButton(QStringLiteral("&Renegociar"), this);
  btnRenegociar_->setObjectName(QStringLiteral("btnRenegociar"));
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  botoes->addWidget(btnRenegociar_);
  botoes->addWidget(cancelar);
  layout->addLayout(botoes);

  connect(edtValor_, &QLineEdit::editingFinished, this, [this] { CalculaAcrescimo(); });
  connect(edtAcrescimo_, &QLineEdit::editingFinished, this, [this] { CalculaAcrescimo(); });
  // The fixed day is offered only for more than one instalment, and asked only when chosen.
  connect(spnParcelas_, qOverload<int>(&QSpinBox::valueChanged), this, [this, form](int n) {
    form->setRowVisible(chkDiaFixo_, n > 1);
    if (n <= 1) chkDiaFixo_->setChecked(false);
  });
  connect(chkDiaFixo_, &QCheckBox::toggled, this, [this, form](bool marcado) {
    spnDia_->setValue(marcado ? 1 : 0);
    form->setRowVisible(spnDia_, marcado);
  });
  form->setRowVisible(chkDiaFixo_, false);
  form->setRowVisible(spnDia_, false);
  connect(gerar, &QPushButton::clicked, this, [this] { GeraParcelasRenegociacao(); });
  connect(voltar, &QPushButton::clicked, this, [this] { VoltaDadosRenegociacao(); });
  connect(btnRenegociar_, &QPushButton::clicked, this, [this] { Renegociar(); });
  connect(cancelar, &QPushButton::clicked, this, [this] { CancelaRenegociacao(); });
  connect(grade_, &QTableWidget::cellChanged, this, [this](int, int coluna) {
    if (!preenchendo_ && coluna == kParcValor) AtualizaTotalParcelas();
  });
  resize(800, 560);
}

void TForm_Financeiro_Renegociar_Titulo::FormShow() {
  lblCliente_->setText(QString::fromStdString(NomeCliente));
  lblTotalComMultaJuros_->setText(Moeda(TotalTitulosComJurosMulta));
  lblTotalTitulos_->setText(Moeda(TotalTitulos));
  lblMulta_->setText(Moeda(TotalMulta));
  lblJuros_->setText(Moeda(TotalJuros));
  gradeTitulos_->setRowCount(0);
  for (const auto codigo : Titulos) {
    qv::core::TClasseBase titulo("TTituloReceber");
    if (!titulo.Read(std::to_string(codigo))) continue;
    const int l = gradeTitulos_->rowCount();
    gradeTitulos_->insertRow(l);
    const auto texto = [&titulo](const char* campo) { return QString::fromStdString(titulo.GetCampo(campo).AsString()); };
    const auto data = [&titulo](const char* campo) {
      const auto& v = titulo.GetCampo(campo);
      return v.IsEmptyOrNull() ? QString() : QString::fromStdString(v.AsDate().ToString());
    };
    const auto& valor = titulo.GetCampo("VALOR");
    const QString cells[] = {texto("CODIGOEXTERNO"), texto("NUMEROTITULO"), texto("DESCRICAO"), data("DATATITULO"),
                             data("VENCIMENTO"), Moeda(valor.IsEmptyOrNull() ? Currency() : valor.AsCurrency())};
    for (int c = 0; c < 6; ++c) gradeTitulos_->setItem(l, c, Fixo(cells[c]));
  }
  edtValor_->setText(QString::fromStdString(TotalTitulos.Formata(2)));
  edtAcrescimo_->setText(QString::fromStdString((TotalJuros + TotalMulta).Formata(2)));
  lblTotal_->setText(Moeda(TotalTitulosComJurosMulta));
  paginas_->setCurrentIndex(0);
  btnRenegociar_->setEnabled(false);
  spnParcelas_->setValue(1);
  chkDiaFixo_->setChecked(false);
  edtValor_->setFocus();
}

Currency TForm_Financeiro_Renegociar_Titulo::Total() const {
  const Currency valor = Lido(edtValor_->text());
  return valor + receber::AcrescimoRenegociacao(valor, edtAcrescimo_->text().toStdString());
}

void TForm_Financeiro_Renegociar_Titulo::CalculaAcrescimo() {
  const Currency valor = Lido(edtValor_->text());
  if (!edtAcrescimo_->text().contains(QLatin1Char('%')))
    edtAcrescimo_->setText(QString::fromStdString(
        receber::AcrescimoRenegociacao(valor, edtAcrescimo_->text().toStdString()).Formata(2)));
  lblTotal_->setText(Moeda(Total()));
}

QString TForm_Financeiro_Renegociar_Titulo::TotalRenegociacao() const { return lblTotal_->text(); }
QString TForm_Financeiro_Renegociar_Titulo::TotalParcelas() const { return lblTotalParcelas_->text(); }

void TForm_Financeiro_Renegociar_Titulo::GeraParcelasRenegociacao() {
  CalculaAcrescimo();
  const Currency total = Total();
  if (total <= 0) {
    qv::ui::service().message(qv::ui::MessageKind::Warning,
                              QStringLiteral("Valor da Renegociação deve ser maior que zero(R$ 0,00)!"));
    return;
  }
  parcelas_ = qv::finance::GeraParcelasRenegociacao(total, spnParcelas_->value(), qv::data::Date::Hoje(),
                                                     chkDiaFixo_->isChecked(), spnDia_->value(), CodCliente,
                                                     NomeCliente);
  preenchendo_ = true;
  grade_->setRowCount(static_cast<int>(parcelas_.size()));
  for (int i = 0; i < grade_->rowCount(); ++i) {
    const auto& p = parcelas_[static_cast<std::size_t>(i)];
    grade_->setItem(i, kParcNumero, Fixo(QString::fromStdString(p.numero)));
    grade_->setItem(i, kParcDescricao, Fixo(QString::fromStdString(p.descricao)));
    grade_->setItem(i, kParcVencimento, new QTableWidgetItem(QString::fromStdString(p.vencimento.ToString())));
    grade_->setItem(i, kParcParcela, Fixo(QString::number(p.parcela)));
    grade_->setItem(i, kParcNumParcelas, Fixo(QString::number(p.numParcelas)));
    grade_->setItem(i, kParcValor, new QTableWidgetItem(QString::fromStdString(p.valor.Formata(2))));
  }
  preenchendo_ = false;
  lblTotalRenegociacao_->setText(Moeda(total));
  AtualizaTotalParcelas();
  btnRenegociar_->setEnabled(true);
  paginas_->setCurrentIndex(1);
}

void TForm_Financeiro_Renegociar_Titulo::AtualizaTotalParcelas() {
  Currency soma;
  for (int i = 0; i < grade_->rowCount(); ++i) soma += Lido(grade_->item(i, kParcValor)->text());
  lblTotalParcelas_->setText(Moeda(soma));
}

void TForm_Financeiro_Renegociar_Titulo::VoltaDadosRenegociacao() {
  parcelas_.clear();
  grade_->setRowCount(0);
  lblTotalRenegociacao_->clear();
  lblTotalParcelas_->clear();
  btnRenegociar_->setEnabled(false);
  paginas_->setCurrentIndex(0);
  edtValor_->setFocus();
}

void TForm_Financeiro_Renegociar_Titulo::Renegociar() {
  std::vector<Currency> valores;
  for (int i = 0; i < grade_->rowCount(); ++i) {
    auto& p = parcelas_[static_cast<std::size_t>(i)];
    p.valor = Lido(grade_->item(i, kParcValor)->text());
    if (const auto d = qv::data::Date::Parse(grade_->item(i, kParcVencimento)->text().toStdString())) p.vencimento = *d;
    valores.push_back(p.valor);
  }
  Currency soma;
  for (const auto& v : valores) soma += v;
  if (parcelas_.empty() || soma != Total()) {
    qv::ui::service().message(qv::ui::MessageKind::Warning,
                              QStringLiteral("Valor da renegociação difere do somatório das parcelas. Favor verificar!"));
    return;
  }
  if (!qv::ui::service().message(qv::ui::MessageKind::Question,
                                 QStringLiteral("Confirma a renegociação das parcelas apresentadas?")))
    return;
  qv::ui::service().showWait(QStringLiteral("Gravando dados."), false);
  try {
    GravaRenegociacao(Titulos, parcelas_, qv::data::Date::Hoje());
  } catch (const qv::core::AppError& e) {
    qv::ui::service().closeWait();
    qv::ui::service().message(qv::ui::MessageKind::Error, QString::fromStdString(e.Mensagem() + "\n" + e.Detalhe()));
    return;
  } catch (const qv::core::SilentAbort&) {
    qv::ui::service().closeWait();  // the connection already told the user; the window keeps its instalments
    return;
  }
  qv::ui::service().closeWait();
  qv::ui::service().message(qv::ui::MessageKind::Information, QStringLiteral("Títulos negociados com sucesso!"));
  Renegociado = true;
  parcelas_.clear();
  accept();
}

void TForm_Financeiro_Renegociar_Titulo::CancelaRenegociacao() {
  if (!qv::ui::service().message(qv::ui::MessageKind::Question, QStringLiteral("Deseja realmente cancelar a operação?")))
    return;
  parcelas_.clear();
  Renegociado = false;
  reject();
}

}  // namespace qv::finance
