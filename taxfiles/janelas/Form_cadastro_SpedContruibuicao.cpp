/*
 * Builds the dialog that asks for a month's EFD-Contribuições file. The constructor lays out the
 * controls, wires the two buttons and ends in FormShow, which loads the logged-in company's
 * earlier files and proposes last month. cxButton1Click reads the choices back through Mes, Ano
 * and Finalidade, checks the period, works out the target path and hands a worker to
 * IniciaGeracao. A refusal at either step leaves the dialog open with the choices kept; once the
 * worker is accepted, the dialog closes and a balloon announces the start.
 */
#include "taxfiles/janelas/Form_cadastro_SpedContruibuicao.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/data/ClasseBase.h"
#include "core/net/Sessao.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "taxfiles/janelas/JanelaArquivoFiscal.h"
#include "taxfiles/requests/ThreadArquivoFiscal.h"

namespace qv::arquivosfiscais {

using qv::data::Date;
using qv::data::Variant;

TForm_cadastro_SpedContruibuicao::TForm_cadastro_SpedContruibuicao(QWidget* parent, Date hoje)
    : QDialog(parent), hoje_(hoje) {
  setObjectName(QStringLiteral("Form_cadastro_SpedContruibuicao"));
  setWindowTitle(QStringLiteral("Sped Contribuição"));
  // close() also destroys the window, so it has to be created with new, and no pointer to it may
  // be used after it closes.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* layout = new QVBoxLayout(this);
  auto* periodo = new QHBoxLayout;
  cxComboBox1 = new QComboBox;
  cxComboBox1->setObjectName(QStringLiteral("cxComboBox1"));
  PreencheMeses(*cxComboBox1);
  sedAno = new QSpinBox;
  sedAno->setObjectName(QStringLiteral("sedAno"));
  sedAno->setRange(1990, 9999);
  periodo->addWidget(new QLabel(QStringLiteral("Mês")));
  periodo->addWidget(cxComboBox1, 1);
  periodo->addWidget(new QLabel(QStringLiteral("Ano")));
  periodo->addWidget(sedAno);
  layout->addLayout(periodo);

  auto* finalidade = new QGroupBox(QStringLiteral("Finalidade"));
  finalidade->setObjectName(QStringLiteral("cxRadioGroup1"));
  auto* colunas = new QHBoxLayout(finalidade);
  cxRadioGroup1 = new QButtonGroup(this);
  const char* finalidades[] = {"Normal", "Substituto"};
  // The ids are 0 and 1 and Finalidade adds 1, so the order of the captions decides the number
  // sent with the request.
  for (int i = 0; i < 2; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(finalidades[i]));
    r->setObjectName(QStringLiteral("rbFinalidade%1").arg(i + 1));
    cxRadioGroup1->addButton(r, i);
    colunas->addWidget(r);
  }
  cxRadioGroup1->button(0)->setChecked(true);
  layout->addWidget(finalidade);

  gbSpedAnterior = new TPainelGeracaoAnterior("gbSpedAnterior", "Sped Anterior", "DATASPED",
                                              {{"DATAGERADO", "Data Geração"}, {"DATASPED", "Data Sped"},
                                               {"NOMEMAQUINA", "Máquina"}, {"NOMEUSUARIO", "Usuário"}},
                                              cdsSped);
  layout->addWidget(gbSpedAnterior);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  auto* gerar = BotaoNomeado("cxButton1", "Gerar");
  auto* cancelar = BotaoNomeado("cxButton2", "Cancelar");
  botoes->addWidget(gerar);
  botoes->addWidget(cancelar);
  layout->addLayout(botoes);
  setFixedWidth(520);

  connect(gerar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { cxButton1Click(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::close);
  // Comes last because it fills the history panel, the month list and the year box created above.
  qv::ui::guarded([this] { FormShow(); });
}

// The list index runs from 0, so January, at index 0, is returned as 1.
int TForm_cadastro_SpedContruibuicao::Mes() const { return cxComboBox1->currentIndex() + 1; }
int TForm_cadastro_SpedContruibuicao::Ano() const { return sedAno->value(); }
int TForm_cadastro_SpedContruibuicao::Finalidade() const { return cxRadioGroup1->checkedId() + 1; }
std::string TForm_cadastro_SpedContruibuicao::TituloAnterior() const { return gbSpedAnterior->title().toStdString(); }

void TForm_cadastro_SpedContruibuicao::FormShow() {
  qv::core::TClasseBase sped("TSpedContribuicao");
  sped.SetFiltro("EMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  gbSpedAnterior->Carrega(sped);
  // With hoje_ in January 2025 the proposal is December 2024: index 11 in the month list and 2024
  // in the year box.
  const Date anterior = MesAnterior(hoje_);
  cxComboBox1->setCurrentIndex(anterior.Mes() - 1);
  sedAno->setValue(anterior.Ano());
}

void TForm_cadastro_SpedContruibuicao::MostraHistorico() { gbSpedAnterior->Mostra(); }

void TForm_cadastro_SpedContruibuicao::btAnteriorClick() { gbSpedAnterior->Anterior(); }

void TForm_cadastro_SpedContruibuicao::btProximoClick() { gbSpedAnterior->Proximo(); }

void TForm_cadastro_SpedContruibuicao::cxButton1Click() {
  const int mes = Mes(), ano = Ano();
  // The period goes to the checks as its first and last day; a false answer stops here, before a
  // path or a worker exists.
  TVerificacaoNaTela ui;
  if (!VerificaPeriodoArquivoFiscal(ui, Date(ano, mes, 1), UltimoDia(mes, ano))) return;
  const auto caminho = CaminhoArquivoFiscal(TTipoArquivoFiscal::SpedContribuicoes, CampoEmpresa("CNPJ"),
                                            CampoEmpresa("RAZAO"), mes, sedAno->text().toStdString());
  if (!IniciaGeracao(TTipoArquivoFiscal::SpedContribuicoes,
                     std::make_unique<TThreadSpedContribuicoes>(mes, ano, Finalidade(), caminho.string())))
    return;
  // The deletion this triggers is deferred to the event loop, and the balloon below uses no member
  // of the window.
  close();
  qv::ui::service().balloon(QString::fromUtf8(Descricao(TTipoArquivoFiscal::SpedContribuicoes).avisoInicio), {});
}

}  // namespace qv::arquivosfiscais
