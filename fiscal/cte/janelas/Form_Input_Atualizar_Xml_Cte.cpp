/*
 * Lets the user pick an XML file, shows what its first CT-e declares, and writes that to an
 * existing record on request. Procurar gets the path and PegaDadosAtualizarXmlCTe fills the
 * read-only fields, the status code and the XML buffer; Atualizar then has AtualizarXmlCTe parse
 * that buffer a second time, check it against the record and store it. The caller must set
 * CodigoCTe beforehand and read Atualizou afterwards. A filled path field is what marks a file as
 * loaded.
 */
#include "fiscal/cte/janelas/Form_Input_Atualizar_Xml_Cte.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/QtConversao.h"
#include "fiscal/cte/envio/CapturaCTe.h"
#include "fiscal/cte/envio/CteUtils.h"
#include "engines/cte/CTe.h"  // before the component, whose names it brings in
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/MotorCTe.h"
#include "fiscal/cte/registro/Cte.h"
#include "fiscal/cte/janelas/CTeXML.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"

namespace qv::cte {

using qv::core::gui::API;
using qv::core::gui::QStr;
using qv::core::gui::StdStr;
using enum qv::core::TMensagem;

namespace {
// One function object for the whole process, shared by all instances of the dialog. It starts
// empty, and an empty one makes Procurar open the file dialog.
std::function<std::string()>& Escolhe() {
  static std::function<std::string()> f;
  return f;
}
QLineEdit* SoLeitura(const char* nome) {
  auto* e = new QLineEdit;
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  return e;
}
// The statuses a file may bring, as the record's letter (150 is an authorisation given late).
constexpr std::pair<int, const char*> kStatus[] = {{100, "A"}, {101, "C"}, {102, "I"}, {110, "D"}, {150, "A"}};
}  // namespace

// The codes in kStatus are the same five that AtualizarXmlCTe lets RecusaParaRegistro accept, so
// the two lists have to change together. For example 150 gives "A" just as 100 does, while 999
// matches nothing and gives an empty string.
std::string StatusDoProtocoloCTe(int cStat) {
  for (const auto& [codigo, letra] : kStatus)
    if (codigo == cStat) return letra;
  return {};
}

void TForm_Input_Atualizar_Xml_Cte::SetEscolheArquivo(std::function<std::string()> f) { Escolhe() = std::move(f); }

TForm_Input_Atualizar_Xml_Cte::TForm_Input_Atualizar_Xml_Cte(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_Atualizar_Xml_Cte"));
  setWindowTitle(QStringLiteral("Atualizar Xml CT-e"));
  auto* v = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  caminho_ = SoLeitura("edtCaminhoXml");
  auto* procurar = new QPushButton(QStringLiteral("..."));
  procurar->setObjectName(QStringLiteral("btnProcurarXml"));
  auto* linha = new QHBoxLayout;
  linha->addWidget(caminho_, 1);
  linha->addWidget(procurar);
  f->addRow(QStringLiteral("Caminho Xml"), linha);
  chave_ = SoLeitura("edtChaveAcesso");
  f->addRow(QStringLiteral("Chave de Acesso"), chave_);
  protocolo_ = SoLeitura("edtProtocolo");
  f->addRow(QStringLiteral("Protocolo"), protocolo_);
  status_ = SoLeitura("edtStatus");
  f->addRow(QStringLiteral("Status"), status_);
  v->addLayout(f);
  auto* botoes = new QHBoxLayout;
  auto* atualizar = new QPushButton(QStringLiteral("&Atualizar"));
  atualizar->setObjectName(QStringLiteral("btnAtualizar"));
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"));
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  botoes->addStretch();
  botoes->addWidget(atualizar);
  botoes->addWidget(cancelar);
  v->addLayout(botoes);
  resize(640, 220);
  // The handlers run inside guarded because the update raises its refusals as exceptions, which
  // must not escape into Qt's event loop.
  connect(procurar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Procurar(); }); });
  connect(atualizar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Atualizar(); }); });
  connect(cancelar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { CancelarAtualizarXmlCTe(); }); });
}

void TForm_Input_Atualizar_Xml_Cte::Procurar() {
  const std::string arquivo =
      Escolhe() ? Escolhe()()
                : StdStr(QFileDialog::getOpenFileName(this, {}, {}, QStringLiteral("Arquivo Xml (*.xml)")));
  // A cancelled choice returns before any field is touched, so a file loaded earlier stays ready
  // for the update.
  if (arquivo.empty()) {
    API::Mensagem("Arquivo não selecionado", TmAviso);
    return;
  }
  qv::ui::EsperaAberta espera("Obtendo Arquivo xml. ");
  caminho_->setText(QStr(arquivo));
  PegaDadosAtualizarXmlCTe(arquivo);
}

void TForm_Input_Atualizar_Xml_Cte::PegaDadosAtualizarXmlCTe(const std::string& pCaminhoArquivoXml) {
  // Undoes a load completely, whatever was shown before. Clearing the path matters most: Atualizar
  // then refuses to go on until another file is chosen.
  const auto invalido = [this] {
    caminho_->clear();
    for (auto* e : {chave_, protocolo_, status_}) e->clear();
    xml_.clear();
    StatusCTe = 0;
    API::Mensagem("Xml inválido. Favor verificar o arquivo!", TmAdvertencia);
  };
  ::cte::TMotorCTe componente;
  auto& lista = componente.Conhecimentos();
  try {
    // Outside input: bounded and without entities before the engine reads it.
    lista.LoadFromString(LeArquivoXml(pCaminhoArquivoXml));
  } catch (const std::exception&) {
    invalido();
    return;
  }
  // Catches a file that parses without an exception yet holds no CT-e; without this test the
  // access to item 0 below would have nothing to read.
  if (lista.Count() < 1) {
    invalido();
    return;
  }
  const auto& proc = lista[0].CTe().procCTe;
  // The buffer takes the text of the item itself, and it is this text, not the file on disk, that
  // is later checked and stored. Changing the file after choosing it has no effect.
  xml_ = lista[0].XMLOriginal();
  chave_->setText(QStr(proc.chCTe));
  protocolo_->setText(QStr(proc.nProt));
  status_->setText(QStr(proc.xMotivo));
  StatusCTe = proc.cStat;
}

// Every check comes before the first SetCampo, and each failure raises, so a refused file never
// reaches Atualiza.
void TForm_Input_Atualizar_Xml_Cte::AtualizarXmlCTe() {
  qv::ui::EsperaAberta espera("Atualizando CTe");
  TCte cte;
  if (!cte.Read(std::to_string(CodigoCTe))) throw qv::core::AppError("Registro não localizado");
  // The buffer read again by the driver's component, set up to verify signatures: the checks run
  // on what is written.
  TCteUtils driver(false);
  auto& lista = driver.CTe().Conhecimentos();
  // The list is emptied first so that the count tested below speaks of this buffer alone.
  lista.Clear();
  if (!lista.LoadFromString(xml_) || lista.Count() != 1)
    throw qv::core::AppError("Xml inválido. Favor verificar o arquivo!");
  // An empty answer means the document is accepted; otherwise the text is the reason, passed on as
  // the second argument of the error.
  const std::string recusa = RecusaParaRegistro(cte, lista[0], {100, 101, 102, 110, 150});
  if (!recusa.empty()) throw qv::core::AppError("O arquivo não pode ser capturado para este documento.", recusa);
  cte.SetCampo("CHAVE", StdStr(chave_->text()));
  cte.SetCampo("PROTOCOLO", StdStr(protocolo_->text()));
  // A code without a letter leaves the record's STATUS as it is instead of blanking it.
  if (const auto letra = StatusDoProtocoloCTe(StatusCTe); !letra.empty()) cte.SetCampo("STATUS", letra);
  cte.SetCampo("XML", xml_);
  cte.Atualiza();
}

void TForm_Input_Atualizar_Xml_Cte::Atualizar() {
  if (caminho_->text().trimmed().isEmpty()) {
    API::Mensagem("Selecione um arquivo xml para continuar.", TmAdvertencia);
    return;
  }
  // An exception here skips everything below: the dialog stays open with its fields, and Atualizou
  // is not set.
  AtualizarXmlCTe();
  API::Mensagem("Dados atualizados com sucesso", TmAviso);
  Atualizou = true;
  // The code is reset on success as well as on cancelling, so a caller that still needs it must
  // keep its own copy.
  CodigoCTe = 0;
  accept();
}

void TForm_Input_Atualizar_Xml_Cte::CancelarAtualizarXmlCTe() {
  // Answering no leaves the dialog open with the loaded file and the record's code intact.
  if (!API::Mensagem("Deseja realmente cancelar a operação?", TmConfirma)) return;
  CodigoCTe = 0;
  Atualizou = false;
  reject();
}

}  // namespace qv::cte
