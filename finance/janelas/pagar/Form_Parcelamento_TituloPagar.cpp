/*
 * Shows the instalments generated for one title as an editable table, lets the user correct them
 * and saves them together. GeraParcelas has to run first: it keeps a copy of the title's fields,
 * works out the total and fills the table. From then on the table itself holds the data, and
 * Parcelas reads it back for the running sum and for the confirmation. The dialog closes as
 * accepted once Confirma has written the titles; after a warning it stays open with the rows as
 * typed.
 */
#include "finance/janelas/pagar/Form_Parcelamento_TituloPagar.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/gui/APIJanelas.h"
#include "finance/pagar/TituloPagar.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::finance {

using qv::data::Currency;
using qv::data::Date;
using enum qv::core::TMensagem;

namespace {

QString MoedaParcela(Currency v) { return QStringLiteral("R$ ") + QString::fromStdString(v.Formata(2)); }

}  // namespace

TForm_Parcelamento_TituloPagar::TForm_Parcelamento_TituloPagar(QWidget* parent)
    : QDialog(parent), titulo_(std::make_unique<TTituloPagar>()) {
  setObjectName(QStringLiteral("Form_Parcelamento_TituloPagar"));
  setWindowTitle(QStringLiteral("Lançamento de Título Parcelado"));
  auto* layout = new QVBoxLayout(this);
  auto* cabeca = new QHBoxLayout;
  cabeca->addWidget(new QLabel(QStringLiteral("Fornecedor:")));
  fornecedor_ = new QLabel;
  fornecedor_->setObjectName(QStringLiteral("lblFornecedor"));
  cabeca->addWidget(fornecedor_, 1);
  cabeca->addWidget(new QLabel(QStringLiteral("Valor Total:")));
  valorTotal_ = new QLabel;
  valorTotal_->setObjectName(QStringLiteral("lblValorTotal"));
  cabeca->addWidget(valorTotal_);
  layout->addLayout(cabeca);
  grade_ = new QTableWidget(0, 4);
  grade_->setObjectName(QStringLiteral("grdParcelas"));
  grade_->setHorizontalHeaderLabels(
      {QStringLiteral("Número Título"), QStringLiteral("Vencimento"), QStringLiteral("Compensação"),
       QStringLiteral("Valor")});
  grade_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grade_->verticalHeader()->hide();
  layout->addWidget(grade_, 1);
  soma_ = new QLabel;
  soma_->setObjectName(QStringLiteral("lblSoma"));
  soma_->setAlignment(Qt::AlignRight);
  layout->addWidget(soma_);
  auto* botoes = new QDialogButtonBox;
  auto* confirmar = botoes->addButton(QStringLiteral("&Confirmar"), QDialogButtonBox::AcceptRole);
  confirmar->setObjectName(QStringLiteral("btnConfirmar"));
  botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("btnCancelar"));
  connect(confirmar, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      if (Confirma()) accept();
    });
  });
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(botoes);
  // The sum is rebuilt from the whole table instead of being adjusted by the changed cell, so it
  // needs no memory of the old value. A value that cannot be read counts as zero here.
  connect(grade_, &QTableWidget::itemChanged, this, [this] {
    Currency soma;
    for (const auto& p : Parcelas()) soma += p.valor;
    soma_->setText(QString::fromStdString(soma.Formata(2)));
  });
  resize(640, 400);
}

// Defined here because the header merely forward-declares TTituloPagar, and unique_ptr needs the
// complete type to delete it.
TForm_Parcelamento_TituloPagar::~TForm_Parcelamento_TituloPagar() = default;

// Has to be called before GeraParcelas, which hands dia_ on when it generates the rows. A day of 0
// stands for no fixed day.
void TForm_Parcelamento_TituloPagar::SetParcelaDiaVencimentoFixo(bool fixo, int dia) {
  diaFixo_ = fixo;
  dia_ = fixo ? dia : 0;
}

void TForm_Parcelamento_TituloPagar::GeraParcelas(const TTituloPagar& titulo) {
  // The fields are copied because Confirma needs the title later, when the caller's object may
  // have changed.
  for (const auto& c : titulo.Campos()) titulo_->SetCampo(c.NomeCampo(), c.Valor());
  const Currency valor = titulo.GetCampo("VALOR").AsCurrency();
  // A missing or zero count is raised to 1, so there is at least one instalment. VALOR is the
  // value per instalment: 100,00 with NUMPARCELAS 3 gives a total of 300,00.
  const int n = qv::text::Estreito<int>(std::max<std::int64_t>(1, titulo.GetCampo("NUMPARCELAS").AsInt64()), "NUMPARCELAS");
  total_ = valor * n;
  fornecedor_->setText(QString::fromStdString(titulo.GetCampo("NOMEFORNECEDOR").AsString()));
  valorTotal_->setText(MoedaParcela(total_));
  const auto compensacao = titulo.GetCampo("DATACOMPENSACAO");
  const auto parcelas = GeraParcelasTituloPagar(titulo.GetCampo("NUMEROTITULO").AsString(), valor, n,
                                                titulo.GetCampo("VENCIMENTO").AsDate(), dia_);
  grade_->setRowCount(static_cast<int>(parcelas.size()));
  for (int i = 0; i < static_cast<int>(parcelas.size()); ++i) {
    const auto& p = parcelas[static_cast<std::size_t>(i)];
    grade_->setItem(i, 0, new QTableWidgetItem(QString::fromStdString(p.numero)));
    grade_->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(p.vencimento.ToString())));
    grade_->setItem(i, 2, new QTableWidgetItem(QString::fromStdString(
                              compensacao.IsEmptyOrNull() ? std::string() : compensacao.AsDate().ToString())));
    grade_->setItem(i, 3, new QTableWidgetItem(QString::fromStdString(p.valor.Formata(2))));
  }
}

std::vector<ParcelaTituloPagar> TForm_Parcelamento_TituloPagar::Parcelas() const {
  std::vector<ParcelaTituloPagar> r;
  for (int i = 0; i < grade_->rowCount(); ++i) {
    // A row can exist before its cells do, since setRowCount adds rows without items; a missing
    // cell reads as empty text.
    auto texto = [&](int c) { return grade_->item(i, c) ? grade_->item(i, c)->text().toStdString() : std::string(); };
    ParcelaTituloPagar p;
    p.parcela = i + 1;
    p.numero = texto(0);
    // Unreadable text becomes the zero date, which Confirma refuses with a message naming the
    // instalment.
    p.vencimento = Date::Parse(texto(1)).value_or(Date());
    p.valor = Currency::Parse(texto(3)).value_or(Currency());
    r.push_back(p);
  }
  return r;
}

bool TForm_Parcelamento_TituloPagar::Confirma() {
  const auto parcelas = Parcelas();
  for (const auto& p : parcelas)
    if (p.vencimento.IsZero()) {
      qv::core::gui::API::Mensagem("Informe um vencimento válido na parcela " + p.numero + ".", TmAdvertencia);
      return false;
    }
  // Dates are checked before the sum, and nothing is written until both checks pass.
  if (const auto aviso = DivergenciaParcelas(parcelas, total_)) {
    qv::core::gui::API::Mensagem(*aviso, TmAdvertencia);
    return false;
  }
  const qv::core::gui::EsperaAberta espera("Gravando títulos, aguarde...");
  InsereTitulosPagar(*titulo_, parcelas);
  return true;
}

}  // namespace qv::finance
