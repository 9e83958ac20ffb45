/*
 * Builds the controls that the titles windows put around their lists: the page footer, the code
 * box and the period filter. In the period filter the check boxes are the state: one handler
 * clears the other boxes and enables the dates, and Campo() reads the ticked box back for that
 * handler and for Legenda.
 */
#include "finance/janelas/PaginaTitulos.h"

#include "core/gui/DataSetTableModel.h"
#include "finance/janelas/CoresTitulos.h"
#include "finance/janelas/Recebiveis.h"

#include <algorithm>

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>


namespace qv::finance {

TBarraPaginaTitulos::TBarraPaginaTitulos(QWidget* abaPesquisa, std::function<void()> mais)
    : TBarraPagina(abaPesquisa, {QStringLiteral("título"), QStringLiteral("títulos"), QStringLiteral("Titulos")},
                   std::move(mais)) {}

QLineEdit* CaixaCodigoFiltro(const QString& nome) {
  auto* caixa = new QLineEdit;
  caixa->setObjectName(nome);
  // The pattern also accepts an empty box, which leaves the filter blank. Nine digits stop at
  // 999999999, which still fits a 32-bit integer.
  caixa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), caixa));
  caixa->setMaximumWidth(caixa->fontMetrics().horizontalAdvance(QStringLiteral("999999999")) + 16);
  return caixa;
}

TFiltroPeriodoTitulos::TFiltroPeriodoTitulos(std::vector<Periodo> periodos, QWidget* pai)
    : QWidget(pai), periodos_(std::move(periodos)) {
  setObjectName(QStringLiteral("pnlFiltroPeriodo"));
  auto* linha = new QHBoxLayout(this);
  linha->setContentsMargins(0, 0, 0, 0);
  // Box i belongs to period i; Campo and SetPeriodo pair the two vectors by position.
  for (const auto& p : periodos_) {
    auto* caixa = new QCheckBox(p.caixa);
    caixa->setObjectName(QString::fromStdString(p.campo));
    caixas_.push_back(caixa);
    linha->addWidget(caixa);
  }
  inicio_ = EditorData(QStringLiteral("dtInicio"), QDate::currentDate());
  fim_ = EditorData(QStringLiteral("dtFim"), QDate::currentDate());
  for (auto* d : {inicio_, fim_}) d->setEnabled(false);
  // One period at a time.
  for (auto* marcada : caixas_)
    connect(marcada, &QCheckBox::toggled, this, [this, marcada](bool ligado) {
      // Clearing another box runs this handler again for that box, with `ligado` false, so it goes
      // no deeper. The new box is already ticked by then, so Campo() is not empty and the dates
      // stay enabled during the switch.
      if (ligado)
        for (auto* outra : caixas_)
          if (outra != marcada) outra->setChecked(false);
      const bool algum = !Campo().empty();
      inicio_->setEnabled(algum);
      fim_->setEnabled(algum);
    });
  linha->addWidget(new QLabel(QStringLiteral("Início")));
  linha->addWidget(inicio_);
  linha->addWidget(new QLabel(QStringLiteral("Fim")));
  linha->addWidget(fim_);
}

std::string TFiltroPeriodoTitulos::Campo() const {
  for (std::size_t i = 0; i < caixas_.size(); ++i)
    if (caixas_[i]->isChecked()) return periodos_[i].campo;
  return {};
}

QDate TFiltroPeriodoTitulos::Inicio() const { return inicio_->date(); }
QDate TFiltroPeriodoTitulos::Fim() const { return fim_->date(); }

void TFiltroPeriodoTitulos::SetPeriodo(const std::string& campo, const QDate& inicio, const QDate& fim) {
  // A `campo` that matches no period unticks every box, which is how an empty one turns the filter
  // off. An invalid date leaves its editor as it was.
  for (std::size_t i = 0; i < caixas_.size(); ++i) caixas_[i]->setChecked(periodos_[i].campo == campo);
  if (inicio.isValid()) inicio_->setDate(inicio);
  if (fim.isValid()) fim_->setDate(fim);
}

QString TFiltroPeriodoTitulos::Legenda() const {
  const auto campo = Campo();
  const auto it = std::find_if(periodos_.begin(), periodos_.end(), [&](const Periodo& p) { return p.campo == campo; });
  if (campo.empty() || it == periodos_.end()) return {};
  const QString formato = QStringLiteral("dd/MM/yyyy");
  return it->legenda + QStringLiteral(": ") + inicio_->date().toString(formato) + QStringLiteral(" a ") +
         fim_->date().toString(formato);
}

}  // namespace qv::finance
