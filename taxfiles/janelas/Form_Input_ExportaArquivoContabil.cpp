/*
 * Builds the export window in code, fills it and turns its fields into one call of
 * GeraArquivoContabil, which writes the file. The constructor lays out the widgets, connects them
 * and runs FormShow, which sets the dates and loads the accounts of the logged company. The
 * checked type, the folder, the two dates and the account meet in btnGerarClick, which stops at
 * the first field it cannot accept. The account is required for one of the three types and
 * optional for the others. The name of the file written stays in ultimo_ until the next successful
 * run.
 */
#include "taxfiles/janelas/Form_Input_ExportaArquivoContabil.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/ListasCadastro.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "taxfiles/accounting/IntegracaoAlterdata.h"

namespace qv::arquivosfiscais {

using qv::data::Date;
using qv::data::Variant;

namespace exporta_contabil_detail {

// The editor is made without a parent; adding it to the window's layout is what gives it an owner.
QDateEdit* Data(const char* nome) {
  auto* e = new qv::core::gui::DateEdit;
  e->setObjectName(QString::fromLatin1(nome));
  e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  e->setCalendarPopup(true);
  return e;
}

}  // namespace exporta_contabil_detail

using namespace exporta_contabil_detail;
using qv::core::gui::DeQDate;
using qv::core::gui::ParaQDate;

// Order matters here: the widgets come first, then the connections, then FormShow, which uses
// both.
TForm_Input_ExportaArquivoContabil::TForm_Input_ExportaArquivoContabil(QWidget* parent, Date hoje)
    : QDialog(parent), hoje_(hoje) {
  setObjectName(QStringLiteral("Form_Input_ExportaArquivoContabil"));
  setWindowTitle(QStringLiteral("Exporta Arquivo Contábil"));
  // Closing destroys the window, so it must be made with new, and a caller that wants
  // UltimoArquivo has to read it before the close.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  rgModelo = new QComboBox;
  rgModelo->setObjectName(QStringLiteral("rgModelo"));
  rgModelo->addItem(QStringLiteral("Alterdata"));
  form->addRow(QStringLiteral("Modelo"), rgModelo);
  layout->addLayout(form);

  auto* tipo = new QGroupBox(QStringLiteral("Tipo"));
  tipo->setObjectName(QStringLiteral("grupoTipo"));
  auto* tipos = new QVBoxLayout(tipo);
  rgTipo = new QButtonGroup(this);
  const char* nomes[] = {"Duplicatas (Excel)", "Lançamento automático (Excel)", "Plano de contas (Texto)"};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(nomes[i]));
    r->setObjectName(QStringLiteral("rbTipo%1").arg(i));
    // The button's id is its place in nomes, and btnGerarClick casts that id to
    // TTipoArquivoContabil. A caption moved or inserted here therefore changes which file is made
    // unless the enum follows.
    rgTipo->addButton(r, i);
    tipos->addWidget(r);
  }
  // With one button checked from the start in an exclusive group, checkedId never gives -1, which
  // the cast in btnGerarClick would turn into no valid type.
  rgTipo->button(0)->setChecked(true);
  layout->addWidget(tipo);

  auto* periodo = new QHBoxLayout;
  dtpDataInicial = Data("dtpDataInicial");
  dtpDataFinal = Data("dtpDataFinal");
  periodo->addWidget(new QLabel(QStringLiteral("Data Inicial")));
  periodo->addWidget(dtpDataInicial, 1);
  periodo->addWidget(new QLabel(QStringLiteral("Data Final")));
  periodo->addWidget(dtpDataFinal, 1);
  layout->addLayout(periodo);

  auto* conta = new QHBoxLayout;
  ckConta = new QCheckBox(QStringLiteral("Conta"));
  ckConta->setObjectName(QStringLiteral("ckConta"));
  lcbConta = new QComboBox;
  lcbConta->setObjectName(QStringLiteral("lcbConta"));
  // The toggled signal fires on a change only, so the list has to start disabled by hand to match
  // the unticked box.
  lcbConta->setEnabled(false);
  conta->addWidget(ckConta);
  conta->addWidget(lcbConta, 1);
  layout->addLayout(conta);

  auto* caminho = new QHBoxLayout;
  edtCaminho = new QLineEdit;
  edtCaminho->setObjectName(QStringLiteral("edtCaminho"));
  edtCaminho->setText(QString::fromStdString((qv::os::InstallRoot::Arquivos() / "Exportacao").string() + "/"));
  auto* reticencias = new QToolButton;
  reticencias->setObjectName(QStringLiteral("btnCaminho"));
  reticencias->setText(QStringLiteral("..."));
  reticencias->setToolTip(QStringLiteral("Selecione o diretório"));
  caminho->addWidget(new QLabel(QStringLiteral("Caminho de gravação")));
  caminho->addWidget(edtCaminho, 1);
  caminho->addWidget(reticencias);
  layout->addLayout(caminho);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  auto* gerar = new QPushButton(QStringLiteral("Gerar"));
  gerar->setObjectName(QStringLiteral("btnGerar"));
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  botoes->addWidget(gerar);
  botoes->addWidget(cancelar);
  layout->addLayout(botoes);
  setFixedWidth(560);

  // This must be in place before FormShow, which may untick ckConta and relies on the signal to
  // disable the list with it.
  connect(ckConta, &QCheckBox::toggled, lcbConta, &QWidget::setEnabled);
  connect(reticencias, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { EscolheCaminho(); }); });
  connect(gerar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { btnGerarClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::close);
  qv::ui::guarded([this] { FormShow(); });
}

// Runs once, from the constructor and not at each showing. A second call would connect semConta to
// the list's model again.
void TForm_Input_ExportaArquivoContabil::FormShow() {
  dtpDataInicial->setDate(ParaQDate(hoje_));
  dtpDataFinal->setDate(ParaQDate(hoje_));
  qv::core::TClasseBase contas("TConta");
  contas.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  contas.BDToClientDataset(cdsConta);
  lcbConta->clear();
  qv::core::gui::ListaNaCaixa(lcbConta, cdsConta);
  // A company with no account yet still exports its other files: the list says so where the user would
  // pick one, and Gerar says it again for the file that needs one, rather than a message over the
  // window before it shows. An account registered meanwhile opens the choice.
  const auto semConta = [this] {
    // Used for the first fill and for each later insertion. With no rows it unticks and disables
    // ckConta; with rows it enables the box but leaves the tick as the user had it.
    const bool vazia = lcbConta->count() == 0;
    lcbConta->setPlaceholderText(vazia ? QStringLiteral("Não há conta cadastrada!") : QString());
    if (vazia) ckConta->setChecked(false);
    ckConta->setEnabled(!vazia);
    // A list showing its placeholder can gain rows and still have no current item; picking the
    // first one then gives btnGerarClick an id to read. A choice already made is kept.
    if (!vazia && lcbConta->currentIndex() < 0) lcbConta->setCurrentIndex(0);
  };
  semConta();
  // The connection copies the lambda, which holds only the window's pointer, so it outlives this
  // method. Having the window as context ends it when the window is destroyed.
  connect(lcbConta->model(), &QAbstractItemModel::rowsInserted, this, semConta);
}

void TForm_Input_ExportaArquivoContabil::EscolheCaminho() {
  const QString inicio = edtCaminho->text().trimmed();
  // The dialog opens where the field points: a folder not made yet would open it in the program's.
  QDir().mkpath(inicio);
  const QString pasta = EscolhePasta ? EscolhePasta(inicio)
                                     : QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione o diretório"), inicio);
  // An empty answer means the picker was cancelled, and the path already in the field stays.
  if (!pasta.isEmpty()) edtCaminho->setText(pasta);
}

// Each refusal returns before anything is written, so ultimo_ still names the previous file.
void TForm_Input_ExportaArquivoContabil::btnGerarClick() {
  const auto tipo = static_cast<TTipoArquivoContabil>(rgTipo->checkedId());
  // The item's data holds the account's id; 0 stands for no account.
  const std::int64_t conta = lcbConta->currentIndex() < 0 ? 0 : lcbConta->currentData().toLongLong();
  if (tipo == TTipoArquivoContabil::PlanoContas) {
    // The text file is one account's movements: it is never made for an account the user did not pick.
    if (lcbConta->count() == 0) {
      qv::ui::service().message(qv::ui::MessageKind::Warning, QStringLiteral("Não há conta cadastrada!"));
      return;
    }
    if (!ckConta->isChecked()) {
      qv::ui::service().message(qv::ui::MessageKind::Warning, QStringLiteral("Selecione a conta"));
      ckConta->setFocus();
      return;
    }
  }
  const std::string pasta = edtCaminho->text().trimmed().toStdString();
  // The empty text is tested apart because QDir takes an empty path as the working directory,
  // which exists and would pass.
  if (pasta.empty() || !QDir(QString::fromStdString(pasta)).exists()) {
    qv::ui::service().message(qv::ui::MessageKind::Warning, QStringLiteral("Caminho Inválido"));
    edtCaminho->setFocus();
    return;
  }
  {
    // The inner block ends the wait before the success message is shown.
    qv::ui::EsperaAberta espera("Gerando Arquivo");
    // The list can have a current account with ckConta unticked, as semConta selects the first
    // one. With account 7 current and the box unticked, 0 is passed; once ticked, 7 is passed, for
    // the spreadsheets too. If the call throws, ultimo_ keeps its value and no success is
    // announced.
    ultimo_ = GeraArquivoContabil(tipo, pasta, DeQDate(dtpDataInicial->date()), DeQDate(dtpDataFinal->date()),
                                  ckConta->isChecked() ? conta : 0);
  }
  qv::ui::service().message(qv::ui::MessageKind::Information,
                            QStringLiteral("Arquivo Gerado com Sucesso!\r\n\r\n") + QString::fromStdString(ultimo_));
}

}  // namespace qv::arquivosfiscais
