/*
 * Updates a stored manifest from a chosen XML file. CodigoMDFe must hold the record's code
 * beforehand. EscolheXml gets the file and LeArquivo has it read against that record, keeping the
 * result in the read-only boxes, xml_ and letra_; nothing is saved until Atualizar writes these to
 * the record. Atualizou tells whether that happened, and CodigoMDFe returns to 0 once the window
 * finishes by either button.
 */
#include "fiscal/mdfe/janelas/Form_Input_Atualizar_Xml_Mdfe.h"

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "fiscal/mdfe/envio/MDFeUtils.h"
#include "fiscal/mdfe/registro/MDFe.h"
#include "platform/ui/ErrorGuard.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <tuple>

namespace qv::mdfe {

using qv::core::gui::API;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

// Holds the file picker in a function-local static and returns it by reference, so
// SetEscolheArquivos can replace it. It is shared by all instances of the form, and a replacement
// stays in force until the next one.
std::function<std::vector<std::string>()>& Escolhe() {
  static std::function<std::vector<std::string>()> f = [] {
    std::vector<std::string> r;
    for (const auto& a : QFileDialog::getOpenFileNames(QApplication::activeWindow(), QString(), QString(),
                                                       QStringLiteral("Arquivo Xml (*.xml)")))
      r.push_back(a.toStdString());
    return r;
  };
  return f;
}

// Read-only because Atualizar saves the text of the key and protocol boxes: what is stored has to
// come from the file, not from typing.
QLineEdit* SoLeitura(const char* nome) {
  auto* e = new QLineEdit;
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  return e;
}

}  // namespace

// An empty function is accepted; EscolheXml then behaves as if no file had been chosen.
void TForm_Input_Atualizar_Xml_Mdfe::SetEscolheArquivos(std::function<std::vector<std::string>()> f) {
  Escolhe() = std::move(f);
}

TForm_Input_Atualizar_Xml_Mdfe::TForm_Input_Atualizar_Xml_Mdfe(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_Atualizar_Xml_Mdfe"));
  setWindowTitle(QStringLiteral("Atualizar Xml MDF-e"));
  // Closed only through its own buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(437, 207);
  auto* v = new QVBoxLayout(this);
  auto* dados = new QGroupBox(QStringLiteral("Dados"));
  auto* f = new QFormLayout(dados);
  edCaminho_ = SoLeitura("edtCaminhoXml");
  auto* botao = edCaminho_->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
  botao->setObjectName(QStringLiteral("edtCaminhoXmlBotao"));
  connect(botao, &QAction::triggered, this, [this] { qv::ui::guarded([this] { EscolheXml(); }); });
  f->addRow(QStringLiteral("Caminho Xml"), edCaminho_);
  edChave_ = SoLeitura("edtChaveAcesso");
  f->addRow(QStringLiteral("Chave de Acesso"), edChave_);
  auto* linha = new QHBoxLayout;
  edProtocolo_ = SoLeitura("edtProtocolo");
  edStatus_ = SoLeitura("edtStatus");
  linha->addWidget(edProtocolo_);
  linha->addWidget(edStatus_, 1);
  f->addRow(QStringLiteral("Protocolo / Status"), linha);
  v->addWidget(dados);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  // The braced list compiles only if both tuples have the same type, so a further action must also
  // be a member taking no arguments and returning void.
  for (auto [nome, texto, acao] : {std::tuple{"btnAtualizar", "&Atualizar", &TForm_Input_Atualizar_Xml_Mdfe::Atualizar},
                                   std::tuple{"btnCancelar", "&Cancelar", &TForm_Input_Atualizar_Xml_Mdfe::Cancelar}}) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    connect(b, &QPushButton::clicked, this, [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); });
    botoes->addWidget(b);
  }
  v->addLayout(botoes);
}

void TForm_Input_Atualizar_Xml_Mdfe::EscolheXml() {
  const auto arquivos = Escolhe() ? Escolhe()() : std::vector<std::string>{};
  if (arquivos.empty()) {
    API::Mensagem("Arquivo não selecionado", TmAviso);
    return;
  }
  qv::ui::EsperaAberta espera("Obtendo Arquivo xml. ");
  // The picker may return several files; only the first is used.
  LeArquivo(arquivos.front());
}

void TForm_Input_Atualizar_Xml_Mdfe::LeArquivo(const std::string& arquivo) {
  TMDFe m;
  // The record is read first because the file is interpreted against it; a code without a record
  // ends here with an error and the boxes unchanged.
  if (!m.Read(std::to_string(CodigoMDFe))) throw qv::core::AppError("Registro não localizado");
  const auto lido = TMDFeUtils(false).LeXMLDoMDFe(m, arquivo);
  // A refusal empties the path and xml_, and either one being empty keeps Atualizar from saving.
  // When not even a key was found the message is the general one, otherwise it is the reader's own
  // reason.
  if (!lido.recusa.empty()) {
    edCaminho_->clear();
    xml_.clear();
    API::Mensagem(lido.chave.empty() ? std::string("Xml inválido. Favor verificar o arquivo!") : lido.recusa,
                  TmAdvertencia);
    return;
  }
  edCaminho_->setText(QString::fromStdString(arquivo));
  xml_ = lido.xml;
  // Two forms of the status are kept: letra_ is what Atualizar stores in STATUS, while the numeric
  // cStat goes only to StatusMDFe.
  letra_ = lido.letra;
  StatusMDFe = lido.cStat;
  edChave_->setText(QString::fromStdString(lido.chave));
  edProtocolo_->setText(QString::fromStdString(lido.protocolo));
  edStatus_->setText(QString::fromStdString(lido.motivo));
}

void TForm_Input_Atualizar_Xml_Mdfe::Atualizar() {
  if (edCaminho_->text().trimmed().isEmpty() || xml_.empty()) {
    API::Mensagem("Selecione um arquivo xml para continuar.", TmAdvertencia);
    return;
  }
  {
    qv::ui::EsperaAberta espera("Atualizando MDFe");
    TMDFe m;
    // Read again at saving time, so the fields not set below keep the values the record has now,
    // not those from when the file was opened.
    if (!m.Read(std::to_string(CodigoMDFe))) throw qv::core::AppError("Registro não localizado");
    m.SetCampo("CHAVEACESSO", Variant(edChave_->text().toStdString()));
    m.SetCampo("PROTOCOLO", Variant(edProtocolo_->text().toStdString()));
    m.SetCampo("XML", Variant(xml_));
    m.SetCampo("STATUS", Variant(letra_));
    m.Atualiza();
  }
  API::Mensagem("Dados atualizados com sucesso", TmAviso);
  // Reached only after the update went through. An error above skips these lines, so the window
  // stays open with CodigoMDFe intact and the user can try again.
  Atualizou = true;
  CodigoMDFe = 0;
  accept();
}

void TForm_Input_Atualizar_Xml_Mdfe::Cancelar() {
  // Answering no leaves the window open with the file already read still in place.
  if (!API::Mensagem("Deseja realmente cancelar a operação?", TmConfirma)) return;
  CodigoMDFe = 0;
  Atualizou = false;
  reject();
}

}  // namespace qv::mdfe
