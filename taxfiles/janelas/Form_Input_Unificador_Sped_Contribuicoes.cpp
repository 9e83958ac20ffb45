/*
 * Lets the user pick two SPED files, checks that both were picked and hands them to the unifier
 * with the chosen options. Both path boxes are read-only and are filled through EscolheEm, so a
 * path comes from the picker and not from typing. The Unificar button runs ValidaCampos and, if it
 * passes, UnificaSped, which packs paths, folder, options, time and two callbacks into one
 * TExecucaoUnificacao. The unifier asks and logs through those callbacks, and the path it returns
 * tells whether a file was made.
 */
#include "taxfiles/janelas/Form_Input_Unificador_Sped_Contribuicoes.h"

#include <algorithm>

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/API.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "taxfiles/janelas/JanelaArquivoFiscal.h"
#include "taxfiles/unifier/UnificadorSpedContribuicoes.h"

namespace qv::arquivosfiscais {

namespace unificador_detail {

// A path box that cannot be typed into, and its "..." button beside it in the grid's row.
QLineEdit* CaixaArquivo(QGridLayout& grade, int linha, const char* nome, QObject* dono,
                        const std::function<void()>& escolhe) {
  // Box and button have no parent yet; addWidget hands them to the widget that holds the grid, so
  // the returned pointer must not be deleted by the caller.
  auto* caixa = new QLineEdit;
  caixa->setObjectName(QString::fromLatin1(nome));
  caixa->setReadOnly(true);
  auto* botao = new QToolButton;
  botao->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Botao"));
  botao->setText(QStringLiteral("..."));
  botao->setToolTip(QStringLiteral("Selecionar arquivo"));
  // The function is captured by copy because escolhe refers to a temporary made from the caller's
  // lambda, gone once this call returns. With dono as context, the connection ends when the window
  // does.
  QObject::connect(botao, &QToolButton::clicked, dono, [escolhe] { qv::ui::guarded(escolhe); });
  grade.addWidget(caixa, linha, 0);
  grade.addWidget(botao, linha, 1);
  return caixa;
}

}  // namespace unificador_detail

using namespace unificador_detail;
namespace unifier = qv::taxfiles::unifier;

// One unifier object is made with the window and serves each join made from it.
TForm_Input_Unificador_Sped_Contribuicoes::TForm_Input_Unificador_Sped_Contribuicoes(QWidget* parent)
    : QDialog(parent), unificador_(std::make_unique<unifier::TUnificadorSpedContribuicoes>()) {
  setObjectName(QStringLiteral("Form_Input_Unificador_Sped_Contribuicoes"));
  setWindowTitle(QStringLiteral("Unificador Sped Contribuições"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  auto* layout = new QVBoxLayout(this);
  auto* grupo = new QGroupBox(QStringLiteral("Dados para Unificação do Sped Contribuições"));
  grupo->setObjectName(QStringLiteral("gbDadosUnificacaoSpedContribuicoes"));
  auto* grade = new QGridLayout(grupo);
  auto* lblMatriz = new QLabel(QStringLiteral("Arquivo da Matriz"));
  lblMatriz->setObjectName(QStringLiteral("lblArquivoSpedContribuicoesMatriz"));
  // Boxes take rows 1 and 3, their labels rows 0 and 2 across both columns, and the options row 4;
  // a further file would have to move the options down.
  edtbtnArquivoSpedContribuicoesMatriz = CaixaArquivo(*grade, 1, "edtbtnArquivoSpedContribuicoesMatriz", this, [this] {
    edtbtnArquivoSpedContribuicoesMatrizPropertiesButtonClick();
  });
  auto* lblFilial = new QLabel(QStringLiteral("Arquivo da Filial"));
  lblFilial->setObjectName(QStringLiteral("lblArquivoSpedContribuicoesFilial"));
  edtbtnArquivoSpedContribuicoesFilial = CaixaArquivo(*grade, 3, "edtbtnArquivoSpedContribuicoesFilial", this, [this] {
    edtbtnArquivoSpedContribuicoesFilialPropertiesButtonClick();
  });
  grade->addWidget(lblMatriz, 0, 0, 1, 2);
  grade->addWidget(lblFilial, 2, 0, 1, 2);

  auto* opcoes = new QHBoxLayout;
  cbSpedContribuicoesRetificado = new QCheckBox(QStringLiteral("Retificado"));
  cbSpedContribuicoesRetificado->setObjectName(QStringLiteral("cbSpedContribuicoesRetificado"));
  cbSpedContribuicoesGerarApuracaoBlocoM = new QCheckBox(QStringLiteral("Gerar Apuração Bloco M"));
  cbSpedContribuicoesGerarApuracaoBlocoM->setObjectName(QStringLiteral("cbSpedContribuicoesGerarApuracaoBlocoM"));
  cbSpedContribuicoesGerarApuracaoBlocoM->setChecked(true);
  // A rectifying filing names the one it replaces when the head office's file does not.
  auto* lblRecibo = new QLabel(QStringLiteral("Recibo da escrituração anterior"));
  edtReciboAnterior = new QLineEdit;
  edtReciboAnterior->setObjectName(QStringLiteral("edtReciboAnterior"));
  edtReciboAnterior->setMaxLength(41);
  // Starts disabled because Retificado starts unticked and its toggled signal fires on a change
  // only.
  edtReciboAnterior->setEnabled(false);
  lblRecibo->setBuddy(edtReciboAnterior);
  btnUnificaSpedContribuicoes = new QPushButton(QStringLiteral("Unificar"));
  btnUnificaSpedContribuicoes->setObjectName(QStringLiteral("btnUnificaSpedContribuicoes"));
  opcoes->addWidget(cbSpedContribuicoesRetificado);
  opcoes->addWidget(cbSpedContribuicoesGerarApuracaoBlocoM);
  opcoes->addSpacing(16);
  opcoes->addWidget(lblRecibo);
  opcoes->addWidget(edtReciboAnterior, 1);
  opcoes->addSpacing(16);
  opcoes->addWidget(btnUnificaSpedContribuicoes);
  grade->addLayout(opcoes, 4, 0, 1, 2);
  layout->addWidget(grupo);
  // 904 wide as the layout asks; as tall as the fonts of the screen need for every caption whole.
  setFixedWidth(904);
  // Has to follow the last addWidget, since sizeHint is worked out from the finished layout. A
  // hint of 140 gives a height of 160, and one of 210 gives 210.
  setFixedHeight(std::max(160, sizeHint().height()));

  connect(cbSpedContribuicoesRetificado, &QCheckBox::toggled, edtReciboAnterior, &QWidget::setEnabled);
  connect(btnUnificaSpedContribuicoes, &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { btnUnificaSpedContribuicoesClick(); }); });
}

// Defined here because the header only declares TUnificadorSpedContribuicoes, and unique_ptr needs
// the complete type to delete it.
TForm_Input_Unificador_Sped_Contribuicoes::~TForm_Input_Unificador_Sped_Contribuicoes() = default;

// Shared by the two "..." buttons; caixa is the box that receives the path and espera the text
// shown meanwhile. A cancelled choice warns and leaves the box's earlier path in place.
void TForm_Input_Unificador_Sped_Contribuicoes::EscolheEm(QLineEdit* caixa, const char* espera) {
  const QString titulo = QStringLiteral("Selecione o arquivo");
  QString nome;
  if (EscolheArquivo) {
    nome = EscolheArquivo(titulo);
  } else {
    // The dialog opens where the program writes the company's SPED Contribuições files.
    const auto pasta = CaminhoArquivoFiscal(TTipoArquivoFiscal::SpedContribuicoes, CampoEmpresa("CNPJ"), "", 1, "").parent_path();
    // Only the folder part of the built path is kept, and it is created first so that the dialog
    // can open in it even before any file was written there.
    QDir().mkpath(QString::fromStdString(pasta.string()));
    const QStringList nomes = QFileDialog::getOpenFileNames(this, titulo, QString::fromStdString(pasta.string()),
                                                            QStringLiteral("Arquivos de Texto (*.txt)"));
    // The dialog allows several files to be picked, but the box holds one, so the first is taken.
    if (!nomes.isEmpty()) nome = nomes.front();
  }
  if (nome.isEmpty()) {
    qv::ui::service().message(qv::ui::MessageKind::Warning, QStringLiteral("Arquivo não selecionado"));
    return;
  }
  // Only the path is stored at this point; the file's content is left to the unifier.
  qv::ui::EsperaAberta aberta(espera);
  caixa->setText(nome);
}

void TForm_Input_Unificador_Sped_Contribuicoes::edtbtnArquivoSpedContribuicoesMatrizPropertiesButtonClick() {
  EscolheEm(edtbtnArquivoSpedContribuicoesMatriz, "Obtendo Arquivo da Matriz. ");
}

void TForm_Input_Unificador_Sped_Contribuicoes::edtbtnArquivoSpedContribuicoesFilialPropertiesButtonClick() {
  EscolheEm(edtbtnArquivoSpedContribuicoesFilial, "Obtendo Arquivo da Filial. ");
}

// UnificaSped does not check the boxes itself, so a direct caller should run ValidaCampos first.
void TForm_Input_Unificador_Sped_Contribuicoes::btnUnificaSpedContribuicoesClick() {
  if (ValidaCampos()) UnificaSped();
}

// Gathers every missing file before warning, so with both boxes empty a single message lists the
// two. It checks that a path is there, not that the file exists or has the right content.
bool TForm_Input_Unificador_Sped_Contribuicoes::ValidaCampos() {
  QString faltam;
  if (edtbtnArquivoSpedContribuicoesMatriz->text().trimmed().isEmpty()) faltam += QStringLiteral(" - Arquivo da Matriz. \r\n");
  if (edtbtnArquivoSpedContribuicoesFilial->text().trimmed().isEmpty()) faltam += QStringLiteral(" - Arquivo da Filial. \r\n");
  if (faltam.isEmpty()) return true;
  qv::ui::service().message(qv::ui::MessageKind::Warning,
                            QStringLiteral("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r") + faltam);
  return false;
}

// Gives false when the unifier returns no path; ultimo_ then still names the previous file and no
// success message appears.
bool TForm_Input_Unificador_Sped_Contribuicoes::UnificaSped() {
  qv::ui::EsperaAberta espera("Unificando Sped.", true);
  unifier::TExecucaoUnificacao x;
  x.arquivoMatriz = edtbtnArquivoSpedContribuicoesMatriz->text().trimmed().toStdString();
  x.arquivoFilial = edtbtnArquivoSpedContribuicoesFilial->text().trimmed().toStdString();
  // A CNPJ is usually written with a slash, which would split the folder in two, so it goes
  // through SoDigitos first.
  x.pasta = qv::os::InstallRoot::Arquivos() / "SpedContribuicao" / qv::text::SoDigitos(CampoEmpresa("CNPJ"));
  x.opcoes.retificado = cbSpedContribuicoesRetificado->isChecked();
  x.opcoes.gerarApuracaoBlocoM = cbSpedContribuicoesGerarApuracaoBlocoM->isChecked();
  // Unticking Retificado disables this field without clearing it, so its text is passed either
  // way, beside the retificado flag.
  x.opcoes.reciboAnterior = edtReciboAnterior->text().trimmed().toStdString();
  if (Agora) {
    x.agora = Agora();
  } else {
    const std::time_t t = std::time(nullptr);
    // The time is broken down in the machine's local zone, into the run's own structure rather
    // than a buffer shared by the process.
    localtime_r(&t, &x.agora);
  }
  // The user's answer goes straight back to the unifier as the callback's result.
  x.confirma = [](const std::string& pergunta) {
    return qv::ui::service().message(qv::ui::MessageKind::Question, QString::fromStdString(pergunta));
  };
  x.registraLog = [](const std::string& texto) { qv::core::API::GravaLog(texto, qv::core::TGeral); };
  const auto arquivo = unifier::UnificaSped(*unificador_, x);
  if (arquivo.empty()) return false;
  ultimo_ = QString::fromStdString(arquivo.string());
  qv::ui::service().message(qv::ui::MessageKind::Information, QStringLiteral("Sped Unificado com sucesso!"));
  const QString pasta = QString::fromStdString(x.pasta.string());
  // The folder is tested first, so the question is not asked when there is nothing to open. The
  // answer does not change the result: the join has already succeeded.
  if (QDir(pasta).exists() &&
      qv::ui::service().message(qv::ui::MessageKind::Question, QStringLiteral("Deseja abrir o caminho do arquivo?")))
    qv::ui::openPath(pasta + QStringLiteral("/"));
  return true;
}

}  // namespace qv::arquivosfiscais
