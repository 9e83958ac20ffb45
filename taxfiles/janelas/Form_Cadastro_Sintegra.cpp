/*
 * Builds the dialog that asks for one month's Sintegra file and hands the request to a worker
 * thread. The constructor creates and connects the fields and last runs FormCreate, which loads
 * the closings and the earlier files and sets the month before hoje_. From then on a change of
 * month or year goes to EscolheFechamento, which looks up the matching closing. cxButton1Click
 * reads the fields back through the getters, so the ids and list positions given to the widgets
 * decide what is sent.
 */
#include "taxfiles/janelas/Form_Cadastro_Sintegra.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/base/API.h"
#include "core/data/ClasseBase.h"
#include "core/net/Sessao.h"
#include "platform/text/Leiaute.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "taxfiles/janelas/JanelaArquivoFiscal.h"
#include "taxfiles/requests/ThreadArquivoFiscal.h"

namespace qv::arquivosfiscais {

using qv::data::Date;
using qv::data::Variant;

TForm_Cadastro_Sintegra::TForm_Cadastro_Sintegra(QWidget* parent, Date hoje) : QDialog(parent), hoje_(hoje) {
  setObjectName(QStringLiteral("Form_Cadastro_Sintegra"));
  setWindowTitle(QStringLiteral("Sintegra"));
  // Closing destroys the dialog, so it has to be created with new, and a caller must not use its
  // pointer once it has closed.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* layout = new QVBoxLayout(this);
  auto* periodo = new QHBoxLayout;
  cbMes = new QComboBox;
  cbMes->setObjectName(QStringLiteral("cbMes"));
  PreencheMeses(*cbMes);
  sedAno = new QSpinBox;
  sedAno->setObjectName(QStringLiteral("sedAno"));
  sedAno->setRange(1990, 9999);
  // The year is taken once typed, not at each digit: a January of a half-typed year has no closing.
  sedAno->setKeyboardTracking(false);
  periodo->addWidget(new QLabel(QStringLiteral("Mês")));
  periodo->addWidget(cbMes, 1);
  periodo->addWidget(new QLabel(QStringLiteral("Ano")));
  periodo->addWidget(sedAno);
  layout->addLayout(periodo);

  auto* finalidade = new QGroupBox(QStringLiteral("Finalidade"));
  finalidade->setObjectName(QStringLiteral("rgFinalidade"));
  auto* grade = new QGridLayout(finalidade);
  rgFinalidade = new QButtonGroup(this);
  const char* finalidades[] = {"1-Normal", "2-Retificação Total", "3-Retificação Aditiva", "5-Desfazimento"};
  // The button's id is its position, and Finalidade() sends id plus one, so the order of the
  // captions is part of the request. The grid has two columns: id 2 goes to row 1, column 0.
  for (int i = 0; i < 4; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(finalidades[i]));
    r->setObjectName(QStringLiteral("rbFinalidade%1").arg(i + 1));
    rgFinalidade->addButton(r, i);
    grade->addWidget(r, i / 2, i % 2);
  }
  // One purpose has to be checked from the start: with none, checkedId() is -1 and Finalidade()
  // would send 0.
  rgFinalidade->button(0)->setChecked(true);
  layout->addWidget(finalidade);

  ckRegistro74 = new QGroupBox(QStringLiteral("Registro 74"));
  ckRegistro74->setObjectName(QStringLiteral("ckRegistro74"));
  ckRegistro74->setCheckable(true);
  ckRegistro74->setChecked(false);
  auto* inventario = new QFormLayout(ckRegistro74);
  lcbFechamentoEstoque = new QComboBox;
  lcbFechamentoEstoque->setObjectName(QStringLiteral("lcbFechamentoEstoque"));
  inventario->addRow(QStringLiteral("Fechamento de Inventário"), lcbFechamentoEstoque);
  lblSemFechamento = new QLabel(QString::fromUtf8(kSemFechamentoDezembro));
  lblSemFechamento->setObjectName(QStringLiteral("lblSemFechamento"));
  lblSemFechamento->setWordWrap(true);
  lblSemFechamento->setVisible(false);
  inventario->addRow(lblSemFechamento);
  layout->addWidget(ckRegistro74);
  fechamentos_ = std::make_unique<TListaFechamentos>(*lcbFechamentoEstoque);

  cxGroupBox3 = new TPainelGeracaoAnterior("cxGroupBox3", "Sintegra Anterior", "DATASINTEGRA",
                                           {{"DATASINTEGRA", "Data Sintegra"}, {"DATAGERADO", "Data Geração"},
                                            {"NOMEMAQUINA", "Máquina"}, {"NOMEUSUARIO", "Usuário"}},
                                           cdsSintegra);
  layout->addWidget(cxGroupBox3);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  auto* gerar = new QPushButton(QStringLiteral("Gerar"));
  gerar->setObjectName(QStringLiteral("cxButton1"));
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
  cancelar->setObjectName(QStringLiteral("cxButton2"));
  botoes->addWidget(gerar);
  botoes->addWidget(cancelar);
  layout->addLayout(botoes);
  setFixedWidth(520);

  connect(cbMes, &QComboBox::currentIndexChanged, this, [this] { qv::ui::guarded([this] { EscolheFechamento(true); }); });
  connect(sedAno, &QSpinBox::valueChanged, this, [this] { qv::ui::guarded([this] { EscolheFechamento(false); }); });
  connect(ckRegistro74, &QGroupBox::toggled, this, [this](bool marcado) { lcbFechamentoEstoque->setEnabled(marcado); });
  connect(gerar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { cxButton1Click(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::close);
  qv::ui::guarded([this] { FormCreate(); });
}

// The header declares TListaFechamentos without defining it, and unique_ptr needs the whole type
// to delete it, so the destructor has to be defined here.
TForm_Cadastro_Sintegra::~TForm_Cadastro_Sintegra() = default;

int TForm_Cadastro_Sintegra::Mes() const { return cbMes->currentIndex() + 1; }
int TForm_Cadastro_Sintegra::Ano() const { return sedAno->value(); }
int TForm_Cadastro_Sintegra::Finalidade() const { return rgFinalidade->checkedId() + 1; }
std::int64_t TForm_Cadastro_Sintegra::Fechamento() const {
  return ckRegistro74->isChecked() ? fechamentos_->Codigo() : 0;
}
std::int64_t TForm_Cadastro_Sintegra::FechamentoEscolhido() const { return fechamentos_->Codigo(); }
std::string TForm_Cadastro_Sintegra::TituloAnterior() const { return cxGroupBox3->title().toStdString(); }

void TForm_Cadastro_Sintegra::FormCreate() {
  fechamentos_->Carrega();

  // The history of the last six years of the company's files, the latest shown.
  qv::core::TClasseBase sintegra("TSintegra");
  sintegra.SetFiltro("EMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  // Counted from the first day of the month so that the day of hoje_ does not matter: 15 March
  // 2024 gives a limit of 1 March 2018.
  sintegra.SetFiltro("DATASINTEGRA", qv::core::tcMaiorQue, Variant(Date(hoje_.Ano(), hoje_.Mes(), 1).AddMeses(-72)));
  cxGroupBox3->Carrega(sintegra);

  const Date anterior = MesAnterior(hoje_);
  {
    // Without the blockers these lines would run EscolheFechamento while the dialog opens. In
    // January the default month is December, so register 74 would be checked before the user chose
    // anything.
    const QSignalBlocker m(cbMes), a(sedAno);
    cbMes->setCurrentIndex(anterior.Mes() - 1);
    sedAno->setValue(anterior.Ano());
  }
  if (!fechamentos_->Localiza(UltimoDia(hoje_.Mes(), hoje_.Ano()))) fechamentos_->Ultimo();
  lcbFechamentoEstoque->setEnabled(ckRegistro74->isChecked());
}

void TForm_Cadastro_Sintegra::MostraHistorico() { cxGroupBox3->Mostra(); }

// Puts the closing list on the one that belongs to the chosen period: March 2024 looks for the end
// of March 2024, while January 2024 looks for 31 December 2023.
void TForm_Cadastro_Sintegra::EscolheFechamento(bool mudouMes) {
  const int mes = Mes(), ano = Ano();
  bool semDezembro = false;
  if (mes == 1) {
    // January's file carries the inventory of the year that ended, taken on 31 December.
    semDezembro = !fechamentos_->Localiza(Date(ano - 1, 12, 31));
  } else {
    fechamentos_->Localiza(UltimoDia(mes, ano));
  }
  // Said beside the closing while it lasts; asked for, as a box, only when January is chosen: a box
  // raised by the year's field as it loses the focus would take the click meant for "Gerar".
  lblSemFechamento->setVisible(semDezembro);
  if (semDezembro && mudouMes)
    qv::ui::service().message(qv::ui::MessageKind::Warning, QString::fromUtf8(kSemFechamentoDezembro));
  // Choosing a month overrides the user's own check: December turns register 74 on, any other
  // month turns it off. A change of year leaves the check as it is.
  if (mudouMes) ckRegistro74->setChecked(mes == 12);
}

void TForm_Cadastro_Sintegra::btAnteriorClick() { cxGroupBox3->Anterior(); }

void TForm_Cadastro_Sintegra::btProximoClick() { cxGroupBox3->Proximo(); }

// Measures the name in the form register 10 gives it. Removing the accents matters to the count,
// since size() counts bytes and an accented letter takes two in UTF-8. With a field of 35, a name
// of 35 gives an empty text, and one of 40 gives a message that quotes the first 35.
std::string AvisoNomeCortadoSintegra(std::string_view razao) {
  const std::string escrito = qv::text::Maiusculas(qv::text::RetirarAcentos(qv::text::Apara(razao), true));
  int tamanho = 0;
  // The width comes from the layout table, so it follows a change made there. It stays 0 when
  // register 10 has no field NOME, and then no notice is given.
  for (const auto& c : qv::text::leiaute::Sintegra().Do("10").campos)
    if (c.nome == "NOME") tamanho = c.tamanho;
  if (tamanho <= 0 || escrito.size() <= static_cast<std::size_t>(tamanho)) return {};
  return "A razão social da empresa tem " + std::to_string(escrito.size()) +
         " caracteres, e o campo Nome do contribuinte do registro 10 do Sintegra leva " + std::to_string(tamanho) +
         " (leiaute do Convênio ICMS 57/95).\r\nO arquivo sai com os " + std::to_string(tamanho) +
         " primeiros: \"" +
         std::string(qv::text::Apara(std::string_view(escrito).substr(0, static_cast<std::size_t>(tamanho)))) + "\".";
}

// The order matters: a period that fails its check stops here before the notice about the name,
// and a request that IniciaGeracao does not accept leaves the dialog open with its fields as they
// were.
void TForm_Cadastro_Sintegra::cxButton1Click() {
  const int mes = Mes(), ano = Ano();
  const Date inicio(ano, mes, 1), fim = UltimoDia(mes, ano);
  TVerificacaoNaTela ui;
  if (!VerificaPeriodoArquivoFiscal(ui, inicio, fim)) return;
  // The layout's field is the law's: the name is cut as the file is written, and the user told first.
  if (const std::string aviso = AvisoNomeCortadoSintegra(CampoEmpresa("RAZAO")); !aviso.empty())
    qv::ui::service().message(qv::ui::MessageKind::Information, QString::fromStdString(aviso));
  const auto caminho = CaminhoArquivoFiscal(TTipoArquivoFiscal::Sintegra, CampoEmpresa("CNPJ"), CampoEmpresa("RAZAO"),
                                            mes, sedAno->text().toStdString());
  if (!IniciaGeracao(TTipoArquivoFiscal::Sintegra,
                     std::make_unique<TThreadSintegra>(mes, ano, Finalidade(), Fechamento(), caminho.string())))
    return;
  // After close() the dialog is due for deletion, so what follows uses the service and no field.
  close();
  qv::ui::service().balloon(QString::fromUtf8(Descricao(TTipoArquivoFiscal::Sintegra).avisoInicio), {});
}

}  // namespace qv::arquivosfiscais
