#include "taxfiles/janelas/Form_cadastro_SpedContruibuicao.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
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
  setWindowTitle(QStringLiteral("Sped Contribuicao"));
  setAttribute(Qt::WA_DeleteOnClose);

  auto* layout = new QVBoxLayout(this);
  auto* periodo = new QHBoxLayout;
  cxComboBox1 = new QComboBox;
  cxComboBox1->setObjectName(QStringLiteral("cxComboBox1"));
  PreencheMeses(*cxComboBox1);
  sedAno = new QSpinBox;
  sedAno->setObjectName(QStringLiteral("sedAno"));
  sedAno->setRange(1990, 9999);
  periodo->addWidget(new QLabel(QStringLiteral("Mes")));
  periodo->addWidget(cxComboBox1, 1);
  periodo->addWidget(new QLabel(QStringLiteral("Ano")));
  periodo->addWidget(sedAno);
  layout->addLayout(periodo);

  auto* finalidade = new QGroupBox(QStringLiteral("Finalidade"));
  finalidade->setObjectName(QStringLiteral("cxRadioGroup1"));
  auto* colunas = new QHBoxLayout(finalidade);
  cxRadioGroup1 = new QButtonGroup(this);
  const char* finalidades[] = {"Normal", "Substituto"};
  for (int i = 0; i < 2; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(finalidades[i]));
    r->setObjectName(QStringLiteral("rbFinalidade%1").arg(i + 1));
    cxRadioGroup1->addButton(r, i);
    colunas->addWidget(r);
  }
  cxRadioGroup1->button(0)->setChecked(true);
  layout->addWidget(finalidade);

  gbSpedAnterior = new QGroupBox(QStringLiteral("Sped Anterior"));
  gbSpedAnterior->setObjectName(QStringLiteral("gbSpedAnterior"));
  auto* historico = new QGridLayout(gbSpedAnterior);
  edDataGeracao = CampoSoLeitura("DATAGERADO");
  edDataSped = CampoSoLeitura("DATASPED");
  edMaquina = CampoSoLeitura("NOMEMAQUINA");
  edUsuario = CampoSoLeitura("NOMEUSUARIO");
  historico->addWidget(new QLabel(QStringLiteral("Data Geração")), 0, 0);
  historico->addWidget(edDataGeracao, 0, 1);
  historico->addWidget(new QLabel(QStringLiteral("Data Sped")), 0, 2);
  historico->addWidget(edDataSped, 0, 3);
  historico->addWidget(new QLabel(QStringLiteral("Maquina")), 1, 0);
  historico->addWidget(edMaquina, 1, 1);
  historico->addWidget(new QLabel(QStringLiteral("Usuario")), 1, 2);
  historico->addWidget(edUsuario, 1, 3);
  auto* anterior = new QToolButton;
  anterior->setObjectName(QStringLiteral("btAnterior"));
  anterior->setText(QStringLiteral("<"));
  anterior->setToolTip(QStringLiteral("Anterior"));
  auto* proximo = new QToolButton;
  proximo->setObjectName(QStringLiteral("btProximo"));
  proximo->setText(QStringLiteral(">"));
  proximo->setToolTip(QStringLiteral("Próximo"));
  historico->addWidget(anterior, 0, 4);
  historico->addWidget(proximo, 1, 4);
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
  connect(anterior, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { btAnteriorClick(); }); });
  connect(proximo, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { btProximoClick(); }); });
  qv::ui::guarded([this] { FormShow(); });
}

int TForm_cadastro_SpedContruibuicao::Mes() const { return cxComboBox1->currentIndex() + 1; }
int TForm_cadastro_SpedContruibuicao::Ano() const { return sedAno->value(); }
int TForm_cadastro_SpedContruibuicao::Finalidade() const { return cxRadioGroup1->checkedId() + 1; }
std::string TForm_cadastro_SpedContruibuicao::TituloAnterior() const { return gbSpedAnterior->title().toStdString(); }

void TForm_cadastro_SpedContruibuicao::FormShow() {
  qv::core::TClasseBase sped("TSpedContribuicao");
  sped.SetFiltro("EMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  sped.BDToClientDataset(cdsSped);
  if (!cdsSped.IsEmpty()) cdsSped.Last();
  MostraHistorico();
  const Date anterior = MesAnterior(hoje_);
  cxComboBox1->setCurrentIndex(anterior.Mes() - 1);
  sedAno->setValue(anterior.Ano());
}

void TForm_cadastro_SpedContruibuicao::MostraHistorico() {
  if (cdsSped.IsEmpty()) {
    gbSpedAnterior->setTitle(QStringLiteral("Sped Anterior"));
    for (QLineEdit* e : {edDataGeracao, edDataSped, edMaquina, edUsuario}) e->clear();
    return;
  }
  const auto texto = [this](const char* campo) { return QString::fromStdString(cdsSped.FieldByName(campo).AsString()); };
  const Date data = cdsSped.FieldByName("DATASPED").AsDate();
  gbSpedAnterior->setTitle(QStringLiteral("Sped Anterior - ") + QString::fromStdString(data.ToString()));
  edDataSped->setText(QString::fromStdString(data.ToString()));
  edDataGeracao->setText(QString::fromStdString(cdsSped.FieldByName("DATAGERADO").AsDate().ToString()));
  // Workstations have no register: without a name the code stands for it.
  edMaquina->setText(texto("NOMEMAQUINA").isEmpty() ? texto("MAQUINA") : texto("NOMEMAQUINA"));
  edUsuario->setText(texto("NOMEUSUARIO"));
}

void TForm_cadastro_SpedContruibuicao::btAnteriorClick() {
  if (cdsSped.IsEmpty() || cdsSped.RecNo() <= 1) return;
  cdsSped.Prior();
  MostraHistorico();
}

void TForm_cadastro_SpedContruibuicao::btProximoClick() {
  if (cdsSped.IsEmpty() || cdsSped.RecNo() >= cdsSped.RecordCount()) return;
  cdsSped.Next();
  MostraHistorico();
}

void TForm_cadastro_SpedContruibuicao::cxButton1Click() {
  const int mes = Mes(), ano = Ano();
  TVerificacaoNaTela ui;
  if (!VerificaPeriodoArquivoFiscal(ui, Date(ano, mes, 1), UltimoDia(mes, ano))) return;
  const auto caminho = CaminhoArquivoFiscal(TTipoArquivoFiscal::SpedContribuicoes, CampoEmpresa("CNPJ"),
                                            CampoEmpresa("RAZAO"), mes, sedAno->text().toStdString());
  if (!IniciaGeracao(TTipoArquivoFiscal::SpedContribuicoes,
                     std::make_unique<TThreadSpedContribuicoes>(mes, ano, Finalidade(), caminho.string())))
    return;
  close();
  qv::ui::service().balloon(QString::fromUtf8(Descricao(TTipoArquivoFiscal::SpedContribuicoes).avisoInicio), {});
}

}  // namespace qv::arquivosfiscais
