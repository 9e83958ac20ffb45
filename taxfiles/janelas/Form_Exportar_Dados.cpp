/*
 * Builds a window of six export options and writes the chosen data to a workbook. The constructor
 * makes the boxes, ties the group and product ones together and connects the buttons.
 * btnExportarClick then runs straight through: warning, question, folder, export, closing message;
 * a refusal or an empty folder ends it before anything is exported. The window stays open
 * afterwards, and ultimo_ keeps the result of the last export that finished.
 */
#include "taxfiles/janelas/Form_Exportar_Dados.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/os/InstallRoot.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "taxfiles/accounting/ExportaDados.h"

namespace qv::arquivosfiscais {

namespace exportar_dados_detail {

constexpr const char* kAviso =
    "Para que a exportação ocorra corretamente, certifique-se que o excel esteja instalado na máquina.";

// The box has no parent yet; it gets one when the constructor adds it to the layout of the options
// group. The name is read as Latin-1 and the text as UTF-8.
QCheckBox* CaixaOpcao(const char* nome, const char* texto) {
  auto* c = new QCheckBox(QString::fromUtf8(texto));
  c->setObjectName(QString::fromLatin1(nome));
  return c;
}

}  // namespace exportar_dados_detail

using namespace exportar_dados_detail;

TForm_Exportar_Dados::TForm_Exportar_Dados(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form_Exportar_Dados"));
  setWindowTitle(QStringLiteral("Exportar Dados"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  auto* grupo = new QGroupBox(QStringLiteral("Opções de Exportação Dados"));
  auto* opcoes = new QVBoxLayout(grupo);
  auto* aviso = new QLabel(QString::fromUtf8(kAviso));
  aviso->setObjectName(QStringLiteral("lblAviso"));
  aviso->setWordWrap(true);
  aviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  opcoes->addWidget(aviso);
  ckGrupo = CaixaOpcao("ckGrupo", "Exportar Dados de Grupo");
  ckSetor = CaixaOpcao("ckSetor", "Exportar Dados de Setor");
  ckProduto = CaixaOpcao("ckProduto", "Exportar Dados de Produto");
  ckPessoa = CaixaOpcao("ckPessoa", "Exportar Dados de Pessoa");
  ckReceber = CaixaOpcao("ckReceber", "Exportar Dados dos Títulos a Receber");
  ckPagar = CaixaOpcao("ckPagar", "Exportar Dados dos Títulos a Pagar");
  for (QCheckBox* c : {ckGrupo, ckSetor, ckProduto, ckPessoa, ckReceber, ckPagar}) opcoes->addWidget(c);
  layout->addWidget(grupo);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  auto* exportar = new QPushButton(QStringLiteral("Exportar"));
  exportar->setObjectName(QStringLiteral("btnExportar"));
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  botoes->addWidget(exportar);
  botoes->addWidget(cancelar);
  layout->addLayout(botoes);
  setFixedWidth(520);

  // Products are exported with their groups: the two options move together.
  auto junta = [](QCheckBox* a, QCheckBox* b) {
    // Copies a's state to b, on or off, so clearing one clears the other. Because b's signals are
    // blocked meanwhile, b does not answer by setting a again; anything else connected to b's
    // toggled would also miss the change.
    QObject::connect(a, &QCheckBox::toggled, b, [b](bool marcado) {
      const QSignalBlocker bloqueio(b);
      b->setChecked(marcado);
    });
  };
  junta(ckGrupo, ckProduto);
  junta(ckProduto, ckGrupo);
  connect(exportar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { btnExportarClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QWidget::close);
}

void TForm_Exportar_Dados::btnExportarClick() {
  auto& ui = qv::ui::service();
  ui.message(qv::ui::MessageKind::Warning, QString::fromUtf8(kAviso));
  // The answer to the warning above is not used; a refusal here leaves before a folder is made or
  // asked for.
  if (!ui.message(qv::ui::MessageKind::Question,
                  QStringLiteral("Esse procedimento pode levar mais de 10 minutos, dependendo da quantidade de dados "
                                 "cadastrado na empresa. Deseja realmente realizar essa ação?")))
    return;
  const QString inicio = QString::fromStdString((qv::os::InstallRoot::Arquivos() / "Exportacao").string() + "/");
  // The dialog opens in the export folder: one not made yet would open it in the program's.
  QDir().mkpath(inicio);
  // A function set in EscolhePasta replaces the dialog, so the export can run without the
  // desktop's picker.
  const QString pasta = EscolhePasta ? EscolhePasta(inicio)
                                     : QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione o diretório"), inicio);
  if (pasta.isEmpty()) return;
  TOpcoesExportacaoDados o;
  o.grupo = ckGrupo->isChecked();
  o.setor = ckSetor->isChecked();
  o.produto = ckProduto->isChecked();
  o.pessoa = ckPessoa->isChecked();
  o.receber = ckReceber->isChecked();
  o.pagar = ckPagar->isChecked();
  {
    // The block ends before the closing message, so the wait object is destroyed first, and also
    // when ExportaDados throws. In that case ultimo_ keeps its earlier value and no success is
    // reported.
    qv::ui::EsperaAberta espera("Exportando dados");
    ultimo_ = ExportaDados(o, pasta.toStdString(), [&ui](const std::string& t) {
      ui.showWait(QString::fromStdString(t), false);
    });
  }
  ui.message(qv::ui::MessageKind::Information,
             QStringLiteral("Arquivo gerado com sucesso!\r\n\r\n") + QString::fromStdString(ultimo_));
}

}  // namespace qv::arquivosfiscais
