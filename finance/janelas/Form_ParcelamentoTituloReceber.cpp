#include "finance/janelas/Form_ParcelamentoTituloReceber.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "finance/receber/Parcelamento.h"
#include "finance/receber/TituloReceber.h"
#include "platform/ui/Masks.h"
#include "platform/ui/UiService.h"

namespace qv::finance {

namespace {
enum Coluna { kNumero, kVencimento, kValor };

QString Dinheiro(qv::data::Currency v) { return qv::ui::formatCurrency(v.ToDouble()); }
}  // namespace

TForm_ParcelamentoTituloReceber::TForm_ParcelamentoTituloReceber(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_ParcelamentoTituloReceber"));
  setWindowTitle(QStringLiteral("Lançamento de Título Parcelado"));
  auto* layout = new QVBoxLayout(this);
  auto* topo = new QFormLayout;
  lblCliente_ = new QLabel(this);
  lblCliente_->setObjectName(QStringLiteral("lblCliente"));
  topo->addRow(QStringLiteral("Cliente:"), lblCliente_);
  layout->addLayout(topo);
  grade_ = new QTableWidget(0, 3, this);
  grade_->setObjectName(QStringLiteral("grTitulos"));
  grade_->setHorizontalHeaderLabels({QStringLiteral("Número"), QStringLiteral("Vencimento"), QStringLiteral("Valor")});
  grade_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grade_->verticalHeader()->setVisible(false);
  layout->addWidget(grade_, 1);
  auto* totais = new QHBoxLayout;
  totais->addWidget(new QLabel(QStringLiteral("Valor Total"), this));
  lblTotal_ = new QLabel(this);
  lblTotal_->setObjectName(QStringLiteral("lblValorTotal"));
  totais->addWidget(lblTotal_);
  totais->addSpacing(24);
  totais->addWidget(new QLabel(QStringLiteral("Valor Restante"), this));
  lblRestante_ = new QLabel(this);
  lblRestante_->setObjectName(QStringLiteral("lblValorRestante"));
  totais->addWidget(lblRestante_);
  totais->addStretch();
  auto* confirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
  confirmar->setObjectName(QStringLiteral("cxButton1"));
  auto* cancelar = new QPushButton(QStringLiteral("Ca&ncelar"), this);
  cancelar->setObjectName(QStringLiteral("cxButton2"));
  totais->addWidget(confirmar);
  totais->addWidget(cancelar);
  layout->addLayout(totais);
  connect(confirmar, &QPushButton::clicked, this, [this] { cxButton1Click(); });
  connect(cancelar, &QPushButton::clicked, this, [this] { cxButton2Click(); });
  connect(grade_, &QTableWidget::cellChanged, this, [this](int, int coluna) {
    if (!preenchendo_ && coluna == kValor) AtualizaRestante();
  });
  resize(640, 400);
}

void TForm_ParcelamentoTituloReceber::GeraParcelas(const TTituloReceber& pTitulo, bool pValorParcela, bool pDiaFixo,
                                                   int pDia) {
  parcelamento_ = qv::finance::GeraParcelas(pTitulo, pValorParcela, pDiaFixo, pDia);
  preenchendo_ = true;
  grade_->setRowCount(static_cast<int>(parcelamento_.parcelas.size()));
  for (int i = 0; i < grade_->rowCount(); ++i) {
    const auto& p = *parcelamento_.parcelas[static_cast<std::size_t>(i)];
    auto* numero = new QTableWidgetItem(QString::fromStdString(p.GetCampo("NUMEROTITULO").AsString()));
    numero->setFlags(numero->flags() & ~Qt::ItemIsEditable);
    grade_->setItem(i, kNumero, numero);
    grade_->setItem(i, kVencimento, new QTableWidgetItem(QString::fromStdString(p.GetCampo("VENCIMENTO").AsDate().ToString())));
    grade_->setItem(i, kValor, new QTableWidgetItem(QString::fromStdString(p.GetCampo("VALOR").AsCurrency().Formata(2))));
  }
  preenchendo_ = false;
  lblCliente_->setText(QString::fromStdString(pTitulo.GetCampo("NOMECLIENTE").AsString()));
  lblTotal_->setText(Dinheiro(parcelamento_.valorTotal));
  lblRestante_->setText(Dinheiro({}));
}

QString TForm_ParcelamentoTituloReceber::ValorRestante() const { return lblRestante_->text(); }

void TForm_ParcelamentoTituloReceber::AtualizaRestante() {
  std::vector<qv::data::Currency> valores;
  for (int i = 0; i < grade_->rowCount(); ++i) {
    const auto* item = grade_->item(i, kValor);
    const auto v = item ? qv::data::Currency::Parse(item->text().toStdString()) : std::nullopt;
    valores.push_back(v.value_or(qv::data::Currency()));
  }
  lblRestante_->setText(Dinheiro(receber::ValorRestante(parcelamento_.valorTotal, valores)));
}

void TForm_ParcelamentoTituloReceber::cxButton1Click() {
  // The grid's edits go into the instalments before they are checked and written.
  for (int i = 0; i < grade_->rowCount(); ++i) {
    auto& p = *parcelamento_.parcelas[static_cast<std::size_t>(i)];
    const auto valor = qv::data::Currency::Parse(grade_->item(i, kValor)->text().toStdString());
    const auto data = qv::data::Date::Parse(grade_->item(i, kVencimento)->text().toStdString());
    p.SetCampo("VALOR", valor.value_or(qv::data::Currency()));
    if (data) p.SetCampo("VENCIMENTO", *data);
  }
  qv::ui::service().showWait(QStringLiteral("Gravando títulos, aguarde..."), false);
  try {
    GravaParcelas(parcelamento_);
  } catch (const qv::core::AppError& e) {
    qv::ui::service().closeWait();
    qv::ui::service().message(qv::ui::MessageKind::Error,
                              QString::fromStdString(e.Mensagem() + "\n" + e.Detalhe()));
    return;
  } catch (const qv::core::SilentAbort&) {
    qv::ui::service().closeWait();  // the connection already told the user
    return;
  }
  qv::ui::service().closeWait();
  RespostaForm = qv::core::TRespostaForm::rfConfirma;
  accept();
}

void TForm_ParcelamentoTituloReceber::cxButton2Click() {
  RespostaForm = qv::core::TRespostaForm::rfCancelar;
  reject();
}

}  // namespace qv::finance
