/*
 * Supplies the windows behind the slip operations and drives the processing of a bank return file.
 * RegistraSeletoresBoleto hands the pickers to the slip classes as callbacks, and ProcessaRetorno
 * later fetches the return pickers back from TBoletoUtil instead of calling them directly.
 * Processing goes read, confirm, locate, pick, apply, with one TPlanoRetorno carried through the
 * steps. A picker reports cancelling either by throwing SilentAbort itself or by an empty or zero
 * result that ProcessaRetorno turns into one.
 */
#include "finance/janelas/boletos/SeletoresBoleto.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/PesquisaUseCase.h"
#include "finance/CentroCusto.h"
#include "finance/janelas/Form_Pesquisa_PlanoConta.h"
#include "finance/boletos/BoletoUtil.h"
#include "finance/boletos/BoletoController.h"
#include "finance/boletos/PlanoRetorno.h"
#include "finance/janelas/Form_Seleciona_Conta.h"
#include "finance/receber/RecebimentoTitulos.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/UiService.h"

#include <algorithm>
#include <filesystem>

namespace qv::finance::boletos {

namespace {

// The account picker; cancelling, also from the title bar, ends the action without a message.
std::int64_t PerguntaConta() {
  TForm_Seleciona_Conta janela;
  // An empty list to choose from would only end in a refusal: say where such an account is made.
  if (janela.Contas()->count() == 0)
    throw qv::core::AppError("Nenhuma conta gera boletos.",
                             "Cadastre uma conta em Cadastro › Contas: marque \"Conta Bancária\" e \"Gera Boleto\", "
                             "informe o banco e, na aba Inf. Cedente, o convênio.");
  janela.exec();
  // The decision is read from RespostaForm, not from what exec returns; Codigo is used only after
  // a confirmation.
  if (janela.RespostaForm != qv::core::TRespostaForm::rfConfirma) throw qv::core::SilentAbort();
  return janela.Codigo;
}

// Returns the position of the chosen text in DescricoesLayout: picking the third option gives 2.
// The buttons must therefore stay in the order of that list.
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
  // Needs at least one description. Preselecting the first means that OK without a click returns
  // 0.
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

// Opens in the company's slip folder, where the bank's files are kept beside the remittances.
std::string PerguntaArquivoRetorno() {
  const auto pasta = qv::os::InstallRoot::Boleto() / "Retorno";
  std::error_code ec;
  std::filesystem::create_directories(pasta, ec);
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Selecione o arquivo de retorno"),
                                      QString::fromStdString(pasta.string()),
                                      QStringLiteral("Arquivos de retorno (*.ret *.RET *.txt *.TXT);;Todos os arquivos (*)"))
      .toStdString();
}

// Offers only cost centres whose ATIVO is "S". No choice gives 0, which the caller treats as
// cancelled.
std::int64_t PerguntaCentroCusto() {
  auto busca = std::make_unique<TCentroCusto>();
  busca->SetFiltro("ATIVO", qv::core::tcIgual, qv::core::Variant(std::string("S")), {}, true);
  const auto escolhido =
      qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca), nullptr, "Selecione o Centro de custo", false, false,
                                               "Centro de custo dos títulos recebidos neste retorno:");
  return escolhido ? escolhido->GetCampo("CODIGO").AsInt64() : 0;
}

// The code arrives through the callback, so the starting 0 survives when nothing is picked.
std::int64_t PerguntaPlanoConta() {
  std::int64_t codigo = 0;
  TForm_Pesquisa_PlanoConta::ShowForm("E", [&](const TPesquisaPlanoContas& p) { codigo = p.CodigoPlanoConta; },
                                      "Plano de contas dos títulos recebidos neste retorno:");
  return codigo;
}

bool Pergunta(const std::string& texto) {
  return qv::ui::service().message(qv::ui::MessageKind::Question, QString::fromStdString(texto));
}

}  // namespace

// Each step depends on the one before it, and an exception from any of them ends the run before
// the summary.
void ProcessaRetorno(TBoletoUtil& util) {
  const TBoletoUtil::SeletoresRetorno& s = TBoletoUtil::Seletores();
  // All three pickers are checked up front, so a missing one is reported before the user has
  // chosen a file.
  if (!s.arquivo || !s.centroCusto || !s.planoConta)
    throw qv::core::AppError("O processamento de retorno não está disponível nesta instalação.");
  util.ExigeContaRetorno();
  // The wait screens cover the work only: none stays over the file dialog, a question or a picker.
  const std::string arquivo = s.arquivo();
  if (arquivo.empty()) throw qv::core::SilentAbort();
  // The lambda is called on the spot to limit the wait screen to the reading: it closes on return,
  // before the first question appears.
  TPlanoRetorno plano = [&] {
    qv::ui::EsperaAberta espera("Processando títulos, Aguarde...");
    return util.LeRetorno(arquivo);
  }();
  // The first No ends everything; the remaining questions aren't asked.
  for (const std::string& pergunta : plano.Perguntas())
    if (!Pergunta(pergunta)) throw qv::core::SilentAbort();
  {
    qv::ui::EsperaAberta espera("Aguarde, Processando Boletos ...");
    util.LocalizaTitulos(plano);
  }
  // Asked before anything is written: cancelling either ends the processing with nothing written.
  // They are the settled titles' only: a file read again that settles nothing asks for neither.
  std::int64_t centroCusto = 0, planoConta = 0;
  // A single settled title is enough to ask for both codes. With none, both go on to AplicaRetorno
  // as 0.
  if (std::find(plano.liquidado.begin(), plano.liquidado.end(), true) != plano.liquidado.end()) {
    centroCusto = s.centroCusto();
    if (centroCusto <= 0) throw qv::core::SilentAbort();
    planoConta = s.planoConta();
    if (planoConta <= 0) throw qv::core::SilentAbort();
  }
  const TotaisRetorno totais = [&] {
    qv::ui::EsperaAberta espera("Aguarde, Processando Boletos ...");
    return util.AplicaRetorno(plano, centroCusto, planoConta);
  }();
  // Shown only once it is true: a refused commit must not follow a summary of processed titles.
  qv::ui::service().message(qv::ui::MessageKind::Information, QString::fromStdString(ResumoRetorno(totais)));
}

// Has to run before a return is processed, since ProcessaRetorno refuses to work without the three
// pickers.
void RegistraSeletoresBoleto() {
  // The pickers are matched by position: file, cost centre, chart entry. The last two have the
  // same signature, so swapping them would still compile.
  TBoletoUtil::SetSeletoresRetorno({PerguntaArquivoRetorno, PerguntaCentroCusto, PerguntaPlanoConta});
  TBoletoUtil::SetProcessaRetorno(ProcessaRetorno);
  TBoletoController::SetSeletores(PerguntaConta, PerguntaLayout);
  TBoletoUtil::SetSeletorPasta([](const std::string& inicial) { return qv::core::gui::TBuscaDiretorioUseCase::executar(inicial); });
  receber::SetValidaBoletosVinculados(
      [](const std::vector<std::int64_t>& titulos) { TBoletoController::ValidaTitulosComBoletosVinculados(titulos); });
}

}  // namespace qv::finance::boletos
