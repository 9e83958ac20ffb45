#include "registers/janelas/Form_Input_Captcha.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EnterComoTab.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::registers {

namespace gui = qv::core::gui;

namespace {
constexpr const char* kPaginaReceita =
    "https://solucoes.receita.fazenda.gov.br/Servicos/cnpjreva/Cnpjreva_Solicitacao.asp";

}  // namespace

TForm_Input_Captcha::TForm_Input_Captcha(TDadosConsultaPessoa& dados, TConsultaReceitaCaptcha servico, QWidget* parent)
    : QDialog(parent), dados_(dados), servico_(std::move(servico)) {
  setObjectName(QStringLiteral("Form_Input_Captcha"));
  setWindowTitle(QStringLiteral("Consulta CNPJ - Receita Federal"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("Digite os caracteres da imagem:")));
  imagem_ = new QLabel;
  imagem_->setObjectName(QStringLiteral("imgCaptcha"));
  imagem_->setMinimumSize(180, 60);
  imagem_->setAlignment(Qt::AlignCenter);
  v->addWidget(imagem_);
  auto* atualiza = new QLabel(QStringLiteral("<a href=\"#\">Atualizar Captcha</a>"));
  atualiza->setObjectName(QStringLiteral("lblAtualizarCaptcha"));
  connect(atualiza, &QLabel::linkActivated, this, [this] { qv::ui::guarded([this] { AtualizaCaptcha(); }); });
  v->addWidget(atualiza);
  texto_ = new QLineEdit;
  texto_->setObjectName(QStringLiteral("edtCaptcha"));
  texto_->setMaxLength(20);
  texto_->setAccessibleName(QStringLiteral("Caracteres da imagem"));
  v->addWidget(texto_);
  auto* botoes = new QDialogButtonBox;
  auto* ok = botoes->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("btnOk"));
  auto* cancelar = botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  connect(ok, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Confirma(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  v->addWidget(botoes);
  gui::EnterComoTab(this);
}

bool TForm_Input_Captcha::AtualizaCaptcha() {
  texto_->clear();
  try {
    captcha_ = servico_.NovoCaptcha();
  } catch (const qv::core::AppError& e) {
    gui::API::Mensagem("Não foi possível obter a imagem de verificação da Receita Federal (" + MotivoDaFalha(e) + ").",
                       qv::core::TmAviso);
    return false;
  }
  QPixmap figura;
  if (!figura.loadFromData(reinterpret_cast<const uchar*>(captcha_.imagem.data()),
                           static_cast<uint>(captcha_.imagem.size()), "PNG")) {
    gui::API::Mensagem("A imagem de verificação da Receita Federal veio ilegível.", qv::core::TmAviso);
    return false;
  }
  imagem_->setPixmap(figura);
  texto_->setFocus();
  return true;
}

void TForm_Input_Captcha::Confirma() {
  const std::string texto = texto_->text().trimmed().toStdString();
  if (texto.empty()) {
    gui::API::Mensagem("Digite os caracteres da imagem.", qv::core::TmAviso);
    texto_->setFocus();
    return;
  }
  const std::string cnpj = dados_.Chaves.empty() ? std::string() : dados_.Chaves.front();
  try {
    if (!servico_.Consulta(cnpj, captcha_, texto, dados_))
      gui::API::Mensagem("A Receita Federal não encontrou o CNPJ " + cnpj + ".", qv::core::TmAviso);
  } catch (const qv::core::AppError& e) {
    if (gui::API::Mensagem(MotivoDaFalha(e) + "\nDeseja abrir a consulta de CNPJ da Receita Federal no navegador?",
                           qv::core::TmConfirma))
      qv::ui::openUrl(QUrl(QString::fromLatin1(kPaginaReceita)));
  }
  accept();
}

bool TConsultaCaptchaJanela::Consulta(TDadosConsultaPessoa& dados) {
  TForm_Input_Captcha janela(dados, TConsultaReceitaCaptcha(), QApplication::activeWindow());
  // No picture, no enquiry: the dialog closes itself.
  if (!janela.AtualizaCaptcha()) return false;
  janela.exec();
  return !dados.Nome.empty();
}

}  // namespace qv::registers
