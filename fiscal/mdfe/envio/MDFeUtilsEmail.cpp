// The stored manifests mailed: one with its DAMDFE (a cancelled one as its cancellation), or the
// XML files of several in one message.
#include "fiscal/mdfe/envio/MDFeUtils.h"

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/net/Email.h"
#include "engines/mdfe/EventoMDFe.h"
#include "engines/mdfe/MDFe.h"
#include "engines/mdfe/Manifestos.h"
#include "engines/mdfe/MotorMDFe.h"
#include "fiscal/mdfe/registro/MDFe.h"
#include "fiscal/nfe/envio/ConfiguraMotor.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"

#include <filesystem>

namespace qv::mdfe {

namespace fs = std::filesystem;

namespace {

// Trimmed and upper-cased, so a status stored as " c" still compares equal to "C" in EnviaEmail,
// the test that picks the cancellation branch.
std::string Letra(const TMDFe& r) {
  return qv::text::Maiusculas(std::string(qv::text::Apara(r.GetCampo("STATUS").AsString())));
}

// A code that cannot be read as a number becomes 0 instead of raising.
std::int64_t CodigoDe(const TMDFe& r) { return r.GetCampo("CODIGO").TryInt64().value_or(0); }

// Three HTML fragments for one manifest. The last ends in a double break, which sets one manifest
// apart from the next when CorpoEmailVarios strings several together.
std::vector<std::string> Detalhe(const TMDFe& r) {
  return {"Número da MDF-e: <b>" + r.GetCampo("NUMERO").AsString() + "</b><br>",
          "Data de Emissão: <b>" + r.GetCampo("DATAHORAEMISSAO").AsString() + "</b><br>",
          "Chave de acesso: <b>" + r.GetCampo("CHAVEACESSO").AsString() + "</b><br><br>"};
}

// The list is taken by value, so putting the introduction in front of it leaves the caller's
// vector as it was.
std::vector<std::string> LayoutEmail(std::vector<std::string> detalhes, bool possuiPDF) {
  // One paragraph inserted as three pieces, around the link, ahead of the manifest lines: two
  // manifests (6 lines) give a list of 9.
  detalhes.insert(detalhes.begin(),
                  {"<p align=\"justify\">Este é um serviço oferecido pela ", qv::nfe::LinkFabricanteEmail(),
                   " para disponibilizar os manifestos de documentos fiscais emitidos por seus clientes. Abaixo as "
                   "informações sobre o(s) MDF-e(s) emitido(s): </p>"});
  std::vector<std::string> rodape = {
      "<p align=\"justify\">**O XML do Manifesto de Documentos Fiscais Eletrônico encontra-se anexado ao EMAIL **</p>"};
  // Must agree with what is attached: EnviaEmail adds a PDF in both of its branches,
  // EnviaEmailVariosXml adds XML files only.
  if (possuiPDF)
    rodape.push_back(
        "<p align=\"justify\">**A Cópia do(s) Manifesto(s) de Documentos Fiscais Eletrônico está anexada ao email em "
        "formato de arquivo PDF **</p>");
  return qv::core::LayoutPadraoEmail("Prezado(a) Cliente:", detalhes, rodape);
}

// The address asked, the proposed one filled in; false when the user gave up.
bool PedeDestino(const std::string& proposto, std::string& destino) {
  QString texto = QString::fromStdString(proposto);
  // texto goes in as the proposal and comes back as typed; destino is written only when the box is
  // accepted.
  if (!qv::ui::service().input(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), texto)) return false;
  destino = std::string(qv::text::Apara(texto.toStdString()));
  return true;
}

// The first driver's e-mail, when the person is registered.
std::string EmailDoMotorista(const TMDFe& r) {
  // An empty result is not an error: without a driver, or with one that has no person code, the
  // address box simply opens blank.
  if (r.Motorista.empty()) return {};
  const auto pessoa = r.Motorista.front()->GetCampo("CODMOTORISTA").TryInt64().value_or(0);
  if (pessoa <= 0) return {};
  qv::core::TClasseBase p("TPessoa");
  if (!p.Read(std::to_string(pessoa)) || p.GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return {};
  return p.GetCampo("EMAIL").AsString();
}

// Where the files mailed are written: the engine's XML folder.
std::string PastaEmail() {
  const fs::path pasta = qv::os::InstallRoot::DFe() / "MDFe" / "XML";
  fs::create_directories(pasta);
  // The trailing slash is required, since the callers build file paths by plain concatenation
  // (pasta + nome).
  return pasta.string() + "/";
}

// The wait text closed, and the manifest list emptied, on every way out.
struct FimEspera {
  ::mdfe::TMotorMDFe& motor;
  // Runs on a return and on an exception alike. The paths that show a final message have already
  // closed the wait by then, so closeWait is called a second time there.
  ~FimEspera() {
    qv::ui::service().closeWait();
    motor.Manifestos().Clear();
  }
};

}  // namespace

std::vector<std::string> TMDFeUtils::CorpoEmail(const TMDFe& pMDFe) { return LayoutEmail(Detalhe(pMDFe), true); }

// Flattens the details in list order, with no PDF notice in the footer.
std::vector<std::string> TMDFeUtils::CorpoEmailVarios(const std::vector<std::unique_ptr<TMDFe>>& pListaMDFe) {
  std::vector<std::string> detalhes;
  for (const auto& m : pListaMDFe) {
    const auto d = Detalhe(*m);
    detalhes.insert(detalhes.end(), d.begin(), d.end());
  }
  return LayoutEmail(detalhes, false);
}

bool TMDFeUtils::EnviaEmail(TMDFe& pMDFe) {
  auto& ui = qv::ui::service();
  ui.showWait(QStringLiteral("Carregando dados de email para envio!"), false);
  std::string proposto;
  // FimEspera is not in place yet, so a failed read of the driver has to close the wait by hand
  // before the error goes on.
  try {
    proposto = EmailDoMotorista(pMDFe);
  } catch (...) {
    ui.closeWait();
    throw;
  }
  ui.closeWait();
  std::string destino;
  // Giving up here leaves before the guard exists, so the engine's manifest list stays untouched
  // and no message is shown.
  if (!PedeDestino(proposto, destino)) return false;
  const auto codigo = CodigoDe(pMDFe);
  const bool cancelado = Letra(pMDFe) == "C";
  const std::string chave = qv::text::SoDigitos(pMDFe.GetCampo("CHAVEACESSO").AsString());
  // Declared before the wait is shown, so that the errors raised below need no cleanup of their
  // own.
  FimEspera fim{*FMDFe};
  ui.showWait(QStringLiteral("Enviando MDF-e, aguarde..."), false);
  // Emptied first because the Count test and index 0 below must speak of this record's XML and not
  // of a manifest left by an earlier operation.
  FMDFe->Manifestos().Clear();
  const std::string pasta = PastaEmail();
  qv::core::TEmailDocumentos mail;
  if (cancelado) {
    // The cancellation as the authority registered it, protocol included, and its printout.
    const std::string evento = XmlArmazenado(codigo, true);
    if (evento.empty()) throw qv::core::AppError("XML do evento do MDF-e não localizado");
    mail.arquivos.push_back(pasta + chave + "-procEventoMDFe.xml");
    qv::text::GravaArquivo(mail.arquivos.back(), evento);
    mail.arquivos.push_back(ExportarPDFEvento(codigo, pasta));
  } else {
    // A missing stored XML shows up as a list that is still empty after the load; the string
    // itself is not tested in this branch.
    FMDFe->Manifestos().LoadFromString(XmlArmazenado(codigo, false));
    if (!FMDFe->Manifestos().Count()) throw qv::core::AppError("XML do MDF-e não localizado");
    auto& m = FMDFe->Manifestos()[0];
    // The name is kept in its own string, so m is no longer used once ExportarPDF runs on the same
    // driver.
    const std::string nome = m.NumID() + "-mdfe.xml";
    if (!m.GravarXML(nome, pasta)) throw qv::core::AppError("Não foi possível gravar o XML do MDF-e em " + pasta);
    mail.arquivos = {pasta + nome, ExportarPDF(codigo, pasta)};
  }
  mail.email = destino;
  mail.Subject = "Envio de MDF-e" + pMDFe.GetCampo("CHAVEACESSO").AsString();
  mail.msg = CorpoEmail(pMDFe);
  // A refused mail is reported in a box and returned as false, while a missing XML or a failed
  // write raises. The wait is closed before either box opens.
  if (!mail.EnviaEmail()) {
    ui.closeWait();
    ui.message(qv::ui::MessageKind::Information,
               QString::fromStdString("Não foi possível enviar o email para " + destino + "."));
    return false;
  }
  ui.closeWait();
  ui.message(qv::ui::MessageKind::Information, QStringLiteral("Email enviado com sucesso!"));
  return true;
}

// All or nothing: one record without a stored XML, or one file that cannot be written, raises
// before the mail goes out, though files already written stay in the folder. The manifest XML is
// taken whatever the record's status, so the cancellation event is not used here.
bool TMDFeUtils::EnviaEmailVariosXml(const std::vector<std::unique_ptr<TMDFe>>& pListaMDFe) {
  auto& ui = qv::ui::service();
  if (pListaMDFe.empty()) {
    ui.message(qv::ui::MessageKind::Error, QStringLiteral("É necessário selecionar ao menos um MDF-e"));
    return false;
  }
  std::string destino;
  // No address is proposed, as the listed manifests may have different drivers.
  if (!PedeDestino({}, destino)) return false;
  FimEspera fim{*FMDFe};
  ui.showWait(QStringLiteral("Enviando MDF-e, aguarde..."), false);
  FMDFe->Manifestos().Clear();
  const std::string pasta = PastaEmail();
  qv::core::TEmailDocumentos mail;
  for (const auto& r : pListaMDFe) {
    // The count before the load is how a missing XML is noticed, since the list grows across the
    // loop. With 2 manifests loaded, antes is 2; a good load makes the count 3 and the new one is
    // at index 2, while a count still at 2 raises with the record's number.
    const int antes = FMDFe->Manifestos().Count();
    FMDFe->Manifestos().LoadFromString(XmlArmazenado(CodigoDe(*r), false));
    if (FMDFe->Manifestos().Count() == antes)
      throw qv::core::AppError("XML do MDF-e " + r->GetCampo("NUMERO").AsString() + " não localizado");
    auto& m = FMDFe->Manifestos()[FMDFe->Manifestos().Count() - 1];
    const std::string nome = m.NumID() + "-mdfe.xml";
    if (!m.GravarXML(nome, pasta)) throw qv::core::AppError("Não foi possível gravar o XML do MDF-e em " + pasta);
    mail.arquivos.push_back(pasta + nome);
  }
  mail.email = destino;
  mail.Subject = "Envio de MDF-e";
  mail.msg = CorpoEmailVarios(pListaMDFe);
  // Unlike EnviaEmail, a refusal raises here, so the caller must be ready to catch it; the guard
  // closes the wait on the way out.
  if (!mail.EnviaEmail()) throw qv::core::AppError("Não foi possível enviar o email para " + destino + ".");
  ui.closeWait();
  ui.message(qv::ui::MessageKind::Information, QStringLiteral("Email enviado com Sucesso!"));
  return true;
}

}  // namespace qv::mdfe
