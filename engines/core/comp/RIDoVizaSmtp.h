#pragma once
// The mail component over the platform's SMTP client: what an engine hands it (recipients, subject, HTML body
// with its plain-text alternative, attachments from files or memory, inline ones) goes out as one message.
// A failed send raises with the server's reason; the password is never part of a message.

#include <string>
#include <vector>

#include "engines/core/comp/RIDoViza.h"
#include "platform/http/Smtp.h"

namespace dfe {

class TRIDoVizaSmtp : public TRIDoViza {
 public:
  qv::platform::SmtpSettings Servidor;
  std::string From;
  std::string FromName;
  bool HTML = true;

  void Clear() override;
  void AddAddress(const std::string& endereco) override;
  void SetSubject(const std::string& assunto) override;
  void SetBody(const std::string& corpo) override;
  void SetAltBody(const std::string& corpoTexto) override;
  void ClearAttachments() override;
  void AddAttachment(const std::string& conteudo, const std::string& nomeArquivo) override;
  void AddAttachmentFile(const std::string& arquivo) override;
  void AddAttachmentFile(const std::string& arquivo, const std::string& descricao, bool embutido) override;
  void AddCC(const std::string& endereco) override;
  void AddBCC(const std::string& endereco) override;
  void AddReplyTo(const std::string& endereco) override;
  bool IsHTML() const override { return HTML; }
  void Send() override;

  const qv::platform::MailMessage& Mensagem() const { return fMensagem; }

 private:
  qv::platform::MailMessage fMensagem;
};

}  // namespace dfe

using dfe::TRIDoVizaSmtp;
