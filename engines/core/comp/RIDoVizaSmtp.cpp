/*
 * Gathers one mail message piece by piece and hands it to the platform's SMTP client on Send. The
 * message persists between calls, so the caller starts each mail with Clear and ClearAttachments.
 */
#include "engines/core/comp/RIDoVizaSmtp.h"

#include "engines/core/DFeException.h"

#include <filesystem>

namespace dfe {

void TRIDoVizaSmtp::Clear() {
  // Attachments, server and sender are left as they are; ClearAttachments empties the first.
  fMensagem.to.clear();
  fMensagem.cc.clear();
  fMensagem.bcc.clear();
  fMensagem.replyTo.clear();
  fMensagem.subject.clear();
  fMensagem.html.clear();
  fMensagem.text.clear();
}

void TRIDoVizaSmtp::AddAddress(const std::string& endereco) { fMensagem.to.push_back(endereco); }
void TRIDoVizaSmtp::SetSubject(const std::string& assunto) { fMensagem.subject = assunto; }
void TRIDoVizaSmtp::SetBody(const std::string& corpo) { fMensagem.html = corpo; }
void TRIDoVizaSmtp::SetAltBody(const std::string& corpoTexto) { fMensagem.text = corpoTexto; }
void TRIDoVizaSmtp::ClearAttachments() { fMensagem.attachments.clear(); }

void TRIDoVizaSmtp::AddAttachment(const std::string& conteudo, const std::string& nomeArquivo) {
  qv::platform::MailAttachment a;
  a.data = conteudo;
  a.name = nomeArquivo;
  // Content held in memory has no path, so the given name also serves as the description.
  a.description = nomeArquivo;
  fMensagem.attachments.push_back(std::move(a));
}

void TRIDoVizaSmtp::AddAttachmentFile(const std::string& arquivo) {
  // The description becomes the last part of the path: "docs/nota.xml" gives "nota.xml".
  AddAttachmentFile(arquivo, std::filesystem::path(arquivo).filename().string(), false);
}

void TRIDoVizaSmtp::AddAttachmentFile(const std::string& arquivo, const std::string& descricao, bool embutido) {
  qv::platform::MailAttachment a;
  // Only the path is recorded here, so the file must still exist at Send.
  a.path = arquivo;
  a.description = descricao;
  a.inlineDisposition = embutido;
  fMensagem.attachments.push_back(std::move(a));
}

void TRIDoVizaSmtp::AddCC(const std::string& endereco) { fMensagem.cc.push_back(endereco); }
void TRIDoVizaSmtp::AddBCC(const std::string& endereco) { fMensagem.bcc.push_back(endereco); }
void TRIDoVizaSmtp::AddReplyTo(const std::string& endereco) { fMensagem.replyTo.push_back(endereco); }

void TRIDoVizaSmtp::Send() {
  // The sender is copied at this point, so changes to From and FromName count until Send.
  fMensagem.fromAddress = From;
  fMensagem.fromName = FromName;
  const qv::platform::SmtpResult r = qv::platform::smtpSend(Servidor, fMensagem);
  if (!r.ok) throw EException("Erro ao enviar e-mail: " + r.error);
}

}  // namespace dfe
