#include "finance/janelas/boletos/SeletoresBoleto.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/gui/PesquisaUseCase.h"
#include "finance/boletos/BoletoUtil.h"
#include "finance/boletos/ModuloBancario.h"
#include "finance/janelas/Form_Seleciona_Conta.h"
#include "finance/receber/RecebimentoTitulos.h"

namespace qv::finance::boletos {

namespace {

// The account picker; cancelling, also from the title bar, ends the action without a message.
std::int64_t PerguntaConta() {
  TForm_Seleciona_Conta janela;
  janela.exec();
  if (janela.RespostaForm != qv::core::TRespostaForm::rfConfirma) throw qv::core::SilentAbort();
  return janela.Codigo;
}

int PerguntaLayout() {
  QDialog janela;
  janela.setObjectName(QStringLiteral("SelecionaLayoutBoleto"));
  janela.setWindowTitle(QStringLiteral("Quorvane"));
  auto* layout = new QVBoxLayout(&janela);
  layout->addWidget(new QLabel(QStringLiteral("Selecione o Layout de Impressão:"), &janela));
  std::vector<QRadioButton*> opcoes;
  for (const auto& d : TBoletoController::DescricoesLayout()) {
    auto* r = new QRadioButton(QString::fromStdString(d), &janela);
    r->setObjectName(QStringLiteral("layout%1").arg(opcoes.size()));
    layout->addWidget(r);
    opcoes.push_back(r);
  }
  opcoes.front()->setChecked(true);
  auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &janela);
  botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
  layout->addWidget(botoes);
  QObject::connect(botoes, &QDialogButtonBox::accepted, &janela, &QDialog::accept);
  QObject::connect(botoes, &QDialogButtonBox::rejected, &janela, &QDialog::reject);
  if (janela.exec() != QDialog::Accepted) throw qv::core::SilentAbort();
  for (std::size_t i = 0; i < opcoes.size(); ++i)
    if (opcoes[i]->isChecked()) return static_cast<int>(i);
  return 0;
}

}  // namespace

void RegistraSeletoresBoleto() {
  TBoletoController::SetSeletores(PerguntaConta, PerguntaLayout);
  TBoletoUtil::SetSeletorPasta([](const std::string& inicial) { return qv::core::gui::TBuscaDiretorioUseCase::executar(inicial); });
  receber::SetValidaBoletosVinculados(
      [](const std::vector<std::int64_t>& titulos) { TBoletoController::ValidaTitulosComBoletosVinculados(titulos); });
}

}  // namespace qv::finance::boletos
